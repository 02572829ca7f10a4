// The basic data page: the year range, the marital status with the alone group and the spouse's
// fields, children in halves stored in tenths and refused above the income-tax library's limit,
// church-tax rates, birthdays in the fixed format, and a new year applied at once.
#include "taxview/ui/pages/GrunddatenFrame.h"
#include "taxview/ui/taxviewerMain.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/ui/uSteuerKern.h"
#include "base/NumberDate.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace px;
using namespace px::taxview;

namespace {

struct Grunddaten : test::TestDbFixture {
    std::unique_ptr<test::TempHome> home;
    std::unique_ptr<TSteuerKern> kern;
    std::unique_ptr<QWidget> fenster;
    TGrunddatenFrame* seite = nullptr;

    void SetUp() override
    {
        test::TestDbFixture::SetUp();
        home = std::make_unique<test::TempHome>();
        TSteuerStart s;
        s.datenbank = file();
        s.steuerBibliothek = QStringLiteral(PX_TAXCALC_LIB);
        kern = std::make_unique<TSteuerKern>(s);
        ASSERT_TRUE(kern->LoadData(true));
        fenster = std::make_unique<QWidget>();
    }
    void Laden()
    {
        seite = new TGrunddatenFrame(fenster.get());
        seite->Kern = kern.get();
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        seite->LoadFrame();
    }
    TSteuerGrunddaten& G() { return kern->fall.grunddaten; }
    void TearDown() override
    {
        fenster.reset();
        kern.reset();
        home.reset();
        test::TestDbFixture::TearDown();
    }
};

TEST_F(Grunddaten, JahrFamilienstandUndSpalten)
{
    G().familienstand = 1;
    G().alleinestehend = false;
    G().religion2 = 8;
    G().geburtstag2 = toDayNumber(QDate(1980, 5, 6));
    Laden();
    EXPECT_EQ(seite->SCEditYear->text(), QStringLiteral("2005"));
    EXPECT_TRUE(seite->SCSpinButtonYear->isEnabled());
    EXPECT_EQ(seite->SCSpinButtonYear->minimum(), 2004);
    EXPECT_EQ(seite->SCSpinButtonYear->maximum(), 2006);
    EXPECT_EQ(seite->SCCmbBFamilienstand->itemText(2), QStringLiteral("in 2004 verwitwet"));
    EXPECT_TRUE(seite->SCCmbBFamilienstand->hasFocus());
    // A single person: the alone group shows the stored flag, the spouse's fields are disabled.
    EXPECT_TRUE(seite->GroupBoxAlleine->isEnabled());
    EXPECT_TRUE(seite->SCRBtnAlleineNein->isChecked());
    EXPECT_FALSE(seite->SCPopupCalendarGeburtFrau->isEnabled());
    EXPECT_FALSE(seite->SCCmbBKircheFrau->isEnabled());
    EXPECT_FALSE(seite->IsModified());

    // Married: the group is disabled with nothing ticked; the spouse's fields open.
    seite->SCCmbBFamilienstand->setCurrentIndex(1);
    EXPECT_FALSE(seite->GroupBoxAlleine->isEnabled());
    EXPECT_FALSE(seite->SCRBtnAlleineJa->isChecked());
    EXPECT_FALSE(seite->SCRBtnAlleineNein->isChecked());
    EXPECT_TRUE(seite->SCCmbBKircheFrau->isEnabled());
    EXPECT_TRUE(seite->IsModified());
    // Back to single after ticking "ja" meanwhile: the ticks come from the stored flag.
    seite->SCCmbBFamilienstand->setCurrentIndex(0);
    seite->SCRBtnAlleineJa->click();
    seite->SCCmbBFamilienstand->setCurrentIndex(2);
    seite->SCCmbBFamilienstand->setCurrentIndex(0);
    EXPECT_TRUE(seite->SCRBtnAlleineNein->isChecked());
    EXPECT_FALSE(seite->IsModified());

    // A married couple is stored as living alone; the spouse's values stayed as stored.
    seite->SCCmbBFamilienstand->setCurrentIndex(1);
    ASSERT_TRUE(seite->ApplyFrame());
    EXPECT_EQ(G().familienstand, 2);
    EXPECT_TRUE(G().alleinestehend);
    EXPECT_EQ(G().religion2, 8);
    EXPECT_EQ(dateFromDayNumber(G().geburtstag2), QDate(1980, 5, 6));
    EXPECT_FALSE(seite->IsModified());
}

TEST_F(Grunddaten, KirchensteuersatzWieGespeichert)
{
    struct Fall {
        int gespeichert;
        const char* angezeigt;
    };
    const Fall faelle[] = {{0, "keine"}, {8, "8 %"}, {9, "9 %"}, {5, ""}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        G().religion1 = f.gespeichert;
        Laden();
        EXPECT_EQ(seite->SCCmbBKircheMann->currentText(), QString::fromUtf8(f.angezeigt));
        // Another change and apply: the rate stays as stored.
        seite->SCSpinBtnUnter18->setValue(2);
        ASSERT_TRUE(seite->ApplyFrame());
        EXPECT_EQ(G().religion1, f.gespeichert);
        G().kinderunter18 = 0;
        delete seite;
    }
}

TEST_F(Grunddaten, KinderInHalbenUndHoechstensZwoelf)
{
    Laden();
    // Arrow keys step the spin; the edit shows halves with a decimal comma.
    seite->SCSpinBtnUnter18->setFocus();
    QTest::keyClick(seite->SCSpinBtnUnter18, Qt::Key_Up);
    EXPECT_EQ(seite->SCSpinBtnUnter18->Edit()->text(), QStringLiteral("0,5"));
    QTest::keyClick(seite->SCSpinBtnUnter18, Qt::Key_Up);
    QTest::keyClick(seite->SCSpinBtnUnter18, Qt::Key_Up);
    EXPECT_EQ(seite->SCSpinBtnUnter18->Edit()->text(), QStringLiteral("1,5"));
    EXPECT_TRUE(seite->IsModified());
    ASSERT_TRUE(seite->ApplyFrame());
    EXPECT_EQ(G().kinderunter18, 15);

    // 12.5 children in all: refused with the library's text, nothing written.
    seite->SCSpinBtnUnter18->setValue(23);
    seite->SCSpinBtnUeber18Ausbildung->setValue(2);
    EXPECT_EQ(seite->SCSpinBtnUnter18->Edit()->text(), QStringLiteral("11,5"));
    EXPECT_EQ(seite->SCSpinBtnUnter18->maximum(), 23);
    EXPECT_FALSE(seite->ApplyFrame());
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, ZuVieleKinderText());
    EXPECT_EQ(G().kinderunter18, 15);
    EXPECT_TRUE(seite->IsModified());
    // Twelve are taken.
    seite->SCSpinBtnUnter18->setValue(22);
    EXPECT_TRUE(seite->ApplyFrame());
    EXPECT_EQ(G().kinderunter18 + G().kinderueber18ausb, 120);
}

TEST_F(Grunddaten, GeburtstagImFestenFormat)
{
    G().geburtstag1 = toDayNumber(QDate(1975, 3, 4));
    Laden();
    TGeburtstagEdit* geb = seite->SCPopupCalendarGeburtMann;
    EXPECT_EQ(geb->text(), QStringLiteral("04.03.1975"));
    geb->setFocus();
    geb->selectAll();
    QTest::keyClicks(geb, QStringLiteral("31.02.1976"));
    EXPECT_FALSE(seite->IsModified());
    seite->SCSpinBtnUnter18->setValue(1);
    // While a birthday is no date, nothing can be applied.
    EXPECT_FALSE(seite->IsModified());
    EXPECT_FALSE(seite->ApplyFrame());
    // Escape brings back the last date taken from the field.
    QTest::keyClick(geb, Qt::Key_Escape);
    EXPECT_EQ(geb->text(), QStringLiteral("04.03.1975"));
    EXPECT_TRUE(seite->IsModified());
    geb->selectAll();
    QTest::keyClicks(geb, QStringLiteral("4.3.1975"));
    seite->SCCmbBKircheMann->setFocus();
    // Left while no date: it becomes 01.01.1970.
    EXPECT_EQ(geb->text(), QStringLiteral("01.01.1970"));
    EXPECT_TRUE(seite->IsModified());
    geb->setFocus();
    geb->selectAll();
    QTest::keyClicks(geb, QStringLiteral("05.03.1975"));
    ASSERT_TRUE(seite->ApplyFrame());
    EXPECT_EQ(dateFromDayNumber(G().geburtstag1), QDate(1975, 3, 5));
    // Help of the focused field, by tab order.
    EXPECT_TRUE(seite->SCPanelHelp->text().startsWith(QStringLiteral("Tragen Sie hier das Geburtsdatum ein.")));
}

// A step reaches every year the law computes (2004 to 2006) and those the file holds, though the
// file holds rows of 2004 and 2005 only; a year of neither (here today's) stays shown.
TEST_F(Grunddaten, JahrSchrittZuJedemJahrDesGesetzes)
{
    G().steuerjahr = 2023;
    Laden();
    EXPECT_EQ(seite->SCEditYear->text(), QStringLiteral("2023"));
    QList<int> jahre;
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) {
        QTest::keyClick(seite->SCSpinButtonYear, k);
        jahre << seite->SCSpinButtonYear->value();
    }
    EXPECT_EQ(jahre, (QList<int>{2006, 2005, 2004, 2004, 2005, 2006, 2023}));
}

TEST(GrunddatenOhneJahre, JahrFest)
{
    test::TempHome home;
    TSteuerStart s;
    s.ohneFenster = true;
    TSteuerKern kern(s);
    InitSteuerfall(kern.fall, 2006);
    QWidget w;
    auto* seite = new TGrunddatenFrame(&w);
    seite->Kern = &kern;
    seite->LoadFrame();
    EXPECT_FALSE(seite->SCSpinButtonYear->isEnabled());
    EXPECT_EQ(seite->SCSpinButtonYear->value(), 2006);
    EXPECT_EQ(seite->SCSpinButtonYear->maximum(), 2006);
}

TEST_F(Grunddaten, NeuesJahrSofortUebernommen)
{
    exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 777 WHERE steuerjahr = 2004"));
    exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 40000, lohnsteuer1 = 9000 WHERE steuerjahr = 2005"));
    ASSERT_TRUE(kern->LoadData(true));
    TFormSteuer form(*kern, false);
    form.show();
    QCoreApplication::sendPostedEvents();
    form.HandleAnchor(QStringLiteral("frmt_grunddaten"));
    auto* g = qobject_cast<TGrunddatenFrame*>(form.CurrentPage());
    ASSERT_TRUE(g);
    g->SCSpinBtnUnter18->setValue(2);
    // The spin's step saves the page under 2005, then loads and computes 2004.
    g->SCSpinButtonYear->stepBy(-1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT kinderunter18 FROM taxviewer WHERE steuerjahr = 2005")).toInt(), 10);
    EXPECT_EQ(kern->jahr, 2004);
    EXPECT_EQ(kern->fall.einnahmen.bruttolohn1, 777.0);
    EXPECT_EQ(g->SCEditYear->text(), QStringLiteral("2004"));
    EXPECT_FALSE(g->IsModified());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Steuervorschau - Grunddaten (2004)"));
    // The labels beside the menu give the figure of the year now shown, not of the one before.
    EXPECT_EQ(form.LabelErgebnis->text(), FormatGeld(std::fabs(kern->ergebnis2), 2));
    const QString figur2004 = form.LabelErgebnis->text();
    QTest::keyClick(g->SCSpinButtonYear, Qt::Key_Up);
    ASSERT_EQ(kern->jahr, 2005);
    EXPECT_EQ(form.LabelErgebnis->text(), FormatGeld(std::fabs(kern->ergebnis2), 2));
    EXPECT_NE(form.LabelErgebnis->text(), figur2004);
    EXPECT_TRUE(boxes->requests().isEmpty());
}

// In the window as it opens, the spouse's birthday is shown whole beside its calendar button.
TEST_F(Grunddaten, GeburtstagDerEhefrauUngekuerzt)
{
    TFormSteuer form(*kern, false);
    form.show();
    QCoreApplication::sendPostedEvents();
    form.HandleAnchor(QStringLiteral("frmt_grunddaten"));
    auto* g = qobject_cast<TGrunddatenFrame*>(form.CurrentPage());
    ASSERT_TRUE(g);
    QCoreApplication::processEvents();
    TGeburtstagEdit* frau = g->SCPopupCalendarGeburtFrau;
    const int knopf = frau->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, frau);
    EXPECT_GE(frau->width(), frau->fontMetrics().horizontalAdvance(QStringLiteral("28.09.1982")) + knopf + 8);
}

} // namespace

// The year of the law the file holds no row for: typed into the year box it is taken, starts from
// the basic data of the year before, and its interest reaches the other income; the focus stays in
// the year box, so the next arrow steps the year and leaves the marital status alone; the first
// save of that year adds its row.
TEST_F(Grunddaten, GetippteJahrOhneZeileWirdGenommen)
{
    exec(QStringLiteral("UPDATE taxviewer SET familienstand = 2 WHERE steuerjahr = 2005"));
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, KategorieID1, KategorieID2, "
                        "Kategorie2, Standort, Status, SplittID, Art, SteuerRelevanz) VALUES (99001, 1, %1, %1, 120.40, 'EUR', 131, 343, "
                        "'Zinsen Sparbuch', 3, 0, 0, 0, 0)")
             .arg(toDayNumber(QDate(2006, 6, 30))));
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM taxviewer WHERE steuerjahr = 2006")).toInt(), 0);
    ASSERT_TRUE(kern->LoadData(true));
    ASSERT_EQ(kern->jahr, 2005);
    TFormSteuer form(*kern, false);
    form.show();
    QApplication::setActiveWindow(&form);
    QCoreApplication::sendPostedEvents();
    form.HandleAnchor(QStringLiteral("frmt_grunddaten"));
    auto* g = qobject_cast<TGrunddatenFrame*>(form.CurrentPage());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->SCCmbBFamilienstand->currentIndex(), 1);

    QTest::mouseClick(g->SCEditYear, Qt::LeftButton);
    QTest::keyClick(g->SCSpinButtonYear, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(g->SCSpinButtonYear, QStringLiteral("2006"));
    EXPECT_EQ(kern->jahr, 2005); // not before the year is complete
    QTest::keyClick(g->SCSpinButtonYear, Qt::Key_Return);
    ASSERT_EQ(kern->jahr, 2006);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Steuervorschau - Grunddaten (2006)"));
    EXPECT_EQ(g->SCCmbBFamilienstand->currentIndex(), 1);
    EXPECT_EQ(kern->fall.ergebnis.kapitalsteuerfreisumme, 120);
    EXPECT_EQ(QApplication::focusWidget(), g->SCSpinButtonYear);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(kern->jahr, 2005);
    EXPECT_EQ(g->SCCmbBFamilienstand->currentIndex(), 1);
    EXPECT_EQ(kern->fall.ergebnis.kapitalsteuerfreisumme, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_EQ(kern->jahr, 2006);

    // A year no step reaches is not taken.
    QTest::keyClick(g->SCSpinButtonYear, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(g->SCSpinButtonYear, QStringLiteral("2003"));
    QTest::keyClick(g->SCSpinButtonYear, Qt::Key_Return);
    EXPECT_EQ(kern->jahr, 2006);

    g->SCSpinBtnUnter18->setValue(2);
    QTest::mouseClick(g->SCButtonConfirm, Qt::LeftButton);
    EXPECT_EQ(scalar(QStringLiteral("SELECT kinderunter18 * 10 + familienstand FROM taxviewer WHERE steuerjahr = 2006")).toInt(), 102);
    EXPECT_EQ(scalar(QStringLiteral("SELECT kinderunter18 FROM taxviewer WHERE steuerjahr = 2005")).toInt(), 0);
    EXPECT_TRUE(boxes->requests().isEmpty());
}
