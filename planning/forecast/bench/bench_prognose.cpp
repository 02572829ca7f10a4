// The forecast of all accounts to 24 months over 500 standing orders, 10 loan plans and 1,000,000
// bookings (PX_BENCH_BUCHUNGEN for another count; 2,000 of them dated ahead), interest included,
// beside its floor: the same rows read raw through SQLCipher and the same arithmetic in a plain loop;
// and the start page's balance of one account in 12 months.
// Aim: within twice the floor, and under 100 ms.
#include "../../../financing/engine/tests/HypoFixtures.h"
#include "base/CalendarDates.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uEntities.h"
#include "financing/engine/uDay360.h"
#include "planning/forecast/uPrognose.h"
#include "platform/Clock.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace px;

namespace {

// PX_BENCH_BUCHUNGEN sets another count of bookings; the smoke run keeps its tiny one.
int Buchungszahl()
{
    // The conversion gives 0 when the variable is unset or no number, and such a value falls back
    // to the standard size, as a negative one does.
    const int wunsch = qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN");
    return bench::Smoke() || wunsch <= 0 ? bench::Size(1000000, 400) : wunsch;
}

// The order counts: kVoraus needs kBuchungen set before it. With PX_BENCH_BUCHUNGEN at 500 it is
// cut from 2000 to 500, so there are never more bookings ahead than bookings.
const int kTermine = bench::Size(500, 10), kBuchungen = Buchungszahl(), kVoraus = std::min(bench::Size(2000, 20), kBuchungen), kKredite = 10,
          kKonten = 20;
// The fixed today for the data, the raw calculation and the clock set in main. All three must use
// the same day, or the forecast and the floor would cover different periods.
const QDate kHeute(2024, 6, 14);
QString g_datei;
std::map<std::string, double> g_best;
int g_zeilen = 0, g_rohZeilen = 0;
double g_summe = 0, g_rohSumme = 0;

// Keeps the shortest time under each name, since a disturbance by the machine can only lengthen a
// run.
void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

// Accounts 1..10 giro with a rate, 11..20 loan accounts (type 304) paid from account i - 10.
void Prepare()
{
    if (!CreateDatenbank(g_datei, QString()) || !OpenDatenbank(g_datei, QString(), true)) {
        px::bench::DruckIn(stderr, "cannot create the data file\n");
        std::exit(1);
    }
    {
    // The inner block ends the statement and the transaction before CloseDatenbank takes away the
    // database they work on.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    TVXTransaction tx(GlobalDatabase);
    q->SetSqlText(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, Eroeffnungssaldo, Kontostand,"
                                 " Bankkontostand, SaldoVom, HabenZins, SollZins, Anzeigen, GegenkontoID, Abgleichgenauigkeit)"
                                 " VALUES (:id, :name, :typ, 'EUR', 0, 0, :stand, :stand, :vom, :haben, :soll, TRUE, :gegen, 0)"));
    for (int k = 1; k <= kKonten; ++k) {
        // Accounts 11 to 20 are the loans. They get no interest rates, so the interest step leaves
        // them out, and account 11 names account 1 as its counter account, 12 names 2, and so on.
        const bool kredit = k > kKonten - kKredite;
        q->SetParam(QStringLiteral("id"), k, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("name"), QStringLiteral("Konto %1").arg(k), TFieldType::ftString);
        q->SetParam(QStringLiteral("typ"), kredit ? 304 : 101, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("stand"), kredit ? -100000.0 : 1000.0 * k, TFieldType::ftFloat);
        // Ten days before today, 4 June 2024, so the interest starts before the first forecast
        // row.
        q->SetParam(QStringLiteral("vom"), toDayNumber(kHeute.addDays(-10)), TFieldType::ftFloat);
        q->SetParam(QStringLiteral("haben"), kredit ? 0.0 : 1.5, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("soll"), kredit ? 0.0 : 9.0, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("gegen"), kredit ? k - kKredite : 0, TFieldType::ftInteger);
        q->ExecSql();
    }
    q->SetSqlText(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, StartDatum, EndDatum, LetzteAusfuehrung, NextTermin, "
                                 "WocheMonat, Turnus, AnfangsTag, Vorlaufzeit, Nachfragen, NochFaellige, Status, Empfaenger, EmpfBLZ, "
                                 "EmpfKontonummer, BetragEUR, Waehrung, KategorieID1, Kategorie1, Verwendungszweck1bis8, ZAst, MWSTSatz, "
                                 "Inhaberkontoname, LiquidActive, LiquidProzent, LiquidBetrag, LiquidStart) VALUES "
                                 "(:id, :konto, 10, 0, :start, 0, 0, :start, FALSE, 1, :tag, 0, FALSE, 0, 0, :name, '37040044', "
                                 "'532013000', :betrag, 'EUR', 0, 'Keine', :zweck, 0, 19, 'Konto', FALSE, 3, 0, :start)"));
    for (int i = 0; i < kTermine; ++i) {
        // Spreads the first dates over 15 June to 12 July 2024, all after today. No start falls on
        // the 29th or 31st, so short months cause few shifted dates.
        const QDate start = kHeute.addDays(1 + i % 28);
        q->SetParam(QStringLiteral("id"), i + 1, TFieldType::ftInteger);
        // Standing orders go to the ten giro accounts only; the loan accounts move through their
        // plans.
        q->SetParam(QStringLiteral("konto"), 1 + i % (kKonten - kKredite), TFieldType::ftInteger);
        q->SetParam(QStringLiteral("start"), toDayNumber(start), TFieldType::ftFloat);
        q->SetParam(QStringLiteral("tag"), start.day(), TFieldType::ftInteger);
        q->SetParam(QStringLiteral("name"), QStringLiteral("Empfänger %1").arg(i % 300), TFieldType::ftString);
        // Always a debit with varying cents: i = 5 gives -15.05 and i = 95 gives -15.95.
        q->SetParam(QStringLiteral("betrag"), -(10 + i % 90) - (i % 100) / 100.0, TFieldType::ftFloat);
        q->SetParam(QStringLiteral("zweck"), QStringLiteral("Vertrag %1").arg(i), TFieldType::ftString);
        q->ExecSql();
    }
    tx.Commit();
    }
    // The program's connection must be closed before the same file is filled through a second, raw
    // one.
    CloseDatenbank();
    // The bookings straight through the engine: one transaction, one prepared statement, the insert
    // triggers away meanwhile and the month sums added by one statement after the rows, as a batch of
    // new bookings leaves them.
    sqlite3* db = bench::OeffneRoh(g_datei);
    // A negative cache size counts in KiB, so this allows 256 MiB of pages.
    bench::Pruefe(sqlite3_exec(db, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr), db);
    bench::Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    // What is taken away here is handed to SummenUndTriggerZurueck after the rows, which has to
    // put it back.
    const bench::TEinfuegeAusloeser ausloeser = bench::EinfuegeTriggerAb(db);
    sqlite3_stmt* ins = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, "
                                     "Verwendungszweck1bis8, Kategorie1, Kategorie2, KategorieID1, Standort, Status, SplittID, MwstSatz, "
                                     "Inhaberkontoname) VALUES (?1, ?2, ?3, ?3, ?4, 'EUR', ?5, ?6, 'Keine', '', 0, ?7, 0, 0, 19, 'Konto')",
                                     -1, &ins, nullptr),
                  db);
    for (int i = 0; i < kBuchungen; ++i) {
        const bool voraus = i < kVoraus;
        // The bookings ahead lie 2 to 701 days after today, which is inside the forecast's 746
        // days to 30 June 2026, so each of them must turn up as a row. The others lie 0 to 999
        // days back and must not.
        const double valuta = toDayNumber(voraus ? kHeute.addDays(2 + i % 700) : kHeute.addDays(-(i % 1000)));
        const std::string name = "Empfänger " + std::to_string(i % 500), zweck = "Buchung " + std::to_string(i);
        sqlite3_bind_int(ins, 1, i + 1);
        sqlite3_bind_int(ins, 2, 1 + i % (kKonten - kKredite));
        // Noon instead of midnight, so value dates carry a time of day. A reader has to cut them
        // to the day and to include the whole last day of the period.
        sqlite3_bind_double(ins, 3, valuta + 0.5);
        // Odd numbers are debits, even ones credits, and the cents are added after the sign: i = 2
        // gives 7.02, i = 3 gives -7.97.
        sqlite3_bind_double(ins, 4, (i % 2 ? -1 : 1) * (5 + i % 300) + (i % 100) / 100.0);
        // The strings end with this pass while the binding outlives the reset, so SQLite is told
        // to keep its own copy.
        sqlite3_bind_text(ins, 5, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 6, zweck.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(ins, 7, voraus ? 2 : 0);
        bench::Pruefe(sqlite3_step(ins), db);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    // Still inside the transaction, so the rows, the month sums and the triggers reach the file
    // with one commit.
    bench::SummenUndTriggerZurueck(db, ausloeser);
    bench::Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    if (!OpenDatenbank(g_datei, QString(), true)) {
        px::bench::DruckIn(stderr, "cannot open the data file\n");
        std::exit(1);
    }
}

// Supplies the loan plans to the forecast and to the floor alike, so both work from the same rows.
// The plan is computed anew on each call, which puts that cost into the floor's time too. The
// amount grows with the account: 105000 for account 11, 150000 for account 20.
std::vector<std::shared_ptr<THypo>> Plan(int konto)
{
    // The financing engine computes each loan's plan for 600 months, as the store's plans are.
    auto h = std::shared_ptr<THypo>(px::test::makeAnnuity({.amount = 50000.0 + 5000 * konto, .rate = 4, .repayment = 2, .settleRhythm = 0}));
    h->CalcPlan(600);
    return {h};
}

void Prognose(benchmark::State& state)
{
    // A new forecast object for each pass, built inside the timed part, so that no result is
    // carried over from the pass before. The sum and the row count stay in globals for the
    // comparison in main.
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        planning::TPrognose p(GlobalDatabase);
        p.KreditPlaene = Plan;
        g_summe = p.BerechnePrognose(planning::EndeInMonaten(24));
        Keep("prognose", t.nsecsElapsed() / 1e6);
        g_zeilen = int(p.Zeilen().size());
        // Guards against a fast time for too little work. A monthly order starting on 1 July 2024
        // has 24 dates up to 30 June 2026, one starting on 15 June has 25, so 500 orders must give
        // at least 12000 rows.
        if (g_zeilen < kTermine * 24) {
            state.SkipWithError("too few rows");
            break;
        }
    }
}

void Saldo(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        planning::TPrognose p(GlobalDatabase);
        p.KreditPlaene = Plan;
        // The balance isn't needed further, so the compiler is kept from dropping it.
        benchmark::DoNotOptimize(p.GetPrognoseSaldo(1, planning::EndeInMonaten(12)));
        Keep("saldo", t.nsecsElapsed() / 1e6);
    }
}

// The floor: the same rows read raw, and the same arithmetic in a plain loop: the occurrences of the
// schedules with their yearly change, the loan plans' rows, the day-exact interest per account, all
// rows sorted by day with a running balance. What it leaves to the figure is building the program's
// row objects, their amount texts and the interest trace.
struct RohZeile {
    // One row of the floor. folge is the order of creation and decides between rows of the same
    // day; quelle is the index of its texts, or -1 for a row without any. The initialiser lists
    // further down rely on the order of these fields.
    double tag = 0, betrag = 0, mwst = 0, netto = 0;
    int folge = 0, konto = 0, quelle = -1;
};
// Not part of the result: the texts are copied so that the floor also pays for reading them.
struct RohTexte {
    std::string zweck, kat1, kat2, empf, blz, kto, inhaber;
};

std::string Text(sqlite3_stmt* s, int c)
{
    // The text is fetched before its length, because the length then refers to the UTF-8 form. A
    // null column gives an empty string.
    const auto* t = sqlite3_column_text(s, c);
    return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(s, c))) : std::string();
}

double RohPrognose(sqlite3* db)
{
    const double jetzt = nowDayNumber(), heute = std::floor(jetzt);
    const QDate e = kHeute.addMonths(24);
    // The period runs to the end of the month reached: 24 months from 14 June 2024 end on 30 June
    // 2026.
    const double ende = toDayNumber(QDate(e.year(), e.month(), e.daysInMonth()));
    const double jahresAnfang = toDayNumber(QDate(kHeute.year(), 1, 1));
    struct Konto {
        int id = 0, typ = 0, gegen = 0;
        double stand = 0, vom = 0, haben = 0, soll = 0;
    };
    std::vector<Konto> konten;
    std::vector<RohZeile> zeilen;
    std::vector<RohTexte> texte;
    std::map<int, std::vector<std::pair<double, double>>> bewegungen;
    // Adds a row cut to its day and records the same amount as a movement of its account, from
    // which the interest is worked out later. The opening row and the interest rows are added
    // without it, since they are no such movements.
    const auto zeile = [&](double tag, double betrag, int konto, int quelle, double mwst) {
        RohZeile z;
        z.tag = std::floor(tag);
        z.betrag = betrag;
        z.konto = konto;
        z.quelle = quelle;
        z.folge = int(zeilen.size());
        z.mwst = MwstAusBrutto(betrag, mwst);
        z.netto = NettoAusBrutto(betrag, mwst);
        zeilen.push_back(z);
        bewegungen[konto].push_back({z.tag, betrag});
    };
    sqlite3_stmt* s = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db, "SELECT KontoID, KontoTyp, Kontostand, SaldoVom, HabenZins, SollZins, GegenkontoID, Kontoname, Anzeigen FROM KontoIntern ORDER BY KontoID", -1, &s, nullptr), db);
    qint64 start = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // The fields are not in the order of the columns: the counter account is the third field
        // but column 6.
        Konto k{sqlite3_column_int(s, 0), sqlite3_column_int(s, 1), sqlite3_column_int(s, 6), sqlite3_column_double(s, 2),
                sqlite3_column_double(s, 3), sqlite3_column_double(s, 4), sqlite3_column_double(s, 5)};
        Text(s, 7);
        konten.push_back(k);
        start += toCents(k.stand);
    }
    sqlite3_finalize(s);
    // The opening row holds the sum of all accounts: 55000 from the giros and -1000000 from the
    // loans make -945000. Its folge 0 puts it ahead of everything else dated today.
    zeilen.push_back({heute, start / 100.0, 0, 0, 0, 0, -1});

    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "SELECT TerminID, KontoId, Art, Turnus, WocheMonat, AnfangsTag, NextTermin, EndDatum, BetragEUR, Extern,"
                                     " Verwendungszweck1bis8, Kategorie1, Kategorie2, Empfaenger, EmpfBLZ, EmpfKontonummer, Inhaberkontoname,"
                                     " MWSTSatz, LiquidActive, LiquidBetrag, LiquidProzent, LiquidStart, LiquidEnd FROM Termine WHERE SplittID = 0"
                                     " ORDER BY TerminID",
                                     -1, &s, nullptr),
                  db);
    while (sqlite3_step(s) == SQLITE_ROW) {
        // Column 18 is LiquidActive, column 2 the Art. The test data gives every schedule the
        // plain case, so none is dropped here.
        if (sqlite3_column_int(s, 18) || sqlite3_column_int(s, 2) != 10)
            continue;
        const int konto = sqlite3_column_int(s, 1);
        texte.push_back({Text(s, 10), Text(s, 11), Text(s, 12), Text(s, 13), Text(s, 14), Text(s, 15), Text(s, 16)});
        const planning::TAnpassung anpassung{sqlite3_column_double(s, 19), sqlite3_column_double(s, 20), sqlite3_column_double(s, 21),
                                             sqlite3_column_double(s, 22)};
        // The amount of a row marked Extern counts with the opposite sign.
        const double betrag = sqlite3_column_int(s, 9) ? -sqlite3_column_double(s, 8) : sqlite3_column_double(s, 8);
        const int turnus = sqlite3_column_int(s, 3), tagCode = sqlite3_column_int(s, 5);
        const bool woche = sqlite3_column_int(s, 4);
        const double endDatum = sqlite3_column_double(s, 7), mwst = sqlite3_column_double(s, 17);
        // The yearly change: the steps on the start and its anniversaries reached so far, counted on
        // as the occurrences go forward.
        const QDate anfang = dateFromDayNumber(anpassung.Start);
        int schritte = 0;
        double naechster = anpassung.Start;
        // Walks from the next date to the end of the period. An occurrence on the end date itself
        // still counts, and an end date of 0 sets no limit. The step forward is at the foot of the
        // loop.
        for (double d = std::floor(sqlite3_column_double(s, 6)); d > 0 && d <= ende && !(endDatum > 0 && endDatum < d);) {
            // Dates are midnights and the clock stands at 10:30, so an occurrence of today is
            // already past and makes no row.
            if (d >= jetzt) {
                double b = betrag;
                if (anpassung.Betrag != 0 || anpassung.Prozent != 0) {
                    // An end of about zero means the change goes on without limit; otherwise no
                    // step is counted from the end date on.
                    const double grenze = anpassung.Ende - 1 <= 100 ? d : std::min(d, anpassung.Ende - 1);
                    // The start counts as the first step, so the very first occurrence is already
                    // changed: at 3 percent -100 becomes -103, and -106.09 from the first
                    // anniversary. Anniversaries are counted from the start and not from the one
                    // before, so a start on 29 February returns to that day in leap years.
                    for (; naechster <= grenze; naechster = toDayNumber(anfang.addYears(schritte)))
                        ++schritte;
                    // A fixed amount goes before a percentage; the percentage compounds step by
                    // step.
                    if (anpassung.Betrag != 0)
                        b += schritte * anpassung.Betrag;
                    else
                        for (int i = 0; i < schritte; ++i)
                            b += anpassung.Prozent / 100 * b;
                }
                zeile(d, b, konto, int(texte.size()) - 1, mwst);
            }
            const double weiter = std::floor(NextTerminDatum(woche, turnus, tagCode, d));
            // A rhythm that doesn't lead to a later day ends the schedule here, which keeps the
            // loop from running forever.
            if (!(weiter > d))
                break;
            d = weiter;
        }
    }
    sqlite3_finalize(s);

    for (const Konto& k : konten) {
        if (k.typ != 304)
            continue;
        for (const auto& plan : Plan(k.id)) {
            const TRecLst<THypoRec>& r = plan->Rows();
            // Row 0 is passed over. Leaving at the first date after the end relies on the plan's
            // rows being in date order.
            for (int i = 1; i < r.Count(); ++i) {
                const double datum = Day360ToDate(r[i].Tag);
                if (datum > ende)
                    break;
                const bool ereignis = r[i].Code == HypoCode::Zinswechsel || r[i].Code == HypoCode::Tilgungswechsel || r[i].Code == HypoCode::Nominalzins;
                // Payments up to today are taken as contained in the balances. Rows without a
                // payment are dropped unless they mark a change of rate or repayment.
                if (datum <= heute || (r[i].Zahlung == 0 && !ereignis))
                    continue;
                // One payment moves two accounts. With 500 paid, of which 200 is interest, the
                // loan rises by 300 and the counter account falls by 500, so the total drops by
                // the interest.
                if (std::fabs(r[i].Aenderung) > 0.001)
                    zeile(datum, -r[i].Aenderung, k.id, -1, 0);
                if (std::fabs(r[i].Zahlung) > 0.001)
                    zeile(datum, -r[i].Zahlung, k.gegen, -1, 0);
            }
        }
    }

    // Parts of split bookings are left out, because their parent already holds the full amount.
    // The plus sign before SplittID keeps SQLite from choosing an index for that condition, which
    // leaves the choice to the range on Valuta.
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "SELECT KontoID, Valuta, Verwendungszweck1bis8, Kategorie1, Kategorie2, Empfaenger, EmpfBLZ, EmpfKontonummer,"
                                     " BetragEUR, MwstSatz, Inhaberkontoname, Standort FROM Buchung WHERE Valuta >= ? AND Valuta < ? AND +SplittID = 0"
                                     " ORDER BY Valuta, BuchungID",
                                     -1, &s, nullptr),
                  db);
    sqlite3_bind_double(s, 1, heute + 1);
    // Exclusive and one day further, so that a booking at noon on the last day is still included.
    sqlite3_bind_double(s, 2, ende + 1);
    while (sqlite3_step(s) == SQLITE_ROW) {
        texte.push_back({Text(s, 2), Text(s, 3), Text(s, 4), Text(s, 5), Text(s, 6), Text(s, 7), Text(s, 10)});
        // Read without use, so that the floor fetches the same columns.
        sqlite3_column_int(s, 11);
        zeile(sqlite3_column_double(s, 1), sqlite3_column_double(s, 8), sqlite3_column_int(s, 0), int(texte.size()) - 1,
              sqlite3_column_double(s, 9));
    }
    sqlite3_finalize(s);

    // Day-exact interest: per account the balance from its start, each day's movements at once, the
    // period's interest on the balance before it, credited on 31 December.
    for (const Konto& k : konten) {
        // Accounts without rates or without a balance date earn no interest row; this leaves out
        // the ten loan accounts.
        if ((k.haben == 0 && k.soll == 0) || k.vom <= 0)
            continue;
        struct Eintrag {
            double tag, bewegung;
            bool silvester;
        };
        std::vector<std::pair<double, double>>& b = bewegungen[k.id];
        // Interest starts on the balance date but not before 1 January of the current year, here
        // on 4 June 2024.
        const double erster = k.vom > 100 ? std::max(std::floor(k.vom), jahresAnfang) : heute;
        std::stable_sort(b.begin(), b.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<Eintrag> liste{{erster, 0, false}};
        for (const auto& [tag, betrag] : b) {
            // Movements of one day are merged, so a day has one entry. This works because the
            // movements were sorted just before.
            if (tag == liste.back().tag)
                liste.back().bewegung += betrag;
            else
                liste.push_back({tag, betrag, false});
        }
        // Marks 31 December of 2024, 2025 and 2026, adding the day where nothing moves. The search
        // and the insertion keep the list in date order. The last of them lies after the period
        // and produces no row.
        for (int jahr = kHeute.year(); toDayNumber(QDate(jahr, 1, 1)) <= ende; ++jahr) {
            const double y = toDayNumber(QDate(jahr, 12, 31));
            const auto it = std::lower_bound(liste.begin(), liste.end(), y, [](const Eintrag& x, double t) { return x.tag < t; });
            if (it != liste.end() && it->tag == y)
                it->silvester = true;
            else
                liste.insert(it, {y, 0, true});
        }
        const double haben = k.haben / 100 + 1, soll = k.soll / 100 + 1;
        double stand = k.stand, basis = k.stand, p = erster, zinsJahr = 0;
        for (Eintrag& x : liste) {
            // The order matters: the days since the last entry earn interest on the balance before
            // today's movement, and only then does the new balance become the base. 1000 at 1.5
            // percent for 73 days earn 15 * 73 / 365 = 3.00; -1000 at 9 percent cost 18.00. The
            // divisor stays 365 in leap years.
            stand += x.bewegung;
            const double tage = x.tag - p;
            zinsJahr += basis > 0 ? std::fabs(basis * haben - basis) * tage / 365 : -std::fabs(basis * soll - basis) * tage / 365;
            basis = stand;
            p = x.tag;
            if (x.silvester) {
                // The row is rounded to cents and left out when that gives zero or the day is past
                // the end.
                if (x.tag <= ende && toCents(RoundTo(2, zinsJahr)) != 0)
                    zeilen.push_back({x.tag, RoundTo(2, zinsJahr), 0, 0, int(zeilen.size()), k.id, -1});
                // The year's interest joins the balance unrounded and bears interest itself from
                // the next day; the sum then starts again at zero.
                stand += zinsJahr;
                basis = stand;
                zinsJahr = 0;
            }
        }
    }

    // folge differs for every row, so the order is the same on each run even though the sort isn't
    // stable.
    std::sort(zeilen.begin(), zeilen.end(), [](const RohZeile& a, const RohZeile& b) { return a.tag != b.tag ? a.tag < b.tag : a.folge < b.folge; });
    // Each row is rounded to cents before adding, so no drift builds up over thousands of rows.
    qint64 summe = 0;
    for (const RohZeile& z : zeilen)
        summe += toCents(z.betrag);
    g_rohZeilen = int(zeilen.size());
    return summe / 100.0;
}

void Roh(benchmark::State& state)
{
    sqlite3* db = bench::OeffneRoh(g_datei);
    // The program's page cache and one pass before the timed ones, so that both read from memory as
    // the program reads its open file (the key is derived then, too).
    bench::Pruefe(sqlite3_exec(db, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr), db);
    RohPrognose(db);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        g_rohSumme = RohPrognose(db);
        Keep("roh", t.nsecsElapsed() / 1e6);
    }
    sqlite3_close(db);
}

} // namespace

// The fixed iteration counts keep the number of passes known, and Keep takes the best of them.
BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Prognose)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Saldo)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // Takes the arguments before Qt and the benchmark library work on them.
    px::bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    test::TempHome home;
    // Declared before the database is opened and removed at the end of main, so the database has
    // to be closed before that.
    QTemporaryDir dir;
    g_datei = dir.filePath(QStringLiteral("prognose.pxd"));
    // Must come before Prepare and the runs, which take today from this clock or from kHeute.
    platform::setFixedNow(QDateTime(kHeute, QTime(10, 30)));
    entities::RegisterGlobalDzoFactories();
    QElapsedTimer fuellen;
    fuellen.start();
    Prepare();
    px::bench::DruckIn(stderr, "data file of %d bookings made in %.1f s\n", kBuchungen, fuellen.nsecsElapsed() / 1e9);
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    CloseDatenbank();
    // The arguments may select only some of the benchmarks. The ratio needs both times, and
    // reading a missing name from the map would give 0 and a division by it.
    if (!g_best.count("prognose") || !g_best.count("roh")) {
        ziele.Fehler("the forecast did not run");
        return ziele.Ende();
    }
    px::bench::Druck("forecast of %d accounts to 24 months over %d standing orders, %d loan plans and %d bookings (%d ahead), interest "
                "included: %d rows in %.1f ms; floor (the same rows read raw, the same arithmetic in a plain loop) %.1f ms; ratio %.2f "
                "(aim 2); start page balance of one account in 12 months %.1f ms (aim 100)\n",
                kKonten, kTermine, kKredite, kBuchungen, kVoraus, g_zeilen, g_best["prognose"], g_best["roh"], g_best["prognose"] / g_best["roh"],
                g_best["saldo"]);
    // The floor must have done the same work: the same rows and the same final balance.
    ziele.Ergebnis("forecast", g_rohZeilen == g_zeilen && std::llround(g_rohSumme * 100) == std::llround(g_summe * 100),
                   QStringLiteral("the floor made %1 rows ending at %2, the forecast %3 ending at %4")
                       .arg(g_rohZeilen)
                       .arg(g_rohSumme, 0, 'f', 2)
                       .arg(g_zeilen)
                       .arg(g_summe, 0, 'f', 2)
                       .toStdString());
    ziele.Verhaeltnis("forecast of " + std::to_string(kKonten) + " accounts to 24 months", g_best["prognose"], g_best["roh"], 2);
    ziele.Zeit("forecast of " + std::to_string(kKonten) + " accounts to 24 months, time", g_best["prognose"], 100);
    ziele.Zeit("start page balance of one account in 12 months", g_best["saldo"], 100);
    return ziele.Ende();
}
