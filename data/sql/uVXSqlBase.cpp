/*
 * Holds what the SQL back-ends share: the connection with its nested transactions, the statement
 * with its parameters, and the data set that reads rows in pages. SetSql finds the parameters in
 * the text, values are set by name or index, and Open, ExecSql, Prepare and Close then run the
 * back-end's Do... method through Timed, which adds tracing and statistics. The data set keeps a
 * limited window of pages and restarts its row source when a row before the window is wanted. A
 * connection owns its statements, and work queued with VorCommit runs just before the outermost
 * commit.
 */
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXVorCommit.h"

#include "data/log/UJQDebugBase.h"
#include "base/NumberDate.h"
#include "base/PaymentTexts.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace px {

// ---------------------------------------------------------------- secrets

bool IsSecretName(const QString& name)
{
    // Judged by what the name means, whatever its spelling: "Pin-Code", "PIN Code", "pInCoDe" and
    // "Chipkartenpin" name the same thing, so case, separators and digits do not count, and umlauts
    // count as written out ("Schlüssel", "Schluessel").
    QString letters;
    // Dropping everything but letters makes "Pin-Code" and "PIN Code" both "pincode", which the
    // first list then finds anywhere in the name.
    for (const QChar c : name)
        if (c.isLetter())
            letters += c.toLower();
    CleanZweckText(letters, -1);
    for (const char* s : {"passw", "passphrase", "kennwort", "kennwoert", "geheim", "secret", "token", "credential", "zugangscode",
                          "pincode", "tancode", "passcode", "accesscode", "sicherheitscode", "transaktionsnummer", "schluessel",
                          "einmalcode", "einmalkennw", "authoriz", "authoris", "cookie", "sessionid", "sessid", "cvc", "cvv"})
        if (letters.contains(QLatin1String(s)))
            return true;
    // A compound ending in PIN, TAN, key or pw names one ("Kartenpin", "Userkey", "TANs"); at its start
    // only as a word of its own ("PinNr", "pTAN"), so that "Pinnwand", "Standort" or "Bestand" stay readable.
    for (const char* s : {"pin", "pins", "tan", "tans", "key", "pw", "pwd", "puk", "otp"})
        if (letters.endsWith(QLatin1String(s)))
            return true;
    // Third test: the name is cut into words, and one of them has to equal a short secret word
    // exactly. "PinNr" gives "pin" and "nr" and counts as secret, while "Pinnwand" stays one word
    // and does not.
    QStringList words;
    QString cur;
    auto flush = [&] {
        if (!cur.isEmpty())
            words.append(cur.toLower());
        cur.clear();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (!c.isLetter()) {
            flush();
            continue;
        }
        // A capital starts a new word after a small letter, or when it ends a run of capitals: in
        // "TANListe" the L is followed by a small letter, so "TAN" is closed before it. Without
        // the second case the word would be "tanliste" and go unnoticed.
        if (c.isUpper() && !cur.isEmpty()) {
            const bool prevLower = cur.back().isLower();
            const bool nextLower = i + 1 < name.size() && name[i + 1].isLower();
            if (prevLower || (nextLower && cur.size() > 1 && cur.back().isUpper()))
                flush();
        }
        cur += c;
    }
    flush();
    for (const QString& w : words)
        for (const char* s : {"pin", "pins", "tan", "tans", "key", "pw", "puk", "otp"})
            if (w == QLatin1String(s))
                return true;
    return false;
}

QString TraceValue(const QString& name, const QString& value)
{
    // An empty value is shown as empty even for a secret name, so a trace still tells a missing
    // PIN from one that was set.
    return IsSecretName(name) && !value.isEmpty() ? QStringLiteral("*****") : value;
}

// ---------------------------------------------------------------- fields and data set

TVXValue::TVXValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return;
    switch (v.typeId()) {
    // The types the property bag holds, read in place: bulk inserts convert every column of every row.
    case QMetaType::Int: m_kind = Kind::Int; m_num.i = *static_cast<const int*>(v.constData()); break;
    case QMetaType::Double: m_kind = Kind::Float; m_num.d = *static_cast<const double*>(v.constData()); break;
    case QMetaType::QString: m_kind = Kind::Text; m_text = *static_cast<const QString*>(v.constData()); break;
    case QMetaType::Bool: m_kind = Kind::Bool; m_num.i = v.toBool() ? 1 : 0; break;
    case QMetaType::Float: m_kind = Kind::Float; m_num.d = v.toDouble(); break;
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: m_kind = Kind::Int; m_num.i = v.toLongLong(); break;
    // Latin-1 maps each byte to one character, so the bytes fit into the text member and toLatin1
    // gives back exactly the same ones.
    case QMetaType::QByteArray: m_kind = Kind::Bytes; m_text = QString::fromLatin1(v.toByteArray()); break;
    // Dates are held as day numbers in a float, so a date parameter loses its date type here and
    // only its TFieldType can still tell.
    case QMetaType::QDate: m_kind = Kind::Float; m_num.d = toDayNumber(v.toDate()); break;
    case QMetaType::QDateTime: m_kind = Kind::Float; m_num.d = toDayNumber(v.toDateTime()); break;
    default: m_kind = Kind::Text; m_text = v.toString();
    }
}

namespace {
[[noreturn]] void NotA(const QString& text, const char* what)
{
    throw EVXError(QStringLiteral("EConvertError"), QStringLiteral("'%1' ist kein gültiger %2").arg(text, QLatin1String(what)));
}
} // namespace

const QString& TVXField::Text() const
{
    // The method returns a reference, so a field without text needs an object that outlives the
    // call.
    static const QString empty;
    return m_text ? *m_text : empty;
}

QVariant TVXField::Value() const
{
    switch (m_kind) {
    case TVXValue::Kind::Null: return QVariant();
    case TVXValue::Kind::Int: return QVariant(m_num.i);
    case TVXValue::Kind::Float: return QVariant(m_num.d);
    case TVXValue::Kind::Bool: return QVariant(m_num.i != 0);
    case TVXValue::Kind::Text: return QVariant(Text());
    case TVXValue::Kind::Bytes: return QVariant(Text().toLatin1());
    }
    return QVariant();
}

QString TVXField::AsStringSlow() const
{
    switch (m_kind) {
    case TVXValue::Kind::Null: return {};
    case TVXValue::Kind::Float: {
        // Fifteen significant digits hide binary rounding, and the point becomes a comma: 0.1 +
        // 0.2 gives "0,3" and 1234.5 gives "1234,5". AsFloatSlow turns the comma back.
        QString s = QString::number(m_num.d, 'g', 15);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    case TVXValue::Kind::Int:
        // A Boolean column may arrive as an integer, so the declared type decides whether 1 reads
        // as "True" or as "1".
        if (m_def->type == TFieldType::ftBoolean)
            return m_num.i != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return QString::number(m_num.i);
    case TVXValue::Kind::Bool: return m_num.i != 0 ? QStringLiteral("True") : QStringLiteral("False");
    default: return Text();
    }
}

int TVXField::AsIntegerSlow() const
{
    switch (m_kind) {
    case TVXValue::Kind::Null: return 0;
    case TVXValue::Kind::Int:
    case TVXValue::Kind::Bool: return int(m_num.i);
    // Halves are rounded away from zero: 2.5 gives 3 and -2.5 gives -3.
    case TVXValue::Kind::Float: return int(std::llround(m_num.d));
    default: {
        bool ok = false;
        // Text has to be a whole number here: "3,5" and an empty text raise EConvertError instead
        // of being rounded or read as 0.
        const int v = Text().trimmed().toInt(&ok);
        if (!ok)
            NotA(Text(), "Integerwert");
        return v;
    }
    }
}

qint64 TVXField::AsLargeInt() const
{
    if (IsNull())
        return 0;
    // Unlike AsIntegerSlow this does not raise: text that is no whole number yields 0.
    if (m_kind == TVXValue::Kind::Text)
        return Text().trimmed().toLongLong();
    return IntValue();
}

double TVXField::AsFloatSlow() const
{
    if (IsNull())
        return 0.0;
    if (m_kind == TVXValue::Kind::Text || m_kind == TVXValue::Kind::Bytes) {
        QString t = Text().trimmed();
        // Every comma becomes a point, so "1234,5" is read as 1234.5, but "1.234,5" turns into
        // "1.234.5" and raises; thousands separators are not accepted.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok)
            NotA(Text(), "Gleitkommawert");
        return v;
    }
    return DoubleValue();
}

bool TVXField::AsBoolean() const
{
    if (IsNull())
        return false;
    if (m_kind == TVXValue::Kind::Text) {
        const QString& t = Text();
        // Besides "true" only text that reads as a whole number other than 0 counts: "1" and "-1"
        // are true, "ja" and "0,5" are false.
        return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (t.toLongLong() != 0);
    }
    return DoubleValue() != 0.0;
}

void TVXDataSet::Add(const TVXValue& v)
{
    switch (v.kind()) {
    case TVXValue::Kind::Null: AddNull(); break;
    case TVXValue::Kind::Int: AddInt(v.toInt()); break;
    case TVXValue::Kind::Float: AddFloat(v.toDouble()); break;
    case TVXValue::Kind::Bool: AddBool(v.toInt() != 0); break;
    case TVXValue::Kind::Text: AddText(QString(v.text())); break;
    case TVXValue::Kind::Bytes: AddBytes(v.text().toLatin1()); break;
    }
}

quint64 TVXDataSet::NewLayout()
{
    // One counter serves all data sets, so two layouts never share a number, and 0 is never handed
    // out.
    static quint64 layouts = 0;
    return ++layouts;
}

void TVXDataSet::Clear()
{
    m_layout = NewLayout();
    fields.clear();
    m_pages.clear();
    m_source.reset();
    m_winFirst = m_read = 0;
    m_rows = 0;
    // An empty data set counts as read to its end, so RecordCount answers 0 without asking for a
    // source, and both ends are reached at once.
    m_done = true;
    m_row = 0;
    m_bof = m_eof = true;
}

void TVXDataSet::Loaded()
{
    // For rows that were added directly. Their number follows from the cells held: 12 cells in 4
    // columns are 3 rows. Without columns it is 0, which also avoids dividing by zero.
    m_source.reset();
    size_t cells = 0;
    for (const Page& p : m_pages)
        cells += p.cells.size();
    m_winFirst = 0;
    m_read = m_rows = fields.empty() ? 0 : int(cells / fields.size());
    m_done = true;
    FinishTypes();
}

void TVXDataSet::FinishTypes()
{
    // A column without a declared type and without a value is text.
    for (TVXFieldDef& f : fields)
        if (f.type == TFieldType::ftUnknown) {
            f.type = TFieldType::ftString;
            f.size = 255;
        }
}

void TVXDataSet::Attach(std::unique_ptr<TVXRowSource> source)
{
    // The fields must be set before this call, because pages are sized and counted by the number
    // of columns. A row count of -1 means not known yet. The first page is read at once, and
    // columns still untyped after it become text.
    m_pages.clear();
    m_source = std::move(source);
    m_winFirst = m_read = 0;
    m_rows = -1;
    m_done = false;
    ReadPage();
    FinishTypes();
}

void TVXDataSet::NewPage(int first) const
{
    const size_t cols = fields.size();
    if (m_pages.empty())
        m_winFirst = first;
    // The window is limited only while a source exists that can deliver rows again. Rows that were
    // added directly have no second origin, so their pages are all kept.
    if (m_source && int(m_pages.size()) >= kWindowPages) {
        // The oldest page leaves the window; its storage takes the new rows.
        Page p = std::move(m_pages.front());
        m_pages.erase(m_pages.begin());
        m_winFirst = m_pages.empty() ? first : m_pages.front().first;
        p.cells.clear();
        p.texts.clear();
        p.first = first;
        m_pages.push_back(std::move(p));
        return;
    }
    Page p;
    p.first = first;
    p.cells.reserve(cols * kPageRows);
    // Pages of one result hold about as many texts as the one before.
    if (!m_pages.empty())
        p.texts.reserve(m_pages.back().texts.size());
    m_pages.push_back(std::move(p));
}

bool TVXDataSet::ReadPage() const
{
    // Fills the last page, or a new one when it is full.
    if (m_done || !m_source)
        return false;
    // Rows are read lazily behind const accessors, while the source fills the data set through its
    // non-const Add methods; the cast bridges the two.
    auto* self = const_cast<TVXDataSet*>(this);
    const size_t cols = fields.size();
    // A page holds consecutive rows only, as a row is found by its distance from the page's first
    // one. A last page that does not end at m_read is therefore not continued.
    if (m_pages.empty() || m_pages.back().Rows(cols) >= kPageRows || m_pages.back().first + m_pages.back().Rows(cols) != m_read)
        NewPage(m_read);
    const int before = m_read;
    while (m_pages.back().Rows(cols) < kPageRows) {
        if (!m_source->Step()) {
            m_done = true;
            m_rows = m_read;
            // A result the window holds whole needs its cursor no longer (and the engine's read ends).
            if (m_winFirst == 0)
                m_source.reset();
            break;
        }
        m_source->Read(*self);
        ++m_read;
    }
    // False means that no row was added. A result of exactly kPageRows rows fills its page in one
    // call, and only the next call finds the end and returns false.
    return m_read > before;
}

void TVXDataSet::SkipTo(int row) const
{
    // Steps over rows without reading them; the window starts again at the row.
    if (row <= m_read)
        return;
    // Pages before the skipped rows would leave a gap in the window, so they go. If the result
    // ends on the way, the window stays empty behind the last row. Callers must have a source.
    m_pages.clear();
    while (m_read < row) {
        if (!m_source->Step()) {
            m_done = true;
            m_rows = m_read;
            break;
        }
        ++m_read;
    }
    m_winFirst = m_read;
}

void TVXDataSet::Restart() const
{
    // Needs a live source. That holds whenever m_winFirst is above 0, because ReadPage gives the
    // source up only while the window still starts at row 0. A row count found earlier is kept.
    m_source->Restart();
    m_pages.clear();
    m_winFirst = m_read = 0;
    m_done = false;
}

bool TVXDataSet::Fetch(int row) const
{
    // Without a source all rows are in memory already, so a row that is not held does not exist.
    if (!m_source)
        return false;
    if (row < m_winFirst) {
        // Behind the window: start over and read a whole window that ends on the row.
        Restart();
        // With a window of 400 rows, going back to row 1000 skips to 601 and then reads 601 to
        // 1000, so further steps backwards find their rows in the window instead of restarting for
        // each one.
        SkipTo(std::max(0, row - kPageRows * kWindowPages + 1));
    } else if (row - m_read >= kPageRows) {
        // A jump of a page or more ahead skips the rows between and reads just one page, which
        // ends on the wanted row.
        SkipTo(row - kPageRows + 1);
    }
    while (row >= m_read)
        if (!ReadPage())
            return false;
    return true;
}

int TVXDataSet::RecordCount() const
{
    // Once the end has been seen, the rows read are the exact count. Before that the source is
    // asked once and the answer kept, though never less than the rows already read.
    if (m_done)
        return m_read;
    if (m_rows < 0)
        m_rows = std::max(m_source->Count(), m_read);
    return m_rows;
}

void TVXDataSet::First()
{
    m_row = 0;
    m_bof = true;
    m_eof = !HasRow(0);
}

void TVXDataSet::Last()
{
    // With 1000 rows, pages of 100 and 100 rows read, this steps on to row 900 and reads 900 to
    // 999. The loop goes on to the real end even if the count was too low.
    if (m_source && !m_done) {
        // Step over what lies between without reading it, then read the last page.
        SkipTo(std::max(m_read, RecordCount() - kPageRows));
        while (ReadPage()) {
        }
    }
    const int n = m_read;
    m_row = n > 0 ? n - 1 : 0;
    // The last row stays current although the end flag is set; Prior clears the flag again. In an
    // empty result both flags are set.
    m_eof = true;
    m_bof = n == 0;
}

void TVXDataSet::Prior()
{
    // On the first row the position stays and only the start flag is set, so callers can see from
    // the unchanged row number that nothing moved.
    if (m_row > 0 && HasRow(m_row - 1)) {
        --m_row;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void TVXDataSet::MoveTo(int row)
{
    if (!HasRow(row))
        return;
    m_row = row;
    m_bof = m_eof = false;
}

int TVXDataSet::FieldIndex(const QString& name) const
{
    // Qt folds case character by character: names of another length never match.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.size() == name.size() && fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TVXField TVXDataSet::FieldByName(const QString& name) const
{
    const int i = FieldIndex(name);
    if (i < 0)
        throw EVXError(QStringLiteral("EDatabaseError"), QStringLiteral("Feld '%1' nicht gefunden").arg(name));
    return Field(i);
}

bool TVXDataSet::Matches(const TVXField& f, const QVariant& value, bool text) const
{
    // A null field matches nothing, not even an empty text.
    if (f.IsNull())
        return false;
    if (text)
        return f.AsString().compare(value.toString(), Qt::CaseInsensitive) == 0;
    // A number sought in a text column is compared as text, so that AsFloat cannot raise on words
    // in other rows. The price is that 7 does not find "007".
    if (f.Kind() == TVXValue::Kind::Text)
        return f.AsString() == value.toString();
    return f.AsFloat() == value.toDouble();
}

int TVXDataSet::Find(int col, const QVariant& value) const
{
    const bool text = value.typeId() == QMetaType::QString;
    // The search always covers the result from row 0. Rows still in the window are tested first;
    // if the window has moved on, the source has to start over.
    if (m_winFirst == 0) {
        for (int r = 0; r < m_read; ++r)
            if (Matches(FieldAt(r, col), value, text))
                return r;
        if (!m_source || m_done)
            return -1;
    } else {
        Restart();
    }
    // The rows not held yet: look at the one column only and read the row that matches.
    auto* self = const_cast<TVXDataSet*>(this);
    m_pages.clear();
    while (m_source->Step()) {
        ++m_read;
        if (Matches(m_source->Peek(col), value, text)) {
            // The pages were cleared, so the window now starts at the matching row, which the
            // source reads in full while it still stands there.
            NewPage(m_read - 1);
            m_source->Read(*self);
            return m_read - 1;
        }
    }
    // Nothing matched: the window is empty behind the last row. The current row number is
    // untouched, and the next access to it makes Fetch restart the source.
    m_done = true;
    m_rows = m_read;
    m_winFirst = m_read;
    return -1;
}

// ---------------------------------------------------------------- connection

TVXDatabase::TVXDatabase() = default;

namespace {
using TVorCommit = std::vector<std::pair<std::function<void()>, std::function<void()>>>;
// By connection; few transactions owe anything, and only the main thread writes.
std::unordered_map<const TVXDatabase*, TVorCommit>& Geschuldet()
{
    static std::unordered_map<const TVXDatabase*, TVorCommit> m;
    return m;
}

void Verwerfen(const TVXDatabase* db)
{
    const auto it = Geschuldet().find(db);
    if (it == Geschuldet().end())
        return;
    // The list is taken out of the map before any callback runs, so a callback that reaches the
    // map again cannot disturb the loop.
    TVorCommit offen = std::move(it->second);
    Geschuldet().erase(it);
    for (auto& [vor, verworfen] : offen)
        if (verworfen) {
            try {
                verworfen();
            } catch (const std::exception&) {
                // Nothing of the transaction is left to mend.
            }
        }
}

// Runs what is owed, including what it owes in turn.
void Begleichen(const TVXDatabase* db)
{
    for (;;) {
        // Looked up anew on each pass, since a callback may change the map or the list and leave
        // older iterators invalid.
        const auto it = Geschuldet().find(db);
        if (it == Geschuldet().end())
            return;
        if (it->second.empty()) {
            Geschuldet().erase(it);
            return;
        }
        auto vor = std::move(it->second.front().first);
        // The entry goes before its callback runs. If that throws, Verwerfen only meets the
        // entries behind it, so a failing callback has to tidy up its own work itself.
        it->second.erase(it->second.begin());
        if (vor)
            vor();
    }
}
} // namespace

TVXDatabase::~TVXDatabase()
{
    // Only drops what is still owed; neither callback of an entry is called any more.
    Geschuldet().erase(this);
    // Derived destructors have already freed the statements while their engine was alive.
    FreeStatements();
}

void TVXDatabase::FreeStatements()
{
    // Derived destructors call this first and the base destructor calls it again. The flag keeps
    // the second call from writing statistics, which ask for a type name that only the derived
    // class can give.
    if (!m_dumped) {
        m_dumped = true;
        DumpStatistics();
        if (DebugFilter())
            DebugFilter()->Dump();
    }
    // The connection owns its statements: any left over are deleted here, and pointers to them
    // held elsewhere become invalid. Each destructor shortens the list through RemoveSql, which
    // ends the loop.
    while (!m_sqls.empty())
        delete m_sqls.back(); // unregisters itself
}

QString TVXDatabase::ParamValue(const QString& name) const
{
    for (const QString& line : m_params) {
        // Only the first equals sign separates, so "Extra=a=b" yields "a=b". The first matching
        // line wins, and a missing name gives the same empty text as an empty value.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

QString TVXDatabase::GetDisplayName() const
{
    try {
        return QStringLiteral("%1/%2").arg(GetTypeName(), GetDatabaseName());
    } catch (...) {
        return {};
    }
}

void TVXDatabase::SetConnected(bool value)
{
    // A connection that goes takes its open transaction with it.
    if (!value)
        Verwerfen(this);
    if (m_needsDebugUpdate) {
        m_needsDebugUpdate = false;
        if (DebugFilter())
            m_debug = DebugFilter()->Check(ParamValue(QStringLiteral("DatabaseName")));
    }
    if (!(DebugActive() && m_debug)) {
        DoSetConnected(value);
        return;
    }
    QElapsedTimer t;
    t.start();
    // Shared by both outcomes, so the duration of a failed attempt is traced as well, ahead of its
    // error line.
    auto trace = [&] {
        DebugSetStyle(fsBold);
        DebugWrite(value ? QStringLiteral("%1: SetConnected(True) dauerte %2 ms").arg(GetDisplayName()).arg(t.elapsed())
                         : QStringLiteral("%1 SetConnected(False) dauerte %2 ms").arg(GetDisplayName()).arg(t.elapsed()));
        DebugSetStyle(0);
    };
    try {
        DoSetConnected(value);
    } catch (const EVXError& e) {
        trace();
        DebugError(QStringLiteral("  *** %1: %2").arg(e.ClassName(), e.Message()));
        throw;
    }
    trace();
}

void TVXDatabase::ChangeOpenCount(bool up)
{
    if (up) {
        ++m_openCount;
        m_maxOpenCount = std::max(m_maxOpenCount, m_openCount);
        return;
    }
    // The count never becomes negative; one close too many is only reported, and only while
    // tracing.
    if (m_openCount > 0) {
        --m_openCount;
    } else if (DebugActive() && m_debug) {
        DebugError(QStringLiteral("%1: OpenCount geht unter 0").arg(GetDisplayName()));
    }
}

void TVXDatabase::DumpStatistics()
{
    if (!m_debug || !DebugActive())
        return;
    DebugSetStyle(fsBold);
    DebugWrite(QStringLiteral("%1: Statistik").arg(GetDisplayName()));
    DebugWrite(QStringLiteral("offene Queries: %1; maximal offene Queries %2").arg(m_openCount).arg(m_maxOpenCount));
    DebugSetStyle(0);
    for (TVXSqlBase* s : m_sqls)
        s->DumpStatistics();
}

void TVXDatabase::AddSql(TVXSqlBase* sql)
{
    m_sqls.push_back(sql);
}

void TVXDatabase::RemoveSql(TVXSqlBase* sql)
{
    auto it = std::find(m_sqls.begin(), m_sqls.end(), sql);
    if (it != m_sqls.end())
        m_sqls.erase(it);
}

void TVXDatabase::StartTransaction()
{
    // The first level is a real transaction, and deeper ones are savepoints named after the depth
    // they start from: the second level is px_sp1, the third px_sp2. The depth rises only after
    // the engine has succeeded.
    if (m_txDepth == 0)
        DoStartTransaction();
    else
        DoExecDirect(QStringLiteral("SAVEPOINT px_sp%1").arg(m_txDepth));
    ++m_txDepth;
}

void VorCommit(TVXDatabase* db, std::function<void()> vor, std::function<void()> verworfen)
{
    // Outside a transaction there is no commit to wait for, so the work runs at once and the
    // second callback is dropped unused.
    if (db->TransactionDepth() == 0) {
        if (vor)
            vor();
        return;
    }
    Geschuldet()[db].emplace_back(std::move(vor), std::move(verworfen));
}

void TVXDatabase::MarkRollbackOnly()
{
    // Inner levels can still be committed or rolled back after this; the mark takes effect at the
    // outermost Commit, which rolls back and raises.
    if (m_txDepth > 0)
        m_rollbackOnly = true;
}

void TVXDatabase::Commit()
{
    if (m_txDepth == 0)
        return;
    // Lowered first so that the depth again matches the savepoint's name: committing the second
    // level goes from 2 to 1 and releases px_sp1.
    --m_txDepth;
    if (m_txDepth == 0 && m_rollbackOnly) {
        m_rollbackOnly = false;
        DoRollback();
        Verwerfen(this);
        throw EVXError(QStringLiteral("EDatabaseError"),
                       QStringLiteral("Ein Schritt der Transaktion ist fehlgeschlagen; sie wurde zurückgesetzt."));
    }
    if (m_txDepth == 0) {
        try {
            // The owed work runs while the engine's transaction is still open, so its writes are
            // committed together with the rest. If it throws, everything is rolled back and the
            // remaining entries are discarded.
            Begleichen(this);
        } catch (...) {
            DoRollback();
            Verwerfen(this);
            throw;
        }
        DoCommit();
    }
    else
        DoExecDirect(QStringLiteral("RELEASE SAVEPOINT px_sp%1").arg(m_txDepth));
}

void TVXDatabase::Rollback()
{
    if (m_txDepth == 0)
        return;
    --m_txDepth;
    if (m_txDepth == 0) {
        m_rollbackOnly = false;
        DoRollback();
        Verwerfen(this);
    } else {
        // Rolling back to a savepoint undoes its changes but leaves the savepoint itself in place;
        // the release removes it, so that the name is free for the next nested level.
        DoExecDirect(QStringLiteral("ROLLBACK TO SAVEPOINT px_sp%1").arg(m_txDepth));
        DoExecDirect(QStringLiteral("RELEASE SAVEPOINT px_sp%1").arg(m_txDepth));
    }
}

// ---------------------------------------------------------------- statement

namespace {
int g_sqlCounter = 0;
}

TVXSqlBase::TVXSqlBase(TVXDatabase* db)
    : m_db(db)
{
    m_number = ++g_sqlCounter;
    if (m_db)
        m_db->AddSql(this);
}

void TVXSqlBase::BeforeDestroy()
{
    if (DebugActive() && m_debug)
        DumpStatistics();
    // Leaf destructors call this, and TVXSqlIBS has TVXSqlBDE as its base, whose destructor calls
    // it again. Switching tracing off here keeps the statistics from being written twice.
    m_debug = false;
}

TVXSqlBase::~TVXSqlBase()
{
    if (m_db)
        m_db->RemoveSql(this);
}

QString TVXSqlBase::GetDisplayName() const
{
    return QStringLiteral("%1/%2").arg(m_db ? m_db->GetDisplayName() : QStringLiteral("<nodb>"), Name());
}

void TVXSqlBase::DecideDebug()
{
    // The filter is asked once and its answer kept until the flag is raised again.
    if (!m_needsDebugUpdate)
        return;
    m_needsDebugUpdate = false;
    if (DebugFilter())
        m_debug = DebugFilter()->Check(Name());
}

bool TVXSqlBase::Tracing() const
{
    return m_debug && DebugActive();
}

void TVXSqlBase::ClearError()
{
    // An error moves to m_lastError only when there is one, so the latest failure stays readable
    // through any number of successful calls after it.
    if (m_error.Code != 0) {
        m_lastError = m_error;
        m_error.Clear();
    }
}

void TVXSqlBase::RecordError(const QString& operation, const EEngineError& e, int code, bool withSql)
{
    m_error.Clear();
    m_error.Operation = operation;
    m_error.Code = code;
    m_error.NativeCode = e.NativeCode();
    m_error.Message = e.ClassName() + QStringLiteral(": ") + e.Message();
    // The parameter text comes from GetParamsText, which has already masked the values of secret
    // names.
    if (withSql) {
        m_error.SqlText = SqlText();
        m_error.Params = GetParamsText();
    }
}

QString TVXSqlBase::SqlStatKey(const QString& text, const QString& operation)
{
    auto isLetter = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    };
    // Takes the first run of plain letters: "(select a" gives "select". A text without any, such
    // as an empty first line, falls back to the name of the operation.
    qsizetype i = 0;
    while (i < text.size() && !isLetter(text[i]))
        ++i;
    qsizetype j = i;
    while (j < text.size() && isLetter(text[j]))
        ++j;
    const QString key = text.mid(i, j - i);
    return key.isEmpty() ? operation : key;
}

void TVXSqlBase::Count(const QString& key, int ms, bool failed)
{
    // The key ignores case, so "SELECT" and "select" share one entry, which is shown in the
    // spelling that came first.
    TStatistik& s = m_stats[key.toLower()];
    if (s.Schluessel.isEmpty())
        s.Schluessel = key;
    if (failed) {
        ++s.Fehler;
    } else {
        ++s.Aufrufe;
        s.Millisekunden += ms;
    }
}

void TVXSqlBase::TraceSqlText(bool withParams)
{
    DebugSetColor(clBlue);
    DebugWrite(SqlText());
    if (withParams && DebugLevelEnabled(QStringLiteral("Z"))) {
        const QString p = GetParamsText();
        if (!p.isEmpty())
            DebugWrite(QStringLiteral("Params: %1").arg(p));
    }
    DebugSetColor(clBlack);
}

void TVXSqlBase::TraceFirstRow()
{
    if (!DebugLevelEnabled(QStringLiteral("W")) || GetRecordCount() <= 0)
        return;
    DebugSetStyle(fsItalic);
    const TVXDataSet& d = m_data;
    for (int c = 0; c < d.FieldCount(); ++c) {
        const TVXField f = d.Field(c);
        const QString quoted = QLatin1Char('"') + TraceValue(f.FieldName(), f.AsString()).left(60) + QLatin1Char('"');
        // A long value is cut to 60 characters, marked with "..." and put on a line of its own.
        // The length is taken after masking, so it does not betray how long a secret is.
        const bool longValue = TraceValue(f.FieldName(), f.AsString()).size() + 2 >= 62;
        DebugWrite(QStringLiteral("%1%2=%3").arg(longValue ? QStringLiteral("\n") : QString(), f.FieldName(),
                                                  quoted + (longValue ? QStringLiteral("...;") : QStringLiteral(";"))));
    }
    DebugSetStyle(0);
}

QString TVXSqlBase::FormatError(const TVXSqlBase* sql, const std::exception& e)
{
    const auto* vx = dynamic_cast<const EVXError*>(&e);
    const QString plain = vx ? vx->ClassName() + QStringLiteral(": ") + vx->Message()
                             : QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
    if (!sql || sql->m_error.Code == 0)
        return plain;
    // Native codes are printed as unsigned hex, so kHResultEFail reads 80004005 and not as a
    // negative number. The last arg call fills its four places in one pass, so a "%1" inside the
    // SQL text is not taken for a placeholder.
    const TVXDzoError& err = sql->m_error;
    return QStringLiteral("%1: DZOFehler %2 (%3) bei %4; %5, \n  \"%6\"\n  \"%7\"")
        .arg(sql->Name())
        .arg(err.Code)
        .arg(QString::number(uint(err.NativeCode), 16))
        .arg(err.Operation, err.Message, err.SqlText, err.Params);
}

void TVXSqlBase::Timed(const std::function<void()>& call, const std::function<void(int, bool)>& timing, const QString& callKey,
                       const QString& failKey, bool failureAsError)
{
    // Without tracing the call runs bare: no time is taken and no statistics are counted.
    if (!Tracing()) {
        call();
        return;
    }
    QElapsedTimer t;
    t.start();
    try {
        call();
    } catch (const std::exception& e) {
        const int ms = int(t.elapsed());
        timing(ms, true);
        // A failed call counts twice on purpose of the two columns: as a call with its time and as
        // an error without time. The number of calls therefore includes the failed ones.
        Count(callKey, ms, false);
        Count(failKey, 0, true);
        if (DebugLevelEnabled(QStringLiteral("F"))) {
            const QString line = QStringLiteral("  *** %1").arg(FormatError(this, e));
            if (failureAsError) {
                DebugError(line);
            } else {
                DebugSetColor(clRed);
                DebugWrite(line);
                DebugSetColor(clBlack);
            }
        }
        throw;
    }
    const int ms = int(t.elapsed());
    timing(ms, false);
    Count(callKey, ms, false);
}

void TVXSqlBase::Open()
{
    ClearError();
    DecideDebug();
    // Must follow DecideDebug, which settles whether Tracing is true. Otherwise the key stays
    // empty, as Timed does not use it without tracing.
    const QString key = Tracing() ? SqlStatKey(m_sql.value(0), QStringLiteral("Open")) : QString();
    Timed([this] { DoOpen(); },
          [this](int ms, bool failed) {
              if (DebugLevelEnabled(QStringLiteral("O"))) {
                  const QString rows = !failed && GetActive() ? QStringLiteral("; %1 Treffer").arg(GetRecordCount())
                                                              : QStringLiteral("; nicht aktiv");
                  DebugWrite(QStringLiteral("%1: Open dauerte %2 ms%3").arg(GetDisplayName()).arg(ms).arg(rows));
                  TraceSqlText(true);
              }
              if (!failed)
                  TraceFirstRow();
          },
          key, key, false);
    // Reached only when opening succeeded, since Timed passes exceptions on; the handler's own
    // time is not measured.
    if (OnAfterOpen)
        OnAfterOpen(this);
}

void TVXSqlBase::ExecSql()
{
    ClearError();
    DecideDebug();
    const QString key = Tracing() ? SqlStatKey(m_sql.value(0), QStringLiteral("ExecSql")) : QString();
    Timed([this] { DoExecSql(); },
          [this](int ms, bool) {
              if (DebugLevelEnabled(QStringLiteral("E"))) {
                  DebugWrite(QStringLiteral("%1: ExecSql dauerte %2 ms").arg(GetDisplayName()).arg(ms));
                  TraceSqlText(true);
              }
          },
          key, key, false);
    if (OnAfterExecSql)
        OnAfterExecSql(this);
}

void TVXSqlBase::Prepare()
{
    ClearError();
    DecideDebug();
    // Calls are counted under "Prepare", but failures under the first word of the statement.
    Timed([this] { DoPrepare(); },
          [this](int ms, bool) {
              if (DebugLevelEnabled(QStringLiteral("P"))) {
                  DebugWrite(QStringLiteral("%1: Prepare dauerte %2 ms").arg(GetDisplayName()).arg(ms));
                  TraceSqlText(false);
              }
          },
          QStringLiteral("Prepare"), Tracing() ? SqlStatKey(m_sql.value(0), QStringLiteral("Prepare")) : QString(), false);
}

void TVXSqlBase::Close()
{
    ClearError();
    // Closing a closed statement clears the error and does nothing else; the event is not sent.
    if (!GetActive())
        return;
    const QString key = QStringLiteral("Close");
    Timed([this] { DoClose(); },
          [this](int ms, bool) {
              if (DebugLevelEnabled(QStringLiteral("C")))
                  DebugWrite(QStringLiteral("%1: Close dauerte %2 ms").arg(GetDisplayName()).arg(ms));
          },
          key, key, true);
    if (OnAfterClose)
        OnAfterClose(this);
}

bool TVXSqlBase::Locate(const QString& fieldName, const QVariant& value)
{
    if (!GetActive())
        Open();
    return DoLocate(fieldName, value);
}

bool TVXSqlBase::DoLocate(const QString& fieldName, const QVariant& value)
{
    const int col = m_data.FieldIndex(fieldName);
    if (col < 0)
        throw EVXError(QStringLiteral("EDatabaseError"), QStringLiteral("Feld '%1' nicht gefunden").arg(fieldName));
    // A missing column raises, while a missing value only returns false and leaves the current row
    // and its event alone.
    const int row = m_data.Find(col, value);
    if (row < 0)
        return false;
    m_data.MoveTo(row);
    Scrolled();
    return true;
}

void TVXSqlBase::Reset()
{
    ClearError();
    SetSql({});
    ClearParams();
}

void TVXSqlBase::SetSql(const QStringList& lines)
{
    m_sql = lines;
    m_setUpFor.clear();
    // A single empty line counts as no SQL at all.
    if (m_sql.size() == 1 && m_sql.front().isEmpty())
        m_sql.clear();
    m_paramsDirty = true;
    // The list is rebuilt from the new text, but parameters whose names occur again keep their
    // values.
    ParseParams();
}

void TVXSqlBase::AdaptSql()
{
    ClearError();
}

void TVXSqlBase::ParseParams()
{
    // ":name" outside quotes and brackets; "::" is no parameter.
    std::vector<TVXParam> found;
    const QString text = SqlText();
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes or brackets only the closing character matters. A doubled quote as in
        // 'it''s' closes and reopens at once, so the text after it still counts as quoted.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char(':') && i + 1 < text.size()) {
            // Both colons are passed over; otherwise the second one in "a::text" would start a
            // parameter called "text".
            if (text[i + 1] == QLatin1Char(':')) {
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < text.size() && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('_')))
                ++j;
            if (j > i + 1) {
                const QString name = text.mid(i + 1, j - i - 1);
                // A name used several times gives one parameter, whatever its case: ":ID" and a
                // later ":id" share the entry spelled "ID".
                const bool known = std::any_of(found.begin(), found.end(), [&](const TVXParam& p) {
                    return p.name.compare(name, Qt::CaseInsensitive) == 0;
                });
                if (!known) {
                    TVXParam p;
                    p.name = name;
                    // FindParam still searches the old list here, which is why m_params is
                    // replaced only after the loop. Value, type and binding are taken over, the
                    // spelling follows the new text.
                    if (TVXParam* old = FindParam(name))
                        p = *old, p.name = name;
                    found.push_back(p);
                }
                i = j - 1;
            }
        }
    }
    m_params = std::move(found);
}

TVXParam* TVXSqlBase::FindParam(const QString& name)
{
    // Callers set the same names in the same order row after row: look behind the last hit first.
    const size_t n = m_params.size();
    // With a, b and c set in turn, finding a moves the hint to b, and finding c moves it back to
    // a, so each hit takes one comparison. The remainder also keeps a hint from an earlier, longer
    // list in range.
    for (size_t k = 0; k < n; ++k) {
        TVXParam& p = m_params[(m_paramHint + k) % n];
        if (p.name.size() == name.size() && std::memcmp(p.name.utf16(), name.utf16(), size_t(name.size()) * 2) == 0) {
            m_paramHint = (m_paramHint + k + 1) % n;
            return &p;
        }
    }
    // Second pass for a name in another case; it leaves the hint where it was.
    for (TVXParam& p : m_params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

void TVXSqlBase::ClearParams()
{
    // Values, types and bindings go, but the names and their order stay, so indexes from
    // ParamIndex remain valid.
    for (TVXParam& p : m_params) {
        p.value = TVXValue();
        p.bound = false;
        p.type = TFieldType::ftUnknown;
    }
}

void TVXSqlBase::SetParam(const QString& name, const QVariant& value, TFieldType type)
{
    SetParamValue(name, TVXValue(value), type);
}

namespace {
void Binde(TVXParam& p, TVXValue&& value, TFieldType type)
{
    p.value = std::move(value);
    p.type = type;
    p.bound = true;
}
} // namespace

void TVXSqlBase::SetParamValue(const QString& name, TVXValue&& value, TFieldType type)
{
    // Starts below SetParam, so conversions made in an override of it, such as the day numbers of
    // TVXSqlBDEBase, are not applied to a value passed here directly.
    TVXParam* p = FindParam(name);
    if (!p)
        throw EVXError(QStringLiteral("EDatabaseError"), QStringLiteral("Parameter '%1' nicht gefunden").arg(name));
    Binde(*p, std::move(value), type);
}

int TVXSqlBase::ParamIndex(const QString& name)
{
    // The index spares the name search for repeated rows. It holds only until SetSql builds the
    // list again.
    const TVXParam* p = FindParam(name);
    return p ? int(p - m_params.data()) : -1;
}

void TVXSqlBase::SetParamValueAt(int index, TVXValue&& value, TFieldType type)
{
    if (index < 0 || size_t(index) >= m_params.size())
        throw EVXError(QStringLiteral("EDatabaseError"), QStringLiteral("Parameter Nr. %1 nicht gefunden").arg(index));
    Binde(m_params[size_t(index)], std::move(value), type);
}

QString TVXSqlBase::GetParamsText() const
{
    QStringList parts;
    for (const TVXParam& p : m_params) {
        QString v;
        switch (p.value.kind()) {
        // Null is written like an empty text, as in id="", so the two cannot be told apart in the
        // trace.
        case TVXValue::Kind::Null: break;
        case TVXValue::Kind::Int: v = QString::number(p.value.toInt()); break;
        case TVXValue::Kind::Float: v = QString::number(p.value.toDouble(), 'g', 15); break;
        case TVXValue::Kind::Bool: v = p.value.toInt() ? QStringLiteral("True") : QStringLiteral("False"); break;
        default: v = p.value.text();
        }
        parts.append(QStringLiteral("%1=\"%2\"").arg(p.name, TraceValue(p.name, v)));
    }
    return parts.join(QStringLiteral("; "));
}

TVXField TVXSqlBase::FieldByName(const QString& name) const
{
    return m_data.FieldByName(name);
}

void TVXSqlBase::Scrolled()
{
    if (OnAfterScroll)
        OnAfterScroll(this);
}

void TVXSqlBase::First()
{
    m_data.First();
    Scrolled();
}

void TVXSqlBase::Last()
{
    m_data.Last();
    Scrolled();
}

void TVXSqlBase::Next()
{
    // The event is sent only when the row number changes, so stepping on at the end stays silent;
    // First and Last send it in any case.
    const int before = m_data.RecNo();
    m_data.Next();
    if (m_data.RecNo() != before)
        Scrolled();
}

void TVXSqlBase::Prior()
{
    const int before = m_data.RecNo();
    m_data.Prior();
    if (m_data.RecNo() != before)
        Scrolled();
}

void TVXSqlBase::DumpStatistics()
{
    if (m_stats.empty() || !DebugActive())
        return;
    DebugSetStyle(fsBold);
    DebugWrite(QStringLiteral("%1: Statistik").arg(GetDisplayName()));
    DebugSetStyle(0);
    for (const auto& [lower, s] : m_stats) {
        // Entries that hold only errors are left out; they would also make the average divide by
        // zero.
        if (s.Aufrufe == 0)
            continue;
        DebugWrite(QStringLiteral(" %1 %2 Aufrufe, insgesamt %3 ms, Schnitt %4 ms; %5 Fehler")
                       .arg(s.Schluessel)
                       .arg(s.Aufrufe)
                       .arg(s.Millisekunden)
                       .arg(QString::number(double(s.Millisekunden) / s.Aufrufe, 'f', 3))
                       .arg(s.Fehler));
    }
}

// ---------------------------------------------------------------- registry

void TVXRegisteredDatabases::Register(const QString& typeName, TVXDatabaseFactory factory)
{
    // Names are not checked for duplicates. FindByTypeName returns the first match, so of two
    // entries with the same name the earlier one wins.
    m_entries.push_back({typeName, std::move(factory)});
}

const TVXRegisteredDatabases::Entry* TVXRegisteredDatabases::FindByTypeName(const QString& name) const
{
    for (const Entry& e : m_entries)
        if (e.typeName.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

} // namespace px
