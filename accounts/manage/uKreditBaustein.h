#pragma once
// The financing block a loan account is linked to, edited in its form behind the shell's hooks and
// stored back in place of the old rows.

namespace px::accounts {

// Whether a block of this account link type has a form here: 0 and 1 the mortgage form, 2 the
// repayment-loan form.
bool KreditBausteinEditierbar(int typ);

// Loads the block (plan, block index, link type), opens its form and on OK stores the edited block
// in one transaction: the old rows go, the block is saved anew (the loan accounts linked to it follow
// to its new index) and the blocks that paid off the old one are re-pointed. Gives the new index;
// -1 when cancelled, when the block cannot be loaded or the form is missing (the reason shown).
int BearbeiteKreditBaustein(int plan, int index, int typ);

} // namespace px::accounts
