#pragma once
// Export of the wage-tax library "steuer2005" (loaded by file name with QLibrary, resolved by name).
//
// getGEHALT(request) -> answer
//   request: zero-terminated ISO-8859-1 XML text with the root GEHALTSRECHNER; the library only
//            reads it during the call (a null pointer gives an error answer).
//   answer:  zero-terminated ISO-8859-1 XML text, never null. It belongs to the library: it stays
//            valid until the next call of getGEHALT or until the library is unloaded. The caller
//            copies it at once and frees nothing.
// Calls are serialised inside the library, but the answer buffer is shared: a caller on another
// thread may overwrite it, so callers must not overlap.

#if defined(_WIN32)
#define PX_STEUER_EXPORT __declspec(dllexport)
#else
#define PX_STEUER_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
PX_STEUER_EXPORT const char* getGEHALT(const char* request);
}
