// taxview-run: opens the tax preview from a command line, as the library's Steuer_Run expects
// ("taxview-run 1" on top of all windows, anything else normally).
#include "taxview/export/SteuerExports.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Steuervorschau"));
    // The library folder of an installation (lib/pennox) or of the build tree (lib), else beside.
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QString datei;
    for (const QString& c : {bin + QStringLiteral("../lib/pennox/taxview.so"), bin + QStringLiteral("../lib/taxview.so"),
                             bin + QStringLiteral("taxview.so")})
        if (QFileInfo::exists(c)) {
            datei = QDir::cleanPath(c);
            break;
        }
    if (datei.isEmpty()) {
        std::fprintf(stderr, "taxview-run: taxview.so not found\n");
        return 1;
    }
    QLibrary lib(datei);
    const auto run = reinterpret_cast<TSteuer_Run>(lib.resolve("Steuer_Run"));
    if (!run) {
        std::fprintf(stderr, "taxview-run: %s\n", qPrintable(lib.errorString()));
        return 1;
    }
    const QByteArray befehl = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    run(nullptr, nullptr, befehl.constData(), 1);
    lib.unload();
    return 0;
}
