#pragma once
// What the start page's blocks show, without widgets: the frames paint these rows and texts.

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

namespace px::shell {

// ---- accounts list (and points accounts) ----
struct TKontoZeile {
    int KontoID = 0;
    QString Kontoname, Kontonummer, BLZ;
    int KontoTyp = 0;
    int umsatzabfrage = 0, saldenabfrage = 0, auftrag = 0, onlinezugang = 0;
    double SaldoVom = 0;   // day number; 0 = none
    double LUAbfrage = 0;
    double DspKontostand = 0;
    int Position = 0;
    bool Errechnet = false; // the balance was computed from the bookings, not the bank's
    bool OhneWert = false;  // no balance at the as-of date (a future date without forecast)
};

class TKontenlisteBlock {
public:
    // As-of date; 0 = today: the bank balance of an online account that has one, the balance of the
    // bookings up to the end of today for the others. A future date takes the forecast and the
    // financing plan (ShellDienste).
    double Stichtag = 0;

    QList<TKontoZeile> Zeilen;
    double Vermoegen = 0; // sum of all balances
    double Bargeld = 0;   // sum of the money accounts' balances
    QString Filter;
    QString Hinweis;      // shown above the rows: why some have no balance

    // Whether balances at that as-of date can be shown (a future one only with a forecast).
    static bool StichtagZeigbar(double stichtag);
    static QString ZukunftHinweis()
    {
        return QStringLiteral("Kontostände in der Zukunft können erst mit der Finanzplanung angezeigt werden.");
    }

    // filter: "KontoID in (3,7,12)" (the rows keep that order); empty: no rows.
    void LoadKonten(const QString& filter);
    void RefreshKonten();
    bool SaldoVomRot(const TKontoZeile& z) const; // the date cell differs from the as-of date
    static QString SpaltenHint(const TKontoZeile& z, const QString& spalte);
    double Summe() const;
    static QString WertText(const TKontoZeile& z);  // "#,##0.00 €", "n/a" without a balance
    // "dd.mm.yyyy", "dd.mm.yyyy, hh:mm" or "n/a". An offline account's date is its latest value date,
    // whose seconds only keep the bookings of a day in order: no time then.
    static QString DatumText(double datum, bool mitZeit = true);
    static QString WertHint(const TKontoZeile& z);
    // (rows + 1) * (rowHeight + 1), + 2 at 120 dpi; 0 without rows.
    int GridHoehe(int zeilenHoehe, bool grosseSchrift) const;

private:
    void Berechne(TKontoZeile& z, bool summen);
};

// What a click on a cell of an account row asks for.
enum class TKontoKlick {
    Nichts,
    Buchungscenter, // the account's bookings (types below 400)
    Portfolio,      // the depot page (other types)
    Depotstatus,
    Geldkarte,      // read the chip money card
    Umsatzabfrage,
    Saldoabfrage,
    Holding,        // types 401, 402
    NeueOrder,      // type 501
    NeuerBeleg,     // offline account below 400
    NeuerAuftrag,   // online account below 400
};
// column: "Kontoname", "umsatzabfrage", "saldenabfrage", "auftrag" or any other name.
TKontoKlick KontoKlickAktion(const TKontoZeile& z, const QString& spalte);

class TPunkteKontenBlock {
public:
    QList<TKontoZeile> Zeilen;
    void LoadKonten();
    static QString WertText(const TKontoZeile& z); // "#,##0 PKT"
};

// ---- due payments ----
struct TZahlungZeile {
    int AuftragID = 0;
    int Art = 0;
    double Datum = 0;
    double Betrag = 0;
    QString Empfaenger, Kontoname;
    int KontoID = 0;
    bool Ueberfaellig = false; // drawn bold in fa_ROT
};

class TZahlungenBlock {
public:
    QList<TZahlungZeile> Zeilen;
    bool FooterSichtbar = true;
    // filter "(3,5)" or empty, horizon in days (0: every date), mode 0..4.
    void Setup(const QString& filter, int horizont, int modus, bool hideLinks = false);
    QString SchalterText() const; // the planned-bookings link
    static QString BetragText(const TZahlungZeile& z);
    static QString TypText(int typ);
    int GridHoehe(int zeilenHoehe) const;
};

// ---- budget ----
struct TBudgetZeitraum {
    int StartMonat, StartJahr, EndMonat, EndJahr;
};
TBudgetZeitraum BudgetZeitraum(int perioden, int monat, int jahr);
// The filled part of a budget bar: the share in whole percent of the bar's width, cut to a pixel;
// nothing for a share of 0 or below (opposite signs: a refund), the full width minus 2 once reached.
int BudgetFuellBreite(int prozent, int balkenBreite);

struct TBudgetBalken {
    int KategorieID = 0;
    int Startseite = 0;
    QString Titel;
    bool Ausgaben = true;
    double Budget = 0;
    int Zeitraum = 0;
    QString ZeitraumText;
    TBudgetZeitraum Periode{};
    double Ist = 0;
    double Prozent = 0;
    QString LimitText = QStringLiteral("Ausgabengrenze nicht gesetzt");
    QString WertText;
    bool Rot = false;
    // The filled part's width for a bar of the given width.
    int FuellBreite(int balkenBreite) const;
};

class TBudgetBlock {
public:
    QList<TBudgetBalken> Balken; // ascending by category name
    void LoadBudgets();
    static TBudgetBalken Berechne(int kategorieId, int startseite);
    static void Umschalten(int kategorieId); // expense <-> income limit
    int PanelHoehe(int footerHoehe) const { return footerHoehe + 62 * int(Balken.size()); }
};

// ---- info centre ----
class TInfoCenterBlock {
public:
    QString Ansicht;
    QStringList Eintraege; // HTML of each listed message
    int Anzahl = 0;
    void LoadMeldungen();
    int PanelHoehe() const;
};
// Links inside a message open only http(s).
bool InfoLinkErlaubt(const QString& link);

// ---- evaluation ----
struct TAuswertungZeile {
    QString Name;
    double Summe = 0, Einnahmen = 0, Ausgaben = 0;
    double Datum = 0; // day number of a date grouping
    int SerienID = 0; // account, payee or category of the second grouping over time
};

struct TDiagrammPunkt {
    QString Label;
    double X = 0;  // counter, or the day number of a date grouping
    double Wert = 0;
    QColor Farbe;  // invalid: the series colour
};

struct TDiagrammSerie {
    QString Schluessel; // "1" single or income, "2" expenses, an account/payee/category ID, "0" the total
    QString Titel;
    QColor Farbe;
    bool Flaeche = false; // the total of a line chart, filled down to 0
    int LinienBreite = 2;
    QList<TDiagrammPunkt> Punkte;
};

class TAuswertungBlock {
public:
    int BerichtID = 0;
    QString Titel, Ueberschrift;
    QList<TAuswertungZeile> Zeilen;
    QString Meldung; // shown instead of rows: no data, or the data could not be made
    // Chart settings of the report row (BerichtForm 0 table, 1 bars, 2 pie, 3 lines).
    int Form = 0, Horizontal = 0, Horizontal2 = 0, BetragEinAus = 0, BerichtSort = 0;
    int DiagrammLegende = 0, LegendePosition = 0;
    double Restsumme = 0;
    bool Gestuft = false, Dreidimensional = false, Linienanzeigen = false;
    int Gesamtverlauf = 0, Marks = 0, Zeitraum = 0;
    double DatumMin = 0, DatumMax = 0;
    QString KontoListe, EmpfaengerListe, KategorieListe; // "(1,2)" lists of the report row
    // Set when the report asks for a chart and its series could be built; else the groups show as a grid.
    bool Diagramm = false;
    QList<TDiagrammSerie> Serien;
    // Groups of the report row (the start page shows groups only, never single bookings).
    void LoadBericht(int berichtId);
    int PanelHoehe(int footerHoehe) const { return 250 + footerHoehe; }
    static QString KeineDaten() { return QStringLiteral("Die Ergebnismenge enthält keine Daten!"); }
    static QString DatenFehler() { return QStringLiteral("Fehler bei der Datenerzeugung!"); }
    // The 30 colours of series and points; beyond the 30th the palette repeats.
    static QColor Palette(int i);
    // Parts whose share of the absolute total is below the percentage go into one "Restsumme" point.
    static void MergeRestsumme(TDiagrammSerie& serie, double prozent);
    // Labels of the legend: the series (by date, split) or the points.
    bool LegendeZeigtSerien() const { return Horizontal2 != 0 && Horizontal > 6; }

private:
    void BaueDiagramm();
    QStringList SerienSchluessel() const;
    QString SerienTitel(const QString& schluessel) const;
    double StartDatum() const;
};

// ---- scheduled payments (calendar block) ----
struct TTerminZeile {
    int TerminID = 0, KontoID = 0, Art = 0;
    QString Empfaenger, Kontoname, Kategorie, Verwendungszweck;
    double Betrag = 0;      // BetragDisp
    double NextTermin = 0;
    double LetzteAusfuehrung = 0;
    int Intervall = 0;      // TermineTextlich
    int Ausfuehrung = 0;    // NochFaelligeTextlich
    bool Extern = false;
};

class TTerminBlock {
public:
    QList<TTerminZeile> Zeilen;
    // kontoId 0: every account; planning-only schedules are left out while Virtuell is set.
    void Init(int kontoId = 0);
    static QString IntervallText(int v);
    static QString AusfuehrungText(int n);
    static bool AusfuehrungRot(int n) { return n >= 1; }
    static QString BetragText(double betrag); // "#,##0.00;-#,##0.00"
    // (rows + 1) x row height + footer + 20.
    int PanelHoehe(int zeilenHoehe, int footerHoehe) const { return int(Zeilen.size() + 1) * zeilenHoehe + footerHoehe + 20; }
};

// ---- tax preview ----
class TSteuerBlock {
public:
    QString Erklaerung, Bezeichnung, Wert;
    bool Rot = false;
    int Ergebnis = 0;
    int Jahr = 0;
    // Ergebnis for a year outside those the library computes.
    static constexpr int kNichtBerechnet = -5;
    // The year is SteuerJahr, else the newest the file keeps (the tax preview's own year), else the
    // current year; that year is also computed from the household figures the file keeps for it, by
    // the tax preview library (library: its file; empty for the one of the program's library folder).
    void Berechnen(const QString& library = {});
    static QString Hinweis() { return QStringLiteral("Bitte ergänzen Sie zuerst Ihre Einkünfte in den Einstellungen."); }
};

} // namespace px::shell
