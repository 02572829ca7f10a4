#pragma once
// The printers the print dialog offers: the system's (CUPS through QPrinterInfo) unless another
// list is installed (tests: printers that write PDF files). A system without any printer offers one
// entry, a PDF file, so a print still goes somewhere and the user is told where.
#include "shell/main/uMainCommands.h"

#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace px::reports {

// The entry that stands for "a PDF file" when the system has no printer.
inline const QString kPdfDateiDrucker = QStringLiteral("PDF-Datei");
inline const QString kKeinDruckerHinweis =
    QStringLiteral("Auf diesem System ist kein Drucker eingerichtet: der Ausdruck wird als PDF-Datei gespeichert.");

class TDruckerListe {
public:
    virtual ~TDruckerListe() = default;
    virtual QStringList Namen() const = 0;
    // Index of the system's current printer, -1 without printers.
    virtual int Standard() const = 0;
    virtual bool Druckt(int /*index*/) const { return false; }
    // True for the entry that writes a PDF file (its printer needs a file name, PdfDrucker).
    virtual bool IstPdfDatei(int /*index*/) const { return false; }
    // A printer object of the entry, nullptr for an index outside the list.
    virtual std::unique_ptr<QPrinter> Drucker(int index) const = 0;
};

// The system's printers; without any, the PDF file entry alone.
class TSystemDrucker : public TDruckerListe {
public:
    QStringList Namen() const override;
    int Standard() const override;
    bool Druckt(int index) const override;
    bool IstPdfDatei(int index) const override;
    std::unique_ptr<QPrinter> Drucker(int index) const override;

protected:
    // The installed printers' names (QPrinterInfo).
    virtual QStringList SystemNamen() const;
};

// nullptr goes back to the system's list.
void SetDruckerListe(std::shared_ptr<TDruckerListe> liste);
const TDruckerListe& DruckerListe();

// The file a print to PDF goes to: asked with a save dialog (empty when cancelled); tests replace it.
using TPdfDateiWahl = std::function<QString(QWidget* parent, const QString& vorschlag)>;
TPdfDateiWahl& PdfDateiWahl();
// A printer that writes the file as PDF.
std::unique_ptr<QPrinter> PdfDrucker(const QString& datei);
// The printer the dialog's answer names: the chosen entry, or the PDF file it asked for.
std::unique_ptr<QPrinter> DruckerFuer(const shell::TDruckDlgArray& druck);

} // namespace px::reports
