// Build tool: turns the Bundesbank bank-code file into the installed bank directory "Banken.hb3".
#include "base/BankDirectory.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s <blz file> <Banken.hb3>\n", argv[0]);
        return 2;
    }
    QString reason;
    const auto rows = px::ReadBundesbankFile(args[1], &reason);
    if (!rows || !px::SaveBankDirectory(args[2], *rows, &reason)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(reason));
        return 1;
    }
    return 0;
}
