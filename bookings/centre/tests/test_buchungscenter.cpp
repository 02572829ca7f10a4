// The booking centre page on the shared test file: the panel codes of its report row, the row of an
// account created once, the all-accounts fallback, the view menu, the focus on a booking, sorting and
// the list's keys.
#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/centre/uBuchungscenterLogik.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "bookings/centre/frmBuchungsDetails.h"
#include "controls/grids/frmFelderAuswahl.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "entities/reports/uDzoBerichte.h"
#include "platform/Clock.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uAktuellesKonto.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace px;
using namespace px::bookings;
namespace db = px::test::testdb;

namespace {

// A code's tens give the panels (10 none, 20 details, 30 infos, 40 both) and, with details shown,
// its last digit plus one is the details page. So 41 reads as both panels on page 2, and writing
// that state gives 40 + 2 - 1 = 41 again. Codes without the details panel carry page 0.
TEST(BuchungscenterAnzeige, CodesRoundTrip)
{
    struct Fall {
        int code;
        bool details, infos;
        int seite;
    } const faelle[] = {{10, false, false, 0}, {20, true, false, 1}, {21, true, false, 2}, {22, true, false, 3}, {30, false, true, 0},
                        {40, true, true, 1},   {41, true, true, 2},   {42, true, true, 3}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        const TPanelZustand p = PanelsAusAnzeige(f.code);
        EXPECT_EQ(p.details, f.details);
        EXPECT_EQ(p.infos, f.infos);
        EXPECT_EQ(p.seite, f.seite);
        EXPECT_EQ(AnzeigeCode(p.details, p.infos, p.seite), f.code);
    }
    // A new row's 3 and anything else: both panels hidden; stored again as 10.
    for (int code : {3, 0, 11, 43, -1}) {
        const TPanelZustand p = PanelsAusAnzeige(code);
        // 11 and 43 have a known tens digit but no row in the table above, so they fall back as a
        // whole. Reading the tens alone would open both panels for 43.
        EXPECT_FALSE(p.details || p.infos) << code;
        EXPECT_EQ(AnzeigeCode(p.details, p.infos, p.seite), 10);
    }
    EXPECT_EQ(AnzeigeCode(true, false, 0), 20); // a view not set yet opens the first
}

// One number in brackets is an account, and blanks around the brackets or the number do not
// matter. Two accounts, something that is no number, or a null text give 0, the same value that
// stands for all accounts.
TEST(BuchungscenterAnzeige, AccountOfAReportRow)
{
    EXPECT_EQ(KontoAusKontoText(QStringLiteral("(5)")), 5);
    EXPECT_EQ(KontoAusKontoText(QStringLiteral(" ( 12 ) ")), 12);
    EXPECT_EQ(KontoAusKontoText(QStringLiteral("(1,2)")), 0);
    EXPECT_EQ(KontoAusKontoText(QStringLiteral("(x)")), 0);
    EXPECT_EQ(KontoAusKontoText(QString()), 0);
}

// Each test gets the shared test file, a fixed date and the page itself. The page is one global
// form, reached through frmBuchungsCenter and FormBuchungscenter(), so whatever a test leaves in
// it has to be gone before the next one starts.
class Buchungscenter : public px::test::TestDbFixture {
protected:
    void SetUp() override
    {
        // The date is fixed before the base class sets up, so everything after it sees 31 December
        // of db::Jahr as today. The period tests rely on it: the current quarter is then 1 October
        // to 31 December.
        platform::setFixedNow(QDateTime(QDate(db::Jahr, 12, 31), QTime(12, 0)));
        TestDbFixture::SetUp();
    }
    // The order matters. Closing the page writes its sort and panel code into the report row, so
    // the database must still be open; the base class takes it down after that, and the clock is
    // released last.
    void TearDown() override
    {
        if (frmBuchungsCenter::generateForm())
            frmBuchungsCenter::destroyForm();
        shell::TObjHistory::Instance().Clear();
        // deleteLater() waits for an event loop, and none runs between two tests. The waiting
        // deletions are carried out here, while the database the objects may still use exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    // Opens the page, or reuses it when it is already there, as in the loop over several accounts.
    // The columns are set before showForm, because showing applies the row's stored layout and
    // loads the list into the columns present by then. With buchung 0 the newest booking takes the
    // focus.
    TFormBuchungscenter* Oeffne(int konto, int buchung, const std::vector<TBuchungsSpalte>& spalten = TestSpalten())
    {
        frmBuchungsCenter::generateForm();
        TFormBuchungscenter* f = FormBuchungscenter();
        f->resize(1000, 700);
        f->DBGridBuchungsliste->SetSpalten(spalten);
        frmBuchungsCenter::showForm(konto, buchung);
        return f;
    }
    // The columns the tests sort and show, independent of the full column table.
    static std::vector<TBuchungsSpalte> TestSpalten()
    {
        // The second value is the number used in a row's Felder text: "(2,4,8,9,23,26)" finds its
        // columns here except for 8, which this set leaves out. The id column has -1 and so cannot
        // be named there. The last column has an empty field name, which is what makes sorting by
        // it impossible.
        return {{QStringLiteral("gcolBuchungId"), -1, QStringLiteral("BuchungID"), {}, TSpaltenArt::Text, 0, false, {}},
                {QStringLiteral("gcolWertstellung"), 2, QStringLiteral("Valuta"), QStringLiteral("Wertstellung"), TSpaltenArt::Datum, 50, true, {}},
                {QStringLiteral("gcolEmpfaenger"), 4, QStringLiteral("Empfaenger"), QStringLiteral("Empfänger/Auftragg."), TSpaltenArt::Text, 100, false, {}},
                {QStringLiteral("gcolKategorie1"), 9, QStringLiteral("Kategorie1"), QStringLiteral("Kategorie"), TSpaltenArt::Text, 60, true, {}},
                {QStringLiteral("gcolBetragEUR"), 23, QStringLiteral("BetragEUR"), QStringLiteral("Betrag [€] "), TSpaltenArt::Waehrung, 60, true, {}},
                {QStringLiteral("gcolStandEUR"), 26, QStringLiteral("Stand"), QStringLiteral("Stand [€] "), TSpaltenArt::Waehrung, 60, true, {}},
                {QStringLiteral("gcolOhneFeld"), 99, QString(), QStringLiteral("Ohne"), TSpaltenArt::Text, 40, true, {}}};
    }
    // The texts of the message boxes so far, oldest first. The record grows through the whole
    // test, so a later step looks at the last entry or compares the count with the one before.
    QStringList meldungen() const
    {
        QStringList out;
        for (const MsgBoxRequest& r : boxes->requests())
            out << r.text;
        return out;
    }
    // One column of a report row as text, so a number such as the type compares as "3". The column
    // name is put into the statement, since SQL cannot bind a name as a value. QString treats null
    // and empty as equal, so a NULL column also equals QString().
    QString berichtText(int id, const QString& spalte)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Berichte WHERE BerichtID = %2").arg(spalte).arg(id)).toString();
    }
    // The booking numbers in the order shown, read from the data model. With the list sorted by
    // value date ascending, last() is therefore the newest booking.
    QList<int> listenIds(TFormBuchungscenter* f)
    {
        QList<int> ids;
        for (int r = 0; r < f->DBGridBuchungsliste->DataModel()->rowCount(); ++r)
            ids << f->DBGridBuchungsliste->BuchungIDAn(r);
        return ids;
    }
};

TEST_F(Buchungscenter, AccountRowIsCreatedOnceWithTheDefaultsAndFoundAgain)
{
    const QString name = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(db::Giro)).toString();
    // Type 3 marks the rows that belong to one account. With them removed the first call has to
    // create the row, whatever the test file brought along.
    exec(QStringLiteral("DELETE FROM Berichte WHERE BerichtTyp = 3"));
    bool angelegt = false;
    const int id = BerichtFuerKonto(db::Giro, &angelegt);
    EXPECT_TRUE(angelegt);
    ASSERT_GT(id, 0);
    // 20 is the row for all accounts. Getting it here would mean the fallback was taken instead of
    // a row for the account.
    EXPECT_NE(id, 20);
    EXPECT_EQ(berichtText(id, QStringLiteral("BerichtTitel")), name);
    EXPECT_EQ(berichtText(id, QStringLiteral("BerichtTyp")), QStringLiteral("3"));
    EXPECT_EQ(berichtText(id, QStringLiteral("Felder")), QStringLiteral("(2,4,8,9,23,26)"));
    EXPECT_EQ(berichtText(id, QStringLiteral("Sort")), QStringLiteral("(1,0,0,0,0,0)"));
    EXPECT_EQ(berichtText(id, QStringLiteral("Felderbreite")), QStringLiteral("(50,100,100,60,60,60)"));
    // 3 is not one of the panel codes, so a new row opens with both panels hidden and gets a real
    // code, 10, when the state is stored again.
    EXPECT_EQ(berichtText(id, QStringLiteral("Anzeige")), QStringLiteral("3"));
    EXPECT_EQ(berichtText(id, QStringLiteral("Konto")), QStringLiteral("(%1)").arg(db::Giro));
    EXPECT_EQ(berichtText(id, QStringLiteral("Zeitraum")), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT DatumMin FROM Berichte WHERE BerichtID = %1").arg(id)).toDouble(), ZeitraumDatum(4, true));

    // Starts as true, so the check below fails unless the call itself sets the flag to false.
    bool wieder = true;
    EXPECT_EQ(BerichtFuerKonto(db::Giro, &wieder), id);
    EXPECT_FALSE(wieder);
    // Through the page as well: the second opening finds the same row.
    TFormBuchungscenter* f = Oeffne(db::Giro, 0);
    EXPECT_EQ(f->BerichtID(), id);
    // The deletion above left no rows of this type, so a count of 1 shows that neither the second
    // call nor opening the page added another one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Berichte WHERE BerichtTyp = 3")).toInt(), 1);
}

TEST_F(Buchungscenter, NoAccountOrAMissingOneShowsTheAllAccountsRow)
{
    // No account, a negative number and an account the file does not have: all three lead to row
    // 20 with account 0.
    for (int konto : {0, -3, 4711}) {
        SCOPED_TRACE(konto);
        bool angelegt = true;
        EXPECT_EQ(BerichtFuerKonto(konto, &angelegt), 20);
        EXPECT_FALSE(angelegt);
        TFormBuchungscenter* f = Oeffne(konto, 0);
        EXPECT_EQ(f->BerichtID(), 20);
        EXPECT_EQ(f->KontoID(), 0);
        QVariant v;
        int art = 0;
        // The name is written in capitals here and as nKontoID in the next test; the lookup has to
        // accept both.
        ASSERT_TRUE(f->GetValue(QStringLiteral("NKONTOID"), v, art));
        EXPECT_EQ(v.toInt(), 0);
        EXPECT_EQ(shell::AktuellesKonto(), 0);
    }
    // Asking for a missing account must not leave a row behind, or the account menu could list an
    // account that does not exist.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Berichte WHERE Konto = '(4711)'")).toInt(), 0);
}

TEST_F(Buchungscenter, OpensOnTheNewestBookingOfTheAccountAndSetsTheCurrentAccount)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, 0);
    EXPECT_EQ(f->KontoID(), db::Giro);
    EXPECT_EQ(shell::AktuellesKonto(), db::Giro);
    ASSERT_FALSE(f->ListeLeer());
    // Sorted by value date ascending: the newest is the last row.
    EXPECT_EQ(f->FokusBuchungID(), listenIds(f).last());
    // Not asked for: the focused row is not left selected.
    EXPECT_TRUE(f->MarkierteBuchungIDs().isEmpty());
    // The account is read from the booking table and not from the list, so the row filter is
    // compared with the stored data.
    for (int id : listenIds(f))
        EXPECT_EQ(scalar(QStringLiteral("SELECT KontoID FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(), db::Giro);
    QVariant v;
    int art = 0;
    ASSERT_TRUE(f->GetValue(QStringLiteral("nKontoID"), v, art));
    EXPECT_EQ(v.toInt(), db::Giro);
    EXPECT_EQ(art, 3);
    // With no booking asked for, none is reported, although a row has the focus. v still holds the
    // account number from the call before, so the empty text below shows that a failed lookup
    // clears the value.
    EXPECT_FALSE(f->GetValue(QStringLiteral("nBuchungID"), v, art));
    EXPECT_EQ(v.toString(), QString());
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("Buchungscenter"));
}

TEST_F(Buchungscenter, ABookingOutsideTheFilterGivesTheNoticeAndTheNewest)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, db::SplittKopf);
    EXPECT_EQ(f->FokusBuchungID(), db::SplittKopf);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('|')).toStdString();
    // Taken before the list is loaded again: the fallback has to land on this booking, not merely
    // on some row.
    const int neueste = listenIds(f).last();
    // A booking of another account is not in this list.
    f->RefreshBuchungsliste(false, db::UmbuchungAn);
    ASSERT_EQ(meldungen().size(), 1);
    // The text is compared by its beginning, so what follows the first sentence part may change
    // without breaking the test.
    EXPECT_TRUE(meldungen().first().startsWith(QStringLiteral("Die gewählte Buchung kann nicht (mehr) angezeigt werden")));
    EXPECT_EQ(f->FokusBuchungID(), neueste);
}

TEST_F(Buchungscenter, ViewMenuPeriodWritesThePeriodAndItsDates)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, 0);
    const int id = f->BerichtID();
    QAction* quartal = nullptr;
    for (QAction* a : f->PopupMenuFilter->actions())
        if (a->text() == QStringLiteral("Aktuelles Quartal"))
            quartal = a;
    ASSERT_NE(quartal, nullptr);
    // The menu's number and the stored period are different things: entry 1003 writes period 2
    // into the row.
    EXPECT_EQ(quartal->data().toInt(), 1003);
    f->AnsichtMenuClick(quartal);
    EXPECT_EQ(berichtText(id, QStringLiteral("Zeitraum")), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT DatumMin FROM Berichte WHERE BerichtID = %1").arg(id)).toDouble(),
                     toDayNumber(QDate(db::Jahr, 10, 1)));
    // The upper bound is cut to whole days, so a time of day stored with it does not matter. The
    // lower bound above has to match exactly.
    EXPECT_EQ(int(scalar(QStringLiteral("SELECT DatumMax FROM Berichte WHERE BerichtID = %1").arg(id)).toDouble()),
              int(toDayNumber(QDate(db::Jahr, 12, 31))));
    // The menus are rebuilt with the new period checked, and the list holds only the quarter.
    for (QAction* a : f->PopupMenuFilter->actions()) {
        // The entries are read anew and compared by text. The pointer quartal belongs to the menu
        // as it was before the click and must not be used after the rebuild.
        if (!a->isSeparator()) {
            EXPECT_EQ(a->isChecked(), a->text() == QStringLiteral("Aktuelles Quartal")) << a->text().toStdString();
        }
    }
    for (int b : listenIds(f))
        EXPECT_GE(scalar(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID = %1").arg(b)).toDouble(),
                  toDayNumber(QDate(db::Jahr, 10, 1)));
}

TEST_F(Buchungscenter, OnlyTransfersTwiceSetsAndClearsTheFilter)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, 0);
    const int id = f->BerichtID();
    // Looks the entry up again at each call, because a click rebuilds the menu and a kept pointer
    // could be stale. FAIL() leaves just this lambda; the test goes on and the checks after it
    // fail as well.
    const auto klick = [&] {
        for (QAction* a : f->PopupMenuFilter->actions())
            if (a->data().toInt() == 1008) {
                f->AnsichtMenuClick(a);
                return;
            }
        FAIL() << "no entry 1008";
    };
    klick();
    // Category 2 is the one transfers carry, so the filter is stored as a category list together
    // with the flag that shows transfers, while split bookings are switched off.
    EXPECT_EQ(berichtText(id, QStringLiteral("Kategorie1")), QStringLiteral("(2)"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZeigeUmbuchung FROM Berichte WHERE BerichtID = %1").arg(id)).toInt() != 0, true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZeigeSplitbuchung FROM Berichte WHERE BerichtID = %1").arg(id)).toInt(), 0);
    const QList<int> nurUmbuchungen = listenIds(f);
    ASSERT_FALSE(nurUmbuchungen.isEmpty());
    for (int b : nurUmbuchungen)
        EXPECT_EQ(scalar(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(b)).toInt(), 2);
    klick();
    // The second click empties the category list and turns the three flags back on. The flags are
    // compared with 0, so another stored form of true passes too.
    EXPECT_EQ(berichtText(id, QStringLiteral("Kategorie1")), QString());
    for (const char* spalte : {"ZeigeKategorieKeine", "ZeigeUmbuchung", "ZeigeSplitbuchung"})
        EXPECT_NE(scalar(QStringLiteral("SELECT %1 FROM Berichte WHERE BerichtID = %2").arg(QLatin1String(spalte)).arg(id)).toInt(), 0) << spalte;
    EXPECT_GT(listenIds(f).size(), nurUmbuchungen.size());
}

// The list fills its width with its stored width shares, and a date keeps its whole text in bold.
TEST_F(Buchungscenter, TheListFillsItsWidthAndLeavesDatesWhole)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, db::SplittKopf);
    // The layout and the viewport get their real sizes once the form is shown; the widths below
    // would otherwise be worked out from a list that was not laid out yet.
    f->show();
    TBuchungslisteGrid* g = f->DBGridBuchungsliste;
    const int wert = g->SpalteVon(QStringLiteral("gcolWertstellung"));
    ASSERT_GE(wert, 0);
    QApplication::processEvents();
    // Stored widths a little narrower than the list, with a date of 50 pixels as the shipped layouts have it: shared
    // in their proportions, the date would keep about its 50 pixels.
    std::vector<int> sichtbar;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            sichtbar.push_back(c);
    ASSERT_GT(sichtbar.size(), 2u);
    const int linie = g->GridLineWidth();
    // Shares what is left beside the date among the other columns, 5 pixels short of the full
    // width. With a viewport of 980, six visible columns and a line of 1 this is (980 - 5 - 51) /
    // 5 - 1 = 183; the columns then need 5 * 184 + 51 = 971, a little less than the list has.
    const int andere = (g->viewport()->width() - 5 - (50 + linie)) / int(sichtbar.size() - 1) - linie;
    int gespeichert = 0;
    for (int c : sichtbar) {
        g->SetColWidthQuiet(c, c == wert ? 50 : andere);
        gespeichert += g->ColWidth(c) + linie;
    }
    // One pixel is enough to cause a resize event, and that is what makes the list share out its
    // width again.
    f->resize(f->width() + 1, f->height());
    QApplication::processEvents();
    // Makes sure the case is the intended one: the stored widths must leave room, so the columns
    // have to grow.
    ASSERT_GT(g->viewport()->width(), gespeichert);
    int summe = 0;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            summe += g->columnWidth(c);
    // The sum must match exactly. Whole pixels are shared out, so a remainder from rounding has to
    // end up in some column instead of leaving a gap at the right.
    EXPECT_EQ(summe, g->viewport()->width());
    QFont fett = g->font();
    fett.setBold(true);
    // The bold font is the widest the date is drawn in, and 6 pixels are kept for the cell's
    // margins. About 50 pixels, the date's plain share, would not be enough for that.
    EXPECT_GE(g->columnWidth(wert), QFontMetrics(fett).horizontalAdvance(QStringLiteral("28.12.2026")) + 6);

    // A narrower window narrows the columns too: the balance at the right end stays in view, whole.
    f->resize(f->width() - 300, f->height());
    QApplication::processEvents();
    summe = 0;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            summe += g->columnWidth(c);
    // Here the sum may be smaller but not larger: a wider one would push the balance column out of
    // view.
    EXPECT_LE(summe, g->viewport()->width());
    const int stand = g->SpalteVon(QStringLiteral("gcolStandEUR"));
    ASSERT_GE(stand, 0);
    EXPECT_GE(g->columnWidth(stand), QFontMetrics(fett).horizontalAdvance(QStringLiteral("-00.000,00")) + 6);
}

// SortState is 0 for a column the list is not sorted by, 1 for ascending and 2 for descending. A
// click on the sorted column turns the direction; a click on another one starts there with
// ascending.
TEST_F(Buchungscenter, SortingTogglesKeepsTheFocusAndRefusesAColumnWithoutField)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, db::SplittKopf);
    TBuchungslisteGrid* g = f->DBGridBuchungsliste;
    const int wert = g->SpalteVon(QStringLiteral("gcolWertstellung"));
    ASSERT_GE(wert, 0);
    // The stored layout sorts by value date ascending.
    EXPECT_EQ(g->SortState(wert), 1);
    // Reads the dates from the booking table in the order of the list, so the order is judged by
    // the data and not by the sort mark in the title.
    const auto valuten = [&] {
        QList<double> v;
        for (int id : listenIds(f))
            v << scalar(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble();
        return v;
    };
    const QList<double> auf = valuten();
    // One or two rows could be in order by chance, so the list needs at least three.
    ASSERT_GT(auf.size(), 2);
    EXPECT_TRUE(std::is_sorted(auf.begin(), auf.end()));
    // The signal is sent directly in place of a mouse click on the title; it reaches the same
    // connected handler.
    emit g->TitleClick(wert);
    EXPECT_EQ(g->SortState(wert), 2);
    const QList<double> ab = valuten();
    // Read from the back, a descending list is ascending. Equal dates may stand next to each other
    // in both directions.
    EXPECT_TRUE(std::is_sorted(ab.rbegin(), ab.rend()));
    EXPECT_EQ(f->FokusBuchungID(), db::SplittKopf);
    const int betrag = g->SpalteVon(QStringLiteral("gcolBetragEUR"));
    emit g->TitleClick(betrag);
    EXPECT_EQ(g->SortState(betrag), 1);
    // The column sorted before loses its state completely. That is why the next click on it gives
    // 1 and does not go on from the 2 it had.
    EXPECT_EQ(g->SortState(wert), 0);
    emit g->TitleClick(wert);
    EXPECT_EQ(g->SortState(wert), 1);
    EXPECT_EQ(valuten(), auf);
    EXPECT_EQ(f->FokusBuchungID(), db::SplittKopf);

    const QList<int> vorher = listenIds(f);
    const int ohne = g->SpalteVon(QStringLiteral("gcolOhneFeld"));
    ASSERT_GE(ohne, 0);
    emit g->TitleClick(ohne);
    // The whole record is compared, so the earlier clicks must have passed without a message. The
    // refused click then leaves sort state and row order untouched.
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Nach diesem Feld kann nicht sortiert werden!")});
    EXPECT_EQ(g->SortState(ohne), 0);
    EXPECT_EQ(g->SortState(wert), 1);
    EXPECT_EQ(listenIds(f), vorher);
    // The sort is kept in the row when the page goes.
    emit g->TitleClick(wert);
    // The last click took the value date from 1 to 2. Closing the page stores that, and as this
    // column comes first in the row's field list its state is the first number of Sort.
    frmBuchungsCenter::destroyForm();
    EXPECT_EQ(berichtText(BerichtFuerKonto(db::Giro), QStringLiteral("Sort")).left(2), QStringLiteral("(2"));
}

TEST_F(Buchungscenter, KeysOfTheList)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, db::SplittKopf);
    TBuchungslisteGrid* g = f->DBGridBuchungsliste;
    // Dialogs the keys open are closed at once; their titles are kept.
    QStringList dialoge;
    // A modal dialog runs its own event loop inside keyClick, which does not return before the
    // dialog closes. A timer with interval 0 fires in that loop and closes it; without it the test
    // would hang.
    QTimer zu;
    zu.setInterval(0);
    QObject::connect(&zu, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) {
            dialoge << m->windowTitle();
            m->close();
        }
    });
    zu.start();
    struct Fall {
        Qt::Key key;
        Qt::KeyboardModifiers mod;
        QString meldung; // empty: no message
        bool dialog;
    } const faelle[] = {
        {Qt::Key_Delete, Qt::NoModifier, QStringLiteral("Möchten Sie die Buchung wirklich löschen?"), false},
        {Qt::Key_1, Qt::ControlModifier, QString(), true},
        {Qt::Key_F, Qt::ControlModifier, shell::kNichtVerfuegbar + QStringLiteral("Suchen"), false},
        {Qt::Key_F5, Qt::NoModifier, QString(), false},
        {Qt::Key_Return, Qt::NoModifier, QString(), false},
    };
    const int zeilen = g->DataModel()->rowCount();
    // Message boxes get their answers from here and not from the timer. The delete key comes first
    // in the table and uses up the single answer.
    Answers({mrNo}); // the delete's question
    for (const Fall& k : faelle) {
        SCOPED_TRACE(int(k.key));
        // Both counts are taken before each key, so a message or dialog of an earlier key is not
        // put down to this one.
        const qsizetype vorher = boxes->requests().size();
        const qsizetype dialogeVorher = dialoge.size();
        QTest::keyClick(g, k.key, k.mod);
        EXPECT_EQ(dialoge.size() > dialogeVorher, k.dialog);
        if (k.meldung.isEmpty()) {
            EXPECT_EQ(boxes->requests().size(), vorher) << meldungen().join(QLatin1Char('|')).toStdString();
            continue;
        }
        // Must hold before last() is used: on an empty record there is no last entry.
        ASSERT_EQ(boxes->requests().size(), vorher + 1);
        EXPECT_EQ(boxes->requests().last().text, k.meldung);
    }
    zu.stop();
    // The delete was not confirmed: every row is still there.
    EXPECT_EQ(g->DataModel()->rowCount(), zeilen);
    // Ctrl+N on an offline account opens the receipt dialog.
    QString neu;
    // The first timer was stopped and its titles belong to the table above, so this dialog gets a
    // timer of its own and leaves its title in neu.
    QTimer schliesser;
    schliesser.setInterval(0);
    QObject::connect(&schliesser, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) {
            neu = m->windowTitle();
            m->close();
        }
    });
    schliesser.start();
    QTest::keyClick(g, Qt::Key_N, Qt::ControlModifier);
    schliesser.stop();
    EXPECT_FALSE(neu.isEmpty());
    // Enter shows the details panel.
    EXPECT_TRUE(f->DetailsSichtbar());
    EXPECT_EQ(f->FokusBuchungID(), db::SplittKopf);
    // Ctrl+G turns the marker of changed rows on and off; every opening starts without it.
    QTest::keyClick(g, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(f->ChangedMarker());
    QTest::keyClick(g, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(f->ChangedMarker());
    // The third press turns the marker on again, so that ShowPage has something to reset.
    QTest::keyClick(g, Qt::Key_G, Qt::ControlModifier);
    f->ShowPage(db::Giro, 0);
    EXPECT_FALSE(f->ChangedMarker());
    // Ctrl+A selects every row.
    QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f->MarkierteBuchungIDs().size(), g->DataModel()->rowCount());
}

TEST_F(Buchungscenter, HoldingAnArrowKeyLoadsTheDetailsOnceOnRelease)
{
    // Stored before the page opens, because the panels are set from the row at that point. 20
    // shows the details on their first page.
    exec(QStringLiteral("UPDATE Berichte SET Anzeige = 20 WHERE BerichtID = %1").arg(BerichtFuerKonto(db::Giro)));
    TFormBuchungscenter* f = Oeffne(db::Giro, db::SplittKopf);
    ASSERT_TRUE(f->DetailsSichtbar());
    TBuchungslisteGrid* g = f->DBGridBuchungsliste;
    // Starts on the first row and takes the count afterwards, so the load this jump may cause is
    // not counted.
    g->GeheZuBuchung(listenIds(f).first());
    const int vorher = f->DetailsLadungen();
    for (int i = 0; i < 5; ++i)
        QTest::keyPress(g, Qt::Key_Down);
    // Five presses without a release are what a held key sends. The focus moves at once, but
    // loading the details for each row passed would make the movement slow, so they wait.
    EXPECT_EQ(f->DetailsLadungen(), vorher);
    QTest::keyRelease(g, Qt::Key_Down);
    EXPECT_EQ(f->DetailsLadungen(), vorher + 1);
    ASSERT_NE(FormBuchungsDetails(), nullptr);
    EXPECT_EQ(FormBuchungsDetails()->BuchungID, f->FokusBuchungID());
    // Five steps from index 0 end at index 5, so the list must have at least six rows. The details
    // loaded are those of this last row and not of one passed on the way.
    EXPECT_EQ(listenIds(f).indexOf(f->FokusBuchungID()), 5);
}

TEST_F(Buchungscenter, PanelsFromTheRowAreStoredAgainWhenLeaving)
{
    const int id = BerichtFuerKonto(db::Giro);
    // 41 stands for both panels with the details on page 2, the most that a code can carry, so
    // each part of it is seen again after opening.
    exec(QStringLiteral("UPDATE Berichte SET Anzeige = 41 WHERE BerichtID = %1").arg(id));
    TFormBuchungscenter* f = Oeffne(db::Giro, 0);
    EXPECT_TRUE(f->DetailsSichtbar());
    EXPECT_TRUE(f->InfosSichtbar());
    EXPECT_EQ(f->DetailsSeite(), 2);
    // The details form is docked into the details panel, the chart says plainly it is not there.
    ASSERT_NE(FormBuchungsDetails(), nullptr);
    EXPECT_TRUE(f->PanelBuchungsdetails->isAncestorOf(FormBuchungsDetails()->PanelForm));
    auto* chart = f->Panelrechts->findChild<QLabel*>(QStringLiteral("LabelAuswertungFehlt"));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->text().startsWith(shell::kNichtVerfuegbar));
    EXPECT_NE(f->PanelLinks->findChild<QWidget*>(QStringLiteral("FrameBuchungsInfos")), nullptr);
    // A click on a details tab does not change the stored view.
    f->SelectDetailsTab(0);
    frmBuchungsCenter::destroyForm();
    EXPECT_EQ(berichtText(id, QStringLiteral("Anzeige")), QStringLiteral("41"));
}

TEST_F(Buchungscenter, TheSplitMenuActsOnlyOnASelectedPart)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, 0);
    ASSERT_NE(f->SplitMenu(), nullptr);
    QAction* umbuchen = f->SplitMenuAktion(QStringLiteral("mSplitUmbuchen"));
    QAction* splitten = f->SplitMenuAktion(QStringLiteral("mSplitAufsplitten"));
    // Both entries are checked before use, since a name the menu does not know would otherwise be
    // called through a null pointer.
    ASSERT_TRUE(umbuchen && splitten);
    EXPECT_EQ(umbuchen->text(), QStringLiteral("Umbuchen"));
    EXPECT_EQ(splitten->text(), QStringLiteral("Kredit aufsplitten"));
    // Without a split part shown nothing happens and nothing is asked.
    umbuchen->trigger();
    splitten->trigger();
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('|')).toStdString();
    // The page is a widget and also implements this interface, so the interface part can lie at
    // another address than the object. The cast makes both sides pointers to the same part.
    EXPECT_EQ(BuchungscenterWirt(), static_cast<IBuchungscenterWirt*>(f));
}

TEST_F(Buchungscenter, AfterASearchTheNextRefreshShowsTheListWithoutTheFreeText)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, 0);
    const int alle = f->DBGridBuchungsliste->DataModel()->rowCount();
    exec(QStringLiteral("UPDATE Berichte SET Freitext = 'Sparrate', Freitexttyp = '(1,2,3,4)' WHERE BerichtID = %1").arg(f->BerichtID()));
    // Marks the free text as a search that counts for one refresh. That refresh filters by it,
    // then empties the text in the row and drops the flag, so the next one shows the full list.
    f->SucheAktiv = true;
    f->RefreshBuchungsliste(true, 0);
    const int treffer = f->DBGridBuchungsliste->DataModel()->rowCount();
    EXPECT_GT(treffer, 0);
    // Between 0 and the full number: the text found something and really left something out.
    EXPECT_LT(treffer, alle);
    EXPECT_FALSE(f->SucheAktiv);
    EXPECT_EQ(berichtText(f->BerichtID(), QStringLiteral("Freitext")), QString());
    f->RefreshBuchungsliste(true, 0);
    EXPECT_EQ(f->DBGridBuchungsliste->DataModel()->rowCount(), alle);
}

TEST_F(Buchungscenter, SearchTextWithQuotesAndWildcardsIsOnlyData)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, 0);
    // The doubled quotes belong to this UPDATE; the text stored is x' OR 1=1 OR '%. Compared as
    // plain text it matches no booking. Were it part of the statement, the condition 1=1 would
    // bring rows or the broken quotes a message, and both are ruled out below.
    exec(QStringLiteral("UPDATE Berichte SET Freitext = 'x'' OR 1=1 OR ''%', Freitexttyp = '(1,2,3,4)' WHERE BerichtID = %1").arg(f->BerichtID()));
    f->RefreshBuchungsliste(true, 0);
    EXPECT_TRUE(f->ListeLeer());
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('|')).toStdString();
}

// An account list has to consist of numbers in brackets as a whole. A text that merely begins like
// one is refused: the list stays empty, rather than showing all bookings, and the message carries
// the mark uDzoBerichte01.
TEST_F(Buchungscenter, AStoredAccountListThatIsNoListShowsNothing)
{
    const int id = BerichtFuerKonto(db::Giro);
    exec(QStringLiteral("UPDATE Berichte SET Konto = '(1) OR 1=1' WHERE BerichtID = %1").arg(id));
    TFormBuchungscenter* f = Oeffne(db::Giro, 0);
    EXPECT_TRUE(f->ListeLeer());
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_TRUE(meldungen().first().contains(QStringLiteral("uDzoBerichte01"))) << meldungen().first().toStdString();
}

TEST_F(Buchungscenter, AChooserClickRightAfterAMenuClosedOpensNothing)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, 0);
    f->show();
    // Tells the page that a menu has just closed. A click on the button of an open menu first
    // closes the menu and then reaches the button, which would open it again at once; a click
    // directly after the closing is therefore ignored.
    f->PopupEndPopup();
    f->btnAuswahlClick();
    EXPECT_FALSE(f->PopupMenuKonten->isVisible());
    f->btnFilterClick();
    EXPECT_FALSE(f->PopupMenuFilter->isVisible());
}

TEST_F(Buchungscenter, TheAccountMenuListsViewsFirstAndSwitchesTheAccount)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, 0);
    // The savings account needs its row before the menus are built again, because an entry carries
    // the row's number and not the account's.
    const int sparbuch = BerichtFuerKonto(db::Sparbuch);
    f->BuildAnsichtMenus();
    QAction* ziel = nullptr;
    for (QAction* a : f->PopupMenuKonten->actions())
        if (a->data().toInt() == sparbuch)
            ziel = a;
    ASSERT_NE(ziel, nullptr);
    f->AnsichtMenuClick(ziel);
    EXPECT_EQ(f->BerichtID(), sparbuch);
    EXPECT_EQ(f->KontoID(), db::Sparbuch);
    EXPECT_EQ(shell::AktuellesKonto(), db::Sparbuch);
    EXPECT_EQ(f->cbAuswahl->text(), scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(db::Sparbuch)).toString());
}

TEST_F(Buchungscenter, AViewNamedByTheUserComesFirstAndIsShownAsWritten)
{
    // Type 10 marks a view of the user's own. It covers accounts 1 and 3, and code 10 keeps both
    // panels hidden.
    exec(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTyp, BerichtTitel, Konto, Felder, Sort, Felderbreite, Anzeige) "
                        "VALUES (900, 10, 'Haus & Hof', '(1,3)', '(2,4,8,9,23,26)', '(1,0,0,0,0,0)', '(50,100,100,60,60,60)', 10)"));
    TFormBuchungscenter* f = Oeffne(db::Giro, 0);
    // The user's views (type 10) come before the separator and the accounts.
    QAction* ansicht = nullptr;
    bool trennerGesehen = false;
    for (QAction* a : f->PopupMenuKonten->actions()) {
        if (a->isSeparator()) {
            trennerGesehen = true;
            continue;
        }
        if (a->data().toInt() == 900) {
            ansicht = a;
            EXPECT_FALSE(trennerGesehen);
        }
    }
    // Without a separator the check inside the loop could not fail, so it must have been there.
    EXPECT_TRUE(trennerGesehen);
    ASSERT_NE(ansicht, nullptr);
    // The "&" is a character of the name, not a shortcut mark.
    EXPECT_EQ(ansicht->text(), QStringLiteral("Haus && Hof"));
    f->AnsichtMenuClick(ansicht);
    EXPECT_EQ(f->BerichtID(), 900);
    // A view over two accounts belongs to no single one, so the account is 0 although the list is
    // limited to 1 and 3.
    EXPECT_EQ(f->KontoID(), 0);
    EXPECT_EQ(f->cbAuswahl->text(), QStringLiteral("Haus && Hof"));
    for (int id : listenIds(f)) {
        const int konto = scalar(QStringLiteral("SELECT KontoID FROM Buchung WHERE BuchungID = %1").arg(id)).toInt();
        EXPECT_TRUE(konto == 1 || konto == 3) << konto;
    }
}

} // namespace

// What may be deleted depends on the row's type. The refused attempts give the message and leave
// the row in the table; a row of type 10 goes, and the page falls back to row 20.
TEST_F(Buchungscenter, RowTwentyAndAnAccountsOwnRowCannotBeDeletedAUserViewCan)
{
    const QString nein = QStringLiteral("Sie können diese Ansicht nicht löschen!");
    TFormBuchungscenter* f = Oeffne(0, 0);
    ASSERT_EQ(f->BerichtID(), 20);
    f->Befehl(QStringLiteral("mAnsichtLoeschen"));
    EXPECT_EQ(meldungen().last(), nein);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Berichte WHERE BerichtID = 20")).toInt(), 1);
    f->ShowPage(db::Giro, 0);
    const int eigene = f->BerichtID();
    f->Befehl(QStringLiteral("mAnsichtLoeschen"));
    EXPECT_EQ(meldungen().last(), nein);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Berichte WHERE BerichtID = %1").arg(eigene)).toInt(), 1);
    // A view of the user's own goes; the list then shows all accounts (no default account).
    exec(QStringLiteral("UPDATE Berichte SET BerichtTyp = 10, BerichtTitel = 'Meine Sicht' WHERE BerichtID = %1").arg(eigene));
    f->Befehl(QStringLiteral("mAnsichtLoeschen"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Berichte WHERE BerichtID = %1").arg(eigene)).toInt(), 0);
    EXPECT_EQ(f->BerichtID(), 20);
}

namespace {

// Adds a column in the modal column chooser that the command opens, then closes it.
void WaehleSpalteImDialog(const QString& titel)
{
    // Has to be called before the command. The command blocks in the modal dialog, and the queued
    // step then runs inside the dialog's event loop. The title is captured by value, since this
    // function has long returned by then.
    QTimer::singleShot(0, [titel] {
        auto* dlg = qobject_cast<controls::TFormFelderauswahl*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        const QList<QListWidgetItem*> treffer = dlg->ListBoxAuswahl()->findItems(titel, Qt::MatchExactly);
        if (!treffer.isEmpty()) {
            dlg->ListBoxAuswahl()->setCurrentItem(treffer.first());
            dlg->btnHinzuClick();
        }
        // Also reached when the title was not found, so the dialog closes and the command returns;
        // the caller then sees the missing column.
        dlg->accept();
    });
}

// The titles a user can see. A column of width 0 counts as hidden even when it is marked visible.
QStringList SichtbareTitel(const controls::TNewCustomGrid& g)
{
    QStringList out;
    for (int c = 0; c < g.ColCount(); ++c)
        if (g.ColVisible(c) && g.ColWidth(c) > 0)
            out << g.ColumnCaption(c);
    return out;
}

} // namespace

TEST_F(Buchungscenter, ColumnChooserAndStandardViewActOnTheFocusedSplitGridElseOnTheList)
{
    // The split grid's stored layout: description and amount only.
    exec(QStringLiteral("UPDATE Berichte SET Felder = '(0,11)', Felderbreite = '(150,80)', Sort = '(0,0)' WHERE BerichtID = 22"));
    const int id = BerichtFuerKonto(db::Giro);
    // With 41 the details panel is open; the split grid inside it could not take the focus while
    // hidden.
    exec(QStringLiteral("UPDATE Berichte SET Anzeige = 41 WHERE BerichtID = %1").arg(id));
    TFormBuchungscenter* f = Oeffne(db::Giro, db::SplittKopf);
    f->show();
    TFormBuchungsDetails* d = FormBuchungsDetails();
    ASSERT_NE(d, nullptr);
    controls::TNewCustomGrid& splitt = *d->DBGridSplittbuchung;
    EXPECT_EQ(SichtbareTitel(splitt), (QStringList{"Splitbeschreibung", "Betrag"})) << "applied from row 22 when the booking loads";
    const QString listeVorher = berichtText(id, QStringLiteral("Felder"));

    // With the split grid focused the chooser adds to it and stores row 22; the list stays.
    QApplication::setActiveWindow(f);
    splitt.setFocus();
    // The command chooses its grid by the focus. If the focus did not arrive, the step would
    // change the list instead, so the test stops here.
    ASSERT_TRUE(splitt.hasFocus());
    WaehleSpalteImDialog(QStringLiteral("MwSt-Satz"));
    f->Befehl(QStringLiteral("mFelderAuswahl"));
    EXPECT_EQ(SichtbareTitel(splitt), (QStringList{"Splitbeschreibung", "Betrag", "MwSt-Satz"}));
    // The new column, number 7, goes to the end behind 0 and 11, and the account's own row below
    // stays as it was.
    EXPECT_EQ(berichtText(22, QStringLiteral("Felder")), QStringLiteral("(0,11,7)"));
    EXPECT_EQ(berichtText(id, QStringLiteral("Felder")), listeVorher);

    // The standard view of the focused split grid: the built-in layout of row 22.
    QApplication::setActiveWindow(f);
    splitt.setFocus();
    ASSERT_TRUE(splitt.hasFocus());
    f->Befehl(QStringLiteral("mStandardansicht"));
    EXPECT_EQ(berichtText(22, QStringLiteral("Felder")), QStringLiteral("(2,3,0,11)"));
    // The built-in layout has four columns. The first two are left out of the comparison, which
    // starts with fields 0 and 11.
    EXPECT_EQ(SichtbareTitel(splitt).mid(2), (QStringList{"Splitbeschreibung", "Betrag"})) << "two tree columns first";
    EXPECT_EQ(berichtText(id, QStringLiteral("Felder")), listeVorher);

    // With the list focused the chooser acts on the list and stores the account's row.
    QApplication::setActiveWindow(f);
    f->DBGridBuchungsliste->setFocus();
    WaehleSpalteImDialog(QStringLiteral("Ohne"));
    f->Befehl(QStringLiteral("mFelderAuswahl"));
    EXPECT_TRUE(SichtbareTitel(*f->DBGridBuchungsliste).contains(QStringLiteral("Ohne")));
    EXPECT_NE(berichtText(id, QStringLiteral("Felder")), listeVorher);
    EXPECT_EQ(berichtText(22, QStringLiteral("Felder")), QStringLiteral("(2,3,0,11)"));

    // The list's standard view: the account's row gets back the layout it was created with.
    QApplication::setActiveWindow(f);
    f->DBGridBuchungsliste->setFocus();
    f->Befehl(QStringLiteral("mStandardansicht"));
    EXPECT_EQ(berichtText(id, QStringLiteral("Felder")), QStringLiteral("(2,4,8,9,23,26)"));
    EXPECT_FALSE(SichtbareTitel(*f->DBGridBuchungsliste).contains(QStringLiteral("Ohne")));
    EXPECT_EQ(berichtText(22, QStringLiteral("Felder")), QStringLiteral("(2,3,0,11)"));
}

TEST_F(Buchungscenter, EditingPutsTheFocusOnTheDetailsFieldOfTheFocusedColumn)
{
    TFormBuchungscenter* f = Oeffne(db::Giro, db::KuecheBuchung);
    f->show();
    TBuchungslisteGrid& liste = *f->DBGridBuchungsliste;
    // Finds a column by its database field, because the focus has to be put on a cell by position.
    // A column without a description is passed over, and -1 means that none has the field.
    const auto spalte = [&liste](const QString& feld) {
        for (int c = 0; c < liste.DataModel()->columnCount(); ++c)
            if (const TBuchungsSpalte* s = liste.SpalteAn(c); s && s->Feld == feld)
                return c;
        return -1;
    };
    // Puts the focus on the given column in the current row, so the booking stays the same, then
    // runs the edit command and returns the widget that has the focus afterwards. EXPECT_GE is
    // used because ASSERT cannot leave a function that returns a value.
    const auto bearbeiten = [&](const QString& feld) -> QObject* {
        QApplication::setActiveWindow(f);
        const int c = spalte(feld);
        EXPECT_GE(c, 0) << feld.toStdString();
        liste.setFocus();
        liste.setCurrentIndex(liste.model()->index(liste.currentIndex().row(), c));
        f->Befehl(QStringLiteral("mBearbeiten"));
        return QApplication::focusWidget();
    };
    ASSERT_EQ(f->FokusBuchungID(), db::KuecheBuchung);
    QObject* kategorie = bearbeiten(QStringLiteral("Kategorie1"));
    TFormBuchungsDetails* d = FormBuchungsDetails();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(kategorie, d->KategorieFelder[0]);
    EXPECT_EQ(f->DetailsTab(), 0);
    EXPECT_EQ(bearbeiten(QStringLiteral("BetragEUR")), d->EditBetrag);
    EXPECT_EQ(bearbeiten(QStringLiteral("Valuta")), d->dtmValuta);
    EXPECT_TRUE(d->dtmValuta->isEnabled());
    EXPECT_EQ(bearbeiten(QStringLiteral("Stand")), d->EditEmpfaenger) << "any other column";
    // On "Weitere Details" the view stays and the booking number takes the focus.
    f->SelectDetailsTab(2);
    // The same column led to the amount field before. While this tab is open the focused column no
    // longer decides, and the tab must not switch back to the first.
    EXPECT_EQ(bearbeiten(QStringLiteral("BetragEUR")), d->edBuchNummer);
    EXPECT_EQ(f->DetailsTab(), 2);
}

namespace {

// A list far longer than the rows it keeps: a deletion in its middle.
TEST_F(Buchungscenter, ADeletionInTheMiddleOfALongListKeepsItsNeighboursAndRunningBalances)
{
    constexpr int kKonto = 77, kAnzahl = 6000, kErste = 500000;
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, Kontostand, Bankkontostand) "
                        "VALUES (%1, 'Langes Konto', 101, 'EUR', 0, 0, 0)")
             .arg(kKonto));
    // One transaction around the inserts; committing 6000 rows one by one would take far longer.
    exec(QStringLiteral("BEGIN"));
    qint64 stand = 0;
    // With i / 3 as the day offset, 6000 bookings cover 2000 days from 1 January six years back,
    // so the last ones still lie before the fixed date.
    const double tag = toDayNumber(QDate(db::Jahr - 6, 1, 1));
    for (int i = 0; i < kAnzahl; ++i) {
        // Amounts from -0.01 to -6.01, for example -3.01 for i = 3. None is zero, so two
        // neighbouring balances differ and a row showing the wrong one is noticed. Adding up whole
        // cents keeps rounding errors out of the balance.
        const qint64 cent = -100 * (i % 7) - 1;
        stand += cent;
        // Three bookings a day: the day's order is that of their numbers.
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, Verwendungszweck1bis8, "
                            "KategorieID1, Kategorie1, Standort, Status, SplittID, Stand, Art, MwstSatz) VALUES (%1, %2, %3, %3, %4, 'EUR', 'E', "
                            "'Z', 0, '', 3, 0, 0, %5, 9, 0)")
                 .arg(kErste + i)
                 .arg(kKonto)
                 .arg(tag + i / 3)
                 .arg(double(cent) / 100, 0, 'f', 2)
                 .arg(double(stand) / 100, 0, 'f', 2));
    }
    exec(QStringLiteral("COMMIT"));
    TFormBuchungscenter* f = Oeffne(kKonto, 0);
    // The list must hold the bookings of all years, not those of the stored period. The loop ends
    // right after the click, because the menu is rebuilt and the remaining pointers may be gone.
    for (QAction* a : f->PopupMenuFilter->actions())
        if (a->text() == QStringLiteral("Gesamter Zeitraum")) {
            f->AnsichtMenuClick(a);
            break;
        }
    TBuchungslisteGrid* g = f->DBGridBuchungsliste;
    ASSERT_EQ(g->DataModel()->rowCount(), kAnzahl);
    const int mitte = kAnzahl / 2;
    // Dates and numbers rise together, so booking kErste + n stands in row n; here 503000 in row
    // 3000.
    ASSERT_TRUE(g->GeheZuBuchung(kErste + mitte, mitte));
    // Answers the delete's question with yes until the end of the test.
    ScopedMsgBoxHandler ja(std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes}));
    f->Loeschen();
    ASSERT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID = %1").arg(kErste + mitte)).toInt(), 0);
    // The list closes up: the rows keep their order, the focus is on the booking before, and every row
    // about the place and at both ends shows the balance the file holds for it.
    EXPECT_EQ(g->DataModel()->rowCount(), kAnzahl - 1);
    // Booking 503000 is gone, so the focus is on 502999 in row 2999.
    EXPECT_EQ(f->FokusBuchungID(), kErste + mitte - 1);
    EXPECT_EQ(g->currentIndex().row(), mitte - 1);
    std::vector<int> zeilen;
    // Rows 2400 to 3599, far enough to both sides to reach beyond the rows the list keeps near the
    // place. The last two rows added below are 5997 and 5998, as 5999 rows are left.
    for (int r = mitte - 600; r < mitte + 600; ++r)
        zeilen.push_back(r);
    for (int r : {0, 1, 2, kAnzahl - 3, kAnzahl - 2})
        zeilen.push_back(r);
    for (int r : zeilen) {
        // Up to row 2999 the number is still kErste + r. From row 3000 on the gap moves it by one,
        // so row 3000 holds 503001.
        const int id = kErste + (r < mitte ? r : r + 1);
        ASSERT_EQ(g->BuchungIDAn(r), id) << "row " << r;
        // Both balances are doubles and are compared in rounded cents. The expected one comes from
        // StandAusdruck() and not from the bare Stand column, so it is the balance as the program
        // itself reads it from the table.
        EXPECT_EQ(std::llround(g->FeldWert(r, QStringLiteral("Stand")) * 100),
                  std::llround(scalar(QStringLiteral("SELECT %1 FROM Buchung WHERE BuchungID = %2").arg(entities::StandAusdruck()).arg(id)).toDouble() * 100))
            << "row " << r;
    }
    // The balance runs on across the gap.
    EXPECT_EQ(std::llround(g->FeldWert(mitte, QStringLiteral("Stand")) * 100),
              std::llround(g->FeldWert(mitte - 1, QStringLiteral("Stand")) * 100) + std::llround(g->FeldWert(mitte, QStringLiteral("BetragEUR")) * 100));
}

} // namespace
