/*
 * Measures the program's real main window, offscreen, and gives bare tables filled straight from
 * SQLite statements to compare it with. The application object made by TSeitenBench has to exist
 * before a window or table is built. A parent run starts its own executable again as a child on a
 * copy of the data file, reads the child's figures from standard output and takes medians over
 * several runs. Messages go to standard error so that they can't mix with those figures. Every
 * timed step ends in Zeichnen, so a figure includes the follow-up events and the painting.
 */
#include "shell/startpage/bench/Hauptfenster.h"

#include "app/CompositionRoot.h"
#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "entities/uEntities.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/main/frmMain.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace px::bench {

namespace {

// The end of the start (11), the quick entry (12), the tips (16) and the update check (21) ask or show
// what no benchmark answers.
class TStartRest : public QObject {
public:
    using QObject::QObject;
    // Returning true ends the delivery, so the window never sees these four commands; every other
    // event takes its normal way.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == shell::TMenuCommandEvent::EventType()) {
            const int code = static_cast<shell::TMenuCommandEvent*>(e)->code;
            if (code == 11 || code == 12 || code == 16 || code == 21)
                return true;
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

// Three rounds let a command, the one it posts and the one that posts in turn all finish before
// the grab.
void Zeichnen(QWidget& w)
{
    // A command may post the next one (the open posts the start page).
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // The grab paints every visible child as the screen would.
    const QPixmap bild = w.grab();
    (void)bild;
}

THauptfenster::THauptfenster(const QString& datei)
{
    app::InstallProgramServices();
    QElapsedTimer t;
    // The clock starts after the services are installed but before the window is constructed, so
    // the figure covers construction, open and first drawing.
    t.start();
    // The file on the command line: the window's start opens it as pennox's does.
    m_w = std::make_unique<shell::TFormMain>(QStringList{datei});
    app::InstallMainWindow(*m_w);
    // Set before the window is shown, so that message boxes raised while the file opens go to this
    // handler; their texts are printed below, after the time is taken.
    auto boxen = std::make_shared<ScriptedMsgBoxHandler>();
    setMsgBoxHandler(boxen);
    // The window is the filter's parent and deletes it. The filter must be in place before
    // Zeichnen delivers the posted commands.
    m_w->installEventFilter(new TStartRest(m_w.get()));
    m_w->resize(1400, 900);
    m_w->show();
    Zeichnen(*m_w);
    m_startMs = double(t.nsecsElapsed()) / 1e6;
    // Whether the open succeeded is read from the global database pointer, since the window opens
    // the file by itself.
    m_offen = GlobalDatabase != nullptr;
    for (const MsgBoxRequest& r : boxen->requests())
        DruckIn(stderr, "message: %s\n", qPrintable(r.text));
    m_w->setEnabled(true);
}

THauptfenster::~THauptfenster()
{
    // The database part closes while the window still exists, and the window is unregistered
    // before it is destroyed. The message handler goes last, so it still covers the whole
    // teardown.
    shell::CloseDatenbankUI(true, false);
    app::RemoveMainWindow();
    m_w.reset();
    // Objects given to deleteLater() would otherwise wait for an event loop; they are deleted here
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setMsgBoxHandler(nullptr);
}

double THauptfenster::Zeit(const std::function<void()>& schritt)
{
    QElapsedTimer t;
    t.start();
    schritt();
    Zeichnen(*m_w);
    return double(t.nsecsElapsed()) / 1e6;
}

QStringList KindLauf(const QString& programm, const char* art, const QString& datei, const QString& kopie)
{
    // QFile::copy refuses to overwrite, so the copy of the run before has to go first.
    QFile::remove(kopie);
    if (!QFile::copy(datei, kopie))
        return {};
    QProcess p;
    // The child's errors appear directly on the parent's standard error, while its standard output
    // stays readable here.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programm, {QString::fromLatin1(art), kopie});
    // -1 lifts the default limit of 30 seconds, which a run on a large file may exceed.
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        DruckIn(stderr, "%s run on %s: exit %d\n", art, qPrintable(kopie), p.exitCode());
        return {};
    }
    // "12.5 3.1" and a newline become two fields. The child must put exactly one space between
    // figures, as a second one would add an empty field.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
}

std::vector<double> KindMediane(const QString& programm, const char* art, const QString& datei, const QString& kopie, int felder, int laeufe)
{
    // One column per figure, one entry per run: the outputs "10 5", "12 4" and "11 9" give the
    // columns {10, 12, 11} and {5, 4, 9}, so the medians are 11 and 5.
    std::vector<std::vector<double>> spalten(static_cast<size_t>(felder));
    for (int i = 0; i < laeufe; ++i) {
        const QStringList f = KindLauf(programm, art, datei, kopie);
        // A failed run comes back as an empty list and fails this test too, so one bad run
        // discards the whole series.
        if (f.size() != felder)
            return {};
        for (int k = 0; k < felder; ++k) {
            double wert = 0;
            if (!Lies(f[k].toLatin1().constData(), wert)) {
                DruckIn(stderr, "%s: \"%s\" is no figure\n", art, qPrintable(f[k]));
                return {};
            }
            spalten[size_t(k)].push_back(wert);
        }
    }
    std::vector<double> mediane;
    for (std::vector<double>& s : spalten)
        mediane.push_back(Median(std::move(s)));
    return mediane;
}

// The connection is returned open and belongs to the caller; RohTabelle closes it, TRohSchirm does
// not.
sqlite3* RohAufgewaermt(const QString& datei)
{
    sqlite3* db = OeffneRoh(datei);
    // The key is derived at the first statement.
    Pruefe(sqlite3_exec(db, "SELECT Count(*) FROM sqlite_master", nullptr, nullptr, nullptr), db);
    QTableWidget tabelle(1, 5);
    tabelle.show();
    Zeichnen(tabelle);
    return db;
}

int RohTabelle(sqlite3* db, sqlite3_stmt* st, int zeilen)
{
    QTableWidget tabelle(zeilen, 5);
    int r = 0;
    // The row limit is tested first, so no step is spent on a row that would not be shown.
    while (r < zeilen && sqlite3_step(st) == SQLITE_ROW) {
        // The text is copied at once because SQLite's pointer holds only until the next step. A
        // NULL column gives an empty cell.
        for (int c = 0; c < 5; ++c)
            tabelle.setItem(r, c, new QTableWidgetItem(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)))));
        ++r;
    }
    // The statement goes before the connection, as sqlite3_close refuses while one is still open.
    // The cells own their text, so drawing needs no database.
    sqlite3_finalize(st);
    sqlite3_close(db);
    tabelle.resize(1400, 900);
    tabelle.show();
    Zeichnen(tabelle);
    return r;
}

TRohSchirm::TRohSchirm(int zeilen) : m_tabelle(std::make_unique<QTableWidget>(zeilen, 5))
{
    // Zeige writes into existing items, so each cell gets one here; item() would return null for a
    // cell without.
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < 5; ++c)
            m_tabelle->setItem(r, c, new QTableWidgetItem);
    m_tabelle->resize(1400, 900);
    m_tabelle->show();
    Zeichnen(*m_tabelle);
}

// Defaulted here because the header only forward-declares QTableWidget, and unique_ptr needs the
// full type to delete it.
TRohSchirm::~TRohSchirm() = default;

int TRohSchirm::Zeige(sqlite3_stmt* st)
{
    const int zeilen = m_tabelle->rowCount();
    int r = 0;
    // Rows past the end of the result are not touched and keep the text they had.
    while (r < zeilen && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 5; ++c)
            m_tabelle->item(r, c)->setText(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
        ++r;
    }
    sqlite3_finalize(st);
    Zeichnen(*m_tabelle);
    return r;
}

TSeitenBench::TSeitenBench(int& argc, char** argv) : m_ziele(argc, argv)
{
    // Qt picks its platform plugin when the application is constructed, so this must come first.
    // Child processes inherit the setting.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    m_app = std::make_unique<QApplication>(argc, argv);
    entities::RegisterGlobalDzoFactories();
}

TSeitenBench::~TSeitenBench() = default;

QString TSeitenBench::Programm() const { return QCoreApplication::applicationFilePath(); }

std::optional<int> TSeitenBench::Kind(std::initializer_list<std::pair<const char*, std::function<int(const QString&)>>> arten) const
{
    const QStringList args = QCoreApplication::arguments();
    // Three arguments are the program, the mode and the file, just as KindLauf passes them. An
    // unknown mode falls through to the parent's path.
    if (args.size() == 3)
        for (const auto& [art, lauf] : arten)
            if (args[1] == QLatin1String(art))
                return lauf(args[2]);
    return std::nullopt;
}

int TSeitenBench::Buchungen() { return ImportBuchungen(1000000, 300); }

void TSeitenBench::Eltern()
{
    // Home and folder are made together at first need, and later calls keep them.
    if (m_home)
        return;
    m_home = std::make_unique<test::TempHome>();
    m_temp = std::make_unique<QTemporaryDir>();
}

QString TSeitenBench::Ordner()
{
    Eltern();
    return m_temp->path();
}

TImportDatei TSeitenBench::Datei(bool mitGroesse, int buchungen)
{
    // A folder named by the variable outlives the run, so ImportDatei can find its file there
    // again; the temporary folder goes with this object.
    const QString ordner = qEnvironmentVariableIsSet("PX_BENCH_ORDNER") ? qEnvironmentVariable("PX_BENCH_ORDNER") : Ordner();
    const TImportDatei d = ImportDatei(ordner, buchungen);
    Druck("file: %d bookings by the QIF import, %d of them this year", d.buchungen, d.diesesJahr);
    if (mitGroesse)
        Druck(", %.0f MB", QFileInfo(d.datei).size() / 1048576.0);
    Druck("\n");
    return d;
}

} // namespace px::bench
