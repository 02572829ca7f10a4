#pragma once
// Settings of the user rather than of a database, in the settings store below the product keys:
// the online mode, its notice, switched-off information pages, the welcome screen and the link
// for the maker's bookkeeping program (also registered in "korvani.ini" of the config folder).
#include <QString>

namespace px {

// 1 comfort, 0 standard, -1 not chosen yet.
int GetKomfortModus();
bool SetKomfortModus(bool on);
bool SetDontShowKomfort(bool on);
bool GetUseWithPx();
bool SetUseWithPx(bool on);
// Registers (or gives back to the one registered before) the program folder for the bookkeeping
// program, then SetUseWithPx.
bool SetHomeDir(bool on);
bool GetDontShowHtmlInfo(int nummer);
bool SetDontShowHtmlInfo(bool on, int nummer);
void SetWillkommenbildschirm(bool on);

QString korvaniIniFile();

} // namespace px
