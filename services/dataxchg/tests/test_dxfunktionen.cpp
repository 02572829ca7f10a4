#include "services/dataxchg/DxFunktionen.h"

#include "base/Globals.h"
#include "base/MsgBox.h"
#include "data/crypto/uDesCrypt.h"
#include "data/database/DBStatus.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "platform/Registry.h"
#include "services/common/ServiceSettings.h"
#include "services/dataxchg/DxAuftrag.h"
#include "testsupport/TestDb.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace px::services::dataxchg {
namespace {

const QChar kSep(3);
const QString kName = QStringLiteral("Haushalt");

struct DataxchgTest : ::testing::Test {
    test::TempHome home;
    QString folder;
    std::unique_ptr<TDataxchg> dx;

    void SetUp() override
    {
        folder = home.file(QStringLiteral("Datenbanken"));
        QDir().mkpath(folder);
        ASSERT_TRUE(test::CopyTestDb(Pxd()));
        platform::Registry reg;
        ASSERT_TRUE(reg.openKey(kProductKey, true));
        ASSERT_TRUE(reg.writeString(QStringLiteral("AktuellerDbPfad"), folder));
        DataxchgUmgebung env;
        env.fileVersion = QStringLiteral("6.1.0.12");
        env.iniFile = ServiceIniPath(QStringLiteral("dataxchg.ini"));
        env.libraryFolder = QStringLiteral("/opt/px/lib/");
        dx = std::make_unique<TDataxchg>(env);
    }
    QString Pxd() const { return QDir(folder).filePath(kName + QStringLiteral(".pxd")); }
    QString Pxz() const { return QDir(folder).filePath(kName + QStringLiteral(".pxz")); }

    tKeyValueBearbeitung Call(const QStringList& entries, int size = 64 * 1024)
    {
        QByteArray buffer = entries.join(kSep).toUtf8();
        buffer.resize(size, '\0');
        char* address = buffer.data();
        std::int32_t n = size;
        dx->Protocol().Run(&address, &n);
        tKeyValueBearbeitung kv;
        kv.SetText(QString::fromUtf8(buffer.constData(), qsizetype(strnlen(buffer.constData(), std::size_t(size)))));
        return kv;
    }
    tKeyValueBearbeitung Open(const QString& login, const QString& password = {})
    {
        return Call({QStringLiteral("Funktion=OpenDB"), QStringLiteral("Login=") + login, QStringLiteral("Passwort=") + password});
    }
    static void SetRecent(const QStringList& values)
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.openKey(kProductKey + QStringLiteral("\\LastOpenDB"), true));
        for (int i = 0; i < values.size(); ++i)
            reg.writeString(QStringLiteral("DB%1").arg(i + 1), values[i]);
    }
    QString Version() const
    {
        std::unique_ptr<TVXSqlBase> q(dx->Connection()->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT DBVersion FROM Version"));
        q->Open();
        return q->FieldByName(QStringLiteral("DBVersion")).AsString();
    }
};

TEST_F(DataxchgTest, FunctionsWithoutADatabase)
{
    // The first call's sizes: its own request, no answer yet.
    EXPECT_EQ(Call({QStringLiteral("Funktion=DllStatus")}).GetText(),
              QStringList({QStringLiteral("MaxDataSizeToDll=19"), QStringLiteral("MaxDataSizeFromDll=0"), QStringLiteral("RC=0")}).join(kSep));
    EXPECT_EQ(Call({QStringLiteral("Funktion=GetSourceVersion")}).GetText(),
              QStringList({QStringLiteral("Major=6"), QStringLiteral("Minor=1"), QStringLiteral("Build=0"), QStringLiteral("Version=06.01.00"),
                           QStringLiteral("TestPfad=/opt/px/lib/"), QStringLiteral("RC=0")})
                  .join(kSep));
    for (const char* f : {"changeUser", "GetNextSteuerBuchung", ""})
        EXPECT_EQ(Call({QStringLiteral("Funktion=") + QString::fromLatin1(f)}).GetText(),
                  QStringLiteral("RC=-1") + kSep + QStringLiteral("RCText=undefinierter Fehler -1"))
            << f;
    // No recent list at all: no keys.
    EXPECT_EQ(Call({QStringLiteral("Funktion=GetUsers")}).GetText(), QString());
    EXPECT_EQ(Call({QStringLiteral("Funktion=Logoff")}).GetText(),
              QStringLiteral("RC=-1") + kSep + QStringLiteral("RCText=Es ist keine Datenbank geöffnet."));

    SetRecent({QStringLiteral("/daten/eins.pxd"), QString(), QStringLiteral("/daten/drei.pxz")});
    EXPECT_EQ(Call({QStringLiteral("Funktion=GetUsers")}).GetText(),
              QStringList({QStringLiteral("Name_1=eins.pxd"), QStringLiteral("Login_1=/daten/eins.pxd"), QStringLiteral("Name_2=drei.pxz"),
                           QStringLiteral("Login_2=/daten/drei.pxz"), QStringLiteral("RC=2")})
                  .join(kSep));
}

TEST_F(DataxchgTest, OpensWithAPathThenABareName)
{
    // Another folder, reachable through the recent list only.
    const QString other = home.file(QStringLiteral("Anderswo"));
    QDir().mkpath(other);
    const QString otherFile = QDir(other).filePath(QStringLiteral("Zweit.pxd"));
    ASSERT_TRUE(QFile::copy(Pxd(), otherFile));
    SetRecent({otherFile});

    tKeyValueBearbeitung a = Open(otherFile);
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("Das Passwort ist OK!"));
    EXPECT_EQ(a.GetInteger(QStringLiteral("ID")), 0);
    EXPECT_EQ(a.GetString(QStringLiteral("DbVersion")), Version());
    EXPECT_FALSE(Version().isEmpty());
    EXPECT_EQ(Call({QStringLiteral("Funktion=Logoff")}).GetInteger(QStringLiteral("RC")), 0);
    EXPECT_FALSE(dx->IsOpen());

    // A bare name stays in the folder of the last login.
    a = Open(QStringLiteral("Zweit"));
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(dx->Packed()->DbFileName(), QFileInfo(otherFile).canonicalFilePath());
    // Opening another database closes the first.
    a = Open(Pxd());
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(dx->Packed()->DbFileName(), QFileInfo(Pxd()).canonicalFilePath());
}

TEST_F(DataxchgTest, RefusedLoginsAndPasswordsTouchNothing)
{
    TDBStatus st;
    ASSERT_TRUE(st.SetUserdatenWert(Pxd(), QStringLiteral("Passwort"), HashPasswordDES(QStringLiteral("geheim"))));
    ASSERT_TRUE(DBStatus::PackArchiv(Pxd(), Pxz(), HashPasswordDES(QStringLiteral("geheim"))));
    ASSERT_TRUE(QFile::remove(Pxd()));
    const QByteArray archive = DBStatus::FileHash(Pxz());
    const QString elsewhere = home.file(QStringLiteral("Fremd/Haushalt.pxd"));

    // A caller that shows message boxes of its own (as the main program does) gets none from the
    // library: the reason comes back in the answer.
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    const QString refused = QStringLiteral("RC=-1") + kSep + QStringLiteral("RCText=");
    struct Case {
        const char* name;
        QString login, password;
        QString answer;
    } cases[] = {
        {"wrong password", kName, QStringLiteral("falsch"), QStringLiteral("RC=-4") + kSep + QStringLiteral("RCText=Das Passwort ist nicht korrekt!")},
        {"parent folder", QStringLiteral("../") + kName, QStringLiteral("geheim"),
         refused + QStringLiteral("Der Datenbankname \"../Haushalt\" ist nicht zulässig.")},
        {"another folder", elsewhere, QStringLiteral("geheim"),
         refused + QStringLiteral("Die Datenbank \"%1\" liegt weder im Datenbankordner noch in der Liste der zuletzt geöffneten Dateien.").arg(elsewhere)},
        {"another extension", kName + QStringLiteral(".txt"), QStringLiteral("geheim"),
         refused + QStringLiteral("Der Datenbankname \"Haushalt.txt\" ist nicht zulässig.")},
        {"no such file", QStringLiteral("Fehlt"), QStringLiteral("geheim"),
         refused + QStringLiteral("Die Datenbank \"%1\" existiert nicht.").arg(QDir(QFileInfo(folder).canonicalFilePath()).filePath(QStringLiteral("Fehlt.pxd")))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Open(c.login, c.password).GetText(), c.answer);
        EXPECT_FALSE(dx->IsOpen());
        EXPECT_FALSE(QFileInfo::exists(Pxd()));
        EXPECT_EQ(DBStatus::FileHash(Pxz()), archive);
    }
    EXPECT_TRUE(boxes->requests().isEmpty()) << boxes->requests().value(0).text.toStdString();

    // The right password unpacks under the lock and "Logoff" packs again.
    const tKeyValueBearbeitung a = Open(kName, QStringLiteral("geheim"));
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(Pxd()));
    EXPECT_FALSE(QFileInfo::exists(Pxz()));
    EXPECT_TRUE(dx->Packed()->HoldsLock());
    EXPECT_EQ(Call({QStringLiteral("Funktion=Logoff")}).GetText(), QStringLiteral("RC=0"));
    EXPECT_FALSE(QFileInfo::exists(Pxd()));
    EXPECT_TRUE(QFileInfo::exists(Pxz()));
}

struct QueryTest : DataxchgTest {
    void SetUp() override
    {
        DataxchgTest::SetUp();
        TDBStatus st;
        // Tags 12 and 120 and 7 on Giro; one debit of -12.50 and one booking in dollars.
        for (const char* sql : {"UPDATE Buchung SET DateiAttachment = 'OpNummer=12#a.pdf', BetragEUR = -12.5, Waehrung = 'EUR' WHERE BuchungID = 100",
                                "UPDATE Buchung SET DateiAttachment = 'OpNummer=120#b.pdf', Waehrung = 'USD' WHERE BuchungID = 101",
                                "UPDATE Buchung SET DateiAttachment = 'OpNummer=7#scan.pdf' WHERE BuchungID = 102",
                                "UPDATE Buchung SET Standort = 3, Inhaberkontoname = 'Girokonto' WHERE BuchungID IN (100, 101, 102)"})
            ASSERT_TRUE(st.ExecuteSql(Pxd(), QString::fromLatin1(sql))) << sql;
        ASSERT_EQ(Open(Pxd()).GetInteger(QStringLiteral("RC")), 0);
    }
    QString Attachment(int id)
    {
        std::unique_ptr<TVXSqlBase> q(dx->Connection()->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT DateiAttachment FROM Buchung WHERE BuchungID = %1").arg(id));
        q->Open();
        return q->FieldByName(QStringLiteral("DateiAttachment")).AsString();
    }
    QString Konto(int id)
    {
        std::unique_ptr<TVXSqlBase> q(dx->Connection()->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT Inhaberkontoname FROM Buchung WHERE BuchungID = %1").arg(id));
        q->Open();
        return q->FieldByName(QStringLiteral("Inhaberkontoname")).AsString();
    }
};

TEST_F(DataxchgTest, QueriesNeedAnOpenDatabase)
{
    for (const char* f : {"GetFirstStdBuchung", "GetNextOpNrBuchung", "GetKontoInformation", "DeleteOpNr"})
        EXPECT_EQ(Call({QStringLiteral("Funktion=") + QString::fromLatin1(f)}).GetText(),
                  QStringLiteral("RC=-1") + kSep + QStringLiteral("RCText=undefinierter Fehler -1"))
            << f;
}

TEST_F(QueryTest, CursorsKeepTheirOwnRows)
{
    tKeyValueBearbeitung a = Call({QStringLiteral("Funktion=GetFirstStdBuchung"), QStringLiteral("KontoId=1")});
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    int rows = 1;
    bool sawDebit = false;
    const tKeyValueBearbeitung op = Call({QStringLiteral("Funktion=GetFirstOpNrBuchung")});
    ASSERT_EQ(op.GetInteger(QStringLiteral("RC")), 0);
    for (;;) {
        if (a.GetInteger(QStringLiteral("BuchungsId")) == 100) {
            EXPECT_EQ(a.GetString(QStringLiteral("Betrag")), QStringLiteral("-12,50"));
            sawDebit = true;
        }
        EXPECT_EQ(a.GetInteger(QStringLiteral("KontoId")), 1);
        a = Call({QStringLiteral("Funktion=GetNextStdBuchung")});
        if (a.GetInteger(QStringLiteral("RC")) == 1)
            break;
        ++rows;
    }
    EXPECT_TRUE(sawDebit);
    EXPECT_GT(rows, 12);
    EXPECT_EQ(a.GetText(), QStringLiteral("RC=1"));

    // The open-item cursor goes on with its own rows.
    QMap<QString, tKeyValueBearbeitung> byNumber;
    for (tKeyValueBearbeitung r = op; r.GetInteger(QStringLiteral("RC")) == 0; r = Call({QStringLiteral("Funktion=GetNextOpNrBuchung")}))
        byNumber.insert(r.GetString(QStringLiteral("OpNummer")), r);
    EXPECT_EQ(byNumber.keys(), (QStringList{QStringLiteral("12"), QStringLiteral("120"), QStringLiteral("7")}));
    EXPECT_EQ(byNumber[QStringLiteral("12")].GetString(QStringLiteral("Betrag")), QStringLiteral("12,50"));
    EXPECT_EQ(byNumber[QStringLiteral("12")].GetString(QStringLiteral("SollHaben")), QStringLiteral("S"));
    EXPECT_EQ(byNumber[QStringLiteral("120")].GetString(QStringLiteral("Betrag")), QStringLiteral("0,00"));
    EXPECT_EQ(Call({QStringLiteral("Funktion=GetNextOpNrBuchung")}).GetText(), QStringLiteral("RC=1"));

    // A date limit after every booking leaves nothing.
    EXPECT_EQ(Call({QStringLiteral("Funktion=GetFirstStdBuchung"), QStringLiteral("BuchungsDatum=01.01.2099")}).GetText(), QStringLiteral("RC=1"));
    EXPECT_EQ(Call({QStringLiteral("Funktion=GetSplitBuchungen")}).GetText(), QStringLiteral("RC=1"));
    const tKeyValueBearbeitung split = Call({QStringLiteral("Funktion=GetSplitBuchungen"), QStringLiteral("BuchungsId=1")});
    EXPECT_EQ(split.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_TRUE(split.KeyExistsIdx(QStringLiteral("Betrag"), 2));
    EXPECT_FALSE(split.KeyExistsIdx(QStringLiteral("Betrag"), 3));
}

TEST_F(QueryTest, DeleteOpNrTakesOnlyItsOwnTag)
{
    const QString konto = Konto(100);
    EXPECT_EQ(Call({QStringLiteral("Funktion=DeleteOpNr"), QStringLiteral("Konto=") + konto, QStringLiteral("OpNummer=12")}).GetText(),
              QStringLiteral("RC=0"));
    EXPECT_EQ(Attachment(100), QStringLiteral("a.pdf"));
    EXPECT_EQ(Attachment(101), QStringLiteral("OpNummer=120#b.pdf"));
    EXPECT_EQ(Call({QStringLiteral("Funktion=DeleteOpNr"), QStringLiteral("Konto=") + konto, QStringLiteral("OpNummer=7")}).GetText(),
              QStringLiteral("RC=0"));
    EXPECT_EQ(Attachment(102), QStringLiteral("scan.pdf"));
    for (const QStringList& refused : {QStringList{QStringLiteral("Konto=") + konto, QStringLiteral("OpNummer=12")},
                                       QStringList{QStringLiteral("Konto=Fremd"), QStringLiteral("OpNummer=120")},
                                       QStringList{QStringLiteral("Konto=") + konto}})
        EXPECT_EQ(Call(QStringList{QStringLiteral("Funktion=DeleteOpNr")} + refused).GetText(), QStringLiteral("RC=-1"));
}

TEST_F(QueryTest, AccountsWithTheirBanks)
{
    const tKeyValueBearbeitung a = Call({QStringLiteral("Funktion=GetKontoInformation")});
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    int n = 0;
    while (a.KeyExistsIdx(QStringLiteral("KontoId"), n + 1))
        ++n;
    EXPECT_EQ(n, test::testdb::KontenAnzahl);
    EXPECT_TRUE(a.KeyExistsIdx(QStringLiteral("BankName"), 1));
    EXPECT_EQ(TDxAbfragen::BankName(QStringLiteral("1\t10000000\tBundesbank\t10591\r\n2\t33355555\tDemobank Musterstadt\t1"), QStringLiteral("33355555")),
              QStringLiteral("Demobank Musterstadt"));
    EXPECT_EQ(TDxAbfragen::BankName(QStringLiteral("1\t10000000\tBundesbank"), QStringLiteral("99999999")), QString());
    EXPECT_EQ(TDxAbfragen::OpNummer(QStringLiteral("OpNummer=7#scan.pdf")), QStringLiteral("7"));
}

struct OutboxTest : QueryTest {
    QString Text(const QString& sql)
    {
        std::unique_ptr<TVXSqlBase> q(dx->Connection()->CreateSql());
        q->SetSqlText(sql);
        q->Open();
        return q->GetRecordCount() > 0 ? q->FieldByName(q->GetFields().front().name).AsString() : QString();
    }
    int Count(const QString& table) { return Text(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table).toInt(); }
    double Number(const QString& sql) { return Text(sql).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }
    QStringList Order(const QString& name, const QString& betrag, int konto = test::testdb::OnlineGiro)
    {
        return {QStringLiteral("Funktion=OnlinecenterUeberweisung"),
                QStringLiteral("Blz=") + Text(QStringLiteral("SELECT IIf(BLZ IS NULL OR BLZ = '', '10020030', BLZ) AS B FROM KontoIntern WHERE KontoID = %1").arg(konto)),
                QStringLiteral("KontoNr=") + Text(QStringLiteral("SELECT Kontonummer FROM KontoIntern WHERE KontoID = %1").arg(konto)),
                QStringLiteral("EzName=") + name, QStringLiteral("EzBlz=37040044"), QStringLiteral("EzKontoNr=532013000"),
                QStringLiteral("Betrag=") + betrag, QStringLiteral("BWaehrung=EUR"), QStringLiteral("VZweck1=Rechnung 4711")};
    }
};

TEST(DxAuftrag, TextsAndRounding)
{
    EXPECT_EQ(FoldPaymentText(QStringLiteral("Müller & Söhne GmbH"), 29), QStringLiteral("Mueller & Soehne GmbH"));
    EXPECT_EQ(FoldPaymentText(QStringLiteral("Frau Dr. A. Ölmann-Gröger (Praxis)"), 29), QStringLiteral("Frau Dr. A. Oelmann-Groeger P"));
    EXPECT_EQ(PadPurposeLine(QString()), QString(27, QLatin1Char(' ')));
    EXPECT_DOUBLE_EQ(RoundAmount(12.345, 2), 12.35);
    EXPECT_DOUBLE_EQ(RoundAmount(-12.345, 2), -12.35);
    EXPECT_DOUBLE_EQ(RoundAmount(10.125, 2), 10.13);
}

TEST_F(OutboxTest, AnOrderWaitsForReleaseInTheOutbox)
{
    const int outbox = Count(QStringLiteral("Ausgangskorb"));
    const tKeyValueBearbeitung a = Call(Order(QStringLiteral("Müller & Söhne GmbH"), QStringLiteral("12,345")));
    ASSERT_EQ(a.GetText(), QStringLiteral("RC=0"));
    EXPECT_EQ(Count(QStringLiteral("Ausgangskorb")), outbox + 1);
    const QString ak = QStringLiteral("SELECT %1 FROM Ausgangskorb ORDER BY AkID DESC");
    EXPECT_EQ(Text(ak.arg(QStringLiteral("AkAktiv"))), QStringLiteral("4"));
    EXPECT_EQ(Text(ak.arg(QStringLiteral("Vorgang"))), QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(Number(ak.arg(QStringLiteral("AkBetrag"))), -12.35);
    EXPECT_EQ(Text(ak.arg(QStringLiteral("AkEmpfName"))), QStringLiteral("Mueller & Soehne GmbH"));
    const QString buchung = Text(ak.arg(QStringLiteral("BuchungID")));
    const QString b = QStringLiteral("SELECT %1 FROM Buchung WHERE BuchungID = ") + buchung;
    EXPECT_EQ(Text(b.arg(QStringLiteral("Standort"))), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(Number(b.arg(QStringLiteral("BetragEUR"))), -12.35);
    EXPECT_EQ(Text(b.arg(QStringLiteral("Verwendungszweck1bis8"))), QString(27, QLatin1Char(' ')) + QStringLiteral("Rechnung 4711"));
    const QString adr = Text(b.arg(QStringLiteral("EmpfAdressID")));
    EXPECT_EQ(Text(QStringLiteral("SELECT BuchungID FROM Adressen WHERE AdressID = ") + adr), buchung);
    EXPECT_EQ(Text(QStringLiteral("SELECT SpeichernUnter FROM Adressen WHERE AdressID = ") + adr), QStringLiteral("Mueller & Soehne GmbH"));

    // The same payee with the same bank details: no second address, no second slot.
    const int addresses = Count(QStringLiteral("Adressen"));
    ASSERT_EQ(Call(Order(QStringLiteral("Müller & Söhne GmbH"), QStringLiteral("0,01"))).GetText(), QStringLiteral("RC=0"));
    EXPECT_EQ(Count(QStringLiteral("Adressen")), addresses);
    EXPECT_EQ(Text(QStringLiteral("SELECT BLZ2 FROM Adressen WHERE AdressID = ") + adr), QString());
}

TEST_F(OutboxTest, RefusedOrdersWriteNothing)
{
    // The outbox insert fails: neither the payee nor the booking stays.
    TDBStatus st;
    Call({QStringLiteral("Funktion=Logoff")});
    ASSERT_TRUE(st.ExecuteSql(Pxd(), QStringLiteral("CREATE TRIGGER px_test_fail BEFORE INSERT ON Ausgangskorb BEGIN SELECT RAISE(ABORT, 'kaputt'); END")));
    ASSERT_EQ(Open(Pxd()).GetInteger(QStringLiteral("RC")), 0);
    const int addresses = Count(QStringLiteral("Adressen")), bookings = Count(QStringLiteral("Buchung")), outbox = Count(QStringLiteral("Ausgangskorb"));

    QStringList usd = Order(QStringLiteral("Neu"), QStringLiteral("5,00"));
    usd.replaceInStrings(QStringLiteral("BWaehrung=EUR"), QStringLiteral("BWaehrung=USD"));
    struct Case {
        const char* name;
        QStringList request;
        QString text;
    } cases[] = {
        {"outbox insert fails", Order(QStringLiteral("Ganz Neu GmbH"), QStringLiteral("5,00")),
         QStringLiteral("Der Eintrag in das Onlinecenter ist fehlgeschlagen.\r\n")},
        {"zero", Order(QStringLiteral("Neu"), QStringLiteral("0,00")), QStringLiteral("Ungültige Betragsangabe!")},
        {"negative", Order(QStringLiteral("Neu"), QStringLiteral("-5,00")), QStringLiteral("Ungültige Betragsangabe!")},
        {"too large", Order(QStringLiteral("Neu"), QStringLiteral("9999999,99")), QStringLiteral("Ungültige Betragsangabe!")},
        {"account without online access", Order(QStringLiteral("Neu"), QStringLiteral("5,00"), test::testdb::Giro),
         QStringLiteral("Das Auftraggeberkonto existiert nicht.")},
        {"another currency", usd, QStringLiteral("Die Auftragswährung USD passt nicht zur Kontowährung EUR.")},
        {"missing field", QStringList{QStringLiteral("Funktion=OnlinecenterLastschrift")}, QStringLiteral("Es fehlen ein oder mehrere Felder.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Call(c.request).GetText(), QStringLiteral("RCText=") + c.text + kSep + QStringLiteral("RC=-1"));
        EXPECT_EQ(Count(QStringLiteral("Adressen")), addresses);
        EXPECT_EQ(Count(QStringLiteral("Buchung")), bookings);
        EXPECT_EQ(Count(QStringLiteral("Ausgangskorb")), outbox);
    }
}

// Another program holds a write transaction on the file: the order waits for it, and when the file
// stays held past the engine's wait it is refused with that reason, writing nothing.
TEST_F(OutboxTest, AnOrderWaitsForAnotherProgramsWrite)
{
    sqlite3* other = bench::OeffneRoh(Pxd());
    const auto hold = [&] { ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other); };
    const int outbox = Count(QStringLiteral("Ausgangskorb"));

    hold();
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const tKeyValueBearbeitung a = Call(Order(QStringLiteral("Wartend GmbH"), QStringLiteral("5,00")));
    release.join();
    EXPECT_EQ(a.GetText(), QStringLiteral("RC=0"));
    EXPECT_EQ(Count(QStringLiteral("Ausgangskorb")), outbox + 1);

    const int addresses = Count(QStringLiteral("Adressen")), bookings = Count(QStringLiteral("Buchung"));
    hold();
    const tKeyValueBearbeitung b = Call(Order(QStringLiteral("Nie GmbH"), QStringLiteral("5,00")));
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(b.GetInteger(QStringLiteral("RC")), -1);
    EXPECT_EQ(b.GetString(QStringLiteral("RCText")), BelegtText(Pxd()));
    EXPECT_EQ(Count(QStringLiteral("Adressen")), addresses);
    EXPECT_EQ(Count(QStringLiteral("Buchung")), bookings);
    EXPECT_EQ(Count(QStringLiteral("Ausgangskorb")), outbox + 1);
}

TEST(DataxchgClient, AnswersThroughTheExport)
{
    test::TempHome home;
    QProcess p;
    p.start(QStringLiteral(PX_SVC_CLIENT), {QStringLiteral(PX_DATAXCHG_LIB), QStringLiteral("DataxchgFunction"), QStringLiteral("Funktion=GetSourceVersion")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(lines.contains(QStringLiteral("Version=06.01.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TestPfad=") + QFileInfo(QStringLiteral(PX_DATAXCHG_LIB)).absolutePath() + QLatin1Char('/')));

    // A refused login answers with its reason.
    p.start(QStringLiteral(PX_SVC_CLIENT), {QStringLiteral(PX_DATAXCHG_LIB), QStringLiteral("DataxchgFunction"), QStringLiteral("Funktion=OpenDB"),
                                            QStringLiteral("Login=../Haushalt"), QStringLiteral("Passwort=")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("RC=-1"), QStringLiteral("RCText=Der Datenbankname \"../Haushalt\" ist nicht zulässig.")}));
}

} // namespace
} // namespace px::services::dataxchg
