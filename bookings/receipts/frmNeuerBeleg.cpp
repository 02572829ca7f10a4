/*
 * Records receipts: a frame holds the input fields, and the dialog around it saves them as a
 * booking. ExecNeuerBeleg first makes sure there is an account that takes receipts, runs the
 * dialog, and afterwards refreshes the page or returns the shared booking object to its former
 * record. The dialog keeps the IDs of account, counter account, category and payee address beside
 * the visible texts; the choosers and the suggestion list update them. InitBeleg must run before
 * the dialog is shown, and both saving buttons go through CheckEingaben and then Speichern.
 */
#include "bookings/receipts/frmNeuerBeleg.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/receipts/uBelegBuchung.h"
#include "bookings/receipts/uBelegKnoepfe.h"
#include "controls/autocomplete/frmFrameIEAutovervollstaendigung.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/uDzoSql.h"
#include "platform/Clock.h"
#include "shell/commands/uHistory.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace px::bookings {

namespace {

using shell::SetTag;

// The edit is parent of the action and context of the connection, so both end with the edit. The
// actions passed in capture the dialog, which owns these edits and therefore outlives them.
QLineEdit* MitKnopf(QLineEdit* edit, const QString& tip, std::function<void()> aktion)
{
    QAction* a = edit->addAction(QApplication::style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    a->setToolTip(tip);
    QObject::connect(a, &QAction::triggered, edit, [aktion] { aktion(); });
    return edit;
}

// Returns the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <class T>
T* Benannt(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Also 0 when there is no accounts object; ExecNeuerBeleg then behaves as if no account existed.
int KontenUnter400()
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    return konten ? konten->AnzahlGeldkonten() : 0;
}

// Does nothing when the main window or the button is not there, so the dialog also runs without
// them.
void MarkiereBeleg(bool down)
{
    if (QWidget* main = shell::MainWindow())
        if (auto* b = main->findChild<QAbstractButton*>(QStringLiteral("btnNeuerBeleg")))
            shell::SetMenuButtonDown(b, down);
}

// Empty for an ID of 0 or less, which leaves the field blank instead of asking for an account that
// cannot exist.
QString Kontoname(int kontoId)
{
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    return k && kontoId > 0 ? k->GetKontonameByID(kontoId) : QString();
}

} // namespace

// ---- frame ----

TFrameBeleg::TFrameBeleg(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameBeleg"));
    auto* layout = new QVBoxLayout(this);
    auto* inhalte = new QGroupBox(QStringLiteral("Beleginhalte"), this);
    auto* zusatz = new QGroupBox(QStringLiteral("Zusatzangaben"), this);
    layout->addWidget(inhalte);
    layout->addWidget(zusatz);

    auto* f1 = new QFormLayout(inhalte);
    dfKategorie = Benannt(new QLineEdit(inhalte), "dfKategorie");
    dfKategorie->setText(shell::kKeine);
    f1->addRow(QStringLiteral("Kategorie:"), dfKategorie);
    // Radio buttons with the same parent exclude one another. Direction and payment way therefore
    // get a container each; in a shared one, choosing "Kreditkarte" would clear "Ausgabe".
    auto* art = new QWidget(inhalte);
    auto* artLayout = new QHBoxLayout(art);
    artLayout->setContentsMargins(0, 0, 0, 0);
    rbAusgabe = Benannt(new QRadioButton(QStringLiteral("Ausgabe"), art), "rbAusgabe");
    rbEingabe = Benannt(new QRadioButton(QStringLiteral("Einnahme"), art), "rbEingabe");
    rbAusgabe->setChecked(true);
    artLayout->addWidget(rbAusgabe);
    artLayout->addWidget(rbEingabe);
    artLayout->addStretch();
    f1->addRow(QString(), art);
    dfEmpfaenger = Benannt(new QLineEdit(inhalte), "dfEmpfaenger");
    f1->addRow(QStringLiteral("Empfänger:"), dfEmpfaenger);
    btnUmbuchung = Benannt(new QPushButton(QStringLiteral("&Umbuchung auf ein eigenes Konto…"), inhalte), "btnUmbuchung");
    btnUmbuchung->setFlat(true);
    btnUmbuchung->setCursor(Qt::PointingHandCursor);
    btnUmbuchung->setToolTip(QStringLiteral("Bucht den Betrag als Umbuchung auf ein eigenes Konto"));
    f1->addRow(QString(), btnUmbuchung);
    dfDatum = Benannt(new controls::TVeltrumPopupCalendar(inhalte), "dfDatum");
    dfDatum->SetDate(platform::now().date());
    f1->addRow(QStringLiteral("Datum:"), dfDatum);
    dfMwSt = Benannt(new controls::TVeltrumEdit(inhalte), "dfMwSt");
    dfMwSt->SetDataType(controls::edtFloat);
    dfMwSt->SetDisplayFormat(QStringLiteral("0,000.0 %"));
    f1->addRow(QStringLiteral("MwSt:"), dfMwSt);
    dfBetrag = Benannt(new controls::TVeltrumEdit(inhalte), "dfBetrag");
    dfBetrag->SetDataType(controls::edtCurrency);
    dfBetrag->SetDisplayFormat(QStringLiteral("0,000.00 €"));
    f1->addRow(QStringLiteral("Betrag:"), dfBetrag);

    auto* f2 = new QFormLayout(zusatz);
    auto* weg = new QWidget(zusatz);
    auto* wegLayout = new QVBoxLayout(weg);
    wegLayout->setContentsMargins(0, 0, 0, 0);
    rbBar = Benannt(new QRadioButton(QStringLiteral("Bar"), weg), "rbBar");
    rbECKarte = Benannt(new QRadioButton(QStringLiteral("EC / Maestro Karte"), weg), "rbECKarte");
    rbKreditkarte = Benannt(new QRadioButton(QStringLiteral("Kreditkarte"), weg), "rbKreditkarte");
    rbRechnung = Benannt(new QRadioButton(QStringLiteral("Rechnung"), weg), "rbRechnung");
    rbBankeinzug = Benannt(new QRadioButton(QStringLiteral("Bankeinzug"), weg), "rbBankeinzug");
    for (QRadioButton* r : {rbBar, rbECKarte, rbKreditkarte, rbRechnung, rbBankeinzug})
        wegLayout->addWidget(r);
    rbBar->setChecked(true);
    f2->addRow(QStringLiteral("Zahlungsweg:"), weg);
    dfVerwendung = Benannt(new QLineEdit(zusatz), "dfVerwendung");
    f2->addRow(QStringLiteral("Verwendung:"), dfVerwendung);
    dfKonto = Benannt(new QLineEdit(zusatz), "dfKonto");
    dfKonto->setReadOnly(true);
    f2->addRow(QStringLiteral("Konto:"), dfKonto);

    // Watching one of the two buttons is enough, as each change between them toggles rbAusgabe. It
    // was checked before this connection existed, hence the direct call that follows for the
    // initial colour.
    connect(rbAusgabe, &QRadioButton::toggled, this, [this] { rbEingabeChange(); });
    rbEingabeChange();
}

// The radio button alone decides the sign, a typed one is dropped: both 12.50 and -12.50 give
// -12.50 for an expense and 12.50 for income.
double TFrameBeleg::GetBetrag() const
{
    const double betrag = std::fabs(dfBetrag->GetAsFloat());
    return rbAusgabe->isChecked() ? -betrag : betrag;
}

// A whole day number without time, or 0 when the calendar holds no valid date; BelegPruefen gets
// that 0 to judge.
double TFrameBeleg::GetDatum() const
{
    const QDate d = dfDatum->GetDate();
    return d.isValid() ? toDayNumber(d) : 0;
}

QString TFrameBeleg::GetEmpfaenger() const { return dfEmpfaenger->text(); }
double TFrameBeleg::GetMwSt() const { return dfMwSt->GetAsFloat(); }
QString TFrameBeleg::GetVerwendung() const { return dfVerwendung->text(); }

// Covers just these three fields. InitBeleg resets category, VAT, direction and date itself.
void TFrameBeleg::Clear()
{
    dfBetrag->SetAsFloat(0);
    dfVerwendung->clear();
    dfEmpfaenger->clear();
}

void TFrameBeleg::rbEingabeChange()
{
    // Also while focused: the focus colour changes only the background.
    dfBetrag->setStyleSheet(rbAusgabe->isChecked() ? QStringLiteral("color: red;") : QString());
}

// ---- dialog ----

TFormNeuerBeleg::TFormNeuerBeleg(QWidget* parent) : TBasicFormWindow(QStringLiteral("FormNeuerBeleg"), parent)
{
    setWindowTitle(QStringLiteral("Neuen Beleg erstellen"));
    auto* layout = new QVBoxLayout(this);
    FrameBeleg = new TFrameBeleg(this);
    layout->addWidget(FrameBeleg);
    // This hidden edit receives the VAT rate that belongs to a category. KategorieSetzen names it
    // as the target and then copies its value into the visible field.
    dxCurrencyEdit1 = Benannt(new controls::TVeltrumEdit(this), "dxCurrencyEdit1");
    dxCurrencyEdit1->SetDataType(controls::edtFloat);
    dxCurrencyEdit1->hide();
    btnUebernehmen = Benannt(new QPushButton(QStringLiteral("Über&nehmen"), this), "btnUebernehmen");
    OkAbbrechenLeiste(layout, this, btnOK, btnAbbrechen, {btnUebernehmen});
    // One suggestion list serves both the category and the payee field. Each field's exit handler
    // therefore hides it, so that it does not stay open with the other field's entries.
    FrameIEAutovervollstaendigung1 = new controls::TFrameIEAutovervollstaendigung(this);
    FrameIEAutovervollstaendigung1->hide();

    // The category field's Tag is its tree; the panels take the first colour set.
    SetTag(FrameBeleg, 1);
    SetTag(FrameBeleg->dfKategorie, 1);
    MitKnopf(FrameBeleg->dfKategorie, QStringLiteral("Kategorie wählen"), [this] { FrameBelegdfKategorieButtonClick(); });
    MitKnopf(FrameBeleg->dfEmpfaenger, QStringLiteral("Empfänger wählen"), [this] { FrameBelegdfEmpfaengerButtonClick(); });
    MitKnopf(FrameBeleg->dfKonto, QStringLiteral("Konto wählen"), [this] { FrameBelegdfKontoButtonClick(); });
    // Leaving these two fields and typing in them reach the dialog through eventFilter. The
    // account field is read-only and needs no suggestions.
    for (QWidget* w : {static_cast<QWidget*>(FrameBeleg->dfKategorie), static_cast<QWidget*>(FrameBeleg->dfEmpfaenger)})
        w->installEventFilter(this);
    // A typed payee is no own account.
    connect(FrameBeleg->dfEmpfaenger, &QLineEdit::textEdited, this, [this] {
        btnOK->setDefault(false);
        // textEdited is emitted for typing but not for setText, so a payee filled in by one of the
        // choosers does not clear the counter account here.
        GegenKontoID = 0;
    });
    connect(FrameBeleg->btnUmbuchung, &QPushButton::clicked, this, [this] { FrameBelegUmbuchungClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { btnUebernehmenClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { reject(); });
}

// Resets the dialog for a fresh receipt, at the start and again after each "Übernehmen". An art of
// 1 means an expense, any other value income. The IDs are reset together with their texts,
// otherwise the next receipt would be saved with the previous category or counter account behind
// an empty field.
void TFormNeuerBeleg::InitBeleg(int kontoId, int art, double datum)
{
    KontoID = kontoId;
    KategorieID = 0;
    GegenKontoID = 0;
    EmpfAdressID = 0;
    FrameBeleg->Clear();
    FrameBeleg->dfKategorie->setText(shell::kKeine);
    FrameBeleg->dfMwSt->SetAsFloat(0);
    (art == 1 ? FrameBeleg->rbAusgabe : FrameBeleg->rbEingabe)->setChecked(true);
    // The day number may carry a time, as the current moment passed by ExecNeuerBeleg does:
    // 45000.6 is shown as day 45000.
    FrameBeleg->dfDatum->SetDate(dateFromDayNumber(std::floor(datum)));
    if (kontoId > 0)
        KontoZeigen(kontoId);
    else
        FrameBeleg->rbBar->setChecked(true);
    // toggled is emitted on a change only. If the wanted direction was already checked, no signal
    // came, so the colour is set here in any case.
    FrameBeleg->rbEingabeChange();
    FrameBeleg->dfKategorie->setFocus();
}

// Shows the account and presets the payment way, replacing one the user has chosen. It does not
// touch KontoID; the callers set that first.
void TFormNeuerBeleg::KontoZeigen(int kontoId)
{
    FrameBeleg->dfKonto->setText(Kontoname(kontoId));
    // The name from its start, not scrolled to its end.
    FrameBeleg->dfKonto->setCursorPosition(0);
    FrameBeleg->dfKonto->setToolTip(FrameBeleg->dfKonto->text());
    // The way such an account usually pays: by card from a current account, cash from a cash account.
    int typ = 0;
    if (auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern))
        typ = k->GetKontoTypByID(kontoId);
    // Cash is the fallback for each type not named below, and for a missing accounts object too.
    QRadioButton* weg = FrameBeleg->rbBar;
    if (typ == KontoTyp::Girokonto || typ == KontoTyp::GeldKarte)
        weg = FrameBeleg->rbECKarte;
    else if (typ == KontoTyp::Kreditkarte)
        weg = FrameBeleg->rbKreditkarte;
    weg->setChecked(true);
}

// An empty message from BelegPruefen means the input is acceptable. Otherwise the user sees the
// message, and the false result keeps the callers from saving.
bool TFormNeuerBeleg::CheckEingaben()
{
    const QString meldung = BelegPruefen(FrameBeleg->GetBetrag(), KontoID, GegenKontoID, FrameBeleg->GetDatum());
    if (meldung.isEmpty())
        return true;
    MsgBox(meldung, mtInformation, mbOk);
    return false;
}

// True means the account may be used: either it takes receipts, or the user was asked and wants to
// go on. On false the account chooser is offered again.
bool TFormNeuerBeleg::CheckKursiveErzeugen(int kontoId)
{
    if (NimmtBelege(kontoId))
        return true;
    return shell::MsgNichtMehrZeigen(QStringLiteral("NeuerBeleg"),
                              QStringLiteral("Für dieses Konto kann kein Beleg erfasst werden, da Sie die Erzeugung der abzugleichenden "
                                             "Buchungen (Kursiv) für dieses Konto in der Kontoverwaltung abgeschaltet haben. \r\n"
                                             "Wollen Sie trotzdem fortfahren?"),
                              false);
}

// Passes the booking ID through; the callers take a result of 1 or more as saved.
int TFormNeuerBeleg::Speichern()
{
    return SaveBelegBuchung(KontoID, GegenKontoID, FrameBeleg->GetDatum(), FrameBeleg->GetMwSt(), FrameBeleg->GetBetrag(), KategorieID,
                            FrameBeleg->GetVerwendung(), FrameBeleg->GetEmpfaenger(), EmpfAdressID);
}

void TFormNeuerBeleg::btnOKClick()
{
    // Written before the dialog closes: a refused receipt keeps what the user typed.
    if (CheckEingaben() && Speichern() > 0)
        accept();
}

// Saves and keeps the dialog open for the next receipt. If the check or the saving fails, the
// fields stay as typed. After a success the account and date are carried over, while amount,
// payee, purpose, category and VAT start empty.
void TFormNeuerBeleg::btnUebernehmenClick()
{
    // The order matters: input refused by the check must not reach Speichern.
    if (!CheckEingaben() || Speichern() < 1)
        return;
    shell::TObjHistory::Instance().RefreshCurrent();
    // The next receipt starts as an expense again: a kept "Einnahme" books the next purchases as income unnoticed.
    InitBeleg(KontoID, 1, FrameBeleg->GetDatum());
}

// Common path for the field's button, which passes the current ID and ohneAuswahl false, and for
// the suggestion list, which passes a known ID and true. The call gets the name field and the
// hidden VAT edit as targets and returns the category ID.
void TFormNeuerBeleg::KategorieSetzen(int id, bool ohneAuswahl)
{
    shell::TKategorieZiele ziele;
    ziele.name = FrameBeleg->dfKategorie;
    ziele.mwst = dxCurrencyEdit1;
    // A negative result becomes 0, the value InitBeleg uses for no category, so that Speichern
    // does not pass on a negative ID.
    KategorieID = std::max(0, shell::KategorieButtonEdit(FrameBeleg->dfKategorie, id, ohneAuswahl, ziele));
    // Replaces the visible rate each time, including one typed before the category was set.
    FrameBeleg->dfMwSt->SetAsFloat(dxCurrencyEdit1->GetAsFloat());
}

void TFormNeuerBeleg::FrameBelegdfKategorieButtonClick() { KategorieSetzen(KategorieID, false); }

// Leaving the field settles the typed text through IEExplorerExit. A result of -1 brings no new
// category; another one, say 57, goes through KategorieSetzen so that name and VAT rate follow the
// ID. The list is hidden in either case.
void TFormNeuerBeleg::FrameBelegdfKategorieExit()
{
    const int id = shell::IEExplorerExit(FrameBeleg->dfKategorie, FrameIEAutovervollstaendigung1, shell::AutoArt::Kategorie, KategorieID);
    if (id == -1) {
        if (KategorieID == -1)
            KategorieID = 0;
    } else {
        KategorieSetzen(id, true);
    }
    FrameIEAutovervollstaendigung1->HideList();
}

void TFormNeuerBeleg::FrameBelegdfKategorieKeyUp(int key)
{
    QLineEdit* feld = FrameBeleg->dfKategorie;
    auto* f = FrameIEAutovervollstaendigung1;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // With the list closed there is no entry to take, so Return changes nothing here.
        if (!f->isVisible())
            return;
        TVXDataSet* d = f->Daten();
        // Read before IEExplorerKeyUp gets the key, so the chosen ID does not depend on what that
        // call does with the list. An empty list gives -1, and the category then stays as it is.
        const int id = d && !d->IsEmpty() ? d->FieldByName(QStringLiteral("DatensatzID")).AsInteger() : -1;
        shell::IEExplorerKeyUp(feld, f, key, shell::AutoArt::Kategorie);
        auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
        // Seek confirms that the suggested category exists before it is set.
        if (id >= 0 && k && k->Seek(id))
            KategorieSetzen(id, true);
        return;
    }
    QString text = feld->text();
    // Typing over the preset "Keine" starts a new name.
    if (text.startsWith(shell::kKeine) && text.size() > shell::kKeine.size()) {
        // Typing M behind the preset gives "KeineM", of which "M" remains. The preset by itself is
        // left alone because the text must be longer than it. The cleaned text must be in the
        // field before the list is asked for suggestions.
        text = text.mid(shell::kKeine.size());
        feld->setText(text);
        feld->setCursorPosition(int(text.size()));
    }
    shell::IEExplorerKeyUp(feld, f, key, shell::AutoArt::Kategorie);
}

// Takes a payee from the chooser. Cancelling leaves payee, address and counter account unchanged.
void TFormNeuerBeleg::FrameBelegdfEmpfaengerButtonClick()
{
    FrameIEAutovervollstaendigung1->HideList();
    const auto& waehle = shell::ShellDienste().ExecVielKontos;
    // The chooser is a hook supplied by the shell and may be unset; calling it then would fail, so
    // the user gets a message instead.
    if (!waehle) {
        MsgBox(QStringLiteral("Die Empfängerauswahl ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    const shell::TBankverbindungWahl w = waehle(false, 0, -1, false);
    if (w.modalResult == mrCancel)
        return;
    EmpfAdressID = w.adressId;
    FrameBeleg->dfEmpfaenger->setText(w.name);
    // A payee that is an own account becomes the counter account; an ID of 0 or less is stored as
    // 0, meaning none.
    GegenKontoID = std::max(0, w.kontoId);
}

// Turns the receipt into a transfer to an own account. All refusals come before the first
// assignment, so a cancelled or rejected choice keeps the earlier payee and counter account.
void TFormNeuerBeleg::FrameBelegUmbuchungClick()
{
    FrameIEAutovervollstaendigung1->HideList();
    const auto& waehle = shell::ShellDienste().ExecVielKontos;
    if (!waehle) {
        MsgBox(QStringLiteral("Die Kontenauswahl ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    const shell::TBankverbindungWahl w = waehle(true, 1, 0, false);
    if (w.modalResult == mrCancel || w.kontoId < 1)
        return;
    // The receipt's account can still be changed after this choice, which is why CheckEingaben
    // passes both IDs to BelegPruefen again when saving.
    if (w.kontoId == KontoID) {
        MsgBox(QStringLiteral("Sie können nicht auf dasselbe Konto buchen!"), mtInformation, mbOk);
        return;
    }
    EmpfAdressID = w.adressId;
    FrameBeleg->dfEmpfaenger->setText(Kontoname(w.kontoId));
    FrameBeleg->dfEmpfaenger->setCursorPosition(0);
    GegenKontoID = w.kontoId;
}

// Unlike the category, no ID is taken over here; the payee is saved with the text in the field.
void TFormNeuerBeleg::FrameBelegdfEmpfaengerExit()
{
    if (FrameIEAutovervollstaendigung1->isVisible())
        shell::IEExplorerExit(FrameBeleg->dfEmpfaenger, FrameIEAutovervollstaendigung1, shell::AutoArt::Adresse, 0);
    FrameIEAutovervollstaendigung1->HideList();
}

void TFormNeuerBeleg::FrameBelegdfEmpfaengerKeyUp(int key)
{
    auto* f = FrameIEAutovervollstaendigung1;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !f->isVisible())
        return;
    shell::IEExplorerKeyUp(FrameBeleg->dfEmpfaenger, f, key, shell::AutoArt::Adresse);
}

void TFormNeuerBeleg::FrameBelegdfKontoButtonClick()
{
    const auto& waehle = shell::ShellDienste().ExecVielKontos;
    if (!waehle) {
        MsgBox(QStringLiteral("Die Kontenauswahl ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    // Each round shows the chooser again after the user declined the question of
    // CheckKursiveErzeugen. Cancelling or an accepted account ends the loop.
    for (;;) {
        const shell::TBankverbindungWahl w = waehle(true, 1, 0, false);
        if (w.modalResult == mrCancel || w.kontoId < 1)
            return;
        if (!CheckKursiveErzeugen(w.kontoId))
            continue;
        // Choosing the same account again skips KontoZeigen, so a payment way set by the user is
        // kept.
        if (w.kontoId != KontoID) {
            KontoID = w.kontoId;
            KontoZeigen(KontoID);
        }
        return;
    }
}

// Routes leaving a field and key strokes to the handlers of the category and payee fields.
// Everything but Return in the open list goes on to the base class, so ordinary typing works as
// usual.
bool TFormNeuerBeleg::eventFilter(QObject* watched, QEvent* event)
{
    const bool kategorie = watched == FrameBeleg->dfKategorie;
    const bool empfaenger = watched == FrameBeleg->dfEmpfaenger;
    if (kategorie || empfaenger) {
        if (event->type() == QEvent::FocusOut) {
            if (kategorie)
                FrameBelegdfKategorieExit();
            else
                FrameBelegdfEmpfaengerExit();
        } else if (event->type() == QEvent::KeyPress && FrameIEAutovervollstaendigung1->isVisible()) {
            // Return in the open list takes its entry; it never reaches the dialog's default button.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (kategorie)
                    FrameBelegdfKategorieKeyUp(key);
                else
                    FrameBelegdfEmpfaengerKeyUp(key);
                event->accept();
                // True stops the event here, before the field or the dialog sees it.
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            // Suggestions follow the release of a key, when the field already holds the new
            // character. The release of a Return taken above also arrives here, and the handlers
            // ignore it once the list is closed.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (kategorie)
                FrameBelegdfKategorieKeyUp(key);
            else
                FrameBelegdfEmpfaengerKeyUp(key);
        }
    }
    return TBasicFormWindow::eventFilter(watched, event);
}

// ---- runner ----

bool ExecNeuerBeleg(int kontoId, int art, double datum)
{
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    // The booking object is shared with the rest of the program, so its current record is
    // remembered and sought again if the dialog is not accepted.
    const int gemerkt = b ? b->GetID() : 0;
    // Depots take no receipts.
    static const QList<int> depots{KontoTyp::Versicherungsdepot, KontoTyp::Sachwertdepot, KontoTyp::Wertpapierdepot,
                                   KontoTyp::GirokontoDepot};
    // A depot is replaced by 0, which leaves the choice of the account to BelegStartkonto.
    if (auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); k && kontoId > 0 && k->Seek(kontoId) && depots.contains(k->GetKontoTyp()))
        kontoId = 0;
    if (KontenUnter400() == 0) {
        const int antwort = MsgBox(QStringLiteral("Diese Aktion erfordert ein Konto; bitte legen Sie also zunächst ein Konto an.\r\n"
                                                  "Klicken Sie auf \"Ja\", um den Assistenten zur Konto-Einrichtung zu starten."),
                                   mtConfirmation, mbYesNoCancel);
        if (antwort != mrYes)
            return false;
        const auto& assistent = shell::ShellDienste().ExecKontoAnlegenOhneArt;
        if (!assistent) {
            MsgBox(QStringLiteral("Der Kontoassistent ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
            return false;
        }
        // The account made by the assistant becomes the wanted one. The page is refreshed even if
        // none was made, and a result below 1 ends the action.
        kontoId = assistent(-1, true);
        shell::TObjHistory::Instance().RefreshCurrent();
        if (kontoId < 1)
            return false;
    }
    const int konto = BelegStartkonto(kontoId);
    if (konto < 1) {
        const int antwort = MsgBox(
            QStringLiteral("Es kann kein Beleg erfasst werden, da für alle Konten die Erzeugung der abzugleichenden Buchungen (Kursiv) "
                           "abgeschaltet ist.\r\nSie können diese Einstellungen im Bereich \"Online/Umsatz-Parameter\" in der "
                           "Kontoverwaltung ändern.\r\nWollen Sie jetzt in die Kontoverwaltung wechseln?"),
            mtConfirmation, mbYesNoCancel);
        // The command is posted, not sent: the main window handles it after this function has
        // returned to the event loop. Qt takes ownership of the event and deletes it.
        if (antwort == mrYes)
            if (QWidget* main = shell::MainWindow())
                QCoreApplication::postEvent(main, new shell::TMenuCommandEvent(18, 0, QStringLiteral("btnKontoverwaltung")));
        return false;
    }
    // From here on there is no early return, so the button state and the form name are both put
    // back at the end.
    MarkiereBeleg(true);
    const QString vorher = shell::CurrentFormName();
    shell::SetCurrentFormName(QStringLiteral("FormNeuerBeleg"));
    bool ok = false;
    {
        TFormNeuerBeleg dlg(shell::MainWindow());
        // A date of 0 stands for the present day; another value is used as given.
        dlg.InitBeleg(konto, art, datum == 0 ? nowDayNumber() : datum);
        ok = dlg.exec() == QDialog::Accepted;
    }
    // Receipts saved with "Übernehmen" have already refreshed the page, so a later cancel just
    // restores the booking position.
    if (ok)
        shell::TObjHistory::Instance().RefreshCurrent();
    else if (b && gemerkt > 0)
        b->Seek(gemerkt);
    shell::SetCurrentFormName(vorher);
    MarkiereBeleg(false);
    return ok;
}

} // namespace px::bookings
