// The banking layer's PIN/TAN dialog as a program of its own, for a caller of the banking library
// whose process cannot show it: the typed value goes to standard output (a pipe of the library),
// exit code 1 when the user broke the entry off.
//   pxbankgeheimnis PIN|TAN
#include "platform/CoreDumps.h"
#include "services/netbank/NbGeheimnis.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    px::platform::disableCoreDumps();
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 2 || (a[1] != QLatin1String("PIN") && a[1] != QLatin1String("TAN")))
        return 2;
    QString value;
    if (!px::services::netbank::AskInThisProcess(a[1], value))
        return 1;
    QByteArray out = value.toUtf8() + '\n';
    const bool written = std::fwrite(out.constData(), 1, size_t(out.size()), stdout) == size_t(out.size()) && std::fflush(stdout) == 0;
    out.fill('\0');
    value.fill(QLatin1Char(' '));
    return written ? 0 : 1;
}
