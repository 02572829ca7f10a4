/*
 * Builds the amount lines of two form pages and decides, for each, whether applying should raise a
 * question first. The constructors tie each line to one value of the block copy. LoadFrame fits
 * the page to the record and sets the focus, and Warnung checks shown amounts against the income
 * data in Kern. Amount lines are addressed by position, counted from 0 in the order of the Betrag
 * calls with headings left out, so reordering those calls changes what the checks read.
 */
#include "taxview/ui/pages/SonderausgabenFrame.h"

#include "base/NumberDate.h"
#include "taxview/ui/pages/uFeldHilfe.h"
#include "taxview/ui/pages/uSeitenArbeit.h"
#include "taxview/ui/uSteuerKern.h"
#include "taxview/ui/uSteuerStyle.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace px::taxview {

namespace {

// Amounts are compared as whole cents so that binary fractions cannot decide a comparison: 0.1 +
// 0.2 and 0.3 both become 30.
long long Cent(double v)
{
    return std::llround(v * 100);
}

} // namespace

// ---- special expenses ----

TSonderausgabenFrame::TSonderausgabenFrame(QWidget* parent)
    : TSonderausgabenSeite(parent, frmt_sonderausgaben, QStringLiteral("Sonderausgaben"), true), Zeilen(this, frmt_sonderausgaben)
{
    Zeilen.Laenge = 7;
    dxCurEdtAbziehbar = Zeilen.Betrag(QStringLiteral("unbeschränkt abziehbare S&onderausgaben:"), &Kopie.abziehbar.value, 501, true);
    dxCurEdtSpenden = Zeilen.Betrag(QStringLiteral("Spenden, &Mitgliedsbeiträge:"), &Kopie.spenden.value, 502, true);
    dxCurEdtSchulgeld = Zeilen.Betrag(QStringLiteral("Schul&geld:"), &Kopie.schulgeld.value, 503, true);
    Zeilen.Ueberschrift(QStringLiteral("Riesterrente"));
    dxCurEdtRiesterEigen = Zeilen.Betrag(QStringLiteral("&Eigenleistungen:"), &Kopie.riestereigen.value, 504, false);
    dxCurEdtRiesterZulage = Zeilen.Betrag(QStringLiteral("&Zulagenanspruch:"), &Kopie.riesterzulage.value, 505, false);
    Zeilen.Ende();
    Inhalt->addLayout(Zeilen.Layout);
    Inhalt->addStretch();
    // The lambda goes back to the page, so Warnung works with the amounts shown when it is called,
    // not those at construction.
    UebernehmenMitFrage(this, [this] { return Warnung(); });
    HilfeTaste(this, QStringLiteral("SonderausgabenFrame"));
    StyleFrame(this);
}

void TSonderausgabenFrame::LoadFrame()
{
    TSteuerSeite::LoadFrame();
    dxCurEdtAbziehbar->setFocus();
}

// Gives no text without a record or with the switch off. With 300.00 church tax and 250.00 shown,
// 25000 < 30000 returns the question; equal amounts or a church tax of 0 do not.
QString TSonderausgabenFrame::Warnung() const
{
    if (!Kern || !Kern->optionen.warning)
        return {};
    const double kirche = Kern->fall.einnahmen.kirchensteuer1;
    if (Cent(kirche) > 0 && Cent(AngezeigterBetrag(0)) < Cent(kirche))
        return QStringLiteral("Der Betrag für unbeschränkt abziehbare Sonderausgaben ist geringer als die vom Versicherten gezahlte "
                              "Kirchensteuer.");
    return {};
}

// ---- insurance ----

TVersicherungenFrame::TVersicherungenFrame(QWidget* parent)
    : TSonderausgabenSeite(parent, frmt_versicherungen, QStringLiteral("Versicherungsbeiträge"), true), Zeilen(this, frmt_versicherungen)
{
    Zeilen.Laenge = 7;
    Zeilen.Ueberschrift(QStringLiteral("Versicherungen (einschl. Sozialvers.-Beiträge)"));
    dxCurEdtPflegeVerFreiw =
        Zeilen.Betrag(QStringLiteral("Beiträge freiwillige &Pflegeversicherung:"), &Kopie.pflegefreiwillig.value, 506, false);
    dxCurEdtPflegeVerKapital =
        Zeilen.Betrag(QStringLiteral("&Renten- oder Kapitallebensversicherung:"), &Kopie.vskapitalwahl.value, 507, false);
    dxCurEdtPflegeVerAndere = Zeilen.Betrag(QStringLiteral("&Andere:"), &Kopie.vsohnekapitalwahl.value, 508, true);
    dxCurEdtRuerup = Zeilen.Betrag(QStringLiteral("Arbeitnehmerbeiträge zur gesetzl. und berufsständischen Rentenversicherung, "
                                                  "landwirtschaftl. Alterskassen und Rürup-Renten:"),
                                   &Kopie.rueruprente.value, 509, false);
    dxCurEdtAGSteuerfreiBeitrag = Zeilen.Betrag(QStringLiteral("Steuerfreie Arbeitgeber-Beiträge zur gesetzl. Rentenversicherung:"),
                                                &Kopie.steuerfreiagbeitrag.value, 510, false);
    Zeilen.Ende();
    Inhalt->addLayout(Zeilen.Layout);
    Inhalt->addStretch();
    UebernehmenMitFrage(this, [this] { return Warnung(); });
    HilfeTaste(this, QStringLiteral("VersicherungenFrame"));
    StyleFrame(this);
}

// The floor drops a fraction of a day before the conversion. A birthday on 01.01.1958 is the first
// that opens the line.
bool TVersicherungenFrame::PflegeOffen(double geburtstag)
{
    return dateFromDayNumber(std::floor(geburtstag)) >= QDate(1958, 1, 1);
}

void TVersicherungenFrame::LoadFrame()
{
    // Without a record the year is 0 and the page takes its form for years up to 2004. Label text,
    // label height and visibility are set in both directions, because the same page may be loaded
    // again for another year.
    const int jahr = Kern ? Kern->jahr : 0;
    const bool ab2005 = jahr > 2004;
    Zeilen.Labels[1]->setText(ab2005 ? QStringLiteral("Andere &Renten- und alte Kapitallebensversicherungen:")
                                     : QStringLiteral("&Renten- oder Kapitallebensversicherung:"));
    HebeLabel(Zeilen.Labels[1], ab2005 ? 4 : 0);
    // Hidden lines keep their stored values: the block copy carries them along.
    for (int i : {3, 4}) {
        Zeilen.Labels[i]->setVisible(ab2005);
        Zeilen.Felder[i]->setVisible(ab2005);
    }
    // A disabled care line shows and keeps the stored amount: applying the page never clears it.
    const bool offen = Kern && PflegeOffen(Kern->fall.grunddaten.geburtstag1);
    dxCurEdtPflegeVerFreiw->setEnabled(offen);
    // The focus comes last and moves on to the pension line when the care line is closed, since a
    // disabled widget cannot take the keyboard focus.
    TSteuerSeite::LoadFrame();
    (offen ? dxCurEdtPflegeVerFreiw : dxCurEdtPflegeVerKapital)->setFocus();
}

QString TVersicherungenFrame::Warnung() const
{
    if (!Kern || !Kern->optionen.warning)
        return {};
    // Position 2 is the "Andere" line. An amount below half a cent counts as 0 here: 0.004 rounds
    // to 0 cents.
    if (Kern->fall.einnahmen.sozialversicherung1 && Cent(AngezeigterBetrag(2)) == 0)
        return QStringLiteral("Es besteht eine sozialversicherungspflichtige Beschäftigung aber der Betrag bei Sonderausgaben für "
                              "andere Versicherungen ist 0.");
    return {};
}

} // namespace px::taxview
