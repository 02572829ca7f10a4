#include "planning/pages/uSeitenPanel.h"

#include "shell/global/uDockedPage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace px::planning {

QVBoxLayout* SeitenPanel(QWidget* form, QWidget*& panel, const QString& ueberschrift)
{
    const shell::TPageFrame frame = shell::BuildPageFrame(form, QStringLiteral("pnlFormWindow"), ueberschrift);
    frame.Column->setContentsMargins(4, 4, 4, 4);
    frame.Heading->setContentsMargins(0, 0, 0, 0);
    panel = frame.Panel;
    return frame.Column;
}

} // namespace px::planning
