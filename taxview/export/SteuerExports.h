#pragma once
// The exports of the shared library "taxview". Texts are zero-terminated UTF-8. The library is
// loaded by file name, one call at a time per process; a second call while one runs gets the busy
// answer -2. No exception crosses these functions.
#include <cstdint>

#if defined(_WIN32)
#define PX_TAXVIEW_EXPORT __declspec(dllexport)
#else
#define PX_TAXVIEW_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// The tax years of the database, newest first, joined with "|", into years, and the database used
// into dbPath (which may name the database on the way in). The number of years; 0 when there are
// none (both buffers untouched); -1 when the answer does not fit the buffer sizes given (nothing
// written) or on a failure; -2 when the path given is too long or another call runs.
PX_TAXVIEW_EXPORT std::int32_t Steuer_GetYears(char* years, char* dbPath, std::int32_t yearsSize, std::int32_t dbPathSize);

// The tax preview window, modal. parent is the caller's QWidget* (null: none; the value 1: on top of
// all windows, without an owner). 1 computed (result2 the refund, negative a back payment), -4 not
// computable (results 0.0), -2 an error, no QApplication, a path too long or a call already running.
PX_TAXVIEW_EXPORT std::int32_t Steuer_ShowEx(void* parent, double* result1, double* result2, const char* dbPath,
                                             std::uint16_t* yearShown);
// The year's refund without any window; year 0 keeps the database's current year.
PX_TAXVIEW_EXPORT std::int32_t Steuer_CalcEx(std::int32_t year, double* result1, double* result2, const char* dbPath);
PX_TAXVIEW_EXPORT std::int32_t Steuer_Show(void* parent, double* result1, double* result2);
PX_TAXVIEW_EXPORT std::int32_t Steuer_Calc(std::int32_t year, double* result1, double* result2);
// The tax years the preview computes, from and to: those whose law the income-tax library and the
// preview's own allowances carry in full. 1; -4 when there is none (no income-tax library, or one
// that names no years), both left 0; -2 when another call runs. Any other year is not computed:
// Steuer_CalcEx answers -4 for it and the window says which years it computes.
PX_TAXVIEW_EXPORT std::int32_t Steuer_GetRange(std::int32_t* from, std::int32_t* to);
// The command-line start: "1" opens on top, anything else normally.
PX_TAXVIEW_EXPORT void Steuer_Run(void* window, void* instance, const char* commandLine, std::int32_t showCommand);

using TSteuer_GetYears = std::int32_t (*)(char*, char*, std::int32_t, std::int32_t);
using TSteuer_ShowEx = std::int32_t (*)(void*, double*, double*, const char*, std::uint16_t*);
using TSteuer_CalcEx = std::int32_t (*)(std::int32_t, double*, double*, const char*);
using TSteuer_Show = std::int32_t (*)(void*, double*, double*);
using TSteuer_Calc = std::int32_t (*)(std::int32_t, double*, double*);
using TSteuer_Run = void (*)(void*, void*, const char*, std::int32_t);
using TSteuer_GetRange = std::int32_t (*)(std::int32_t*, std::int32_t*);
}

#ifdef __cplusplus
#include <functional>
namespace px::taxview {
class TFormSteuer;
// How Steuer_ShowEx runs the window (exec); tests replace it. Returns the former one.
using TModalLauf = std::function<int(TFormSteuer& form)>;
TModalLauf SetModalLauf(TModalLauf lauf);
// The income-tax library the exports use; empty: beside the module (tests point at a build).
void SetSteuerBibliothek(const char* path);
} // namespace px::taxview
#endif
