// The document list of a folder and of 1,000 bookings, and a search with a term and two search-word
// conditions, over 20,000 documents with 60,000 links, each beside the raw SQLCipher query of the
// same rows on the same file; the preview's first page of a 100-page PDF beside poppler alone.
#define SQLITE_HAS_CODEC 1
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "documents/preview/FrameVorschau.h"
#include "documents/search/uDokumentSuche.h"
#include "documents/store/uDokumentListe.h"
#include "entities/uEntities.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <poppler/qt6/poppler-qt6.h>
#include <string>

using namespace px;
using namespace px::documents;

namespace {

const int kDokumente = bench::Size(20000, 300), kBuchungen = bench::Size(1000, 20), kSeiten = bench::Size(100, 3);
QString g_datei, g_pdf;
sqlite3* g_roh = nullptr; // opened and keyed once, as the program's connection is
// Fastest run in milliseconds under each name given to Messe; main builds the ratios from it.
std::map<std::string, double> g_best;
// Row counts by slot: folder, bookings, search, preview. Both benchmarks of a pair write to the
// same slot, so it holds the count of whichever ran last.
int g_zeilen[4] = {};

// Keeps the minimum, since interference from the rest of the system only makes a run slower.
void Keep(const std::string& name, double ms)
{
    auto it = g_best.find(name);
    if (it == g_best.end() || ms < it->second)
        g_best[name] = ms;
}

void Prepare(const QTemporaryDir& dir)
{
    g_datei = dir.filePath(QStringLiteral("dokumente.pxd"));
    if (!CreateDatenbank(g_datei, QString()) || !OpenDatenbank(g_datei, QString(), true)) {
        px::bench::DruckIn(stderr, "cannot create the data file\n");
        std::exit(1);
    }
    // One transaction spans all inserts. At full size that is 7 statements for each of 20,000
    // documents, 140,000 in all, which would be far slower if each were committed separately.
    TVXTransaction tx(GlobalDatabase);
    std::unique_ptr<TVXSqlBase> d(GlobalDatabase->CreateSql()), o(GlobalDatabase->CreateSql()), z(GlobalDatabase->CreateSql()),
        k(GlobalDatabase->CreateSql());
    d->SetSqlText(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Notiz, Dateiname, Original, DokumentArtID, Datum) VALUES (:id, :n, :t, :f, 0, :a, :d)"));
    o->SetSqlText(QStringLiteral("INSERT INTO DokumentInOrdner (DokumentOrdnerID, DokumentID) VALUES (:o, :id)"));
    z->SetSqlText(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, BuchungID) VALUES (:id, :b)"));
    k->SetSqlText(QStringLiteral("INSERT INTO Dokument_Keyword (DokumentID, KeywordID, Wert, Betrag, Datum) VALUES (:id, :k, :w, :b, :d)"));
    for (int i = 1; i <= kDokumente; ++i) {
        d->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
        d->SetParam(QStringLiteral("n"), QStringLiteral("Beleg %1").arg(i), TFieldType::ftString);
        // Every tenth document has "Miete" in its note, 2,000 of 20,000, which is what the search
        // term finds.
        d->SetParam(QStringLiteral("t"), i % 10 == 0 ? QStringLiteral("Miete Wohnung %1").arg(i) : QStringLiteral("Notiz %1").arg(i), TFieldType::ftString);
        d->SetParam(QStringLiteral("f"), QStringLiteral("%1.pdf").arg(i), TFieldType::ftString);
        d->SetParam(QStringLiteral("a"), 1 + i % 4, TFieldType::ftInteger);
        d->SetParam(QStringLiteral("d"), 39000.0 + i % 700, TFieldType::ftFloat);
        d->ExecSql();
        // Spreads the documents over the folders 2 to 25. Folder 5, the one Ordner() asks for,
        // gets those with i % 24 == 3, which is 834 of 20,000.
        o->SetParam(QStringLiteral("o"), 2 + i % 24, TFieldType::ftInteger);
        o->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
        o->ExecSql();
        for (int j = 0; j < 3; ++j) {
            z->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            // i * 3 + j runs through 3 * kDokumente consecutive numbers, so each booking number
            // from 1 to kDokumente gets exactly three links. Document 1, for example, is linked to
            // bookings 4, 5 and 6.
            z->SetParam(QStringLiteral("b"), 1 + (i * 3 + j) % kDokumente, TFieldType::ftInteger);
            z->ExecSql();
        }
        k->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
        k->SetParam(QStringLiteral("k"), 6, TFieldType::ftInteger);
        k->SetParam(QStringLiteral("w"), QString::number(i % 500), TFieldType::ftString);
        k->SetParam(QStringLiteral("b"), double(i % 500), TFieldType::ftFloat);
        k->SetParam(QStringLiteral("d"), 0.0, TFieldType::ftFloat);
        k->ExecSql();
        // The second search word of the same document: "id" isn't set again and keeps its value
        // from the insert before.
        k->SetParam(QStringLiteral("k"), 4, TFieldType::ftInteger);
        k->SetParam(QStringLiteral("w"), QStringLiteral("x"), TFieldType::ftString);
        k->SetParam(QStringLiteral("b"), 0.0, TFieldType::ftFloat);
        k->SetParam(QStringLiteral("d"), 39000.0 + i % 365, TFieldType::ftFloat);
        k->ExecSql();
    }
    // Must come before main opens the raw connection, which sees only committed rows.
    tx.Commit();
    g_pdf = dir.filePath(QStringLiteral("seiten.pdf"));
    QPdfWriter w(g_pdf);
    // Declared after the writer and so destroyed before it, which ends the painting and completes
    // the PDF by the time Prepare returns.
    QPainter maler(&w);
    // The writer starts with a page already open, so newPage comes only from the second page on;
    // otherwise the PDF would begin with a blank one.
    for (int s = 0; s < kSeiten; ++s) {
        if (s > 0)
            w.newPage();
        for (int zeile = 0; zeile < 40; ++zeile)
            maler.drawText(200, 300 + zeile * 300, QStringLiteral("Seite %1 Zeile %2: Abrechnung der Nebenkosten").arg(s + 1).arg(zeile + 1));
    }
}

TDokumentFilter Ordner()
{
    TDokumentFilter f;
    f.SetOrdner(5);
    return f;
}

TDokumentFilter Buchungen()
{
    TDokumentFilter f;
    // Takes every seventh booking, 7 to 7000 at full size, so the wanted numbers are scattered and
    // still lie within the range that Prepare links.
    for (int b = 1; b <= kBuchungen; ++b)
        f.AddZuordnung(zuordnung::Buchung, b * 7);
    return f;
}

// States the same search as the SQL in RohSuche: search word 6 with an amount above 250 and search
// word 4 with a date before day 39264, 01.07.2007. The two must be changed together, or the ratio
// compares different work. Term and amount together leave 960 of 20,000 documents: multiples of 10
// whose remainder by 500 is 260 to 490.
TSuchAnfrage Anfrage()
{
    TSuchAnfrage a;
    a.begriff = QStringLiteral("miete");
    a.details = true;
    a.bedingungen << TSuchBedingung{6, 4, suchop::Groesser, QStringLiteral("250"), 0, 250}
                  << TSuchBedingung{4, 2, suchop::Kleiner, QStringLiteral("01.07.2007"), 39264, 0};
    return a;
}

// Binds the texts first and then the numbers, numbered onwards from 1, so the SQL has to use its
// placeholders in that order: with one text and two numbers, ?1 is the text and ?2 and ?3 are the
// numbers.
int RawRows(const QByteArray& sql, const QList<QByteArray>& texte = {}, const QList<double>& zahlen = {})
{
    sqlite3* db = g_roh;
    sqlite3_stmt* st = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), db);
    int p = 1;
    for (const QByteArray& t : texte)
        sqlite3_bind_text(st, p++, t.constData(), int(t.size()), SQLITE_STATIC);
    for (double z : zahlen)
        sqlite3_bind_double(st, p++, z);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

// Times each iteration itself, because the report needs the best single run and not the library's
// average. Nanoseconds / 1e6 gives milliseconds.
template <class F>
void Messe(benchmark::State& state, const char* name, int slot, F f)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        g_zeilen[slot] = f();
        Keep(name, t.nsecsElapsed() / 1e6);
    }
}

void ListeOrdner(benchmark::State& s) { Messe(s, "folder", 0, [] { return int(LadeDokumente(GlobalDatabase, Ordner()).size()); }); }
void RohOrdner(benchmark::State& s)
{
    // Runs the very statement that DokumentListeSql builds, so the ratio shows the cost of the
    // program's own layers and not of a different query. Building the filter and the SQL text is
    // part of the time here too.
    Messe(s, "raw folder", 0, [] { return RawRows(DokumentListeSql(Ordner()).toUtf8()); });
}
void ListeBuchungen(benchmark::State& s) { Messe(s, "bookings", 1, [] { return int(LadeDokumente(GlobalDatabase, Buchungen()).size()); }); }
void RohBuchungen(benchmark::State& s)
{
    Messe(s, "raw bookings", 1, [] { return RawRows(DokumentListeSql(Buchungen()).toUtf8()); });
}
void Suche(benchmark::State& s) { Messe(s, "search", 2, [] { return DokumentSuchenAusfuehren(GlobalDatabase, Anfrage()); }); }
void RohSuche(benchmark::State& s)
{
    Messe(s, "raw search", 2, [] {
        // ?1 appears three times but is bound once. LIKE ignores the case of ASCII letters, so
        // "%miete%" finds "Miete".
        return RawRows("SELECT DokumentID FROM Dokumente WHERE ((Coalesce(Name, '') || Coalesce(Notiz, '') || Coalesce(Dateiname, '')) LIKE ?1 "
                       "OR DokumentID IN (SELECT DokumentID FROM Dokument_Keyword WHERE Wert LIKE ?1) OR DokumentID IN (SELECT z.DokumentID FROM "
                       "Dokument_Zuordnung z, Adressen a WHERE z.AdresseID > 0 AND z.AdresseID = a.AdressID AND a.SpeichernUnter LIKE ?1)) "
                       "AND DokumentID IN (SELECT DokumentID FROM Dokument_Keyword WHERE KeywordID = 6 AND Betrag > ?2) "
                       "AND DokumentID IN (SELECT DokumentID FROM Dokument_Keyword WHERE KeywordID = 4 AND CAST(Datum AS INTEGER) < ?3) ORDER BY DokumentID",
                       {QByteArrayLiteral("%miete%")}, {250, 39264});
    });
}
void Vorschau(benchmark::State& s)
{
    Messe(s, "preview", 3, [] {
        // A new frame in each iteration, so nothing held by an earlier frame can shorten the run.
        // The result 1 means that a picture came out.
        TFrameDokumentVorschau f;
        f.resize(600, 800);
        f.ShowDatei(g_pdf);
        f.Laden();
        return f.Bild().isNull() ? 0 : 1;
    });
}
void RohVorschau(benchmark::State& s)
{
    Messe(s, "raw preview", 3, [] {
        std::unique_ptr<Poppler::Document> d = Poppler::Document::load(g_pdf);
        std::unique_ptr<Poppler::Page> p(d->page(0));
        // Renders page 0 at 96 dpi in both directions.
        return p->renderToImage(96, 96).isNull() ? 0 : 1;
    });
}

} // namespace

// The fixed count of 5 replaces the library's own choice, which would repeat a fast function until
// a minimum time is reached. Each raw run is registered before its counterpart, so the program's
// row count is the one left in g_zeilen.
BENCHMARK(RohOrdner)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ListeOrdner)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RohBuchungen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ListeBuchungen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RohSuche)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Suche)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RohVorschau)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Vorschau)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    // Needed before Prepare, which draws text into the PDF, and for the preview frame, which is a
    // widget.
    QApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    entities::RegisterGlobalDzoFactories();
    Prepare(dir);
    // Opened after Prepare, as the file has to exist and be filled, and outside the timed runs, so
    // opening and keying don't count towards them.
    g_roh = bench::OeffneRoh(g_datei);
    benchmark::Initialize(&argc, argv);
    px::bench::Starte();
    benchmark::Shutdown();
    const struct {
        const char *was, *roh, *text, *ziel;
    } zeilen[] = {{"folder", "raw folder", "list of a folder", "under 100 ms, aim 2"},
                  {"bookings", "raw bookings", "list of a filter of 1,000 bookings", "under 100 ms, aim 2"},
                  {"search", "raw search", "search with a term and two search-word conditions", "aim 3"},
                  {"preview", "raw preview", "preview's first page of a 100-page PDF", "under 300 ms"}};
    // A benchmark filter on the command line can leave runs out. Pairs without both times are
    // skipped, as operator[] would insert 0 and the ratio would have no meaning.
    for (const auto& z : zeilen)
        if (g_best.count(z.was) && g_best.count(z.roh))
            px::bench::Druck("%s over %d documents: %.1f ms; raw %.1f ms; ratio %.2f (%s)\n", z.text, kDokumente, g_best[z.was], g_best[z.roh],
                        g_best[z.was] / g_best[z.roh], z.ziel);
    px::bench::Druck("rows: folder %d, bookings %d, search %d\n", g_zeilen[0], g_zeilen[1], g_zeilen[2]);
    // Records for each pair whether both runs took place, before the times are compared: a missing
    // name reads as 0 ms in the lines below.
    for (const auto& z : zeilen)
        ziele.Ergebnis(std::string("documents ") + z.was, g_best.count(z.was) && g_best.count(z.roh), "a run failed");
    const std::string n = " over " + std::to_string(kDokumente) + " documents";
    ziele.Zeit("documents folder list" + n, g_best["folder"], 100);
    ziele.Verhaeltnis("documents folder list ratio" + n, g_best["folder"], g_best["raw folder"], 2);
    ziele.Zeit("documents booking filter list" + n, g_best["bookings"], 100);
    ziele.Verhaeltnis("documents booking filter ratio" + n, g_best["bookings"], g_best["raw bookings"], 2);
    ziele.Verhaeltnis("documents search" + n, g_best["search"], g_best["raw search"], 3);
    // The preview has only a fixed limit of 300 ms; its ratio to poppler is printed above but not
    // held to a target.
    ziele.Zeit("documents preview first page", g_best["preview"], 300);
    // Both connections are closed before main returns, when the temporary directory with the data
    // file is removed.
    sqlite3_close(g_roh);
    CloseDatenbank();
    return ziele.Ende();
}
