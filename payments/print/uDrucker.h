#pragma once
// A print job of the payment forms on the printer chosen by its index in the system's printer list
// (CUPS through QPrinterInfo), A4 portrait with the origin at the page corner.
#include <QString>
#include <functional>

class QPainter;
class QPaintDevice;
class QWidget;

namespace px::payments {

// The installed printers' names, in the order the index counts.
QStringList DruckerNamen();
// Every job goes into this PDF file instead of a printer while set (the print dialog's file
// output and the tests); empty: the printers.
void SetDruckDatei(const QString& pdf);
QString DruckDatei();
// Draws one page on the printer of the index; false with the reason when nothing was printed (an
// empty reason: the user cancelled). Without any printer the print dialog is asked for its PDF file
// unless a dialog just gave one.
bool DruckeSeite(int druckerIndex, const QString& jobName, const std::function<void(QPainter&, QPaintDevice&)>& zeichnen,
                 QString* fehler = nullptr);
// The reason DruckeSeite gave, as an error message; nothing after a cancel.
void DruckFehlerZeigen(const QString& fehler);
// The print dialog of the reports with the extra button "Optionen"; false when cancelled or when
// this build has no print dialog (said to the user). A changed printer is stored as Druckerindex.
// The PDF file chosen there takes the next page printed.
bool DruckDialog(QWidget* owner, const std::function<void()>& optionen);
// A flow that prints nothing after its dialog drops the file chosen there.
void DruckDialogVerwerfen();

} // namespace px::payments
