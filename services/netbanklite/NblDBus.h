#pragma once
// The light banking service on the session bus: the root object creates and releases objects, each
// created object has one method Funktion(s) -> s. Only the user the host runs as may call: the
// caller's user ID is checked for every message. An exception inside a function becomes an error
// reply with its message. An object ends with its Release or with the bus connection that created
// it; introspecting the root lists the objects there are.
#include "services/netbanklite/NblFunktionen.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>

namespace px::services::nbl {

inline const QString kNblDienst = QStringLiteral("de.korvani.NetbankLite");
inline const QString kNblPfad = QStringLiteral("/de/korvani/NetbankLite");
inline const QString kNblSchnittstelle = QStringLiteral("de.korvani.NetbankLite");

struct TNblErgebnis {
    bool fehler = false;
    QString fehlerName, text;
    QVariantList werte;
};

// The method dispatch without the bus. absender: the caller's unique bus name, which owns what it
// creates.
class TNblHost {
public:
    explicit TNblHost(uint eigeneUid) : m_uid(eigeneUid) {}
    TNblErgebnis Aufruf(uint aufruferUid, const QString& absender, const QString& pfad, const QString& schnittstelle, const QString& methode,
                        const QVariantList& args);
    // The caller left the bus: its objects end. The number that ended.
    int Abgemeldet(const QString& absender);
    int Objekte() const { return int(m_objekte.size()); }
    bool Darf(uint aufruferUid) const { return aufruferUid == m_uid; }
    // The object numbers below the root path, in order.
    QStringList Namen() const;

private:
    struct Eintrag {
        std::unique_ptr<TCoNbLite> objekt;
        QString besitzer;
    };
    static TNblErgebnis Fehler(const QString& name, const QString& text);
    uint m_uid;
    qulonglong m_naechste = 1;
    std::map<qulonglong, Eintrag> m_objekte;
};

// The bus side: every message below the root path goes through the host.
class TNblBusObjekt : public QDBusVirtualObject {
    Q_OBJECT
public:
    // aufruferUid: the caller's user ID by its unique bus name (the bus daemon's answer).
    TNblBusObjekt(TNblHost& host, std::function<uint(const QDBusConnection&, const QString& sender)> aufruferUid, QObject* parent = nullptr);
    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

signals:
    void aufgerufen();

private:
    // Watches the connection of a caller that created an object; one already gone ends its objects
    // at once (false).
    bool Beobachte(const QDBusConnection& connection, const QString& absender);

    TNblHost& m_host;
    std::function<uint(const QDBusConnection&, const QString&)> m_uid;
    QDBusServiceWatcher* m_beobachter = nullptr;
};

// The host program: registers on the bus (the session bus, or the address given), ends after
// idleMs without a call. The process's exit code.
int RunNblHost(int argc, char** argv);

} // namespace px::services::nbl
