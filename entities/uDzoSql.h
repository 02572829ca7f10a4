#pragma once
// Statements with bound values on a table object's statement: the text carries only placeholders,
// every value from callers travels as a parameter.
#include "data/sql/uVXSqlBase.h"

#include <QList>
#include <QVariant>
#include <initializer_list>
#include <memory>

namespace px::entities {

struct TBoundValue {
    QString name;
    QVariant value;
    TFieldType type;
};

inline TBoundValue BindText(const QString& name, const QString& v) { return {name, v, TFieldType::ftString}; }
inline TBoundValue BindInt(const QString& name, int v) { return {name, v, TFieldType::ftInteger}; }
inline TBoundValue BindFloat(const QString& name, double v) { return {name, v, TFieldType::ftFloat}; }
inline TBoundValue BindDate(const QString& name, double dayNumber) { return {name, dayNumber, TFieldType::ftFloat}; }

// A statement of its own, named for traces; prepared at once when a text is given.
std::unique_ptr<TVXSqlBase> NamedSql(TVXDatabase* db, const QString& name, const QString& text = QString());

// Closes, sets text and values, opens and moves to the first row; True when there is a row.
bool OpenBound(TVXSqlBase* sql, const QString& text, std::initializer_list<TBoundValue> values);
// The same for a statement without rows; closes it afterwards.
void ExecBound(TVXSqlBase* sql, const QString& text, std::initializer_list<TBoundValue> values);
// The same with values gathered at run time, for statements whose conditions vary.
bool OpenBound(TVXSqlBase* sql, const QString& text, const QList<TBoundValue>& values);
void ExecBound(TVXSqlBase* sql, const QString& text, const QList<TBoundValue>& values);
// The first column of the first row as a number, or the default when there is no row or it is empty.
double FirstFloat(TVXSqlBase* sql, const QString& text, std::initializer_list<TBoundValue> values, double def);
// Index statements a table object runs when it opens a file. A file that cannot take them (read-only)
// works on, only slower: the failure is logged under owner.
void EnsureIndexes(TVXDatabase* db, std::initializer_list<const char*> statements, const QString& owner);

} // namespace px::entities
