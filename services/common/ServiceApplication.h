#pragma once
// The Qt application a service library needs in a caller that has none (a C program): the system's
// network state and the banking layer's dialogs live in one. The library makes it once, a widget
// application only on the process's main thread as Qt requires, and it stays for the life of the
// process; a caller's own application is used as it stands.
#include <QCoreApplication>

namespace px::services {

// Makes the widget application (only called where a screen is reachable).
using WidgetApplicationFactory = QCoreApplication* (*)(int& argc, char** argv);

// The application after the call. With a factory, the application made is a widget application
// when the call runs on the main thread and the system has a screen for it (QT_QPA_PLATFORM, DISPLAY
// or WAYLAND_DISPLAY), else a plain one.
QCoreApplication* EnsureApplication(WidgetApplicationFactory widgets = nullptr);
// True when the application was made by the library (its thread runs no event loop of the caller).
bool OwnApplication();
// True when the system names a screen for a widget application (QT_QPA_PLATFORM, DISPLAY or
// WAYLAND_DISPLAY).
bool ScreenReachable();

} // namespace px::services
