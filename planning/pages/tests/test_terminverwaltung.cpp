// The payments page's list and deletion on the shared test database: the views, the account filter,
// loan plans only with an amount, and deleting only after "Ja", orders held at the bank kept.
#include "planning/pages/frmFrameTermin.h"
#include "planning/pages/frmTerminVerwaltung.h"
#include "planning/pages/uTerminModell.h"
#include "planning/pages/uZahlungsAktionen.h"

#include "base/NumberDate.h"
#include "controls/grids/frmFelderAuswahl.h"
#include "data/database/uDzoDatabase.h"
#include "entities/settings/uObjUser.h"
#include "platform/Clock.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uTabellenDruck.h"
#include "shell/pdf/PdfExport.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

struct Zahlungsverwaltung : px::test::TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        exec(QStringLiteral("DELETE FROM Termine"));
        // id, account, kind, amount, held at the bank, split of
        const struct {
            int id, konto, art;
            double betrag;
            bool extern_;
            int splitt;
        } zeilen[] = {{1, db::Giro, 10, -700, false, 0}, {2, db::Giro, 11, -50, true, 0},  {3, db::Giro, 12, -20, false, 0},
                      {4, db::Giro, 13, -30, true, 0},   {5, db::Giro, 36, -15, false, 0}, {6, db::Giro, 35, -10, false, 0},
                      {7, db::Giro, 39, -400, false, 0}, {8, db::Giro, 39, 0, false, 0},   {9, db::Giro, 27, 0, false, 0},
                      {10, db::Bargeld, 10, -5, false, 0}, {11, db::Giro, 10, -300, false, 1}};
        for (const auto& z : zeilen)
            exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, NextTermin, Turnus, WocheMonat, AnfangsTag, Nachfragen, "
                                "NochFaellige, Extern, Empfaenger, BetragEUR, Status) VALUES (%1, %2, %3, %4, %5, 1, 0, 1, 0, 0, %6, 'Z%1', %7, 0)")
                     .arg(z.id)
                     .arg(z.konto)
                     .arg(z.art)
                     .arg(z.splitt)
                     .arg(toDayNumber(QDate(2024, 6, 1)))
                     .arg(z.extern_ ? -1 : 0)
                     .arg(z.betrag, 0, 'f', 2));
    }
    // Makes the schedule the grid's current and only selected row.
    static void Waehle(TFormTerminVerwaltung& seite, int terminId)
    {
        const int zeile = seite.FrameTermin->Modell->ZeileVon(terminId);
        ASSERT_GE(zeile, 0);
        seite.FrameTermin->DBGridTermine->setCurrentIndex(seite.FrameTermin->Modell->index(zeile, TTerminModell::Empfaenger));
        seite.FrameTermin->DBGridTermine->selectRow(zeile);
    }
    static QList<int> Ids(const QList<TZahlungsZeile>& l)
    {
        QList<int> ids;
        for (const TZahlungsZeile& z : l)
            ids << z.TerminID;
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

} // namespace

TEST_F(Zahlungsverwaltung, ViewsAndAccountFilter)
{
    const struct {
        const char* name;
        int ansicht, konto;
        QList<int> ids;
    } faelle[] = {{"all", Ansicht::Alle, 0, {1, 2, 3, 4, 5, 6, 7, 9, 10}},
                  {"held at the bank", Ansicht::Bankseitig, 0, {2, 4}},
                  {"kept by the program", Ansicht::Intern, 0, {1, 3, 10}},
                  {"planning only", Ansicht::Planung, 0, {5, 6}},
                  {"one account", Ansicht::Alle, db::Bargeld, {10}}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Ids(ZahlungsListe(GlobalDatabase, f.ansicht, f.konto)), f.ids);
    }
    // Held at the bank: the account's view with reversed sign, executed by the bank.
    for (const TZahlungsZeile& z : ZahlungsListe(GlobalDatabase, Ansicht::Bankseitig, 0)) {
        EXPECT_GT(z.Betrag, 0);
        EXPECT_EQ(z.Ausfuehrung, -2);
    }
}

// An occurrence booked ahead within the lead time is not "zuletzt ausgeführt" before its day.
TEST_F(Zahlungsverwaltung, TheLastExecutionIsNoDayAfterToday)
{
    platform::setFixedNow(QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    const auto tag = [](int j, int m, int t) { return toDayNumber(QDate(j, m, t)); };
    const struct {
        int id;
        double start, letzte, gezeigt;
    } faelle[] = {{1, tag(2027, 1, 1), tag(2027, 1, 1), 0},                // made today, first day ahead: none yet
                  {3, tag(2026, 10, 1), tag(2027, 1, 1), tag(2026, 12, 1)}, // running: the step before
                  {10, tag(2026, 10, 1), tag(2026, 12, 1), tag(2026, 12, 1)}}; // in the past: as stored
    for (const auto& f : faelle)
        exec(QStringLiteral("UPDATE Termine SET StartDatum = %1, LetzteAusfuehrung = %2, AnfangsTag = 1 WHERE TerminID = %3")
                 .arg(f.start)
                 .arg(f.letzte)
                 .arg(f.id));
    const QList<TZahlungsZeile> zeilen = ZahlungsListe(GlobalDatabase, Ansicht::Alle, 0);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.id);
        const auto z = std::find_if(zeilen.begin(), zeilen.end(), [&](const TZahlungsZeile& r) { return r.TerminID == f.id; });
        ASSERT_NE(z, zeilen.end());
        EXPECT_EQ(std::floor(z->LetzteAusfuehrung), f.gezeigt);
    }
    platform::resetClock();
}

TEST_F(Zahlungsverwaltung, OnlyYesDeletesAndDecliningTheBankQuestionKeepsItsOrders)
{
    TFormTerminVerwaltung seite;
    seite.LoadListe();
    ASSERT_EQ(seite.FrameTermin->Modell->rowCount(), 9);
    QTableView* grid = seite.FrameTermin->DBGridTermine;
    // Ctrl+A selects every row; only switching and deleting are offered for several.
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(seite.Ausgewaehlt().size(), 9);
    const TFreigaben f = seite.Freigaben();
    EXPECT_TRUE(f.Manuell && f.Automatisch && f.Loeschen);
    EXPECT_FALSE(f.Bearbeiten || f.Ausfuehren || f.Aussetzen || f.AlsAusgefuehrt || f.Eigenschaften);
    // Esc or closing the box answers neither Ja nor Nein: nothing goes.
    for (int antwort : {mrCancel, mrNo}) {
        Answers({antwort});
        seite.Loeschen();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine")).toInt(), 11) << antwort;
    }
    // "Ja", then the bank question closed: the orders held at the bank stay, the rest goes; the loan
    // plans take the account's automatic instalments along.
    exec(QStringLiteral("UPDATE KontoIntern SET KreditAuto = -1 WHERE KontoID = %1").arg(db::Giro));
    Answers({mrYes, mrCancel});
    seite.Loeschen();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE TerminID IN (2, 4)")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KreditAuto FROM KontoIntern WHERE KontoID = %1").arg(db::Giro)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE Vorgang IN (44, 54)")).toInt(), 0);
    EXPECT_EQ(boxes->requests().size(), 2u);
    EXPECT_EQ(seite.FrameTermin->Modell->rowCount(), 2);
    // The view box filters the list.
    seite.cbWahl->setCurrentIndex(1);
    EXPECT_EQ(seite.Ansicht(), Ansicht::Bankseitig);
    EXPECT_EQ(seite.FrameTermin->Modell->rowCount(), 2);
}

TEST_F(Zahlungsverwaltung, OrdersHeldAtTheBankGetTheirDeletionJobsAfterOneQuestion)
{
    struct Fall {
        const char* name;
        bool weiter, trotzdem;
        int auftraege, bleiben;
    } faelle[] = {{"declined: both stay", false, true, 0, 2},
                  {"the unsupported one without a job", true, false, 1, 0},
                  {"both with their jobs", true, true, 2, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("DELETE FROM Ausgangskorb"));
        exec(QStringLiteral("DELETE FROM Termine WHERE TerminID IN (1, 2, 4)"));
        exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, NextTermin, Turnus, WocheMonat, AnfangsTag, Extern, Empfaenger, "
                            "EmpfBLZ, EmpfKontonummer, Waehrung, BetragEUR, sNextTermin, sStartDatum, AuftragsIdentifikation, EndDatum) VALUES "
                            "(1, %1, 10, 0, %2, 1, 0, 1, 0, 'Z1', '', '', 'EUR', -700, 0, 0, '', 0), "
                            "(2, %1, 11, 0, %2, 1, 0, 1, -1, 'Z2', '10020030', '4711', 'EUR', -50, %3, %4, 'DA-77', 0), "
                            "(4, %1, 13, 0, %2, 0, 0, 1, -1, 'Z4', '10020030', '4711', 'EUR', -30, 0, 0, '', 0)")
                 .arg(db::Giro)
                 .arg(toDayNumber(QDate(2024, 6, 1)))
                 .arg(toDayNumber(QDate(2024, 5, 1)))
                 .arg(toDayNumber(QDate(2023, 1, 1))));
        QStringList fragen;
        TLoeschFragen lf;
        lf.externFortfahren = [&](const QString& t) {
            fragen << t;
            return f.weiter;
        };
        lf.unterstuetzt = [](int, int art) { return art == 11; };
        lf.trotzdem = [&](const QString& t) {
            fragen << t;
            return f.trotzdem;
        };
        const TLoeschErgebnis e = TermineLoeschen(GlobalDatabase, {2, 1, 4}, lf);
        EXPECT_EQ(e.auftraege, f.auftraege);
        EXPECT_TRUE(e.behalten.isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE TerminID IN (2, 4)")).toInt(), f.bleiben);
        // One question for both kinds, with the text of the first (a standing order).
        ASSERT_GE(fragen.size(), 1);
        EXPECT_TRUE(fragen[0].endsWith(QStringLiteral("Löschaufträge werden in das Onlinecenter gelegt.")));
        EXPECT_EQ(fragen.size(), f.weiter ? 2 : 1);
        if (f.weiter) {
            EXPECT_TRUE(fragen[1].contains(QStringLiteral("\"Terminauftrag löschen\" nach unseren Informationen nicht unterstützt")));
        }
        if (f.auftraege == 2) {
            // The standing order's job quotes the dates the bank reported.
            EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE Vorgang = 44 AND AkAktiv = 2 AND AkViewState = 1 AND AkEmpfBlz = '10020030' "
                                            "AND Int(Termin) = %1")
                                 .arg(toDayNumber(QDate(2024, 5, 1))))
                          .toInt(),
                      1);
            EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE Vorgang = 54")).toInt(), 1);
        }
    }
}

TEST_F(Zahlungsverwaltung, ARefusedDeletionJobKeepsTheOrderAndIsReported)
{
    // The outbox refuses a job for an account that does not exist.
    exec(QStringLiteral("UPDATE Termine SET KontoId = 999 WHERE TerminID = 2"));
    TLoeschFragen lf;
    lf.externFortfahren = [](const QString&) { return true; };
    lf.unterstuetzt = [](int, int) { return true; };
    const TLoeschErgebnis e = TermineLoeschen(GlobalDatabase, {2, 4}, lf);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE TerminID = 2")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE TerminID = 4")).toInt(), 0);
    ASSERT_EQ(e.behalten.size(), 1);
    EXPECT_TRUE(e.behalten[0].startsWith(QStringLiteral("Z2 (Fehler beim Schreiben einer externen Dauerauftragslöschung: Ungültige Konto-ID")))
        << e.behalten[0].toStdString();
    EXPECT_EQ(e.auftraege, 1);
}

TEST_F(Zahlungsverwaltung, EnableMatrixForOneRow)
{
    const auto zeile = [](int art, bool nachfragen, int ausfuehrung) {
        TZahlungsZeile z;
        z.Art = art;
        z.Nachfragen = nachfragen;
        z.Ausfuehrung = ausfuehrung;
        return z;
    };
    // Bearbeiten, Ausführen, Aussetzen, Als ausgeführt, Manuell, Automatisch, Eigenschaften, Prognose, Löschen
    const struct {
        const char* name;
        TZahlungsZeile z;
        std::array<bool, 9> an;
    } faelle[] = {{"manual standing order, due twice", zeile(10, true, 2), {true, true, true, false, false, true, true, true, true}},
                  {"manual, nothing due", zeile(10, true, 0), {true, false, false, false, false, true, true, true, true}},
                  {"automatic", zeile(10, false, -1), {true, false, false, false, true, false, true, true, true}},
                  {"planning, due", zeile(36, true, 1), {true, false, false, true, false, true, true, true, true}},
                  {"loan plan", zeile(39, false, -1), {false, false, false, false, false, false, false, false, true}}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const TFreigaben g = ZahlungsFreigaben(true, 1, &f.z);
        const std::array<bool, 9> ist{g.Bearbeiten, g.Ausfuehren, g.Aussetzen, g.AlsAusgefuehrt, g.Manuell, g.Automatisch, g.Eigenschaften, g.Prognose, g.Loeschen};
        EXPECT_EQ(ist, f.an);
    }
    const TFreigaben leer = ZahlungsFreigaben(false, 0, nullptr);
    EXPECT_FALSE(leer.Bearbeiten || leer.Loeschen);
    EXPECT_TRUE(leer.Prognose);
}

TEST_F(Zahlungsverwaltung, SkippingAndSwitchingExecution)
{
    const double juni = toDayNumber(QDate(2024, 6, 1)), juli = toDayNumber(QDate(2024, 7, 1));
    exec(QStringLiteral("UPDATE Termine SET Nachfragen = -1, NochFaellige = 2, LetzteAusfuehrung = %1 WHERE TerminID = 1").arg(toDayNumber(QDate(2024, 5, 1))));
    exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, NextTermin, Turnus, WocheMonat, AnfangsTag, EndDatum, Empfaenger, BetragEUR) VALUES "
                        "(20, %1, 27, 0, %2, 1, 0, 1, 0, 'Monatlich', 0), (21, %1, 27, 0, %2, 0, 0, 1, 0, 'Einmal', 0), "
                        "(22, %1, 27, 0, %2, 1, 0, 1, %3, 'Letzte', 0)")
             .arg(db::Giro)
             .arg(juni)
             .arg(juni + 10));
    const int buchungen = scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt();
    const QList<int> bleiben = TermineAussetzen(GlobalDatabase, {1, 3, 20, 21, 22, 2});
    EXPECT_EQ(bleiben, (QList<int>{1, 20, 2}));
    // The standing order counts the due date as done, without a booking.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LetzteAusfuehrung FROM Termine WHERE TerminID = 1")).toDouble(), juni);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt(), buchungen);
    // The one-time order goes; the reminder steps on; a one-time reminder and one past its end go.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE TerminID IN (3, 21, 22)")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NextTermin FROM Termine WHERE TerminID = 20")).toDouble(), juli);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LetzteAusfuehrung FROM Termine WHERE TerminID = 20")).toDouble(), juni);

    // Manual and automatic only for the program's and the planning kinds.
    EXPECT_EQ(NachfragenSetzen(GlobalDatabase, {1, 2, 5, 6, 7, 9}, true), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE Nachfragen <> 0")).toInt(), 3);
    EXPECT_EQ(NachfragenSetzen(GlobalDatabase, {1, 5, 6}, false), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE Nachfragen <> 0")).toInt(), 0);
}

TEST_F(Zahlungsverwaltung, AcknowledgingAReminder)
{
    // Monthly on the 1st from 1 April; today 15 May: April and May are due.
    const double april = toDayNumber(QDate(2024, 4, 1)), mai = toDayNumber(QDate(2024, 5, 1)), juni = toDayNumber(QDate(2024, 6, 1));
    const double heute = toDayNumber(QDate(2024, 5, 15));
    platform::setFixedNow(QDateTime(QDate(2024, 5, 15), QTime(9, 0)));
    const struct {
        const char* name;
        double ende;
        double letzte, next;
        TQuittung ergebnis;
    } faelle[] = {{"an earlier one steps on", 0, 0, april, TQuittung::Weiter},
                  {"the last one before its end deletes it", toDayNumber(QDate(2024, 5, 10)), april, mai, TQuittung::Geloescht}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("DELETE FROM Termine WHERE TerminID = 30"));
        exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, StartDatum, LetzteAusfuehrung, NextTermin, Turnus, WocheMonat, "
                            "AnfangsTag, EndDatum, Vorlaufzeit, Nachfragen, NochFaellige, Empfaenger, BetragEUR) VALUES (30, %1, 27, 0, %2, %3, %4, 1, 0, 1, "
                            "%5, 0, -1, 2, 'Zähler ablesen', 0)")
                 .arg(db::Giro)
                 .arg(april)
                 .arg(f.letzte)
                 .arg(f.next)
                 .arg(f.ende));
        EXPECT_EQ(ErinnerungQuittieren(GlobalDatabase, 30, heute), f.ergebnis);
        if (f.ergebnis == TQuittung::Weiter) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT NextTermin FROM Termine WHERE TerminID = 30")).toDouble(), mai);
            EXPECT_EQ(scalar(QStringLiteral("SELECT LetzteAusfuehrung FROM Termine WHERE TerminID = 30")).toDouble(), april);
            EXPECT_EQ(scalar(QStringLiteral("SELECT NochFaellige FROM Termine WHERE TerminID = 30")).toInt(), 1);
        } else {
            EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE TerminID = 30")).toInt(), 0);
        }
    }
    Q_UNUSED(juni);
    platform::resetClock();
}

TEST_F(Zahlungsverwaltung, ColumnsStandardViewPrintAndPdf)
{
    TFormTerminVerwaltung seite;
    seite.LoadListe();
    QTableView* grid = seite.FrameTermin->DBGridTermine;
    // The chosen columns stay with the user; the account ID never shows; the standard view resets.
    seite.SetSichtbareSpalten({TTerminModell::Empfaenger, TTerminModell::Betrag, TTerminModell::KontoID});
    seite.LoadListe();
    EXPECT_EQ(seite.SichtbareSpalten(), (QList<int>{TTerminModell::Empfaenger, TTerminModell::Betrag}));
    EXPECT_FALSE(grid->isColumnHidden(TTerminModell::Betrag));
    EXPECT_TRUE(grid->isColumnHidden(TTerminModell::VZweck));
    EXPECT_TRUE(grid->isColumnHidden(TTerminModell::KontoID));
    ObjUser().SetDefaultStartZahlung(0);
    EXPECT_TRUE(seite.OnAnchor(QStringLiteral("mStandardansicht")));
    EXPECT_FALSE(grid->isColumnHidden(TTerminModell::VZweck));
    EXPECT_TRUE(grid->isColumnHidden(TTerminModell::KontoID));
    EXPECT_EQ(ObjUser().GetDefaultStartZahlung() & 2, 2);

    // The grids' column chooser: the payee taken out and the amount moved first are shown and kept
    // in that order; the account ID is not offered.
    seite.SetSichtbareSpalten({TTerminModell::Empfaenger, TTerminModell::VZweck, TTerminModell::Betrag});
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<controls::TFormFelderauswahl*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QListWidget* gezeigt = d->ListBoxAnzeigen();
        ASSERT_EQ(gezeigt->count(), 3);
        for (QListWidget* l : {gezeigt, d->ListBoxAuswahl()})
            for (int i = 0; i < l->count(); ++i)
                EXPECT_NE(l->item(i)->text(), QStringLiteral("_"));
        gezeigt->setCurrentRow(0);
        d->btnwegClick();
        gezeigt->setCurrentRow(1);
        d->btnUpClick();
        d->BtnOk()->click();
    });
    EXPECT_TRUE(seite.OnAnchor(QStringLiteral("Felderauswahl")));
    EXPECT_EQ(seite.SichtbareSpalten(), (QList<int>{TTerminModell::Betrag, TTerminModell::VZweck}));
    EXPECT_TRUE(grid->isColumnHidden(TTerminModell::Empfaenger));
    EXPECT_LT(grid->horizontalHeader()->visualIndex(TTerminModell::Betrag), grid->horizontalHeader()->visualIndex(TTerminModell::VZweck));
    EXPECT_TRUE(seite.OnAnchor(QStringLiteral("mStandardansicht")));

    // PDF: the shown columns under the heading "Zahlungen", read back by poppler.
    exec(QStringLiteral("UPDATE Termine SET Empfaenger = 'Stadtwerke & <Co>' WHERE TerminID = 1"));
    seite.LoadListe();
    const QString datei = dir + QStringLiteral("/zahlungen.pdf");
    shell::SetPdfExportDialog([&](int, int) { return shell::TPdfDialogResult{true, datei, 0}; });
    shell::SetPdfViewer([](const QString&) {});
    EXPECT_TRUE(seite.OnAnchor(QStringLiteral("mPdfAusgabe")));
    shell::SetPdfExportDialog({});
    shell::SetPdfViewer({});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Zahlungen"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Stadtwerk"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("01.06.2024")), 9) << text.toStdString();

    // Print: the page title and every row reach the report service, landscape, at a readable size
    // on a high-resolution printer (a PDF read back).
    int seiten = 0, modus = 0, ausrichtung = -1;
    const QString gedruckt = dir + QStringLiteral("/gedruckt.pdf");
    shell::ShellDienste().PrintReport = [&](shell::TDruckBericht& b, int m) {
        modus = m;
        ausrichtung = b.Ausrichtung();
        seiten = b.SeitenZahl(QSizeF(842, 595));
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(gedruckt);
        return shell::MaleBericht(b, drucker);
    };
    EXPECT_TRUE(seite.OnAnchor(QStringLiteral("mDrucken")));
    shell::ShellDienste().PrintReport = {};
    EXPECT_EQ(modus, 2);
    EXPECT_EQ(ausrichtung, 1);
    EXPECT_EQ(seiten, 1);
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), gedruckt, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString boxen = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(boxen.count(QStringLiteral(">01.06.2024<")), 9) << boxen.toStdString();
    EXPECT_TRUE(boxen.contains(QStringLiteral(">Stadtwerk"))) << boxen.toStdString();
    // Every word as high as its type in points: title 11, rows 7.
    const QRegularExpression wort(QStringLiteral(R"re(yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<)re"));
    int woerter = 0;
    for (const QRegularExpressionMatch& w : wort.globalMatch(boxen)) {
        const double hoehe = w.captured(2).toDouble() - w.captured(1).toDouble();
        const double soll = w.captured(3) == QLatin1String("Zahlungsverwaltung") ? 11 : 7;
        EXPECT_NEAR(hoehe, soll * 1.15, soll * 0.35) << w.captured(3).toStdString();
        ++woerter;
    }
    EXPECT_GT(woerter, 9 * 3);
    // Without the report service the user is told, nothing is printed.
    EXPECT_TRUE(seite.OnAnchor(QStringLiteral("mDrucken")));
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("nicht verfügbar")));
}

TEST_F(Zahlungsverwaltung, EditingAnOrderHeldAtTheBankOnlyInforms)
{
    TFormTerminVerwaltung seite;
    seite.LoadListe();
    Waehle(seite, 2);
    const QVariant vorher = scalar(QStringLiteral("SELECT NextTermin FROM Termine WHERE TerminID = 2"));
    Answers({mrOk});
    EXPECT_TRUE(seite.OnAnchor(QStringLiteral("m_Bearbeiten")));
    ASSERT_EQ(boxes->requests().size(), 1u);
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Wenn Sie externe Aufträge verändern wollen")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NextTermin FROM Termine WHERE TerminID = 2")), vorher);
    // A double click (execute) on it does nothing at all.
    seite.Ausfuehren();
    EXPECT_EQ(boxes->requests().size(), 1u);
}

TEST_F(Zahlungsverwaltung, ADueReminderIsAcknowledgedFromThePageAfterOk)
{
    platform::setFixedNow(QDateTime(QDate(2024, 5, 15), QTime(9, 0)));
    const double april = toDayNumber(QDate(2024, 4, 1)), mai = toDayNumber(QDate(2024, 5, 1));
    exec(QStringLiteral("UPDATE Termine SET StartDatum = %1, NextTermin = %1, LetzteAusfuehrung = 0, EndDatum = 0, Vorlaufzeit = 0, Nachfragen = -1, "
                        "NochFaellige = 2, Empfaenger = 'Zähler ablesen' WHERE TerminID = 9")
             .arg(april));
    TFormTerminVerwaltung seite;
    seite.LoadListe();
    Waehle(seite, 9);
    EXPECT_TRUE(seite.Freigaben().Ausfuehren);
    // "Abbrechen" leaves it due; "Ok" steps it on.
    Answers({mrCancel});
    seite.Ausfuehren();
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Termin ist Fällig!\r\nZähler ablesen"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NextTermin FROM Termine WHERE TerminID = 9")).toDouble(), april);
    Answers({mrOk});
    seite.Ausfuehren();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NextTermin FROM Termine WHERE TerminID = 9")).toDouble(), mai);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NochFaellige FROM Termine WHERE TerminID = 9")).toInt(), 1);
    platform::resetClock();
}

TEST_F(Zahlungsverwaltung, TheStockQueryAsksForTheChosenOrEveryOnlineAccountAndSendsOnce)
{
    QList<std::pair<int, bool>> rufe;
    shell::ShellDienste().QueueBestandsabfrage = [&](int konto, bool sofort) {
        rufe << std::pair{konto, sofort};
        return true;
    };
    TFormTerminVerwaltung seite;
    seite.LoadListe();
    EXPECT_TRUE(seite.OnAnchor(QStringLiteral("mBestandTerDau")));
    const QSet<int> online = TTerminModell::LadeOnlineKonten();
    ASSERT_FALSE(online.isEmpty());
    ASSERT_EQ(rufe.size(), online.size());
    for (int i = 0; i < rufe.size(); ++i) {
        EXPECT_TRUE(online.contains(rufe[i].first));
        EXPECT_EQ(rufe[i].second, i == rufe.size() - 1);
    }
    rufe.clear();
    seite.SetKontoFilter(db::OnlineGiro);
    seite.OnAnchor(QStringLiteral("mBestandTerDau"));
    EXPECT_EQ(rufe, (QList<std::pair<int, bool>>{{db::OnlineGiro, true}}));
    shell::ShellDienste().QueueBestandsabfrage = {};
    // Without the online service the user is told so.
    seite.OnAnchor(QStringLiteral("mBestandTerDau"));
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("nicht verfügbar")));
}
