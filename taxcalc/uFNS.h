#pragma once
// The field table of the calculation tree: one named accessor per calculation field.
#include "taxcalc/UCalcDom.h"
#include "taxcalc/uFNSFields.h"

#include <QHash>

namespace px::taxcalc {

struct FieldDef {
    const char* name;
    quint8 typeCode;
};

// All calculation fields in registration order.
const std::vector<FieldDef>& fieldTable();

class TFNS : public TFastNodeAccessPool {
public:
    explicit TFNS(TCalcDOMElement& document) : TFastNodeAccessPool(document) {}

    void CreateAccessors() override;

    // Accessor by field name, nullptr for a name outside the table.
    TFastNodeAccess* Field(const QString& name) const { return m_byName.value(name, nullptr); }

#define PX_TAXCALC_DECLARE_FIELD(name, code) TFastNodeAccess* name = nullptr;
    PX_TAXCALC_FIELDS(PX_TAXCALC_DECLARE_FIELD)
#undef PX_TAXCALC_DECLARE_FIELD

private:
    QHash<QString, TFastNodeAccess*> m_byName;
};

} // namespace px::taxcalc
