#pragma once
// The take-over of the holding tables without widgets: the four kinds with their columns and row
// order, which page to show, which row keeps the focus after deleting, and turning rows into real
// data one at a time, each row's write and the deletion of its holding row in one transaction.
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

namespace px {
class TVXDatabase;
}

namespace px::documents {

enum TBseSeite { BseBuchung = 0, BseDokument = 1, BseTankquittung = 2, BseMerkzettel = 3 };
constexpr int kBseSeiten = 4;

enum class TBseFormat { Text, Betrag, Datum, Km, Liter, LiterPreis, Memo };

struct TBseSpalte {
    QString feld, titel;
    TBseFormat format = TBseFormat::Text;
    bool editierbar = false;
};

QString BseTabelle(TBseSeite seite);
QString BseSchluessel(TBseSeite seite);
// The visible columns in their order.
const QList<TBseSpalte>& BseSpalten(TBseSeite seite);
// The value of a cell as the grid shows it.
QString BseAnzeige(const TBseSpalte& spalte, const QVariant& wert);

struct TBseZeile {
    int id = 0;
    QList<QVariant> werte; // one per visible column
};
// The rows of a holding table in the page's order.
QList<TBseZeile> BseZeilen(TVXDatabase* db, TBseSeite seite);
int BseAnzahl(TVXDatabase* db, TBseSeite seite);
// Writes an edited cell straight into the holding row (editable columns only); false when refused.
bool BseWertSchreiben(TVXDatabase* db, TBseSeite seite, int id, const QString& feld, const QString& text);

// The page to show: the active one while it has rows, else the first with rows in the order
// receipts, documents, fuel receipts, notes, else the active one.
int BseSeiteWaehlen(int aktiv, const std::array<int, kBseSeiten>& anzahl);

// The key to focus after deleting the marked rows of a list (keys in shown order): the row after
// the last marked one, else the first remaining row; 0 when none remains.
int BseFokusNachLoeschen(const QList<int>& reihenfolge, const QList<int>& markiert);

// Deletes the rows (and the stored copies of embedded document files).
void BseLoeschen(TVXDatabase* db, TBseSeite seite, const QList<int>& ids);

// Takes the rows over in order: for each row still there, schritt writes the real data; a result
// below 1 leaves that row and stops, unless weiter, when the next row is taken (a receipt refused for
// its account does not hold up the others). The write and the deletion of the row commit together,
// so a crash never leaves a booked row behind to be booked twice. Returns the keys taken.
QList<int> BseUebernehmen(TVXDatabase* db, TBseSeite seite, const QList<int>& ids, const std::function<int(int id)>& schritt,
                          bool weiter = false);

// A receipt row booked as the receipt entry books it: the new booking's ID or a code below 1, with
// the reason in grund when given (no message box then).
int BseBelegBuchen(TVXDatabase* db, int bseBuchungId, QString* grund = nullptr);

// A receipt row as a person names it in a message: payee, amount and date.
QString BseBelegText(TVXDatabase* db, int bseBuchungId);

// The stored copy of an embedded document file; empty for a row without one.
QString BseDokumentDatei(TVXDatabase* db, int bseDokumentId, const QString& dokumentePfad);

} // namespace px::documents
