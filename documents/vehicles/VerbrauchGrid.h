#pragma once
// The grid of the consumption pages: the program's grid over an item model, cells drawn as the
// model gives them (text, alignment, check state), so export and PDF output take it as they are.
#include "controls/grids/OutlGrid.h"

#include <QList>
#include <utility>

class QLineEdit;
class QStandardItem;
class QStandardItemModel;

namespace px::documents {

class TVerbrauchGrid : public controls::TNewCustomGrid {
    Q_OBJECT
public:
    explicit TVerbrauchGrid(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Columns widen to their caption and widest value once the rows are in (a date, "12.000,00 kWh"),
    // never narrower.
    void SpaltenEinpassen();
    bool m_einpassenAngesagt = false;
};

// The pages' helpers: a read-only figure field, a number in German form with its unit, a read-only
// cell, a row-selecting grid over a model, and the reports of an evaluation view (ID and title,
// ordered by title, read once per run).
QLineEdit* VerbrauchFeld(QWidget* parent, const char* name);
QString VerbrauchZahl(double v, int stellen, const QString& einheit = QString());
QStandardItem* VerbrauchZelle(const QString& text, Qt::Alignment ausrichtung = Qt::AlignRight | Qt::AlignVCenter);
TVerbrauchGrid* VerbrauchTabelle(QWidget* parent, const char* name, QStandardItemModel* model);
const QList<std::pair<int, QString>>& AuswertungenDerAnsicht(int ansicht);

} // namespace px::documents
