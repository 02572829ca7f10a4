// The repayment-plan window's speed: each view filled offscreen for a 30-year monthly annuity with
// special repayments (and a plan of 10 blocks in monthly periods), the 600-month detailed print to
// PDF and the spreadsheet. Each prints its time beside a floor doing the bare work of the same size
// (the engine's computation alone, raw painting, raw spreadsheet cells) and the ratio. Each figure is
// the median of five samples.
#include "financing/calculators/prints/FinanzDrucke.h"
#include "financing/calculators/tests/TilgFixtures.h"
#include "financing/calculators/views/TilgPlanView.h"
#include "financing/calculators/views/uTilgplanXLS.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTableView>
#include <array>
#include <cmath>
#include <benchmark/benchmark.h>
#include <vector>
#include <xlsxwriter.h>

using namespace px;

namespace {

// The smoke run takes a loan that ends after a few years.
std::unique_ptr<THypo> loan()
{
    auto h = test::makeTilgLoan(bench::Smoke() ? 1 : 10);
    if (bench::Smoke())
        h->AddEvent(13, 0, {}, 40, test::dn(2025, 1, 30), -1, 2);
    return h;
}

// A view is filled in well under a millisecond: a sample of a view switches it this often and runs
// its floor as often, so that the ratio is not the noise of one switch.
const int kWdh = bench::Size(400, 1);

// The mean time of reps runs, in ms.
template <class F>
double msOf(F f, int reps)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < reps; ++i)
        f();
    return double(t.nsecsElapsed()) / 1e6 / reps;
}

// One sample per iteration of the benchmark: the work, then its floor right after it, so that load
// that comes and goes meets both alike; the figures are the samples' medians.
class TProben {
public:
    void Probe(double ms, double floorMs)
    {
        m_ms.push_back(ms);
        m_floor.push_back(floorMs);
    }
    void Melde(benchmark::State& state) const
    {
        const double ms = bench::Median(m_ms), floorMs = bench::Median(m_floor);
        state.counters["ms"] = ms;
        state.counters["floor_ms"] = floorMs;
        state.counters["ratio"] = floorMs > 0 ? ms / floorMs : 0;
    }

private:
    std::vector<double> m_ms, m_floor;
};

// A row in the floor's table: its day and its amounts (six in a yearly view, seven in the monthly).
struct TBodenZeile {
    std::int32_t tag;
    std::array<double, 7> betrag;
};

// The plainest table a view shows such rows in: one reset per refill, the texts made when read.
class TBodenModell : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(zeilen.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(kopf.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const TBodenZeile& z = zeilen[std::size_t(i.row())];
        return i.column() == 0 ? TilgDatum(z.tag) : TilgBetrag(z.betrag[std::size_t(i.column() - 1)]);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        return o == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(kopf.value(s)) : QVariant();
    }
    void Setze(const QStringList& k, std::vector<TBodenZeile> z)
    {
        beginResetModel();
        kopf = k;
        zeilen = std::move(z);
        endResetModel();
    }
    QStringList kopf;
    std::vector<TBodenZeile> zeilen;
};

// The plainest header that does not measure its captions at each refill: it measures once.
class TBodenKopf : public QHeaderView {
public:
    TBodenKopf() : QHeaderView(Qt::Horizontal) {}
    QSize sizeHint() const override
    {
        if (!m_hinweis.isValid())
            m_hinweis = QHeaderView::sizeHint();
        return m_hinweis;
    }

private:
    mutable QSize m_hinweis;
};

void BM_Ansicht(benchmark::State& state)
{
    const int intervall = int(state.range(0));
    const auto h = loan();
    TTilgPlanView v(false);
    v.resize(1200, 700);
    v.SetHypo(h.get());
    v.Aktiviere();
    // Floor: the engine's own computation of the same rows on an engine that exists already. The
    // yearly views take the aggregation, as the view does, and put its cells into a plain table model
    // shown by a plain table view of the same size: the captions and per row the day and the six
    // amounts, whose texts are made when read, as the grid makes them. Before each switch the view
    // shows the view switched from, and so does the floor's table: as many monthly rows in their eight
    // columns, untimed. Like the grid it shows no row numbers, and its header measures its captions once.
    const auto c = h->Clone();
    TBodenModell modell;
    QTableView bodenSicht;
    bodenSicht.resize(v.TilgGrid->size());
    bodenSicht.setHorizontalHeader(new TBodenKopf);
    bodenSicht.verticalHeader()->hide();
    bodenSicht.setModel(&modell);
    QStringList kopf;
    std::vector<TBodenZeile> tabelle, monatlich;
    v.CbRaster->setCurrentIndex(0);
    const int monatsZeilen = v.TilgGrid->model()->rowCount();
    c->CalcPlan(THypo::StdMonate);
    for (const THypoRec& r : c->Rows()) {
        if (int(monatlich.size()) == monatsZeilen)
            break;
        monatlich.push_back({r.Tag, {r.Zahlung, r.Zahlung, -r.ZinsBasis, -r.ZinsAufgelaufen, -r.Saldo, -r.Zinsen, -r.Aenderung}});
    }
    const QStringList monatsKopf = {QStringLiteral("Datum"), QStringLiteral("Text"), QStringLiteral("Bewegung"), QStringLiteral("Saldo"),
                                    QStringLiteral("+Zins"), QStringLiteral("Kapitalrest"), QStringLiteral("Zins"), QStringLiteral("Tilgung")};
    const auto vorher = [&] {
        if (intervall != 0)
            modell.Setze(monatsKopf, monatlich);
    };
    const auto boden = [&] {
        if (intervall == 0) {
            c->CalcPlan(THypo::StdMonate);
            benchmark::DoNotOptimize(c->Rows().Count());
        } else {
            const std::vector<THypoRec> jahre = c->CalcJahresPlan(intervall == 2);
            kopf = {QStringLiteral("Datum"), QStringLiteral("Zahlung"), QStringLiteral("Disagio/Geb."), QStringLiteral("Auszahlung"),
                    QStringLiteral("Kapitalrest"), QStringLiteral("Zinsen"), QStringLiteral("Tilgung")};
            tabelle.clear();
            for (const THypoRec& r : jahre)
                tabelle.push_back({r.Tag, {r.Zahlung, std::abs(r.ZinsBasis), -r.Betrag, -r.Saldo, -r.Zinsen, -r.Aenderung, 0}});
            modell.Setze(kopf, std::move(tabelle));
        }
    };
    vorher();
    boden(); // warm: the first run pays for allocations and caches
    TProben proben;
    for (auto _ : state) {
        double ms = 0, floorMs = 0;
        for (int w = 0; w < kWdh; ++w) {
            v.CbRaster->setCurrentIndex(intervall == 0 ? 1 : 0);
            QElapsedTimer t;
            t.start();
            v.CbRaster->setCurrentIndex(intervall);
            ms += double(t.nsecsElapsed()) / 1e6;
        }
        for (int w = 0; w < kWdh; ++w) {
            vorher();
            QElapsedTimer t;
            t.start();
            boden();
            floorMs += double(t.nsecsElapsed()) / 1e6;
        }
        proben.Probe(ms / kWdh, floorMs / kWdh);
    }
    const QAbstractItemModel* m = v.TilgGrid->model();
    if (m->rowCount() < 2)
        state.SkipWithError("empty schedule");
    // The floor's table holds what the grid shows.
    if (intervall != 0) {
        const std::vector<TBodenZeile>& tabelle = modell.zeilen;
        bool gleich = m->rowCount() == int(tabelle.size()) && m->columnCount() == int(kopf.size());
        for (int r = 0; gleich && r < m->rowCount(); ++r) {
            gleich = m->index(r, 0).data().toString() == TilgDatum(tabelle[std::size_t(r)].tag);
            for (int k = 0; gleich && k < 6; ++k)
                gleich = m->index(r, k + 1).data().toString() == TilgBetrag(tabelle[std::size_t(r)].betrag[std::size_t(k)]);
        }
        for (int k = 0; gleich && k < int(kopf.size()); ++k)
            gleich = m->headerData(k, Qt::Horizontal).toString() == kopf[k];
        if (!gleich)
            state.SkipWithError("the floor's table differs from the grid");
    }
    proben.Melde(state);
}
BENCHMARK(BM_Ansicht)->Arg(0)->Arg(1)->Arg(2)->ArgName("intervall")->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AnsichtMitSummen(benchmark::State& state)
{
    const auto h = loan();
    // Floor: the engine's plan and the three analyses the summaries show, without any view.
    const auto c = h->Clone();
    const auto boden = [&] {
        c->CalcPlan();
        benchmark::DoNotOptimize(c->CalcEffZins(true, false, false));
        benchmark::DoNotOptimize(c->CalcEffZins(false, true, false));
        benchmark::DoNotOptimize(c->CalcBarwert(4.0));
        benchmark::DoNotOptimize(c->GetKennzahlen().Zahlungen);
    };
    boden();
    const int wdh = bench::Size(20, 1);
    TProben proben;
    for (auto _ : state) {
        double ms = 0;
        for (int w = 0; w < wdh; ++w) {
            TTilgPlanView v(false);
            v.SetHypo(h.get());
            QElapsedTimer t;
            t.start();
            v.Aktiviere();
            ms += double(t.nsecsElapsed()) / 1e6;
            if (v.EffzGridIsma->model()->rowCount() < 2)
                state.SkipWithError("no accounts");
        }
        proben.Probe(ms / wdh, msOf(boden, wdh));
    }
    proben.Melde(state);
}
BENCHMARK(BM_AnsichtMitSummen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Plan10Monatlich(benchmark::State& state)
{
    const auto p = test::makeTilgPlan(bench::Size(10, 2));
    const auto c = p->Clone();
    c->KalenderJahre = true;
    const auto boden = [&] {
        c->BuildPeriodRows(1);
        benchmark::DoNotOptimize(c->PeriodRows().size());
    };
    boden();
    TTilgPlanView v(false);
    v.SetPlan(p.get());
    v.Aktiviere();
    const int wdh = bench::Size(10, 1);
    TProben proben;
    for (auto _ : state) {
        double ms = 0;
        for (int w = 0; w < wdh; ++w) {
            v.CbRaster->setCurrentIndex(1);
            QElapsedTimer t;
            t.start();
            v.CbRaster->setCurrentIndex(4);
            ms += double(t.nsecsElapsed()) / 1e6;
        }
        proben.Probe(ms / wdh, msOf(boden, wdh));
    }
    if (v.TilgGrid->model()->rowCount() < 12)
        state.SkipWithError("too few periods");
    proben.Melde(state);
}
BENCHMARK(BM_Plan10Monatlich)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DruckDetailliert(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto h = loan();
    const TFinanzReport probe = TilgplanReport(*h, true);
    // Floor: the same number of text lines painted into a PDF without any layout.
    const auto boden = [&] {
        QPdfWriter w(dir.filePath(QStringLiteral("floor.pdf")));
        SetReportLayout(w);
        QPainter p(&w);
        int y = 0;
        for (const QStringList& z : probe.Zeilen) {
            if (y > 6000) {
                w.newPage();
                y = 0;
            }
            p.drawText(0, y += 40, z.join(QLatin1Char(' ')));
        }
    };
    boden();
    TProben proben;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const TFinanzReport r = TilgplanReport(*h, true);
        if (!ReportToPdf(r, dir.filePath(QStringLiteral("plan.pdf"))))
            state.SkipWithError("print failed");
        const double ms = double(t.nsecsElapsed()) / 1e6;
        proben.Probe(ms, msOf(boden, 1));
    }
    state.counters["rows"] = double(probe.Zeilen.size());
    proben.Melde(state);
}
BENCHMARK(BM_DruckDetailliert)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Tabellenkalkulation(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto h = loan();
    TTilgPlanDaten d;
    d.SetHypo(h.get());
    d.WaehleAnsicht(0);
    d.SetDetails(true);
    const int rows = d.Tilg().RowCount(), cols = d.Tilg().ColCount();
    // Floor: libxlsxwriter writing the same cells directly.
    const auto boden = [&] {
        lxw_workbook* wb = workbook_new(dir.filePath(QStringLiteral("floor.xlsx")).toUtf8().constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                worksheet_write_number(ws, lxw_row_t(r + 12), lxw_col_t(c), r * 1.5 + c, nullptr);
        workbook_close(wb);
    };
    boden();
    const int wdh = bench::Size(5, 1);
    TProben proben;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int w = 0; w < wdh; ++w)
            if (!ExportTilgplanXLS(d, dir.filePath(QStringLiteral("plan.xlsx"))).isEmpty())
                state.SkipWithError("export failed");
        proben.Probe(double(t.nsecsElapsed()) / 1e6 / wdh, msOf(boden, wdh));
    }
    state.counters["rows"] = rows;
    proben.Melde(state);
}
BENCHMARK(BM_Tabellenkalkulation)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return px::bench::Laeufe::Verhaeltnisse(ziele, argc, argv, 3);
}
