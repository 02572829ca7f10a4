// The evaluating half of the depot orders: running holdings and average prices, the holdings list,
// depot values at a date and the lists of the portfolio pages.
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoKurse.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace px {

using entities::BindDate;
using entities::BindFloat;
using entities::BindInt;
using entities::ExecBound;
using entities::OpenBound;

namespace {

// One walk over every security's orders, put in order here: SQLite sorts them many times slower.
const char* const kWalk =
    "SELECT DOID, OrderTyp, Nennwert, Kurs, Wechselkurs, Courtage, Spesen, Fremdspesen, Gebuehren, CashFlow, Bestand, MittKaufKurs, "
    "MittKaufDevKurs, WertpapierID, OrderDatum FROM DepotOrder WHERE %1;";

// The securities of those orders, read once rather than joined to each order.
const char* const kPapiere =
    "SELECT WPID, Wertpapiername, ISIN, WKN, Waehrung, Kursfaktor, AktKurs, AktExchRate, KursfaktorDatum FROM Wertpapiere "
    "WHERE WPID IN (SELECT WertpapierID FROM DepotOrder WHERE %1);";

// The limit is exclusive, so the caller passes the day after the last day wanted. The chosen
// condition goes into both statements above, so the securities read are those of the orders
// walked.
const char* const kDepot = "(DepotID = :DepID) AND (OrderDatum < :dtBisDatum)";
// All depots: the securities held in a securities depot, with their orders in every depot.
const char* const kAlle =
    "(WertpapierID IN (SELECT o.WertpapierID FROM DepotOrder o INNER JOIN KontoIntern ON (o.DepotId = KontoIntern.KontoId) "
    "WHERE (KontoIntern.KontoTyp = 501) AND (o.OrderDatum < :dtBisDatum))) AND (OrderDatum < :dtBisDatum)";

// Positions of the columns in kWalk. FieldAt is called with these numbers, so a column added or
// moved in the SELECT must be added or moved here as well.
enum WalkCol { cDOID, cTyp, cNennwert, cKurs, cWechselkurs, cCourtage, cSpesen, cFremdspesen, cGebuehren, cCashFlow, cBestand, cMittKaufKurs,
               cMittKaufDevKurs, cWpid, cDatum };
// The same for kPapiere.
enum PapierCol { pWpid, pName, pIsin, pWkn, pWaehrung, pKursfaktor, pAktKurs, pAktExchRate, pKursfaktorDatum };

// The running columns are written back only where they changed: a second look at the same
// holdings writes nothing.
bool Geaendert(const TVXDataSet* d, int r, int spalte, double wert)
{
    // An empty field counts as changed even where the new value is 0, so that a new order gets its
    // columns filled. The comparison has no tolerance.
    const TVXField f = d->FieldAt(r, spalte);
    return f.IsNull() || f.AsFloat() != wert;
}

// Orders that change the number of units. The range test relies on the numbers from Ankauf to
// Splitting lying together, so a new type between them would count as well.
bool IstStueckOrder(int typ) { return (typ >= OrderTyp::Ankauf && typ <= OrderTyp::Splitting) || typ == OrderTyp::FondsWiederanlage; }
// Orders that bring income without changing the units; their CashFlow goes into the yield of the
// position.
bool IstErtrag(int typ)
{
    return typ == OrderTyp::Dividende || typ == OrderTyp::Zinsen || typ == OrderTyp::FondsAusschuettung || typ == OrderTyp::Fonds;
}

// Today as a whole day number, so it can be compared with a date whose time has been cut off.
double Heute() { return std::floor(todayDayNumber()); }

void MeldeKursfaktorNull(const QString& name)
{
    MsgBox(QStringLiteral("Das Wertpapier \"%1\" hat den Kursfaktor 0 und wird nicht bewertet.").arg(name), mtError, mbOk);
}

} // namespace

// Walks the orders security by security, writes the running holding, average price and average
// rate back to each order where they changed, and values what is left at datum. Returns the value
// in euros; liste may be null if just the columns or the total are wanted. A depotId of 0 covers
// the securities held in a securities depot, with their orders in every depot. The columns then
// hold totals across depots, while a call for one depot writes that depot's own figures, so they
// reflect the last call.
double TDZODepotOrder::FillVermoegensListe(int depotId, std::vector<TVermoegensZeile>* liste, double datum)
{
    const double tag = std::floor(datum);
    // Orders may carry a time, so the limit is the start of the next day: for 46000.7 the day is
    // 46000 and orders before 46001 count.
    const double bis = tag + 1;
    // Decides where quotes come from: today the current values on the security, on other days the
    // quote history.
    const bool heute = tag == Heute();
    TDzoKurse* kurse = DzoKurse();

    const QString bedingung = QString::fromLatin1(depotId != 0 ? kDepot : kAlle);
    // DepID is bound only if the condition contains it; kAlle has no such parameter.
    QList<entities::TBoundValue> werte{BindDate(QStringLiteral("dtBisDatum"), bis)};
    if (depotId != 0)
        werte << BindInt(QStringLiteral("DepID"), depotId);
    OpenBound(m_qPapiere.get(), QString::fromLatin1(kPapiere).arg(bedingung), werte);
    const TVXDataSet* p = m_qPapiere->GetDataSet();
    // Maps a security's ID to its row in p, so that the walk finds it without searching.
    QHash<int, int> papierZeile;
    for (int r = 0; r < p->RecordCount(); ++r)
        papierZeile.insert(p->FieldAt(r, pWpid).AsInteger(), r);
    TVXSqlBase* walk = depotId != 0 ? m_qWalk.get() : m_qWalkAlle.get();
    OpenBound(walk, QString::fromLatin1(kWalk).arg(bedingung), werte);
    const TVXDataSet* d = walk->GetDataSet();
    // Security by security, each in the order its orders were made.
    struct Schritt {
        // Sort key and row number of one order. Sorting these small records leaves the data set as
        // it is; zeile leads back to the row.
        int wpid;
        double datum;
        int doid, zeile;
    };
    std::vector<Schritt> folge;
    folge.reserve(size_t(d->RecordCount()));
    for (int r = 0; r < d->RecordCount(); ++r)
        folge.push_back({d->FieldAt(r, cWpid).AsInteger(), d->FieldAt(r, cDatum).AsFloat(), d->FieldAt(r, cDOID).AsInteger(), r});
    // The average depends on the sequence of purchases and sales. DOID decides between orders of
    // the same time, so repeated runs give the same result.
    std::sort(folge.begin(), folge.end(),
              [](const Schritt& a, const Schritt& b) { return std::tie(a.wpid, a.datum, a.doid) < std::tie(b.wpid, b.datum, b.doid); });
    // Added up in whole cents, so the total is the sum of the positions as amounts of money and
    // gathers no floating-point remainders.
    std::int64_t summe = 0;
    // Puts the updates of the whole walk into one transaction, which is committed after the last
    // security.
    TVXTransaction tx(m_db);
    // Each round handles one security, the orders from erste up to but not including ende. With
    // the IDs 12, 12, 15 the rounds cover 0 to 2 and 2 to 3.
    for (size_t erste = 0, ende = 0; erste < folge.size(); erste = ende) {
        const int wpid = folge[erste].wpid;
        ende = erste + 1;
        while (ende < folge.size() && folge[ende].wpid == wpid)
            ++ende;
        // An order of a security that is gone has no factor: it is reported as one of 0.
        const int zp = papierZeile.value(wpid, -1);
        // May be called only with a valid row. A missing security has zp = -1, but then k is 0 and
        // the loop moves on before the first call without such a test.
        auto papier = [&](int spalte) { return p->FieldAt(zp, spalte); };
        const double k = zp < 0 ? 0 : papier(pKursfaktor).AsFloat();
        const QString name = zp < 0 ? QString() : papier(pName).AsString();
        if (k == 0) {
            // Every formula divides by it: the rows keep their last values and the security counts nothing.
            MeldeKursfaktorNull(name);
            continue;
        }
        // State of the walk: b is the units held, m the average cost per unit in the security's
        // currency with the factor divided out, x the average exchange rate, ertrag the income so
        // far.
        double b = 0, m = 0, x = 0, ertrag = 0;
        for (size_t i = erste; i < ende; ++i) {
            const int r = folge[i].zeile;
            const int typ = d->FieldAt(r, cTyp).AsInteger();
            if (IstStueckOrder(typ)) {
                const double n = d->FieldAt(r, cNennwert).AsFloat();
                double w = d->FieldAt(r, cWechselkurs).AsFloat();
                // An order without a rate is treated as one in euros; a 0 would wipe out its costs
                // and spoil the average rate.
                if (w == 0)
                    w = 1;
                // The costs are kept in euros and the price in the security's currency, so they
                // are multiplied by the rate before being added to the price.
                const double g = (d->FieldAt(r, cCourtage).AsFloat() + d->FieldAt(r, cSpesen).AsFloat() + d->FieldAt(r, cFremdspesen).AsFloat() +
                                  d->FieldAt(r, cGebuehren).AsFloat()) *
                                 w;
                const double b2 = b + n;
                // Only additions move the averages. 10 units at 100 with costs of 5 give 100.5; 10
                // more at 110 give (1005 + 1100) / 20 = 105.25. Selling 5 leaves 105.25 for the
                // remaining 15.
                if (n > 0) {
                    const double kurs = d->FieldAt(r, cKurs).AsFloat();
                    // Reached when an addition closes a negative holding, such as -10 plus 10.
                    // Dividing by the new holding would be a division by zero, so this order's own
                    // price and rate are taken.
                    if (b2 == 0) {
                        m = (kurs * n / k + g) / n;
                        x = w;
                    } else {
                        m = (b * m + kurs * n / k + g) / b2;
                        x = (b * x + n * w) / b2;
                    }
                }
                // Set last, because the formulas above need the holding from before the order.
                b = b2;
            } else if (IstErtrag(typ)) {
                ertrag += d->FieldAt(r, cCashFlow).AsFloat();
            } else if (typ == OrderTyp::Stueckzinsen) {
                // Accrued interest reduces the yield whichever sign its CashFlow has.
                ertrag -= std::abs(d->FieldAt(r, cCashFlow).AsFloat());
            }
            // Income rows get the values too, carried on from the order before. The average is
            // stored times the factor, which puts it on the same scale as a quote, and
            // QtRealisierteGewinne divides by the factor again.
            if (!Geaendert(d, r, cBestand, b) && !Geaendert(d, r, cMittKaufKurs, m * k) && !Geaendert(d, r, cMittKaufDevKurs, x))
                continue;
            // A failed update is reported and the walk goes on; the figures in memory do not
            // depend on what was written.
            try {
                ExecBound(m_qLaufend.get(),
                          QStringLiteral("Update DepotOrder SET  Bestand = :pBestand, MittKaufKurs = :pMittKaufKurs, MittKaufDevKurs = :pMittKaufDevKurs  "
                                         "WHERE (DOID = :pDOID);"),
                          {BindFloat(QStringLiteral("pBestand"), b), BindFloat(QStringLiteral("pMittKaufKurs"), m * k),
                           BindFloat(QStringLiteral("pMittKaufDevKurs"), x), BindInt(QStringLiteral("pDOID"), d->FieldAt(r, cDOID).AsInteger())});
            } catch (const std::exception& e) {
                MsgBox(QString::fromUtf8(e.what()), mtError, mbOk);
            }
        }
        const QString waehrung = papier(pWaehrung).AsString();
        double q = 0, rate = 0;
        // A position sold completely needs no quote. Rate and quote stay 0 and its value is 0.
        if (b != 0) {
            if (heute) {
                rate = papier(pAktExchRate).AsFloat();
                q = papier(pAktKurs).AsFloat();
            } else if (kurse) {
                bool geschaetzt = false;
                // The euro is the base of every rate: it has no history to look up.
                rate = waehrung == QLatin1String("EUR") ? 1 : kurse->GetKursZumDatum(waehrung, 0, tag, geschaetzt);
                // Both lookups take the whole day; whether a value was estimated is not passed on
                // to the list.
                q = kurse->GetKursAmDatum(wpid, geschaetzt, tag);
            }
        }
        // Quotes are divided by factor and rate to get euros: 1000 nominal at 98.5 with factor 100
        // and rate 1 is 985; 10 shares at 180.5 with a rate of 1.25 are 1444.
        const double kr = k * rate;
        const double kursWert = kr != 0 ? b * q / kr : b * q;
        // A position without a rate cannot be turned into euros. It keeps its plain product in the
        // list but is left out of the total.
        if (b != 0 && kr != 0)
            summe += toCents(kursWert);
        // Leaves out tiny remainders of fractional units that a sale may leave behind. Without a
        // list the walk still updates the columns and the total.
        if (std::abs(b) >= 0.00001 && liste) {
            TVermoegensZeile z;
            z.WPID = wpid;
            z.Waehrung = waehrung;
            z.Kursfaktor = k;
            z.Wertpapiername = name;
            z.Isin = papier(pIsin).AsString();
            z.Wkn = papier(pWkn).AsString();
            z.Stueckzahl = b;
            z.MittKaufkurs = m * k;
            z.KursDatum = papier(pKursfaktorDatum).AsFloat();
            z.AktuellerKurs = q;
            // The purchase value is converted at the average rate of the purchases, not at
            // today's, so the gain below includes what the currency gained or lost. If nothing was
            // ever added x is 0, and 1 takes its place.
            z.KaufWert = b * m / (x == 0 ? 1 : x);
            z.KursWert = kursWert;
            z.ZinsUndDivi = ertrag;
            // Income counts towards the gain. With a purchase value of 1000, a value of 1100 and
            // 50 in dividends it is 150, or 15 percent.
            z.GewinnAbsolut = z.KursWert + z.ZinsUndDivi - z.KaufWert;
            z.GewinnProzent = z.KaufWert == 0 ? 0 : z.GewinnAbsolut / z.KaufWert * 100;
            z.Tendenz = kurse ? kurse->GetKursTendenz(wpid) : 0;
            liste->push_back(z);
        }
    }
    // Rows of both result sets are read throughout the loop, so they can be closed only now.
    walk->Close();
    m_qPapiere->Close();
    tx.Commit();
    return double(summe) / 100.0;
}

// Names the account types for which GetDepotstand computes a value. The two have to be kept in
// step.
bool TDZODepotOrder::HatDepotwert(int kontoTyp)
{
    return kontoTyp == KontoTyp::Versicherungsdepot || kontoTyp == KontoTyp::Sachwertdepot || kontoTyp == KontoTyp::Wertpapierdepot;
}

// Picks the way of valuing by account type: insurances and objects by the amount of their latest
// entries, securities by units and quotes. Other accounts, and an account list that is not there,
// give 0.
double TDZODepotOrder::GetDepotstand(int kontoId, double datum)
{
    TDzoKontoIntern* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    const int typ = konten ? konten->GetKontoTypByID(kontoId) : 0;
    if (typ == KontoTyp::Versicherungsdepot || typ == KontoTyp::Sachwertdepot)
        return GetDepotstandCashflow(kontoId, datum);
    if (typ == KontoTyp::Wertpapierdepot)
        return GetDepotstandWertpapiere(kontoId, datum);
    return 0;
}

// Values a securities depot without the walk of FillVermoegensListe: the database adds up the
// units and nothing is written. A depotId below 1 takes in the orders of all depots.
double TDZODepotOrder::GetDepotstandWertpapiere(int depotId, double datum)
{
    // A date in the future is valued as today, since there are no quotes beyond it.
    const double tag = std::floor(std::min(datum, nowDayNumber()));
    const bool heute = tag == Heute();
    TDzoKurse* kurse = DzoKurse();
    // Units summed per security first: the depot is worth the sum of its positions, each in cents.
    // The units change on the trade day, as the portfolio counts them, not on the value day.
    const QString sql = QStringLiteral(
        "SELECT tDo.WertpapierID AS WpId, Sum(tDo.Nennwert) AS Nennwert, tWp.Kursfaktor, tWp.Waehrung AS WpWaehrung, tWp.AktKurs, tWp.AktExchRate "
        "FROM DepotOrder AS tDo LEFT JOIN Wertpapiere AS tWp ON (tDo.WertpapierID=tWp.WPID) "
        "WHERE (tDo.OrderTyp IN (9, 10, 11, 14, 13, 12)) AND (tDo.OrderDatum < :bis)%1 "
        "GROUP BY tDo.WertpapierID, tWp.Kursfaktor, tWp.Waehrung, tWp.AktKurs, tWp.AktExchRate");
    // A query object of its own, released on return, so that the result sets of the list queries
    // stay open.
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    if (depotId >= 1)
        OpenBound(q.get(), sql.arg(QStringLiteral(" AND (tDo.DepotID=:d)")), {BindDate(QStringLiteral("bis"), tag + 1), BindInt(QStringLiteral("d"), depotId)});
    else
        OpenBound(q.get(), sql.arg(QString()), {BindDate(QStringLiteral("bis"), tag + 1)});
    const TVXDataSet* d = q->GetDataSet();
    std::int64_t summe = 0;
    for (int r = 0; r < d->RecordCount(); ++r) {
        const int wpid = d->FieldAt(r, 0).AsInteger();
        const double n = d->FieldAt(r, 1).AsFloat();
        const double k = d->FieldAt(r, 2).AsFloat();
        // Units bought and sold again add up to 0; skipping them saves the quote lookups.
        if (n == 0)
            continue;
        double rate = 0, kurs = 0;
        if (heute) {
            // The numbers follow the SELECT above: 2 is the factor, 3 the currency, 4 the current
            // quote and 5 the current rate.
            rate = d->FieldAt(r, 5).AsFloat();
            kurs = d->FieldAt(r, 4).AsFloat();
        } else if (kurse) {
            bool geschaetzt = false;
            rate = kurse->GetKursZumDatum(d->FieldAt(r, 3).AsString(), 0, tag, geschaetzt);
            kurs = kurse->GetKursAmDatum(wpid, geschaetzt, tag);
        }
        // Same conversion as in FillVermoegensListe. With a factor or rate of 0 the position adds
        // nothing, and here no message is shown.
        const double f = k * rate;
        if (f != 0)
            summe += toCents(n * kurs / f);
    }
    q->Close();
    return double(summe) / 100.0;
}

// Insurances and objects have no quotes, so the CashFlow of an item's latest entry is its value.
// With 500 in January and 700 in March the item counts 500 in February and 700 in April. The value
// date decides here, not the trade date as for securities, and entries sharing the latest date are
// added together.
double TDZODepotOrder::GetDepotstandCashflow(int depotId, double datum)
{
    const double tag = std::floor(std::min(datum, nowDayNumber()));
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    // The inner query looks up the latest value date per security and must be limited to the same
    // depot, hence the depot is bound twice.
    OpenBound(q.get(),
              QStringLiteral(" SELECT DO2.Cashflow FROM Depotorder AS DO2  WHERE (DO2.DepotID=:d1) AND (DO2.Valuta=(select max(DO1.Valuta)  FROM Depotorder "
                             "AS DO1  WHERE (DO1.DepotID=:d2) AND (DO1.Valuta<:bis) AND (DO1.WertpapierId=DO2.Wertpapierid) ));"),
              {BindInt(QStringLiteral("d1"), depotId), BindInt(QStringLiteral("d2"), depotId), BindDate(QStringLiteral("bis"), tag + 1)});
    const TVXDataSet* d = q->GetDataSet();
    std::int64_t summe = 0;
    for (int r = 0; r < d->RecordCount(); ++r)
        summe += toCents(d->FieldAt(r, 0).AsFloat());
    q->Close();
    return double(summe) / 100.0;
}

// Shared by the list methods below. An error becomes a message with the page's text in front and a
// null pointer, so callers have to check the result. The data set belongs to q, and opening q
// again replaces its contents.
TVXDataSet* TDZODepotOrder::OpenList(TVXSqlBase* q, const QString& sql, std::initializer_list<entities::TBoundValue> values, const QString& fehler)
{
    try {
        OpenBound(q, sql, values);
        return q->GetDataSet();
    } catch (const std::exception& e) {
        MsgBox(fehler + QStringLiteral("\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
        return nullptr;
    }
}

// Orders with the full set of costs and taxes, oldest first. Without a depot the account type 501
// takes the place of the depot ID.
TVXDataSet* TDZODepotOrder::QtOrderHistorieWertpapiere(int depotId)
{
    // The inserted text has to bring its own WHERE, because the statement goes on with AND. The
    // test for type 8 also drops orders whose security is gone, as a comparison with NULL is not
    // true in SQL.
    const QString sql = QStringLiteral(
        "SELECT DepotOrder.Orderdatum,DepotOrder.Waehrung,Depotorder.Ordertyp, DepotOrder.Nennwert AS Stueckzahl, DepotOrder.Stueckzinsen, "
        "Wertpapiere.WKN, Wertpapiere.ISIN, Wertpapiere.Wertpapiername, Wertpapiere.Wertpapiertyp, Depotorder.Kurs,KontoIntern.Kontoname, "
        "Depotorder.Cashflow as Kaufwert, (Spesen+Fremdspesen+Gebuehren+Courtage) AS GesamtGebuehren, Wertpapiere.WPID, Depotorder.kontoID ,Spesen, "
        "Fremdspesen, Gebuehren, Courtage, Valuta, DOID, DepotOrder.Bemerkung, Depotorder.Cashflow, Depotorder.DepotID ,Depotorder.WertpapierID,"
        "Depotorder.KEST,Depotorder.KOST,Depotorder.ZAST,Depotorder.SOLZ ,Depotorder.Qst_anrechenbar, Depotorder.Qst_Erstattbar,"
        "Depotorder.WechselKurs,Wertpapiere.Kursfaktor FROM (DepotOrder LEFT JOIN Wertpapiere ON DepotOrder.WertpapierID=Wertpapiere.WPID) "
        "LEFT JOIN KontoIntern ON DepotOrder.DepotID=KontoIntern.KontoID %1 AND   (Wertpapiere.Wertpapiertyp<>8) ORDER BY Orderdatum, DoId;");
    const QString fehler = QStringLiteral("PortFolio OrderHistory: SQL!");
    if (depotId > 0)
        return OpenList(m_qListe1.get(), sql.arg(QStringLiteral("WHERE (KontoIntern.KontoID=:d)")), {BindInt(QStringLiteral("d"), depotId)}, fehler);
    return OpenList(m_qListe1.get(), sql.arg(QStringLiteral("WHERE (KontoIntern.KontoTyp=501)")), {}, fehler);
}

// Entries of accounts of one type, grouped by security with the newest first. A depotId of 0
// leaves out the depot condition; the type is bound in both cases.
TVXDataSet* TDZODepotOrder::QtOrderHistorie(int depotId, int kontoTyp)
{
    const QString sql = QStringLiteral(
        "SELECT tDo.DoId, tDo.WertpapierID AS WpId, tDo.DepotId, tDo.Valuta AS Datum, tDo.Bestand, tDo.Kurs AS EinzelPreis, tDo.OrderTyp, "
        "tWp.Wertpapiername AS WpName, tWp.Bemerkung, tWp.Wertpapiertyp AS WpTyp, tDo.Cashflow AS Betrag "
        "FROM (DepotOrder AS tDo LEFT JOIN Wertpapiere AS tWp ON tDo.WertpapierID=tWp.WPID) LEFT JOIN KontoIntern AS tKi ON tDo.DepotID=tKi.KontoID "
        "WHERE (tKi.KontoTyp=:typ)%1 ORDER BY tDo.WertpapierID, tDo.Valuta DESC, tDo.DoId DESC");
    const QString fehler = QStringLiteral("PortFolio Vers./Sachwert OrderHistory: SQL!");
    if (depotId != 0)
        return OpenList(m_qListe2.get(), sql.arg(QStringLiteral(" AND (tDo.DepotID=:d)")),
                        {BindInt(QStringLiteral("typ"), kontoTyp), BindInt(QStringLiteral("d"), depotId)}, fehler);
    return OpenList(m_qListe2.get(), sql.arg(QString()), {BindInt(QStringLiteral("typ"), kontoTyp)}, fehler);
}

// Lists sales and income with the gain in euros. The averages are read from the order rows, so the
// walk has to run first for the same depot; it gets no list because just the columns matter. Types
// 10 and 11 subtract the purchase cost, the others count their CashFlow in full. For 5 units with
// an average of 120, a rate of 1.2 and factor 1 the cost is 500; a CashFlow of 600 then gives a
// gain of 100, or 20 percent.
TVXDataSet* TDZODepotOrder::QtRealisierteGewinne(int depotId)
{
    // The running columns must be current up to today.
    FillVermoegensListe(depotId, nullptr, todayDayNumber());
    // Computed columns that build on others are computed one level further out each (no alias reuse here).
    // A gain is realised on the trade date, which fixes its tax year; a value date after New Year does not move it.
    const QString sql = QStringLiteral(
        "SELECT DoId, WpId, Datum, Stueckzahl, Bestand, CashFlow, MittKaufKurs, MittKaufDevKurs, ZinsUndDivi, OrderTyp, WpWaehrung, WpName, Isin, "
        "Wkn, KursFaktor, KaufKursEur, EinkaufEur, AnzeigeKaufKurs, GewinnEur, "
        "CASE WHEN EinkaufEur=0 THEN 0 ELSE (GewinnEur / EinkaufEur * 100) END AS GewinnProzent FROM ("
        " SELECT Y.*, CASE WHEN Y.OrderTyp IN (10, 11) THEN Y.CashFlow - Y.EinkaufEur ELSE Y.CashFlow END AS GewinnEur FROM ("
        "  SELECT Z.*, ABS(Z.Stueckzahl*Z.KaufKursEur) AS EinkaufEur FROM ("
        "   SELECT tDo.DoId, tDo.WertpapierID AS WpId, tDo.OrderDatum AS Datum, tDo.Nennwert AS Stueckzahl, tDo.Bestand, tDo.CashFlow, tDo.MittKaufKurs, "
        "   tDo.MittKaufDevKurs, tDo.ZinsUndDivi, tDo.OrderTyp, tWp.Waehrung AS WpWaehrung, tWp.Wertpapiername AS WpName, tWp.Isin, tWp.Wkn, "
        "   tWp.KursFaktor, CASE WHEN (tDo.MittKaufDevKurs*tWp.KursFaktor)=0 THEN tDo.MittKaufKurs "
        "   ELSE tDo.MittKaufKurs/(tDo.MittKaufDevKurs*tWp.KursFaktor) END AS KaufKursEur, tDo.MittKaufKurs AS AnzeigeKaufKurs "
        "   FROM DepotOrder AS tDo LEFT JOIN Wertpapiere AS tWp ON tDo.WertpapierID=tWp.WPID "
        "   WHERE (tDo.OrderTyp IN (10, 11, 18, 19, 20, 21, 22))%1) AS Z) AS Y) AS X ORDER BY Datum DESC, DoId DESC");
    const QString fehler = QStringLiteral("PortFolio Realisierte Gewinne: SQL!");
    // The depot must be the one the columns were just computed for.
    if (depotId != 0)
        return OpenList(m_qListe3.get(), sql.arg(QStringLiteral(" AND (tDo.DepotID=:d)")), {BindInt(QStringLiteral("d"), depotId)}, fehler);
    return OpenList(m_qListe3.get(), sql.arg(QString()), {}, fehler);
}

// Sets the costs of each order against its turnover in euros. Buying 10 units at 50 gives a
// turnover of -500; costs of 5 are 1 percent, with the sign removed. An order without turnover
// shows 100 percent if it had costs and 0 if it had none, which avoids the division by zero.
TVXDataSet* TDZODepotOrder::QtSpesen(int depotId)
{
    // A trade's costs belong to its trade day, as its gain does.
    const QString sql = QStringLiteral(
        "SELECT S.*, CASE WHEN Umsatz=0 THEN (CASE WHEN KostenEur=0 THEN 0 ELSE 100 END) ELSE ABS((KostenEur/Umsatz)*100) END AS KostenProz FROM ("
        " SELECT tDo.DoId, tDo.WertpapierID AS WpId, tDo.OrderDatum AS Datum, tDo.Nennwert AS Stueckzahl, tDo.Kurs, tDo.OrderTyp, tDo.Courtage, "
        " tDo.Gebuehren, tDo.Spesen, tDo.Fremdspesen, tDo.Wechselkurs AS DevisenKurs, tWp.Waehrung AS WpWaehrung, tWp.Wertpapiername AS WpName, "
        " tWp.Isin, tWp.Wkn, tWp.KursFaktor, "
        " CASE WHEN (tDo.Wechselkurs*tWp.KursFaktor)=0 THEN -tDo.Nennwert*tDo.Kurs ELSE -tDo.Nennwert*tDo.Kurs/(tDo.Wechselkurs*tWp.KursFaktor) END "
        " AS Umsatz, (tDo.Courtage+tDo.Gebuehren+tDo.Spesen+tDo.Fremdspesen) AS KostenEur "
        " FROM DepotOrder AS tDo LEFT JOIN Wertpapiere AS tWp ON tDo.WertpapierID=tWp.WPID "
        " WHERE (tDo.OrderTyp IN (9, 10, 11, 12, 13, 14, 16, 17))%1) AS S ORDER BY Datum DESC, DoId DESC");
    const QString fehler = QStringLiteral("PortFolio Spesenübersicht: SQL!");
    if (depotId != 0)
        return OpenList(m_qListe4.get(), sql.arg(QStringLiteral(" AND (tDo.DepotID=:d)")), {BindInt(QStringLiteral("d"), depotId)}, fehler);
    return OpenList(m_qListe4.get(), sql.arg(QString()), {}, fehler);
}

// Shows the latest entry of each security in each depot, for accounts of one type. The inner query
// compares both IDs, so an item kept in two depots appears once for each. Entries sharing the
// latest order date all appear.
TVXDataSet* TDZODepotOrder::QtAktuellerBestand(int depotId, int kontoTyp)
{
    const QString sql = QStringLiteral(
        "SELECT tDo.DoId, tDo.WertpapierID AS WpId, tDo.DepotId, tDo.Valuta AS Datum, tDo.Bestand, tDo.Kurs AS EinzelPreis, tDo.OrderTyp, "
        "tWp.Wertpapiername AS Bezeichnung, tWp.Bemerkung, tDo.Cashflow AS Betrag "
        "FROM (DepotOrder AS tDo LEFT JOIN Wertpapiere AS tWp ON tDo.WertpapierID=tWp.WPID) LEFT JOIN KontoIntern AS tKi ON tDo.DepotID=tKi.KontoID "
        "WHERE (tKi.KontoTyp=:typ)%1 AND (tDo.OrderDatum=(SELECT Max(D2.OrderDatum) FROM DepotOrder AS D2 WHERE (D2.WertpapierID=tDo.WertpapierID) AND (D2.DepotID=tDo.DepotID))) "
        "ORDER BY tDo.Valuta DESC, tDo.DoId DESC");
    const QString fehler = QStringLiteral("PortFolio Versich./Sachwert Vermögen: SQL!");
    // As in QtOrderHistorie, 0 means the depots of this type together.
    if (depotId != 0)
        return OpenList(m_qListe5.get(), sql.arg(QStringLiteral(" AND (tDo.DepotID=:d)")),
                        {BindInt(QStringLiteral("typ"), kontoTyp), BindInt(QStringLiteral("d"), depotId)}, fehler);
    return OpenList(m_qListe5.get(), sql.arg(QString()), {BindInt(QStringLiteral("typ"), kontoTyp)}, fehler);
}

} // namespace px
