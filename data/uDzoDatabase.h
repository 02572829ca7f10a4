#pragma once
// Opening and closing the one database: connection from the program's ini file, schema migration,
// the global table objects and the lock file beside the data file.
#include "data/uBaseDZO.h"

#include <QString>
#include <functional>

namespace px {

// The open connection, or none; True from a successful connect until the close.
extern TVXDatabase* GlobalDatabase;
extern bool DatabaseOpen;

} // namespace px
