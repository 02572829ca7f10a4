// The mortgage block wizards, each member through the same table of cases: page flow, payout and
// rate base, the repayment floor, the first-rate rules, partial payouts, the stored nominal amount
// and the caller's block on cancel.
#include "financing/wizards/frmHypoAssi.h"

#include "base/NumberDate.h"
#include "controls/inputs/DateTyping.h"
#include "financing/calculators/payouts/TeilZGrid.h"
#include "financing/engine/uDay360.h"

#include <QTest>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace px;

namespace {

double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
using A = THypoAssiLogik::Art;
using S = THypoAssiLogik::Seite;
using F = THypoFormLogik::Feld;

struct Mitglied {
    const char* name;
    A art;
    std::vector<S> seiten;
    int art_code;
};

const Mitglied kMitglieder[] = {
    {"fest", A::Fest, {S::Auszahlung, S::Zins, S::Zahlung, S::Verrechnung, S::TilgVerrechnung, S::Gebuehren, S::TeilFrage, S::Fertig}, 0},
    {"variabel", A::Variabel, {S::Auszahlung, S::Zins, S::Zahlung, S::Verrechnung, S::TilgVerrechnung, S::Gebuehren, S::TeilFrage, S::Fertig}, 5},
    {"tilgfrei", A::TilgFrei, {S::Auszahlung, S::Zins, S::Verrechnung, S::Gebuehren, S::TeilFrage, S::Fertig}, 7},
    {"tilgung", A::Tilgung, {S::Auszahlung, S::Zins, S::Zahlung, S::Verrechnung, S::TilgVerrechnung, S::Gebuehren, S::TeilFrage, S::Fertig}, 6},
};

TfrmHypoAssi* offenerAssistent()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TfrmHypoAssi*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

TEST(HypoAssi, EveryMember)
{
    for (const Mitglied& m : kMitglieder) {
        SCOPED_TRACE(m.name);
        THypoAssiLogik l(m.art);
        TKreditHypoObject& k = l.K();
        l.SetVertrag(dn(2026, 1, 10));
        EXPECT_FALSE(l.WeiterErlaubt());
        k.NominalBetrag = 100000;
        l.Form().Kopplung(F::NominalBetrag);
        // Disagio 2 % financed, a fee of 1,000 deducted: payout 97,000, rate base still 100,000.
        k.DisagioProzent = 2;
        l.Form().Kopplung(F::DisagioProz);
        k.MitFinanziert = true;
        l.Form().Kopplung(F::DisagioFinanziert);
        k.KreditGebuehrDEM = 1000;
        l.Form().Kopplung(F::KreditGebDEM);
        k.KreditGebAbschlag = true;
        l.Form().Kopplung(F::KreditGebAbschlag);
        EXPECT_TRUE(k.KreditgebMitFinanz);
        EXPECT_EQ(std::llround(k.DisagioBetrag), 2000);
        EXPECT_EQ(std::llround(l.Form().Auszahlungsbetrag()), 97000);
        k.NominalZins = 5;
        l.Form().Kopplung(F::NominalZins);
        if (m.art == A::Fest || m.art == A::Variabel) {
            EXPECT_EQ(std::llround(l.Form().RateMonat() * 100), std::llround(100000 * 0.06 / 12 * 100));
            // Without the deduction the financed fee raises the base to 101,000.
            k.KreditGebAbschlag = false;
            l.Form().Kopplung(F::KreditGebAbschlag);
            EXPECT_EQ(std::llround(l.Form().RateMonat() * 100), std::llround(101000 * 0.06 / 12 * 100));
            // A monthly rate below the interest: no repayment, the rate is the interest.
            l.Form().SetRateMonat(300);
            l.Form().Kopplung(F::RateMonat);
            l.RateVerlassen();
            EXPECT_EQ(k.AnfangstilgungProz, 0);
            EXPECT_EQ(std::llround(l.Form().RateMonat() * 100), std::llround(101000 * 0.05 / 12 * 100));
        }

        // Walk with "Nein" on the payout question straight to the name page, and back.
        std::vector<S> besucht{l.Aktuell()};
        while (l.Aktuell() != S::Fertig) {
            ASSERT_TRUE(l.WeiterErlaubt()) << l.Aktuell();
            l.Weiter();
            besucht.push_back(l.Aktuell());
        }
        EXPECT_EQ(besucht, m.seiten);
        l.Zurueck();
        EXPECT_EQ(l.Aktuell(), S::TeilFrage);
        // "Ja", rows, then back to "Nein": nothing is stored.
        l.TeilAuszahlungen = true;
        l.Weiter();
        EXPECT_EQ(l.Aktuell(), S::TeilGitter);
        l.Form().Teil.Fuellen({{dn(2026, 2, 1), 50, {}}, {dn(2026, 6, 1), 50, {}}});
        l.Zurueck();
        l.TeilAuszahlungen = false;
        l.Weiter();
        EXPECT_FALSE(l.WeiterErlaubt());
        k.Bezeichnung = QStringLiteral("Darlehen");
        EXPECT_TRUE(l.WeiterErlaubt());

        // First rate: month end after the repayment-free months, or the picked day.
        l.FreieMonate = 0;
        auto b = l.BuildKreditObject();
        EXPECT_TRUE(b->TeilAuszahlungen.empty());
        EXPECT_EQ(b->NominalBetrag, 100000);
        EXPECT_EQ(b->LadeCode(), m.art_code);
        EXPECT_EQ(b->Abloesung, m.art != A::Fest);
        if (m.art != A::TilgFrei) {
            EXPECT_EQ(dateFromDayNumber(b->ErsteRateDate), QDate(2026, 1, 30));
            EXPECT_EQ(b->TilgFreiMonate, 0);
            l.FreieMonate = 3;
            EXPECT_EQ(dateFromDayNumber(l.BuildKreditObject()->ErsteRateDate), QDate(2026, 4, 30));
            k.VMNRatenTermin = 3;
            l.ErsteRate = dn(2026, 2, 15);
            auto t = l.BuildKreditObject();
            EXPECT_EQ(dateFromDayNumber(t->ErsteRateDate), QDate(2026, 2, 15));
            EXPECT_EQ(t->TilgFreiMonate, 1);
        } else {
            EXPECT_EQ(b->AnfangstilgungProz, 0);
        }
        // The builder's payout starts from the nominal amount: disagio and a deducted fee come off once
        // (the fixed and variable cases above left the fee financed, not deducted).
        b->Hypo->CalcPlan();
        const bool abschlag = m.art == A::TilgFrei || m.art == A::Tilgung;
        EXPECT_EQ(std::llround(b->Hypo->GetAuszahlungsSumme()), abschlag ? 97000 : 98000);
    }
}

TEST(HypoAssi, CancelKeepsTheCallersBlockFinishReplacesIt)
{
    for (const Mitglied& m : kMitglieder) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<TKreditHypoObject> block = std::make_unique<TKreditHypoObject>(QStringLiteral("Vorschlag"), false);
        block->Bezeichnung = QStringLiteral("Vorschlag");
        block->NominalBetrag = 80000;
        block->VertragAbDate = dn(2026, 3, 1);
        block->AbloeseDBIndex = 7;
        block->Zinsfestschriebung = m.art == A::TilgFrei ? 3600 : 0;
        TKreditHypoObject* vorher = block.get();
        QTimer::singleShot(0, [] {
            TfrmHypoAssi* f = offenerAssistent();
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->btnWeiter->isEnabled());
            f->btnAbbrechen->click();
        });
        EXPECT_FALSE(ExecHypoAssi(m.art, block));
        ASSERT_EQ(block.get(), vorher);
        EXPECT_EQ(block->Bezeichnung, QStringLiteral("Vorschlag"));

        const bool grab = m.art == A::Fest;
        QTimer::singleShot(0, [grab] {
            TfrmHypoAssi* f = offenerAssistent();
            ASSERT_NE(f, nullptr);
            f->btnWeiter->click();
            EXPECT_FALSE(f->btnWeiter->isEnabled()); // no rate yet
            f->Feld<QLineEdit>(QStringLiteral("EDNominalZins"))->setText(QStringLiteral("4,5"));
            if (grab) {
                QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
                EXPECT_TRUE(f->grab().save(QStringLiteral(PX_SCREENS_DIR "/hypothek-assistent.png")));
            }
            while (f->Logik().Aktuell() != S::Fertig && f->btnWeiter->isEnabled())
                f->btnWeiter->click();
            ASSERT_EQ(f->Logik().Aktuell(), S::Fertig);
            EXPECT_EQ(f->btnWeiter->text(), QStringLiteral("&Fertig"));
            f->btnWeiter->click();
        });
        ASSERT_TRUE(ExecHypoAssi(m.art, block));
        EXPECT_EQ(block->Bezeichnung, QStringLiteral("Vorschlag"));
        EXPECT_EQ(block->NominalBetrag, 80000);
        EXPECT_EQ(block->NominalZins, 4.5);
        EXPECT_EQ(block->AbloeseDBIndex, 7);
        EXPECT_EQ(block->LadeCode(), m.art_code);
        if (m.art == A::TilgFrei) {
            EXPECT_EQ(block->Zinsfestschriebung, 3600);
        }
    }
}

TEST(HypoAssi, ToolButtonsPerMember)
{
    struct Fall {
        A art;
        bool nominal, rate, kritisch;
    } faelle[] = {{A::Fest, true, true, true}, {A::Variabel, true, true, false}, {A::TilgFrei, false, false, false}, {A::Tilgung, false, true, false}};
    for (const Fall& c : faelle) {
        SCOPED_TRACE(int(c.art));
        TfrmHypoAssi f(c.art);
        EXPECT_EQ(f.Feld<QPushButton>(QStringLiteral("TransparentButton5")) != nullptr, c.nominal);
        EXPECT_EQ(f.Feld<QPushButton>(QStringLiteral("TransparentButton2")) != nullptr, c.rate);
        EXPECT_EQ(f.Feld<QPushButton>(QStringLiteral("TransparentButton7")) != nullptr, c.kritisch);
        ASSERT_NE(f.Feld<QPushButton>(QStringLiteral("TransparentButton3")), nullptr);
        ASSERT_NE(f.Feld<QPushButton>(QStringLiteral("CalcNomByEffz")), nullptr);

        THypoAssiLogik& l = f.Logik();
        l.SetVertrag(dn(2026, 1, 10));
        l.K().NominalBetrag = 100000;
        l.Form().Kopplung(F::NominalBetrag);
        l.K().NominalZins = 5;
        l.Form().Kopplung(F::NominalZins);
        l.ZinsfestEnde = dn(2036, 1, 10);

        // The term dialog gets the months of the fixed period and the contract date; its end is taken.
        int monate = -1;
        f.Werkzeuge.Laufzeit = [&](int m, double& ende, double start) {
            monate = m;
            EXPECT_EQ(start, dn(2026, 1, 10));
            ende = dn(2031, 1, 10);
            return 60;
        };
        f.Feld<QPushButton>(QStringLiteral("TransparentButton3"))->click();
        EXPECT_EQ(monate, 120);
        EXPECT_EQ(l.ZinsfestEnde, dn(2031, 1, 10));

        double gesehen = 0;
        f.Werkzeuge.NomByEffz = [&](const THypo& h) {
            gesehen = h.GetAuszahlungsSumme() >= 0 ? 1 : 0;
            return -1.0;
        };
        f.Feld<QPushButton>(QStringLiteral("CalcNomByEffz"))->click();
        EXPECT_EQ(gesehen, 1);
        EXPECT_EQ(l.K().NominalZins, 5);
        f.Werkzeuge.NomByEffz = [](const THypo&) { return 4.5; };
        f.Feld<QPushButton>(QStringLiteral("CalcNomByEffz"))->click();
        EXPECT_EQ(l.K().NominalZins, 4.5);

        if (c.rate) {
            // The least yearly rate offered is the interest on the nominal amount.
            double minimum = 0;
            f.Werkzeuge.Rate = [&](double, double min) {
                minimum = min;
                return 7200.0;
            };
            f.Feld<QPushButton>(QStringLiteral("TransparentButton2"))->click();
            EXPECT_DOUBLE_EQ(minimum, 4500);
            EXPECT_DOUBLE_EQ(l.Form().RateMonat(), 600);
        }
        if (c.nominal) {
            f.Werkzeuge.Nominal = [](double& zins, double& jahr, double& tilgung) {
                zins = 4;
                jahr = 6000;
                tilgung = 2;
                return 100000.004;
            };
            f.Feld<QPushButton>(QStringLiteral("TransparentButton5"))->click();
            EXPECT_EQ(l.K().NominalBetrag, 100000);
            EXPECT_EQ(l.K().NominalZins, 4);
            EXPECT_DOUBLE_EQ(l.Form().RateMonat(), 500);
            f.Werkzeuge.Nominal = [](double&, double&, double&) { return -1.0; };
            f.Feld<QPushButton>(QStringLiteral("TransparentButton5"))->click();
            EXPECT_EQ(l.K().NominalBetrag, 100000);
        }
        if (c.kritisch) {
            std::vector<double> args;
            f.Werkzeuge.Zinswaage = [&](int m, double betrag, double z1, double t1, double z2, double vertrag) {
                args = {double(m), betrag, z1, t1, z2, vertrag};
            };
            f.Feld<QPushButton>(QStringLiteral("TransparentButton7"))->click();
            ASSERT_EQ(args.size(), 6u);
            EXPECT_EQ(args[5], l.K().VertragAbDate);
            EXPECT_EQ(args[0], 60);
            EXPECT_EQ(args[1], 100000);
            EXPECT_DOUBLE_EQ(args[4], args[2] - 0.3);
        }
    }
}

TEST(HypoAssi, InfoPanelShowsTheControlsHintOrThePages)
{
    TfrmHypoAssi f(A::Fest);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* betrag = f.Feld<QLineEdit>(QStringLiteral("EDNominalBetrag"));
    betrag->setFocus();
    EXPECT_EQ(f.Info->HinweisFuer(betrag), betrag->toolTip());
    f.btnAbbrechen->setFocus();
    EXPECT_EQ(f.apInfo->text(), TfrmHypoAssi::SeitenHinweis(S::Auszahlung));
    // A date box's inner edit takes the box's hint; a control without one shows the page's.
    auto* datum = f.Feld<QWidget>(QStringLiteral("VertragsabsDate"));
    ASSERT_NE(datum->focusProxy() ? datum->focusProxy() : datum->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(f.Info->HinweisFuer(datum->findChild<QLineEdit*>()), datum->toolTip().toHtmlEscaped());
    EXPECT_EQ(f.Info->HinweisFuer(f.btnAbbrechen), TfrmHypoAssi::SeitenHinweis(S::Auszahlung));
    f.Logik().K().NominalBetrag = 1000;
    f.Aktualisieren();
    f.btnWeiter->click();
    EXPECT_EQ(f.Info->HinweisFuer(f.btnAbbrechen), TfrmHypoAssi::SeitenHinweis(S::Zins));
}

// The interest page of the interest-only loan explains interest and term: no repayment, no rate.
TEST(HypoAssi, TheInterestOnlyLoansSecondStepSpeaksOfNoRepayment)
{
    TfrmHypoAssi f(A::TilgFrei);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* betrag = f.Feld<QLineEdit>(QStringLiteral("EDNominalBetrag"));
    betrag->setFocus();
    QTest::keyClicks(betrag, QStringLiteral("40000"));
    QTest::keyClick(betrag, Qt::Key_Tab);
    QTest::mouseClick(f.btnWeiter, Qt::LeftButton);
    ASSERT_EQ(f.Logik().Aktuell(), S::Zins);
    f.btnAbbrechen->setFocus();
    const QString hinweis = f.Info->HinweisFuer(f.btnAbbrechen);
    EXPECT_EQ(hinweis, TfrmHypoAssi::SeitenHinweis(S::Zins, A::TilgFrei));
    EXPECT_TRUE(hinweis.contains(QStringLiteral("nur die Zinsen"))) << hinweis.toStdString();
    for (const char* falsch : {"Anfangstilgung", "Monatsrate", "Tilgung,"})
        EXPECT_FALSE(hinweis.contains(QString::fromUtf8(falsch))) << falsch;
    // The annuity loan's page keeps its text about rate and repayment.
    EXPECT_TRUE(TfrmHypoAssi::SeitenHinweis(S::Zins, A::Fest).contains(QStringLiteral("Anfangstilgung")));
}

// The window says which loan it builds and its group captions are whole words.
TEST(HypoAssi, TitleAndGroupCaptions)
{
    TfrmHypoAssi f(A::Variabel);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Variables Hypothekendarlehen"));
    QStringList titel;
    for (const QGroupBox* g : f.findChildren<QGroupBox*>())
        titel << g->title();
    for (const char* t : {"Verrechnungsintervall", "Verrechnungstermine", "Sofortige Tilgungsanrechnung"})
        EXPECT_TRUE(titel.contains(QString::fromUtf8(t))) << t << " in " << titel.join(QStringLiteral(", ")).toStdString();
    for (const QString& t : titel)
        EXPECT_FALSE(t.endsWith(QLatin1Char('.')) || t.contains(QStringLiteral("sst")) || t.contains(QStringLiteral("ssi"))) << t.toStdString();
}

// Dates typed into the wizard's date fields as a user types them: a click into the field, the
// digits with their dots. Each change runs through the wizard and back into every field; a date
// the wizard keeps from going below the contract passes below it while its day is typed (02.01.
// on the way to 28.02.2035) and must not be put back into the field then: the typed day and
// month were lost ("30.12.2035"). The wizard's limits apply once the field is left.
TEST(HypoAssi, TypedDatesLandAsTyped)
{
    controls::InstallDateTyping(*QCoreApplication::instance());
    TfrmHypoAssi f(A::Fest);
    f.Logik().K().NominalBetrag = 100000;
    f.Logik().SetVertrag(dn(2026, 12, 30));
    f.Logik().ZinsfestEnde = dn(2026, 12, 30);
    f.Logik().ErsteRate = dn(2026, 12, 31);
    f.Aktualisieren();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto tippe = [&](const char* name, const QString& text) {
        auto* d = f.Feld<QDateEdit>(QString::fromLatin1(name));
        EXPECT_NE(d, nullptr) << name;
        if (!d)
            return QString();
        auto* zeile = d->findChild<QLineEdit*>();
        QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(4, zeile->height() / 2));
        QTest::keyClicks(d, text);
        const QString getippt = zeile->text();
        QTest::keyClick(d, Qt::Key_Tab);
        return getippt;
    };
    const auto tag = [](double d) { return dateFromDayNumber(d); };

    EXPECT_EQ(tippe("VertragsabsDate", QStringLiteral("15.01.2027")), QStringLiteral("15.01.2027"));
    EXPECT_EQ(tag(f.Logik().K().VertragAbDate), QDate(2027, 1, 15));
    f.btnWeiter->click();
    ASSERT_EQ(f.Logik().Aktuell(), S::Zins);
    f.Feld<QLineEdit>(QStringLiteral("EDNominalZins"))->setText(QStringLiteral("4,5"));
    EXPECT_EQ(tippe("DPZinsfestschreibung", QStringLiteral("28.02.2035")), QStringLiteral("28.02.2035"));
    EXPECT_EQ(tag(f.Logik().ZinsfestEnde), QDate(2035, 2, 28));
    f.btnWeiter->click();
    ASSERT_EQ(f.Logik().Aktuell(), S::Zahlung);
    // The first rate's date is typed for rates on a day of the user's choice.
    const QList<QRadioButton*> termine = f.Feld<QGroupBox>(QStringLiteral("GPZahlungstermine"))->findChildren<QRadioButton*>();
    ASSERT_EQ(termine.size(), 4);
    QTest::mouseClick(termine[3], Qt::LeftButton, {}, QPoint(4, termine[3]->height() / 2));
    EXPECT_EQ(tippe("ErsteRate", QStringLiteral("01.04.2027")), QStringLiteral("01.04.2027"));
    EXPECT_EQ(tag(f.Logik().ErsteRate), QDate(2027, 4, 1));
    // A first rate before the contract is moved to the day after it once the field is left.
    tippe("ErsteRate", QStringLiteral("10.01.2027"));
    EXPECT_EQ(tag(f.Logik().ErsteRate), QDate(2027, 1, 16));
    EXPECT_EQ(f.Feld<QDateEdit>(QStringLiteral("ErsteRate"))->date(), QDate(2027, 1, 16));
}
