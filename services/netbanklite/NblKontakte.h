#pragma once
// The banking contacts as the light banking library reads them: contact properties, the accounts of
// a contact's user parameter data, the contact that holds an account, and the components' wizards.
// On the contact store of the platform: the simulated bank's contacts, which are set up at the bank
// (a contact per customer, its accounts in the user parameter data), and its card reader.
#include "data/dzo/uKeyValue.h"
#include "platform/banking/SimContacts.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace px::services::nbl {

// A failure with a result code; its text is the code's.
class EBACException : public std::runtime_error {
public:
    explicit EBACException(std::int32_t code);
    std::int32_t Code() const { return m_code; }

private:
    std::int32_t m_code;
};

// The store the library opens per object (the installed one; tests put their own). False when
// there is none: the object cannot be created (-1019).
std::function<bool(QList<platform::SimContact>&)>& KontaktSpeicher();

// The values of one contact's user parameter data.
class TUserParameterData {
public:
    explicit TUserParameterData(const QList<platform::SimUpdSegment>& segmente) : m_segmente(segmente) {}
    int Anzahl() const { return int(m_segmente.size()); }
    QString Name(int position) const { return m_segmente.value(position).name; }
    void SelectSegment(int position) { m_aktuell = position; }
    QString GetValue(const QString& element) const;
    QString GetGroupValue(const QString& group, const QString& element) const;
    bool IsAllowed(const QString& code) const;

private:
    QList<platform::SimUpdSegment> m_segmente;
    int m_aktuell = -1;
};

class TBACInterface {
public:
    // Throws EBACException(-1019) without a contact store.
    TBACInterface();
    bool ReadContact(const QString& name, int index, tKeyValueBearbeitung& r) const;
    void ListContacts(tKeyValueBearbeitung& r) const;
    void ListAccounts(tKeyValueBearbeitung& r) const;
    bool FindContactByAccount(const QString& userId, const QString& blz, QString& kontakt, const QString& waehrung, const QString& kontoNr) const;
    bool GetContactProps(const tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort) const;
    const QList<platform::SimContact>& Kontakte() const { return m_kontakte; }

    // The contact wizards take over the contacts the bank holds now (a new access, new accounts);
    // ContactWizard throws EBACException(-1019) when the store cannot be read, the new-contact
    // wizard's outcome is not examined and leaves the contacts as they were.
    void ContactWizard();
    void NewContactWizard();
    // The card terminal wizard: RC 0 when the card reader is there, -1 when not.
    void CardTerminalWizard(tKeyValueBearbeitung& antwort) const;

private:
    int Position(const QString& name) const;
    QList<platform::SimContact> m_kontakte;
};

} // namespace px::services::nbl
