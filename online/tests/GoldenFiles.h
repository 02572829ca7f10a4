#pragma once
// Golden files of the online tests: read by glob from tests/data, rewritten from the actual output
// when PX_UPDATE_GOLDEN is set (then looked over before they are committed).
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace px::online::test {

inline QString DataDir(const QString& sub) { return QStringLiteral(PX_ONLINE_TESTDATA "/") + sub; }

inline QStringList Glob(const QString& sub, const QString& pattern)
{
    QStringList out;
    const QDir d(DataDir(sub));
    for (const QString& f : d.entryList({pattern}, QDir::Files, QDir::Name))
        out << d.filePath(f);
    return out;
}

inline QString ReadText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Compares with the golden file, or writes it when asked to.
inline QString Golden(const QString& path, const QString& actual)
{
    if (qEnvironmentVariableIsSet("PX_UPDATE_GOLDEN")) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(actual.toUtf8());
        return actual;
    }
    return ReadText(path);
}

} // namespace px::online::test
