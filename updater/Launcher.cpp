#include "updater/Launcher.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace px::updater {
namespace {

const QString kSection = QStringLiteral("UpdateInfo");

QString withSeparator(QString dir)
{
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

bool isReg(const QString& arg) { return arg.compare(QLatin1String("REG"), Qt::CaseInsensitive) == 0; }

// The patch program must be a file that really lies in the folder's "Updates" folder
// (a link leading elsewhere does not count).
bool isPatchInPlace(const QString& folder)
{
    const QFileInfo patch(patchPath(folder));
    if (!patch.exists() || !patch.isFile())
        return false;
    const QString updates = QFileInfo(folder + QStringLiteral("Updates")).canonicalFilePath();
    return !updates.isEmpty() && QFileInfo(patch.canonicalFilePath()).absolutePath() == updates;
}

} // namespace

QString messageTitle(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QStringLiteral("Warnung");
    case MessageKind::Information: return QStringLiteral("Information");
    case MessageKind::Error: return QStringLiteral("Fehler");
    }
    return {};
}

LaunchArguments parseArguments(const QStringList& args, const QString& ownFolder)
{
    LaunchArguments a;
    const QString first = args.value(0);
    a.regRun = isReg(first) || isReg(args.value(1));
    // The third argument has no effect.
    // Absolute, because the started programs run in their own folders.
    a.folder = withSeparator(QDir((first.isEmpty() || isReg(first)) ? ownFolder : first).absolutePath());
    return a;
}

UpdateInfo readUpdateInfo(const QString& cfgPath)
{
    const platform::IniFile ini(cfgPath);
    UpdateInfo info;
    info.connected = ini.readString(kSection, QStringLiteral("Connect"), QStringLiteral("0")) == QLatin1String("1");
    for (int n = 1;; ++n) {
        const QString section = ini.readString(kSection, QString::number(n));
        if (section.isEmpty())
            break;
        if (ini.readString(section, QStringLiteral("Patch"), QStringLiteral("0")) == QLatin1String("1"))
            info.patch = true;
        if (ini.readString(section, QStringLiteral("Download"), QStringLiteral("0")) == QLatin1String("1"))
            info.download = true;
    }
    return info;
}

QString commonFilesDir()
{
    return platform::regReadString(platform::RegRoot::LocalMachine,
                                   QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
                                   QStringLiteral("CommonFilesDir"));
}

QString configPath(const QString& folder) { return withSeparator(folder) + QStringLiteral("Update.cfg"); }

QString assistantPath(const QString& commonFiles)
{
    return withSeparator(commonFiles) + QStringLiteral("Veltrum Data Service/navrel.exe");
}

QString patchPath(const QString& folder) { return withSeparator(folder) + QStringLiteral("Updates/VQZUpdate.exe"); }

Launcher::Launcher(MessageSink sink) : m_sink(std::move(sink)) {}

void Launcher::say(MessageKind kind, const QString& text) const
{
    if (m_sink)
        m_sink(kind, messageTitle(kind), text);
}

bool Launcher::runAndWait(const QString& program, const QStringList& arguments) const
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    p.setWorkingDirectory(QFileInfo(program).absolutePath());
    // Nothing of the launcher's own handles goes to the child.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(m_waitMsecs))
        return false;
    p.waitForFinished(m_waitMsecs);
    return true;
}

void Launcher::run(const QStringList& args, const QString& ownFolder)
{
    const LaunchArguments a = parseArguments(args, ownFolder);
    const QString cfg = configPath(a.folder);
    const QString common = m_commonFilesSet ? m_commonFiles : commonFilesDir();

    bool warned = false;
    if (!QFileInfo::exists(cfg)) {
        say(MessageKind::Warning,
            QStringLiteral("Konfigurationsdatei für Update-Assistenten (update.cfg) nicht im Programmverzeichnis vorhanden!"));
        warned = true;
    }
    QString assistant;
    if (!common.isEmpty()) {
        assistant = assistantPath(common);
        if (!QFileInfo(assistant).isFile()) {
            say(MessageKind::Warning, QStringLiteral("Der Update-Assistent wurde nicht gefunden!\n") + assistant);
            warned = true;
        }
    } else {
        say(MessageKind::Warning,
            QStringLiteral("Verzeichnis für gemeinsame Dateien (CommonFiles) konnte nicht ermittelt werden."));
        warned = true;
    }
    if (warned)
        return;

    if (a.regRun) {
        runAndWait(assistant, {cfg});
        return;
    }
    runAndWait(assistant, {cfg, QStringLiteral("0")});

    const UpdateInfo info = readUpdateInfo(cfg);
    if (!info.connected) {
        say(MessageKind::Information, QStringLiteral("Es wurde keine Verbindung mit dem Updateserver hergestellt!"));
    } else if (!info.patch || !info.download) {
        say(MessageKind::Information, QStringLiteral("Es wurde kein Update vom Updateserver geladen!"));
    } else if (isPatchInPlace(a.folder)) {
        runAndWait(patchPath(a.folder), {});
    } else {
        say(MessageKind::Error, QStringLiteral("Patch-Programm nicht gefunden!"));
    }
}

} // namespace px::updater
