#pragma once
// The simulated banking contacts: what the outside banking components keep per bank access (its
// properties and the FinTS user parameter data, "HIUPD" segments with their allowed business
// transactions), made from the simulated bank's customers and accounts.
#include "platform/banking/SimBankState.h"

#include <QList>
#include <QMap>
#include <QString>

namespace px::platform {

struct SimUpdElement {
    QString group, element, value; // group empty for a plain data element
};

struct SimUpdSegment {
    QString name; // "HIUPD", "HIUPA", ...
    QList<SimUpdElement> elements;
    // The first value of the element (in the group when given); false when there is none.
    bool Value(const QString& group, const QString& element, QString& value) const;
};

struct SimContact {
    QString name, blz, userId;
    QMap<QString, QString> properties; // SecurityMediaType, SecurityProgID, ManualUPD, ...
    QList<SimUpdSegment> upd;
    bool readable = true; // a contact the component fails to read
};

// One contact per customer of the simulated bank: a key file for a customer whose medium signs by
// itself, else a DDV chip; one HIUPD segment per account (transfers allowed on payment accounts,
// the depot statement on depots), plus the bank's HIUPA segment.
QList<SimContact> ContactsFromState(const SimState& state);

// The store of the installed simulated bank (its saved state, else its scenario); false when there
// is none to read.
bool LoadInstalledContacts(QList<SimContact>& contacts, QString& error);

} // namespace px::platform
