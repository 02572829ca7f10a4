#pragma once
// The program's current account: the account the user worked with last, which other parts offer as
// their default. One value for the whole process; 0 when no single account is current.
namespace px::shell {

int AktuellesKonto();
void SetAktuellesKonto(int kontoId);

} // namespace px::shell
