/*
 * Drives a dialog that sets a long fixed-rate loan against a shorter one with the same instalment
 * and shows the rate at which a follow-up loan ends at the same residual debt. A changed edit
 * leads to eingabe, which copies the inputs into m_waage, lets raten show the instalments and has
 * ergebnisLeeren drop the old result; Berechnen then fills the result again. The arithmetic sits
 * in m_waage, while the form reads, formats and displays. The flag m_busy keeps edits written by
 * code from re-entering eingabe. ExecZinswaage needs the order Prepare, Berechnen, exec, because
 * Prepare ends with an empty result.
 */
#include "financing/calculators/tools/frmZinswaage.h"

#include "financing/calculators/views/TilgPlan.h"

#include "base/MsgBox.h"
#include "controls/inputs/FltInput.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "shell/global/uGlobalRoutines.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace px {

namespace {

const QString kErklaerung = QStringLiteral(
    "Die Entscheidung für eine kürzere Laufzeit bei etwas niedrigerem Zins oder eine längere mit entsprechend höherem Zins "
    "müssen Sie letztlich selbst fällen. Als Grundlage für einen Vergleich berechnet Ihnen das Programm, wie hoch der "
    "Zinssatz eines Anschlussdarlehens nach Auslauf der kürzeren Zinsfestschreibung sein müsste, so dass Sie bei gleicher "
    "monatlicher Rate zur gleichen Restschuld kämen. Wenn Ihnen der berechnete Break-Even-Zins zu hoch erscheint, sollten "
    "Sie das Darlehen mit der kürzeren Laufzeit wählen, anderenfalls das mit der längeren. Wie sich die Zinsen in der "
    "Zukunft tatsächlich entwickeln werden, kann Ihnen allerdings niemand verlässlich voraussagen!");

// Rounds before formatting, so a monthly instalment of 7 / 12 = 0.5833 is shown as 0.58 while the
// model keeps the unrounded figure.
QString geld(double v) { return FormatFinanzBetrag(RoundTo2Dec(v)); }

} // namespace

// The widgets come first, then the model's defaults go into the edits, then the handlers are
// attached. raten and ergebnisLeeren stand last because they dereference labels and buttons from
// the whole grid.
TDlgZinswaage::TDlgZinswaage(QWidget* parent) : TRechnerForm(QStringLiteral("DlgZinswaage"), QStringLiteral("Kritischer Zins"), parent)
{
    addErklaerung(kErklaerung)->setMinimumWidth(520);
    m_grid->addWidget(new QLabel(QStringLiteral("Langläufer"), this), 1, 1);
    m_grid->addWidget(new QLabel(QStringLiteral("Kurzläufer"), this), 1, 2);
    m_grid->addWidget(new QLabel(QStringLiteral("Anschlußdarlehen"), this), 1, 3);

    // Row 1 holds the column headings, so the input rows count up from 2. zeile returns the row it
    // has just labelled and moves the counter on, which lets the next widgets use the returned
    // number.
    int row = 2;
    const auto zeile = [&](const QString& caption) {
        m_grid->addWidget(new QLabel(caption, this), row, 0);
        return row++;
    };
    const auto edit = [&](const QString& name, int r, int col, int vorkomma, int nachkomma) {
        auto* e = new controls::TFloatEdit(this);
        e->setObjectName(name);
        e->SetNachkomma(nachkomma);
        e->SetVorkomma(vorkomma);
        e->SetNegativ(false);
        m_grid->addWidget(e, r, col);
        return e;
    };
    const auto wert = [&](const QString& name, int r, int col) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        m_grid->addWidget(l, r, col);
        return l;
    };
    int r = zeile(QStringLiteral("Zinsfestschreibung (Monate)"));
    EDZinsfestschreibung1 = edit(QStringLiteral("EDZinsfestschreibung1"), r, 1, 3, 0);
    EDZinsfestschreibung2 = edit(QStringLiteral("EDZinsfestschreibung2"), r, 2, 3, 0);
    lbZFestA = wert(QStringLiteral("lbZFestA"), r, 3);
    r = zeile(QString());
    btnPeriode1 = new QPushButton(QStringLiteral("..."), this);
    btnPeriode1->setObjectName(QStringLiteral("btnPeriode1"));
    btnPeriode2 = new QPushButton(QStringLiteral("..."), this);
    btnPeriode2->setObjectName(QStringLiteral("btnPeriode2"));
    m_grid->addWidget(btnPeriode1, r, 1);
    m_grid->addWidget(btnPeriode2, r, 2);
    r = zeile(QStringLiteral("Nominalzins (%)"));
    EDNominalZins1 = edit(QStringLiteral("EDNominalZins1"), r, 1, 2, 5);
    EDNominalZins2 = edit(QStringLiteral("EDNominalZins2"), r, 2, 2, 5);
    lbZins = wert(QStringLiteral("lbZins"), r, 3);
    r = zeile(QStringLiteral("Darlehensbetrag"));
    EDNominalBetrag1 = edit(QStringLiteral("EDNominalBetrag1"), r, 1, 9, 2);
    EDNominalBetrag2 = edit(QStringLiteral("EDNominalBetrag2"), r, 2, 9, 2);
    // The follow-up loan takes over what the short loan still owes, so its amount is a label and
    // not an edit. Berechnen writes the same S2 here and into lbRS3.
    lbRS2 = wert(QStringLiteral("lbRS2"), r, 3);
    r = zeile(QStringLiteral("Anfangstilgung (%)"));
    EDAnfangstilgungProz1 = edit(QStringLiteral("EDAnfangstilgungProz1"), r, 1, 2, 5);
    EDAnfangstilgungProz2 = edit(QStringLiteral("EDAnfangstilgungProz2"), r, 2, 2, 5);
    // Read-only because raten derives this repayment from the other inputs; for the same reason
    // the edit gets no OnChange below.
    EDAnfangstilgungProz2->setReadOnly(true);
    lbTilg = wert(QStringLiteral("lbTilg"), r, 3);
    r = zeile(QStringLiteral("Rate pro Jahr"));
    lbRateJahr1 = wert(QStringLiteral("lbRateJahr1"), r, 1);
    lbRateJahr2 = wert(QStringLiteral("lbRateJahr2"), r, 2);
    lbRateJahr3 = wert(QStringLiteral("lbRateJahr3"), r, 3);
    r = zeile(QStringLiteral("Rate pro Monat"));
    lbRateMonat1 = wert(QStringLiteral("lbRateMonat1"), r, 1);
    lbRateMonat2 = wert(QStringLiteral("lbRateMonat2"), r, 2);
    lbRateMonat3 = wert(QStringLiteral("lbRateMonat3"), r, 3);
    r = zeile(QStringLiteral("Restschuld"));
    lbRS1 = wert(QStringLiteral("lbRS1"), r, 1);
    // The label numbers do not follow the columns: lbRS3 is the short loan in column 2, lbRS4 the
    // follow-up loan in column 3.
    lbRS3 = wert(QStringLiteral("lbRS3"), r, 2);
    lbRS4 = wert(QStringLiteral("lbRS4"), r, 3);
    r = zeile(QString());
    btnTilgungsplan1 = new QPushButton(QStringLiteral("Tilgungsplan"), this);
    btnTilgungsplan2 = new QPushButton(QStringLiteral("Tilgungsplan"), this);
    btnTilgungsplan3 = new QPushButton(QStringLiteral("Tilgungsplan"), this);
    int col = 1;
    for (QPushButton* b : {btnTilgungsplan1, btnTilgungsplan2, btnTilgungsplan3}) {
        // col serves as both grid column and name suffix, so it may be advanced only after the
        // name has been set.
        b->setObjectName(QStringLiteral("btnTilgungsplan%1").arg(col));
        // Keeps the Enter key in an edit from triggering a repayment plan.
        b->setAutoDefault(false);
        m_grid->addWidget(b, r, col++);
    }
    btnBerechnen = addButton(QStringLiteral("&Berechnen"), QStringLiteral("btnBerechnen"), -1);
    btnSchliessen = addButton(QStringLiteral("&Schließen"), QStringLiteral("btnSchliessen"), Rejected);

    {
        // Values run from the model to the edits here, the opposite way to eingabe, so the
        // defaults of m_waage decide what a new form shows.
        QScopedValueRollback<bool> guard(m_busy, true);
        EDZinsfestschreibung1->SetZahl(m_waage.Periode1);
        EDZinsfestschreibung2->SetZahl(m_waage.Periode2);
        EDNominalZins1->SetZahl(m_waage.Zins1);
        EDNominalZins2->SetZahl(m_waage.Zins2);
        EDNominalBetrag1->SetZahl(m_waage.Betrag1);
        EDNominalBetrag2->SetZahl(m_waage.Betrag2);
        EDAnfangstilgungProz1->SetZahl(m_waage.Tilgung1);
    }
    // The sender is passed on because eingabe treats the first amount differently from the other
    // inputs.
    for (controls::TFloatEdit* e : {EDZinsfestschreibung1, EDZinsfestschreibung2, EDNominalZins1, EDNominalZins2,
                                    EDNominalBetrag1, EDNominalBetrag2, EDAnfangstilgungProz1})
        e->OnChange = [this](QObject* s) { eingabe(s); };
    connect(btnBerechnen, &QPushButton::clicked, this, [this] { Berechnen(); });
    connect(btnPeriode1, &QPushButton::clicked, this, [this] { periodeWaehlen(EDZinsfestschreibung1); });
    connect(btnPeriode2, &QPushButton::clicked, this, [this] { periodeWaehlen(EDZinsfestschreibung2); });
    // The loan is fetched at the moment of the click, so the plan shows the state left by the
    // latest calculation.
    connect(btnTilgungsplan1, &QPushButton::clicked, this, [this] { tilgungsplan(m_waage.Langlaeufer()); });
    connect(btnTilgungsplan2, &QPushButton::clicked, this, [this] { tilgungsplan(m_waage.Kurzlaeufer()); });
    connect(btnTilgungsplan3, &QPushButton::clicked, this, [this] { tilgungsplan(m_waage.Anschluss()); });
    raten();
    ergebnisLeeren();
}

// Fills the edits while m_busy mutes them and then reads the form once. Without the guard the
// first SetZahl would already run eingabe, and a new long period would be paired with the old
// short one.
void TDlgZinswaage::Prepare(int months, double amount, double rate1, double repayment1, double rate2, double contractDate)
{
    // No edit exists for the date, so it goes straight into the model.
    if (contractDate > 0)
        m_waage.Vertragsdatum = contractDate;
    {
        QScopedValueRollback<bool> guard(m_busy, true);
        if (months > 0) {
            EDZinsfestschreibung1->SetZahl(months);
            // Integer division: 120 gives 60, and 121 gives 60 as well.
            EDZinsfestschreibung2->SetZahl(months / 2);
        }
        if (amount > 0) {
            EDNominalBetrag1->SetZahl(amount);
            // Set explicitly, since eingabe copies the first amount across only when that edit is
            // the sender.
            EDNominalBetrag2->SetZahl(amount);
        }
        if (rate1 > 0)
            EDNominalZins1->SetZahl(rate1);
        if (repayment1 > 0)
            EDAnfangstilgungProz1->SetZahl(repayment1);
        if (rate2 > 0)
            EDNominalZins2->SetZahl(rate2);
    }
    // A null sender matches no edit, so a second amount that differs is kept. This call also
    // clears the result, which is why figures appear only after Berechnen.
    eingabe(nullptr);
}

void TDlgZinswaage::eingabe(QObject* sender)
{
    // Ends the nested calls that the SetZahl calls below would cause.
    if (m_busy)
        return;
    QScopedValueRollback<bool> guard(m_busy, true);
    // The copy runs one way: a new first amount overwrites the second, while a change to the
    // second leaves the first alone. It must come before the amounts are read below.
    if (sender == EDNominalBetrag1)
        EDNominalBetrag2->SetZahl(EDNominalBetrag1->Zahl());
    m_waage.Periode1 = static_cast<int>(EDZinsfestschreibung1->Zahl());
    m_waage.Periode2 = static_cast<int>(EDZinsfestschreibung2->Zahl());
    // The short period may at most equal the long one. With 120 and 150 the model is cut to 120,
    // and the edit is rewritten so that both agree.
    if (m_waage.Periode2 > m_waage.Periode1) {
        m_waage.BegrenzePeriode2();
        EDZinsfestschreibung2->SetZahl(m_waage.Periode2);
    }
    m_waage.Zins1 = EDNominalZins1->Zahl();
    m_waage.Zins2 = EDNominalZins2->Zahl();
    m_waage.Betrag1 = EDNominalBetrag1->Zahl();
    m_waage.Betrag2 = EDNominalBetrag2->Zahl();
    m_waage.Tilgung1 = EDAnfangstilgungProz1->Zahl();
    // Needs the new periods, rates and amounts in the model, because the second repayment is
    // derived from them.
    raten();
    ergebnisLeeren();
}

void TDlgZinswaage::raten()
{
    // The guard restores the value it found, so when eingabe is the caller m_busy stays set until
    // eingabe itself returns.
    QScopedValueRollback<bool> guard(m_busy, true);
    lbRateJahr1->setText(geld(m_waage.Rate1()));
    lbRateMonat1->setText(geld(m_waage.Rate1() / 12));
    // With 100 at 6 % plus 1 % the instalment is 7 a year; at 5.7 % the second loan then repays
    // 1.3 % for the same 7.
    EDAnfangstilgungProz2->SetZahl(m_waage.Tilgung2());
    lbRateJahr2->setText(geld(m_waage.Rate2()));
    lbRateMonat2->setText(geld(m_waage.Rate2() / 12));
}

void TDlgZinswaage::ergebnisLeeren()
{
    for (QLabel* l : {lbRS1, lbRS2, lbRS3, lbRS4, lbZFestA, lbZins, lbTilg, lbRateJahr3, lbRateMonat3})
        l->setText(kNichtGefunden);
    // The loans in m_waage still belong to the previous calculation, so their plans must not be
    // opened for changed inputs.
    for (QPushButton* b : {btnTilgungsplan1, btnTilgungsplan2, btnTilgungsplan3})
        b->setEnabled(false);
}

void TDlgZinswaage::Berechnen()
{
    shell::TWarteCursor warten;
    // The failure state is set first: if no rate is found, the question marks stay and the
    // follow-up column remains empty apart from its amount.
    lbZins->setText(kNichtGefunden);
    lbTilg->setText(kNichtGefunden);
    for (QLabel* l : {lbRS2, lbRS4, lbZFestA, lbRateJahr3, lbRateMonat3})
        l->clear();
    m_ergebnis = m_waage.Berechne();
    // Both residual debts are shown with or without a break-even rate, since they depend on the
    // two given loans alone.
    lbRS1->setText(geld(m_ergebnis.S1));
    lbRS3->setText(geld(m_ergebnis.S2));
    lbRS2->setText(geld(m_ergebnis.S2));
    // Without a rate the plan buttons are left as they are; that they are disabled then rests on
    // eingabe having cleared the form after the last change.
    if (m_ergebnis.Zins) {
        lbZins->setText(FormatZinsProzent(RoundTo2Dec(*m_ergebnis.Zins), 2));
        lbTilg->setText(FormatZinsProzent(RoundTo2Dec(m_ergebnis.Tilgung), 2));
        lbZFestA->setText(QString::number(m_ergebnis.RestMonate) + QStringLiteral(" Monate"));
        lbRS4->setText(geld(m_ergebnis.S3));
        lbRateJahr3->setText(geld(m_ergebnis.R3));
        lbRateMonat3->setText(geld(m_ergebnis.R3 / 12));
        for (QPushButton* b : {btnTilgungsplan1, btnTilgungsplan2, btnTilgungsplan3})
            b->setEnabled(true);
    }
}

// Turns the months into an end date for the period dialog by way of the 30/360 calendar: 60 months
// are 1800 days after the start. The end date is local and dropped afterwards; the returned month
// count is what the form keeps.
void TDlgZinswaage::periodeWaehlen(controls::TFloatEdit* edit)
{
    const int months = static_cast<int>(edit->Zahl());
    const double start = m_waage.StartDatum();
    double end = Day360ToDate(DateToDay360(start) + months * 30);
    // Written without m_busy, so the edit's OnChange reaches eingabe, which limits the short
    // period and clears the old result.
    edit->SetZahl(ExecYearToMonth(months, end, start));
}

// Hands the plan window a pointer to the loan lent by m_waage, so the loan must stay in place
// while that window uses it.
void TDlgZinswaage::tilgungsplan(THypo& engine)
{
    ExecTilgForm(nullptr, &engine, true, this);
}

// Returns nothing to the caller: the form lives on the stack, and the figures go with it when exec
// ends.
void ExecZinswaage(int months, double amount, double rate1, double repayment1, double rate2, double contractDate)
{
    TDlgZinswaage form;
    form.Prepare(months, amount, rate1, repayment1, rate2, contractDate);
    form.Berechnen();
    form.exec();
}

} // namespace px
