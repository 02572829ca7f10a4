#pragma once
// Files that are costly to make (a data file created, keyed and migrated) are made once per test
// program and copied for every test: ctest runs each test case as a process of its own, so a cache
// in memory alone would make them again for every case.
#include <QString>
#include <functional>

namespace px::test {

// Writes the file to the path it is given; false when it could not.
using FileMaker = std::function<bool(const QString& path)>;

// The cached file `name` of this test program, made by `make` on first use: in the build tree's test
// cache, one folder per program, made again when the program was rebuilt, guarded by a lock file so
// that parallel test processes make it once. `make` runs under a PENNOX_HOME of its own, so no test
// sees traces of it. PX_TEST_CACHE, when set, names another cache folder; one that cannot be written
// leaves each process to make the file for itself. Empty when the file could not be made. Read it,
// never change it: copy it.
QString CachedFile(const QString& name, const FileMaker& make);

// A copy of the cached file at `target` (which must not exist yet), for one test to change freely.
bool CopyCachedFile(const QString& name, const FileMaker& make, const QString& target);

} // namespace px::test
