/*
 * Loads the orders of a depot, supports editing one of them in a detail view, and writes changes
 * and deletions back. DetailLayout decides from order and security type which fields are shown,
 * and that same layout then steers the clearing of hidden values, the test for changes, the total
 * and the saving, so one order needs one layout throughout. Quantities are held without sign after
 * loading and get it back from the order type when stored. Saving and deleting each send one
 * request to the depot order entity inside a transaction. A separate part finds the report that
 * belongs to a depot, or creates it.
 */
#include "securities/uOrderHist.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/uDzoSql.h"
#include "securities/uPortfolio.h"

#include <QDate>
#include <cmath>

namespace px::securities {

// Works in two steps: the security sets the defaults first, then the order type overrides them.
// The order matters, since a bonus issue must replace the caption "Nennwert:" set for a bond.
TOrderDetailLayout DetailLayout(int orderTyp, int wpTyp, double kursfaktor)
{
    TOrderDetailLayout l;
    // A price factor of 100 means a price in percent, so such a security is treated like a bond
    // whatever its type.
    if (wpTyp == 2 || kursfaktor == 100) {
        l.Nennwert = true;
        l.MengeTitel = QStringLiteral("Nennwert:");
        l.KursHinweis = QStringLiteral("%");
        l.StueckzinsenEditierbar = true;
    }
    if (orderTyp == OrderTyp::Nennwertumstellung || orderTyp == OrderTyp::Gratisaktien) {
        l.Konto = l.Waehrung = l.Kurs = l.Gesamt = false;
        l.MengeTitel = QStringLiteral("Anzahl neue:");
    } else if (orderTyp == OrderTyp::BRAbschlag) {
        l.Konto = l.Valuta = l.Waehrung = false;
        l.DatumTitel = QStringLiteral("Datum:");
        l.GesamtTitel = QStringLiteral("Gesamt:");
    }
    // This is a range test: an order type whose code lies between the two is treated as income,
    // with taxes instead of fees.
    if (orderTyp >= OrderTyp::Dividende && orderTyp <= OrderTyp::Stueckzinsen) {
        l.Gebuehren = false;
        l.Steuern = true;
        // For income the price field holds an amount per piece, so the "%" set above for bonds has
        // to go. Accrued interest keeps the price caption and the hint.
        if (orderTyp != OrderTyp::Stueckzinsen) {
            l.KursTitel = QStringLiteral("Ertrag/St.:");
            l.KursHinweis.clear();
        }
    } else if (orderTyp == OrderTyp::BRAbschlag) {
        // The discount keeps its own caption: "Kaufkurs:" would misname it.
        l.KursTitel = QStringLiteral("Abschlag/Stk:");
    }
    return l;
}

namespace {

// A column absent from the result reads as 0, so a misspelt field name shows up as a zero value
// and not as an error.
double Zahl(const TVXDataSet& d, int zeile, const char* feld)
{
    const int c = d.FieldIndex(QString::fromLatin1(feld));
    return c < 0 ? 0 : d.FieldAt(zeile, c).AsFloat();
}

QString Text(const TVXDataSet& d, int zeile, const char* feld)
{
    const int c = d.FieldIndex(QString::fromLatin1(feld));
    return c < 0 ? QString() : d.FieldAt(zeile, c).AsString();
}

bool Gleich(double a, double b) { return std::llround(a * 100000) == std::llround(b * 100000); }

} // namespace

// No entity or no result gives an empty list, which the caller cannot tell from a depot without
// orders.
std::vector<TOrderHistZeile> LadeOrderHistorie(int depotId)
{
    std::vector<TOrderHistZeile> zeilen;
    TDZODepotOrder* orders = DzoDepotOrder();
    const TVXDataSet* d = orders ? orders->QtOrderHistorieWertpapiere(depotId) : nullptr;
    if (!d)
        return zeilen;
    const int n = d->RecordCount();
    zeilen.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        TOrderHistZeile z;
        z.DOID = int(Zahl(*d, r, "DOID"));
        z.DepotID = int(Zahl(*d, r, "DepotID"));
        z.OrderTyp = int(Zahl(*d, r, "Ordertyp"));
        z.WpTyp = int(Zahl(*d, r, "Wertpapiertyp"));
        z.Wertpapiername = Text(*d, r, "Wertpapiername");
        z.Isin = Text(*d, r, "ISIN");
        z.Wkn = Text(*d, r, "WKN");
        z.Depotname = Text(*d, r, "Kontoname");
        TOrderWerte& w = z.Werte;
        w.WPID = int(Zahl(*d, r, "WertpapierID"));
        w.KontoID = int(Zahl(*d, r, "KontoID"));
        // Dates are cut to whole days, so a stored time of day does not count as a change later.
        w.OrderDatum = std::floor(Zahl(*d, r, "Orderdatum"));
        w.Valuta = std::floor(Zahl(*d, r, "Valuta"));
        w.Bemerkung = Text(*d, r, "Bemerkung");
        w.Waehrung = Text(*d, r, "Waehrung");
        // Outgoing quantities are stored negative; the sign is dropped here and restored by
        // GespeicherterNennwert. A sale of 50 is read as -50, shown as 50 and written as -50. The
        // total below keeps its sign.
        w.Menge = std::fabs(Zahl(*d, r, "Stueckzahl"));
        w.Stueckzinsen = std::fabs(Zahl(*d, r, "Stueckzinsen"));
        w.Kurs = Zahl(*d, r, "Kurs");
        w.Kursfaktor = Zahl(*d, r, "Kursfaktor");
        w.Wechselkurs = Zahl(*d, r, "WechselKurs");
        w.Gesamt = Zahl(*d, r, "Cashflow");
        w.Courtage = Zahl(*d, r, "Courtage");
        w.Gebuehren = Zahl(*d, r, "Gebuehren");
        w.Spesen = Zahl(*d, r, "Spesen");
        w.Fremdspesen = Zahl(*d, r, "Fremdspesen");
        w.Kost = Zahl(*d, r, "KOST");
        w.Kest = Zahl(*d, r, "KEST");
        w.Zast = Zahl(*d, r, "ZAST");
        w.Solz = Zahl(*d, r, "SOLZ");
        w.QStAnrechenbar = Zahl(*d, r, "QSt_Anrechenbar");
        w.QStErstattbar = Zahl(*d, r, "QSt_Erstattbar");
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

// Returns a copy in which hidden fees or taxes are 0; the row passed in stays untouched. A
// dividend stored with fees of 5 comes back with fees of 0, because its layout hides them.
TOrderWerte SichtbareWerte(const TOrderWerte& w, const TOrderDetailLayout& l)
{
    TOrderWerte s = w;
    if (!l.Gebuehren)
        s.Courtage = s.Gebuehren = s.Spesen = s.Fremdspesen = 0;
    if (!l.Steuern)
        s.Kost = s.Kest = s.Zast = s.Solz = s.QStAnrechenbar = s.QStErstattbar = 0;
    return s;
}

// Compares only what the layout shows, apart from the remark, dates, security and account, which
// always count. Money is compared in cents, prices, rates and quantities to five decimals.
bool HatAenderungen(const TOrderWerte& z, const TOrderWerte& p, const TOrderDetailLayout& l)
{
    if (z.Bemerkung != p.Bemerkung || !Gleich(z.Valuta, p.Valuta) || z.WPID != p.WPID || z.KontoID != p.KontoID || !Gleich(z.OrderDatum, p.OrderDatum))
        return true;
    // Amounts are shown unless the type hides price and total.
    if (l.Kurs || l.Gesamt) {
        // Quantity and accrued interest are compared without sign, so a value still carrying its
        // stored minus is no change.
        if (!Gleich(std::fabs(z.Menge), std::fabs(p.Menge)) || !Gleich(std::fabs(z.Stueckzinsen), std::fabs(p.Stueckzinsen)) || z.Waehrung != p.Waehrung ||
            !Gleich(z.Kurs, p.Kurs) || !Gleich(z.Kursfaktor, p.Kursfaktor) || !Gleich(z.Wechselkurs, p.Wechselkurs) || toCents(z.Gesamt) != toCents(p.Gesamt))
            return true;
    } else if (!Gleich(std::fabs(z.Menge), std::fabs(p.Menge))) {
        // Nominal changes and bonus shares hide price and total, so the quantity is the only
        // amount that can differ.
        return true;
    }
    if (l.Gebuehren && (toCents(z.Courtage) != toCents(p.Courtage) || toCents(z.Gebuehren) != toCents(p.Gebuehren) ||
                        toCents(z.Spesen) != toCents(p.Spesen) || toCents(z.Fremdspesen) != toCents(p.Fremdspesen)))
        return true;
    if (l.Steuern && (toCents(z.Kost) != toCents(p.Kost) || toCents(z.Kest) != toCents(p.Kest) || toCents(z.Zast) != toCents(p.Zast) ||
                      toCents(z.Solz) != toCents(p.Solz) || toCents(z.QStAnrechenbar) != toCents(p.QStAnrechenbar) ||
                      toCents(z.QStErstattbar) != toCents(p.QStErstattbar)))
        return true;
    return false;
}

// Gathers the inputs and leaves it to the order type which of them form the total. Taxes count
// only when the layout shows them. Fees are taken from w regardless of the layout, so pass the
// values through SichtbareWerte first to keep hidden fees out.
double BerechneGesamt(int orderTyp, const TOrderWerte& w, const TOrderDetailLayout& l)
{
    const double summe = TDZODepotOrder::BerechneWpSumme(w.Menge, w.Kurs, w.Kursfaktor, w.Stueckzinsen);
    const double steuern = l.Steuern ? w.SteuerSumme() : 0;
    // Income in euros: 100 pieces at 1.50 with a rate of 1.25 give 120. A rate of 0 gives 0 and
    // avoids the division.
    const double ertrag = w.Wechselkurs == 0 ? 0 : w.Menge * w.Kurs / w.Wechselkurs;
    return TDZODepotOrder::BerechneGesamtsumme(orderTyp, summe, w.Wechselkurs, w.GebuehrenSumme(), steuern, ertrag);
}

// The sign follows from the order type alone; taking the absolute value first makes it harmless to
// pass a quantity that is already negative.
double GespeicherterNennwert(int orderTyp, double menge)
{
    const bool abgang = orderTyp == OrderTyp::Verkauf || orderTyp == OrderTyp::Endfaelligkeit || orderTyp == OrderTyp::BRAbschlag;
    return abgang ? -std::fabs(menge) : std::fabs(menge);
}

// Writes the values as they are: the total is not recomputed, so call BerechneGesamt beforehand
// when an amount has changed. Fees are part of every request, while taxes are sent only when the
// layout shows them.
bool SpeichereOrder(int doid, int depotId, int orderTyp, const TOrderWerte& w, const TOrderDetailLayout& l, QString& fehler)
{
    TDZODepotOrder* orders = DzoDepotOrder();
    if (!orders || !GlobalDatabase) {
        fehler = QStringLiteral("Keine Datenbank geöffnet.");
        return false;
    }
    tKeyValueBearbeitung a, antwort;
    a.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    a.AddInteger(QStringLiteral("DOID"), doid);
    a.AddInteger(QStringLiteral("DepotID"), depotId);
    a.AddInteger(QStringLiteral("KontoID"), w.KontoID);
    a.AddInteger(QStringLiteral("WertpapierID"), w.WPID);
    a.AddFloat(QStringLiteral("Valuta"), w.Valuta);
    a.AddString(QStringLiteral("Bemerkung"), w.Bemerkung);
    a.AddFloat(QStringLiteral("OrderDatum"), w.OrderDatum);
    a.AddFloat(QStringLiteral("Spesen"), w.Spesen);
    a.AddFloat(QStringLiteral("Fremdspesen"), w.Fremdspesen);
    a.AddFloat(QStringLiteral("Gebuehren"), w.Gebuehren);
    a.AddFloat(QStringLiteral("Courtage"), w.Courtage);
    a.AddFloat(QStringLiteral("Kursfaktor"), w.Kursfaktor);
    a.AddFloat(QStringLiteral("Nennwert"), GespeicherterNennwert(orderTyp, w.Menge));
    a.AddFloat(QStringLiteral("Kurs"), w.Kurs);
    a.AddFloat(QStringLiteral("WechselKurs"), w.Wechselkurs);
    a.AddString(QStringLiteral("Waehrung"), w.Waehrung);
    a.AddFloat(QStringLiteral("Stueckzinsen"), w.Stueckzinsen);
    a.AddFloat(QStringLiteral("CashFlow"), w.Gesamt);
    // The taxes are stored with the total they went into, so the row stays consistent.
    if (l.Steuern) {
        a.AddFloat(QStringLiteral("Kost"), w.Kost);
        a.AddFloat(QStringLiteral("Kest"), w.Kest);
        a.AddFloat(QStringLiteral("Zast"), w.Zast);
        a.AddFloat(QStringLiteral("Solz"), w.Solz);
        a.AddFloat(QStringLiteral("QSt_Anrechenbar"), w.QStAnrechenbar);
        a.AddFloat(QStringLiteral("QSt_Erstattbar"), w.QStErstattbar);
    }
    TVXTransaction tx(GlobalDatabase);
    orders->KvbFunktion(a, antwort);
    // A reply without RC is taken as a failure; leaving here skips the commit.
    if (antwort.GetIntegerDef(QStringLiteral("RC"), -1) < 0) {
        fehler = antwort.GetString(QStringLiteral("RCText"));
        return false;
    }
    tx.Commit();
    return true;
}

bool LoescheOrders(int depotId, const QList<int>& doids, int& neuFokus, QString& fehler)
{
    neuFokus = 0;
    TDZODepotOrder* orders = DzoDepotOrder();
    if (!orders || !GlobalDatabase) {
        fehler = QStringLiteral("Keine Datenbank geöffnet.");
        return false;
    }
    // Nothing selected counts as success and leaves the database alone.
    if (doids.isEmpty())
        return true;
    tKeyValueBearbeitung a, antwort;
    a.AddString(QStringLiteral("Aktion"), QStringLiteral("Delete"));
    a.AddInteger(QStringLiteral("DepotId"), depotId);
    // The entity's id list starts at index 1, hence i + 1.
    for (int i = 0; i < doids.size(); ++i)
        a.AddIntegerIdx(QStringLiteral("Id"), doids[i], i + 1);
    TVXTransaction tx(GlobalDatabase);
    orders->KvbFunktion(a, antwort);
    if (antwort.GetIntegerDef(QStringLiteral("RC"), -1) < 0) {
        fehler = antwort.GetString(QStringLiteral("RCText"));
        return false;
    }
    // The depot balance is recomputed after the deletion, which it must reflect, and before the
    // commit, so both take effect together.
    UpdateDepotstand(depotId);
    tx.Commit();
    // A missing or negative DOID in the reply becomes 0, meaning no row to focus.
    neuFokus = std::max(0, antwort.GetIntegerDef(QStringLiteral("DOID"), 0));
    return true;
}

// Looks for the depot's own report and creates it on first use. Whenever that is impossible, for
// lack of a database, a valid depot, a name or a successful insert, report 21 is returned instead.
int DepotBerichtID(int depotId)
{
    if (depotId <= 0 || !GlobalDatabase)
        return 21;
    // The account is stored as text in brackets, "(7)" for depot 7. Search and new record share
    // this string; if they differed, each call would add another report.
    const QString konto = QStringLiteral("(%1)").arg(depotId);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // Should several reports match, the one with the lowest number is used.
    int id = entities::OpenBound(q.get(), QStringLiteral("SELECT BerichtID FROM Berichte WHERE (BerichtTyp=4) AND (Konto=:k) ORDER BY BerichtID"),
                                 {entities::BindText(QStringLiteral("k"), konto)})
                 ? q->GetDataSet()->Field(0).AsInteger()
                 : 0;
    q->Close();
    if (id > 0)
        return id;
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    const QString name = konten ? konten->GetKontonameByID(depotId) : QString();
    if (!berichte || name.isEmpty())
        return 21;
    const QDate heute = dateFromDayNumber(todayDayNumber());
    tKeyValueBearbeitung a, antwort;
    a.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    a.AddString(QStringLiteral("BerichtTitel"), name);
    a.AddInteger(QStringLiteral("BerichtTyp"), 4);
    // The field, sort and width lists hold ten entries each; keep them equally long when a field
    // is added or removed.
    a.AddString(QStringLiteral("Felder"), QStringLiteral("(0,1,2,46,3,4,6,5,7,24)"));
    a.AddString(QStringLiteral("Sort"), QStringLiteral("(1,0,0,0,0,0,0,0,0,0)"));
    a.AddString(QStringLiteral("Felderbreite"), QStringLiteral("(60,110,40,60,70,60,45,60,70,50)"));
    a.AddInteger(QStringLiteral("Anzeige"), 3);
    a.AddString(QStringLiteral("Konto"), konto);
    a.AddInteger(QStringLiteral("Zeitraum"), 4);
    // The period runs from 1 January of the current year to the moment of creation.
    a.AddFloat(QStringLiteral("DatumMin"), toDayNumber(QDate(heute.year(), 1, 1)));
    a.AddFloat(QStringLiteral("DatumMax"), nowDayNumber());
    berichte->KvbFunktion(a, antwort);
    // Stricter than the order functions above: a positive RC also leads to the fallback.
    if (antwort.GetIntegerDef(QStringLiteral("RC"), -1) != 0)
        return 21;
    // The number is read from the entity, so this has to follow the successful insert directly.
    return berichte->GetID();
}

} // namespace px::securities
