#include "shell/dialogs/frmBasicFormWindow.h"

#include "controls/set/uVeltrumControls.h"

#include <QVBoxLayout>

namespace px::shell {

TBasicFormWindow::TBasicFormWindow(const QString& name, QWidget* parent, int tag) : TPXForm(name, parent, tag) {}

TBasicClientForm::TBasicClientForm(const QString& name, QWidget* parent, int tag)
    : TBasicFormWindow(name, parent, tag)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnlFormWindow = new controls::TVeltrumPanel(this);
    pnlFormWindow->setObjectName(QStringLiteral("pnlFormWindow"));
    layout->addWidget(pnlFormWindow);
}

controls::TVeltrumPanel* TBasicClientForm::FormWindow()
{
    ApplyStyling();
    return pnlFormWindow;
}

QString TBasicClientForm::GetLinksHtml() { return QString(); }

} // namespace px::shell
