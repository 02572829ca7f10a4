#pragma once
// What the netbank tests and benchmark share: a connection that is always up, and a request run
// through the library's buffer contract as an outside program calls it.
#include "data/dzo/uKeyValue.h"
#include "services/common/Dialup.h"
#include "services/common/ServiceProtocol.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <cstring>

namespace px::test {

class AlwaysOnline : public services::ConnectionProbe {
public:
    bool Available() override { return true; }
    bool Query(int& flags) override
    {
        flags = 2;
        return true;
    }
    bool Dial() override { return true; }
    void HangUp() override {}
};

// The entries joined with the protocol's separator into a buffer of this size (or the request's
// own size plus the spare, when no size is given); the answer read back from it.
inline tKeyValueBearbeitung RunRequest(services::ServiceProtocol& p, const QStringList& entries, int size = 0, int spare = 0)
{
    QByteArray buffer = entries.join(QChar(3)).toUtf8();
    if (size <= 0)
        size = int(buffer.size()) + spare;
    buffer.resize(size, '\0');
    char* address = buffer.data();
    std::int32_t n = size;
    p.Run(&address, &n);
    tKeyValueBearbeitung kv;
    kv.SetText(QString::fromUtf8(buffer.constData(), qsizetype(strnlen(buffer.constData(), std::size_t(size)))));
    return kv;
}

} // namespace px::test
