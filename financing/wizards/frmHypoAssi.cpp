/*
 * Guides the user page by page through entering a mortgage loan and ends with a finished loan
 * block. The logic object m_logik holds the values, the page order and the current page; the
 * dialog builds one form per page and ties its controls to that state. Input goes from a control
 * through a setter into the logic, often followed by a coupling that recalculates dependent
 * values, and Aktualisieren then writes the state back to the controls. The write-back must not
 * count as input, so change handlers stop while m_felder.Schreibt() is true. The result is built
 * on the last page, and ExecHypoAssi swaps it into the caller's pointer.
 */
#include "financing/wizards/frmHypoAssi.h"

#include "financing/calculators/forms/ZweckAuswahl.h"
#include "base/NumberDate.h"
#include "financing/calculators/payouts/TeilZGrid.h"
#include "financing/calculators/tariffs/frmHypoKonditionen.h"
#include "financing/calculators/tools/frmNominalDialoge.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/wizards/uBausparLogik.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace px {

using S = THypoAssiLogik::Seite;
using F = THypoFormLogik::Feld;

namespace {
// The position in this list is the number stored in RatenTermin, Termin and TilgTermin, so
// reordering or inserting entries would change the meaning of stored blocks.
const QStringList kIntervalle = {QStringLiteral("monatlich"), QStringLiteral("zwei monatlich"), QStringLiteral("vierteljährlich"),
                                 QStringLiteral("halbjährlich"), QStringLiteral("jährlich")};
// Stored by position as well. Aktualisieren compares with 3, "Taggenau", to decide whether a first
// date may be edited, so that entry has to stay at index 3.
const QStringList kTermine = {QStringLiteral("Zum Monatsbeginn"), QStringLiteral("Zur Monatsmitte"), QStringLiteral("Zum Monatsende"),
                              QStringLiteral("Taggenau")};
// The unchecked cast holds because aufbauen gives each page a QFormLayout as soon as it creates
// it. A page with another layout must not be passed in.
QFormLayout* form(QWidget* s) { return static_cast<QFormLayout*>(s->layout()); }
} // namespace

TfrmHypoAssi::TfrmHypoAssi(THypoAssiLogik::Art art, QWidget* parent)
    : shell::TPXForm(QStringLiteral("frmHypoAssi"), parent)
    , m_logik(art)
{
    // The program's name alone says nothing about which loan the wizard builds.
    setWindowTitle(m_logik.Titel());
    // einlesen calls the conditions dialog through this member, so another function can be put in
    // its place. A result of 1 means that conditions were taken over.
    Konditionen = [this](TKreditHypoObject& b) { return ExecHypoKonditionen(b, this); };
    aufbauen();
    // Must follow aufbauen, because the refresh uses the page stack, the header, the hint panel
    // and the buttons created there.
    Aktualisieren();
}

// Returns null for a page that the logic did not list for this kind of loan. aufbauen relies on
// this to leave out the payment and repayment-settlement pages; a page it fetches without a test
// has to be in the list for each kind.
QWidget* TfrmHypoAssi::seite(S s)
{
    for (const auto& [id, w] : m_seiten)
        if (id == s)
            return w;
    return nullptr;
}

// Ties a numeric field to a member of the loan block. With kopplung set, an entry also
// recalculates the values that depend on it; std::nullopt is for values with no dependents on the
// form. daneben is an optional widget beside the field, such as a tool button.
void TfrmHypoAssi::zahl(QWidget* s, const QString& name, const QString& caption, double TKreditHypoObject::*feld,
                        std::optional<F> kopplung, int nachkomma, QWidget* daneben)
{
    // Amounts (two decimals, no percentage) carry the currency; rates and percentages do not.
    if (nachkomma == 2 && !caption.contains(QLatin1Char('%')))
        daneben = waehrung(s, daneben);
    // Both functions ask m_logik.K() at each call instead of keeping a reference to the number, so
    // they work on the block the logic holds at that moment.
    m_felder.Zahl(
        form(s), name, caption, [this, feld] { return m_logik.K().*feld; },
        [this, feld, kopplung](double v) {
            // The value has to be in the block before the coupling runs, because Kopplung is told
            // only which field changed, not the new number.
            m_logik.K().*feld = v;
            if (kopplung)
                m_logik.Form().Kopplung(*kopplung);
        },
        nachkomma, daneben);
}

// The monthly rate is read and set through functions of the form logic, not through a block
// member, so zahl cannot bind it. Typing, display and leaving the field are therefore wired by
// hand, the last of them in eventFilter.
void TfrmHypoAssi::rate(QWidget* s)
{
    auto* e = new QLineEdit(s);
    e->setObjectName(QStringLiteral("EDAnfangsTilgungDEM"));
    e->setAlignment(Qt::AlignRight);
    form(s)->addRow(QStringLiteral("Rate pro Monat"),
                    MitKnopf(e, waehrung(s, werkzeug(s, QStringLiteral("TransparentButton2"), QStringLiteral("Monatsrate aus der Jahresrate berechnen"),
                                                     &TfrmHypoAssi::rateRechner))));
    // Without the filter the dialog would not see the field lose focus, and RateVerlassen would
    // not run.
    e->installEventFilter(this);
    // textChanged also fires when the program sets the text. The Schreibt test keeps a refresh
    // from being read as input and starting another refresh.
    connect(e, &QLineEdit::textChanged, this, [this, e] {
        if (m_felder.Schreibt())
            return;
        m_logik.Form().SetRateMonat(BausparZahl(e->text()));
        m_logik.Form().Kopplung(F::RateMonat);
        Aktualisieren();
    });
    // While the user is typing, the text stays untouched. Otherwise the refresh after the first
    // key would turn "5" into "5,00" and move the cursor.
    m_felder.Dazu([this, e] {
        if (!e->hasFocus())
            e->setText(germanLocale().toString(m_logik.Form().RateMonat(), 'f', 2));
    });
}

// Puts the currency label, and after it the optional button, into one row that fits beside an edit
// field. With a null button the row holds the label alone. The currency text is read once, when
// the page is built.
QWidget* TfrmHypoAssi::waehrung(QWidget* s, QWidget* knopf)
{
    auto* zeile = new QWidget(s);
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    auto* w = new QLabel(FinanzSettings().WaehrungsString(), zeile);
    w->setObjectName(QStringLiteral("Waehrung"));
    h->addWidget(w);
    if (knopf) {
        knopf->setParent(zeile);
        h->addWidget(knopf);
    }
    return zeile;
}

// The counterpart of zahl for yes/no members, with the same order: store the flag, then run the
// coupling, then refresh.
void TfrmHypoAssi::box(QWidget* s, const QString& name, const QString& caption, bool TKreditHypoObject::*feld, std::optional<F> kopplung)
{
    auto* c = new QCheckBox(caption, s);
    c->setObjectName(name);
    form(s)->addRow(QString(), c);
    // toggled also fires for setChecked in the display function below, so the Schreibt test is
    // needed here too.
    connect(c, &QCheckBox::toggled, this, [this, feld, kopplung](bool on) {
        if (m_felder.Schreibt())
            return;
        m_logik.K().*feld = on;
        if (kopplung)
            m_logik.Form().Kopplung(*kopplung);
        Aktualisieren();
    });
    m_felder.Dazu([this, c, feld] { c->setChecked(m_logik.K().*feld); });
}

// Takes functions instead of a member pointer because several dates belong to the logic and not to
// the block. Limits such as "not before the contract date" are applied by the setters passed in,
// not here.
void TfrmHypoAssi::datum(QWidget* s, const QString& name, const QString& caption, std::function<double()> get, std::function<void(double)> set,
                         QWidget* daneben)
{
    m_felder.Datum(form(s), name, caption, std::move(get), std::move(set), daneben);
}

QPushButton* TfrmHypoAssi::werkzeug(QWidget* s, const QString& name, const QString& tip, void (TfrmHypoAssi::*aktion)())
{
    auto* b = new QPushButton(QStringLiteral("•••"), s);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setMaximumWidth(36);
    // Push buttons in a dialog are auto-default unless told otherwise, so pressing Enter in an
    // edit field could open one of these tools.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, aktion);
    return b;
}

// Shows a choice as radio buttons whose ids are the positions in items. get and set work with that
// position, and the caller translates it into the stored value.
void TfrmHypoAssi::gruppe(QWidget* s, const QString& name, const QString& caption, const QStringList& items, std::function<int()> get,
                          std::function<void(int)> set)
{
    auto* g = new QGroupBox(caption, s);
    g->setObjectName(name);
    auto* l = new QVBoxLayout(g);
    auto* knoepfe = new QButtonGroup(g);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], g);
        l->addWidget(r);
        knoepfe->addButton(r, i);
    }
    form(s)->addRow(g);
    // Unlike toggled, idClicked is not emitted by setChecked, so showing a value does not call
    // set.
    connect(knoepfe, &QButtonGroup::idClicked, this, [this, set](int id) {
        if (m_felder.Schreibt())
            return;
        set(id);
        Aktualisieren();
    });
    // A number without a button, such as 4 in a list of four entries, finds nothing, and the
    // current selection stays as it is.
    m_felder.Dazu([knoepfe, get] {
        if (QAbstractButton* b = knoepfe->button(get()))
            b->setChecked(true);
    });
}

// Takes members of TKreditBase, where name and institute are declared. A pointer to a base member
// can be applied directly to the derived loan block.
void TfrmHypoAssi::text(QWidget* s, const QString& name, const QString& caption, QString TKreditBase::*feld)
{
    m_felder.Text(form(s), name, caption, [this, feld] { return m_logik.K().*feld; }, [this, feld](const QString& t) { m_logik.K().*feld = t; });
}

// Creates the pages first and fills them afterwards, since the helpers need a page with its form
// layout in place. Which pages and fields appear depends on the kind of loan, so code that looks
// up a control by name has to expect null.
void TfrmHypoAssi::aufbauen()
{
    auto* v = new QVBoxLayout(this);
    Kopf = new QLabel(this);
    Kopf->setObjectName(QStringLiteral("lblHeaderText"));
    Kopf->setTextFormat(Qt::RichText);
    v->addWidget(Kopf);
    Seiten = new QStackedWidget(this);
    Seiten->setObjectName(QStringLiteral("PageControl1"));
    apInfo = AssistentInfoPanel(this, v, Seiten, &Info);
    for (S id : m_logik.Seiten()) {
        auto* w = new QWidget(Seiten);
        new QFormLayout(w);
        Seiten->addWidget(w);
        m_seiten.emplace_back(id, w);
    }
    // The lambdas below keep this pointer, which is valid because m_logik is a member of the
    // dialog that owns the controls.
    THypoAssiLogik* L = &m_logik;
    const auto art = m_logik.Mitglied();
    // Fixed and variable loans share several extras: the calculator for the nominal amount, the
    // import of conditions, the choice to accumulate interest and the size of the first rate.
    const bool festOderVar = art == THypoAssiLogik::Art::Fest || art == THypoAssiLogik::Art::Variabel;

    QWidget* s = seite(S::Auszahlung);
    zahl(s, QStringLiteral("EDNominalBetrag"), QStringLiteral("Nominalbetrag"), &TKreditHypoObject::NominalBetrag, F::NominalBetrag, 2,
         festOderVar ? werkzeug(s, QStringLiteral("TransparentButton5"), QStringLiteral("Nominalbetrag aus Zins und Rate berechnen"),
                                &TfrmHypoAssi::nominalRechner)
                     : nullptr);
    // The contract date goes through SetVertrag instead of straight into the block. It is also the
    // lower limit that the other date setters on these pages check against.
    datum(s, QStringLiteral("VertragsabsDate"), QStringLiteral("Vertragsabschluss"), [L] { return L->K().VertragAbDate; },
          [L](double d) { L->SetVertrag(d); });
    zahl(s, QStringLiteral("EDDisagioProz"), QStringLiteral("Disagio (%)"), &TKreditHypoObject::DisagioProzent, F::DisagioProz);
    zahl(s, QStringLiteral("EDDisagioBetrag"), QStringLiteral("Disagio"), &TKreditHypoObject::DisagioBetrag, F::DisagioBetrag);
    box(s, QStringLiteral("CBMitFinanziert"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::MitFinanziert, F::DisagioFinanziert);
    zahl(s, QStringLiteral("EDKreditGebuehrProz"), QStringLiteral("Bearbeitungsgebühr (%)"), &TKreditHypoObject::KreditGebuehrProz, F::KreditGebProz);
    zahl(s, QStringLiteral("EDKreditGebuehrDEM"), QStringLiteral("Bearbeitungsgebühr "), &TKreditHypoObject::KreditGebuehrDEM, F::KreditGebDEM);
    box(s, QStringLiteral("CBKreditgebMitFinanz"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::KreditgebMitFinanz, F::KreditGebFinanziert);
    box(s, QStringLiteral("CBBGebAbschlag"), QStringLiteral("als Abschlag"), &TKreditHypoObject::KreditGebAbschlag, F::KreditGebAbschlag);
    if (m_logik.HatCap()) {
        zahl(s, QStringLiteral("EDCAPGebuehrProz"), QStringLiteral("CAP-Prämie (%)"), &TKreditHypoObject::CAPGebuehrProz, F::CapProz);
        zahl(s, QStringLiteral("EDCAPGebuehrDEM"), QStringLiteral("CAP-Prämie"), &TKreditHypoObject::CAPGebuehrDEM, F::CapDEM);
        box(s, QStringLiteral("CBCAPgebMitFinanz"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::CAPgebMitFinanz, F::CapFinanziert);
        box(s, QStringLiteral("CBBGebAbschlagCap"), QStringLiteral("als Abschlag"), &TKreditHypoObject::CAPGebAbschlag, F::CapAbschlag);
    }
    AuszahlungsBetragLB = new QLabel(s);
    AuszahlungsBetragLB->setObjectName(QStringLiteral("AuszahlungsBetragLB"));
    form(s)->addRow(QStringLiteral("Auszahlungsbetrag"), AuszahlungsBetragLB);
    // The payout has only a display function. It is calculated anew at each refresh and has no way
    // back into the block.
    m_felder.Dazu([this] { AuszahlungsBetragLB->setText(FormatFinanzBetrag(m_logik.Form().Auszahlungsbetrag())); });

    s = seite(S::Zins);
    zahl(s, QStringLiteral("EDNominalZins"), QStringLiteral("Nominalzins (%)"), &TKreditHypoObject::NominalZins, F::NominalZins, 5);
    if (m_logik.HatRate())
        zahl(s, QStringLiteral("EDAnfangstilgungProz"), QStringLiteral("Anfangstilgung (%)"), &TKreditHypoObject::AnfangstilgungProz, F::Anfangstilgung, 5);
    // An end before the contract date is raised to that date: with the contract on day 45000, an
    // entry of 44990 is stored as 45000.
    datum(s, QStringLiteral("DPZinsfestschreibung"),
          art == THypoAssiLogik::Art::Fest ? QStringLiteral("Zinsfestschreibung bis") : QStringLiteral("Laufzeit bis"),
          [L] { return L->ZinsfestEnde; }, [L](double d) { L->ZinsfestEnde = std::max(d, L->K().VertragAbDate); },
          werkzeug(s, QStringLiteral("TransparentButton3"), QStringLiteral("Laufzeit in Jahren und Monaten angeben"), &TfrmHypoAssi::laufzeit));
    if (m_logik.HatRate()) {
        auto* frei = new QLineEdit(s);
        frei->setObjectName(QStringLiteral("EDFreieJahre"));
        frei->setValidator(new QIntValidator(0, 999, frei));
        form(s)->addRow(QStringLiteral("Tilgungsfrei (Monate)"), frei);
        // An emptied field counts as one month, while an entered 0 stays 0: "" gives 1, "0" gives
        // 0, "12" gives 12.
        connect(frei, &QLineEdit::textChanged, this, [L, this](const QString& t) {
            if (!m_felder.Schreibt())
                L->FreieMonate = t.isEmpty() ? 1 : t.toInt();
        });
        // The field is skipped while it has the focus, so an emptied field stays empty during
        // typing; the stored 1 appears with the first refresh after the focus has gone.
        m_felder.Dazu([L, frei] {
            if (!frei->hasFocus())
                frei->setText(QString::number(L->FreieMonate));
        });
        rate(s);
    }
    auto* effektiv = new QPushButton(QStringLiteral("Nominalzins aus Effektivzins"), s);
    effektiv->setObjectName(QStringLiteral("CalcNomByEffz"));
    effektiv->setToolTip(QStringLiteral("Nominalzins aus einem Effektivzins berechnen"));
    form(s)->addRow(QString(), effektiv);
    connect(effektiv, &QPushButton::clicked, this, &TfrmHypoAssi::nominalAusEffektiv);
    if (art == THypoAssiLogik::Art::Fest)
        form(s)->addRow(QStringLiteral("Kritischer Zins"),
                        werkzeug(s, QStringLiteral("TransparentButton7"), QStringLiteral("Kritischen Zins für die Anschlussfinanzierung ermitteln"),
                                 &TfrmHypoAssi::kritischerZins));
    if (festOderVar) {
        auto* knopf = new QPushButton(QStringLiteral("Zinskonditionen"), s);
        knopf->setObjectName(QStringLiteral("SCButton1"));
        form(s)->addRow(QStringLiteral("Zinskonditionen einlesen"), knopf);
        connect(knopf, &QPushButton::clicked, this, &TfrmHypoAssi::einlesen);
    }

    // The assignment is also the test: if the logic does not list this page, s is null and the
    // controls are not created.
    if ((s = seite(S::Zahlung))) {
        gruppe(s, QStringLiteral("GPZahlungsintervall"), QStringLiteral("Zahlungsintervall "), kIntervalle, [L] { return int(L->K().RatenTermin); },
               [L](int i) { L->K().RatenTermin = static_cast<std::uint8_t>(i); });
        gruppe(s, QStringLiteral("GPZahlungstermine"), QStringLiteral("Zahlungstermine"), kTermine, [L] { return int(L->K().VMNRatenTermin); },
               [L](int i) { L->K().VMNRatenTermin = static_cast<std::uint8_t>(i); });
        // The first rate falls at the earliest on the day after the contract: contract day 45000
        // gives a minimum of 45001. The settlement dates on the next pages follow the same rule.
        datum(s, QStringLiteral("ErsteRate"), QStringLiteral("Erste Rate"), [L] { return L->ErsteRate; },
              [L](double d) { L->ErsteRate = std::max(d, L->K().VertragAbDate + 1); });
    }
    s = seite(S::Verrechnung);
    gruppe(s, QStringLiteral("GPVerrechnungssintervall"), QStringLiteral("Verrechnungsintervall"), kIntervalle, [L] { return int(L->K().Termin); },
           [L](int i) { L->K().Termin = static_cast<std::uint8_t>(i); });
    gruppe(s, QStringLiteral("GPVerrechnungsstermine"), QStringLiteral("Verrechnungstermine"), kTermine, [L] { return int(L->K().VMNTermin); },
           [L](int i) { L->K().VMNTermin = static_cast<std::uint8_t>(i); });
    datum(s, QStringLiteral("VerrechnungDate"), QStringLiteral("Erste Verrechnung"), [L] { return L->VerrechnungPick; },
          [L](double d) { L->VerrechnungPick = std::max(d, L->K().VertragAbDate + 1); });
    if (festOderVar)
        gruppe(s, QStringLiteral("GroupBox3"), QStringLiteral("Zinszahlungen bis Tilgungsbeginn"), {QStringLiteral("zahlen"), QStringLiteral("kumulieren")},
               [L] { return L->ZinsKumulieren ? 1 : 0; }, [L](int i) { L->ZinsKumulieren = i == 1; });
    else
        box(s, QStringLiteral("CBZinszahlung"), QStringLiteral("endfälliges Darlehen"), &TKreditHypoObject::ZinsEndfaellig, std::nullopt);

    if ((s = seite(S::TilgVerrechnung))) {
        // "ja" is button 0, so position and flag run in opposite directions: TilgSofort true
        // selects 0, and a click on 0 stores true. The question about partial payouts works the
        // same way.
        gruppe(s, QStringLiteral("GroupBox8"), QStringLiteral("Sofortige Tilgungsanrechnung"), {QStringLiteral("ja"), QStringLiteral("nein")},
               [L] { return L->K().TilgSofort ? 0 : 1; }, [L](int i) { L->K().TilgSofort = i == 0; });
        gruppe(s, QStringLiteral("GPTilgintervall"), QStringLiteral("Verrechnungsintervall"), kIntervalle, [L] { return int(L->K().TilgTermin); },
               [L](int i) { L->K().TilgTermin = static_cast<std::uint8_t>(i); });
        gruppe(s, QStringLiteral("GPTilgTermine"), QStringLiteral("Verrechnungstermine"), kTermine, [L] { return int(L->K().TMNTermin); },
               [L](int i) { L->K().TMNTermin = static_cast<std::uint8_t>(i); });
        datum(s, QStringLiteral("TilgVerrechnungDate"), QStringLiteral("Erste Tilgungsverrechnung"), [L] { return L->TilgPick; },
              [L](double d) { L->TilgPick = std::max(d, L->K().VertragAbDate + 1); });
        if (festOderVar)
            gruppe(s, QStringLiteral("GPErsteRate"), QStringLiteral("Höhe der 1. Rate"),
                   {QStringLiteral("Voll"), QStringLiteral("anteilige Zinsen"), QStringLiteral("Zins und Tilgung anteilig")},
                   [L] { return int(L->K().HoeheErsteRate); }, [L](int i) { L->K().HoeheErsteRate = i; });
    }

    s = seite(S::Gebuehren);
    zahl(s, QStringLiteral("FloatEdit1"), QStringLiteral("Jährliche Kto-Gebühren"), &TKreditHypoObject::KontoFuehrungsgebuehr, std::nullopt);
    box(s, QStringLiteral("SCCheckbox1"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::KontenGebMitFinanz, std::nullopt);
    zahl(s, QStringLiteral("FloatEdit2"), QStringLiteral("Wertermittlungskosten"), &TKreditHypoObject::Wertermittlung, std::nullopt);
    zahl(s, QStringLiteral("FloatEdit3"), QStringLiteral("Restschuldversicherung"), &TKreditHypoObject::Restschuldversicherung, std::nullopt);
    zahl(s, QStringLiteral("FloatEdit4"), QStringLiteral("Sonstige Gebühren"), &TKreditHypoObject::SonstigeGebuehren, std::nullopt);

    s = seite(S::TeilFrage);
    gruppe(s, QStringLiteral("GPTeilAusZ"), QStringLiteral("Teilauszahlungen"), {QStringLiteral("Ja"), QStringLiteral("Nein")},
           [L] { return L->TeilAuszahlungen ? 0 : 1; }, [L](int i) { L->TeilAuszahlungen = i == 0; });

    s = seite(S::TeilGitter);
    // The grid is not registered with m_felder, so a refresh does not touch its rows. weiter sets
    // its base amount when the page opens and collects the rows at the end.
    TeilZ = new TTeilZGrid(true, s);
    form(s)->addRow(TeilZ);

    s = seite(S::TeilZinsen);
    zahl(s, QStringLiteral("EDBereitstellungsZinsen"), QStringLiteral("Bereitstellungszinsen (%)"), &TKreditHypoObject::BereitstellungsZinsen,
         std::nullopt, 5);
    // The interest-free period may end on the contract date itself, which means no free time at
    // all; hence no extra day as with the rates.
    datum(s, QStringLiteral("DPZinsfreieMonate"), QStringLiteral("Zinsfrei bis"), [L] { return L->ZinsfreiEnde; },
          [L](double d) { L->ZinsfreiEnde = std::max(d, L->K().VertragAbDate); });
    zahl(s, QStringLiteral("EDTeilZuschlag"), QStringLiteral("Teilauszahlungszuschlag (%)"), &TKreditHypoObject::TeilZuschlag, std::nullopt, 5);
    zahl(s, QStringLiteral("EDTeilZinsZuschlag"), QStringLiteral("Zinszuschlag (%)"), &TKreditHypoObject::TeilZinsZuschlag, std::nullopt, 5);
    // Here the flag follows the position: BereitZinsAt is true for the second choice,
    // "Auszahlung".
    gruppe(s, QStringLiteral("GroupBox9"), QStringLiteral("Verrechnung bei jeder"), {QStringLiteral("Zinsverrechnung"), QStringLiteral("Auszahlung")},
           [L] { return L->K().BereitZinsAt ? 1 : 0; }, [L](int i) { L->K().BereitZinsAt = i == 1; });

    s = seite(S::Fertig);
    text(s, QStringLiteral("EDBezeichnung"), QStringLiteral("Name"), &TKreditBase::Bezeichnung);
    text(s, QStringLiteral("EDInsitut"), QStringLiteral("Institut/Bank"), &TKreditBase::Institut);
    auto* zweck = ZweckAuswahl(s);
    zweck->setCurrentText(QString());
    form(s)->addRow(QStringLiteral("Verwendungszweck"), zweck);
    // Connected only after the selection has been emptied, so that this first change does not
    // write an empty purpose into the block.
    connect(zweck, &QComboBox::currentTextChanged, this, [L](const QString& t) { L->K().Verwendungszweck = t; });

    const TAssistentKnoepfe k = AssistentKnoepfe(this, v);
    btnZurueck = k.Zurueck;
    btnWeiter = k.Weiter;
    btnAbbrechen = k.Abbrechen;
    connect(btnWeiter, &QPushButton::clicked, this, &TfrmHypoAssi::weiter);
    connect(btnZurueck, &QPushButton::clicked, this, &TfrmHypoAssi::zurueck);
    AssistentHinweise(this);
    resize(760, 500);
}

// Supplies the hint for the side panel as a function of page and kind of loan alone; Aktualisieren
// asks for it at each refresh.
QString TfrmHypoAssi::SeitenHinweis(S s, THypoAssiLogik::Art art)
{
    // Handled before the switch because the general text of this page speaks of repayment and a
    // monthly rate, which an interest-only loan does not have.
    if (s == S::Zins && art == THypoAssiLogik::Art::TilgFrei)
        return QStringLiteral("Hier geht es um die Konditionen: den Nominalzins und die Laufzeit. Ein tilgungsfreies Darlehen wird während "
                              "der Laufzeit nicht getilgt: Sie zahlen nur die Zinsen, der Darlehensbetrag wird am Ende der Laufzeit in "
                              "einer Summe fällig.");
    switch (s) {
    case S::Auszahlung:
        return QStringLiteral("Geben Sie den <b>Nominalbetrag</b> des Darlehens und den Tag des Vertragsabschlusses ein. Disagio und "
                              "Bearbeitungsgebühr mindern den Auszahlungsbetrag, wenn sie mitfinanziert bzw. als Abschlag einbehalten werden.");
    case S::Zins:
        return QStringLiteral("Hier geht es um die Konditionen: Nominalzins, Tilgung und die Dauer der Zinsbindung. Die Monatsrate und die "
                              "Anfangstilgung rechnen sich gegenseitig um.");
    case S::Zahlung:
        return QStringLiteral("Wie oft und zu welchem Termin zahlen Sie die Raten? Bei <b>Taggenau</b> geben Sie den Tag der ersten Rate an.");
    case S::Verrechnung:
        return QStringLiteral("Die Zinsverrechnung hat Einfluss auf den Effektivzins. Über die Termine wird festgelegt, wann die Zinsen das "
                              "Kreditkonto belasten.");
    case S::TilgVerrechnung:
        return QStringLiteral("Bei sofortiger Tilgungsanrechnung mindert jede Rate die Restschuld sofort; sonst legen Sie Intervall und "
                              "Termine der Tilgungsverrechnung fest.");
    case S::Gebuehren:
        return QStringLiteral("Tragen Sie die laufenden und einmaligen Gebühren ein. Weitere Angaben können Sie später im Bearbeiten-Modus nachtragen.");
    case S::TeilFrage:
        return QStringLiteral("Im Falle eines Neubaus zahlen Kreditinstitute ein Darlehen meist in Teilbeträgen nach Baufortschritt aus. "
                              "Wenn Sie Teilauszahlungen wünschen, wählen Sie bitte <b>Ja</b>.");
    case S::TeilGitter:
        return QStringLiteral("Wann und in welcher Höhe Teilauszahlungen stattfinden, tragen Sie bitte in die Tabelle ein.");
    case S::TeilZinsen:
        return QStringLiteral("Bereitstellungszinsen fallen an, wenn ein Darlehen nicht in einer Summe abgerufen wird, entweder sofort oder "
                              "nach einer zinsfreien Zeit (Zinsfrei bis).");
    case S::Fertig:
        return QStringLiteral("Unter dem hier eingegebenen <b>Namen</b> wird das Darlehen gespeichert und in der Bausteinliste geführt. "
                              "Nach Klick auf <b>Fertig</b> wird der Assistent beendet.");
    }
    // Reached only by a value without a case above; the panel then gets an empty hint.
    return QString();
}

// Counts on the 360-day calendar with 30 days to the month and drops an incomplete month: 3600
// days give 120 months, 75 days give 2. An end before the contract date gives 0.
int TfrmHypoAssi::festMonate() const
{
    return std::max(0, (DateToDay360(m_logik.ZinsfestEnde) - DateToDay360(m_logik.K().VertragAbDate)) / 30);
}

void TfrmHypoAssi::laufzeit()
{
    // The dialog works on a copy that starts with the current end. The result passes the same
    // lower limit as a date typed into the field.
    double ende = m_logik.ZinsfestEnde;
    Werkzeuge.Laufzeit(festMonate(), ende, m_logik.K().VertragAbDate);
    m_logik.ZinsfestEnde = std::max(ende, m_logik.K().VertragAbDate);
    Aktualisieren();
}

// The tool calculates with yearly amounts, so the monthly rate goes in times 12 and comes back
// divided by 12. The second argument is one year's interest: 200000 at 4 percent gives 200000 /
// 100 * 4 = 8000.
void TfrmHypoAssi::rateRechner()
{
    TKreditHypoObject& k = m_logik.K();
    const double jahr = Werkzeuge.Rate(m_logik.Form().RateMonat() * 12.0, k.NominalBetrag / 100.0 * k.NominalZins);
    m_logik.Form().SetRateMonat(jahr / 12.0);
    m_logik.Form().Kopplung(F::RateMonat);
    Aktualisieren();
}

// Determines the loan amount from interest, yearly rate and repayment. The dialog's results stay
// in local variables until each is stored, so a coupling that recalculates the block cannot
// overwrite one that is still waiting.
void TfrmHypoAssi::nominalRechner()
{
    TKreditHypoObject& k = m_logik.K();
    double zins = k.NominalZins;
    double jahr = m_logik.Form().RateMonat() * 12.0;
    double tilgung = k.AnfangstilgungProz;
    const double betrag = Werkzeuge.Nominal(zins, jahr, tilgung);
    // -1 is the marker for "no result"; nothing has been written to the block at this point.
    if (betrag == -1)
        return;
    k.NominalBetrag = RoundTo2Dec(betrag);
    m_logik.Form().Kopplung(F::NominalBetrag);
    k.NominalZins = zins;
    m_logik.Form().Kopplung(F::NominalZins);
    // The rate is stored last, so its coupling works with the new amount and the new interest. The
    // repayment percentage needs no assignment of its own, as rate and initial repayment convert
    // into each other.
    m_logik.Form().SetRateMonat(jahr / 12.0);
    m_logik.Form().Kopplung(F::RateMonat);
    Aktualisieren();
}

// Only passes values on and stores nothing, so no refresh follows. Besides the nominal rate it
// hands over one that is 0.3 points lower, for example 3.7 for 4.0.
void TfrmHypoAssi::kritischerZins()
{
    const TKreditHypoObject& k = m_logik.K();
    Werkzeuge.Zinswaage(festMonate(), k.NominalBetrag, k.NominalZins, k.AnfangstilgungProz, k.NominalZins - 0.3, k.VertragAbDate);
}

void TfrmHypoAssi::nominalAusEffektiv()
{
    THypoAssiLogik* L = &m_logik;
    // A loan that is repaid by rates gets an initial repayment of 1 percent if it has none, so
    // that the calculation does not start from zero repayment. The value goes into the wizard's
    // own block and remains there even if the dialog gives no result.
    if (L->HatRate() && L->Mitglied() != THypoAssiLogik::Art::TilgFrei && L->K().AnfangstilgungProz == 0) {
        L->K().AnfangstilgungProz = 1;
        L->Form().Kopplung(F::Anfangstilgung);
    }
    TeilZ->Normalisieren();
    // The temporary block goes with this scope.
    auto b = L->BuildKreditObject();
    const double zins = Werkzeuge.NomByEffz(*b->Hypo);
    // Only the interest rate is taken from the calculation, and -1 means that there is none. The
    // refresh afterwards runs in both cases, because the repayment above may have changed.
    if (zins != -1) {
        L->K().NominalZins = zins;
        L->Form().Kopplung(F::NominalZins);
    }
    Aktualisieren();
}

// Brings the whole window in line with the logic: field values, visible page, header, buttons,
// hint and locked controls. Code that changes m_logik from outside a field handler has to call it
// afterwards, or the window shows old values.
void TfrmHypoAssi::Aktualisieren()
{
    m_felder.Anzeigen();
    const S s = m_logik.Aktuell();
    Seiten->setCurrentWidget(seite(s));
    Kopf->setText(QStringLiteral("<b>%1</b><br>&nbsp;&nbsp;&nbsp;%2")
                      .arg(m_logik.Titel().toHtmlEscaped(), THypoAssiLogik::Schritt(s, m_logik.Mitglied()).toHtmlEscaped()));
    btnZurueck->setEnabled(m_logik.ZurueckErlaubt());
    btnWeiter->setText(s == S::Fertig ? QStringLiteral("&Fertig") : QStringLiteral("&Weiter"));
    btnWeiter->setEnabled(m_logik.WeiterErlaubt());
    Info->SetSeitenHinweis(SeitenHinweis(s, m_logik.Mitglied()));
    const TKreditHypoObject& k = m_logik.K();
    // Looked up by name and tested, because the page with this field is missing for some loans. 3
    // is the position of "Taggenau" in kTermine, the one choice for which the user enters the
    // first date.
    if (auto* d = Feld<QDateEdit>(QStringLiteral("ErsteRate")))
        d->setEnabled(k.VMNRatenTermin == 3);
    if (auto* d = Feld<QDateEdit>(QStringLiteral("VerrechnungDate")))
        d->setEnabled(k.VMNTermin == 3);
    for (const char* n : {"GPTilgintervall", "GPTilgTermine"})
        if (auto* g = Feld<QGroupBox>(QString::fromLatin1(n)))
            g->setEnabled(!k.TilgSofort);
    // Needs both conditions: with immediate repayment there is no separate settlement, and without
    // "Taggenau" there is no date to enter.
    if (auto* d = Feld<QDateEdit>(QStringLiteral("TilgVerrechnungDate")))
        d->setEnabled(!k.TilgSofort && k.TMNTermin == 3);
}

// Moves one page on, or finishes on the last page. The result exists only after that final step;
// leaving the wizard earlier leaves m_ergebnis unset.
void TfrmHypoAssi::weiter()
{
    if (m_logik.Aktuell() == S::Fertig) {
        // The button is disabled in this state anyway, but the test also covers a direct call of
        // the method.
        if (!m_logik.WeiterErlaubt())
            return;
        // The rows of the grid have to reach the form logic before the block is built, since
        // typing in the grid does not pass them on through m_felder.
        m_logik.Form().Teil.Fuellen(TeilZ->Raster().Teilzahlungen());
        m_ergebnis = m_logik.BuildKreditObject();
        accept();
        return;
    }
    m_logik.Weiter();
    // The payout may have changed on earlier pages, so the grid gets the current amount each time
    // the user moves forward onto it, and its rows are normalised against that amount afterwards.
    if (m_logik.Aktuell() == S::TeilGitter) {
        TeilZ->Raster().Basis = m_logik.Form().Auszahlungsbetrag();
        TeilZ->Normalisieren();
    }
    Aktualisieren();
}

void TfrmHypoAssi::zurueck()
{
    m_logik.Zurueck();
    Aktualisieren();
}

void TfrmHypoAssi::einlesen()
{
    // The conditions dialog gets a temporary block built from the current entries. The wizard's
    // own values change only if it returns 1 and ShowKonditionen takes them over.
    auto b = m_logik.BuildKreditObject();
    {
        // Tied to the inner braces, so it has ended before the window is refreshed.
        shell::TStepAside beiseite(this);
        if (Konditionen && Konditionen(*b) == 1)
            m_logik.ShowKonditionen(*b);
    }
    Aktualisieren();
}

bool TfrmHypoAssi::eventFilter(QObject* o, QEvent* e)
{
    // Handles the end of input in the monthly rate field. During typing the display function left
    // the text alone; once the focus has gone, the refresh can write the formatted rate. The event
    // still goes on to the base class, so the field reacts to it as usual.
    if (e->type() == QEvent::FocusOut && o->objectName() == QLatin1String("EDAnfangsTilgungDEM")) {
        m_logik.RateVerlassen();
        Aktualisieren();
    }
    return shell::TPXForm::eventFilter(o, e);
}

// Starts the wizard from an existing loan. The refresh is needed because the constructor has
// already filled the controls with the initial values.
void TfrmHypoAssi::Uebernehmen(const TKreditHypoObject& block)
{
    m_logik.Uebernehmen(block);
    Aktualisieren();
}

// A null block starts a new loan, a filled one provides the starting values. The result is true
// only if block now holds the newly built loan; otherwise the pointer is unchanged.
bool ExecHypoAssi(THypoAssiLogik::Art art, std::unique_ptr<TKreditHypoObject>& block, QWidget* parent)
{
    // The finished loan is a new object, so this index is remembered here and set on it again
    // below. Without a previous block it is -1.
    const std::int32_t abloese = block ? block->AbloeseDBIndex : -1;
    TfrmHypoAssi f(art, parent);
    if (block)
        f.Uebernehmen(*block);
    if (f.exec() != QDialog::Accepted)
        return false;
    std::unique_ptr<TKreditHypoObject> neu = f.Ergebnis();
    if (!neu)
        return false;
    neu->AbloeseDBIndex = abloese;
    // The caller's block gives way only now; on cancel it stays valid.
    block = std::move(neu);
    return true;
}

} // namespace px
