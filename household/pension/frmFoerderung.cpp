/*
 * Runs a German-language wizard that collects personal, contract, tax and child data for one or
 * two people and shows the state pension subsidy a proxy object computes from it. The constructor
 * builds the pages and their signal wiring; Naechste picks the path through them, QueryCanGoNext
 * checks a page before it is left, and InitPage adapts a page to earlier answers. Changed
 * contributions or child assignments go through Anfordern and two short timers to RefreshErgebnis,
 * which queries the proxy and fills in the figures. SaveToRecord and LoadFromRecord turn the
 * widgets into a record and back, for cancelling, resetting and computing alike. While a record is
 * loaded, m_laden keeps the signal handlers from reacting as if the user had typed.
 */
#include "household/pension/frmFoerderung.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/set/uVeltrumHtml.h"
#include "household/pension/uFoerderPruefung.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace px::household {

using namespace rente;

namespace {

// A birth date field shows this day as empty.
const QDate kLeer(1900, 1, 1);

QDate Heute()
{
    return dateFromDayNumber(todayDayNumber());
}

// Turns the marker day into a null QDate, so that callers can test isValid(). LoadFromRecord does
// the reverse when it fills the fields.
QDate Datum(const QDateEdit* e)
{
    return e->date() == kLeer ? QDate() : e->date();
}

QString Euro(double v)
{
    return germanLocale().toString(v, 'f', 2) + QStringLiteral(" €");
}

QString Zahl(double v)
{
    return germanLocale().toString(v, 'f', 2);
}

// Shown empty the field has no sections to type into: what is typed there is collected and shown,
// and becomes the date ("5.3.1980" or "05031980") when the field is left or Enter pressed.
class TLeeresDatumEdit : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    // Once the field holds a real date, keys go straight to QDateEdit. While it is empty, digits,
    // dots and Backspace only edit the collected text, and another key ends the collecting.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (date() != kLeer) {
            QDateEdit::keyPressEvent(e);
            return;
        }
        const QString t = e->text();
        // A dot counts only after something has been typed, and ten characters are enough for the
        // longest form, such as 05.03.1980.
        if (t.size() == 1 && (t.at(0).isDigit() || (t == QLatin1String(".") && !m_getippt.isEmpty())) && m_getippt.size() < 10) {
            m_getippt += t;
            Zeigen();
            return;
        }
        if (e->key() == Qt::Key_Backspace && !m_getippt.isEmpty()) {
            m_getippt.chop(1);
            Zeigen();
            return;
        }
        // The text must become the date before the base class sees the key, so that Enter or an
        // arrow key acts on the finished date and not on the empty field.
        Uebernehmen();
        QDateEdit::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        Uebernehmen();
        QDateEdit::focusOutEvent(e);
    }

private:
    // Qt shows the special value text while the date equals the minimum, which is how the typed
    // text becomes visible without a date being set. An empty special text would switch this
    // display off and show the marker day itself, hence the single blank.
    void Zeigen() { setSpecialValueText(m_getippt.isEmpty() ? QStringLiteral(" ") : m_getippt); }
    void Uebernehmen()
    {
        if (m_getippt.isEmpty())
            return;
        // The first format takes days and months of one or two digits with dots, so 5.3.1980 gives
        // 5 March 1980. The second needs exactly eight digits, as in 05031980. Text matching
        // neither, such as "5.3.", is discarded and the field is empty again.
        QDate d = QDate::fromString(m_getippt, QStringLiteral("d.M.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(m_getippt, QStringLiteral("ddMMyyyy"));
        // Clearing and redrawing come before setDate, so the special text is back to a blank and
        // no typed remainder shows up if the field becomes empty again later.
        m_getippt.clear();
        Zeigen();
        // The marker day itself would read as empty and earlier days lie below the field's
        // minimum, so only later dates are taken.
        if (d.isValid() && d > kLeer)
            setDate(d);
    }
    QString m_getippt;
};

QDateEdit* Datumsfeld(QWidget* parent, const QString& name)
{
    auto* d = new TLeeresDatumEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The minimum has to be the marker day, because Qt shows the special value text only at the
    // minimum. With another minimum an empty field would display 01.01.1900.
    d->setMinimumDate(kLeer);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(kLeer);
    return d;
}

// LoadFromRecord looks for formatDate's text among these entries, so both must write a date the
// same way; otherwise a stored start would be inserted a second time.
QString Vertragsbeginn(int jahr)
{
    return QStringLiteral("01.01.%1").arg(jahr);
}

} // namespace

// Builds all pages once and leaves showing, hiding and enabling to InitPage and the handlers. The
// lists are fetched first because the combo boxes are filled from them. Start values are mostly
// set before the matching signal is connected, since several handlers use widgets that are created
// further down.
TdlgFoerderung::TdlgFoerderung(TAVProxy& av, QWidget* parent) : TdlgGenericAssistent(QStringLiteral("dlgFoerderung"), parent), m_av(av)
{
    setWindowTitle(QStringLiteral("Assistent Förderungswürdigkeit feststellen"));
    SetShowHelpButton(false);
    SetAlwaysShowFinishButton(false);
    resize(640, 520);
    m_listen.Gruppen = m_av.Personengruppen();
    m_listen.Laender = m_av.Bundeslaender();
    // Single-shot timers gather quick changes: each new request restarts the 200 ms, so typing
    // four digits in a row leads to one computation and not four.
    for (QTimer* t : {&TimerNormal, &TimerOptimieren}) {
        t->setSingleShot(true);
        t->setInterval(200);
    }
    connect(&TimerNormal, &QTimer::timeout, this, [this] { TimerAbgelaufen(false); });
    connect(&TimerOptimieren, &QTimer::timeout, this, [this] { TimerAbgelaufen(true); });

    // Builds the same form for either person. The index i is 0 or 1, while the object names count
    // from 1, so person 0 owns edVorname1. The returned layout has no owner until the caller adds
    // it to a page.
    const auto person = [this](QWidget* seite, int i) {
        const size_t k = size_t(i);
        auto* f = new QFormLayout;
        edVorname[k] = new QLineEdit(seite);
        edVorname[k]->setObjectName(QStringLiteral("edVorname%1").arg(i + 1));
        edVorname[k]->setMaxLength(50);
        f->addRow(QStringLiteral("Vorname:"), edVorname[k]);
        edNachname[k] = new QLineEdit(seite);
        edNachname[k]->setObjectName(QStringLiteral("edNachname%1").arg(i + 1));
        edNachname[k]->setMaxLength(50);
        f->addRow(QStringLiteral("Nachname:"), edNachname[k]);
        edGeburt[k] = Datumsfeld(seite, QStringLiteral("edGeburt%1").arg(i + 1));
        f->addRow(QStringLiteral("Geburtsdatum:"), edGeburt[k]);
        auto* geschlecht = new QHBoxLayout;
        // Radio buttons with the same parent exclude one another by default. The first page also
        // holds the four family buttons, so without its own group choosing a sex would clear the
        // family status.
        auto* gruppe = new QButtonGroup(seite);
        rbMaennlich[k] = new QRadioButton(QStringLiteral("&männlich"), seite);
        rbWeiblich[k] = new QRadioButton(QStringLiteral("w&eiblich"), seite);
        gruppe->addButton(rbMaennlich[k]);
        gruppe->addButton(rbWeiblich[k]);
        geschlecht->addWidget(rbMaennlich[k]);
        geschlecht->addWidget(rbWeiblich[k]);
        geschlecht->addStretch(1);
        f->addRow(QStringLiteral("Geschlecht:"), geschlecht);
        cmbBeruf[k] = new QComboBox(seite);
        cmbBeruf[k]->setObjectName(QStringLiteral("cmbBeruf%1").arg(i + 1));
        // The position in the box serves as index into m_listen.Gruppen, in IsFoerderwuerdig and
        // in the saved record. The box must therefore not be sorted or given extra entries.
        for (const TPersonengruppe& g : m_listen.Gruppen)
            cmbBeruf[k]->addItem(g.Name);
        // Adding the first entry to an empty box selects it, so the selection is cleared to force
        // a deliberate choice; QueryCanGoNext rejects index -1. The signal is connected only
        // afterwards, which keeps the filling from reaching BerufGewaehlt.
        cmbBeruf[k]->setCurrentIndex(-1);
        f->addRow(QStringLiteral("Berufsgruppe:"), cmbBeruf[k]);
        lblFoerderwuerdig[k] = new QLabel(seite);
        lblFoerderwuerdig[k]->setObjectName(QStringLiteral("lblFoerderwuerdig%1").arg(i + 1));
        f->addRow(QString(), lblFoerderwuerdig[k]);
        connect(cmbBeruf[k], &QComboBox::currentIndexChanged, this, [this, i] { BerufGewaehlt(i); });
        return f;
    };

    SeiteFamilie = new QWidget(this);
    auto* v1 = new QVBoxLayout(SeiteFamilie);
    auto* familie = new QButtonGroup(this);
    rbLedig = new QRadioButton(QStringLiteral("&ledig"), SeiteFamilie);
    rbOhneKinder = new QRadioButton(QStringLiteral("verheiratet &ohne Kinder"), SeiteFamilie);
    rbAlleinerziehend = new QRadioButton(QStringLiteral("alleinerzie&hend"), SeiteFamilie);
    rbMitKindern = new QRadioButton(QStringLiteral("verheiratet mit &Kindern"), SeiteFamilie);
    for (QRadioButton* r : {rbLedig, rbOhneKinder, rbAlleinerziehend, rbMitKindern}) {
        familie->addButton(r);
        v1->addWidget(r);
    }
    // Checked before the connection below exists, because that handler uses the tax table buttons,
    // which have not been created yet.
    rbMitKindern->setChecked(true);
    connect(familie, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool an) {
        // The group reports a change twice, once for the button going off and once for the one
        // going on. Only the second report is handled.
        if (!an || m_laden)
            return;
        // Two persons are assessed jointly by default.
        (GetAnzahlPersonen() == 2 ? rbSplittingtabelle : rbGrundtabelle)->setChecked(true);
        Aendern();
    });
    v1->addLayout(person(SeiteFamilie, 0));
    v1->addStretch(1);

    SeitePartner = new QWidget(this);
    auto* v2 = new QVBoxLayout(SeitePartner);
    v2->addLayout(person(SeitePartner, 1));
    v2->addStretch(1);
    // Sets the partner's sex to the opposite as a suggestion. The link runs one way: the partner's
    // buttons can be changed afterwards without affecting the first person.
    connect(rbMaennlich[0], &QRadioButton::toggled, this, [this](bool an) {
        if (m_laden)
            return;
        (an ? rbWeiblich[1] : rbMaennlich[1])->setChecked(true);
        Aendern();
    });

    SeiteVertrag = new QWidget(this);
    auto* v3 = new QVBoxLayout(SeiteVertrag);
    auto* beginn = new QFormLayout;
    cmbVertragsbeginn = new QComboBox(SeiteVertrag);
    cmbVertragsbeginn->setObjectName(QStringLiteral("cmbVertragsbeginn"));
    beginn->addRow(QStringLiteral("Vertragsbeginn:"), cmbVertragsbeginn);
    v3->addLayout(beginn);
    for (int i = 0; i < 2; ++i) {
        const size_t k = size_t(i);
        gbVertrag[k] = new QGroupBox(SeiteVertrag);
        auto* f = new QFormLayout(gbVertrag[k]);
        cbVertrag[k] = new QCheckBox(QStringLiteral("eigener Vertrag"), gbVertrag[k]);
        cbVertrag[k]->setObjectName(QStringLiteral("cbVertrag%1").arg(i + 1));
        cbVertrag[k]->setChecked(true);
        f->addRow(cbVertrag[k]);
        edBrutto[k] = new QLineEdit(QStringLiteral("0"), gbVertrag[k]);
        edBrutto[k]->setObjectName(QStringLiteral("edBrutto%1").arg(i + 1));
        // Six digits keep the amount at 999999 at most, well within int, which is what the later
        // toInt() calls need.
        edBrutto[k]->setMaxLength(6);
        f->addRow(QStringLiteral("Bruttoeinkommen des Vorjahres:"), edBrutto[k]);
        edRentenbeginn[k] = new QSpinBox(gbVertrag[k]);
        edRentenbeginn[k]->setObjectName(QStringLiteral("edRentenbeginn%1").arg(i + 1));
        edRentenbeginn[k]->setRange(60, 65);
        edRentenbeginn[k]->setValue(65);
        f->addRow(QStringLiteral("Renteneintrittsalter:"), edRentenbeginn[k]);
        v3->addWidget(gbVertrag[k]);
        // Connected after the box has been ticked: SteuerVorschlag writes to the tax fields of the
        // next page, which do not exist at this point of the constructor.
        connect(cbVertrag[k], &QCheckBox::toggled, this, [this, k](bool an) {
            edBrutto[k]->setEnabled(an);
            edRentenbeginn[k]->setEnabled(an);
            SteuerVorschlag();
        });
        // Each change of an income replaces the taxable incomes by new suggestions, including
        // amounts entered there by hand.
        connect(edBrutto[k], &QLineEdit::textChanged, this, &TdlgFoerderung::SteuerVorschlag);
    }
    v3->addStretch(1);

    SeiteSteuer = new QWidget(this);
    auto* v7 = new QVBoxLayout(SeiteSteuer);
    chkSteuerlich = new QCheckBox(QStringLiteral("s&teuerliche Betrachtung erwünscht"), SeiteSteuer);
    chkSteuerlich->setObjectName(QStringLiteral("chkSteuerlich"));
    chkSteuerlich->setChecked(true);
    v7->addWidget(chkSteuerlich);
    auto* tabellen = new QButtonGroup(this);
    rbGrundtabelle = new QRadioButton(QStringLiteral("Gr&undtabelle"), SeiteSteuer);
    rbSplittingtabelle = new QRadioButton(QStringLiteral("&Splittingtabelle"), SeiteSteuer);
    tabellen->addButton(rbGrundtabelle);
    tabellen->addButton(rbSplittingtabelle);
    rbSplittingtabelle->setChecked(true);
    auto* h7 = new QHBoxLayout;
    h7->addWidget(rbGrundtabelle);
    h7->addWidget(rbSplittingtabelle);
    h7->addStretch(1);
    v7->addLayout(h7);
    auto* f7 = new QFormLayout;
    for (int i = 0; i < 3; ++i) {
        lblSteuer[size_t(i)] = new QLabel(SeiteSteuer);
        edSteuer[size_t(i)] = new QLineEdit(QStringLiteral("0"), SeiteSteuer);
        edSteuer[size_t(i)]->setObjectName(QStringLiteral("edSteuer%1").arg(i + 1));
        edSteuer[size_t(i)]->setMaxLength(7);
        f7->addRow(lblSteuer[size_t(i)], edSteuer[size_t(i)]);
    }
    lblSteuer[2]->setText(QStringLiteral("zu versteuerndes Einkommen (Splitting):"));
    for (int i = 0; i < 2; ++i) {
        const size_t k = size_t(i);
        cbKirche[k] = new QCheckBox(QStringLiteral("Kirchensteuer in Bundesland:"), SeiteSteuer);
        cbKirche[k]->setObjectName(QStringLiteral("cbKirche%1").arg(i + 1));
        cmbLand[k] = new QComboBox(SeiteSteuer);
        cmbLand[k]->setObjectName(QStringLiteral("cmbLand%1").arg(i + 1));
        // As with the occupations, the position in the box is the index stored in the record, and
        // LoadFromRecord checks it against the size of this list.
        for (const TKurzinfo& l : m_listen.Laender)
            cmbLand[k]->addItem(l.Name);
        cmbLand[k]->setCurrentIndex(-1);
        cmbLand[k]->setEnabled(false);
        f7->addRow(cbKirche[k], cmbLand[k]);
        connect(cbKirche[k], &QCheckBox::toggled, this, [this, k](bool an) {
            // Enabling the box also happens during loading; only the reaction to a user change is
            // held back by m_laden.
            cmbLand[k]->setEnabled(an && chkSteuerlich->isChecked());
            if (!m_laden)
                Aendern();
        });
    }
    v7->addLayout(f7);
    v7->addStretch(1);
    connect(chkSteuerlich, &QCheckBox::toggled, this, &TdlgFoerderung::SteuerFelder);
    // The two tables exclude each other, so this one button toggles on each switch between them
    // and a second connection would only repeat the work.
    connect(rbGrundtabelle, &QRadioButton::toggled, this, &TdlgFoerderung::SteuerFelder);

    SeiteKinder = new QWidget(this);
    auto* v4 = new QVBoxLayout(SeiteKinder);
    auto* f4 = new QFormLayout;
    edKindName = new QLineEdit(SeiteKinder);
    edKindName->setObjectName(QStringLiteral("edKindName"));
    edKindName->setMaxLength(50);
    f4->addRow(QStringLiteral("Name:"), edKindName);
    edKindGeburt = Datumsfeld(SeiteKinder, QStringLiteral("edKindGeburt"));
    f4->addRow(QStringLiteral("Geburtsdatum:"), edKindGeburt);
    edKindBis = new QSpinBox(SeiteKinder);
    edKindBis->setObjectName(QStringLiteral("edKindBis"));
    edKindBis->setRange(16, 27);
    edKindBis->setValue(18);
    f4->addRow(QStringLiteral("Kindergeld bis"), edKindBis);
    v4->addLayout(f4);
    auto* knoepfe = new QHBoxLayout;
    btnHinzufuegen = new QPushButton(QStringLiteral("&Hinzufügen"), SeiteKinder);
    btnHinzufuegen->setObjectName(QStringLiteral("btnHinzufuegen"));
    connect(btnHinzufuegen, &QPushButton::clicked, this, &TdlgFoerderung::KindHinzufuegen);
    btnLoeschen = new QPushButton(QStringLiteral("&Löschen"), SeiteKinder);
    btnLoeschen->setObjectName(QStringLiteral("btnLoeschen"));
    connect(btnLoeschen, &QPushButton::clicked, this, &TdlgFoerderung::KindLoeschen);
    btnAendern = new QPushButton(QStringLiteral("Än&dern"), SeiteKinder);
    btnAendern->setObjectName(QStringLiteral("btnAendern"));
    connect(btnAendern, &QPushButton::clicked, this, &TdlgFoerderung::KindAendern);
    for (QPushButton* b : {btnHinzufuegen, btnLoeschen, btnAendern})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    v4->addLayout(knoepfe);
    // While a child field has the focus, Enter adds the child.
    m_fokus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* jetzt) {
        // The date and number fields contain an inner line edit, so the parent of the focused
        // widget is compared as well. The pointer is null when the focus leaves the application,
        // and the button then stops being the default.
        btnHinzufuegen->setDefault(jetzt && (jetzt == edKindName || jetzt->parentWidget() == edKindGeburt || jetzt == edKindGeburt ||
                                             jetzt == edKindBis || jetzt->parentWidget() == edKindBis));
    });
    gridKinder = new QTableWidget(0, 3, SeiteKinder);
    gridKinder->setObjectName(QStringLiteral("gridKinder"));
    gridKinder->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Geburtsdatum"), QStringLiteral("Kindergeld bis zum Alter von")});
    gridKinder->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridKinder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridKinder->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridKinder->setSelectionMode(QAbstractItemView::SingleSelection);
    // Copies the selected child into the edit fields, from where KindAendern writes it back. The
    // row is -1 when nothing is selected, and the table can briefly disagree with the list, so
    // both bounds are checked.
    connect(gridKinder, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        if (zeile < 0 || zeile >= int(m_kinder.size()))
            return;
        const TFoerderKind& k = m_kinder[size_t(zeile)];
        edKindName->setText(k.Name);
        edKindGeburt->setDate(k.Geburtsdatum.isValid() ? k.Geburtsdatum : kLeer);
        edKindBis->setValue(k.Endalter);
    });
    v4->addWidget(gridKinder, 1);

    SeiteParameter = new QWidget(this);
    auto* v5 = new QVBoxLayout(SeiteParameter);
    auto* spalten = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        const size_t k = size_t(i);
        gbBeitrag[k] = new QGroupBox(SeiteParameter);
        gbBeitrag[k]->setObjectName(QStringLiteral("gbBeitrag%1").arg(i + 1));
        auto* f = new QFormLayout(gbBeitrag[k]);
        auto* gruppe = new QButtonGroup(gbBeitrag[k]);
        rbMindest[k] = new QRadioButton(QStringLiteral("Mindestbetrag"), gbBeitrag[k]);
        rbMaximal[k] = new QRadioButton(QStringLiteral("Maximalbetrag"), gbBeitrag[k]);
        rbIndividuell[k] = new QRadioButton(QStringLiteral("individueller Betrag:"), gbBeitrag[k]);
        for (QRadioButton* r : {rbMindest[k], rbMaximal[k], rbIndividuell[k]})
            gruppe->addButton(r);
        rbMindest[k]->setChecked(true);
        edIndividuell[k] = new QLineEdit(QStringLiteral("0"), gbBeitrag[k]);
        edIndividuell[k]->setObjectName(QStringLiteral("edIndividuell%1").arg(i + 1));
        edIndividuell[k]->setEnabled(false);
        f->addRow(rbMindest[k]);
        f->addRow(rbMaximal[k]);
        f->addRow(rbIndividuell[k], edIndividuell[k]);
        lblMindest[k] = new QLabel(gbBeitrag[k]);
        lblHoechst[k] = new QLabel(gbBeitrag[k]);
        lblZulage[k] = new QLabel(gbBeitrag[k]);
        lblZulage[k]->setObjectName(QStringLiteral("lblZulage%1").arg(i + 1));
        f->addRow(QStringLiteral("Mindest-Eigenbetrag für die volle Zulage:"), lblMindest[k]);
        f->addRow(QStringLiteral("Höchst-Eigenbeitrag für die volle Steuerersparnis:"), lblHoechst[k]);
        f->addRow(QStringLiteral("staatliche Zulage:"), lblZulage[k]);
        spalten->addWidget(gbBeitrag[k], 1);
        connect(gruppe, &QButtonGroup::buttonToggled, this, [this, k](QAbstractButton*, bool an) {
            if (!an)
                return;
            // The amount can be edited only for the third choice. Switching the kind of
            // contribution requests a computation that may also reassign the children.
            edIndividuell[k]->setEnabled(rbIndividuell[k]->isChecked());
            if (!m_laden)
                Anfordern(true);
        });
        // textChanged also fires when code sets the text. That is why loading is excluded here and
        // why RefreshErgebnis blocks this signal while it corrects the amount.
        connect(edIndividuell[k], &QLineEdit::textChanged, this, [this, i] {
            if (!m_laden)
                IndividuellGeaendert(i);
        });
    }
    v5->addLayout(spalten);
    lblZuordnung = new QLabel(QStringLiteral("Zuordnung der Kinderzulage"), SeiteParameter);
    v5->addWidget(lblZuordnung);
    gridZuordnung = new QTableWidget(0, 3, SeiteParameter);
    gridZuordnung->setObjectName(QStringLiteral("gridZuordnung"));
    gridZuordnung->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridZuordnung->verticalHeader()->hide();
    connect(gridZuordnung, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int r = item->row();
        if (m_laden || item->column() == 0 || r < 0 || r >= int(m_kinder.size()))
            return;
        // Both columns show the one field: ticked in the first for 1, in the second for 0.
        const bool an = item->checkState() == Qt::Checked;
        // Comparing the column with the tick keeps exactly one parent per child. Ticking column 1
        // gives 1 and ticking column 2 gives 0; unticking column 2 gives (false == false) and so
        // 1, which moves the child to the first person.
        m_kinder[size_t(r)].ZuordnungPerson1 = (item->column() == 1) == an ? 1 : 0;
        ZeigeZuordnung();
        // Requested without optimising, because an optimising run writes its own assignment over
        // the one just chosen by hand.
        Anfordern(false);
    });
    v5->addWidget(gridZuordnung, 1);
    auto* f5 = new QFormLayout;
    // Kept as a member because InitPage shows or hides whole rows of this layout, label included.
    m_ergebnis = f5;
    lblGesamt = new QLabel(SeiteParameter);
    lblGesamt->setObjectName(QStringLiteral("lblGesamt"));
    lblSteuervorteil = new QLabel(SeiteParameter);
    lblSteuervorteil->setObjectName(QStringLiteral("lblSteuervorteil"));
    f5->addRow(QStringLiteral("gesamte Zulage / Steuervorteil:"), lblGesamt);
    f5->addRow(QStringLiteral("möglicher Steuervorteil:"), lblSteuervorteil);
    v5->addLayout(f5);

    SeiteKeine = new QWidget(this);
    auto* v6 = new QVBoxLayout(SeiteKeine);
    auto* keine = new QLabel(QStringLiteral("Aufgrund der von Ihnen eingebenen Daten haben wir festgestellt, das Ihnen leider keine staatliche "
                                            "Förderung zusteht."),
                             SeiteKeine);
    keine->setWordWrap(true);
    v6->addWidget(keine);
    v6->addStretch(1);

    AddPage(SeiteFamilie, QStringLiteral("Angaben zu Name, Familie und Beruf"));
    AddPage(SeitePartner, QStringLiteral("Angaben zu Name, Familie und Beruf des Ehepartners"));
    AddPage(SeiteVertrag, QStringLiteral("Einkommen, Vertragsbeginn und Renteneintrittsalter festlegen"));
    AddPage(SeiteSteuer, QStringLiteral("Steuerliche Betrachtung"));
    AddPage(SeiteKinder, QStringLiteral("Kinder"));
    AddPage(SeiteParameter, QStringLiteral("Berechnungparameter"));
    AddPage(SeiteKeine, QStringLiteral("Keine Förderung möglich"));
    SetStartPage(SeiteFamilie);
    // The header above the pages: the page's title in bold over its caption.
    lblHeaderText = new QLabel(this);
    lblHeaderText->setObjectName(QStringLiteral("lblHeaderText"));
    lblHeaderText->setTextFormat(Qt::RichText);
    lblHeaderText->setContentsMargins(8, 6, 8, 6);
    // The cast is unchecked and relies on the base dialog using a QVBoxLayout; changing the layout
    // there would break this line.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, lblHeaderText);

    const int jahr = Heute().year();
    cmbVertragsbeginn->addItems({Vertragsbeginn(jahr), Vertragsbeginn(jahr + 1)});
    cmbVertragsbeginn->setCurrentIndex(0);
    // The toggle handler runs here and preselects the opposite sex for the partner.
    rbMaennlich[0]->setChecked(true);
    ZeigeKinder();
    // Has to precede the snapshot, because SaveToRecord stores this flag too and a reset to the
    // defaults should ask for optimising again.
    OptimizeLastPage = true;
    // Taken last, so that it holds all start values. ExecuteAssistent loads it when a new case
    // begins.
    m_standard = SaveToRecord();
}

int TdlgFoerderung::GetAnzahlPersonen() const
{
    return rbLedig->isChecked() || rbAlleinerziehend->isChecked() ? 1 : 2;
}

// The partner's box can still be ticked after the status was changed to a single person, so it
// counts only while there are two people.
int TdlgFoerderung::GetAnzahlVertraege() const
{
    return (cbVertrag[0]->isChecked() ? 1 : 0) + (GetAnzahlPersonen() == 2 && cbVertrag[1]->isChecked() ? 1 : 0);
}

// The list itself is kept when a status without children is chosen. Only the count becomes 0, and
// the entries are there again if the user switches back.
int TdlgFoerderung::GetAnzahlKinder() const
{
    return rbLedig->isChecked() || rbOhneKinder->isChecked() ? 0 : int(m_kinder.size());
}

// No chosen occupation gives false. An index other than 0 or 1 is a programming error and throws.
bool TdlgFoerderung::IsFoerderwuerdig(int person) const
{
    if (person < 0 || person > 1)
        throw std::out_of_range("Ungültiger Personen-Index");
    const int g = cmbBeruf[size_t(person)]->currentIndex();
    return g >= 0 && g < int(m_listen.Gruppen.size()) && m_listen.Gruppen[size_t(g)].Foerderwuerdig;
}

int TdlgFoerderung::GetKirchensteuerID(int person) const
{
    return KirchensteuerIDVon(SaveToRecord(), m_listen, person);
}

// Without a first name a form of address takes its place, worded to follow "für": a woman with
// only the surname Müller becomes "Frau Müller", a man "Herrn Müller". A first name replaces the
// address, as in "Anna Müller".
QString TdlgFoerderung::Anzeigename(int person) const
{
    const size_t k = size_t(person);
    QString vorname = edVorname[k]->text().trimmed();
    if (vorname.isEmpty())
        vorname = rbWeiblich[k]->isChecked() ? QStringLiteral("Frau") : QStringLiteral("Herrn");
    return vorname + QLatin1Char(' ') + edNachname[k]->text().trimmed();
}

TEingaben TdlgFoerderung::BuildEingaben() const
{
    return AssistentEingaben(m_av, SaveToRecord(), m_listen);
}

// The label is brought up to date during loading as well, since it depends on the selection alone.
// What follows the m_laden check is for user changes only.
void TdlgFoerderung::BerufGewaehlt(int person)
{
    const size_t k = size_t(person);
    QLabel* l = lblFoerderwuerdig[k];
    if (cmbBeruf[k]->currentIndex() < 0) {
        l->clear();
    } else if (IsFoerderwuerdig(person)) {
        l->setText(QStringLiteral("Diese Berufsgruppe ist direkt förderungswürdig"));
        l->setStyleSheet(QStringLiteral("color: green"));
    } else {
        l->setText(QStringLiteral("Diese Berufsgruppe ist nicht direkt förderungswürdig"));
        l->setStyleSheet(QStringLiteral("color: red"));
    }
    if (m_laden)
        return;
    // InitPage locks contract boxes depending on who is eligible. Ticking both again on a new
    // occupation avoids a box that is unticked and can no longer be changed.
    for (QCheckBox* c : cbVertrag)
        c->setChecked(true);
    Aendern();
}

// Works out fresh suggestions from both gross incomes. Text that is empty or not a number counts
// as 0. During loading it does nothing, or the stored taxable incomes would be overwritten.
void TdlgFoerderung::SteuerVorschlag()
{
    if (m_laden)
        return;
    const int b1 = edBrutto[0]->text().toInt();
    const int b2 = edBrutto[1]->text().toInt();
    edSteuer[0]->setText(QString::number(SteuerEinkommenVorschlag(b1)));
    edSteuer[1]->setText(QString::number(SteuerEinkommenVorschlag(b2)));
    edSteuer[2]->setText(QString::number(SplittingVorschlag(b1, b2, cbVertrag[1]->isChecked() && IsFoerderwuerdig(1))));
    Aendern();
}

// Derives which tax fields can be used and seen from the tax option, the table and the contracts.
// It only reads the other widgets, so it can be called repeatedly and after loading.
void TdlgFoerderung::SteuerFelder()
{
    const bool steuer = chkSteuerlich->isChecked();
    const bool zwei = GetAnzahlPersonen() == 2;
    rbGrundtabelle->setEnabled(steuer && zwei);
    rbSplittingtabelle->setEnabled(steuer && zwei);
    const bool grund = rbGrundtabelle->isChecked();
    // The fields stand for person 1, person 2 and the joint income. Two people with two contracts
    // see the first two under the basic table and only the third under splitting; a single person
    // under the basic table sees just the first.
    const std::array<bool, 3> sichtbar{grund && cbVertrag[0]->isChecked(), grund && zwei && cbVertrag[1]->isChecked(), !grund};
    for (size_t i = 0; i < 3; ++i) {
        edSteuer[i]->setEnabled(steuer);
        edSteuer[i]->setVisible(sichtbar[i]);
        lblSteuer[i]->setVisible(sichtbar[i]);
    }
    for (size_t i = 0; i < 2; ++i) {
        cbKirche[i]->setEnabled(steuer);
        cmbLand[i]->setEnabled(steuer && cbKirche[i]->isChecked());
    }
}

// Returns false for a record of another version and then leaves the dialog untouched. Otherwise it
// sets all widgets under m_laden, refreshes the dependent displays and computes once at the end.
bool TdlgFoerderung::LoadFromRecord(const TFoerderStand& s)
{
    if (s.Version != kFoerderStandVersion)
        return false;
    TimerNormal.stop();
    TimerOptimieren.stop();
    m_laden = true;
    // Qt ignores unchecking the active button of an exclusive group, so the order of these four
    // calls does not matter: the button set to true releases the old one. If none is true, the
    // previous status stays.
    rbLedig->setChecked(s.bSingle);
    rbOhneKinder->setChecked(s.bEheOhneKinder);
    rbAlleinerziehend->setChecked(s.bAlleinerziehend);
    rbMitKindern->setChecked(s.bEheMitKindern);
    for (size_t i = 0; i < 2; ++i) {
        edVorname[i]->setText(s.Vorname[i]);
        edNachname[i]->setText(s.Nachname[i]);
        edGeburt[i]->setDate(s.Geburtsdatum[i].isValid() ? s.Geburtsdatum[i] : kLeer);
        (s.Geschlecht[i] == 1 ? rbWeiblich[i] : rbMaennlich[i])->setChecked(true);
        // An index that does not fit the current list selects nothing, and the user is asked for
        // an occupation again.
        cmbBeruf[i]->setCurrentIndex(s.Beruf[i] >= 0 && s.Beruf[i] < int(m_listen.Gruppen.size()) ? s.Beruf[i] : -1);
        cbVertrag[i]->setChecked(s.bVertrag[i]);
        edBrutto[i]->setText(QString::number(s.Bruttoeinkommen[i]));
        edBrutto[i]->setEnabled(s.bVertrag[i]);
        edRentenbeginn[i]->setValue(s.Rentenbeginn[i]);
        edRentenbeginn[i]->setEnabled(s.bVertrag[i]);
        const bool kirche = s.KirchensteuerID[i] >= 0 && s.KirchensteuerID[i] < int(m_listen.Laender.size());
        cbKirche[i]->setChecked(kirche);
        cmbLand[i]->setCurrentIndex(kirche ? s.KirchensteuerID[i] : -1);
        // The range follows from the next computation; until then any amount up to 50,000 is kept.
        m_min[i] = 0;
        m_max[i] = 50000;
        edIndividuell[i]->setText(Zahl(s.IndividualBeitrag[i]));
        (s.BeitragsArt[i] == 3 ? rbMaximal[i] : s.BeitragsArt[i] == 4 ? rbIndividuell[i] : rbMindest[i])->setChecked(true);
        edIndividuell[i]->setEnabled(rbIndividuell[i]->isChecked());
    }
    for (size_t i = 0; i < 3; ++i)
        edSteuer[i]->setText(QString::number(s.SteuerEinkommen[i]));
    chkSteuerlich->setChecked(s.bSteuerlicheBetrachtung);
    (s.bGrundTabelle ? rbGrundtabelle : rbSplittingtabelle)->setChecked(true);
    if (s.Vertragsbeginn.isValid()) {
        const QString text = formatDate(s.Vertragsbeginn);
        // The box offers only this year and the next. An older stored start is missing there, so
        // it is put in front; its position is then looked up again instead of assumed.
        if (cmbVertragsbeginn->findText(text) < 0)
            cmbVertragsbeginn->insertItem(0, text);
        cmbVertragsbeginn->setCurrentIndex(cmbVertragsbeginn->findText(text));
    } else {
        cmbVertragsbeginn->setCurrentIndex(0);
    }
    m_kinder = s.Kinder;
    edKindName->clear();
    edKindGeburt->setDate(kLeer);
    edKindBis->setValue(18);
    ZeigeKinder();
    ZeigeZuordnung();
    // The handlers ran halfway through, with some widgets still holding old values, so the tax
    // fields are worked out again from the complete state.
    SteuerFelder();
    m_laden = false;
    OptimizeLastPage = s.bOptimizeLastPage;
    // Without optimising, so that the stored assignment of the children is kept and the figures
    // belong to it.
    RefreshErgebnis(false);
    return true;
}

// Takes a snapshot without changing anything, and is also the basis for each computation. Numbers
// that cannot be read are stored as 0 instead of being reported; QueryCanGoNext is where the user
// is told.
TFoerderStand TdlgFoerderung::SaveToRecord() const
{
    TFoerderStand s;
    s.bSingle = rbLedig->isChecked();
    s.bEheOhneKinder = rbOhneKinder->isChecked();
    s.bAlleinerziehend = rbAlleinerziehend->isChecked();
    s.bEheMitKindern = rbMitKindern->isChecked();
    for (size_t i = 0; i < 2; ++i) {
        s.Vorname[i] = edVorname[i]->text();
        s.Nachname[i] = edNachname[i]->text();
        s.Geburtsdatum[i] = Datum(edGeburt[i]);
        s.Beruf[i] = cmbBeruf[i]->currentIndex();
        s.Geschlecht[i] = rbWeiblich[i]->isChecked() ? 1 : 0;
        s.bVertrag[i] = cbVertrag[i]->isChecked();
        s.Bruttoeinkommen[i] = edBrutto[i]->text().toInt();
        s.Rentenbeginn[i] = edRentenbeginn[i]->value();
        // -1 stands for no church tax, and a ticked box without a chosen state is stored as the
        // same value.
        s.KirchensteuerID[i] = cbKirche[i]->isChecked() ? cmbLand[i]->currentIndex() : -1;
        double betrag = 0;
        s.IndividualBeitrag[i] = Individuell(int(i), betrag) ? betrag : 0;
        // 2 is the minimum, 3 the maximum and 4 an individual amount. LoadFromRecord treats any
        // value other than 3 and 4 as the minimum.
        s.BeitragsArt[i] = rbMaximal[i]->isChecked() ? 3 : rbIndividuell[i]->isChecked() ? 4 : 2;
    }
    for (size_t i = 0; i < 3; ++i)
        s.SteuerEinkommen[i] = edSteuer[i]->text().toInt();
    s.bSteuerlicheBetrachtung = chkSteuerlich->isChecked();
    s.bGrundTabelle = rbGrundtabelle->isChecked();
    s.bSplittingTabelle = rbSplittingtabelle->isChecked();
    s.Vertragsbeginn = parseDate(cmbVertragsbeginn->currentText());
    s.bOptimizeLastPage = OptimizeLastPage;
    // Children are left out for a status without them. ExecuteAssistent therefore has to keep its
    // own copy of the list.
    if (!s.bSingle && !s.bEheOhneKinder)
        s.Kinder = m_kinder;
    return s;
}

// Returns true when the user finishes and false on cancel, after restoring the earlier state. With
// neu the defaults are loaded first; otherwise the dialog continues from its present contents.
bool TdlgFoerderung::ExecuteAssistent(bool neu)
{
    // Everything as it was, children included, should the user cancel.
    const TFoerderStand vorher = SaveToRecord();
    const std::vector<TFoerderKind> kinderVorher = m_kinder;
    if (neu)
        LoadFromRecord(m_standard);
    // The wizard opens with the minimum instead of an earlier individual amount; InitPage selects
    // the individual amount again where it is needed.
    for (size_t i = 0; i < 2; ++i)
        if (rbIndividuell[i]->isChecked())
            rbMindest[i]->setChecked(true);
    SetStartPage(SeiteFamilie);
    if (Execute())
        return true;
    LoadFromRecord(vorher);
    // Must come after LoadFromRecord, which replaces the list with the record's, and that one is
    // empty for a status without children. Both tables are then redrawn from the restored list.
    m_kinder = kinderVorher;
    ZeigeKinder();
    ZeigeZuordnung();
    return false;
}

// Holds the whole path in one place. A married couple with children and the tax option goes
// through family, partner, contract, tax, children and parameters; a single person without the tax
// option goes from family to contract to parameters. A null result marks an end page.
QWidget* TdlgFoerderung::Naechste(QWidget* page) const
{
    const bool zwei = GetAnzahlPersonen() == 2;
    const bool kinder = rbAlleinerziehend->isChecked() || rbMitKindern->isChecked();
    if (page == SeiteFamilie)
        return zwei ? SeitePartner : (IsFoerderwuerdig(0) ? SeiteVertrag : SeiteKeine);
    // One eligible spouse is enough for the couple to continue.
    if (page == SeitePartner)
        return IsFoerderwuerdig(0) || IsFoerderwuerdig(1) ? SeiteVertrag : SeiteKeine;
    if (page == SeiteVertrag)
        return chkSteuerlich->isChecked() ? SeiteSteuer : (kinder ? SeiteKinder : SeiteParameter);
    if (page == SeiteSteuer)
        return kinder ? SeiteKinder : SeiteParameter;
    if (page == SeiteKinder)
        return SeiteParameter;
    return nullptr;
}

bool TdlgFoerderung::HasNextPage(QWidget* page)
{
    return Naechste(page) != nullptr;
}

bool TdlgFoerderung::IsFinishPage(QWidget* page)
{
    // Only the page with the results can finish. SeiteKeine has no next page either, so that path
    // ends without a result.
    return page == SeiteParameter;
}

// Returns false to keep the user on the page, after a message about the first problem found. On
// success it also sets the next page, so the answers just checked decide the path.
bool TdlgFoerderung::QueryCanGoNext(QWidget* page)
{
    // Returns false itself, so that a check can report, move the focus and refuse in a single
    // return statement.
    const auto nein = [](const QString& text, QWidget* feld) {
        MsgBox(text, mtInformation, mbOk);
        if (feld)
            feld->setFocus();
        return false;
    };
    const auto personOk = [&](int i) {
        const size_t k = size_t(i);
        if (edVorname[k]->text().trimmed().isEmpty() && edNachname[k]->text().trimmed().isEmpty())
            return nein(QStringLiteral("Bitte geben Sie Ihren Namen ein."), edVorname[k]);
        if (cmbBeruf[k]->currentIndex() < 0)
            return nein(QStringLiteral("Wählen Sie bitte eine Berufsgruppe aus."), cmbBeruf[k]);
        if (!GeburtsdatumGueltig(Datum(edGeburt[k]), Heute()))
            return nein(QStringLiteral("Geben Sie bitte ihr korrektes Geburtsdatum ein. Beachten Sie, dass Sie zwischen 15 und 65 Jahre alt sein müssen."),
                        edGeburt[k]);
        return true;
    };
    if (page == SeiteFamilie && !personOk(0))
        return false;
    if (page == SeitePartner && !personOk(1))
        return false;
    if (page == SeiteVertrag) {
        for (int i = 0; i < GetAnzahlPersonen(); ++i) {
            // Without a contract the income is not needed, and for a person who is not eligible
            // InitPage hides the field, so the user could not correct it.
            if (!cbVertrag[size_t(i)]->isChecked() || !IsFoerderwuerdig(i))
                continue;
            bool ok = false;
            if (edBrutto[size_t(i)]->text().toInt(&ok) <= 0 || !ok)
                return nein(QStringLiteral("Bitte geben Sie Ihr Gehalt korrekt ein."), edBrutto[size_t(i)]);
        }
        if (GetAnzahlVertraege() == 0)
            return nein(QStringLiteral("Sie müssen mindestens einen Vertrag wählen."), cbVertrag[0]);
    }
    if (page == SeiteSteuer) {
        for (QLineEdit* e : edSteuer) {
            bool ok = false;
            // Zero is allowed here, and toInt() also returns 0 for unreadable text, so only ok
            // tells the two apart. The call stands on the left because it has to set ok before ok
            // is tested. Hidden fields are checked too but cannot take the focus.
            if (e->text().toInt(&ok) < 0 || !ok)
                return nein(QStringLiteral("Bitte geben Sie Ihr zu versteurndes Gehalt korrekt ein."), e->isVisible() ? e : nullptr);
        }
    }
    // Only the answer No goes on without children; Yes and Cancel both stay on the page.
    if (page == SeiteKinder && m_kinder.empty() &&
        MsgBox(QStringLiteral("Sie haben noch keine Kinder eingetragen. Möchten Sie das jetzt nachholen?"), mtConfirmation, mbYesNoCancel) != mrNo)
        return false;
    SetNextPage(Naechste(page));
    return true;
}

// Pages without a title of their own show their caption in bold instead. The tags are a small HTML
// dialect that InitPage converts before display, so the result must not be set on a label
// directly.
QString TdlgFoerderung::SeitenKopf(const QWidget* seite) const
{
    const QString caption = PageCaption(PageIndex(seite));
    QString titel;
    if (seite == SeiteFamilie || seite == SeitePartner)
        titel = QStringLiteral("Angaben zur persönlichen Situation");
    else if (seite == SeiteParameter)
        titel = QStringLiteral("Beitragsgestaltung");
    else if (seite == SeiteKeine)
        titel = QStringLiteral("Eine staatliche Förderung ist leider nicht möglich");
    if (titel.isEmpty())
        return QStringLiteral("<B><FONT size=\"9\">%1</FONT></B>").arg(caption);
    return QStringLiteral("<B><FONT size=\"9\">%1</FONT></B><BR><IND x=\"10\">%2").arg(titel, caption);
}

// Runs when a page is about to appear and adapts it to the answers so far. Going back and changing
// an answer is thus taken into account the next time a later page is entered.
void TdlgFoerderung::InitPage(int direction, QWidget* oldPage, QWidget* newPage)
{
    TdlgGenericAssistent::InitPage(direction, oldPage, newPage);
    // The constructor creates this label only after the pages have been added and the start page
    // set, hence the test.
    if (lblHeaderText)
        lblHeaderText->setText(controls::MiniHtmlToRichText(SeitenKopf(newPage)));
    const bool zwei = GetAnzahlPersonen() == 2;
    if (newPage == SeiteFamilie) {
        for (QRadioButton* r : {rbLedig, rbOhneKinder, rbAlleinerziehend, rbMitKindern})
            if (r->isChecked())
                r->setFocus();
    } else if (newPage == SeitePartner) {
        edVorname[1]->setFocus();
    } else if (newPage == SeiteVertrag) {
        // A contract can be switched only while the other person is eligible. If only person 1 is,
        // the first box is locked, ticked as BerufGewaehlt left it, and the second may be cleared,
        // so the eligible person's contract stays.
        cbVertrag[0]->setEnabled(zwei && IsFoerderwuerdig(1));
        cbVertrag[1]->setEnabled(zwei && IsFoerderwuerdig(0));
        for (int i = 0; i < 2; ++i) {
            const size_t k = size_t(i);
            const bool f = IsFoerderwuerdig(i);
            edBrutto[k]->setVisible(f);
            edRentenbeginn[k]->setVisible(f);
            if (auto* l = qobject_cast<QFormLayout*>(gbVertrag[k]->layout())) {
                // Hiding the field alone would leave its label standing, so the whole form row is
                // switched.
                l->setRowVisible(edBrutto[k], f);
                l->setRowVisible(edRentenbeginn[k], f);
            }
            gbVertrag[k]->setTitle(QStringLiteral("Angaben zum Vertrag für ") + Anzeigename(i));
        }
        gbVertrag[1]->setVisible(zwei);
        cmbVertragsbeginn->setFocus();
    } else if (newPage == SeiteSteuer) {
        SteuerFelder();
        for (int i = 0; i < 2; ++i)
            lblSteuer[size_t(i)]->setText(QStringLiteral("für ") + Anzeigename(i) + QLatin1Char(':'));
        if (!zwei) {
            lblSteuer[1]->hide();
            edSteuer[1]->hide();
        }
        cbKirche[1]->setVisible(zwei);
        cmbLand[1]->setVisible(zwei);
        chkSteuerlich->setFocus();
    } else if (newPage == SeiteKinder) {
        ZeigeKinder();
        edKindName->setFocus();
    } else if (newPage == SeiteParameter) {
        ZeigeZuordnung();
        const int vertraege = GetAnzahlVertraege();
        // With two contracts a person who is not eligible can only choose an individual amount, so
        // it is selected here and the other two choices are disabled below. The request this may
        // start is dropped by the RefreshErgebnis call further down.
        if (vertraege == 2 && !IsFoerderwuerdig(0))
            rbIndividuell[0]->setChecked(true);
        else if (vertraege == 2 && !IsFoerderwuerdig(1))
            rbIndividuell[1]->setChecked(true);
        for (int i = 0; i < 2; ++i) {
            const size_t k = size_t(i);
            const bool an = i == 0 ? (vertraege == 1 || IsFoerderwuerdig(0)) : (vertraege == 2 && IsFoerderwuerdig(1));
            rbMindest[k]->setEnabled(an);
            rbMaximal[k]->setEnabled(an);
            const bool vertrag = cbVertrag[k]->isChecked() && (i == 0 || zwei);
            gbBeitrag[k]->setVisible(vertrag);
            gbBeitrag[k]->setTitle(Anzeigename(i));
            gbBeitrag[k]->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(IsFoerderwuerdig(i) ? QStringLiteral("green") : QStringLiteral("red")));
        }
        // Assigning children makes sense only with two contracts to choose between. Likewise the
        // combined total is shown for two contracts and the plain tax advantage for one.
        const bool zuordnung = vertraege == 2 && GetAnzahlKinder() > 0;
        lblZuordnung->setVisible(zuordnung);
        gridZuordnung->setVisible(zuordnung);
        m_ergebnis->setRowVisible(lblGesamt, vertraege == 2);
        m_ergebnis->setRowVisible(lblSteuervorteil, vertraege == 1);
        const int p = cbVertrag[0]->isChecked() ? 0 : 1;
        (rbIndividuell[size_t(p)]->isChecked() ? static_cast<QWidget*>(edIndividuell[size_t(p)]) : static_cast<QWidget*>(rbMindest[size_t(p)]))->setFocus();
        // The children are optimised on the first visit only. Clearing the flag keeps an
        // assignment made by hand when the user goes back and returns to this page.
        RefreshErgebnis(OptimizeLastPage);
        OptimizeLastPage = false;
    }
}

// An error blocks the entry, while a hint is only shown and the child is accepted.
bool TdlgFoerderung::KindPruefen()
{
    const TKindPruefung p = PruefeKind(edKindName->text(), Datum(edKindGeburt), edKindBis->value(), Heute());
    if (!p.Fehler.isEmpty()) {
        MsgBox(p.Fehler, mtInformation, mbOk);
        return false;
    }
    if (!p.Hinweis.isEmpty())
        MsgBox(p.Hinweis, mtInformation, mbOk);
    return true;
}

// Rebuilds the table from m_kinder. With signals blocked, the refill cannot copy children into the
// edit fields over what the user typed. Callers that need a selection set the current row
// afterwards, when the signals work again.
void TdlgFoerderung::ZeigeKinder()
{
    const QSignalBlocker sperre(gridKinder);
    gridKinder->setRowCount(0);
    for (const TFoerderKind& k : m_kinder) {
        const int r = gridKinder->rowCount();
        gridKinder->insertRow(r);
        gridKinder->setItem(r, 0, new QTableWidgetItem(k.Name));
        gridKinder->setItem(r, 1, new QTableWidgetItem(formatDate(k.Geburtsdatum)));
        gridKinder->setItem(r, 2, new QTableWidgetItem(QString::number(k.Endalter)));
    }
    btnHinzufuegen->setEnabled(m_kinder.size() < size_t(kMaxKinder));
    btnAendern->setEnabled(!m_kinder.empty());
    btnLoeschen->setEnabled(!m_kinder.empty());
}

void TdlgFoerderung::ZeigeZuordnung()
{
    // The itemChanged handler writes to m_kinder and calls this method, so filling the table must
    // not reach it.
    const QSignalBlocker sperre(gridZuordnung);
    const QStringList kopf{QStringLiteral("Kind"), Anzeigename(0), Anzeigename(1)};
    for (int c = 0; c < 3; ++c)
        gridZuordnung->setHorizontalHeaderItem(c, new QTableWidgetItem(kopf[c]));
    gridZuordnung->setRowCount(int(m_kinder.size()));
    for (int r = 0; r < int(m_kinder.size()); ++r) {
        auto* name = new QTableWidgetItem(m_kinder[size_t(r)].Name);
        name->setFlags(Qt::ItemIsEnabled);
        gridZuordnung->setItem(r, 0, name);
        for (int c = 1; c <= 2; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            const bool person1 = m_kinder[size_t(r)].ZuordnungPerson1 == 1;
            // The counterpart of the click handler: for the value 1 column 1 is ticked and column
            // 2 is not, for 0 the other way round.
            item->setCheckState((c == 1) == person1 ? Qt::Checked : Qt::Unchecked);
            gridZuordnung->setItem(r, c, item);
        }
    }
}

// The limit is checked here as well as through the button's state, and before KindPruefen, so that
// no message about the entry appears when there is no room for it.
void TdlgFoerderung::KindHinzufuegen()
{
    if (m_kinder.size() >= size_t(kMaxKinder) || !KindPruefen())
        return;
    m_kinder.push_back(TFoerderKind{edKindName->text().trimmed(), Datum(edKindGeburt), edKindBis->value(), 1});
    ZeigeKinder();
    gridKinder->setCurrentCell(int(m_kinder.size()) - 1, 0);
    // Has to follow setCurrentCell, which copies the new child back into the fields. Only the name
    // is cleared; birth date and age limit remain as a start for the next child.
    edKindName->clear();
    Aendern();
}

void TdlgFoerderung::KindAendern()
{
    const int zeile = gridKinder->currentRow();
    if (zeile < 0 || zeile >= int(m_kinder.size()) || !KindPruefen())
        return;
    // Only the three edited values are replaced, so the child keeps its assignment to a parent.
    TFoerderKind& k = m_kinder[size_t(zeile)];
    k.Name = edKindName->text().trimmed();
    k.Geburtsdatum = Datum(edKindGeburt);
    k.Endalter = edKindBis->value();
    ZeigeKinder();
    gridKinder->setCurrentCell(zeile, 0);
    Aendern();
}

void TdlgFoerderung::KindLoeschen()
{
    const int zeile = gridKinder->currentRow();
    if (zeile < 0 || zeile >= int(m_kinder.size()))
        return;
    m_kinder.erase(m_kinder.begin() + zeile);
    ZeigeKinder();
    // The selection stays at the same position or moves to the new last row: deleting row 2 of
    // rows 0 to 2 selects min(2, 1) = 1.
    if (!m_kinder.empty())
        gridKinder->setCurrentCell(std::min(zeile, int(m_kinder.size()) - 1), 0);
    Aendern();
}

// Reads the amount in German notation, with a decimal comma. When the text is empty or not a
// number it returns false and leaves wert at 0, which RefreshErgebnis relies on when it corrects
// the field.
bool TdlgFoerderung::Individuell(int person, double& wert) const
{
    bool ok = false;
    wert = germanLocale().toDouble(edIndividuell[size_t(person)]->text().trimmed(), &ok);
    return ok;
}

void TdlgFoerderung::IndividuellGeaendert(int person)
{
    double wert = 0;
    const size_t k = size_t(person);
    // The limits are shown rounded to two places, so half a cent of tolerance is needed: a maximum
    // of 1234.567 appears as 1234,57 and must be accepted when typed that way.
    if (Individuell(person, wert) && wert >= m_min[k] - 0.005 && wert <= m_max[k] + 0.005) {
        Anfordern(true);
        return;
    }
    // An amount outside the limits cancels pending computations and replaces the figures by
    // dashes, so that no old result stands beside an amount it does not belong to.
    TimerNormal.stop();
    TimerOptimieren.stop();
    Striche();
}

void TdlgFoerderung::Striche()
{
    for (QLabel* l : {lblZulage[0], lblZulage[1], lblGesamt, lblSteuervorteil})
        l->setText(QStringLiteral("---"));
}

// Keeps at most one of the two timers running. A pending optimising request is not downgraded: if
// a plain request follows 100 ms later, the optimising timer starts afresh and one run serves
// both.
void TdlgFoerderung::Anfordern(bool optimieren)
{
    TimerNormal.stop();
    if (optimieren || TimerOptimieren.isActive())
        TimerOptimieren.start();
    else
        TimerNormal.start();
}

void TdlgFoerderung::TimerAbgelaufen(bool optimieren)
{
    if (!optimieren) {
        TimerNormal.stop();
        // The optimising computation due next covers this one.
        if (TimerOptimieren.isActive())
            return;
    }
    RefreshErgebnis(optimieren);
}

// Computes at once and fills in limits, amounts and allowances. Pending requests are dropped first
// because this run covers them. Without a contract only dashes appear and the proxy is not asked.
// A stream error is logged and shown as dashes; other exceptions leave the method.
void TdlgFoerderung::RefreshErgebnis(bool optimieren)
{
    TimerNormal.stop();
    TimerOptimieren.stop();
    if (GetAnzahlVertraege() == 0) {
        Striche();
        return;
    }
    ++Berechnungen;
    try {
        TEingaben e = BuildEingaben();
        e.Zahlweise = 1;
        const int kinder = GetAnzahlKinder();
        if (optimieren && kinder > 0) {
            const TFoerderungen best = m_av.Kinderoptimierung(e);
            // The optimised children go into the input, so the computation below uses the same
            // assignment that is written to m_kinder and displayed.
            e.Kinder = best.Kinder;
            // Both lengths limit the loop, as the proxy's list need not match the dialog's. Its
            // Zuordnung 0 becomes ZuordnungPerson1 = 1, and other values become 0.
            for (int i = 0; i < kinder && i < int(best.Kinder.Liste.size()); ++i)
                m_kinder[size_t(i)].ZuordnungPerson1 = best.Kinder.Liste[size_t(i)].Zuordnung == 0 ? 1 : 0;
            ZeigeZuordnung();
        }
        const TFoerderungen f = m_av.Foerderrechner(e);
        // A slot is a position in the computation, a person the index of the widgets. This array
        // translates between them, with a negative value for a slot that has no person.
        const std::array<int, 2> belegung = SlotPersonen(SaveToRecord());
        std::array<const TFoerderung*, 2> gewaehlt{nullptr, nullptr};
        // The pointers refer into f, which must therefore live to the end of the block. The
        // two-element arrays require AnzahlPersonen to be at most 2.
        for (int slot = 0; slot < e.AnzahlPersonen; ++slot)
            gewaehlt[size_t(slot)] = &f.Varianten[size_t(VarianteFuerSlot(e, slot))][size_t(slot)];
        BeitragSlot1 = gewaehlt[0] ? gewaehlt[0]->Zulagen.Eigenbeitrag[0] : 0;
        BeitragSlot2 = gewaehlt[1] ? gewaehlt[1]->Zulagen.Eigenbeitrag[0] : 0;
        double steuervorteil = 0;
        for (int slot = 0; slot < e.AnzahlPersonen; ++slot) {
            const int person = belegung[size_t(slot)];
            if (person < 0)
                continue;
            const size_t k = size_t(person);
            const bool foerderwuerdig = e.Personen[size_t(slot)].Foerderwuerdig;
            if (foerderwuerdig) {
                // Variants 0 and 2 bound what may be typed as an individual amount, while variant
                // 1 supplies the minimum for the full allowance shown in the label.
                m_min[k] = f.Varianten[0][size_t(slot)].Zulagen.Eigenbeitrag[0];
                m_max[k] = f.Varianten[2][size_t(slot)].Zulagen.Eigenbeitrag[0];
            } else {
                const TFoerderung* andere = e.AnzahlPersonen == 2 ? gewaehlt[size_t(1 - slot)] : nullptr;
                m_min[k] = 0;
                // What the other person's contribution and the total allowance leave of 1050: with
                // 600 and 200 that is 250, with 1000 and 200 it would be -150 and becomes 0. The
                // floor also keeps the upper limit from falling below the lower one, which
                // std::clamp requires.
                m_max[k] = std::max(0.0, 1050 - (andere ? andere->Zulagen.Eigenbeitrag[0] : 0) - f.Gesamt.Zulage[0]);
            }
            double wert = 0;
            // The text is left alone while the user is in the field. Otherwise an unreadable or
            // out-of-range amount moves to the nearest limit: with 60 to 1000, an empty field
            // counts as 0 and becomes 60,00. Blocking the signal prevents this correction from
            // requesting another computation.
            if (!edIndividuell[k]->hasFocus() && (!Individuell(person, wert) || wert < m_min[k] || wert > m_max[k])) {
                const QSignalBlocker b(edIndividuell[k]);
                edIndividuell[k]->setText(Zahl(std::clamp(wert, m_min[k], m_max[k])));
            }
            lblMindest[k]->setText((foerderwuerdig ? Euro(f.Varianten[1][size_t(slot)].Zulagen.Eigenbeitrag[0]) : Euro(0)) + QStringLiteral("/Jahr"));
            lblHoechst[k]->setText((foerderwuerdig ? Euro(f.Varianten[2][size_t(slot)].Zulagen.Eigenbeitrag[0]) : Euro(0)) + QStringLiteral("/Jahr"));
            // The pointer is set here, because the loop above filled it for the same range of
            // slots.
            const TFoerderung& v = *gewaehlt[size_t(slot)];
            // Quote is a fraction, so 0.35 is shown as 35,00%.
            lblZulage[k]->setText(Euro(v.Zulage[0]) + QStringLiteral("  (") + Zahl(v.Quote[0] * 100) + QStringLiteral("%)"));
            steuervorteil += v.Steuervorteil;
        }
        lblGesamt->setText(Euro(f.Gesamt.Zulage[0]) + QStringLiteral("  (") + Zahl(f.Gesamt.Quote[0] * 100) + QStringLiteral("%)   /   ") +
                           Euro(f.Gesamt.Steuervorteil));
        lblSteuervorteil->setText(Euro(steuervorteil));
    } catch (const EStreamFehler& fehler) {
        // The assistant stays open; the figures are marked as not computed.
        LogException(fehler, QStringLiteral("TdlgFoerderung.RefreshErgebnis"));
        Striche();
    }
    // Drops requests that arose while the widgets were being written, so that an update cannot set
    // off the next computation.
    TimerNormal.stop();
    TimerOptimieren.stop();
}

// The connection hangs on the application object, which outlives the dialog. Qt would cut it only
// in the QObject destructor, while child widgets are deleted earlier and can still move the focus,
// so the handler could otherwise run on a half-destroyed dialog.
TdlgFoerderung::~TdlgFoerderung() { disconnect(m_fokus); }

} // namespace px::household
