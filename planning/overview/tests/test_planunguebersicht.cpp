// The planning overview: seven fixed rows, and each row (Enter, double click) opening the same
// command as its work-area link.
#include "planning/overview/frmPlanungUebersicht.h"

#include "shell/commands/uHistory.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace px;
using namespace px::planning;
using namespace px::test;

namespace {

// Each test gets a dispatcher that records the command in befehle and reports success, so nothing
// is really opened and the order of calls can be read back.
struct Uebersicht : TestDbFixture {
    QWidget host;
    QStringList befehle;
    void SetUp() override
    {
        TestDbFixture::SetUp();
        shell::TObjHistory::Instance().SetHost(&host);
        shell::SetCommandDispatcher([this](const QString& c) {
            befehle << c;
            return true;
        });
        InstallPlanungUebersicht();
    }
    void TearDown() override
    {
        // The dispatcher goes first because its lambda holds this fixture's address. Deferred
        // deletions are then delivered by hand, since no event loop runs between tests to do it,
        // and they are done before the database fixture ends.
        shell::SetCommandDispatcher(nullptr);
        frmPlanungUebersicht::destroyForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestDbFixture::TearDown();
    }
};

TEST_F(Uebersicht, ZeilenUndLinksOeffnenDasselbe)
{
    exec(QStringLiteral("DELETE FROM Berichte"));
    frmPlanungUebersicht::generateForm();
    frmPlanungUebersicht::showForm(0);
    TFormPlanungUebersicht* f = FormPlanungUebersicht();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->mdPlanung->rowCount(), 7) << "whatever the database holds";
    EXPECT_EQ(f->mdPlanung->item(4, 1)->text(), QStringLiteral("Steuervorschau"));
    ASSERT_EQ(f->Anker().size(), 7);
    for (int zeile = 0; zeile < 7; ++zeile) {
        SCOPED_TRACE(zeile);
        befehle.clear();
        f->tblPlanungen->setFocus();
        f->tblPlanungen->selectRow(zeile);
        QTest::keyClick(f->tblPlanungen, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->OnAnchor(f->Anker()[zeile]));
        // Exactly two entries: index 0 comes from the key press and index 1 from the link. A key
        // handled twice would fail here before the comparison.
        ASSERT_EQ(befehle.size(), 2);
        EXPECT_EQ(befehle[0], befehle[1]);
    }
    befehle.clear();
    f->tblPlanungen->selectRow(4);
    QTest::keyClick(f->tblPlanungen, Qt::Key_Enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(befehle, QStringList{QStringLiteral("mSteuerVorschau")});
    EXPECT_FALSE(f->OnAnchor(QStringLiteral("mUnbekannt")));
    // Row IDs end at 7. The count stays at the one command left from the Enter above, so neither
    // the unknown anchor nor ID 8 has dispatched anything.
    f->WMOeffnen(8);
    EXPECT_EQ(befehle.size(), 1);
}

} // namespace
