// A household's month on the sample database, end to end through the program's own wiring: receipts
// typed into the booking dialog from the menus, a QIF, a CSV and an MT940 statement (a ModernCash
// folder) through Datei › Importieren, a quote update through the bar's "Aktualisieren" from the
// simulated quote service; then every figure of the start page, the evaluations and the wealth
// overview beside its sum over the file.
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "../../../exchange/tests/McFixture.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/uObjParam.h"
#include "bookings/receipts/frmNeuerBeleg.h"
#include "controls/set/uVeltrumControls.h"
#include "controls/set/uVeltrumEdit.h"
#include "controls/startpage/uTPXPanel.h"
#include "exchange/assistant/frmImport2006.h"
#include "exchange/csvimport/frmFrameCSVImport.h"
#include "exchange/moderncash/frmKontoZuBestand.h"
#include "financing/store/uKreditKontoWerte.h"
#include "online/uTrandor.h"
#include "online/update/frmKontenauswahl.h"
#include "platform/Paths.h"
#include "platform/Tresor.h"
#include "platform/banking/SimulatedBank.h"
#include "reports/closing/uAbschluss.h"
#include "reports/evaluation/frmAuswertung.h"
#include "reports/evaluation/frmFrameAuswertung.h"
#include "reports/evaluation/uAuswertungModelle.h"
#include "reports/overview/frmSonderansicht.h"
#include "shell/dbfile/frmKursdienstZugang.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dbfile/uDbState.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/main/uMainCommands.h"
#include "shell/start/StartBlocks.h"
#include "shell/startpage/frmSchaltzentrale.h"
#include "shell/startpage/uObjPanelController.h"
#include "shell/startpage/uStartBlocks.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>

using namespace px;
using namespace px::reports;
using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;
namespace mc = px::test::mc;

namespace {

constexpr int kGiro = 1, kBargeld = 8;

qint64 Cent(const QString& sql) { return std::llround(Wert(sql).toDouble()); }

class Haushaltsmonat : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void TearDown() override
    {
        createObjParam({QStringLiteral("pennox")}, QCoreApplication::applicationDirPath());
        platform::tresor::DT_Close();
        ProgrammAmBeispiel::TearDown();
    }
    void Antworten(QList<int> antworten)
    {
        scoped.reset();
        boxes = std::make_shared<ScriptedMsgBoxHandler>(std::move(antworten));
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    }
    static void Klick(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void Tippe(QLineEdit* e, const QString& text)
    {
        QWidget* fenster = e->window();
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // One receipt typed into the dialog the menu command opens.
    void Beleg(const QString& befehl, const QString& empfaenger, const QString& betrag, const QString& zweck)
    {
        bool gesehen = false;
        QObject wache;
        QTimer::singleShot(0, &wache, [&] {
            auto* d = qobject_cast<bookings::TFormNeuerBeleg*>(QApplication::activeModalWidget());
            if (!d)
                return;
            gesehen = true;
            Tippe(d->FrameBeleg->dfEmpfaenger, empfaenger);
            Tippe(d->FrameBeleg->dfBetrag, betrag);
            Tippe(d->FrameBeleg->dfVerwendung, zweck);
            Klick(d->btnOK);
            if (d->isVisible())
                d->reject();
        });
        EXPECT_TRUE(UeberMenue(befehl));
        EXPECT_TRUE(gesehen) << befehl.toStdString();
    }
    // Datei › Importieren with the source chosen; the script fills its pages and finishes.
    void Import(int quelle, const std::function<void(exchange::TdlgImportAssistent*)>& skript)
    {
        bool gesehen = false;
        QObject wache;
        QTimer::singleShot(0, &wache, [&] {
            auto* a = qobject_cast<exchange::TdlgImportAssistent*>(QApplication::activeModalWidget());
            if (!a)
                return;
            gesehen = true;
            for (int r = 0; r < a->tblDatenquelle->rowCount(); ++r)
                if (a->tblDatenquelle->item(r, 0)->data(Qt::UserRole).toInt() == quelle)
                    a->tblDatenquelle->setCurrentCell(r, 0);
            Klick(a->btnWeiter);
            skript(a);
            EXPECT_FALSE(a->isVisible()) << "the import did not finish";
            if (a->isVisible())
                static_cast<QDialog*>(a)->reject();
        });
        EXPECT_TRUE(UeberMenue(QStringLiteral("mImportieren")));
        EXPECT_TRUE(gesehen);
    }
    // Datei › Importieren of a bank's CSV file into the account, its columns named from their titles;
    // a title row above them leaves the table by itself.
    void CsvImport(const QString& datei, int konto, int zeilen)
    {
        Antworten({mrOk});
        Import(exchange::QuelleID::CSV, [&](exchange::TdlgImportAssistent* a) {
            QTest::keyClicks(a->dfCSVDateiname, datei);
            a->SetZielKonto(konto);
            Klick(a->btnWeiter);
            ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportTable"));
            EXPECT_EQ(a->FrameCSVImport->Tabelle().RowCount(), zeilen);
            Klick(a->btnFertigstellen);
        });
    }
    static void Schreibe(const QString& datei, const QByteArray& inhalt)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    // What an account is worth today, straight from the file: a securities depot its units held at
    // the current quote, an insurance or tangible-asset depot the latest value of each object, any
    // other account the sum of its bookings up to today or before bis (with mitGeplanten also the
    // planned ones).
    qint64 Wert(int konto, int typ, bool mitGeplanten, double bis = 0) const
    {
        const double morgen = std::floor(todayDayNumber()) + 1;
        if (bis <= 0 || typ > 399)
            bis = morgen;
        if (typ == 501)
            return Cent(QStringLiteral("SELECT Sum(Round(s.n * w.AktKurs / (w.Kursfaktor * w.AktExchRate) * 100)) FROM (SELECT WertpapierID, "
                                       "Sum(Nennwert) AS n FROM DepotOrder WHERE DepotID = %1 AND OrderTyp IN (9, 10, 11, 12, 13, 14) AND "
                                       "Valuta < %2 GROUP BY WertpapierID) s JOIN Wertpapiere w ON w.WPID = s.WertpapierID WHERE s.n <> 0")
                            .arg(konto)
                            .arg(morgen));
        if (typ == 401 || typ == 402)
            return Cent(QStringLiteral("SELECT Sum(Round(a.Cashflow * 100)) FROM DepotOrder a WHERE a.DepotID = %1 AND a.Valuta = (SELECT "
                                       "Max(b.Valuta) FROM DepotOrder b WHERE b.DepotID = %1 AND b.Valuta < %2 AND b.WertpapierID = a.WertpapierID)")
                            .arg(konto)
                            .arg(morgen));
        return Cent(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE KontoID = %1 AND SplittID = 0 AND Valuta < %2 AND %3")
                        .arg(konto)
                        .arg(bis)
                        .arg(mitGeplanten ? QStringLiteral("Standort > 1") : QStringLiteral("Standort = 3")));
    }
    // Income (">") or expenses ("<") in [von, bis) as the evaluations count them: real and planned
    // bookings but split heads, own transfers, opening balances, a loan instalment's repayment and
    // points; with keine those without a category only.
    static qint64 Gebucht(double von, double bis, const char* vorzeichen, bool keine = false)
    {
        return Cent(QStringLiteral("SELECT Sum(Round(b.BetragEUR * 100)) FROM Buchung AS b INNER JOIN KontoIntern AS k ON b.KontoID = k.KontoID "
                                   "WHERE k.KontoTyp <> 601 AND b.Standort > 1 AND b.KategorieID1 NOT IN (1, 2) AND IFNULL(b.Art, 0) NOT IN (3, 4, 16, 29) AND "
                                   "b.BetragEUR %1 0 AND b.Valuta >= %2 AND b.Valuta < %3%4")
                        .arg(QString::fromLatin1(vorzeichen))
                        .arg(von, 0, 'f', 0)
                        .arg(bis, 0, 'f', 0)
                        .arg(keine ? QStringLiteral(" AND b.KategorieID1 = 0") : QString()));
    }
};

} // namespace

TEST_F(Haushaltsmonat, EveryFigureOfTheMonthEqualsItsSumOverTheFile)
{
    createObjParam({QStringLiteral("pennox"), QStringLiteral("/ModifyBspDB")}, QCoreApplication::applicationDirPath());
    shell::InitDatentresor();
    // The day after the sample's last quote: the quote service has a close of today.
    const QDate heute = dateFromDayNumber(std::floor(px::bookings::e2e::Wert(QStringLiteral("SELECT Max(Kursdatum) FROM Kurs WHERE WertpapierID = 1001"))
                                                          .toDouble()))
                            .addDays(1);
    // The month is the sample's own: a sample made on a month's last day starts the next one here.
    if (heute.day() == 1)
        GTEST_SKIP() << "the day after the sample's day opens a new month";
    platform::setFixedNow(QDateTime(heute, QTime(17, 45)));
    {
        auto bank = std::make_unique<platform::SimulatedBank>(platform::SimBankStateDir(), platform::InstalledScenarioFile());
        bank->addQuote(QStringLiteral("A0DEMO"), heute, QStringLiteral("48.20"));
        online::InstallOnline(std::move(bank));
        online::Trandor()->SetTdbPfad(shell::DbState().Base() + QStringLiteral(".tdb"));
    }
    const QString tag = heute.toString(QStringLiteral("dd.MM.yyyy"));
    const QByteArray tagL1 = tag.toLatin1();

    // The month typed by hand: two expenses and an income on the cash account.
    shell::SetAktuellesKonto(kBargeld);
    const int vorher = int(px::bookings::e2e::Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1").arg(kBargeld)).toInt());
    Beleg(QStringLiteral("mAusgabe"), QStringLiteral("Wochenmarkt"), QStringLiteral("23,40"), QStringLiteral("Obst und Salat"));
    Beleg(QStringLiteral("mAusgabe"), QStringLiteral("Buchhandlung"), QStringLiteral("17,95"), QStringLiteral("Kalender"));
    Beleg(QStringLiteral("mEinnahme"), QStringLiteral("Flohmarkt"), QStringLiteral("40,00"), QStringLiteral("Kinderrad verkauft"));
    EXPECT_EQ(px::bookings::e2e::Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1").arg(kBargeld)).toInt(), vorher + 3);
    EXPECT_EQ(Cent(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE KontoID = %1 AND Empfaenger IN ('Wochenmarkt', "
                                  "'Buchhandlung', 'Flohmarkt')")
                       .arg(kBargeld)),
              -2340 - 1795 + 4000);

    QTemporaryDir dir;
    // QIF into the giro account.
    const QString qif = dir.filePath(QStringLiteral("monat.qif"));
    Schreibe(qif, "!Type:Bank\nD" + tagL1 + "\nT-45,90\nPBuchhandlung Lese\nMBuecher\n^\nD" + tagL1 + "\nT120,00\nPKrankenkasse\nMErstattung\n^\n");
    Import(exchange::QuelleID::QIF, [&](exchange::TdlgImportAssistent* a) {
        ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportQIF"));
        QTest::keyClicks(a->dfQIFDatei, qif);
        a->SetZielKonto(kGiro);
        a->dfImportierenAb->setDate(QDate(2000, 1, 1));
        Klick(a->btnFertigstellen);
    });
    EXPECT_EQ(px::bookings::e2e::Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = 1 AND Empfaenger IN ('Buchhandlung Lese', "
                                                     "'Krankenkasse')"))
                  .toInt(),
              2);

    // A bank's CSV export into the giro account, its columns named from their titles.
    const QString csv = dir.filePath(QStringLiteral("bank.csv"));
    Schreibe(csv, QStringLiteral("\"Kontonummer:\";\"DE12120300001234567890 / Girokonto\";\n\n\"Von:\";\"01.12.2026\";\n\"Bis:\";\"%1\";\n"
                                 "\"Kontostand vom %1:\";\"1.234,56 EUR\";\n\n"
                                 "\"Buchungstag\";\"Wertstellung\";\"Auftraggeber / Begünstigter\";\"Verwendungszweck\";\"Betrag (EUR)\";\n"
                                 "\"%1\";\"%1\";\"Stadtwerke Ost\";\"Abschlag\";\"-84,00\";\n"
                                 "\"%1\";\"%1\";\"Arbeitgeber Ost\";\"Weihnachtsgeld\";\"1.150,00\";\n")
                      .arg(tag)
                      .toLatin1());
    CsvImport(csv, kGiro, 2);
    EXPECT_EQ(px::bookings::e2e::Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = 1 AND Empfaenger IN ('Stadtwerke Ost', "
                                                     "'Arbeitgeber Ost')"))
                  .toInt(),
              2);

    // An MT940 statement of another bank's account in a ModernCash folder: a new account.
    const QString o = dir.filePath(QStringLiteral("mc"));
    const QByteArray j = QByteArray::number(heute.year() % 100).rightJustified(2, '0');
    const QByteArray mm = QByteArray::number(heute.month()).rightJustified(2, '0');
    mc::Schreibe(o + QStringLiteral("/Dat/Konto.ZDB"), mc::Kopf(256) + mc::Konto("76050101", "0012345678", "Familie Muster", "ModernCash Giro"));
    mc::Schreibe(o + QStringLiteral("/Dat/ZVLCUST.ZDB"), mc::Kopf(512));
    mc::Schreibe(o + QStringLiteral("/Dat/PRIMANOT.ZDB"), mc::Kopf(256));
    mc::Schreibe(o + QStringLiteral("/ZVLDAA01.STA"), ":20:MC1\r\n:25:76050101/0012345678\r\n:28C:1\r\n:60F:C" + j + mm + "01EUR1500,00\r\n"
                                                      ":61:" + j + mm + "02D84,00NMSCNONREF\r\n:86:005?00LASTSCHRIFT?20ABSCHLAG?32STADTWERKE NORD\r\n"
                                                      ":61:" + j + mm + "03C210,00NTRFNONREF\r\n:86:051?00GUTSCHRIFT?20ZINSEN?32BANK NORD\r\n"
                                                      ":62F:C" + j + mm + "03EUR1626,00\r\n-\r\n");
    Antworten({mrNo});
    Import(exchange::QuelleID::ModernCash, [&](exchange::TdlgImportAssistent* a) {
        ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportModernCash"));
        QTest::keyClicks(a->dfModernCashFolder, o);
        auto* warte = new QTimer(a);
        QObject::connect(warte, &QTimer::timeout, [warte] {
            if (auto* z = dynamic_cast<exchange::TFormModernCashImport*>(QApplication::activeModalWidget())) {
                warte->stop();
                z->accept();
            }
        });
        warte->start(20);
        Klick(a->btnFertigstellen);
        warte->stop();
    });
    const int neu = px::bookings::e2e::Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE BLZ='76050101' AND Kontonummer='0012345678'")).toInt();
    ASSERT_GT(neu, 0);
    EXPECT_EQ(Wert(neu, 101, true), 162600);

    // The quote update from the bar: only the quote job, run directly, with the service's login.
    int anmeldungen = 0;
    QTimer fenster;
    fenster.setInterval(10);
    QObject::connect(&fenster, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* f = qobject_cast<online::TFormKontenauswahl*>(m)) {
            if (f->property("gewaehlt").toBool())
                return;
            f->setProperty("gewaehlt", true);
            for (int i = 0; i < f->ChLiBxKonten->count(); ++i) {
                QListWidgetItem* e = f->ChLiBxKonten->item(i);
                e->setCheckState(e->text() == QStringLiteral("Wertpapier-Kursaktualisierung") ? Qt::Checked : Qt::Unchecked);
            }
            Klick(f->btnOK);
        } else if (auto* d = qobject_cast<shell::TFormKursdienstZugang*>(m)) {
            if (d->property("getippt").toBool())
                return;
            d->setProperty("getippt", true);
            ++anmeldungen;
            d->EditBenutzer->setFocus();
            d->EditBenutzer->selectAll();
            QTest::keyClicks(d->EditBenutzer, QStringLiteral("demo"));
            QTest::keyClick(d->EditBenutzer, Qt::Key_Tab);
            d->EditKennwort->selectAll();
            QTest::keyClicks(d->EditKennwort, QStringLiteral("demo"));
            QTest::keyClick(d->EditKennwort, Qt::Key_Return);
        } else if (auto* d = qobject_cast<QDialog*>(m); d && d->objectName() == QLatin1String("FormMPInfo")) {
            d->reject();
        }
    });
    fenster.start();
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnKontenAbrufen")));
    fenster.stop();
    EXPECT_EQ(anmeldungen, 1);
    EXPECT_DOUBLE_EQ(px::bookings::e2e::Wert(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID = 1001")).toDouble(), 48.2);

    // The start page from its bar button: every account row and the wealth total.
    QHash<QString, std::pair<int, int>> konten; // name -> ID, type
    for (int r = 0;; ++r) {
        const QVariant id = px::bookings::e2e::Wert(QStringLiteral("SELECT KontoID FROM KontoIntern ORDER BY KontoID LIMIT 1 OFFSET %1").arg(r));
        if (!id.isValid())
            break;
        konten.insert(px::bookings::e2e::Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(id.toInt())).toString(),
                      {id.toInt(), px::bookings::e2e::Wert(QStringLiteral("SELECT KontoTyp FROM KontoIntern WHERE KontoID = %1").arg(id.toInt())).toInt()});
    }
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    QCoreApplication::processEvents();
    shell::TFormSchaltzentrale* start = shell::FormSchaltzentrale();
    ASSERT_NE(start, nullptr);
    Grab(w.get(), QStringLiteral("haushaltsmonat-startseite.png"));
    const QLocale de(QLocale::German, QLocale::Germany);
    QStringList gezeigt;
    qint64 summe = 0;
    auto* c = start->Controller();
    for (int i = 0; i < c->Count(); ++i) {
        auto* view = c->Content(i)->Widget()->findChild<QTableView*>();
        if (!view || !(c->Kind(i) == 1 || c->Kind(i) == 7 || c->Kind(i) == 8 || c->Kind(i) == 9))
            continue;
        const QAbstractItemModel* m = view->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString name = m->index(r, 0).data().toString();
            ASSERT_TRUE(konten.contains(name)) << name.toStdString();
            const auto [id, typ] = konten.value(name);
            gezeigt << name;
            // A loan shows its bookings of today; a money account the balance it keeps, of the day
            // its row names: the bank's for the online account, its real bookings up to that day.
            const QDate vom = QDate::fromString(m->index(r, 1).data().toString().left(10), QStringLiteral("dd.MM.yyyy"));
            ASSERT_TRUE(vom.isValid() && vom <= heute) << name.toStdString();
            const qint64 soll = Wert(id, typ, typ == 304 || typ == 204, toDayNumber(vom) + 1);
            EXPECT_EQ(m->index(r, 2).data().toString(), de.toString(double(soll) / 100.0, 'f', 2) + QStringLiteral(" €")) << name.toStdString();
            summe += soll;
        }
    }
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("Bargeld")));
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("Depot Demobank")));
    EXPECT_EQ(start->LabelKontostand->text(), shell::FormatStartTotal(double(summe) / 100.0));

    // The start page's month chart and its expenses by category.
    const double von = toDayNumber(QDate(heute.year(), heute.month(), 1)), bis = toDayNumber(QDate(heute.year(), heute.month(), 1).addMonths(1));
    const int monatlich = px::bookings::e2e::Wert(QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTitel = 'Monatliche Einnahmen und Ausgaben'")).toInt();
    shell::TAuswertungBlock monat;
    monat.LoadBericht(monatlich);
    ASSERT_TRUE(monat.Meldung.isEmpty()) << monat.Meldung.toStdString();
    qint64 ein = 0, aus = 0;
    for (const shell::TAuswertungZeile& z : monat.Zeilen) {
        ein += toCents(z.Einnahmen);
        aus += toCents(z.Ausgaben);
    }
    EXPECT_EQ(ein, Gebucht(von, bis, ">"));
    EXPECT_EQ(aus, -Gebucht(von, bis, "<"));

    // "Buchungen nach Kategorie" for this year on its page: the total and "Keine".
    shell::PostDeferredCommand(3, QStringLiteral("7"));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    TFormAuswertung* f = FormAuswertung();
    ASSERT_NE(f, nullptr);
    f->Frame()->ZeitraumGewaehlt(4);
    TFrameAuswertung* frame = f->Frame();
    const double jahr = toDayNumber(QDate(heute.year(), 1, 1)), jahrBis = toDayNumber(QDate(heute.year() + 1, 1, 1));
    EXPECT_EQ(frame->ModellBaum->Daten().gesamtSumme, Gebucht(jahr, jahrBis, ">") + Gebucht(jahr, jahrBis, "<"));
    const QModelIndex keine = frame->ModellBaum->IndexVon(0);
    ASSERT_TRUE(keine.isValid());
    EXPECT_EQ(frame->ModellBaum->data(keine.siblingAtColumn(1), Qt::EditRole).toLongLong(),
              Gebucht(jahr, jahrBis, ">", true) + Gebucht(jahr, jahrBis, "<", true));

    // The wealth overview "Kontostände": each account by its real and planned bookings, depots by their holding.
    const int kontostaende = px::bookings::e2e::Wert(QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTitel = 'Kontostände'")).toInt();
    ASSERT_GT(kontostaende, 0);
    shell::PostDeferredCommand(3, QString::number(kontostaende));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    f = FormAuswertung();
    ASSERT_NE(f, nullptr);
    auto* ansicht = w->findChild<TFrameSonderansicht*>();
    ASSERT_NE(ansicht, nullptr);
    Grab(f, QStringLiteral("haushaltsmonat-kontostaende.png"));
    int zeilen = 0;
    for (const TVermoegenZeile& z : ansicht->Vermoegen) {
        ASSERT_TRUE(konten.contains(z.kontoname)) << z.kontoname.toStdString();
        const auto [id, typ] = konten.value(z.kontoname);
        // The loan on automatic by its plan.
        const bool plan = typ == 304 && px::bookings::e2e::Wert(QStringLiteral("SELECT KreditAuto FROM KontoIntern WHERE KontoID = %1").arg(id)).toBool();
        EXPECT_EQ(z.cent, plan ? toCents(financing::GetKreditStand(GlobalDatabase, id, std::floor(todayDayNumber()) + 0.99999)) : Wert(id, typ, true))
            << z.kontoname.toStdString();
        ++zeilen;
    }
    EXPECT_EQ(zeilen, konten.size() - 1) << "every account but the points account";
    // The loan's instalment of today is booked as its plan has it: one debt on both pages.
    ASSERT_TRUE(konten.contains(QStringLiteral("Autokredit Demobank")));
    const int kredit = konten.value(QStringLiteral("Autokredit Demobank")).first;
    EXPECT_GT(px::bookings::e2e::Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1 AND Art = 29").arg(kredit)).toInt(), 0);
    EXPECT_EQ(Wert(kredit, 304, true), toCents(financing::GetKreditStand(GlobalDatabase, kredit, std::floor(todayDayNumber()) + 0.99999)));
}

namespace {

// The year's income and expenses of "Buchungen nach Kategorie" on its page and of the year closing.
struct TJahr {
    qint64 ein = 0, aus = 0, abschlussEin = 0, abschlussAus = 0;
};

} // namespace

// A transfer that two statements each bring, the card's QIF naming the giro account and the giro's
// CSV without a mark: its sides are linked as one transfer and neither evaluation nor closing
// counts it; the figures grow by the imported income and expense alone.
TEST_F(Haushaltsmonat, ImportedTransferSidesAreLinkedAndCountAsNeither)
{
    createObjParam({QStringLiteral("pennox"), QStringLiteral("/ModifyBspDB")}, QCoreApplication::applicationDirPath());
    shell::InitDatentresor();
    const QDate heute = dateFromDayNumber(std::floor(todayDayNumber()));
    const QString tag = heute.toString(QStringLiteral("dd.MM.yyyy"));
    const QString giroName = px::bookings::e2e::Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(kGiro)).toString();
    const int karte = px::bookings::e2e::Wert(QStringLiteral("SELECT Min(KontoID) FROM KontoIntern WHERE KontoID <> %1 AND KontoTyp IN (101, 102, 201) AND "
                                          "OnlineZugang = 0").arg(kGiro)).toInt();
    ASSERT_GT(karte, 0);
    const double jahr = toDayNumber(QDate(heute.year(), 1, 1)), jahrBis = toDayNumber(QDate(heute.year() + 1, 1, 1));
    const int abschluss = px::bookings::e2e::Wert(QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTitel = 'Aktueller Jahresabschluss'")).toInt();
    ASSERT_GT(abschluss, 0);
    const auto lese = [&] {
        TJahr j;
        shell::PostDeferredCommand(3, QStringLiteral("7"));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        TFormAuswertung* f = FormAuswertung();
        EXPECT_NE(f, nullptr);
        if (!f)
            return j;
        f->Frame()->ZeitraumGewaehlt(4);
        j.ein = f->Frame()->ModellBaum->Daten().gesamtEinnahmen;
        j.aus = f->Frame()->ModellBaum->Daten().gesamtAusgaben;
        // The period that holds today ("Aktuelles Jahr").
        const TAbschluss a = LeseAbschluss(abschluss);
        const int n = a.p[0].von <= todayDayNumber() && todayDayNumber() < a.p[0].bis + 1 ? 0 : 1;
        j.abschlussEin = a.p[n].einnahmen;
        j.abschlussAus = a.p[n].ausgaben;
        return j;
    };
    const TJahr vorher = lese();
    EXPECT_EQ(vorher.ein, Gebucht(jahr, jahrBis, ">"));

    QTemporaryDir dir;
    const QString qif = dir.filePath(QStringLiteral("karte.qif"));
    Schreibe(qif, (QStringLiteral("!Type:Bank\nD%1\nT-250,00\nPAusgleich Karte\nL[%2]\n^\nD%1\nT-40,00\nPWochenmarkt\nMObst\n^\n").arg(tag, giroName))
                      .toLatin1());
    Import(exchange::QuelleID::QIF, [&](exchange::TdlgImportAssistent* a) {
        QTest::keyClicks(a->dfQIFDatei, qif);
        a->SetZielKonto(karte);
        a->dfImportierenAb->setDate(QDate(2000, 1, 1));
        Klick(a->btnFertigstellen);
    });
    const QString csv = dir.filePath(QStringLiteral("giro.csv"));
    Schreibe(csv, QStringLiteral("\"Buchungstag\";\"Wertstellung\";\"Auftraggeber / Begünstigter\";\"Verwendungszweck\";\"Betrag (EUR)\";\n"
                                 "\"%1\";\"%1\";\"Kartenabrechnung\";\"Ausgleich\";\"250,00\";\n"
                                 "\"%1\";\"%1\";\"Arbeitgeber Ost\";\"Lohn\";\"1.000,00\";\n")
                      .arg(tag)
                      .toLatin1());
    CsvImport(csv, kGiro, 2);

    // One booking on each side, each the transfer to the other.
    const QString seite = QStringLiteral("SELECT %1 FROM Buchung WHERE KontoID = %2 AND Round(BetragEUR * 100) = %3 AND Valuta >= %4");
    const double ab = std::floor(todayDayNumber());
    ASSERT_EQ(px::bookings::e2e::Wert(seite.arg(QStringLiteral("Count(*)")).arg(karte).arg(-25000).arg(ab)).toInt(), 1);
    ASSERT_EQ(px::bookings::e2e::Wert(seite.arg(QStringLiteral("Count(*)")).arg(kGiro).arg(25000).arg(ab)).toInt(), 1);
    EXPECT_EQ(px::bookings::e2e::Wert(seite.arg(QStringLiteral("KategorieID1")).arg(karte).arg(-25000).arg(ab)).toInt(), 2);
    EXPECT_EQ(px::bookings::e2e::Wert(seite.arg(QStringLiteral("GegenkontoID")).arg(karte).arg(-25000).arg(ab)).toInt(), kGiro);
    EXPECT_EQ(px::bookings::e2e::Wert(seite.arg(QStringLiteral("KategorieID1")).arg(kGiro).arg(25000).arg(ab)).toInt(), 2);
    EXPECT_EQ(px::bookings::e2e::Wert(seite.arg(QStringLiteral("GegenkontoID")).arg(kGiro).arg(25000).arg(ab)).toInt(), karte);
    EXPECT_EQ(px::bookings::e2e::Wert(seite.arg(QStringLiteral("Vorgang")).arg(kGiro).arg(25000).arg(ab)).toString(),
              QStringLiteral("Umbuchung ") + px::bookings::e2e::Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(karte)).toString());

    // The evaluation and the closing grow by the wage and the market alone.
    const TJahr nachher = lese();
    EXPECT_EQ(nachher.ein - vorher.ein, 100000);
    EXPECT_EQ(nachher.aus - vorher.aus, 4000);
    EXPECT_EQ(nachher.abschlussEin - vorher.abschlussEin, 100000);
    EXPECT_EQ(nachher.abschlussAus - vorher.abschlussAus, -4000);
    EXPECT_EQ(nachher.ein, Gebucht(jahr, jahrBis, ">"));
}
