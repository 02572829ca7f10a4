#include "entities/tests/EntitiesDb.h"
