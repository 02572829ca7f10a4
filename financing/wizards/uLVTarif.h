#pragma once
// The insurance-backed loan offers of "LVTarife" without widgets: the derived fields of a row (on
// the mortgage offers' conditions block), the insurance loan's settlement and the take-over.
#include "financing/calculators/tariffs/uHypoTarif.h"

#include <QAbstractTableModel>
#include <vector>

namespace px {

class TKreditLebenObject;

struct TLVTarif {
    THypoTarif Basis;            // lender, date, rates of the period, lending limit
    int VProJahr = 0;            // settlements a year of the insurance loan, 0 none
    QChar VTermin = QLatin1Char('n');
    int TagV = 0;
};

// Settlement of the insurance loan from "F0-53" (code) and "F0-54" (day).
TTarifRhythmus LVVerrechnung(int code, int tag);
TLVTarif BerechneLVTarif(const QHash<QString, QVariant>& spalten, int periode);
// The offers of a period (0, 1, 2 = 5, 10, 15 years) in lender order, rows without a readable
// conditions block left out.
std::vector<TLVTarif> LadeLVTarife(data::financing::TFinanzDb& db, int periode);
QString LVTarifInfoText(const TLVTarif& t);
// Copies the offer's conditions into the block; euroFaktor and euKurs are the financing settings'.
void UebernehmeLVTarif(const TLVTarif& t, TKreditLebenObject& block, double euroFaktor, double euKurs);

// The offers list: Institut, Auszahlung, Beleihung, Effektivzins, gültig seit.
class TLVTarifModell : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void SetTarife(std::vector<TLVTarif> tarife);
    const std::vector<TLVTarif>& Tarife() const { return m_tarife; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TLVTarif> m_tarife;
};

} // namespace px
