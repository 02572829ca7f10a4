// The account wizard end to end on the sample database, on the program's own wiring: deferred
// command 22 runs it, an offline current account with an opening balance is created, and the
// booking centre opens on it with its opening booking.
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "accounts/frames/frmKontoFrames.h"
#include "accounts/wizard/frmKontoAnlegen.h"
#include "accounts/wizard/frmOnlineSeiten.h"
#include "base/uObjParam.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "controls/set/uVeltrumControls.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "exchange/assistant/frmImport2006.h"
#include "exchange/assistant/uImportFluss.h"
#include "payments/choosers/frmVielKontos.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/MenuWalk.h"
#include "base/NumberDate.h"
#include "platform/Clock.h"
#include "testsupport/NestedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QAbstractItemView>
#include <QInputDialog>
#include <QTableView>
#include <QTableWidget>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>

using namespace px;
using namespace px::accounts;

namespace {

using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

// The wizard with the open list of the combo drawn under it (the list is a window of its own).
void GrabMitListe(QWidget* w, QComboBox* combo, const QString& name)
{
    combo->showPopup();
    QCoreApplication::processEvents();
    QPixmap bild = w->grab();
    QWidget* liste = combo->view()->window();
    if (liste->isVisible()) {
        QPainter p(&bild);
        p.drawPixmap(combo->mapTo(w, QPoint(0, combo->height())), liste->grab());
    }
    combo->hidePopup();
    const QString dir = QStringLiteral(PX_SCREENS_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(bild.save(QDir(dir).filePath(name))) << name.toStdString();
}

void Klick(QAbstractButton* b)
{
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->text().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// Runs the script on the wizard once it is the modal window.
class AssistentSkript {
public:
    explicit AssistentSkript(std::function<void(TFormKontoAnlegen&)> skript)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, skript] {
            TFormKontoAnlegen* f = FormKontoAnlegen();
            if (!f || QApplication::activeModalWidget() != f)
                return;
            m_timer.stop();
            skript(*f);
            gelaufen = true;
            if (FormKontoAnlegen() && FormKontoAnlegen()->isVisible())
                FormKontoAnlegen()->btnAbbrechenClick();
        });
        m_timer.start();
    }
    bool gelaufen = false;

private:
    QTimer m_timer;
};

// The demo bank's current account through the wizard's pages up to the last one: bank code, the
// route "PIN/TAN Internet", account number and name, user id and PIN.
void DemobankGiroBisZumSchluss(TFormKontoAnlegen& f)
{
    f.TypButtons.value(101)->click();
    Klick(f.btnWeiter);
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten);
    QTest::keyClicks(f.FraBd->edBtnBlz, QStringLiteral("33355555"));
    QCoreApplication::processEvents();
    f.FraBd->cbZugangsArt->hidePopup();
    f.FraBd->cbZugangsArt->setCurrentIndex(f.FraBd->cbZugangsArt->findText(kServerabfrage));
    // The server's routes replace the list as soon as the server is asked for them.
    QCoreApplication::processEvents();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten);
    QStringList wege;
    for (int i = 0; i < f.FraBd->cbZugangsArt->count(); ++i)
        wege << f.FraBd->cbZugangsArt->itemText(i);
    EXPECT_EQ(wege, (QStringList{QStringLiteral("Offline"), QStringLiteral("PIN/TAN Mirondo"), QStringLiteral("PIN/TAN Internet"),
                                 QStringLiteral("FinTS (HBCI) Chip/Disk")}));
    GrabMitListe(&f, f.FraBd->cbZugangsArt, QStringLiteral("wizard-zugang.png"));
    f.FraBd->cbZugangsArt->setCurrentIndex(f.FraBd->cbZugangsArt->findText(QStringLiteral("PIN/TAN Internet")));
    Klick(f.btnWeiter);
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten) << "a PIN/TAN route needs no HBCI account choice";
    EXPECT_EQ(f.Request().GetString(QStringLiteral("ZugangsArt")), QStringLiteral("PIN-TAN_Internet"));
    EXPECT_FALSE(f.FraKd->ItemVisible(f.FraKd->edEroeffnungsSaldo)) << "the bank tells the balance";
    f.FraKd->edKontoNr->setFocus();
    QTest::keyClicks(f.FraKd->edKontoNr, QStringLiteral("12345678"));
    f.FraKd->edKontoName->clear();
    QTest::keyClicks(f.FraKd->edKontoName, QStringLiteral("Demobank Giro"));
    if (f.FraKd->cbInhaber1->currentText().isEmpty())
        QTest::keyClicks(f.FraKd->cbInhaber1->lineEdit(), QStringLiteral("Max Mustermann"));
    QCoreApplication::processEvents();
    Klick(f.btnWeiter);
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::OnlineParams);
    EXPECT_FALSE(f.btnWeiter->isEnabled()) << "user id and PIN are required";
    QLineEdit* kennung = f.FraOp->edOnParam[0];
    QLineEdit* pin = f.FraOp->edOnParam[1];
    EXPECT_EQ(pin->echoMode(), QLineEdit::Password);
    kennung->clear();
    QTest::keyClicks(kennung, QStringLiteral("12345678"));
    QTest::keyClicks(pin, QStringLiteral("12345"));
    QCoreApplication::processEvents();
    Klick(f.btnWeiter);
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::ZusatzDatenEingeben) << "the bank accepted the account";
    EXPECT_TRUE(pin->text().isEmpty()) << "the PIN served the check only";
    EXPECT_TRUE(f.Request().GetString(QStringLiteral("ParamVal1")).isEmpty());
}

class KontoAnlegenE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        // The start switch that lets the sample database be changed, as a demo would start it.
        createObjParam({QStringLiteral("pennox"), QStringLiteral("/ModifyBspDB")}, QCoreApplication::applicationDirPath());
    }
    void TearDown() override
    {
        createObjParam({QStringLiteral("pennox")}, QCoreApplication::applicationDirPath());
        ProgrammAmBeispiel::TearDown();
    }
};

} // namespace

TEST_F(KontoAnlegenE2E, Command22CreatesAnOfflineGiroAccountWithItsOpeningBalance)
{
    const int vorher = Wert(QStringLiteral("SELECT Count(*) FROM KontoIntern")).toInt();
    AssistentSkript skript([](TFormKontoAnlegen& f) {
        QRadioButton* giro = f.TypButtons.value(101);
        ASSERT_NE(giro, nullptr);
        EXPECT_EQ(giro->text(), QStringLiteral("Girokonto"));
        giro->click();
        EXPECT_TRUE(f.InfoText().contains(QStringLiteral("<B>Girokonto</B>")));
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten);
        QTest::keyClicks(f.FraBd->edBtnBlz, QStringLiteral("33355555"));
        QCoreApplication::processEvents();
        f.FraBd->cbZugangsArt->hidePopup();
        EXPECT_EQ(f.FraBd->cbZugangsArt->currentText(), QStringLiteral("Offline (manuell bebuchtes Konto)"));
        EXPECT_TRUE(f.FraBd->cbZugangsArt->isEnabled()) << "a current account may go online";
        Grab(&f, QStringLiteral("wizard-offline.png"));
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
        f.FraKd->edKontoNr->setFocus();
        QTest::keyClicks(f.FraKd->edKontoNr, QStringLiteral("1234567890"));
        f.FraKd->edKontoName->clear();
        QTest::keyClicks(f.FraKd->edKontoName, QStringLiteral("Haushaltskonto Neu"));
        if (f.FraKd->cbInhaber1->currentText().isEmpty())
            QTest::keyClicks(f.FraKd->cbInhaber1->lineEdit(), QStringLiteral("Max Mustermann"));
        f.FraKd->edEroeffnungsSaldo->selectAll();
        QTest::keyClicks(f.FraKd->edEroeffnungsSaldo, QStringLiteral("1500,25"));
        QCoreApplication::processEvents();
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::ZusatzDatenEingeben);
        Grab(&f, QStringLiteral("wizard-fertig.png"));
        Klick(f.btnFertigstellen);
    });
    w->RunMenuCommand(22, -1);
    ASSERT_TRUE(skript.gelaufen);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM KontoIntern")).toInt(), vorher + 1);
    const int id = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Haushaltskonto Neu'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT KontoTyp FROM KontoIntern WHERE KontoID = %1").arg(id)).toInt(), 101);
    EXPECT_EQ(Wert(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID = %1").arg(id)).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT BLZ FROM KontoIntern WHERE KontoID = %1").arg(id)).toString(), QStringLiteral("33355555"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1 AND Art = 4 AND Vorgang = 'Eröffnungssaldo' "
                                  "AND Round(BetragEUR * 100) = 150025").arg(id)).toInt(),
              1);
    // The account got its report block and the booking centre shows it.
    EXPECT_GE(Wert(QStringLiteral("SELECT Count(*) FROM Berichte WHERE Konto = '(%1)'").arg(id)).toInt(), 1);
    EXPECT_EQ(shell::AktuellesKonto(), id);
    ASSERT_NE(bookings::FormBuchungscenter(), nullptr);
    EXPECT_EQ(bookings::FormBuchungscenter()->KontoID(), id);
}

TEST_F(KontoAnlegenE2E, Command22CreatesAnOnlineAccountThroughTheDemoBanksRoutes)
{
    // Whatever the bank asks on the program's own PIN/TAN prompt is answered with the demo PIN.
    int pinFragen = 0;
    QTimer pinAntwort;
    pinAntwort.setInterval(0);
    QObject::connect(&pinAntwort, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            ++pinFragen;
            d->setTextValue(QStringLiteral("12345"));
            d->accept();
        }
    });
    pinAntwort.start();
    AssistentSkript skript([](TFormKontoAnlegen& f) {
        DemobankGiroBisZumSchluss(f);
        // The statement fetch after finishing is not this test's.
        f.cbJetztKontoauszug->setChecked(false);
        Klick(f.btnFertigstellen);
    });
    w->RunMenuCommand(22, -1);
    pinAntwort.stop();
    ASSERT_TRUE(skript.gelaufen);
    const int id = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Demobank Giro'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_NE(Wert(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID = %1").arg(id)).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT BLZ FROM KontoIntern WHERE KontoID = %1").arg(id)).toString(), QStringLiteral("33355555"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Kontonummer FROM KontoIntern WHERE KontoID = %1").arg(id)).toString(), QStringLiteral("12345678"));
    for (const MsgBoxRequest& q : boxes->requests())
        EXPECT_FALSE(q.text.contains(QStringLiteral("nicht verfügbar"))) << q.text.toStdString();
    EXPECT_EQ(bookings::FormBuchungscenter() ? bookings::FormBuchungscenter()->KontoID() : 0, id);
    RecordProperty("pin_prompts", pinFragen);
}

TEST_F(KontoAnlegenE2E, CancelFromTheMenuCreatesNothing)
{
    const int vorher = Wert(QStringLiteral("SELECT Count(*) FROM KontoIntern")).toInt();
    AssistentSkript skript([](TFormKontoAnlegen& f) {
        Klick(f.TypButtons.value(105));
        Klick(f.btnWeiter);
        EXPECT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
        Klick(f.btnAbbruch);
    });
    EXPECT_TRUE(UeberMenue(QStringLiteral("mNeuesKonto")));
    ASSERT_TRUE(skript.gelaufen);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM KontoIntern")).toInt(), vorher);
}

// The start page's links, clicked as a user clicks them.
bool StartseitenLink(shell::TFormMain& w, const QString& caption)
{
    return px::test::ClickLink(w.findChild<QTextBrowser*>(QStringLiteral("ArbeitsPanel")), caption);
}

// "Neues Depot" opens the wizard on the securities depot: its bank page first, the type chosen
// when the user goes back, and a depot at the end.
TEST_F(KontoAnlegenE2E, NeuesDepotOnTheStartPageOpensTheWizardOnTheDepot)
{
    const int vorher = Wert(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoTyp = 501")).toInt();
    AssistentSkript skript([](TFormKontoAnlegen& f) {
        EXPECT_EQ(f.Request().GetIntegerDef(QStringLiteral("KontoTyp"), 0), 501);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Konto anlegen: Wertpapierdepot"));
        Klick(f.btnZurueck);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoTypAuswahl);
        EXPECT_TRUE(f.TypButtons.value(501)->isChecked());
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten);
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
        f.FraKd->edKontoName->clear();
        QTest::keyClicks(f.FraKd->edKontoName, QStringLiteral("Depot Neu"));
        if (f.FraKd->cbInhaber1->currentText().isEmpty())
            QTest::keyClicks(f.FraKd->cbInhaber1->lineEdit(), QStringLiteral("Max Mustermann"));
        QCoreApplication::processEvents();
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::ZusatzDatenEingeben);
        Klick(f.btnFertigstellen);
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    ASSERT_TRUE(StartseitenLink(*w, QStringLiteral("Neues Depot")));
    ASSERT_TRUE(skript.gelaufen);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoTyp = 501")).toInt(), vorher + 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT KontoTyp FROM KontoIntern WHERE Kontoname = 'Depot Neu'")).toInt(), 501);
}

// Typing a bank code drops the access kinds down; the mouse's next press on "Weiter", sent through
// the window system as a screen sends it, still goes on.
TEST_F(KontoAnlegenE2E, TheFirstWeiterAfterTypingABankCodeGoesOn)
{
    bool listeOffen = false;
    AssistentSkript skript([&listeOffen](TFormKontoAnlegen& f) {
        f.TypButtons.value(101)->click();
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten);
        f.FraBd->edBtnBlz->setFocus();
        QTest::keyClicks(f.FraBd->edBtnBlz, QStringLiteral("33355555"));
        QCoreApplication::processEvents();
        listeOffen = f.FraBd->cbZugangsArt->view()->isVisible();
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, f.btnWeiter->mapTo(&f, f.btnWeiter->rect().center()));
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.FraBd->cbZugangsArt->view()->isVisible());
        EXPECT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten) << "the first press on Weiter was lost";
        EXPECT_EQ(f.Request().GetString(QStringLiteral("Blz")), QStringLiteral("33355555"));
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    ASSERT_TRUE(StartseitenLink(*w, QStringLiteral("Neues Konto")));
    ASSERT_TRUE(skript.gelaufen);
    EXPECT_TRUE(listeOffen) << "the list did not drop down: the test shows nothing";
}

// A household's cash account from the menu: its opening balance on the day the user gives (bookings
// of the days after it come on top of it), and no statement fetch for an account without online access.
TEST_F(KontoAnlegenE2E, ACashAccountOpensOnTheDayGivenAndFetchesNothing)
{
    const QDate heute = platform::now().date();
    const QDate erster(heute.year(), heute.month(), 1);
    // A cash account takes no number, and one with the same data exists: the sample's gets one.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("UPDATE KontoIntern SET Kontonummer = '1' WHERE KontoTyp = 102"));
    q->ExecSql();
    bool abrufAngeboten = true;
    AssistentSkript skript([&](TFormKontoAnlegen& f) {
        f.TypButtons.value(102)->click();
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
        f.FraKd->edKontoName->clear();
        QTest::keyClicks(f.FraKd->edKontoName, QStringLiteral("Haushaltskasse"));
        if (f.FraKd->cbInhaber1->currentText().isEmpty())
            QTest::keyClicks(f.FraKd->cbInhaber1->lineEdit(), QStringLiteral("Max Mustermann"));
        f.FraKd->edEroeffnungsSaldo->selectAll();
        QTest::keyClicks(f.FraKd->edEroeffnungsSaldo, QStringLiteral("250,00"));
        // The day, today unless the user gives another: the first of the month.
        ASSERT_TRUE(f.FraKd->ItemVisible(f.FraKd->deEroeffnungsDatum));
        EXPECT_EQ(f.FraKd->deEroeffnungsDatum->date(), heute);
        // Clicked into the day and typed whole: the click selects nothing, the day is typed anyway.
        auto* datum = f.FraKd->deEroeffnungsDatum->findChild<QLineEdit*>();
        ASSERT_NE(datum, nullptr);
        QTest::mouseClick(datum, Qt::LeftButton, {}, QPoint(2, datum->height() / 2));
        QTest::keyClicks(f.FraKd->deEroeffnungsDatum, erster.toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(f.FraKd->deEroeffnungsDatum->date(), erster);
        QCoreApplication::processEvents();
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::ZusatzDatenEingeben);
        abrufAngeboten = f.cbJetztKontoauszug->isChecked() || f.cbJetztKontoauszug->isEnabled();
        Klick(f.btnFertigstellen);
    });
    px::test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Neu"), QStringLiteral("Konto/Depot")});
    ASSERT_TRUE(skript.gelaufen);
    EXPECT_FALSE(abrufAngeboten) << "an offline account gets no statement fetch";
    const int id = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Haushaltskasse'")).toInt();
    for (const MsgBoxRequest& m : boxes->requests())
        EXPECT_FALSE(m.text.startsWith(QStringLiteral("Fehler"))) << m.text.toStdString();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE KontoID = %1").arg(id)).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1 AND Art = 4 AND Round(BetragEUR * 100) = 25000 AND "
                                  "Valuta >= %2 AND Valuta < %3").arg(id).arg(toDayNumber(erster)).arg(toDayNumber(erster) + 1))
                  .toInt(),
              1);
}

// Finishing with "Kontoauszug jetzt holen" ticked: the wizard steps aside for the statement fetch; the
// question that follows it comes up while the wizard's own exec() still runs. The wizard ends with
// OK, the account holds the bank's bookings and the main window takes the mouse afterwards.
TEST_F(KontoAnlegenE2E, StatementFetchAfterFinishingRunsWithTheWizardAside)
{
    QTimer pinAntwort;
    pinAntwort.setInterval(0);
    QObject::connect(&pinAntwort, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            d->setTextValue(QStringLiteral("12345"));
            d->accept();
        }
    });
    pinAntwort.start();
    bool gefragt = false, beiseite = false;
    AssistentSkript skript([&](TFormKontoAnlegen& f) {
        DemobankGiroBisZumSchluss(f);
        ASSERT_TRUE(f.cbJetztKontoauszug->isEnabled());
        f.cbJetztKontoauszug->setChecked(true);
        // After the fetch: not to the booking centre.
        test::WhenModal<shell::TFormMPInfo>(
            [&](shell::TFormMPInfo* d) {
                gefragt = true;
                beiseite = FormKontoAnlegen() && FormKontoAnlegen()->isHidden();
                QTest::keyClick(d, Qt::Key_Escape);
            },
            60000);
        Klick(f.btnFertigstellen);
    });
    w->RunMenuCommand(22, -1);
    pinAntwort.stop();
    test::DropPendingSteps();
    ASSERT_TRUE(skript.gelaufen);
    EXPECT_TRUE(gefragt);
    EXPECT_TRUE(beiseite) << "the wizard stood aside, its exec() running";
    const int id = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Demobank Giro'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_GT(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1").arg(id)).toInt(), 0);
    EXPECT_TRUE(test::TakesClick(w->statusBar()));
}

namespace {

// The start page as the user reads it, from the liabilities' heading on.
QString StartseiteAbVerbindlichkeiten(shell::TFormMain& w)
{
    QString text;
    auto* bloecke = w.findChild<QWidget*>(QStringLiteral("ScrollBox1Inhalt"));
    for (QWidget* teil : bloecke ? bloecke->findChildren<QWidget*>() : QList<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(teil))
            text += QTextDocumentFragment::fromHtml(l->text()).toPlainText() + QLatin1Char('\n');
        else if (auto* v = qobject_cast<QAbstractItemView*>(teil); v && v->model())
            for (int r = 0; r < v->model()->rowCount(); ++r)
                for (int c = 0; c < v->model()->columnCount(); ++c)
                    text += v->model()->index(r, c).data().toString() + QLatin1Char(c + 1 < v->model()->columnCount() ? '\t' : '\n');
        else if (auto* b = qobject_cast<QTextBrowser*>(teil))
            text += b->toPlainText() + QLatin1Char('\n');
    }
    const auto ab = text.indexOf(QStringLiteral("Verbindlichkeiten"));
    return ab < 0 ? QString() : text.mid(ab);
}

// The amount field typed over as a user does: select all, type.
void Tippe(QAbstractSpinBox* feld, const QString& text)
{
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QCoreApplication::processEvents();
}

void Tippe(QLineEdit* feld, const QString& text)
{
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QCoreApplication::processEvents();
}

} // namespace

// A small loan from "Neues Konto": its amount and reference account are asked before the extra
// data, both are required, and the account opens at the amount owed, below zero, on the start page
// under the liabilities.
TEST_F(KontoAnlegenE2E, ASmallLoanOpensAtItsAmountOwedWithItsReferenceAccount)
{
    const int giro = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Girokonto Demobank'")).toInt();
    ASSERT_GT(giro, 0);
    bool ohneBetragGesperrt = false, ohneReferenzGesperrt = false;
    AssistentSkript skript([&](TFormKontoAnlegen& f) {
        f.TypButtons.value(KontoTyp::Kleinkredit)->click();
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
        Tippe(f.FraKd->edKontoName, QStringLiteral("Ratenkauf Kueche"));
        if (f.FraKd->cbInhaber1->currentText().isEmpty())
            QTest::keyClicks(f.FraKd->cbInhaber1->lineEdit(), QStringLiteral("Max Mustermann"));
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KlKrDaten1v2) << "the amount owed is no extra data";
        ohneBetragGesperrt = !f.btnWeiter->isEnabled();
        Tippe(f.FraKl1->edKreditBetrag, QStringLiteral("8500,00"));
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KlKrDaten2v2);
        ohneReferenzGesperrt = !f.btnWeiter->isEnabled() && !f.btnFertigstellen->isEnabled();
        EXPECT_TRUE(f.InfoText().contains(QStringLiteral("Referenz"))) << "the focused reference's hint: " << f.InfoText().toStdString();
        QComboBox* referenz = f.FraKl2->cbReferenzkonto;
        referenz->setFocus();
        // Down through the list to the current account, as the keyboard walks it.
        for (int i = 0; i < referenz->count() && referenz->currentText() != QLatin1String("Girokonto Demobank"); ++i)
            QTest::keyClick(referenz, Qt::Key_Down);
        ASSERT_EQ(referenz->currentText(), QStringLiteral("Girokonto Demobank"));
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::ZusatzDatenEingeben);
        Klick(f.btnFertigstellen);
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mNeuesKonto")));
    ASSERT_TRUE(skript.gelaufen);
    EXPECT_TRUE(ohneBetragGesperrt) << "a loan without its amount went on";
    EXPECT_TRUE(ohneReferenzGesperrt) << "a loan without its reference account went on";
    const int id = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Ratenkauf Kueche'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT KontoTyp FROM KontoIntern WHERE KontoID = %1").arg(id)).toInt(), KontoTyp::Kleinkredit);
    EXPECT_EQ(Wert(QStringLiteral("SELECT GegenkontoID FROM KontoIntern WHERE KontoID = %1").arg(id)).toInt(), giro);
    EXPECT_EQ(qRound64(Wert(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(id)).toDouble() * 100), -850000);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1 AND Art = 4 AND Round(BetragEUR * 100) = -850000").arg(id)).toInt(),
              1);
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    const QString verbindlichkeiten = StartseiteAbVerbindlichkeiten(*w);
    const auto zeile = verbindlichkeiten.indexOf(QStringLiteral("Ratenkauf Kueche"));
    ASSERT_GE(zeile, 0) << verbindlichkeiten.toStdString();
    EXPECT_TRUE(verbindlichkeiten.mid(zeile, 80).contains(QStringLiteral("-8.500,00"))) << verbindlichkeiten.toStdString();
}

// A Kredit/Hypothek kept by hand without a financing plan opens at the amount owed the user types.
TEST_F(KontoAnlegenE2E, ALoanWithoutAPlanOpensAtTheAmountOwedTyped)
{
    AssistentSkript skript([&](TFormKontoAnlegen& f) {
        f.TypButtons.value(KontoTyp::KreditFinanzplan)->click();
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten);
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
        // The sample keeps a loan without number already: this one has its own.
        Tippe(f.FraKd->edKontoNr, QStringLiteral("4711"));
        Tippe(f.FraKd->edKontoName, QStringLiteral("Autokredit Neu"));
        if (f.FraKd->cbInhaber1->currentText().isEmpty())
            QTest::keyClicks(f.FraKd->cbInhaber1->lineEdit(), QStringLiteral("Max Mustermann"));
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Kredit1v2);
        auto* rest = f.FraKr1v2->findChild<QAbstractSpinBox*>(QStringLiteral("edRestschuld"));
        ASSERT_NE(rest, nullptr) << "no field for the amount owed";
        ASSERT_TRUE(rest->isVisible() && rest->isEnabled());
        Tippe(rest, QStringLiteral("12000,00"));
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::ZusatzDatenEingeben);
        Klick(f.btnFertigstellen);
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mNeuesKonto")));
    ASSERT_TRUE(skript.gelaufen);
    const int id = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Autokredit Neu'")).toInt();
    for (const MsgBoxRequest& m : boxes->requests())
        EXPECT_FALSE(m.text.startsWith(QStringLiteral("Fehler"))) << m.text.toStdString();
    ASSERT_GT(id, 0);
    EXPECT_EQ(qRound64(Wert(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(id)).toDouble() * 100), -1200000);
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnFinanzcenter")));
    const QString verbindlichkeiten = StartseiteAbVerbindlichkeiten(*w);
    const auto zeile = verbindlichkeiten.indexOf(QStringLiteral("Autokredit Neu"));
    ASSERT_GE(zeile, 0) << verbindlichkeiten.toStdString();
    EXPECT_TRUE(verbindlichkeiten.mid(zeile, 80).contains(QStringLiteral("-12.000,00"))) << verbindlichkeiten.mid(zeile, 80).toStdString();
}

// The account-data page's hint follows the field that has the focus and says "optional" only where
// the page takes an empty number; the fetch hint shows the symbol it speaks of.
TEST_F(KontoAnlegenE2E, TheHintsFollowTheFocusAndTheFetchHintShowsItsSymbol)
{
    QString giroHinweis, kasseHinweis, kasseFokus;
    bool giroGesperrt = false, symbolGezeigt = false;
    AssistentSkript skript([&](TFormKontoAnlegen& f) {
        // The focus events of a window the user works in.
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        // A current account needs its number: its hint does not call it optional.
        f.TypButtons.value(KontoTyp::Girokonto)->click();
        Klick(f.btnWeiter);
        QTest::keyClicks(f.FraBd->edBtnBlz, QStringLiteral("33355555"));
        QCoreApplication::processEvents();
        f.FraBd->cbZugangsArt->hidePopup();
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
        giroGesperrt = f.FraKd->edKontoNr->text().isEmpty() && !f.btnWeiter->isEnabled();
        giroHinweis = f.InfoText();
        // Tab into the name: the name's hint.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QString nameHinweis = f.InfoText();
        EXPECT_TRUE(nameHinweis.contains(QStringLiteral("Kontoname"))) << nameHinweis.toStdString();
        // A cash account has no number: the focus and the hint are the name's.
        Klick(f.btnZurueck);
        Klick(f.btnZurueck);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoTypAuswahl);
        f.TypButtons.value(KontoTyp::Bargeld)->click();
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
        kasseHinweis = f.InfoText();
        kasseFokus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // The text beside the fetch box speaks of the bar's symbol: the symbol stands beside it.
        auto* symbol = f.findChild<QLabel*>(QStringLiteral("imJetztKontoauszug"));
        symbolGezeigt = symbol && !symbol->pixmap().isNull() && f.lblJetztKontoauszug->parentWidget()->isAncestorOf(symbol);
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mNeuesKonto")));
    ASSERT_TRUE(skript.gelaufen);
    EXPECT_TRUE(giroGesperrt);
    EXPECT_FALSE(giroHinweis.contains(QStringLiteral("optional"))) << giroHinweis.toStdString();
    EXPECT_TRUE(giroHinweis.contains(QStringLiteral("Pflichtfeld"))) << giroHinweis.toStdString();
    EXPECT_EQ(kasseFokus, QStringLiteral("edKontoName"));
    EXPECT_TRUE(kasseHinweis.contains(QStringLiteral("Kontoname"))) << kasseHinweis.toStdString();
    EXPECT_FALSE(kasseHinweis.contains(QStringLiteral("Kontonummer"))) << kasseHinweis.toStdString();
    EXPECT_TRUE(symbolGezeigt) << "the text speaks of a symbol the page does not show";
}

// Datei › Importieren, QIF, the account chooser "...": the card account's number shows masked, as
// the account list shows it, and choosing the card still makes it the import's account.
TEST_F(KontoAnlegenE2E, TheImportsAccountChooserMasksTheCardNumber)
{
    const int karte = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp = 303")).toInt();
    const QString nummer = Wert(QStringLiteral("SELECT Kontonummer FROM KontoIntern WHERE KontoID = %1").arg(karte)).toString();
    ASSERT_GT(nummer.size(), 4);
    QStringList gezeigt;
    int gewaehlt = 0;
    QTimer::singleShot(0, [&] {
        auto* a = qobject_cast<exchange::TdlgImportAssistent*>(QApplication::activeModalWidget());
        if (!a)
            return;
        for (int r = 0; r < a->tblDatenquelle->rowCount(); ++r)
            if (a->tblDatenquelle->item(r, 0)->data(Qt::UserRole).toInt() == exchange::QuelleID::QIF)
                a->tblDatenquelle->setCurrentCell(r, 0);
        QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
        test::WhenModal<payments::TVielKontosForm>([&](payments::TVielKontosForm* k) {
            const QAbstractItemModel* m = k->Liste->model();
            for (int i = 0; i < m->rowCount(); ++i) {
                gezeigt << m->index(i, payments::TVielKontosForm::spKontonummer).data().toString();
                if (m->index(i, payments::TVielKontosForm::spKontoname).data().toString()
                    == Wert(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(karte)).toString())
                    k->Liste->setCurrentIndex(m->index(i, 0));
            }
            QTest::mouseClick(k->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(a->btnZielKonto, Qt::LeftButton);
        gewaehlt = a->ZielKonto();
        static_cast<QDialog*>(a)->reject();
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mImportieren")));
    ASSERT_FALSE(gezeigt.isEmpty()) << "the chooser did not open";
    EXPECT_FALSE(gezeigt.contains(nummer)) << gezeigt.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(gezeigt.contains(QString(nummer.size() - 4, QLatin1Char('*')) + nummer.right(4))) << gezeigt.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(gewaehlt, karte);
}

// The bank page of a new file's user: the demo bank's login stands beside its bank code; asking the
// server for the routes fills the list at once, and the first "Weiter" goes on with the route shown,
// neither changing the list nor opening it again.
TEST_F(KontoAnlegenE2E, TheDemoBanksLoginIsShownAndTheFirstWeiterGoesOn)
{
    QString hinweis;
    bool hinweisFremdeBank = true, listeOffenNachWeiter = true;
    QStringList vorWeiter;
    QString gewaehlt;
    AssistentSkript skript([&](TFormKontoAnlegen& f) {
        f.TypButtons.value(KontoTyp::Girokonto)->click();
        Klick(f.btnWeiter);
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten);
        auto* demo = f.FraBd->findChild<QLabel*>(QStringLiteral("lblDemoZugang"));
        // Another bank's code shows no demo login.
        QTest::keyClicks(f.FraBd->edBtnBlz, QStringLiteral("37050198"));
        QCoreApplication::processEvents();
        f.FraBd->cbZugangsArt->hidePopup();
        hinweisFremdeBank = demo && demo->isVisible();
        f.FraBd->edBtnBlz->clear();
        QTest::keyClicks(f.FraBd->edBtnBlz, QStringLiteral("33355555"));
        QCoreApplication::processEvents();
        ASSERT_NE(demo, nullptr) << "no demo login on the bank page";
        hinweis = demo->isVisible() ? QTextDocumentFragment::fromHtml(demo->text()).toPlainText() : QString();
        // The list dropped down by the code: the user goes down to the server query and takes it.
        QComboBox* cb = f.FraBd->cbZugangsArt;
        cb->hidePopup();
        cb->setFocus();
        QTest::keyClick(cb, Qt::Key_Down);
        ASSERT_EQ(cb->currentText(), kServerabfrage);
        QCoreApplication::processEvents();
        for (int i = 0; i < cb->count(); ++i)
            vorWeiter << cb->itemText(i);
        gewaehlt = cb->currentText();
        Klick(f.btnWeiter);
        QCoreApplication::processEvents();
        listeOffenNachWeiter = cb->view()->isVisible();
        EXPECT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten) << "the first Weiter stayed on the bank page";
    });
    ASSERT_TRUE(UeberMenue(QStringLiteral("mNeuesKonto")));
    ASSERT_TRUE(skript.gelaufen);
    EXPECT_FALSE(hinweisFremdeBank);
    for (const char* teil : {"Benutzerkennung 12345678", "PIN 12345", "12345678"})
        EXPECT_TRUE(hinweis.contains(QLatin1String(teil))) << hinweis.toStdString();
    EXPECT_EQ(vorWeiter, (QStringList{QStringLiteral("Offline"), QStringLiteral("PIN/TAN Mirondo"), QStringLiteral("PIN/TAN Internet"),
                                      QStringLiteral("FinTS (HBCI) Chip/Disk")}))
        << "the server's routes stand in the list before Weiter";
    EXPECT_EQ(gewaehlt, QStringLiteral("PIN/TAN Mirondo"));
    EXPECT_FALSE(listeOffenNachWeiter);
}
