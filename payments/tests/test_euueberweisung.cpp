// The EU transfer: its checks, the booking and outbox order it saves, the edit path, refusals that
// leave nothing behind, and the frame in its host dialog.
#include "payments/frames/frmEUUeberweisung.h"

#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "platform/Clock.h"
#include "shell/fields/uKategorieFelder.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

using namespace px;
using namespace px::payments;
namespace db = px::test::testdb;

namespace {

// Exercises the EU transfer from the inside out: first the plain functions that check the entries
// and build the purpose text, then the save against a test database, then the frame inside its
// dialog. The fixture sets a fixed clock and a one-bank table before each database test and takes
// both back afterwards, as they are set through global functions. Saved data is read back with SQL
// rather than through the frame, so booking, outbox order and payee are checked independently of
// the code that wrote them. The amount is positive in the order and on screen, and negative in
// both tables.
const QString kIban = QStringLiteral("DE89370400440532013000");
const QString kBic = QStringLiteral("COBADEFFXXX");

struct EUUeberweisung : px::test::TestDbFixture {
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the clock and bank table are
        // changed only while the test database is set up.
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2024, 12, 20), QTime(10, 0)));
        // One known bank is enough: its code is the one the frame shows for the online account,
        // and its name appears beside it.
        shell::SetBanktabelle(shell::BankSucheAus({TBankRow{1, QStringLiteral("33355555"), QStringLiteral("Demobank"), {}, {}, 0, {}}}));
    }
    void TearDown() override
    {
        // Emptied again, or the next test in this process would still find the demo bank.
        shell::SetBanktabelle({});
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // A complete order that passes the checks; tests change just the field they are about. With
    // buchungId left alone it creates a new booking. The blanks around "Mai" are deliberate: the
    // saved text is expected without them.
    static TEUAuftrag Auftrag(const QString& name = QStringLiteral("Hans Muster"))
    {
        TEUAuftrag a;
        a.kontoId = db::OnlineGiro;
        a.empfName = name;
        a.iban = kIban;
        a.bic = kBic;
        a.betrag = 150;
        a.zweck1 = QStringLiteral("Rechnung 4711");
        a.zweck2 = QStringLiteral("  Mai  ");
        return a;
    }
    static int Anzahl(const QString& sql) { return scalar(sql).toInt(); }
    // Texts of the message boxes recorded so far, in order. Joined into the failure output, they
    // tell why btnOKClick refused.
    QStringList Meldungen() const
    {
        QStringList r;
        for (const MsgBoxRequest& q : boxes->requests())
            r << q.text;
        return r;
    }
};

} // namespace

// The check returns a single text, and a later failing check replaces an earlier one. Amount 0
// together with an empty IBAN therefore reports only the IBAN, and a missing account number hides
// a missing bank. An empty result means the entries are accepted.
TEST(EUPruefung, LastFailingCheckIsTheMessage)
{
    const QString betrag = QStringLiteral("Sie müssen einen Betrag eingeben!");
    const QString bank = QStringLiteral("Sie müssen für den Auftraggeber eine Bankverbindung angeben!");
    const QString konto = QStringLiteral("Sie müssen für den Auftraggeber eine Kontonummer angeben!");
    const QString bic = QStringLiteral("Sie müssen für den Empfänger ein BIC angeben!");
    const QString iban = QStringLiteral("Sie müssen für den Empfänger einer IBAN angeben!");
    struct Fall {
        const char* name;
        double betrag;
        // The bank codes in the cases carry a leading blank because the frame's field shows them
        // that way, e.g. " 33355555".
        QString blz, ktNr, bic, iban;
        bool online;
        QString erwartet;
    };
    const QString na = kNichtVerfuegbar;
    // The changed IBAN fails on its check digits: raising the last digit by one adds 1,000,000 to
    // the rearranged number, and the remainder modulo 97 goes from the required 1 to 28. Blanks
    // and lower case don't count as errors.
    const Fall faelle[] = {
        {"all filled", 150, QStringLiteral(" 33355555"), QStringLiteral("12345"), kBic, kIban, true, {}},
        {"amount only", 0, QStringLiteral(" 33355555"), QStringLiteral("12345"), kBic, kIban, true, betrag},
        {"amount 0 and IBAN empty: only the IBAN", 0, QStringLiteral(" 33355555"), QStringLiteral("12345"), kBic, {}, true, iban},
        {"own bank placeholder", 1, na, QStringLiteral("12345"), kBic, kIban, true, bank},
        {"own account placeholder wins over the bank", 1, na, na, kBic, kIban, true, konto},
        {"BIC n/a", 1, QStringLiteral(" 1"), QStringLiteral("1"), QStringLiteral("n/a"), kIban, true, bic},
        {"IBAN n/a wins over BIC", 1, QStringLiteral(" 1"), QStringLiteral("1"), {}, QStringLiteral("n/a"), true, iban},
        {"IBAN with one digit changed", 1, QStringLiteral(" 1"), QStringLiteral("1"), kBic, QStringLiteral("DE89370400440532013001"), true,
         QStringLiteral("Die IBAN des Empfängers ist ungültig! Bitte prüfen Sie die Eingabe.")},
        {"IBAN with blanks and lower case", 1, QStringLiteral(" 1"), QStringLiteral("1"), kBic, QStringLiteral("de89 3704 0044 0532 0130 00"),
         true, {}},
        {"BIC of 9 characters", 1, QStringLiteral(" 1"), QStringLiteral("1"), QStringLiteral("COBADEFFX"), kIban, true,
         QStringLiteral("Der BIC des Empfängers ist ungültig! Ein BIC hat 8 oder 11 Stellen (z.B. COBADEFFXXX).")},
        {"BIC of 8 characters", 1, QStringLiteral(" 1"), QStringLiteral("1"), QStringLiteral("COBADEFF"), kIban, true, {}},
        {"offline account", 1, QStringLiteral(" 1"), QStringLiteral("1"), kBic, kIban, false,
         QStringLiteral("Eine EU-Überweisung ist nur bei online geführten Konten möglich!")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Filled by position: four neighbouring members are strings, so swapping two would still
        // compile and check the wrong field.
        TEUEingaben e{f.betrag, f.blz, f.ktNr, f.bic, f.iban, f.online};
        EXPECT_EQ(PruefeEUEingaben(e), f.erwartet);
    }
}

TEST(EUPruefung, PurposeLineOneIsPaddedToItsWidth)
{
    // "Rechnung 4711" has 13 characters, so 14 blanks fill it up to 27 and "Mai" starts at
    // position 27, counted from 0. This fixed width is what lets a saved text be split into its
    // two lines again.
    EXPECT_EQ(EUZweckText(QStringLiteral("Rechnung 4711"), QStringLiteral(" Mai ")), QStringLiteral("Rechnung 4711") + QString(14, QLatin1Char(' ')) + QStringLiteral("Mai"));
    // 30 characters are cut to 27; the rest does not run over into line two.
    EXPECT_EQ(EUZweckText(QString(30, QLatin1Char('x')), {}), QString(27, QLatin1Char('x')));
    // The padding stays even when both lines are empty.
    EXPECT_EQ(EUZweckText({}, {}), QString(27, QLatin1Char(' ')));
}

TEST_F(EUUeberweisung, SaveWritesBookingOrderAndPayee)
{
    const TEUErgebnis e = SpeichereEUUeberweisung(GlobalDatabase, Auftrag());
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    // The tail of the query with its leading blank; each check puts its own SELECT column in
    // front.
    const QString b = QStringLiteral(" FROM Buchung WHERE BuchungID = %1").arg(e.buchungId);
    // Entered as 150, stored as -150, since the money leaves the account.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BetragEUR") + b).toDouble(), -150);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Standort") + b).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Art") + b).toInt(), 34);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Vorgang") + b).toString(), QStringLiteral("EU Überweisung"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmpfKontonummer") + b).toString(), kIban);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmpfBLZ") + b).toString(), kBic);
    const QString zweck = QStringLiteral("Rechnung 4711") + QString(14, QLatin1Char(' ')) + QStringLiteral("Mai");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verwendungszweck1bis8") + b).toString(), zweck);

    const QString ak = QStringLiteral(" FROM Ausgangskorb WHERE BuchungID = %1").arg(e.buchungId);
    // Exactly one order must hang on the booking, otherwise the single-value queries below could
    // read from the wrong row.
    ASSERT_EQ(Anzahl(QStringLiteral("SELECT Count(*)") + ak), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkID") + ak).toInt(), e.akId);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT AkBetrag") + ak).toDouble(), -150);
    // This Vorgang is a number, while the column of the same name in Buchung holds text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Vorgang") + ak).toInt(), 25);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkAktiv") + ak).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkText") + ak).toString(), zweck);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkEmpfKtoNr") + ak).toString(), kIban);

    // The payee was not entered separately: saving the transfer creates the address under the
    // payee's name. Without a match the value is 0 and the next line stops the test.
    const int adresse = scalar(QStringLiteral("SELECT AdressID FROM Adressen WHERE SpeichernUnter = 'Hans Muster'")).toInt();
    ASSERT_GT(adresse, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmpfAdressID") + b).toInt(), adresse);
    // The link runs both ways: the booking names the address, and the address names the booking.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BuchungID FROM Adressen WHERE AdressID = %1").arg(adresse)).toInt(), e.buchungId);
}

TEST_F(EUUeberweisung, ReopeningEditsBookingAndOrder)
{
    const TEUErgebnis neu = SpeichereEUUeberweisung(GlobalDatabase, Auftrag());
    ASSERT_TRUE(neu.ok);
    // Counted after the first save, so an edit that inserts rows instead of changing them shows up
    // as a difference.
    const int buchungen = Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung"));
    const int auftraege = Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb"));

    TfrmEUUeb dlg;
    dlg.Frame->LoadBuchung(neu.buchungId);
    EXPECT_EQ(dlg.Frame->KontoID(), db::OnlineGiro);
    EXPECT_EQ(dlg.Frame->edtIBAN->text(), kIban);
    EXPECT_EQ(dlg.Frame->edtVerwendungszweck1->text(), QStringLiteral("Rechnung 4711"));
    // Loading splits the stored text at the width of line one; the blanks around "Mai" were
    // already dropped when saving.
    EXPECT_EQ(dlg.Frame->edtVerwendungszweck2->text(), QStringLiteral("Mai"));
    // Stored as -150 and shown without the sign; saving turns it negative again, as the -175.5
    // below shows.
    EXPECT_DOUBLE_EQ(dlg.Frame->edtBetrag->GetAsFloat(), 150);
    dlg.Frame->edtBetrag->SetAsFloat(175.5);
    dlg.show();
    ASSERT_TRUE(dlg.Frame->btnOKClick()) << Meldungen().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Frame->BuchungID(), neu.buchungId);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung")), buchungen);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb")), auftraege);
    // Read under the old AkID, so this proves the existing order was changed and not replaced.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE AkID = %1").arg(neu.akId)).toDouble(), -175.5);

    // The order went meanwhile (sent): the edit makes a new one instead of an edit without its key.
    exec(QStringLiteral("DELETE FROM Ausgangskorb WHERE AkID = %1").arg(neu.akId));
    TEUAuftrag a = Auftrag();
    // A set buchungId makes the save an edit of that booking, here one whose outbox order is gone.
    a.buchungId = neu.buchungId;
    const TEUErgebnis wieder = SpeichereEUUeberweisung(GlobalDatabase, a);
    ASSERT_TRUE(wieder.ok) << wieder.fehler.toStdString();
    // One order again, attached to the same booking.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE BuchungID = %1").arg(neu.buchungId)), 1);
}

TEST_F(EUUeberweisung, RefusalsLeaveNothingBehind)
{
    const int buchungen = Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung"));
    const int auftraege = Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb"));
    // Compares with the counts taken at the top, so each refusal has to leave the tables as the
    // test found them. "Neue Firma" is used by no accepted order, so an address under that name
    // could only come from a refused one.
    const auto nichts = [&](const char* name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung")), buchungen);
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb")), auftraege);
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Adressen WHERE SpeichernUnter = 'Neue Firma'")), 0);
    };
    // The booking is refused (it no longer exists).
    TEUAuftrag a = Auftrag(QStringLiteral("Neue Firma"));
    // An ID without a booking: the save must fail rather than fall back to inserting a new one.
    a.buchungId = 987654;
    TEUErgebnis e = SpeichereEUUeberweisung(GlobalDatabase, a);
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.fehler.isEmpty());
    nichts("booking refused");

    // The outbox refuses the order: the booking and the payee go again.
    exec(QStringLiteral("CREATE TRIGGER Abweisen BEFORE INSERT ON Ausgangskorb BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END"));
    // In SQLite, RAISE(ABORT) undoes only the failing insert itself and leaves earlier statements
    // of the transaction in place. That booking and payee are gone afterwards is therefore the
    // work of the save, not of the trigger.
    e = SpeichereEUUeberweisung(GlobalDatabase, Auftrag(QStringLiteral("Neue Firma")));
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.fehler.isEmpty());
    nichts("order refused");
    // Removed first, so that the next refusal can only come from the account check.
    exec(QStringLiteral("DROP TRIGGER Abweisen"));

    TEUAuftrag offline = Auftrag(QStringLiteral("Neue Firma"));
    // The save is called without the frame here, so it has to refuse an offline account by itself,
    // with the same text as the entry check.
    offline.kontoId = db::Giro;
    e = SpeichereEUUeberweisung(GlobalDatabase, offline);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.fehler, QStringLiteral("Eine EU-Überweisung ist nur bei online geführten Konten möglich!"));
    nichts("offline account");
}

TEST_F(EUUeberweisung, AnAccountWhoseBankTheDirectoryLacksStillSends)
{
    // The bank directory does not know the account's bank code: the fields say "n/a", the order goes.
    shell::SetBanktabelle({});
    TfrmEUUeb dlg;
    dlg.Frame->SetKontoID(db::OnlineGiro);
    TFrameEUUeberweisung* f = dlg.Frame;
    // Trimmed because the account fields are shown with a leading blank.
    EXPECT_EQ(f->edtBLZ->text().trimmed(), QStringLiteral("n/a"));
    f->edtEmpfName->setText(QStringLiteral("Maria Beispiel"));
    f->edtIBAN->setText(kIban);
    f->edtBIC->setText(kBic);
    f->edtBetrag->SetAsFloat(20);
    dlg.show();
    const int vorher = Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb"));
    // The entry check refuses the placeholder as own bank, yet this order goes out although the
    // field shows it: what counts is the bank code stored with the account, not the bank name
    // lookup.
    ASSERT_TRUE(f->btnOKClick()) << Meldungen().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb")), vorher + 1);

    // An account without any bank code is still refused.
    exec(QStringLiteral("UPDATE KontoIntern SET BLZ = '' WHERE KontoID = %1").arg(db::OnlineGiro));
    // A new dialog, whose account is chosen after the UPDATE, so it works with the emptied bank
    // code.
    TfrmEUUeb ohne;
    ohne.Frame->SetKontoID(db::OnlineGiro);
    ohne.Frame->edtEmpfName->setText(QStringLiteral("Maria Beispiel"));
    ohne.Frame->edtIBAN->setText(kIban);
    ohne.Frame->edtBIC->setText(kBic);
    ohne.Frame->edtBetrag->SetAsFloat(20);
    EXPECT_FALSE(ohne.Frame->btnOKClick());
    EXPECT_TRUE(Meldungen().contains(QStringLiteral("Sie müssen für den Auftraggeber eine Bankverbindung angeben!")));
}

TEST_F(EUUeberweisung, FrameTypedInHostDialog)
{
    TfrmEUUeb dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("EU-Überweisung"));
    EXPECT_EQ(dlg.Frame->lblKtName->text(), QStringLiteral("(Auftraggeber)"));
    dlg.Frame->SetKontoID(db::OnlineGiro);
    dlg.show();
    // The focus checks below need an active window, as hasFocus() is false for a widget in an
    // inactive one.
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    TFrameEUUeberweisung* f = dlg.Frame;
    EXPECT_EQ(f->EditInhBank->text(), QStringLiteral(" Demobank"));
    EXPECT_EQ(f->edtBLZ->text(), QStringLiteral(" 33355555"));
    EXPECT_EQ(f->edtKtName->text(), QStringLiteral(" Online-Giro"));

    QTest::keyClicks(f->edtEmpfName, QStringLiteral("Maria Beispiel"));
    // Lower case and with the last digit changed: the wrong digit is there for the refused click
    // further down.
    QTest::keyClicks(f->edtIBAN, QStringLiteral("de89370400440532013001"));
    QTest::keyClicks(f->edtBIC, QStringLiteral("cobadeffxxx"));
    EXPECT_EQ(f->edtBIC->text(), kBic) << "written in capitals";
    f->edtBetrag->setFocus();
    // Typed with a decimal comma. The field keeps "99,5" as typed, while the label beside it shows
    // two decimals.
    QTest::keyClicks(f->edtBetrag, QStringLiteral("-99,5"));
    EXPECT_EQ(f->edtBetrag->text(), QStringLiteral("99,5")) << "the minus is swallowed";
    EXPECT_EQ(f->LbBetragsw->text(), QStringLiteral("99,50"));
    // A full first purpose line hands the next character to line 2; backspace there comes back.
    f->edtVerwendungszweck1->setFocus();
    QTest::keyClicks(f->edtVerwendungszweck1, QStringLiteral("Rechnung 2024-117 Teil 1 ab"));
    // The text typed is exactly 27 characters long, so line one is full without having cut
    // anything off.
    ASSERT_EQ(f->edtVerwendungszweck1->text().size(), 27);
    // Sent to line one, but the character lands in line two and the focus moves along with it.
    QTest::keyClicks(f->edtVerwendungszweck1, QStringLiteral("c"));
    EXPECT_EQ(f->edtVerwendungszweck2->text(), QStringLiteral("c"));
    EXPECT_TRUE(f->edtVerwendungszweck2->hasFocus());
    // Home puts the cursor before the "c", so the backspace has nothing to delete in this line and
    // only moves the focus back.
    QTest::keyClick(f->edtVerwendungszweck2, Qt::Key_Home);
    QTest::keyClick(f->edtVerwendungszweck2, Qt::Key_Backspace);
    EXPECT_TRUE(f->edtVerwendungszweck1->hasFocus());
    EXPECT_EQ(f->edtVerwendungszweck2->text(), QStringLiteral("c"));

    // The IBAN with one digit changed is refused and the dialog stays open.
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Die IBAN des Empfängers ist ungültig! Bitte prüfen Sie die Eingabe."));
    // The payee's name is used only in this test, so a count of 0 shows that the refused click
    // saved nothing.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Empfaenger = 'Maria Beispiel'")), 0);

    // Selected first, so that typing replaces the wrong IBAN instead of adding to it.
    f->edtIBAN->selectAll();
    QTest::keyClicks(f->edtIBAN, kIban);
    // The folder has to exist, since saving an image does not create it. The picture shows the
    // filled frame just before the accepted click.
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    dlg.grab().save(QStringLiteral(PX_SCREENS_DIR "/eu-ueberweisung-rahmen.png"));
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible()) << Meldungen().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The comparison with -99.5 can be exact, because this value has an exact binary form.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Empfaenger = 'Maria Beispiel' AND BetragEUR = -99.5 AND Standort = 1")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkEmpfName = 'Maria Beispiel' AND Vorgang = 25")), 1);
    // Line one fills its 27 characters, so no padding comes in between and the "c" from line two
    // follows "ab" directly.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkText FROM Ausgangskorb WHERE AkEmpfName = 'Maria Beispiel'")).toString(),
              QStringLiteral("Rechnung 2024-117 Teil 1 abc"));
}
