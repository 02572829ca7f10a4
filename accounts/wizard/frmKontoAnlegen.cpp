/*
 * Runs the wizard that creates an account, as a modal dialog whose page order comes from a flow
 * object and not from the order in which the pages were added. Choosing a type starts a fresh
 * request; a step forward or back writes the visible page's fields into that request, asks
 * m_ablauf for the target page, and then fills and validates the page it lands on. Finishing hands
 * the request to CreateAccount and, if wanted, queues and sends a statement fetch before the
 * dialog closes. The entry points at the end allow one wizard at a time and return the new
 * account's id, or -1.
 */
#include "accounts/wizard/frmKontoAnlegen.h"

#include "accounts/frames/frmKontoFrames.h"
#include "accounts/frames/uKontoFormeln.h"
#include "accounts/frames/uKontoHilfe.h"
#include "accounts/frames/uKontoTypListen.h"
#include "accounts/wizard/frmOnlineSeiten.h"
#include "accounts/wizard/uKontoAnlegenAbschluss.h"
#include "base/AccountTexts.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "bookings/categories/frmKat_Neu.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "controls/set/uVeltrumControls.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "shell/checks/BankChecks.h"
#include "shell/commands/uHilfe.h"
#include "shell/commands/uHistory.h"
#include "shell/dialogs/frmAssistent.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace px::accounts {

namespace {

// Holds the one open wizard. The QPointer turns null by itself when the form is deleted, so
// ExecKontoAnlegen frees the slot simply by deleting the form and no destroyed form can be reached
// through here.
QPointer<TFormKontoAnlegen>& Slot()
{
    static QPointer<TFormKontoAnlegen> p;
    return p;
}

// Looks the account table up at each call instead of keeping the pointer. The result can be null,
// and the callers in this wizard test it before they use it.
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

// The shell's message number moved into Qt's range for user events, so it cannot collide with a
// built-in event type. event() catches this type to re-validate the page.
const QEvent::Type kUpdateButtons = QEvent::Type(QEvent::User + shell::kMsgUpdateButtons);

// Both bounds count as valid: a minimum of 0 makes a field optional, 1 makes it required. With 1
// and 50, a name of 50 characters passes and one of 51 does not.
int LaengeOk(const QString& text, int min, int max) { return text.size() >= min && text.size() <= max; }

} // namespace

// Gives the open wizard, or null when none is running.
TFormKontoAnlegen* FormKontoAnlegen() { return Slot().data(); }

// Builds all pages once and keeps them for the wizard's life; moving about merely switches the
// active page, so input on a page survives until a new type is chosen or the page refills it. The
// order matters: frames must exist before signals are wired to them, and the shared type rules
// must be held before a page is validated.
TFormKontoAnlegen::TFormKontoAnlegen(QWidget* parent) : shell::TdlgPXAssistent(QStringLiteral("FormKontoAnlegen"), parent)
{
    setWindowTitle(QStringLiteral("Konto anlegen"));
    btnAbbruch->setText(QStringLiteral("A&bbrechen"));
    // The page flow is this wizard's own.
    for (QPushButton* b : {static_cast<QPushButton*>(btnWeiter), static_cast<QPushButton*>(btnZurueck),
                           static_cast<QPushButton*>(btnFertigstellen), static_cast<QPushButton*>(btnAbbruch)})
        disconnect(b, &QPushButton::clicked, this, nullptr);
    // The loop above dropped each button's connections to this object, so that a click runs just
    // the handler below and not the base's page turning as well.
    connect(btnWeiter, &QPushButton::clicked, this, &TFormKontoAnlegen::btnWeiterClick);
    connect(btnZurueck, &QPushButton::clicked, this, &TFormKontoAnlegen::btnZurueckClick);
    connect(btnFertigstellen, &QPushButton::clicked, this, &TFormKontoAnlegen::btnFertigClick);
    connect(btnAbbruch, &QPushButton::clicked, this, &TFormKontoAnlegen::btnAbbrechenClick);

    pnlInfo = new controls::TVeltrumHTMLStaticText;
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setWordWrap(true);
    pnlInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* scroll = new QScrollArea(this);
    // setWidget makes the text a child of the scroll area's viewport. Where the code below says
    // pnlInfo->parentWidget() it therefore means that viewport, not the scroll area, which keeps
    // its fixed height in the layout.
    scroll->setWidget(pnlInfo);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(90);
    // The cast is unchecked: the base dialog's layout has to be a QVBoxLayout. Index 2 makes the
    // info box the third item, so a change to the base's first rows moves it.
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, scroll);

    // Type page: four groups of type buttons.
    auto* typSeite = new QWidget;
    auto* grid = new QGridLayout(typSeite);
    // The numbers are account type codes. Each serves as the button's tag, as part of its object
    // name and as its key in TypButtons, so one code must not appear in two groups. The captions
    // are set later, in showEvent.
    const QList<QPair<QString, QList<int>>> gruppen{
        {QStringLiteral("Barmittel"), {101, 102, 105, 103, 601}},
        {QStringLiteral("Verbindlichkeiten"), {302, 304, 303}},
        {QStringLiteral("Geldanlage (Konten)"), {201, 202, 204, 206}},
        {QStringLiteral("Geldanlage (Depots/Sachwerte)"), {501, 401, 402}},
    };
    for (int g = 0; g < gruppen.size(); ++g) {
        auto* box = new QGroupBox(gruppen[g].first);
        auto* v = new QVBoxLayout(box);
        for (int typ : gruppen[g].second) {
            auto* rb = new QRadioButton(box);
            rb->setObjectName(QStringLiteral("rbKontoTyp%1").arg(typ));
            shell::SetTag(rb, typ);
            v->addWidget(rb);
            TypButtons.insert(typ, rb);
            // clicked reports user clicks, not setChecked calls. The handler can therefore tick
            // the button itself without calling itself again.
            connect(rb, &QRadioButton::clicked, this, [this, typ] { rbKontoAuswahlClick(typ); });
        }
        v->addStretch(1);
        // Fills two columns row by row: group 0 goes to row 0, column 0, and group 3 to row 1,
        // column 1.
        grid->addWidget(box, g / 2, g % 2);
    }
    AddSeite(KontoSeite::KontoTypAuswahl, typSeite);

    // One online access per run, on this run's request.
    m_zugang = std::make_unique<TOnlineZugang>(m_request, m_details, KontoTypListen(), 0);
    m_zugang->Fenster = this;
    SeiteBd = new TSeiteBankdaten(*m_zugang);
    FraBd = SeiteBd->Frame();
    SeiteHbci = new TSeiteHbciKonten(*m_zugang);
    lbHbciKonten = SeiteHbci->lbHbciKonten;
    SeiteOp = new TSeiteOnlineParams(*m_zugang);
    FraOp = SeiteOp->Frame();
    for (TOnlineSeiteBasis* seite : {static_cast<TOnlineSeiteBasis*>(SeiteBd), static_cast<TOnlineSeiteBasis*>(SeiteHbci),
                                     static_cast<TOnlineSeiteBasis*>(SeiteOp)}) {
        // The wizard's page holder carries the page name.
        seite->setObjectName(seite->objectName() + QStringLiteral("Inhalt"));
        connect(seite, &TOnlineSeiteBasis::Hilfe, this, [this](const QString& kopf, int nummer) { ShowKontoHilfe(pnlInfo, kopf, nummer); });
        connect(seite, &TOnlineSeiteBasis::InfoText, this, [this](const QString& html) { pnlInfo->SetHTMLText({html}); });
        connect(seite, &TOnlineSeiteBasis::InfoAnhang, this, [this](const QString& html) { pnlInfo->AddLine(html); });
        connect(seite, &TOnlineSeiteBasis::InfoSichtbar, this, [this](bool sichtbar) { pnlInfo->parentWidget()->setVisible(sichtbar); });
        // A change reported by a page that is not on show, for example while its fields are being
        // reset, must not touch the buttons. The test also covers the case that no known page is
        // active, since value() then gives null.
        connect(seite, &TOnlineSeiteBasis::Geaendert, this, [this, seite] {
            if (QWidget* aktuell = m_seiten.value(AktuelleSeite()); aktuell && aktuell->isAncestorOf(seite))
                ValidatePage();
        });
    }
    // The bank page decides whether a fetch is possible at all. The tick follows that answer too,
    // so NachFertigstellen, which wants the box both enabled and ticked, skips the fetch for an
    // account that cannot do it.
    connect(SeiteBd, &TSeiteBankdaten::AbrufMoeglich, this, [this](bool online) {
        cbJetztKontoauszug->setChecked(online);
        cbJetztKontoauszug->setEnabled(online);
        pnlJetztKontoauszug->setVisible(online && !m_hideFetch);
    });
    connect(SeiteBd, &TSeiteBankdaten::ParameterLeeren, FraOp, &TFrameZugangsParameter::ClearFields);
    AddSeite(KontoSeite::Bankdaten, SeiteBd);
    AddSeite(KontoSeite::HbciKonten, SeiteHbci);

    FraKd = new TFrameKontoDaten;
    AddSeite(KontoSeite::KontoDaten, FraKd);
    // Leaving the number field is seen through eventFilter, which starts the check for an account
    // that already exists.
    FraKd->edKontoNr->installEventFilter(this);

    AddSeite(KontoSeite::OnlineParams, SeiteOp);

    auto* zusatz = new QWidget;
    auto* zv = new QVBoxLayout(zusatz);
    rbZusatzDatenYes = new QRadioButton(QStringLiteral("Ja, ich möchte Zusatzdaten eingeben"));
    rbZusatzDatenNo = new QRadioButton(QStringLiteral("Nein, ich möchte keine Zusatzdaten eingeben"));
    rbZusatzDatenNo->setChecked(true);
    cbJetztKontoauszug = new QCheckBox(QStringLiteral("Im Anschluss Kontoauszüge holen (Umsatzabfrage)"));
    cbJetztKontoauszug->setChecked(true);
    lblJetztKontoauszug = new QLabel(QStringLiteral("Künftig können Sie Ihre Kontoauszüge aubrufen, indem Sie auf dieses Symbol in der "
                                                    "Werkzeugleiste klicken."));
    lblJetztKontoauszug->setWordWrap(true);
    // "dieses Symbol": the bar button the text means, as the bar shows it.
    pnlJetztKontoauszug = new QWidget;
    auto* symbolZeile = new QHBoxLayout(pnlJetztKontoauszug);
    symbolZeile->setContentsMargins(0, 0, 0, 0);
    // In the bar's colours: the bar's light picture on the page's light ground would hardly show.
    auto* symbolFeld = new QWidget;
    auto* symbol = new QVBoxLayout(symbolFeld);
    symbol->setContentsMargins(6, 4, 6, 4);
    imJetztKontoauszug = new QLabel;
    imJetztKontoauszug->setObjectName(QStringLiteral("imJetztKontoauszug"));
    imJetztKontoauszug->setAlignment(Qt::AlignCenter);
    auto* symbolText = new QLabel;
    symbolText->setAlignment(Qt::AlignCenter);
    // Takes picture, caption and colours from the real tool button, so the sample looks like what
    // the user will find in the bar. Without a main window or without that button a fixed caption
    // stands in and there is no picture.
    if (auto* knopf = shell::MainWindow() ? shell::MainWindow()->findChild<QToolButton*>(QStringLiteral("btnKontenAbrufen")) : nullptr) {
        if (!knopf->icon().isNull())
            imJetztKontoauszug->setPixmap(knopf->icon().pixmap(32, 32));
        symbolText->setText(knopf->text());
        symbolFeld->setPalette(knopf->palette());
        symbolFeld->setAutoFillBackground(true);
    } else {
        symbolText->setText(QStringLiteral("Aktualisieren"));
    }
    symbol->addWidget(imJetztKontoauszug);
    symbol->addWidget(symbolText);
    symbolZeile->addWidget(symbolFeld, 0, Qt::AlignTop);
    symbolZeile->addWidget(lblJetztKontoauszug, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{rbZusatzDatenYes, rbZusatzDatenNo, cbJetztKontoauszug, pnlJetztKontoauszug})
        zv->addWidget(w);
    zv->addStretch(1);
    const QString zusatzInfo = QStringLiteral("Bei \"Ja\" werden nun weitere Assistentenseiten aufgerufen.<BR>Bei \"Nein\" können Sie die "
                                              "Kontoeinrichtung vorerst abschließen.<BR>Sie können auch später noch alle Kontodaten bearbeiten.");
    // Yes leads on to more pages and brings in the button Weiter; No ends the wizard here and
    // brings in Fertigstellen. ValidatePage makes the same choice from the ticked button when the
    // page is entered again, so both places have to agree.
    connect(rbZusatzDatenYes, &QRadioButton::clicked, this, [this, zusatzInfo] {
        SetButtonState(true, true);
        pnlInfo->SetHTMLText({zusatzInfo});
    });
    connect(rbZusatzDatenNo, &QRadioButton::clicked, this, [this, zusatzInfo] {
        SetButtonState(false, true);
        pnlInfo->SetHTMLText({zusatzInfo});
    });
    connect(cbJetztKontoauszug, &QCheckBox::clicked, this, [this] {
        pnlInfo->SetHTMLText({QStringLiteral("Wahlweise können Sie direkt nach der Kontoeinrichtung Ihre Kontoauszüge abrufen.<br>Diese Funktion "
                                             "können Sie auch jederzeit über den Menüpunkt \"Aktualisieren\" manuell starten.")});
    });
    AddSeite(KontoSeite::ZusatzDatenEingeben, zusatz);

    FraKf = new TFrameKontoFuehrung;
    AddSeite(KontoSeite::KontoFuehrung, FraKf);
    FraFs = new TFrameFreistellung;
    AddSeite(KontoSeite::Freistellung, FraFs);
    connect(FraFs->lbInhaber, &QListWidget::itemSelectionChanged, this, &TFormKontoAnlegen::ShowFreistellungKonten);
    FraKz = new TFrameKontoZusatz;
    AddSeite(KontoSeite::KontoZusatz, FraKz);
    // toggled also fires when code changes the box, unlike clicked, so the amount field follows a
    // reset of the frame as well as the user.
    connect(FraKz->chbxWarnungMax, &QCheckBox::toggled, FraKz->edWarnungMax, &QWidget::setEnabled);
    connect(FraKz->chbxWarnungMin, &QCheckBox::toggled, FraKz->edWarnungMin, &QWidget::setEnabled);
    FraAn = new TFrameAnlage;
    AddSeite(KontoSeite::Anlage, FraAn);
    FraKr1v2 = new TFrameKredit1v2;
    AddSeite(KontoSeite::Kredit1v2, FraKr1v2);
    FraKk1 = new TFrameKreditKarte1v2;
    AddSeite(KontoSeite::KrKaDaten1v2, FraKk1);
    // The entry's text is data and not just a caption: KartenPruefung passes it to the card number
    // check and StorePage saves it as Herausgeber. A change of wording here changes both.
    FraKk1->cbKkHerausgeber->setItemText(2, QStringLiteral("MASTERCARD (EUROCARD)"));
    FraKk2 = new TFrameKreditKarte2v2;
    AddSeite(KontoSeite::KrKaDaten2v2, FraKk2);
    FraKl1 = new TFrameKleinKreditDaten1v2;
    AddSeite(KontoSeite::KlKrDaten1v2, FraKl1);
    FraKl2 = new TFrameKleinKreditDaten2v2;
    AddSeite(KontoSeite::KlKrDaten2v2, FraKl2);
    FraGk1 = new TFrameGeldKarte1v2;
    AddSeite(KontoSeite::Geldkarte1v2, FraGk1);
    FraGk2 = new TFrameGeldKarte2v2;
    AddSeite(KontoSeite::GeldKarte2v2, FraGk2);
    FraSp = new TFrameSparplan;
    AddSeite(KontoSeite::Sparplan, FraSp);
    auto* notImpl = new QLabel(QStringLiteral("Diese Funktion ist zum Test noch nicht freigegeben!"));
    AddSeite(KontoSeite::NotImplemented, notImpl);

    connect(FraKf->btnZinsKategorie, &QToolButton::clicked, this, [this] { WaehleKontoKategorie(FraKf->edZinsKategorie, FraKf->ZinsKategorieId); });
    connect(FraAn->btnZinsKategorie, &QToolButton::clicked, this, [this] { WaehleKontoKategorie(FraAn->edZinsKategorie, FraAn->ZinsKategorieId); });
    connect(FraKr1v2->btnZinsKategorie, &QToolButton::clicked, this,
            [this] { WaehleKontoKategorie(FraKr1v2->edZinsKategorie, FraKr1v2->ZinsKategorieId); });
    connect(FraKr1v2->btnKreditZahlungsKat, &QToolButton::clicked, this,
            [this] { WaehleKontoKategorie(FraKr1v2->edKreditZahlungsKat, FraKr1v2->TilgungskategorieId); });
    connect(FraGk1->btnKartenLeserEinrichtung, &QPushButton::clicked, this, [this] { m_details.StartKartenleserEinrichtung(); });
    // The loan list depends on the chosen plan. Entry 0 counts as no plan, and combo positions
    // match positions in FPlanIndizes, KreditDBIndizes and KreditTypen. Without a plan the combo
    // and its lists are emptied together, so that an old position cannot point at a loan of the
    // plan chosen before.
    connect(FraKr1v2->cbFPlan, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index > 0 && index < m_details.FPlanIndizes.size()) {
            m_details.FillKreditarten(m_details.FPlanIndizes.at(index).toInt(), FraKr1v2->cbKreditId, Typ() == KontoTyp::Bausparvertrag);
            FraKr1v2->cbKreditId->setCurrentIndex(0);
        } else {
            FraKr1v2->cbKreditId->clear();
            m_details.KreditDBIndizes.clear();
            m_details.KreditTypen.clear();
        }
        UpdateRestschuld();
    });
    connect(FraKr1v2->cbKreditId, &QComboBox::currentIndexChanged, this, [this] { UpdateRestschuld(); });

    // Collects the frames already placed on pages, so this loop has to stay below the AddSeite
    // calls. A frame added after it would show no hints and would not re-validate its page when
    // edited.
    for (TKontoFrame* f : findChildren<TKontoFrame*>()) {
        connect(f, &TKontoFrame::Betreten, this, [this](int nummer) { Hilfe(nummer); });
        connect(f, &TKontoFrame::Geaendert, this, [this] {
            if (AktuelleSeite() == KontoSeite::Sparplan)
                UpdateSparplan();
            if (AktuelleSeite() == KontoSeite::KontoZusatz) {
                // Counts down the characters left: 5 typed show 250, and an empty box shows the
                // plain maximum. Past 255 the number turns negative and SeiteGueltig refuses the
                // page.
                const int n = int(FraKz->memoBeschreibung->toPlainText().size());
                FraKz->ItemLabel(FraKz->memoBeschreibung)
                    ->setText(n > 0 ? QStringLiteral("Beschreibung: (noch %1 Zeichen)").arg(255 - n) : QStringLiteral("Beschreibung: (max. 255 Zeichen)"));
            }
            ValidatePage();
        });
    }

    m_timerMessage = new QTimer(this);
    m_timerMessage->setSingleShot(true);
    m_timerMessage->setInterval(100);
    connect(m_timerMessage, &QTimer::timeout, this, &TFormKontoAnlegen::timerMessageTimer);

    // Remembers whether this form brought the shared type rules in, since the destructor may give
    // back no more than that. They have to be there before the first validation, because
    // SeiteGueltig and Depot() ask formKtChoices().
    m_ownKtChoices = AcquireKtChoices();
    SetStartPage(m_seiten.value(KontoSeite::KontoTypAuswahl));
    SetButtonState(true, false);
}

// Releases the shared type rules only if this form acquired them. If another host held them first,
// that host still needs them after the wizard is gone.
TFormKontoAnlegen::~TFormKontoAnlegen()
{
    if (m_ownKtChoices)
        ReleaseKtChoices();
}

// Wraps the content in a holder page and records the holder in m_seiten, the map through which
// pages are found in both directions. A content widget that already has a name keeps it. The title
// given to AddPage is the one for ordinary accounts, as no type is known yet; ShowCurrentPage
// later sets the heading that fits the request, including the depot wording.
QWidget* TFormKontoAnlegen::AddSeite(KontoSeite seite, QWidget* inhalt)
{
    inhalt->setObjectName(inhalt->objectName().isEmpty() ? KontoSeitenName(seite) + QStringLiteral("Inhalt") : inhalt->objectName());
    auto* page = new QWidget;
    page->setObjectName(KontoSeitenName(seite));
    auto* v = new QVBoxLayout(page);
    v->addWidget(inhalt, 1);
    AddPage(page, KontoHilfeUeberschrift(KontoSeitenZeile(seite, false)));
    m_seiten.insert(seite, page);
    return page;
}

// Hides the offer to fetch statements, for callers that start the fetch themselves once they have
// the new id. The tick may stay set underneath; NachFertigstellen tests m_hideFetch too, so the
// statements are not requested twice.
void TFormKontoAnlegen::SetHideFetch(bool hide)
{
    m_hideFetch = hide;
    cbJetztKontoauszug->setVisible(!hide);
    pnlJetztKontoauszug->setVisible(!hide && cbJetztKontoauszug->isEnabled());
}

// Searches the page map backwards from the active widget. A page that is not in the map gives
// Keine, which the callers treat as no page.
KontoSeite TFormKontoAnlegen::AktuelleSeite() const { return m_seiten.key(ActivePage(), KontoSeite::Keine); }

QString TFormKontoAnlegen::InfoText() const { return pnlInfo->HTMLText().join(QString()); }

// The request is the one source for the chosen type. The result is 0 until a type button has been
// clicked or preset.
int TFormKontoAnlegen::Typ() const { return m_request.GetIntegerDef(QStringLiteral("KontoTyp"), 0); }

bool TFormKontoAnlegen::Depot() const { return formKtChoices()->ChangeKontoToDepot(m_request); }

QString TFormKontoAnlegen::Ueberschrift() const { return KontoHilfeUeberschrift(KontoSeitenZeile(AktuelleSeite(), Depot())); }

void TFormKontoAnlegen::Hilfe(int nummer) { ShowKontoHilfe(pnlInfo, Ueberschrift(), nummer); }

// A spontaneous show comes from the window system, for instance after minimising, and must leave
// the wizard where it is. Any other show starts again on the type page.
void TFormKontoAnlegen::showEvent(QShowEvent* e)
{
    shell::TdlgPXAssistent::showEvent(e);
    if (e->spontaneous())
        return;
    Aktiviere(KontoSeite::KontoTypAuswahl);
    m_details.FillFPlaene(FraKr1v2->cbFPlan);
    for (auto it = TypButtons.begin(); it != TypButtons.end(); ++it)
        it.value()->setText(KontoTypName(it.key()));
    lblHeaderText->SetHTMLText({Ueberschrift()});
    Hilfe(-1);
    ValidatePage();
    // A preset type goes through the same handler as a click and then steps past the type page if
    // that is allowed. Setting m_presetTyp to 0 before the step keeps a later show from repeating
    // it. A type without a button is ignored and the user picks one.
    if (m_presetTyp > 0 && TypButtons.contains(m_presetTyp)) {
        TypButtons.value(m_presetTyp)->setChecked(true);
        rbKontoAuswahlClick(m_presetTyp);
        m_presetTyp = 0;
        if (btnWeiter->isEnabled() && btnWeiter->isVisible())
            btnWeiterClick();
    }
}

bool TFormKontoAnlegen::event(QEvent* e)
{
    // Every key re-validates the page instead of the base's page-index buttons.
    if (e->type() == kUpdateButtons) {
        ValidatePage();
        return true;
    }
    return shell::TdlgPXAssistent::event(e);
}

// Merely listens: the event goes on to the base class, so the number field still gets its own
// handling of the lost focus.
bool TFormKontoAnlegen::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == FraKd->edKontoNr && e->type() == QEvent::FocusOut)
        KontoNrVerlassen();
    return shell::TdlgPXAssistent::eventFilter(watched, e);
}

// Escape and the window's close button reach a QDialog through reject. Sending them to the cancel
// handler clears the request in those cases too; the handler ends with done(), so it does not come
// back here.
void TFormKontoAnlegen::reject() { btnAbbrechenClick(); }

void TFormKontoAnlegen::ShowHelp() { shell::TPXForm::ShowHelp(this); }

// Disables the pages that are not shown, which keeps the Tab key and shortcuts from reaching their
// fields. The target is enabled before it becomes active, so it can take the focus at once.
void TFormKontoAnlegen::Aktiviere(KontoSeite seite)
{
    QWidget* page = m_seiten.value(seite);
    for (QWidget* p : m_seiten)
        p->setEnabled(p == page);
    pControl->SetActivePage(page);
    SetHelpTopic(seite);
}

// The object name changes along with the help topic. Code that needs the open wizard should
// therefore use FormKontoAnlegen() and not search for a fixed object name.
void TFormKontoAnlegen::SetHelpTopic(KontoSeite seite)
{
    switch (seite) {
    case KontoSeite::KontoTypAuswahl: m_helpTopic = QStringLiteral("FormKontoAnlegen_Kontotypen"); break;
    case KontoSeite::Bankdaten: m_helpTopic = QStringLiteral("FormKontoAnlegen_Zugangsart"); break;
    case KontoSeite::HbciKonten: m_helpTopic = QStringLiteral("FormKontoAnlegen_HBCI"); break;
    default: m_helpTopic = QStringLiteral("FormKontoAnlegen"); break;
    }
    // F1 finds the page's help by the form's name.
    setObjectName(m_helpTopic);
}

// Records the target and locks the button when there is none. While Fertigstellen has taken the
// place of Weiter, the enabled state is left alone. btnWeiterClick works the target out afresh,
// because storing the page can change the answer.
void TFormKontoAnlegen::SetNextPage(KontoSeite ziel)
{
    m_next = ziel;
    btnWeiter->setText(QStringLiteral("&Weiter  >>"));
    if (pnlButtonWeiter->isVisibleTo(this))
        btnWeiter->setEnabled(ziel != KontoSeite::Keine);
}

// Unlike the forward target, this one is used as it stands: btnZurueckClick goes to m_back and
// asks the flow again just when it is Keine.
void TFormKontoAnlegen::SetPrevPage(KontoSeite ziel)
{
    m_back = ziel;
    btnZurueck->setEnabled(ziel != KontoSeite::Keine);
}

// Weiter and Fertigstellen take turns, and one of them is on show. The arriving button gets its
// state before the swap and the leaving one is disabled after it. Disabling a button that has the
// focus makes Qt hand the focus to another widget, so doing that first could lose the keyboard
// position.
void TFormKontoAnlegen::SetButtonState(bool weiter, bool enabled)
{
    QPushButton* kommt = weiter ? static_cast<QPushButton*>(btnWeiter) : static_cast<QPushButton*>(btnFertigstellen);
    QPushButton* geht = weiter ? static_cast<QPushButton*>(btnFertigstellen) : static_cast<QPushButton*>(btnWeiter);
    kommt->setEnabled(enabled);
    shell::KnopfAbloesen(geht, weiter ? pnlButtonFertigstellen : pnlButtonWeiter, kommt, weiter ? pnlButtonWeiter : pnlButtonFertigstellen);
    geht->setEnabled(false);
}

// Choosing a type throws away what was entered before, even if the same type is clicked again. The
// request is refilled with the type, empty bank data and offline access, which holds until a later
// page changes it. The type key also makes the type page valid, so ValidatePage has to come last.
// The caption is kept for the window title and the suggested account name.
void TFormKontoAnlegen::rbKontoAuswahlClick(int kontoTyp)
{
    Hilfe(kontoTyp);
    ResetFrames();
    m_request.Clear();
    m_request.AddInteger(QStringLiteral("KontoTyp"), kontoTyp);
    m_request.AddString(QStringLiteral("Blz"), QString());
    m_request.AddString(QStringLiteral("KontoNr"), QString());
    m_request.AddString(QStringLiteral("ZugangsArt"), QStringLiteral("Offline"));
    m_details.ClearAll();
    m_typCaption = TypButtons.contains(kontoTyp) ? TypButtons.value(kontoTyp)->text() : KontoTypName(kontoTyp);
    if (TypButtons.contains(kontoTyp))
        TypButtons.value(kontoTyp)->setChecked(true);
    ValidatePage();
}

// True when both combos stand on a real entry; entry 0 means no choice in each. The upper bounds
// let StorePage use at() on the two lists: with three plans in FPlanIndizes, positions 1 and 2
// count and 3 does not.
bool TFormKontoAnlegen::PlanGewaehlt() const
{
    const int plan = FraKr1v2->cbFPlan->currentIndex(), kredit = FraKr1v2->cbKreditId->currentIndex();
    return plan > 0 && plan < m_details.FPlanIndizes.size() && kredit > 0 && kredit < m_details.KreditDBIndizes.size();
}

void TFormKontoAnlegen::UpdateRestschuld()
{
    // A linked plan gives the balance itself.
    FraKr1v2->SetItemEnabled(FraKr1v2->edRestschuld, !PlanGewaehlt());
}

void TFormKontoAnlegen::ResetFrames()
{
    SeiteBd->Zuruecksetzen();
    FraKd->ClearFields();
    FraOp->ClearFields();
    FraKk1->ClearFields();
    FraKk2->ClearFields();
    FraGk2->ClearFields();
    FraAn->ClearFields();
    FraKf->ClearFields();
    FraKz->ClearFields();
}

// Decides whether the page may be left, but is more than a query: some pages get a first entry
// selected, fields enabled or the savings result recomputed. Such a change may signal and lead
// back here; the nested call then finds the selection made and comes to rest. Pages without a case
// count as valid.
bool TFormKontoAnlegen::SeiteGueltig(KontoSeite seite)
{
    TformKtChoices* kt = formKtChoices();
    switch (seite) {
    case KontoSeite::KontoTypAuswahl: return m_request.KeyExists(QStringLiteral("KontoTyp"));
    case KontoSeite::Bankdaten:
        // After the access-kind step the request holds the chosen key, not the list text.
        if (m_imWeiter)
            return m_zugang->BankseiteGueltig(FraBd->edBtnBlz->text(), FraBd->cbZugangsArt->currentText());
        return SeiteBd->Gueltig();
    case KontoSeite::HbciKonten: return SeiteHbci->Gueltig();
    case KontoSeite::OnlineParams: return SeiteOp->Gueltig();
    case KontoSeite::KontoDaten: {
        // A credit card needs its number in any case; for other types the shared rules decide from
        // the request. The number may then have 1 to 20 characters, or 0 to 20 if optional. The
        // second owner may stay empty, and the currency needs exactly three characters, as in EUR.
        const bool nrPflicht = Typ() == KontoTyp::Kreditkarte || kt->NeedBlzAndKontoNr(m_request);
        return LaengeOk(FraKd->edKontoNr->text(), nrPflicht ? 1 : 0, 20) && LaengeOk(FraKd->edKontoName->text(), 1, 50)
               && LaengeOk(FraKd->cbInhaber1->currentText(), 1, 50) && LaengeOk(FraKd->cbInhaber2->currentText(), 0, 50)
               && FraKd->cbWaehrung->currentText().size() == 3;
    }
    case KontoSeite::KrKaDaten1v2:
        for (QComboBox* c : {FraKk1->cbGueltigBisMonat, FraKk1->cbGueltigBisJahr, FraKk1->cbReferenzkonto})
            if (c->currentIndex() < 0 && c->count() > 0)
                c->setCurrentIndex(0);
        return LaengeOk(FraKk1->cbKkHerausgeber->currentText(), 0, 50);
    case KontoSeite::KrKaDaten2v2: return LaengeOk(FraKk2->edNotrufNummer->text(), 0, 50);
    // A loan without its amount would stand at 0,00; without its reference account its payments have no source.
    case KontoSeite::KlKrDaten1v2: return toCents(FraKl1->edKreditBetrag->value()) > 0;
    case KontoSeite::KlKrDaten2v2: return Konten() && Konten()->GetKontoIDByName(FraKl2->cbReferenzkonto->currentText()) > 0;
    // Set by a successful read in ShowCurrentPage and taken back there if the card's currency is
    // neither empty, EUR nor DEM, so such a card stops the wizard at this page.
    case KontoSeite::GeldKarte2v2: return m_cardRead;
    case KontoSeite::Anlage:
        if (FraAn->cbLaufzeitTyp->currentIndex() < 0)
            FraAn->cbLaufzeitTyp->setCurrentIndex(0);
        return true;
    case KontoSeite::Sparplan: UpdateSparplan(); return true;
    case KontoSeite::KontoZusatz:
        FraKz->edWarnungMax->setEnabled(FraKz->chbxWarnungMax->isChecked());
        FraKz->edWarnungMin->setEnabled(FraKz->chbxWarnungMin->isChecked());
        if (FraKz->cbVerrechnungsTyp->currentIndex() < 0 && FraKz->cbVerrechnungsTyp->count() > 0)
            FraKz->cbVerrechnungsTyp->setCurrentIndex(0);
        return FraKz->memoBeschreibung->toPlainText().size() <= 255 && FraKz->cbVerrechnungsTyp->currentIndex() >= 0;
    default: return true;
    }
}

// Brings the buttons in line with the current page after each change. Weiter must be back in place
// before SetNextPage runs, since that enables it only while its panel is visible. The two pages
// that can end the wizard come last: the extra-data page picks the button from the yes/no choice,
// and the final page shows Fertigstellen, enabled when valid.
void TFormKontoAnlegen::ValidatePage()
{
    const KontoSeite seite = AktuelleSeite();
    const bool gueltig = SeiteGueltig(seite);
    if (seite != KontoSeite::ZusatzDatenEingeben && seite != KontoSeite::KontoZusatz && !pnlButtonWeiter->isVisibleTo(this))
        SetButtonState(true, false);
    SetNextPage(m_ablauf.GetNextPage(seite, gueltig, m_request, FinTSKontakt()));
    SetPrevPage(m_ablauf.GetPrevPage(seite, m_request, FinTSKontakt()));
    if (seite == KontoSeite::ZusatzDatenEingeben)
        SetButtonState(rbZusatzDatenYes->isChecked(), true);
    else if (seite == KontoSeite::KontoZusatz)
        SetButtonState(false, gueltig);
}

bool TFormKontoAnlegen::FinTSKontakt() const { return m_zugang->IsFinTSKontaktUebernahme(); }

// Fills the page from several sources, later ones winning: text already typed, values in the
// request, then the account picked from the bank's list. The suggested name comes at the end and
// is used just when the field is still empty, so going back and forth does not overwrite what the
// user typed.
void TFormKontoAnlegen::PrepareKontoDaten()
{
    TformKtChoices* kt = formKtChoices();
    FraKd->SetDepotModus(Depot());
    const bool nr = kt->EnableKontoNr(m_request);
    FraKd->SetItemEnabled(FraKd->edKontoNr, nr);
    FraKd->SetItemEnabled(FraKd->edLabelBank, nr);
    // An opening balance for money accounts kept by hand; loans, cards and depots open otherwise.
    const QList<int> mitSaldo{101, 102, 105, 201, 202};
    // Visibility decides more than the display: StorePage saves the opening balance and its date
    // if this field is visible and removes both keys if it is not.
    FraKd->SetItemVisible(FraKd->edEroeffnungsSaldo, mitSaldo.contains(Typ()) && IsOffline(m_request.GetString(QStringLiteral("ZugangsArt"))));
    FraKd->SetItemVisible(FraKd->deEroeffnungsDatum, FraKd->ItemVisible(FraKd->edEroeffnungsSaldo));
    for (QComboBox* c : {FraKd->cbInhaber1, FraKd->cbInhaber2}) {
        // clear() would also wipe the typed owner. The text is saved first and put back with
        // setEditText, which accepts a name that is not in the list. The owners are numbered from
        // 1 and reading stops at the first missing number.
        const QString alt = c->currentText();
        c->clear();
        if (auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)) {
            tKeyValueBearbeitung liste;
            adressen->GetInhaberListe(liste);
            for (int i = 1; liste.KeyExistsIdx(QStringLiteral("Inhaber"), i); ++i)
                c->addItem(liste.GetStringIdx(QStringLiteral("Inhaber"), i));
        }
        if (!m_details.Inhaber1.isEmpty())
            c->addItem(m_details.Inhaber1);
        c->setEditText(alt);
    }
    if (FraKd->cbInhaber1->currentText().isEmpty() && FraKd->cbInhaber1->count() > 0)
        FraKd->cbInhaber1->setCurrentIndex(0);
    for (auto [key, combo] : {std::pair{"Inhaber1", FraKd->cbInhaber1}, std::pair{"Inhaber2", FraKd->cbInhaber2}}) {
        const QString v = m_request.GetString(QString::fromLatin1(key));
        if (!v.isEmpty())
            combo->setEditText(v);
    }
    if (!m_request.GetString(QStringLiteral("KontoWaehrung")).isEmpty())
        FraKd->cbWaehrung->setCurrentText(m_request.GetString(QStringLiteral("KontoWaehrung")));
    // The account picked from the bank's list brings its own data.
    if (m_details.HbciIndex >= 0 && (TUtilKontoDetails::IsChipDisk(&m_request) || FinTSKontakt())) {
        // Number, currency and owners from the bank replace what is on the page, each only if the
        // bank supplied it. The name is different: the product name fills an empty field but never
        // replaces a name already there.
        if (!m_details.KontoNr.isEmpty())
            FraKd->edKontoNr->setText(m_details.KontoNr);
        if (FraKd->edKontoName->text().isEmpty())
            FraKd->edKontoName->setText(m_details.Produkt);
        if (!m_details.KontoWaehrung.isEmpty())
            FraKd->cbWaehrung->setCurrentText(m_details.KontoWaehrung);
        if (!m_details.Inhaber1.isEmpty())
            FraKd->cbInhaber1->setEditText(m_details.Inhaber1);
        if (!m_details.Inhaber2.isEmpty())
            FraKd->cbInhaber2->setEditText(m_details.Inhaber2);
    }
    QString bank = m_request.GetString(QStringLiteral("Blz"));
    const QString bankname = m_request.GetString(QStringLiteral("Bankname"));
    if (!bankname.isEmpty())
        bank += QStringLiteral(", ") + bankname;
    FraKd->edLabelBank->setText(bank == QLatin1String(", ") ? QString() : bank);
    const bool karte = Typ() == KontoTyp::Kreditkarte;
    FraKd->ItemLabel(FraKd->edKontoNr)->setText(karte ? QStringLiteral("Kreditkarten-Nr.:") : (Depot() ? QStringLiteral("Depotnummer:") : QStringLiteral("Kontonummer:")));
    // The hint says "optional" only where the page takes an empty number.
    shell::SetTag(FraKd->edKontoNr, karte ? 801 : kt->NeedBlzAndKontoNr(m_request) ? 101 : 1);
    FraKd->edKontoNr->setPlaceholderText(karte ? QStringLiteral("Bitte geben Sie hier Ihre Kreditkartenummer ein!") : QString());
    // The tags are hint numbers. Hilfe() reads the tag of the focused field at the end of this
    // method, so a card shows hint 802 for its name and other accounts show hint 2.
    shell::SetTag(FraKd->edKontoName, karte ? 802 : 2);
    if (FraKd->edKontoName->isEnabled() && FraKd->edKontoName->text().isEmpty()) {
        auto* konten = Konten();
        // The function passed in tells which names are taken, so the suggestion can avoid a name
        // that btnWeiterClick would refuse. Without an account table it reports each name as free.
        FraKd->edKontoName->setText(DefaultKontoname(m_typCaption, bankname, [konten](const QString& n) {
            return konten && konten->FindKontoIDByName(n) > 0;
        }));
    }
    QWidget* erstes = karte || !FraKd->edKontoNr->isEnabled() ? static_cast<QWidget*>(FraKd->edKontoName) : FraKd->edKontoNr;
    erstes->setFocus();
    // The hint of the field that has the focus, also when the focus came without a focus event.
    Hilfe(shell::Tag(erstes));
}

// One combo serves two purposes: it lists reference accounts by name, or it offers three clearing
// kinds whose position is the stored value. StorePage asks ChangeVerrechnungToReferenz as well to
// know which reading applies, so the two methods must keep the same test.
void TFormKontoAnlegen::PrepareKontoZusatz()
{
    TformKtChoices* kt = formKtChoices();
    FraKz->SetWaehrung(m_request.GetString(QStringLiteral("KontoWaehrung")));
    FraKz->SetDepotModus(Depot());
    const bool referenz = kt->ChangeVerrechnungToReferenz(m_request);
    FraKz->SetReferenzModus(referenz);
    // Emptying and refilling the combo would report changes and validate a half-filled page. The
    // blocker lasts to the end of the method; ShowCurrentPage validates once afterwards.
    const QSignalBlocker b(FraKz->cbVerrechnungsTyp);
    FraKz->cbVerrechnungsTyp->clear();
    if (referenz) {
        shell::FillGegenkontoCombo(FraKz->cbVerrechnungsTyp);
        const int gegen = m_request.GetIntegerDef(QStringLiteral("GegenKontoId"), 0);
        if (gegen > 0 && Konten())
            FraKz->cbVerrechnungsTyp->setCurrentText(Konten()->GetKontonameByID(gegen));
    } else {
        FraKz->cbVerrechnungsTyp->addItems({QStringLiteral("nicht als Verrechnungskonto für Depot"), QStringLiteral("auch als Verrechnungskonto für Depot"),
                                            QStringLiteral("nur als Verrechnungskonto für Depot")});
        // A missing key gives -1, and a value outside 0 to 2 is treated likewise: the first entry
        // is selected.
        const int v = m_request.GetIntegerDef(QStringLiteral("VerrechnungsTyp"), -1);
        FraKz->cbVerrechnungsTyp->setCurrentIndex(v >= 0 && v < 3 ? v : 0);
    }
    FraKz->SetItemEnabled(FraKz->cbVerrechnungsTyp, kt->EnableVerrechnungReferenz(m_request));
    FraKz->memoBeschreibung->setFocus();
}

// Lists the owners in the order of the answer's sections, counted from 1. ShowFreistellungKonten
// relies on this order to get from a list entry back to its section, so the list must not be
// sorted or filtered.
void TFormKontoAnlegen::FillFreistellungInhaber()
{
    FraFs->lbInhaber->clear();
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("ListeFreistellung"));
    if (Konten())
        Konten()->ExecuteAktion(rq, an);
    for (int s = 1; an.KeyExistsSec(QStringLiteral("Inhaber1"), 0, s); ++s)
        FraFs->lbInhaber->addItem(an.GetStringSec(QStringLiteral("Inhaber1"), 0, s));
    FraFs->sgFs->clearContents();
    FraFs->sgFs->setRowCount(1);
    FraFs->sgFs->setColumnWidth(0, 140);
    FraFs->sgFs->setColumnWidth(1, 70);
    FraFs->edSumme->setValue(0);
    FraFs->edFreistellung->setFocus();
}

// Shows the accounts of the selected owners with their total. It asks for the data again and
// matches by position: section 1 belongs to list entry 0, section 2 to entry 1. The total is added
// in whole cents to avoid rounding drift: 100.10 and 200.25 become 10010 + 20025 = 30035, shown as
// 300.35. One empty row closes the table.
void TFormKontoAnlegen::ShowFreistellungKonten()
{
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("ListeFreistellung"));
    if (Konten())
        Konten()->ExecuteAktion(rq, an);
    FraFs->sgFs->clearContents();
    FraFs->sgFs->setRowCount(0);
    FraFs->sgFs->setColumnWidth(0, 135);
    FraFs->sgFs->setColumnWidth(1, 70);
    qint64 summe = 0;
    for (int s = 1; an.KeyExistsSec(QStringLiteral("Inhaber1"), 0, s); ++s) {
        QListWidgetItem* item = FraFs->lbInhaber->item(s - 1);
        if (!item || !item->isSelected())
            continue;
        for (int i = 1; an.KeyExistsSec(QStringLiteral("KontoName"), i, s); ++i) {
            const double betrag = an.GetFloatSec(QStringLiteral("Freistellung"), 0, i, s);
            const int r = FraFs->sgFs->rowCount();
            FraFs->sgFs->insertRow(r);
            FraFs->sgFs->setItem(r, 0, new QTableWidgetItem(an.GetStringSec(QStringLiteral("KontoName"), i, s)));
            FraFs->sgFs->setItem(r, 1, new QTableWidgetItem(QString::asprintf("%12.2f", betrag)));
            summe += toCents(betrag);
        }
    }
    FraFs->sgFs->insertRow(FraFs->sgFs->rowCount());
    FraFs->edSumme->setValue(double(summe) / 100.0);
}

void TFormKontoAnlegen::UpdateSparplan()
{
    if (FraSp->cbLaufzeitTyp->currentIndex() < 0)
        FraSp->cbLaufzeitTyp->setCurrentIndex(0);
    // The term unit's code is the combo position less one, so entry 0 gives -1 and entry 1 gives
    // 0. StorePage saves LaufzeitTyp with the same shift. The selection is made sure of first, as
    // no selection would otherwise give -2.
    const LaufzeitEinheit e = LaufzeitEinheitAusCode(KontoTyp::Sparplan, FraSp->cbLaufzeitTyp->currentIndex() - 1);
    const int monate = LaufzeitInMonaten(FraSp->edLaufzeit->value(), e);
    const double ende = VertragsEnde(monate, toDayNumber(FraSp->dtStartVertrag->date()));
    const double betrag = SparplanErgebnis(monate, FraSp->edRegelZahlung->value(), FraSp->edHabenZins->value());
    // The amount is padded on the left to eight characters: 950,00 has six and gets two blanks in
    // front.
    FraSp->edSparplanErgebnis->setText(QStringLiteral("am ") + formatDate(ende) + QStringLiteral(": ")
                                       + germanLocale().toString(betrag, 'f', 2).rightJustified(8) + QLatin1Char(' ')
                                       + FormatWaehrung(m_request.GetStringDef(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR")), false));
}

// Fills the page that Aktiviere has just made current, mostly from the request, then sets hint and
// focus. It runs after steps in both directions, so a case must cope with a page that was visited
// before. The validation at the end sets both targets and the buttons.
void TFormKontoAnlegen::ShowCurrentPage()
{
    const KontoSeite seite = AktuelleSeite();
    TformKtChoices* kt = formKtChoices();
    const QString waehrung = m_request.GetStringDef(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"));
    // An online page can hide the info text through InfoSichtbar. It is shown again first, so that
    // the hiding does not carry over to the next page.
    pnlInfo->parentWidget()->setVisible(true);
    lblHeaderText->SetHTMLText({Ueberschrift()});
    switch (seite) {
    case KontoSeite::KontoTypAuswahl: Hilfe(Typ() > 0 ? Typ() : -1); break;
    case KontoSeite::Bankdaten:
        SeiteBd->Betreten();
        if (Typ() == KontoTyp::Kreditkarte)
            btnWeiter->setFocus();
        break;
    case KontoSeite::HbciKonten: SeiteHbci->Betreten(); break;
    case KontoSeite::OnlineParams: SeiteOp->Betreten(); break;
    case KontoSeite::KontoDaten: PrepareKontoDaten(); break;
    case KontoSeite::ZusatzDatenEingeben:
        pnlInfo->SetHTMLText({QStringLiteral("Sie können nun auswählen, ob Sie für dieses Konto weitere Zusatzdaten speichern möchten.<br>Das können "
                                             "z.B. sein: Kontobeschreibung, Kontostandswarnungen, Informationen über Dispokredit, Kredite, Zinsen, "
                                             "Freistellungsbetrag usw. ...")});
        // An account without online access (a cash account never passes the bank page) fetches nothing.
        if (!IsZugangsartOnline(m_request.GetString(QStringLiteral("ZugangsArt")))) {
            cbJetztKontoauszug->setChecked(false);
            cbJetztKontoauszug->setEnabled(false);
        }
        pnlJetztKontoauszug->setVisible(cbJetztKontoauszug->isEnabled() && !m_hideFetch);
        break;
    case KontoSeite::KontoFuehrung: {
        FraKf->SetWaehrung(waehrung);
        const bool spar = kt->ChangeKtoFuehrungToSpar(m_request);
        FraKf->SetSparModus(spar);
        Hilfe(spar ? 7 : 1);
        break;
    }
    case KontoSeite::Anlage:
        FraAn->SetWaehrung(waehrung);
        FraAn->edAnlageBetrag->setFocus();
        Hilfe(1);
        break;
    case KontoSeite::Kredit1v2: {
        FraKr1v2->ItemLabel(FraKr1v2->edKreditZahlungsKat->parentWidget())->setText(QStringLiteral("Kreditzahlungskategorie:"));
        // The historical instalments need the due-payments run; without it the choice is not offered.
        const bool historisch = HistorischeKreditBuchungenMoeglich();
        FraKr1v2->rbHistorischeBuchungen->setEnabled(historisch);
        // Moves the choice off the option that has just been disabled. StorePage reads that radio
        // button for AutoErzeugung and would otherwise save an earlier choice that can no longer
        // be carried out.
        if (!historisch)
            FraKr1v2->rbEroeffnungsSaldo->setChecked(true);
        FraKr1v2->lblHistorischGrund->setText(historisch ? QString() : HistorischeKreditBuchungenGrund());
        FraKr1v2->lblHistorischGrund->setVisible(!historisch);
        FraKr1v2->SetItemVisible(FraKr1v2->edRestschuld, true);
        FraKr1v2->edRestschuld->SetWaehrung(waehrung);
        UpdateRestschuld();
        Hilfe(1);
        break;
    }
    case KontoSeite::KrKaDaten1v2:
        // For display only: the field is never read back. The full number stays in the request
        // from the account data page, and KartenPruefung takes it from there.
        FraKk1->edKkKartenNr->setText(MaskierteKartennummer(FormatViererGruppen(m_request.GetString(QStringLiteral("KontoNr")))));
        // Filled while still empty, so a reference account chosen earlier survives leaving the
        // page and coming back.
        if (FraKk1->cbReferenzkonto->count() == 0) {
            shell::FillGegenkontoCombo(FraKk1->cbReferenzkonto);
        }
        FraKk1->cbKkHerausgeber->setFocus();
        Hilfe(1);
        break;
    case KontoSeite::KrKaDaten2v2:
        FraKk2->SetWaehrung(waehrung);
        FraKk2->edJahresGeb->setFocus();
        Hilfe(1);
        break;
    case KontoSeite::KlKrDaten1v2:
        FraKl1->SetWaehrung(waehrung);
        FraKl1->edKreditBetrag->setFocus();
        Hilfe(1);
        break;
    case KontoSeite::KlKrDaten2v2:
        FraKl2->SetWaehrung(waehrung);
        FraKl2->cbReferenzkonto->clear();
        shell::FillGegenkontoCombo(FraKl2->cbReferenzkonto);
        // Worked out again on each entry, because the user may have gone back and changed the
        // amounts on the page before.
        FraKl2->edGesamtBetrag->setValue(KlKrGesamtBetrag(FraKl1->edAnfangsZahlung->value(), FraKl1->edLaufzeit->value(),
                                                          FraKl1->edRegelZahlung->value(), FraKl1->edRestZahlung->value()));
        FraKl2->cbReferenzkonto->setFocus();
        Hilfe(shell::Tag(FraKl2->cbReferenzkonto));
        break;
    case KontoSeite::Geldkarte1v2:
        // Entering the first card page discards an earlier reading. With m_cardRead false the next
        // page reads the card anew, so the user can go back to try another card.
        FraGk1->SetLesenVisible(false);
        m_cardRead = false;
        FraGk2->ClearFields();
        Hilfe(0);
        break;
    case KontoSeite::GeldKarte2v2: {
        // Reads the card once: coming back from a later page keeps the values already shown. If
        // the reading fails, m_cardRead stays false and the page cannot be left forwards.
        if (!m_cardRead) {
            TGeldkarteDaten karte;
            m_cardRead = m_details.ReadGeldkarte(QString(), QString(), karte, this);
            if (m_cardRead) {
                FraGk2->edGeKaBlz->setText(karte.Bankleitzahl);
                FraGk2->edGeKaNummer->setText(karte.Kartennummer);
                FraGk2->edGeKaIntId->setText(karte.Kartenkonto);
                FraGk2->edGeKaGueltigBis->setText(karte.GueltigBis);
                FraGk2->edGeKaTyp->setText(karte.Kartentyp);
                // The amounts come converted to euros: they are shown and kept as such.
                FraGk2->SetWaehrung(QStringLiteral("EUR"));
                FraGk2->Waehrung = karte.Waehrung;
                FraGk2->edBetragMax->setValue(karte.BetragMax);
                FraGk2->edBetragAktuell->setValue(karte.BetragAktuell);
                FraGk2->edAuftragsLimit->setValue(karte.AuftragsLimit);
            }
        }
        const QString w = FraGk2->Waehrung;
        int hilfe = 0;
        if (w == QLatin1String("EUR"))
            hilfe = 1;
        else if (w == QLatin1String("DEM"))
            hilfe = 2;
        else if (!w.isEmpty()) {
            // Any other currency shows hint 3 and withdraws the successful reading, which makes
            // SeiteGueltig refuse the page.
            hilfe = 3;
            m_cardRead = false;
        }
        Hilfe(hilfe);
        break;
    }
    case KontoSeite::Sparplan:
        FraSp->SetWaehrung(waehrung);
        FraSp->edSparplanErgebnis->clear();
        Hilfe(1);
        break;
    case KontoSeite::Freistellung:
        FraFs->SetWaehrung(waehrung);
        FillFreistellungInhaber();
        Hilfe(1);
        break;
    case KontoSeite::KontoZusatz: PrepareKontoZusatz(); Hilfe(1); break;
    default: break;
    }
    ValidatePage();
}

// Writes the visible page into the request and no other page, so it must run before Aktiviere
// switches. Next, back and finish all call it. Values that no longer fit are removed or zeroed,
// because the user may have come this way before with other choices. The type page has no case, as
// its click handler has already written the request.
void TFormKontoAnlegen::StorePage()
{
    TformKtChoices* kt = formKtChoices();
    tKeyValueBearbeitung& r = m_request;
    switch (AktuelleSeite()) {
    case KontoSeite::Bankdaten: SeiteBd->Speichern(); break;
    case KontoSeite::HbciKonten: SeiteHbci->Speichern(); break;
    case KontoSeite::OnlineParams: SeiteOp->Speichern(); break;
    case KontoSeite::KontoDaten:
        r.SetString(QStringLiteral("KontoNr"), RemoveQuotes(FraKd->edKontoNr->text()).trimmed());
        r.SetString(QStringLiteral("KontoName"), RemoveQuotes(FraKd->edKontoName->text()).trimmed());
        r.SetString(QStringLiteral("Inhaber1"), RemoveQuotes(FraKd->cbInhaber1->currentText()).trimmed());
        r.SetString(QStringLiteral("Inhaber2"), RemoveQuotes(FraKd->cbInhaber2->currentText()).trimmed());
        r.SetString(QStringLiteral("KontoWaehrung"), FraKd->cbWaehrung->currentText());
        if (FraKd->ItemVisible(FraKd->edEroeffnungsSaldo)) {
            r.SetFloat(QStringLiteral("EroeffnungsSaldo"), FraKd->edEroeffnungsSaldo->value());
            r.SetFloat(QStringLiteral("EroeffnungsDatum"), toDayNumber(FraKd->deEroeffnungsDatum->date()));
        } else {
            // The user may have entered a balance, gone back and chosen online access. Without the
            // removal the old balance would still reach CreateAccount.
            r.RemoveKey(QStringLiteral("EroeffnungsSaldo"));
            r.RemoveKey(QStringLiteral("EroeffnungsDatum"));
        }
        break;
    case KontoSeite::KontoFuehrung:
        // Savings-style accounts keep an interest category and no overdraft; the others keep the
        // overdraft values and an empty category. Both branches write all three keys, so nothing
        // remains from the other kind.
        if (kt->ChangeKtoFuehrungToSpar(r)) {
            r.SetInteger(QStringLiteral("ZinsKategorieId"), FraKf->ZinsKategorieId);
            r.SetFloat(QStringLiteral("DispoLimit"), 0);
            r.SetFloat(QStringLiteral("DispoZins"), 0);
        } else {
            r.SetString(QStringLiteral("ZinsKategorieId"), QString());
            r.SetFloat(QStringLiteral("DispoLimit"), FraKf->edDispoLimit->value());
            r.SetFloat(QStringLiteral("DispoZins"), FraKf->edDispoZins->value());
        }
        r.SetFloat(QStringLiteral("HabenZins"), FraKf->edHabenZins->value());
        r.SetFloat(QStringLiteral("SollZins"), FraKf->edSollZins->value());
        r.SetFloat(QStringLiteral("FuehrungsGebuehr"), FraKf->edKontoFuehrungsGeb->value());
        r.SetFloat(QStringLiteral("MwstVorgabe"), FraKf->edMwstVorbelegung->value());
        break;
    case KontoSeite::Anlage:
        r.SetFloat(QStringLiteral("KreditAnlageBetrag"), FraAn->edAnlageBetrag->value());
        r.SetInteger(QStringLiteral("ZinsKategorieId"), FraAn->ZinsKategorieId);
        r.SetFloat(QStringLiteral("HabenZins"), FraAn->edHabenZins->value());
        r.SetFloat(QStringLiteral("VertragsAbschluss"), toDayNumber(FraAn->deVertragsAbschluss->date()));
        r.SetFloat(QStringLiteral("Laufzeit"), FraAn->edLaufzeit->value());
        r.SetInteger(QStringLiteral("LaufzeitTyp"), FraAn->cbLaufzeitTyp->currentIndex() - 1);
        r.SetFloat(QStringLiteral("MwstVorgabe"), FraAn->edMwstVorbelegung->value());
        break;
    case KontoSeite::KlKrDaten1v2:
        r.SetFloat(QStringLiteral("KreditAnlageBetrag"), FraKl1->edKreditBetrag->value());
        r.SetFloat(QStringLiteral("VertragsAbschluss"), toDayNumber(FraKl1->deVertragsAbschluss->date()));
        r.SetFloat(QStringLiteral("Laufzeit"), FraKl1->edLaufzeit->value());
        r.SetInteger(QStringLiteral("LaufzeitTyp"), FraKl1->cbLaufzeitTyp->currentIndex() - 1);
        r.SetFloat(QStringLiteral("TeilAuszahlungsBetrag"), FraKl1->edAnfangsZahlung->value());
        r.SetFloat(QStringLiteral("LaufenderBetrag"), FraKl1->edRegelZahlung->value());
        r.SetFloat(QStringLiteral("RestZahlungsBetrag"), FraKl1->edRestZahlung->value());
        break;
    case KontoSeite::KlKrDaten2v2:
        r.SetBoolean(QStringLiteral("AutoErzeugung"), FraKl2->chbxAutoErzeugung->isChecked());
        // A name that is not found must not put a negative id into the request; 0 stands for no
        // reference account, as PrepareKontoZusatz also reads it.
        r.SetInteger(QStringLiteral("GegenKontoId"), Konten() ? qMax(0, Konten()->GetKontoIDByName(FraKl2->cbReferenzkonto->currentText())) : 0);
        r.SetFloat(QStringLiteral("MwstVorgabe"), FraKl2->edMwstVorbelegung->value());
        break;
    case KontoSeite::KrKaDaten1v2: {
        r.SetString(QStringLiteral("Herausgeber"), FraKk1->cbKkHerausgeber->currentText());
        // The expiry date is stored when it has exactly four characters. Anything else removes the
        // key, so an earlier date does not survive a cleared choice.
        const QString g = GueltigBisText(FraKk1->cbGueltigBisMonat->currentText(), FraKk1->cbGueltigBisJahr->currentText());
        if (g.size() == 4)
            r.SetString(QStringLiteral("GueltigBis"), g);
        else
            r.RemoveKey(QStringLiteral("GueltigBis"));
        r.SetInteger(QStringLiteral("GegenKontoId"), Konten() ? qMax(0, Konten()->GetKontoIDByName(FraKk1->cbReferenzkonto->currentText())) : 0);
        break;
    }
    case KontoSeite::KrKaDaten2v2:
        r.SetFloat(QStringLiteral("JahresGebuehr"), FraKk2->edJahresGeb->value());
        r.SetFloat(QStringLiteral("AbhebungsGebBetrag"), FraKk2->edAbhebungsGebBetrag->value());
        r.SetFloat(QStringLiteral("AbhebungsGebProzent"), FraKk2->edAbhebungsGebProz->value());
        r.SetFloat(QStringLiteral("AuslandsGebProz"), FraKk2->edAuslandsGebProz->value());
        r.SetString(QStringLiteral("AbrechnungsTag"), FraKk2->cbAbrechnungsTag->currentText());
        r.SetString(QStringLiteral("NotrufNummer"), FraKk2->edNotrufNummer->text());
        break;
    case KontoSeite::GeldKarte2v2:
        r.SetString(QStringLiteral("Blz"), FraGk2->edGeKaBlz->text());
        r.SetString(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"));
        r.SetString(QStringLiteral("KartenNummer"), FraGk2->edGeKaNummer->text());
        r.SetString(QStringLiteral("GueltigBis"), FraGk2->edGeKaGueltigBis->text());
        // Already in euros when read: a second conversion would shrink a DEM card's balance again.
        r.SetFloat(QStringLiteral("KontoStand"), FraGk2->edBetragAktuell->value());
        break;
    case KontoSeite::Sparplan:
        r.SetFloat(QStringLiteral("VertragsAbschluss"), toDayNumber(FraSp->dtStartVertrag->date()));
        r.SetFloat(QStringLiteral("Laufzeit"), FraSp->edLaufzeit->value());
        r.SetInteger(QStringLiteral("LaufzeitTyp"), FraSp->cbLaufzeitTyp->currentIndex() - 1);
        r.SetFloat(QStringLiteral("LaufenderBetrag"), FraSp->edRegelZahlung->value());
        r.SetFloat(QStringLiteral("HabenZins"), FraSp->edHabenZins->value());
        break;
    case KontoSeite::Kredit1v2: {
        const int plan = FraKr1v2->cbFPlan->currentIndex(), kredit = FraKr1v2->cbKreditId->currentIndex();
        // A linked plan supplies the balance itself, so a plan id and a typed Restschuld must not
        // stand in the request together. The test also guards the at() calls below. KreditTypen is
        // not part of that test and is read with value(), which gives an empty entry, and so 0, if
        // the list is shorter.
        if (PlanGewaehlt()) {
            r.SetInteger(QStringLiteral("KreditFPlanId"), m_details.FPlanIndizes.at(plan).toInt());
            r.SetInteger(QStringLiteral("KreditId"), m_details.KreditDBIndizes.at(kredit).toInt());
            r.SetInteger(QStringLiteral("KreditTyp"), m_details.KreditTypen.value(kredit).toInt());
            r.RemoveKey(QStringLiteral("Restschuld"));
        } else {
            r.RemoveKey(QStringLiteral("KreditFPlanId"));
            r.RemoveKey(QStringLiteral("KreditId"));
            r.SetFloat(QStringLiteral("Restschuld"), FraKr1v2->edRestschuld->value());
        }
        r.SetBoolean(QStringLiteral("KreditAuto"), FraKr1v2->cbxKreditAuto->isChecked());
        r.SetInteger(QStringLiteral("ZinsKategorieId"), FraKr1v2->ZinsKategorieId);
        r.SetBoolean(QStringLiteral("AutoErzeugung"), FraKr1v2->rbHistorischeBuchungen->isChecked());
        r.SetInteger(QStringLiteral("TilgungskategorieId"), FraKr1v2->TilgungskategorieId);
        break;
    }
    case KontoSeite::Freistellung: r.SetFloat(QStringLiteral("Freistellung"), FraFs->edFreistellung->value()); break;
    case KontoSeite::KontoZusatz:
        r.SetString(QStringLiteral("KontoBeschreibung"), FraKz->memoBeschreibung->toPlainText());
        if (kt->ChangeVerrechnungToReferenz(r))
            r.SetInteger(QStringLiteral("GegenKontoId"), Konten() ? qMax(0, Konten()->GetKontoIDByName(FraKz->cbVerrechnungsTyp->currentText())) : 0);
        else
            r.SetInteger(QStringLiteral("VerrechnungsTyp"), FraKz->cbVerrechnungsTyp->currentIndex());
        // The kind records which limits are active. A limit whose box is not ticked is saved as 0,
        // even if its disabled field still shows an amount.
        r.SetInteger(QStringLiteral("WarnungTyp"), WarnungTyp(FraKz->chbxWarnungMin->isChecked(), FraKz->chbxWarnungMax->isChecked()));
        r.SetFloat(QStringLiteral("WarnungMin"), FraKz->chbxWarnungMin->isChecked() ? FraKz->edWarnungMin->value() : 0);
        r.SetFloat(QStringLiteral("WarnungMax"), FraKz->chbxWarnungMax->isChecked() ? FraKz->edWarnungMax->value() : 0);
        break;
    default: break;
    }
}

// Runs the bank page's own step and tells whether the wizard may move on. After a further choice
// on the same page the buttons are set again and the page stays. An abort closes the wizard, so
// the caller has to return at once on false.
bool TFormKontoAnlegen::BankSchritt()
{
    switch (SeiteBd->WeiterSchritt()) {
    case TZugangsartSchritt::Weiter: return true;
    case TZugangsartSchritt::Auswahl: ValidatePage(); return false;
    case TZugangsartSchritt::Abbruch: btnAbbrechenClick(); return false;
    }
    return false;
}

// Both checks warn but do not forbid. Yes keeps the user on the page to correct the number; any
// other answer goes on. If the user insists on a number that does not fit the bank code,
// NoValidation is set in the request. The number is read from the field because StorePage has not
// run yet.
bool TFormKontoAnlegen::NummernPruefung()
{
    const QString nr = FraKd->edKontoNr->text();
    if (CheckKdFeldText(nr)
        && MsgBox(QStringLiteral("Kontonummern sind üblicherweise max. 10stellig\r\nund enthalten keine Leerzeichen.\r\nMöchten Sie die eingegebene "
                                 "Kontonummer ändern?"),
                  mtConfirmation, mbYesNo)
               == mrYes) {
        FraKd->edKontoNr->setFocus();
        return false;
    }
    const QString blz = m_request.GetString(QStringLiteral("Blz"));
    if (!shell::CheckKontoNr(blz, nr)) {
        if (MsgBox(QStringLiteral("BLZ und Kontonummer passen nicht zueinander.\r\nMöchten Sie die eingegebene Kontonummer ändern?"), mtConfirmation,
                   mbYesNo)
            == mrYes) {
            FraKd->edKontoNr->setFocus();
            return false;
        }
        m_request.SetBoolean(QStringLiteral("NoValidation"), true);
    }
    return true;
}

// The number comes from the request, where an earlier page put it, but the issuer comes from the
// combo, as this page is not stored yet. Only a clear No to changing the data lets a refused
// number pass, with NoValidation set; any other answer stays on the page.
bool TFormKontoAnlegen::KartenPruefung()
{
    QString meldung;
    if (shell::CheckKreditkartennummer(FraKk1->cbKkHerausgeber->currentText(), m_request.GetString(QStringLiteral("KontoNr")), meldung))
        return true;
    if (MsgBox(meldung + QStringLiteral("\r\n") + QStringLiteral("Möchten Sie die eingegebene Daten ändern?"), mtConfirmation, mbYesNo) == mrNo) {
        m_request.SetBoolean(QStringLiteral("NoValidation"), true);
        return true;
    }
    return false;
}

// Warns of an account with the same bank code and number but does not hold the user back. The
// message is left to a timer of 100 ms: a modal box opened during the focus change would take the
// focus while Qt is still moving it.
void TFormKontoAnlegen::KontoNrVerlassen()
{
    const QString blz = m_request.GetString(QStringLiteral("Blz"));
    const QString nr = FraKd->edKontoNr->text();
    if (!blz.isEmpty() && !nr.isEmpty() && Konten() && Konten()->FindKontoIDByBLZKonto(blz, nr) > 0) {
        m_pendingNotice = 1;
        m_timerMessage->start();
    }
}

void TFormKontoAnlegen::timerMessageTimer()
{
    m_timerMessage->stop();
    if (m_pendingNotice == 1)
        MsgBox(QStringLiteral("Es existiert bereits ein Konto mit dieser BLZ und Kontonummer!"), mtInformation, mbOk);
    m_pendingNotice = 0;
}

// The order is essential. Checks that can stop the step come first, then the page is stored, and
// only then is the target asked for, since the flow decides from the request. Card and points
// accounts skip the bank number check. A step that returns early leaves the page as it is.
void TFormKontoAnlegen::btnWeiterClick()
{
    m_richtung = 1;
    const KontoSeite seite = AktuelleSeite();
    if (seite == KontoSeite::KontoTypAuswahl)
        setWindowTitle(QStringLiteral("Konto anlegen: ") + m_typCaption);
    else if (seite == KontoSeite::Bankdaten && !BankSchritt())
        return;
    else if (seite == KontoSeite::KontoDaten && Typ() != KontoTyp::Kreditkarte && Typ() != KontoTyp::Punktekonto && !NummernPruefung())
        return;
    else if (seite == KontoSeite::KrKaDaten1v2 && !KartenPruefung())
        return;
    else if (seite == KontoSeite::OnlineParams && !SeiteOp->Pruefen())
        return;
    // Names must be unique, and testing before StorePage keeps a name already in use from being
    // stored by this step.
    if (Konten() && Konten()->FindKontoIDByName(FraKd->edKontoName->text()) >= 1) {
        MsgBox(QStringLiteral("Es existiert bereits ein Konto mit diesem Kontonamen!"), mtInformation, mbOk);
        FraKd->edKontoName->setFocus();
        return;
    }
    StorePage();
    if (seite == KontoSeite::KontoDaten)
        FraOp->ClearFields();
    // The target follows the access kind the steps above may have changed.
    m_imWeiter = true;
    // The bank's check cleared the PIN the page needed: the page counts as passed.
    const bool gueltig = seite == KontoSeite::OnlineParams || SeiteGueltig(seite);
    const KontoSeite ziel = m_ablauf.GetNextPage(seite, gueltig, m_request, FinTSKontakt());
    // The flag switches the bank page's validation to the stored access kind and is meant for this
    // one question. It must be off before ShowCurrentPage validates the new page.
    m_imWeiter = false;
    if (ziel == KontoSeite::Keine)
        return;
    Aktiviere(ziel);
    // The old targets belong to the page just left. ShowCurrentPage sets new ones through
    // ValidatePage.
    m_next = m_back = KontoSeite::Keine;
    ShowCurrentPage();
}

// Going back runs no checks but still stores the page, so unfinished input is kept. SetButtonState
// puts Weiter in place of Fertigstellen when the last page is left; it starts disabled, and the
// validation in ShowCurrentPage decides whether it may be used.
void TFormKontoAnlegen::btnZurueckClick()
{
    m_richtung = -1;
    StorePage();
    const KontoSeite ziel = m_back != KontoSeite::Keine ? m_back : m_ablauf.GetPrevPage(AktuelleSeite(), m_request, FinTSKontakt());
    if (ziel == KontoSeite::Keine)
        return;
    Aktiviere(ziel);
    SetButtonState(true, false);
    m_next = m_back = KontoSeite::Keine;
    ShowCurrentPage();
}

// Stores the last page and creates the account. m_imFertigstellen turns away a second click while
// CreateAccount is still at work, which could create the account twice. On failure the wizard
// stays open with all entries, so the user can correct them and try again.
void TFormKontoAnlegen::btnFertigClick()
{
    if (m_imFertigstellen)
        return;
    m_imFertigstellen = true;
    m_richtung = 0;
    StorePage();
    const TKontoAnlegenErgebnis e = CreateAccount(m_request);
    m_imFertigstellen = false;
    if (!e.ok)
        return;
    m_createdKontoId = e.kontoId;
    // m_presetTyp has done its work as the starting type by now. From here on it holds the type of
    // the created account, which NachFertigstellen reads.
    m_presetTyp = e.kontoTyp;
    setResult(mrOk);
    {
        // The wizard is finished: the statement fetch runs with the wizard out of the way.
        shell::TStepAside beiseite(this);
        beiseite.KeepHidden();
        // Lets the hidden wizard vanish from the screen before the fetch begins. User input stays
        // queued meanwhile, so no click is handled in between.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        NachFertigstellen();
    }
    done(mrOk);
}

// Optional work after the account exists, so nothing here can undo it: exceptions derived from
// std::exception are logged and the wizard still closes with success. The fetch needs the box
// ticked, enabled and not hidden by the caller. The request is queued first and then sent; if
// sending fails, the online history opens instead of the booking centre.
void TFormKontoAnlegen::NachFertigstellen()
{
    try {
        const bool boxAktiv = cbJetztKontoauszug->isEnabled() && !m_hideFetch;
        if (boxAktiv)
            ObjUser().SetLastInfoXML(QString());
        if (!(cbJetztKontoauszug->isChecked() && boxAktiv))
            return;
        auto& d = shell::ShellDienste();
        // Both services are filled in from elsewhere and may be unset. They are tested together,
        // since a queued request is of no use here without a way to send it.
        if (!d.QueueKontoAbfrage || !d.SendAusgangskorb) {
            MsgBox(QStringLiteral("Die Umsatzabfrage ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
            return;
        }
        // The account just created, not a second lookup by its name.
        const int id = m_createdKontoId;
        if (Konten() && !Konten()->SupportsKAZ(id)
            && MsgBox(QStringLiteral("Für dieses Konto und diese Zugangsart wird die Umsatzabfrage nach unseren Informationen nicht unterstützt!\r\n"
                                     "Möchten Sie trotzdem die Umsatzabfrage erstellen?"),
                      mtConfirmation, mbYesNo)
                   != mrYes)
            return;
        if (!d.QueueKontoAbfrage(id, true))
            return;
        if (!d.SendAusgangskorb()) {
            shell::TObjHistory::Instance().SetKeepPage(true);
            shell::RunMainAction(shell::action::ShowOnlineHistory, 1);
            return;
        }
        // Points accounts are not asked about the booking centre. The change of page is posted as
        // a deferred command because the wizard's exec() has not returned yet.
        if (m_presetTyp != KontoTyp::Punktekonto
            && shell::MsgNichtMehrZeigen(QStringLiteral("Konto anlegen"),
                                         QStringLiteral("Möchten Sie jetzt ins Buchungscenter wechseln um Ihre Kontoauszüge zu sehen?"), false))
            shell::PostDeferredCommand(8, QString::number(id));
    } catch (const std::exception& ex) {
        LogException(ex, QStringLiteral("TFormKontoAnlegen.btnFertigClick"));
    }
}

// The common way out for the button, for reject and for an abort in the bank step. The request is
// emptied before the dialog closes, and the result mrCancel makes ExecKontoAnlegen return -1.
void TFormKontoAnlegen::btnAbbrechenClick()
{
    m_richtung = 0;
    m_request.Clear();
    done(mrCancel);
}

// ---- entry points ----

TTypListen KontoTypListen()
{
    // The shared rules live while some host holds them; a lone question borrows them briefly.
    auto frage = [](QStringList TformKtChoices::*liste) {
        // The returned function remembers which list to ask, not its contents, and looks it up at
        // each call. It can therefore be handed out before the rules are loaded, as this wizard's
        // constructor does. The answer has to be taken before the release, which happens only if
        // this call did the acquiring.
        return [liste](int kontoTyp) {
            const bool eigen = AcquireKtChoices();
            const bool drin = TformKtChoices::IsKontoTypInListe(formKtChoices()->*liste, TformKtChoices::TypAnfrage(kontoTyp));
            if (eigen)
                ReleaseKtChoices();
            return drin;
        };
    };
    // The order is part of the contract: first the types that need bank code and number, then
    // those that allow online access.
    return {frage(&TformKtChoices::LbKt_NeedBlzAndKontoNr), frage(&TformKtChoices::LbKt_EnableOnline)};
}

// Runs the wizard and returns the new id, or -1 for the sample database, for a wizard already open
// and for a cancelled run. A kontoTyp of 0 leaves the choice to the user. The position decides how
// the account enters the reports: -1 uses AddKontoToBlock, any other value names the place for
// AddNeuesKonto, which is skipped for points accounts.
int ExecKontoAnlegen(int position, int kontoTyp, bool hideFetch)
{
    if (ObjUser().GetIsBeispielDB()) {
        shell::AskBeispielDB();
        return -1;
    }
    // exec() keeps processing events, so a command could ask for a second wizard while the first
    // is open. The slot is filled before exec() so that this test catches it.
    if (Slot())
        return -1;
    auto* form = new TFormKontoAnlegen(shell::MainWindow());
    Slot() = form;
    form->SetHideFetch(hideFetch);
    if (kontoTyp > 0)
        form->SetPresetTyp(kontoTyp);
    const int rc = form->exec();
    int ergebnis = -1;
    if (rc == mrOk && form->CreatedKontoID() > 0) {
        ergebnis = form->CreatedKontoID();
        if (auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte)) {
            if (position == -1)
                berichte->AddKontoToBlock(true, ergebnis);
            else if (form->CreatedKontoTyp() != KontoTyp::Punktekonto)
                berichte->AddNeuesKonto(position, ergebnis);
        }
    }
    // Id and type have been read from the form by now. Deleting it also empties the slot, which
    // lets the next wizard start.
    delete form;
    return ergebnis;
}

// With a preset type the wizard ticks the matching button and steps past the type page on its own,
// as long as that type has a button.
int ExecKontoAnlegenArt(int position, int kontoTyp) { return ExecKontoAnlegen(position, kontoTyp, false); }

int ExecKontoAnlegenOhneArt(int position, bool hideFetch) { return ExecKontoAnlegen(position, 0, hideFetch); }

int ExecKontoAnlegenStd(int position) { return ExecKontoAnlegen(position, 0, false); }

} // namespace px::accounts
