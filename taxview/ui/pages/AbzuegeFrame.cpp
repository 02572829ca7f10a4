/*
 * Builds four amount lines and ties them to the page's working copy, Kopie, by handing Zeilen the
 * address of each value. Loading is left to the base class; this page only adds the initial focus.
 * Kopie belongs to the base class and so outlives Zeilen, which keeps those addresses valid for as
 * long as the lines exist.
 */
#include "taxview/ui/pages/AbzuegeFrame.h"

#include "taxview/ui/pages/uFeldHilfe.h"
#include "taxview/ui/uSteuerStyle.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace px::taxview {

TAbzuegeFrame::TAbzuegeFrame(QWidget* parent)
    : TSteuerBlockSeite(parent, frmt_abzuege, QStringLiteral("Weitere Abzugsbeträge und Progressionsvorbehalt"), true),
      Zeilen(this, frmt_abzuege)
{
    Zeilen.Laenge = 8;
    dxCurEdtAussergBelastung =
        Zeilen.Betrag(QStringLiteral("Außergewöhnliche B&elastungen:"), &Kopie.agbelastungen.value, 601, true);
    dxCurEdtAndereAbzuege = Zeilen.Betrag(QStringLiteral("&Andere Abzugsbeträge:"), &Kopie.andereabzuege.value, 602, false);
    dxCurEdtAndereVorausZahlungen =
        Zeilen.Betrag(QStringLiteral("&Vorauszahlungen:"), &Kopie.vorauszahlungen.value, 603, true);
    dxCurEdtProgrVorbehalt = Zeilen.Betrag(QStringLiteral("&Progressionsvorbehalt:"), &Kopie.progressionsvb.value, 604, true);
    Zeilen.Ende();
    Inhalt->addLayout(Zeilen.Layout);
    Inhalt->addStretch();
    HilfeTaste(this, QStringLiteral("AbzuegeFrame"));
    StyleFrame(this);
}

void TAbzuegeFrame::LoadFrame()
{
    TSteuerSeite::LoadFrame();
    // Comes after the base class has loaded the page, so the cursor enters a line that is already
    // filled.
    dxCurEdtAussergBelastung->setFocus();
}

} // namespace px::taxview
