#include "reports/print/uDruckerListe.h"
#include "base/ProgramPaths.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace px::reports {

namespace {

std::shared_ptr<TDruckerListe>& Liste()
{
    static std::shared_ptr<TDruckerListe> liste;
    return liste;
}

} // namespace

QStringList TSystemDrucker::SystemNamen() const { return QPrinterInfo::availablePrinterNames(); }

QStringList TSystemDrucker::Namen() const
{
    const QStringList n = SystemNamen();
    return n.isEmpty() ? QStringList{kPdfDateiDrucker} : n;
}

int TSystemDrucker::Standard() const
{
    const QStringList n = SystemNamen();
    if (n.isEmpty())
        return 0;
    return int(n.indexOf(QPrinterInfo::defaultPrinterName()));
}

bool TSystemDrucker::Druckt(int index) const
{
    const QStringList n = SystemNamen();
    return index >= 0 && index < n.size() && QPrinterInfo::printerInfo(n[index]).state() == QPrinter::Active;
}

bool TSystemDrucker::IstPdfDatei(int index) const { return index == 0 && SystemNamen().isEmpty(); }

std::unique_ptr<QPrinter> TSystemDrucker::Drucker(int index) const
{
    if (IstPdfDatei(index))
        return PdfDrucker(QString());
    const QStringList n = SystemNamen();
    if (index < 0 || index >= n.size())
        return nullptr;
    return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(n[index]), QPrinter::HighResolution);
}

void SetDruckerListe(std::shared_ptr<TDruckerListe> liste) { Liste() = std::move(liste); }

const TDruckerListe& DruckerListe()
{
    static const TSystemDrucker system;
    if (Liste())
        return *Liste();
    return system;
}

TPdfDateiWahl& PdfDateiWahl()
{
    static TPdfDateiWahl wahl = [](QWidget* parent, const QString& vorschlag) {
        QString datei = QFileDialog::getSaveFileName(parent, QStringLiteral("Als PDF-Datei speichern"),
                                                     ExportDateiPfad(vorschlag), QStringLiteral("PDF-Datei (*.pdf)"));
        if (!datei.isEmpty() && !datei.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            datei += QStringLiteral(".pdf");
        SaveExportPfad(datei);
        return datei;
    };
    return wahl;
}

std::unique_ptr<QPrinter> PdfDrucker(const QString& datei)
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(datei);
    return p;
}

std::unique_ptr<QPrinter> DruckerFuer(const shell::TDruckDlgArray& druck)
{
    const TDruckerListe& liste = DruckerListe();
    const int index = druck.druckerIndex >= 0 ? druck.druckerIndex : liste.Standard();
    std::unique_ptr<QPrinter> d;
    if (liste.IstPdfDatei(index))
        d = druck.pdfDatei.isEmpty() ? nullptr : PdfDrucker(druck.pdfDatei);
    else
        d = liste.Drucker(index);
    if (d)
        d->setPageOrientation(druck.ausrichtung == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    return d;
}

} // namespace px::reports
