// Scheduled payments: the payments list and its filters, clean-up statements, the duplicate check and
// the key=value protocol.
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/tests/EntitiesDb.h"

using namespace px;
using namespace px::test;

namespace {

// Fixture that looks up the shared Termine object after the base set-up. Its helpers write through
// the protocol, so the rows carry the same defaults as real requests.
struct Termine : EntitiesDb {
    TDZOTermine* t = nullptr;
    void SetUp() override
    {
        EntitiesDb::SetUp();
        t = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
        ASSERT_NE(t, nullptr);
    }
    // Sends one request with exactly the given keys and returns the answer; the keys must include
    // Aktion if an action is wanted.
    tKeyValueBearbeitung run(std::initializer_list<std::pair<const char*, QString>> keys)
    {
        tKeyValueBearbeitung rq, an;
        for (const auto& [k, v] : keys)
            rq.AddString(QString::fromLatin1(k), v);
        t->KvbFunktion(rq, an);
        return an;
    }
    // Creates a schedule with Aktion=New, expects RC 0 and returns the new TerminID. Keys left out
    // take the defaults of New, for example amount 0 and WocheMonat true.
    int neu(std::initializer_list<std::pair<const char*, QString>> keys)
    {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        for (const auto& [k, v] : keys)
            rq.AddString(QString::fromLatin1(k), v);
        t->KvbFunktion(rq, an);
        EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), 0);
        return an.GetInteger(QStringLiteral("TerminID"));
    }
    // Counts directly in the table, so the result does not depend on the cursor or on an open
    // list.
    static int count(const QString& where)
    {
        return scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE ") + where).toInt();
    }
};

QString S(int v) { return QString::number(v); }

TEST_F(Termine, ListFiltersAccountSplitsHiddenKindsAndZeroAmounts)
{
    // External with Art 11, so the list shows 50 as -50; WocheMonat false adds 100 to Turnus 3,
    // giving 103.
    const int ext = neu({{"KontoID", "1"}, {"Art", "11"}, {"Extern", "TRUE"}, {"BetragEUR", "50"}, {"WocheMonat", "FALSE"}, {"Turnus", "3"}});
    // Nachfragen makes the list show the stored NochFaellige, here 4, instead of one of the
    // negative codes.
    const int intern = neu({{"KontoID", "1"}, {"Art", "10"}, {"BetragEUR", "50"}, {"WocheMonat", "TRUE"}, {"Turnus", "2"},
                            {"Nachfragen", "TRUE"}, {"NochFaellige", "4"}});
    // Art 27 is listed even with amount 0, and without Nachfragen or Extern its due count reads
    // -1.
    const int null27 = neu({{"KontoID", "1"}, {"Art", "27"}});
    neu({{"KontoID", "1"}, {"Art", "10"}});                                  // amount 0: not listed
    neu({{"KontoID", "1"}, {"Art", "10"}, {"Ghost", "1"}, {"BetragEUR", "7"}}); // 36
    neu({{"KontoID", "1"}, {"Art", "12"}, {"Ghost", "TRUE"}, {"BetragEUR", "7"}}); // 35
    // A split row: its SplittID names the parent, which keeps it out of the list even when hidden
    // kinds are shown.
    neu({{"KontoID", "1"}, {"Art", "10"}, {"BetragEUR", "3"}, {"SplittID", S(intern)}});
    const int other = neu({{"KontoID", "2"}, {"Art", "10"}, {"BetragEUR", "9"}});

    struct Row { double disp; int textlich; int faellig; };
    QMap<int, Row> rows;
    // Rereads the list into rows keyed by TerminID; QMap sorts its keys, so the comparison below
    // does not depend on the order of the result.
    auto read = [&](int konto, bool alle) {
        rows.clear();
        TVXDataSet* ds = t->QtTerminListe(konto, alle);
        for (int i = 0; i < ds->RecordCount(); ++i) {
            ds->MoveTo(i);
            rows[ds->FieldByName(QStringLiteral("TerminID")).AsInteger()] = {
                ds->FieldByName(QStringLiteral("BetragDisp")).AsFloat(), ds->FieldByName(QStringLiteral("TermineTextlich")).AsInteger(),
                ds->FieldByName(QStringLiteral("NochFaelligeTextlich")).AsInteger()};
        }
    };
    read(1, false);
    EXPECT_EQ(rows.keys(), (QList<int>{ext, intern, null27}));
    EXPECT_EQ(std::llround(rows[ext].disp * 100), -5000);
    EXPECT_EQ(std::llround(rows[intern].disp * 100), 5000);
    EXPECT_EQ(rows[ext].textlich, 103);
    EXPECT_EQ(rows[intern].textlich, 2);
    EXPECT_EQ(rows[ext].faellig, -2);
    EXPECT_EQ(rows[intern].faellig, 4);
    EXPECT_EQ(rows[null27].faellig, -1);
    // With hidden kinds the two Ghost rows, stored as 35 and 36, join the three from before.
    read(1, true);
    EXPECT_EQ(rows.size(), 5);
    // Account 0 sets no account filter, so the row of account 2 joins the three visible ones of
    // account 1.
    read(0, false);
    EXPECT_TRUE(rows.contains(other));
    EXPECT_EQ(rows.size(), 4);
}

TEST_F(Termine, DuplicateCheckWithinEightPercentInCents)
{
    // The search below is for -100.00, so the stored amount must lie strictly between -108.00 and
    // -92.00; both limits themselves are misses.
    const struct { const char* name; const char* betrag; bool found; } cases[] = {
        {"five percent less", "-95", true},
        {"ten percent more", "-110", false},
        {"exactly minus eight percent", "-92", false},
        {"exactly plus eight percent", "-108", false},
        {"one cent inside", "-107,99", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty table, otherwise a match left by an earlier case would answer
        // for it.
        exec(QStringLiteral("DELETE FROM Termine"));
        neu({{"EmpfAdressID", "7"}, {"Turnus", "1"}, {"AnfangsTag", "15"}, {"KategorieID1", "120"}, {"BetragEUR", QString::fromLatin1(c.betrag)}});
        EXPECT_EQ(t->FindPassenderTermin(7, 1, true, 120, 15, -100.0), c.found);
        // The stored row has WocheMonat true by default, so asking for false must miss whatever
        // the amount.
        EXPECT_FALSE(t->FindPassenderTermin(7, 1, false, 120, 15, -100.0));
    }
}

TEST_F(Termine, DeletesAndCategoryMaintenance)
{
    // Six rows in all: a payment with two splits and an external payment on account 1, then an Art
    // 39 row and a plain one on account 2.
    const int a = neu({{"KontoID", "1"}, {"BetragEUR", "1"}, {"KategorieID2", "200"}, {"Kategorie2", "Alt"}});
    neu({{"KontoID", "1"}, {"SplittID", S(a)}, {"KategorieID2", "200"}});
    neu({{"KontoID", "1"}, {"SplittID", S(a)}});
    const int b = neu({{"KontoID", "1"}, {"Extern", "TRUE"}, {"BetragEUR", "1"}});
    neu({{"KontoID", "2"}, {"Art", "39"}});
    neu({{"KontoID", "2"}, {"BetragEUR", "1"}});

    // The name holds both kinds of quote to show that it reaches the column unchanged; the doubled
    // apostrophe in the count is only SQL quoting. Payment and first split both carry category
    // 200, hence 2.
    t->RenameKategorie(2, 200, QStringLiteral("O'Brien \"neu\""));
    EXPECT_EQ(count(QStringLiteral("Kategorie2='O''Brien \"neu\"'")), 2);
    t->ClearKategorieByID(2, 200);
    EXPECT_EQ(count(QStringLiteral("KategorieID2=200")), 0);

    EXPECT_EQ(t->QtSplits(a)->RecordCount(), 2);
    // Account 0 must delete nothing here, although it means every account in the list query; all
    // six rows remain.
    t->DeleteByKonto(0);
    t->DeleteExterneByKonto(0);
    EXPECT_EQ(count(QStringLiteral("1=1")), 6);
    t->DeleteExterneByKonto(1);
    EXPECT_EQ(count(QStringLiteral("TerminID=") + S(b)), 0);
    // Only the parent payment is listed, since its splits are filtered out. The call also leaves
    // the list open on the temporary query, which the reopen check below needs.
    EXPECT_EQ(t->QtTerminListe(1, true)->RecordCount(), 1);
    t->DeleteWithSplits(a, true);
    EXPECT_EQ(count(QStringLiteral("KontoId=1")), 0);
    EXPECT_EQ(t->GetTempSql()->GetDataSet()->RecordCount(), 0) << "the open list is read again";
    t->DeleteArt39ByKonto(2);
    EXPECT_EQ(count(QStringLiteral("KontoId=2")), 1);
    t->DeleteByKonto(2);
    EXPECT_EQ(count(QStringLiteral("1=1")), 0);
}

TEST_F(Termine, CategorySummaryCountsOpenEndedSchedules)
{
    neu({{"KontoID", "1"}, {"KategorieID1", "101"}, {"Art", "10"}});                        // no end
    neu({{"KontoID", "1"}, {"KategorieID1", "102"}, {"Art", "10"}, {"EndDatum", "40000"}}); // ended
    neu({{"KontoID", "1"}, {"KategorieID1", "103"}, {"Art", "12"}, {"EndDatum", "50000"}});
    neu({{"KontoID", "2"}, {"KategorieID1", "104"}, {"Art", "10"}});
    // At day 45000 the schedule ending at 40000 is over, while the one ending at 50000 and the one
    // with end date 0 still count.
    TVXDataSet* ds = t->GetQtKategorienMitAktivenZahlungen(1, 45000);
    ASSERT_NE(ds, nullptr);
    QList<int> ids;
    for (int i = 0; i < ds->RecordCount(); ++i) {
        ds->MoveTo(i);
        ids << ds->Field(0).AsInteger();
    }
    EXPECT_EQ(ids, (QList<int>{101, 103}));
    // Without an account filter category 104 of account 2 is added, making three.
    EXPECT_EQ(t->GetQtKategorienMitAktivenZahlungen(0, 45000)->RecordCount(), 3);
}

TEST_F(Termine, UnknownActionAndMissingIdsAnswerTheirCodes)
{
    // Action names are case-sensitive, so "new" is as unknown as an empty name. Edit and Read tell
    // a missing TerminID (-5) from one that matches no row (-2).
    const struct { const char* aktion; bool withId; int rc; } cases[] = {
        {"new", false, -4}, {"", false, -4}, {"Edit", false, -5}, {"Read", false, -5}, {"Edit", true, -2}, {"Read", true, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aktion);
        const auto an = c.withId ? run({{"Aktion", QString::fromLatin1(c.aktion)}, {"TerminID", "999"}})
                                 : run({{"Aktion", QString::fromLatin1(c.aktion)}});
        EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), c.rc);
        QString text;
        TDZOTermine::GetRCText(c.rc, text);
        EXPECT_EQ(an.GetString(QStringLiteral("RCText")), text);
    }
    const auto drucken = run({{"Aktion", "Drucken"}});
    // Two equals signs mean that the answer holds RC and RCText and nothing else.
    EXPECT_EQ(drucken.GetText().count(QLatin1Char('=')), 2);
    EXPECT_EQ(drucken.GetString(QStringLiteral("RCText")), QStringLiteral("Eine nicht unterstütze Funktion wurde bei Termin aufgerufen (-4)"));
    // A code without a text must leave the caller's string untouched.
    QString none = QStringLiteral("x");
    TDZOTermine::GetRCText(1, none);
    EXPECT_EQ(none, QStringLiteral("x"));
}

TEST_F(Termine, NewStoresDefaultsAndReadReturnsThemUnderTheProtocolKeys)
{
    // New cuts every date to the whole day, including the s-prefixed copies: 46000,75 is stored as
    // 46000 and 46001,5 as 46001.
    const int id = neu({{"StartDatum", "46000,75"}, {"Verwendungszwect1bis8", "Miete"}, {"Verwendungszwect9bis16", "Juni"},
                        {"sNextTermin", "46001,5"}});
    ASSERT_GT(id, 0);
    ASSERT_TRUE(t->Seek(id));
    EXPECT_TRUE(t->GetWocheMonat());
    EXPECT_EQ(t->GetTurnus(), -1);
    EXPECT_EQ(t->GetAnfangsTag(), -1);
    EXPECT_EQ(t->GetVorlaufzeit(), 3);
    EXPECT_EQ(t->GetState(), -1);
    EXPECT_EQ(t->GetArt(), 0);
    EXPECT_EQ(t->GetKategorie5(), QStringLiteral("keine"));
    EXPECT_EQ(t->GetStartDatum(), 46000.0);
    EXPECT_EQ(t->GetsNextTermin(), 46001.0);
    // The value arrived under the key spelled "Verwendungszwect" but is stored in the column
    // spelled "Verwendungszweck".
    EXPECT_EQ(t->GetVerwendungszweck1bis8(), QStringLiteral("Miete"));

    const auto an = run({{"Aktion", "Read"}, {"TerminID", S(id)}});
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(an.GetString(QStringLiteral("Verwendungszwect1bis8")), QStringLiteral("Miete"));
    EXPECT_EQ(an.GetString(QStringLiteral("Verwendungszwect9bis16")), QStringLiteral("Juni"));
    EXPECT_EQ(an.GetString(QStringLiteral("WocheMonat")), QStringLiteral("TRUE"));
    EXPECT_EQ(an.GetString(QStringLiteral("Extern")), QStringLiteral("FALSE"));
    EXPECT_EQ(an.GetFloat(QStringLiteral("StartDatum"), -1), 46000.0);
    // Ghost only shapes Art when a request is stored, so Read does not return it, and the purpose
    // text comes back only under its request spelling.
    EXPECT_FALSE(an.KeyExists(QStringLiteral("Ghost")));
    EXPECT_FALSE(an.KeyExists(QStringLiteral("Verwendungszweck1bis8")));
}

TEST_F(Termine, EditKindsNextDateAndLastExecution)
{
    const int id = neu({{"Art", "10"}, {"NextTermin", "46082"}, {"LetzteAusfuehrung", "46054"}});
    // Seeks first so that the getter reads the row as stored.
    auto letzte = [&] { t->Seek(id); return t->GetLetzteAusfuehrung(); };

    // Edit changes Art only for 10 and 12, so the 13 sent here is ignored and 10 stays.
    run({{"Aktion", "Edit"}, {"TerminID", S(id)}, {"Art", "13"}, {"Titel", "x"}});
    t->Seek(id);
    EXPECT_EQ(t->GetArt(), 10);
    EXPECT_EQ(letzte(), 46054.0) << "no next date in the request keeps the last execution";
    // 46082,9 falls on the stored day 46082, so the last execution survives.
    run({{"Aktion", "Edit"}, {"TerminID", S(id)}, {"NextTermin", "46082,9"}, {"sNextTermin", "1,5"}});
    EXPECT_EQ(letzte(), 46054.0);
    t->Seek(id);
    EXPECT_EQ(t->GetsNextTermin(), 1.5) << "edit keeps the saved copy's time";
    // A different day, 46113, clears the last execution, and Art 12 with Ghost becomes 35. The
    // title comes from the first edit, as this request does not name it.
    const auto an = run({{"Aktion", "Edit"}, {"TerminID", S(id)}, {"NextTermin", "46113"}, {"Art", "12"}, {"Ghost", "1"}});
    EXPECT_EQ(an.GetInteger(QStringLiteral("TerminID")), id);
    EXPECT_EQ(letzte(), 0.0);
    t->Seek(id);
    EXPECT_EQ(t->GetArt(), 35);
    EXPECT_EQ(t->GetTitel(), QStringLiteral("x"));
}

TEST_F(Termine, DeleteMixedIdsRemovesSplitsAndAnswersMinusTwo)
{
    const int a = neu({{"BetragEUR", "10"}});
    neu({{"SplittID", S(a)}});
    const int b = neu({{"BetragEUR", "11"}});
    // The unknown id stands in the middle to show that the loop goes on to the third one.
    const auto an = run({{"Aktion", "Delete"}, {"TerminID_1", S(a)}, {"TerminID_2", "9999"}, {"TerminID_3", S(b)}});
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), -2);
    EXPECT_EQ(an.GetString(QStringLiteral("RCText")), QStringLiteral("TerminID nicht vorhanden (-2)"));
    // The failure must replace the RC 0 written at the start, not add a second RC line.
    EXPECT_EQ(an.GetText().count(QStringLiteral("RC=")), 1);
    EXPECT_EQ(count(QStringLiteral("1=1")), 0);
}

TEST_F(Termine, AmountSignMarksTheFirstCategory)
{
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    const int k = scalar(QStringLiteral("SELECT Min(KategorieID) FROM Kategorie WHERE BaumID=1 AND KategorieID>=100")).toInt();
    ASSERT_GE(k, 100);
    neu({{"KategorieID1", S(k)}, {"BetragEUR", "12,5"}});
    EXPECT_EQ(kat->GetVorzeichen(k), 1);
    // One cent below zero is enough to turn the category's sign.
    const int id = neu({{"KategorieID1", S(k)}, {"BetragEUR", "-0,01"}});
    EXPECT_EQ(kat->GetVorzeichen(k), -1);
    // The edit names no category, so the one already stored receives the new sign.
    run({{"Aktion", "Edit"}, {"TerminID", S(id)}, {"BetragEUR", "3"}});
    EXPECT_EQ(kat->GetVorzeichen(k), 1);
}

TEST_F(Termine, LoanInstalmentSchedules)
{
    const int giro = konto(QStringLiteral("Giro"));
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    k->New();
    const int kredit = k->GetID();
    k->SetKontoname(QStringLiteral("Kredit"));
    k->SetKontoTyp(KontoTyp::Girokonto);
    k->SetKontoWaehrung(QStringLiteral("EUR"));
    k->SetOnlineZugang(0);
    k->SetGegenkontoID(giro);
    k->SetKreditTyp(1);
    k->Post();
    // Loan type 1 yields two schedules, with AnfangsTag 1 and 2. Account 4711 does not exist and
    // adds none, so the count stays at 2.
    t->CreateKreditTermin(kredit, 39, 46000);
    t->CreateKreditTermin(4711, 39, 46000);
    EXPECT_EQ(count(QStringLiteral("Art=39 AND Empfaenger='Giro' AND Inhaberkontoname='Kredit' AND StartDatum=46000")), 2);
    EXPECT_EQ(count(QStringLiteral("Art=39 AND AnfangsTag=2")), 1);
    t->DeleteArt39ByKonto(kredit);
    EXPECT_EQ(count(QStringLiteral("1=1")), 0);
}

} // namespace
