#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace px::platform {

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
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            m_sections.push_back({t.mid(1, t.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || t.startsWith(QLatin1Char(';'))) {
            m_sections.back().entries.push_back({QString(), QString(), line});
            continue;
        }
        m_sections.back().entries.push_back({line.left(eq).trimmed(), line.mid(eq + 1), QString()});
    }
    indexSections();
}

// Lookups go through indexes, so that reading every key of a large file stays linear.
void IniFile::indexSections()
{
    m_sectionIndex.clear();
    m_keyIndex.clear();
    // Backwards, so that the first of several equal names wins, as a search from the top would.
    for (size_t i = m_sections.size(); i-- > 0;) {
        const Section& s = m_sections[i];
        for (size_t k = s.entries.size(); k-- > 0;)
            if (!s.entries[k].key.isEmpty())
                m_keyIndex.insert({i, s.entries[k].key.toCaseFolded()}, k);
        if (!s.name.isEmpty())
            m_sectionIndex.insert(s.name.toCaseFolded(), i);
    }
}

qsizetype IniFile::entryIndex(const Section& s, const QString& key) const
{
    const auto it = m_keyIndex.constFind({size_t(&s - m_sections.data()), key.toCaseFolded()});
    return it == m_keyIndex.cend() ? -1 : qsizetype(*it);
}

const IniFile::Entry* IniFile::entry(const Section& s, const QString& key) const
{
    const qsizetype i = entryIndex(s, key);
    return i < 0 ? nullptr : &s.entries[size_t(i)];
}

const IniFile::Section* IniFile::find(const QString& section) const
{
    const auto it = m_sectionIndex.constFind(section.toCaseFolded());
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
        m_sectionIndex.insert(section.toCaseFolded(), m_sections.size() - 1);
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
