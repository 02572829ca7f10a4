#pragma once
// Export of the wage-tax library "steuer2005" (loaded by file name with QLibrary, resolved by name).
//
// getGEHALT(request) -> answer
//   request: zero-terminated ISO-8859-1 XML text with the root GEHALTSRECHNER; the library only
//            reads it during the call (a null pointer gives an error answer).
//   answer:  zero-terminated ISO-8859-1 XML text, never null. It belongs to the calling thread: it
//            stays valid until that thread calls getGEHALT again, the thread ends or the library
//            is unloaded. A call on another thread leaves it alone. The caller copies it and frees
//            nothing.
// Any text may be sent: a request that is not a readable GEHALTSRECHNER document (malformed, over
// 1 MiB, values nested deeper than 16 elements) gets the error answer with MELDUNG 0x1000.
// Calls from several threads may overlap; the library serialises them.

#if defined(_WIN32)
#define PX_STEUER_EXPORT __declspec(dllexport)
#else
#define PX_STEUER_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
PX_STEUER_EXPORT const char* getGEHALT(const char* request);
}
