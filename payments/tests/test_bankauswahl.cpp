// The bank search over the bank directory the program installs (made from the Bundesbank file).
#include "payments/choosers/frmBankAuswahl.h"

#include "base/BankDirectory.h"
#include "platform/Paths.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace px;
using namespace px::payments;

namespace {

// Runs the bank search on three levels against the installed directory: the model alone, the form
// with simulated keys and clicks, and the modal call that fills the caller's edits. The fixture
// owns the filter and the current position and hands out their addresses, so a test can read from
// its own members what model or form left there. Expected results are not fixed numbers but come
// from predicates run over the same rows, so a new edition of the directory doesn't break them.
// Modal tests queue their clicks before the dialog opens.
const QList<TBankRow>& Verzeichnis()
{
    // Loaded once per process, so row references and addresses stay valid across the tests. A
    // failed load becomes an empty list, which SetUp reports.
    static const QList<TBankRow> rows =
        LoadBankDirectory(QDir(platform::installDataDir()).filePath(kBankDirectoryFile)).value_or(QList<TBankRow>{});
    return rows;
}

struct BankSuche : ::testing::Test {
    TBankFilter filter;
    int aktuell = 0;
    // Passes addresses, not copies: a model or form built from it must not outlive the fixture.
    // GoogleTest makes a new fixture per test, so each starts with a fresh filter and position 0.
    TBankTabelle tabelle() { return {&Verzeichnis(), &filter, &aktuell}; }
    void SetUp() override { ASSERT_GE(Verzeichnis().size(), 4000) << "the installed bank directory is missing"; }
    // Every row the model shows passes the expectation, and every row that passes is shown.
    static void Pruefe(const TBankAuswahlModell& m, const std::function<bool(const TBankRow&)>& soll)
    {
        int erwartet = 0;
        for (const TBankRow& r : Verzeichnis())
            erwartet += soll(r) ? 1 : 0;
        // With equal counts, the loop below only has to find no wrong row: a missing match would
        // then need a wrong or repeated row in its place.
        ASSERT_EQ(m.rowCount(), erwartet);
        for (int i = 0; i < m.rowCount(); ++i)
            ASSERT_TRUE(soll(*m.Zeile(i))) << m.Zeile(i)->BLZ.toStdString();
    }
};

const TBankRow& ErsteMit(const std::function<bool(const TBankRow&)>& p)
{
    for (const TBankRow& r : Verzeichnis())
        if (p(r))
            return r;
    // Static, so the reference returned for "no match" stays valid; callers recognise it by its
    // empty fields.
    static const TBankRow keine;
    return keine;
}

} // namespace

TEST_F(BankSuche, FilterOverTheWholeDirectory)
{
    TBankAuswahlModell m(tabelle());
    // Listens to the model's signals during all the searches below and aborts the run on an
    // inconsistent one.
    QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(m.rowCount(), Verzeichnis().size());
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Bankname"));

    struct Fall {
        const char* name;
        QString blz, bank, ort;
        std::function<bool(const TBankRow&)> soll;
    };
    const Fall faelle[] = {
        {"bank code part", QStringLiteral("3705"), {}, {}, [](const TBankRow& r) { return r.BLZ.contains(QLatin1String("3705")); }},
        {"name in lower case finds capitals", {}, QStringLiteral("sparkasse"), {},
         [](const TBankRow& r) { return r.Bankname.contains(QLatin1String("Sparkasse"), Qt::CaseInsensitive); }},
        {"place with umlaut ignoring case", {}, {}, QStringLiteral("MÜNCHEN"),
         [](const TBankRow& r) { return r.Ort.contains(QStringLiteral("münchen"), Qt::CaseInsensitive); }},
        {"all three together", QStringLiteral("7"), QStringLiteral("volksbank"), QStringLiteral("a"),
         [](const TBankRow& r) {
             return r.BLZ.contains(QLatin1Char('7')) && r.Bankname.contains(QLatin1String("volksbank"), Qt::CaseInsensitive) &&
                    r.Ort.contains(QLatin1Char('a'), Qt::CaseInsensitive);
         }},
        {"nothing matches", QStringLiteral("99999999x"), {}, {}, [](const TBankRow&) { return false; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts from the full list, so its result can't depend on the case before.
        m.Zuruecksetzen();
        m.Suche(f.blz, f.bank, f.ort);
        Pruefe(m, f.soll);
        EXPECT_TRUE(filter.active);
    }
    // Three empty texts change nothing: the list keeps its last filter.
    m.Suche(QStringLiteral("3705"), {}, {});
    const int gefiltert = m.rowCount();
    // Without a real reduction here, the equal count after the empty search would prove nothing.
    ASSERT_LT(gefiltert, Verzeichnis().size());
    m.Suche({}, {}, {});
    EXPECT_EQ(m.rowCount(), gefiltert);
    m.Zuruecksetzen();
    EXPECT_EQ(m.rowCount(), Verzeichnis().size());
    EXPECT_FALSE(filter.active);
}

TEST_F(BankSuche, DeletingTheTextKeepsTheFilterUntilReset)
{
    TBankAuswahlForm f(tabelle());
    QTest::keyClicks(f.EditBLZ, QStringLiteral("1"));
    const int mitEins = f.Modell()->rowCount();
    // Shows that the keystroke alone has filtered, before the backspace empties the field again.
    EXPECT_LT(mitEins, Verzeichnis().size());
    QTest::keyClick(f.EditBLZ, Qt::Key_Backspace);
    EXPECT_TRUE(f.EditBLZ->text().isEmpty());
    EXPECT_EQ(f.Modell()->rowCount(), mitEins);
    QTest::mouseClick(f.btnZuruecksetzen, Qt::LeftButton);
    EXPECT_EQ(f.Modell()->rowCount(), Verzeichnis().size());
}

TEST_F(BankSuche, CancelRestoresThePositionAndLeavesTheEdit)
{
    const TBankRow& start = ErsteMit([](const TBankRow& r) { return r.BLZ.startsWith(QLatin1String("5")); });
    aktuell = start.BankID;
    QLineEdit edit;
    edit.setText(QStringLiteral("3705"));
    QLineEdit name;
    // Queued before the call below blocks in its modal loop; it fires inside that loop, when the
    // form is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TBankAuswahlForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        // The edit's text is the bank code search, applied at once.
        EXPECT_EQ(f->EditBLZ->text(), QStringLiteral("3705"));
        EXPECT_LT(f->Modell()->rowCount(), 1000);
        // Moves off the start row, so that Cancel has a position to restore.
        f->Liste->setCurrentIndex(f->Modell()->index(f->Modell()->rowCount() - 1, 0));
        QTest::mouseClick(f->btnAbbrechen, Qt::LeftButton);
    });
    EXPECT_TRUE(ExecBankAuswahl(tabelle(), &edit, &name).isEmpty());
    EXPECT_EQ(edit.text(), QStringLiteral("3705"));
    EXPECT_TRUE(name.text().isEmpty());
    EXPECT_EQ(aktuell, start.BankID);
    EXPECT_FALSE(filter.active);
}

TEST_F(BankSuche, OkFillsEditNameAndPosition)
{
    const TBankRow& ziel = ErsteMit([](const TBankRow& r) { return r.BLZ.startsWith(QLatin1String("37050198")); });
    ASSERT_FALSE(ziel.BLZ.isEmpty());
    QLineEdit edit;
    QLineEdit name;
    QTimer::singleShot(0, [&ziel] {
        auto* f = qobject_cast<TBankAuswahlForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Modell()->rowCount(), Verzeichnis().size()) << "an empty edit starts unfiltered";
        QTest::keyClicks(f->EditBLZ, ziel.BLZ);
        // Looked up after typing, because the filter shifts the row numbers. The ID finds the
        // exact row even if several share the bank code.
        const int zeile = f->Modell()->ZeileVon(ziel.BankID);
        ASSERT_GE(zeile, 0);
        f->Liste->setCurrentIndex(f->Modell()->index(zeile, 0));
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(ExecBankAuswahl(tabelle(), &edit, &name), ziel.BLZ);
    EXPECT_EQ(edit.text(), ziel.BLZ);
    EXPECT_EQ(name.text(), ziel.Bankname);
    EXPECT_EQ(aktuell, ziel.BankID);
    EXPECT_FALSE(filter.active);
}

TEST_F(BankSuche, TheSimulatedDemoBankIsInTheDirectory)
{
    const TBankRow& demo = ErsteMit([](const TBankRow& r) { return r.BLZ == QStringLiteral("33355555"); });
    EXPECT_EQ(demo.Bankname, QStringLiteral("Demobank Beispielstadt (simuliert)"));
    // Behind the Bundesbank's banks, with an ID of its own.
    EXPECT_EQ(&demo, &Verzeichnis().last());
    // Selection and position work by BankID, so a second row with this ID would make them
    // ambiguous.
    EXPECT_EQ(std::count_if(Verzeichnis().cbegin(), Verzeichnis().cend(), [&](const TBankRow& r) { return r.BankID == demo.BankID; }), 1);
}
