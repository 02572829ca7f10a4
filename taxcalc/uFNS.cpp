/*
 * Expands one field list twice, into a static table of names and type codes and into registered
 * accessors, then indexes those accessors by name so that a lookup needs no scan.
 */
#include "taxcalc/uFNS.h"

namespace px::taxcalc {

const std::vector<FieldDef>& fieldTable()
{
#define PX_TAXCALC_FIELD_DEF(name, code) FieldDef{#name, quint8(code)},
    static const std::vector<FieldDef> table{PX_TAXCALC_FIELDS(PX_TAXCALC_FIELD_DEF)};
#undef PX_TAXCALC_FIELD_DEF
    return table;
}

void TFNS::CreateAccessors()
{
#define PX_TAXCALC_ADD_FIELD(name, code) AddAccess(&name, QStringLiteral(#name), quint8(code));
    PX_TAXCALC_FIELDS(PX_TAXCALC_ADD_FIELD)
#undef PX_TAXCALC_ADD_FIELD
    m_byName.reserve(count());
    for (int i = 0; i < count(); ++i)
        m_byName.insert(accessor(i)->name(), accessor(i));
}

} // namespace px::taxcalc
