/*
 * Runs the dialog for entering or editing a payment order. ExecNeuerAuftrag picks a usable
 * account, puts kind, mode and IDs into the form, lets Initialisieren load it and shows it
 * modally; after OK it saves through Speichern. The model m holds the kind, sign, execution and
 * online state: widget handlers feed it and the refresh methods write its answers back, with
 * m_sperre silencing the handlers meanwhile. Online and offline accounts have separate panels, and
 * the loaders fill both. The EU and e-mail pages are hosted frames that bypass the form's own
 * checks and saving.
 */
#include "payments/frmNeuerAuftrag.h"
#include "payments/mail/frmPay.h"
#include "payments/print/uUeberweisungDruck.h"

#include "payments/frames/frmEUUeberweisung.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "bookings/centre/frmSplittbuchungsassistent.h"
#include "bookings/rules/uObjRegeln.h"
#include "controls/autocomplete/frmFrameIEAutovervollstaendigung.h"
#include "controls/inputs/FltInput.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/online/uDzoTextschluessel.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/settings/uObjUser.h"
#include "shell/commands/uHistory.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace px::payments {

namespace {

TFormNeuerAuftrag* g_offen = nullptr;

// These accessors return shared datasets with one current record each. A Seek in one method moves
// the record for the others, which is why the loaders below seek again after calling methods that
// look up accounts, bookings or addresses.
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
TDZOAdressen* Adressen() { return GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen); }
TDzoKategorie* Kategorien() { return GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie); }

const QString kNA = QStringLiteral("n/a");

// A field without a value shows "n/a" as its placeholder, never as text the user must type over.
void MitNA(QLineEdit* e, const QString& text)
{
    e->setPlaceholderText(kNA);
    e->setText(text == kNA ? QString() : text);
    // A name shown only, longer than its field, reads from its start, and whole in its tip.
    if (e->isReadOnly()) {
        e->setCursorPosition(0);
        e->setToolTip(e->text().trimmed());
    }
}

// What the user typed into a field, "n/a" counting as nothing.
QString Getippt(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    return t == kNA ? QString() : t;
}

// IDs 1 and 2 are reserved for split booking and transfer and have fixed texts; higher IDs are
// looked up. ID 0, a negative ID, one without a name or a missing category dataset gives kKeine.
QString KategorieText(int id)
{
    if (id == 1)
        return QStringLiteral("Splitbuchung");
    if (id == 2)
        return QStringLiteral("Umbuchung");
    const QString n = id > 0 && Kategorien() ? Kategorien()->GetKategorieName(id) : QString();
    return n.isEmpty() ? shell::kKeine : n;
}

// Reads the first ten characters, the length of a date in the input masks. Text that is no valid
// date gives 0, which EndeGeaendert takes as no end date.
double TextDatum(const QString& t)
{
    const QDate d = parseDate(t.left(10));
    return d.isValid() ? toDayNumber(d) : 0;
}

void NichtVerfuegbar(const QString& was)
{
    MsgBox(was + QStringLiteral(" ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
}

QLineEdit* Zeile(QWidget* parent, const QString& name, int max = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (max > 0)
        e->setMaxLength(max);
    return e;
}

} // namespace

// Prepares a pasted account number or bank code. Separators go before the words KTO and BLZ, so
// that "B.L.Z." is recognised too: "Kto. 123 456-78" becomes "Kto12345678" and then "12345678".
// From 20 characters on the text comes back unchanged.
QString ZwischenablageBereinigt(const QString& text)
{
    if (text.size() >= 20)
        return text;
    QString t = text;
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    t.remove(QStringLiteral("KTO"), Qt::CaseInsensitive).remove(QStringLiteral("BLZ"), Qt::CaseInsensitive);
    return t;
}

TFormNeuerAuftrag* OffenerAuftrag() { return g_offen; }

TFormNeuerAuftrag::TFormNeuerAuftrag(QWidget* parent) : shell::TPXForm(QStringLiteral("FormNeuerAuftrag"), parent)
{
    setWindowTitle(QStringLiteral("Neuen Auftrag erstellen"));
    Bauen();
    g_offen = this;
}

TFormNeuerAuftrag::~TFormNeuerAuftrag()
{
    // Only the registered form clears the pointer: if a second form was built meanwhile,
    // destroying the first must not hide the newer one.
    if (g_offen == this)
        g_offen = nullptr;
}

// Creates the widgets once and connects them; no data is read here. Handlers of the combo boxes,
// the dates and the offline purpose return early while m_sperre is set, and those on textEdited
// run only for user input, so the loaders can use setText freely.
void TFormNeuerAuftrag::Bauen()
{
    auto* haupt = new QVBoxLayout(this);
    tsetAuftrag = new QTabBar(this);
    tsetAuftrag->setObjectName(QStringLiteral("tsetAuftrag"));
    // The tab index is a fixed contract: 0 to 3 belong to online accounts, 4 and 5 to offline
    // ones. SeiteGeklickt switches on these numbers and AnsichtAktualisieren hides the group that
    // does not fit the account.
    for (const char* s : {"Ausgabe", "Einnahme", "EU-Überweisung", "E-Mail Zahlungsv.", "Ausgabe", "Einnahme"})
        tsetAuftrag->addTab(QString::fromUtf8(s));
    haupt->addWidget(tsetAuftrag);
    Seiten = new QStackedWidget(this);
    haupt->addWidget(Seiten);

    SeiteEintrag = new QWidget(Seiten);
    auto* eintrag = new QVBoxLayout(SeiteEintrag);
    eintrag->setContentsMargins(0, 0, 0, 0);
    Seiten->addWidget(SeiteEintrag);
    FrameEU = new TFrameEUUeberweisung(Seiten);
    FrameEU->setObjectName(QStringLiteral("FrameEUUeberweisung"));
    // The frame saves by itself and closes this dialog; the caller learns that it saved.
    connect(FrameEU, &TFrameEUUeberweisung::Gespeichert, this, [this] { FRahmenGespeichert = true; });
    SeiteEMail = new TframePay(Seiten);
    // The frame writes and mails on its own; the dialog then closes.
    connect(SeiteEMail, &TframePay::Fertig, this, [this](bool ok) {
        if (ok)
            accept();
        else
            reject();
    });
    Seiten->addWidget(FrameEU);
    Seiten->addWidget(SeiteEMail);

    // ---- online panel, laid out like a paper transfer form ----
    PanelOnlineAuftrag = new QFrame(SeiteEintrag);
    PanelOnlineAuftrag->setObjectName(QStringLiteral("PanelOnlineAuftrag"));
    PanelOnlineAuftrag->setFrameShape(QFrame::StyledPanel);
    PanelOnlineAuftrag->setAutoFillBackground(true);
    auto* on = new QGridLayout(PanelOnlineAuftrag);
    LbEmpfaenger = new QLabel(PanelOnlineAuftrag);
    EditEmpfaenger = Zeile(PanelOnlineAuftrag, QStringLiteral("EditEmpfaenger"), 27);
    btnEmpfaengerWahl = new QToolButton(PanelOnlineAuftrag);
    btnEmpfaengerWahl->setText(QStringLiteral("…"));
    on->addWidget(LbEmpfaenger, 0, 0, 1, 4);
    on->addWidget(EditEmpfaenger, 1, 0, 1, 3);
    on->addWidget(btnEmpfaengerWahl, 1, 3);
    LbEmpfKto = new QLabel(PanelOnlineAuftrag);
    EditEmpfKto = Zeile(PanelOnlineAuftrag, QStringLiteral("EditEmpfKto"), 10);
    EditEmpfBLZ = Zeile(PanelOnlineAuftrag, QStringLiteral("EditEmpfBLZ"), 8);
    btnBankSuche = new QToolButton(PanelOnlineAuftrag);
    btnBankSuche->setText(QStringLiteral("…"));
    on->addWidget(LbEmpfKto, 2, 0);
    on->addWidget(new QLabel(QStringLiteral(" Bankleitzahl "), PanelOnlineAuftrag), 2, 1);
    on->addWidget(EditEmpfKto, 3, 0);
    on->addWidget(EditEmpfBLZ, 3, 1);
    EditEmpfBank = Zeile(PanelOnlineAuftrag, QStringLiteral("EditEmpfBank"));
    EditEmpfBank->setReadOnly(true);
    on->addWidget(EditEmpfBank, 3, 2);
    on->addWidget(btnBankSuche, 3, 3);
    auto* waehrung = Zeile(PanelOnlineAuftrag, QStringLiteral("PickEditWaehrung"), 3);
    waehrung->setText(QStringLiteral("EUR"));
    waehrung->setReadOnly(true);
    EditBetrag = new controls::TFloatEdit(PanelOnlineAuftrag);
    EditBetrag->setObjectName(QStringLiteral("EditBetrag"));
    btnPlusMinus = new QToolButton(PanelOnlineAuftrag);
    btnPlusMinus->setObjectName(QStringLiteral("btnPlusMinus"));
    btnPlusMinus->setPopupMode(QToolButton::InstantPopup);
    on->addWidget(new QLabel(QStringLiteral(" Betrag "), PanelOnlineAuftrag), 4, 0);
    on->addWidget(waehrung, 5, 0);
    on->addWidget(EditBetrag, 5, 1);
    on->addWidget(btnPlusMinus, 5, 2);
    LbBetragsw = Zeile(PanelOnlineAuftrag, QStringLiteral("LbBetragsw"));
    LbBetragsw->setReadOnly(true);
    LbBetragsw->setFocusPolicy(Qt::NoFocus);
    on->addWidget(LbBetragsw, 5, 3);
    LbZweck = new QLabel(PanelOnlineAuftrag);
    EditVerwendungszweck1 = Zeile(PanelOnlineAuftrag, QStringLiteral("EditVerwendungszweck1"), 27);
    EditVerwendungszweck2 = Zeile(PanelOnlineAuftrag, QStringLiteral("EditVerwendungszweck2"), 27);
    on->addWidget(LbZweck, 6, 0, 1, 4);
    on->addWidget(EditVerwendungszweck1, 7, 0, 1, 4);
    on->addWidget(new QLabel(QStringLiteral(" noch Verwendungszweck "), PanelOnlineAuftrag), 8, 0, 1, 4);
    on->addWidget(EditVerwendungszweck2, 9, 0, 1, 4);
    LbAuftraggeber = new QLabel(PanelOnlineAuftrag);
    EditInhaber = Zeile(PanelOnlineAuftrag, QStringLiteral("EditInhaber"));
    EditInhKonto = Zeile(PanelOnlineAuftrag, QStringLiteral("EditInhKonto"), 10);
    for (QLineEdit* e : {EditInhaber, EditInhKonto})
        e->setReadOnly(true);
    btnKontoWahl = new QToolButton(PanelOnlineAuftrag);
    btnKontoWahl->setText(QStringLiteral("…"));
    on->addWidget(LbAuftraggeber, 10, 0, 1, 4);
    on->addWidget(EditInhaber, 11, 0, 1, 2);
    on->addWidget(EditInhKonto, 11, 2);
    on->addWidget(btnKontoWahl, 11, 3);
    EditInhBank = Zeile(PanelOnlineAuftrag, QStringLiteral("EditInhBank"));
    EditInhBLZ = Zeile(PanelOnlineAuftrag, QStringLiteral("EditInhBLZ"));
    EditAuftraggeberKontoName = Zeile(PanelOnlineAuftrag, QStringLiteral("EditAuftraggeberKontoName"));
    for (QLineEdit* e : {EditInhBank, EditInhBLZ, EditAuftraggeberKontoName}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    on->addWidget(EditInhBank, 12, 0);
    on->addWidget(EditInhBLZ, 12, 1);
    on->addWidget(EditAuftraggeberKontoName, 12, 2, 1, 2);
    on->addWidget(new QLabel(QStringLiteral("(Kreditinstitut)"), PanelOnlineAuftrag), 13, 0);
    on->addWidget(new QLabel(QStringLiteral("(Bankleitzahl)"), PanelOnlineAuftrag), 13, 1);
    on->addWidget(new QLabel(QStringLiteral("(Auftraggeberkonto)"), PanelOnlineAuftrag), 13, 2);
    // The bank names take the room the codes and amounts leave.
    for (const auto& [spalte, anteil] : {std::pair{0, 5}, {1, 2}, {2, 3}, {3, 1}})
        on->setColumnStretch(spalte, anteil);
    eintrag->addWidget(PanelOnlineAuftrag);

    // ---- offline panel ----
    PanelOfflineAuftrag = new QFrame(SeiteEintrag);
    PanelOfflineAuftrag->setObjectName(QStringLiteral("PanelOfflineAuftrag"));
    auto* off = new QGridLayout(PanelOfflineAuftrag);
    LbEmpfaengerOffline = new QLabel(QStringLiteral("Empfänger:"), PanelOfflineAuftrag);
    EditEmpfaengerOffline = Zeile(PanelOfflineAuftrag, QStringLiteral("EditEmpfaengerOffline"), 27);
    dtmDatumOffline = Zeile(PanelOfflineAuftrag, QStringLiteral("dtmDatumOffline"));
    dtmDatumOffline->setInputMask(QStringLiteral("99.99.9999"));
    EditBetragOffline = new controls::TFloatEdit(PanelOfflineAuftrag);
    EditBetragOffline->setObjectName(QStringLiteral("EditBetragOffline"));
    btnPlusMinusOffline = new QToolButton(PanelOfflineAuftrag);
    btnPlusMinusOffline->setObjectName(QStringLiteral("btnPlusMinusOffline"));
    // A plain click on this button flips the sign and only its arrow opens the menu, while the
    // online button opens the shared menu on each click.
    btnPlusMinusOffline->setPopupMode(QToolButton::MenuButtonPopup);
    editBuchNummer = Zeile(PanelOfflineAuftrag, QStringLiteral("editBuchNummer"), 20);
    EditVerwendungszweckOffline = new QPlainTextEdit(PanelOfflineAuftrag);
    EditVerwendungszweckOffline->setObjectName(QStringLiteral("EditVerwendungszweckOffline"));
    EditVerwendungszweckOffline->setTabChangesFocus(true);
    btnEditKategorie1Offline = Zeile(PanelOfflineAuftrag, QStringLiteral("btnEditKategorie1Offline"));
    btnEditKategorie2Offline = Zeile(PanelOfflineAuftrag, QStringLiteral("btnEditKategorie2Offline"));
    EditMwstSatzOffline = Zeile(PanelOfflineAuftrag, QStringLiteral("EditMwstSatzOffline"));
    LbKreditBuchungstyp = new QLabel(QStringLiteral("Buchungstyp:"), PanelOfflineAuftrag);
    PickEditKreditBuchungstyp = new QComboBox(PanelOfflineAuftrag);
    PickEditKreditBuchungstyp->setObjectName(QStringLiteral("PickEditKreditBuchungstyp"));
    int r = 0;
    const auto reihe = [&](const QString& label, QWidget* w, QWidget* neben = nullptr) {
        off->addWidget(new QLabel(label, PanelOfflineAuftrag), r, 0);
        off->addWidget(w, r, 1);
        if (neben)
            off->addWidget(neben, r, 2);
        ++r;
    };
    off->addWidget(LbEmpfaengerOffline, r, 0);
    off->addWidget(EditEmpfaengerOffline, r++, 1);
    reihe(QStringLiteral("Datum:"), dtmDatumOffline);
    reihe(QStringLiteral("Betrag:"), EditBetragOffline, btnPlusMinusOffline);
    reihe(QStringLiteral("Buchungs-Nr.:"), editBuchNummer);
    reihe(QStringLiteral("Verwendung:"), EditVerwendungszweckOffline);
    reihe(QStringLiteral("Kategorie:"), btnEditKategorie1Offline);
    reihe(QStringLiteral("Steuer:"), btnEditKategorie2Offline);
    reihe(QStringLiteral("Mwst-Satz:"), EditMwstSatzOffline);
    off->addWidget(LbKreditBuchungstyp, r, 0);
    off->addWidget(PickEditKreditBuchungstyp, r++, 1);
    eintrag->addWidget(PanelOfflineAuftrag);

    // ---- settings ----
    panelEinstellungen = new QFrame(SeiteEintrag);
    auto* ein = new QGridLayout(panelEinstellungen);
    LbDatum = new QLabel(QStringLiteral("Ausführungstag:"), panelEinstellungen);
    dtmDatum = Zeile(panelEinstellungen, QStringLiteral("dtmDatum"));
    dtmDatum->setInputMask(QStringLiteral("99.99.9999"));
    PickEditZeiteinheit = new QComboBox(panelEinstellungen);
    PickEditZeiteinheit->setObjectName(QStringLiteral("PickEditZeiteinheit"));
    CheckEditEndedatum = new QCheckBox(QStringLiteral("Endedatum:"), panelEinstellungen);
    DtmEndedatum = Zeile(panelEinstellungen, QStringLiteral("DtmEndedatum"));
    DtmEndedatum->setInputMask(QStringLiteral("99.99.9999"));
    cbTyp = new QComboBox(panelEinstellungen);
    cbTyp->setObjectName(QStringLiteral("cbTyp"));
    cbErinnern = new QComboBox(panelEinstellungen);
    cbErinnern->setObjectName(QStringLiteral("cbErinnern"));
    for (int i = 0; i <= 50; ++i)
        cbErinnern->addItem(QString::number(i));
    cbTextschluessel = new QComboBox(panelEinstellungen);
    cbTextschluessel->hide(); // filled and written, never shown
    ein->addWidget(LbDatum, 0, 0);
    ein->addWidget(dtmDatum, 0, 1);
    ein->addWidget(new QLabel(QStringLiteral("Zeiteinheit:"), panelEinstellungen), 0, 2);
    ein->addWidget(PickEditZeiteinheit, 0, 3);
    ein->addWidget(CheckEditEndedatum, 1, 2);
    ein->addWidget(DtmEndedatum, 1, 3);
    ein->addWidget(new QLabel(QStringLiteral("Ausführungsart:"), panelEinstellungen), 2, 0);
    ein->addWidget(cbTyp, 2, 1);
    ein->addWidget(new QLabel(QStringLiteral("Vorlaufzeit:"), panelEinstellungen), 2, 2);
    ein->addWidget(cbErinnern, 2, 3);
    eintrag->addWidget(panelEinstellungen);

    // ---- details ----
    PanelZusatz = new QFrame(SeiteEintrag);
    auto* zu = new QGridLayout(PanelZusatz);
    btnEditKategorie1 = Zeile(PanelZusatz, QStringLiteral("btnEditKategorie1"));
    btnEditKategorie2 = Zeile(PanelZusatz, QStringLiteral("btnEditKategorie2"));
    EditMwstSatz = Zeile(PanelZusatz, QStringLiteral("EditMwstSatz"));
    zu->addWidget(new QLabel(QStringLiteral("Kategorie:"), PanelZusatz), 0, 0);
    zu->addWidget(btnEditKategorie1, 0, 1);
    zu->addWidget(new QLabel(QStringLiteral("Steuerkategorie:"), PanelZusatz), 1, 0);
    zu->addWidget(btnEditKategorie2, 1, 1);
    zu->addWidget(new QLabel(QStringLiteral("Mwst-Satz:"), PanelZusatz), 0, 2);
    zu->addWidget(EditMwstSatz, 0, 3);
    eintrag->addWidget(PanelZusatz);
    // The tag tells the shared category methods which ID a field stands for: 1 writes
    // FKategorieID1, 2 writes FKategorieID2.
    for (QLineEdit* k : {btnEditKategorie1, btnEditKategorie1Offline})
        shell::SetTag(k, 1);
    for (QLineEdit* k : {btnEditKategorie2, btnEditKategorie2Offline})
        shell::SetTag(k, 2);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnUebernehmen = new QPushButton(QStringLiteral("Über&nehmen"), this);
    btnUebernehmen->setObjectName(QStringLiteral("btnUebernehmen"));
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    btnOK->setDefault(true);
    // The paper form of the order; nothing is saved.
    btnDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    btnDrucken->setObjectName(QStringLiteral("btnDrucken"));
    knoepfe->insertWidget(0, btnDrucken);
    connect(btnDrucken, &QPushButton::clicked, this, [this] { UeberweisungDrucken(*this); });
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnUebernehmen);
    knoepfe->addWidget(btnAbbrechen);
    haupt->addLayout(knoepfe);

    FrameIEAutovervollstaendigung1 = new controls::TFrameIEAutovervollstaendigung(this);
    FrameIEAutovervollstaendigung1->hide();
    connect(FrameIEAutovervollstaendigung1->DBGRidListe(), &QTableView::clicked, this, [this] {
        QWidget* input = FrameIEAutovervollstaendigung1->Input();
        TVXDataSet* d = FrameIEAutovervollstaendigung1->Daten();
        QString blz, kto;
        // BLZ and KontoNummer are read before DBGRidListeClick, because taking over the row may
        // move or close the list.
        if (d && !d->IsEmpty() && (input == EditEmpfaenger || input == EditEmpfaengerOffline)) {
            blz = d->FieldByName(QStringLiteral("BLZ")).AsString();
            kto = d->FieldByName(QStringLiteral("KontoNummer")).AsString();
        }
        FrameIEAutovervollstaendigung1->DBGRidListeClick();
        btnOK->setDefault(true);
        if (auto* e = qobject_cast<QLineEdit*>(input); e == EditEmpfaenger || e == EditEmpfaengerOffline)
            EmpfaengerUebernehmen(e->text(), blz, true, kto);
        else if (e)
            KategorieFeldExit(e);
    });

    // ---- behaviour ----
    auto* menu = new QMenu(this);
    QAction* splitten = menu->addAction(QStringLiteral("splitten"));
    QAction* aufheben = menu->addAction(QStringLiteral("Splitt aufheben"));
    connect(menu, &QMenu::aboutToShow, this, [this, aufheben] { aufheben->setVisible(mdSplitBuchung.Anzahl() > 0); });
    connect(splitten, &QAction::triggered, this, [this] { Splitten(); });
    connect(aufheben, &QAction::triggered, this, [this] { SplittAufheben(); });
    btnPlusMinus->setMenu(menu);
    btnPlusMinusOffline->setMenu(menu);
    connect(btnPlusMinusOffline, &QToolButton::clicked, this, [this] {
        m.Ausgabe = !m.Ausgabe;
        if (m.Online)
            AusfuehrungsartenFuellen();
        Vorzeichensetzen();
    });
    connect(tsetAuftrag, &QTabBar::tabBarClicked, this, [this](int i) { SeiteGeklickt(i); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { UebernehmenClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        FErgebnis = 0;
        reject();
    });
    connect(btnEmpfaengerWahl, &QToolButton::clicked, this, [this] { EmpfaengerWahl(); });
    connect(btnBankSuche, &QToolButton::clicked, this, [this] { BankSuche(); });
    connect(btnKontoWahl, &QToolButton::clicked, this, [this] { KontoWahl(); });
    // KontoLaden refills this box under m_sperre; without the guard, clear and addItems would each
    // write a passing text into m.Zeiteinheit.
    connect(PickEditZeiteinheit, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (m_sperre)
            return;
        m.Zeiteinheit = t;
        ArtBestimmen();
    });
    // clear reports an empty text, which is no choice. AusfuehrungsartWaehlen changes the
    // execution kind before ArtBestimmen runs, so ArtBestimmen compares against the already
    // changed value and would miss the pick; the comparison with vorher makes sure that the text
    // keys and the title follow it.
    connect(cbTyp, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (m_sperre || t.isEmpty())
            return;
        const int vorher = m.Ausfuehrungsart;
        m.AusfuehrungsartWaehlen(t);
        ArtBestimmen();
        if (vorher != m.Ausfuehrungsart) {
            SetAuftragsart(m.Art);
            // The title names the execution kind the user picked.
            TitelAktualisieren();
        }
    });
    connect(dtmDatum, &QLineEdit::editingFinished, this, [this] { DatumGeaendert(false); });
    connect(dtmDatumOffline, &QLineEdit::editingFinished, this, [this] { DatumGeaendert(true); });
    connect(DtmEndedatum, &QLineEdit::editingFinished, this, [this] { EndeGeaendert(); });
    connect(EditBetrag, &QLineEdit::textChanged, this, [this] {
        LbBetragsw->setText(germanLocale().toString(std::fabs(EditBetrag->Zahl()), 'f', 2));
    });
    // Digits typed by hand no longer describe the own account chosen in EmpfaengerWahl, so the
    // link in FGegenkontoID is dropped. setText runs only if the check changed the text, because
    // it throws the cursor to the end.
    for (QLineEdit* e : {EditEmpfKto, EditEmpfBLZ})
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            QString t = e->text();
            bool ok = true;
            ValidateEditDigits(t, true, 0, 99, ok);
            if (t != e->text())
                e->setText(t);
            FGegenkontoID = 0;
        });
    for (QLineEdit* e : {EditEmpfaenger, EditEmpfaengerOffline})
        connect(e, &QLineEdit::textEdited, this, [e] {
            QString t = e->text();
            int pos = e->cursorPosition(), len = 0;
            StripInvalidChars(t, pos, len);
            if (t != e->text()) {
                e->setText(t.left(27));
                e->setCursorPosition(std::min(pos, int(e->text().size())));
            }
        });
    for (QLineEdit* e : {EditVerwendungszweck1, EditVerwendungszweck2})
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            QString t = e->text();
            const int rc = m.Online ? CheckZweckZeichen(t, 27) : CleanZweckText(t, 27);
            if (rc != 0 || t != e->text())
                e->setText(t);
        });
    connect(EditVerwendungszweckOffline, &QPlainTextEdit::textChanged, this, [this] {
        if (m_sperre)
            return;
        m_offlineZweckGeaendert = true;
        const QString t = EditVerwendungszweckOffline->toPlainText();
        // QPlainTextEdit has no maximum length, so the limit of 216 is applied after each change.
        // The blocker keeps the shortened text from entering this handler again, and the cursor
        // goes to the end because setPlainText would leave it at the start.
        if (t.size() > 216) {
            QSignalBlocker b(EditVerwendungszweckOffline);
            EditVerwendungszweckOffline->setPlainText(t.left(216));
            EditVerwendungszweckOffline->moveCursor(QTextCursor::End);
        }
    });
    for (QWidget* w : std::initializer_list<QWidget*>{EditEmpfaenger, EditEmpfaengerOffline, EditEmpfKto, EditEmpfBLZ,
                                                       EditVerwendungszweck1, EditVerwendungszweck2, btnEditKategorie1,
                                                       btnEditKategorie2, btnEditKategorie1Offline, btnEditKategorie2Offline,
                                                       EditBetrag, EditBetragOffline, editBuchNummer})
        w->installEventFilter(this);
}

// ---- state ----

double TFormNeuerAuftrag::AktivesDatum() const { return TextDatum(m.Online ? dtmDatum->text() : dtmDatumOffline->text()); }
// The amount has no sign here; the direction lies in m.Ausgabe alone.
double TFormNeuerAuftrag::Betrag() const { return std::fabs(m.Online ? EditBetrag->Zahl() : EditBetragOffline->Zahl()); }

// Sums the parts with their signs. It is 0 both for no parts and for parts that cancel out, which
// is why Pruefen passes HatSplitts beside it.
double TFormNeuerAuftrag::SplittSumme() const
{
    double s = 0;
    for (const auto& t : mdSplitBuchung.Teile())
        s += t.BetragEUR;
    return s;
}

// Loads the text keys that fit the order kind and makes that kind the current one. With bank
// execution a scheduled order uses type 13 and a standing order type 11; with any other execution
// they use the plain type of their direction, so a Termin with m.Ausgabe true loads type 1 and
// with false type 2. Other kinds, such as EU, leave type 0 and an empty list. m.Ausfuehrungsart
// and m.Ausgabe must therefore be set before the call.
void TFormNeuerAuftrag::SetAuftragsart(int art)
{
    int typ = 0, vorwahl = -1;
    if (art == Auftragsart::Ueberweisung) {
        typ = 1;
        vorwahl = 0;
    } else if (art == Auftragsart::Lastschrift) {
        typ = 2;
        vorwahl = 1;
    } else if (art == Auftragsart::Termin || art == Auftragsart::Dauer) {
        typ = m.Ausfuehrungsart == Ausfuehrung::Bank ? (art == Auftragsart::Termin ? 13 : 11) : (m.Ausgabe ? 1 : 2);
        vorwahl = 0;
    }
    cbTextschluessel->clear();
    QList<QPair<QString, TInteger>> liste;
    if (typ > 0 && GlobalDatabase)
        if (auto* ts = GlobalDzoAs<TDZOTextschluessel>(GlobalDzo::Textschluessel); ts && ts->GetTextschluesselListe(typ, liste))
            for (const auto& p : liste)
                cbTextschluessel->addItem(p.first, p.second.Zweistellig());
    // Preselects the first key, or the second for a debit. A debit wants index 1, so a list with
    // one entry gives -1 and Eingabe then leaves TextSchluessel alone.
    cbTextschluessel->setCurrentIndex(vorwahl < cbTextschluessel->count() ? vorwahl : -1);
    m.Art = art;
}

// Empties both panels and drops the category and payee IDs. Dates, split parts, VAT rates and
// FGegenkontoID are not touched here.
void TFormNeuerAuftrag::FelderLeeren()
{
    FKategorieID1 = FKategorieID2 = 0;
    for (QLineEdit* k : {btnEditKategorie1, btnEditKategorie2, btnEditKategorie1Offline, btnEditKategorie2Offline}) {
        k->setText(shell::kKeine);
        k->setEnabled(true);
    }
    FEmpfAdressID = 0;
    EditEmpfaenger->clear();
    EditEmpfaengerOffline->clear();
    MitNA(EditEmpfKto, QString());
    MitNA(EditEmpfBLZ, QString());
    MitNA(EditEmpfBank, QString());
    EditVerwendungszweck1->clear();
    EditVerwendungszweck2->clear();
    {
        QSignalBlocker b(EditVerwendungszweckOffline);
        EditVerwendungszweckOffline->clear();
    }
    m_offlineZweckGeaendert = false;
    LbBetragsw->setText(QStringLiteral("0,00"));
    EditBetrag->SetZahl(0);
    EditBetragOffline->SetZahl(0);
    cbErinnern->setCurrentIndex(std::clamp(ObjUser().GetVorlauf(), 0, 50));
    editBuchNummer->clear();
}

// Brings the form into the state for m.Art, m.Modus and FDatensatzID, which must be set first.
// With leeren the fields are emptied and the record, if there is one, is loaded; without it the
// input stays and only the account view is rebuilt, as after a tab or account change. datumSetzen
// puts today into both date fields, except for a standing order whose input is kept.
void TFormNeuerAuftrag::Initialisieren(bool leeren, bool datumSetzen)
{
    FEmpfaengerGeladen = false;
    m.Ausgabe = true;
    m_sperre = true;
    switch (m.Art) {
    case Auftragsart::Ueberweisung:
        PickEditZeiteinheit->setCurrentText(kEinmalig);
        break;
    case Auftragsart::Lastschrift:
        PickEditZeiteinheit->setCurrentText(kEinmalig);
        m.Ausgabe = false;
        break;
    case Auftragsart::Termin:
        PickEditZeiteinheit->setCurrentText(kEinmalig);
        break;
    case Auftragsart::Dauer:
        if (leeren)
            m.Zeiteinheit = kJedenMonat;
        break;
    default:
        break;
    }
    // Kinds 1 to 3 are transfer, debit and scheduled order, as the help table in
    // AnsichtAktualisieren lists them, and these run once. The combo handler is silenced at this
    // point, so the model gets the unit directly.
    if (m.Art <= 3)
        m.Zeiteinheit = kEinmalig;
    if (datumSetzen && !(m.Art == Auftragsart::Dauer && !leeren)) {
        dtmDatum->setText(formatDate(nowDayNumber()));
        dtmDatumOffline->setText(formatDate(nowDayNumber()));
    }
    m_sperre = false;
    bool geladen = false;
    if (leeren) {
        FelderLeeren();
        // FDatensatzID has two meanings: for scheduled and standing orders being edited or carried
        // out it is a schedule, otherwise a booking. Mixing them up would load an unrelated record
        // with the same number.
        if (FDatensatzID > 0) {
            if (m.Modus == Modus::Bearbeiten || m.Modus == Modus::Ausfuehren) {
                if (m.Art == Auftragsart::Termin || m.Art == Auftragsart::Dauer)
                    TerminLaden(FDatensatzID);
                else
                    BuchungLaden(FDatensatzID, true);
                geladen = true;
            } else if (m.Modus == Modus::AusBuchung) {
                BuchungLaden(FDatensatzID, true);
                geladen = true;
            }
        }
    }
    // Both loaders call KontoLaden themselves with the account of the record, so it runs here only
    // when no record was loaded.
    if (!geladen)
        KontoLaden();
    const bool aus = m.Modus == Modus::Ausfuehren;
    for (QWidget* w : std::initializer_list<QWidget*>{dtmDatum, PickEditZeiteinheit, cbTyp, CheckEditEndedatum, DtmEndedatum,
                                                       cbErinnern})
        w->setEnabled(!aus);
    // This does not loop: SeiteGeklickt calls Initialisieren back only for the entry pages, and
    // there it has set the kind to transfer or debit before.
    if (m.Art == Auftragsart::EU || m.Art == Auftragsart::EMail)
        SeiteGeklickt(m.Art == Auftragsart::EU ? 2 : 3);
}

// Shows the own account FKontoID and derives from it what the form allows: the online state, the
// default VAT rate and the units its bank accepts. If the account is not found, the first one of
// the dataset replaces it and FKontoID changes with it. The method ends in AnsichtAktualisieren,
// so callers need no refresh for these parts.
void TFormNeuerAuftrag::KontoLaden()
{
    TDzoKontoIntern* k = Konten();
    if (!k->Seek(FKontoID)) {
        k->First();
        FKontoID = k->GetID();
    }
    const QString blz = k->GetBLZ().trimmed();
    const QString bank = blz.isEmpty() ? QString() : shell::GetBankname(blz);
    MitNA(EditInhBank, bank.isEmpty() ? QString() : QStringLiteral(" ") + bank);
    MitNA(EditInhBLZ, bank.isEmpty() ? QString() : QStringLiteral(" ") + blz);
    const QString nr = k->GetKontonummer();
    MitNA(EditInhKonto, nr);
    EditAuftraggeberKontoName->setText(QStringLiteral(" ") + k->GetKontoname());
    EditAuftraggeberKontoName->setCursorPosition(0);
    // Address ID, VAT rate and online state are taken before the address lookup, and the account
    // is sought again after it, so a moved record cannot mix two accounts.
    const int adresse = k->GetAdressID();
    const double mwst = k->GetMwstVorgabe();
    m.Online = k->GetOnlineZugang() > 0;
    EditInhaber->setText(adresse > 0 ? Adressen()->GetSpeichernUnterByID(adresse) : QString());
    k->Seek(FKontoID);
    if (mwst > 0) {
        EditMwstSatz->setText(germanLocale().toString(mwst, 'f', 2));
        EditMwstSatzOffline->setText(EditMwstSatz->text());
    }
    // The former unit is kept if the bank of the new account offers it, otherwise monthly is
    // chosen and the user is told. Filling runs under m_sperre, since addItems would report its
    // first entry as if the user had picked it.
    const QString vorher = m.Zeiteinheit;
    const QStringList liste = Zeiteinheiten(EditInhBank->text());
    m_sperre = true;
    PickEditZeiteinheit->clear();
    PickEditZeiteinheit->addItems(liste);
    m_sperre = false;
    if (liste.contains(vorher)) {
        m_sperre = true;
        PickEditZeiteinheit->setCurrentText(vorher);
        m_sperre = false;
    } else {
        m_sperre = true;
        PickEditZeiteinheit->setCurrentText(kJedenMonat);
        m_sperre = false;
        m.Zeiteinheit = kJedenMonat;
        MsgBox(kMeldungZeiteinheit, mtInformation, mbOk);
        PickEditZeiteinheit->setFocus();
    }
    AnsichtAktualisieren();
}

// Refreshes what depends on account and sign. The order matters: the sign sets labels and text
// keys first, AusfuehrungsartenFuellen then lets the model work out the execution list, and the
// visibility of PanelZusatz reads m.Ausfuehrungsart after that.
void TFormNeuerAuftrag::AnsichtAktualisieren()
{
    Vorzeichensetzen();
    TDzoKontoIntern* k = Konten();
    const bool kredit = !m.Online && k->GetKontoTypByID(FKontoID) == KontoTyp::Kredit;
    LbKreditBuchungstyp->setVisible(kredit);
    PickEditKreditBuchungstyp->setVisible(kredit);
    if (kredit) {
        PickEditKreditBuchungstyp->clear();
        k->Seek(FKontoID);
        // A credit account without a linked account offers five types, one with a linked account
        // only fees and special payment, so GetGegenkontoID 0 gives five entries and 7 gives two.
        // The refill starts again at the first entry.
        if (k->GetGegenkontoID() <= 0)
            PickEditKreditBuchungstyp->addItems({QStringLiteral("Gebühren"), QStringLiteral("Kreditsumme"), QStringLiteral("Sonderzahlung"),
                                                 QStringLiteral("Zahlung"), QStringLiteral("Zinsen")});
        else
            PickEditKreditBuchungstyp->addItems({QStringLiteral("Gebühren"), QStringLiteral("Sonderzahlung")});
        PickEditKreditBuchungstyp->setCurrentIndex(0);
    }
    AusfuehrungsartenFuellen();
    PanelOnlineAuftrag->setVisible(m.Online);
    PanelOfflineAuftrag->setVisible(!m.Online);
    dtmDatum->setVisible(m.Online);
    LbDatum->setVisible(m.Online);
    PanelZusatz->setVisible(m.Online && m.Ausfuehrungsart != Ausfuehrung::Bank);
    for (int i = 0; i < 6; ++i)
        tsetAuftrag->setTabVisible(i, m.Online ? i <= 3 : i >= 4);
    static const char* hilfe[] = {"FormNeuerAuftrag_Ueberweisung", "FormNeuerAuftrag_Lastschrift", "FormNeuerAuftrag_Terminauftrag",
                                  "FormNeuerAuftrag_Dauerauftrag"};
    if (m.Art >= 1 && m.Art <= 4)
        setProperty("helpTopic", QString::fromLatin1(hilfe[m.Art - 1]));
    TitelAktualisieren();
}

// Shows m.Ausgabe on the form: the letter on both sign buttons, the colour of the paper form and
// the names of the two parties. For income the other party becomes the payer and the own account
// the recipient. Online it also reloads the text keys, because for scheduled orders without bank
// execution their type depends on the sign.
void TFormNeuerAuftrag::Vorzeichensetzen()
{
    const bool aus = m.Ausgabe;
    btnPlusMinus->setText(aus ? QStringLiteral("S") : QStringLiteral("H"));
    btnPlusMinusOffline->setText(btnPlusMinus->text());
    QPalette p = PanelOnlineAuftrag->palette();
    p.setColor(QPalette::Window, aus ? QColor(0xFF, 0xF7, 0xE2) : QColor(0xDB, 0xF0, 0xF2));
    PanelOnlineAuftrag->setPalette(p);
    LbEmpfaenger->setText(aus ? QStringLiteral(" Empfänger: Name, Vorname/Firma (max. 27 Stellen) ")
                              : QStringLiteral(" Zahlungspflichtiger: Name, Vorname/Firma (max. 27 Stellen) "));
    LbAuftraggeber->setText(aus ? QStringLiteral(" Auftraggeber ") : QStringLiteral(" Empfänger "));
    LbEmpfKto->setText(aus ? QStringLiteral(" Konto-Nr. des Empfängers ") : QStringLiteral(" Konto-Nr. des Zahlungspflichtigen "));
    LbZweck->setText(aus ? QStringLiteral(" Verwendungszweck (nur für Empfänger) ")
                         : QStringLiteral(" Verwendungszweck (nur für Zahlungspflichtigen) "));
    LbEmpfaengerOffline->setText(aus ? QStringLiteral("Empfänger:") : QStringLiteral("Auftraggeber:"));
    if (m.Online)
        SetAuftragsart(m.Art);
}

// Hands the date, the shown list and its selection to the model, lets the model rework them and
// writes the result back. The box is refilled under m_sperre; otherwise clear and addItems would
// look like a choice by the user and change the execution kind.
void TFormNeuerAuftrag::AusfuehrungsartenFuellen()
{
    m.Datum = AktivesDatum();
    m.AusfuehrungsIndex = cbTyp->currentIndex();
    if (cbTyp->count() == 0)
        m.AusfuehrungsIndex = -1;
    m.AusfuehrungsListe.clear();
    for (int i = 0; i < cbTyp->count(); ++i)
        m.AusfuehrungsListe << cbTyp->itemText(i);
    m.AusfuehrungsartenFuellen();
    m_sperre = true;
    cbTyp->clear();
    cbTyp->addItems(m.AusfuehrungsListe);
    cbTyp->setCurrentIndex(m.AusfuehrungsIndex);
    m_sperre = false;
}

void TFormNeuerAuftrag::TitelAktualisieren()
{
    const TTitel t = m.Titel();
    if (t.Seite >= 0 && t.Seite < tsetAuftrag->count()) {
        tsetAuftrag->setTabText(t.Seite, t.Caption);
        QSignalBlocker b(tsetAuftrag);
        tsetAuftrag->setCurrentIndex(t.Seite);
    }
    if (windowTitle() != t.Titel)
        setWindowTitle(t.Titel);
    btnOK->setText(t.OkCaption);
    CheckEditEndedatum->setVisible(m.EndeSichtbar || m.Art == Auftragsart::Dauer);
    DtmEndedatum->setVisible(CheckEditEndedatum->isVisible());
}

// Lets the model decide anew which order kind the date, unit and execution choice amount to.
// Unlike AusfuehrungsartenFuellen it can end in another kind, so title, end date fields and
// details panel are adjusted afterwards. It reads the widgets, not earlier model values; set date
// and unit there before calling it.
void TFormNeuerAuftrag::ArtBestimmen()
{
    m.Datum = AktivesDatum();
    m.Zeiteinheit = PickEditZeiteinheit->currentText();
    m.AusfuehrungsListe.clear();
    for (int i = 0; i < cbTyp->count(); ++i)
        m.AusfuehrungsListe << cbTyp->itemText(i);
    m.AusfuehrungsIndex = cbTyp->currentIndex();
    const int ausfVorher = m.Ausfuehrungsart;
    const bool geaendert = m.ArtBestimmen();
    m_sperre = true;
    cbTyp->clear();
    cbTyp->addItems(m.AusfuehrungsListe);
    cbTyp->setCurrentIndex(m.AusfuehrungsIndex);
    m_sperre = false;
    if (m.Online)
        PanelZusatz->setVisible(m.Ausfuehrungsart != Ausfuehrung::Bank);
    if (geaendert)
        TitelAktualisieren();
    CheckEditEndedatum->setVisible(m.EndeSichtbar);
    DtmEndedatum->setVisible(m.EndeSichtbar);
    if (ausfVorher != m.Ausfuehrungsart)
        SetAuftragsart(m.Art);
}

void TFormNeuerAuftrag::DatumGeaendert(bool offline)
{
    if (m_sperre)
        return;
    if (offline) {
        m_sperre = true;
        dtmDatum->setText(dtmDatumOffline->text());
        m_sperre = false;
    }
    ArtBestimmen();
    EndeGeaendert();
}

// Keeps the end date at least one day after the order date. Whole days are compared, so an order
// on day 45000 with the same end day gets 45001 and a message. An unreadable end date counts as 0
// and is left alone, and without a shown and ticked box nothing is checked.
void TFormNeuerAuftrag::EndeGeaendert()
{
    if (!CheckEditEndedatum->isVisible() || !CheckEditEndedatum->isChecked())
        return;
    const double ende = TextDatum(DtmEndedatum->text()), datum = AktivesDatum();
    if (ende > 0 && std::floor(ende) <= std::floor(datum)) {
        DtmEndedatum->setText(formatDate(datum + 1));
        MsgBox(QStringLiteral("Das Endedatum darf nicht vor dem Ausführungsdatum liegen!"), mtInformation, mbOk);
    }
}

// Switches the page after a tab click, or from Initialisieren for the hosted frames. The entry
// pages set the kind and rebuild the form with the input kept; pages 0 and 4, and 1 and 5, are the
// online and offline forms of the same kind. m_sperre goes back to its former value rather than to
// false, so a caller that holds it would keep it.
void TFormNeuerAuftrag::SeiteGeklickt(int seite)
{
    const bool vorher = m_sperre;
    m_sperre = true;
    // The hosted frames bring their own buttons.
    for (QPushButton* b : {btnOK, btnUebernehmen, btnAbbrechen})
        b->setVisible(seite != 2 && seite != 3);
    switch (seite) {
    case 0:
    case 4:
        Seiten->setCurrentWidget(SeiteEintrag);
        m.Ausgabe = true;
        SetAuftragsart(Auftragsart::Ueberweisung);
        m_sperre = vorher;
        Initialisieren(false, true);
        return;
    case 1:
    case 5:
        Seiten->setCurrentWidget(SeiteEintrag);
        SetAuftragsart(Auftragsart::Lastschrift);
        m_sperre = vorher;
        Initialisieren(false, true);
        return;
    case 2:
        m.Art = Auftragsart::EU;
        setWindowTitle(QStringLiteral("EU-Überweisung"));
        Seiten->setCurrentWidget(FrameEU);
        FrameEU->Init();
        FrameEU->SetKontoID(FKontoID);
        FrameEU->edtEmpfName->setFocus();
        break;
    case 3:
        m.Art = Auftragsart::EMail;
        setWindowTitle(QStringLiteral("E-Mail-Zahlungsvorlage"));
        Seiten->setCurrentWidget(SeiteEMail);
        SeiteEMail->SetKontoID(FKontoID);
        SeiteEMail->Init();
        break;
    default:
        break;
    }
    QSignalBlocker b(tsetAuftrag);
    tsetAuftrag->setCurrentIndex(seite);
    m_sperre = vorher;
}

// ---- filling ----

void TFormNeuerAuftrag::BuchungLaden(int buchungId, bool mitKonto)
{
    // Fills the form from a booking. With mitKonto the booking's own account and payee come too;
    // without it only the remaining values are taken over, as EmpfaengerUebernehmen does with a
    // payee's last booking. An ID of 0 or one not found leaves the form unchanged.
    TDzoBuchung* b = Buchungen();
    if (buchungId <= 0 || !b->Seek(buchungId))
        return;
    if (mitKonto) {
        FKontoID = b->GetKontoID();
        KontoLaden();
        // KontoLaden and EmpfaengerUebernehmen move shared records, the latter even in this
        // booking dataset, so the booking is sought again after each. The false argument keeps
        // EmpfaengerUebernehmen from loading the payee's last booking over this one.
        b->Seek(buchungId);
        EmpfaengerUebernehmen(b->GetEmpfaenger(), b->GetEmpfBLZ(), false, b->GetEmpfKontonummer());
        b->Seek(buchungId);
    }
    FKategorieID1 = b->GetKategorieID1();
    FKategorieID2 = b->GetKategorieID2();
    btnEditKategorie1->setText(KategorieText(FKategorieID1));
    btnEditKategorie1Offline->setText(btnEditKategorie1->text());
    btnEditKategorie2->setText(KategorieText(FKategorieID2));
    btnEditKategorie2Offline->setText(btnEditKategorie2->text());
    FEmpfAdressID = b->GetEmpfAdressID();
    const QString zweck = b->GetVerwendungszweck1bis8();
    EditVerwendungszweck1->setText(GetZweckZeile(0, zweck));
    EditVerwendungszweck2->setText(GetZweckZeile(1, zweck));
    // An offline booking keeps its whole purpose: every line is loaded and saved back as it was.
    {
        QSignalBlocker sb(EditVerwendungszweckOffline);
        EditVerwendungszweckOffline->setPlainText(zweck);
    }
    m_offlineZweckGeaendert = false;
    const double betrag = b->GetBetragEUR();
    // The fields show the amount without sign, and the sign becomes m.Ausgabe: -49.90 is an
    // expense shown as 49.90, while 0 counts as income. A plain transfer or debit whose kind
    // contradicts the sign changes to the other kind.
    m.Ausgabe = toCents(betrag) < 0;
    if (m.Art == Auftragsart::Ueberweisung && !m.Ausgabe)
        m.Art = Auftragsart::Lastschrift;
    else if (m.Art == Auftragsart::Lastschrift && m.Ausgabe)
        m.Art = Auftragsart::Ueberweisung;
    EditBetrag->SetZahl(std::fabs(betrag));
    EditBetragOffline->SetZahl(std::fabs(betrag));
    if (b->GetMwstSatz() > 0) {
        EditMwstSatz->setText(germanLocale().toString(b->GetMwstSatz(), 'f', 2));
        EditMwstSatzOffline->setText(EditMwstSatz->text());
    }
    editBuchNummer->setText(b->GetBuchNummer());
    dtmDatumOffline->setText(formatDate(b->GetValuta()));
    auto* ak = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
    // Only a booking with an outbox order sets the online date from its value date. For an online
    // account without one the date already in the field stays; offline both fields show the same
    // date.
    if (ak && ak->SeekByBuchungID(buchungId) > 0) {
        dtmDatum->setText(formatDate(b->GetValuta()));
        if (m.Modus == Modus::Bearbeiten) {
            for (QWidget* w : std::initializer_list<QWidget*>{PickEditZeiteinheit, cbTyp, CheckEditEndedatum, DtmEndedatum, cbErinnern})
                w->setEnabled(false);
            cbTextschluessel->setCurrentIndex(cbTextschluessel->findData(ak->GetTextSchluessel()));
        }
    } else if (!m.Online)
        dtmDatum->setText(dtmDatumOffline->text());
    // Old parts must go before new ones are loaded. Parts come along if the takeover rule for
    // splits is active, or when a split booking itself is edited.
    mdSplitBuchung.Leeren();
    if (bookings::TObjRegeln::UebernahmeSplittAktiv() || (m.Modus == Modus::Bearbeiten && FKategorieID1 == 1))
        bookings::LadeSplittTeile(buchungId, mdSplitBuchung);
    // Category 1 means split, so without parts a new order may not keep it and falls back to none.
    // Category 2, the transfer, is dropped in the same way unless the takeover rule for categories
    // is active.
    if (mdSplitBuchung.Anzahl() > 0)
        KategorienSplitt(true);
    else if (m.Modus != Modus::Bearbeiten && FKategorieID1 == 1)
        FKategorieID1 = 0;
    if (m.Modus != Modus::Bearbeiten && !bookings::TObjRegeln::UebernahmeKategorieAktiv() && FKategorieID1 == 2)
        FKategorieID1 = 0;
    if (FKategorieID1 == 0) {
        btnEditKategorie1->setText(shell::kKeine);
        btnEditKategorie1Offline->setText(shell::kKeine);
    }
    Vorzeichensetzen();
    AusfuehrungsartenFuellen();
    TitelAktualisieren();
}

// Fills the form from a stored schedule, for scheduled and standing orders. The shared schedule
// record is sought again after KontoLaden and EmpfaengerUebernehmen, and the payee's last booking
// is not taken over, since the schedule brings its own values.
void TFormNeuerAuftrag::TerminLaden(int terminId)
{
    auto* t = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    if (terminId <= 0 || !t->Seek(terminId))
        return;
    FKontoID = t->GetKontoId();
    KontoLaden();
    t->Seek(terminId);
    FGegenkontoID = t->GetGegenkontoID();
    FEmpfAdressID = t->GetEmpfAdressID();
    const QString name = t->GetEmpfaenger(), blz = t->GetEmpfBLZ(), kto = t->GetEmpfKontonummer();
    EmpfaengerUebernehmen(name, blz, false, kto);
    t->Seek(terminId);
    // The address stored with the schedule wins over the one found by name; the found one serves
    // only when the schedule has none.
    FEmpfAdressID = t->GetEmpfAdressID() > 0 ? t->GetEmpfAdressID() : FEmpfAdressID;
    m_sperre = true;
    dtmDatum->setText(formatDate(t->GetNextTermin()));
    dtmDatumOffline->setText(dtmDatum->text());
    m_sperre = false;
    FKategorieID1 = t->GetKategorieID1();
    FKategorieID2 = t->GetKategorieID2();
    btnEditKategorie1->setText(KategorieText(FKategorieID1));
    btnEditKategorie1Offline->setText(btnEditKategorie1->text());
    btnEditKategorie2->setText(KategorieText(FKategorieID2));
    btnEditKategorie2Offline->setText(btnEditKategorie2->text());
    EditEmpfaenger->setText(name);
    EditEmpfaengerOffline->setText(name);
    cbErinnern->setCurrentIndex(std::clamp(t->GetVorlaufzeit(), 0, 50));
    const QString zweck = t->GetVerwendungszweck1bis8();
    EditVerwendungszweck1->setText(GetZweckZeile(0, zweck));
    EditVerwendungszweck2->setText(GetZweckZeile(1, zweck));
    {
        QSignalBlocker sb(EditVerwendungszweckOffline);
        EditVerwendungszweckOffline->setPlainText(zweck);
    }
    const double betrag = t->GetBetragEUR();
    m.Ausgabe = toCents(betrag) < 0;
    EditBetrag->SetZahl(std::fabs(betrag));
    EditBetragOffline->SetZahl(std::fabs(betrag));
    EditMwstSatz->setText(germanLocale().toString(t->GetMWSTSatz(), 'f', 2));
    EditMwstSatzOffline->setText(EditMwstSatz->text());
    FNachfragen = t->GetNachfragen();
    if (m.Modus == Modus::Bearbeiten || m.Modus == Modus::Ausfuehren) {
        // An interval with no matching entry gives an empty text, and the unit chosen by
        // KontoLaden then stays. The model is written by hand because the handler is silenced.
        const QString z = ZeiteinheitAus(t->GetWocheMonat(), t->GetTurnus());
        if (!z.isEmpty()) {
            m_sperre = true;
            PickEditZeiteinheit->setCurrentText(z);
            m_sperre = false;
            m.Zeiteinheit = z;
        }
        CheckEditEndedatum->setChecked(t->GetEndDatum() > 0);
        DtmEndedatum->setText(t->GetEndDatum() > 0 ? formatDate(t->GetEndDatum()) : QString());
    }
    mdSplitBuchung.Leeren();
    if (TVXDataSet* d = t->QtSplits(terminId)) {
        for (d->First(); !d->Eof(); d->Next()) {
            bookings::TSplittTeil teil;
            teil.BetragEUR = d->FieldByName(QStringLiteral("BetragEUR")).AsFloat();
            teil.Verwendungszweck1bis8 = d->FieldByName(QStringLiteral("Verwendungszweck1bis8")).AsString();
            teil.MwstSatz = d->FieldByName(QStringLiteral("MWSTSatz")).AsFloat();
            for (int n = 0; n < 5; ++n) {
                teil.KategorieID[size_t(n)] = d->FieldByName(QStringLiteral("KategorieID%1").arg(n + 1)).AsInteger();
                teil.Kategorie[size_t(n)] = d->FieldByName(QStringLiteral("Kategorie%1").arg(n + 1)).AsString();
            }
            teil.Empfaenger = d->FieldByName(QStringLiteral("Empfaenger")).AsString();
            teil.Art = d->FieldByName(QStringLiteral("Art")).AsInteger();
            mdSplitBuchung.Anhaengen(teil);
        }
    }
    if (mdSplitBuchung.Anzahl() > 0)
        KategorienSplitt(true);
    ArtBestimmen();
    Vorzeichensetzen();
    TitelAktualisieren();
}

// Lays given values over an initialised form; only keys that exist change a field. The address
// comes first, so that explicit payee, account and bank keys can override what it brought. Texts
// set by code raise no focus or editing events, which is why the bank name and order kind are
// refreshed by hand.
void TFormNeuerAuftrag::Vorbelegen(const tKeyValueBearbeitung& l)
{
    const auto hat = [&](const char* k) { return l.KeyExists(QString::fromLatin1(k)); };
    if (hat("EmpfAdressID")) {
        const int id = l.GetInteger(QStringLiteral("EmpfAdressID"));
        const QString name = id > 0 ? Adressen()->GetSpeichernUnterByID(id) : QString();
        if (!name.isEmpty() && Adressen()->Seek(id)) {
            QString blz = Adressen()->GetBLZ1(), kto = Adressen()->GetKontonummer1(), leer;
            // The bank details used in the address's last booking are preferred to those stored
            // with the address; if that booking has none to give, the stored ones stay.
            const int letzte = Adressen()->GetBuchungID();
            QString b2, k2;
            if (letzte > 0 && Buchungen()->GetEmpfaengerDaten(letzte, leer, b2, k2)) {
                blz = b2;
                kto = k2;
            }
            FEmpfAdressID = id;
            EditEmpfBLZ->setText(blz);
            EditEmpfKto->setText(kto);
            EditEmpfBLZExit();
            EditEmpfaenger->setText(name.left(27));
            EditEmpfaengerOffline->setText(name.left(27));
        }
    }
    if (hat("Empfaenger")) {
        EditEmpfaenger->setText(l.GetString(QStringLiteral("Empfaenger")).left(27));
        EditEmpfaengerOffline->setText(EditEmpfaenger->text());
    }
    if (hat("EmpfKontonummer"))
        EditEmpfKto->setText(l.GetString(QStringLiteral("EmpfKontonummer")));
    if (hat("EmpfBLZ")) {
        EditEmpfBLZ->setText(l.GetString(QStringLiteral("EmpfBLZ")));
        EditEmpfBLZExit();
    }
    if (hat("BetragEur")) {
        const double b = std::fabs(l.GetFloat(QStringLiteral("BetragEur"), 0));
        EditBetrag->SetZahl(b);
        EditBetragOffline->SetZahl(b);
    }
    if (hat("Verwendungszweck1bis8")) {
        const QString z = l.GetString(QStringLiteral("Verwendungszweck1bis8"));
        EditVerwendungszweckOffline->setPlainText(z);
        EditVerwendungszweck1->setText(PadVerwendungszweck(z));
        EditVerwendungszweck2->setText(PadVerwendungszweck(z.mid(27)));
    }
    if (hat("Zeiteinheit"))
        PickEditZeiteinheit->setCurrentText(l.GetString(QStringLiteral("Zeiteinheit")));
    if (hat("Buchungsdatum")) {
        const QString d = formatDate(double(l.GetInteger(QStringLiteral("Buchungsdatum"))));
        dtmDatum->setText(d);
        dtmDatumOffline->setText(d);
        ArtBestimmen();
    }
    if (hat("EndDatum")) {
        CheckEditEndedatum->setChecked(true);
        DtmEndedatum->setText(formatDate(double(l.GetInteger(QStringLiteral("EndDatum")))));
    }
    if (hat("Vorlaufzeit"))
        cbErinnern->setCurrentIndex(std::clamp(l.GetInteger(QStringLiteral("Vorlaufzeit")), 0, 50));
    for (int n = 1; n <= 2; ++n) {
        const QString idKey = QStringLiteral("KategorieID%1").arg(n), textKey = QStringLiteral("Kategorie%1").arg(n);
        int& id = n == 1 ? FKategorieID1 : FKategorieID2;
        QLineEdit* on = n == 1 ? btnEditKategorie1 : btnEditKategorie2;
        QLineEdit* off = n == 1 ? btnEditKategorie1Offline : btnEditKategorie2Offline;
        // An ID wins over a text. A text alone is resolved to its ID by KategorieButtonEdit, which
        // works on the field of the active panel and may alter its text, so the partner field is
        // copied from it afterwards.
        if (l.KeyExists(idKey)) {
            id = l.GetInteger(idKey);
            on->setText(KategorieText(id));
            off->setText(on->text());
        } else if (l.KeyExists(textKey)) {
            on->setText(l.GetString(textKey));
            off->setText(on->text());
            shell::TKategorieZiele ziele;
            ziele.mwst = m.Online ? EditMwstSatz : EditMwstSatzOffline;
            id = shell::KategorieButtonEdit(m.Online ? on : off, 0, true, ziele);
            (m.Online ? off : on)->setText((m.Online ? on : off)->text());
        }
    }
    // Comes after the categories, whose lookup is given the VAT field as a target, so an explicit
    // rate has the last word.
    if (hat("MwstSatz")) {
        EditMwstSatz->setText(l.GetString(QStringLiteral("MwstSatz")));
        EditMwstSatzOffline->setText(EditMwstSatz->text());
    }
    if (hat("BuchNummer"))
        editBuchNummer->setText(l.GetString(QStringLiteral("BuchNummer")));
    m_offlineZweckGeaendert = true;
}

// Adopts a payee: looks the address up by name, settles bank code and account number, fills both
// panels and, if mitUebernahme and the takeover rule allow it, copies the payee's last booking.
// Scheduled and standing orders do not copy one. In mode AusBuchung only the first call since
// Initialisieren has an effect, so the copied booking is not overwritten.
void TFormNeuerAuftrag::EmpfaengerUebernehmen(const QString& name, const QString& blz, bool mitUebernahme, const QString& kontonummer)
{
    if (m.Modus == Modus::AusBuchung && FEmpfaengerGeladen)
        return;
    FEmpfaengerGeladen = true;
    FrameIEAutovervollstaendigung1->HideList();
    QString b = blz, k = kontonummer, gefunden;
    bool eigenes = false;
    int adressId = 0, letzte = 0;
    const QString n = name.trimmed();
    if (!n.isEmpty() && n != QLatin1String("Unbekannt"))
        Adressen()->FindOrCreateEmpfaenger(true, false, false, n, b, k, eigenes, adressId, letzte, gefunden);
    FEmpfAdressID = std::max(0, adressId);
    // Bank data passed in count as given, even if only one of the two is filled: with a code and
    // no number the address is not asked, and the number falls back to what the field holds. Only
    // if both are empty do the address's own details fill in.
    if (blz.isEmpty() && kontonummer.isEmpty() && FEmpfAdressID > 0 && Adressen()->Seek(FEmpfAdressID)) {
        b = Adressen()->GetBLZ1();
        k = Adressen()->GetKontonummer1();
    } else {
        b = blz;
        k = kontonummer;
    }
    // A suggestion without bank data keeps what the user typed there.
    if (b.isEmpty())
        b = Getippt(EditEmpfBLZ);
    if (k.isEmpty())
        k = Getippt(EditEmpfKto);
    MitNA(EditEmpfBLZ, b);
    const QString bank = b.isEmpty() ? QString() : shell::GetBankname(b);
    MitNA(EditEmpfBank, bank);
    MitNA(EditEmpfKto, k);
    EditEmpfaenger->setText(name.left(27));
    EditEmpfaengerOffline->setText(name.left(27));
    if (m.Art != Auftragsart::Termin && m.Art != Auftragsart::Dauer && bookings::TObjRegeln::UebernahmeAktiv() && FEmpfAdressID > 0 &&
        Adressen()->Seek(FEmpfAdressID)) {
        const int buchung = Adressen()->GetBuchungID();
        if (buchung > 0 && Buchungen()->Seek(buchung)) {
            // The address remembers its last booking by ID. If that booking now belongs to another
            // address, the link is out of date and is reset to 0 instead of being copied from.
            if (Buchungen()->GetEmpfAdressID() != FEmpfAdressID)
                Adressen()->SetBuchungIDById(FEmpfAdressID, 0);
            else if (mitUebernahme)
                BuchungLaden(buchung, false);
            AnsichtAktualisieren();
        }
    }
    btnOK->setDefault(true);
}

// Adopts the typed payee when the field is left, but only if the suggestion list is closed and the
// user has changed the name since it got the focus. The modified flag is cleared first, so leaving
// the field again does not repeat the lookup.
void TFormNeuerAuftrag::EditEmpfaengerExit()
{
    shell::IEExplorerExit(EditEmpfaenger, FrameIEAutovervollstaendigung1, shell::AutoArt::Adresse, 0);
    QLineEdit* feld = m.Online ? EditEmpfaenger : EditEmpfaengerOffline;
    if (!FrameIEAutovervollstaendigung1->isVisible() && feld->isModified() && feld->text() != FEmpfaengerAlt) {
        feld->setModified(false);
        EmpfaengerUebernehmen(feld->text(), EditEmpfBLZ->text() == kNA ? QString() : EditEmpfBLZ->text(), true,
                              EditEmpfKto->text() == kNA ? QString() : EditEmpfKto->text());
    }
}

void TFormNeuerAuftrag::EditEmpfBLZExit()
{
    const QString blz = EditEmpfBLZ->text().trimmed();
    if (!blz.isEmpty() && blz != kNA) {
        const QString bank = shell::GetBankname(blz);
        MitNA(EditEmpfBank, bank);
    }
}

void TFormNeuerAuftrag::EmpfaengerWahl()
{
    FrameIEAutovervollstaendigung1->HideList();
    const auto& wahl = shell::ShellDienste().ChooseBankverbindung;
    if (!wahl)
        return NichtVerfuegbar(QStringLiteral("Die Auswahl der Bankverbindungen"));
    const shell::TBankverbindungWahl w = wahl(false, 0, -1);
    if (w.modalResult == 2)
        return;
    FEmpfAdressID = w.adressId;
    // A chosen own account is kept as counter account; a negative ID becomes 0, meaning none. It
    // is put back after EmpfaengerUebernehmen, so that filling the fields cannot drop the link.
    FGegenkontoID = std::max(0, w.kontoId);
    const int gegen = FGegenkontoID;
    EmpfaengerUebernehmen(w.name, w.blz, true, w.kontonummer);
    FGegenkontoID = gegen;
    for (QLineEdit* e : {EditEmpfKto, EditEmpfBLZ, EditEmpfBank})
        if (e->text().isEmpty() || e->text() == kNA)
            return e->setFocus();
    (m.Online ? static_cast<QWidget*>(EditBetrag) : EditBetragOffline)->setFocus();
}

void TFormNeuerAuftrag::KontoWahl()
{
    const auto& wahl = shell::ShellDienste().ChooseBankverbindung;
    if (!wahl)
        return NichtVerfuegbar(QStringLiteral("Die Kontenauswahl"));
    const bool nurOnline = m.Modus == Modus::Bearbeiten && m.Ausfuehrungsart == Ausfuehrung::Online;
    const shell::TBankverbindungWahl w = wahl(true, nurOnline ? 3 : 1, -1);
    if (w.modalResult == 2 || w.kontoId <= 0 || w.kontoId == FKontoID)
        return;
    FKontoID = w.kontoId;
    m.Online = Konten()->GetOnlineZugangByID(FKontoID) > 0;
    // A new order takes the execution kind that suits the new account; an order being edited or
    // carried out keeps its own.
    if (m.Modus != Modus::Bearbeiten && m.Modus != Modus::Ausfuehren)
        m.Ausfuehrungsart = m.Online ? Ausfuehrung::Online : Ausfuehrung::NurKonto;
    // An empty box makes AusfuehrungsartenFuellen report index -1 and an empty list, so the model
    // does not carry over a choice made for the former account. The handler ignores the empty text
    // that clear reports.
    cbTyp->clear();
    Initialisieren(false, true);
}

void TFormNeuerAuftrag::BankSuche()
{
    const auto& suche = shell::ShellDienste().ExecBankAuswahl;
    if (!suche)
        return NichtVerfuegbar(QStringLiteral("Die Banksuche"));
    const QString blz = suche(EditEmpfBLZ->text() == kNA ? QString() : EditEmpfBLZ->text());
    if (blz.isEmpty())
        return;
    EditEmpfBLZ->setText(blz);
    EditEmpfBLZExit();
}

// Both category trees share this method; the tag of the field selects the ID, and the reference
// writes the result straight back. The VAT field of the active panel is passed as a target.
void TFormNeuerAuftrag::KategorieButton(QLineEdit* feld)
{
    shell::TKategorieZiele ziele;
    ziele.mwst = m.Online ? EditMwstSatz : EditMwstSatzOffline;
    const int baum = shell::Tag(feld);
    int& id = baum == 1 ? FKategorieID1 : FKategorieID2;
    id = shell::KategorieButtonEdit(feld, id, false, ziele);
}

// Settles a category field when it is left or a suggestion is taken. The ID comes from the list's
// current row, is replaced by the ID of an exact name if there is one, and goes through
// KategorieButtonEdit for the final answer. A negative answer becomes 0, and the partner field on
// the other panel gets the same text.
void TFormNeuerAuftrag::KategorieFeldExit(QLineEdit* feld)
{
    const int baum = shell::Tag(feld);
    int& id = baum == 1 ? FKategorieID1 : FKategorieID2;
    shell::IEExplorerExit(feld, FrameIEAutovervollstaendigung1, shell::AutoArt::Kategorie, id);
    TVXDataSet* d = FrameIEAutovervollstaendigung1->Daten();
    int gewaehlt = 0;
    // The list is shared by several fields, so its row counts only if it was opened for this one.
    if (d && !d->IsEmpty() && FrameIEAutovervollstaendigung1->Input() == feld)
        gewaehlt = d->FieldByName(QStringLiteral("DatensatzID")).AsInteger();
    // A whole category name typed is that category, not the list's first row that begins with it.
    if (auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie); kat && feld->text() != shell::kKeine) {
        const int genau = kat->FindKategorieID(feld->text().trimmed(), baum, -2);
        if (genau > 0)
            gewaehlt = genau;
    }
    if (feld->text() == shell::kKeine || feld->text().isEmpty()) {
        id = 0;
        feld->setText(shell::kKeine);
    } else {
        shell::TKategorieZiele ziele;
        ziele.mwst = m.Online ? EditMwstSatz : EditMwstSatzOffline;
        id = shell::KategorieButtonEdit(feld, gewaehlt, true, ziele);
    }
    if (id < 0)
        id = 0;
    QLineEdit* partner = feld == btnEditKategorie1           ? btnEditKategorie1Offline
                         : feld == btnEditKategorie1Offline ? btnEditKategorie1
                         : feld == btnEditKategorie2        ? btnEditKategorie2Offline
                                                            : btnEditKategorie2;
    partner->setText(feld->text());
}

// Switches between a split booking and single categories. While split, ID 1 stands in for the main
// category and all four fields are locked, since the parts carry their own categories; lifting the
// split returns both IDs to 0 instead of restoring the former ones.
void TFormNeuerAuftrag::KategorienSplitt(bool splitt)
{
    FKategorieID1 = splitt ? 1 : 0;
    FKategorieID2 = 0;
    for (QLineEdit* k : {btnEditKategorie1, btnEditKategorie1Offline})
        k->setText(splitt ? QStringLiteral("Splitbuchung") : shell::kKeine);
    for (QLineEdit* k : {btnEditKategorie2, btnEditKategorie2Offline})
        k->setText(shell::kKeine);
    for (QLineEdit* k : {btnEditKategorie1, btnEditKategorie2, btnEditKategorie1Offline, btnEditKategorie2Offline})
        k->setEnabled(!splitt);
}

void TFormNeuerAuftrag::Splitten()
{
    if (toCents(Betrag()) == 0) {
        MsgBox(QStringLiteral("Bitte geben Sie zunächst einen Betrag ein."), mtInformation, mbOk);
        (m.Online ? static_cast<QWidget*>(EditBetrag) : EditBetragOffline)->setFocus();
        return;
    }
    // The assistant gets a signed amount, so an expense of 100.00 is passed as -100.00. The record
    // ID is 0 in mode AusBuchung, because FDatensatzID then names the booking copied from, not the
    // one being made.
    const double betrag = m.Ausgabe ? -Betrag() : Betrag();
    bookings::ExecSplittbuchungen(mdSplitBuchung.Anzahl() == 0, m.Modus == Modus::AusBuchung ? 0 : FDatensatzID, mdSplitBuchung,
                                  betrag);
    KategorienSplitt(mdSplitBuchung.Anzahl() > 0);
}

void TFormNeuerAuftrag::SplittAufheben()
{
    if (MsgBox(QStringLiteral("Möchten Sie die Splitbuchungen löschen?"), mtConfirmation, mbYesNoCancel) != mrYes)
        return;
    mdSplitBuchung.Leeren();
    KategorienSplitt(false);
}

void TFormNeuerAuftrag::Vorgaben(QString& empfaenger, double& datum, QString& kontoname) const
{
    empfaenger = m.Online ? EditEmpfaenger->text() : EditEmpfaengerOffline->text();
    datum = AktivesDatum();
    kontoname = Konten()->GetKontonameByID(FKontoID);
}

// ---- checking and saving ----

bool TFormNeuerAuftrag::Pruefen()
{
    TPruefEingabe e;
    e.Online = m.Online;
    e.Ausfuehrungsart = m.Ausfuehrungsart;
    e.Ausgabe = m.Ausgabe;
    e.KontoID = FKontoID;
    e.GegenkontoID = FGegenkontoID;
    e.Betrag = Betrag();
    e.BLZ = EditEmpfBLZ->text();
    e.Kontonummer = EditEmpfKto->text();
    e.HatSplitts = mdSplitBuchung.Anzahl() > 0;
    e.SplittSumme = SplittSumme();
    e.EigeneBank = EditInhBank->text();
    e.Zweck1 = EditVerwendungszweck1->text();
    e.Zweck2 = EditVerwendungszweck2->text();
    e.Zeiteinheit = PickEditZeiteinheit->currentText();
    e.Datum = AktivesDatum();
    TDzoKontoIntern* k = Konten();
    e.UEB = k->SupportsUEB(FKontoID);
    e.LAS = k->SupportsLASOrSLA(FKontoID);
    e.DAE = k->SupportsDAE(FKontoID);
    e.TUE = k->SupportsTUE(FKontoID);
    // The qualified name is needed; a plain Pruefen would find this member first and fail to
    // compile.
    return payments::Pruefen(e);
}

TAuftragEingabe TFormNeuerAuftrag::Eingabe() const
{
    // Takes a snapshot of the form for saving. Fields that exist twice are read from the active
    // panel, while account number and bank code exist once and are read in both cases.
    // ExecNeuerAuftrag uses it after the dialog has closed, so the widgets must still exist then.
    TAuftragEingabe e;
    e.Art = m.Art;
    e.Ausfuehrungsart = m.Ausfuehrungsart;
    e.Modus = m.Modus;
    e.Online = m.Online;
    e.Ausgabe = m.Ausgabe;
    e.DatensatzID = FDatensatzID;
    e.KontoID = FKontoID;
    e.GegenkontoID = FGegenkontoID;
    e.EmpfAdressID = FEmpfAdressID;
    e.KategorieID1 = FKategorieID1;
    e.KategorieID2 = FKategorieID2;
    e.Kategorie1 = (m.Online ? btnEditKategorie1 : btnEditKategorie1Offline)->text();
    e.Kategorie2 = (m.Online ? btnEditKategorie2 : btnEditKategorie2Offline)->text();
    e.Empfaenger = (m.Online ? EditEmpfaenger : EditEmpfaengerOffline)->text();
    e.EmpfKontonummer = EditEmpfKto->text();
    e.EmpfBLZ = EditEmpfBLZ->text();
    e.Zweck1 = EditVerwendungszweck1->text();
    e.Zweck2 = EditVerwendungszweck2->text();
    e.ZweckOffline = EditVerwendungszweckOffline->toPlainText();
    e.Betrag = Betrag();
    e.Datum = AktivesDatum();
    e.Zeiteinheit = PickEditZeiteinheit->currentText();
    e.EndeAn = CheckEditEndedatum->isVisible() && CheckEditEndedatum->isChecked();
    e.Ende = TextDatum(DtmEndedatum->text());
    e.Vorlauf = cbErinnern->currentIndex();
    e.MwstText = (m.Online ? EditMwstSatz : EditMwstSatzOffline)->text();
    e.BuchNummer = editBuchNummer->text();
    // After the dialog has closed, isVisible is false for its widgets; isHidden reports only the
    // widget's own state, which AnsichtAktualisieren sets, so the booking type is still read after
    // OK.
    if (PickEditKreditBuchungstyp->isVisible() || !PickEditKreditBuchungstyp->isHidden())
        e.KreditBuchungstyp = PickEditKreditBuchungstyp->currentText();
    if (cbTextschluessel->currentIndex() >= 0)
        e.TextSchluessel = cbTextschluessel->currentData().toString();
    e.Anforderung = FAnforderung;
    e.RiEmpfName = RiEmpfName;
    e.RiKundenInfo = RiKundenInfo;
    e.RiEMail = RiEMail;
    e.RiPartnerID = RiPartnerID;
    e.AuftragsId = AuftragsId;
    e.NachfragenDesTermins = FNachfragen;
    e.Splitts = mdSplitBuchung.Teile();
    return e;
}

bool TFormNeuerAuftrag::Speichern()
{
    // Saves the snapshot and moves the form on to the stored record. LetztesErgebnis stays
    // available, as ExecNeuerAuftrag needs the outbox ID from it. A refused save leaves the form's
    // IDs as they were.
    TAuftragSpeichern s;
    LetztesErgebnis = s.Speichern(Eingabe());
    if (!LetztesErgebnis.Gespeichert)
        return false;
    // In mode AusBuchung the ID still names the source booking. It is dropped first, so that a
    // save that creates no booking leaves 0 and not the source.
    if (m.Modus == Modus::AusBuchung)
        FDatensatzID = 0;
    if (LetztesErgebnis.BuchungID > 0)
        FDatensatzID = LetztesErgebnis.BuchungID;
    FEmpfAdressID = LetztesErgebnis.EmpfAdressID;
    shell::TObjHistory::Instance().RefreshCurrent();
    return true;
}

// Checks and closes only; ExecNeuerAuftrag saves after exec has returned. FErgebnis 1 marks this
// way out, because accept alone is also used when the e-mail frame finishes.
void TFormNeuerAuftrag::OkClick()
{
    ObjUser().SetAuftragDetailsAnzeigen(PanelZusatz->isVisible());
    if (!Pruefen())
        return;
    FErgebnis = 1;
    accept();
}

void TFormNeuerAuftrag::UebernehmenClick()
{
    ObjUser().SetAuftragDetailsAnzeigen(PanelZusatz->isVisible());
    if (!Pruefen() || !Speichern())
        return;
    // The IDs must be 0 before Initialisieren, or it could load the record just saved back into
    // the form. The date is kept for the next order, and the split parts are removed here because
    // FelderLeeren does not touch them.
    FDatensatzID = 0;
    FGegenkontoID = 0;
    Initialisieren(true, false);
    (m.Online ? EditEmpfaenger : EditEmpfaengerOffline)->setFocus();
    mdSplitBuchung.Leeren();
    KategorienSplitt(false);
}

// ---- keys ----

bool TFormNeuerAuftrag::ZweckTaste(QLineEdit* feld, QKeyEvent* e)
{
    // A printable key on a full first line goes to the front of the second line: with "abc" there,
    // typing "x" gives "xabc" and the cursor stands behind the x. If the second line is full too,
    // the key is swallowed and only the focus moves. Selected text lets the key through, since
    // typing replaces the selection.
    if (feld == EditVerwendungszweck1 && e->key() != Qt::Key_Backspace && !e->text().isEmpty() && e->text()[0].isPrint() &&
        feld->text().size() >= 27 && !feld->hasSelectedText()) {
        EditVerwendungszweck2->setFocus();
        if (EditVerwendungszweck2->text().size() < 27) {
            QChar c = e->text()[0];
            FilterKeyChar(c);
            EditVerwendungszweck2->setText(QString(c) + EditVerwendungszweck2->text());
            EditVerwendungszweck2->setCursorPosition(1);
        }
        return true;
    }
    // Backspace at the start of the second line only moves the cursor to the end of the first; no
    // character is deleted.
    if (feld == EditVerwendungszweck2 && e->key() == Qt::Key_Backspace &&
        (feld->text().isEmpty() || (feld->cursorPosition() == 0 && !feld->hasSelectedText()))) {
        EditVerwendungszweck1->setFocus();
        EditVerwendungszweck1->end(false);
        return true;
    }
    return false;
}

// Pastes into account number or bank code. The separators are removed before inserting, because
// the field's length limit would otherwise count them: in an empty account field of 10, "123 456
// 789 0" would end as "123 456 78", while the cleaned text fits whole. Returning true keeps the
// edit from pasting a second time.
bool TFormNeuerAuftrag::Einfuegen(QLineEdit* feld)
{
    // The pasted text is cleaned for the field; the clipboard keeps what the user copied.
    const QString text = QApplication::clipboard()->text();
    feld->insert(ZwischenablageBereinigt(text));
    QString t = feld->text();
    bool ok = true;
    ValidateEditDigits(t, true, 0, 99, ok);
    feld->setText(t.left(feld->maxLength()));
    FGegenkontoID = 0;
    return true;
}

void TFormNeuerAuftrag::AutoTaste(QLineEdit* feld, int key, int art)
{
    auto* f = FrameIEAutovervollstaendigung1;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (art == shell::AutoArt::Adresse && enter && f->isVisible()) {
        TVXDataSet* d = f->Daten();
        QString blz, kto;
        if (d && !d->IsEmpty()) {
            blz = d->FieldByName(QStringLiteral("BLZ")).AsString();
            kto = d->FieldByName(QStringLiteral("KontoNummer")).AsString();
        }
        shell::IEExplorerKeyUp(feld, f, key, art);
        f->HideList();
        EmpfaengerUebernehmen(feld->text(), blz, true, kto);
        // The payee is adopted already; without this, leaving the field could look it up again.
        feld->setModified(false);
        return;
    }
    if (art == shell::AutoArt::Kategorie && enter && f->isVisible()) {
        shell::IEExplorerKeyUp(feld, f, key, art);
        KategorieFeldExit(feld);
        btnOK->setDefault(true);
        return;
    }
    // Takes the default mark from btnOK while the user types, so that Enter serves the suggestions
    // instead of closing the form. An Enter with the list closed gives it back.
    btnOK->setDefault(enter && !f->isVisible());
    shell::IEExplorerKeyUp(feld, f, key, art);
}

// Routes key and focus events of the fields registered in Bauen. Returning true swallows the
// event, so neither the edit nor the dialog acts on it; the rest ends in the base class, which
// must go on receiving what is not handled here.
bool TFormNeuerAuftrag::eventFilter(QObject* watched, QEvent* event)
{
    auto* feld = qobject_cast<QLineEdit*>(watched);
    if (!feld)
        return TPXForm::eventFilter(watched, event);
    const bool empf = feld == EditEmpfaenger || feld == EditEmpfaengerOffline;
    const bool kat = feld == btnEditKategorie1 || feld == btnEditKategorie2 || feld == btnEditKategorie1Offline ||
                     feld == btnEditKategorie2Offline;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (empf)
            FEmpfaengerAlt = feld->text();
        break;
    case QEvent::FocusOut:
        // While the list is open the choice is not finished, so leaving the field must not settle
        // it yet.
        if (empf && !FrameIEAutovervollstaendigung1->isVisible())
            EditEmpfaengerExit();
        else if (feld == EditEmpfBLZ)
            EditEmpfBLZExit();
        else if (kat && !FrameIEAutovervollstaendigung1->isVisible())
            KategorieFeldExit(feld);
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((feld == EditEmpfKto || feld == EditEmpfBLZ) && k->matches(QKeySequence::Paste))
            return Einfuegen(feld);
        if ((feld == EditVerwendungszweck1 || feld == EditVerwendungszweck2) && ZweckTaste(feld, k))
            return true;
        // A typed minus is swallowed in the amount fields, because the direction is kept in
        // m.Ausgabe. On the keypad, when an order is edited, it also switches to expense, and the
        // keypad plus below switches to income.
        if ((feld == EditBetrag || feld == EditBetragOffline) && k->text() == QLatin1String("-")) {
            if (m.Modus == Modus::Bearbeiten && (k->modifiers() & Qt::KeypadModifier)) {
                m.Ausgabe = true;
                Vorzeichensetzen();
            }
            return true;
        }
        if ((feld == EditBetrag || feld == EditBetragOffline) && k->text() == QLatin1String("+") && m.Modus == Modus::Bearbeiten &&
            (k->modifiers() & Qt::KeypadModifier)) {
            m.Ausgabe = false;
            Vorzeichensetzen();
            return true;
        }
        if ((empf || kat) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && FrameIEAutovervollstaendigung1->isVisible())
            return true; // taken on key release
        // Typing into payee, account number or bank code breaks the tie to an own account chosen
        // before; keys without text, such as arrows, leave it.
        if (empf || feld == EditEmpfKto || feld == EditEmpfBLZ)
            if (!k->text().isEmpty())
                FGegenkontoID = 0;
        break;
    }
    case QEvent::KeyRelease: {
        // Suggestions are handled on release, when the field already holds the typed character.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (empf)
            AutoTaste(feld, key, shell::AutoArt::Adresse);
        else if (kat)
            AutoTaste(feld, key, shell::AutoArt::Kategorie);
        else if (feld == EditVerwendungszweck1 || feld == EditVerwendungszweck2) {
            if (feld == EditVerwendungszweck1 && (key == Qt::Key_Return || key == Qt::Key_Enter))
                btnOK->setDefault(true);
            shell::IEExplorerKeyUp(feld, FrameIEAutovervollstaendigung1, key,
                                   feld == EditVerwendungszweck1 ? shell::AutoArt::Vorlage1 : shell::AutoArt::Vorlage2);
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (kat) {
            KategorieButton(feld);
            return true;
        }
        break;
    default:
        break;
    }
    return TPXForm::eventFilter(watched, event);
}

// ---- opening ----

bool ExecNeuerAuftrag(int art, int ausfuehrungsart, int modus, int datensatzId, int kontoId, const tKeyValueBearbeitung* vorbelegung)
{
    // Opens the dialog for one order after settling on an account. It returns true if the EU frame
    // saved or the order was saved after OK; a missing database, a refused question or a failed
    // save gives false.
    if (!GlobalDatabase)
        return false;
    TDzoKontoIntern* k = Konten();
    const int typ = kontoId > 0 ? k->GetKontoTypByID(kontoId) : 0;
    if (typ == KontoTyp::Versicherungsdepot || typ == KontoTyp::Sachwertdepot || typ == KontoTyp::Wertpapierdepot ||
        typ == KontoTyp::GirokontoDepot)
        kontoId = 0;
    // If there is no account, or none of the listed types, nothing can be ordered, so the user is
    // offered the setup assistant. The flow goes on only with the ID of a new account.
    if (!k->HasKonten(false, false) || k->GetKontoIDsByTypen(QStringLiteral("101,102,103,105,201,202,204,205,206,301,302,303,304"))
                                           .isEmpty()) {
        const int antwort = MsgBox(QStringLiteral("Diese Aktion erfordert ein Konto; bitte legen Sie also zunächst ein Konto an.\r\n"
                                                  "Klicken Sie auf \"Ja\", um den Assistenten zur Konto-Einrichtung zu starten."),
                                   mtConfirmation, mbYesNoCancel);
        if (antwort != mrYes)
            return false;
        const auto& assistent = shell::ShellDienste().ExecKontoAnlegenOhneArt;
        if (!assistent) {
            NichtVerfuegbar(QStringLiteral("Der Assistent zur Konto-Einrichtung"));
            return false;
        }
        kontoId = assistent(-1, true);
        if (kontoId <= 0)
            return false;
        shell::TObjHistory::Instance().RefreshCurrent();
    }
    // Falls back to the standard account when none was given, when the given one was a depot other
    // than a Punktekonto, or when the type number is 400 or higher.
    if (kontoId <= 0 || (typ >= KontoTyp::ErsterDepotTyp && typ != KontoTyp::Punktekonto) || k->GetKontoTypByID(kontoId) >= 400)
        kontoId = k->GetStandardKontoID(false, false);
    if (kontoId <= 0 || k->GetKontoTypByID(kontoId) >= 400) {
        const QStringList ids = k->GetKontoIDsByTypen(QStringLiteral("101,102,103,105,201,202,204,205,206,301,302,303,304"))
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
        kontoId = ids.isEmpty() ? 0 : ids.first().toInt();
    }
    // An online order needs an online account, except while editing and for e-mail. The online
    // standard account is tried first; after that the user may set one up, but the call ends with
    // false either way and the order has to be started again.
    if (modus != Modus::Bearbeiten && ausfuehrungsart == Ausfuehrung::Online && art != Auftragsart::EMail &&
        k->GetOnlineZugangByID(kontoId) <= 0) {
        kontoId = k->GetStandardKontoID(true, false);
        if (kontoId <= 0 || k->GetOnlineZugangByID(kontoId) <= 0) {
            if (MsgBox(QStringLiteral("Dieser Geschäftsvorfall ist nur bei online geführten Konten möglich. Wollen Sie jetzt ein "
                                      "Online-Konto erstellen?"),
                       mtConfirmation, mbYesNoCancel)
                == mrYes) {
                if (const auto& std = shell::ShellDienste().ExecKontoAnlegenStd)
                    std(-1);
                else
                    NichtVerfuegbar(QStringLiteral("Der Assistent zur Konto-Einrichtung"));
            }
            return false;
        }
    }
    TFormNeuerAuftrag dlg(shell::MainWindow());
    // The order of these lines matters: SetAuftragsart reads the execution kind, and
    // Initialisieren reads the rest.
    dlg.m.Ausfuehrungsart = ausfuehrungsart;
    dlg.SetAuftragsart(art);
    dlg.FDatensatzID = datensatzId;
    dlg.FKontoID = kontoId;
    dlg.m.Modus = modus;
    dlg.m.Online = k->GetOnlineZugangByID(kontoId) > 0;
    // While editing the tabs are hidden, so a click cannot turn the order into another kind.
    if (modus == Modus::Bearbeiten)
        dlg.tsetAuftrag->hide();
    dlg.Initialisieren(true, true);
    if (vorbelegung)
        dlg.Vorbelegen(*vorbelegung);
    // The bar button shows the order dialog as the current function while it is open.
    QAbstractButton* knopf = shell::MainWindow() ? shell::MainWindow()->findChild<QAbstractButton*>(QStringLiteral("btnNeuerAuftrag")) : nullptr;
    if (knopf)
        shell::SetMenuButtonDown(knopf, true);
    dlg.exec();
    if (knopf)
        shell::SetMenuButtonDown(knopf, false);
    // Checked before FErgebnis, because the EU frame has already saved its order and nothing may
    // be saved again here.
    if (dlg.FRahmenGespeichert)
        return true;
    if (dlg.FErgebnis != 1)
        return false;
    if (!dlg.Speichern())
        return false;
    const QString hinweis = OnlinecenterHinweis(dlg.Eingabe(), dlg.LetztesErgebnis.AkID);
    if (!hinweis.isEmpty())
        shell::ShowMPInfo(QStringLiteral("OnlineCenter"), hinweis, true);
    return true;
}

} // namespace px::payments
