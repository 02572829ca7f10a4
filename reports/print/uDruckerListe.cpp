#include "reports/print/uDruckerListe.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace px::reports {

namespace {

class TSystemDrucker : public TDruckerListe {
public:
    QStringList Namen() const override { return QPrinterInfo::availablePrinterNames(); }
    int Standard() const override { return int(Namen().indexOf(QPrinterInfo::defaultPrinterName())); }
    bool Druckt(int index) const override
    {
        const QStringList n = Namen();
        return index >= 0 && index < n.size() && QPrinterInfo::printerInfo(n[index]).state() == QPrinter::Active;
    }
    std::unique_ptr<QPrinter> Drucker(int index) const override
    {
        const QStringList n = Namen();
        if (index < 0 || index >= n.size())
            return nullptr;
        return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(n[index]), QPrinter::HighResolution);
    }
};

std::shared_ptr<TDruckerListe>& Liste()
{
    static std::shared_ptr<TDruckerListe> liste;
    return liste;
}

} // namespace

void SetDruckerListe(std::shared_ptr<TDruckerListe> liste) { Liste() = std::move(liste); }

const TDruckerListe& DruckerListe()
{
    static const TSystemDrucker system;
    if (Liste())
        return *Liste();
    return system;
}

} // namespace px::reports
