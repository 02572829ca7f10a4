#pragma once
// The program's own wiring started on the sample database, for the pages' end-to-end tests: a fixed
// clock, the main window shown and enabled, message boxes answered by the test's script.
#include "app/CompositionRoot.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "base/MsgBox.h"
#include "platform/Clock.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/main/frmMain.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QVariant>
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
