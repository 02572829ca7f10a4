#include "platform/Keyring.h"

#include "platform/Paths.h"

#include <QFileInfo>
#include <QtGlobal>

// glib names a struct member "signals", which Qt defines as a keyword.
#undef signals
#include <libsecret/secret.h>

namespace px::platform::keyring {

namespace {

const SecretSchema* schema()
{
    static const SecretSchema s = {"org.pennox.Secret",
                                   SECRET_SCHEMA_NONE,
                                   {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"home", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {nullptr, SecretSchemaAttributeType(0)}},
                                   0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

QByteArray home()
{
    return configDir().toUtf8();
}

// libsecret talks over GLib's shared session connection, which by default ends the whole process
// when the bus goes away. A lost keyring must only cost the keyring: the first call takes that
// connection and keeps it (one reference for the process's lifetime) with that rule switched off.
void keepRunningWithoutBus()
{
    static const bool done = [] {
        if (GDBusConnection* c = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr))
            g_dbus_connection_set_exit_on_close(c, FALSE);
        return true;
    }();
    (void)done;
}

} // namespace

bool sessionBusConfigured()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // The bus of a desktop session that does not export its address.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

bool lookup(const QString& name, QByteArray& secret)
{
    secret.clear();
    if (!sessionBusConfigured())
        return false;
    keepRunningWithoutBus();
    GError* error = nullptr;
    const QByteArray n = name.toUtf8(), h = home();
    gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "name", n.constData(), "home", h.constData(), nullptr);
    if (error)
        g_error_free(error);
    if (!found)
        return false;
    secret = QByteArray(found);
    secret_password_free(found);
    return true;
}

bool store(const QString& name, const QString& label, const QByteArray& secret)
{
    if (!sessionBusConfigured())
        return false;
    keepRunningWithoutBus();
    GError* error = nullptr;
    const QByteArray n = name.toUtf8(), h = home(), l = label.toUtf8();
    const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, l.constData(), secret.constData(), nullptr,
                                                   &error, "name", n.constData(), "home", h.constData(), nullptr);
    if (error)
        g_error_free(error);
    return ok;
}

} // namespace px::platform::keyring
