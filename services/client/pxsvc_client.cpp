// Loads a service library by file name as an outside program does, passes each request in a buffer
// this program owns and prints the answer, one entry a line. "--" between entries starts the next
// request to the same loaded library; an empty line ends each answer but the last.
//   pxsvc-client [--size N] <library file> <entry> Key=Value... [-- Key=Value...]...
// The exit code is that of the last answer: 0 when its RC is 0, 1 for any other answer, 2 when
// nothing was answered.
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <vector>

using EntryFn = void (*)(char**, std::int32_t*);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int size = 64 * 1024;
    if (args.size() >= 2 && args.first() == QStringLiteral("--size")) {
        size = args.at(1).toInt();
        args = args.mid(2);
    }
    if (args.size() < 2 || size < 1) {
        std::fprintf(stderr, "usage: pxsvc-client [--size N] <library file> <entry> Key=Value...\n");
        return 2;
    }
    void* lib = dlopen(args.at(0).toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto entry = reinterpret_cast<EntryFn>(dlsym(lib, args.at(1).toLatin1().constData()));
    if (!entry) {
        std::fprintf(stderr, "no export %s\n", qPrintable(args.at(1)));
        dlclose(lib);
        return 2;
    }
    QList<QStringList> requests(1);
    for (const QString& a : args.mid(2)) {
        if (a == QLatin1String("--"))
            requests.append(QStringList());
        else
            requests.last().append(a);
    }
    int rc = 2;
    for (qsizetype r = 0; r < requests.size(); ++r) {
        if (r > 0)
            std::printf("\n");
        const QByteArray request = requests[r].join(QChar(3)).toUtf8();
        std::vector<char> buffer(std::size_t(size), '\0');
        std::memcpy(buffer.data(), request.constData(), std::size_t(qMin<qsizetype>(request.size(), size - 1)));
        char* address = buffer.data();
        std::int32_t bufferSize = size;
        entry(&address, &bufferSize);

        const QByteArray answer(buffer.data(), qsizetype(strnlen(buffer.data(), buffer.size())));
        rc = 2;
        for (const QByteArray& line : answer.split('\3')) {
            std::printf("%s\n", line.constData());
            if (line.startsWith("RC="))
                rc = line.mid(3) == "0" ? 0 : 1;
        }
        std::fflush(stdout);
    }
    dlclose(lib);
    return rc;
}
