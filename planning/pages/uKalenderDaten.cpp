/*
 * Fills a calendar grid of KalenderTage days with entries and turns the result into lines for
 * printing. Fuellen asks four sources one after the other: stored bookings, schedules projected
 * forward, the rows of loan plans and the expected tax result. Each appends to the day cells of
 * the same TKalenderMonat and finds its cell through IndexVon. Loans and tax come through the
 * callbacks KreditPlaene and Steuer, which StandardQuellen connects to the program; while one is
 * unset, its entries are simply left out.
 */
#include "planning/pages/uKalenderDaten.h"

#include "base/CalendarDates.h"
#include "base/NumberDate.h"
#include "data/financing/uDBModule.h"
#include "entities/financing/uKreditKonten.h"
#include "entities/uDzoSql.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uHypo.h"
#include "financing/store/uKreditSpeicher.h"
#include "shell/main/uMainCommands.h"

#include <QDate>
#include <QHash>
#include <cmath>

namespace px::planning {

using entities::BindDate;
using entities::BindInt;

namespace {

constexpr int kPlanMonate = 600;
constexpr int kKontoHypothek = 304, kKontoBauspar = 204;

std::unique_ptr<TVXSqlBase> Abfrage(TVXDatabase* db, const QString& text, const QList<entities::TBoundValue>& werte)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    entities::OpenBound(q.get(), text, werte);
    return q;
}

// Id 0 means no category and costs no query. An id without a record gives an empty name as well.
QString Kategoriename(TVXDatabase* db, int id)
{
    if (id == 0)
        return QString();
    auto q = Abfrage(db, QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = :id"), {BindInt(QStringLiteral("id"), id)});
    TVXDataSet* ds = q->GetDataSet();
    return ds->RecordCount() > 0 ? ds->FieldAt(0, 0).AsString() : QString();
}

} // namespace

TKalenderDaten::TKalenderDaten(TVXDatabase* db) : m_db(db) {}

// Both callbacks can be replaced afterwards. The loan callback holds a copy of the database
// pointer and not this object, so the database has to live as long as the callback is used.
void TKalenderDaten::StandardQuellen()
{
    Steuer = [](int jahr, double& b1, double& b2) {
        // The hook is looked up at each call, so it may be registered after this method has run.
        // Without one the result is -1, which SteuerEintrag takes as no result because it accepts
        // only 1.
        const auto& hook = shell::ShellDienste().RunSteuerCalcEx;
        return hook ? hook(QString(), jahr, b1, b2) : -1;
    };
    TVXDatabase* db = m_db;
    KreditPlaene = [db](int kontoId) {
        int plan = -1, index = -1, typ = -1;
        // An account without loan data gives an empty list, as does a financing module that did
        // not open. Kredite then passes over the account.
        if (!entities::GetKreditDaten(db, kontoId, plan, index, typ) || index < 0)
            return std::vector<std::shared_ptr<THypo>>{};
        data::financing::TDBMod& mod = data::financing::DBMod();
        if (mod.OpenFailed)
            return std::vector<std::shared_ptr<THypo>>{};
        financing::TKreditSpeicher store(mod);
        return store.GetKreditPlaene(plan, index, typ, kPlanMonate);
    };
}

// Returns the Monday of the week that holds the first of the month. For 15 May 2024 that is Monday
// 29 April, since 1 May was a Wednesday.
double TKalenderDaten::ErsterTag(double datum) { return WochenanfangMontag(FirstOfMonth(std::floor(datum))); }

int TKalenderDaten::IndexVon(double erster, double datum)
{
    // Cells are counted from 1 so that 0 can mean outside the grid; callers subtract 1 for the
    // array. Both dates are cut to whole days: a booking at noon of the first day still gives 1.
    const int i = int(std::floor(datum) - std::floor(erster)) + 1;
    return i >= 1 && i <= KalenderTage ? i : 0;
}

TKalenderMonat TKalenderDaten::Fuellen(double erster, int kontoId) const
{
    TKalenderMonat m;
    m.Erster = std::floor(erster);
    // Without a database the month comes back empty, but with its first day set.
    if (!m_db)
        return m;
    const double heute = std::floor(todayDayNumber());
    const double letzter = m.Erster + KalenderTage - 1;
    // A grid wholly in the past shows bookings only, one wholly in the future the projections
    // only, and the grid around today both. The order of the calls is also the order of the
    // entries within a day: bookings, schedules, loans, tax.
    if (heute >= m.Erster)
        Buchungen(m, kontoId);
    if (heute <= letzter) {
        Termine(m, kontoId);
        Kredite(m, kontoId, heute);
    }
    SteuerEintrag(m);
    return m;
}

void TKalenderDaten::Buchungen(TKalenderMonat& m, int kontoId) const
{
    // Nearly every booking has SplittID 0: that index would walk them all, the day range few.
    QString sql = QStringLiteral(
        "SELECT BuchungID, Valuta, Empfaenger, Standort, Verwendungszweck1bis8, Art, BetragEUR FROM Buchung"
        " WHERE Valuta >= :von AND Valuta < :bis AND +SplittID = 0");
    QList<entities::TBoundValue> werte{BindDate(QStringLiteral("von"), m.Erster), BindDate(QStringLiteral("bis"), m.Erster + KalenderTage)};
    if (kontoId != 0) {
        sql += QStringLiteral(" AND KontoID = :konto");
        werte << BindInt(QStringLiteral("konto"), kontoId);
    }
    sql += QStringLiteral(" ORDER BY Valuta");
    auto q = Abfrage(m_db, sql, werte);
    TVXDataSet* ds = q->GetDataSet();
    for (int r = 0; r < ds->RecordCount(); ++r) {
        const int i = IndexVon(m.Erster, ds->FieldAt(r, 1).AsFloat());
        // This is the booking's Standort, which serves as the entry's kind. The column named Art
        // is read further down and only picks the image.
        const int art = ds->FieldAt(r, 3).AsInteger();
        if (i == 0 || art == EintragArt::Auftrag)
            continue;
        m.Tage[size_t(i - 1)] << TKalenderEintrag{ds->FieldAt(r, 0).AsInteger(), ds->FieldAt(r, 2).AsString(), art,
                                                  ds->FieldAt(r, 4).AsString(), ArtToImageIndex(ds->FieldAt(r, 5).AsInteger()),
                                                  ds->FieldAt(r, 6).AsFloat()};
    }
}

void TKalenderDaten::Termine(TKalenderMonat& m, int kontoId) const
{
    QString sql = QStringLiteral(
        "SELECT TerminID, Art, Turnus, WocheMonat, AnfangsTag, LetzteAusfuehrung, NextTermin, EndDatum, Empfaenger,"
        " Verwendungszweck1bis8, BetragEUR, Extern FROM Termine WHERE SplittID = 0");
    QList<entities::TBoundValue> werte;
    if (kontoId != 0) {
        sql += QStringLiteral(" AND KontoId = :konto");
        werte << BindInt(QStringLiteral("konto"), kontoId);
    }
    sql += QStringLiteral(" ORDER BY NextTermin");
    auto q = Abfrage(m_db, sql, werte);
    TVXDataSet* ds = q->GetDataSet();
    const double ende = m.Erster + KalenderTage; // the day after the last cell
    for (int r = 0; r < ds->RecordCount(); ++r) {
        const int turnus = ds->FieldAt(r, 2).AsInteger();
        // A turnus of -1 never reaches the calendar, not even with its stored next date.
        if (turnus == -1)
            continue;
        const bool woche = ds->FieldAt(r, 3).AsBoolean();
        const int tag = ds->FieldAt(r, 4).AsInteger();
        const double letzte = ds->FieldAt(r, 5).AsFloat();
        const double endDatum = ds->FieldAt(r, 7).AsFloat();
        // A repeating payment that has been carried out before continues from its last execution.
        // One-time payments, and those not yet carried out, start at the stored next date.
        double d = turnus != 0 && letzte > 0 ? NextTerminDatum(woche, turnus, tag, letzte) : ds->FieldAt(r, 6).AsFloat();
        const int art = ds->FieldAt(r, 1).AsInteger();
        const double betrag = ds->FieldAt(r, 11).AsBoolean() ? -ds->FieldAt(r, 10).AsFloat() : ds->FieldAt(r, 10).AsFloat();
        // A step that does not move the date forward (no valid date) ends the payment's expansion.
        while (d > 0 && d < ende) {
            // The end date itself still counts; only a later occurrence stops the series.
            if (endDatum > 0 && d > endDatum)
                break;
            const int i = IndexVon(m.Erster, d);
            // Occurrences before the grid are stepped through without an entry. A monthly payment
            // last made in January thus walks through the months up to a grid in May.
            if (d >= m.Erster && i > 0)
                m.Tage[size_t(i - 1)] << TKalenderEintrag{ds->FieldAt(r, 0).AsInteger(), ds->FieldAt(r, 8).AsString(), EintragArt::Termin,
                                                          ds->FieldAt(r, 9).AsString(), ArtToImageIndex(art), betrag};
            // Without a repeat interval there is only this one date.
            if (turnus <= 0)
                break;
            const double weiter = NextTerminDatum(woche, turnus, tag, d);
            if (!(weiter > d))
                break;
            d = weiter;
        }
    }
}

void TKalenderDaten::Kredite(TKalenderMonat& m, int kontoId, double heute) const
{
    if (!KreditPlaene)
        return;
    auto q = Abfrage(m_db,
                     QStringLiteral("SELECT KontoID, Kontoname, GegenkontoID, TilgungskategorieID, ZinskategorieID FROM KontoIntern"
                                    " WHERE KontoTyp = :hypo OR KontoTyp = :bauspar ORDER BY KontoID"),
                     {BindInt(QStringLiteral("hypo"), kKontoHypothek), BindInt(QStringLiteral("bauspar"), kKontoBauspar)});
    TVXDataSet* ds = q->GetDataSet();
    const double letzter = m.Erster + KalenderTage - 1;
    for (int r = 0; r < ds->RecordCount(); ++r) {
        const int konto = ds->FieldAt(r, 0).AsInteger();
        const int zahler = ds->FieldAt(r, 2).AsInteger();
        // The loan account shows the change in its debt, the paying account the instalment. With
        // account 0 both are shown, so one plan row can give two entries on the same day.
        const bool kredit = kontoId == 0 || kontoId == konto;
        const bool rate = kontoId == 0 || kontoId == zahler;
        if (!kredit && !rate)
            continue;
        // Asked for only after the filter above, so no plans are fetched for loans that the chosen
        // account has no part in.
        const std::vector<std::shared_ptr<THypo>> plaene = KreditPlaene(konto);
        if (plaene.empty())
            continue;
        const QString kontoname = ds->FieldAt(r, 1).AsString();
        const QString tilgungKat = Kategoriename(m_db, ds->FieldAt(r, 3).AsInteger());
        const QString zinsKat = Kategoriename(m_db, ds->FieldAt(r, 4).AsInteger());
        QString zahlername;
        // A loan without a paying account keeps its instalment entry, only with no name after the
        // text.
        if (zahler != 0) {
            auto n = Abfrage(m_db, QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = :id"), {BindInt(QStringLiteral("id"), zahler)});
            if (n->GetDataSet()->RecordCount() > 0)
                zahlername = n->GetDataSet()->FieldAt(0, 0).AsString();
        }
        for (const auto& plan : plaene) {
            const TRecLst<THypoRec>& zeilen = plan->Rows();
            for (int z = 1; z < zeilen.Count(); ++z) {
                const THypoRec& row = zeilen[z];
                // Plan rows count their days in the 360-day year, so the date has to be converted
                // before it is compared with calendar days.
                const double datum = Day360ToDate(row.Tag);
                // Leaving the loop here relies on the rows being in date order.
                if (datum > letzter)
                    break;
                const bool ereignis = row.Code == HypoCode::Zinswechsel || row.Code == HypoCode::Tilgungswechsel || row.Code == HypoCode::Nominalzins;
                // Plan rows up to and including today are dropped. Rows without a payment are
                // dropped too, unless they mark a change of interest or repayment; such a row can
                // still show a changed debt.
                if (datum <= heute || (row.Zahlung == 0 && !ereignis))
                    continue;
                const int i = IndexVon(m.Erster, datum);
                if (i == 0)
                    continue;
                // The signs are turned for display: a debt that changes by -500 appears as 500, an
                // instalment of 800 as -800. Amounts of a tenth of a cent or less are treated as
                // zero.
                if (kredit && std::fabs(row.Aenderung) > 0.001)
                    m.Tage[size_t(i - 1)] << TKalenderEintrag{konto, QStringLiteral("Kredittilgung ") + kontoname, EintragArt::Kredit, tilgungKat, -1,
                                                              -row.Aenderung};
                if (rate && std::fabs(row.Zahlung) > 0.001)
                    m.Tage[size_t(i - 1)] << TKalenderEintrag{konto, QStringLiteral("Kreditrate ") + zahlername, EintragArt::Kredit, zinsKat, -1,
                                                              -row.Zahlung};
            }
        }
    }
}

void TKalenderDaten::SteuerEintrag(TKalenderMonat& m) const
{
    if (SteuerJahr == 0 || !Steuer)
        return;
    const double silvester = toDayNumber(QDate(SteuerJahr, 12, 31));
    // The grid is checked before the tax callback runs, so the calculation is spared for months
    // that do not show 31 December. The January grid can show it too: the one for January 2025
    // begins on 30 December 2024.
    const int i = IndexVon(m.Erster, silvester);
    if (i == 0)
        return;
    double b1 = 0, b2 = 0;
    // The result belongs to the year whose last day shows it.
    if (Steuer(SteuerJahr, b1, b2) != 1 || toCents(b2) == 0)
        return;
    const QString text = b2 >= 0 ? QStringLiteral("Zu erwartende Steuerrückerstattung:") : QStringLiteral("Zu erwartende Steuernachzahlung:");
    // The entry has no record of its own, so the tax year takes the place of the id.
    m.Tage[size_t(i - 1)] << TKalenderEintrag{SteuerJahr, text, EintragArt::Steuer, QString(), -1, b2};
}

// The column order has to match the lists built in KalenderDruckZeilen.
QStringList KalenderDruckKopf()
{
    return {QStringLiteral("Datum"), QStringLiteral("Empfänger/Auftragg."), QStringLiteral("Betrag (€)"), QStringLiteral("Verwendungszweck")};
}

QList<QStringList> KalenderDruckZeilen(const TKalenderMonat& m, double monat)
{
    // Any day of the wanted month will do, as only year and month are compared.
    const QDate ziel = dateFromDayNumber(std::floor(monat));
    QList<QStringList> zeilen;
    for (int i = 0; i < KalenderTage; ++i) {
        const double tag = m.Erster + i;
        const QDate d = dateFromDayNumber(tag);
        // The grid also holds days of the neighbouring months; without this check their entries
        // would be printed in two months. Days without entries give no line.
        if (d.year() != ziel.year() || d.month() != ziel.month())
            continue;
        for (const TKalenderEintrag& e : m.Tage[size_t(i)])
            if (e.Art != EintragArt::Auftrag)
                zeilen << QStringList{formatDate(tag), e.Text, KalenderBetrag(e.Betrag), e.Zweck};
    }
    return zeilen;
}

} // namespace px::planning
