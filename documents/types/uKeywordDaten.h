#pragma once
// The search words of a document and the editor of document types and their search words, without
// widgets: the rows a frame or dialog shows, how they load and how they are saved.
#include <QList>
#include <QString>

namespace px {
class TVXDatabase;
}

namespace px::documents {

// Data types of a search word.
namespace datentyp {
constexpr int Text = 1, Datum = 2, Zahl = 3, Betrag = 4;
}
QString DatentypName(int typ);

// The value's text as the editor shows it: a date "DD.MM.YYYY" (empty for 0), a number with a
// decimal comma (empty for 0), the text itself.
QString KeywordWertText(int typ, const QString& text, double datum, double zahl);
// Reads a value typed or stored as text: a date from its first ten characters, a number without
// its thousands points; 0 when that fails.
double KeywordDatumAusText(const QString& text);
double KeywordZahlAusText(const QString& text);

struct TKeywordZeile {
    int keywordId = 0, datentyp = datentyp::Text;
    QString name, wert;
    double datum = 0, betrag = 0;
};

// The values of one document (mdKeywords of the search-word frame).
class TKeywordWerte {
public:
    QList<TKeywordZeile> zeilen;
    bool editMode = true;
    int dokumentId = 0, artId = 0;

    // Keep values: rows without a value go, the rest stay. Otherwise the document's stored values
    // are read. In edit mode every keyword of the type is added (or brought up to date). By name.
    void Laden(TVXDatabase* db, bool werteBehalten);
    // Replaces the document's values by the rows with a value, in the caller's transaction (one
    // of its own when there is none). Rows of keywords that no longer exist are dropped.
    void Speichern(TVXDatabase* db, int dokument) const;
    TKeywordZeile* Zeile(int keywordId);
};

struct TArtZeile {
    int id = 0;
    QString name;
};
struct TKeywordDefinition {
    int id = 0, artId = 0, datentyp = datentyp::Text;
    QString name;
};

// The type editor's memory copies: nothing reaches the database before Speichern.
class TDokumentArtenModell {
public:
    QList<TArtZeile> arten;
    QList<TKeywordDefinition> keywords;
    QList<int> artenLoeschen, keywordsLoeschen;

    void Laden(TVXDatabase* db);
    // Keywords of a type, by name.
    QList<int> KeywordsDerArt(int artId) const;
    // The refusal text, empty when the type was removed (and put on the delete list).
    QString ArtLoeschen(TVXDatabase* db, int zeile);
    void KeywordLoeschen(int zeile);
    // Empty, or "Ein Keyword mit diesem Namen existiert bereits." for an empty name or one that
    // another row of this run or the database carries (zeile: the own row, -1 for a new one).
    QString KeywordNamePruefen(TVXDatabase* db, const QString& name, int zeile) const;
    // Everything in one transaction; false (and nothing saved) on a failure.
    bool Speichern(TVXDatabase* db);
};

} // namespace px::documents
