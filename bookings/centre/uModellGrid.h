#pragma once
// The program's grid over an item model the page already has: the chosen columns of the model in an
// order the user may change (column chooser, stored layouts), drawn with the grid's colours; row
// backgrounds, text colours, alignment and check marks come from the model's roles.
#include "controls/grids/OutlGrid.h"

#include <QList>

namespace px::bookings {

// The listed source columns in a movable order. Rows and their signals pass straight through.
class TSpaltenModell : public controls::TGridModel {
    Q_OBJECT
public:
    TSpaltenModell(QAbstractItemModel* quelle, const QList<int>& spalten, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void MoveColumn(int from, int to) override;

    QAbstractItemModel* Quelle() const { return m_quelle; }
    int QuellSpalte(int col) const { return col >= 0 && col < m_spalten.size() ? m_spalten[col] : -1; }
    int SpalteVon(int quellSpalte) const { return int(m_spalten.indexOf(quellSpalte)); }

private:
    QAbstractItemModel* m_quelle;
    QList<int> m_spalten;
};

class TModellGrid : public controls::TNewCustomGrid {
    Q_OBJECT
public:
    explicit TModellGrid(QWidget* parent = nullptr);

    // Shows the source columns in the given order; ids are the columns' IDs in stored layouts (the
    // source column numbers when empty).
    void SetQuelle(QAbstractItemModel* quelle, const QList<int>& spalten, const QList<int>& ids = {});
    TSpaltenModell* Spalten() const { return m_spalten; }
    // The grid column showing a source column (-1: not among the grid's columns).
    int SpalteVon(int quellSpalte) const { return m_spalten ? m_spalten->SpalteVon(quellSpalte) : -1; }

    int Zeilen() const { return m_spalten ? m_spalten->rowCount() : 0; }
    // The text of a row in a source column, and the row's key (kIdRole of source column 0).
    QString Text(int row, int quellSpalte) const;
    int Id(int row) const;
    static constexpr int kIdRole = Qt::UserRole + 40;

    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TSpaltenModell* m_spalten = nullptr;
};

} // namespace px::bookings
