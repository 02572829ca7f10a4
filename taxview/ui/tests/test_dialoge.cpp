// The module's message dialog (buttons, default and Escape answers, captions), the service behind
// MyMessageDlg, the about dialog and the style of forms.
#include "taxview/ui/uSteuerDialoge.h"
#include "taxview/ui/uSteuerStyle.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/ui/uSteuerKern.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace px;
using namespace px::taxview;

namespace {

QStringList Captions(const TSteuerMeldungDlg& d)
{
    QStringList c;
    for (QPushButton* k : d.Knoepfe)
        c << k->text();
    return c;
}

TEST(SteuerMeldung, OkUndAbbrechen)
{
    struct Fall {
        const char* name;
        int taste; // 0: click the button
        int knopf;
        int erwartet;
    };
    const Fall faelle[] = {{"Escape", Qt::Key_Escape, -1, mrCancel},
                           {"Enter trifft OK", Qt::Key_Return, -1, mrOk},
                           {"OK", 0, 0, mrOk},
                           {"Abbrechen", 0, 1, mrCancel}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TSteuerMeldungDlg d(QStringLiteral("Frage?"), mtConfirmation, mbOk | mbCancel);
        d.show();
        ASSERT_EQ(Captions(d), (QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen")}));
        EXPECT_TRUE(d.Knoepfe[0]->isDefault());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Bestätigen"));
        if (f.taste)
            QTest::keyClick(d.Knoepfe[0], Qt::Key(f.taste));
        else
            QTest::mouseClick(d.Knoepfe[f.knopf], Qt::LeftButton);
        EXPECT_EQ(d.result(), f.erwartet);
    }
}

TEST(SteuerMeldung, StandardUndAbbruchJeKnopfsatz)
{
    // Escape answers Abbrechen, else Nein, else OK; Enter OK, else Ja, else Wiederholen.
    EXPECT_EQ(MeldungsAbbruch(mbYes | mbNo), mrNo);
    EXPECT_EQ(MeldungsAbbruch(mbOk), mrOk);
    EXPECT_EQ(MeldungsAbbruch(mbYes | mbNo | mbCancel), mrCancel);
    EXPECT_EQ(MeldungsStandard(mbYes | mbNo), mrYes);
    EXPECT_EQ(MeldungsStandard(mbRetry | mbCancel), mrRetry);
    TSteuerMeldungDlg d(QStringLiteral("x"), mtWarning, mbYes | mbNo | mbYesToAll | mbNoToAll);
    EXPECT_EQ(Captions(d), (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("&Alle Nein"),
                                        QStringLiteral("A&lle Ja")}));
}

TEST(SteuerMeldung, ArtVierOhneSymbolMitProgrammtitel)
{
    QApplication::setApplicationName(QStringLiteral("Pennox"));
    TSteuerMeldungDlg ohne(QStringLiteral("<b>Kategorie</b>"), mtNone, mbOk);
    EXPECT_EQ(ohne.Symbol, nullptr);
    EXPECT_EQ(ohne.windowTitle(), QStringLiteral("Pennox"));
    // Outside text is never markup.
    EXPECT_EQ(ohne.Text->textFormat(), Qt::PlainText);
    TSteuerMeldungDlg fehler(QStringLiteral("x"), mtError, mbOk);
    EXPECT_NE(fehler.Symbol, nullptr);
    EXPECT_EQ(fehler.windowTitle(), QStringLiteral("Fehler"));
}

TEST(SteuerMeldung, MyMessageDlgGehtUeberDenDienst)
{
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrCancel});
    ScopedMsgBoxHandler scoped(boxes);
    EXPECT_EQ(MyMessageDlg(QStringLiteral("Zeile 1\r\nZeile 2"), mtConfirmation, mbOk | mbCancel), mrCancel);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].kind, mtConfirmation);
    EXPECT_EQ(boxes->requests()[0].buttons, mbOk | mbCancel);
}

TEST(SteuerAbout, DatenmodulNichtGefundenUndF5)
{
    TSteuerOptionen o;
    o.modulDatei = QStringLiteral("/opt/pennox/lib/taxview.so");
    o.modulVersion = QStringLiteral("1.0.0.0");
    o.steuerBibliothek = QCoreApplication::applicationFilePath(); // a file that exists
    TSteuerAboutDlg d(o, false);
    d.show();
    EXPECT_EQ(d.edModul->text(), QStringLiteral("taxview.so"));
    EXPECT_EQ(d.edDaten->text(), QStringLiteral("nicht gefunden"));
    EXPECT_EQ(d.edRechner->text(), QFileInfo(o.steuerBibliothek).fileName());
    QTest::keyClick(&d, Qt::Key_F5);
    EXPECT_EQ(d.edRechner->text(), o.steuerBibliothek);
    EXPECT_EQ(d.edDaten->text(), QStringLiteral("nicht gefunden"));
    QTest::keyClick(&d, Qt::Key_F5);
    EXPECT_EQ(d.edModul->text(), QStringLiteral("taxview.so"));
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

// The about box lists the preview module and the income-tax library with the versions their files carry.
TEST(SteuerAbout, ModuleMitIhrenVersionen)
{
    test::TempHome home;
    TSteuerStart s;
    s.ohneFenster = true;
    s.modulDatei = QStringLiteral(PX_TAXVIEW_LIB);
    s.steuerBibliothek = QStringLiteral(PX_TAXCALC_LIB);
    TSteuerKern k(s);
    ASSERT_TRUE(k.bibliothekGeladen);
    EXPECT_EQ(k.optionen.modulVersion, QStringLiteral(PX_FILE_VERSION));
    EXPECT_EQ(k.optionen.steuerBibliothekVersion, QStringLiteral(PX_FILE_VERSION));
    TSteuerAboutDlg d(k.optionen, false);
    d.show();
    EXPECT_EQ(d.edModul->text(), QFileInfo(QStringLiteral(PX_TAXVIEW_LIB)).fileName());
    EXPECT_EQ(d.edModulVersion->text(), QStringLiteral(PX_FILE_VERSION));
    EXPECT_EQ(d.edRechner->text(), QFileInfo(QStringLiteral(PX_TAXCALC_LIB)).fileName());
    EXPECT_EQ(d.edRechnerVersion->text(), QStringLiteral(PX_FILE_VERSION));
    // A file without the mark has no version.
    EXPECT_TRUE(GetFileVersion(QCoreApplication::applicationFilePath()).isEmpty());
    EXPECT_TRUE(GetFileVersion(QStringLiteral("/gibt/es/nicht")).isEmpty());
}

TEST(SteuerStyle, FormUndMarkierteLabels)
{
    QWidget form;
    auto* normal = new QLabel(QStringLiteral("a"), &form);
    auto* titel = new QLabel(QStringLiteral("b"), &form);
    titel->setProperty("tag", 1);
    QFont gross;
    gross.setPixelSize(13);
    titel->setFont(gross);
    StyleForm(&form);
    EXPECT_EQ(form.palette().color(QPalette::Window), farbe::Hintergrund);
    EXPECT_EQ(normal->font().pointSize(), 8);
    EXPECT_EQ(titel->font().pixelSize(), 13);
    auto* edit = new QLineEdit(&form);
    SetFocusColor(edit);
    EXPECT_EQ(edit->palette().color(QPalette::Base), farbe::Fokus);
    SetNormalColor(edit);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
}

} // namespace

namespace {
TEST(SteuerHilfe, SeitenDerFensterSindInstalliert)
{
    for (const char* topic : {"FORMTAXVIEWER", "SteuerAbout"})
        EXPECT_FALSE(SteuerHilfeDatei(QString::fromLatin1(topic)).isEmpty()) << topic;
    EXPECT_TRUE(SteuerHilfeDatei(QStringLiteral("gibtsnicht")).isEmpty());
}
} // namespace
