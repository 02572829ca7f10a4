#pragma once
// The one look of every grid and tree header: the colours of "gui.par" by the grid's tag, bold text,
// and never a pair of colours a user cannot read.
#include <QColor>

class QAbstractItemView;
class QHeaderView;
class QWidget;

namespace px::controls {

struct TKopfFarben {
    QColor hintergrund;
    QColor text;
};

// WCAG 2 contrast ratio of two colours, 1 (none) to 21 (black on white).
double Kontrast(const QColor& a, const QColor& b);

// The least contrast a header's text keeps against its background.
inline constexpr double kKopfKontrast = 4.5;

// The header colours of a grid with the tag (the "Tag" property): 0, 4 and 5 faTabelleHeader with
// faTabelleHeaderText, 1 to 3 faHintergrund2 with faTextStandard. A pair that falls short of
// kKopfKontrast has its background darkened (light text) or lightened (dark text) until it reads.
TKopfFarben GridKopfFarben(int tag = 0);

// Moves the background away from the text until the two reach the contrast (keeps the hue).
QColor LesbarerHintergrund(const QColor& hintergrund, const QColor& text, double kontrast = kKopfKontrast);

// The header's sections in the grid look; tag -1 reads the tag of the header's view.
void StyleGridHeader(QHeaderView* header, int tag = -1);
// Both headers of a table view, the header of a tree view.
void StyleGridHeaders(QAbstractItemView* view, int tag = -1);

} // namespace px::controls
