/*
 * Builds and runs two modal dialogs: one records how much of an object a depot holds on a given
 * date, the other creates or edits the object itself. Each is filled by an Init method before it
 * is shown, its OK handler hands the input to a storing function, and the dialog closes only when
 * storing succeeded. The Exec functions at the end of each part wrap this sequence and return the
 * stored id, or -1 after a cancel. In the holding dialog the flag m_setzen separates changes made
 * by code from those made by the user, so filling the fields does not trigger the recalculation.
 */
#include "securities/frmPfObjektDialoge.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "controls/inputs/FltInput.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "securities/frmWertpapierDialoge.h"
#include "securities/uObjekte.h"
#include "securities/uPortfolio.h"
#include "shell/global/uGlobalRoutines.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

namespace px::securities {

namespace {

// Creates a number field that starts at 0. The callers assign OnChange only after all fields
// exist, so this first value starts no calculation. The euro sign is only a placeholder and never
// part of the value.
controls::TFloatEdit* Zahlfeld(QWidget* parent, const char* name, bool euro)
{
    auto* e = new controls::TFloatEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetVorkomma(12);
    e->SetNachkomma(2);
    e->SetZahl(0);
    if (euro)
        e->setPlaceholderText(QStringLiteral("€"));
    return e;
}

// Typed tabs and quotes become blanks.
class TQuoteFilter : public QObject {
public:
    using QObject::QObject;
    // Swallows the typed key and sends a blank in its place. Tab is replaced only in a multi-line
    // text field; in the other fields it keeps moving the focus.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (t == QLatin1String("\"") || t == QLatin1String("'") || (k->key() == Qt::Key_Tab && qobject_cast<QPlainTextEdit*>(o))) {
            // The substitute key passes through this same filter again, but it is neither a quote
            // nor Tab and so goes on to the widget. sendEvent delivers synchronously, which is why
            // an event on the stack is enough.
            QKeyEvent leer(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(o, &leer);
            return true;
        }
        return false;
    }
};

// "OK" (the default) and "Abbrechen" at the right.
QHBoxLayout* Knopfzeile(QWidget* dialog, QPushButton*& ok, QPushButton*& abbrechen)
{
    // The layout has no parent until the caller adds it to its own layout, while the buttons
    // belong to the dialog from the start. They are returned through the reference parameters so
    // that the caller can connect them.
    auto* h = new QHBoxLayout();
    h->addStretch(1);
    ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), dialog);
    abbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    h->addWidget(ok);
    h->addWidget(abbrechen);
    return h;
}

} // namespace

// ---- holding of an object ----

TFormPfObjektOrder::TFormPfObjektOrder(QWidget* parent) : TPXForm(QStringLiteral("FormPfObjektOrder"), parent)
{
    setWindowTitle(QStringLiteral("Objekt Bestand editieren, bzw. neu eintragen"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout();
    lblDepot = new QLabel(QStringLiteral("Depot:"), this);
    edDepot = new QLineEdit(this);
    edDepot->setObjectName(QStringLiteral("edDepot"));
    edDepot->setReadOnly(true);
    f->addRow(lblDepot, edDepot);
    edObjekt = new QComboBox(this);
    edObjekt->setObjectName(QStringLiteral("edObjekt"));
    edObjekt->setEditable(true);
    // Typed text is never added to the list, so findText remains a valid test of whether an object
    // is known.
    edObjekt->setInsertPolicy(QComboBox::NoInsert);
    // The filter is a child of the combo box and is deleted along with it.
    edObjekt->installEventFilter(new TQuoteFilter(edObjekt));
    f->addRow(QStringLiteral("Objekt:"), edObjekt);
    memBemerkung = new QPlainTextEdit(this);
    memBemerkung->setObjectName(QStringLiteral("memBemerkung"));
    memBemerkung->setReadOnly(true);
    memBemerkung->setMaximumHeight(60);
    f->addRow(QStringLiteral("Bemerkung:"), memBemerkung);
    dtedDatum = new QDateEdit(this);
    dtedDatum->setObjectName(QStringLiteral("dtedDatum"));
    dtedDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtedDatum->setCalendarPopup(true);
    dtedDatum->setMinimumDate(QDate(1899, 12, 31));
    f->addRow(QStringLiteral("Datum:"), dtedDatum);
    edAnzahl = Zahlfeld(this, "edAnzahl", false);
    f->addRow(QStringLiteral("Anzahl:"), edAnzahl);
    edEinzelPreis = Zahlfeld(this, "edEinzelPreis", true);
    f->addRow(QStringLiteral("Einzelwert (€):"), edEinzelPreis);
    edGesamtbetrag = Zahlfeld(this, "edGesamtbetrag", true);
    f->addRow(QStringLiteral("Gesamtwert (€):"), edGesamtbetrag);
    v->addLayout(f);
    auto* hinweis = new QLabel(QStringLiteral("bestehendes Datum: <i>Anzahl u. Wert ändern</i><br>neues Datum: <i>neuer Eintrag</i><br><br>"
                                              "(löschen nur in Bestand-History)"),
                               this);
    hinweis->setObjectName(QStringLiteral("lblHinweis"));
    v->addWidget(hinweis);
    v->addLayout(Knopfzeile(this, btnOK, btnAbbrechen));

    // activated fires only on a choice by the user, not when code sets the index.
    connect(edObjekt, qOverload<int>(&QComboBox::activated), this, [this] { edObjektChange(); });
    // Covers names that are typed rather than picked. The handler runs only if the text belongs to
    // another entry than the current one: with entry 2 current, typing the name of entry 5
    // triggers it, while leaving the field unchanged does not and so keeps the figures already
    // entered.
    connect(edObjekt->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!m_setzen && edObjekt->findText(edObjekt->currentText()) != edObjekt->currentIndex())
            edObjektChange();
    });
    // Quantity and unit price drive the total, but the total has no handler of its own. A total
    // entered by hand therefore stands until one of the other two changes.
    edAnzahl->OnChange = [this](QObject*) { MengeOderWertGeaendert(); };
    edEinzelPreis->OnChange = [this](QObject*) { MengeOderWertGeaendert(); };
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run before the dialog is shown, because it sets the depot and object ids that OK stores
// under. An objektId of 0 or less opens the dialog without a chosen object.
void TFormPfObjektOrder::InitObjektOrder(int depotId, int objektId, double datum)
{
    m_setzen = true;
    m_depotId = depotId;
    m_objektId = objektId;
    QString name, typName;
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    const int kontoTyp = konten ? konten->GetNameUndTyp(depotId, name, typName) : 0;
    // The depot's account type decides which kind of object is offered. With a result of 0 the
    // list stays empty.
    m_objektTyp = ObjektTypFuerDepot(kontoTyp);
    QStringList namen;
    if (m_objektTyp != 0 && DzoWertpapiere())
        DzoWertpapiere()->GetNamenListe(m_objektTyp, namen);
    edObjekt->clear();
    edObjekt->addItems(namen);
    // Adding items to an empty combo box makes Qt select the first one; this undoes that, so no
    // object appears chosen by accident.
    edObjekt->setCurrentIndex(-1);
    lblDepot->setText((typName.isEmpty() ? QStringLiteral("Depot") : typName) + QLatin1Char(':'));
    edDepot->setText(name);
    // Only the whole day counts: 45000.75 becomes 45000. The search for the stored holding below
    // rounds down in the same way, so the date shown and the date searched agree.
    dtedDatum->setDate(dateFromDayNumber(std::floor(datum)));
    // Seek positions the data set on the object, and GetWertpapiername below reads from that
    // position.
    if (objektId > 0 && DzoWertpapiere() && DzoWertpapiere()->Exists(objektId) && DzoWertpapiere()->Seek(objektId)) {
        const QString objekt = DzoWertpapiere()->GetWertpapiername();
        edObjekt->setCurrentIndex(edObjekt->findText(objekt));
        // Set after the index, because an index of -1 clears the text. A name that is not in the
        // list is thus still shown.
        edObjekt->setEditText(objekt);
        memBemerkung->setPlainText(DzoWertpapiere()->GetBemerkungById(objektId));
        double gesamt = 0, kurs = 0, bestand = 0;
        // Without a holding for this date the three fields keep the 0 from their creation.
        if (DzoDepotOrder() && DzoDepotOrder()->GetOrderAmValuta(depotId, objektId, gesamt, kurs, bestand, std::floor(datum)) > 0) {
            edAnzahl->SetZahl(bestand);
            edEinzelPreis->SetZahl(kurs);
            edGesamtbetrag->SetZahl(gesamt);
        }
    }
    m_setzen = false;
}

void TFormPfObjektOrder::edObjektChange()
{
    if (m_setzen)
        return;
    // Stays set during the message and the resets below, so the handlers do nothing if they are
    // triggered meanwhile.
    m_setzen = true;
    int i = edObjekt->findText(edObjekt->currentText());
    if (i < 0 && edObjekt->count() > 0) {
        edObjekt->setCurrentIndex(0);
        i = 0;
        MsgBox(QStringLiteral("Objekt nicht in der Liste vorhanden!"), mtError, mbOk);
    }
    // The search is given both object types instead of m_objektTyp. With an empty list i is still
    // -1 and the id becomes 0.
    m_objektId = i < 0 || !DzoWertpapiere() ? 0 : DzoWertpapiere()->FindByNameUndTyp(edObjekt->itemText(i), WpTyp::Sachwert, WpTyp::Versicherung);
    memBemerkung->setPlainText(m_objektId > 0 ? DzoWertpapiere()->GetBemerkungById(m_objektId) : QString());
    // Figures of the previous object must not carry over to the new one, so the date returns to
    // today and the amounts to 0. A stored holding is not loaded here, only in InitObjektOrder.
    dtedDatum->setDate(dateFromDayNumber(todayDayNumber()));
    edAnzahl->SetZahl(0);
    edEinzelPreis->SetZahl(0);
    edGesamtbetrag->SetZahl(0);
    m_setzen = false;
}

void TFormPfObjektOrder::MengeOderWertGeaendert()
{
    // Rounded to cents: 1.25 pieces at 3.33 give 4.1625, shown as 4.16.
    if (!m_setzen)
        edGesamtbetrag->SetZahl(RoundTo(2, edAnzahl->Zahl() * edEinzelPreis->Zahl()));
}

bool TFormPfObjektOrder::btnOKClick()
{
    if (edObjekt->currentText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Bitte wählen Sie ein Objekt aus!"), mtInformation, mbOk);
        return false;
    }
    if (m_objektId <= 0 || edObjekt->findText(edObjekt->currentText()) < 0)
        edObjektChange();
    QString fehler;
    // The total is passed as it stands in its field, not recalculated, so a value entered by hand
    // is kept. Only a negative result counts as failure, and fehler then supplies the text for the
    // user.
    const int doid =
        SpeichereObjektBestand(m_depotId, m_objektId, toDayNumber(dtedDatum->date()), edAnzahl->Zahl(), edEinzelPreis->Zahl(), edGesamtbetrag->Zahl(), fehler);
    if (doid < 0) {
        // The entry stays as it was; the user may correct the input or cancel.
        MsgBox(fehler, mtError, mbOk);
        return false;
    }
    m_ergebnis = doid;
    accept();
    return true;
}

int ExecPfObjektOrder(int depotId, int objektId, bool neuBerechnen, double datum)
{
    int ergebnis = -1;
    {
        // The inner block destroys the dialog before the balance is worked out.
        TFormPfObjektOrder form(DialogEltern());
        form.InitObjektOrder(depotId, objektId, datum);
        if (form.exec() == QDialog::Accepted)
            ergebnis = form.Ergebnis();
    }
    // Does not depend on the dialog's result, so it also runs after a cancel. If either data
    // object is unavailable, the balance is left as it is.
    if (neuBerechnen && DzoDepotOrder())
        if (auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern))
            konten->UpdateKontostand(depotId, nowDayNumber(), DzoDepotOrder()->GetDepotstandCashflow(depotId, nowDayNumber()));
    return ergebnis;
}

// ---- object editor ----

TFormPfNeuesObjekt::TFormPfNeuesObjekt(QWidget* parent) : TPXForm(QStringLiteral("FormPfNeuesObjekt"), parent)
{
    setWindowTitle(QStringLiteral("Neues Objekt"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout();
    peObjektTyp = new QComboBox(this);
    peObjektTyp->setObjectName(QStringLiteral("peObjektTyp"));
    peObjektTyp->addItems({QStringLiteral("Sachwert-Objekt"), QStringLiteral("Versicherungs-Objekt")});
    f->addRow(QStringLiteral("Objekt-Typ:"), peObjektTyp);
    edObjekt = new QLineEdit(this);
    edObjekt->setObjectName(QStringLiteral("edObjekt"));
    edObjekt->setMaxLength(50);
    edObjekt->installEventFilter(new TQuoteFilter(edObjekt));
    f->addRow(QStringLiteral("Objekt-Bezeichnung:"), edObjekt);
    memBemerkung = new QPlainTextEdit(this);
    memBemerkung->setObjectName(QStringLiteral("memBemerkung"));
    // Tab has to reach the text field as a key press so that the filter can turn it into a blank.
    memBemerkung->setTabChangesFocus(false);
    memBemerkung->installEventFilter(new TQuoteFilter(memBemerkung));
    f->addRow(QStringLiteral("Bemerkung:"), memBemerkung);
    lblRest = new QLabel(RestZeichenText(0), this);
    lblRest->setObjectName(QStringLiteral("lblRest"));
    f->addRow(QString(), lblRest);
    v->addLayout(f);
    v->addLayout(Knopfzeile(this, btnOK, btnAbbrechen));
    connect(peObjektTyp, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { peObjektTypChange(); });
    connect(memBemerkung, &QPlainTextEdit::textChanged, this, [this] { memBemerkungChange(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// The first parameter has two meanings: an object type when neu is set, otherwise the WPID of the
// object to edit. For a new object, any value other than Versicherung counts as Sachwert.
bool TFormPfNeuesObjekt::InitObjekt(int typOderWpid, bool neu)
{
    m_neu = neu;
    if (neu) {
        setWindowTitle(QStringLiteral("Neues Objekt"));
        m_typ = typOderWpid == WpTyp::Versicherung ? WpTyp::Versicherung : WpTyp::Sachwert;
        peObjektTyp->setCurrentIndex(m_typ == WpTyp::Versicherung ? 1 : 0);
        return true;
    }
    setWindowTitle(QStringLiteral("Objekt bearbeiten"));
    TDzoWertpapiere* wp = DzoWertpapiere();
    if (!wp || typOderWpid <= 0 || !wp->Exists(typOderWpid) || !wp->Seek(typOderWpid)) {
        MsgBox(QStringLiteral("Das Objekt konnte nicht gefunden werden!"), mtWarning, mbOk);
        return false;
    }
    // In edit mode the result holds the WPID from the start, and OK uses it to tell which object
    // to update. Callers must therefore check for acceptance before reading Ergebnis().
    m_ergebnis = typOderWpid;
    m_typ = wp->GetWertpapiertyp() == WpTyp::Versicherung ? WpTyp::Versicherung : WpTyp::Sachwert;
    edObjekt->setText(wp->GetWertpapiername());
    // Setting the text fires textChanged, which also updates the display of remaining characters.
    memBemerkung->setPlainText(wp->GetBemerkung());
    peObjektTyp->setCurrentIndex(m_typ == WpTyp::Versicherung ? 1 : 0);
    return true;
}

void TFormPfNeuesObjekt::peObjektTypChange()
{
    const int i = peObjektTyp->currentIndex();
    if (i != 0 && i != 1) {
        // Setting index 0 emits the change signal and calls this method again, and that inner call
        // sets m_typ. Hence the immediate return.
        peObjektTyp->setCurrentIndex(0);
        return;
    }
    m_typ = i == 1 ? WpTyp::Versicherung : WpTyp::Sachwert;
}

void TFormPfNeuesObjekt::memBemerkungChange()
{
    const QString text = memBemerkung->toPlainText();
    // The column holds 255 characters: longer input is cut where it is typed, not lost on storing.
    if (text.size() > kMaxBemerkung) {
        // Without the blocker, setPlainText would emit textChanged and re-enter this method. It
        // also puts the cursor at the start, so the cursor is moved to the end for the user to go
        // on typing.
        const QSignalBlocker b(memBemerkung);
        memBemerkung->setPlainText(text.left(kMaxBemerkung));
        memBemerkung->moveCursor(QTextCursor::End);
    }
    // The length is read from the field again because the text may just have been cut.
    lblRest->setText(RestZeichenText(int(memBemerkung->toPlainText().size())));
}

bool TFormPfNeuesObjekt::btnOKClick()
{
    // Pasted text does not pass through the key filter, so both texts are treated once more here.
    // They are written back to the fields first, so that the user sees what is handed over for
    // storing.
    edObjekt->setText(RemoveQuotes(edObjekt->text()));
    memBemerkung->setPlainText(ObjektBemerkung(memBemerkung->toPlainText()));
    QString meldung;
    // An id of -1 requests a new object. m_ergebnis is replaced only after success, so a failed
    // attempt can be repeated with the same id.
    const int wpid = SpeichereObjekt(m_neu ? -1 : m_ergebnis, edObjekt->text(), memBemerkung->toPlainText(), m_typ, meldung);
    if (wpid <= 0) {
        if (!meldung.isEmpty())
            MsgBox(meldung, mtInformation, mbOk);
        return false;
    }
    m_ergebnis = wpid;
    accept();
    return true;
}

namespace {

int ObjektDialog(int typOderWpid, bool neu)
{
    TFormPfNeuesObjekt form(DialogEltern());
    // If the object cannot be loaded, the dialog is never shown; InitObjekt has already told the
    // user.
    if (!form.InitObjekt(typOderWpid, neu) || form.exec() != QDialog::Accepted)
        return -1;
    // Reached only after OK, for an edited object as well as for a new one.
    shell::MsgNichtMehrZeigen(QStringLiteral("SachVersicherungsDepot"),
                              QStringLiteral("Sach- und Versicherungsdepots:\r\nEin neues Objekt können Sie über -Bestand aktualisieren- in die "
                                             "Bestands-History eintragen.\r\nIn der Vermögensübersicht erscheint immer nur der aktuellste Bestand."),
                              true);
    return form.Ergebnis();
}

} // namespace

int ExecNeuesObjekt(int typ) { return ObjektDialog(typ, true); }
int ExecObjektBearbeiten(int wpid) { return ObjektDialog(wpid, false); }

} // namespace px::securities
