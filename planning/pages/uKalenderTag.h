#pragma once
// What a day of the payment calendar shows, without widgets: its entries, the HTML line of each,
// the anchors that carry an entry's kind and ID, and the cell's colours and overflow rule.
#include <QColor>
#include <QString>
#include <optional>

namespace px::planning {

// Entry kinds (the first character of an anchor).
namespace EintragArt {
constexpr int Auftrag = 1;     // booking whose order is not sent yet: never shown
constexpr int Vorlaeufig = 2;  // provisional booking: italic
constexpr int Buchung = 3;
constexpr int Termin = 4;      // occurrence of a schedule
constexpr int Kredit = 5;      // loan instalment or repayment
constexpr int Steuer = 6;      // expected tax refund or payment
constexpr int Tagesansicht = 7; // message only: focus the day view
} // namespace EintragArt

struct TKalenderEintrag {
    int ID = 0;
    QString Text;
    int Art = 0;
    QString Zweck;
    int Icon = -1;
    double Betrag = 0;
};

// "&", "<", ">" and quotes as entities, so outside text never adds markup or leaves an attribute.
QString HtmlMaskieren(const QString& text);
// Blanks as non-breaking blanks, leading and trailing ones dropped.
QString NbspText(const QString& text);
// "#,##0.00;-#,##0.00" with decimal comma and thousands point.
QString KalenderBetrag(double betrag);
// Kind and ID digits, ":", then text, amount, " € " and purpose (escaped).
QString KalenderAnker(const TKalenderEintrag& e);
// The entry as one line of the calendar's HTML dialect; with the purpose in brackets for the day view.
QString KalenderZeile(const TKalenderEintrag& e, bool mitZweck = false);
// The line's text as a cell shows it, the same characters the HTML line reads as: payee and amount
// joined by a non-breaking blank, the payee's blanks non-breaking, line breaks dropped, other white
// space one blank.
QString KalenderZeilenText(const TKalenderEintrag& e);
// Kind and ID of an anchor; nothing for an anchor that does not parse.
std::optional<int> GetAnchorArt(const QString& anker);
std::optional<int> GetAnchorID(const QString& anker);
// Text, amount and purpose of an anchor.
QString AnkerHinweis(const QString& anker);

// Icon of the main window's small icon list for a booking or schedule kind; -1 none.
int ArtToImageIndex(int art);

struct TTagFarben {
    QColor Hintergrund;
    QColor Tageszahl;
};
// The cell's colours by its state; the selection wins, outside the month comes next.
TTagFarben KalenderTagFarben(bool imMonat, bool heute, bool wochenende, bool ausgewaehlt);
// Pixel height of the faint day number.
inline int TageszahlGroesse(int hoehe, int breite) { return qMax(1, qMin(qMin(hoehe, breite), 100)); }
// Whether the overflow marker shows: the lines need more than the label (plus the marker's own
// room while it is shown).
bool MehrSichtbar(double zeilenHoehe, int zeilen, int labelHoehe, int markerHoehe, bool markerSichtbar);

} // namespace px::planning
