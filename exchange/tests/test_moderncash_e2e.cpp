// End to end on the sample database: a ModernCash folder imported through the import assistant's
// ModernCash page: the new account with its statements and opening balance, the payee, the order
// held back in the outbox; the balance equals the last closing balance. The batch dialog refuses
// an empty text and one that is not in its list.
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "base/uObjParam.h"
#include "exchange/assistant/frmImport2006.h"
#include "exchange/moderncash/frmKontoZuBestand.h"
#include "controls/set/uVeltrumControls.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/MenuWalk.h"
#include "base/NumberDate.h"

#include "McFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace px;
using namespace px::exchange;
using px::bookings::e2e::Wert;
namespace mc = px::test::mc;

namespace {

// The tests share the base fixture's main window w and its message box handler boxes. Two of them
// also change the object parameters of the program, so this class puts those back after each test.
class ModernCashE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void TearDown() override
    {
        // The import tests set /ModifyBspDB; setting the parameters again without it keeps the
        // switch from reaching the next test in the same process.
        createObjParam({QStringLiteral("pennox")}, QCoreApplication::applicationDirPath());
        // The override replaces the base's teardown, so the base has to be called by name or its
        // own cleanup would be skipped.
        ProgrammAmBeispiel::TearDown();
    }
    // The click is delivered synchronously: when its slot opens a modal dialog, this call returns
    // after that dialog has closed. Whatever has to act on such a dialog must be scheduled before
    // the click.
    static void Klick(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

} // namespace

// The test writes a small folder, queues a driver for the assistant, then opens the assistant
// through the menu. The menu call blocks until the driver has finished, so the database checks
// below it see the completed import.
TEST_F(ModernCashE2E, OrdnerUeberDenImportAssistenten)
{
    createObjParam({QStringLiteral("pennox"), QStringLiteral("/ModifyBspDB")}, QCoreApplication::applicationDirPath());
    QTemporaryDir dir;
    const QString o = dir.path();
    // Bank code and account number are the same as in the statement's :25: and in the query for k
    // below, which is how the statement finds this account.
    mc::Schreibe(o + QStringLiteral("/Dat/Konto.ZDB"), mc::Kopf(256) + mc::Konto("76050101", "0012345678", "Familie Muster", "ModernCash Giro"));
    mc::Schreibe(o + QStringLiteral("/Dat/ZVLCUST.ZDB"), mc::Kopf(512) + mc::Empfaenger("000070020270", "0000661234", "Stadtwerke Nord"));
    // The first argument is the base name of EINZEL.ZDB, the file written next with the single
    // order in it.
    mc::Schreibe(o + QStringLiteral("/Dat/PRIMANOT.ZDB"), mc::Kopf(256) + mc::Bestand("EINZEL", 'U', "Einzelaufträge", 0, 0, 0));
    mc::Schreibe(o + QStringLiteral("/Dat/EINZEL.ZDB"),
                 mc::Kopf(812) + mc::Auftrag("70020270", "0000661234", 0x51, 0, "Stadtwerke Nord", "ABSCHLAG MAERZ", "", 84));
    // The statement adds up: 1500,00 - 84,00 + 2100,00 = 3516,00. The byte 8E is Ä in code page
    // 850, so the check for "GEHALT MÄRZ" also covers the decoding.
    mc::Schreibe(o + QStringLiteral("/ZVLDAA01.STA"),
                 ":20:MC1\r\n:25:76050101/0012345678\r\n:28C:1\r\n:60F:C070228EUR1500,00\r\n"
                 ":61:070301D84,00NMSCNONREF\r\n:86:005?00LASTSCHRIFT?20ABSCHLAG FEBRUAR?3070020270?310000661234?32STADTWERKE NORD\r\n"
                 ":61:070305C2100,00NTRFNONREF\r\n:86:051?00GUTSCHRIFT?20GEHALT M\x8e" "RZ?32ARBEITGEBER GMBH\r\n"
                 ":62F:C070305EUR3516,00\r\n-\r\n");

    // The callbacks write these by reference while the menu call further down is still running, so
    // they must live in the test's own scope. The flags start false: a callback that does not run
    // shows up as a failure.
    bool gesehen = false, zusammenfassung = false;
    QStringList fortschritt;
    QString zaehler;
    // A zero timer fires once an event loop runs, here the assistant's own modal loop. It must be
    // queued before the menu call, which does not return while the assistant is open.
    QTimer::singleShot(0, [&] {
        auto* a = qobject_cast<TdlgImportAssistent*>(QApplication::activeModalWidget());
        if (!a)
            return;
        gesehen = true;
        // The row is found by the source ID kept in its UserRole data, not by position, so the
        // order of the sources may change.
        for (int r = 0; r < a->tblDatenquelle->rowCount(); ++r)
            if (a->tblDatenquelle->item(r, 0)->data(Qt::UserRole).toInt() == QuelleID::ModernCash)
                a->tblDatenquelle->setCurrentCell(r, 0);
        Klick(a->btnWeiter);
        // ASSERT_EQ is possible because the lambda returns void; it leaves the lambda and not the
        // test.
        ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportModernCash"));
        QTest::keyClicks(a->dfModernCashFolder, o);
        // The summary comes up modal once the import ran.
        auto* warte = new QTimer(a);
        // The summary opens inside the click on btnFertigstellen, so nothing after that click
        // could close it. This timer polls from the nested event loop until the summary is the
        // active modal window.
        QObject::connect(warte, &QTimer::timeout, [&, warte] {
            auto* z = dynamic_cast<TFormModernCashImport*>(QApplication::activeModalWidget());
            if (!z)
                return;
            // Stopped first, so that no further tick handles the same summary again.
            warte->stop();
            zusammenfassung = true;
            EXPECT_TRUE(z->memoZusammenfassung->toPlainText().contains(QStringLiteral("Konten: 1 neu angelegt")))
                << z->memoZusammenfassung->toPlainText().toStdString();
            px::bookings::e2e::Grab(z, QStringLiteral("moderncash-import.png"));
            // Closing the summary is what lets the click on btnFertigstellen return.
            z->accept();
        });
        warte->start(20);
        // The progress window's first line, step by step, and the count of the statement step.
        auto* blick = new QTimer(a);
        // The text is recorded when it differs from the last one, so a step seen over many ticks
        // gives one entry. The window pointer may be null while there is no progress window.
        QObject::connect(blick, &QTimer::timeout, [&] {
            if (const shell::TFormFortschrittsanzeige* f = shell::Fortschrittsanzeige()) {
                if (f->isVisible() && (fortschritt.isEmpty() || fortschritt.last() != f->lblFreitext1->text()))
                    fortschritt << f->lblFreitext1->text();
                // Overwritten at each tick, so the last count seen remains. The preparation step
                // also mentions Kontoauszugdateien but begins with "Vorbereitung" and does not
                // match.
                if (f->isVisible() && f->lblFreitext1->text().startsWith(QLatin1String("Kontoauszugdatei")))
                    zaehler = f->lblFreitext2->text();
            }
        });
        blick->start(0);
        Klick(a->btnFertigstellen);
        blick->stop();
        warte->stop();
        // An assistant still open here would keep the menu call below from returning.
        if (a->isVisible())
            static_cast<QDialog*>(a)->reject();
    });
    // "Nein" to the bank parameters.
    scoped.reset();
    // The old handler is reset before this one is installed. Assigning over it would create the
    // new one first and destroy the old one afterwards, with both alive in between.
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
    scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    EXPECT_TRUE(UeberMenue(QStringLiteral("mImportieren")));
    ASSERT_TRUE(gesehen);
    EXPECT_TRUE(zusammenfassung);
    for (const char* text : {"Konto 1 von 1 wird importiert!", "Empfänger 1 von 1 wird importiert!", "Vorbereitung des Imports der Kontoauszugdateien...",
                             "Kontoauszugdatei 1 von 1 wird importiert!"})
        EXPECT_TRUE(fortschritt.contains(QString::fromUtf8(text))) << text << ": " << fortschritt.join(QStringLiteral(" | ")).toStdString();
    // The opening balance and the two turnovers, counted under the statement file's line.
    EXPECT_EQ(zaehler, QStringLiteral("3 von 3"));

    // A missing row gives 0 through toInt(), which the next line catches before k goes into the
    // other queries.
    const int k = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE BLZ='76050101' AND Kontonummer='0012345678'")).toInt();
    ASSERT_GT(k, 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID=%1").arg(k)).toInt(), 0);
    // Amounts are compared as rounded cents, 1500.00 as 150000, so that binary fractions do not
    // matter.
    EXPECT_EQ(qRound64(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE KontoID=%1 AND Art=4").arg(k)).toDouble() * 100), 150000);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND Standort=3").arg(k)).toInt(), 3);
    // More than 2000 picks the salary of 2100,00 alone; the opening balance is 1500 and the debit
    // is negative.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE KontoID=%1 AND BetragEUR>2000").arg(k)).toString(),
              QStringLiteral("ARBEITGEBER GMBH"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE KontoID=%1 AND BetragEUR>2000").arg(k)).toString(),
              QStringLiteral("GEHALT MÄRZ"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Adressen WHERE SpeichernUnter='Stadtwerke Nord'")).toInt(), 1);
    // The order lies held back in the outbox, its booking at the order place.
    EXPECT_EQ(Wert(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE KontoID=%1").arg(k)).toInt(), 4);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND Standort=1").arg(k)).toInt(), 1);
    // The account's balance is the statement's closing balance (the order is not booked yet).
    EXPECT_EQ(qRound64(Wert(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=%1 AND Standort=3").arg(k)).toDouble() * 100), 351600);
    // The stored balance must agree with the sum of the rows at Standort 3. Counting the order's
    // row at Standort 1 as well would break this.
    EXPECT_EQ(qRound64(Wert(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(k)).toDouble() * 100), 351600);
}

// Datei › Importieren with a folder whose files bring hints (a statement of an account this database
// does not hold): the summary lists them, and the assistant closes, for the import ran.
TEST_F(ModernCashE2E, MitHinweisenSchliesstDerAssistent)
{
    createObjParam({QStringLiteral("pennox"), QStringLiteral("/ModifyBspDB")}, QCoreApplication::applicationDirPath());
    QTemporaryDir dir;
    const QString o = dir.path();
    mc::Schreibe(o + QStringLiteral("/Dat/Konto.ZDB"), mc::Kopf(256) + mc::Konto("76050101", "0012345678", "Familie Muster", "ModernCash Giro"));
    // The first message names the account by IBAN: after DE61 come bank code 76050101 and account
    // 0012345678, as in Konto.ZDB. The second names an account found nowhere in the folder and is
    // there to cause the hint.
    mc::Schreibe(o + QStringLiteral("/ZVLDAA01.STA"),
                 ":20:MC1\r\n:25:DE61760501010012345678\r\n:28C:1\r\n:60F:C070228EUR100,00\r\n"
                 ":61:0702300302D10,00NMSCNONREF\r\n:86:005?20QUARTALSABSCHLUSS\r\n:62F:C070302EUR90,00\r\n-\r\n"
                 ":20:MC2\r\n:25:99999999/4711\r\n:28C:1\r\n:60F:C070228EUR0,00\r\n:61:070301C5,00NTRFNONREF\r\n:62F:C070301EUR5,00\r\n-\r\n");
    // offen starts true, so a callback that gives up early fails the check at the end.
    bool gesehen = false, zusammenfassung = false, offen = true;
    QTimer::singleShot(0, [&] {
        auto* a = qobject_cast<TdlgImportAssistent*>(QApplication::activeModalWidget());
        if (!a)
            return;
        gesehen = true;
        for (int r = 0; r < a->tblDatenquelle->rowCount(); ++r)
            if (a->tblDatenquelle->item(r, 0)->data(Qt::UserRole).toInt() == QuelleID::ModernCash)
                a->tblDatenquelle->setCurrentCell(r, 0);
        Klick(a->btnWeiter);
        ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportModernCash"));
        QTest::keyClicks(a->dfModernCashFolder, o);
        auto* warte = new QTimer(a);
        QObject::connect(warte, &QTimer::timeout, [&, warte] {
            auto* z = dynamic_cast<TFormModernCashImport*>(QApplication::activeModalWidget());
            if (!z)
                return;
            warte->stop();
            zusammenfassung = true;
            EXPECT_TRUE(z->memoZusammenfassung->toPlainText().contains(QStringLiteral("kein Konto mit BLZ 99999999 und Kontonummer 4711")))
                << z->memoZusammenfassung->toPlainText().toStdString();
            z->accept();
        });
        warte->start(20);
        Klick(a->btnFertigstellen);
        warte->stop();
        // Read before the cleanup below, which would hide the assistant in any case.
        offen = a->isVisible();
        if (offen)
            static_cast<QDialog*>(a)->reject();
    });
    scoped.reset();
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
    scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    EXPECT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Importieren")}));
    ASSERT_TRUE(gesehen);
    EXPECT_TRUE(zusammenfassung);
    EXPECT_FALSE(offen);
    // The IBAN found the account; the closing of 30 February is its last day.
    const int k = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE BLZ='76050101' AND Kontonummer='0012345678'")).toInt();
    ASSERT_GT(k, 0);
    // The amount -10 identifies the turnover dated 070230; 2007 is no leap year, so its value date
    // becomes 28 February.
    EXPECT_EQ(dateFromDayNumber(Wert(QStringLiteral("SELECT Valuta FROM Buchung WHERE KontoID=%1 AND BetragEUR=-10").arg(k)).toDouble()), QDate(2007, 2, 28));
}

TEST_F(ModernCashE2E, KontoZuBestandPrueftDieEingabe)
{
    // The dialog is built directly, without an import, and shown with show(), so the test keeps
    // control between the clicks.
    TFormKonto f(QStringLiteral("Miete"), {QStringLiteral("Giro"), QStringLiteral("Sparen")}, w.get());
    EXPECT_TRUE(f.LabelKonto->text().contains(QStringLiteral("\"Miete\"")));
    f.show();
    Klick(f.dxButtonOk);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte wählen Sie zuerst ein Konto aus!"));
    // The start of an entry is not enough: "Gir" is refused although "Giro" is in the list.
    f.dxPickEditKonto->setEditText(QStringLiteral("Gir"));
    Klick(f.dxButtonOk);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte wählen Sie eine Bezeichnung aus der Liste!"));
    EXPECT_TRUE(f.isVisible());
    f.dxPickEditKonto->setEditText(QStringLiteral("Sparen"));
    Klick(f.dxButtonOk);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Wahl() counts from zero in the order of the list handed in, so "Sparen" is 1.
    EXPECT_EQ(f.Wahl(), 1);
}
