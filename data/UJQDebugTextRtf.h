#pragma once
// The debug log's file writer: plain text, or RTF with colours when the name ends in ".rtf". Written
// through a work file that takes the log's name when the log is closed.
#include "data/UJQDebugBase.h"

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

} // namespace px
