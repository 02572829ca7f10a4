// Jet LIKE on any pattern and text, checked against the plain recursive definition of the
// wildcards (run only where that one stays fast: few stars, short texts).
#include "data/jet/uJetFunctions.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool ClassAt(const QString& p, qsizetype& pi, QChar c)
{
    qsizetype i = pi + 1;
    bool negate = false;
    if (i < p.size() && p[i] == QLatin1Char('!')) {
        negate = true;
        ++i;
    }
    bool hit = false;
    bool first = true;
    while (i < p.size() && (p[i] != QLatin1Char(']') || first)) {
        first = false;
        if (i + 2 < p.size() && p[i + 1] == QLatin1Char('-') && p[i + 2] != QLatin1Char(']')) {
            hit = hit || (c >= p[i] && c <= p[i + 2]);
            i += 3;
        } else {
            hit = hit || c == p[i];
            ++i;
        }
    }
    pi = i < p.size() ? i + 1 : i;
    return hit != negate;
}

bool Reference(const QString& p, qsizetype pi, const QString& s, qsizetype si, QChar esc)
{
    while (pi < p.size()) {
        const QChar c = p[pi];
        if (!esc.isNull() && c == esc && pi + 1 < p.size()) {
            if (si >= s.size() || s[si] != p[pi + 1])
                return false;
            pi += 2;
            ++si;
            continue;
        }
        if (c == QLatin1Char('*') || c == QLatin1Char('%')) {
            while (pi < p.size() && (p[pi] == QLatin1Char('*') || p[pi] == QLatin1Char('%')))
                ++pi;
            for (qsizetype k = si; k <= s.size(); ++k)
                if (Reference(p, pi, s, k, esc))
                    return true;
            return false;
        }
        if (si >= s.size())
            return false;
        if (c == QLatin1Char('?') || c == QLatin1Char('_'))
            ++pi;
        else if (c == QLatin1Char('#')) {
            if (!s[si].isDigit())
                return false;
            ++pi;
        } else if (c == QLatin1Char('[')) {
            if (!ClassAt(p, pi, s[si]))
                return false;
        } else {
            if (c != s[si])
                return false;
            ++pi;
        }
        ++si;
    }
    return si == s.size();
}

} // namespace

// Input: [escape flag byte] pattern NUL text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QChar esc = data[0] & 1 ? QChar(QLatin1Char('!')) : QChar();
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype cut = rest.indexOf('\0');
    const QString pattern = QString::fromUtf8(cut < 0 ? rest : rest.left(cut));
    const QString text = cut < 0 ? QString() : QString::fromUtf8(rest.mid(cut + 1));
    const bool got = px::jet::JetLike(pattern, text, esc);
    if (pattern.count(QLatin1Char('*')) + pattern.count(QLatin1Char('%')) <= 4 && text.size() <= 64) {
        const QString p = pattern.toCaseFolded();
        const QString s = text.toCaseFolded();
        if (Reference(p, 0, s, 0, esc) != got)
            std::abort();
    }
    return 0;
}
