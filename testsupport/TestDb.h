#pragma once
// The shared test database: a real data file made by the schema module, migrated, and filled with a
// small household of 2024 that every page's tests can rely on. It is built once per test program
// (CachedFile) and copied for each test.
//
// What it holds, beside the template's rows (trees 1 and 2 with their categories, system rules,
// report definitions):
// - one account of every account type (IDs below), euro, offline except OnlineGiro;
// - on Giro, every month of 2024: salary (101) on the 1st, rent (121) on the 3rd, supermarket (131)
//   on the 10th, a transfer of 200 to Sparbuch on the 15th (a pair of rows, KategorieID1 2, Art 15,
//   GegenkontoID set); a split booking with two parts; bookings carrying categories of trees 2 to 5;
//   running balances (Stand) and account balances as the booking centre keeps them;
// - on OnlineGiro: real bookings and two planned rows (Standort 2, Status 1: free);
// - categories in all five trees: a life area of the user's own in tree 1, and small trees 3 to 5
//   with names holding umlauts, three levels deep in tree 3;
// - user rules, inbox rows with their work rows, two securities with prices and an order, and
//   schedules carrying categories of trees 1 and 5; report 1 lists categories of tree 3.
#include "base/MsgBox.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace px::test {

namespace testdb {
// Accounts (KontoID).
constexpr int Giro = 1, OnlineGiro = 2, Bargeld = 3, GeldKarte = 4, Haushaltsbuch = 5, Sparbuch = 6, Festgeld = 7,
              Bausparvertrag = 8, Renten = 9, Sparplan = 10, Kredit = 11, Kleinkredit = 12, Kreditkarte = 13,
              KreditFinanzplan = 14, Versicherungsdepot = 15, Sachwertdepot = 16, Wertpapierdepot = 17, GirokontoDepot = 18,
              Punktekonto = 19, KontenAnzahl = 19;

// Categories of the user's own (KategorieID). Tree 1: life area "Haustiere" with two children.
constexpr int Haustiere = 600, Tierfutter = 601, Tierarzt = 602;
// Tree 3 "Projekte": "Hausbau" > "Küche", "Gärten" > "Außenanlage".
constexpr int Hausbau = 700, Kueche = 701, Gaerten = 702, Aussenanlage = 703;
// Tree 4 "Reisen": "Urlaub 2024" > "Flüge", "Hotels".
constexpr int Urlaub2024 = 710, Fluege = 711, Hotels = 712;
// Tree 5 "Verein": "Mitgliedsbeiträge", "Feste" (both top level).
constexpr int Mitgliedsbeitraege = 720, Feste = 721;
// Template categories the bookings use.
constexpr int Gehalt = 101, Miete = 121, Supermarkt = 131, Drogerie = 143, Einrichtung = 141, Urlaub = 191, SportVerein = 194,
              Kirchensteuer = 241, KirchensteuerSteuer = 408;

// Bookings (BuchungID) with a role of their own; the monthly rows follow from ID 100.
constexpr int SplittKopf = 1, SplittTeil1 = 2, SplittTeil2 = 3, // parent -150, parts -100 (131) and -50 (143)
              UmbuchungAb = 4, UmbuchungAn = 5,                    // the May transfer pair Giro -> Sparbuch
              Kursiv1 = 6, Kursiv2 = 7,                            // planned rows on OnlineGiro
              KuecheBuchung = 8,                                   // tree 1 141, tree 3 701
              UrlaubBuchung = 9,                                   // tree 1 191, tree 4 711
              KirchensteuerBuchung = 10;                           // tree 1 241, tree 2 408
// Schedules (TerminID), rules (RegelID), inbox rows (EkID = work row TmpId), securities (WPID).
constexpr int TerminMiete = 1, TerminVerein = 2;
constexpr int RegelSupermarkt = 6, RegelTierarzt = 7;
constexpr int Eingang1 = 1, Eingang2 = 2;
constexpr int WertpapierAktie = 900, WertpapierFonds = 901;
// The year of the bookings.
constexpr int Jahr = 2024;
} // namespace testdb

// The built file of this test program (made on first use); empty when it could not be made.
QString TestDbFile();
// A copy of it at `target` (which must not exist), for one test to change.
bool CopyTestDb(const QString& target);

// A test on its own copy of the test database, opened as the program's database (GlobalDatabase,
// the table objects registered), with a scripted message box that answers Ok unless told otherwise.
struct TestDbFixture : ::testing::Test {
    QString dir;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();

    QString file() const;
    // Replaces the message box with one that gives these answers in turn (mrYes, mrNo, ...).
    void Answers(QList<int> answers);
    void SetUp() override;
    void TearDown() override;

    // Statement helpers for checks (test-owned text only; values go in as written).
    static void exec(const QString& sql);
    // First column of the first row; invalid when there is none.
    static QVariant scalar(const QString& sql);

private:
    std::unique_ptr<ScopedMsgBoxHandler> m_scoped;
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace px::test
