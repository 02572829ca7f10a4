#pragma once
// Test helpers shared by every test program.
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

// Folder with test input files of the given subsystem ("<folder>/tests/data").
QString sourceDataDir(const QString& subsystem);

} // namespace px::test
