#include "base/AccountTexts.h"

#include "base/MsgBox.h"

namespace px {

namespace {

struct Zugangsart {
    int nummer;
    const char* key;
    const char* anzeige;
};

const Zugangsart kZugangsarten[] = {
    {1, "PIN-TAN_Mirondo", "PIN/TAN Mirondo"},
    {2, "HBCI", "FinTS (HBCI) Chip/Disk"},
    {3, "PIN-TAN_Internet", "PIN/TAN Internet"},
    {4, "PIN-TAN_Web", "PIN/TAN Web"},
    {5, "PIN-TAN_OpenVeltrum", "PIN/TAN OpenVeltrum"},
    {6, "PIN-TAN_OpenConsors", "PIN/TAN OpenConsors"},
    {7, "HBCI_PLUS", "FinTS (HBCI) PIN/TAN"},
    {0, "Offline", "Offline"},
};

struct KontoTyp {
    int typ;
    const char* name;
    const char* key;
    int block;
};

const KontoTyp kKontoTypen[] = {
    {101, "Girokonto", "ktGiro", 50},
    {102, "Bargeldkonto", "ktGiro", 50},
    {103, "GeldKarte", "ktGiro", 50},
    {105, "Haushaltsbuch", "ktGiro", 50},
    {201, "Sparbuch/Sparkonto", "ktSparbuch", 51},
    {202, "Festgeld/Direktkonto", "ktFestgeld", 51},
    {203, "unbekannter KontoTyp", "ktGiro", 51},
    {204, "Bausparvertrag", "ktBauspar", 51},
    {205, "Renten", "ktGiro", 51},
    {206, "Sparplan", "ktGiro", 51},
    {301, "Kredit/Hypothek", "ktKredit", 52},
    {302, "Kleinkredit", "ktGiro", 52},
    {303, "Kreditkarte", "ktKreditkarte", 52},
    {304, "Kredit/Hypothek", "ktGiro", 52},
    {401, "Versicherungsdepot", "ktGiro", 51},
    {402, "Sachwertdepot", "ktGiro", 51},
    {501, "Wertpapierdepot", "ktDepot", 51},
    {502, "Girokonto", "ktDepot", 51},
    {601, "Punktekonto", "ktPunkte", 57},
};

const KontoTyp* findTyp(int typ)
{
    for (const KontoTyp& k : kKontoTypen) {
        if (k.typ == typ)
            return &k;
    }
    return nullptr;
}

const Zugangsart* byKey(const QString& key)
{
    for (const Zugangsart& z : kZugangsarten) {
        if (key == QLatin1String(z.key))
            return &z;
    }
    return nullptr;
}

} // namespace

QString ZugangsartName(int nummer)
{
    for (const Zugangsart& z : kZugangsarten) {
        if (z.nummer == nummer)
            return QLatin1String(z.key);
    }
    return QStringLiteral("Offline");
}

int ZugangsartNummer(const QString& key)
{
    const Zugangsart* z = byKey(key);
    return z ? z->nummer : 0;
}

QString ZugangsartAnzeige(const QString& key)
{
    const Zugangsart* z = byKey(key);
    return z ? QString::fromLatin1(z->anzeige) : QString();
}

QString ZugangsartSchluessel(const QString& anzeige, bool behalten)
{
    for (const Zugangsart& z : kZugangsarten) {
        if (anzeige == QLatin1String(z.anzeige))
            return QLatin1String(z.key);
    }
    return behalten ? anzeige : QString();
}

QString ZugangsartBeschreibung(const QString& key) { return ZugangsartAnzeige(key); }

QString ZugangsartKurz(const QString& key) { return ZugangsartAnzeige(key); }

QString ZugangsartText(const QString& nummerText)
{
    if (nummerText.isEmpty())
        return QStringLiteral("Internet");
    bool ok = false;
    const int n = nummerText.toInt(&ok);
    return ZugangsartKurz(ZugangsartName(ok ? n : 0));
}

bool IsOffline(const QString& text)
{
    return text == QLatin1String("Offline") || text == QLatin1String("Offline (manuell bebuchtes Konto)");
}

bool IsZugangsartChipDisk(const QString& text)
{
    return text == QLatin1String("FinTS (HBCI) Chip/Disk") || text == QLatin1String("HBCI")
           || text == QLatin1String("Online, Sicherheitsmedium: Chipkarte o. Diskette");
}

bool IsZugangsartOnline(const QString& text)
{
    const Zugangsart* z = byKey(text);
    return (z && z->nummer != 0) || text == QLatin1String("Online, Sicherheitsmedium: PIN/TAN");
}

QString KontoTypName(int kontoTyp)
{
    const KontoTyp* k = findTyp(kontoTyp);
    return QString::fromLatin1(k ? k->name : "unbekannter KontoTyp");
}

QString KontoTypKey(int kontoTyp)
{
    if (const KontoTyp* k = findTyp(kontoTyp))
        return QLatin1String(k->key);
    if (kontoTyp >= 100 && kontoTyp <= 499)
        return QStringLiteral("ktGiro");
    if (kontoTyp >= 500 && kontoTyp <= 599)
        return QStringLiteral("ktDepot");
    return {};
}

int GetBlockTypByKontoTyp(int kontoTyp)
{
    const KontoTyp* k = findTyp(kontoTyp);
    return k ? k->block : 50;
}

QChar KontoIconZeichen(const KontoIconInfo& konto)
{
    if (konto.kontoId <= 0)
        return QLatin1Char(')');
    if (konto.kontoTyp == 103)
        return QLatin1Char('&');
    const QChar fallback = konto.kontoTyp == 303 ? QLatin1Char('$') : QLatin1Char(')');
    if (konto.blz.isEmpty() || !konto.bankIconId)
        return fallback;
    return QChar(static_cast<char16_t>(*konto.bankIconId - 100));
}

bool CheckOnlineKontoFakten(bool exists, int onlineZugang, int kontoTyp, int minTyp, int maxTyp)
{
    if (exists && onlineZugang != 0 && kontoTyp >= minTyp && kontoTyp <= maxTyp)
        return true;
    MsgBox(QStringLiteral("Bitte wählen Sie ein Online-Konto aus!"), mtInformation, mbOk);
    return false;
}

QString MaskierteKartennummer(const QString& nummer)
{
    const QString t = nummer.trimmed();
    if (t.size() <= 4)
        return t;
    QString out;
    const int sichtbarAb = int(t.size()) - 4;
    for (int i = 0; i < t.size(); ++i)
        out += (i < sichtbarAb && t.at(i).isDigit()) ? QLatin1Char('*') : t.at(i);
    return out;
}

} // namespace px
