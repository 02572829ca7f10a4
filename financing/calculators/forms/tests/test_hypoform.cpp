// The mortgage form as a window: typing through the couplings, cancel after reading conditions,
// and the sample plan's mortgage edited through the shell's hook, stored and loaded again.
#include "financing/calculators/forms/frmHypothek.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "data/financing/uDBModule.h"
#include "financing/calculators/payouts/TeilZGrid.h"
#include "financing/calculators/tariffs/frmHypoKonditionen.h"
#include "financing/calculators/tools/frmLaufzeitDialoge.h"
#include "financing/calculators/tools/frmNominalDialoge.h"
#include "financing/calculators/tools/frmZinswaage.h"
#include "financing/calculators/views/TilgPlan.h"
#include "financing/calculators/views/TilgPlanView.h"
#include "controls/inputs/NewDateTimePicker.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uKreditSpeicher.h"
#include "platform/Paths.h"
#include "shell/commands/uHilfe.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Google Test finds this printer by argument-dependent lookup, so it has to stay in the global
// namespace beside QString. Moved into px or the unnamed namespace, it would no longer be picked
// up and failed comparisons would lose their readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace px;

namespace {

// Blocks hold dates as day numbers in a double, so a test can add days to them directly: a
// contract date + 120 is 120 days later.
double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

// The common starting loan, which the tests then bend to their case. The figures fit together: 5 %
// interest plus 1 % repayment on 100000 is the 6000 in AnfangsTilgungDEM. That amount is per year,
// while the form shows it per month as 500,00. The fixed period counts days of a 360-day year, so
// 3600 is ten years or 120 months.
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

// The Exec functions create their form themselves and return no pointer to it, so a test has to
// look for it among the top-level windows. The first visible one wins, so no second mortgage form
// may be showing. Null means that none is open.
THypoDarlehenVarForm* offeneForm()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<THypoDarlehenVarForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Recalculates the plan of h before reading it, then writes one line per row with date, text,
// payment and balance. Amounts are cut to two decimals, so two plans that differ by less than a
// cent can still compare equal.
QString planText(THypo& h)
{
    h.CalcPlan();
    QStringList s;
    for (const TPlanZeile& z : h.GetPlanZeilen())
        s << QStringLiteral("%1 %2 %3 %4").arg(formatDate(z.Datum), z.Text).arg(z.Zahlung, 0, 'f', 2).arg(z.Saldo, 0, 'f', 2);
    return s.join(QLatin1Char('\n'));
}

} // namespace

// Starts without a nominal amount or instalment so that the values checked below come from the
// entries and not from the loaded block.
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
    // With these three entries the yearly amount is (5 + 1) % of 100000 = 6000, hence 500,00 a
    // month. Focus moves to another edit before the result is read, as it does when a user leaves
    // the field.
    tippe(f.EDNominalBetrag, QStringLiteral("100000"));
    tippe(f.EDNominalZins, QStringLiteral("5"));
    tippe(f.EDAnfangstilgungProz, QStringLiteral("1"));
    f.EDBezeichnung->setFocus();
    EXPECT_EQ(f.EDAnfangsTilgungDEM->text(), QStringLiteral("500,00"));
    EXPECT_TRUE(f.btnOk->isEnabled());
    f.CBKreditgebMitFinanz->click();
    // The financed fee joins the base of the instalment: 6 % of 101000 is 6060 a year, 505,00 a
    // month.
    tippe(f.EDKreditGebuehrDEM, QStringLiteral("1000"));
    f.EDBezeichnung->setFocus();
    EXPECT_EQ(f.EDAnfangsTilgungDEM->text(), QStringLiteral("505,00"));
    // The deduction depends on the fee being financed. Ticking it leaves the financing ticked,
    // while taking the financing away clears the deduction as well.
    f.CBBGebAbschlag->click();
    EXPECT_TRUE(f.CBKreditgebMitFinanz->isChecked());
    f.CBKreditgebMitFinanz->click();
    EXPECT_FALSE(f.CBBGebAbschlag->isChecked());
    tippe(f.EDDisagioProz, QStringLiteral("2"));
    f.CBMitFinanziert->click();
    f.EDBezeichnung->setFocus();
    // 2 % of 100000 is 2000, which leaves 98000 to pay out. The fee of 1000 enters neither figure,
    // since its financing was switched off above.
    EXPECT_EQ(f.EDDisagioBetrag->Zahl(), 2000);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LAuszahlungsbetrag"))->text(), FormatFinanzBetrag(98000));
}

TEST(HypoForm, OkHandsOverTheCopyCancelKeepsTheBlockEvenAfterReadingConditions)
{
    auto block = hypo();
    // Kept for comparing addresses and not to be dereferenced after OK, because the block it
    // points to has been replaced by then.
    const TKreditHypoObject* vorher = block.get();
    // ExecHypoDarlehenVar returns when the form closes, so the steps are queued beforehand and run
    // inside its event loop. Each path through them has to end with the form closed, or the call
    // below would not come back.
    QTimer::singleShot(0, [] {
        THypoDarlehenVarForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        // Whatever the conditions dialog offers, it is closed without taking anything over.
        QTimer::singleShot(0, [] {
            // The type check spares the mortgage form, which is itself the active modal window if
            // no conditions dialog came up.
            if (QWidget* d = QApplication::activeModalWidget(); d && !qobject_cast<THypoDarlehenVarForm*>(d))
                d->close();
        });
        f->btnEinlesen->click();
        // What a take-over does: the working copy changes and the form reloads it.
        f->Logik().Kopie().NominalZins = 3.1;
        // The form reloads from a clone, so that LoadBlock does not read from the very working
        // copy it is filling.
        const std::unique_ptr<TKreditBase> kopie = f->Logik().Kopie().Clone();
        f->LoadBlock(static_cast<const TKreditHypoObject&>(*kopie));
        EXPECT_EQ(f->EDNominalZins->text(), QStringLiteral("3,10000"));
        f->btnAbbrechen->click();
    });
    EXPECT_FALSE(ExecHypoDarlehenVar(block, true, false, 0));
    // The same address and the old rate of 5 together show that the 3.1 written above stayed in
    // the form's copy.
    EXPECT_EQ(block.get(), vorher);
    EXPECT_EQ(block->NominalZins, 5);

    QTimer::singleShot(0, [] {
        THypoDarlehenVarForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        // The rate is written into the working copy, not typed into its edit, so the 4.2 found in
        // the block afterwards shows that OK hands over that copy.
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
    // Both the amount and the percentage are cleared, so the form has nothing left to derive an
    // instalment from.
    auto block = hypo();
    block->AnfangsTilgungDEM = 0;
    block->AnfangstilgungProz = 0;
    QString fehler;
    QTimer::singleShot(0, [&] {
        THypoDarlehenVarForm* f = offeneForm();
        ASSERT_NE(f, nullptr);
        // OK is pressed from the fees page so that the jump back to the first page, where the
        // missing entry belongs, can be seen.
        f->ShowPageByIndex(THypoDarlehenVarForm::Gebuehren);
        f->btnOk->click();
        // Copied out while the form still exists. The text is the name of the control at fault,
        // not a sentence for the user.
        fehler = f->ErrorString->text();
        EXPECT_EQ(f->PageControl1->currentIndex(), THypoDarlehenVarForm::Grunddaten);
        EXPECT_TRUE(f->isVisible());
        // The refused OK leaves the form open, so it has to be cancelled for the Exec call to
        // return.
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
    // The test stores a new block, so it works on a copy in the temporary home and leaves the
    // installed sample file unchanged.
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
    // release() passes ownership from the base pointer to the typed one. The cast is unchecked and
    // relies on the load code HypoFest yielding a TKreditHypoObject.
    std::unique_ptr<TKreditHypoObject> block(static_cast<TKreditHypoObject*>(geladen.release()));
    ASSERT_EQ(block->Bezeichnung, QStringLiteral("Hypothek Stadtsparkasse"));

    // Has to come before the first use of the hook, which is empty until it is installed; the next
    // line checks that.
    InstallHypoFormulare();
    ASSERT_TRUE(shell::ShellDienste().ExecHypoDarlehenVar);
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    // Read before the form opens, because OK replaces the block. The payout and special repayment
    // dates below are offsets from it.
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
            // Aktuell() follows the grid's current row, so a row is selected before the offer is
            // read and taken over.
            d->OutLookDBGrid1->setCurrentIndex(d->OutLookDBGrid1->model()->index(0, 0));
            ASSERT_NE(d->Aktuell(), nullptr);
            institut = d->Aktuell()->Institut;
            d->btnUebernehmen->click();
        });
        // The click returns once the dialog has closed, so institut is filled by the time the next
        // line looks at it.
        f->btnEinlesen->click();
        EXPECT_FALSE(institut.isEmpty());
        EXPECT_EQ(f->EDInsitut->text(), institut);
        zins = f->Logik().Kopie().NominalZins;
        EXPECT_GT(zins, 0);
        f->ShowPageByIndex(THypoDarlehenVarForm::Teilauszahlungen);
        TTeilZModel* m = f->TeilZ->Model();
        // The first row gets a share of 60 percent and no date, the second a date 120 days after
        // the contract and no share. Both still count as payouts.
        ASSERT_TRUE(m->setData(m->index(0, TTeilZModel::Prozent), 60.0));
        ASSERT_TRUE(m->setData(m->index(1, TTeilZModel::Datum), vertrag + 120));
        ASSERT_TRUE(m->setData(m->index(1, TTeilZModel::Bemerkung), QStringLiteral("Rohbau")));
        EXPECT_EQ(f->TeilZ->Raster().Teilzahlungen().size(), 2u);
        // Lets pending layout and paint events run, so that the picture shows the finished page.
        QApplication::processEvents();
        EXPECT_TRUE(f->grab().save(QStringLiteral(PX_SCREENS_DIR "/teilauszahlungen.png")));

        f->ShowPageByIndex(THypoDarlehenVarForm::Sondertilgungen);
        QAbstractItemModel* s = f->StringGridSonderZahlung->model();
        // Columns go by number: 2 is the amount, 0 the count, 1 the period index and 3 the start.
        // Index 4 reads "jährlich", and the start is passed as a QDate although the row keeps a
        // day number.
        ASSERT_TRUE(s->setData(s->index(0, 2), 5000.0));
        ASSERT_TRUE(s->setData(s->index(0, 0), 3));
        ASSERT_TRUE(s->setData(s->index(0, 1), 4));
        ASSERT_TRUE(s->setData(s->index(0, 3), dateFromDayNumber(vertrag + 400)));
        EXPECT_EQ(s->index(0, 1).data().toString(), QStringLiteral("jährlich"));

        f->ShowPageByIndex(THypoDarlehenVarForm::Ueberblick);
        // The dash is what the page shows in place of a value, so this asks for a computed rate,
        // and the next line for one that is not negative.
        EXPECT_NE(f->Wert(QStringLiteral("Effektivzins"))->text(), QStringLiteral("–"));
        EXPECT_FALSE(f->Wert(QStringLiteral("Effektivzins"))->text().startsWith(QLatin1Char('-')));
        EXPECT_TRUE(f->btnVorfaelligkeit->isVisible());
        // Three yearly repayments of 5000 make 15000.
        EXPECT_EQ(f->Wert(QStringLiteral("Ges. Sonderzahlungen"))->text(), FormatFinanzBetrag(15000));
        QApplication::processEvents();
        EXPECT_TRUE(f->grab().save(QStringLiteral(PX_SCREENS_DIR "/hypothek-form.png")));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        // A refused OK would leave the form open and the test waiting for ever, so the refusal is
        // reported with its error text and the form cancelled.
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
    // Both blocks rebuild their events the same way before their plans are compared. Comparing
    // whole plans also catches a stored field that came back changed and affects a payment, which
    // the two size checks below would miss.
    h->FillHypo();
    block->FillHypo();
    EXPECT_EQ(planText(*h->Hypo), planText(*block->Hypo));
    EXPECT_EQ(h->TeilAuszahlungen.size(), 2u);
    EXPECT_EQ(h->Sonderzahlungen.size(), 1u);
}

TEST(HypoForm, F1FindsTheFormsHelpPages)
{
    // Both configurations are tried because the help page is found through the form's object name,
    // as hilfe_ plus that name plus .htm.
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
    // For this loan the amount is repayment alone: 2 % of 100000 is 2000 a year, shown as 166,67 a
    // month. The mortgage counts interest in as well.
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
        // The two configurations build different controls, so a pointer to a control that the
        // other one owns stays null and has to be tested before use.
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
            // The form is itself modal, so finding some modal window proves nothing; it has to be
            // a different one.
            gesehen = d != f;
            d->close();
        });
        f->btnVorfaelligkeit->click();
        EXPECT_EQ(f->Logik().Kopie().VorfaelligGeb, 0);
        f->btnAbbrechen->click();
    });
    const TKreditHypoObject* vorher = block.get();
    EXPECT_FALSE(ExecHypoTilgung(block, true, false, 0));
    // Checked after the form has closed, because steps that never ran would report no failure of
    // their own.
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(block.get(), vorher);
}

namespace {

// Runs step on the next modal dialog of type D once it shows.
template <typename D>
void BeimDialog(std::function<void(D&)> step)
{
    // The timer fires in the first event loop that runs, so the call belongs directly before the
    // click that opens the dialog. Anything step captures by reference has to live until that
    // click returns.
    QTimer::singleShot(0, [step] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        step(*d);
    });
}

// "Aktuelle Zinskonditionen einlesen...", the first offer of the list, "Übernehmen".
bool ErstesAngebotUebernommen(THypoDarlehenVarForm& f)
{
    // Stays false if the dialog does not appear or lists no offer, since a failed ASSERT leaves
    // just the lambda and not this function.
    bool uebernommen = false;
    BeimDialog<THypoKonditionen>([&](THypoKonditionen& d) {
        ASSERT_GT(d.Modell()->rowCount(), 0);
        d.OutLookDBGrid1->setCurrentIndex(d.Modell()->index(0, 0));
        d.btnUebernehmen->click();
        uebernommen = true;
    });
    QTest::mouseClick(f.btnEinlesen, Qt::LeftButton);
    return uebernommen;
}

} // namespace

TEST(HypoForm, CalculatorButtonsWriteTheirResultsBack)
{
    THypoDarlehenVarForm f(false);
    auto b = hypo();
    b->Infos = QStringLiteral("Sollzins 5 % fest für 10 Jahre");
    f.LoadBlock(*b);
    f.show();
    // Refers to the form's working copy, so what a button writes back can be read without pressing
    // OK.
    TKreditHypoObject& k = f.Logik().Kopie();

    // The term dialog beside "Zins fest bis": five years from the contract date.
    BeimDialog<TYearToMonth>([](TYearToMonth& d) {
        d.EndeDate->SetDate(dn(2031, 1, 1));
        d.btnOk->click();
    });
    f.TransparentButton3->click();
    // Five years of 360 days are 1800, while the date edit shows the calendar date.
    EXPECT_EQ(k.Zinsfestschriebung, 1800);
    EXPECT_EQ(f.DPZinsfestschreibung->date(), QDate(2031, 1, 1));
    // Cancelled, nothing changes.
    BeimDialog<TYearToMonth>([](TYearToMonth& d) { d.btnAbbrechen->click(); });
    f.TransparentButton6->click();
    EXPECT_EQ(k.BZinsfreieMonate, 0);

    // The nominal rate for a wanted effective rate, on the engine of a full preview.
    ASSERT_TRUE(f.CalcNomByEffz->isEnabled());
    BeimDialog<TDlgCalcNomByEffz>([](TDlgCalcNomByEffz& d) {
        // Despite its name this edit takes the wanted effective rate. With plain monthly
        // compounding 6 % effective is about 5.84 % nominal, which is why the result is expected
        // between 5.5 and 6.
        d.EDNominalZins->SetText(QStringLiteral("6"));
        d.btnBerechnen->click();
        d.btnOk->click();
    });
    f.CalcNomByEffz->click();
    EXPECT_GT(k.NominalZins, 5.5);
    EXPECT_LT(k.NominalZins, 6.0) << "a monthly instalment makes the effective rate the larger one";

    // The side panel widens the window by its width and shows the conditions text.
    const int breite = f.width();
    EXPECT_TRUE(f.PanelInfos->isHidden());
    f.btnInfos->click();
    EXPECT_TRUE(f.PanelInfos->isVisible());
    EXPECT_EQ(f.width(), breite + f.PanelInfos->width());
    EXPECT_EQ(f.Info1Memo->toPlainText(), b->Infos);
    f.btnInfos->click();
    EXPECT_EQ(f.width(), breite);

    // The notes window beside the form writes into the working copy.
    f.TransparentButton10->click();
    TDlgNotizHypo* notiz = nullptr;
    // The notes window is not modal and the form gives no pointer to it, so it is searched for
    // among all widgets. The click has already returned, so no queued step is needed.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* n = qobject_cast<TDlgNotizHypo*>(w); n && n->isVisible())
            notiz = n;
    ASSERT_NE(notiz, nullptr);
    notiz->NotizenMemo->setPlainText(QStringLiteral("Zinsbindung prüfen"));
    // The text arrives in the copy as it changes, without any OK.
    EXPECT_EQ(k.Notizen, QStringLiteral("Zinsbindung prüfen"));
    CloseNotizHypo();

    // Commitment interest in detail: the form steps aside while the dialog runs.
    k.BereitstellungsZinsen = 3;
    BeimDialog<QDialog>([&f](QDialog& d) {
        EXPECT_FALSE(f.isVisible());
        d.reject();
    });
    f.TransparentButton9->click();
    EXPECT_TRUE(f.isVisible());
}

TEST(HypoForm, RepaymentLoanTakesItsRateFromTheRepaymentCalculator)
{
    THypoDarlehenVarForm f(true);
    auto b = hypo();
    b->NominalBetrag = 0;
    f.LoadBlock(*b);
    f.show();
    EXPECT_EQ(f.btnInfos, nullptr) << "the repayment loan has no conditions panel";
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk});
    {
        // Answers the message box from a script while this scope lasts, so the click does not wait
        // for a user. No dialog step is queued, because without a nominal amount just the message
        // is expected.
        ScopedMsgBoxHandler scoped(boxes);
        f.TransparentButton7->click();
    }
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Geben Sie zuerst einen Nominalbetrag ein!"));

    // The financed credit fee that is not deducted counts into the base the dialog shows.
    TKreditHypoObject& k = f.Logik().Kopie();
    k.NominalBetrag = 100000;
    k.KreditgebMitFinanz = true;
    k.KreditGebuehrDEM = 1000;
    BeimDialog<TCalcTilgung>([](TCalcTilgung& d) {
        // The base is 100000 + 1000, written with the German thousands point. The values were set
        // in the copy without reloading the form, so the button has to read them from there.
        EXPECT_TRUE(d.LNomb->text().contains(QStringLiteral("101.000"))) << d.LNomb->text().toStdString();
        d.EDTilgProz->SetText(QStringLiteral("2,5"));
        d.btnOk->click();
    });
    f.TransparentButton7->click();
    EXPECT_DOUBLE_EQ(k.AnfangstilgungProz, 2.5);
}

TEST(HypoForm, CriticalRateLaysItsLoansOutFromTheContractDate)
{
    THypoDarlehenVarForm f(false);
    auto b = hypo();
    b->NominalBetrag = 180000;
    b->AnfangsTilgungDEM = 900;
    b->VertragAbDate = dn(2026, 12, 1);
    f.LoadBlock(*b);
    f.show();
    QStringList planDaten, zellen;
    BeimDialog<TDlgZinswaage>([&](TDlgZinswaage& z) {
        // The block's 3600 days arrive here as 120 months of 30 days.
        EXPECT_EQ(z.EDZinsfestschreibung1->Zahl(), 120);
        ASSERT_TRUE(z.btnTilgungsplan1->isEnabled());
        // Queued from within the outer step, because the plan window opens on top of this dialog
        // and runs its own event loop.
        BeimDialog<TTilgForm>([&](TTilgForm& t) {
            const TPlanRaster& g = t.View()->Daten().Tilg();
            // Row 0 holds the headings, so the dates in column 0 start at row 1.
            for (int r = 1; r < g.RowCount(); ++r)
                planDaten << g.Cell(0, r);
            t.btnSchliessen->click();
        });
        z.btnTilgungsplan1->click();
        // No fixed period: the whole amount is owed at its end, not the plan's interest.
        z.EDZinsfestschreibung1->SetZahl(0);
        z.btnBerechnen->click();
        // With no period nothing has been repaid, so both debts are the full 180000, and the
        // critical rate shows "?" in place of a number.
        zellen << z.lbRS1->text() << z.lbRS3->text() << z.lbZins->text();
        z.btnSchliessen->click();
    });
    f.btZinswaage->click();
    // Makes sure the loop below has enough rows to check; an empty list would pass it unnoticed.
    ASSERT_GT(planDaten.size(), 12);
    EXPECT_EQ(planDaten.first(), QStringLiteral("01.12.2026"));
    // Every date of the plan is a calendar date (day 30 of a 30/360 February is its last day).
    for (const QString& d : planDaten) {
        // Rows without a date are skipped. A date such as 30.02. would fail to parse.
        if (!d.isEmpty()) {
            EXPECT_TRUE(parseDate(d).isValid()) << d.toStdString();
        }
    }
    EXPECT_EQ(zellen, (QStringList{FormatFinanzBetrag(180000), FormatFinanzBetrag(180000), QStringLiteral("?")}));
}

TEST(HypoForm, TakingOverConditionsComputesTheInstalmentFromTheirRates)
{
    THypoDarlehenVarForm f(false);
    auto b = hypo();
    b->NominalBetrag = 180000;
    b->NominalZins = 4.8;
    // Matches the old rate exactly: (4.8 + 1) % of 180000 is 10440, or 870 a month. An instalment
    // still at 870,00 after the take-over would therefore be a stale one.
    b->AnfangsTilgungDEM = 870 * 12;
    f.LoadBlock(*b);
    f.show();
    ASSERT_EQ(f.EDAnfangsTilgungDEM->text(), QStringLiteral("870,00"));
    ASSERT_TRUE(ErstesAngebotUebernommen(f));
    const TKreditHypoObject& k = f.Logik().Kopie();
    EXPECT_NE(k.NominalZins, 4.8);
    EXPECT_EQ(k.AnfangstilgungProz, 1);
    // The first page and the overview show the one instalment the new rates give.
    const QString rate = f.EDAnfangsTilgungDEM->text();
    f.ShowPageByIndex(THypoDarlehenVarForm::Ueberblick);
    EXPECT_NE(rate, QStringLiteral("870,00"));
    // The edit holds rounded German text and the overview a number, so both are brought to whole
    // cents before they are compared.
    EXPECT_EQ(toCents(germanLocale().toDouble(rate)), toCents(RoundTo2Dec(f.Uebersicht().Anfangsrate)));
    EXPECT_NEAR(k.AnfangsTilgungDEM, (k.NominalZins + 1) * 180000 / 100, 0.01 * 180000);
}

// The initial repayment typed on the first page survives taking an offer over: the offers set the
// rate, not the repayment, and the instalment follows the new rate with the typed repayment.
TEST(HypoForm, TakingOverConditionsKeepsTheTypedRepayment)
{
    THypoDarlehenVarForm f(false);
    auto b = hypo();
    b->NominalBetrag = 180000;
    b->NominalZins = 4.8;
    b->AnfangsTilgungDEM = 0;
    f.LoadBlock(*b);
    f.show();
    // Focus events reach an active window, and the typed value is taken over when Tab moves the
    // focus away. The test therefore waits for activation before sending keys.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EDAnfangstilgungProz->setFocus();
    QTest::keyClicks(f.EDAnfangstilgungProz, QStringLiteral("2,5"));
    QTest::keyClick(f.EDAnfangstilgungProz, Qt::Key_Tab);
    // Exactly 2.5 also shows that the typing replaced the block's 1 and was not added to it.
    ASSERT_EQ(f.Logik().Kopie().AnfangstilgungProz, 2.5);
    ASSERT_TRUE(ErstesAngebotUebernommen(f));
    const TKreditHypoObject& k = f.Logik().Kopie();
    EXPECT_NE(k.NominalZins, 4.8);
    EXPECT_EQ(k.AnfangstilgungProz, 2.5);
    EXPECT_EQ(f.EDAnfangstilgungProz->Zahl(), 2.5);
    // At a rate of 4 this would be 6.5 % of 180000, 11700 a year. The tolerance is 1800, so an
    // instalment computed with the old repayment of 1, which is 2700 lower, would fail.
    EXPECT_NEAR(k.AnfangsTilgungDEM, (k.NominalZins + 2.5) * 180000 / 100, 0.01 * 180000);
}
