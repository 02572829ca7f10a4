#pragma once
// A transfer or direct debit of another program put into the main program's outbox, where it waits
// for the user's release in the online centre: payee, bank details, hidden booking and outbox row
// are written in one transaction, so a failing step leaves none of them.
#include "data/dzo/uKeyValue.h"

namespace px {
class TVXDatabase;
}

namespace px::services::dataxchg {

// Umlauts spelled out, every other character but blanks, "$%&*+,-./", digits and A-Z a-z dropped,
// then cut to at most maximum characters.
QString FoldPaymentText(const QString& text, int maximum);
// Exactly 27 characters: filled with blanks or cut.
QString PadPurposeLine(const QString& text);
// Half away from zero at n decimals, on the decimal value.
double RoundAmount(double x, int n);

// Answers RC 0, or RCText and RC -1.
void InsertOutboxOrder(TVXDatabase* db, bool debit, const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer);

} // namespace px::services::dataxchg
