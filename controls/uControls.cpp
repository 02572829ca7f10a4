#include "controls/uControls.h"
