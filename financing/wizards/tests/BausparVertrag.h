#pragma once
// The contract the building-savings tests start from: 100,000 at 1 % savings interest, 400 a month
// from 01.01.2020, loan at 3 % with 6 per mille, allocation 01.01.2027.
#include "base/NumberDate.h"
#include "financing/engine/uKreditObjects.h"

#include <QDate>
#include <memory>

namespace px::test {

inline std::unique_ptr<TKreditBauObject> BausparVertrag()
{
    const auto dn = [](int y, int m, int d) { return toDayNumber(QDate(y, m, d)); };
    auto b = std::make_unique<TKreditBauObject>(QStringLiteral("BSV"));
    b->Bezeichnung = QStringLiteral("BSV");
    b->BausparSumme = 100000;
    b->MindestGuthabenProz = 40;
    b->BausparVertragDate = b->BeginnDate = dn(2020, 1, 1);
    b->Ende = dn(2030, 1, 1);
    b->ZuteilungLautBSK = dn(2027, 1, 1);
    b->Sparzins = 1;
    b->MtlSparrate = 400;
    b->NominalZins = 3;
    b->MinTilBetrag = 6;
    b->Ratentermin = b->Zinsverech = dn(2027, 1, 30);
    return b;
}

} // namespace px::test
