// Prints the installed data folder as the program placed where this one runs would find it.
#include "platform/Paths.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("%s\n", qPrintable(px::platform::installDataDir()));
    return 0;
}
