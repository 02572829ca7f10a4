#pragma once
// The one look of the tax preview: a palette and a style sheet set on each form and page, in place of
// styling every control by hand. Labels and panels marked with the property "tag" 1 keep their own
// font or get the narrow frame.
#include <QColor>
#include <QString>

class QFont;
class QPalette;
class QWidget;

namespace px::taxview {

namespace farbe {
inline const QColor Hintergrund(236, 233, 216);
inline const QColor Fokus(243, 247, 254);
inline const QColor Rahmen(212, 208, 200);
inline const QColor Text(0, 0, 0);
inline const QColor Markierung(112, 160, 252);
inline const QColor HotTrack(255, 172, 0);
inline const QColor BoxRahmen(196, 196, 196);
inline const QColor GitterKopf(122, 161, 230);
inline const QColor GitterWechsel(245, 248, 254);
inline const QColor Meldung(255, 255, 249);
} // namespace farbe

QFont SteuerFont();
QPalette SteuerPalette();
QString SteuerStyleSheet();

// Styles a form, or a page (whose background is left alone when it takes its parent's), and all its
// children.
void StyleForm(QWidget* form);
void StyleFrame(QWidget* page);
void StyleControl(QWidget* control);
// The pictures of the menu's image list (indexes 0 to 10: the pages, the about box, the tutorial) as
// addresses for the menu's HTML ("idx:n"); empty for any other index.
QString SteuerMenuBild(int index);

// Amount fields while they have the focus, and after.
void SetFocusColor(QWidget* edit);
void SetNormalColor(QWidget* edit);

} // namespace px::taxview
