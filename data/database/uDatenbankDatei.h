#pragma once
// The data file the program has open; empty while none is.
#include <QString>

namespace px {

QString GeoeffneteDatenbankDatei();

} // namespace px
