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

} // namespace px
