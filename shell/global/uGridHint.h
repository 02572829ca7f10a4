#pragma once
// The one hint window the grids of the program share (a booking's whole purpose text under the
// mouse). It hides itself after a pause, when the main window loses the focus and when the mouse
// enters the work area or the help panel.
#include <QPoint>
#include <QString>

class QLabel;
class QTimer;

namespace px::shell {

inline constexpr int kGridHintPauseMs = 5000;

// Shows the text at the point (screen coordinates), at most the given width wide, for the grid's
// node and column; an empty text hides the window. Each call starts the pause again.
void ShowGridHint(const QString& text, const QPoint& global, int maxBreite, qintptr node, int spalte);
// Closes the window, forgets the hinted node and clears its column.
void HideGridHint();

// The window while it exists, the hinted node (-1: none) and column (-1: none).
QLabel* GridHintWindow();
qintptr GridHintNode();
int GridHintSpalte();
// The pause after which the window hides (running while it shows).
QTimer* GridHintPause();

} // namespace px::shell
