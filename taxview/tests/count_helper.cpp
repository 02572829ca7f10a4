// Counts instances up n times and prints each number, one a line.
#include "taxview/core/uSteuerHelpers.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1;
    for (int i = 0; i < n; ++i)
        std::printf("%d\n", px::taxview::CountInstance(true));
    return 0;
}
