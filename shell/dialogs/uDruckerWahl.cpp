/*
 * Asks the installed dialog callback first and copies its answer into the printer; without a
 * callback, QPrintDialog works on the printer directly.
 */
#include "shell/dialogs/uDruckerWahl.h"

#include "shell/main/uMainCommands.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace px::shell {

bool DruckerWaehlen(QPrinter& drucker, QWidget* parent)
{
    if (const auto& dialog = ShellDienste().ExecDruckDialog) {
        TDruckDlgArray druck;
        if (!dialog(druck, false, -1, QString(), {}))
            return false;
        // An empty name keeps the printer already set.
        if (!druck.druckerName.isEmpty())
            drucker.setPrinterName(druck.druckerName);
        // Zero or fewer copies become one.
        drucker.setCopyCount(std::max(1, druck.kopien));
        drucker.setPageOrientation(druck.ausrichtung == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        return true;
    }
    QPrintDialog dlg(&drucker, parent);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace px::shell
