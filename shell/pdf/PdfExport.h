#pragma once
// The one PDF document pages export into: ExportPdfStart asks for the file and options and opens it,
// the page adds its texts and tables, ExportPdfEnd closes it and shows it when asked.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;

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

// The document every page exports into: the program registers the export object of the reports
// (SetPdfDokumentFabrik); the plain writer below serves where none is registered (layer tests).
class TObjExportToPDF {
public:
    TObjExportToPDF() = default;
    virtual ~TObjExportToPDF();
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

    // False when the file cannot be made; LastError() then says why.
    virtual bool Open(const QString& fileName) = 0;
    bool BeginDocument(const QString& fileName) { return Open(fileName); }
    // A heading: starts a new entry of the table of contents.
    virtual void AddHeading(const QString& text) = 0;
    virtual void AddText(const QString& text) = 0;
    virtual void AddTextSized(const QString& text, int size);
    // The text between two separator lines of dashes.
    virtual void AddTrennlinien(const QString& text);
    // A table; column widths follow the longest text of each column.
    virtual void AddTable(const QStringList& header, const QList<QStringList>& rows) = 0;
    // A picture scaled to the text width (never enlarged), its caption below it.
    virtual void AddPicture(const QImage& bild, const QString& caption = {}) = 0;
    // A control of the page (grid, string grid, memo, chart, image, HTML panel). For a data grid the
    // second argument is the column layout ("T,D,BE") and the third the heading; for every other kind
    // the second is the heading. False after "Nicht unterstützter Typ" for a kind it cannot draw.
    virtual bool AddControl(QObject* control, const QString& layoutOderUeberschrift = {}, const QString& ueberschrift = {});
    bool Add(QObject* control) { return AddControl(control); }
    bool AddCaptioned(QObject* control, const QString& ueberschrift) { return AddControl(control, ueberschrift); }
    virtual void AddStrings(const QStringList& zeilen, const QString& ueberschrift = {});
    // Writes what is pending (page header, numbers, contents) and closes the file.
    virtual void Close() = 0;
    void EndDocument() { Close(); }
    virtual bool IsOpen() const = 0;
    virtual QString FileName() const = 0;
    // The writer's error text of the last failed Open or Close.
    virtual QString LastError() const { return {}; }
};
using TPdfDokumentFabrik = std::function<std::unique_ptr<TObjExportToPDF>()>;
void SetPdfDokumentFabrik(TPdfDokumentFabrik fabrik);
bool HasPdfDokumentFabrik();

// The plain text-and-table writer on QPdfWriter with page header, page numbers and a table of contents.
class TEinfachesPdf : public TObjExportToPDF {
public:
    TEinfachesPdf();
    ~TEinfachesPdf() override;

    bool Open(const QString& fileName) override;
    void AddHeading(const QString& text) override;
    void AddText(const QString& text) override;
    void AddTable(const QStringList& header, const QList<QStringList>& rows) override;
    void AddPicture(const QImage& bild, const QString& caption = {}) override;
    void Close() override;
    bool IsOpen() const override { return m_painter != nullptr; }
    QString FileName() const override { return m_file; }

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
