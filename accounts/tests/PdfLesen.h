#pragma once
// A PDF read back as text by poppler's pdftotext, columns kept in place.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace px::accounts::test {

inline QString PdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace px::accounts::test
