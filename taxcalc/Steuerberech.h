#pragma once
// Public interface of the income-tax library "taxcalc" (a shared library loaded by file name).
//
//   double Steuerberech(<44 arguments>)
//     One estimate for one household and tax year. Returns the refund of income tax, solidarity
//     surcharge and church tax (negative: back payment) in the tax year's currency.
//     A call that cannot be computed as asked (invalid marital status, a tax year outside the years
//     the library carries, more than 12
//     children, a number that is not finite, a missing or damaged tree file, any other failure)
//     returns NaN, never a partly computed result, and never lets an exception out; the reason
//     is then available through SteuerberechFehlertext until the same thread's next call.
//
//   int SteuerberechFehlertext(char* puffer, int groesse)
//     Copies the German text of the error of the calling thread's last call, UTF-8 and zero-terminated, into the
//     caller's buffer (cut to fit when too small) and returns the text's full length in bytes
//     without the terminating zero; 0 when the last call succeeded. A null buffer or size 0 only
//     returns the length.
//
//   int SteuerberechJahre(int* von, int* bis)
//     The tax years whose law the library carries in full, every rule of its computation as that
//     year's law has it: writes the first and the last of them (a null pointer is skipped) and
//     returns the number of years. Steuerberech refuses any other year.
//
// Calls are serialised inside the library; one estimate runs at a time. Each thread sees the
// error text of its own last call.
//
// Callers that load the library resolve the names into the pointer types below; they are derived
// from the declarations, so a changed argument list changes them too.
#include <cstdint>

#if defined(_WIN32)
#define PX_TAXCALC_EXPORT __declspec(dllexport)
#else
#define PX_TAXCALC_EXPORT __attribute__((visibility("default")))
#endif

// The first and last tax year of SteuerberechJahre. The tariff of later years and a few of their
// amounts are in the library's constants, but their allowances, deductions and the flat-rate tax
// on capital income are not: a figure for such a year would not be that year's law.
inline constexpr std::int32_t kSteuerberechErstesJahr = 2000;
inline constexpr std::int32_t kSteuerberechLetztesJahr = 2006;

extern "C" {

PX_TAXCALC_EXPORT double Steuerberech(std::int32_t Familienstand, std::uint8_t HaushaltOhneHilfe,
                                 double GeburtstagStpfl, double GeburtstagEhepartner, std::int32_t KiStSatzStpfl,
                                 std::int32_t KiStSatzEhepartner, std::int32_t KinderUnter18,
                                 std::int32_t KinderInAusbildung, std::int32_t KinderUeber18Andere,
                                 std::uint8_t AltersrenteStpfl, std::uint8_t AltersrenteEhepartner,
                                 std::uint8_t SVPflichtigStpfl, std::uint8_t SVPflichtigEhepartner,
                                 std::uint8_t AltersvorsorgeStpfl, std::uint8_t AltersvorsorgeEhepartner,
                                 std::int32_t BruttolohnStpfl, std::int32_t BruttolohnEhepartner,
                                 std::int32_t WerbungskostenStpfl, std::int32_t WerbungskostenEhepartner,
                                 std::int32_t KapitalertraegeStpfl, std::int32_t KapitalertraegeEhepartner,
                                 std::int32_t AusgabenKapitalStpfl, std::int32_t AusgabenKapitalEhepartner,
                                 std::int32_t SonstigeEinkuenfteStpfl, std::int32_t SonstigeEinkuenfteEhepartner,
                                 std::int32_t AgBUnbeschraenkt, std::int32_t AgBZumutbar, std::int32_t Parteispenden,
                                 std::int32_t SpendenKirchlich, std::int32_t SpendenWissenschaftlich,
                                 std::int32_t Pflegeversicherung, std::int32_t RiesterBeitraege,
                                 std::int32_t RiesterZulage, std::int32_t VersicherungMitKapitalwahl,
                                 std::int32_t VersicherungOhneKapitalwahl, std::int32_t Schulgeld,
                                 std::int32_t SonderausgabenUnbeschraenkt, std::int32_t Progressionsvorbehalt,
                                 double Vorauszahlungen, std::int32_t Berechnungsjahr, double RuerupBeitraege,
                                 std::uint8_t KVSteuerfreiStpfl, std::uint8_t KVSteuerfreiEhepartner,
                                 double ArbeitgeberbeitraegeRV);

PX_TAXCALC_EXPORT std::int32_t SteuerberechFehlertext(char* puffer, std::int32_t groesse);

PX_TAXCALC_EXPORT std::int32_t SteuerberechJahre(std::int32_t* von, std::int32_t* bis);

} // extern "C"

using TSteuerberech = decltype(&Steuerberech);
using TSteuerberechFehlertext = decltype(&SteuerberechFehlertext);
using TSteuerberechJahre = decltype(&SteuerberechJahre);
