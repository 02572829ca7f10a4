/*
 * Writes the log lines to a work file beside the log and renames it to the log's own name on
 * closing. The file is opened by the first Write, which puts the header or the continued old log
 * in front; font name and size therefore have to be set before that to reach the header. In RTF
 * mode, colour, style and size changes are collected in m_pending and go out in front of the next
 * line. SetupDebugLog builds the object, level and filter from the ini file.
 */
#include "data/log/UJQDebugTextRtf.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QLocale>
#include <QtDebug>
#include <stdexcept>

namespace px {

namespace {

QString NowText()
{
    return platform::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

[[noreturn]] void CannotWrite(const QString& file, const QString& why)
{
    throw std::runtime_error(QStringLiteral("Kann Debug-Datei \"%1\" nicht schreiben\n%2").arg(file, why).toStdString());
}

} // namespace

TJQDebugTextRtf::TJQDebugTextRtf(const QString& fileName, bool makeDefault, bool append)
    : TJQDebugBase(fileName, makeDefault, append)
{
    m_rtf = QFileInfo(m_fileName).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
}

TJQDebugTextRtf::~TJQDebugTextRtf()
{
    // Closing has to happen here, while this class's Write and its file still exist; the base
    // destructor can no longer reach them.
    CloseLog();
    ReleaseDefault();
}

QString TJQDebugTextRtf::WorkFileName() const
{
    // "pennox.dbg" gives "pennox.new.dbg". completeBaseName cuts only the last suffix, so
    // "a.b.rtf" gives "a.b.new.rtf".
    const QFileInfo fi(m_fileName);
    const QString ext = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".new") + ext;
}

void TJQDebugTextRtf::SetFileName(const QString& name)
{
    // The name is fixed while the log is open: CloseLog renames to it, and its suffix decides the
    // format already being written.
    if (m_open)
        return;
    TJQDebugBase::SetFileName(name);
    m_rtf = QFileInfo(m_fileName).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
}

QString TJQDebugTextRtf::EscapeRtf(const QString& line)
{
    QString out;
    out.reserve(line.size() + 8);
    for (QChar c : line) {
        // Backslash and braces are RTF syntax and would break the document if written bare. A line
        // feed becomes a paragraph and character 14 a page; the space after each control word ends
        // it and is not shown.
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '{': out += QStringLiteral("\\{"); break;
        case '}': out += QStringLiteral("\\}"); break;
        case '\n': out += QStringLiteral("\n\\par "); break;
        case 14: out += QStringLiteral("\n\\page "); break;
        default: out += c;
        }
    }
    return out;
}

void TJQDebugTextRtf::WriteRaw(const QByteArray& bytes)
{
    if (m_file.write(bytes) != bytes.size())
        CannotWrite(m_fileName, m_file.errorString());
    // Flushing hands each line to the operating system at once, so it outlives a crash of the
    // program.
    m_file.flush();
}

void TJQDebugTextRtf::OpenLog()
{
    const QString work = WorkFileName();
    QFile::remove(work);
    m_file.setFileName(work);
    // To append, the whole old log is read into memory and written at the start of the new work
    // file; the old file stays untouched until CloseLog.
    const bool continueOld = m_append && QFile::exists(m_fileName);
    QByteArray start;
    if (continueOld) {
        QFile old(m_fileName);
        if (!old.open(QIODevice::ReadOnly))
            CannotWrite(m_fileName, old.errorString());
        start = old.readAll();
        if (m_rtf) {
            // These are the three bytes "}\r\n" that CloseLog wrote last. Without the cut, the new
            // lines would stand after the end of the RTF document.
            start.chop(3); // closing brace and line break
            start += "\\page \r\n";
        }
    }
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        CannotWrite(work, m_file.errorString());
    // Must be set before the Write below, which would otherwise call OpenLog again without end.
    m_open = true;
    if (!continueOld && m_rtf) {
        // The order of the colour table gives the numbers SetColor uses: 0 black, 1 gray, 2 blue,
        // 3 red, 4 green, 5 yellow. \fs counts half points, so size 10 becomes \fs20.
        QString head = QStringLiteral("{\\rtf1\\ansi\\deff0\\deftab720\r\n"
                                      "{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
                                      "{\\f2\\fswiss\\fcharset1 %1;}}\r\n"
                                      "{\\colortbl\\red0\\green0\\blue0;\\red128\\green128\\blue128;\\red0\\green0\\blue255;"
                                      "\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red255\\green255\\blue0;}\r\n"
                                      "\\deflang1031\\pard\\plain\\f2\\cf0\\fs%2\r\n")
                           .arg(m_fontName)
                           .arg(m_fontSize * 2);
        start += platform::encode(head, platform::CodePage::Windows1252);
    }
    WriteRaw(start);
    Write(QStringLiteral("Log gestartet: ") + NowText());
}

void TJQDebugTextRtf::Write(const QString& line)
{
    if (!m_open)
        OpenLog();
    QString out;
    if (m_rtf) {
        // m_pending goes in unescaped because it holds control words; only the caller's text is
        // escaped.
        out = m_pending + EscapeRtf(line) + QStringLiteral(" \\par\r\n");
        m_pending.clear();
    } else {
        out = line + QStringLiteral("\r\n");
    }
    WriteRaw(platform::encode(out, platform::CodePage::Windows1252));
}

void TJQDebugTextRtf::SetColor(unsigned color)
{
    TJQDebugBase::SetColor(color);
    // While the file is closed only the value is stored and no control word is queued; the header
    // starts with \cf0.
    if (!m_open || !m_rtf)
        return;
    switch (color) {
    case clBlack: m_pending += QStringLiteral("\\cf0 "); break;
    case clRed: m_pending += QStringLiteral("\\cf3 "); break;
    case clYellow: m_pending += QStringLiteral("\\cf5 "); break;
    case clGray: m_pending += QStringLiteral("\\cf1 "); break;
    case clBlue: m_pending += QStringLiteral("\\cf2 "); break;
    // clGreen and every value not listed above end up as green.
    default: m_pending += QStringLiteral("\\cf4 ");
    }
}

void TJQDebugTextRtf::SetStyle(int flags)
{
    TJQDebugBase::SetStyle(flags);
    if (!m_open || !m_rtf)
        return;
    m_pending += (flags & fsBold) ? QStringLiteral("\\b ") : QStringLiteral("\\b0 ");
    m_pending += (flags & fsItalic) ? QStringLiteral("\\i ") : QStringLiteral("\\i0 ");
    m_pending += (flags & fsUnderline) ? QStringLiteral("\\ul ") : QStringLiteral("\\ul0 ");
}

void TJQDebugTextRtf::SetFontSize(int size)
{
    TJQDebugBase::SetFontSize(size);
    if (m_open && m_rtf)
        m_pending += QStringLiteral("\\fs%1 ").arg(size * 2);
}

void TJQDebugTextRtf::SetFontName(const QString& name)
{
    // The font name stands in the header's font table, which is already written by now, so the
    // request is logged as an error and dropped.
    if (m_open) {
        WriteError(QStringLiteral("Debugdatei bereits aktiv, Fontname kann nicht auf %1 geändert werden").arg(name));
        return;
    }
    TJQDebugBase::SetFontName(name);
}

void TJQDebugTextRtf::CloseLog()
{
    if (!m_open)
        return;
    // The last line needs m_open still true, and the closing brace must follow it.
    Write(QStringLiteral("Log beendet: ") + NowText());
    if (m_rtf)
        WriteRaw("}\r\n");
    m_file.close();
    m_open = false;
    // QFile::rename does not overwrite, so the old log has to go first. If the rename fails, the
    // log remains under the work name until the next OpenLog removes it.
    QFile::remove(m_fileName);
    if (!QFile::rename(m_file.fileName(), m_fileName)) {
        // No dialog below the UI: the warning goes to the Qt message handler.
        qWarning().noquote() << QStringLiteral("Debug-Log: Problem beim Schreiben")
                             << QStringLiteral("Die Datei \"%1\" kann nicht überschrieben werden.\n"
                                               "Das letzte Log finden Sie in der Datei \"%2\".")
                                    .arg(m_fileName, m_file.fileName());
    }
}

void SetupDebugLog(const QString& iniFile, const QString& defaultLogFile)
{
    platform::IniFile ini(iniFile);
    // Returning before the shutdown leaves a log that is already running as it is.
    if (!ini.exists() || ini.readInteger(QStringLiteral("Debug"), QStringLiteral("Debug"), 0) == 0)
        return;
    // A default object still registered would make the constructor below throw.
    ShutdownDebugLog();
    const QString file = ini.readString(QStringLiteral("Debug"), QStringLiteral("DebugFile"), defaultLogFile);
    const bool append = ini.readInteger(QStringLiteral("Debug"), QStringLiteral("DebugAppend"), 0) != 0;
    ResetDebugLevel();
    // The object registers itself as default, and ShutdownDebugLog later deletes it.
    auto* log = new TJQDebugTextRtf(file.isEmpty() ? defaultLogFile : file, true, append);
    const QString font = ini.readString(QStringLiteral("Debug"), QStringLiteral("DebugFont"));
    // The font must come before the level: SetDebugLevel writes a line, which opens the file, and
    // from then on SetFontName refuses.
    if (!font.isEmpty())
        log->SetFontName(font);
    const QString level = ini.readString(QStringLiteral("Debug"), QStringLiteral("DebugLevel"));
    if (!level.isEmpty())
        SetDebugLevel(level);
    auto filter = std::make_unique<TJQDebugFilter>();
    for (const QString& line : ini.readSectionValues(QStringLiteral("DebugFilter"))) {
        // "Name=+" includes the name, any other value excludes it. Without "=", eq is -1 and
        // left(-1) yields the whole line as the name.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (line.mid(eq + 1) == QLatin1String("+"))
            filter->Include(line.left(eq));
        else
            filter->Exclude(line.left(eq));
    }
    SetDebugFilter(std::move(filter));
}

void SetupDebugLogForProgram(const QString& programName)
{
    QString ini = platform::joinPath(platform::configDir(), programName + QStringLiteral(".ini"));
    if (!QFileInfo::exists(ini))
        ini = platform::joinPath(platform::installDataDir(), programName + QStringLiteral(".ini"));
    SetupDebugLog(ini, platform::joinPath(platform::stateDir(), programName + QStringLiteral(".dbg")));
}

} // namespace px
