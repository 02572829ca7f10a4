/*
 * Builds the dialog for entering a securities order or a coupon and takes the entry through to
 * storage. ExecNeueOrder settles the depot and the mode, InitOrder clears and fills the form, and
 * each later input ends in Neuberechnen, which reads the fields into a TOrderEingabe and writes
 * the sums back. PruefenUndSpeichern uses the same snapshot for its checks, its questions to the
 * user and SpeichereOrder. The flag m_setzt marks phases in which code writes into the fields, so
 * that the change handlers stay quiet. OrdnePanels decides by mode, transaction type, security and
 * depot what is visible, and Eingabe in turn derives some values from that visibility.
 */
#include "securities/frmNeueOrder.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/autocomplete/frmFrameIEAutovervollstaendigung.h"
#include "controls/inputs/FltInput.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoKurse.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/uDzoSql.h"
#include "securities/frmWertpapierDialoge.h"
#include "securities/uPortfolio.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/main/uMainCommands.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace px::securities {

namespace {

// Typing into a security field opens the list of matching entries; Enter takes the highlighted one.
class TWertpapierAutoFilter : public QObject {
public:
    // The form is the parent, so a filter cannot outlive it. The form's destructor nevertheless
    // deletes the filters earlier, before the fields go.
    TWertpapierAutoFilter(TFormNeueOrder* form, int art) : QObject(form), m_form(form), m_art(art) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* feld = qobject_cast<QLineEdit*>(o);
        auto* liste = m_form->FrameIEAutovervollstaendigung1;
        // Objects other than a line edit pass through untouched, and so does every event while
        // there is no list.
        if (!feld || !liste)
            return false;
        // The cast is valid for key events only. The condition below therefore tests the event
        // type first and calls the lambda last.
        const auto istEnter = [e] {
            const int key = static_cast<QKeyEvent*>(e)->key();
            return key == Qt::Key_Return || key == Qt::Key_Enter;
        };
        // Enter chooses from the open list; it must not reach the dialog's OK button.
        if (e->type() == QEvent::KeyPress && liste->isVisible() && istEnter())
            return true;
        // Typing is handled on release, when the line edit already holds the new character. The
        // open state is read before the key is passed on, so the decision about Enter rests on
        // what was on screen when the key came up.
        if (e->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            const bool offen = liste->isVisible();
            shell::IEExplorerKeyUp(feld, liste, key, m_art);
            if (enter && offen) {
                // The list is closed first, then the form looks the security up from the texts now
                // standing in its fields.
                liste->HideList();
                m_form->SucheWertpapier();
            }
        } else if (e->type() == QEvent::FocusOut && liste->isVisible() && liste->Input() == feld) {
            // The three security fields share one list. The test on Input() keeps a field that
            // loses focus from closing the list that belongs to another one.
            liste->HideList();
        }
        // The event is passed on in every case but the swallowed Enter press, so the line edit
        // goes on working as usual.
        return false;
    }

private:
    // Not owned. The form installs the filter and deletes it.
    TFormNeueOrder* m_form;
    int m_art;
};

} // namespace

namespace {

QPointer<TFormNeueOrder>& Instanz()
{
    // QPointer turns null by itself when the form is destroyed, so FormNeueOrder() yields null
    // instead of a dangling pointer once the dialog is gone.
    static QPointer<TFormNeueOrder> f;
    return f;
}

// Can be null; the callers test the result before using it.
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

QWidget* Panel(QWidget* eltern, const char* name)
{
    auto* p = new QWidget(eltern);
    p->setObjectName(QString::fromLatin1(name));
    return p;
}

// Typed quotes would break the texts built from these fields; they become blanks.
void FilterAnfuehrung(QLineEdit* e)
{
    // textEdited reports typing by the user but not setText, so the correction below does not call
    // this handler again. Each character is replaced by exactly one blank, as in a'b becoming a b.
    // The length stays the same and the saved cursor position remains valid.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        QString s = t;
        s.replace(QLatin1Char('"'), QLatin1Char(' ')).replace(QLatin1Char('\''), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
        if (s != t) {
            const int pos = e->cursorPosition();
            e->setText(s);
            e->setCursorPosition(pos);
        }
    });
}

} // namespace

TFormNeueOrder* FormNeueOrder() { return Instanz().data(); }

// The fields' filters go first: the fields lose their focus while they are destroyed, when the form
// is no longer whole.
TFormNeueOrder::~TFormNeueOrder()
{
    // Works on a copy of the child list, because deleting a child removes it from the form's own
    // list during the loop. The filter class has no Q_OBJECT macro, so dynamic_cast is needed to
    // tell it from other children.
    const QObjectList kinder = children();
    for (QObject* c : kinder)
        if (auto* f = dynamic_cast<TWertpapierAutoFilter*>(c))
            delete f;
}

TFormNeueOrder::TFormNeueOrder(QWidget* parent) : TPXForm(QStringLiteral("FormNeueOrder"), parent)
{
    Instanz() = this;
    setMinimumWidth(480);
    auto* v = new QVBoxLayout(this);
    // Makes a number field with the given count of decimals. The form is only its first parent:
    // adding the field to a panel's layout, or passing it through zeile, moves it below that
    // panel, so it disappears when the panel is hidden.
    const auto zahl = [this](const char* name, int nachkomma, bool nurLesen = false) {
        auto* f = new controls::TFloatEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        f->SetNachkomma(nachkomma);
        f->SetNegativ(true);
        f->setReadOnly(nurLesen);
        return f;
    };
    // Puts caption and field into a widget of their own and returns that widget. OrdnePanels can
    // then hide the complete row with one call, which is what the Sub... members are for. The
    // optional last argument hands out the caption for rows whose text changes later.
    const auto zeile = [](QWidget* eltern, QFormLayout* f, const QString& text, QWidget* feld, QLabel** label = nullptr) {
        auto* w = new QWidget(eltern);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto* l = new QLabel(text, w);
        l->setMinimumWidth(150);
        h->addWidget(l);
        h->addWidget(feld, 1);
        feld->setParent(w);
        f->addRow(w);
        if (label)
            *label = l;
        return w;
    };

    // Depot
    PanelDepot = Panel(this, "PanelDepot");
    {
        auto* f = new QFormLayout(PanelDepot);
        auto* h = new QHBoxLayout();
        EditDepot = new QLineEdit(PanelDepot);
        EditDepot->setReadOnly(true);
        btnDepot = new QToolButton(PanelDepot);
        btnDepot->setObjectName(QStringLiteral("btnDepot"));
        btnDepot->setText(QStringLiteral("..."));
        h->addWidget(EditDepot, 1);
        h->addWidget(btnDepot);
        f->addRow(QStringLiteral("(Depot)"), h);
        EditBLZ = new QLineEdit(PanelDepot);
        EditBLZ->setReadOnly(true);
        f->addRow(QStringLiteral("(Bankleitzahl)"), EditBLZ);
        ButtonEditBank = new QLineEdit(PanelDepot);
        ButtonEditBank->setReadOnly(true);
        f->addRow(QStringLiteral("(Kreditinstitut)"), ButtonEditBank);
    }
    v->addWidget(PanelDepot);

    // Data
    PanelDaten = Panel(this, "PanelDaten");
    {
        auto* f = new QFormLayout(PanelDaten);
        peTransaktionstyp = new QComboBox(PanelDaten);
        peTransaktionstyp->setObjectName(QStringLiteral("peTransaktionstyp"));
        // The position in this list is the transaction type: the code compares currentIndex() with
        // the OrderListe constants. The order of the texts must therefore match those constants.
        peTransaktionstyp->addItems(OrderListenTexte());
        f->addRow(QStringLiteral("Transaktionstyp:"), peTransaktionstyp);
        edWKN = new QLineEdit(PanelDaten);
        edWKN->setObjectName(QStringLiteral("edWKN"));
        f->addRow(QStringLiteral("WKN:"), edWKN);
        edISIN = new QLineEdit(PanelDaten);
        edISIN->setObjectName(QStringLiteral("edISIN"));
        f->addRow(QStringLiteral("ISIN:"), edISIN);
        auto* h = new QHBoxLayout();
        btnedWertpapier = new QLineEdit(PanelDaten);
        btnedWertpapier->setObjectName(QStringLiteral("btnedWertpapier"));
        btnWertpapierListe = new QToolButton(PanelDaten);
        btnWertpapierListe->setText(QStringLiteral("..."));
        h->addWidget(btnedWertpapier, 1);
        h->addWidget(btnWertpapierListe);
        f->addRow(QStringLiteral("Wertpapier:"), h);
        // Read-only here. ZeigeWertpapier copies the value from the security, and both the sum and
        // the choice between nominal value and number of units depend on it.
        cyedKursfaktor = zahl("cyedKursfaktor", 0, true);
        cyedKursfaktor->setToolTip(QStringLiteral("Nur über \"Wertpapiere\" editierbar!"));
        f->addRow(QStringLiteral("Kursfaktor:"), cyedKursfaktor);
        deSchlusstag = new QDateEdit(PanelDaten);
        deSchlusstag->setObjectName(QStringLiteral("deSchlusstag"));
        deSchlusstag->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        deSchlusstag->setCalendarPopup(true);
        zeile(PanelDaten, f, QStringLiteral("Schlusstag:"), deSchlusstag, &lblSchlusstag);
        deValuta = new QDateEdit(PanelDaten);
        deValuta->setObjectName(QStringLiteral("deValuta"));
        deValuta->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        deValuta->setCalendarPopup(true);
        SubValuta = zeile(PanelDaten, f, QStringLiteral("Valuta:"), deValuta);
        cyedWechselkurs = zahl("cyedWechselkurs", 5);
        cyedWechselkurs->setToolTip(QStringLiteral("Wert ist evtl. berechnet, bitte prüfen!"));
        SubWechselkurs = zeile(PanelDaten, f, QStringLiteral("Wechselkurs am Schluss-/Ordertag: 1,00 EUR ="), cyedWechselkurs, &lblWaehrung);
        cyedStueckzahl = zahl("cyedStueckzahl", 5);
        SubStueck = zeile(PanelDaten, f, QStringLiteral("Stückzahl:"), cyedStueckzahl, &lblStueck);
        cyedKurs = zahl("cyedKurs", 4);
        SubKurs = zeile(PanelDaten, f, QStringLiteral("Kaufkurs:"), cyedKurs, &lblKurs);
        cyedStueckzinsen = zahl("cyedStueckzinsen", 4);
        SubStueckzinsen = zeile(PanelDaten, f, QStringLiteral("Stückzinsen:"), cyedStueckzinsen);
        cyedWpSumme = zahl("cyedWpSumme", 4, true);
        SubWpSumme = zeile(PanelDaten, f, QStringLiteral("Summe:"), cyedWpSumme);
    }
    v->addWidget(PanelDaten);

    PanelSplitting = Panel(this, "PanelSplitting");
    {
        auto* f = new QFormLayout(PanelSplitting);
        // Holds the units already in the depot. ZeigeWertpapier and DepotWahlClick fill it, and a
        // sale takes its suggested quantity from it.
        cyedAnzahlAlte = zahl("cyedAnzahlAlte", 5, true);
        cyedAnzahlNeue = zahl("cyedAnzahlNeue", 5);
        cyedSplitGesamt = zahl("cyedSplitGesamt", 5, true);
        f->addRow(QStringLiteral("Anzahl alte:"), cyedAnzahlAlte);
        f->addRow(QStringLiteral("Anzahl neue:"), cyedAnzahlNeue);
        f->addRow(QStringLiteral("Gesamt:"), cyedSplitGesamt);
    }
    v->addWidget(PanelSplitting);

    PanelDividende = Panel(this, "PanelDividende");
    {
        auto* f = new QFormLayout(PanelDividende);
        cyedDivStueck = zahl("cyedDivStueck", 5);
        cyedDivProStueck = zahl("cyedDivProStueck", 5);
        cyedDivGesamt = zahl("cyedDivGesamt", 4);
        zeile(PanelDividende, f, QStringLiteral("Stückzahl:"), cyedDivStueck, &lblDivStueck);
        f->addRow(QStringLiteral("Pro Stück:"), cyedDivProStueck);
        f->addRow(QStringLiteral("oder Gesamt:"), cyedDivGesamt);
    }
    v->addWidget(PanelDividende);

    PanelGebuehren = Panel(this, "PanelGebuehren");
    {
        auto* f = new QFormLayout(PanelGebuehren);
        cyedCourtage = zahl("cyedCourtage", 4);
        cyedGebuehren = zahl("cyedGebuehren", 4);
        cyedSpesen = zahl("cyedSpesen", 4);
        cyedFremdspesen = zahl("cyedFremdspesen", 4);
        cyedGebuehrenSumme = zahl("cyedGebuehrenSumme", 4, true);
        f->addRow(QStringLiteral("Courtage:"), cyedCourtage);
        f->addRow(QStringLiteral("Gebühren:"), cyedGebuehren);
        f->addRow(QStringLiteral("Spesen:"), cyedSpesen);
        f->addRow(QStringLiteral("Fremdspesen:"), cyedFremdspesen);
        f->addRow(QStringLiteral("Summe Gebühren:"), cyedGebuehrenSumme);
        f->addRow(new QLabel(QStringLiteral("Alle Gebührenangaben in EUR"), PanelGebuehren));
    }
    v->addWidget(PanelGebuehren);

    PanelSteuer = Panel(this, "PanelSteuer");
    {
        auto* f = new QFormLayout(PanelSteuer);
        cyedKOSt = zahl("cyedKOSt", 4);
        cyedKESt = zahl("cyedKESt", 4);
        cyedKESt->setToolTip(QStringLiteral("25% von Kapitalertrag"));
        cyedZASt = zahl("cyedZASt", 4);
        cyedZASt->setToolTip(QStringLiteral("30% von Zinsertrag"));
        cyedSolZ = zahl("cyedSolZ", 4);
        cyedSolZ->setToolTip(QStringLiteral("5,5% von KEST oder ZAST"));
        cyedQStAnr = zahl("cyedQStAnr", 4);
        cyedQStErst = zahl("cyedQStErst", 4);
        f->addRow(QStringLiteral("Körperschaftsst.:"), cyedKOSt);
        f->addRow(QStringLiteral("Kapitalertragsst.:"), cyedKESt);
        f->addRow(QStringLiteral("Zinsabschlagsst.:"), cyedZASt);
        f->addRow(QStringLiteral("Solidar.-Zuschlag:"), cyedSolZ);
        f->addRow(QStringLiteral("Anrech. Quellenst.:"), cyedQStAnr);
        f->addRow(QStringLiteral("Erstattb. Quellenst.:"), cyedQStErst);
    }
    v->addWidget(PanelSteuer);

    PanelSonstiges = Panel(this, "PanelSonstiges");
    {
        auto* f = new QFormLayout(PanelSonstiges);
        cbVerrechnungskonto = new QComboBox(PanelSonstiges);
        cbVerrechnungskonto->setObjectName(QStringLiteral("cbVerrechnungskonto"));
        SubVerrechnung = zeile(PanelSonstiges, f, QStringLiteral("Verrechnungskonto:"), cbVerrechnungskonto);
        edBemerkung = new QLineEdit(PanelSonstiges);
        edBemerkung->setObjectName(QStringLiteral("edBemerkung"));
        f->addRow(QStringLiteral("Bemerkung:"), edBemerkung);
    }
    v->addWidget(PanelSonstiges);

    PanelSumme = Panel(this, "PanelSumme");
    {
        auto* f = new QFormLayout(PanelSumme);
        cyedGesamtsumme = zahl("cyedGesamtsumme", 2, true);
        f->addRow(QStringLiteral("Gesamtsumme:"), cyedGesamtsumme);
    }
    v->addWidget(PanelSumme);

    PanelNavigation = Panel(this, "PanelNavigation");
    {
        auto* h = new QHBoxLayout(PanelNavigation);
        h->addStretch(1);
        btnOK = new QPushButton(QStringLiteral("&OK"), PanelNavigation);
        btnOK->setObjectName(QStringLiteral("btnOK"));
        btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), PanelNavigation);
        btnUebernehmen = new QPushButton(QStringLiteral("Über&nehmen"), PanelNavigation);
        btnUebernehmen->setObjectName(QStringLiteral("btnUebernehmen"));
        h->addWidget(btnOK);
        h->addWidget(btnAbbrechen);
        h->addWidget(btnUebernehmen);
    }
    v->addWidget(PanelNavigation);
    v->addStretch(1);

    for (QLineEdit* e : {edWKN, edISIN, btnedWertpapier, edBemerkung})
        FilterAnfuehrung(e);
    // Does nothing while m_setzt is set. A method that writes several fields thus causes one
    // calculation at its end and not one per field, each with half-updated values.
    const auto rechnen = [this](QObject*) {
        if (!m_setzt)
            Neuberechnen();
    };
    // KESt, ZASt and the three dividend fields are missing here on purpose: they change other
    // fields first and reach Neuberechnen through handlers of their own.
    for (controls::TFloatEdit* f : {cyedWechselkurs, cyedStueckzahl, cyedKurs, cyedStueckzinsen, cyedCourtage, cyedGebuehren, cyedSpesen,
                                    cyedFremdspesen, cyedKOSt, cyedSolZ, cyedQStAnr, cyedQStErst, cyedAnzahlNeue})
        f->OnChange = rechnen;
    cyedKESt->OnChange = [this](QObject*) { SolZNeu(); };
    cyedZASt->OnChange = [this](QObject*) { SolZNeu(); };
    cyedDivStueck->OnChange = [this](QObject*) { ErtragAusProStueck(); };
    cyedDivProStueck->OnChange = [this](QObject*) { ErtragAusProStueck(); };
    cyedDivGesamt->OnChange = [this](QObject*) { ErtragAusGesamt(); };
    connect(deSchlusstag, &QDateEdit::dateChanged, this, [this] { SchlusstagChange(); });
    connect(peTransaktionstyp, &QComboBox::currentIndexChanged, this, [this] { TransaktionstypChange(); });
    // Keeps the account ID in step with the visible name; an empty entry gives 0, meaning no
    // settlement account. InitOrder and LadeDepot block this signal while they change the box, and
    // LadeDepot sets the ID itself.
    connect(cbVerrechnungskonto, &QComboBox::currentIndexChanged, this, [this] {
        TDzoKontoIntern* k = Konten();
        m_verrechnungId = k && !cbVerrechnungskonto->currentText().isEmpty() ? k->GetKontoIDByName(cbVerrechnungskonto->currentText()) : 0;
    });
    // Created before the filters are installed, because they read this pointer for each event they
    // receive.
    FrameIEAutovervollstaendigung1 = new controls::TFrameIEAutovervollstaendigung(this);
    FrameIEAutovervollstaendigung1->setObjectName(QStringLiteral("FrameIEAutovervollstaendigung1"));
    FrameIEAutovervollstaendigung1->hide();
    edWKN->installEventFilter(new TWertpapierAutoFilter(this, shell::AutoArt::WKN));
    edISIN->installEventFilter(new TWertpapierAutoFilter(this, shell::AutoArt::ISIN));
    btnedWertpapier->installEventFilter(new TWertpapierAutoFilter(this, shell::AutoArt::WPName));
    // Leaving the field starts a lookup only while the other two are blank. Once a security is
    // shown, its fields are normally filled and moving between them does not look it up again.
    connect(edWKN, &QLineEdit::editingFinished, this, [this] {
        if (!edWKN->text().trimmed().isEmpty() && edISIN->text().trimmed().isEmpty() && btnedWertpapier->text().trimmed().isEmpty())
            SucheWertpapier();
    });
    connect(edISIN, &QLineEdit::editingFinished, this, [this] {
        if (!edISIN->text().trimmed().isEmpty() && edWKN->text().trimmed().isEmpty() && btnedWertpapier->text().trimmed().isEmpty())
            SucheWertpapier();
    });
    // The name counts only as long as no security has been chosen, so leaving the field does not
    // replace a choice already made.
    connect(btnedWertpapier, &QLineEdit::editingFinished, this, [this] {
        if (m_wpid <= 0 && !btnedWertpapier->text().trimmed().isEmpty())
            SucheWertpapier();
    });
    // Drops the chosen security once WKN and ISIN are both blank. It hangs on textEdited, which
    // setText does not emit, so ZeigeWertpapier can fill the fields without losing the ID it has
    // just set.
    const auto leer = [this] {
        if (edWKN->text().trimmed().isEmpty() && edISIN->text().trimmed().isEmpty())
            m_wpid = -1;
    };
    connect(edWKN, &QLineEdit::textEdited, this, leer);
    connect(edISIN, &QLineEdit::textEdited, this, leer);
    connect(btnWertpapierListe, &QToolButton::clicked, this, &TFormNeueOrder::btnWertpapierListeClick);
    connect(btnDepot, &QToolButton::clicked, this, &TFormNeueOrder::DepotWahlClick);
    // The dialog closes only after a successful save. A failed check or a question answered with
    // No leaves it open with the entries in place.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (PruefenUndSpeichern())
            accept();
    });
    connect(btnUebernehmen, &QPushButton::clicked, this, &TFormNeueOrder::btnUebernehmenClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormNeueOrder::InitOrder(int modus, int depotId)
{
    // Mode and depot are set before Zuruecksetzen, because the reset already ends in a
    // calculation, and that calculation reads both through Eingabe.
    m_modus = modus;
    m_depotId = depotId;
    m_ergebnis = 0;
    // This title lasts for Kupon and Sachwert. For an ordinary order, OrdnePanels replaces it
    // below with the transaction type.
    setWindowTitle(modus == OrderModus::Kupon ? QStringLiteral("Kupon")
                   : modus == OrderModus::Sachwert ? QStringLiteral("Neue Sachwert-Order erstellen")
                                                   : QStringLiteral("Neue Order erstellen"));
    Zuruecksetzen();
    {
        // Settlement goes through the money accounts that take counter bookings, never a depot or points account.
        const QSignalBlocker b(cbVerrechnungskonto);
        // The box is filled before LadeDepot runs, since that method searches it for the name of
        // the depot's counter account.
        shell::FillGegenkontoCombo(cbVerrechnungskonto);
    }
    LadeDepot();
    OrdnePanels();
}

void TFormNeueOrder::Zuruecksetzen()
{
    // Without the flag, each of the many SetZahl calls below could start a recalculation on a
    // partly cleared form. The depot, the settlement account and m_ergebnis are left alone, so
    // further orders can be entered for the same depot.
    m_setzt = true;
    for (QLineEdit* e : {edWKN, edISIN, btnedWertpapier, edBemerkung})
        e->clear();
    for (controls::TFloatEdit* f : {cyedStueckzahl, cyedKurs, cyedStueckzinsen, cyedWpSumme, cyedCourtage, cyedGebuehren, cyedSpesen, cyedFremdspesen,
                                    cyedGebuehrenSumme, cyedKOSt, cyedKESt, cyedZASt, cyedSolZ, cyedQStAnr, cyedQStErst, cyedDivStueck,
                                    cyedDivProStueck, cyedDivGesamt, cyedAnzahlAlte, cyedAnzahlNeue, cyedSplitGesamt, cyedGesamtsumme})
        f->SetZahl(0);
    // Rate and price factor start at 1 and not 0, which fits the default currency EUR set below.
    cyedWechselkurs->SetZahl(1);
    cyedKursfaktor->SetZahl(1);
    // -1 means that no security is chosen; the tests elsewhere treat every value up to 0 that way.
    m_wpid = -1;
    m_wpTyp = WpTyp::Aktie;
    m_waehrung = QStringLiteral("EUR");
    m_kursBerechnet = false;
    {
        const QSignalBlocker b(peTransaktionstyp);
        peTransaktionstyp->setCurrentIndex(OrderListe::Ankauf);
    }
    m_setzt = false;
    const QDate heute = dateFromDayNumber(todayDayNumber());
    // setDate emits dateChanged only when the date really changes. If today is already shown,
    // SchlusstagChange has to be called directly, otherwise the value date, the exchange rate and
    // the sums would not be brought up to date.
    if (deSchlusstag->date() == heute)
        SchlusstagChange();
    else
        deSchlusstag->setDate(heute);
}

void TFormNeueOrder::LadeDepot()
{
    TDzoKontoIntern* k = Konten();
    // Cleared before the lookup, so that a depot that cannot be found does not keep the settlement
    // account of the previous one. The visible depot fields stay as they were in that case.
    m_verrechnungId = 0;
    if (!k || !k->Seek(m_depotId))
        return;
    EditDepot->setText(k->GetKontoname());
    const QString blz = k->GetBLZ();
    EditBLZ->setText(blz.isEmpty() ? QStringLiteral("n/a") : blz);
    ButtonEditBank->setText(shell::GetBankname(blz));
    const int gegen = k->GetGegenkontoID();
    const QString name = gegen > 0 ? k->GetKontonameByID(gegen) : QString();
    // Selecting an entry would otherwise run the handler that derives m_verrechnungId from the
    // text; here the ID comes straight from the depot's data.
    const QSignalBlocker b(cbVerrechnungskonto);
    // A counter account the list does not offer (a depot or points account) is not taken.
    if (const int i = name.isEmpty() ? -1 : cbVerrechnungskonto->findText(name); i > 0) {
        // Reached only for an index above 0. Entry 0 serves as the fallback without an account,
        // which is why a hit at 0 is treated like no hit (-1).
        cbVerrechnungskonto->setCurrentIndex(i);
        m_verrechnungId = gegen;
    } else {
        cbVerrechnungskonto->setCurrentIndex(0);
    }
}

// True when an online access is assigned to the current depot. Without account data the depot
// counts as offline.
bool TFormNeueOrder::DepotOnline() const
{
    TDzoKontoIntern* k = Konten();
    return k && k->GetOnlineZugangByID(m_depotId) > 0;
}

// Hides the optional parts first, then shows those needed, so nothing is left over from the
// previous type. The depot, data and button panels are not hidden here. Sachwert mode returns at
// once and keeps the arrangement as it is. Because Eingabe reads the visibility, a change here can
// also change the calculated and stored values.
void TFormNeueOrder::OrdnePanels()
{
    if (m_modus == OrderModus::Sachwert)
        return;
    for (QWidget* p : {PanelGebuehren, PanelSonstiges, PanelSumme, PanelDividende, PanelSplitting, PanelSteuer})
        p->hide();
    for (QWidget* s : {SubStueck, SubKurs, SubStueckzinsen, SubWpSumme, SubValuta, SubVerrechnung, static_cast<QWidget*>(peTransaktionstyp)})
        s->show();
    // The caption was created by addRow from a plain text and no member points to it, so it has to
    // be fetched through the layout.
    if (auto* f = qobject_cast<QFormLayout*>(PanelDaten->layout()); f && f->labelForField(peTransaktionstyp))
        f->labelForField(peTransaktionstyp)->show();
    lblSchlusstag->setText(QStringLiteral("Schlusstag:"));
    // Bonds, and other securities with a price factor of 100, are entered by nominal value.
    // Accrued interest is offered just for these; once its row is hidden, Eingabe reports 0 for
    // it.
    const bool nennwert = m_wpTyp == WpTyp::Anleihe || cyedKursfaktor->Zahl() == 100;
    lblStueck->setText(nennwert ? QStringLiteral("Nennwert:") : QStringLiteral("Stückzahl:"));
    SubStueckzinsen->setVisible(nennwert);
    // Collects the panels for the present case; they are shown together after the branches.
    std::vector<QWidget*> stapel;
    if (m_modus == OrderModus::Kupon) {
        stapel = {PanelDividende, PanelSteuer, PanelSonstiges, PanelSumme};
        for (QWidget* s : {SubValuta, SubStueck, SubKurs, SubStueckzinsen, SubWpSumme, static_cast<QWidget*>(peTransaktionstyp)})
            s->hide();
        // A coupon has no transaction type to choose: its caption goes with the box.
        if (auto* f = qobject_cast<QFormLayout*>(PanelDaten->layout()); f && f->labelForField(peTransaktionstyp))
            f->labelForField(peTransaktionstyp)->hide();
        lblSchlusstag->setText(QStringLiteral("Datum:"));
    } else {
        const int i = peTransaktionstyp->currentIndex();
        setWindowTitle(peTransaktionstyp->currentText() + QStringLiteral(" eingeben"));
        // These three types change the number of units and not the money invested, so old and new
        // quantity take the place of quantity and price. With the settlement row hidden, Eingabe
        // reports VerrechnungSichtbar as false, and saving does not ask about a counter booking.
        if (i == OrderListe::Nennwertumstellung || i == OrderListe::Gratisaktien || i == OrderListe::Splitting) {
            stapel = {PanelSplitting, PanelGebuehren, PanelSonstiges, PanelSumme};
            for (QWidget* s : {SubVerrechnung, SubStueck, SubKurs, SubStueckzinsen, SubWpSumme})
                s->hide();
        } else if (i != OrderListe::BRAbschlag && DepotOnline()) {
            // An order in an online depot shows no fees and no total, and the date is captioned as
            // the end of its validity. BRAbschlag is excepted and gets the same panels as in an
            // offline depot.
            stapel = {PanelSonstiges};
            lblSchlusstag->setText(QStringLiteral("Gültig bis:"));
        } else {
            stapel = {PanelGebuehren, PanelSonstiges, PanelSumme};
        }
    }
    for (QWidget* p : stapel)
        p->show();
    SubWechselkurs->setVisible(m_waehrung != QLatin1String("EUR") && m_modus == OrderModus::Order && SubKurs->isVisible());
    adjustSize();
}

// Takes a snapshot of the form without changing it. Calculation, checks and storage all work from
// this structure, so the total on screen and the stored order rest on the same reading of the
// fields.
TOrderEingabe TFormNeueOrder::Eingabe() const
{
    TOrderEingabe e;
    e.Modus = m_modus;
    e.ListIndex = peTransaktionstyp->currentIndex();
    e.DepotID = m_depotId;
    e.KontoID = m_verrechnungId;
    e.WPID = m_wpid;
    e.Wkn = edWKN->text().trimmed();
    e.Isin = edISIN->text().trimmed();
    e.Name = btnedWertpapier->text().trimmed();
    e.WpTyp = m_wpTyp;
    e.Kursfaktor = cyedKursfaktor->Zahl();
    e.Waehrung = m_waehrung;
    e.Schlusstag = toDayNumber(deSchlusstag->date());
    e.Valuta = toDayNumber(deValuta->date());
    e.Stueckzahl = cyedStueckzahl->Zahl();
    e.Kurs = cyedKurs->Zahl();
    // isVisibleTo asks whether the row would show if the form did, so the answer is also right
    // before the dialog is opened. A hidden row counts as 0, even if its field still holds an
    // earlier entry.
    e.Stueckzinsen = SubStueckzinsen->isVisibleTo(const_cast<TFormNeueOrder*>(this)) ? cyedStueckzinsen->Zahl() : 0;
    // For EUR the rate is 1, whatever the field contains.
    e.Wechselkurs = m_waehrung == QLatin1String("EUR") ? 1 : cyedWechselkurs->Zahl();
    // isHidden reports an explicit hide() on the panel itself and does not depend on the dialog
    // being open. That lets sums be calculated while the form is still being prepared.
    e.GebuehrenSichtbar = !PanelGebuehren->isHidden();
    e.SteuernSichtbar = !PanelSteuer->isHidden();
    e.VerrechnungSichtbar = !PanelSonstiges->isHidden() && !SubVerrechnung->isHidden();
    e.Courtage = cyedCourtage->Zahl();
    e.Gebuehren = cyedGebuehren->Zahl();
    e.Spesen = cyedSpesen->Zahl();
    e.Fremdspesen = cyedFremdspesen->Zahl();
    e.KOSt = cyedKOSt->Zahl();
    e.KESt = cyedKESt->Zahl();
    e.QStAnrechenbar = cyedQStAnr->Zahl();
    e.QStErstattbar = cyedQStErst->Zahl();
    e.ZASt = cyedZASt->Zahl();
    e.SolZ = cyedSolZ->Zahl();
    e.DivStueck = cyedDivStueck->Zahl();
    e.DivProStueck = cyedDivProStueck->Zahl();
    e.DivGesamt = cyedDivGesamt->Zahl();
    e.AnzahlAlte = cyedAnzahlAlte->Zahl();
    e.AnzahlNeue = cyedAnzahlNeue->Zahl();
    e.Bemerkung = edBemerkung->text();
    return e;
}

// Sums up the form from one snapshot. The results go into fields the snapshot does not read, so
// their order does not matter. It always leaves m_setzt false; a method that still has fields to
// write under the flag must therefore call it last.
void TFormNeueOrder::Neuberechnen()
{
    const TOrderEingabe e = Eingabe();
    m_setzt = true;
    cyedWpSumme->SetZahl(TDZODepotOrder::BerechneWpSumme(e.Stueckzahl, e.Kurs, e.Kursfaktor, e.Stueckzinsen));
    // Plain addition of the four fee fields: 5 + 10 + 2.5 + 0 gives 17.5. The line after it does
    // the same for a split, where 100 old and 50 new units give 150.
    cyedGebuehrenSumme->SetZahl(e.Courtage + e.Spesen + e.Gebuehren + e.Fremdspesen);
    cyedSplitGesamt->SetZahl(e.AnzahlAlte + e.AnzahlNeue);
    const double summe = Gesamtsumme(e);
    cyedGesamtsumme->SetZahl(summe);
    QPalette p = cyedGesamtsumme->palette();
    // The normal colour is taken from the form and not from the field, whose own palette may still
    // be red from the previous calculation.
    p.setColor(QPalette::Text, summe < 0 ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    cyedGesamtsumme->setPalette(p);
    m_setzt = false;
}

// Any change of KESt or ZASt calculates the surcharge anew. A surcharge typed by hand therefore
// lasts only until one of the two is changed again.
void TFormNeueOrder::SolZNeu()
{
    if (m_setzt)
        return;
    m_setzt = true;
    cyedSolZ->SetZahl(SolZAus(cyedKESt->Zahl(), cyedZASt->Zahl()));
    m_setzt = false;
    Neuberechnen();
}

// Proposes the taxes for the yield in cyedDivGesamt, so the caller must have set that field
// already. The caller must also hold m_setzt, since writing KESt and ZASt would otherwise start
// SolZNeu in between.
void TFormNeueOrder::SteuerNachErtrag()
{
    // The locals start with the present field contents, so a tax that SteuerVorgabe does not
    // change is written back as it was.
    double kest = cyedKESt->Zahl(), zast = cyedZASt->Zahl();
    SteuerVorgabe(m_wpTyp, cyedDivGesamt->Zahl(), cyedWechselkurs->Zahl(), kest, zast);
    cyedKESt->SetZahl(kest);
    cyedZASt->SetZahl(zast);
    cyedSolZ->SetZahl(SolZAus(kest, zast));
}

// Quantity or amount per unit has changed: the total follows, then the taxes, then the sums.
// m_setzt breaks the circle, because the new total would otherwise call ErtragAusGesamt, which
// writes the amount per unit again.
void TFormNeueOrder::ErtragAusProStueck()
{
    if (m_setzt)
        return;
    m_setzt = true;
    cyedDivGesamt->SetZahl(ErtragGesamt(cyedDivStueck->Zahl(), cyedDivProStueck->Zahl()));
    SteuerNachErtrag();
    m_setzt = false;
    Neuberechnen();
}

void TFormNeueOrder::ErtragAusGesamt()
{
    if (m_setzt)
        return;
    m_setzt = true;
    // The opposite direction needs a quantity above 0 to spread the total over. Without one, the
    // amount per unit keeps its value and only taxes and sums follow the new total.
    if (cyedDivStueck->Zahl() > 0)
        cyedDivProStueck->SetZahl(ErtragProStueck(cyedDivStueck->Zahl(), cyedDivGesamt->Zahl()));
    SteuerNachErtrag();
    m_setzt = false;
    Neuberechnen();
}

// Fetches the rate for the trading day. The caller holds m_setzt and calculates afterwards.
// Without rate data, the field and the flag remain as they were.
void TFormNeueOrder::LeseWechselkurs()
{
    if (m_waehrung == QLatin1String("EUR")) {
        cyedWechselkurs->SetZahl(1);
        m_kursBerechnet = false;
        return;
    }
    if (TDzoKurse* k = DzoKurse()) {
        bool geschaetzt = false;
        cyedWechselkurs->SetZahl(k->GetKursZumDatum(m_waehrung, 0, toDayNumber(deSchlusstag->date()), geschaetzt));
        // Remembers that there was no stored rate for exactly this day, so that saving can offer
        // to add one. Typing over the rate does not clear the flag; the offer then carries the
        // typed value.
        m_kursBerechnet = geschaetzt;
    }
}

void TFormNeueOrder::SchlusstagChange()
{
    // The value date follows every change of the trading day and replaces one entered by hand.
    // deValuta has no handler, so this needs no m_setzt. The rate is read anew as well, as it
    // belongs to the day.
    deValuta->setDate(dateFromDayNumber(ValutaZu(toDayNumber(deSchlusstag->date()))));
    m_setzt = true;
    LeseWechselkurs();
    m_setzt = false;
    Neuberechnen();
}

// Builds the remark from the kind of entry and the security, for example "Kupon/Zinsen: " followed
// by the name. It replaces whatever was in the field. In coupon mode it reads the window title, so
// the title must be set beforehand.
void TFormNeueOrder::SetzeBemerkung()
{
    const QString name = btnedWertpapier->text();
    edBemerkung->setText((m_modus == OrderModus::Kupon ? windowTitle() : peTransaktionstyp->currentText()) + QStringLiteral(": ") + name);
}

void TFormNeueOrder::TransaktionstypChange()
{
    const int i = peTransaktionstyp->currentIndex();
    OrdnePanels();
    if (m_wpid > 0)
        SetzeBemerkung();
    // The same field cyedKurs takes the purchase price, the selling price or the deduction per
    // unit, depending on the type; only its caption tells them apart.
    lblKurs->setText(i == OrderListe::Verkauf || i == OrderListe::Endfaelligkeit ? QStringLiteral("Kurs:")
                     : i == OrderListe::BRAbschlag                               ? QStringLiteral("Abschlag/Stk.")
                                                                                 : QStringLiteral("Kaufkurs:"));
    // Suggests selling the whole holding: with 120 units in the depot, 120 is entered. The value
    // comes from cyedAnzahlAlte and is therefore useful only once a security is shown.
    if (i == OrderListe::Verkauf && m_wpid > 0 && m_modus == OrderModus::Order)
        cyedStueckzahl->SetZahl(cyedAnzahlAlte->Zahl());
    // Runs after OrdnePanels, because the visible panels decide whether accrued interest, fees and
    // settlement are counted.
    Neuberechnen();
}

// Takes over a security into the form. With eingabenBehalten, price, accrued interest and the
// quantity of a sale stay as typed, which saving relies on when it finds the security only at that
// point.
void TFormNeueOrder::ZeigeWertpapier(int wpid, bool eingabenBehalten)
{
    TDzoWertpapiere* wp = DzoWertpapiere();
    // An unknown ID changes nothing. After a successful Seek, the getters below read from the
    // record found.
    if (!wp || wpid <= 0 || !wp->Exists(wpid) || !wp->Seek(wpid))
        return;
    m_wpid = wpid;
    m_setzt = true;
    edWKN->setText(wp->GetWKN());
    edISIN->setText(wp->GetISIN());
    btnedWertpapier->setText(wp->GetWertpapiername());
    if (!eingabenBehalten)
        cyedKurs->SetZahl(0);
    cyedKursfaktor->SetZahl(wp->GetKursfaktor());
    m_wpTyp = wp->GetWertpapiertyp();
    // A security without a currency is treated as EUR, so its exchange rate becomes 1.
    m_waehrung = wp->GetWaehrung().isEmpty() ? QStringLiteral("EUR") : wp->GetWaehrung();
    lblWaehrung->setText(QStringLiteral("Wechselkurs am Schluss-/Ordertag: 1,00 EUR = (%1)").arg(m_waehrung));
    const bool nennwert = m_wpTyp == WpTyp::Anleihe || wp->GetKursfaktor() == 100;
    cyedKurs->setToolTip(nennwert ? QStringLiteral("%") : m_waehrung);
    if (!eingabenBehalten)
        cyedStueckzinsen->SetZahl(0);
    lblDivStueck->setText(nennwert ? QStringLiteral("Nennwert:") : QStringLiteral("Stückzahl:"));
    // Comes after m_waehrung is set, as the rate is looked up for that currency.
    LeseWechselkurs();
    // The holding in the current depot; without order data it is taken as 0.
    const double bestand = DzoDepotOrder() ? DzoDepotOrder()->GetStueckzahl(m_depotId, wpid) : 0;
    cyedAnzahlAlte->SetZahl(bestand);
    if (m_modus == OrderModus::Order && peTransaktionstyp->currentIndex() == OrderListe::Verkauf && !eingabenBehalten)
        cyedStueckzahl->SetZahl(bestand);
    if (m_modus == OrderModus::Kupon) {
        cyedDivStueck->SetZahl(bestand);
        // Set before SetzeBemerkung, which uses this title as the beginning of the remark.
        setWindowTitle(m_wpTyp == WpTyp::Aktie ? QStringLiteral("Kupon/Dividende") : QStringLiteral("Kupon/Zinsen"));
    }
    m_setzt = false;
    SetzeBemerkung();
    // Type and price factor of the new security are in place by now; OrdnePanels needs both to
    // choose between nominal value and quantity. The calculation follows last, because it depends
    // on what is visible.
    OrdnePanels();
    Neuberechnen();
}

// WKN and ISIN take precedence, and the name is used only if both are blank. The result tells
// whether a security was found; if not, the form stays unchanged.
bool TFormNeueOrder::SucheWertpapier(bool eingabenBehalten)
{
    TDzoWertpapiere* wp = DzoWertpapiere();
    if (!wp)
        return false;
    // The search gets local copies, so the fields keep what was typed until ZeigeWertpapier fills
    // them. The currency and name it receives are not used here, because ZeigeWertpapier reads
    // them from the record.
    QString wkn = edWKN->text().trimmed(), isin = edISIN->text().trimmed(), waehrung, name;
    int id = -1;
    if (!wkn.isEmpty() || !isin.isEmpty())
        id = wp->FindByWknIsin(wkn, isin, waehrung, name);
    else if (!btnedWertpapier->text().trimmed().isEmpty())
        id = wp->FindOrCreate(QString(), QString(), btnedWertpapier->text().trimmed(), QString(), false);
    if (id <= 0)
        return false;
    ZeigeWertpapier(id, eingabenBehalten);
    return true;
}

bool TFormNeueOrder::PruefeWertpapierVorhanden()
{
    // With both identifiers blank there is nothing to look up or create. The entry goes on to
    // PruefeEingaben with whatever security ID is set.
    if (edWKN->text().trimmed().isEmpty() && edISIN->text().trimmed().isEmpty())
        return true;
    // The lookup runs only if no security is chosen yet. It keeps the typed price and quantity,
    // since the user is already saving.
    if (m_wpid > 0 || SucheWertpapier(true))
        return true;
    if (MsgBox(QStringLiteral("Es existiert noch kein Wertpapier mit dieser WKN, bzw. ISIN.\r\n\r\nMöchten Sie es nun neu anlegen?"), mtConfirmation,
               mbYesNo) != mrYes)
        return false;
    const int id = ExecNeuesWertpapier(edWKN->text().trimmed(), edISIN->text().trimmed(), btnedWertpapier->text().trimmed(), false);
    // An ID up to 0 means that no security was created, and saving stops. Otherwise the new one is
    // shown and the order entries are kept.
    if (id > 0)
        ZeigeWertpapier(id, true);
    return id > 0;
}

void TFormNeueOrder::btnWertpapierListeClick()
{
    const int id = ExecWertpapierListe(0);
    if (id > 0)
        ZeigeWertpapier(id);
}

void TFormNeueOrder::DepotWahlClick()
{
    // The account selection is supplied by the shell and may not be set, so it is tested before
    // the call.
    const auto& waehlen = shell::ShellDienste().ChooseBankverbindung;
    if (!waehlen) {
        MsgBox(QString(shell::kNichtVerfuegbar) + QStringLiteral("Kontenauswahl"), mtInformation, mbOk);
        return;
    }
    // Only securities depots: the other asset kinds have pages of their own.
    const shell::TBankverbindungWahl w = waehlen(true, 2, 0);
    if (w.modalResult == 2 || w.kontoId <= 0)
        return;
    TDzoKontoIntern* k = Konten();
    const int typ = k ? k->GetKontoTypByID(w.kontoId) : 0;
    // Type 0 stands for an account that is unknown, or for missing account data.
    if (typ == 0) {
        MsgBox(QStringLiteral("Depot-ID konnte nicht gefunden werden!"), mtWarning, mbOk);
    } else if ((m_modus != OrderModus::Sachwert && typ == KontoTyp::Sachwertdepot)) {
        // A change between Sachwert and the other depots means another mode, so the form is set up
        // again and the entries are lost. Within the same kind, the branch below keeps them and
        // exchanges only the depot.
        InitOrder(OrderModus::Sachwert, w.kontoId);
    } else if (m_modus == OrderModus::Sachwert && typ != KontoTyp::Sachwertdepot) {
        InitOrder(OrderModus::Order, w.kontoId);
    } else {
        // LadeDepot and the holding both read m_depotId, so it is set first.
        m_depotId = w.kontoId;
        LadeDepot();
        // The holding shown and checked is the chosen depot's, not the one the dialog opened on.
        cyedAnzahlAlte->SetZahl(m_wpid > 0 && DzoDepotOrder() ? DzoDepotOrder()->GetStueckzahl(m_depotId, m_wpid) : 0);
        Neuberechnen();
    }
    // The new depot may differ from the old one in having online access, which calls for other
    // panels.
    OrdnePanels();
}

// Returns true only when the order has been stored; both buttons rely on this to close or clear
// the form. Missing security, unusual type, invalid entries and a sale beyond the holding are
// handled before SpeichereOrder. An exception is logged and counts as not stored.
bool TFormNeueOrder::PruefenUndSpeichern()
{
    try {
        if (!PruefeWertpapierVorhanden()) {
            MsgBox(QStringLiteral("Es wurde nichts gespeichert.\r\nBitte legen Sie erst das neue Wertpapier an!"), mtInformation, mbOk);
            return false;
        }
        const int i = peTransaktionstyp->currentIndex();
        const QString listText = QStringLiteral("\"") + peTransaktionstyp->currentText() + QStringLiteral("\" ");
        // The type conditions stand before MsgBox, so the question appears only for a share with a
        // change of nominal value. The next test does the same for bonds with bonus shares or a
        // split.
        if (m_modus == OrderModus::Order && m_wpTyp == WpTyp::Aktie && i == OrderListe::Nennwertumstellung &&
            MsgBox(QStringLiteral("Möchten Sie wirklich bei einer Aktie eine ") + listText + QStringLiteral("durchführen?"), mtConfirmation, mbYesNo) != mrYes)
            return false;
        if (m_modus == OrderModus::Order && m_wpTyp == WpTyp::Anleihe && (i == OrderListe::Gratisaktien || i == OrderListe::Splitting) &&
            MsgBox(QStringLiteral("Möchten Sie wirklich bei einer Anleihe ") + listText + QStringLiteral("buchen?"), mtConfirmation, mbYesNo) != mrYes)
            return false;
        // Taken only now, because the check above may have found or created the security and
        // filled the form with its data.
        const TOrderEingabe e = Eingabe();
        // An empty message means that the entries are accepted.
        const QString meldung = PruefeEingaben(e);
        if (!meldung.isEmpty()) {
            MsgBox(meldung, mtInformation, mbOk);
            return false;
        }
        // Read again: the depot may have changed since the security was shown.
        const double bestand = m_wpid > 0 && DzoDepotOrder() ? DzoDepotOrder()->GetStueckzahl(m_depotId, m_wpid) : cyedAnzahlAlte->Zahl();
        // A sale beyond the holding is allowed, but only after confirmation: with 100 units held
        // and 120 sold, the depot would stand at -20.
        if (VerkaufUeberBestand(e, bestand) &&
            MsgBox(QStringLiteral("Der Depotbestand beträgt nur %1.\r\nDer Bestand wird durch diese Order negativ.\r\n\r\nMöchten Sie die Order "
                                  "trotzdem speichern?")
                       .arg(germanLocale().toString(bestand, 'f', 5)),
                   mtWarning, mbYesNo) != mrYes)
            return false;
        // Asked only if the rate shown did not come from an entry for this very day and the
        // transaction type is neither BRAbschlag nor Gratisaktien. Answering No skips storing the
        // rate; the order is still saved with it.
        if (m_modus != OrderModus::Kupon && i != OrderListe::BRAbschlag && i != OrderListe::Gratisaktien && m_kursBerechnet &&
            m_waehrung != QLatin1String("EUR")) {
            const QString frage = QStringLiteral("Schluss-/Ordertag: ") + deSchlusstag->text() + QStringLiteral(", Wechselkurs 1,00 € = ") +
                                  cyedWechselkurs->text() + QStringLiteral(" ") + m_waehrung +
                                  QStringLiteral("\r\n\r\nFür diesen Tag ist noch kein Devisenkurs vorhanden.\r\nSoll er zusätzlich eingetragen werden?");
            if (MsgBox(frage, mtConfirmation, mbYesNo) == mrYes)
                if (TDzoKurse* k = DzoKurse())
                    k->SaveKurs(0, m_waehrung, QString(), e.Schlusstag, e.Wechselkurs, m_waehrung);
        }
        if (m_modus == OrderModus::Sachwert) {
            MsgBox(QStringLiteral("Sachwert/Versicherung hier nicht zulässig!"), mtError, mbOk);
            return false;
        }
        // Remains false unless the user agrees. The question needs a visible settlement row, a
        // type that settles at all, and a known account without online access.
        bool buchen = false;
        TDzoKontoIntern* k = Konten();
        if (e.VerrechnungSichtbar && !OhneVerrechnung(e) && e.KontoID > 0 && k && k->GetKontoTypByID(e.KontoID) != 0 &&
            k->GetOnlineZugangByID(e.KontoID) == 0)
            buchen = MsgBox(QStringLiteral("Soll automatisch eine Verrechnungsbuchung erzeugt werden?"), mtConfirmation, mbYesNo) == mrYes;
        const TOrderErgebnis erg = SpeichereOrder(e, buchen);
        // A positive ID is the sign of success; otherwise Fehler holds the text for the user and
        // the form stays open.
        if (erg.DOID <= 0) {
            MsgBox(erg.Fehler, mtError, mbOk);
            return false;
        }
        // Zuruecksetzen does not touch this value. An order stored with btnUebernehmen is thus
        // still reported if the dialog is cancelled afterwards, as long as InitOrder has not run
        // again.
        m_ergebnis = erg.DOID;
        if (m_refresh) {
            // Has its own handler because the outer one returns false. A failed refresh would then
            // look like a failed save, and the user might store the same order twice.
            try {
                shell::TObjHistory::Instance().RefreshCurrent();
            } catch (const std::exception&) {
                // The order is stored; the page shows its own state.
            }
        }
        return true;
    } catch (const std::exception& ex) {
        LogException(ex, QStringLiteral("FormNeueOrder.PruefenUndSpeichern"));
        return false;
    }
}

// Stores and keeps the dialog open, cleared for the next order. After a failure the entries stay
// so that they can be corrected.
void TFormNeueOrder::btnUebernehmenClick()
{
    if (PruefenUndSpeichern())
        Zuruecksetzen();
}

// Runs the dialog modally and returns the ID of the stored order, or 0 if none was stored.
int ExecNeueOrder(int modus, int depotId, const QString& wkn, const QString& isin, bool refresh)
{
    if (AssetKontenAnzahl() == 0) {
        MsgBox(QStringLiteral("Es sind noch keine Depots angelegt!"), mtInformation, mbOk);
        return 0;
    }
    TDzoKontoIntern* k = Konten();
    int typ = k ? k->GetKontoTypByID(depotId) : 0;
    // Only an asset account takes orders; any other ID falls back to the first depot.
    if (!IstAssetKonto(typ)) {
        // The type has to be read again for the replacement depot, as it also decides the mode
        // below. If that account does not fit either, a warning appears and the dialog still
        // opens.
        depotId = ErstesAssetKonto();
        typ = k ? k->GetKontoTypByID(depotId) : 0;
        if (!IstAssetKonto(typ))
            MsgBox(QStringLiteral("NeueOrder: Depot-ID konnte nicht gefunden werden!"), mtWarning, mbOk);
    }
    // The kind of depot overrides the mode the caller asked for.
    if (typ == KontoTyp::Versicherungsdepot || typ == KontoTyp::Sachwertdepot)
        modus = OrderModus::Sachwert;
    int ergebnis = 0;
    {
        TFormNeueOrder form(DialogEltern());
        form.SetRefresh(refresh);
        // Must come before the security is filled in, because it clears the fields.
        form.InitOrder(modus, depotId);
        if ((!wkn.isEmpty() || !isin.isEmpty()) &&
            MsgBox(QStringLiteral("Soll das Wertpapier der markierten Zeile übernommen werden?"), mtConfirmation, mbYesNo) == mrYes) {
            form.SetVorbelegt(true);
            if (!wkn.isEmpty())
                form.edWKN->setText(wkn);
            else
                form.edISIN->setText(isin);
            // setText does not trigger the handlers for typing or leaving a field, so the lookup
            // is started explicitly. Only one identifier was entered, the WKN if there is one.
            form.SucheWertpapier();
        }
        form.exec();
        // Read before the form is destroyed at the end of the block. The return value of exec() is
        // not used, since an order may have been stored even if the dialog was then cancelled.
        ergebnis = form.Ergebnis();
    }
    if (ergebnis > 0)
        UpdateDepotstand(depotId);
    return ergebnis;
}

} // namespace px::securities
