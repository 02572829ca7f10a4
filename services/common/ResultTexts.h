#pragma once
// The result texts of the banking library: every RC it answers comes with one of these German texts.
#include <QString>
#include <cstdint>

namespace px::services {

// The table's text, "Undefinierter Fehler (<code>)" for a code it does not hold.
QString RcText(std::int32_t code);

// The text of code -1 of the data-exchange library (its only undefined-error text).
QString DataxchgUndefinedText();

} // namespace px::services
