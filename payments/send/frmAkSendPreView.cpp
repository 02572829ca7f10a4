/*
 * Shows the jobs of a coming send run as a read-only protocol in a modal dialog and turns the
 * user's choice into a bool for the caller. ZeigeSendeVorschau makes the dialog, hands it the jobs
 * and runs it. SetAuftraege has the preview object build the protocol; the editor, the RTF file
 * and the PDF all draw on that one object, so it must be filled before anything is shown or
 * exported. Saving or exporting leaves the dialog open.
 */
#include "payments/send/frmAkSendPreView.h"
#include "base/ProgramPaths.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "entities/settings/uObjUser.h"
#include "shell/global/uShellGlobals.h"
#include "shell/pdf/PdfExport.h"

#include <QAction>
#include <QFontMetricsF>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QTextEdit>
#include <QVBoxLayout>

namespace px::payments {

TFormAkSendPreView::TFormAkSendPreView(QWidget* parent)
    : shell::TPXForm(QStringLiteral("FormAkSendPreView"), parent),
      m_vorschau(std::make_unique<TSendeVorschau>(nowDayNumber(), ObjUser().DatenbankDatei))
{
    setWindowTitle(QStringLiteral("Aktive Aufträge"));
    resize(520, 418);
    auto* l = new QVBoxLayout(this);
    m_feld = new QTextEdit(this);
    m_feld->setObjectName(QStringLiteral("rePreView"));
    m_feld->setReadOnly(true);
    m_feld->setLineWrapMode(QTextEdit::NoWrap);
    // With this policy the context menu consists of the widget's own actions, so the RTF entry
    // added below replaces the editor's standard menu.
    m_feld->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* rtf = new QAction(QStringLiteral("Speichern als RTF - Datei"), m_feld);
    connect(rtf, &QAction::triggered, this, &TFormAkSendPreView::Speichern);
    m_feld->addAction(rtf);
    l->addWidget(m_feld);
    auto* knoepfe = new QHBoxLayout;
    auto knopf = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        knoepfe->addWidget(b);
        return b;
    };
    QPushButton* speichern = knopf(QStringLiteral("&Speichern"), "btnSpeichern");
    knoepfe->addStretch();
    QPushButton* weiter = knopf(QStringLiteral("&Weiter"), "btnWeiter");
    QPushButton* abbrechen = knopf(QStringLiteral("A&bbrechen"), "btnAbbrechen");
    QPushButton* pdf = knopf(QStringLiteral("&PDF erstellen"), "btnPDF");
    l->addLayout(knoepfe);
    connect(speichern, &QPushButton::clicked, this, &TFormAkSendPreView::Speichern);
    connect(weiter, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(pdf, &QPushButton::clicked, this, [this] { ErstellePdf(); });
    // Enter goes on with the send run, Esc rejects it like the cancel button.
    weiter->setDefault(true);
}

TFormAkSendPreView::~TFormAkSendPreView() = default;

void TFormAkSendPreView::SetAuftraege(const QList<TSendeAuftrag>& jobs)
{
    m_vorschau->Baue(jobs);
    // The editor shows the preview's own document and does not take ownership of it. The tab
    // distance belongs to the document's text option, so it is set after this swap.
    m_feld->setDocument(m_vorschau->Dokument());
    // Tab stops every eight characters of the protocol's fixed-width font: the values line up.
    m_feld->setTabStopDistance(8 * QFontMetricsF(m_vorschau->Dokument()->defaultFont()).horizontalAdvance(QLatin1Char('0')));
}

bool TFormAkSendPreView::SpeichereRtf(const QString& datei) const
{
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // One byte per character: anything beyond Latin-1 must already be escaped in the RTF text, or
    // it is lost here.
    f.write(m_vorschau->Rtf().toLatin1());
    // QSaveFile writes to a temporary file and replaces the target only here. A failed write makes
    // commit return false and leaves an existing file as it was.
    return f.commit();
}

bool TFormAkSendPreView::ErstellePdf() const
{
    if (!shell::ExportPdfStart(0))
        return false;
    // The end call below also runs when there is no export object, so each successful start is
    // matched by an end.
    if (shell::TObjExportToPDF* pdf = shell::PdfExport())
        pdf->AddTextSized(m_vorschau->Text(), 11);
    shell::ExportPdfEnd();
    return true;
}

void TFormAkSendPreView::Speichern()
{
    QString datei = QFileDialog::getSaveFileName(this, QString(), GetExportPfad(), QStringLiteral("RTF-Datei (*.rtf)"));
    if (datei.isEmpty())
        return;
    // The path is remembered as the user chose it, before the suffix is added and whether or not
    // the write succeeds.
    SaveExportPfad(datei);
    // "bericht" becomes "bericht.rtf", while "BERICHT.RTF" stays as it is.
    if (!datei.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive))
        datei += QStringLiteral(".rtf");
    if (!SpeichereRtf(datei))
        MsgBox(QStringLiteral("Die Datei konnte nicht gespeichert werden:\r\n") + datei, mtError, mbOk);
}

bool ZeigeSendeVorschau(const QList<TSendeAuftrag>& jobs)
{
    TFormAkSendPreView dlg(shell::MainWindow());
    dlg.SetAuftraege(jobs);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace px::payments
