// Planned bookings end to end on the sample database, on the program's own wiring: the booking
// centre of the demo bank's giro account shows its planned bookings in the pane below the list, the
// assistant pairs one with the real booking it stands for, the pane's manual assignment and the
// take-over do the same from the centre's commands.
#include "../../tests/ProgrammAmBeispiel.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "bookings/planned/frmAssistentKursiveBuchungen.h"
#include "payments/frmNeuerAuftrag.h"
#include "entities/settings/uObjUser.h"
#include "controls/set/uVeltrumControls.h"
#include "platform/Clock.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace px;
using namespace px::bookings;
using namespace px::shell;

namespace {

using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

constexpr int kGiro = 1;

class KursiveE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        const double letzte = Wert(QStringLiteral("SELECT MAX(Valuta) FROM Buchung WHERE Standort = 3")).toDouble();
        heute = dateFromDayNumber(letzte);
        platform::setFixedNow(QDateTime(heute, QTime(18, 0)));
        monatsErster = toDayNumber(QDate(heute.year(), heute.month(), 1));
        kursivTaschengeld = Wert(QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID = 1 AND Standort = 2 AND Empfaenger = 'Max Muster'")).toInt();
        realTaschengeld = Wert(QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID = 1 AND Standort = 3 AND Empfaenger = 'Max Muster' "
                                              "AND Valuta >= %1 ORDER BY Valuta LIMIT 1")
                                   .arg(monatsErster))
                             .toInt();
    }
    void Antworten(QList<int> antworten)
    {
        scoped.reset();
        boxes = std::make_shared<ScriptedMsgBoxHandler>(std::move(antworten));
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    }
    TFormBuchungscenter* Centre()
    {
        w->RunMenuCommand(8, kGiro);
        return FormBuchungscenter();
    }
    static QList<int> KursivIds(TFormBuchungscenter* f)
    {
        QList<int> ids;
        for (int r = 0; r < f->DBGridkrusiveBuchungsliste->DataModel()->rowCount(); ++r)
            ids << f->DBGridkrusiveBuchungsliste->BuchungIDAn(r);
        return ids;
    }
    static void KlickeZeile(TBuchungslisteGrid* g, int buchungId, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        int row = -1;
        for (int r = 0; r < g->DataModel()->rowCount(); ++r)
            if (g->BuchungIDAn(r) == buchungId)
                row = r;
        ASSERT_GE(row, 0) << buchungId;
        int col = 0;
        while (g->isColumnHidden(col))
            ++col;
        g->scrollTo(g->DataModel()->index(row, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mod, g->visualRect(g->DataModel()->index(row, col)).center());
    }
    static int Standort(int id) { return Wert(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(); }
    static bool Gibt(int id) { return Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID = %1").arg(id)).toInt() == 1; }
    static void StandStimmt()
    {
        EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung a WHERE a.KontoID = 1 AND a.Standort = 3 AND a.SplittID = 0 AND "
                                      "Round(a.Stand * 100) <> (SELECT Sum(Round(x.BetragEUR * 100)) FROM Buchung x WHERE x.KontoID = 1 "
                                      "AND x.Standort = 3 AND x.SplittID = 0 AND (x.Valuta < a.Valuta OR (x.Valuta = a.Valuta AND x.BuchungID <= a.BuchungID)))"))
                      .toInt(),
                  0);
    }
    QDate heute;
    double monatsErster = 0;
    int kursivTaschengeld = 0, realTaschengeld = 0;
};

TEST_F(KursiveE2E, TheAssistantPairsAPlannedBookingWithTheRealOneAndThePaneKeepsTheOther)
{
    ASSERT_GT(kursivTaschengeld, 0);
    ASSERT_GT(realTaschengeld, 0);
    TFormBuchungscenter* f = Centre();
    ASSERT_NE(f, nullptr);
    w->resize(1400, 900);
    QCoreApplication::processEvents();
    // The two planned bookings of the sample's online giro account, in their pane below the list.
    EXPECT_TRUE(f->Panelkursiv->isVisible());
    const QList<int> vorher = KursivIds(f);
    EXPECT_EQ(vorher.size(), 2);
    EXPECT_TRUE(vorher.contains(kursivTaschengeld));
    EXPECT_EQ(f->LabelkursiveSumme->toolTip(), QStringLiteral("Anstehende Buchungen: -32,50 €"));
    const double saldoVorher = Wert(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID = 1 AND Standort = 3 AND SplittID = 0")).toDouble();

    // The assistant: its notice first, then the pages driven as a user does. No further pass.
    Antworten({mrNo});
    bool gelaufen = false;
    QTimer skript;
    skript.setInterval(0);
    QObject::connect(&skript, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* info = qobject_cast<TFormMPInfo*>(modal); info && info->isVisible()) {
            info->done(mrOk);
            return;
        }
        auto* dlg = qobject_cast<TformAssistentkursiveBuchungen*>(modal);
        if (!dlg || !dlg->isVisible() || gelaufen)
            return;
        gelaufen = true;
        int zeile = -1;
        for (int r = 0; r < dlg->Kursive().size(); ++r)
            if (dlg->Kursive()[r].id == kursivTaschengeld)
                zeile = r;
        ASSERT_GE(zeile, 0);
        QTest::mouseClick(dlg->gridKursive->viewport(), Qt::LeftButton, Qt::NoModifier,
                          dlg->gridKursive->visualRect(dlg->gridKursive->model()->index(zeile, 1)).center());
        EXPECT_EQ(dlg->AnzahlGewaehlt(), 1);
        QTest::mouseClick(dlg->btnWeiter, Qt::LeftButton);
        ASSERT_EQ(dlg->ActivePage(), dlg->Seite2);
        int kandidat = -1;
        for (int r = 0; r < dlg->Kandidaten().size(); ++r)
            if (dlg->Kandidaten()[r].id == realTaschengeld)
                kandidat = r;
        ASSERT_GE(kandidat, 0);
        QTest::mouseClick(dlg->gridBuchungen->viewport(), Qt::LeftButton, Qt::NoModifier,
                          dlg->gridBuchungen->visualRect(dlg->gridBuchungen->model()->index(kandidat, 1)).center());
        QTest::mouseClick(dlg->btnWeiter, Qt::LeftButton);
        ASSERT_EQ(dlg->ActivePage(), dlg->Seite3);
        EXPECT_TRUE(dlg->rbDirekt->isChecked());
        Grab(dlg, QStringLiteral("zuweisungsassistent.png"));
        QTest::mouseClick(dlg->btnFertigstellen, Qt::LeftButton);
        if (dlg->isVisible())
            dlg->done(mrCancel);
    });
    skript.start();
    f->Befehl(QStringLiteral("mAbgleich"));
    skript.stop();
    ASSERT_TRUE(gelaufen);
    // The planned booking is the real one now, with the bank's date; the bank's row is gone.
    EXPECT_EQ(Standort(kursivTaschengeld), 3);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Art FROM Buchung WHERE BuchungID = %1").arg(kursivTaschengeld)).toInt(), 19);
    EXPECT_EQ(std::floor(Wert(QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID = %1").arg(kursivTaschengeld)).toDouble()), monatsErster);
    EXPECT_FALSE(Gibt(realTaschengeld));
    EXPECT_EQ(boxes->requests().last().text,
              QStringLiteral("Es sind noch kursive Buchungen vorhanden.\r\nMöchten Sie mit dem Abgleichen fortfahren?"));
    // Same amount: the balance did not move, and the running balances agree.
    EXPECT_DOUBLE_EQ(Wert(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID = 1 AND Standort = 3 AND SplittID = 0")).toDouble(),
                     saldoVorher);
    StandStimmt();
    // The pane keeps the other planned booking.
    const QList<int> nachher = KursivIds(f);
    ASSERT_EQ(nachher.size(), 1);
    EXPECT_FALSE(nachher.contains(kursivTaschengeld));
    EXPECT_TRUE(f->Panelkursiv->isVisible());
    QCoreApplication::processEvents();
    Grab(w.get(), QStringLiteral("kursive-buchungen.png"));
}

TEST_F(KursiveE2E, ManualAssignmentAndTakeOverFromTheCentresCommands)
{
    TFormBuchungscenter* f = Centre();
    ASSERT_NE(f, nullptr);
    w->resize(1400, 900);
    QCoreApplication::processEvents();
    ASSERT_EQ(KursivIds(f).size(), 2);
    // The real booking in the list, the planned one in the pane: equal amounts, one row, the direct question.
    f->RefreshBuchungsliste(false, realTaschengeld);
    ASSERT_EQ(f->FokusBuchungID(), realTaschengeld);
    KlickeZeile(f->DBGridkrusiveBuchungsliste, kursivTaschengeld);
    Antworten({mrYes});
    f->Befehl(QStringLiteral("mKursivManuellZuweisen"));
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Möchten Sie:\r\nKursive Buchung direkt der Bank-Buchung  zuweisen?"));
    EXPECT_EQ(Standort(kursivTaschengeld), 3);
    EXPECT_FALSE(Gibt(realTaschengeld));
    StandStimmt();

    // The other one taken over as it stands: the balance moves by its amount.
    const QList<int> rest = KursivIds(f);
    ASSERT_EQ(rest.size(), 1);
    const double betrag = Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(rest.first())).toDouble();
    const double saldoVorher = Wert(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID = 1 AND Standort = 3 AND SplittID = 0")).toDouble();
    KlickeZeile(f->DBGridkrusiveBuchungsliste, rest.first());
    Antworten({mrYes});
    f->Befehl(QStringLiteral("mKursivUebernehmen"));
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Soll die markierte kursive Buchung in das Konto übernommen werden?"));
    EXPECT_EQ(Standort(rest.first()), 3);
    EXPECT_NEAR(Wert(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID = 1 AND Standort = 3 AND SplittID = 0")).toDouble(),
                saldoVorher + betrag, 0.001);
    StandStimmt();
    // No planned booking left: the pane goes, and the list focuses the one taken over.
    EXPECT_FALSE(f->Panelkursiv->isVisible());
    EXPECT_EQ(f->FokusBuchungID(), rest.first());
}

TEST_F(KursiveE2E, TakingOverSixBookingsShowsTheProgressWindowFiveDoNot)
{
    // Four more planned bookings: six in all.
    for (int i = 0; i < 4; ++i)
        Wert(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, Standort, Status, "
                            "SplittID, KategorieID1, Art, Stand) SELECT Max(BuchungID) + 1, 1, %1, %1, -%2, 'EUR', 'Erwartet %2', 2, 0, 0, 0, 0, 0 "
                            "FROM Buchung")
                 .arg(monatsErster)
                 .arg(i + 1));
    TFormBuchungscenter* f = Centre();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(KursivIds(f).size(), 6);
    const auto uebernimm = [&](QList<int> ids) {
        for (int i = 0; i < ids.size(); ++i)
            KlickeZeile(f->DBGridkrusiveBuchungsliste, ids[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        EXPECT_EQ(f->KursiveAuswahl().size(), ids.size());
        bool fortschritt = false;
        QTimer spaeher;
        spaeher.setInterval(0);
        // The take-over's own window; the running balances' recomputation shows one of its own.
        QObject::connect(&spaeher, &QTimer::timeout, [&] {
            if (TFormFortschrittsanzeige* p = Fortschrittsanzeige();
                p && p->isVisible() && p->lblFreitext1->text() != QLatin1String("Neuberechnung des Kontosaldenverlaufs"))
                fortschritt = true;
        });
        spaeher.start();
        Antworten({mrYes});
        f->Befehl(QStringLiteral("mKursivUebernehmen"));
        spaeher.stop();
        for (int id : ids)
            EXPECT_EQ(Standort(id), 3);
        return fortschritt;
    };
    const QList<int> alle = KursivIds(f);
    EXPECT_FALSE(uebernimm(alle.mid(0, 5)));
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Sollen die markierten kursiven Buchungen in das Konto übernommen werden?"));
    // Five more for the second round.
    for (int i = 0; i < 5; ++i)
        Wert(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, Standort, Status, "
                            "SplittID, KategorieID1, Art, Stand) SELECT Max(BuchungID) + 1, 1, %1, %1, -%2, 'EUR', 'Noch erwartet %2', 2, 0, 0, 0, 0, "
                            "0 FROM Buchung")
                 .arg(monatsErster)
                 .arg(i + 1));
    f->LoadKursiveBuchungen();
    ASSERT_EQ(KursivIds(f).size(), 6);
    EXPECT_TRUE(uebernimm(KursivIds(f)));
    StandStimmt();
}

TEST_F(KursiveE2E, EditingAPlannedBookingOpensItInTheOrderDialog)
{
    TFormBuchungscenter* f = Centre();
    ASSERT_NE(f, nullptr);
    KlickeZeile(f->DBGridkrusiveBuchungsliste, kursivTaschengeld);
    int gezeigt = 0, datensatz = 0, modus = 0, art = 0;
    QTimer schliesser;
    schliesser.setInterval(0);
    QObject::connect(&schliesser, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<payments::TFormNeuerAuftrag*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            ++gezeigt;
            datensatz = d->FDatensatzID;
            modus = d->m.Modus;
            art = d->m.Art;
            Grab(d, QStringLiteral("kursive-buchung-bearbeiten.png"));
            d->done(mrCancel);
        }
    });
    schliesser.start();
    f->Befehl(QStringLiteral("mKursivBearbeiten"));
    schliesser.stop();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(datensatz, kursivTaschengeld);
    EXPECT_EQ(modus, payments::Modus::Bearbeiten);
    // An expense is edited as a transfer.
    EXPECT_EQ(art, payments::Auftragsart::Ueberweisung);
    // Cancelled: the planned booking stays as it was.
    EXPECT_EQ(Standort(kursivTaschengeld), 2);
    EXPECT_EQ(KursivIds(f).size(), 2);
}

TEST_F(KursiveE2E, TheDeleteKeyInThePaneDeletesThePlannedBookingAfterAsking)
{
    TFormBuchungscenter* f = Centre();
    ASSERT_NE(f, nullptr);
    const int realVorher = Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Standort = 3")).toInt();
    KlickeZeile(f->DBGridkrusiveBuchungsliste, kursivTaschengeld);
    // Declined: it stays.
    Antworten({mrNo});
    QTest::keyClick(f->DBGridkrusiveBuchungsliste, Qt::Key_Delete);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Möchten Sie die erwartete Buchung wirklich löschen?"));
    EXPECT_TRUE(Gibt(kursivTaschengeld));
    KlickeZeile(f->DBGridkrusiveBuchungsliste, kursivTaschengeld);
    Antworten({mrYes});
    QTest::keyClick(f->DBGridkrusiveBuchungsliste, Qt::Key_Delete);
    EXPECT_FALSE(Gibt(kursivTaschengeld));
    EXPECT_EQ(KursivIds(f).size(), 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Standort = 3")).toInt(), realVorher);
}

TEST_F(KursiveE2E, ThePaneIsOnlyForOneAccountAndItsHeightIsKept)
{
    TFormBuchungscenter* f = Centre();
    ASSERT_NE(f, nullptr);
    w->resize(1400, 900);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->Panelkursiv->isVisible());
    // Pulled shut, the stored height is unset; the next load shows the designed height.
    f->Splitterkursive->setSizes({f->PanelBuchungsliste->height(), 0});
    f->SplitterkursiveMoved();
    EXPECT_EQ(ObjUser().GetSplitterBuchungPos(), -1);
    f->LoadKursiveBuchungen();
    EXPECT_GT(f->Splitterkursive->sizes().value(1), 0);
    // Every account at once: no pane.
    RunMainAction(action::ShowBuchungscenter, 0);
    ASSERT_EQ(FormBuchungscenter(), f);
    EXPECT_EQ(f->KontoID(), 0);
    EXPECT_FALSE(f->Panelkursiv->isVisible());
}

} // namespace
