// Blocks stored in a real keyed data file and read back; persons and properties read into objects.
#include "data/financing/uFinanzSchema.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uKreditSpeicher.h"
#include "platform/Clock.h"
#include "testsupport/TestHome.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using namespace px;
using namespace px::financing;
using px::data::financing::TDBMod;
using px::data::financing::TFinanzDb;

namespace {

// Days since 30 December 1899, the day count the stored dates use: 1 January 2024 gives 45292, and
// 0 stands for an empty date.
double Dn(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

// Members are destroyed in reverse order: the store goes before the module it refers to, and the
// module before the temporary folder that holds its file. The test framework builds a new fixture
// for each test, so keys and row counts start from an empty database.
struct KreditSpeicher : ::testing::Test {
    test::TempHome home;
    TDBMod mod;
    std::unique_ptr<TKreditSpeicher> store;
    void SetUp() override
    {
        // The clock stands still at 30 January 2024, so the date that replaces an empty start of
        // work can be compared exactly.
        platform::setFixedNow(QDateTime(QDate(2024, 1, 30), QTime(10, 0)));
        mod.Db().Open(home.file(QStringLiteral("f.pxv")), QString());
        data::financing::CreateFinanzSchema(mod.Db());
        // Saved blocks are attached to the module's current plan, and the value queries look that
        // plan up by its key, so plan 12 must exist as a row and be the current one.
        mod.Db().Exec(QStringLiteral("INSERT INTO FPlan_Master (FPlanIndex, ObjectIndex, Bezeichnung) VALUES (12, 1, 'Plan')"));
        mod.AktFPlanIndex = 12;
        store = std::make_unique<TKreditSpeicher>(mod);
    }
    // The fixed time is program-wide and would otherwise carry over into later tests.
    void TearDown() override { platform::resetClock(); }
    int Count(const char* table) { return mod.Db().Value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(); }
};

// Gives a loan values in its amounts, rates, dates and lists, so that a column lost or swapped on
// the way through the database shows up as a different plan.
void FillHypo(TKreditHypoObject& h)
{
    h.Bezeichnung = QStringLiteral("Hausbank");
    h.Institut = QStringLiteral("Sparkasse Musterstadt");
    h.NominalBetrag = 150000;
    h.NominalZins = 3.45;
    h.AnfangstilgungProz = 2;
    h.VertragAbDate = Dn(2024, 2, 1);
    h.ErsteRateDate = Dn(2024, 3, 1);
    h.VerrechnungsDate = Dn(2024, 12, 30);
    h.Zinsfestschriebung = 10;
    h.KreditGebuehrDEM = 250;
    h.Notizen = QStringLiteral("Notiz");
    // In order: date, amount, period, count and comment. Period 12 and count 3 differ, so
    // exchanging the two columns would change the payments.
    h.Sonderzahlungen = {{Dn(2026, 12, 30), 5000, 12, 3, QStringLiteral("Bonus")}};
    h.TeilAuszahlungen = {{Dn(2024, 2, 1), 100000, QStringLiteral("erste")}, {Dn(2024, 6, 1), 50000, QStringLiteral("zweite")}};
    // The store neither writes nor reads rate changes for kind 0. Giving them to a loan without a
    // variable rate would make its plan differ after loading.
    if (h.Variabel)
        h.Zinswechsel = {{Dn(2027, 1, 30), 4.1, QString()}};
    h.Tilgungswechsel = {{Dn(2028, 1, 30), 3, QString()}};
}

// Calculates the schedules behind a block and returns their rows, one list per schedule in a fixed
// order, so that two blocks of the same kind can be compared by position.
std::vector<std::vector<TPlanZeile>> Plans(TKreditBase& b)
{
    std::vector<std::shared_ptr<THypo>> engines;
    if (auto* h = dynamic_cast<TKreditHypoObject*>(&b))
        engines = {h->Hypo};
    else if (auto* l = dynamic_cast<TKreditLebenObject*>(&b))
        engines = {l->Hypo, l->BeitragHypo};
    else if (auto* s = dynamic_cast<TKreditBauObject*>(&b)) {
        engines = {s->SparHypo, s->KreditHypo};
        // The pre-financing loan is a further schedule and is added only when the object has one.
        if (s->Vorausdarlehen)
            engines.push_back(s->Vorausdarlehen->Hypo);
    }
    std::vector<std::vector<TPlanZeile>> out;
    for (auto& e : engines) {
        // The rows come from the calculation, so CalcPlan has to run before GetPlanZeilen.
        e->CalcPlan();
        out.push_back(e->GetPlanZeilen());
    }
    return out;
}

// Compares amounts in whole cents, because multiplying and dividing by the currency factor can
// leave tiny differences in a double. The function returns void since the ASSERT macros need that;
// a failed ASSERT leaves this helper but not the calling test.
void ExpectSamePlans(const std::vector<std::vector<TPlanZeile>>& a, const std::vector<std::vector<TPlanZeile>>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), b[i].size()) << "Plan " << i;
        // Two empty plans would be equal without proving anything.
        ASSERT_FALSE(a[i].empty());
        for (size_t r = 0; r < a[i].size(); ++r) {
            EXPECT_EQ(a[i][r].Datum, b[i][r].Datum);
            EXPECT_EQ(llround(a[i][r].Zahlung * 100), llround(b[i][r].Zahlung * 100));
            EXPECT_EQ(llround(a[i][r].Zinsen * 100), llround(b[i][r].Zinsen * 100));
            EXPECT_EQ(llround(a[i][r].Saldo * 100), llround(b[i][r].Saldo * 100));
        }
    }
}

// Creates a block of the given load code and fills it by its real class. The casts to the other
// classes give null and skip their branches, so one function serves the six kinds.
std::unique_ptr<TKreditBase> Sample(int kind)
{
    auto block = CreateKreditObject(kind, QStringLiteral("Baustein"));
    if (auto* h = dynamic_cast<TKreditHypoObject*>(block.get()))
        FillHypo(*h);
    if (auto* l = dynamic_cast<TKreditLebenObject*>(block.get())) {
        l->Bezeichnung = QStringLiteral("LV-Darlehen");
        l->Institut = QStringLiteral("Versicherung AG");
        l->NominalBetrag = 80000;
        l->NominalZins = 4.2;
        l->BeitragsBetrag = 250;
        l->TeilAuszahlungen = {{Dn(2024, 2, 1), 80000, QStringLiteral("voll")}};
    }
    if (auto* s = dynamic_cast<TKreditBauObject*>(block.get())) {
        s->Bezeichnung = QStringLiteral("Bausparvertrag Haus");
        s->Institut = QStringLiteral("Bausparkasse Nord");
        s->Bausparnummer = QStringLiteral("123-456");
        s->Tarif = QStringLiteral("Classic");
        s->BausparSumme = 50000;
        s->MtlSparrate = 200;
        s->Sparzins = 0.5;
        s->NominalZins = 2.5;
        s->Ratenhoehe = 300;
        s->UseVorausdarlehen = true;
        s->SonderzahlungenSpar = {{Dn(2025, 1, 30), 1000, 0, 1, QString()}};
        s->WohnPraemien = {{Dn(2025, 1, 30), 70, QString()}};
        if (s->Vorausdarlehen) {
            FillHypo(*s->Vorausdarlehen);
            // Set after the shared filling, which has just written "Hausbank" into the same field.
            s->Vorausdarlehen->Bezeichnung = QStringLiteral("Vorausdarlehen");
        }
    }
    // The member function runs last, when the fields and lists are complete, including those of
    // the pre-financing loan.
    block->FillHypo();
    return block;
}

} // namespace

TEST_F(KreditSpeicher, EveryKindComesBackAsTheSamePlan)
{
    // These are the load codes that have a table, listed in the order of the link types 0 to 5
    // they map to.
    for (int kind : {0, 5, 6, 7, 1, 3}) {
        SCOPED_TRACE(kind);
        auto block = Sample(kind);
        // Taken before saving, so a save that altered the object could not hide behind the
        // comparison.
        const auto before = Plans(*block);
        const int key = store->SaveKreditObject(kind, *block);
        ASSERT_GT(key, 0);
        EXPECT_EQ(block->Index, key);
        auto loaded = store->LoadKreditObject(key, kind);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Index, key);
        EXPECT_EQ(loaded->Bezeichnung, block->Bezeichnung);
        // The name given at creation, "Baustein", is not stored; loading sets Name from
        // Bezeichnung.
        EXPECT_EQ(loaded->Name, block->Bezeichnung);
        // Each text keeps its own column.
        EXPECT_EQ(loaded->Institut, block->Institut);
        ExpectSamePlans(Plans(*loaded), before);
    }
    // Six saves into plan 12 give six entries there, one for each kind.
    EXPECT_EQ(mod.Db().Value(QStringLiteral("SELECT count(*) FROM FPlanBausteine WHERE FPlanIndex = 12")).toInt(), 6);
}

TEST_F(KreditSpeicher, KindsWithoutTableAndMissingRowsGiveNothing)
{
    auto block = Sample(0);
    // Codes 2 and 4 have a link type but no branch in the save, which leaves with -1 before
    // writing a row.
    EXPECT_EQ(store->SaveKreditObject(2, *block), -1);
    EXPECT_EQ(store->SaveKreditObject(4, *block), -1);
    EXPECT_EQ(Count("Hypoth"), 0);
    EXPECT_FALSE(store->LoadKreditObject(1, 2));
    // The code is valid here, but there is no row with key 99.
    EXPECT_FALSE(store->LoadKreditObject(99, 0));
    EXPECT_EQ(KreditLinkTyp(2), 5);
    EXPECT_EQ(KreditLinkTyp(4), 4);
    EXPECT_EQ(KreditLinkTyp(8), -1);
}

TEST_F(KreditSpeicher, AFixedRateMortgageStoresNoCapAndEuroAmountsAreStoredInMark)
{
    // With this factor an amount of 100 is stored as 195.583 and comes back as 195.583 / 1.95583 =
    // 100.
    mod.Waehrungsfaktor = 1.95583;
    auto block = Sample(0);
    auto& h = dynamic_cast<TKreditHypoObject&>(*block);
    h.NominalBetrag = 100;
    // The object carries cap values on purpose: for kind 0 the save writes constant zeros to those
    // columns instead of what the object holds.
    h.CAPGebuehrDEM = 40;
    h.CAPgebMitFinanz = true;
    const int key = store->SaveKreditObject(0, h);
    const auto row = mod.Db().Rows(QStringLiteral("SELECT NominalBetrag, CAPGebuehrDEM, CAPgebMitFinanz, Variabel FROM Hypoth WHERE HypothIndex = ?"), {key});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_DOUBLE_EQ(row[0][0].toDouble(), 195.583);
    EXPECT_EQ(row[0][1].toDouble(), 0);
    EXPECT_EQ(row[0][2].toInt(), 0);
    EXPECT_EQ(row[0][3].toInt(), 0);
    auto loaded = store->LoadKreditObject(key, 0);
    EXPECT_DOUBLE_EQ(dynamic_cast<TKreditHypoObject&>(*loaded).NominalBetrag, 100);
}

TEST_F(KreditSpeicher, AFailedSaveLeavesTheOldBlockIntact)
{
    auto block = Sample(6);
    const int key = store->SaveKreditObject(6, *block);
    const auto before = Plans(*store->LoadKreditObject(key, 6));
    // Counts the parent table and both list tables, so that a partly undone save would be noticed
    // in whichever table it left rows.
    const int hypoth = Count("Hypoth"), sonder = Count("Hypoth_Sonder"), foerder = Count("Hypoth_Foerder");
    std::vector<int> moved;
    // Records the new key from the relinking callback, which the save calls after its commit.
    mod.KreditVerknuepfung = [&](int, int, int, int, int newIndex, int) { moved.push_back(newIndex); };
    // The save inserts the Hypoth row first, then the special payments, then the Hypoth_Foerder
    // rows. Failing at the third step means that the rows of the first two have to be rolled back.
    mod.Db().Exec(QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON Hypoth_Foerder BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    EXPECT_ANY_THROW(store->SaveKreditObject(6, *block));
    EXPECT_EQ(Count("Hypoth"), hypoth);
    EXPECT_EQ(Count("Hypoth_Sonder"), sonder);
    EXPECT_EQ(Count("Hypoth_Foerder"), foerder);
    // The object takes its new key only after the commit, so a failed save leaves it pointing at
    // the old rows.
    EXPECT_EQ(block->Index, key);
    EXPECT_TRUE(moved.empty());
    ExpectSamePlans(Plans(*store->LoadKreditObject(key, 6)), before);
    // A second save of the same object re-points the accounts linked to the first.
    mod.Db().Exec(QStringLiteral("DROP TRIGGER voll"));
    const int second = store->SaveKreditObject(6, *block);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], second);
}

TEST_F(KreditSpeicher, PersonsAndPropertiesLoadWithTheirListsKeptApart)
{
    mod.Waehrungsfaktor = 1.95583;
    TFinanzDb& db = mod.Db();
    // The name has 60 characters against a limit of 50, the income is converted to 195.583 /
    // 1.95583 = 100, and the 0 for the start of work counts as empty.
    db.Exec(QStringLiteral("INSERT INTO User_Master (UserIndex, Name, BruttoGesamt, Arbeitsbeginn, MietWucher) VALUES (3, ?, 195.583, 0, 20)"),
            {QString(60, QLatin1Char('x'))});
    // Twelve rows against a limit of eleven children. The dates run from 1 to 12 January, so the
    // last one loaded must be the eleventh.
    for (int i = 0; i < 12; ++i)
        db.Exec(QStringLiteral("INSERT INTO User_Kids (UserIndex, Name, FreiBetragBis) VALUES (3, ?, ?)"), {QStringLiteral("Kind %1").arg(i), Dn(2040, 1, i + 1)});
    // Posten decides which list a row joins, so the row with Posten 2 lands in Einnahmen2 although
    // it was inserted first.
    db.Exec(QStringLiteral("INSERT INTO Einnahmen (UserIndex, Posten, Bezeichnung, Netto, Brutto, RowPos) VALUES "
                           "(3, 2, 'Miete', 195.583, 391.166, 4), (3, 1, 'Gehalt', 391.166, 586.749, 1)"));
    db.Exec(QStringLiteral("INSERT INTO Ausgaben (UserIndex, Posten, Bezeichnung, Betrag, RowPos, Zahlungsweise, DateFrom, DateTo) VALUES "
                           "(3, 1, 'Strom', 19.5583, 1, 12, 0, 0), (3, 3, 'Kita', 39.1166, 2, 12, 0, 45000), (3, 4, 'Auto', 0, 3, 1, 44000, 0)"));
    db.Exec(QStringLiteral("INSERT INTO Eigenkapital (UserIndex, Bezeichnung, Betrag, Posten, DateVerfuegbar) VALUES (3, 'Konto', 391.166, 2, 0)"));
    auto user = store->LoadUserObject(3);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->UserIndex, 3);
    EXPECT_EQ(user->Name.size(), 50);
    EXPECT_DOUBLE_EQ(user->BruttoGesamt, 100);
    EXPECT_EQ(user->MietWucher, 20) << "a rate, not an amount";
    ASSERT_EQ(user->Kinder.size(), 11u);
    EXPECT_EQ(user->Kinder[10].FreiBetragBis, Dn(2040, 1, 11));
    EXPECT_EQ(user->Arbeitsbeginn, Dn(2024, 1, 30));
    ASSERT_EQ(user->Einnahmen1.size(), 1u);
    ASSERT_EQ(user->Einnahmen2.size(), 1u);
    EXPECT_DOUBLE_EQ(user->Einnahmen1[0].Brutto, 300);
    EXPECT_EQ(user->Einnahmen2[0].RowPos, 4);
    EXPECT_EQ(user->Ausgaben1.size(), 1u);
    // No row has Posten 2, so the list is empty and the neighbouring Posten do not spill into it.
    EXPECT_TRUE(user->Ausgaben2.empty());
    ASSERT_EQ(user->Ausgaben3.size(), 1u);
    EXPECT_EQ(user->Ausgaben3[0].DateTo, 45000);
    ASSERT_EQ(user->Ausgaben4.size(), 1u);
    EXPECT_EQ(user->Ausgaben4[0].DateFrom, 44000);
    EXPECT_EQ(user->Ausgaben4[0].DateTo, 0) << "copied even when empty";
    ASSERT_EQ(user->Eigenkapital2.size(), 1u);
    EXPECT_DOUBLE_EQ(user->Eigenkapital2[0].Betrag, 200);
    EXPECT_FALSE(store->LoadUserObject(4));

    // The purchase price becomes 391.166 / 1.95583 = 200 and ErwerbsGesamt 10, while Afa11 and
    // MietErhoehung are taken over unconverted.
    db.Exec(QStringLiteral("INSERT INTO Object_Master (ObjectIndex, UserIndex, Bezeichnung, KaufPreis, DateKauf, Afa11, MietErhoehung, ErwerbsGesamt) "
                           "VALUES (7, 3, 'Haus', 391.166, 0, 2.5, 1.5, 19.5583)"));
    db.Exec(QStringLiteral("INSERT INTO Object_Posten (ObjectIndex, Posten, Bezeichnung, Betrag, RowPos) VALUES "
                           "(7, 3, 'Makler', 39.1166, 2), (7, 1, 'Notar', 19.5583, 1)"));
    db.Exec(QStringLiteral("INSERT INTO Object_Details (ObjectIndex, Posten, Bezeichnung, Betrag, Zahlungsweise) VALUES (7, 2, 'Hausgeld', 1.95583, 12)"));
    auto haus = store->LoadHausObject(7);
    ASSERT_TRUE(haus);
    EXPECT_EQ(haus->ObjectIndex, 7);
    EXPECT_DOUBLE_EQ(haus->KaufPreis, 200);
    EXPECT_EQ(haus->DateKauf, THausObject().DateKauf) << "an empty date keeps the object's own";
    EXPECT_EQ(haus->Afa[11], 2.5);
    EXPECT_EQ(haus->MietErhoehung, 1.5);
    EXPECT_DOUBLE_EQ(haus->ErwerbsGesamt, 10);
    ASSERT_EQ(haus->Posten1.size(), 1u);
    EXPECT_TRUE(haus->Posten2.empty());
    ASSERT_EQ(haus->Posten3.size(), 1u);
    EXPECT_DOUBLE_EQ(haus->Posten1[0].Betrag, 10);
    EXPECT_EQ(haus->Posten3[0].RowPos, 2);
    EXPECT_TRUE(haus->Details1.empty());
    ASSERT_EQ(haus->Details2.size(), 1u);
    EXPECT_EQ(haus->Details2[0].Intervall, 12);
    EXPECT_FALSE(store->LoadHausObject(8));
}

TEST_F(KreditSpeicher, PersonsAndPropertiesSavedBackKeepRowsAndEmptyStartOfWork)
{
    mod.Waehrungsfaktor = 1.95583;
    TFinanzDb& db = mod.Db();
    db.Exec(QStringLiteral("INSERT INTO User_Master (UserIndex, Name) VALUES (3, 'Alt')"));
    for (int i = 0; i < 12; ++i)
        db.Exec(QStringLiteral("INSERT INTO User_Kids (UserIndex, Name) VALUES (3, ?)"), {QStringLiteral("Kind %1").arg(i)});
    db.Exec(QStringLiteral("INSERT INTO Einnahmen (UserIndex, Posten, Bezeichnung, Netto) VALUES (3, 1, 'Gehalt', 0), (3, 1, 'Bonus', 0)"));
    // Gehalt is inserted first and has the lower key, so it stands at position 0 of the loaded
    // list.
    const qint64 gehaltKey = db.Value(QStringLiteral("SELECT EinnahmenPostenIndex FROM Einnahmen WHERE Bezeichnung = 'Gehalt'")).toLongLong();
    auto user = store->LoadUserObject(3);
    ASSERT_TRUE(user);
    user->Name = QStringLiteral("Neu");
    // Shortening the list to one entry must update the Gehalt row in place and delete the Bonus
    // row.
    user->Einnahmen1.resize(1);
    user->Einnahmen1[0].Netto = 100;
    user->Ausgaben3.push_back({QStringLiteral("Kita"), 50, 12, 1, Dn(2024, 1, 1), Dn(2026, 7, 31)});
    // Removing the first child shifts the others up. The save then writes Kind 1 to Kind 10 over
    // the first ten rows and deletes the eleventh, and the twelfth row, Kind 11, lies beyond the
    // limit.
    user->Kinder.erase(user->Kinder.begin());
    ASSERT_TRUE(store->SaveUserObject(*user));

    EXPECT_EQ(db.Value(QStringLiteral("SELECT Name FROM User_Master WHERE UserIndex = 3")).toString(), QStringLiteral("Neu"));
    EXPECT_TRUE(db.Value(QStringLiteral("SELECT Arbeitsbeginn FROM User_Master WHERE UserIndex = 3")).isNull())
        << "today's date stood in for the empty column and was not changed";
    const auto incomes = db.Rows(QStringLiteral("SELECT EinnahmenPostenIndex, Netto FROM Einnahmen WHERE UserIndex = 3"));
    ASSERT_EQ(incomes.size(), 1u);
    EXPECT_EQ(incomes[0].value(0).toLongLong(), gehaltKey);
    EXPECT_DOUBLE_EQ(incomes[0].value(1).toDouble(), 195.583);
    EXPECT_EQ(db.Value(QStringLiteral("SELECT DateTo FROM Ausgaben WHERE UserIndex = 3 AND Posten = 3")).toDouble(), Dn(2026, 7, 31));
    // The object held eleven children and dropped one; the twelfth it never saw stays.
    const auto kids = db.Rows(QStringLiteral("SELECT Name FROM User_Kids WHERE UserIndex = 3 ORDER BY ChildIndex"));
    ASSERT_EQ(kids.size(), 11u);
    EXPECT_EQ(kids.front().value(0).toString(), QStringLiteral("Kind 1"));
    EXPECT_EQ(kids.back().value(0).toString(), QStringLiteral("Kind 11"));

    db.Exec(QStringLiteral("INSERT INTO Object_Master (ObjectIndex, UserIndex, Bezeichnung) VALUES (7, 3, 'Haus')"));
    auto haus = store->LoadHausObject(7);
    ASSERT_TRUE(haus);
    haus->MietErhoehung = 2;
    haus->Posten2.push_back({QStringLiteral("Grunderwerbsteuer"), 1000, Dn(2024, 5, 1), 1});
    ASSERT_TRUE(store->SaveHausObject(*haus));
    auto again = store->LoadHausObject(7);
    EXPECT_EQ(again->MietErhoehung, 2);
    ASSERT_EQ(again->Posten2.size(), 1u);
    EXPECT_DOUBLE_EQ(again->Posten2[0].Betrag, 1000);
    EXPECT_EQ(again->Posten2[0].Datum, Dn(2024, 5, 1));

    // Key 8 has no row, and a save updates existing properties without inserting new ones.
    haus->ObjectIndex = 8;
    EXPECT_FALSE(store->SaveHausObject(*haus));
}

TEST_F(KreditSpeicher, ValuesOfALinkedBlockComeFromTheSchedulesOfItsType)
{
    // The plan row from SetUp names property 1, so that property is added before the plan is
    // looked up.
    mod.Db().Exec(QStringLiteral("INSERT INTO Object_Master (ObjectIndex, UserIndex, Bezeichnung) VALUES (1, 0, 'Haus')"));
    auto hypo = Sample(0);
    const int h = store->SaveKreditObject(0, *hypo);
    auto bau = Sample(3);
    // With the switch off, the third schedule is left out of the value, and the expected sum below
    // needs just savings and loan.
    dynamic_cast<TKreditBauObject&>(*bau).UseVorausdarlehen = false;
    bau->FillHypo();
    const int b = store->SaveKreditObject(3, *bau);
    auto leben = Sample(1);
    const int l = store->SaveKreditObject(1, *leben);
    // June ends on the 30th, so this date needs no end-of-month correction, and the day number can
    // be passed to the schedules directly.
    const double date = Dn(2030, 6, 30);
    const std::int32_t day = DateToDay360(date);

    auto& m = dynamic_cast<TKreditHypoObject&>(*hypo);
    m.Hypo->CalcPlan();
    EXPECT_EQ(llround(store->GetKreditStandAm(12, h, date, 0) * 100), llround(m.Hypo->GetSaldoZumTag(day) * 100));
    auto& s = dynamic_cast<TKreditBauObject&>(*bau);
    s.SparHypo->CalcPlan();
    s.KreditHypo->CalcPlan();
    // The last argument is the link type, not the load code: building savings are saved with code
    // 3 and linked with type 5.
    EXPECT_EQ(llround(store->GetKreditStandAm(12, b, date, 5) * 100),
              llround((s.SparHypo->GetSaldoZumTag(day) + s.KreditHypo->GetSaldoZumTag(day)) * 100));
    // An unknown plan and, below it, a type outside 0 to 5 both give 0 and no error.
    EXPECT_EQ(store->GetKreditStandAm(99, h, date, 0), 0);
    EXPECT_EQ(store->GetKreditStandAm(12, h, date, 6), 0);

    // Starting from 1 shows that a failed query really clears the results.
    double tilgung = 1, zins = 1, rate = 1;
    // A mortgage has one schedule, so part 2 finds nothing; part 4 lies beyond the highest part
    // there is.
    EXPECT_FALSE(store->GetKreditPlanWerte(12, h, date, 0, tilgung, zins, rate, 2));
    EXPECT_EQ(tilgung + zins + rate, 0);
    EXPECT_FALSE(store->GetKreditPlanWerte(12, h, date, 0, tilgung, zins, rate, 4));
    EXPECT_TRUE(store->GetKreditPlanWerte(12, h, date, 0, tilgung, zins, rate, 1));
    EXPECT_NE(zins, 0);
    // The second schedule of an insurance-backed loan is its contributions.
    auto& lv = dynamic_cast<TKreditLebenObject&>(*leben);
    lv.BeitragHypo->CalcPlan();
    double t2 = 0, z2 = 0, r2 = 0, et = 0, ez = 0, er = 0;
    // The engine's own answer for the same day is the yardstick, including whether it finds an
    // instalment at all.
    const bool own = lv.BeitragHypo->GetRatenAufteilung(et, ez, date, er, false);
    EXPECT_EQ(store->GetKreditPlanWerte(12, l, date, 4, t2, z2, r2, 2), own);
    EXPECT_EQ(llround(r2 * 100), llround(er * 100));
}
