#include "platform/CodePage.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <string>
#include <vector>

namespace px::platform {
namespace {

// iconv_open loads the code page's module (a dlopen) and iconv_close unloads it again: each thread
// keeps its converters open, so that reading many small texts does not load a module for each.
class Converters {
public:
    ~Converters()
    {
        for (const Item& i : m_items)
            iconv_close(i.cd);
    }
    // A converter in its initial state, or (iconv_t)-1.
    iconv_t get(const char* to, const char* from)
    {
        for (const Item& i : m_items) {
            if (i.to == to && i.from == from) {
                iconv(i.cd, nullptr, nullptr, nullptr, nullptr);
                return i.cd;
            }
        }
        const iconv_t cd = iconv_open(to, from);
        if (cd != reinterpret_cast<iconv_t>(-1))
            m_items.push_back({to, from, cd});
        return cd;
    }

private:
    struct Item {
        std::string to, from;
        iconv_t cd;
    };
    std::vector<Item> m_items;
};

struct Iconv {
    iconv_t cd;
    Iconv(const char* to, const char* from)
    {
        thread_local Converters converters;
        cd = converters.get(to, from);
    }
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

// Converts one unit at a time on failure so a single bad character costs only itself.
QByteArray convert(const QByteArray& in, const char* to, const char* from, const QByteArray& replacement,
                   int unitSize)
{
    Iconv ic(to, from);
    if (!ic.ok())
        return {};
    QByteArray out;
    out.reserve(in.size() * 2 + 16);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    char buf[4096];
    while (inLeft > 0) {
        char* outPtr = buf;
        size_t outLeft = sizeof buf;
        const size_t r = iconv(ic.cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buf, static_cast<qsizetype>(sizeof buf - outLeft));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: skip one input unit and put the replacement in its place
            const size_t skip = std::min<size_t>(static_cast<size_t>(unitSize), inLeft);
            inPtr += skip;
            inLeft -= skip;
            out.append(replacement);
            iconv(ic.cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* outPtr = buf;
    size_t outLeft = sizeof buf;
    iconv(ic.cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buf, static_cast<qsizetype>(sizeof buf - outLeft));
    return out;
}

} // namespace

const char* codePageName(CodePage cp)
{
    switch (cp) {
    case CodePage::Windows1252: return "CP1252";
    case CodePage::Latin1: return "ISO-8859-1";
    case CodePage::Cp437: return "CP437";
    case CodePage::Cp850: return "CP850";
    case CodePage::Utf16LE: return "UTF-16LE";
    case CodePage::Utf8: return "UTF-8";
    }
    return "UTF-8";
}

QByteArray encode(const QString& text, CodePage cp)
{
    if (cp == CodePage::Utf8)
        return text.toUtf8();
    if (cp == CodePage::Utf16LE) {
        QByteArray out;
        out.reserve(text.size() * 2);
        for (QChar c : text) {
            out.append(static_cast<char>(c.unicode() & 0xFF));
            out.append(static_cast<char>(c.unicode() >> 8));
        }
        return out;
    }
    // Feed UTF-32 so one input unit is always one character.
    const QList<uint> ucs4 = text.toUcs4();
    QByteArray in(reinterpret_cast<const char*>(ucs4.constData()), ucs4.size() * 4);
    return convert(in, codePageName(cp), "UTF-32LE", QByteArray("?"), 4);
}

QString decode(const QByteArray& bytes, CodePage cp)
{
    if (cp == CodePage::Utf8)
        return QString::fromUtf8(bytes);
    if (cp == CodePage::Latin1)
        return QString::fromLatin1(bytes);
    if (cp == CodePage::Utf16LE) {
        QString s;
        s.reserve(bytes.size() / 2);
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            s.append(QChar(static_cast<char16_t>(static_cast<uchar>(bytes[i]) |
                                                 (static_cast<uchar>(bytes[i + 1]) << 8))));
        return s;
    }
    // The single-byte code pages all hold ASCII as it is: plain text needs no converter.
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    const QByteArray utf8 = convert(bytes, "UTF-8", codePageName(cp), QByteArray("\xEF\xBF\xBD"), 1);
    return QString::fromUtf8(utf8);
}

bool utf8PieceValid(QByteArray& rest, QByteArrayView piece)
{
    const QByteArray pruefen = rest + piece.toByteArray();
    qsizetype ende = pruefen.size();
    for (int k = 1; k <= 3 && k <= pruefen.size(); ++k) {
        const uchar c = uchar(pruefen[pruefen.size() - k]);
        if ((c & 0xC0) == 0xC0) {
            const int laenge = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            if (laenge > k)
                ende = pruefen.size() - k;
            break;
        }
        if ((c & 0xC0) != 0x80)
            break;
    }
    rest = pruefen.mid(ende);
    return QByteArrayView(pruefen).first(ende).isValidUtf8();
}

} // namespace px::platform
