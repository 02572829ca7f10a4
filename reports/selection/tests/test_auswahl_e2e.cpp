// The evaluations end to end on the sample database through the program's own wiring: the overview
// command, group 2's asset overview, group 4's comparison, the month closing written to PDF, an own
// evaluation deleted from group 7, the income-surplus statement after loading its tree through the
// tree dialog, and the VAT page for the last quarter through the period dialog, printed.
#include "../../../bookings/tests/ProgrammAmBeispiel.h"

#include "base/NumberDate.h"
#include "bookings/categories/frmBaumDetails.h"
#include "entities/reports/uDzoBerichte.h"
#include "planning/period/frmAuswahlZeitraum.h"
#include "platform/Paths.h"
#include "reports/closing/frmFrameAbschluss.h"
#include "testsupport/MenuWalk.h"
#include "reports/evaluation/frmAuswertung.h"
#include "reports/evaluation/frmFrameAuswertung.h"
#include "reports/overview/frmSonderansicht.h"
#include "reports/overview/uVermoegen.h"
#include "reports/print/frmDruDlg.h"
#include "reports/print/tests/PdfLesen.h"
#include "reports/print/tests/TestDrucker.h"
#include "reports/selection/frmAuswertungsauswahl.h"
#include "reports/tax/frmSteuerSeiten.h"
#include "reports/tax/uSteuerBerechnung.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"

#include <QApplication>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

using namespace px;
using namespace px::reports;
using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

namespace {

class BerichteE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    // The sample's bookings end on the day it was built: that day is today here, so the current
    // and last month hold bookings.
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        heute = QDate(1899, 12, 30).addDays(qint64(Wert(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE Standort = 3")).toDouble()));
        platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    }
    QDate heute;
    static QString TitelVon(int typ, int ansicht)
    {
        return Wert(QStringLiteral("SELECT BerichtTitel FROM Berichte WHERE BerichtTyp = %1 AND Ansicht = %2").arg(typ).arg(ansicht)).toString();
    }
    // The selection page of a group through the overview, as the user goes there.
    TFormAuswertungsAuswahl* Gruppe(int gruppe)
    {
        EXPECT_TRUE(UeberMenue(QStringLiteral("mUebersichtAuswertung")));
        TFormAuswertungUebersicht* u = FormAuswertungUebersicht();
        EXPECT_NE(u, nullptr);
        if (!u)
            return nullptr;
        for (int r = 0; r < u->Modell->rowCount(); ++r)
            if (u->Modell->item(r, 0)->data(Qt::UserRole).toInt() == gruppe)
                u->Grid->selectRow(r);
        u->Grid->setFocus();
        QTest::keyClick(u->Grid, Qt::Key_Return);
        QCoreApplication::processEvents();
        TFormAuswertungsAuswahl* a = FormAuswertungsAuswahl();
        EXPECT_NE(a, nullptr);
        if (a) {
            EXPECT_EQ(a->Gruppe(), gruppe);
        }
        return a;
    }
    // Enter on the row of this title.
    static void Oeffne(TFormAuswertungsAuswahl* a, const QString& titel)
    {
        int zeile = -1;
        for (int r = 0; r < a->Zeilen().size(); ++r)
            if (a->Zeilen()[r].titel == titel)
                zeile = r;
        ASSERT_GE(zeile, 0) << titel.toStdString();
        a->Grid->setFocus();
        a->Grid->selectRow(zeile);
        QTest::keyClick(a->Grid, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static TFrameSonderansicht* Sonder()
    {
        TFormAuswertung* f = FormAuswertung();
        return f && f->Frame() ? f->Frame()->findChild<TFrameSonderansicht*>(QStringLiteral("Sonderansicht")) : nullptr;
    }
    static QString Datei(const QString& name) { return QDir(QStringLiteral(PX_SCREENS_DIR)).filePath(name); }
    // Loads a statement tree file of the data folder into a free tree through the tree dialog.
    static void BaumLaden(int baum, const QString& datei)
    {
        bookings::TFormBaumDetails dialog;
        dialog.SetDateiFrage([datei](bool, const QString&) { return QDir(platform::installDataDir()).filePath(datei); });
        ASSERT_TRUE(dialog.Importieren(baum));
        dialog.accept();
    }
    static int KategorieIn(int baum, const QString& name)
    {
        return Wert(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE BaumID = %1 AND Kategoriename = '%2'").arg(baum).arg(name)).toInt();
    }
    static void Geschaeft(int id, const QDate& tag, double betrag, double mwst, int baum, int kategorie)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Standort, SplittID, KategorieID1, "
                                     "Art, MWSTSatz, KategorieID%1) VALUES (%2, 1, %3, %3, %4, 'EUR', 3, 0, 0, 0, %5, %6)")
                          .arg(baum)
                          .arg(id)
                          .arg(toDayNumber(tag))
                          .arg(betrag, 0, 'f', 2)
                          .arg(mwst)
                          .arg(kategorie));
        q->ExecSql();
    }
};

// The month closing from the menu: its figures carry thousands points, and its halves follow the
// window's width.
TEST_F(BerichteE2E, DerMonatsabschlussAusDemMenue)
{
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Auswertung"), QStringLiteral("Monats-/Jahresabschlüsse")}));
    TFormAuswertungsAuswahl* a = FormAuswertungsAuswahl();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Gruppe(), 6);
    Oeffne(a, QStringLiteral("Aktueller Monatsabschluss"));
    ASSERT_NE(Sonder(), nullptr);
    TFrameAbschluss* f = Sonder()->Abschluss;
    ASSERT_NE(f, nullptr);
    const TAbschluss& d = f->Daten();
    // The sample's salary month: more than a thousand euros in, shown with the point.
    const qint64 ein = std::max(d.p[0].einnahmen, d.p[1].einnahmen);
    ASSERT_GE(ein, 100000);
    QLabel* label = ein == d.p[0].einnahmen ? f->LabelZ1Ein : f->LabelZ2Ein;
    EXPECT_EQ(label->text(), AbschlussBetrag(ein));
    EXPECT_TRUE(label->text().contains(QLatin1Char('.'))) << label->text().toStdString();
    // Side by side where the halves hold the pies and figures, else one below the other.
    for (int breite : {1900, 1300, 900}) {
        w->resize(breite, 800);
        QCoreApplication::processEvents();
        const TAbschlussSpalten s = AbschlussSpalten(f->PanelBreite());
        EXPECT_EQ(f->Untereinander(), breite < 1900) << breite;
        if (f->Untereinander()) {
            EXPECT_EQ(f->DBGridKatMonat2->x(), f->DBGridKatMonat1->x()) << breite;
            EXPECT_EQ(f->ChartMonat1->width(), f->PanelBreite() - 2 * s.links) << breite;
        } else {
            EXPECT_EQ(f->DBGridKatMonat2->x() - f->DBGridKatMonat1->x(), s.rechts - s.links) << breite;
            EXPECT_EQ(f->ChartMonat1->width(), s.breite) << breite;
        }
    }
}

TEST_F(BerichteE2E, UebersichtVermoegenVergleichAbschlussUndEigene)
{
    // Group 2: "Aktuelles Gesamtvermögen" opens the window with the asset overview.
    TFormAuswertungsAuswahl* a = Gruppe(2);
    ASSERT_NE(a, nullptr);
    Grab(w.get(), QStringLiteral("auswertungsauswahl.png"));
    Oeffne(a, QStringLiteral("Aktuelles Gesamtvermögen"));
    ASSERT_NE(Sonder(), nullptr);
    EXPECT_FALSE(Sonder()->Vermoegen.isEmpty());
    for (const auto& z : Sonder()->Vermoegen)
        EXPECT_NE(z.kontoname, QStringLiteral("Meilenkonto Fluglinie"));
    // The sample's loan is on automatic: three months on, the plan's balance after three instalments,
    // not the booked payout.
    const double spaeter = toDayNumber(heute.addMonths(3));
    bool kredit = false;
    for (const TKontoWert& k : LeseKontoWerte(20, std::nullopt, spaeter))
        if (k.id == 5) {
            kredit = true;
            ASSERT_TRUE(shell::ShellDienste().KreditStand);
            EXPECT_EQ(k.cent, std::llround(shell::ShellDienste().KreditStand(5, spaeter) * 100));
            EXPECT_GT(k.cent, -1200000);
            EXPECT_LT(k.cent, -1100000);
        }
    EXPECT_TRUE(kredit);

    // Group 4: the comparison by category.
    a = Gruppe(4);
    ASSERT_NE(a, nullptr);
    Oeffne(a, QStringLiteral("Vergleich nach Kategorien"));
    ASSERT_NE(Sonder(), nullptr);
    EXPECT_TRUE(Sonder()->Vergleich.fehler.isEmpty());
    EXPECT_FALSE(Sonder()->Vergleich.zeilen.isEmpty());
    EXPECT_EQ(Sonder()->Modell->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Letzter Monat"));

    // Group 6: the month closing, written to PDF from the window's work area.
    a = Gruppe(6);
    ASSERT_NE(a, nullptr);
    Oeffne(a, QStringLiteral("Aktueller Monatsabschluss"));
    ASSERT_NE(Sonder(), nullptr);
    ASSERT_NE(Sonder()->Abschluss, nullptr);
    EXPECT_GT(Sonder()->Abschluss->Daten().p[0].einnahmen, 0);
    Grab(w.get(), QStringLiteral("monatsabschluss.png"));
    const QString pdf = Datei(QStringLiteral("monatsabschluss.pdf"));
    QFile::remove(pdf);
    shell::SetPdfExportDialog([pdf](int, int optionen) { return shell::TPdfDialogResult{true, pdf, optionen & ~shell::pdfAnzeigen}; });
    EXPECT_TRUE(FormAuswertung()->Anker().contains(QStringLiteral("mPdfAusgabe")));
    shell::TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("mPdfAusgabe"));
    shell::SetPdfExportDialog(nullptr);
    const QString text = px::reports::test::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Einnahmen versus Ausgaben"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Sonder()->Abschluss->LabelZ1Ein->text())) << text.toStdString();

    // Group 7: the own evaluation deleted.
    const int vorher = Wert(QStringLiteral("SELECT Count(*) FROM Berichte WHERE Ansicht = 7")).toInt();
    ASSERT_GT(vorher, 0);
    a = Gruppe(7);
    ASSERT_NE(a, nullptr);
    a->Grid->selectRow(0);
    shell::TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("mLoeschen"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Berichte WHERE Ansicht = 7")).toInt(), vorher - 1);
}

TEST_F(BerichteE2E, UeberschussUndUmsatzsteuer)
{
    // The sample's side business: its statement trees and its bookings of the last quarter, net
    // 500.00 at 7 % and 800.00 at 19 % of revenue, 100.00 at 19 % and 50.00 at 7 % of costs.
    const QDate quartal(heute.year(), (heute.month() - 1) / 3 * 3 + 1, 1);
    const QDate vorquartal = quartal.addMonths(-3);
    for (const auto& [baum, name] : {std::pair{3, "Überschuss"}, std::pair{4, "Umsatzsteuer"}}) {
        EXPECT_EQ(Wert(QStringLiteral("SELECT Baumbezeichnung FROM Baum WHERE BaumID = %1").arg(baum)).toString(), QString::fromUtf8(name));
        EXPECT_EQ(Wert(QStringLiteral("SELECT Fest FROM Baum WHERE BaumID = %1").arg(baum)).toInt(), 2);
    }
    {
        const TUstVoranmeldung ust = BerechneUstVoranmeldung(DatenbankSummen(4, toDayNumber(vorquartal), toDayNumber(quartal.addDays(-1))));
        EXPECT_EQ(ust.Kz(QStringLiteral("86"))->netto, 50000);
        EXPECT_EQ(ust.Kz(QStringLiteral("86"))->steuer, 3500);
        EXPECT_EQ(ust.Kz(QStringLiteral("51"))->netto, 80000);
        EXPECT_EQ(ust.Kz(QStringLiteral("51"))->steuer, 15200);
        EXPECT_EQ(ust.Kz(QStringLiteral("66"))->steuer, 2250);
        EXPECT_EQ(ust.summe1, 18700);
        const TUeberschuss u = BerechneUeberschuss(DatenbankSummen(3, toDayNumber(vorquartal), toDayNumber(quartal.addDays(-1))));
        EXPECT_EQ(u.umsatzsteuer, 18700);
        EXPECT_EQ(u.vorsteuer, -2250);
        // 500.00 + 800.00 + 187.00 - 100.00 - 50.00 - 22.50
        EXPECT_EQ(u.ergebnis, 131450);
    }
    // Deleted and loaded again through the tree dialog; the sample's bookings lose their places in them.
    {
        bookings::TFormBaumDetails dialog;
        ASSERT_TRUE(dialog.Loeschen(3));
        ASSERT_TRUE(dialog.Loeschen(4));
        dialog.accept();
    }
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KategorieID3 > 0 OR KategorieID4 > 0")).toInt(), 0);
    BaumLaden(3, QStringLiteral("Ueberschuss.Tre"));
    BaumLaden(4, QStringLiteral("Umsatzsteuer.Tre"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Fest FROM Baum WHERE BaumID = 3")).toInt(), 2);
    // The previous month: 107.00 at 7 % and 119.00 at 19 % of revenue (one on its last day),
    // 59.50 at 19 % of office material.
    const QDate vormonat(heute.addMonths(-1).year(), heute.addMonths(-1).month(), 1);
    Geschaeft(800001, vormonat.addDays(4), 107.00, 7, 3, KategorieIn(3, QStringLiteral("Erlöse 7% Umsatzsteuer")));
    Geschaeft(800002, vormonat.addDays(vormonat.daysInMonth() - 1), 119.00, 19, 3, KategorieIn(3, QStringLiteral("Erlöse 16% Umsatzsteuer")));
    Geschaeft(800003, vormonat.addDays(11), -59.50, 19, 3, KategorieIn(3, QStringLiteral("Büromaterial")));
    // The last quarter on the VAT tree.
    Geschaeft(800004, vorquartal.addDays(33), 116.00, 16, 4, KategorieIn(4, QStringLiteral("zum Steuersatz 16 v.H. (KZ 51)")));
    Geschaeft(800005, quartal.addDays(-1), 107.00, 7, 4, KategorieIn(4, QStringLiteral("zum Steuersatz 7 v. H. (KZ 86)")));

    TFormAuswertungsAuswahl* a = Gruppe(5);
    ASSERT_NE(a, nullptr);
    Oeffne(a, TitelVon(15, 5));
    TFormUeberschuss* u = FormUeberschuss();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->LabelZeitraum->text(), QStringLiteral("Zeitraum von %1 bis %2")
                                            .arg(vormonat.toString(QStringLiteral("dd.MM.yyyy")),
                                                 vormonat.addDays(vormonat.daysInMonth() - 1).toString(QStringLiteral("dd.MM.yyyy"))));
    EXPECT_EQ(u->Ergebnis().umsatzsteuer, 700 + 1900);
    EXPECT_EQ(u->Ergebnis().vorsteuer, -950);
    // 100.00 + 100.00 + 26.00 - 50.00 - 9.50
    EXPECT_EQ(u->LabelErgebnis->text(), QStringLiteral("166,50 EUR"));
    QCoreApplication::processEvents();
    Grab(w.get(), QStringLiteral("ueberschuss.png"));

    a = Gruppe(5);
    Oeffne(a, TitelVon(14, 5));
    TFormUstVOranmeldung* v = FormUstVOranmeldung();
    ASSERT_NE(v, nullptr);
    // The period dialog: "Letztes Quartal", OK.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<planning::TFormAuswahlZeitraum*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->Knopf(5), Qt::LeftButton);
        d->btnOk->click();
    });
    shell::TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("m_Zeitraum"));
    EXPECT_EQ(v->LabelZeitraum->text(), QStringLiteral("Zeitraum von %1 bis %2")
                                            .arg(vorquartal.toString(QStringLiteral("dd.MM.yyyy")), quartal.addDays(-1).toString(QStringLiteral("dd.MM.yyyy"))));
    EXPECT_EQ(v->Ergebnis().summe1, 1600 + 700);
    EXPECT_EQ(v->Feld(QStringLiteral("KZ51"))->text(), QStringLiteral("100,00"));
    Grab(w.get(), QStringLiteral("ustva.png"));
    // Printed through the print dialog onto a test printer.
    QTemporaryDir druckOrdner;
    SetDruckerListe(std::make_shared<px::reports::test::TTestDrucker>(druckOrdner.path()));
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFormDruDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->BtnOKClick();
    });
    shell::TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("mDrucken"));
    SetDruckerListe(nullptr);
    const QStringList jobs = QDir(druckOrdner.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(jobs.size(), 1);
    const QString text = px::reports::test::PdfText(QDir(druckOrdner.path()).filePath(jobs.first()));
    EXPECT_TRUE(text.contains(QStringLiteral("Umsatzsteuer-Analyse"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("23,00"))) << text.toStdString();
}

} // namespace
