#pragma once
// Conversion between QString and the byte encodings of files and wire formats.
#include <QByteArray>
#include <QString>

namespace px::platform {

enum class CodePage { Windows1252, Latin1, Cp437, Cp850, Utf16LE, Utf8 };

// Characters the code page cannot hold become '?'.
QByteArray encode(const QString& text, CodePage cp);
// Bytes undefined in the code page become U+FFFD.
QString decode(const QByteArray& bytes, CodePage cp);
// iconv name of the code page ("CP1252", ...).
const char* codePageName(CodePage cp);

} // namespace px::platform
