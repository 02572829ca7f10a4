#pragma once
// The grid of the consumption pages: the program's grid over an item model, cells drawn as the
// model gives them (text, alignment, check state), so export and PDF output take it as they are.
#include "controls/grids/OutlGrid.h"

#include <QList>
#include <functional>
#include <utility>

class QAbstractItemView;
class QFormLayout;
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
// A figure's cell: shown as VerbrauchZahl gives it, edited (and so exported to a spreadsheet) as the
// number itself.
QStandardItem* VerbrauchZahlZelle(double v, int stellen, const QString& einheit = QString());
// A day's cell: shown as "DD.MM.YYYY", edited (and so exported to a spreadsheet) as the date.
QStandardItem* VerbrauchDatumZelle(double tag);
// A yes/no cell: the grid draws its check box; print, PDF and spreadsheet read "Ja" or "Nein".
QStandardItem* VerbrauchHaken(bool an);
TVerbrauchGrid* VerbrauchTabelle(QWidget* parent, const char* name, QStandardItemModel* model);
const QList<std::pair<int, QString>>& AuswertungenDerAnsicht(int ansicht);

// The key the current row carries on its first cell; 0 without a current row.
int VerbrauchSchluessel(const QAbstractItemView& grid, const QStandardItemModel& model);
// The page's list of vehicles or meters from a statement of key, name and a second text: the row of the
// key becomes current, else the first; the grid's selection tells nothing meanwhile.
void VerbrauchListeLaden(QAbstractItemView& grid, QStandardItemModel& model, const QString& sql, int schluessel);
// A form row of caption and field; gives the field back.
void VerbrauchZeileAnfuegen(QFormLayout* form, const QString& caption, QWidget* feld);
template <class TFeld>
TFeld* VerbrauchZeile(QFormLayout* form, const QString& caption, TFeld* feld)
{
    VerbrauchZeileAnfuegen(form, caption, feld);
    return feld;
}

// A grid's context menu: its items (command, caption) run the page's command of that name; each is
// enabled as the page says when the menu opens.
QMenu* VerbrauchKontextMenue(QAbstractItemView* grid, const char* name, const QList<std::pair<QString, QString>>& eintraege,
                             std::function<bool(const QString& befehl)> aktiv, std::function<void(const QString& befehl)> befehl);

} // namespace px::documents
