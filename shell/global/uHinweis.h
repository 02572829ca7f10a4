#pragma once
// The small modeless notices shown while the database is updated or an online connection runs.
// They never wait for the user: the work goes on while they show.
#include <QString>

class QWidget;

namespace px::shell {

class TFormHinweis;
class TFormHinweisTerminate;

// Shows (true) or closes (false) the notice window. The caption "Online-Verbindung" gets the online
// mode appended and the online picture; any other the waiting picture. The hourglass shows while the
// window is open.
void ShowHinweis(bool zeigen, const QString& caption, const QString& text, QWidget* besitzer = nullptr);
// The same with the window that offers to abort the transfer; the cursor is left alone.
void ShowHinweisTerminate(bool zeigen, const QString& caption, const QString& text, QWidget* besitzer = nullptr);

// The windows while they are open, else nullptr.
TFormHinweis* HinweisFenster();
TFormHinweisTerminate* HinweisTerminateFenster();

} // namespace px::shell
