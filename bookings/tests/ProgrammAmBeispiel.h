#pragma once
// The program's own wiring started on the sample database, for the pages' end-to-end tests: a fixed
// clock, the main window shown and enabled, message boxes answered by the test's script.
#include "app/CompositionRoot.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "base/MsgBox.h"
#include "platform/Clock.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/frmMain.h"
#include "testsupport/MenuWalk.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QVariant>
#include <QMenu>
#include <QToolButton>
#include <QWidget>
#include <memory>

namespace px::bookings::e2e {

// The first column of the first row of a query on the open file.
inline QVariant Wert(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    return q->GetDataSet()->RecordCount() > 0 ? q->GetDataSet()->Field(0).Value() : QVariant();
}

#ifdef PX_SCREENS_DIR
// A picture of the widget into the build's screens folder.
inline void Grab(QWidget* w, const QString& name)
{
    const QString dir = QStringLiteral(PX_SCREENS_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name))) << name.toStdString();
}
#endif

class ProgrammAmBeispiel : public ::testing::Test {
protected:
    // Runs a command as a user reaches it: its bar button when the bar shows it, else its menu item
    // (or the item of a command that runs it), through the menus with the mouse.
    bool UeberMenue(const QString& befehl)
    {
        if (auto* b = w->findChild<QToolButton*>(befehl); b && b->isEnabled()) {
            if (b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton);
                return true;
            }
            // A button the window is too narrow for sits in the overflow menu under "Hilfe".
            auto* hilfe = w->findChild<QToolButton*>(QStringLiteral("btnHilfe"));
            QMenu* mehr = hilfe ? hilfe->menu() : nullptr;
            for (QAction* a : mehr ? mehr->actions() : QList<QAction*>())
                if (a->text() == b->text()) {
                    mehr->popup(hilfe->mapToGlobal(QPoint(0, hilfe->height())));
                    QTest::mouseClick(mehr, Qt::LeftButton, {}, mehr->actionGeometry(a).center());
                    return true;
                }
        }
        QStringList pfad = ::px::test::MenuPathOf(*w, befehl);
        for (const shell::TCommandRow& row : shell::CommandTable())
            if (pfad.isEmpty() && row.kind == shell::TCommandActionKind::Alias && row.target == befehl)
                pfad = ::px::test::MenuPathOf(*w, row.name);
        if (pfad.isEmpty()) {
            ADD_FAILURE() << "no menu item or bar button runs " << befehl.toStdString();
            return false;
        }
        return ::px::test::ClickMenu(*w, pfad);
    }

    void SetUp() override
    {
        // The day the sample database was made for (the clock the test main starts on).
        platform::setFixedNow(QDateTime(platform::now().date(), QTime(10, 0)));
        app::InstallProgramServices();
        w = std::make_unique<shell::TFormMain>();
        app::InstallMainWindow(*w);
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
        w->resize(1200, 800);
        w->show();
        ASSERT_TRUE(shell::OpenBeispielDatenbank());
        QCoreApplication::removePostedEvents(w.get(), shell::TMenuCommandEvent::EventType());
        // The start's last step enables the window; its notices and assistants are not this test's.
        w->setEnabled(true);
    }
    void TearDown() override
    {
        shell::CloseDatenbankUI(true, false);
        scoped.reset();
        app::RemoveMainWindow();
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMsgBoxHandler(nullptr);
        platform::resetClock();
    }
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    std::unique_ptr<ScopedMsgBoxHandler> scoped;
    std::unique_ptr<shell::TFormMain> w;
};

} // namespace px::bookings::e2e
