#pragma once
// Work owed to a database's running transaction: vor runs just before its outermost level commits
// (an exception from it rolls everything back), verworfen when it is rolled back instead or the
// connection goes; each pair is forgotten once one of them ran. Outside a transaction vor runs at
// once.
#include "data/sql/uVXSqlBase.h"

#include <functional>

namespace px {

void VorCommit(TVXDatabase* db, std::function<void()> vor, std::function<void()> verworfen = {});

} // namespace px
