#pragma once
// The checks and the booking step of the CSV and web-copy import, without widgets: column names
// become booking keys, every row is checked before the first booking, and the rows are booked in
// one run.
#include "exchange/common/uImportLauf.h"
#include "exchange/tablecapture/uHTMLTable.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace px::exchange {

namespace Quelle {
constexpr int WebCopy = 1, CsvDatei = 2;
}

// The naming entries of the table frame: caption, checker kind, for depot accounts.
struct TNamensEintrag {
    QString name;
    int checkerArt = 0;
    bool depot = false;
};
const QList<TNamensEintrag>& NamensEintraege();
// The booking entry (not of a depot) a bank's column title stands for ("Buchungstag", "Betrag
// (EUR)", "Auftraggeber / Begünstigter" ...); -1 when it names none.
int EintragAusTitel(const QString& titel);
// The name a column takes from a title that names no booking field: the title as a user reads it
// (control characters and "=" out, within 60 characters); empty when nothing is left.
QString NameAusTitel(const QString& titel);
// Whether the first row holds the columns' titles: some title names a booking field and no cell is
// a date, as every booking row has one.
bool IstTitelzeile(const QStringList& zeile);

// The booking key of a column name (checked in the frame's order; "contains" is case-sensitive).
// datum is set for a date column.
QString SpaltenSchluessel(const QString& name, bool* datum = nullptr);

// A text cell a spreadsheet export protected with a leading apostrophe ("'=SUMME(...)"), as written.
QString OhneTabellenSchutz(const QString& text);

class TCsvBuchung {
public:
    // The first of the five names a money account needs that no column carries yet, as its message;
    // empty when all are there (or the table has fewer than two columns).
    static QString FehlenderName(const THTMLTable& t);
    // Names, column count and every row's dates and amounts; the messages in order, empty when the
    // table can be booked.
    static QStringList Pruefe(const THTMLTable& t, bool depotKonto);
    // The table's content as the import books it: the same table again is known by it.
    static QString Fingerabdruck(const THTMLTable& t);
    // The rows that may be booked already: each equals, in day, amount and payee, a booking of the
    // account (one booking answers for one row, so a second equal purchase of that day is new).
    struct TDoppelt {
        int zeile = 0; // row index
        QString text;  // "Zeile 3: 28.12.2026, -43,17 €, REWE"
    };
    static QList<TDoppelt> MoeglicheDoppelte(const THTMLTable& t, int kontoId);
    // The question about them: Ja books them too, Nein leaves them out, Abbrechen books nothing.
    static QString DoppelteFrage(const QList<TDoppelt>& d);
    // Books every row into the account (the caller has checked the table), but those in auslassen;
    // the fingerprint, when given, is remembered for the account with the bookings.
    static TImportErgebnis Buche(const THTMLTable& t, int kontoId, int quelle, const std::function<void(int)>& fortschritt = {},
                                 const QString& fingerabdruck = {}, const QSet<int>& auslassen = {});
};

} // namespace px::exchange
