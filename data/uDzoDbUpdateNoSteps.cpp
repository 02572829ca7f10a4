// Built only while no module of migration steps is part of the library: a chain without steps.
#include "data/uDzoDbUpdate.h"

namespace px {

void AddDbUpdateSteps(TDbUpdateChain&) {}

} // namespace px
