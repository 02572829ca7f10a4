#pragma once
// The captured table's edit commands and the macro that records them, stored per account and
// replayed on the next table from the same bank.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace px::exchange {

class THTMLTable;

namespace Befehl {
constexpr int DelColSeparator = 1, DelColumn = 2, AddColSeparator = 3, AddColumn = 4, ConcatColumns = 5, AddColumnText = 6,
              ChangeColumnValue = 7, ChangeColumnName = 8, DeleteRow = 9, CopyColumn = 11, NegativAmount = 12;
}

class TCommand {
public:
    virtual ~TCommand() = default;
    // Integer arguments may come as decimal texts.
    virtual void Execute(THTMLTable* table, const QVariantList& args) = 0;
    int Code() const { return m_code; }
    bool Recordable() const { return m_recordable; }
    void SetCode(int code) { m_code = code; }

protected:
    int m_code = 0;
    bool m_recordable = true;
};

class TCommandsFactory {
public:
    // Nothing for code 10 and unknown codes.
    static std::unique_ptr<TCommand> CreateCommand(int code);
};

class TMacro {
public:
    static inline const QString kTrenner = QStringLiteral(";");

    // Appends the command's line while recording (a recordable command only).
    void Record(const TCommand& command, const QVariantList& args);
    void Clear() { m_lines.clear(); }
    int Count() const { return int(m_lines.size()); }
    // 0 when the line has no valid code.
    int CommandCode(int line) const;
    QString Arguments(int line) const;
    // The line's arguments as replay passes them.
    QVariantList ArgumentList(int line) const;
    QString Text() const { return m_lines.join(QStringLiteral("\r\n")); }
    void SetText(const QString& text);
    bool Recording() const { return m_recording; }
    void SetRecording(bool on) { m_recording = on; }
    const QStringList& Lines() const { return m_lines; }

    // Runs every line on the table; lines without a command are skipped.
    void Replay(THTMLTable& table) const;

private:
    QStringList m_lines;
    bool m_recording = false;
};

// Runs a command on the table and records it into the macro.
void RunCommand(THTMLTable& table, TMacro& macro, int code, const QVariantList& args);

} // namespace px::exchange
