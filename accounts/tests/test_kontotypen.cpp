// The account-type lists, the help texts of the account pages and the computations and value codings
// behind the detail frames.
#include "accounts/frames/uKontoFormeln.h"
#include "accounts/frames/uKontoHilfe.h"
#include "accounts/frames/uKontoTypListen.h"
#include "base/AccountTexts.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

using namespace px;
using namespace px::accounts;

// Runs each yes/no method over every type of the overview table and compares the answer with
// membership in a set. A type wrongly accepted fails just as one wrongly refused does.
TEST(KontoTypListen, EveryListHoldsExactlyItsTypes)
{
    const TformKtChoices kt;
    using Test = bool (TformKtChoices::*)(const tKeyValueBearbeitung&) const;
    struct Fall {
        const char* name;
        Test test;
        // The types the method must accept; for the others in Uebersicht it must answer false. A
        // type newly added to the table is therefore expected to be refused by each method until
        // it is entered in the sets here.
        QSet<int> typen;
    } const faelle[] = {
        {"NeedBlzAndKontoNr", &TformKtChoices::NeedBlzAndKontoNr, {101, 201, 202, 205, 601}},
        {"EnableOnline", &TformKtChoices::EnableOnline, {101, 201, 202, 204, 301, 303, 304, 501, 601}},
        {"EnableKontoNr", &TformKtChoices::EnableKontoNr, {101, 201, 202, 204, 205, 206, 301, 303, 304, 401, 402, 501, 601}},
        {"EnableVerrechnungReferenz", &TformKtChoices::EnableVerrechnungReferenz, {101, 103, 201, 202, 206, 301, 304, 501}},
        {"ChangeKtoFuehrungToSpar", &TformKtChoices::ChangeKtoFuehrungToSpar, {201}},
        {"ChangeVerrechnungToReferenz", &TformKtChoices::ChangeVerrechnungToReferenz, {103, 206, 301, 304, 401, 402, 501}},
        {"ChangeKontoToDepot", &TformKtChoices::ChangeKontoToDepot, {401, 402, 501}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const auto& [typ, name] : kt.Uebersicht)
            EXPECT_EQ((kt.*f.test)(TformKtChoices::TypAnfrage(typ)), f.typen.contains(typ)) << typ;
        EXPECT_FALSE((kt.*f.test)(tKeyValueBearbeitung())) << "a request without KontoTyp matches nothing";
    }
    // Guards the loop above, which only visits what the table holds: a type dropped from it would
    // otherwise go unchecked without a failure.
    EXPECT_EQ(kt.Uebersicht.size(), 18);
}

TEST(KontoTypListen, TheGlobalInstanceBelongsToItsCreator)
{
    // Needs a clean start: a test in the same process that leaves the instance behind makes this
    // one stop here.
    ASSERT_EQ(formKtChoices(), nullptr);
    EXPECT_TRUE(AcquireKtChoices());
    EXPECT_FALSE(AcquireKtChoices()) << "a second user finds it and must not free it";
    ASSERT_NE(formKtChoices(), nullptr);
    // One release frees the instance although it was asked for twice, so there is no reference
    // count. Only the caller that got true may release it; a second user doing so would take it
    // away from its creator.
    ReleaseKtChoices();
    EXPECT_EQ(formKtChoices(), nullptr);
}

TEST(KontoHilfe, TextsByHeadingAndNumber)
{
    // The lookup goes by the heading as this helper builds it. One row below passes the bare line
    // instead and must reach the same text.
    const QString typSeite = KontoHilfeUeberschrift(QStringLiteral("Kontotyp auswählen"));
    const QString standard = QStringLiteral("Bitte wählen Sie einen der o.a. Kontentypen aus.");
    const QString pflicht = QStringLiteral("<B>Pflichtfeld:</B> ");
    // For the online parameters, 111 and 11 both lead to a text starting with "Hier werden", and
    // 111 puts the mark for a required field before it. Unknown headings and numbers give an empty
    // text, while the type page falls back to its default for 999 and -1.
    struct Fall {
        const char* name;
        QString heading;
        int nummer;
        QString erwartet; // exact text, or with startsWith for a prefix check
        // Rows that expect an empty text must keep this false: every string starts with the empty
        // one, so a prefix check would pass on anything.
        bool praefix;
    } const faelle[] = {
        {"type 999 gives the default", typSeite, 999, standard, false},
        {"type -1 gives the default", typSeite, -1, standard, false},
        {"type 502 is empty", typSeite, 502, QString(), false},
        {"type 101", typSeite, 101, QStringLiteral("Mit einem <B>Girokonto</B>"), true},
        {"a trailing line break is ignored", typSeite + QStringLiteral("\r\n"), 102, QStringLiteral("Mit einem <B>Bargeldkonto</B>"), true},
        {"the bare line selects the same", QStringLiteral("Kontotyp auswählen"), 999, standard, false},
        {"required numeric parameter", KontoHilfeUeberschrift(QStringLiteral("Online-Parameter")), 111, pflicht + QStringLiteral("Hier werden"), true},
        {"plain numeric parameter", KontoHilfeUeberschrift(QStringLiteral("Online-Parameter")), 11, QStringLiteral("Hier werden"), true},
        {"parameter number out of range", KontoHilfeUeberschrift(QStringLiteral("Online-Parameter")), -3, QString(), false},
        {"points programme", KontoHilfeUeberschrift(QStringLiteral("Bankdaten, Zugangsart")), 102,
         QStringLiteral("<B>Pflichtfeld:</B> Bitte wählen Sie hier die Art Ihres Punktekontos aus."), false},
        {"the FinTS heading with its blank", KontoHilfeUeberschrift(QStringLiteral("Bankdaten, Zugangsart ")), 1,
         QStringLiteral("Mit dieser Funktion können Sie ein Konto aus einem bestehenden FinTS"), true},
        {"unknown number under a known heading", KontoHilfeUeberschrift(QStringLiteral("Sparplan")), 77, QString(), false},
        {"unknown heading", QStringLiteral("Gibt es nicht"), 1, QString(), false},
        {"any number on the access change", KontoHilfeUeberschrift(QStringLiteral("Online Zugangsart bearbeiten")), 42,
         QStringLiteral("Bitte klicken Sie <B>Weiter</B>"), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString t = KontoHilfeText(f.heading, f.nummer);
        if (f.praefix)
            EXPECT_TRUE(t.startsWith(f.erwartet)) << t.toStdString();
        else
            EXPECT_EQ(t, f.erwartet);
    }
    // The exemption text keeps the figures it is specified with (today they are 1000 and 2000 EUR).
    EXPECT_TRUE(KontoHilfeText(KontoHilfeUeberschrift(QStringLiteral("Freistellungs-Betrag")), 1).contains(QStringLiteral("1421€")));
}

TEST(KontoFormeln, SavingsPlanPayout)
{
    // One year: twelve payments of 100 earn 3 % for 12, 11, down to 1 months, which is 100 x 0.03
    // x 78 / 12 = 19.50, together 1219.50. Three years: 1219.50 x (1 + 1.03 + 1.0609) = 3769.35.
    // The 30 months count as 2.5 years in the exponent. A rate of 0 gives 0, not the sum of the
    // payments.
    struct Fall {
        const char* name;
        int monate;
        double zahlung, zins, erwartet;
    } const faelle[] = {
        {"one year", 12, 100, 3, 1219.50},
        {"three years", 36, 100, 3, 3769.35},
        {"a fraction of years", 30, 50, 2.5, 1548.94},
        {"no months", 0, 100, 3, 0},
        {"no payment", 12, 0, 3, 0},
        {"no rate", 12, 100, 0, 0},
        // 0.25 x 18.5 = 4.625 exactly: the tie goes to the even cent.
        {"tie down to even", 12, 0.25, 100, 4.62},
        {"tie up to even", 12, 0.75, 100, 13.88},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both sides are compared in cents, so the binary form of an amount such as 3769.35 plays
        // no part.
        EXPECT_EQ(toCents(SparplanErgebnis(f.monate, f.zahlung, f.zins)), toCents(f.erwartet));
    }
}

TEST(KontoFormeln, ContractEndClipsToTheMonthEnd)
{
    // A day the target month lacks becomes its last day: 31 January plus one month is 29 February
    // in 2024 but 28 February in 2023. Zero months give back the start itself.
    struct Fall {
        QDate start;
        int monate;
        QDate ende;
    } const faelle[] = {
        {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},
        {QDate(2023, 1, 31), 1, QDate(2023, 2, 28)},
        {QDate(2023, 3, 31), 11, QDate(2024, 2, 29)},
        {QDate(2024, 5, 15), 36, QDate(2027, 5, 15)},
        {QDate(2024, 5, 15), 0, QDate(2024, 5, 15)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.start.toString().toStdString());
        // VertragsEnde takes and returns day numbers, hence the conversion on both sides.
        EXPECT_EQ(dateFromDayNumber(VertragsEnde(f.monate, toDayNumber(f.start))), f.ende);
    }
    // 500 + 24 x 100 + 50 = 2950: the two single amounts count once, the instalment once for each
    // month.
    EXPECT_EQ(KlKrGesamtBetrag(500, 24, 100, 50), 2950);
}

TEST(KontoFormeln, TermUnitCodesPerType)
{
    // The same code means different units for different types: -1 is months for 206 but no unit
    // for 202, and 0 is years for 206 but months for 202. A code can't be read without its account
    // type.
    struct Fall {
        const char* name;
        int typ;
        // The list for 202 starts with a blank, so months stand at position 1 and get code 0; the
        // list for 206 starts with months, which get -1. A unit missing from its list would come
        // out as -2, which no row expects.
        int code;
        LaufzeitEinheit einheit;
        int monateVon3;
    } const faelle[] = {
        {"savings plan months", 206, -1, LaufzeitEinheit::Monate, 3},
        {"savings plan years", 206, 0, LaufzeitEinheit::Jahre, 36},
        {"fixed deposit none", 202, -1, LaufzeitEinheit::Keine, 0},
        {"fixed deposit months", 202, 0, LaufzeitEinheit::Monate, 3},
        {"fixed deposit years", 202, 1, LaufzeitEinheit::Jahre, 36},
        {"small loan payments", 302, 2, LaufzeitEinheit::Zahlungen, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(LaufzeitEinheitAusCode(f.typ, f.code), f.einheit);
        EXPECT_EQ(LaufzeitTypCode(f.typ, f.einheit), f.code) << "every reader decodes what the page stored";
        // The term is cut to whole units before it is converted: 3.7 years are 3 x 12 = 36 months,
        // not 44. No unit and a number of payments both give 0 months.
        EXPECT_EQ(LaufzeitInMonaten(3.7, f.einheit), f.monateVon3);
        // The code is the position in the page's list minus one.
        EXPECT_EQ(LaufzeitEinheiten(f.typ, true).indexOf(f.einheit == LaufzeitEinheit::Keine ? QString()
                                                         : f.einheit == LaufzeitEinheit::Monate ? QStringLiteral("Monat(e)")
                                                         : f.einheit == LaufzeitEinheit::Jahre  ? QStringLiteral("Jahr(e)")
                                                                                                : QStringLiteral("Zahlung(en)"))
                      - 1,
                  f.code);
    }
}

TEST(KontoFormeln, PageValueCodings)
{
    // The text always has four places here, two for the month and two for the year's last digits.
    // A missing part is filled with two blanks, so the other keeps its position.
    struct Gueltig {
        QString monat, jahr, text;
    } const gueltig[] = {
        {QStringLiteral("07"), QStringLiteral("2003"), QStringLiteral("0703")},
        {QString(), QString(), QStringLiteral("    ")},
        {QStringLiteral("12"), QStringLiteral("2031"), QStringLiteral("1231")},
        {QStringLiteral("07"), QString(), QStringLiteral("07  ")},
    };
    for (const Gueltig& g : gueltig)
        EXPECT_EQ(GueltigBisText(g.monat, g.jahr), g.text);
    // The expiry years follow today, not a list that ended in 2015.
    const QStringList jahre = GueltigBisJahre(2026);
    // The list reaches from five years back to fifteen years ahead of the year passed in.
    EXPECT_EQ(jahre.first(), QStringLiteral("2021"));
    EXPECT_EQ(jahre.last(), QStringLiteral("2041"));

    // The two switches add up like bits, 1 for the first and 2 for the second, so both together
    // give 3.
    EXPECT_EQ(WarnungTyp(false, false), 0);
    EXPECT_EQ(WarnungTyp(true, false), 1);
    EXPECT_EQ(WarnungTyp(false, true), 2);
    EXPECT_EQ(WarnungTyp(true, true), 3);

    // The check for taken names is handed in as a function, so the naming rule can be tested
    // without a database.
    const QSet<QString> vorhanden{QStringLiteral("Girokonto Musterbank"), QStringLiteral("Girokonto Musterbank (2)"), QStringLiteral("Bargeldkonto")};
    const auto existiert = [&](const QString& n) { return vorhanden.contains(n); };
    EXPECT_EQ(DefaultKontoname(QStringLiteral("Girokonto"), QStringLiteral("Sparkasse"), existiert), QStringLiteral("Girokonto Sparkasse"));
    // Counting starts at 2 and goes on to the first free name: the plain name and "(2)" are taken,
    // which leaves "(3)".
    EXPECT_EQ(DefaultKontoname(QStringLiteral("Girokonto"), QStringLiteral("Musterbank"), existiert), QStringLiteral("Girokonto Musterbank (3)"));
    EXPECT_EQ(DefaultKontoname(QStringLiteral("Bargeldkonto"), QString(), existiert), QStringLiteral("Bargeldkonto  (2)"));

    // 195.583 DEM divided by the fixed rate of 1.95583 is 100 EUR. Amounts are read the German
    // way, with a dot for thousands and a decimal comma. Another currency and unreadable text both
    // give 0, so a caller can't tell them from an empty card.
    struct Karte {
        QString text, waehrung;
        double euro;
    } const karten[] = {
        {QStringLiteral("195,583"), QStringLiteral("DEM"), 100.0},
        {QStringLiteral("1.000,00"), QStringLiteral("EUR"), 1000.0},
        {QStringLiteral("50,00"), QStringLiteral("USD"), 0.0},
        {QStringLiteral("kein Betrag"), QStringLiteral("EUR"), 0.0},
    };
    for (const Karte& k : karten)
        EXPECT_EQ(toCents(GeldkartenBetragInEUR(k.text, k.waehrung)), toCents(k.euro)) << k.text.toStdString();

    // The last four digits stay and each digit before them becomes a star. Blanks are kept, so the
    // grouping survives, and a number of three digits has nothing to mask.
    EXPECT_EQ(MaskierteKartennummer(QStringLiteral("4111111111111111")), QStringLiteral("************1111"));
    EXPECT_EQ(MaskierteKartennummer(QStringLiteral("4111 1111 1111 1234")), QStringLiteral("**** **** **** 1234"));
    EXPECT_EQ(MaskierteKartennummer(QStringLiteral("123")), QStringLiteral("123"));
}
