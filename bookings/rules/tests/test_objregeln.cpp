// The rules engine on a real data file: one table of cases over the tests, joins, kinds 1 to 12,
// the mode flag for stored bookings and the payee rows the lookup creates.
#include "base/PaymentTexts.h"
#include "bookings/rules/uObjRegeln.h"
#include "data/database/uDzoDatabase.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/addresses/uDzoOnlineNamen.h"
#include "testsupport/TestDb.h"

#include <QSet>

#include <functional>
#include <vector>

using namespace px;
using namespace px::bookings;
using namespace px::test;

namespace {

namespace db = testdb;

// Addresses of the cases, with their last booking.
constexpr int AdrSplitt = 5001, AdrUmbuchung = 5002, AdrKueche = 5003, AdrZiel = 5004;

// The meaning of the fields depends on typ. For kind 8, t1 is the payee text, t2 the purpose text,
// t3 the amount and e1 the category to set. Kinds 9 and 10 hold an address ID in t1 and the model
// booking in e1; kind 11 holds the new payee's address in e1; kind 12 accepts -1 in t1 for any
// payee. Kinds 6 and 7 use t1 and t2 as purpose line numbers. A konto of 0 means no restriction to
// an account.
struct Regel {
    int typ;
    QString t1, t2, t3;
    int e1 = 0;
    // Example OU13(2,50): the first letter joins payee and purpose, the second joins the amount to
    // them, with U for and, O for or. Then come the text modes, payee first: 1 contains, 2 begins
    // with, 3 ends with. The brackets hold the amount tolerance. Kind 11 uses a short flag of two
    // digits instead.
    QString flag;
    int konto = 0;
};

// eingabe fills the engine after its reset, nachbearbeitung is handed to Apply as the flag for
// stored bookings, and pruefe checks the outcome.
struct Fall {
    const char* name;
    std::vector<Regel> regeln;
    std::function<void(TObjRegeln&)> eingabe;
    bool nachbearbeitung;
    std::function<void(const TObjRegeln&)> pruefe;
};

QString Zeilen(std::initializer_list<const char*> zeilen)
{
    QString s;
    for (const char* z : zeilen)
        s += PadVerwendungszweck(QString::fromUtf8(z));
    return s;
}

struct ObjRegelnTest : TestDbFixture {
    void SetUp() override
    {
        // The base set-up has to run first, because the statements below need the data file it
        // provides.
        TestDbFixture::SetUp();
        // Switches off the rules that come with the data file, so that a result can come only from
        // the rules a test inserts.
        exec(QStringLiteral("UPDATE Regeln SET Aktiv = 0"));
        // Address ID, name and last booking. Kinds 3, 4 and 5 take their model from that last
        // booking; the 0 for AdrZiel means it has none.
        const std::tuple<int, const char*, int> adressen[] = {
            {AdrSplitt, "Splitt Empfänger", db::SplittKopf}, {AdrUmbuchung, "Umbuchung Empfänger", db::UmbuchungAb},
            {AdrKueche, "Möbelhaus", db::KuecheBuchung}, {AdrZiel, "Vermieter Schmidt", 0}};
        for (const auto& [id, name, buchung] : adressen)
            exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Inhaber, Empfaenger, BLZ1, Kontonummer1, BuchungID) "
                                "VALUES (%1, '%2', 2, -1, '', '', %3)")
                     .arg(id)
                     .arg(QString::fromUtf8(name))
                     .arg(buchung));
        // Category 141 carries a tree-3 assignment and a VAT rate; account 14 is a loan with a plan,
        // account 11 one without.
        exec(QStringLiteral("UPDATE Kategorie SET KategorieIDBaum2 = 0, KategorieIDBaum3 = 700, KategorieIDBaum4 = 0, "
                            "KategorieIDBaum5 = 0, MwstSatz = 19 WHERE KategorieID = 141"));
        exec(QStringLiteral("UPDATE KontoIntern SET KreditFPlanId = 3, KreditId = 4, KreditTyp = 1 WHERE KontoID = 14"));
        exec(QStringLiteral("UPDATE KontoIntern SET KreditFPlanId = -1, KreditId = -1, KreditTyp = -1 WHERE KontoID = 11"));
    }

    // Replaces the rules of the previous case. RegelID and SortID get the same rising number, so
    // the order in the vector is the order of application.
    void Regeln(const std::vector<Regel>& regeln)
    {
        exec(QStringLiteral("DELETE FROM Regeln WHERE RegelID >= 9000"));
        int id = 9000;
        for (const Regel& r : regeln) {
            // Quotes are doubled in t1 alone, so a case must not put one into t2, t3 or flag. Rule
            // texts must also not contain a percent sign followed by a digit, since the later arg
            // calls would take it for a marker.
            exec(QStringLiteral("INSERT INTO Regeln (RegelID, SortID, TypNr, Aktiv, KontoID, T1, T2, T3, E1, Benennung, SystemRegel, "
                                "RegelFlag) VALUES (%1, %1, %2, -1, %3, '%4', '%5', '%6', %7, 'Fall', 0, '%8')")
                     .arg(id)
                     .arg(r.typ)
                     .arg(r.konto)
                     .arg(QString(r.t1).replace(QLatin1Char('\''), QStringLiteral("''")), r.t2, r.t3)
                     .arg(r.e1)
                     .arg(r.flag));
            ++id;
        }
    }
};

TEST_F(ObjRegelnTest, TableOfCases)
{
    // These helpers return closures that capture by value, because the argument of the helper is
    // gone by the time the table runs them.
    const auto empf = [](const char* name) { return [=](TObjRegeln& e) { e.SetEmpfName(QString::fromUtf8(name)); }; };
    const auto betrag = [](double b) { return [=](TObjRegeln& e) { e.SetBetrag(b); }; };
    const auto kat = [](int id) { return [=](const TObjRegeln& e) { EXPECT_EQ(e.KategorieID(), id); }; };
    const Regel miete{8, QStringLiteral("MIETE"), {}, {}, db::Miete, QStringLiteral("UU11(0)")};
    // A target of -50.00 with a tolerance of 5.00 accepts -55.00 to -45.00. So -44.99 fails, and
    // +45.00 fails because the sign belongs to the comparison.
    const Regel betrag50{8, {}, {}, QStringLiteral("-50,00"), db::Miete, QStringLiteral("UU11(5,00)")};
    // The first line is exactly 27 characters long, the full width of a purpose line, so no
    // padding falls between RECH and NUNG and the join reads RECHNUNG. Moved down by one line, the
    // same pair must not be found.
    const QString rechnung = Zeilen({"Zahlbetrag an Stadtwer RECH", "NUNG 4711"});

    // Two join cases need care. With OU and an empty purpose text, the empty test must not count
    // as a fulfilled alternative, or any payee would match. With UO and nothing but an amount, the
    // empty payee and purpose tests do count as fulfilled, and the or makes the amount irrelevant:
    // -999 matches a rule for -10.00.
    const std::vector<Fall> faelle = {
        // ---- text tests: only a-z fold, patterns are literal ----
        {"PayeeContainsFoldsAscii", {miete}, empf("Hausverwaltung Miete GmbH"), false, kat(db::Miete)},
        {"PayeeLowerCase", {miete}, empf("miete"), false, kat(db::Miete)},
        {"UmlautDoesNotFold", {{8, QStringLiteral("MÜLLER"), {}, {}, db::Miete, QStringLiteral("UU11(0)")}}, empf("Müller"), false, kat(0)},
        {"BeginsWith", {{8, QStringLiteral("haus"), {}, {}, db::Miete, QStringLiteral("UU21(0)")}}, empf("Hausverwaltung"), false,
         kat(db::Miete)},
        {"EndsWithNeedsTheEnd", {{8, QStringLiteral("haus"), {}, {}, db::Miete, QStringLiteral("UU31(0)")}}, empf("Hausverwaltung"), false,
         kat(0)},
        {"UnknownModeFails", {{8, QStringLiteral("haus"), {}, {}, db::Miete, QStringLiteral("UU71(0)")}}, empf("Haus"), false, kat(0)},
        {"PercentIsLiteral", {{8, QStringLiteral("%"), {}, {}, db::Miete, QStringLiteral("UU11(0)")}}, empf("Stadtwerke"), false, kat(0)},
        {"QuoteAndSqlTextAreLiteral", {{8, QStringLiteral("x' OR '1'='1"), {}, {}, db::Miete, QStringLiteral("UU11(0)")}},
         empf("Laden x' OR '1'='1"), false, kat(db::Miete)},
        // ---- purpose: any line, and the join of lines 1 and 2 only ----
        {"PurposeAcrossFirstLineBreak", {{8, {}, QStringLiteral("RECHNUNG"), {}, db::Miete, QStringLiteral("UU11(0)")}},
         [&](TObjRegeln& e) { e.SetVZweckA(rechnung); }, false, kat(db::Miete)},
        {"PurposeAcrossSecondLineBreakNotFound", {{8, {}, QStringLiteral("RECHNUNG"), {}, db::Miete, QStringLiteral("UU11(0)")}},
         [&](TObjRegeln& e) { e.SetVZweckA(Zeilen({"Kunde 1", "Zahlbetrag an Stadtwer RECH", "NUNG 4711"})); }, false, kat(0)},
        {"PurposeInLine12", {{8, {}, QStringLiteral("abo"), {}, db::Miete, QStringLiteral("UU11(0)")}},
         [&](TObjRegeln& e) { e.SetVZweckB(Zeilen({"", "", "", "ABO 12"})); }, false, kat(db::Miete)},
        // ---- amount: both bounds inclusive, signed, in cents ----
        {"AmountLowerBound", {betrag50}, betrag(-55.00), false, kat(db::Miete)},
        {"AmountUpperBound", {betrag50}, betrag(-45.00), false, kat(db::Miete)},
        {"AmountJustOutside", {betrag50}, betrag(-44.99), false, kat(0)},
        {"AmountSignCounts", {betrag50}, betrag(45.00), false, kat(0)},
        // ---- joins and empty tests ----
        {"OrWithEmptyPurposeOnlyPayeeDecides", {{8, QStringLiteral("REWE"), {}, {}, db::Supermarkt, QStringLiteral("OU11(0)")}},
         empf("Aldi"), false, kat(0)},
        {"OnlyAmountWithOrMatchesAll", {{8, {}, {}, QStringLiteral("-10,00"), db::Supermarkt, QStringLiteral("UO11(0)")}}, betrag(-999),
         false, kat(db::Supermarkt)},
        {"PayeeAndPurposeBothNeeded", {{8, QStringLiteral("REWE"), QStringLiteral("Filiale"), {}, db::Supermarkt, QStringLiteral("UU11(0)")}},
         empf("REWE"), false, kat(0)},
        {"PayeeOrPurpose", {{8, QStringLiteral("REWE"), QStringLiteral("Filiale"), {}, db::Supermarkt, QStringLiteral("OU11(0)")}},
         empf("REWE"), false, kat(db::Supermarkt)},
        {"AccountRestriction", {{8, QStringLiteral("REWE"), {}, {}, db::Supermarkt, QStringLiteral("UU11(0)"), db::Sparbuch}}, empf("REWE"),
         false, kat(0)},
        {"LowerSortIdWins",
         {{8, QStringLiteral("REWE"), {}, {}, db::Supermarkt, QStringLiteral("UU11(0)")},
          {8, QStringLiteral("REWE"), {}, {}, db::Drogerie, QStringLiteral("UU11(0)")}},
         empf("REWE"), false, kat(db::Supermarkt)},
        // ---- kinds 1, 3, 4, 5 ----
        {"Kind1FillsAssignmentsAndVat", {{1, {}, {}, {}, 0, {}}}, [](TObjRegeln& e) { e.SetKategorieID(141); }, false,
         [](const TObjRegeln& e) {
             // The index picks the category tree; without one the main category is meant. SetUp
             // gave category 141 the value 700 for tree 3 and 0 for tree 2, so the second stays
             // empty.
             EXPECT_EQ(e.KategorieID(3), 700);
             EXPECT_EQ(e.Kategorie(3), QStringLiteral("Hausbau"));
             EXPECT_EQ(e.KategorieID(2), 0);
             EXPECT_DOUBLE_EQ(e.MwstSatz(), 19);
         }},
        {"Kind3TakesTheLastBookingsCategory", {{3, {}, {}, {}, 0, {}}}, empf("Möbelhaus"), false,
         [](const TObjRegeln& e) {
             // The name alone leads to the address, the address to its last booking, and that
             // booking to category 141.
             EXPECT_EQ(e.EmpfAdressId(), AdrKueche);
             EXPECT_EQ(e.KategorieID(), 141);
             EXPECT_TRUE(e.HasChanged());
         }},
        {"Kind4Split", {{4, {}, {}, {}, 0, {}}}, empf("Splitt Empfänger"), false,
         [](const TObjRegeln& e) {
             EXPECT_TRUE(e.Splitten());
             // The model is the payee's last booking, whose ID is handed on so that the caller can
             // split the new one in the same way.
             EXPECT_EQ(e.SpUmBuchId(), db::SplittKopf);
         }},
        {"Kind5Transfer", {{5, {}, {}, {}, 0, {}}}, empf("Umbuchung Empfänger"), false,
         [](const TObjRegeln& e) {
             EXPECT_TRUE(e.Umbuchen());
             EXPECT_FALSE(e.Splitten());
             EXPECT_EQ(e.SpUmBuchId(), db::UmbuchungAb);
         }},
        {"LaterKind4ResetsSplit",
         {{9, QString::number(AdrKueche), {}, {}, db::SplittKopf, QStringLiteral("UU11(0)")}, {4, {}, {}, {}, 0, {}}}, empf("Möbelhaus"), false,
         [](const TObjRegeln& e) {
             // Kind 9 first asks for a split; kind 4 then finds that the payee's last booking is
             // no split and takes the request back. The model ID and the change mark stay, so
             // SpUmBuchId means something only while one of the request flags is set.
             EXPECT_FALSE(e.Splitten());
             EXPECT_EQ(e.SpUmBuchId(), db::SplittKopf);
             EXPECT_TRUE(e.HasChanged());
         }},
        // ---- kinds 6 and 7 ----
        {"Kind6SwapsLines1And9", {{6, QStringLiteral("1"), QStringLiteral("9"), {}, 0, {}}},
         [](TObjRegeln& e) {
             e.SetVZweckA(Zeilen({"EINS", "ZWEI"}));
             e.SetVZweckB(QStringLiteral("NEUN"));
         },
         false,
         [](const TObjRegeln& e) {
             EXPECT_TRUE(e.VZweckA().startsWith(PadVerwendungszweck(QStringLiteral("NEUN")) + QStringLiteral("ZWEI")));
             EXPECT_EQ(e.VZweckA().size(), 8 * 27);
             EXPECT_EQ(e.VZweckB(), QStringLiteral("EINS"));
         }},
        {"Kind6EmptySecondHalfTrimsFirst", {{6, QStringLiteral("2"), QStringLiteral("3"), {}, 0, {}}},
         [](TObjRegeln& e) { e.SetVZweckA(Zeilen({"EINS", "ZWEI", "DREI"})); }, false,
         [](const TObjRegeln& e) {
             // With nothing in the second half, the last filled line of VZweckA loses its padding:
             // the two lines before it remain padded, ZWEI does not.
             EXPECT_EQ(e.VZweckA(), Zeilen({"EINS", "DREI"}) + QStringLiteral("ZWEI"));
             EXPECT_TRUE(e.VZweckB().isEmpty());
         }},
        {"Kind6LineOutOfRangeDoesNothing", {{6, QStringLiteral("1"), QStringLiteral("40"), {}, 0, {}}},
         [](TObjRegeln& e) { e.SetVZweckA(QStringLiteral("EINS")); }, false,
         [](const TObjRegeln& e) {
             // The text must not even be padded: a swap that cannot be done leaves the input
             // exactly as it was.
             EXPECT_EQ(e.VZweckA(), QStringLiteral("EINS"));
             EXPECT_FALSE(e.HasChanged());
         }},
        {"Kind7Line17TakesTheLastLineAndCreatesThePayee", {{7, QStringLiteral("17"), {}, {}, 0, {}}},
         [](TObjRegeln& e) { e.SetVZweckA(Zeilen({"Miete Mai", "Whg 3", "Neue Hausverwaltung KG"})); }, false,
         [](const TObjRegeln& e) {
             // Line number 17 stands for the last filled line, here the third.
             EXPECT_EQ(e.EmpfName(), QStringLiteral("Neue Hausverwaltung KG"));
             // The query below needs a real address ID. A failing ASSERT leaves only this lambda,
             // so the remaining cases still run.
             ASSERT_NE(e.EmpfAdressId(), 0);
             EXPECT_EQ(scalar(QStringLiteral("SELECT SpeichernUnter FROM Adressen WHERE AdressID = %1").arg(e.EmpfAdressId())).toString(),
                       QStringLiteral("Neue Hausverwaltung KG"));
         }},
        {"Kind7EmptyLineClearsThePayee", {{7, QStringLiteral("5"), {}, {}, 0, {}}},
         [](TObjRegeln& e) {
             e.SetEmpfName(QStringLiteral("Bank"));
             e.SetEmpfBlz(QStringLiteral("10020030"));
             e.SetEmpfKtoNr(QStringLiteral("123"));
         },
         false,
         [](const TObjRegeln& e) {
             EXPECT_TRUE(e.EmpfName().isEmpty());
             EXPECT_EQ(e.EmpfAdressId(), 0);
             EXPECT_TRUE(e.EmpfBlz().isEmpty());
             EXPECT_TRUE(e.EmpfKtoNr().isEmpty());
         }},
        // ---- kinds 9 to 12 ----
        {"Kind9SplitLikeModel", {{9, QString::number(AdrSplitt), QStringLiteral("Abschlag"), {}, db::SplittKopf, QStringLiteral("UU11(0)")}},
         [](TObjRegeln& e) {
             // Both tests have to hold: the name must resolve to address AdrSplitt, the t1 of the
             // rule, and the purpose must contain Abschlag.
             e.SetEmpfName(QStringLiteral("Splitt Empfänger"));
             e.SetVZweckA(QStringLiteral("Abschlag Juni"));
         },
         false,
         [](const TObjRegeln& e) {
             EXPECT_TRUE(e.Splitten());
             EXPECT_EQ(e.SpUmBuchId(), db::SplittKopf);
         }},
        {"Kind9OtherPayeeNothing", {{9, QString::number(AdrSplitt), {}, {}, db::SplittKopf, QStringLiteral("UU11(0)")}}, empf("Möbelhaus"),
         false, [](const TObjRegeln& e) { EXPECT_FALSE(e.Splitten()); }},
        {"Kind10TransferLikeModel", {{10, QString::number(AdrUmbuchung), {}, QStringLiteral("200,00"), db::UmbuchungAb, QStringLiteral("UU11(0)")}},
         [](TObjRegeln& e) {
             e.SetEmpfName(QStringLiteral("Umbuchung Empfänger"));
             // The tolerance is 0, so the amount has to agree with 200,00 to the cent.
             e.SetBetrag(200);
         },
         false,
         [](const TObjRegeln& e) {
             EXPECT_TRUE(e.Umbuchen());
             EXPECT_EQ(e.SpUmBuchId(), db::UmbuchungAb);
         }},
        {"Kind11PayeeFromPurpose", {{11, {}, QStringLiteral("Vertrag 77"), {}, AdrZiel, QStringLiteral("10")}},
         [](TObjRegeln& e) {
             // No payee name is given, so the rule may supply one.
             e.SetVZweckA(QStringLiteral("Vertrag 77 Miete"));
             e.SetEmpfBlz(QStringLiteral("10020030"));
             e.SetEmpfKtoNr(QStringLiteral("42"));
         },
         false,
         [](const TObjRegeln& e) {
             EXPECT_EQ(e.EmpfAdressId(), AdrZiel);
             EXPECT_EQ(e.EmpfName(), QStringLiteral("Vermieter Schmidt"));
             // The target address was stored with empty bank columns. The entry's own bank details
             // must survive the change of payee.
             EXPECT_EQ(e.EmpfBlz(), QStringLiteral("10020030"));
             EXPECT_EQ(e.EmpfKtoNr(), QStringLiteral("42"));
         }},
        {"Kind11BankNamePreferredKeepsAKnownPayee", {{11, {}, QStringLiteral("Vertrag 77"), {}, AdrZiel, QStringLiteral("10")}},
         [](TObjRegeln& e) {
             // The purpose text matches here as well, but the name already belongs to a known
             // address, and with flag 10 that one wins.
             e.SetEmpfName(QStringLiteral("Möbelhaus"));
             e.SetVZweckA(QStringLiteral("Vertrag 77"));
         },
         false, [](const TObjRegeln& e) { EXPECT_EQ(e.EmpfAdressId(), AdrKueche); }},
        {"Kind12AnyPayeeWithoutName", {{12, QStringLiteral("-1"), QStringLiteral("Darlehen"), {}, db::KreditFinanzplan, QStringLiteral("UU11(0)")}},
         [](TObjRegeln& e) { e.SetVZweckA(QStringLiteral("Darlehen 4711 Rate")); }, false,
         [](const TObjRegeln& e) {
             // An entry without any payee name passes because of the -1 in t1. SpUmBuchId carries
             // the rule's E1 here, not the ID of a payee's last booking.
             EXPECT_TRUE(e.HypoSplit());
             EXPECT_EQ(e.SpUmBuchId(), db::KreditFinanzplan);
         }},
        {"Kind12LoanWithoutPlan", {{12, QStringLiteral("-1"), QStringLiteral("Darlehen"), {}, db::Kredit, QStringLiteral("UU11(0)")}},
         [](TObjRegeln& e) { e.SetVZweckA(QStringLiteral("Darlehen")); }, false,
         [](const TObjRegeln& e) {
             // The purpose matches, but the loan has no plan to split by, so the rule must leave
             // no trace, not even the change mark.
             EXPECT_FALSE(e.HypoSplit());
             EXPECT_FALSE(e.HasChanged());
         }},
        // ---- stored bookings (Nachbearbeitung) ----
        {"StoredBookingSkipsKind11ButSplits",
         {{11, {}, QStringLiteral("Vertrag"), {}, AdrZiel, QStringLiteral("11")}, {4, {}, {}, {}, 0, {}}},
         [](TObjRegeln& e) {
             e.SetEmpfName(QStringLiteral("Splitt Empfänger"));
             e.SetVZweckA(QStringLiteral("Vertrag"));
         },
         true,
         [](const TObjRegeln& e) {
             // The purpose contains Vertrag, so kind 11 would have replaced the payee of a new
             // entry. Kind 4, later in the order, still takes effect.
             EXPECT_EQ(e.EmpfName(), QStringLiteral("Splitt Empfänger"));
             EXPECT_TRUE(e.Splitten());
             EXPECT_TRUE(e.UmwandelnErlaubt());
         }},
        {"StoredBookingSkipsKinds3And6And7And12",
         {{3, {}, {}, {}, 0, {}},
          {6, QStringLiteral("1"), QStringLiteral("2"), {}, 0, {}},
          {7, QStringLiteral("1"), {}, {}, 0, {}},
          {12, QStringLiteral("-1"), {}, {}, db::KreditFinanzplan, QStringLiteral("UU11(0)")}},
         [](TObjRegeln& e) {
             // For a new entry these inputs would give the rules something to do, for example a
             // category through the last booking of Möbelhaus or a swap of EINS and ZWEI. With the
             // flag for stored bookings nothing may change.
             e.SetEmpfName(QStringLiteral("Möbelhaus"));
             e.SetVZweckA(Zeilen({"EINS", "ZWEI"}));
         },
         true, [](const TObjRegeln& e) { EXPECT_FALSE(e.HasChanged()); }},
        {"ASplitIsNeverReSplit", {{4, {}, {}, {}, 0, {}}},
         [](TObjRegeln& e) {
             e.SetEmpfName(QStringLiteral("Splitt Empfänger"));
             e.SetKategorieID(1);
         },
         true,
         [](const TObjRegeln& e) {
             // The rule still reports its request, and the refusal comes through UmwandelnErlaubt
             // alone. A caller has to ask both before it converts a stored booking; category 1
             // marks it as already split.
             EXPECT_TRUE(e.Splitten());
             EXPECT_FALSE(e.UmwandelnErlaubt());
         }},
        {"ATransferIsNeverReSplit", {{5, {}, {}, {}, 0, {}}},
         [](TObjRegeln& e) {
             e.SetEmpfName(QStringLiteral("Umbuchung Empfänger"));
             // Category 2 marks a booking that already is a transfer.
             e.SetKategorieID(2);
         },
         true, [](const TObjRegeln& e) { EXPECT_FALSE(e.UmwandelnErlaubt()); }},
    };

    // One engine serves all cases, so anything that Reset fails to clear shows up as a wrong
    // result in a later case.
    TObjRegeln engine;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Regeln(f.regeln);
        // Reset has to come before the inputs, as it clears them. No run is open, so Apply works
        // with the rules just written for this case.
        engine.Reset();
        engine.SetKontoID(db::Giro);
        f.eingabe(engine);
        engine.Apply(f.nachbearbeitung);
        f.pruefe(engine);
    }
    // Rule texts never reached a statement.
    EXPECT_GT(scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt(), 0);
}

TEST_F(ObjRegelnTest, PayeeLookupCreatesOneAddressPerNewPayeeInARun)
{
    // Kinds 3 and 4 both need the payee's address, so they trigger the lookup.
    Regeln({{3, {}, {}, {}, 0, {}}, {4, {}, {}, {}, 0, {}}});
    const int vorher = scalar(QStringLiteral("SELECT Count(*) FROM Adressen")).toInt();
    TObjRegeln engine;
    {
        // The block bounds the run: it ends before the addresses are counted below.
        TRegelLauf lauf(engine);
        for (int i = 0; i < 3; ++i) {
            engine.Reset();
            engine.SetKontoID(db::Giro);
            engine.SetEmpfName(QStringLiteral("Bäckerei Korn"));
            engine.SetEmpfBlz(QStringLiteral("10020030"));
            engine.SetEmpfKtoNr(QStringLiteral("998877"));
            engine.Apply(false);
            // Each pass must get an address, the first by creating it and the next two by finding
            // it again.
            EXPECT_NE(engine.EmpfAdressId(), 0);
            // A new payee has no last booking: nothing else changes.
            EXPECT_FALSE(engine.HasChanged());
        }
    }
    // Three entries with the same payee add one row, not three.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Adressen")).toInt(), vorher + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BLZ1 || '/' || Kontonummer1 FROM Adressen WHERE SpeichernUnter = 'Bäckerei Korn'")).toString(),
              QStringLiteral("10020030/998877"));
    // "Unbekannt" and an empty name create nothing.
    for (const QString& name : {QStringLiteral("Unbekannt"), QString()}) {
        // The rules from above are still active, so the lookup is tried and has to turn these
        // names down.
        engine.Reset();
        engine.SetEmpfName(name);
        engine.Apply(false);
        EXPECT_EQ(engine.EmpfAdressId(), 0);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Adressen")).toInt(), vorher + 1);
}

// One run over entries whose payees are new and known by turns: each new payee gets one address
// with the entry's bank pair, every entry gets the results a second pass gives once all payees are
// known (each entry on its own, no run), and the address objects seen afterwards hold the new rows.
TEST_F(ObjRegelnTest, RunCreatingPayeesGivesTheResultsOfKnownPayeesAndEveryReaderSeesThem)
{
    // Kinds 3 to 5 work from the last booking and so affect the known payees; kind 8 matches the
    // new ones, because NEU LADEN and Neu Laden differ only in case.
    Regeln({{3, {}, {}, {}, 0, {}}, {4, {}, {}, {}, 0, {}}, {5, {}, {}, {}, 0, {}},
            {8, QStringLiteral("NEU LADEN"), {}, {}, db::Miete, QStringLiteral("UU11(0)")}});
    const int vorher = scalar(QStringLiteral("SELECT Count(*) FROM Adressen")).toInt();
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    auto* online = GlobalDzoAs<TDzoOnlineNamen>(GlobalDzo::OnlineNamen);
    ASSERT_TRUE(adressen && online);
    // Loads the address object before the run, so that the checks at the end show whether its data
    // was renewed and not just read for the first time.
    adressen->Refresh();
    adressen->First();
    const char* const bekannt[] = {"Möbelhaus", "Splitt Empfänger", "Umbuchung Empfänger"};
    struct Eintrag {
        QString name, blz, kto;
    };
    std::vector<Eintrag> eintraege;
    for (int i = 0; i < 40; ++i) {
        // Every third entry has a known payee, taking the three names in turn; the others use
        // seven new names. Name, bank code and account number all derive from n, so a repeated
        // name brings the same bank pair and must lead to the same address.
        const int n = i % 7;
        if (i % 3 == 0)
            eintraege.push_back({QString::fromUtf8(bekannt[(i / 3) % 3]), {}, {}});
        else
            eintraege.push_back({QStringLiteral("Neu Laden %1").arg(n), QStringLiteral("5002000%1").arg(n), QStringLiteral("77%1").arg(n)});
    }
    // The defaulted comparison covers all the fields, so one field that differs between the two
    // passes is enough to fail.
    struct Ergebnis {
        int adresse, kategorie;
        bool splitten, umbuchen;
        QString name, blz, kto;
        bool operator==(const Ergebnis&) const = default;
    };
    TObjRegeln engine;
    // Copies the results out of the engine at once, because the next Reset wipes them.
    const auto anwenden = [&](const Eintrag& e) {
        engine.Reset();
        engine.SetKontoID(db::Giro);
        engine.SetEmpfName(e.name);
        engine.SetEmpfBlz(e.blz);
        engine.SetEmpfKtoNr(e.kto);
        engine.Apply(false);
        return Ergebnis{engine.EmpfAdressId(), engine.KategorieID(), engine.Splitten(), engine.Umbuchen(), engine.EmpfName(), engine.EmpfBlz(),
                        engine.EmpfKtoNr()};
    };
    std::vector<Ergebnis> imLauf, bekanntOhneLauf;
    {
        // This pass meets the new payees for the first time. The run must be over before the
        // second pass, which applies the rules entry by entry to payees that all exist by then.
        TRegelLauf lauf(engine);
        for (const Eintrag& e : eintraege)
            imLauf.push_back(anwenden(e));
    }
    for (const Eintrag& e : eintraege)
        bekanntOhneLauf.push_back(anwenden(e));
    // Counted after both passes: seven new names give seven rows, and the second pass must add
    // none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Adressen")).toInt(), vorher + 7);
    QSet<int> neu;
    for (size_t i = 0; i < eintraege.size(); ++i) {
        SCOPED_TRACE(eintraege[i].name.toStdString() + " #" + std::to_string(i));
        EXPECT_TRUE(imLauf[i] == bekanntOhneLauf[i]);
        EXPECT_EQ(imLauf[i].adresse,
                  scalar(QStringLiteral("SELECT AdressID FROM Adressen WHERE SpeichernUnter = '%1'").arg(eintraege[i].name)).toInt());
        // An empty bank code marks the known payees; the checks below apply to the new ones.
        if (eintraege[i].blz.isEmpty())
            continue;
        neu.insert(imLauf[i].adresse);
        EXPECT_EQ(imLauf[i].kategorie, db::Miete);
        // The trailing 2 is the Inhaber value that a created address must carry, the same one
        // SetUp writes for its own addresses.
        EXPECT_EQ(scalar(QStringLiteral("SELECT BLZ1 || '/' || Kontonummer1 || '/' || Inhaber FROM Adressen WHERE AdressID = %1").arg(imLauf[i].adresse))
                      .toString(),
                  eintraege[i].blz + QLatin1Char('/') + eintraege[i].kto + QStringLiteral("/2"));
    }
    // Entries 0, 3 and 6 are the first uses of the three known payees: category 141 through kind
    // 3, a split through kind 4 and a transfer through kind 5. This anchors the comparison above,
    // which two equally wrong passes would also satisfy.
    EXPECT_EQ(imLauf[0].kategorie, 141);
    EXPECT_TRUE(imLauf[3].splitten);
    EXPECT_TRUE(imLauf[6].umbuchen);
    // Seven different IDs: no two new names may share an address.
    ASSERT_EQ(neu.size(), 7);

    // The address object's cursor and list, and the online names, as another caller reads them.
    EXPECT_EQ(adressen->GetRecordCount(), vorher + 7);
    QSet<int> imCursor;
    // Walks the cursor from the start, since its position after the run is not something to rely
    // on.
    for (adressen->First(); !adressen->GetEof(); adressen->Next())
        imCursor.insert(adressen->GetID());
    // Asks whether the whole set of new IDs is contained, not a single one.
    EXPECT_TRUE(imCursor.contains(neu));
    TVXDataSet* liste = adressen->GetListeDataSet();
    int inListe = 0;
    // The comparison yields 0 or 1, so the sum counts the new names in the list.
    for (liste->First(); !liste->Eof(); liste->Next())
        inListe += liste->FieldByName(QStringLiteral("SpeichernUnter")).AsString().startsWith(QStringLiteral("Neu Laden "));
    EXPECT_EQ(inListe, 7);
    EXPECT_EQ(online->GetRecordCount(), scalar(QStringLiteral("SELECT Count(*) FROM OnlineNamen")).toInt());
    // GetAdressID reads the record that FindName has moved to, so without a hit the next check
    // would look at some other row.
    ASSERT_TRUE(online->FindName(QStringLiteral("Neu Laden 4")));
    EXPECT_TRUE(neu.contains(online->GetAdressID()));
}

TEST_F(ObjRegelnTest, RunReadsRulesOnceAndFlagsSurviveReset)
{
    Regeln({{8, QStringLiteral("REWE"), {}, {}, db::Supermarkt, QStringLiteral("UU11(0)")}});
    TObjRegeln engine;
    // The rules are read here, which is why the UPDATE that follows has no effect until EndLauf.
    engine.BeginLauf();
    // A rule changed inside a run is seen by the next run, not this one.
    exec(QStringLiteral("UPDATE Regeln SET Aktiv = 0 WHERE RegelID = 9000"));
    engine.Reset();
    engine.SetEmpfName(QStringLiteral("REWE"));
    engine.Apply(false);
    EXPECT_EQ(engine.KategorieID(), db::Supermarkt);
    EXPECT_EQ(engine.Kategorie(), QStringLiteral("Supermarkt"));
    engine.EndLauf();
    engine.Reset();
    // The mark that some rule was applied adds up over many entries and so outlives Reset, while
    // HasChanged belongs to one entry and is cleared.
    EXPECT_TRUE(engine.RegelAngewendet());
    EXPECT_FALSE(engine.HasChanged());
    engine.SetEmpfName(QStringLiteral("REWE"));
    engine.Apply(false);
    // With the run closed, Apply reads the rules afresh and finds rule 9000 switched off.
    EXPECT_EQ(engine.KategorieID(), 0);
    // The mark has to be taken back explicitly before a new round of entries.
    engine.ClearRegelAngewendet();
    EXPECT_FALSE(engine.RegelAngewendet());
}

TEST_F(ObjRegelnTest, SwitchesOfTheSystemRules)
{
    // Removes the kinds that this test inserts itself. SetUp has switched off the other rules, so
    // the answers below depend on the two new rows.
    exec(QStringLiteral("DELETE FROM Regeln WHERE TypNr IN (1, 2)"));
    exec(QStringLiteral("INSERT INTO Regeln (RegelID, SortID, TypNr, Aktiv, KontoID, T1, T2, E1, SystemRegel) VALUES (9100, 1, 1, -1, 0, '', '', 0, -1)"));
    exec(QStringLiteral("INSERT INTO Regeln (RegelID, SortID, TypNr, Aktiv, KontoID, T1, T2, E1, SystemRegel) "
                        "VALUES (9101, 2, 2, -1, 0, 'Umbuchung', '', 0, -1)"));
    EXPECT_TRUE(TObjRegeln::RegelnAktiv());
    EXPECT_TRUE(TObjRegeln::UebernahmeAktiv());
    EXPECT_TRUE(TObjRegeln::UebernahmeKategorieAktiv());
    // The kind 2 row names Umbuchung in T1 and leaves T2 empty, so nothing in it turns on the
    // split.
    EXPECT_FALSE(TObjRegeln::UebernahmeSplittAktiv());
    exec(QStringLiteral("UPDATE Regeln SET Aktiv = 0"));
    // The static calls take no engine and no run, so they must see the UPDATE straight away.
    EXPECT_FALSE(TObjRegeln::RegelnAktiv());
    EXPECT_FALSE(TObjRegeln::UebernahmeKategorieAktiv());
}

TEST(RegelnFlags, ModeAndTolerance)
{
    // The position counts from 0: in OU13 the letters take 0 and 1, so position 3 holds the digit
    // 3.
    EXPECT_EQ(regeln::Modus(QStringLiteral("OU13(2,50)"), 3), 3);
    // Falls back to mode 1 when the flag is too short for the position, and likewise below when
    // the character there is no digit.
    EXPECT_EQ(regeln::Modus(QStringLiteral("OU"), 3), 1);
    EXPECT_EQ(regeln::Modus(QStringLiteral("OUxy"), 2), 1);
    // The decimal comma is read and the result is in cents, 2,50 giving 250. Missing or unreadable
    // brackets give 0, which demands the exact amount.
    EXPECT_EQ(regeln::ToleranzCents(QStringLiteral("OU13(2,50)")), 250);
    EXPECT_EQ(regeln::ToleranzCents(QStringLiteral("UU11")), 0);
    EXPECT_EQ(regeln::ToleranzCents(QStringLiteral("UU11(abc)")), 0);
}

} // namespace
