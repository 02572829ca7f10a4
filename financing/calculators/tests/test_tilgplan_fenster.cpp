/*
 * Drives the repayment plan window the way a user would and checks what its controls show. The
 * modal form is opened through ExecTilgForm, which blocks, so the checks sit in a zero timer
 * queued beforehand and finish by closing the window. Other tests show the view alone and process
 * events by hand before they measure. These cover the layout: footer amounts, wrapped block names
 * and the size the header asks for.
 */
#include "financing/calculators/tests/TilgFixtures.h"
#include "financing/calculators/views/GRS.h"
#include "financing/calculators/views/TilgChart.h"
#include "financing/calculators/views/TilgPlan.h"
#include "financing/calculators/views/TilgPlanView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace px;
using px::test::fingerprint;
using px::test::makeTilgLoan;
using px::test::makeTilgPlan;

TEST(TilgForm, ExecShowsThePlanOnACopyAndClosesWithItsWindows)
{
    const auto plan = makeTilgPlan(3);
    const QString vorher = fingerprint(*plan);
    // Set as the last step of the callback, so checks that never ran or stopped early are noticed
    // once the call returns.
    bool geprueft = false;
    QTimer::singleShot(0, [&] {
        TTilgForm* f = TilgFormInstanz();
        ASSERT_NE(f, nullptr);
        TTilgPlanView* v = f->View();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Finanzplan: - Finanzierung Muster"));
        // Three blocks plus the entry for the whole plan, which is index 0 and selected at the
        // start.
        EXPECT_EQ(v->CbBauteine->count(), 4);
        EXPECT_EQ(v->CbRaster->currentText(), QStringLiteral("jährlich"));
        EXPECT_GT(v->TilgGrid->model()->rowCount(), 5);
        EXPECT_FALSE(v->TransparentButton3->isEnabled());
        EXPECT_TRUE(f->btnDetails->isEnabled());
        EXPECT_FALSE(v->PageControl1->isTabVisible(TilgSeite::EffzIsma));
        // A double-click on a data row opens the per-block page.
        v->TilgGrid->setCurrentIndex(v->TilgGrid->model()->index(2, 0));
        // Emitting the signal directly spares working out a mouse position; the handler gets the
        // current cell as it would from a real double-click.
        emit v->TilgGrid->doubleClicked(v->TilgGrid->currentIndex());
        EXPECT_EQ(v->PageControl1->currentIndex(), TilgSeite::Einzelbausteine);
        EXPECT_EQ(v->DetailGrid->model()->rowCount(), 3);
        // A block: the accounts appear, the residual-debt button works.
        v->CbBauteine->setCurrentIndex(1);
        // Nobody touched the interval here: choosing a block switches it from yearly by itself.
        EXPECT_EQ(v->CbRaster->currentText(), QStringLiteral("Zinstage"));
        EXPECT_TRUE(v->PageControl1->isTabVisible(TilgSeite::EffzIsma));
        // The details button goes with the whole plan; it was enabled above and has to be off for
        // a single block.
        EXPECT_FALSE(f->btnDetails->isEnabled());
        v->TilgGrid->setCurrentIndex(v->TilgGrid->model()->index(3, 0));
        v->TransparentButton3->click();
        EXPECT_NE(RestschuldFenster(), nullptr);
        v->PageControl1->setCurrentIndex(TilgSeite::ChartZinsTilg);
        EXPECT_EQ(v->Chart2->SerienAnzahl(), 3);
        EXPECT_GT(v->Chart2->PunktAnzahl(0), 100);
        // Closing the form ends the modal loop. The residual-debt window opened above has to go
        // with it, which is checked after the call.
        f->btnSchliessen->click();
        geprueft = true;
    });
    ExecTilgForm(plan.get(), nullptr, true);
    EXPECT_TRUE(geprueft);
    EXPECT_EQ(TilgFormInstanz(), nullptr);
    EXPECT_EQ(RestschuldFenster(), nullptr);
    EXPECT_EQ(fingerprint(*plan), vorher);
}

TEST(TilgForm, HiddenCallPrintsTheDefaultViewOnly)
{
    const auto loan = makeTilgLoan();
    loan->CalcPlan();
    const QString vorher = fingerprint(*loan);
    QString titel;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        titel = w ? w->windowTitle() : QString();
        // The form has to exist while the print dialog is up, yet must not be visible.
        EXPECT_TRUE(TilgFormInstanz() && !TilgFormInstanz()->isVisible());
        // Closing the print dialog lets the hidden call below return.
        if (w)
            w->close();
    });
    ExecTilgForm(nullptr, loan.get(), false);
    EXPECT_EQ(titel, QStringLiteral("Drucken"));
    EXPECT_EQ(fingerprint(*loan), vorher);
}

// The footer's amounts keep all their digits when the window is narrow.
TEST(TilgForm, FooterAmountsAreNotCutInANarrowWindow)
{
    TTilgPlanView v(false);
    v.LZinsen->setText(QStringLiteral("112.923,32 EUR"));
    v.LBarwert->setText(QStringLiteral("-2.651,04 EUR"));
    v.LRest->setText(QStringLiteral("1.603,32 EUR"));
    v.resize(400, 500);
    v.show();
    // Lets the pending layout run; the widths read before that would not belong to the narrow
    // window.
    QApplication::processEvents();
    for (QLabel* l : {v.LZinsen, v.LBarwert, v.LRest}) {
        SCOPED_TRACE(l->objectName().toStdString());
        // horizontalAdvance is the width the whole text needs in the label's font, so a narrower
        // label would cut off digits.
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
    }
}

// With "Details" each block has a column captioned with its name: a long name wraps at its spaces
// into a taller header and every word stands whole in its column (the names were cut at both ends).
TEST(TilgForm, DetailColumnsShowTheBlockNamesWhole)
{
    const auto plan = makeTilgPlan(3);
    const QStringList namen{QStringLiteral("Hypothek Stadtsparkasse"), QStringLiteral("Versicherungsdarlehen Beiträge"),
                            QStringLiteral("Endfälliges Darlehen Volksbank")};
    for (int i = 0; i < 3; ++i)
        plan->Hypo(i)->SetName(namen[i]);
    bool geprueft = false;
    QTimer::singleShot(0, [&] {
        TTilgForm* f = TilgFormInstanz();
        ASSERT_NE(f, nullptr);
        TTilgPlanView* v = f->View();
        f->resize(700, 500);
        // click() does nothing on a disabled box, so the columns would be missing below for no
        // visible reason.
        ASSERT_TRUE(v->cbDetails->isEnabled());
        v->cbDetails->click();
        QApplication::processEvents();
        const QHeaderView* h = v->TilgGrid->horizontalHeader();
        const QFontMetrics fm = h->fontMetrics();
        // The third name has three words, so with one word to a line the header needs at least
        // three lines.
        EXPECT_GE(h->height(), 3 * fm.lineSpacing());
        int gefunden = 0;
        for (int c = 0; c < v->TilgGrid->model()->columnCount(); ++c) {
            const QString caption = v->TilgGrid->model()->headerData(c, Qt::Horizontal).toString();
            if (!namen.contains(caption))
                continue;
            ++gefunden;
            // The full name is also offered as the tooltip of the column.
            EXPECT_EQ(v->TilgGrid->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), caption);
            // Measures word by word, because a caption may wrap at spaces but must not be cut
            // inside a word.
            for (const QString& wort : caption.split(QLatin1Char(' ')))
                EXPECT_GE(h->sectionSize(c), fm.horizontalAdvance(wort)) << wort.toStdString();
        }
        // Without this count the loop would pass even if no column carried a block name.
        EXPECT_EQ(gefunden, 3);
        f->btnSchliessen->click();
        geprueft = true;
    });
    ExecTilgForm(plan.get(), nullptr, true);
    EXPECT_TRUE(geprueft);
}

// The plan's header keeps its measures per caption set: after switching between the intervals,
// showing the blocks' columns, narrowing the window (their names wrap) and hiding a column it asks
// for the size a header freshly measuring the same captions asks for.
TEST(TilgForm, HeaderSizeAfterSwitchesIsThatOfAFreshHeader)
{
    const auto plan = makeTilgPlan(3);
    const QStringList namen{QStringLiteral("Hypothek Stadtsparkasse"), QStringLiteral("Versicherungsdarlehen Beiträge"),
                            QStringLiteral("Endfälliges Darlehen Volksbank")};
    for (int i = 0; i < 3; ++i)
        plan->Hypo(i)->SetName(namen[i]);
    TTilgPlanView v(false);
    v.resize(1200, 600);
    v.SetPlan(plan.get());
    v.Aktiviere();
    v.show();
    QHeaderView* kopf = v.TilgGrid->horizontalHeader();
    // Builds a plain header on the same model and copies what its size depends on: font,
    // alignment, sort indicator, hidden sections and widths. Having measured nothing before, it
    // gives the expected size for whatever state the view is in.
    const auto frisch = [&] {
        QHeaderView plain(Qt::Horizontal);
        plain.setModel(v.TilgGrid->model());
        plain.setFont(kopf->font());
        plain.setDefaultAlignment(kopf->defaultAlignment());
        plain.setSortIndicatorShown(kopf->isSortIndicatorShown());
        for (int c = 0; c < kopf->count(); ++c) {
            plain.setSectionHidden(c, kopf->isSectionHidden(c));
            plain.resizeSection(c, kopf->sectionSize(c));
        }
        return plain.sizeHint();
    };
    // The cases run in this order on one view that is not reset in between, so each starts from
    // the widths and measures the previous ones left behind. The later cases return to caption
    // sets already seen, where an outdated measure would show.
    const struct {
        const char* name;
        int intervall;
        bool details;
        int breite;
        int verstecken; // column hidden before the check, -1 none
    } faelle[] = {{"yearly", 1, false, 1200, -1},          {"yearly with the blocks", 1, true, 1200, -1},
                  {"narrow", 1, true, 500, -1},            {"narrow, column 2 hidden", 1, true, 500, 2},
                  {"half-yearly", 2, true, 500, -1},       {"wide again", 1, true, 1200, -1},
                  {"yearly without the blocks", 1, false, 1200, -1}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        v.CbRaster->setCurrentIndex(f.intervall);
        // A click toggles the box, so it is sent only when the state differs from the wanted one.
        if (v.cbDetails->isChecked() != f.details)
            v.cbDetails->click();
        v.resize(f.breite, 600);
        if (f.verstecken >= 0)
            v.HideShowCol(f.verstecken);
        QApplication::processEvents();
        EXPECT_EQ(kopf->sizeHint(), frisch());
    }
}
