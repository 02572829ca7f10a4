#pragma once
// The settings store that stands in for the Windows registry. Key paths keep their backslash form
// ("\Software\Veltrum Data Service GmbH\Korvani Pennox\2006"); HKEY_CURRENT_USER lives in the user's
// config folder, HKEY_LOCAL_MACHINE in the installation's config. Every deliverable shares the files.
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

class QSettings;

namespace px::platform {

enum class RegRoot { CurrentUser, LocalMachine };

class Registry {
public:
    explicit Registry(RegRoot root = RegRoot::CurrentUser);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    RegRoot root() const { return m_root; }
    // A path that starts with a backslash is absolute, otherwise relative to the open key.
    // Without create, opening a missing key fails.
    bool openKey(const QString& path, bool create);
    bool openKeyReadOnly(const QString& path) { return openKey(path, false); }
    QString currentPath() const { return m_path; }

    bool keyExists(const QString& path) const;
    bool valueExists(const QString& name) const;
    QStringList valueNames() const;
    QStringList keyNames() const;

    // Readers return the default (and ok=false) when the value is missing or of another type.
    QString readString(const QString& name, const QString& def = {}, bool* ok = nullptr) const;
    int readInteger(const QString& name, int def = 0, bool* ok = nullptr) const;
    bool readBool(const QString& name, bool def = false, bool* ok = nullptr) const;
    double readFloat(const QString& name, double def = 0.0, bool* ok = nullptr) const;

    // Writers need an open key; they return false when the store cannot be written.
    bool writeString(const QString& name, const QString& value);
    bool writeInteger(const QString& name, int value);
    bool writeBool(const QString& name, bool value);
    bool deleteValue(const QString& name);
    // Deletes the key with all its values and subkeys.
    bool deleteKey(const QString& path);
    // The key with only these values (its subkeys gone, as deleteKey takes them), written to the
    // store once; the key is open afterwards.
    bool replaceKey(const QString& path, const QList<QPair<QString, QString>>& values);

    // File that holds the given root (for tests and diagnostics).
    static QString storeFile(RegRoot root);

private:
    QString absolute(const QString& path) const;
    bool flush();

    RegRoot m_root;
    QString m_path; // normalised, without leading or trailing backslash; empty = root
    bool m_open = false;
    std::unique_ptr<QSettings> m_settings;
};

// Shortcuts for one value below an absolute key path.
QString regReadString(RegRoot root, const QString& key, const QString& name, const QString& def = {});
int regReadInteger(RegRoot root, const QString& key, const QString& name, int def = 0);
bool regWriteString(RegRoot root, const QString& key, const QString& name, const QString& value);
bool regWriteInteger(RegRoot root, const QString& key, const QString& name, int value);

} // namespace px::platform
