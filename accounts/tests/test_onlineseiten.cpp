// The online pages as widgets against the simulated bank: the bank page's list of the bank's
// routes, and the access-kind change run through its dialog.
#include "accounts/wizard/frmOnlineSeiten.h"
#include "accounts/frames/frmKontoFrames.h"
#include "accounts/wizard/frmKontoAnlegen.h"
#include "controls/set/uVeltrumControls.h"

#include "base/MsgBox.h"
#include "online/uTrandor.h"
#include "platform/banking/tests/SimBankFixture.h"
#include "shell/dialogs/tests/DialogDriver.h"
#include "shell/fields/uKategorieFelder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace px;
using namespace px::accounts;

namespace {

// Builds two membership tests over account type numbers. Type 205 passes only the first; 204, 301,
// 303, 304 and 501 pass only the second; 101, which most tests here use, passes both. Start and
// the bank page test each call this, so the help source and TOnlineZugang work from the same
// lists.
TTypListen Listen()
{
    return {[](int t) { return QList<int>{101, 201, 202, 205, 601}.contains(t); },
            [](int t) { return QList<int>{101, 201, 202, 204, 301, 303, 304, 501, 601}.contains(t); }};
}

QString Screens()
{
    // The folder is taken relative to the test binary, not the working directory, so the pictures
    // land in the same place however the run is started.
    QDir d(QCoreApplication::applicationDirPath() + QStringLiteral("/../screens"));
    // Saving a picture does not create missing folders, so the path is made first; mkpath succeeds
    // when it already exists.
    d.mkpath(QStringLiteral("."));
    return d.path();
}

struct OnlineSeiten : test::SimBankTest {
    // Shared with the scoped handler, so a test can still look through the recorded requests while
    // the handler is installed.
    std::shared_ptr<ScriptedMsgBoxHandler> boxes;
    std::unique_ptr<ScopedMsgBoxHandler> scoped;
    platform::SimulatedBank* sim = nullptr;
    // The request that the page and the dialog read from and write their results back to; the two
    // wizard tests check the form's own Request() instead.
    tKeyValueBearbeitung kv;
    TUtilKontoDetails details;

    // Called by each test itself rather than from SetUp, because it gives the simulated bank away.
    // A test that needs a special bank state, such as a DEM card, has to set it through bank
    // before this call.
    void Start()
    {
        boxes = std::make_shared<ScriptedMsgBoxHandler>();
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
        sim = bank.get();
        online::InstallOnline(std::move(bank));
        SetKontoHilfeQuelle([](const QString& kopf, int nummer) { return kopf + QStringLiteral(" / ") + QString::number(nummer); }, Listen());
        // The data common to the page and dialog tests. Bank code and access kind are left out on
        // purpose: each test adds the ones its route starts from.
        kv.AddInteger(QStringLiteral("KontoTyp"), 101);
        kv.AddString(QStringLiteral("KontoNr"), QStringLiteral("12345678"));
        kv.AddString(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"));
        kv.AddString(QStringLiteral("KontoName"), QStringLiteral("Giro"));
    }
    void TearDown() override
    {
        // Undone in the reverse order of Start: the online layer goes while the scripted message
        // boxes are still in place, and the base fixture comes last. GoogleTest runs this after a
        // failed ASSERT too, so the global installations do not reach the next test.
        online::RemoveOnline();
        scoped.reset();
        SimBankTest::TearDown();
    }
};

// Searches the whole child tree by object name and yields null when nothing matches. Callers use
// the result directly, so renaming a button in the form breaks these tests with a crash rather
// than a failed check.
QPushButton* Knopf(QWidget* d, const char* name) { return d->findChild<QPushButton*>(QString::fromLatin1(name)); }

} // namespace

TEST_F(OnlineSeiten, BankPageListsTheBanksRoutesAfterAServerQuery)
{
    Start();
    TBankRow demo;
    demo.BLZ = QStringLiteral("33355555");
    demo.Bankname = QStringLiteral("Demobank");
    // A table with a single row, so a bank name can only appear once the full code 33355555 has
    // been entered.
    shell::SetBanktabelle(shell::BankSucheAus({demo}));
    kv.AddString(QStringLiteral("ZugangsArt"), QStringLiteral("Offline"));
    TOnlineZugang zugang(kv, details, Listen());
    TSeiteBankdaten seite(zugang);
    // Starts at -1 so that a signal that never came can be told apart from one that reported false
    // (0).
    int abruf = -1;
    QObject::connect(&seite, &TSeiteBankdaten::AbrufMoeglich, [&](bool an) { abruf = an; });
    seite.resize(480, 260);
    seite.show();
    seite.Betreten();
    QLineEdit* blz = seite.Frame()->edBtnBlz;
    QComboBox* art = seite.Frame()->cbZugangsArt;
    EXPECT_EQ(art->currentText(), kOfflineManuell);

    // Letters are dropped at once; seven digits are not yet a valid code of a current account.
    QTest::keyClicks(blz, QStringLiteral("3a33555x5"));
    // Nine keys were sent; without the a and the x, 3335555 remains.
    EXPECT_EQ(blz->text(), QStringLiteral("3335555"));
    EXPECT_FALSE(seite.Gueltig());
    EXPECT_FALSE(art->isEnabled());
    EXPECT_TRUE(seite.Frame()->edBankName->text().isEmpty());
    // The eighth digit completes 33355555. That one key fills in the bank name, makes the page
    // valid, unlocks the access kinds and puts the code into the request.
    QTest::keyClicks(blz, QStringLiteral("5"));
    EXPECT_EQ(seite.Frame()->edBankName->text(), QStringLiteral("Demobank"));
    EXPECT_TRUE(seite.Gueltig());
    EXPECT_TRUE(art->isEnabled());
    EXPECT_EQ(kv.GetString(QStringLiteral("Blz")), QStringLiteral("33355555"));

    art->setCurrentIndex(art->findText(kServerabfrage));
    EXPECT_EQ(abruf, 1);
    // Auswahl means the page stays: the query has replaced the entries of the box with the bank's
    // kinds, and the user still has to pick one.
    EXPECT_EQ(seite.WeiterSchritt(), TZugangsartSchritt::Auswahl);
    QStringList eintraege;
    for (int i = 0; i < art->count(); ++i)
        eintraege << art->itemText(i);
    EXPECT_EQ(eintraege, (QStringList{QStringLiteral("Offline"), QStringLiteral("PIN/TAN Internet"), QStringLiteral("FinTS (HBCI) Chip/Disk")}));
    EXPECT_TRUE(boxes->requests().isEmpty());
    QCoreApplication::processEvents();
    // An open list is closed before the grab, so that the picture shows the page in its resting
    // state.
    art->hidePopup();
    seite.grab().save(Screens() + QStringLiteral("/online-bankdaten.png"));

    art->setCurrentIndex(art->findText(QStringLiteral("PIN/TAN Internet")));
    EXPECT_EQ(seite.WeiterSchritt(), TZugangsartSchritt::Weiter);
    // The caption shown and the value stored differ: "PIN/TAN Internet" in the box becomes
    // "PIN-TAN_Internet" in the request.
    EXPECT_EQ(kv.GetString(QStringLiteral("ZugangsArt")), QStringLiteral("PIN-TAN_Internet"));
    EXPECT_EQ(details.ParamAnzahl, 2);

    // Only the FinTS PIN/TAN kind offers the choice between asking online and adopting a contact.
    EXPECT_FALSE(seite.Frame()->itemParameter->isVisible());
    // The bank table is global and not covered by TearDown, so it is reset here.
    shell::SetBanktabelle(nullptr);
}

TEST_F(OnlineSeiten, AccessChangeForChipCardPicksTheHbciAccount)
{
    Start();
    kv.AddString(QStringLiteral("Blz"), QStringLiteral("33355555"));
    kv.AddString(QStringLiteral("ZugangsArt"), QStringLiteral("Offline"));
    kv.AddString(QStringLiteral("NewZugangsArt"), QStringLiteral("HBCI"));
    kv.AddInteger(QStringLiteral("Medium"), 0);
    bool gesehen = false;
    // Has to be registered before ExecZugangsartBearbeiten, which does not return until the dialog
    // is closed. An ASSERT in here leaves only the lambda, not the test.
    shell::test::OnModal([&](QDialog* d) {
        gesehen = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Konto bearbeiten"));
        QPushButton* weiter = Knopf(d, "btnWeiter");
        ASSERT_TRUE(weiter->isEnabled());
        EXPECT_FALSE(Knopf(d, "btnZurueck")->isEnabled());
        weiter->click();
        auto* liste = d->findChild<QListWidget*>(QStringLiteral("lbHbciKonten"));
        ASSERT_TRUE(liste->isVisible());
        ASSERT_EQ(liste->count(), 4);
        EXPECT_EQ(liste->currentRow(), 0);
        // Row 0 is preselected, so picking row 1 shows that the choice itself is carried into the
        // results below.
        liste->setCurrentRow(1);
        // Back goes to the introduction: the bank-code field was never filled.
        EXPECT_TRUE(Knopf(d, "btnZurueck")->isEnabled());
        weiter->click();
        auto* feld = d->findChild<QLineEdit*>(QStringLiteral("edOnParam0"));
        ASSERT_TRUE(feld->isVisible());
        EXPECT_EQ(weiter->text(), QStringLiteral("O&k"));
        EXPECT_FALSE(weiter->isEnabled());
        QTest::keyClicks(feld, QStringLiteral("12345678"));
        ASSERT_TRUE(weiter->isEnabled());
        d->grab().save(Screens() + QStringLiteral("/online-zugangsart-bearbeiten.png"));
        weiter->click();
    });
    ExecZugangsartBearbeiten(1, &details, &kv);
    // Without this check, a dialog that never opened would skip every expectation in the lambda
    // unnoticed.
    ASSERT_TRUE(gesehen);
    EXPECT_EQ(kv.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(kv.GetString(QStringLiteral("ZugangsArt")), QStringLiteral("HBCI"));
    // Start stored 12345678 as the account number, so the final 9 can only come from the picked
    // row; likewise Medium went in as 0 and comes out as 2.
    EXPECT_EQ(kv.GetString(QStringLiteral("HbciKontoNr")), QStringLiteral("12345679"));
    EXPECT_EQ(kv.GetInteger(QStringLiteral("Medium")), 2);
    EXPECT_EQ(kv.GetString(QStringLiteral("ParamKey0")), QStringLiteral("Benutzerkennung"));
    EXPECT_EQ(kv.GetString(QStringLiteral("ParamVal0")), QStringLiteral("12345678"));
    // Only the first parameter was typed. The second is filled in without input and carries the
    // bank code of the request.
    EXPECT_EQ(kv.GetString(QStringLiteral("ParamKey1")), QStringLiteral("Hauptbankleitzahl"));
    EXPECT_EQ(kv.GetString(QStringLiteral("ParamVal1")), QStringLiteral("33355555"));
    EXPECT_FALSE(details.XmlGVs.isEmpty());
}

TEST_F(OnlineSeiten, AccessChangeEndsWithMinusOneWhenOfflineIsChosen)
{
    Start();
    kv.AddString(QStringLiteral("Blz"), QStringLiteral("33355555"));
    kv.AddString(QStringLiteral("ZugangsArt"), QStringLiteral("Offline"));
    kv.AddString(QStringLiteral("NewZugangsArt"), kServerabfrage);
    shell::test::OnModal([&](QDialog* d) {
        Knopf(d, "btnWeiter")->click();
        // No kind matches a server query: the bank page lists the server's kinds, its code fixed.
        auto* blz = d->findChild<QLineEdit*>(QStringLiteral("edBtnBlz"));
        auto* art = d->findChild<QComboBox*>(QStringLiteral("cbZugangsArt"));
        ASSERT_TRUE(art->isVisible());
        EXPECT_FALSE(blz->isEnabled());
        EXPECT_EQ(blz->text(), QStringLiteral("33355555"));
        art->hidePopup();
        EXPECT_EQ(art->currentText(), QStringLiteral("Offline"));
        // Offline is no valid choice here.
        EXPECT_FALSE(Knopf(d, "btnWeiter")->isEnabled());
        // With the button disabled the dialog is left by cancelling, and that is what the -1 below
        // reports.
        d->reject();
    });
    ExecZugangsartBearbeiten(1, &details, &kv);
    EXPECT_EQ(kv.GetInteger(QStringLiteral("RC")), -1);
}

TEST_F(OnlineSeiten, WizardKeepsTheEuroAmountsOfADemCardAsRead)
{
    // 39.12 DEM on the card: the reading converts once, the stored balance must not convert again.
    bank->state().card.present = true;
    bank->state().card.currency = QStringLiteral("DEM");
    // The balance is in hundredths: 3912 stands for 39.12.
    bank->state().card.balance = 3912;
    Start();
    // About 20.00 EUR. A second conversion would give about 10.23, far outside the tolerance of
    // half a cent used below.
    const double euro = 39.12 / 1.95583;
    TFormKontoAnlegen f;
    f.show();
    f.rbKontoAuswahlClick(103);
    f.btnWeiterClick();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Geldkarte1v2);
    f.btnWeiterClick();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::GeldKarte2v2);
    // The info text still names the card's own currency, while the amount field already holds
    // euros.
    EXPECT_TRUE(f.InfoText().contains(QStringLiteral("<B>DEM</B>"))) << f.InfoText().toStdString();
    EXPECT_EQ(f.FraGk2->edGeKaBlz->text(), QStringLiteral("33355555"));
    EXPECT_NEAR(f.FraGk2->edBetragAktuell->value(), euro, 0.005);
    ASSERT_TRUE(f.btnWeiter->isEnabled());
    f.btnWeiterClick();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
    EXPECT_NEAR(f.Request().GetFloat(QStringLiteral("KontoStand"), 0), euro, 0.005);
    // Amount and currency have to change together: a euro balance labelled DEM would invite
    // another conversion.
    EXPECT_EQ(f.Request().GetString(QStringLiteral("KontoWaehrung")), QStringLiteral("EUR"));
    f.btnAbbrechenClick();
}

TEST_F(OnlineSeiten, WizardTakesTheChipCardRouteThroughTheHbciAccountChoice)
{
    Start();
    TFormKontoAnlegen f;
    f.show();
    f.rbKontoAuswahlClick(101);
    f.btnWeiterClick();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten);
    QTest::keyClicks(f.FraBd->edBtnBlz, QStringLiteral("33355555"));
    f.FraBd->cbZugangsArt->hidePopup();
    f.FraBd->cbZugangsArt->setCurrentIndex(f.FraBd->cbZugangsArt->findText(kServerabfrage));
    // The first click only runs the query, so the wizard stays on the bank page; the second click,
    // after a kind is picked, moves on.
    f.btnWeiterClick();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten) << "the server's routes are offered first";
    f.FraBd->cbZugangsArt->hidePopup();
    f.FraBd->cbZugangsArt->setCurrentIndex(f.FraBd->cbZugangsArt->findText(QStringLiteral("FinTS (HBCI) Chip/Disk")));
    ASSERT_TRUE(f.btnWeiter->isEnabled());
    f.btnWeiterClick();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::HbciKonten);
    EXPECT_EQ(f.Request().GetString(QStringLiteral("ZugangsArt")), QStringLiteral("HBCI"));
    ASSERT_EQ(f.lbHbciKonten->count(), 4);
    f.lbHbciKonten->setCurrentRow(1);
    ASSERT_TRUE(f.btnWeiter->isEnabled());
    f.btnWeiterClick();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
    // Matches the row picked in the list, counted from zero.
    EXPECT_EQ(f.Request().GetInteger(QStringLiteral("HbciLbId")), 1);
    EXPECT_EQ(f.Request().GetInteger(QStringLiteral("Medium")), 2);
    EXPECT_EQ(f.FraKd->edKontoNr->text(), QStringLiteral("12345679")) << "the picked account brings its number";
    // Back from the account data returns to the account choice, the pick kept.
    f.btnZurueckClick();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::HbciKonten);
    EXPECT_EQ(f.lbHbciKonten->currentRow(), 1);
    f.btnAbbrechenClick();
}
