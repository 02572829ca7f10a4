/*
 * Computes the household plan as one list of category rows with four amounts each, plus footer
 * sums in cents. BerechneHaushaltsplan sets the order: load the category rows, add the twelve
 * months of bookings and turn them into averages, then add the previous month, the current month
 * and the schedules, and sum up last. Aufbau holds what these steps share, namely the plan, the
 * index from category to row and one reused query object, whose result must be read before the
 * next step opens it again. Bookings are added up in cents, and amounts become euros only when
 * they are stored in a row.
 */
#include "planning/pages/uHaushaltsplan.h"

#include "base/CalendarDates.h"
#include "base/NumberDate.h"
#include "entities/bookings/uEinnahmeAusgabe.h"
#include "entities/uDzoSql.h"
#include "planning/pages/uZahlungenUebersicht.h"

#include <QDate>
#include <QHash>
#include <cmath>
#include <limits>

namespace px::planning {

using entities::BindDate;
using entities::BindInt;

namespace {

// Rows are only ever appended, so a position kept in m_index stays right. A reference to a row
// does not: the next append may move the list, so it must not be held across another Sicherstellen
// call.
class Aufbau {
public:
    Aufbau(TVXDatabase* db, int kontoId, int auswahl) : m_db(db), m_konto(kontoId), m_auswahl(auswahl), m_q(db->CreateSql()) {}

    THaushaltsplan plan;

    void Kategorien()
    {
        entities::OpenBound(m_q.get(), QStringLiteral("SELECT KategorieID, SortierID, Kategoriename FROM Kategorie WHERE BaumID = 1 OR KategorieID = 0"
                                                      " ORDER BY KategorieID"),
                            std::initializer_list<entities::TBoundValue>{});
        TVXDataSet* ds = m_q->GetDataSet();
        for (int r = 0; r < ds->RecordCount(); ++r)
            Anhaengen(ds->FieldAt(r, 0).AsInteger(), ds->FieldAt(r, 1).AsInteger(), ds->FieldAt(r, 2).AsString());
    }

    // Makes sure the category and its ancestors have a row; returns the category's row.
    THaushaltsZeile& Sicherstellen(int id)
    {
        int kette = 0;
        // Climbs from the category to its parents until one already has a row. A category 50 under
        // 40 under a known 7 adds rows for 50 and 40. Each pass adds its row before moving up, so
        // a loop among the parents ends at a category already seen; the limit of 64 is a further
        // stop.
        for (int k = id; !m_index.contains(k) && kette < 64; ++kette) {
            std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
            // A category that is not in the table still gets a row, at the top level and without a
            // name, so its amounts are not lost from the sums.
            int eltern = -1;
            QString name;
            if (entities::OpenBound(q.get(), QStringLiteral("SELECT SortierID, Kategoriename FROM Kategorie WHERE KategorieID = :id"), {BindInt(QStringLiteral("id"), k)})) {
                eltern = q->GetDataSet()->FieldAt(0, 0).AsInteger();
                name = q->GetDataSet()->FieldAt(0, 1).AsString();
            }
            Anhaengen(k, eltern, name);
            if (eltern <= 0)
                break;
            k = eltern;
        }
        // The id has a row by now: either it was there before the loop or the first pass added it.
        return plan.Zeilen[m_index.value(id)];
    }

    // Per category of the first column: the chosen side of the booked amounts in [von, bis).
    template <typename F>
    void Buchungen(double von, double bis, F&& setze)
    {
        // Each booking is rounded to cents before summing, so the total is not blurred by
        // fractions. Expenses and income are summed apart because the choice between them is made
        // later, per row. The upper limit is exclusive, since a Valuta may carry a time of day.
        QString sql = QStringLiteral(
            "SELECT Buchung.KategorieID1, Sum(IIf(Buchung.BetragEUR < 0, Round(Buchung.BetragEUR * 100), 0)),"
            " Sum(IIf(Buchung.BetragEUR > 0, Round(Buchung.BetragEUR * 100), 0)), Min(Buchung.Valuta), Max(Buchung.Valuta)"
            " FROM Buchung INNER JOIN KontoIntern ON Buchung.KontoID = KontoIntern.KontoID"
            " WHERE Buchung.Valuta >= :von AND Buchung.Valuta < :bis AND Buchung.Standort = 3 AND KontoIntern.KontoTyp <> 601"
            " AND Buchung.KategorieID1 NOT IN (1, 2, 3) AND ") + entities::ZaehltAlsEinnahmeAusgabe();
        QList<entities::TBoundValue> werte{BindDate(QStringLiteral("von"), von), BindDate(QStringLiteral("bis"), bis)};
        if (m_konto > 0) {
            sql += QStringLiteral(" AND Buchung.KontoID = :konto");
            werte << BindInt(QStringLiteral("konto"), m_konto);
        }
        sql += QStringLiteral(" GROUP BY Buchung.KategorieID1");
        entities::OpenBound(m_q.get(), sql, werte);
        TVXDataSet* ds = m_q->GetDataSet();
        // The result is copied out in full before the first callback runs, so a callback may open
        // queries without disturbing the rows still to come.
        struct Zeile {
            int kat;
            qint64 cent;
            double min, max;
        };
        QList<Zeile> zeilen;
        for (int r = 0; r < ds->RecordCount(); ++r) {
            const qint64 aus = qint64(std::llround(ds->FieldAt(r, 1).AsFloat()));
            const qint64 ein = qint64(std::llround(ds->FieldAt(r, 2).AsFloat()));
            // With both sides chosen this is the balance: 100 in and 100 out give 0. The callback
            // is still called then, because the booking dates count even if the amount does not.
            const qint64 v = m_auswahl == EAAuswahl::NurEinnahmen ? ein : m_auswahl == EAAuswahl::NurAusgaben ? aus : ein + aus;
            zeilen << Zeile{ds->FieldAt(r, 0).AsInteger(), v, ds->FieldAt(r, 3).AsFloat(), ds->FieldAt(r, 4).AsFloat()};
        }
        for (const Zeile& z : zeilen)
            setze(z.kat, z.cent, z.min, z.max);
    }

    // The monthly amount the running schedules of a category plan, on the chosen side.
    double Plan(int kategorie, double jetzt)
    {
        // Both ends of a schedule are measured against the day 31 days ahead. One that starts in
        // 20 days therefore counts already, and one that ends in 20 days no longer does.
        QString sql = QStringLiteral(
            "SELECT BetragEUR, Extern, WocheMonat, Turnus FROM Termine WHERE KategorieID1 = :kat AND StartDatum < :grenze"
            " AND (EndDatum IS NULL OR EndDatum = 0 OR EndDatum > :grenze)");
        if (m_auswahl == EAAuswahl::NurEinnahmen)
            sql += QStringLiteral(" AND BetragEUR > 0");
        else if (m_auswahl == EAAuswahl::NurAusgaben)
            sql += QStringLiteral(" AND BetragEUR < 0");
        QList<entities::TBoundValue> werte{BindInt(QStringLiteral("kat"), kategorie), BindDate(QStringLiteral("grenze"), jetzt + 31)};
        if (m_konto > 0) {
            sql += QStringLiteral(" AND KontoID = :konto");
            werte << BindInt(QStringLiteral("konto"), m_konto);
        }
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        entities::OpenBound(q.get(), sql, werte);
        TVXDataSet* ds = q->GetDataSet();
        double summe = 0;
        for (int r = 0; r < ds->RecordCount(); ++r) {
            // A set Extern flag turns the sign of the stored amount.
            const double betrag = ds->FieldAt(r, 1).AsBoolean() ? -ds->FieldAt(r, 0).AsFloat() : ds->FieldAt(r, 0).AsFloat();
            // Brings every rhythm to a month before adding, for instance 300 every three months to
            // 100. The sum is left unrounded for the caller.
            summe += MonatsBetrag(betrag, ds->FieldAt(r, 2).AsBoolean(), ds->FieldAt(r, 3).AsInteger());
        }
        return summe;
    }

    // Looks only at the end date, measured against today and not 31 days ahead as in Plan. A
    // category can thus be listed here although Plan then returns 0 for it.
    QList<int> AktiveKategorien(double heute)
    {
        // Split parents (1 to 3) would count their parts twice.
        QString sql = QStringLiteral("SELECT KategorieID1 FROM Termine WHERE (EndDatum > :datum OR EndDatum = 0 OR EndDatum IS NULL)"
                                     " AND KategorieID1 NOT IN (1, 2, 3)");
        QList<entities::TBoundValue> werte{BindDate(QStringLiteral("datum"), heute)};
        if (m_konto > 0) {
            sql += QStringLiteral(" AND KontoID = :konto");
            werte << BindInt(QStringLiteral("konto"), m_konto);
        }
        sql += QStringLiteral(" GROUP BY KategorieID1");
        entities::OpenBound(m_q.get(), sql, werte);
        QList<int> ids;
        for (int r = 0; r < m_q->GetDataSet()->RecordCount(); ++r)
            ids << m_q->GetDataSet()->FieldAt(r, 0).AsInteger();
        return ids;
    }

private:
    void Anhaengen(int id, int eltern, const QString& name)
    {
        // The first entry for a category wins; a second one would leave two rows and an index that
        // knows only one.
        if (m_index.contains(id))
            return;
        THaushaltsZeile z;
        z.KategorieID = id;
        z.SortierID = eltern;
        z.Kategoriename = name;
        // The size before appending is the new row's position, so this has to come before the
        // append.
        m_index.insert(id, int(plan.Zeilen.size()));
        plan.Zeilen << z;
    }

    TVXDatabase* m_db;
    int m_konto, m_auswahl;
    std::unique_ptr<TVXSqlBase> m_q;
    QHash<int, int> m_index;
};

double Euro(qint64 cent) { return double(cent) / 100.0; }

} // namespace

// Whole months of 30 days, rounded down: 100 days read as 3 months and 329 as 10, while 330 days
// and more already use the fixed text with 12.
QString DurchschnittTitel(int spanneTage)
{
    const int monate = spanneTage / 30;
    if (monate > 10)
        return QStringLiteral("Durchschnitt der letzten 12 Monate (real)");
    return QStringLiteral("Durchschnitt der letzten %1 Monate (real)").arg(monate);
}

THaushaltsplan BerechneHaushaltsplan(TVXDatabase* db, int kontoId, double jetzt, int auswahl)
{
    if (!db)
        return {};
    Aufbau a(db, kontoId, auswahl);
    const double heute = std::floor(jetzt);
    const double m0 = FirstOfMonth(heute);
    const double m1 = FirstOfMonth(m0 - 1);
    // Going back 360 days from the first lands a few days into the same month of the year before,
    // and FirstOfMonth then takes its beginning. From 1 May 2024 this gives 7 May 2023 and so 1
    // May 2023.
    const double m12 = FirstOfMonth(m0 - 360);
    // Comes first so that the rows follow the category ids; Sicherstellen then has to query and
    // append only what this list lacks.
    a.Kategorien();

    // Start values that cross over: without a booking the latest date stays below the earliest,
    // and the span becomes 0.
    double frueheste = jetzt, spaeteste = 0;
    a.Buchungen(m12, heute + 1, [&](int kat, qint64 cent, double min, double max) {
        frueheste = std::min(frueheste, min);
        spaeteste = std::max(spaeteste, max);
        if (cent != 0) {
            THaushaltsZeile& z = a.Sicherstellen(kat);
            z.Zahlung = true;
            z.BetragGesamt = Euro(cent);
        }
    });
    THaushaltsplan& p = a.plan;
    // Counts calendar days, so the time of day at either end has no effect.
    p.SpanneTage = spaeteste > frueheste ? int(std::floor(spaeteste) - std::floor(frueheste)) : 0;
    p.DurchschnittSichtbar = p.SpanneTage > 90;
    p.DurchschnittTitel = DurchschnittTitel(p.SpanneTage);
    // 1200 euros over 360 days become 1200 / 12 = 100. Up to 90 days the row keeps the plain
    // total, and SummeGesamt below stays 0.
    if (p.DurchschnittSichtbar)
        for (THaushaltsZeile& z : p.Zeilen)
            if (z.BetragGesamt != 0)
                z.BetragGesamt = RoundTo(2, z.BetragGesamt / (p.SpanneTage / 30.0));

    a.Buchungen(m1, m0, [&](int kat, qint64 cent, double, double) {
        if (cent != 0) {
            THaushaltsZeile& z = a.Sicherstellen(kat);
            z.Zahlung = true;
            z.BetragLetzterMonat = Euro(cent);
        }
    });
    a.Buchungen(m0, heute + 1, [&](int kat, qint64 cent, double, double) {
        if (cent != 0) {
            THaushaltsZeile& z = a.Sicherstellen(kat);
            z.Zahlung = true;
            z.BetragAktuellerMonat = Euro(cent);
        }
    });
    // The ids arrive as a finished list, so Plan and Sicherstellen can query inside the loop. The
    // row is marked even when the planned amount is 0.
    for (int kat : a.AktiveKategorien(heute)) {
        const double monat = RoundTo(2, a.Plan(kat, jetzt));
        THaushaltsZeile& z = a.Sicherstellen(kat);
        z.Zahlung = true;
        z.BetragMonatlichPlan = monat;
    }
    // Adds the rounded row amounts, so the footer matches the rows. A row carries only its own
    // category's amounts, not those of its children, so nothing is counted twice.
    for (const THaushaltsZeile& z : p.Zeilen) {
        p.SummePlan += toCents(z.BetragMonatlichPlan);
        p.SummeAktuell += toCents(z.BetragAktuellerMonat);
        p.SummeLetzter += toCents(z.BetragLetzterMonat);
        if (p.DurchschnittSichtbar)
            p.SummeGesamt += toCents(z.BetragGesamt);
    }
    return p;
}

} // namespace px::planning
