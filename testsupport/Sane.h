#pragma once
// SANE for the tests: a configuration folder of the process's own.
#include <QByteArray>
#include <QString>

namespace px::test {

// Points SANE_CONFIG_DIR at one folder of this process whose dll.conf names only the given backends
// (one per line) and returns the folder. The loaded test backend stays mapped to the end: its reader
// thread leaves its buffer behind when a cancel ends it, and a leak report must name the backend
// (cmake/lsan.supp) instead of an unknown module unloaded by sane_exit.
QString SaneNur(const QByteArray& backends);

} // namespace px::test
