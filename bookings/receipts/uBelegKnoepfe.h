#pragma once
// The button bar of the receipt dialogs: "&Ok" (default) and "A&bbrechen" at the right, after any
// buttons given before them.
#include <QBoxLayout>
#include <QPushButton>
#include <initializer_list>

namespace px::bookings {

inline void OkAbbrechenLeiste(QBoxLayout* layout, QWidget* dialog, QPushButton*& ok, QPushButton*& abbrechen,
                              std::initializer_list<QPushButton*> davor = {})
{
    auto* leiste = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("&Ok"), dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), dialog);
    abbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    leiste->addStretch();
    for (QPushButton* b : davor)
        leiste->addWidget(b);
    leiste->addWidget(ok);
    leiste->addWidget(abbrechen);
    layout->addLayout(leiste);
    ok->setDefault(true);
}

} // namespace px::bookings
