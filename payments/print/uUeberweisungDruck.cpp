/*
 * Prints the order shown in the order dialog, either onto a pre-printed bank form or as a general
 * sheet for the user's own records. The template code stored for the order kind decides which; it
 * is checked before the print dialog opens and read again afterwards, because the template choice
 * can be opened from that dialog. The dialog's fields are then collected as plain texts, a page is
 * built from them and drawn on the selected printer. A missing template, a print dialog that
 * returns false or a failed print ends the flow with false.
 */
#include "payments/print/uUeberweisungDruck.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "entities/settings/uObjUser.h"
#include "payments/frmNeuerAuftrag.h"
#include "payments/print/frmUeberAuswahl.h"
#include "payments/print/uDrucker.h"
#include "payments/print/uVorlagenAuswahl.h"
#include "platform/Clock.h"
#include "shell/global/uGlobalRoutines.h"

#include <QDateTime>
#include <QLocale>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>

namespace px::payments {

TUeberweisungsTexte DruckTexte(const TFormNeuerAuftrag& f, bool mitWaehrung)
{
    TUeberweisungsTexte t;
    t.InhName = f.EditInhaber->text();
    t.InhKonto = f.EditInhKonto->text();
    t.InhBLZ = f.EditInhBLZ->text();
    t.InhBank = f.EditInhBank->text();
    t.EmpfName = f.EditEmpfaenger->text();
    t.EmpfKonto = f.EditEmpfKto->text();
    t.EmpfBLZ = f.EditEmpfBLZ->text();
    t.EmpfBank = f.EditEmpfBank->text();
    // The currency box is found by its object name; when the dialog has none, t.Waehrung keeps its
    // default.
    if (mitWaehrung)
        if (auto* w = f.findChild<QLineEdit*>(QStringLiteral("PickEditWaehrung")))
            t.Waehrung = w->text();
    t.Betrag = BetragDruckText(f.EditBetrag->Zahl());
    t.Zweck1 = f.EditVerwendungszweck1->text();
    t.Zweck2 = f.EditVerwendungszweck2->text();
    t.Datum = f.dtmDatum->text();
    return t;
}

bool UeberweisungDrucken(TFormNeuerAuftrag& f)
{
    // DruckTexte reads EditBetrag alone, so an offline order's amount is copied there first;
    // otherwise the page would carry whatever EditBetrag last held.
    if (!f.m.Online)
        f.EditBetrag->SetZahl(f.EditBetragOffline->Zahl());
    const bool lastschrift = !f.m.Ausgabe;
    const int art = lastschrift ? VorlagenArt::Lastschrift : VorlagenArt::Ueberweisung;
    TDrucken& d = ObjUser().Drucken();
    // Reads the setting at each call instead of keeping a copy, so a template stored in between by
    // the template choice is seen.
    const auto code = [&] { return lastschrift ? d.GetDefaultLast() : d.GetDefaultUeber(); };
    const auto blatt = [](int c) { return c == Layout::UeberAllg || c == Layout::LastAllg; };
    // The kind's own setting tells whether a template was chosen; a code no form prints (the direct
    // debit's 0 of a new user, a cheque's) is none either, rather than a print dialog that prints nothing.
    if (!blatt(code()) && !IstVordruck(code())) {
        MsgBox(kVorlageWaehlen, mtInformation, mbOk);
        ExecVorlagenAuswahl(art, &f);
        return false;
    }
    if (blatt(code()))
        MsgBox(kNurUnterlagen, mtInformation, mbOk);
    if (!DruckDialog(&f, [&] { ExecVorlagenAuswahl(art, &f); }))
        return false;
    // Code and corrections are fetched after the dialog, since the choice behind its options may
    // have stored new ones.
    const int c = code();
    const int offX = d.GetOffSetX(), offY = d.GetOffSetY();
    if (blatt(c)) {
        // The title follows the order kind, whichever sheet code the template carries.
        const QString titel = lastschrift ? QStringLiteral("Lastschrift") : QStringLiteral("Überweisung");
        const bool farbe = d.GetFarbdruck();
        const QString jetzt = germanLocale().toString(platform::now(), QStringLiteral("dd.MM.yyyy HH:mm"));
        // The order as a form of its own, every value as text: no picture of the dialog's controls.
        const TDruckSeite blattSeite = UeberweisungsBlatt(jetzt, DruckTexte(f, true), lastschrift);
        QString fehler;
        if (!DruckeSeite(d.GetDruckerindex(), titel, [&](QPainter& p, QPaintDevice& g) { SeiteZeichnen(p, g, blattSeite, farbe); }, &fehler)) {
            DruckFehlerZeigen(fehler);
            return false;
        }
        return true;
    }
    if (!IstVordruck(c)) {
        DruckDialogVerwerfen();
        MsgBox(kVorlageWaehlen, mtInformation, mbOk);
        return false;
    }
    // Asked for pre-printed forms only; the answer decides whether DruckTexte fills the currency,
    // which the general sheet above gets without asking.
    const bool mitWaehrung = shell::MsgNichtMehrZeigen(QStringLiteral("Drucken"), kEuroFrage, false);
    const TDruckSeite seite = UeberweisungsLayout(c, DruckTexte(f, mitWaehrung), offX, offY);
    QString fehler;
    if (!DruckeSeite(d.GetDruckerindex(), lastschrift ? QStringLiteral("Lastschrift") : QStringLiteral("Überweisung"),
                     [&](QPainter& p, QPaintDevice& g) { SeiteZeichnen(p, g, seite); }, &fehler)) {
        DruckFehlerZeigen(fehler);
        return false;
    }
    return true;
}

} // namespace px::payments
