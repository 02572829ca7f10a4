#pragma once
// What the banking component offers for a bank: access kinds with their business transactions and
// access parameters (kept by the account dialog as XML and read on demand), and the banks that
// support an account type.
#include "data/dzo/uKeyValue.h"
#include "online/uBCXml.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace px::online {

// The access kinds read, in this order whatever the answer's order.
const QStringList& BekannteZugangsarten();

// ZugangsArt_n per kind present (n from 1) and XmlZugangsArt with the whole element.
bool ReadZugangsArten(const TBCNode& zugangsArten, tKeyValueBearbeitung& kv);
void ReadZugangsArtenXml(const QString& xml, tKeyValueBearbeitung& kv);
QString GetZugangsartGVsXml(const QString& xml, const QString& key);
QString GetZugangsartParamsXml(const QString& xml, const QString& key, int& anzahl);
// ParamAnzahl, then per parameter Label_n, Type_n ("an"), LaengeMax_n (30), Pflichtfeld_n (TRUE
// unless Optional is present, whatever it says), Crypt_n (TRUE when Crypted is present), Default_n.
void ReadZugangsartParams(const QString& paramsXml, tKeyValueBearbeitung& kv, bool behalten);
int GetGvKAZ(const QString& gvsXml, int def);
// The key or its display text; the two server-query descriptions are never asked.
bool ZugangsartHasGVs(const QString& xml, const QString& keyOderBeschreibung);

struct TAvailableBank {
    QString BLZ, Name, FullName, Waehrung;
};

class TAvailableBanks {
public:
    // From an AvailableBanks element (a null node gives an empty list).
    explicit TAvailableBanks(const TBCNode& availableBanks);
    int Count() const { return int(m_banks.size()); }
    const TAvailableBank& GetBank(int index) const { return m_banks.at(size_t(index)); }

private:
    std::vector<TAvailableBank> m_banks;
};

} // namespace px::online
