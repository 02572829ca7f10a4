/*
 * Runs three modal calculators and one modeless notes window. In the loan-amount and
 * commitment-interest dialogs a changed field recomputes at once; the effective-rate dialog
 * searches when its button is pressed. Results that can fail are kept as optionals, which fill the
 * labels and decide whether OK is enabled. The Exec functions build the dialog on the stack, run
 * it and read it afterwards. The notes window is a single shared instance that emits its edits as
 * a signal, and ShowNotizHypo binds that signal to one block at a time.
 */
#include "financing/calculators/tools/frmNominalDialoge.h"

#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/engine/uKreditObjects.h"
#include "shell/global/uGlobalRoutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace px {

// ---------------------------------------------------------------- loan amount

TDlgCalcNom::TDlgCalcNom(QWidget* parent) : TRechnerForm(QStringLiteral("DlgCalcNom"), QStringLiteral("Nominalbetrag"), parent)
{
    addErklaerung(QStringLiteral("Das Programm berechnet aus Zinssatz, Laufzeit und der monatlichen oder "
                                                     "jährlichen Rate den möglichen Darlehensbetrag. Mit OK übernehmen Sie die Werte."));
    EDNominalZins = addZahl(QStringLiteral("Nominalzins"), QStringLiteral("EDNominalZins"), 2, 5, new QLabel(QStringLiteral("%"), this));
    EDLz = addZahl(QStringLiteral("Laufzeit"), QStringLiteral("EDLz"), 3, 0);
    // Preset while no change handler is attached yet, so it cannot start a computation before the
    // result labels and btnOk exist.
    EDLz->SetZahl(8);
    addJahreMonate(RadioJahre, RadioMonate);
    EDAnfangsTilgungDEM = addZahl(QStringLiteral("Rate pro Jahr"), QStringLiteral("EDAnfangsTilgungDEM"), 9, 2, waehrung(QStringLiteral("W1")));
    btnRaten = new QPushButton(QStringLiteral("..."), this);
    btnRaten->setObjectName(QStringLiteral("btnRaten"));
    btnRaten->setAutoDefault(false);
    // rowCount() - 1 is the row the instalment field has just taken, so this must run before
    // addWert appends the next row.
    m_grid->addWidget(btnRaten, m_grid->rowCount() - 1, 3);
    LbNom = addWert(QStringLiteral("Darlehensbetrag"), QStringLiteral("LbNom"));
    LbTilg = addWert(QStringLiteral("Anfangstilgung"), QStringLiteral("LbTilg"));
    btnOk = addButton(QStringLiteral("&Ok"), QStringLiteral("btnOk"), Accepted);
    btnAbbrechen = addButton(QStringLiteral("A&bbrechen"), QStringLiteral("btnAbbrechen"), Rejected);
    btnOk->setEnabled(false);
    // Attached last because berechne() writes to LbNom, LbTilg and btnOk, which must exist by
    // then.
    for (controls::TFloatEdit* e : {EDNominalZins, EDLz, EDAnfangsTilgungDEM})
        e->OnChange = [this](QObject*) { berechne(); };
    // One connection covers both directions: the two radio buttons exclude each other, so choosing
    // years also toggles this one.
    connect(RadioMonate, &QRadioButton::toggled, this, [this] { berechne(); });
    // On cancel ExecRatenCalc returns the amount it was given, so the field keeps its value.
    connect(btnRaten, &QPushButton::clicked, this, [this] {
        EDAnfangsTilgungDEM->SetZahl(ExecRatenCalc(EDAnfangsTilgungDEM->Zahl(), 0));
    });
}

void TDlgCalcNom::Prepare(double rate, double yearly)
{
    {
        // Without the guard, setting the rate could trigger a computation that pairs the new rate
        // with the old instalment.
        QScopedValueRollback<bool> guard(m_busy, true);
        EDNominalZins->SetZahl(rate);
        EDAnfangsTilgungDEM->SetZahl(yearly);
    }
    // Must stay outside the block above: the guard resets m_busy at the closing brace, and before
    // that berechne() would return at once.
    berechne();
}

void TDlgCalcNom::berechne()
{
    if (m_busy)
        return;
    m_ergebnis = CalcNominalbetrag(EDNominalZins->Zahl(), EDLz->Zahl(), RadioMonate->isChecked(), EDAnfangsTilgungDEM->Zahl());
    // An empty result locks OK and puts kNichtGefunden in both labels, so no stale amount stays
    // visible.
    btnOk->setEnabled(m_ergebnis.has_value());
    LbNom->setText(m_ergebnis ? FormatFinanzBetrag(m_ergebnis->Betrag) : kNichtGefunden);
    LbTilg->setText(m_ergebnis ? FormatZinsProzent(m_ergebnis->Tilgung, 3) : kNichtGefunden);
}

double ExecCalcNom(double& rate, double& yearly, double& repaymentRate)
{
    TDlgCalcNom form;
    form.Prepare(rate, yearly);
    // On cancel the three reference arguments stay untouched. The term is not handed back, so a
    // caller gets only amount, rate, instalment and repayment rate.
    if (form.exec() != QDialog::Accepted || !form.Ergebnis())
        return -1;
    rate = form.EDNominalZins->Zahl();
    yearly = form.EDAnfangsTilgungDEM->Zahl();
    repaymentRate = form.Ergebnis()->Tilgung;
    return form.Ergebnis()->Betrag;
}

// ---------------------------------------------------------------- nominal from effective rate

TDlgCalcNomByEffz::TDlgCalcNomByEffz(const THypo& engine, QWidget* parent)
    : TRechnerForm(QStringLiteral("DlgCalcNomByEffz"), QStringLiteral("Nominalzins"), parent), m_engine(engine.Clone())
{
    addErklaerung(QStringLiteral("Das Programm berechnet aus einem vorgegebenen Effektivzins und der "
                                                     "Anfangstilgung den Nominalzins. Mit „Übernehmen“ übernehmen Sie die Werte."));
    EDNominalZins = addZahl(QStringLiteral("Effektivzins"), QStringLiteral("EDNominalZins"), 2, 4, new QLabel(QStringLiteral("%"), this));
    CBPAngV = new QCheckBox(QStringLiteral("Nach alter PAngV Methode"), this);
    CBPAngV->setObjectName(QStringLiteral("CBPAngV"));
    CBPAngV->setChecked(FinanzSettings().GlobalPAngV);
    addZeile(QString(), CBPAngV);
    LbNom = addWert(QStringLiteral("Nominalzins"), QStringLiteral("LbNom"));
    // -1 is neither Accepted (1) nor Rejected (0); the work of this button hangs on the clicked
    // connection below.
    btnBerechnen = addButton(QStringLiteral("&Berechnen"), QStringLiteral("btnBerechnen"), -1);
    btnOk = addButton(QStringLiteral("&Übernehmen"), QStringLiteral("btnOk"), Accepted);
    btnAbbrechen = addButton(QStringLiteral("A&bbrechen"), QStringLiteral("btnAbbrechen"), Rejected);
    btnOk->setEnabled(false);
    connect(btnBerechnen, &QPushButton::clicked, this, [this] { Berechnen(); });
}

void TDlgCalcNomByEffz::Berechnen()
{
    shell::TWarteCursor warten;
    // Searches on the clone taken in the constructor, not on the engine the caller passed in.
    m_nominal = CalcNominalAusEffektiv(*m_engine, CBPAngV->isChecked(), EDNominalZins->Zahl());
    // Five fixed decimals in German notation: 3.5 is shown as 3,50000%.
    LbNom->setText(m_nominal ? germanLocale().toString(*m_nominal, 'f', 5) + QStringLiteral("%") : kNichtGefunden);
    btnOk->setEnabled(m_nominal.has_value());
}

double ExecCalcNomByEffz(const THypo& engine)
{
    TDlgCalcNomByEffz form(engine);
    return form.exec() == QDialog::Accepted && form.Nominalzins() ? *form.Nominalzins() : -1;
}

// ---------------------------------------------------------------- commitment interest

TDlgBereitstZinsen::TDlgBereitstZinsen(TRecLst<TBereitstellungsPosten>& payouts, QWidget* parent)
    : TRechnerForm(QStringLiteral("DlgBereitstZinsen"), QStringLiteral("Bereitstellungszinsen"), parent), m_payouts(payouts)
{
    addErklaerung(QStringLiteral("Diese Grobschätzung gibt Ihnen ungefähr die Höhe der Bereitstellungszinsen an, "
                                                     "die Sie für einen bestimmten Zeitraum zu zahlen haben."));
    EDBereitstellungsZinsen = addZahl(QStringLiteral("Bereitstellungszinsen p.a."), QStringLiteral("EDBereitstellungsZinsen"), 2, 3,
                                      new QLabel(QStringLiteral("%"), this));
    EDTeilZuschlag = addZahl(QStringLiteral("Teilauszahlungszuschlag"), QStringLiteral("EDTeilZuschlag"), 2, 3, new QLabel(QStringLiteral("%"), this));
    BZGrid = new QTableView(this);
    BZGrid->setObjectName(QStringLiteral("BZGrid"));
    // The view does not take ownership; the model is a member of the dialog.
    BZGrid->setModel(&m_model);
    BZGrid->verticalHeader()->hide();
    BZGrid->horizontalHeader()->setStretchLastSection(true);
    m_grid->addWidget(BZGrid, m_grid->rowCount(), 0, 1, 3);
    btnOk = addButton(QStringLiteral("&Ok"), QStringLiteral("btnOk"), Accepted);
    for (controls::TFloatEdit* e : {EDBereitstellungsZinsen, EDTeilZuschlag})
        e->OnChange = [this](QObject*) { berechne(); };
    resize(620, 360);
}

void TDlgBereitstZinsen::Prepare(double rate, double surcharge)
{
    {
        QScopedValueRollback<bool> guard(m_busy, true);
        EDBereitstellungsZinsen->SetZahl(rate);
        EDTeilZuschlag->SetZahl(surcharge);
    }
    berechne();
}

void TDlgBereitstZinsen::berechne()
{
    if (m_busy)
        return;
    shell::TWarteCursor warten;
    m_model.ClearGridRows();
    // Works directly on the caller's list, held by reference, so the list must outlive the dialog.
    // The sums come back separately and go to the model together with the items.
    const TBereitstellungsSummen s = CalcBereitstellungszinsen(m_payouts, EDBereitstellungsZinsen->Zahl(), EDTeilZuschlag->Zahl());
    m_model.SetPosten(m_payouts, s);
}

void ExecBereitstZinsen(TRecLst<TBereitstellungsPosten>& payouts, double rate, double surcharge)
{
    TDlgBereitstZinsen form(payouts);
    form.Prepare(rate, surcharge);
    // The dialog result is ignored on purpose of design: the list was already updated by Prepare
    // and by each later change, so closing the window another way undoes nothing.
    form.exec();
}

// ---------------------------------------------------------------- notes

namespace {
// Returned by reference so that ShowNotizHypo can store a new window in it. The QPointer turns
// null by itself when the window is deleted.
QPointer<TDlgNotizHypo>& notizFenster()
{
    static QPointer<TDlgNotizHypo> w;
    return w;
}
} // namespace

TDlgNotizHypo::TDlgNotizHypo(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("DlgNotizHypo"));
    setWindowTitle(QStringLiteral("Notizen"));
    // Closing deletes the window, and a later ShowNotizHypo then builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    NotizenMemo = new QPlainTextEdit(this);
    NotizenMemo->setObjectName(QStringLiteral("NotizenMemo"));
    NotizenMemo->setTabChangesFocus(false);
    LbHinweis = new QLabel(this);
    LbHinweis->setObjectName(QStringLiteral("LbHinweis"));
    LbHinweis->setWordWrap(true);
    LbHinweis->hide();
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(true);
    l->addWidget(NotizenMemo);
    l->addWidget(LbHinweis);
    l->addWidget(StatusBar);
    resize(420, 320);
    connect(NotizenMemo, &QPlainTextEdit::textChanged, this, [this] { memoChange(); });
}

void TDlgNotizHypo::Laden(const QString& name, const QString& notes)
{
    {
        // Keeps memoChange() quiet, so merely loading notes never sends them back to the block.
        QScopedValueRollback<bool> guard(m_busy, true);
        NotizenMemo->setPlainText(notes);
    }
    StatusBar->showMessage(name);
    // Overlong notes are loaded in full and only announced: 32,000 characters show no hint, 32,001
    // do.
    LbHinweis->setVisible(notes.size() > kMaxZeichen);
    LbHinweis->setText(QStringLiteral("Die Notizen sind länger als 32.000 Zeichen: bei der nächsten Änderung wird der Rest abgeschnitten."));
}

void TDlgNotizHypo::memoChange()
{
    if (m_busy)
        return;
    QString text = NotizenMemo->toPlainText();
    const bool zuLang = text.size() > kMaxZeichen;
    if (zuLang) {
        // The block holds no more: cut the memo itself so what is seen is what is kept.
        text.truncate(kMaxZeichen);
        // setPlainText fires textChanged again; the guard stops that nested call, so the shortened
        // text is emitted once, below.
        QScopedValueRollback<bool> guard(m_busy, true);
        NotizenMemo->setPlainText(text);
        // setPlainText puts the cursor at the start, which would make further typing land there.
        NotizenMemo->moveCursor(QTextCursor::End);
        LbHinweis->setText(QStringLiteral("Die Notizen können höchstens 32.000 Zeichen aufnehmen; der Rest wurde nicht übernommen."));
    }
    // After a cut the hint stays until the next change that fits the limit.
    LbHinweis->setVisible(zuLang);
    emit NotizenGeaendert(text);
}

TDlgNotizHypo* ShowNotizHypo(TKreditHypoObject& block, QObject* owner)
{
    QPointer<TDlgNotizHypo>& w = notizFenster();
    if (!w)
        w = new TDlgNotizHypo;
    KeepUsableBesideModal(w);
    // Both old bindings go before the new block is loaded. Otherwise edits would also reach the
    // previous block, and the end of its owner would close the window. On a new window these calls
    // do nothing.
    QObject::disconnect(w->m_bindung);
    QObject::disconnect(w->m_ownerGone);
    if (owner) {
        // The lambda keeps this raw pointer, so the block must live as long as the connection
        // does.
        TKreditHypoObject* target = &block;
        // The connection lives only as long as the owner of the block.
        w->m_bindung = QObject::connect(w.data(), &TDlgNotizHypo::NotizenGeaendert, owner, [target](const QString& t) { target->Notizen = t; });
        QPointer<TDlgNotizHypo> guarded(w);
        w->m_ownerGone = QObject::connect(owner, &QObject::destroyed, w.data(), [guarded] {
            if (guarded)
                guarded->close();
        });
    }
    // Without an owner nothing is connected to store edits, so the notes can only be read.
    w->NotizenMemo->setReadOnly(!owner);
    w->Laden(block.Name, block.Notizen);
    w->show();
    w->raise();
    return w;
}

void KeepUsableBesideModal(QWidget* window)
{
    // A modal window blocks every window but its own children: the window moves below it.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window && window->parentWidget() != modal) {
        // Read beforehand because setParent hides the window.
        const bool visible = window->isVisible();
        // The flags are passed again since setParent without them would turn the window into an
        // embedded widget. The modal window now owns it and deletes it when it is destroyed
        // itself.
        window->setParent(modal, window->windowFlags());
        if (visible)
            window->show();
    }
}

void CloseNotizHypo()
{
    if (QPointer<TDlgNotizHypo>& w = notizFenster())
        w->close();
}

} // namespace px
