/*
 * Shows a database result in a grid, either a plain result or a table dataset, of which only the
 * second can be edited here. The model turns fields into display text and edit values through a
 * column list and a parallel list of field indexes, and the delegate supplies editors whose values
 * go back through setData into the table dataset. The table dataset reports row changes to the
 * model as an observer, while a plain result reports nothing and needs Refresh. The grid keeps its
 * current row and the dataset's record in step: currentChanged moves the dataset, SyncCurrent
 * moves the grid. A row with pending entries has to be posted or dropped through LeaveRow before
 * the cursor may go to another row.
 */
#include "controls/grids/Outldbgr.h"

#include "controls/inputs/FltInput.h"
#include "data/sql/uVXSqlBase.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QWheelEvent>
#include <algorithm>

namespace px::controls {

namespace {

// Decides three things further down: right alignment, the number editor, and whether the edit
// value is handed out as a number instead of a text.
bool IsNumeric(TFieldType t)
{
    switch (t) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftWord: case TFieldType::ftFloat:
    case TFieldType::ftCurrency: case TFieldType::ftBCD: case TFieldType::ftAutoInc: case TFieldType::ftLargeint:
        return true;
    default:
        return false;
    }
}

// Gives the display code of a column that names none. Whole numbers and times fall through to "T",
// so an integer column without its own format is left-aligned and edited in a plain line edit, not
// in the number edit.
QString FormatForType(TFieldType t)
{
    switch (t) {
    case TFieldType::ftFloat: case TFieldType::ftBCD:
        return QStringLiteral("F2");
    case TFieldType::ftCurrency:
        return QStringLiteral("B");
    case TFieldType::ftDate:
        return QStringLiteral("D");
    case TFieldType::ftDateTime:
        return QStringLiteral("DT");
    case TFieldType::ftBoolean:
        return QStringLiteral("C");
    default:
        return QStringLiteral("T");
    }
}

// Turns one field into the text the cell shows, by the column's format code and not by the field's
// type. A null field gives an empty text under every code, so it can be told from 0 or "Nein".
QString DisplayText(const TVXField& f, const QString& format)
{
    if (f.IsNull())
        return QString();
    if (format == QLatin1String("D"))
        return formatDate(f.AsFloat());
    if (format == QLatin1String("DT"))
        return germanLocale().toString(dateTimeFromDayNumber(f.AsFloat()), QStringLiteral("dd.MM.yyyy hh:mm"));
    if (format == QLatin1String("BE") || format == QLatin1String("B"))
        return germanLocale().toString(f.AsFloat(), 'f', 2);
    if (format == QLatin1String("C"))
        return f.AsBoolean() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    if (format.startsWith(QLatin1Char('F'))) {
        // The digits after the F are the decimals: F3 shows 12.5 as 12,500 and a bare F shows four
        // places. Anything that is not a number after the F counts as 0 decimals.
        const int decimals = format.size() > 1 ? format.mid(1).toInt() : 4;
        return germanLocale().toString(f.AsFloat(), 'f', decimals);
    }
    // "T" and codes not handled above end here and show the field's own text.
    return f.AsString();
}

} // namespace

// The table dataset holds this model as an observer, so it has to be signed off before the model
// is gone.
TDataSetModel::~TDataSetModel()
{
    Detach();
}

// Lets go of both sources and the anchor. The row count and the columns keep their old values, so
// a caller that goes on using the model must call Bind before its reset ends.
void TDataSetModel::Detach()
{
    if (m_table)
        m_table->RemoveObserver(this);
    m_table = nullptr;
    m_ds = nullptr;
    m_anker = nullptr;
}

// Detaching first keeps the rule that at most one of m_ds and m_table is set. The whole exchange
// lies inside one model reset, because rows and columns change together. The reading direction
// m_reversed is left as it was.
void TDataSetModel::SetDataSet(TVXDataSet* dataSet, std::vector<TColumn> columns)
{
    beginResetModel();
    Detach();
    m_ds = dataSet;
    Bind(std::move(columns));
    endResetModel();
}

// As SetDataSet, but the model also signs on as observer, so that later inserts, deletes and
// changes reach the view without a Refresh.
void TDataSetModel::SetTableDataSet(TVXTableDataSet* dataSet, std::vector<TColumn> columns)
{
    beginResetModel();
    Detach();
    m_table = dataSet;
    if (m_table)
        m_table->AddObserver(this);
    Bind(std::move(columns));
    endResetModel();
}

// The live count of the source. The model itself answers with the copy in m_rows, which is brought
// up to date only at defined points.
int TDataSetModel::SourceRows() const
{
    return m_table ? m_table->RecordCount() : m_ds ? m_ds->RecordCount() : 0;
}

// Null when nothing is bound; Bind then leaves the columns without fields.
const std::vector<TVXFieldDef>* TDataSetModel::SourceFields() const
{
    return m_table ? &m_table->Fields() : m_ds ? &m_ds->fields : nullptr;
}

// Needs a bound source: without a table the plain result is read with no null check. data() makes
// sure of that and of the row's range before it calls.
TVXField TDataSetModel::SourceField(int row, int field) const
{
    return m_table ? m_table->FieldAt(row, field) : ZeilenFeld(row, field);
}

// Lets a second result serve the rows from ersteZeile on, its row 0 standing for that grid row. A
// table dataset takes no anchor. No signal goes out, so the view is not told to read anything
// again.
void TDataSetModel::SetAnker(TVXDataSet* anker, int ersteZeile)
{
    m_anker = m_table ? nullptr : anker;
    m_ankerErste = std::max(0, ersteZeile);
}

// True for rows from m_ankerErste up to, but not including, m_ankerErste + kReichweite, and within
// the known row count. Without an anchor it is false for every row.
bool TDataSetModel::AnkerHaelt(int row) const
{
    // Within a few windows of its first row the second result reads less than the first would.
    constexpr int kReichweite = TVXDataSet::kPageRows * TVXDataSet::kWindowPages * 4;
    return m_anker && row >= m_ankerErste && row - m_ankerErste < kReichweite && row < m_rows;
}

// With the anchor starting at row 200, grid row 205 reads row 5 of the second result. Those rows
// are already in grid order, so only the first result goes through SourceRow.
TVXField TDataSetModel::ZeilenFeld(int row, int field) const
{
    return AnkerHaelt(row) ? m_anker->FieldAt(row - m_ankerErste, field) : m_ds->FieldAt(SourceRow(row), field);
}

// Turns the row order around for a plain result; a table dataset ignores the call. The anchor is
// dropped because its first row was counted in the old direction.
void TDataSetModel::SetReversed(bool on)
{
    if (on == m_reversed || m_table)
        return;
    beginResetModel();
    m_anker = nullptr;
    m_reversed = on;
    endResetModel();
}

// Fits the columns to the source's fields and fills in what a column leaves open. It sends no
// signals itself, so it must run inside a model reset.
void TDataSetModel::Bind(std::vector<TColumn> columns)
{
    const std::vector<TVXFieldDef>* fields = SourceFields();
    m_rows = SourceRows();
    m_columns = std::move(columns);
    // An empty column list means one column for each field, in the order of the dataset.
    if (m_columns.empty() && fields) {
        for (const TVXFieldDef& def : *fields) {
            TColumn c;
            c.FieldName = def.name;
            m_columns.push_back(c);
        }
    }
    m_fieldIndex.clear();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        TColumn& c = m_columns[i];
        // The first field of that name wins, whatever its case. A column without a match stays in
        // the grid with index -1: its cells are empty, its type is ftUnknown and it cannot be
        // edited.
        int field = -1;
        if (fields)
            for (size_t f = 0; f < fields->size() && field < 0; ++f)
                if ((*fields)[f].name.compare(c.FieldName, Qt::CaseInsensitive) == 0)
                    field = int(f);
        m_fieldIndex.push_back(field);
        // A negative Id means none was given; the column then takes its position as Id.
        if (c.Id < 0)
            c.Id = int(i);
        if (field >= 0) {
            const TFieldType t = (*fields)[size_t(field)].type;
            // The format has to be settled first, since the alignment below depends on it: a
            // number shown as "T" is aligned left like a text.
            if (c.Format.isEmpty())
                c.Format = FormatForType(t);
            // A lookup key is shown as the other table's text.
            const bool lookup = m_table && m_table->LookupRows(field);
            if (!c.AlignmentSet)
                c.Alignment = IsNumeric(t) && c.Format != QLatin1String("T") && !lookup ? TTextAlign::Right : TTextAlign::Left;
        } else if (c.Format.isEmpty()) {
            c.Format = QStringLiteral("T");
        }
    }
}

void TDataSetModel::SetEditable(bool on)
{
    if (m_editable == on)
        return;
    m_editable = on;
    // The item flags hang on this switch, so the view is told that all cells may have changed. An
    // empty model has no corner cells to name and is skipped.
    if (m_rows > 0 && !m_columns.empty())
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1), {});
}

// A cell can be edited when every part agrees: a table dataset that can be modified, the model's
// switch, a column bound to a field, and neither the column nor the field read-only. A column out
// of range, such as the -1 of an invalid index, gives false.
bool TDataSetModel::ColumnEditable(int col) const
{
    if (!m_table || !m_editable || !m_table->CanModify() || col < 0 || col >= columnCount())
        return false;
    const int field = m_fieldIndex[size_t(col)];
    return field >= 0 && !m_columns[size_t(col)].ReadOnly && !m_table->FieldReadOnly(field);
}

// The column must be in range; it is not checked here. A column without a field answers ftUnknown,
// which counts as not numeric.
TFieldType TDataSetModel::ColumnFieldType(int col) const
{
    const int field = m_fieldIndex[size_t(col)];
    return field >= 0 ? (*SourceFields())[size_t(field)].type : TFieldType::ftUnknown;
}

int TDataSetModel::ColumnFieldSize(int col) const
{
    const int field = m_fieldIndex[size_t(col)];
    return field >= 0 ? (*SourceFields())[size_t(field)].size : 0;
}

// A result other than null marks a lookup column: the cell holds a key and shows the text
// belonging to it. Display, alignment and editor all ask here or in the dataset for it.
const std::vector<TVXTableDataSet::TLookupRow>* TDataSetModel::ColumnLookup(int col) const
{
    const int field = m_fieldIndex[size_t(col)];
    return m_table && field >= 0 ? m_table->LookupRows(field) : nullptr;
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = TGridModel::flags(index);
    if (index.isValid() && ColumnEditable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

// Writes one cell into the dataset's current record and shows the reason when it is refused. It
// emits no dataChanged itself; RowChanged does that when the dataset reports the row.
bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !ColumnEditable(index.column()))
        return false;
    // SetFieldValue has no row argument and writes to the current record, so the dataset has to
    // stand on the edited row first. If it cannot go there, nothing is written.
    if (index.row() != m_table->RecNo() && !m_table->MoveTo(index.row())) {
        MsgBox(m_table->RCText(), mtError, mbOk);
        return false;
    }
    QString reason;
    if (!m_table->SetFieldValue(m_fieldIndex[size_t(index.column())], value, &reason)) {
        MsgBox(reason, mtError, mbOk);
        return false;
    }
    return true;
}

// The first half of a pair that RowInserted closes. The counter goes up before the view hears of
// the change, so that currentChanged can see that a moving current cell comes from the change and
// not from the user.
void TDataSetModel::RowAboutToBeInserted(int row)
{
    ++m_changing;
    beginInsertRows(QModelIndex(), row, row);
}

void TDataSetModel::RowInserted(int)
{
    // The new count must be in place before endInsertRows, because the view asks for it there. The
    // counter goes down last, since the view may still move its current cell during that call.
    m_rows = SourceRows();
    endInsertRows();
    --m_changing;
}

void TDataSetModel::RowAboutToBeRemoved(int row)
{
    // Raised before beginRemoveRows, because the view already looks for another current cell while
    // the removal is being announced.
    ++m_changing;
    beginRemoveRows(QModelIndex(), row, row);
}

void TDataSetModel::RowRemoved(int)
{
    m_rows = SourceRows();
    endRemoveRows();
    --m_changing;
}

// Rows outside the known range are ignored, as index() would give no valid corners for them. The
// vertical header is told as well, because its mark depends on the state of the record.
void TDataSetModel::RowChanged(int row)
{
    if (row < 0 || row >= m_rows || m_columns.empty())
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}

// For a table that reads its rows again: ResetDone must follow to close the reset. The columns and
// their field indexes are kept.
void TDataSetModel::AboutToReset()
{
    ++m_changing;
    beginResetModel();
}

void TDataSetModel::ResetDone()
{
    m_rows = SourceRows();
    endResetModel();
    --m_changing;
}

// To be called after a plain result was closed or opened again, since it sends no notice of its
// own. The anchor is dropped because its first row need not fit the new rows.
void TDataSetModel::Refresh()
{
    beginResetModel();
    m_anker = nullptr;
    m_rows = SourceRows();
    endResetModel();
}

QString TDataSetModel::FormatOf(int col) const
{
    return m_columns[size_t(col)].Format;
}

// Answers with the stored count and not the live one. Qt requires the count to change only between
// the begin and end calls, and the dataset may change earlier than that.
int TDataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// The display role gives formatted text, the edit role the raw value the editors start from.
QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (!m_ds && !m_table))
        return {};
    const int field = m_fieldIndex[size_t(index.column())];
    const TColumn& col = m_columns[size_t(index.column())];
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment h = col.Alignment == TTextAlign::Right ? Qt::AlignRight
            : col.Alignment == TTextAlign::Center                  ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignTop);
    }
    // A dataset closed or opened again behind the model's back has no such row until Refresh.
    if (field < 0 || (role != Qt::DisplayRole && role != Qt::EditRole) || index.row() >= SourceRows())
        return {};
    // Only the display role is translated to the lookup text. The edit role goes on and returns
    // the key, which the drop-down list needs to find its entry.
    if (role == Qt::DisplayRole && ColumnLookup(index.column()))
        return m_table->LookupText(index.row(), field);
    const TVXField f = SourceField(index.row(), field);
    if (role == Qt::DisplayRole)
        return DisplayText(f, col.Format);
    // An invalid value stands for null, so the editors can tell an empty field from 0.
    if (f.IsNull())
        return {};
    const TFieldType t = f.DataType();
    if (IsNumeric(t) || t == TFieldType::ftDate || t == TFieldType::ftDateTime || t == TFieldType::ftTime) {
        // Whole numbers travel as 64-bit integers, so large keys lose no digits; other numbers,
        // dates and times go out as floating-point values.
        if (t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftWord
            || t == TFieldType::ftAutoInc || t == TFieldType::ftLargeint)
            return f.AsLargeInt();
        return f.AsFloat();
    }
    if (t == TFieldType::ftBoolean)
        return f.AsBoolean();
    return f.AsString();
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= int(m_columns.size()))
        return {};
    const TColumn& c = m_columns[size_t(section)];
    return c.Caption.isEmpty() ? c.FieldName : c.Caption;
}

// Keeps the columns and their field indexes parallel; moving only one of them would show the wrong
// fields under the titles.
void TDataSetModel::MoveColumn(int from, int to)
{
    if (!BeginMove(from, to))
        return;
    // The target counts positions after the column was taken out: moving 0 to 2 turns A B C D into
    // B C A D.
    TColumn c = m_columns[size_t(from)];
    m_columns.erase(m_columns.begin() + from);
    m_columns.insert(m_columns.begin() + to, c);
    const int f = m_fieldIndex[size_t(from)];
    m_fieldIndex.erase(m_fieldIndex.begin() + from);
    m_fieldIndex.insert(m_fieldIndex.begin() + to, f);
    endMoveColumns();
}

// The in-place editors, one kind per column type: a drop-down list for pick lists and yes/no
// fields, the number edit for numbers, a checked date edit for dates, a line edit for texts.
class TDBGridDelegate : public QStyledItemDelegate {
public:
    explicit TDBGridDelegate(TOutLookDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Null once the view has deleted the editor. An editor that was closed but not yet deleted is
    // still returned, which is why CloseEditor also looks at the view's state.
    QWidget* Editor() const { return m_editor; }

    // The grid draws the whole cell and the style draws nothing. Save and restore keep the font,
    // pen and brush of one cell from reaching the next.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        m_grid->PaintCell(painter, option, index);
        painter->restore();
    }

    // The first match decides: lookup list, then pick list or yes/no, then number edit, then line
    // edit. A number column with format "T" therefore gets the line edit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const TDataSetModel* m = m_grid->DataModel();
        const int col = index.column();
        const TColumn& column = m->Columns()[size_t(col)];
        const TFieldType type = m->ColumnFieldType(col);
        QWidget* editor = nullptr;
        if (const auto* lookup = m->ColumnLookup(col)) {
            // Only the lookup table's texts; the chosen row's key is written.
            auto* box = new QComboBox(parent);
            // Each entry carries its key as item data: setEditorData finds the entry by it and
            // setModelData writes it. A null key becomes an invalid value.
            for (const TVXTableDataSet::TLookupRow& r : *lookup)
                box->addItem(r.text, r.key.isNull() ? QVariant() : QVariant(r.key.kind() == TVXValue::Kind::Text ? QVariant(r.key.text())
                                                                       : r.key.kind() == TVXValue::Kind::Float ? QVariant(r.key.toDouble())
                                                                                                              : QVariant(r.key.toInt())));
            box->setEditable(false);
            box->setMaxVisibleItems(7);
            editor = box;
        } else if (!column.PickList.isEmpty() || column.Format == QLatin1String("C")) {
            auto* box = new QComboBox(parent);
            // An empty pick list in this branch means the yes/no format. "Ja" has to stay the
            // first entry, because setModelData reads index 0 as true. A pick list takes free text
            // besides its entries, the yes/no list does not.
            const bool yesNo = column.PickList.isEmpty();
            box->addItems(yesNo ? QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")} : column.PickList);
            box->setEditable(!yesNo);
            box->setMaxVisibleItems(7);
            editor = box;
        } else if (IsNumeric(type) && column.Format != QLatin1String("T")) {
            auto* num = new TFloatEdit(parent);
            // Whole-number types get no decimals whatever the format says. For the others F3 gives
            // three, and the codes B and BE give two.
            const bool whole = type != TFieldType::ftFloat && type != TFieldType::ftCurrency && type != TFieldType::ftBCD;
            num->SetNachkomma(whole ? 0 : column.Format.startsWith(QLatin1Char('F')) && column.Format.size() > 1
                                              ? column.Format.mid(1).toInt()
                                              : 2);
            editor = num;
        } else {
            auto* line = new QLineEdit(parent);
            if (column.Format == QLatin1String("D") || column.Format == QLatin1String("DT")) {
                // Digits and points only; the dataset refuses what is no date.
                static const QRegularExpression date(QStringLiteral(R"(^[0-9.: ]{0,16}$)"));
                line->setValidator(new QRegularExpressionValidator(date, line));
            } else if (m->ColumnFieldSize(col) > 0) {
                // The field's size limits the input; a size of 0 means no limit is known.
                line->setMaxLength(m->ColumnFieldSize(col));
            }
            if (column.ButtonStyle == TColumnButtonStyle::cbsEllipsis) {
                QAction* more = line->addAction(QIcon(), QLineEdit::TrailingPosition);
                more->setText(QStringLiteral("…"));
                QObject::connect(more, &QAction::triggered, m_grid, [grid = m_grid, col] { emit grid->EditButtonClick(col); });
            }
            editor = line;
        }
        // Without a filled background the painted cell would show through the editor.
        editor->setAutoFillBackground(true);
        m_editor = editor;
        return editor;
    }

    // The branches mirror those of createEditor. In both, the lookup test must come before the
    // plain combo box, as both are the same widget type.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QVariant value = index.data(Qt::EditRole);
        const QString shown = index.data(Qt::DisplayRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor); box && m_grid->DataModel()->ColumnLookup(index.column())) {
            // A null key selects nothing, so a list that is opened and left untouched writes
            // nothing.
            box->setCurrentIndex(value.isValid() ? box->findData(value) : -1);
        } else if (box) {
            const int i = box->findText(shown);
            if (box->isEditable())
                box->setEditText(shown);
            else
                box->setCurrentIndex(std::max(0, i));
        } else if (auto* num = dynamic_cast<TFloatEdit*>(editor)) {
            // A null field opens as an empty edit and not as 0, so setModelData can recognise it
            // as unchanged.
            if (value.isValid())
                num->SetZahl(value.toDouble());
            else
                num->SetText(QString());
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(shown);
        }
    }

    // Reads the editor's value and passes it to the model only if it differs from the cell. Each
    // kind of editor compares in its own way: lookups by key, numbers by value, texts by what the
    // cell shows.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString shown = index.data(Qt::DisplayRole).toString();
        QVariant value;
        QString text;
        if (auto* box = qobject_cast<QComboBox*>(editor); box && m_grid->DataModel()->ColumnLookup(index.column())) {
            const QVariant old = index.data(Qt::EditRole);
            value = box->currentData();
            if (box->currentIndex() < 0 || (old.isValid() && old == value))
                return;
        } else if (box) {
            text = box->currentText();
            value = box->isEditable() ? QVariant(text) : QVariant(box->currentIndex() == 0);
        } else if (auto* num = dynamic_cast<TFloatEdit*>(editor)) {
            const QVariant old = index.data(Qt::EditRole);
            // Unchanged means still empty for a null field, or the same number as before, however
            // it was typed: 5 and 5,00 are the same. Emptying the edit writes null.
            if (num->Text().isEmpty() ? !old.isValid() : old.isValid() && num->Zahl() == old.toDouble())
                return;
            value = num->Text().isEmpty() ? QVariant() : QVariant(num->Zahl());
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            text = line->text();
            value = text;
        }
        // Only a changed value puts the row into edit mode.
        if (value.isValid() && !text.isNull() && text == shown)
            return;
        model->setData(index, value, Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

    // F2 closes the editor keeping its text; Ctrl+Enter is the keyboard's "…" button.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The number pad's modifier is taken out, so that its Enter key counts like the main
            // one.
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if (key->key() == Qt::Key_F2 && mods == Qt::NoModifier) {
                // The value must be committed before the editor is closed, because closing gives
                // the editor up.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                return true;
            }
            // Where the column has no button, EditButton returns false and the key goes on to Qt's
            // own editor handling.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::ControlModifier
                && m_grid->EditButton(m_grid->currentIndex().column()))
                return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TOutLookDBGrid* m_grid;
    // Mutable because Qt's createEditor is const; the guarded pointer becomes null when the view
    // deletes the editor.
    mutable QPointer<QWidget> m_editor;
};

TIndicatorHeader::TIndicatorHeader(TOutLookDBGrid* grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
{
    // Fixed stops the user from dragging row heights; setting them from code, as FitRows does,
    // still works.
    setSectionResizeMode(QHeaderView::Fixed);
    // The grid still has its former vertical header while this one is being built, so the row
    // height is taken over from that one.
    setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    setMinimumSectionSize(1);
}

QSize TIndicatorHeader::sizeHint() const
{
    return QSize(12, QHeaderView::sizeHint().height());
}

// Draws the row's mark instead of its number. The current row shows an I-beam, a star or an arrow,
// depending on the state of the table dataset; a plain result counts as browsing and gets the
// arrow.
void TIndicatorHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, m_grid->FixedColor());
    painter->setPen(m_grid->FixedColor().darker(130));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const bool current = m_grid->currentIndex().isValid() && m_grid->currentIndex().row() == logicalIndex;
    const bool selected = (m_grid->Options() & dgMultiSelect)
        && m_grid->selectionModel()->isRowSelected(logicalIndex, QModelIndex());
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_grid->FixedFontColor());
    const int cy = rect.center().y();
    const int right = rect.right() - 2;
    const TVXTableDataSet* table = m_grid->DataModel()->TableDataSet();
    const TVXDataSetState state = table ? table->State() : TVXDataSetState::dsBrowse;
    if (current && state == TVXDataSetState::dsEdit) {
        // An I-beam: the row holds entries not yet posted.
        painter->setPen(QPen(m_grid->FixedFontColor(), 1));
        painter->drawLine(right - 2, cy - 4, right - 2, cy + 4);
        painter->drawLine(right - 4, cy - 4, right, cy - 4);
        painter->drawLine(right - 4, cy + 4, right, cy + 4);
    } else if (current && state == TVXDataSetState::dsInsert) {
        // A star: the row is new.
        painter->setPen(QPen(m_grid->FixedFontColor(), 1));
        painter->drawLine(right - 4, cy, right, cy);
        painter->drawLine(right - 2, cy - 3, right - 2, cy + 3);
        painter->drawLine(right - 4, cy - 2, right, cy + 2);
        painter->drawLine(right - 4, cy + 2, right, cy - 2);
    } else if (current) {
        const QPoint arrow[3] = {QPoint(right - 4, cy - 4), QPoint(right - 4, cy + 4), QPoint(right, cy)};
        painter->drawPolygon(arrow, 3);
    }
    // The dot moves left to make room for the current row's mark. With the width of 12 and
    // rect.left() at 0, right is 9: the arrow covers 5 to 9 and the dot, centred at 2 with radius
    // 2, covers 0 to 4.
    if (selected)
        painter->drawEllipse(QPoint(current ? right - 7 : right - 2, cy), 2, 2);
    painter->restore();
}

TOutLookDBGrid::TOutLookDBGrid(QWidget* parent) : TNewCustomGrid(parent)
{
    setVerticalHeader(new TIndicatorHeader(this));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TOutLookDBGrid::TitleClick);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit CellClick(i.column()); });
    SetScrollBars(TScrollStyle::ssHorizontal);
    m_titleFont = font();
    // The model comes before SetOptions, which works on the selection model that setModel creates.
    setModel(&m_model);
    m_delegate = new TDBGridDelegate(this);
    setItemDelegate(m_delegate);
    // Applies the default options to the view; until then they are just stored values.
    SetOptions(m_options);
}

void TOutLookDBGrid::SetDataSet(TVXDataSet* dataSet, std::vector<TColumn> columns)
{
    // The new columns bring their own widths: nothing of the old layout is written into them.
    m_inLayout = true;
    m_model.SetDataSet(dataSet, std::move(columns));
    // Ids, sort marks and visibility belong to the former columns and start anew with these.
    for (int c = 0; c < ColCount(); ++c) {
        SetColumnId(c, m_model.Columns()[size_t(c)].Id);
        SetSortState(c, 0);
        SetColVisible(c, true);
    }
    m_inLayout = false;
    LayoutChanged();
    // The cursor stays on the dataset's first row, which a list shown turned around has at its end:
    // a current row at the top would read the whole result up to it.
    if (m_model.rowCount() > 0)
        setCurrentIndex(m_model.index(m_model.SourceRow(0), 0));
}

// As SetDataSet, with the edit triggers set up as well, and the cursor goes to the record the
// dataset already stands on. As the two then agree, currentChanged does not move the dataset.
void TOutLookDBGrid::SetTableDataSet(TVXTableDataSet* dataSet, std::vector<TColumn> columns)
{
    m_inLayout = true;
    m_model.SetTableDataSet(dataSet, std::move(columns));
    for (int c = 0; c < ColCount(); ++c) {
        SetColumnId(c, m_model.Columns()[size_t(c)].Id);
        SetSortState(c, 0);
        SetColVisible(c, true);
    }
    m_inLayout = false;
    LayoutChanged();
    ApplyEditing();
    if (dataSet && m_model.rowCount() > 0)
        setCurrentIndex(m_model.index(std::clamp(dataSet->RecNo(), 0, m_model.rowCount() - 1), 0));
}

// Leaves the options alone, so that switching read-only off brings back the editing they allow.
void TOutLookDBGrid::SetReadOnly(bool on)
{
    m_readOnly = on;
    ApplyEditing();
}

// Speaks for the grid as a whole; single columns are judged by the model's ColumnEditable. True
// implies that a table dataset is bound, which the insert methods rely on.
bool TOutLookDBGrid::Editable() const
{
    const TVXTableDataSet* t = m_model.TableDataSet();
    return t && t->CanModify() && (m_options & dgEditing) && !m_readOnly;
}

// Sets both gates to editing, the model's item flags and the view's triggers. It has to run after
// each change of the options or the read-only switch.
void TOutLookDBGrid::ApplyEditing()
{
    const bool editing = (m_options & dgEditing) && !m_readOnly;
    m_model.SetEditable(editing);
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::NoEditTriggers;
    if (editing) {
        triggers = QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
        // With CurrentChanged the editor opens as soon as a cell becomes current, which makes it
        // look permanently open.
        if (m_options & dgAlwaysShowEditor)
            triggers |= QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked;
    }
    setEditTriggers(triggers);
}

// With commit, the editor's text goes through the delegate into the dataset; without it, the text
// is lost. Does nothing when no editor is open.
void TOutLookDBGrid::CloseEditor(bool commit)
{
    QWidget* editor = m_delegate->Editor();
    if (!editor || state() != QAbstractItemView::EditingState)
        return;
    if (commit)
        commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Returns whether the button exists here, so that callers can pass the key on otherwise. The
// column may be -1, as for an invalid current index.
bool TOutLookDBGrid::EditButton(int col)
{
    // The button exists only where the cell may be edited.
    if (col < 0 || col >= m_model.columnCount() || !Editable() || !m_model.ColumnEditable(col)
        || m_model.Columns()[size_t(col)].ButtonStyle != TColumnButtonStyle::cbsEllipsis)
        return false;
    emit EditButtonClick(col);
    return true;
}

// Turns a dataset result code into a yes or no, where negative means failure. The message text
// comes from the table dataset, so one must be bound when a failure is passed in. The focus
// returns to the grid after the message box.
bool TOutLookDBGrid::Report(int rc)
{
    if (rc >= 0)
        return true;
    const TVXTableDataSet* t = m_model.TableDataSet();
    MsgBox(t->RCText(), mtError, mbOk);
    setFocus();
    return false;
}

// Ends a pending edit or insert before the cursor leaves the row; false means that the row must
// stay current. Rows may have moved or gone afterwards, so callers have to work out their target
// again.
bool TOutLookDBGrid::LeaveRow()
{
    TVXTableDataSet* t = m_model.TableDataSet();
    if (!t || t->State() == TVXDataSetState::dsBrowse || t->State() == TVXDataSetState::dsInactive)
        return true;
    // Text still in the editor has to reach the record before the record is checked and posted, or
    // it would be missing.
    CloseEditor(true);
    return Report(t->CheckBrowseMode());
}

// Puts the current cell on the dataset's record, keeping the wanted column. Record number and
// column are clamped, so an out-of-range value still gives a valid cell.
void TOutLookDBGrid::SyncCurrent(int col)
{
    const TVXTableDataSet* t = m_model.TableDataSet();
    if (!t || m_model.rowCount() == 0)
        return;
    col = std::clamp(col, 0, std::max(0, m_model.columnCount() - 1));
    const QModelIndex target = m_model.index(std::clamp(t->RecNo(), 0, m_model.rowCount() - 1), col);
    if (target != currentIndex())
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect
                                                      | (m_options & dgRowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    // Repainted even if the cell stayed the same, because the state behind the mark may have
    // changed, for instance from I-beam to arrow after a post.
    verticalHeader()->viewport()->update();
}

bool TOutLookDBGrid::Post()
{
    TVXTableDataSet* t = m_model.TableDataSet();
    if (!t)
        return false;
    // Remembered beforehand, since rows read again during the post can lose the current cell.
    const int col = std::max(0, currentIndex().column());
    CloseEditor(true);
    if (!Report(t->Post()))
        return false;
    SyncCurrent(col);
    return true;
}

void TOutLookDBGrid::Cancel()
{
    TVXTableDataSet* t = m_model.TableDataSet();
    if (!t)
        return;
    const int col = std::max(0, currentIndex().column());
    // The editor is closed without commit first, so that its text cannot enter the record that is
    // being cancelled.
    CloseEditor(false);
    t->Cancel();
    SyncCurrent(col);
}

// Text in the open editor is committed first, while the old row is still current. Insert gives
// nothing back, so success is read from RC() afterwards. The cursor then follows to the new row.
bool TOutLookDBGrid::InsertRecord()
{
    TVXTableDataSet* t = m_model.TableDataSet();
    if (!Editable())
        return false;
    const int col = std::max(0, currentIndex().column());
    CloseEditor(true);
    t->Insert();
    if (!Report(t->RC()))
        return false;
    SyncCurrent(col);
    return true;
}

// Works like InsertRecord but appends; the Down key on the last row uses it too.
bool TOutLookDBGrid::AppendRecord()
{
    TVXTableDataSet* t = m_model.TableDataSet();
    if (!Editable())
        return false;
    const int col = std::max(0, currentIndex().column());
    CloseEditor(true);
    t->Append();
    if (!Report(t->RC()))
        return false;
    SyncCurrent(col);
    return true;
}

// Asks for a modifiable table and not for dgEditing, so a grid that selects whole rows, where
// SetOptions takes editing away, can still delete.
bool TOutLookDBGrid::DeleteRecord()
{
    TVXTableDataSet* t = m_model.TableDataSet();
    if (!t || m_readOnly || !t->CanModify() || t->RecordCount() == 0)
        return false;
    std::vector<int> rows;
    if (m_options & dgMultiSelect)
        for (const QModelIndex& i : selectionModel()->selectedRows())
            rows.push_back(i.row());
    // Fewer than two marked rows means the dataset's current record, even if the single marked row
    // is another one.
    if (rows.size() < 2)
        rows = {t->RecNo()};
    if (m_options & dgConfirmDelete) {
        const QString question = rows.size() >= 2 ? QStringLiteral("Alle markierten Datensätze löschen?")
                                                  : QStringLiteral("Datensatz löschen?");
        if (MsgBoxConfirm(question, mtConfirmation, mbOkCancel) != mrOk)
            return false;
    }
    const int col = std::max(0, currentIndex().column());
    // Closed only after the question, so that declining leaves the open editor and its text as
    // they are.
    CloseEditor(false);
    if (!Report(t->DeleteRows(rows)))
        return false;
    // The marks are row numbers and would now sit on other records.
    selectionModel()->clearSelection();
    SyncCurrent(col);
    return true;
}

// Handles the record keys for an active table dataset; other keys, and all keys on a plain result,
// go to the base grid.
void TOutLookDBGrid::keyPressEvent(QKeyEvent* event)
{
    TVXTableDataSet* t = m_model.TableDataSet();
    if (t && t->Active()) {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        const bool pending = t->State() == TVXDataSetState::dsEdit || t->State() == TVXDataSetState::dsInsert;
        const bool lastRow = currentIndex().isValid() && currentIndex().row() == m_model.rowCount() - 1;
        if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
            InsertRecord();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
            DeleteRecord();
            event->accept();
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::ControlModifier
            && EditButton(currentIndex().column())) {
            event->accept();
            return;
        }
        // Without pending entries Escape is not taken here and goes on to the base grid.
        if (event->key() == Qt::Key_Escape && pending) {
            Cancel();
            event->accept();
            return;
        }
        // Down on the last row adds one, unless that row is an untouched new one.
        if (event->key() == Qt::Key_Down && mods == Qt::NoModifier && (lastRow || m_model.rowCount() == 0) && Editable()) {
            if (!(t->State() == TVXDataSetState::dsInsert && !t->Modified()))
                AppendRecord();
            event->accept();
            return;
        }
    }
    TNewCustomGrid::keyPressEvent(event);
}

// Qt asks here where a cursor key leads, before the cursor moves. A pending row is posted at this
// point, and if that fails the answer is the current cell, so the cursor stays.
QModelIndex TOutLookDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = TNewCustomGrid::moveCursor(action, modifiers);
    TVXTableDataSet* t = m_model.TableDataSet();
    const QModelIndex current = currentIndex();
    if (!t || !next.isValid() || !current.isValid() || next.row() == current.row()
        || (t->State() != TVXDataSetState::dsEdit && t->State() != TVXDataSetState::dsInsert))
        return next;
    // State and record number must be read before LeaveRow, which changes both.
    const bool dropsNewRow = t->State() == TVXDataSetState::dsInsert && !t->Modified();
    const int pendingRow = t->RecNo();
    const int nextRow = next.row();
    if (!LeaveRow())
        return currentIndex();
    if (dropsNewRow) {
        // The untouched new row is gone: the target keeps its place among the other rows.
        const int row = std::clamp(nextRow > pendingRow ? nextRow - 1 : nextRow, 0, std::max(0, m_model.rowCount() - 1));
        return m_model.rowCount() > 0 ? m_model.index(row, next.column()) : QModelIndex();
    }
    // Posted: the rows were read again; the move starts from where the posted row now stands.
    SyncCurrent(current.column());
    return TNewCustomGrid::moveCursor(action, modifiers);
}

// A click into another row first posts the pending one. If that fails the click is swallowed and
// the cursor stays. Otherwise the base grid looks up the clicked position anew, among the rows as
// they are now.
void TOutLookDBGrid::mousePressEvent(QMouseEvent* event)
{
    TVXTableDataSet* t = m_model.TableDataSet();
    const QModelIndex at = indexAt(event->position().toPoint());
    if (t && at.isValid() && currentIndex().isValid() && at.row() != currentIndex().row()
        && (t->State() == TVXDataSetState::dsEdit || t->State() == TVXDataSetState::dsInsert)) {
        const int col = currentIndex().column();
        if (!LeaveRow()) {
            event->accept();
            return;
        }
        SyncCurrent(col);
    }
    TNewCustomGrid::mousePressEvent(event);
}

// Drops an untouched new row when the focus leaves the grid. A row with entries stays pending,
// since losing the focus is no decision to discard them.
void TOutLookDBGrid::focusOutEvent(QFocusEvent* event)
{
    TNewCustomGrid::focusOutEvent(event);
    TVXTableDataSet* t = m_model.TableDataSet();
    QWidget* to = QApplication::focusWidget();
    // Focus going to the grid's own editor or its list is no leaving.
    if (!t || !(m_options & dgCancelOnExit) || (to && isAncestorOf(to)) || QApplication::activePopupWidget())
        return;
    if (t->State() == TVXDataSetState::dsInsert && !t->Modified())
        Cancel();
}

void TOutLookDBGrid::SetOptions(TDBGridOptions options)
{
    // Selecting whole rows rules out editing. The flags are removed before storing, so Options()
    // does not return them either.
    if (options & dgRowSelect)
        options &= ~(dgEditing | dgAlwaysShowEditor);
    m_options = options;
    // The table view has one switch for all its lines, so either flag turns on both kinds.
    setShowGrid(options & (dgColLines | dgRowLines));
    horizontalHeader()->setVisible(options & dgTitles);
    verticalHeader()->setVisible(options & dgIndicator);
    horizontalHeader()->setSectionsMovable(options & dgColumnResize);
    setSelectionBehavior(options & dgRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    if (!(options & dgMultiSelect) && selectionModel())
        selectionModel()->clearSelection();
    setSelectionMode(options & dgMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setTabKeyNavigation(options & dgTabs);
    ApplyEditing();
    Repainted();
}

// The width a date or amount column needs to show its text uncut, taken from a sample text; 0 for
// other formats and unknown columns.
int TOutLookDBGrid::ColLeastWidth(int col) const
{
    if (col < 0 || size_t(col) >= m_model.Columns().size())
        return 0;
    const QString& format = m_model.Columns()[size_t(col)].Format;
    // Index into the sample texts and their stored widths: 0 date, 1 date with time, 2 amount.
    int art = 0;
    if (format == QLatin1String("D"))
        art = 0;
    else if (format == QLatin1String("DT"))
        art = 1;
    else if (format == QLatin1String("B") || format == QLatin1String("BE"))
        art = 2;
    else
        return 0;
    // New and changed bookings are drawn in bold.
    QFont fett = font();
    fett.setBold(true);
    // Measuring is done once per sample and font; a changed font marks all stored widths as
    // unmeasured with -1.
    if (!(fett == m_musterFont)) {
        m_musterFont = fett;
        std::fill(std::begin(m_musterBreite), std::end(m_musterBreite), -1);
    }
    int& breite = m_musterBreite[art];
    if (breite < 0) {
        // A household's amounts and balances up to tens of thousands, with sign and cents.
        static const char* const muster[3] = {"00.00.0000", "00.00.0000 00:00", "-00.000,00"};
        breite = QFontMetrics(fett).horizontalAdvance(QString::fromLatin1(muster[art]));
    }
    return breite + 6 + m_spaceLeft + m_spaceRight;
}

// Without a current cell the first row counts as current; an empty grid gives -1.
int TOutLookDBGrid::CurrentRecord() const
{
    return currentIndex().isValid() ? currentIndex().row() : (m_model.rowCount() > 0 ? 0 : -1);
}

// Returns false only when the pending row could not be left. A row outside the range is clamped,
// which lets the wheel ask for one row past either end.
bool TOutLookDBGrid::SetCurrentRecord(int row)
{
    if (m_model.rowCount() == 0)
        return true;
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    TVXTableDataSet* t = m_model.TableDataSet();
    if (t && currentIndex().isValid() && row != currentIndex().row()) {
        const bool dropsNewRow = t->State() == TVXDataSetState::dsInsert && !t->Modified();
        const int pendingRow = t->RecNo();
        if (!LeaveRow())
            return false;
        // With the untouched new row at 2, a wish for row 5 means row 4 after it is gone.
        if (dropsNewRow && row > pendingRow)
            --row;
    }
    // Asked again because the dropped row may have been the only one.
    if (m_model.rowCount() == 0)
        return true;
    row = std::clamp(row, 0, m_model.rowCount() - 1);
    setCurrentIndex(m_model.index(row, col));
    return true;
}

// Carries the widths from the columns into the grid; ColWidthsChanged carries them the other way.
void TOutLookDBGrid::LayoutChanged()
{
    // Every width set resizes every section: the rows are fitted once, to the last widths.
    m_inLayout = true;
    // Each SetColWidth notifies. Without m_inLayout the first one would write the grid's old
    // widths back over the columns not yet reached by the loop.
    for (int c = 0; c < ColCount(); ++c)
        SetColWidth(c, m_model.Columns()[size_t(c)].Width);
    m_inLayout = false;
    // Now with the flag off: the widths are fitted and the final ones stored in the columns.
    ColWidthsChanged();
    FitRows();
}

// Switching off gives every row the default height again. The connections are made once and
// remain; FitRows does nothing while the option is off.
void TOutLookDBGrid::SetRowsFitText(bool on)
{
    if (m_rowsFit == on)
        return;
    m_rowsFit = on;
    if (!on) {
        for (int r = 0; r < m_model.rowCount(); ++r)
            setRowHeight(r, verticalHeader()->defaultSectionSize());
        return;
    }
    if (!m_rowsFitConnected) {
        m_rowsFitConnected = true;
        // While a layout is set up the rows are fitted once at its end (LayoutChanged).
        const auto fit = [this] {
            if (!m_inLayout)
                FitRows();
        };
        connect(&m_model, &QAbstractItemModel::modelReset, this, fit);
        connect(&m_model, &QAbstractItemModel::rowsInserted, this, fit);
        connect(&m_model, &QAbstractItemModel::dataChanged, this, fit);
        // Only the column header is connected, so the row heights FitRows sets do not call it
        // again.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, fit);
    }
    FitRows();
}

void TOutLookDBGrid::FitRows()
{
    if (!m_rowsFit)
        return;
    // Measured as PaintCell draws: the cell's text box, wrapped at words, from its top.
    constexpr int kMaxRows = 500;
    const int basis = verticalHeader()->defaultSectionSize();
    const QFontMetrics fm(font());
    const int rows = std::min(m_model.rowCount(), kMaxRows);
    for (int r = 0; r < rows; ++r) {
        int hoehe = basis;
        for (int c = 0; c < m_model.columnCount(); ++c) {
            if (!ColVisible(c) || ColWidth(c) <= 0)
                continue;
            const QString text = m_model.index(r, c).data().toString();
            if (text.isEmpty())
                continue;
            // These margins must match those in PaintCell, or the measured line breaks would
            // differ from the drawn ones.
            const QRect box = CellTextRect(QRect(0, 0, ColWidth(c), basis), 2, 2, m_model.Columns()[size_t(c)].Alignment, m_spaceLeft, m_spaceRight);
            // The great height stands for no limit. The width is at least 1, since a very narrow
            // column may leave no room for text.
            const QRect noetig = fm.boundingRect(QRect(0, 0, std::max(1, box.width()), 100000), Qt::TextWordWrap | Qt::TextExpandTabs, text);
            // Text height plus what the margins take: if a 20 high row has a 16 high box, a text
            // of 45 needs a row of 49. The row never gets lower than the default.
            hoehe = std::max(hoehe, noetig.height() + basis - box.height());
        }
        if (rowHeight(r) != hoehe)
            setRowHeight(r, hoehe);
    }
}

// The base class fits the widths first, so that the columns store the final ones. While a layout
// is being set up nothing is stored.
void TOutLookDBGrid::ColWidthsChanged()
{
    TNewCustomGrid::ColWidthsChanged();
    if (m_inLayout)
        return;
    for (int c = 0; c < ColCount() && c < m_model.columnCount(); ++c)
        m_model.Column(c).Width = ColWidth(c);
}

// Marked rows are highlighted with or without focus. The current cell, or its whole row with
// dgRowSelect, is highlighted only while the grid has the focus or dgAlwaysShowSelection is set.
bool TOutLookDBGrid::HighlightCell(const QModelIndex& index) const
{
    if ((m_options & dgMultiSelect) && selectionModel()->isRowSelected(index.row(), QModelIndex()))
        return true;
    const QModelIndex cur = currentIndex();
    const bool cellSelected = (m_options & dgRowSelect) ? cur.row() == index.row() : cur == index;
    return cellSelected && ((m_options & dgAlwaysShowSelection) || hasFocus());
}

// Draws background, text and focus frame itself. Without default drawing nothing is painted here,
// and OnDrawCell has to fill the background too.
void TOutLookDBGrid::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect rect = option.rect;
    const TColumn& column = m_model.Columns()[size_t(index.column())];
    QColor brush = Color();
    QColor pen = palette().color(QPalette::Text);
    const bool highlighted = HighlightCell(index);
    if (highlighted) {
        brush = HighBackColor();
        pen = HighTextColor();
    }
    if (DefaultDrawing()) {
        // Banding follows the position in the visible window, not the record.
        const int dataRow = index.row() - std::max(0, rowAt(0));
        if (MultiColor() && !highlighted)
            brush = dataRow % 2 == 0 ? Color2() : Color1();
        painter->fillRect(rect, brush);
        painter->setFont(font());
        painter->setPen(pen);
        const QRect text = CellTextRect(rect, 2, 2, column.Alignment, m_spaceLeft, m_spaceRight);
        const int align = column.Alignment == TTextAlign::Right ? Qt::AlignRight
            : column.Alignment == TTextAlign::Center            ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        painter->drawText(text, align | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, index.data().toString());
        // The hook gets the whole cell rectangle, not the text box, in both branches.
        if (OnDrawCell)
            OnDrawCell(painter, index.column(), index.row(), rect, highlighted);
        if (!(m_options & dgRowSelect) && index == currentIndex() && hasFocus()) {
            painter->setPen(QPen(pen, 1, Qt::DotLine));
            // A one pixel pen draws the right and bottom edges just outside the rectangle, so it
            // is made one smaller to stay in the cell.
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
        }
    } else if (OnDrawCell) {
        OnDrawCell(painter, index.column(), index.row(), rect, highlighted);
    }
}

// With both row and column lines on, the title gets a raised frame: light edges at the top and
// left, dark ones at the bottom and right.
void TOutLookDBGrid::PaintTitle(QPainter* painter, const QRect& rect, int col) const
{
    const bool framed = (m_options & dgRowLines) && (m_options & dgColLines);
    const QRect cell = framed ? rect.adjusted(1, 1, -1, -1) : rect;
    // The frame already takes one pixel, so one more gives the same distance of two as without a
    // frame, and the text does not shift.
    const int offset = framed ? 1 : 2;
    painter->fillRect(rect, FixedColor());
    if (col < 0 || col >= m_model.columnCount())
        return;
    painter->setFont(m_titleFont);
    painter->setPen(FixedFontColor());
    const QRect text = CellTextRect(cell, offset, offset, TTextAlign::Left, m_spaceLeft, m_spaceRight);
    const QString title = m_model.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    const QFontMetrics fm(m_titleFont);
    // A title row of one line shows an over-long title cut with an ellipsis: wrapped, only its first
    // word would show. A taller title row wraps it.
    if (fm.horizontalAdvance(title) <= text.width() || text.height() >= 2 * fm.height())
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, title);
    else
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, fm.elidedText(title, Qt::ElideRight, text.width()));
    PaintSortMark(painter, rect, col);
    if (framed) {
        painter->setPen(FixedColor().lighter(140));
        painter->drawLine(rect.topLeft(), rect.topRight());
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
        painter->setPen(FixedColor().darker(140));
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->drawLine(rect.topRight(), rect.bottomRight());
    }
}

// Moves the current record and not just the view, so a pending row is posted first, as with the
// keys. Horizontal wheel movement and a grid without data go to the base class.
void TOutLookDBGrid::wheelEvent(QWheelEvent* event)
{
    const int dy = event->angleDelta().y();
    if ((!m_model.DataSet() && !m_model.TableDataSet()) || dy == 0) {
        TNewCustomGrid::wheelEvent(event);
        return;
    }
    // One record per wheel message, as the data set moves.
    SetCurrentRecord(CurrentRecord() + (dy < 0 ? 1 : -1));
    event->accept();
}

void TOutLookDBGrid::scrollContentsBy(int dx, int dy)
{
    TNewCustomGrid::scrollContentsBy(dx, dy);
    // The banding belongs to the window position: every scrolled row must be drawn again.
    if (dy != 0)
        viewport()->update();
}

// Takes the dataset along when the current cell changes, then reports column changes and repaints
// the marks.
void TOutLookDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    TNewCustomGrid::currentChanged(current, previous);
    // For rows served by the anchor the first result is not moved, so its own record can then
    // differ from the grid's current row.
    if (current.isValid() && m_model.DataSet() && !m_model.AnkerHaelt(current.row()))
        m_model.DataSet()->MoveTo(m_model.SourceRow(current.row()));
    // While rows come or go the view moves its current cell by itself: the dataset is not moved.
    if (TVXTableDataSet* t = m_model.TableDataSet(); t && !m_model.Changing() && current.isValid() && current.row() != t->RecNo()
        && !t->MoveTo(current.row())) {
        // Reached without the grid's own moves (a selection set from outside): back to the pending row.
        MsgBox(t->RCText(), mtError, mbOk);
        // Queued, so that the current cell is not set again in the middle of this change notice
        // but once the event loop runs.
        QMetaObject::invokeMethod(this, [this, col = current.column()] { SyncCurrent(col); }, Qt::QueuedConnection);
    }
    // The exit is reported before the entry; moving up or down within a column reports neither.
    if (current.column() != previous.column()) {
        if (previous.isValid())
            emit ColExit(previous.column());
        if (current.isValid())
            emit ColEnter(current.column());
    }
    // With whole rows highlighted, more than the two cells involved change their look.
    if (m_options & dgRowSelect)
        viewport()->update();
    verticalHeader()->viewport()->update();
}

} // namespace px::controls
