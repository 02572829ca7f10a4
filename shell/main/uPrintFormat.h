#pragma once
// How the grids of the pages print: each print link turns a cell's model value into the printed
// text (or colour), and the main window draws grid headers, bands and footers in the program's
// colours. Formatters take the value the model holds (number, date, code), never the text a grid
// shows, so no display text is parsed back.
#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>
#include <optional>

class QPainter;
class QRect;

namespace px::shell {

enum class TPrintLink {
    Buchungen, Ausgangskorb, Konten, Terminverwaltung, Adressen, Kategorien, CashFlow, Verbrauchsdaten,
    DepotListe, ListeRgewinne, ListeSpesen, ListeSachwert, Sachwerthistory, ListeOrder, KatAuswertung,
    Auswertungen,
};

struct TPrintCell {
    QString text;
    bool changed = false;      // false: the cell prints as the grid shows it
    std::optional<QColor> textColor;
};

// Extra facts some links need.
struct TPrintContext {
    int horizontal = 0;   // evaluation report: Horizontal
    int horizontal2 = 0;  // evaluation report: Horizontal2
    bool groupRow = false;
};

TPrintCell FormatPrintCell(TPrintLink link, const QString& column, const QVariant& value,
                           const TPrintContext& context = {});

// "#,##0.00;-#,##0.00" and its relatives: German separators, the given decimals; suffixes for
// positive and negative values, and whether negative values keep their sign.
QString FormatMaske(double value, int decimals, const QString& posSuffix = {}, const QString& negSuffix = {},
                    bool negSign = true);
// "Wiederholung" of a scheduled payment by its code.
QString WiederholungText(int code);
// Order-kind text of a securities order; the second wording for "Transaktion". Empty for unknown codes.
QString OrderArtText(int code, bool second);

// A model value as a number: numbers as they are, texts only when they are plain numbers
// ("1234.5", as files and SQL write them). nullopt for anything else.
std::optional<double> PrintNumber(const QVariant& value);
// A model value as a date: dates, date-times and day numbers.
std::optional<QDate> PrintDate(const QVariant& value);

// ---- grid drawing ----

// The fill and text colours of a grid header by the grid's Tag (0, 4, 5 standard; 1 to 3
// coloured tables; 6 the grid's own colour).
struct THeaderStyle {
    QColor fill;
    QColor text;
    bool bottomLine = false;
};
THeaderStyle GridHeaderStyle(int tag, const QColor& gridColor);
// Horizontal alignment of a header text.
Qt::Alignment GridHeaderAlignment(const QString& gridName, const QString& text);
void PXGridHeader(QPainter& p, const QRect& rect, int tag, const QColor& gridColor, const QString& gridName,
                  const QString& text, int sortMark);
void PXGridBand(QPainter& p, const QRect& rect, const QString& text);
// A footer shows a sum: negative values in red, others in the standard text colour.
QColor GridFooterTextColor(double value);
void PXGridFooter(QPainter& p, const QRect& rect, int tag, const QColor& gridColor, double value,
                  const QString& text, bool oneLineHeader);

} // namespace px::shell
