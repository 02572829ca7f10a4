#include "entities/uEntities.h"

namespace px::entities {

// Each area registers the factories of its tables (SetGlobalDzoFactory) in a routine of its own.

void RegisterGlobalDzoFactories()
{
}

} // namespace px::entities
