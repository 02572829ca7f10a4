#include "data/dzo/uKeyValue.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace px {

namespace {
const QChar kSep(tKeyValueBearbeitung::Separator);

// A key ("S<section>_<name>_<index>=", section and index only when not 0), built on the stack:
// requests and answers are read and written key by key, a dozen times per booking of an import.
class TKey {
public:
    TKey(const QString& name, int index, int section)
    {
        if (section != 0) {
            m_b.append(u'S');
            Zahl(section);
            m_b.append(u'_');
        }
        m_b.append(reinterpret_cast<const char16_t*>(name.constData()), name.size());
        if (index != 0) {
            m_b.append(u'_');
            Zahl(index);
        }
        m_b.append(u'=');
    }
    QStringView View() const { return QStringView(m_b.constData(), m_b.size()); }

private:
    void Zahl(int n)
    {
        char t[16];
        const auto r = std::to_chars(t, t + sizeof t, n);
        for (const char* p = t; p != r.ptr; ++p)
            m_b.append(char16_t(*p));
    }
    QVarLengthArray<char16_t, 64> m_b;
};
} // namespace

namespace {
// Room for any text NumberText writes.
constexpr int kZahlRaum = 40;

// Amounts and dates carry few decimals: when value * 10^k is a whole number below 10^15 in double
// arithmetic, that number is the value rounded to 15 significant digits (one rounding of the
// product is off by at most 0.12 of a unit), and printed as such it is what the general formatter
// gives. From 0.001 on and below 10^14 that formatter writes no exponent. The text ends at the end
// of the room; its length, or -1 where the general formatter must write it.
qsizetype ZahlText(double value, char16_t (&b)[kZahlRaum])
{
    const double betrag = std::fabs(value);
    if (value == 0 && !std::signbit(value)) {
        b[kZahlRaum - 1] = u'0';
        return 1;
    }
    if (!(betrag >= 1e-3 && betrag < 1e14))
        return -1;
    static constexpr double kZehner[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    for (int k = 0; k < 16; ++k) {
        const double m = betrag * kZehner[k];
        if (m >= 1e15)
            break;
        if (m != std::floor(m))
            continue;
        char16_t* const ende = b + kZahlRaum;
        char16_t* z = ende;
        auto ziffern = static_cast<std::uint64_t>(m);
        // The decimals without their trailing zeros, then the whole part.
        int stellen = k;
        while (stellen > 0 && ziffern % 10 == 0) {
            ziffern /= 10;
            --stellen;
        }
        for (int i = 0; i < stellen; ++i) {
            *--z = char16_t(u'0' + ziffern % 10);
            ziffern /= 10;
        }
        if (stellen > 0)
            *--z = u',';
        do {
            *--z = char16_t(u'0' + ziffern % 10);
            ziffern /= 10;
        } while (ziffern != 0);
        if (value < 0)
            *--z = u'-';
        return ende - z;
    }
    return -1;
}

// Whole numbers as QString::number writes them, at the end of the room.
qsizetype GanzText(std::int64_t value, char16_t (&b)[kZahlRaum])
{
    char t[24];
    const auto r = std::to_chars(t, t + sizeof t, value);
    const qsizetype n = r.ptr - t;
    std::copy(t, r.ptr, b + kZahlRaum - n);
    return n;
}

QStringView Ende(const char16_t (&b)[kZahlRaum], qsizetype n) { return QStringView(b + kZahlRaum - n, n); }
} // namespace

QString tKeyValueBearbeitung::FloatToText(double value)
{
    char16_t b[kZahlRaum];
    if (const qsizetype n = ZahlText(value, b); n >= 0)
        return Ende(b, n).toString();
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString tKeyValueBearbeitung::IntegerToText(std::int64_t value)
{
    char16_t b[kZahlRaum];
    return Ende(b, GanzText(value, b)).toString();
}

bool tKeyValueBearbeitung::TextToFloat(QStringView text, double& value)
{
    // The decimal separator in force is the comma; a point is no decimal separator here.
    if (text.isEmpty())
        return false;
    // Records carry their numbers as written by FloatToText: a sign, digits and one comma are read
    // without the locale machinery, to the same value.
    if (text.size() < 64) {
        char b[64];
        int n = 0;
        bool schlicht = true, komma = false;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= u'0' && u <= u'9')
                b[n++] = char(u);
            else if (u == u',' && !komma) {
                komma = true;
                b[n++] = '.';
            } else if (u == u'-' && n == 0)
                b[n++] = '-';
            else {
                schlicht = false;
                break;
            }
        }
        double v = 0;
        if (schlicht) {
            const auto r = std::from_chars(b, b + n, v);
            if (r.ec == std::errc() && r.ptr == b + n && std::isfinite(v)) {
                value = v;
                return true;
            }
        }
    }
    if (text.contains(QLatin1Char('.')))
        return false;
    QString t = text.trimmed().toString();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // "nan" and "inf" parse, but are no amounts.
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool tKeyValueBearbeitung::Clear()
{
    // Keeps the allocation: an answer built again and again grows only once.
    m_text.resize(0);
    return true;
}

bool tKeyValueBearbeitung::SetText(const QString& text)
{
    m_text = text;
    return true;
}

qsizetype tKeyValueBearbeitung::FindKey(QStringView key) const
{
    if (m_text.isEmpty() || key.isEmpty())
        return -1;
    if (m_text.startsWith(key))
        return 0;
    // The key counts only at the start of an entry.
    for (qsizetype from = 1;;) {
        const qsizetype pos = m_text.indexOf(key, from);
        if (pos < 0)
            return -1;
        if (m_text[pos - 1] == kSep)
            return pos - 1;
        from = pos + 1;
    }
}

bool tKeyValueBearbeitung::Find(QStringView key, QString& value) const
{
    const qsizetype pos = FindKey(key);
    if (pos < 0)
        return false;
    const qsizetype start = pos == 0 && m_text.startsWith(key) ? key.size() : pos + 1 + key.size();
    const qsizetype end = m_text.indexOf(kSep, start);
    value = end < 0 ? m_text.mid(start) : m_text.mid(start, end - start);
    return true;
}

void tKeyValueBearbeitung::Append(QStringView key, QStringView value)
{
    // A separator inside a value would let outside text add entries of its own.
    if (value.contains(kSep)) {
        QString clean = value.toString();
        clean.replace(kSep, QLatin1Char(' '));
        Append(key, clean);
        return;
    }
    const bool erstes = m_text.isEmpty();
    if (erstes && m_text.capacity() < 256)
        // A request of a booking runs to a few hundred characters: grown once, not entry by entry.
        m_text.reserve(256);
    // Separator, key and value in one step.
    const qsizetype alt = m_text.size();
    m_text.resize(alt + (erstes ? 0 : 1) + key.size() + value.size());
    QChar* z = m_text.data() + alt;
    if (!erstes)
        *z++ = kSep;
    std::copy(key.begin(), key.end(), z);
    std::copy(value.begin(), value.end(), z + key.size());
}

void tKeyValueBearbeitung::Remove(QStringView key)
{
    const qsizetype pos = FindKey(key);
    if (pos < 0)
        return;
    const bool first = pos == 0 && m_text.startsWith(key);
    const qsizetype valueStart = first ? key.size() : pos + 1 + key.size();
    qsizetype end = m_text.indexOf(kSep, valueStart);
    if (end < 0)
        end = m_text.size();
    // The first entry leaves its following separator in place; later ones take the one in front.
    m_text.remove(pos, end - pos);
}

bool tKeyValueBearbeitung::AddText(const QString& name, QStringView value, int index, int section)
{
    if (name.isEmpty())
        return false;
    Append(TKey(name, index, section).View(), value);
    return true;
}

bool tKeyValueBearbeitung::AddStringSec(const QString& name, const QString& value, int index, int section)
{
    return AddText(name, value, index, section);
}

bool tKeyValueBearbeitung::AddIntegerIdx(const QString& name, std::int32_t value, int index)
{
    char16_t b[kZahlRaum];
    return AddText(name, Ende(b, GanzText(value, b)), index, 0);
}

bool tKeyValueBearbeitung::AddFloatSec(const QString& name, double value, int index, int section)
{
    char16_t b[kZahlRaum];
    if (const qsizetype n = ZahlText(value, b); n >= 0)
        return AddText(name, Ende(b, n), index, section);
    return AddText(name, FloatToText(value), index, section);
}

bool tKeyValueBearbeitung::AddBooleanIdx(const QString& name, bool value, int index)
{
    return AddStringSec(name, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), index, 0);
}

bool tKeyValueBearbeitung::SetStringIdx(const QString& name, const QString& value, int index)
{
    if (name.isEmpty())
        return false;
    const TKey key(name, index, 0);
    Remove(key.View());
    Append(key.View(), value);
    return true;
}

bool tKeyValueBearbeitung::SetIntegerIdx(const QString& name, std::int32_t value, int index)
{
    return SetStringIdx(name, IntegerToText(value), index);
}

bool tKeyValueBearbeitung::SetFloat(const QString& name, double value)
{
    return SetStringIdx(name, FloatToText(value), 0);
}

bool tKeyValueBearbeitung::SetBoolean(const QString& name, bool value)
{
    return SetStringIdx(name, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), 0);
}

bool tKeyValueBearbeitung::KeyExistsSec(const QString& name, int index, int section) const
{
    if (name.isEmpty())
        return false;
    return FindKey(TKey(name, index, section).View()) >= 0;
}

QString tKeyValueBearbeitung::GetStringSec(const QString& name, int index, int section) const
{
    QString v;
    if (name.isEmpty() || !Find(TKey(name, index, section).View(), v))
        return {};
    return v;
}

QString tKeyValueBearbeitung::GetStringIdxDef(const QString& name, const QString& def, int index) const
{
    if (name.isEmpty())
        return {};
    QString v;
    return Find(TKey(name, index, 0).View(), v) ? v : def;
}

std::int32_t tKeyValueBearbeitung::GetIntegerIdx(const QString& name, int index) const
{
    if (name.isEmpty())
        return 0;
    return GetIntegerIdxDef(name, NoInteger, index);
}

std::int32_t tKeyValueBearbeitung::GetIntegerIdxDef(const QString& name, std::int32_t def, int index) const
{
    if (name.isEmpty())
        return 0;
    QString v;
    if (!Find(TKey(name, index, 0).View(), v))
        return def;
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : def;
}

double tKeyValueBearbeitung::GetFloatSec(const QString& name, double def, int index, int section) const
{
    if (name.isEmpty())
        return def;
    QString v;
    double d = def;
    if (!Find(TKey(name, index, section).View(), v) || !TextToFloat(v, d))
        return def;
    return d;
}

bool tKeyValueBearbeitung::GetBooleanIdx(const QString& name, int index) const
{
    if (name.isEmpty())
        return false;
    QString v;
    if (!Find(TKey(name, index, 0).View(), v))
        return false;
    return v == QLatin1String("TRUE") || v == QLatin1String("1");
}

bool tKeyValueBearbeitung::GetBooleanDef(const QString& name, bool def) const
{
    if (name.isEmpty())
        return false;
    QString v;
    if (!Find(TKey(name, 0, 0).View(), v))
        return def;
    if (v == QLatin1String("TRUE") || v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("FALSE") || v == QLatin1String("0"))
        return false;
    return def;
}

TKeyValueLeser::TKeyValueLeser(const tKeyValueBearbeitung& record) : m_text(record.GetText())
{
    const char16_t sep = tKeyValueBearbeitung::Separator;
    const char16_t* z = reinterpret_cast<const char16_t*>(m_text.constData());
    const qsizetype n = m_text.size();
    // An entry up to its separator, its key up to the first '=', hashed on the way; the value is
    // only searched for its end. The entries are noted first, then placed in a table sized for them.
    struct TEintrag {
        qsizetype von, gleich, ende;
        std::uint32_t h;
    };
    QVarLengthArray<TEintrag, 32> eintraege;
    for (qsizetype von = 0; von < n;) {
        std::uint32_t h = kHashStart;
        qsizetype gleich = -1, i = von;
        for (; i < n && z[i] != sep; ++i) {
            if (z[i] == u'=') {
                gleich = i;
                i = std::find(z + i + 1, z + n, sep) - z;
                break;
            }
            h = (h ^ z[i]) * kHashFaktor;
        }
        if (gleich > von)
            eintraege.append({von, gleich, i, h});
        von = i + 1;
    }
    qsizetype groesse = 64;
    while (groesse < 2 * eintraege.size())
        groesse *= 2;
    m_plaetze.resize(groesse);
    for (const TEintrag& e : eintraege) {
        const QStringView key(z + e.von, e.gleich - e.von);
        for (qsizetype k = qsizetype(e.h) & (groesse - 1);; k = (k + 1) & (groesse - 1)) {
            TPlatz& p = m_plaetze[k];
            if (p.key.isEmpty()) {
                p.key = key;
                p.wert = QStringView(z + e.gleich + 1, e.ende - e.gleich - 1);
                p.h = e.h;
                break;
            }
            if (p.h == e.h && p.key == key)
                break;
        }
    }
}

const QStringView* TKeyValueLeser::Find(const TSchluessel& key) const
{
    const qsizetype maske = m_plaetze.size() - 1;
    for (qsizetype i = qsizetype(key.h) & maske;; i = (i + 1) & maske) {
        const TPlatz& p = m_plaetze[i];
        if (p.key.isEmpty())
            return nullptr;
        if (p.h == key.h && p.key.size() == key.n) {
            qsizetype k = 0;
            while (k < key.n && p.key[k].unicode() == static_cast<unsigned char>(key.s[k]))
                ++k;
            if (k == key.n)
                return &p.wert;
        }
    }
}

QString TKeyValueLeser::Text(const TSchluessel& key, const QString& def) const
{
    const QStringView* v = Find(key);
    return v ? v->toString() : def;
}

std::int32_t TKeyValueLeser::Int(const TSchluessel& key, std::int32_t def) const
{
    const QStringView* v = Find(key);
    if (!v)
        return def;
    // Plain digits, as the record writes numbers, are read without the locale machinery.
    const qsizetype start = !v->isEmpty() && v->front() == u'-' ? 1 : 0;
    if (v->size() > start && v->size() - start <= 9) {
        std::int32_t n = 0;
        qsizetype i = start;
        for (; i < v->size() && v->at(i) >= u'0' && v->at(i) <= u'9'; ++i)
            n = n * 10 + (v->at(i).unicode() - u'0');
        if (i == v->size())
            return start ? -n : n;
    }
    bool ok = false;
    const int n = v->trimmed().toInt(&ok);
    return ok ? n : def;
}

double TKeyValueLeser::Float(const TSchluessel& key, double def) const
{
    const QStringView* t = Find(key);
    double v = def;
    return t && tKeyValueBearbeitung::TextToFloat(*t, v) ? v : def;
}

bool TKeyValueLeser::Bool(const TSchluessel& key) const
{
    const QStringView* v = Find(key);
    return v && (*v == u"TRUE" || *v == u"1");
}

bool TKeyValueLeser::BoolDef(const TSchluessel& key, bool def) const
{
    const QStringView* v = Find(key);
    if (!v)
        return def;
    if (*v == u"TRUE" || *v == u"1")
        return true;
    if (*v == u"FALSE" || *v == u"0")
        return false;
    return def;
}

bool tKeyValueBearbeitung::RemoveKeyIdx(const QString& name, int index)
{
    if (name.isEmpty())
        return false;
    Remove(TKey(name, index, 0).View());
    return true;
}

} // namespace px
