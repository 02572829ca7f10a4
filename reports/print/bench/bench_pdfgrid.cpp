// A PDF of a 10,000-row booking grid through the export object (column codes, fitting, ruled
// table, page breaks with repeated header) beside the raw floor: the same cell texts drawn by a
// plain loop on QPdfWriter, one line per row.
#include "reports/print/uExportToPdf.h"

#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

using namespace px;

const int kZeilen = bench::Size(10000, 200);
std::map<std::string, double> g_best;
QStandardItemModel* g_model = nullptr;
QTemporaryDir* g_dir = nullptr;

void Keep(const char* name, double ms)
{
    auto [it, neu] = g_best.emplace(name, ms);
    if (!neu && ms < it->second)
        it->second = ms;
}

void Export(benchmark::State& state)
{
    QTableView view;
    view.setModel(g_model);
    const int breiten[5] = {70, 160, 120, 110, 80};
    for (int c = 0; c < 5; ++c)
        view.setColumnWidth(c, breiten[c]);
    view.verticalHeader()->setDefaultSectionSize(16);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        reports::TObjExportToPDF doc;
        doc.Seitenzahlen = true;
        doc.Blattkopf = true;
        if (!doc.Open(g_dir->filePath(QStringLiteral("grid.pdf"))) || !doc.AddControl(&view, QStringLiteral("D,T,T,T,BE"))) {
            state.SkipWithError("export failed");
            break;
        }
        Keep("layout", t.nsecsElapsed() / 1e6);
        doc.Close();
        Keep("export", t.nsecsElapsed() / 1e6);
        if (!doc.LastError().isEmpty()) {
            state.SkipWithError("write failed");
            break;
        }
    }
}

void RawPass(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QPdfWriter w(g_dir->filePath(QStringLiteral("raw.pdf")));
        w.setResolution(72);
        QPainter p(&w);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(10);
        f.setKerning(false); // as the export draws cells
        p.setFont(f);
        double y = 65;
        for (int r = 0; r < kZeilen; ++r) {
            if (y > 800) {
                w.newPage();
                y = 65;
            }
            double x = 40;
            for (int c = 0; c < 5; ++c) {
                p.drawText(QPointF(x, y), g_model->data(g_model->index(r, c)).toString());
                x += 110;
            }
            y += 16;
        }
        p.end();
        Keep("raw", t.nsecsElapsed() / 1e6);
    }
}

} // namespace

BENCHMARK(RawPass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Export)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    QStandardItemModel model(kZeilen, 5);
    for (int r = 0; r < kZeilen; ++r) {
        model.setItem(r, 0, new QStandardItem(QStringLiteral("%1.%2.2006 00:00:00").arg(r % 28 + 1, 2, 10, QLatin1Char('0')).arg(r % 12 + 1, 2, 10, QLatin1Char('0'))));
        model.setItem(r, 1, new QStandardItem(QStringLiteral("Empfänger Nummer %1 mit langem Namen").arg(r % 700)));
        model.setItem(r, 2, new QStandardItem(QStringLiteral("Lebensmittel:Supermarkt %1").arg(r % 40)));
        model.setItem(r, 3, new QStandardItem(QStringLiteral("Girokonto %1").arg(r % 3)));
        model.setItem(r, 4, new QStandardItem(QStringLiteral("-%1,%2").arg(r % 5000).arg(r % 100, 2, 10, QLatin1Char('0'))));
    }
    g_model = &model;
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    if (g_best.count("export") && g_best.count("raw"))
        px::bench::Druck("PDF of a %d-row booking grid: %.1f ms (aim under 2000 ms; layout %.1f ms of it); raw QPdfWriter text loop %.1f ms; "
                    "ratio %.2f\n",
                    kZeilen, g_best["export"], g_best["layout"], g_best["raw"], g_best["export"] / g_best["raw"]);
    ziele.Ergebnis("PDF grid", g_best.count("export") && g_best.count("raw"), "a run failed");
    ziele.Zeit("PDF of a " + std::to_string(kZeilen) + "-row booking grid", g_best["export"], 2000);
    return ziele.Ende();
}
