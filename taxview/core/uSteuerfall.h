#pragma once
// One tax year of the tax preview: the user's input in six sections, the sums derived from it and the
// results of the last calculation. Field names are the column names of table taxviewer; pairs ending
// in 1 belong to the taxpayer, in 2 to the spouse. Each section is a value that pages copy and compare
// as a whole.
#include <cstdint>

namespace px::taxview {

// An amount together with the tax category whose items add to it.
struct TSteuerBetrag {
    std::int32_t refid = 0;
    double value = 0;
    bool operator==(const TSteuerBetrag&) const = default;
};

struct TSteuerGrunddaten {
    std::uint16_t steuerjahr = 0;
    std::int32_t familienstand = 1; // 1 ledig, 2 verheiratet, 3 verwitwet im Vorjahr
    bool alleinestehend = true;
    double geburtstag1 = 0, geburtstag2 = 0;
    std::int32_t religion1 = 0, religion2 = 0; // church-tax rate 0, 8 or 9
    std::int32_t kinderunter18 = 0;            // children in tenths (a child is 10)
    std::int32_t kinderueber18ausb = 0;
    std::int32_t kinderueber18sonst = 0;
    bool operator==(const TSteuerGrunddaten&) const = default;
};

struct TSteuerEinnahmen {
    double bruttolohn1 = 0, bruttolohn2 = 0;
    double lohnsteuer1 = 0, lohnsteuer2 = 0;
    double soli1 = 0, soli2 = 0;
    double kirchensteuer1 = 0, kirchensteuer2 = 0;
    bool altersbezuege1 = false, altersbezuege2 = false;
    bool sozialversicherung1 = true, sozialversicherung2 = true;
    bool steuerfreizurv1 = false, steuerfreizurv2 = false;
    bool svfreimitvorsorge1 = false, svfreimitvorsorge2 = false;
    bool operator==(const TSteuerEinnahmen&) const = default;
};

struct TSteuerWerbungskosten {
    std::int32_t arbeitkm1 = 0, arbeitkm2 = 0;
    std::int32_t tagemitpkw1 = 0, tagemitpkw2 = 0;
    std::int32_t tagemitsonstigem1 = 0, tagemitsonstigem2 = 0;
    TSteuerBetrag fahrtenaufwendung1{307, 0}, fahrtenaufwendung2{307, 0};
    std::uint8_t dienstreisefahrzeug1 = 0, dienstreisefahrzeug2 = 0;
    std::int32_t dienstreisekm1 = 0, dienstreisekm2 = 0;
    std::int32_t dienstreise24h1 = 0, dienstreise24h2 = 0;
    std::int32_t dienstreise14h1 = 0, dienstreise14h2 = 0;
    std::int32_t dienstreise8h1 = 0, dienstreise8h2 = 0;
    double fahrtkosten1 = 0, fahrtkosten2 = 0; // derived
    TSteuerBetrag kontofuehrung1{300, 16.0}, kontofuehrung2{300, 16.0};
    TSteuerBetrag arbeitsmittel1{301, 0}, arbeitsmittel2{301, 0};
    TSteuerBetrag berufsverbaende1{302, 0}, berufsverbaende2{302, 0};
    TSteuerBetrag bewerbung1{303, 0}, bewerbung2{303, 0};
    TSteuerBetrag haushaltumzug1{304, 0}, haushaltumzug2{304, 0};
    TSteuerBetrag einsatzwechsel1{305, 0}, einsatzwechsel2{305, 0};
    TSteuerBetrag unfall1{306, 0}, unfall2{306, 0};
    TSteuerBetrag erstattungen1{308, 0}, erstattungen2{308, 0};
    double abschreibungen1 = 0, abschreibungen2 = 0; // derived
    double summe1 = 16.0, summe2 = 16.0;             // derived, as the expenses page shows it
    bool operator==(const TSteuerWerbungskosten&) const = default;
};

// selbstarbeit holds the business income and gewerbe the self-employed income, crosswise to their
// names; their categories follow the names (404 and 403).
struct TSteuerWeitereEinkuenfte {
    TSteuerBetrag kapitalsteuerfrei{401, 0};
    TSteuerBetrag werbungskosten{402, 0};
    TSteuerBetrag selbstarbeit{404, 0};
    TSteuerBetrag gewerbe{403, 0};
    TSteuerBetrag landforst{405, 0};
    TSteuerBetrag vermietung{406, 0};
    TSteuerBetrag sonstiges{407, 0};
    std::int32_t summe = 0; // derived
    bool operator==(const TSteuerWeitereEinkuenfte&) const = default;
};

struct TSteuerSonderausgaben {
    TSteuerBetrag abziehbar{501, 0};
    TSteuerBetrag spenden{502, 0};
    TSteuerBetrag schulgeld{503, 0};
    TSteuerBetrag riestereigen{504, 0};
    TSteuerBetrag riesterzulage{505, 0};
    TSteuerBetrag pflegefreiwillig{506, 0};
    TSteuerBetrag vskapitalwahl{507, 0};
    TSteuerBetrag vsohnekapitalwahl{508, 0};
    TSteuerBetrag rueruprente{509, 0};
    TSteuerBetrag steuerfreiagbeitrag{510, 0};
    bool operator==(const TSteuerSonderausgaben&) const = default;
};

struct TSteuerWeitereAbzuege {
    TSteuerBetrag agbelastungen{601, 0};
    TSteuerBetrag andereabzuege{602, 0};
    TSteuerBetrag vorauszahlungen{603, 0};
    TSteuerBetrag progressionsvb{604, 0};
    bool operator==(const TSteuerWeitereAbzuege&) const = default;
};

// Rewritten by every calculation run; stored nowhere.
struct TSteuerErgebnis {
    std::int32_t solisumme = 0;
    std::int32_t werbungskostengesamt1 = 0;
    std::int32_t werbungskostengesamt2 = 0;
    std::int32_t kapitalsteuerfreisumme = 0;
    std::int32_t werbungskostensumme = 0;
    std::int32_t einkuenftesumme = 0;
    std::int32_t agbelastungensumme = 0;
    std::int32_t vorauszahlungensumme = 0;
    std::int32_t progressionsvbsumme = 0;
    std::int32_t spendensumme = 0;
    std::int32_t schulgeldsumme = 0;
    std::int32_t abziehbarsumme = 0;
    std::int32_t vsohnekapitalwahlsumme = 0;
    double erstattung = 0; // refund, negative a back payment
    bool operator==(const TSteuerErgebnis&) const = default;
};

struct TSteuerfall {
    TSteuerGrunddaten grunddaten;
    TSteuerEinnahmen einnahmen;
    TSteuerWerbungskosten werbungskosten;
    TSteuerWeitereEinkuenfte weitereeinkuenfte;
    TSteuerSonderausgaben sonderausgaben;
    TSteuerWeitereAbzuege weitereabzuege;
    TSteuerErgebnis ergebnis;

    bool Verheiratet() const { return grunddaten.familienstand == 2; }
    bool operator==(const TSteuerfall&) const = default;
};

// Every field 0 or false, then the year, "ledig", single, birthdays 01.01.1970, social insurance for
// both, the fixed categories and the year's account-fee flat rate in kontofuehrung and summe.
void InitSteuerfall(TSteuerfall& fall, int steuerjahr);

// The year can be computed: a wage of the taxpayer, of a married spouse, or other income.
bool IsBerechenbar(const TSteuerfall& fall);

// The day number of 01.01.1970, the default birthday.
inline constexpr double kGeburtstagStandard = 25569.0;

} // namespace px::taxview
