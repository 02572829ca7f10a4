#pragma once
// The employee income page: each person's gross wage with the wage tax, solidarity surcharge and church
// tax withheld, and four facts about pension and insurance. No items.
#include "taxview/ui/uSteuerSeite.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace px::taxview {

class TEinnahmenFrame : public TSteuerBlockSeite<TSteuerEinnahmen, &TSteuerfall::einnahmen> {
    Q_OBJECT
public:
    explicit TEinnahmenFrame(QWidget* parent = nullptr);

    QLineEdit *dxCurEdtLohnMann = nullptr, *dxCurEdtLohnFrau = nullptr;
    QLineEdit *dxCurEdtLohnsteuerMann = nullptr, *dxCurEdtLohnsteuerFrau = nullptr;
    QLineEdit *dxCurEdtSoliMann = nullptr, *dxCurEdtSoliFrau = nullptr;
    QLineEdit *dxCurEdtKirchensteuerMann = nullptr, *dxCurEdtKirchensteuerFrau = nullptr;
    QCheckBox *SCCckBArbeitMann = nullptr, *SCCckBArbeitFrau = nullptr;
    QCheckBox *SCCckBVorsorgeMann = nullptr, *SCCckBVorsorgeFrau = nullptr;
    QCheckBox *SCCckBRenteMann = nullptr, *SCCckBRenteFrau = nullptr;
    QCheckBox *SCCckBSteufreiZuKVMann = nullptr, *SCCckBSteufreiZuKVFrau = nullptr;
    QLabel* LabelVorsorge = nullptr;
    QLabel* LabelZuschuesse = nullptr;

protected:
    void Fuellen() override;

private:
    void Lesen();
};

} // namespace px::taxview
