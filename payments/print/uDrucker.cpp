#include "payments/print/uDrucker.h"

#include "base/MsgBox.h"
#include "entities/settings/uObjUser.h"
#include "shell/main/uMainCommands.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace px::payments {

namespace {
QString& Datei()
{
    static QString d;
    return d;
}
} // namespace

QStringList DruckerNamen() { return QPrinterInfo::availablePrinterNames(); }

void SetDruckDatei(const QString& pdf) { Datei() = pdf; }
QString DruckDatei() { return Datei(); }

bool DruckeSeite(int druckerIndex, const QString& jobName, const std::function<void(QPainter&, QPaintDevice&)>& zeichnen, QString* fehler)
{
    QPrinter drucker(QPrinter::HighResolution);
    if (!Datei().isEmpty()) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(Datei());
    } else {
        const QStringList namen = DruckerNamen();
        if (namen.isEmpty()) {
            if (fehler)
                *fehler = QStringLiteral("Es ist kein Drucker eingerichtet.");
            return false;
        }
        drucker.setPrinterName(namen.value(druckerIndex, QPrinterInfo::defaultPrinterName()));
    }
    drucker.setDocName(jobName);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageOrientation(QPageLayout::Portrait);
    drucker.setFullPage(true);
    drucker.setCopyCount(1);
    QPainter p;
    if (!p.begin(&drucker)) {
        if (fehler)
            *fehler = QStringLiteral("Der Drucker \"%1\" kann nicht drucken.").arg(drucker.printerName());
        return false;
    }
    zeichnen(p, drucker);
    return p.end();
}

bool DruckDialog(QWidget* /*owner*/, const std::function<void()>& optionen)
{
    auto& dialog = shell::ShellDienste().ExecDruckDialog;
    if (!dialog) {
        MsgBox(QStringLiteral("Der Druckdialog ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return false;
    }
    TDrucken& d = ObjUser().Drucken();
    shell::TDruckDlgArray druck;
    if (!dialog(druck, false, d.GetDruckerindex(), QStringLiteral("Optionen"), optionen))
        return false;
    const int index = druck.druckerIndex;
    if (index >= 0 && index != d.GetDruckerindex()) {
        d.SetDruckerindex(index);
        ObjUser().Speichern();
    }
    return true;
}

} // namespace px::payments
