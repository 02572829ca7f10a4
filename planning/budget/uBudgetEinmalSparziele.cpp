/*
 * Keeps the one-off budget amounts and the savings goals in step with their tables and works out
 * what the goals cost per month. Both classes hold a row list that loading rebuilds from the
 * database; saving and deleting write through the global table object in a transaction, commit,
 * and then load again, so a reference into the list must not be kept across such a call. Amounts
 * are Euro in the tables and whole cents in memory. The monthly rates found while loading the
 * goals become plus and minus steps by date, which are added up to the curve and its peak.
 */
#include "planning/budget/uBudgetEinmalSparziele.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/categories/uDzoBudget.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/uDzoSql.h"
#include "planning/budget/uBudgetAnsicht.h"
#include "planning/budget/uObjBerechnungBudget.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace px::planning {

namespace {

double Euro(std::int64_t cents) { return double(cents) / 100.0; }

std::unique_ptr<TVXSqlBase> Abfrage(const QString& text)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::OpenBound(q.get(), text, QList<entities::TBoundValue>{});
    return q;
}

// Throws when the global table object does not exist; the callers fetch it before they open their
// transaction.
template <typename T>
T* Tabelle(GlobalDzo welche)
{
    T* t = GlobalDzoAs<T>(welche);
    if (!t)
        throw std::runtime_error("Die Tabelle ist nicht geöffnet.");
    return t;
}

} // namespace

// The category is checked first, so a row that lacks both gets the message about the category.
QString EinmalBetragFehler(int kategorieId, std::int64_t betrag)
{
    if (kategorieId < KategorieBuiltin::ErsteFreieID)
        return QStringLiteral("Bitte wählen Sie eine Kategorie aus.");
    if (betrag == 0)
        return QStringLiteral("Bitte geben Sie einen Betrag ein.");
    return QString();
}

// 45000.4 gives 45000, while 45000.5 already gives 45001.
double EinmalBetragVorschlagDatum(double jetzt) { return std::floor(jetzt + 0.5); }

void TEinmalBetraege::Laden()
{
    m_zeilen.clear();
    // The ID settles the order of amounts with the same date, so it stays the same from load to
    // load.
    auto q = Abfrage(QStringLiteral("SELECT BudgetID, Beschreibung, Art, Start, Betrag FROM Budget ORDER BY Start, BudgetID"));
    TVXDataSet* ds = q->GetDataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TEinmalBetrag z;
        z.ID = ds->Field(0).AsInteger();
        z.Kategorie = ds->Field(1).AsString();
        z.KategorieID = ds->Field(2).IsNull() ? 0 : ds->Field(2).AsInteger();
        z.Datum = ds->Field(3).IsNull() ? 0 : ds->Field(3).AsFloat();
        z.Betrag = ds->Field(4).IsNull() ? 0 : toCents(ds->Field(4).AsFloat());
        m_zeilen.push_back(z);
    }
}

// Also returns false when the row has an ID that the table no longer holds; the list is then not
// loaded again.
bool TEinmalBetraege::Speichern(TEinmalBetrag& zeile)
{
    if (!EinmalBetragFehler(zeile.KategorieID, zeile.Betrag).isEmpty())
        return false;
    auto* b = Tabelle<TDZOBudget>(GlobalDzo::Budget);
    // 5000 and -5000 both become -5000. The caller's row is changed as well.
    zeile.Betrag = -std::llabs(zeile.Betrag);
    TVXTransaction tx(GlobalDatabase);
    if (zeile.ID > 0) {
        if (!b->Seek(zeile.ID))
            return false;
        b->Edit();
    } else {
        b->New();
        zeile.ID = b->GetID();
    }
    b->SetBeschreibung(zeile.Kategorie);
    b->SetArt(zeile.KategorieID);
    b->SetBetrag(Euro(zeile.Betrag));
    b->SetStart(zeile.Datum);
    b->Post();
    tx.Commit();
    Laden();
    return true;
}

// IDs that are not found are skipped; the other deletions share one transaction.
void TEinmalBetraege::Loeschen(const std::vector<int>& ids)
{
    auto* b = Tabelle<TDZOBudget>(GlobalDzo::Budget);
    TVXTransaction tx(GlobalDatabase);
    for (int id : ids)
        if (b->Seek(id))
            b->Delete();
    tx.Commit();
    Laden();
}

// Spreads the rest evenly over the calendar months left, counting both the first and the last.
// With 120000 cents to go, a start in January, today 10 March and an end on 31 December, March to
// December are 10 months and the rate is 12000.
std::int64_t BerechneSparrate(std::int64_t ziel, std::int64_t erreicht, double ende, double start, double heute)
{
    const std::int64_t rest = ziel - erreicht;
    // Whole days are compared, so a goal that ends today is still spread and does not count as
    // passed.
    if (std::floor(start) > std::floor(ende) || std::floor(heute) > std::floor(ende))
        return rest;
    const double monat = FirstDayOfMonth(heute);
    // Only year and month of this date matter below, so a start in the middle of a month still
    // counts that month in full.
    const double von = monat > FirstDayOfMonth(start) ? monat : start;
    const QDate a = dateFromDayNumber(von), b = dateFromDayNumber(ende);
    const int k = (b.year() - a.year()) * 12 + b.month() - a.month() + 1;
    return k > 0 ? GeteiltGerundet(rest, k) : rest;
}

// Gives two entries per goal: its rate on the first day of the start month and the same rate
// negated on the last day of the end month, so the entries of a goal cancel out.
std::vector<TSparWert> SparWerte(const std::vector<TSparziel>& ziele)
{
    std::vector<TSparWert> werte;
    for (const TSparziel& z : ziele) {
        werte.push_back({FirstDayOfMonth(z.Start), z.Monatlich});
        werte.push_back({LastDayOfMonth(z.Ende), -z.Monatlich});
    }
    std::stable_sort(werte.begin(), werte.end(), [](const TSparWert& a, const TSparWert& b) { return a.Datum < b.Datum; });
    return werte;
}

// Each change adds two points at the same date, the sum before and after it, which draws a
// vertical step. Rates of 100 and then 50 give the heights 0, 100, 100, 150 and a peak of 150.
// Without entries there are no points, and peak and dates stay 0.
TSparKurve SparKurve(std::vector<TSparWert> werte)
{
    std::stable_sort(werte.begin(), werte.end(), [](const TSparWert& a, const TSparWert& b) { return a.Datum < b.Datum; });
    TSparKurve k;
    std::int64_t s = 0;
    for (const TSparWert& w : werte) {
        k.Punkte.emplace_back(w.Datum, s);
        s += w.WertPlus;
        k.Punkte.emplace_back(w.Datum, s);
        k.Spitze = std::max(k.Spitze, s);
    }
    if (!werte.empty()) {
        k.Von = werte.front().Datum;
        k.Bis = werte.back().Datum;
    }
    return k;
}

// Zero still counts as available capital; the second text needs a negative sum.
QString FreiesKapitalText(std::int64_t frei)
{
    if (frei >= 0)
        return QStringLiteral("Sie haben <b>%1 €</b> an monatlich frei verfügbaren Kapital.").arg(BudgetZahl(frei));
    return QStringLiteral("Ihre Ausgaben übersteigen Ihrer Einnahmen. Sie haben kein frei verfügbares Kapital.");
}

void TSparziele::Laden(double heute)
{
    m_zeilen.clear();
    auto q = Abfrage(QStringLiteral("SELECT ID, Bezeichnung, Start, Ende, Betrag, Erreicht FROM Sparziele"));
    TVXDataSet* ds = q->GetDataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TSparziel z;
        z.ID = ds->Field(0).AsInteger();
        z.Bezeichnung = ds->Field(1).AsString();
        z.Start = ds->Field(2).IsNull() ? 0 : ds->Field(2).AsFloat();
        z.Ende = ds->Field(3).IsNull() ? 0 : ds->Field(3).AsFloat();
        z.Betrag = ds->Field(4).IsNull() ? 0 : toCents(ds->Field(4).AsFloat());
        z.Erreicht = ds->Field(5).IsNull() ? 0 : toCents(ds->Field(5).AsFloat());
        // The rate is not stored. It depends on today's date and is worked out at each load.
        z.Monatlich = BerechneSparrate(z.Betrag, z.Erreicht, z.Ende, z.Start, heute);
        m_zeilen.push_back(z);
    }
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(),
                     [](const TSparziel& a, const TSparziel& b) { return QString::localeAwareCompare(a.Bezeichnung, b.Bezeichnung) < 0; });
}

// Unlike a one-off amount, a goal whose ID is not found is stored as a new row, and the caller's
// ID is replaced.
void TSparziele::Speichern(TSparziel& ziel, double heute)
{
    auto* s = Tabelle<TDzoSparziele>(GlobalDzo::Sparziele);
    TVXTransaction tx(GlobalDatabase);
    if (ziel.ID > 0 && s->Seek(ziel.ID)) {
        s->Edit();
    } else {
        s->New();
        ziel.ID = s->GetID();
    }
    s->SetBezeichnung(ziel.Bezeichnung);
    s->SetStart(ziel.Start);
    s->SetEnde(ziel.Ende);
    s->SetBetrag(Euro(ziel.Betrag));
    s->SetErreicht(Euro(ziel.Erreicht));
    s->Post();
    tx.Commit();
    // Loading refreshes only the list, so the caller's own copy gets its rate here.
    ziel.Monatlich = BerechneSparrate(ziel.Betrag, ziel.Erreicht, ziel.Ende, ziel.Start, heute);
    Laden(heute);
}

void TSparziele::Loeschen(const std::vector<int>& ids)
{
    auto* s = Tabelle<TDzoSparziele>(GlobalDzo::Sparziele);
    TVXTransaction tx(GlobalDatabase);
    for (int id : ids)
        if (s->Seek(id))
            s->Delete();
    tx.Commit();
    const double heute = todayDayNumber();
    Laden(heute);
}

} // namespace px::planning
