// A keyring for tests on a private session bus: the part of the Secret Service API that libsecret
// uses to store and look up a password (plain sessions, one collection, nothing locked, no
// prompts). Prints one line once its name is taken on the bus.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QMap>
#include <cstdio>

namespace {

// D-Bus structures carry no field names, so the order and types of these four fields are the
// contract with the client; both stream operators follow it.
struct Secret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

using StringMap = QMap<QString, QString>;
using SecretMap = QMap<QDBusObjectPath, Secret>;

// The path identifies an item to clients, the attributes are what it is searched by. Only the
// secret changes after creation.
struct Item {
    QDBusObjectPath path;
    StringMap attributes;
    Secret secret;
};

const QString kCollection = QStringLiteral("/org/freedesktop/secrets/collection/login");
const QString kDefaultAlias = QStringLiteral("/org/freedesktop/secrets/aliases/default");

// Built on the first call and returned by reference, so that CreateItem can append to it and
// replace secrets in place. The list lives as long as the process.
QList<Item>& items()
{
    static QList<Item> all;
    return all;
}

// An item matches when it has at least the wanted attributes: {a=1, b=2} is found by {a=1} but not
// by {a=1, c=3}. An empty query finds every item, and a wanted empty value also matches an item
// that lacks the attribute.
QList<QDBusObjectPath> matching(const StringMap& attributes)
{
    QList<QDBusObjectPath> found;
    for (const Item& i : items()) {
        bool all = true;
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            all = all && i.attributes.value(it.key()) == it.value();
        if (all)
            found << i.path;
    }
    return found;
}

} // namespace

// These must stand at global scope, after the types and before QVariant::fromValue and qdbus_cast
// use them.
Q_DECLARE_METATYPE(Secret)
Q_DECLARE_METATYPE(SecretMap)

QDBusArgument& operator<<(QDBusArgument& a, const Secret& s)
{
    a.beginStructure();
    a << s.session << s.parameters << s.value << s.contentType;
    a.endStructure();
    return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, Secret& s)
{
    a.beginStructure();
    a >> s.session >> s.parameters >> s.value >> s.contentType;
    a.endStructure();
    return a;
}

// Answers the calls of the service and of its one collection (also reached through the alias
// "default").
class Keyring : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString(); }

    // Dispatches on the method name alone; the object path matters only for SearchItems. Each
    // branch fills the reply arguments in their wire order, and one reply goes out at the end.
    // Returning false tells QtDBus that the call was not handled.
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override
    {
        const QList<QVariant> in = m.arguments();
        const QString method = m.member();
        QList<QVariant> out;
        if (method == QLatin1String("OpenSession")) {
            // Only unencrypted sessions are offered, so a secret's value can be stored and
            // returned just as it arrives. The client gets an error for any other algorithm.
            if (in.value(0).toString() != QLatin1String("plain"))
                return bus.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"), QStringLiteral("plain only")));
            out << QVariant::fromValue(QDBusVariant(QString())) << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/session/1")));
        } else if (method == QLatin1String("ReadAlias")) {
            out << QVariant::fromValue(QDBusObjectPath(kCollection));
        } else if (method == QLatin1String("SearchItems")) {
            out << QVariant::fromValue(matching(qdbus_cast<StringMap>(in.value(0))));
            // The service's search returns two lists, unlocked and locked items, while the
            // collection's returns one. As nothing is locked here, the second list is empty.
            if (m.path() == QLatin1String("/org/freedesktop/secrets"))
                out << QVariant::fromValue(QList<QDBusObjectPath>());
        } else if (method == QLatin1String("Unlock")) {
            // Everything asked for is reported as unlocked; the path "/" means that no prompt is
            // needed.
            out << in.value(0) << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")));
        } else if (method == QLatin1String("GetSecrets")) {
            const QList<QDBusObjectPath> wanted = qdbus_cast<QList<QDBusObjectPath>>(in.value(0));
            SecretMap found;
            for (const Item& i : items())
                if (wanted.contains(i.path))
                    found.insert(i.path, i.secret);
            out << QVariant::fromValue(found);
        } else if (method == QLatin1String("CreateItem")) {
            const QVariantMap properties = qdbus_cast<QVariantMap>(in.value(0));
            const StringMap attributes = qdbus_cast<StringMap>(properties.value(QStringLiteral("org.freedesktop.Secret.Item.Attributes")));
            const Secret secret = qdbus_cast<Secret>(in.value(1));
            QDBusObjectPath path;
            // With the replace flag set, an item with exactly the same attributes keeps its path
            // and gets the new secret. Without the flag a further item is added, even for equal
            // attributes.
            for (Item& i : items())
                if (i.attributes == attributes && in.value(2).toBool()) {
                    i.secret = secret;
                    path = i.path;
                }
            if (path.path().isEmpty()) {
                // Numbers start at 1 and stay unique because items are not removed: with two items
                // stored, the next path ends in /3.
                path = QDBusObjectPath(kCollection + QStringLiteral("/%1").arg(items().size() + 1));
                items() << Item{path, attributes, secret};
            }
            out << QVariant::fromValue(path) << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")));
        } else if (method == QLatin1String("GetAll")) {
            out << QVariant::fromValue(QVariantMap());
        } else {
            return false;
        }
        return bus.send(m.createReply(out));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // QtDBus can only marshal custom types that are registered, so this comes before the bus can
    // deliver a call.
    qDBusRegisterMetaType<Secret>();
    qDBusRegisterMetaType<StringMap>();
    qDBusRegisterMetaType<SecretMap>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    Keyring keyring;
    // The objects are registered before the name is taken, so a client that sees the name finds
    // them answering. Each path needs its own registration, since a virtual object covers a single
    // node by default. The chain stops at the first failure.
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/secrets"), &keyring)
        || !bus.registerVirtualObject(kCollection, &keyring) || !bus.registerVirtualObject(kDefaultAlias, &keyring)
        || !bus.registerService(QStringLiteral("org.freedesktop.secrets"))) {
        std::fprintf(stderr, "secret stand-in: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    // Output to a pipe is buffered in blocks; without the flush the waiting parent process would
    // not see the line while the event loop runs.
    std::fflush(stdout);
    return app.exec();
}
