#pragma once
// Whether a user can read what a window shows: header texts that stand out from their background
// (measured on the painted pixels, whatever drew them: palette, style sheet or a grid's own painting),
// number cells that fit their column (the cell font's metrics against the column width), and labels,
// buttons and menu items that show no raw markup ("<B>", "-" for a separator). Header only: the GUI
// test programs that include it link Widgets.
//
//   px::test::ExpectLesbar(page, "Kategorien");   // one test failure per finding
//   QStringList b = px::test::LesbarkeitsBefunde(page);
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <functional>

namespace px::test {

struct TLesbarkeitsOptionen {
    // Least contrast ratio (WCAG 2) between a header's background and its most distinct text pixel.
    // Below the 4.5 of plain text: antialiased glyphs seldom reach their full colour.
    double kopfKontrast = 3.0;
    bool kopfFarben = true;
    bool zahlenSpalten = true;
    bool rohtext = true;
    // Header texts wider than their section (off unless asked: long captions may wrap or cut on purpose).
    bool kopfTexte = false;
    // Button texts wider than their button.
    bool knoepfe = false;
    // Rows of a view looked at, from the top.
    int maxZeilen = 400;
};

namespace lesbarkeit {

inline double Kanal(int v)
{
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double Leuchtdichte(QRgb c) { return 0.2126 * Kanal(qRed(c)) + 0.7152 * Kanal(qGreen(c)) + 0.0722 * Kanal(qBlue(c)); }
inline double Kontrast(QRgb a, QRgb b)
{
    const double la = Leuchtdichte(a), lb = Leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline QString Name(const QWidget* w)
{
    QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const QWidget* f = w->window(); f && f != w && !f->objectName().isEmpty())
        n = f->objectName() + QLatin1Char('/') + n;
    return n;
}

// A plain number, amount, percentage or rate as grids show them: "1.234,56 €", "-3,5 %", "12".
inline bool IstZahl(const QString& text)
{
    static const QRegularExpression zahl(QStringLiteral("^[-+]?\\s?[0-9][0-9.\\s]*(,[0-9]+)?\\s?(€|EUR|DEM|%|Tage|Jahre|Monate|km|l|kWh|m³)?$"));
    const QString t = text.trimmed();
    return !t.isEmpty() && zahl.match(t).hasMatch();
}

// Background (the most frequent colour) and the contrast of the pixel furthest from it, in the box.
inline double KontrastIm(const QImage& bild, const QRect& box)
{
    QHash<QRgb, int> haeufigkeit;
    const QRect r = box.intersected(bild.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++haeufigkeit[bild.pixel(x, y) | 0xFF000000u];
    if (haeufigkeit.isEmpty())
        return 21;
    QRgb grund = 0;
    int meiste = -1;
    for (auto it = haeufigkeit.cbegin(); it != haeufigkeit.cend(); ++it)
        if (it.value() > meiste) {
            meiste = it.value();
            grund = it.key();
        }
    double best = 1;
    for (auto it = haeufigkeit.cbegin(); it != haeufigkeit.cend(); ++it)
        best = std::max(best, Kontrast(grund, it.key()));
    return best;
}

inline void Kopf(QHeaderView* h, const TLesbarkeitsOptionen& o, QStringList& befunde)
{
    QAbstractItemModel* m = h->model();
    if (!m || !h->isVisible() || h->count() == 0)
        return;
    const bool waagerecht = h->orientation() == Qt::Horizontal;
    // Painted four times as large: glyph stems then cover whole pixels and show their full colour,
    // where antialiased small text never does.
    constexpr qreal dpr = 4;
    QImage bild(h->size() * dpr, QImage::Format_ARGB32);
    bild.setDevicePixelRatio(dpr);
    bild.fill(Qt::transparent);
    h->render(&bild);
    const QPoint versatz = h->viewport()->geometry().topLeft();
    const int sichtbar = waagerecht ? h->viewport()->width() : h->viewport()->height();
    const QString wo = Name(h->parentWidget() ? h->parentWidget() : h);
    for (int vis = 0; vis < h->count(); ++vis) {
        const int s = h->logicalIndex(vis);
        if (h->isSectionHidden(s) || h->sectionSize(s) <= 0)
            continue;
        const QString text = m->headerData(s, h->orientation(), Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty())
            continue;
        const int pos = h->sectionViewportPosition(s);
        const int groesse = h->sectionSize(s);
        if (pos + groesse <= 0 || pos >= sichtbar)
            continue;
        // A section the view has scrolled partly out shows a sliver without its text: the user scrolls
        // to read it, and it is looked at where it stands in full.
        if ((pos < 0 || pos + groesse > sichtbar) && groesse <= sichtbar)
            continue;
        QRect abschnitt = waagerecht ? QRect(pos, 0, groesse, h->viewport()->height()) : QRect(0, pos, h->viewport()->width(), groesse);
        abschnitt.translate(versatz);
        QFont f = h->font();
        const QVariant fr = m->headerData(s, h->orientation(), Qt::FontRole);
        if (fr.canConvert<QFont>())
            f = fr.value<QFont>();
        if (o.kopfTexte && waagerecht) {
            f.setBold(true);
            const QFontMetrics fm(f);
            int breite = 0;
            for (const QString& zeile : text.split(QLatin1Char('\n')))
                breite = std::max(breite, fm.horizontalAdvance(zeile.trimmed()));
            if (breite + 6 > groesse)
                befunde << QStringLiteral("%1: Spaltenkopf \"%2\" braucht %3 Punkte, die Spalte ist %4 breit").arg(wo, text).arg(breite + 6).arg(groesse);
        }
        if (!o.kopfFarben)
            continue;
        const QRect innen = abschnitt.adjusted(3, 2, -3, -2);
        if (innen.width() < 6 || innen.height() < 6)
            continue;
        const QRect pixel(QPoint(qRound(innen.left() * dpr), qRound(innen.top() * dpr)), QSize(qRound(innen.width() * dpr), qRound(innen.height() * dpr)));
        const double k = KontrastIm(bild, pixel);
        if (k < o.kopfKontrast)
            befunde << QStringLiteral("%1: Spaltenkopf \"%2\" hebt sich nicht vom Grund ab (Kontrast %3 : 1)")
                           .arg(wo, text, QString::number(k, 'f', 2));
    }
}

inline void Zahlen(QAbstractItemView* v, const TLesbarkeitsOptionen& o, QStringList& befunde)
{
    QAbstractItemModel* m = v->model();
    if (!m)
        return;
    auto* tabelle = qobject_cast<QTableView*>(v);
    auto* baum = qobject_cast<QTreeView*>(v);
    if (!tabelle && !baum)
        return;
    const int rand = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    const QString wo = Name(v);
    QSet<int> gemeldet;
    int zeilen = 0;
    std::function<void(const QModelIndex&)> gehe = [&](const QModelIndex& eltern) {
        for (int r = 0; r < m->rowCount(eltern) && zeilen < o.maxZeilen; ++r, ++zeilen) {
            if (tabelle && tabelle->isRowHidden(r))
                continue;
            if (baum && baum->isRowHidden(r, eltern))
                continue;
            for (int c = 0; c < m->columnCount(eltern); ++c) {
                if (gemeldet.contains(c))
                    continue;
                const bool versteckt = tabelle ? tabelle->isColumnHidden(c) : baum->isColumnHidden(c);
                const int breite = tabelle ? tabelle->columnWidth(c) : baum->columnWidth(c);
                if (versteckt || breite <= 0 || (baum && c == baum->header()->logicalIndex(0)))
                    continue;
                const QModelIndex i = m->index(r, c, eltern);
                const QVariant wert = i.data(Qt::DisplayRole);
                QString text = wert.toString();
                if (auto* d = qobject_cast<QStyledItemDelegate*>(v->itemDelegateForIndex(i)))
                    text = d->displayText(wert, v->locale());
                if (!IstZahl(text))
                    continue;
                QFont f = v->font();
                const QVariant fr = i.data(Qt::FontRole);
                if (fr.canConvert<QFont>())
                    f = fr.value<QFont>();
                const int noetig = QFontMetrics(f).horizontalAdvance(text.trimmed()) + rand;
                if (noetig > breite) {
                    gemeldet << c;
                    befunde << QStringLiteral("%1: \"%2\" (Zeile %3) braucht %4 Punkte, Spalte \"%5\" ist %6 breit")
                                   .arg(wo, text)
                                   .arg(r + 1)
                                   .arg(noetig)
                                   .arg(m->headerData(c, Qt::Horizontal).toString())
                                   .arg(breite);
                }
            }
            const QModelIndex kind = m->index(r, 0, eltern);
            if (baum && m->hasChildren(kind) && baum->isExpanded(kind))
                gehe(kind);
        }
    };
    gehe(QModelIndex());
}

// Markup a user reads as such: tags in a plain text, or escaped tags that came out of rich text.
inline bool Rohtext(const QString& text, Qt::TextFormat format)
{
    static const QRegularExpression tag(QStringLiteral("</?(b|i|u|br|p|font|a|ind|img|hr|div|span|html|body)\\b[^>]*>"),
                                        QRegularExpression::CaseInsensitiveOption);
    const bool reich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    QString gezeigt = text;
    if (reich) {
        QTextDocument d;
        d.setHtml(text);
        gezeigt = d.toPlainText();
    }
    return tag.match(gezeigt).hasMatch();
}

} // namespace lesbarkeit

// Every finding in the widget and all it holds that is shown: one line each, naming the widget.
inline QStringList LesbarkeitsBefunde(QWidget* wurzel, const TLesbarkeitsOptionen& o = {})
{
    QStringList befunde;
    if (!wurzel)
        return befunde;
    QList<QWidget*> alle = wurzel->findChildren<QWidget*>();
    alle.prepend(wurzel);
    for (QWidget* w : alle) {
        if (auto* menue = qobject_cast<QMenu*>(w)) {
            // Menus are looked at whether open or not: a "-" item stands where a separator should.
            if (o.rohtext)
                for (QAction* a : menue->actions())
                    if (!a->isSeparator() && a->isVisible() && (a->text().trimmed() == QLatin1String("-") || lesbarkeit::Rohtext(a->text(), Qt::PlainText)))
                        befunde << QStringLiteral("%1: Menüpunkt \"%2\"").arg(lesbarkeit::Name(menue), a->text());
            continue;
        }
        if (!w->isVisible())
            continue;
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            if (auto* t = qobject_cast<QTableView*>(v)) {
                lesbarkeit::Kopf(t->horizontalHeader(), o, befunde);
                lesbarkeit::Kopf(t->verticalHeader(), o, befunde);
            } else if (auto* b = qobject_cast<QTreeView*>(v)) {
                lesbarkeit::Kopf(b->header(), o, befunde);
            }
            if (o.zahlenSpalten)
                lesbarkeit::Zahlen(v, o, befunde);
            continue;
        }
        if (!o.rohtext && !o.knoepfe)
            continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (o.rohtext && lesbarkeit::Rohtext(l->text(), l->textFormat()))
                befunde << QStringLiteral("%1: Beschriftung zeigt Auszeichnungen: \"%2\"").arg(lesbarkeit::Name(l), l->text().left(80));
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (o.rohtext && lesbarkeit::Rohtext(b->text(), Qt::PlainText))
                befunde << QStringLiteral("%1: Knopf zeigt Auszeichnungen: \"%2\"").arg(lesbarkeit::Name(b), b->text());
            if (o.knoepfe && !b->text().isEmpty() && b->icon().isNull()) {
                QString t = b->text();
                t.remove(QLatin1Char('&'));
                const int noetig = b->fontMetrics().horizontalAdvance(t) + 4;
                if (noetig > b->width())
                    befunde << QStringLiteral("%1: Knopf \"%2\" braucht %3 Punkte, ist %4 breit").arg(lesbarkeit::Name(b), t).arg(noetig).arg(b->width());
            }
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (o.rohtext && lesbarkeit::Rohtext(g->title(), Qt::PlainText))
                befunde << QStringLiteral("%1: Gruppe zeigt Auszeichnungen: \"%2\"").arg(lesbarkeit::Name(g), g->title());
        }
    }
    return befunde;
}

// One test failure per finding; what names the window in the message.
inline void ExpectLesbar(QWidget* wurzel, const QString& was = {}, const TLesbarkeitsOptionen& o = {})
{
    for (const QString& b : LesbarkeitsBefunde(wurzel, o))
        ADD_FAILURE() << (was.isEmpty() ? QString() : was + QStringLiteral(": ")).toStdString() << b.toStdString();
}

} // namespace px::test
