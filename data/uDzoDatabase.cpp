#include "data/uDzoDatabase.h"

namespace px {

TVXDatabase* GlobalDatabase = nullptr;
bool DatabaseOpen = false;

} // namespace px
