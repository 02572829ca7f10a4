#pragma once
// The grid of the consumption pages: the program's grid over an item model, cells drawn as the
// model gives them (text, alignment, check state), so export and PDF output take it as they are.
#include "controls/grids/OutlGrid.h"

#include <QList>
#include <functional>
#include <utility>

class QAbstractItemView;
class QLineEdit;
class QMenu;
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

// A grid's context menu: its items (command, caption) run the page's command of that name; each is
// enabled as the page says when the menu opens.
QMenu* VerbrauchKontextMenue(QAbstractItemView* grid, const char* name, const QList<std::pair<QString, QString>>& eintraege,
                             std::function<bool(const QString& befehl)> aktiv, std::function<void(const QString& befehl)> befehl);

} // namespace px::documents
