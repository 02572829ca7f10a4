#include "planning/pages/uSeitenPanel.h"

#include "shell/global/uDockedPage.h"

#include <QVBoxLayout>

namespace px::planning {

QVBoxLayout* SeitenPanel(QWidget* form, QWidget*& panel, const QString& ueberschrift)
{
    const shell::TPageFrame frame = shell::BuildPageFrame(form, QStringLiteral("pnlFormWindow"), ueberschrift, shell::TPageFrameStyle::Inset);
    panel = frame.Panel;
    return frame.Column;
}

} // namespace px::planning
