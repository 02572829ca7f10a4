// Settlement of the assessed taxes against the credited ones.
#include "taxcalc/BeAnrechenbareSteuern.h"
#include "taxcalc/CalcContext.h"

#include <gtest/gtest.h>

using namespace px::taxcalc;

namespace {

// An employee whose creditable wage tax is given.
class Credited : public TArbNehmerBase {
public:
    Credited(int person, double wageTax) : TArbNehmerBase(person, 2005), m_wageTax(wageTax) {}
    double LohnsteuerEingabe() const override { return m_wageTax; }

private:
    double m_wageTax;
};

struct Settlement : ::testing::Test {
    CalcContext ctx{2005};
    TFNS* f = nullptr;
    void SetUp() override
    {
        ctx.Tree().EnsureLoaded();
        f = ctx.GetFNS();
    }
};

TEST_F(Settlement, SingleRefundFromRemainingAmountsCutToCents)
{
    struct Case {
        const char* name;
        double incomeTax, surcharge, wageTax;
        double remainingTax, refund;
    };
    const Case cases[] = {
        // Wage tax 1,200.30 rounds up to 1,201: 1,000.40 - 1,201 = -200.60; 200.60 - 55.02.
        {"overpaid wage tax", 1000.40, 55.02, 1200.3, -200.60, 145.58},
        // 10.005 remaining enters the refund as 10.00, not 10.01.
        {"remaining amount cut to cents", 10.005, 0.0, 0.0, 10.005, -10.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->festzusetzende_ESt->SetFloat(0, 0, c.incomeTax);
        f->festzusetzender_SolZ->SetFloat(0, 0, c.surcharge);
        Abrechnung(ctx, Credited(1, c.wageTax), Credited(2, 0.0), false);
        EXPECT_NEAR(f->verbleibESt->GetFloat(0, 0), c.remainingTax, 1e-9);
        EXPECT_DOUBLE_EQ(f->ErstattungEStUndAnnex->GetFloat(0, 0), c.refund);
        EXPECT_EQ(f->anzur_Lohnsteuer->GetFloat(0, 0), std::ceil(c.wageTax));
    }
}

TEST_F(Settlement, JointDocumentSplitsWageTaxAndKeepsCapitalTaxOnce)
{
    ctx.Global().SetJointAssessment(true);
    ctx.SetDocument(docZusammenVA);
    f->festzusetzende_ESt->SetFloat(0, 1, 500.0);
    f->KapESt_Plus_Zinsabschlag->SetFloat(0, 1, 30.2);
    f->KapESt_Plus_Zinsabschlag->SetFloat(1, 1, 20.3);
    f->FestzusetzendeKiSt->SetFloat(0, 1, 10.0);
    f->FestzusetzendeKiSt->SetFloat(1, 1, 5.0);
    f->AuszahlungANSparzulage->SetFloat(1, 1, 43.0);

    Abrechnung(ctx, Credited(1, 100.2), Credited(2, 50.2), true);

    EXPECT_EQ(f->anzur_Lohnsteuer->GetFloat(0, 1), 101.0);
    EXPECT_EQ(f->anzur_Lohnsteuer->GetFloat(1, 1), 50.0);  // 150.4 rounds up to 151, less 101
    EXPECT_EQ(f->AnzurechKapESt->GetFloat(0, 1), 51.0);
    EXPECT_EQ(f->AnzurechKapESt->GetFloat(1, 1), 0.0);
    // 500 - (101 + 50 + 51) = 298; church tax of both spouses 15; the wife's premium is paid out.
    EXPECT_EQ(f->verbleibESt->GetFloat(0, 1), 298.0);
    EXPECT_EQ(f->verbleibKiSt->GetFloat(0, 1), 15.0);
    EXPECT_DOUBLE_EQ(f->ErstattungEStUndAnnex->GetFloat(0, 1), 43.0 - 298.0 - 15.0);
}

} // namespace
