#include "services/netbanklite/NblDBus.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTimer>
#include <unistd.h>

namespace px::services::nbl {

TNblErgebnis TNblHost::Fehler(const QString& name, const QString& text)
{
    TNblErgebnis e;
    e.fehler = true;
    e.fehlerName = name;
    e.text = text;
    return e;
}

namespace {

// The object number of a path below the root, 0 for any other path.
qulonglong Nummer(const QString& pfad)
{
    if (!pfad.startsWith(kNblPfad + QLatin1Char('/')))
        return 0;
    bool ok = false;
    const qulonglong n = pfad.mid(kNblPfad.size() + 1).toULongLong(&ok);
    return ok ? n : 0;
}

} // namespace

TNblErgebnis TNblHost::Aufruf(uint aufruferUid, const QString& absender, const QString& pfad, const QString& schnittstelle, const QString& methode,
                              const QVariantList& args)
{
    // The contacts and the card belong to this user alone.
    if (aufruferUid != m_uid)
        return Fehler(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), QStringLiteral("Nur der angemeldete Benutzer darf diesen Dienst aufrufen."));
    if (!schnittstelle.isEmpty() && schnittstelle != kNblSchnittstelle)
        return Fehler(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), QStringLiteral("Unbekannte Methode."));
    TNblErgebnis r;
    try {
        if (pfad == kNblPfad && methode == QLatin1String("Create") && args.isEmpty()) {
            auto objekt = std::make_unique<TCoNbLite>();
            const qulonglong n = m_naechste++;
            m_objekte[n] = Eintrag{std::move(objekt), absender};
            r.werte << QVariant::fromValue(QDBusObjectPath(kNblPfad + QLatin1Char('/') + QString::number(n)));
            return r;
        }
        if (pfad == kNblPfad && methode == QLatin1String("Release") && args.size() == 1) {
            const qulonglong n = Nummer(args[0].value<QDBusObjectPath>().path());
            if (n == 0 || m_objekte.erase(n) == 0)
                return Fehler(QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), QStringLiteral("Unbekanntes Objekt."));
            return r;
        }
        const auto it = m_objekte.find(Nummer(pfad));
        if (it != m_objekte.end() && methode == QLatin1String("Funktion") && args.size() == 1 && args[0].typeId() == QMetaType::QString) {
            r.werte << it->second.objekt->Funktion(args[0].toString());
            return r;
        }
    } catch (const std::exception& e) {
        return Fehler(kNblSchnittstelle + QStringLiteral(".Error"), QString::fromUtf8(e.what()));
    } catch (...) {
        return Fehler(kNblSchnittstelle + QStringLiteral(".Error"), QStringLiteral("Undefinierter Fehler (-1)"));
    }
    return Fehler(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), QStringLiteral("Unbekannte Methode."));
}

int TNblHost::Abgemeldet(const QString& absender)
{
    int n = 0;
    for (auto it = m_objekte.begin(); it != m_objekte.end();) {
        if (it->second.besitzer == absender) {
            it = m_objekte.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

QStringList TNblHost::Namen() const
{
    QStringList out;
    out.reserve(qsizetype(m_objekte.size()));
    for (const auto& [n, e] : m_objekte)
        out << QString::number(n);
    return out;
}

TNblBusObjekt::TNblBusObjekt(TNblHost& host, std::function<uint(const QDBusConnection&, const QString&)> aufruferUid, QObject* parent)
    : QDBusVirtualObject(parent), m_host(host), m_uid(std::move(aufruferUid))
{
}

QString TNblBusObjekt::introspect(const QString& path) const
{
    if (path == kNblPfad) {
        QString knoten;
        for (const QString& n : m_host.Namen())
            knoten += QStringLiteral("<node name=\"%1\"/>").arg(n);
        return QStringLiteral("<interface name=\"%1\"><method name=\"Create\"><arg name=\"objekt\" type=\"o\" direction=\"out\"/></method>"
                              "<method name=\"Release\"><arg name=\"objekt\" type=\"o\" direction=\"in\"/></method></interface>")
                   .arg(kNblSchnittstelle)
            + knoten;
    }
    return QStringLiteral("<interface name=\"%1\"><method name=\"Funktion\"><arg name=\"KvbIn\" type=\"s\" direction=\"in\"/>"
                          "<arg name=\"KvbOut\" type=\"s\" direction=\"out\"/></method></interface>")
        .arg(kNblSchnittstelle);
}

bool TNblBusObjekt::Beobachte(const QDBusConnection& connection, const QString& absender)
{
    if (!m_beobachter) {
        m_beobachter = new QDBusServiceWatcher(QString(), connection, QDBusServiceWatcher::WatchForUnregistration, this);
        connect(m_beobachter, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& name) {
            m_beobachter->removeWatchedService(name);
            m_host.Abgemeldet(name);
        });
    }
    if (m_beobachter->watchedServices().contains(absender))
        return true;
    m_beobachter->addWatchedService(absender);
    // Gone before the watch stood: its end would never be reported.
    if (connection.interface() && connection.interface()->isServiceRegistered(absender).value())
        return true;
    m_beobachter->removeWatchedService(absender);
    m_host.Abgemeldet(absender);
    return false;
}

bool TNblBusObjekt::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const uint uid = m_uid ? m_uid(connection, message.service()) : uint(-1);
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable") && message.member() == QLatin1String("Introspect")
        && m_host.Darf(uid)) {
        connection.send(message.createReply(
            QStringLiteral("<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\" "
                           "\"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node><interface name=\"org.freedesktop.DBus.Introspectable\">"
                           "<method name=\"Introspect\"><arg name=\"xml_data\" type=\"s\" direction=\"out\"/></method></interface>")
            + introspect(message.path()) + QStringLiteral("</node>\n")));
        return true;
    }
    const TNblErgebnis e = m_host.Aufruf(uid, message.service(), message.path(), message.interface(), message.member(), message.arguments());
    if (!e.fehler && message.path() == kNblPfad && message.member() == QLatin1String("Create"))
        Beobachte(connection, message.service());
    connection.send(e.fehler ? message.createErrorReply(e.fehlerName, e.text) : message.createReply(e.werte));
    emit aufgerufen();
    return true;
}

int RunNblHost(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("pxnetbanklite"));
    int idleMs = 60000;
    QString adresse;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == QLatin1String("--idle-ms"))
            idleMs = qMax(100, a[i + 1].toInt());
        else if (a[i] == QLatin1String("--address"))
            adresse = a[i + 1];
    }
    QDBusConnection bus = adresse.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection::connectToBus(adresse, QStringLiteral("pxnetbanklite"));
    if (!bus.isConnected()) {
        qWarning("pxnetbanklite: no session bus");
        return 1;
    }
    TNblHost host(::getuid());
    TNblBusObjekt objekt(host, [](const QDBusConnection& c, const QString& sender) {
        const QDBusReply<uint> r = c.interface()->serviceUid(sender);
        return r.isValid() ? r.value() : uint(-1);
    });
    if (!bus.registerVirtualObject(kNblPfad, &objekt, QDBusConnection::SubPath) || !bus.registerService(kNblDienst)) {
        qWarning("pxnetbanklite: %s", qPrintable(bus.lastError().message()));
        return 1;
    }
    QTimer leerlauf;
    leerlauf.setSingleShot(true);
    leerlauf.setInterval(idleMs);
    QObject::connect(&leerlauf, &QTimer::timeout, &app, &QCoreApplication::quit);
    QObject::connect(&objekt, &TNblBusObjekt::aufgerufen, &leerlauf, qOverload<>(&QTimer::start));
    leerlauf.start();
    const int rc = app.exec();
    bus.unregisterService(kNblDienst);
    bus.unregisterObject(kNblPfad, QDBusConnection::UnregisterTree);
    return rc;
}

} // namespace px::services::nbl
