/*
 * Keeps the process-wide log object, the name filter and the level letters, and offers the free
 * functions through which the program reaches them. An object built with makeDefault registers
 * itself and withdraws again when destroyed; the write, colour and style functions forward to it
 * and do nothing while none is registered. Level letters and name filter are questions for the
 * caller to ask before writing: DebugWrite, DebugError and DebugTrace consult neither.
 */
#include "data/log/UJQDebugBase.h"


#include <QFileInfo>
#include <stdexcept>

namespace px {

namespace {
TJQDebugBase* g_default = nullptr;
std::unique_ptr<TJQDebugFilter> g_filter;
QString g_level = QStringLiteral("EFOTZ");
} // namespace

TJQDebugBase::TJQDebugBase(const QString& fileName, bool makeDefault, bool append)
    : m_append(append)
{
    if (makeDefault) {
        // The check comes before the assignment, so a refused second object leaves the registered
        // one in place.
        if (g_default)
            throw std::runtime_error(QStringLiteral("Es existiert bereits ein Default-Debug-Objekt der Klasse %1")
                                         .arg(g_default->ClassName()).toStdString());
        g_default = this;
    }
    m_fileName = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
}

TJQDebugBase::~TJQDebugBase()
{
    if (g_default == this)
        g_default = nullptr;
}

void TJQDebugBase::ReleaseDefault()
{
    // The comparison keeps the end of a non-default log from unregistering the default one.
    if (g_default == this)
        g_default = nullptr;
}

void TJQDebugBase::SetFileName(const QString& name)
{
    m_fileName = name.isEmpty() ? QString() : QFileInfo(name).absoluteFilePath();
}

void TJQDebugBase::WriteError(const QString& text)
{
    const unsigned old = m_color;
    // The virtual SetColor lets a derived writer put the colour change before the line; the
    // restore below then applies to what follows.
    SetColor(clRed);
    Write(QStringLiteral("** ") + text);
    SetColor(old);
}

void TJQDebugBase::WriteTrace(const QString& text)
{
    const unsigned old = m_color;
    SetColor(clGray);
    Write(QStringLiteral("** ") + text);
    SetColor(old);
}

// --- filter ---

void TJQDebugFilter::Include(const QString& name)
{
    // Names must be added before their first Check, since verdicts already in m_decided are not
    // worked out again.
    m_included.append(name);
    m_included.sort(Qt::CaseInsensitive);
}

void TJQDebugFilter::Exclude(const QString& name)
{
    m_excluded.append(name);
    m_excluded.sort(Qt::CaseInsensitive);
}

bool TJQDebugFilter::Check(const QString& name)
{
    const QString key = name.toLower();
    auto it = m_decided.find(key);
    if (it != m_decided.end())
        return it->second;
    bool verdict = true;
    if (!m_included.isEmpty() && !m_included.contains(name, Qt::CaseInsensitive))
        verdict = false;
    // Tested last, so a name in both lists is refused. With only "A" included, "B" is already
    // refused above.
    if (m_excluded.contains(name, Qt::CaseInsensitive))
        verdict = false;
    m_decided.insert(key, {name, verdict});
    return verdict;
}

void TJQDebugFilter::DumpSettings()
{
    if (!DebugActive())
        return;
    DebugSetStyle(fsBold);
    // Character 14 becomes a page break in the RTF writer.
    DebugWrite(QChar(14) + QStringLiteral("Ausgabe der Debug-Filter"));
    DebugSetStyle(fsItalic);
    if (!m_included.isEmpty()) {
        DebugWrite(QStringLiteral("Es wird folgendes ausgegeben:\n") + m_included.join(QLatin1Char('\n')));
        if (!m_excluded.isEmpty())
            DebugWrite(QStringLiteral("mit Ausnahme von:\n") + m_excluded.join(QLatin1Char('\n')));
    } else if (!m_excluded.isEmpty()) {
        DebugWrite(QStringLiteral("Bis auf folgendes wird alles ausgegeben:\n") + m_excluded.join(QLatin1Char('\n')));
    } else {
        DebugWrite(QStringLiteral("Keine Debug-Filter definiert, es wird alles ausgegeben"));
    }
    DebugSetStyle(0);
}

void TJQDebugFilter::Dump()
{
    if (!DebugActive())
        return;
    // The list that follows holds just the names Check has been asked about so far.
    DumpSettings();
    DebugSetStyle(fsBold);
    DebugWrite(QStringLiteral("Auflistung der möglichen Filter-Werte:"));
    DebugSetStyle(fsItalic);
    for (auto it = m_decided.cbegin(); it != m_decided.cend(); ++it)
        DebugWrite(QStringLiteral("\"%1\" --> %2").arg(it->first).arg(it->second ? 1 : 0));
    DebugSetStyle(0);
}

// --- process-wide functions ---

TJQDebugBase* DefaultDebug() { return g_default; }
TJQDebugFilter* DebugFilter() { return g_filter.get(); }
bool DebugActive() { return g_default != nullptr; }

bool DebugLevelEnabled(const QString& letters)
{
    if (!g_default)
        return false;
    if (g_level.contains(QLatin1Char('*')))
        return true;
    // One common letter is enough: with level "BW", "OW" passes and "O" does not. The level is
    // stored in upper case but the letters are compared as given, so "b" fails.
    for (QChar c : letters)
        if (g_level.contains(c))
            return true;
    return false;
}

QString DebugLevel() { return g_level; }

void SetDebugLevel(const QString& text)
{
    if (!g_default)
        return;
    g_level = text.toUpper();
    g_default->WriteLine(QStringLiteral("LogLevel jetzt \"%1\"").arg(g_level));
}

void DebugWrite(const QString& text)
{
    if (g_default)
        g_default->WriteLine(text);
}

void DebugError(const QString& text)
{
    if (g_default)
        g_default->WriteError(text);
}

void DebugTrace(const QString& text)
{
    if (g_default)
        g_default->WriteTrace(text);
}

void DebugSetColor(unsigned color)
{
    if (g_default)
        g_default->SetColor(color);
}

void DebugSetStyle(int flags)
{
    if (g_default)
        g_default->SetStyle(flags);
}

void ResetDebugLevel()
{
    g_level = QStringLiteral("EFOTZ");
}

void SetDebugFilter(std::unique_ptr<TJQDebugFilter> filter)
{
    g_filter = std::move(filter);
}

void ShutdownDebugLog()
{
    g_filter.reset();
    // The default object must come from new when the log is ended this way; without one, the
    // delete does nothing.
    delete g_default; // clears the default itself
    g_level = QStringLiteral("EFOTZ");
}

} // namespace px
