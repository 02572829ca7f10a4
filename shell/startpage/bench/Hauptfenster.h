#pragma once
// What the page benchmarks share: their main()'s head, the runs of a child on a copy of the file with
// their medians, and the program's main window opened on a data file as pennox opens it (offscreen):
// the program's services and wiring, the file opened through the opening part, the start
// page built by the command the opening posts. What the end of the start would ask or show besides
// (tips, assistants, the quick entry) is left out. Times are wall times in ms up to the drawn window.
#include "shell/startpage/bench/ImportDatei.h"
#include "testsupport/BenchZiel.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class QApplication;
class QTableWidget;
class QTemporaryDir;
class QWidget;

namespace px::test {
class TempHome;
}

namespace px::shell {
class TFormMain;
}

namespace px::bench {

// One run of this benchmark's child mode `art` on a fresh copy of the file (at `kopie`): the figures
// it printed on its one line, or none when the copy or the child failed.
QStringList KindLauf(const QString& programm, const char* art, const QString& datei, const QString& kopie);
// `laeufe` runs of KindLauf, each printing `felder` figures: the median of each figure, or none when
// a run failed.
std::vector<double> KindMediane(const QString& programm, const char* art, const QString& datei, const QString& kopie, int felder,
                                int laeufe = 3);

// The head of a page benchmark's main(): offscreen, the aims taken out of the command line (Ziele),
// the application and the table objects. A child mode on the command line runs alone; the parent
// works in a home of its own on the import-made file.
class TSeitenBench {
public:
    TSeitenBench(int& argc, char** argv);
    ~TSeitenBench();
    Ziele& Pruefung() { return m_ziele; }
    QString Programm() const;
    // The exit code of the child mode the command line names ("--art FILE"), or none for the parent.
    std::optional<int> Kind(std::initializer_list<std::pair<const char*, std::function<int(const QString&)>>> arten) const;
    // The count of bookings the page benchmarks work at: a million, the tiny size at the tests' smoke,
    // PX_BENCH_BUCHUNGEN for another.
    static int Buchungen();
    // The household file of that count (or of `buchungen`), kept in PX_BENCH_ORDNER when set; its line
    // printed, with its size in MB where mitGroesse.
    TImportDatei Datei(bool mitGroesse = false, int buchungen = Buchungen());
    // The parent's temporary folder, for the children's copies of the file.
    QString Ordner();
    // The exit code of the whole run.
    int Ende() { return m_ziele.Ende(); }

private:
    void Eltern();

    Ziele m_ziele;
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<test::TempHome> m_home;
    std::unique_ptr<QTemporaryDir> m_temp;
};

class THauptfenster {
public:
    explicit THauptfenster(const QString& datei);
    ~THauptfenster();
    bool Offen() const { return m_offen; }
    // The file's open and the start page it brings, to the drawn window.
    double StartMs() const { return m_startMs; }
    shell::TFormMain& Fenster() { return *m_w; }
    // Runs the step, then the events it posted, and draws the window; the ms it all took.
    double Zeit(const std::function<void()>& schritt);

private:
    std::unique_ptr<shell::TFormMain> m_w;
    bool m_offen = false;
    double m_startMs = 0;
};

// Posted events done and the window drawn, as a user sees it once the program is idle.
void Zeichnen(QWidget& w);

// A floor's file opened through the raw C API (testsupport/RohDatei.h), its key derived and a bare
// table drawn once: what the program's window has done before the step a page benchmark times.
sqlite3* RohAufgewaermt(const QString& datei);

// A floor's screen: the rows of a statement (five text columns, at most `zeilen`) in a bare table,
// drawn. Finalizes the statement and closes the file; the count of rows shown.
int RohTabelle(sqlite3* db, sqlite3_stmt* st, int zeilen);

// A floor's screen that is up already, as a list the program redraws in place: a bare table of a
// screen's rows, shown and drawn once. Each Zeige puts a statement's rows (five text columns) into its
// cells and draws it; the statement is finalized. The count of rows shown.
class TRohSchirm {
public:
    explicit TRohSchirm(int zeilen);
    ~TRohSchirm();
    TRohSchirm(const TRohSchirm&) = delete;
    TRohSchirm& operator=(const TRohSchirm&) = delete;
    int Zeige(sqlite3_stmt* st);

private:
    std::unique_ptr<QTableWidget> m_tabelle;
};

} // namespace px::bench
