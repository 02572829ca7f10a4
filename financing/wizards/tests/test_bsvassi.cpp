// The building-savings block wizard: page flow, the constant model, the contribution floor and the
// caller's block on cancel and finish.
#include "financing/wizards/frmBSVAssi.h"
#include "financing/wizards/frmBauspDa.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

using namespace px;

namespace {

double dn(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
using S = TBSVAssiLogik;

// Serves the timers below, which run while ExecBSVAssi is busy with its own window. Returns
// nullptr if no wizard is visible.
TfrmBSVAssi* offenerAssistent()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TfrmBSVAssi*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

TEST(BSVAssi, PageFlowOfTheThreeKinds)
{
    // Each case gives the inputs that steer the branching and the full page order expected from
    // them. A pre-loan adds Voraus before the last page, a sufficient balance drops Spar, and the
    // constant model has neither Spar nor Sofort.
    struct Fall {
        const char* name;
        int art;
        double summe, guthaben;
        bool vorfinanzierung;
        std::vector<int> seiten;
    } faelle[] = {
        {"new", TBSVAssiWerte::Neu, 50000, 0, false, {S::Art, S::Neu, S::Spar, S::Kredit, S::Zahlung, S::Verrechnung, S::Sofort, S::Fertig}},
        {"new with pre-loan", TBSVAssiWerte::Neu, 50000, 0, true,
         {S::Art, S::Neu, S::Spar, S::Kredit, S::Zahlung, S::Verrechnung, S::Sofort, S::Voraus, S::Fertig}},
        {"existing, balance above the minimum", TBSVAssiWerte::Alt, 50000, 25000, false,
         {S::Art, S::Alt, S::Kredit, S::Zahlung, S::Verrechnung, S::Sofort, S::Fertig}},
        {"existing, balance below", TBSVAssiWerte::Alt, 50000, 1000, false,
         {S::Art, S::Alt, S::Spar, S::Kredit, S::Zahlung, S::Verrechnung, S::Sofort, S::Fertig}},
        {"constant", TBSVAssiWerte::Konstant, 100000, 0, false,
         {S::Art, S::Konst, S::Konst2, S::Kredit, S::Zahlung, S::Verrechnung, S::Fertig}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TBSVAssiLogik l;
        l.W.Vertragsart = f.art;
        l.W.Vertrag = dn(2020, 1, 1);
        std::vector<int> besucht{l.Aktuell()};
        // The limit of 20 ends the loop if the pages ever run in a circle; the longest expected
        // way has nine.
        while (l.Aktuell() != S::Fertig && besucht.size() < 20) {
            switch (l.Aktuell()) {
            case S::Konst:
            case S::Neu:
                l.SetSumme(f.summe);
                break;
            case S::Alt:
                l.SetSumme(f.summe);
                l.W.Sofort = f.guthaben;
                // Sofort is written straight into W, so the logic has to be told about the change.
                // The same goes for the rate and SparGeaendert below.
                l.AltGeaendert();
                break;
            case S::Spar:
                l.W.Sparrate = 300;
                l.SparGeaendert();
                break;
            case S::Sofort:
                // Set while the Sofort page is current, because the step that leaves it decides
                // whether Voraus comes next.
                l.W.Vorfinanzierung = f.vorfinanzierung;
                break;
            default:
                break;
            }
            ASSERT_TRUE(l.WeiterErlaubt()) << l.Aktuell();
            l.Weiter();
            besucht.push_back(l.Aktuell());
        }
        EXPECT_EQ(besucht, f.seiten);
        // Without a name there is no finishing.
        EXPECT_FALSE(l.WeiterErlaubt());
        l.W.Name = QStringLiteral("BSV");
        EXPECT_TRUE(l.WeiterErlaubt());
        // "Zurück" walks the same way back.
        for (std::size_t i = besucht.size() - 1; i > 0; --i) {
            l.Zurueck();
            EXPECT_EQ(l.Aktuell(), besucht[i - 1]);
        }
        EXPECT_FALSE(l.ZurueckErlaubt());
    }
}

TEST(BSVAssi, ConstantModelAndContribution)
{
    TBSVAssiLogik l;
    l.W.Vertragsart = TBSVAssiWerte::Konstant;
    l.SetKonstVertrag(dn(2020, 1, 1));
    l.SetSumme(100000);
    l.SetMindestProz(40);
    l.SetAbschlussProz(0);
    l.W.KSparzins = 2.5;
    l.W.VZins = 6;
    // Two steps lead from Art over Konst to Konst2. The model has to be calculated by the time
    // that page is reached, without a separate call.
    l.Weiter();
    l.Weiter();
    ASSERT_EQ(l.Aktuell(), S::Konst2);
    ASSERT_TRUE(l.W.KGerechnet);
    // 100,000 at 6 % cost 6,000 a year or 500 a month. Comparing rounded cents keeps
    // floating-point noise out.
    EXPECT_EQ(std::llround(l.W.KZinsen * 100), 50000);
    EXPECT_DOUBLE_EQ(l.W.KRate, 500 + l.W.KSparrate);
    EXPECT_NEAR(l.W.Promille, l.W.KRate * 1000 / 100000, 1e-9);
    // The savings rate reaches 40,000 by the end of the term (1825 days: 60 monthly rates at 2.5 %).
    const double i = 0.025 / 12;
    // Future value of 60 equal payments: the sum of growth factors is about 63.8, so a rate near
    // 627 reaches 40,000. The 2 % margin, 800 here, leaves room for a day-based calculation that
    // differs from even months.
    EXPECT_NEAR(l.W.KSparrate * (std::pow(1 + i, 60) - 1) / i, 40000, 40000 * 0.02);
    EXPECT_EQ(l.W.Zuteilung, l.W.KBis);

    auto b = l.BuildBaustein();
    EXPECT_TRUE(b->UseVorausdarlehen);
    EXPECT_EQ(b->Vorausdarlehen->NominalBetrag, 100000);
    EXPECT_EQ(b->Plan.HypoCount(), 3);

    // Contribution 3 per mille at 5 % becomes the interest on the sum.
    TBSVAssiLogik k;
    k.W.Summe = 100000;
    k.W.NominalZins = 5;
    k.W.Promille = 3;
    // 3 per mille are 300 a month, but the interest is 100,000 * 5 % / 12 = 416.67. The
    // contribution is raised to that, 4.16667 per mille.
    k.HebeBeitrag();
    EXPECT_NEAR(k.W.Promille, 4.16667, 5e-6);
}

TEST(BSVAssi, CancelKeepsTheCallersBlockFinishReplacesIt)
{
    auto block = std::make_unique<TKreditBauObject>(QStringLiteral("Alt"));
    block->Bezeichnung = QStringLiteral("Alt");
    // A value the wizard never asks for; it has to be carried over into the block that replaces
    // this one.
    block->AbloeseDBIndex = 4;
    TKreditBauObject* vorher = block.get();
    QTimer::singleShot(0, [] {
        TfrmBSVAssi* f = offenerAssistent();
        ASSERT_NE(f, nullptr);
        f->btnAbbrechen->click();
    });
    EXPECT_FALSE(ExecBSVAssi(block));
    ASSERT_EQ(block.get(), vorher);
    EXPECT_EQ(block->Bezeichnung, QStringLiteral("Alt"));

    QTimer::singleShot(0, [] {
        TfrmBSVAssi* f = offenerAssistent();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Korvani Pennox"));
        EXPECT_FALSE(f->btnZurueck->isEnabled());
        f->btnWeiter->click(); // new contract
        f->Feld<QLineEdit>(QStringLiteral("Summe"))->setText(QStringLiteral("60000"));
        f->btnWeiter->click();
        f->Feld<QLineEdit>(QStringLiteral("Sparrate"))->setText(QStringLiteral("400"));
        // Five clicks lead from Spar over Kredit, Zahlung, Verrechnung and Sofort to Fertig. A
        // page added to or taken from this way changes the number.
        for (int i = 0; i < 5; ++i)
            f->btnWeiter->click();
        ASSERT_EQ(f->Logik().Aktuell(), S::Fertig);
        EXPECT_EQ(f->btnWeiter->text(), QStringLiteral("&Fertig"));
        f->Feld<QLineEdit>(QStringLiteral("Name"))->setText(QStringLiteral("Neuer BSV"));
        // On the last page the same button finishes the wizard, and it needs the name entered just
        // before.
        f->btnWeiter->click();
    });
    ASSERT_TRUE(ExecBSVAssi(block));
    EXPECT_EQ(block->Bezeichnung, QStringLiteral("Neuer BSV"));
    EXPECT_EQ(block->BausparSumme, 60000);
    EXPECT_EQ(block->AbloeseDBIndex, 4);
    EXPECT_GT(block->Ende, block->BausparVertragDate);
    EXPECT_GT(block->KreditHypo->EventCount(), 0);
}

TEST(BSVAssi, InfoPanelFollowsTheFocus)
{
    TfrmBSVAssi f;
    f.show();
    // Widgets receive the focus only in an active window, and the info panel depends on focus
    // changes.
    QApplication::setActiveWindow(&f);
    // With the focus on a button the panel shows the text of the page; a field with its own text
    // replaces it further down.
    f.btnAbbrechen->setFocus();
    EXPECT_TRUE(f.apInfo->text().startsWith(QStringLiteral("Wählen Sie, ob Sie einen neuen Bausparvertrag planen")));
    f.btnWeiter->click(); // a new contract
    auto* summe = f.Feld<QLineEdit>(QStringLiteral("Summe"));
    ASSERT_TRUE(summe->isVisible());
    summe->setFocus();
    EXPECT_EQ(f.apInfo->text(), QStringLiteral("Die vertraglich vereinbarte Bausparsumme."));
}

TEST(BSVAssi, ContributionButtonConvertsAmountsToPerMille)
{
    TfrmBSVAssi f;
    // A reference into the form's own logic, so the values set here feed the dialog and its result
    // can be read back after each click.
    TBSVAssiWerte& w = f.Logik().W;
    w.Summe = 50000;
    w.NominalZins = 3;
    w.Promille = 6;
    auto* knopf = f.Feld<QPushButton>(QStringLiteral("btnTilgBeitrag"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->toolTip(), QStringLiteral("Rechnet Euro-Beträge in Promille-Werte um."));
    // Has to be called before the button is clicked, since the click blocks until the dialog
    // closes. Capturing by value matters because the timer fires after this function has returned.
    const auto antworte = [](const char* betrag, bool ok) {
        QTimer::singleShot(0, [=] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TDlgCalcTilg*>(t); d && d->isVisible()) {
                    d->EDBetrag->setText(QString::fromLatin1(betrag));
                    for (QPushButton* b : d->findChildren<QPushButton*>())
                        if (b->text() == (ok ? QStringLiteral("&Übernehmen") : QStringLiteral("A&bbrechen")))
                            b->click();
                }
        });
    };
    // 400 a month on 50,000 is 8 per mille.
    antworte("400", true);
    knopf->click();
    EXPECT_DOUBLE_EQ(w.Promille, 8);
    // 500 would be 10 per mille, so an unchanged 8 shows that the cancelled amount was dropped.
    antworte("500", false);
    knopf->click();
    EXPECT_DOUBLE_EQ(w.Promille, 8);
    // Below the interest on the sum (125 a month) the lowest contribution is taken.
    antworte("50", true);
    knopf->click();
    // 50,000 at 3 % cost 125 a month, and 125 * 1000 / 50,000 = 2.5. The 50 entered would have
    // been only 1 per mille.
    EXPECT_DOUBLE_EQ(w.Promille, 2.5);
}
