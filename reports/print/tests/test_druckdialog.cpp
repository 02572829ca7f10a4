// The page list of the print dialog and the dialog itself on a test printer list.
#include "reports/print/frmDruDlg.h"
#include "reports/print/uSeitenListe.h"
#include "reports/print/tests/TestDrucker.h"

#include "base/MsgBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace px::reports {
namespace {

TEST(SeitenListe, ParsedPagesOrTheFailingItem)
{
    struct Fall {
        const char* text;
        QList<int> seiten;
        bool ok;
        const char* fehler;
    };
    const Fall faelle[] = {
        {"1;3;5-12", {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}, true, ""},
        {"3;1;1", {1, 3}, true, ""},
        {"5-5", {}, false, "5-5"},
        {"7-3", {}, false, "7-3"},
        {"4-", {}, false, "4-"},
        {"1;;2", {1, 2}, true, ""},
        {"1--3", {1, 2, 3}, true, ""},
        {";;", {}, false, ""},
        {"--", {}, false, ""},
        {"-", {}, false, ""},
        {"2;7-3;9;x", {2, 9}, false, "x"}, // the last failing item is named; the others still count
        {"0", {}, false, "0"},
        {"8-99999999999999999999", {8, 9, 10, 11, 12}, true, ""}, // capped at the page count
        {"99999999999999999999", {12}, true, ""},
        {";5", {5}, true, ""},
    };
    for (const Fall& f : faelle) {
        TSeitenListe l(12);
        EXPECT_EQ(l.Parse(QString::fromUtf8(f.text)), f.ok) << f.text;
        EXPECT_EQ(l.Seiten(), f.seiten) << f.text;
        EXPECT_EQ(l.FehlerPosten(), QString::fromUtf8(f.fehler)) << f.text;
    }
}

TEST(SeitenListe, AnyTextEndsWithoutCrash)
{
    const QString zeichen = QStringLiteral("0123456789-;; x");
    quint32 z = 12345;
    for (int i = 0; i < 2000; ++i) {
        QString t;
        const int n = int(z % 12);
        for (int k = 0; k < n; ++k) {
            z = z * 1103515245u + 12345u;
            t += zeichen[int((z >> 16) % zeichen.size())];
        }
        z = z * 1103515245u + 12345u;
        TSeitenListe l(500);
        l.Parse(t);
        for (int s : l.Seiten())
            ASSERT_TRUE(s >= 1 && s <= 500) << qPrintable(t);
    }
}

TEST(SeitenListe, NextPageRunsOutOnceThenStartsAgain)
{
    TSeitenListe l;
    ASSERT_TRUE(l.Parse(QStringLiteral("2;4")));
    int s = 0;
    EXPECT_TRUE(l.Naechste(s));
    EXPECT_EQ(s, 2);
    EXPECT_TRUE(l.Naechste(s));
    EXPECT_EQ(s, 4);
    EXPECT_FALSE(l.Naechste(s));
    EXPECT_TRUE(l.Naechste(s));
    EXPECT_EQ(s, 2);
}

class DruckDialogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<test::TTestDrucker> drucker = std::make_shared<test::TTestDrucker>(dir.path());
    void SetUp() override { SetDruckerListe(drucker); }
    void TearDown() override { SetDruckerListe(nullptr); }
    // Answers the next dialog with the action, then OK.
    static void Antwort(std::function<void(TFormDruDlg&)> tun)
    {
        QTimer::singleShot(0, [tun] {
            auto* d = qobject_cast<TFormDruDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            tun(*d);
        });
    }
};

TEST_F(DruckDialogTest, PrinterInformationAndRecord)
{
    TFormDruDlg d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Drucken"));
    ASSERT_EQ(d.CBName()->count(), 2);
    EXPECT_EQ(d.CBName()->itemText(1), QStringLiteral("Buero ")) << "listed up to the blank before \" an \"";
    EXPECT_EQ(d.LblStatus()->text(), QStringLiteral("Bereit"));
    EXPECT_EQ(d.LblTyp()->text(), QStringLiteral("Rasterdrucker"));
    EXPECT_EQ(d.LblOrt()->text(), QString());
    d.CBName()->setCurrentIndex(1);
    EXPECT_EQ(d.LblStatus()->text(), QStringLiteral("Druckt"));
    EXPECT_EQ(d.LblOrt()->text(), QStringLiteral("server2"));
    // Editing the list chooses "Seiten"; letters are refused, Backspace edits.
    d.show();
    d.EditSeiten()->setFocus();
    QTest::keyClicks(d.EditSeiten(), QStringLiteral("1;a3-5x"));
    EXPECT_EQ(d.EditSeiten()->text(), QStringLiteral("1;3-5"));
    QTest::keyClick(d.EditSeiten(), Qt::Key_Backspace);
    EXPECT_EQ(d.EditSeiten()->text(), QStringLiteral("1;3-"));
    EXPECT_TRUE(d.RbSeiten()->isChecked());
    d.Anzahl()->setValue(3);
    d.BtnOKClick();
    EXPECT_TRUE(d.Druck().akzeptiert);
    EXPECT_EQ(d.Druck().druckerIndex, 1);
    EXPECT_EQ(d.Druck().kopien, 3);
    EXPECT_TRUE(d.Druck().seiten);
    EXPECT_EQ(d.Druck().seitenListe, QStringLiteral("1;3-"));
}

TEST_F(DruckDialogTest, ExecParsesTheListOrShowsTheFailingItem)
{
    auto msg = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scope(msg);
    shell::TDruckDlgArray druck;
    Antwort([](TFormDruDlg& d) {
        d.RbSeiten()->setChecked(true);
        d.EditSeiten()->setText(QStringLiteral("1;7-3;5-5"));
        d.BtnOKClick();
    });
    EXPECT_FALSE(ExecDruckDialog(druck, true, -1, {}, {}));
    ASSERT_EQ(msg->requests().size(), 1);
    EXPECT_EQ(msg->requests()[0].text, QStringLiteral("Fehler in Seitenangabe!\n\rAusdruck: 5-5"));

    // An empty list with "Seiten" prints everything.
    Antwort([](TFormDruDlg& d) {
        d.RbSeiten()->setChecked(true);
        d.BtnOKClick();
    });
    ASSERT_TRUE(ExecDruckDialog(druck, true, -1, {}, {}));
    EXPECT_TRUE(druck.alles);
    EXPECT_FALSE(druck.seiten);

    Antwort([](TFormDruDlg& d) {
        d.RbSeiten()->setChecked(true);
        d.EditSeiten()->setText(QStringLiteral("3;1;1"));
        d.BtnOKClick();
    });
    ASSERT_TRUE(ExecDruckDialog(druck, true, -1, {}, {}));
    int s = 0;
    QList<int> seiten;
    while (NextPrintPage(s))
        seiten << s;
    EXPECT_EQ(seiten, (QList<int>{1, 3}));

    // Cancel: false and the record untouched.
    druck.kopien = 7;
    Antwort([](TFormDruDlg& d) { d.reject(); });
    EXPECT_FALSE(ExecDruckDialog(druck, true, -1, {}, {}));
    EXPECT_EQ(druck.kopien, 7);
}

TEST_F(DruckDialogTest, PrinterIndexAndExtraButton)
{
    shell::TDruckDlgArray druck;
    int vorschau = 0;
    Antwort([](TFormDruDlg& d) {
        EXPECT_EQ(d.CBName()->currentIndex(), 1);
        EXPECT_TRUE(d.BtnUserDef()->isVisible());
        EXPECT_EQ(d.BtnUserDef()->text(), QStringLiteral("Vorschau"));
        d.BtnUserDef()->click();
        d.BtnOKClick();
    });
    ASSERT_TRUE(ExecDruckDialog(druck, true, 1, QStringLiteral("Vorschau"), [&] { ++vorschau; }));
    EXPECT_EQ(vorschau, 1);
    EXPECT_EQ(druck.druckerIndex, 1);
    // An index outside the list is ignored: the current printer stays; without callback no button.
    Antwort([](TFormDruDlg& d) {
        EXPECT_EQ(d.CBName()->currentIndex(), 0);
        EXPECT_FALSE(d.BtnUserDef()->isVisible());
        EXPECT_FALSE(d.RbSeiten()->isEnabled()) << "page choice off";
        d.BtnOKClick();
    });
    ASSERT_TRUE(ExecDruckDialog(druck, false, 5, {}, {}));
    EXPECT_EQ(druck.druckerIndex, 0);
}

} // namespace
} // namespace px::reports
