#pragma once
// The program's main window opened on a data file as pennox opens it (offscreen), for the page
// benchmarks: the program's services and wiring, the file opened through the opening part, the start
// page built by the command the opening posts. What the end of the start would ask or show besides
// (tips, assistants, the quick entry) is left out. Times are wall times in ms up to the drawn window.
#include <QString>

class QWidget;

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace px::shell {
class TFormMain;
}

namespace px::bench {

// One run of this benchmark's child mode `art` on a fresh copy of the file (at `kopie`): the figures
// it printed on its one line, or none when the copy or the child failed.
QStringList KindLauf(const QString& programm, const char* art, const QString& datei, const QString& kopie);
// The median of the runs' figures; -1 for none.
double Median(std::vector<double> v);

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

} // namespace px::bench
