#include "planning/pages/uSeitenPanel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace px::planning {

QVBoxLayout* SeitenPanel(QWidget* form, QWidget*& panel, const QString& ueberschrift)
{
    auto* aussen = new QVBoxLayout(form);
    aussen->setContentsMargins(0, 0, 0, 0);
    panel = new QWidget(form);
    panel->setObjectName(QStringLiteral("pnlFormWindow"));
    aussen->addWidget(panel);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(4, 4, 4, 4);
    auto* kopf = new QLabel(ueberschrift, panel);
    kopf->setObjectName(QStringLiteral("LabelUeberschrift"));
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    kopf->setFont(f);
    v->addWidget(kopf);
    return v;
}

} // namespace px::planning
