#pragma once
// The Sage KHK text export: one line per booking of an account, twelve quoted fields separated by
// ";", in the Windows code page.
#include <QString>

namespace px::exchange {

// A bare file name goes to the documents folder; a name without ".hbs" or ".asc" gets ".asc".
QString SageDateiname(const QString& eingabe);
// Every field in double quotes, a double quote inside doubled.
QString SageFeld(const QString& text);
// "-1.234,50"
QString SageBetrag(double betrag);
// A text a spreadsheet would take for a formula ("=", "+", "-", "@", a tab or a carriage return
// first) gets an apostrophe before it, so the spreadsheet shows it as text; the program's CSV
// import takes the apostrophe off again.
QString SageText(const QString& text);

struct TSageErgebnis {
    enum Art { Geschrieben, Abgebrochen, Fehler } art = Fehler;
    int zeilen = 0;
    QString datei, fehler;
};

// Asks before an existing file is replaced; the file is written whole or not at all.
TSageErgebnis ExportiereSageKHK(int kontoId, const QString& eingabe);

} // namespace px::exchange
