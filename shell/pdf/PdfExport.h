#pragma once
// The one PDF document pages export into: ExportPdfStart asks for the file and options and opens it,
// the page adds its texts and tables, ExportPdfEnd closes it and shows it when asked.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPdfWriter;
class QPainter;
class QImage;

namespace px::shell {

// Bits of the user setting ExportPDF.
enum TPdfOption : int {
    pdfBlattkopf = 1,
    pdfInhalt = 2,
    pdfSeitenzahlen = 4,
    pdfAnzeigen = 8,
    pdfQuerformat = 16,
    pdfGroesseAnpassen = 32,
};

// A text-and-table document on QPdfWriter with page header, page numbers and a table of contents.
class TObjExportToPDF {
public:
    TObjExportToPDF();
    ~TObjExportToPDF();
    TObjExportToPDF(const TObjExportToPDF&) = delete;
    TObjExportToPDF& operator=(const TObjExportToPDF&) = delete;

    bool Blattkopf = false;
    bool Inhaltsverzeichnis = false;
    bool Seitenzahlen = false;
    bool Querformat = false;
    bool GroesseAnpassen = false;
    bool GridHeader = true;
    bool SpaltenLinien = true;
    bool ZeilenLinien = true;
    QString Titel; // the page header's text

    bool Open(const QString& fileName);
    // A heading: starts a new entry of the table of contents.
    void AddHeading(const QString& text);
    void AddText(const QString& text);
    // The text between two separator lines of dashes.
    void AddTrennlinien(const QString& text);
    // A table; column widths follow the longest text of each column.
    void AddTable(const QStringList& header, const QList<QStringList>& rows);
    // A picture scaled to the text width (never enlarged), its caption below it.
    void AddPicture(const QImage& bild, const QString& caption = {});
    // Writes the table of contents (when chosen) and closes the file.
    void Close();
    bool IsOpen() const { return m_painter != nullptr; }
    QString FileName() const { return m_file; }

private:
    void NewPage();
    void EnsureSpace(int height);
    void DrawPageFrame();
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    QString m_file;
    int m_y = 0;
    int m_page = 0;
    QList<std::pair<QString, int>> m_contents;
};

// The export dialog's answer: file name and the options bits (from ExportPDF, possibly changed).
struct TPdfDialogResult {
    bool ok = false;
    QString fileName;
    int options = 0;
};
// The dialog (variant number, stored options) -> answer; the program installs the form, tests a script.
using TPdfDialog = std::function<TPdfDialogResult(int variant, int options)>;
void SetPdfExportDialog(TPdfDialog dialog);
// Shows the finished file (default: the desktop's viewer).
void SetPdfViewer(std::function<void(const QString& file)> viewer);

bool ExportPdfStart(int variant);
void ExportPdfEnd();
// The open document between start and end; nullptr otherwise.
TObjExportToPDF* PdfExport();
// The file of the last export.
QString PdfExportFileName();

} // namespace px::shell
