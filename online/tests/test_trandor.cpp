// The driver against the simulated bank: account checks, the cancellable transfer, the update
// notice, the component's data file and the built-in bank list.
#include "online/frmHinweisTDUpdate.h"
#include "online/uTrandor.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/ProgramOptions.h"
#include "platform/Paths.h"
#include "platform/banking/tests/SimBankFixture.h"
#include "shell/dialogs/frmHinweisTerminate.h"
#include "shell/dialogs/tests/DialogDriver.h"
#include "shell/commands/uHilfe.h"
#include "shell/global/uHinweis.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace px;
using namespace px::online;

namespace {

// Forwards to the simulated bank and counts what reaches it.
class Zaehler : public platform::IBankingComponent {
public:
    // Takes ownership of the bank and relays both of its callbacks. The lambdas read OnExecute and
    // OnUpdate when the bank fires, not now, so handlers set on this object after construction are
    // still reached; while none is set, the report is dropped.
    explicit Zaehler(std::unique_ptr<platform::SimulatedBank> bank) : m_bank(std::move(bank))
    {
        m_bank->OnExecute = [this](const QString& l) { if (OnExecute) OnExecute(l); };
        m_bank->OnUpdate = [this](const QString& o) { if (OnUpdate) OnUpdate(o); };
    }
    bool processRequest(const QString& request, QString& response, QString& error) override
    {
        // Counted before forwarding, so a request that fails at the bank counts as well.
        ++requests;
        return m_bank->processRequest(request, response, error);
    }
    void cancelRequest() override { m_bank->cancelRequest(); }
    void setTdbPfad(const QString& path) override
    {
        // Counts each call that arrives, even with an unchanged path; that lets a test see whether
        // the driver held back a repeat.
        ++tdbCalls;
        m_bank->setTdbPfad(path);
    }
    QString tdbPfad() const override { return m_bank->tdbPfad(); }
    int requests = 0, tdbCalls = 0;

private:
    std::unique_ptr<platform::SimulatedBank> m_bank;
};

// Folder for the window pictures, beside the program's own directory. mkpath also succeeds when
// the folder is already there, so every test can call this without checking first.
QString Screens()
{
    QDir d(QCoreApplication::applicationDirPath() + QStringLiteral("/../screens"));
    d.mkpath(QStringLiteral("."));
    return d.path();
}

struct Trandor : test::SimBankTest {
    // Shared with the installed handler, so a test can read the recorded boxes while the handler
    // is in use.
    std::shared_ptr<ScriptedMsgBoxHandler> boxes;
    std::unique_ptr<ScopedMsgBoxHandler> scoped;
    // Borrowed, like zaehler: the simulated bank belongs to the Zaehler, which is handed over to
    // InstallOnline. Both are null until Start has run.
    platform::SimulatedBank* sim = nullptr;
    Zaehler* zaehler = nullptr;

    // Call once per test, before the driver is used: it moves the fixture's bank away, so a second
    // call would find none. The antworten are the scripted replies to message boxes. The handler
    // goes in before the driver, so a box raised during installation is caught too.
    void Start(QList<int> antworten = {})
    {
        boxes = std::make_shared<ScriptedMsgBoxHandler>(std::move(antworten));
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
        // Must come before the move below, after which bank is empty.
        sim = bank.get();
        auto z = std::make_unique<Zaehler>(std::move(bank));
        zaehler = z.get();
        // The program's own installer, as the composition root calls it.
        InstallOnline(std::move(z));
    }
    void TearDown() override
    {
        // The driver goes first, while the message box handler and the base fixture still stand;
        // the base is taken down last.
        RemoveOnline();
        scoped.reset();
        SimBankTest::TearDown();
    }
    // A complete input for AccountSetup2. The ParamKey/ParamVal pairs become the Params elements
    // of the request; the value under PIN is the text the log checks search for.
    static tKeyValueBearbeitung Kontodaten()
    {
        tKeyValueBearbeitung in;
        in.AddString(QStringLiteral("Blz"), QStringLiteral("33355555"));
        in.AddString(QStringLiteral("KontoNr"), QStringLiteral("12345678"));
        in.AddInteger(QStringLiteral("KontoTyp"), 101);
        in.AddString(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"));
        in.AddString(QStringLiteral("ZugangsArt"), QStringLiteral("PIN-TAN_Internet"));
        in.AddString(QStringLiteral("ParamKey0"), QStringLiteral("Benutzerkennung"));
        in.AddString(QStringLiteral("ParamVal0"), QStringLiteral("12345678"));
        in.AddString(QStringLiteral("ParamKey1"), QStringLiteral("PIN"));
        in.AddString(QStringLiteral("ParamVal1"), QStringLiteral("24680"));
        in.AddString(QStringLiteral("KontoName"), QStringLiteral("Girokonto"));
        return in;
    }
    // A plain balance request, for the tests where only the way of the transfer matters and not
    // its content.
    static QString Kontostand()
    {
        return Req(Bt(QStringLiteral("1"), QStringLiteral("<KONTOSTAND/>")));
    }
};

} // namespace

// One refusal, one scripted Yes: the injected fault rejects the first request, the box is answered
// mrYes, and the second request carries NoValidation. That makes one box and two requests.
TEST_F(Trandor, AccountCheckRefusedAndAnsweredYesSendsOnceMoreWithoutValidation)
{
    // With comfort mode on, the first request goes out without NoValidation and so can be refused
    // at all.
    SetKomfortModus(true);
    Start({mrYes});
    sim->injectFault({platform::SimFault::ValidationAs2, QString(), {}, QStringLiteral("Konto unbekannt"), 3});
    tKeyValueBearbeitung in = Kontodaten(), out;
    // Logging is switched on so that there is a log to search; without it the check for the PIN
    // would say nothing.
    online::Trandor()->SetLogging(true);
    EXPECT_TRUE(online::Trandor()->AccountSetup2(in, out));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().at(0).text,
              QStringLiteral("Fehler bei der Prüfung der Kontodaten:\r\nKonto unbekannt\r\n\r\nMöchten Sie das Konto trotzdem anlegen?"));
    EXPECT_EQ(boxes->requests().at(0).buttons, int(mbYesNo));
    const QStringList received = sim->requestsReceived();
    // ASSERT because both elements are accessed below.
    ASSERT_EQ(received.size(), 2);
    EXPECT_FALSE(received.at(0).contains(QStringLiteral("NoValidation")));
    EXPECT_TRUE(received.at(1).contains(QStringLiteral("NoValidation")));
    EXPECT_EQ(out.GetString(QStringLiteral("RC")), QStringLiteral("RC_OK"));
    // The access kind comes back under index 1, although it was given without an index.
    EXPECT_EQ(out.GetStringIdx(QStringLiteral("ZugangsArt"), 1), QStringLiteral("PIN-TAN_Internet"));
    // The PIN given as an access parameter reaches no log.
    QFile log(QDir(platform::stateDir()).filePath(QStringLiteral("Log/BCRodiver.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // Shows that the log holds this very call, which gives the search for the PIN its meaning.
    EXPECT_TRUE(text.contains("AccountSetup2"));
    EXPECT_FALSE(text.contains("24680"));
    for (const QString& f : {exceptionLogPath(), userActionLogPath()}) {
        QFile other(f);
        // Either log may be absent when nothing was written to it; then there is nothing to
        // search.
        if (other.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(other.readAll().contains("24680")) << f.toStdString();
        }
    }
}

// The counterpart with mrNo: one box, one request, and the call fails.
TEST_F(Trandor, AccountCheckRefusedAndAnsweredNoFailsWithoutASecondMessage)
{
    SetKomfortModus(true);
    Start({mrNo});
    sim->injectFault({platform::SimFault::ValidationAs2, QString(), {}, QStringLiteral("Konto unbekannt"), 3});
    tKeyValueBearbeitung in = Kontodaten(), out;
    EXPECT_FALSE(online::Trandor()->AccountSetup2(in, out));
    EXPECT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(sim->requestsReceived().size(), 1);
    // The record keeps the refusal code but no RCText, so a caller that displays RCText has
    // nothing to show a second time.
    EXPECT_FALSE(out.KeyExists(QStringLiteral("RCText")));
    EXPECT_EQ(out.GetString(QStringLiteral("RC")), QStringLiteral("RC_ERRVALIDATIONAS2"));
}

// The validation fault is armed here too. The call still succeeds because its single request
// already carries NoValidation, and no box appears.
TEST_F(Trandor, OutsideComfortModeTheAccountIsNeverCheckedOnline)
{
    SetKomfortModus(false);
    Start();
    sim->injectFault({platform::SimFault::ValidationAs2, QString(), {}, QString(), 3});
    tKeyValueBearbeitung in = Kontodaten(), out;
    EXPECT_TRUE(online::Trandor()->AccountSetup2(in, out));
    ASSERT_EQ(sim->requestsReceived().size(), 1);
    EXPECT_TRUE(sim->requestsReceived().at(0).contains(QStringLiteral("NoValidation")));
    EXPECT_TRUE(boxes->requests().isEmpty());
}

TEST_F(Trandor, AccessKindsOfTheBankInTheFixedOrder)
{
    Start();
    tKeyValueBearbeitung kv;
    // Numbering of the kinds starts at 1. The record also keeps the offer as XML under
    // XmlZugangsArt, beginning directly with its ZugangsArten element.
    EXPECT_TRUE(online::Trandor()->AccountSetup1(QStringLiteral("33355555"), 101, kv));
    EXPECT_EQ(kv.GetStringIdx(QStringLiteral("ZugangsArt"), 1), QStringLiteral("PIN-TAN_Internet"));
    EXPECT_EQ(kv.GetStringIdx(QStringLiteral("ZugangsArt"), 2), QStringLiteral("HBCI"));
    EXPECT_TRUE(kv.GetString(QStringLiteral("XmlZugangsArt")).startsWith(QStringLiteral("<ZugangsArten>")));
}

// Three calls with two different paths give two calls at the component: the repeated path stops in
// the driver. Zaehler sits below the driver and so counts just what gets through.
TEST_F(Trandor, DataFilePathReachesTheComponentOnlyWhenItChanges)
{
    Start();
    TTrandor* t = online::Trandor();
    t->SetTdbPfad(QStringLiteral("/daten/haushalt.pxd.tdb"));
    t->SetTdbPfad(QStringLiteral("/daten/haushalt.pxd.tdb"));
    EXPECT_EQ(zaehler->tdbCalls, 1);
    EXPECT_EQ(sim->tdbPfad(), QStringLiteral("/daten/haushalt.pxd.tdb"));
    t->SetTdbPfad(QStringLiteral("/daten/anders.pxd.tdb"));
    EXPECT_EQ(zaehler->tdbCalls, 2);
}

// A bank that works silently: the driver reports the wait itself, without adding to the bank's lines.
TEST_F(Trandor, SilentBankStillGivesProgressLines)
{
    Start();
    sim->injectFault({platform::SimFault::Slow, QString(), {}, QString(), 1});
    TTrandor* t = online::Trandor();
    QStringList warten;
    QElapsedTimer seit;
    double luecke = 0;
    // Runs while BusinessTransaction is still waiting. It measures the longest gap between two
    // progress lines of either kind; the first line has no predecessor and adds no gap. The
    // waiting lines are collected separately.
    const QMetaObject::Connection c = QObject::connect(t, &TTrandor::Fortschritt, t, [&](const QString& z) {
        if (seit.isValid())
            luecke = std::max(luecke, double(seit.elapsed()));
        seit.restart();
        if (z.startsWith(QStringLiteral("Warten auf die Antwort der Bank (")))
            warten << z;
        // Three lines show that the report repeats. The cancel is given from inside the signal and
        // ends the wait.
        if (warten.size() == 3)
            t->Abbrechen();
    });
    t->BusinessTransaction(Kontostand());
    // The lambda refers to local variables, while the driver lives on until TearDown; a later
    // signal would reach variables that are gone.
    QObject::disconnect(c);
    EXPECT_GE(warten.size(), 3);
    // The waiting lines are signalled but not kept among the stored lines.
    EXPECT_EQ(t->Fortschrittszeilen().filter(QStringLiteral("Warten auf die Antwort")).size(), 0);
    // Generous for a loaded machine; the pulse itself comes after 60 ms of silence.
    EXPECT_LT(luecke, 1000.0);
}

// The transfer waits at the bank; the user presses the progress window's cancel button.
TEST_F(Trandor, CancelPressedOnTheProgressWindowEndsTheTransfer)
{
    Start();
    sim->injectFault({platform::SimFault::Slow, QString(), {}, QString(), 3});
    TTrandor* t = online::Trandor();

    // Counts timer events on this thread. A count above zero at the end shows that the event loop
    // kept running during the transfer.
    int ticks = 0;
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, [&] { ++ticks; });
    uhr.start(1);

    bool gedrueckt = false, modal = false, wiederAbgewiesen = false;
    QString zeileVorher, zeileNachher;
    QTimer warten;
    // Plays the user. The timer polls from within the running transfer until the window is visible
    // and four progress lines have come, and then acts a single time. Everything it sees is stored
    // in locals and checked after the transfer returns.
    QObject::connect(&warten, &QTimer::timeout, [&] {
        shell::TFormHinweisTerminate* w = shell::HinweisTerminateFenster();
        if (gedrueckt || !w || !w->isVisible() || t->Fortschrittszeilen().size() < 4)
            return;
        // Set before the rest, so a tick that arrives while this block is still at work returns at
        // once.
        gedrueckt = true;
        modal = QApplication::activeModalWidget() == w;
        zeileVorher = w->Zeile2();
        EXPECT_TRUE(w->grab().save(Screens() + QStringLiteral("/online-fortschritt.png")));
        // A second call while one runs is refused.
        wiederAbgewiesen = t->BusinessTransaction(Kontostand()).isEmpty();
        // The click takes effect immediately: the button is disabled and the second line changes
        // before control returns here.
        QTest::mouseClick(w->BtnTerminate(), Qt::LeftButton);
        EXPECT_FALSE(w->BtnTerminate()->isEnabled());
        zeileNachher = w->Zeile2();
    });
    warten.start(1);

    // Returns after the handler above has pressed the button; without the cancel path working, the
    // checks below would fail.
    const QString answer = t->BusinessTransaction(Kontostand());
    EXPECT_TRUE(gedrueckt);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(wiederAbgewiesen);
    // Depends on the handler's wait for four lines; read earlier, the window could still show
    // another text.
    EXPECT_EQ(zeileVorher, QStringLiteral("Warte auf Antwort des Bankrechners (3)"));
    EXPECT_EQ(zeileNachher, kAbbruchText);
    TBCAntwort doc;
    ASSERT_TRUE(doc.Laden(answer));
    // A cancelled transfer yields a readable answer with its own result code, unlike a connection
    // failure, which yields an empty text.
    EXPECT_EQ(XmlGetNodeText(doc.Wurzel(), QStringLiteral("BC_RESPONSE/Header/Ergebnis")), QStringLiteral("RC_USER_CANCELLED"));
    // Lets pending events run before the check that the window is gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(shell::HinweisTerminateFenster(), nullptr);
    EXPECT_GT(ticks, 0); // this thread's timers ran during the transfer
    // The refused second call did not reach the bank.
    EXPECT_EQ(zaehler->requests, 1);
    EXPECT_FALSE(t->Laeuft());
}

TEST_F(Trandor, AnnouncedUpdateIsANoticeOfWhereToFindIt)
{
    Start();
    // The location contains an anchor element, so the check on href below can tell text from
    // markup.
    const QString ort = QStringLiteral("https://updates.example.org/<A href=\"x\">bc</A>/BCSetup.exe");
    sim->injectFault({platform::SimFault::Update, QString(), {}, ort, 3});
    QString text;
    bool gezeigt = false;
    // Registered before the transfer starts, because the notice is modal and opens inside
    // BusinessTransaction; the click on btnOk at the end lets that call go on. The label text is
    // copied out first, since the dialog is not available afterwards.
    shell::test::OnModal<TFormHinweisTDUpdate>([&](TFormHinweisTDUpdate* d) {
        gezeigt = true;
        text = d->Text()->text();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Online-Banking Update"));
        EXPECT_TRUE(shell::HilfeSeite(QString(), d->objectName()).endsWith(QStringLiteral("hilfe_FormHinweisTDUpdate.htm")));
        EXPECT_TRUE(d->grab().save(Screens() + QStringLiteral("/online-update.png")));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    const QString answer = online::Trandor()->BusinessTransaction(Kontostand());
    // Without this flag, a notice that never appeared would skip the checks inside the lambda
    // unnoticed.
    EXPECT_TRUE(gezeigt);
    // The notice does not cost the transaction its answer.
    EXPECT_FALSE(answer.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("BCSetup.exe")));
    EXPECT_TRUE(text.contains(QStringLiteral("Das Update finden Sie unter:")));
    // The location is text: it opens no link of its own.
    EXPECT_FALSE(text.contains(QStringLiteral("href=\"x\"")));
    // Nothing was fetched.
    EXPECT_FALSE(QFileInfo::exists(QDir(platform::dataDir()).filePath(QStringLiteral("Updates/BCSetup.exe"))));
    EXPECT_TRUE(boxes->requests().isEmpty());
}

// The box text is the operation's name, a colon, a line break and the bank's message. The caller
// gets an empty answer as the sign of failure.
TEST_F(Trandor, ConnectionFailureIsShownUnderTheOperationsLabel)
{
    Start();
    sim->injectFault({platform::SimFault::ConnectionFailure, QString(), {}, QStringLiteral("Keine Verbindung"), 3});
    EXPECT_TRUE(online::Trandor()->BusinessTransaction(Kontostand()).isEmpty());
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().at(0).text, QStringLiteral("BusinessTransaction: \r\nKeine Verbindung"));
    EXPECT_EQ(boxes->requests().at(0).kind, int(mtError));
}

// Works without the fixture, since a driver with a null component is what is tested. It raises the
// start error, yet hands out a list of two banks instead of null.
TEST(TrandorOhneKomponente, GivesTheBuiltInBankListAfterTheStartError)
{
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    TTrandor t(nullptr);
    const auto banks = t.GetAvailableBanks(601);
    ASSERT_TRUE(banks);
    ASSERT_EQ(banks->Count(), 2);
    EXPECT_EQ(banks->GetBank(0).BLZ, QStringLiteral("01001000"));
    EXPECT_EQ(banks->GetBank(0).Name, QStringLiteral("HappyDigits"));
    EXPECT_EQ(banks->GetBank(1).Name, QStringLiteral("SpielBank"));
    EXPECT_EQ(banks->GetBank(1).Waehrung, QStringLiteral("PKT"));
    ASSERT_EQ(boxes->requests().size(), 2); // at creation and at the call
    EXPECT_EQ(boxes->requests().at(1).text, kStartFehler);
    tKeyValueBearbeitung kv;
    // The other operations report failure through their results: false here, an empty text below.
    EXPECT_FALSE(t.AccountSetup1(QStringLiteral("33355555"), 101, kv));
    EXPECT_TRUE(t.OfflineTransaction(QStringLiteral("<BC_REQUEST/>")).isEmpty());
}
