#include "data/uDzoDatabase.h"

namespace px::entities {

void RegisterCategoryEntities()
{
}

} // namespace px::entities
