#pragma once
// The property bag: the typed values of a table object's current row, one property per column, with
// modified flags and the callbacks through which the owner takes its edit lock.
#include "data/sql/uVXSqlBase.h"

#include <QHash>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace px {

class TVXProps;

enum class TVXValueType { Text, Integer, Boolean, Float, DateTime };

class TVXProp {
public:
    TVXProp(const QString& fieldName, const QString& tableName, int size, TFieldType fieldType, TVXProps* owner);
    virtual ~TVXProp();
    TVXProp(const TVXProp&) = delete;
    TVXProp& operator=(const TVXProp&) = delete;

    virtual QString ClassName() const = 0;

    bool GetAsBoolean() const;
    double GetAsDateTime() const; // day number
    double GetAsFloat() const;
    int GetAsInteger() const;
    QString GetAsString() const;
    QVariant GetValue() const { return m_value; }
    const QVariant& Value() const { return m_value; }
    TVXValueType GetVarType() const { return m_valueType; }

    // A value of the property's own type skips the conversion of SetValue, to the same effect.
    void SetAsBoolean(bool v);
    void SetAsDateTime(double dayNumber);
    void SetAsFloat(double v);
    void SetAsInteger(int v);
    // Empty text clears the property (the column is written as NULL).
    void SetAsString(const QString& v);
    void SetValue(const QVariant& v);
    void Clear();
    bool IsNull() const { return !m_value.isValid() || m_value.isNull(); }

    TFieldType FieldType() const { return m_fieldType; }
    const QString& FieldName() const { return m_fieldName; }
    const QString& TableName() const { return m_tableName; }
    int Size() const { return m_size; }
    bool Modified() const { return m_modified; }
    void SetModified(bool v);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool v) { m_readOnly = v; }

private:
    friend class TVXProps;
    QVariant Convert(const QVariant& v) const;
    // Stores a value that is already of the stored type (metaType) unless it equals the stored one.
    template <class T>
    void SetEigenen(const T& v, int metaType);
    void CheckWritable();
    void Changed();

    TFieldType m_fieldType;
    bool m_modified = false;
    QString m_fieldName;
    TVXProps* m_owner;
    bool m_readOnly = false;
    int m_size;
    QString m_tableName;
    QVariant m_value; // invalid = empty
    TVXValueType m_valueType;
};

class TVXStringProp : public TVXProp {
public:
    using TVXProp::TVXProp;
    QString ClassName() const override { return QStringLiteral("TVXStringProp"); }
};
class TVXIntegerProp : public TVXProp {
public:
    using TVXProp::TVXProp;
    QString ClassName() const override { return QStringLiteral("TVXIntegerProp"); }
};
class TVXBooleanProp : public TVXProp {
public:
    using TVXProp::TVXProp;
    QString ClassName() const override { return QStringLiteral("TVXBooleanProp"); }
};
class TVXFloatProp : public TVXProp {
public:
    using TVXProp::TVXProp;
    QString ClassName() const override { return QStringLiteral("TVXFloatProp"); }
};
class TVXDateTimeProp : public TVXProp {
public:
    using TVXProp::TVXProp;
    QString ClassName() const override { return QStringLiteral("TVXDateTimeProp"); }
};

using TVXPropEvent = std::function<void(TVXProp*)>;

class TVXProps {
public:
    explicit TVXProps(const QString& name);
    ~TVXProps();
    TVXProps(const TVXProps&) = delete;
    TVXProps& operator=(const TVXProps&) = delete;

    TVXPropEvent OnChange;
    TVXPropEvent OnBeforeChange;

    const QString& Name() const { return m_name; }
    QString ClassName() const { return QStringLiteral("TVXProps"); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool v) { m_readOnly = v; }

    // Which property class a field type gets; unsupported types raise uVXProps03.
    enum class PropClass { String, Integer, Boolean, Float, DateTime };
    PropClass PropClassFor(TFieldType type) const;
    TVXProp* AddProp(const QString& fieldName, TFieldType type, int size, const QString& tableName);
    void DefineFromFields(TVXSqlBase* query, const QString& tableName, const QString& excluded);
    void LoadValues(TVXSqlBase* query);
    void ClearValues();
    void ClearDefinition();
    void ClearModified();
    bool GetModified() const;

    TVXProp* FindProp(const QString& name) const;
    int IndexOfName(const QString& name) const;
    int GetCount() const { return int(m_props.size()); }
    TVXProp* GetItem(int i) const { return m_props[size_t(i)].get(); }
    TVXProp* PropByName(const QString& name) const;

    void LockLoad(bool on);

private:
    friend class TVXProp;
    std::vector<std::unique_ptr<TVXProp>> m_props; // sorted by name without regard to case
    QString m_name;
    bool m_readOnly = false;
    int m_loadLock = 0;
    bool m_changeDetached = false;
    // The property of each column of the result last loaded, valid for that result's layout.
    std::vector<TVXProp*> m_loadMap;
    quint64 m_loadLayout = 0;
    // Properties found by a name written in the code: its text stays at one address for good.
    mutable QHash<const QChar*, TVXProp*> m_literale;
};

} // namespace px
