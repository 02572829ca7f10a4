#pragma once
// The columns of the booking centre's list, the texts and fonts its cells are drawn with, and which
// columns it can be sorted by. Widget-free: the grid asks this for every cell it paints.
#include <QString>
#include <vector>

namespace px::bookings {

enum class TSpaltenArt { Text, Memo, Datum, Maske, Waehrung, Bild, Check };

struct TBuchungsSpalte {
    QString Name;    // component name, "gcolWertstellung"
    int Tag = -1;    // number in a report row's Felder list; -1 none
    QString Feld;    // field of the booking data set
    QString Caption; // empty: the field's own name
    TSpaltenArt Art = TSpaltenArt::Text;
    int Breite = 0;
    bool Sichtbar = false; // in the design layout
    QString Format;  // currency display format
};

// In design order.
const std::vector<TBuchungsSpalte>& BuchungslisteSpalten();
const TBuchungsSpalte* SpalteNachName(const QString& name);
// The column of a stored layout's tag (the planned-bookings grid names its columns otherwise).
const TBuchungsSpalte* SpalteNachTag(int tag);

// The text of booking kind n ("keine" for 0, for a text that is not a number and for numbers the
// table of 40 kinds does not hold).
QString BuchungsartText(const QString& art);

// What one row of the list holds, as texts of the data set.
struct TBuchungsZeile {
    QString Standort, Status, Changed, KategorieID1, Kategorie1, MwstSatz, BetragEUR, Art, DateiAttachment,
        AnzahlDokumente, Empfaenger;
};

// The text a cell shows in place of the field's text (unchanged when the column draws as stored).
// Column names are those of the booking list; the texts of the row come as the data set gives them
// (numbers in the C locale, German ones are read too). Amount columns come back in their display
// format; Betrag(H) is empty for a negative amount, Betrag(S) for one of 0 or more.
QString ZellenText(const QString& spaltenName, const QString& feldText, const TBuchungsZeile& zeile);
// Whether a cell's text is drawn in the negative colour.
bool ZelleNegativ(const QString& spaltenName, const QString& gezeigterText);

struct TZeilenSchrift {
    bool kursiv = false;
    bool fett = false;
    bool durchgestrichen = false;
};
TZeilenSchrift ZeilenSchrift(const TBuchungsZeile& zeile, bool changedMarker);

// False for the columns the list refuses to sort by (no field, quantities, location, VAT, net).
bool SortierbarNachFeld(const QString& feld);

} // namespace px::bookings
