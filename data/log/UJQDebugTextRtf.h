#pragma once
// The debug log's file writer: plain text, or RTF with colours when the name ends in ".rtf". Written
// through a work file that takes the log's name when the log is closed.
#include "data/log/UJQDebugBase.h"

#include <QFile>

namespace px {

class TJQDebugTextRtf : public TJQDebugBase {
public:
    TJQDebugTextRtf(const QString& fileName, bool makeDefault, bool append);
    ~TJQDebugTextRtf() override;

    QString ClassName() const override { return QStringLiteral("TJQDebugTextRtf"); }
    bool IsOpen() const override { return m_open; }
    void Write(const QString& line) override;
    void SetColor(unsigned color) override;
    void SetFileName(const QString& name) override;
    void SetFontName(const QString& name) override;
    void SetFontSize(int size) override;
    void SetStyle(int flags) override;
    void CloseLog() override;

    bool IsRtf() const { return m_rtf; }
    QString WorkFileName() const;
    static QString EscapeRtf(const QString& line);

private:
    void OpenLog();
    void WriteRaw(const QByteArray& bytes);

    bool m_open = false;
    bool m_rtf = false;
    QString m_pending; // RTF control words for the next line
    QFile m_file;
};

// Sets the log up from the ini file ([Debug], [DebugFilter]); does nothing without the file or with
// Debug=0. The default log file is used when [Debug] DebugFile is empty.
void SetupDebugLog(const QString& iniFile, const QString& defaultLogFile);
// The same for the program: its ini file "<program>.ini" from the user's config folder, else from the
// installed data; the log defaults to "<program>.dbg" in the state folder.
void SetupDebugLogForProgram(const QString& programName);

} // namespace px
