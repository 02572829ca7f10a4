#pragma once
// Hidden work files and folders beside a file, named after the process that made them, so that a
// later run can tell a leftover of a killed run from one another process is still writing.
#include <QString>
#include <QStringList>

namespace px::platform {

// A template for QTemporaryFile or QTemporaryDir beside path:
// "<folder>/.<name>.<host>-<pid>-XXXXXX".
QString ownedTempTemplate(const QString& path);

// Removes the work files and folders of ownedTempTemplate(path) whose process is gone (same host,
// no such process), and those of the older unnamed forms ("<folder>/.<name>.XXXXXX" and the
// wildcard patterns of legacy, in the same folder) untouched for a day. Never one of a live
// process, another host or this process. Returns how many were removed.
int removeStaleTemps(const QString& path, const QStringList& legacy = {});

} // namespace px::platform
