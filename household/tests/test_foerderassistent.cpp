// The subsidy assistant on the calculator stand-in: the child list and its limit, the record, the
// suggested incomes, the page flow, the two timers, the contribution ranges with their dashes, the
// children's assignment and cancelling.
#include "household/pension/frmFoerderung.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace px;
using namespace px::household;

TEST(FoerderAssistentKinder, AddChangeDeleteAndTheLimit)
{
    px::household::rente::TAVProxy av;
    TdlgFoerderung d(av);
    ASSERT_TRUE(d.LoadFromRecord(TFoerderStand{}));
    const QDate heute = px::dateFromDayNumber(px::todayDayNumber());
    EXPECT_TRUE(d.btnHinzufuegen->isEnabled());
    EXPECT_FALSE(d.btnAendern->isEnabled());
    EXPECT_FALSE(d.btnLoeschen->isEnabled());

    const auto kind = [&](const QString& name, int jahre) {
        d.edKindName->setText(name);
        d.edKindGeburt->setDate(heute.addYears(-jahre));
        d.edKindBis->setValue(25);
    };
    for (int i = 0; i < kMaxKinder; ++i) {
        kind(QStringLiteral("Kind %1").arg(i + 1), 1 + i % 10);
        d.KindHinzufuegen();
    }
    ASSERT_EQ(d.gridKinder->rowCount(), kMaxKinder);
    EXPECT_FALSE(d.btnHinzufuegen->isEnabled());
    EXPECT_TRUE(d.btnAendern->isEnabled() && d.btnLoeschen->isEnabled());

    // Moving in the grid loads the child; changing writes the fields back into that row only.
    d.gridKinder->setCurrentCell(2, 0);
    EXPECT_EQ(d.edKindName->text(), QStringLiteral("Kind 3"));
    EXPECT_EQ(d.edKindGeburt->date(), heute.addYears(-3));
    kind(QStringLiteral("Lena"), 7);
    d.edKindBis->setValue(27);
    d.KindAendern();
    EXPECT_EQ(d.gridKinder->item(2, 0)->text(), QStringLiteral("Lena"));
    EXPECT_EQ(d.gridKinder->item(2, 2)->text(), QStringLiteral("27"));
    EXPECT_EQ(d.gridKinder->item(3, 0)->text(), QStringLiteral("Kind 4"));
    EXPECT_EQ(d.gridKinder->rowCount(), kMaxKinder);

    // Deleting one frees a place again; the following child moves up.
    d.KindLoeschen();
    EXPECT_EQ(d.gridKinder->rowCount(), kMaxKinder - 1);
    EXPECT_TRUE(d.btnHinzufuegen->isEnabled());
    EXPECT_EQ(d.gridKinder->item(2, 0)->text(), QStringLiteral("Kind 4"));
    const TFoerderStand s = d.SaveToRecord();
    ASSERT_EQ(s.Kinder.size(), size_t(kMaxKinder - 1));
    EXPECT_EQ(s.Kinder[2].Name, QStringLiteral("Kind 4"));
    EXPECT_EQ(s.Kinder[1].Name, QStringLiteral("Kind 2"));

    // Down to none: change and delete are off again.
    while (d.gridKinder->rowCount() > 0) {
        d.gridKinder->setCurrentCell(0, 0);
        d.KindLoeschen();
    }
    EXPECT_FALSE(d.btnAendern->isEnabled());
    EXPECT_FALSE(d.btnLoeschen->isEnabled());
    EXPECT_TRUE(d.SaveToRecord().Kinder.empty());
}

namespace {

QDate Heute()
{
    return px::dateFromDayNumber(px::todayDayNumber());
}

// A married couple, both employees, two children both with person 1.
TFoerderStand Paar()
{
    TFoerderStand s;
    s.Vorname = {QStringLiteral("Eva"), QStringLiteral("Paul")};
    s.Nachname = {QStringLiteral("Muster"), QStringLiteral("Muster")};
    s.Geburtsdatum = {Heute().addYears(-35), Heute().addYears(-38)};
    s.Geschlecht = {1, 0};
    s.Beruf = {1, 1};
    s.Bruttoeinkommen = {18000, 52000};
    s.SteuerEinkommen = {13000, 47000, 65000};
    s.Vertragsbeginn = QDate(Heute().year(), 1, 1);
    s.Kinder = {{QStringLiteral("Anna"), Heute().addYears(-6), 18, 1}, {QStringLiteral("Ben"), Heute().addYears(-2), 18, 1}};
    return s;
}

QString Text(const QLabel* l)
{
    return l->text();
}

} // namespace

TEST(FoerderAssistent, RecordRoundTripAndOtherVersions)
{
    px::household::rente::TAVProxy av;
    TdlgFoerderung d(av);
    TFoerderStand s = Paar();
    s.KirchensteuerID = {2, -1};
    s.BeitragsArt = {4, 3};
    s.IndividualBeitrag = {512.5, 0};
    s.bGrundTabelle = true;
    s.bSplittingTabelle = false;
    s.bOptimizeLastPage = false;
    ASSERT_TRUE(d.LoadFromRecord(s));
    // The loaded amount lies inside the computed range and stays as it was.
    EXPECT_EQ(d.edIndividuell[0]->text(), QStringLiteral("512,50"));
    // Person 2's amount of 0 lies below the range and is moved to its floor, the base amount.
    EXPECT_DOUBLE_EQ(d.BereichMin(1), 60);
    s.IndividualBeitrag[1] = 60;
    EXPECT_EQ(d.SaveToRecord(), s);
    // Church tax: the chosen state's ID for the ticked person only.
    EXPECT_EQ(d.GetKirchensteuerID(0), d.Listen().Laender[2].ID);
    EXPECT_EQ(d.GetKirchensteuerID(1), 0);
    EXPECT_THROW(d.IsFoerderwuerdig(2), std::out_of_range);

    TFoerderStand alt = Paar();
    alt.Version = 43;
    alt.Vorname[0] = QStringLiteral("Alt");
    EXPECT_FALSE(d.LoadFromRecord(alt));
    EXPECT_EQ(d.edVorname[0]->text(), QStringLiteral("Eva"));
}

TEST(FoerderAssistent, SuggestedTaxableIncomesAndEligibility)
{
    px::household::rente::TAVProxy av;
    TdlgFoerderung d(av);
    ASSERT_TRUE(d.LoadFromRecord(Paar()));
    const struct {
        const char *brutto1, *brutto2;
        bool vertrag2;
        const char *steuer1, *splitting;
    } faelle[] = {
        {"5000", "0", true, "0", "0"},
        {"5001", "0", true, "1", "1"},
        // Person 2 without an own contract does not count under the splitting table.
        {"30000", "20000", false, "25000", "25000"},
        {"30000", "20000", true, "25000", "45000"},
    };
    for (const auto& f : faelle) {
        d.cbVertrag[1]->setChecked(f.vertrag2);
        d.edBrutto[0]->setText(QString::fromLatin1(f.brutto1));
        d.edBrutto[1]->setText(QString::fromLatin1(f.brutto2));
        EXPECT_EQ(d.edSteuer[0]->text(), QString::fromLatin1(f.steuer1)) << f.brutto1;
        EXPECT_EQ(d.edSteuer[2]->text(), QString::fromLatin1(f.splitting)) << f.brutto1 << " " << f.vertrag2;
    }
    // An occupational group ticks both own contracts and says whether it is eligible.
    d.cbVertrag[1]->setChecked(false);
    d.cmbBeruf[1]->setCurrentIndex(5);
    EXPECT_TRUE(d.cbVertrag[1]->isChecked());
    EXPECT_EQ(d.lblFoerderwuerdig[1]->text(), QStringLiteral("Diese Berufsgruppe ist nicht direkt förderungswürdig"));
    EXPECT_FALSE(d.IsFoerderwuerdig(1));
    d.cmbBeruf[1]->setCurrentIndex(1);
    EXPECT_EQ(d.lblFoerderwuerdig[1]->text(), QStringLiteral("Diese Berufsgruppe ist direkt förderungswürdig"));
    // One person: the basic table; two: splitting.
    d.rbLedig->setChecked(true);
    EXPECT_TRUE(d.rbGrundtabelle->isChecked());
    EXPECT_EQ(d.GetAnzahlVertraege(), 1);
    EXPECT_EQ(d.GetAnzahlKinder(), 0);
    d.rbMitKindern->setChecked(true);
    EXPECT_TRUE(d.rbSplittingtabelle->isChecked());
    EXPECT_EQ(d.GetAnzahlKinder(), 2);
}

TEST(FoerderAssistent, PageFlowAndItsChecks)
{
    px::household::rente::TAVProxy av;
    TdlgFoerderung d(av);
    auto boxen = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
    ScopedMsgBoxHandler scope(boxen);
    ASSERT_TRUE(d.LoadFromRecord(Paar()));
    // Fifteen years old today is allowed, one day younger is not.
    d.edGeburt[0]->setDate(Heute().addYears(-15).addDays(1));
    EXPECT_FALSE(d.QueryCanGoNext(d.SeiteFamilie));
    d.edGeburt[0]->setDate(Heute().addYears(-15));
    EXPECT_TRUE(d.QueryCanGoNext(d.SeiteFamilie));
    EXPECT_EQ(d.NextPageTarget(), d.SeitePartner);
    EXPECT_TRUE(d.QueryCanGoNext(d.SeiteVertrag));
    EXPECT_EQ(d.NextPageTarget(), d.SeiteSteuer);
    d.edSteuer[1]->setText(QStringLiteral("-1"));
    EXPECT_FALSE(d.QueryCanGoNext(d.SeiteSteuer));
    EXPECT_EQ(boxen->requests().last().text, QStringLiteral("Bitte geben Sie Ihr zu versteurndes Gehalt korrekt ein."));
    d.edSteuer[1]->setText(QStringLiteral("0"));
    EXPECT_TRUE(d.QueryCanGoNext(d.SeiteSteuer));
    EXPECT_EQ(d.NextPageTarget(), d.SeiteKinder);
    d.chkSteuerlich->setChecked(false);
    EXPECT_TRUE(d.QueryCanGoNext(d.SeiteVertrag));
    EXPECT_EQ(d.NextPageTarget(), d.SeiteKinder);
    // Single and not eligible: nothing to subsidise.
    d.rbLedig->setChecked(true);
    d.cmbBeruf[0]->setCurrentIndex(5);
    EXPECT_TRUE(d.QueryCanGoNext(d.SeiteFamilie));
    EXPECT_EQ(d.NextPageTarget(), d.SeiteKeine);
    EXPECT_FALSE(d.HasNextPage(d.SeiteKeine));
    EXPECT_TRUE(d.IsFinishPage(d.SeiteParameter));
}

// An empty birth date field takes a date typed with the keyboard, with or without its dots (the
// children's field is the same kind of field).
TEST(FoerderAssistent, EmptyBirthDateTakesATypedDate)
{
    px::household::rente::TAVProxy av;
    TdlgFoerderung d(av);
    d.show();
    QApplication::setActiveWindow(&d);
    QDateEdit* feld = d.edGeburt[0];
    const struct {
        const char* getippt;
        QDate datum;
    } faelle[] = {{"01.01.1970", QDate(1970, 1, 1)}, {"5.3.1980", QDate(1980, 3, 5)}, {"24121985", QDate(1985, 12, 24)},
                  {"31.02.1980", QDate()}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.getippt);
        feld->setDate(QDate(1900, 1, 1));
        ASSERT_EQ(feld->text().trimmed(), QString()) << "shown empty";
        feld->setFocus();
        QTest::keyClicks(feld, QString::fromLatin1(f.getippt));
        EXPECT_EQ(feld->text(), QString::fromLatin1(f.getippt)) << "what is typed is shown";
        QTest::keyClick(feld, Qt::Key_Tab);
        // No such day: the field stays empty, and the page's check asks for the date.
        EXPECT_EQ(feld->date(), f.datum.isValid() ? f.datum : QDate(1900, 1, 1)) << feld->text().toStdString();
    }
}

TEST(FoerderAssistent, TwoTimersOneComputation)
{
    px::household::rente::TAVProxy av;
    TdlgFoerderung d(av);
    ASSERT_TRUE(d.LoadFromRecord(Paar()));
    const int vorher = d.Berechnungen;
    d.Anfordern(false);
    EXPECT_TRUE(d.TimerNormal.isActive());
    d.Anfordern(true);
    EXPECT_FALSE(d.TimerNormal.isActive());
    EXPECT_TRUE(d.TimerOptimieren.isActive());
    // A plain request while the optimising one waits only moves that one on.
    d.Anfordern(false);
    EXPECT_FALSE(d.TimerNormal.isActive());
    EXPECT_TRUE(d.TimerOptimieren.isActive());
    d.TimerAbgelaufen(false);
    EXPECT_EQ(d.Berechnungen, vorher);
    d.TimerAbgelaufen(true);
    EXPECT_EQ(d.Berechnungen, vorher + 1);
    EXPECT_FALSE(d.TimerNormal.isActive() || d.TimerOptimieren.isActive());
    d.Anfordern(false);
    d.TimerAbgelaufen(false);
    EXPECT_EQ(d.Berechnungen, vorher + 2);
}

TEST(FoerderAssistent, ContributionRangesDashesAndChildAssignment)
{
    px::household::rente::TAVProxy av;
    TdlgFoerderung d(av);
    ASSERT_TRUE(d.LoadFromRecord(Paar()));
    d.RefreshErgebnis(false);
    px::household::rente::TEingaben e = d.BuildEingaben();
    e.Zahlweise = 1;
    const px::household::rente::TFoerderungen f = av.Foerderrechner(e);
    EXPECT_DOUBLE_EQ(d.BereichMin(0), f.Varianten[0][0].Zulagen.Eigenbeitrag[0]);
    EXPECT_DOUBLE_EQ(d.BereichMax(0), f.Varianten[2][0].Zulagen.Eigenbeitrag[0]);
    EXPECT_DOUBLE_EQ(d.BeitragSlot1, f.Varianten[1][0].Zulagen.Eigenbeitrag[0]);
    EXPECT_DOUBLE_EQ(d.BeitragSlot2, f.Varianten[1][1].Zulagen.Eigenbeitrag[0]);
    EXPECT_TRUE(Text(d.lblZulage[0]).startsWith(px::germanLocale().toString(f.Varianten[1][0].Zulage[0], 'f', 2) + QStringLiteral(" €  (")));

    d.rbIndividuell[0]->setChecked(true);
    EXPECT_TRUE(d.edIndividuell[0]->isEnabled());
    EXPECT_TRUE(d.TimerOptimieren.isActive());
    d.TimerAbgelaufen(true);
    const int n = d.Berechnungen;
    // Above the range: dashes and no computation.
    d.edIndividuell[0]->setText(px::germanLocale().toString(d.BereichMax(0) + 1, 'f', 2));
    for (const QLabel* l : {d.lblZulage[0], d.lblZulage[1], d.lblGesamt, d.lblSteuervorteil})
        EXPECT_EQ(Text(l), QStringLiteral("---"));
    EXPECT_FALSE(d.TimerNormal.isActive() || d.TimerOptimieren.isActive());
    EXPECT_EQ(d.Berechnungen, n);
    d.edIndividuell[0]->setText(QStringLiteral("500"));
    EXPECT_TRUE(d.TimerOptimieren.isActive());

    // The optimisation puts the children where the calculator finds the most.
    d.RefreshErgebnis(true);
    e = d.BuildEingaben();
    e.Zahlweise = 1;
    TFoerderStand vorOpt = Paar();
    const px::household::rente::TFoerderungen best = av.Kinderoptimierung(AssistentEingaben(av, vorOpt, d.Listen()));
    const TFoerderStand s = d.SaveToRecord();
    ASSERT_EQ(s.Kinder.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(s.Kinder[i].ZuordnungPerson1, best.Kinder.Liste[i].Zuordnung == 0 ? 1 : 0) << i;
        EXPECT_EQ(d.gridZuordnung->item(int(i), 1)->checkState() == Qt::Checked, s.Kinder[i].ZuordnungPerson1 == 1);
        EXPECT_EQ(d.gridZuordnung->item(int(i), 2)->checkState() == Qt::Checked, s.Kinder[i].ZuordnungPerson1 == 0);
    }
    EXPECT_EQ(d.gridZuordnung->horizontalHeaderItem(1)->text(), QStringLiteral("Eva Muster"));
    EXPECT_EQ(d.gridZuordnung->horizontalHeaderItem(2)->text(), QStringLiteral("Paul Muster"));
    // Ticking the other column moves the child and asks for a plain computation.
    const int zuvor = s.Kinder[0].ZuordnungPerson1;
    d.gridZuordnung->item(0, zuvor == 1 ? 2 : 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(d.SaveToRecord().Kinder[0].ZuordnungPerson1, 1 - zuvor);
    EXPECT_EQ(d.gridZuordnung->item(0, zuvor == 1 ? 1 : 2)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(d.TimerNormal.isActive());

    // A spouse who is not directly eligible pays up to 1,050 less the other's and the allowances.
    TFoerderStand mittelbar = Paar();
    mittelbar.Beruf[1] = 5;
    mittelbar.BeitragsArt[1] = 4;
    ASSERT_TRUE(d.LoadFromRecord(mittelbar));
    e = d.BuildEingaben();
    e.Zahlweise = 1;
    const px::household::rente::TFoerderungen g = av.Foerderrechner(e);
    EXPECT_DOUBLE_EQ(d.BereichMin(1), 0);
    EXPECT_NEAR(d.BereichMax(1), std::max(0.0, 1050 - d.BeitragSlot1 - g.Gesamt.Zulage[0]), 0.001);
    EXPECT_EQ(Text(d.lblMindest[1]), QStringLiteral("0,00 €/Jahr"));
}

TEST(FoerderAssistent, CancelRestoresEveryFieldAndNewStartsFromTheDefaults)
{
    px::household::rente::TAVProxy av;
    TdlgFoerderung d(av);
    TFoerderStand s = Paar();
    s.KirchensteuerID = {-1, 4};
    ASSERT_TRUE(d.LoadFromRecord(s));
    const TFoerderStand vorher = d.SaveToRecord();
    QTimer::singleShot(0, &d, [&d] {
        d.edVorname[0]->setText(QStringLiteral("Anders"));
        d.rbLedig->setChecked(true);
        d.cbKirche[1]->setChecked(false);
        d.edSteuer[2]->setText(QStringLiteral("1"));
        d.cmbVertragsbeginn->setCurrentIndex(1);
        d.gridKinder->setCurrentCell(0, 0);
        d.KindLoeschen();
        d.done(px::mrCancel);
    });
    EXPECT_FALSE(d.ExecuteAssistent(false));
    EXPECT_EQ(d.SaveToRecord(), vorher);
    EXPECT_EQ(d.gridKinder->rowCount(), 2);

    QTimer::singleShot(0, &d, [&d] { d.done(px::mrCancel); });
    EXPECT_FALSE(d.ExecuteAssistent(true));
    EXPECT_EQ(d.edVorname[0]->text(), QStringLiteral("Eva"));
    QTimer::singleShot(0, &d, [&d] {
        EXPECT_TRUE(d.edVorname[0]->text().isEmpty());
        EXPECT_EQ(d.gridKinder->rowCount(), 0);
        d.done(px::mrOk);
    });
    EXPECT_TRUE(d.ExecuteAssistent(true));
    EXPECT_TRUE(d.SaveToRecord().Kinder.empty());
}
