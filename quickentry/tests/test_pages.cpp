// The quick-entry pages and window on a transfer file of their own: the checks in their order, what
// a save writes and what stays for the next receipt, the payee's address after typing, the
// remembered account, the lookup's place, the fuel completion as typed, notes, a save refused
// under a held lock with no signal, and the signal reaching a listening main program.
#include "quickentry/frmBSEMain.h"
#include "quickentry/frmBSEPages.h"
#include "quickentry/frmDokument.h"
#include "testsupport/Sane.h"

#include "base/MsgBox.h"
#include "documents/quickentry/uSchnellerfassung.h"
#include "documents/quickentry/uUtilSchnellerfassung.h"
#include "platform/scanner/Scanner.h"
#include "shell/commands/uHilfe.h"
#include "shell/main/uSingleInstance.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace px;
using namespace px::quickentry;
using documents::TTransferDaten;
using documents::TTransferSatz;

namespace {

// Fixture for the page tests. SetUp writes a small transfer file with known IDs into a temporary
// folder and points the pages at it; the tests drive the pages and read the file back through
// Saetze(). Message boxes go to a scripted handler, so a refused save leaves its text in boxen
// instead of waiting for a click. googletest builds a new fixture for each test, so folder, file
// and recorded messages start fresh.
struct Seiten : ::testing::Test {
    QTemporaryDir dir;
    std::shared_ptr<ScriptedMsgBoxHandler> boxen = std::make_shared<ScriptedMsgBoxHandler>();
    std::unique_ptr<ScopedMsgBoxHandler> scoped;
    void SetUp() override
    {
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxen);
        TBsePage::Datei() = dir.filePath(QStringLiteral("Schnellerfassung.bse"));
        // Datei() and SperreMs() return references to settings the pages share, so both are set
        // before a test builds a page. The short wait of 50 ms keeps the held-lock test quick.
        TBsePage::SperreMs() = 50;
        // Each list is filled completely before the next one is added, so no reference into d is
        // used after a later ListeAnlegen.
        TTransferDaten d;
        auto& fz = d.ListeAnlegen(QStringLiteral("Fahrzeuge")).saetze;
        fz.append(TTransferSatz{{{"AutoID", "1"}, {"Name", "Golf"}}});
        fz.append(TTransferSatz{{{"AutoID", "2"}, {"Name", "Polo"}}});
        // Girokonto is written before Bargeld on purpose: a page that shows Bargeld first must
        // have sorted the accounts by name.
        auto& k = d.ListeAnlegen(QStringLiteral("Konten")).saetze;
        k.append(TTransferSatz{{{"KontoID", "3"}, {"KontoTyp", "1"}, {"Kontoname", "Girokonto"}}});
        k.append(TTransferSatz{{{"KontoID", "5"}, {"KontoTyp", "2"}, {"Kontoname", "Bargeld"}}});
        // Supermarkt carries 130, the ID of Lebensmittel, as its SortierID, which gives the
        // category lookup a nested entry to find.
        auto& kat = d.ListeAnlegen(QStringLiteral("Kategorien")).saetze;
        kat.append(TTransferSatz{{{"KategorieID", "0"}, {"SortierID", "0"}, {"Kategoriename", "Kategorien"}}});
        kat.append(TTransferSatz{{{"KategorieID", "130"}, {"SortierID", "0"}, {"Kategoriename", "Lebensmittel"}}});
        kat.append(TTransferSatz{{{"KategorieID", "131"}, {"SortierID", "130"}, {"Kategoriename", "Supermarkt"}}});
        auto& e = d.ListeAnlegen(QStringLiteral("Empfänger")).saetze;
        e.append(TTransferSatz{{{"AdressID", "7"}, {"SpeichernUnter", "Bäcker Kranz"}}});
        e.append(TTransferSatz{{{"AdressID", "8"}, {"SpeichernUnter", "Apotheke"}}});
        // Vertrag comes first in the file, so the document page cannot arrive at Rechnung as its
        // first choice by taking over the file's order.
        auto& arten = d.ListeAnlegen(QStringLiteral("DokumentArt")).saetze;
        arten.append(TTransferSatz{{{"DokumentArtID", "2"}, {"Name", "Vertrag"}}});
        arten.append(TTransferSatz{{{"DokumentArtID", "1"}, {"Name", "Rechnung"}}});
        // The file is closed when f goes out of scope at the end of SetUp, so the test body finds
        // it complete on disk. If opening fails, the fatal assertion keeps the test body from
        // running.
        QFile f(TBsePage::Datei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(documents::TransferSchreiben(d));
    }
    void TearDown() override
    {
        // The remembered account is a stored setting that outlives the page objects. Without
        // putting it back to 0, the 5 or 99 of one test would preselect an account, or try to, in
        // the next.
        SchreibeEinstellung(QStringLiteral("Konto"), 0);
        scoped.reset();
    }
    // Returns the texts of the messages shown so far, oldest first. The list is not emptied within
    // a test, so a test compares either the whole sequence or only last().
    QStringList texte() const
    {
        QStringList t;
        for (const MsgBoxRequest& r : boxen->requests())
            t << r.text;
        return t;
    }
    // Reads and parses the transfer file anew on each call, without taking the transfer lock, so
    // it also works while a test holds that lock. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    TTransferDaten Gelesen() const
    {
        TTransferDaten d;
        QString fehler;
        QFile f(TBsePage::Datei());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(documents::TransferLesen(f.readAll(), d, fehler));
        return d;
    }
    // Returns the records of one list as a copy, because l points into the local d. A list that is
    // missing from the file gives an empty result, just like one without records.
    QList<TTransferSatz> Saetze(const QString& liste) const
    {
        const TTransferDaten d = Gelesen();
        const documents::TTransferListe* l = d.Liste(liste);
        return l ? l->saetze : QList<TTransferSatz>{};
    }
    // Picks the row with the text in the lookup the next modal run opens.
    static void WaehleImLookup(const QString& text)
    {
        // Must be called before the lookup is opened: the timer fires only once an event loop
        // runs, and that is the loop of the modal dialog. The text is captured by value because
        // the caller's string may be gone by then.
        QTimer::singleShot(0, [text] {
            auto* l = qobject_cast<TFormLookup*>(QApplication::activeModalWidget());
            ASSERT_NE(l, nullptr);
            // Categories are shown in the tree, accounts and payees in the table. The tree is also
            // taken when neither widget is visible.
            if (l->TreeLookup->isVisible() || !l->tblLookup->isVisible()) {
                // The recursive match is needed for entries below the top level, such as
                // Supermarkt under Lebensmittel.
                const auto treffer = l->TreeLookup->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
                ASSERT_FALSE(treffer.isEmpty());
                l->TreeLookup->setCurrentItem(treffer.first());
            } else {
                const auto treffer = l->model->findItems(text);
                ASSERT_FALSE(treffer.isEmpty());
                l->tblLookup->selectRow(treffer.first()->row());
            }
            // Clicking OK ends the modal run, so the page method that opened the lookup returns
            // with the choice already applied.
            l->btnOk->click();
        });
    }
};

// Covers the refusals first, then an expense and an income saved one after the other, and last
// what Reset() keeps.
TEST_F(Seiten, AReceiptIsCheckedWrittenAndHalfCleared)
{
    TFrameBuchung seite;
    ASSERT_TRUE(seite.LoadMasterData());
    TFrameBeleg* b = seite.FrameBeleg;
    // The amount comes first, the account after it.
    WaehleImLookup(QStringLiteral("Girokonto"));
    seite.KontoWaehlen();
    EXPECT_FALSE(seite.Save());
    b->dfBetrag->setText(QStringLiteral("10"));
    // Only the ID is cleared while the account's name stays in the edit, so the refusal shows that
    // Save() goes by KontoID and not by the visible text.
    b->KontoID = 0;
    EXPECT_FALSE(seite.Save());
    EXPECT_EQ(texte(), (QStringList{"Bitte geben Sie einen Betrag ein.", "Bitte wählen Sie ein Konto aus."}));
    WaehleImLookup(QStringLiteral("Girokonto"));
    seite.KontoWaehlen();
    WaehleImLookup(QStringLiteral("Supermarkt"));
    seite.KategorieWaehlen();
    WaehleImLookup(QStringLiteral("Bäcker Kranz"));
    seite.EmpfaengerWaehlen();
    b->dfVerwendung->setText(QStringLiteral("Brot"));
    // The buttons count from 0 and the stored kinds from 1: rbArt[2] is written as ArtID 3.
    b->rbArt[2]->setChecked(true);
    ASSERT_TRUE(seite.Save());
    // The page's Save() writes only; clearing is a separate call here. Reset() also empties the
    // purpose, which is why the second record has no Verwendung field at all.
    ASSERT_TRUE(seite.Reset());
    // An income of 10 with a payee typed after the pick: the pick's address does not go with it.
    b->rbEingabe->setChecked(true);
    b->dfBetrag->setText(QStringLiteral("10"));
    WaehleImLookup(QStringLiteral("Bäcker Kranz"));
    seite.EmpfaengerWaehlen();
    // Typed key by key because QLineEdit reports user edits and setText() differently. The text
    // becomes "Bäcker Kranz GmbH" and the picked address 7 is dropped, so EmpfaengerID is written
    // as 0.
    QTest::keyClicks(b->dfEmpfaenger, QStringLiteral(" GmbH"));
    ASSERT_TRUE(seite.Save());
    const QList<TTransferSatz> s = Saetze(QStringLiteral("Belege"));
    ASSERT_EQ(s.size(), 2);
    // The sign comes from the direction, not from the typed amount: 10 is written as -10 for the
    // preselected expense and as 10 once rbEingabe is checked.
    EXPECT_EQ(s[0].Wert(QStringLiteral("Betrag")), QStringLiteral("-10"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("KontoID")), QStringLiteral("3"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("Konto")), QStringLiteral("Girokonto"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("KategorieID")), QStringLiteral("131"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("EmpfaengerID")), QStringLiteral("7"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("ArtID")), QStringLiteral("3"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("Verwendung")), QStringLiteral("Brot"));
    EXPECT_EQ(s[1].Wert(QStringLiteral("Betrag")), QStringLiteral("10"));
    EXPECT_EQ(s[1].Wert(QStringLiteral("Empfaenger")), QStringLiteral("Bäcker Kranz GmbH"));
    EXPECT_EQ(s[1].Wert(QStringLiteral("EmpfaengerID")), QStringLiteral("0"));
    EXPECT_FALSE(s[1].Hat(QStringLiteral("Verwendung")));
    // What stays for the next receipt.
    seite.Reset();
    // Amount and payee are emptied, while category, account, payment kind and direction stay for
    // the next receipt.
    EXPECT_TRUE(b->dfBetrag->text().isEmpty());
    EXPECT_TRUE(b->dfEmpfaenger->text().isEmpty());
    EXPECT_EQ(b->dfKategorie->text(), QStringLiteral("Supermarkt"));
    EXPECT_EQ(b->dfKonto->text(), QStringLiteral("Girokonto"));
    EXPECT_EQ(b->GetZahlungsArt(), 3);
    EXPECT_TRUE(b->rbEingabe->isChecked());
}

TEST_F(Seiten, TheRememberedAccountOnlyWhileListed)
{
    // The setting has to be stored before LoadMasterData(), which looks the ID up in the account
    // list: 5 is Bargeld and gets selected.
    SchreibeEinstellung(QStringLiteral("Konto"), 5);
    {
        TFrameBuchung seite;
        ASSERT_TRUE(seite.LoadMasterData());
        EXPECT_EQ(seite.FrameBeleg->KontoID, 5);
        EXPECT_EQ(seite.FrameBeleg->dfKonto->text(), QStringLiteral("Bargeld"));
        // Accounts sorted by name.
        ASSERT_EQ(seite.mdKonto.size(), 2);
        EXPECT_EQ(seite.mdKonto[0].text, QStringLiteral("Bargeld"));
    }
    // No account 99 is listed, so the page starts with KontoID 0 and an empty edit instead of an
    // ID that Save() would accept.
    SchreibeEinstellung(QStringLiteral("Konto"), 99);
    TFrameBuchung seite;
    ASSERT_TRUE(seite.LoadMasterData());
    EXPECT_EQ(seite.FrameBeleg->KontoID, 0);
    EXPECT_TRUE(seite.FrameBeleg->dfKonto->text().isEmpty());
}

// Lage() computes the popup's rectangle from plain numbers, so this test needs neither the fixture
// nor a window.
TEST(Lookup, NeverNarrowerThan300NorOffTheScreen)
{
    struct Fall {
        const char* name;
        QRect control, bildschirm;
        QRect erwartet;
    };
    const QRect voll(0, 0, 1280, 800);
    // The expected left is the edit's right() minus the width, then pushed inside the screen. For
    // the narrow edit, right() is 400 + 120 - 1 = 519, and 519 - 300 = 219. The top is the edit's
    // lower end, 100 + 20 = 120. If 275 more rows do not fit, the popup goes above: 700 - 275 =
    // 425. On the tiny screen 100 - 275 is negative, so the top becomes 0.
    const Fall faelle[] = {
        {"narrow edit: 300 wide, right edges lined up", QRect(400, 100, 120, 20), voll, QRect(219, 120, 300, 275)},
        {"wide edit: as wide as the edit", QRect(100, 100, 500, 20), voll, QRect(99, 120, 500, 275)},
        {"near the bottom: above the edit", QRect(400, 700, 120, 20), voll, QRect(219, 425, 300, 275)},
        {"near the left edge: pushed in", QRect(10, 100, 120, 20), voll, QRect(0, 120, 300, 275)},
        {"tiny screen: the top corner", QRect(10, 100, 120, 20), QRect(0, 0, 640, 200), QRect(0, 0, 300, 275)},
        {"second screen", QRect(1400, 100, 120, 20), QRect(1280, 0, 1024, 768), QRect(1280, 120, 300, 275)},
        {"second screen, right part", QRect(1900, 100, 120, 20), QRect(1280, 0, 1024, 768), QRect(1719, 120, 300, 275)},
    };
    for (const Fall& f : faelle) {
        const QRect r = TFormLookup::Lage(f.control, 275, f.bildschirm);
        EXPECT_EQ(r, f.erwartet) << f.name;
        // These bounds must hold whatever the case. The height has no such check because a popup
        // of 275 cannot fit the tiny screen's 200.
        EXPECT_GE(r.width(), 300) << f.name;
        EXPECT_GE(r.left(), f.bildschirm.left()) << f.name;
        EXPECT_LE(r.right(), f.bildschirm.right()) << f.name;
    }
}

TEST_F(Seiten, FuelReceiptCompletionChecksAndRecord)
{
    TFrameBenzin seite;
    // No vehicle yet.
    EXPECT_FALSE(seite.Save());
    ASSERT_TRUE(seite.LoadMasterData());
    EXPECT_EQ(seite.cmbFahrzeug->count(), 2);
    seite.dfRechnungsbetrag->setText(QStringLiteral("60"));
    // dfLiterValidate() takes the field that was just filled in. The test calls it itself because
    // setText() does not leave the field as a user would.
    seite.dfLiterValidate(seite.dfRechnungsbetrag);
    seite.dfLiter->setText(QStringLiteral("40"));
    seite.dfLiterValidate(seite.dfLiter);
    // Amount and litres give the price: 60 / 40 = 1.5. Changing the price afterwards keeps the 40
    // litres and recalculates the amount: 40 * 1.6 = 64.
    EXPECT_EQ(seite.dfPreis->text(), QStringLiteral("1,500 €"));
    seite.dfPreis->setText(QStringLiteral("1,6"));
    seite.dfLiterValidate(seite.dfPreis);
    EXPECT_EQ(seite.dfRechnungsbetrag->text(), QStringLiteral("64,00 €"));
    // Amount, litres and price are complete, but neither the trip nor the total mileage is given.
    // One of the two is enough, as the save with only the trip shows.
    EXPECT_FALSE(seite.Save());
    seite.dfTrip->setText(QStringLiteral("512,3"));
    seite.cmbFahrzeug->setCurrentIndex(1);
    seite.dfDatum->setDate(QDate(2024, 3, 15));
    seite.dfTime->setTime(QTime(8, 15));
    ASSERT_TRUE(seite.Save());
    EXPECT_EQ(texte(), (QStringList{"Sie müssen im Hauptprogramm erst ein Fahrzeug anlegen.",
                                    "Bitte geben Sie einen Kilometerstand ein (Tages und/oder Gesamtkilometer)."}));
    const QList<TTransferSatz> s = Saetze(QStringLiteral("Tankquittungen"));
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].Wert(QStringLiteral("Fahrzeug")), QStringLiteral("Polo"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("FahrzeugID")), QStringLiteral("2"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("Datum")), QStringLiteral("15.03.2024 08:15:00"));
    // The edits show "64,00 €" and "1,6", the file holds bare numbers with a decimal comma and no
    // unit or trailing zeros. The total mileage was left empty, so its field is missing from the
    // record.
    EXPECT_EQ(s[0].Wert(QStringLiteral("GesamtPreis")), QStringLiteral("64"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("Liter")), QStringLiteral("40"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("LiterPreis")), QStringLiteral("1,6"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("Tageskilometer")), QStringLiteral("512,3"));
    EXPECT_FALSE(s[0].Hat(QStringLiteral("KilometerGesamt")));
    // The vehicle stays selected across reloads.
    seite.cmbFahrzeug->setCurrentIndex(1);
    seite.LoadMasterData();
    EXPECT_EQ(seite.cmbFahrzeug->currentText(), QStringLiteral("Polo"));
}

TEST_F(Seiten, AWindowSaveSignalsOnlyWhenWritten)
{
    TfrmBSEMain w;
    int signale = 0;
    // The notifier is shared by the windows of this type, so the old one is kept and put back at
    // the end. The replacement only counts calls, and no main program is needed.
    auto vorher = TfrmBSEMain::Benachrichtigen();
    TfrmBSEMain::Benachrichtigen() = [&] {
        ++signale;
        return true;
    };
    w.pControl->setCurrentWidget(w.FrameMerkzettel);
    // A note of line breaks only is a note.
    w.FrameMerkzettel->mlMerkzettel->setPlainText(QStringLiteral("\n\n"));
    // SaveActivePage() saves the page of the current tab, clears it and then signals. The empty
    // editor left behind makes the next save fail with its message, and the count stays at 1.
    ASSERT_TRUE(w.SaveActivePage());
    EXPECT_TRUE(w.FrameMerkzettel->mlMerkzettel->toPlainText().isEmpty());
    EXPECT_EQ(signale, 1);
    EXPECT_FALSE(w.SaveActivePage());
    EXPECT_EQ(texte().last(), QStringLiteral("Bitte geben Sie einen Text ein."));
    // The main program holds the lock past the page's patience: the page says so and stays filled.
    QLockFile haupt(documents::TransferSperre(TBsePage::Datei()));
    ASSERT_TRUE(haupt.tryLock(0));
    w.FrameMerkzettel->mlMerkzettel->setPlainText(QStringLiteral("Winterreifen"));
    EXPECT_FALSE(w.SaveActivePage());
    EXPECT_TRUE(texte().last().startsWith(QStringLiteral("Der Eintrag konnte nicht gespeichert werden.")));
    EXPECT_TRUE(texte().last().contains(QStringLiteral("gesperrt")));
    // The text has to survive the refusal, or the user would lose the note and could not try
    // again.
    EXPECT_EQ(w.FrameMerkzettel->mlMerkzettel->toPlainText(), QStringLiteral("Winterreifen"));
    EXPECT_EQ(signale, 1);
    TfrmBSEMain::Benachrichtigen() = vorher;
    // Only the note of line breaks was written; the refused "Winterreifen" must not be in the
    // file.
    EXPECT_EQ(Saetze(QStringLiteral("Merkzettel")).size(), 1);
}

TEST_F(Seiten, TheSignalReachesTheListeningMainProgram)
{
    shell::TSingleInstance haupt(shell::DefaultInstanceNames());
    // False means no other instance holds these names. From then on haupt is the one listening, so
    // this has to come before the signal is sent.
    ASSERT_FALSE(haupt.IsAlreadyRunning({}));
    QSignalSpy spy(&haupt, &shell::TSingleInstance::messageReceived);
    ASSERT_TRUE(NotifyMainProgram());
    // The message is delivered through the event loop, which wait() runs for up to five seconds.
    // Success of NotifyMainProgram() alone does not show that it arrived.
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3524);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 12);
    haupt.Release();
    // With the listener released, sending reports failure instead of waiting for a main program.
    EXPECT_FALSE(NotifyMainProgram());
}

// SANE reads only a folder of the test's own, naming the given backends.
void SaneMit(const QByteArray& backends)
{
    // The backend list is changed before the shutdown, so that the scanner's next start reads the
    // new list and does not keep the devices of the old one.
    px::test::SaneNur(backends);
    platform::Scanner::instance().shutdown();
}

TEST_F(Seiten, DocumentSourcesFilesScansAndTheSizeLimit)
{
    SaneMit("");
    TFrameDokument seite;
    ASSERT_TRUE(seite.LoadMasterData());
    // Without a scanner backend only the two file sources are offered, with no separator after
    // them.
    EXPECT_EQ(seite.cmbQuelle->count(), 2);
    EXPECT_EQ(seite.cmbDokumentArt->currentText(), QStringLiteral("Rechnung"));
    // The page itself is never shown, so isVisible() would be false for any child. isVisibleTo()
    // tells whether the box would appear along with the page.
    EXPECT_FALSE(seite.cbVerknuepfung->isVisibleTo(&seite));
    EXPECT_FALSE(seite.Save());
    // A picked PDF: its name and its exact bytes.
    const QString pdf = dir.filePath(QStringLiteral("Rechnung.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes outside ASCII make sure the content is carried as binary; a detour through
        // text would change them.
        f.write("%PDF-1.4\n%\xe2\xe3\n");
    }
    ASSERT_TRUE(seite.SetDocumentFile(pdf));
    EXPECT_EQ(seite.dfDokumentName->text(), QStringLiteral("Rechnung.pdf"));
    ASSERT_TRUE(seite.Save());
    // Empties the page, so that HatDokument() being false further down comes from the refusal and
    // not from a leftover document.
    seite.Reset();
    // A 21 MB file is refused before it is read.
    const QString gross = dir.filePath(QStringLiteral("gross.pdf"));
    {
        QFile f(gross);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // resize() sets the length without writing any content, which makes a file just over the
        // limit cheap to create.
        ASSERT_TRUE(f.resize(21 * 1024 * 1024));
    }
    EXPECT_FALSE(seite.SetDocumentFile(gross));
    EXPECT_FALSE(seite.HatDokument());
    EXPECT_TRUE(texte().last().contains(QStringLiteral("größer als 20 MB")));

    // With the SANE test backend: the separator and the devices; the separator cannot be chosen.
    SaneMit("test\n");
    seite.FillSources();
    // Indexes 0 and 1 are the file sources, 2 is the separator and devices start at 3.
    // FillSources() selects the first device when there is one.
    ASSERT_GT(seite.cmbQuelle->count(), 3);
    EXPECT_EQ(seite.cmbQuelle->itemText(2), QStringLiteral("-----------------------------"));
    EXPECT_EQ(seite.cmbQuelle->currentIndex(), 3);
    // Moves to 1 first, so that the jump back from the separator shows it returns to the previous
    // choice and not to the device at 3.
    seite.cmbQuelle->setCurrentIndex(1);
    seite.cmbQuelle->setCurrentIndex(2);
    EXPECT_EQ(seite.cmbQuelle->currentIndex(), 1);
    // A scanned page travels as a JPEG.
    seite.cmbQuelle->setCurrentIndex(3);
    // The scan options are shared by the document pages, so they are cleared again at the end of
    // the test.
    TFrameDokument::ScanExtras() = {{QStringLiteral("mode"), QStringLiteral("Color")}};
    seite.pbErfassenClick();
    ASSERT_TRUE(seite.HatDokument());
    seite.dfDokumentName->setText(QStringLiteral("Scan"));
    ASSERT_TRUE(seite.Save());
    const QList<TTransferSatz> s = Saetze(QStringLiteral("Dokumente"));
    // Two records, the PDF and the scan: the oversized file left nothing behind. File contents are
    // stored as Base64 text, and the extension keeps its dot.
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].Wert(QStringLiteral("Name")), QStringLiteral("Rechnung.pdf"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("DateiExt")), QStringLiteral(".pdf"));
    EXPECT_EQ(QByteArray::fromBase64(s[0].Wert(QStringLiteral("Datei")).toLatin1()), QByteArray("%PDF-1.4\n%\xe2\xe3\n"));
    EXPECT_EQ(s[0].Wert(QStringLiteral("DokumentArtID")), QStringLiteral("1"));
    EXPECT_EQ(s[1].Wert(QStringLiteral("DateiExt")), QStringLiteral(".jpg"));
    EXPECT_TRUE(QByteArray::fromBase64(s[1].Wert(QStringLiteral("Datei")).toLatin1()).startsWith("\xff\xd8"));
    // A file handed over while a scanner is the source switches to "Textdatei und andere".
    seite.cmbQuelle->setCurrentIndex(3);
    ASSERT_TRUE(seite.SetDocumentFile(pdf));
    EXPECT_EQ(seite.cmbQuelle->currentIndex(), 1);
    TFrameDokument::ScanExtras().clear();
    SaneMit("");
}

// The window remembers its last page in the ActivePage setting. The first window starts on page 0
// and is closed on page 3, and the second one then opens there.
TEST_F(Seiten, WithoutActivePageTheReceiptPageShows)
{
    SaneMit("");
    TfrmBSEMain w;
    w.show();
    EXPECT_EQ(w.pControl->currentIndex(), 0);
    EXPECT_EQ(w.pControl->tabText(1), QStringLiteral("Do&kument"));
    w.pControl->setCurrentIndex(3);
    w.close();
    TfrmBSEMain w2;
    w2.show();
    EXPECT_EQ(w2.pControl->currentIndex(), 3);
    w2.close();
    // TearDown resets only the account, so the page is put back here; otherwise the next run would
    // open on page 3 and fail the first check.
    SchreibeEinstellung(QStringLiteral("ActivePage"), 0);
    // F1 finds the program's own page.
    EXPECT_TRUE(shell::HilfeSeite(QString(), QStringLiteral("frmBSEMain")).endsWith(QStringLiteral("hilfe_frmBSEMain.htm")));
}

} // namespace
