#pragma once
// One popup menu for the whole program, owned by a hidden window that exists only to own it. The
// work area uses it as its context menu and hands it to the pages for their grids.
class QMenu;

namespace px::controls {

void CreateGlobalPopupMenu();
void FreeGlobalPopupMenu();
// Null before CreateGlobalPopupMenu and after FreeGlobalPopupMenu.
QMenu* GlobalPopupMenu();

} // namespace px::controls
