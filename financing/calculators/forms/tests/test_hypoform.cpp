// The mortgage form as a window: typing through the couplings, cancel after reading conditions,
// and the sample plan's mortgage edited through the shell's hook, stored and loaded again.
#include "financing/calculators/forms/frmHypothek.h"

#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "data/financing/uDBModule.h"
#include "financing/calculators/payouts/TeilZGrid.h"
#include "financing/calculators/tariffs/frmHypoKonditionen.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uKreditSpeicher.h"
#include "platform/Paths.h"
#include "shell/commands/uHilfe.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace px;

namespace {

double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

std::unique_ptr<TKreditHypoObject> hypo()
{
    auto b = std::make_unique<TKreditHypoObject>(QStringLiteral("Testdarlehen"), false);
    b->Bezeichnung = QStringLiteral("Testdarlehen");
    b->NominalBetrag = 100000;
    b->NominalZins = 5;
    b->AnfangstilgungProz = 1;
    b->AnfangsTilgungDEM = 6000;
    b->VertragAbDate = dn(2026, 1, 1);
    b->ErsteRateDate = b->VerrechnungsDate = b->TilgVerrechDate = dn(2026, 2, 1);
    b->VMNRatenTermin = b->VMNTermin = b->TMNTermin = 0;
    b->Zinsfestschriebung = 3600;
    return b;
}

THypoDarlehenVarForm* offeneForm()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<THypoDarlehenVarForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

QString planText(THypo& h)
{
    h.CalcPlan();
    QStringList s;
    for (const TPlanZeile& z : h.GetPlanZeilen())
        s << QStringLiteral("%1 %2 %3 %4").arg(formatDate(z.Datum), z.Text).arg(z.Zahlung, 0, 'f', 2).arg(z.Saldo, 0, 'f', 2);
    return s.join(QLatin1Char('\n'));
}

} // namespace

TEST(HypoForm, TypingRunsTheCouplings)
{
    THypoDarlehenVarForm f(false);
    auto b = hypo();
    b->NominalBetrag = 0;
    b->AnfangsTilgungDEM = 0;
    f.LoadBlock(*b);
    f.show();
    EXPECT_FALSE(f.btnOk->isEnabled());
    // The number edits take their text as the user's typing leaves it.
    const auto tippe = [](controls::TFloatEdit* e, const QString& text) { e->SetText(text); };
    tippe(f.EDNominalBetrag, QStringLiteral("100000"));
    tippe(f.EDNominalZins, QStringLiteral("5"));
    tippe(f.EDAnfangstilgungProz, QStringLiteral("1"));
    f.EDBezeichnung->setFocus();
    EXPECT_EQ(f.EDAnfangsTilgungDEM->text(), QStringLiteral("500,00"));
    EXPECT_TRUE(f.btnOk->isEnabled());
    f.CBKreditgebMitFinanz->click();
    tippe(f.EDKreditGebuehrDEM, QStringLiteral("1000"));
    f.EDBezeichnung->setFocus();
    EXPECT_EQ(f.EDAnfangsTilgungDEM->text(), QStringLiteral("505,00"));
    f.CBBGebAbschlag->click();
    EXPECT_TRUE(f.CBKreditgebMitFinanz->isChecked());
    f.CBKreditgebMitFinanz->click();
    EXPECT_FALSE(f.CBBGebAbschlag->isChecked());
    tippe(f.EDDisagioProz, QStringLiteral("2"));
    f.CBMitFinanziert->click();
    f.EDBezeichnung->setFocus();
    EXPECT_EQ(f.EDDisagioBetrag->Zahl(), 2000);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LAuszahlungsbetrag"))->text(), FormatFinanzBetrag(98000));
}

TEST(HypoForm, OkHandsOverTheCopyCancelKeepsTheBlockEvenAfterReadingConditions)
{
    auto block = hypo();
    const TKreditHypoObject* vorher = block.get();
    QTimer::singleShot(0, [] {
        THypoDarlehenVarForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        // Whatever the conditions dialog offers, it is closed without taking anything over.
        QTimer::singleShot(0, [] {
            if (QWidget* d = QApplication::activeModalWidget(); d && !qobject_cast<THypoDarlehenVarForm*>(d))
                d->close();
        });
        f->btnEinlesen->click();
        // What a take-over does: the working copy changes and the form reloads it.
        f->Logik().Kopie().NominalZins = 3.1;
        const std::unique_ptr<TKreditBase> kopie = f->Logik().Kopie().Clone();
        f->LoadBlock(static_cast<const TKreditHypoObject&>(*kopie));
        EXPECT_EQ(f->EDNominalZins->text(), QStringLiteral("3,10000"));
        f->btnAbbrechen->click();
    });
    EXPECT_FALSE(ExecHypoDarlehenVar(block, true, false, 0));
    EXPECT_EQ(block.get(), vorher);
    EXPECT_EQ(block->NominalZins, 5);

    QTimer::singleShot(0, [] {
        THypoDarlehenVarForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        f->Logik().Kopie().NominalZins = 4.2;
        f->btnOk->click();
    });
    EXPECT_TRUE(ExecHypoDarlehenVar(block, true, false, 0));
    EXPECT_NE(block.get(), vorher);
    EXPECT_EQ(block->NominalZins, 4.2);
    EXPECT_GT(block->Hypo->EventCount(), 0);
}

TEST(HypoForm, OkRefusesAMissingInstalmentOnTheFirstPage)
{
    auto block = hypo();
    block->AnfangsTilgungDEM = 0;
    block->AnfangstilgungProz = 0;
    QString fehler;
    QTimer::singleShot(0, [&] {
        THypoDarlehenVarForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        f->ShowPageByIndex(THypoDarlehenVarForm::Gebuehren);
        f->btnOk->click();
        fehler = f->ErrorString->text();
        EXPECT_EQ(f->PageControl1->currentIndex(), THypoDarlehenVarForm::Grunddaten);
        EXPECT_TRUE(f->isVisible());
        f->btnAbbrechen->click();
    });
    EXPECT_FALSE(ExecHypoDarlehenVar(block, true, false, 0));
    EXPECT_EQ(fehler, QStringLiteral("EDAnfangsTilgungDEM"));
}

// The sample financing file: the plan's fixed-rate mortgage opened through the shell's hook, two
// payouts and a special repayment entered, stored as a new block and loaded again.
TEST(HypoForm, SamplePlanMortgageThroughTheHookStoredAndLoadedAgain)
{
    test::TempHome home;
    const QString sample = platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank/demoPx2006.pxd"));
    ASSERT_TRUE(QFile::exists(sample)) << sample.toStdString();
    const QString file = QDir(home.path()).filePath(QStringLiteral("demo.pxd"));
    ASSERT_TRUE(QFile::copy(sample, file));
    data::financing::TDBMod mod;
    ASSERT_TRUE(mod.OpenDatabase(file));
    const QVariant planIndex = mod.Db().Value(QStringLiteral("SELECT FPlanIndex FROM FPlan_Master WHERE Bezeichnung = ?"),
                                              {QStringLiteral("Finanzierung Reihenhaus")});
    ASSERT_TRUE(planIndex.isValid());
    ASSERT_TRUE(mod.LocateFPlan(planIndex.toInt()));
    financing::TKreditSpeicher store(mod);
    const int index = mod.Db().Value(QStringLiteral("SELECT HypothIndex FROM Hypoth WHERE FPlanIndex = ?"), {planIndex}).toInt();
    std::unique_ptr<TKreditBase> geladen = store.LoadKreditObject(index, KreditLadeCode::HypoFest);
    ASSERT_TRUE(geladen);
    std::unique_ptr<TKreditHypoObject> block(static_cast<TKreditHypoObject*>(geladen.release()));
    ASSERT_EQ(block->Bezeichnung, QStringLiteral("Hypothek Stadtsparkasse"));

    InstallHypoFormulare();
    ASSERT_TRUE(shell::ShellDienste().ExecHypoDarlehenVar);
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    const double vertrag = block->VertragAbDate;
    QTimer::singleShot(0, [&] {
        THypoDarlehenVarForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Hypothekendarlehen (fest)"));
        f->resize(900, 600);
        // Current conditions: the best offer of the shipped conditions file is taken over.
        QString institut;
        double zins = 0;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<THypoKonditionen*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ASSERT_FALSE(d->Tarife().empty());
            d->OutLookDBGrid1->setCurrentIndex(d->OutLookDBGrid1->model()->index(0, 0));
            ASSERT_NE(d->Aktuell(), nullptr);
            institut = d->Aktuell()->Institut;
            d->btnUebernehmen->click();
        });
        f->btnEinlesen->click();
        EXPECT_FALSE(institut.isEmpty());
        EXPECT_EQ(f->EDInsitut->text(), institut);
        zins = f->Logik().Kopie().NominalZins;
        EXPECT_GT(zins, 0);
        f->ShowPageByIndex(THypoDarlehenVarForm::Teilauszahlungen);
        TTeilZModel* m = f->TeilZ->Model();
        ASSERT_TRUE(m->setData(m->index(0, TTeilZModel::Prozent), 60.0));
        ASSERT_TRUE(m->setData(m->index(1, TTeilZModel::Datum), vertrag + 120));
        ASSERT_TRUE(m->setData(m->index(1, TTeilZModel::Bemerkung), QStringLiteral("Rohbau")));
        EXPECT_EQ(f->TeilZ->Raster().Teilzahlungen().size(), 2u);
        QApplication::processEvents();
        EXPECT_TRUE(f->grab().save(QStringLiteral(PX_SCREENS_DIR "/teilauszahlungen.png")));

        f->ShowPageByIndex(THypoDarlehenVarForm::Sondertilgungen);
        QAbstractItemModel* s = f->StringGridSonderZahlung->model();
        ASSERT_TRUE(s->setData(s->index(0, 2), 5000.0));
        ASSERT_TRUE(s->setData(s->index(0, 0), 3));
        ASSERT_TRUE(s->setData(s->index(0, 1), 4));
        ASSERT_TRUE(s->setData(s->index(0, 3), dateFromDayNumber(vertrag + 400)));
        EXPECT_EQ(s->index(0, 1).data().toString(), QStringLiteral("jährlich"));

        f->ShowPageByIndex(THypoDarlehenVarForm::Ueberblick);
        EXPECT_NE(f->Wert(QStringLiteral("Effektivzins"))->text(), QStringLiteral("–"));
        EXPECT_FALSE(f->Wert(QStringLiteral("Effektivzins"))->text().startsWith(QLatin1Char('-')));
        EXPECT_TRUE(f->btnVorfaelligkeit->isVisible());
        EXPECT_EQ(f->Wert(QStringLiteral("Ges. Sonderzahlungen"))->text(), FormatFinanzBetrag(15000));
        QApplication::processEvents();
        EXPECT_TRUE(f->grab().save(QStringLiteral(PX_SCREENS_DIR "/hypothek-form.png")));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        if (f->isVisible()) {
            ADD_FAILURE() << "OK was refused: " << f->ErrorString->text().toStdString();
            f->btnAbbrechen->click();
        }
    });
    ASSERT_TRUE(shell::ShellDienste().ExecHypoDarlehenVar(block, true, false, 999999999.0));
    ASSERT_EQ(block->TeilAuszahlungen.size(), 2u);
    EXPECT_DOUBLE_EQ(block->TeilAuszahlungen[0].Wert, 60);
    EXPECT_EQ(block->TeilAuszahlungen[1].Kommentar, QStringLiteral("Rohbau"));
    ASSERT_EQ(block->Sonderzahlungen.size(), 1u);
    EXPECT_EQ(block->Sonderzahlungen[0].Anzahl, 3);

    const std::int32_t neu = store.SaveKreditObject(KreditLadeCode::HypoFest, *block);
    ASSERT_GE(neu, 0);
    std::unique_ptr<TKreditBase> zurueck = store.LoadKreditObject(neu, KreditLadeCode::HypoFest);
    ASSERT_TRUE(zurueck);
    auto* h = static_cast<TKreditHypoObject*>(zurueck.get());
    h->FillHypo();
    block->FillHypo();
    EXPECT_EQ(planText(*h->Hypo), planText(*block->Hypo));
    EXPECT_EQ(h->TeilAuszahlungen.size(), 2u);
    EXPECT_EQ(h->Sonderzahlungen.size(), 1u);
}

TEST(HypoForm, F1FindsTheFormsHelpPages)
{
    for (bool tilg : {false, true}) {
        THypoDarlehenVarForm f(tilg);
        const QString seite = shell::HilfeSeite({}, f.objectName());
        EXPECT_TRUE(seite.endsWith(QStringLiteral("hilfe_") + f.objectName() + QStringLiteral(".htm"))) << seite.toStdString();
    }
}

TEST(HypoForm, RepaymentLoanFormAndThePenaltyCalculatorOnTheOverview)
{
    std::unique_ptr<TKreditHypoObject> block = std::make_unique<TKreditTilgObject>(QStringLiteral("Tilgungsdarlehen"), false);
    block->Bezeichnung = QStringLiteral("Tilgungsdarlehen");
    block->NominalBetrag = 100000;
    block->NominalZins = 4;
    block->AnfangstilgungProz = 2;
    block->AnfangsTilgungDEM = 2000;
    block->VertragAbDate = dn(2026, 1, 1);
    block->Zinsfestschriebung = 1800;
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        THypoDarlehenVarForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Tilgungsdarlehen"));
        EXPECT_EQ(f->EDAnfangsTilgungDEM->Text(), QStringLiteral("166,67"));
        EXPECT_NE(f->CBZinszahlung, nullptr);
        EXPECT_EQ(f->btnEinlesen, nullptr);
        ASSERT_NE(f->btnLaden, nullptr);
        EXPECT_TRUE(f->btnLaden->isVisible());
        f->ShowPageByIndex(THypoDarlehenVarForm::Ueberblick);
        EXPECT_FALSE(f->btnLaden->isVisible());
        EXPECT_TRUE(f->PageControl1->isTabVisible(THypoDarlehenVarForm::ZinswechselSeite));
        // The penalty calculator opens on the overview's engine and changes nothing when cancelled.
        QTimer::singleShot(0, [&] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            gesehen = d != f;
            d->close();
        });
        f->btnVorfaelligkeit->click();
        EXPECT_EQ(f->Logik().Kopie().VorfaelligGeb, 0);
        f->btnAbbrechen->click();
    });
    const TKreditHypoObject* vorher = block.get();
    EXPECT_FALSE(ExecHypoTilgung(block, true, false, 0));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(block.get(), vorher);
}
