#pragma once
// A Windows-style ini file ("[Section]", "Key=Value"): sections and keys compare without case,
// values are taken as written. Read and written in Windows-1252 unless told otherwise.
#include "platform/CodePage.h"

#include <QHash>
#include <QString>
#include <QStringList>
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

private:
    struct Entry {
        QString key;
        QString value;
        QString raw; // comment or blank line when key is empty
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
    QHash<QString, size_t> m_sectionIndex; // folded name -> its first section
    // (section, folded key) -> the key's first entry in that section; one table for the whole file,
    // so that a file of many small sections costs no table per section.
    QHash<QPair<size_t, QString>, size_t> m_keyIndex;
};

} // namespace px::platform
