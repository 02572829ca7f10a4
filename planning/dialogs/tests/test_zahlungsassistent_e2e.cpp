// End to end on the sample database through the program's own wiring: the menu item "mRegelmBuch"
// opens the regular-payments assistant, which records rent and salary; the schedules then show in
// the calendar on their days in this and the next month.
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "base/NumberDate.h"
#include "controls/set/uVeltrumEdit.h"
#include "payments/frames/frmZahlung.h"
#include "planning/dialogs/frmZahlungsAssistent.h"
#include "planning/pages/frmTerminVerwaltung.h"
#include "planning/pages/uKalenderDaten.h"
#include "shell/commands/uProgrammbefehle.h"
#include "testsupport/NestedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>

using namespace px;
using namespace px::planning;
using px::bookings::e2e::Wert;
using payments::TFrameZahlung;

namespace {

int Zahl(const QString& sql) { return Wert(sql).toInt(); }

int Kategorie(const char* name)
{
    return Zahl(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE BaumID = 1 AND Kategoriename = '%1'").arg(QString::fromUtf8(name)));
}

// The entries of a schedule in the grid of the month that holds `tag`, by day.
QList<QDate> TageImKalender(double tag, int terminId)
{
    TKalenderDaten daten(GlobalDatabase);
    daten.StandardQuellen();
    const double erster = TKalenderDaten::ErsterTag(tag);
    const TKalenderMonat m = daten.Fuellen(erster, 0);
    QList<QDate> tage;
    for (int i = 0; i < KalenderTage; ++i)
        for (const TKalenderEintrag& e : m.Tage[i])
            if (e.ID == terminId && !tage.contains(dateFromDayNumber(erster + i)))
                tage << dateFromDayNumber(erster + i);
    return tage;
}

// Types amount and payee into the new line of the category and sets its first date and account.
void ZeileFuellen(TdlgZahlungsAssistent* dlg, int kategorie, const char* betrag, const char* empfaenger, const QDate& datum, int konto)
{
    TFrameZahlung* f = nullptr;
    for (TFrameZahlung* x : dlg->Zahlungen())
        if (x->IsNeu && x->KategorieID == kategorie)
            f = x;
    ASSERT_NE(f, nullptr);
    // The amount edit takes typed digits while it has the focus; leaving it keeps the value.
    f->dfBetrag->setFocus();
    QTest::keyClicks(f->dfBetrag, QString::fromLatin1(betrag));
    f->dfEmpfaenger->setFocus();
    QTest::keyClicks(f->dfEmpfaenger, QString::fromUtf8(empfaenger));
    f->SetDatum(toDayNumber(datum));
    f->SetKontoID(konto);
    EXPECT_TRUE(f->UpdateStatusOk());
}

class AssistentE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    // Answers the message boxes from here on with the given buttons, in order.
    void Antworten(QList<int> antworten)
    {
        scoped.reset();
        boxes = std::make_shared<ScriptedMsgBoxHandler>(std::move(antworten));
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    }
};

QString Tage(const QString& wo)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Valuta, Standort FROM Buchung WHERE %1 ORDER BY Valuta").arg(wo));
    q->Open();
    QStringList tage;
    TVXDataSet* ds = q->GetDataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        tage << dateFromDayNumber(std::floor(ds->Field(0).AsFloat())).toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('/') +
                    QString::number(ds->Field(1).AsInteger());
    return tage.join(QLatin1Char(' '));
}

} // namespace

TEST_F(AssistentE2E, RecordsRentAndSalaryThatTheCalendarShows)
{
    // The second day of the sample's newest month: rent on the 15th and salary on the 25th lie ahead (days
    // away from the month's end, which a schedule keeps as "last days" in every month).
    const QDate gebaut = dateFromDayNumber(std::floor(Wert(QStringLiteral("SELECT MAX(Valuta) FROM Buchung WHERE Standort = 3")).toDouble()));
    const QDate heute(gebaut.year(), gebaut.month(), 2);
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    const int miete = Kategorie("Miete"), gehalt = Kategorie("Gehalt");
    ASSERT_GT(miete, 0);
    ASSERT_GT(gehalt, 0);
    const int termine = Zahl(QStringLiteral("SELECT COUNT(*) FROM Termine"));
    const int letzte = Zahl(QStringLiteral("SELECT MAX(BuchungID) FROM Buchung"));

    bool gefahren = false;
    const auto fahren = [&](TdlgZahlungsAssistent* dlg) {
        gefahren = true;
        EXPECT_EQ(dlg->ActivePage(), dlg->TabKategorien);
        // The sample's schedules kept by the program are lines already.
        EXPECT_GE(dlg->Zahlungen().size(), 2);
        dlg->SetAuswahl(miete, true);
        dlg->SetAuswahl(gehalt, true);
        QTest::mouseClick(dlg->btnWeiter, Qt::LeftButton);
        ASSERT_EQ(dlg->ActivePage(), dlg->TabZahlung);
        QApplication::setActiveWindow(dlg);
        const struct {
            int kategorie;
            const char* betrag;
            const char* empfaenger;
            int tag;
        } zeilen[] = {{miete, "1150", "Hausverwaltung Lind", 15}, {gehalt, "3150", "Muster Maschinenbau GmbH", 25}};
        for (const auto& z : zeilen)
            ZeileFuellen(dlg, z.kategorie, z.betrag, z.empfaenger, QDate(heute.year(), heute.month(), z.tag), 1);
        dlg->resize(900, 640);
        QApplication::processEvents();
        px::bookings::e2e::Grab(dlg, QStringLiteral("zahlungsassistent.png"));
        QTest::mouseClick(dlg->btnFertigstellen, Qt::LeftButton);
    };
    // Drives the wizard once its modal loop runs; whatever happens, it ends.
    QTimer warten;
    warten.setInterval(10);
    QObject::connect(&warten, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<TdlgZahlungsAssistent*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        warten.stop();
        fahren(dlg);
        if (dlg->isVisible())
            dlg->done(mrCancel);
    });
    warten.start();
    const shell::TCommandSource quelle = shell::TProgrammbefehle::Instance().FindComponent(QStringLiteral("mRegelmBuch"));
    EXPECT_EQ(shell::ExecuteProgrammbefehl(quelle), shell::TCommandResult::Ran);
    ASSERT_TRUE(gefahren);
    for (const MsgBoxRequest& r : boxes->requests())
        ADD_FAILURE() << r.text.toStdString();

    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Termine")), termine + 2);
    // Nothing of theirs is due yet within the lead time: no booking.
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Empfaenger = 'Hausverwaltung Lind' OR "
                                  "(Empfaenger = 'Muster Maschinenbau GmbH' AND BuchungID > %1)").arg(letzte)),
              0);
    const int mieteId = Zahl(QStringLiteral("SELECT TerminID FROM Termine WHERE Empfaenger = 'Hausverwaltung Lind'"));
    const int gehaltId = Zahl(QStringLiteral("SELECT TerminID FROM Termine WHERE Empfaenger = 'Muster Maschinenbau GmbH' AND Art = 10"));
    ASSERT_GT(mieteId, 0);
    ASSERT_GT(gehaltId, 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT BetragEUR FROM Termine WHERE TerminID = %1").arg(mieteId)).toDouble(), -1150.0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT BetragEUR FROM Termine WHERE TerminID = %1").arg(gehaltId)).toDouble(), 3150.0);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Art * 1000 + Turnus * 100 + AnfangsTag FROM Termine WHERE TerminID = %1").arg(mieteId)), 10115);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT EmpfAdressID FROM Termine WHERE TerminID = %1").arg(mieteId)) > 0, true);

    // This month and the next, each on its day.
    const QDate naechster = heute.addMonths(1);
    const double diesen = toDayNumber(heute), folgenden = toDayNumber(QDate(naechster.year(), naechster.month(), 1));
    EXPECT_TRUE(TageImKalender(diesen, mieteId).contains(QDate(heute.year(), heute.month(), 15)));
    EXPECT_TRUE(TageImKalender(diesen, gehaltId).contains(QDate(heute.year(), heute.month(), 25)));
    EXPECT_TRUE(TageImKalender(folgenden, mieteId).contains(QDate(naechster.year(), naechster.month(), 15)));
    EXPECT_TRUE(TageImKalender(folgenden, gehaltId).contains(QDate(naechster.year(), naechster.month(), 25)));

    // With schedules present, the introduction's command opens the payments page without the wizard.
    EXPECT_EQ(shell::ExecuteProgrammbefehl({}, QStringLiteral("mregelmaessigeeinnahmenausgaben")), shell::TCommandResult::Ran);
    QApplication::processEvents();
    ASSERT_NE(FormTerminVerwaltung(), nullptr);
    EXPECT_TRUE(FormTerminVerwaltung()->pnlFormWindow->isVisible());
    EXPECT_TRUE(boxes->requests().isEmpty());
}

// Regular payments that began last month, typed in the assistant reached from the menu: on the
// offline cash account only the dates up to today are booked, the next one waits for its day and
// shows among the start page's upcoming payments, and the account is not dated into the future; on
// the online Girokonto the lead time still makes the next date's planned booking today. A payment
// that begins next month books nothing.
TEST_F(AssistentE2E, PastStartBooksNoDateAfterTodayOnAnOfflineAccount)
{
    // A day in the last week of the month, so the 1st of the next month lies inside the lead time.
    const QDate gebaut = platform::now().date();
    const QDate heute = gebaut.day() >= 25 ? gebaut : QDate(gebaut.year(), gebaut.month(), 25);
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    const QDate erster(heute.year(), heute.month(), 1), start = erster.addMonths(-1), naechster = erster.addMonths(1);
    const int bargeld = Zahl(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Bargeld'"));
    const int giro = Zahl(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Girokonto Demobank'"));
    ASSERT_EQ(Zahl(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID = %1").arg(bargeld)), 0);
    ASSERT_GT(Zahl(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID = %1").arg(giro)), 0);
    const struct {
        int kategorie;
        const char* betrag;
        const char* empfaenger;
        QDate datum;
        int konto;
    } zeilen[] = {{Kategorie("Mobilfunk"), "24,99", "Funkhaus Bar", start, bargeld},
                  {Kategorie("Rundfunkbeitrag"), "18,36", "Beitragsdienst Online", start, giro},
                  {Kategorie("Strom"), "78", "Stromwerk Neu", naechster, bargeld}};
    for (const auto& z : zeilen)
        ASSERT_GT(z.kategorie, 0);

    Antworten({mrYes});
    bool gefahren = false;
    test::WhenModal<TdlgZahlungsAssistent>([&](TdlgZahlungsAssistent* dlg) {
        gefahren = true;
        for (const auto& z : zeilen)
            dlg->SetAuswahl(z.kategorie, true);
        QTest::mouseClick(dlg->btnWeiter, Qt::LeftButton);
        EXPECT_EQ(dlg->ActivePage(), dlg->TabZahlung);
        QApplication::setActiveWindow(dlg);
        for (const auto& z : zeilen)
            ZeileFuellen(dlg, z.kategorie, z.betrag, z.empfaenger, z.datum, z.konto);
        dlg->resize(900, 640);
        QApplication::processEvents();
        px::bookings::e2e::Grab(dlg, QStringLiteral("zahlungsassistent_vergangen.png"));
        QTest::mouseClick(dlg->btnFertigstellen, Qt::LeftButton);
        if (dlg->isVisible())
            dlg->done(mrCancel);
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mRegelmBuch")));
    QApplication::processEvents();
    test::DropPendingSteps();
    ASSERT_TRUE(gefahren);

    // One question: two past dates of each payment begun last month, and the Girokonto's next one.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(
        QStringLiteral("2 Zahlung(en) beginnen in der Vergangenheit. Beim Speichern werden dafür sofort 5 Buchungen erstellt")))
        << boxes->requests()[0].text.toStdString();

    const QString d1 = start.toString(QStringLiteral("dd.MM.yyyy")), d2 = erster.toString(QStringLiteral("dd.MM.yyyy")),
                  d3 = naechster.toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(Tage(QStringLiteral("Empfaenger = 'Funkhaus Bar'")).toStdString(), (d1 + QStringLiteral("/3 ") + d2 + QStringLiteral("/3")).toStdString());
    EXPECT_EQ(Tage(QStringLiteral("Empfaenger = 'Beitragsdienst Online'")).toStdString(),
              (d1 + QStringLiteral("/2 ") + d2 + QStringLiteral("/2 ") + d3 + QStringLiteral("/2")).toStdString());
    EXPECT_EQ(Tage(QStringLiteral("Empfaenger = 'Stromwerk Neu'")).toStdString(), "");
    const auto termin = [](const char* empf) {
        return Wert(QStringLiteral("SELECT NextTermin FROM Termine WHERE Empfaenger = '%1'").arg(QString::fromUtf8(empf))).toDouble() * 100000 +
               Wert(QStringLiteral("SELECT LetzteAusfuehrung FROM Termine WHERE Empfaenger = '%1'").arg(QString::fromUtf8(empf))).toDouble();
    };
    EXPECT_EQ(termin("Funkhaus Bar"), toDayNumber(naechster) * 100000 + toDayNumber(erster));
    EXPECT_EQ(termin("Stromwerk Neu"), toDayNumber(naechster) * 100000);
    // The cash account's balance is as of a day that has come, and counts both bookings.
    EXPECT_LE(std::floor(Wert(QStringLiteral("SELECT SaldoVom FROM KontoIntern WHERE KontoID = %1").arg(bargeld)).toDouble()), toDayNumber(heute));
    const double summe = Wert(QStringLiteral("SELECT SUM(BetragEUR) FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND "
                                             "COALESCE(SplittID, 0) = 0 AND Valuta < %2")
                                  .arg(bargeld)
                                  .arg(toDayNumber(heute) + 1))
                             .toDouble();
    EXPECT_EQ(std::llround(Wert(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(bargeld)).toDouble() * 100),
              std::llround(summe * 100));

    // The start page lists the cash payment's and the new payment's next date.
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    QApplication::processEvents();
    auto* grid = w->findChild<QTableView*>(QStringLiteral("DBGridZahlungen"));
    ASSERT_NE(grid, nullptr);
    QStringList anstehend;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        anstehend << grid->model()->index(r, 0).data().toString() + QLatin1Char('/') + grid->model()->index(r, 1).data().toString();
    EXPECT_TRUE(anstehend.contains(QStringLiteral("Funkhaus Bar/") + d3)) << anstehend.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(anstehend.contains(QStringLiteral("Stromwerk Neu/") + d3)) << anstehend.join(QLatin1Char(' ')).toStdString();
    px::bookings::e2e::Grab(w.get(), QStringLiteral("startseite_anstehend.png"));
}
