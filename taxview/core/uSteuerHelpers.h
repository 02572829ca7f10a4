#pragma once
// Small free routines the tax preview uses everywhere: the settings store addressed by full key paths
// ("HKEY_CURRENT_USER\Software\..."), the instance counter, text splitting, ISO date-time texts and the
// German number and date formats. The formats are an explicit QLocale handed around, never the
// process's: the module is loaded into the main program and must not change its state.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

QT_BEGIN_NAMESPACE
class QLocale;
QT_END_NAMESPACE

namespace px::platform {
class Registry;
}

namespace px::taxview {

// The module's own key and the main program's key (the database path is read from there).
inline constexpr const char* kSteuerRegKey = "HKEY_CURRENT_USER\\Software\\Veltrum Data Service GmbH\\Steuervorschau";

// Access rights as the callers pass them; the settings store knows only read and write.
inline constexpr std::uint32_t kRegRead = 9;
inline constexpr std::uint32_t kRegWrite = 131078;
inline constexpr std::uint32_t kRegList = 131097;

// The open key below HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE, or null. The other root names are
// accepted by spelling but have no store here, so they open nothing.
std::unique_ptr<platform::Registry> OpenRegKey(const QString& fullPath, bool create, std::uint32_t access);

bool ReadRegInteger(const QString& fullPath, const QString& name, int& value);
// True with an empty text for a missing value; false when the key is missing or the value is no text.
bool ReadRegString(const QString& fullPath, const QString& name, QString& text);
bool WriteRegInteger(const QString& fullPath, const QString& name, int value);
bool WriteRegString(const QString& fullPath, const QString& name, const QString& text);
// Whether the key exists; names gets its subkeys (subkeys set) or its value names.
bool RegKeyHasEntries(const QString& fullPath, QStringList& names, bool& hasEntries, bool subkeys);

// The process's instance number 1..3 (up) or the counter after leaving (down, not below 0). The
// counter is shared by every process of the user and taken under a lock file, so two processes
// never get the same number at once. keyPath is for tests; the module passes its own key.
int CountInstance(bool up, const QString& keyPath = QString::fromLatin1(kSteuerRegKey));

// Splits at the last occurrence of sep; false (outputs untouched) when there is none.
bool SplitLast(const QString& text, const QString& sep, QString& front, QString& rest);

// "yyyy-mm-ddThh:mm:ss" of a day number, and back: 0 for a blank text, -1 for one that is no date.
QString DateTimeToISO(double dateTime);
double ISOToDateTime(const QString& text);

// "major.minor.release.build" of a file, empty when it carries no version. ELF files carry none.
QString GetFileVersion(const QString& fileName);
QString BoolToText(bool b);
bool DirExists(const QString& path);

// The German formats of the module: "." thousands, "," decimals, "dd.MM.yyyy", German month and day
// names. Replaces setting them process-wide.
const QLocale& GermanFormats();

// An amount as the module's currency format shows it: "1.234,56 €", negative "-1.234,56€".
QString FormatGeld(double amount, int decimals = 2);
// The same right-aligned in width characters ("%12.2m"); a negative width aligns left ("%-12.2m").
QString FormatGeld(double amount, int width, int decimals);

// Halves to the even neighbour (1234.50 -> 1234, 1235.50 -> 1236), as the whole-euro sums round.
std::int32_t RundeGerade(double v);

} // namespace px::taxview
