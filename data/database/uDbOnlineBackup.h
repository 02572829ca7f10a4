#pragma once
// A consistent copy of an open data file, taken through the engine's online backup while the
// connection stays open (a plain file copy could catch a writer half way).
#include <QString>
#include <functional>

namespace px {

class TVXDatabase;

// Copies the open database of db into target, keyed like the source. The copy is written beside
// the target and renamed over it only when complete; false leaves the target as it was and names
// the cause in reason. progress gets the percentage copied between batches of pages; false from it
// cancels, leaving no copy behind.
bool OnlineBackup(TVXDatabase* db, const QString& target, QString* reason = nullptr,
                  const std::function<bool(int percent)>& progress = {});

// The data files keep a write-ahead journal ("<file>-wal", "<file>-shm") while they are open. Before a
// data file is copied, packed or compacted, its committed changes go into the file itself:
// for the open database of db ...
bool CheckpointDatenbank(TVXDatabase* db, QString* reason = nullptr);
// ... and for a closed file that a crash left with its journal (password empty: the installation's
// data-file password). Afterwards no journal is left beside the file; false names the cause.
bool CheckpointDatendatei(const QString& file, const QString& password, QString* reason = nullptr);

} // namespace px
