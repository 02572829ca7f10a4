#pragma once
// The printers the print dialog offers: the system's (CUPS through QPrinterInfo) unless another
// list is installed (tests: printers that write PDF files).
#include <QStringList>
#include <memory>

class QPrinter;

namespace px::reports {

class TDruckerListe {
public:
    virtual ~TDruckerListe() = default;
    virtual QStringList Namen() const = 0;
    // Index of the system's current printer, -1 without printers.
    virtual int Standard() const = 0;
    virtual bool Druckt(int /*index*/) const { return false; }
    // A printer object of the entry, nullptr for an index outside the list.
    virtual std::unique_ptr<QPrinter> Drucker(int index) const = 0;
};

// nullptr goes back to the system's list.
void SetDruckerListe(std::shared_ptr<TDruckerListe> liste);
const TDruckerListe& DruckerListe();

} // namespace px::reports
