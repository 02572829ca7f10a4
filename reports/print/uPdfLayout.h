#pragma once
// The widget-free rules of the PDF export: the column codes of data grids, how a cell is written by
// its code, text cut to a width, and the small HTML of panels turned into paragraphs of plain runs.
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class QFont;
class QFontMetricsF;

namespace px::reports {

// One code per exported column: blanks removed, split at ","; missing codes are "T".
QStringList SpaltenCodes(const QString& layout, int spalten);

// A cell as written: its text and whether it stands right-aligned. bare: the "BE" text without " €"
// (for a cell too narrow for the sign).
struct TPdfZelle {
    QString text;
    bool rechts = false;
    QString ohneEuro;
};
TPdfZelle FormatZelle(const QString& code, const QString& text);

// The balance cell of the accounts list as its PDF shows it: the number with two decimals, without
// the currency and the mark whether the bank's or the program's balance stands there (the list
// already shows the one that counts; type and access kind come as their names). No number: 0,00.
QString KontostandZelle(const QString& text);

// Cuts characters off the end until the text fits the width in the font (line breaks become blanks).
QString FitText(QString text, double limit, const QFont& font);
QString FitText(QString text, double limit, const QFontMetricsF& metrik);

// A run of the panel text and a paragraph of runs.
struct TPdfLauf {
    QString text;
    bool fett = false;
    bool unterstrichen = false;
};
struct TPdfAbsatz {
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    QList<TPdfLauf> laeufe;
};
// The HTML of a panel as paragraphs: <br> and </p> break lines, <b>/<u> style runs, <p align=...>
// aligns, links keep their text, every other tag is dropped and entities are decoded. The text is
// never read as markup again, so outside text in the panel stays text.
QList<TPdfAbsatz> HtmlPanelAbsaetze(const QString& html);

} // namespace px::reports
