#include "entities/uEntities.h"

namespace px::entities {

// Each area registers the factories of its tables (SetGlobalDzoFactory) in a routine of its own.
void RegisterAccountEntities();
void RegisterCategoryEntities();
void RegisterSettingsEntities();
void RegisterReportEntities();
void RegisterRuleEntities();
void RegisterTemplateEntities();
void RegisterScheduleEntities();
void RegisterNoticeEntities();
void RegisterHouseholdEntities();
void RegisterSecuritiesEntities();
void RegisterBookingEntities();
void RegisterDocumentEntities();
void RegisterConsumptionEntities();
void RegisterQuickEntryEntities();
void RegisterOnlineEntities();
void RegisterFinancingEntities();
void RegisterAddressEntities();

void RegisterGlobalDzoFactories()
{
    RegisterAccountEntities();
    RegisterCategoryEntities();
    RegisterSettingsEntities();
    RegisterReportEntities();
    RegisterRuleEntities();
    RegisterTemplateEntities();
    RegisterScheduleEntities();
    RegisterNoticeEntities();
    RegisterHouseholdEntities();
    RegisterSecuritiesEntities();
    RegisterBookingEntities();
    RegisterDocumentEntities();
    RegisterConsumptionEntities();
    RegisterQuickEntryEntities();
    RegisterOnlineEntities();
    RegisterFinancingEntities();
    RegisterAddressEntities();
}

} // namespace px::entities
