#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <iterator>

namespace px::platform {

// Keys hash and compare without case and without a folded copy of each key: a file of many keys
// would otherwise allocate one per key when it is read.
size_t qHash(const IniFile::KeyRef& k, size_t seed) noexcept
{
    // An ASCII key is folded on the stack; beyond ASCII (or very long) it is folded as the comparison folds it.
    char16_t klein[64];
    const qsizetype n = k.key.size();
    bool ascii = n <= qsizetype(std::size(klein));
    for (qsizetype i = 0; ascii && i < n; ++i) {
        const char16_t u = k.key.at(i).unicode();
        ascii = u < 0x80;
        klein[i] = u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
    }
    return ascii ? qHash(QStringView(klein, n), seed ^ k.section) : qHash(k.key.toCaseFolded(), seed ^ k.section);
}

namespace {

// Folding keeps the length, so keys of other lengths differ. Most keys of a file have the same
// length and differ early: ASCII is compared here, and only a pair beyond ASCII goes to the full
// comparison (from the start, so that a surrogate pair is folded whole).
bool sameKey(const QString& a, const QString& b) noexcept
{
    if (a.size() != b.size())
        return false;
    const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
    for (qsizetype i = 0, n = a.size(); i < n; ++i) {
        const char16_t u = x[i];
        const char16_t v = y[i];
        if (u == v)
            continue;
        if (u >= 0x80 || v >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        const char16_t klein = u | 0x20;
        if (klein != (v | 0x20) || klein < 'a' || klein > 'z')
            return false;
    }
    return true;
}

constexpr quint64 kNoHint = ~quint64(0);

} // namespace

bool operator==(const IniFile::KeyRef& a, const IniFile::KeyRef& b) noexcept
{
    return a.section == b.section && sameKey(a.key, b.key);
}

IniFile::IniFile(const QString& path, CodePage cp) : m_path(path), m_cp(cp) { reload(); }

bool IniFile::exists() const { return QFileInfo::exists(m_path); }

void IniFile::reload()
{
    m_sections.clear();
    m_sections.push_back({});
    m_error.clear();
    QFile f(m_path);
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(m_path, f.errorString());
        return;
    }
    // The size a read returns, not the one the folder reports: devices and pipes report none. Read
    // in pieces: one read of the cap would set aside its 8 MB for every file, however small.
    QByteArray bytes;
    char piece[16 * 1024];
    while (bytes.size() <= kMaxFileSize) {
        const qint64 n = f.read(piece, std::min<qint64>(sizeof piece, kMaxFileSize + 1 - bytes.size()));
        if (n <= 0)
            break;
        bytes.append(piece, n);
    }
    if (bytes.size() > kMaxFileSize) {
        m_error = QStringLiteral("Die Datei \"%1\" ist zu groß für eine Einstellungsdatei (mehr als %2 MB).")
                      .arg(m_path)
                      .arg(kMaxFileSize / (1024 * 1024));
        return;
    }
    const QString text = decode(bytes, m_cp);
    // Lines are looked at in place: only the keys and values kept are copied out of the text.
    const QStringView all(text);
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype nl = all.indexOf(QLatin1Char('\n'), pos);
        const bool last = nl < 0;
        if (last)
            nl = all.size();
        QStringView line = all.mid(pos, nl - pos);
        pos = nl + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (last && line.isEmpty())
            break;
        const QStringView t = line.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            m_sections.push_back({t.mid(1, t.size() - 2).trimmed().toString(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || t.startsWith(QLatin1Char(';'))) {
            m_sections.back().entries.push_back({QString(), QString(), line.toString()});
            continue;
        }
        m_sections.back().entries.push_back({line.left(eq).trimmed().toString(), line.mid(eq + 1).toString(), QString()});
    }
    indexSections();
}

// Lookups go through indexes, so that reading every key of a large file stays linear.
void IniFile::indexSections()
{
    m_sectionIndex.clear();
    m_keyIndex.clear();
    size_t eintraege = 0;
    for (const Section& s : m_sections)
        eintraege += s.entries.size();
    m_keyIndex.reserve(qsizetype(eintraege));
    // Backwards, so that the first of several equal names wins, as a search from the top would.
    for (size_t i = m_sections.size(); i-- > 0;)
        if (!m_sections[i].name.isEmpty())
            m_sectionIndex.insert({0, m_sections[i].name}, i);
    // Forwards, one lookup a key: a slot still 0 is new, and its key the first of its name.
    for (size_t i = 0; i < m_sections.size(); ++i) {
        for (size_t k = 0; k < m_sections[i].entries.size(); ++k) {
            Entry& e = m_sections[i].entries[k];
            if (e.key.isEmpty())
                continue;
            size_t& slot = m_keyIndex[{i, e.key}];
            e.first = slot == 0;
            if (e.first)
                slot = k + 1;
        }
    }
    m_hint.at.store(kNoHint, std::memory_order_relaxed);
}

qsizetype IniFile::entryIndex(const Section& s, const QString& key) const
{
    const size_t si = size_t(&s - m_sections.data());
    // A section read key after key finds each key right after the one before, without the table.
    const quint64 hint = m_hint.at.load(std::memory_order_relaxed);
    if (hint != kNoHint && hint >> 32 == si) {
        const size_t next = size_t(hint & 0xFFFFFFFFu) + 1;
        if (next < s.entries.size() && s.entries[next].first && sameKey(s.entries[next].key, key)) {
            m_hint.at.store(hint + 1, std::memory_order_relaxed);
            return qsizetype(next);
        }
    }
    const auto it = m_keyIndex.constFind({si, key});
    if (it == m_keyIndex.cend())
        return -1;
    const size_t k = *it - 1;
    m_hint.at.store(quint64(si) << 32 | quint64(k), std::memory_order_relaxed);
    return qsizetype(k);
}

const IniFile::Entry* IniFile::entry(const Section& s, const QString& key) const
{
    const qsizetype i = entryIndex(s, key);
    return i < 0 ? nullptr : &s.entries[size_t(i)];
}

const IniFile::Section* IniFile::find(const QString& section) const
{
    const auto it = m_sectionIndex.constFind({0, section});
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[*it];
}

IniFile::Section* IniFile::find(const QString& section)
{
    return const_cast<Section*>(static_cast<const IniFile*>(this)->find(section));
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    if (const Section* s = find(section))
        if (const Entry* e = entry(*s, key))
            return e->value;
    return def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const QString v = readString(section, key).trimmed();
    bool ok = false;
    int n = v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? v.mid(2).toInt(&ok, 16) : v.toInt(&ok);
    if (!ok && v.startsWith(QLatin1Char('$')))
        n = v.mid(1).toInt(&ok, 16);
    return ok ? n : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString& section) const { return find(section) != nullptr; }

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    const Section* s = find(section);
    return s && entry(*s, key);
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section& s : m_sections)
        if (!s.name.isEmpty())
            out << s.name;
    return out;
}

QStringList IniFile::readSection(const QString& section) const
{
    QStringList out;
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty())
                out << e.key;
    return out;
}

QStringList IniFile::readSectionValues(const QString& section) const
{
    QStringList out;
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty())
                out << e.key + QLatin1Char('=') + e.value;
    return out;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    Section* s = find(section);
    if (!s) {
        m_sections.push_back({section, {}});
        m_sectionIndex.insert({0, section}, m_sections.size() - 1);
        s = &m_sections.back();
    }
    if (const qsizetype i = entryIndex(*s, key); i >= 0) {
        s->entries[size_t(i)].value = value;
        return save();
    }
    // Keep trailing blank lines after the new entry.
    auto pos = s->entries.end();
    while (pos != s->entries.begin() && std::prev(pos)->key.isEmpty() && std::prev(pos)->raw.trimmed().isEmpty())
        --pos;
    s->entries.insert(pos, {key, value, QString()});
    indexSections(); // linear, as the save below is
    return save();
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    Section* s = find(section);
    if (!s)
        return true;
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
        if (!it->key.isEmpty() && it->key.compare(key, Qt::CaseInsensitive) == 0) {
            s->entries.erase(it);
            indexSections();
            return save();
        }
    }
    return true;
}

bool IniFile::save()
{
    // What could not be read is not written over.
    if (!m_error.isEmpty())
        return false;
    QString text;
    for (const Section& s : m_sections) {
        if (!s.name.isEmpty())
            text += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const Entry& e : s.entries)
            text += (e.key.isEmpty() ? e.raw : e.key + QLatin1Char('=') + e.value) + QStringLiteral("\r\n");
    }
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(encode(text, m_cp));
    return f.commit();
}

} // namespace px::platform
