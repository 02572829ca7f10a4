#include "financing/calculators/penalty/frmVorfaelligkeit.h"

#include "financing/engine/uHypo.h"

namespace px {

bool ExecVorfk(const THypo&, double&, double&, QWidget*) { return false; }

} // namespace px
