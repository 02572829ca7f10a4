#pragma once
// The export dialog "PDF-Ausgabe": the file and the six option bits of ExportPDF.
#include "shell/global/uPXForm.h"
#include "shell/pdf/PdfExport.h"

class QCheckBox;
class QLineEdit;

namespace px::shell {

class TFormPDFExport : public TPXForm {
    Q_OBJECT
public:
    explicit TFormPDFExport(QWidget* parent = nullptr);
    void LoadOptions(int variant, int options);
    int Options() const;
    QString FileName() const;
    void SetFileName(const QString& file);

private:
    QLineEdit* m_file;
    QCheckBox* m_boxes[6];
};

// Installs the dialog as the one ExportPdfStart shows.
void InstallPdfExportDialog();

} // namespace px::shell
