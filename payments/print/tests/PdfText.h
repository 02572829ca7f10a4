#pragma once
// Words of a PDF page with their boxes in points, read back by poppler's pdftotext -bbox.
#include <QList>
#include <QString>

namespace px::test {

struct PdfWort {
    QString Text;
    double X = 0, Y = 0, X2 = 0, Y2 = 0;
};

QList<PdfWort> PdfWoerter(const QString& pdf);
// The first word with this text at or after a position in the list; nullptr when none.
const PdfWort* FindeWort(const QList<PdfWort>& woerter, const QString& text, int ab = 0);
// All words' texts in reading order, joined by blanks.
QString PdfText(const QString& pdf);
constexpr double MmPt(double mm) { return mm * 72.0 / 25.4; }

} // namespace px::test
