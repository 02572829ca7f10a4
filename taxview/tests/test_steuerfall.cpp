/*
 * Checks how a tax record is reset, how its sections compare, and when it counts as computable.
 * Each case builds its own TSteuerfall and runs InitSteuerfall before relying on any value,
 * because the reset puts the preset amounts and category numbers in place. The cases share no
 * state, so they can run in any order.
 */
#include "taxview/core/uSteuerfall.h"

#include "base/NumberDate.h"

#include <QDate>

#include <gtest/gtest.h>

namespace px::taxview {
namespace {

TEST(Steuerfall, ResetFor2005)
{
    TSteuerfall f;
    f.einnahmen.bruttolohn1 = 5;
    // {999, 3} puts a wrong category number and an amount into a field, and the lines around it
    // dirty two other sections. The reset has to bring back 401 and 0 here, not just fill a fresh
    // record.
    f.weitereeinkuenfte.kapitalsteuerfrei = {999, 3};
    f.ergebnis.erstattung = 7;
    InitSteuerfall(f, 2005);
    const auto& g = f.grunddaten;
    EXPECT_EQ(g.steuerjahr, 2005);
    EXPECT_EQ(g.familienstand, 1);
    EXPECT_TRUE(g.alleinestehend);
    EXPECT_EQ(dateFromDayNumber(g.geburtstag1), QDate(1970, 1, 1));
    EXPECT_EQ(dateFromDayNumber(g.geburtstag2), QDate(1970, 1, 1));
    EXPECT_TRUE(f.einnahmen.sozialversicherung1);
    EXPECT_TRUE(f.einnahmen.sozialversicherung2);
    EXPECT_EQ(f.einnahmen.bruttolohn1, 0.0);
    const auto& w = f.werbungskosten;
    EXPECT_EQ(w.kontofuehrung1, (TSteuerBetrag{300, 16.0}));
    EXPECT_EQ(w.kontofuehrung2, (TSteuerBetrag{300, 16.0}));
    // The reset presets the sums too: each already holds the 16.0 of its person's kontofuehrung,
    // although nothing has been added up yet.
    EXPECT_EQ(w.summe1, 16.0);
    EXPECT_EQ(w.summe2, 16.0);
    // Every amount 0 and every category at its fixed number.
    const std::pair<TSteuerBetrag, int> betraege[] = {
        {w.fahrtenaufwendung1, 307}, {w.fahrtenaufwendung2, 307}, {w.arbeitsmittel1, 301}, {w.berufsverbaende2, 302},
        {w.bewerbung1, 303}, {w.haushaltumzug2, 304}, {w.einsatzwechsel1, 305}, {w.unfall2, 306}, {w.erstattungen1, 308},
        {f.weitereeinkuenfte.kapitalsteuerfrei, 401}, {f.weitereeinkuenfte.werbungskosten, 402},
        {f.weitereeinkuenfte.selbstarbeit, 404}, {f.weitereeinkuenfte.gewerbe, 403}, {f.weitereeinkuenfte.landforst, 405},
        {f.weitereeinkuenfte.vermietung, 406}, {f.weitereeinkuenfte.sonstiges, 407}, {f.sonderausgaben.abziehbar, 501},
        {f.sonderausgaben.spenden, 502}, {f.sonderausgaben.schulgeld, 503}, {f.sonderausgaben.riestereigen, 504},
        {f.sonderausgaben.riesterzulage, 505}, {f.sonderausgaben.pflegefreiwillig, 506},
        {f.sonderausgaben.vskapitalwahl, 507}, {f.sonderausgaben.vsohnekapitalwahl, 508},
        {f.sonderausgaben.rueruprente, 509}, {f.sonderausgaben.steuerfreiagbeitrag, 510},
        {f.weitereabzuege.agbelastungen, 601}, {f.weitereabzuege.andereabzuege, 602},
        {f.weitereabzuege.vorauszahlungen, 603}, {f.weitereabzuege.progressionsvb, 604},
    };
    for (const auto& [b, kat] : betraege) {
        EXPECT_EQ(b.refid, kat);
        EXPECT_EQ(b.value, 0.0) << kat;
    }
    EXPECT_EQ(f.ergebnis, TSteuerErgebnis{});
    EXPECT_FALSE(IsBerechenbar(f));
}

TEST(Steuerfall, SectionsCompareAsUnits)
{
    TSteuerfall a, b;
    InitSteuerfall(a, 2005);
    InitSteuerfall(b, 2005);
    EXPECT_EQ(a, b);
    TSteuerWerbungskosten seite = a.werbungskosten; // a page's own copy
    seite.unfall2.value = 12.5;
    // The copy is independent: its 12.5 reaches a only through the assignment below, and then
    // einnahmen must still equal b's.
    EXPECT_NE(seite, a.werbungskosten);
    a.werbungskosten = seite;
    EXPECT_NE(a, b);
    EXPECT_EQ(a.einnahmen, b.einnahmen);
}

TEST(Steuerfall, Computable)
{
    TSteuerfall f;
    InitSteuerfall(f, 2005);
    f.einnahmen.bruttolohn2 = 100;
    EXPECT_FALSE(IsBerechenbar(f)); // the spouse counts only when married
    f.grunddaten.familienstand = 2;
    EXPECT_TRUE(IsBerechenbar(f));
    f.einnahmen.bruttolohn2 = 0;
    // Both gross wages are 0 at this point, so summe alone decides, and a negative one is enough.
    f.weitereeinkuenfte.summe = -1;
    EXPECT_TRUE(IsBerechenbar(f));
}

} // namespace
} // namespace px::taxview
