/*
 * Turns a finished calculation into booking rows and matches these with categories, driven by one
 * table that ties a row's label to its amount, sign, default category and profile accessors.
 * GehaltsZeilen builds the rows; the label is then the key by which StandardKategorie,
 * ProfilKategorie and SetProfilKategorie find the table entry again. WaehleKategorie decides
 * between the stored and the default category. The year search and the amount parsing stand on
 * their own, and no state is kept between calls.
 */
#include "household/salary/uGehaltsAssistentLogik.h"

#include "base/NumberDate.h"
#include "entities/household/uDzoGehaltsrechner.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace px::household {

namespace {

struct TZeilenArt {
    const char* bezeichnung;
    int kategorie;
    int vorzeichen;
    float TObjGehaltsrechner::*wert;
    int (TDzoGehaltsrechner::*getId)();
    QString (TDzoGehaltsrechner::*getName)();
    void (TDzoGehaltsrechner::*setId)(int);
    void (TDzoGehaltsrechner::*setName)(const QString&);
};

// feld is pasted into the accessor names: AV yields GetAVKatID, GetAVKategorie, SetAVKatID and
// SetAVKategorie.
#define PX_ZEILE(text, kat, vz, wert, feld)                                                                         \
    TZeilenArt { text, kat, vz, &TObjGehaltsrechner::wert, &TDzoGehaltsrechner::Get##feld##KatID,                   \
                 &TDzoGehaltsrechner::Get##feld##Kategorie, &TDzoGehaltsrechner::Set##feld##KatID,                  \
                 &TDzoGehaltsrechner::Set##feld##Kategorie }

// The order here is the order of the result rows. WaehleKategorie also compares the label with the
// default category's name, so rewording a label detaches its default.
const TZeilenArt kZeilen[] = {
    PX_ZEILE("Brutto-Gehalt", 443, 1, Brutto, Brutto),
    PX_ZEILE("Einkommensteuer", 444, -1, LohnSt, LohnSteuer),
    PX_ZEILE("Kirchensteuer", 445, -1, KiSt, KirchenSteuer),
    PX_ZEILE("Solidaritätszuschlag", 446, -1, Soli, SoliZuschlag),
    PX_ZEILE("Arbeitslosenversicherung", 447, -1, AV, AV),
    PX_ZEILE("Pflegeversicherung", 448, -1, PV, PV),
    PX_ZEILE("Krankenversicherung", 449, -1, KV, KV),
    PX_ZEILE("Rentenversicherung", 450, -1, RV, RV),
    PX_ZEILE("Netto-Gehalt", 0, 1, Netto, Netto),
};
#undef PX_ZEILE

const TZeilenArt* Art(const QString& bezeichnung)
{
    for (const TZeilenArt& a : kZeilen)
        if (bezeichnung == QString::fromUtf8(a.bezeichnung))
            return &a;
    return nullptr;
}

} // namespace

// For 2008 the search tries 2007, 2006 and 2005, then 2004 up to 2020 without 2008. Years can be
// asked twice, so vorhanden must give a stable answer.
int AndererSteuerJahr(int jahr, const std::function<bool(int)>& vorhanden)
{
    for (int j = jahr; j >= 2005; --j)
        if (j != jahr && vorhanden(j))
            return j;
    for (int j = std::min(jahr, 2004); j <= 2020; ++j)
        if (j != jahr && vorhanden(j))
            return j;
    return 0;
}

QList<bookings::TGehaltsZeile> GehaltsZeilen(const TObjGehaltsrechner& r)
{
    QList<bookings::TGehaltsZeile> zeilen;
    // A deduction of 250.55f becomes 25055 cents and then -250.55. Adding 0.0 turns the -0.0 of an
    // empty deduction into a plain zero.
    for (const TZeilenArt& a : kZeilen) {
        bookings::TGehaltsZeile z;
        z.Bezeichnung = QString::fromUtf8(a.bezeichnung);
        // The library answers in cents; the single-precision residue is no part of the amount.
        z.Betrag = double(std::llround(double(r.*a.wert) * 100.0)) / 100.0 * a.vorzeichen + 0.0;
        z.KategorieID = 0;
        z.Kategorie = QStringLiteral("Keine");
        zeilen << z;
    }
    return zeilen;
}

int StandardKategorie(const QString& bezeichnung)
{
    const TZeilenArt* a = Art(bezeichnung);
    return a ? a->kategorie : 0;
}

void WaehleKategorie(bookings::TGehaltsZeile& zeile, int gespeicherteId, const QString& gespeicherterName,
                     const std::function<QString(int)>& name)
{
    // Comparing the name as well guards against an ID whose category was renamed or now means
    // something else.
    if (gespeicherteId != 0 && name(gespeicherteId) == gespeicherterName && !gespeicherterName.isEmpty()) {
        zeile.KategorieID = gespeicherteId;
        zeile.Kategorie = gespeicherterName;
        return;
    }
    const int standard = StandardKategorie(zeile.Bezeichnung);
    if (standard != 0 && name(standard) == zeile.Bezeichnung) {
        zeile.KategorieID = standard;
        zeile.Kategorie = zeile.Bezeichnung;
        return;
    }
    zeile.KategorieID = 0;
    zeile.Kategorie = QStringLiteral("Keine");
}

bool ProfilKategorie(TDzoGehaltsrechner& p, const QString& bezeichnung, int& id, QString& name)
{
    const TZeilenArt* a = Art(bezeichnung);
    if (!a)
        return false;
    id = (p.*a->getId)();
    name = (p.*a->getName)();
    return true;
}

void SetProfilKategorie(TDzoGehaltsrechner& p, const QString& bezeichnung, int id, const QString& name)
{
    if (const TZeilenArt* a = Art(bezeichnung)) {
        (p.*a->setId)(id);
        (p.*a->setName)(name);
    }
}

bool LeseEuro(const QString& text, double& wert)
{
    QString t = text;
    // Dots count only as thousands separators: "1.234,56" becomes "1234,56", and "12.50" would
    // read as 1250. On failure wert keeps its value.
    t.remove(QChar(0x20AC)).remove(QStringLiteral("EUR")).remove(QLatin1Char('.'));
    t = t.trimmed();
    bool ok = false;
    const double w = germanLocale().toDouble(t, &ok);
    if (ok)
        wert = w;
    return ok;
}

} // namespace px::household
