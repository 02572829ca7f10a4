/*
 * Prints one A4 page to a printer or into a PDF file. Two static file names steer it: the one of
 * SetDruckDatei holds for every job until it is cleared and comes first, while the one chosen in
 * DruckDialog is used up by the next DruckeSeite. The order is therefore DruckDialog, then
 * DruckeSeite, or DruckDialogVerwerfen if no page follows, or else the old choice would catch a
 * later job.
 */
#include "payments/print/uDrucker.h"

#include "base/MsgBox.h"
#include "entities/settings/uObjUser.h"
#include "shell/main/uMainCommands.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace px::payments {

namespace {
QString& Datei()
{
    static QString d;
    return d;
}
// The PDF file the print dialog's file printer was given; it takes the next job only.
QString& DialogDatei()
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
    // Taken out even when the fixed file comes first, so that the choice cannot reach a second
    // job.
    const QString dialogDatei = std::exchange(DialogDatei(), QString());
    const QString datei = !Datei().isEmpty() ? Datei() : dialogDatei;
    if (!datei.isEmpty()) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(datei);
    } else {
        const QStringList namen = DruckerNamen();
        if (namen.isEmpty()) {
            // No printer: the print dialog offers its PDF file, and the page goes there.
            if (fehler)
                fehler->clear();
            if (!DruckDialog(nullptr, {}))
                return false;
            const QString pdf = std::exchange(DialogDatei(), QString());
            if (pdf.isEmpty()) {
                if (fehler)
                    *fehler = QStringLiteral("Es ist kein Drucker eingerichtet.");
                return false;
            }
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(pdf);
        } else {
            // An index outside the list, such as one stored before a printer was removed, falls
            // back to the default printer.
            drucker.setPrinterName(namen.value(druckerIndex, QPrinterInfo::defaultPrinterName()));
        }
    }
    drucker.setDocName(jobName);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageOrientation(QPageLayout::Portrait);
    // Puts the origin at the paper's corner and not at the printable area, as the forms'
    // millimetres count from the paper edge.
    drucker.setFullPage(true);
    drucker.setCopyCount(1);
    QPainter p;
    if (!p.begin(&drucker)) {
        if (fehler)
            *fehler = drucker.outputFileName().isEmpty()
                          ? QStringLiteral("Der Drucker \"%1\" kann nicht drucken.").arg(drucker.printerName())
                          : QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(drucker.outputFileName());
        return false;
    }
    zeichnen(p, drucker);
    return p.end();
}

void DruckFehlerZeigen(const QString& fehler)
{
    if (!fehler.isEmpty())
        MsgBox(fehler, mtError, mbOk);
}

void DruckDialogVerwerfen() { DialogDatei().clear(); }

bool DruckDialog(QWidget* /*owner*/, const std::function<void()>& optionen)
{
    auto& dialog = shell::ShellDienste().ExecDruckDialog;
    if (!dialog) {
        MsgBox(QStringLiteral("Der Druckdialog ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return false;
    }
    TDrucken& d = ObjUser().Drucken();
    shell::TDruckDlgArray druck;
    // Cleared before the dialog opens, so a cancel leaves no file from an earlier one.
    DialogDatei().clear();
    if (!dialog(druck, false, d.GetDruckerindex(), QStringLiteral("Optionen"), optionen))
        return false;
    DialogDatei() = druck.pdfDatei;
    const int index = druck.druckerIndex;
    // A negative index names no printer, and an unchanged one needs no saving.
    if (index >= 0 && index != d.GetDruckerindex()) {
        d.SetDruckerindex(index);
        ObjUser().Speichern();
    }
    return true;
}

} // namespace px::payments
