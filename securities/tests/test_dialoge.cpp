// The dialogs of master data, quotes and orders on the shared test database, driven as a user would.
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "controls/autocomplete/frmFrameIEAutovervollstaendigung.h"
#include "securities/frmNeueOrder.h"
#include "securities/frmWertpapierDialoge.h"
#include "securities/tests/SecuritiesFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace px::securities {
namespace {

using test::SecuritiesFixture;
namespace db = test::testdb;

struct Dialoge : SecuritiesFixture {};

TEST_F(Dialoge, FactorFollowsTheTypeAndAnOddFactorIsAskedAbout)
{
    TFormNeuesWertpapier f;
    ASSERT_TRUE(f.Init(0, 0));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Neues Wertpapier anlegen"));
    EXPECT_EQ(f.peLand->currentText(), QStringLiteral("Deutschland"));
    f.peTyp->setCurrentIndex(ListIndexAusTyp(WpTyp::Anleihe));
    EXPECT_EQ(f.cyedKursfaktor->Zahl(), 100);
    f.peTyp->setCurrentIndex(ListIndexAusTyp(WpTyp::Aktie));
    EXPECT_EQ(f.cyedKursfaktor->Zahl(), 1);
    f.edName->setText(QStringLiteral("Zehntel AG"));
    f.edWKN->setText(QStringLiteral("ZEHN10"));
    f.cyedKursfaktor->SetZahl(10);
    // Ja: correct it, nothing stored; Nein: stored with 10.
    Answers({mrYes, mrNo});
    EXPECT_FALSE(f.btnOKClick());
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM Wertpapiere WHERE WKN='ZEHN10'")), 0);
    EXPECT_TRUE(f.btnOKClick());
    EXPECT_EQ(Double(QStringLiteral("SELECT Kursfaktor FROM Wertpapiere WHERE WKN='ZEHN10'")), 10);
    EXPECT_EQ(f.Ergebnis(), Int(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE WKN='ZEHN10'")));
}

TEST_F(Dialoge, EditingACurrencyEntryIsRefused)
{
    const int usd = Int(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE Wertpapiertyp=7 AND WKN='USD'"));
    EXPECT_EQ(ExecWertpapierDialog(1, usd, false), -1);
    ASSERT_EQ(boxes->requests().size(), 1);
}

TEST_F(Dialoge, CancellingTheListChoosesNothing)
{
    const auto schliessen = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto* f = qobject_cast<TFormWertpapiere*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            EXPECT_GE(f->Zeilen(), 2);
            f->SetzeAktuelle(db::WertpapierFonds);
            (ok ? f->btnOK : f->btnAbbrechen)->click();
        });
    };
    schliessen(false);
    EXPECT_EQ(ExecWertpapierListe(0), -1);
    schliessen(true);
    EXPECT_EQ(ExecWertpapierListe(0), db::WertpapierFonds);
}

TEST_F(Dialoge, QuoteDialogStaysOpenOnADayWithAQuote)
{
    TFormNeuerKurs f;
    f.Init(db::WertpapierAktie, 1);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Neuen Kurs eingeben"));
    EXPECT_EQ(f.lblWertpapier->text(), QStringLiteral("Beispiel AG"));
    f.cyedKurs->SetZahl(61.5);
    EXPECT_TRUE(f.btnOKClick());
    EXPECT_FALSE(f.btnOKClick());
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, kKursExistiert);
    f.deDatum->setDate(QDate(2024, 12, 31));
    EXPECT_FALSE(f.btnOKClick());
}

TEST_F(Dialoge, NewQuoteForTheSelectionNeedsExactlyOneRow)
{
    int wpid = 0;
    EXPECT_FALSE(ExecNeuerKursFuerAuswahl({db::WertpapierAktie, db::WertpapierFonds}, QStringLiteral("Wertpapier"), wpid));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Neuer Kurs: Es darf nur 1 Wertpapier markiert sein!"));
    EXPECT_EQ(wpid, 0);
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TFormNeuerKurs*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->cyedKurs->SetZahl(63.25);
        f->btnOK->click();
    });
    EXPECT_TRUE(ExecNeuerKursFuerAuswahl({db::WertpapierFonds}, QStringLiteral("Wertpapier"), wpid));
    EXPECT_EQ(wpid, db::WertpapierFonds);
    EXPECT_EQ(Double(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID=%1").arg(db::WertpapierFonds)), 63.25);
}

TEST_F(Dialoge, OrderDialogPresetsTotalsAndLayout)
{
    TFormNeueOrder f;
    f.InitOrder(OrderModus::Order, db::Wertpapierdepot);
    EXPECT_EQ(f.EditDepot->text(), QStringLiteral("Wertpapierdepot"));
    EXPECT_EQ(f.deValuta->date(), QDate(2025, 1, 17));  // Wednesday -> Friday
    f.deSchlusstag->setDate(QDate(2025, 1, 16));        // Thursday -> Monday
    EXPECT_EQ(f.deValuta->date(), QDate(2025, 1, 20));
    f.ZeigeWertpapier(db::WertpapierAktie);
    EXPECT_EQ(f.edWKN->text(), QStringLiteral("BSP100"));
    EXPECT_EQ(f.cyedAnzahlAlte->Zahl(), 10);
    EXPECT_EQ(f.edBemerkung->text(), QStringLiteral("Ankauf: Beispiel AG"));
    EXPECT_FALSE(f.PanelGebuehren->isHidden());
    f.cyedStueckzahl->SetZahl(10);
    f.cyedKurs->SetZahl(50);
    f.cyedSpesen->SetZahl(5);
    EXPECT_EQ(f.cyedGesamtsumme->Zahl(), -505);
    // A sale starts with the whole holding.
    f.peTransaktionstyp->setCurrentIndex(OrderListe::Verkauf);
    EXPECT_EQ(f.cyedStueckzahl->Zahl(), 10);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Verkauf eingeben"));
    // A split shows old and new pieces instead of price and settlement account.
    f.peTransaktionstyp->setCurrentIndex(OrderListe::Splitting);
    EXPECT_FALSE(f.PanelSplitting->isHidden());
    EXPECT_TRUE(f.SubKurs->isHidden());
    EXPECT_TRUE(f.SubVerrechnung->isHidden());
    f.cyedAnzahlNeue->SetZahl(10);
    EXPECT_EQ(f.cyedSplitGesamt->Zahl(), 20);
    EXPECT_EQ(f.cyedGesamtsumme->Zahl(), -5);
}

TEST_F(Dialoge, ASaleBeyondTheHoldingIsAskedAboutFirst)
{
    TFormNeueOrder f;
    f.InitOrder(OrderModus::Order, db::Wertpapierdepot);
    f.peTransaktionstyp->setCurrentIndex(OrderListe::Verkauf);
    f.ZeigeWertpapier(db::WertpapierAktie);
    f.cyedStueckzahl->SetZahl(15);
    f.cyedKurs->SetZahl(60);
    const QString zahl = QStringLiteral("SELECT Count(*) FROM DepotOrder WHERE WertpapierID=900");
    const int vorher = Int(zahl);
    Answers({mrNo});
    EXPECT_FALSE(f.PruefenUndSpeichern());
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests().first().text.startsWith(QStringLiteral("Der Depotbestand beträgt nur 10,00000.")));
    EXPECT_EQ(Int(zahl), vorher);
    Answers({mrYes});
    EXPECT_TRUE(f.PruefenUndSpeichern());
    EXPECT_GT(f.Ergebnis(), 0);
    EXPECT_EQ(Double(QStringLiteral("SELECT Sum(Nennwert) FROM DepotOrder WHERE WertpapierID=900 AND OrderTyp<18")), -5);
}

TEST_F(Dialoge, CouponPresetsTaxesFromTheIncome)
{
    TFormNeueOrder f;
    f.InitOrder(OrderModus::Kupon, db::Wertpapierdepot);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Kupon"));
    f.ZeigeWertpapier(db::WertpapierAktie);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Kupon/Dividende"));
    EXPECT_TRUE(f.peTransaktionstyp->isHidden());
    EXPECT_FALSE(f.PanelSteuer->isHidden());
    EXPECT_EQ(f.cyedDivStueck->Zahl(), 10);
    f.cyedDivProStueck->SetZahl(2.5);
    EXPECT_EQ(f.cyedDivGesamt->Zahl(), 25);
    EXPECT_EQ(f.cyedKESt->Zahl(), 5);
    EXPECT_EQ(f.cyedSolZ->Zahl(), 0.275);
    EXPECT_EQ(toCents(f.cyedGesamtsumme->Zahl()), 1973);  // 25 - 5 - 0.275, rounded half up
    f.cyedDivGesamt->SetZahl(40);
    EXPECT_EQ(f.cyedDivProStueck->Zahl(), 4);
    EXPECT_EQ(f.cyedKESt->Zahl(), 8);
}

TEST_F(Dialoge, TheSelectedRowsSecurityIsTakenOnRequest)
{
    Answers({mrYes});
    int gezeigt = -1;
    QTimer::singleShot(0, [&] {
        TFormNeueOrder* f = FormNeueOrder();
        ASSERT_NE(f, nullptr);
        gezeigt = f->WPID();
        EXPECT_EQ(f->btnedWertpapier->text(), QStringLiteral("Beispiel AG"));
        // The first asset account is the insurance depot: the dialog stores nothing there.
        EXPECT_EQ(f->EditDepot->text(), QStringLiteral("Versicherungen"));
        EXPECT_EQ(f->Modus(), OrderModus::Sachwert);
        f->btnAbbrechen->click();
    });
    // An account that is no depot: the first asset account stands in.
    EXPECT_EQ(ExecNeueOrder(OrderModus::Order, db::Giro, QStringLiteral("BSP100"), QString(), false), 0);
    EXPECT_EQ(gezeigt, db::WertpapierAktie);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Soll das Wertpapier der markierten Zeile übernommen werden?"));
}

TEST_F(Dialoge, TypingAWknOpensTheListAndEnterTakesTheSecurity)
{
    TFormNeueOrder f;
    f.InitOrder(OrderModus::Order, db::Wertpapierdepot);
    f.show();
    f.edWKN->setFocus();
    QTest::keyClicks(f.edWKN, QStringLiteral("BSP"));
    ASSERT_NE(f.FrameIEAutovervollstaendigung1, nullptr);
    EXPECT_TRUE(f.FrameIEAutovervollstaendigung1->isVisible());
    EXPECT_EQ(f.FrameIEAutovervollstaendigung1->ListModel()->rowCount(), 1);
    QTest::keyClick(f.edWKN, Qt::Key_Return);
    EXPECT_FALSE(f.FrameIEAutovervollstaendigung1->isVisible());
    EXPECT_EQ(f.edWKN->text(), QStringLiteral("BSP100"));
    EXPECT_EQ(f.WPID(), db::WertpapierAktie);
}

TEST_F(Dialoge, AnOrderWithoutAnyDepotOpensNoDialog)
{
    exec(QStringLiteral("DELETE FROM KontoIntern WHERE KontoTyp>=400 AND KontoTyp<>601"));
    EXPECT_EQ(ExecNeueOrder(0, 0, QString(), QString(), false), 0);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Es sind noch keine Depots angelegt!"));
}

} // namespace
} // namespace px::securities
