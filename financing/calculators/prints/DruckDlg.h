#pragma once
// The financing prints: a report of a title band (kind, title, caption/value pairs), a column
// header and one line per row, laid out on A4 landscape; shown in the print preview or written to a
// PDF file.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QPagedPaintDevice;
class QWidget;

namespace px {

struct TReportPaar {
    QString Caption;
    QString Wert;
    bool Fett = false;
};

struct TFinanzReport {
    QString Art;   // top left, bold
    QString Titel; // centred, bold
    QStringList Memo;
    std::vector<std::array<TReportPaar, 3>> Paare;
    QStringList Spalten;
    // Columns whose texts stand left (texts); the others are numbers, right-aligned.
    std::vector<int> TextSpalten;
    QList<QStringList> Zeilen;
    QString Fuss; // left of the page number

    // Paints every page; a report without rows paints nothing and answers false.
    bool Paint(QPagedPaintDevice& device) const;
    int Seiten() const { return m_seiten; }

private:
    mutable int m_seiten = 0;
};

// A4 landscape with 20 mm margins on the device.
void SetReportLayout(QPagedPaintDevice& device);
// Writes the report as PDF; false with the reason when the file cannot be written.
bool ReportToPdf(const TFinanzReport& report, const QString& file, QString* error = nullptr);
// The print preview (modal). A report without rows shows nothing, as it would print no page. The
// preview stays open until the user closes it.
void ShowReport(const TFinanzReport& report, QWidget* parent = nullptr);

// Pictures of dialog pages, printed as they are seen: A4 portrait, 20 mm margins, the title and the
// print date above, each picture at the page width (never enlarged), a new page when the next one
// does not fit. Null pictures are left out. With Spalten > 1 the pictures stand that many side by
// side, each in its share of the page width.
struct TBilderReport {
    QString Titel;
    QString Datum;
    QList<QImage> Bilder;
    int Spalten = 1;

    // Paints every page; without a picture nothing is painted and false comes back.
    bool Paint(QPagedPaintDevice& device) const;
};

void SetBilderLayout(QPagedPaintDevice& device);
bool BilderToPdf(const TBilderReport& report, const QString& file, QString* error = nullptr);
// The print preview (modal) at 100 %.
void ShowBilder(const TBilderReport& report, QWidget* parent = nullptr);

} // namespace px
