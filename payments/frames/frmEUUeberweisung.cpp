/*
 * Shows the entry form for an EU transfer and stores its content as an order. The own side is
 * filled by showAccount from the account in m_kontoId; the payee side is typed or comes from a
 * stored booking through LoadBuchung. On OK the fields first pass PruefeEUEingaben, then Auftrag
 * gathers them again for SpeichereEUUeberweisung, and a dialog around the frame is closed with the
 * result. Init empties the frame and must come before SetKontoID or LoadBuchung, because it resets
 * both ids.
 */
#include "payments/frames/frmEUUeberweisung.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "controls/set/uEditLogic.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "payments/choosers/frmVielKontos.h"
#include "payments/frames/uZweckZeilen.h"
#include "shell/commands/uHistory.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uPXForm.h"
#include "shell/global/uShellGlobals.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace px::payments {

namespace {

// Can be null, so showAccount and btnOKClick test the result before using it.
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

// A maxLen of 0 leaves the limit of QLineEdit itself in place. The parent owns the field.
QLineEdit* Feld(QWidget* parent, const char* name, int maxLen = 0, bool nurLesen = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLen > 0)
        e->setMaxLength(maxLen);
    e->setReadOnly(nurLesen);
    return e;
}

// The chooser button inside a read-only own-account field.
void MitAuswahlKnopf(QLineEdit* e, TFrameEUUeberweisung* frame)
{
    // The line edit owns the action. It stays clickable although the field is read-only, so the
    // account can be changed here but not typed.
    QAction* a = e->addAction(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    a->setToolTip(QStringLiteral("Konto wählen"));
    QObject::connect(a, &QAction::triggered, frame, &TFrameEUUeberweisung::EditInhBankButtonClick);
}

} // namespace

TFrameEUUeberweisung::TFrameEUUeberweisung(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameEUUeberweisung"));
    auto* g = new QGridLayout(this);
    int z = 0;
    // Puts the label into grid row z and its field into row z + 1, so z has to move on by 2 after
    // each group. Calls with the same z share a pair of rows: IBAN takes columns 0 to 2 and BIC
    // column 3 of the four columns.
    const auto zeile = [&](const QString& titel, QWidget* w, int spalte = 0, int breite = 2) {
        auto* l = new QLabel(titel, this);
        l->setBuddy(w);
        g->addWidget(l, z, spalte, 1, breite);
        g->addWidget(w, z + 1, spalte, 1, breite);
        return l;
    };
    edtEmpfName = Feld(this, "edtEmpfName", kZweckZeilenLaenge);
    zeile(QStringLiteral(" Empfänger: Name, Vorname/Firma (max. 27 Stellen) "), edtEmpfName, 0, 4);
    z += 2;
    edtIBAN = Feld(this, "edtIBAN", 34);
    edtBIC = Feld(this, "edtBIC", 11);
    zeile(QStringLiteral("IBAN des Empfängers"), edtIBAN, 0, 3);
    zeile(QStringLiteral("BIC"), edtBIC, 3, 1);
    z += 2;
    edtWaehrung = Feld(this, "edtWaehrung", 3, true);
    // The field is read-only and Init leaves it alone, so Auftrag passes on this currency.
    edtWaehrung->setText(QStringLiteral("EUR"));
    edtBetrag = new controls::TVeltrumEdit(this);
    edtBetrag->setObjectName(QStringLiteral("edtBetrag"));
    edtBetrag->SetDataType(controls::edtCurrency);
    edtBetrag->SetDisplayFormat(QStringLiteral("0,000.00;0,000.00"));
    edtBetrag->setAlignment(Qt::AlignRight);
    zeile(QStringLiteral(" Währung "), edtWaehrung, 0, 1);
    zeile(QStringLiteral(" Betrag "), edtBetrag, 1, 3);
    z += 2;
    // Starts in column 1 like edtBetrag, so the repeated amount stands right under the amount.
    LbBetragsw = Feld(this, "LbBetragsw", 0, true);
    LbBetragsw->setAlignment(Qt::AlignRight);
    zeile(QStringLiteral(" Betragswiederholung "), LbBetragsw, 1, 3);
    z += 2;
    edtVerwendungszweck1 = Feld(this, "edtVerwendungszweck1", kZweckZeilenLaenge);
    zeile(QStringLiteral(" Verwendungszweck (nur für Empfänger) "), edtVerwendungszweck1, 0, 4);
    z += 2;
    edtVerwendungszweck2 = Feld(this, "edtVerwendungszweck2", kZweckZeilenLaenge);
    zeile(QStringLiteral(" noch Verwendungszweck "), edtVerwendungszweck2, 0, 4);
    z += 2;
    edtName = Feld(this, "edtName");
    zeile(QStringLiteral(" Mein Name"), edtName, 0, 4);
    z += 2;
    edtKtNr = Feld(this, "edtKtNr", 0, true);
    EditInhBank = Feld(this, "EditInhBank", 0, true);
    zeile(QStringLiteral(" Konto-Nr. des Kontoinhabers "), edtKtNr, 0, 2);
    zeile(QStringLiteral("(Kreditinstitut)"), EditInhBank, 2, 2);
    MitAuswahlKnopf(edtKtNr, this);
    MitAuswahlKnopf(EditInhBank, this);
    z += 2;
    edtBLZ = Feld(this, "edtBLZ", 0, true);
    edtKtName = Feld(this, "edtKtName", 0, true);
    zeile(QStringLiteral("(Bankleitzahl)"), edtBLZ, 0, 2);
    lblKtName = zeile(QStringLiteral("(Auftraggeberkonto)"), edtKtName, 2, 2);
    z += 2;

    auto* knoepfe = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addStretch();
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    g->addLayout(knoepfe, z, 0, 1, 4);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, &TFrameEUUeberweisung::btnAbbrechenClick);
    // textChanged also reports text set by the program, so the repeated amount follows LoadBuchung
    // and Init as well as typing.
    connect(edtBetrag, &QLineEdit::textChanged, this, &TFrameEUUeberweisung::betragChange);
    KoppleZweckZeilen(edtVerwendungszweck1, edtVerwendungszweck2);
    // IBAN and BIC are written in capitals, as the bank expects them.
    for (QLineEdit* e : {edtIBAN, edtBIC})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            // textEdited comes from the user's input and not from setText, so the replacement
            // below does not call this handler again.
            if (t != t.toUpper()) {
                // setText moves the cursor to the end. Without restoring the position, a small
                // letter typed in the middle of an IBAN would send the next one to the end.
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    edtBetrag->installEventFilter(this);
    shell::StyleFrame(this);
}

TFrameEUUeberweisung::~TFrameEUUeberweisung() = default;

// The own account fields keep their text here although m_kontoId becomes 0; SetKontoID or
// LoadBuchung has to follow to bring both together again.
void TFrameEUUeberweisung::Init()
{
    m_kontoId = 0;
    m_buchungId = 0;
    Rueckinfo = TRueckinfo{};
    for (QLineEdit* e : {edtEmpfName, edtIBAN, edtBIC, edtVerwendungszweck1, edtVerwendungszweck2})
        e->clear();
    edtBetrag->SetAsFloat(0);
    // hasFocus asks for the frame itself, so the cursor is not taken from a field that already has
    // it.
    if (edtName->isEnabled() && hasFocus())
        edtName->setFocus();
}

// The id is only a request: showAccount replaces it with the default account, or with 0, when it
// cannot be found.
void TFrameEUUeberweisung::SetKontoID(int kontoId)
{
    m_kontoId = kontoId;
    showAccount();
}

// Needs m_kontoId set beforehand and may change it. With 0 the first Seek is skipped, the default
// account's id is taken and, if that one is found, the code runs on to the normal filling below.
// If there is no usable default either, m_kontoId ends as 0 and the fields show kNichtVerfuegbar
// or nothing.
void TFrameEUUeberweisung::showAccount()
{
    TDzoKontoIntern* k = Konten();
    if (!k)
        return;
    if (m_kontoId <= 0 || !k->Seek(m_kontoId)) {
        m_kontoId = k->GetStandardKontoID(true, false);
        if (m_kontoId <= 0 || !k->Seek(m_kontoId)) {
            m_kontoId = 0;
            for (QLineEdit* e : {EditInhBank, edtBLZ, edtKtNr})
                e->setText(kNichtVerfuegbar);
            edtName->clear();
            edtKtName->clear();
            return;
        }
    }
    // Everything needed from the account is read in one go; nothing after these lines depends on
    // the record still being the current one.
    const QString blz = k->GetBLZ().trimmed();
    const QString kontonummer = k->GetKontonummer().trimmed();
    const QString kontoname = k->GetKontoname();
    const int adressId = k->GetAdressID();
    const QString bankname = blz.isEmpty() ? QString() : shell::GetBankname(blz);
    // Bank name and bank code are shown together or not at all; an account without a bank code
    // skips the directory lookup.
    if (!bankname.isEmpty()) {
        EditInhBank->setText(QStringLiteral(" ") + bankname);
        edtBLZ->setText(QStringLiteral(" ") + blz);
    } else {
        EditInhBank->setText(kNichtVerfuegbar);
        edtBLZ->setText(kNichtVerfuegbar);
    }
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    edtName->setText(adressen && adressId > 0 ? adressen->GetSpeichernUnterByID(adressId) : QString());
    // Has no leading blank, unlike the fields around it, because btnOKClick hands this text to the
    // check as it stands.
    edtKtNr->setText(kontonummer.isEmpty() ? kNichtVerfuegbar : kontonummer);
    edtKtName->setText(QStringLiteral(" ") + kontoname);
}

void TFrameEUUeberweisung::EditInhBankButtonClick()
{
    const shell::TBankverbindungWahl w = ChooseBankverbindung(true, kOnlineGeldkonten, -1);
    // A cancelled choice, or one without an account, leaves the present account untouched.
    if (w.modalResult != 1 || w.kontoId <= 0)
        return;
    SetKontoID(w.kontoId);
}

// If the booking is not found, the frame stays as it was. Otherwise m_buchungId is kept, so that
// Auftrag names this booking when the order is saved.
void TFrameEUUeberweisung::LoadBuchung(int buchungId)
{
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    if (!b || buchungId <= 0 || !b->Seek(buchungId))
        return;
    m_buchungId = buchungId;
    // The form works with amounts without a sign: a booking of -120.50 appears as 120.50.
    edtBetrag->SetAsFloat(std::fabs(b->GetBetragEUR()));
    const int konto = b->GetKontoID();
    const QString iban = b->GetEmpfKontonummer();
    const QString bic = b->GetEmpfBLZ();
    const QString name = b->GetEmpfaenger();
    const QString zweck = b->GetVerwendungszweck1bis8();
    edtIBAN->setText(iban);
    edtBIC->setText(bic);
    edtEmpfName->setText(name);
    // The text is split by position, not at word ends. With 27 characters a line, characters 0 to
    // 26 go into the first field and 27 to 53 into the second; for a shorter text mid returns an
    // empty string and the second field stays empty.
    edtVerwendungszweck1->setText(zweck.mid(0, kZweckZeilenLaenge).trimmed());
    edtVerwendungszweck2->setText(zweck.mid(kZweckZeilenLaenge, kZweckZeilenLaenge).trimmed());
    SetKontoID(konto);
}

TEUAuftrag TFrameEUUeberweisung::Auftrag() const
{
    TEUAuftrag a;
    a.kontoId = m_kontoId;
    a.buchungId = m_buchungId;
    a.empfName = edtEmpfName->text().trimmed();
    // text() returns a copy, so the field keeps its blanks while the order gets the compact form:
    // "de12 3456" becomes "DE123456".
    a.iban = edtIBAN->text().remove(QLatin1Char(' ')).toUpper();
    a.bic = edtBIC->text().remove(QLatin1Char(' ')).toUpper();
    a.betrag = edtBetrag->GetAsFloat();
    a.waehrung = edtWaehrung->text();
    a.zweck1 = edtVerwendungszweck1->text();
    a.zweck2 = edtVerwendungszweck2->text();
    a.rueckinfo = Rueckinfo;
    return a;
}

// True is returned only after the order was stored; a failed check or save returns false and
// leaves the dialog open. The signal and the closing of the host come last, so neither happens for
// an order that was not saved.
bool TFrameEUUeberweisung::btnOKClick()
{
    TDzoKontoIntern* k = Konten();
    TEUEingaben e;
    e.betrag = edtBetrag->GetAsFloat();
    // The account's own bank code: the field shows "n/a" too for a code the bank directory lacks.
    e.auftraggeberBLZ = k && m_kontoId > 0 ? k->GetBLZByID(m_kontoId) : QString();
    e.auftraggeberKtNr = edtKtNr->text();
    e.bic = edtBIC->text();
    e.iban = edtIBAN->text();
    e.onlineKonto = k && m_kontoId > 0 && k->GetOnlineZugangByID(m_kontoId) > 0;
    // This is a notice only and the save goes on after it. onlineKonto being true already implies
    // that k is not null.
    if (e.onlineKonto && !k->SupportsESU(m_kontoId))
        MsgBox(QStringLiteral("Für dieses Konto und diese Zugangsart wird die EU Überweisung nach unseren Informationen nicht unterstützt!"),
               mtInformation, mbOk);
    const QString meldung = PruefeEUEingaben(e);
    if (!meldung.isEmpty()) {
        MsgBox(meldung, mtInformation, mbOk);
        return false;
    }
    const TEUErgebnis erg = SpeichereEUUeberweisung(GlobalDatabase, Auftrag());
    if (!erg.ok) {
        // Nothing was stored: the dialog stays open with the input.
        MsgBox(erg.fehler, mtError, mbOk);
        return false;
    }
    // A frame without a dialog around it stays open after saving; the next Auftrag then carries
    // this id instead of the former one.
    m_buchungId = erg.buchungId;
    try {
        shell::TObjHistory::Instance().RefreshCurrent();
    } catch (const std::exception&) {
        // The transfer is stored; a page that cannot redraw now does so when it is shown next.
    }
    // Sent before the host is closed, so directly connected receivers run while the frame is still
    // open.
    emit Gespeichert(erg.buchungId);
    setzeHostErgebnis(QDialog::Accepted);
    return true;
}

void TFrameEUUeberweisung::btnAbbrechenClick()
{
    emit Abgebrochen();
    setzeHostErgebnis(QDialog::Rejected);
}

void TFrameEUUeberweisung::setzeHostErgebnis(int r)
{
    // window() is the top-level widget. If it is no dialog, for example when the frame sits in a
    // page of the main window, nothing is closed and the signals alone tell the outcome.
    if (auto* host = qobject_cast<QDialog*>(window()))
        host->done(r);
}

void TFrameEUUeberweisung::betragChange()
{
    // Uses the same pattern as the display format of edtBetrag, so both fields write the amount
    // alike. Change the two together.
    LbBetragsw->setText(controls::FormatDisplayValue(edtBetrag->GetAsFloat(), QStringLiteral("0,000.00;0,000.00")));
}

// Installed on edtBetrag to swallow the minus key, since the amount is entered without a sign.
// Comparing the text instead of the key code covers the main keyboard and the number pad.
bool TFrameEUUeberweisung::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    if (watched == edtBetrag && ke->text() == QLatin1String("-"))
        return true;
    return QFrame::eventFilter(watched, event);
}

// ---- host ----

TfrmEUUeb::TfrmEUUeb(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEUUeb"));
    setWindowTitle(QStringLiteral("EU-Überweisung"));
    auto* lay = new QVBoxLayout(this);
    Frame = new TFrameEUUeberweisung(this);
    Frame->lblKtName->setText(QStringLiteral("(Auftraggeber)"));
    lay->addWidget(Frame);
    // Leaves the own side unfilled; ExecEUUeberweisung chooses the account or booking before the
    // dialog is shown.
    Frame->Init();
}

// A booking id above 0 wins: the account is then the booking's own and kontoId is ignored.
bool ExecEUUeberweisung(int kontoId, int buchungId)
{
    // An open modal dialog becomes the parent, so this one appears above it and not behind it.
    QWidget* eltern = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : shell::MainWindow();
    TfrmEUUeb dlg(eltern);
    if (buchungId > 0)
        dlg.Frame->LoadBuchung(buchungId);
    else
        dlg.Frame->SetKontoID(kontoId);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace px::payments
