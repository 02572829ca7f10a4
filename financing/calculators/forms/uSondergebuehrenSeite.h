/*
 * Creates the fee controls through the form's binder functions, stores them in the form's members
 * and then places them in a six-column grid. The binders receive pointers to TKreditHypoObject
 * members, which tie a control to its field in the block. The one-off fees also pass a Feld value
 * naming the changed input, while the regular fees pass none.
 */
#pragma once
// The page "Sondergebühren" the mortgage form and the interest-only calculator share: two regular
// fees (amount, interval, start, financed) and two one-time fees (amount, financed, and the
// surcharge box under the form's own caption), built through the form's own field binders.
#include "financing/engine/uKreditObjects.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <tuple>

namespace px {

// Form must offer the binders zahl, liste, datum and box as well as the widget members assigned
// below; Feld must have the six EinGeb values. A form that lacks one fails to compile.
template <class Form, class Feld>
struct TSondergebuehrenSeite {
    // Fills g on w; the next free row comes back.
    static int Bauen(Form& f, QWidget* w, QGridLayout* g, const QString& zuschlag)
    {
        // Both regular fees share this list, so their intervals read alike and stand in the same
        // order.
        const QStringList intervalle{QStringLiteral("monatlich"), QStringLiteral("2 monatlich"), QStringLiteral("vierteljährlich"),
                                     QStringLiteral("halbjährlich"), QStringLiteral("jährlich")};
        g->addWidget(new QLabel(QStringLiteral(" Regelmäßige Gebühren "), w), 0, 0, 1, 4);
        // The controls are made first and laid out afterwards, since the loops below copy the
        // member pointers.
        f.EDLfdGeb = f.zahl(QStringLiteral("EDLfdGeb"), 5, 2, &TKreditHypoObject::LfdGeb);
        f.CBLfdGebIntervall = f.liste(QStringLiteral("CBLfdGebIntervall"), intervalle, &TKreditHypoObject::LfdGebIntervall, std::nullopt);
        f.DPLfdGebBeginn = f.datum(QStringLiteral("DPLfdGebBeginn"), &TKreditHypoObject::LfdGebBeginn, std::nullopt);
        f.CBLfdGebMitFinaz = f.box(QStringLiteral("CBLfdGebMitFinaz"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::LfdGebMitFinaz);
        f.EDLfdGeb2 = f.zahl(QStringLiteral("EDLfdGeb2"), 5, 2, &TKreditHypoObject::LfdGeb2);
        f.CBLfdGebIntervall2 = f.liste(QStringLiteral("CBLfdGebIntervall2"), intervalle, &TKreditHypoObject::LfdGebIntervall2, std::nullopt);
        f.DPLfdGebBeginn2 = f.datum(QStringLiteral("DPLfdGebBeginn2"), &TKreditHypoObject::LfdGebBeginn2, std::nullopt);
        f.CBLfdGebMitFinaz2 = f.box(QStringLiteral("CBLfdGebMitFinaz2"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::LfdGebMitFinaz2);
        int r = 1;
        // Both tuples must have the same type for the braced list to compile, so the matching
        // members of the two fees need identical pointer types. The fees take rows 1 and 2.
        for (auto [betrag, intervall, beginn, fin] : {std::tuple{f.EDLfdGeb, f.CBLfdGebIntervall, f.DPLfdGebBeginn, f.CBLfdGebMitFinaz},
                                                      std::tuple{f.EDLfdGeb2, f.CBLfdGebIntervall2, f.DPLfdGebBeginn2, f.CBLfdGebMitFinaz2}}) {
            g->addWidget(betrag, r, 0);
            g->addWidget(new QLabel(QStringLiteral("Intervall"), w), r, 1);
            g->addWidget(intervall, r, 2);
            g->addWidget(new QLabel(QStringLiteral("Beginn"), w), r, 3);
            g->addWidget(beginn, r, 4);
            g->addWidget(fin, r++, 5);
        }
        // The row counter stands at 3 here; the heading uses it up and the one-off fees follow in
        // rows 4 and 5.
        g->addWidget(new QLabel(QStringLiteral(" Einmalige Gebühren "), w), r++, 0, 1, 4);
        // With TKreditFeld as Feld, these are the values by which KoppleGebuehrHaken recognises
        // the box that changed.
        f.EDEinGeb = f.zahl(QStringLiteral("EDEinGeb"), 5, 2, &TKreditHypoObject::EinGeb, Feld::EinGeb);
        f.CBEinGebMitFinaz = f.box(QStringLiteral("CBEinGebMitFinaz"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::EinGebMitFinaz,
                                   Feld::EinGebFinanziert);
        f.CBEinGebZuschlag = f.box(QStringLiteral("CBEinGebZuschlag"), zuschlag, &TKreditHypoObject::EinGebZuschlag, Feld::EinGebZuschlag);
        f.EDEinGeb2 = f.zahl(QStringLiteral("EDEinGeb2"), 5, 2, &TKreditHypoObject::EinGeb2, Feld::EinGeb2);
        f.CBEinGebMitFinaz2 = f.box(QStringLiteral("CBEinGebMitFinaz2"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::EinGebMitFinaz2,
                                    Feld::EinGebFinanziert2);
        f.CBEinGebZuschlag2 = f.box(QStringLiteral("CBEinGebZuschlag2"), zuschlag, &TKreditHypoObject::EinGebZuschlag2, Feld::EinGebZuschlag2);
        for (auto [betrag, fin, zu] : {std::tuple{f.EDEinGeb, f.CBEinGebMitFinaz, f.CBEinGebZuschlag},
                                       std::tuple{f.EDEinGeb2, f.CBEinGebMitFinaz2, f.CBEinGebZuschlag2}}) {
            g->addWidget(betrag, r, 0);
            // The two boxes span columns 1 to 2 and 3 to 5, which fills the same six columns as
            // the regular fees above.
            g->addWidget(fin, r, 1, 1, 2);
            g->addWidget(zu, r++, 3, 1, 3);
        }
        // This is 6, the row where the form can go on with its own controls.
        return r;
    }
};

} // namespace px
