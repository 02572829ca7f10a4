// The template choice on the test database: preselection by DruckIndex mod 1000, the correction
// added to the settings, the track bars' limit, the colour choice kept apart, and the dialog's keys.
#include "payments/print/frmUeberAuswahl.h"

#include "data/database/uDzoDatabase.h"
#include "entities/settings/uObjUser.h"
#include "testsupport/TestDb.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest/QTest>

using namespace px;
using namespace px::payments;

namespace {

struct Vorlagen : px::test::TestDbFixture {
    TDrucken& d() { return ObjUser().Drucken(); }
    void SetUp() override
    {
        TestDbFixture::SetUp();
        d().SetDefaultUeber(1);
        d().SetDefaultScheck(5);
        d().SetDefaultLast(8);
        d().SetOffSetX(0);
        d().SetOffSetY(0);
        d().SetFarbdruck(false);
    }
};

} // namespace

TEST_F(Vorlagen, PreselectionByCodeTheLaterRowWins)
{
    exec(QStringLiteral("INSERT INTO Druckvorlagen (DruckIndex,Type,Bezeichnung,OffSetX,OffSetY) VALUES (1003,1,'Kopie Volksbank',0,0)"));
    d().SetDefaultUeber(3);
    TVorlagenAuswahl m;
    m.Laden(GlobalDatabase, ObjUser(), VorlagenArt::Ueberweisung);
    ASSERT_GE(m.Auswahl, 0);
    EXPECT_EQ(m.Zeilen[m.Auswahl].DruckIndex, 1003);
    EXPECT_FALSE(m.IstStandard());
    // A kind whose code matches no row has no selection; OK then asks for one.
    d().SetDefaultLast(42);
    m.Laden(GlobalDatabase, ObjUser(), VorlagenArt::Lastschrift);
    EXPECT_EQ(m.Auswahl, -1);
    EXPECT_EQ(m.Ok(GlobalDatabase, ObjUser()), TVorlagenAuswahl::TOk::KeineAuswahl);
}

TEST_F(Vorlagen, OkWithoutChangeStoresNothingCorrectionsAccumulate)
{
    d().SetDefaultUeber(2);
    TVorlagenAuswahl m;
    m.Laden(GlobalDatabase, ObjUser(), VorlagenArt::Ueberweisung);
    EXPECT_EQ(m.Ok(GlobalDatabase, ObjUser()), TVorlagenAuswahl::TOk::Unveraendert);
    EXPECT_EQ(d().GetOffSetX(), 0);
    for (int i = 0; i < 2; ++i) {
        m.Laden(GlobalDatabase, ObjUser(), VorlagenArt::Ueberweisung);
        EXPECT_EQ(m.X, 0); // every opening starts from the current position
        m.SetX(2);
        m.SetY(50); // the track bar's limit
        EXPECT_EQ(m.Y, 30);
        EXPECT_EQ(m.Ok(GlobalDatabase, ObjUser()), TVorlagenAuswahl::TOk::Gespeichert);
    }
    EXPECT_EQ(d().GetOffSetX(), 4);
    EXPECT_EQ(d().GetOffSetY(), 60);
    EXPECT_EQ(scalar(QStringLiteral("SELECT OffSetX FROM Druckvorlagen WHERE DruckIndex=2")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT OffSetY FROM Druckvorlagen WHERE DruckIndex=2")).toInt(), 30);
    EXPECT_EQ(d().GetDefaultUeber(), 2);
}

TEST_F(Vorlagen, ColourChoiceIsKeptApartFromTheCorrection)
{
    d().SetOffSetX(3);
    TVorlagenAuswahl m;
    m.Laden(GlobalDatabase, ObjUser(), VorlagenArt::Ueberweisung);
    ASSERT_TRUE(m.IstStandard());
    m.SetFarbe(true);
    ASSERT_EQ(m.Ok(GlobalDatabase, ObjUser()), TVorlagenAuswahl::TOk::Gespeichert);
    EXPECT_TRUE(d().GetFarbdruck());
    EXPECT_EQ(d().GetOffSetX(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT OffSetX FROM Druckvorlagen WHERE DruckIndex=1")).toInt(), 100);
    // Black and white undoes it.
    m.Laden(GlobalDatabase, ObjUser(), VorlagenArt::Ueberweisung);
    EXPECT_TRUE(m.Farbe);
    m.SetFarbe(false);
    m.Ok(GlobalDatabase, ObjUser());
    EXPECT_FALSE(d().GetFarbdruck());
    EXPECT_EQ(d().GetOffSetX(), 3);
}

TEST_F(Vorlagen, DialogKeysEditsAndPages)
{
    d().SetDefaultScheck(6);
    TUeberAuswahlForm f;
    f.Fuellen(VorlagenArt::Scheck);
    EXPECT_EQ(f.HerstellerCbox->currentText(), QStringLiteral("Scheck Vordruck 1"));
    EXPECT_EQ(f.Seiten->currentIndex(), 0);
    // Typing 50 ends at the track bar's limit.
    f.EditY->setValue(50);
    EXPECT_EQ(f.K_TRACKY->value(), 30);
    EXPECT_EQ(f.EditY->value(), 30);
    // Down on the horizontal track bar moves the vertical one and the preview.
    f.EditY->setValue(0);
    const int y0 = f.ImageOffset->y();
    QTest::keyClick(f.K_TRACKX, Qt::Key_Down);
    EXPECT_EQ(f.K_TRACKY->value(), 1);
    EXPECT_EQ(f.ImageOffset->y(), y0 + 1);
    QTest::keyClick(f.EditX, Qt::Key_Right);
    EXPECT_EQ(f.K_TRACKX->value(), 1);
    EXPECT_EQ(f.EditX->value(), 1);
    f.btnOKClick();
    EXPECT_EQ(d().GetOffSetX(), 1);
    EXPECT_EQ(d().GetOffSetY(), 1);
    // The general sheet shows the colour page.
    f.HerstellerCbox->setCurrentIndex(0);
    EXPECT_EQ(f.Seiten->currentIndex(), 1);
}
