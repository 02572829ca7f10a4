#include "taxview/export/SteuerExports.h"

#include "base/MsgBox.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/core/uSteuerLog.h"
#include "taxview/ui/taxviewerMain.h"
#include "taxview/ui/uSteuerDialoge.h"
#include "taxview/ui/uSteuerKern.h"

#include <QApplication>
#include <QString>

#include <cstring>
#include <exception>
#include <mutex>

namespace px::taxview {

namespace {

std::mutex& Aufruf()
{
    static std::mutex m;
    return m;
}

TModalLauf& Lauf()
{
    static TModalLauf lauf;
    return lauf;
}

QString& Bibliothek()
{
    static QString path;
    return path;
}

constexpr std::int32_t kBusy = -2;

// A line in the module's log outside a call's form.
void LogZeile(int instanz, const QString& text)
{
    auto log = ErzeugeSteuerLog(instanz);
    TLogScope scope(log.get());
    WriteLog(text, kLevelLog, true);
}

// The caller's path: empty for null or blank; false when it is longer than the module takes.
bool Pfad(const char* given, QString& out)
{
    out.clear();
    if (!given)
        return true;
    const QString p = QString::fromUtf8(given);
    if (p.trimmed().isEmpty())
        return true;
    if (p.size() > kMaxPfad)
        return false;
    out = p;
    return true;
}

// Counts the call in and out, also when it fails.
struct Instanz {
    int nummer = CountInstance(true);
    ~Instanz() { CountInstance(false); }
};

TSteuerStart Start(int instanz, bool ohneFenster, const QString& db)
{
    TSteuerStart s;
    s.instanz = instanz;
    s.ohneFenster = ohneFenster;
    s.datenbank = db;
    s.steuerBibliothek = Bibliothek();
    return s;
}

void Nullen(double* r1, double* r2)
{
    if (r1)
        *r1 = 0.0;
    if (r2)
        *r2 = 0.0;
}

// 1 with both results written when the year could be computed, else -4 (results stay 0.0).
std::int32_t Ergebnis(const TSteuerKern& kern, double* r1, double* r2)
{
    if (!kern.berechenbar)
        return -4;
    if (r1)
        *r1 = kern.ergebnis1;
    if (r2)
        *r2 = kern.ergebnis2;
    return 1;
}

// Runs the work of an export; anything it raises is logged and answered with -2.
template <typename F>
std::int32_t Bewacht(const char* name, int instanz, F&& work)
{
    try {
        return work();
    } catch (const std::exception& e) {
        LogZeile(instanz, QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    } catch (...) {
        LogZeile(instanz, QString::fromLatin1(name) + QStringLiteral(": unknown exception"));
    }
    return -2;
}

std::int32_t CalcEx(std::int32_t year, double* r1, double* r2, const char* dbPath)
{
    Nullen(r1, r2);
    QString db;
    if (!Pfad(dbPath, db)) {
        LogZeile(1, QStringLiteral("Steuer_CalcEx: database path longer than %1 characters refused").arg(kMaxPfad));
        return -2;
    }
    Instanz instanz;
    return Bewacht("Steuer_CalcEx", instanz.nummer, [&] {
        TSteuerKern kern(Start(instanz.nummer, true, db));
        kern.SetSteuerjahr(year);
        kern.CalcByAPI();
        return Ergebnis(kern, r1, r2);
    });
}

std::int32_t ShowEx(void* parent, double* r1, double* r2, const char* dbPath, std::uint16_t* year)
{
    Nullen(r1, r2);
    if (year)
        *year = 0;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        LogZeile(1, QStringLiteral("Steuer_ShowEx: no QApplication runs in this process; the window cannot be shown"));
        return -2;
    }
    QString db;
    if (!Pfad(dbPath, db)) {
        LogZeile(1, QStringLiteral("Steuer_ShowEx: database path longer than %1 characters refused").arg(kMaxPfad));
        return -2;
    }
    const bool onTop = parent == reinterpret_cast<void*>(1);
    QWidget* owner = onTop ? nullptr : static_cast<QWidget*>(parent);
    // The module's dialogs belong to the caller's window for this call only.
    struct Besitzer {
        QWidget* vorher;
        bool vorherOben;
        Besitzer(QWidget* o, bool oben) : vorher(SetSteuerOwner(o)), vorherOben(SteuerOnTop()) { SetSteuerOnTop(oben); }
        ~Besitzer()
        {
            SetSteuerOwner(vorher);
            SetSteuerOnTop(vorherOben);
        }
    } besitzer(owner, onTop);
    ScopedMsgBoxHandler meldungen(std::make_shared<TSteuerMeldungHandler>());
    Instanz instanz;
    return Bewacht("Steuer_ShowEx", instanz.nummer, [&] {
        TSteuerKern kern(Start(instanz.nummer, false, db));
        TFormSteuer form(kern, onTop, owner);
        if (Lauf())
            Lauf()(form);
        else
            form.exec();
        if (year)
            *year = std::uint16_t(kern.jahr);
        return Ergebnis(kern, r1, r2);
    });
}

std::int32_t GetYears(char* years, char* dbPath, std::int32_t yearsSize, std::int32_t dbPathSize)
{
    if (!years || !dbPath || yearsSize <= 0 || dbPathSize <= 0)
        return -1;
    // The path given must end inside its buffer.
    if (!std::memchr(dbPath, 0, std::size_t(dbPathSize)))
        return -1;
    QString db;
    if (!Pfad(dbPath, db))
        return -2;
    Instanz instanz;
    try {
        TSteuerKern kern(Start(instanz.nummer, true, db));
        const QByteArray text = kern.GetYearList().toUtf8();
        if (text.isEmpty())
            return 0;
        const QByteArray used = kern.GetDBPath().toUtf8();
        if (text.size() + 1 > yearsSize || used.size() + 1 > dbPathSize)
            return -1;
        std::memcpy(years, text.constData(), std::size_t(text.size()) + 1);
        std::memcpy(dbPath, used.constData(), std::size_t(used.size()) + 1);
        return std::int32_t(text.count('|') + 1);
    } catch (const std::exception& e) {
        LogZeile(instanz.nummer, QStringLiteral("Steuer_GetYears: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        LogZeile(instanz.nummer, QStringLiteral("Steuer_GetYears: unknown exception"));
    }
    return -1;
}

std::int32_t ShowGesperrt(void* parent, double* r1, double* r2, const char* dbPath, std::uint16_t* year)
{
    std::unique_lock lock(Aufruf(), std::try_to_lock);
    if (!lock.owns_lock())
        return kBusy;
    return ShowEx(parent, r1, r2, dbPath, year);
}

std::int32_t CalcGesperrt(std::int32_t year, double* r1, double* r2, const char* dbPath)
{
    std::unique_lock lock(Aufruf(), std::try_to_lock);
    if (!lock.owns_lock())
        return kBusy;
    return CalcEx(year, r1, r2, dbPath);
}

} // namespace

TModalLauf SetModalLauf(TModalLauf lauf)
{
    TModalLauf vorher = std::move(Lauf());
    Lauf() = std::move(lauf);
    return vorher;
}

void SetSteuerBibliothek(const char* path)
{
    Bibliothek() = path ? QString::fromUtf8(path) : QString();
}

} // namespace px::taxview

using namespace px::taxview;

extern "C" {

std::int32_t Steuer_GetYears(char* years, char* dbPath, std::int32_t yearsSize, std::int32_t dbPathSize)
{
    std::unique_lock lock(Aufruf(), std::try_to_lock);
    if (!lock.owns_lock())
        return kBusy;
    return GetYears(years, dbPath, yearsSize, dbPathSize);
}

std::int32_t Steuer_ShowEx(void* parent, double* result1, double* result2, const char* dbPath, std::uint16_t* yearShown)
{
    return ShowGesperrt(parent, result1, result2, dbPath, yearShown);
}

std::int32_t Steuer_CalcEx(std::int32_t year, double* result1, double* result2, const char* dbPath)
{
    return CalcGesperrt(year, result1, result2, dbPath);
}

std::int32_t Steuer_Show(void* parent, double* result1, double* result2)
{
    std::uint16_t year = 0;
    return ShowGesperrt(parent, result1, result2, nullptr, &year);
}

std::int32_t Steuer_Calc(std::int32_t year, double* result1, double* result2)
{
    return CalcGesperrt(year, result1, result2, nullptr);
}

std::int32_t Steuer_GetRange(std::int32_t* from, std::int32_t* to)
{
    if (from)
        *from = 0;
    if (to)
        *to = 0;
    std::unique_lock lock(Aufruf(), std::try_to_lock);
    if (!lock.owns_lock())
        return kBusy;
    try {
        const TSteuerRechner rechner(SteuerBibliothekPfad(Bibliothek()));
        int von = 0, bis = 0;
        if (!rechner.Geladen() || !rechner.Jahrbereich(von, bis))
            return -4;
        if (from)
            *from = von;
        if (to)
            *to = bis;
        return 1;
    } catch (...) {
        return -2;
    }
}

void Steuer_Run(void*, void*, const char* commandLine, std::int32_t)
{
    bool ok = false;
    int v = commandLine ? QString::fromUtf8(commandLine).trimmed().toInt(&ok) : 0;
    if (!ok || (v != 0 && v != 1))
        v = 0;
    double r1 = 0, r2 = 0;
    std::uint16_t year = 0;
    ShowGesperrt(reinterpret_cast<void*>(std::intptr_t(v)), &r1, &r2, nullptr, &year);
}

} // extern "C"
