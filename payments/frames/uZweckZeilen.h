#pragma once
// The two purpose lines of a payment form typed as one text: only payment characters, a full
// first line passes the typed character on to the second, Backspace at the start of the second
// returns to the end of the first.
class QLineEdit;

namespace px::payments {

void KoppleZweckZeilen(QLineEdit* zeile1, QLineEdit* zeile2);

} // namespace px::payments
