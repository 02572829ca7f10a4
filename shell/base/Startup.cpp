/*
 * Defines startProgram with an empty body, so calling it changes nothing.
 */
#include "shell/base/Startup.h"

namespace px::shell {
void startProgram(const QStringList&) {}
}
