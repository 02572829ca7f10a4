/*
 * Presents the rows of one table as an editable data set and writes changes back with SQL built
 * from checked names and bound values. SetTable must come before Open, which reads the rows. Edit
 * and Insert fill a buffer that FieldAt shows in place of a stored row until Post writes it or
 * Cancel drops it. Post and DeleteRows read the rows again after a successful write and look for a
 * fitting current row. They report refusals and failed writes as a code with a text, while a
 * failed Open or Refresh throws.
 */
#include "data/sql/uVXTableDataSet.h"

#include "data/sql/uVXTransaction.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace px {

namespace {

EVXError TableError(const QString& text)
{
    return EVXError(QStringLiteral("EVXTableError"), text);
}

// Names enter the statement text, so only plain names are taken.
QString Ident(const QString& name)
{
    // Brackets, spaces and semicolons are refused, so a name cannot end the brackets put around it
    // below. A digit is allowed from the second character on.
    static const QRegularExpression plain(QStringLiteral(R"(^[A-Za-z_\x{00C0}-\x{00FF}][A-Za-z0-9_\x{00C0}-\x{00FF}]*$)"));
    if (!plain.match(name).hasMatch())
        throw TableError(QStringLiteral("Ungültiger Name \"%1\".").arg(name));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

bool IsInteger(TFieldType t)
{
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftWord
        || t == TFieldType::ftAutoInc || t == TFieldType::ftLargeint;
}

bool IsFloat(TFieldType t)
{
    return t == TFieldType::ftFloat || t == TFieldType::ftCurrency || t == TFieldType::ftBCD;
}

bool IsDate(TFieldType t)
{
    return t == TFieldType::ftDate || t == TFieldType::ftDateTime || t == TFieldType::ftTime;
}

bool IsNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

TVXValue ValueOf(const TVXField& f)
{
    // Builds a separate value, because a field from FieldAt can point into m_buffer, which
    // EndPending clears.
    switch (f.Kind()) {
    case TVXValue::Kind::Null: return TVXValue();
    case TVXValue::Kind::Int: return TVXValue(qlonglong(f.AsLargeInt()));
    case TVXValue::Kind::Float: return TVXValue(f.AsFloat());
    case TVXValue::Kind::Bool: return TVXValue(f.AsBoolean());
    case TVXValue::Kind::Text: return TVXValue(QString(f.AsString()));
    case TVXValue::Kind::Bytes: return TVXValue(f.AsString().toLatin1());
    }
    return TVXValue();
}

bool SameValue(const TVXValue& a, const TVXValue& b)
{
    // Null equals null here, unlike in SQL, so a null key part can still be matched. Text never
    // equals a number: the text 12 and the integer 12 differ, while the integer 3 and the float
    // 3.0 are the same.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const bool aText = a.kind() == TVXValue::Kind::Text || a.kind() == TVXValue::Kind::Bytes;
    const bool bText = b.kind() == TVXValue::Kind::Text || b.kind() == TVXValue::Kind::Bytes;
    if (aText || bText)
        return aText && bText && a.text() == b.text();
    if (a.kind() == TVXValue::Kind::Float || b.kind() == TVXValue::Kind::Float)
        return a.toDouble() == b.toDouble();
    return a.toInt() == b.toInt();
}

// The value as the field takes it, or false with the reason.
bool Convert(const TVXFieldDef& def, const QVariant& in, TVXValue& out, QString* reason)
{
    // Writes the reason only if the caller wants one and leaves out untouched, so a refused value
    // changes nothing.
    auto refuse = [&](const QString& what) {
        if (reason)
            *reason = QStringLiteral("\"%1\" ist kein gültiger %2 für das Feld %3.").arg(in.toString(), what, def.name);
        return false;
    };
    const bool isText = in.typeId() == QMetaType::QString;
    const QString text = isText ? in.toString().trimmed() : QString();
    // This comes before the type branches, so blank text becomes null for text fields too and an
    // empty string is not stored.
    if (!in.isValid() || in.isNull() || (isText && text.isEmpty())) {
        out = TVXValue();
        return true;
    }
    const QLocale& de = germanLocale();
    const TFieldType t = def.type;
    if (IsInteger(t)) {
        bool ok = true;
        qlonglong v = 0;
        if (IsNumber(in)) {
            const double d = in.toDouble();
            // A fraction is refused rather than cut off: 3.0 passes as 3, but 2.5 becomes 2, which
            // is no longer equal.
            ok = d == double(qlonglong(d));
            v = qlonglong(d);
        } else {
            // For input that is neither a number nor a string, such as a bool, text is empty and
            // the conversion fails.
            v = de.toLongLong(text, &ok);
        }
        if (!ok)
            return refuse(QStringLiteral("Integerwert"));
        out = TVXValue(v);
        return true;
    }
    if (IsFloat(t)) {
        bool ok = true;
        const double v = IsNumber(in) ? in.toDouble() : de.toDouble(text, &ok);
        if (!ok)
            return refuse(QStringLiteral("Gleitkommawert"));
        out = TVXValue(v);
        return true;
    }
    if (IsDate(t)) {
        // Dates are kept as a day number in a double; a number given as input is taken as such a
        // day number unchanged.
        double day = 0;
        if (in.typeId() == QMetaType::QDate) {
            day = toDayNumber(in.toDate());
        } else if (in.typeId() == QMetaType::QDateTime) {
            day = toDayNumber(in.toDateTime());
        } else if (IsNumber(in)) {
            day = in.toDouble();
        } else {
            // Text with a time is tried first. If it does not fit that format, the result of
            // parseDate counts, and text that neither accepts is refused.
            const QDateTime dt = de.toDateTime(text, QStringLiteral("dd.MM.yyyy hh:mm"));
            const QDate d = parseDate(text);
            if (dt.isValid())
                day = toDayNumber(dt);
            else if (d.isValid())
                day = toDayNumber(d);
            else
                return refuse(QStringLiteral("Datumswert"));
        }
        out = TVXValue(day);
        return true;
    }
    if (t == TFieldType::ftBoolean) {
        if (in.typeId() == QMetaType::Bool || IsNumber(in)) {
            // Any number except zero is true, so 2 gives true as well as 1.
            out = TVXValue(in.toDouble() != 0 || (in.typeId() == QMetaType::Bool && in.toBool()));
            return true;
        }
        static const QStringList yes{QStringLiteral("ja"), QStringLiteral("true"), QStringLiteral("wahr"), QStringLiteral("1")};
        static const QStringList no{QStringLiteral("nein"), QStringLiteral("false"), QStringLiteral("falsch"), QStringLiteral("0")};
        // Blanks around the word and its case do not matter, but an unknown word is refused
        // instead of being taken as false.
        if (yes.contains(text.toLower()))
            out = TVXValue(true);
        else if (no.contains(text.toLower()))
            out = TVXValue(false);
        else
            return refuse(QStringLiteral("Wahrheitswert"));
        return true;
    }
    // The original text is used, not the trimmed one, so blanks at its ends are stored and count
    // towards the length.
    QString s = in.toString();
    // A size of zero or less means that no length is checked. With size 10, ten characters pass
    // and eleven are refused.
    if (def.size > 0 && (t == TFieldType::ftString || t == TFieldType::ftFixedChar || t == TFieldType::ftWideString)
        && s.size() > def.size) {
        // Cut off, the rest would be lost without a word.
        if (reason)
            *reason = QStringLiteral("Der Text ist länger als die %1 Zeichen des Feldes %2.").arg(def.size).arg(def.name);
        return false;
    }
    out = TVXValue(std::move(s));
    return true;
}

} // namespace

TVXTableDataSet::TVXTableDataSet(TVXDatabase* db) : m_db(db)
{
    // Refused at once, because the later methods use m_db without testing it.
    if (!db)
        throw TableError(QStringLiteral("Keine Datenbankverbindung."));
}

TVXTableDataSet::~TVXTableDataSet() = default;

void TVXTableDataSet::SetTable(const QString& table, const QStringList& keyFields)
{
    // All names are checked before a member is set, so a refused call keeps the former table and
    // key.
    Ident(table);
    if (keyFields.isEmpty())
        throw TableError(QStringLiteral("Die Tabelle %1 braucht einen Schlüssel.").arg(table));
    for (const QString& k : keyFields)
        Ident(k);
    m_table = table;
    m_keyFields = keyFields;
}

void TVXTableDataSet::SetColumns(const QStringList& columns)
{
    for (const QString& c : columns)
        Ident(c);
    m_columns = columns;
}

void TVXTableDataSet::SetOrderBy(const QStringList& columns)
{
    // An entry is a column with an optional direction: "Name desc" becomes [Name] DESC. The parts
    // are gathered apart, so one invalid entry leaves the former order in force.
    QStringList parts;
    for (const QString& c : columns) {
        const QStringList words = c.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 2
            || (words.size() == 2 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) != 0
                && words[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0))
            throw TableError(QStringLiteral("Ungültige Sortierung \"%1\".").arg(c));
        parts << Ident(words[0]) + (words.size() == 2 ? QLatin1Char(' ') + words[1].toUpper() : QString());
    }
    m_orderBy = parts;
}

void TVXTableDataSet::SetParam(const QString& name, const QVariant& value, TFieldType type)
{
    // A name given again, in whatever case, replaces the value and type, so m_params holds each
    // name once.
    for (TVXParam& p : m_params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            p.value = TVXValue(value);
            p.type = type;
            return;
        }
    m_params.push_back(TVXParam{name, type, TVXValue(value), true});
}

QString TVXTableDataSet::KeyWhere(const QString& prefix) const
{
    // Gives one condition per key field, numbered from 0: key fields A and B with the prefix k
    // give [A] = :k0 AND [B] = :k1. BindKey has to use the same prefix and numbering.
    QStringList parts;
    for (int i = 0; i < m_keyFields.size(); ++i)
        parts << QStringLiteral("%1 = :%2%3").arg(Ident(m_keyFields[i]), prefix).arg(i);
    return parts.join(QStringLiteral(" AND "));
}

void TVXTableDataSet::BindKey(TVXSqlBase* sql, const std::vector<TVXValue>& key, const QString& prefix) const
{
    // The values must stand in the order of m_keyFields, as KeyOf returns them. Their types come
    // from m_fields, so ReadRows must have succeeded before.
    for (size_t i = 0; i < key.size(); ++i)
        sql->SetParamValue(prefix + QString::number(i), TVXValue(key[i]), m_fields[size_t(m_keyCols[i])].type);
}

QString TVXTableDataSet::SelectText(const QString& extraWhere) const
{
    QStringList cols;
    if (m_columns.isEmpty()) {
        cols << QStringLiteral("*");
    } else {
        for (const QString& c : m_columns)
            cols << Ident(c);
        // Key columns missing from the chosen list are added, because ReadRows has to find each of
        // them to fill m_keyCols.
        for (const QString& k : m_keyFields)
            if (!m_columns.contains(k, Qt::CaseInsensitive))
                cols << Ident(k);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), Ident(m_table));
    QStringList where;
    // The parentheses matter when the filter contains OR: without them the AND that joins a second
    // condition would bind more tightly.
    if (!m_where.trimmed().isEmpty())
        where << QLatin1Char('(') + m_where + QLatin1Char(')');
    if (!extraWhere.isEmpty())
        where << QLatin1Char('(') + extraWhere + QLatin1Char(')');
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // The key columns follow the wanted order, so rows with equal sort values do not change places
    // between two readings. The order [Name] DESC with the key Id gives ORDER BY [Name] DESC,
    // [Id].
    QStringList order = m_orderBy;
    for (const QString& k : m_keyFields)
        order << Ident(k);
    return sql + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
}

void TVXTableDataSet::ReadRows()
{
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    q->SetFetchOnDemand(true);
    q->SetSqlText(SelectText(QString()));
    for (const TVXParam& p : m_params)
        q->SetParamValue(p.name, TVXValue(p.value), p.type);
    q->Open();
    std::vector<int> keyCols;
    const TVXDataSet* ds = q->GetDataSet();
    for (const QString& k : m_keyFields) {
        const int i = ds->FieldIndex(k);
        if (i < 0)
            throw TableError(QStringLiteral("Die Tabelle %1 hat keine Spalte %2.").arg(m_table, k));
        keyCols.push_back(i);
    }
    // Members are replaced only after the query has opened and its key columns were found, so a
    // failure before this point keeps the former rows and fields together.
    m_fields = q->GetFields();
    m_keyCols = keyCols;
    // The marks are kept by name and turned into column positions here, since another reading may
    // bring other columns.
    m_fieldReadOnly.assign(m_fields.size(), false);
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fieldReadOnly[i] = m_readOnlyNames.contains(m_fields[i].name, Qt::CaseInsensitive);
    m_query = std::move(q);
}

void TVXTableDataSet::Open()
{
    if (m_table.isEmpty())
        throw TableError(QStringLiteral("Keine Tabelle angegeben."));
    for (TLookup& l : m_lookups)
        l.read = false;
    Notify([](TVXDataSetObserver* o) { o->AboutToReset(); });
    try {
        ReadRows();
        // A lookup that cannot be read fails the opening, not the drawing of a cell later.
        for (int i = 0; i < FieldCount(); ++i)
            LookupRows(i);
    } catch (...) {
        // ResetDone is sent on failure too, so observers that got AboutToReset are not left
        // waiting when the exception goes on.
        m_state = TVXDataSetState::dsInactive;
        Notify([](TVXDataSetObserver* o) { o->ResetDone(); });
        throw;
    }
    m_state = TVXDataSetState::dsBrowse;
    m_row = 0;
    m_modified = false;
    Notify([](TVXDataSetObserver* o) { o->ResetDone(); });
}

void TVXTableDataSet::SetLookup(const QString& keyField, const QString& table, const QString& tableKey, const QString& resultField)
{
    // The names are checked here, so a wrong one fails when the lookup is set up and not later
    // when its rows are read.
    Ident(keyField);
    Ident(table);
    Ident(tableKey);
    Ident(resultField);
    m_lookups.push_back(TLookup{keyField, table, tableKey, resultField, false, {}});
}

const TVXTableDataSet::TLookup* TVXTableDataSet::LookupOf(int col) const
{
    if (col < 0 || col >= int(m_fields.size()))
        return nullptr;
    // Field names are compared without regard to case; with two lookups on one field, the one set
    // first is used.
    for (const TLookup& l : m_lookups)
        if (l.keyField.compare(m_fields[size_t(col)].name, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

const std::vector<TVXTableDataSet::TLookupRow>* TVXTableDataSet::LookupRows(int col) const
{
    const TLookup* l = LookupOf(col);
    if (!l)
        return nullptr;
    // The rows are read once and kept until Open or Close clears the flag. Refresh and Post do not
    // clear it, so changes in the lookup table show after the next opening.
    if (!l->read) {
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        // Sorting by the result text puts the list in the order of what is shown; the key decides
        // between equal texts.
        q->SetSqlText(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2, %1")
                          .arg(Ident(l->tableKey), Ident(l->resultField), Ident(l->table)));
        q->Open();
        const TVXDataSet* ds = q->GetDataSet();
        l->rows.clear();
        for (int r = 0; r < q->GetRecordCount(); ++r)
            l->rows.push_back(TLookupRow{ValueOf(ds->FieldAt(r, 0)), ds->FieldAt(r, 1).AsString()});
        l->read = true;
    }
    return &l->rows;
}

QString TVXTableDataSet::LookupText(int row, int col) const
{
    const std::vector<TLookupRow>* rows = LookupRows(col);
    if (!rows)
        return QString();
    // The key comes through FieldAt, so the row being edited shows the text for its buffered key.
    // A null key and a key without a lookup row both give an empty text.
    const TVXValue key = ValueOf(FieldAt(row, col));
    if (key.isNull())
        return QString();
    for (const TLookupRow& r : *rows)
        if (SameValue(r.key, key))
            return r.text;
    return QString();
}

void TVXTableDataSet::Close()
{
    // The lookup rows are read again with the next opening.
    for (TLookup& l : m_lookups)
        l.read = false;
    // A pending row is dropped here without Post and without AfterCancel, so a caller who wants to
    // keep it must post first.
    Notify([](TVXDataSetObserver* o) { o->AboutToReset(); });
    m_query.reset();
    m_state = TVXDataSetState::dsInactive;
    m_buffer.clear();
    m_entered.clear();
    m_modified = false;
    m_row = 0;
    Notify([](TVXDataSetObserver* o) { o->ResetDone(); });
}

void TVXTableDataSet::Refresh()
{
    // While a row is pending nothing is read, since new rows under the buffer could shift the row
    // it belongs to.
    if (m_state != TVXDataSetState::dsBrowse)
        return;
    // The key is taken before the new reading, so the current row can be found again after other
    // rows were added or removed.
    Reread(RecordCount() > 0 ? KeyOf(m_row) : std::vector<TVXValue>(), m_row);
}

void TVXTableDataSet::Reread(const std::vector<TVXValue>& stayOn, int fallbackRow)
{
    Notify([](TVXDataSetObserver* o) { o->AboutToReset(); });
    try {
        ReadRows();
    } catch (...) {
        // The rows already read stay shown; the failure goes to the caller.
        Notify([](TVXDataSetObserver* o) { o->ResetDone(); });
        throw;
    }
    // If the key is gone, the old position is used within the new bounds: position 7 with five
    // rows left becomes 4, and an empty result gives 0.
    const int found = stayOn.empty() ? -1 : FindKey(stayOn);
    m_row = found >= 0 ? found : std::clamp(fallbackRow, 0, std::max(0, RecordCount() - 1));
    Notify([](TVXDataSetObserver* o) { o->ResetDone(); });
}

int TVXTableDataSet::RecordCount() const
{
    if (!m_query)
        return 0;
    // The buffered new row counts although the query does not hold it: ten stored rows make eleven
    // during an insert.
    return m_query->GetRecordCount() + (m_state == TVXDataSetState::dsInsert ? 1 : 0);
}

int TVXTableDataSet::FieldIndex(const QString& name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TVXField TVXTableDataSet::FieldAt(int row, int col) const
{
    // col must be a valid column, but row may lie outside the stored rows; the field then has no
    // value behind it.
    const TVXFieldDef* def = &m_fields[size_t(col)];
    if ((m_state == TVXDataSetState::dsEdit || m_state == TVXDataSetState::dsInsert) && row == m_row)
        return TVXField(def, &m_buffer[size_t(col)]);
    // Rows below the new one are shifted by one: with the new row at 2, row 3 shows stored row 2,
    // while rows 0 and 1 keep their index.
    const int base = m_state == TVXDataSetState::dsInsert && row > m_row ? row - 1 : row;
    if (!m_query || base < 0 || base >= m_query->GetRecordCount())
        return TVXField(def, static_cast<const TVXValue*>(nullptr));
    return m_query->GetDataSet()->FieldAt(base, col);
}

std::vector<TVXValue> TVXTableDataSet::RowValues(int row) const
{
    std::vector<TVXValue> v;
    v.reserve(m_fields.size());
    for (int c = 0; c < FieldCount(); ++c)
        v.push_back(ValueOf(FieldAt(row, c)));
    return v;
}

std::vector<TVXValue> TVXTableDataSet::KeyOf(int row) const
{
    std::vector<TVXValue> key;
    for (int c : m_keyCols)
        key.push_back(ValueOf(FieldAt(row, c)));
    return key;
}

int TVXTableDataSet::FindKey(const std::vector<TVXValue>& key) const
{
    const int n = RecordCount();
    if (m_orderBy.isEmpty() && key.size() == 1 && !key[0].isNull()) {
        // Rows in key order: the rows before it are counted through the key's index, not read.
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        // The filter and its parameters must match those of SelectText, or rows that are not shown
        // would be counted too.
        const QString filter = m_where.trimmed().isEmpty() ? QString() : QLatin1Char('(') + m_where + QStringLiteral(") AND ");
        q->SetSqlText(QStringLiteral("SELECT Count(*) FROM %1 WHERE %2%3 < :k0").arg(Ident(m_table), filter, Ident(m_keyFields[0])));
        for (const TVXParam& p : m_params)
            q->SetParamValue(p.name, TVXValue(p.value), p.type);
        BindKey(q.get(), key, QStringLiteral("k"));
        q->Open();
        // The number of smaller keys is the index sought: with the keys 2, 5 and 9, one is smaller
        // than 5, so its row is 1.
        const int pos = q->GetDataSet()->Field(0).AsInteger();
        // The row found is compared again, because a missing key leads to its successor or past
        // the end. The search row by row then decides.
        if (pos < n && SameValue(ValueOf(FieldAt(pos, m_keyCols[0])), key[0]))
            return pos;
    }
    for (int r = 0; r < n; ++r) {
        bool same = true;
        for (size_t i = 0; i < key.size() && same; ++i)
            same = SameValue(ValueOf(FieldAt(r, m_keyCols[i])), key[i]);
        if (same)
            return r;
    }
    return -1;
}

bool TVXTableDataSet::MoveTo(int row)
{
    if (!Active())
        return false;
    // Staying on the same row does not leave it, so a pending change is neither posted nor
    // dropped.
    if (row == m_row)
        return true;
    // With an untouched new row at 2, a move to row 5 goes to row 4, because CheckBrowseMode
    // cancels the new row first.
    if (m_state == TVXDataSetState::dsInsert && !m_modified && row > m_row)
        --row; // the dropped row no longer counts
    // If the pending row cannot be posted, the move is given up and the row stays current with its
    // entries.
    if (CheckBrowseMode() < 0)
        return false;
    // The limits are applied only now, since posting reads the rows again and their number may
    // have changed.
    m_row = std::clamp(row, 0, std::max(0, RecordCount() - 1));
    return true;
}

void TVXTableDataSet::SetFieldReadOnly(const QString& name, bool on)
{
    m_readOnlyNames.removeAll(name);
    if (on)
        m_readOnlyNames << name;
    // Before the first opening the column is unknown and only the name is kept; ReadRows applies
    // it later.
    const int i = FieldIndex(name);
    if (i >= 0)
        m_fieldReadOnly[size_t(i)] = on;
}

void TVXTableDataSet::StartPending(int row, bool insert)
{
    m_row = row;
    if (insert) {
        m_buffer.assign(m_fields.size(), TVXValue());
        m_originalKey.clear();
    } else {
        m_buffer = RowValues(row);
        // The key is kept as it was read, so the UPDATE still finds the row after a key field has
        // been changed.
        m_originalKey = KeyOf(row);
    }
    // m_entered marks the columns that Post has to write, while m_modified decides whether leaving
    // the row posts or cancels it.
    m_entered.assign(m_fields.size(), false);
    m_modified = false;
    m_state = insert ? TVXDataSetState::dsInsert : TVXDataSetState::dsEdit;
}

void TVXTableDataSet::EndPending()
{
    // The state changes before the buffer is cleared, because FieldAt reads the buffer in the edit
    // and insert states. Telling the observers is left to the caller.
    m_state = TVXDataSetState::dsBrowse;
    m_buffer.clear();
    m_entered.clear();
    m_originalKey.clear();
    m_modified = false;
}

void TVXTableDataSet::Edit()
{
    if (!CanModify())
        throw TableError(QStringLiteral("Die Datenmenge kann nicht geändert werden."));
    if (m_state != TVXDataSetState::dsBrowse)
        return;
    // Without a row there is nothing to change, so an edit of an empty data set begins a new row.
    if (RecordCount() == 0) {
        Append();
        return;
    }
    StartPending(m_row, false);
    Notify([this](TVXDataSetObserver* o) { o->RowChanged(m_row); });
}

void TVXTableDataSet::Insert()
{
    if (!CanModify())
        throw TableError(QStringLiteral("Die Datenmenge kann nicht geändert werden."));
    // A pending row is settled first; if it cannot be posted, no new row is begun.
    if (CheckBrowseMode() < 0)
        return;
    const int row = std::min(m_row, RecordCount());
    // This call must come before StartPending, which raises RecordCount by one, and RowInserted
    // must come after it.
    Notify([row](TVXDataSetObserver* o) { o->RowAboutToBeInserted(row); });
    StartPending(row, true);
    Notify([row](TVXDataSetObserver* o) { o->RowInserted(row); });
    // The new row exists by now, so the handler can use SetFieldValue. Its values stay marked in
    // m_entered and are written if the row is posted.
    if (OnNewRecord) {
        OnNewRecord(this);
        // Defaults are no entry of the user: a row left with only them is dropped.
        m_modified = false;
    }
}

void TVXTableDataSet::Append()
{
    if (!CanModify())
        throw TableError(QStringLiteral("Die Datenmenge kann nicht geändert werden."));
    if (CheckBrowseMode() < 0)
        return;
    // One past the last row is where a new last row goes: with four rows it is 4. The pending row
    // has to be settled before, since that can change the number of rows.
    m_row = RecordCount();
    Insert();
}

bool TVXTableDataSet::SetFieldValue(int col, const QVariant& value, QString* reason)
{
    if (!CanModify() || col < 0 || col >= FieldCount() || FieldReadOnly(col)) {
        if (reason)
            *reason = QStringLiteral("Das Feld %1 kann nicht geändert werden.")
                          .arg(col >= 0 && col < FieldCount() ? m_fields[size_t(col)].name : QString::number(col));
        return false;
    }
    TVXValue v;
    // The value is converted before editing begins, so a refused value does not put the data set
    // into the edit state.
    if (!Convert(m_fields[size_t(col)], value, v, reason))
        return false;
    // Edit fills the buffer and clears the marks, so it has to run before the value and its mark
    // are set.
    if (m_state == TVXDataSetState::dsBrowse)
        Edit();
    m_buffer[size_t(col)] = std::move(v);
    m_entered[size_t(col)] = true;
    m_modified = true;
    Notify([this](TVXDataSetObserver* o) { o->RowChanged(m_row); });
    return true;
}

bool TVXTableDataSet::NewKeyNeeded() const
{
    // A key is made up only for a single integer key field left null; composite and text keys have
    // to be entered.
    return m_keyCols.size() == 1 && IsInteger(m_fields[size_t(m_keyCols[0])].type) && m_buffer[size_t(m_keyCols[0])].isNull();
}

qlonglong TVXTableDataSet::NextKey()
{
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Max(%1) FROM %2").arg(Ident(m_keyFields[0]), Ident(m_table)));
    q->Open();
    const TVXDataSet* ds = q->GetDataSet();
    // Max is null for an empty table, which makes the first key 1; a highest key of 41 gives 42.
    return (ds->RecordCount() > 0 && !ds->Field(0).IsNull() ? ds->Field(0).AsLargeInt() : 0) + 1;
}

int TVXTableDataSet::Fail(int rc, const QString& text)
{
    // Code and text are stored as well as returned, since MoveTo and Insert do not pass the code
    // on to their callers.
    m_rc = rc;
    m_rcText = text;
    return rc;
}

int TVXTableDataSet::Post()
{
    m_rc = rcOk;
    m_rcText.clear();
    if (m_state != TVXDataSetState::dsEdit && m_state != TVXDataSetState::dsInsert)
        return rcOk;
    QString reason;
    // The columns to write are gathered after this call, so the handler may still set values. When
    // it refuses, the row stays pending.
    if (BeforePost && !BeforePost(this, &reason))
        return Fail(rcRefused, reason.isEmpty() ? QStringLiteral("Der Datensatz wurde nicht gespeichert.") : reason);
    const bool inserting = m_state == TVXDataSetState::dsInsert;
    // An UPDATE needs at least one assignment, so an edit in which no column was set ends without
    // touching the table.
    if (!inserting && std::find(m_entered.begin(), m_entered.end(), true) == m_entered.end()) {
        EndPending();
        Notify([this](TVXDataSetObserver* o) { o->RowChanged(m_row); });
        return rcOk;
    }
    const bool generateKey = inserting && NewKeyNeeded();
    const int keyCol = m_keyCols.front();
    try {
        // The new key, the check for the row and the write all run under this transaction object,
        // and only the last step commits.
        TVXTransaction tx(m_db);
        if (generateKey)
            m_buffer[size_t(keyCol)] = TVXValue(NextKey());
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        QStringList names, values;
        std::vector<int> bound;
        for (int c = 0; c < FieldCount(); ++c) {
            const bool isGenerated = generateKey && c == keyCol;
            // A null is left out of an INSERT, so the table's own default can apply. In an UPDATE
            // it is written, or a cleared field would keep its old value.
            if (!(m_entered[size_t(c)] || isGenerated) || (inserting && m_buffer[size_t(c)].isNull()))
                continue;
            names << Ident(m_fields[size_t(c)].name);
            // The number is the column index, so columns left out leave gaps: columns 1 and 4 give
            // :v1 and :v4. The binding below uses the same index.
            values << QStringLiteral(":v%1").arg(c);
            bound.push_back(c);
        }
        if (inserting) {
            // Without a column there is no INSERT to build; the new row stays pending and can
            // still be filled in.
            if (names.isEmpty())
                return Fail(rcRefused, QStringLiteral("Der neue Datensatz enthält keine Werte."));
            q->SetSqlText(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(Ident(m_table), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
        } else {
            // A row deleted meanwhile would take the update without a word.
            std::unique_ptr<TVXSqlBase> check(m_db->CreateSql());
            check->SetSqlText(QStringLiteral("SELECT Count(*) FROM %1 WHERE %2").arg(Ident(m_table), KeyWhere(QStringLiteral("k"))));
            BindKey(check.get(), m_originalKey, QStringLiteral("k"));
            check->Open();
            if (check->GetDataSet()->Field(0).AsInteger() == 0)
                return Fail(rcVanished, QStringLiteral("Der Datensatz wurde inzwischen gelöscht; die Änderung kann nicht gespeichert werden."));
            QStringList sets;
            for (int i = 0; i < names.size(); ++i)
                sets << names[i] + QStringLiteral(" = ") + values[i];
            q->SetSqlText(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(Ident(m_table), sets.join(QStringLiteral(", ")), KeyWhere(QStringLiteral("k"))));
            // Separate prefixes let the old and the new key stand in one statement, as in SET [Id]
            // = :v0 WHERE [Id] = :k0.
            BindKey(q.get(), m_originalKey, QStringLiteral("k"));
        }
        for (int c : bound)
            q->SetParamValue(QStringLiteral("v%1").arg(c), TVXValue(m_buffer[size_t(c)]), m_fields[size_t(c)].type);
        q->ExecSql();
        tx.Commit();
    } catch (const EEngineError& e) {
        // The generated key is taken back, so the next Post asks for a new number instead of
        // trying the same one again. The row stays pending with its other entries.
        if (generateKey)
            m_buffer[size_t(keyCol)] = TVXValue();
        if (e.IsDuplicateKey())
            return Fail(rcDuplicateKey, QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits vorhanden."));
        return Fail(rcEngine, QStringLiteral("Der Datensatz konnte nicht gespeichert werden: %1").arg(e.Message()));
    } catch (const EVXError& e) {
        if (generateKey)
            m_buffer[size_t(keyCol)] = TVXValue();
        return Fail(rcEngine, QStringLiteral("Der Datensatz konnte nicht gespeichert werden: %1").arg(e.Message()));
    }
    // The key is copied before EndPending clears the buffer. Reread then finds the row even if a
    // changed sort value has moved it.
    std::vector<TVXValue> key;
    for (int c : m_keyCols)
        key.push_back(m_buffer[size_t(c)]);
    const int row = m_row;
    EndPending();
    Reread(key, row);
    // The handler runs after the new reading, so it sees the stored rows and no pending one.
    if (AfterPost)
        AfterPost(this);
    return rcOk;
}

int TVXTableDataSet::CheckBrowseMode()
{
    m_rc = rcOk;
    m_rcText.clear();
    if (m_state != TVXDataSetState::dsEdit && m_state != TVXDataSetState::dsInsert)
        return rcOk;
    // A changed row is posted and an untouched one dropped. If Post fails, its code goes back and
    // the row is still pending, so callers must not go on.
    if (m_modified)
        return Post();
    Cancel();
    return rcOk;
}

void TVXTableDataSet::Cancel()
{
    if (m_state == TVXDataSetState::dsEdit) {
        EndPending();
        Notify([this](TVXDataSetObserver* o) { o->RowChanged(m_row); });
    } else if (m_state == TVXDataSetState::dsInsert) {
        const int row = m_row;
        // The removal is announced while the row still counts; EndPending then lowers RecordCount
        // by one before RowRemoved is sent.
        Notify([row](TVXDataSetObserver* o) { o->RowAboutToBeRemoved(row); });
        EndPending();
        Notify([row](TVXDataSetObserver* o) { o->RowRemoved(row); });
        // A new row at the end leaves an index past the stored rows: with four of them, row 4
        // becomes row 3.
        m_row = std::clamp(row, 0, std::max(0, RecordCount() - 1));
    } else {
        return;
    }
    // Reached only if a row was pending; a call in any other state returns before it.
    if (AfterCancel)
        AfterCancel(this);
}

int TVXTableDataSet::Delete()
{
    return DeleteRows({m_row});
}

int TVXTableDataSet::DeleteRows(std::vector<int> rows)
{
    m_rc = rcOk;
    m_rcText.clear();
    if (!CanModify())
        return Fail(rcRefused, QStringLiteral("Die Datenmenge kann nicht geändert werden."));
    if (m_state == TVXDataSetState::dsInsert) {
        // The new row is not in the table: deleting it only drops it.
        const int inserted = m_row;
        Cancel();
        std::vector<int> rest;
        // The rows below the dropped one move up by one: with the new row at 2, the rows 2 and 4
        // become just 3.
        for (int r : rows)
            if (r != inserted)
                rest.push_back(r > inserted ? r - 1 : r);
        rows = rest;
    } else if (m_state == TVXDataSetState::dsEdit) {
        Cancel();
    }
    // Sorted and without duplicates, each row is deleted once and the first entry is the topmost
    // row, which Reread needs below.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Positions outside the data set are skipped, so Delete on an empty one ends with rcOk and
    // without asking BeforeDelete.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= RecordCount(); }), rows.end());
    if (rows.empty())
        return rcOk;
    QString reason;
    // The handler is asked once for the whole set, not for each row; a refusal keeps all of them.
    if (BeforeDelete && !BeforeDelete(this, &reason))
        return Fail(rcRefused, reason.isEmpty() ? QStringLiteral("Der Datensatz wurde nicht gelöscht.") : reason);
    // The keys are gathered before the first row is deleted, since positions are valid only for
    // the rows as they were read.
    std::vector<std::vector<TVXValue>> keys;
    for (int r : rows)
        keys.push_back(KeyOf(r));
    try {
        TVXTransaction tx(m_db);
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        q->SetSqlText(QStringLiteral("DELETE FROM %1 WHERE %2").arg(Ident(m_table), KeyWhere(QStringLiteral("k"))));
        // One statement serves all rows, with only the key bound anew. If a row fails, the
        // exception skips the Commit for the whole set.
        for (const auto& key : keys) {
            BindKey(q.get(), key, QStringLiteral("k"));
            q->ExecSql();
        }
        tx.Commit();
    } catch (const EVXError& e) {
        return Fail(rcEngine, QStringLiteral("Der Datensatz konnte nicht gelöscht werden: %1").arg(e.Message()));
    }
    // The deleted keys cannot be found again, so the topmost deleted position is used: after
    // deleting rows 3 and 5 of eight, row 3 is current.
    Reread({}, rows.front());
    if (AfterDelete)
        AfterDelete(this);
    return rcOk;
}

void TVXTableDataSet::AddObserver(TVXDataSetObserver* o)
{
    // An observer added twice is kept once, so it gets each notice a single time.
    if (std::find(m_observers.begin(), m_observers.end(), o) == m_observers.end())
        m_observers.push_back(o);
}

void TVXTableDataSet::RemoveObserver(TVXDataSetObserver* o)
{
    // Removing an observer that was not added changes nothing.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), o), m_observers.end());
}

} // namespace px
