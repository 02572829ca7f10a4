#pragma once
// Typed column accessors of table objects: Get<Column>/Set<Column> on the current row's property.
// Properties are only ever added to an object, so each accessor keeps the one it found.
#include "data/dzo/uBaseDZO.h"

#define PX_DZO_PROP_(Col)                                                                                             \
    TVXProp* m_prop##Col = nullptr;                                                                                   \
    TVXProp* Prop##Col() { return m_prop##Col ? m_prop##Col : (m_prop##Col = PropByName(QStringLiteral(#Col))); }
#define PX_DZO_TEXT(Col)                                                                                              \
    PX_DZO_PROP_(Col)                                                                                                 \
    QString Get##Col() { return Prop##Col()->GetAsString(); }                                                        \
    void Set##Col(const QString& v) { Prop##Col()->SetAsString(v); }
#define PX_DZO_INT(Col)                                                                                               \
    PX_DZO_PROP_(Col)                                                                                                 \
    int Get##Col() { return Prop##Col()->GetAsInteger(); }                                                           \
    void Set##Col(int v) { Prop##Col()->SetAsInteger(v); }
#define PX_DZO_FLOAT(Col)                                                                                             \
    PX_DZO_PROP_(Col)                                                                                                 \
    double Get##Col() { return Prop##Col()->GetAsFloat(); }                                                          \
    void Set##Col(double v) { Prop##Col()->SetAsFloat(v); }
#define PX_DZO_BOOL(Col)                                                                                              \
    PX_DZO_PROP_(Col)                                                                                                 \
    bool Get##Col() { return Prop##Col()->GetAsBoolean(); }                                                          \
    void Set##Col(bool v) { Prop##Col()->SetAsBoolean(v); }
#define PX_DZO_DATE(Col)                                                                                              \
    PX_DZO_PROP_(Col)                                                                                                 \
    double Get##Col() { return Prop##Col()->GetAsDateTime(); }                                                       \
    void Set##Col(double v) { Prop##Col()->SetAsDateTime(v); }
