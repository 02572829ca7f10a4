#pragma once
// The automation object other programs call on the session bus: payment orders as XML become
// bookings and outbox orders, and the balance of an online account is read back.
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

namespace px::shell {

inline const QString kPXDienst = QStringLiteral("de.pennox.PX");
inline const QString kPXAuftragPfad = QStringLiteral("/PX_Auftrag");
inline const QString kPXAuftragSchnittstelle = QStringLiteral("de.pennox.PX.IPX_Auftrag");

class TPX_Auftrag : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "de.pennox.PX.IPX_Auftrag")
public:
    explicit TPX_Auftrag(QObject* parent = nullptr) : QObject(parent) {}

public slots:
    int CreateOrder(const QString& InXML);
    int GetBalance(const QString& AccountNumber, const QString& BankCode, const QString& AccountCurrency, double& Amount,
                   QString& AmountCurrency, double& Date);

private:
    // Calls that change data come from the current user only.
    bool AufruferErlaubt();
};

// Puts the object on the bus under its path and takes the service name; false with the bus's
// reason in fehler.
bool RegisterPXAuftrag(QDBusConnection bus, QObject* parent, QString* fehler = nullptr);

} // namespace px::shell
