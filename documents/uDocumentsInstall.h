#pragma once
// What document management gives the program: the document list frame of the other pages, its
// commands and pages. Called once by the composition root.

namespace px::documents {

void InstallDocuments();
// True once the shell's document services are filled.
bool DocumentsInstalliert();

} // namespace px::documents
