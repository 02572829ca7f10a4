#include "bookings/centre/frmFrameBuchungsInfos.h"

namespace px::bookings {

TFrameBuchungsInfos::TFrameBuchungsInfos(QWidget* parent) : QFrame(parent) {}
TFrameBuchungsInfos::~TFrameBuchungsInfos() = default;
void TFrameBuchungsInfos::LoadBuchungsInfos(int, bool, int, double, double) {}

} // namespace px::bookings
