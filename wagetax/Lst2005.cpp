/*
 * Computes the 2005 wage tax, solidarity surcharge and church-tax base for one pay period.
 * Flow::run calls its steps in a fixed order, and they pass values on through members: pay becomes
 * annual income, allowances are set, then the annual tax is worked out and split back to the
 * period. Pay and period results are in cents, while the annual working values are in euros. With
 * child allowances the annual tax is computed a second time, only as the base for the surcharge
 * and church tax.
 */
#include "wagetax/Lst2005.h"

#include "wagetax/Decimal.h"

#include <utility>

namespace px::wagetax {
namespace {

const Dec kCent(1, 2);

Dec maxDec(Dec a, Dec b) { return a > b ? a : b; }

// Keeps a reference to the input, which must outlive the object. An instance serves one run,
// because the steps overwrite their members.
class Flow {
public:
    explicit Flow(const Lst2005Input& in) : m_in(in) {}

    Lst2005Result run()
    {
        mre4();
        mzre4();
        mztabfb();
        mlstjahr();
        // These are stored before the second pass below, which overwrites VSPN, VSP, X and ST.
        r.VSPN = VSPN.toInt();
        r.VSP = VSP.toInt();
        r.X = X.toInt();
        r.LSTJAHR = ST.toInt();
        r.LSTLZZ = upanteil(r.LSTJAHR * 100).first;
        if (m_in.ZKF > 0) {
            // The child allowance lowers only JBMG; LSTLZZ was already fixed from the first pass.
            ZTABFB = ZTABFB + KFB;
            mlstjahr();
            r.JBMG = ST.toInt();
        } else {
            r.JBMG = r.LSTJAHR;
        }
        msolz();
        // MSONST and MVMT: their inputs are always zero, so they add nothing.
        return r;
    }

    // Tax for income x per person, multiplied by kztab. For x = 20000: y = 0.7261, rw is about
    // 2850.06, so the tax is 2850, or 5700 with kztab 2. Fractions are dropped before the
    // multiplication.
    static Dec uptab05(Dec x, int kztab)
    {
        Dec st;
        if (x < Dec(7665)) {
            st = 0;
        } else if (x < Dec(12740)) {
            const Dec y = ((x - Dec(7664)) * Dec(1, 4)).truncated(6);
            const Dec rw = y * Dec(88374, 2) + Dec(1500);
            st = (rw * y).truncated();
        } else if (x < Dec(52152)) {
            const Dec y = ((x - Dec(12739)) * Dec(1, 4)).truncated(6);
            const Dec rw = (y * Dec(22874, 2) + Dec(2397)) * y + Dec(989);
            st = rw.truncated();
        } else {
            st = (x * Dec(42, 2)).truncated() - Dec(7914);
        }
        return st * Dec(kztab);
    }

private:
    // UPANTEIL: share of an annual amount (cents) for the period, rounded down / up.
    std::pair<std::int64_t, std::int64_t> upanteil(std::int64_t jw) const
    {
        if (m_in.LZZ == 1)
            return {jw, jw};
        // For a month, 190000 cents give 15833 rounded down and 15834 rounded up. Adding 11 rounds
        // up only for amounts that are not negative.
        return {jw / 12, (jw + 11) / 12};
    }

    void mre4()
    {
        if (m_in.ALTER1) {
            const std::int64_t bmg = m_in.RE4;
            // The relief is 40 percent of the pay, capped at the period's share of 1900 euros: a
            // monthly 300000 cents would give 120000 but gets 15834.
            std::int64_t alte = bmg * 4 / 10;
            const std::int64_t anteil2 = upanteil(190000).second;
            if (anteil2 < alte)
                alte = anteil2;
            r.ALTE = alte;
        }
    }

    void mzre4()
    {
        const std::int64_t zre4lzz = m_in.RE4 - r.ALTE - m_in.WFUNDF;
        // The allowance WFUNDF reduces taxable income only; the base for the pension deductions
        // leaves it in.
        const std::int64_t zre4vplzz = m_in.RE4 - r.ALTE;
        Dec zre4;
        if (m_in.LZZ == 1) {
            zre4 = zre4lzz / 100;
            ZRE4VP = zre4vplzz / 100;
        } else {
            // The factor 0.12 is twelve months over a hundred cents. A monthly 250000 gives
            // 250000.67 * 0.12 = 30000.0804, so ZRE4 is 30000 while ZRE4VP keeps 30000.08.
            zre4 = ((Dec(zre4lzz) + Dec(67, 2)) * Dec(12, 2)).truncated(2).truncated();
            ZRE4VP = ((Dec(zre4vplzz) + Dec(67, 2)) * Dec(12, 2)).truncated(2);
        }
        // Relief and allowance together can exceed the pay, so the income is floored at zero.
        if (zre4 < Dec(0))
            zre4 = 0;
        ZRE4 = zre4;
        r.ZRE4 = ZRE4.toInt();
        r.ZRE4VP = ZRE4VP.toDouble();
    }

    void mztabfb()
    {
        // KZTAB is 2 only for class 3. Later steps use it to split income and to double limits, so
        // this step must run before mlstjahr.
        KZTAB = 1;
        std::int64_t anp = 0, sap = 0, efa = 0;
        Dec kfb;
        if (m_in.STKL < 6 && m_in.RE4 > 0)
            anp = 920;
        // Going through the shortest decimal keeps half allowances exact: 0.5 * 5808 = 2904.
        const Dec zkf = Dec::fromDouble(m_in.ZKF);
        switch (m_in.STKL) {
        case 1:
            sap = 36;
            kfb = (zkf * Dec(5808)).truncated();
            break;
        case 2:
            efa = 1308;
            sap = 36;
            kfb = (zkf * Dec(5808)).truncated();
            break;
        case 3:
            KZTAB = 2;
            sap = 72;
            kfb = (zkf * Dec(5808)).truncated();
            break;
        case 4:
            sap = 36;
            kfb = (zkf * Dec(2904)).truncated();
            break;
        default:
            break;
        }
        KFB = kfb;
        ZTABFB = Dec(efa + anp + sap); // FVBZ is 0 without pension payments
        r.ANP = anp;
        r.SAP = sap;
        r.EFA = efa;
        r.KFB = kfb.toInt();
        r.ZTABFB = ZTABFB.toInt();
    }

    void mlstjahr()
    {
        if (m_in.STKL < 5)
            upevp();
        else
            VSP = 0;
        Dec zve = ZRE4 - ZTABFB - VSP;
        if (zve < Dec(1)) {
            zve = 0;
            X = 0;
        } else {
            // Whole-number division drops the remainder: 30001 with KZTAB 2 is taxed as 15000 per
            // person, and uptab05 doubles the tax.
            X = Dec(zve.toInt() / KZTAB);
        }
        if (m_in.STKL < 5)
            ST = uptab05(X, KZTAB);
        else
            mst56();
    }

    // Sets VSP to the larger of two deductions. With ZRE4VP 30000 and KZTAB 1, vsp1 is 585 and
    // vsp2 is cut from 3300 to 1500, so VSPN is 2085; mvsp gives 2001, and 2085 wins.
    void upevp()
    {
        Dec vsp1;
        if (!m_in.KRV) {
            // The cap is written to the member, so mvsp below works with the capped value too.
            if (ZRE4VP > Dec(62400))
                ZRE4VP = 62400;
            vsp1 = ZRE4VP * Dec(2, 1);
            vsp1 = (vsp1 * Dec(975, 4)).truncated(2);
        }
        Dec vsp2 = (ZRE4VP * Dec(11, 2)).truncated(2);
        const Dec vhb = Dec(1500 * KZTAB);
        if (vsp2 > vhb)
            vsp2 = vhb;
        VSPN = (vsp1 + vsp2).ceiled();
        mvsp();
        if (VSPN > VSP)
            VSP = VSPN;
    }

    void mvsp()
    {
        const Dec vspo = (ZRE4VP * Dec(2, 1)).truncated(2);
        Dec vspvor = Dec(3068 * KZTAB);
        const Dec vspmax1 = Dec(1334 * KZTAB);
        const Dec vspmax2 = Dec(667 * KZTAB);
        const Dec vspkurz = Dec(1134 * KZTAB);
        if (m_in.KRV) {
            VSP = vspo > vspkurz ? vspkurz : vspo.ceiled();
            return;
        }
        // UMVSP
        vspvor = (vspvor - ZRE4VP * Dec(16, 2)).truncated(2);
        if (vspvor < Dec(0))
            vspvor = 0;
        if (vspo <= vspvor) {
            VSP = vspo.ceiled();
            return;
        }
        VSP = vspvor;
        Dec vsprest = (vspo - vspvor).truncated(2);
        if (vsprest > vspmax1) {
            VSP = VSP + vspmax1;
            // Beyond vspmax1 only half of the rest counts, and that half is limited to vspmax2.
            vsprest = ((vsprest - vspmax1) * Dec(5, 1)).truncated(2);
            VSP = (VSP + (vsprest > vspmax2 ? vspmax2 : vsprest)).ceiled();
        } else {
            VSP = (VSP + vsprest).ceiled();
        }
    }

    void mst56()
    {
        const Dec zzx = X.truncated();
        if (zzx > Dec(25812)) {
            up56(Dec(25812));
            ST = (ST + (zzx - Dec(25812)) * Dec(42, 2)).truncated();
        } else {
            up56(zzx);
            if (zzx > Dec(9144)) {
                // up56 overwrites ST, so the direct result is saved before the second call. For
                // 10000 it is 1864, while the tax at 9144 plus 42 percent of the excess is 1739,
                // and the lower one is kept.
                const Dec vergl = ST.truncated();
                up56(Dec(9144));
                const Dec hoch = (ST + (zzx - Dec(9144)) * Dec(42, 2)).truncated();
                ST = hoch < vergl ? hoch : vergl;
            }
        }
    }

    void up56(Dec zx)
    {
        // Twice the tax difference between 125 and 75 percent of the income, but at least 15
        // percent of it. For 10000: 2 * (932 - 0) = 1864, above the 1500 minimum.
        const Dec st1 = uptab05((zx * Dec(125, 2)).truncated(2), 1);
        const Dec st2 = uptab05((zx * Dec(75, 2)).truncated(2), 1);
        const Dec diff = ((st1 - st2) * Dec(2)).truncated();
        const Dec mist = (zx * Dec(15, 2)).truncated();
        ST = maxDec(mist, diff);
    }

    void msolz()
    {
        const std::int64_t solzfrei = 972 * KZTAB;
        r.SOLZFREI = solzfrei;
        // Up to the limit the surcharge stays zero. Above it the charge is 5.5 percent, but at
        // most 20 percent of the excess: a JBMG of 1000 gives 5.60 euros instead of 55.
        if (r.JBMG > solzfrei) {
            Dec solzj = (Dec(r.JBMG) * Dec(55, 1) * kCent).truncated(2);
            const Dec solzmin = (Dec(r.JBMG - solzfrei) * Dec(20) * kCent).truncated(2);
            if (solzmin < solzj)
                solzj = solzmin;
            r.SOLZLZZ = upanteil((solzj * Dec(100)).toInt()).first;
        }
        if (m_in.R)
            r.BK = upanteil(r.JBMG * 100).first;
    }

    const Lst2005Input& m_in;
    Lst2005Result r;
    int KZTAB = 1;
    Dec ZRE4, ZRE4VP, ZTABFB, KFB, VSPN, VSP, X, ST;
};

} // namespace

Lst2005Result runLst2005(const Lst2005Input& in)
{
    // A fresh Flow per call means no state carries over between candidates of a gross search.
    return Flow(in).run();
}

std::int64_t tariff2005(std::int64_t x, int kztab)
{
    // UPTAB05 halves nothing itself; the caller passes X = ZVE / KZTAB.
    return Flow::uptab05(Dec(x), kztab).toInt();
}

} // namespace px::wagetax
