// Plans and blocks on a copy of the sample financing file: new, copy (one transaction), delete, the
// blocks list, replacing and deleting blocks with their payoff links, the plan's course and the
// blocks frame's figures.
#include "financing/wizards/uFinanzPlaene.h"

#include "financing/engine/uFinanzSettings.h"
#include "financing/calculators/defaults/frmLoadKredits.h"
#include "financing/wizards/frmHypoAssi.h"
#include "financing/wizards/frmKredit.h"
#include "financing/wizards/frmLebensver.h"
#include "financing/wizards/frmTilgFrei.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "financing/store/tests/BeispielFinanzDatei.h"
#include "financing/store/uKreditSpeicher.h"
#include "platform/Paths.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace px;

namespace {

// The sample file: property 2 "Reihenhaus Lindenweg" with plan 2 "Finanzierung Reihenhaus" (a fixed
// mortgage 2, an interest-only loan 3, an insurance-backed loan 1, a building-savings contract 1).
struct Beispiel : test::BeispielFinanzDatei {
    std::unique_ptr<TFinanzPlaene> plaene;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk, mrOk});
    ScopedMsgBoxHandler scoped{boxes};

    void SetUp() override
    {
        BeispielFinanzDatei::SetUp();
        if (HasFatalFailure())
            return;
        plaene = std::make_unique<TFinanzPlaene>(mod, *speicher);
    }
    int zahl(const QString& sql, const QVariantList& args = {}) { return mod.Db().Value(sql, args).toInt(); }
    QStringList typen(int plan)
    {
        QStringList t;
        for (const TBausteinEintrag& e : plaene->Bausteine(plan))
            t << e.Typ + QLatin1Char('|') + e.Name;
        t.sort();
        return t;
    }
};

} // namespace

// The overview's choice of property: the household's own, the block templates' one left out; the
// start falls on the household's property when the templates' one was current.
TEST_F(Beispiel, PropertiesOfferedByTheOverview)
{
    const std::vector<TObjektEintrag> o = plaene->Objekte();
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o.front().Objekt, 2);
    EXPECT_EQ(o.front().Name, QStringLiteral("Reihenhaus Lindenweg (Familie Muster)"));
    EXPECT_EQ(plaene->StartObjekt(mod.VorlageObject), 2);
    EXPECT_EQ(plaene->StartObjekt(2), 2);
    EXPECT_EQ(plaene->StartObjekt(-1), 2);
    // A second property of the person is offered too, in its order.
    mod.Db().Exec(QStringLiteral("INSERT INTO Object_Master (UserIndex, HausType, Bezeichnung) VALUES (?, 0, 'Ferienwohnung')"),
                  {o.front().User});
    const std::vector<TObjektEintrag> zwei = plaene->Objekte();
    ASSERT_EQ(zwei.size(), 2u);
    EXPECT_EQ(zwei.back().Name, QStringLiteral("Ferienwohnung (Familie Muster)"));
    EXPECT_EQ(plaene->StartObjekt(zwei.back().Objekt), zwei.back().Objekt);
}

TEST_F(Beispiel, NewCopyAndDeletePlans)
{
    const auto liste = plaene->Plaene(2);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].Name, QStringLiteral("Finanzierung Reihenhaus"));
    EXPECT_GT(liste[0].Fremdkapital, 0);

    mod.SetFPlanEigenkapital(2, 25000);
    const int plaeneVorher = zahl(QStringLiteral("SELECT count(*) FROM FPlan_Master"));
    const int bloeckeVorher = zahl(QStringLiteral("SELECT count(*) FROM FPlanBausteine"));
    // A failure half-way leaves no copy at all.
    plaene->NachBaustein = [](int n) {
        if (n == 2)
            throw std::runtime_error("injected");
    };
    EXPECT_EQ(plaene->PlanKopieren(2, QStringLiteral("Plan B")), -1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM FPlan_Master")), plaeneVorher);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM FPlanBausteine")), bloeckeVorher);

    plaene->NachBaustein = nullptr;
    mod.SelectUserObjectPlan(1, 2, 2);
    const int kopie = plaene->PlanKopieren(2, QStringLiteral("Plan B"));
    ASSERT_GT(kopie, 2);
    EXPECT_EQ(mod.AktFPlanIndex, 2); // the copy is not made current
    EXPECT_EQ(typen(kopie), typen(2));
    EXPECT_EQ(typen(kopie).size(), 4);
    EXPECT_NEAR(mod.GetFPlanEigenkapital(kopie), 25000, 1e-6);
    EXPECT_EQ(plaene->Plaene(2).size(), 2u);

    // "Neu" on a property: "Neuer Finanzplan", made current; deleting the current plan resets it.
    const int neu = plaene->PlanNeu(2);
    EXPECT_EQ(mod.AktFPlanIndex, neu);
    EXPECT_EQ(plaene->Plaene(2).back().Name, QStringLiteral("Neuer Finanzplan"));
    EXPECT_TRUE(plaene->PlanLoeschen(neu));
    EXPECT_EQ(mod.AktFPlanIndex, -1);

    // A sample plan is refused and stays current.
    mod.Db().Exec(QStringLiteral("INSERT INTO MusterFaelle (MusterFall, MusterUser, MusterObj, MusterFp) VALUES (1, 1, 2, ?)"), {kopie});
    mod.SelectUserObjectPlan(1, 2, kopie);
    EXPECT_FALSE(plaene->PlanLoeschen(kopie));
    EXPECT_EQ(mod.AktFPlanIndex, kopie);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().front().text, QStringLiteral("Musterfälle können nicht gelöscht werden!"));
}

TEST_F(Beispiel, ReplacingAndDeletingBlocksKeepTheirLinks)
{
    // The fixed mortgage pays off the interest-only loan 3; the savings contract points at 1, the
    // number of a mortgage of the template plan (and of the insurance block).
    mod.Db().Exec(QStringLiteral("UPDATE Hypoth SET AbloeseDBIndex = 3 WHERE HypothIndex = 2"));
    mod.Db().Exec(QStringLiteral("UPDATE Bauspar SET AbloeseDBIndex = 1"));
    mod.SelectUserObjectPlan(1, 2, 2);
    const auto finde = [&](const QString& typ) {
        for (const TBausteinEintrag& e : plaene->Bausteine(2))
            if (e.Typ == typ)
                return e;
        return TBausteinEintrag{};
    };
    TBausteinEintrag frei = finde(QStringLiteral("Hypo (tilgfrei)"));
    auto block = plaene->Laden(frei);
    ASSERT_TRUE(block);
    static_cast<TKreditHypoObject&>(*block).NominalZins = 4.25;
    const int neu = plaene->BausteinErsetzen(frei, *block);
    ASSERT_GT(neu, 3);
    EXPECT_EQ(zahl(QStringLiteral("SELECT AbloeseDBIndex FROM Hypoth WHERE HypothIndex = 2")), neu);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Hypoth WHERE HypothIndex = 3")), 0);
    // No longer interest-only: the links are cleared.
    frei = finde(QStringLiteral("Hypo (tilgfrei)"));
    block = plaene->Laden(frei);
    static_cast<TKreditHypoObject&>(*block).Abloesung = false;
    ASSERT_GT(plaene->BausteinErsetzen(frei, *block), neu);
    EXPECT_EQ(zahl(QStringLiteral("SELECT AbloeseDBIndex FROM Hypoth WHERE HypothIndex = 2")), -1);

    // Deleting the insurance block 1 leaves the link to mortgage 1 in place.
    plaene->BausteinLoeschen(2, finde(QStringLiteral("Lebensversicherung")));
    EXPECT_TRUE(finde(QStringLiteral("Lebensversicherung")).Typ.isEmpty());
    EXPECT_EQ(zahl(QStringLiteral("SELECT AbloeseDBIndex FROM Bauspar")), 1);
    // Deleting a mortgage clears the links to it.
    mod.Db().Exec(QStringLiteral("UPDATE Bauspar SET AbloeseDBIndex = 2"));
    plaene->BausteinLoeschen(2, finde(QStringLiteral("Hypo (fest)")));
    EXPECT_EQ(zahl(QStringLiteral("SELECT AbloeseDBIndex FROM Bauspar")), -1);
    // A type no table knows changes nothing.
    const int vorher = zahl(QStringLiteral("SELECT count(*) FROM FPlanBausteine"));
    plaene->BausteinLoeschen(2, {1, QStringLiteral("Sparbuch"), {}, 0, 0, -1, false});
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM FPlanBausteine")), vorher);
}

TEST_F(Beispiel, CourseOfThePlanAndTheFramesFigures)
{
    mod.SelectUserObjectPlan(1, 2, 2);
    // Without contributions the insurance block gives only its loan engine.
    mod.Db().Exec(QStringLiteral("UPDATE Lebens SET BeitragsBetrag = 0"));
    mod.RefreshTables();
    const auto plan = plaene->PlanVerlauf(2, QStringLiteral("Finanzierung Reihenhaus"));
    int lebens = 0;
    for (int i = 0; i < plan->HypoCount(); ++i)
        if (plan->Hypo(i)->Mode == 1 || plan->Hypo(i)->Mode == 4)
            ++lebens;
    EXPECT_EQ(lebens, 1);
    EXPECT_GE(plan->HypoCount(), 5); // two mortgages, the insurance loan, both savings phases

    THausObject haus;
    haus.Anschaffung = 300000;
    haus.ErwerbsGesamt = 25000;
    haus.BetriebsEinmal = 5000;
    EXPECT_EQ(TFinanzPlaene::ObjektPreis(haus), 330000);
    struct Fall {
        int typ;
        double erwartet;
    } faelle[] = {{0, 1000}, {1, 1000}, {3, 2000}, {9, 2000}, {10, toDayNumber(QDate(2300, 1, 1))}};
    haus.DateKauf = 1000;
    haus.DateBauAntrag = 2000;
    for (const Fall& f : faelle) {
        haus.HausType = f.typ;
        EXPECT_EQ(TFinanzPlaene::BenoetigtAm(haus), f.erwartet) << f.typ;
    }
    EXPECT_EQ(TFinanzPlaene::Leihgrenze(haus, 80), 999999999.0);
    haus.LeihWert = 200000;
    EXPECT_EQ(TFinanzPlaene::Leihgrenze(haus, 80), 160000);
    EXPECT_EQ(TFinanzPlaene::DefaultBetrag(250000, 160000), 160000);
    EXPECT_EQ(TFinanzPlaene::DefaultBetrag(50000, 999999999.0), 50000);
    EXPECT_EQ(TFinanzPlaene::DefaultBetrag(-5, 160000), 0);
}

// The new-block dialog's blocks by kind: class, dates and the kind they are stored as.
TEST(NeuerBaustein, KindTable)
{
    const double juli2010 = toDayNumber(QDate(2010, 7, 1));
    TDLGNewKredit d(5, 120000, juli2010, 999999999.0);
    d.EditKreditBez->setText(QStringLiteral("Neu"));
    struct Fall {
        int art, code;
    } faelle[] = {{0, 0}, {1, 5}, {2, 3}, {3, 1}, {4, 6}, {5, 7}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        auto b = d.NeuerBlock(f.art);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->LadeCode(), f.code);
        EXPECT_EQ(b->Bezeichnung, QStringLiteral("Neu"));
        EXPECT_EQ(b->AbloeseDBIndex, -1);
        if (auto* h = dynamic_cast<TKreditHypoObject*>(b.get())) {
            EXPECT_EQ(h->NominalBetrag, 120000);
            EXPECT_EQ(h->VertragAbDate, juli2010);
            EXPECT_EQ(dateFromDayNumber(h->VerrechnungsDate), QDate(2010, 7, 30));
            if (f.code == 7) {
                EXPECT_EQ(h->Zinsfestschriebung, 3600);
            }
        }
    }
    // A building-savings contract: seven 30/360 years before, first rate at that month's end.
    auto b = d.NeuerBlock(2);
    auto& s = static_cast<TKreditBauObject&>(*b);
    EXPECT_EQ(dateFromDayNumber(s.BausparVertragDate), QDate(2003, 7, 1));
    EXPECT_EQ(dateFromDayNumber(s.BeginnDate), QDate(2003, 7, 30));
    EXPECT_EQ(s.BausparSumme, 120000);
    auto l = d.NeuerBlock(3);
    EXPECT_EQ(static_cast<TKreditLebenObject&>(*l).DatumVertragEnde, juli2010 + 30);
}

// The page exists once; without a plan the blocks are refused with the page's message.
TEST(FinanzSeite, OneInstanceAndItsMessages)
{
    test::TempHome home;
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk, mrOk, mrOk});
    ScopedMsgBoxHandler scoped(boxes);
    QWidget host;
    shell::TObjHistory::Instance().SetHost(&host);
    QWidget* panel = frmKredit::generateForm();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(frmKredit::generateForm(), panel);
    data::financing::DBMod().AktObjectIndex = -1;
    data::financing::DBMod().AktFPlanIndex = -1;
    FormKredit()->ShowContent(0);
    ASSERT_GE(boxes->requests().size(), 2);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Sie müssen erst eine Finanzierung anlegen!"));
    EXPECT_EQ(boxes->requests()[1].text, QStringLiteral("Sie müssen erst ein Objekt anlegen!"));
    const QString vorher = FinanzState().helpTopic;
    frmKredit::destroyForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FormKredit(), nullptr);
    EXPECT_EQ(FinanzState().helpTopic, vorher);
    shell::TObjHistory::Instance().SetHost(nullptr);
    data::financing::FreeDBMod();
}

// A block the data module does not store is reported and the dialog stays open.
TEST(NeuerBaustein, ARefusedSaveKeepsTheDialog)
{
    test::TempHome home;
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk});
    ScopedMsgBoxHandler scoped(boxes);
    // No financing file is open: the save fails.
    TDLGNewKredit d(1, 100000, toDayNumber(QDate(2026, 1, 1)), 999999999.0);
    d.EditKreditBez->setText(QStringLiteral("Darlehen"));
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TfrmHypoAssi*>(w); a && a->isVisible()) {
                a->Feld<QLineEdit>(QStringLiteral("EDNominalZins"))->setText(QStringLiteral("4"));
                while (a->Logik().Aktuell() != THypoAssiLogik::Fertig && a->btnWeiter->isEnabled())
                    a->btnWeiter->click();
                a->btnWeiter->click();
            }
    });
    EXPECT_FALSE(d.BtnOkClick());
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().front().text, QStringLiteral("Der Baustein konnte nicht gespeichert werden."));
    data::financing::FreeDBMod();
}

// "&Laden" of the interest-only and the insurance calculator: a stored template of the kind from the
// program's financing file replaces the block being edited; the owner positions come back.
TEST(VorlagenKnopf, InterestOnlyAndInsuranceCalculatorsLoadATemplate)
{
    test::TempHome home;
    const QString file = QDir(home.path()).filePath(QStringLiteral("demo.pxd"));
    ASSERT_TRUE(QFile::copy(platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank/demoPx2006.pxd")), file));
    data::financing::TDBMod& mod = data::financing::DBMod();
    ASSERT_TRUE(mod.OpenDatabase(file));
    {
        // The sample has no template of these kinds: one of each stored under the template owner.
        mod.SelectUserObjectPlan(mod.VorlageUser, mod.VorlageObject, mod.VorlageFPlan);
        TKreditTilgFreiObject tf(QStringLiteral("Tilgungsfrei-Vorlage"));
        tf.Bezeichnung = tf.Name;
        tf.NominalBetrag = 50000;
        tf.NominalZins = 4;
        financing::TKreditSpeicher speicher(mod);
        ASSERT_GE(speicher.SaveKreditObject(KreditLadeCode::TilgFrei, tf), 0);
        TKreditLebenObject lv(QStringLiteral("LV-Vorlage"));
        lv.Bezeichnung = lv.Name;
        ASSERT_GE(speicher.SaveKreditObject(KreditLadeCode::Leben, lv), 0);
    }
    mod.SelectUserObjectPlan(1, 2, 2);
    const auto laden = [](const QString& titel, QString& name) {
        QTimer::singleShot(0, [titel, &name] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<TLoadKreditsFR*>(w); l && l->isVisible()) {
                    EXPECT_EQ(l->windowTitle(), titel);
                    if (l->DBGrid->rowCount() > 0) {
                        l->DBGrid->selectRow(0);
                        name = l->DBGrid->item(0, 0)->text();
                        l->btnLaden->click();
                    } else {
                        ADD_FAILURE() << "no template";
                        l->btnAbbrechen->click();
                    }
                }
        });
    };
    {
        THypoTilgFreiForm f;
        f.LoadBlock(TKreditTilgFreiObject(QStringLiteral("Mein Kredit")));
        ASSERT_NE(f.btnLaden, nullptr);
        QString name;
        laden(QStringLiteral("Tilgungsfreie Darlehen ..."), name);
        f.btnLaden->click();
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(f.EDBezeichnung->text(), name);
    }
    {
        TLebensversicherungsForm f;
        f.SetBaustein(TKreditLebenObject(QStringLiteral("Meine LV")));
        ASSERT_NE(f.btnLaden, nullptr);
        QString name;
        laden(QStringLiteral("Lebensversicherungen ..."), name);
        f.btnLaden->click();
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(f.EDBezeichnung->text(), name);
    }
    EXPECT_EQ(mod.AktUserIndex, 1);
    EXPECT_EQ(mod.AktFPlanIndex, 2);
    data::financing::FreeDBMod();
}

// Showing the page leaves no view, print or export entries of the page before and no PDF output.
TEST(FinanzSeite, PdfOffAndTheMenusEmptied)
{
    test::TempHome home;
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrOk, mrOk, mrOk, mrOk});
    ScopedMsgBoxHandler scoped(boxes);
    QWidget host;
    shell::TObjHistory::Instance().SetHost(&host);
    QMenu context, ansicht, druck, exporte;
    QAction pdf(QStringLiteral("&PDF Ausgabe"));
    shell::TObjArbeitsbereich& w = shell::TObjArbeitsbereich::Instance();
    w.SetMenus(&context, &ansicht, &druck, &exporte, &pdf);
    w.Clear([](QObject*, const QString&, bool& handled) { handled = true; }, &host);
    for (const char* kopf : {"Ansicht", "Drucken", "Export", "PDF"}) {
        w.AddItemEx(-1, QString(), QString::fromLatin1(kopf), true, 0);
        w.AddItem(0, QStringLiteral("Anker"), QStringLiteral("Eintrag"), true);
    }
    w.Render();
    ASSERT_TRUE(pdf.isEnabled());
    ASSERT_FALSE(druck.actions().isEmpty());
    const QString file = QDir(home.path()).filePath(QStringLiteral("demo.pxd"));
    ASSERT_TRUE(QFile::copy(platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank/demoPx2006.pxd")), file));
    ASSERT_TRUE(data::financing::DBMod().OpenDatabase(file));
    data::financing::DBMod().SelectUserObjectPlan(1, 2, 2);
    ASSERT_NE(frmKredit::generateForm(), nullptr);
    frmKredit::showForm(0);
    EXPECT_FALSE(pdf.isEnabled());
    EXPECT_TRUE(ansicht.actions().isEmpty());
    EXPECT_TRUE(druck.actions().isEmpty());
    // The export menu keeps only its own entries (the QIF export among them): none of the page's.
    for (QAction* a : exporte.actions())
        EXPECT_NE(a->text(), QStringLiteral("Eintrag"));
    frmKredit::destroyForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.SetMenus(nullptr, nullptr, nullptr, nullptr, nullptr);
    shell::TObjHistory::Instance().SetHost(nullptr);
    data::financing::FreeDBMod();
}
