/*
 * Turns command codes with argument lists into edits of a THTMLTable, and keeps the recordable
 * ones as lines of text that can be run again. RunCommand is the path of a single edit: the
 * factory builds a command for the code, the command changes the table, and the macro then notes
 * it. Replay goes the other way, reading code and arguments back out of each line and executing
 * them through the same factory. Record and ArgumentList therefore have to agree on one line
 * format, plain or escaped.
 */
#include "exchange/tablecapture/uTableCommands.h"

#include "exchange/tablecapture/uHTMLTable.h"

#include <functional>

namespace px::exchange {

namespace {

// Goes through text, so a number given as a number and one read back from a macro line give the
// same result. A missing or unreadable argument becomes -1, which as a row or column is out of
// range for the table.
int Int(const QVariantList& a, int i)
{
    if (i >= a.size())
        return -1;
    bool ok = false;
    const int v = a[i].toString().trimmed().toInt(&ok);
    return ok ? v : -1;
}
QString Text(const QVariantList& a, int i) { return i < a.size() ? a[i].toString() : QString(); }

class TFunktionsBefehl : public TCommand {
public:
    TFunktionsBefehl(std::function<void(THTMLTable&, const QVariantList&)> f, bool recordable) : m_f(std::move(f)) { m_recordable = recordable; }
    void Execute(THTMLTable* table, const QVariantList& args) override
    {
        if (table)
            m_f(*table, args);
    }

private:
    std::function<void(THTMLTable&, const QVariantList&)> m_f;
};

// A line written with escapes starts with this mark; lines without it are read as they always were.
const QChar kEscapeMarke = QLatin1Char('\\');

// Backslashes have to be doubled first; the other way round, those put before the semicolons would
// be doubled too. Example: a;b\c becomes a\;b\\c.
QString Escape(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    r.replace(QLatin1Char(';'), QStringLiteral("\\;"));
    return r;
}

} // namespace

// Returns null for an unknown code, so callers must check before executing.
std::unique_ptr<TCommand> TCommandsFactory::CreateCommand(int code)
{
    using F = std::function<void(THTMLTable&, const QVariantList&)>;
    F f;
    bool recordable = true;
    switch (code) {
    case Befehl::DelColSeparator: f = [](THTMLTable& t, const QVariantList& a) { t.RemoveLineBreaks(Int(a, 0)); }; break;
    case Befehl::DelColumn: f = [](THTMLTable& t, const QVariantList& a) { t.DeleteColumn(Int(a, 0)); }; break;
    case Befehl::AddColSeparator: f = [](THTMLTable& t, const QVariantList& a) { t.SplitColumn(Int(a, 0)); }; break;
    case Befehl::AddColumn: f = [](THTMLTable& t, const QVariantList& a) { t.AddColumn(Text(a, 0), Text(a, 1)); }; break;
    case Befehl::ConcatColumns: f = [](THTMLTable& t, const QVariantList& a) { t.ConcatColumns(Int(a, 0), Int(a, 1)); }; break;
    case Befehl::AddColumnText: f = [](THTMLTable& t, const QVariantList& a) { t.AppendText(Int(a, 0), Text(a, 1)); }; break;
    case Befehl::ChangeColumnValue:
        f = [](THTMLTable& t, const QVariantList& a) { t.SetValue(Int(a, 0), Int(a, 1), Text(a, 2)); };
        // Record passes over this command, so edits of single cells do not enter a macro.
        recordable = false;
        break;
    case Befehl::ChangeColumnName: f = [](THTMLTable& t, const QVariantList& a) { t.SetName(Int(a, 0), Text(a, 1), Int(a, 2)); }; break;
    case Befehl::DeleteRow: f = [](THTMLTable& t, const QVariantList& a) { t.DeleteRow(Int(a, 0)); }; break;
    case Befehl::CopyColumn: f = [](THTMLTable& t, const QVariantList& a) { t.CopyColumn(Int(a, 0)); }; break;
    case Befehl::NegativAmount: f = [](THTMLTable& t, const QVariantList& a) { t.NegateColumn(Int(a, 0)); }; break;
    default: return nullptr;
    }
    auto c = std::make_unique<TFunktionsBefehl>(std::move(f), recordable);
    // Record writes this code at the head of the line, and Replay finds the command again by it.
    c->SetCode(code);
    return c;
}

void TMacro::Record(const TCommand& command, const QVariantList& args)
{
    if (!m_recording || !command.Recordable())
        return;
    // The mark applies to a whole line, so one argument with a semicolon or backslash causes all
    // of them to be escaped.
    bool escape = false;
    for (const QVariant& v : args)
        escape = escape || v.toString().contains(QLatin1Char(';')) || v.toString().contains(QLatin1Char('\\'));
    // The last argument gets its separator too, since ArgumentList drops a remainder without one;
    // this also preserves an empty last argument.
    QString line = QString::number(command.Code()) + kTrenner;
    for (const QVariant& v : args)
        line += (escape ? Escape(v.toString()) : v.toString()) + kTrenner;
    // Line breaks would split the line when the macro is read back.
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_lines.append(escape ? kEscapeMarke + line : line);
}

// Gives 0 when the line is out of range, has no separator or does not start with a number.
int TMacro::CommandCode(int line) const
{
    if (line < 0 || line >= m_lines.size())
        return 0;
    QStringView l(m_lines[line]);
    if (l.startsWith(kEscapeMarke))
        l = l.mid(1);
    const qsizetype p = l.indexOf(kTrenner);
    if (p < 0)
        return 0;
    bool ok = false;
    const int code = l.first(p).toInt(&ok);
    return ok ? code : 0;
}

QString TMacro::Arguments(int line) const
{
    if (line < 0 || line >= m_lines.size())
        return QString();
    QStringView l(m_lines[line]);
    if (l.startsWith(kEscapeMarke))
        l = l.mid(1);
    const qsizetype p = l.indexOf(kTrenner);
    return p < 0 ? QString() : l.mid(p + 1).toString();
}

QVariantList TMacro::ArgumentList(int line) const
{
    QVariantList args;
    if (line < 0 || line >= m_lines.size())
        return args;
    // Arguments has already removed the mark, so the format must be checked on the stored line.
    const QString rest = Arguments(line);
    if (!m_lines[line].startsWith(kEscapeMarke)) {
        // As always: every text before a separator is an argument, a remainder without one is dropped.
        QString r = rest;
        qsizetype p;
        while (!r.isEmpty() && (p = r.indexOf(kTrenner)) >= 0) {
            args.append(r.left(p));
            r = r.mid(p + 1);
        }
        return args;
    }
    QString arg;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i];
        // The character after a backslash is taken literally and skipped as a separator: 2;a\;b;
        // yields "2" and "a;b". A lone backslash at the very end stays as text.
        if (c == QLatin1Char('\\') && i + 1 < rest.size()) {
            arg += rest[++i];
        } else if (c == QLatin1Char(';')) {
            args.append(arg);
            arg.clear();
        } else {
            arg += c;
        }
    }
    return args;
}

// Replaces the recorded lines. Empty lines are left out, so line indexes count only the filled
// ones.
void TMacro::SetText(const QString& text)
{
    m_lines.clear();
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        QString z = l;
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
        if (!z.isEmpty())
            m_lines.append(z);
    }
}

// Order matters, because each column index refers to the table as the preceding lines left it.
// Lines without a known command are skipped and the rest still run. Nothing is recorded here, so
// the macro does not grow while it is replayed.
void TMacro::Replay(THTMLTable& table) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        std::unique_ptr<TCommand> c = TCommandsFactory::CreateCommand(CommandCode(i));
        if (c)
            c->Execute(&table, ArgumentList(i));
    }
}

void RunCommand(THTMLTable& table, TMacro& macro, int code, const QVariantList& args)
{
    std::unique_ptr<TCommand> c = TCommandsFactory::CreateCommand(code);
    if (!c)
        return;
    c->Execute(&table, args);
    macro.Record(*c, args);
}

} // namespace px::exchange
