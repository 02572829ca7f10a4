// Receipt entry and a booking made a regular payment, end to end on the sample database through the
// program's own wiring: the bar button "Beleg" on the cash account, the menu's expense on the demo
// bank's online account, and a booking repeated monthly that the upcoming-payments list shows.
#include "../../tests/ProgrammAmBeispiel.h"
#include "base/NumberDate.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "bookings/receipts/frmNeuerBeleg.h"
#include "bookings/receipts/uReceiptsInstall.h"
#include "controls/autocomplete/frmFrameIEAutovervollstaendigung.h"
#include "controls/set/uVeltrumEdit.h"
#include "payments/frames/frmRegelmMarkieren.h"
#include "payments/frames/frmZahlung.h"
#include "payments/frmNeuerAuftrag.h"
#include "platform/Clock.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHilfe.h"
#include "shell/dialogs/frmMPInfo.h"
#include "testsupport/NestedDialogs.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/main/uMainCommands.h"
#include "shell/start/StartBlocks.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <cmath>
#include <functional>

using namespace px;
using namespace px::bookings;
using namespace px::shell;
using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

namespace {

constexpr int kGiro = 1, kBargeld = 8;

// Runs the script once on the first modal dialog of the type that shows.
template <class Dialog>
class Fahrer {
public:
    explicit Fahrer(std::function<void(Dialog&)> skript) : m_skript(std::move(skript))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            // A dialog the script did not close is a failure, not a hang.
            if (m_gezeigt > 0) {
                ADD_FAILURE() << "the dialog stayed open";
                d->reject();
                return;
            }
            ++m_gezeigt;
            m_skript(*d);
        });
        m_timer.start();
    }
    int gezeigt() const { return m_gezeigt; }

private:
    std::function<void(Dialog&)> m_skript;
    QTimer m_timer;
    int m_gezeigt = 0;
};

void Tippe(QLineEdit* e, const QString& text)
{
    // Focus reaches a field only in the active window.
    QWidget* fenster = e->window();
    fenster->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(fenster));
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

class BelegE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        heute = platform::now().date();
        platform::setFixedNow(QDateTime(heute, QTime(17, 45)));
    }
    static qint64 Cents(const QVariant& v) { return std::llround(v.toDouble() * 100); }
    QDate heute;
};

} // namespace

TEST_F(BelegE2E, AReceiptOnTheCashAccountIsARealBookingInTheCentre)
{
    w->RunMenuCommand(8, kBargeld);
    TFormBuchungscenter* f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(AktuellesKonto(), kBargeld);
    const qint64 vorher = Cents(Wert(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(kBargeld)));

    Fahrer<TFormNeuerBeleg> fahrer([this](TFormNeuerBeleg& d) {
        EXPECT_EQ(d.KontoID, kBargeld);
        EXPECT_TRUE(d.FrameBeleg->rbAusgabe->isChecked()) << "the bar button enters an expense";
        Tippe(d.FrameBeleg->dfEmpfaenger, QStringLiteral("Wochenmarkt"));
        Tippe(d.FrameBeleg->dfBetrag, QStringLiteral("23,40"));
        Tippe(d.FrameBeleg->dfVerwendung, QStringLiteral("Obst und Salat"));
        d.FrameBeleg->dfVerwendung->setFocus();
        QCoreApplication::processEvents();
        Grab(&d, QStringLiteral("beleg.png"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    EXPECT_TRUE(UeberMenue(QStringLiteral("btnNeuerBeleg")));
    EXPECT_EQ(fahrer.gezeigt(), 1);

    const int id = Wert(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE KontoID = %1").arg(kBargeld)).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(), 3);
    EXPECT_EQ(Cents(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id))), -2340);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE BuchungID = %1").arg(id)).toString(), QStringLiteral("Wochenmarkt"));
    EXPECT_EQ(Cents(Wert(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(kBargeld))), vorher - 2340);
    // The centre refreshed and lists it.
    f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    QList<int> ids;
    for (int r = 0; r < f->DBGridBuchungsliste->DataModel()->rowCount(); ++r)
        ids << f->DBGridBuchungsliste->BuchungIDAn(r);
    EXPECT_TRUE(ids.contains(id));
}

// A salary taken over with "Übernehmen" leaves the dialog open for the next receipt, and that one,
// like the next dialog from the bar button, is an expense again.
TEST_F(BelegE2E, TheReceiptAfterAnIncomeStartsAsAnExpense)
{
    w->RunMenuCommand(8, kBargeld);
    ASSERT_EQ(AktuellesKonto(), kBargeld);
    bool nachUebernehmen = false;
    {
        Fahrer<TFormNeuerBeleg> fahrer([&](TFormNeuerBeleg& d) {
            QTest::mouseClick(d.FrameBeleg->rbEingabe, Qt::LeftButton);
            EXPECT_TRUE(d.FrameBeleg->rbEingabe->isChecked());
            Tippe(d.FrameBeleg->dfEmpfaenger, QStringLiteral("Arbeitgeber"));
            Tippe(d.FrameBeleg->dfBetrag, QStringLiteral("2100,00"));
            QTest::mouseClick(d.btnUebernehmen, Qt::LeftButton);
            nachUebernehmen = d.FrameBeleg->rbAusgabe->isChecked();
            d.reject();
        });
        EXPECT_TRUE(UeberMenue(QStringLiteral("btnNeuerBeleg")));
        ASSERT_EQ(fahrer.gezeigt(), 1);
    }
    EXPECT_EQ(Cents(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = (SELECT Max(BuchungID) FROM Buchung WHERE KontoID = %1)")
                             .arg(kBargeld))),
              210000);
    EXPECT_TRUE(nachUebernehmen) << "the receipt after the income starts as \"Ausgabe\"";

    bool neu = false;
    Fahrer<TFormNeuerBeleg> naechster([&](TFormNeuerBeleg& d) {
        neu = d.FrameBeleg->rbAusgabe->isChecked();
        d.reject();
    });
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnNeuerBeleg")), Qt::LeftButton);
    ASSERT_EQ(naechster.gezeigt(), 1);
    EXPECT_TRUE(neu) << "a new receipt from the bar starts as \"Ausgabe\"";
}

TEST_F(BelegE2E, AReceiptOnTheOnlineAccountIsAPlannedBooking)
{
    // The demo bank's account with reconciliation switched on takes receipts as planned bookings.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit = 0 WHERE KontoID = 1"));
    q->ExecSql();
    SetAktuellesKonto(kGiro);
    Fahrer<TFormNeuerBeleg> fahrer([](TFormNeuerBeleg& d) {
        EXPECT_EQ(d.KontoID, kGiro);
        Tippe(d.FrameBeleg->dfEmpfaenger, QStringLiteral("Elektro Markt"));
        Tippe(d.FrameBeleg->dfBetrag, QStringLiteral("59,99"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    const int vorher = Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = 1 AND Standort = 2")).toInt();
    EXPECT_TRUE(UeberMenue(QStringLiteral("mAusgabe")));
    for (const MsgBoxRequest& r : boxes->requests())
        ADD_FAILURE() << r.text.toStdString();
    ASSERT_EQ(fahrer.gezeigt(), 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = 1 AND Standort = 2")).toInt(), vorher + 1);
    const int id = Wert(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE KontoID = 1 AND Standort = 2")).toInt();
    EXPECT_EQ(Wert(QStringLiteral("SELECT Status FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Art FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(), 9);
    EXPECT_EQ(Cents(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id))), -5999);
}

TEST_F(BelegE2E, ABookingBecomesAMonthlyPaymentThePaymentListShows)
{
    const int buchung = Wert(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE KontoID = 1 AND Empfaenger = 'TSV Beispielstadt'")).toInt();
    ASSERT_GT(buchung, 0);
    const double valuta = std::floor(Wert(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID = %1").arg(buchung)).toDouble());
    Fahrer<payments::TFormRegelmMarkieren> fahrer([](payments::TFormRegelmMarkieren& d) {
        EXPECT_EQ(d.FrameZahlung->Intervall, 4);
        EXPECT_TRUE(d.FrameZahlung->lblText1->text().contains(QStringLiteral("jeden Monat")) ||
                    d.FrameZahlung->lblText2->text().contains(QStringLiteral("jeden Monat")))
            << d.FrameZahlung->lblText1->text().toStdString();
        d.grab().save(QStringLiteral(PX_SCREENS_DIR "/regelm-markieren.png"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    // The booking centre's "Als regelmäßig markieren" on the focused booking.
    EXPECT_TRUE(BuchungscenterBelegBefehl(QStringLiteral("mErwarteteBuchung"), kGiro, buchung));
    ASSERT_EQ(fahrer.gezeigt(), 1);
    const int termin = Wert(QStringLiteral("SELECT Max(TerminID) FROM Termine")).toInt();
    EXPECT_EQ(Wert(QStringLiteral("SELECT Empfaenger FROM Termine WHERE TerminID = %1").arg(termin)).toString(),
              QStringLiteral("TSV Beispielstadt"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Turnus FROM Termine WHERE TerminID = %1").arg(termin)).toInt(), 1);
    // The first date is a month after the booking; a date within the lead time is carried out at once
    // and the payment moves on by a month.
    const int vorlauf = Wert(QStringLiteral("SELECT Vorlaufzeit FROM Termine WHERE TerminID = %1").arg(termin)).toInt();
    int monate = 1;
    while (dateFromDayNumber(valuta).addMonths(monate) <= heute.addDays(vorlauf))
        ++monate;
    const QDate naechster = dateFromDayNumber(Wert(QStringLiteral("SELECT NextTermin FROM Termine WHERE TerminID = %1").arg(termin)).toDouble());
    EXPECT_EQ(naechster, dateFromDayNumber(valuta).addMonths(monate));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = 1 AND Empfaenger = 'TSV Beispielstadt' AND Valuta > %1")
                       .arg(valuta)).toInt(),
              monate - 1)
        << "each occurrence within the lead time is booked";

    // The scheduled payments as the start page and the calendar read them.
    TTerminBlock termine;
    termine.Init(kGiro);
    bool gelistet = false;
    for (const TTerminZeile& z : termine.Zeilen)
        gelistet = gelistet || z.TerminID == termin;
    EXPECT_TRUE(gelistet);
    TZahlungenBlock anstehend;
    anstehend.Setup(QString(), 60, 0);
    bool faellig = false;
    for (const TZahlungZeile& z : anstehend.Zeilen)
        faellig = faellig || (z.AuftragID == termin && z.KontoID == kGiro);
    EXPECT_TRUE(faellig) << "due within the next 60 days";
}

TEST_F(BelegE2E, EachDialogHasItsHelpPage)
{
    for (const char* form : {"FormNeuerBeleg", "FormKorrekturbuchung", "FormRegelmMarkieren"}) {
        SCOPED_TRACE(form);
        EXPECT_TRUE(HilfeSeite(QString(), QString::fromLatin1(form)).endsWith(QStringLiteral("hilfe_%1.htm").arg(QString::fromLatin1(form))));
    }
}

// An active rule "Empfänger Lidl -> Supermarkt" for all accounts files a receipt booked without a
// category, and "Regeln anwenden" in the centre files one booked before the rule, saying how many.
TEST_F(BelegE2E, ARuleFilesAReceiptAtEntryAndOnDemand)
{
    const int supermarkt = Wert(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE Kategoriename = 'Supermarkt' AND BaumID = 1")).toInt();
    ASSERT_GE(supermarkt, 100);
    const int alt = Wert(QStringLiteral("SELECT Max(BuchungID) FROM Buchung")).toInt() + 1;
    for (const QString& sql :
         {QStringLiteral("INSERT INTO Regeln (RegelID, SortID, TypNr, Aktiv, KontoID, T1, T2, T3, E1, RegelFlag, Benennung, SystemRegel) "
                         "VALUES ((SELECT Max(RegelID) + 1 FROM Regeln), (SELECT Max(SortID) + 1 FROM Regeln), 8, -1, 0, 'Lidl', '', '', %1, "
                         "'UU11(0)', 'Empfänger Lidl -> Supermarkt', 0)")
              .arg(supermarkt),
          // A Lidl booking of the cash account entered before the rule, without a category.
          QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, SplittID, Standort, Status, Art, Valuta, Buchungsdatum, BetragEUR, Waehrung, "
                         "Empfaenger, EmpfAdressID, Inhaberkontoname, Verwendungszweck1bis8, Verwendungszweck9bis16, KategorieID1, Kategorie1, "
                         "KategorieID2, KategorieID3, KategorieID4, KategorieID5, MwstSatz, GegenkontoID, Vorgang, EmpfBLZ, EmpfKontonummer) "
                         "VALUES (%1, %2, 0, 3, 0, 9, %3, %3, -8.15, 'EUR', 'Lidl', 0, 'Bargeld', 'Wocheneinkauf', '', 0, 'Keine', 0, 0, 0, 0, 0, 0, "
                         "'', '', '')")
              .arg(alt)
              .arg(kBargeld)
              .arg(toDayNumber(heute) + 0.5)}) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(sql);
        q->ExecSql();
    }
    w->RunMenuCommand(8, kBargeld);
    TFormBuchungscenter* f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    // At entry.
    Fahrer<TFormNeuerBeleg> fahrer([](TFormNeuerBeleg& d) {
        Tippe(d.FrameBeleg->dfEmpfaenger, QStringLiteral("Lidl"));
        Tippe(d.FrameBeleg->dfBetrag, QStringLiteral("12,34"));
        Tippe(d.FrameBeleg->dfVerwendung, QStringLiteral("Milch und Brot"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnNeuerBeleg")), Qt::LeftButton);
    ASSERT_EQ(fahrer.gezeigt(), 1);
    const int neu = Wert(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE KontoID = %1").arg(kBargeld)).toInt();
    ASSERT_GT(neu, alt);
    EXPECT_EQ(Wert(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(neu)).toInt(), supermarkt);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Kategorie1 FROM Buchung WHERE BuchungID = %1").arg(neu)).toString(), QStringLiteral("Supermarkt"));
    // On demand, for the booking the user selects.
    f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    f->RefreshBuchungsliste(false, alt);
    TBuchungslisteGrid* g = f->DBGridBuchungsliste;
    int zeile = -1;
    for (int r = 0; r < g->DataModel()->rowCount(); ++r)
        if (g->BuchungIDAn(r) == alt)
            zeile = r;
    ASSERT_GE(zeile, 0);
    g->scrollTo(g->DataModel()->index(zeile, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(g->DataModel()->index(zeile, 1)).center());
    ASSERT_EQ(f->MarkierteBuchungIDs(), QList<int>{alt});
    TObjArbeitsbereich::Instance().AnchorClick(QStringLiteral("mRegelnAnwenden"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(alt)).toInt(), supermarkt);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.startsWith(
        QStringLiteral("Alle aktivierten Regeln wurden angewendet: 1 von 1 ausgewählten Buchungen wurden von den Regeln geändert.")))
        << boxes->requests().last().text.toStdString();
}

// Return in the category field's open suggestion list takes the suggestion; the receipt stays open.
TEST_F(BelegE2E, ReturnInTheSuggestionListTakesItAndBooksNothing)
{
    const int vorher = Wert(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt();
    const int gehalt = Wert(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE Kategoriename = 'Gehalt' AND BaumID = 1")).toInt();
    bool offen = false, listeGezeigt = false;
    int kategorie = 0;
    QString text;
    Fahrer<TFormNeuerBeleg> fahrer([&](TFormNeuerBeleg& d) {
        // The user passed the buttons once (Tab): OK became the dialog's default.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.btnOK->setFocus();
        Tippe(d.FrameBeleg->dfKategorie, QStringLiteral("Gehal"));
        QCoreApplication::processEvents();
        listeGezeigt = d.FrameIEAutovervollstaendigung1->isVisible();
        QTest::keyClick(d.FrameBeleg->dfKategorie, Qt::Key_Return);
        QCoreApplication::processEvents();
        offen = d.isVisible() && d.result() != QDialog::Accepted;
        kategorie = d.KategorieID;
        text = d.FrameBeleg->dfKategorie->text();
        d.reject();
    });
    w->RunMenuCommand(8, kBargeld);
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnNeuerBeleg")), Qt::LeftButton);
    ASSERT_EQ(fahrer.gezeigt(), 1);
    EXPECT_TRUE(listeGezeigt);
    EXPECT_TRUE(offen) << "Return must not press OK";
    EXPECT_EQ(kategorie, gehalt);
    EXPECT_EQ(text, QStringLiteral("Gehalt"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt(), vorher);
}

// The order picture of an account's row on the start page opens on that account, not on the account
// the user worked with before: an order for the online savings account, a receipt for the cash account.
TEST_F(BelegE2E, TheStartPagesOrderPictureOpensOnItsRowsAccount)
{
    const int tagesgeld = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Tagesgeld Demobank'")).toInt();
    ASSERT_GT(tagesgeld, 0);
    SetAktuellesKonto(kGiro);
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    QApplication::processEvents();
    // Clicks the picture cell of the account's row in whichever account block lists it.
    const auto klicke = [this](const QString& konto) {
        for (QTableView* v : w->findChildren<QTableView*>(QStringLiteral("GridKontenliste")))
            for (int r = 0; r < v->model()->rowCount(); ++r)
                if (v->model()->index(r, 0).data().toString() == konto) {
                    const QModelIndex bild = v->model()->index(r, v->model()->columnCount() - 1);
                    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(bild).center());
                    return true;
                }
        return false;
    };
    int auftragKonto = -1;
    QString auftraggeber;
    Fahrer<payments::TFormNeuerAuftrag> auftrag([&](payments::TFormNeuerAuftrag& d) {
        auftragKonto = d.FKontoID;
        auftraggeber = d.EditAuftraggeberKontoName->text().trimmed();
        d.reject();
    });
    // The dialogs open once the click has finished.
    const auto warte = [](const auto& fahrer) {
        for (int i = 0; i < 200 && fahrer.gezeigt() == 0; ++i)
            QTest::qWait(10);
        QApplication::processEvents();
        return fahrer.gezeigt();
    };
    ASSERT_TRUE(klicke(QStringLiteral("Tagesgeld Demobank")));
    EXPECT_EQ(warte(auftrag), 1);
    EXPECT_EQ(auftragKonto, tagesgeld);
    EXPECT_EQ(auftraggeber, QStringLiteral("Tagesgeld Demobank"));

    int belegKonto = -1;
    Fahrer<TFormNeuerBeleg> beleg([&](TFormNeuerBeleg& d) {
        belegKonto = d.KontoID;
        d.reject();
    });
    ASSERT_TRUE(klicke(QStringLiteral("Bargeld")));
    EXPECT_EQ(warte(beleg), 1);
    EXPECT_EQ(belegKonto, kBargeld);
}

// Without a current account (the all-accounts list) an expense is proposed on the cash account, not
// on the loan that sorts first by name; the account's kind presets the payment way, its name shows
// from its start; the transfer to an own account has its own button.
TEST_F(BelegE2E, TheProposedAccountPaysAndTheTransferToAnOwnAccountHasAButton)
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    ASSERT_NE(konten, nullptr);
    EXPECT_EQ(konten->GetKontoTypByID(konten->GetStandardKontoID(false, false)), KontoTyp::Girokonto)
        << "the regular-payment assistant's and the order dialog's account";
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit = 0 WHERE KontoID = 1"));
    q->ExecSql();

    SetAktuellesKonto(0);
    auto& wahl = ShellDienste().ExecVielKontos;
    const auto zurueck = qScopeGuard([&wahl, echteWahl = wahl] { wahl = echteWahl; });
    int eigene = 0;
    wahl = [&](bool eigeneKonten, int, int, bool) {
        eigene += eigeneKonten;
        TBankverbindungWahl w;
        w.modalResult = mrOk;
        w.kontoId = kGiro;
        w.name = QStringLiteral("Girokonto Demobank");
        return w;
    };
    {
        Fahrer<TFormNeuerBeleg> bar([](TFormNeuerBeleg& d) {
            EXPECT_EQ(d.KontoID, kBargeld);
            EXPECT_TRUE(d.FrameBeleg->rbBar->isChecked());
            EXPECT_EQ(d.FrameBeleg->dfKonto->cursorPosition(), 0) << "the account's name shows from its start";
            QTest::mouseClick(d.FrameBeleg->btnUmbuchung, Qt::LeftButton);
            EXPECT_EQ(d.GegenKontoID, kGiro);
            EXPECT_EQ(d.FrameBeleg->dfEmpfaenger->text(), QStringLiteral("Girokonto Demobank"));
            Tippe(d.FrameBeleg->dfBetrag, QStringLiteral("40,00"));
            Grab(&d, QStringLiteral("beleg-umbuchung.png"));
            px::test::WhenModal<TFormMPInfo>([](TFormMPInfo* hinweis) { hinweis->accept(); }); // the transfer's notice
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        scoped.reset();
        boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes}); // the counter booking is wanted
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
        EXPECT_TRUE(UeberMenue(QStringLiteral("mAusgabe")));
        ASSERT_EQ(bar.gezeigt(), 1);
        EXPECT_EQ(eigene, 1) << "the button chooses among the own accounts";
    }
    const int id = Wert(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE KontoID = %1").arg(kBargeld)).toInt();
    EXPECT_EQ(Wert(QStringLiteral("SELECT GegenkontoID FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(), kGiro);
    EXPECT_EQ(Cents(Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id))), -4000);

    SetAktuellesKonto(kGiro);
    Fahrer<TFormNeuerBeleg> giro([](TFormNeuerBeleg& d) {
        EXPECT_EQ(d.KontoID, kGiro);
        EXPECT_TRUE(d.FrameBeleg->rbECKarte->isChecked()) << "a current account pays by card";
        d.reject();
    });
    EXPECT_TRUE(UeberMenue(QStringLiteral("mAusgabe")));
    EXPECT_EQ(giro.gezeigt(), 1);
}
