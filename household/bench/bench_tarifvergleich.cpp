// A comparison run over 200 tariffs (40 of each of the five product types) and the savings plans on
// the calculator stand-in, beside the floor: the same calculator calls on streams written once,
// without building rows or reading answers.
#include "household/pension/uTarifvergleich.h"
#include "platform/pension/AVStandin.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

using namespace px::household::rente;

namespace {

const int kJeArt = px::bench::Size(40, 2);
std::map<std::string, double> g_best;
std::unique_ptr<TAVProxy> g_av;
TEingaben g_e;
size_t g_zeilen = 0;

void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

void Vergleich(benchmark::State& state)
{
    TTarifvergleich v(*g_av);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        v.Berechne(g_e);
        Keep("comparison", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        g_zeilen = v.Zeilen().size();
    }
}

void Roh(benchmark::State& state)
{
    using TEinAus = qint32 (*)(qint32, const char*, qint32, char*);
    using TModusEinAus = qint32 (*)(qint32, qint32, const char*, qint32, char*);
    using TSparplan = qint32 (*)(const char*, char*);
    const auto einzel = reinterpret_cast<TEinAus>(g_av->Rechner().resolve("avEinzelergebnis"));
    const auto zwischen = reinterpret_cast<TModusEinAus>(g_av->Rechner().resolve("avZwischenergebnis"));
    const auto bank = reinterpret_cast<TSparplan>(g_av->Sparplaene().resolve("rk_bank"));
    const auto fonds = reinterpret_cast<TSparplan>(g_av->Sparplaene().resolve("rk_fonds"));
    // Every stream and record written beforehand.
    std::vector<QByteArray> arten, tarife;
    for (int art = 2; art <= 6; ++art) {
        TEingaben e = g_e;
        e.ProduktArt = art;
        TRentenSchreiber s;
        e.Write(s);
        arten.push_back(s.Daten());
        for (const TZwischenergebnis& z : g_av->Zwischenergebnis(0, e)) {
            e.TarifID = z.Tarif.ID;
            TRentenSchreiber t;
            e.Write(t);
            tarife.push_back(t.Daten());
        }
    }
    std::vector<QByteArray> plaene;
    for (const TBanksparplan& p : g_av->Banksparplaene())
        plaene.push_back(BankEingabe(g_e, p));
    std::vector<QByteArray> fondsplaene;
    for (const TFondssparplan& p : g_av->Fondssparplaene())
        fondsplaene.push_back(FondsEingabe(g_e, p));
    QByteArray aus(kAusgabePuffer, '\0');
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const QByteArray& a : arten)
            zwischen(0, qint32(a.size()), a.constData(), kAusgabePuffer, aus.data());
        for (const QByteArray& t : tarife)
            einzel(qint32(t.size()), t.constData(), kAusgabePuffer, aus.data());
        for (const QByteArray& p : plaene)
            bank(p.constData(), aus.data());
        for (const QByteArray& p : fondsplaene)
            fonds(p.constData(), aus.data());
        Keep("raw", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
}

} // namespace

BENCHMARK(Roh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Vergleich)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    g_av = std::make_unique<TAVProxy>();
    reinterpret_cast<decltype(&avTestTarifeJeArt)>(g_av->Rechner().resolve("avTestTarifeJeArt"))(kJeArt);
    g_e.AnzahlPersonen = 1;
    g_e.Personen[0].Geburtsdatum = QDate(1970, 5, 5);
    g_e.Personen[0].Rentenbeginn = 67;
    g_e.Personen[0].Foerderwuerdig = true;
    g_e.Rentenbeginn = 67;
    g_e.Vertragsbeginn = QDate(2007, 1, 1);
    g_e.Eigenbeitrag = 1000;
    g_e.Wertentwicklung = 5;
    benchmark::Initialize(&argc, argv);
    px::bench::Laeufe laeufe(ziele);
    laeufe.Starte();
    benchmark::Shutdown();
    if (g_best.count("comparison") && g_best.count("raw"))
        px::bench::Druck("tariff comparison over %d tariffs and the savings plans (%zu rows): %.1f ms; raw calculator calls %.1f ms; "
                    "ratio %.2f (under 1 s)\n",
                    5 * kJeArt, g_zeilen, g_best["comparison"], g_best["raw"], g_best["comparison"] / g_best["raw"]);
    g_av.reset();
    ziele.Ergebnis("tariff comparison rows", g_zeilen >= size_t(5 * kJeArt) && g_best.count("comparison") && g_best.count("raw"));
    ziele.Zeit("tariff comparison over " + std::to_string(5 * kJeArt) + " tariffs", g_best["comparison"], 1000);
    return ziele.Ende();
}
