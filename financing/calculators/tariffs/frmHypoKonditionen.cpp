#include "financing/calculators/tariffs/frmHypoKonditionen.h"

#include "financing/engine/uKreditObjects.h"

#include <QDialog>

namespace px {

int ExecHypoKonditionen(TKreditHypoObject&, QWidget*) { return QDialog::Rejected; }
void ExecRAZHypoTarife(bool, QWidget*) {}

} // namespace px
