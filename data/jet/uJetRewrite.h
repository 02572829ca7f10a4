#pragma once
// Jet statements rewritten into SQLite: the tokenizer, the dialect rewrites and the column types.
#include "data/sql/uVXEngine.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace px::jet {

// A statement the rewrite cannot take (a truncated ALTER TABLE, a date literal naming no date).
class JetSyntaxError : public EngineFailure {
public:
    explicit JetSyntaxError(const QString& message);
};

// One statement rewritten from Jet into SQLite. An ALTER COLUMN needs a table rebuild that no single
// SQLite statement does; it comes back as such a request.
struct Rewritten {
    QString sql;
    bool alterColumn = false;
    QString table, column, columnType; // of an ALTER COLUMN, type already in SQLite form
};
Rewritten RewriteJetSql(const QString& jetSql); // raises JetSyntaxError
// The SQLite form of a Jet column type ("TEXT(50)" -> "VARCHAR(50) COLLATE JETNOCASE").
QString SqliteColumnType(const QString& jetType);
// Field type and size of a declared column type (as the rewrite writes them) or of a stored value.
TFieldType FieldTypeFromDecl(const QString& declType, int& size);

// The tokenizer, shared with the engine's table rebuild. Joining all tokens gives the text back.
enum class Tok { Space, Comment, Ident, Bracket, Str, DStr, Num, Date, Param, Op };

struct Token {
    Tok type;
    QString text;
};

std::vector<Token> Tokenize(const QString& s);
bool Is(const Token& t, const char* word); // an identifier, any case
bool IsOp(const Token& t, const char* op);
bool IsName(const Token& t);
// Index of the next token that is neither blank nor comment, starting at i; size when none.
size_t NextSig(const std::vector<Token>& v, size_t i);
QString Join(const std::vector<Token>& v, size_t from = 0, size_t to = SIZE_MAX);
// A name or literal without its quotes.
QString Unquote(const Token& t);
QString SqlQuote(const QString& text);
QString IdentQuote(const QString& name);
// Splits tokens [from, to) at commas of depth 0.
std::vector<std::pair<size_t, size_t>> SplitTopLevel(const std::vector<Token>& v, size_t from, size_t to);
// Index of the ")" that closes the "(" at `open`; size when it is missing.
size_t MatchingClose(const std::vector<Token>& v, size_t open);

} // namespace px::jet
