#pragma once
// The partial-payout grid: a model over the payout rows and the table with its in-place editors.
#include "financing/calculators/payouts/uTeilZRaster.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>

class QLabel;
class QTableView;

namespace px {

class TTeilZModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Spalte { Datum, Prozent, Betrag, Bemerkung };
    explicit TTeilZModel(TTeilZRaster& raster, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit is an editor left: the value goes in and the shares are normalised.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // After the raster changed outside the model.
    void Aktualisieren();
    void Normalisieren();
    TTeilZRaster& Raster() { return m_raster; }

signals:
    void Normalisiert();

private:
    TTeilZRaster& m_raster;
    int m_zeilen = 0;
};

// The grid as the hosts place it, with the optional label "Summe der Teilbeträge".
class TTeilZGrid : public QWidget {
    Q_OBJECT
public:
    explicit TTeilZGrid(bool mitSumme, QWidget* parent = nullptr);
    TTeilZRaster& Raster() { return m_raster; }
    TTeilZModel* Model() { return m_model; }
    QTableView* View() { return StringGridTeilZ; }
    void Normalisieren() { m_model->Normalisieren(); }
    void SetGridEnabled(bool on);

    QTableView* StringGridTeilZ = nullptr;
    QLabel* LSumme = nullptr;

private:
    void summe();
    TTeilZRaster m_raster;
    TTeilZModel* m_model = nullptr;
};

} // namespace px
