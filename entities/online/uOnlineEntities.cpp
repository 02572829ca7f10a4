#include "data/database/uDzoDatabase.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/online/uDzoEingangskorbTemp.h"
#include "entities/online/uDzoOnlineHistory.h"
#include "entities/online/uDzoTextschluessel.h"

namespace px::entities {

void RegisterOnlineEntities()
{
    SetGlobalDzoFactory(GlobalDzo::Ausgangskorb, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoAusgangskorb>(db); });
    SetGlobalDzoFactory(GlobalDzo::AusgangskorbListe, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoAusgangskorbListe>(db); });
    SetGlobalDzoFactory(GlobalDzo::EingangsKorb, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoEingangsKorb>(db); });
    SetGlobalDzoFactory(GlobalDzo::EingangskorbTemp, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoEingangskorbTemp>(db); });
    SetGlobalDzoFactory(GlobalDzo::EkAbgeglichen, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoEkAbgeglichen>(db); });
    SetGlobalDzoFactory(GlobalDzo::OnlineHistory, [](TVXDatabase* db) { return TBaseDzo::Create<TDzoOnlineHistory>(db); });
    SetGlobalDzoFactory(GlobalDzo::Bankmitteilungen, [](TVXDatabase* db) { return TBaseDzo::Create<TDZOBankmitteilungen>(db); });
    SetGlobalDzoFactory(GlobalDzo::BankverbindungsListe, [](TVXDatabase* db) { return TBaseDzo::Create<TDZOBankverbindungsListe>(db); });
    SetGlobalDzoFactory(GlobalDzo::Textschluessel, [](TVXDatabase* db) { return TBaseDzo::Create<TDZOTextschluessel>(db); });
}

} // namespace px::entities
