#include "platform/Registry.h"

#include "platform/Paths.h"

#include <QSettings>

namespace px::platform {
namespace {

// Marks a key that exists without values, as an empty registry key does.
const QString kKeyMarker = QStringLiteral(".key");

QString normalise(QString path)
{
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (path.contains(QLatin1String("\\\\")))
        path.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

// QSettings groups use '/'; a '/' inside a registry key name cannot occur after normalise().
QString group(const QString& path) { return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')); }

QString valueKey(const QString& path, const QString& name)
{
    // The unnamed default value of a key is stored under "@".
    const QString n = name.isEmpty() ? QStringLiteral("@") : name;
    return path.isEmpty() ? n : group(path) + QLatin1Char('/') + n;
}

} // namespace

QString Registry::storeFile(RegRoot root)
{
    return joinPath(root == RegRoot::CurrentUser ? configDir() : machineConfigDir(),
                    QStringLiteral("registry.ini"));
}

Registry::Registry(RegRoot root)
    : m_root(root), m_settings(std::make_unique<QSettings>(storeFile(root), QSettings::IniFormat))
{
}

Registry::~Registry() = default;

QString Registry::absolute(const QString& path) const
{
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (p.startsWith(QLatin1Char('\\')) || m_path.isEmpty())
        return normalise(p);
    return normalise(m_path + QLatin1Char('\\') + p);
}

bool Registry::flush()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool Registry::openKey(const QString& path, bool create)
{
    const QString target = absolute(path);
    if (!keyExists(QLatin1Char('\\') + target)) {
        if (!create)
            return false;
        m_settings->setValue(valueKey(target, kKeyMarker), QString());
        if (!flush())
            return false;
    }
    m_path = target;
    m_open = true;
    return true;
}

bool Registry::keyExists(const QString& path) const
{
    const QString target = absolute(path);
    if (target.isEmpty())
        return true;
    m_settings->beginGroup(group(target));
    const bool exists = !m_settings->childKeys().isEmpty() || !m_settings->childGroups().isEmpty();
    m_settings->endGroup();
    return exists;
}

bool Registry::valueExists(const QString& name) const
{
    return m_settings->contains(valueKey(m_path, name));
}

QStringList Registry::valueNames() const
{
    if (!m_path.isEmpty())
        m_settings->beginGroup(group(m_path));
    QStringList names;
    for (const QString& k : m_settings->childKeys()) {
        if (k == kKeyMarker)
            continue;
        names << (k == QLatin1String("@") ? QString() : k);
    }
    if (!m_path.isEmpty())
        m_settings->endGroup();
    return names;
}

QStringList Registry::keyNames() const
{
    if (!m_path.isEmpty())
        m_settings->beginGroup(group(m_path));
    const QStringList groups = m_settings->childGroups();
    if (!m_path.isEmpty())
        m_settings->endGroup();
    return groups;
}

QString Registry::readString(const QString& name, const QString& def, bool* ok) const
{
    const QString key = valueKey(m_path, name);
    const bool found = m_settings->contains(key);
    if (ok)
        *ok = found;
    return found ? m_settings->value(key).toString() : def;
}

int Registry::readInteger(const QString& name, int def, bool* ok) const
{
    bool found = false;
    const QString s = readString(name, QString(), &found);
    bool conv = false;
    const int v = found ? s.trimmed().toInt(&conv) : 0;
    if (ok)
        *ok = found && conv;
    return found && conv ? v : def;
}

bool Registry::readBool(const QString& name, bool def, bool* ok) const
{
    bool good = false;
    const int v = readInteger(name, 0, &good);
    if (ok)
        *ok = good;
    return good ? v != 0 : def;
}

double Registry::readFloat(const QString& name, double def, bool* ok) const
{
    bool found = false;
    const QString s = readString(name, QString(), &found);
    bool conv = false;
    const double v = found ? s.trimmed().toDouble(&conv) : 0.0;
    if (ok)
        *ok = found && conv;
    return found && conv ? v : def;
}

bool Registry::writeString(const QString& name, const QString& value)
{
    if (!m_open)
        return false;
    // A value written again unchanged leaves the file untouched (the program rewrites its recent
    // files and last login on every open).
    const QString key = valueKey(m_path, name);
    if (m_settings->contains(key) && m_settings->value(key).toString() == value)
        return m_settings->status() == QSettings::NoError;
    m_settings->setValue(key, value);
    return flush();
}

bool Registry::writeInteger(const QString& name, int value)
{
    return writeString(name, QString::number(value));
}

bool Registry::writeBool(const QString& name, bool value)
{
    return writeInteger(name, value ? 1 : 0);
}

bool Registry::deleteValue(const QString& name)
{
    const QString key = valueKey(m_path, name);
    if (!m_open || !m_settings->contains(key))
        return false;
    m_settings->remove(key);
    return flush();
}

bool Registry::deleteKey(const QString& path)
{
    const QString target = absolute(path);
    if (target.isEmpty() || !keyExists(QLatin1Char('\\') + target))
        return false;
    m_settings->remove(group(target));
    return flush();
}

bool Registry::replaceKey(const QString& path, const QList<QPair<QString, QString>>& values)
{
    const QString target = absolute(path);
    if (target.isEmpty())
        return false;
    m_settings->remove(group(target));
    m_settings->setValue(valueKey(target, kKeyMarker), QString());
    for (const auto& [name, value] : values)
        m_settings->setValue(valueKey(target, name), value);
    m_path = target;
    m_open = true;
    return flush();
}

QString regReadString(RegRoot root, const QString& key, const QString& name, const QString& def)
{
    Registry r(root);
    if (!r.openKeyReadOnly(key))
        return def;
    return r.readString(name, def);
}

int regReadInteger(RegRoot root, const QString& key, const QString& name, int def)
{
    Registry r(root);
    if (!r.openKeyReadOnly(key))
        return def;
    return r.readInteger(name, def);
}

bool regWriteString(RegRoot root, const QString& key, const QString& name, const QString& value)
{
    Registry r(root);
    return r.openKey(key, true) && r.writeString(name, value);
}

bool regWriteInteger(RegRoot root, const QString& key, const QString& name, int value)
{
    Registry r(root);
    return r.openKey(key, true) && r.writeInteger(name, value);
}

} // namespace px::platform
