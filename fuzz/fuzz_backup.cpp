// A backup archive on any bytes: its entry list read, then a restore into a folder of its own that
// either puts the files in place or leaves the target as it was. Never a crash, never a file
// outside the target's folder.
#include "base/MsgBox.h"
#include "shell/security/uBackup.h"

#include "FuzzApp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

PX_FUZZ_APP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    static const bool once = [] {
        px::setMsgBoxHandler(std::make_shared<px::HeadlessMsgBoxHandler>());
        return true;
    }();
    (void)once;
    const QString archive = dir.filePath(QStringLiteral("sicherung.pxb"));
    {
        QFile f(archive);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    px::shell::SicherungPruefen(archive);
    QDir ziel(dir.filePath(QStringLiteral("ziel")));
    ziel.removeRecursively();
    px::shell::TRestoreAuftrag a;
    a.quelle = archive;
    a.ziel = ziel.filePath(QStringLiteral("haushalt.pxd"));
    a.dokumente = a.dokumenteExtern = a.hbci = a.tresor = true;
    a.hbciOrdner = ziel.filePath(QStringLiteral("hbci"));
    QString reason;
    px::shell::BackupZuruecklesen(a, &reason);
    // Nothing lands beside the archive but the target's folder.
    for (const QString& name : QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (name != QLatin1String("sicherung.pxb") && name != QLatin1String("ziel"))
            std::abort();
    return 0;
}
