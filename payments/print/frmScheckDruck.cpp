/*
 * Builds the cheque as a dialog, fills its bank fields from an own account and prints it with the
 * template set in the user's print settings. NeuerScheck gives the fields their starting values,
 * InhaberAnzeigen brings in the account, and the words and markers follow what is typed. Apart
 * from the account and the remembered issuer name, the widgets themselves hold the cheque: Texte
 * reads them at print time and hands plain texts to the layouts. ExecScheckDruck therefore has to
 * call NeuerScheck before the dialog is shown.
 */
#include "payments/print/frmScheckDruck.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "controls/inputs/FltInput.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/settings/uObjUser.h"
#include "payments/choosers/frmVielKontos.h"
#include "payments/print/frmUeberAuswahl.h"
#include "payments/print/uDrucker.h"
#include "payments/print/uVorlagenAuswahl.h"
#include "platform/Clock.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"
#include "shell/global/uShellGlobals.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace px::payments {

namespace {
// Fills a bank field whose value the account lacks. Texte copies the fields as they stand, so the
// layouts receive this text as well.
const QString kNa = QStringLiteral("n/a");

QLabel* Beschriftung(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSize(7);
    l->setFont(f);
    return l;
}
} // namespace

TFormScheckDruck::TFormScheckDruck(QWidget* parent) : shell::TPXForm(QStringLiteral("FormScheckDruck"), parent)
{
    setWindowTitle(QStringLiteral("Scheck"));
    auto* haupt = new QVBoxLayout(this);
    // The drawn cheque.
    Scheck = new QFrame(this);
    Scheck->setObjectName(QStringLiteral("Scheck"));
    Scheck->setFrameShape(QFrame::Box);
    Scheck->setAutoFillBackground(true);
    Scheck->setMinimumSize(524, 386);
    auto* g = new QGridLayout(Scheck);
    // The object name repeats the member's name, and the cheque frame owns the field, so nothing
    // has to be deleted by hand.
    const auto zeile = [&](const char* name) {
        auto* e = new QLineEdit(Scheck);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    EditInhBank = zeile("EditInhBank");
    EditInhBLZ = zeile("EditInhBLZ");
    EditInhKonto = zeile("EditInhKonto");
    for (QLineEdit* e : {EditInhBank, EditInhBLZ, EditInhKonto}) {
        // Bank data comes from the account only: typing is blocked, and InhaberAnzeigen is the one
        // place here that writes these three fields.
        e->setReadOnly(true);
        e->installEventFilter(this); // a double click opens the account choice too
        // The style's standard icon is the fallback where the icon theme lacks document-open. All
        // three actions get the same object name, so a search by name has to start at one of the
        // fields to be unambiguous.
        QAction* wahl = e->addAction(QIcon::fromTheme(QStringLiteral("document-open"), style()->standardIcon(QStyle::SP_DirOpenIcon)),
                                    QLineEdit::TrailingPosition);
        wahl->setObjectName(QStringLiteral("InhaberAuswahl"));
        wahl->setToolTip(QStringLiteral("Konto wählen"));
        connect(wahl, &QAction::triggered, this, &TFormScheckDruck::InhaberWaehlen);
    }
    g->addWidget(Beschriftung(QStringLiteral("Kreditinstitut"), Scheck), 0, 0, 1, 2);
    g->addWidget(Beschriftung(QStringLiteral("Bankleitzahl"), Scheck), 0, 2);
    g->addWidget(Beschriftung(QStringLiteral("Konto-Nr."), Scheck), 0, 3);
    g->addWidget(EditInhBank, 1, 0, 1, 2);
    g->addWidget(EditInhBLZ, 1, 2);
    g->addWidget(EditInhKonto, 1, 3);
    EditScheckNummer = zeile("EditScheckNummer");
    // Twelve digits fit easily into the qlonglong that NeuerScheck parses.
    EditScheckNummer->setMaxLength(12);
    EditScheckNummer->setValidator(nullptr);
    g->addWidget(Beschriftung(QStringLiteral("Scheck-Nr."), Scheck), 2, 0);
    g->addWidget(EditScheckNummer, 3, 0);
    g->addWidget(Beschriftung(QStringLiteral("Zahlen Sie gegen diesen Scheck"), Scheck), 2, 1);
    ComboWaehrung = new QComboBox(Scheck);
    ComboWaehrung->setObjectName(QStringLiteral("ComboWaehrung"));
    // The list only ever gets EUR from NeuerScheck; being editable, it takes another currency as
    // typed text, which Texte reads with currentText.
    ComboWaehrung->setEditable(true);
    EditBetrag = new controls::TFloatEdit(Scheck);
    EditBetrag->setObjectName(QStringLiteral("EditBetrag"));
    EditBetrag->setMaxLength(10);
    g->addWidget(Beschriftung(QStringLiteral("Währung"), Scheck), 2, 2);
    g->addWidget(Beschriftung(QStringLiteral("Betrag"), Scheck), 2, 3);
    g->addWidget(ComboWaehrung, 3, 2);
    g->addWidget(EditBetrag, 3, 3);
    LblBetragsZahl = new QLabel(Scheck);
    LblBetragsZahl2 = new QLabel(Scheck);
    LblBetragsZahl->setObjectName(QStringLiteral("LblBetragsZahl"));
    LblBetragsZahl2->setObjectName(QStringLiteral("LblBetragsZahl2"));
    g->addWidget(Beschriftung(QStringLiteral("Betrag in Buchstaben"), Scheck), 4, 0, 1, 2);
    g->addWidget(LblBetragsZahl, 5, 0, 1, 4);
    g->addWidget(Beschriftung(QStringLiteral("noch Betrag in Buchstaben"), Scheck), 6, 0, 1, 2);
    g->addWidget(LblBetragsZahl2, 7, 0, 1, 4);
    edVonOrt = zeile("edVonOrt");
    edVonOrt->setMaxLength(27);
    DPDatePicker = new QDateEdit(Scheck);
    DPDatePicker->setObjectName(QStringLiteral("DPDatePicker"));
    DPDatePicker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    g->addWidget(Beschriftung(QStringLiteral("Ausstellungsort"), Scheck), 8, 0, 1, 2);
    g->addWidget(Beschriftung(QStringLiteral("Datum"), Scheck), 8, 2);
    g->addWidget(edVonOrt, 9, 0, 1, 2);
    g->addWidget(DPDatePicker, 9, 2);
    memoAnAdresse = new QPlainTextEdit(Scheck);
    memoAnAdresse->setObjectName(QStringLiteral("memoAnAdresse"));
    memoAnAdresse->setMaximumHeight(70);
    memoAnAdresse->installEventFilter(this);
    edVonName = zeile("edVonName");
    g->addWidget(Beschriftung(QStringLiteral("an (Adresse)"), Scheck), 10, 0, 1, 2);
    g->addWidget(Beschriftung(QStringLiteral("von (Name)"), Scheck), 10, 2, 1, 2);
    // The address covers rows 11 and 12, which leaves room on its right for the issuer name with
    // the signature caption under it.
    g->addWidget(memoAnAdresse, 11, 0, 2, 2);
    g->addWidget(edVonName, 11, 2, 1, 2);
    g->addWidget(Beschriftung(QStringLiteral("Unterschrift des Ausstellers"), Scheck), 12, 2, 1, 2);
    EditZweck = zeile("EditZweck");
    g->addWidget(Beschriftung(QStringLiteral("Verwendungszweck"), Scheck), 13, 0, 1, 2);
    g->addWidget(EditZweck, 14, 0, 1, 4);
    // The coding line's captions with their markers.
    auto* cz = new QHBoxLayout;
    LblMarkerBetrag = new QLabel(Scheck);
    LblMarkerText = new QLabel(Scheck);
    LblMarkerBetrag->setObjectName(QStringLiteral("LblMarkerBetrag"));
    LblMarkerText->setObjectName(QStringLiteral("LblMarkerText"));
    // These two captions carry a fixed X; only the markers for the amount and the text change with
    // the input.
    for (const char* c : {"Scheck-Nr.: X", "Kto.Nr.: X"})
        cz->addWidget(Beschriftung(QString::fromUtf8(c), Scheck));
    cz->addWidget(Beschriftung(QStringLiteral("Betrag"), Scheck));
    cz->addWidget(LblMarkerBetrag);
    cz->addWidget(Beschriftung(QStringLiteral("Bankleitzahl X"), Scheck));
    cz->addWidget(Beschriftung(QStringLiteral("Text"), Scheck));
    cz->addWidget(LblMarkerText);
    g->addLayout(cz, 15, 0, 1, 4);
    haupt->addWidget(Scheck);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnDrucken = new QPushButton(QStringLiteral("Drucken"), this);
    btnNeu = new QPushButton(QStringLiteral("&Neu"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("&Schließen"), this);
    btnDrucken->setObjectName(QStringLiteral("btnDrucken"));
    btnNeu->setObjectName(QStringLiteral("btnNeu"));
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(btnDrucken);
    knoepfe->addWidget(btnNeu);
    knoepfe->addWidget(btnAbbrechen);
    haupt->addLayout(knoepfe);

    // textChanged also fires when code sets the text, so the words follow both typing and setText.
    // The completion of the cents waits for editingFinished, since it would disturb an amount
    // still being typed.
    connect(EditBetrag, &QLineEdit::textChanged, this, [this] { BetragGeaendert(); });
    connect(EditBetrag, &QLineEdit::editingFinished, this, &TFormScheckDruck::EditBetragExit);
    connect(edVonName, &QLineEdit::editingFinished, this, [this] { GrossSchreiben(edVonName); });
    connect(edVonOrt, &QLineEdit::editingFinished, this, [this] { GrossSchreiben(edVonOrt); });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { btnDruckenClick(); });
    connect(btnNeu, &QPushButton::clicked, this, [this] { NeuerScheck(true); });
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// With weiter the number in the field goes on by one, so 41 becomes 42; without it the count
// starts at 1. An empty or non-numeric field parses as 0 and gives 1 too. The bank fields and
// KontoID are not touched, so the next cheque is drawn on the same account.
void TFormScheckDruck::NeuerScheck(bool weiter)
{
    const qlonglong nummer = weiter ? EditScheckNummer->text().toLongLong() : 0;
    // Read once per cheque: a changed setting takes effect with the next call, not while the
    // fields are being filled.
    GrosseSchrift = ObjUser().Drucken().GetGrosseSchrift();
    for (QLineEdit* e : {edVonName, edVonOrt, EditZweck})
        e->clear();
    memoAnAdresse->clear();
    EditBetrag->SetZahl(0);
    DPDatePicker->setDate(platform::now().date());
    ComboWaehrung->clear();
    ComboWaehrung->addItem(QStringLiteral("EUR"));
    ComboWaehrung->setCurrentIndex(0);
    EditScheckNummer->setText(QString::number(nummer + 1));
    // Called directly because textChanged stays silent when the amount's text is the same as
    // before, as it can be on a second empty cheque.
    BetragGeaendert();
}

void TFormScheckDruck::InhaberWaehlen()
{
    const shell::TBankverbindungWahl w = ChooseBankverbindung(true, kGirokonten, -1);
    // Any other result leaves the account shown so far in place.
    if (w.modalResult == 1 && w.kontoId > 0)
        InhaberAnzeigen(w.kontoId);
}

// Seek puts the shared account object on the record that all the getters below read, so nothing
// may be read before it succeeds. If neither the wanted nor the default account is found, the
// dialog stays as it was.
void TFormScheckDruck::InhaberAnzeigen(int kontoId)
{
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!k)
        return;
    // An account gone since the choice: the first one.
    if (!k->Seek(kontoId)) {
        kontoId = k->GetStandardKontoID(false, false);
        if (kontoId <= 0 || !k->Seek(kontoId))
            return;
    }
    // This is the account really found, which after the fallback above is the default one and not
    // the one asked for.
    KontoID = kontoId;
    const QString blz = k->GetBLZ().trimmed();
    const QString bank = blz.isEmpty() ? QString() : shell::GetBankname(blz);
    EditInhBank->setText(bank.isEmpty() ? kNa : bank);
    // The code depends on the bank name, not on itself: a code without a known bank shows n/a as
    // well, so both fields are either filled or both n/a.
    EditInhBLZ->setText(bank.isEmpty() ? kNa : blz);
    const QString nummer = k->GetKontonummer().trimmed();
    EditInhKonto->setText(nummer.isEmpty() ? kNa : nummer);
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    if (adressen && k->GetAdressID() > 0) {
        const QString name = adressen->GetSpeichernUnterByID(k->GetAdressID());
        // A name the user typed stays; only an empty one or one an account set follows the account.
        const QString jetzt = edVonName->text().trimmed();
        // With m_kontoInhaber "Meier" and "Meier" in the field, choosing another account replaces
        // the name; "Erika Muster" typed over it differs and stays. The comparison is exact, so
        // even a small edit counts as typed.
        if (!name.isEmpty() && (jetzt.isEmpty() || jetzt == m_kontoInhaber)) {
            edVonName->setText(name);
            m_kontoInhaber = name;
        }
    }
    EditBetrag->setFocus();
}

void TFormScheckDruck::BetragGeaendert()
{
    const double betrag = EditBetrag->Zahl();
    // The dialog's two lines of 30 characters, broken between the number words.
    const QStringList z = WorteZeilen(betrag, 30);
    LblBetragsZahl->setText(z.value(0));
    // Everything after the first line goes into the second label: of three pieces, the second and
    // third are joined without a gap, so no word of a long amount is dropped. value(0) and mid(1)
    // also cope with an empty list.
    LblBetragsZahl2->setText(z.mid(1).join(QString()));
    // Compared in whole cents, not as a double, so the marker agrees with the amount check in
    // btnDruckenClick about what counts as zero.
    LblMarkerBetrag->setText(toCents(betrag) != 0 ? QStringLiteral("X") : QString());
}

// Completes a single decimal: in "1234,5" the comma is the last but one character, so it becomes
// "1234,50". "1234,50" and "1234" have no comma there and stay. The length check keeps the index
// valid for texts shorter than two characters.
void TFormScheckDruck::EditBetragExit()
{
    const QString t = EditBetrag->text();
    if (t.size() >= 2 && t.at(t.size() - 2) == QLatin1Char(','))
        EditBetrag->setText(t + QLatin1Char('0'));
}

// Handles two kinds of field. A line edit is only changed when capitals are switched on; the
// address box is no QLineEdit, so the cast gives null and it is dealt with below, where its marker
// is updated whether capitals are on or not.
void TFormScheckDruck::GrossSchreiben(QWidget* feld)
{
    if (auto* e = qobject_cast<QLineEdit*>(feld); e && GrosseSchrift)
        e->setText(Grossbuchstaben(e->text()));
    if (feld == memoAnAdresse) {
        if (GrosseSchrift)
            memoAnAdresse->setPlainText(Grossbuchstaben(memoAnAdresse->toPlainText()));
        LblMarkerText->setText(memoAnAdresse->toPlainText().trimmed().isEmpty() ? QString() : QStringLiteral("X"));
    }
}

// The text marker disappears while the address is being edited and is worked out anew when the
// focus leaves. Both focus events still go on to the base class and the widget, which needs them
// for its cursor; only the double click is swallowed.
bool TFormScheckDruck::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == memoAnAdresse && event->type() == QEvent::FocusIn)
        LblMarkerText->clear();
    if (watched == memoAnAdresse && event->type() == QEvent::FocusOut)
        GrossSchreiben(memoAnAdresse);
    if ((watched == EditInhBank || watched == EditInhBLZ || watched == EditInhKonto) && event->type() == QEvent::MouseButtonDblClick) {
        InhaberWaehlen();
        return true;
    }
    return shell::TPXForm::eventFilter(watched, event);
}

// Takes a snapshot of the fields. The amount stays a number, so each layout can form its own
// digits and words from it; the date is already formatted.
TScheckTexte TFormScheckDruck::Texte(bool mitWaehrung) const
{
    TScheckTexte t;
    t.BankName = EditInhBank->text();
    t.BLZ = EditInhBLZ->text();
    t.KontoNr = EditInhKonto->text();
    // Left unset, the currency stays empty in the result, which is how the answer "do not print
    // it" reaches the layout.
    if (mitWaehrung)
        t.Waehrung = ComboWaehrung->currentText();
    t.Betrag = EditBetrag->Zahl();
    t.Ort = edVonOrt->text();
    t.Datum = formatDate(DPDatePicker->date());
    t.VonName = edVonName->text();
    t.Zweck = EditZweck->text();
    t.ScheckNr = EditScheckNummer->text();
    t.Adresse = memoAnAdresse->toPlainText().split(QLatin1Char('\n'));
    // Splitting an empty text gives a list with one empty string; it is turned into an empty list
    // so that no address means no lines.
    if (t.Adresse == QStringList{QString()})
        t.Adresse.clear();
    return t;
}

// Runs in a fixed order: amount, template, hint, print dialog, drawing. Each step may end the run
// with false, and until the drawing nothing has been sent to the printer.
bool TFormScheckDruck::btnDruckenClick()
{
    // Zero and negative amounts are turned away before any dialog opens.
    if (toCents(EditBetrag->Zahl()) <= 0) {
        MsgBox(QStringLiteral("Bitte geben Sie einen Betrag ein!"), mtInformation, mbOk);
        return false;
    }
    // A reference, not a copy: the template dialog changes these same settings, and the later
    // calls of GetDefaultScheck have to see that.
    TDrucken& d = ObjUser().Drucken();
    // These are the same three codes the branches below can draw; a new template has to be added
    // in both places.
    const auto druckbar = [](int c) { return c == Layout::ScheckAllg || c == Layout::KvScheck || c == Layout::SigScheck; };
    // No template chosen yet (a new user's 0): the choice comes first, rather than a print dialog
    // that prints nothing and a hint at options that, without a printer, cannot be chosen there.
    if (!druckbar(d.GetDefaultScheck())) {
        MsgBox(kVorlageWaehlen, mtInformation, mbOk);
        ExecVorlagenAuswahl(VorlagenArt::Scheck, this);
        // The template dialog reports no result, so the setting itself tells whether a usable
        // choice was made.
        if (!druckbar(d.GetDefaultScheck()))
            return false;
    }
    // Shown before the print dialog because its text sends the user to the options there.
    if (d.GetDefaultScheck() == Layout::ScheckAllg)
        MsgBox(kScheckNurUnterlagen, mtInformation, mbOk);
    if (!DruckDialog(this, [this] { ExecVorlagenAuswahl(VorlagenArt::Scheck, this); }))
        return false;
    // Read again, since the options inside the print dialog may have changed it, for example from
    // ScheckAllg to KvScheck.
    const int code = d.GetDefaultScheck();
    QString fehler;
    bool ok = false;
    if (code == Layout::ScheckAllg) {
        const bool farbe = d.GetFarbdruck();
        const QString jetzt = germanLocale().toString(platform::now(), QStringLiteral("dd.MM.yyyy HH:mm"));
        // The cheque as a form of its own, every value as text: no picture of the dialog's controls.
        const TDruckSeite seite = ScheckBlatt(jetzt, Texte(true));
        // The lambda refers to local variables, so it must have run before this function returns.
        // Here the colour setting is passed on, and no offsets are used, as there is no
        // pre-printed form to meet.
        ok = DruckeSeite(d.GetDruckerindex(), QStringLiteral("Scheck"), [&](QPainter& p, QPaintDevice& g) { SeiteZeichnen(p, g, seite, farbe); },
                         &fehler);
    } else if (code == Layout::KvScheck || code == Layout::SigScheck) {
        const QString frage = code == Layout::KvScheck ? QStringLiteral("Korvani: Soll die Währung mit ausgedruckt werden?")
                                                       : QStringLiteral("Sigel: Soll die Währung mit ausgedruckt werden?");
        const bool mitWaehrung = shell::MsgNichtMehrZeigen(QStringLiteral("Drucken"), frage, false);
        // The X and Y corrections apply here only, because these texts must land in the boxes of a
        // form already in the printer.
        const TDruckSeite seite = ScheckLayout(code, Texte(mitWaehrung), d.GetOffSetX(), d.GetOffSetY());
        ok = DruckeSeite(d.GetDruckerindex(), QStringLiteral("Scheck"), [&](QPainter& p, QPaintDevice& g) { SeiteZeichnen(p, g, seite); }, &fehler);
    } else {
        // Reached when the options in the print dialog left a code that none of the branches above
        // can draw.
        DruckDialogVerwerfen();
        MsgBox(QStringLiteral("Bitte wählen Sie zuerst eine Druckvorlage aus! (Extras/Optionen)"), mtInformation, mbOk);
        return false;
    }
    if (!ok)
        DruckFehlerZeigen(fehler);
    return ok;
}

void ExecScheckDruck()
{
    if (!GlobalDatabase)
        return;
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE Kontotyp<400"));
    q->Open();
    // A count gives one row even for an empty table, so the field can be read without checking for
    // a record.
    if (!k || q->GetDataSet()->Field(0).AsInteger() == 0) {
        MsgBox(QStringLiteral("Es sind noch keine Konten angelegt!"), mtInformation, mbOk);
        return;
    }
    TFormScheckDruck dlg(shell::MainWindow());
    // False starts the number at 1 each time the dialog is opened. The bank fields stay empty
    // until the user picks an account.
    dlg.NeuerScheck(false);
    dlg.exec();
}

} // namespace px::payments
