#include "taxview/core/uSteuerBerechnung.h"

#include "base/NumberDate.h"
#include "base/ProgramPaths.h"
#include "taxcalc/Steuerberech.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/core/uSteuerKonstanten.h"
#include "taxview/core/uSteuerLog.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>

#include <cmath>
#include <exception>
#include <string>

namespace px::taxview {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

void Report(const QString& line) { WriteLog(line, kLevelReport, false); }
void Trace(const QString& line) { WriteLog(line, kLevelLog, true); }

// "%-40s%15.2m"
void Zeile(const QString& label, double betrag) { Report(label.leftJustified(40) + FormatGeld(betrag, 15, 2)); }

double Ganz(double v) { return std::trunc(v); }

// Children as the library counts them: (tenths + 5) div 10 whole children.
int Kinder(int zehntel) { return (zehntel + 5) / 10; }

QString Ergebnisblock(const QString& titel, double a, double b)
{
    return kCrLf + titel + kCrLf + QStringLiteral("  Steuerpflichtiger:").leftJustified(40) + FormatGeld(a, 15, 2) + kCrLf +
           QStringLiteral("  Ehepartner:").leftJustified(40) + FormatGeld(b, 15, 2);
}

bool DateiDa(const QString& path) { return QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".so")); }

} // namespace

QString DefaultTaxcalcPath()
{
    // Beside the program, else where an installation (lib/pennox) or the build tree (lib) keeps it.
    const QString exe = GetExePath();
    const QString candidates[] = {exe + QStringLiteral("taxcalc"), exe + QStringLiteral("../lib/pennox/taxcalc"),
                                  exe + QStringLiteral("../lib/taxcalc")};
    for (const QString& c : candidates)
        if (DateiDa(c))
            return QDir::cleanPath(c);
    return candidates[0];
}

TSteuerRechner::TSteuerRechner(const QString& libraryPath)
{
    if (libraryPath.isEmpty() || !DateiDa(libraryPath)) {
        m_ladeFehler = QStringLiteral("Datei existiert nicht: %1").arg(libraryPath);
        return;
    }
    m_lib = std::make_unique<QLibrary>(libraryPath);
    if (!m_lib->load()) {
        m_ladeFehler = m_lib->errorString();
        m_lib.reset();
        return;
    }
    m_berech = reinterpret_cast<void*>(m_lib->resolve("Steuerberech"));
    m_fehlertext = reinterpret_cast<void*>(m_lib->resolve("SteuerberechFehlertext"));
    if (!m_berech) {
        m_ladeFehler = m_lib->errorString();
        m_lib->unload();
        m_lib.reset();
        m_fehlertext = nullptr;
        return;
    }
    // A library that does not name the years it carries has none the preview may compute.
    if (const auto jahre = reinterpret_cast<TSteuerberechJahre>(m_lib->resolve("SteuerberechJahre"))) {
        std::int32_t von = 0, bis = -1;
        if (jahre(&von, &bis) > 0) {
            m_bibliothekVon = von;
            m_bibliothekBis = bis;
        }
    }
}

bool TSteuerRechner::Jahrbereich(int& von, int& bis) const
{
    von = kRegelnErstesJahr;
    bis = kRegelnLetztesJahr;
    if (m_berech) {
        von = std::max(von, m_bibliothekVon);
        bis = std::min(bis, m_bibliothekBis);
    }
    return von <= bis;
}

bool TSteuerRechner::JahrBerechnet(int jahr) const
{
    int von = 0, bis = 0;
    return Jahrbereich(von, bis) && jahr >= von && jahr <= bis;
}

QString TSteuerRechner::JahrbereichText() const
{
    int von = 0, bis = 0;
    if (!Jahrbereich(von, bis))
        return QStringLiteral("Die Steuerberechnung umfasst kein Steuerjahr, dessen Regeln die Steuervorschau kennt.");
    return von == bis ? QStringLiteral("Die Berechnung umfasst das Steuerjahr %1.").arg(von)
                      : QStringLiteral("Die Berechnung umfasst die Steuerjahre %1 bis %2.").arg(von).arg(bis);
}

TSteuerRechner::~TSteuerRechner()
{
    if (m_lib)
        m_lib->unload();
}

TBerechnungsErgebnis TSteuerRechner::DoSteuerberechnung(TSteuerfall& fall, TSteuerItemList& items)
{
    TBerechnungsErgebnis e;
    fall.ergebnis = TSteuerErgebnis{};
    const int jahr = fall.grunddaten.steuerjahr;

    ClearReport();
    Report(QStringLiteral("******************************** Steuerberechnung *************************************"));
    // A year whose rules are not carried in full gets no figure at all, neither the allowances of
    // the preview's own rules nor the library's tax: they would be another year's law.
    if (!JahrBerechnet(jahr)) {
        e.rc = kRcJahrNichtBerechnet;
        e.fehler = JahrbereichText();
        Report(e.fehler);
        Report(QStringLiteral("Für das Steuerjahr %1 wird keine Erstattung und keine Nachzahlung berechnet:").arg(jahr));
        Report(QStringLiteral("seine Regeln (Tarif, Freibeträge, Entfernungspauschale, Verpflegungspauschalen,"));
        Report(QStringLiteral("Vorsorgeaufwendungen) kennt die Steuervorschau nicht."));
        Trace(QStringLiteral("Error %1: %2 (%3)").arg(e.rc).arg(e.fehler).arg(jahr));
        e.labelInfo = QStringLiteral("Keine Berechnung für %1:").arg(jahr);
        e.labelErgebnis = e.fehler;
        return e;
    }
    SummiereItems(items, jahr);
    CalcSteuerparameter(fall);
    Report(QString());
    CalcFahrten(fall);
    Report(QString());
    CalcAbschreibungen(fall, items);
    CalcWerbungskostenGesamt(fall);
    LogTicks(QStringLiteral("Calc internal"));

    const bool berechnet = CalcSteuer(fall, e);

    e.ergebnis2 = fall.ergebnis.erstattung;
    // A run whose library call did not return has no result: it must not look like a refund of 0.
    e.berechenbar = berechnet && IsBerechenbar(fall);
    if (!berechnet) {
        e.labelInfo = QStringLiteral("Berechnung fehlgeschlagen:");
        e.labelErgebnis = e.rc == kRcZuVieleKinder ? QStringLiteral("zu viele Kinder") : QStringLiteral("kein Ergebnis");
        e.nachzahlung = false;
    } else {
        e.labelErgebnis = FormatGeld(std::fabs(e.ergebnis2), 2);
        e.nachzahlung = e.ergebnis2 < 0;
        e.labelInfo = e.nachzahlung ? QStringLiteral("Steuernachzahlung:") : QStringLiteral("Steuererstattung:");
    }
    Report(QStringLiteral("******************************** Berechenbar %1 *************************************")
               .arg(e.berechenbar ? 1 : 0));
    LogTicks(QStringLiteral("Calc external"));
    return e;
}

namespace {
constexpr int kErsteKategorie = 300;
constexpr int kKategorien = 305; // 300..604
} // namespace

void TSteuerRechner::SummiereItems(TSteuerItemList& items, int jahr)
{
    m_posten.assign(std::size_t(kKategorien) * 3, 0.0);
    for (TSteuerItem& item : items) {
        const int k = item.kategorieid - kErsteKategorie;
        if (k < 0 || k >= kKategorien || item.steuerrelevanz < 1 || item.steuerrelevanz > 2)
            continue;
        m_posten[std::size_t(k) * 3 + item.steuerrelevanz] += CalcAnsetzbar(item, jahr, kLevelNone);
    }
}

double TSteuerRechner::Posten(int kategorie, int person) const
{
    const int k = kategorie - kErsteKategorie;
    if (k < 0 || k >= kKategorien || person < 0 || person > 2 || m_posten.empty())
        return 0;
    return m_posten[std::size_t(k) * 3 + std::size_t(person)];
}

void TSteuerRechner::CalcSteuerparameter(TSteuerfall& f)
{
    const bool verh = f.Verheiratet();
    const auto& ein = f.einnahmen;
    auto& w = f.werbungskosten;
    auto& we = f.weitereeinkuenfte;
    const auto& so = f.sonderausgaben;
    const auto& ab = f.weitereabzuege;
    auto& r = f.ergebnis;
    const auto posten = [this](int kat, int person) { return Posten(kat, person); };

    Report(QStringLiteral("- Berechnung Steuerparameter:"));
    Report(QString());
    Report(QStringLiteral("  * Steuerkarte"));
    Zeile(QStringLiteral("     Bruttolohn Steuerpflichtige(r):"), Ganz(ein.bruttolohn1));
    if (verh)
        Zeile(QStringLiteral("     Bruttolohn Ehepartner:"), Ganz(ein.bruttolohn2));
    Zeile(QStringLiteral("     Lohnsteuer Steuerpflichtige(r):"), Ganz(ein.lohnsteuer1));
    if (verh)
        Zeile(QStringLiteral("     Lohnsteuer Ehepartner:"), Ganz(ein.lohnsteuer2));
    Zeile(QStringLiteral("     Kirchensteuer Steuerpflichtige(r):"), Ganz(ein.kirchensteuer1));
    if (verh)
        Zeile(QStringLiteral("     Kirchensteuer Ehepartner:"), Ganz(ein.kirchensteuer2));
    Zeile(QStringLiteral("     Soli Steuerpflichtiger:"), Ganz(ein.soli1));
    if (verh)
        Zeile(QStringLiteral("     Soli Ehepartner:"), Ganz(ein.soli2));

    r.solisumme = verh ? RundeGerade(ein.soli1 + ein.soli2) : RundeGerade(ein.soli1);

    // The employer's refunds reduce the expenses, as the expenses page shows them, never below 0.
    const auto werbung = [&](int p) {
        const bool eins = p == 1;
        double s = (eins ? w.kontofuehrung1 : w.kontofuehrung2).value + (eins ? w.arbeitsmittel1 : w.arbeitsmittel2).value +
                   (eins ? w.berufsverbaende1 : w.berufsverbaende2).value + (eins ? w.bewerbung1 : w.bewerbung2).value +
                   (eins ? w.haushaltumzug1 : w.haushaltumzug2).value +
                   (eins ? w.einsatzwechsel1 : w.einsatzwechsel2).value + (eins ? w.unfall1 : w.unfall2).value;
        for (int kat = 301; kat <= 306; ++kat)
            s += posten(kat, p);
        s -= (eins ? w.erstattungen1 : w.erstattungen2).value;
        return s > 0 ? s : 0.0;
    };
    w.summe1 = werbung(1);
    w.summe2 = verh ? werbung(2) : 0.0;

    Report(QString());
    Report(QStringLiteral("  * Weitere Einkünfte"));
    const double kapital = posten(401, 1) + we.kapitalsteuerfrei.value;
    r.kapitalsteuerfreisumme = RundeGerade(kapital);
    Zeile(QStringLiteral("     Steuerfrei:"), r.kapitalsteuerfreisumme);
    r.werbungskostensumme = RundeGerade(posten(402, 1) + we.werbungskosten.value);
    Zeile(QStringLiteral("     Werbungskosten:"), r.werbungskostensumme);

    const struct {
        const char* label;
        int kat;
        double wert;
    } einkuenfte[] = {{"     Selbständige Arbeit:", 403, we.selbstarbeit.value},
                      {"     Gewerbebetrieb:", 404, we.gewerbe.value},
                      {"     Land u. Forstwirtschaft:", 405, we.landforst.value},
                      {"     Vermietung u. Verpachtung:", 406, we.vermietung.value},
                      {"     Sonstiges:", 407, we.sonstiges.value}};
    double summeEinkuenfte = 0;
    for (const auto& x : einkuenfte) {
        const double betrag = posten(x.kat, 1) + x.wert;
        summeEinkuenfte += betrag;
        Zeile(QString::fromUtf8(x.label), Ganz(betrag));
    }
    r.einkuenftesumme = RundeGerade(summeEinkuenfte);
    we.summe = r.kapitalsteuerfreisumme + r.einkuenftesumme;
    Zeile(QStringLiteral("     Gesamt (ohne Werbungskosten):"), we.summe);

    Report(QString());
    Report(QStringLiteral("  * Weitere Abzüge"));
    r.agbelastungensumme = RundeGerade(posten(601, 1) + ab.agbelastungen.value);
    Zeile(QStringLiteral("     Außergewöhnliche Belastungen:"), r.agbelastungensumme);
    r.vorauszahlungensumme = RundeGerade(posten(603, 1) + ab.vorauszahlungen.value);
    Zeile(QStringLiteral("     Vorauszahlungen:"), r.vorauszahlungensumme);
    r.progressionsvbsumme = RundeGerade(posten(604, 1) + ab.progressionsvb.value);
    Zeile(QStringLiteral("     Prgressionsvorbehalt:"), r.progressionsvbsumme);
    Zeile(QStringLiteral("     Andere:"), ab.andereabzuege.value);

    Report(QString());
    Report(QStringLiteral("  * Sonderausgaben"));
    r.spendensumme = RundeGerade(posten(502, 1) + so.spenden.value);
    Zeile(QStringLiteral("     Spenden:"), r.spendensumme);
    r.schulgeldsumme = RundeGerade(posten(503, 1) + so.schulgeld.value);
    Zeile(QStringLiteral("     Schulgeld:"), r.schulgeldsumme);
    r.abziehbarsumme = RundeGerade(posten(501, 1) + so.abziehbar.value);
    Zeile(QStringLiteral("     Unbeschränkt abziehbar:"), r.abziehbarsumme);
    r.vsohnekapitalwahlsumme = RundeGerade(posten(508, 1) + so.vsohnekapitalwahl.value);
    Zeile(QStringLiteral("     Andere:"), r.vsohnekapitalwahlsumme);
    Zeile(QStringLiteral("     Riester Eigenleistung:"), Ganz(so.riestereigen.value));
    Zeile(QStringLiteral("     Riester Zulagenanspruch:"), Ganz(so.riesterzulage.value));

    Report(QString());
    Report(QStringLiteral("  * Sonderausgaben - Versicherungen"));
    Zeile(QStringLiteral("     Freiwillige Pflege Versicherung:"), Ganz(so.pflegefreiwillig.value));
    Zeile(QStringLiteral("     Renten oder Kapital LV:"), Ganz(so.vskapitalwahl.value));
    Zeile(QStringLiteral("     Rürup Renten:"), Ganz(so.rueruprente.value));
    Zeile(QStringLiteral("     Steuerfreie AG Beiträge zu RV:"), Ganz(so.steuerfreiagbeitrag.value));
    Report(QString());

    if (ein.sozialversicherung1 && so.vsohnekapitalwahl.value == 0)
        Report(QStringLiteral("  * Sonderausgaben Warnung: Es besteht eine sozialversicherungspflichtige Beschäftigung aber "
                              "der Betrag bei Sonderausgaben für andere Versicherungen ist 0."));
    if (ein.kirchensteuer1 > 0 && ein.kirchensteuer1 > so.abziehbar.value)
        Report(QStringLiteral("  * Sonderausgaben Warnung: Der Betrag für unbeschränkt abziehbare Sonderausgaben ist "
                              "geringer als die vom Versicherten gezahlte Kirchensteuer."));
}

void TSteuerRechner::CalcFahrten(TSteuerfall& f)
{
    const bool verh = f.Verheiratet();
    auto& w = f.werbungskosten;

    Report(QStringLiteral("- Ermittlung Fahrtkosten Steuerpflichtiger..."));
    const double a1 = CalcFahrtkosten(w.arbeitkm1, w.tagemitpkw1, w.tagemitsonstigem1,
                                      Posten(307, 1) + w.fahrtenaufwendung1.value);
    double a2 = 0, b2 = 0, c2 = 0;
    if (verh) {
        Report(kCrLf + QStringLiteral("- Ermittlung Fahrtkosten Ehepartner..."));
        a2 = CalcFahrtkosten(w.arbeitkm2, w.tagemitpkw2, w.tagemitsonstigem2,
                             Posten(307, 2) + w.fahrtenaufwendung2.value);
    }
    Report(kCrLf + QStringLiteral("- Ermittlung Dienstreisen Steuerpflichtiger..."));
    const double b1 = CalcDienstreise(w.dienstreisefahrzeug1, w.dienstreisekm1);
    if (verh) {
        Report(kCrLf + QStringLiteral("- Ermittlung Dienstreisen Eherpartner..."));
        b2 = CalcDienstreise(w.dienstreisefahrzeug2, w.dienstreisekm2);
    }
    Report(kCrLf + QStringLiteral("- Ermittlung Verpflegungskosten Steuerpflichtiger.."));
    const double c1 = CalcVerpflegung(w.dienstreise24h1, w.dienstreise14h1, w.dienstreise8h1);
    if (verh) {
        Report(kCrLf + QStringLiteral("- Ermittlung Verpflegungskosten Eherpartner..."));
        c2 = CalcVerpflegung(w.dienstreise24h2, w.dienstreise14h2, w.dienstreise8h2);
    }
    w.fahrtkosten1 = a1 + b1 + c1;
    w.fahrtkosten2 = a2 + b2 + c2;
}

void TSteuerRechner::CalcAbschreibungen(TSteuerfall& f, TSteuerItemList& items)
{
    const int jahr = f.grunddaten.steuerjahr;
    const bool verh = f.Verheiratet();
    auto& w = f.werbungskosten;
    Report(QStringLiteral("- Ermittlung Abschreibungen..."));
    w.abschreibungen1 = 0;
    w.abschreibungen2 = 0;
    for (TSteuerItem& item : items) {
        if (item.steuerrelevanz == 1) {
            CalcAnsetzbar(item, jahr, kLevelReport);
            w.abschreibungen1 += item.abschreibungbetrag;
        } else if (item.steuerrelevanz == 2 && verh) {
            CalcAnsetzbar(item, jahr, kLevelReport);
            w.abschreibungen2 += item.abschreibungbetrag;
        }
    }
}

void TSteuerRechner::CalcWerbungskostenGesamt(TSteuerfall& f)
{
    const bool verh = f.Verheiratet();
    auto& w = f.werbungskosten;
    auto& r = f.ergebnis;
    if (!verh)
        w.summe2 = 0;
    Report(Ergebnisblock(QStringLiteral("- Ergebnis Abschreibungen: (in Werbungskosten enthalten)"), w.abschreibungen1,
                         w.abschreibungen2));
    Report(Ergebnisblock(QStringLiteral("- Ergebnis Fahrtkosten:"), w.fahrtkosten1, w.fahrtkosten2));
    Report(Ergebnisblock(QStringLiteral("- Ergebnis Werbungskosten:"), w.summe1, w.summe2));
    r.werbungskostengesamt1 = RundeGerade(w.summe1 + w.fahrtkosten1);
    r.werbungskostengesamt2 = verh ? RundeGerade(w.summe2 + w.fahrtkosten2) : 0;
    Report(Ergebnisblock(QStringLiteral("- Ergebnis Werbungskosten gesamt: (gerundet)"), r.werbungskostengesamt1,
                         r.werbungskostengesamt2));
}

bool TSteuerRechner::CalcSteuer(TSteuerfall& f, TBerechnungsErgebnis& e)
{
    f.ergebnis.erstattung = 0;
    if (!m_berech) {
        e.rc = kRcKeineBibliothek;
        e.fehler = QStringLiteral("taxcalc konnte nicht geladen werden: %1").arg(m_ladeFehler);
        Trace(QStringLiteral("Error %1: %2").arg(e.rc).arg(e.fehler));
        return false;
    }
    const auto& g = f.grunddaten;
    const auto& ein = f.einnahmen;
    const auto& so = f.sonderausgaben;
    const auto& r = f.ergebnis;

    const std::int32_t a16 = RundeGerade(ein.bruttolohn1), a17 = RundeGerade(ein.bruttolohn2);
    const std::int32_t a26 = RundeGerade(f.weitereabzuege.andereabzuege.value);
    const std::int32_t a31 = RundeGerade(so.pflegefreiwillig.value), a32 = RundeGerade(so.riestereigen.value),
                       a33 = RundeGerade(so.riesterzulage.value), a34 = RundeGerade(so.vskapitalwahl.value);
    const int jahr = g.steuerjahr;
    // The capital income travels once, as argument 20; argument 24 is the other income without it
    // (the library adds argument 24 to the income as other income).
    const std::int32_t a24 = r.einkuenftesumme;

    Report(kCrLf + QStringLiteral("- CalcSteuer"));
    Report(QStringLiteral("  Steuerberech("));
    const auto arg = [](const QString& wert, const QString& kommentar, bool doppel = false) {
        Report(QStringLiteral("  ") + wert + (doppel ? QStringLiteral("  ") : QStringLiteral(", ")) + QLatin1Char('{') +
               kommentar + QLatin1Char('}'));
    };
    const auto n = [](qint64 v) { return QString::number(v); };
    const auto b = [](bool v) { return BoolToText(v); };
    arg(n(g.familienstand), QStringLiteral("ledig = 1; verheiratet = 2; ImVorjVerwit = 3"));
    arg(b(g.alleinestehend), QStringLiteral("Haushaltsführung ohne Hilfe anderer Personen"));
    arg(formatDate(g.geburtstag1), QStringLiteral("Geburtstag Steuerpflichtiger"));
    arg(formatDate(g.geburtstag2), QStringLiteral("Geburtstag Ehepartner"));
    arg(n(g.religion1), QStringLiteral("Kirchensteuersatz Steuerpflichtiger: 9=9Przt,  8=8Przt, 0=keine Kirchensteuerpflicht"));
    arg(n(g.religion2), QStringLiteral("Kirchensteuersatz Ehepartner: 9=9Przt,  8=8Przt, 0=keine Kirchensteuerpflicht"));
    arg(n(g.kinderunter18), QStringLiteral("Anzahl Kinder unter 18 x 10"));
    arg(n(g.kinderueber18ausb), QStringLiteral("Anzahl Kinder über 18 und in Ausbildung x 10"));
    arg(n(g.kinderueber18sonst), QStringLiteral("Anzahl Kinder über 18 andere Berücksichtungsgründe x 10"));
    arg(b(ein.altersbezuege1), QStringLiteral("gesetzl. Altersrente, Ruhegeld bezogen Steuerpflichtiger"));
    arg(b(ein.altersbezuege2), QStringLiteral("gesetzl. Altersrente, Ruhegeld bezogen Ehepartner"));
    arg(b(ein.sozialversicherung1), QStringLiteral("Sozialversicherungspflichtig Steuerpflichtiger"));
    arg(b(ein.sozialversicherung2), QStringLiteral("Sozialversicherungspflichtig Ehepartner"));
    arg(b(ein.svfreimitvorsorge1), QStringLiteral("nicht sv-pfl., aber Anspruch auf Altersvorsorge Steuerpflichtiger"));
    arg(b(ein.svfreimitvorsorge2), QStringLiteral("nicht sv-pfl., aber Anspruch auf Altersvorsorge Ehepartner"));
    arg(n(a16), QStringLiteral("Bruttolohn Steuerpflichtiger"));
    arg(n(a17), QStringLiteral("Bruttolohn Ehepartner"));
    arg(n(r.werbungskostengesamt1), QStringLiteral("Werbungskosten Steuerpflichtiger"));
    arg(n(r.werbungskostengesamt2), QStringLiteral("Werbungskosten Ehepartner"));
    arg(n(r.kapitalsteuerfreisumme), QStringLiteral("Zinsen u.a. Kapitalerträge Steuerpflichtiger"));
    arg(n(0), QStringLiteral("Zinsen u.a. Kapitalerträge Ehepartner"));
    arg(n(r.werbungskostensumme), QStringLiteral("Ausgaben zu den Kapitalerträgen Steuerpflichtiger"));
    arg(n(0), QStringLiteral("Ausgaben zu den Kapitalerträgen Ehepartner"));
    arg(n(a24), QStringLiteral("sonstige Einkünfte Steuerpflichtiger"));
    arg(n(0), QStringLiteral("sonstige Einkünfte Ehepartner"));
    arg(n(a26), QStringLiteral("unbeschränkt abzugsfähige außergew. Belastungen etc."));
    arg(n(r.agbelastungensumme), QStringLiteral("außergew. Belastungen, von denen zumutb. Bel. abzuziehen ist"));
    // The page's field takes donations to tax-privileged bodies: deductible within the limits for
    // such donations, not the halved tax credit that party donations get.
    arg(n(0), QStringLiteral("Parteispenden"));
    arg(n(r.spendensumme), QStringLiteral("Spenden für gemeinnützige, kirchl., religiöse Zwecke"));
    arg(n(0), QStringLiteral("Spenden für wissenschaftl., mildtätig, kulturelle Zwecke"));
    arg(n(a31), QStringLiteral("freiwillige Pflegeversicherung"));
    arg(n(a32), QStringLiteral("Beiträge zu Riesterrentenversicherung"));
    arg(n(a33), QStringLiteral("Zulagenanspruch Riesterrentenversicherung"));
    arg(n(a34), QStringLiteral("Beiträge zu Versicherung mit Kapitalwahlrecht"));
    arg(n(r.vsohnekapitalwahlsumme), QStringLiteral("Beiträge zu Versicherung ohne Kapitalwahlrecht"));
    arg(n(r.schulgeldsumme), QStringLiteral("Schulgeld"));
    arg(n(r.abziehbarsumme), QStringLiteral("unbeschränkt abziehbare Sonderausgaben"));
    arg(n(r.progressionsvbsumme), QStringLiteral("dem Progressionsvorbeh. unterliegende Einnahmen"));
    arg(GermanFormats().toString(0.0, 'f', 2),
        QStringLiteral("Vorauszahlungen = Abzüge Vorauszahlungen, sowie Soli(s).") + kCrLf +
            QStringLiteral("       Fließen hier nicht mehr ein, sondern werden unten abgezogen!"),
        true);
    arg(n(jahr), QStringLiteral("Berechnungsjahr"), true);
    arg(n(RundeGerade(so.rueruprente.value)), QStringLiteral("RV landw. Alterskassen, Rürup Renten"), true);
    arg(b(ein.steuerfreizurv1), QStringLiteral("steuerfr. Beiträge zur KV oder Beihile erhalten Steuerpflichtiger"), true);
    arg(b(ein.steuerfreizurv2), QStringLiteral("steuerfr. Beiträge zur KV oder Beihile erhalten Ehepartner"), true);
    Report(QStringLiteral("  ") + n(RundeGerade(so.steuerfreiagbeitrag.value)) +
           QStringLiteral("  {Arbeitgeberbeiträge zur gesetzl./berufsständ. RV})"));

    // The library would compute such a case without any child and show a box of its own.
    const int kinder = Kinder(g.kinderunter18) + Kinder(g.kinderueber18ausb) + Kinder(g.kinderueber18sonst);
    if (kinder > kMaxKinder) {
        e.rc = kRcZuVieleKinder;
        e.fehler = QStringLiteral("Berechnung funktioniert nicht bei mehr als %1 Kindern.").arg(kMaxKinder) + kCrLf +
                   QStringLiteral("Bitte reduzieren Sie den Eintrag.");
        Trace(QStringLiteral("Error %1: %2").arg(e.rc).arg(e.fehler));
        return false;
    }

    const auto berech = reinterpret_cast<TSteuerberech>(m_berech);
    double ergebnis = 0;
    QString grund;
    try {
        ergebnis = berech(g.familienstand, g.alleinestehend, g.geburtstag1, g.geburtstag2, g.religion1, g.religion2,
                          g.kinderunter18, g.kinderueber18ausb, g.kinderueber18sonst, ein.altersbezuege1,
                          ein.altersbezuege2, ein.sozialversicherung1, ein.sozialversicherung2, ein.svfreimitvorsorge1,
                          ein.svfreimitvorsorge2, a16, a17, r.werbungskostengesamt1, r.werbungskostengesamt2,
                          r.kapitalsteuerfreisumme, 0, r.werbungskostensumme, 0, a24, 0, a26, r.agbelastungensumme,
                          0, r.spendensumme, 0, a31, a32, a33, a34, r.vsohnekapitalwahlsumme, r.schulgeldsumme,
                          r.abziehbarsumme, r.progressionsvbsumme, 0.0, jahr, so.rueruprente.value, ein.steuerfreizurv1,
                          ein.steuerfreizurv2, so.steuerfreiagbeitrag.value);
        if (!std::isfinite(ergebnis)) {
            grund = QStringLiteral("kein Ergebnis");
            if (m_fehlertext) {
                const auto text = reinterpret_cast<TSteuerberechFehlertext>(m_fehlertext);
                std::string puffer(std::size_t(std::max(0, text(nullptr, 0))) + 1, '\0');
                text(puffer.data(), std::int32_t(puffer.size()));
                grund = QString::fromUtf8(puffer.c_str());
            }
        }
    } catch (const std::exception& ex) {
        grund = QString::fromLocal8Bit(ex.what());
    } catch (...) {
        grund = QStringLiteral("unbekannte Ausnahme");
    }
    if (!grund.isEmpty()) {
        e.rc = kRcException;
        e.fehler = QStringLiteral("Es ist eine Exception aufgetreten.");
        Trace(QStringLiteral("Error %1: %2 (Steuerberech - %3)").arg(e.rc).arg(e.fehler, grund));
        return false;
    }

    Report(kCrLf + QStringLiteral("- Steuerberechnung Ergebnis (DLL): %1").arg(FormatGeld(ergebnis, 12, 2)));
    const bool verh = f.Verheiratet();
    double erstattung = ergebnis + ein.lohnsteuer1 + ein.soli1 + ein.kirchensteuer1 + r.vorauszahlungensumme;
    if (verh)
        erstattung += ein.lohnsteuer2 + ein.soli2 + ein.kirchensteuer2;
    f.ergebnis.erstattung = erstattung;

    QString tabelle = kCrLf + QStringLiteral("- Endergebnins:") + kCrLf;
    const auto zeile = [&tabelle](const QString& label, double v) {
        tabelle += QStringLiteral("  ") + label.leftJustified(40) + QLatin1Char(' ') + FormatGeld(v, 12, 2) + kCrLf;
    };
    zeile(QStringLiteral("Steuerberechnung Ergebnis (DLL):"), ergebnis);
    zeile(QStringLiteral("Steuerpflichtiger Lohnsteuer:"), ein.lohnsteuer1);
    if (verh)
        zeile(QStringLiteral("Ehepartner Lohnsteuer:"), ein.lohnsteuer2);
    zeile(QStringLiteral("Steuerpflichtiger Soli:"), ein.soli1);
    if (verh)
        zeile(QStringLiteral("Ehepartner Soli:"), ein.soli2);
    zeile(QStringLiteral("Steuerpflichtiger Kirchensteuer:"), ein.kirchensteuer1);
    if (verh)
        zeile(QStringLiteral("Ehepartner Kirchensteuer:"), ein.kirchensteuer2);
    zeile(QStringLiteral("Vorauszahlungen:"), r.vorauszahlungensumme);
    zeile(QStringLiteral("Steuerberechnung Endergebnis:"), erstattung);
    tabelle += QStringLiteral("  ") + QString(64, QLatin1Char('='));
    Report(tabelle);
    return true;
}

} // namespace px::taxview
