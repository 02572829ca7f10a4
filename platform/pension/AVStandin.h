#pragma once
// The stand-in for the pension tariff calculator ("AVProxy") and the savings-plan library
// ("Korvani"): shared libraries loaded by file name, every export extern "C" with integers and
// pointers only, 1 meaning success. Their answers are the byte streams of the pension records.
// Providers, tariffs, funds and savings plans are fictional demonstration data; allowances and the
// special-expense deduction follow §§ 10a, 79-86 EStG of the year asked.
#include <cstdint>

#if defined(_WIN32)
#define PX_AV_EXPORT __declspec(dllexport)
#else
#define PX_AV_EXPORT __attribute__((visibility("default")))
#endif

namespace px::pension {
// Where the access code lives: an installation setting (HKEY_LOCAL_MACHINE store) with this
// default, read by the program and by the stand-in alike.
inline constexpr const char* kZugangscodeSchluessel = "Software\\Korvani\\AVProxy";
inline constexpr const char* kZugangscodeName = "Zugangscode";
inline constexpr int kZugangscodeStandard = 4711;

// Fault modes of the stand-in's test API.
enum TAVFehlerArt : std::int32_t {
    avfKeiner = 0,
    avfFehler1003 = 1,   // avEinzelergebnis answers 1003 with a calculation error for the tariff
    avfFehler1004 = 2,   // avEinzelergebnis answers 1004 for the tariff
    avfZuLang = 3,       // the next answer does not fit the caller's buffer
    avfAbgeschnitten = 4, // the next answer is cut in the middle of a record
    avfInitVerweigert = 5, // avInit refuses
    avfErgebnis7 = 6,    // avEinzelergebnis answers 7 for the tariff
};
// avEinzelergebnis's result when the answer would not fit the output buffer.
inline constexpr int kAVPufferZuKlein = 2;
} // namespace px::pension

extern "C" {
using TAVTestFehler = std::int32_t (*)(std::int32_t art, std::int32_t tarifId);
// Test API: sets a fault mode (tariff 0: every tariff); avfKeiner clears all.
PX_AV_EXPORT std::int32_t avTestFehler(std::int32_t art, std::int32_t tarifId);
// Test API: the number of tariffs of each product type (default 8).
PX_AV_EXPORT std::int32_t avTestTarifeJeArt(std::int32_t anzahl);
// Test API of the savings-plan library: the next result carries these capitals (guaranteed, forecast).
PX_AV_EXPORT std::int32_t rkTestErgebnis(double garantiert, double prognose);
// Test API of the savings-plan library: the next calls (of either function) answer 0.
PX_AV_EXPORT std::int32_t rkTestFehler(std::int32_t anzahl);
}
