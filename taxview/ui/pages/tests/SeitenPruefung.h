#pragma once
// What the page tests share: where a label stands, how many characters a field takes.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QRect>

namespace px::taxview {

// How far a label's text stands above the middle of a control of its row, in pixels, once the
// layouts stand.
inline int LabelHub(const QLabel* label, const QWidget* feld)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QWidget* w = label->window();
    const QRect t = label->contentsRect().translated(label->mapTo(w, QPoint()));
    const QRect f = feld->rect().translated(feld->mapTo(w, QPoint()));
    return ((2 * f.top() + f.height()) - (2 * t.top() + t.height())) / 2;
}

} // namespace px::taxview

#include <QLineEdit>
#include <QValidator>

namespace px::taxview {

// The most characters an amount field takes: n zeros pass its check, n + 1 do not.
inline int FeldLaenge(const QLineEdit* feld)
{
    for (int n = 1; n < 40; ++n) {
        QString text(n, QLatin1Char('0'));
        int pos = 0;
        if (feld->validator()->validate(text, pos) == QValidator::Invalid)
            return n - 1;
    }
    return -1;
}

} // namespace px::taxview
