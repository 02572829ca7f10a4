// The result and overview pages: the report as the log wrote it, an empty report before any run,
// the overview's fixed text, and the window's first screen and its report as pictures.
#include "taxview/ui/pages/ErgebnisFrame.h"
#include "taxview/ui/taxviewerMain.h"
#include "taxview/ui/uSteuerDialoge.h"
#include "taxview/ui/uSteuerKern.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace px;
using namespace px::taxview;

namespace {

// Renders the widget into a picture file. The folder comes from the build, and mkpath also
// succeeds if it already exists. A failed save marks the test as failed but lets it go on.
void Bild(QWidget* w, const QString& name)
{
    const QString dir = QStringLiteral(PX_SCREENS_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name))) << name.toStdString();
}

// Home and kernel are held by pointer so that they can be created after the base fixture's
// database is ready and released before it is taken down.
struct ErgebnisSeiten : test::TestDbFixture {
    std::unique_ptr<test::TempHome> home;
    std::unique_ptr<TSteuerKern> kern;

    void SetUp() override
    {
        test::TestDbFixture::SetUp();
        home = std::make_unique<test::TempHome>();
        // Runs after the base SetUp, which provides the database, and before the kernel opens the
        // file. The row for 2005 must already exist, since an UPDATE without a match changes
        // nothing and raises no error. The wage shows up again as 42.000 in the report.
        exec(QStringLiteral("UPDATE taxviewer SET bruttolohn1 = 42000, lohnsteuer1 = 8000 WHERE steuerjahr = 2005"));
        TSteuerStart s;
        s.datenbank = file();
        s.steuerBibliothek = QStringLiteral(PX_TAXCALC_LIB);
        kern = std::make_unique<TSteuerKern>(s);
    }
    void TearDown() override
    {
        // Undoes SetUp backwards: the kernel goes while its database and home still exist.
        kern.reset();
        home.reset();
        test::TestDbFixture::TearDown();
    }
};

TEST_F(ErgebnisSeiten, BerichtInSchreibreihenfolge)
{
    // Before any calculation run the report is empty.
    TErgebnisFrame leer;
    leer.Report = kern->Log().ReportText();
    leer.LoadFrame();
    EXPECT_TRUE(leer.MemoReport->toPlainText().isEmpty());
    EXPECT_TRUE(leer.MemoReport->isReadOnly());

    // Data first, then the calculation; only this run fills the log that the second page shows.
    ASSERT_TRUE(kern->LoadData(true));
    kern->DoSteuerberechnung();
    TErgebnisFrame seite;
    seite.Report = kern->Log().ReportText();
    seite.LoadFrame();
    // The log separates lines with a carriage return and a line feed, the text field returns plain
    // line feeds. Splitting each by its own separator lets the lines be compared in order.
    const QStringList zeilen = seite.MemoReport->toPlainText().split(QLatin1Char('\n'));
    const QStringList erwartet = kern->Log().ReportText().split(QStringLiteral("\r\n"));
    // Guards the comparison below, which would also hold for two empty reports.
    ASSERT_GT(zeilen.size(), 10);
    EXPECT_EQ(zeilen, erwartet);
    // No wait cursor may be left behind after calculating and loading.
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    // The only button closes; applying does nothing and succeeds.
    QList<int> aktionen;
    seite.FrameCallback = [&](int, int a, const QString&) {
        aktionen.append(a);
        return true;
    };
    // This page has no confirm button, so the pointer is null and shared code must check it before
    // use.
    EXPECT_FALSE(seite.SCButtonConfirm);
    seite.SCButtonClose->click();
    EXPECT_EQ(aktionen, QList<int>{frma_close});
    EXPECT_TRUE(seite.ApplyFrame());
    EXPECT_FALSE(seite.IsModified());
}

TEST_F(ErgebnisSeiten, UeberblickUndBilder)
{
    TFormSteuer form(*kern, false);
    form.resize(760, 520);
    form.show();
    // Delivers the pending layout events now, as no event loop runs here; otherwise text wrapping
    // and the picture could reflect an unfinished layout.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(form.CurrentPageType(), frmt_overview);
    auto* ueberblick = qobject_cast<TUeberblickFrame*>(form.CurrentPage());
    ASSERT_TRUE(ueberblick);
    const QString text = ueberblick->ElHTMLView->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Was ist die Steuervorschau?")));
    for (const char* s : {"- Individuelle Einstellungen", "- Buchungen mit Angabe einer Steuerkategorie",
                          "Die Steuererklärung auf dem Bierdeckel gibt es leider noch nicht.",
                          "alle für die Steuerberechnung erforderlichen Daten erfassen", "im jeweiligen Steuerjahr.",
                          "dies automatisch. So sehen"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // The page wraps the text to its width: a line break of a wider page would split words in two.
    EXPECT_FALSE(text.contains(QStringLiteral("-\n"))) << qPrintable(text);
    EXPECT_EQ(ueberblick->LabelTitel->text(), QStringLiteral("Überblick"));
    EXPECT_FALSE(form.LabelErgebnis->text().isEmpty());
    Bild(&form, QStringLiteral("steuervorschau.png"));

    ASSERT_TRUE(form.DoFrameAction(frma_result));
    auto* ergebnis = qobject_cast<TErgebnisFrame*>(form.CurrentPage());
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Steuervorschau - Ergebnis (2005)"));
    EXPECT_TRUE(ergebnis->MemoReport->toPlainText().contains(QStringLiteral("42.000")));
    // Objects released with deleteLater stay alive until this event is delivered, and plain
    // sendPostedEvents calls do not do that here. Any page waiting for deletion is gone before the
    // picture is taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Bild(&form, QStringLiteral("steuer-ergebnis.png"));
    ergebnis->SCButtonClose->click();
    EXPECT_FALSE(form.isVisible());
    // Closing from the result page must not raise a question, since nothing was changed.
    EXPECT_TRUE(boxes->requests().isEmpty());
}

// What a page shows cut: a label, field or list text wider than its widget, or a widget that reaches
// past the page's edge.
QStringList Abgeschnitten(QWidget* seite)
{
    QStringList befunde;
    // The page's own area, starting at 0,0. Widgets are mapped into the same coordinates before
    // they are compared with it.
    const QRect rand = seite->rect();
    // Falls back to the class name where a widget has no object name, so that each finding can
    // still be traced.
    const auto name = [](QWidget* w, const QString& text) {
        return QStringLiteral("%1 \"%2\"").arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(), text);
    };
    for (QWidget* w : seite->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the page did, so fields the page
        // itself hides are left out.
        if (!w->isVisibleTo(seite) || w->width() <= 0)
            continue;
        // Widgets may sit in nested containers, where their own position is relative to the
        // parent, hence the mapping to the page.
        const QRect r(w->mapTo(seite, QPoint(0, 0)), w->size());
        QString text;
        int platz = 0;
        auto* l = qobject_cast<QLabel*>(w);
        auto* k = qobject_cast<QAbstractButton*>(w);
        // Labels that wrap are left out, because they grow in height instead of being cut in
        // width; they then match no other branch and are skipped altogether.
        if ((l && !l->wordWrap() && !l->text().isEmpty()) || (k && !k->text().isEmpty())) {
            // A label or button is cut below its least size.
            text = l ? l->text() : k->text();
            if (w->minimumSizeHint().width() > w->width())
                befunde << name(w, text) + QStringLiteral(" braucht %1, hat %2").arg(w->minimumSizeHint().width()).arg(w->width());
            if (!rand.contains(r))
                befunde << name(w, text) + QStringLiteral(" reicht über den Rand der Seite");
            continue;
        } else if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->text().isEmpty()) {
            text = e->text();
            const QMargins m = e->textMargins();
            // Takes off the text margins and 8 more pixels for the frame and inner spacing. A
            // field 100 wide with a right margin of 20 has 72 left for its text.
            platz = e->width() - m.left() - m.right() - 8;
        } else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable() && c->count() > 0) {
            // Every entry the user may pick, as the closed list shows it.
            for (int i = 0; i < c->count(); ++i)
                if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > c->fontMetrics().horizontalAdvance(text))
                    text = c->itemText(i);
            // The style works out the room for the text without the arrow, from an option that
            // carries the box's current size and state.
            QStyleOptionComboBox o;
            o.initFrom(c);
            platz = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width();
        } else {
            // Empty fields and other widgets have nothing to measure. An editable combo box lands
            // here too, but its inner line edit is found as a child and checked on its own.
            continue;
        }
        // Shared by line edits and combo boxes: the needed width comes from the widget's own font,
        // so a larger font is noticed.
        if (w->fontMetrics().horizontalAdvance(text) > platz)
            befunde << name(w, text) + QStringLiteral(" braucht %1, hat %2").arg(w->fontMetrics().horizontalAdvance(text)).arg(platz);
        if (!rand.contains(r))
            befunde << name(w, text) + QStringLiteral(" reicht über den Rand der Seite");
    }
    return befunde;
}

// Every page of the menu in the window's own size, for a married couple (the spouse's fields in use):
// nothing a user reads or types is cut.
TEST_F(ErgebnisSeiten, JedeSeitePasstInsFenster)
{
    // Changes the row before the window is built, so that its pages load the couple's data.
    exec(QStringLiteral("UPDATE taxviewer SET familienstand = 2, religion1 = 9, religion2 = 9, geburtstag1 = 29323, "
                        "geburtstag2 = 30197 WHERE steuerjahr = 2005"));
    TFormSteuer form(*kern, false);
    form.show();
    QCoreApplication::sendPostedEvents();
    // Stops the test if the window opens in another size, because the widths measured below only
    // mean something at this one.
    ASSERT_EQ(form.size(), QSize(742, 475));
    for (const char* seite : {"frmt_grunddaten", "frmt_einnahmen", "frmt_fahrten", "frmt_werbungskosten", "frmt_einkuenfte",
                              "frmt_versicherungen", "frmt_sonderausgaben", "frmt_abzuege"}) {
        SCOPED_TRACE(seite);
        // Switches pages by the same names the links use. The events sent after it finish the new
        // page's layout before anything is measured.
        form.HandleAnchor(QString::fromLatin1(seite));
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(form.CurrentPage());
        ASSERT_EQ(form.CurrentPageType(), GetFrameType(QString::fromLatin1(seite)));
        const QStringList befunde = Abgeschnitten(form.CurrentPage());
        // Lists all findings of a page at once, and the loop goes on, so one run shows each cut
        // text on each page.
        EXPECT_TRUE(befunde.isEmpty()) << befunde.join(QLatin1Char('\n')).toStdString();
    }
}

// Needs neither database nor window. It checks only that a help file is named for each page, not
// that the file exists.
TEST(SeitenHilfe, JedeSeiteHatIhreHilfe)
{
    for (const char* t : {"GrunddatenFrame", "EinkuenfteFrame", "SonderausgabenFrame", "VersicherungenFrame", "AbzuegeFrame",
                          "ErgebnisFrame", "UeberblickFrame"})
        EXPECT_FALSE(SteuerHilfeDatei(QString::fromLatin1(t)).isEmpty()) << t;
}

} // namespace
