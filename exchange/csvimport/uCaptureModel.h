#pragma once
// The captured table as the import frame's grid shows it: one row per table row, the first row's
// names as headers (with the column marks), cells that their column's checker refuses in red.
#include "exchange/tablecapture/uHTMLTable.h"

#include <QAbstractTableModel>
#include <functional>

namespace px::exchange {

class TCaptureModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TCaptureModel(THTMLTable& table, QObject* parent = nullptr) : QAbstractTableModel(parent), m_table(table) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // After every change of the table.
    void Neu() { beginResetModel(); endResetModel(); }
    void SetMarken(int erste, int zweite);
    // A cell that its column's checker refuses, or past the first line's fields.
    bool Rot(int row, int col) const;
    // An edited cell runs through here (the frame's command 7).
    std::function<void(int row, int col, const QString& value)> OnEdit;

private:
    THTMLTable& m_table;
    int m_erste = -1, m_zweite = -1;
};

} // namespace px::exchange
