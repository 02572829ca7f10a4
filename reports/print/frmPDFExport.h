#pragma once
// "PDF-Ausgabe": the target file and the option bits of ExportPDF, shown by the PDF driver before
// every export.
#include "shell/global/uPXForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace px::reports {

class TFormPDFExport : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormPDFExport(QWidget* parent = nullptr);
    void LoadOptionen(int variante, int optionen);
    int Optionen() const;
    // The checked target after OK; empty when cancelled.
    QString FileName() const { return m_ziel; }
    QLineEdit* EditFileName() const { return m_datei; }
    QCheckBox* Box(int bit) const;
    void BtnOkClick();

private:
    QLineEdit* m_datei;
    QCheckBox* m_boxen[6];
    QPushButton* m_ok;
    QString m_ziel;
};

// Installs the dialog as the one the PDF driver shows.
void InstallPdfZielDialog();

} // namespace px::reports
