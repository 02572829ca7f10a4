// The evaluation selection: the page a report type opens, a row hidden by the shared object's
// condition, the group lists and their order, deleting own evaluations, an empty group, the overview.
#include "reports/selection/frmAuswertungsauswahl.h"

#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"
#include "platform/Clock.h"
#include "reports/evaluation/frmAuswertung.h"
#include "reports/evaluation/frmFrameAuswertung.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace px;
using namespace px::reports;
using namespace px::test;

namespace {

// This plain TEST works without the database fixture because the lookups from report type, link
// name and group number need no open page.
TEST(Auswahl, SeiteNachTyp)
{
    // Several types share a page: 40, 49 and 60 all lead to the vehicles, 44 and 48 to the
    // ancillary costs. Types 1, 20, 28 and 29 have no page of their own and are shown in the
    // evaluation window.
    const std::pair<int, TAuswertungsSeite> faelle[] = {
        {40, TAuswertungsSeite::Fahrzeuge},    {49, TAuswertungsSeite::Fahrzeuge},       {60, TAuswertungsSeite::Fahrzeuge},
        {44, TAuswertungsSeite::Wohnnebenkosten}, {48, TAuswertungsSeite::Wohnnebenkosten}, {14, TAuswertungsSeite::Umsatzsteuer},
        {15, TAuswertungsSeite::Ueberschuss},  {19, TAuswertungsSeite::Budgetplaner},    {1, TAuswertungsSeite::Fenster},
        {20, TAuswertungsSeite::Fenster},      {28, TAuswertungsSeite::Fenster},         {29, TAuswertungsSeite::Fenster}};
    for (const auto& [typ, seite] : faelle)
        EXPECT_EQ(SeiteFuerTyp(typ), seite) << typ;
    // Two link names lead to the same group 7, so a link name cannot be derived back from a group
    // number.
    EXPECT_EQ(GruppeVonAnker(QStringLiteral("mBenutzerdef")), 7);
    EXPECT_EQ(GruppeVonAnker(QStringLiteral("mMeineBerichte")), 7);
    EXPECT_EQ(GruppeVonAnker(QStringLiteral("mVermögen")), 2);
    // The name must match including its umlaut; a name that matches no group gives 0.
    EXPECT_EQ(GruppeVonAnker(QStringLiteral("mVermgen")), 0);
    // Group 0 has no entry and gives a null pointer, so a result of 0 from the link lookup must
    // not be dereferenced through this function.
    EXPECT_EQ(AuswertungsGruppe(0), nullptr);
    // A row's position in the overview is not its group number: the last of the nine rows is group
    // 7.
    EXPECT_EQ(UebersichtZeilen().last().gruppe, 7);
}

TDzoBerichte* B() { return GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); }

// Replaces the budget and tax pages with recorders, so a test can check which page was asked for
// without building it. The selection pages, the overview and the evaluation window are the real
// ones.
struct Seiten : TestDbFixture {
    QWidget host;
    // One entry per opened page, in call order: "budget" with the command's parameter, or "steuer"
    // joined with the type and paired with the report ID, for example "steuer14" and the ID of the
    // type 14 report.
    QList<std::pair<QString, int>> geoeffnet;
    void SetUp() override
    {
        // The clock is fixed before the base fixture starts, so its setup already sees 15 June
        // 2024.
        platform::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
        TestDbFixture::SetUp();
        shell::TObjHistory::Instance().SetHost(&host);
        InstallSelection();
        shell::RegisterMainAction(shell::action::ShowBudgetplaner, [this](int m) {
            geoeffnet.append({QStringLiteral("budget"), m});
            return 1;
        });
        SteuerSeiteOeffnen() = [this](int id, int typ) { geoeffnet.append({QStringLiteral("steuer%1").arg(typ), id}); };
    }
    void TearDown() override
    {
        // Both recorders capture this fixture, so they are removed while it still exists; a later
        // call would otherwise reach a destroyed object.
        SteuerSeiteOeffnen() = nullptr;
        shell::RegisterMainAction(shell::action::ShowBudgetplaner, nullptr);
        frmAuswertungsauswahl::destroyForm();
        frmAuswertungUebersicht::destroyForm();
        frmAuswertung::destroyForm();
        // Carries out pending deleteLater calls now, while the database and the host are still
        // there. Outside a running event loop they would otherwise stay queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    // Takes the lowest ID of the type, so tests name a type and do not depend on the sample's
    // numbering.
    static int IdVon(int typ) { return scalar(QStringLiteral("SELECT Min(BerichtID) FROM Berichte WHERE BerichtTyp = %1").arg(typ)).toInt(); }
    TFormAuswertungsAuswahl* Gruppe(int n)
    {
        frmAuswertungsauswahl::generateForm();
        frmAuswertungsauswahl::showForm(n);
        return FormAuswertungsAuswahl();
    }
    // Stores a row under Ansicht 7, the view of own evaluations. The ID is one above the highest
    // present, so successive calls give rising IDs.
    int EigeneAuswertung(const QString& titel, int typ = 1)
    {
        const int id = scalar(QStringLiteral("SELECT Max(BerichtID) + 1 FROM Berichte")).toInt();
        exec(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel, BerichtTyp, Ansicht, BerichtForm) VALUES (%1, '%2', %3, 7, 1)").arg(id).arg(titel).arg(typ));
        return id;
    }
};

TEST_F(Seiten, VerstecktGefundenOhneDieBedingungZuAendern)
{
    // With only type 1 let through, the reports of types 15 and 20 used below are out of the
    // shared object's reach.
    B()->SetWhere(QStringLiteral("BerichtTyp = 1"));
    B()->First();
    const int vorher = B()->GetID();
    // A row the shared object's condition hides is found; the object keeps its condition and row.
    EXPECT_EQ(ShowAuswertung(IdVon(15)), 1);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(B()->GetID(), vorher);
    // Seek still fails, which proves the condition is in force and was not widened to find the
    // row.
    EXPECT_FALSE(B()->Seek(IdVon(15)));
    // The evaluation window opens a hidden row as well.
    EXPECT_EQ(ShowAuswertung(IdVon(20)), 1);
    ASSERT_NE(FormAuswertung(), nullptr);
    EXPECT_EQ(FormAuswertung()->BerichtID(), IdVon(20));
    // An unknown ID: the message, nothing opens.
    const auto n = boxes->requests().size();
    EXPECT_EQ(ShowAuswertung(987654), 0);
    ASSERT_EQ(boxes->requests().size(), n + 1);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Die Auswertung konnte nicht gefunden werden."));
}

TEST_F(Seiten, TypenOeffnenIhreSeiten)
{
    EXPECT_EQ(ShowAuswertung(IdVon(19)), 1);
    EXPECT_EQ(ShowAuswertung(IdVon(14)), 1);
    EXPECT_EQ(ShowAuswertung(IdVon(15)), 1);
    ASSERT_EQ(geoeffnet.size(), 3);
    // The budget planner receives the fixed parameter 1, while the tax pages receive the report's
    // ID.
    EXPECT_EQ(geoeffnet[0], std::make_pair(QStringLiteral("budget"), 1));
    EXPECT_EQ(geoeffnet[1], std::make_pair(QStringLiteral("steuer14"), IdVon(14)));
    EXPECT_EQ(geoeffnet[2], std::make_pair(QStringLiteral("steuer15"), IdVon(15)));
    EXPECT_EQ(FormAuswertung(), nullptr);
}

TEST_F(Seiten, GruppenUndIhreOrdnung)
{
    auto* f = Gruppe(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Ueberschrift->text(), QStringLiteral("Einnahmen und Ausgaben"));
    QList<int> ids;
    for (const auto& z : f->Zeilen())
        ids << z.id;
    EXPECT_FALSE(ids.isEmpty());
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "group 1 by ID";
    // The expected count comes from its own SQL with the group's types spelled out, so a type
    // missing from the group's condition shows up here.
    EXPECT_EQ(ids.size(), scalar(QStringLiteral("SELECT Count(*) FROM Berichte WHERE BerichtTyp IN (1,14,15,16,19,29) AND Ansicht = 1")).toInt());
    f = Gruppe(4);
    QStringList titel;
    for (const auto& z : f->Zeilen())
        titel << z.titel;
    EXPECT_EQ(titel.size(), 3);
    QStringList sortiert = titel;
    std::sort(sortiert.begin(), sortiert.end());
    EXPECT_EQ(titel, sortiert) << "other groups by title";
    EXPECT_EQ(f->Modell->rowCount(), 3);
    EXPECT_EQ(f->Anker().first(), QStringLiteral("mUebersichtAuswertung"));
    EXPECT_FALSE(f->Anker().contains(QStringLiteral("mLoeschen")));
    // The work area's group link switches the group.
    EXPECT_TRUE(f->OnAnchor(QStringLiteral("mVermögen")));
    // The same page object is still used after the link: switching groups reloads it in place.
    EXPECT_EQ(f->Gruppe(), 2);
}

TEST_F(Seiten, LoeschenInGruppeSieben)
{
    exec(QStringLiteral("DELETE FROM Berichte WHERE Ansicht = 7"));
    const int a = EigeneAuswertung(QStringLiteral("A eigene")), b = EigeneAuswertung(QStringLiteral("B eigene"));
    // This row tells the two conditions apart: the full group condition leaves type 29 out, the
    // bare "Ansicht=7" lets it in.
    EigeneAuswertung(QStringLiteral("C Typ 29"), 29);
    auto* f = Gruppe(7);
    ASSERT_EQ(f->Zeilen().size(), 2) << "type 29 is not in the group's list";
    EXPECT_TRUE(f->Anker().contains(QStringLiteral("mLoeschen")));
    // Declined: nothing changes.
    Answers({mrNo});
    f->Grid->selectRow(0);
    f->OnAnchor(QStringLiteral("mLoeschen"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Berichte WHERE BerichtID = %1").arg(a)).toInt(), 1);
    // The link: deleted, the list now under "Ansicht=7" (the type-29 row shows).
    Answers({mrYes});
    f->Grid->selectRow(0);
    f->OnAnchor(QStringLiteral("mLoeschen"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Berichte WHERE BerichtID = %1").arg(a)).toInt(), 0);
    EXPECT_EQ(f->Where(), QStringLiteral("Ansicht=7"));
    // Three rows were stored and one deleted. The two left are "B eigene" and the type 29 row;
    // under the full condition only one would show.
    EXPECT_EQ(f->Zeilen().size(), 2);
    // The Delete key: the full group condition afterwards.
    Answers({mrYes});
    f->Grid->setFocus();
    f->Grid->selectRow(0);
    QTest::keyClick(f->Grid, Qt::Key_Delete);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Berichte WHERE BerichtID = %1").arg(b)).toInt(), 0);
    EXPECT_EQ(f->Where(), AuswertungsGruppe(7)->where);
    // The type 29 row is still in the table, but the restored group condition hides it again.
    EXPECT_TRUE(f->Zeilen().isEmpty());
}

TEST_F(Seiten, ZweiVerweigerungstexte)
{
    auto* f = Gruppe(2);
    ASSERT_FALSE(f->Zeilen().isEmpty());
    f->Grid->selectRow(0);
    const auto n = boxes->requests().size();
    // The argument tells whether the Delete key was the trigger. Both ways are refused here, and
    // only the wording of the message differs.
    f->Loeschen(false);
    f->Loeschen(true);
    ASSERT_EQ(boxes->requests().size(), n + 2);
    EXPECT_EQ(boxes->requests()[n].text, QStringLiteral("Nur selbsterstellte Auswertungen können auch \r\nwieder gelöscht werden."));
    EXPECT_EQ(boxes->requests()[n + 1].text, QStringLiteral("Nur selbsterstellte Auswertungen (Favoriten) können auch \r\nwieder gelöscht werden."));
    // The page keeps its own copy of the rows beside the grid's model; a refused deletion must
    // leave both the same length.
    EXPECT_EQ(f->Modell->rowCount(), int(f->Zeilen().size()));
}

TEST_F(Seiten, LeereGruppeOeffnetNichts)
{
    exec(QStringLiteral("DELETE FROM Berichte WHERE Ansicht = 7"));
    auto* f = Gruppe(7);
    EXPECT_EQ(f->Modell->rowCount(), 0);
    EXPECT_EQ(f->AktuelleID(), 0);
    f->Grid->setFocus();
    QTest::keyClick(f->Grid, Qt::Key_Return);
    // Lets any posted opening run first; otherwise the check below could pass merely because the
    // window had not been opened yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(FormAuswertung(), nullptr);
}

TEST_F(Seiten, UebersichtOeffnetGruppen)
{
    ASSERT_TRUE(shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mUebersichtAuswertung")));
    frmAuswertungUebersicht::generateForm();
    frmAuswertungUebersicht::showForm(0);
    auto* u = FormAuswertungUebersicht();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Modell->rowCount(), 9);
    EXPECT_TRUE(u->Anker().contains(QStringLiteral("mBenutzerdef")));
    u->Grid->setFocus();
    // Rows count from 0, so this is the second row, which belongs to group 2.
    u->Grid->selectRow(1);
    QTest::keyClick(u->Grid, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_NE(FormAuswertungsAuswahl(), nullptr);
    EXPECT_EQ(FormAuswertungsAuswahl()->Gruppe(), 2);
}

} // namespace
