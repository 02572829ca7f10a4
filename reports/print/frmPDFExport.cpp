#include "reports/print/frmPDFExport.h"
#include "base/ProgramPaths.h"

#include "reports/print/uPdfZiel.h"

#include "platform/Paths.h"
#include "shell/pdf/PdfExport.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::reports {

namespace {
const int kBits[6] = {1, 2, 4, 8, 16, 32};
const char* const kTexte[6] = {"Blattkopf einfügen", "Inhaltsverzeichnis erstellen", "Seitenzahlen einfügen",
                               "PDF nach dem Erstellen anzeigen", "Querformat", "Größe anpassen"};
} // namespace

TFormPDFExport::TFormPDFExport(QWidget* parent)
    : TPXForm(QStringLiteral("FormPDFExport"), parent)
{
    setWindowTitle(QStringLiteral("PDF-Ausgabe"));
    auto* layout = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), this));
    m_datei = new QLineEdit(this);
    m_datei->setObjectName(QStringLiteral("EditFileName"));
    m_datei->setMinimumWidth(320);
    zeile->addWidget(m_datei, 1);
    auto* waehlen = new QPushButton(QStringLiteral("..."), this);
    waehlen->setObjectName(QStringLiteral("btnDatei"));
    zeile->addWidget(waehlen);
    layout->addLayout(zeile);
    for (int i = 0; i < 6; ++i) {
        m_boxen[i] = new QCheckBox(QString::fromUtf8(kTexte[i]), this);
        m_boxen[i]->setObjectName(QStringLiteral("chkbParam%1").arg(kBits[i]));
        layout->addWidget(m_boxen[i]);
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(m_ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(m_ok, &QPushButton::clicked, this, &TFormPDFExport::BtnOkClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(waehlen, &QPushButton::clicked, this, [this] {
        const QString ziel = PdfZielDatei(m_datei->text(), GetExportPfad());
        QFileDialog d(this, QStringLiteral("PDF-Ausgabe"), ziel.isEmpty() ? GetExportPfad() : ziel, QStringLiteral("PDF Datei (*.pdf)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("pdf"));
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) {
            m_datei->setText(d.selectedFiles().first());
            SaveExportPfad(d.selectedFiles().first());
        }
    });
}

QCheckBox* TFormPDFExport::Box(int bit) const
{
    for (int i = 0; i < 6; ++i)
        if (kBits[i] == bit)
            return m_boxen[i];
    return nullptr;
}

void TFormPDFExport::LoadOptionen(int /*variante*/, int optionen)
{
    for (int i = 0; i < 6; ++i)
        m_boxen[i]->setChecked(optionen & kBits[i]);
}

int TFormPDFExport::Optionen() const
{
    int optionen = 0;
    for (int i = 0; i < 6; ++i)
        if (m_boxen[i]->isChecked())
            optionen |= kBits[i];
    return PdfOptionenSpeichern(optionen);
}

void TFormPDFExport::BtnOkClick()
{
    m_ziel = PdfZielPruefen(PdfZielDatei(m_datei->text(), GetExportPfad()));
    if (m_ziel.isEmpty())
        reject();
    else
        accept();
}

void InstallPdfZielDialog()
{
    shell::SetPdfExportDialog([](int variante, int optionen) {
        TFormPDFExport dialog;
        dialog.LoadOptionen(variante, optionen);
        shell::TPdfDialogResult r;
        r.ok = dialog.exec() == QDialog::Accepted;
        r.fileName = dialog.FileName();
        r.options = dialog.Optionen();
        return r;
    });
}

} // namespace px::reports
