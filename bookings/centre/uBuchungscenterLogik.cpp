#include "bookings/centre/uBuchungscenterLogik.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uDzoSql.h"

namespace px::bookings {

namespace {

constexpr int kAlleKontenBericht = 20;

TDzoBerichte* Berichte() { return GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); }

// The row the object stands on is read without any filter left from another page.
bool SeekFrei(TDzoBerichte* b, int id)
{
    if (!b->Where().isEmpty())
        b->SetWhere(QString());
    return b->Seek(id);
}

} // namespace

int AnzeigeCode(bool details, bool infos, int seite)
{
    const int s = seite < 1 || seite > 3 ? 0 : seite - 1;
    if (details && infos)
        return 40 + s;
    if (details)
        return 20 + s;
    if (infos)
        return 30;
    return 10;
}

TPanelZustand PanelsAusAnzeige(int code)
{
    switch (code) {
    case 20: case 21: case 22:
        return {true, false, code - 19};
    case 30:
        return {false, true, 0};
    case 40: case 41: case 42:
        return {true, true, code - 39};
    default:
        return {};
    }
}

int KontoAusKontoText(const QString& konto)
{
    QString t = konto.trimmed();
    if (t.startsWith(QLatin1Char('(')))
        t.remove(0, 1);
    if (t.endsWith(QLatin1Char(')')))
        t.chop(1);
    bool ok = false;
    const int id = t.trimmed().toInt(&ok);
    return ok && id > 0 ? id : 0;
}

namespace {

const char* const kKontoFelder = "(2,4,8,9,23,26)";
const char* const kKontoSort = "(1,0,0,0,0,0)";
const char* const kKontoBreiten = "(50,100,100,60,60,60)";

} // namespace

bool ListenLayoutZuruecksetzen(int berichtId)
{
    TDzoBerichte* b = Berichte();
    if (!b || !GlobalDatabase)
        return false;
    // Layouts are stored by statements, past the object's rows.
    b->Refresh();
    if (!b->Where().isEmpty())
        b->SetWhere(QString());
    if (!b->Seek(berichtId))
        return false;
    if (b->GetBerichtTyp() != 3) {
        b->ResetToDefaults(1, berichtId, 0);
        return true;
    }
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::ExecBound(q.get(), QStringLiteral("UPDATE Berichte SET Felder = :f, Sort = :s, Felderbreite = :b WHERE BerichtID = :id"),
                        {entities::BindText(QStringLiteral("f"), QString::fromLatin1(kKontoFelder)),
                         entities::BindText(QStringLiteral("s"), QString::fromLatin1(kKontoSort)),
                         entities::BindText(QStringLiteral("b"), QString::fromLatin1(kKontoBreiten)), entities::BindInt(QStringLiteral("id"), berichtId)});
    return true;
}

int BerichtFuerKonto(int kontoId, bool* angelegt)
{
    if (angelegt)
        *angelegt = false;
    TDzoBerichte* b = Berichte();
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!b)
        return kAlleKontenBericht;
    const QString name = kontoId > 0 && konten ? konten->GetKontonameByID(kontoId) : QString();
    if (name.isEmpty())
        return kAlleKontenBericht;
    if (!b->Where().isEmpty())
        b->SetWhere(QString());
    if (b->SeekByTitel(name, 3))
        return b->GetID();
    tKeyValueBearbeitung req, antwort;
    req.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    req.AddString(QStringLiteral("BerichtTitel"), name);
    req.AddInteger(QStringLiteral("BerichtTyp"), 3);
    req.AddString(QStringLiteral("Felder"), QString::fromLatin1(kKontoFelder));
    req.AddString(QStringLiteral("Sort"), QString::fromLatin1(kKontoSort));
    req.AddString(QStringLiteral("Felderbreite"), QString::fromLatin1(kKontoBreiten));
    req.AddInteger(QStringLiteral("Anzeige"), 3);
    req.AddInteger(QStringLiteral("Ansicht"), 0);
    req.AddString(QStringLiteral("Konto"), QStringLiteral("(%1)").arg(kontoId));
    req.AddInteger(QStringLiteral("Zeitraum"), 4);
    const double jetzt = nowDayNumber();
    req.AddFloat(QStringLiteral("DatumMin"), ZeitraumDatum(4, true));
    req.AddFloat(QStringLiteral("DatumMax"), jetzt);
    req.AddInteger(QStringLiteral("Horizontal2"), 0);
    b->KvbFunktion(req, antwort);
    const int id = antwort.GetIntegerDef(QStringLiteral("BerichtID"), 0);
    if (antwort.GetIntegerDef(QStringLiteral("RC"), -1) < 0 || id < 1)
        return kAlleKontenBericht;
    if (angelegt)
        *angelegt = true;
    SeekFrei(b, id);
    return id;
}

QString AnsichtCaption(int position)
{
    static const char* const captions[kAnsichtEintraege] = {
        "-", "Gesamter Zeitraum", "Aktueller Monat", "Aktuelles Quartal", "Aktuelles Halbjahr", "Aktuelles Jahr", "-",
        "Nur unkategorisierte Buchungen", "Nur Umbuchungen", "Nur Buchungen mit Splitbuchungen", "Auftragsvorlagen"};
    return position >= 1 && position <= kAnsichtEintraege ? QString::fromUtf8(captions[position - 1]) : QString();
}

std::array<bool, kAnsichtEintraege + 1> AnsichtHaken(int zeitraum, const QString& kategorie1, const QString& art)
{
    std::array<bool, kAnsichtEintraege + 1> h{};
    const int periode = zeitraum + 2;
    if (periode >= 1 && periode <= kAnsichtEintraege)
        h[size_t(periode)] = true;
    const QString k = kategorie1.trimmed();
    h[8] = k == QLatin1String("(0)");
    h[9] = k == QLatin1String("(2)");
    h[10] = k == QLatin1String("(1)");
    h[11] = art.trimmed() == QLatin1String("(1,2)");
    return h;
}

int AnsichtAnwenden(int berichtId, int position, bool gesetzt, QString* fehler)
{
    TDzoBerichte* b = Berichte();
    if (!b || !SeekFrei(b, berichtId)) {
        if (fehler)
            *fehler = QStringLiteral("Buchungen: Formular-Bericht nicht gefunden!");
        return -1;
    }
    tKeyValueBearbeitung req, antwort;
    req.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    req.AddInteger(QStringLiteral("BerichtID"), berichtId);
    double von = 0, bis = 0;
    const bool zeitraum = AnsichtIstZeitraum(position);
    if (zeitraum) {
        const int z = AnsichtTag(position) - 1001;
        von = ZeitraumDatum(z, true);
        bis = ZeitraumDatum(z, false);
        req.AddInteger(QStringLiteral("Zeitraum"), z);
        req.AddFloat(QStringLiteral("DatumMin"), von);
        req.AddFloat(QStringLiteral("DatumMax"), bis);
    } else {
        const bool keine = position == 8, umb = position == 9, split = position == 10, vorlagen = position == 11;
        if (keine || umb || split) {
            req.AddString(QStringLiteral("Kategorie1"),
                          gesetzt ? (keine ? QStringLiteral("(0)") : umb ? QStringLiteral("(2)") : QStringLiteral("(1)")) : QString());
            if (gesetzt)
                req.AddString(QStringLiteral("Art"), QString());
        } else if (vorlagen) {
            req.AddString(QStringLiteral("Art"), gesetzt ? QStringLiteral("(1,2)") : QString());
            if (gesetzt)
                req.AddString(QStringLiteral("Kategorie1"), QString());
        }
        req.AddBoolean(QStringLiteral("ZeigeKategorieKeine"), !gesetzt || keine);
        req.AddBoolean(QStringLiteral("ZeigeUmbuchung"), !gesetzt || umb);
        req.AddBoolean(QStringLiteral("ZeigeSplitbuchung"), !gesetzt || split);
    }
    b->KvbFunktion(req, antwort);
    const int rc = antwort.GetIntegerDef(QStringLiteral("RC"), -1);
    if (rc < 0) {
        if (fehler)
            *fehler = antwort.GetStringDef(QStringLiteral("RCText"), QStringLiteral("Undefinierter Fehler beim Anlegen eines Berichtes"));
        return rc;
    }
    // The edit keeps the stored dates of a preset period; the menu's period brings its own.
    if (zeitraum && SeekFrei(b, berichtId)) {
        b->SetDatumMin(von);
        b->SetDatumMax(bis);
        b->Post();
    }
    SeekFrei(b, berichtId);
    return rc;
}

} // namespace px::bookings
