/*
 * Finds the desktop entry linked to a file's type and hands the file to Qt's opener only if there
 * is one. The type's names are looked up in the association lists and then in the caches of
 * installed programs, and an entry counts only if its file exists in an applications folder. The
 * result is a number, so callers can tell a missing file from a missing program.
 */
#include "shell/global/uDateiOeffnen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

namespace px::shell {

namespace {

// The desktop entries one section of an association file lists for a type.
QStringList Eintraege(const QString& datei, const QString& abschnitt, const QString& typ)
{
    // A list that is absent or unreadable counts as one without entries.
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&f);
    QString aktuell;
    while (!in.atEnd()) {
        const QString zeile = in.readLine().trimmed();
        if (zeile.startsWith(QLatin1Char('[')) && zeile.endsWith(QLatin1Char(']'))) {
            aktuell = zeile.mid(1, zeile.size() - 2);
            continue;
        }
        if (aktuell != abschnitt)
            continue;
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        // Only the first line for the type counts: "text/csv=a.desktop;b.desktop;" gives two
        // entries, the closing semicolon adding none.
        if (gleich > 0 && zeile.left(gleich).trimmed() == typ)
            return zeile.mid(gleich + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

// Lists can still name programs that have since been removed, so the entry's file must exist.
bool Installiert(const QStringList& datenOrdner, const QString& eintrag)
{
    for (const QString& d : datenOrdner)
        if (QFileInfo::exists(QDir(d).filePath(QStringLiteral("applications/") + eintrag.trimmed())))
            return true;
    return false;
}

} // namespace

QString VerknuepftesProgramm(const QString& datei)
{
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(datei);
    if (!mime.isValid())
        return {};
    QStringList typen{mime.name()};
    // A desktop session's opener also takes a program of a type's other names and of the types it
    // belongs to (a CSV file in the text editor); the plain opener of a bare window manager takes
    // only the type itself.
    if (!qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP"))
        typen << mime.aliases() << mime.allAncestors();
    const QStringList daten = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    QStringList listen;
    for (const QString& c : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        listen << QDir(c).filePath(QStringLiteral("mimeapps.list"));
    for (const QString& d : daten)
        listen << QDir(d).filePath(QStringLiteral("applications/mimeapps.list"));
    // Types form the outer loop: a program found for the exact type, even in a cache, wins over a
    // default set for a type it belongs to.
    for (const QString& typ : std::as_const(typen)) {
        for (const QString& liste : std::as_const(listen))
            for (const char* abschnitt : {"Default Applications", "Added Associations"})
                for (const QString& e : Eintraege(liste, QString::fromLatin1(abschnitt), typ))
                    if (Installiert(daten, e))
                        return e.trimmed();
        for (const QString& d : daten)
            for (const QString& e : Eintraege(QDir(d).filePath(QStringLiteral("applications/mimeinfo.cache")), QStringLiteral("MIME Cache"), typ))
                if (Installiert(daten, e))
                    return e.trimmed();
    }
    return {};
}

int DateiMitProgrammOeffnen(const QString& datei)
{
    const QFileInfo fi(datei);
    // A folder is not a file either and also gives 2.
    if (!fi.isFile())
        return 2;
    if (VerknuepftesProgramm(fi.absoluteFilePath()).isEmpty())
        return 31;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath())) ? 42 : 31;
}

} // namespace px::shell
