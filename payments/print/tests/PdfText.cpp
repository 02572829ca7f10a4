/*
 * Runs pdftotext on a file and turns its word boxes into a list that can be searched or joined to
 * one text.
 */
#include "payments/print/tests/PdfText.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace px::test {

QList<PdfWort> PdfWoerter(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Waits up to 30 seconds. If the tool cannot be started, the output and the list are empty, so
    // a caller sees missing words and no error.
    p.waitForFinished(30000);
    QList<PdfWort> out;
    QXmlStreamReader r(p.readAllStandardOutput());
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("word"))
            continue;
        const auto a = r.attributes();
        PdfWort w;
        w.X = a.value(QLatin1String("xMin")).toDouble();
        w.Y = a.value(QLatin1String("yMin")).toDouble();
        w.X2 = a.value(QLatin1String("xMax")).toDouble();
        w.Y2 = a.value(QLatin1String("yMax")).toDouble();
        w.Text = r.readElementText();
        out << w;
    }
    return out;
}

// The result points into the list passed in, so that list has to outlive it.
const PdfWort* FindeWort(const QList<PdfWort>& woerter, const QString& text, int ab)
{
    for (int i = ab; i < woerter.size(); ++i)
        if (woerter[i].Text == text)
            return &woerter[i];
    return nullptr;
}

QString PdfText(const QString& pdf)
{
    QStringList t;
    for (const PdfWort& w : PdfWoerter(pdf))
        t << w.Text;
    return t.join(QLatin1Char(' '));
}

} // namespace px::test
