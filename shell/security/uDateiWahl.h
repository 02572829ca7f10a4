#pragma once
// File and folder choosers beside the path edits of the security dialogs: Qt's own file dialog
// (never the desktop's, so it behaves the same everywhere and can be driven in tests), starting at
// the edit's expanded path and writing the choice back in its short form ("Eigene Dateien/...").
#include <QString>

class QAction;
class QColor;
class QLineEdit;
class QWidget;

namespace px::shell {

enum class TDateiWahlArt { Oeffnen, Speichern, Ordner };

struct TDateiWahl {
    TDateiWahlArt art = TDateiWahlArt::Oeffnen;
    QString titel;
    QString filter;  // Qt form: "Pennox Datensicherung (*.pxb)"
    QString endung;  // appended to a typed name without one (no dot)
    bool exportDatei = false; // starts where exports start and keeps the chosen folder for the next
};

// Shows the chooser modally; the chosen path, or empty when it was cancelled.
QString DateiWaehlen(QWidget* parent, const TDateiWahl& wahl, const QString& start);

// Puts a button at the end of edit that runs the chooser from the edit's path and writes the
// choice back. The button is an action named "<edit>Wahl".
QAction* DateiWahlAnfuegen(QLineEdit* edit, const TDateiWahl& wahl);

// The edit shows colour as its background while it has the focus, its own colours otherwise.
void FokusFarbeAnfuegen(QLineEdit* edit, const QColor& colour);

} // namespace px::shell
