#pragma once
// The program's own help: short HTML pages in the data folder ("hilfe_<topic>.htm"), shown by the
// main window's help pane (by topic) and by F1 and the help commands in a help window of their own.
#include <QString>

class QTextBrowser;
class QWidget;

namespace px::shell {

class TFormMain;

// The page of a help address ("<help file>::/<topic>.htm", or the help file alone): the topic's page,
// else the page of the form by its name ("hilfe_<form>.htm"), else the contents page.
QString HilfeSeite(const QString& address, const QString& form = QString());
// Shows a help page in a browser; its links to other help pages stay inside, web links open outside.
void ZeigeHilfeSeite(QTextBrowser* browser, const QString& page);
// The help window F1 and "Hilfe" open (created on first use, above the active dialog).
QWidget* HilfeFenster();

// Puts the help into the running program: the pane's navigator, the F1 opener, the commands
// "btnHilfe"/"mInhalt" (contents) and "mSupport" (support information, shown again on each call).
void InstallHilfe(TFormMain& main);
void RemoveHilfe();

} // namespace px::shell
