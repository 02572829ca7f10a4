/*
 * Collects the data of an insurance-backed loan page by page and turns it into a loan block.
 * m_logik holds the values and the current page, and the widgets are views of it. Handlers set up
 * in seite(), zahl() and datum() write user input into m_logik; anzeigen() then refreshes the
 * controls through the closures in m_anzeige, while m_schreibt blocks the echo. The payout table
 * keeps its own rows, so tabelleHolen() fetches them before a page change and before a block is
 * built. ExecLVAssi() prefills the form, runs it and hands back the block that weiter() built on
 * the last page.
 */
#include "financing/wizards/frmLVAssi.h"

#include "financing/calculators/forms/ZweckAuswahl.h"
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "financing/calculators/payouts/TeilZGrid.h"
#include "financing/calculators/tools/frmLaufzeitDialoge.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/wizards/frmLVKonditionen.h"
#include "financing/wizards/uTilgFreiLogik.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace px {

namespace {

// Day numbers of 0 or less mean "no date" and become an invalid QDate. QDateEdit ignores an
// invalid date in setDate() and setMinimumDate(), so the control then keeps what it had.
QDate alsDatum(double d) { return d > 0 ? dateFromDayNumber(d) : QDate(); }

// Indexed by the page number from m_logik.Seite(), as is kHinweise below. Both tables have eight
// entries in page order; a page added to the flow needs an entry in each, or anzeigen() reads past
// the end.
const char* const kSchritte[] = {"1. Schritt: Ermittlung des Auszahlungsbetrags", "2. Schritt: Zinskonditionen",
                                 "3. Schritt: Verrechnung der Zinszahlungen",    "4. Schritt: Gebühren",
                                 "Auf Wunsch: Teilauszahlungen",                  "Terminstaffel für Teilauszahlungen",
                                 "Zinsen und Zuschläge für Teilauszahlungen",     "Fertigstellen"};

// Rich text for the info panel, one string per page; adjacent literals join, so only the commas
// separate the entries. A lost comma would merge two pages' hints and shift those that follow.
const char* const kHinweise[] = {
    "Ein Versicherungsdarlehen ist ein Festdarlehen, das während seiner Laufzeit mit Zinszahlungen bedient, aber nicht getilgt wird. "
    "Die meisten Versicherungsdarlehen werden so gestaltet, dass am Ende der Laufzeit die garantierte Versicherungssumme plus ein so "
    "genannter Überschussanteil die Darlehensschuld ablösen soll.",
    "Hier geht es um die so genannten Konditionen: um den Nominalzins und die Laufzeit. ",
    "Die Zinsverrechnung hat Einfluss auf den Effektivzins. <br>Über die Termine wird festgelegt, wann die Zinsen das Kreditkonto "
    "belasten. <br>Je kürzer das Verrechnungsintervall, je günstiger für die Bank. <br>Nicht unüblich ist daher eine monatlich "
    "nachschüssige Verrechnung der Zinsen, <br>also immer monatlich und zwar jeweils zum Monatsende. ",
    "Tragen Sie bitte die Kontoführungsgebühren ein. Weitere Gebühren können Sie später im Bearbeiten-Modus nachtragen. Prämien für die "
    "Versicherung sollten Sie ebenfalls im Bearbeiten-Modus erfassen.",
    "Im Falle eines Neubaus zahlen Kreditinstitute ein Darlehen meist in Form von Teilauszahlungen nach Baufortschritt aus.<br> Wenn Sie  "
    "Teilauszahlungen wünschen, wählen Sie bitte <b>ja</b>.",
    "Wann und in welcher Höhe Teilauszahlungen stattfinden, tragen Sie bitte in die Tabelle ein.  Alle Angaben, die Sie hier machen, "
    "werden im Tilgungsplan berücksichtigt. <b>Hinweis</b>: Teilauszahlungen können optional in der Effektivzinsberechnung berücksichtigt "
    "werden. Dazu müssen Sie im Menü \"Einstellungen\" die entsprechende Option aktivieren.",
    "Bauzeitzinsen fallen an, wenn ein Darlehen nicht in einer Summe abgerufen wird. Die Banken verlangen dann Zinsen für die noch nicht "
    "ausgezahlte Darlehenssumme - entweder sofort oder nach einem festgelegten Zeitraum (Zinsfrei bis). Bauzeitzinsen behandelt das "
    "Programm genau wie Bereitstellungszinsen.",
    "Unter dem hier eingegebenen <b>Namen</b> wird das Darlehen gespeichert und in den Bausteinlisten  geführt. Nach Klick auf "
    "<b>Fertigstellen</b> wird der Assistent beendet. Das erstellte Darlehen können Sie nun in der Liste weiter bearbeiten. Die "
    "Zahlungsverläufe zum Darlehen rufen Sie bitte ebenfalls von dortaus auf. "};

} // namespace

// The pages have to be built before the first anzeigen(), because that call dereferences controls
// from several of them, whichever page is showing.
TfrmLVAssi::TfrmLVAssi(QWidget* parent) : shell::TPXForm(QStringLiteral("LVAssi"), parent)
{
    setWindowTitle(QStringLiteral("Korvani Pennox"));
    auto* v = new QVBoxLayout(this);
    lblHeaderText = new QLabel(this);
    lblHeaderText->setObjectName(QStringLiteral("lblHeaderText"));
    lblHeaderText->setTextFormat(Qt::RichText);
    v->addWidget(lblHeaderText);
    auto* mitte = new QHBoxLayout;
    Seiten = new QStackedWidget(this);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    // The stack index equals the page number used by seite(), m_logik.Seite() and the two text
    // tables, so the pages must be added in ascending order.
    for (int i = 0; i < TLVAssiLogik::kSeiten; ++i)
        Seiten->addWidget(seite(i));
    mitte->addWidget(Seiten, 1);
    apInfo = new QLabel(this);
    apInfo->setObjectName(QStringLiteral("apInfo"));
    apInfo->setTextFormat(Qt::RichText);
    apInfo->setWordWrap(true);
    apInfo->setFixedWidth(220);
    apInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    mitte->addWidget(apInfo);
    v->addLayout(mitte, 1);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch();
    btnZurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    btnZurueck->setObjectName(QStringLiteral("btnZurueck"));
    btnWeiter = new QPushButton(QStringLiteral("&Weiter"), this);
    btnWeiter->setObjectName(QStringLiteral("btnWeiter"));
    // As the default button it also answers Enter, so the keyboard can step through the pages.
    btnWeiter->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    connect(btnZurueck, &QPushButton::clicked, this, &TfrmLVAssi::zurueck);
    connect(btnWeiter, &QPushButton::clicked, this, &TfrmLVAssi::weiter);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {btnZurueck, btnWeiter, btnAbbrechen})
        fuss->addWidget(b);
    v->addLayout(fuss);
    // Keys go through a filter that passes every event on; F1 reaches the program's help.
    installEventFilter(this);
    // Must exist before anzeigen() below, which passes the page's hint to it.
    Info = new TAssistentInfo(this, apInfo);
    AssistentHinweise(this);
    m_logik.NormalizePayouts();
    anzeigen();
    resize(720, 440);
}

// Builds a number field bound to one double of the logic through a member pointer. The edit
// handler writes the control into the logic, and the closure added to m_anzeige writes the logic
// back into the control. kopplung names the field that was edited, for values that depend on one
// another; nullopt means that nothing else has to follow.
controls::TFloatEdit* TfrmLVAssi::zahl(QWidget* parent, const QString& name, int nachkomma, double TLVAssiLogik::*feld,
                                       std::optional<TLVAssiLogik::Feld> kopplung)
{
    auto* e = new controls::TFloatEdit(parent);
    e->setObjectName(name);
    // The number of decimals also picks the size of the field: 5 decimals mark a rate with 2
    // places before the comma, anything else an amount with 12.
    e->SetVorkomma(nachkomma == 5 ? 2 : 12);
    e->SetNachkomma(nachkomma);
    e->SetNegativ(false);
    connect(e, &QLineEdit::textChanged, this, [this, e, feld, kopplung] {
        // Set while anzeigen() fills the controls. Without this test the formatted, rounded text
        // would be read back as input and start another refresh from within the refresh.
        if (m_schreibt)
            return;
        // Numbers that do not convert count as 0.
        m_logik.*feld = TZinsTabelle::Satz(e->text()).value_or(0.0);
        // The order matters: the coupled values are settled first, then the payout rows are
        // normalised against the resulting payout amount, and only then is everything shown.
        if (kopplung)
            m_logik.Kopplung(*kopplung);
        tabelleHolen();
        anzeigen();
    });
    // A field that has the focus is left alone, since rewriting it would change the text under the
    // user's cursor: typing "5" in an amount field would at once become "5,00". It gets its
    // formatted text at the next refresh that finds the focus elsewhere.
    m_anzeige.push_back([this, e, feld, nachkomma] {
        if (!e->hasFocus())
            e->setText(germanLocale().toString(m_logik.*feld, 'f', nachkomma));
    });
    return e;
}

// The date counterpart of zahl(): the logic stores a day number, the control shows a date. danach
// runs after the value is stored and before the refresh, so corrections it makes to the logic are
// what the user sees.
QDateEdit* TfrmLVAssi::datum(QWidget* parent, const QString& name, double TLVAssiLogik::*feld, std::function<void()> danach)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    connect(d, &QDateEdit::dateChanged, this, [this, d, feld, danach] {
        if (m_schreibt)
            return;
        m_logik.*feld = toDayNumber(d->date());
        if (danach)
            danach();
        anzeigen();
    });
    // No focus test here, unlike the number fields: a date that danach adjusted must replace the
    // chosen one straight away.
    m_anzeige.push_back([this, d, feld] { d->setDate(alsDatum(m_logik.*feld)); });
    return d;
}

// Builds one page and registers its refresh closures. r is the next free grid row; r++ in an
// addWidget() call marks the last control of a row. The handlers outlive this call, so they
// capture pointers and values and never the local r or g.
QWidget* TfrmLVAssi::seite(int index)
{
    using F = TLVAssiLogik::Feld;
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = 0;
    const QString wt = FinanzSettings().WaehrungsString();
    // Check box bound to a bool. It listens to clicked, which setChecked() does not emit, so the
    // refresh cannot trigger the handler and no m_schreibt test is needed.
    const auto box = [this, w](const char* name, const QString& text, bool TLVAssiLogik::*feld, std::optional<F> kopplung) {
        auto* c = new QCheckBox(text, w);
        c->setObjectName(QLatin1String(name));
        connect(c, &QCheckBox::clicked, this, [this, c, feld, kopplung] {
            m_logik.*feld = c->isChecked();
            if (kopplung)
                m_logik.Kopplung(*kopplung);
            tabelleHolen();
            anzeigen();
        });
        m_anzeige.push_back([this, c, feld] { c->setChecked(m_logik.*feld); });
        return c;
    };
    // Radio buttons bound to an int, stored as the position in texte: "vierteljährlich", third in
    // its list, is stored as 2. Reordering the texts therefore changes the meaning of stored
    // values. g and r are captured by reference so that the rows used here count on for the
    // caller; that works because the lambda is only called inside seite().
    const auto gruppe = [this, w, &g, &r](const QStringList& texte, int TLVAssiLogik::*feld, std::function<void()> danach = {}) {
        auto* bg = new QButtonGroup(w);
        for (int i = 0; i < texte.size(); ++i) {
            auto* b = new QRadioButton(texte[i], w);
            bg->addButton(b, i);
            g->addWidget(b, r++, 1);
        }
        connect(bg, &QButtonGroup::idClicked, this, [this, feld, danach](int id) {
            m_logik.*feld = id;
            if (danach)
                danach();
            anzeigen();
        });
        // button() returns null for a number without a button; the selection then stays as it is.
        m_anzeige.push_back([this, bg, feld] {
            if (QAbstractButton* b = bg->button(m_logik.*feld))
                b->setChecked(true);
        });
        return bg;
    };
    switch (index) {
    case 0:
        // Amount, discount and fee fields pass their Feld so that m_logik.Kopplung() learns which
        // one was edited. The discount and the fee can each be entered as an amount or as a
        // percentage, and the field being typed in has to lead.
        EDNominalBetrag = zahl(w, QStringLiteral("EDNominalBetrag"), 2, &TLVAssiLogik::Nominal, F::Nominal);
        g->addWidget(new QLabel(QStringLiteral("Nominalbetrag"), w), r, 0);
        g->addWidget(EDNominalBetrag, r, 1);
        g->addWidget(new QLabel(wt, w), r++, 2);
        // The chosen date passes through Ohne31() before VertragGeaendert(), so whatever hangs on
        // the contract date works with the adjusted day. The payout rows are then fetched and
        // normalised again.
        VertragsabsDate = datum(w, QStringLiteral("VertragsabsDate"), &TLVAssiLogik::Vertrag, [this] {
            m_logik.Vertrag = Ohne31(m_logik.Vertrag);
            m_logik.VertragGeaendert();
            tabelleHolen();
        });
        g->addWidget(new QLabel(QStringLiteral("Vertragsabschluss"), w), r, 0);
        g->addWidget(VertragsabsDate, r++, 1);
        EDDisagioBetrag = zahl(w, QStringLiteral("EDDisagioBetrag"), 2, &TLVAssiLogik::DisagioBetrag, F::DisagioBetrag);
        EDDisagioProz = zahl(w, QStringLiteral("EDDisagioProz"), 5, &TLVAssiLogik::DisagioProz, F::DisagioProz);
        CBMitFinanziert = box("CBMitFinanziert", QStringLiteral("mitfinanziert"), &TLVAssiLogik::DisagioFinanziert, F::DisagioFinanziert);
        g->addWidget(new QLabel(QStringLiteral("Disagio"), w), r, 0);
        g->addWidget(EDDisagioBetrag, r, 1);
        g->addWidget(new QLabel(wt, w), r, 2);
        g->addWidget(EDDisagioProz, r, 3);
        g->addWidget(CBMitFinanziert, r++, 4);
        EDKreditGebuehrDEM = zahl(w, QStringLiteral("EDKreditGebuehrDEM"), 2, &TLVAssiLogik::GebBetrag, F::GebBetrag);
        EDKreditGebuehrProz = zahl(w, QStringLiteral("EDKreditGebuehrProz"), 5, &TLVAssiLogik::GebProz, F::GebProz);
        CBKreditgebMitFinanz = box("CBKreditgebMitFinanz", QStringLiteral("mitfinanziert"), &TLVAssiLogik::GebFinanziert, F::GebFinanziert);
        g->addWidget(new QLabel(QStringLiteral("Bearbeitungsgebühr "), w), r, 0);
        g->addWidget(EDKreditGebuehrDEM, r, 1);
        g->addWidget(new QLabel(wt, w), r, 2);
        g->addWidget(EDKreditGebuehrProz, r, 3);
        g->addWidget(CBKreditgebMitFinanz, r++, 4);
        // Has no closure in m_anzeige; anzeigen() sets the text directly from
        // m_logik.Auszahlungsbetrag(), so the figure follows each refresh.
        AuszahlungsBetragLB = new QLabel(w);
        AuszahlungsBetragLB->setObjectName(QStringLiteral("AuszahlungsBetragLB"));
        g->addWidget(new QLabel(QStringLiteral("Auszahlungsbetrag"), w), r, 0);
        g->addWidget(AuszahlungsBetragLB, r++, 1);
        break;
    case 1: {
        EDNominalZins = zahl(w, QStringLiteral("EDNominalZins"), 5, &TLVAssiLogik::Zins, std::nullopt);
        g->addWidget(new QLabel(QStringLiteral("Nominalzins"), w), r, 0);
        g->addWidget(EDNominalZins, r, 1);
        g->addWidget(new QLabel(QStringLiteral("%"), w), r++, 2);
        DPZinsfestschreibung = datum(w, QStringLiteral("DPZinsfestschreibung"), &TLVAssiLogik::LaufzeitBis);
        auto* knopf = new QPushButton(QStringLiteral("•••"), w);
        knopf->setObjectName(QStringLiteral("TransparentButton3"));
        connect(knopf, &QPushButton::clicked, this, [this] {
            // The difference is in days of the 360-day year, so 30 make a month and a remainder is
            // dropped: 3600 days give 120 months, and so do 3615.
            const int monate = (DateToDay360(m_logik.LaufzeitBis) - DateToDay360(m_logik.Vertrag)) / 30;
            // The dialog works on a copy that starts as the current end date; if it leaves the
            // copy alone, the assignment below changes nothing.
            double ende = m_logik.LaufzeitBis;
            ExecYearToMonth(monate, ende, m_logik.Vertrag);
            m_logik.LaufzeitBis = ende;
            anzeigen();
        });
        g->addWidget(new QLabel(QStringLiteral("Laufzeit bis"), w), r, 0);
        g->addWidget(DPZinsfestschreibung, r, 1);
        g->addWidget(knopf, r++, 2);
        SCButton1 = new QPushButton(QStringLiteral("Zinskonditionen"), w);
        SCButton1->setObjectName(QStringLiteral("SCButton1"));
        connect(SCButton1, &QPushButton::clicked, this, &TfrmLVAssi::Zinskonditionen);
        g->addWidget(new QLabel(QStringLiteral("Zinskonditionen einlesen"), w), r, 0);
        g->addWidget(SCButton1, r++, 1);
        break;
    }
    case 2:
        g->addWidget(new QLabel(QStringLiteral("Verrechnungsintervall"), w), r++, 0);
        Intervalle = gruppe({QStringLiteral("monatlich"), QStringLiteral("zwei monatlich"), QStringLiteral("vierteljährlich"),
                             QStringLiteral("halbjährlich"), QStringLiteral("jährlich")},
                            &TLVAssiLogik::Intervall);
        g->addWidget(new QLabel(QStringLiteral("Verrechnungstermine"), w), r++, 0);
        Termine = gruppe({QStringLiteral("Zum Monatsbeginn"), QStringLiteral("Zur Monatsmitte"), QStringLiteral("Zum Monatsende"),
                          QStringLiteral("Taggenau")},
                         &TLVAssiLogik::Termin);
        // Goes beside "Taggenau", the last radio button added, hence row r - 1. That button has id
        // 3, the value for which anzeigen() enables this date.
        VerrechnungDate = datum(w, QStringLiteral("VerrechnungDate"), &TLVAssiLogik::VerrechnungDate);
        g->addWidget(VerrechnungDate, r - 1, 2);
        break;
    case 3:
        FloatEdit1 = zahl(w, QStringLiteral("FloatEdit1"), 2, &TLVAssiLogik::KtoGeb, std::nullopt);
        SCCheckbox1 = box("SCCheckbox1", QStringLiteral("mitfinanziert"), &TLVAssiLogik::KtoFinanziert, std::nullopt);
        g->addWidget(new QLabel(QStringLiteral("Jährliche Kto-Gebühren"), w), r, 0);
        g->addWidget(FloatEdit1, r, 1);
        g->addWidget(new QLabel(wt, w), r, 2);
        g->addWidget(SCCheckbox1, r++, 3);
        break;
    case 4: {
        btnTeilAusZ = new QRadioButton(QStringLiteral("Ja"), w);
        btnTeilAusZ->setObjectName(QStringLiteral("btnTeilAusZ"));
        RadioButton33 = new QRadioButton(QStringLiteral("Nein"), w);
        RadioButton33->setObjectName(QStringLiteral("RadioButton33"));
        auto* bg = new QButtonGroup(w);
        // The ids are given by hand so that 1 stands for yes although "Ja" comes first; the
        // handler compares with 1 to get the bool.
        bg->addButton(btnTeilAusZ, 1);
        bg->addButton(RadioButton33, 0);
        connect(bg, &QButtonGroup::idClicked, this, [this](int id) {
            m_logik.Teilauszahlungen = id == 1;
            anzeigen();
        });
        m_anzeige.push_back([this] { (m_logik.Teilauszahlungen ? btnTeilAusZ : RadioButton33)->setChecked(true); });
        g->addWidget(btnTeilAusZ, r++, 0);
        g->addWidget(RadioButton33, r++, 0);
        break;
    }
    case 5:
        // The table has no closure in m_anzeige. Its rows travel through tabelleHolen() and
        // Vorbelegen() instead, so anzeigen() alone does not bring changed rows into it.
        StringGridTeilZ = new TTeilZGrid(false, w);
        StringGridTeilZ->setObjectName(QStringLiteral("StringGridTeilZ"));
        g->addWidget(StringGridTeilZ, r++, 0, 1, 3);
        break;
    case 6: {
        EDBereitstellungsZinsen = zahl(w, QStringLiteral("EDBereitstellungsZinsen"), 5, &TLVAssiLogik::BereitZins, std::nullopt);
        EDTeilZuschlag = zahl(w, QStringLiteral("EDTeilZuschlag"), 5, &TLVAssiLogik::TeilZuschlag, std::nullopt);
        EDTeilZinsZuschlag = zahl(w, QStringLiteral("EDTeilZinsZuschlag"), 5, &TLVAssiLogik::TeilZinsZuschlag, std::nullopt);
        DPZinsfreieMonate = datum(w, QStringLiteral("DPZinsfreieMonate"), &TLVAssiLogik::ZinsfreiBis);
        g->addWidget(new QLabel(QStringLiteral("Bereitstellungszinsen"), w), r, 0);
        g->addWidget(EDBereitstellungsZinsen, r++, 1);
        g->addWidget(new QLabel(QStringLiteral("Teilauszahlungszuschlag"), w), r, 0);
        g->addWidget(EDTeilZuschlag, r++, 1);
        g->addWidget(new QLabel(QStringLiteral("Zinsfrei bis"), w), r, 0);
        g->addWidget(DPZinsfreieMonate, r++, 1);
        g->addWidget(new QLabel(QStringLiteral("Zinszuschlag"), w), r, 0);
        g->addWidget(EDTeilZinsZuschlag, r++, 1);
        auto* bg = new QButtonGroup(w);
        auto* a = new QRadioButton(QStringLiteral("Zinsverrechnung"), w);
        auto* b = new QRadioButton(QStringLiteral("Auszahlung"), w);
        bg->addButton(a, 0);
        bg->addButton(b, 1);
        BereitZinsAt = bg;
        // The bool is true for id 1, payment at each payout, and false for id 0, settlement with
        // the interest.
        connect(bg, &QButtonGroup::idClicked, this, [this](int id) { m_logik.BereitZinsAt = id == 1; });
        m_anzeige.push_back([this, a, b] { (m_logik.BereitZinsAt ? b : a)->setChecked(true); });
        g->addWidget(new QLabel(QStringLiteral("Verrechnung bei jeder"), w), r, 0);
        g->addWidget(a, r++, 1);
        g->addWidget(b, r++, 1);
        break;
    }
    // Takes every index above 6, which is the closing page in an eight-page stack.
    default: {
        EDBezeichnung = new QLineEdit(w);
        EDBezeichnung->setObjectName(QStringLiteral("EDBezeichnung"));
        EDBezeichnung->setMaxLength(50);
        // The refresh after each keystroke lets anzeigen() work out again whether the Weiter
        // button is enabled; the name field itself has the focus and is not rewritten.
        connect(EDBezeichnung, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!m_schreibt) {
                m_logik.Name = t.left(50);
                anzeigen();
            }
        });
        EDInsitut = new QLineEdit(w);
        EDInsitut->setObjectName(QStringLiteral("EDInsitut"));
        EDInsitut->setMaxLength(50);
        connect(EDInsitut, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!m_schreibt)
                m_logik.Institut = t.left(50);
        });
        ComboBox1 = ZweckAuswahl(w);
        // The combo box gets no length limit here, so the cut to 255 characters happens as the
        // value is stored.
        connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& t) {
            if (!m_schreibt)
                m_logik.Zweck = t.left(255);
        });
        // The text is set only if it differs, which spares the user's cursor while typing: the
        // handler has just stored the same text, up to the 255-character cut.
        m_anzeige.push_back([this] {
            if (!EDBezeichnung->hasFocus())
                EDBezeichnung->setText(m_logik.Name);
            if (!EDInsitut->hasFocus())
                EDInsitut->setText(m_logik.Institut);
            if (ComboBox1->currentText() != m_logik.Zweck)
                ComboBox1->setCurrentText(m_logik.Zweck);
        });
        g->addWidget(new QLabel(QStringLiteral("Name"), w), r, 0);
        g->addWidget(EDBezeichnung, r++, 1);
        g->addWidget(new QLabel(QStringLiteral("Institut/Bank"), w), r, 0);
        g->addWidget(EDInsitut, r++, 1);
        g->addWidget(new QLabel(QStringLiteral("Verwendungszweck"), w), r, 0);
        g->addWidget(ComboBox1, r++, 1);
        break;
    }
    }
    // Row r is the first unused one and column 5 lies beyond the last column used on these pages,
    // 4. They take up the spare space and keep the controls together at the top left.
    g->setRowStretch(r, 1);
    g->setColumnStretch(5, 1);
    return w;
}

// Shows the whole state of the logic: all pages' controls, the current page with its texts, the
// limits and the buttons. It changes nothing in m_logik, so a handler has to finish its changes
// before calling it.
void TfrmLVAssi::anzeigen()
{
    // The rollback restores the previous value rather than setting false, so a nested call would
    // not lift the guard of the outer one.
    QScopedValueRollback<bool> guard(m_schreibt, true);
    for (const auto& f : m_anzeige)
        f();
    const int s = m_logik.Seite();
    Seiten->setCurrentIndex(s);
    lblHeaderText->setText(QStringLiteral("<b>Versicherungsdarlehen</b><br>&nbsp;&nbsp;&nbsp;") + QString::fromUtf8(kSchritte[s]));
    Info->SetSeitenHinweis(QString::fromUtf8(kHinweise[s]));
    AuszahlungsBetragLB->setText(FormatFinanzBetrag(m_logik.Auszahlungsbetrag()));
    DPZinsfestschreibung->setMinimumDate(alsDatum(m_logik.Vertrag));
    DPZinsfreieMonate->setMinimumDate(alsDatum(m_logik.Vertrag));
    // The settlement date has to lie at least one day after the contract date, while the term and
    // the interest-free period may start on the contract day itself.
    VerrechnungDate->setMinimumDate(alsDatum(m_logik.Vertrag + 1));
    VerrechnungDate->setEnabled(m_logik.Termin == 3);
    btnZurueck->setEnabled(m_logik.ZurueckErlaubt());
    btnWeiter->setEnabled(m_logik.WeiterErlaubt());
    btnWeiter->setText(m_logik.LetzteSeite() ? QStringLiteral("&Fertig") : QStringLiteral("&Weiter"));
}

void TfrmLVAssi::initPage() { anzeigen(); }

// Brings the payout rows of table and logic into line. The table wins: rows changed only in
// m_logik.Teil are overwritten here, so code that loads rows into the logic must also write them
// to the table.
void TfrmLVAssi::tabelleHolen()
{
    // The table exists only once page 5 has been built.
    if (!StringGridTeilZ)
        return;
    // The grid's rows are the logic's: copy in, normalise against the payout amount, copy back.
    m_logik.Teil = StringGridTeilZ->Raster();
    // The normalising may change the rows, so they are copied back and the model is told to show
    // them.
    m_logik.NormalizePayouts();
    StringGridTeilZ->Raster() = m_logik.Teil;
    StringGridTeilZ->Model()->Aktualisieren();
}

void TfrmLVAssi::weiter()
{
    // Edits in the table reach the logic only through this call, so it comes before the page
    // change and before BuildBlock().
    tabelleHolen();
    if (m_logik.LetzteSeite()) {
        // The same condition that enables the button, tested again so that no block is built from
        // incomplete entries.
        if (!m_logik.WeiterErlaubt())
            return;
        // Stored before accept(), so that Ergebnis() has the block as soon as exec() returns.
        m_ergebnis = m_logik.BuildBlock();
        accept();
        return;
    }
    // The logic decides which page comes next; the stacked widget follows in anzeigen().
    m_logik.Weiter();
    initPage();
}

void TfrmLVAssi::zurueck()
{
    tabelleHolen();
    m_logik.Zurueck();
    initPage();
}

// Fills the wizard from an existing block. LoadBlock() comes after the single assignments and
// VertragGeaendert(), so what it writes stands over the values they left.
void TfrmLVAssi::Vorbelegen(const TKreditLebenObject& block)
{
    m_logik.Nominal = block.NominalBetrag;
    // A block without a payout date, 0 or less, leaves the wizard's own contract date in force.
    m_logik.Vertrag = Ohne31(block.DatumAuszahlung > 0 ? block.DatumAuszahlung : m_logik.Vertrag);
    m_logik.Name = block.Bezeichnung;
    m_logik.VertragGeaendert();
    m_logik.LoadBlock(block);
    m_logik.AbloeseIndex = block.AbloeseDBIndex;
    // Written straight to the table. Calling tabelleHolen() here would do the reverse and replace
    // the loaded rows with the table's old ones.
    StringGridTeilZ->Raster() = m_logik.Teil;
    StringGridTeilZ->Model()->Aktualisieren();
    anzeigen();
}

// Lets the user take interest terms from a tariff offer. The dialog works on a temporary block, so
// cancelling leaves the entries in m_logik as they were.
void TfrmLVAssi::Zinskonditionen()
{
    tabelleHolen();
    // A block of the current entries for the tariff dialog; it is owned here and freed on return.
    const std::unique_ptr<TKreditLebenObject> temp = m_logik.BuildBlock();
    {
        // Lives only for the duration of the dialog; the braces end it before anzeigen() runs.
        shell::TStepAside beiseite(this);
        if (ExecLVKonditionen(*temp, this) == QDialog::Accepted) {
            m_logik.LoadBlock(*temp);
            // The offer's term runs from its payout date, which is the wizard's contract date.
            m_logik.LaufzeitBis = temp->DatumVertragEnde;
        }
    }
    anzeigen();
}

bool TfrmLVAssi::eventFilter(QObject* o, QEvent* e)
{
    // Enter on the payout table's editors moves within the table; every event goes on.
    if (o == this && e->type() == QEvent::KeyPress && m_logik.Seite() == 5) {
        auto* k = static_cast<QKeyEvent*>(e);
        QWidget* fokus = QApplication::focusWidget();
        // Returning false lets the key go on but skips the base class's filter. This applies only
        // to Return and Enter on page 5 with the focus inside the table; other events take the
        // base class's way.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && fokus && StringGridTeilZ->isAncestorOf(fokus))
            return false;
    }
    return shell::TPXForm::eventFilter(o, e);
}

// Takes over the caller's block, and the pointer is empty again after a cancel. A caller that
// still needs the old block has to keep its own copy.
bool ExecLVAssi(std::unique_ptr<TKreditLebenObject>& block, QWidget* parent)
{
    TfrmLVAssi f(parent);
    // Read before the block is released and put on the new one at the end; -1 stands for "replaces
    // nothing" when no block was given.
    std::int32_t abloese = -1;
    if (block) {
        f.Vorbelegen(*block);
        abloese = block->AbloeseDBIndex;
    }
    block.reset();
    if (f.exec() != QDialog::Accepted)
        return false;
    // Ergebnis() moves the block out of the form, so it can be fetched only once.
    block = f.Ergebnis();
    if (!block)
        return false;
    block->AbloeseDBIndex = abloese;
    return true;
}

} // namespace px
