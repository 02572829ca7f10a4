#pragma once
// What import and export give the program: the import assistant and the export wizard behind their
// menu items, the assistant for the pages that open it on a source, and the QIF date question.
// Called once by the composition root.

namespace px::exchange {

void InstallExchange();
// True once the commands and services of import and export are filled.
bool ExchangeInstalliert();

} // namespace px::exchange
