/*
 * Connects the BDE kinds of database and adapts statements to each of them. ApplyParams sorts the
 * configured lines into database name, driver name and the rest; EngineParam and EngineTarget read
 * that rest, so it has to run before them. SetParam and Fail choose conversions and error codes by
 * the database's type name. ODA databases also enter their alias in a set shared by the whole
 * process.
 */
#include "data/sql/uVXSqlBDE.h"

#include "data/sql/uVXSqlADO.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

namespace px {

namespace {
QSet<QString>& Aliases()
{
    static QSet<QString> aliases;
    return aliases;
}
} // namespace

QString TVXDatabaseBDE::EngineParam(const QString& name) const
{
    for (const QString& line : m_engineParams) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void TVXDatabaseBDE::ApplyParams()
{
    // Cleared first, since a later connect applies the parameters again and would otherwise append
    // the same lines twice.
    m_engineParams.clear();
    for (const QString& line : Params()) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq > 0 ? line.left(eq) : line;
        if (key.compare(QLatin1String("DatabaseName"), Qt::CaseInsensitive) == 0)
            m_databaseName = line.mid(eq + 1);
        else if (key.compare(QLatin1String("DriverName"), Qt::CaseInsensitive) == 0)
            m_driverName = line.mid(eq + 1);
        else
            m_engineParams << line;
    }
}

EEngineError TVXDatabaseBDE::ConnectError(const EngineFailure& e) const
{
    return EEngineError(QStringLiteral("EDBEngineError"), e.text, e.native, false);
}

TVXSqlBase* TVXDatabaseBDE::CreateSql()
{
    return new TVXSqlBDE(this);
}

// ---- ODA

TVXDatabaseODA::~TVXDatabaseODA()
{
    // An alias that is still set means the database is destroyed while connected; DoSetConnected
    // empties it on disconnect and after a failed connect.
    if (!m_alias.isEmpty())
        Aliases().remove(m_alias.toLower());
}

bool TVXDatabaseODA::AliasExists(const QString& name)
{
    return Aliases().contains(name.toLower());
}

void TVXDatabaseODA::DoSetConnected(bool value)
{
    if (value == GetConnected())
        return;
    if (value) {
        // The parameters come first because they supply the database name, which becomes the
        // alias. The alias is entered before the engine connects and taken out again if that
        // throws.
        ApplyParams();
        m_alias = m_databaseName;
        Aliases().insert(m_alias.toLower());
        try {
            TVXDatabaseBDE::DoSetConnected(true);
        } catch (...) {
            Aliases().remove(m_alias.toLower());
            m_alias.clear();
            throw;
        }
    } else {
        TVXDatabaseBDE::DoSetConnected(false);
        Aliases().remove(m_alias.toLower());
        m_alias.clear();
    }
}

// ---- IBS

TVXSqlBase* TVXDatabaseIBS::CreateSql()
{
    return new TVXSqlIBS(this);
}

TVXDatabaseEngine::Target TVXDatabaseIBS::EngineTarget() const
{
    // An empty entry counts as a missing one, so the choice falls from the server to the database
    // name and then to the data file, and from an empty password to the key.
    QString file = EngineParam(QStringLiteral("SERVER NAME"));
    if (file.isEmpty())
        file = EngineParam(QStringLiteral("DATABASE NAME"));
    if (file.isEmpty())
        file = DataFile();
    const QString password = EngineParam(QStringLiteral("PASSWORD"));
    return {file, EngineParam(QStringLiteral("USER NAME")), password.isEmpty() ? Key() : password};
}

// ---- statements

void TVXSqlBDEBase::Fail(const QString& operation, const EngineFailure& e, bool withSql)
{
    const QString type = m_bdeDb->GetTypeName();
    int native = e.native;
    bool duplicate = false;
    // IBS keeps the engine's native code. For the other types a broken unique key becomes 3022,
    // yet only BDE with the MSACCESS driver records -2; ODA reports 3022 with -1.
    if (type == QLatin1String("IBS")) {
        duplicate = e.unique;
    } else if (e.unique) {
        native = kJetDuplicateKey;
        // ODA connections never report a duplicate key.
        duplicate = type == QLatin1String("BDE") && m_bdeDb->DriverName().toUpper() == QLatin1String("MSACCESS");
    }
    const EEngineError err(QStringLiteral("EDBEngineError"), e.text, native, duplicate);
    RecordError(operation, err, duplicate ? -2 : -1, withSql);
    throw err;
}

void TVXSqlBDEBase::SetParam(const QString& name, const QVariant& value, TFieldType type)
{
    QVariant v = value;
    const QString backend = m_bdeDb->GetTypeName();
    const bool dateType = type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime;
    // Dates for this type travel as day numbers. A string is passed on as it stands, and other
    // non-null values are taken as numbers already.
    if (backend == QLatin1String("BDE") && dateType) {
        if (v.typeId() == QMetaType::QDate)
            v = toDayNumber(v.toDate());
        else if (v.typeId() == QMetaType::QDateTime)
            v = toDayNumber(v.toDateTime());
        else if (!v.isNull() && v.typeId() != QMetaType::QString)
            v = v.toDouble();
    } else if (backend == QLatin1String("IBS") && type == TFieldType::ftBoolean && !v.isNull()) {
        v = v.toBool() ? 1 : 0;
    }
    TVXSqlBase::SetParam(name, v, type);
}

void TVXSqlBDE::AdaptSql()
{
    SetSql(AdaptToCharToStr(GetSql()));
}

QString AdaptToCharToCast(const QString& text)
{
    QString s = text;
    qsizetype pos;
    while ((pos = s.indexOf(QLatin1String("to_char"))) >= 0) {
        const qsizetype open = s.indexOf(QLatin1Char('('), pos);
        const qsizetype close = open < 0 ? -1 : s.indexOf(QLatin1Char(')'), open);
        if (close < 0)
            break;
        // Inserting comes before renaming because close is an index into the text as it was:
        // to_char(x) becomes to_char(x as Char(128)) and only then cast(x as Char(128)).
        s.insert(close, QStringLiteral(" as Char(128)"));
        const qsizetype first = s.indexOf(QLatin1String("to_char"), 0, Qt::CaseInsensitive);
        s.replace(first, 7, QStringLiteral("cast"));
    }
    return s;
}

void TVXSqlIBS::AdaptSql()
{
    SetSqlText(AdaptToCharToCast(SqlText()));
}

} // namespace px
