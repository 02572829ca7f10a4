#pragma once
// The update launcher: runs the outside update assistant with the installation's "Update.cfg",
// waits for it, and when the assistant fetched a patch runs the patch program of the program
// folder and waits again. Only these two fixed paths are ever started, each with an argument
// list; nothing named in the downloaded configuration is run.
#include <QString>
#include <QStringList>
#include <functional>

namespace px::updater {

enum class MessageKind { Warning, Information, Error };

// Titles of the three message boxes ("Warnung", "Information", "Fehler").
QString messageTitle(MessageKind kind);

struct LaunchArguments {
    QString folder; // program folder with a trailing separator
    bool regRun = false;
};

// Arguments after the program name. An absent or empty first argument, or "REG" there, means the
// launcher's own folder; "REG" in any letter case as first or second argument selects the REG run.
LaunchArguments parseArguments(const QStringList& args, const QString& ownFolder);

// What the assistant left in "Update.cfg".
struct UpdateInfo {
    bool connected = false;
    bool patch = false;    // some fetched item is a patch
    bool download = false; // some fetched item was downloaded
};
UpdateInfo readUpdateInfo(const QString& cfgPath);

// The common-files folder from the settings store (HKEY_LOCAL_MACHINE of the installation);
// empty when the key or value is missing.
QString commonFilesDir();

QString configPath(const QString& folder);              // F + "Update.cfg"
QString assistantPath(const QString& commonFiles);      // <common files>/Veltrum Data Service/navrel.exe
QString patchPath(const QString& folder);               // F + "Updates/VQZUpdate.exe"

class Launcher {
public:
    using MessageSink = std::function<void(MessageKind, const QString& title, const QString& text)>;

    explicit Launcher(MessageSink sink);

    // Where the common-files folder comes from (the settings store unless set).
    void setCommonFilesDir(const QString& dir) { m_commonFiles = dir; m_commonFilesSet = true; }
    // How long to wait for each started program; -1 (the default) waits without limit.
    void setWaitMsecs(int msecs) { m_waitMsecs = msecs; }

    // One pass; `ownFolder` is the launcher's folder.
    void run(const QStringList& args, const QString& ownFolder);

    // Starts a program by its path with an argument list, in its own folder, and waits for it.
    // False when it could not be started (passed over silently by the launcher).
    bool runAndWait(const QString& program, const QStringList& arguments) const;

private:
    void say(MessageKind kind, const QString& text) const;

    MessageSink m_sink;
    QString m_commonFiles;
    bool m_commonFilesSet = false;
    int m_waitMsecs = -1;
};

} // namespace px::updater
