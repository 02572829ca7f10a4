#include "exchange/mobile/uAuftragZurueckgestellt.h"

#include "data/database/uDzoDatabase.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "exchange/common/uImportLauf.h"

namespace px::exchange {

bool AuftragZurueckstellen(const TAuftragDaten& a, QString& grund)
{
    tKeyValueBearbeitung ar, aa;
    ar.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    ar.AddInteger(QStringLiteral("Vorgang"), a.vorgang);
    ar.AddInteger(QStringLiteral("KontoId"), a.kontoId);
    ar.AddInteger(QStringLiteral("BuchungID"), a.buchungId);
    ar.AddFloat(QStringLiteral("AkDatum"), a.datum);
    ar.AddInteger(QStringLiteral("AkAktiv"), AkAktiv::Zurueckgestellt);
    ar.AddString(QStringLiteral("AkKontoName"), a.kontoname);
    ar.AddString(QStringLiteral("AkEmpfName"), a.empfName);
    ar.AddString(QStringLiteral("AkEmpfBlz"), a.empfBlz);
    ar.AddString(QStringLiteral("AkEmpfKtoNr"), a.empfKtoNr);
    ar.AddFloat(QStringLiteral("AkBetrag"), a.betrag);
    ar.AddString(QStringLiteral("AkBetragWaehrung"), QStringLiteral("EUR"));
    ar.AddString(QStringLiteral("AkText"), a.text);
    GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb)->KvbFunktion(ar, aa);
    return AntwortOk(aa, grund);
}

} // namespace px::exchange
