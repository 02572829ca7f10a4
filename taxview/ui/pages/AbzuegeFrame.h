#pragma once
// The further deductions page: extraordinary burdens, other deductions, tax prepayments and the income
// under the progression clause. Every line compares while typing.
#include "taxview/ui/pages/uEinspaltenSeite.h"

namespace px::taxview {

class TAbzuegeFrame : public TSteuerBlockSeite<TSteuerWeitereAbzuege, &TSteuerfall::weitereabzuege> {
    Q_OBJECT
public:
    explicit TAbzuegeFrame(QWidget* parent = nullptr);
    void LoadFrame() override;

    QLineEdit* dxCurEdtAussergBelastung = nullptr;
    QLineEdit* dxCurEdtAndereAbzuege = nullptr;
    QLineEdit* dxCurEdtAndereVorausZahlungen = nullptr;
    QLineEdit* dxCurEdtProgrVorbehalt = nullptr;
    TSeitenZeilen Zeilen;
};

} // namespace px::taxview
