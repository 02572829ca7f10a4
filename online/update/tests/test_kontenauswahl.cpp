// The account update selection on the test database: what each mode lists and ticks, ticks stored
// at the click, the quote entry, which jobs the runners queue, and the dialogs' buttons.
#include "online/update/frmKontenauswahl.h"
#include "online/update/uKontenauswahl.h"

#include "entities/settings/uObjUser.h"
#include "online/tests/TestTresor.h"
#include "online/uBTBuilder.h"
#include "shell/dialogs/tests/DialogDriver.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QListWidget>
#include <QPushButton>

using namespace px;
using namespace px::online;
namespace db = px::test::testdb;

namespace {

// Puts the accounts, the queue and the quote setting into a known state, so the tests can compare
// whole lists and absolute row counts. The tests call the model and the runners directly, drive
// the dialogs through handlers registered beforehand, and replace the shell's send hook to look at
// the queue at the moment of sending.
struct Kontenauswahl : test::TestDbFixture {
    void SetUp() override
    {
        // The base class goes first, because the statements below need its database.
        TestDbFixture::SetUp();
        // Online: the giro (101), the savings book (201), the insurance depot (401), the securities
        // depot (501) and the points account (601).
        exec(QStringLiteral("UPDATE KontoIntern SET OnlineZugang=3, BLZ='33355555', Aktualisieren=FALSE WHERE KontoID IN (%1,%2,%3,%4,%5)")
                 .arg(db::OnlineGiro).arg(db::Sparbuch).arg(db::Versicherungsdepot).arg(db::Wertpapierdepot).arg(db::Punktekonto));
        exec(QStringLiteral("UPDATE KontoIntern SET Aktualisieren=TRUE WHERE KontoID=%1").arg(db::Sparbuch));
        // Starting from an empty queue lets the tests count rows without subtracting leftovers.
        exec(QStringLiteral("DELETE FROM Ausgangskorb"));
        ObjUser().SetKursAktAusfuehren(true);
    }
    void TearDown() override
    {
        // The hook lives in a global object and the tests install lambdas that capture their own
        // locals by reference. Left in place, it would be called in a later test with dangling
        // references.
        shell::ShellDienste().SendAusgangskorb = {};
        TestDbFixture::TearDown();
    }
    // Folds tick and text into one string per entry, so one comparison checks order, wording and
    // ticks together.
    static QStringList Texte(const TKontenauswahlModell& m)
    {
        QStringList t;
        for (const TKontenEintrag& e : m.Eintraege())
            t << (e.haken ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + e.text;
        return t;
    }
    // The condition is pasted into the SQL as it stands; "1=1" counts the whole queue.
    static int Zeilen(const QString& where) { return scalar(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE ") + where).toInt(); }
};

TEST_F(Kontenauswahl, ModeTable)
{
    // A konto of 0 means no preselection; it matters in mode 4 alone.
    struct Fall {
        int modus, konto;
        QString caption, ok;
        bool onlinecenter, memo;
        QStringList eintraege;
    };
    // Mode 2 takes its ticks from the stored flags, mode 3 ticks everything, and mode 5 ticks
    // nothing and leaves out both depots. Mode 4 appears twice: with konto 0 both portfolios are
    // ticked, with a given konto just the matching one.
    const QList<Fall> faelle = {
        {2, 0, "Konten- & Depotaktualisierung", "&Direkt ausführen", true, false,
         {"[ ] Online-Giro", "[x] Sparbuch", "[ ] OnlineDepot: Versicherungen", "[ ] OnlineDepot: Wertpapierdepot", "[ ] Bonuspunkte",
          "[x] Wertpapier-Kursaktualisierung"}},
        {3, 0, "Onlineparameter aktualisieren", "&OK", false, false,
         {"[x] Online-Giro", "[x] Sparbuch", "[x] OnlineDepot: Versicherungen", "[x] OnlineDepot: Wertpapierdepot", "[x] Bonuspunkte"}},
        {4, 0, "Aus Korvani Börse aktualisieren", "&OK", false, true,
         {"[x] Korvani Börse: Wertpapierdepot", "[x] Korvani Börse: Depot-Verrechnungskonto"}},
        {4, db::GirokontoDepot, "Aus Korvani Börse aktualisieren", "&OK", false, true,
         {"[ ] Korvani Börse: Wertpapierdepot", "[x] Korvani Börse: Depot-Verrechnungskonto"}},
        {5, 0, "Bestandsabfrage Termin- u. Daueraufträge", "&Direkt ausführen", true, false,
         {"[ ] Online-Giro", "[ ] Sparbuch", "[ ] Bonuspunkte"}},
    };
    // A fresh model for each case keeps ticks and button states from carrying over.
    for (const Fall& f : faelle) {
        TKontenauswahlModell m;
        m.Init(f.modus, f.konto);
        SCOPED_TRACE(f.modus);
        EXPECT_EQ(m.Caption(), f.caption);
        EXPECT_EQ(m.OkCaption(), f.ok);
        EXPECT_EQ(m.OnlinecenterSichtbar(), f.onlinecenter);
        // The hint flag is compared with the online centre column because Init gives both the same
        // value.
        EXPECT_EQ(m.OkHint(), f.onlinecenter);
        EXPECT_EQ(m.MemoSichtbar(), f.memo);
        EXPECT_EQ(Texte(m), f.eintraege);
        // Mode 5 starts with nothing ticked: neither button is usable.
        EXPECT_EQ(m.OkEnabled(), f.modus != 5);
    }
}

TEST_F(Kontenauswahl, TickIsStoredAtTheClickEvenWhenCancelled)
{
    TKontenauswahlModell m;
    m.Init(KontenauswahlModus::Aktualisierung);
    // The positions follow the mode 2 list in ModeTable: 0 is the giro, 1 the savings book, 5 the
    // quote entry at the end.
    m.Klick(0, true);  // Online-Giro
    m.Klick(1, false); // Sparbuch
    m.Klick(5, false); // quotes
    // Reads the table itself, not the model, to prove the click has written through although no
    // dialog was ever confirmed.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Aktualisieren FROM KontoIntern WHERE KontoID=%1").arg(db::OnlineGiro)).toBool());
    EXPECT_FALSE(scalar(QStringLiteral("SELECT Aktualisieren FROM KontoIntern WHERE KontoID=%1").arg(db::Sparbuch)).toBool());
    EXPECT_FALSE(ObjUser().GetKursAktAusfuehren());
    EXPECT_EQ(m.Gewaehlt(), QList<int>{db::OnlineGiro});
    // The next update remembers the choice.
    TKontenauswahlModell n;
    // A second model has to rebuild the same choice from the stored flags: giro on, savings book
    // off, quotes off.
    n.Init(KontenauswahlModus::Aktualisierung);
    EXPECT_EQ(n.Gewaehlt(), QList<int>{db::OnlineGiro});
    // Nothing ticked: neither button.
    n.Klick(0, false);
    EXPECT_FALSE(n.OkEnabled());
    EXPECT_FALSE(n.OnlinecenterEnabled());
    // Mode 5 stores nothing.
    TKontenauswahlModell b;
    b.Init(KontenauswahlModus::Bestand);
    // Row 1 is the savings book in mode 5 too. Its stored flag was cleared by the first model, so
    // a write from this click would show up as TRUE.
    b.Klick(1, true);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT Aktualisieren FROM KontoIntern WHERE KontoID=%1").arg(db::Sparbuch)).toBool());
    EXPECT_TRUE(b.OkEnabled());
    EXPECT_TRUE(b.OnlinecenterEnabled());
    // In mode 4 every ticked entry is a stock-program portfolio: never queued.
    TKontenauswahlModell s;
    // Both portfolios start ticked, so 2 of 2 ticked entries belong to the stock program: OK stays
    // usable while the online centre button does not.
    s.Init(KontenauswahlModus::Boerse);
    EXPECT_TRUE(s.OkEnabled());
    EXPECT_FALSE(s.OnlinecenterEnabled());
}

TEST_F(Kontenauswahl, QuoteEntryAloneIntoTheOnlineCentre)
{
    // A held security, so the quote job is taken.
    exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, Nennwert) VALUES (1, %1, %2, 9, 10)")
             .arg(db::Wertpapierdepot).arg(db::WertpapierAktie));
    // The quote service's login is kept in the vault, so it has to be open before the login can be
    // checked or stored.
    ASSERT_NO_FATAL_FAILURE(test::OeffneTestTresor());
    // Without the quote service's login the job is not queued when the user cancels its question.
    {
        // Answers the modal windows with cancel and counts them. The inner block ends this counter
        // before the next one, which answers with OK, is created.
        shell::test::ModalCounter fenster(mrCancel);
        // The result is 0 although the queue stays empty: the return value tells which path was
        // taken, not how many jobs were accepted.
        EXPECT_EQ(KontenAktualisierenAusfuehren(mrKontenOnlinecenter, {kKursEintrag}, false), 0);
        EXPECT_EQ(Zeilen(QStringLiteral("1=1")), 0);
        EXPECT_EQ(fenster.count, 2) << "the login question and the notice";
    }
    ASSERT_EQ(SetKursdienstZugang(QStringLiteral("demo"), QStringLiteral("demo")), platform::tresor::DT_OK);
    shell::test::ModalCounter notiz(mrOk);
    EXPECT_EQ(KontenAktualisierenAusfuehren(mrKontenOnlinecenter, {kKursEintrag}, false), 0);
    // The quote job belongs to no account, hence KontoID 0, and it is not marked for direct
    // sending because the online centre was chosen.
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=200 AND KontoID=0 AND AkAktiv=2 AND DirektSenden=FALSE")), 1);
    EXPECT_EQ(Zeilen(QStringLiteral("1=1")), 1);
    EXPECT_EQ(notiz.count, 1) << "the notice about the statement query, no login question";
    platform::tresor::DT_Close();
    // A cancel does nothing.
    EXPECT_EQ(KontenAktualisierenAusfuehren(mrKontenAbbruch, {db::OnlineGiro}, false), -1);
    EXPECT_EQ(KontenAktualisierenAusfuehren(mrKontenDirekt, {}, false), -1);
}

TEST_F(Kontenauswahl, DirectUpdateQueuesByTypeAndSendsOnlyWhatItQueued)
{
    // An older job that already carries the direct mark. The runner has to clear that mark before
    // it queues its own jobs.
    exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, AkAktiv, AkViewState, DirektSenden) VALUES (900, 20, %1, 2, 1, TRUE)")
             .arg(db::OnlineGiro));
    // Starts at -1 so that a hook that never ran can be told from one that found no marked rows.
    int direkt = -1;
    shell::ShellDienste().SendAusgangskorb = [&direkt] {
        // Counts inside the hook, because the marks matter at the moment of sending.
        direkt = Zeilen(QStringLiteral("DirektSenden=TRUE"));
        return true;
    };
    // One account for each branch: giro and points account get statement jobs, the securities
    // depot a depot job, and the asset account without online access nothing.
    EXPECT_EQ(KontenAktualisierenAusfuehren(mrKontenDirekt, {db::OnlineGiro, db::Punktekonto, db::Wertpapierdepot, db::Sachwertdepot}, false), 1);
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=102 AND KontoID=%1").arg(db::OnlineGiro)), 1);
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=102 AND KontoID=%1").arg(db::Punktekonto)), 1);
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=150 AND KontoID=%1").arg(db::Wertpapierdepot)), 1);
    // The offline asset account gets no depot job.
    EXPECT_EQ(Zeilen(QStringLiteral("KontoID=%1").arg(db::Sachwertdepot)), 0);
    // The transfer queued earlier was not marked for this direct run.
    EXPECT_EQ(direkt, 3);
    // A failed direct send reports -2.
    shell::ShellDienste().SendAusgangskorb = [] { return false; };
    // The hook exists but returns false, which the runner turns into -2 instead of 1.
    EXPECT_EQ(KontenAktualisierenAusfuehren(mrKontenDirekt, {db::OnlineGiro}, false), -2);
}

TEST_F(Kontenauswahl, StockQueryOnlyForTypesUpTo400)
{
    shell::test::ModalCounter notiz(mrOk);
    // The points account has type 601, so the chooser offers it in mode 5, but the runner takes
    // types up to 400: three IDs lead to two jobs.
    EXPECT_EQ(BestandsabfrageAusfuehren(mrKontenOnlinecenter, {db::OnlineGiro, db::Sparbuch, db::Punktekonto}), 0);
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=110")), 2);
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=110 AND KontoID=%1").arg(db::Punktekonto)), 0);
    EXPECT_EQ(notiz.count, 1);
    int gesendet = 0;
    shell::ShellDienste().SendAusgangskorb = [&gesendet] {
        gesendet = Zeilen(QStringLiteral("DirektSenden=TRUE AND Vorgang=110"));
        return true;
    };
    EXPECT_EQ(BestandsabfrageAusfuehren(mrKontenDirekt, {db::OnlineGiro}), 1);
    // The savings book's job from the first call has no direct mark, so the count is 1 and not 2.
    EXPECT_EQ(gesendet, 1);
}

TEST_F(Kontenauswahl, DialogsCloseWithTheirResults)
{
    // The chooser: unticking everything disables both buttons; a tick and "In Onlinecenter" hands the IDs on.
    shell::test::OnModal<TFormKontenauswahl>([](TFormKontenauswahl* f) {
        // The handler works on the open dialog while the exec call below is still waiting, so it
        // must be registered before that call and has to close the dialog itself.
        QListWidget* l = f->ChLiBxKonten;
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(f->btnOK->isEnabled());
        EXPECT_FALSE(f->btnAusgangskorb->isEnabled());
        // Item 0 is the giro, the same entry whose ID is expected back below.
        l->item(0)->setCheckState(Qt::Checked);
        EXPECT_TRUE(f->btnAusgangskorb->isEnabled());
        f->btnAusgangskorb->click();
    });
    EXPECT_EQ(ExecKontenauswahl(KontenauswahlModus::Aktualisierung), QList<int>{db::OnlineGiro});
    shell::test::OnModal<TFormKontenauswahl>([](TFormKontenauswahl* f) { f->btnAbbrechen->click(); });
    // After a cancel the caller gets an empty list, whatever ticks the dialog showed.
    EXPECT_TRUE(ExecKontenauswahl(KontenauswahlModus::Aktualisierung).isEmpty());
    // The question: each button and the close box.
    struct Fall {
        const char* knopf;
        int ergebnis;
    };
    // The null name stands for the close box, which has to give the same 2 as the cancel button.
    for (const Fall& f : {Fall{"btnOnlinecenter", 6}, Fall{"btnDirekt", 10}, Fall{"btnAbbrechen", 2}, Fall{nullptr, 2}}) {
        shell::test::OnModal<TFormDirektOderOnlinecenter>([f](TFormDirektOderOnlinecenter* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Saldoabfrage Online-Giro"));
            // The buttons are looked up by object name, so renaming one in the dialog breaks this
            // test.
            if (f.knopf)
                d->findChild<QPushButton*>(QString::fromLatin1(f.knopf))->click();
            else
                d->close();
        });
        EXPECT_EQ(ExecDirektOderOnlinecenter(QStringLiteral("Saldoabfrage Online-Giro"), QStringLiteral("Text")), f.ergebnis);
    }
}

TEST_F(Kontenauswahl, StartPageQueriesAskThenQueueOrSend)
{
    int gesendet = 0;
    shell::ShellDienste().SendAusgangskorb = [&gesendet] {
        // Records how many jobs were marked for direct sending when the hook ran.
        gesendet = Zeilen(QStringLiteral("DirektSenden=TRUE"));
        return true;
    };
    // "In Onlinecenter": queued, not sent.
    shell::test::OnModal<TFormDirektOderOnlinecenter>([](TFormDirektOderOnlinecenter* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Umsatzabfrage"));
        d->btnOnlinecenter->click();
    });
    StartOnlineJob(shell::TKontoKlick::Umsatzabfrage, db::OnlineGiro);
    // The statement query must be in the queue without the direct mark, since the user chose the
    // online centre.
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=102 AND DirektSenden=FALSE")), 1);
    EXPECT_EQ(gesendet, 0);
    // "Direkt ausführen": queued for the direct run and sent.
    shell::test::OnModal<TFormDirektOderOnlinecenter>([](TFormDirektOderOnlinecenter* d) { d->btnDirekt->click(); });
    StartOnlineJob(shell::TKontoKlick::Saldoabfrage, db::OnlineGiro);
    // The statement job queued before stays unmarked, so the balance query alone is counted.
    EXPECT_EQ(gesendet, 1);
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=101 AND DirektSenden=TRUE")), 1);
    // Cancelled: nothing.
    shell::test::OnModal<TFormDirektOderOnlinecenter>([](TFormDirektOderOnlinecenter* d) { d->btnAbbrechen->click(); });
    // Uses a depot query, whose job number has not occurred in this test yet, so a count of 0
    // proves that the cancel queued nothing.
    StartOnlineJob(shell::TKontoKlick::Depotstatus, db::Wertpapierdepot);
    EXPECT_EQ(Zeilen(QStringLiteral("Vorgang=150")), 0);
}

} // namespace
