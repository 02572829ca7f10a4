#pragma once
// Test helpers shared by every test program.
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace px::test {

// Points PENNOX_HOME at a fresh temporary folder for the lifetime of the object and restores it after.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// The day the tests run on and the sample database was made for (PENNOX_TODAY, which the shared test
// main sets from the build's one day setting); the real date only outside the test programs.
inline QDate Testtag()
{
    const QDate day = QDate::fromString(qEnvironmentVariable("PENNOX_TODAY").left(10), Qt::ISODate);
    return day.isValid() ? day : QDate::currentDate();
}

// Folder with test input files of the given subsystem ("<folder>/tests/data").
QString sourceDataDir(const QString& subsystem);

} // namespace px::test
