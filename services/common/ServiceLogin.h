#pragma once
// Which database file a caller of a service library may name: a name that resolves inside the main
// program's database folder ("AktuellerDbPfad") or a file of its recent-database list, ".pxd" or
// ".pxz" or no extension, never with "..". A bare name takes the folder of the last login, else
// the database folder.
#include <QString>
#include <QStringList>

namespace px::services {

struct ResolvedLogin {
    QString folder; // absolute, without trailing separator
    QString name;   // file name without folder and extension
};

// The main program's database folder and recent files, from the settings store it shares.
QString ConfiguredDatabaseFolder();
// The values DB1 .. DB20 of the recent list that are not empty; listExists false without the list.
QStringList RecentDatabaseFiles(bool* listExists = nullptr);

// False with the reason when the login may not be used; nothing is looked at on disk but the
// folders' canonical forms.
bool ResolveLogin(const QString& login, const QString& lastFolder, ResolvedLogin& out, QString& why);

} // namespace px::services
