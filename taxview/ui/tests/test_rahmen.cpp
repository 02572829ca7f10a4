// The page framework: page and action names, the menu builder, page switching with the
// unsaved-changes question, the form's keys, the deferred freeing of a page and the confirm action.
#include "taxview/ui/FrmBase.h"
#include "taxview/ui/pages/ErgebnisFrame.h"
#include "taxview/ui/taxviewerMain.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/ui/uSteuerDialoge.h"
#include "taxview/ui/uSteuerKern.h"
#include "taxview/ui/uSteuerStyle.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace px;
using namespace px::taxview;

namespace {

TEST(SteuerRahmen, NamenGetrimmtUndKlein)
{
    struct Fall {
        const char* name;
        int typ, aktion;
    };
    const Fall faelle[] = {{" FRMT_FAHRTEN ", frmt_fahrten, 0},    {"frmt_overview", frmt_overview, 0},
                           {"Frma_Close", 0, frma_close},          {"frma_play_video", 0, frma_play_video},
                           {"frmt_fahrten x", 0, 0},               {"", 0, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(GetFrameType(QString::fromLatin1(f.name)), f.typ);
        EXPECT_EQ(GetFrameAction(QString::fromLatin1(f.name)), f.aktion);
    }
    EXPECT_EQ(FrameActionName(frma_about), QStringLiteral("frma_about"));
}

// The form's text colour must leave a disabled button grey, or it looks clickable.
TEST(SteuerRahmen, GesperrteKnoepfeBleibenGrau)
{
    QWidget form;
    auto* knopf = new QPushButton(QStringLiteral("Übernehmen"), &form);
    knopf->setEnabled(false);
    StyleForm(&form);
    const QPalette p = knopf->palette();
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::ButtonText), p.color(QPalette::Active, QPalette::ButtonText));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::ButtonText), QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
}

TEST(SteuerRahmen, MenuNimmtDreissigZeichen)
{
    THTMLMenuBuilder m;
    EXPECT_EQ(m.AddLink(QString(30, QLatin1Char('a')), QStringLiteral("frmt_x"), 1), 1);
    EXPECT_EQ(m.AddLink(QString(31, QLatin1Char('a')), QStringLiteral("frmt_x"), 1), 0);
    EXPECT_EQ(m.AddLink(QStringLiteral("  kurz  "), QString(31, QLatin1Char('b')), 1), 0);
    EXPECT_EQ(m.Count(), 1);
    m.ClearEntries();
    m.AddHeader(QStringLiteral("Steuervorschau"));
    m.AddLink(QStringLiteral(" Grunddaten "), QStringLiteral("frmt_grunddaten"), 0);
    m.AddBreak();
    EXPECT_EQ(m.GetHTML(), QStringLiteral("<b>Steuervorschau</b><hr><br>"
                                          "<IMG src=\"idx:0\" align=\"middle\"><ind x=\"25\"><a href=\"frmt_grunddaten\">Grunddaten</a></ind><br>"
                                          "<br>"));
}

// A page that can hold unsaved changes; on confirm it writes a wage and, as the basic data page,
// another year into the record.
class TTestSeite : public TSteuerFrame {
public:
    TTestSeite(QWidget* parent, int type) : TSteuerFrame(parent, type) { BaueRahmen(QStringLiteral("Test"), true); }
    bool geaendert = false;
    int neuesJahr = 0;
    int geladen = 0;
    void LoadFrame() override { ++geladen; }
    bool IsModified() const override { return geaendert; }
    bool ApplyFrame() override
    {
        Kern->fall.einnahmen.bruttolohn1 = 12345;
        if (neuesJahr)
            Kern->fall.grunddaten.steuerjahr = std::uint16_t(neuesJahr);
        geaendert = false;
        return true;
    }
    void ApplyRefused() override {}
};

struct SteuerForm : test::TestDbFixture {
    std::unique_ptr<test::TempHome> home;
    std::unique_ptr<TSteuerKern> kern;
    std::unique_ptr<TFormSteuer> form;

    void SetUp() override
    {
        test::TestDbFixture::SetUp();
        home = std::make_unique<test::TempHome>();
        // The file holds 2004 and 2005; 2005 is the current year.
        exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 777 WHERE steuerjahr = 2004"));
        Oeffne();
    }
    // The window on the file as it stands.
    void Oeffne()
    {
        TSteuerStart s;
        s.datenbank = file();
        s.steuerBibliothek = QStringLiteral(PX_TAXCALC_LIB);
        kern = std::make_unique<TSteuerKern>(s);
        form = std::make_unique<TFormSteuer>(*kern, false);
        form->SeitenFabrik = [](int type, QWidget* parent) -> TSteuerFrame* {
            if (type == frmt_result)
                return new TErgebnisFrame(parent);
            return new TTestSeite(parent, type);
        };
        form->show();
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override
    {
        form.reset();
        kern.reset();
        home.reset();
        test::TestDbFixture::TearDown();
    }
    TTestSeite* Seite() const { return dynamic_cast<TTestSeite*>(form->CurrentPage()); }
};

TEST_F(SteuerForm, StartZeigtUeberblickMenuUndErgebnis)
{
    EXPECT_EQ(form->CurrentPageType(), frmt_overview);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Steuervorschau - Überblick (2005)"));
    EXPECT_EQ(form->Menu().Count(), 12);
    EXPECT_TRUE(form->AdvPanelMenu->text().contains(QStringLiteral("href=\"frmt_werbungskosten\"")));
    EXPECT_FALSE(form->LabelInfo->text().isEmpty());
    EXPECT_TRUE(boxes->requests().isEmpty());
}

// A year after those the preview computes, as the sample's: the window gives no figure and says in
// its result labels and on the result page which years it computes; 2004 in the same window has its
// figure again.
TEST_F(SteuerForm, JahrOhneSeinRechtZeigtKeinErgebnis)
{
    // The window closed first: closing stores the year it showed.
    form.reset();
    kern.reset();
    exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 40000, lohnsteuer1 = 7000, steuerjahr = 2025 WHERE steuerjahr = 2005"));
    exec(QStringLiteral("UPDATE Userdaten SET Wert = '2025' WHERE Eintrag = 'steuerjahr'"));
    Oeffne();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Steuervorschau - Überblick (2025)"));
    EXPECT_FALSE(kern->berechenbar);
    EXPECT_EQ(kern->ergebnis2, 0.0);
    EXPECT_EQ(form->LabelInfo->text(), QStringLiteral("Keine Berechnung für 2025:"));
    EXPECT_EQ(form->LabelErgebnis->text(), QStringLiteral("Die Berechnung umfasst die Steuerjahre 2004 bis 2006."));
    form->HandleAnchor(QStringLiteral("frmt_result"));
    auto* ergebnis = dynamic_cast<TErgebnisFrame*>(form->CurrentPage());
    ASSERT_NE(ergebnis, nullptr);
    const QString bericht = ergebnis->MemoReport->toPlainText();
    EXPECT_TRUE(bericht.contains(QStringLiteral("Die Berechnung umfasst die Steuerjahre 2004 bis 2006."))) << bericht.toStdString();
    EXPECT_TRUE(bericht.contains(QStringLiteral("Für das Steuerjahr 2025 wird keine Erstattung und keine Nachzahlung berechnet")));
    EXPECT_FALSE(bericht.contains(QStringLiteral("Steuerberech("))) << "no call of the library";

    exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 40000, lohnsteuer1 = 7000 WHERE steuerjahr = 2004"));
    kern->SetSteuerjahr(2004);
    EXPECT_TRUE(kern->berechenbar);
    EXPECT_EQ(form->LabelInfo->text(), kern->ergebnis2 < 0 ? QStringLiteral("Steuernachzahlung:") : QStringLiteral("Steuererstattung:"));
    EXPECT_TRUE(boxes->requests().isEmpty());
}

TEST_F(SteuerForm, SeitenwechselFragtNachAenderungen)
{
    form->HandleAnchor(QStringLiteral(" FRMT_FAHRTEN "));
    ASSERT_EQ(form->CurrentPageType(), frmt_fahrten);
    TTestSeite* fahrten = Seite();
    ASSERT_TRUE(fahrten);
    EXPECT_EQ(fahrten->geladen, 1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Steuervorschau - Fahrten und Dienstreisen (2005)"));
    fahrten->geaendert = true;
    // The current page's own link does nothing, not even ask.
    form->HandleAnchor(QStringLiteral("frmt_fahrten"));
    EXPECT_EQ(Seite(), fahrten);
    EXPECT_TRUE(boxes->requests().isEmpty());
    // Cancel keeps the page and its changes; OK discards them.
    Answers({mrCancel});
    form->HandleAnchor(QStringLiteral("frmt_einnahmen"));
    EXPECT_EQ(Seite(), fahrten);
    EXPECT_TRUE(fahrten->geaendert);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, UngespeichertFrage());
    Answers({mrOk});
    QPointer<TSteuerFrame> alt(fahrten);
    form->HandleAnchor(QStringLiteral("frmt_einnahmen"));
    EXPECT_EQ(form->CurrentPageType(), frmt_einnahmen);
    // Unknown names do nothing.
    form->HandleAnchor(QStringLiteral("frmt_gibtsnicht"));
    EXPECT_EQ(form->CurrentPageType(), frmt_einnahmen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alt.isNull());
}

TEST_F(SteuerForm, TastenDesFormulars)
{
    form->HandleAnchor(QStringLiteral("frmt_grunddaten"));
    QPointer<TSteuerFrame> vorher(form->CurrentPage());
    // Other modifiers than exactly Ctrl+Shift do nothing.
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->CurrentPageType(), frmt_grunddaten);
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(form->CurrentPageType(), frmt_result);
    // The former page goes only after the result page is shown.
    EXPECT_FALSE(vorher.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vorher.isNull());
    auto* ergebnis = qobject_cast<TErgebnisFrame*>(form->CurrentPage());
    ASSERT_TRUE(ergebnis);
    EXPECT_TRUE(ergebnis->MemoReport->toPlainText().contains(QStringLiteral("Steuerberechnung")));
    // On the result page Ctrl+Shift+E does nothing.
    TSteuerFrame* seite = form->CurrentPage();
    EXPECT_FALSE(form->FormKey(Qt::Key_E));
    EXPECT_EQ(form->CurrentPage(), seite);
    EXPECT_EQ(form->LastAction(), frma_result);
}

TEST_F(SteuerForm, SchliessenMitAenderungenFragt)
{
    form->HandleAnchor(QStringLiteral("frmt_abzuege"));
    Seite()->geaendert = true;
    Answers({mrCancel, mrCancel});
    form->DoFrameAction(frma_close);
    EXPECT_TRUE(form->isVisible());
    // Escape and the close box ask too.
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(boxes->requests().size(), 2);
    Answers({mrOk});
    form->DoFrameAction(frma_close);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(SteuerForm, UebernehmenAufGrunddatenSpeichertUnterAltemJahr)
{
    form->HandleAnchor(QStringLiteral("frmt_grunddaten"));
    Seite()->neuesJahr = 2004;
    EXPECT_TRUE(form->DoFrameAction(frma_confirm));
    EXPECT_EQ(scalar(QStringLiteral("SELECT bruttolohn1 FROM taxviewer WHERE steuerjahr = 2005")).toDouble(), 12345.0);
    EXPECT_EQ(kern->jahr, 2004);
    EXPECT_EQ(kern->fall.einnahmen.bruttolohn1, 777.0);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Steuervorschau - Grunddaten (2004)"));
    EXPECT_TRUE(boxes->requests().isEmpty());
}

} // namespace

namespace {

// Clicks the menu link with this target with the mouse: the label is walked with the mouse until
// it tells that the pointer stands on the link, and there it is clicked.
bool KlickeMenuLink(QLabel* menu, const QString& ziel)
{
    QString ueber;
    const auto verbindung = QObject::connect(menu, &QLabel::linkHovered, [&](const QString& h) { ueber = h; });
    for (int y = 2; y < menu->height(); y += 4)
        for (int x = 2; x < menu->width(); x += 8) {
            QTest::mouseMove(menu, QPoint(x, y));
            if (ueber == ziel) {
                QObject::disconnect(verbindung);
                QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(x, y));
                return true;
            }
        }
    QObject::disconnect(verbindung);
    ADD_FAILURE() << "no link " << ziel.toStdString() << " in the menu";
    return false;
}

// The menu's links carry the pictures of the image list; with a tutorial player installed the menu
// starts it, with the chapter as its only argument.
TEST_F(SteuerForm, MenuBilderUndVideoeinfuehrung)
{
    EXPECT_EQ(form->AdvPanelMenu->text().count(QStringLiteral("src=\"data:image/png;base64,")), 10) << form->AdvPanelMenu->text().left(300).toStdString();
    EXPECT_FALSE(form->AdvPanelMenu->text().contains(QStringLiteral("frma_play_video"))) << "no player, no link";
    for (int i = 0; i <= 10; ++i)
        EXPECT_FALSE(SteuerMenuBild(i).isEmpty()) << i;
    EXPECT_TRUE(SteuerMenuBild(11).isEmpty());

    // A player beside the main program: a script that writes what it was given.
    const QString ordner = home->file(QStringLiteral("programm"));
    ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("/Videos/vtx")));
    const QString ausgabe = home->file(QStringLiteral("gespielt.txt"));
    {
        QFile player(ordner + QStringLiteral("/Videos/tutorial"));
        ASSERT_TRUE(player.open(QIODevice::WriteOnly));
        player.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(ausgabe).toUtf8());
        player.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile kapitel(ordner + QStringLiteral("/Videos/vtx/kapitel_08.kap"));
        ASSERT_TRUE(kapitel.open(QIODevice::WriteOnly));
    }
    const QString key = TSteuerKern::FindProductKey();
    ASSERT_TRUE(WriteRegString(key, QStringLiteral("HomeDir"), ordner));
    kern->FindTutorial();
    ASSERT_TRUE(kern->tutorial.verfuegbar);
    form->BuildMenu();
    EXPECT_TRUE(form->AdvPanelMenu->text().contains(QStringLiteral("href=\"frma_play_video\"")));
    EXPECT_EQ(form->AdvPanelMenu->text().count(QStringLiteral("src=\"data:image/png;base64,")), 11);
    ASSERT_TRUE(KlickeMenuLink(form->AdvPanelMenu, QStringLiteral("frma_play_video")));
    EXPECT_EQ(form->LastAction(), frma_play_video);
    QFile gespielt(ausgabe);
    for (int i = 0; i < 100 && !gespielt.exists(); ++i)
        QTest::qWait(50);
    ASSERT_TRUE(gespielt.open(QIODevice::ReadOnly)) << "the player was not started";
    EXPECT_EQ(gespielt.readAll().trimmed(), QByteArray("8"));
}

// "Über Steuervorschau" in the menu: the about box names the income-tax library with the version
// its file carries.
TEST_F(SteuerForm, UeberSteuervorschauAusDemMenu)
{
    bool gezeigt = false;
    QTimer warte;
    QObject::connect(&warte, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TSteuerAboutDlg*>(QApplication::activeModalWidget());
        if (!d)
            return;
        warte.stop();
        gezeigt = true;
        EXPECT_EQ(d->edRechner->text(), QFileInfo(QStringLiteral(PX_TAXCALC_LIB)).fileName());
        EXPECT_EQ(d->edRechnerVersion->text(), QStringLiteral(PX_FILE_VERSION));
        d->reject();
    });
    warte.start(20);
    ASSERT_TRUE(KlickeMenuLink(form->AdvPanelMenu, QStringLiteral("frma_about")));
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(form->LastAction(), frma_about);
}

} // namespace
