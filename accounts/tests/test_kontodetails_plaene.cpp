// The choice lists of the loan page on a real data file with its financing tables: plans, and the
// credit kinds of a plan split by building-savings contracts.
#include "accounts/wizard/uUtilKontoDetails.h"

#include "accounts/frames/frmKontoFrames.h"
#include "accounts/wizard/frmKontoAnlegen.h"
#include "accounts/wizard/frmOnlineSeiten.h"
#include "base/MsgBox.h"
#include "controls/set/uVeltrumControls.h"

#include "data/financing/uDBModule.h"
#include "entities/tests/EntitiesDb.h"

#include <QComboBox>
#include <QLineEdit>

using namespace px;
using namespace px::accounts;

namespace {

// Returns the shown texts in list order, so one comparison with a QStringList checks the number of
// entries, their order and the blank first entry together.
QStringList Eintraege(const QComboBox& c)
{
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out << c.itemText(i);
    return out;
}

// Adds nothing to the shared fixture; the type of its own gives these tests their own suite name.
struct KontoDetailsPlaene : test::EntitiesDb {};

} // namespace

TEST_F(KontoDetailsPlaene, PlansAndTheirCreditKinds)
{
    auto& mod = data::financing::DBMod();
    // Takes the lowest plan index found in the data file instead of a fixed number, so the test
    // doesn't depend on how the plans are numbered.
    const int plan = mod.Db().Value(QStringLiteral("SELECT min(FPlanIndex) FROM FPlan_Master")).toInt();
    ASSERT_TRUE(mod.LocateFPlan(plan));
    // Both kinds of credit go under the same plan, so only the last argument of FillKreditarten
    // can keep them apart further down.
    mod.Db().Exec(QStringLiteral("INSERT INTO Hypoth (FPlanIndex, Bezeichnung, Variabel, NominalBetrag) VALUES (?, 'Fest', 0, 0)"), {plan});
    mod.Db().Exec(QStringLiteral("INSERT INTO Bauspar (FPlanIndex, Bezeichnung) VALUES (?, 'BSV')"), {plan});
    // The rows were inserted by plain SQL, past the module's own tables, so these are refreshed
    // before a list is filled from them.
    mod.RefreshTables();

    TUtilKontoDetails d;
    QComboBox plaene;
    d.FillFPlaene(&plaene);
    ASSERT_GE(plaene.count(), 2);
    EXPECT_EQ(plaene.itemText(0), QString());
    // FPlanIndizes runs parallel to the combo box: the row number chosen there is the position of
    // the plan's index here. Row 0 is the blank entry and carries "-1" for no plan.
    EXPECT_EQ(d.FPlanIndizes.size(), plaene.count());
    EXPECT_EQ(d.FPlanIndizes.first(), QStringLiteral("-1"));
    EXPECT_TRUE(d.FPlanIndizes.contains(QString::number(plan)));

    QComboBox kredite;
    d.FillKreditarten(plan, &kredite, false);
    EXPECT_EQ(Eintraege(kredite), (QStringList{QString(), QStringLiteral("Fest")}));
    EXPECT_EQ(d.KreditTypen, (QStringList{QStringLiteral("-1"), QStringLiteral("0")}));
    // The second call fills the same combo box and the same lists again. They have to be emptied
    // first, or "Fest" and a second blank would still stand beside "BSV". The type goes from 0 for
    // the Hypoth row to 5 for the Bauspar row.
    d.FillKreditarten(plan, &kredite, true);
    EXPECT_EQ(Eintraege(kredite), (QStringList{QString(), QStringLiteral("BSV")}));
    EXPECT_EQ(d.KreditTypen, (QStringList{QStringLiteral("-1"), QStringLiteral("5")}));
    EXPECT_EQ(d.KreditDBIndizes.size(), 2);

    QComboBox verrechnung;
    TUtilKontoDetails::FillVerrechnungsTyp(&verrechnung, 2);
    EXPECT_EQ(verrechnung.currentText(), QStringLiteral("nur als Verrechnungskonto für Depot"));
}

TEST_F(KontoDetailsPlaene, TheWizardKeepsTheChosenPlanAndBlockOfABuildingSavingsContract)
{
    auto& mod = data::financing::DBMod();
    const int plan = mod.Db().Value(QStringLiteral("SELECT min(FPlanIndex) FROM FPlan_Master")).toInt();
    mod.Db().Exec(QStringLiteral("INSERT INTO Hypoth (FPlanIndex, Bezeichnung, Variabel, NominalBetrag) VALUES (?, 'Fest', 0, 0)"), {plan});
    mod.Db().Exec(QStringLiteral("INSERT INTO Bauspar (FPlanIndex, Bezeichnung) VALUES (?, 'BSV')"), {plan});
    // Has to come before the wizard is shown, since showing it lists the plans.
    mod.RefreshTables();
    // Declared before the form, so the scripted answers are still in place while the form is
    // destroyed.
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo, mrNo, mrNo, mrNo});
    ScopedMsgBoxHandler scoped(boxes);

    TFormKontoAnlegen f;
    f.show();
    f.rbKontoAuswahlClick(204);
    f.btnWeiterClick();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten);
    f.FraBd->edBtnBlz->setText(QStringLiteral("12345678"));
    f.btnWeiterClick();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
    f.FraKd->edKontoNr->setText(QStringLiteral("4711"));
    f.FraKd->edKontoName->setText(QStringLiteral("Bausparen Test"));
    f.FraKd->cbInhaber1->setEditText(QStringLiteral("Erika Muster"));
    f.ValidatePage();
    f.btnWeiterClick();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Kredit1v2);
    QComboBox* plaene = f.FraKr1v2->cbFPlan;
    ASSERT_GE(plaene->count(), 2) << "the plans were listed when the wizard was shown";
    // The combo box holds names only, so the plan's row is found by its name. The search starts at
    // 1 to pass the blank entry, and -1 left over means the plan wasn't listed.
    int zeile = -1;
    for (int i = 1; i < plaene->count(); ++i)
        if (mod.Db().Value(QStringLiteral("SELECT Bezeichnung FROM FPlan_Master WHERE FPlanIndex = ?"), {plan}).toString() == plaene->itemText(i))
            zeile = i;
    ASSERT_GT(zeile, 0);
    plaene->setCurrentIndex(zeile);
    EXPECT_EQ(Eintraege(*f.FraKr1v2->cbKreditId), (QStringList{QString(), QStringLiteral("BSV")})) << "a contract links a building-savings block";
    f.FraKr1v2->cbKreditId->setCurrentIndex(1);
    f.btnWeiterClick();
    // The request holds database keys, not row numbers. A default of 0 makes a key that was never
    // written fail the check.
    EXPECT_EQ(f.Request().GetIntegerDef(QStringLiteral("KreditFPlanId"), 0), plan);
    EXPECT_GT(f.Request().GetIntegerDef(QStringLiteral("KreditId"), 0), 0);
    EXPECT_EQ(f.Request().GetIntegerDef(QStringLiteral("KreditTyp"), 0), 5);

    // Back on the page without a block: no link is kept.
    f.btnZurueckClick();
    ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Kredit1v2);
    // The first pass has already written the link into the request. The plan's list isn't touched
    // here, so the blank block alone has to make the page take both keys out again.
    f.FraKr1v2->cbKreditId->setCurrentIndex(0);
    f.btnWeiterClick();
    EXPECT_FALSE(f.Request().KeyExists(QStringLiteral("KreditFPlanId")));
    EXPECT_FALSE(f.Request().KeyExists(QStringLiteral("KreditId")));
    f.btnAbbrechenClick();
}
