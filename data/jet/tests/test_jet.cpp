#include "data/jet/tests/JetFixture.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/jet/uJetFunctions.h"
#include "data/jet/uJetRewrite.h"
#include "data/jet/uJetSqlite.h"
#include "data/sql/uVXSqlADO.h"
#include "data/sql/uVXSqlBDE.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"

#include <QDir>
#include <cstring>
#include <string>
#include <vector>
#include <QFile>

using namespace px;
using px::test::JetDb;

TEST(JetDialect, RewritesJetStatementsIntoSqlite)
{
    const struct {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"DELETE * FROM Buchung WHERE KontoID = 3", "DELETE FROM Buchung WHERE KontoID = 3"},
        {"DELETE Buchung.* FROM Buchung", "DELETE FROM Buchung"},
        {"SELECT [Buchung]![Betrag] FROM Buchung", "SELECT [Buchung].[Betrag] FROM Buchung"},
        {"SELECT * FROM T WHERE D >= #01/02/2006#", "SELECT * FROM T WHERE D >= 38719.0"},
        {"SELECT * FROM T WHERE D < #2006-01-02 12:00#", "SELECT * FROM T WHERE D < 38719.5"},
        {"UPDATE T SET Aktiv = TRUE WHERE Alt = FALSE", "UPDATE T SET Aktiv = -1 WHERE Alt = 0"},
        {"SELECT A mod 3 FROM T", "SELECT A % 3 FROM T"},
        {"UPDATE Kategorie SET Kategorie.BEM = 'x', [Kategorie]![Typ] = 2 WHERE Kategorie.ID IN (SELECT K.ID FROM K)",
         "UPDATE Kategorie SET BEM = 'x', [Typ] = 2 WHERE Kategorie.ID IN (SELECT K.ID FROM K)"},
        {"UPDATE Wertpapiere As tWp SET tWp.Typ = 5 WHERE tWp.Depot = 0",
         "UPDATE Wertpapiere SET Typ = 5 WHERE [Wertpapiere].Depot = 0"},
        {"UPDATE T SET P = P / 10000 WHERE A - B / 2 > 0", "UPDATE T SET P = P * 1.0 / 10000 WHERE A - B * 1.0 / 2 > 0"},
        {"SELECT * FROM T WHERE Name LIKE \"Mü*\"", "SELECT * FROM T WHERE Name LIKE 'Mü*'"},
        {"SELECT \"it's\" FROM T", "SELECT 'it''s' FROM T"},
        {"SELECT Left(Name, 2), Right(Name, 1) FROM T LEFT JOIN U ON T.A = U.A",
         "SELECT jet_left(Name, 2), jet_right(Name, 1) FROM T LEFT JOIN U ON T.A = U.A"},
        {"SELECT TOP 5 * FROM T ORDER BY A;", "SELECT * FROM T ORDER BY A LIMIT 5;"},
        {"SELECT DISTINCTROW A FROM T", "SELECT DISTINCT A FROM T"},
        {"SELECT 'TRUE mod #1/1/2000#' FROM T WHERE A = :pTrue", "SELECT 'TRUE mod #1/1/2000#' FROM T WHERE A = :pTrue"},
        {"CREATE TABLE T (ID COUNTER, Name TEXT(50) NOT NULL, Notiz MEMO, Betrag DOUBLE, Datum DATETIME, Aktiv YESNO, "
         "CONSTRAINT PK PRIMARY KEY (ID))",
         "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(50) COLLATE JETNOCASE NOT NULL, "
         "Notiz MEMO_TEXT COLLATE JETNOCASE, Betrag DOUBLE, Datum DATETIME, Aktiv BOOLEAN)"},
        {"CREATE TABLE K (KontoID LONG, Nr SHORT, Kurs CURRENCY, CONSTRAINT PK PRIMARY KEY (KontoID))",
         "CREATE TABLE K (KontoID INT, Nr SMALLINT, Kurs CURRENCY, CONSTRAINT PK PRIMARY KEY (KontoID))"},
        {"ALTER TABLE T ADD COLUMN Info MEMO", "ALTER TABLE \"T\" ADD COLUMN Info MEMO_TEXT COLLATE JETNOCASE"},
        {"ALTER TABLE T ADD A LONG, B TEXT(5)",
         "ALTER TABLE \"T\" ADD COLUMN A INT;\nALTER TABLE \"T\" ADD COLUMN B VARCHAR(5) COLLATE JETNOCASE"},
        {"ALTER TABLE T ADD CONSTRAINT UK_Name UNIQUE (Name, Nr)", "CREATE UNIQUE INDEX \"UK_Name\" ON \"T\" (Name, Nr)"},
        {"ALTER TABLE T DROP CONSTRAINT UK_Name", "DROP INDEX IF EXISTS \"UK_Name\""},
        {"CREATE UNIQUE INDEX IX ON T (A) WITH DISALLOW NULL", "CREATE UNIQUE INDEX IX ON T (A) "},
        {"DROP INDEX IX ON T", "DROP INDEX IX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(jet::RewriteJetSql(QString::fromUtf8(c.jet)).sql, QString::fromUtf8(c.sqlite));
    }
    const jet::Rewritten alter = jet::RewriteJetSql(QStringLiteral("ALTER TABLE Konto ALTER COLUMN Name TEXT(100)"));
    EXPECT_TRUE(alter.alterColumn);
    EXPECT_EQ(alter.table, QStringLiteral("Konto"));
    EXPECT_EQ(alter.column, QStringLiteral("Name"));
    EXPECT_EQ(alter.columnType, QStringLiteral("VARCHAR(100) COLLATE JETNOCASE"));
}

TEST(JetEngine, FunctionsGiveJetsAnswers)
{
    JetDb f;
    platform::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    f.exec(QStringLiteral("CREATE TABLE T (ID LONG, Name TEXT(50), Betrag DOUBLE, Datum DATETIME, Leer TEXT(10))"));
    auto ins = f.sql(QStringLiteral("INSERT INTO T (ID, Name, Betrag, Datum) VALUES (1, :n, :b, :d)"));
    ins->SetParam(QStringLiteral("N"), QStringLiteral("Müller"), TFieldType::ftString);
    ins->SetParam(QStringLiteral("b"), 1234.5, TFieldType::ftFloat);
    ins->SetParam(QStringLiteral("d"), QDateTime(QDate(2006, 1, 1), QTime(12, 0)), TFieldType::ftDateTime);
    ins->ExecSql();

    const struct {
        const char* expr;
        QVariant want;
    } cases[] = {
        {"IIf(Betrag > 0, 'Einnahme', 'Ausgabe')", QStringLiteral("Einnahme")},
        {"IIF(Betrag < 0, 'Einnahme', 'Ausgabe')", QStringLiteral("Ausgabe")},
        {"Switch(Betrag < 0, 'a', Betrag > 1000, 'b')", QStringLiteral("b")},
        {"IsNull(Leer)", -1},
        {"Nz(Leer, 'leer')", QStringLiteral("leer")},
        {"DateValue('01.01.2006')", 38718},
        {"DateValue(Datum)", 38718},
        {"TimeValue(Datum)", 0.5},
        {"Format(Datum, 'DD.MM.YYYY')", QStringLiteral("01.01.2006")},
        {"Format(Datum, 'dd.mm.yyyy hh:nn')", QStringLiteral("01.01.2006 12:00")},
        {"Format(Betrag, '#,##0.00')", QStringLiteral("1.234,50")},
        {"Format(2.345, '0.00')", QStringLiteral("2,35")},
        {"Str(5)", QStringLiteral(" 5")},
        {"Str(-2.5)", QStringLiteral("-2.5")},
        {"Val(' 12.5abc')", 12.5},
        {"Int(-2.5)", -3},
        {"7 / 2", 3.5},
        {"12345 / 100", 123.45},
        {"Mid(Name, 2, 3)", QStringLiteral("üll")},
        {"Left(Name, 3)", QStringLiteral("Mül")},
        {"Right(Name, 2)", QStringLiteral("er")},
        {"Len(Name)", 6},
        {"InStr(Name, 'LL')", 3},
        {"InStr(4, 'abcabc', 'a')", 4},
        {"UCase(Name)", QStringLiteral("MÜLLER")},
        {"LCase('ÄB')", QStringLiteral("äb")},
        {"Day(Datum) * 10000 + Month(Datum) * 100 + Year(Datum) - 2006", 10100},
        {"Now()", toDayNumber(QDateTime(QDate(2024, 3, 15), QTime(10, 30)))},
        {"Date()", toDayNumber(QDate(2024, 3, 15))},
        {"TRUE", -1},
        {"7 mod 3", 1},
        {"#01/02/2006#", 38719.0},
        {"Name LIKE \"Mü*\"", 1},
        {"'müller' LIKE 'MÜ*'", 1},
        {"Name LIKE 'M?ller'", 1},
        {"Name LIKE 'Mu*'", 0},
        {"'A1' LIKE 'A#'", 1},
        {"'AB' LIKE 'A#'", 0},
        {"'b' LIKE '[a-c]'", 1},
        {"'d' LIKE '[!a-c]'", 1},
        {"'5*' LIKE '5[*]'", 1},
        {"'50' LIKE '5[*]'", 0},
    };
    // User text in a pattern matches only itself.
    auto like = f.sql(QStringLiteral("SELECT Count(*) FROM T WHERE :text LIKE :pattern"));
    for (const char* text : {"5*", "5x", "a_b", "axb", "[x]"}) {
        SCOPED_TRACE(text);
        like->SetParam(QStringLiteral("text"), QString::fromUtf8(text), TFieldType::ftString);
        like->SetParam(QStringLiteral("pattern"), jet::JetLikeEscape(QStringLiteral("5*")), TFieldType::ftString);
        like->Open();
        EXPECT_EQ(like->GetDataSet()->Field(0).AsInteger(), QByteArray(text) == "5*" ? 1 : 0);
        like->Close();
    }
    EXPECT_TRUE(jet::JetLike(jet::JetLikeEscape(QStringLiteral("a_b[1]%")) + QLatin1Char('*'), QStringLiteral("A_B[1]%-Rest")));
    EXPECT_FALSE(jet::JetLike(jet::JetLikeEscape(QStringLiteral("a_b")), QStringLiteral("axb")));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.expr);
        const QVariant got = f.scalar(QStringLiteral("SELECT %1 FROM T WHERE ID = 1").arg(QString::fromUtf8(c.expr)));
        if (c.want.typeId() == QMetaType::Double)
            EXPECT_NEAR(got.toDouble(), c.want.toDouble(), 1e-9);
        else
            EXPECT_EQ(got.toString(), c.want.toString());
    }
    platform::resetClock();
}

TEST(JetEngine, DeleteStarAggregatesAndCollation)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE Adr (ID LONG, Name TEXT(50), Betrag DOUBLE, CONSTRAINT PK PRIMARY KEY (ID))"));
    const char* names[] = {"Zander", "äpfel", "Apfel", "MÜLLER", "Mueller", "müller", "Bär"};
    auto ins = f.sql(QStringLiteral("INSERT INTO Adr (ID, Name, Betrag) VALUES (:id, :name, :b)"));
    int id = 0;
    for (const char* n : names) {
        ++id;
        ins->SetParam(QStringLiteral("id"), id, TFieldType::ftInteger);
        ins->SetParam(QStringLiteral("name"), QString::fromUtf8(n), TFieldType::ftString);
        ins->SetParam(QStringLiteral("b"), id * 1.5, TFieldType::ftFloat);
        ins->ExecSql();
    }
    // Case-insensitive sort with umlauts beside their base letter.
    auto q = f.sql(QStringLiteral("SELECT Name FROM Adr ORDER BY Name, ID"));
    q->Open();
    QStringList order;
    for (q->First(); !q->GetEof(); q->Next())
        order << q->FieldByName(QStringLiteral("name")).AsString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("Apfel"), QStringLiteral("äpfel"), QStringLiteral("Bär"), QStringLiteral("Mueller"),
                                  QStringLiteral("MÜLLER"), QStringLiteral("müller"), QStringLiteral("Zander")}));
    // Text comparisons on columns ignore case, as Jet's do.
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT Count(*) FROM Adr WHERE Name = 'müller'")).toInt(), 2);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT Count(*) FROM Adr WHERE Name LIKE 'mü*'")).toInt(), 2);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT First(Name) FROM Adr")).toString(), QStringLiteral("Zander"));
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT Last(Name) FROM Adr")).toString(), QStringLiteral("Bär"));

    f.exec(QStringLiteral("DELETE * FROM Adr WHERE Name LIKE \"M*\""));
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT Count(*) FROM Adr")).toInt(), 4);
    f.exec(QStringLiteral("DELETE Adr.* FROM Adr WHERE [Adr]![ID] = 1"));
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT Count(*) FROM Adr")).toInt(), 3);
}

TEST(JetEngine, CollationOrdersAsciiWithoutCaseAndKeepsUmlautsBesideTheirLetters)
{
    struct Fall {
        const char *a, *b;
        int erwartet;
    } faelle[] = {
        {"Apfel", "apfel", 0}, {"APFEL", "apfeL", 0}, {"Apfel", "Apfelmus", -1}, {"b", "A", 1},        {"[", "a", -1},
        {"Z", "_", 1},         {"", "", 0},           {"", "a", -1},             {"a1", "A2", -1},     {"äpfel", "Apfel", 1},
        {"Bär", "bar", 1},     {"Bär", "Bas", -1},    {"MÜLLER", "müller", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.a) + " / " + f.b);
        const int la = int(std::strlen(f.a)), lb = int(std::strlen(f.b));
        EXPECT_EQ(px::jet::collateJet(nullptr, la, f.a, lb, f.b), f.erwartet);
        EXPECT_EQ(px::jet::collateJet(nullptr, lb, f.b, la, f.a), -f.erwartet);
    }
}

// Texts of Latin-1 characters are compared from a table of the characters' keys: every pair gives the
// order the QString comparison gives, also across umlauts, sharp s, micro sign and combining marks.
TEST(JetEngine, CollationOfLatin1TextsAgreesWithTheTextComparison)
{
    auto utf8 = [](const QString& s) { return s.toUtf8().toStdString(); };
    auto vergleiche = [](const std::string& a, const std::string& b) {
        const int soll = px::jet::JetCompare(QString::fromUtf8(a.data(), qsizetype(a.size())), QString::fromUtf8(b.data(), qsizetype(b.size())));
        const int ist = px::jet::collateJet(nullptr, int(a.size()), a.data(), int(b.size()), b.data());
        return (ist > 0) - (ist < 0) == soll;
    };
    std::vector<std::string> zeichen;
    for (int c = 1; c < 256; ++c)
        zeichen.push_back(utf8(QString{QChar(char16_t(c))}));
    int falsch = 0;
    for (const std::string& a : zeichen)
        for (const std::string& b : zeichen)
            falsch += !vergleiche(a, b);
    EXPECT_EQ(falsch, 0);

    const std::vector<std::string> woerter = {
        "Empfänger 12", "empfanger 12", "EMPFÄNGER 12", "Empfaenger 12", "Empfänger 1", "Straße", "STRASSE", "strasse", "Strasse1",
        "Müller", "Mueller", "muller", "Mül", "µ-Technik", "Μ-Technik", "Ærø", "aero", "Çelik", "celik", "Ñandú", "nandu", "ÿ", "Ÿ",
        utf8(QStringLiteral("Mu\u0308ller")), utf8(QStringLiteral("Œuvre")), "Oeuvre", "\xC3", "M\xC3\x28ller", "\xC0\xAF", "",
    };
    for (const std::string& a : woerter)
        for (const std::string& b : woerter) {
            SCOPED_TRACE(a + " / " + b);
            EXPECT_TRUE(vergleiche(a, b));
        }
}

TEST(JetEngine, DeclaredTypesKeepTheirMeaning)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE T (ID COUNTER, Notiz MEMO, Kurz TEXT(20), Anzahl SHORT, Aktiv YESNO, Datum DATETIME, "
                          "Wert DOUBLE, Kurs CURRENCY)"));
    // A memo holding digits stays text: the column has TEXT affinity.
    auto ins = f.sql(QStringLiteral("INSERT INTO T (Notiz, Kurz, Anzahl, Aktiv, Datum, Wert) VALUES (:n, :k, 3, :a, :d, 1.5)"));
    ins->SetParam(QStringLiteral("n"), QStringLiteral("00123"), TFieldType::ftMemo);
    ins->SetParam(QStringLiteral("k"), QStringLiteral("0042"), TFieldType::ftString);
    ins->SetParam(QStringLiteral("a"), true, TFieldType::ftBoolean);
    ins->SetParam(QStringLiteral("d"), QDate(2006, 1, 1), TFieldType::ftDate);
    ins->ExecSql();
    ins->ExecSql();
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT typeof(Notiz) FROM T")).toString(), QStringLiteral("text"));
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT Aktiv FROM T WHERE Aktiv = TRUE")).toBool(), true);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT Count(*) FROM T WHERE Datum = #01/01/2006#")).toInt(), 2);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT Max(ID) FROM T")).toInt(), 2); // numbered by the counter

    auto q = f.sql(QStringLiteral("SELECT * FROM T"));
    q->Open();
    const struct {
        const char* name;
        TFieldType type;
        int size;
    } cols[] = {{"ID", TFieldType::ftInteger, 0},    {"Notiz", TFieldType::ftMemo, 0},      {"Kurz", TFieldType::ftString, 20},
                {"Anzahl", TFieldType::ftSmallint, 0}, {"Aktiv", TFieldType::ftBoolean, 0}, {"Datum", TFieldType::ftDateTime, 0},
                {"Wert", TFieldType::ftFloat, 0},     {"Kurs", TFieldType::ftCurrency, 0}};
    for (const auto& c : cols) {
        SCOPED_TRACE(c.name);
        const TVXField fld = q->FieldByName(QLatin1String(c.name));
        EXPECT_EQ(fld.DataType(), c.type);
        EXPECT_EQ(fld.Size(), c.size);
    }
    EXPECT_EQ(q->FieldByName(QStringLiteral("Notiz")).AsString(), QStringLiteral("00123"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("Kurz")).AsString(), QStringLiteral("0042"));
    EXPECT_TRUE(q->FieldByName(QStringLiteral("Aktiv")).AsBoolean());
    EXPECT_EQ(q->FieldByName(QStringLiteral("Datum")).AsDateTime(), 38718.0);
}

TEST(JetEngine, AlterColumnAndAddedConstraintsWorkOnAFile)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE Konto (KontoID LONG NOT NULL, Name TEXT(10), Nr TEXT(5), CONSTRAINT PK PRIMARY KEY (KontoID))"));
    f.exec(QStringLiteral("CREATE INDEX IX_Nr ON Konto (Nr)"));
    f.exec(QStringLiteral("INSERT INTO Konto (KontoID, Name, Nr) VALUES (1, 'Giro', '007')"));
    f.exec(QStringLiteral("ALTER TABLE Konto ALTER COLUMN Nr MEMO"));
    f.exec(QStringLiteral("ALTER TABLE Konto ADD COLUMN Notiz MEMO"));
    auto q = f.sql(QStringLiteral("SELECT * FROM Konto"));
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("Nr")).DataType(), TFieldType::ftMemo);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Nr")).AsString(), QStringLiteral("007"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Giro"));
    q->Close();
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE name = 'IX_Nr'")).toInt(), 1);

    f.exec(QStringLiteral("ALTER TABLE Konto ADD CONSTRAINT UK_Name UNIQUE (Name)"));
    auto dup = f.sql(QStringLiteral("INSERT INTO Konto (KontoID, Name) VALUES (2, 'GIRO')"));
    EXPECT_THROW(dup->ExecSql(), EEngineError);
    EXPECT_EQ(dup->CurrentError().Code, -2); // the unique constraint ignores case, as Jet's does
    // The key column kept its primary key through the rebuild.
    auto dupKey = f.sql(QStringLiteral("INSERT INTO Konto (KontoID, Name) VALUES (1, 'Spar')"));
    EXPECT_THROW(dupKey->ExecSql(), EEngineError);
    EXPECT_EQ(dupKey->CurrentError().Code, -2);
}

TEST(JetEngine, DataFileIsAlwaysKeyedWithExactlyThePasswordHandedOver)
{
    // Path and password reach the engine as they are: nothing trims, splits or drops a part of them.
    struct Case {
        const char* name;
        const char* password;
        std::vector<const char*> wrong;
    };
    const Case cases[] = {
        {"plain.pxd", "geheim", {"", "falsch"}},
        {"leer.pxd", "", {"falsch", " "}},            // no user password: the data-file password
        {"blanks.pxd", "   ", {"", " "}},
        {"rand.pxd", " abc ", {"abc"}},
        {"semikolon.pxd", "abc;x", {"abc;y", "abc"}},
        {"Haus; Data Source=b.pxd", "x", {""}},      // a ';' in the path names no second file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QString::fromUtf8(c.name));
        const QString password = QString::fromUtf8(c.password);
        {
            auto db = px::test::ConnectJet(QStringLiteral("ADO"), file, password);
            std::unique_ptr<TVXSqlBase> q(db->CreateSql());
            q->SetSqlText(QStringLiteral("CREATE TABLE Geheim (Text TEXT(20))"));
            q->ExecSql();
            q->SetSqlText(QStringLiteral("INSERT INTO Geheim VALUES ('Kontostand')"));
            q->ExecSql();
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(QString::fromUtf8(c.name)));
        QFile raw(file);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
        EXPECT_FALSE(bytes.contains("Kontostand"));

        for (const char* wrong : c.wrong) {
            SCOPED_TRACE(std::string("wrong: '") + wrong + "'");
            EXPECT_THROW(px::test::ConnectJet(QStringLiteral("ADO"), file, QString::fromUtf8(wrong)), EEngineError);
            EXPECT_THROW(px::test::ConnectJet(QStringLiteral("BDE"), file, QString::fromUtf8(wrong)), EEngineError);
        }
        auto db = px::test::ConnectJet(QStringLiteral("BDE"), file, password.isEmpty() ? DefaultDatenbankPasswort() : password);
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT Text FROM Geheim"));
        q->Open();
        EXPECT_EQ(q->FieldByName(QStringLiteral("Text")).AsString(), QStringLiteral("Kontostand"));
    }
}

TEST(JetEngine, OnlyUniqueViolationsAreDuplicateKeys)
{
    const struct {
        const char* type;
        const char* driver;
        int duplicateCode;
        int duplicateNative;
    } backends[] = {
        {"ADO", "", -2, kHResultEFail},
        {"BDE", "MSACCESS", -2, kJetDuplicateKey},
        {"BDE", "PARADOX", -1, kJetDuplicateKey},
        {"ODA", "MSACCESS", -1, kJetDuplicateKey},
    };
    for (const auto& b : backends) {
        SCOPED_TRACE(std::string(b.type) + " " + b.driver);
        QTemporaryDir dir;
        auto db = px::test::ConnectJet(QLatin1String(b.type), dir.filePath(QStringLiteral("x.pxd")), QString(), QLatin1String(b.driver));
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(QStringLiteral("CREATE TABLE B (ID LONG NOT NULL, Name TEXT(10), CONSTRAINT PK PRIMARY KEY (ID))"));
        q->ExecSql();
        q->SetSqlText(QStringLiteral("INSERT INTO B (ID, Name) VALUES (:id, :name)"));
        q->SetParam(QStringLiteral("id"), 1, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("name"), QStringLiteral("x"), TFieldType::ftString);
        q->ExecSql();
        EXPECT_THROW(q->ExecSql(), EEngineError);
        EXPECT_EQ(q->CurrentError().Code, b.duplicateCode);
        EXPECT_EQ(q->CurrentError().NativeCode, b.duplicateNative);
        EXPECT_EQ(q->CurrentError().Operation, QStringLiteral("ExecSql"));
        EXPECT_TRUE(q->CurrentError().SqlText.startsWith(QStringLiteral("INSERT INTO B")));
        EXPECT_EQ(q->CurrentError().Params, QStringLiteral("id=\"1\"; name=\"x\""));

        // A missing NOT NULL value and a syntax error are engine errors, never duplicates.
        q->SetParam(QStringLiteral("id"), QVariant(), TFieldType::ftInteger);
        EXPECT_THROW(q->ExecSql(), EEngineError);
        EXPECT_EQ(q->CurrentError().Code, -1);
        q->SetSqlText(QStringLiteral("INSERT INTO Nirgends VALUES (1)"));
        EXPECT_THROW(q->ExecSql(), EEngineError);
        EXPECT_EQ(q->CurrentError().Code, -1);
        EXPECT_EQ(q->LastError().Code, -1); // the error before moved to the last error
    }
}

TEST(JetEngine, MalformedStatementsAreRefusedAndTheFileStaysUsable)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE Konto (KontoID LONG, Name TEXT(10))"));
    f.exec(QStringLiteral("INSERT INTO Konto (KontoID, Name) VALUES (1, 'Giro')"));
    const char* statements[] = {
        "ALTER TABLE",
        "ALTER TABLE Konto",
        "ALTER TABLE Konto ALTER",
        "ALTER TABLE Konto ALTER COLUMN",
        "ALTER TABLE Konto ALTER COLUMN ;",
        "ALTER TABLE Konto ALTER COLUMN Name",
        "ALTER TABLE Konto ALTER COLUMN Name ;",
        "ALTER TABLE Konto ALTER COLUMN Name (",
        "ALTER TABLE Konto ADD",
        "ALTER TABLE Konto ADD COLUMN",
        "ALTER TABLE Konto ADD COLUMN Notiz",
        "ALTER TABLE Konto ADD COLUMN Notiz MEMO,",
        "ALTER TABLE Konto ADD CONSTRAINT",
        "ALTER TABLE Konto ADD CONSTRAINT UK",
        "ALTER TABLE Konto ADD CONSTRAINT UK UNIQUE",
        "ALTER TABLE Konto ADD CONSTRAINT UK UNIQUE (Name",
        "ALTER TABLE Konto DROP CONSTRAINT",
        "ALTER TABLE Konto DROP CONSTRAINT ;",
        "CREATE TABLE",
        "CREATE TABLE X (",
        "CREATE TABLE X (A TEXT(",
        "DELETE * FROM",
        "UPDATE Konto AS",
        "SELECT TOP FROM Konto",
        "SELECT #31.02.2024# FROM Konto",
        "SELECT #25:00# FROM Konto",
        "SELECT [Name FROM Konto",
        "SELECT 'Name FROM Konto",
    };
    for (const char* s : statements) {
        SCOPED_TRACE(s);
        auto q = f.sql(QString::fromUtf8(s));
        EXPECT_THROW(q->ExecSql(), EVXError);
        EXPECT_FALSE(q->CurrentError().Message.isEmpty());
    }
    EXPECT_THROW(jet::RewriteJetSql(QStringLiteral("ALTER TABLE t ALTER COLUMN")), jet::JetSyntaxError);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT Name FROM Konto WHERE KontoID = 1")).toString(), QStringLiteral("Giro"));
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT Count(*) FROM sqlite_master")).toInt(), 1);
}

// The statement's LIKE folds the stored UTF-8 itself; it must match as the string match does, on
// letters whose fold differs in length or leaves ASCII, bytes that are no UTF-8, and patterns that
// are a plain text, a text with escaped wildcards or wildcards. jet_likeany is an OR of them.
TEST(JetEngine, LikeInAStatementMatchesAsTheStringMatch)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE T (id INTEGER, t TEXT)"));
    const char* const texte[] = {"Müller", "MÜLLER", "Straße", "STRASSE", "ẞ", "\u212A", "k", "\u0130stanbul", "i̇", "ǅ", "ΣΑΣ", "σας",
                                 "10% Rabatt", "a_b*c?d#e[f]", "", " ", "Keine", "ﬃ", "😀 Grinsen"};
    int id = 0;
    for (const char* t : texte) {
        auto ins = f.sql(QStringLiteral("INSERT INTO T VALUES (:id, :t)"));
        ins->SetParam(QStringLiteral("id"), ++id, TFieldType::ftInteger);
        ins->SetParam(QStringLiteral("t"), QString::fromUtf8(t), TFieldType::ftString);
        ins->ExecSql();
    }
    // bytes that are no UTF-8: the string conversion replaces them
    f.exec(QStringLiteral("INSERT INTO T VALUES (100, CAST(X'4DFC6C6C6572' AS TEXT)), (101, CAST(X'61C3' AS TEXT)), (102, CAST(X'EDA080' AS TEXT))"));
    const QString reinerText[] = {QStringLiteral("ü"), QStringLiteral("Ü"), QStringLiteral("ss"), QStringLiteral("ß"), QStringLiteral("k"),
                                  QStringLiteral("i"), QStringLiteral("σ"), QStringLiteral("ffi"), QStringLiteral("10%"), QStringLiteral("a_b"),
                                  QStringLiteral("[f]"), QStringLiteral(" "), QStringLiteral("e"), QString::fromUtf8("😀"), QStringLiteral("m")};
    QStringList muster{QStringLiteral("m*"), QStringLiteral("*r"), QStringLiteral("?ü*"), QStringLiteral("*[a-z]*"), QStringLiteral("*#*"), QStringLiteral("*")};
    for (const QString& t : reinerText)
        muster << QLatin1Char('*') + jet::JetLikeEscape(t) + QLatin1Char('*');
    auto q = f.sql(QStringLiteral("SELECT id, t, t LIKE :p, jet_likeany(:p, NULL, t), jet_likeany(:p, 'nichts', NULL) FROM T ORDER BY id"));
    int treffer = 0;
    for (const QString& p : muster) {
        SCOPED_TRACE(p.toStdString());
        q->SetParam(QStringLiteral("p"), p, TFieldType::ftString);
        q->Open();
        for (TVXDataSet* d = q->GetDataSet(); !d->Eof(); d->Next()) {
            const bool soll = jet::JetLike(p, d->Field(1).AsString());
            EXPECT_EQ(d->Field(2).AsInteger() != 0, soll) << d->Field(0).AsInteger();
            EXPECT_EQ(d->Field(3).AsInteger() != 0, soll) << d->Field(0).AsInteger();
            EXPECT_EQ(d->Field(4).AsInteger() != 0, jet::JetLike(p, QStringLiteral("nichts")));
            treffer += soll;
        }
        q->Close();
    }
    EXPECT_GT(treffer, 40);
}
