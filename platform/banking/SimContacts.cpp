#include "platform/banking/SimContacts.h"

#include "platform/banking/SimulatedBank.h"

namespace px::platform {

bool SimUpdSegment::Value(const QString& group, const QString& element, QString& value) const
{
    for (const SimUpdElement& e : elements)
        if (e.group == group && e.element == element) {
            value = e.value;
            return true;
        }
    return false;
}

QList<SimContact> ContactsFromState(const SimState& state)
{
    QList<SimContact> contacts;
    for (const SimCustomer& c : state.customers) {
        SimContact k;
        const SimBankInfo* bank = nullptr;
        for (const SimBankInfo& b : state.banks)
            if (b.blz == c.blz)
                bank = &b;
        k.name = (bank ? bank->name : c.blz) + QLatin1Char(' ') + c.userId;
        k.blz = c.blz;
        k.userId = c.userId;
        if (c.autoSign) {
            k.properties[QStringLiteral("SecurityMediaType")] = QStringLiteral("0");
            k.properties[QStringLiteral("SecurityMediaID")] = QStringLiteral("%1.key").arg(c.userId);
            k.properties[QStringLiteral("SecurityProgID")] = QStringLiteral("RDHFile");
        } else {
            k.properties[QStringLiteral("SecurityMediaType")] = QStringLiteral("1");
            k.properties[QStringLiteral("SecurityProgID")] = QStringLiteral("DDVChip");
        }
        k.properties[QStringLiteral("NeedSynchronisation")] = QStringLiteral("0");
        k.properties[QStringLiteral("ManualUPD")] = QStringLiteral("0");
        k.properties[QStringLiteral("HBCIVersion")] = QStringLiteral("300");
        k.properties[QStringLiteral("Contact")] = k.name;
        k.properties[QStringLiteral("CustomerID")] = c.userId;
        k.properties[QStringLiteral("DedadarareravuService")] = QStringLiteral("TCP/IP");
        k.properties[QStringLiteral("DedadarareravuAddress")] = QStringLiteral("hbci.demobank.example");
        k.properties[QStringLiteral("DedadarareravuAddressSuffix")] = QString();
        SimUpdSegment upa{QStringLiteral("HIUPA"), {{{}, QStringLiteral("Benutzerkennung1"), c.userId}, {{}, QStringLiteral("UPDVersion1"), QStringLiteral("1")}}};
        k.upd << upa;
        for (const QString& nummer : c.accounts) {
            const SimAccount* a = nullptr;
            for (const SimAccount& x : state.accounts)
                if (x.blz == c.blz && x.number == nummer)
                    a = &x;
            if (!a)
                continue;
            SimUpdSegment s;
            s.name = QStringLiteral("HIUPD");
            const QString kv = QStringLiteral("Kontoverbindung1");
            s.elements << SimUpdElement{kv, QStringLiteral("Kontonummer1"), a->number} << SimUpdElement{kv, QStringLiteral("Kreditinstitutcode1"), a->blz}
                       << SimUpdElement{{}, QStringLiteral("Kundenid1"), c.userId} << SimUpdElement{{}, QStringLiteral("Kontowaehrung1"), a->currency}
                       << SimUpdElement{{}, QStringLiteral("NameEins1"), a->name} << SimUpdElement{{}, QStringLiteral("Kontoproduktbezeichnung1"), a->type};
            const bool depot = a->type == QLatin1String("ktDepot") || !a->depot.isEmpty();
            const QStringList vorfaelle = depot ? QStringList{QStringLiteral("HKWPD")} : QStringList{QStringLiteral("HKUEB"), QStringLiteral("HKSAL")};
            for (int i = 0; i < vorfaelle.size(); ++i)
                s.elements << SimUpdElement{QStringLiteral("ErlaubteGeschaeftsvorfaelle%1").arg(i + 1), QStringLiteral("Geschaeftsvorfall1"), vorfaelle[i]};
            k.upd << s;
        }
        contacts << k;
    }
    return contacts;
}

bool LoadInstalledContacts(QList<SimContact>& contacts, QString& error)
{
    if (!SimBankInstalled()) {
        error = QStringLiteral("Es gibt keine Bankkontakte.");
        return false;
    }
    SimulatedBank bank(SimBankStateDir(), InstalledScenarioFile());
    contacts = ContactsFromState(bank.state());
    return true;
}

} // namespace px::platform
