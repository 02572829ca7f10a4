// The start page on a real data file: standard arrangement, totals, customising, deleting an
// account, and the page itself rendered offscreen.
#include "entities/tests/EntitiesDb.h"

#include "controls/startpage/uTPXPanel.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"
#include "shell/main/uMainCommands.h"
#include "shell/startpage/frmSchaltzentrale.h"
#include "shell/startpage/frmSchaltzentraleAnpassen.h"
#include "shell/startpage/uObjPanelController.h"
#include "shell/startpage/uStartBlocks.h"
#include "shell/startpage/uStartCustomize.h"
#include "shell/start/StartBlocks.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/pdf/PdfExport.h"

#include <QApplication>
#include <QLabel>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace px;
using namespace px::shell;
using px::controls::TPXPanel;
using namespace px::test;

namespace {

// Runs the start page against a database fixture, from the plain data functions up to the rendered
// widgets, the customise dialog and the PDF. The fixture fixes the clock, hides every report row
// and books known amounts, so each test can state exact block orders and totals. Tests change data
// through the data objects, plain SQL, the customiser or clicks, then read the result back from
// the Berichte table or the page. Message box answers, actions, block factories and service hooks
// are global, so tests that replace them put them back before ending. Rebuilds and tax figures are
// posted, which is why events are processed before such results are checked.
const QDate kHeute(2026, 5, 15);

// Shared starting point: five accounts, seven bookings and no visible block. The account IDs are
// kept as members because the assertions build the stored "(id,id)" lists from them.
struct StartPage : EntitiesDb {
    TDzoKontoIntern* k = nullptr;
    TDzoBerichte* b = nullptr;
    int giro = 0, bar = 0, spar = 0, kredit = 0, punkte = 0;

    // The order matters: the base class comes first because everything after it needs the
    // database, then the clock is fixed so that "today" is 15.05.2026 for the code under test. A
    // failed ASSERT here leaves SetUp, and the test body is then not run.
    void SetUp() override
    {
        EntitiesDb::SetUp();
        platform::setFixedNow(QDateTime(kHeute, QTime(10, 0)));
        k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
        ASSERT_TRUE(k && b);
        // The rows the template leaves to later versions: info centre and points accounts.
        if (scalar(QStringLiteral("SELECT Count(1) FROM Berichte WHERE BerichtTyp=53")).toInt() == 0)
            exec(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel, BerichtTyp, Anzeige) VALUES (900, 'Infocenter', 53, 0)"));
        if (scalar(QStringLiteral("SELECT Count(1) FROM Berichte WHERE BerichtTyp=57")).toInt() == 0)
            exec(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel, BerichtTyp, Anzeige) VALUES (901, 'Meine Punkte', 57, 0)"));
        // Position 0 means hidden, so each test starts with no block shown and decides itself what
        // appears.
        exec(QStringLiteral("UPDATE Berichte SET Anzeige=0"));
        ObjUser().SetDefaultStartZahlung(0);
        ObjUser().SetSchaltzentraleFooter(0);
        ObjUser().Speichern();
        // The rows above were written by plain SQL, past the data object, so it is refreshed
        // before anything works with it.
        b->Refresh();

        giro = konto(QStringLiteral("Girokonto"), KontoTyp::Girokonto);
        bar = konto(QStringLiteral("Geldbörse"), KontoTyp::Bargeld);
        spar = konto(QStringLiteral("Sparbuch"), KontoTyp::Sparbuch);
        kredit = konto(QStringLiteral("Autokredit"), KontoTyp::Kredit);
        punkte = konto(QStringLiteral("Bonuspunkte"), KontoTyp::Punktekonto);
        // The balances from these rows are giro 1200.15, cash 80.00, savings 5250.00 and loan
        // -7600.00, which makes -1069.85 in all and 1280.15 for giro and cash. The points account
        // gets no booking and adds nothing.
        booking(giro, 1500.25, QDate(2026, 1, 10));
        booking(giro, -300.10, QDate(2026, 5, 1));
        booking(bar, 80.00, QDate(2026, 2, 1));
        booking(spar, 5000.00, QDate(2025, 12, 1));
        booking(spar, 250.00, QDate(2026, 4, 20));
        booking(kredit, -8000.00, QDate(2025, 6, 1));
        booking(kredit, 400.00, QDate(2026, 3, 1));
        // The running balances and stored balances as the program keeps them.
        GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->RecalcAlleKontostaende();
    }
    void TearDown() override
    {
        // The hook may hold a lambda that refers to locals of the finished test, so it is emptied
        // before the next test can trigger it.
        SetStartVaultDeleteHook({});
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    // The handler of the latest answer() call, kept here so that a test can read which messages
    // were asked. Until answer() is called this object is not installed and records nothing.
    std::shared_ptr<ScriptedMsgBoxHandler> box = std::make_shared<ScriptedMsgBoxHandler>();
    // Installs a new handler with the given answers. Its request list starts empty, so counts such
    // as requests().size() refer to the messages since the latest call and not to the whole test.
    void answer(QList<int> answers)
    {
        box = std::make_shared<ScriptedMsgBoxHandler>(std::move(answers));
        setMsgBoxHandler(box);
    }
    // Creates the account through the data object, as New, set fields, Post. The ID is read
    // between New and Post, so it already exists before the row is posted.
    int konto(const QString& name, int typ, int zugang = 0)
    {
        k->New();
        const int id = k->GetID();
        k->SetKontoname(name);
        k->SetKontoTyp(typ);
        k->SetOnlineZugang(zugang);
        k->SetKontoWaehrung(QStringLiteral("EUR"));
        k->Post();
        return id;
    }
    // Writes the booking by SQL, so no balance is updated by it: SetUp recalculates all balances
    // once after the last booking, and a test adding more would have to do the same before reading
    // stored balances. The value date is stored as a day number.
    void booking(int konto, double betrag, const QDate& valuta)
    {
        // Static, so the numbers run on across the tests of one process. The first booking gets
        // 5001.
        static int id = 5000;
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Standort, SplittID) VALUES (%1, %2, %3, %4, 3, 0)")
                 .arg(++id)
                 .arg(konto)
                 .arg(betrag)
                 .arg(toDayNumber(valuta)));
    }
    // Finds a standard block by its type, because its row number depends on the template. Min
    // picks the lowest ID if several rows share the type; with no such row the result is NULL and
    // becomes 0.
    static int idOfTyp(int typ)
    {
        return scalar(QStringLiteral("SELECT Min(BerichtID) FROM Berichte WHERE BerichtTyp=%1").arg(typ)).toInt();
    }
    // Reads the column straight from the table, so it shows what has been saved and not what a
    // customiser or dialog holds in memory. NULL and an empty text both compare equal to
    // QString().
    static QString kontoOf(int berichtId)
    {
        return scalar(QStringLiteral("SELECT Konto FROM Berichte WHERE BerichtID=%1").arg(berichtId)).toString();
    }
    // The order is the one ReadStartRows returns, so comparing two of these lists checks the
    // arrangement as well as the selection.
    static QList<int> shownIds()
    {
        QList<int> ids;
        for (const StartBlockRow& r : ReadStartRows(true))
            ids.append(r.berichtId);
        return ids;
    }
    // Adds in whole cents so that no rounding error builds up before the exact comparisons. For
    // the four money accounts: 120015 + 8000 + 525000 - 760000 = -106985, which gives -1069.85.
    double storedSum(const QList<int>& ids)
    {
        std::int64_t c = 0;
        for (int id : ids)
            c += toCents(k->GetKontostandByID(id));
        return double(c) / 100.0;
    }
    // Adds a user's own block, which is a row of type 6. `anzeige` is its place on the page, with
    // 0 for hidden. `konto` goes into the column as given, which lets a test store a malformed
    // list; neither text may contain a single quote, as both are put into the statement directly.
    int ownBlock(const QString& titel, const QString& konto, int anzeige)
    {
        // Counts from 951, above the IDs 900 to 902 that the fixture and tests insert themselves,
        // and runs on across tests.
        static int id = 950;
        exec(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel, BerichtTyp, Anzeige, Konto) VALUES (%1, '%2', 6, %3, '%4')")
                 .arg(++id)
                 .arg(titel)
                 .arg(anzeige)
                 .arg(konto));
        b->Refresh();
        return id;
    }
    // The start page shown in a host of the size, as the main window's page container shows it.
    static TFormSchaltzentrale* Zeige(QWidget& host, int breite, int hoehe)
    {
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        host.resize(breite, hoehe);
        // Has to come before the action below, which creates the page inside this host.
        InstallStartPage(&host);
        host.show();
        RunMainAction(action::ShowStartseite, 0);
        // Lets posted work such as the arrangement of the blocks run, so that callers see the
        // finished page.
        QApplication::processEvents();
        return FormSchaltzentrale();
    }
};

} // namespace

TEST_F(StartPage, StandardArrangementShowsNineBlocksInOrderWithEveryAccountInItsBlock)
{
    // Both this block and row 36 are made visible first; otherwise finding them hidden afterwards
    // would prove nothing, as SetUp hides every row.
    const int own = ownBlock(QStringLiteral("Urlaub"), QStringLiteral("(%1)").arg(giro), 2);
    exec(QStringLiteral("UPDATE Berichte SET Anzeige=1 WHERE BerichtID=36"));
    ASSERT_FALSE(StandardAnsichtDone());
    SetStandardAnsicht();

    // Standard blocks are looked up by type, except rows 35, 3 and 4, which are addressed by their
    // fixed IDs.
    const QList<int> expected = {idOfTyp(50), idOfTyp(51), idOfTyp(52), 35, idOfTyp(54), 3, 4, idOfTyp(53), idOfTyp(55)};
    EXPECT_EQ(shownIds(), expected);
    EXPECT_TRUE(StandardAnsichtDone());
    // Giro and cash share the first block, in the order of their creation. The points account
    // appears in none of the three lists checked here.
    EXPECT_EQ(kontoOf(idOfTyp(50)), QStringLiteral("(%1,%2)").arg(giro).arg(bar));
    EXPECT_EQ(kontoOf(idOfTyp(51)), QStringLiteral("(%1)").arg(spar));
    EXPECT_EQ(kontoOf(idOfTyp(52)), QStringLiteral("(%1)").arg(kredit));
    // Own blocks are emptied and hidden, the calendar and points rows hidden.
    EXPECT_EQ(kontoOf(own), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Anzeige FROM Berichte WHERE BerichtID=%1").arg(own)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Anzeige FROM Berichte WHERE BerichtID=36")).toInt(), 0);

    // The kinds the rodiver gets for these rows.
    QList<int> kinds;
    for (const StartBlockRow& r : ReadStartRows(true))
        kinds.append(StartBlockKind(r.typ, r.berichtId));
    // The kinds follow the order of the rows above: types 50, 51 and 52 give 7, 8 and 9, row 35
    // gives 0, type 54 gives 5, rows 3 and 4 both give 2, type 53 gives 6 and type 55 gives 10.
    EXPECT_EQ(kinds, (QList<int>{7, 8, 9, 0, 5, 2, 2, 6, 10}));
}

// A kind of -1 means that the row gets no block. The type alone does not decide it: of the two
// type 7 rows tried, 36 has a block and 37 has none.
TEST_F(StartPage, RowsWithoutBlockKeepTheirPlaceButMakeNoBlock)
{
    EXPECT_EQ(StartBlockKind(56, 70), -1);
    EXPECT_EQ(StartBlockKind(7, 37), -1);
    EXPECT_EQ(StartBlockKind(7, 36), 4);
    EXPECT_EQ(StartBlockKind(57, 901), 11);
}

TEST_F(StartPage, TotalsCountEveryAccountOnceTodayAndAtAnEarlierDate)
{
    SetStandardAnsicht();
    // The giro account also stands in an own block: still counted once.
    ownBlock(QStringLiteral("Doppelt"), QStringLiteral("(%1)").arg(giro), 20);
    const double alle = storedSum({giro, bar, spar, kredit});
    // The first argument limits the total to giro and cash accounts. The second is the day, where
    // 0.0 stands for today and has to match the stored balances.
    EXPECT_DOUBLE_EQ(StartPageTotal(false, 0.0), alle);
    EXPECT_DOUBLE_EQ(StartPageTotal(true, 0.0), storedSum({giro, bar}));

    // 31.03.2026: giro 1500.25, bar 80, spar 5000, kredit -7600.
    const double maerz = toDayNumber(QDate(2026, 3, 31)) + 0.99999;
    EXPECT_DOUBLE_EQ(StartPageTotal(false, maerz), 1500.25 + 80.0 + 5000.0 - 7600.0);
    EXPECT_DOUBLE_EQ(StartPageTotal(true, maerz), 1580.25);
}

TEST_F(StartPage, CashCountsMoneyAccountsAlsoInOwnBlocks)
{
    // The standard arrangement is not set here, so this is the only visible block. Giro is in no
    // block and stays out of both totals, and the savings account counts in the full total but not
    // as cash: 80 against 5330.
    ownBlock(QStringLiteral("Gemischt"), QStringLiteral("(%1,%2)").arg(bar).arg(spar), 1);
    EXPECT_DOUBLE_EQ(StartPageTotal(true, 0.0), 80.0);
    EXPECT_DOUBLE_EQ(StartPageTotal(false, 0.0), 80.0 + 5250.0);
}

TEST_F(StartPage, AnAccountListThatIsNoListOfNumbersNeverReachesTheStatement)
{
    // The text begins with a valid "(1)" but goes on after it. The list is refused as a whole
    // instead of being cut to its valid start.
    ownBlock(QStringLiteral("Kaputt"), QStringLiteral("(1) OR 1=1; DELETE FROM KontoIntern"), 1);
    ownBlock(QStringLiteral("Gut"), QStringLiteral("(%1)").arg(bar), 2);
    const QList<StartBlockRow> rows = ReadStartRows(true);
    ASSERT_EQ(rows.size(), 2);
    // The row still appears in its place, marked as broken and without accounts, so the block
    // after it is read as usual.
    EXPECT_TRUE(rows[0].kontoBroken);
    EXPECT_TRUE(rows[0].kontoIds.isEmpty());
    // A past day is asked because the total must then be worked out from the bookings of the
    // listed accounts. Only the cash account of the second block contributes, with its 80.00 from
    // February.
    EXPECT_DOUBLE_EQ(StartPageTotal(false, toDayNumber(kHeute.addDays(-1)) + 0.99999), 80.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(1) FROM KontoIntern")).toInt(), 5);
}

TEST_F(StartPage, FormatsTheTotalInGerman)
{
    EXPECT_EQ(FormatStartTotal(-1234.5), QStringLiteral("-1.234,50 €"));
    EXPECT_EQ(FormatStartTotal(0.0), QStringLiteral("0,00 €"));
    // Amounts are rounded to two decimals, so .891 becomes ,89, and each group of three digits is
    // set off by a point.
    EXPECT_EQ(FormatStartTotal(1234567.891), QStringLiteral("1.234.567,89 €"));
}

TEST_F(StartPage, DeletingAnAccountRemovesItsVaultEntryOnlyOnceTheAccountIsGone)
{
    // Created with online access 2, unlike the accounts of the fixture, which have 0.
    const int online = konto(QStringLiteral("Online-Giro"), KontoTyp::Girokonto, 2);
    k->Seek(online);
    k->Edit();
    k->SetKontonummer(QStringLiteral("1234567"));
    k->SetBLZ(QStringLiteral("10020030"));
    k->Post();
    const int own = ownBlock(QStringLiteral("Eigen"), QStringLiteral("(%1,%2)").arg(bar).arg(online), 1);
    bool accountGoneWhenCalled = false;
    StartVaultEntry seen;
    // The hook checks the table at the moment it is called, because looking after the deletion
    // could not tell which of the two steps came first. It also copies the entry, whose name and
    // bank code must have been collected before the account row went away.
    SetStartVaultDeleteHook([&](const StartVaultEntry& e) {
        seen = e;
        accountGoneWhenCalled = scalar(QStringLiteral("SELECT Count(1) FROM KontoIntern WHERE KontoID=%1").arg(online)).toInt() == 0;
    });
    // Two answers are scripted because more than one message is raised on the way; the first is
    // the question whether to delete.
    answer({mrYes, mrYes});
    EXPECT_TRUE(DeleteKontoFromStartPage(online));
    EXPECT_TRUE(accountGoneWhenCalled);
    EXPECT_EQ(seen.kontoname, QStringLiteral("Online-Giro"));
    EXPECT_EQ(seen.blz, QStringLiteral("10020030"));
    EXPECT_EQ(seen.zugangsArt, 0);
    // The deleted ID is also taken out of the block's stored list: "(bar,online)" becomes "(bar)".
    EXPECT_EQ(kontoOf(own), QStringLiteral("(%1)").arg(bar));
    ASSERT_GE(box->requests().size(), 2);
    EXPECT_EQ(box->requests()[0].text, QStringLiteral("Wollen Sie das Konto \"Online-Giro\"wirklich löschen?"));
}

TEST_F(StartPage, DeletingAskedNoOrWithoutAccountChangesNothing)
{
    int calls = 0;
    SetStartVaultDeleteHook([&](const StartVaultEntry&) { ++calls; });
    // Without an account, ID 0, a message is raised and acknowledged and nothing is deleted.
    answer({mrOk});
    EXPECT_FALSE(DeleteKontoFromStartPage(0));
    answer({mrNo});
    EXPECT_FALSE(DeleteKontoFromStartPage(giro));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(1) FROM KontoIntern WHERE KontoID=%1").arg(giro)).toInt(), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(StartPage, CustomiseOrderIsSavedOnOkOnly)
{
    SetStandardAnsicht();
    // Works on lists in memory: Load fills them from the table, the moves change only the lists,
    // and Ok writes the block order back.
    TStartPageCustomizer c;
    c.Load();
    ASSERT_EQ(c.Anzeigen.size(), 9);
    const int first = c.Anzeigen[0].berichtId;
    const int second = c.Anzeigen[1].berichtId;
    // Swaps the first two entries.
    c.NachUnten(0);
    c.Entfernen(c.Anzeigen.size() - 1);   // the budget
    EXPECT_EQ(c.Anzeigen[0].berichtId, second);
    // Not saved: a cancelled dialog keeps the page.
    EXPECT_EQ(shownIds().first(), first);
    EXPECT_EQ(shownIds().size(), 9);

    c.Ok();
    const QList<int> now = shownIds();
    ASSERT_EQ(now.size(), 8);
    EXPECT_EQ(now[0], second);
    EXPECT_EQ(now[1], first);

    // Round trip: loading again shows what was saved, and adding the budget back puts it last.
    TStartPageCustomizer d;
    d.Load();
    QList<int> loaded;
    for (const CustomizeBlock& x : d.Anzeigen)
        loaded.append(x.berichtId);
    EXPECT_EQ(loaded, now);
    const int budget = idOfTyp(55);
    const auto it = std::find_if(d.Auswahl.begin(), d.Auswahl.end(), [budget](const CustomizeBlock& x) { return x.berichtId == budget; });
    // Must stop the test on failure, because the iterator is turned into an index on the next
    // line.
    ASSERT_NE(it, d.Auswahl.end());
    // Takes an index into Auswahl, the blocks not shown, and appends that block to the end of the
    // shown ones.
    d.Hinzufuegen(int(it - d.Auswahl.begin()));
    d.Ok();
    EXPECT_EQ(shownIds().last(), budget);
}

TEST_F(StartPage, HiddenOnlinecenterIsNeverOffered)
{
    // Stored as hidden, like the other blocks that are offered for adding. Type 56 has no block
    // kind, so the row must not turn up in the choice.
    exec(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel, BerichtTyp, Anzeige) VALUES (902, 'Onlinecenter', 56, 0)"));
    TStartPageCustomizer c;
    c.Load();
    for (const CustomizeBlock& x : c.Auswahl)
        EXPECT_NE(x.titel, QStringLiteral("Onlinecenter"));
}

TEST_F(StartPage, AccountsAreAssignedByIdAtOnceEvenWithEqualNamesAndBlockTitles)
{
    SetStandardAnsicht();
    // Created after the standard arrangement, so it belongs to no block yet and is the single
    // entry in OhneZuordnung. The points account is not listed there either.
    const int zwilling = konto(QStringLiteral("Girokonto"), KontoTyp::Girokonto);   // same name as giro
    // Two own blocks with one title: each keeps its own accounts.
    const int a = ownBlock(QStringLiteral("Familie"), QString(), 10);
    const int bId = ownBlock(QStringLiteral("Familie"), QString(), 11);

    TStartPageCustomizer c;
    c.Load(bId);
    EXPECT_EQ(c.SelectedBlock, bId);
    ASSERT_EQ(c.OhneZuordnung.size(), 1);
    EXPECT_EQ(c.OhneZuordnung[0].kontoId, zwilling);
    // Takes an index into OhneZuordnung and saves at once. Ok is never called in this test, yet
    // the table already holds the account.
    c.KontoHinzufuegen(0);
    EXPECT_EQ(kontoOf(bId), QStringLiteral("(%1)").arg(zwilling));
    EXPECT_EQ(kontoOf(a), QString());

    // Moving an account below the last entry keeps it in the block, at the end.
    c.SelectBlock(idOfTyp(50));
    ASSERT_EQ(c.BlockKonten.size(), 2);
    // A target beyond the end counts as the end: with two accounts, 99 turns "(giro,bar)" into
    // "(bar,giro)".
    c.MoveBlockKonto(0, 99);
    EXPECT_EQ(kontoOf(idOfTyp(50)), QStringLiteral("(%1,%2)").arg(bar).arg(giro));

    // Removing the last account empties the column; the move stays even without "Ok".
    c.SelectBlock(bId);
    c.KontoEntfernen(0);
    // With no account left the column is empty and not "()".
    EXPECT_EQ(kontoOf(bId), QString());
    EXPECT_TRUE(std::any_of(c.OhneZuordnung.begin(), c.OhneZuordnung.end(), [zwilling](const CustomizeKonto& x) { return x.kontoId == zwilling; }));
}

TEST_F(StartPage, NewAndDeletedBlocks)
{
    SetStandardAnsicht();
    TStartPageCustomizer c;
    c.Load();
    answer({mrOk});
    // A refused title gives 0 and one message. A blank title also gives 0 but raises none, so the
    // count is still 1 after the second attempt.
    EXPECT_EQ(c.NeuerBlock(QStringLiteral("meine barmittel")), 0);
    ASSERT_EQ(box->requests().size(), 1);
    EXPECT_EQ(c.NeuerBlock(QStringLiteral("  ")), 0);
    EXPECT_EQ(box->requests().size(), 1);

    const int neu = c.NeuerBlock(QStringLiteral("Reisekasse"));
    ASSERT_GT(neu, 0);
    // A new block is stored at once, at the end of the page, without waiting for Ok.
    EXPECT_EQ(shownIds().last(), neu);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BerichtTyp FROM Berichte WHERE BerichtID=%1").arg(neu)).toInt(), 6);

    c.SelectBlock(neu);
    c.KontoHinzufuegen(0);
    c.SelectBlock(idOfTyp(50));
    answer({mrOk});
    // Standard blocks are refused with a message, while the user's own block further down can be
    // deleted.
    EXPECT_FALSE(c.BlockLoeschen());
    EXPECT_EQ(box->requests().last().text, QStringLiteral("Diesen Kontenblock dürfen Sie nicht löschen!"));

    c.SelectBlock(neu);
    EXPECT_TRUE(c.BlockLoeschen());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(1) FROM Berichte WHERE BerichtID=%1").arg(neu)).toInt(), 0);
    // The block has to leave the customiser's own list too, not just the table; otherwise it could
    // still be selected.
    for (const CustomizeBlock& x : c.KontoBloecke)
        EXPECT_NE(x.berichtId, neu);
}

TEST_F(StartPage, PageRenderedOffscreenShowsTheSumOfTheBalances)
{
    QWidget host;
    // The standard arrangement is not set by the test and SetUp hid every row, so the nine blocks
    // counted below come from showing the page for the first time.
    TFormSchaltzentrale* page = Zeige(host, 1000, 500);
    ASSERT_NE(page, nullptr);

    EXPECT_EQ(page->Controller()->Count(), 9);
    const double summe = storedSum({giro, bar, spar, kredit});
    EXPECT_DOUBLE_EQ(page->Total(), summe);
    EXPECT_EQ(page->LabelKontostand->text(), FormatStartTotal(summe));
    EXPECT_EQ(page->LabelKontostand->palette().color(QPalette::Text), QColor(Qt::red)); // the loan outweighs
    // Entry 1 limits the total to giro and cash. That gives 1280.15, which is positive, so the red
    // goes away.
    page->cbWahl->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(page->Total(), storedSum({giro, bar}));
    EXPECT_NE(page->LabelKontostand->palette().color(QPalette::Text), QColor(Qt::red));

    // Every block panel is placed inside the scroll area and carries its row's ID.
    for (int i = 0; i < page->Controller()->Count(); ++i) {
        TPXPanel* p = page->Controller()->Panel(i);
        EXPECT_TRUE(p->isVisible());
        EXPECT_GT(p->BerichtID, 0);
    }
    const QImage shot = page->grab().toImage();
    EXPECT_FALSE(shot.isNull());

    // Hiding a block takes it off the page after the posted rebuild.
    page->Controller()->Panel(0)->HideClick();
    QApplication::processEvents();
    EXPECT_EQ(page->Controller()->Count(), 8);

    // A date in the past totals the bookings up to that day.
    page->cbWahl->setCurrentIndex(0);
    page->SetDatum(QDate(2026, 3, 31));
    EXPECT_DOUBLE_EQ(page->Total(), 5000.0 - 7600.0);   // the money block is hidden now
    page->SetDatum(kHeute);
    // Choosing today sets the day back to 0.0, the value for current balances, instead of storing
    // today's day number.
    EXPECT_EQ(page->AsOf(), 0.0);

    // Without a forecast no balance after today can be shown: the day is refused with a notice.
    answer({mrOk});
    EXPECT_EQ(page->dtedDatum->maximumDate(), kHeute);
    // The refused day changes neither the page's date nor the date field, which returns to today.
    page->SetDatum(kHeute.addDays(1));
    EXPECT_EQ(page->AsOf(), 0.0);
    EXPECT_EQ(page->dtedDatum->date(), kHeute);
    ASSERT_EQ(box->requests().size(), 1);
    EXPECT_EQ(box->requests().front().text, TKontenlisteBlock::ZukunftHinweis());
    // With one the page shows that day.
    ShellDienste().PrognoseSaldo = [](int, double) { return 100.0; };
    page->SetDatum(kHeute.addYears(30));
    EXPECT_EQ(page->AsOf(), toDayNumber(kHeute.addYears(30)) + 0.99999);
    // The services are global, so the forecast is removed before it can affect later tests.
    ShellDienste() = TShellDienste{};
    page->SetDatum(kHeute);

    // Closing a block leaves its 50-pixel header after the next arrangement.
    TPXPanel* p = page->Controller()->Panel(0);
    p->OpenCloseClick();
    QApplication::processEvents();
    EXPECT_EQ(p->height(), 50);
    p->OpenCloseClick();
    QApplication::processEvents();
    EXPECT_GT(p->height(), 50);
    // The actions are registered globally while host and page belong to this test, so they are
    // emptied before both are destroyed.
    RegisterMainAction(action::ShowStartseite, {});
    RegisterMainAction(action::StartseiteLayout, {});
    RegisterMainAction(action::StartseiteNeuAufbauen, {});
    delete page;
}

// The tax block's explanation wraps to several lines at the width of a block in two columns: the
// block grows to show it whole, with its figure below it, once the figure has been computed.
TEST_F(StartPage, TaxBlockGrowsToItsWrappedText)
{
    exec(QStringLiteral("UPDATE Berichte SET Anzeige=1 WHERE BerichtTyp IN (50, 51, 52, 54, 53)"));
    b->Refresh();
    ObjUser().SetSteuerJahr(2005);
    // Stands in for the tax calculation with a fixed result. The second figure, -1222.86, appears
    // on the page as "1223 EUR", rounded to whole euros and without its sign.
    ShellDienste().RunSteuerCalcEx = [](const QString&, int, double& b1, double& b2) {
        b1 = 0;
        b2 = -1222.86;
        return 1;
    };
    QWidget host;
    // At this width the blocks stand in two columns, which is narrow enough to wrap the
    // explanation.
    TFormSchaltzentrale* page = Zeige(host, 780, 560);
    ASSERT_NE(page, nullptr);
    // The tax figure is computed in a posted step, and the block can take its final height only
    // after that.
    QApplication::processEvents();
    TPXPanelController* c = page->Controller();
    int steuer = -1;
    for (int i = 0; i < c->Count(); ++i)
        if (c->Kind(i) == 5)
            steuer = i;
    // Stops the test if no tax block (kind 5) was found, as -1 must not be used as an index.
    ASSERT_GE(steuer, 0);
    EXPECT_EQ(c->Columns(), 2);
    QWidget* w = c->Content(steuer)->Widget();
    auto* erklaerung = w->findChild<QLabel*>(QStringLiteral("Label1"));
    auto* wert = w->findChild<QLabel*>(QStringLiteral("LabelWert1"));
    ASSERT_TRUE(erklaerung && wert);
    EXPECT_EQ(wert->text(), QStringLiteral("1223 EUR"));
    ASSERT_TRUE(erklaerung->text().contains(QStringLiteral("Einkommensteuer 2005.")));
    // heightForWidth gives the height the wrapped text needs at its present width; a smaller label
    // would cut off lines.
    EXPECT_GE(erklaerung->height(), erklaerung->heightForWidth(erklaerung->width())) << "explanation cut";
    EXPECT_GE(wert->geometry().top(), erklaerung->geometry().bottom());
    // The lower edge of the figure is converted to the panel's coordinates, since the two widgets
    // do not share a parent's origin.
    EXPECT_LE(wert->mapTo(c->Panel(steuer), QPoint(0, wert->height())).y(), c->Panel(steuer)->height()) << "figure outside its block";
    EXPECT_EQ(c->Panel(steuer)->height(), c->Content(steuer)->NeededHeight() + 60);
    ShellDienste() = TShellDienste{};
    RegisterMainAction(action::ShowStartseite, {});
    RegisterMainAction(action::StartseiteLayout, {});
    RegisterMainAction(action::StartseiteNeuAufbauen, {});
    delete page;
}

TEST_F(StartPage, CustomiseDialogRoundTrip)
{
    SetStandardAnsicht();
    const int own = ownBlock(QStringLiteral("Urlaub"), QString(), 10);
    const QList<int> vorher = shownIds();
    {
        TFormSchaltzentraleAnpassen dlg;
        // Opens on tab 1, the accounts, with the given block already chosen.
        dlg.LoadBlocks(1, own, false);
        EXPECT_EQ(dlg.Pages->currentIndex(), 1);
        EXPECT_EQ(dlg.cbkontenbloecke->currentData().toInt(), own);
        EXPECT_EQ(dlg.GroupBoxKonten->title(), QStringLiteral("Urlaub"));
        // Every account stands in a standard block; take the giro account out, then into "Urlaub".
        dlg.cbkontenbloecke->setCurrentIndex(dlg.cbkontenbloecke->findData(idOfTyp(50)));
        dlg.ListBoxKontoblockKonten->setCurrentRow(0);
        // The account taken out becomes the single free account, which is why row 0 of
        // ListBoxKonten is the right one afterwards.
        dlg.btnKontenWeg->click();
        ASSERT_EQ(dlg.ListBoxKonten->count(), 1);
        dlg.cbkontenbloecke->setCurrentIndex(dlg.cbkontenbloecke->findData(own));
        dlg.ListBoxKonten->setCurrentRow(0);
        // Account moves are saved with the click. They survive the cancel below, while the changed
        // block order does not.
        dlg.btnKontenzu->click();
        EXPECT_EQ(dlg.ListBoxKontoblockKonten->item(0)->text(), QStringLiteral("Girokonto"));
        // A changed order is dropped by "Abbrechen".
        dlg.Tabs->setCurrentIndex(0);
        dlg.ListBoxAnzeigen->setCurrentRow(0);
        dlg.btndown->click();
        dlg.BtnAbbrechen->click();
        EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    }
    EXPECT_EQ(kontoOf(own), QStringLiteral("(%1)").arg(giro));
    EXPECT_EQ(kontoOf(idOfTyp(50)), QStringLiteral("(%1)").arg(bar));
    EXPECT_EQ(shownIds(), vorher);

    {
        TFormSchaltzentraleAnpassen dlg;
        // "URLAUB" differs from the existing "Urlaub" only in case and is refused with a message.
        // The dialog then asks again within the same click and gets "Reise".
        QStringList names = {QStringLiteral("URLAUB"), QStringLiteral("Reise")};
        dlg.AskBlockName = [&names] { return names.isEmpty() ? QString() : names.takeFirst(); };
        answer({mrOk});
        dlg.LoadBlocks(0, 0, false);
        dlg.ListBoxAnzeigen->setCurrentRow(0);
        dlg.btndown->click();
        EXPECT_EQ(dlg.ListBoxAnzeigen->currentRow(), 1);
        // The footer setting belongs to the user settings and not to Berichte. SetUp stored 0, so
        // the value read at the end shows that Ok saved it.
        dlg.chkbNavLinks->setChecked(false);
        dlg.btnNeu->click();
        ASSERT_EQ(box->requests().size(), 1);
        EXPECT_EQ(dlg.ListBoxAnzeigen->item(dlg.ListBoxAnzeigen->count() - 1)->text(), QStringLiteral("Reise"));
        dlg.BtnOk->click();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
    const QList<int> nachher = shownIds();
    // One more block than before, because "Reise" was added, with the first two swapped by the
    // move down.
    ASSERT_EQ(nachher.size(), vorher.size() + 1);
    EXPECT_EQ(nachher[0], vorher[1]);
    EXPECT_EQ(nachher[1], vorher[0]);
    EXPECT_EQ(ObjUser().GetSchaltzentraleFooter(), 31);
}

TEST_F(StartPage, StandardViewCommandAskedNoChangesNothing)
{
    SetStandardAnsicht();
    const int own = ownBlock(QStringLiteral("Eigen"), QStringLiteral("(%1)").arg(giro), 1);
    TFormSchaltzentrale page;
    answer({mrNo});
    // With the answer No the own block keeps its account. With Yes the standard arrangement
    // empties it, as the second call shows.
    page.ArbeitsbereichClick(QStringLiteral("mStandardAnsicht"));
    EXPECT_EQ(kontoOf(own), QStringLiteral("(%1)").arg(giro));
    EXPECT_EQ(box->requests().size(), 1);
    answer({mrYes});
    page.ArbeitsbereichClick(QStringLiteral("mStandardAnsicht"));
    EXPECT_EQ(kontoOf(own), QString());
    EXPECT_EQ(page.Controller()->Count(), 9);
    // Unknown anchors do nothing.
    page.ArbeitsbereichClick(QStringLiteral("gibtEsNicht"));
    // The handler was replaced before the Yes call, so the one request is that question and the
    // unknown anchor added none.
    EXPECT_EQ(box->requests().size(), 1);
}

namespace {
// Reads the text of a PDF back through the pdftotext program, with "-" sending it to standard
// output. If the program is missing, takes over 30 seconds or fails, a marker text is returned, so
// the searches for expected words fail and show the cause.
QString PdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A tax block that counts how often it was asked to compute.
struct CountingTaxBlock : IStartBlockContent {
    // The label belongs to its Qt parent, so the block does not delete it. `calls` points to a
    // counter of the test, which has to outlive the block.
    explicit CountingTaxBlock(QWidget* parent, int* calls) : label(new QLabel(QStringLiteral("Erstattung 1.234,00 €"), parent)), calls(calls) {}
    QWidget* Widget() override { return label; }
    int NeededHeight() override { return 40; }
    void SteuerBerechnen() override { ++*calls; }
    QLabel* label;
    int* calls;
};
} // namespace

TEST_F(StartPage, PageLivesInTheHistoryFillsTheWorkAreaAndExportsToPdf)
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    host.resize(1000, 600);
    TObjHistory& h = TObjHistory::Instance();
    h.Clear();
    // The history needs its host before the page is shown, because the page is docked into it as a
    // history entry.
    h.SetHost(&host);
    InstallStartPage(&host);
    int taxCalls = 0;
    // Has to be registered before the page is built, as the blocks are created then. Kind 5 is the
    // tax block.
    RegisterStartBlockFactory(5, [&taxCalls](const StartBlockContext&, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<CountingTaxBlock>(parent, &taxCalls);
    });
    host.show();
    RunMainAction(action::ShowStartseite, 0);
    TFormSchaltzentrale* page = FormSchaltzentrale();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(taxCalls, 0); // posted, runs after the current event
    QApplication::processEvents();
    EXPECT_EQ(taxCalls, 1);

    // One history entry "Monitorseite" with the page panel docked in the host.
    ASSERT_EQ(h.Count(), 1);
    EXPECT_EQ(h.Entry(0).Name, QStringLiteral("Monitorseite"));
    EXPECT_EQ(h.CurrentFormName(), QStringLiteral("FormSchaltzentrale"));
    EXPECT_EQ(LastHelpTopic(), QStringLiteral("Startseite"));
    EXPECT_EQ(page->PanelForm->parentWidget(), &host);
    EXPECT_TRUE(page->PanelForm->isVisible());

    // The work area: ordinary sections in the pane, "Ansicht" into the view menu, "PDF" bound to its item.
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    const QString pane = w.Render();
    for (const char* caption : {"Konten/Depots", "Zahlungen", "Auswertungen", "Planung", "Ansicht ", "Neues Depot", "Zahlungsverwaltung"})
        EXPECT_TRUE(pane.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_FALSE(pane.contains(QStringLiteral("PDF-Datei ausgeben")));
    EXPECT_TRUE(pane.contains(QStringLiteral("<font color=\"clGrayText\">Meine Auswertungen</font>"))); // no report of view 7
    // The PDF command is missing from the pane but its anchor is still known, so the command can
    // be called through the anchor further down.
    EXPECT_EQ(w.PdfAnchor(), QStringLiteral("mPdfAusgabe"));

    // A refresh through the history keeps the date and computes the tax block again.
    page->SetDatum(QDate(2026, 3, 31));
    const double earlier = page->Total();
    h.RefreshCurrent();
    QApplication::processEvents();
    EXPECT_EQ(page->AsOf(), toDayNumber(QDate(2026, 3, 31)) + 0.99999);
    EXPECT_DOUBLE_EQ(page->Total(), earlier);
    // Changing the date and refreshing must lead to at least two more calculations after the first
    // one.
    EXPECT_GE(taxCalls, 3);

    // "mKontoStandAm": the dialog starts at the shown date; cancelling keeps it, a day applies it.
    QList<QDate> presets;
    QDate next;
    // The lambda records the preset and returns `next`. On the first call `next` is still a null
    // date, which counts as cancelled; on the second it is today.
    TFormSchaltzentrale::SetDatumDialog([&](const QDate& preset) { presets << preset; return next; });
    page->ArbeitsbereichClick(QStringLiteral("mKontoStandAm"));
    next = kHeute;
    page->ArbeitsbereichClick(QStringLiteral("mKontoStandAm"));
    ASSERT_EQ(presets.size(), 2);
    EXPECT_EQ(presets[0], QDate(2026, 3, 31));
    // The first call cancelled and the second chose today, so the page is back at 0.0 and the
    // current balances.
    EXPECT_EQ(page->AsOf(), 0.0);
    EXPECT_DOUBLE_EQ(page->Total(), storedSum({giro, bar, spar, kredit}));
    TFormSchaltzentrale::SetDatumDialog({});

    // The PDF holds the header line and every block's title and accounts, read back by poppler.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("start.pdf"));
    // An empty function as viewer keeps the test from opening a real program.
    SetPdfViewer([](const QString&) {});
    SetPdfExportDialog([&](int, int) { return TPdfDialogResult{true, file, 0}; });
    // Goes through the work area's anchor, the way the command is called there, and not directly
    // to the page.
    w.CallAnchor(w.PdfAnchor());
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Meine Finanzen"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Vermögen am 15.05.2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(page->LabelKontostand->text())) << text.toStdString();
    const QString dashes(64, QLatin1Char('-'));
    // Trimming removes blank lines at the top, so the first three lines are the frame line, the
    // title and the second frame line's place.
    const QStringList kopf = text.trimmed().split(QLatin1Char('\n')).mid(0, 3);
    ASSERT_EQ(kopf.size(), 3);
    EXPECT_EQ(kopf[0].trimmed(), dashes) << "header framed by separator lines";
    EXPECT_EQ(kopf[1].trimmed(), QStringLiteral("Meine Finanzen"));
    EXPECT_FALSE(text.contains(QStringLiteral("____")));
    for (int i = 0; i < page->Controller()->Count(); ++i)
        EXPECT_TRUE(text.contains(page->Controller()->Panel(i)->LabelHeader())) << page->Controller()->Panel(i)->LabelHeader().toStdString();
    for (const char* name : {"Girokonto", "Sparbuch", "Autokredit", "Erstattung 1.234,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
    // One table per list with its whole header, and no link symbols on paper.
    int kontoBloecke = 0;
    // Kinds 1, 7, 8 and 9 are the blocks with account lists. Each may bring at most one table
    // header, so their number is the upper limit for the column title.
    for (int i = 0; i < page->Controller()->Count(); ++i)
        kontoBloecke += QList<int>{1, 7, 8, 9}.contains(page->Controller()->Kind(i)) ? 1 : 0;
    EXPECT_GE(text.count(QStringLiteral("Wert [€]")), 1);
    EXPECT_LE(text.count(QStringLiteral("Wert [€]")), kontoBloecke) << text.toStdString();
    for (const char* glyph : {"⟳", "✎"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(glyph))) << glyph;

    // Shown after making it: without a viewer on this machine the user is told why nothing opens.
    SetPdfViewer({});
    SetPdfExportDialog([&](int, int) { return TPdfDialogResult{true, file, pdfAnzeigen}; });
    // Still true, because the file was made; only opening it was not possible. This test never
    // calls answer(), so the message is looked up in `boxes` and not in `box`.
    EXPECT_TRUE(page->PdfAusgabe());
    EXPECT_TRUE(std::any_of(boxes->requests().begin(), boxes->requests().end(), [](const MsgBoxRequest& r) {
        return r.text.startsWith(QStringLiteral("Mit diesem Dokument ist kein Programm verknüpft"));
    }));
    // A default result stands for a cancelled dialog, and then no PDF is reported as made.
    SetPdfExportDialog([](int, int) { return TPdfDialogResult{}; });
    EXPECT_FALSE(page->PdfAusgabe());
    SetPdfExportDialog({});
    SetPdfViewer({});

    // Another page replaces it: the history frees the start page; going back builds it anew.
    QWidget other;
    auto* otherPanel = new QWidget(&other);
    h.SetName(QStringLiteral("Andere"));
    h.AddHistory(otherPanel);
    QApplication::processEvents(); // the deferred delete
    EXPECT_EQ(FormSchaltzentrale(), nullptr);
    // The entry stays in the history after its page was freed, so going back creates a new page.
    // The count remains 2 because going back does not drop the later entry.
    h.HistoryZurueck();
    ASSERT_NE(FormSchaltzentrale(), nullptr);
    EXPECT_EQ(h.CurrentIndex(), 0);
    EXPECT_EQ(h.Count(), 2);
    EXPECT_EQ(FormSchaltzentrale()->Controller()->Count(), 9);
    EXPECT_EQ(h.CurrentFormName(), QStringLiteral("FormSchaltzentrale"));

    h.Clear();
    // The page is deleted later than Clear, so events are processed while the counter of the tax
    // block still exists.
    QApplication::processEvents();
    RegisterStartBlockFactory(5, {});
    RegisterMainAction(action::ShowStartseite, {});
    RegisterMainAction(action::StartseiteLayout, {});
    RegisterMainAction(action::StartseiteNeuAufbauen, {});
}

namespace {
// Drops row `row` of `source` onto `target` at `pos` as a drag from the desktop would.
bool dropOnto(QListWidget* target, QListWidget* source, int row, QPoint pos)
{
    QMimeData mime;
    // The drag data is the source list's object name and the row, in the form "name:row", so the
    // target can tell where the entry comes from.
    mime.setData(kStartListMime, (source->objectName() + QStringLiteral(":%1").arg(row)).toUtf8());
    // Qt hands a drop only to the widget that accepted the drag's entry.
    QDragEnterEvent enter(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, as item views receive their drag and drop events there. A refused
    // enter event already counts as a refused drop.
    QApplication::sendEvent(target->viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &drop);
    return drop.isAccepted();
}
// A point 2 pixels above the lower edge. It lies below the last entry only while the entries do
// not fill the list.
QPoint below(QListWidget* l) { return QPoint(5, l->viewport()->height() - 2); }
// The row must exist and be laid out, since the point is taken from its visible rectangle.
QPoint on(QListWidget* l, int row) { return l->visualItemRect(l->item(row)).center(); }
QStringList texts(QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}
} // namespace

TEST_F(StartPage, DraggingInTheCustomiseDialogMovesBlocksAndAccounts)
{
    SetStandardAnsicht();
    TFormSchaltzentraleAnpassen dlg;
    // Size and show are needed so that the lists have real geometry; the drop points are computed
    // from it.
    dlg.resize(700, 600);
    dlg.LoadBlocks(0, idOfTyp(50), false);
    dlg.show();
    QApplication::processEvents();
    QListWidget* shown = dlg.ListBoxAnzeigen;
    const QStringList start = texts(shown);
    // The comparison below uses the first three entries and the rest after them.
    ASSERT_GE(start.size(), 4);

    // Within the shown blocks: onto the third entry takes its place; below the last goes to the end.
    EXPECT_TRUE(dropOnto(shown, shown, 0, on(shown, 2)));
    EXPECT_EQ(texts(shown), (QStringList{start[1], start[2], start[0]} + start.mid(3)));
    EXPECT_TRUE(dropOnto(shown, shown, 0, below(shown)));
    EXPECT_EQ(texts(shown).last(), start[1]);

    // Between the lists, as the buttons do.
    const QString hidden = dlg.ListBoxAuswahl->item(0)->text();
    // Dropped on row 0, yet the block is appended at the end: between the lists the drop position
    // does not count.
    EXPECT_TRUE(dropOnto(shown, dlg.ListBoxAuswahl, 0, on(shown, 0)));
    EXPECT_EQ(texts(shown).last(), hidden);
    EXPECT_TRUE(dropOnto(dlg.ListBoxAuswahl, shown, shown->count() - 1, below(dlg.ListBoxAuswahl)));
    EXPECT_TRUE(texts(dlg.ListBoxAuswahl).contains(hidden));
    EXPECT_FALSE(texts(shown).contains(hidden));
    // An account is no block: the shown blocks refuse it.
    EXPECT_FALSE(dropOnto(shown, dlg.ListBoxKonten, 0, on(shown, 0)));
    EXPECT_EQ(texts(shown).size(), start.size());

    // Accounts: the money block holds giro and cash; each drop is saved at once.
    dlg.Tabs->setCurrentIndex(1);
    QApplication::processEvents();
    QListWidget* block = dlg.ListBoxKontoblockKonten;
    ASSERT_EQ(texts(block), (QStringList{QStringLiteral("Girokonto"), QStringLiteral("Geldbörse")}));
    // Moves giro behind cash, so "(giro,bar)" becomes "(bar,giro)", and row 0 in the next step is
    // the cash account.
    EXPECT_TRUE(dropOnto(block, block, 0, below(block)));
    EXPECT_EQ(kontoOf(idOfTyp(50)), QStringLiteral("(%1,%2)").arg(bar).arg(giro));
    EXPECT_TRUE(dropOnto(dlg.ListBoxKonten, block, 0, below(dlg.ListBoxKonten)));
    EXPECT_EQ(kontoOf(idOfTyp(50)), QStringLiteral("(%1)").arg(giro));
    EXPECT_EQ(texts(dlg.ListBoxKonten), QStringList{QStringLiteral("Geldbörse")});
    // Aimed at the first row, but the returning account goes to the end and restores the starting
    // order "(giro,bar)".
    EXPECT_TRUE(dropOnto(block, dlg.ListBoxKonten, 0, on(block, 0)));
    EXPECT_EQ(kontoOf(idOfTyp(50)), QStringLiteral("(%1,%2)").arg(giro).arg(bar));

    // Cancelling keeps the accounts but not the block order.
    dlg.BtnAbbrechen->click();
    EXPECT_EQ(kontoOf(idOfTyp(50)), QStringLiteral("(%1,%2)").arg(giro).arg(bar));
}
