#pragma once
// C libraries that print numbers with printf (the spreadsheet writer) follow the C locale of the
// thread, and Qt sets the user's at start: a German user got "416,67" in a number cell. While one of
// these lives, this thread prints numbers with the decimal point; the process locale stays as it is.
#include <locale.h>

namespace px {

class TCZahlenLocale {
public:
    TCZahlenLocale()
    {
        locale_t basis = duplocale(uselocale(locale_t(nullptr)));
        m_c = basis ? newlocale(LC_NUMERIC_MASK, "C", basis) : locale_t(nullptr);
        if (!m_c && basis)
            freelocale(basis);
        if (m_c)
            m_alt = uselocale(m_c);
    }
    ~TCZahlenLocale()
    {
        if (!m_c)
            return;
        uselocale(m_alt);
        freelocale(m_c);
    }
    TCZahlenLocale(const TCZahlenLocale&) = delete;
    TCZahlenLocale& operator=(const TCZahlenLocale&) = delete;

private:
    locale_t m_c = locale_t(nullptr);
    locale_t m_alt = locale_t(nullptr);
};

} // namespace px
