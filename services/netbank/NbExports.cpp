// The exports of the banking library. Each one catches everything: no exception crosses the border.
#include "services/common/ServiceApplication.h"
#include "services/netbank/NbFunktionen.h"

#include <QApplication>

#include <cstdint>

#define PX_NETBANK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The banking layer's PIN/TAN dialog needs a widget application; one that the library made ends
// with the library, not with the dialog's window.
QCoreApplication* WidgetApplication(int& argc, char** argv)
{
    auto* app = new QApplication(argc, argv);
    app->setQuitOnLastWindowClosed(false);
    return app;
}

px::services::netbank::TNetbank& Library()
{
    static px::services::netbank::TNetbank lib(px::services::netbank::InstallierteUmgebung());
    return lib;
}

} // namespace

PX_NETBANK_EXPORT void netbankFunction(char** buffer, std::int32_t* size)
{
    try {
        px::services::EnsureApplication(WidgetApplication);
        Library().Protocol().Run(buffer, size);
    } catch (...) {
        // Only the library's start can fail here; the caller's buffer stays as it was.
        qWarning("netbank: the library could not start");
    }
}

PX_NETBANK_EXPORT std::int32_t IniCallBack(void*)
{
    return 0;
}

PX_NETBANK_EXPORT void MD5GetByte(std::int32_t, std::int32_t, std::int32_t)
{
    try {
        px::tKeyValueBearbeitung answer;
        answer.AddInteger(QStringLiteral("RC"), 0);
        Library().Protocol().ReplyOutsideCall(answer);
    } catch (...) {
        qWarning("netbank: MD5GetByte failed");
    }
}
