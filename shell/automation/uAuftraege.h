#pragma once
// Payment orders handed over by other programs as XML: the document and its business transactions,
// and their processing into bookings and outbox orders of the open database.
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace px::shell {

// Result codes of the automation calls.
enum uPX_Auftrag_ResultCode : int { pxaOK = 0, pxaError = 1, pxaNoOrder = 2, pxaNoUser = 3, pxaOrderError = 4 };

class EAuftragException : public std::runtime_error {
public:
    explicit EAuftragException(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};
class EAuftragNoAccountException : public EAuftragException {
    using EAuftragException::EAuftragException;
};
class EAuftragUnknownTypeException : public EAuftragException {
    using EAuftragException::EAuftragException;
};

// What the calls need of the running program; the main window installs its own.
class TAuftragUmgebung {
public:
    virtual ~TAuftragUmgebung() = default;
    // A database is open and a user logged in.
    virtual bool Angemeldet();
    // Restores the application window and brings it to the front before a message.
    virtual void NachVorne() {}
    // Runs the account wizard; false when nothing was created.
    virtual bool KontoAssistent(bool mitVorgaben) { (void)mitVorgaben; return false; }
    // Queues a balance request for the account and sends it; true when sending succeeded (the
    // current page is refreshed then).
    virtual bool SaldoAktualisieren(int kontoId) { (void)kontoId; return false; }
};
void SetAuftragUmgebung(std::shared_ptr<TAuftragUmgebung> umgebung);
TAuftragUmgebung& AuftragUmgebung();

// One BusinessTransaction: the own account and the transaction element (both null unless the
// element has exactly these two children).
class TAuftrag {
public:
    explicit TAuftrag(const QDomElement& transaktion);
    QString BLZ() const;
    QString KontoNummer() const;
    QString Waehrung() const;
    QString Typ() const { return m_gv.tagName(); } // UEBERWEISUNG, LASTSCHRIFT, ...
    bool IstLastschrift() const { return Typ() == QStringLiteral("LASTSCHRIFT"); }
    // The amount without sign; ok false when it does not read as a number.
    double Betrag(bool* ok = nullptr) const;
    QString BetragWaehrung() const;
    QStringList Zwecke() const;
    // The first line padded or cut to 27 characters, then the others unchanged.
    QString Zweck() const;
    QString EmpfName() const;
    QString EmpfKontoNummer() const;
    QString EmpfBLZ() const;
    QString Textschluessel() const;
    // Why the order may not be stored (amount, bank data, text lengths and characters); empty when
    // it is fine.
    QString Pruefe() const;

private:
    QString KindText(const QDomElement& e, const QString& name) const;
    QDomElement m_konto;
    QDomElement m_gv;
};

class TAuftraege {
public:
    explicit TAuftraege(const QString& xml);
    bool Geladen() const { return m_geladen; }
    const QList<TAuftrag>& Auftraege() const { return m_auftraege; }
    // Books and queues every order; the result code of the whole call.
    int Verarbeite();

private:
    QDomDocument m_doc;
    bool m_geladen = false;
    QList<TAuftrag> m_auftraege;
};

// Messages of the calls.
inline const QString kNichtAngemeldet =
    QStringLiteral("Sie sind nicht in Pennox angemeldet. Bitte melden Sie sich erst in Pennox an.");
QString KontoNichtGefundenText(const QString& kontoNummer, const QString& blz);

} // namespace px::shell
