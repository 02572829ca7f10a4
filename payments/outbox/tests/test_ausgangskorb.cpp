// The online centre on the test database: status changes skip result rows, deleting a result row
// removes all its entries, only payments-management orders activate by date, the held orders taken
// over once per account, and the page's lower area and menu rebuilds.
#include "payments/outbox/frmAusgangskorb.h"
#include "payments/outbox/uAusgangskorbBefehle.h"

#include "base/NumberDate.h"
#include "controls/grids/Outldbgr.h"
#include "platform/Clock.h"
#include "shell/dialogs/tests/DialogDriver.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <QLabel>

using namespace px;
using namespace px::payments;
namespace db = px::test::testdb;

namespace {

// Test base that starts from an empty outbox and inbox, so the absolute counts in the tests hold
// whatever rows the test database brings. Zeile and Eintrag write straight into the two tables,
// past the program's own saving, and Wert and Aktiv read the outcome back from there rather than
// from the page.
struct Ausgangskorb : test::TestDbFixture {
    void SetUp() override
    {
        // The base set-up has to come first, because the deletes below already run on its
        // database. The clock is fixed before a test computes due dates.
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        exec(QStringLiteral("DELETE FROM Ausgangskorb"));
        exec(QStringLiteral("DELETE FROM Eingangskorb"));
    }
    void TearDown() override
    {
        // The fixed time would otherwise carry over into tests that run later in the same process.
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // The parameters run in a different order from the columns: aktiv comes before konto, and
    // sammler before view. A head carries its own id as sammler; its members carry the head's id
    // and view 0.
    static void Zeile(int id, int vorgang, int aktiv, int konto = db::OnlineGiro, int sammler = 0, int view = 1, int ursprung = 0,
                      double datum = 0, double betrag = -10)
    {
        exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, BuchungID, AkAktiv, AkViewState, AkSammlerID, Ursprung, AkADatum, "
                            "AkEmpfName, AkKontoName, AkBetrag, AkBetragWK) VALUES (%1, %2, %3, 0, %4, %5, %6, %7, %8, 'Empfänger %1', "
                            "'Online-Giro', %9, 'EUR')")
                 .arg(id).arg(vorgang).arg(konto).arg(aktiv).arg(view).arg(sammler).arg(ursprung).arg(datum).arg(betrag));
    }
    static void Eintrag(int ekId, int vorgang, int konto = db::OnlineGiro, const QString& einheit = QStringLiteral("M"))
    {
        exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EmpfName, EmpfBLZ, EmpfKtoNr, Betrag, Waehrung, VZweckA, VZweckB, "
                            "Termin, Erstmals, Letztmals, Zeiteinheit, Turnus, Ausfuehrung, AuftragsId, TextSchluessel, TsErgaenzung) VALUES "
                            "(%1, %2, %3, 'Vermieter', '33355555', '2002', -50, 'EUR', 'Miete', '', 46120, 46000, 0, '%4', 1, 15, 'A-%1', "
                            "'51', '000')")
                 .arg(ekId).arg(konto).arg(vorgang).arg(einheit));
    }
    // A value that does not convert to a number also comes back as 0, so an expected 0 is a weaker
    // check than an expected 2, 4 or 8.
    static int Wert(const QString& sql) { return scalar(sql).toInt(); }
    static int Aktiv(int id) { return Wert(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=%1").arg(id)); }
};

TEST_F(Ausgangskorb, StatusSkipsResultRowsAndCarriesHeadsToMembers)
{
    Zeile(500, 20, 4);
    Zeile(501, 102, 8);
    Zeile(510, 22, 2, db::OnlineGiro, 510);
    Zeile(511, 20, 2, db::OnlineGiro, 510, 0);
    Zeile(512, 20, 2, db::OnlineGiro, 510, 0);
    const QList<TAkZeile> auswahl = {{500, 20, 4}, {501, 102, 8}};
    // The return value reports that a result row was in the selection: row 501 keeps its 8 while
    // 500 still goes from 4 to 2, so one refused row does not stop the rest.
    EXPECT_TRUE(SetzeStatus(auswahl, 2));
    EXPECT_EQ(Aktiv(500), 2);
    EXPECT_EQ(Aktiv(501), 8);
    // Just the head is handed over, yet 511 and 512 must follow it to 4. Without a result row in
    // the selection the answer is false.
    EXPECT_FALSE(SetzeStatus({{510, 22, 2, 510}}, 4));
    for (int id : {510, 511, 512})
        EXPECT_EQ(Aktiv(id), 4) << id;
}

TEST_F(Ausgangskorb, DeletingAResultRowRemovesAllItsEntries)
{
    Zeile(600, 112, 8);
    Zeile(601, 114, 8);
    Zeile(610, 22, 2, db::OnlineGiro, 610);
    Zeile(611, 20, 2, db::OnlineGiro, 610, 0);
    for (int ek : {1, 2, 3})
        Eintrag(ek, 112);
    // Entries 4 and 5 each differ from the deleted row 600 in one respect, the kind or the
    // account, so a delete that ignores either of them fails the count of 2 below.
    Eintrag(4, 114);
    Eintrag(5, 112, db::Giro);
    struct {
        QList<TAkZeile> auswahl;
        const char* frage;
    } fragen[] = {
        {{{600, 112, 8, 0, 0, db::OnlineGiro}}, "Es werden alle Einträge der Terminauftrag Bestandsabfrage gelöscht!\r\n\r\nSoll der markierte Eintrag gelöscht werden?"},
        {{{601, 102, 8}}, "Es wird die komplette Umsatzabfrage dieses Kontos gelöscht!\r\n\r\nSoll der markierte Eintrag gelöscht werden?"},
        {{{500, 20, 2}}, "Soll der markierte Eintrag gelöscht werden?"},
        {{{500, 20, 2}, {501, 20, 2}}, "Sollen die markierten Einträge gelöscht werden?"},
    };
    // The question depends on the rows handed in, not on the table: 500 is not stored at all, and
    // 601 is stored with kind 114 but asked about as 102.
    for (const auto& f : fragen)
        EXPECT_EQ(LoeschFrage(f.auswahl), QString::fromUtf8(f.frage));
    LoescheZeilen({{600, 112, 8, 0, 0, db::OnlineGiro}, {610, 22, 2, 610, 0, db::OnlineGiro}});
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE Vorgang=112 AND KontoID=%1").arg(db::OnlineGiro)), 0);
    // The other kind and the other account keep theirs.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Eingangskorb")), 2);
    // Four rows were stored and two were selected. Member 611 was not among them and has to go
    // with its head 610, which leaves 601.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb")), 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT AkID FROM Ausgangskorb")), 601);
}

TEST_F(Ausgangskorb, OnlyRowsWithAnOriginActivateByDate)
{
    const double heute = todayDayNumber();
    Zeile(700, 20, 4, db::OnlineGiro, 0, 1, 1, heute);      // payments management, due today
    Zeile(701, 30, 4, db::OnlineGiro, 0, 1, 2, heute - 3);  // standing order, overdue
    Zeile(702, 20, 4, db::OnlineGiro, 0, 1, 0, heute - 3);  // deferred by hand
    Zeile(703, 20, 4, db::OnlineGiro, 0, 1, 1, heute + 1);  // not due yet
    // Rows 700 and 702 mark the two conditions: a date equal to today is already due, while a date
    // three days past does nothing when the origin is 0. Row 703 has an origin but is one day
    // early.
    BereiteAusgangskorbVor(true);
    EXPECT_EQ(Aktiv(700), 2);
    EXPECT_EQ(Aktiv(701), 2);
    EXPECT_EQ(Aktiv(702), 4);
    EXPECT_EQ(Aktiv(703), 4);
}

TEST_F(Ausgangskorb, HeldOrdersOfBothKindsTakenOverOncePerAccount)
{
    Eintrag(1, 112);
    Eintrag(2, 114);
    // The outbox is empty here, so the two rows with status 8 can only have been made from the
    // inbox, one for each kind.
    BereiteAusgangskorbVor(true);
    ASSERT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkAktiv=8")), 2);
    QStringList hinweise;
    // The rows are given with id 0, so the takeover has to find the entries by kind and account.
    // Both rows name the same account, which must appear once in the result, with a single notice.
    const QList<int> konten = UebernimmBestand({{0, 112, 8, 0, 0, db::OnlineGiro}, {0, 114, 8, 0, 0, db::OnlineGiro}},
                                               [&](const QString& t) { hinweise << t; });
    EXPECT_EQ(konten, QList<int>{db::OnlineGiro});
    EXPECT_EQ(hinweise, QStringList{kBeideBestaende});
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Eingangskorb")), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Termine WHERE AuftragsIdentifikation IN ('A-1', 'A-2')")), 2);
}

TEST_F(Ausgangskorb, PageShowsMembersAndHeldEntriesAndCoalescesRebuilds)
{
    // The head's amount is set by hand to the sum of its members, -10 and -20, as writing the rows
    // directly does not add anything up.
    Zeile(800, 22, 2, db::OnlineGiro, 800, 1, 0, 0, -30);
    Zeile(801, 20, 2, db::OnlineGiro, 800, 0, 0, 0, -10);
    Zeile(802, 20, 4, db::OnlineGiro, 800, 0, 0, 0, -20);
    Zeile(803, 20, 0, db::OnlineGiro, 0, 1, 2, 0, 0);
    Eintrag(1, 114, db::OnlineGiro, QStringLiteral("W"));
    TFormAusgangskorb page;
    page.resize(900, 600);
    page.ShowPage();
    QApplication::processEvents();
    // Heads and singles are listed; the members only below their head. Results come from the inbox.
    ASSERT_EQ(page.Zeilen(), 3);
    // The result row is last only while the list is unsorted, so this index must not be used after
    // the sort clicks further down. Its id is read from the page anew at each use.
    const int ergebnis = page.Zeilen() - 1;
    EXPECT_EQ(page.TextIn(ergebnis, AkSpalte::Auftrag), QStringLiteral("Bestand Dauerauftr."));
    EXPECT_EQ(page.TextIn(ergebnis, AkSpalte::Status), QStringLiteral("Online Ergebnis"));
    EXPECT_EQ(page.TextIn(page.ZeileVon(803), AkSpalte::Auftrag), QStringLiteral("Überweisung (int. Dauer)"));
    // A row without an amount shows none, not a lone currency sign.
    EXPECT_EQ(page.TextIn(page.ZeileVon(803), AkSpalte::Betrag), QString());
    EXPECT_EQ(page.TextIn(ergebnis, AkSpalte::Betrag), QString());
    EXPECT_EQ(page.TextIn(page.ZeileVon(800), AkSpalte::Betrag), QStringLiteral("-30,00 €"));
    page.WaehleAkIds({800});
    EXPECT_TRUE(page.MitgliederSichtbar());
    // Member 801 is active and 802 deferred; both are listed, whatever their status.
    EXPECT_EQ(page.dbGridSammler->model()->rowCount(), 2);
    page.WaehleAkIds({page.Zeile(ergebnis).akId});
    EXPECT_FALSE(page.MitgliederSichtbar());
    EXPECT_TRUE(page.EingangSichtbar());
    EXPECT_EQ(page.EingangZeilen(), 1);
    // A weekly order's day outside 1..7 stays a number; the interval in words.
    EXPECT_EQ(page.dbGridEingangskorb->model()->index(0, 3).data().toString(), QStringLiteral("15"));
    EXPECT_EQ(page.dbGridEingangskorb->model()->index(0, 5).data().toString(), QStringLiteral("Wöchentlich"));
    EXPECT_TRUE(page.apBottomGridUeberschrift->text().endsWith(QStringLiteral(", für das Konto: \"Online-Giro\"")));
    // Status on a result row and a transfer: the transfer changes, the result row is refused with its message.
    page.WaehleAkIds({803, page.Zeile(ergebnis).akId}, false);
    page.OnAnchor(QStringLiteral("mAuftragAktivieren"));
    EXPECT_EQ(Aktiv(803), 2);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().last().text, kErgebnisNichtAenderbar);
    // A burst of grid events: one rebuild.
    QApplication::processEvents();
    const int vorher = page.MenueNeubauten();
    for (int i = 0; i < 100; ++i)
        page.PostUpdateMenus(TRaster::Ausgangskorb);
    QApplication::processEvents();
    EXPECT_EQ(page.MenueNeubauten(), vorher + 1);
    // A click on "Betrag" sorts by the amount; the sort is kept for the next opening; "Standardansicht" drops it.
    page.dbGridAusgangskorb->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(page.Zeile(0).akId, 800);
    page.dbGridAusgangskorb->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(page.Zeile(page.Zeilen() - 1).akId, 800);
    page.SortSpeichern();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Spalte FROM TableSort WHERE Tabelle='OnlineCenter'")).toString(), QStringLiteral("Betrag"));
    // Clearing the sort on the page after saving it means that the descending state found after
    // ShowPage must come from the stored setting, not from what the page still held.
    page.SetSortierung(-1, 0);
    page.ShowPage();
    EXPECT_EQ(page.dbGridAusgangskorb->SortState(3), 2);
    EXPECT_EQ(page.Zeile(page.Zeilen() - 1).akId, 800);
    page.OnAnchor(QStringLiteral("NoSorting"));
    EXPECT_EQ(page.dbGridAusgangskorb->SortState(3), 0);
    // Row 800 would also be first in ascending order, so this line proves the unsorted list only
    // together with the state 0 checked before it.
    EXPECT_EQ(page.Zeile(0).akId, 800);
}

} // namespace
