// Compiled with the include path of px_base only: the platform below is visible,
// the data layer and the shell above must not be.
#include "platform/Clock.h"
#if defined(PROBE_data)
#include "data/dzo/uKeyValue.h"
#elif defined(PROBE_shell)
#include "shell/global/uHinweis.h"
#endif
