// The securities and currency pages on the shared test database: the quote list with its trend and
// chart, bonds quoted in per cent, deleting securities still in use, and inverting exchange rates
// through the page.
#include "base/MsgBox.h"
#include "controls/grids/Outldbgr.h"
#include "entities/settings/uObjUser.h"
#include "securities/frmPfKurse.h"
#include "securities/tests/SecuritiesFixture.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"

#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QPixmap>
#include <gtest/gtest.h>

namespace px::securities {
namespace {

namespace db = test::testdb;

// Drives the securities and currency pages as a user would, through their public form methods,
// grids and scripted message box answers, and then checks both the grids and the tables behind
// them. Tests seed the Kurs table with SQL, open a page and put a security in focus. They then
// load its quotes, select rows and trigger the action. The pages, the page history and the work
// area are singletons that outlive a test, so SetUp and TearDown must leave them empty. Grid rows
// run from the newest quote to the oldest, which the row numbers in the tests rely on.
struct KursSeiten : test::SecuritiesFixture {
    QWidget host;
    int usd = 0;
    void SetUp() override
    {
        SecuritiesFixture::SetUp();
        shell::TObjHistory::Instance().SetHost(&host);
        usd = Int(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE Wertpapiertyp=7 AND WKN='USD'"));
        // Every test starts without quotes, so row counts and Count(*) checks see only what the
        // test itself inserts.
        exec(QStringLiteral("DELETE FROM Kurs"));
    }
    // The order matters: the history lets go of its pages before the forms are destroyed, and the
    // host is detached while it still exists, because it is a member of this fixture and the
    // history singleton lives on. The database goes last, when no form is left that could query
    // it.
    void TearDown() override
    {
        shell::TObjHistory::Instance().Clear();
        frmPfWertpapiere::destroyForm();
        frmPfDevisen::destroyForm();
        // No event loop runs between tests, so objects waiting for deleteLater would survive into
        // the next one unless their delete events are delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::TObjArbeitsbereich::Instance().Clear(nullptr, nullptr);
        shell::TObjHistory::Instance().SetHost(nullptr);
        SecuritiesFixture::TearDown();
    }
    // Writes the quote straight into the table, bypassing the page, so Wertpapiere.AktKurs keeps
    // its old value and a test that needs it must set it itself. The caller picks the KursID to
    // find the row again later. Numbers go in with six decimals and a point, whatever the locale.
    void Kurs(int id, int wpid, double tag, double kurs)
    {
        exec(QStringLiteral("INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs, KursWaehrung, KursTyp) VALUES (%1, %2, %3, %4, 'EUR', 0)")
                 .arg(id)
                 .arg(wpid)
                 .arg(tag, 0, 'f', 6)
                 .arg(kurs, 0, 'f', 6));
    }
    TformPfWertpapiere* Wertpapiere()
    {
        frmPfWertpapiere::generateForm();
        frmPfWertpapiere::showForm(db::Wertpapierdepot);
        return FormPfWertpapiere();
    }
    // Replaces the selection rather than adding to it; an empty list leaves nothing selected. The
    // Rows flag extends each index from column 0 to the whole row. Row numbers mean the model's
    // present order, so they must be worked out after any sorting or reloading.
    static void Waehle(controls::TOutLookDBGrid* g, const QList<int>& zeilen)
    {
        g->selectionModel()->clearSelection();
        for (int z : zeilen)
            g->selectionModel()->select(g->model()->index(z, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(KursSeiten, QuotesWithTrendChartAndThePercentHeaderOfABond)
{
    const double heute = Tag(2025, 1, 15);
    Kurs(1, db::WertpapierAktie, heute - 2, 50);
    Kurs(2, db::WertpapierAktie, heute - 1, 50);
    Kurs(3, db::WertpapierAktie, heute, 52);
    // 400 days back falls outside the default period of 180 days but inside the longer one chosen
    // further down, so the row count goes from 3 to 4.
    Kurs(4, db::WertpapierAktie, heute - 400, 30);
    TformPfWertpapiere* f = Wertpapiere();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("Wertpapierverwaltung"));
    // Sorting by name: descending, then the list's own order again.
    const auto erster = [&] { return f->Grid->model()->index(0, 0).data().toString(); };
    const QString vorne = erster();
    emit f->Grid->TitleClick(0);
    EXPECT_EQ(erster(), vorne);
    emit f->Grid->TitleClick(0);
    EXPECT_NE(erster(), vorne);
    emit f->Grid->TitleClick(0);
    EXPECT_EQ(erster(), vorne);
    ASSERT_TRUE(f->FokussiereWertpapier(db::WertpapierAktie));
    f->LadeKurse();
    ASSERT_EQ(f->gridKurse->model()->rowCount(), 3) << "the last 180 days";
    // Each arrow compares a quote with the next older one: row 0 is 52 after 50 and rises, row 1
    // is 50 after 50 and stays level.
    EXPECT_EQ(f->gridKurse->model()->index(0, 2).data().toString(), QStringLiteral("▲"));
    EXPECT_EQ(f->gridKurse->model()->index(1, 2).data().toString(), QStringLiteral("►"));
    EXPECT_EQ(f->ChartPunkte(), 3);
    EXPECT_EQ(f->KursSpaltenTitel(), QStringLiteral("Kurs"));
    // Changing the period reloads the quotes by itself; there is no LadeKurse call before the next
    // check.
    f->peKursZeitraum->setCurrentIndex(1);
    EXPECT_EQ(f->gridKurse->model()->rowCount(), 4);

    exec(QStringLiteral("UPDATE Wertpapiere SET Kursfaktor=100 WHERE WPID=%1").arg(db::WertpapierAktie));
    // The factor was changed by SQL behind the page's back, so the security has to be read again
    // before the column title can follow it.
    f->LadeDaten(db::WertpapierAktie);
    f->LadeKurse();
    EXPECT_EQ(f->KursSpaltenTitel(), QStringLiteral("Kurs [%]"));

    // The period chosen survives the page.
    shell::TObjHistory::Instance().Clear();
    frmPfWertpapiere::destroyForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ObjUser().GetInt(QStringLiteral("WPKursZeitraum")), 1);
    // The old pointer died with the destroyed form, so f must be fetched again before any further
    // use.
    f = Wertpapiere();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->peKursZeitraum->currentIndex(), 1);
}

TEST_F(KursSeiten, ASecurityInUseStaysTheOthersGoWithTheirQuotes)
{
    for (int i = 0; i < 2; ++i) {
        exec(QStringLiteral("INSERT INTO Wertpapiere (WPID, Wertpapiertyp, Wertpapiername, WKN, Waehrung, Kursfaktor) VALUES (%1, 1, 'Frei %1', 'F%1', 'EUR', 1)")
                 .arg(7000 + i));
        Kurs(500 + i, 7000 + i, Tag(2025, 1, 10), 5);
    }
    TformPfWertpapiere* f = Wertpapiere();
    ASSERT_NE(f, nullptr);
    QList<int> zeilen;
    // The position in Liste() is used directly as the grid row, which holds as long as the grid
    // has not been sorted differently. The selection mixes one security with orders and two
    // without, so a single call covers both outcomes.
    for (size_t r = 0; r < f->Liste().size(); ++r)
        if (f->Liste()[r].WPID == db::WertpapierAktie || f->Liste()[r].WPID >= 7000)
            zeilen << int(r);
    ASSERT_EQ(zeilen.size(), 3);
    Waehle(f->Grid, zeilen);
    // The test keeps its own shared pointer to the handler, so the recorded requests can still be
    // read after the scoped installation has ended. mrYes confirms the deletion, mrOk closes the
    // notice about the security that stays.
    auto antworten = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes, mrOk});
    {
        ScopedMsgBoxHandler skript(antworten);
        f->WertpapiereLoeschen();
    }
    ASSERT_EQ(antworten->requests().size(), 2);
    EXPECT_TRUE(antworten->requests()[1].text.contains(QStringLiteral("wird noch in der Orderhistory geführt.")));
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM Wertpapiere WHERE WPID>=7000")), 0);
    // The quotes of a deleted security must go with it, otherwise rows would remain that point to
    // a WPID no longer there.
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM Kurs WHERE WertpapierID>=7000")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM Wertpapiere WHERE WPID=%1").arg(db::WertpapierAktie)), 1);
}

TEST_F(KursSeiten, InvertingThroughTheCurrencyPage)
{
    // Newest first, these become row 0 (0.8), row 1 (the zero) and row 2 (0.86). Selecting rows 0
    // and 2 later therefore skips exactly the rate that has no inverse.
    Kurs(601, usd, Tag(2025, 1, 13), 0.86);
    Kurs(602, usd, Tag(2025, 1, 14), 0);
    Kurs(603, usd, Tag(2025, 1, 15), 0.8);
    frmPfDevisen::generateForm();
    frmPfDevisen::showForm(0);
    TFormPfDevisen* f = FormPfDevisen();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->FokussiereWertpapier(usd));
    f->LadeKurse();
    ASSERT_EQ(f->gridKurse->model()->rowCount(), 3);
    EXPECT_TRUE(f->gridKurse->model()->index(0, 2).data().toString().isEmpty()) << "no trend for currencies";

    // Nothing selected: the information names it, nothing changes.
    auto antworten = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk, mrOk, mrOk, mrOk});
    ScopedMsgBoxHandler skript(antworten);
    Waehle(f->gridKurse, {});
    f->KurseInvertieren();
    ASSERT_EQ(antworten->requests().size(), 1);
    EXPECT_TRUE(antworten->requests()[0].text.startsWith(QStringLiteral("Kurs invertieren: Sie müssen einen oder mehrere Devisenkurse markieren!")));

    // The zero among them: the error box, every rate as it was.
    Waehle(f->gridKurse, {0, 1, 2});
    f->KurseInvertieren();
    ASSERT_EQ(antworten->requests().size(), 3);
    EXPECT_TRUE(antworten->requests()[2].text.startsWith(QStringLiteral("Devisenkurs: Fehler beim Invertieren der Kurse!")));
    // Row 0 could have been inverted on its own; that it still reads 0.8 shows the zero in row 1
    // stops the whole selection.
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT Kurs FROM Kurs WHERE KursID=603")), 0.8);

    Waehle(f->gridKurse, {0, 2});
    f->KurseInvertieren();
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT Kurs FROM Kurs WHERE KursID=603")), 1.25);
    // 1 / 0.86 is 1.162790..., stored rounded to five decimals; 1 / 0.8 is exactly 1.25.
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT Kurs FROM Kurs WHERE KursID=601")), 1.16279);
    // The list shows the new current rate.
    for (const TListenZeile& z : f->Liste()) {
        if (z.WPID == usd) {
            EXPECT_DOUBLE_EQ(z.AktKurs, 1.25);
        }
    }
}

TEST_F(KursSeiten, DeletingQuotesNeedsOneSecurityAndTheCurrentQuoteFollows)
{
    const double heute = Tag(2025, 1, 15);
    Kurs(11, db::WertpapierAktie, heute - 1, 50);
    Kurs(12, db::WertpapierAktie, heute, 55);
    // Set by hand because Kurs() does not touch it; the deletion below must then bring it down
    // from 55 to 50.
    exec(QStringLiteral("UPDATE Wertpapiere SET AktKurs=55 WHERE WPID=%1").arg(db::WertpapierAktie));
    TformPfWertpapiere* f = Wertpapiere();
    ASSERT_NE(f, nullptr);
    auto antworten = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk, mrYes, mrNo});
    ScopedMsgBoxHandler skript(antworten);
    // Two securities are marked, so the call ends with the notice and uses up only the first
    // answer.
    Waehle(f->Grid, {0, 1});
    f->KurseLoeschen();
    ASSERT_EQ(antworten->requests().size(), 1);
    EXPECT_EQ(antworten->requests()[0].text, QStringLiteral("Kurse löschen: Es darf nur 1 Wertpapier markiert sein!"));

    ASSERT_TRUE(f->FokussiereWertpapier(db::WertpapierAktie));
    f->LadeKurse();
    // Row 0 is the newest quote, KursID 12. Once it is gone the quote of the day before becomes
    // the current one.
    Waehle(f->gridKurse, {0});
    f->KurseLoeschen();
    EXPECT_EQ(antworten->requests()[1].text, QStringLiteral("Kurse: soll der markierte Eintrag gelöscht werden?"));
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM Kurs WHERE KursID=12")), 0);
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID=%1").arg(db::WertpapierAktie)), 50);
    EXPECT_EQ(f->gridKurse->model()->rowCount(), 1);

    // The clean-up asks first and names the day 180 days back; "Nein" keeps everything.
    f->KurseBereinigen();
    ASSERT_EQ(antworten->requests().size(), 3);
    // 15 January 2025 less 180 days is 19 July 2024, the same span as the default period of the
    // quote list.
    EXPECT_TRUE(antworten->requests()[2].text.contains(QStringLiteral("Möchten Sie alle Kursdaten vor dem 19.07.2024 wirklich löschen?")));
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM Kurs")), 1);
}

TEST_F(KursSeiten, TenYearsOfDailyQuotesDrawnQuickly)
{
    const double heute = Tag(2025, 1, 15);
    // At 1.46 days apart, 2500 quotes reach back 2499 * 1.46 = 3648.5 days, just under ten years.
    // The prices repeat every 50 quotes between 40 and 54.7, so the line has to zigzag over the
    // whole width.
    const int punkte = 2500;
    {
        QStringList werte;
        for (int i = 0; i < punkte; ++i)
            werte << QStringLiteral("(%1, %2, %3, %4, 'EUR', 0)").arg(10000 + i).arg(db::WertpapierAktie).arg(heute - i * 1.46, 0, 'f', 4).arg(40 + (i % 50) * 0.3);
        // One INSERT with all the rows spares 2500 separate statements.
        exec(QStringLiteral("INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs, KursWaehrung, KursTyp) VALUES ") + werte.join(QLatin1Char(',')));
    }
    TformPfWertpapiere* f = Wertpapiere();
    ASSERT_NE(f, nullptr);
    f->resize(1000, 700);
    ASSERT_TRUE(f->FokussiereWertpapier(db::WertpapierAktie));
    f->peKursZeitraum->setCurrentIndex(1);
    // Every quote must reach the chart; with points thinned out the time limit would measure a
    // smaller job.
    ASSERT_EQ(f->ChartPunkte(), punkte);
    QElapsedTimer t;
    t.start();
    // grab() paints the widget into a pixmap before it returns, so the elapsed time covers the
    // drawing. The quotes were loaded before the timer started and do not count.
    const QPixmap bild = f->DBChartKurse->grab();
    const qint64 ms = t.elapsed();
    EXPECT_FALSE(bild.isNull());
    EXPECT_LT(ms, 200) << "chart of " << punkte << " quotes drawn in " << ms << " ms";
    std::printf("chart of %d quotes drawn in %lld ms (limit 200 ms)\n", punkte, static_cast<long long>(ms));
}

} // namespace
} // namespace px::securities
