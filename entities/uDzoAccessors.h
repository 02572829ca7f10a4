#pragma once
// Typed column accessors of table objects: Get<Column>/Set<Column> on the current row's property.
#include "data/dzo/uBaseDZO.h"

#define PX_DZO_TEXT(Col)                                                                                              \
    QString Get##Col() { return PropByName(QStringLiteral(#Col))->GetAsString(); }                                   \
    void Set##Col(const QString& v) { PropByName(QStringLiteral(#Col))->SetAsString(v); }
#define PX_DZO_INT(Col)                                                                                               \
    int Get##Col() { return PropByName(QStringLiteral(#Col))->GetAsInteger(); }                                      \
    void Set##Col(int v) { PropByName(QStringLiteral(#Col))->SetAsInteger(v); }
#define PX_DZO_FLOAT(Col)                                                                                             \
    double Get##Col() { return PropByName(QStringLiteral(#Col))->GetAsFloat(); }                                     \
    void Set##Col(double v) { PropByName(QStringLiteral(#Col))->SetAsFloat(v); }
#define PX_DZO_BOOL(Col)                                                                                              \
    bool Get##Col() { return PropByName(QStringLiteral(#Col))->GetAsBoolean(); }                                     \
    void Set##Col(bool v) { PropByName(QStringLiteral(#Col))->SetAsBoolean(v); }
#define PX_DZO_DATE(Col)                                                                                              \
    double Get##Col() { return PropByName(QStringLiteral(#Col))->GetAsDateTime(); }                                  \
    void Set##Col(double v) { PropByName(QStringLiteral(#Col))->SetAsDateTime(v); }
