#pragma once
// The PDF a page writes through its work-area link, as text: the export dialog answers with a file
// in a temporary folder, no viewer opens, and poppler's pdftotext reads the file back.
#include "shell/pdf/PdfExport.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace px::planning::test {

inline QString PdfAusgabeAlsText(const std::function<void()>& ausgeben)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("ausgabe.pdf"));
    shell::SetPdfExportDialog([=](int, int) { return shell::TPdfDialogResult{true, datei, 0}; });
    shell::SetPdfViewer([](const QString&) {});
    ausgeben();
    shell::SetPdfExportDialog({});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace px::planning::test
