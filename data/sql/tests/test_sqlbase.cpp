/*
 * Runs the SQL layer from both ends: the registry and back end objects on one side, statements
 * with their parameters, cursor and trace on the other. Tests that need real rows create a JetDb,
 * build tables with f.exec and take statements from f.sql. Tests that look only at text, names or
 * parameters create a back end directly and ask it for a statement without connecting. The
 * registry, the statement numbers, the ODA alias and the debug log outlive a single object, which
 * is why some checks depend on the order in which objects are created and released.
 */
#include "data/jet/tests/JetFixture.h"

#include <iostream>
#include "data/log/UJQDebugTextRtf.h"
#include "data/sql/uVXSqlADO.h"
#include "data/sql/uVXSqlBDE.h"

using namespace px;
using px::test::JetDb;

TEST(SqlLayer, RegistryFindsBackEndsByTypeNameInRegistrationOrder)
{
    TVXRegisteredDatabases& r = RegisteredDatabases();
    // At least four, not exactly four: back ends registered later may follow. The assert stops the
    // test before Item(3) is asked of a shorter list.
    ASSERT_GE(r.Count(), 4);
    EXPECT_EQ(r.Item(0).typeName, QStringLiteral("BDE"));
    EXPECT_EQ(r.Item(1).typeName, QStringLiteral("ODA"));
    EXPECT_EQ(r.Item(2).typeName, QStringLiteral("IBS"));
    EXPECT_EQ(r.Item(3).typeName, QStringLiteral("ADO"));
    // The lookup ignores case, "ado" finds "ADO". A type name nobody registered gives null instead
    // of an exception, as the last check shows.
    const auto* ado = r.FindByTypeName(QStringLiteral("ado"));
    ASSERT_NE(ado, nullptr);
    EXPECT_EQ(ado->create()->GetTypeName(), QStringLiteral("ADO"));
    EXPECT_EQ(r.FindByTypeName(QStringLiteral("JET")), nullptr);
}

TEST(SqlLayer, BackEndsAnswerTheirDialectAndCheckParametersByDefault)
{
    TVXDatabaseBDE bde;
    TVXDatabaseODA oda;
    TVXDatabaseIBS ibs;
    TVXDatabaseAdo ado;
    EXPECT_TRUE(bde.GetDialectFlag());
    EXPECT_TRUE(oda.GetDialectFlag());
    EXPECT_FALSE(ibs.GetDialectFlag());
    EXPECT_TRUE(ado.GetDialectFlag());

    // The statement belongs to the caller. It can be created and configured while its database is
    // not connected.
    std::unique_ptr<TVXSqlBase> q(bde.CreateSql());
    EXPECT_TRUE(q->GetParamCheck());
    q->SetParamCheck(false);
    EXPECT_FALSE(q->GetParamCheck());
}

TEST(SqlLayer, StatementsAreNumberedAcrossClasses)
{
    JetDb f;
    TVXDatabaseBDE bde;
    std::unique_ptr<TVXSqlBase> a(f.db->CreateSql());
    std::unique_ptr<TVXSqlBase> b(bde.CreateSql());
    // A name is the class name followed by a number, so cutting off the prefix of "TVXSqlADO12"
    // leaves 12. If the rest were not a number, toInt would give 0 and the next check would fail.
    const int na = a->Name().mid(QStringLiteral("TVXSqlADO").size()).toInt();
    EXPECT_GT(na, 0);
    // Both classes draw on one counter, so the BDE statement gets the number after the ADO one.
    // This holds only while no other statement is created between a and b.
    EXPECT_EQ(b->Name(), QStringLiteral("TVXSqlBDE%1").arg(na + 1));
    // The display name joins the back end's type name, the database name and the statement name
    // with slashes.
    EXPECT_EQ(a->GetDisplayName(), QStringLiteral("ADO/PX4DZO/") + a->Name());
}

TEST(SqlLayer, DialectsRewriteConversionsPerBackEnd)
{
    JetDb f;
    // The two spellings of the function show that matching ignores case, and the line break shows
    // that the rest of the text is left as it was.
    auto ado = f.sql(QStringLiteral("select to_char(a) || TO_CHAR(b)\nfrom T"));
    ado->AdaptSql();
    EXPECT_EQ(ado->SqlText(), QStringLiteral("select str(a) || str(b)\nfrom T"));
    TVXDatabaseIBS ibs;
    std::unique_ptr<TVXSqlBase> q(ibs.CreateSql());
    q->SetSqlText(QStringLiteral("select to_char(a) || to_char(b) from T"));
    q->AdaptSql();
    // Here a new name is not enough, because the type goes in before the closing bracket:
    // to_char(a) becomes cast(a as Char(128)). Two calls in one line prove that each is closed at
    // its own bracket.
    EXPECT_EQ(q->SqlText(), QStringLiteral("select cast(a as Char(128)) || cast(b as Char(128)) from T"));
    // The statistics key is the first word of the statement in its own spelling, with leading
    // blanks or an opening bracket skipped. Text without such a word, like " 42;", falls back to
    // the second argument.
    EXPECT_EQ(TVXSqlBase::SqlStatKey(QStringLiteral("  select * from Buchung"), QStringLiteral("Open")), QStringLiteral("select"));
    EXPECT_EQ(TVXSqlBase::SqlStatKey(QStringLiteral("(INSERT"), QStringLiteral("ExecSql")), QStringLiteral("INSERT"));
    EXPECT_EQ(TVXSqlBase::SqlStatKey(QStringLiteral(" 42;"), QStringLiteral("ExecSql")), QStringLiteral("ExecSql"));
}

TEST(SqlLayer, ParametersAreCheckedAndTracedWithoutSecrets)
{
    JetDb f;
    auto q = f.sql(QStringLiteral("SELECT :pKontoId AS a, ':nix' AS b, :pPasswort AS c, :TAN AS d"));
    // Four colons but three parameters: ':nix' stands inside quotes and is plain text, which the
    // opened row confirms further down.
    ASSERT_EQ(q->Params().size(), 3u);
    // Parameter names are matched without regard to case. The trace below still prints pKontoId,
    // as the SQL text spells it.
    q->SetParam(QStringLiteral("pkontoid"), 7, TFieldType::ftInteger);
    q->SetParam(QStringLiteral("pPasswort"), QStringLiteral("geheim"), TFieldType::ftString);
    q->SetParam(QStringLiteral("TAN"), QStringLiteral("123456"), TFieldType::ftString);
    // The values of pPasswort and TAN are masked because of their names. Both have six characters
    // and the mask has five stars, so it does not follow the length.
    EXPECT_EQ(q->GetParamsText(), QStringLiteral("pKontoId=\"7\"; pPasswort=\"*****\"; TAN=\"*****\""));
    // Caught by hand because the wording of the message is checked too, which EXPECT_THROW cannot
    // do.
    try {
        q->SetParam(QStringLiteral("pFehlt"), 1, TFieldType::ftInteger);
        FAIL() << "missing parameter accepted";
    } catch (const EVXError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Parameter 'pFehlt' nicht gefunden"));
    }
    // An unknown parameter name is the caller's mistake and leaves no database error behind. The
    // statement stays usable and is opened next.
    EXPECT_EQ(q->CurrentError().Code, 0);
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("a")).AsInteger(), 7);
    EXPECT_EQ(q->FieldByName(QStringLiteral("b")).AsString(), QStringLiteral(":nix"));

    TVXDatabaseBDE bde;
    std::unique_ptr<TVXSqlBase> b(bde.CreateSql());
    b->SetSqlText(QStringLiteral("select * from T where Datum = :d"));
    b->SetParam(QStringLiteral("d"), QDate(2006, 1, 1), TFieldType::ftDate);
    // This back end's statement holds a date as a day number in floating point: 1 January 2006 is
    // day 38718, counted from 30 December 1899.
    EXPECT_EQ(b->Params().front().value.kind(), TVXValue::Kind::Float);
    EXPECT_EQ(b->Params().front().value.toDouble(), 38718.0);
}

// Row after row a statement may bind by the place each name was found at once: the same values
// reach the statement as by name.
TEST(SqlLayer, ParametersSetByTheirPlaceAreThoseSetByName)
{
    JetDb f;
    // :Betrag and :betrag are one parameter, so there are three places: Betrag 0, text 1, ID 2.
    // The repeated name adds none.
    const QString text = QStringLiteral("SELECT :Betrag AS a, :text AS b, :ID AS c, :betrag + 1 AS d");
    auto q = f.sql(text);
    auto r = f.sql(text);
    const struct {
        const char* name;
        int stelle;
    } cases[] = {{"ID", 2}, {"id", 2}, {"BETRAG", 0}, {"Text", 1}, {"Fehlt", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(q->ParamIndex(QLatin1String(c.name)), c.stelle) << c.name;
    for (int zeile = 0; zeile < 3; ++zeile) {
        // In the first round neither statement has been opened yet, and closing them must do no
        // harm.
        q->Close();
        r->Close();
        // The rounds bind 0, 10.5 and 21. Column d uses the same parameter a second time, so a
        // repeat that missed its value on one of the two ways would show up as a difference.
        const double betrag = 10.5 * zeile;
        q->SetParamValueAt(q->ParamIndex(QStringLiteral("betrag")), TVXValue(betrag), TFieldType::ftFloat);
        q->SetParamValueAt(q->ParamIndex(QStringLiteral("TEXT")), TVXValue(QString::number(zeile)), TFieldType::ftString);
        q->SetParamValueAt(q->ParamIndex(QStringLiteral("ID")), TVXValue(qlonglong(zeile)), TFieldType::ftInteger);
        r->SetParam(QStringLiteral("Betrag"), betrag, TFieldType::ftFloat);
        r->SetParam(QStringLiteral("text"), QString::number(zeile), TFieldType::ftString);
        r->SetParam(QStringLiteral("ID"), zeile, TFieldType::ftInteger);
        EXPECT_EQ(q->GetParamsText(), r->GetParamsText());
        q->Open();
        r->Open();
        for (int spalte = 0; spalte < 4; ++spalte)
            EXPECT_EQ(q->GetDataSet()->Field(spalte).AsString(), r->GetDataSet()->Field(spalte).AsString()) << zeile << " " << spalte;
    }
    // -1 is what ParamIndex gives for an unknown name, so a failed lookup passed straight on ends
    // in an exception. 3 is the first place past the end.
    EXPECT_THROW(q->SetParamValueAt(-1, TVXValue(1.0), TFieldType::ftFloat), EVXError);
    EXPECT_THROW(q->SetParamValueAt(3, TVXValue(1.0), TFieldType::ftFloat), EVXError);
}

TEST(SqlLayer, SecretNamesAreRecognisedByWhatTheyMean)
{
    // The false cases show why searching for a fragment is not enough: Tansania, Standort and
    // Bestand contain "tan", Spinat and Pinnwand contain "pin", Fehlercode ends in "code". A
    // trailing digit changes nothing either way: Kartenpin2 is secret, Pinnwand2 is not. Anyone
    // extending the recognition should add a pair of this kind here.
    const struct {
        const char* name;
        bool secret;
    } cases[] = {{"Passwort", true}, {"Datentresorkennwort", true}, {"pPIN", true}, {"PinNr", true}, {"TAN", true},
                 {"TanListe", true}, {"Crypt_Key", true}, {"APIKey", true}, {"Geheimzahl", true},
                 {"Kartenpin", true}, {"Chipkartenpin", true}, {"pInCoDe", true}, {"Passphrase", true}, {"Secret", true},
                 {"Token", true}, {"Userkey", true}, {"pw", true}, {"Zugangscode", true}, {"Pin-Code", true}, {"PIN Code", true},
                 {"Kartenpin2", true}, {"AccessToken", true}, {"TANs", true}, {"PINs", true}, {"Transaktionsnummer", true},
                 {"Schlüssel", true}, {"Schluessel", true}, {"Kennwörter", true}, {"PUK", true}, {"CVC", true}, {"CVV2", true},
                 {"OTP", true}, {"Einmalcode", true}, {"Authorization", true}, {"Set-Cookie", true}, {"SessionId", true},
                 {"JSESSIONID", true}, {"Tansania", false}, {"Spinat", false}, {"Kontoprodukt", false},
                 {"Standort", false}, {"Bestand", false},
                 {"Pinnwand", false}, {"KontoID", false}, {"Betrag", false},
                 {"Fehlercode", false}, {"Bankleitzahl", false}, {"Tankstelle", false}, {"Pinnwand2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Decoded as UTF-8 because Schlüssel and Kennwörter contain umlauts.
        EXPECT_EQ(IsSecretName(QString::fromUtf8(c.name)), c.secret);
    }
}

TEST(SqlLayer, CursorMovesAndLocatesOverTheResult)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE T (ID LONG, Name TEXT(20))"));
    f.exec(QStringLiteral("INSERT INTO T VALUES (1, 'Anna')"));
    f.exec(QStringLiteral("INSERT INTO T VALUES (2, 'Bert')"));
    f.exec(QStringLiteral("INSERT INTO T VALUES (3, 'Carl')"));
    auto q = f.sql(QStringLiteral("SELECT * FROM T ORDER BY ID"));
    int scrolls = 0, opens = 0, closes = 0;
    q->OnAfterScroll = [&](TVXSqlBase*) { ++scrolls; };
    q->OnAfterOpen = [&](TVXSqlBase*) { ++opens; };
    q->OnAfterClose = [&](TVXSqlBase*) { ++closes; };
    // While the statement is closed its count is -1, and asking for it does not open it: the open
    // counter still reaches just 1 after Locate.
    EXPECT_EQ(q->GetRecordCount(), -1);
    EXPECT_TRUE(q->Locate(QStringLiteral("name"), QStringLiteral("BERT"))); // opens on demand
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(f.db->OpenCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    EXPECT_FALSE(q->Locate(QStringLiteral("Name"), QStringLiteral("Dora")));
    // Last sets Eof at once although the cursor stands on a readable row, so Eof alone does not
    // mean that there is no current record.
    q->Last();
    EXPECT_TRUE(q->GetEof());
    const int before = scrolls;
    q->Next();
    // Next at the end is no movement: no scroll event is fired and Carl stays the current row.
    EXPECT_EQ(scrolls, before);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Carl"));
    q->First();
    q->Prior();
    EXPECT_TRUE(q->GetBof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Anna"));
    int rows = 0;
    // First clears the Eof left by earlier moves. Stepping onto the last row does not set it yet,
    // otherwise the loop would count 2 rows instead of 3.
    for (q->First(); !q->GetEof(); q->Next())
        ++rows;
    EXPECT_EQ(rows, 3);
    EXPECT_THROW(q->FieldByName(QStringLiteral("Nix")), EVXError);
    q->Close();
    q->Close();
    EXPECT_EQ(closes, 1); // closing a closed statement does nothing
    // OpenCount follows the statements open at the moment, MaxOpenCount keeps the highest number
    // reached.
    EXPECT_EQ(f.db->OpenCount(), 0);
    EXPECT_EQ(f.db->MaxOpenCount(), 1);
}

TEST(SqlLayer, ConnectionsConnectOnceAndOdaAliasLivesWhileConnected)
{
    QTemporaryDir dir;
    auto oda = px::test::ConnectJet(QStringLiteral("ODA"), dir.filePath(QStringLiteral("a.pxd")));
    EXPECT_TRUE(TVXDatabaseODA::AliasExists(QStringLiteral("px4dzo")));
    // With the parameters emptied, a second connect that read them again would have no settings
    // left to apply. The database name checked below must therefore come from the first one.
    oda->Params().clear();
    oda->SetConnected(true); // already connected: nothing applied
    EXPECT_TRUE(oda->Connected());
    EXPECT_EQ(oda->GetDatabaseName(), QStringLiteral("PX4DZO"));
    oda->SetConnected(false);
    // The alias exists only as long as the connection. It is looked up without regard to case, as
    // "px4dzo" above shows.
    EXPECT_FALSE(TVXDatabaseODA::AliasExists(QStringLiteral("PX4DZO")));
    EXPECT_FALSE(oda->Connected());
}

TEST(SqlLayer, TracesTimingStatisticsAndFailuresWithMaskedValues)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("pennox.ini"));
    const QString log = dir.filePath(QStringLiteral("pennox.dbg"));
    {
        // The inner block closes the file, so its contents are written out before SetupDebugLog
        // reads them.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Debug]\r\nDebug=1\r\nDebugLevel=*\r\n");
    }
    // The log has to run before the database is created, because the line about SetConnected is
    // among those checked.
    SetupDebugLog(ini, log);
    ASSERT_TRUE(DebugActive());
    {
        // This block releases the statements and the database before the log is shut down, so the
        // text read afterwards covers their whole life.
        JetDb f;
        f.exec(QStringLiteral("CREATE TABLE U (ID LONG, Name TEXT(20), Passwort TEXT(40), CONSTRAINT PK PRIMARY KEY (ID))"));
        auto ins = f.sql(QStringLiteral("INSERT INTO U (ID, Name, Passwort) VALUES (:id, :name, :pPasswort)"));
        ins->SetParam(QStringLiteral("id"), 1, TFieldType::ftInteger);
        ins->SetParam(QStringLiteral("name"), QStringLiteral("Max"), TFieldType::ftString);
        ins->SetParam(QStringLiteral("pPasswort"), QStringLiteral("Hash4711"), TFieldType::ftString);
        ins->ExecSql();
        // The same values again violate the primary key. The call still counts: 2 calls, 1 of them
        // failed.
        EXPECT_THROW(ins->ExecSql(), EEngineError);
        auto failing = f.sql(QStringLiteral("DELETE FROM Nirgends"));
        EXPECT_THROW(failing->ExecSql(), EEngineError);
        auto sel = f.sql(QStringLiteral("  select * from U"));
        sel->Open();
        EXPECT_EQ(sel->Statistics().at(QStringLiteral("select")).Aufrufe, 1);
        // The SQL text begins with INSERT in capitals, yet its entry is found under the lower-case
        // word.
        EXPECT_EQ(ins->Statistics().at(QStringLiteral("insert")).Aufrufe, 2);
        EXPECT_EQ(ins->Statistics().at(QStringLiteral("insert")).Fehler, 1);
    }
    ShutdownDebugLog();
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    if (qEnvironmentVariableIsSet("PX_SHOW_LOG"))
        std::cout << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Log gestartet: ")));
    // Trimming removes the final line break; without that the last section would be empty instead
    // of the closing line.
    EXPECT_TRUE(text.trimmed().section(QLatin1Char('\n'), -1).startsWith(QStringLiteral("Log beendet: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("ADO/PX4DZO: SetConnected(True) dauerte ")));
    EXPECT_TRUE(text.contains(QStringLiteral(": ExecSql dauerte ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Params: id=\"1\"; name=\"Max\"; pPasswort=\"*****\"")));
    EXPECT_TRUE(text.contains(QStringLiteral(": Open dauerte ")) && text.contains(QStringLiteral(" ms; 1 Treffer")));
    EXPECT_TRUE(text.contains(QStringLiteral("Name=\"Max\";")));
    // Fields of a row that was read are masked by their name, just like parameters.
    EXPECT_TRUE(text.contains(QStringLiteral("Passwort=\"*****\";")));
    // The value went through the log's reach three times: in the good insert, in the failed one
    // and in the row read back. Searching the whole text covers them all.
    EXPECT_FALSE(text.contains(QStringLiteral("Hash4711")));
    EXPECT_TRUE(text.contains(QStringLiteral(": DZOFehler -2 (80004005) bei ExecSql; EOleException: ")));
    EXPECT_TRUE(text.contains(QStringLiteral(" INSERT 2 Aufrufe, insgesamt ")));
    EXPECT_TRUE(text.contains(QStringLiteral("; 1 Fehler")));
    EXPECT_TRUE(text.contains(QStringLiteral("offene Queries: 0; maximal offene Queries 1")));
    // A statement whose only calls failed is counted but not listed.
    EXPECT_TRUE(text.contains(QStringLiteral(" DELETE 1 Aufrufe")));
}
