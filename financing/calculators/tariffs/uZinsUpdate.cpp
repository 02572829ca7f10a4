#include "financing/calculators/tariffs/uZinsUpdate.h"

namespace px {

bool UpdateZinskonditionen(QWidget*) { return false; }
void InstallZinsUpdate() {}
bool ZinsUpdateInstalliert() { return false; }

} // namespace px
