// End to end on the sample database through the program's own wiring: the portfolio command opens
// the wealth overview; two purchases and a partial sale go in through "Neue Order erstellen" with
// fees and offset bookings; the overview shows holding, average price and gain; a quote update
// through the simulated quote service changes the valuation.
#include "bookings/tests/ProgrammAmBeispiel.h"
#include "base/NumberDate.h"
#include "controls/autocomplete/frmFrameIEAutovervollstaendigung.h"
#include "controls/grids/Outldbgr.h"
#include "controls/inputs/FltInput.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "online/uBTBuilder.h"
#include "payments/choosers/frmVielKontos.h"
#include "payments/send/uAusgangskorbSenden.h"
#include "online/uTrandor.h"
#include "online/update/frmKontenauswahl.h"
#include "online/tests/TestTresor.h"
#include "platform/stockprogram/DemoBoerse.h"
#include "platform/stockprogram/IStockProgram.h"
#include "platform/Paths.h"
#include "platform/banking/SimulatedBank.h"
#include "shell/dbfile/frmKursdienstZugang.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dbfile/uDbState.h"
#include "entities/settings/uObjUser.h"
#include "platform/Tresor.h"
#include "securities/frmNeueOrder.h"
#include "securities/frmPfKurse.h"
#include "securities/frmPfObjektDialoge.h"
#include "securities/frmPfObjekte.h"
#include "securities/frmPfOrderHist.h"
#include "securities/frmPfRealGewinn.h"
#include "securities/frmPfVermoegen.h"
#include "securities/frmWertpapierDialoge.h"
#include "securities/uVermoegen.h"
#include "securities/uWertpapierStamm.h"
#include "securities/uPortfolio.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "testsupport/Lesbarkeit.h"
#include "testsupport/MenuWalk.h"
#include "shell/main/uMainCommands.h"
#include "shell/start/StartBlocks.h"
#include "testsupport/NestedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QListWidgetItem>
#include <QStandardItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>

using namespace px;
using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

namespace {

constexpr int kDepot = 4, kGiro = 1, kDemoAktie = 1001;

struct SecuritiesE2E : bookings::e2e::ProgrammAmBeispiel {
    static QDate BeispielHeute() { return dateFromDayNumber(std::floor(Wert(QStringLiteral("SELECT MAX(Kursdatum) FROM Kurs WHERE WertpapierID = 1001")).toDouble())); }
    static double Zahl(const QString& sql) { return Wert(sql).toDouble(); }
    bool UeberMenueFuer(const QString& befehl) { return UeberMenue(befehl); }
    // Datei › Neu › Order…; the step runs once inside the open dialog, which has the focus. False
    // when the dialog never came up.
    bool ImNeuenOrderdialog(const std::function<void(securities::TFormNeueOrder*)>& schritt)
    {
        bool gefahren = false;
        QTimer fenster;
        fenster.setInterval(10);
        QObject::connect(&fenster, &QTimer::timeout, [&] {
            securities::TFormNeueOrder* f = securities::FormNeueOrder();
            if (!f || gefahren || QApplication::activeModalWidget() != f)
                return;
            gefahren = true;
            QApplication::setActiveWindow(f);
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
            schritt(f);
            if (f->isVisible())
                QTest::mouseClick(f->btnAbbrechen, Qt::LeftButton);
        });
        fenster.start();
        EXPECT_TRUE(UeberMenue(QStringLiteral("mNeueOrder")));
        fenster.stop();
        return gefahren;
    }
    void TearDown() override
    {
        platform::tresor::DT_Close();
        ProgrammAmBeispiel::TearDown();
    }
};

// One order typed into the open dialog: security by its WKN, quantity, price and fees.
void Erfasse(securities::TFormNeueOrder* f, int typ, double stueck, double kurs, double spesen)
{
    f->peTransaktionstyp->setCurrentIndex(typ);
    f->edWKN->setFocus();
    QTest::keyClicks(f->edWKN, QStringLiteral("A0DEMO"));
    QTest::keyClick(f->edWKN, Qt::Key_Tab);
    if (f->WPID() <= 0)
        f->SucheWertpapier();
    f->cyedStueckzahl->SetZahl(stueck);
    f->cyedKurs->SetZahl(kurs);
    f->cyedSpesen->SetZahl(spesen);
}

// A stock program with one depot of the given name holding one purchase.
struct EinDepotBoerse : platform::IStockProgram {
    QString depotName;
    bool Verbinden(bool aeltere) override { return !aeltere; }
    int Zustand() override { return 2; }
    int Anmelden(const QString&) override { return 2; }
    QList<int> Elemente(int art) override { return art == 11 ? QList<int>{1} : QList<int>{}; }
    QList<int> Kinder(int, int art, QString& name) override
    {
        name = QStringLiteral("Inhaber");
        return art == 11 ? QList<int>{10} : QList<int>{100};
    }
    QStringList KontoDetails(int) override { return {QString(), QString(), QStringLiteral("nichtverf"), QString(), QStringLiteral("EUR")}; }
    bool DepotWerte(int, const QString&, QString& name, double werte[3]) override
    {
        name = depotName;
        werte[0] = werte[1] = werte[2] = 0;
        return true;
    }
    QList<platform::TStockTransaktion> Transaktionen(int, const QDate&, bool ertraege) override
    {
        if (ertraege)
            return {};
        platform::TStockTransaktion t;
        t.WertpapierID = 1;
        t.OrderTyp = 9;
        t.Datum = QDateTime(QDate(2006, 3, 1), QTime(0, 0));
        t.Nennwert = 7;
        t.Kurs = 41;
        t.CashFlow = -287;
        t.Wechselkurs = 1;
        return {t};
    }
    double Wechselkurs(const QString&, const QString&, const QDate&) override { return 1; }
    bool Wertpapier(int, platform::TStockWertpapier& wp) override
    {
        wp.Name = QStringLiteral("Demo AG");
        wp.Wkn = QStringLiteral("A0DEMO");
        wp.TypName = QStringLiteral("Aktie");
        wp.Faktor = QStringLiteral("1");
        return true;
    }
    QList<platform::TStockKurs> Kurse(int, const QString&) override { return {}; }
};

} // namespace

TEST_F(SecuritiesE2E, DepotUpdatedFromTheStockProgramThroughTheAccountChooser)
{
    auto programm = std::make_unique<EinDepotBoerse>();
    programm->depotName = Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(kDepot)).toString();
    const QString eintrag = QStringLiteral("Korvani Börse: ") + programm->depotName;
    platform::StockProgram() = std::move(programm);
    const auto Orders = [] { return int(Zahl(QStringLiteral("SELECT COUNT(*) FROM DepotOrder WHERE DepotID = %1 AND Nennwert = 7 AND Kurs = 41").arg(kDepot))); };
    int fenster = 0;
    QStringList angehakt;
    const auto waehle = [&](bool ok) {
        QTimer::singleShot(0, [&, ok] {
            auto* f = qobject_cast<online::TFormKontenauswahl*>(QApplication::activeModalWidget());
            if (!f)
                return;
            ++fenster;
            for (int i = 0; i < f->ChLiBxKonten->count(); ++i)
                if (f->ChLiBxKonten->item(i)->checkState() == Qt::Checked)
                    angehakt << f->ChLiBxKonten->item(i)->text();
            QTest::mouseClick(ok ? f->btnOK : f->btnAbbrechen, Qt::LeftButton);
        });
    };
    // Cancelled: the chooser came up once with that depot ticked, nothing was imported.
    waehle(false);
    shell::ShellDienste().UpdateDepotAusBoerse(kDepot);
    EXPECT_EQ(fenster, 1);
    EXPECT_EQ(angehakt, QStringList{eintrag});
    EXPECT_EQ(Orders(), 0);
    // Confirmed: one window, one import of the depot.
    waehle(true);
    shell::ShellDienste().UpdateDepotAusBoerse(kDepot);
    EXPECT_EQ(fenster, 2);
    EXPECT_EQ(Orders(), 1);
    // The chooser opened in its own stock mode imports its choice once, with no second window.
    Wert(QStringLiteral("DELETE FROM DepotOrder WHERE DepotID = %1 AND Nennwert = 7 AND Kurs = 41").arg(kDepot));
    waehle(true);
    online::ExecKontenAktualisieren(true, kDepot);
    EXPECT_EQ(fenster, 3);
    EXPECT_EQ(Orders(), 1);
    platform::StockProgram().reset();
}

// The program's own stand-in stock program: "Korvani Börse-Aktual." on the portfolio page brings
// its quotes of the sample's securities for today into the quote list.
TEST_F(SecuritiesE2E, TheStockProgramUpdateRunsOnTheStandIn)
{
    ASSERT_NE(platform::StockProgram(), nullptr) << "the program installs its stand-in";
    const QDate heute = platform::now().date();
    const int kontenVorher = int(Zahl(QStringLiteral("SELECT COUNT(*) FROM KontoIntern")));
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Wechseln zu"), QStringLiteral("Portfolio")}));
    securities::TFormPfVermoegen* seite = securities::FormPfVermoegen();
    ASSERT_NE(seite, nullptr);
    QStringList angehakt;
    QString intro;
    bool introGanz = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<online::TFormKontenauswahl*>(QApplication::activeModalWidget());
        if (!f)
            return;
        for (int i = 0; i < f->ChLiBxKonten->count(); ++i)
            if (f->ChLiBxKonten->item(i)->checkState() == Qt::Checked)
                angehakt << f->ChLiBxKonten->item(i)->text();
        intro = f->memText->text();
        introGanz = f->memText->isVisible() && f->memText->height() >= f->memText->heightForWidth(f->memText->width());
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(test::ClickLink(w->findChild<QTextBrowser*>(QStringLiteral("ArbeitsPanel")), QStringLiteral("Börse-Aktual.")));
    // Its intro stands in full, and the end of the run is said on screen.
    EXPECT_TRUE(introGanz) << intro.toStdString();
    bool gemeldet = false;
    for (const auto& r : boxes->requests())
        gemeldet = gemeldet || r.text == QStringLiteral("Aktualisierung der DepotInfo aus Korvani Börse/Kursomat wurde offline durchgeführt.");
    EXPECT_TRUE(gemeldet);
    EXPECT_EQ(angehakt, QStringList{QStringLiteral("Korvani Börse: Depot Demobank")});
    for (const auto& r : boxes->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("nicht gefunden"))) << r.text.toStdString();
    // Today's quotes of both securities, as the stand-in gives them; no account was added.
    platform::TDemoBoerse quelle;
    const double tag = toDayNumber(heute);
    for (const auto& [wpid, demo] : {std::pair{1001, 1}, std::pair{1002, 2}}) {
        SCOPED_TRACE(wpid);
        const double kurs = Zahl(QStringLiteral("SELECT Kurs FROM Kurs WHERE WertpapierID = %1 AND Kursdatum >= %2 AND Kursdatum < %3")
                                     .arg(wpid)
                                     .arg(tag)
                                     .arg(tag + 1));
        EXPECT_EQ(toCents(kurs), toCents(quelle.Kurs(demo, heute)));
    }
    EXPECT_EQ(int(Zahl(QStringLiteral("SELECT COUNT(*) FROM KontoIntern"))), kontenVorher);
    EXPECT_EQ(Wert(QStringLiteral("SELECT FehlerStatus FROM OnlineHistory WHERE Konto = 'Börseaktualisierung' ORDER BY ID DESC")).toString(),
              QStringLiteral("Ok"));
}

TEST_F(SecuritiesE2E, OrdersOverviewAndQuoteUpdate)
{
    const QDate heute = BeispielHeute();
    ASSERT_TRUE(heute.isValid());
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    // A depot kept by hand: the dialog takes its fees (an online depot's orders come from the bank).
    // The current account kept by hand too: the offset bookings go there (an online account's come from the bank).
    bookings::e2e::Wert(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 0 WHERE KontoID IN (4, %1)").arg(kGiro));
    const int giroVorher = int(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1").arg(kGiro)));

    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDepotCenter")));
    securities::TFormPfVermoegen* seite = securities::FormPfVermoegen();
    ASSERT_NE(seite, nullptr);
    EXPECT_EQ(seite->Grid->model()->rowCount(), 2);
    EXPECT_EQ(seite->cbAuswahl->text(), QStringLiteral("alle Depots"));

    // The three orders, each with its offset booking in the cash account.
    auto antworten = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes, mrYes, mrYes});
    ScopedMsgBoxHandler skript(antworten);
    bool gefahren = false;
    QTimer::singleShot(0, [&] {
        securities::TFormNeueOrder* f = securities::FormNeueOrder();
        ASSERT_NE(f, nullptr);
        f->cbVerrechnungskonto->setCurrentIndex(f->cbVerrechnungskonto->findText(QStringLiteral("Girokonto Demobank")));
        Erfasse(f, securities::OrderListe::Ankauf, 10, 45, 9.9);
        EXPECT_EQ(f->cyedGesamtsumme->Zahl(), -459.9);
        QTest::mouseClick(f->btnUebernehmen, Qt::LeftButton);
        Erfasse(f, securities::OrderListe::Ankauf, 5, 46, 4.95);
        QTest::mouseClick(f->btnUebernehmen, Qt::LeftButton);
        Erfasse(f, securities::OrderListe::Verkauf, 20, 47, 5.9);
        EXPECT_EQ(f->cyedAnzahlAlte->Zahl(), 65);
        EXPECT_EQ(f->cyedGesamtsumme->Zahl(), 934.1);
        Grab(f, QStringLiteral("order.png"));
        gefahren = true;
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
    });
    EXPECT_TRUE(seite->ArbeitsbereichKlick(QStringLiteral("mNeu")));
    ASSERT_TRUE(gefahren);
    EXPECT_EQ(antworten->requests().size(), 3);

    const QString orders = QStringLiteral("FROM DepotOrder WHERE DepotID = 4 AND WertpapierID = 1001 AND OrderDatum >= %1").arg(toDayNumber(heute));
    EXPECT_EQ(int(Zahl(QStringLiteral("SELECT COUNT(*) ") + orders)), 3);
    EXPECT_EQ(int(Zahl(QStringLiteral("SELECT COUNT(*) ") + orders + QStringLiteral(" AND BuchungID > 0"))), 3);
    EXPECT_EQ(int(Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1").arg(kGiro))), giroVorher + 3);
    EXPECT_EQ(toCents(Zahl(QStringLiteral("SELECT SUM(BetragEUR) FROM Buchung WHERE BuchungID IN (SELECT BuchungID ") + orders +
                            QStringLiteral(")"))),
              toCents(-459.9 - 234.95 + 934.1));

    // Holding 45; the average price holds the costs of all purchases, the sale leaves it.
    seite = securities::FormPfVermoegen();
    ASSERT_NE(seite, nullptr);
    const auto zeile = [&]() -> const px::TVermoegensZeile* {
        for (const px::TVermoegensZeile& z : seite->Zeilen())
            if (z.WPID == kDemoAktie)
                return &z;
        return nullptr;
    };
    ASSERT_NE(zeile(), nullptr);
    const double mittel = (50 * 42.10 + 9.90 + 10 * 45 + 9.9 + 5 * 46 + 4.95) / 65;
    EXPECT_DOUBLE_EQ(zeile()->Stueckzahl, 45);
    EXPECT_NEAR(zeile()->MittKaufkurs, mittel, 1e-9);
    EXPECT_EQ(toCents(zeile()->KaufWert), toCents(45 * mittel));
    const double kursVorher = zeile()->AktuellerKurs;
    EXPECT_EQ(toCents(zeile()->GewinnAbsolut), toCents(45 * kursVorher - 45 * mittel));

    // A week on, the quote update through the simulated quote service.
    platform::setFixedNow(QDateTime(heute.addDays(7), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(px::test::OeffneTestTresor());
    ASSERT_EQ(online::SetKursdienstZugang(QStringLiteral("demo"), QStringLiteral("demo")), platform::tresor::DT_OK);
    // The quote service has a close of the day: the bank's state as of this week.
    {
        auto bank = std::make_unique<platform::SimulatedBank>(platform::SimBankStateDir(), platform::InstalledScenarioFile());
        bank->addQuote(QStringLiteral("A0DEMO"), heute.addDays(7), QStringLiteral("48.20"));
        online::InstallOnline(std::move(bank));
        online::Trandor()->SetTdbPfad(shell::DbState().Base() + QStringLiteral(".tdb"));
    }
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    EXPECT_TRUE(seite->ArbeitsbereichKlick(QStringLiteral("mKursaktualisierung")));
    EXPECT_EQ(int(Zahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE Vorgang = 200"))), 1);
    // Sent at once, as the online centre's "Direkt ausführen" does; the sample's other jobs wait.
    GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb)
        ->SetDirektSendenById(int(Zahl(QStringLiteral("SELECT AkID FROM Ausgangskorb WHERE Vorgang = 200"))), true);
    payments::TSendeSenke senke;
    const bool gesendet = payments::SendAusgangskorb(false, 0, senke);
    EXPECT_TRUE(gesendet);
    EXPECT_DOUBLE_EQ(Zahl(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID = 1001")), 48.2);

    seite = securities::FormPfVermoegen();
    ASSERT_NE(seite, nullptr);
    seite->dtedDatum->setDate(heute.addDays(7));
    seite->NeuAnzeigen();
    ASSERT_NE(zeile(), nullptr);
    EXPECT_DOUBLE_EQ(zeile()->AktuellerKurs, 48.2);
    EXPECT_EQ(toCents(zeile()->KursWert), toCents(45 * 48.2));
    EXPECT_NE(toCents(zeile()->KursWert), toCents(45 * kursVorher));
    QApplication::processEvents();
    Grab(w.get(), QStringLiteral("vermoegen.png"));

    // The sale's realised gain against the average price of the 65 units held before it.
    EXPECT_TRUE(seite->ArbeitsbereichKlick(QStringLiteral("mRealisierteGewinne")));
    securities::TFormPfRealGewinn* gewinne = securities::FormPfRealGewinn();
    ASSERT_NE(gewinne, nullptr);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("Realisierte Gewinne"));
    const int verkauf = int(Zahl(QStringLiteral("SELECT DOID ") + orders + QStringLiteral(" AND OrderTyp = 10")));
    const securities::TRealGewinnZeile* g = nullptr;
    for (const securities::TRealGewinnZeile& z : gewinne->Zeilen())
        if (z.DOID == verkauf)
            g = &z;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(toCents(g->GewinnEur), toCents(934.1 - 20 * mittel));
    EXPECT_TRUE(gewinne->FokussiereDOID(verkauf));
    QApplication::processEvents();
    Grab(w.get(), QStringLiteral("realgewinne.png"));
    // The fees of the three orders, under the page's own history name.
    EXPECT_TRUE(gewinne->ArbeitsbereichKlick(QString::fromUtf8("mSpesenübersicht")));
    securities::TFormPfSpesen* spesen = securities::FormPfSpesen();
    ASSERT_NE(spesen, nullptr);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QString::fromUtf8("Spesenübersicht"));
    EXPECT_TRUE(spesen->FokussiereDOID(verkauf));
    std::int64_t kosten = 0;
    for (const securities::TSpesenZeile& z : spesen->Zeilen())
        if (z.OrderTyp == 9 || z.OrderTyp == 10)
            kosten += toCents(z.KostenEur);
    EXPECT_GE(kosten, toCents(9.9 + 4.95 + 5.9));
}

// From the overview to the securities page with the chart of the depot's share, then to the currency
// page where a rate kept in the old form is turned round.
// The quote update as a user starts it on the sample, whose file has no vault yet: it asks for the
// quote service's login (the sample's demo login written beside the fields), keeps it in the data
// vault's entry "Kursdienst" and queues the job. A wrong password makes the quote service refuse the
// run; the next start asks again, with the stored user name, and the quotes then come.
TEST_F(SecuritiesE2E, QuoteUpdateAsksForTheLoginAndKeepsItInTheVault)
{
    // As the program's start loads the vault library.
    shell::InitDatentresor();
    const QDate heute = BeispielHeute().addDays(1);
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    ASSERT_TRUE(ObjUser().GetDatentresorname().isEmpty());
    // The quote service has a close of today.
    {
        auto bank = std::make_unique<platform::SimulatedBank>(platform::SimBankStateDir(), platform::InstalledScenarioFile());
        bank->addQuote(QStringLiteral("A0DEMO"), heute, QStringLiteral("48.20"));
        online::InstallOnline(std::move(bank));
        online::Trandor()->SetTdbPfad(shell::DbState().Base() + QStringLiteral(".tdb"));
    }
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnDepotCenter")), Qt::LeftButton);
    securities::TFormPfVermoegen* seite = securities::FormPfVermoegen();
    ASSERT_NE(seite, nullptr);

    // Each modal window as it comes: the login typed, the online centre's notice closed.
    QString grund, beispiel, vorbelegt;
    QString kennwort = QStringLiteral("falsch");
    int anmeldungen = 0;
    QTimer fenster;
    fenster.setInterval(10);
    QObject::connect(&fenster, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<shell::TFormKursdienstZugang*>(m)) {
            if (d->property("getippt").toBool())
                return;
            d->setProperty("getippt", true);
            ++anmeldungen;
            grund = d->LabelGrund->text();
            beispiel = d->LabelBeispiel->isVisible() ? d->LabelBeispiel->text() : QString();
            vorbelegt = d->EditBenutzer->text();
            Grab(d, QStringLiteral("kursdienst-anmeldung.png"));
            d->EditBenutzer->setFocus();
            d->EditBenutzer->selectAll();
            QTest::keyClicks(d->EditBenutzer, QStringLiteral("demo"));
            QTest::keyClick(d->EditBenutzer, Qt::Key_Tab);
            d->EditKennwort->selectAll();
            QTest::keyClicks(d->EditKennwort, kennwort);
            QTest::keyClick(d->EditKennwort, Qt::Key_Return);
        } else if (auto* d = qobject_cast<QDialog*>(m); d && d->objectName() == QLatin1String("FormMPInfo")) {
            d->reject();
        }
    });
    fenster.start();
    const auto senden = [] {
        GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb)
            ->SetDirektSendenById(int(Zahl(QStringLiteral("SELECT AkID FROM Ausgangskorb WHERE Vorgang = 200"))), true);
        payments::TSendeSenke senke;
        return payments::SendAusgangskorb(false, 0, senke);
    };

    EXPECT_TRUE(seite->ArbeitsbereichKlick(QStringLiteral("mKursaktualisierung")));
    EXPECT_EQ(anmeldungen, 1);
    EXPECT_TRUE(grund.contains(QStringLiteral("Bitte geben Sie sie ein"))) << grund.toStdString();
    EXPECT_EQ(beispiel, QStringLiteral("Der Kursdienst der Beispieldatenbank: Benutzername \"demo\", Kennwort \"demo\"."));
    EXPECT_EQ(int(Zahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE Vorgang = 200"))), 1);
    // The file got its vault, and the login stands in its entry.
    EXPECT_EQ(ObjUser().GetDatentresorname(), QStringLiteral("demoPx2006"));
    QString benutzer, gespeichert;
    ASSERT_TRUE(online::KursdienstZugang(benutzer, gespeichert));
    EXPECT_EQ(benutzer, QStringLiteral("demo"));
    EXPECT_EQ(gespeichert, QStringLiteral("falsch"));

    const double kursVorher = Zahl(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID = 1001"));
    const qsizetype boxenVorher = boxes->requests().size();
    EXPECT_FALSE(senden());
    bool abgewiesen = false;
    for (qsizetype i = boxenVorher; i < boxes->requests().size(); ++i)
        abgewiesen = abgewiesen || boxes->requests()[i].text.contains(QStringLiteral("Anmeldung am Kursdienst fehlgeschlagen"));
    EXPECT_TRUE(abgewiesen);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID = 1001")), kursVorher);

    // The refused job still waits: the next start asks again, the user name kept.
    kennwort = QStringLiteral("demo");
    EXPECT_TRUE(seite->ArbeitsbereichKlick(QStringLiteral("mKursaktualisierung")));
    EXPECT_EQ(anmeldungen, 2);
    EXPECT_EQ(vorbelegt, QStringLiteral("demo"));
    EXPECT_TRUE(grund.contains(QStringLiteral("liegt noch unausgeführt im Onlinecenter"))) << grund.toStdString();
    EXPECT_TRUE(senden());
    EXPECT_DOUBLE_EQ(Zahl(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID = 1001")), 48.2);
    EXPECT_EQ(int(Zahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE Vorgang = 200"))), 0);
    // With the login stored and nothing left over, the update starts without asking.
    EXPECT_TRUE(seite->ArbeitsbereichKlick(QStringLiteral("mKursaktualisierung")));
    EXPECT_EQ(anmeldungen, 2);
    fenster.stop();
}

TEST_F(SecuritiesE2E, SecuritiesPageChartAndACurrencyRateInverted)
{
    const QDate heute = BeispielHeute();
    ASSERT_TRUE(heute.isValid());
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDepotCenter")));
    securities::TFormPfVermoegen* uebersicht = securities::FormPfVermoegen();
    ASSERT_NE(uebersicht, nullptr);
    EXPECT_TRUE(uebersicht->ArbeitsbereichKlick(QStringLiteral("mWertpapiere")));

    securities::TformPfWertpapiere* seite = securities::FormPfWertpapiere();
    ASSERT_NE(seite, nullptr);
    EXPECT_EQ(seite->Grid->model()->rowCount(), int(Zahl(QStringLiteral("SELECT COUNT(*) FROM Wertpapiere WHERE Wertpapiertyp<=11 AND Wertpapiertyp<>7"))));
    ASSERT_TRUE(seite->FokussiereWertpapier(kDemoAktie));
    seite->peKursZeitraum->setCurrentIndex(1);
    const int kurse = int(Zahl(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID = 1001")));
    EXPECT_GT(kurse, 5);
    EXPECT_EQ(seite->gridKurse->model()->rowCount(), kurse);
    EXPECT_EQ(seite->ChartPunkte(), kurse);
    // The sample's share rises month by month: its first day of a month is up on the day before.
    const QDate erster(heute.year(), heute.month(), 1);
    for (int r = 0; r + 1 < seite->gridKurse->model()->rowCount(); ++r)
        if (seite->gridKurse->model()->index(r, 0).data().toString() == erster.toString(QStringLiteral("dd.MM.yyyy")) && erster != heute) {
            EXPECT_EQ(seite->gridKurse->model()->index(r, 2).data().toString(), QStringLiteral("▲"));
        }
    QApplication::processEvents();
    Grab(w.get(), QStringLiteral("wertpapiere-chart.png"));

    // A dollar rate entered the old way round.
    const int usd = int(Zahl(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE Wertpapiertyp = 7 AND WKN = 'USD'")));
    ASSERT_GT(usd, 0);
    EXPECT_GT(int(Zahl(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID = %1").arg(usd))), 250) << "a year of dollar rates";
    Wert(QStringLiteral("DELETE FROM Kurs WHERE WertpapierID = %1 AND Kursdatum >= %2").arg(usd).arg(toDayNumber(heute)));
    Wert(QStringLiteral("INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs, KursWaehrung, KursTyp) VALUES (990001, %1, %2, 0.86, 'USD', 0)")
             .arg(usd)
             .arg(toDayNumber(heute)));
    EXPECT_TRUE(seite->ArbeitsbereichKlick(QStringLiteral("mDevisen")));
    securities::TFormPfDevisen* devisen = securities::FormPfDevisen();
    ASSERT_NE(devisen, nullptr);
    ASSERT_TRUE(devisen->FokussiereWertpapier(usd));
    ASSERT_GT(devisen->gridKurse->model()->rowCount(), 100);
    EXPECT_EQ(devisen->gridKurse->model()->index(0, 0).data().toString(), heute.toString(QStringLiteral("dd.MM.yyyy")));
    devisen->gridKurse->selectRow(0);
    auto antworten = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk});
    ScopedMsgBoxHandler skript(antworten);
    EXPECT_TRUE(devisen->ArbeitsbereichKlick(QStringLiteral("mKursInvertieren")));
    EXPECT_DOUBLE_EQ(Zahl(QStringLiteral("SELECT Kurs FROM Kurs WHERE KursID = 990001")), 1.16279);
    EXPECT_DOUBLE_EQ(Zahl(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID = %1").arg(usd)), 1.16279);
    QApplication::processEvents();
    Grab(w.get(), QStringLiteral("devisen.png"));
}

// The sample's holdings show the day of their current quote, and its fund is listed as a fund.
TEST_F(SecuritiesE2E, TheSampleHoldingsShowTheirQuoteDate)
{
    const QDate heute = BeispielHeute();
    ASSERT_TRUE(heute.isValid());
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDepotCenter")));
    securities::TFormPfVermoegen* seite = securities::FormPfVermoegen();
    ASSERT_NE(seite, nullptr);
    ASSERT_EQ(seite->Grid->model()->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(seite->Grid->model()->index(r, securities::vsKursDatum).data().toString(), heute.toString(QStringLiteral("dd.MM.yyyy")));
    }
    EXPECT_EQ(int(Zahl(QStringLiteral("SELECT Wertpapiertyp FROM Wertpapiere WHERE WKN = 'A0FOND'"))), WpTyp::Fonds);
    // Every caption of the overview's columns stands in full ("akt. Kurswert [€]", "Zinsen/Divid. [€]").
    QApplication::processEvents();
    px::test::ExpectLesbar(seite->Grid, QStringLiteral("Vermögensübersicht"));
    // On a window that leaves the names only a sliver beside the figures the names still stand in
    // full, and the figures keep their widths: the grid scrolls instead.
    std::vector<int> breiten;
    int zahlen = 0;
    for (int c = securities::vsIsin; c < securities::vsAnzahl; ++c) {
        breiten.push_back(seite->Grid->columnWidth(c));
        zahlen += breiten.back();
    }
    // The panes beside the grid share the growth: a few steps bring the grid there.
    for (int i = 0; i < 5; ++i) {
        w->resize(w->width() + zahlen + 20 - seite->Grid->viewport()->width(), 800);
        QApplication::processEvents();
    }
    // Shown afresh at that size too.
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDepotCenter")));
    QApplication::processEvents();
    const QFontMetrics fm(seite->Grid->font());
    for (int r = 0; r < 2; ++r) {
        const QString name = seite->Grid->model()->index(r, securities::vsName).data().toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_GE(seite->Grid->columnWidth(securities::vsName), fm.horizontalAdvance(name) + 4);
    }
    for (int c = securities::vsIsin; c < securities::vsAnzahl; ++c)
        EXPECT_EQ(seite->Grid->columnWidth(c), breiten[size_t(c - securities::vsIsin)]) << c;
}

// A click on the first security, the row that is current but not yet chosen, enables its links.
TEST_F(SecuritiesE2E, AClickOnTheFirstSecurityEnablesItsLinks)
{
    const QDate heute = BeispielHeute();
    ASSERT_TRUE(heute.isValid());
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDepotCenter")));
    securities::TFormPfVermoegen* uebersicht = securities::FormPfVermoegen();
    ASSERT_NE(uebersicht, nullptr);
    EXPECT_TRUE(uebersicht->ArbeitsbereichKlick(QStringLiteral("mWertpapiere")));
    securities::TformPfWertpapiere* seite = securities::FormPfWertpapiere();
    ASSERT_NE(seite, nullptr);
    ASSERT_GT(seite->Grid->model()->rowCount(), 1);
    QApplication::processEvents();
    const auto freigegeben = [](const QString& anchor) {
        for (const shell::TArbeitsbereichElement& e : shell::TObjArbeitsbereich::Instance().Elements())
            if (e.Anchor == anchor)
                return e.Enabled;
        ADD_FAILURE() << "no link " << anchor.toStdString();
        return false;
    };
    seite->Grid->selectionModel()->clearSelection();
    ASSERT_EQ(seite->Grid->selectionModel()->currentIndex().row(), 0);
    EXPECT_FALSE(freigegeben(QStringLiteral("mNeuerKurs")));
    const QRect zeile = seite->Grid->visualRect(seite->Grid->model()->index(0, 0));
    QTest::mouseClick(seite->Grid->viewport(), Qt::LeftButton, {}, zeile.center());
    QApplication::processEvents();
    EXPECT_TRUE(freigegeben(QStringLiteral("mNeuerKurs")));
    EXPECT_TRUE(freigegeben(QStringLiteral("mBearbeiten")));
    EXPECT_TRUE(freigegeben(QStringLiteral("mLoeschen")));
}

TEST_F(SecuritiesE2E, TangibleAssetCreatedValuedTwiceAndShownInItsHistory)
{
    constexpr int kSachwerte = 7;
    const QDate heute = BeispielHeute();
    ASSERT_TRUE(heute.isValid());
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    // The sample's object: its latest value is the depot's balance.
    EXPECT_DOUBLE_EQ(Zahl(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = 7")), 19500);

    // The securities depot's order history is one link away from the overview.
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDepotCenter")));
    securities::TFormPfVermoegen* uebersicht = securities::FormPfVermoegen();
    ASSERT_NE(uebersicht, nullptr);
    securities::AktDepotID() = kDepot;
    EXPECT_TRUE(uebersicht->ArbeitsbereichKlick(QStringLiteral("mOrderhistory")));
    securities::TFormPfOrderHist* historie = securities::FormPfOrderHist();
    ASSERT_NE(historie, nullptr);
    EXPECT_EQ(int(historie->Zeilen().size()), int(Zahl(QStringLiteral("SELECT COUNT(*) FROM DepotOrder WHERE DepotID = 4"))));

    const auto& dienste = shell::ShellDienste();
    ASSERT_TRUE(dienste.ShowPortfolioPage);
    dienste.ShowPortfolioPage(kSachwerte);
    securities::TFormPfObjektBestand* seite = securities::FormPfObjektBestand(KontoTyp::Sachwertdepot, false);
    ASSERT_NE(seite, nullptr);
    ASSERT_EQ(seite->Zeilen().size(), 1u);

    // A new object through the page's link.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<securities::TFormPfNeuesObjekt*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->edObjekt, QStringLiteral("Segelboot"));
        // The notice on object depots that follows.
        QTimer::singleShot(0, [] {
            auto* hinweis = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(hinweis, nullptr);
            hinweis->accept();
        });
        d->btnOK->click();
    });
    auto antworten = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk, mrOk, mrOk});
    ScopedMsgBoxHandler skript(antworten);
    EXPECT_TRUE(seite->ArbeitsbereichKlick(QStringLiteral("mNeu")));
    const int boot = int(Zahl(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE Wertpapiername = 'Segelboot' AND Wertpapiertyp = 12")));
    ASSERT_GT(boot, 0);
    EXPECT_EQ(seite->Zeilen().size(), 1u) << "a new object has no holding yet";

    // Its value, recorded twice through "Bestand aktualisieren".
    const auto erfasse = [&](const QDate& tag, double wert) {
        seite->Grid->clearSelection();
        QTimer::singleShot(0, [tag, wert] {
            auto* d = qobject_cast<securities::TFormPfObjektOrder*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->edObjekt->setCurrentIndex(d->edObjekt->findText(QStringLiteral("Segelboot")));
            d->edObjektChange();
            d->dtedDatum->setDate(tag);
            d->edAnzahl->SetZahl(1);
            d->edEinzelPreis->SetZahl(wert);
            d->MengeOderWertGeaendert();
            d->btnOK->click();
        });
        EXPECT_TRUE(seite->ArbeitsbereichKlick(QStringLiteral("mBearbeiten")));
    };
    erfasse(heute.addMonths(-2), 12000);
    erfasse(heute, 11250);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM DepotOrder WHERE WertpapierID = %1 AND OrderTyp = 25").arg(boot)), 2);
    ASSERT_EQ(seite->Zeilen().size(), 2u);
    EXPECT_EQ(seite->Zeilen().front().Betrag, 11250);
    EXPECT_DOUBLE_EQ(Zahl(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = 7")), 19500 + 11250);
    EXPECT_TRUE(seite->LabelFooter->text().contains(QStringLiteral("30.750,00 €"))) << seite->LabelFooter->text().toStdString();
    QApplication::processEvents();
    Grab(w.get(), QStringLiteral("sachwerte.png"));

    EXPECT_TRUE(seite->ArbeitsbereichKlick(QStringLiteral("mOrderhistory")));
    securities::TFormPfObjektBestand* bestand = securities::FormPfObjektBestand(KontoTyp::Sachwertdepot, true);
    ASSERT_NE(bestand, nullptr);
    EXPECT_EQ(bestand->Zeilen().size(), 4u);
    int eintraege = 0;
    for (const auto& z : bestand->Zeilen())
        eintraege += z.WPID == boot ? 1 : 0;
    EXPECT_EQ(eintraege, 2);
    QApplication::processEvents();
    Grab(w.get(), QStringLiteral("sachwerte-history.png"));
}

// The order's security list steps aside for "Neu": the new security comes back highlighted in the
// still open list, OK hands it to the order, and the main window takes the mouse afterwards.
TEST_F(SecuritiesE2E, SecurityListStaysOpenForANewSecurity)
{
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnDepotCenter")), Qt::LeftButton);
    ASSERT_NE(securities::FormPfVermoegen(), nullptr);
    bool listeZurueck = false;
    int neu = -1;
    QString imAuftrag;
    test::WhenModal<securities::TFormNeueOrder>([&](securities::TFormNeueOrder* f) {
        test::WhenModal<securities::TFormWertpapiere>([&](securities::TFormWertpapiere* l) {
            test::WhenModal<securities::TFormNeuesWertpapier>([](securities::TFormNeuesWertpapier* d) {
                QTest::keyClicks(d->edName, QStringLiteral("Nachhaltig Welt ETF"));
                QTest::keyClicks(d->edWKN, QStringLiteral("A2N6CW"));
                QTest::mouseClick(d->btnOK, Qt::LeftButton);
            });
            QTest::mouseClick(l->btnNeu, Qt::LeftButton);
            test::WhenModal<securities::TFormWertpapiere>(
                [&](securities::TFormWertpapiere* l) {
                    listeZurueck = true;
                    neu = l->AktuelleWPID();
                    QTest::mouseClick(l->btnOK, Qt::LeftButton);
                },
                3000);
        });
        QTest::mouseClick(f->btnWertpapierListe, Qt::LeftButton);
        imAuftrag = f->btnedWertpapier->text();
        QTest::mouseClick(f->btnAbbrechen, Qt::LeftButton);
    });
    ASSERT_TRUE(test::ClickLink(w->findChild<QTextBrowser*>(QStringLiteral("ArbeitsPanel")), QStringLiteral("Neue Order")));
    test::DropPendingSteps();
    EXPECT_TRUE(listeZurueck);
    const int gespeichert = int(Zahl(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE Wertpapiername = 'Nachhaltig Welt ETF'")));
    EXPECT_GT(gespeichert, 0);
    EXPECT_EQ(neu, gespeichert);
    EXPECT_EQ(imAuftrag, QStringLiteral("Nachhaltig Welt ETF"));
    EXPECT_TRUE(test::TakesClick(w->statusBar()));
}

// Bar "Aktualisieren", only "Wertpapier-Kursaktualisierung" ticked, "Direkt ausführen"; the quote
// login "demo"/"demo" typed where it is asked for. The entries offered and the logins asked come back.
bool KursjobDirekt(SecuritiesE2E& t, QStringList& eintraege, int& anmeldungen)
{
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
                eintraege << e->text();
                e->setCheckState(e->text() == QStringLiteral("Wertpapier-Kursaktualisierung") ? Qt::Checked : Qt::Unchecked);
            }
            EXPECT_EQ(f->btnOK->text().remove(QLatin1Char('&')), QStringLiteral("Direkt ausführen"));
            QTest::mouseClick(f->btnOK, Qt::LeftButton);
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
    const bool gelaufen = t.UeberMenueFuer(QStringLiteral("btnKontenAbrufen"));
    fenster.stop();
    return gelaufen;
}

// The quote job as the update dialog sends it: bar "Aktualisieren", only "Wertpapier-Kursaktualisierung"
// ticked, "Direkt ausführen". The file has no quote login yet: the job asks for it as the portfolio's
// own quote update does, and the quotes come. Only the depots take a depot value then: the miles
// account keeps its points.
TEST_F(SecuritiesE2E, TheUpdateDialogsQuoteJobAsksForTheLoginAndValuesOnlyTheDepots)
{
    shell::InitDatentresor();
    const QDate heute = BeispielHeute().addDays(1);
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    ASSERT_TRUE(ObjUser().GetDatentresorname().isEmpty());
    {
        auto bank = std::make_unique<platform::SimulatedBank>(platform::SimBankStateDir(), platform::InstalledScenarioFile());
        bank->addQuote(QStringLiteral("A0DEMO"), heute, QStringLiteral("48.20"));
        online::InstallOnline(std::move(bank));
        online::Trandor()->SetTdbPfad(shell::DbState().Base() + QStringLiteral(".tdb"));
    }
    constexpr int kMeilen = 6;
    ASSERT_EQ(int(Zahl(QStringLiteral("SELECT KontoTyp FROM KontoIntern WHERE KontoID = %1").arg(kMeilen))), 601);
    Wert(QStringLiteral("UPDATE KontoIntern SET Kontostand = 4711 WHERE KontoID = %1").arg(kMeilen));

    QStringList eintraege;
    int anmeldungen = 0;
    ASSERT_TRUE(KursjobDirekt(*this, eintraege, anmeldungen));
    ASSERT_TRUE(eintraege.contains(QStringLiteral("Wertpapier-Kursaktualisierung"))) << eintraege.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(anmeldungen, 1);
    EXPECT_DOUBLE_EQ(Zahl(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID = 1001")), 48.2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT FehlerStatus FROM OnlineHistory WHERE Konto = 'Kursdienst' ORDER BY ID DESC")).toString(), QStringLiteral("Ok"));
    EXPECT_EQ(int(Zahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE Vorgang = 200"))), 0);
    // The miles account keeps its balance; the securities depot carries the value of its holding.
    EXPECT_EQ(toCents(Zahl(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(kMeilen))), toCents(4711));
    EXPECT_EQ(toCents(Zahl(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(kDepot))),
              toCents(DzoDepotOrder()->GetDepotstand(kDepot, nowDayNumber())));
    EXPECT_GT(toCents(Zahl(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(kDepot))), 0);
}

// On the sample's own day, which holds a quote already, the installed quote service still brings
// one of today: the depot's value changes, and the start page's "Meine Geldanlagen" shows what the
// wealth overview shows.
TEST_F(SecuritiesE2E, TheSampleTriesTheQuoteUpdateAndSeesTodaysQuote)
{
    shell::InitDatentresor();
    const QDate heute = BeispielHeute();
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    online::InstallOnline(std::make_unique<platform::SimulatedBank>(platform::SimBankStateDir(), platform::InstalledScenarioFile()));
    online::Trandor()->SetTdbPfad(shell::DbState().Base() + QStringLiteral(".tdb"));
    const double vorher = Zahl(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID = %1").arg(kDemoAktie));

    QStringList eintraege;
    int anmeldungen = 0;
    ASSERT_TRUE(KursjobDirekt(*this, eintraege, anmeldungen));
    EXPECT_EQ(anmeldungen, 1);
    const double nachher = Zahl(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID = %1").arg(kDemoAktie));
    EXPECT_NE(toCents(nachher), toCents(vorher));
    EXPECT_EQ(dateFromDayNumber(Zahl(QStringLiteral("SELECT LetztesKursDatum FROM Wertpapiere WHERE WPID = %1").arg(kDemoAktie))), heute);

    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDepotCenter")));
    securities::TFormPfVermoegen* seite = securities::FormPfVermoegen();
    ASSERT_NE(seite, nullptr);
    std::int64_t uebersicht = 0;
    for (const px::TVermoegensZeile& z : seite->Zeilen())
        uebersicht += toCents(z.KursWert);
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    QApplication::processEvents();
    const QString depot = Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(kDepot)).toString();
    QString startseite;
    for (QTableView* v : w->findChildren<QTableView*>(QStringLiteral("GridKontenliste")))
        for (int r = 0; v->isVisible() && r < v->model()->rowCount(); ++r)
            for (int c = 0; c + 1 < v->model()->columnCount(); ++c)
                if (v->model()->index(r, c).data().toString() == depot)
                    for (int d = c + 1; d < v->model()->columnCount(); ++d)
                        if (const QString t = v->model()->index(r, d).data().toString(); t.endsWith(QStringLiteral("€")))
                            startseite = t;
    ASSERT_FALSE(startseite.isEmpty()) << "no value beside " << depot.toStdString() << " on the start page";
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    EXPECT_EQ(toCents(deutsch.toDouble(startseite.remove(QStringLiteral("€")).trimmed())), uebersicht) << startseite.toStdString();
}

// A sale on the year's last days, from Datei › Neu › Order…: the settlement list offers only the money
// accounts that take counter bookings, the depot chooser only securities depots; switched to a second
// depot the dialog checks that depot's holding; the sale booked on 30.12. realises its gain in that
// year although its value date is 01.01.; the depot menu of the overview lists both depots.
TEST_F(SecuritiesE2E, ASaleAtTheYearsEndThroughTheOrderDialogOfTheFileMenu)
{
    const QDate heute(2026, 12, 30);
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    constexpr int kZweitdepot = 99;
    Wert(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 0 WHERE KontoID IN (%1, %2)").arg(kDepot).arg(kGiro));
    Wert(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, Eroeffnungssaldo, "
                        "Kontostand, Bankkontostand) VALUES (%1, 'Zweitdepot', 501, '', '', 'EUR', 0, 0, 0, 0)")
             .arg(kZweitdepot));
    const double bestand = Zahl(QStringLiteral("SELECT SUM(Nennwert) FROM DepotOrder WHERE DepotID = %1 AND WertpapierID = %2 AND OrderTyp < 18")
                                    .arg(kDepot)
                                    .arg(kDemoAktie));
    ASSERT_GT(bestand, 20);
    auto antworten = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo, mrYes});
    ScopedMsgBoxHandler skript(antworten);

    QStringList verrechnung, depots;
    double bestandZweitdepot = -1;
    QString depotName;
    bool gefahren = false;
    QString waehle;
    // The chooser opens inside the order dialog's handler: a timer of its own serves it.
    QTimer waehler, fenster;
    waehler.setInterval(10);
    fenster.setInterval(10);
    QObject::connect(&waehler, &QTimer::timeout, [&] {
        if (auto* c = qobject_cast<payments::TVielKontosForm*>(QApplication::activeModalWidget())) {
            if (c->property("gewaehlt").toBool())
                return;
            c->setProperty("gewaehlt", true);
            depots.clear();
            int zeile = -1;
            for (int r = 0; r < c->Modell()->rowCount(); ++r) {
                depots << c->Modell()->index(r, payments::TVielKontosForm::spKontoname).data().toString();
                if (depots.last() == waehle)
                    zeile = r;
            }
            if (zeile < 0) {
                ADD_FAILURE() << "the chooser lacks " << waehle.toStdString();
                QTest::mouseClick(c->btnAbbrechen, Qt::LeftButton);
                return;
            }
            c->Liste->setCurrentIndex(c->Liste->model()->index(zeile, 0));
            QTest::mouseClick(c->btnOK, Qt::LeftButton);
        }
    });
    QObject::connect(&fenster, &QTimer::timeout, [&] {
        securities::TFormNeueOrder* f = securities::FormNeueOrder();
        if (!f || gefahren || QApplication::activeModalWidget() != f)
            return;
        gefahren = true;
        depotName = f->EditDepot->text();
        for (int i = 0; i < f->cbVerrechnungskonto->count(); ++i)
            verrechnung << f->cbVerrechnungskonto->itemText(i);
        Erfasse(f, securities::OrderListe::Verkauf, 20, 47, 5.9);
        // To the second depot, which holds nothing: the warning names its holding, "Nein" stores nothing.
        waehle = QStringLiteral("Zweitdepot");
        QTest::mouseClick(f->btnDepot, Qt::LeftButton);
        bestandZweitdepot = f->cyedAnzahlAlte->Zahl();
        QTest::mouseClick(f->btnUebernehmen, Qt::LeftButton);
        // Back to the sample's depot, the proceeds to the current account.
        waehle = QStringLiteral("Depot Demobank");
        QTest::mouseClick(f->btnDepot, Qt::LeftButton);
        f->cbVerrechnungskonto->setCurrentIndex(f->cbVerrechnungskonto->findText(QStringLiteral("Girokonto Demobank")));
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
    });
    waehler.start();
    fenster.start();
    ASSERT_TRUE(UeberMenue(QStringLiteral("mNeueOrder")));
    fenster.stop();
    waehler.stop();
    ASSERT_TRUE(gefahren) << "Datei › Neu › Order… opens the order dialog";
    EXPECT_EQ(depotName, QStringLiteral("Depot Demobank"));
    EXPECT_EQ(verrechnung, (QStringList{QString(), QStringLiteral("Girokonto Demobank"), QStringLiteral("Tagesgeld Demobank")}));
    EXPECT_EQ(depots, (QStringList{QStringLiteral("Depot Demobank"), QStringLiteral("Zweitdepot")}));
    EXPECT_EQ(bestandZweitdepot, 0);
    ASSERT_GE(antworten->requests().size(), 2);
    EXPECT_TRUE(antworten->requests()[0].text.startsWith(QStringLiteral("Der Depotbestand beträgt nur 0,00000"))) << antworten->requests()[0].text.toStdString();
    EXPECT_EQ(antworten->requests()[1].text, QStringLiteral("Soll automatisch eine Verrechnungsbuchung erzeugt werden?"));
    EXPECT_EQ(int(Zahl(QStringLiteral("SELECT COUNT(*) FROM DepotOrder WHERE DepotID = %1").arg(kZweitdepot))), 0);

    const int verkauf = int(Zahl(QStringLiteral("SELECT MAX(DOID) FROM DepotOrder WHERE DepotID = %1 AND OrderTyp = 10").arg(kDepot)));
    ASSERT_GT(verkauf, 0);
    EXPECT_EQ(dateFromDayNumber(Zahl(QStringLiteral("SELECT OrderDatum FROM DepotOrder WHERE DOID = %1").arg(verkauf))), heute);
    // Two days on is New Year, a bank holiday, then the weekend.
    EXPECT_EQ(dateFromDayNumber(Zahl(QStringLiteral("SELECT Valuta FROM DepotOrder WHERE DOID = %1").arg(verkauf))), QDate(2027, 1, 4));
    EXPECT_EQ(int(Zahl(QStringLiteral("SELECT KontoID FROM Buchung WHERE BuchungID = (SELECT BuchungID FROM DepotOrder WHERE DOID = %1)").arg(verkauf))),
              kGiro);

    // The realised gain belongs to 2026.
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDepotCenter")));
    securities::TFormPfVermoegen* seite = securities::FormPfVermoegen();
    ASSERT_NE(seite, nullptr);
    EXPECT_TRUE(seite->ArbeitsbereichKlick(QStringLiteral("mRealisierteGewinne")));
    securities::TFormPfRealGewinn* gewinne = securities::FormPfRealGewinn();
    ASSERT_NE(gewinne, nullptr);
    const securities::TRealGewinnZeile* g = nullptr;
    for (const securities::TRealGewinnZeile& z : gewinne->Zeilen())
        if (z.DOID == verkauf)
            g = &z;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(dateFromDayNumber(g->Datum).year(), 2026);
    EXPECT_EQ(dateFromDayNumber(g->Datum), heute);

    // The start page, the portfolio and the wealth total value the depot after the sale: the units
    // held by trade day at today's quotes, each position in cents.
    const qint64 depotwert = std::llround(Zahl(QStringLiteral(
        "SELECT Sum(Round(s.n * w.AktKurs / (w.Kursfaktor * w.AktExchRate) * 100)) FROM (SELECT WertpapierID, Sum(Nennwert) AS n FROM DepotOrder "
        "WHERE DepotID = %1 AND OrderTyp IN (9, 10, 11, 12, 13, 14) AND OrderDatum < %2 GROUP BY WertpapierID) s JOIN Wertpapiere w ON "
        "w.WPID = s.WertpapierID WHERE s.n <> 0").arg(kDepot).arg(toDayNumber(heute) + 1)));
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDepotCenter")));
    seite = securities::FormPfVermoegen();
    ASSERT_NE(seite, nullptr);
    EXPECT_EQ(seite->FooterSummen().KursWert, depotwert);
    shell::TKontenlisteBlock block;
    block.LoadKonten(QStringLiteral("KontoID in (%1)").arg(kDepot));
    ASSERT_EQ(block.Zeilen.size(), 1);
    EXPECT_EQ(toCents(block.Zeilen[0].DspKontostand), depotwert);
    EXPECT_EQ(toCents(block.Vermoegen), depotwert);

    // "Ansicht/Depot" of the overview lists each securities depot.
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnDepotCenter")));
    seite = securities::FormPfVermoegen();
    ASSERT_NE(seite, nullptr);
    QTest::mouseClick(seite->cbAuswahl, Qt::LeftButton);
    QStringList menue;
    for (QAction* a : seite->PopupMenuDepots->actions())
        menue << a->text();
    seite->PopupMenuDepots->hide();
    EXPECT_TRUE(menue.contains(QStringLiteral("Depot Demobank"))) << menue.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(menue.contains(QStringLiteral("Zweitdepot"))) << menue.join(QLatin1Char('|')).toStdString();
}

// The name of a tangible-asset depot on the start page opens that depot's own page, not the
// securities overview.
TEST_F(SecuritiesE2E, ATangibleAssetDepotOnTheStartPageOpensItsOwnPage)
{
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    QApplication::processEvents();
    const int sachwerte = int(Zahl(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp = 402 AND Kontoname = 'Sachwerte'")));
    ASSERT_GT(sachwerte, 0);
    QTableView* liste = nullptr;
    QModelIndex zelle;
    for (QTableView* v : w->findChildren<QTableView*>(QStringLiteral("GridKontenliste")))
        for (int r = 0; v->isVisible() && r < v->model()->rowCount() && !zelle.isValid(); ++r)
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (v->model()->index(r, c).data().toString() == QStringLiteral("Sachwerte")) {
                    liste = v;
                    zelle = v->model()->index(r, c);
                    break;
                }
    ASSERT_TRUE(zelle.isValid()) << "no start-page row shows the tangible assets";
    liste->scrollTo(zelle);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(zelle).center());
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    securities::TFormPfObjektBestand* seite = securities::FormPfObjektBestand(KontoTyp::Sachwertdepot, false);
    ASSERT_NE(seite, nullptr) << "the tangible assets' page did not open";
    EXPECT_TRUE(seite->PanelForm->isVisible());
    EXPECT_EQ(securities::AktDepotID(), sachwerte);
    EXPECT_EQ(seite->cbAuswahl->text(), QStringLiteral("Sachwerte"));
}

// The order button (✎) of a depot row on the start page: a tangible-asset depot records a holding
// in its own dialog and the block shows the depot's new value; a securities depot opens a new order
// on that depot.
TEST_F(SecuritiesE2E, TheStartPageOrderButtonOfADepotOpensItsOrderDialog)
{
    const QDate heute = BeispielHeute();
    ASSERT_TRUE(heute.isValid());
    platform::setFixedNow(QDateTime(heute, QTime(10, 0)));
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    QApplication::processEvents();
    const auto klickeStift = [this](const QString& konto) {
        for (QTableView* v : w->findChildren<QTableView*>(QStringLiteral("GridKontenliste"))) {
            if (!v->isVisible())
                continue;
            for (int r = 0; r < v->model()->rowCount(); ++r) {
                bool zeile = false;
                QModelIndex stift;
                for (int c = 0; c < v->model()->columnCount(); ++c) {
                    const QString text = v->model()->index(r, c).data().toString();
                    zeile = zeile || text == konto;
                    if (text == QStringLiteral("✎"))
                        stift = v->model()->index(r, c);
                }
                if (zeile && stift.isValid()) {
                    v->scrollTo(stift);
                    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(stift).center());
                    return true;
                }
            }
        }
        return false;
    };
    const auto blockZeigt = [this](const QString& text) {
        for (QTableView* v : w->findChildren<QTableView*>(QStringLiteral("GridKontenliste")))
            for (int r = 0; v->isVisible() && r < v->model()->rowCount(); ++r)
                for (int c = 0; c < v->model()->columnCount(); ++c)
                    if (v->model()->index(r, c).data().toString().contains(text))
                        return true;
        return false;
    };
    const auto warte = [](const std::function<bool()>& fertig) {
        for (int i = 0; i < 300 && !fertig(); ++i)
            QTest::qWait(10);
    };

    const QString objekt = Wert(QStringLiteral("SELECT MIN(Wertpapiername) FROM Wertpapiere WHERE Wertpapiertyp = 12")).toString();
    ASSERT_FALSE(objekt.isEmpty());
    const double vorher = Zahl(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = 7"));
    // Cancelled, the dialog leaves the depot's value as it was.
    bool abgebrochen = false;
    test::WhenModal<securities::TFormPfObjektOrder>([&](securities::TFormPfObjektOrder* d) {
        QTest::mouseClick(d->btnAbbrechen, Qt::LeftButton);
        abgebrochen = true;
    });
    ASSERT_TRUE(klickeStift(QStringLiteral("Sachwerte")));
    warte([&] { return abgebrochen && QApplication::activeModalWidget() == nullptr; });
    ASSERT_TRUE(abgebrochen);
    EXPECT_EQ(llround(Zahl(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = 7")) * 100), llround(vorher * 100));

    QString depot;
    bool erfasst = false;
    test::WhenModal<securities::TFormPfObjektOrder>([&](securities::TFormPfObjektOrder* d) {
        depot = d->edDepot->text();
        d->edObjekt->setCurrentIndex(d->edObjekt->findText(objekt));
        d->edObjektChange();
        d->edAnzahl->setFocus();
        d->edAnzahl->selectAll();
        QTest::keyClicks(d->edAnzahl, QStringLiteral("1"));
        d->edEinzelPreis->setFocus();
        d->edEinzelPreis->selectAll();
        QTest::keyClicks(d->edEinzelPreis, QStringLiteral("21000"));
        QTest::keyClick(d->edEinzelPreis, Qt::Key_Tab);
        d->MengeOderWertGeaendert();
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        erfasst = true;
    });
    ASSERT_TRUE(klickeStift(QStringLiteral("Sachwerte"))) << "no ✎ on the tangible assets' row";
    warte([&] { return erfasst && QApplication::activeModalWidget() == nullptr; });
    ASSERT_TRUE(erfasst) << "the holding dialog did not open";
    EXPECT_EQ(depot, QStringLiteral("Sachwerte"));
    EXPECT_EQ(securities::FormPfObjektBestand(KontoTyp::Sachwertdepot, false), nullptr) << "the click left the start page";
    const double nachher = Zahl(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = 7"));
    EXPECT_NE(llround(nachher * 100), llround(vorher * 100));
    const QString betrag = QLocale(QLocale::German).toString(nachher, 'f', 2);
    warte([&] { return blockZeigt(betrag); });
    EXPECT_TRUE(blockZeigt(betrag)) << "the block does not show " << betrag.toStdString();

    QString orderDepot;
    test::WhenModal<securities::TFormNeueOrder>([&](securities::TFormNeueOrder* f) {
        orderDepot = f->EditDepot->text();
        f->reject();
    });
    ASSERT_TRUE(klickeStift(QStringLiteral("Depot Demobank"))) << "no ✎ on the securities depot's row";
    warte([&] { return !orderDepot.isEmpty() && QApplication::activeModalWidget() == nullptr; });
    EXPECT_EQ(orderDepot, QStringLiteral("Depot Demobank")) << "the order dialog did not open on the row's depot";
    EXPECT_EQ(securities::FormPfVermoegen(), nullptr) << "the click opened the securities overview";
}

// Datei › Neu › Order…: a WKN the file does not know, quantity and price typed, OK; "neu anlegen?"
// Ja and the new security's dialog filled in. The order is stored with what was typed: the new
// security takes the price and quantity over, it does not start them at 0.
TEST_F(SecuritiesE2E, ANewSecurityCreatedOnOkKeepsTheTypedPriceAndQuantity)
{
    Wert(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 0 WHERE KontoID IN (%1, %2)").arg(kDepot).arg(kGiro));
    auto antworten = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes, mrNo});
    ScopedMsgBoxHandler skript(antworten);
    bool offen = true;
    double summe = -1, kurs = -1;
    ASSERT_TRUE(ImNeuenOrderdialog([&](securities::TFormNeueOrder* f) {
        f->edWKN->setFocus();
        QTest::keyClicks(f->edWKN, QStringLiteral("A3NEU1"));
        QTest::keyClick(f->edWKN, Qt::Key_Tab);
        f->cyedStueckzahl->setFocus();
        QTest::keyClicks(f->cyedStueckzahl, QStringLiteral("12"));
        f->cyedKurs->setFocus();
        QTest::keyClicks(f->cyedKurs, QStringLiteral("38,5"));
        QTest::keyClick(f->cyedKurs, Qt::Key_Tab);
        test::WhenModal<securities::TFormNeuesWertpapier>([&](securities::TFormNeuesWertpapier* d) {
            QTest::keyClicks(d->edName, QStringLiteral("Neue Werte AG"));
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
        kurs = f->cyedKurs->Zahl();
        summe = f->cyedWpSumme->Zahl();
        offen = f->isVisible();
    }));
    ASSERT_FALSE(antworten->requests().isEmpty());
    EXPECT_TRUE(antworten->requests()[0].text.startsWith(QStringLiteral("Es existiert noch kein Wertpapier"))) << antworten->requests()[0].text.toStdString();
    EXPECT_EQ(kurs, 38.5);
    EXPECT_EQ(summe, 12 * 38.5);
    EXPECT_FALSE(offen) << (antworten->requests().size() > 1 ? antworten->requests()[1].text.toStdString() : std::string());
    const int wpid = int(Zahl(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE WKN = 'A3NEU1'")));
    ASSERT_GT(wpid, 0);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Kurs FROM DepotOrder WHERE WertpapierID = %1").arg(wpid)), 38.5);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Nennwert FROM DepotOrder WHERE WertpapierID = %1").arg(wpid)), 12);
}

// Datei › Neu › Order…, "DE" typed into the ISIN: the list of the file's securities opens. Escape
// closes the list and nothing else; the dialog and what was typed stay.
TEST_F(SecuritiesE2E, EscapeOnTheIsinListClosesOnlyTheList)
{
    bool listeOffen = false, listeDanach = true, dialogDanach = false;
    QString isin;
    ASSERT_TRUE(ImNeuenOrderdialog([&](securities::TFormNeueOrder* f) {
        f->edISIN->setFocus();
        QTest::keyClicks(f->edISIN, QStringLiteral("DE"));
        listeOffen = f->FrameIEAutovervollstaendigung1->isVisible();
        QTest::keyClick(f->edISIN, Qt::Key_Escape);
        listeDanach = f->FrameIEAutovervollstaendigung1->isVisible();
        dialogDanach = f->isVisible();
        isin = f->edISIN->text();
    }));
    ASSERT_TRUE(listeOffen) << "the sample's securities start with DE";
    EXPECT_FALSE(listeDanach);
    EXPECT_TRUE(dialogDanach);
    EXPECT_EQ(isin, QStringLiteral("DE"));
}

// The demo's securities as the quote service, the stock program and the sample file name them:
// each ISIN passes the check the security dialog makes, so none of them is refused when stored.
TEST_F(SecuritiesE2E, TheDemoSecuritiesCarryValidIsins)
{
    QStringList isins;
    for (const platform::TDemoWertpapier& wp : platform::DemoBoerseStand().wertpapiere)
        isins << wp.stamm.Isin;
    QFile szenario(platform::InstalledScenarioFile());
    ASSERT_TRUE(szenario.open(QIODevice::ReadOnly)) << szenario.fileName().toStdString();
    const QJsonArray dienst = QJsonDocument::fromJson(szenario.readAll()).object().value(QStringLiteral("quoteService")).toObject().value(QStringLiteral("securities")).toArray();
    ASSERT_FALSE(dienst.isEmpty());
    for (const QJsonValue& v : dienst)
        isins << v.toObject().value(QStringLiteral("isin")).toString();
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT ISIN FROM Wertpapiere WHERE ISIN <> ''"));
    q->Open();
    ASSERT_GT(q->GetDataSet()->RecordCount(), 0);
    for (q->GetDataSet()->First(); !q->GetDataSet()->Eof(); q->GetDataSet()->Next())
        isins << q->GetDataSet()->Field(0).AsString();
    for (const QString& isin : isins)
        EXPECT_TRUE(securities::IsinGueltig(isin)) << isin.toStdString();
}
