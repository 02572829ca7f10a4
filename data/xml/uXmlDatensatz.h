#pragma once
// Table rows as XML: one row becomes an element with one child per non-null column (named like the
// column, attribute "Datatype" = the column's field-type number), a dataset becomes a list of
// "Datensatz" elements, and such a list fills a memory dataset. The caller owns and saves the document.
//
// Values are written in one invariant form, shared with the receipt quick-entry program, never in the
// user's regional format:
// - integers: decimal digits with a leading "-" when negative;
// - floating point, currency and decimals: C locale, "." as decimal point, no group separators, the
//   shortest text that reads back to the same double ("7.5", "-0.01", "1e+20");
// - booleans: "True" or "False" (reading also takes "1", "-1" and "0");
// - dates and times (day numbers): ISO 8601 "yyyy-MM-dd" for a whole day, "yyyy-MM-ddTHH:mm:ss" with
//   time, ".zzz" appended when there are milliseconds;
// - bytes: Base64;
// - texts: as they are.
#include "data/sql/uVXSqlBase.h"

#include <QDomDocument>
#include <QDomElement>
#include <QVariant>
#include <vector>

namespace px {

// A dataset held in memory, filled from XML: columns set before opening, records appended, filled and
// posted (or cancelled) one at a time. Values are typed by their column: texts, qlonglong, double
// (also day numbers), bool, QByteArray; Null is an invalid variant.
class TMemDataSet {
public:
    enum class State { Inactive, Browse, Insert, Edit };

    void AddField(const QString& name, TFieldType type, int size = 0);
    const std::vector<TVXFieldDef>& Fields() const { return m_fields; }
    int FieldIndex(const QString& name) const; // -1 when missing, without regard to case

    void Open();
    void Close();
    bool Active() const { return m_state != State::Inactive; }
    State GetState() const { return m_state; }

    void Append();   // a new record in insert state, all columns Null
    void Edit();     // the current record in edit state
    void Post();
    void Cancel();

    int RecordCount() const { return int(m_rows.size()); }
    int RecNo() const { return m_row; }
    void MoveTo(int row);
    QVariant Value(int col) const;            // the current record (the edit buffer while editing)
    QVariant ValueAt(int row, int col) const;
    void SetValue(int col, const QVariant& value);

private:
    std::vector<TVXFieldDef> m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    std::vector<QVariant> m_buffer;
    State m_state = State::Inactive;
    int m_row = -1;
};

// The invariant text of a value of the given column type, and back (False when the text doesn't fit).
QString XmlWertText(const QVariant& value, TFieldType type);
bool XmlTextWert(const QString& text, TFieldType type, QVariant& value);

// The row element of the dataset's current row; an empty element on any error.
void DatensatzNachXml(QDomDocument& doc, const TVXDataSet& ds, const QString& elementName, QDomElement& out);
// The list element with one "Datensatz" per row, from the first row on; opens the statement when it
// isn't active. An empty element on any error.
void BSE_DatasetSchreiben(QDomDocument& doc, TVXSqlBase& sql, const QString& listName, QDomElement& out);
void BSE_DatasetSchreiben(QDomDocument& doc, TVXDataSet& ds, const QString& listName, QDomElement& out);
// Sets every column that has a child element of its name on the memory dataset's current record
// (the record being inserted, or the current row, which is then posted); other columns keep their value.
bool XmlNachDatensatz(const QDomNode& row, TMemDataSet& mem);
// Appends one record per child of the list node; a record that can't be filled is not posted and makes
// the result False. Opens the dataset when it isn't active.
bool FillMemDataFromXml(const QDomNode& list, TMemDataSet& mem);

} // namespace px
