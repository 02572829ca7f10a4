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

// The text of booking kind n ("keine" for 0 and for a text that is not a number).
QString BuchungsartText(const QString& art);

// What one row of the list holds, as texts of the data set.
struct TBuchungsZeile {
    QString Standort, Status, Changed, KategorieID1, Kategorie1, MwstSatz, BetragEUR, Art, DateiAttachment,
        AnzahlDokumente, Empfaenger;
};

// The text a cell shows in place of the field's text (unchanged when the column draws as stored).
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
