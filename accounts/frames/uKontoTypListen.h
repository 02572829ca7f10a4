#pragma once
// Which account types need a bank code, may go online, have a number, use a settlement or
// reference account and get which page variants: one place for the rules, looked up by the type
// code of a request. The wizard and account management share one global instance.
#include "data/dzo/uKeyValue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace px::accounts {

class TformKtChoices {
public:
    TformKtChoices();

    // The lists, as type codes in text form.
    QStringList LbKt_NeedBlzAndKontoNr, LbKt_EnableOnline, LbKt_EnableKontoNr, LbKt_EnableVerrechnungReferenz,
        LbKt_ChangeKtoFuehrungToSpar, LbKt_ChangeVerrechnungToReferenz, LbKt_ChangeKontoToDepot;
    // The program's table of account types: code and symbolic name.
    QList<QPair<int, QString>> Uebersicht;

    // The request's KontoTyp as text, compared trimmed with each entry; a request without one
    // matches nothing.
    static bool IsKontoTypInListe(const QStringList& liste, const tKeyValueBearbeitung& request);

    bool NeedBlzAndKontoNr(const tKeyValueBearbeitung& r) const { return IsKontoTypInListe(LbKt_NeedBlzAndKontoNr, r); }
    bool EnableOnline(const tKeyValueBearbeitung& r) const { return IsKontoTypInListe(LbKt_EnableOnline, r); }
    bool EnableKontoNr(const tKeyValueBearbeitung& r) const { return IsKontoTypInListe(LbKt_EnableKontoNr, r); }
    bool EnableVerrechnungReferenz(const tKeyValueBearbeitung& r) const { return IsKontoTypInListe(LbKt_EnableVerrechnungReferenz, r); }
    bool ChangeKtoFuehrungToSpar(const tKeyValueBearbeitung& r) const { return IsKontoTypInListe(LbKt_ChangeKtoFuehrungToSpar, r); }
    bool ChangeVerrechnungToReferenz(const tKeyValueBearbeitung& r) const { return IsKontoTypInListe(LbKt_ChangeVerrechnungToReferenz, r); }
    bool ChangeKontoToDepot(const tKeyValueBearbeitung& r) const { return IsKontoTypInListe(LbKt_ChangeKontoToDepot, r); }

    // The same by a bare type code.
    static tKeyValueBearbeitung TypAnfrage(int kontoTyp);
};

// The one global instance: the first user that finds none creates it and frees it when it goes.
TformKtChoices* formKtChoices();
// True when this call created the instance (the caller frees it with ReleaseKtChoices).
bool AcquireKtChoices();
void ReleaseKtChoices();

} // namespace px::accounts
