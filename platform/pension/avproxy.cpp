// The pension tariff calculator stand-in "AVProxy": questions and answers as pension record streams.
#include "platform/pension/AVRegeln.h"
#include "platform/pension/AVStandin.h"

#include "platform/pension/uRentenErgebnisse.h"
#include "platform/Registry.h"

#include <QList>
#include <cmath>
#include <cstring>
#include <mutex>

using namespace px::rente;
using namespace px::pension;

namespace {

struct TZustand {
    bool initialisiert = false;
    std::int32_t fehler = avfKeiner;
    std::int32_t fehlerTarif = 0;
    int tarifeJeArt = 8;
};
TZustand& Z()
{
    static TZustand z;
    return z;
}

// Copies the answer into the caller's buffer, applying a pending fault of the answer itself.
std::int32_t Antworte(const QByteArray& daten, std::int32_t groesse, char* puffer, std::int32_t erfolg = 1)
{
    QByteArray d = daten;
    if (Z().fehler == avfZuLang) {
        Z().fehler = avfKeiner;
        return kAVPufferZuKlein;
    }
    if (Z().fehler == avfAbgeschnitten) {
        Z().fehler = avfKeiner;
        d = d.left(d.size() / 2);
        // What lies behind the cut must not read as the rest of the answer.
        if (puffer && groesse > 0)
            std::memset(puffer, 0xff, size_t(groesse));
    }
    if (!puffer || d.size() > groesse)
        return kAVPufferZuKlein;
    std::memcpy(puffer, d.constData(), size_t(d.size()));
    return erfolg;
}

bool Lies(std::int32_t laenge, const char* daten, TEingaben& e)
{
    if (!daten || laenge < 4)
        return false;
    const QByteArray b(daten, laenge);
    TRentenLeser l(b);
    try {
        e.Read(l);
    } catch (const EStreamFehler&) {
        return false;
    }
    return true;
}

int Vertragsjahre(const TEingaben& e, int slot)
{
    const TPersonendaten& p = e.Personen[size_t(slot)];
    const int jahre = p.Rentenbeginn - AlterAm(p.Geburtsdatum, e.Vertragsbeginn);
    return std::clamp(jahre, 0, kJahre);
}

// The children whose allowance goes to the slot in a year (child benefit still paid).
int KinderImJahr(const TKinder& k, int slot, int jahr, int& ab2008)
{
    int n = 0;
    ab2008 = 0;
    for (const TKind& c : k.Liste) {
        if (c.Zuordnung != slot || !c.Geburtsdatum.isValid())
            continue;
        const int alter = jahr - c.Geburtsdatum.year();
        if (alter < 0 || alter >= c.KindergeldBis)
            continue;
        ++n;
        if (c.Geburtsdatum.year() >= 2008)
            ++ab2008;
    }
    return n;
}

// One slot in one contribution mode, year by year.
TFoerderung Berechne(const TEingaben& e, const TKinder& kinder, int slot, int modus)
{
    TFoerderung f;
    const TPersonendaten& p = e.Personen[size_t(slot)];
    const int jahre = Vertragsjahre(e, slot);
    const int start = e.Vertragsbeginn.isValid() ? e.Vertragsbeginn.year() : 2005;
    const double satz = p.Steuersatz > 1 ? p.Steuersatz / 100 : p.Steuersatz;
    for (int j = 0; j < jahre; ++j) {
        const int jahr = start + j;
        int ab2008 = 0;
        const int n = KinderImJahr(kinder, slot, jahr, ab2008);
        const double zulage = Grundzulage(jahr) + (n - ab2008) * Kinderzulage(jahr, false) + ab2008 * Kinderzulage(jahr, true);
        const double hoechst = Hoechstbetrag(jahr);
        const double sockel = Sockelbetrag(jahr, n);
        // § 86: percent of the previous year's income up to the maximum, less the allowances.
        const double mindest = std::max(sockel, std::min(p.Einkommen.Brutto * MindestProzent(jahr) / 100, hoechst) - zulage);
        double eigen = 0;
        switch (modus) {
        case 0: eigen = sockel; break;
        case 1: eigen = mindest; break;
        case 2: eigen = std::max(sockel, hoechst - zulage); break;
        default: eigen = p.IndividualBeitrag; break;
        }
        eigen = std::round(eigen * 100) / 100;
        // Below the minimum the allowance shrinks in proportion.
        const double gekuerzt = p.Foerderwuerdig ? (eigen >= mindest ? zulage : zulage * eigen / mindest) : 0;
        const double abzug = std::min(eigen + gekuerzt, hoechst);
        const double steuer = std::max(0.0, abzug * satz - gekuerzt);
        f.Zulagen.Eigenbeitrag[size_t(j)] = eigen;
        f.Zulagen.Reihe2[size_t(j)] = std::round(gekuerzt * 100) / 100;
        f.Zulage[size_t(j)] = f.Zulagen.Reihe2[size_t(j)];
        f.Gesamtbeitrag[size_t(j)] = eigen + f.Zulage[size_t(j)];
        f.Quote[size_t(j)] = f.Gesamtbeitrag[size_t(j)] > 0 ? (f.Zulage[size_t(j)] + steuer) / f.Gesamtbeitrag[size_t(j)] : 0;
        if (j == 0)
            f.Steuervorteil = std::round(steuer * 100) / 100;
    }
    f.Zulagen.Endbetrag = f.Zulagen.Eigenbeitrag[0];
    f.Zulagen.Kennung = true;
    return f;
}

TFoerderungen Foerderung(const TEingaben& e, const TKinder& kinder)
{
    TFoerderungen r;
    for (int slot = 0; slot < 2; ++slot) {
        if (slot < e.AnzahlPersonen) {
            for (int m = 0; m < 4; ++m)
                r.Varianten[size_t(m)][size_t(slot)] = Berechne(e, kinder, slot, m);
            r.Jahre[size_t(slot)] = Vertragsjahre(e, slot);
        }
    }
    // The household in the minimum-contribution mode.
    r.Gesamt = r.Varianten[1][0];
    for (int j = 0; j < kJahre && e.AnzahlPersonen > 1; ++j) {
        const TFoerderung& b = r.Varianten[1][1];
        r.Gesamt.Zulagen.Eigenbeitrag[size_t(j)] += b.Zulagen.Eigenbeitrag[size_t(j)];
        r.Gesamt.Zulage[size_t(j)] += b.Zulage[size_t(j)];
        r.Gesamt.Gesamtbeitrag[size_t(j)] += b.Gesamtbeitrag[size_t(j)];
    }
    if (e.AnzahlPersonen > 1)
        r.Gesamt.Steuervorteil += r.Varianten[1][1].Steuervorteil;
    r.Kinder = kinder;
    return r;
}

double Summe(const TFoerderungen& f)
{
    double s = 0;
    // Allowances of every year and the first year's tax advantage, both contracts.
    for (int slot = 0; slot < 2; ++slot) {
        const TFoerderung& v = f.Varianten[1][size_t(slot)];
        s += v.Steuervorteil;
        for (int j = 0; j < kJahre; ++j)
            s += v.Zulage[size_t(j)];
    }
    return s;
}

const TDemoTarif* Tarif(int id, std::vector<TDemoTarif>& alle)
{
    alle = DemoTarife(Z().tarifeJeArt);
    for (const TDemoTarif& t : alle)
        if (t.id == id)
            return &t;
    return nullptr;
}

const TDemoAnbieter* Anbieter(int id)
{
    for (const TDemoAnbieter& a : DemoAnbieter())
        if (a.id == id)
            return &a;
    return nullptr;
}

QString Anbieterartname(int art)
{
    return art == 1 ? QStringLiteral("Versicherung") : art == 2 ? QStringLiteral("Fondsgesellschaft") : QStringLiteral("Bank");
}

template <class T>
QByteArray Strom(const T& t)
{
    TRentenSchreiber s;
    t.Write(s);
    return s.Daten();
}

TLeistungsantworten Antworten(int tarifId)
{
    TLeistungsantworten a;
    const char* texte[] = {"Ja, ohne Aufpreis", "Nein", "Auf Antrag"};
    for (int i = 0; i < 3; ++i) {
        TLeistungsantwort x;
        x.AntwortID = tarifId * 10 + i;
        x.FrageID = i + 1;
        x.Antwort = QString::fromUtf8(texte[(tarifId + i) % 3]);
        x.Kennung = 1;
        a.push_back(x);
    }
    return a;
}

bool Bereit()
{
    return Z().initialisiert;
}

} // namespace

extern "C" {

PX_AV_EXPORT std::int32_t avInit(std::int32_t code)
{
    if (Z().fehler == avfInitVerweigert)
        return 0;
    const int erwartet = px::platform::regReadInteger(px::platform::RegRoot::LocalMachine, QString::fromLatin1(kZugangscodeSchluessel),
                                            QString::fromLatin1(kZugangscodeName), kZugangscodeStandard);
    Z().initialisiert = code == erwartet;
    return Z().initialisiert ? 1 : 0;
}

PX_AV_EXPORT std::int32_t avTestFehler(std::int32_t art, std::int32_t tarifId)
{
    Z().fehler = art;
    Z().fehlerTarif = tarifId;
    return 1;
}

PX_AV_EXPORT std::int32_t avTestTarifeJeArt(std::int32_t anzahl)
{
    Z().tarifeJeArt = std::clamp(anzahl, 1, 1000);
    return 1;
}

PX_AV_EXPORT std::int32_t avEnumBundeslaender(std::int32_t groesse, char* puffer)
{
    if (!Bereit())
        return 0;
    static const char* laender[] = {"Baden-Württemberg", "Bayern", "Berlin", "Brandenburg", "Bremen", "Hamburg", "Hessen",
                                    "Mecklenburg-Vorpommern", "Niedersachsen", "Nordrhein-Westfalen", "Rheinland-Pfalz",
                                    "Saarland", "Sachsen", "Sachsen-Anhalt", "Schleswig-Holstein", "Thüringen"};
    TRentenSchreiber s;
    s.Int(16);
    for (int i = 0; i < 16; ++i) {
        s.Text(QString::fromUtf8(laender[i]));
        s.Int(i + 1);
    }
    return Antworte(s.Daten(), groesse, puffer);
}

PX_AV_EXPORT std::int32_t avEnumPersonengruppen(std::int32_t groesse, char* puffer)
{
    if (!Bereit())
        return 0;
    TPersonengruppen g;
    const auto gruppe = [&g](const char* name, int id, bool f) {
        TPersonengruppe p;
        p.Name = QString::fromUtf8(name);
        p.ID = id;
        p.Foerderwuerdig = f;
        g.push_back(p);
    };
    gruppe("Erziehungsurlaub 3 Jahre (RV-pflichtig)", 1, true);
    gruppe("Arbeitnehmer (RV-pflichtig)", 2, true);
    gruppe("Beamte, Richter, Soldaten", 3, true);
    gruppe("Arbeitslose (ALG-Bezug)", 4, true);
    gruppe("Selbständige (nicht RV-pflichtig)", 5, false);
    gruppe("Studenten", 6, false);
    TRentenSchreiber s;
    SchreibeListe(s, g);
    return Antworte(s.Daten(), groesse, puffer);
}

PX_AV_EXPORT std::int32_t avSteuersatz(std::int32_t einkommen, std::int32_t tabelle, std::int32_t groesse, char* puffer)
{
    if (!Bereit() || (tabelle != 1 && tabelle != 2))
        return 0;
    TRentenSchreiber s;
    s.Int(Grenzsteuersatz(einkommen, tabelle == 2));
    return Antworte(s.Daten(), groesse, puffer);
}

PX_AV_EXPORT std::int32_t avFoerderrechner(std::int32_t laenge, const char* eingabe, std::int32_t groesse, char* puffer)
{
    TEingaben e;
    if (!Bereit() || !Lies(laenge, eingabe, e))
        return 0;
    return Antworte(Strom(Foerderung(e, e.Kinder)), groesse, puffer);
}

PX_AV_EXPORT std::int32_t avKinderoptimierung(std::int32_t laenge, const char* eingabe, std::int32_t groesse, char* puffer)
{
    TEingaben e;
    if (!Bereit() || !Lies(laenge, eingabe, e))
        return 0;
    TKinder beste = e.Kinder;
    if (e.AnzahlPersonen == 2 && !e.Kinder.Liste.empty()) {
        // Every assignment of up to twelve children; the rest stay where they are.
        const int n = std::min<int>(int(e.Kinder.Liste.size()), 12);
        double besterWert = -1;
        for (int maske = 0; maske < (1 << n); ++maske) {
            TKinder k = e.Kinder;
            for (int i = 0; i < n; ++i)
                k.Liste[size_t(i)].Zuordnung = (maske >> i) & 1;
            const double w = Summe(Foerderung(e, k));
            if (w > besterWert + 1e-9) {
                besterWert = w;
                beste = k;
            }
        }
    }
    return Antworte(Strom(Foerderung(e, beste)), groesse, puffer);
}

PX_AV_EXPORT std::int32_t avZwischenergebnis(std::int32_t, std::int32_t laenge, const char* eingabe, std::int32_t groesse, char* puffer)
{
    TEingaben e;
    if (!Bereit() || !Lies(laenge, eingabe, e))
        return 0;
    const int code = EnumCode(TMM_ProduktArt, e.ProduktArt);
    TZwischenergebnisse liste;
    for (const TDemoTarif& t : DemoTarife(Z().tarifeJeArt)) {
        if (t.produktCode != code)
            continue;
        const TDemoAnbieter* a = Anbieter(t.anbieter);
        TZwischenergebnis z;
        z.Anbieter = {QString::fromUtf8(a->name), a->id};
        z.Anbieterart = {Anbieterartname(a->art), a->art};
        z.Tarif.Name = t.name;
        z.Tarif.ID = t.id;
        z.Tarif.Kennwert = t.prognoseZins;
        if (t.fonds)
            z.Fonds = {QStringLiteral("Demo-Aktienfonds %1").arg(t.fonds), t.fonds};
        if (t.strategie)
            z.Strategie = {QStringLiteral("Strategie %1").arg(t.strategie), t.strategie};
        z.Filtergrund = t.aktiv ? 0 : 3;
        liste.push_back(z);
        // Some fund tariffs come in a second strategy, listed right after the first.
        if (t.fonds && t.id % 4 == 1) {
            z.Strategie = {QStringLiteral("Strategie %1").arg(t.strategie + 1), t.strategie + 1};
            liste.push_back(z);
        }
    }
    TRentenSchreiber s;
    SchreibeListe(s, liste);
    return Antworte(s.Daten(), groesse, puffer);
}

PX_AV_EXPORT std::int32_t avEinzelergebnis(std::int32_t laenge, const char* eingabe, std::int32_t groesse, char* puffer)
{
    TEingaben e;
    if (!Bereit() || !Lies(laenge, eingabe, e))
        return 0;
    std::vector<TDemoTarif> alle;
    const TDemoTarif* t = Tarif(e.TarifID, alle);
    const bool gemeint = Z().fehlerTarif == 0 || Z().fehlerTarif == e.TarifID;
    if (gemeint && (Z().fehler == avfFehler1003 || !t)) {
        TBerechnungsfehler f;
        f.Text = t ? QStringLiteral("Der Tarif %1 kann für diese Eingaben nicht berechnet werden.").arg(t->name)
                   : QStringLiteral("Unbekannter Tarif %1").arg(e.TarifID);
        f.Code = 1003;
        return Antworte(Strom(f), groesse, puffer, 1003);
    }
    if (t && !t->aktiv) {
        TBerechnungsfehler f;
        f.Text = QStringLiteral("Der Tarif %1 wird nicht mehr angeboten.").arg(t->name);
        f.Code = 1003;
        return Antworte(Strom(f), groesse, puffer, 1003);
    }
    if (gemeint && Z().fehler == avfFehler1004)
        return 1004;
    if (gemeint && Z().fehler == avfErgebnis7)
        return 7;
    const int jahre = Vertragsjahre(e, 0);
    std::vector<double> zahlungen;
    for (int j = 0; j < jahre; ++j) {
        const double z = e.Zulagen.Eigenbeitrag[size_t(j)] + e.Zulagen.Reihe2[size_t(j)];
        zahlungen.push_back(z > 0 ? z : e.Eigenbeitrag);
    }
    const bool fonds = t->fonds != 0;
    const double prognose = fonds && e.Wertentwicklung > 0 ? e.Wertentwicklung / 100 : t->prognoseZins;
    // Funds guarantee the sum paid in (no interest), insurers the guaranteed rate.
    const double garantieZins = fonds ? 0.0 : t->garantieZins;
    TBerechnungsergebnis r;
    r.Kapitalergebnis.KapitalGarantiert = Endkapital(zahlungen, garantieZins);
    r.Kapitalergebnis.KapitalPrognose = Endkapital(zahlungen, prognose);
    r.Rentenergebnis.RenteGarantiert = Monatsrente(r.Kapitalergebnis.KapitalGarantiert, t->garantieZins);
    r.Rentenergebnis.RentePrognose1Jahr = Monatsrente(r.Kapitalergebnis.KapitalPrognose, prognose);
    const double dynamik = e.Rentenoptionen.Bezugsform == 0 ? 0.0 : 0.01;
    for (int i = 0; i < 40; ++i)
        r.Rentenergebnis.RentePrognose[size_t(i)] = r.Rentenergebnis.RentePrognose1Jahr * std::pow(1 + dynamik, i);
    r.RenditeEigenbeitrag = prognose * 100;
    r.RenditeGesamtbeitrag = prognose * 100;
    r.Tarif.Name = t->name;
    r.Tarif.ID = t->id;
    return Antworte(Strom(r), groesse, puffer);
}

PX_AV_EXPORT std::int32_t avAnbieterdaten(std::int32_t id, std::int32_t groesse, char* puffer)
{
    const TDemoAnbieter* a = Anbieter(id);
    if (!Bereit() || !a)
        return 0;
    TAnbieterDaten d;
    d.ID = a->id;
    d.Name = QString::fromUtf8(a->name);
    d.Anbieterart = {Anbieterartname(a->art), a->art};
    d.Beschreibung = QStringLiteral("Fiktiver Demonstrationsanbieter: alle Angaben sind erfunden.");
    d.Angabe1 = QStringLiteral("Musterstraße %1").arg(a->id);
    d.Angabe2 = QStringLiteral("12345 Beispielstadt");
    d.Telefon = QString::fromUtf8(a->telefon);
    d.EMail = QString::fromUtf8(a->email);
    d.Internet = QString::fromUtf8(a->internet);
    return Antworte(Strom(d), groesse, puffer);
}

PX_AV_EXPORT std::int32_t avLeistungsfragen(std::int32_t produkt, std::int32_t groesse, char* puffer)
{
    if (!Bereit() || EnumOrdinal(TMM_ProduktArt, produkt) < 0)
        return 0;
    TLeistungsfragen f;
    const char* fragen[] = {"Ist eine Beitragspause möglich?", "Gibt es eine Hinterbliebenenrente?", "Kann der Vertrag dynamisiert werden?"};
    for (int i = 0; i < 3; ++i) {
        TLeistungsfrage q;
        q.ID = i + 1;
        q.Kurztext = QStringLiteral("F%1").arg(i + 1);
        q.Frage = QString::fromUtf8(fragen[i]);
        f.push_back(q);
    }
    TRentenSchreiber s;
    SchreibeListe(s, f);
    return Antworte(s.Daten(), groesse, puffer);
}

PX_AV_EXPORT std::int32_t avLeistungsantworten(std::int32_t tarif, std::int32_t groesse, char* puffer)
{
    if (!Bereit())
        return 0;
    TRentenSchreiber s;
    SchreibeListe(s, Antworten(tarif));
    return Antworte(s.Daten(), groesse, puffer);
}

PX_AV_EXPORT std::int32_t avSpezifischeTarifantworten(std::int32_t tarif, std::int32_t, std::int32_t groesse, char* puffer)
{
    return avLeistungsantworten(tarif, groesse, puffer);
}

// Bound by the program but never called: they answer that there is nothing.
#define PX_AV_LEER(name)                                                                                             \
    PX_AV_EXPORT std::int32_t name(std::int32_t, std::int32_t, char*) { return 0; }
PX_AV_LEER(avAnbieterEinzelberechnung)
PX_AV_LEER(avTarifeEinesAnbieters)
PX_AV_LEER(avFondsFuerStrategie)
PX_AV_LEER(avStrategienFuerTarif)
PX_AV_LEER(avFonds)
PX_AV_LEER(avAnbieterarten)
PX_AV_LEER(avFondsinformationen)
PX_AV_LEER(avStrategieinformationen)
PX_AV_LEER(avVersicherungsverlauf)
PX_AV_LEER(avSpezifischeTarifbedingungen)
PX_AV_LEER(avSpalteninfos)
PX_AV_LEER(avEnumLeistungsfragenkategorien)
PX_AV_LEER(avEnumWerstellung)
PX_AV_LEER(avEnumFondstypen)
PX_AV_LEER(avEnumRentenfaktoren)
PX_AV_LEER(avEnumFondsentfernung)
PX_AV_LEER(avEnumAusgabeAufschlag)
#undef PX_AV_LEER
}
