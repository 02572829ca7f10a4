#pragma once
// The entry page: the program's own start help page in a browser window. Its links either move
// inside the shipped pages or run a program command and close the window.
#include "shell/global/uPXForm.h"

#include <QUrl>

class QTextBrowser;

namespace px::shell {

// The page shipped with the program (the sample database gets its own).
QString EinstiegSeite(bool beispielDatenbank);

class TFormEinstieg : public TPXForm {
    Q_OBJECT
public:
    explicit TFormEinstieg(const QString& startPage, QWidget* parent = nullptr);
    QTextBrowser* WebBrowserEinstieg = nullptr;
    // Handles one link; true when it ran a command (or closed the window).
    bool Navigate(const QUrl& address);

private:
    QString m_folder;
};

bool ShowEinstieg(bool beispielDatenbank, QWidget* parent = nullptr);

} // namespace px::shell
