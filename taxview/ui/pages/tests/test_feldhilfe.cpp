// The field help texts by page, index and year, and the panel that shows them.
#include "taxview/ui/pages/uFeldHilfe.h"
#include "taxview/ui/uSteuerDialoge.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace px::taxview;

namespace {

// Checks the help texts as data and then as shown on screen. The first test looks up a table of
// page, index and year and compares how each text begins, so longer texts may change further on
// without breaking it. The second wires two fields and a button to one label and moves the focus
// between them, which is what fills and clears the label. The last test asks for the help file
// behind each of five topic names and needs it to be non-empty.
TEST(FeldHilfe, TexteNachSeiteIndexUndJahr)
{
    struct Fall {
        int page, index, jahr;
        const char* anfang; // empty: no text
    };
    const Fall faelle[] = {
        {1, 0, 2005, "Wählen Sie hier das Jahr"},
        {1, 6, 2005, "Tragen Sie hier das Geburtsdatum ein.|Pfeil hoch/runter"},
        {1, 8, 2004, "Tragen Sie hier das Geburtsdatum ein."},
        {1, 9, 2005, "Die Höhe des Kirchensteuersatzes"},
        // The spin buttons and anything above 9 on the basic data page have none.
        {1, 10, 2005, ""},
        {1, 13, 2005, ""},
        {2, 1, 2005, "Tragen Sie hier den Jahres-Arbeitslohn der Ehefrau"},
        {2, 15, 2004, "Markieren Sie dieses Feld, wenn Ihr Arbeitgeber oder die gesetzliche"},
        // The commuting page's item button (index 7) shows nothing.
        {3, 6, 2005, "Bei Fahrten mit öffentlichen Verkehrsmitteln"},
        {3, 7, 2005, ""},
        {3, 8, 2005, "Bei Fahrten mit öffentlichen Verkehrsmitteln"},
        {3, 18, 2005, "Bei einer Dauer von weniger als 14, mindestens jedoch 8 Stunden"},
        {4, 0, 2005, "Tragen Sie den auf berufliche veranlasste Kontobewegungen"},
        {4, 3, 2005, ""},
        {4, 4, 2005, "Kosten für Arbeitsmittel über 475,60 €"},
        {4, 23, 2005, "Sie sehen hier die Summe der auf dieser Seite eingetragenen Kosten."},
        {5, 1, 2005, ""},
        {5, 14, 2005, "Hier sehen Sie die Summe"},
        {6, 7, 2005, "Erfassen Sie bitte Ihren Anspruch auf Zulagen"},
        {7, 3, 2005, "An das Finanzamt gezahlte Vorauszahlungen"},
        {8, 0, 2005, ""},
        {9, 0, 2005, ""},
        {10, 2, 2004, "Beiträge zu anderen Renten- oder Lebensversicherungen"},
        {10, 2, 2005, "Beiträge zu Rentenversicherungen ohne Kapitalwahlrecht"},
        {10, 3, 2005, ""},
        {0, 0, 2005, ""},
        {11, 0, 2005, ""},
    };
    for (const Fall& f : faelle) {
        // Names the row as page/index/year in a failure message, as in 3/7/2005, since the loop
        // gives all rows the same source line.
        SCOPED_TRACE(::testing::Message() << f.page << "/" << f.index << "/" << f.jahr);
        const QString t = GetFeldHilfe(f.page, f.index, f.jahr);
        // The literals hold umlauts and a euro sign, so they are read as UTF-8 before the
        // comparison.
        const QString erwartet = QString::fromUtf8(f.anfang);
        // Rows without text need their own branch: startsWith with an empty string is true for any
        // text, so a wrongly filled entry would pass.
        if (erwartet.isEmpty())
            EXPECT_TRUE(t.isEmpty()) << t.toStdString();
        else
            EXPECT_TRUE(t.startsWith(erwartet)) << t.toStdString();
    }
    // The pension text of the employee page gains a paragraph after 2004.
    const QString kurz = GetFeldHilfe(2, 12, 2004), lang = GetFeldHilfe(2, 13, 2005);
    EXPECT_FALSE(kurz.contains(QStringLiteral("Ab 2005")));
    // The two lookups differ in index as well as year, so this also holds fields 12 and 13 to the
    // same base text, with the added paragraph separated by a bar.
    EXPECT_TRUE(lang.startsWith(kurz + QStringLiteral("|Ab 2005 ist die Markierung")));
    // The quote marks inside the expenses total's text stand as they are.
    EXPECT_TRUE(GetFeldHilfe(4, 22, 2005).contains(QStringLiteral("bei \"Fahrten und Dienstreisen\" erfasst")));
}

TEST(FeldHilfe, PanelZeigtTextMitZeilenumbruechen)
{
    QWidget w;
    auto* v = new QVBoxLayout(&w);
    auto* feld = new QLineEdit(&w);
    auto* zweites = new QLineEdit(&w);
    auto* knopf = new QPushButton(QStringLiteral("..."), &w);
    auto* panel = new QLabel(&w);
    for (QWidget* x : {static_cast<QWidget*>(feld), static_cast<QWidget*>(zweites), static_cast<QWidget*>(knopf),
                       static_cast<QWidget*>(panel)})
        v->addWidget(x);
    int jahr = 2004;
    // The year is passed as a callable that reads the local variable by reference, so the later
    // change to 2005 reaches the second field without wiring it again.
    SetzeFeldHilfe(feld, panel, 1, 6, [&jahr] { return jahr; });
    SetzeFeldHilfe(zweites, panel, 2, 12, [&jahr] { return jahr; });
    SetzeKnopfOhneHilfe(knopf, panel);
    w.show();
    // Focus events are delivered only within the active window, and the panel depends on them.
    QApplication::setActiveWindow(&w);
    feld->setFocus();
    EXPECT_EQ(panel->text(), GetFeldHilfe(1, 6, 2004).replace(QLatin1Char('|'), QLatin1Char('\n')));
    EXPECT_FALSE(panel->text().contains(QLatin1Char('|')));
    // The panel still holds the first field's text here, so an empty label proves that the button
    // clears it.
    knopf->setFocus();
    EXPECT_TRUE(panel->text().isEmpty());
    // The year is asked each time the field is entered.
    jahr = 2005;
    zweites->setFocus();
    EXPECT_TRUE(panel->text().contains(QStringLiteral("\nAb 2005")));
}

} // namespace

namespace {

TEST(FeldHilfe, HilfeseitenDerSeitenUndDialoge)
{
    for (const char* topic : {"WerbungFrame", "EinnahmenFrame", "FahrtenFrame", "SteuerDetailsDlg", "SteuerItemDlg"})
        EXPECT_FALSE(SteuerHilfeDatei(QString::fromLatin1(topic)).isEmpty()) << topic;
}

} // namespace
