// End to end on the sample database through the program's own wiring: the import assistant from
// the file menu imports a QIF file into the giro account, a CSV file through the table page with its
// columns named and a macro recorded, and a web-copy table from a text/html clipboard with the macro
// replayed; the export wizard writes the giro account as QIF, which the assistant reads into a new
// offline account.
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "testsupport/Lesbarkeit.h"
#include "base/NumberDate.h"
#include "base/uObjParam.h"
#include "entities/bookings/uDzoBuchung.h"
#include "platform/Clock.h"
#include "controls/set/uVeltrumControls.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "exchange/assistant/frmImport2006.h"
#include "exchange/csvimport/frmFrameCSVImport.h"
#include "exchange/export/frmExport.h"
#include "payments/dtaus/uDTAObject.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/MenuWalk.h"
#include "testsupport/NestedDialogs.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QDate>
#include <QClipboard>
#include <QColor>
#include <QSpinBox>
#include <QTableView>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace px;
using namespace px::exchange;
using px::bookings::e2e::Wert;

namespace {

const QString kDaten = QStringLiteral(PX_EXCHANGE_TESTDATA);
constexpr int kGiro = 1;

class ExchangeE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void ErlaubeAenderungen() { createObjParam({QStringLiteral("pennox"), QStringLiteral("/ModifyBspDB")}, QCoreApplication::applicationDirPath()); }
    void TearDown() override
    {
        createObjParam({QStringLiteral("pennox")}, QCoreApplication::applicationDirPath());
        ProgrammAmBeispiel::TearDown();
    }
    // Opens the assistant (oeffnen says whether the way there was found); the script drives it.
    bool Assistent(const std::function<bool()>& oeffnen, const std::function<void(TdlgImportAssistent*)>& skript)
    {
        bool gesehen = false;
        // A refused command shows no dialog: the guard takes the pending script along when it returns.
        QObject wache;
        QTimer::singleShot(0, &wache, [&] {
            auto* a = qobject_cast<TdlgImportAssistent*>(QApplication::activeModalWidget());
            if (!a)
                return;
            gesehen = true;
            skript(a);
            if (a->isVisible())
                static_cast<QDialog*>(a)->reject();
        });
        EXPECT_TRUE(oeffnen());
        return gesehen;
    }
    // Runs the menu command.
    bool Assistent(const QString& befehl, const std::function<void(TdlgImportAssistent*)>& skript)
    {
        return Assistent([&] { return UeberMenue(befehl); }, skript);
    }
    static void Quelle(TdlgImportAssistent* a, int id)
    {
        for (int r = 0; r < a->tblDatenquelle->rowCount(); ++r)
            if (a->tblDatenquelle->item(r, 0)->data(Qt::UserRole).toInt() == id)
                a->tblDatenquelle->setCurrentCell(r, 0);
    }
    static void Klick(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    void Answers(QList<int> antworten)
    {
        scoped.reset();
        boxes = std::make_shared<ScriptedMsgBoxHandler>(std::move(antworten));
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    }
    int Anzahl(const QString& where) { return Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE ") + where).toInt(); }
    // Datei › Importieren, "CSV-Datei", the file typed, the giro account: the script gets the table page.
    void CsvUeberDasMenue(const QString& datei, const std::function<void(TdlgImportAssistent*)>& skript)
    {
        EXPECT_TRUE(Assistent([&] { return px::test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Importieren")}); },
                              [&](TdlgImportAssistent* a) {
                                  Quelle(a, QuelleID::CSV);
                                  Klick(a->btnWeiter);
                                  QTest::keyClicks(a->dfCSVDateiname, datei);
                                  a->SetZielKonto(kGiro);
                                  Klick(a->btnWeiter);
                                  ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportTable"));
                                  skript(a);
                              }));
    }
};

TEST_F(ExchangeE2E, QifUeberDenImportAssistenten)
{
    // The file menu greys the import in the sample database.
    QAction* datei = px::test::MenuAction(*w, {QStringLiteral("Datei")});
    QAction* importieren = px::test::MenuAction(*w, {QStringLiteral("Datei"), QStringLiteral("Importieren...")});
    ASSERT_TRUE(datei && importieren);
    QTest::mouseClick(w->menuBar(), Qt::LeftButton, {}, w->menuBar()->actionGeometry(datei).center());
    EXPECT_TRUE(datei->menu()->isVisible());
    EXPECT_FALSE(importieren->isEnabled());
    datei->menu()->close();
    // The command itself refuses the sample database before anything is shown (and "Nein" opens no
    // other file).
    Answers({mrNo});
    shell::DispatchCommand(QStringLiteral("mImportieren"));
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Dies ist eine Beispieldatenbank")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    ErlaubeAenderungen();
    const int vorher = Anzahl(QStringLiteral("KontoID=1 AND Art=7"));
    // The balance is that of today (the fixed clock): the bookings up to it.
    const QString bisHeute = QStringLiteral("SELECT Round(Sum(BetragEUR) * 100) FROM Buchung WHERE KontoID=%1 AND Standort=3 AND SplittID=0 AND "
                                            "Valuta < %2").arg(kGiro).arg(todayDayNumber() + 1);
    const qint64 standVorher = qRound64(Wert(bisHeute).toDouble());
    EXPECT_TRUE(Assistent(QStringLiteral("mImportieren"), [&](TdlgImportAssistent* a) {
        EXPECT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportQuelle"));
        Quelle(a, QuelleID::QIF);
        QCoreApplication::processEvents();
        px::bookings::e2e::Grab(a, QStringLiteral("import-assistent.png"));
        Klick(a->btnWeiter);
        ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportQIF"));
        QTest::keyClicks(a->dfQIFDatei, kDaten + QStringLiteral("/qif/grundfaelle.qif"));
        a->SetZielKonto(kGiro);
        a->dfImportierenAb->setDate(QDate(2000, 1, 1));
        Klick(a->btnFertigstellen);
        EXPECT_FALSE(a->isVisible());
    }));
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1 AND Art=7")), vorher + 5);
    EXPECT_EQ(qRound64(Wert(QStringLiteral("SELECT KontoStand FROM KontoIntern WHERE KontoID=1")).toDouble() * 100),
              standVorher - 123456 + 10000 + 25000 - 1000 - 1000);
}

TEST_F(ExchangeE2E, CsvMitMakroUndWebCopyMitWiedergabe)
{
    ErlaubeAenderungen();
    // The booking centre shows the giro account: the assistant takes it as its target.
    // The centre's first showing brings its notice.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->accept();
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mBuchungsCenter")));
    shell::SetAktuellesKonto(kGiro);
    const int vorher = Anzahl(QStringLiteral("KontoID=1"));
    EXPECT_TRUE(Assistent(QStringLiteral("mImportieren"), [&](TdlgImportAssistent* a) {
        EXPECT_EQ(a->ZielKonto(), kGiro);
        Quelle(a, QuelleID::CSV);
        Klick(a->btnWeiter);
        QTest::keyClicks(a->dfCSVDateiname, kDaten + QStringLiteral("/girokonto.csv"));
        Klick(a->btnWeiter);
        ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportTable"));
        TFrameCSVImport* f = a->FrameCSVImport;
        Klick(f->btnAufzeichnen);
        const char* namen[] = {"Buchungsdatum", "Wertstellungsdatum", "Empfängername", "Verwendungszweck", "Betrag", "Währung"};
        for (int c = 0; c < 6; ++c)
            ASSERT_TRUE(f->SpalteBenennen(c, QString::fromUtf8(namen[c])));
        // An amount that may be a thousand or one is red until the user decides.
        const QModelIndex zelle = f->StringGrid1->model()->index(0, 4);
        f->StringGrid1->model()->setData(zelle, QStringLiteral("1.234"), Qt::EditRole);
        EXPECT_EQ(f->StringGrid1->model()->data(zelle, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCoreApplication::processEvents();
        px::bookings::e2e::Grab(a, QStringLiteral("csv-tabelle.png"));
        px::test::ExpectLesbar(a, QStringLiteral("CSV-Import"));
        f->StringGrid1->model()->setData(zelle, QStringLiteral("-84,00"), Qt::EditRole);
        Klick(f->btnSpeichern);
        Klick(a->btnFertigstellen);
        EXPECT_FALSE(a->isVisible());
    }));
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1")), vorher + 3);
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1 AND Empfaenger='Bäckerei; Schäfer' AND BetragEUR=-3.45")), 1);
    EXPECT_TRUE(Wert(QStringLiteral("SELECT Macro FROM ScreenParser WHERE KontoId=1")).toString().startsWith(QStringLiteral("8;0;Buchungsdatum;2;")));

    // The web copy: the bank's table from the clipboard, shaped once and recorded, then replayed.
    QFile html(kDaten + QStringLiteral("/webcopy_firefox.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    auto* mime = new QMimeData;
    mime->setHtml(QString::fromUtf8(html.readAll()));
    QGuiApplication::clipboard()->setMimeData(mime);
    auto webCopy = [&](bool aufzeichnen) {
        EXPECT_TRUE(Assistent(QStringLiteral("mImportieren"), [&](TdlgImportAssistent* a) {
            Quelle(a, QuelleID::WebCopy);
            Klick(a->btnWeiter);
            a->SetZielKonto(kGiro);
            Klick(a->btnWeiter);
            ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportTable"));
            TFrameCSVImport* f = a->FrameCSVImport;
            // The bank's title row named the columns and left the table.
            ASSERT_EQ(f->Tabelle().RowCount(), 3);
            if (aufzeichnen) {
                Klick(f->btnAufzeichnen);
                f->RunCommand(Befehl::AddColSeparator, {2});
                f->RunCommand(Befehl::AddColumn, {QStringLiteral("Neue Spalte"), QStringLiteral("EUR")});
                const char* namen[] = {"Buchungsdatum", "Wertstellungsdatum", "Empfängername", "Verwendungszweck", "Betrag", "Währung"};
                for (int c = 0; c < 6; ++c)
                    ASSERT_TRUE(f->SpalteBenennen(c, QString::fromUtf8(namen[c])));
                Klick(f->btnSpeichern);
            } else {
                Klick(f->btnAusfuehren);
                EXPECT_TRUE(f->Tabelle().AllColumnsNamed());
            }
            Klick(a->btnFertigstellen);
            EXPECT_FALSE(a->isVisible());
        }));
    };
    // The CSV import left a macro for the account: recording asks before it is replaced.
    Answers({mrYes});
    webCopy(true);
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1 AND Empfaenger='Stadtwerke Müller GmbH' AND BetragEUR=-84")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1 AND Empfaenger='Gehalt & Zulagen' AND BetragEUR=2150.35")), 1);
    // The same table again asks before it is booked a second time.
    Answers({mrYes});
    webCopy(false);
    EXPECT_TRUE(boxes->requests().first().text.startsWith(QStringLiteral("Diese Tabelle wurde bereits in dieses Konto importiert.")));

    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1 AND Empfaenger='Stadtwerke Müller GmbH' AND BetragEUR=-84")), 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE KontoID=1 AND BetragEUR=-3.45 AND Empfaenger='Bäckerei Schäfer'")).toString(),
              QStringLiteral("EC 04.01. 08:12"));
}

// A bank file without titles through Datei › Importieren, shaped with the table's context menu as
// a user does it: the empty and the IBAN column deleted, debit and credit joined, the columns
// assigned. Every row is booked, and the account's balance moves by the file's sum.
TEST_F(ExchangeE2E, BankdateiOhneTitelMitGeloeschtenUndZusammengefuehrtenSpalten)
{
    ErlaubeAenderungen();
    const int vorher = Anzahl(QStringLiteral("KontoID=1"));
    const double standVorher = Wert(QStringLiteral("SELECT KontoStand FROM KontoIntern WHERE KontoID=1")).toDouble();
    CsvUeberDasMenue(kDaten + QStringLiteral("/targobank.csv"), [&](TdlgImportAssistent* a) {
        TFrameCSVImport* f = a->FrameCSVImport;
        ASSERT_EQ(f->Tabelle().ColCount(), 7);
        // The context menu of a cell, opened as the right mouse button opens it.
        const auto menue = [&](int col, const QString& eintrag, const QString& unter = QString()) {
            const QRect r = f->StringGrid1->visualRect(f->StringGrid1->model()->index(0, col));
            emit f->StringGrid1->customContextMenuRequested(r.center());
            QMenu* m = f->PopupMenu1;
            if (!unter.isEmpty()) {
                for (QAction* a : m->actions())
                    if (a->menu() && a->text() == eintrag)
                        m = a->menu();
            }
            bool gefunden = false;
            for (QAction* a : m->actions())
                if (a->text() == (unter.isEmpty() ? eintrag : unter) && a->isEnabled()) {
                    gefunden = true;
                    f->PopupMenu1->hide();
                    a->trigger();
                    break;
                }
            f->PopupMenu1->hide();
            EXPECT_TRUE(gefunden) << eintrag.toStdString() << " " << unter.toStdString();
        };
        menue(2, QStringLiteral("Spalte löschen"));
        menue(3, QStringLiteral("Spalte löschen"));
        menue(3, QStringLiteral("Erste Spalte markieren"));
        menue(4, QStringLiteral("Zweite Spalte markieren"));
        menue(3, QStringLiteral("Spalten zusammenführen"));
        ASSERT_EQ(f->Tabelle().ColCount(), 4);
        const char* namen[] = {"Buchungsdatum", "Wertstellungsdatum", "Verwendungszweck", "Betrag"};
        for (int c = 0; c < 4; ++c)
            menue(c, QStringLiteral("Spalten zuweisen"), QString::fromUtf8(namen[c]));
        QCoreApplication::processEvents();
        px::bookings::e2e::Grab(a, QStringLiteral("csv-ohne-titel.png"));
        Answers({});
        Klick(a->btnFertigstellen);
        EXPECT_FALSE(a->isVisible()) << (boxes->requests().isEmpty() ? std::string() : boxes->requests().first().text.toStdString());
    });
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1")), vorher + 8);
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1 AND BetragEUR=2150.35 AND Verwendungszweck1bis8='Gutschrift Arbeitgeber GmbH Gehalt November'")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1 AND BetragEUR=-12.9 AND Valuta>=%1 AND Valuta<%2")
                         .arg(toDayNumber(QDate(2026, 12, 9)))
                         .arg(toDayNumber(QDate(2026, 12, 10)))),
              1);
    EXPECT_EQ(qRound64(Wert(QStringLiteral("SELECT KontoStand FROM KontoIntern WHERE KontoID=1")).toDouble() * 100), qRound64(standVorher * 100) + 130292);
}

// A bank's CSV export with its account lines above the column titles, through Datei › Importieren:
// the table starts at the titles, an amount that is no number refuses the rows with line and column,
// and the same table a second time asks first.
TEST_F(ExchangeE2E, CsvEinerBankMitKontozeilenUeberDasMenue)
{
    ErlaubeAenderungen();
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("dkb.csv"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("\"Kontonummer:\";\"DE12120300001234567890 / Girokonto\";\n\n\"Von:\";\"01.12.2023\";\n\"Bis:\";\"05.01.2024\";\n"
                               "\"Kontostand vom 05.01.2024:\";\"1.234,56 EUR\";\n\n"
                               "\"Buchungstag\";\"Wertstellung\";\"Auftraggeber / Begünstigter\";\"Verwendungszweck\";\"Betrag (EUR)\";\"Notiz\";\n"
                               "\"04.01.2024\";\"04.01.2024\";\"Stadtwerke Ost\";\"Abschlag\";\"-84,00\";\"Bank-Info\";\n"
                               "\"05.01.2024\";\"05.01.2024\";\"Arbeitgeber Ost\";\"Gehalt\";\"1e308\";\"Bank-Info\";\n")
                    .toLatin1());
    }
    const int vorher = Anzahl(QStringLiteral("KontoID=1"));
    auto lauf = [&](const std::function<void(TdlgImportAssistent*)>& skript) { CsvUeberDasMenue(datei, skript); };
    auto benennen = [&](TFrameCSVImport* f) {
        // The columns are named from their titles, a title the import does not book keeps its own
        // name; the file has no currency column, the account's holds. The title line left the table.
        const char* namen[] = {"Buchungsdatum", "Wertstellungsdatum", "Empfängername", "Verwendungszweck", "Betrag", "Notiz"};
        const QList<TSpaltenName> n = f->Tabelle().ColumnNames();
        ASSERT_EQ(n.size(), 6);
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(n[c].Name, QString::fromUtf8(namen[c]));
        EXPECT_EQ(f->Tabelle().RowCount(), 2);
        EXPECT_EQ(f->Tabelle().Value(0, 0), QStringLiteral("04.01.2024"));
        EXPECT_TRUE(f->Tabelle().AllColumnsNamed());
    };
    lauf([&](TdlgImportAssistent* a) {
        TFrameCSVImport* f = a->FrameCSVImport;
        // The account lines are left out: six columns from the titles on, and the page says how many lines it skipped.
        EXPECT_EQ(f->Tabelle().ColCount(), 6);
        EXPECT_EQ(f->seVorspann->value(), 6);
        EXPECT_TRUE(f->seVorspann->isVisible());
        benennen(f);
        QCoreApplication::processEvents();
        px::bookings::e2e::Grab(a, QStringLiteral("csv-kontozeilen.png"));
        Answers({mrOk});
        Klick(a->btnFertigstellen);
        EXPECT_TRUE(a->isVisible());
        EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("Zeile 2 (Zeile 9 der Datei), Spalte 5 \"Betrag\": \"1e308\" ist kein Betrag.")))
            << boxes->requests().last().text.toStdString();
        // Corrected by hand, the rows are booked; the progress window counts them.
        f->StringGrid1->model()->setData(f->StringGrid1->model()->index(1, 4), QStringLiteral("2.150,00"), Qt::EditRole);
        QString zaehler;
        QTimer blick;
        QObject::connect(&blick, &QTimer::timeout, [&] {
            if (const shell::TFormFortschrittsanzeige* p = shell::Fortschrittsanzeige(); p && p->isVisible())
                zaehler = p->lblFreitext2->text();
        });
        blick.start(0);
        Klick(a->btnFertigstellen);
        blick.stop();
        EXPECT_FALSE(a->isVisible());
        EXPECT_EQ(zaehler, QStringLiteral("2 von 2 Buchungen importiert"));
    });
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1")), vorher + 2);
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1 AND Empfaenger='Arbeitgeber Ost' AND BetragEUR=2150 AND Waehrung='EUR'")), 1);
    // The bank's own column is not booked into a field of the same name.
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1 AND Notiz='Bank-Info'")), 0);
    // The same table once more: "Nein" books nothing.
    lauf([&](TdlgImportAssistent* a) {
        benennen(a->FrameCSVImport);
        a->FrameCSVImport->StringGrid1->model()->setData(a->FrameCSVImport->StringGrid1->model()->index(1, 4), QStringLiteral("2.150,00"), Qt::EditRole);
        Answers({mrNo});
        Klick(a->btnFertigstellen);
        EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Die Datei \"dkb.csv\" wurde bereits in dieses Konto importiert.")));
    });
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1")), vorher + 2);
    // Columns named first, then the title line left out by typing the skip: the names stay.
    lauf([&](TdlgImportAssistent* a) {
        TFrameCSVImport* f = a->FrameCSVImport;
        const char* namen[] = {"Buchungsdatum", "Wertstellungsdatum", "Empfängername", "Verwendungszweck", "Betrag", "Notiz"};
        for (int c = 0; c < 5; ++c)
            ASSERT_TRUE(f->SpalteBenennen(c, QString::fromUtf8(namen[c])));
        f->seVorspann->setFocus();
        f->seVorspann->selectAll();
        QTest::keyClicks(f->seVorspann, QStringLiteral("7"));
        EXPECT_EQ(f->Tabelle().Value(0, 0), QStringLiteral("04.01.2024"));
        EXPECT_EQ(f->Tabelle().RowCount(), 2);
        const QList<TSpaltenName> n = f->Tabelle().ColumnNames();
        ASSERT_EQ(n.size(), 6);
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(n[c].Name, QString::fromUtf8(namen[c]));
        EXPECT_FALSE(f->SpalteBenennen(1, QStringLiteral("Buchungsdatum"))) << "the entry stays with its column";
        EXPECT_EQ(f->Makro().Count(), 0) << "nothing recorded";
    });
}

// A line of the bank's file that a booking typed by hand already holds (same day, amount and payee,
// the payee spelt otherwise): the import names it and asks; "Abbrechen" books nothing, "Nein" books
// the other lines and the summary says one was left out. The file's second equal purchase that day
// is new: one booking answers for one line.
TEST_F(ExchangeE2E, CsvZeileGleichEinerVonHandGebuchtenWirdGenanntUndNichtStillDoppeltGebucht)
{
    ErlaubeAenderungen();
    const QDate tag = platform::now().date().addDays(-1);
    {
        // As the booking dialog writes it.
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        rq.AddInteger(QStringLiteral("KontoId"), kGiro);
        rq.AddString(QStringLiteral("Vorgang"), QStringLiteral("Ausgabe"));
        rq.AddInteger(QStringLiteral("Standort"), 3);
        rq.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Bäckerei Korn"));
        rq.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        rq.AddString(QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("Brötchen"));
        rq.AddFloat(QStringLiteral("Valuta"), toDayNumber(tag) + 0.4);
        rq.AddFloat(QStringLiteral("Buchungsdatum"), toDayNumber(tag) + 0.4);
        rq.AddFloat(QStringLiteral("BetragEur"), -7.8);
        rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->ExecuteAktion(rq, an);
        ASSERT_GE(an.GetInteger(QStringLiteral("RC")), 0) << an.GetString(QStringLiteral("RCText")).toStdString();
    }
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("bank.csv"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QString d = tag.toString(QStringLiteral("dd.MM.yyyy"));
        f.write(QStringLiteral("\"Buchungstag\";\"Wertstellung\";\"Auftraggeber / Begünstigter\";\"Verwendungszweck\";\"Betrag (EUR)\"\n"
                               "\"%1\";\"%1\";\"BAECKEREI KORN\";\"KARTENZAHLUNG\";\"-7,80\"\n"
                               "\"%1\";\"%1\";\"Stadtwerke Ost\";\"Abschlag\";\"-84,00\"\n"
                               "\"%1\";\"%1\";\"BAECKEREI KORN\";\"KARTENZAHLUNG\";\"-7,80\"\n")
                    .arg(d)
                    .toLatin1());
    }
    const int vorher = Anzahl(QStringLiteral("KontoID=1"));
    const QString frage = QStringLiteral("Diese Zeile gleicht einer Buchung, die schon im Konto steht (gleicher Tag, Betrag und Empfänger):\r\nZeile 2: %1, "
                                         "-7,80 €, BAECKEREI KORN")
                              .arg(tag.toString(QStringLiteral("dd.MM.yyyy")));
    for (const int antwort : {int(mrCancel), int(mrNo)}) {
        CsvUeberDasMenue(datei, [&](TdlgImportAssistent* a) {
            ASSERT_TRUE(a->FrameCSVImport->Tabelle().AllColumnsNamed());
            Answers({antwort, mrOk});
            Klick(a->btnFertigstellen);
            ASSERT_FALSE(boxes->requests().isEmpty());
            EXPECT_TRUE(boxes->requests().first().text.startsWith(frage)) << boxes->requests().first().text.toStdString();
            EXPECT_EQ(boxes->requests().first().buttons, int(mbYesNoCancel));
            if (antwort == mrNo) {
                EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("2 Buchungen importiert.")));
                EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("1 Zeile, die einer Buchung im Konto gleicht, wurde ausgelassen.")));
            }
        });
        EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1")), vorher + (antwort == mrNo ? 2 : 0));
    }
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1 AND Round(BetragEUR*100) = -780")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1 AND Empfaenger='Stadtwerke Ost' AND Round(BetragEUR*100) = -8400")), 1);
}

TEST_F(ExchangeE2E, ExportUndImportInEinNeuesKonto)
{
    ErlaubeAenderungen();
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("giro.qif"));
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFormExport*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Seite(), 1);
        f->SetQifKonto(kGiro);
        f->editDatumAb->setDate(QDate(1990, 1, 1));
        QTest::keyClicks(f->editQIFFile, datei);
        QTest::mouseClick(f->btnWeiter, Qt::LeftButton);
        if (f->isVisible())
            static_cast<QDialog*>(f)->reject();
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mExportierenQIF")));
    ASSERT_TRUE(QFile::exists(datei));

    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddInteger(QStringLiteral("KontoTyp"), 101);
    rq.AddString(QStringLiteral("KontoName"), QStringLiteral("Girokonto Kopie"));
    rq.AddString(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"));
    rq.AddInteger(QStringLiteral("ZugangsArt"), 0);
    rq.AddInteger(QStringLiteral("AdressId1"), 0);
    rq.AddString(QStringLiteral("Blz"), QString());
    rq.AddString(QStringLiteral("KontoNr"), QString());
    GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern)->ExecuteAktion(rq, an);
    const int neu = an.GetIntegerDef(QStringLiteral("NewId"), 0);
    ASSERT_GT(neu, 0) << an.GetText().toStdString();
    EXPECT_TRUE(Assistent(QStringLiteral("mImportieren"), [&](TdlgImportAssistent* a) {
        Quelle(a, QuelleID::QIF);
        Klick(a->btnWeiter);
        QTest::keyClicks(a->dfQIFDatei, datei);
        a->SetZielKonto(neu);
        a->dfImportierenAb->setDate(QDate(1990, 1, 1));
        Klick(a->btnFertigstellen);
    }));
    const QString summe = QStringLiteral("SELECT Count(*) || '/' || Round(Sum(BetragEUR) * 100) FROM Buchung WHERE KontoID=%1 AND SplittID=0 AND Standort=3");
    EXPECT_EQ(Wert(summe.arg(neu)).toString(), Wert(summe.arg(kGiro)).toString());
    const QString bisHeute = QStringLiteral("SELECT Round(Sum(BetragEUR) * 100) FROM Buchung WHERE KontoID=%1 AND Standort=3 AND SplittID=0 AND "
                                            "Valuta < %2");
    EXPECT_EQ(qRound64(Wert(QStringLiteral("SELECT KontoStand FROM KontoIntern WHERE KontoID=%1").arg(neu)).toDouble() * 100),
              qRound64(Wert(bisHeute.arg(kGiro).arg(todayDayNumber() + 1)).toDouble()));
}

TEST_F(ExchangeE2E, DtaDateiInDasOnlineKontoDerDemobank)
{
    ErlaubeAenderungen();
    // Two transfers from the demo bank's online giro account.
    payments::TDTAUeberweisung dta;
    ASSERT_EQ(dta.Init(QStringLiteral("Max Muster"), QStringLiteral("33355555"), QStringLiteral("Demobank"), QStringLiteral("12345678"), QString(), true), 0);
    ASSERT_EQ(dta.AddUeberweisung(QStringLiteral("Hausverwaltung Lind"), QStringLiteral("10020030"), QStringLiteral("4711"), QStringLiteral("NEBENKOSTEN"),
                                  QString(), QString(), 240.0),
              0);
    ASSERT_EQ(dta.AddUeberweisung(QStringLiteral("Sportverein"), QStringLiteral("10020030"), QStringLiteral("4712"), QStringLiteral("BEITRAG"), QString(),
                                  QString(), 60.0),
              0);
    QTemporaryDir d;
    const QString datei = d.filePath(QStringLiteral("dtaus0"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dta.Datei());
    }
    // The balance is that of today (the fixed clock, the file's day): the bookings up to it.
    const qint64 standVorher = qRound64(Wert(QStringLiteral("SELECT Round(Sum(BetragEUR) * 100) FROM Buchung WHERE KontoID=1 AND Standort=3 AND "
                                                            "SplittID=0 AND Valuta < %1")
                                                 .arg(todayDayNumber() + 1))
                                            .toDouble());
    Answers({mrYes, mrOk});
    EXPECT_TRUE(Assistent(QStringLiteral("mImportieren"), [&](TdlgImportAssistent* a) {
        Quelle(a, QuelleID::DTA);
        Klick(a->btnWeiter);
        ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportDTA"));
        QTest::keyClicks(a->findChild<QLineEdit*>(QStringLiteral("dfDTADatei")), datei);
        // The file's account is found: its name is shown and not asked for.
        auto* name = a->findChild<QLineEdit*>(QStringLiteral("dfDTAKontoname"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), QStringLiteral("Girokonto Demobank"));
        EXPECT_FALSE(name->isEnabled());
        Klick(a->btnFertigstellen);
        EXPECT_FALSE(a->isVisible());
    }));
    EXPECT_TRUE(boxes->requests().first().text.contains(QStringLiteral("Girokonto Demobank")));
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=1 AND Art=8")), 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE KontoID=1 AND AkAktiv=4 AND Vorgang=20 AND AkEmpfName IN "
                                  "('HAUSVERWALTUNG LIND', 'SPORTVEREIN')"))
                  .toInt(),
              2);
    EXPECT_EQ(qRound64(Wert(QStringLiteral("SELECT KontoStand FROM KontoIntern WHERE KontoID=1")).toDouble() * 100), standVorher - 30000);
}

// A file of an account the program does not have yet: the name typed on the page becomes the new
// account's, which takes the payments and their held-back orders.
TEST_F(ExchangeE2E, DtaDateiEinesNeuenKontosMitDemGetipptenNamen)
{
    ErlaubeAenderungen();
    payments::TDTAUeberweisung dta;
    ASSERT_EQ(dta.Init(QStringLiteral("Max Muster"), QStringLiteral("44455566"), QStringLiteral("Vereinsbank"), QStringLiteral("7654321"), QString(), true), 0);
    ASSERT_EQ(dta.AddUeberweisung(QStringLiteral("Sportverein"), QStringLiteral("10020030"), QStringLiteral("4712"), QStringLiteral("BEITRAG"), QString(),
                                  QString(), 60.0),
              0);
    QTemporaryDir d;
    const QString datei = d.filePath(QStringLiteral("dtaus0"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dta.Datei());
    }
    // The summary, no leading zeros for the number, the new account's notice, the result.
    Answers({mrYes, mrNo, mrOk, mrOk});
    EXPECT_TRUE(Assistent(QStringLiteral("mImportieren"), [&](TdlgImportAssistent* a) {
        Quelle(a, QuelleID::DTA);
        Klick(a->btnWeiter);
        ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportDTA"));
        QTest::keyClicks(a->findChild<QLineEdit*>(QStringLiteral("dfDTADatei")), datei);
        auto* name = a->findChild<QLineEdit*>(QStringLiteral("dfDTAKontoname"));
        ASSERT_TRUE(name);
        ASSERT_TRUE(name->isEnabled());
        QTest::keyClicks(name, QStringLiteral("Vereinskonto"));
        Klick(a->btnFertigstellen);
        EXPECT_FALSE(a->isVisible());
    }));
    const int konto = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname='Vereinskonto' AND BLZ='44455566'")).toInt();
    ASSERT_GT(konto, 0);
    EXPECT_EQ(Anzahl(QStringLiteral("KontoID=%1 AND Art=8").arg(konto)), 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT AkEmpfBLZ FROM Ausgangskorb WHERE KontoID=%1 AND AkAktiv=4").arg(konto)).toString(), QStringLiteral("10020030"));
}

// The export's save dialog starts in the documents folder, not in the program's working folder; the
// next export starts where the user saved the last one.
TEST_F(ExchangeE2E, TheExportSaveDialogStartsInTheDocumentsFolderThenInTheLastExportFolder)
{
    ErlaubeAenderungen();
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("giro.qif"));
    // Opens the file chooser from the QIF field's button and answers it: the folder it started in.
    const auto exportiere = [&](const QString& waehle) {
        QString start;
        test::WhenModal<TFormExport>([&](TFormExport* f) {
            ASSERT_EQ(f->Seite(), 1);
            f->SetQifKonto(kGiro);
            f->editDatumAb->setDate(QDate(1990, 1, 1));
            test::WhenModal<QFileDialog>([&](QFileDialog* d) {
                start = QDir(d->directory()).absolutePath();
                if (waehle.isEmpty()) {
                    d->reject();
                    return;
                }
                // Typed into the name field as a user does, with the whole path.
                auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->selectAll();
                QTest::keyClicks(name, waehle);
                // The name's completion list may still be open over the dialog (it fills as the
                // folder is read) and would take a Return: closed, the dialog's own button saves.
                if (QCompleter* c = name->completer(); c && c->popup())
                    c->popup()->hide();
                auto* knoepfe = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                ASSERT_NE(knoepfe, nullptr);
                QPushButton* ok = knoepfe->button(QDialogButtonBox::Save) ? knoepfe->button(QDialogButtonBox::Save)
                                                                          : knoepfe->button(QDialogButtonBox::Open);
                ASSERT_NE(ok, nullptr);
                QTest::mouseClick(ok, Qt::LeftButton);
                // The button may still be greyed while the dialog reads the folder of the typed name;
                // accepting then does what it does once the folder is read.
                if (d->isVisible())
                    QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
                // A dialog that did not take the name would wait for ever: the test fails instead.
                if (d->isVisible()) {
                    ADD_FAILURE() << "the file chooser did not take " << waehle.toStdString() << " (field: " << name->text().toStdString() << ")";
                    d->reject();
                }
            });
            QAction* wahl = f->editQIFFile->findChild<QAction*>(QStringLiteral("editQIFFileWahl"));
            ASSERT_NE(wahl, nullptr);
            wahl->trigger();
            if (!waehle.isEmpty())
                QTest::mouseClick(f->btnWeiter, Qt::LeftButton);
            if (f->isVisible())
                static_cast<QDialog*>(f)->reject();
        });
        EXPECT_TRUE(UeberMenue(QStringLiteral("mExportierenQIF")));
        return start;
    };
    ASSERT_NE(QDir(platform::documentsDir()).absolutePath(), QDir::currentPath());
    EXPECT_EQ(exportiere(datei).toStdString(), QDir(platform::documentsDir()).absolutePath().toStdString());
    ASSERT_TRUE(QFile::exists(datei));
    EXPECT_EQ(exportiere(QString()).toStdString(), QDir(dir.path()).absolutePath().toStdString());
}

} // namespace
