// The order dialog end to end on the sample database, on the program's own wiring: a transfer from
// the demo bank's online account typed in through the menu command, a standing order kept as a
// schedule, an offline expense booked at once, the EU transfer page.
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "../../bookings/tests/DialogAntworten.h"
#include "payments/tests/BeimZeigen.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/centre/frmSplittbuchungsassistent.h"
#include "controls/autocomplete/frmFrameIEAutovervollstaendigung.h"
#include "controls/inputs/FltInput.h"
#include "controls/set/uVeltrumControls.h"
#include "data/database/uDzoDatabase.h"
#include "testsupport/MenuWalk.h"
#include "payments/frames/frmEUUeberweisung.h"
#include "payments/frmNeuerAuftrag.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/global/uAktuellesKonto.h"
#include "testsupport/MenuWalk.h"
#include "testsupport/NestedDialogs.h"
#include "shell/main/uMainCommands.h"
#include "online/uTrandor.h"
#include "online/uZugangsarten.h"
#include "base/AccountTexts.h"
#include "payments/outbox/frmAusgangskorb.h"
#include "payments/uAuftragModell.h"
#include "platform/banking/SimulatedBank.h"
#include "shell/dbfile/uDbState.h"
#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <memory>

using namespace px;
using namespace px::payments;

namespace {

using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;
using px::payments::test::BeimZeigen;

// Empties the field and types as a user would, so the field's key handling runs, which setText
// would pass by. Taking the focus also makes the field before it run whatever it does on leaving.
void Tippe(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Several queries below write these ids as plain 1 and 3, so a change here has to be made there
// too.
constexpr int kDemoGiro = 1;     // online
constexpr int kKreditkarte = 3;  // offline

using NeuerAuftragE2E = bookings::e2e::ProgrammAmBeispiel;

TEST_F(NeuerAuftragE2E, TransferTypedInAndSplitBecomesAPendingBookingAndAnActiveOrder)
{
    shell::SetAktuellesKonto(kDemoGiro);
    // The counts are taken before the order is made and only the difference is checked, so rows
    // already in the sample database do not matter.
    const int buchungenVorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Standort = 1")).toInt();
    const int ordersVorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE AkAktiv = 2")).toInt();
    bool gelaufen = false;
    // Declared outside the script because the notice may come after the script has returned; a
    // local object would be gone by then.
    std::unique_ptr<BeimZeigen<QDialog>> hinweis;
    QString hinweisText;
    // The script has to wait before the menu command opens the dialog. If it never ran, its checks
    // would be skipped without a word, which is why gelaufen is asserted afterwards.
    BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) {
        gelaufen = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Überweisung an die Bank versenden"));
        EXPECT_EQ(d.FKontoID, kDemoGiro);
        // The payee through the address list.
        d.EditEmpfaenger->setFocus();
        QTest::keyClicks(d.EditEmpfaenger, QStringLiteral("Wohnb"));
        EXPECT_TRUE(d.FrameIEAutovervollstaendigung1->isVisible());
        QTest::keyClick(d.EditEmpfaenger, Qt::Key_Return);
        EXPECT_EQ(d.EditEmpfaenger->text(), QStringLiteral("Wohnbau Beispielstadt eG"));
        // An address id above 0 shows that the payee came from the address list and was not just
        // typed text.
        EXPECT_GT(d.FEmpfAdressID, 0);
        Tippe(d.EditEmpfKto, QStringLiteral("532013000"));
        Tippe(d.EditEmpfBLZ, QStringLiteral("37040044"));
        d.EditBetrag->setFocus(); // leaving the bank code looks up the bank
        EXPECT_EQ(d.EditEmpfBank->text(), QStringLiteral("Commerzbank"));
        Tippe(d.EditBetrag, QStringLiteral("150,00"));
        Tippe(d.EditVerwendungszweck1, QStringLiteral("Nebenkosten 2006"));
        Tippe(d.EditVerwendungszweck2, QStringLiteral("Wohnung 3. OG"));
        // Split into two categories in the split assistant.
        BeimZeigen<bookings::TFormSplittbuchungen> teile([](bookings::TFormSplittbuchungen& a) {
            bookings::TSplittTeilListe& l = a.Teile();
            const int spalte = bookings::TSplittTeilListe::Spalte(QStringLiteral("BetragEUR"));
            ASSERT_EQ(l.Anzahl(), 1);
            // The assistant opens with one part. It is cut from 150 to 100, and the second part
            // gets only a category. The values go in without key input, so the sum is recalculated
            // by explicit calls.
            l.setData(l.index(0, spalte), -100.0);
            a.KategorieGetippt(0, 1, QStringLiteral("Strom"));
            a.BerechneSumme();
            QTest::mouseClick(a.btnNeu, Qt::LeftButton);
            ASSERT_EQ(l.Anzahl(), 2);
            a.KategorieGetippt(1, 1, QStringLiteral("Gas/Heizung"));
            a.BerechneSumme();
            QTest::mouseClick(a.btnFertig, Qt::LeftButton);
        });
        d.Splitten();
        EXPECT_EQ(d.mdSplitBuchung.Anzahl(), 2);
        EXPECT_EQ(d.btnEditKategorie1->text(), QStringLiteral("Splitbuchung"));
        // Pending layout and paint work is done first, so the picture shows the finished dialog.
        QCoreApplication::processEvents();
        Grab(&d, QStringLiteral("auftrag.png"));
        // Saved, the order says where it waits.
        hinweis = std::make_unique<BeimZeigen<QDialog>>([&](QDialog& dlg) {
            auto* info = qobject_cast<shell::TFormMPInfo*>(&dlg);
            ASSERT_NE(info, nullptr) << dlg.metaObject()->className();
            hinweisText = info->labelMessage->text();
            QTest::mouseClick(info->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    UeberMenue(QStringLiteral("mUeberweisung"));
    ASSERT_TRUE(gelaufen);
    EXPECT_TRUE(hinweisText.startsWith(QStringLiteral("Die Überweisung wurde zur Ausführung in das Onlinecenter gelegt."))) << hinweisText.toStdString();
    // Collects the texts of the message boxes, so that a failed count tells which question or
    // error got in the way.
    const QStringList texte = [&] {
        QStringList t;
        for (const auto& r : boxes->requests())
            t << r.text;
        return t;
    }();
    // The count rises by one although the split adds two more rows, so the parts do not carry
    // Standort 1 themselves.
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Standort = 1")).toInt(), buchungenVorher + 1)
        << texte.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE AkAktiv = 2")).toInt(), ordersVorher + 1);
    const int id = Wert(QStringLiteral("SELECT MAX(BuchungID) FROM Buchung WHERE Standort = 1 AND KontoID = 1")).toInt();
    EXPECT_EQ(Wert(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE BuchungID = %1").arg(id)).toString(),
              QStringLiteral("Wohnbau Beispielstadt eG"));
    // The dialog takes 150,00 without a sign and the booking stores it as an expense. Rounding to
    // whole cents avoids comparing floating-point values.
    EXPECT_EQ(std::llround(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble() * 100), -15000);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE BuchungID = %1").arg(id)).toString(),
              QStringLiteral("Nebenkosten 2006           Wohnung 3. OG"));
    // The booking itself is left out of the count, which leaves the two parts.
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1 AND BuchungID <> %1").arg(id)).toInt(), 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Vorgang FROM Ausgangskorb WHERE BuchungID = %1").arg(id)).toInt(), 20);
    EXPECT_EQ(Wert(QStringLiteral("SELECT AkEmpfBLZ FROM Ausgangskorb WHERE BuchungID = %1").arg(id)).toString(), QStringLiteral("37040044"));
}

TEST_F(NeuerAuftragE2E, StandingOrderKeptInTheProgramIsASchedule)
{
    shell::SetAktuellesKonto(kDemoGiro);
    const int vorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE Art = 10")).toInt();
    // The old handler goes before the new one is made. A plain assignment would create the new one
    // first and end the old one after it.
    scoped.reset();
    // Answers the question about automatic execution with "Nein", which the check on Nachfragen
    // further down relies on.
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
    scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    bool gelaufen = false;
    BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) {
        gelaufen = true;
        EXPECT_EQ(d.m.Art, Auftragsart::Dauer);
        EXPECT_EQ(d.PickEditZeiteinheit->currentText(), QStringLiteral("jeden Monat"));
        Tippe(d.EditEmpfaenger, QStringLiteral("Sportverein Beispielstadt"));
        Tippe(d.EditEmpfKto, QStringLiteral("532013000"));
        Tippe(d.EditEmpfBLZ, QStringLiteral("37040044"));
        Tippe(d.EditBetrag, QStringLiteral("12,50"));
        Tippe(d.EditVerwendungszweck1, QStringLiteral("Mitgliedsbeitrag"));
        d.dtmDatum->setFocus();
        // The date is counted from today, so it stays in the future whenever the test runs; Return
        // makes the field take the typed text.
        d.dtmDatum->setText(formatDate(todayDayNumber() + 17));
        QTest::keyClick(d.dtmDatum, Qt::Key_Return);
        // Kept in the program only when the user chooses so: a new one is meant for the bank.
        EXPECT_EQ(d.cbTyp->currentText(), AusfuehrungsText(Ausfuehrung::Bank));
        // This choice decides where the order ends up: as a row in Termine here, while the
        // preselected entry for the bank sends it to the outbox, as the next test shows.
        d.cbTyp->setCurrentText(AusfuehrungsText(Ausfuehrung::Online));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Bei Fälligkeit regelmäßig, online an die Bank versenden"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    UeberMenue(QStringLiteral("mDauerauftrag"));
    ASSERT_TRUE(gelaufen);
    ASSERT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE Art = 10")).toInt(), vorher + 1);
    const int id = Wert(QStringLiteral("SELECT MAX(TerminID) FROM Termine")).toInt();
    EXPECT_EQ(Wert(QStringLiteral("SELECT Empfaenger FROM Termine WHERE TerminID = %1").arg(id)).toString(),
              QStringLiteral("Sportverein Beispielstadt"));
    // The preselected monthly interval was left as it was and is stored as 1.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Turnus FROM Termine WHERE TerminID = %1").arg(id)).toInt(), 1);
    // "Nein" to the automatic execution: the schedule asks before it is carried out.
    EXPECT_NE(Wert(QStringLiteral("SELECT Nachfragen FROM Termine WHERE TerminID = %1").arg(id)).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Status FROM Termine WHERE TerminID = %1").arg(id)).toInt(), 1);
}

// Zahlungsverkehr › Dauerauftrag… on the online account, Ok: the order waits in the online centre as a
// standing order for the bank, the online centre's "Aktive Auftr. senden" sends it, and the bank holds it.
TEST_F(NeuerAuftragE2E, ANewStandingOrderOfTheOnlineAccountReachesTheBank)
{
    shell::SetAktuellesKonto(kDemoGiro);
    // The bank has to be in place before the order is made and sent; RemoveOnline at the end takes
    // it away again, so that other tests do not meet it.
    online::InstallOnline(platform::CreateSimulatedBank());
    online::Trandor()->SetTdbPfad(shell::DbState().Base() + QStringLiteral(".tdb"));
    const int termineVorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE Art = 10")).toInt();
    // The send preview and any other window of the run are confirmed.
    bookings::e2e::DialogAntworten antworten([](QDialog* d) { return qobject_cast<TFormNeuerAuftrag*>(d) != nullptr; });
    BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) {
        Tippe(d.EditEmpfaenger, QStringLiteral("Kita Sonnenschein"));
        Tippe(d.EditEmpfKto, QStringLiteral("532013000"));
        Tippe(d.EditEmpfBLZ, QStringLiteral("37040044"));
        Tippe(d.EditBetrag, QStringLiteral("180,00"));
        Tippe(d.EditVerwendungszweck1, QStringLiteral("Beitrag Kita"));
        d.dtmDatum->setFocus();
        d.dtmDatum->setText(formatDate(todayDayNumber() + 3));
        QTest::keyClick(d.dtmDatum, Qt::Key_Return);
        // The type stays on the preselected entry for the bank, which is the one difference in
        // choice from the test before.
        EXPECT_EQ(d.cbTyp->currentText(), AusfuehrungsText(Ausfuehrung::Bank));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    UeberMenue(QStringLiteral("mDauerauftrag"));
    // An order meant for the bank adds no schedule to the program, so the number of schedules must
    // not change.
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE Art = 10")).toInt(), termineVorher);
    // Without a matching row the result is null and reads as 0, which the next check catches. The
    // outbox keeps standing orders under 40, where a transfer has 20.
    const int ak = Wert(QStringLiteral("SELECT AkID FROM Ausgangskorb WHERE Vorgang = 40 AND AkEmpfName = 'Kita Sonnenschein'")).toInt();
    ASSERT_GT(ak, 0) << "the standing order waits in the online centre";

    ASSERT_TRUE(UeberMenue(QStringLiteral("mAusgangskorb")));
    QApplication::processEvents();
    ASSERT_NE(FormAusgangskorb(), nullptr);
    // Calls the page's link by its name, as a click on it would, and so starts sending the active
    // orders.
    FormAusgangskorb()->OnAnchor(QStringLiteral("mAktiveAuftraegeAbschicken"));
    QApplication::processEvents();
    // An order that has been sent leaves the outbox, so its row must be gone.
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE AkID = %1").arg(ak)).toInt(), 0);
    // Opens the bank's state directory with an object of its own, so the check reads what the bank
    // has stored and not what the program believes it sent.
    platform::SimulatedBank bank(platform::SimBankStateDir());
    const platform::SimAccount* a = bank.state().account(QStringLiteral("33355555"), QStringLiteral("12345678"));
    ASSERT_NE(a, nullptr);
    // Searched by payee, because the account may hold other orders too.
    const auto held = std::find_if(a->orders.begin(), a->orders.end(), [](const platform::SimOrder& o) { return o.name == QStringLiteral("Kita Sonnenschein"); });
    ASSERT_NE(held, a->orders.end()) << "the bank holds the standing order";
    EXPECT_TRUE(held->standing);
    // The bank keeps the amount as positive whole cents: 180,00 becomes 18000. One month between
    // payments matches the preselected interval.
    EXPECT_EQ(held->cents, 18000);
    EXPECT_EQ(held->months, 1);
    online::RemoveOnline();
}

TEST_F(NeuerAuftragE2E, OfflineExpenseIsBookedAtOnce)
{
    const int vorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 3")).toInt();
    bool gelaufen = false;
    BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) {
        gelaufen = true;
        EXPECT_FALSE(d.m.Online);
        EXPECT_TRUE(d.PanelOfflineAuftrag->isVisible());
        EXPECT_FALSE(d.PanelOnlineAuftrag->isVisible());
        EXPECT_EQ(d.cbTyp->count(), 1);
        Tippe(d.EditEmpfaengerOffline, QStringLiteral("Buchhandlung Seite"));
        Tippe(d.EditBetragOffline, QStringLiteral("23,90"));
        // Tippe takes only a QLineEdit, and this purpose field is a QPlainTextEdit, so the keys
        // are sent to it directly.
        d.EditVerwendungszweckOffline->setFocus();
        QTest::keyClicks(d.EditVerwendungszweckOffline, QStringLiteral("Reisefuehrer"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    // The dialog is opened without the menu here, with the account passed in, so the current
    // account does not have to be set. It returns true because the script leaves it through Ok.
    EXPECT_TRUE(ExecNeuerAuftrag(Auftragsart::Ueberweisung, Ausfuehrung::NurKonto, Modus::Neu, 0, kKreditkarte));
    ASSERT_TRUE(gelaufen);
    ASSERT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 3")).toInt(), vorher + 1);
    const int id = Wert(QStringLiteral("SELECT MAX(BuchungID) FROM Buchung WHERE KontoID = 3")).toInt();
    // A booking made at once gets Standort 3, where the pending online transfer had 1; it also
    // leaves no row in the outbox.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(), 3);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Art FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(), 9);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE BuchungID = %1").arg(id)).toInt(), 0);
}

TEST_F(NeuerAuftragE2E, AnOfflineBookingWithEightPurposeLinesKeepsThemAll)
{
    QStringList zeilen;
    // Eight lines padded to 27 characters and joined, with the last padding trimmed: 7 × 27 + 7 =
    // 196 characters. That is far more than the two lines of the online page could hold, so any
    // detour through them would cut the text.
    for (int i = 1; i <= 8; ++i)
        zeilen << QStringLiteral("Zeile %1").arg(i).leftJustified(27);
    const QString zweck = zeilen.join(QString()).trimmed();
    const int id = Wert(QStringLiteral("SELECT MAX(BuchungID) FROM Buchung WHERE KontoID = 3 AND SplittID = 0")).toInt();
    ASSERT_GT(id, 0);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // Written straight to the table, so the long purpose is there before the dialog loads the
    // booking.
    q->SetSqlText(QStringLiteral("UPDATE Buchung SET Verwendungszweck1bis8 = :z WHERE BuchungID = :id"));
    q->SetParam(QStringLiteral("z"), zweck, TFieldType::ftString);
    q->SetParam(QStringLiteral("id"), id, TFieldType::ftInteger);
    q->ExecSql();
    bool gelaufen = false;
    BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) {
        gelaufen = true;
        EXPECT_EQ(d.EditVerwendungszweckOffline->toPlainText(), zweck);
        // Only the amount is changed, so saving has something to write while the purpose has to
        // come through untouched.
        Tippe(d.EditBetragOffline, QStringLiteral("99,00"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    EXPECT_TRUE(ExecNeuerAuftrag(Auftragsart::Ueberweisung, Ausfuehrung::NurKonto, Modus::Bearbeiten, id, kKreditkarte));
    ASSERT_TRUE(gelaufen);
    // Read by the same id: editing must update this row and not add a new one.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE BuchungID = %1").arg(id)).toString(), zweck);
    // The sign is left out because it depends on the booking that was picked.
    EXPECT_EQ(std::llround(std::fabs(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble()) * 100), 9900);
}

TEST_F(NeuerAuftragE2E, TheEuPageHostsTheEuTransferFrame)
{
    shell::SetAktuellesKonto(kDemoGiro);
    bool gelaufen = false;
    BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) {
        gelaufen = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("EU-Überweisung"));
        EXPECT_TRUE(d.FrameEU->isVisible());
        // The dialog's own Ok is hidden on this page, and the script leaves through reject(), so
        // nothing is saved.
        EXPECT_FALSE(d.btnOK->isVisible());
        d.FrameEU->edtEmpfName->setText(QStringLiteral("Fiktiva SARL"));
        d.FrameEU->edtIBAN->setText(QStringLiteral("DE89370400440532013000"));
        d.FrameEU->edtVerwendungszweck1->setText(QStringLiteral("Rechnung 12"));
        QCoreApplication::processEvents();
        Grab(&d, QStringLiteral("eu-ueberweisung.png"));
        d.reject();
    });
    UeberMenue(QStringLiteral("mEUUeberweisung"));
    EXPECT_TRUE(gelaufen);
}

TEST_F(NeuerAuftragE2E, ADepotAsCurrentAccountGivesWayAndDeferredCommandTenOpensAStandingOrder)
{
    // A depot cannot carry the direct debit, so the dialog is expected to move to the online
    // account by itself.
    shell::SetAktuellesKonto(4); // the demo bank's securities depot
    // Stays 0 if the script never runs, and the check against the account then fails; no separate
    // flag is needed.
    int konto = 0;
    QString titel;
    {
        // The inner block ends this script before the next one is made, so two scripts never wait
        // for the same kind of dialog at once. The values are copied out for the checks that
        // follow.
        BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) {
            konto = d.FKontoID;
            titel = d.windowTitle();
        });
        UeberMenue(QStringLiteral("mLastschrift"));
    }
    EXPECT_EQ(konto, kDemoGiro);
    EXPECT_EQ(titel, QStringLiteral("Lastschrift an die Bank versenden"));
    int art = 0;
    {
        BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) { art = d.m.Art; });
        // Goes past the menu and runs the command by its number, as a deferred command would; 10
        // has to open a standing order.
        w->RunMenuCommand(10, 0);
    }
    EXPECT_EQ(art, Auftragsart::Dauer);
    for (const auto& r : boxes->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("nicht verfügbar"))) << r.text.toStdString();
}

// The transfer from the menu: empty fields show "n/a" only as their placeholder, and a payee taken
// from the suggestion list keeps the bank code typed before when the address has none.
TEST_F(NeuerAuftragE2E, NoLiteralNAAndAPayeeSuggestionKeepsTheTypedBankCode)
{
    shell::SetAktuellesKonto(kDemoGiro);
    // The landlord's address without its bank data.
    const QString name = QStringLiteral("Wohnbau Beispielstadt eG");
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // With bank code and account number emptied, the suggestion has nothing to put in the place of
    // the typed code.
    q->SetSqlText(QStringLiteral("UPDATE Adressen SET BLZ1 = '', Kontonummer1 = '' WHERE SpeichernUnter = 'Wohnbau Beispielstadt eG'"));
    q->ExecSql();
    bool gelaufen = false;
    BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) {
        gelaufen = true;
        // The search also goes through nested frames, so the fields of pages not showing at the
        // moment are checked as well.
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            EXPECT_NE(e->text().trimmed(), QStringLiteral("n/a")) << e->objectName().toStdString();
        EXPECT_EQ(d.EditEmpfBLZ->placeholderText(), QStringLiteral("n/a"));
        // The code has to be typed before the payee is chosen, since the test is about what the
        // choice does to a field already filled.
        Tippe(d.EditEmpfBLZ, QStringLiteral("10070000"));
        d.EditEmpfaenger->setFocus();
        QTest::keyClicks(d.EditEmpfaenger, name.left(6));
        EXPECT_TRUE(d.FrameIEAutovervollstaendigung1->isVisible());
        QTest::keyClick(d.EditEmpfaenger, Qt::Key_Return);
        // A payee line holds 27 characters; this name has 24 and therefore arrives whole.
        EXPECT_EQ(d.EditEmpfaenger->text(), name.left(27));
        EXPECT_EQ(d.EditEmpfBLZ->text(), QStringLiteral("10070000"));
        d.reject();
    });
    px::test::ClickMenu(*w, {QStringLiteral("Zahlungsverkehr"), QStringLiteral("Überweisung")});
    ASSERT_TRUE(gelaufen);
}

// The payee suggestions close when the user goes on to the account number, by mouse or by key,
// so the number typed there stays there; the demo bank, which names its transactions, is not
// warned about as if it took no transfers.
TEST_F(NeuerAuftragE2E, SuggestionsGiveWayToTheAccountNumberAndTheDemoBankTakesTransfers)
{
    shell::SetAktuellesKonto(kDemoGiro);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // Gives the account a list that spells out the names of its transactions. The dialog has to
    // find the transfer in it under this long name; a later test uses a list with the short
    // <UEB/>.
    q->SetSqlText(QStringLiteral("UPDATE KontoIntern SET GV = '<GVs><KONTOSTAND/><UMSAETZE/><UEBERWEISUNG/><LASTSCHRIFT/>"
                                 "<DAUERAUFTRAG_ANLEGEN/><TERMINUEBERW_ANLEGEN/></GVs>' WHERE KontoID = 1"));
    q->ExecSql();
    const int ordersVorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE AkAktiv = 2")).toInt();
    bool gelaufen = false;
    std::unique_ptr<BeimZeigen<QDialog>> hinweis;
    BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) {
        gelaufen = true;
        d.activateWindow();
        // The checks below depend on where the focus is, and focus moves reliably only in an
        // active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        d.EditEmpfaenger->setFocus();
        QTest::keyClicks(d.EditEmpfaenger, QStringLiteral("Wohnb"));
        ASSERT_TRUE(d.FrameIEAutovervollstaendigung1->isVisible());
        QTest::keyClick(d.EditEmpfaenger, Qt::Key_Return);
        EXPECT_FALSE(d.FrameIEAutovervollstaendigung1->isVisible());
        // Typed on: the list opens again over the fields below.
        d.EditEmpfaenger->setFocus();
        // Left and right leave the text as it is, yet they are key presses in the payee field, and
        // that is enough to open the list again.
        QTest::keyClick(d.EditEmpfaenger, Qt::Key_Left);
        QTest::keyClick(d.EditEmpfaenger, Qt::Key_Right);
        ASSERT_TRUE(d.FrameIEAutovervollstaendigung1->isVisible());
        Grab(&d, QStringLiteral("auftrag-vorschlaege.png"));
        // The open list lies over this field. The click has to reach the field all the same, and
        // the list has to be closed afterwards.
        EXPECT_TRUE(px::test::TakesClick(d.EditEmpfKto)) << "the list covers the account number";
        EXPECT_FALSE(d.FrameIEAutovervollstaendigung1->isVisible());
        d.EditEmpfKto->selectAll();
        // The keys go to whichever widget has the focus, not to a named field. Had the focus
        // stayed in the payee, the digits would end up there, and the two checks below would both
        // fail.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1234567890"));
        EXPECT_EQ(d.EditEmpfaenger->text(), QStringLiteral("Wohnbau Beispielstadt eG"));
        EXPECT_EQ(d.EditEmpfKto->text(), QStringLiteral("1234567890"));
        // Tab from an open list closes it as well.
        d.EditEmpfaenger->setFocus();
        QTest::keyClick(d.EditEmpfaenger, Qt::Key_Left);
        ASSERT_TRUE(d.FrameIEAutovervollstaendigung1->isVisible());
        // The key goes down in the payee and comes up where the focus went, as on a keyboard.
        QTest::keyPress(d.EditEmpfaenger, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), d.EditEmpfaenger);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(d.FrameIEAutovervollstaendigung1->isVisible());
        // The account number typed for the focus check is replaced by one the order can be saved
        // with.
        Tippe(d.EditEmpfKto, QStringLiteral("532013000"));
        Tippe(d.EditEmpfBLZ, QStringLiteral("37040044"));
        d.EditBetrag->setFocus();
        Tippe(d.EditBetrag, QStringLiteral("25,00"));
        Tippe(d.EditVerwendungszweck1, QStringLiteral("Miete"));
        // Accepts whatever window comes next without looking at it; the text of that notice is
        // checked in the first test.
        hinweis = std::make_unique<BeimZeigen<QDialog>>([](QDialog& dlg) { dlg.accept(); });
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    UeberMenue(QStringLiteral("mUeberweisung"));
    ASSERT_TRUE(gelaufen);
    for (const MsgBoxRequest& r : boxes->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("nicht unterstützt"))) << r.text.toStdString();
    // The order really was saved, so the missing warning is not merely the result of a dialog that
    // gave up earlier.
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE AkAktiv = 2")).toInt(), ordersVorher + 1);
}

TEST_F(NeuerAuftragE2E, AnAccountWithoutOnlineAccessAsksForAnOnlineAccountFirst)
{
    // With the demo bank's accounts offline the online order cannot be made; "Nein" leaves it.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // There is no WHERE, so no account is left online and the dialog has none to move to, as it
    // did from the depot.
    q->SetSqlText(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 0"));
    q->ExecSql();
    scoped.reset();
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
    scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    // No script waits for the order dialog: after "Nein" the call must return false without
    // opening it.
    EXPECT_FALSE(ExecNeuerAuftrag(Auftragsart::Ueberweisung, Ausfuehrung::Online, Modus::Neu, 0, kDemoGiro));
    // Exactly one question; a second one would mean that the refusal was not taken as final.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("Dieser Geschäftsvorfall ist nur bei online geführten Konten möglich.")));
}

} // namespace

// A dated transfer from the menu: the lead-time notice is the one the user can switch off; ticked,
// it is kept in the notice store and the next dated transfer saves without it.
TEST_F(NeuerAuftragE2E, TheLeadTimeNoticeOfADatedTransferCanBeSwitchedOff)
{
    shell::SetAktuellesKonto(kDemoGiro);
    const int termineVorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE Art = 12")).toInt();
    QStringList hinweise;
    // Makes one dated transfer and can tick the notice's box on the way. It is called twice so
    // that the second run meets what the first one stored.
    auto terminueberweisung = [&](const QString& empfaenger, bool abschalten) {
        bool gelaufen = false;
        // The notice shows once the dialog has closed and its order is saved.
        std::unique_ptr<BeimZeigen<QDialog>> hinweis;
        BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) {
            gelaufen = true;
            EXPECT_EQ(d.m.Art, Auftragsart::Termin);
            Tippe(d.EditEmpfaenger, empfaenger);
            Tippe(d.EditEmpfKto, QStringLiteral("532013000"));
            Tippe(d.EditEmpfBLZ, QStringLiteral("37040044"));
            Tippe(d.EditBetrag, QStringLiteral("80,00"));
            Tippe(d.EditVerwendungszweck1, QStringLiteral("Rechnung 4711"));
            d.dtmDatum->setFocus();
            // Five days from today, so the transfer has a future date on any day the test runs.
            d.dtmDatum->setText(formatDate(todayDayNumber() + 5));
            QTest::keyClick(d.dtmDatum, Qt::Key_Return);
            // The next dialog shown is the notice window.
            hinweis = std::make_unique<BeimZeigen<QDialog>>([&](QDialog& dlg) {
                auto* info = qobject_cast<shell::TFormMPInfo*>(&dlg);
                ASSERT_NE(info, nullptr) << dlg.metaObject()->className();
                // Filled only when a notice really shows, so the length of the list counts the
                // notices over both runs.
                hinweise << info->labelMessage->text();
                if (abschalten)
                    QTest::mouseClick(info->cbNichtMehrZeigen, Qt::LeftButton);
                QTest::mouseClick(info->btnOK, Qt::LeftButton);
            });
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        // An ASSERT here returns from this function only; the test goes on and meets the checks
        // after the call.
        ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Zahlungsverkehr"), QStringLiteral("Terminüberweisung")}));
        ASSERT_TRUE(gelaufen);
    };
    terminueberweisung(QStringLiteral("Malerbetrieb Farbe"), true);
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise.first().startsWith(QStringLiteral("Die Vorlaufzeit für den Termin beträgt "))) << hinweise.first().toStdString();
    // The ticked box must leave a stored row with Hinweis set; the second transfer depends on it.
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM NichtMehrZeigen WHERE Bereich = 'Neuer Terminauftrag' AND Hinweis <> 0")).toInt(), 1);
    terminueberweisung(QStringLiteral("Glaserei Klar"), false);
    EXPECT_EQ(hinweise.size(), 1) << "switched off: the second dated transfer shows no notice";
    // Both transfers are stored, so switching the notice off drops only the notice and not the
    // saving.
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE Art = 12")).toInt(), termineVorher + 2);
}

// The own bank's name, shown only, reads whole in the dialog as it opens from the menu.
TEST_F(NeuerAuftragE2E, TheOwnBanksNameReadsWhole)
{
    shell::SetAktuellesKonto(kDemoGiro);
    bool gelaufen = false;
    BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) {
        gelaufen = true;
        // The layout has to be settled first, as the width measured below is not final before
        // that.
        QApplication::processEvents();
        QLineEdit* bank = d.EditInhBank;
        ASSERT_TRUE(bank->text().contains(QStringLiteral("Demobank")));
        // A line edit scrolls to its cursor, so with the cursor at the start the name shows from
        // its first letter.
        EXPECT_EQ(bank->cursorPosition(), 0);
        const QMargins rand = bank->textMargins();
        // The text width plus the text margins and 8 pixels for frame and inner spacing must fit
        // the field; otherwise the end of the name would be cut off.
        EXPECT_LE(bank->fontMetrics().horizontalAdvance(bank->text()) + rand.left() + rand.right() + 8, bank->width()) << bank->text().toStdString();
        d.reject();
    });
    px::test::ClickMenu(*w, {QStringLiteral("Zahlungsverkehr"), QStringLiteral("Überweisung")});
    ASSERT_TRUE(gelaufen);
}

// The account data as the demo bank's set-up answers them: a transfer the bank lists is made
// without a question; only a list without transfers asks, and "Nein" keeps the order back.
TEST_F(NeuerAuftragE2E, OnlyABankThatDoesNotListTransfersIsAskedAbout)
{
    shell::SetAktuellesKonto(kDemoGiro);
    tKeyValueBearbeitung zugaenge;
    // Asks for the account data as the set-up does; the answer carries the transaction lists of
    // the kinds of access as XML.
    ASSERT_TRUE(online::Trandor()->AccountSetup1(QStringLiteral("33355555"), 101, zugaenge));
    const QString zugang = ZugangsartName(Wert(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID = 1")).toInt());
    // Picks the list that belongs to the kind of access stored for this account, found by its
    // name.
    const QString gvs = online::GetZugangsartGVsXml(zugaenge.GetString(QStringLiteral("XmlZugangsArt")), zugang);
    // The second case is made by removing this entry. If it were missing from the start, both
    // cases would use the same list and the comparison would mean nothing.
    ASSERT_TRUE(gvs.contains(QStringLiteral("<UEB/>"))) << zugang.toStdString() << " " << gvs.toStdString();
    struct Fall {
        const char* name;
        QString gv;
        bool frage;
    } const faelle[] = {{"the demo bank's own list", gvs, false},
                        {"a list without transfers", QString(gvs).remove(QStringLiteral("<UEB/>")), true}};
    // Both rounds fill in the same order and differ only in the stored list. The second list is
    // made from a copy, because remove() changes the string it is called on.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("UPDATE KontoIntern SET GV = :gv WHERE KontoID = 1"));
        q->SetParam(QStringLiteral("gv"), f.gv, TFieldType::ftString);
        q->ExecSql();
        // Counted anew in each round, since the first round adds an order of its own.
        const int ordersVorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE AkAktiv = 2")).toInt();
        std::unique_ptr<BeimZeigen<QDialog>> hinweis;
        // The question, when it comes, is answered "Nein"; the dialog then stays and is cancelled.
        scoped.reset();
        // A new handler for each round, so the questions counted below belong to that round alone.
        boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
        BeimZeigen<TFormNeuerAuftrag> skript([&](TFormNeuerAuftrag& d) {
            Tippe(d.EditEmpfaenger, QStringLiteral("Malerbetrieb Farbe"));
            Tippe(d.EditEmpfKto, QStringLiteral("532013000"));
            Tippe(d.EditEmpfBLZ, QStringLiteral("37040044"));
            Tippe(d.EditBetrag, QStringLiteral("40,00"));
            Tippe(d.EditVerwendungszweck1, QStringLiteral("Rechnung 12"));
            hinweis = std::make_unique<BeimZeigen<QDialog>>([](QDialog& dlg) { dlg.accept(); });
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        UeberMenue(QStringLiteral("mUeberweisung"));
        QStringList fragen;
        for (const MsgBoxRequest& r : boxes->requests())
            if (r.text.contains(QStringLiteral("nicht unterstützt")))
                fragen << r.text;
        EXPECT_EQ(fragen.size(), f.frage ? 1 : 0) << fragen.join(QLatin1Char('|')).toStdString();
        // The outbox confirms the outcome: one more order when no question came, none when it was
        // answered "Nein".
        EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE AkAktiv = 2")).toInt(), ordersVorher + (f.frage ? 0 : 1));
    }
}
