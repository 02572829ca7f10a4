#include "data/sql/uVXSqlADO.h"
#include "data/sql/uVXSqlBDE.h"
#include "data/sql/uVXSqlIBDirekt.h"

namespace px {

TVXRegisteredDatabases& RegisteredDatabases()
{
    // The back-ends register in this order at first use: BDE, ODA, IBS, ADO, then the direct
    // InterBase back-end of the service libraries.
    // An object, not a pointer that is never freed: a shared library carries its own copy of this
    // registry, and a leaked one would outlive the library's unloading.
    static TVXRegisteredDatabases registry = [] {
        TVXRegisteredDatabases r;
        r.Register(QStringLiteral("BDE"), [] { return std::make_unique<TVXDatabaseBDE>(); });
        r.Register(QStringLiteral("ODA"), [] { return std::make_unique<TVXDatabaseODA>(); });
        r.Register(QStringLiteral("IBS"), [] { return std::make_unique<TVXDatabaseIBS>(); });
        r.Register(QStringLiteral("ADO"), [] { return std::make_unique<TVXDatabaseAdo>(); });
        r.Register(QStringLiteral("IBD"), [] { return std::make_unique<TVXDatabaseIBDirekt>(); });
        return r;
    }();
    return registry;
}

} // namespace px
