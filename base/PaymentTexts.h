#pragma once
// Texts of payment orders: the character set of the German payment exchange format, purpose lines
// of 27 characters, and small text checks the order, address and account dialogs share. The
// routines work on the text (and selection) of an input; the controls hand them over.
#include <QChar>
#include <QString>

namespace px {

constexpr int kZweckZeilenLaenge = 27;
// What the controls show for an input of a class they cannot check.
inline const QString kUnbekannterFeldTyp = QStringLiteral("Unbekannter FeldTyp soll überprüft werden!");

bool IsZahlungsZeichen(QChar c);          // blank $ % & * + , - . / 0-9 A-Z a-z
bool IsErweitertesZahlungsZeichen(QChar c); // plus Ä Ö Ü ä ö ü ß

// Replaces umlauts and ß, removes characters outside the payment set, cuts to maxLength.
// Returns 0 (nothing changed), 1 (umlauts replaced) or 2 (characters removed).
int CleanZweckText(QString& text, int maxLength);
// CleanZweckText and, when characters were removed, tells the user which ones are allowed.
// Returns the result of CleanZweckText; for 1 and 2 the caller puts the text back (caret at end).
int CheckZweckZeichen(QString& text, int maxLength);
// Removes every character outside the extended set while typing, keeping the selection on the
// same characters.
void StripInvalidChars(QString& text, int& selStart, int& selLength);

QString GetZweckZeile(int zeile, const QString& text);
QString PadVerwendungszweck(const QString& text);
// A tab or a quote becomes a blank; returns whether it was replaced.
bool FilterKeyChar(QChar& key);
QString RemoveBlanks(const QString& text);
QString RemoveQuotes(const QString& text);
QString ErsteZeile(const QString& text);
// With strip, keeps only the digits. Clears ok when the length is outside min..max.
void ValidateEditDigits(QString& text, bool strip, int minLength, int maxLength, bool& ok);
// True when the text is longer than 10 characters or holds a blank.
bool CheckKdFeldText(const QString& text);
// Removes every "<...>" tag; an unclosed "<" and what follows stay.
QString StripHtmlTags(const QString& text);
QString AddTrennlinien(const QString& text);

} // namespace px
