/*
 * Asks the user for a PDF file name and six yes/no options and hands both to the export as one
 * result. LoadOptions spreads the option bits over the check boxes, and Options gathers them
 * again. The export reaches the dialog through a hook: InstallPdfExportDialog has to run first,
 * and from then on each call of the hook builds, shows and drops a dialog of its own.
 */
#include "shell/pdf/frmPDFExport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::shell {

namespace {
// Box i shows kTexts[i] and stands for kBits[i], so both arrays must keep the same order and
// length as m_boxes.
const int kBits[6] = {pdfBlattkopf, pdfInhalt, pdfSeitenzahlen, pdfAnzeigen, pdfQuerformat, pdfGroesseAnpassen};
const char* const kTexts[6] = {"Blattkopf einfügen", "Inhaltsverzeichnis erstellen", "Seitenzahlen einfügen",
                               "PDF nach dem Erstellen anzeigen", "Querformat", "Größe anpassen"};
} // namespace

TFormPDFExport::TFormPDFExport(QWidget* parent)
    : TPXForm(QStringLiteral("FormPDFExport"), parent)
{
    setWindowTitle(QStringLiteral("PDF-Ausgabe"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("EditDatei"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    row->addWidget(m_file);
    row->addWidget(browse);
    layout->addLayout(row);
    for (int i = 0; i < 6; ++i) {
        m_boxes[i] = new QCheckBox(QString::fromUtf8(kTexts[i]), this);
        layout->addWidget(m_boxes[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // OK with a blank name does nothing: the dialog stays open until there is a name or the user
    // cancels.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!FileName().isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getSaveFileName(this, windowTitle(), m_file->text(), QStringLiteral("PDF Datei (*.pdf)"));
        if (!f.isEmpty())
            SetFileName(f);
    });
}

void TFormPDFExport::LoadOptions(int /*variant*/, int options)
{
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setChecked(options & kBits[i]);
}

int TFormPDFExport::Options() const
{
    int options = 0;
    for (int i = 0; i < 6; ++i)
        if (m_boxes[i]->isChecked())
            options |= kBits[i];
    return options;
}

QString TFormPDFExport::FileName() const
{
    // A blank name stays empty, which the OK handler relies on. " konten " becomes "konten.pdf",
    // while "A.PDF" is kept because case is ignored.
    QString f = m_file->text().trimmed();
    if (!f.isEmpty() && !f.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        f += QStringLiteral(".pdf");
    return f;
}

void TFormPDFExport::SetFileName(const QString& file) { m_file->setText(file); }

void InstallPdfExportDialog()
{
    SetPdfExportDialog([](int variant, int options) {
        // Made anew for every export and freed afterwards.
        TFormPDFExport dialog;
        dialog.LoadOptions(variant, options);
        TPdfDialogResult r;
        // Name and options are filled in after Cancel too, so r.ok has to be looked at first.
        r.ok = dialog.exec() == QDialog::Accepted;
        r.fileName = dialog.FileName();
        r.options = dialog.Options();
        return r;
    });
}

} // namespace px::shell
