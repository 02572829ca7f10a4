/*
 * Lays out the employee income page as a grid with one column for the husband and one for the
 * wife. Amount fields are bound directly to values in Kopie, whereas the check boxes are carried
 * over by hand: Fuellen sets them from Kopie and Lesen writes them back. A toggle runs Lesen and
 * then Compare, so the comparison works on current values. Marital status and tax year, both taken
 * from Kern, decide which widgets are enabled or visible.
 */
#include "taxview/ui/pages/EinnahmenFrame.h"

#include "taxview/ui/pages/uFeldHilfe.h"
#include "taxview/ui/pages/uSeitenArbeit.h"
#include "taxview/ui/uSteuerStyle.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace px::taxview {

namespace {

constexpr int kSeite = frmt_einnahmen;
const char* const kVorsorgeKurz = "Versicherungsfrei, &Arbeitgeber trägt zur Altersvorsorge bei:";
const char* const kVorsorgeLang = "Versicherungsfrei, &Arbeitgeber trägt zur Altersvorsorge bei, steuerfreie Altersvorsorge:";

} // namespace

TEinnahmenFrame::TEinnahmenFrame(QWidget* parent)
    : TSteuerBlockSeite(parent, frmt_einnahmen, QStringLiteral("Einnahmen Arbeitnehmer"), false)
{
    // Replaces the general name that the TSteuerFrame constructor has set.
    setObjectName(QStringLiteral("EinnahmenFrame"));
    auto* inhalt = new QWidget(this);
    QGridLayout* g = SpaltenRaster(inhalt, 1, 2);
    // A function rather than a number, because Kern is still null while the page is being
    // constructed; it yields 0 until a Kern is set.
    const auto jahr = [this] { return Kern ? Kern->jahr : 0; };
    // Runs on through both helpers below, husband before wife: the four amount rows use 0 to 7,
    // the four check box rows 8 to 15. The order of the calls therefore matters.
    int tab = 0;
    int zeile = 1;
    // The field pointers come in by reference, so the helper fills the page's members itself. It
    // captures the constructor's locals by reference as well and must not be kept beyond the
    // constructor.
    const auto betraege = [&](const char* label, double* mann, double* frau, double maximum, int laenge, QLineEdit*& m, QLineEdit*& f) {
        m = AddBetragFeld(mann, 0, 1, maximum);
        f = AddBetragFeld(frau, 0, 2, maximum);
        SetFeldLaenge(m, laenge);
        SetFeldLaenge(f, laenge);
        SetzeFeldHilfe(m, SCPanelHelp, kSeite, tab++, jahr);
        SetzeFeldHilfe(f, SCPanelHelp, kSeite, tab++, jahr);
        g->addWidget(FeldLabel(QString::fromUtf8(label), m, inhalt), zeile, 0);
        g->addWidget(m, zeile, 1);
        g->addWidget(f, zeile, 2);
        ++zeile;
    };
    betraege("&Jahres-Bruttolohn:", &Kopie.bruttolohn1, &Kopie.bruttolohn2, 10000000, 10, dxCurEdtLohnMann, dxCurEdtLohnFrau);
    betraege("&Lohnsteuer laut Lohnsteuerkarte:", &Kopie.lohnsteuer1, &Kopie.lohnsteuer2, 1000000, 9, dxCurEdtLohnsteuerMann,
             dxCurEdtLohnsteuerFrau);
    betraege("Sol&idaritätszuschlag laut Lohnsteuerkarte:", &Kopie.soli1, &Kopie.soli2, 1000000, 9, dxCurEdtSoliMann, dxCurEdtSoliFrau);
    betraege("&Kirchensteuer laut Lohnsteuerkarte:", &Kopie.kirchensteuer1, &Kopie.kirchensteuer2, 1000000, 9, dxCurEdtKirchensteuerMann,
             dxCurEdtKirchensteuerFrau);
    // Returns the row's label so that the caller can keep it; the pension and subsidy labels are
    // changed later by Fuellen.
    const auto kasten = [&](const char* label, QCheckBox*& m, QCheckBox*& f) {
        m = new QCheckBox(inhalt);
        f = new QCheckBox(inhalt);
        for (QCheckBox* c : {m, f}) {
            SetzeFeldHilfe(c, SCPanelHelp, kSeite, tab++, jahr);
            // Captures only the page, since this handler outlives the locals of the constructor.
            connect(c, &QCheckBox::toggled, this, [this] {
                Lesen();
                Compare();
            });
        }
        QLabel* l = FeldLabel(QString::fromUtf8(label), m, inhalt);
        g->addWidget(l, zeile, 0);
        g->addWidget(m, zeile, 1, Qt::AlignHCenter);
        g->addWidget(f, zeile, 2, Qt::AlignHCenter);
        ++zeile;
        return l;
    };
    kasten("S&ozialversicherungspflich- tige Beschäftigung:", SCCckBArbeitMann, SCCckBArbeitFrau);
    LabelVorsorge = kasten(kVorsorgeKurz, SCCckBVorsorgeMann, SCCckBVorsorgeFrau);
    kasten("&Gesetzliche Altersrente o.ä.:", SCCckBRenteMann, SCCckBRenteFrau);
    LabelZuschuesse = kasten("Steuerfreie &Zuschüsse zur Krankenversicherung, beihilfeberechtigt:", SCCckBSteufreiZuKVMann,
                             SCCckBSteufreiZuKVFrau);
    Inhalt->addWidget(inhalt);
    Inhalt->addStretch();
// Uses the member's own name as the object name, so renaming a member also changes the name by
// which its widget is found. It has to stand after the rows above, which create the widgets.
#define PX_NAME(w) w->setObjectName(QStringLiteral(#w))
    PX_NAME(dxCurEdtLohnMann); PX_NAME(dxCurEdtLohnFrau); PX_NAME(dxCurEdtLohnsteuerMann); PX_NAME(dxCurEdtLohnsteuerFrau);
    PX_NAME(dxCurEdtSoliMann); PX_NAME(dxCurEdtSoliFrau); PX_NAME(dxCurEdtKirchensteuerMann); PX_NAME(dxCurEdtKirchensteuerFrau);
    PX_NAME(SCCckBArbeitMann); PX_NAME(SCCckBArbeitFrau); PX_NAME(SCCckBVorsorgeMann); PX_NAME(SCCckBVorsorgeFrau);
    PX_NAME(SCCckBRenteMann); PX_NAME(SCCckBRenteFrau); PX_NAME(SCCckBSteufreiZuKVMann); PX_NAME(SCCckBSteufreiZuKVFrau);
#undef PX_NAME
    HilfeTaste(this, QStringLiteral("EinnahmenFrame"));
    StyleFrame(this);
}

void TEinnahmenFrame::Fuellen()
{
    // Without the blockers the first setChecked that changes a box would trigger Lesen, which
    // copies all eight boxes. Boxes not yet filled would then overwrite their values in Kopie:
    // setting the husband's first box would reset sozialversicherung2 to the old state of the
    // wife's box. The blockers hold until the function ends.
    const QSignalBlocker b1(SCCckBArbeitMann), b2(SCCckBArbeitFrau), b3(SCCckBVorsorgeMann), b4(SCCckBVorsorgeFrau),
        b5(SCCckBRenteMann), b6(SCCckBRenteFrau), b7(SCCckBSteufreiZuKVMann), b8(SCCckBSteufreiZuKVFrau);
    SCCckBArbeitMann->setChecked(Kopie.sozialversicherung1);
    SCCckBArbeitFrau->setChecked(Kopie.sozialversicherung2);
    SCCckBVorsorgeMann->setChecked(Kopie.svfreimitvorsorge1);
    SCCckBVorsorgeFrau->setChecked(Kopie.svfreimitvorsorge2);
    SCCckBRenteMann->setChecked(Kopie.altersbezuege1);
    SCCckBRenteFrau->setChecked(Kopie.altersbezuege2);
    SCCckBSteufreiZuKVMann->setChecked(Kopie.steuerfreizurv1);
    SCCckBSteufreiZuKVFrau->setChecked(Kopie.steuerfreizurv2);

    // Without a Kern the page counts as unmarried. The wife's column is only disabled, not
    // cleared, so its values stay in Kopie.
    const bool verheiratet = Kern && Kern->fall.Verheiratet();
    for (QWidget* w : std::initializer_list<QWidget*>{dxCurEdtLohnFrau, dxCurEdtLohnsteuerFrau, dxCurEdtSoliFrau, dxCurEdtKirchensteuerFrau,
                                                       SCCckBArbeitFrau, SCCckBVorsorgeFrau, SCCckBRenteFrau, SCCckBSteufreiZuKVFrau})
        w->setEnabled(verheiratet);

    // From 2005 on the pension line also covers tax-free provision, and the health-insurance line exists.
    const bool ab2005 = Kern && Kern->jahr > 2004;
    // Both cases are set explicitly, here and below, so the page can be filled again for another
    // year in either direction.
    LabelVorsorge->setText(QString::fromUtf8(ab2005 ? kVorsorgeLang : kVorsorgeKurz));
    HebeLabel(LabelVorsorge, ab2005 ? 4 : 0);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelZuschuesse, SCCckBSteufreiZuKVMann, SCCckBSteufreiZuKVFrau})
        w->setVisible(ab2005);
}

void TEinnahmenFrame::Lesen()
{
    // Disabled and hidden boxes are read too. They still hold what Fuellen put there, so a toggle
    // elsewhere does not lose the wife's values or the subsidy flags of a year that hides them.
    Kopie.sozialversicherung1 = SCCckBArbeitMann->isChecked();
    Kopie.sozialversicherung2 = SCCckBArbeitFrau->isChecked();
    Kopie.svfreimitvorsorge1 = SCCckBVorsorgeMann->isChecked();
    Kopie.svfreimitvorsorge2 = SCCckBVorsorgeFrau->isChecked();
    Kopie.altersbezuege1 = SCCckBRenteMann->isChecked();
    Kopie.altersbezuege2 = SCCckBRenteFrau->isChecked();
    Kopie.steuerfreizurv1 = SCCckBSteufreiZuKVMann->isChecked();
    Kopie.steuerfreizurv2 = SCCckBSteufreiZuKVFrau->isChecked();
}

} // namespace px::taxview
