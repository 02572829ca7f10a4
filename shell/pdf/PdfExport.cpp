#include "shell/pdf/PdfExport.h"

#include "shell/global/uDateiOeffnen.h"

#include "entities/settings/uObjUser.h"
#include "base/MsgBox.h"
#include "base/PaymentTexts.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>

namespace px::shell {

namespace {

constexpr int kMargin = 60;   // in the painter's units (1/72 inch at 72 dpi)
constexpr int kLine = 14;

std::unique_ptr<TObjExportToPDF> g_export;
TPdfDokumentFabrik g_fabrik;
QString g_fileName;
TPdfDialog g_dialog;
std::function<void(const QString&)> g_viewer;

} // namespace

TObjExportToPDF::~TObjExportToPDF() = default;

void TObjExportToPDF::AddTextSized(const QString& text, int /*size*/) { AddText(text); }

void TObjExportToPDF::AddTrennlinien(const QString& text) { AddText(px::AddTrennlinien(text)); }

bool TObjExportToPDF::AddControl(QObject* /*control*/, const QString& /*layoutOderUeberschrift*/, const QString& /*ueberschrift*/)
{
    MsgBox(QStringLiteral("Nicht unterstützter Typ"), mtError, mbOk);
    return false;
}

void TObjExportToPDF::AddStrings(const QStringList& zeilen, const QString& ueberschrift)
{
    if (Inhaltsverzeichnis && !ueberschrift.isEmpty())
        AddHeading(ueberschrift);
    AddText(zeilen.join(QLatin1Char('\n')));
}

void SetPdfDokumentFabrik(TPdfDokumentFabrik fabrik) { g_fabrik = std::move(fabrik); }
bool HasPdfDokumentFabrik() { return bool(g_fabrik); }

TEinfachesPdf::TEinfachesPdf() = default;
TEinfachesPdf::~TEinfachesPdf()
{
    if (m_painter)
        Close();
}

bool TEinfachesPdf::Open(const QString& fileName)
{
    m_file = fileName;
    m_writer = std::make_unique<QPdfWriter>(fileName);
    m_writer->setResolution(72);
    m_writer->setPageSize(QPageSize(QPageSize::A4));
    m_writer->setPageOrientation(Querformat ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer->setCreator(QStringLiteral("Pennox"));
    m_writer->setTitle(Titel);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get())) {
        m_painter.reset();
        m_writer.reset();
        return false;
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(9);
    m_painter->setFont(f);
    m_page = 1;
    DrawPageFrame();
    return true;
}

void TEinfachesPdf::DrawPageFrame()
{
    const QRect page = m_painter->viewport();
    m_y = kMargin;
    if (Blattkopf) {
        m_painter->drawText(kMargin, m_y, Titel.isEmpty() ? QStringLiteral("Pennox") : Titel);
        m_painter->drawLine(kMargin, m_y + 4, page.width() - kMargin, m_y + 4);
        m_y += 2 * kLine;
    }
    if (Seitenzahlen)
        m_painter->drawText(QRect(0, page.height() - kMargin + 10, page.width(), kLine), Qt::AlignHCenter,
                            QStringLiteral("Seite %1").arg(m_page));
}

void TEinfachesPdf::NewPage()
{
    m_writer->newPage();
    ++m_page;
    DrawPageFrame();
}

void TEinfachesPdf::EnsureSpace(int height)
{
    if (m_y + height > m_painter->viewport().height() - kMargin)
        NewPage();
}

void TEinfachesPdf::AddHeading(const QString& text)
{
    EnsureSpace(3 * kLine);
    QFont f = m_painter->font();
    f.setBold(true);
    m_painter->save();
    m_painter->setFont(f);
    m_y += kLine;
    m_painter->drawText(kMargin, m_y, text);
    m_painter->restore();
    m_y += kLine;
    m_contents.append({text, m_page});
}

void TEinfachesPdf::AddText(const QString& text)
{
    const int width = m_painter->viewport().width() - 2 * kMargin;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Callers write CR LF line ends; a stray CR would be drawn as a glyph.
        line.remove(QLatin1Char('\r'));
        const QRect need = m_painter->boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, line);
        EnsureSpace(need.height());
        m_painter->drawText(QRect(kMargin, m_y, width, need.height()), Qt::TextWordWrap, line);
        m_y += std::max(need.height(), kLine);
    }
}

void TEinfachesPdf::AddPicture(const QImage& bild, const QString& caption)
{
    if (bild.isNull())
        return;
    const int avail = m_painter->viewport().width() - 2 * kMargin;
    QSize groesse = bild.size();
    if (groesse.width() > avail)
        groesse = groesse.scaled(avail, groesse.height() * avail / groesse.width() + 1, Qt::KeepAspectRatio);
    const int maxHoehe = m_painter->viewport().height() - 2 * kMargin - 2 * kLine;
    if (groesse.height() > maxHoehe)
        groesse.scale(groesse.width(), maxHoehe, Qt::KeepAspectRatio);
    EnsureSpace(groesse.height() + kLine);
    m_painter->drawImage(QRect(QPoint(kMargin, m_y), groesse), bild);
    m_y += groesse.height() + kLine / 2;
    if (!caption.isEmpty())
        AddText(caption);
}

void TEinfachesPdf::AddTable(const QStringList& header, const QList<QStringList>& rows)
{
    const QFontMetrics fm(m_painter->font(), m_painter->device());
    QFont boldFont = m_painter->font();
    boldFont.setBold(true);
    // The header is drawn bold: measured so, it is never cut.
    const QFontMetrics bold(boldFont, m_painter->device());
    const int cols = int(header.size());
    QList<int> widths(cols, 20);
    for (int c = 0; c < cols; ++c) {
        widths[c] = std::max(widths[c], (GridHeader ? bold.horizontalAdvance(header[c]) : 0) + 12);
        for (const QStringList& r : rows)
            if (c < r.size())
                widths[c] = std::max(widths[c], fm.horizontalAdvance(r[c]) + 12);
    }
    // Every table spans the text width: narrow ones are widened, wide ones shrunk (cells elided).
    const int avail = m_painter->viewport().width() - 2 * kMargin;
    int total = 0;
    for (int w : widths)
        total += w;
    if (total > 0 && total != avail) {
        int used = 0;
        for (int c = 0; c < cols; ++c) {
            widths[c] = c + 1 == cols ? avail - used : int(qint64(widths[c]) * avail / total);
            used += widths[c];
        }
    }
    const int rowH = kLine + 4;
    auto drawRow = [&](const QStringList& cells, bool bold) {
        EnsureSpace(rowH);
        m_painter->save();
        if (bold) {
            QFont f = m_painter->font();
            f.setBold(true);
            m_painter->setFont(f);
        }
        int x = kMargin;
        const QFontMetrics metrics(m_painter->font(), m_painter->device());
        for (int c = 0; c < cols; ++c) {
            const QString cell = c < cells.size() ? cells[c] : QString();
            m_painter->drawText(QRect(x + 4, m_y, widths[c] - 8, rowH), Qt::AlignVCenter | Qt::AlignLeft,
                                metrics.elidedText(cell, Qt::ElideRight, widths[c] - 8));
            if (SpaltenLinien)
                m_painter->drawLine(x, m_y, x, m_y + rowH);
            x += widths[c];
        }
        if (SpaltenLinien)
            m_painter->drawLine(x, m_y, x, m_y + rowH);
        if (ZeilenLinien || bold)
            m_painter->drawLine(kMargin, m_y + rowH, x, m_y + rowH);
        m_painter->restore();
        m_y += rowH;
    };
    if (GridHeader)
        drawRow(header, true);
    for (const QStringList& r : rows)
        drawRow(r, false);
    m_y += kLine;
}

void TEinfachesPdf::Close()
{
    if (!m_painter)
        return;
    if (Inhaltsverzeichnis && !m_contents.isEmpty()) {
        NewPage();
        const auto entries = m_contents;
        AddHeading(QStringLiteral("Inhaltsverzeichnis"));
        m_contents.removeLast();
        for (const auto& [text, page] : entries)
            AddText(text + QStringLiteral(" ... Seite ") + QString::number(page));
    }
    m_painter->end();
    m_painter.reset();
    m_writer.reset();
}

void SetPdfExportDialog(TPdfDialog dialog) { g_dialog = std::move(dialog); }
void SetPdfViewer(std::function<void(const QString&)> viewer) { g_viewer = std::move(viewer); }
TObjExportToPDF* PdfExport() { return g_export.get(); }
QString PdfExportFileName() { return g_fileName; }

bool ExportPdfStart(int variant)
{
    g_export.reset();
    if (!g_dialog)
        return false;
    const TPdfDialogResult answer = g_dialog(variant, ObjUser().GetExportPDF());
    if (!answer.ok || answer.fileName.isEmpty())
        return false;
    ObjUser().SetExportPDF(answer.options);
    g_fileName = answer.fileName;
    std::unique_ptr<TObjExportToPDF> doc = g_fabrik ? g_fabrik() : std::make_unique<TEinfachesPdf>();
    doc->Blattkopf = answer.options & pdfBlattkopf;
    doc->Inhaltsverzeichnis = answer.options & pdfInhalt;
    doc->Seitenzahlen = answer.options & pdfSeitenzahlen;
    doc->Querformat = answer.options & pdfQuerformat;
    doc->GroesseAnpassen = answer.options & pdfGroesseAnpassen;
    doc->Titel = QStringLiteral("Pennox");
    if (!doc->Open(g_fileName)) {
        const QString fehler = doc->LastError();
        MsgBox(fehler.isEmpty() ? QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(g_fileName) : fehler, mtError, mbOk);
        return false;
    }
    g_export = std::move(doc);
    return true;
}

void ExportPdfEnd()
{
    if (!g_export)
        return;
    g_export->Close();
    const QString fehler = g_export->LastError();
    g_export.reset();
    if (!fehler.isEmpty()) {
        MsgBox(fehler, mtError, mbOk);
        return;
    }
    if (ObjUser().GetExportPDF() & pdfAnzeigen) {
        if (g_viewer)
            g_viewer(g_fileName);
        else if (DateiMitProgrammOeffnen(g_fileName) != 42)
            MsgBox(QString::fromUtf8(kKeinProgrammVerknuepft) +
                       QStringLiteral(".\r\n\r\nDie PDF-Datei wurde erstellt unter:\r\n%1").arg(g_fileName),
                   mtInformation, mbOk);
    }
}

} // namespace px::shell
