#include "base/uObjParam.h"

#include "base/ExceptionLog.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

#include <QFile>
#include <memory>

namespace px {

namespace {

// Name part of an entry ends at its first "=".
bool matches(const QString& entryUpper, const QString& nameUpper)
{
    if (!entryUpper.startsWith(nameUpper))
        return false;
    const qsizetype eq = entryUpper.indexOf(QLatin1Char('='));
    if (eq < 0)
        return entryUpper == nameUpper;
    return eq == nameUpper.size();
}

std::unique_ptr<TObjParam>& globalInstance()
{
    static std::unique_ptr<TObjParam> instance;
    return instance;
}

} // namespace

TObjParam::TObjParam(const QStringList& arguments, const QString& programDir)
{
    m_real = arguments.mid(1);
    QFile f(platform::joinPath(programDir, QStringLiteral("start.par")));
    if (!programDir.isEmpty() && f.exists() && f.open(QIODevice::ReadOnly)) {
        m_fromStartPar = true;
        QString text = platform::decode(f.readAll(), platform::CodePage::Windows1252);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        if (!text.isEmpty())
            m_list = text.split(QLatin1Char('\n'));
    } else {
        for (const QString& a : m_real)
            m_list << a.toUpper();
    }
    m_logging = Exists(QStringLiteral("/Spezlog"));
}

bool TObjParam::Exists(const QString& name) const
{
    const QString n = name.toUpper();
    for (const QString& entry : m_list) {
        if (matches(entry.toUpper(), n))
            return true;
    }
    return false;
}

QString TObjParam::GetValue(const QString& name) const
{
    const QString n = name.toUpper();
    for (const QString& entry : m_list) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq >= 0 && entry.left(eq).toUpper() == n)
            return entry.mid(eq + 1);
    }
    return {};
}

TObjParam& ObjParam()
{
    static TObjParam empty({}, QString());
    std::unique_ptr<TObjParam>& g = globalInstance();
    return g ? *g : empty;
}

void createObjParam(const QStringList& arguments, const QString& programDir)
{
    globalInstance() = std::make_unique<TObjParam>(arguments, programDir);
    LogUserAction(QStringLiteral("--- Programmstart --- "));
}

void freeObjParam()
{
    if (!globalInstance())
        return;
    LogUserAction(QStringLiteral("--- Programmende --- "));
    globalInstance().reset();
}

} // namespace px
