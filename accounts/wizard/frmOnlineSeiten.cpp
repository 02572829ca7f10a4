/*
 * Builds the pages on which a user sets up online access to an account: bank and access kind, HBCI
 * account choice, and online parameters. A modal dialog strings them together behind an
 * introduction when the access kind of an account is changed. The pages work on one shared
 * TOnlineZugang, whose request carries the entries from page to page, and they report headings,
 * help and changes to their host by signals. The host calls Betreten when a page comes up, Gueltig
 * to decide on its buttons and Speichern before leaving it. ExecZugangsartBearbeiten runs the
 * dialog, but SetKontoHilfeQuelle must have been called before.
 */
#include "accounts/wizard/frmOnlineSeiten.h"

#include "base/AccountTexts.h"
#include "base/MsgBox.h"
#include "controls/set/uVeltrumControls.h"
#include "online/uTrandor.h"
#include "online/uZugangsarten.h"
#include "shell/dbfile/uDemoBank.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uPXForm.h"
#include "shell/main/uMainCommands.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace px::accounts {

namespace {

// These headings are shown above the page and also passed along with the help number in the Hilfe
// signal, so changing a text changes what the installed help source is asked for.
const QString kKopfBank = QStringLiteral("Bankdaten, Zugangsart");
const QString kKopfHbci = QStringLiteral("HBCI Konto-Auswahl");
const QString kKopfParams = QStringLiteral("Online-Parameter");
const QString kKopfBearbeiten = QStringLiteral("Online Zugangsart bearbeiten");

// A row of a frame: its caption and controls, hidden or shown as one item.
QWidget* Zeile(QWidget* parent, QVBoxLayout* layout, const QString& caption, QList<QWidget*> controls, QLabel** label = nullptr)
{
    // The row is a widget of its own, so a caller can hide the returned item and caption and
    // controls go with it.
    auto* item = new QWidget(parent);
    auto* h = new QHBoxLayout(item);
    h->setContentsMargins(0, 0, 0, 0);
    auto* l = new QLabel(caption, item);
    l->setMinimumWidth(130);
    h->addWidget(l);
    for (QWidget* c : controls) {
        // The controls may come in without a parent; here the row takes ownership.
        // TFrameZugangsParameter relies on it too: parentWidget() of a field is its row, which it
        // enables or disables as a whole.
        c->setParent(item);
        h->addWidget(c, 1);
    }
    layout->addWidget(item);
    if (label)
        *label = l;
    return item;
}

} // namespace

// ---- frames ----

TFrameBankZugang::TFrameBankZugang(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameBankDaten"));
    auto* v = new QVBoxLayout(this);
    cmbPunkteKontoTyp = new QComboBox;
    cmbPunkteKontoTyp->setObjectName(QStringLiteral("cmbPunkteKontoTyp"));
    cmbPunkteKontoTyp->setProperty("Tag", 102);
    itemPunkteKontoTyp = Zeile(this, v, QStringLiteral("Art:"), {cmbPunkteKontoTyp});
    // Stays hidden unless Betreten finds KontoTyp 601, where this list takes the place of the bank
    // code and bank name rows.
    itemPunkteKontoTyp->hide();

    // Edit and button share one box so that Zeile treats them as a single control and the button
    // keeps its natural width beside the stretching edit.
    auto* blzBox = new QWidget;
    auto* bh = new QHBoxLayout(blzBox);
    bh->setContentsMargins(0, 0, 0, 0);
    edBtnBlz = new QLineEdit(blzBox);
    edBtnBlz->setObjectName(QStringLiteral("edBtnBlz"));
    edBtnBlz->setMaxLength(8);
    edBtnBlz->setProperty("Tag", 1);
    btnBlz = new QToolButton(blzBox);
    btnBlz->setObjectName(QStringLiteral("btnBlz"));
    btnBlz->setText(QStringLiteral("..."));
    bh->addWidget(edBtnBlz, 1);
    bh->addWidget(btnBlz);
    itemBlz = Zeile(this, v, QStringLiteral("BLZ:"), {blzBox});

    edBankName = new QLineEdit;
    edBankName->setObjectName(QStringLiteral("edBankName"));
    edBankName->setReadOnly(true);
    // Never typed into: the name follows from the bank code, or from the entry picked in
    // cmbPunkteKontoTyp.
    edBankName->setEnabled(false);
    edBankName->setProperty("Tag", 2);
    itemBankName = Zeile(this, v, QStringLiteral("Bankname:"), {edBankName});

    cbZugangsArt = new QComboBox;
    cbZugangsArt->setObjectName(QStringLiteral("cbZugangsArt"));
    cbZugangsArt->setProperty("Tag", 4);
    // The open list is a popup window of its own, and Qt sends it the mouse presses made elsewhere
    // in the application. The filter therefore has to sit on that window, not on the combo box.
    cbZugangsArt->view()->window()->installEventFilter(this);
    Zeile(this, v, QStringLiteral("Zugangsart:"), {cbZugangsArt});

    auto* radios = new QWidget;
    auto* rh = new QHBoxLayout(radios);
    rh->setContentsMargins(0, 0, 0, 0);
    rbFINTSAuto = new QRadioButton(QStringLiteral("Online abfragen"), radios);
    rbFINTSAuto->setObjectName(QStringLiteral("rbFINTSAuto"));
    rbFINTSAuto->setChecked(true);
    rbFINTSManual = new QRadioButton(QStringLiteral("Aus bestehenden Kontakten übernehmen"), radios);
    rbFINTSManual->setObjectName(QStringLiteral("rbFINTSManual"));
    rh->addWidget(rbFINTSAuto);
    rh->addWidget(rbFINTSManual);
    itemParameter = Zeile(this, v, QStringLiteral("Parameter:"), {radios});
    itemParameter->hide();

    imSicherheitsMedium = new QLabel;
    imSicherheitsMedium->setObjectName(QStringLiteral("imSicherheitsMedium"));
    itemMedium = Zeile(this, v, QStringLiteral("Medium:"), {imSicherheitsMedium});
    itemMedium->hide();
    lblDemoZugang = new QLabel(this);
    lblDemoZugang->setObjectName(QStringLiteral("lblDemoZugang"));
    lblDemoZugang->setWordWrap(true);
    lblDemoZugang->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The three values go through one arg call, which replaces all markers in a single pass, so a
    // percent sign inside a value could not be taken for a marker.
    lblDemoZugang->setText(QStringLiteral("Die Demobank ist eine simulierte Bank zum Ausprobieren. Sie nimmt diese Zugangsdaten an:<br>"
                                          "Benutzerkennung <b>%1</b>, PIN <b>%2</b>, Girokonto-Nr. <b>%3</b>")
                               .arg(QLatin1String(shell::kDemoBankBenutzer), QLatin1String(shell::kDemoBankPin),
                                    QLatin1String(shell::kDemoBankGirokonto)));
    lblDemoZugang->hide();
    v->addWidget(lblDemoZugang);
    v->addStretch(1);
    shell::StyleFrame(this);
    InitZugangsArten();
}

// Puts the list back to the two entries that need no server. The signal blocker keeps the page's
// handler quiet, so a caller that wants buttons and parameter row to follow must run
// ZugangsartGeaendert itself, as BlzGeaendert does. The offline entry has to stay at index 0,
// because the page takes an index above 0 as online.
void TFrameBankZugang::InitZugangsArten()
{
    ZugangsartenVomServer = false;
    const QSignalBlocker block(cbZugangsArt);
    cbZugangsArt->clear();
    cbZugangsArt->addItems({kOfflineManuell, kServerabfrage});
    cbZugangsArt->setCurrentIndex(0);
}

void TFrameBankZugang::DropDownZugangsArt()
{
    // Opening waits for the next turn of the event loop, so the key press or signal that led here
    // is finished first. The combo box is the timer's context: if it is destroyed meanwhile, the
    // call is dropped. The visibility test covers a page that was left in between.
    QTimer::singleShot(0, cbZugangsArt, [c = cbZugangsArt] {
        if (c->isVisible())
            c->showPopup();
    });
}

// The list opens by itself once a bank code is typed. A press outside an open list only closes it,
// so without this the user's first click on "Weiter" (or another button of the dialog) would be lost.
bool TFrameBankZugang::eventFilter(QObject* watched, QEvent* e)
{
    QWidget* liste = cbZugangsArt->view()->window();
    if (watched != liste || e->type() != QEvent::MouseButtonPress)
        return QFrame::eventFilter(watched, e);
    const auto* me = static_cast<QMouseEvent*>(e);
    // The press arrives in coordinates of the list window, so it is taken globally and then mapped
    // into the list and into the dialog.
    const QPoint global = me->globalPosition().toPoint();
    // Presses inside the list pick an entry and keep their normal handling, as do those of other
    // mouse buttons.
    if (me->button() != Qt::LeftButton || liste->rect().contains(liste->mapFromGlobal(global)))
        return QFrame::eventFilter(watched, e);
    QWidget* top = window();
    // childAt gives the innermost widget under the pointer, which may be a part inside a button,
    // so the loop climbs until it meets a button or the dialog itself. Outside the dialog it gives
    // null, the cast below stays null, and the press just closes the list.
    QWidget* unter = top->childAt(top->mapFromGlobal(global));
    while (unter && unter != top && !qobject_cast<QAbstractButton*>(unter))
        unter = unter->parentWidget();
    auto* knopf = qobject_cast<QAbstractButton*>(unter);
    if (!knopf || !knopf->isEnabled() || !knopf->isVisible())
        return QFrame::eventFilter(watched, e);
    cbZugangsArt->hidePopup();
    // After the list has gone, so that a message the click shows is not under its mouse grab.
    QMetaObject::invokeMethod(knopf, &QAbstractButton::click, Qt::QueuedConnection);
    // The press is used up here; passing it on as well would let the popup handle the same press a
    // second time.
    return true;
}

// Holds four general-purpose fields that get their meaning at run time: SetFelder gives them
// caption, length, help number and echo mode, and Felder reads them back with the text typed.
TFrameZugangsParameter::TFrameZugangsParameter(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameOnlineParameter"));
    auto* v = new QVBoxLayout(this);
    for (int i = 0; i < 4; ++i) {
        auto* ed = new QLineEdit;
        ed->setObjectName(QStringLiteral("edOnParam%1").arg(i));
        ed->installEventFilter(this);
        // textEdited reports typing but not setText. So neither SetFelder nor the correction below
        // runs this handler again, and the host is not told of a change while the page fills
        // itself.
        connect(ed, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            // Numeric fields take digits only.
            const int h = m_felder[size_t(i)].Hilfe;
            // The help number of a field doubles as its kind: 11 to 19 and 111 to 119 mean digits
            // only. With number 12 a typed "12a" becomes "12"; with number 20 it stays as typed.
            if ((h >= 11 && h <= 19) || (h >= 111 && h <= 119)) {
                const QString digits = TOnlineZugang::NurZiffern(text);
                if (digits != text)
                    edOnParam[size_t(i)]->setText(digits);
            }
            emit FeldGeaendert();
        });
        edOnParam[size_t(i)] = ed;
        Zeile(this, v, QStringLiteral("Parameter %1:").arg(i + 1), {ed}, &lblOnParam[size_t(i)]);
    }
    v->addStretch(1);
    shell::StyleFrame(this);
    // Has to come last, since it touches all four labels and edits made in the loop.
    ClearFields();
}

void TFrameZugangsParameter::ClearFields()
{
    // Definitions and controls are emptied together; otherwise Felder would return old captions
    // and help numbers with blank texts.
    m_felder = TParamFelder{};
    for (int i = 0; i < 4; ++i) {
        lblOnParam[size_t(i)]->clear();
        edOnParam[size_t(i)]->clear();
        edOnParam[size_t(i)]->setPlaceholderText(QString());
        edOnParam[size_t(i)]->setMaxLength(50);
        edOnParam[size_t(i)]->setEchoMode(QLineEdit::Normal);
        // Disables the whole row, caption included, until SetFelder marks the field as active.
        edOnParam[size_t(i)]->parentWidget()->setEnabled(false);
    }
}

void TFrameZugangsParameter::SetFelder(const TParamFelder& felder)
{
    m_felder = felder;
    for (int i = 0; i < 4; ++i) {
        const TParamFeld& f = felder[size_t(i)];
        QLineEdit* ed = edOnParam[size_t(i)];
        lblOnParam[size_t(i)]->setText(f.Caption);
        // The length is set before the text because QLineEdit cuts a text to the length in force.
        // A length of 0 or less means none is given and falls back to 50, the value ClearFields
        // uses.
        ed->setMaxLength(f.LaengeMax > 0 ? f.LaengeMax : 50);
        ed->setText(f.Text);
        ed->setPlaceholderText(f.Hinweis);
        ed->setEchoMode(f.Geheim ? QLineEdit::Password : QLineEdit::Normal);
        ed->setProperty("Tag", f.Hilfe);
        ed->parentWidget()->setEnabled(f.Aktiv);
    }
}

TParamFelder TFrameZugangsParameter::Felder() const
{
    // Works on a copy: the definitions come from the last SetFelder, the texts from the edits.
    // m_felder itself keeps the old texts, so read typed values through this method.
    TParamFelder out = m_felder;
    for (int i = 0; i < 4; ++i)
        out[size_t(i)].Text = edOnParam[size_t(i)]->text();
    return out;
}

bool TFrameZugangsParameter::eventFilter(QObject* watched, QEvent* e)
{
    // Reports the help number of the field that gets the focus, so that the info text can follow
    // the cursor. The event is only watched and goes on to the base class.
    if (e->type() == QEvent::FocusIn)
        for (int i = 0; i < 4; ++i)
            if (watched == edOnParam[size_t(i)])
                emit FeldBetreten(m_felder[size_t(i)].Hilfe);
    return QFrame::eventFilter(watched, e);
}

// ---- pages ----

TOnlineSeiteBasis::TOnlineSeiteBasis(TOnlineZugang& zugang, QWidget* parent) : QWidget(parent), m_zugang(zugang) {}

TSeiteBankdaten::TSeiteBankdaten(TOnlineZugang& zugang, QWidget* parent) : TOnlineSeiteBasis(zugang, parent)
{
    setObjectName(QStringLiteral("tsBankdaten"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_frame = new TFrameBankZugang(this);
    v->addWidget(m_frame);
    // textChanged also reports setText. The bank search and the choice in cmbPunkteKontoTyp count
    // on it: they just set the code, and BlzGeaendert does the rest.
    connect(m_frame->edBtnBlz, &QLineEdit::textChanged, this, [this] { BlzGeaendert(); });
    connect(m_frame->cbZugangsArt, &QComboBox::currentIndexChanged, this, [this] { ZugangsartGeaendert(); });
    // The two radio buttons share a parent and exclude each other, so watching one of them catches
    // a switch in either direction.
    connect(m_frame->rbFINTSManual, &QRadioButton::toggled, this, [this] { FinTSGeaendert(); });
    connect(m_frame->btnBlz, &QToolButton::clicked, this, [this] { BankSuche(); });
    connect(m_frame->cmbPunkteKontoTyp, &QComboBox::currentIndexChanged, this, [this] { PunkteKontoTypGeaendert(); });
}

TSeiteBankdaten::~TSeiteBankdaten() = default;

void TSeiteBankdaten::Betreten()
{
    // While m_fuellt is set, the change handlers return at once. Without it each assignment below
    // would be taken for user input and could clear the access kinds or start a server query. One
    // call of ZugangsartGeaendert at the end makes up for them.
    m_fuellt = true;
    tKeyValueBearbeitung& kv = m_zugang.Request();
    const int typ = kv.GetIntegerDef(QStringLiteral("KontoTyp"), 0);
    emit Kopfzeile(kKopfBank);
    m_frame->edBtnBlz->setProperty("Tag", m_zugang.BlzHilfe());
    m_frame->edBankName->setProperty("Tag", m_zugang.BanknameHilfe());
    if (typ == 601) {
        // The list is loaded once and kept for later visits. If no Trandor is there yet, it stays
        // empty and the next visit tries again.
        if (m_frame->cmbPunkteKontoTyp->count() == 0 && online::Trandor()) {
            m_punkteBanken = online::Trandor()->GetAvailableBanks(601);
            const QSignalBlocker block(m_frame->cmbPunkteKontoTyp);
            for (int i = 0; m_punkteBanken && i < m_punkteBanken->Count(); ++i)
                m_frame->cmbPunkteKontoTyp->addItem(m_punkteBanken->GetBank(i).Name, i);
            // Starts without a selection, so that picking the first entry is a change too and
            // reaches PunkteKontoTypGeaendert.
            m_frame->cmbPunkteKontoTyp->setCurrentIndex(-1);
        }
        m_frame->itemPunkteKontoTyp->show();
        m_frame->itemBankName->hide();
        m_frame->itemBlz->hide();
    } else {
        m_frame->itemPunkteKontoTyp->hide();
        m_frame->itemBankName->show();
        m_frame->itemBlz->show();
    }
    const QString art = kv.GetString(QStringLiteral("ZugangsArt"));
    if (!art.isEmpty()) {
        // The request may hold a key or, after Gueltig, the list's own text. A key is turned into
        // its display text; when there is none, the value is searched for as it stands.
        QString anzeige = ZugangsartBeschreibung(art);
        if (anzeige.isEmpty())
            anzeige = art;
        int idx = m_frame->cbZugangsArt->findText(anzeige);
        // Other wordings for offline fall on the first entry instead of being added as a second
        // offline entry.
        if (idx < 0 && IsOffline(anzeige))
            idx = 0;
        // A kind missing from the list is appended and selected, so entering the page does not
        // lose what the request holds.
        if (idx < 0) {
            m_frame->cbZugangsArt->addItem(anzeige);
            idx = m_frame->cbZugangsArt->count() - 1;
        }
        m_frame->cbZugangsArt->setCurrentIndex(idx);
    }
    if (m_frame->cbZugangsArt->currentIndex() < 0)
        m_frame->cbZugangsArt->setCurrentIndex(0);
    emit Hilfe(kKopfBank, m_zugang.BankseiteHilfe());
    m_frame->edBtnBlz->setPlaceholderText(typ == 303 ? QStringLiteral("BLZ-Eingabe: siehe Text unten!") : QString());
    DemoHinweis();
    // Must be cleared before the call of ZugangsartGeaendert below, which would otherwise return
    // without doing anything.
    m_fuellt = false;
    if (m_zugang.Modus() == 1)
        m_frame->cbZugangsArt->setFocus();
    else if (typ == 601) {
        m_frame->cmbPunkteKontoTyp->setFocus();
        // Opened in the next turn of the event loop, when the page is on screen; if it has been
        // left by then, nothing opens.
        QTimer::singleShot(0, m_frame->cmbPunkteKontoTyp, [c = m_frame->cmbPunkteKontoTyp] {
            if (c->isVisible())
                c->showPopup();
        });
    } else if (typ != 303)
        m_frame->edBtnBlz->setFocus();
    // Brings the parameter row, the AbrufMoeglich signal and the host's buttons in line with the
    // kind just filled in.
    ZugangsartGeaendert();
}

// Despite being const this has effects: it enables or locks the access kind list and writes the
// list's text into the request. Hosts call it after each Geaendert, which keeps the request
// current. A call made after the access-kind step but before leaving the page would put the
// display text back in place of the key.
bool TSeiteBankdaten::Gueltig() const
{
    const QString blz = m_frame->edBtnBlz->text();
    m_frame->cbZugangsArt->setEnabled(m_zugang.ZugangsartWaehlbar(blz));
    // The list's text stands in the request until the access-kind step makes it a key.
    m_zugang.Request().SetString(QStringLiteral("ZugangsArt"), m_frame->cbZugangsArt->currentText());
    return m_zugang.BankseiteGueltig(blz, m_frame->cbZugangsArt->currentText());
}

// Just the bank name is handed over here; the access kind is in the request since the last
// Gueltig.
void TSeiteBankdaten::Speichern() { m_zugang.StoreBankseite(m_frame->edBankName->text()); }

TZugangsartSchritt TSeiteBankdaten::WeiterSchritt()
{
    QStringList liste;
    QString meldung;
    // The step may take a while and let events through. With m_fragt set, a ServerAbfrage still
    // waiting in its timer returns instead of asking a second time.
    m_fragt = true;
    const TZugangsartSchritt r = m_zugang.ZugangsartSchritt(m_frame->cbZugangsArt->currentText(), liste, meldung);
    m_fragt = false;
    m_frame->ZugangsartenVomServer = m_zugang.ZugangsartenVomServer;
    // With this result there is a list to choose from. The page stays, shows the kinds and opens
    // the list; the host goes on when the user has chosen and presses the button again.
    if (r == TZugangsartSchritt::Auswahl) {
        m_fuellt = true;
        m_frame->cbZugangsArt->clear();
        m_frame->cbZugangsArt->addItems(liste);
        m_frame->cbZugangsArt->setCurrentIndex(0);
        m_fuellt = false;
        ZugangsartGeaendert();
        m_frame->DropDownZugangsArt();
    }
    return r;
}

void TSeiteBankdaten::ZeigeAusEinfuehrung()
{
    // To be called after Betreten, which fills the list from the request: here it is replaced by
    // the kinds the introduction's step has already fetched. m_fuellt keeps the bank code from
    // counting as newly typed, which could clear the parameters.
    m_fuellt = true;
    m_frame->edBtnBlz->setText(m_zugang.Request().GetString(QStringLiteral("Blz")));
    // The bank code is taken from the request and locked; Zuruecksetzen unlocks it again.
    m_frame->edBtnBlz->setEnabled(false);
    m_frame->cbZugangsArt->clear();
    m_frame->cbZugangsArt->addItems(m_zugang.Details().ZugangsArtenAnzeige());
    m_frame->cbZugangsArt->setCurrentIndex(0);
    m_frame->ZugangsartenVomServer = m_zugang.ZugangsartenVomServer;
    m_fuellt = false;
    DemoHinweis();
    ZugangsartGeaendert();
    m_frame->DropDownZugangsArt();
}

// Returns the page to its first state without any signal to the host, since the handlers are held
// off throughout. The host has to enter or check the page afterwards.
void TSeiteBankdaten::Zuruecksetzen()
{
    m_fuellt = true;
    m_frame->InitZugangsArten();
    m_frame->edBtnBlz->clear();
    m_frame->edBtnBlz->setEnabled(true);
    m_frame->edBankName->clear();
    m_frame->lblDemoZugang->hide();
    m_frame->rbFINTSAuto->setChecked(true);
    m_zugang.ZugangsartenVomServer = false;
    // Reset by hand, because the radio button's handler, which would do it, is held off by
    // m_fuellt.
    m_zugang.FinTSKontakt = false;
    m_fuellt = false;
}

void TSeiteBankdaten::BlzGeaendert()
{
    if (m_fuellt)
        return;
    QLineEdit* ed = m_frame->edBtnBlz;
    const QString digits = TOnlineZugang::NurZiffern(ed->text());
    if (digits != ed->text()) {
        // Blocked so that writing the filtered text back does not call this handler from within
        // itself.
        const QSignalBlocker block(ed);
        ed->setText(digits);
    }
    // The name is looked up from the seventh digit on; with six or fewer it is cleared, so a name
    // never stays beside a code that has been shortened.
    const QString name = digits.size() > 6 ? shell::GetBankname(digits) : QString();
    m_frame->edBankName->setText(name);
    // When TOnlineZugang reports that the change matters, fetched access kinds and entered
    // parameters no longer fit the bank: the list returns to its two basic entries and the host is
    // asked to clear the parameters.
    if (m_zugang.BlzGeaendert(digits)) {
        m_fuellt = true;
        m_frame->InitZugangsArten();
        m_fuellt = false;
        emit ParameterLeeren();
    }
    // The list opens as soon as a bank is found, or at eight digits even if the code is unknown.
    // Seven digits without a name leave it closed, as the user is probably still typing.
    if (!name.isEmpty() || digits.size() == 8)
        m_frame->DropDownZugangsArt();
    DemoHinweis();
    ZugangsartGeaendert();
}

void TSeiteBankdaten::DemoHinweis()
{
    // Called explicitly wherever the page fills the code itself, because BlzGeaendert returns
    // early there and would not update the hint.
    m_frame->lblDemoZugang->setVisible(m_frame->edBtnBlz->text() == QLatin1String(shell::kDemoBankBlz));
}

// Asks the bank as soon as the server query entry is chosen, without waiting for the host's
// button. It runs from a timer, so all conditions are tested again here: the user may have picked
// another kind or left the page since. Outside mode 0, or when the list already comes from the
// server, nothing is asked.
void TSeiteBankdaten::ServerAbfrage()
{
    QComboBox* cb = m_frame->cbZugangsArt;
    if (m_fragt || m_zugang.Modus() != 0 || m_frame->ZugangsartenVomServer || cb->currentText() != kServerabfrage || !cb->isEnabled()
        || !isVisible())
        return;
    // Closed first, so that an open list does not lie over a message or window the query brings
    // up.
    cb->hidePopup();
    QStringList liste;
    QString meldung;
    m_fragt = true;
    const TZugangsartSchritt r = m_zugang.ZugangsartSchritt(kServerabfrage, liste, meldung);
    m_fragt = false;
    // Any other result leaves the list as it was. ZugangsartGeaendert is not called on this path,
    // since the server entry is still selected and it would queue the same query again.
    if (r != TZugangsartSchritt::Auswahl)
        return;
    m_frame->ZugangsartenVomServer = m_zugang.ZugangsartenVomServer;
    m_fuellt = true;
    cb->clear();
    cb->addItems(liste);
    // The user asked to go online: the bank's first kind, not "Offline" in front of it.
    cb->setCurrentIndex(liste.size() > 1 ? 1 : 0);
    m_fuellt = false;
    ZugangsartGeaendert();
}

void TSeiteBankdaten::ZugangsartGeaendert()
{
    if (m_fuellt)
        return;
    QComboBox* cb = m_frame->cbZugangsArt;
    // An empty selection would give an empty text, so the first entry is selected, without calling
    // this handler again.
    if (cb->currentIndex() < 0 && cb->count() > 0) {
        const QSignalBlocker block(cb);
        cb->setCurrentIndex(0);
    }
    // Index 0 is the offline entry, so anything behind it counts as a kind that can fetch.
    emit AbrufMoeglich(cb->currentIndex() > 0);
    // Deferred because the query refills the very combo box whose change signal is being handled
    // here.
    if (cb->currentText() == kServerabfrage && !m_frame->ZugangsartenVomServer)
        QTimer::singleShot(0, this, [this] { ServerAbfrage(); });
    // Compared by the displayed text, so it must match the wording of the list exactly. Leaving
    // this kind clears FinTSKontakt, so that an earlier choice of an existing contact does not
    // stick to another kind.
    const bool fints = cb->currentText() == QLatin1String("FinTS (HBCI) PIN/TAN");
    m_frame->itemParameter->setVisible(fints);
    if (fints)
        FinTSGeaendert();
    else
        m_zugang.FinTSKontakt = false;
    // With FinTS this can be the second Geaendert of one change, as FinTSGeaendert sends one too.
    // A connected slot must bear being called twice.
    emit Geaendert();
}

void TSeiteBankdaten::FinTSGeaendert()
{
    // isVisibleTo asks whether the row would show if the page did. So the choice is also taken
    // over while the page itself is not on screen yet; isVisible would drop it.
    if (m_fuellt || !m_frame->itemParameter->isVisibleTo(this))
        return;
    m_zugang.FinTSKontakt = m_frame->rbFINTSManual->isChecked();
    // The trailing space is deliberate in effect: it makes the heading differ from the one
    // Betreten sends, and the help source receives that different text with number 1 for an
    // existing contact or 0 for a query. Do not trim it.
    emit Kopfzeile(kKopfBank + QLatin1Char(' '));
    emit Hilfe(kKopfBank + QLatin1Char(' '), m_zugang.FinTSKontakt ? 1 : 0);
    emit Geaendert();
}

void TSeiteBankdaten::BankSuche()
{
    const auto& suche = shell::ShellDienste().ExecBankAuswahl;
    if (!suche) {
        MsgBox(QStringLiteral("Die Bankensuche ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    // An empty result keeps the code already typed. Otherwise setting the text runs BlzGeaendert,
    // which finds the name and opens the access kinds.
    const QString blz = suche(m_frame->edBtnBlz->text());
    if (!blz.isEmpty())
        m_frame->edBtnBlz->setText(blz);
    m_frame->edBtnBlz->setFocus();
}

void TSeiteBankdaten::PunkteKontoTypGeaendert()
{
    const int i = m_frame->cmbPunkteKontoTyp->currentData().toInt();
    // The test for a missing selection is needed besides the range test: without a selection
    // currentData is invalid and toInt gives 0, which would pass as the first bank.
    if (!m_punkteBanken || m_frame->cmbPunkteKontoTyp->currentIndex() < 0 || i < 0 || i >= m_punkteBanken->Count())
        return;
    const online::TAvailableBank& b = m_punkteBanken->GetBank(i);
    // The code goes first: setting it runs BlzGeaendert, which overwrites the bank name with its
    // own lookup. The name from the list then replaces that result.
    m_frame->edBtnBlz->setText(b.BLZ);
    m_frame->edBankName->setText(b.Name);
    m_zugang.Request().SetString(QStringLiteral("KontoWaehrung"), b.Waehrung);
    emit PunkteProgramm(b.BLZ, b.Name, b.Waehrung);
}

TSeiteHbciKonten::TSeiteHbciKonten(TOnlineZugang& zugang, QWidget* parent) : TOnlineSeiteBasis(zugang, parent)
{
    setObjectName(QStringLiteral("tsHbciKonten"));
    auto* v = new QVBoxLayout(this);
    lblBank = new QLabel(this);
    v->addWidget(lblBank);
    auto* h = new QHBoxLayout;
    lbHbciKonten = new QListWidget(this);
    lbHbciKonten->setObjectName(QStringLiteral("lbHbciKonten"));
    h->addWidget(lbHbciKonten, 1);
    auto* rechts = new QVBoxLayout;
    pnlHbciDetails = new controls::TVeltrumHTMLStaticText(this);
    // The bank's texts: its anchors never run anything.
    pnlHbciDetails->BuiltInContent = false;
    rechts->addWidget(pnlHbciDetails, 1);
    pbHbciZusatz = new QLabel(this);
    pbHbciZusatz->setObjectName(QStringLiteral("pbHbciZusatz"));
    rechts->addWidget(pbHbciZusatz);
    h->addLayout(rechts, 2);
    v->addLayout(h, 1);
    btnHbciAssistent = new QPushButton(QStringLiteral("HBCI &Kontakt-Assistent aufrufen"), this);
    btnHbciAssistent->setObjectName(QStringLiteral("btnHbciAssistent"));
    v->addWidget(btnHbciAssistent, 0, Qt::AlignLeft);
    // The signal also comes when the list is cleared or filled, which is why Betreten blocks it
    // during both.
    connect(lbHbciKonten, &QListWidget::currentRowChanged, this, [this] { KontoKlick(); });
    connect(btnHbciAssistent, &QPushButton::clicked, this, [this] { AssistentKlick(); });
}

void TSeiteHbciKonten::Betreten()
{
    // Painting is held until the list and its selection are complete. It has to be switched on
    // again below, so do not add an early return in between.
    setUpdatesEnabled(false);
    emit Kopfzeile(kKopfHbci);
    const tKeyValueBearbeitung& kv = m_zugang.Request();
    lblBank->setText(kv.GetString(QStringLiteral("Blz")) + QStringLiteral(", ") + kv.GetString(QStringLiteral("Bankname")));
    const QStringList konten = m_zugang.LoadHbciKontenListe();
    {
        const QSignalBlocker block(lbHbciKonten);
        lbHbciKonten->clear();
        lbHbciKonten->addItems(konten);
    }
    // Without accounts, the details of a previously chosen one would remain on the page and in the
    // shared details, so both are cleared.
    if (konten.isEmpty()) {
        pnlHbciDetails->ClearHTML();
        pbHbciZusatz->clear();
        m_zugang.Details().ClearKontoAuswahl();
    }
    // Preselects the first account unless the request names a valid row. HbciLbId 2 with three
    // accounts selects row 2; with two accounts it is out of range and row 0 is used.
    int start = konten.isEmpty() ? -1 : 0;
    if (kv.KeyExists(QStringLiteral("HbciLbId"))) {
        const int id = kv.GetIntegerDef(QStringLiteral("HbciLbId"), -1);
        if (id >= 0 && id < konten.size())
            start = id;
    }
    if (start >= 0) {
        const QSignalBlocker block(lbHbciKonten);
        lbHbciKonten->setCurrentRow(start);
    }
    setUpdatesEnabled(true);
    // The selection was made with signals blocked, so the click handler is called once by hand.
    // With an empty list there is nothing to take over and just the help is shown.
    if (start >= 0)
        KontoKlick();
    else
        HilfeZeigen();
}

bool TSeiteHbciKonten::Gueltig() const { return m_zugang.HbciSeiteGueltig(lbHbciKonten->currentRow()); }

void TSeiteHbciKonten::Speichern() { m_zugang.StoreHbciSeite(lbHbciKonten->currentRow()); }

void TSeiteHbciKonten::KontoKlick()
{
    // The chosen row is handed over first, as the details, the medium and the help are read from
    // the shared objects afterwards.
    m_zugang.HbciKontoKlick(lbHbciKonten->currentRow());
    pnlHbciDetails->SetHTMLText({m_zugang.HbciDetailsHtml()});
    const QString medium = m_zugang.Details().Medium;
    pbHbciZusatz->setText(medium == QLatin1String("CHIP") ? QStringLiteral("Chipkarte")
                          : medium == QLatin1String("DISK") ? QStringLiteral("Diskette")
                                                            : QString());
    HilfeZeigen();
    emit Geaendert();
}

void TSeiteHbciKonten::AssistentKlick()
{
    m_zugang.Details().StartHbciKontakt(false);
    // The held accounts are dropped after the assistant has run, so that Betreten loads the list
    // starting from an empty one.
    m_zugang.Details().HbciKonten.clear();
    Betreten();
}

void TSeiteHbciKonten::HilfeZeigen()
{
    // The help has to go out before the currency note: the host replaces its info text on Hilfe
    // and appends to it on InfoAnhang, so the reverse order would wipe the note.
    emit Hilfe(kKopfHbci, m_zugang.HbciHilfe(lbHbciKonten->count()));
    const QString hinweis = m_zugang.HbciWaehrungsHinweis();
    if (!hinweis.isEmpty())
        emit InfoAnhang(hinweis);
}

TSeiteOnlineParams::TSeiteOnlineParams(TOnlineZugang& zugang, QWidget* parent) : TOnlineSeiteBasis(zugang, parent)
{
    setObjectName(QStringLiteral("tsOnlineParams"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_frame = new TFrameZugangsParameter(this);
    v->addWidget(m_frame);
    connect(m_frame, &TFrameZugangsParameter::FeldGeaendert, this, &TOnlineSeiteBasis::Geaendert);
    connect(m_frame, &TFrameZugangsParameter::FeldBetreten, this, [this](int hilfe) { emit Hilfe(kKopfParams, hilfe); });
}

void TSeiteOnlineParams::Betreten()
{
    emit Kopfzeile(kKopfParams);
    // What the fields hold now is passed along when the fields are set up anew, so that entries
    // from an earlier visit are available to the setup.
    const TParamFelder vorher = m_frame->Felder();
    const TParamFelder felder = m_zugang.SetupOnlineParams(false, &vorher);
    m_frame->SetFelder(felder);
    const int hilfe = m_zugang.OnlineParamsHilfe(felder);
    // A help number of 0 or more applies to the page as a whole. A negative one means that the
    // first field's help is shown and the cursor is put there.
    if (hilfe >= 0) {
        emit Hilfe(kKopfParams, hilfe);
    } else {
        emit Hilfe(kKopfParams, felder[0].Hilfe);
        m_frame->edOnParam[0]->setFocus();
    }
    // Without parameters the info area is hidden. The dialog shows it again before entering any
    // page, so this does not carry over to the next one.
    emit InfoSichtbar(m_zugang.Details().ParamAnzahl > 0);
    emit Geaendert();
}

bool TSeiteOnlineParams::Gueltig() const { return TOnlineZugang::OnlineParamsGueltig(m_frame->Felder()); }

void TSeiteOnlineParams::Speichern() { m_zugang.StoreOnlineParams(m_frame->Felder()); }

bool TSeiteOnlineParams::Pruefen()
{
    TParamFelder felder = m_frame->Felder();
    // The fields are stored before the online check, which also gets them by pointer and may alter
    // them. They are written back to the page whatever the result, so the user sees the values as
    // the check left them.
    m_zugang.StoreOnlineParams(felder);
    const bool ok = m_zugang.PruefeKontoOnline(&felder);
    m_frame->SetFelder(felder);
    return ok;
}

void TSeiteOnlineParams::Fertig() { m_zugang.FinishZugangsartBearbeiten(m_frame->Felder()); }

TSeiteKontoBearbeiten::TSeiteKontoBearbeiten(TOnlineZugang& zugang, QWidget* parent) : TOnlineSeiteBasis(zugang, parent)
{
    setObjectName(QStringLiteral("tsKontoBearbeiten"));
    auto* v = new QVBoxLayout(this);
    m_text = new controls::TVeltrumHTMLStaticText(this);
    m_text->setWordWrap(true);
    v->addWidget(m_text);
    v->addStretch(1);
}

void TSeiteKontoBearbeiten::Betreten()
{
    m_text->SetHTMLText({TOnlineZugang::KontoBearbeitenText()});
    emit Kopfzeile(kKopfBearbeiten);
    // The introduction brings its own text instead of a help number, so it does not depend on the
    // installed help source.
    emit InfoText(TOnlineZugang::KontoBearbeitenHilfe());
    emit Geaendert();
}

// ---- the access-kind change ----

namespace {

// What SetKontoHilfeQuelle has installed. da records that the call took place; the help function
// itself may still be empty and is tested before use.
struct Installiert {
    TKontoHilfeQuelle hilfe;
    TTypListen listen;
    bool da = false;
};
Installiert& Dienste()
{
    // Created at the first call, so installing works even from start-up code, whatever the order
    // in which static objects are set up.
    static Installiert d;
    return d;
}

// The access-kind change: the introduction and the three online pages in one modal dialog.
class TdlgZugangsartBearbeiten : public QDialog {
public:
    // The pages keep a reference to the same TOnlineZugang as the dialog, so it has to outlive the
    // dialog.
    TdlgZugangsartBearbeiten(TOnlineZugang& zugang, QWidget* parent)
        : QDialog(parent), m_zugang(zugang)
    {
        setObjectName(QStringLiteral("FormKontoAnlegen"));
        setWindowTitle(QStringLiteral("Konto bearbeiten"));
        auto* v = new QVBoxLayout(this);
        m_kopf = new controls::TVeltrumHTMLStaticText(this);
        v->addWidget(m_kopf);
        m_stapel = new QStackedWidget(this);
        v->addWidget(m_stapel, 1);
        m_info = new controls::TVeltrumHTMLStaticText(this);
        m_info->setWordWrap(true);
        m_info->setMinimumHeight(90);
        v->addWidget(m_info);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        m_zurueck = new QPushButton(QStringLiteral("<<  &Zurück"), this);
        m_weiter = new QPushButton(QStringLiteral("&Weiter  >>"), this);
        m_abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
        m_zurueck->setObjectName(QStringLiteral("btnZurueck"));
        m_weiter->setObjectName(QStringLiteral("btnWeiter"));
        m_abbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
        h->addWidget(m_zurueck);
        h->addWidget(m_weiter);
        h->addWidget(m_abbrechen);
        v->addLayout(h);

        m_intro = new TSeiteKontoBearbeiten(zugang, this);
        m_bank = new TSeiteBankdaten(zugang, this);
        m_hbci = new TSeiteHbciKonten(zugang, this);
        m_params = new TSeiteOnlineParams(zugang, this);
        // All pages are wired alike, so the dialog needs no knowledge of which page sends. The
        // casts give the list one common element type.
        for (TOnlineSeiteBasis* s : {static_cast<TOnlineSeiteBasis*>(m_intro), static_cast<TOnlineSeiteBasis*>(m_bank),
                                     static_cast<TOnlineSeiteBasis*>(m_hbci), static_cast<TOnlineSeiteBasis*>(m_params)}) {
            m_stapel->addWidget(s);
            connect(s, &TOnlineSeiteBasis::Kopfzeile, this, [this](const QString& zeile) {
                m_kopf->SetHTMLText({QStringLiteral("<B><FONT size=\"9\">Kontoeinrichtung</FONT></B><BR><IND x=\"10\">") + zeile});
            });
            connect(s, &TOnlineSeiteBasis::Hilfe, this, [this](const QString& kopf, int nummer) {
                m_info->SetHTMLText({Dienste().hilfe ? Dienste().hilfe(kopf, nummer) : QString()});
            });
            connect(s, &TOnlineSeiteBasis::InfoText, this, [this](const QString& html) { m_info->SetHTMLText({html}); });
            connect(s, &TOnlineSeiteBasis::InfoAnhang, this, [this](const QString& html) { m_info->AddLine(html); });
            connect(s, &TOnlineSeiteBasis::InfoSichtbar, m_info, &QWidget::setVisible);
            connect(s, &TOnlineSeiteBasis::Geaendert, this, [this] { Pruefe(); });
        }
        connect(m_weiter, &QPushButton::clicked, this, [this] { Weiter(); });
        connect(m_zurueck, &QPushButton::clicked, this, [this] { Zurueck(); });
        connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    }

    void Start()
    {
        // Prepares the shared state before the introduction is entered; to be called once, ahead
        // of exec.
        m_zugang.BeginKontoBearbeiten();
        Zeige(m_intro, 1);
    }

    TOnlineSeiteBasis* Aktuell() const { return static_cast<TOnlineSeiteBasis*>(m_stapel->currentWidget()); }
    TSeiteBankdaten* Bank() const { return m_bank; }
    TSeiteOnlineParams* Params() const { return m_params; }

private:
    // Art and Seite translate between page widgets and the page values in which TOnlineZugang
    // gives its targets. A new page must be added to both.
    TOnlineSeite Art(const QWidget* w) const
    {
        return w == m_intro ? TOnlineSeite::KontoBearbeiten
               : w == m_bank ? TOnlineSeite::Bankdaten
               : w == m_hbci ? TOnlineSeite::HbciKonten
               : w == m_params ? TOnlineSeite::OnlineParams
                               : TOnlineSeite::Keine;
    }
    TOnlineSeiteBasis* Seite(TOnlineSeite s) const
    {
        switch (s) {
        case TOnlineSeite::KontoBearbeiten:
            return m_intro;
        case TOnlineSeite::Bankdaten:
            return m_bank;
        case TOnlineSeite::HbciKonten:
            return m_hbci;
        case TOnlineSeite::OnlineParams:
            return m_params;
        default:
            // Null stands for no target; Weiter and Zurueck then stay where they are.
            return nullptr;
        }
    }
    bool BlzLeer() const { return m_bank->Frame()->edBtnBlz->text().isEmpty(); }

    void Zeige(TOnlineSeiteBasis* seite, int richtung)
    {
        m_richtung = richtung;
        // The page becomes current before it is entered, because the signals it sends from
        // Betreten lead to Pruefe, which looks at the current page.
        m_stapel->setCurrentWidget(seite);
        // Shown before Betreten so that the parameter page can still hide it.
        m_info->show();
        seite->Betreten();
        // Needed although most pages report a change themselves: an HBCI page without accounts
        // sends none, and the buttons would keep the state of the page before.
        Pruefe();
        // A kind without parameters finishes as soon as its parameter page is reached.
        if (seite == m_params && m_params->OhneParameter()) {
            // Going back, such a page is skipped in the direction of travel; finishing there would
            // close the dialog on someone who wanted to return.
            if (richtung < 0)
                Zurueck();
            else {
                m_params->Fertig();
                accept();
            }
        }
    }

    void Pruefe()
    {
        TOnlineSeiteBasis* s = Aktuell();
        // Asked before the targets, since on the bank page it also writes the chosen kind into the
        // request that TOnlineZugang works on.
        const bool gueltig = s->Gueltig();
        const TOnlineSeite art = Art(s);
        const bool aufParams = art == TOnlineSeite::OnlineParams;
        m_weiter->setText(aufParams ? QStringLiteral("O&k") : QStringLiteral("&Weiter  >>"));
        // The last page needs permission to finish, the others need a page to go to; in both cases
        // the entries must be valid as well.
        m_weiter->setEnabled(gueltig && (aufParams ? m_zugang.OkMoeglich() : m_zugang.NextTargetModus1(art) != TOnlineSeite::Keine));
        m_zurueck->setEnabled(m_zugang.BackTargetModus1(art, BlzLeer()) != TOnlineSeite::Keine);
    }

    void Weiter()
    {
        TOnlineSeiteBasis* s = Aktuell();
        const TOnlineSeite art = Art(s);
        // From these two pages the access kind has to be settled before moving on: the
        // introduction takes the one in the request, the bank page the one selected in its list.
        if (art == TOnlineSeite::KontoBearbeiten || art == TOnlineSeite::Bankdaten) {
            TZugangsartSchritt r;
            if (art == TOnlineSeite::KontoBearbeiten) {
                QStringList liste;
                QString meldung;
                r = m_zugang.ZugangsartSchritt(m_zugang.Request().GetString(QStringLiteral("ZugangsArt")), liste, meldung);
            } else {
                r = m_bank->WeiterSchritt();
            }
            // Closes the dialog as cancelled, so the caller reads RC -1.
            if (r == TZugangsartSchritt::Abbruch) {
                reject();
                return;
            }
            if (r == TZugangsartSchritt::Auswahl) {
                if (art == TOnlineSeite::KontoBearbeiten) {
                    // The step from the introduction has produced kinds to choose from. The bank
                    // page is brought up directly, entered, and then given that list; the other
                    // order would let Betreten select from the request again.
                    m_stapel->setCurrentWidget(m_bank);
                    m_bank->Betreten();
                    m_bank->ZeigeAusEinfuehrung();
                }
                Pruefe();
                return;
            }
        }
        // Reached once the access-kind step has passed, so nothing is stored while a choice is
        // still open.
        s->Speichern();
        if (art == TOnlineSeite::OnlineParams) {
            m_params->Fertig();
            accept();
            return;
        }
        if (TOnlineSeiteBasis* ziel = Seite(m_zugang.NextTargetModus1(art)))
            Zeige(ziel, 1);
    }

    void Zurueck()
    {
        TOnlineSeiteBasis* s = Aktuell();
        // Going back stores as well, so entries are not lost, and it is done before the target is
        // determined.
        s->Speichern();
        if (TOnlineSeiteBasis* ziel = Seite(m_zugang.BackTargetModus1(Art(s), BlzLeer())))
            Zeige(ziel, -1);
    }

    TOnlineZugang& m_zugang;
    controls::TVeltrumHTMLStaticText* m_kopf = nullptr;
    controls::TVeltrumHTMLStaticText* m_info = nullptr;
    QStackedWidget* m_stapel = nullptr;
    QPushButton *m_zurueck = nullptr, *m_weiter = nullptr, *m_abbrechen = nullptr;
    TSeiteKontoBearbeiten* m_intro = nullptr;
    TSeiteBankdaten* m_bank = nullptr;
    TSeiteHbciKonten* m_hbci = nullptr;
    TSeiteOnlineParams* m_params = nullptr;
    int m_richtung = 0;
};

} // namespace

void SetKontoHilfeQuelle(TKontoHilfeQuelle quelle, TTypListen listen)
{
    // Help source and type lists are replaced together; a later call takes the place of an earlier
    // one.
    Dienste() = {std::move(quelle), std::move(listen), true};
}

bool KontoHilfeQuelleInstalliert() { return Dienste().da; }

void ExecZugangsartBearbeiten(int modus, TUtilKontoDetails* details, tKeyValueBearbeitung* kv)
{
    if (!kv)
        return;
    // Set before anything can fail, so a caller that reads RC after an early return finds the same
    // -1 as after a cancel.
    kv->SetInteger(QStringLiteral("RC"), -1);
    if (!Dienste().da) {
        MsgBox(QStringLiteral("Das Bearbeiten der Zugangsart ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    // Stands in when the caller passes no details. It ends with this function, so such a caller
    // gets its results from the request alone.
    TUtilKontoDetails eigene;
    TUtilKontoDetails& d = details ? *details : eigene;
    // Details handed in by a caller may still hold the accounts of an earlier run; they are
    // cleared so that the pages do not offer them.
    d.ClearKontoAuswahl();
    d.HbciKonten.clear();
    TOnlineZugang zugang(*kv, d, Dienste().listen, modus);
    // Declared after the TOnlineZugang and so destroyed before it, which keeps the references
    // inside the pages valid to the end.
    TdlgZugangsartBearbeiten dlg(zugang, QApplication::activeWindow());
    zugang.Fenster = &dlg;
    dlg.Start();
    const int r = dlg.exec();
    kv->SetInteger(QStringLiteral("RC"), r == QDialog::Accepted ? 0 : -1);
    // Lets waiting events, such as repainting the area the dialog covered, run before the caller
    // continues, while the dialog and its data still exist.
    QCoreApplication::processEvents();
}

} // namespace px::accounts
