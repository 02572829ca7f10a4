/*
 * Gives the forms and pages of the preview a common look and draws their menu pictures. StyleForm
 * puts palette, style sheet and font on a window and then passes each descendant to StyleControl;
 * StyleFrame does the same for a page, but without a sheet or a full palette. Both reach only the
 * widgets that exist at the time of the call, so they belong after the controls are built.
 * SetFocusColor and SetNormalColor are used as a pair around editing. The menu pictures are
 * painted on first request and then served from a cache.
 */
#include "taxview/ui/uSteuerStyle.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

namespace px::taxview {

namespace {

QString Rgb(const QColor& c)
{
    // Gives the "#rrggbb" form that style sheets accept, for example "#3465a4" for (52, 101, 164).
    // Any transparency is lost.
    return c.name();
}

} // namespace

QFont SteuerFont()
{
    QFont f;
    // Tahoma where installed, else the metric-compatible Liberation/DejaVu faces.
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    // A size in points follows the screen's resolution: 8 points are about 11 pixels at 96 dpi.
    f.setPointSize(8);
    return f;
}

QPalette SteuerPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, farbe::Hintergrund);
    // The disabled group keeps the style's grey: a disabled button must not look clickable.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(g, r, farbe::Text);
    p.setColor(QPalette::Highlight, farbe::Markierung);
    p.setColor(QPalette::AlternateBase, farbe::GitterWechsel);
    // A disabled field takes the colour of its surroundings, while its text keeps the normal
    // colour so that the value stays readable.
    p.setColor(QPalette::Disabled, QPalette::Base, farbe::Hintergrund);
    p.setColor(QPalette::Disabled, QPalette::Text, farbe::Text);
    return p;
}

QString SteuerStyleSheet()
{
    // The colours are matched to %1 to %9 purely by their order in arg, so swapping two swaps them
    // on screen without any error. For buttons the focus rule follows the hover rule on purpose of
    // precedence: both are equally specific, so the later one sets the border of a button that is
    // hovered and focused. No button text colour is given here; it comes from the palette.
    return QStringLiteral(
               "QDialog, QFrame#SteuerSeite { background: %1; }"
               "QLineEdit, QAbstractSpinBox, QComboBox, QDateEdit { border: 1px solid %3; color: %4; }"
               "QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus, QDateEdit:focus { background: %2; }"
               "QLineEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled { background: %1; color: %4; }"
               "QPushButton { border: 1px solid %3; padding: 3px 10px; background: palette(button); }"
               "QPushButton:hover { border-color: %6; }"
               "QPushButton:focus { border-color: %5; }"
               "QGroupBox { border: 1px solid %3; margin-top: 8px; background: %1; }"
               "QCheckBox::indicator, QRadioButton::indicator { border: 1px solid %7; background: white; }"
               "QCheckBox::indicator:checked, QRadioButton::indicator:checked { background: %5; }"
               "QHeaderView::section { background: %8; color: white; }"
               "QAbstractItemView { background: %1; alternate-background-color: %9; selection-color: %4; }"
               "QFrame[tag=\"1\"] { border: 1px solid %3; }")
        .arg(Rgb(farbe::Hintergrund), Rgb(farbe::Fokus), Rgb(farbe::Rahmen), Rgb(farbe::Text), Rgb(farbe::Markierung),
             Rgb(farbe::HotTrack), Rgb(farbe::BoxRahmen), Rgb(farbe::GitterKopf), Rgb(farbe::GitterWechsel));
}

// Any non-zero tag exempts a label; a label without the property reads as 0 and is styled.
void StyleControl(QWidget* control)
{
    if (!control)
        return;
    // A label marked 1 keeps the font of its design (titles, bold captions).
    if (qobject_cast<QLabel*>(control) && control->property("tag").toInt() != 0)
        return;
    // Without this the alternate row colour of palette and style sheet would never show.
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        view->setAlternatingRowColors(true);
    QFont f = SteuerFont();
    // Only the bold setting survives; family and size are replaced. It has to be read before
    // setFont overwrites it.
    f.setBold(control->font().bold());
    control->setFont(f);
}

void StyleForm(QWidget* form)
{
    if (!form)
        return;
    form->setPalette(SteuerPalette());
    // Makes the form paint its background with the palette's Window colour.
    form->setAutoFillBackground(true);
    form->setStyleSheet(SteuerStyleSheet());
    form->setFont(SteuerFont());
    // The search is recursive, so controls nested in groups and pages are reached too.
    for (QWidget* w : form->findChildren<QWidget*>())
        StyleControl(w);
}

void StyleFrame(QWidget* page)
{
    if (!page)
        return;
    page->setFont(SteuerFont());
    // A page that does not fill its background lets its parent show through, so it needs no
    // colour. Otherwise only the Window role is changed in a copy of its palette, and the other
    // roles stay.
    if (page->autoFillBackground()) {
        QPalette p = page->palette();
        p.setColor(QPalette::Window, farbe::Hintergrund);
        page->setPalette(p);
    }
    for (QWidget* w : page->findChildren<QWidget*>())
        StyleControl(w);
}

// Acts on line edits and spin boxes, which include date edits; other widgets and null are ignored
// because the casts yield null. The colour is the one the style sheet uses for focus.
void SetFocusColor(QWidget* edit)
{
    if (qobject_cast<QLineEdit*>(edit) || qobject_cast<QAbstractSpinBox*>(edit)) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, farbe::Fokus);
        edit->setPalette(p);
    }
}

void SetNormalColor(QWidget* edit)
{
    if (qobject_cast<QLineEdit*>(edit) || qobject_cast<QAbstractSpinBox*>(edit)) {
        QPalette p = edit->palette();
        // Sets a fixed white; the colour from before SetFocusColor is not remembered.
        p.setColor(QPalette::Base, Qt::white);
        edit->setPalette(p);
    }
}

// Returns the picture as a data address that can stand where an image source is expected, or an
// empty string outside 0 to 10. The cache has no lock and QPixmap belongs to the GUI thread, so
// call it only there, once the application object exists.
QString SteuerMenuBild(int index)
{
    static QHash<int, QString> ablage;
    if (index < 0 || index > 10)
        return {};
    if (const auto it = ablage.constFind(index); it != ablage.constEnd())
        return *it;
    QPixmap bild(16, 16);
    // A new pixmap has undefined content, so it must be cleared before the shapes are drawn.
    bild.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is saved below.
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor blau(52, 101, 164), gruen(78, 154, 6), rot(204, 0, 0), gold(196, 160, 0), grau(85, 87, 83);
        p.setPen(QPen(grau, 1));
        switch (index) {
        case 0: // basic data: a card with lines
            p.setBrush(Qt::white);
            p.drawRect(2, 2, 11, 12);
            p.drawLine(4, 6, 11, 6);
            p.drawLine(4, 9, 11, 9);
            break;
        case 1: // employee income: a coin
            p.setBrush(gold);
            p.drawEllipse(2, 2, 12, 12);
            // The white pen is set only after the disc is drawn, so the disc keeps its grey
            // outline. The other round signs use the same order.
            p.setPen(QPen(Qt::white, 1.5));
            p.drawLine(8, 4, 8, 12);
            break;
        case 2: // commuting: a car
            p.setBrush(blau);
            p.drawRoundedRect(1, 6, 14, 5, 2, 2);
            p.drawRect(4, 3, 7, 4);
            p.setBrush(grau);
            p.drawEllipse(3, 10, 3, 3);
            p.drawEllipse(10, 10, 3, 3);
            break;
        case 3: // work-related expenses: a briefcase
            p.setBrush(QColor(143, 89, 2));
            p.drawRect(2, 5, 12, 8);
            p.drawRect(6, 3, 4, 2);
            break;
        case 4: // other income: a plus
            p.setBrush(gruen);
            p.drawEllipse(2, 2, 12, 12);
            p.setPen(QPen(Qt::white, 2));
            p.drawLine(5, 8, 11, 8);
            p.drawLine(8, 5, 8, 11);
            break;
        case 5: // special expenses: a heart
            p.setBrush(rot);
            p.drawEllipse(2, 3, 6, 6);
            p.drawEllipse(8, 3, 6, 6);
            // Two circles, six wide and starting at x 2 and 8, form the top of the heart; the
            // triangle spans the same 2 to 14 and runs down to its tip at (8, 14).
            p.drawPolygon(QPolygon({QPoint(2, 7), QPoint(14, 7), QPoint(8, 14)}));
            break;
        case 6: // further deductions: a minus
            p.setBrush(rot);
            p.drawEllipse(2, 2, 12, 12);
            p.setPen(QPen(Qt::white, 2));
            p.drawLine(5, 8, 11, 8);
            break;
        case 7: // about: an "i"
            p.setBrush(blau);
            p.drawEllipse(2, 2, 12, 12);
            p.setPen(QPen(Qt::white, 2));
            p.drawPoint(8, 5);
            p.drawLine(8, 7, 8, 11);
            break;
        case 8: // overview: a list
            p.setBrush(Qt::white);
            p.drawRect(2, 2, 12, 12);
            for (int y : {5, 8, 11}) {
                p.fillRect(4, y, 2, 1, blau);
                p.drawLine(7, y, 12, y);
            }
            break;
        case 9: // tutorial: a play sign
            p.setBrush(gruen);
            p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(14, 8), QPoint(4, 14)}));
            break;
        // The range check above leaves only 10 for this branch. A further picture needs both a
        // higher limit there and its own case, or it would come out as the shield.
        default: // 10, insurance contributions: a shield
            p.setBrush(blau);
            p.drawPolygon(QPolygon({QPoint(3, 3), QPoint(8, 1), QPoint(13, 3), QPoint(12, 10), QPoint(8, 15), QPoint(4, 10)}));
            break;
        }
    }
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    const QString adresse = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    // Stored under its index, so later calls return before any painting or encoding.
    ablage.insert(index, adresse);
    return adresse;
}

} // namespace px::taxview
