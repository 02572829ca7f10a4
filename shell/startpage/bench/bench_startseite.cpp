// The start page built on a file of 1,000,000 bookings (PX_BENCH_BUCHUNGEN for another size) and on
// one of 1,000, each beside the raw SQLCipher floor: keyed open and the first screen's reads done
// plainly (balances of the accounts, the rows of the two standard evaluations). Every figure is the
// median of separate processes, so the peak memory is the page's own.
#include "shell/startpage/bench/StartseitenMessung.h"
#include "shell/startpage/bench/ImportDatei.h"
#include "entities/uEntities.h"
#include "testsupport/BenchSize.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace px::shell::bench;

namespace {

constexpr int kLaeufe = 3;

struct Ergebnis {
    TMessung median;
    bool ok = true;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

Ergebnis Laeufe(const QString& programm, const QString& datei, const char* art)
{
    std::vector<double> oeffnen, seite, spitze;
    Ergebnis e;
    for (int i = 0; i < kLaeufe; ++i) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(programm, {QStringLiteral("--messen"), datei, QString::fromLatin1(art)});
        p.waitForFinished(-1);
        const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        if (p.exitCode() != 0 || f.size() != 6) {
            std::fprintf(stderr, "%s run on %s failed\n", art, qPrintable(datei));
            e.ok = false;
            return e;
        }
        oeffnen.push_back(f[0].toDouble());
        seite.push_back(f[1].toDouble());
        e.median.vermoegen = f[2].toDouble();
        e.median.bargeld = f[3].toDouble();
        e.median.bloecke = f[4].toInt();
        spitze.push_back(f[5].toDouble());
    }
    e.median.oeffnenMs = Median(oeffnen);
    e.median.seiteMs = Median(seite);
    e.median.spitzeKb = long(Median(spitze));
    return e;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--messen")) {
        const TMessung m = args[3] == QLatin1String("roh") ? MesseRoh(args[2]) : MessePennox(args[2]);
        std::printf("%.3f %.3f %.2f %.2f %d %ld\n", m.oeffnenMs, m.seiteMs, m.vermoegen, m.bargeld, m.bloecke, m.spitzeKb);
        return 0;
    }
    // "--datei FOLDER": only the import-made household file (PX_BENCH_BUCHUNGEN bookings), kept there.
    if (args.size() == 3 && args[1] == QLatin1String("--datei")) {
        px::entities::RegisterGlobalDzoFactories();
        const px::bench::TImportDatei d = px::bench::ImportDatei(args[2], px::bench::ImportBuchungen(1000000, 300));
        std::printf("%s %d bookings, %d this year\n", qPrintable(d.datei), d.buchungen, d.diesesJahr);
        return 0;
    }
    const int klein = px::bench::Size(1000, 100);
    const int gross = qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN") > 0 ? qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN")
                                                                           : px::bench::Size(1000000, 300);
    bool falsch = false;
    px::test::TempHome home;
    QTemporaryDir temp;
    // PX_BENCH_ORDNER keeps the files for a look with the sqlcipher shell.
    const QDir dir(qEnvironmentVariableIsSet("PX_BENCH_ORDNER") ? qEnvironmentVariable("PX_BENCH_ORDNER") : temp.path());
    std::printf("%-24s %10s %10s %10s %8s %10s %14s\n", "start page", "open ms", "page ms", "total ms", "ratio", "peak MB",
                "Vermögen");
    long kleinKb = 0;
    for (int n : {klein, gross}) {
        const TStartseitenDatei d = BaueDatei(dir.filePath(QStringLiteral("b%1.pxd").arg(n)), n);
        const Ergebnis p = Laeufe(app.applicationFilePath(), d.datei, "pennox");
        const Ergebnis r = Laeufe(app.applicationFilePath(), d.datei, "roh");
        if (!p.ok || !r.ok)
            return 1;
        const double pt = p.median.oeffnenMs + p.median.seiteMs, rt = r.median.oeffnenMs + r.median.seiteMs;
        std::printf("%-24s %10.1f %10.1f %10.1f %8.2f %10.1f %14.2f\n", qPrintable(QStringLiteral("Pennox, %1 bookings").arg(n)),
                    p.median.oeffnenMs, p.median.seiteMs, pt, rt > 0 ? pt / rt : 0.0, p.median.spitzeKb / 1024.0, p.median.vermoegen);
        std::printf("%-24s %10.1f %10.1f %10.1f %8s %10.1f %14.2f\n", "  raw SQLCipher floor", r.median.oeffnenMs, r.median.seiteMs, rt, "",
                    r.median.spitzeKb / 1024.0, r.median.vermoegen);
        if (n == klein)
            kleinKb = p.median.spitzeKb;
        else
            std::printf("peak memory against the 1,000-booking file: %.2fx\n", kleinKb > 0 ? double(p.median.spitzeKb) / kleinKb : 0.0);
        if (std::llround(p.median.vermoegen * 100) != std::llround(d.summe * 100))
        {
            std::printf("  WRONG: the page shows %.2f, the bookings sum to %.2f\n", p.median.vermoegen, d.summe);
            falsch = true;
        }
    }
    return falsch ? 1 : 0;
}
