#pragma once
// The connection settings of the program's ini file: [DZOAllgemein] Default names the section
// [DZO<n>] with DBType and the connection keys, whose values may hold placeholders "@Name@".
#include "platform/IniFile.h"

#include <QStringList>
#include <memory>

namespace px {

class TVXDzoIni {
public:
    explicit TVXDzoIni(const QString& iniFile);
    QString GetDefault() const;
    QString GetDbType() const;
    // Every key of [DZO<section>] but DBType with a non-empty value, placeholders replaced, as "Key=Value".
    void ReadParams(const QString& section, QStringList& target) const;
    // "Name=Value" lines; the caller fills them.
    QStringList Placeholders;
    // Replaces each placeholder in one pass over the value: a replacement is never searched again,
    // so a path holding "@Password@" stays as it is.
    QString ReplacePlaceholders(const QString& value) const;
    // Why the file could not be read (too large, unreadable); empty when it was read.
    QString ErrorText() const { return m_ini.errorString(); }
    QString FileName() const { return m_ini.fileName(); }
    bool SectionExists(const QString& section) const { return m_ini.sectionExists(QStringLiteral("DZO") + section); }

private:
    platform::IniFile m_ini;
};

} // namespace px
