#pragma once
// What the mortgage form and the interest-only calculator share beyond every loan form: the
// "Gebühren" and "Sondergebühren" pages over a mortgage block with their fee couplings, the term
// dialog of "Zinsfrei bis", and the overview of a mortgage preview.
#include "financing/calculators/forms/uDarlehenForm.h"
#include "financing/calculators/forms/uHypoFormLogik.h"
#include "financing/calculators/tools/frmLaufzeitDialoge.h"
#include "financing/engine/uKreditObjects.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <tuple>

class QTabWidget;
class QTableView;

namespace px {

// The settlement and instalment intervals of the mortgage forms' lists.
extern const QStringList kHypoIntervalle;

// How the "Gebühren" page of a form differs: digits of the fee amounts and rates, whether the CAP
// premium is offered, the captions of two fees.
struct TGebuehrenSeitenArt {
    int KreditBetragStellen = 5;
    int KreditProzentNachkomma = 5;
    bool Cap = true;
    int CapBetragStellen = 5;
    int CapProzentNachkomma = 5;
    QString Wertermittlung = QStringLiteral("Wertermittlungsgebühren");
    QString Sonstige = QStringLiteral("Sonstige einmalige Gebühren");
};

template <class L, class Regel>
class THypoFormBasis : public TDarlehenForm<TKreditHypoObject, L, Regel> {
public:
    using Basis = TDarlehenForm<TKreditHypoObject, L, Regel>;
    using Feld = typename Basis::Feld;

    QTabWidget* PageControl1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* CalcNomByEffz = nullptr;
    QLabel* ErrorString = nullptr;
    QDateEdit* VertragsabsDate = nullptr;
    // "Zins fest bis" (mortgage) or "Laufzeit bis", and the term dialog beside it.
    QDateEdit* DPZinsfestschreibung = nullptr;
    QPushButton* TransparentButton3 = nullptr;
    QDateEdit* VerrechnungDate = nullptr;
    QComboBox* CBVMNTermin = nullptr;
    QComboBox* CBTermin = nullptr;
    QCheckBox* CBZinszahlung = nullptr;
    QComboBox* rgUsance = nullptr;
    controls::TFloatEdit* EDDisagioBetrag = nullptr;
    controls::TFloatEdit* EDDisagioProz = nullptr;
    QCheckBox* CBMitFinanziert = nullptr;
    // The rate changes and their buttons "Hinzufügen", "Ändern", "Löschen".
    QTableView* StringGridZinsWechsel = nullptr;
    QPushButton* TransButtonAdd = nullptr;
    QPushButton* TransButtonEdit = nullptr;
    QPushButton* TransButtonDel = nullptr;
    controls::TFloatEdit* EDKontoFuehrungsgebuehr = nullptr;
    QCheckBox* CBKontenGebMitFinanz = nullptr;
    controls::TFloatEdit* EDKreditGebuehrDEM = nullptr;
    controls::TFloatEdit* EDKreditGebuehrProz = nullptr;
    QCheckBox* CBKreditgebMitFinanz = nullptr;
    QCheckBox* CBBGebAbschlag = nullptr;
    controls::TFloatEdit* EDCAPGebuehrDEM = nullptr;
    controls::TFloatEdit* EDCAPGebuehrProz = nullptr;
    QCheckBox* CBCAPgebMitFinanz = nullptr;
    QCheckBox* CBBGebAbschlagCap = nullptr;
    controls::TFloatEdit* EDWertermittlung = nullptr;
    controls::TFloatEdit* EDRestschuldversicherung = nullptr;
    controls::TFloatEdit* EDSonstigeGebuehren = nullptr;
    controls::TFloatEdit* EDLfdGeb = nullptr;
    QComboBox* CBLfdGebIntervall = nullptr;
    QDateEdit* DPLfdGebBeginn = nullptr;
    QCheckBox* CBLfdGebMitFinaz = nullptr;
    controls::TFloatEdit* EDLfdGeb2 = nullptr;
    QComboBox* CBLfdGebIntervall2 = nullptr;
    QDateEdit* DPLfdGebBeginn2 = nullptr;
    QCheckBox* CBLfdGebMitFinaz2 = nullptr;
    controls::TFloatEdit* EDEinGeb = nullptr;
    QCheckBox* CBEinGebMitFinaz = nullptr;
    QCheckBox* CBEinGebZuschlag = nullptr;
    controls::TFloatEdit* EDEinGeb2 = nullptr;
    QCheckBox* CBEinGebMitFinaz2 = nullptr;
    QCheckBox* CBEinGebZuschlag2 = nullptr;

protected:
    using Basis::Basis;

    // The page "Gebühren" on g from row 0: account fees, credit fees, the CAP premium and the fees not
    // financed; the next free row.
    int gebuehrenSeite(QWidget* w, QGridLayout* g, const TGebuehrenSeitenArt& art)
    {
        const auto box = [this](const char* name, const QString& caption, bool TKreditHypoObject::*feld, std::optional<Feld> k = std::nullopt) {
            return this->box(QLatin1String(name), caption, feld, k);
        };
        int r = 0;
        EDKontoFuehrungsgebuehr = this->zahl(QStringLiteral("EDKontoFuehrungsgebuehr"), 5, 2, &TKreditHypoObject::KontoFuehrungsgebuehr);
        CBKontenGebMitFinanz = box("CBKontenGebMitFinanz", QStringLiteral("mitfinanziert"), &TKreditHypoObject::KontenGebMitFinanz);
        g->addWidget(new QLabel(QStringLiteral("Jährliche Kto-Gebühren"), w), r, 0);
        g->addWidget(EDKontoFuehrungsgebuehr, r, 1);
        g->addWidget(CBKontenGebMitFinanz, r++, 3);
        EDKreditGebuehrDEM = this->zahl(QStringLiteral("EDKreditGebuehrDEM"), art.KreditBetragStellen, 2, &TKreditHypoObject::KreditGebuehrDEM, Feld::KreditGebDEM);
        EDKreditGebuehrProz = this->zahl(QStringLiteral("EDKreditGebuehrProz"), 2, art.KreditProzentNachkomma, &TKreditHypoObject::KreditGebuehrProz,
                                         Feld::KreditGebProz);
        CBKreditgebMitFinanz = box("CBKreditgebMitFinanz", QStringLiteral("mitfinanziert"), &TKreditHypoObject::KreditgebMitFinanz, Feld::KreditGebFinanziert);
        CBBGebAbschlag = box("CBBGebAbschlag", QStringLiteral("als Abschlag"), &TKreditHypoObject::KreditGebAbschlag, Feld::KreditGebAbschlag);
        r = gebuehrZeile(w, g, r, QStringLiteral("Kreditgebühren"), {EDKreditGebuehrDEM, EDKreditGebuehrProz, CBKreditgebMitFinanz, CBBGebAbschlag});
        if (art.Cap) {
            EDCAPGebuehrDEM = this->zahl(QStringLiteral("EDCAPGebuehrDEM"), art.CapBetragStellen, 2, &TKreditHypoObject::CAPGebuehrDEM, Feld::CapDEM);
            EDCAPGebuehrProz = this->zahl(QStringLiteral("EDCAPGebuehrProz"), 2, art.CapProzentNachkomma, &TKreditHypoObject::CAPGebuehrProz, Feld::CapProz);
            CBCAPgebMitFinanz = box("CBCAPgebMitFinanz", QStringLiteral("mitfinanziert"), &TKreditHypoObject::CAPgebMitFinanz, Feld::CapFinanziert);
            CBBGebAbschlagCap = box("CBBGebAbschlagCap", QStringLiteral("als Abschlag"), &TKreditHypoObject::CAPGebAbschlag, Feld::CapAbschlag);
            r = gebuehrZeile(w, g, r, QStringLiteral("CAP-Prämie"), {EDCAPGebuehrDEM, EDCAPGebuehrProz, CBCAPgebMitFinanz, CBBGebAbschlagCap});
        }
        g->addWidget(new QLabel(QStringLiteral(" Zusätzliche nicht mitfinanzierte  Gebühren "), w), r++, 0, 1, 3);
        EDWertermittlung = this->zahl(QStringLiteral("EDWertermittlung"), 5, 2, &TKreditHypoObject::Wertermittlung);
        EDRestschuldversicherung = this->zahl(QStringLiteral("EDRestschuldversicherung"), 5, 2, &TKreditHypoObject::Restschuldversicherung);
        EDSonstigeGebuehren = this->zahl(QStringLiteral("EDSonstigeGebuehren"), 5, 2, &TKreditHypoObject::SonstigeGebuehren);
        for (auto [caption, e] : {std::pair{art.Wertermittlung, EDWertermittlung}, std::pair{QStringLiteral("Restschuldversicherung"), EDRestschuldversicherung},
                                  std::pair{art.Sonstige, EDSonstigeGebuehren}}) {
            g->addWidget(new QLabel(caption, w), r, 0);
            g->addWidget(e, r++, 1);
        }
        return r;
    }

    // The page "Sondergebühren" on g from row 0: two regular fees (amount, interval, start, financed)
    // and two one-time fees (amount, financed, and the surcharge box under `zuschlag`); the next row.
    int sondergebuehrenSeite(QWidget* w, QGridLayout* g, const QString& zuschlag)
    {
        const QStringList intervalle{QStringLiteral("monatlich"), QStringLiteral("2 monatlich"), QStringLiteral("vierteljährlich"),
                                     QStringLiteral("halbjährlich"), QStringLiteral("jährlich")};
        g->addWidget(new QLabel(QStringLiteral(" Regelmäßige Gebühren "), w), 0, 0, 1, 4);
        EDLfdGeb = this->zahl(QStringLiteral("EDLfdGeb"), 5, 2, &TKreditHypoObject::LfdGeb);
        CBLfdGebIntervall = this->liste(QStringLiteral("CBLfdGebIntervall"), intervalle, &TKreditHypoObject::LfdGebIntervall, std::nullopt);
        DPLfdGebBeginn = this->datum(QStringLiteral("DPLfdGebBeginn"), &TKreditHypoObject::LfdGebBeginn, std::nullopt);
        CBLfdGebMitFinaz = this->box(QStringLiteral("CBLfdGebMitFinaz"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::LfdGebMitFinaz);
        EDLfdGeb2 = this->zahl(QStringLiteral("EDLfdGeb2"), 5, 2, &TKreditHypoObject::LfdGeb2);
        CBLfdGebIntervall2 = this->liste(QStringLiteral("CBLfdGebIntervall2"), intervalle, &TKreditHypoObject::LfdGebIntervall2, std::nullopt);
        DPLfdGebBeginn2 = this->datum(QStringLiteral("DPLfdGebBeginn2"), &TKreditHypoObject::LfdGebBeginn2, std::nullopt);
        CBLfdGebMitFinaz2 = this->box(QStringLiteral("CBLfdGebMitFinaz2"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::LfdGebMitFinaz2);
        int r = 1;
        for (auto [betrag, intervall, beginn, fin] : {std::tuple{EDLfdGeb, CBLfdGebIntervall, DPLfdGebBeginn, CBLfdGebMitFinaz},
                                                      std::tuple{EDLfdGeb2, CBLfdGebIntervall2, DPLfdGebBeginn2, CBLfdGebMitFinaz2}}) {
            g->addWidget(betrag, r, 0);
            g->addWidget(new QLabel(QStringLiteral("Intervall"), w), r, 1);
            g->addWidget(intervall, r, 2);
            g->addWidget(new QLabel(QStringLiteral("Beginn"), w), r, 3);
            g->addWidget(beginn, r, 4);
            g->addWidget(fin, r++, 5);
        }
        g->addWidget(new QLabel(QStringLiteral(" Einmalige Gebühren "), w), r++, 0, 1, 4);
        EDEinGeb = this->zahl(QStringLiteral("EDEinGeb"), 5, 2, &TKreditHypoObject::EinGeb, Feld::EinGeb);
        CBEinGebMitFinaz = this->box(QStringLiteral("CBEinGebMitFinaz"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::EinGebMitFinaz,
                                     Feld::EinGebFinanziert);
        CBEinGebZuschlag = this->box(QStringLiteral("CBEinGebZuschlag"), zuschlag, &TKreditHypoObject::EinGebZuschlag, Feld::EinGebZuschlag);
        EDEinGeb2 = this->zahl(QStringLiteral("EDEinGeb2"), 5, 2, &TKreditHypoObject::EinGeb2, Feld::EinGeb2);
        CBEinGebMitFinaz2 = this->box(QStringLiteral("CBEinGebMitFinaz2"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::EinGebMitFinaz2,
                                      Feld::EinGebFinanziert2);
        CBEinGebZuschlag2 = this->box(QStringLiteral("CBEinGebZuschlag2"), zuschlag, &TKreditHypoObject::EinGebZuschlag2, Feld::EinGebZuschlag2);
        for (auto [betrag, fin, zu] : {std::tuple{EDEinGeb, CBEinGebMitFinaz, CBEinGebZuschlag}, std::tuple{EDEinGeb2, CBEinGebMitFinaz2, CBEinGebZuschlag2}}) {
            g->addWidget(betrag, r, 0);
            g->addWidget(fin, r, 1, 1, 2);
            g->addWidget(zu, r++, 3, 1, 3);
        }
        return r;
    }

    // The term dialog of "Zinsfrei bis", counted from the contract date.
    void zinsfreiDialog()
    {
        TKreditHypoObject& k = this->m_logik.Kopie();
        double ende = this->m_logik.ZinsfreiEnde();
        const double vorher = ende;
        ExecYearToMonth(k.BZinsfreieMonate, ende, k.VertragAbDate);
        if (ende != vorher)
            this->m_logik.SetZinsfreiEnde(ende);
        this->anzeigen();
    }

    // The commitment-interest dialog over the payout rows, from the contract date.
    void hypoBereitstellungszinsen()
    {
        const TKreditHypoObject& k = this->m_logik.Kopie();
        this->bereitstellungszinsen(this->m_logik.Teil, k.VertragAbDate, k.BZinsfreieMonate, k.BereitstellungsZinsen, k.TeilZuschlag);
    }

    // The values every mortgage overview shows; `darlehen` is the caption of the loan amount,
    // `intervall` the interval the initial instalment is paid in.
    void zeigeUeberblick(const THypoUeberblick& u, const QString& darlehen, int intervall)
    {
        const QLocale de = germanLocale();
        const auto geld = [](double v) { return FormatFinanzBetrag(v); };
        this->setzeWert(QStringLiteral("Ergebnis"), u.Ergebnis);
        this->setzeWert(QStringLiteral("Nominalbetrag"), geld(u.Nominalbetrag));
        this->setzeWert(darlehen, geld(u.Darlehensbetrag));
        this->setzeWert(QStringLiteral("Nominalzins"), de.toString(u.NominalZins, 'f', 5) + QStringLiteral(" %"));
        this->setzeWert(QStringLiteral("Ges. Auszahlung"), geld(u.Auszahlung));
        this->setzeWert(QStringLiteral("Restschuld"), geld(u.Restschuld) + QStringLiteral(" am ") + u.RestschuldAm);
        this->setzeWert(QStringLiteral("Ges. Gebühren"), geld(u.Gebuehren));
        this->setzeWert(QStringLiteral("Ges. Sonderzahlungen"), geld(u.Sonderzahlungen));
        this->setzeWert(QStringLiteral("Bereitstellungszinsen"), geld(u.BereitZinsen));
        this->setzeWert(QStringLiteral("Ges. Aufwand"), geld(u.Aufwand));
        this->setzeWert(QStringLiteral("Ges. Zinsen"), geld(u.Zinsen));
        this->setzeWert(QStringLiteral("Laufzeit in Monaten"), de.toString(u.LaufzeitMonate, 'f', 0));
        this->setzeWert(QStringLiteral("Anfangsrate/"), geld(u.Anfangsrate) + QLatin1Char(' ') + kHypoIntervalle.value(intervall));
        this->setzeWert(QStringLiteral("Kontoführung"), u.Kontofuehrung);
        this->setzeWert(QStringLiteral("Barwert"), u.Barwert ? geld(*u.Barwert) : QStringLiteral("–"));
        this->setzeWert(QStringLiteral("Effektivzins (alt)"), EffZinsText(u.EffZinsAlt));
        this->setzeWert(QStringLiteral("Effektivzins"), EffZinsText(u.EffZins));
    }

    // The explanation under the overview's values.
    static QString ueberblickText()
    {
        return QStringLiteral("Die wichtigsten Eckwerte Ihres Kredits und alle für Vergleiche mit anderen Krediten berechneten "
                              "Werte sind hier zusammengefasst. Den Tilgungsplan dazu können Sie über den "
                              "Navigationsbereich \"Zahlungsverläufe\" öffnen. Effektivzins (alt) entspricht der älteren "
                              "PAngV vor dem 1.7.2000. Beide Effektivzins-Angaben berücksichtigen jedoch alle Gebühren!");
    }

private:
    int gebuehrZeile(QWidget* w, QGridLayout* g, int r, const QString& caption, std::initializer_list<QWidget*> felder)
    {
        g->addWidget(new QLabel(caption, w), r, 0);
        int spalte = 1;
        for (QWidget* f : felder)
            g->addWidget(f, r, spalte++);
        return r + 1;
    }
};

} // namespace px
