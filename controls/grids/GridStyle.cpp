#include "controls/grids/GridStyle.h"

#include "base/GuiParams.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace px::controls {

namespace {

QColor Farbe(const char* key)
{
    const PxColor c = faColor(QString::fromLatin1(key));
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

double Kanal(int v)
{
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Leuchtdichte(const QColor& c) { return 0.2126 * Kanal(c.red()) + 0.7152 * Kanal(c.green()) + 0.0722 * Kanal(c.blue()); }

int TagVon(const QWidget* w)
{
    const QVariant v = w ? w->property("Tag") : QVariant();
    return v.isValid() ? v.toInt() : 0;
}

} // namespace

double Kontrast(const QColor& a, const QColor& b)
{
    const double la = Leuchtdichte(a), lb = Leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LesbarerHintergrund(const QColor& hintergrund, const QColor& text, double kontrast)
{
    const bool textHell = Leuchtdichte(text) > Leuchtdichte(hintergrund);
    QColor c = hintergrund;
    // Steps toward black under light text, toward white under dark text.
    for (int i = 0; i < 100 && Kontrast(c, text) < kontrast; ++i) {
        if (textHell)
            c = QColor(c.red() * 96 / 100, c.green() * 96 / 100, c.blue() * 96 / 100);
        else
            c = QColor(c.red() + (255 - c.red() + 24) / 25, c.green() + (255 - c.green() + 24) / 25, c.blue() + (255 - c.blue() + 24) / 25);
    }
    return c;
}

TKopfFarben GridKopfFarben(int tag)
{
    TKopfFarben f;
    if (tag >= 1 && tag <= 3) {
        f.hintergrund = Farbe("faHintergrund2");
        f.text = Farbe("faTextStandard");
    } else {
        f.hintergrund = Farbe("faTabelleHeader");
        f.text = Farbe("faTabelleHeaderText");
    }
    if (Kontrast(f.hintergrund, f.text) < kKopfKontrast)
        f.hintergrund = LesbarerHintergrund(f.hintergrund, f.text);
    // A background that cannot get there (mid grey under mid grey) takes black or white text.
    if (Kontrast(f.hintergrund, f.text) < kKopfKontrast)
        f.text = Kontrast(f.hintergrund, Qt::black) >= Kontrast(f.hintergrund, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    return f;
}

void StyleGridHeader(QHeaderView* header, int tag)
{
    if (!header)
        return;
    const TKopfFarben f = GridKopfFarben(tag >= 0 ? tag : TagVon(header->parentWidget()));
    const QColor linie = f.hintergrund.lighter(125);
    header->setStyleSheet(QStringLiteral("QHeaderView { background-color: %1; }"
                                         "QHeaderView::section { background-color: %1; color: %2; font-weight: bold;"
                                         " padding: 2px 4px; border: none; border-right: 1px solid %3; border-bottom: 1px solid %3; }")
                              .arg(f.hintergrund.name(), f.text.name(), linie.name()));
    // Painting of our own (and the style's fallback) reads the palette.
    QPalette p = header->palette();
    p.setColor(QPalette::Button, f.hintergrund);
    p.setColor(QPalette::Window, f.hintergrund);
    p.setColor(QPalette::ButtonText, f.text);
    p.setColor(QPalette::WindowText, f.text);
    header->setPalette(p);
}

void StyleGridHeaders(QAbstractItemView* view, int tag)
{
    if (auto* t = qobject_cast<QTableView*>(view)) {
        StyleGridHeader(t->horizontalHeader(), tag);
        StyleGridHeader(t->verticalHeader(), tag);
    } else if (auto* tr = qobject_cast<QTreeView*>(view)) {
        StyleGridHeader(tr->header(), tag);
    }
}

} // namespace px::controls
