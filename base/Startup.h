#pragma once
#include <QStringList>

namespace px::shell {
// Runs the start-up before the main window exists: the parameter object (command line or
// "start.par" beside the program), "gui.par", the global start-up settings, and the exception
// reporter for Qt's critical messages and for std::terminate. arguments as
// QCoreApplication::arguments() gives them.
void startProgram(const QStringList& arguments);
// The counterpart at the end of the process ("--- Programmende --- ", handlers restored).
void endProgram();

// Sends Qt's critical and fatal messages and uncaught exceptions to the exception reporter;
// installed by startProgram, removed by endProgram.
void installExceptionReporter();
void removeExceptionReporter();
} // namespace px::shell
