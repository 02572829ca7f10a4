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

#include <QApplication>
#include <QLineEdit>
#include <QTest>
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

class AssistentE2E : public px::bookings::e2e::ProgrammAmBeispiel {};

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
        for (const auto& z : zeilen) {
            TFrameZahlung* f = nullptr;
            for (TFrameZahlung* x : dlg->Zahlungen())
                if (x->IsNeu && x->KategorieID == z.kategorie)
                    f = x;
            ASSERT_NE(f, nullptr);
            // The amount edit takes typed digits while it has the focus; leaving it keeps the value.
            f->dfBetrag->setFocus();
            QTest::keyClicks(f->dfBetrag, QString::fromLatin1(z.betrag));
            f->dfEmpfaenger->setFocus();
            QTest::keyClicks(f->dfEmpfaenger, QString::fromUtf8(z.empfaenger));
            f->SetDatum(toDayNumber(QDate(heute.year(), heute.month(), z.tag)));
            f->SetKontoID(1);
            EXPECT_TRUE(f->UpdateStatusOk());
        }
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
