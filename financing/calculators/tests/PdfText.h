#pragma once
// Reads a PDF back as text through poppler's pdftotext.
#include <QProcess>
#include <QString>

namespace px::test {

inline QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    // Compatibility forms turn the typographic ligatures ("ﬀ") back into their letters.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

} // namespace px::test
