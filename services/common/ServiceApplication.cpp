#include "services/common/ServiceApplication.h"


#include <sys/syscall.h>
#include <unistd.h>

namespace px::services {

namespace {

struct Eigene {
    int argc = 1;
    char name[16] = "pxservice";
    char* argv[2] = {name, nullptr};
    QCoreApplication* app = nullptr;
};

// Never destroyed: at the caller's exit Qt's own ends have begun, and an application taken down
// then takes the process with it.
Eigene& Anwendung()
{
    static Eigene* e = new Eigene;
    return *e;
}

bool OnMainThread()
{
    return ::syscall(SYS_gettid) == ::getpid();
}

} // namespace

bool ScreenReachable()
{
    for (const char* v : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(v))
            return true;
    return false;
}

QCoreApplication* EnsureApplication(WidgetApplicationFactory widgets)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        return app;
    Eigene& e = Anwendung();
    if (widgets && OnMainThread() && ScreenReachable())
        e.app = widgets(e.argc, e.argv);
    else
        e.app = new QCoreApplication(e.argc, e.argv);
    return e.app;
}

bool OwnApplication()
{
    return Anwendung().app && QCoreApplication::instance() == Anwendung().app;
}

} // namespace px::services
