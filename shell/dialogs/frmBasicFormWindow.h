#pragma once
// The bases of dialogs and secondary windows (TBasicFormWindow) and of the main views that the
// page history docks into the main window (TBasicClientForm).
#include "shell/global/uPXForm.h"

namespace px::controls {
class TVeltrumPanel;
}

namespace px::shell {

class TBasicFormWindow : public TPXForm {
    Q_OBJECT
public:
    explicit TBasicFormWindow(const QString& name, QWidget* parent = nullptr, int tag = 0);
};

class TBasicClientForm : public TBasicFormWindow {
    Q_OBJECT
public:
    // Pages are created without owner and freed by their destroy routine.
    explicit TBasicClientForm(const QString& name, QWidget* parent = nullptr, int tag = 0);

    // The panel with all of the page's content; the page history docks it into the main window.
    // Handing it out styles the page first: a page's own window is never shown.
    controls::TVeltrumPanel* FormWindow();
    // The HTML of the page's task links.
    virtual QString GetLinksHtml();

    controls::TVeltrumPanel* pnlFormWindow = nullptr;
};

} // namespace px::shell
