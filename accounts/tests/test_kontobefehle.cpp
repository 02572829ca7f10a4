// The commands of account management on the shared test database: which are enabled when, the
// questions of deleting an account and what happens between them, the online jobs reaching their
// hooks with the shown account, and the account list printed and written as PDF (read back by
// poppler's pdftotext).
#include "accounts/commands/uKontoBefehle.h"
#include "accounts/commands/uKontoBefehleInstall.h"
#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"
#include "testsupport/TestDb.h"
#include "PdfLesen.h"

#include <QHeaderView>
#include <QPrinter>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace px;
using namespace px::accounts;
using namespace px::test;

namespace {

using px::accounts::test::PdfText;

// Every notice counts as switched off; questions answer as told. Records what was asked.
class Hinweise : public shell::TNoticeStore {
public:
    // Handed out for each stored-answer question. It starts as false, so a test that wants the
    // follow-up step must set it to true before running the command.
    bool antwort = false;
    // Both methods below append here, so plain notices and questions share one list in the order
    // they came up.
    QStringList texte;
    bool SollHinweisZeigen(const QString&, const QString& name) override
    {
        texte << name;
        return false;
    }
    // The answer travels through the reference parameter. The false result keeps a box from
    // opening, so the command carries on with antwort at once.
    bool GetGespeicherteAntwort(const QString&, const QString& name, bool& a) override
    {
        texte << name;
        a = antwort;
        return false;
    }
    // Nothing is remembered between calls, so antwort alone decides every answer.
    void AddHinweis(const QString&, const QString&, bool, int) override {}
};

// Walks the whole command table and keeps the names enabled for the given situation. As a set it
// ignores the table's order and would also swallow a duplicate name, which is why the size of the
// table is checked separately.
QSet<QString> Aktive(const TKontoBefehlLage& lage)
{
    QSet<QString> s;
    for (const TKontoBefehl& b : KontoBefehle())
        if (BefehlAktiv(b.name, lage))
            s << b.name;
    return s;
}

// Reads its input as Latin-1, which is enough for the plain ASCII command names; texts with
// umlauts go through fromUtf8 elsewhere.
QSet<QString> Namen(std::initializer_list<const char*> n)
{
    QSet<QString> s;
    for (const char* x : n)
        s << QString::fromLatin1(x);
    return s;
}

} // namespace

// Each set extends the one before it: 7 commands are always there, 10 with rows, 12 online, 14
// with the queries, 22 with the bank jobs. mAccountInfo makes 23, the table size checked at the
// end. A new command therefore needs a place in one of these sets as well as a new count.
TEST(KontoBefehleFreigabe, EnablingTable)
{
    const QSet<QString> immer = Namen({"mNeuesKonto", "mDTNeu", "mDTAuswahl", "mDTOpen", "mHBCIKontaktuebersicht", "mDrucken", "mPdfAusgabe"});
    const QSet<QString> zeilen = immer + Namen({"mKontoLoeschen", "mBaPaAktualisieren", "mKorvaniBoerseAktual"});
    const QSet<QString> online = zeilen + Namen({"mDTInsertKonto", "mDTDeleteKonto"});
    const QSet<QString> abfragen = online + Namen({"mSaldoAbfrage", "mUmsatzAbfrage"});
    const QSet<QString> jobs = abfragen + Namen({"mBestandTerDau", "mOnlinePinAendern", "mOnlinePinSperre", "mOnlineTANListeAnforderung",
                                                 "mOnlineTANListeFreischaltung", "mOnlineTANListeSperrung", "mOnlineTANListeAnzeigen",
                                                 "mMitteilung"});
    // The situation is filled by position: rows present, account positioned, kind of online access
    // (0 is offline), account type, sample database. Reordering the fields of TKontoBefehlLage
    // would silently change the meaning of these cases, as several neighbours convert into each
    // other.
    struct Fall {
        const char* name;
        TKontoBefehlLage lage;
        QSet<QString> aktiv;
    } const faelle[] = {
        {"empty list", {false, false, 0, 0, false}, immer},
        {"offline current account", {true, true, 0, 101, false}, zeilen},
        {"rows but no account positioned", {true, false, 3, 101, false}, zeilen},
        {"online points account", {true, true, 3, 601, false}, abfragen},
        {"online depot", {true, true, 2, 501, false}, online},
        {"online current account", {true, true, 3, 101, false}, jobs + Namen({"mAccountInfo"})},
        {"online current account in the sample database", {true, true, 3, 101, true}, jobs},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Comparing whole sets catches a command that is enabled by mistake as well as one that is
        // missing.
        EXPECT_EQ(Aktive(f.lage), f.aktiv);
    }
    // The table has every command once; the anchors that differ lead to their commands.
    EXPECT_EQ(KontoBefehle().size(), 23);
    EXPECT_EQ(FindKontoBefehl(QStringLiteral("mOnlineTANListeAnzeige"))->name, QStringLiteral("mOnlineTANListeAnzeigen"));
    EXPECT_EQ(FindKontoBefehl(QStringLiteral("mBankMitteilung"))->name, QStringLiteral("mMitteilung"));
    // The account type alone picks the word: 501 gives "Depot", while the points account type 601
    // counts as "Konto".
    EXPECT_EQ(KontoOderDepot(501), QStringLiteral("Depot"));
    EXPECT_EQ(KontoOderDepot(601), QStringLiteral("Konto"));
}

TEST(KontoBefehleFreigabe, WorkAreaSectionsAndPopups)
{
    // The work area is one shared instance, so the test empties it before and after use. Otherwise
    // sections from another test could mix with these.
    shell::TObjArbeitsbereich& w = shell::TObjArbeitsbereich::Instance();
    QString markup;
    // The sink writes into a local variable by reference. It has to be in place before Render,
    // which delivers the markup, and is taken off again before that variable goes out of scope.
    w.SetPaneSink([&markup](const QString& m) { markup = m; });
    w.Clear(nullptr, nullptr);
    KontoArbeitsbereich({true, true, 3, 601, false}, w);
    w.Render();
    w.SetPaneSink(nullptr);
    // The sections in their order; the PIN and TAN popups are there, disabled for a points account.
    qsizetype pos = 0;
    for (const char* abschnitt : {"Konten", "Datentresor", "Online-Bankparameter", "Online-Transaktionen", "Online-Verwaltung"}) {
        // The search starts at the previous hit, so a section that comes too early is not found.
        // indexOf then returns -1, which is below pos and fails the check.
        const qsizetype p = markup.indexOf(QString::fromUtf8(abschnitt), pos);
        EXPECT_GE(p, pos) << abschnitt;
        pos = p;
    }
    const auto& elemente = w.Elements();
    // Without this flag the test would pass even if no element were captioned "PIN", because the
    // check inside the loop would never run.
    bool pinPopup = false;
    for (const auto& e : elemente)
        if (e.Caption == QLatin1String("PIN")) {
            pinPopup = true;
            EXPECT_FALSE(e.Enabled);
        }
    EXPECT_TRUE(pinPopup);
    w.Clear(nullptr, nullptr);
}

// Fixture that replaces the page and the vault with recorders. The commands run against the real
// test tables, while vault calls end up in tresorSchritte, page callbacks in counters and message
// boxes in the list read by Texte.
class KontoBefehle : public TestDbFixture {
protected:
    // The base class goes first because it provides the database and the message box recorder. The
    // vault lambdas read tresorAntwort when they are called, so a test can change the result
    // between two commands.
    void SetUp() override
    {
        TestDbFixture::SetUp();
        shell::SetNoticeStore(hinweise);
        // The two spellings let a test tell opening for a silent step ("open") from opening with
        // the window for the user ("open+").
        tresor.Open = [this](bool fenster) { tresorSchritte << (fenster ? QStringLiteral("open+") : QStringLiteral("open")); };
        tresor.Insert = [this](const QString& n, const QString&, const QString&, int, const QString&) {
            tresorSchritte << QStringLiteral("insert ") + n;
            return tresorAntwort;
        };
        tresor.Delete = [this](const QString& n, const QString& nr, const QString& blz, int art, const QString& w) {
            // Counts whether the account still exists at the moment its entry goes.
            kontoBeimTresor = scalar(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE Kontoname = '%1'").arg(n)).toInt();
            // The name comes directly after "delete", so a test can check for the right account by
            // the start of the text without knowing number, bank code and the rest.
            tresorSchritte << QStringLiteral("delete %1 %2 %3 %4 %5").arg(n, nr, blz).arg(art).arg(w);
            return tresorAntwort;
        };
    }
    // Notice store, services and main action are process-wide. Tests put lambdas there that refer
    // to their own local variables, so these must be gone before the next test runs.
    void TearDown() override
    {
        shell::SetNoticeStore(nullptr);
        shell::ShellDienste() = shell::TShellDienste{};
        shell::RegisterMainAction(shell::action::ShowOnlineHistory, {});
        TestDbFixture::TearDown();
    }
    // The account id is taken by reference: a test switches the shown account by assigning its own
    // variable, and the next command sees the new value. That variable must outlive the returned
    // object. After a deletion the callback sets it to -1, the value for no account shown.
    TKontoBefehle Befehle(int& kontoId)
    {
        TKontoSeite s;
        s.KontoId = [&kontoId] { return kontoId; };
        s.NachLoeschen = [&kontoId] { kontoId = -1; };
        s.Aktualisieren = [this] { ++aktualisiert; };
        s.KontoNeuLaden = [this] { ++neuGeladen; };
        s.SeiteZeigen = [this] { ++seiteGezeigt; };
        return TKontoBefehle(s, tresor);
    }
    // Texts of the message boxes since the last call of Answers, which starts a fresh record; the
    // size of 1 expected after a second Answers call relies on this. Notices that go through the
    // notice store are not in here.
    QStringList Texte() const
    {
        QStringList t;
        for (const MsgBoxRequest& r : boxes->requests())
            t << r.text;
        return t;
    }
    std::shared_ptr<Hinweise> hinweise = std::make_shared<Hinweise>();
    TTresorZugang tresor;
    QStringList tresorSchritte;
    // Result of the recorded Insert and Delete: 0 is success, a negative value a refusal. The
    // vault test uses -107 for an account that is already there.
    int tresorAntwort = 0;
    // Stays at -1 until the vault's Delete is called, so a later 0 proves both that the call
    // happened and that the account row was already gone.
    int kontoBeimTresor = -1;
    int aktualisiert = 0, neuGeladen = 0, seiteGezeigt = 0;
};

TEST_F(KontoBefehle, SituationIsReadFromTheShownAccount)
{
    int konto = testdb::OnlineGiro;
    TKontoBefehle b = Befehle(konto);
    // Lage is a snapshot. After the shown account changes it has to be fetched again, as the
    // assignments further down do.
    TKontoBefehlLage l = b.Lage();
    EXPECT_TRUE(l.zeilen);
    EXPECT_TRUE(l.online());
    EXPECT_EQ(l.kontoTyp, 101);
    EXPECT_TRUE(b.Aktiv(QStringLiteral("mBankMitteilung")));
    konto = -1;
    l = b.Lage();
    EXPECT_FALSE(l.positioniert);
    EXPECT_FALSE(b.Aktiv(QStringLiteral("mDTInsertKonto")));
    // Deleting needs only rows in the list, so it stays enabled with no account positioned;
    // KontoLoeschen itself then asks the user to choose one.
    EXPECT_TRUE(b.Aktiv(QStringLiteral("mKontoLoeschen")));
    // An id without a row in the table. The situation is checked against the database, so a
    // positive id alone does not count as positioned.
    konto = 4242; // gone meanwhile
    EXPECT_FALSE(b.Lage().positioniert);
}

TEST_F(KontoBefehle, DeletingAnOnlineAccountAsksInOrderAndDropsTheVaultEntryAfterTheAccount)
{
    // The online centre holds a row of the account: the account table asks about it itself.
    exec(QStringLiteral("INSERT INTO Ausgangskorb (AkId, KontoID) VALUES (990, %1)").arg(testdb::OnlineGiro));
    const QString name = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(testdb::OnlineGiro)).toString();
    // One answer per question, in order: delete the account, remove it from the vault too, drop
    // its rows in the online centre.
    Answers({mrYes, mrYes, mrYes});
    // The vault refuses, yet the command must still report success, because the account itself is
    // deleted by then.
    tresorAntwort = -3;
    int konto = testdb::OnlineGiro;
    TKontoBefehle b = Befehle(konto);
    ASSERT_TRUE(b.Ausfuehren(QStringLiteral("mKontoLoeschen")));

    const QStringList t = Texte();
    // This must stop the test, since the next lines index the first three entries. More boxes are
    // allowed in between, which is why the vault's message is looked up as the last one.
    ASSERT_GE(t.size(), 4) << t.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(t[0], QStringLiteral("Wollen Sie das Konto \"") + name
                        + QStringLiteral("\"wirklich löschen?\r\n\r\nSie löschen damit auch alle Buchungen dieses Kontos!"));
    EXPECT_EQ(t[1], QStringLiteral("Wollen Sie dieses Konto auch aus dem aktuellen Datentresor löschen?"));
    EXPECT_TRUE(t[2].contains(QStringLiteral("Es befinden sich Einträge für dieses Konto im Onlinecenter."))) << t[2].toStdString();
    // The vault's refusal is told, with its reason.
    EXPECT_TRUE(t.last().startsWith(QStringLiteral("Das Konto wurde gelöscht, konnte aber nicht aus dem Datentresor entfernt werden:")))
        << t.last().toStdString();
    EXPECT_TRUE(t.last().endsWith(shell::DatentresorFehlerText(-3)));

    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoID = %1").arg(testdb::OnlineGiro)).toInt(), 0);
    EXPECT_EQ(kontoBeimTresor, 0) << "the vault entry goes only once the account is gone";
    ASSERT_EQ(tresorSchritte.size(), 2);
    EXPECT_EQ(tresorSchritte[0], QStringLiteral("open"));
    EXPECT_TRUE(tresorSchritte[1].startsWith(QStringLiteral("delete ") + name));
    // Shows that the callback after deletion ran; the refused deletion in the next test leaves the
    // id as it was.
    EXPECT_EQ(konto, -1);
    EXPECT_EQ(aktualisiert, 1);
}

TEST_F(KontoBefehle, ARefusedDeletionKeepsAccountSchedulesAndVaultEntry)
{
    // A building-savings account with a loan-linked schedule and a row in the online centre; the
    // user keeps the online centre's rows, which stops the deletion.
    exec(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 2 WHERE KontoID = %1").arg(testdb::Bausparvertrag));
    // The schedule is there to prove that a refusal spares the dependent rows as well, not just
    // the account.
    exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art) VALUES (990, %1, 39)").arg(testdb::Bausparvertrag));
    exec(QStringLiteral("INSERT INTO Ausgangskorb (AkId, KontoID) VALUES (991, %1)").arg(testdb::Bausparvertrag));
    // Yes to deleting and yes to the vault, then no to the online centre. The last answer has to
    // undo the effect of the first two.
    Answers({mrYes, mrYes, mrNo});
    int konto = testdb::Bausparvertrag;
    TKontoBefehle b = Befehle(konto);
    EXPECT_FALSE(b.KontoLoeschen());
    const QStringList t = Texte();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.last(), QStringLiteral("Kontolöschung:\r\nMind. 1 Konto nicht gelöscht\r\nAbbruch durch Benutzer"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoID = %1").arg(testdb::Bausparvertrag)).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE TerminID = 990")).toInt(), 1);
    // The user had agreed to the vault removal, but the vault is not even opened, since that step
    // waits until the account is really deleted.
    EXPECT_TRUE(tresorSchritte.isEmpty());
    EXPECT_EQ(konto, testdb::Bausparvertrag);

    // "Nein" to the first question, and no account shown: nothing is asked further or deleted.
    Answers({mrNo});
    EXPECT_FALSE(b.KontoLoeschen());
    EXPECT_EQ(Texte().size(), 1);
    konto = -1;
    // Clears the recorded boxes, so the comparison below sees only the request to choose an
    // account.
    Answers({});
    EXPECT_FALSE(b.KontoLoeschen());
    EXPECT_EQ(Texte(), QStringList{QStringLiteral("Bitte wählen Sie ein Konto aus!")});
    // Compares the total with the full stock of the test database, so no other account may have
    // been lost in any of the three attempts.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM KontoIntern")).toInt(), testdb::KontenAnzahl);
}

TEST_F(KontoBefehle, DeletingAnOfflineAccountAsksNothingAboutTheVault)
{
    // A single answer is enough here: an offline account brings up only the first question, and
    // the size check confirms it.
    Answers({mrYes});
    int konto = testdb::Haushaltsbuch;
    TKontoBefehle b = Befehle(konto);
    EXPECT_TRUE(b.KontoLoeschen());
    EXPECT_EQ(Texte().size(), 1);
    EXPECT_TRUE(tresorSchritte.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoID = %1").arg(testdb::Haushaltsbuch)).toInt(), 0);
}

TEST_F(KontoBefehle, VaultCommandsTellTheOutcome)
{
    int konto = testdb::OnlineGiro;
    TKontoBefehle b = Befehle(konto);
    // Says yes to opening the vault after every outcome, which produces the final "open+" step.
    hinweise->antwort = true;
    struct Fall {
        const char* befehl;
        int rc;
        const char* text;
    } const faelle[] = {
        {"mDTInsertKonto", 0, "Das Konto wurde erfolgreich in den Datentresor übernommen. Möchten Sie den Datentresor öffnen?"},
        {"mDTInsertKonto", -107, "Das Konto existiert bereits im Datentresor. Möchten Sie den Datentresor öffnen?"},
        {"mDTInsertKonto", -5, "Das Konto konnte nicht in den Datentresor übertragen werden. Möchten Sie den Datentresor öffnen?"},
        {"mDTDeleteKonto", 0, "Das Konto wurde erfolgreich aus dem Datentresor entfernt. Möchten Sie den Datentresor öffnen?"},
        {"mDTDeleteKonto", -5, "Das Konto konnte nicht aus dem Datentresor entfernt werden. Möchten Sie den Datentresor öffnen?"},
    };
    // The outcome is asked through the notice store, so its text turns up in hinweise->texte and
    // not in Texte. Lists are cleared per case, because the fixture lives through the whole loop.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        hinweise->texte.clear();
        tresorSchritte.clear();
        tresorAntwort = f.rc;
        b.Ausfuehren(QString::fromLatin1(f.befehl));
        EXPECT_EQ(hinweise->texte, QStringList{QString::fromUtf8(f.text)});
        // Opened without its window for the step, with it when the user says yes.
        ASSERT_EQ(tresorSchritte.size(), 3);
        EXPECT_EQ(tresorSchritte.first(), QStringLiteral("open"));
        EXPECT_EQ(tresorSchritte.last(), QStringLiteral("open+"));
    }
    // An offline account is refused before the vault is touched.
    konto = testdb::Giro;
    // The last case of the loop left three steps behind, which would spoil the check that the
    // vault stays untouched.
    tresorSchritte.clear();
    b.TresorUebernehmen();
    EXPECT_EQ(Texte().last(), QStringLiteral("Nur Online-Konten können in den Datentresor übernommen werden!"));
    EXPECT_TRUE(tresorSchritte.isEmpty());
}

TEST_F(KontoBefehle, OnlineCommandsCallTheirHooksWithTheShownAccount)
{
    QStringList aufrufe;
    auto& d = shell::ShellDienste();
    int direkt = 6;
    d.ExecDirektOderOnlinecenter = [&](const QString& caption, const QString&) {
        aufrufe << QStringLiteral("dialog ") + caption;
        return direkt;
    };
    // Builds a recording hook for each kind of query. The name is captured by value because the
    // returned lambda outlives this call, while aufrufe is shared by reference. The flag for
    // sending at once is printed as 0 or 1, so "Bestand" for account 7 queued for later would read
    // "Bestand 7 0".
    const auto job = [&aufrufe](const char* name) {
        return [&aufrufe, name](int id, bool sofort) {
            aufrufe << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(name)).arg(id).arg(sofort);
            return true;
        };
    };
    d.QueueKontostandAbfrage = job("Kontostand");
    d.QueueKontoAbfrage = job("Konto");
    d.QueueBestandsabfrage = job("Bestand");
    bool sendenOk = false;
    d.SendAusgangskorb = [&] {
        aufrufe << QStringLiteral("senden");
        return sendenOk;
    };
    d.QueueMitteilungAnBank = [&](int id) {
        aufrufe << QStringLiteral("Mitteilung %1").arg(id);
        return true;
    };
    bool pinOk = true;
    d.ExecPinAendern = [&](int id) {
        aufrufe << QStringLiteral("PIN %1").arg(id);
        return pinOk;
    };
    d.ExecPinTanTransaktion = [&](int id, int code) {
        aufrufe << QStringLiteral("PinTan %1 %2").arg(id).arg(code);
        return true;
    };
    d.UpdateDepotAusBoerse = [&](int id) { aufrufe << QStringLiteral("Boerse %1").arg(id); };
    int protokoll = 0;
    // Counts how often the online protocol is opened. The handler refers to a local variable, so
    // TearDown has to unregister it.
    shell::RegisterMainAction(shell::action::ShowOnlineHistory, [&](int) { return ++protokoll; });
    // The account lists every business transaction: no "not supported" question.
    exec(QStringLiteral("UPDATE KontoIntern SET GV = '<SAL/><KAZ/><DAB/><PIN/>' WHERE KontoID = %1").arg(testdb::OnlineGiro));

    const int id = testdb::OnlineGiro;
    int konto = id;
    TKontoBefehle b = Befehle(konto);
    const QString n = QString::number(id);
    // Two spellings of a command lead to the same call: mBankMitteilung and mMitteilung, and the
    // pair for showing the TAN list, both with code 5. The PIN and TAN jobs differ only in the
    // code passed to one shared hook.
    struct Fall {
        const char* befehl;
        QStringList erwartet;
    } const faelle[] = {
        {"mSaldoAbfrage", {"dialog Saldoabfrage", "Kontostand " + n + " 0"}},
        {"mUmsatzAbfrage", {"dialog Umsatzabfrage", "Konto " + n + " 0"}},
        {"mBestandTerDau", {"dialog Bestandsabfrage", "Bestand " + n + " 0"}},
        {"mBankMitteilung", {"Mitteilung " + n}},
        {"mMitteilung", {"Mitteilung " + n}},
        {"mOnlinePinAendern", {"PIN " + n}},
        {"mOnlinePinSperre", {"PinTan " + n + " 1"}},
        {"mOnlineTANListeAnforderung", {"PinTan " + n + " 2"}},
        {"mOnlineTANListeFreischaltung", {"PinTan " + n + " 3"}},
        {"mOnlineTANListeSperrung", {"PinTan " + n + " 4"}},
        {"mOnlineTANListeAnzeige", {"PinTan " + n + " 5"}},
        {"mOnlineTANListeAnzeigen", {"PinTan " + n + " 5"}},
        {"mAccountInfo", {"PinTan " + n + " 6"}},
        {"mKorvaniBoerseAktual", {"Boerse " + n}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        aufrufe.clear();
        EXPECT_TRUE(b.Ausfuehren(QString::fromLatin1(f.befehl)));
        // The full list is compared, so with the dialog answering 6 an unwanted "senden" would
        // fail the case.
        EXPECT_EQ(aufrufe, f.erwartet);
    }
    // Into the online centre: the notice that it waits there.
    EXPECT_TRUE(hinweise->texte.contains(QStringLiteral("Die Saldoabfrage wurde zur Ausführung in das Onlinecenter gelegt.")));
    EXPECT_TRUE(hinweise->texte.contains(QStringLiteral("Die Bank-Mitteilung wurde zur Ausführung in das Onlinecenter gelegt.")));

    // "Direkt ausführen": sent at once; a failed send opens the online protocol, a good one reloads.
    direkt = 10;
    aufrufe.clear();
    // sendenOk is still false, so this run covers the failed send: the protocol opens once and
    // nothing is reloaded.
    b.Saldoabfrage();
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("dialog Saldoabfrage"), "Kontostand " + n + " 1", QStringLiteral("senden")}));
    EXPECT_EQ(protokoll, 1);
    EXPECT_EQ(neuGeladen, 0);
    // From here sending works. The protocol counter must stay at 1, and the account is reloaded
    // instead.
    sendenOk = true;
    b.Saldoabfrage();
    EXPECT_EQ(protokoll, 1);
    EXPECT_EQ(neuGeladen, 1);
    b.Umsatzabfrage();
    EXPECT_EQ(seiteGezeigt, 1);
    // Cancelled in the dialog: nothing queued.
    direkt = 2;
    aufrufe.clear();
    b.Bestandsabfrage();
    EXPECT_EQ(aufrufe, QStringList{QStringLiteral("dialog Bestandsabfrage")});
    // A refused PIN change opens the protocol.
    pinOk = false;
    // The hook is called but returns false, which raises the protocol counter from 1 to 2.
    b.PinAendern();
    EXPECT_EQ(protokoll, 2);
}

TEST_F(KontoBefehle, QueryChecksBeforeTheHooks)
{
    QStringList aufrufe;
    auto& d = shell::ShellDienste();
    // Recording the dialog too lets the test show that the refused cases stop before the user is
    // even asked how to run the query.
    d.ExecDirektOderOnlinecenter = [&](const QString& caption, const QString&) {
        aufrufe << caption;
        return 6;
    };
    d.QueueKontostandAbfrage = [&](int id, bool) {
        aufrufe << QString::number(id);
        return true;
    };
    d.SendAusgangskorb = [] { return true; };
    int konto = testdb::Wertpapierdepot;
    TKontoBefehle b = Befehle(konto);
    b.Saldoabfrage();
    ASSERT_FALSE(Texte().isEmpty());
    EXPECT_TRUE(Texte().last().startsWith(QStringLiteral("Die Saldoabfrage ist für Depots nicht möglich!")));
    // An offline current account is no online account.
    konto = testdb::Giro;
    b.Saldoabfrage();
    EXPECT_EQ(Texte().last(), QStringLiteral("Bitte wählen Sie ein Online-Konto aus!"));
    // Covers both refusals above, the depot and the offline account: neither the dialog nor the
    // queue was reached.
    EXPECT_TRUE(aufrufe.isEmpty());
    // The bank does not list the balance query: asked first, "Nein" stops.
    exec(QStringLiteral("UPDATE KontoIntern SET GV = '<KAZ/><UEB/><DAB/>' WHERE KontoID = %1").arg(testdb::OnlineGiro));
    konto = testdb::OnlineGiro;
    // Also starts a new box record, so the text checked next can only come from this query.
    Answers({mrNo});
    b.Saldoabfrage();
    ASSERT_FALSE(Texte().isEmpty());
    EXPECT_TRUE(Texte().last().startsWith(QStringLiteral("Für dieses Konto und diese Zugangsart wird die Saldoabfrage nach unseren Informationen")));
    EXPECT_TRUE(aufrufe.isEmpty());
    // A points account goes on to the query.
    exec(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 3, GV = '<SAL/>' WHERE KontoID = %1").arg(testdb::Punktekonto));
    konto = testdb::Punktekonto;
    b.Saldoabfrage();
    // aufrufe is never cleared in this test, so the exact list also confirms that the earlier
    // attempts left no trace.
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("Saldoabfrage"), QString::number(testdb::Punktekonto)}));
    // Without the online part the command says so plainly.
    d = shell::TShellDienste{};
    b.Saldoabfrage();
    EXPECT_EQ(Texte().last(), shell::kNichtVerfuegbar + QStringLiteral("Saldoabfrage"));
}

TEST_F(KontoBefehle, AccountListPrintedAndWrittenAsPdf)
{
    // The list as the page shows it (its texts are the page's; the end-to-end test reads them there).
    TKontenTabelle liste;
    liste.kopf = {QStringLiteral("Kontoname"), QStringLiteral("BLZ"), QStringLiteral("Nummer"), QStringLiteral("Kontostand"),
                  QStringLiteral("Online Zugang"), QStringLiteral("Kontotyp")};
    // The second row holds what can go wrong on the way to paper: angle brackets that would vanish
    // if taken as markup, a masked number, and an amount padded with leading blanks. Every row has
    // six cells to match the header.
    liste.zeilen = {{QStringLiteral("Girokonto"), QStringLiteral("n/a"), QStringLiteral("1001"), QStringLiteral("1.234,56 EUR (Prog)"),
                     QStringLiteral("Offline"), QStringLiteral("Girokonto")},
                    {QStringLiteral("Kreditkarte <Gold>"), QStringLiteral("n/a"), QStringLiteral("************1111"),
                     QStringLiteral("   -5,00 EUR (Prog)"), QStringLiteral("Offline"), QStringLiteral("Kreditkarte")}};
    int konto = testdb::Giro;
    // Built by hand instead of through Befehle, because this test needs the Tabelle callback,
    // which the fixture does not set.
    TKontoSeite seite;
    seite.KontoId = [&konto] { return konto; };
    seite.Tabelle = [&liste] { return liste; };
    TKontoBefehle b(seite, tresor);
    const QString pdf = dir + QStringLiteral("/kontenliste.pdf");
    // An empty viewer keeps the finished PDF from being opened on the machine that runs the tests.
    shell::SetPdfViewer([](const QString&) {});
    shell::SetPdfExportDialog([&](int, int) { return shell::TPdfDialogResult{true, pdf, 0}; });
    EXPECT_TRUE(b.Ausfuehren(QStringLiteral("mPdfAusgabe")));
    const QString text = PdfText(pdf);
    for (const char* t : {"Kontenübersicht", "Kontoname", "Girokonto", "1.234,56 EUR (Prog)", "Kreditkarte <Gold>", "************1111"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    // A default result stands for a cancelled dialog, and ExportPdf must then return false.
    shell::SetPdfExportDialog([](int, int) { return shell::TPdfDialogResult{}; });
    EXPECT_FALSE(b.ExportPdf()) << "cancelled in the file dialog";
    // Dialog and viewer are global hooks that TearDown does not reset, so the test clears them
    // itself.
    shell::SetPdfExportDialog({});
    shell::SetPdfViewer({});

    // The printout on a PDF printer: the heading and the rows, outside text escaped.
    const QString druck = dir + QStringLiteral("/druck.pdf");
    // Takes the place of the print dialog: it redirects the printer into a file and returns true
    // as if the user had confirmed. The printed text can then be read back like the export.
    b.DruckDialog = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(druck);
        return true;
    };
    EXPECT_TRUE(b.Drucken());
    const QString gedruckt = PdfText(druck);
    // The amount is looked for without its leading blanks, so the padding of the printed cell does
    // not matter.
    for (const char* t : {"Kontoverwaltung", "Girokonto", "Kreditkarte <Gold>", "-5,00 EUR (Prog)"})
        EXPECT_TRUE(gedruckt.contains(QString::fromUtf8(t))) << t << "\n" << gedruckt.toStdString();
    b.DruckDialog = [](QPrinter&) { return false; };
    EXPECT_FALSE(b.Drucken());
}

TEST(KontenlisteLayout, OneCodePerVisibleColumnInScreenOrder)
{
    // Hidden and moved columns: the codes pair with the columns the export takes, the balance as "BE".
    QStandardItemModel m(1, 5);
    m.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Kontoname"), QStringLiteral("Kontostand"), QStringLiteral("Online Zugang"),
                                 QStringLiteral("Kontotyp")});
    QTableView v;
    v.setModel(&m);
    v.setObjectName(QStringLiteral("dbGridKontenliste"));
    // Hiding the ID column leaves four of the five, so the layout has four codes; the balance is
    // the second visible column and gives "T,BE,T,T".
    v.setColumnHidden(0, true);
    EXPECT_EQ(KontenlisteLayout(v), QStringLiteral("T,BE,T,T"));
    // Moves the balance from screen position 2 to 4, the last one, while its index in the model
    // stays 2. The "BE" moves to the end, so the codes follow the screen order and not the model.
    v.horizontalHeader()->moveSection(2, 4);
    EXPECT_EQ(KontenlisteLayout(v), QStringLiteral("T,T,T,BE"));
    // The balance code depends on the object name of the view. Under another name the same
    // columns, still moved, are plain text throughout, so renaming the grid would lose the "BE".
    v.setObjectName(QStringLiteral("andereListe"));
    EXPECT_EQ(KontenlisteLayout(v), QStringLiteral("T,T,T,T"));
}
