#pragma once
// Conversion between QString and the byte encodings of files and wire formats.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace px::platform {

enum class CodePage { Windows1252, Latin1, Cp437, Cp850, Utf16LE, Utf8 };

// Characters the code page cannot hold become '?'.
QByteArray encode(const QString& text, CodePage cp);
// Bytes undefined in the code page become U+FFFD.
QString decode(const QByteArray& bytes, CodePage cp);
// iconv name of the code page ("CP1252", ...).
const char* codePageName(CodePage cp);
// Checks a file read in pieces for UTF-8, one piece at a time: a character cut by the piece's end
// waits in `rest` and is checked with the next piece.
bool utf8PieceValid(QByteArray& rest, QByteArrayView piece);

} // namespace px::platform
