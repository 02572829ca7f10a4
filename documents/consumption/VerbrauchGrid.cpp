/*
 * Builds the read-only tables of the consumption views: a grid that widens its columns to their
 * content and paints its own cells, and functions that make the items, fields, lists and context
 * menus around it. Cells separate what is shown from what is exported: the display text is
 * formatted, while numbers and dates also carry a typed value under the edit role.
 * VerbrauchListeLaden stores a record's key in the first column under the user role, and
 * VerbrauchSchluessel reads it from there.
 */
#include "documents/consumption/VerbrauchGrid.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/uDzoSql.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <cmath>
#include <memory>

namespace px::documents {

TVerbrauchGrid::TVerbrauchGrid(QWidget* parent) : TNewCustomGrid(parent) {}

// The base class gets the model first, since SpaltenEinpassen reads it through model(). A null
// model ends here, without connections.
void TVerbrauchGrid::setModel(QAbstractItemModel* model)
{
    TNewCustomGrid::setModel(model);
    if (!model)
        return;
    // Rows come one by one: the widths are measured once after the last.
    const auto ansagen = [this] {
        // The flag merges a burst of signals: 500 inserted rows start one timer, which fires once
        // control is back in the event loop. It is cleared before measuring so that later changes
        // can announce themselves again. With the grid as context, the timer's call is dropped if
        // the grid is destroyed first.
        if (m_einpassenAngesagt)
            return;
        m_einpassenAngesagt = true;
        QTimer::singleShot(0, this, [this] {
            m_einpassenAngesagt = false;
            SpaltenEinpassen();
        });
    };
    connect(model, &QAbstractItemModel::modelReset, this, ansagen);
    connect(model, &QAbstractItemModel::rowsInserted, this, ansagen);
    connect(model, &QAbstractItemModel::dataChanged, this, ansagen);
    SpaltenEinpassen();
}

// Columns are only widened, not narrowed. If the widest text needs 82 pixels, a column of 60 grows
// to 82; when the content later needs just 50, it stays at 82. Each run measures every row of the
// visible columns, so its cost grows with the table.
void TVerbrauchGrid::SpaltenEinpassen()
{
    QAbstractItemModel* m = model();
    if (!m)
        return;
    // Room for the style's margin plus one pixel on both sides, and 4 more: a margin of 2 gives 2
    // * (2 + 1) + 4 = 10 pixels.
    const int rand = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
    const QFontMetrics fm(font());
    // The last column stretches to the grid's edge.
    const int spalten = m->columnCount() - (horizontalHeader()->stretchLastSection() ? 1 : 0);
    for (int c = 0; c < spalten; ++c) {
        // A column without width counts as hidden and must not reappear through fitting.
        if (!ColVisible(c) || ColWidth(c) <= 0)
            continue;
        // The caption too ("Beschreibung" stood cut to "Beschreibu"), as the header draws it: bold.
        QFont fett = horizontalHeader()->font();
        fett.setBold(true);
        int breite = QFontMetrics(fett).horizontalAdvance(m->headerData(c, Qt::Horizontal).toString()) + rand;
        for (int r = 0; r < m->rowCount(); ++r)
            breite = std::max(breite, fm.horizontalAdvance(m->index(r, c).data(Qt::DisplayRole).toString().trimmed()) + rand);
        if (breite > ColWidth(c))
            SetColWidth(c, breite);
    }
}

// Fills a copy of the option from the model's roles and leaves the drawing to the style, so
// selection and check boxes follow the desktop's look.
void TVerbrauchGrid::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    opt.index = index;
    opt.text = index.data(Qt::DisplayRole).toString();
    opt.features |= QStyleOptionViewItem::HasDisplay;
    const QVariant ausrichtung = index.data(Qt::TextAlignmentRole);
    if (ausrichtung.isValid())
        opt.displayAlignment = Qt::Alignment(ausrichtung.toInt());
    const QVariant haken = index.data(Qt::CheckStateRole);
    // The presence of a check state decides on the box, not its value, so an unchecked cell shows
    // an empty box. The text is cleared before the test for blanks below, which therefore cannot
    // match for these cells.
    if (haken.isValid()) {
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        opt.checkState = Qt::CheckState(haken.toInt());
        // Its "Ja"/"Nein" is for the printout: on screen the box says it.
        opt.text.clear();
    }
    // A value that begins with three blanks is a warning: drawn in red.
    if (opt.text.startsWith(QLatin1String("   ")))
        opt.palette.setColor(QPalette::Text, Qt::red);
    QStyle* s = style() ? style() : QApplication::style();
    s->drawControl(QStyle::CE_ItemViewItem, &opt, painter, this);
}

QLineEdit* VerbrauchFeld(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(90);
    return e;
}

// The unit is appended as it is and has to bring its own blank: 12.5 with 2 places and " km" gives
// "12,50 km".
QString VerbrauchZahl(double v, int stellen, const QString& einheit) { return germanLocale().toString(v, 'f', stellen) + einheit; }

QStandardItem* VerbrauchZelle(const QString& text, Qt::Alignment ausrichtung)
{
    auto* it = new QStandardItem(text);
    it->setEditable(false);
    it->setTextAlignment(ausrichtung);
    return it;
}

namespace {

// Answers the edit role with the number and the other roles with what the item stores, so an
// export can calculate with the value while the grid shows formatted text with its unit. The
// number is fixed at construction; changing the text later does not change it.
class TZahlZelle : public QStandardItem {
public:
    TZahlZelle(const QString& text, double zahl) : QStandardItem(text), m_zahl(zahl) {}
    QVariant data(int role) const override { return role == Qt::EditRole ? QVariant(m_zahl) : QStandardItem::data(role); }
    // Without this override a copy would be a plain QStandardItem and lose the number. Text and
    // number are carried over, but not alignment or flags.
    QStandardItem* clone() const override { return new TZahlZelle(text(), m_zahl); }

private:
    double m_zahl;
};

// The same split for dates: the formatted day on screen, a QDate under the edit role.
class TDatumZelle : public QStandardItem {
public:
    TDatumZelle(const QString& text, const QDate& datum) : QStandardItem(text), m_datum(datum) {}
    QVariant data(int role) const override { return role == Qt::EditRole ? QVariant(m_datum) : QStandardItem::data(role); }
    QStandardItem* clone() const override { return new TDatumZelle(text(), m_datum); }

private:
    QDate m_datum;
};

} // namespace

QStandardItem* VerbrauchZahlZelle(double v, int stellen, const QString& einheit)
{
    // The spreadsheet gets the figure as shown, not the stored float's tail.
    const double faktor = std::pow(10.0, stellen);
    auto* it = new TZahlZelle(VerbrauchZahl(v, stellen, einheit), std::round(v * faktor) / faktor);
    it->setEditable(false);
    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

QStandardItem* VerbrauchDatumZelle(double tag)
{
    // The fraction of a day number is its time of day; floor drops it, so 45000.75 and 45000.25
    // give the same date.
    auto* it = new TDatumZelle(formatDate(tag), dateFromDayNumber(std::floor(tag)));
    it->setEditable(false);
    it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return it;
}

QStandardItem* VerbrauchHaken(bool an)
{
    QStandardItem* it = VerbrauchZelle(an ? QStringLiteral("Ja") : QStringLiteral("Nein"), Qt::AlignCenter);
    // Not checkable means the user cannot toggle the box; it still appears because PaintCell looks
    // only for the check state set in the next line.
    it->setCheckable(false);
    it->setData(an ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return it;
}

TVerbrauchGrid* VerbrauchTabelle(QWidget* parent, const char* name, QStandardItemModel* model)
{
    auto* g = new TVerbrauchGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // SpaltenEinpassen leaves the last column out once this is set, as its width follows the grid.
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Each view's list is kept in a static map after it was read, so reports added to Berichte later
// do not appear until the program is restarted.
const QList<std::pair<int, QString>>& AuswertungenDerAnsicht(int ansicht)
{
    static QMap<int, QList<std::pair<int, QString>>> gelesen;
    if (!gelesen.contains(ansicht) && GlobalDatabase) {
        QList<std::pair<int, QString>>& liste = gelesen[ansicht];
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::OpenBound(q.get(), QStringLiteral("SELECT BerichtID, BerichtTitel FROM Berichte WHERE Ansicht = :a ORDER BY BerichtTitel"),
                            {entities::BindInt(QStringLiteral("a"), ansicht)});
        TVXDataSet* ds = q->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            liste.append({ds->Field(0).AsInteger(), ds->Field(1).AsString()});
    }
    return gelesen[ansicht];
}

// Returns 0 when no row is current. The grid must show this very model: its row number is used
// directly, which a sorting proxy in between would make wrong.
int VerbrauchSchluessel(const QAbstractItemView& grid, const QStandardItemModel& model)
{
    const QModelIndex i = grid.currentIndex();
    return i.isValid() ? model.item(i.row(), 0)->data(Qt::UserRole).toInt() : 0;
}

// The query must deliver key, name and a third text column in this order, and takes no parameters.
// After loading, the row with the given key is current again, or the first row if that key is
// gone; an empty result leaves no current row.
void VerbrauchListeLaden(QAbstractItemView& grid, QStandardItemModel& model, const QString& sql, int schluessel)
{
    // The selection model stays silent during the whole reload, including the setCurrentIndex at
    // the end, so the caller has to refresh whatever depends on the current row.
    const QSignalBlocker sperre(grid.selectionModel());
    model.removeRows(0, model.rowCount());
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::OpenBound(q.get(), sql, {});
    TVXDataSet* ds = q->GetDataSet();
    int zeile = -1;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QStandardItem* name = VerbrauchZelle(ds->Field(1).AsString(), Qt::AlignLeft | Qt::AlignVCenter);
        name->setData(ds->Field(0).AsInteger(), Qt::UserRole);
        // Taken before the row is appended, the count is the index the row will get: with two rows
        // present, it becomes row 2.
        if (ds->Field(0).AsInteger() == schluessel)
            zeile = model.rowCount();
        model.appendRow({name, VerbrauchZelle(ds->Field(2).AsString(), Qt::AlignLeft | Qt::AlignVCenter)});
    }
    if (model.rowCount() > 0)
        grid.setCurrentIndex(model.index(zeile >= 0 ? zeile : 0, 0));
}

void VerbrauchZeileAnfuegen(QFormLayout* form, const QString& caption, QWidget* feld) { form->addRow(caption, feld); }


// The command name serves as the action's object name and is what both callbacks receive. The grid
// owns the menu and both callbacks are kept for its lifetime, so whatever they refer to must live
// as long.
QMenu* VerbrauchKontextMenue(QAbstractItemView* grid, const char* name, const QList<std::pair<QString, QString>>& eintraege,
                             std::function<bool(const QString& befehl)> aktiv, std::function<void(const QString& befehl)> befehl)
{
    auto* menu = new QMenu(grid);
    menu->setObjectName(QString::fromLatin1(name));
    for (const auto& [befehlsname, caption] : eintraege) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(befehlsname);
        QObject::connect(a, &QAction::triggered, grid, [befehl, n = befehlsname] { befehl(n); });
    }
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, grid, [grid, menu, aktiv](const QPoint& p) {
        // The enabled state is asked afresh at each opening, so it fits the row that is current
        // then.
        for (QAction* a : menu->actions())
            a->setEnabled(aktiv(a->objectName()));
        // Scroll areas report the position relative to their viewport; mapping from the grid
        // itself would shift the menu by the header's height.
        menu->popup(grid->viewport()->mapToGlobal(p));
    });
    return menu;
}

} // namespace px::documents
