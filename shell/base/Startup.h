#pragma once
#include <QStringList>

namespace px::shell {
// Runs the start-up of the process-wide settings before the main window exists.
void startProgram(const QStringList& arguments);
}
