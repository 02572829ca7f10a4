/*
 * Builds print reports from fixture loans and plans and checks them at two levels. The rows of
 * each report are compared directly first; then the report is written to a PDF in a temporary
 * directory and the extracted text is searched for captions and amounts. Fingerprints taken before
 * and after show that building a report leaves the caller's loan or plan unchanged. The last test
 * drives the modal print preview from a timer callback.
 */
#include "financing/calculators/prints/FinanzDrucke.h"
#include "financing/calculators/tests/PdfText.h"
#include "financing/calculators/tests/TilgFixtures.h"
#include "financing/engine/uDay360.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace px;
using px::test::fingerprint;
using px::test::makeTilgLoan;
using px::test::makeTilgPlan;
using px::test::pdfText;

namespace {

// The write is checked with EXPECT because gtest's ASSERT macros need a void function. A failed
// write is therefore recorded with its error text, and the text extraction still runs.
QString render(const TFinanzReport& r, const QTemporaryDir& dir, const QString& name)
{
    const QString file = dir.filePath(name);
    QString error;
    EXPECT_TRUE(ReportToPdf(r, file, &error)) << error.toStdString();
    return pdfText(file);
}

} // namespace

TEST(FinanzDrucke, DetailedPlanWithAndWithoutDetails)
{
    QTemporaryDir dir;
    const auto loan = makeTilgLoan();
    const QString vorher = fingerprint(*loan);
    const TFinanzReport ohne = TilgplanReport(*loan, false);
    const TFinanzReport mit = TilgplanReport(*loan, true);
    // The reference rows come from a calculated clone, so the loan itself stays as it was for the
    // fingerprint check at the end.
    const auto copy = loan->Clone();
    copy->CalcPlan();
    const TRecLst<THypoRec>& R = copy->Rows();
    EXPECT_EQ(mit.Zeilen.size(), R.Count());
    ASSERT_LT(ohne.Zeilen.size(), mit.Zeilen.size());
    // Rows with payment 0 are left out unless they mark a change; the last row always prints.
    for (const QStringList& z : ohne.Zeilen) {
        if (z[2] == QStringLiteral("0,00")) {
            // Addresses are compared, not contents, so an equal-looking row further up does not
            // pass. The report is const, so last() returns a reference into the same list without
            // detaching it.
            EXPECT_EQ(&z, &ohne.Zeilen.last());
        }
    }
    EXPECT_EQ(ohne.Zeilen.last(), mit.Zeilen.last());

    const QString text = render(ohne, dir, QStringLiteral("tilgplan.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Hypothek Muster")));
    EXPECT_TRUE(text.contains(QStringLiteral("Hypothek")));
    EXPECT_TRUE(text.contains(QStringLiteral("Effektivzins (alt):")));
    EXPECT_TRUE(text.contains(QStringLiteral("Restschuld")));
    EXPECT_TRUE(text.contains(QStringLiteral("2,5000 %")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite: 1")));
    // The second page number shows that the rows really run over a page break.
    EXPECT_TRUE(text.contains(QStringLiteral("Seite: 2")));
    EXPECT_EQ(fingerprint(*loan), vorher);
}

TEST(FinanzDrucke, YearlyAndPlanPrints)
{
    QTemporaryDir dir;
    const auto loan = makeTilgLoan();
    // The loan is calculated before its fingerprint is taken, so the comparison starts from a
    // finished plan.
    loan->CalcPlan();
    const QString vorher = fingerprint(*loan);
    const TFinanzReport jahre = TilgplanJahreReport(*loan);
    // The yearly rows stay in the print's copy: the caller keeps its full plan.
    EXPECT_EQ(fingerprint(*loan), vorher);
    // ASSERT, because the next check reads the first row.
    ASSERT_GT(jahre.Zeilen.size(), 20);
    EXPECT_EQ(jahre.Zeilen[0][0], QStringLiteral("31.12.2024"));
    const QString t1 = render(jahre, dir, QStringLiteral("jahre.pdf"));
    EXPECT_TRUE(t1.contains(QStringLiteral("31.12.2025")));
    EXPECT_TRUE(t1.contains(QStringLiteral("Disagio/Geb.")));

    const auto plan = makeTilgPlan(3);
    const QString planVorher = fingerprint(*plan);
    const TFinanzReport fp = FPlanReport(*plan, 12);
    EXPECT_EQ(fingerprint(*plan), planVorher);
    ASSERT_FALSE(fp.Zeilen.isEmpty());
    const QString t2 = render(fp, dir, QStringLiteral("plan.pdf"));
    EXPECT_TRUE(t2.contains(QStringLiteral("Finanzierung Muster")));
    EXPECT_TRUE(t2.contains(QStringLiteral("Mischeffektivzins:"))) << t2.toStdString();
    EXPECT_TRUE(t2.contains(QStringLiteral("eff. Auszahlung:")));
    EXPECT_TRUE(t2.contains(fp.Zeilen[0][0]));

    // A plan without rows has no data and prints no page.
    TFPlan leer;
    const TFinanzReport nichts = FPlanReport(leer, 12);
    EXPECT_TRUE(nichts.Zeilen.isEmpty());
    QString error;
    EXPECT_FALSE(ReportToPdf(nichts, dir.filePath(QStringLiteral("leer.pdf")), &error));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("leer.pdf"))));
}

TEST(FinanzDrucke, DiscountingAccountCarriesItsTexts)
{
    QTemporaryDir dir;
    const auto loan = makeTilgLoan();
    loan->CalcPlan();
    // The amounts are handed over as finished texts, so the PDF can be searched for them exactly
    // as written here.
    const TFinanzReport r = AbzinsungskontoReport(loan->Rows(), QStringLiteral("100,00 EUR"), QStringLiteral("200,00 EUR"),
                                                  QStringLiteral("1,00 EUR"), QStringLiteral("2,00 EUR"), QStringLiteral("3,00 EUR"),
                                                  QStringLiteral("4,00 EUR"), QStringLiteral("999,00 EUR"));
    const QString t = render(r, dir, QStringLiteral("abz.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("Abzinsungskonto")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ablösebetrag:")));
    EXPECT_TRUE(t.contains(QStringLiteral("999,00 EUR")));
    EXPECT_TRUE(t.contains(QStringLiteral("Erstellt mit Pennox Finanzieren")));
}

TEST(FinanzDrucke, PreviewStaysOpenWhenItLosesTheFocus)
{
    const auto loan = makeTilgLoan();
    bool gesehen = false, nachDeaktivierung = false;
    // The timer is queued before the blocking call at the end of the test and fires inside the
    // preview's own event loop. If no preview is active, both flags stay false and the test fails
    // without touching a null pointer.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        gesehen = dlg != nullptr;
        if (!dlg)
            return;
        QEvent deact(QEvent::WindowDeactivate);
        // sendEvent delivers at once, so the visibility read next already shows how the dialog
        // reacted.
        QApplication::sendEvent(dlg, &deact);
        nachDeaktivierung = dlg->isVisible();
        // Ends the modal loop; PrintTilgplan would otherwise not return.
        dlg->reject();
    });
    PrintTilgplan(*loan, false);
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(nachDeaktivierung);
}
