/*
 * Shows capital income and five other kinds of income, and keeps a total of the latter. The total
 * is derived from the amounts on display, not typed in: it is recalculated on loading, when a line
 * loses focus and after an item list reports a change. SummeZeigen updates both the display and
 * Kopie, and must therefore run before Compare.
 */
#include "taxview/ui/pages/EinkuenfteFrame.h"

#include "taxview/core/uSteuerHelpers.h"
#include "taxview/ui/uSteuerKern.h"
#include "taxview/ui/pages/uFeldHilfe.h"
#include "taxview/ui/uSteuerStyle.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::taxview {

namespace {

constexpr double kGrenze = 1000000;
// The lines of the total, by field index.
constexpr int kSummenFelder[] = {2, 3, 4, 5, 6};

} // namespace

TEinkuenfteFrame::TEinkuenfteFrame(QWidget* parent)
    : TSteuerBlockSeite(parent, frmt_einkuenfte, QStringLiteral("Weitere Einkünfte"), true), Zeilen(this, frmt_einkuenfte)
{
    Zeilen.Laenge = 10;
    Zeilen.Ueberschrift(QStringLiteral("Zinsen u.a. Kapitalerträge"));
    dxCurEdtEinkSteuerfrei =
        Zeilen.Betrag(QStringLiteral("nach Abzug von Beträgen, die nach dem &Halbeinkünfteverfahren steuerfrei sind:"),
                      &Kopie.kapitalsteuerfrei.value, 401, true, -kGrenze);
    dxCurEdtEinkWerbung = Zeilen.Betrag(QStringLiteral("&Werbungskosten:"), &Kopie.werbungskosten.value, 402, true);
    Zeilen.Ueberschrift(QStringLiteral("Andere Einkunftsarten"));
    // Crosswise: the business line's own amount is selbstarbeit, with the items of 403.
    dxCurEdtGewerbe =
        Zeilen.Betrag(QStringLiteral("Einkünfte aus &Gewerbebetrieb:"), &Kopie.selbstarbeit.value, 403, true, -kGrenze);
    dxCurEdtEinkArbeit =
        Zeilen.Betrag(QStringLiteral("Einkünfte aus selbständiger &Arbeit:"), &Kopie.gewerbe.value, 404, true, -kGrenze);
    dxCurEdtEinkForst =
        Zeilen.Betrag(QStringLiteral("Einkünfte aus &Land- und Forstwirtschaft:"), &Kopie.landforst.value, 405, true, -kGrenze);
    dxCurEdtEinkVermietung =
        Zeilen.Betrag(QStringLiteral("Einkünfte aus &Vermietung und Verpachtung:"), &Kopie.vermietung.value, 406, true, -kGrenze);
    dxCurEdtSonstiges = Zeilen.Betrag(QStringLiteral("Sonstige &Einkünfte:"), &Kopie.sonstiges.value, 407, true, -kGrenze);
    dxCurEdtSummeEinkuenfte = Zeilen.Anzeige(QStringLiteral("Summe:"));
    Zeilen.Ende();
    Inhalt->addLayout(Zeilen.Layout);
    Inhalt->addStretch();
    // The item list changes the shown amounts: the total follows.
    for (int k = 401; k <= 407; ++k)
        if (QPushButton* b = Zeilen.Knopf(k)) {
            // Drops the clicked connections this button already has to the page; otherwise an
            // earlier handler would run in addition to the one below. Lines without a button are
            // skipped by the if.
            disconnect(b, &QPushButton::clicked, this, nullptr);
            connect(b, &QPushButton::clicked, this, [this, k] {
                OeffneItemListe(this, k, [this] {
                    SummeZeigen();
                    Compare();
                });
            });
        }
    HilfeTaste(this, QStringLiteral("EinkuenfteFrame"));
    StyleFrame(this);
}

double TEinkuenfteFrame::Summe() const
{
    double s = 0;
    for (int i : kSummenFelder)
        s += AngezeigterBetrag(i);
    return s;
}

void TEinkuenfteFrame::SummeZeigen()
{
    const double s = Summe();
    dxCurEdtSummeEinkuenfte->setText(FormatGeld(s));
    // Only the copy is rounded: 1000.40 and -200.10 show a total of 800.30, while Kopie.summe
    // becomes 800.
    Kopie.summe = RundeGerade(s);
}

void TEinkuenfteFrame::LoadFrame()
{
    // Must come first, because the total is read from the displayed amounts.
    TSteuerSeite::LoadFrame();
    SummeZeigen();
    // The record holds the current total even when the page is left without applying.
    if (Kern)
        Kern->fall.weitereeinkuenfte.summe = Kopie.summe;
    dxCurEdtEinkSteuerfrei->setFocus();
}

bool TEinkuenfteFrame::eventFilter(QObject* o, QEvent* e)
{
    // The base class sees the event first, so its handling of the field is finished before the
    // total is read. Its result is returned unchanged; updating the total never swallows the
    // event.
    const bool r = TSteuerBlockSeite::eventFilter(o, e);
    if (e->type() == QEvent::FocusOut && Zeilen.Felder.contains(o) && Bereit()) {
        SummeZeigen();
        Compare();
    }
    return r;
}

} // namespace px::taxview
