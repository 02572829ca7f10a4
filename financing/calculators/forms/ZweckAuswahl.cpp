/*
 * Builds an editable combo box with four preset purposes; the user may also type another, and the
 * given parent owns the widget.
 */
#include "financing/calculators/forms/ZweckAuswahl.h"

#include <QComboBox>

namespace px {

QComboBox* ZweckAuswahl(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("ComboBox1"));
    c->setEditable(true);
    c->addItems({QStringLiteral("Kauf oder Neubau"), QStringLiteral("Umbau, Sanierung"), QStringLiteral("Umschuldung"),
                 QStringLiteral("andere Zwecke")});
    return c;
}

} // namespace px
