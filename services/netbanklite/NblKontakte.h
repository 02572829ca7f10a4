#pragma once
// The banking contacts as the light banking library reads them: contact properties, the accounts of
// a contact's user parameter data, the contact that holds an account. On the contact store of the
// platform (the simulated bank's contacts); the outside components' wizards do not exist here.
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

private:
    int Position(const QString& name) const;
    QList<platform::SimContact> m_kontakte;
};

} // namespace px::services::nbl
