// The special-repayment and change tables of the mortgage form under Qt's model checker: typing
// into the first empty row, deleting and resorting must keep the rows the views are told about.
#include "financing/calculators/forms/frmHypothek.h"

#include <QAbstractItemModelTester>
#include <QDate>
#include <gtest/gtest.h>

using namespace px;

TEST(HypoTabellen, TypingIntoEmptyRowsAndDeletingKeepTheModelContract)
{
    std::vector<TSonderZeile> zeilen;
    TSonderModel m(zeilen);
    QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int leer = m.rowCount();
    // The first rows are typed into rows the view already shows; beyond them the table grows.
    for (int r = 0; r < leer + 2; ++r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(m.setData(m.index(r, 2), 100.0 + r));
        ASSERT_TRUE(m.setData(m.index(r, 3), QDate(2027, 1, 1).addMonths(r)));
        EXPECT_EQ(m.rowCount(), std::max(leer, r + 2));
    }
    EXPECT_EQ(zeilen.size(), size_t(leer + 2));
    EXPECT_EQ(m.index(0, 0).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("monatlich"));
    // A row below an incomplete one cannot be typed into.
    m.DeleteRow(0);
    zeilen[0].Betrag = 0;
    m.Reset();
    EXPECT_FALSE(m.setData(m.index(1, 2), 5.0));
    EXPECT_EQ(zeilen.size(), size_t(leer + 1));
}

TEST(HypoTabellen, TheChangeTableSortsByDateOnReset)
{
    std::vector<TWechselZeile> zeilen{{46000, 2.5}, {45000, 3.25}};
    TWechselModel m(zeilen);
    QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.Reset();
    EXPECT_EQ(m.FindRowByDate(45000), 0);
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("3,25000"));
    EXPECT_EQ(m.rowCount(), 10);
}
