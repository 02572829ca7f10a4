/*
 * Converts dataset rows to DOM elements and reads such elements back into a TMemDataSet. Both
 * directions sort column types with KindOf, so a type is written and read in the same form.
 * Writing goes through RowElement and XmlWertText; reading goes through XmlTextWert into the
 * memory dataset's edit buffer, which reaches the records only on Post. RowElement and TMemDataSet
 * throw on misuse, and the functions that write or read rows turn such exceptions into an empty
 * element or false.
 */
#include "data/xml/uXmlDatensatz.h"

#include "base/NumberDate.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace px {

namespace {

// The text forms a value can take; several column types share one.
enum class Kind { Text, Int, Float, Bool, Date, Bytes };

// A type not listed here falls to Text and is written with QVariant::toString, so a new numeric,
// date or binary type has to be added to its group.
Kind KindOf(TFieldType t)
{
    switch (t) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint: return Kind::Int;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD: return Kind::Float;
    case TFieldType::ftBoolean: return Kind::Bool;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: return Kind::Date;
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic: return Kind::Bytes;
    default: return Kind::Text;
    }
}

// Chooses the shortest form that loses nothing: a day number n without a fraction gives only the
// date, n + 0.5 gives the date with "T12:00:00", and milliseconds are added only when they aren't
// zero. XmlTextWert tells the forms apart by length.
QString DateText(double dayNumber)
{
    const QDateTime dt = dateTimeFromDayNumber(dayNumber);
    const QTime t = dt.time();
    if (t.msecsSinceStartOfDay() == 0)
        return dt.date().toString(Qt::ISODate);
    return dt.toString(t.msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz") : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace

// ---------------------------------------------------------------------------------------- TMemDataSet

void TMemDataSet::AddField(const QString& name, TFieldType type, int size)
{
    // Records are as wide as the column list was when Append made them; a column added later would
    // be out of range in the older ones.
    if (Active())
        throw std::logic_error("TMemDataSet: columns are fixed while open");
    m_fields.push_back(TVXFieldDef{name, type, size});
}

int TMemDataSet::FieldIndex(const QString& name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Does nothing when already open, so FillMemDataFromXml can call it without losing records. Row -1
// stands for "no current record".
void TMemDataSet::Open()
{
    if (!Active()) {
        m_state = State::Browse;
        m_row = m_rows.empty() ? -1 : 0;
    }
}

// Drops the records and an unfinished edit but keeps the columns, so the dataset can be opened and
// filled again.
void TMemDataSet::Close()
{
    m_state = State::Inactive;
    m_rows.clear();
    m_buffer.clear();
    m_row = -1;
}

// m_row stays on the previous record until Post, so Cancel returns to it.
void TMemDataSet::Append()
{
    if (!Active())
        throw std::logic_error("TMemDataSet: not open");
    // A record still being inserted or edited is dropped, as a new one starts.
    m_buffer.assign(m_fields.size(), QVariant());
    m_state = State::Insert;
}

void TMemDataSet::Edit()
{
    if (m_state != State::Browse || m_row < 0)
        throw std::logic_error("TMemDataSet: no record to edit");
    // Works on a copy: the stored record is untouched until Post, and Cancel needs only to drop
    // the copy.
    m_buffer = m_rows[size_t(m_row)];
    m_state = State::Edit;
}

// An inserted record goes to the end, wherever the current row is, and becomes current: with two
// records present it gets index 2. Outside insert and edit state the call has no effect.
void TMemDataSet::Post()
{
    if (m_state == State::Insert) {
        m_rows.push_back(m_buffer);
        m_row = int(m_rows.size()) - 1;
    } else if (m_state == State::Edit) {
        m_rows[size_t(m_row)] = m_buffer;
    } else {
        return;
    }
    m_buffer.clear();
    m_state = State::Browse;
}

void TMemDataSet::Cancel()
{
    if (m_state == State::Insert || m_state == State::Edit) {
        m_buffer.clear();
        m_state = State::Browse;
    }
}

void TMemDataSet::MoveTo(int row)
{
    // The range is checked before Cancel, so a wrong row number leaves a running edit as it was.
    if (row < 0 || row >= RecordCount())
        throw std::out_of_range("TMemDataSet: no such record");
    Cancel();
    m_row = row;
}

QVariant TMemDataSet::Value(int col) const
{
    if (m_state == State::Insert || m_state == State::Edit)
        return m_buffer.at(size_t(col));
    return m_row < 0 ? QVariant() : ValueAt(m_row, col);
}

// Reads posted records, even while the same row is being edited. A negative index turns into a
// huge size_t, so at() throws std::out_of_range for it as well.
QVariant TMemDataSet::ValueAt(int row, int col) const
{
    return m_rows.at(size_t(row)).at(size_t(col));
}

// Stores the value unconverted; the caller has to pass the type that fits the column.
void TMemDataSet::SetValue(int col, const QVariant& value)
{
    if (m_state != State::Insert && m_state != State::Edit)
        throw std::logic_error("TMemDataSet: not in insert or edit state");
    m_buffer.at(size_t(col)) = value;
}

// ----------------------------------------------------------------------------------- value texts

QString XmlWertText(const QVariant& value, TFieldType type)
{
    // Null and empty text both give an empty string here. RowElement keeps them apart by writing
    // no element for Null.
    if (!value.isValid() || value.isNull())
        return {};
    switch (KindOf(type)) {
    case Kind::Int: return QString::number(value.toLongLong());
    case Kind::Float: return QLocale::c().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case Kind::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Date: return DateText(value.toDouble());
    case Kind::Bytes: return QString::fromLatin1(value.toByteArray().toBase64());
    case Kind::Text: break;
    }
    return value.toString();
}

// Assigns value only on success, so a failed call leaves the caller's variant alone. Empty text is
// refused for numbers, booleans and dates but accepted for bytes and texts.
bool XmlTextWert(const QString& text, TFieldType type, QVariant& value)
{
    bool ok = true;
    switch (KindOf(type)) {
    case Kind::Int: {
        const qlonglong v = text.trimmed().toLongLong(&ok);
        if (ok)
            value = v;
        return ok;
    }
    case Kind::Float: {
        const double v = QLocale::c().toDouble(text.trimmed(), &ok);
        // Qt parses "inf" and "nan" as valid doubles, so ok alone would let them through.
        if (ok && std::isfinite(v))
            value = v;
        return ok && std::isfinite(v);
    }
    case Kind::Bool: {
        const QString t = text.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") || t == QLatin1String("-1"))
            value = true;
        else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
            value = false;
        else
            return false;
        return true;
    }
    case Kind::Date: {
        const QString t = text.trimmed();
        // "yyyy-MM-dd" has exactly 10 characters, while the forms with a time have 19 or 23.
        if (t.size() == 10) {
            const QDate d = QDate::fromString(t, Qt::ISODate);
            if (!d.isValid())
                return false;
            value = toDayNumber(d);
            return true;
        }
        const QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (!dt.isValid())
            return false;
        value = toDayNumber(dt);
        return true;
    }
    case Kind::Bytes: {
        // Without the abort option Qt skips illegal characters and returns wrong bytes. With it,
        // line breaks inside the Base64 text are refused too.
        const auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!r)
            return false;
        value = *r;
        return true;
    }
    case Kind::Text: break;
    }
    value = text;
    return true;
}

// ------------------------------------------------------------------------------------ rows to XML

namespace {

QDomElement RowElement(QDomDocument& doc, const TVXDataSet& ds, const QString& name)
{
    if (name.isEmpty())
        throw std::invalid_argument("no element name");
    QDomElement row = doc.createElement(name);
    for (int c = 0; c < ds.FieldCount(); ++c) {
        const TVXField f = ds.Field(c);
        if (f.IsNull())
            continue;
        QDomElement col = doc.createElement(f.FieldName());
        // Under a strict invalid-data policy Qt returns a null element for a name that XML doesn't
        // allow. Without this check the column would be dropped silently.
        if (col.isNull())
            throw std::invalid_argument("column name is no element name");
        // Informative for other readers; XmlNachDatensatz goes by the type of its own column.
        col.setAttribute(QStringLiteral("Datatype"), int(f.DataType()));
        col.appendChild(doc.createTextNode(XmlWertText(f.Value(), f.DataType())));
        row.appendChild(col);
    }
    return row;
}

} // namespace

void DatensatzNachXml(QDomDocument& doc, const TVXDataSet& ds, const QString& elementName, QDomElement& out)
{
    // Cleared first, so an element the caller reuses can't still show an earlier row. The new
    // element isn't attached to the document; the caller appends it.
    out = QDomElement();
    try {
        if (ds.RecordCount() <= 0)
            return;
        out = RowElement(doc, ds, elementName);
    } catch (const std::exception&) {
        out = QDomElement();
    }
}

void BSE_DatasetSchreiben(QDomDocument& doc, TVXDataSet& ds, const QString& listName, QDomElement& out)
{
    out = QDomElement();
    try {
        if (listName.isEmpty())
            return;
        QDomElement list = doc.createElement(listName);
        // No rows still gives a list element, just without children, so the caller can tell
        // "empty" from the null element of an error.
        if (ds.RecordCount() > 0) {
            ds.First();
            while (!ds.Eof()) {
                list.appendChild(RowElement(doc, ds, QStringLiteral("Datensatz")));
                ds.Next();
            }
        }
        // Handed out only when complete: one row that throws discards the whole list. Afterwards
        // the dataset stands at its end.
        out = list;
    } catch (const std::exception&) {
        out = QDomElement();
    }
}

void BSE_DatasetSchreiben(QDomDocument& doc, TVXSqlBase& sql, const QString& listName, QDomElement& out)
{
    out = QDomElement();
    try {
        if (!sql.GetActive())
            sql.Open();
    } catch (const std::exception&) {
        return;
    }
    BSE_DatasetSchreiben(doc, *sql.GetDataSet(), listName, out);
}

// ------------------------------------------------------------------------------------ XML to rows

bool XmlNachDatensatz(const QDomNode& row, TMemDataSet& mem)
{
    try {
        if (row.isNull() || !row.isElement() || !mem.Active())
            return false;
        // In browse state the function edits and posts the current row itself. If the caller has
        // already begun an insert or edit, Post and Cancel stay with the caller.
        const bool ownEdit = mem.GetState() == TMemDataSet::State::Browse;
        if (ownEdit)
            mem.Edit();
        const QDomElement e = row.toElement();
        for (int c = 0; c < int(mem.Fields().size()); ++c) {
            const TVXFieldDef& f = mem.Fields()[size_t(c)];
            // The tag must match the column name exactly, case included, unlike in FieldIndex.
            const QDomElement child = e.firstChildElement(f.name);
            if (child.isNull())
                continue;
            QVariant v;
            // Columns before the bad one are already in the buffer, so a caller that began the
            // edit must cancel it, as FillMemDataFromXml does.
            if (!XmlTextWert(child.text(), f.type, v)) {
                if (ownEdit)
                    mem.Cancel();
                return false;
            }
            mem.SetValue(c, v);
        }
        if (ownEdit)
            mem.Post();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool FillMemDataFromXml(const QDomNode& list, TMemDataSet& mem)
{
    try {
        if (list.isNull())
            return false;
        mem.Open();
        bool all = true;
        // The tag of a child isn't checked, but a node that isn't an element, such as an XML
        // comment, counts as a failed record. Reading goes on after a failure, so the good records
        // are still appended.
        for (QDomNode n = list.firstChild(); !n.isNull(); n = n.nextSibling()) {
            mem.Append();
            if (XmlNachDatensatz(n, mem)) {
                mem.Post();
            } else {
                mem.Cancel();
                all = false;
            }
        }
        return all;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace px
