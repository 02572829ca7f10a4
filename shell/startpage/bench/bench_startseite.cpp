// The start as a household waits for it, on the file the program's own QIF import makes (1,000,000
// bookings over eight years up to today, a full current year; PX_BENCH_BUCHUNGEN for another count):
// - the program itself (pennox, offscreen, PENNOX_QUIT_AFTER_START) from its start to the usable
//   window, beside a bare Qt program that opens the same file keyed, reads what the first screen
//   shows (balances, the year's balance curve, the month's income and expenses) and draws a window;
// - the start page rebuilt in the main window opened on the file as pennox opens it, beside the same
//   first-screen reads done plainly; then the start page of the sample household's file.
// Every figure is the median of separate processes. Aims: start under 1 s, start page under 300 ms.
// "--datei FOLDER" only makes the import-made file there (kept for the other page benchmarks).
#include "shell/startpage/bench/Hauptfenster.h"
#include "shell/startpage/bench/StartseitenMessung.h"

#include "shell/main/uMainCommands.h"
#include "shell/startpage/frmSchaltzentrale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace px;
using namespace px::shell::bench;

namespace {

constexpr int kLaeufe = 3;

using bench::Median;

// A copy of the file in a home of its own: the program packs and backs up what it closes.
QString Kopie(const QString& datei, const QString& ordner)
{
    QDir().mkpath(ordner);
    const QString ziel = QDir(ordner).filePath(QStringLiteral("haushalt.pxd"));
    QFile::remove(ziel);
    return QFile::copy(datei, ziel) ? ziel : QString();
}

// ms from the process's start to the trace line that follows the end of the start, -1 on failure.
double ProgrammStart(const QString& programm, const QStringList& args, const QString& home, const char* bisZeile)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PENNOX_HOME"), home);
    env.insert(QStringLiteral("PENNOX_TRACE"), QStringLiteral("1"));
    env.insert(QStringLiteral("PENNOX_QUIT_AFTER_START"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(programm, args);
    double ms = -1;
    while (ms < 0 && p.waitForReadyRead(120000))
        while (p.canReadLine())
            if (p.readLine().trimmed() == bisZeile && ms < 0)
                ms = double(t.nsecsElapsed()) / 1e6;
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        return -1;
    return ms;
}

// The floor of the start: Qt up, a window, the file keyed and its first screen read, the window drawn.
int KindRoh(const QString& datei)
{
    QMainWindow w;
    auto* text = new QLabel(&w);
    w.setCentralWidget(text);
    w.resize(1400, 900);
    w.show();
    const TMessung m = MesseRoh(datei);
    text->setText(QString::number(m.vermoegen, 'f', 2));
    bench::Zeichnen(w);
    px::bench::Druck("%s\n", m.bloecke == 2 ? "command 21" : "wrong");
    std::fflush(stdout);
    return m.bloecke == 2 ? 0 : 1;
}

// In the main window opened on the file: the start page built anew, and the header total it shows.
int KindSeite(const QString& datei)
{
    bench::THauptfenster f(datei);
    if (!f.Offen())
        return 1;
    double vermoegen = 0;
    const double ms = f.Zeit([] { shell::RunMainAction(shell::action::StartseiteNeuAufbauen, -1); });
    if (shell::TFormSchaltzentrale* page = shell::FormSchaltzentrale())
        vermoegen = page->Total();
    px::bench::Druck("%.3f %.3f %.2f\n", f.StartMs(), ms, vermoegen);
    return 0;
}

struct TLauf {
    double startMs = -1, seiteMs = -1, vermoegen = 0;
};

TLauf Seite(const QString& programm, const QString& datei, const QString& ordner)
{
    QDir().mkpath(ordner);
    const std::vector<double> m = bench::KindMediane(programm, "--seite", datei, QDir(ordner).filePath(QStringLiteral("haushalt.pxd")), 3);
    return m.empty() ? TLauf{} : TLauf{m[0], m[1], m[2]};
}

// Only makes the import-made file in that folder, for the other page benchmarks.
int NurDatei(const QString& ordner)
{
    const bench::TImportDatei d = bench::ImportDatei(ordner, bench::TSeitenBench::Buchungen());
    px::bench::Druck("%s %d bookings, %d this year\n", qPrintable(d.datei), d.buchungen, d.diesesJahr);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::TSeitenBench b(argc, argv);
    if (const auto kind = b.Kind({{"--datei", NurDatei}, {"--roh", KindRoh}, {"--seite", KindSeite}}))
        return *kind;
    bench::Ziele& ziele = b.Pruefung();
    const bench::TImportDatei d = b.Datei(true);
    const QString temp = b.Ordner();

    // The program from its start to the usable window, beside the bare Qt program.
    std::vector<double> pennox, roh;
    for (int i = 0; i < kLaeufe; ++i) {
        const QString lauf = QDir(temp).filePath(QStringLiteral("start%1").arg(i));
        pennox.push_back(ProgrammStart(QStringLiteral(PX_PENNOX_BIN), {Kopie(d.datei, lauf)}, lauf + QStringLiteral("/home"), "command 21"));
        roh.push_back(ProgrammStart(b.Programm(), {QStringLiteral("--roh"), d.datei}, lauf + QStringLiteral("/home"), "command 21"));
    }
    const double startMs = Median(pennox), rohStartMs = Median(roh);
    if (*std::min_element(pennox.begin(), pennox.end()) < 0 || *std::min_element(roh.begin(), roh.end()) < 0)
        ziele.Fehler("the program or its floor did not start and end on the file");

    const TLauf seite = Seite(b.Programm(), d.datei, QDir(temp).filePath(QStringLiteral("seite")));
    std::vector<double> rohSeite;
    TMessung rohM;
    for (int i = 0; i < kLaeufe; ++i) {
        rohM = MesseRoh(d.datei);
        rohSeite.push_back(rohM.seiteMs);
    }
    const TLauf beispiel = Seite(b.Programm(), QStringLiteral(PX_SAMPLE_DB), QDir(temp).filePath(QStringLiteral("bsp")));
    if (seite.seiteMs < 0 || beispiel.seiteMs < 0)
        ziele.Fehler("the start page was not built");

    ziele.Ergebnis("start page total", std::llround(seite.vermoegen * 100) == d.summeCent,
                   QStringLiteral("%1 shown, the bookings sum to %2").arg(seite.vermoegen, 0, 'f', 2).arg(double(d.summeCent) / 100, 0, 'f', 2).toStdString());
    ziele.Verhaeltnis("start to the usable window (pennox), ratio", startMs, rohStartMs, 4.0);
    ziele.Zeit("start to the usable window (pennox)", startMs, 1000);
    // The floor reads what the page shows and draws nothing: beside it for the reads' share only.
    px::bench::Druck("start page: %.1f ms; its reads done plainly %.1f ms\n", seite.seiteMs, Median(rohSeite));
    ziele.Zeit("start page built and drawn", seite.seiteMs, 300);
    ziele.Zeit("file opened with its start page, in the window", seite.startMs, 1000);
    ziele.Zeit("start page of the sample household", beispiel.seiteMs, 300);
    return b.Ende();
}
