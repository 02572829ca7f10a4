#pragma once
// Figures as every benchmark writes and reads them: in the C locale's form ("84.3"), whatever locale
// the user runs in. The program under test keeps the user's locale (QApplication takes it from LANG),
// so that a benchmark under de_DE measures what a German user gets; only the formatting or reading
// call itself switches to the C locale, on its own thread, and switches back.
#include <locale.h>

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace px::bench {

inline locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

// The C locale on the calling thread while it lives.
class TCZahlen {
public:
    TCZahlen() : m_vorher(uselocale(CLocale())) {}
    ~TCZahlen() { uselocale(m_vorher); }
    TCZahlen(const TCZahlen&) = delete;
    TCZahlen& operator=(const TCZahlen&) = delete;

private:
    locale_t m_vorher;
};

// printf, fprintf and a formatted std::string in the C locale's form.
[[gnu::format(printf, 1, 2)]] inline int Druck(const char* format, ...)
{
    TCZahlen c;
    va_list a;
    va_start(a, format);
    const int n = std::vprintf(format, a);
    va_end(a);
    return n;
}

[[gnu::format(printf, 2, 3)]] inline int DruckIn(std::FILE* f, const char* format, ...)
{
    TCZahlen c;
    va_list a;
    va_start(a, format);
    const int n = std::vfprintf(f, format, a);
    va_end(a);
    return n;
}

[[gnu::format(printf, 1, 2)]] inline std::string Format(const char* format, ...)
{
    TCZahlen c;
    va_list a, b;
    va_start(a, format);
    va_copy(b, a);
    const int n = std::vsnprintf(nullptr, 0, format, a);
    va_end(a);
    std::string s(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(s.data(), s.size() + 1, format, b);
    va_end(b);
    return s;
}

// A number for SQL text or a file: the shortest form that reads back exactly ("39083", "-12.5").
inline std::string Zahl(double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A number written in the C locale's form, the whole text (blanks around it allowed); false for
// anything else, "84,3" among it.
inline bool Lies(const char* text, double& wert)
{
    char* rest = nullptr;
    const double v = strtod_l(text, &rest, CLocale());
    if (rest == text)
        return false;
    while (*rest == ' ' || *rest == '\t' || *rest == '\n' || *rest == '\r')
        ++rest;
    if (*rest)
        return false;
    wert = v;
    return true;
}

// As atof, in the C locale's form: the leading number of the text, 0 for none.
inline double Wert(const char* text) { return strtod_l(text, nullptr, CLocale()); }
inline double Wert(const std::string& text) { return Wert(text.c_str()); }

} // namespace px::bench
