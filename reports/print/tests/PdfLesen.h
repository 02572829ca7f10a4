#pragma once
// Reading a written PDF back with poppler-utils and qpdf.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace px::reports::test {

struct TAusgabe {
    int code = -1;
    QString text;
};

inline TAusgabe Lauf(const QString& programm, const QStringList& args)
{
    QProcess p;
    p.start(programm, args);
    if (!p.waitForFinished(60000))
        return {-1, QStringLiteral("<%1 did not finish>").arg(programm)};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

inline QString PdfText(const QString& datei) { return Lauf(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")}).text; }

// One word of `pdftotext -bbox` with its box in points.
struct TWort {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int seite = 0;
};
inline QList<TWort> PdfWoerter(const QString& datei)
{
    const QString html = Lauf(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), datei, QStringLiteral("-")}).text;
    QList<TWort> out;
    int seite = 0;
    static const QRegularExpression re(QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++seite;
            continue;
        }
        QString t = m.captured(5);
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        out << TWort{t, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(), seite};
    }
    return out;
}
inline const TWort* Finde(const QList<TWort>& woerter, const QString& text)
{
    for (const TWort& w : woerter)
        if (w.text == text)
            return &w;
    return nullptr;
}

// Page sizes from pdfinfo -l: "Page    1 size: 595 x 842 pts".
inline QList<QSizeF> PdfSeiten(const QString& datei)
{
    const QString info = Lauf(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("999"), datei}).text;
    QList<QSizeF> out;
    static const QRegularExpression re(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    for (auto it = re.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        out << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return out;
}

} // namespace px::reports::test
