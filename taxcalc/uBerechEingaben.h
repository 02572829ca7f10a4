#pragma once
// The inputs of one household and tax year, as the export stores them in the calculation object.
// Amounts are whole units unless marked; dates are day numbers (0 = none). Index = spouse index.
#include <array>
#include <cstddef>
#include <cstdint>

namespace px::taxcalc {

enum : std::uint8_t {
    rfSozialversicherungspflichtig = 1,  // subject to social insurance
    rfAltersvorsorge = 2,                // pension entitlement without social insurance
    rfAltersrente = 4,                   // statutory old-age pension drawn
};

struct TBerechEingaben {
    int Familienstand = 0;  // 1 single, 2 married, 3 widowed in the previous year
    bool HaushaltOhneHilfe = false;
    double GeburtstagStpfl = 0.0;
    double GeburtstagEhepartner = 0.0;
    std::array<int, 2> ReliKennungen{};
    std::array<int, 2> BundeslandKennungen{};
    int KinderUnter18 = 0;  // tenths of children
    int KinderInAusbildung = 0;
    int KinderUeber18Andere = 0;
    std::array<std::uint8_t, 2> RentenFlagsProEhegatte{};
    std::array<bool, 2> KVSteuerfreiProEhegatte{};
    std::array<int, 2> KapitalertraegeProEhegatte{};
    std::array<int, 2> AusgabenKapitalProEhegatte{};
    std::array<int, 2> SonstigeEinkuenfteProEhegatte{};
    // Gross wage (floating point) and income-related expenses of persons 1 and 2.
    std::array<double, 2> Bruttolohn{};
    std::array<int, 2> Werbungskosten{};
    int AgBUnbeschraenkt = 0;
    int AgBZumutbar = 0;
    int Parteispenden = 0;
    int SpendenKirchlich = 0;
    int SpendenWissenschaftlich = 0;
    int Pflegeversicherung = 0;
    int RiesterBeitraege = 0;
    int RiesterZulage = 0;
    int VersicherungMitKapitalwahl = 0;
    int VersicherungOhneKapitalwahl = 0;
    int Schulgeld = 0;
    int SonderausgabenUnbeschraenkt = 0;
    int Progressionsvorbehalt = 0;
    double Vorauszahlungen = 0.0;
    double RuerupBeitraege = 0.0;
    double ArbeitgeberbeitraegeRV = 0.0;

    // Spouse index 1 gives the spouse's value, anything else the taxpayer's.
    static int Ehegatte(int spouse) { return spouse == 1 ? 1 : 0; }
    int ReliKennung(int spouse) const { return ReliKennungen[std::size_t(Ehegatte(spouse))]; }
    int BundeslandKennung(int spouse) const { return BundeslandKennungen[std::size_t(Ehegatte(spouse))]; }
    std::uint8_t RentenFlags(int spouse) const { return RentenFlagsProEhegatte[std::size_t(Ehegatte(spouse))]; }
    bool KVSteuerfrei(int spouse) const { return KVSteuerfreiProEhegatte[std::size_t(Ehegatte(spouse))]; }
    int Kapitalertraege(int spouse) const { return KapitalertraegeProEhegatte[std::size_t(Ehegatte(spouse))]; }
    int AusgabenKapitalertraege(int spouse) const { return AusgabenKapitalProEhegatte[std::size_t(Ehegatte(spouse))]; }
    int SonstigeEinkuenfte(int spouse) const { return SonstigeEinkuenfteProEhegatte[std::size_t(Ehegatte(spouse))]; }
    // Each count of tenths rounds half up on its own.
    int AnzahlKinder() const
    {
        return (KinderUnter18 + 5) / 10 + (KinderInAusbildung + 5) / 10 + (KinderUeber18Andere + 5) / 10;
    }
};

} // namespace px::taxcalc
