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
    QString ReplacePlaceholders(const QString& value) const;

private:
    platform::IniFile m_ini;
};

} // namespace px
