// Options round trips through the user settings of a real data file, the print defaults without a
// printer, and the maintenance's recomputed running balances.
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/settings/uDzoUserDaten.h"
#include "entities/settings/uObjUser.h"
#include "entities/tests/EntitiesDb.h"
#include "entities/notices/uDzoNichtMehrZeigen.h"
#include "platform/Registry.h"
#include "platform/BioMaus.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "base/Globals.h"
#include "base/ProgramOptions.h"
#include "base/uObjParam.h"
#include "base/ProgramPaths.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmMain.h"
#include <QApplication>
#include "platform/Clock.h"
#include "base/NumberDate.h"
#include "shell/commands/frmOptionen.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QDoubleSpinBox>
#include <QToolButton>
#include <QTableWidget>
#include <QDateTime>
#include <QPushButton>

using namespace px;
using namespace px::shell;
using namespace px::test;


namespace {

// Gives each test a data file of its own through the base class and keeps the user settings table
// at hand. The base SetUp must run first, since the settings object is fetched from the global
// table objects afterwards.
struct Optionen : EntitiesDb {
    TDzoUserDaten* rows = nullptr;
    void SetUp() override
    {
        EntitiesDb::SetUp();
        rows = GlobalDzoAs<TDzoUserDaten>(GlobalDzo::UserDaten);
        ASSERT_NE(rows, nullptr);
    }
    // Reads the raw value with SQL and goes round the settings object, so a check proves what the
    // data file really holds.
    QString stored(const QString& eintrag)
    {
        return scalar(QStringLiteral("SELECT Wert FROM Userdaten WHERE Eintrag='%1'").arg(eintrag)).toString();
    }
};

TEST(OptionenTexte, PendingPaymentsAndLogDays)
{
    struct Case {
        const char* text;
        int zahlungen;
        int protokoll;
    } const cases[] = {
        {"Alle", 0, 120}, {"30", 30, 30}, {"360", 360, 360}, {"zwei Wochen", 0, 120}, {"", 0, 120}, {" 480 ", 480, 480},
    };
    // Numbers are read with surrounding blanks ignored, so " 480 " gives 480 in both. Text that is
    // no number, the empty text included, means 0 (all) for the pending payments but 120 days for
    // the log.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZahlungenTage(QString::fromUtf8(c.text)), c.zahlungen);
        EXPECT_EQ(ProtokollTage(QString::fromUtf8(c.text)), c.protokoll);
    }
    // The way back: 0 has to appear as "Alle", not as the digit, or the choice would not be found
    // again in the list.
    EXPECT_EQ(ZahlungenText(0), QStringLiteral("Alle"));
    EXPECT_EQ(ZahlungenText(90), QStringLiteral("90"));
}

// Three passes over one data file: the first stores values, the second finds them and stores
// others, the third checks the fallbacks. Each pass loads a new settings object, so nothing can be
// carried over in memory alone.
TEST_F(Optionen, DialogRoundTripsThroughTheDataFile)
{
    TObjUser u;
    u.Laden(rows);
    {
        TFormOptionen form(u);
        form.Initialisieren(2);
        EXPECT_EQ(form.Seite(), 2);
        form.PEZahlungen->setCurrentText(QStringLiteral("30"));
        form.cbOnProtokollTage->setCurrentText(QStringLiteral("480"));
        form.CBAutoUmbuchung->setChecked(false);
        form.cbErinnern->setCurrentIndex(7);
        form.BtnOkClick();
    }
    EXPECT_EQ(stored(QStringLiteral("AusstehendeZahlungen")), QStringLiteral("30"));
    EXPECT_EQ(stored(QStringLiteral("OnlineProtokollTage")), QStringLiteral("480"));
    EXPECT_EQ(stored(QStringLiteral("AutoUmbuchung")), QStringLiteral("1")); // stored inverted

    TObjUser again;
    again.Laden(rows);
    {
        TFormOptionen form(again);
        form.Initialisieren(1);
        EXPECT_EQ(form.PEZahlungen->currentText(), QStringLiteral("30"));
        EXPECT_EQ(form.cbOnProtokollTage->currentText(), QStringLiteral("480"));
        EXPECT_EQ(form.cbErinnern->currentIndex(), 7);
        EXPECT_FALSE(form.CBAutoUmbuchung->isChecked());
        EXPECT_TRUE(form.cbOnlineExperte->isChecked());
        form.cbOnlineExperte->setChecked(false); // the expert mode stays on whatever is given
        form.PEZahlungen->setCurrentText(QStringLiteral("Alle"));
        // Not a number, so it must be stored as the default of 120 days, while "Alle" above
        // becomes 0.
        form.cbOnProtokollTage->setCurrentText(QStringLiteral("viele"));
        form.CBAutoUmbuchung->setChecked(true);
        form.BtnOkClick();
    }
    TObjUser third;
    third.Laden(rows);
    EXPECT_EQ(third.GetAusstehendeZahlungen(), 0);
    EXPECT_EQ(third.GetOnlineProtokollTage(), 120);
    // The ticked box is stored as 0, the reverse of the 1 that the unticked box gave in the first
    // pass.
    EXPECT_EQ(third.GetAutoUmbuchung(), 0);
    EXPECT_TRUE(third.GetOnlineExperte());
    TFormOptionen form(third);
    form.Initialisieren(1);
    EXPECT_EQ(form.PEZahlungen->currentText(), QStringLiteral("Alle"));
    EXPECT_TRUE(form.CBAutoUmbuchung->isChecked());
}

TEST_F(Optionen, TransactionLogActsAtOnceEvenWhenCancelled)
{
    TObjUser u;
    u.Laden(rows);
    // The starting value is read rather than assumed, so the test holds whichever way the setting
    // begins.
    const bool before = u.GetTransaktProtokoll();
    TFormOptionen form(u);
    form.Initialisieren(2);
    // click() toggles the box as a user would and also emits clicked, which setChecked does not.
    form.chbxTransaktionsProtokoll->click();
    // Leaves without BtnOkClick. The new value can only have been stored by the click itself.
    form.reject();
    TObjUser again;
    again.Laden(rows);
    EXPECT_EQ(again.GetTransaktProtokoll(), !before);
}

TEST_F(Optionen, WithoutPrinterStoredIndicesStay)
{
    TObjUser u;
    u.Laden(rows);
    u.Drucken().SetDruckerindex(2);
    u.Drucken().SetDefaultUeber(3);
    u.Drucken().SetDefaultScheck(5);
    u.Drucken().SetDefaultLast(8);
    // No printers in the list: the selection comes back as -1, which must not be written over the
    // stored index.
    const TDruckAuswahl ohne = DruckAuswahlLaden(u, 0, 0);
    EXPECT_EQ(ohne.Drucker, -1);
    // With false for "printers present", saving leaves the four stored values as they were,
    // although the selection passed in has no printer.
    DruckAuswahlSpeichern(u, false, ohne);
    EXPECT_EQ(u.Drucken().GetDruckerindex(), 2);
    EXPECT_EQ(u.Drucken().GetDefaultUeber(), 3);
    EXPECT_EQ(u.Drucken().GetDefaultScheck(), 5);
    EXPECT_EQ(u.Drucken().GetDefaultLast(), 8);

    // With printers: a stored index beyond the list selects the default printer; templates map back.
    const TDruckAuswahl mit = DruckAuswahlLaden(u, 2, 1);
    // The stored index is 2, but two printers only have the indices 0 and 1, so the default
    // printer 1 is taken.
    EXPECT_EQ(mit.Drucker, 1);
    // The stored template numbers start at 1 for transfers, 4 for cheques and 7 for debits, while
    // the lists start at 0. So 3 becomes 2, 5 becomes 1 and 8 becomes 1.
    EXPECT_EQ(mit.Ueber, 2);
    EXPECT_EQ(mit.Scheck, 1);
    EXPECT_EQ(mit.Last, 1);
    // All four lists on their first entry: the printer is stored as 0 and the templates as 1, 4
    // and 7, the same offsets added back.
    DruckAuswahlSpeichern(u, true, {0, 0, 0, 0});
    EXPECT_EQ(u.Drucken().GetDruckerindex(), 0);
    EXPECT_EQ(u.Drucken().GetDefaultUeber(), 1);
    EXPECT_EQ(u.Drucken().GetDefaultScheck(), 4);
    EXPECT_EQ(u.Drucken().GetDefaultLast(), 7);
}

// Three bookings of 100, -40 and -10 are stored with the balances 100, 60 and 50. Once the repair
// has removed the -40, the last balance must be 100 - 10 = 90.
TEST_F(Optionen, MaintenanceRecomputesRunningBalances)
{
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    ASSERT_TRUE(b && k);
    k->New();
    // The number is taken between New and Post, and the bookings inserted below refer to the
    // account by it.
    const int giro = k->GetID();
    k->SetKontoname(QStringLiteral("Giro"));
    k->SetKontoTyp(KontoTyp::Girokonto);
    k->SetOnlineZugang(0);
    k->SetKontoWaehrung(QStringLiteral("EUR"));
    k->Post();
    const double tag = toDayNumber(QDate(2024, 3, 1));
    // A real booking, then an unsent order booking that the repair deletes; the stored balances
    // still count the order.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Buchungsdatum, Valuta, BetragEUR, Standort, Art, SplittID, KategorieID1, Stand) "
                        "VALUES (1, %1, %2, %2, 100, 3, 0, 0, 0, 100)").arg(giro).arg(tag));
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Buchungsdatum, Valuta, BetragEUR, Standort, Art, SplittID, KategorieID1, Stand) "
                        "VALUES (2, %1, %2, %2, -40, 1, 0, 0, 0, 60)").arg(giro).arg(tag + 1));
    // The value date lies seven days after the booking date. This is the single difference that
    // the value date repair has to find and report.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Buchungsdatum, Valuta, BetragEUR, Standort, Art, SplittID, KategorieID1, Stand) "
                        "VALUES (3, %1, %2, %3, -10, 3, 0, 0, 0, 50)").arg(giro).arg(tag + 2).arg(tag + 9));
    // Only the chosen parts of the maintenance are switched on here; the report is checked for
    // each of them below.
    TPflegeAuswahl a;
    a.Konten = true;
    a.Wertstellungen = true;
    a.Kategorien = true;
    const QString report = DatenbankPflege(*b, a);
    // Trees are named as the user knows them; one value date differed.
    const QString baum1 = scalar(QStringLiteral("SELECT Baumbezeichnung FROM Baum WHERE BaumID=1")).toString();
    // An empty name would turn the check below into a search for empty brackets, so the tree must
    // really have one.
    ASSERT_FALSE(baum1.isEmpty());
    EXPECT_TRUE(report.contains(QStringLiteral(" Kategoriezuordnungen (") + baum1 + QStringLiteral(")\r\n"))) << report.toStdString();
    // The line break in front of the 1 makes the count exact: without it, 11 or 21 would match
    // too.
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n1 Datumwerte\r\n"))) << report.toStdString();
    EXPECT_TRUE(report.startsWith(QStringLiteral("Es wurden folgende Änderungen durchgeführt:\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("1 Fehlerhafte Terminbuchungen\r\n"))) << report.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID=2")).toInt(), 0);
    // Compared in whole cents, so a rounding error in the stored floating-point number cannot fail
    // the test.
    EXPECT_EQ(toCents(scalar(QStringLiteral("SELECT Stand FROM Buchung WHERE BuchungID=3")).toDouble()), 9000);
    // The value date has moved from tag + 9 to the booking date, tag + 2.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID=3")).toDouble(), tag + 2);
}

} // namespace

namespace {

TEST_F(Optionen, MaintenanceNeedsConfirmedPackingThenBacksUpFirst)
{
    // The name of the backup file contains the date, so the clock is held at 6 May 2024 to make
    // that name predictable.
    platform::setFixedNow(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    TObjUser u;
    u.Laden(rows);
    u.DatenbankDatei = file();
    // This folder does not exist. The backup is expected in the test folder itself, not below the
    // missing one.
    u.SetBackupPfad(dir.filePath(QStringLiteral("fehlt")));
    TFormOptionen form(u);
    form.Initialisieren(1);
    // Nothing is chosen yet, so there is nothing to start; ticking one part is enough to enable
    // the button.
    EXPECT_FALSE(form.btnPflegeStarten->isEnabled());
    form.chbxPflegeKonten->setChecked(true);
    EXPECT_TRUE(form.btnPflegeStarten->isEnabled());
    const QString sicherung = dir.filePath(QStringLiteral("Sicherung 06.05.2024 haushalt.pxd"));

    // Sets the box to the opposite of the stored setting, whichever that is. This difference is
    // what makes the start refuse.
    form.chkbDatenbankenPacken->setChecked(!u.GetBool(QStringLiteral("DatenbankPacken")));
    EXPECT_FALSE(form.PflegeStarten());
    // Must stop the test on failure, since the next line reads the first message by its index.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, kPackenNichtBestaetigt);
    // The refusal comes before any work: not even the backup has been written.
    EXPECT_FALSE(QFile::exists(sicherung));

    // With the box equal to the stored setting the same dialog may start, so the refusal left it
    // usable.
    form.chkbDatenbankenPacken->setChecked(u.GetBool(QStringLiteral("DatenbankPacken")));
    EXPECT_TRUE(form.PflegeStarten());
    EXPECT_TRUE(QFile::exists(sicherung));
    // The second message is the report; no further question came in between.
    ASSERT_EQ(boxes->requests().size(), 2);
    EXPECT_TRUE(boxes->requests()[1].text.startsWith(QStringLiteral("Datenbankpflege abgeschlossen.")));
    EXPECT_TRUE(boxes->requests()[1].text.contains(QStringLiteral("0 Kontenzuordnungen\r\n")));
    EXPECT_EQ(Fortschrittsanzeige(), nullptr) << "the progress window goes before the report";
    // Collects the read and write rights of everyone but the owner. None of these bits may be set
    // on the copy, because it holds the same data as the original.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(sicherung) & others, QFileDevice::Permissions()) << "the safety copy is for the owner only";
    // The fixed time applies to the whole process and would otherwise reach the tests that follow.
    platform::resetClock();
}

TEST_F(Optionen, MaintenanceChecksCurrenciesAndSecurities)
{
    TObjUser u;
    u.Laden(rows);
    u.DatenbankDatei = file();
    TFormOptionen form(u);
    form.Initialisieren(1);
    ASSERT_NE(form.chbxPflegeWertpapiere, nullptr);
    form.chbxPflegeWertpapiere->setChecked(true);
    EXPECT_TRUE(form.btnPflegeStarten->isEnabled());
    // A currency whose last quote is not its current one yet.
    const int usd = scalar(QStringLiteral("SELECT Min(WPID) FROM Wertpapiere WHERE Wertpapiertyp=7")).toInt();
    // Min over no rows gives no number, which reads as 0. The test then stops here instead of
    // updating nothing.
    ASSERT_GT(usd, 0);
    // The report counts every row that was checked, not only the changed ones, so the expected
    // number is the size of the whole table.
    const int waehrungen = scalar(QStringLiteral("SELECT Count(*) FROM Wertpapiere")).toInt();
    // The current price of 3 disagrees with the only quote added below, 1.25. Afterwards the quote
    // has to win.
    exec(QStringLiteral("UPDATE Wertpapiere SET AktKurs=3 WHERE WPID=%1").arg(usd));
    exec(QStringLiteral("INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs) VALUES (9050, %1, %2, 1.25)")
             .arg(usd)
             .arg(toDayNumber(QDate(2024, 5, 1))));
    EXPECT_TRUE(form.PflegeStarten());
    ASSERT_FALSE(boxes->requests().isEmpty());
    // Takes the last message, since the report comes at the end of the run.
    const QString report = boxes->requests().back().text;
    EXPECT_TRUE(report.contains(QString::number(waehrungen) + QStringLiteral(" Devisen/Wertpapiere wurden geprüft\r\n"))) << report.toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID=%1").arg(usd)).toDouble(), 1.25);
}

TEST_F(Optionen, AccountsBackupReceiptsAndDecoderRoundTrip)
{
    konto(QStringLiteral("Girokonto"));
    konto(QStringLiteral("Haushaltskasse"), KontoTyp::Bargeld);
    TObjUser u;
    u.Laden(rows);
    u.SetDefaultKontoAuftrag(QStringLiteral("Gelöscht")); // an account that no longer exists
    {
        TFormOptionen form(u);
        form.Initialisieren(1);
        // The stored name matches no account, so the list falls back to the entry for none.
        EXPECT_EQ(form.peAuftragDefaultKto->currentText(), kKeinStandardkonto);
        // The two accounts made above plus the entry for no default account.
        EXPECT_EQ(form.peAuftragDefaultKto->count(), 3);
        EXPECT_FALSE(form.chbxMirondo->isChecked()); // nothing stored reads as 1
        form.peAuftragDefaultKto->setCurrentText(QStringLiteral("Haushaltskasse"));
        form.peBuchungscenterDefaultKto->setCurrentText(QStringLiteral("Girokonto"));
        form.rbBelegDruckenEin->setChecked(true);
        // 0 is a value to be kept, not a missing one: it must come back as 0 when the dialog is
        // opened again.
        form.SpinEditAnzBackup->setValue(0);
        // Both the blanks around the path and the short name of the documents folder have to go
        // before the path is stored.
        form.ElFolderNameBackup->setText(QStringLiteral("  Eigene Dateien\\Sicherungen  "));
        form.chbxMirondo->setChecked(true);
        form.BtnOkClick();
    }
    EXPECT_EQ(stored(QStringLiteral("DefaultKontoAuftrag")), QStringLiteral("Haushaltskasse"));
    EXPECT_EQ(stored(QStringLiteral("DefaultKontoBuchungsC")), QStringLiteral("Girokonto"));
    // This list was not touched, and saving writes its entry for none as text.
    EXPECT_EQ(stored(QStringLiteral("DefaultOfflineKontoAuftrag")), kKeinStandardkonto);
    EXPECT_EQ(stored(QStringLiteral("Belegdrucken")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("BackupPfad")), ExpandDokumentePfad(QStringLiteral("Eigene Dateien\\Sicherungen")));
    // Needed beside the check above, which would also pass if the expansion returned the path
    // unchanged.
    EXPECT_FALSE(stored(QStringLiteral("BackupPfad")).contains(QStringLiteral("Eigene Dateien")));
    // The value is inverted: a ticked box writes 0. Reading with 1 as the default makes the check
    // fail if nothing was written.
    EXPECT_EQ(platform::regReadInteger(platform::RegRoot::CurrentUser, QStringLiteral("\\Software\\Korvani\\Trandor\\DT"),
                                       QStringLiteral("MirondoDlg"), 1),
              0);

    TObjUser again;
    again.Laden(rows);
    TFormOptionen form(again);
    form.Initialisieren(1);
    EXPECT_EQ(form.peAuftragDefaultKto->currentText(), QStringLiteral("Haushaltskasse"));
    EXPECT_TRUE(form.rbBelegDruckenEin->isChecked());
    EXPECT_EQ(again.GetAnzBackupDateien(), 0); // 0 switches the automatic backup off
    EXPECT_EQ(form.SpinEditAnzBackup->value(), 0);
    // The full path in the data file is shown in its short form again, so the user sees what was
    // typed.
    EXPECT_TRUE(form.ElFolderNameBackup->text().startsWith(QStringLiteral("Eigene Dateien")));
    EXPECT_TRUE(form.chbxMirondo->isChecked());
    form.chbxMirondo->setChecked(false);
    form.BtnOkClick();
    // Unticking and saving has to switch it off again, so that both directions of the inverted
    // value are covered.
    EXPECT_FALSE(MirondoDecoderAn());
}

TEST_F(Optionen, HintListShowsRememberedAnswersAndItsButtonsChangeThem)
{
    auto* n = GlobalDzoAs<TDzoNichtMehrZeigen>(GlobalDzo::NichtMehrZeigen);
    ASSERT_NE(n, nullptr);
    // The last argument is the remembered answer: -1 is shown as "Ja" and 7 as "Nein". They are
    // the codes for the message box results yes and no in reverse sign or plain form, as stored.
    n->AddHinweis(QStringLiteral("Buchungen"), QStringLiteral("Wirklich löschen?"), false, -1);
    n->AddHinweis(QStringLiteral("Online"), QStringLiteral("Jetzt senden?"), false, 7);
    n->AddHinweis(QStringLiteral("Start"), QStringLiteral("Willkommen"), true, 0); // a switched-off notice
    TObjUser u;
    u.Laden(rows);
    TFormOptionen form(u);
    form.Initialisieren(4);
    QTableWidget* grid = form.DbGridHinweise;
    // Three rows were added but only the two questions appear. The switched-off notice has no
    // answer to show.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Wirklich löschen?"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Ja"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("Nein"));

    // Finds a button by its object name. The name must exist in the dialog, because the result is
    // used without a null check.
    auto click = [&](const char* name) { form.findChild<QPushButton*>(QString::fromLatin1(name))->click(); };
    // The row buttons act on the current row, so it is set before each of them is clicked.
    grid->setCurrentCell(1, 0);
    click("btnJa");
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("Ja"));
    grid->setCurrentCell(0, 0);
    click("btnZeileReset");
    ASSERT_EQ(grid->rowCount(), 1);
    // With the first question gone, the second one has moved up to row 0.
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Jetzt senden?"));
    click("btnHinweiseReset"); // shows the switched-off notices again, answers stay
    // Only the row of the notice was deleted; the remaining question with its answer is still in
    // the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM NichtMehrZeigen")).toInt(), 1);
    click("btnFragenReset");
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM NichtMehrZeigen")).toInt(), 0);
}

TEST_F(Optionen, CompactionAskedFirstThenSavesAndReportsTheRequest)
{
    TObjUser u;
    u.Laden(rows);
    // The handler gives its answers in this order: "no" to the first request, "yes" to the second.
    // It replaces the one from the fixture.
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo, mrYes});
    setMsgBoxHandler(boxes);
    TFormOptionen form(u);
    form.Initialisieren(1);
    form.PEZahlungen->setCurrentText(QStringLiteral("90"));
    form.btnKomprimieren->click();
    // After "no" the request must not be set, and the changed field must not have been saved
    // either.
    EXPECT_FALSE(form.KomprimierungAngefordert());
    EXPECT_NE(stored(QStringLiteral("AusstehendeZahlungen")), QStringLiteral("90"));
    form.btnKomprimieren->click();
    // "Yes" does the work of OK as well: the settings are stored and the dialog ends as accepted.
    // The caller can then ask it whether compaction was requested.
    EXPECT_TRUE(form.KomprimierungAngefordert());
    EXPECT_EQ(stored(QStringLiteral("AusstehendeZahlungen")), QStringLiteral("90"));
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    ASSERT_EQ(boxes->requests().size(), 2);
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("Damit die Bereinigung durchgeführt werden kann")));
}

TEST_F(Optionen, ComfortCheckNeedsTheStatementOtherwiseStandardStays)
{
    TObjUser u;
    u.Laden(rows);
    TFormOptionen form(u);
    form.Initialisieren(1);
    EXPECT_TRUE(form.rbLtSnStandard->isChecked());
    bool agree = false;
    // Replaces the confirmation with a function that reads agree by reference, so changing the
    // variable later changes the answer.
    form.DatenschutzBestaetigen = [&agree] { return agree; };
    // Choosing comfort asks at once. As the answer is no, the choice jumps back to standard before
    // setChecked returns.
    form.rbLtSnKomfort->setChecked(true);
    EXPECT_TRUE(form.rbLtSnStandard->isChecked());
    EXPECT_NE(GetKomfortModus(), 1);
    agree = true;
    form.rbLtSnKomfort->setChecked(true);
    EXPECT_EQ(GetKomfortModus(), 1);
    // Going back to standard is stored as 0 straight away, without OK.
    form.rbLtSnStandard->setChecked(true);
    EXPECT_EQ(GetKomfortModus(), 0);
}

TEST_F(Optionen, FinancingDefaultsAreWrittenOnlyIntoAnExistingSettingsRow)
{
    // A file whose financing part was never opened has no settings row.
    if (scalar(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE name='DBVersion'")).toInt() > 0)
        exec(QStringLiteral("DROP TABLE DBVersion"));
    TObjUser u;
    u.Laden(rows);
    {
        // No financing tables yet: the defaults are shown and nothing is created.
        TFormOptionen form(u);
        form.Initialisieren(1);
        EXPECT_DOUBLE_EQ(form.FEBZ->value(), 4.0);
        EXPECT_DOUBLE_EQ(form.FENZB->value(), 8.5);
        EXPECT_TRUE(form.chbxISMA->isChecked());
        form.FEBZ->setValue(5.25);
        form.BtnOkClick();
        // Saving 5.25 had nowhere to go: the table is still missing, and OK must not create it.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE name='DBVersion'")).toInt(), 0);
    }
    exec(QStringLiteral("CREATE TABLE DBVersion (DBVersion TEXT, GlobalBarZins DOUBLE, GlobalZinsNachFest DOUBLE, GlobalNoTeilAusz BOOLEAN, "
                        "GlobalAIBD365 BOOLEAN, GlobalRateRestschuld BOOLEAN, GlobalRundung BOOLEAN)"));
    // A stored -1 means true here. The fourth value, -1, is the negated one, so the box for it
    // starts unticked, while the sixth, 0, leaves the box for the rate unticked.
    exec(QStringLiteral("INSERT INTO DBVersion VALUES ('1', 3.5, 7.0, -1, -1, 0, -1)"));
    {
        TFormOptionen form(u);
        form.Initialisieren(1);
        EXPECT_DOUBLE_EQ(form.FEBZ->value(), 3.5);
        EXPECT_FALSE(form.chbxTAz->isChecked()); // stored inverted
        EXPECT_TRUE(form.chbxRateRS->toolTip().startsWith(QStringLiteral("Die Rate nach Zinswechsel wird aus dem ursprünglichen")));
        form.chbxRateRS->setChecked(true);
        // The tooltip explains the method that is chosen, so it has to change together with the
        // box, before anything is saved.
        EXPECT_TRUE(form.chbxRateRS->toolTip().contains(QStringLiteral("Restschuld * (neuer Zins - alter Zins)")));
        form.chbxTAz->setChecked(true);
        form.FENZB->setValue(6.75);
        form.BtnOkClick();
    }
    TKreditStandards k;
    ASSERT_TRUE(KreditStandardsLaden(k));
    // Still the 3.5 from the row. The 5.25 entered while there was no table was dropped and does
    // not reappear.
    EXPECT_DOUBLE_EQ(k.BarZins, 3.5);
    EXPECT_DOUBLE_EQ(k.ZinsNachFest, 6.75);
    EXPECT_TRUE(k.Teilauszahlung);
    // Ticking the box wrote 0 over the -1, which confirms the inversion in the table itself and
    // not only through the loading function.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GlobalNoTeilAusz FROM DBVersion")).toInt(), 0);
    EXPECT_TRUE(k.RateRestschuld);
    // "Standard" puts the defaults back into the page.
    TFormOptionen form(u);
    form.Initialisieren(1);
    // Only the page changes: the data file still holds 6.75 while the field shows 8.5, as the
    // dialog has not been confirmed.
    form.findChild<QPushButton*>(QStringLiteral("btnKreditStandard"))->click();
    EXPECT_DOUBLE_EQ(form.FENZB->value(), 8.5);
    EXPECT_FALSE(form.chbxRateRS->isChecked());
}

TEST_F(Optionen, HelpPaneIsHiddenAndShownAgainAtItsRememberedWidth)
{
    TFormMain main;
    main.resize(1200, 800);
    main.show();
    // Lets the window finish its layout, since widths are measured below.
    QApplication::processEvents();
    TObjUser u;
    u.Laden(rows);
    u.SetHilfePanelWidth(240);
    SetHilfePanelAnzeigen(u, true);
    // The width is measured instead of taking the 240 for granted, because the layout may settle
    // on another value. All later checks compare with this one.
    const int breite = HilfePanelBreite();
    ASSERT_GT(breite, 0);
    {
        TFormOptionen form(u);
        form.Initialisieren(1);
        EXPECT_TRUE(form.chbxEmbeddedHelp->isChecked());
        form.chbxEmbeddedHelp->setChecked(false);
        form.BtnOkClick();
    }
    EXPECT_EQ(HilfePanelBreite(), 0);
    // Hiding stores the width the pane had, not the 0 it has now; otherwise it could not come back
    // at its old size.
    EXPECT_EQ(u.GetHilfePanelWidth(), breite);
    EXPECT_FALSE(u.GetHilfePanelVisible());
    {
        TFormOptionen form(u);
        form.Initialisieren(1);
        EXPECT_FALSE(form.chbxEmbeddedHelp->isChecked());
        form.chbxEmbeddedHelp->setChecked(true);
        form.BtnOkClick();
    }
    // The second dialog brings the pane back at the very width measured before it was hidden.
    EXPECT_EQ(HilfePanelBreite(), breite);
    EXPECT_TRUE(u.GetHilfePanelVisible());
}

TEST_F(Optionen, PurposeTemplatesAreDeletedOnlyAfterYesAndPrintOffsetsReset)
{
    // Removes the templates the data file may already contain, so that the counts below are exact.
    exec(QStringLiteral("DELETE FROM Vorlagen"));
    exec(QStringLiteral("INSERT INTO Vorlagen (VorlagenID, Vorlagentext, VorlagenTyp) VALUES (1, 'Miete', 1)"));
    exec(QStringLiteral("INSERT INTO Vorlagen (VorlagenID, Vorlagentext, VorlagenTyp) VALUES (2, 'Abo', 3)"));
    exec(QStringLiteral("INSERT INTO Vorlagen (VorlagenID, Vorlagentext, VorlagenTyp) VALUES (3, 'Kundennr. 4711', 2)"));
    exec(QStringLiteral("UPDATE Druckvorlagen SET OffSetX=7, OffSetY=-3"));
    TObjUser u;
    u.Laden(rows);
    u.Drucken().SetOffSetX(12);
    // One answer for each click on a delete button: "no" and "yes" for the first list, then "yes"
    // for the second.
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo, mrYes, mrYes});
    setMsgBoxHandler(boxes);
    TFormOptionen form(u);
    form.Initialisieren(1);
    // The first list holds types 1 and 3 together, "Miete" and "Abo"; type 2 goes into the second
    // list.
    ASSERT_EQ(form.LBVZ1->count(), 2);
    // "Abo" was inserted after "Miete" but comes first, so the list is sorted by text and not by
    // number.
    EXPECT_EQ(form.LBVZ1->itemText(0), QStringLiteral("Abo"));
    // The first entry is selected from the start, and this is the one the delete button removes.
    EXPECT_EQ(form.LBVZ1->currentIndex(), 0);
    EXPECT_EQ(form.LBVZ2->count(), 1);

    form.btnLoeschenVZ1->click(); // "Nein"
    EXPECT_EQ(form.LBVZ1->count(), 2);
    form.btnLoeschenVZ1->click();
    ASSERT_EQ(form.LBVZ1->count(), 1);
    EXPECT_EQ(form.LBVZ1->itemText(0), QStringLiteral("Miete"));
    form.btnLoeschenVZ2->click();
    EXPECT_EQ(form.LBVZ2->count(), 0);
    // Deleting the last entry leaves nothing to choose or delete, so both the list and its button
    // are disabled.
    EXPECT_FALSE(form.LBVZ2->isEnabled());
    EXPECT_FALSE(form.btnLoeschenVZ2->isEnabled());
    // Counts in the table, not in the lists: of the three templates only "Miete" is left.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Vorlagen")).toInt(), 1);
    EXPECT_EQ(boxes->requests().value(0).text, QStringLiteral("Wollen Sie den Eintrag wirklich löschen?"));

    EXPECT_EQ(form.dxPickEditUeDefault->count(), DruckvorlagenNamen(1).size());
    form.btnDruckReset->click();
    // The reset covers both places where offsets are kept: each print template here and the user's
    // own setting below.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Druckvorlagen WHERE OffSetX<>0 OR OffSetY<>0")).toInt(), 0);
    EXPECT_EQ(u.Drucken().GetOffSetX(), 0);
}

// Test device that accepts each enrolment and counts it, so a test can tell whether the dialog
// really called it. Verifying always fails, and changing user data always succeeds.
struct EnrolMouse : platform::biomaus::Device {
    int enrolled = 0;
    bool newUser(QString&, const QString&, const QString&, const QString&) override { return ++enrolled > 0; }
    bool verifyingUser(const QString&, const QString&, const QString&, QString&) override { return false; }
    bool changeUserData(const QString&, const QString&, const QString&, const QString&) override { return true; }
};

TEST_F(Optionen, BiometricBoxNeedsAPasswordAndAsksBeforeEnrollingOrRemoving)
{
    TObjUser u;
    u.Laden(rows);
    {
        TFormOptionen form(u);
        form.Initialisieren(1);
        // Checked before a device is set, since setting one applies to the whole process.
        EXPECT_FALSE(form.chbxSiemensBioMaus->isEnabled()); // no device here
    }
    auto mouse = std::make_shared<EnrolMouse>();
    platform::biomaus::setDevice(mouse);
    u.SetPasswort(HashPasswordDES(DefaultDatenbankPasswort()));
    // One answer per message: OK for the notice about the missing password, then no and yes for
    // enrolling, and no and yes for removing.
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk, mrNo, mrYes, mrNo, mrYes});
    setMsgBoxHandler(boxes);
    // A new dialog is needed, because the one above was set up when there was no device.
    TFormOptionen form(u);
    form.Initialisieren(1);
    ASSERT_TRUE(form.chbxSiemensBioMaus->isEnabled());
    form.chbxSiemensBioMaus->click(); // the built-in password is no password of the user's
    EXPECT_FALSE(form.chbxSiemensBioMaus->isChecked());
    EXPECT_TRUE(boxes->requests().value(0).text.startsWith(QStringLiteral("Sie können die Biometrie nur verwenden")));

    // The password changes while the dialog is open and the next click already respects it, so it
    // is read at the click and not when the dialog opens.
    u.SetPasswort(HashPasswordDES(QStringLiteral("sicher123")));
    form.chbxSiemensBioMaus->click(); // "Nein"
    EXPECT_FALSE(form.chbxSiemensBioMaus->isChecked());
    // The question comes before the device is used: after "no" it has not been called at all.
    EXPECT_EQ(mouse->enrolled, 0);
    form.chbxSiemensBioMaus->click(); // "Ja"
    EXPECT_TRUE(form.chbxSiemensBioMaus->isChecked());
    EXPECT_EQ(mouse->enrolled, 1);
    // An entry in the settings marks the enrolment. It has to appear and disappear together with
    // the tick in the box.
    EXPECT_FALSE(u.GetBiometrieMouse().isEmpty());

    form.chbxSiemensBioMaus->click(); // removing: "Nein" keeps it
    EXPECT_TRUE(form.chbxSiemensBioMaus->isChecked());
    EXPECT_FALSE(u.GetBiometrieMouse().isEmpty());
    form.chbxSiemensBioMaus->click(); // "Ja"
    EXPECT_FALSE(form.chbxSiemensBioMaus->isChecked());
    EXPECT_TRUE(u.GetBiometrieMouse().isEmpty());
    // Takes the device away again, so that later tests start without one.
    platform::biomaus::setDevice(nullptr);
}

TEST_F(Optionen, TheExtendedBarIsLaidOutAtOnceWithoutOverlap)
{
    TFormMain main;
    main.resize(1600, 700);
    // The window has to be shown, because isVisible is false for the buttons of a hidden window
    // and the list below would be empty.
    main.show();
    QCoreApplication::processEvents();
    main.ArrangeButtonLeiste(false, true);
    TObjUser u;
    u.Laden(rows);
    // Collects the buttons anew on each call, as every change of the setting may show others. Only
    // visible tool buttons whose name starts with "btn" count.
    const auto sichtbare = [&main] {
        QList<QToolButton*> l;
        for (QToolButton* b : main.findChildren<QToolButton*>())
            if (b->isVisible() && b->objectName().startsWith(QLatin1String("btn")))
                l << b;
        return l;
    };
    // Switching on, off and on again also shows that the bar returns to the extended layout after
    // it was reduced.
    for (const bool erweitert : {true, false, true}) {
        SCOPED_TRACE(erweitert);
        TFormOptionen form(u);
        form.Initialisieren(1);
        form.chkbSymbolleisteSmall->setChecked(erweitert);
        form.BtnOkClick();
        // Read directly after OK without handling events in between, so the bar must already be
        // laid out by then.
        const QList<QToolButton*> l = sichtbare();
        // Each of the eleven is on the bar or, where the window is too narrow, in its overflow menu.
        int extra = 0;
        for (const QString& name : NichtErweiterteButtons())
            if (auto* b = main.findChild<QToolButton*>(name); b && (b->isVisible() || main.OverflowEntries().contains(b->text())))
                ++extra;
        // With the extended bar all eleven must be reachable; without it none may be left, neither
        // on the bar nor in the overflow menu.
        EXPECT_EQ(extra, erweitert ? 11 : 0);
        // No button lies over another, "Zurück" least of all.
        for (QToolButton* a : l)
            for (QToolButton* b : l) {
                if (a != b) {
                    EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->objectName().toStdString() << " over "
                                                                           << b->objectName().toStdString();
                }
            }
    }
}

} // namespace

namespace {

// The handheld switches live below the product key and come back on the next opening; the switch
// that turns every value date into the booking date is offered only with "/VALUTACHECK".
TEST_F(Optionen, HandheldSwitchesRoundTripAndValueDateRepairNeedsItsStartSwitch)
{
    const QString mobil = kProductKey + QStringLiteral("\\PXMobil");
    // Nothing has been stored yet, and a missing value has to count as off.
    EXPECT_FALSE(IsMobilGeraetAktiv(1));
    EXPECT_FALSE(IsMobilGeraetAktiv(2));
    // All four combinations are tried, so a switch that wrote into the other one's value would be
    // noticed.
    const struct {
        const char* name;
        bool pda, nokia;
    } faelle[] = {{"PDA", true, false}, {"Nokia", false, true}, {"beide", true, true}, {"keiner", false, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TObjUser u;
        u.Laden(rows);
        {
            TFormOptionen form(u);
            form.Initialisieren(1);
            form.chbxPDA->setChecked(f.pda);
            form.chbxNokia->setChecked(f.nokia);
            form.BtnOkClick();
        }
        // The default of -1 tells "stored as 0" from "not stored": an unticked box must write its
        // 0 as well.
        EXPECT_EQ(platform::regReadInteger(platform::RegRoot::CurrentUser, mobil, QStringLiteral("PDA"), -1), f.pda ? 1 : 0);
        EXPECT_EQ(platform::regReadInteger(platform::RegRoot::CurrentUser, mobil, QStringLiteral("Nokia"), -1), f.nokia ? 1 : 0);
        // A second dialog reads the values back, as the first one is already gone.
        TFormOptionen wieder(u);
        wieder.Initialisieren(1);
        EXPECT_EQ(wieder.chbxPDA->isChecked(), f.pda);
        EXPECT_EQ(wieder.chbxNokia->isChecked(), f.nokia);
    }
    // Only 1 is on; other kinds are never on.
    platform::regWriteInteger(platform::RegRoot::CurrentUser, mobil, QStringLiteral("PDA"), 2);
    EXPECT_FALSE(IsMobilGeraetAktiv(1));
    platform::regWriteInteger(platform::RegRoot::CurrentUser, mobil, QStringLiteral("PDA"), 1);
    EXPECT_TRUE(IsMobilGeraetAktiv(1));
    // PDA is stored as 1 at this point, yet the kinds 0 and 3 must still be reported as off.
    EXPECT_FALSE(IsMobilGeraetAktiv(0));
    EXPECT_FALSE(IsMobilGeraetAktiv(3));

    for (const bool schalter : {false, true}) {
        SCOPED_TRACE(schalter ? "/VALUTACHECK" : "ohne Schalter");
        // The start parameters have to be in place before the dialog is set up, since it decides
        // then whether to offer the box. The first entry of the list is the program name, not a
        // switch.
        createObjParam(schalter ? QStringList{QStringLiteral("pennox"), QStringLiteral("/VALUTACHECK")} : QStringList{QStringLiteral("pennox")},
                       QCoreApplication::applicationDirPath());
        TObjUser u;
        u.Laden(rows);
        TFormOptionen form(u);
        form.Initialisieren(1);
        // isHidden tells whether the box itself was hidden. isVisible would be false in both
        // rounds, because the dialog is never shown.
        EXPECT_EQ(!form.chbxWertstellungsZuordnung->isHidden(), schalter);
        EXPECT_EQ(form.chbxWertstellungsZuordnung->text(), QStringLiteral("Wertstellungsdatum aus Buchungsdatum wiederherstellen"));
    }
    // Releases the shared start parameters, so that the switch does not stay in force for later
    // tests.
    freeObjParam();
}

} // namespace
