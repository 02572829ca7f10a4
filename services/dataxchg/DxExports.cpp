// The export of the data-exchange library. It catches everything: no exception crosses the border.
#include "services/dataxchg/DxFunktionen.h"

#include <cstdint>

#define PX_DATAXCHG_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

px::services::dataxchg::TDataxchg& Library()
{
    static px::services::dataxchg::TDataxchg lib(px::services::dataxchg::InstallierteUmgebung());
    return lib;
}

} // namespace

PX_DATAXCHG_EXPORT void DataxchgFunction(char** buffer, std::int32_t* size)
{
    try {
        Library().Protocol().Run(buffer, size);
    } catch (...) {
        qWarning("dataxchg: the library could not start");
    }
}
