// Registering accounts with the component: the answer per account applied (a refused account
// offline with its reason, the others with the bank's transactions), a failure as a whole keeping
// what the accounts have; then the whole road through the hook, the driver and the simulated bank.
#include "online/setup/uOnlineKontenSetup.h"
#include "online/answers/tests/AntwortFixture.h"
#include "online/uTrandor.h"

#include "shell/main/uMainCommands.h"

using namespace px;
using namespace px::online;
using namespace px::test;

namespace {

// The transactions stored before each test. They differ from the set a bank answer brings, so a
// kept value can be told from a replaced one.
const QString kGvAlt = QStringLiteral("<GVs><SAL/><UEB/></GVs>");

struct KontenSetup : AntwortFixture {
    // Gives three accounts online access (3) and the old transactions. Without this known start,
    // neither "went offline" (0) nor "kept its access" (3) could be read from the table.
    void SetUp() override
    {
        AntwortFixture::SetUp();
        for (int k : {testdb::OnlineGiro, testdb::Giro, testdb::Sparbuch})
            exec(QStringLiteral("UPDATE KontoIntern SET OnlineZugang=3, GV='%1', BLZ='33355555' WHERE KontoID=%2").arg(kGvAlt).arg(k));
    }
    // Builds the request with keys numbered from 1 by position: for {OnlineGiro, Giro} the Giro
    // account stands under index 2, which is the index an answer must use for it. No Gvs key is
    // set, so stored transactions change only if the answer brings new ones or refuses the
    // account.
    static tKeyValueBearbeitung Anfrage(const QList<int>& konten)
    {
        tKeyValueBearbeitung r;
        int i = 0;
        for (int k : konten) {
            ++i;
            r.AddIntegerIdx(QStringLiteral("KontoId"), k, i);
            r.AddStringIdx(QStringLiteral("KontoName"), QStringLiteral("Konto %1").arg(k), i);
            r.AddIntegerIdx(QStringLiteral("ZugangsArt"), 3, i);
            r.AddStringIdx(QStringLiteral("Blz"), QStringLiteral("33355555"), i);
            r.AddStringIdx(QStringLiteral("KontoNr"), QStringLiteral("100%1").arg(k), i);
            r.AddIntegerIdx(QStringLiteral("KontoTyp"), 1, i);
            r.AddStringIdx(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"), i);
        }
        return r;
    }
    // Takes the place of the banking driver: it ignores the request, hands back the prepared
    // answer text and reports the upload as accepted or failed.
    static TUploadAccounts Antwort(bool ok, const QString& text)
    {
        return [ok, text](const tKeyValueBearbeitung&, tKeyValueBearbeitung& a) {
            a.SetText(text);
            return ok;
        };
    }
    // Both readers go to the table, not to the record, so the tests check what was really written.
    static int Zugang(int k) { return scalar(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID=%1").arg(k)).toInt(); }
    static QString Gv(int k) { return scalar(QStringLiteral("SELECT GV FROM KontoIntern WHERE KontoID=%1").arg(k)).toString(); }
};

// Turns key and value pairs into the serialised text that SetText reads back. Indexed keys are
// written out in full, as in Gvs_1 or Meldung_2.
QString Kvb(std::initializer_list<std::pair<const char*, QString>> werte)
{
    tKeyValueBearbeitung a;
    for (const auto& [k, v] : werte)
        a.AddString(QString::fromLatin1(k), v);
    return a.GetText();
}

} // namespace

// Runs accepted uploads with different answers and checks access kind, transactions and message
// for each account, then the record the caller gets back.
TEST_F(KontenSetup, RefusedAccountsGoOfflineTheOthersTakeTheBanksTransactions)
{
    const QString gvNeu = QStringLiteral("<GVs><SAL/><UEB/><SUB/><KAZ>090</KAZ></GVs>");
    struct Fall {
        const char* name;
        QString antwort;
        QList<int> offline;
        QString meldung; // start of the message, empty for none
    };
    // In the first case index 1 brings transactions and index 2 a message, so OnlineGiro takes the
    // new set and Giro goes offline. The second has no Anzahl, and Meldung_1 and Meldung_2 give
    // the count 2. The third has Anzahl 0, so no account is touched.
    const Fall faelle[] = {
        {"second of two refused: one problem, singular",
         Kvb({{"RC", QStringLiteral("RC_OK")}, {"Anzahl", QStringLiteral("2")}, {"Gvs_1", gvNeu}, {"Meldung_2", QStringLiteral("Konto unbekannt")}}),
         {testdb::Giro},
         QStringLiteral("Bei der Aktualisierung der Kontodaten ist folgendes Problem aufgetreten:\r\n\r\nKonto %1: Konto unbekannt\r\n\r\n"
                        "Dieses Konto wurde als \"Offline\"-Konto angelegt! Bitte ändern Sie die Zugangsart später manuell unter "
                        "\"Wechseln zu/Kontoverwaltung\".")
             .arg(testdb::Giro)},
        {"count taken from the messages when missing: plural",
         Kvb({{"RC", QStringLiteral("RC_OK")}, {"Meldung_1", QStringLiteral("gesperrt")}, {"Meldung_2", QStringLiteral("unbekannt")}}),
         {testdb::OnlineGiro, testdb::Giro},
         QStringLiteral("Bei der Aktualisierung der Kontodaten sind folgende Probleme aufgetreten:")},
        {"count 0 and no messages: nothing changes", Kvb({{"RC", QStringLiteral("RC_OK")}, {"Anzahl", QStringLiteral("0")}}), {}, QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Undoes the previous case. Otherwise an account that went offline there would still be at
        // 0 here.
        exec(QStringLiteral("UPDATE KontoIntern SET OnlineZugang=3, GV='%1' WHERE KontoID IN (%2, %3)").arg(kGvAlt).arg(testdb::OnlineGiro).arg(testdb::Giro));
        // The recorded boxes add up over the cases, so each case compares with the number before
        // its own call.
        const int vorher = int(boxes->requests().size());
        tKeyValueBearbeitung r = Anfrage({testdb::OnlineGiro, testdb::Giro});
        EXPECT_TRUE(SetupOnlineKonten(r, Antwort(true, f.antwort)));
        for (int k : {testdb::OnlineGiro, testdb::Giro}) {
            const bool off = f.offline.contains(k);
            EXPECT_EQ(Zugang(k), off ? 0 : 3) << k;
            // Gvs_1 speaks for the first account only. Giro, at index 2, must never end up with
            // the new transactions.
            const bool neu = !off && f.antwort.contains(QStringLiteral("Gvs_1")) && k == testdb::OnlineGiro;
            // Going offline also empties the transactions. An account with neither a message nor
            // new transactions keeps the old ones.
            EXPECT_EQ(Gv(k), off ? QString() : neu ? gvNeu : kGvAlt) << k;
        }
        if (f.meldung.isEmpty()) {
            EXPECT_EQ(boxes->requests().size(), vorher);
        } else {
            ASSERT_EQ(boxes->requests().size(), vorher + 1);
            EXPECT_TRUE(boxes->requests().last().text.startsWith(f.meldung)) << qPrintable(boxes->requests().last().text);
        }
    }
    // The record says what was written.
    tKeyValueBearbeitung r = Anfrage({testdb::OnlineGiro, testdb::Giro});
    // Same accounts and answer as the first case, this time to look at r: index 2 must carry the
    // access kind "Offline" and index 1 the bank's transactions.
    SetupOnlineKonten(r, Antwort(true, faelle[0].antwort));
    EXPECT_EQ(r.GetStringIdx(QStringLiteral("ZugangsArt"), 2), QStringLiteral("Offline"));
    EXPECT_EQ(r.GetStringIdx(QStringLiteral("Gvs"), 1), gvNeu);
}

TEST_F(KontenSetup, AFailureAsAWholeKeepsTheStoredValues)
{
    // The answer holds an RC but no RCText, so the general connection text has to stand in as the
    // reason, once for each of the three accounts.
    tKeyValueBearbeitung r = Anfrage({testdb::OnlineGiro, testdb::Giro, testdb::Sparbuch});
    EXPECT_FALSE(SetupOnlineKonten(r, Antwort(false, Kvb({{"RC", QStringLiteral("RC_ERROR")}}))));
    for (int k : {testdb::OnlineGiro, testdb::Giro, testdb::Sparbuch}) {
        EXPECT_EQ(Zugang(k), 3);
        EXPECT_EQ(Gv(k), kGvAlt);
    }
    ASSERT_EQ(boxes->requests().size(), 1);
    const QString m = boxes->requests().last().text;
    EXPECT_EQ(m.count(QStringLiteral(": Problem mit Online-Verbindung oder Server.")), 3);
    EXPECT_TRUE(m.startsWith(QStringLiteral("Bei der Aktualisierung der Kontodaten sind folgende Probleme aufgetreten:")));
    EXPECT_TRUE(m.contains(QStringLiteral("wurden nicht geändert")));
    // No account was changed, so the message must not claim that one was set offline.
    EXPECT_FALSE(m.contains(QStringLiteral("Offline")));
}

TEST_F(KontenSetup, ThroughTheHookAndTheSimulatedBank)
{
    // The driver has to be in place before the hook is called: the hook passes no upload of its
    // own, so the routine turns to the installed driver.
    InstallOnline(std::make_unique<BankWeiche>(bank.get()));
    InstallOnlineKontenSetup();
    ASSERT_TRUE(OnlineKontenSetupInstalliert());
    // The demo bank takes the accounts: nothing to change, no message.
    shell::ShellDienste().SetupOnlineKonten(Anfrage({testdb::OnlineGiro}).GetText());
    EXPECT_TRUE(boxes->requests().isEmpty()) << qPrintable(boxes->requests().value(0).text);
    EXPECT_EQ(Zugang(testdb::OnlineGiro), 3);
    // A bank the component does not know refuses the upload as a whole: the accounts keep their access.
    tKeyValueBearbeitung r = Anfrage({testdb::OnlineGiro, testdb::Giro});
    // Only the second account gets the unknown bank code, yet the first one must keep its values
    // too, since the upload fails as one.
    r.SetStringIdx(QStringLiteral("Blz"), QStringLiteral("99999999"), 2);
    shell::ShellDienste().SetupOnlineKonten(r.GetText());
    ASSERT_EQ(boxes->requests().size(), 1);
    // The list names accounts as "Konto" and the id, so the bank code can only come from the
    // reason in the component's answer.
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("99999999"))) << qPrintable(boxes->requests().last().text);
    EXPECT_EQ(Zugang(testdb::OnlineGiro), 3);
    EXPECT_EQ(Zugang(testdb::Giro), 3);
    EXPECT_EQ(Gv(testdb::Giro), kGvAlt);
    // The hook table outlives the test. A hook left in place would still be there for later tests
    // after the driver is gone.
    shell::ShellDienste().SetupOnlineKonten = nullptr;
    RemoveOnline();
}
