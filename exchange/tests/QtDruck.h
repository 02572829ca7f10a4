#pragma once
// Readable failure output for Qt texts in the tests of this folder.
#include <QString>
#include <QStringList>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "\n";
    for (const QString& s : l)
        *os << "  " << s.toStdString() << "\n";
}
QT_END_NAMESPACE
