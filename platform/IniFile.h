#pragma once
// A Windows-style ini file ("[Section]", "Key=Value"): sections and keys compare without case,
// values are taken as written. Read and written in Windows-1252 unless told otherwise.
#include "platform/CodePage.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

namespace px::platform {

class IniFile {
public:
    // Settings files stay small; a larger file is refused as a whole (it reads as empty, writers
    // leave it alone) and errorString() says why.
    static constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;

    explicit IniFile(const QString& path, CodePage cp = CodePage::Windows1252);

    QString fileName() const { return m_path; }
    bool exists() const;
    // Why the file could not be read; empty when it was read or does not exist.
    QString errorString() const { return m_error; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    // "0" is false, any other number true; a non-number gives the default.
    bool readBool(const QString& section, const QString& key, bool def = false) const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList readSection(const QString& section) const;       // key names
    QStringList readSectionValues(const QString& section) const; // "Key=Value" lines

    // Writers change the file at once (through a temporary file); false when it cannot be written.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool deleteKey(const QString& section, const QString& key);

    // Re-reads the file (other writers may have changed it).
    void reload();

    // A key of the key table: the section's index and the key as written.
    struct KeyRef {
        size_t section;
        QString key;
    };

private:
    struct Entry {
        QString key;
        QString value;
        QString raw; // comment or blank line when key is empty
        bool first = false; // the first of its key in the section: the one a lookup finds
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };
    const Section* find(const QString& section) const;
    Section* find(const QString& section);
    // The entry index of key's first entry in s, -1 when there is none.
    qsizetype entryIndex(const Section& s, const QString& key) const;
    const Entry* entry(const Section& s, const QString& key) const;
    void indexSections();
    bool save();

    QString m_path;
    CodePage m_cp;
    QString m_error;
    std::vector<Section> m_sections; // first section has an empty name: lines before any header
    QHash<KeyRef, size_t> m_sectionIndex; // (0, name without case) -> its first section
    // (section, key without case) -> the key's first entry in that section, plus one; one table for
    // the whole file, so that a file of many small sections costs no table per section.
    QHash<KeyRef, size_t> m_keyIndex;
    // Section (high half) and entry of the key found last. Atomic, so that one file may be read from
    // several threads; a copy starts without it.
    struct Hint {
        std::atomic<quint64> at{~quint64(0)};
        Hint() = default;
        Hint(const Hint&) {}
        Hint& operator=(const Hint&)
        {
            at.store(~quint64(0), std::memory_order_relaxed);
            return *this;
        }
    };
    mutable Hint m_hint;
};

size_t qHash(const IniFile::KeyRef& k, size_t seed = 0) noexcept;
bool operator==(const IniFile::KeyRef& a, const IniFile::KeyRef& b) noexcept;

} // namespace px::platform
