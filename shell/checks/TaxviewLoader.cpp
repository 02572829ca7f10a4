#include "shell/checks/TaxviewLoader.h"

#include "base/ProgramPaths.h"
#include "data/database/uDbOnlineBackup.h"
#include "data/database/uDzoDatabase.h"
#include "shell/dbfile/uDbState.h"
#include "shell/global/uShellGlobals.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>
#include <cstdint>
#include <exception>

namespace px::shell {

namespace {

using TCalcEx = std::int32_t (*)(std::int32_t, double*, double*, const char*);
using TShowEx = std::int32_t (*)(void*, double*, double*, const char*, std::uint16_t*);
using TGetRange = std::int32_t (*)(std::int32_t*, std::int32_t*);
using TGetYears = std::int32_t (*)(char*, char*, std::int32_t, std::int32_t);

bool Da(const QString& path)
{
    return QFileInfo(path).isFile() || QFileInfo(path + QStringLiteral(".so")).isFile();
}

// Loads the library and finds the export; 0 or the loader's code.
int Binden(QLibrary& lib, const QString& libraryPath, const char* name, QFunctionPointer& f)
{
    const QString path = libraryPath.isEmpty() ? DefaultTaxviewLibrary() : libraryPath;
    if (!Da(path))
        return -1;
    lib.setFileName(path);
    if (!lib.load())
        return -2;
    f = lib.resolve(name);
    if (!f) {
        lib.unload();
        return -2;
    }
    return 0;
}

// The library works on the open file through a connection of its own. The program's reads under way
// are stopped (they pick up where they stood at their next row) and its journal is written into the
// file, before the call so that the library reads every change, and after it so that the program's
// next write does not stand on a view of the file from before the library wrote.
void DateiFreigeben()
{
    if (GlobalDatabase)
        CheckpointDatenbank(GlobalDatabase);
}

} // namespace

QString DefaultTaxviewLibrary()
{
    const QString exe = GetExePath();
    const QString candidates[] = {exe + QStringLiteral("taxview.so"), exe + QStringLiteral("../lib/pennox/taxview.so"),
                                  exe + QStringLiteral("../lib/taxview.so")};
    for (const QString& c : candidates)
        if (QFileInfo::exists(c))
            return QDir::cleanPath(c);
    return candidates[0];
}

QString SteuerDatenbankPfad()
{
    return DbState().open ? DbState().Base() + QStringLiteral(".pxd") : QString();
}

int LadeSteuerCalcEx(const QString& libraryPath, int steuerJahr, double& betrag1, double& betrag2)
{
    betrag1 = 0;
    betrag2 = 0;
    QLibrary lib;
    QFunctionPointer f = nullptr;
    if (const int rc = Binden(lib, libraryPath, "Steuer_CalcEx", f))
        return rc;
    const QByteArray db = SteuerDatenbankPfad().toUtf8();
    int rc = -3;
    DateiFreigeben();
    try {
        rc = reinterpret_cast<TCalcEx>(f)(steuerJahr, &betrag1, &betrag2, db.constData());
    } catch (...) {
        rc = -3;
    }
    DateiFreigeben();
    lib.unload();
    return rc;
}

int LadeSteuerShowEx(const QString& libraryPath, QWidget* owner, double& betrag1, int& jahr, double& betrag2)
{
    betrag1 = 0;
    betrag2 = 0;
    jahr = 0;
    QLibrary lib;
    QFunctionPointer f = nullptr;
    if (const int rc = Binden(lib, libraryPath, "Steuer_ShowEx", f))
        return rc;
    const QByteArray db = SteuerDatenbankPfad().toUtf8();
    // F1 inside the preview opens its help.
    SetCurrentFormName(QStringLiteral("FORMTAXVIEWER"));
    int rc = -3;
    std::uint16_t jahrKurz = 0;
    DateiFreigeben();
    try {
        rc = reinterpret_cast<TShowEx>(f)(owner, &betrag1, &betrag2, db.constData(), &jahrKurz);
        jahr = jahrKurz;
    } catch (...) {
        rc = -3;
    }
    DateiFreigeben();
    SetCurrentFormName(QString());
    lib.unload();
    return rc;
}

int LadeSteuerJahrbereich(const QString& libraryPath, int& von, int& bis)
{
    von = 0;
    bis = 0;
    QLibrary lib;
    QFunctionPointer f = nullptr;
    if (const int rc = Binden(lib, libraryPath, "Steuer_GetRange", f))
        return rc;
    std::int32_t a = 0, b = 0;
    int rc = -3;
    try {
        rc = reinterpret_cast<TGetRange>(f)(&a, &b);
    } catch (...) {
        rc = -3;
    }
    lib.unload();
    if (rc == 1) {
        von = a;
        bis = b;
    }
    return rc;
}

int LadeSteuerJahre(const QString& libraryPath, QList<int>& jahre)
{
    jahre.clear();
    QLibrary lib;
    QFunctionPointer f = nullptr;
    if (const int rc = Binden(lib, libraryPath, "Steuer_GetYears", f))
        return rc;
    // Five bytes a year and the separators: room for every year the table can hold.
    QByteArray years(8192, '\0');
    QByteArray db = SteuerDatenbankPfad().toUtf8();
    db.resize(std::max<qsizetype>(db.size() + 1, 1024), '\0');
    int rc = -3;
    DateiFreigeben();
    try {
        rc = reinterpret_cast<TGetYears>(f)(years.data(), db.data(), std::int32_t(years.size()), std::int32_t(db.size()));
    } catch (...) {
        rc = -3;
    }
    DateiFreigeben();
    lib.unload();
    if (rc <= 0)
        return rc;
    for (const QByteArray& y : QByteArray(years.constData()).split('|'))
        if (const int jahr = y.trimmed().toInt(); jahr > 0)
            jahre << jahr;
    return rc;
}

} // namespace px::shell
