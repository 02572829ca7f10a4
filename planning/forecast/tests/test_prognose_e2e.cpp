// End to end on the sample database through the program's own wiring: "mPrognose" opens the forecast
// of all accounts over 12 months with its chart; a click on a schedule row marks that schedule's rows;
// a press on the chart goes to its day; a double-click opens the payments page on it; the start page's forecast balance is the forecast's;
// the sample's yearly rise and interest over 24 months; the PDF read back; a chosen column stays for the next page.
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "base/NumberDate.h"
#include "controls/grids/OutlGrid.h"
#include "controls/grids/frmFelderAuswahl.h"
#include "planning/tests/PdfAusgabe.h"
#include "planning/forecast/frmPrognoseKontostand.h"
#include "planning/pages/frmFrameTermin.h"
#include "planning/pages/frmTerminVerwaltung.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"

#include <QApplication>
#include <QLabel>
#include <QChartView>
#include <QPlainTextEdit>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScatterSeries>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace px;
using namespace px::planning;
using px::bookings::e2e::Wert;

namespace {
class PrognoseE2E : public px::bookings::e2e::ProgrammAmBeispiel {};
} // namespace

TEST_F(PrognoseE2E, MenuItemShowsAllAccountsOverTwelveMonths)
{
    const QDate gebaut = dateFromDayNumber(Wert(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE Standort = 3")).toDouble());
    platform::setFixedNow(QDateTime(gebaut, QTime(10, 0)));
    const shell::TCommandSource quelle = shell::TProgrammbefehle::Instance().FindComponent(QStringLiteral("mPrognose"));
    ASSERT_EQ(shell::ExecuteProgrammbefehl(quelle), shell::TCommandResult::Ran);
    QApplication::processEvents();
    TFormPrognoseKontostand* seite = FormPrognoseKontostand();
    ASSERT_NE(seite, nullptr);
    EXPECT_TRUE(seite->PanelForm->isVisible());
    EXPECT_EQ(seite->PanelUeberschrift->text(), QStringLiteral("    Finanzprognose: Alle Konten (Zeitraum: Heute +12 Monate)"));
    const auto& zeilen = seite->Prognose().Zeilen();
    ASSERT_GT(zeilen.size(), 12u);
    EXPECT_EQ(seite->Modell->rowCount(), int(zeilen.size()));
    EXPECT_EQ(seite->Series1->count(), int(zeilen.size()));
    const double alle = Wert(QStringLiteral("SELECT Sum(Kontostand) FROM KontoIntern WHERE KontoTyp <> 601")).toDouble();
    EXPECT_NEAR(zeilen.front().BetragEUR, alle, 0.005);
    EXPECT_NEAR(zeilen.back().StandEUR, seite->Prognose().Summe(), 0.005);
    // The pocket money, a monthly planning booking from next month on: twelve times.
    const int kTaschengeld = 17;
    int taschengeld = 0, zeileTg = -1;
    for (int i = 0; i < int(zeilen.size()); ++i)
        if (zeilen[size_t(i)].TerminID == kTaschengeld) {
            ++taschengeld;
            if (zeileTg < 0)
                zeileTg = i;
        }
    EXPECT_EQ(taschengeld, 12);
    // The first row is selected: grey markers on every row without a schedule and the red one.
    EXPECT_GT(seite->MarkerAnzahl(), 1);

    // A click on one of its rows marks all of them, the clicked one in red.
    ASSERT_GE(zeileTg, 0);
    seite->DBGridPrognose->scrollTo(seite->Modell->index(zeileTg, 4));
    QTest::mouseClick(seite->DBGridPrognose->viewport(), Qt::LeftButton, {}, seite->DBGridPrognose->visualRect(seite->Modell->index(zeileTg, 4)).center());
    EXPECT_EQ(seite->GewaehlterTermin(), kTaschengeld);
    EXPECT_EQ(seite->MarkerAnzahl(), taschengeld + 1);
    px::bookings::e2e::Grab(w.get(), QStringLiteral("prognose.png"));

    // The work area's PDF: the grid and the chart, read back.
    {
        const QString text = px::planning::test::PdfAusgabeAlsText([seite] { seite->OnAnchor(QStringLiteral("mPdfAusgabe")); });
        EXPECT_TRUE(text.contains(QStringLiteral("Aktueller Kontostand"))) << text.left(400).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Taschengeld")));
        EXPECT_TRUE(text.contains(QStringLiteral("Kontensaldenverlauf")));
    }

    // The interest trace of the overnight account stays in the page's hidden memo.
    EXPECT_FALSE(seite->Memo1->isVisibleTo(seite->PanelForm));
    EXPECT_TRUE(seite->Memo1->toPlainText().contains(QStringLiteral("Übertrag:"))) << seite->Memo1->toPlainText().left(300).toStdString();
    EXPECT_TRUE(seite->Memo1->toPlainText().startsWith(QStringLiteral("Datum:")));

    // The start page's forecast balance of the giro account at the forecast's end is the same
    // computation without the tax row.
    const auto& saldo = shell::ShellDienste().PrognoseSaldo;
    ASSERT_TRUE(bool(saldo));
    TPrognose giro(GlobalDatabase);
    // The loan's instalments are paid from the giro account: its plans count, the tax row does not.
    giro.StandardQuellen();
    giro.Steuer = {};
    giro.Auswahl = 1;
    giro.BerechnePrognose(seite->EndDatum());
    EXPECT_NEAR(saldo(1, seite->EndDatum()), giro.Summe(), 0.005);

    // Over 24 months: the pocket money rises by 3 % from the month a year after the sample's build,
    // and the overnight account earns its interest at each coming year end.
    TPrognose lang(GlobalDatabase);
    lang.BerechnePrognose(EndeInMonaten(24));
    QList<double> betraege;
    int zinsen = 0;
    for (const TPrognoseZeile& z : lang.Zeilen()) {
        if (z.TerminID == kTaschengeld)
            betraege << z.BetragEUR;
        if (z.Verwendungszweck == QLatin1String("Geschaetzte Wertsteigerung") && z.Inhaberkontoname == QLatin1String("Tagesgeld Demobank")) {
            ++zinsen;
            EXPECT_GT(z.BetragEUR, 0);
        }
    }
    ASSERT_EQ(betraege.size(), 24);
    EXPECT_NEAR(betraege[10], -20.0, 1e-9);
    EXPECT_NEAR(betraege[11], -20.6, 1e-9);
    EXPECT_NEAR(betraege[22], -20.6, 1e-9);
    EXPECT_NEAR(betraege[23], -20.0 * 1.03 * 1.03, 1e-9);
    EXPECT_GE(zinsen, 2);

    // A press on the chart at a point goes to the first row of its day.
    {
        const int ziel = int(zeilen.size()) / 2;
        const double tag = std::floor(zeilen[size_t(ziel)].Valuta);
        const QPointF punkt = seite->ChartPrognose->chart()->mapToPosition(seite->Series1->at(ziel), seite->Series1);
        QTest::mousePress(seite->ChartPrognose->viewport(), Qt::LeftButton, {}, seite->ChartPrognose->mapFromScene(punkt));
        QTest::mouseRelease(seite->ChartPrognose->viewport(), Qt::LeftButton, {}, seite->ChartPrognose->mapFromScene(punkt));
        const int r = seite->DBGridPrognose->currentIndex().row();
        ASSERT_GE(r, 0);
        EXPECT_EQ(std::floor(zeilen[size_t(r)].Valuta), tag);
        EXPECT_TRUE(r == 0 || std::floor(zeilen[size_t(r - 1)].Valuta) < tag);
        EXPECT_EQ(seite->AusgewaehlteZeilen(), QList<int>{r});
    }

    // A double-click opens the payments page on the schedule.
    QTest::mouseDClick(seite->DBGridPrognose->viewport(), Qt::LeftButton, {}, seite->DBGridPrognose->visualRect(seite->Modell->index(zeileTg, 4)).center());
    QApplication::processEvents();
    TFormTerminVerwaltung* zahlungen = FormTerminVerwaltung();
    ASSERT_NE(zahlungen, nullptr);
    EXPECT_TRUE(zahlungen->pnlFormWindow->isVisible());
    EXPECT_EQ(zahlungen->FrameTermin->AktuelleTerminID(), kTaschengeld);
}

// The work area's field choice adds a column; the layout lands in the forecast's report row, and a
// page built anew shows the column in the chosen place.
TEST_F(PrognoseE2E, ChosenColumnStaysForTheNextPage)
{
    const QDate gebaut = dateFromDayNumber(Wert(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE Standort = 3")).toDouble());
    platform::setFixedNow(QDateTime(gebaut, QTime(10, 0)));
    ASSERT_GT(Wert(QStringLiteral("SELECT Count(*) FROM Berichte WHERE BerichtTyp = 17")).toInt(), 0);
    ASSERT_EQ(shell::ExecuteProgrammbefehl(shell::TProgrammbefehle::Instance().FindComponent(QStringLiteral("mPrognose"))),
              shell::TCommandResult::Ran);
    QApplication::processEvents();
    TFormPrognoseKontostand* seite = FormPrognoseKontostand();
    ASSERT_NE(seite, nullptr);
    const QString empfaenger = QStringLiteral("Empfänger/Auftragg.");
    auto spalte = [](TFormPrognoseKontostand* s, const QString& caption) {
        controls::TNewCustomGrid* g = s->Raster();
        for (int c = 0; c < g->ColCount(); ++c)
            if (g->ColumnCaption(c) == caption)
                return c;
        return -1;
    };
    const int vorher = spalte(seite, empfaenger);
    ASSERT_GE(vorher, 0);
    EXPECT_FALSE(seite->Raster()->ColVisible(vorher));

    bool gewaehlt = false;
    QTimer::singleShot(0, seite, [&gewaehlt] {
        auto* d = qobject_cast<controls::TFormFelderauswahl*>(QApplication::activeModalWidget());
        if (!d)
            return;
        const auto treffer = d->ListBoxAuswahl()->findItems(QStringLiteral("Empfänger/Auftragg."), Qt::MatchExactly);
        if (treffer.size() == 1) {
            d->ListBoxAuswahl()->setCurrentItem(treffer.front());
            d->btnHinzuClick();
            gewaehlt = true;
        }
        d->BtnOk()->click();
    });
    seite->OnAnchor(QStringLiteral("mFelderAuswahl"));
    ASSERT_TRUE(gewaehlt);
    EXPECT_TRUE(seite->Raster()->ColVisible(spalte(seite, empfaenger)));
    EXPECT_TRUE(Wert(QStringLiteral("SELECT Felder FROM Berichte WHERE BerichtTyp = 17")).toString().contains(QStringLiteral(",4)")));

    // Another page, the form gone, then the forecast again.
    ASSERT_EQ(shell::ExecuteProgrammbefehl(shell::TProgrammbefehle::Instance().FindComponent(QStringLiteral("mPlanungUebersicht"))),
              shell::TCommandResult::Ran);
    QApplication::processEvents();
    frmPrognoseKontostand::destroyForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(FormPrognoseKontostand(), nullptr);
    ASSERT_EQ(shell::ExecuteProgrammbefehl(shell::TProgrammbefehle::Instance().FindComponent(QStringLiteral("mPrognose"))),
              shell::TCommandResult::Ran);
    QApplication::processEvents();
    TFormPrognoseKontostand* neu = FormPrognoseKontostand();
    ASSERT_NE(neu, nullptr);
    const int c = spalte(neu, empfaenger);
    ASSERT_GE(c, 0);
    EXPECT_TRUE(neu->Raster()->ColVisible(c));
    EXPECT_GT(neu->DBGridPrognose->columnWidth(c), 0);
    const auto& zeilen = neu->Prognose().Zeilen();
    ASSERT_EQ(neu->Modell->rowCount(), int(zeilen.size()));
    int treffer = 0;
    for (int r = 0; r < int(zeilen.size()); ++r)
        if (!zeilen[size_t(r)].Empfaenger.isEmpty()) {
            EXPECT_EQ(neu->Modell->index(r, c).data().toString(), zeilen[size_t(r)].Empfaenger);
            ++treffer;
        }
    EXPECT_GT(treffer, 0);
    px::bookings::e2e::Grab(w.get(), QStringLiteral("prognose_felder.png"));

    neu->OnAnchor(QStringLiteral("mStandardansicht"));
    EXPECT_FALSE(neu->Raster()->ColVisible(spalte(neu, empfaenger)));
    EXPECT_FALSE(Wert(QStringLiteral("SELECT Felder FROM Berichte WHERE BerichtTyp = 17")).toString().contains(QStringLiteral(",4)")));
}

// The forecast reached through the bar: every amount and balance shows whole in its column, and the
// orders the bank holds for the household (a standing order to the building society, a scheduled
// transfer to the travel agency) are expenses there, as on the payments page.
TEST_F(PrognoseE2E, AmountsShowWholeAndTheBanksOrdersAreExpenses)
{
    const QDate gebaut = dateFromDayNumber(Wert(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE Standort = 3")).toDouble());
    platform::setFixedNow(QDateTime(gebaut, QTime(10, 0)));
    w->resize(1400, 900);
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnPrognose")), Qt::LeftButton);
    QApplication::processEvents();
    TFormPrognoseKontostand* seite = FormPrognoseKontostand();
    ASSERT_NE(seite, nullptr);
    QTableView* g = seite->DBGridPrognose;
    QFont fett = g->font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    int geprueft = 0;
    for (int c = 0; c < seite->Modell->columnCount(); ++c) {
        const QString kopf = seite->Modell->headerData(c, Qt::Horizontal).toString();
        if (g->isColumnHidden(c) || (!kopf.startsWith(QStringLiteral("Betrag")) && !kopf.startsWith(QStringLiteral("Stand"))))
            continue;
        for (int r = 0; r < seite->Modell->rowCount(); ++r) {
            const QString text = seite->Modell->index(r, c).data().toString();
            // The cell's text area: the padding the grid leaves on both sides.
            EXPECT_LE(fm.horizontalAdvance(text), g->columnWidth(c) - 8) << kopf.toStdString() << " " << text.toStdString();
            ++geprueft;
        }
    }
    EXPECT_GT(geprueft, 20);
    // Every shown heading is whole, and the purposes and categories of the sample are not cut off.
    for (int c = 0; c < seite->Modell->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const QString kopf = seite->Modell->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(fm.horizontalAdvance(kopf), g->columnWidth(c) - 8) << kopf.toStdString();
        if (kopf == QStringLiteral("Verwendungszweck") || kopf == QStringLiteral("Kategorie"))
            for (int r = 0; r < seite->Modell->rowCount(); ++r) {
                const QString text = seite->Modell->index(r, c).data().toString();
                EXPECT_LE(fm.horizontalAdvance(text), g->columnWidth(c) - 8) << kopf.toStdString() << " " << text.toStdString();
            }
    }
    const auto& zeilen = seite->Prognose().Zeilen();
    int bank = 0;
    for (const auto& z : zeilen)
        if (z.Empfaenger == QStringLiteral("Bausparkasse Muster") || z.Empfaenger == QStringLiteral("Reisebüro Sonne")) {
            ++bank;
            EXPECT_LT(z.BetragEUR, 0) << z.Empfaenger.toStdString();
        }
    EXPECT_GT(bank, 1);
    // Every schedule names its account.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Termine WHERE Inhaberkontoname IS NULL OR Inhaberkontoname = '' OR Inhaberkontoname <> "
                                  "(SELECT Kontoname FROM KontoIntern WHERE KontoIntern.KontoID = Termine.KontoId)"))
                  .toInt(),
              0);
    px::bookings::e2e::Grab(w.get(), QStringLiteral("prognose-seite.png"));
}
