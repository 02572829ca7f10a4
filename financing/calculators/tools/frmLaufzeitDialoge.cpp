/*
 * Small modal calculators for loan terms, instalments and rates, built on a common form that lays
 * out captioned rows and a button bar. Each dialog keeps its figures in a calculator or solver
 * object: an edited field writes into it, and the dependent fields are refilled from it. Handlers
 * return early while m_busy is set, so values written by the program do not start another round.
 * The Exec functions create a dialog, run it and hand results back only when it was accepted.
 * Dialogs that have a Prepare method need it called before exec.
 */
#include "financing/calculators/tools/frmLaufzeitDialoge.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "controls/inputs/NewDateTimePicker.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "shell/global/uGlobalRoutines.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <cmath>

namespace px {

// ---------------------------------------------------------------- common layout

TRechnerForm::TRechnerForm(const QString& name, const QString& caption, QWidget* parent) : TPXForm(name, parent)
{
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    // Word-wrapped explanations need their full height.
    outer->setSizeConstraint(QLayout::SetMinimumSize);
    m_grid = new QGridLayout;
    outer->addLayout(m_grid);
    // The stretch takes up spare height, so the rows stay together at the top and the buttons at
    // the bottom.
    outer->addStretch(1);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    outer->addLayout(m_buttons);
}

// Appends below the last row; an empty caption leaves column 0 free. QGridLayout counts at least
// one row even when empty, so the first line goes into row 1.
void TRechnerForm::addZeile(const QString& caption, QWidget* w)
{
    const int row = m_grid->rowCount();
    if (!caption.isEmpty())
        m_grid->addWidget(new QLabel(caption, this), row, 0);
    m_grid->addWidget(w, row, 1);
}

// Hands the two buttons back through the references. Adding them to the layout of their own
// container makes that container their parent, and since radio buttons exclude each other among
// siblings, other groups in the dialog are not affected.
void TRechnerForm::addJahreMonate(QRadioButton*& jahre, QRadioButton*& monate)
{
    jahre = new QRadioButton(QStringLiteral("Jahre"), this);
    jahre->setObjectName(QStringLiteral("RadioJahre"));
    jahre->setChecked(true);
    monate = new QRadioButton(QStringLiteral("Monate"), this);
    monate->setObjectName(QStringLiteral("RadioMonate"));
    auto* units = new QWidget(this);
    auto* ul = new QHBoxLayout(units);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->addWidget(jahre);
    ul->addWidget(monate);
    addZeile(QString(), units);
}

controls::TFloatEdit* TRechnerForm::addZahl(const QString& caption, const QString& name, int vorkomma, int nachkomma, QLabel* unit)
{
    auto* e = new controls::TFloatEdit(this);
    e->setObjectName(name);
    e->SetNachkomma(nachkomma);
    e->SetVorkomma(vorkomma);
    e->SetNegativ(false);
    // Read before addZeile appends, because that call uses the same count as its row; the unit
    // then lands beside the edit field in column 2.
    const int row = m_grid->rowCount();
    addZeile(caption, e);
    if (unit)
        m_grid->addWidget(unit, row, 2);
    return e;
}

QLabel* TRechnerForm::addWert(const QString& caption, const QString& name)
{
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    addZeile(caption, l);
    return l;
}

// The currency text is read once, when the label is made, so a label does not follow a later
// change of the settings.
QLabel* TRechnerForm::waehrung(const QString& name)
{
    auto* l = new QLabel(FinanzSettings().WaehrungsText().trimmed(), this);
    l->setObjectName(name);
    return l;
}

QLabel* TRechnerForm::addErklaerung(const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QStringLiteral("PanelText"));
    l->setWordWrap(true);
    // The cast relies on the constructor having installed a QVBoxLayout. Index 0 places the text
    // above the grid, even though the grid was added earlier.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, l);
    return l;
}

// A result of 0 or more closes the dialog with that code; Rejected is 0, so it has to count. With
// -1 the button gets no action here and the caller connects its own, for example to calculate or
// to check the input first.
QPushButton* TRechnerForm::addButton(const QString& text, const QString& name, int result)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Keeps Enter in an input field from pressing the button, as an auto-default button in a
    // dialog would.
    b->setAutoDefault(false);
    m_buttons->addWidget(b);
    if (result >= 0)
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
    return b;
}

// ---------------------------------------------------------------- years and months

TYearToMonth::TYearToMonth(QWidget* parent) : TRechnerForm(QStringLiteral("YearToMonth"), QStringLiteral("Jahre in Monate"), parent)
{
    Years = addZahl(QStringLiteral("Jahre"), QStringLiteral("Years"), 2, 0);
    Months = addZahl(QStringLiteral("Monate"), QStringLiteral("Months"), 3, 0);
    LabelMonate = addWert(QStringLiteral("Laufzeit in Monaten"), QStringLiteral("Monate"));
    EndeDate = new controls::TNewDateTimePicker(this);
    EndeDate->setObjectName(QStringLiteral("EndeDate"));
    addZeile(QStringLiteral("Ende"), EndeDate);
    btnOk = addButton(QStringLiteral("&Übernehmen"), QStringLiteral("btnOk"), Accepted);
    btnAbbrechen = addButton(QStringLiteral("A&bbrechen"), QStringLiteral("btnAbbrechen"), Rejected);
    Years->OnChange = [this](QObject*) { JahreMonateChange(); };
    Months->OnChange = [this](QObject*) { JahreMonateChange(); };
    EndeDate->OnChange = [this](QObject*) { EndeDateChange(); };
    // While the user types, the two fields are left alone. They are rewritten from the
    // calculator's split into years and months only when editing ends.
    connect(Years, &QLineEdit::editingFinished, this, [this] { MonthsExit(); });
    connect(Months, &QLineEdit::editingFinished, this, [this] { MonthsExit(); });
}

void TYearToMonth::Prepare(int months, double endDate, double startDate)
{
    // A change reported by the picker while it is being filled would otherwise run EndeDateChange
    // and replace the months passed in.
    QScopedValueRollback<bool> guard(m_busy, true);
    m_rechner.Monate = months;
    m_rechner.StartDatum = startDate;
    EndeDate->SetMinDate(startDate);
    // A zero end date shows the start; the caller's value is not touched here.
    if (const double shown = endDate != 0 ? endDate : startDate; shown != 0)
        EndeDate->SetDate(shown);
    // Leaves the picker out, so the caller's end date stays visible even if it does not match the
    // number of months.
    anzeigen(true, false);
}

// Refreshes the display from the calculator. The total is always written; edits also fills the two
// input fields and date moves the picker, so each caller can spare the control the user is working
// in.
void TYearToMonth::anzeigen(bool edits, bool date)
{
    // The rollback restores the previous value, not false, so a call from Prepare leaves the outer
    // guard in force.
    QScopedValueRollback<bool> guard(m_busy, true);
    LabelMonate->setText(QString::number(m_rechner.Monate));
    if (edits) {
        Years->SetZahl(m_rechner.Jahre());
        Months->SetZahl(m_rechner.RestMonate());
    }
    // Without a start date there is nothing to count the end from, and the picker keeps its value.
    if (date && m_rechner.StartDatum != 0)
        EndeDate->SetDate(m_rechner.EndDatum());
}

// Years and months lead here: they set the total, and the end date follows.
void TYearToMonth::JahreMonateChange()
{
    if (m_busy)
        return;
    m_rechner.SetJahreMonate(Years->Zahl(), Months->Zahl());
    anzeigen(false, true);
}

// The opposite direction: the date leads, and the total, years and months are derived from it.
void TYearToMonth::EndeDateChange()
{
    if (m_busy)
        return;
    m_rechner.SetEndDatum(EndeDate->Date());
    anzeigen(true, false);
}

void TYearToMonth::MonthsExit() { anzeigen(true, false); }

// Cancelling returns the months passed in and leaves endDate untouched. On acceptance endDate
// takes the picker's day, so 45657.6 becomes 45657.
int ExecYearToMonth(int months, double& endDate, double startDate)
{
    TYearToMonth form;
    form.Prepare(months, endDate, startDate);
    if (form.exec() != QDialog::Accepted)
        return months;
    endDate = std::floor(form.EndeDate->Date()); // the picker carries a time of day
    return form.Monate();
}

// ---------------------------------------------------------------- instalment per period

TRatenCalc::TRatenCalc(QWidget* parent) : TRechnerForm(QStringLiteral("RatenCalc"), QStringLiteral("Raten / Intervall"), parent)
{
    CBRatenTermin = new QComboBox(this);
    CBRatenTermin->setObjectName(QStringLiteral("CBRatenTermin"));
    CBRatenTermin->addItems(TRatenIntervall::Texte());
    addZeile(QStringLiteral("Zahlungsweise"), CBRatenTermin);
    RateMon = addZahl(QStringLiteral("Rate pro Intervall"), QStringLiteral("RateMon"), 9, 2, waehrung(QStringLiteral("W1")));
    RateJahr = addZahl(QStringLiteral("Rate pro Jahr"), QStringLiteral("RateJahr"), 9, 2, waehrung(QStringLiteral("W2")));
    // Created without a result, because the click handler may refuse to close the dialog.
    BtnTransOk = addButton(QStringLiteral("&Ok"), QStringLiteral("BtnTransOk"), -1);
    btnAbbrechen = addButton(QStringLiteral("A&bbrechen"), QStringLiteral("btnAbbrechen"), Rejected);
    connect(BtnTransOk, &QPushButton::clicked, this, [this] { BtnTransOkClick(); });
    // Another interval keeps the yearly amount and recalculates only the amount per period.
    connect(CBRatenTermin, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_busy)
            return;
        m_rechner.SetIntervall(i);
        QScopedValueRollback<bool> guard(m_busy, true);
        RateMon->SetZahl(m_rechner.PeriodenRate());
    });
    // The amount per period leads: the yearly amount is derived from it, and the field being typed
    // in is not rewritten. The handler for the yearly amount below works the other way round.
    RateMon->OnChange = [this](QObject*) {
        if (m_busy)
            return;
        m_rechner.SetPeriodenRate(RateMon->Zahl());
        QScopedValueRollback<bool> guard(m_busy, true);
        RateJahr->SetZahl(m_rechner.Jahresrate);
    };
    RateJahr->OnChange = [this](QObject*) {
        if (m_busy)
            return;
        m_rechner.Jahresrate = RateJahr->Zahl();
        QScopedValueRollback<bool> guard(m_busy, true);
        RateMon->SetZahl(m_rechner.PeriodenRate());
    };
}

void TRatenCalc::Prepare(double yearly, double minimum)
{
    QScopedValueRollback<bool> guard(m_busy, true);
    m_rechner = TRatenIntervall{.Perioden = 12, .Jahresrate = yearly, .Minimum = minimum};
    // Entry 0 has to match the 12 periods set above, because the guard keeps the combo box handler
    // from setting the interval itself.
    CBRatenTermin->setCurrentIndex(0);
    RateJahr->SetZahl(yearly);
    RateMon->SetZahl(m_rechner.PeriodenRate());
}

// Closes only when the calculator confirms the minimum; otherwise a message is shown and the
// dialog stays open with its values.
void TRatenCalc::BtnTransOkClick()
{
    if (m_rechner.ErreichtMinimum()) {
        done(Accepted);
        return;
    }
    MsgBox(m_rechner.MinimumText(), mtInformation, mbOk);
}

// Returns an amount per year whichever interval was chosen, and the amount passed in on cancel.
double ExecRatenCalc(double yearly, double minimum)
{
    TRatenCalc form;
    form.Prepare(yearly, minimum);
    return form.exec() == QDialog::Accepted ? form.Jahresrate() : yearly;
}

// ---------------------------------------------------------------- repayment rate for a term

TFindRateByLz::TFindRateByLz(const THypo& engine, QWidget* parent)
    : TRechnerForm(QStringLiteral("FindRateByLz"), QStringLiteral("Rate / Laufzeit"), parent), m_solver(engine)
{
    EDLz = addZahl(QStringLiteral("Laufzeit"), QStringLiteral("EDLz"), 3, 0);
    EDLz->SetZahl(20);
    addJahreMonate(RadioJahre, RadioMonate);
    ATP = addWert(QStringLiteral("Anfangstilgung"), QStringLiteral("ATP"));
    ATB = addWert(QStringLiteral("Rate"), QStringLiteral("ATB"));
    btnBerechnen = addButton(QStringLiteral("Berechnen"), QStringLiteral("btnBerechnen"), -1);
    btnOk = addButton(QStringLiteral("Übernehmen"), QStringLiteral("btnOk"), Accepted);
    btnAbbrechen = addButton(QStringLiteral("Abbrechen"), QStringLiteral("btnAbbrechen"), Rejected);
    // There is nothing to take over until a calculation has found a rate.
    btnOk->setEnabled(false);
    connect(btnBerechnen, &QPushButton::clicked, this, [this] { Berechnen(); });
}

void TFindRateByLz::Berechnen()
{
    const int n = TRateNachLaufzeit::Monate(EDLz->Zahl(), RadioMonate->isChecked());
    // Terms below two months are not searched, and the display stays as it is.
    if (n < 2)
        return;
    shell::TWarteCursor warten;
    // An empty result means that no rate was found. Both lines then show the marker and the accept
    // button is disabled; the instalment is asked for only after a successful search.
    const std::optional<double> rate = m_solver.Berechne(n);
    ATP->setText(rate ? FormatZinsProzent(*rate, 3) : kNichtGefunden);
    ATB->setText(rate ? FormatFinanzBetrag(m_solver.Ratenbetrag()) : kNichtGefunden);
    btnOk->setEnabled(rate.has_value());
}

// Returns true and writes rate only if the dialog was accepted with a found rate. The test for a
// value also protects the dereference below.
bool ExecFindRateByLz(THypo& engine, double& rate)
{
    TFindRateByLz form(engine);
    if (form.exec() != QDialog::Accepted || !form.Rate())
        return false;
    rate = *form.Rate();
    return true;
}

// ---------------------------------------------------------------- rates for a residual debt

TFindZinsByRS::TFindZinsByRS(const THypo& engine, double earliest, double repaymentRate, double yearly, double rate, QWidget* parent)
    : TRechnerForm(QStringLiteral("FindZinsByRS"), QStringLiteral("Zins/Tilgung"), parent), m_solver(engine, rate, repaymentRate)
{
    AZins = addWert(QStringLiteral("Nominalzins"), QStringLiteral("AZins"));
    ATilg = addWert(QStringLiteral("Anfangstilgung"), QStringLiteral("ATilg"));
    Label9 = addWert(QStringLiteral("Rate pro Jahr"), QStringLiteral("Label9"));
    VertragsabsDate = new controls::TNewDateTimePicker(this);
    VertragsabsDate->setObjectName(QStringLiteral("VertragsabsDate"));
    addZeile(QStringLiteral("Datum"), VertragsabsDate);
    Label8 = addWert(QStringLiteral("aktuelle Restschuld"), QStringLiteral("Label8"));
    EDRS = addZahl(QStringLiteral("gewünschte Restschuld"), QStringLiteral("EDRS"), 9, 2, waehrung(QStringLiteral("W1")));
    btnBerechnen = addButton(QStringLiteral("Berechnen"), QStringLiteral("btnBerechnen"), -1);
    btnOk = addButton(QStringLiteral("&Übernehmen"), QStringLiteral("btnOk"), Accepted);
    btnAbbrechen = addButton(QStringLiteral("A&bbrechen"), QStringLiteral("btnAbbrechen"), Rejected);
    btnOk->setEnabled(false);

    // The fields start with the loan's current figures; a search later replaces interest and
    // repayment, while the yearly instalment stays as passed in.
    AZins->setText(FormatZinsProzent(rate, 4));
    ATilg->setText(FormatZinsProzent(repaymentRate, 4));
    Label9->setText(FormatFinanzBetrag(yearly));
    {
        QScopedValueRollback<bool> guard(m_busy, true);
        VertragsabsDate->SetMinDate(earliest);
        VertragsabsDate->SetDate(todayDayNumber());
    }
    // Has to follow the date setting above, since it reads the day from the picker.
    restschuldZeigen();
    VertragsabsDate->OnChange = [this](QObject*) {
        if (m_busy)
            return;
        // Another date asks a new question: what was found was for the old one.
        btnOk->setEnabled(false);
        restschuldZeigen();
    };
    connect(btnBerechnen, &QPushButton::clicked, this, [this] { Berechnen(); });
}

void TFindZinsByRS::restschuldZeigen() { Label8->setText(FormatFinanzBetrag(m_solver.Restschuld(VertragsabsDate->Date()))); }

// Searches for rates that lead to the wanted residual debt on the chosen day. A failed search puts
// the marker in both rate fields and disables the accept button, so figures from an earlier search
// cannot be taken over.
void TFindZinsByRS::Berechnen()
{
    shell::TWarteCursor warten;
    const bool ok = m_solver.Suche(VertragsabsDate->Date(), EDRS->Zahl());
    AZins->setText(ok ? FormatZinsProzent(m_solver.Zins(), 4) : kNichtGefunden);
    ATilg->setText(ok ? FormatZinsProzent(m_solver.Tilgung(), 4) : kNichtGefunden);
    restschuldZeigen();
    btnOk->setEnabled(ok);
}

// date works both ways: it comes in as the earliest day that can be picked and goes out as the
// chosen day without its time. The two rates come in as current values and go out as found ones.
// On false all three are unchanged; yearly is for display only.
bool ExecFindZinsByRS(THypo& engine, double& date, double& repaymentRate, double yearly, double& rate)
{
    TFindZinsByRS form(engine, date, repaymentRate, yearly, rate);
    if (form.exec() != QDialog::Accepted || !form.Solver().Gefunden())
        return false;
    date = std::floor(form.VertragsabsDate->Date());
    repaymentRate = form.Solver().Tilgung();
    rate = form.Solver().Zins();
    return true;
}

// ---------------------------------------------------------------- repayment loan

TCalcTilgung::TCalcTilgung(QWidget* parent) : TRechnerForm(QStringLiteral("CalcTilgung"), QStringLiteral("Tilgungsrate"), parent)
{
    LNomb = addWert(QStringLiteral("Darlehensbetrag"), QStringLiteral("LNomb"));
    LStartDate = addWert(QStringLiteral("Fälligkeit"), QStringLiteral("LStartDate"));
    EDTilgProz = addZahl(QStringLiteral("Tilgungssatz p.a."), QStringLiteral("EDTilgProz"), 2, 4, new QLabel(QStringLiteral("%"), this));
    EDTilgDM = addZahl(QStringLiteral("Tilgung pro Monat"), QStringLiteral("EDTilgDM"), 9, 2, waehrung(QStringLiteral("W1")));
    TransparentButton3 = new QPushButton(QStringLiteral("..."), this);
    TransparentButton3->setObjectName(QStringLiteral("TransparentButton3"));
    TransparentButton3->setAutoDefault(false);
    EDLaufzeit = addZahl(QStringLiteral("Laufzeit in Monaten"), QStringLiteral("EDLaufzeit"), 3, 0);
    // Has to come directly after the term field was added, because rowCount() - 1 means the last
    // row. Column 2 is free there, as that field was given no unit label.
    m_grid->addWidget(TransparentButton3, m_grid->rowCount() - 1, 2);
    btnOk = addButton(QStringLiteral("&Übernehmen"), QStringLiteral("btnOk"), Accepted);
    btnAbbrechen = addButton(QStringLiteral("A&bbrechen"), QStringLiteral("btnAbbrechen"), Rejected);
    // Percentage, monthly amount and term are three views of one calculation. Each handler stores
    // its own value and passes its field to anzeigen, which refills the other two and leaves the
    // cursor position of the typed field alone.
    EDTilgProz->OnChange = [this](QObject*) {
        if (m_busy)
            return;
        m_rechner.SetProzent(EDTilgProz->Zahl());
        anzeigen(EDTilgProz);
    };
    EDTilgDM->OnChange = [this](QObject*) {
        if (m_busy)
            return;
        m_rechner.SetMonatsbetrag(EDTilgDM->Zahl());
        anzeigen(EDTilgDM);
    };
    EDLaufzeit->OnChange = [this](QObject*) {
        if (m_busy)
            return;
        // The cast drops any decimals; the calculator takes whole months.
        m_rechner.SetLaufzeit(static_cast<int>(EDLaufzeit->Zahl()));
        anzeigen(EDLaufzeit);
    };
    connect(TransparentButton3, &QPushButton::clicked, this, [this] { TransparentButton3Click(); });
}

void TCalcTilgung::Prepare(double amount, double rate, double dueDate)
{
    m_faellig = dueDate;
    // Starts from a fresh calculator, so nothing remains from an earlier call. The amount has to
    // be in place before the percentage is set.
    m_rechner = TTilgungsRechner{.Betrag = amount};
    m_rechner.SetProzent(rate);
    LNomb->setText(FormatFinanzBetrag(amount));
    LStartDate->setText(formatDate(dueDate));
    // Called without a source field, so all three inputs are filled.
    anzeigen();
}

// Refills the inputs from the calculator except the one given as source. Rewriting that one would
// disturb the user in the middle of typing.
void TCalcTilgung::anzeigen(QObject* source)
{
    QScopedValueRollback<bool> guard(m_busy, true);
    if (source != EDTilgProz)
        EDTilgProz->SetZahl(m_rechner.TilgProz);
    if (source != EDTilgDM)
        EDTilgDM->SetZahl(m_rechner.TilgMonat);
    if (source != EDLaufzeit)
        EDLaufzeit->SetZahl(m_rechner.Laufzeit);
}

void TCalcTilgung::TransparentButton3Click()
{
    // The end date is counted with months of 30 days, so a term of 24 months adds 720 days to the
    // due date's day number before it is turned back into a date.
    double end = Day360ToDate(DateToDay360(m_faellig) + m_rechner.Laufzeit * 30);
    // Cancelling returns the same number of months, so the term is then merely set again. The end
    // date serves only to fill the other dialog and is not used afterwards.
    const int months = ExecYearToMonth(m_rechner.Laufzeit, end, m_faellig);
    m_rechner.SetLaufzeit(months);
    anzeigen();
}

// Hands back only the repayment percentage, even if the user entered a monthly amount or a term;
// cancelling returns the rate passed in.
double ExecCalcTilgung(double amount, double rate, double dueDate)
{
    TCalcTilgung form;
    form.Prepare(amount, rate, dueDate);
    return form.exec() == QDialog::Accepted ? form.Rechner().TilgProz : rate;
}

} // namespace px
