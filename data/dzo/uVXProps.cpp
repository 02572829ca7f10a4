/*
 * Keeps a set of named, typed values, one property per column, and converts between the types on
 * writing and reading. Properties come from AddProp, directly or by way of DefineFromFields, and
 * stay sorted by name without regard to case, which the lookup relies on. A setter converts the
 * value, compares it with the stored one, passes the write check and then reports the change to
 * the owner. LoadValues goes past that path and writes the stored values directly, so a loaded row
 * counts as unmodified. Properties read the owner's load lock, read-only flag and callbacks, which
 * makes these shared state of the whole set.
 */
#include "data/dzo/uVXProps.h"

#include "base/NumberDate.h"
#include "data/dzo/uKeyValue.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace px {

namespace {

// Marked as not returning, so a caller needs no value of its own after a failed conversion. Both
// texts are filled in by one arg call: chained calls would replace a "%2" that happens to stand in
// the value itself.
[[noreturn]] void ConvertError(const QString& text, const char* what)
{
    throw EVXError(QStringLiteral("EVariantTypeCastError"),
                   QStringLiteral("Der Variant-Wert '%1' kann nicht in den Typ (%2) konvertiert werden").arg(text, QLatin1String(what)));
}

// Numbers in texts follow the program's format (decimal comma); a text without comma is read plainly.
bool TextToDouble(const QString& text, double& out)
{
    // With a comma present, points are thousands separators: "1.234,5" becomes "1234.5". Without
    // one a point is the decimal point, so "1.234" is read as 1.234 and not as 1234.
    QString t = text.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    out = t.toDouble(&ok);
    return ok;
}

// "True"/"False" in any case, else a number (non-zero is true); anything else cannot be converted.
bool TextToBoolean(const QString& text)
{
    const QString s = text.trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // A number counts by its value, so "-1" and "0,5" are true and "0" is false. Empty text is no
    // number either and ends in the conversion error.
    double d = 0;
    if (!TextToDouble(s, d))
        ConvertError(s, "Boolean");
    return d != 0.0;
}

// Shares the number format of the key-value records, so 1234.5 gives "1234,5" with no thousands
// point. TextToDouble reads that text back through its comma branch.
QString DoubleToText(double v)
{
    return tKeyValueBearbeitung::FloatToText(v);
}

// Runs in the constructor's initializer list, before the type has been checked, so it must return
// something for an unsupported type as well. Text is that fallback, and the constructor body then
// rejects the type.
TVXValueType ValueTypeFor(TFieldType t)
{
    switch (t) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger: return TVXValueType::Integer;
    case TFieldType::ftBoolean: return TVXValueType::Boolean;
    case TFieldType::ftFloat: return TVXValueType::Float;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: return TVXValueType::DateTime;
    default: return TVXValueType::Text;
    }
}

// Must list the same field types as PropClassFor. A new type needs its case here, there and in
// ValueTypeFor; left out of the last, it would silently be kept as text.
bool Supported(TFieldType t)
{
    switch (t) {
    case TFieldType::ftString:
    case TFieldType::ftBlob:
    case TFieldType::ftMemo:
    case TFieldType::ftWideString:
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftBoolean:
    case TFieldType::ftFloat:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: return true;
    default: return false;
    }
}

// Reads a date with an optional time after a space into days, the time being the fraction: 6:00 is
// 21600000 of 86400000 ms, so 0.25 is added. A bad date or a bad time clears ok and returns 0, so
// the caller must test ok, not the result.
double DateTextToDayNumber(const QString& text, bool& ok)
{
    const QString t = text.trimmed();
    const QString datePart = t.section(QLatin1Char(' '), 0, 0);
    const QDate d = parseDate(datePart);
    ok = d.isValid();
    if (!ok)
        return 0;
    double v = toDayNumber(d);
    const QString timePart = t.section(QLatin1Char(' '), 1, 1);
    if (!timePart.isEmpty()) {
        // Two colons mean that seconds are given; any other count is tried as hours and minutes.
        // The single H accepts hours without a leading zero.
        const QTime tm = QTime::fromString(timePart, timePart.count(QLatin1Char(':')) == 2 ? QStringLiteral("H:mm:ss") : QStringLiteral("H:mm"));
        if (!tm.isValid()) {
            ok = false;
            return 0;
        }
        v += tm.msecsSinceStartOfDay() / 86400000.0;
    }
    return v;
}

} // namespace

// ---------------------------------------------------------------- property

TVXProp::TVXProp(const QString& fieldName, const QString& tableName, int size, TFieldType fieldType, TVXProps* owner)
    : m_fieldType(fieldType), m_fieldName(fieldName), m_owner(owner), m_size(size), m_tableName(tableName),
      m_valueType(ValueTypeFor(fieldType))
{
    // Throwing from the constructor means that no property of an unsupported type can exist, so
    // later switches on the value type need not expect one.
    if (!Supported(fieldType))
        throw EVXError(QStringLiteral("EVXProps"),
                       QStringLiteral("uVXProps02: %1/%2 (%3): nicht unterstützter FeldTyp %4")
                           .arg(QStringLiteral("TVXProp"), fieldName, tableName)
                           .arg(int(fieldType)));
}

TVXProp::~TVXProp() = default;

// Brings a value into the one type this property stores, so that SetValue can compare like with
// like. Invalid and null input both give an invalid QVariant, the form in which null is stored.
// Text that does not fit throws before anything has been changed.
QVariant TVXProp::Convert(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const int t = v.typeId();
    switch (m_valueType) {
    case TVXValueType::Text:
        // Doubles and truth values are handled before the general toString, which would write a
        // decimal point and a lower-case "true".
        if (t == QMetaType::Double)
            return DoubleToText(v.toDouble());
        if (t == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (t == QMetaType::QDate)
            return formatDate(v.toDate());
        return v.toString();
    case TVXValueType::Integer: {
        if (t == QMetaType::QString) {
            bool ok = false;
            // Text must be a whole number: " 12 " gives 12, while "12,5" is refused and not
            // rounded.
            const int i = v.toString().trimmed().toInt(&ok);
            if (!ok)
                ConvertError(v.toString(), "Integer");
            return i;
        }
        // True is -1 as a number, here and in the Float case, and the getters use the same value.
        // Code that compares with 1 would miss it.
        if (t == QMetaType::Bool)
            return v.toBool() ? -1 : 0;
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives
        // -3. A plain cast would cut the decimals off.
        if (t == QMetaType::Double)
            return int(std::llround(v.toDouble()));
        return int(v.toLongLong());
    }
    case TVXValueType::Boolean: {
        if (t == QMetaType::QString)
            return TextToBoolean(v.toString());
        return v.toDouble() != 0.0 || (t == QMetaType::Bool && v.toBool());
    }
    case TVXValueType::Float: {
        if (t == QMetaType::QString) {
            double d = 0;
            if (!TextToDouble(v.toString(), d))
                ConvertError(v.toString(), "Double");
            return d;
        }
        if (t == QMetaType::Bool)
            return v.toBool() ? -1.0 : 0.0;
        return v.toDouble();
    }
    case TVXValueType::DateTime: {
        if (t == QMetaType::QDate)
            return toDayNumber(v.toDate());
        if (t == QMetaType::QDateTime)
            return toDayNumber(v.toDateTime());
        if (t == QMetaType::QString) {
            bool ok = false;
            // Text is tried as a date first and then as a plain day number; only when both fail is
            // it an error. The second attempt overwrites the 0 left by the first.
            double d = DateTextToDayNumber(v.toString(), ok);
            if (!ok && !TextToDouble(v.toString(), d))
                ConvertError(v.toString(), "Date");
            return d;
        }
        return v.toDouble();
    }
    }
    return v;
}

// Decides whether a write may go on. A writable property calls OnBeforeChange while the old value
// is still in place, so an exception from the handler stops the change. A property protected by
// itself or by its owner throws. Under the load lock both cases pass without a callback or an
// error. Without an owner, only the property's own flag counts.
void TVXProp::CheckWritable()
{
    const bool locked = m_owner && m_owner->m_loadLock > 0;
    if (!m_readOnly && !(m_owner && m_owner->m_readOnly)) {
        if (m_owner && !locked && m_owner->OnBeforeChange)
            m_owner->OnBeforeChange(this);
        return;
    }
    if (!locked)
        throw EVXError(QStringLiteral("EVXProps"),
                       QStringLiteral("uVXProps01: %1/%2: Property ist schreibgeschützt").arg(ClassName(), m_fieldName));
}

// To be called after the new value is stored, so that OnChange sees the new value and the modified
// flag. Detaching suppresses the callback but not the flag.
void TVXProp::Changed()
{
    m_modified = true;
    if (m_owner && !m_owner->m_changeDetached && m_owner->OnChange)
        m_owner->OnChange(this);
}

// The order matters. Conversion comes first, so unsuitable text throws before OnBeforeChange is
// called. The comparison comes next, so writing the value already held is no change and raises no
// error even on a protected property. The types are compared too, because QVariant can call an int
// and a double equal.
void TVXProp::SetValue(const QVariant& v)
{
    const QVariant converted = Convert(v);
    if (converted.isValid() && m_value.isValid() && converted.typeId() == m_value.typeId() && converted == m_value)
        return;
    if (!converted.isValid() && !m_value.isValid())
        return;
    CheckWritable();
    m_value = converted;
    Changed();
}

// Shortcut for a value already in the stored type, which needs no Convert. T must be the C++ type
// that metaType names, since the stored data is read through a plain pointer cast; the type test
// in front keeps that cast valid. A null value has no such type, so writing 0 or False over null
// counts as a change.
template <class T>
void TVXProp::SetEigenen(const T& v, int metaType)
{
    // As SetValue: an equal value of the same type is no change.
    if (m_value.typeId() == metaType && *static_cast<const T*>(m_value.constData()) == v)
        return;
    CheckWritable();
    m_value = QVariant(v);
    Changed();
}

// Empty text means null for each value type. Passed on to SetValue, it would fail to convert for a
// number and be kept as an empty string for a text.
void TVXProp::SetAsString(const QString& v)
{
    if (v.isEmpty())
        Clear();
    else if (m_valueType == TVXValueType::Text)
        SetEigenen(v, QMetaType::QString);
    else
        SetValue(QVariant(v));
}

// A date is stored as its day number, so writing one is the same as writing a double. In a text
// property it therefore ends up as number text, which GetAsDateTime can read back.
void TVXProp::SetAsDateTime(double dayNumber)
{
    SetAsFloat(dayNumber);
}

// Float and DateTime both hold a double and take the shortcut; other types go through Convert,
// where 2.5 becomes 3 in an integer property.
void TVXProp::SetAsFloat(double v)
{
    if (m_valueType == TVXValueType::Float || m_valueType == TVXValueType::DateTime)
        SetEigenen(v, QMetaType::Double);
    else
        SetValue(QVariant(v));
}

void TVXProp::SetAsInteger(int v)
{
    if (m_valueType == TVXValueType::Integer)
        SetEigenen(v, QMetaType::Int);
    else
        SetValue(QVariant(v));
}

void TVXProp::SetAsBoolean(bool v)
{
    if (m_valueType == TVXValueType::Boolean)
        SetEigenen(v, QMetaType::Bool);
    else
        SetValue(QVariant(v));
}

// The write check comes before the null test, so a protected property throws even when there is
// nothing to clear. The modified flag and OnChange follow only when a value was really removed.
void TVXProp::Clear()
{
    CheckWritable();
    if (IsNull())
        return;
    m_value = QVariant();
    Changed();
}

// Setting the flag counts as a write: it passes the same check, with the same callback and the
// same error, even when the flag is only being taken back.
void TVXProp::SetModified(bool v)
{
    CheckWritable();
    m_modified = v;
}

QString TVXProp::GetAsString() const
{
    if (IsNull())
        return {};
    switch (m_valueType) {
    case TVXValueType::Float: return DoubleToText(m_value.toDouble());
    case TVXValueType::Boolean: return m_value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TVXValueType::DateTime: {
        const double d = m_value.toDouble();
        // A day number without a fraction is shown as a date alone. With one, as in 45000.25, the
        // time is added, so midnight itself appears without a time.
        if (d == std::floor(d))
            return formatDate(d);
        return germanLocale().toString(dateTimeFromDayNumber(d), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    default: return m_value.toString();
    }
}

// Null reads as 0, so a caller that must tell the two apart has to ask IsNull first. Text that is
// no whole number throws, while a stored double is rounded as in Convert.
int TVXProp::GetAsInteger() const
{
    if (IsNull())
        return 0;
    switch (m_valueType) {
    case TVXValueType::Text: {
        bool ok = false;
        const int i = m_value.toString().trimmed().toInt(&ok);
        if (!ok)
            ConvertError(m_value.toString(), "Integer");
        return i;
    }
    case TVXValueType::Boolean: return m_value.toBool() ? -1 : 0;
    case TVXValueType::Float:
    case TVXValueType::DateTime: return int(std::llround(m_value.toDouble()));
    default: return m_value.toInt();
    }
}

// Null gives 0. For text both number formats of TextToDouble are accepted and anything else
// throws; the other types convert without an error.
double TVXProp::GetAsFloat() const
{
    if (IsNull())
        return 0.0;
    switch (m_valueType) {
    case TVXValueType::Text: {
        double d = 0;
        if (!TextToDouble(m_value.toString(), d))
            ConvertError(m_value.toString(), "Double");
        return d;
    }
    case TVXValueType::Boolean: return m_value.toBool() ? -1.0 : 0.0;
    default: return m_value.toDouble();
    }
}

double TVXProp::GetAsDateTime() const
{
    if (IsNull())
        return 0.0;
    // Only text needs the date parser, with the plain number as second attempt as in Convert. The
    // other types already hold a number, which is taken as the day number.
    if (m_valueType == TVXValueType::Text) {
        bool ok = false;
        double d = DateTextToDayNumber(m_value.toString(), ok);
        if (!ok && !TextToDouble(m_value.toString(), d))
            ConvertError(m_value.toString(), "Date");
        return d;
    }
    return GetAsFloat();
}

bool TVXProp::GetAsBoolean() const
{
    if (IsNull())
        return false;
    if (m_valueType == TVXValueType::Boolean)
        return m_value.toBool();
    if (m_valueType == TVXValueType::Text)
        return TextToBoolean(m_value.toString());
    return m_value.toDouble() != 0.0;
}

// ---------------------------------------------------------------- bag

TVXProps::TVXProps(const QString& name)
    : m_name(name)
{
}

TVXProps::~TVXProps()
{
    ClearDefinition();
}

// Chooses the property class and throws for a type that has none. AddProp calls it before creating
// anything, so the set is unchanged after the error.
TVXProps::PropClass TVXProps::PropClassFor(TFieldType type) const
{
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftBlob:
    case TFieldType::ftMemo:
    case TFieldType::ftWideString: return PropClass::String;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger: return PropClass::Integer;
    case TFieldType::ftBoolean: return PropClass::Boolean;
    case TFieldType::ftFloat: return PropClass::Float;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: return PropClass::DateTime;
    default:
        throw EVXError(QStringLiteral("EVXProps"), QStringLiteral("uVXProps03: %1/%2: nicht unterstützter FeldTyp %3")
                                                       .arg(ClassName(), m_name)
                                                       .arg(int(type)));
    }
}

// Creates the property and inserts it at its sorted place. The set owns it; the returned pointer
// stays valid when later insertions move the vector's entries, since only the owning pointers
// move. A name that differs only in case is a duplicate, and the new property is freed when the
// error is thrown.
TVXProp* TVXProps::AddProp(const QString& fieldName, TFieldType type, int size, const QString& tableName)
{
    std::unique_ptr<TVXProp> p;
    switch (PropClassFor(type)) {
    case PropClass::String: p = std::make_unique<TVXStringProp>(fieldName, tableName, size, type, this); break;
    case PropClass::Integer: p = std::make_unique<TVXIntegerProp>(fieldName, tableName, size, type, this); break;
    case PropClass::Boolean: p = std::make_unique<TVXBooleanProp>(fieldName, tableName, size, type, this); break;
    case PropClass::Float: p = std::make_unique<TVXFloatProp>(fieldName, tableName, size, type, this); break;
    case PropClass::DateTime: p = std::make_unique<TVXDateTimeProp>(fieldName, tableName, size, type, this); break;
    }
    auto it = std::lower_bound(m_props.begin(), m_props.end(), fieldName, [](const std::unique_ptr<TVXProp>& a, const QString& n) {
        return a->FieldName().compare(n, Qt::CaseInsensitive) < 0;
    });
    if (it != m_props.end() && (*it)->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
        throw EVXError(QStringLiteral("EStringListError"), QStringLiteral("Stringliste erlaubt keine Duplikate"));
    TVXProp* raw = p.get();
    m_props.insert(it, std::move(p));
    // Drops the remembered column layout. A column that had no property so far is noted as null in
    // the load map and would go on being skipped after its property was added.
    m_loadLayout = 0;
    return raw;
}

// Builds the definition once: with properties already present, or without an active query, nothing
// happens. The excluded names are separated by commas, may have spaces around them and match in
// any case. Two result columns of the same name end in AddProp's duplicate error, with the
// properties before it already added.
void TVXProps::DefineFromFields(TVXSqlBase* query, const QString& tableName, const QString& excluded)
{
    if (!query || !query->GetActive() || !m_props.empty())
        return;
    QStringList skip;
    for (const QString& s : excluded.split(QLatin1Char(','), Qt::SkipEmptyParts))
        skip << s.trimmed();
    for (const TVXFieldDef& f : query->GetFields()) {
        if (skip.contains(f.name, Qt::CaseInsensitive))
            continue;
        // Only plain strings pass on their size; for other types 0 is given.
        AddProp(f.name, f.type, f.type == TFieldType::ftString ? f.size : 0, tableName);
    }
}

// Fills the properties from the query's current row. All values are cleared first, so without a
// query or a row everything ends up null, and so does a property whose column is missing from the
// result.
void TVXProps::LoadValues(TVXSqlBase* query)
{
    // The earlier state is remembered and not simply set to false at the end, since the caller may
    // have detached the callbacks already. The lock is a counter for the same reason.
    const bool detached = m_changeDetached;
    m_changeDetached = true;
    ++m_loadLock;
    try {
        // Loading is no change: values are set directly, without the change protocol of SetValue.
        for (auto& p : m_props)
            if (p->m_value.isValid())
                p->m_value.clear();
        if (query && !m_props.empty() && query->HasRows()) {
            TVXDataSet* ds = query->GetDataSet();
            // Rows of one result share their columns: look the properties up once per result.
            if (m_loadLayout != ds->Layout() || m_loadMap.size() != size_t(ds->FieldCount())) {
                // The map needs one entry per column, null where there is no property, because the
                // loop below uses the column number as its index.
                m_loadMap.clear();
                for (const TVXFieldDef& f : ds->fields)
                    m_loadMap.push_back(FindProp(f.name));
                m_loadLayout = ds->Layout();
            }
            for (int c = 0; c < ds->FieldCount(); ++c) {
                TVXProp* p = m_loadMap[size_t(c)];
                if (!p)
                    continue;
                const TVXField f = ds->Field(c);
                // The value was cleared above, so skipping the column leaves the property null.
                if (f.IsNull())
                    continue;
                // The common pairs of column and property skip the round trip through Convert.
                const TVXValue::Kind k = f.Kind();
                switch (p->m_valueType) {
                case TVXValueType::Text:
                    if (k == TVXValue::Kind::Text) {
                        p->m_value = QVariant(f.AsString());
                        continue;
                    }
                    break;
                case TVXValueType::Integer:
                    if (k == TVXValue::Kind::Int) {
                        // Stored as int and not as the wide type delivered: the setters compare
                        // the type id, and another type would make an equal value look changed.
                        p->m_value = QVariant(int(f.AsLargeInt()));
                        continue;
                    }
                    break;
                case TVXValueType::Float:
                case TVXValueType::DateTime:
                    if (k == TVXValue::Kind::Float || k == TVXValue::Kind::Int) {
                        p->m_value = QVariant(f.AsFloat());
                        continue;
                    }
                    break;
                default: break;
                }
                // Mixed pairs end here, such as a text column for a number property. Convert may
                // throw, which the handler below has to expect.
                p->m_value = p->Convert(f.Value());
            }
        }
        // Reached only when every column was read. After an exception the modified flags keep
        // their state, while some values may already be loaded.
        for (auto& p : m_props)
            p->m_modified = false;
    } catch (...) {
        // Lock and detachment must be undone on this way out as well, or the properties would stay
        // writable despite their protection and report no changes.
        --m_loadLock;
        m_changeDetached = detached;
        throw;
    }
    --m_loadLock;
    m_changeDetached = detached;
}

// Unlike a load, this marks each property that had a value as modified, while one already null
// keeps its flag. Values are written directly, so neither the write check nor the callbacks come
// into play.
void TVXProps::ClearValues()
{
    const bool detached = m_changeDetached;
    m_changeDetached = true;
    ++m_loadLock;
    for (auto& p : m_props) {
        if (!p->IsNull()) {
            p->m_value.clear();
            p->m_modified = true;
        }
    }
    --m_loadLock;
    m_changeDetached = detached;
}

void TVXProps::ClearDefinition()
{
    m_loadLayout = 0;
    while (!m_props.empty())
        m_props.pop_back();
}

void TVXProps::ClearModified()
{
    // Inside a load the write check lets everything pass without a callback.
    const bool frei = m_loadLock > 0;
    // Outside a load the reset goes through SetModified, so a protected property that is modified
    // throws, and those after it keep their flag.
    for (auto& p : m_props)
        if (p->m_modified) {
            if (frei)
                p->m_modified = false;
            else
                p->SetModified(false);
        }
}

bool TVXProps::GetModified() const
{
    return std::any_of(m_props.begin(), m_props.end(), [](const auto& p) { return p->m_modified; });
}

namespace {

// QString::compare without regard to case, the same order, fast for the plain ASCII names columns
// have: looked up several times per field of every row an import writes.
int CompareOhneFall(const QString& a, const QString& b)
{
    const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = x[i], d = y[i];
        // Everything before this position was equal, so handing the whole comparison to Qt gives
        // the order the sorted list was built with.
        if (c >= 0x80 || d >= 0x80)
            return a.compare(b, Qt::CaseInsensitive);
        // Folding has to go to lower case. The underscore (95) lies between "Z" (90) and "a" (97),
        // so folding upwards would place "A_B" after "AXB", while the list has it before, and the
        // binary search would miss names.
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (d >= u'A' && d <= u'Z')
            d = char16_t(d + 32);
        if (c != d)
            return c < d ? -1 : 1;
    }
    // With an equal beginning the shorter name comes first, "ART" before "ARTIKEL".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

// Binary search, correct only while the comparison orders names exactly as AddProp did on
// insertion. The index holds until the next insertion, which can shift later entries.
int TVXProps::IndexOfName(const QString& name) const
{
    auto it = std::lower_bound(m_props.begin(), m_props.end(), name, [](const std::unique_ptr<TVXProp>& a, const QString& n) {
        return CompareOhneFall(a->FieldName(), n) < 0;
    });
    if (it != m_props.end() && CompareOhneFall((*it)->FieldName(), name) == 0)
        return int(it - m_props.begin());
    return -1;
}

TVXProp* TVXProps::FindProp(const QString& name) const
{
    // A literal has no header of its own; properties are only ever added, so what was found stays
    // (checked once more: text borrowed from elsewhere has no header either).
    const bool literal = !name.isNull() && !name.data_ptr().isMutable();
    if (literal)
        if (const auto it = m_literale.constFind(name.constData());
            it != m_literale.cend() && ((*it)->FieldName() == name || CompareOhneFall((*it)->FieldName(), name) == 0))
            return *it;
    const int i = IndexOfName(name);
    if (i < 0)
        return nullptr;
    TVXProp* p = m_props[size_t(i)].get();
    if (literal)
        m_literale.insert(name.constData(), p);
    return p;
}

// For names that must exist: a missing one throws with the set and the name in the message, where
// FindProp returns null.
TVXProp* TVXProps::PropByName(const QString& name) const
{
    TVXProp* p = FindProp(name);
    if (!p)
        throw EVXError(QStringLiteral("EVXProps"), QStringLiteral("uVXProps04: %1/%2: Property \"%3\" ist nicht definiert.")
                                                       .arg(ClassName(), m_name, name));
    return p;
}

// Locks are counted, so nested loads each release their own: from 2 the count goes to 1 and
// protection stays lifted. A release without a lock leaves it at 0. The lock lifts the write check
// and OnBeforeChange, but OnChange still fires unless changes are detached too.
void TVXProps::LockLoad(bool on)
{
    if (on)
        ++m_loadLock;
    else if (m_loadLock < 2)
        m_loadLock = 0;
    else
        --m_loadLock;
}

} // namespace px
