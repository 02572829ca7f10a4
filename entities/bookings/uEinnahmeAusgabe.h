#pragma once
// What counts as income or expense. A transfer between the user's own accounts (category
// "Umbuchung": a counter account always comes with it) moves money without earning or spending
// it; an opening balance, a correction, an archive's carry-forward and a loan instalment's
// repayment into the loan account are balances. Every evaluation, the closing, the budget and the
// forecast leave them out of income and expenses by this rule; booking lists and balances keep
// them.
#include <QString>

namespace px::entities {

// The kinds (Art) that are balances, as the SQL list "(3, 4, 16, 29)".
QString SaldoArtenSql();
bool IstSaldoArt(int art);

// The SQL condition that is true for a booking that counts as income or expense, over the columns
// KategorieID1 and Art of the table (or alias) named.
QString ZaehltAlsEinnahmeAusgabe(const QString& tabelle = QStringLiteral("Buchung"));
// The same over columns of other names (the kept month sums hold the kind as ArtAusser).
QString ZaehltAlsEinnahmeAusgabe(const QString& kategorieSpalte, const QString& artSpalte);
bool ZaehltAlsEinnahmeAusgabe(int kategorieId1, int art);

} // namespace px::entities
