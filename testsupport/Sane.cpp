#include "testsupport/Sane.h"

#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <link.h>

namespace px::test {
namespace {

void HalteTestBackend()
{
    static const bool gehalten = [] {
        void* sane = dlopen("libsane.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (!sane)
            return false;
        char ordner[4096] = {};
        const bool ok = dlinfo(sane, RTLD_DI_ORIGIN, ordner) == 0;
        dlclose(sane);
        if (!ok)
            return false;
        const QByteArray pfad = QByteArray(ordner) + "/sane/libsane-test.so.1";
        return dlopen(pfad.constData(), RTLD_LAZY | RTLD_NODELETE) != nullptr;
    }();
    (void)gehalten;
}

} // namespace

QString SaneNur(const QByteArray& backends)
{
    static QTemporaryDir ordner;
    QFile conf(ordner.filePath(QStringLiteral("dll.conf")));
    if (conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        conf.write(backends);
    conf.close();
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(ordner.path()));
    if (backends.contains("test"))
        HalteTestBackend();
    return ordner.path();
}

} // namespace px::test
