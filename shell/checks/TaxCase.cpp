/*
 * Loads one tax year from table taxviewer together with its tax-relevant bookings and works out
 * the refund or back payment to expect. Loading fills a TSteuerfall through tables of column names
 * and member pointers, then classifies each booking once, which also fixes its sign. The estimate
 * adds the booking sums to the figures typed into the case, rounds each section, passes them to
 * the income-tax library and adds the taxes already paid to its answer. Saving goes through the
 * same column tables but writes only a short list of fields. The RunSteuerCalcEx at the end joins
 * loading and estimating on GlobalDatabase.
 */
#include "shell/checks/TaxCase.h"

#include "data/database/uDzoDatabase.h"
#include "base/NumberDate.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

namespace px::shell {

namespace {

using F = TSteuerfall;

// Ties a column to the member that holds it, so one loop can move all columns of a type. Reading
// looks the name up at run time, so a name that matches no column gives 0 and no error.
struct DoubleCol {
    const char* name;
    double F::*field;
};
struct IntCol {
    const char* name;
    int F::*field;
};
// Columns of this kind are only read: SpeichereSteuerfall searches the double and int tables, not
// this one.
struct BoolCol {
    const char* name;
    bool F::*field;
};

// A new double in TSteuerfall needs an entry here, or LadeSteuerfall leaves it at its default.
const DoubleCol kDoubles[] = {
    {"geburtstag1", &F::geburtstag1}, {"geburtstag2", &F::geburtstag2}, {"bruttolohn1", &F::bruttolohn1},
    {"bruttolohn2", &F::bruttolohn2}, {"lohnsteuer1", &F::lohnsteuer1}, {"lohnsteuer2", &F::lohnsteuer2},
    {"soli1", &F::soli1}, {"soli2", &F::soli2}, {"kirchensteuer1", &F::kirchensteuer1}, {"kirchensteuer2", &F::kirchensteuer2},
    {"kontofuehrung1", &F::kontofuehrung1}, {"kontofuehrung2", &F::kontofuehrung2}, {"arbeitsmittel1", &F::arbeitsmittel1},
    {"arbeitsmittel2", &F::arbeitsmittel2}, {"berufsverbaende1", &F::berufsverbaende1},
    {"berufsverbaende2", &F::berufsverbaende2}, {"bewerbung1", &F::bewerbung1}, {"bewerbung2", &F::bewerbung2},
    {"haushaltumzug1", &F::haushaltumzug1}, {"haushaltumzug2", &F::haushaltumzug2}, {"einsatzwechsel1", &F::einsatzwechsel1},
    {"einsatzwechsel2", &F::einsatzwechsel2}, {"unfall1", &F::unfall1}, {"unfall2", &F::unfall2},
    {"fahrtenaufwendung1", &F::fahrtenaufwendung1}, {"fahrtenaufwendung2", &F::fahrtenaufwendung2},
    {"kapitalsteuerfrei", &F::kapitalsteuerfrei}, {"werbungskosten", &F::werbungskosten}, {"selbstarbeit", &F::selbstarbeit},
    {"gewerbe", &F::gewerbe}, {"landforst", &F::landforst}, {"vermietung", &F::vermietung}, {"sonstiges", &F::sonstiges},
    {"abziehbar", &F::abziehbar}, {"spenden", &F::spenden}, {"schulgeld", &F::schulgeld}, {"riestereigen", &F::riestereigen},
    {"riesterzulage", &F::riesterzulage}, {"pflegefreiwillig", &F::pflegefreiwillig}, {"vskapitalwahl", &F::vskapitalwahl},
    {"vsohnekapitalwahl", &F::vsohnekapitalwahl}, {"agbelastungen", &F::agbelastungen}, {"andereabzuege", &F::andereabzuege},
    {"vorauszahlungen", &F::vorauszahlungen}, {"progressionsvb", &F::progressionsvb}, {"rueruprente", &F::rueruprente},
    {"steuerfreiagbeitrag", &F::steuerfreiagbeitrag},
};
// These are read as floating-point values and rounded to the nearest integer, then bound as
// integers when saved.
const IntCol kInts[] = {
    {"familienstand", &F::familienstand}, {"religion1", &F::religion1}, {"religion2", &F::religion2},
    {"kinderunter18", &F::kinderunter18}, {"kinderueber18ausb", &F::kinderueber18ausb},
    {"kinderueber18sonst", &F::kinderueber18sonst}, {"arbeitkm1", &F::arbeitkm1}, {"arbeitkm2", &F::arbeitkm2},
    {"tagemitpkw1", &F::tagemitpkw1}, {"tagemitpkw2", &F::tagemitpkw2}, {"tagemitsonstigem1", &F::tagemitsonstigem1},
    {"tagemitsonstigem2", &F::tagemitsonstigem2}, {"dienstreisefahrzeug1", &F::dienstreisefahrzeug1},
    {"dienstreisefahrzeug2", &F::dienstreisefahrzeug2}, {"dienstreisekm1", &F::dienstreisekm1},
    {"dienstreisekm2", &F::dienstreisekm2}, {"dienstreise24h1", &F::dienstreise24h1}, {"dienstreise24h2", &F::dienstreise24h2},
    {"dienstreise14h1", &F::dienstreise14h1}, {"dienstreise14h2", &F::dienstreise14h2}, {"dienstreise8h1", &F::dienstreise8h1},
    {"dienstreise8h2", &F::dienstreise8h2},
};
const BoolCol kBools[] = {
    {"alleinestehend", &F::alleinestehend}, {"altersbezuege1", &F::altersbezuege1}, {"altersbezuege2", &F::altersbezuege2},
    {"sozialversicherung1", &F::sozialversicherung1}, {"sozialversicherung2", &F::sozialversicherung2},
    {"svfreimitvorsorge1", &F::svfreimitvorsorge1}, {"svfreimitvorsorge2", &F::svfreimitvorsorge2},
    {"steuerfreizurv1", &F::steuerfreizurv1}, {"steuerfreizurv2", &F::steuerfreizurv2},
};

// The fields the preview dialog edits.
const char* const kEditiert[] = {"familienstand", "bruttolohn1", "bruttolohn2", "lohnsteuer1", "lohnsteuer2", "soli1", "soli2",
                                 "kirchensteuer1", "kirchensteuer2", "vorauszahlungen", "kinderunter18", "geburtstag1",
                                 "geburtstag2"};

// Cuts the cents off toward zero for the wage lines of the preview. The library gets the rounded
// wage instead: 30000.75 is shown as 30000 but passed on as 30001.
double Ganz(double v) { return std::trunc(v); }

} // namespace

namespace {

// The tax-relevant categories of the main program, second level.
QList<int> SteuerKategorieIds()
{
    QList<int> ids;
    // Asks ClassifySteuerItem about each id, so the query's list cannot drift apart from the
    // branches there. The bounds are the lowest and highest id it knows; a branch for an id
    // outside them would need them widened, or its bookings would not be loaded.
    for (int id = 317; id <= 440; ++id) {
        TSteuerItem probe;
        probe.pxid = id;
        if (ClassifySteuerItem(probe))
            ids << id;
    }
    return ids;
}

bool In(int v, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

} // namespace

// Changes betrag in place, so it must run just once per item: a second call would turn the sign of
// a negated category back. It reads only pxid and betrag and resets its two other outputs first,
// so an item without a category ends with kategorieid 0 and its amount untouched.
bool ClassifySteuerItem(TSteuerItem& item)
{
    item.kategorieid = 0;
    item.abschreibungmoeglich = false;
    const int id = item.pxid;
    enum { Behalten, Negieren };
    int kategorie = 0, vorzeichen = Behalten;
    // Depreciable: 0 never, 1 when the amount (after the sign) is a cost.
    int abschreibbar = 0;
    // Both ends count. The ids of the branches below do not overlap, so their order does not
    // matter, and an id in a gap, such as 319 or 337, keeps category 0.
    const auto bereich = [id](int von, int bis) { return id >= von && id <= bis; };
    if (In(id, {317, 318}))
        kategorie = 601, vorzeichen = Negieren;
    else if (bereich(320, 336) || bereich(390, 406))
        kategorie = 604;
    else if (id == 338)
        kategorie = 403, abschreibbar = 2;
    else if (In(id, {339, 341}))
        kategorie = 403;
    else if (id == 343 || bereich(345, 355) || In(id, {357, 358}))
        kategorie = 401;
    else if (id == 344 || bereich(418, 420))
        kategorie = 603, vorzeichen = Negieren;
    else if (id == 356)
        kategorie = 402, vorzeichen = Negieren, abschreibbar = 1;
    else if (id == 359)
        kategorie = 405;
    else if (id == 360)
        kategorie = 404, abschreibbar = 2;
    else if (In(id, {361, 363}))
        kategorie = 404;
    else if (In(id, {366, 367, 377}) || bereich(370, 375))
        kategorie = 406;
    else if (id == 376)
        kategorie = 406, abschreibbar = 2;
    else if (id == 389)
        kategorie = 503, vorzeichen = Negieren;
    else if (In(id, {408, 409, 416}) || bereich(411, 414))
        kategorie = 501, vorzeichen = Negieren;
    else if (id == 415)
        kategorie = 502, vorzeichen = Negieren;
    else if (id == 417)
        kategorie = 508, vorzeichen = Negieren;
    else if (In(id, {421, 429, 431, 434}))
        kategorie = 301, vorzeichen = Negieren, abschreibbar = 1;
    else if (id == 423)
        kategorie = 301, vorzeichen = Negieren;
    else if (id == 424)
        kategorie = 302, vorzeichen = Negieren;
    else if (id == 425)
        kategorie = 303, vorzeichen = Negieren;
    else if (In(id, {426, 430, 432}))
        kategorie = 304, vorzeichen = Negieren;
    else if (id == 427)
        kategorie = 305, vorzeichen = Negieren;
    else if (id == 428)
        kategorie = 307, vorzeichen = Negieren;
    else if (id == 433)
        kategorie = 306, vorzeichen = Negieren;
    else if (bereich(435, 440))
        kategorie = 407;
    if (kategorie == 0)
        return false;
    // The sign has to be turned before the depreciation test below, which looks at the final
    // amount. A booking of -1200 under id 421 becomes 1200 in category 301 and may be depreciated;
    // a refund of 50 there becomes -50 and may not. Under id 338 the sign stays, so only a
    // negative amount qualifies.
    if (vorzeichen == Negieren)
        item.betrag = -item.betrag;
    item.kategorieid = kategorie;
    // 1: an expense made positive; 2: an income category's loss (a negative amount).
    item.abschreibungmoeglich = (abschreibbar == 1 && item.betrag > 0) || (abschreibbar == 2 && item.betrag < 0);
    return true;
}

// Stores the result in the item as well as returning it. Both result fields are cleared first
// because the same item may be worked out again for another year, and a year outside the
// depreciation period must give 0.
double CalcAnsetzbar(TSteuerItem& item, int jahr)
{
    item.abschreibungbetrag = 0;
    item.ansetzbar = 0;
    if (item.steuerrelevanz == 0)
        return 0;
    // Needs both the permission from ClassifySteuerItem and the booking's own depreciation flag;
    // otherwise the full amount counts, without a look at jahr.
    if (item.abschreibungmoeglich && item.abschreibungnutzen && std::fabs(item.betrag) > 0) {
        const QDate erwerb = dateFromDayNumber(item.buchungstag);
        // Under a year there is nothing to spread: the whole amount falls in the year of purchase.
        // This also keeps jahreMonate below from becoming 0, since the whole years in a shorter
        // duration come to none.
        if (item.abschreibungdauer < 12) {
            if (erwerb.year() == jahr)
                item.abschreibungbetrag = item.ansetzbar = item.betrag;
            return item.ansetzbar;
        }
        int rest = item.abschreibungdauer;
        // The month of purchase counts in full, so April leaves 13 - 4 = 9 months in the first
        // year and January all 12.
        int monate = 13 - erwerb.month();
        const double jahreMonate = double((item.abschreibungdauer / 12) * 12);
        // Walks the calendar years from the purchase until the months are used up. For 3600 over
        // 36 months bought in April, the shares are 900 for 9 months, 1200, 1200 and 300 for the
        // last 3 months. Only the share of jahr is kept.
        for (int y = erwerb.year(); rest > 0; ++y) {
            rest -= monate;
            const double anteil = monate * item.betrag / jahreMonate;
            if (y == jahr)
                item.abschreibungbetrag = item.ansetzbar = anteil;
            monate = rest < 12 ? rest : 12;
        }
        return item.ansetzbar;
    }
    item.ansetzbar = item.betrag;
    return item.ansetzbar;
}

// Takes the list by non-const reference because CalcAnsetzbar writes each counted item's result
// back into it. Items that do not match keep what they had.
double SumSteuerItems(QList<TSteuerItem>& items, int kategorie, int relevanz, int jahr)
{
    double summe = 0;
    for (TSteuerItem& item : items)
        if (item.kategorieid == kategorie && item.steuerrelevanz == relevanz)
            summe += CalcAnsetzbar(item, jahr);
    return summe;
}

// Lets database errors through; LadeSteuerfall catches them. Without a database the list is empty.
QList<TSteuerItem> LadeSteuerItems(TVXDatabase* db, int jahr)
{
    QList<TSteuerItem> items;
    if (!db)
        return items;
    QStringList ids;
    // The ids can go straight into the SQL text, as they are integers made by the loop in
    // SteuerKategorieIds and not input.
    for (int id : SteuerKategorieIds())
        ids << QString::number(id);
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT BuchungID, BuchungsDatum, KategorieID2, Kategorie2, BetragEUR, SteuerRelevanz, "
                                 "SteuerAbschreibung, AbschreibungsDauer FROM Kategorie INNER JOIN Buchung ON "
                                 "Kategorie.KategorieID = Buchung.KategorieID2 WHERE KategorieID2 IN (") +
                  ids.join(QLatin1Char(',')) + QStringLiteral(") AND (BuchungsDatum BETWEEN :von AND :bis)"));
    q->SetParam(QStringLiteral("von"), toDayNumber(QDate(jahr, 1, 1)), TFieldType::ftFloat);
    // Dates are day numbers that may carry a fraction for the time of day, so an upper bound of 31
    // December would drop a booking made later on that day.
    q->SetParam(QStringLiteral("bis"), toDayNumber(QDate(jahr + 1, 1, 1)), TFieldType::ftFloat);
    q->Open();
    // The field numbers below follow the order of the SELECT list; a column added in the middle
    // shifts them all.
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next()) {
        TSteuerItem item;
        item.dbid = ds->Field(0).AsInteger();
        // Drops the time of day so that the date conversion in CalcAnsetzbar starts from a whole
        // day.
        item.buchungstag = std::floor(ds->Field(1).AsFloat());
        item.pxid = ds->Field(2).AsInteger();
        item.kategoriename = ds->Field(3).AsString().left(100);
        item.betrag = ds->Field(4).AsFloat();
        // The column counts from 0 for the taxpayer and 1 for the spouse, while the item uses 1
        // and 2. NULL and other values end as 0, which no sum counts.
        if (!ds->Field(5).IsNull()) {
            const int r = ds->Field(5).AsInteger();
            item.steuerrelevanz = r == 0 ? 1 : r == 1 ? 2 : 0;
        }
        item.abschreibungnutzen = !ds->Field(6).IsNull() && ds->Field(6).AsFloat() != 0;
        item.abschreibungdauer = ds->Field(7).IsNull() ? 0 : ds->Field(7).AsInteger();
        // Runs after pxid and betrag are set, since it needs both. The result can be ignored
        // because the query only returns ids it knows.
        ClassifySteuerItem(item);
        items << item;
    }
    return items;
}

QList<int> SteuerJahre(TVXDatabase* db)
{
    QList<int> jahre;
    if (!db)
        return jahre;
    try {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT steuerjahr FROM taxviewer ORDER BY steuerjahr DESC"));
        q->Open();
        // An error partway through leaves the years read so far in the list.
        for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next())
            jahre << ds->Field(0).AsInteger();
    } catch (const EVXError&) {
        // A file without the table holds no years.
    }
    return jahre;
}

// The case is reset before anything else, so values of a year loaded earlier do not remain when
// this returns false. After a database error it may be partly filled and should not be used.
bool LadeSteuerfall(TVXDatabase* db, int jahr, TSteuerfall& fall)
{
    fall = TSteuerfall{};
    if (!db)
        return false;
    try {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT * FROM taxviewer WHERE steuerjahr = :jahr"));
        q->SetParam(QStringLiteral("jahr"), jahr, TFieldType::ftInteger);
        q->Open();
        TVXDataSet* ds = q->GetDataSet();
        if (ds->Eof())
            return false;
        // A column the table lacks and a NULL both read as 0, so a table without some of the
        // columns still loads. The 0 also replaces a default set in the struct.
        const auto wert = [ds](const char* name) {
            const int i = ds->FieldIndex(QString::fromLatin1(name));
            return i < 0 || ds->Field(i).IsNull() ? 0.0 : ds->Field(i).AsFloat();
        };
        fall.steuerjahr = jahr;
        for (const DoubleCol& c : kDoubles)
            fall.*c.field = wert(c.name);
        for (const IntCol& c : kInts)
            fall.*c.field = int(std::lround(wert(c.name)));
        for (const BoolCol& c : kBools)
            fall.*c.field = wert(c.name) != 0;
        // Comes within the try block, so a failure to read the bookings makes the whole load fail
        // and no estimate is made from half a case.
        fall.Items = LadeSteuerItems(db, jahr);
        return true;
    } catch (const EVXError&) {
        return false;
    }
}

// Unlike the loading functions it does not catch database errors; they reach the caller. True says
// that the statement ran, not that a row for the year was found.
bool SpeichereSteuerfall(TVXDatabase* db, const TSteuerfall& fall)
{
    if (!db)
        return false;
    QStringList sets;
    for (const char* name : kEditiert)
        sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(name));
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    q->SetSqlText(QStringLiteral("UPDATE taxviewer SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE steuerjahr = :jahr"));
    q->SetParam(QStringLiteral("jahr"), fall.steuerjahr, TFieldType::ftInteger);
    // Gives each placeholder its value by finding the name in the double table, then in the int
    // table. A name added to kEditiert must stand in one of these, or its placeholder stays
    // without a value.
    for (const char* name : kEditiert) {
        const QString n = QString::fromLatin1(name);
        bool done = false;
        for (const DoubleCol& c : kDoubles)
            if (!done && n == QLatin1String(c.name)) {
                q->SetParam(n, fall.*c.field, TFieldType::ftFloat);
                done = true;
            }
        for (const IntCol& c : kInts)
            if (!done && n == QLatin1String(c.name)) {
                q->SetParam(n, fall.*c.field, TFieldType::ftInteger);
                done = true;
            }
    }
    q->ExecSql();
    return true;
}

// Grants the larger of the actual costs and the allowance per kilometre. For 20 km with 100 car
// days and 50 other days the allowance is 600 + 300 = 900, so actual costs of 1000 win and 800
// would not.
double CalcFahrtkosten(int km, int pkwTage, int andereTage, double tatsaechlich)
{
    // The cap applies to the days without the car only: 80 km on 220 days gives 5280 and is cut to
    // 4500, while the car share below has no limit.
    double andere = double(andereTage * km) * 0.30;
    if (andere > 4500.0)
        andere = 4500.0;
    const double pkw = double(pkwTage) * km * 0.30;
    const double summe = andere + pkw;
    return tatsaechlich > summe ? tatsaechlich : summe;
}

// The vehicle code is the index into the rate table, so the range check must follow the table's
// length. Code 1 and 200 km give 0.13 * 200 = 26; an unknown code gives 0.
double CalcDienstreise(int fahrzeug, int km)
{
    static const double kSatz[] = {0.30, 0.13, 0.13, 0.08, 0.08, 0.05};
    if (fahrzeug < 0 || fahrzeug > 5)
        return 0.0;
    return kSatz[fahrzeug] * km;
}

// Each day belongs in one of the three counts only, as the rates are added: 2, 3 and 1 days give
// 48 + 36 + 6 = 90.
double CalcVerpflegung(int tage24, int tage14, int tage8)
{
    return tage24 * 24.0 + tage14 * 12.0 + tage8 * 6.0;
}

// 2.5 becomes 2 and 3.5 becomes 4. The value must fit an int after rounding.
int RundeGerade(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode sends halves to the even neighbour
}

// Works in three stages: sums and display lines, the library call, then the refund. The lines are
// filled before the first return, so the caller can show the figures even when no estimate comes
// out.
TSteuerErgebnis BerechneSteuerfall(const TSteuerfall& f, const QString& libraryPath)
{
    TSteuerErgebnis e;
    const bool verh = f.Verheiratet();
    // A copy, because summing writes into the items and the case is const.
    QList<TSteuerItem> items = f.Items;
    const int jahr = f.steuerjahr;
    const auto posten = [&items, jahr](int kategorie, int person) { return SumSteuerItems(items, kategorie, person, jahr); };
    const auto werbung = [&posten](int person) {
        double s = 0;
        // Stops at 306 on purpose of the sums: category 307 is travel cost and enters below as the
        // actual cost in CalcFahrtkosten. Adding it here would count it twice.
        for (int c = 301; c <= 306; ++c)
            s += posten(c, person);
        return s;
    };
    const double summe1 = f.kontofuehrung1 + f.arbeitsmittel1 + f.berufsverbaende1 + f.bewerbung1 + f.haushaltumzug1 +
                          f.einsatzwechsel1 + f.unfall1 + werbung(1);
    // The spouse's costs count for a married couple only, even when the row still holds values for
    // a second person.
    const double summe2 = verh ? f.kontofuehrung2 + f.arbeitsmittel2 + f.berufsverbaende2 + f.bewerbung2 + f.haushaltumzug2 +
                                     f.einsatzwechsel2 + f.unfall2 + werbung(2)
                               : 0.0;
    const int kapital = RundeGerade(posten(401, 1) + f.kapitalsteuerfrei);
    const int kapitalWk = RundeGerade(posten(402, 1) + f.werbungskosten);
    // Bookings and typed figures are added first and rounded once, so cents do not add up to a
    // difference of several euros. Losses keep their minus sign here and reduce the total.
    const int einkuenfte = RundeGerade(posten(403, 1) + f.selbstarbeit + posten(404, 1) + f.gewerbe + posten(405, 1) +
                                       f.landforst + posten(406, 1) + f.vermietung + posten(407, 1) + f.sonstiges);
    e.Summe = kapital + einkuenfte;
    const int agb = RundeGerade(posten(601, 1) + f.agbelastungen);
    const int voraus = RundeGerade(posten(603, 1) + f.vorauszahlungen);
    const int progression = RundeGerade(posten(604, 1) + f.progressionsvb);
    const int spenden = RundeGerade(posten(502, 1) + f.spenden);
    const int schulgeld = RundeGerade(posten(503, 1) + f.schulgeld);
    const int abziehbar = RundeGerade(posten(501, 1) + f.abziehbar);
    const int ohneKapitalwahl = RundeGerade(posten(508, 1) + f.vsohnekapitalwahl);

    e.Fahrtkosten1 = CalcFahrtkosten(f.arbeitkm1, f.tagemitpkw1, f.tagemitsonstigem1, posten(307, 1) + f.fahrtenaufwendung1) +
                     CalcDienstreise(f.dienstreisefahrzeug1, f.dienstreisekm1) +
                     CalcVerpflegung(f.dienstreise24h1, f.dienstreise14h1, f.dienstreise8h1);
    if (verh)
        e.Fahrtkosten2 = CalcFahrtkosten(f.arbeitkm2, f.tagemitpkw2, f.tagemitsonstigem2, posten(307, 2) + f.fahrtenaufwendung2) +
                         CalcDienstreise(f.dienstreisefahrzeug2, f.dienstreisekm2) +
                         CalcVerpflegung(f.dienstreise24h2, f.dienstreise14h2, f.dienstreise8h2);
    e.WerbungskostenGesamt1 = RundeGerade(summe1 + e.Fahrtkosten1);
    e.WerbungskostenGesamt2 = verh ? RundeGerade(summe2 + e.Fahrtkosten2) : 0;

    // Not rounded as a whole: the withheld taxes keep their cents and only the prepayments were
    // rounded above.
    e.GezahlteSteuern = f.lohnsteuer1 + f.soli1 + f.kirchensteuer1 + voraus;
    if (verh)
        e.GezahlteSteuern += f.lohnsteuer2 + f.soli2 + f.kirchensteuer2;

    // A loss also makes the case computable, as Summe only has to differ from 0.
    e.Berechenbar = f.bruttolohn1 > 0 || (verh && f.bruttolohn2 > 0) || e.Summe != 0;
    e.Zeilen = {{QStringLiteral("Bruttolohn Steuerpflichtige(r):"), Ganz(f.bruttolohn1)}};
    if (verh)
        e.Zeilen.append({QStringLiteral("Bruttolohn Ehepartner:"), Ganz(f.bruttolohn2)});
    e.Zeilen.append({QStringLiteral("Werbungskosten Steuerpflichtige(r):"), double(e.WerbungskostenGesamt1)});
    if (verh)
        e.Zeilen.append({QStringLiteral("Werbungskosten Ehepartner:"), double(e.WerbungskostenGesamt2)});
    e.Zeilen.append({QStringLiteral("Weitere Einkünfte:"), double(e.Summe)});
    e.Zeilen.append({QStringLiteral("Gezahlte Steuern und Vorauszahlungen:"), e.GezahlteSteuern});
    if (!e.Berechenbar) {
        e.Ergebnis = -4;
        return e;
    }

    // From here on whole euros go to the library, apart from the fields that are doubles in
    // TSteuerEingaben.
    TSteuerEingaben in;
    in.Familienstand = f.familienstand;
    in.HaushaltOhneHilfe = f.alleinestehend;
    in.GeburtstagStpfl = f.geburtstag1;
    in.GeburtstagEhepartner = f.geburtstag2;
    in.KiStSatzStpfl = f.religion1;
    in.KiStSatzEhepartner = f.religion2;
    in.KinderUnter18 = f.kinderunter18;
    in.KinderInAusbildung = f.kinderueber18ausb;
    in.KinderUeber18Andere = f.kinderueber18sonst;
    in.AltersrenteStpfl = f.altersbezuege1;
    in.AltersrenteEhepartner = f.altersbezuege2;
    in.SVPflichtigStpfl = f.sozialversicherung1;
    in.SVPflichtigEhepartner = f.sozialversicherung2;
    in.AltersvorsorgeStpfl = f.svfreimitvorsorge1;
    in.AltersvorsorgeEhepartner = f.svfreimitvorsorge2;
    in.BruttolohnStpfl = RundeGerade(f.bruttolohn1);
    in.BruttolohnEhepartner = RundeGerade(f.bruttolohn2);
    in.WerbungskostenStpfl = e.WerbungskostenGesamt1;
    in.WerbungskostenEhepartner = e.WerbungskostenGesamt2;
    in.KapitalertraegeStpfl = kapital;
    in.AusgabenKapitalStpfl = kapitalWk;
    in.SonstigeEinkuenfteStpfl = e.Summe;
    in.AgBUnbeschraenkt = RundeGerade(f.andereabzuege);
    in.AgBZumutbar = agb;
    in.Parteispenden = spenden;
    in.Pflegeversicherung = RundeGerade(f.pflegefreiwillig);
    in.RiesterBeitraege = RundeGerade(f.riestereigen);
    in.RiesterZulage = RundeGerade(f.riesterzulage);
    in.VersicherungMitKapitalwahl = RundeGerade(f.vskapitalwahl);
    in.VersicherungOhneKapitalwahl = ohneKapitalwahl;
    in.Schulgeld = schulgeld;
    in.SonderausgabenUnbeschraenkt = abziehbar;
    in.Progressionsvorbehalt = progression;
    // Filling this in would count the payments twice.
    in.Vorauszahlungen = 0.0; // taxes paid are added to the result below
    in.RuerupBeitraege = f.rueruprente;
    in.KVSteuerfreiStpfl = f.steuerfreizurv1;
    in.KVSteuerfreiEhepartner = f.steuerfreizurv2;
    in.ArbeitgeberbeitraegeRV = f.steuerfreiagbeitrag;

    double b1 = 0, b2 = 0;
    // The TSteuerEingaben argument selects the overload that calls the library, not the one at the
    // end of this file.
    e.Ergebnis = RunSteuerCalcEx(libraryPath, f.steuerjahr, in, b1, b2, &e.Fehler);
    // Berechenbar looks at the unrounded wage. A wage of 0.40 passes it, rounds to 0 and makes the
    // call return 0 for no income, which is reported like an empty case.
    if (e.Ergebnis == 0) // sums that round to nothing
        e.Ergebnis = -4;
    if (e.Ergebnis != 1)
        return e;
    e.Bibliothek = b2;
    // With no payments passed in, b2 is the tax with a minus sign. A result of -5000 and 5600
    // already paid give a refund of 600; with 4800 paid it is a back payment of 200, held as -200.
    e.Erstattung = b2 + e.GezahlteSteuern;
    e.Zeilen.append({QStringLiteral("Steuerberechnung Ergebnis:"), e.Bibliothek});
    // The label carries the direction, so the amount is shown without its sign. Exactly 0 is
    // listed as a refund.
    e.Zeilen.append({e.Erstattung >= 0 ? QStringLiteral("Steuererstattung:") : QStringLiteral("Steuernachzahlung:"),
                     std::fabs(e.Erstattung)});
    return e;
}

// betrag1 stays 0 on this path; the outcome is in betrag2 alone and only when the result is 1. If
// the year cannot be loaded, fehler is left as the caller had it.
int RunSteuerCalcEx(const QString& libraryPath, int steuerJahr, double& betrag1, double& betrag2, QString* fehler)
{
    betrag1 = 0;
    betrag2 = 0;
    const int jahr = steuerJahr != 0 ? steuerJahr : dateFromDayNumber(todayDayNumber()).year();
    TSteuerfall fall;
    if (!LadeSteuerfall(GlobalDatabase, jahr, fall))
        return -4;
    const TSteuerErgebnis e = BerechneSteuerfall(fall, libraryPath);
    if (fehler)
        *fehler = e.Fehler;
    if (e.Ergebnis == 1)
        betrag2 = e.Erstattung;
    return e.Ergebnis;
}

} // namespace px::shell
