#pragma once
// Two named printers that write PDF files into a folder, one file per printer object (job).
#include "reports/print/uDruckerListe.h"

#include <QDir>
#include <QPrinter>

namespace px::reports::test {

class TTestDrucker : public TDruckerListe {
public:
    explicit TTestDrucker(QString ordner) : m_ordner(std::move(ordner)) {}
    QStringList Namen() const override { return {QStringLiteral("Testdrucker"), QStringLiteral("Buero an server2")}; }
    int Standard() const override { return 0; }
    bool Druckt(int index) const override { return index == 1; }
    std::unique_ptr<QPrinter> Drucker(int index) const override
    {
        if (index < 0 || index > 1)
            return nullptr;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        // A broken printer: its file cannot be made.
        const QString ordner = Kaputt ? m_ordner + QStringLiteral("/fehlt/nicht") : m_ordner;
        p->setOutputFileName(QDir(ordner).filePath(QStringLiteral("job%1-%2.pdf").arg(index).arg(++m_jobs, 2, 10, QLatin1Char('0'))));
        return p;
    }
    int Jobs() const { return m_jobs; }
    bool Kaputt = false;

private:
    QString m_ordner;
    mutable int m_jobs = 0;
};

} // namespace px::reports::test
