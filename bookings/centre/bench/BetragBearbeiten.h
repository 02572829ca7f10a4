#pragma once
// What the booking centre's page benchmarks do alike: a row of the list clicked as a user clicks it,
// and its amount edited in the docked details form up to the form's OK.
#include "shell/startpage/bench/Hauptfenster.h"

#include "bookings/centre/frmBuchungsDetails.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "shell/main/frmMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace px::bench {

inline void KlickeZeile(bookings::TBuchungslisteGrid* g, int row)
{
    const int col = std::max(0, g->SpalteVon(QStringLiteral("gcolWertstellung")));
    g->scrollTo(g->DataModel()->index(row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(g->DataModel()->index(row, col)).center());
}

// The row's booking opened in the details (Enter), the amount typed: ms from the form's OK to the
// redrawn list, or a negative figure when the details did not come up on the row's booking.
inline double BetragBearbeiten(THauptfenster& f, bookings::TBuchungslisteGrid* g, int row, const QString& betrag)
{
    const int id = g->BuchungIDAn(row);
    KlickeZeile(g, row);
    QTest::keyClick(g, Qt::Key_Return);
    Zeichnen(f.Fenster());
    bookings::TFormBuchungsDetails* d = bookings::FormBuchungsDetails();
    auto* feld = d ? d->PanelForm->findChild<QLineEdit*>(QStringLiteral("EditBetrag")) : nullptr;
    if (!feld || g->FokusBuchungID() != id)
        return -1;
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, betrag);
    QTest::keyClick(feld, Qt::Key_Tab);
    return f.Zeit([d] { QTest::mouseClick(d->btnOk, Qt::LeftButton); });
}

} // namespace px::bench
