// Compiled with the include path of px_shell_base only: the platform below is visible,
// the data layer above must not be.
#include "platform/Clock.h"
#include "data/dzo/uKeyValue.h"
