#include "taxview/ui/pages/uSeitenArbeit.h"

#include "taxview/ui/FrmBase.h"
#include "taxview/ui/pages/EinnahmenFrame.h"
#include "taxview/ui/pages/FahrtenFrame.h"
#include "taxview/ui/pages/WerbungFrame.h"
#include "taxview/ui/pages/uFeldHilfe.h"

#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace px::taxview {

TSteuerFrame* ArbeitnehmerSeite(int type, QWidget* parent)
{
    switch (type) {
    case frmt_einnahmen: return new TEinnahmenFrame(parent);
    case frmt_fahrten: return new TFahrtenFrame(parent);
    case frmt_werbungskosten: return new TWerbungFrame(parent);
    default: return nullptr;
    }
}

QGridLayout* SpaltenRaster(QWidget* inhalt, int spalte1, int spalte2)
{
    auto* g = new QGridLayout(inhalt);
    g->setColumnStretch(0, 1);
    auto* a = new QLabel(QStringLiteral("Steuerpflichtiger/Ehemann"), inhalt);
    auto* b = new QLabel(QStringLiteral("Ehefrau"), inhalt);
    for (QLabel* l : {a, b}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
    }
    g->addWidget(a, 0, spalte1);
    g->addWidget(b, 0, spalte2);
    return g;
}

QPushButton* ItemKnopf(QWidget* parent, int kategorie, QLabel* panel)
{
    auto* k = new QPushButton(QStringLiteral("..."), parent);
    k->setObjectName(QStringLiteral("SCButton%1").arg(kategorie));
    k->setProperty("tag", kategorie);
    // The module's buttons are padded 10 points a side: a 24-point button showed a single dot.
    k->setStyleSheet(QStringLiteral("QPushButton { padding: 1px 2px; }"));
    k->setFixedWidth(std::max(24, k->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 12));
    SetzeKnopfOhneHilfe(k, panel);
    return k;
}

QLabel* FeldLabel(const QString& text, QWidget* feld, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(feld);
    l->setWordWrap(true);
    return l;
}

void HebeLabel(QLabel* label, int pixel)
{
    // The text stands in the middle of the label's contents: a margin below of twice the shift
    // raises it by the shift.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setContentsMargins(0, 0, 0, 2 * pixel);
}

} // namespace px::taxview
