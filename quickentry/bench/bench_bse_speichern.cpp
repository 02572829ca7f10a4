// A quick-entry save into a transfer file that already holds 5,000 records (read, locked and
// rewritten) and a 20 MB document saved, beside the plain file work of the same bytes: reading the
// file and writing it back through a save file (and the Base64 text of the document).
#include "quickentry/uBseTransfer.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace px;
using namespace px::quickentry;

namespace {

const int kSaetze = bench::Size(5000, 50);
const qsizetype kDokument = qsizetype(bench::Size(20, 1)) * 1024 * 1024;
QString g_datei, g_leer;
QByteArray g_inhalt;
std::map<std::string, double> g_best;

void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

void Prepare(const QTemporaryDir& dir)
{
    documents::TTransferDaten d;
    auto& belege = d.ListeAnlegen(QStringLiteral("Belege")).saetze;
    for (int i = 0; i < kSaetze; ++i) {
        TBelegEingabe e;
        e.konto = QStringLiteral("Girokonto");
        e.kontoId = 1;
        e.empfaenger = QStringLiteral("Bäckerei Korn");
        e.betragCent = -(100 + i);
        e.artId = 1;
        e.datum = QDate(2024, 1, 1).addDays(i % 366);
        e.verwendung = QStringLiteral("Brötchen und Kuchen %1").arg(i);
        belege.append(BelegSatz(e));
    }
    g_datei = dir.filePath(QStringLiteral("gross.bse"));
    QFile f(g_datei);
    f.open(QIODevice::WriteOnly);
    f.write(documents::TransferSchreiben(d));
    f.close();
    g_leer = dir.filePath(QStringLiteral("leer.bse"));
    g_inhalt = QByteArray(kDokument, '\0');
    for (qsizetype i = 0; i < g_inhalt.size(); ++i)
        g_inhalt[i] = char((i * 7919) & 0xff);
}

void RohSpeichern(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QFile f(g_datei);
        f.open(QIODevice::ReadOnly);
        const QByteArray b = f.readAll();
        f.close();
        QSaveFile s(g_datei);
        s.open(QIODevice::WriteOnly);
        s.write(b);
        s.commit();
        Keep("raw save", t.nsecsElapsed() / 1e6);
    }
}

void Speichern(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QString fehler;
        if (!BseAnhaengen(g_datei, QStringLiteral("Merkzettel"), MerkzettelSatz(QStringLiteral("Reifen")), fehler))
            state.SkipWithError("the save failed");
        Keep("save", t.nsecsElapsed() / 1e6);
    }
}

void RohDokument(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const QByteArray b64 = g_inhalt.toBase64();
        QSaveFile s(g_leer + QStringLiteral(".roh"));
        s.open(QIODevice::WriteOnly);
        s.write(b64);
        s.commit();
        Keep("raw document", t.nsecsElapsed() / 1e6);
    }
}

void Dokument(benchmark::State& state)
{
    for (auto _ : state) {
        QFile::remove(g_leer);
        QElapsedTimer t;
        t.start();
        TDokumentEingabe e;
        e.name = QStringLiteral("Scan");
        e.datum = e.erfasst = QDate(2024, 3, 15);
        e.artId = 1;
        e.dateiExt = QStringLiteral(".pdf");
        e.inhalt = g_inhalt;
        QString fehler;
        if (!BseAnhaengen(g_leer, QStringLiteral("Dokumente"), DokumentSatz(e), fehler))
            state.SkipWithError("the document save failed");
        Keep("document", t.nsecsElapsed() / 1e6);
    }
}

} // namespace

BENCHMARK(RohSpeichern)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Speichern)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RohDokument)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Dokument)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    Prepare(dir);
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    if (g_best.count("save") && g_best.count("raw save"))
        px::bench::Druck("quick-entry save into a file of %d records: %.1f ms; raw read and write %.1f ms; ratio %.2f (under 200 ms)\n", kSaetze, g_best["save"],
                    g_best["raw save"], g_best["save"] / g_best["raw save"]);
    if (g_best.count("document") && g_best.count("raw document"))
        px::bench::Druck("document of %lld MB saved: %.1f ms; raw Base64 and write %.1f ms; ratio %.2f (under 1000 ms)\n", (long long)(kDokument / (1024 * 1024)),
                    g_best["document"], g_best["raw document"], g_best["document"] / g_best["raw document"]);
    ziele.Ergebnis("quick-entry saves", g_best.count("save") && g_best.count("raw save") && g_best.count("document") && g_best.count("raw document"),
                   "a run failed");
    ziele.Zeit("quick-entry save into a file of " + std::to_string(kSaetze) + " records", g_best["save"], 200);
    ziele.Zeit("quick-entry document saved", g_best["document"], 1000);
    return ziele.Ende();
}
