// The item list of a category and the item dialog: the model over the dialog's copy, sorting, the
// spouse entry, items that cannot be changed, the low-value limit in cents, and OK versus cancel.
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/core/uSteuerKonstanten.h"
#include "taxview/ui/pages/uSteuerDetails.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace px;
using namespace px::taxview;

namespace {

// Defaults to an item that counts for the taxpayer and cannot be written off. The booking day is
// stored as a day number, as the dialogs expect.
TSteuerItem Item(int dbid, int kategorie, const char* name, double betrag, QDate tag, int relevanz = 1, bool abschreibbar = false)
{
    TSteuerItem i;
    i.dbid = dbid;
    i.kategorieid = kategorie;
    i.SetKategorieName(QString::fromUtf8(name));
    i.betrag = betrag;
    i.buchungstag = toDayNumber(tag);
    i.steuerrelevanz = std::uint8_t(relevanz);
    i.abschreibungmoeglich = abschreibbar;
    return i;
}

// The second item belongs to category 302, so rows of the 301 list and positions in the page's
// list differ: row 1, the computer, is position 2. The computer is also the one item not claimed
// and open to write-off.
TSteuerItemList Beispiel()
{
    return {Item(1, 301, "Fachbuch", 49.90, QDate(2006, 5, 2)),
            Item(2, 302, "Gewerkschaft", 120.00, QDate(2006, 1, 15)),
            Item(3, 301, "<b>Arbeitscomputer</b>", 600.00, QDate(2006, 7, 1), 0, true),
            Item(4, 301, "Druckerpapier", 12.50, QDate(2006, 2, 20))};
}

// Runs f on the modal dialog of type T as soon as it shows.
template <typename T> void Bei(std::function<void(T*)> f)
{
    // Must be called before the dialog opens, since opening blocks; the timer then fires inside
    // the dialog's own event loop. f is captured by value because Bei has returned by then.
    QTimer::singleShot(0, [f] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        f(d);
    });
}

// A filled category shows its own items, three of the four here, with nothing to confirm yet. A
// category without items shows one blank row that can be neither sorted nor edited.
TEST(SteuerDetails, ModellUndLeereKategorie)
{
    TSteuerItemList seite = Beispiel();
    TSteuerDetailsDlg dlg(&seite, 301, 2006, true, true, false);
    // The tester watches the model's signals and indexes from here on and aborts the run when the
    // model breaks the rules of Qt's item models.
    QAbstractItemModelTester tester(dlg.Modell(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    TSteuerItemModel* m = dlg.Modell();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" Bezeichnung"));
    EXPECT_EQ(m->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" Abschreibung"));
    // Collects the display texts of a whole row, so one comparison covers date, amount and yes/no
    // formats together.
    const auto zeile = [m](int r) {
        QStringList z;
        for (int c = 0; c < m->columnCount(); ++c)
            z << m->index(r, c).data().toString();
        return z;
    };
    // A name from the database stays plain text.
    EXPECT_EQ(zeile(1), (QStringList{QStringLiteral("<b>Arbeitscomputer</b>"), QStringLiteral("01.07.2006"), QStringLiteral("600,00 €"),
                                     QStringLiteral("nein"), QStringLiteral("0,00"), QStringLiteral("nein")}));
    EXPECT_EQ(dlg.windowTitle(), GetSteuerKategorieName(301));
    EXPECT_EQ(dlg.OutlookGridSteuer->columnWidth(0), 200);
    EXPECT_GE(dlg.OutlookGridSteuer->columnWidth(1), 60);
    EXPECT_EQ(dlg.OutlookGridSteuer->columnWidth(3), 90);
    EXPECT_TRUE(dlg.SCButtonEdit->isEnabled());
    EXPECT_FALSE(dlg.SCButtonConfirm->isEnabled());

    TSteuerDetailsDlg leer(&seite, 306, 2006, true, true, false);
    QAbstractItemModelTester tester2(leer.Modell(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(leer.Modell()->rowCount(), 1);
    EXPECT_TRUE(leer.Modell()->index(0, 0).data().toString().isEmpty());
    EXPECT_FALSE(leer.SCButtonEdit->isEnabled());
    // Sorting the blank row is refused, so the sort column stays at -1.
    leer.Sortieren(2);
    EXPECT_EQ(leer.SortSpalte(), -1);
    leer.OutlookGridSteuer->setCurrentIndex(leer.Modell()->index(0, 0));
    EXPECT_FALSE(leer.Bearbeiten());
}

// Sorting by a new column starts ascending, and sorting by the same column again turns the order
// round.
TEST(SteuerDetails, SortierenNachSpalte)
{
    TSteuerItemList seite = Beispiel();
    TSteuerDetailsDlg dlg(&seite, 301, 2006, false, false, false);
    QAbstractItemModelTester tester(dlg.Modell(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto namen = [&dlg] {
        QStringList n;
        for (int r = 0; r < dlg.Modell()->rowCount(); ++r)
            n << dlg.Modell()->index(r, 0).data().toString();
        return n;
    };
    // A left press on the header sorts; the same column again reverses.
    QTest::mousePress(dlg.OutlookGridSteuer->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(dlg.OutlookGridSteuer->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    // The list order was Fachbuch, computer, Druckerpapier; by amount it becomes 12.50, 49.90,
    // 600.00.
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("Druckerpapier"), QStringLiteral("Fachbuch"), QStringLiteral("<b>Arbeitscomputer</b>")}));
    dlg.Sortieren(2);
    EXPECT_FALSE(dlg.Aufsteigend());
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("<b>Arbeitscomputer</b>"), QStringLiteral("Fachbuch"), QStringLiteral("Druckerpapier")}));
    dlg.Sortieren(1);
    EXPECT_TRUE(dlg.Aufsteigend());
    // The dates run 20.02., 02.05., 01.07. Sorted as text, "01.07.2006" would come first, so this
    // order shows that the column sorts by the date itself.
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("Druckerpapier"), QStringLiteral("Fachbuch"), QStringLiteral("<b>Arbeitscomputer</b>")}));
    // Sorting alone changes nothing the page would take.
    EXPECT_FALSE(dlg.SCButtonConfirm->isEnabled());
}

// The spouse entry is offered when the page allows it and the taxpayer is married, or when the
// item is already assigned to the spouse, so that its stored state can still be shown.
TEST(SteuerDetails, EhepartnerNurWoErlaubt)
{
    struct Fall {
        const char* name;
        bool erlaubt, verheiratet;
        int relevanz, eintraege;
    };
    const Fall faelle[] = {
        {"Werbungskosten, verheiratet", true, true, 1, 3},
        {"Werbungskosten, ledig", true, false, 1, 2},
        {"Sonderausgaben, verheiratet", false, true, 1, 2},
        {"Sonderausgaben, schon beim Ehepartner", false, true, 2, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TSteuerItem i = Item(1, 501, "Spende", 50, QDate(2006, 3, 3), f.relevanz);
        TSteuerItemDlg dlg(&i, 2006, f.erlaubt, f.verheiratet, false);
        EXPECT_EQ(dlg.SCCmboBoxRelevanz->count(), f.eintraege);
        // The index in the box is the stored relevance itself: 0 for no, 1 for the taxpayer, 2 for
        // the spouse.
        EXPECT_EQ(dlg.SCCmboBoxRelevanz->currentIndex(), f.relevanz);
        // isVisibleTo is asked because the dialog is never shown, and isVisible would be false
        // whatever the dialog decided.
        EXPECT_FALSE(dlg.SCCheckboxAbschreibung->isVisibleTo(&dlg));
    }
}

// An item with amount 0 is locked. Disabled widgets still accept changes from code, so the two
// setters reach the dialog's handlers, and neither may enable the confirm button or alter the
// item.
TEST(SteuerDetails, BetragNullUnveraenderlich)
{
    TSteuerItem i = Item(1, 301, "Gutschrift", 0.0, QDate(2006, 3, 3), 1, true);
    TSteuerItemDlg dlg(&i, 2006, true, true, false);
    EXPECT_FALSE(dlg.Editierbar());
    EXPECT_FALSE(dlg.SCCmboBoxRelevanz->isEnabled());
    dlg.SCCmboBoxRelevanz->setCurrentIndex(0);
    dlg.SCCheckboxAbschreibung->setChecked(true);
    EXPECT_FALSE(dlg.SCButtonConfirm->isEnabled());
    EXPECT_EQ(i.steuerrelevanz, 1);
}

// The limit of 475.60 applies to writing off in one go: 47560 cents pass and 47561 do not. Spread
// over three years, 600.00 is accepted and 2006 gets 600 × 6 / 36 = 100.00.
TEST(SteuerDetails, GeringwertigeGrenzeInCent)
{
    InitSteuerKonstanten(2006);
    struct Fall {
        const char* name;
        double betrag;
        int jahre;
        bool angenommen;
        double ansetzbar2006;
    };
    // A work computer bought on 01.07.2006: over three years 2006 takes six of 36 months.
    const Fall faelle[] = {
        {"600 einmal", 600.00, 0, false, 0},
        {"600 auf 3 Jahre", 600.00, 3, true, 100.00},
        {"400 einmal", 400.00, 0, true, 400.00},
        {"475,60 einmal", 475.60, 0, true, 475.60},
        {"475,61 einmal", 475.61, 0, false, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh handler for each case starts the message count at 0 and records the messages in
        // place of a real box.
        auto meldungen = std::make_shared<ScriptedMsgBoxHandler>();
        ScopedMsgBoxHandler scope(meldungen);
        // Starts with relevance 0, so each case has to unlock the controls in turn: relevance
        // frees the tick box, and the tick frees the duration.
        TSteuerItem i = Item(9, 301, "Arbeitscomputer", f.betrag, QDate(2006, 7, 1), 0, true);
        const TSteuerItem vorher = i;
        TSteuerItemDlg dlg(&i, 2006, true, true, false);
        ASSERT_TRUE(dlg.Abschreibbar());
        EXPECT_TRUE(dlg.SCCheckboxAbschreibung->isVisibleTo(&dlg));
        // "nein": the box cannot be ticked.
        EXPECT_FALSE(dlg.SCCheckboxAbschreibung->isEnabled());
        dlg.SCCmboBoxRelevanz->setCurrentIndex(1);
        EXPECT_TRUE(dlg.SCCheckboxAbschreibung->isEnabled());
        EXPECT_FALSE(dlg.SCComboboxDauer->isEnabled());
        dlg.SCCheckboxAbschreibung->setChecked(true);
        EXPECT_TRUE(dlg.SCComboboxDauer->isEnabled());
        // The index is the number of years, with 0 for a single write-off; the item stores months,
        // so index 3 becomes 36.
        dlg.SCComboboxDauer->setCurrentIndex(f.jahre);
        EXPECT_TRUE(dlg.SCButtonConfirm->isEnabled());
        dlg.Uebernehmen();
        if (f.angenommen) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_TRUE(meldungen->requests().isEmpty());
            EXPECT_EQ(i.steuerrelevanz, 1);
            EXPECT_TRUE(i.abschreibungnutzen);
            EXPECT_EQ(i.abschreibungdauer, f.jahre * 12);
            EXPECT_TRUE(i.geaendert);
            // Compared in cents, since a computed share need not equal the literal to the last
            // binary digit.
            EXPECT_EQ(toCents(i.ansetzbar), toCents(f.ansetzbar2006));
            EXPECT_EQ(dlg.LabelAnsetzbar->text(), FormatGeld(f.ansetzbar2006));
        } else {
            // ASSERT stops the test here if the count is wrong, because the next lines read the
            // first message.
            ASSERT_EQ(meldungen->requests().size(), 1);
            EXPECT_EQ(meldungen->requests()[0].text, QStringLiteral("Beträge über  475,60 € müssen längerfristig abgeschrieben werden."));
            EXPECT_EQ(meldungen->requests()[0].kind, mtInformation);
            EXPECT_FALSE(dlg.SCButtonConfirm->isEnabled());
            // A refused attempt must leave the caller's item untouched, relevance and tick
            // included.
            EXPECT_EQ(i, vorher);
        }
    }
}

// Setting the relevance to no also clears the tick and locks the duration, and the amount for the
// year falls from 100.00 to 0. Starting value: 36 months, shown as index 3.
TEST(SteuerDetails, RelevanzNeinNimmtAbschreibungZurueck)
{
    TSteuerItem i = Item(9, 301, "Arbeitscomputer", 600, QDate(2006, 7, 1), 1, true);
    i.abschreibungnutzen = true;
    i.abschreibungdauer = 36;
    TSteuerItemDlg dlg(&i, 2006, true, true, false);
    EXPECT_TRUE(dlg.SCCheckboxAbschreibung->isChecked());
    EXPECT_EQ(dlg.SCComboboxDauer->currentIndex(), 3);
    EXPECT_EQ(dlg.LabelAnsetzbar->text(), FormatGeld(100.0));
    dlg.SCCmboBoxRelevanz->setCurrentIndex(0);
    EXPECT_FALSE(dlg.SCCheckboxAbschreibung->isChecked());
    EXPECT_FALSE(dlg.SCComboboxDauer->isEnabled());
    EXPECT_EQ(dlg.SCComboboxDauer->currentIndex(), 0);
    // The box shows index 0, but the working copy keeps its 36 months; just the flag for using the
    // write-off is cleared.
    EXPECT_EQ(dlg.Arbeitskopie().abschreibungdauer, 36);
    EXPECT_FALSE(dlg.Arbeitskopie().abschreibungnutzen);
    EXPECT_EQ(dlg.LabelAnsetzbar->text(), FormatGeld(0.0));
    // Back to the item's own state: nothing to take over.
    dlg.SCCmboBoxRelevanz->setCurrentIndex(1);
    // The tick has to be set before the duration, as that box is locked without it. The confirm
    // button follows the difference from the original item, not the number of edits made.
    dlg.SCCheckboxAbschreibung->setChecked(true);
    dlg.SCComboboxDauer->setCurrentIndex(3);
    EXPECT_FALSE(dlg.SCButtonConfirm->isEnabled());
}

// Runs the same edit twice, once ending in cancel and once in take over. The item dialog writes
// into the list dialog's copy, and the page's own list changes when that second dialog is
// confirmed.
TEST(SteuerDetails, AbbrechenLaesstSeiteUnveraendert)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Übernehmen" : "Abbrechen");
        TSteuerItemList seite = Beispiel();
        const TSteuerItemList vorher = seite;
        TSteuerDetailsDlg dlg(&seite, 301, 2006, true, true, false);
        dlg.OutlookGridSteuer->setCurrentIndex(dlg.Modell()->index(1, 0));
        // Queued before Bearbeiten, which does not return until the item dialog has closed.
        Bei<TSteuerItemDlg>([](TSteuerItemDlg* d) {
            d->SCCmboBoxRelevanz->setCurrentIndex(2);
            d->Uebernehmen();
        });
        ASSERT_TRUE(dlg.Bearbeiten());
        EXPECT_EQ(dlg.Modell()->index(1, 3).data().toString(), QStringLiteral("Ehepartner"));
        EXPECT_TRUE(dlg.SCButtonConfirm->isEnabled());
        // The list dialog already shows the spouse, yet the page's list is still the old one.
        EXPECT_EQ(seite, vorher);
        if (ok) {
            QTest::mouseClick(dlg.SCButtonConfirm, Qt::LeftButton);
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            // Row 1 of the dialog maps back to position 2 of the page's list, past the item of
            // category 302.
            EXPECT_EQ(seite[2].steuerrelevanz, 2);
            EXPECT_TRUE(seite[2].geaendert);
        } else {
            // Escape does nothing while there is something to take over; "Abbrechen" closes.
            dlg.show();
            QTest::keyClick(&dlg, Qt::Key_Escape);
            EXPECT_TRUE(dlg.isVisible());
            QTest::mouseClick(dlg.SCButtonCancel, Qt::LeftButton);
            EXPECT_EQ(dlg.result(), QDialog::Rejected);
            EXPECT_EQ(seite, vorher);
        }
    }
}

} // namespace
