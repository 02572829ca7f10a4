#pragma once
// The Jet functions of the engine: LIKE, the JETNOCASE collation, Format, and the SQL functions
// registered on every connection.
#include <QChar>
#include <QString>

// As sqlite3.h declares them.
typedef struct sqlite3_context sqlite3_context;
typedef struct Mem sqlite3_value;

namespace px::jet {

// Jet LIKE: "*"/"%" any text, "?"/"_" one character, "#" one digit, "[a-z]", "[!x]"; ignores case.
bool JetLike(const QString& pattern, const QString& text, QChar escape = QChar());
// Text in a LIKE pattern that matches only itself.
QString JetLikeEscape(const QString& text);
// The collation JETNOCASE: case-insensitive, umlauts sorted with their base letters.
int JetCompare(const QString& a, const QString& b);
// Jet's Format(value, format) for day numbers and numbers, in the program's German formats.
QString JetFormatNumber(double value, const QString& format);
QString JetFormatDate(double dayNumber, const QString& format);

// SQL functions (sqlite3_create_function callbacks).
void fnIIf(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnSwitch(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnIsNull(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnNz(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnDateValue(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnTimeValue(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnDay(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnMonth(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnYear(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnNow(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnDate(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnFormat(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnStr(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnInt(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnVal(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnMid(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnLeft(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnRight(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnLen(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnInStr(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnUCase(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnLCase(sqlite3_context* ctx, int n, sqlite3_value** a);
void fnLike(sqlite3_context* ctx, int n, sqlite3_value** a);
// jet_likeany(pattern, text, ...): 1 when LIKE matches one of the texts (NULLs never match), as an OR
// of LIKEs over them gives it, in one call a row.
void fnLikeAny(sqlite3_context* ctx, int n, sqlite3_value** a);
// The aggregates First and Last.
void stepFirst(sqlite3_context* ctx, int n, sqlite3_value** a);
void stepLast(sqlite3_context* ctx, int n, sqlite3_value** a);
void finalFirstLast(sqlite3_context* ctx);
// Collation callback of JETNOCASE.
int collateJet(void* unused, int la, const void* a, int lb, const void* b);

} // namespace px::jet
