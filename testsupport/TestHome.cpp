#include "testsupport/TestHome.h"

namespace px::test {

TempHome::TempHome() : m_previous(qgetenv("PENNOX_HOME"))
{
    qputenv("PENNOX_HOME", m_dir.path().toLocal8Bit());
}

TempHome::~TempHome() { qputenv("PENNOX_HOME", m_previous); }

QString sourceDataDir(const QString& subsystem)
{
    return QStringLiteral(PX_SOURCE_DIR "/") + subsystem + QStringLiteral("/tests/data");
}

} // namespace px::test
