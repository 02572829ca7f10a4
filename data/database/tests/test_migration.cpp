// The migration chain on real files: a new file from version 1, and files stopped at an older
// version, given data in its old form and carried on to the current version.
#include "data/jet/tests/JetFixture.h"
#include "data/database/uDzoDbUpdate.h"
#include "data/database/uDzoDbUpdateSteps.h"
#include "data/database/uDzoSchema.h"
#include "base/MsgBox.h"
#include "testsupport/TestHome.h"

#include <QRegularExpression>
#include <cmath>

using namespace px;

namespace {

double VersionOrder(const QString& v)
{
    // Compares versions by their value: 5.5 lies before 5.90 and 7.09 before 7.10. Text that is
    // not a number gives 0.
    return v.toDouble();
}

// Works on a connected Jet database instead of going through OpenDatenbank. Each test starts from
// the version 1 schema and typically calls migrate() with a version, adds data in the form of that
// time, and calls migrate() again for the rest. The log member holds the last run only. boxes must
// be declared before scoped, which is initialised from it.
struct MigrationCase : ::testing::Test {
    test::TempHome home;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped{boxes};
    test::JetDb jet;
    QString log;

    void SetUp() override { CreateSchemaV1(jet.db.get()); }

    // Runs the chain up to (not beyond) the version; the whole chain when empty.
    bool migrate(const QString& upTo = QString())
    {
        // Declared outside the if because chain may point to it until the update has run.
        TDbUpdateChain partial;
        const TDbUpdateChain& full = DbUpdateChain();
        const TDbUpdateChain* chain = &full;
        if (!upTo.isEmpty()) {
            for (const TDbUpdateStep& s : full.Steps()) {
                // Leaves out whatever starts at upTo or later. For "4" the step from 3 is kept,
                // while the checks at 4 and the step from 4 are dropped, so they are still due in
                // the next migrate().
                if (VersionOrder(s.fromVersion) >= VersionOrder(upTo))
                    continue;
                if (s.toVersion.isEmpty())
                    partial.AddCheck(s.fromVersion, s.label, s.run, s.withFirst);
                else
                    partial.AddStep(s.fromVersion, s.toVersion, s.statements, s.run, s.label);
            }
            chain = &partial;
        }
        auto u = TBaseDzo::Create<TDzoDbUpdate>(jet.db.get(), chain);
        return u->UpdateDB(log);
    }
    QString version() { return jet.scalar(QStringLiteral("SELECT DBVersion FROM Version")).toString(); }
    QVariant value(const QString& sql) { return jet.scalar(sql); }
    int count(const QString& sql) { return jet.scalar(sql).toInt(); }
    // A Yes/No column: Jet's -1 reads as true.
    bool flag(const QString& sql) { return jet.scalar(sql).toBool(); }
    void exec(const QString& sql) { jet.exec(sql); }
};

} // namespace

TEST_F(MigrationCase, NewFileRunsEveryStepOnce)
{
    ASSERT_TRUE(migrate()) << log.toStdString();
    EXPECT_EQ(version(), QStringLiteral("7.13"));
    // The log starts with a line break, so empty pieces are skipped; otherwise the first line
    // would be empty and the count one too high.
    const QStringList lines = log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 49) << log.toStdString();
    EXPECT_EQ(lines.first(), QStringLiteral("Update V1 -> V2 durchgeführt"));
    EXPECT_EQ(lines.last(), QStringLiteral("Update V7.12 -> V7.13 durchgeführt"));
    const int v4 = int(lines.indexOf(QStringLiteral("Update V3 -> V4 durchgeführt")));
    // Without this stop a missing line would give index -1 and the lookups below would read the
    // wrong entries.
    ASSERT_GE(v4, 0);
    // Compared by its beginning, as the check may append its own suffix, while the line after it
    // has none.
    EXPECT_TRUE(lines.at(v4 + 1).startsWith(QStringLiteral("Check V4")));
    EXPECT_EQ(lines.at(v4 + 2), QStringLiteral("Checking Berichte."));
    EXPECT_EQ(lines.at(v4 + 3), QStringLiteral("Update V4 -> V4.1 durchgeführt"));
    for (const QString& l : lines)
        EXPECT_FALSE(l.contains(QStringLiteral("FEHLER"))) << l.toStdString();

    // A second run does nothing.
    ASSERT_TRUE(migrate());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(MigrationCase, NewFileStartsItsStandardEvaluationsAsTheirResetLeavesThem)
{
    ASSERT_TRUE(migrate()) << log.toStdString();
    struct Flags { const char* where; bool keine, split, umbuchung; };
    const Flags cases[] = {
        // Standard evaluations: transfers are no income or expense, bookings without a category are.
        {"BerichtID = 1", true, true, false},
        {"BerichtID = 4", true, true, false},
        {"BerichtTitel = \"Was bleibt am Monatsende übrig\"", true, true, false},
        // Balance courses sum every booking.
        {"BerichtID = 3", true, true, true},
        {"BerichtID = 42", true, true, true},
        // Other kinds keep what the steps gave them.
        {"BerichtID = 10", true, true, true},
        {"BerichtTyp = 29", true, true, false},
    };
    for (const Flags& f : cases) {
        SCOPED_TRACE(f.where);
        const QString where = QString::fromUtf8(f.where);
        // flag() reads a single value, so the condition must match exactly one report, or the
        // flags could belong to another.
        ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Berichte WHERE ") + where), 1);
        EXPECT_EQ(flag(QStringLiteral("SELECT ZeigeKategorieKeine FROM Berichte WHERE ") + where), f.keine);
        EXPECT_EQ(flag(QStringLiteral("SELECT ZeigeSplitbuchung FROM Berichte WHERE ") + where), f.split);
        EXPECT_EQ(flag(QStringLiteral("SELECT ZeigeUmbuchung FROM Berichte WHERE ") + where), f.umbuchung);
    }
    // No standard evaluation but the balance courses shows transfers.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Berichte WHERE BerichtTyp = 1 AND ZeigeUmbuchung <> 0 AND NOT (Horizontal = 7 AND Horizontal2 = 1)")), 0);
}

TEST_F(MigrationCase, AnOlderFilesStandardEvaluationsLeaveTransfersOutUnlessTheUserChoseOtherwise)
{
    // Stops before the later steps that take transfers out of the standard evaluations, so that
    // the flags below can be set in the old way.
    ASSERT_TRUE(migrate(QStringLiteral("7.10"))) << log.toStdString();
    ASSERT_EQ(version(), QStringLiteral("7.10"));
    // The flags as the migration left them, and one evaluation whose filter the user set.
    exec(QStringLiteral("UPDATE Berichte SET ZeigeKategorieKeine = -1, ZeigeSplitbuchung = -1, ZeigeUmbuchung = -1 WHERE BerichtTyp = 1"));
    // Report 2 now differs from what the migration left, which marks it as changed by the user.
    // Report 5 gets a category filter for the same purpose.
    exec(QStringLiteral("UPDATE Berichte SET ZeigeSplitbuchung = 0 WHERE BerichtID = 2"));
    exec(QStringLiteral("UPDATE Berichte SET Kategorie1 = '(0,2)' WHERE BerichtID = 5"));
    ASSERT_TRUE(migrate()) << log.toStdString();
    EXPECT_FALSE(flag(QStringLiteral("SELECT ZeigeUmbuchung FROM Berichte WHERE BerichtID = 1")));
    EXPECT_TRUE(flag(QStringLiteral("SELECT ZeigeKategorieKeine FROM Berichte WHERE BerichtID = 4")));
    // Reports 2 and 5 keep their transfers because the user changed them, report 3 because it is a
    // balance course. Reports 1 and 4 were untouched and get the new defaults.
    EXPECT_TRUE(flag(QStringLiteral("SELECT ZeigeUmbuchung FROM Berichte WHERE BerichtID = 2")));
    EXPECT_FALSE(flag(QStringLiteral("SELECT ZeigeSplitbuchung FROM Berichte WHERE BerichtID = 2")));
    EXPECT_TRUE(flag(QStringLiteral("SELECT ZeigeUmbuchung FROM Berichte WHERE BerichtID = 5")));
    EXPECT_TRUE(flag(QStringLiteral("SELECT ZeigeUmbuchung FROM Berichte WHERE BerichtID = 3")));

    // A file at the current version is left as the user set it.
    exec(QStringLiteral("UPDATE Berichte SET ZeigeUmbuchung = -1 WHERE BerichtID = 1"));
    // No step is due at the current version, so the flag set by hand must survive.
    ASSERT_TRUE(migrate()) << log.toStdString();
    EXPECT_TRUE(flag(QStringLiteral("SELECT ZeigeUmbuchung FROM Berichte WHERE BerichtID = 1")));
}

TEST(MigrationHelpers, RepeatedAccountsLeaveTheReportList)
{
    struct Case { const char* in; const char* out; };
    // The first occurrence of each number stays, in its place: in (3,5,3,7,5) the second 3 and the
    // second 5 go. Text without outer parentheses comes back unchanged, repeated or not, and inner
    // parentheses disappear.
    const Case cases[] = {{"(3,5,3,7,5)", "(3,5,7)"}, {"(3,5,7)", "(3,5,7)"}, {"()", "()"}, {"", ""}, {"3,3", "3,3"}, {"(1,(2),1)", "(1,2)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(dbupdate::RemoveDuplicateListItems(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
    }
}

TEST_F(MigrationCase, FromVersion4)
{
    // The checks at version 4 have not run yet; they are the first thing the second migrate()
    // does, as the start of the log confirms further down.
    ASSERT_TRUE(migrate(QStringLiteral("4"))) << log.toStdString();
    ASSERT_EQ(version(), QStringLiteral("4"));
    exec(QStringLiteral("DELETE FROM Berichte WHERE BerichtID = 34"));
    exec(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel, Konto) VALUES (34, \"Konten\", \"(3,5,3,7,5)\")"));
    // A DEM security and securities without identifiers; the currency entry DEM comes with a new file.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Wertpapiere WHERE WKN = \"DEM\" AND Waehrung = \"DEM\" AND Wertpapiertyp = 7")), 1);
    // The old handles hold the price times 10000: 1234500 becomes 123.45 in AktKurs. The rows from
    // 903 on differ in type and identifiers, to show which of them get a new type.
    exec(QStringLiteral("INSERT INTO Wertpapiere (WPID, Wertpapiertyp, WKN, ISIN, Waehrung, CloseHandle, KassaHandle) VALUES "
                        "(902, 1, \"111111\", \"DE0001111111\", \"DEM\", 1234500, -1), "
                        "(903, 8, \"\", \"\", \"EUR\", -1, -1), (904, 8, NULL, NULL, \"EUR\", -1, -1), (905, 5, \"\", \"\", \"EUR\", -1, -1), "
                        "(906, 8, \"X1\", \"\", \"EUR\", -1, -1)"));
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp) VALUES (10, \"Sachwerte\", 402), (11, \"Versicherungen\", 401)"));
    // The orders tie security 903 to the depot of type 402 and 904 to the one of type 401. 905 has
    // no order, and 906 has an order but also a WKN.
    exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, CashFlow, OrderDatum) VALUES "
                        "(1, 10, 903, 1, 0, 0), (2, 11, 904, 25, 500, 40000), (3, 10, 906, 1, 0, 0)"));
    // The number becomes a text: -1 reads as an unsigned 16-bit value and gives "65535", 0 means
    // no number and becomes NULL, and 17 stays "17".
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BuchungsNr) VALUES (1, 10, -1), (2, 10, 0), (3, 10, 17)"));

    ASSERT_TRUE(migrate()) << log.toStdString();
    EXPECT_EQ(version(), QStringLiteral("7.13"));
    EXPECT_TRUE(log.startsWith(QStringLiteral("\r\nCheck V4")));

    EXPECT_EQ(value(QStringLiteral("SELECT Konto FROM Berichte WHERE BerichtID = 34")).toString(), QStringLiteral("(3,5,7)"));
    // The DEM entry gets its euro rate as a quote; DEM securities convert at it.
    const int dem = count(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE WKN = \"DEM\" AND Wertpapiertyp = 7"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID = %1 AND KursWaehrung = \"DEM\"").arg(dem)), 1);
    // 1.95583 marks to the euro is the fixed conversion rate. It has to reach the quote, the
    // currency entry itself and the exchange rate of security 902, while the euro security 903
    // gets 1.0.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Kurs FROM Kurs WHERE WertpapierID = %1").arg(dem)).toDouble(), 1.95583);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID = %1").arg(dem)).toDouble(), 1.95583);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID = 902")).toDouble(), 123.45);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT AktExchRate FROM Wertpapiere WHERE WPID = 902")).toDouble(), 1.95583);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT AktExchRate FROM Wertpapiere WHERE WPID = 903")).toDouble(), 1.0);

    // Only securities without identifiers in a depot of the account type change their type.
    struct Type { int wpid, typ; };
    // 903 and 904 have type 8 and no identifiers, one as empty text and one as NULL, and become 12
    // and 13 according to their depot's account type. 905 and 906 keep their types.
    for (const Type& t : {Type{903, 12}, Type{904, 13}, Type{905, 5}, Type{906, 8}})
        EXPECT_EQ(count(QStringLiteral("SELECT Wertpapiertyp FROM Wertpapiere WHERE WPID = %1").arg(t.wpid)), t.typ) << t.wpid;

    // An order of this kind carried just an amount. It becomes one piece at a price of 500, and
    // the value date is taken from the order date 40000.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Bestand FROM DepotOrder WHERE DOID = 2")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Kurs FROM DepotOrder WHERE DOID = 2")).toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Valuta FROM DepotOrder WHERE DOID = 2")).toDouble(), 40000.0);

    EXPECT_EQ(value(QStringLiteral("SELECT BuchNummer FROM Buchung WHERE BuchungID = 1")).toString(), QStringLiteral("65535"));
    EXPECT_TRUE(value(QStringLiteral("SELECT BuchNummer FROM Buchung WHERE BuchungID = 2")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT BuchNummer FROM Buchung WHERE BuchungID = 3")).toString(), QStringLiteral("17"));
    EXPECT_TRUE(flag(QStringLiteral("SELECT Anzeigen FROM KontoIntern WHERE KontoID = 10")));
}

TEST_F(MigrationCase, StoredReportAccountListIsBoundNotPasted)
{
    ASSERT_TRUE(migrate(QStringLiteral("4"))) << log.toStdString();
    struct Case { const char* stored; const char* cleaned; };
    // In each list the repeated first number goes and the rest stays as it is, quotes and comment
    // signs included. For example (1,1,a"b) loses its second 1.
    const Case cases[] = {
        {R"((1,1,a"b))", R"((1,a"b))"},                  // a lone quote once broke every later open
        {R"((1,1,2" --))", R"((1,2" --))"},              // once rewrote the list of every report
        {R"((5,5,"||"x"))", R"((5,"||"x"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Sets the file back to 4 for each round, since the checks run at that version alone.
        exec(QStringLiteral("UPDATE Version SET DBVersion = \"4\""));
        exec(QStringLiteral("DELETE FROM Berichte WHERE BerichtID IN (34, 35)"));
        auto ins = jet.sql(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel, Konto) VALUES (34, \"Konten\", :k), (35, \"Andere\", \"(9)\")"));
        // Bound here as well, because the quotes in the stored text would break a literal.
        ins->SetParam(QStringLiteral("k"), QString::fromUtf8(c.stored), TFieldType::ftString);
        ins->ExecSql();
        // Holds just the checks at version 4. Without a step the schema stays as it is, and the
        // next round can insert its reports again.
        TDbUpdateChain checks;
        for (const TDbUpdateStep& s : DbUpdateChain().Steps())
            if (s.fromVersion == QLatin1String("4") && s.toVersion.isEmpty())
                checks.AddCheck(s.fromVersion, s.label, s.run, s.withFirst);
        auto u = TBaseDzo::Create<TDzoDbUpdate>(jet.db.get(), &checks);
        u->UpdateDB(log);
        EXPECT_FALSE(log.contains(QStringLiteral("FEHLER"))) << log.toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT Konto FROM Berichte WHERE BerichtID = 34")).toString(), QString::fromUtf8(c.cleaned));
        // Report 35 is the witness: had the list text taken effect as SQL, the other reports would
        // have changed with it.
        EXPECT_EQ(value(QStringLiteral("SELECT Konto FROM Berichte WHERE BerichtID = 35")).toString(), QStringLiteral("(9)"));
    }
}

TEST_F(MigrationCase, FromVersion53)
{
    ASSERT_TRUE(migrate(QStringLiteral("5.3"))) << log.toStdString();
    ASSERT_EQ(version(), QStringLiteral("5.3"));
    // The Budget table is to be empty after the migration, so it needs a row to lose.
    exec(QStringLiteral("INSERT INTO Budget (BudgetID, Typ, Beschreibung, Betrag) VALUES (1, 1, \"Urlaub\", 500)"));
    // The sign decides where the old budget goes: 50 becomes income in BEM, -30 expense in BAM
    // together with its period of 3 months, and 0 leaves BEM NULL.
    exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename, Budget, ZeitraumMonat) VALUES "
                        "(900, -1, 1, \"Gehalt\", 50, 1), (901, -1, 1, \"Miete\", -30, 3), (902, -1, 1, \"Ohne\", 0, 2)"));
    // Meter 1 ("Strom", old type 0) with three readings stored out of order, at midday.
    exec(QStringLiteral("INSERT INTO VD_Nebenkosten (VerbrauchID, Typ, Art) VALUES (1, 0, \"Strom\"), (2, 1, \"Wasser\")"));
    // Sorted by date the readings are 100, 130 and 175, which gives a consumption of 0, 30 and 45.
    // If taken in the stored order, the differences would be wrong. The .5 is midday and is cut
    // off.
    exec(QStringLiteral("INSERT INTO VD_NebenkostenDaten (VerbrauchID, NebenkostenID, Datum, Zaehlerwert, Verbrauch, GesamtEur, PreisProEinheit) "
                        "VALUES (3, 1, 38838.5, 175, 0, 0, 0.2), (1, 1, 38777.5, 100, 0, 0, 0.2), (2, 1, 38808.5, 130, 0, 0, 0.2)"));
    // Card 20 is offline: its number moves to Kontonummer without blanks and cut to 20 digits, the
    // last two of the 22 being lost. Card 21 is online and keeps its number. Account 22 has an old
    // loan reference in Laufzeit.
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, Kartennummer, Kontonummer, Laufzeit, Laufzeittyp) VALUES "
                        "(20, \"Karte offline\", 303, 0, \"1234 5678 9012 3456 7890 12\", \"\", 0, 0), "
                        "(21, \"Karte online\", 303, 1, \"4111 1111\", \"K1\", 0, 0), "
                        "(22, \"Hypothek\", 304, 0, \"\", \"\", 77, 5)"));
    // The first entry costs 50 for 400 kilometres, 0.125 each. The second has no trip distance, so
    // its price must stay NULL instead of dividing by zero.
    exec(QStringLiteral("INSERT INTO VD_Auto_Benzin (AutoID, AutoTypID, KilometerGesamt, Tageskilometer, Liter, GesamtEur) VALUES "
                        "(1, 1, 1000, 400, 30, 50), (2, 1, 1000, 0, 10, 15)"));
    // A standing order of an online account whose kind the step cannot decide.
    exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, Status, EmpfBLZ, EmpfKontonummer) VALUES (1, 21, 38, 0, \"10020030\", \"123\")"));

    ASSERT_TRUE(migrate()) << log.toStdString();
    EXPECT_EQ(version(), QStringLiteral("7.13"));

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Budget")), 0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT BEM FROM Kategorie WHERE KategorieID = 900")).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT BAM FROM Kategorie WHERE KategorieID = 900")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT BAM FROM Kategorie WHERE KategorieID = 901")).toDouble(), -30.0);
    EXPECT_EQ(count(QStringLiteral("SELECT ZeitraumBAM FROM Kategorie WHERE KategorieID = 901")), 3);
    EXPECT_TRUE(value(QStringLiteral("SELECT BEM FROM Kategorie WHERE KategorieID = 902")).isNull());

    // Meter types 0 and 1 swap; readings cut to the day, consumption between consecutive readings.
    EXPECT_EQ(count(QStringLiteral("SELECT ZaehlerTyp FROM VdSwhZaehler WHERE OldID = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ZaehlerTyp FROM VdSwhZaehler WHERE OldID = 2")), 0);
    auto q = jet.sql(QStringLiteral("SELECT d.Datum, d.Verbrauch FROM VdSwhDaten d INNER JOIN VdSwhZaehler z ON d.ZaehlerID = z.ZaehlerID "
                                    "WHERE z.OldID = 1 ORDER BY d.Datum"));
    q->Open();
    // The loop below steps through the rows without looking for the end, so the number must be
    // right first.
    ASSERT_EQ(q->GetRecordCount(), 3);
    const double expected[][2] = {{38777, 0}, {38808, 30}, {38838, 45}};
    for (const auto& e : expected) {
        EXPECT_DOUBLE_EQ(q->GetDataSet()->Field(0).AsFloat(), e[0]);
        EXPECT_DOUBLE_EQ(q->GetDataSet()->Field(1).AsFloat(), e[1]);
        q->Next();
    }
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT PreisProEinheit FROM VdSwhGrundwerte")).toDouble(), 0.2);

    EXPECT_EQ(value(QStringLiteral("SELECT Kontonummer FROM KontoIntern WHERE KontoID = 20")).toString(), QStringLiteral("12345678901234567890"));
    EXPECT_EQ(value(QStringLiteral("SELECT Kartennummer FROM KontoIntern WHERE KontoID = 20")).toString(), QString());
    EXPECT_EQ(value(QStringLiteral("SELECT Kartennummer FROM KontoIntern WHERE KontoID = 21")).toString(), QStringLiteral("4111 1111"));
    // The old Laufzeit 77 moves to KreditId, and Laufzeit itself is replaced by -999999.
    EXPECT_EQ(count(QStringLiteral("SELECT KreditFPlanId FROM KontoIntern WHERE KontoID = 22")), 7552);
    EXPECT_EQ(count(QStringLiteral("SELECT KreditTyp FROM KontoIntern WHERE KontoID = 22")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT KreditId FROM KontoIntern WHERE KontoID = 22")), 77);
    EXPECT_EQ(count(QStringLiteral("SELECT Laufzeit FROM KontoIntern WHERE KontoID = 22")), -999999);

    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT PreisKm FROM VD_Auto_Benzin WHERE AutoID = 1")).toDouble(), 0.125);
    EXPECT_TRUE(value(QStringLiteral("SELECT PreisKm FROM VD_Auto_Benzin WHERE AutoID = 2")).isNull());
    EXPECT_TRUE(flag(QStringLiteral("SELECT VollGetankt FROM VD_Auto_Benzin WHERE AutoID = 2")));

    EXPECT_EQ(count(QStringLiteral("SELECT Art FROM Termine WHERE TerminID = 1")), 10);
    // The standing order whose kind was undecided is set to 10 and the user is told. Exactly one
    // message may appear during the whole migration, so no other step may show a box.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests().at(0).text.startsWith(QStringLiteral("In Ihrer Zahlungsverwaltung wurden Daueraufträge")));

    // Tax preview: 2004 from the step to 5.90, 2005 copied from it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM taxviewer")), 2);
    // The values for 2005 show that the copied row carries over numbers as well as flags.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT kontofuehrung1 FROM taxviewer WHERE steuerjahr = 2005")).toDouble(), 16.0);
    EXPECT_EQ(count(QStringLiteral("SELECT familienstand FROM taxviewer WHERE steuerjahr = 2005")), 1);
    EXPECT_TRUE(flag(QStringLiteral("SELECT SteuerfreiZuRV1 FROM taxviewer WHERE steuerjahr = 2005")));
}

TEST_F(MigrationCase, BudgetTableMissingAt53IsCreated)
{
    ASSERT_TRUE(migrate(QStringLiteral("5.3")));
    // The step from 5.3 normally finds this table. Without it the step must still succeed and
    // leave an empty one, and not end as FEHLER.
    exec(QStringLiteral("DROP TABLE Budget"));
    ASSERT_TRUE(migrate()) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\r\nUpdate V5.3 -> V5.4 durchgeführt\r\n")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Budget")), 0);
}

TEST_F(MigrationCase, FromVersion604)
{
    ASSERT_TRUE(migrate(QStringLiteral("6.04"))) << log.toStdString();
    ASSERT_EQ(version(), QStringLiteral("6.04"));
    // Covers the forms the old category filter can take: a list with special entries, one without,
    // an empty text and NULL. 902 and 905 are both empty but differ in type.
    exec(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel, BerichtTyp, Kategorie1) VALUES "
                        "(901, \"Keine und Umbuchung\", 1, \"(0,2)\"), (902, \"leer\", 3, \"\"), (903, \"null\", 3, NULL), (904, \"andere\", 1, \"(5)\"), "
                        "(905, \"Auswertung\", 1, \"\")"));
    exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename) VALUES "
                        "(900, -1, 1, \"Einnahmen\"), (920, -1, 1, \"Wohnen\"), (921, 920, 1, \"Miete\"), (50, -1, 1, \"Alt\"), (930, -1, 2, \"Steuer\")"));
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, LUAbfrage) VALUES (30, \"Giro\", 1, 1, 40000), "
                        "(31, \"Bar\", 1, 0, 40000)"));
    // Booking 10 lies before the limit, 11 after it, and 12 has the date of 10 but belongs to an
    // account without online access.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Standort, Buchungsdatum) VALUES (10, 30, 2, 39990), (11, 30, 2, 39999), "
                        "(12, 31, 2, 39990)"));

    // Stops once more at 7.03, so that the document and keyword rows below are stored in the form
    // of that version before the later steps convert them.
    ASSERT_TRUE(migrate(QStringLiteral("7.03"))) << log.toStdString();
    exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name) VALUES (1, \"Rechnung Dach\")"));
    exec(QStringLiteral("INSERT INTO Keywords (KeywordsID, Datentyp, Name) VALUES (1, 2, \"Altes Stichwort\")"));
    // The same link three times and one to booking 0: the new counter counts rows, not different
    // documents, so booking 10 gets 3.
    exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, BuchungID) VALUES (1, 10), (1, 10), (1, 10), (1, 0)"));

    ASSERT_TRUE(migrate()) << log.toStdString();
    EXPECT_EQ(version(), QStringLiteral("7.13"));

    // The document folder tree.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DokumentOrdner")), 25);
    EXPECT_EQ(count(QStringLiteral("SELECT Parent FROM DokumentOrdner WHERE Name = \"Dokumente\"")), 1);
    const int versicherungen = count(QStringLiteral("SELECT DokumentOrdnerID FROM DokumentOrdner WHERE Name = \"Versicherungen\""));
    // The numbers of the folders are not fixed here, so the parent is looked up by name and its
    // children are counted through it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DokumentOrdner WHERE Parent = %1").arg(versicherungen)), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT Parent FROM DokumentOrdner WHERE Name = \"Kfz, Motorrad etc.\"")), versicherungen);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DokumentOrdner WHERE SystemOrdner <> 0")), 1);

    // Text keys with the numeric key their table object uses.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Textschluessels")), 7);
    EXPECT_EQ(value(QStringLiteral("SELECT Textschluessel FROM Textschluessels WHERE ID = 1")).toString(), QStringLiteral("04"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AuftragsTextschluessels a INNER JOIN Textschluessels t "
                                   "ON a.Textschluessel = t.Textschluessel WHERE a.AuftragsTyp = 13")), 4);
    EXPECT_THROW(exec(QStringLiteral("INSERT INTO AuftragsTextschluessels (AuftragsTyp, Textschluessel) VALUES (2, \"04\")")), EVXError);

    // Old documents and keywords belong to type "Sonstiges"; old keywords become texts.
    EXPECT_EQ(count(QStringLiteral("SELECT DokumentArtID FROM Dokumente WHERE DokumentID = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT DokumentArtID FROM Keywords WHERE KeywordsID = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Datentyp FROM Keywords WHERE KeywordsID = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Keywords")), 11);
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM DokumentArt WHERE DokumentArtID = 4")).toString(), QStringLiteral("Korrespondenz"));

    EXPECT_EQ(count(QStringLiteral("SELECT AnzahlDokumente FROM Buchung WHERE BuchungID = 10")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT AnzahlDokumente FROM Buchung WHERE BuchungID = 11")), 0);
    // Online bookings older than three days before the last request are settled.
    EXPECT_EQ(count(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = 10")), 3);
    // The last request was on day 40000, so the limit is 39997: booking 10 from 39990 is settled
    // and changes to 3, booking 11 from 39999 stays at 2.
    EXPECT_EQ(count(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = 11")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = 12")), 2);

    // The filter (0,2) of 901 gives uncategorised bookings and transfers but no split bookings,
    // and (5) of 904 gives none of the three. No filter, empty or NULL, switches on all three,
    // except that 905 as a standard evaluation loses its transfers again.
    struct Flags { int id; bool keine, split, umbuchung; };
    // A standard evaluation without a category filter then leaves transfers out, as its reset does.
    for (const Flags& f : {Flags{901, true, false, true}, Flags{902, true, true, true}, Flags{903, true, true, true}, Flags{904, false, false, false},
                           Flags{905, true, true, false}}) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(flag(QStringLiteral("SELECT ZeigeKategorieKeine FROM Berichte WHERE BerichtID = %1").arg(f.id)), f.keine);
        EXPECT_EQ(flag(QStringLiteral("SELECT ZeigeSplitbuchung FROM Berichte WHERE BerichtID = %1").arg(f.id)), f.split);
        EXPECT_EQ(flag(QStringLiteral("SELECT ZeigeUmbuchung FROM Berichte WHERE BerichtID = %1").arg(f.id)), f.umbuchung);
    }

    struct Sign { int id, vorzeichen; };
    // The top categories 900 and 920 of tree 1 get 1 for income and -1 for expense. The child 921,
    // category 50 and category 930 in tree 2 stay at 0.
    for (const Sign& s : {Sign{900, 1}, Sign{920, -1}, Sign{921, 0}, Sign{50, 0}, Sign{930, 0}})
        EXPECT_EQ(count(QStringLiteral("SELECT Vorzeichen FROM Kategorie WHERE KategorieID = %1").arg(s.id)), s.vorzeichen) << s.id;

    // A count of exactly 1 shows that the report was added and not added twice.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Berichte WHERE BerichtTyp = 14 AND BerichtTitel = \"Umsatzsteuer-Analyse\"")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Berichte WHERE BerichtTyp IN (53, 57, 29)")), 3);
}

TEST_F(MigrationCase, FailingStepKeepsItsVersionAndUndoesItself)
{
    ASSERT_TRUE(migrate(QStringLiteral("7.06")));
    // The entry "a" in the filter is not a number, which makes the step from 7.06 fail while it
    // converts the filters.
    exec(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel, Kategorie1) VALUES (901, \"kaputt\", \"(a,1)\")"));
    EXPECT_FALSE(migrate());
    EXPECT_TRUE(log.startsWith(QStringLiteral("\r\nUpdate V7.06 -> V7.07 FEHLER: "))) << log.toStdString();
    EXPECT_EQ(version(), QStringLiteral("7.06"));
    // Reports of type 57 exist after a full migration; none may remain here, since the failed step
    // has to take back whatever it had already written.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Berichte WHERE BerichtTyp = 57")), 0);

    // Mended, the next run repeats the step.
    exec(QStringLiteral("UPDATE Berichte SET Kategorie1 = \"(1)\" WHERE BerichtID = 901"));
    // The file is still at 7.06, so the same step runs again from its start. The filter (1) now
    // sets the flag for split bookings, which proves that the conversion has really been made up
    // for.
    ASSERT_TRUE(migrate()) << log.toStdString();
    EXPECT_TRUE(flag(QStringLiteral("SELECT ZeigeSplitbuchung FROM Berichte WHERE BerichtID = 901")));
}
