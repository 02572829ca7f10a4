#include "entities/uEntities.h"

namespace px::entities {

// Each area registers the factories of its tables (SetGlobalDzoFactory) in a routine of its own.
void RegisterAccountEntities();
void RegisterCategoryEntities();
void RegisterSettingsEntities();
void RegisterReportEntities();
void RegisterRuleEntities();
void RegisterTemplateEntities();
void RegisterSecuritiesEntities();

void RegisterGlobalDzoFactories()
{
    RegisterAccountEntities();
    RegisterCategoryEntities();
    RegisterSettingsEntities();
    RegisterReportEntities();
    RegisterRuleEntities();
    RegisterTemplateEntities();
    RegisterSecuritiesEntities();
}

} // namespace px::entities
