#pragma once
// The debug log: one process-wide default object, level letters that select lines, and a filter on
// object names. Off unless set up from the program's ini file; every writer first checks that it is on.
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

namespace px {

// Windows colour values (low byte red).
enum : unsigned {
    clBlack = 0x000000, clGray = 0x808080, clBlue = 0xFF0000, clRed = 0x0000FF,
    clGreen = 0x008000, clYellow = 0x00FFFF
};
enum : int { fsBold = 1, fsUnderline = 2, fsItalic = 4 };

class TJQDebugBase {
public:
    TJQDebugBase(const QString& fileName, bool makeDefault, bool append);
    virtual ~TJQDebugBase();
    TJQDebugBase(const TJQDebugBase&) = delete;
    TJQDebugBase& operator=(const TJQDebugBase&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TJQDebugBase"); }
    virtual bool IsOpen() const = 0;
    virtual void Write(const QString& line) = 0;
    virtual void SetColor(unsigned color) { m_color = color; }
    virtual void SetFileName(const QString& name);
    virtual void SetFontName(const QString& name) { m_fontName = name; }
    virtual void SetFontSize(int size) { m_fontSize = size; }
    virtual void SetStyle(int flags) { m_style = flags; }
    virtual void CloseLog() = 0;

    void WriteLine(const QString& text) { Write(text); }
    void WriteError(const QString& text);
    void WriteTrace(const QString& text);

    bool Append() const { return m_append; }

protected:
    // Derived destructors call this while their own state still exists.
    void ReleaseDefault();
    bool m_append = false;
    unsigned m_color = 0;
    QString m_fileName;
    QString m_fontName = QStringLiteral("Arial");
    int m_fontSize = 10;
    int m_style = 0;
};

// Decides once per name whether its object writes: included names (when any) only, excluded never.
class TJQDebugFilter {
public:
    void Include(const QString& name);
    void Exclude(const QString& name);
    bool Check(const QString& name);
    void DumpSettings();
    void Dump();

private:
    QStringList m_included;
    QStringList m_excluded;
    QMap<QString, std::pair<QString, bool>> m_decided; // lower-case name -> (name, verdict)
};

TJQDebugBase* DefaultDebug();
TJQDebugFilter* DebugFilter();
bool DebugActive();
// True when the level text holds "*" or any of the letters.
bool DebugLevelEnabled(const QString& letters);
QString DebugLevel();
void SetDebugLevel(const QString& text);
void DebugWrite(const QString& text);
void DebugError(const QString& text);
void DebugTrace(const QString& text);
void DebugSetColor(unsigned color);
void DebugSetStyle(int flags);

// Back to the default letters, without a line in the log.
void ResetDebugLevel();
// Replaces the name filter of the log.
void SetDebugFilter(std::unique_ptr<TJQDebugFilter> filter);
// Ends the log: frees the filter and the default object (which closes its file).
void ShutdownDebugLog();

} // namespace px
