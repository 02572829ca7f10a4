#include "platform/CoreDumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace px::platform {

bool disableCoreDumps()
{
    // Not dumpable: no core file (also where the system keeps dumps of set-uid programs for root),
    // and /proc/<pid>/mem and ptrace closed to the user's other processes.
    const bool flag = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    const struct rlimit none = {0, 0};
    const bool limit = ::setrlimit(RLIMIT_CORE, &none) == 0;
    return flag && limit;
}

} // namespace px::platform
