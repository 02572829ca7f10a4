#pragma once
// One tax year of the household as table taxviewer keeps it, and the estimate made from it: the
// section sums, travel costs and the call of the income-tax library, with the taxes already paid
// added to the library's result.
#include "shell/checks/TaxPreview.h"

#include <QList>
#include <QString>
#include <utility>

namespace px {
class TVXDatabase;
}

namespace px::shell {

// A booking of a tax-relevant category as the estimate counts it.
struct TSteuerItem {
    int dbid = 0;
    int steuerrelevanz = 0; // 0 nobody, 1 taxpayer, 2 spouse
    int kategorieid = 0;    // tax category 301..604, 0 none
    int pxid = 0;           // the booking's category (second level)
    double buchungstag = 0;
    QString kategoriename;
    double betrag = 0;      // expenses positive after classification
    bool abschreibungmoeglich = false, abschreibungnutzen = false;
    int abschreibungdauer = 0; // months
    double abschreibungbetrag = 0, ansetzbar = 0;
};

// Sets the tax category, the sign and whether the item may be depreciated; false without a category.
bool ClassifySteuerItem(TSteuerItem& item);
// The item's deductible amount in the year (its depreciation share when depreciated).
double CalcAnsetzbar(TSteuerItem& item, int jahr);
double SumSteuerItems(QList<TSteuerItem>& items, int kategorie, int relevanz, int jahr);
// The bookings of the year's tax-relevant categories (1 January up to 1 January of the next year).
QList<TSteuerItem> LadeSteuerItems(TVXDatabase* db, int jahr);

struct TSteuerfall {
    int steuerjahr = 0;
    QList<TSteuerItem> Items;
    int familienstand = 1;
    bool alleinestehend = false;
    int religion1 = 0, religion2 = 0;
    double geburtstag1 = 0, geburtstag2 = 0;
    int kinderunter18 = 0, kinderueber18ausb = 0, kinderueber18sonst = 0;
    double bruttolohn1 = 0, bruttolohn2 = 0, lohnsteuer1 = 0, lohnsteuer2 = 0;
    double soli1 = 0, soli2 = 0, kirchensteuer1 = 0, kirchensteuer2 = 0;
    bool altersbezuege1 = false, altersbezuege2 = false, sozialversicherung1 = false, sozialversicherung2 = false;
    bool svfreimitvorsorge1 = false, svfreimitvorsorge2 = false;
    int arbeitkm1 = 0, arbeitkm2 = 0, tagemitpkw1 = 0, tagemitpkw2 = 0, tagemitsonstigem1 = 0, tagemitsonstigem2 = 0;
    int dienstreisefahrzeug1 = 0, dienstreisefahrzeug2 = 0, dienstreisekm1 = 0, dienstreisekm2 = 0;
    int dienstreise24h1 = 0, dienstreise24h2 = 0, dienstreise14h1 = 0, dienstreise14h2 = 0;
    int dienstreise8h1 = 0, dienstreise8h2 = 0;
    double kontofuehrung1 = 0, kontofuehrung2 = 0, arbeitsmittel1 = 0, arbeitsmittel2 = 0;
    double berufsverbaende1 = 0, berufsverbaende2 = 0, bewerbung1 = 0, bewerbung2 = 0;
    double haushaltumzug1 = 0, haushaltumzug2 = 0, einsatzwechsel1 = 0, einsatzwechsel2 = 0, unfall1 = 0, unfall2 = 0;
    double fahrtenaufwendung1 = 0, fahrtenaufwendung2 = 0;
    double kapitalsteuerfrei = 0, werbungskosten = 0, selbstarbeit = 0, gewerbe = 0, landforst = 0, vermietung = 0;
    double sonstiges = 0, abziehbar = 0, spenden = 0, schulgeld = 0, riestereigen = 0, riesterzulage = 0;
    double pflegefreiwillig = 0, vskapitalwahl = 0, vsohnekapitalwahl = 0, agbelastungen = 0, andereabzuege = 0;
    double vorauszahlungen = 0, progressionsvb = 0, rueruprente = 0, steuerfreiagbeitrag = 0;
    bool steuerfreizurv1 = false, steuerfreizurv2 = false;

    bool Verheiratet() const { return familienstand == 2; }
};

// The years the file holds, newest first.
QList<int> SteuerJahre(TVXDatabase* db);
// Reads the year's row and its bookings; false when the file has no row (or no table).
bool LadeSteuerfall(TVXDatabase* db, int jahr, TSteuerfall& fall);
// Writes the fields the preview dialog edits back into the year's row (the row must exist).
bool SpeichereSteuerfall(TVXDatabase* db, const TSteuerfall& fall);

// Travel allowances of the years the table covers.
double CalcFahrtkosten(int km, int pkwTage, int andereTage, double tatsaechlich);
double CalcDienstreise(int fahrzeug, int km);
double CalcVerpflegung(int tage24, int tage14, int tage8);

struct TSteuerErgebnis {
    int Ergebnis = 0;        // 1 computed, -4 not computable, else the library binding's code
    bool Berechenbar = false;
    double Erstattung = 0;   // negative: back payment
    double Bibliothek = 0;   // the library's own result, before the taxes paid
    int WerbungskostenGesamt1 = 0, WerbungskostenGesamt2 = 0;
    int Summe = 0;           // other income including the capital income
    double Fahrtkosten1 = 0, Fahrtkosten2 = 0;
    double GezahlteSteuern = 0;
    QString Fehler;
    // Label and amount of each figure the preview shows.
    QList<std::pair<QString, double>> Zeilen;
};

// Half to the even neighbour, as the year's sums are rounded.
int RundeGerade(double v);
// The estimate of one case; a case without wage or other income is not computed (-4).
TSteuerErgebnis BerechneSteuerfall(const TSteuerfall& fall, const QString& libraryPath = {});

// The year's estimate on the open database: 1 with betrag2 the expected refund (negative: back
// payment), -4 when the year holds nothing to compute or is missing, -1/-2/-3 from the library.
// Year 0 means the current calendar year.
int RunSteuerCalcEx(const QString& libraryPath, int steuerJahr, double& betrag1, double& betrag2, QString* fehler = nullptr);

} // namespace px::shell
