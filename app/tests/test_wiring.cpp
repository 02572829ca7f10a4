// The program's own wiring, started in this process as pennox starts it, on the sample database.
#include "../../shell/dialogs/tests/DialogDriver.h"

#include "app/CompositionRoot.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "bookings/transfers/frmGegenbuchungLoeschen.h"
#include "data/database/uDbOnlineBackup.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/documents/uDzoDokumente.h"
#include "entities/settings/uObjUser.h"
#include "entities/financing/uKreditKonten.h"
#include "financing/store/uKreditSpeicher.h"
#include "financing/store/uKreditZins.h"
#include "payments/choosers/frmBankAuswahl.h"
#include "payments/choosers/frmVielKontos.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "shell/automation/uAuftraege.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dbfile/uDbState.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dbfile/uKennwort.h"
#include "shell/security/frmDTAdmin.h"
#include "shell/security/frmDTPasswort.h"
#include "platform/Tresor.h"
#include "data/crypto/uDefaultPasswords.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "shell/startpage/frmSchaltzentrale.h"
#include "shell/start/StartBlockWidgets.h"
#include "shell/start/StartBlocks.h"
#include "shell/tips/frmStartupTips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDesktopServices>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QLockFile>
#include <QPainter>
#include <QStandardPaths>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cmath>
#include <iostream>

using namespace px;
using namespace px::shell;

namespace {

// The program as main() wires it, with scripted message boxes and a login dialog that is cancelled.
class Programm : public ::testing::Test {
protected:
    // Runs before each test. The clock is fixed at 14 March 2007, 10:00, before the services and
    // the window are built, so start code that reads the platform clock already sees that day. The
    // services go in once here, while start() can run several times within one test.
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2007, 3, 14), QTime(10, 0)));
        app::InstallProgramServices();
        start();
    }
    // The file and window are closed through ende() first, while the services are still set.
    // Resetting the clock also undoes a time that a test moved itself, as the sample loan test
    // does, so no fixed day reaches the next test.
    void TearDown() override
    {
        ende();
        setMsgBoxHandler(nullptr);
        platform::resetClock();
    }
    // Builds one run of the program: a fresh window, its wiring, then the scripted answers on top.
    // The scripted box handler comes after the wiring because it has to replace the handler the
    // program brings. The counterpart is ende(), and the two are called in pairs.
    void start()
    {
        w = std::make_unique<TFormMain>();
        app::InstallMainWindow(*w);
        // Tests answer the dialogs the program would show.
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
        // Closing a file of the user's own offers a password; the tests decline it, in the
        // question as in the dialog.
        SetPasswortDialogRunner([](bool) { return int(mrCancel); });
        // The password question is modal, so the code that asks it is blocked in the dialog's own
        // event loop. A timer still fires inside that loop and can answer from there. It looks
        // every 20 ms for as long as this run of the program lasts.
        kennwortFrage = std::make_unique<QTimer>();
        QObject::connect(kennwortFrage.get(), &QTimer::timeout, [] {
            auto* d = qobject_cast<TFormMPInfo*>(QApplication::activeModalWidget());
            // The text is compared because other notices use the same dialog class. Those stay
            // open for the test's own driver, which may want to read them or tick their box.
            if (d && d->isVisible() && d->labelMessage->text().contains(QStringLiteral("Kennwort vergeben")))
                d->done(mrCancel);
        });
        kennwortFrage->start(20);
        // Each login request leaves its file text in asked and gets a default-constructed answer,
        // which counts as cancelled. A test can so prove that the dialog was offered without one
        // appearing on the screen.
        SetLoginPrompter([this](const TLoginRequest& r) {
            asked << r.fileText;
            return TLoginAnswer{};
        });
        // This size differs from the 700 x 500 that a later test stores in a file, so a window of
        // the stored size can only have got it from the file.
        w->resize(1100, 760);
        w->show();
    }
    // Takes a run down in the reverse order of start(). Swapping the steps would leave a question
    // without an answer or wiring that refers to a window already destroyed.
    void ende()
    {
        // Closing comes first because it can still ask about a password. The scripted boxes, the
        // polling timer and the declining dialog runner must all be alive at this point.
        CloseDatenbankUI(true, false);
        scoped.reset();
        kennwortFrage.reset();
        SetPasswortDialogRunner(nullptr);
        // The wiring lets go of the window before the window is destroyed in the next step.
        app::RemoveMainWindow();
        w.reset();
        // Objects marked with deleteLater() normally go when control returns to an event loop. A
        // test body runs in none, so the deferred deletions of all receivers are delivered here,
        // before a second start builds new ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Closes the file and the window and starts again, as a second run of the program would.
    void neustart()
    {
        // The temporary directory, the recorded messages and the list of login requests belong to
        // the fixture and live on through the restart. Only the file, the window and the handlers
        // are renewed, so what is known afterwards has to come from storage.
        ende();
        start();
    }
    bool beispiel()
    {
        // Opening posts further commands to the window instead of running them at once. They are
        // still waiting when the call returns, and removing them straight away drops them
        // unexecuted, before any event loop can deliver them.
        const bool ok = OpenBeispielDatenbank();
        // The end of the start (entry page, tips) is not what these tests look at.
        QCoreApplication::removePostedEvents(w.get(), TMenuCommandEvent::EventType());
        // Both must hold: the call reports success and a database is set. The tests use
        // GlobalDatabase without a check of their own after this.
        return ok && GlobalDatabase;
    }
    // A copy of the sample database under another name.
    QString kopie(const QString& name)
    {
        // The result is the path without an extension, which is the form the opening functions are
        // given. For "Zweite" the file on disk is Zweite.pxd in the temporary directory, while the
        // returned name ends in Zweite.
        const QString ziel = dir.filePath(name);
        // The open file's last changes are still in its journal.
        if (GlobalDatabase) {
            // Only the main file is copied below, not its journal. Without this step the copy
            // would lack settings that a test has just stored in the open file. With no file open
            // there is nothing to write back.
            EXPECT_TRUE(CheckpointDatenbank(GlobalDatabase));
        }
        // QFile::copy does not overwrite, so a second copy under the same name within one test
        // fails this check.
        EXPECT_TRUE(QFile::copy(BeispielDatenbank() + QStringLiteral(".pxd"), ziel + QStringLiteral(".pxd")));
        return ziel;
    }
    // The texts come in the order in which the boxes were asked for, so a test can address them by
    // position. The list grows through restarts and starts afresh only where a test replaces
    // boxes.
    QStringList meldungen() const
    {
        QStringList out;
        for (const MsgBoxRequest& r : boxes->requests())
            out << r.text;
        return out;
    }
    static QVariant wert(const QString& sql)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(sql);
        q->Open();
        return q->GetDataSet()->RecordCount() > 0 ? q->GetDataSet()->Field(0).Value() : QVariant();
    }
    // Runs a statement on the open file without going through the program's booking or settings
    // objects. The text is executed as it stands, so callers put their values in beforehand.
    static void exec(const QString& sql)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(sql);
        q->ExecSql();
    }

    // Holds the copied databases, backups and documents of one test. QTemporaryDir removes it
    // together with the fixture, after TearDown has closed the file.
    QTemporaryDir dir;
    // Shared between the fixture and the installed handler, so the recorded requests can still be
    // read after scoped was reset.
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    // The scripted handler is in force for as long as this object lives. Resetting it gives the
    // place back to the program's own handler, which the hook test relies on.
    std::unique_ptr<ScopedMsgBoxHandler> scoped;
    std::unique_ptr<TFormMain> w;
    std::unique_ptr<QTimer> kennwortFrage;
    // File texts of the login requests, in order. It is not emptied between runs within a test.
    QStringList asked;
};

} // namespace

TEST_F(Programm, EveryHookThisBuildCanFillIsFilled)
{
    // The message box probe needs the program's own dialog handler, before the test's replaces it.
    scoped.reset();
    ASSERT_TRUE(OpenBeispielDatenbank());
    QStringList leer, wartend;
    // An entry is judged by the first thing it offers: a probe that tells whether the hook is
    // filled, else a stated reason for waiting, else an installer that must be set. An entry with
    // none of these is reported as well. Names are collected first, so one run lists all gaps and
    // not just the first.
    for (const app::THookEntry& h : app::HookTable()) {
        if (h.filled) {
            if (!h.filled())
                leer << QString::fromLatin1(h.hook);
        } else if (h.waitsFor) {
            wartend << QStringLiteral("%1 -> %2").arg(QString::fromLatin1(h.hook), QString::fromLatin1(h.waitsFor));
        } else if (!h.installer || !*h.installer) {
            leer << QString::fromLatin1(h.hook) + QStringLiteral(" (no installer, no reason)");
        }
    }
    EXPECT_TRUE(leer.isEmpty()) << leer.join(QStringLiteral("\n")).toStdString();
    // Every subsystem of the program is in this build: no hook may wait for one.
    EXPECT_TRUE(wartend.isEmpty()) << "hooks waiting although their library is in the build:\n  "
                                   << wartend.join(QStringLiteral("\n  ")).toStdString();
    // The scripted handler is put back because TearDown closes the file, and a question asked then
    // needs an answer.
    scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
}

TEST_F(Programm, FailedOpenAfterClosingLeavesNoPageOverNoDatabase)
{
    ASSERT_TRUE(beispiel());
    RunMainAction(action::ShowStartseite, 0);
    ASSERT_NE(FormSchaltzentrale(), nullptr);
    // A replacement for the date dialog, so the "Kontostand am" link would not wait for a user if
    // it got as far as asking. It is set for the class, not for one page, and is therefore taken
    // back at the end of the test.
    TFormSchaltzentrale::SetDatumDialog([](const QDate& d) { return d.addDays(7); });

    // The second file passes its checks, and its opening fails after the current file was closed.
    const QString zweite = kopie(QStringLiteral("Defekt"));
    // A full copy of the hooks, which the replacements below capture by value. If they called
    // through DatabaseHooks() they would reach themselves, since that is where they are installed.
    const TDatabaseHooks vorher = DatabaseHooks();
    // Refuses the file named "Defekt" and passes other files on. A missing original counts as "not
    // deferred" here, while the next hook treats a missing original as success, so both keep the
    // behaviour of an unset hook for other files.
    DatabaseHooks().financeDefer = [vorher](TVXDatabase* db, const QString& file, const QString& password) {
        return !file.contains(QStringLiteral("Defekt")) && vorher.financeDefer && vorher.financeDefer(db, file, password);
    };
    DatabaseHooks().financeOpen = [vorher](const QString& file, const QString& password) {
        return !file.contains(QStringLiteral("Defekt")) && (!vorher.financeOpen || vorher.financeOpen(file, password));
    };
    // A guard rather than a last statement, because a failing ASSERT leaves the test body at once
    // and the refusing hooks would then stay in place for the following tests.
    const auto hookZurueck = qScopeGuard([vorher] { DatabaseHooks() = vorher; });
    EXPECT_FALSE(OpenDatenbankDialog(zweite, QString(), true, false, false));
    // A page that was closed with deleteLater() is still there until this is delivered. The checks
    // for a missing page below need it really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(GlobalDatabase, nullptr);
    EXPECT_FALSE(asked.isEmpty()) << "the login dialog was offered and cancelled";
    EXPECT_EQ(FormSchaltzentrale(), nullptr);
    EXPECT_EQ(TObjHistory::Instance().Count(), 0);

    // Refresh, the "Kontostand am" link and the rebuild the options dialog's OK posts find no page.
    TObjHistory::Instance().RefreshCurrent();
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("mKontoStandAm"));
    RunMainAction(action::StartseiteNeuAufbauen, -1);
    // Delivers commands that were posted and not run directly. A rebuild that tried to create the
    // page again would show in the check that follows.
    QCoreApplication::processEvents();
    EXPECT_EQ(FormSchaltzentrale(), nullptr);
    TFormSchaltzentrale::SetDatumDialog(nullptr);
}

TEST_F(Programm, OpeningRestoresTheWindowAndLocksTheSampleDatabasesFileCommands)
{
    // The same list is used twice: the commands must be disabled on the sample database and
    // enabled on a file of the user's own. A new command of this kind belongs in here once.
    const QStringList gesperrt{QStringLiteral("mSichernUnter"),     QStringLiteral("mUmbenennen"),   QStringLiteral("mKennwort"),
                               QStringLiteral("mDatensicherung"),   QStringLiteral("mSicherheit"),   QStringLiteral("mNeuesKonto"),
                               QStringLiteral("mImportieren"),      QStringLiteral("mItemExport"),   QStringLiteral("mSchnellerfassung"),
                               QStringLiteral("mSchnellerfassungAktivieren")};
    ASSERT_TRUE(beispiel());
    for (const QString& name : gesperrt) {
        QAction* a = w->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        EXPECT_FALSE(a->isEnabled()) << name.toStdString();
    }
    EXPECT_FALSE(w->BarButton(QStringLiteral("btnBudget"))->property("pxPlaced").toBool());
    // These values are stored in the sample before it is copied, so the copy brings them along.
    // They differ from what start() sets: 700 x 500 against 1100 x 760, and the extended toolbar
    // against a budget button that is not placed yet.
    ObjUser().SetSymbolleisteErweitert(true);
    ObjUser().SetVollbild(false);
    ObjUser().SetFensterLinks(40);
    ObjUser().SetFensterTop(30);
    ObjUser().SetFensterBreite(700);
    ObjUser().SetFensterHoehe(500);
    ObjUser().Speichern();

    // A file of the user's own: every file command is there; the stored window comes back.
    const QString eigene = kopie(QStringLiteral("Haushalt"));
    CloseDatenbankUI(true, false);
    // The copy is opened here only to change its flag, since it still carries the mark of a sample
    // database. With the mark left on, its file commands would stay locked.
    ASSERT_TRUE(DatenbankOeffnen(eigene, QString(), false, false));
    ObjUser().SetValue(QStringLiteral("IsBeispielDB"), false);
    ObjUser().Speichern();
    // The sample is opened in between so that the next opening is a real change of files, from a
    // locked window to one where everything has to be enabled and restored again.
    ASSERT_TRUE(OpenDatenbankDialog(BeispielDatenbank(), QString(), true, false, false));
    ASSERT_TRUE(OpenDatenbankDialog(eigene, QString(), true, false, false));
    for (const QString& name : gesperrt)
        EXPECT_TRUE(w->findChild<QAction*>(name)->isEnabled()) << name.toStdString();
    EXPECT_EQ(w->size(), QSize(700, 500));
    EXPECT_TRUE(w->BarButton(QStringLiteral("btnBudget"))->property("pxPlaced").toBool());
}

TEST_F(Programm, AWindowLeftMaximisedOpensMaximisedAgain)
{
    // The hints of the start are closed; the close does not stop for the sample's active orders.
    test::ModalCounter dialoge(mrNo);
    const QString eigene = kopie(QStringLiteral("Vollbild"));
    ASSERT_TRUE(OpenDatenbankDialog(eigene, QString(), true, false, false));
    // The stored flag starts as false, so a maximised window after the restart can only come from
    // what the close recorded.
    ObjUser().SetVollbild(false);
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    w->close();
    // A new window is built at its normal size. Opening the same file is then the only source of
    // the maximised state, which proves that it was read from the file.
    ende();
    start();
    ASSERT_TRUE(OpenDatenbankDialog(eigene, QString(), true, false, false));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);

    // Left as a normal window, it comes back normal.
    w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
    w->close();
    ende();
    start();
    ASSERT_TRUE(OpenDatenbankDialog(eigene, QString(), true, false, false));
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
}

TEST_F(Programm, RecentFileItemOpensItsFile)
{
    // The order matters: the second file is opened first and the sample after it, so the second
    // file is in the recent list but is not the open one when its item is triggered.
    const QString zweite = kopie(QStringLiteral("Zweite"));
    ASSERT_TRUE(OpenDatenbankDialog(zweite, QString(), true, false, false));
    ASSERT_TRUE(beispiel());
    QAction* eintrag = nullptr;
    // Recent file items are recognised by the start of their object name. Hidden ones are passed
    // over, and the file is found through the tool tip.
    for (QAction* a : w->findChildren<QAction*>())
        if (a->objectName().startsWith(QStringLiteral("ElMenuItem")) && a->isVisible() && a->toolTip().contains(QStringLiteral("Zweite")))
            eintrag = a;
    ASSERT_NE(eintrag, nullptr) << "the second file is in the file menu";
    eintrag->trigger();
    EXPECT_EQ(DbState().name, QStringLiteral("Zweite"));
    EXPECT_NE(GlobalDatabase, nullptr);
}

TEST_F(Programm, NoticeTickedAwayStaysAwayAfterARestartAndVisitsAreCounted)
{
    const QString text = QStringLiteral("Ein Hinweis, der nur einmal erscheinen soll.");
    ASSERT_TRUE(beispiel());
    // Registered before ShowMPInfo because that call blocks until the dialog is closed. The box is
    // ticked before done(), so the tick is there when the dialog's result is evaluated.
    test::OnModal([](QDialog* d) {
        auto* dlg = qobject_cast<TFormMPInfo*>(d);
        ASSERT_NE(dlg, nullptr);
        dlg->cbNichtMehrZeigen->setChecked(true);
        dlg->done(mrOk);
    });
    EXPECT_TRUE(ShowMPInfo(QStringLiteral("Test"), text, true));
    EXPECT_GE(wert(QStringLiteral("SELECT TotalCounter FROM UserHistory WHERE Formular = 'FormMPInfo'")).toInt(), 1);

    // After the restart nothing is held in the old window any more, so the tick must be found in
    // the file.
    neustart();
    ASSERT_TRUE(beispiel());
    // Created after the sample is open, so dialogs of the opening itself are not counted.
    // ShowMPInfo still returns true below although nothing is shown: a suppressed notice counts as
    // confirmed.
    test::ModalCounter dialoge(mrOk);
    EXPECT_TRUE(ShowMPInfo(QStringLiteral("Test"), text, true));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialoge.count, 0);
}

TEST_F(Programm, LoanInstalmentBooksThePlansInterestOfItsMonth)
{
    ASSERT_TRUE(beispiel());
    const int kategorie = wert(QStringLiteral("SELECT Min(KategorieID) FROM Kategorie WHERE KategorieID > 10")).toInt();
    // A loan of 10000 with an instalment of 100 and a rate of 6, contracted on 1 January 2007. The
    // same four figures go into the plan's calculation further down, so a change here must be made
    // there too.
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, KreditAnlageBetrag, Laufenderbetrag, HabenZins, "
                        "Vertragsabschluss, ZinskategorieID) VALUES (90, 'Darlehen', %1, 'EUR', 0, 10000, 100, 6, %2, %3)")
             .arg(KontoTyp::Kredit)
             .arg(toDayNumber(QDateTime(QDate(2007, 1, 1), QTime())))
             .arg(kategorie));
    const int kredit = wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Darlehen'")).toInt();
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    ASSERT_NE(buchung, nullptr);
    const double tag = toDayNumber(QDateTime(QDate(2007, 3, 10), QTime()));
    tKeyValueBearbeitung r, a;
    r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    r.AddInteger(QStringLiteral("KontoId"), kredit);
    r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
    r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    r.AddFloat(QStringLiteral("BetragEur"), 100);
    r.AddFloat(QStringLiteral("Valuta"), tag);
    r.AddFloat(QStringLiteral("Buchungsdatum"), tag);
    r.AddInteger(QStringLiteral("Standort"), Standort::Real);
    r.AddInteger(QStringLiteral("Art"), BuchungsArt::KreditRate);
    r.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
    // The action reads its orders from r and reports through a. Return code 0 means that it went
    // through. The error display is switched off in r, so a failure does not stop at a box and its
    // text is read from a.
    buchung->ExecuteAktion(r, a);
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();

    // The interest is a booking of its own on the loan account, told from the instalment by Art
    // 31.
    const double zins = wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE KontoID = %1 AND Art = 31").arg(kredit)).toDouble();
    double datum = tag;
    // The plan gives interest as a negative payment, while the booking holds it as a positive
    // cost, hence the change of sign. The amounts are compared in cents, so rounding in the last
    // places of a double does not matter.
    const double plan = -financing::GetKreditZinsanteil(datum, 10000, 6, 100, toDayNumber(QDateTime(QDate(2007, 1, 1), QTime())));
    EXPECT_NE(toCents(zins), 0) << "the interest comes from the loan's plan";
    EXPECT_EQ(toCents(zins), toCents(plan));
    EXPECT_GT(zins, 0.0) << "the plan's (negative) interest payment is booked as the cost it is";
    // The instalment is booked on 10 March and its interest on the last day of that month, not on
    // the day of the instalment.
    EXPECT_EQ(dateFromDayNumber(wert(QStringLiteral("SELECT Valuta FROM Buchung WHERE KontoID = %1 AND Art = 31").arg(kredit)).toDouble()),
              QDate(2007, 3, 31));
}

// The sample household's car loan is linked to a block of its financing plan. Its first instalment,
// paid from the current account, splits into the interest and the repayment that the plan shows for
// that month, under the loan account's two categories.
TEST_F(Programm, SampleLoanInstalmentSplitsAsItsPlanShows)
{
    ASSERT_TRUE(beispiel());
    const int kredit = wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp = 304 AND KreditFPlanId > 0")).toInt();
    ASSERT_GT(kredit, 0) << "the sample has a loan linked to its plan";
    int plan = 0, block = 0, typ = 0;
    ASSERT_TRUE(entities::GetKreditDaten(GlobalDatabase, kredit, plan, block, typ));
    const int zinsKategorie = wert(QStringLiteral("SELECT ZinskategorieID FROM KontoIntern WHERE KontoID = %1").arg(kredit)).toInt();
    const int tilgungKategorie = wert(QStringLiteral("SELECT TilgungskategorieID FROM KontoIntern WHERE KontoID = %1").arg(kredit)).toInt();
    // The parts are added up by category further down. If both categories were the same, interest
    // and repayment would fall into one sum and could no longer be told apart.
    ASSERT_TRUE(zinsKategorie > 0 && tilgungKategorie > 0 && zinsKategorie != tilgungKategorie);

    // The plan's first payment day after the payout and its rows, as the plan shows them.
    const double auszahlung = wert(QStringLiteral("SELECT Valuta FROM Buchung WHERE KontoID = %1 AND Art = 4").arg(kredit)).toDouble();
    financing::TKreditSpeicher store(data::financing::DBMod());
    const std::vector<TPlanZeile> zeilen = store.GetKreditPlanZeilen(plan, block, typ, 0, auszahlung);
    ASSERT_FALSE(zeilen.empty());
    const TPlanZeile* rate = nullptr;
    // Rows without a payment are passed over, and the last row with one is kept. The pointer
    // refers into zeilen, which must stay unchanged as long as rate is used.
    for (const TPlanZeile& z : zeilen)
        if (z.Zahlung != 0)
            rate = &z;
    ASSERT_NE(rate, nullptr);
    const double faellig = rate->Datum;
    EXPECT_EQ(dateFromDayNumber(faellig).month(), dateFromDayNumber(auszahlung).month()) << "the first instalment ends the payout's month";

    // The instalment from the current account, through the booking object the program opened.
    platform::setFixedNow(QDateTime(dateFromDayNumber(faellig), QTime(18, 0)));
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    ASSERT_NE(buchung, nullptr);
    tKeyValueBearbeitung r, a;
    r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    r.AddInteger(QStringLiteral("KontoId"), 1);
    r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
    r.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Autokredit Demobank"));
    r.AddString(QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("Rate Autokredit"));
    r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    // Negative because the money leaves the current account. The absolute value makes this
    // independent of the sign the plan uses.
    r.AddFloat(QStringLiteral("BetragEur"), -std::fabs(rate->Zahlung));
    r.AddFloat(QStringLiteral("Valuta"), faellig + 0.5);
    r.AddFloat(QStringLiteral("Buchungsdatum"), faellig + 0.5);
    r.AddInteger(QStringLiteral("Standort"), Standort::Real);
    r.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
    buchung->ExecuteAktion(r, a);
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
    const int id = a.GetInteger(QStringLiteral("BuchungID"));
    // The split is called with the id from the answer and the loan account. The parts it makes
    // refer to the instalment through SplittID, which is how they are found next.
    buchung->SplitKreditRate(id, kredit);

    // Sums in cents for each category, so several parts in one category would be added and not
    // overwrite each other.
    QHash<int, qint64> teile;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT KategorieID1, BetragEUR FROM Buchung WHERE SplittID = %1").arg(id));
    q->Open();
    for (int z = 0; z < q->GetDataSet()->RecordCount(); ++z)
        teile[q->GetDataSet()->FieldAt(z, 0).AsInteger()] += toCents(q->GetDataSet()->FieldAt(z, 1).AsFloat());
    // Compared before the single sums, so a third part under another category is noticed. An
    // instalment of 250.00 with 50.00 interest and 200.00 repayment would have to give -5000 and
    // -20000, and -25000 together.
    EXPECT_EQ(teile.size(), 2) << "interest and repayment, no rest";
    EXPECT_EQ(teile.value(zinsKategorie), -toCents(std::fabs(rate->Zinsen)));
    EXPECT_EQ(teile.value(tilgungKategorie), -toCents(std::fabs(rate->Aenderung)));
    EXPECT_NE(teile.value(zinsKategorie), 0);
    EXPECT_NE(teile.value(tilgungKategorie), 0);
    EXPECT_EQ(teile.value(zinsKategorie) + teile.value(tilgungKategorie), -toCents(std::fabs(rate->Zahlung)));
}

TEST_F(Programm, DissolvingATransferAsksAndTheAnswerDecidesTheCounterBooking)
{
    // One row for each button of the dialog, with the state of both sides afterwards. Art 15 marks
    // a transfer and 0 a plain booking. The button is held as a pointer to member, because the
    // dialog does not exist until the question is asked.
    struct Fall {
        const char* name;
        QPushButton* bookings::TFormGegenbuchungLoeschen::*knopf;
        int gegenbuchungen; // counter bookings left afterwards
        int gegenArt;       // Art of the counter booking when it is left
        int art;            // Art of the booking itself afterwards
    } const faelle[] = {
        {"Zurücksetzen: made plain", &bookings::TFormGegenbuchungLoeschen::btnZuruecksetzen, 1, 0, 0},
        {"Löschen: deleted", &bookings::TFormGegenbuchungLoeschen::btnJa, 0, 0, 0},
        {"Beibehalten: left as it was", &bookings::TFormGegenbuchungLoeschen::btnNein, 1, 15, 0},
        {"Abbrechen: stays a transfer", &bookings::TFormGegenbuchungLoeschen::btnAbbrechen, 1, 15, 15},
    };
    ASSERT_TRUE(beispiel());
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    ASSERT_NE(buchung, nullptr);
    // Two accounts without online access, so the counter booking is made.
    exec(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 0 WHERE KontoID IN (1, 2)"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Takes the newest plain booking of account 1 that is not part of a split. Each case
        // leaves its booking plain again, so the same one can serve the next case.
        const int id = wert(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE KontoID = 1 AND Art = 0 AND SplittID = 0")).toInt();
        buchung->CreateUmbuchung(id, 2, true);
        const int gegen = wert(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE KontoID = 2 AND GegenkontoID = 1")).toInt();
        ASSERT_GT(gegen, 0);
        int gezeigt = 0;
        QString gegenseite;
        bool ueberspringbar = true;
        // Set up before RemoveUmbuchung, which opens the dialog and waits for it. The values are
        // copied out while the dialog lives, and the click that decides the case comes last
        // because it closes the dialog.
        test::OnModal<bookings::TFormGegenbuchungLoeschen>([&](bookings::TFormGegenbuchungLoeschen* d) {
            ++gezeigt;
            gegenseite = d->panelGegenbuchungWerte->text();
            ueberspringbar = d->btnueberspringen->isEnabled();
            QTest::mouseClick(d->*f.knopf, Qt::LeftButton);
        });
        buchung->RemoveUmbuchung(id);
        EXPECT_EQ(gezeigt, 1);
        EXPECT_TRUE(gegenseite.contains(QStringLiteral("Tagesgeld Demobank"))) << gegenseite.toStdString();
        EXPECT_FALSE(ueberspringbar) << "a transfer turned plain is no deletion to skip";
        EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID = %1").arg(gegen)).toInt(), f.gegenbuchungen);
        // Asked only where the counter booking remains. For a deleted one the query finds no row
        // and gives 0, which would look like a plain booking.
        if (f.gegenbuchungen) {
            EXPECT_EQ(wert(QStringLiteral("SELECT Art FROM Buchung WHERE BuchungID = %1").arg(gegen)).toInt(), f.gegenArt);
        }
        EXPECT_EQ(wert(QStringLiteral("SELECT Art FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(), f.art);
        // Leave the file as the next case expects it: no transfer left over.
        if (f.gegenArt == 15)
            exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = %1").arg(gegen));
        // After "Abbrechen" the booking itself is still a transfer. It is made plain here,
        // otherwise the search for Art 0 would pass it over in a later case.
        if (f.art == 15)
            exec(QStringLiteral("UPDATE Buchung SET Art = 0, GegenkontoID = 0 WHERE BuchungID = %1").arg(id));
    }
}

namespace {
// Takes the place of the desktop and records what would be opened. QDesktopServices calls its
// handler by slot name, so this has to be a QObject with Q_OBJECT, and the moc file is included
// below for it.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};
} // namespace

TEST_F(Programm, DocumentsOpenOnTheDesktopButProgramsNever)
{
    ASSERT_TRUE(beispiel());
    UrlRecorder opener;
    // From here on file addresses go to opener and no real viewer starts. The handler is a plain
    // pointer to a local object, so it has to be taken off again before the test ends.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    // The desktop knows a viewer for PDF files (the user's own choice of one).
    const QDir programme(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications"));
    ASSERT_TRUE(programme.mkpath(QStringLiteral(".")));
    // Writes the two files by which a desktop links a type to a program: the default for
    // application/pdf and the entry it names. The betrachter program itself need not exist, since
    // the recorder catches the call.
    for (const auto& [name, inhalt] : {std::pair{"mimeapps.list", "[Default Applications]\napplication/pdf=betrachter.desktop\n"},
                                       std::pair{"betrachter.desktop", "[Desktop Entry]\nType=Application\nName=Betrachter\nExec=betrachter %f\n"}}) {
        QFile f(programme.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // With the slash at its end, because this text is stored as the document's path and the file
    // name follows it directly.
    const QString ordner = dir.path() + QLatin1Char('/');
    QFile doc(ordner + QStringLiteral("Rechnung.pdf")), prog(ordner + QStringLiteral("start.sh"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly) && prog.open(QIODevice::WriteOnly));
    prog.write("#!/bin/sh\n");
    // The script gets both marks of a program, the interpreter line and the execute permission.
    // The PDF stays empty, so its type has to come from its name.
    prog.setPermissions(prog.permissions() | QFileDevice::ExeOwner);
    doc.close();
    prog.close();
    for (const char* name : {"Rechnung.pdf", "start.sh"})
        exec(QStringLiteral("INSERT INTO Dokumente (Name, Dateiname, DateiPfad, Original) VALUES ('%1', '%1', '%2', -1)")
                 .arg(QLatin1String(name), ordner));
    auto* dokumente = GlobalDzoAs<TdzoDokumente>(GlobalDzo::Dokumente);
    ASSERT_NE(dokumente, nullptr);

    dokumente->OpenDokument(wert(QStringLiteral("SELECT DokumentID FROM Dokumente WHERE Name = 'Rechnung.pdf'")).toInt());
    ASSERT_EQ(opener.urls.size(), 1);
    // The canonical path is compared because the temporary directory may be reached through a
    // symbolic link, and the program hands on the resolved path.
    EXPECT_EQ(opener.urls[0], QUrl::fromLocalFile(QFileInfo(doc.fileName()).canonicalFilePath()));
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('|')).toStdString();

    dokumente->OpenDokument(wert(QStringLiteral("SELECT DokumentID FROM Dokumente WHERE Name = 'start.sh'")).toInt());
    EXPECT_EQ(opener.urls.size(), 1) << "a program is never handed on";
    // value(0) gives an empty text when there was no message, so a missing message fails the
    // comparison and does not read past the end of the list.
    EXPECT_EQ(meldungen().value(0), QStringLiteral("Der Zugriff wurde verweigert"));

    // A type no program of the desktop opens: said, not silently dropped.
    QFile fremd(ordner + QStringLiteral("Notiz.xyzq"));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    // The length is given because the bytes begin with a zero, which would otherwise end the text
    // at once and leave an empty file.
    fremd.write(QByteArray("\x00\x01\x02\xff\xfe", 5)); // no text: a type of its own
    fremd.close();
    exec(QStringLiteral("INSERT INTO Dokumente (Name, Dateiname, DateiPfad, Original) VALUES ('Notiz.xyzq', 'Notiz.xyzq', '%1', -1)").arg(ordner));
    dokumente->OpenDokument(wert(QStringLiteral("SELECT DokumentID FROM Dokumente WHERE Name = 'Notiz.xyzq'")).toInt());
    EXPECT_EQ(opener.urls.size(), 1);
    EXPECT_EQ(meldungen().value(1), QStringLiteral("Mit diesem Dokument ist kein Programm verknüpft"));
    // Without the default entry, later tests no longer find a viewer for PDF files. The handler
    // goes in the next line, while opener still exists.
    QFile::remove(programme.filePath(QStringLiteral("mimeapps.list")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST_F(Programm, OrderObjectBringsTheWindowForwardAndLaterFunctionsSayWhy)
{
    ASSERT_TRUE(beispiel());
    w->showMinimized();
    AuftragUmgebung().NachVorne();
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(AuftragUmgebung().Angemeldet());

    // The old handler is released before the new one is installed. The new boxes object answers
    // the first question with No and starts with no recorded messages, so m[0] below is the
    // wizard's question.
    scoped.reset();
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
    scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    EXPECT_FALSE(AuftragUmgebung().KontoAssistent(true));
    // The balance asked for goes to the demo bank at once and comes back dated today.
    QTimer abbrechen;
    abbrechen.setInterval(20);
    // The request can open windows of its own that wait for the user. Whatever dialog is in front
    // is broken off every 20 ms, so the call returns without anybody there.
    QObject::connect(&abbrechen, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    abbrechen.start();
    EXPECT_TRUE(AuftragUmgebung().SaldoAktualisieren(1));
    abbrechen.stop();
    // The stored moment also carries a time of day. Rounding down leaves the day number, which can
    // be compared with today's.
    EXPECT_EQ(std::floor(wert(QStringLiteral("SELECT SaldoVom FROM KontoIntern WHERE KontoID = 1")).toDouble()), todayDayNumber());
    const QStringList m = meldungen();
    ASSERT_GE(m.size(), 1) << m.join(QLatin1Char('|')).toStdString();
    // The account wizard is there and, on the sample database, offers to open another one instead.
    EXPECT_EQ(m[0], QStringLiteral("Dies ist eine Beispieldatenbank. Wollen Sie eine bestehende Datenbank öffnen?"));
    for (const QString& t : m)
        EXPECT_FALSE(t.contains(QStringLiteral("nicht verfügbar"))) << t.toStdString();
}

TEST_F(Programm, DeferredCommandsOfPagesNotInThisBuildSaySo)
{
    ASSERT_TRUE(beispiel());
    struct Fall {
        int code;
        int param;
        QString meldung; // empty: a background poll, logged only
    } const faelle[] = {
        {12, 1, QString()},
        {21, 0, QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        // The number of messages is taken before and after each command, so only what this command
        // adds is judged, not what earlier ones left.
        const qsizetype vorher = boxes->requests().size();
        w->RunMenuCommand(f.code, f.param);
        const qsizetype neu = boxes->requests().size() - vorher;
        if (f.meldung.isEmpty()) {
            EXPECT_EQ(neu, 0);
            continue;
        }
        ASSERT_EQ(neu, 1) << meldungen().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(boxes->requests().last().text, kNichtVerfuegbar + f.meldung);
    }
    // Command 20 sends the active orders; a run that does not get through (the PIN is not given here)
    // shows the online protocol.
    {
        // The run may show dialogs that wait for an entry. They are rejected from this timer,
        // which lives only in this block and is stopped as soon as the command returns.
        QTimer abbrechen;
        abbrechen.setInterval(20);
        QObject::connect(&abbrechen, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        abbrechen.start();
        const qsizetype vorher = boxes->requests().size();
        w->RunMenuCommand(20, -1);
        abbrechen.stop();
        // Only the messages added by command 20 are looked at. Other messages are allowed, since a
        // run that does not get through may well report that.
        for (qsizetype i = vorher; i < boxes->requests().size(); ++i)
            EXPECT_FALSE(boxes->requests()[i].text.contains(QStringLiteral("nicht verfügbar"))) << boxes->requests()[i].text.toStdString();
        EXPECT_EQ(TObjHistory::Instance().PageName(), QStringLiteral("OnlineHistory"));
    }
    // A dropped payment template is imported (one that is not there imports nothing and says
    // nothing); the start page's "Termin" link opens the payments page without a word.
    const qsizetype vorher = boxes->requests().size();
    // No file of this name was written to the directory, so this is the case of a template that is
    // not there.
    w->ImportVorlage(dir.filePath(QStringLiteral("Auftrag.xpf")));
    RunMainAction(action::ShowStartseite, 0);
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("mTermin"));
    // The link posts its command to the window. Delivering it here makes the page change happen
    // before the messages are counted.
    QCoreApplication::sendPostedEvents(w.get(), TMenuCommandEvent::EventType());
    EXPECT_EQ(boxes->requests().size() - vorher, 0) << meldungen().join(QLatin1Char('|')).toStdString();
}

TEST_F(Programm, DeferredCommandNineShowsTheTaxTreeInThePicker)
{
    ASSERT_TRUE(beispiel());
    // The starting values are the opposite of what is expected later. If the picker does not
    // appear, the checks fail instead of passing on untouched variables.
    int baum = 0, sterne = 0;
    bool neu = true;
    // The tax tree's one-time notice may come first; the picker is closed once it was looked at.
    auto* timer = new QTimer;
    // An interval of 0 fires whenever the event loop is idle. RunMenuCommand blocks in the dialogs
    // it opens, and the timer runs inside their loops.
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* info = qobject_cast<TFormMPInfo*>(m); info && info->isVisible()) {
            info->done(mrOk);
            // Leaves the timer running, so that the next round can find the picker once the notice
            // has gone.
            return;
        }
        auto* d = qobject_cast<bookings::TFormKategorienAuswahl*>(m);
        if (!d || !d->isVisible())
            return;
        // Stopped before the dialog is examined, so the function is not entered a second time.
        // deleteLater() is needed because the timer cannot be deleted in the middle of its own
        // signal.
        timer->stop();
        timer->deleteLater();
        baum = d->Baum();
        neu = d->NeuSichtbar();
        // The iterator walks through all levels of the tree, not only the top one. The comparison
        // gives 0 or 1, so the sum is the number of entries that begin with a star.
        for (QTreeWidgetItemIterator it(d->DBTreeListKategorienAW); *it; ++it)
            sterne += (*it)->text(0).startsWith(QLatin1Char('*'));
        d->reject();
    });
    timer->start();
    const qsizetype vorher = boxes->requests().size();
    w->RunMenuCommand(9, 0);
    EXPECT_EQ(baum, 2);
    EXPECT_FALSE(neu);
    EXPECT_EQ(sterne, 101);
    EXPECT_EQ(boxes->requests().size(), vorher) << "no \"nicht verfügbar\"";
}

// The menu's tip of the day, also with the start setting off: "Nächster Tipp" comes round to every tip
// that fits the file, and so it does in the next file opened, whose shown counts are its own.
TEST_F(Programm, TipOfTheDayComesRoundToEveryTipInEachFile)
{
    const QString zweite = kopie(QStringLiteral("Zweite"));
    ASSERT_TRUE(beispiel());
    TStartupTips datei;
    ASSERT_TRUE(datei.LadeTippsDatei(platform::joinPath(platform::installDataDir(), QStringLiteral("StartupTips.xml"))));
    QSet<QString> alle;
    // These are the captions expected from the menu, read straight from the shipped tips file and
    // not from the window under test.
    for (int zeile : datei.CollectTips(TippBereich::TippDesTages, QString()))
        alle << datei.Tipps()[zeile].Caption;
    // Tips bound to pages are those pages' tutor tips.
    qsizetype ohneSeite = 0;
    for (const TTipp& t : datei.Tipps())
        ohneSeite += t.FormWindow.isEmpty() ? 1 : 0;
    // A set keeps equal captions once. If two tips shared a caption, or one did not fit the file,
    // the set would be smaller than the number of tips without a page.
    ASSERT_EQ(alle.size(), ohneSeite) << "each shipped tip fits the sample household and has a caption of its own";

    // The tips shown by the menu command and five clicks on "Nächster Tipp".
    auto gezeigt = [this] {
        QSet<QString> captions;
        test::OnModal<TFormStartupTips>([&captions](TFormStartupTips* f) {
            // The caption is read before each of the five clicks and once after the last, so one
            // call sees six tips at most. If more than six general tips are shipped, the number of
            // clicks has to grow with them.
            for (int i = 0; i < 5; ++i) {
                captions << f->Untertitel();
                f->BtnNext()->click();
            }
            captions << f->Untertitel();
            f->reject();
        });
        QAction* menu = w->findChild<QAction*>(QStringLiteral("mTipDesTages"));
        EXPECT_NE(menu, nullptr);
        if (menu)
            menu->trigger();
        return captions;
    };
    ObjUser().SetShowStartupTips(false);
    EXPECT_EQ(gezeigt(), alle);
    // A second round must show the same set again. This proves that tips already seen come back
    // and are not used up.
    EXPECT_EQ(gezeigt(), alle);
    ASSERT_TRUE(OpenDatenbankDialog(zweite, QString(), true, false, false));
    QCoreApplication::removePostedEvents(w.get(), TMenuCommandEvent::EventType());
    // Set again because the setting belongs to the file that is open, and another one has just
    // been opened.
    ObjUser().SetShowStartupTips(false);
    EXPECT_EQ(gezeigt(), alle);
    EXPECT_GT(wert(QStringLiteral("SELECT Count(*) FROM TutorHistory")).toInt(), 0) << "the second file counts its own";
}

// A request runs on the driver's worker thread; the bank's PIN entry is a password field on the
// user-interface thread, and breaking it off breaks the entry off.
TEST_F(Programm, BankPinEntryAsksOnTheUserInterfaceThread)
{
    // The start's own steps are not this test's.
    QCoreApplication::removePostedEvents(w.get(), TMenuCommandEvent::EventType());
    for (const bool abbrechen : {false, true}) {
        SCOPED_TRACE(abbrechen ? "cancelled" : "entered");
        // Prepared before the worker starts, because the dialog can appear as soon as the loop
        // below runs. The password echo mode is checked before the entry is answered.
        px::shell::test::OnModal<QInputDialog>([abbrechen](QInputDialog* d) {
            EXPECT_EQ(d->textEchoMode(), QLineEdit::Password);
            if (abbrechen) {
                d->reject();
                return;
            }
            d->setTextValue(QStringLiteral("12345"));
            d->accept();
        });
        QString pin;
        bool ok = !abbrechen;
        // This thread has to keep handling events while the worker waits for the PIN. Waiting for
        // the thread directly would block both: the dialog could not appear, and the worker would
        // not end without it.
        QEventLoop loop;
        // The thread writes to ok and pin by reference. Both are read only after wait() has
        // returned, so there is no access from two threads at once.
        std::unique_ptr<QThread> t(QThread::create([&] { ok = app::BankGeheimnisEingabe(QStringLiteral("PIN"), pin); }));
        QObject::connect(t.get(), &QThread::finished, &loop, &QEventLoop::quit);
        t->start();
        loop.exec();
        // finished() is sent shortly before the thread has really ended. Destroying a QThread that
        // still runs is not allowed, so its end is awaited here.
        t->wait();
        EXPECT_EQ(ok, !abbrechen);
        EXPECT_EQ(pin, abbrechen ? QString() : QStringLiteral("12345"));
    }
}

#include "test_wiring.moc"

TEST_F(Programm, BankSearchAndChooserAreThePaymentsOwn)
{
    ASSERT_TRUE(beispiel());
    // The bank search runs over the main window's whole directory, prefilled with the code asked for.
    int zeilen = 0, gefiltert = 0;
    // Queued before the search is opened. The call below blocks in the dialog, whose event loop
    // then runs this function.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<payments::TBankAuswahlForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        // Counted first with the prefilled code and again after the reset. The difference shows
        // that "3705" really narrowed the list and that the reset brings back the whole directory.
        gefiltert = f->Modell()->rowCount();
        QTest::mouseClick(f->btnZuruecksetzen, Qt::LeftButton);
        zeilen = f->Modell()->rowCount();
        QTest::keyClicks(f->EditBLZ, QStringLiteral("37050198"));
        // The full code leaves the wanted bank in the first row, which is selected before OK. The
        // search returns the code of the selected row.
        f->Liste->setCurrentIndex(f->Modell()->index(0, 0));
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(ShellDienste().ExecBankAuswahl(QStringLiteral("3705")), QStringLiteral("37050198"));
    EXPECT_GE(zeilen, 4000);
    EXPECT_LT(gefiltert, zeilen);
    EXPECT_FALSE(w->BankFilter().active) << "the filter goes when the search closes";

    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<payments::TVielKontosForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Auswahl: Empfänger/Zahlungspflichtiger"));
        QTest::mouseClick(f->btnUnbekannt, Qt::LeftButton);
    });
    // The button for an unknown recipient closes the chooser with result 10, which the caller can
    // tell from OK and from a cancelled dialog.
    EXPECT_EQ(ShellDienste().ExecVielKontos(false, 0, -1, true).modalResult, 10);
    // The same form as above in its other use, told by its title: here an account must be chosen,
    // so the button for an unknown one is hidden. OK takes the row the form has selected by
    // itself.
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<payments::TVielKontosForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Kontenauswahl"));
        EXPECT_FALSE(f->btnUnbekannt->isVisible());
        ASSERT_GT(f->Liste->model()->rowCount(), 0);
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
    });
    // An id above 0 shows that an account from the list came back.
    EXPECT_GT(ShellDienste().ChooseBankverbindung(true, 1, -1).kontoId, 0);
    EXPECT_TRUE(TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mBankauswahl")));
}

// The tax preview: the start page's link runs the library's window in this process on the open
// sample file; the year it showed becomes the stored tax year.
TEST_F(Programm, SteuerschaetzerZeigtDieSteuervorschauDerBibliothek)
{
    ASSERT_TRUE(beispiel());
    QString titel, menu, ergebnis;
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        // The tax window belongs to the library and its class is not used here, so it is found by
        // object name among all widgets. Other visible dialogs are rejected on the way, because
        // they could hold up the start of the tax window.
        for (QWidget* x : QApplication::allWidgets()) {
            auto* d = qobject_cast<QDialog*>(x);
            if (!d || !d->isVisible() || !d->isWindow())
                continue;
            if (d->objectName() != QLatin1String("FormTaxviewer")) {
                d->reject();
                continue;
            }
            auto* m = d->findChild<QLabel*>(QStringLiteral("AdvPanelMenu"));
            // The window is visible before its content is ready. As long as the menu has no text
            // the round ends with the timer still running, and the next one looks again 10 ms
            // later.
            if (!m || m->text().isEmpty())
                return; // still loading
            titel = d->windowTitle();
            menu = m->text();
            for (QLabel* l : d->findChildren<QLabel*>())
                ergebnis += l->text() + QLatin1Char('|');
            const QString dir = QStringLiteral(PX_SCREENS_DIR);
            QDir().mkpath(dir);
            // A picture of the window is kept in the screens directory. Saving it is part of the
            // test, so a directory that cannot be written to fails it.
            EXPECT_TRUE(d->grab().save(QDir(dir).filePath(QStringLiteral("steuervorschau.png"))));
            timer->stop();
            timer->deleteLater();
            d->done(QDialog::Accepted);
            // done() ends the dialog, so the walk through the widgets stops here and does not
            // touch pointers from a list that may be out of date.
            return;
        }
    });
    timer->start();
    ASSERT_TRUE(bool(ShellDienste().RunSteuerShowEx));
    const qsizetype vorher = boxes->requests().size();
    StartseitenBefehl(QString::fromUtf8("mSteuerschätzer"));
    EXPECT_TRUE(titel.startsWith(QStringLiteral("Steuervorschau - Überblick ("))) << titel.toStdString();
    EXPECT_TRUE(menu.contains(QStringLiteral("Werbungskosten")));
    EXPECT_TRUE(ergebnis.contains(QStringLiteral("Steuer"))) << ergebnis.toStdString();
    EXPECT_EQ(boxes->requests().size(), vorher) << meldungen().join(QLatin1Char('|')).toStdString();
    // The year is taken from the title: the four characters after the last bracket. From a title
    // ending in "(2006)" this gives 2006. A title without a number there gives 0 and fails the
    // comparison.
    const int jahr = titel.mid(titel.lastIndexOf(QLatin1Char('(')) + 1, 4).toInt();
    EXPECT_EQ(ObjUser().GetSteuerJahr(), jahr);
}

// The start page's figure comes from the library, which works on the open file through a connection
// of its own; the program writes to the file afterwards as before.
TEST_F(Programm, SteuerBerechnungDerBibliothekLaesstDieDateiSchreibbar)
{
    ASSERT_TRUE(beispiel());
    double b1 = 0, b2 = 0;
    const int rc = ShellDienste().RunSteuerCalcEx(QString(), 0, b1, b2);
    // Both codes are accepted, 1 for a computed result and -4, since this test is about the file
    // and not about the figure. The first amount has to be 0 in either case.
    EXPECT_TRUE(rc == 1 || rc == -4) << rc;
    EXPECT_EQ(b1, 0.0);
    // Sets the value to itself, so nothing in the file changes, but the statement still needs
    // write access. It would fail if the library's connection kept the file locked.
    exec(QStringLiteral("UPDATE Userdaten SET Wert = Wert WHERE Eintrag = 'steuerjahr'"));
    EXPECT_NO_THROW(ObjUser().Speichern());
}

// The expenses flow of the tax preview in the program's process: work equipment typed, the work
// computer of the sample year assigned to the taxpayer over three years in the "..." list, taken over;
// the file holds the booking's assignment and the year's row, the report its write-off, and the start
// page shows the refund the library computes for the year. The sample's year lies after the years
// the preview computes: its household and the computer's booking are moved to 2006.
TEST_F(Programm, SteuerWerbungskostenMitArbeitscomputer)
{
    ASSERT_TRUE(beispiel());
    // The computer is found by its category and its amount of 1200, whichever sign it is booked
    // with. Without such a booking the id is 0 and the test ends here.
    const int buchung = wert(QStringLiteral("SELECT BuchungID FROM Buchung WHERE KategorieID2 = 421 AND ABS(BetragEUR) = 1200")).toInt();
    ASSERT_GT(buchung, 0);
    const int beispielJahr = wert(QStringLiteral("SELECT MAX(steuerjahr) FROM taxviewer")).toInt();
    ASSERT_GT(beispielJahr, 2006);
    exec(QStringLiteral("UPDATE taxviewer SET steuerjahr = 2006 WHERE steuerjahr = %1").arg(beispielJahr));
    // Only the year is changed. Day and month of the purchase stay, because the share of the first
    // year depends on the month.
    const QDate gekauft = dateFromDayNumber(wert(QStringLiteral("SELECT BuchungsDatum FROM Buchung WHERE BuchungID = %1").arg(buchung)).toDouble());
    exec(QStringLiteral("UPDATE Buchung SET BuchungsDatum = %1, Valuta = %1 WHERE BuchungID = %2")
             .arg(toDayNumber(QDate(2006, gekauft.month(), gekauft.day())))
             .arg(buchung));
    // The year the preview shows first (it may remember the sample's year from an earlier test).
    ObjUser().SetSteuerJahr(2006);
    ObjUser().Speichern();
    exec(QStringLiteral("UPDATE Userdaten SET Wert = '2006' WHERE Eintrag = 'steuerjahr'"));
    // Not yet assigned to anybody.
    exec(QStringLiteral("UPDATE Buchung SET SteuerRelevanz = 2, SteuerAbschreibung = 0, AbschreibungsDauer = 0 WHERE BuchungID = %1")
             .arg(buchung));
    QString titel, bericht, zeileVorher, zeileNachher;
    bool fertig = false;
    // Buttons without a known object name are found by their text, including the & of the
    // shortcut. Hidden ones are passed over because other pages of the window can have a button
    // with the same text.
    const auto knopf = [](QWidget* w, const QString& text) -> QPushButton* {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == text && b->isVisible())
                return b;
        return nullptr;
    };
    // The steps of the user, run inside the tax window's event loop. A failing ASSERT returns from
    // this function only, with fertig still false, and the timer then closes the window so that
    // the test cannot hang.
    const auto ablauf = [&](QDialog* d) {
        titel = d->windowTitle();
        QApplication::setActiveWindow(d);
        auto* menu = d->findChild<QLabel*>(QStringLiteral("AdvPanelMenu"));
        ASSERT_NE(menu, nullptr);
        // Raises the label's signal as a click on the link would, without needing the place of the
        // link on the screen.
        QMetaObject::invokeMethod(menu, "linkActivated", Q_ARG(QString, QStringLiteral("frmt_werbungskosten")));
        QWidget* seite = d->findChild<QWidget*>(QStringLiteral("WerbungFrame"));
        ASSERT_NE(seite, nullptr);
        auto* arbeitsmittel = seite->findChild<QLineEdit*>(QStringLiteral("dxCurEdtArbeitsmMann"));
        auto* konto = seite->findChild<QLineEdit*>(QStringLiteral("dxCurEdtKontofMann"));
        ASSERT_TRUE(arbeitsmittel && konto);
        arbeitsmittel->setFocus();
        // The old content is selected so that typing replaces it. The entry is taken over and
        // formatted when the focus moves to the next field, which is why the text is read after
        // that.
        arbeitsmittel->selectAll();
        QTest::keyClicks(arbeitsmittel, QStringLiteral("120,00"));
        konto->setFocus();
        zeileVorher = arbeitsmittel->text();

        // Two dialogs are nested here. This function waits for the list that the button click
        // further down opens, and it queues another one for the item dialog that the list opens
        // itself.
        QTimer::singleShot(0, [&, d] {
            auto* liste = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(liste && liste->objectName() == QLatin1String("SteuerDetailsDlg"));
            auto* grid = liste->findChild<QTableView*>(QStringLiteral("OutlookGridSteuer"));
            ASSERT_NE(grid, nullptr);
            int zeile = -1;
            // The row is found by the amount as it is displayed, in column 2. Its number is kept,
            // because the same row is checked again after the edit.
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                if (grid->model()->index(r, 2).data().toString() == QStringLiteral("1200,00 €"))
                    zeile = r;
            ASSERT_GE(zeile, 0);
            grid->setCurrentIndex(grid->model()->index(zeile, 0));
            QTimer::singleShot(0, [] {
                auto* item = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_TRUE(item && item->objectName() == QLatin1String("SteuerItemDlg"));
                // Entry 1 assigns the booking to the taxpayer, which is stored as 0. Entry 3 of
                // the duration is three years, stored as 36 months. Both stored values are checked
                // at the end of the test.
                item->findChild<QComboBox*>(QStringLiteral("SCCmboBoxRelevanz"))->setCurrentIndex(1);
                item->findChild<QCheckBox*>(QStringLiteral("SCCheckboxAbschreibung"))->setChecked(true);
                item->findChild<QComboBox*>(QStringLiteral("SCComboboxDauer"))->setCurrentIndex(3);
                QTest::mouseClick(item->findChild<QPushButton*>(QStringLiteral("SCButtonConfirm")), Qt::LeftButton);
            });
            // Returns only when the item dialog is closed. The two columns read next already show
            // the new assignment and the write-off.
            QTest::mouseClick(liste->findChild<QPushButton*>(QStringLiteral("SCButtonEdit")), Qt::LeftButton);
            EXPECT_EQ(grid->model()->index(zeile, 3).data().toString(), QStringLiteral("Steuerplichtiger"));
            EXPECT_EQ(grid->model()->index(zeile, 5).data().toString(), QStringLiteral("ja"));
            // The page with the list above it.
            QPixmap bild = d->grab();
            {
                QPainter p(&bild);
                const QPixmap oben = liste->grab();
                p.drawPixmap((bild.width() - oben.width()) / 2, (bild.height() - oben.height()) / 2, oben);
            }
            const QString dir = QStringLiteral(PX_SCREENS_DIR);
            QDir().mkpath(dir);
            EXPECT_TRUE(bild.save(QDir(dir).filePath(QStringLiteral("steuer-werbungskosten.png"))));
            QTest::mouseClick(liste->findChild<QPushButton*>(QStringLiteral("SCButtonConfirm")), Qt::LeftButton);
        });
        QTest::mouseClick(seite->findChild<QPushButton*>(QStringLiteral("SCButton301")), Qt::LeftButton);
        zeileNachher = arbeitsmittel->text();
        QPushButton* uebernehmen = knopf(seite, QStringLiteral("Ü&bernehmen"));
        ASSERT_TRUE(uebernehmen && uebernehmen->isEnabled());
        QTest::mouseClick(uebernehmen, Qt::LeftButton);
        // Disabled again after the click: the entries are taken over and nothing is left to save.
        EXPECT_FALSE(uebernehmen->isEnabled());
        // The report of the run after taking over.
        QApplication::setActiveWindow(d);
        // The key combination opens the report. It is sent to the window, which was made the
        // active one before, and the visible text field then holds the report.
        QTest::keyClick(d, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QPlainTextEdit* e : d->findChildren<QPlainTextEdit*>())
            if (e->isVisible())
                bericht = e->toPlainText();
        d->done(QDialog::Accepted);
        // Reached only if no ASSERT ended the steps early, so it stands for the complete course
        // and not merely for a window that appeared.
        fertig = true;
    };
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        for (QWidget* x : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(x);
            if (!d || !d->isVisible() || d->objectName() != QLatin1String("FormTaxviewer"))
                continue;
            auto* m = d->findChild<QLabel*>(QStringLiteral("AdvPanelMenu"));
            if (!m || m->text().isEmpty())
                return; // still loading
            timer->stop();
            timer->deleteLater();
            ablauf(d);
            // A window left open by a failed step would keep the call below from returning. It is
            // closed as rejected, and the check of fertig then reports the failure.
            if (!fertig)
                d->done(QDialog::Rejected);
            return;
        }
    });
    timer->start();
    StartseitenBefehl(QString::fromUtf8("mSteuerschätzer"));
    ASSERT_TRUE(fertig) << meldungen().join(QLatin1Char('|')).toStdString();
    const int jahr = titel.mid(titel.lastIndexOf(QLatin1Char('(')) + 1, 4).toInt();
    ASSERT_GT(jahr, 2000) << titel.toStdString();

    // 120 typed plus the computer's share of its purchase year (from 14 March: 10 of 36 months).
    EXPECT_EQ(zeileVorher, QStringLiteral("120,00 €"));
    // 1200 over 36 months is 33.33 a month. March to December are 10 months, which makes 333.33,
    // and with the 120 typed the line shows 453.33.
    EXPECT_EQ(zeileNachher, QStringLiteral("453,33 €"));
    EXPECT_EQ(wert(QStringLiteral("SELECT SteuerRelevanz FROM Buchung WHERE BuchungID = %1").arg(buchung)).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT SteuerAbschreibung FROM Buchung WHERE BuchungID = %1").arg(buchung)).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT AbschreibungsDauer FROM Buchung WHERE BuchungID = %1").arg(buchung)).toInt(), 36);
    // Only the typed 120 is stored in the year's row. The computer's 333.33 is worked out from its
    // booking each time, and storing the sum would count it twice.
    EXPECT_EQ(wert(QStringLiteral("SELECT arbeitsmittel1 FROM taxviewer WHERE steuerjahr = %1").arg(jahr)).toDouble(), 120.0);
    EXPECT_TRUE(bericht.contains(QStringLiteral("Abschreibungsdauer:  03 Jahre"))) << bericht.toStdString();
    EXPECT_TRUE(bericht.contains(QStringLiteral("* Abschreibung: %1 =").arg(jahr))) << bericht.toStdString();

    // The start page's tax block computes the year the window showed through the library.
    EXPECT_EQ(ObjUser().GetSteuerJahr(), jahr);
    double b1 = 0, b2 = 0;
    ASSERT_EQ(ShellDienste().RunSteuerCalcEx(QString(), jahr, b1, b2), 1);
    TSteuerBlock block;
    block.Berechnen();
    EXPECT_EQ(block.Ergebnis, 1);
    EXPECT_EQ(block.Jahr, jahr);
    // The block shows the amount without sign and in whole euros, and the label carries the
    // direction. With b2 at -123.4 it reads "123 EUR" as a payment due; 0 and above count as a
    // refund.
    EXPECT_EQ(block.Wert, QString::number(std::fabs(b2), 'f', 0) + QStringLiteral(" EUR"));
    EXPECT_EQ(block.Bezeichnung, b2 < 0 ? QStringLiteral("Zu erwartende Steuernachzahlung:") : QStringLiteral("Zu erwartende Steuerrückerstattung:"));
}

// Every close of a file packs it and makes its backup copy, also when another file takes its place;
// the sample is not offered while it is the open file.
TEST_F(Programm, SwitchingFilesPacksAndBacksUpTheFileItCloses)
{
    SetPasswortDialogRunner([](bool) { return int(mrCancel); });
    const auto ohneDialog = qScopeGuard([] { SetPasswortDialogRunner(nullptr); });
    const QString eigene = kopie(QStringLiteral("Haushalt"));
    ASSERT_TRUE(OpenDatenbankDialog(eigene, QString(), true, false, false));
    QCoreApplication::removePostedEvents(w.get(), TMenuCommandEvent::EventType());
    const QString sicherungen = dir.filePath(QStringLiteral("Sicherungen"));
    // The copy must not pass as a sample database any more. Packing, the backup directory and the
    // number of backups are then stored in this file, because its own settings decide what happens
    // when it is closed.
    ObjUser().SetValue(QStringLiteral("IsBeispielDB"), false);
    ObjUser().SetDatenbankPacken(true);
    ObjUser().SetBackupPfad(sicherungen);
    ObjUser().SetAnzBackupDateien(3);
    ObjUser().Speichern();
    auto* tresor = w->findChild<QLabel*>(QStringLiteral("StatusDatentresor"));
    ASSERT_NE(tresor, nullptr);
    EXPECT_TRUE(tresor->text().startsWith(QStringLiteral("Datentresorname: "))) << tresor->text().toStdString();

    QAction* beispielMenue = w->findChild<QAction*>(QStringLiteral("mBspDBOeffnen"));
    ASSERT_NE(beispielMenue, nullptr);
    EXPECT_TRUE(beispielMenue->isEnabled());
    // A window the user maximised stays maximised when another file opens.
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    // Opens the sample while the own file is still open. Its closing, packing and backup happen
    // inside this call, so the results can be checked right after it.
    beispielMenue->trigger();
    QCoreApplication::removePostedEvents(w.get(), TMenuCommandEvent::EventType());
    ASSERT_TRUE(BeispielDatenbankOffen()) << meldungen().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(beispielMenue->isEnabled()) << "greyed while the sample is open";
    // The packed file takes the place of the open form: .pxz is there and .pxd is gone. The backup
    // carries a number, so the first one of Haushalt is Haushalt~1.pxz.
    EXPECT_TRUE(QFileInfo::exists(eigene + QStringLiteral(".pxz")));
    EXPECT_FALSE(QFileInfo::exists(eigene + QStringLiteral(".pxd")));
    EXPECT_TRUE(QFileInfo::exists(sicherungen + QStringLiteral("/Haushalt~1.pxz")));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);

    // Back through the recent file item: the packed file opens; the sample is offered again.
    QAction* eintrag = nullptr;
    for (QAction* a : w->findChildren<QAction*>())
        if (a->objectName().startsWith(QStringLiteral("ElMenuItem")) && a->isVisible() && a->toolTip().contains(QStringLiteral("Haushalt")))
            eintrag = a;
    ASSERT_NE(eintrag, nullptr);
    // Only the packed file is left on disk at this point, so this opening also proves that a file
    // can be unpacked again and keeps its name.
    eintrag->trigger();
    QCoreApplication::removePostedEvents(w.get(), TMenuCommandEvent::EventType());
    EXPECT_EQ(DbState().name, QStringLiteral("Haushalt"));
    EXPECT_TRUE(beispielMenue->isEnabled());
}

// A file that names a vault this machine does not know (restored without it): the start page's
// "Datentresor öffnen" gives it one and shows it; the vault dialog's new and existing vaults keep
// the file in the window and show their vault in the second panel.
TEST_F(Programm, AFileWithoutItsVaultGetsOneAndTheVaultDialogKeepsTheFile)
{
    namespace tr = platform::tresor;
    const QString eigene = kopie(QStringLiteral("Wiederhergestellt"));
    ASSERT_TRUE(OpenDatenbankDialog(eigene, QString(), true, false, false));
    QCoreApplication::removePostedEvents(w.get(), TMenuCommandEvent::EventType());
    ObjUser().SetValue(QStringLiteral("IsBeispielDB"), false);
    ObjUser().SetDatentresorname(QStringLiteral("Verloren"));
    ObjUser().SetDatentresorKennwort(DefaultDatenbankPasswort() + QStringLiteral("4711"));
    ObjUser().Speichern();
    // The precondition of the test: this machine has no file for the named vault. If one existed,
    // the program could simply open it.
    ASSERT_TRUE(tr::vaultFile(QStringLiteral("Verloren")).isEmpty());
    // As the program's start has them: the vault library and the start page.
    InitDatentresor();
    // Closed after the library was set up, so that an open vault later on is the work of the
    // command and not left over from the start.
    TresorClose();
    RunMainAction(action::ShowStartseite, 0);
    ASSERT_NE(FormSchaltzentrale(), nullptr);
    int verwaltet = 0;
    // Stands in for the administration dialog and counts its calls. The guard below installs the
    // program's own dialog again, even if a check ends the test early.
    tr::setAdminDialog([&verwaltet] {
        ++verwaltet;
        return 0;
    });
    const auto adminZurueck = qScopeGuard([] { InstallDatentresorAdmin(); });

    StartseitenBefehl(QStringLiteral("mDTOpen"));
    EXPECT_EQ(verwaltet, 1) << meldungen().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(TresorIsOpen());
    // Asks for the name now in the settings and not for "Verloren", since the file may have been
    // given a vault under another name.
    EXPECT_FALSE(tr::vaultFile(ObjUser().GetDatentresorname()).isEmpty());

    auto* datei = w->findChild<QLabel*>(QStringLiteral("LabelKeineDatenbank"));
    auto* tresor = w->findChild<QLabel*>(QStringLiteral("StatusDatentresor"));
    ASSERT_TRUE(datei && tresor);
    // Prepared before the command, which blocks in the dialog. The choice between a new and an
    // existing vault comes first, then the fields, and OK last.
    test::OnModal<TFormDTPasswort>([](TFormDTPasswort* d) {
        d->RadioNeu->click();
        d->EditDTName->setText(QStringLiteral("Haushaltstresor"));
        d->CheckPXAblage->setChecked(true);
        d->EditPasswort1->setText(QStringLiteral("sicher12345"));
        d->EditPasswort2->setText(QStringLiteral("sicher12345"));
        d->btnOk->click();
    });
    DispatchCommand(QStringLiteral("mDatentresor"));
    EXPECT_TRUE(DbState().open);
    // isVisibleTo asks whether the label would show if its window did, so the result does not
    // depend on whether the window itself is on the screen.
    EXPECT_FALSE(datei->isVisibleTo(w.get())) << "the window keeps its file";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Wiederhergestellt"));
    EXPECT_EQ(tresor->text(), QStringLiteral("Datentresorname: Haushaltstresor - Kennwort hinterlegt!"));

    // The existing vault chosen with its stored password is opened.
    TresorClose();
    test::OnModal<TFormDTPasswort>([](TFormDTPasswort* d) {
        d->RadioUebernehmen->click();
        // The vault made in the first part is chosen by its name, with the same password that was
        // given to it there.
        d->ComboDTName->setCurrentText(QStringLiteral("Haushaltstresor"));
        d->CheckPXAblage->setChecked(true);
        d->EditPasswort1->setText(QStringLiteral("sicher12345"));
        d->EditPasswort2->setText(QStringLiteral("sicher12345"));
        d->btnOk->click();
    });
    DispatchCommand(QStringLiteral("mDatentresor"));
    EXPECT_TRUE(TresorIsOpen()) << meldungen().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ObjUser().GetDatentresorname(), QStringLiteral("Haushaltstresor"));
    EXPECT_FALSE(datei->isVisibleTo(w.get()));
}
