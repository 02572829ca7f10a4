// The key=value record on any text: every reader, and values written come back as written.
#include "data/dzo/uKeyValue.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using px::tKeyValueBearbeitung;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    tKeyValueBearbeitung kv;
    kv.SetText(text);
    for (const QString& entry : text.split(QChar(tKeyValueBearbeitung::Separator))) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        kv.KeyExists(name);
        kv.GetString(name);
        kv.GetInteger(name);
        kv.GetFloat(name, 0);
        kv.GetBoolean(name);
        kv.GetStringIdx(name, 1);
        kv.GetFloatSec(name, 0, 2, 3);
        double d = 0;
        tKeyValueBearbeitung::TextToFloat(entry.section(QLatin1Char('='), 1), d);
    }
    if (!text.isEmpty())
        kv.RemoveKey(text.section(QLatin1Char('='), 0, 0));

    // A value with any characters comes back; a separator in it cannot start an entry of its own.
    tKeyValueBearbeitung fresh;
    fresh.AddString(QStringLiteral("Wert"), text);
    fresh.AddInteger(QStringLiteral("Zahl"), 7);
    QString want = text;
    want.replace(QChar(tKeyValueBearbeitung::Separator), QLatin1Char(' '));
    if (fresh.GetString(QStringLiteral("Wert")) != want || fresh.GetInteger(QStringLiteral("Zahl")) != 7)
        std::abort();
    return 0;
}
