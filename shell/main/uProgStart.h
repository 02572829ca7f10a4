#pragma once
// The start sequence run while the main window is made, and the shutdown when it closes.
#include "base/BankDirectory.h"

#include <QString>

namespace px::shell {

class TFormMain;

// Process-wide state of the start.
struct TProgStartState {
    bool firstStart = true;
    bool updateFetched = false;       // an update was downloaded: its launcher starts at the end
    QString currentDatabaseName;      // file name without folder and extension
};
TProgStartState& ProgStartState();

inline constexpr int kMinBankRows = 4000;

enum class TBankCheck { Ok, Missing, TooSmall };
// Loads the bank directory and checks its size.
TBankCheck CheckBankDirectory(const QString& file, QList<TBankRow>* rows);
QString BankDirectoryMessage(TBankCheck result);

// Qt's own texts (file, print and message dialogs, the calendar, standard buttons) in German from
// Qt's translations, and German number and date formats in every widget whatever the process
// locale is. False when the translations are not installed (the program runs on in English).
bool InstallGermanQt();

// False when the start cannot go on (the message has been shown).
bool ProgrammStart(TFormMain& main);
void ProgrammEnde(TFormMain& main);

// Bundles the program's own logs into "Log.Zip" in the log folder's "Log" folder and removes the
// user action log afterwards. Only the program's logs go in: no bank user or parameter files.
bool LogDateienZippen();
QString LogZipFile();
// The files LogDateienZippen bundles (those that exist).
QStringList LogZipEntries();

} // namespace px::shell
