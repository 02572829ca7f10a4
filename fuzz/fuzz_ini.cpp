// The ini reader and the connection settings on any file content.
#include "data/database/uVXDzoIni.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <unistd.h>

namespace {

QString IniPath()
{
    // Kept to the very end, for the clean-up at exit.
    static const QString* path = [] {
        auto* p = new QString(QDir::tempPath() + QStringLiteral("/px_fuzz_ini_%1.ini").arg(::getpid()));
        std::atexit([] { QFile::remove(*path); });
        return p;
    }();
    return *path;
}

void ReadAll()
{
    const px::platform::IniFile ini(IniPath());
    for (const QString& section : ini.sections()) {
        ini.sectionExists(section);
        ini.readSectionValues(section);
        const QStringList lines = ini.readSectionValues(section);
        for (const QString& key : ini.readSection(section)) {
            // The first line of the key, found without case, against the reader's lookups by the key
            // as written and as folded.
            QString first;
            for (const QString& line : lines)
                if (QStringView(line).left(line.indexOf(QLatin1Char('='))).compare(key, Qt::CaseInsensitive) == 0) {
                    first = line.mid(line.indexOf(QLatin1Char('=')) + 1);
                    break;
                }
            if (ini.readString(section, key) != first || ini.readString(section.toCaseFolded(), key.toCaseFolded()) != first)
                std::abort();
            ini.readInteger(section, key);
            ini.readBool(section, key);
            ini.valueExists(section, key);
        }
    }
    px::TVXDzoIni dzo(IniPath());
    dzo.Placeholders << QStringLiteral("Path=/tmp") << QStringLiteral("Password=x");
    const QString def = dzo.GetDefault();
    dzo.GetDbType();
    QStringList params;
    dzo.ReadParams(def, params);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile f(IniPath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // Refusing a file with an exception is an answer too; only a crash is a finding.
    try {
        ReadAll();
    } catch (const std::exception&) {
    }
    return 0;
}
