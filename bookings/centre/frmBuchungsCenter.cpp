/*
 * Builds and runs the booking centre's page: a list of bookings, a pane of planned ones, and
 * details and infos below, with two choosers for account and view. Opening or choosing something
 * picks a report row; its layout, panels and filter are loaded, the query is read into the grid,
 * and balances, menus and details follow from that. The report object is shared and holds one
 * current row, so the methods seek m_berichtId again before they read from it. m_suppress and
 * m_busy keep the grid's focus and selection signals from reloading the details while the list
 * itself changes. Edits to planned bookings end in a fresh read of the list or the pane, so no row
 * is patched in place.
 */
#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/receipts/uReceiptsInstall.h"

#include "bookings/centre/frmBuchungsDetails.h"
#include "bookings/centre/frmFrameBuchungsInfos.h"
#include "bookings/centre/uBuchungscenterLogik.h"
#include "bookings/centre/uBuchungscenterSalden.h"
#include "bookings/centre/uBuchungslisteAbfrage.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "bookings/centre/uSplittTeile.h"
#include "bookings/planned/frmAssistentKursiveBuchungen.h"
#include "bookings/planned/uKursivAbgleich.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "controls/grids/GridLayouts.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace px::bookings {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormBuchungscenter, &TFormBuchungscenter::PanelForm>;

// Both menus send their actions to AnsichtMenuClick, which tells them apart by this property. An
// action without it reads as 0 and is ignored there.
const char* const kMenuArt = "pxMenuArt"; // 1 account menu, 2 view menu

// The three accessors fetch shared objects and can yield null, so callers test the pointer.
// Seeking in one of them moves its current row for the rest of the program too.
TDzoBerichte* Berichte() { return GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); }
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }

// Names of accounts and views are the user's: an "&" in them is a character, not a shortcut mark.
QString AlsText(QString name) { return name.replace(QLatin1Char('&'), QStringLiteral("&&")); }

void NichtVerfuegbar(const QString& was) { MsgBox(kNichtVerfuegbar + was, mtInformation, mbOk); }

// The object name matters beyond styling: eventFilter recognises "LabelKonto" and "LabelAnsicht"
// by it, so a renamed label would stop opening its menu.
QLabel* Label(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    // Names of accounts and views are the user's: never read as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The small close picture in a panel's corner; its hint says what a click hides.
QToolButton* SchliessBild(QWidget* parent, const char* name, const QString& hinweis)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    b->setIconSize(QSize(12, 12));
    b->setAutoRaise(true);
    b->setToolTip(hinweis);
    b->setAccessibleName(hinweis);
    b->setCursor(Qt::PointingHandCursor);
    // Without a focus policy a click leaves the keyboard focus where it is. Focus arriving in the
    // list would otherwise bring up the question whether changed details are to be saved.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Moves the shared report object to the given row and returns false when the object or the row is
// missing. A condition left on the object is taken off first, so that the row is not looked for
// within somebody else's selection. Callers repeat the seek after calls that may have moved the
// object.
bool SeekBericht(int id)
{
    TDzoBerichte* b = Berichte();
    if (!b)
        return false;
    if (!b->Where().isEmpty())
        b->SetWhere(QString());
    return b->Seek(id);
}

// Creates the widgets once and wires them; no booking is read here. The panels for planned
// bookings, details and infos start hidden, and SetPanels and LoadKursiveBuchungen decide later
// what is shown. The form makes itself the details' host as the last step, when its grids and
// menus exist.
TFormBuchungscenter::TFormBuchungscenter(QWidget* parent) : TPXForm(QStringLiteral("FormBuchungscenter"), parent)
{
    Page::Register(this);
    setWindowTitle(QStringLiteral("Liste der Buchungen"));
    // The chooser clicks ask this timer for its elapsed time, which has a meaning only once it has
    // been started. PopupEndPopup restarts it whenever one of the two menus closes.
    m_letztesPopupEnde.start();
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("PanelForm"), QString(), TPageFrameStyle::Inset);
    PanelForm = frame.Panel;
    QVBoxLayout* v = frame.Column;

    // The two choosers.
    auto* kopf = new QHBoxLayout;
    auto* lblKonto = Label(PanelForm, "LabelKonto", QStringLiteral("Konto:"));
    cbAuswahl = new QPushButton(PanelForm);
    cbAuswahl->setObjectName(QStringLiteral("cbAuswahl"));
    auto* lblAnsicht = Label(PanelForm, "LabelAnsicht", QStringLiteral("Ansicht:"));
    cbFilter = new QPushButton(PanelForm);
    cbFilter->setObjectName(QStringLiteral("cbFilter"));
    kopf->addWidget(lblKonto);
    kopf->addWidget(cbAuswahl, 1);
    kopf->addSpacing(12);
    kopf->addWidget(lblAnsicht);
    kopf->addWidget(cbFilter, 2);
    v->addLayout(kopf);
    // A label has no click signal, so the form watches the two captions itself and eventFilter
    // turns a mouse release on them into a click on the button beside them.
    lblKonto->installEventFilter(this);
    lblAnsicht->installEventFilter(this);
    connect(cbAuswahl, &QPushButton::clicked, this, &TFormBuchungscenter::btnAuswahlClick);
    connect(cbFilter, &QPushButton::clicked, this, &TFormBuchungscenter::btnFilterClick);
    PopupMenuKonten = new QMenu(this);
    PopupMenuKonten->setObjectName(QStringLiteral("PopupMenuKonten"));
    PopupMenuFilter = new QMenu(this);
    PopupMenuFilter->setObjectName(QStringLiteral("PopupMenuFilter"));
    for (QMenu* m : {PopupMenuKonten, PopupMenuFilter}) {
        connect(m, &QMenu::aboutToHide, this, &TFormBuchungscenter::PopupEndPopup);
        connect(m, &QMenu::triggered, this, &TFormBuchungscenter::AnsichtMenuClick);
    }

    auto* senkrecht = m_senkrecht = new QSplitter(Qt::Vertical, PanelForm);
    v->addWidget(senkrecht, 1);
    PanelBuchungsliste = new QWidget(senkrecht);
    PanelBuchungsliste->setObjectName(QStringLiteral("PanelBuchungsliste"));
    auto* pv = new QVBoxLayout(PanelBuchungsliste);
    pv->setContentsMargins(0, 0, 0, 0);
    // The list with its balance line above the pane of planned bookings.
    Splitterkursive = new QSplitter(Qt::Vertical, PanelBuchungsliste);
    Splitterkursive->setObjectName(QStringLiteral("Splitterkursive"));
    Splitterkursive->setChildrenCollapsible(true);
    pv->addWidget(Splitterkursive);
    auto* listenTeil = new QWidget(Splitterkursive);
    auto* lv = new QVBoxLayout(listenTeil);
    lv->setContentsMargins(0, 0, 0, 0);
    DBGridBuchungsliste = new TBuchungslisteGrid(listenTeil);
    DBGridBuchungsliste->setObjectName(QStringLiteral("DBGridBuchungsliste"));
    lv->addWidget(DBGridBuchungsliste, 1);

    // The balance line.
    auto* saldo = new QHBoxLayout;
    LabelSaldo = Label(listenTeil, "LabelSaldo");
    LabelSaldo->setCursor(Qt::PointingHandCursor);
    LabelSaldo->installEventFilter(this);
    ImageKontowarnung = Label(listenTeil, "ImageKontowarnung", QStringLiteral("⚠"));
    ImageKontowarnung->hide();
    LabelZukunft = Label(listenTeil, "LabelZukunft");
    LabelMaxbuchungen = Label(listenTeil, "LabelMaxbuchungen");
    saldo->addWidget(ImageKontowarnung);
    saldo->addWidget(LabelSaldo, 1);
    saldo->addWidget(LabelZukunft);
    saldo->addWidget(LabelMaxbuchungen);
    lv->addLayout(saldo);

    Panelkursiv = new QWidget(Splitterkursive);
    Panelkursiv->setObjectName(QStringLiteral("Panelkursiv"));
    auto* kv = new QVBoxLayout(Panelkursiv);
    kv->setContentsMargins(0, 0, 0, 0);
    LabelkursiveSumme = Label(Panelkursiv, "LabelkursiveSumme");
    kv->addWidget(LabelkursiveSumme);
    DBGridkrusiveBuchungsliste = new TBuchungslisteGrid(Panelkursiv);
    DBGridkrusiveBuchungsliste->setObjectName(QStringLiteral("DBGridkrusiveBuchungsliste"));
    kv->addWidget(DBGridkrusiveBuchungsliste, 1);
    Panelkursiv->hide();
    // Extra height goes to the booking list alone; the planned pane keeps the height it was given
    // when the window grows.
    Splitterkursive->setStretchFactor(0, 1);
    Splitterkursive->setStretchFactor(1, 0);
    // Qt sends splitterMoved when the handle is dragged, not for setSizes, so the height
    // LoadKursiveBuchungen sets is not written back as if the user had chosen it.
    connect(Splitterkursive, &QSplitter::splitterMoved, this, [this] { SplitterkursiveMoved(); });
    PopupMenuKursiv = new QMenu(this);
    PopupMenuKursiv->setObjectName(QStringLiteral("PopupMenuKursiv"));
    // The first text is both the object name and the command handed to Befehl, the second is what
    // the user reads. Captions go through fromUtf8 because some hold umlauts, which fromLatin1
    // would garble.
    for (auto [name, caption] : {std::pair{"mKursivBearbeiten", "Bearbeiten"}, std::pair{"mKursivUebernehmen", "In das Konto übernehmen"},
                                 std::pair{"mKursivManuellZuweisen", "Manuell zuweisen"}, std::pair{"mAbgleich", "Zuweisungsassistent"},
                                 std::pair{"mKursivLoeschen", "Löschen"}}) {
        QAction* a = PopupMenuKursiv->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        const QString befehl = QString::fromLatin1(name);
        connect(a, &QAction::triggered, this, [this, befehl] { Befehl(befehl); });
    }
    {
        TBuchungslisteGrid* k = DBGridkrusiveBuchungsliste;
        k->NegativFarbe = QColor(Qt::red);
        // The planned grid's keys act on the planned bookings.
        k->OnBefehl = [this](const QString& name) {
            // Commands other than these two are dropped here, so a key in the planned grid cannot
            // reach the main list's booking by way of Befehl.
            if (name == QLatin1String("mLoeschen"))
                DeleteKursiveBuchungen();
            else if (name == QLatin1String("mBearbeiten"))
                KursivBearbeiten();
        };
        k->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(k, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { PopupMenuKursiv->popup(DBGridkrusiveBuchungsliste->viewport()->mapToGlobal(p)); });
        k->installEventFilter(this);
    }

    // Details beside infos below the list.
    m_unten = new QSplitter(Qt::Horizontal, senkrecht);
    PanelBuchungsdetails = new QWidget(m_unten);
    PanelBuchungsdetails->setObjectName(QStringLiteral("PanelBuchungsdetails"));
    auto* dv = new QVBoxLayout(PanelBuchungsdetails);
    dv->setContentsMargins(0, 0, 0, 0);
    tsetDetails = new QTabBar(PanelBuchungsdetails);
    tsetDetails->setObjectName(QStringLiteral("tsetDetails"));
    // The order is fixed: tab 0 to 3 stands for page 1 to 4 of the details form, and
    // SelectDetailsTab converts by adding one.
    for (const char* t : {"Buchungsdetails", "Splitbuchungen", "Weitere Details", "Dokumente"})
        tsetDetails->addTab(QString::fromUtf8(t));
    auto* detailsKopf = new QHBoxLayout;
    detailsKopf->setContentsMargins(0, 0, 0, 0);
    detailsKopf->addWidget(tsetDetails, 1);
    imgCloseDetails = SchliessBild(PanelBuchungsdetails, "imgCloseDetails", QStringLiteral("Buchungsdetails ausblenden"));
    detailsKopf->addWidget(imgCloseDetails, 0, Qt::AlignTop);
    dv->addLayout(detailsKopf);
    // tabBarClicked comes from the user's click and before the tab changes, so TabKlick can still
    // offer to save the old page. currentChanged would also fire for the setCurrentIndex calls
    // made by this form.
    connect(tsetDetails, &QTabBar::tabBarClicked, this, &TFormBuchungscenter::TabKlick);
    connect(imgCloseDetails, &QToolButton::clicked, this, [this] { Befehl(QStringLiteral("mDetailsOnTop")); });
    PanelBuchungsinfos = new QWidget(m_unten);
    PanelBuchungsinfos->setObjectName(QStringLiteral("PanelBuchungsinfos"));
    auto* infosSenkrecht = new QVBoxLayout(PanelBuchungsinfos);
    infosSenkrecht->setContentsMargins(0, 0, 0, 0);
    infosSenkrecht->setSpacing(0);
    auto* infosKopf = new QHBoxLayout;
    infosKopf->setContentsMargins(0, 0, 0, 0);
    infosKopf->addStretch(1);
    imgCloseInfos = SchliessBild(PanelBuchungsinfos, "imgCloseInfos", QStringLiteral("Infos ausblenden"));
    infosKopf->addWidget(imgCloseInfos);
    infosSenkrecht->addLayout(infosKopf);
    connect(imgCloseInfos, &QToolButton::clicked, this, [this] { Befehl(QStringLiteral("mInfosOnTop")); });
    auto* iv = new QHBoxLayout;
    iv->setContentsMargins(0, 0, 0, 0);
    infosSenkrecht->addLayout(iv, 1);
    PanelLinks = new QWidget(PanelBuchungsinfos);
    PanelLinks->setObjectName(QStringLiteral("PanelLinks"));
    PanelLinks->setMinimumWidth(350);
    new QVBoxLayout(PanelLinks);
    Panelrechts = new QWidget(PanelBuchungsinfos);
    Panelrechts->setObjectName(QStringLiteral("Panelrechts"));
    new QVBoxLayout(Panelrechts);
    iv->addWidget(PanelLinks);
    iv->addWidget(Panelrechts, 1);
    PanelBuchungsdetails->hide();
    PanelBuchungsinfos->hide();
    m_unten->hide();
    senkrecht->setStretchFactor(0, 3);
    senkrecht->setStretchFactor(1, 2);

    pmSplitMenu = new QMenu(this);
    pmSplitMenu->setObjectName(QStringLiteral("pmSplitMenu"));
    for (auto [name, caption] : {std::pair{"mSplitUmbuchen", "Umbuchen"}, std::pair{"mSplitAufsplitten", "Kredit aufsplitten"}}) {
        QAction* a = pmSplitMenu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        const QString befehl = QString::fromLatin1(name);
        connect(a, &QAction::triggered, this, [this, befehl] { SplitMenuBefehl(befehl); });
    }

    TBuchungslisteGrid* g = DBGridBuchungsliste;
    g->NegativFarbe = QColor(Qt::red);
    g->OnBefehl = [this](const QString& name) { Befehl(name); };
    g->OnChangedMarker = [this] { RefreshPage(); };
    // While a key is held the focus may run over many rows. Suppressing the handlers meanwhile
    // means that moving from row 10 to row 60 with a held arrow key loads the details once, on
    // release, instead of fifty times.
    g->OnTasteGedrueckt = [this] { m_suppress = true; };
    g->OnTasteLos = [this] {
        m_suppress = false;
        ShowDetails(false);
        if (m_infos)
            ShowBuchungsInfos(false);
    };
    g->OnMausLos = [this] { m_suppress = false; };
    g->OnSortiert = [this](int buchungId) { RefreshBuchungsliste(false, buchungId); };
    g->OnZumEnde = [this](bool anfang) { return ZumEnde(anfang); };
    // These connections belong to the grid's present selection model. Qt gives a view a new one
    // when setModel is called, so replacing the model would silently cut both; the list's data is
    // therefore exchanged through SetErgebnis.
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { FokusGeaendert(); });
    connect(g->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { AuswahlGeaendert(); });
    g->installEventFilter(this);
    BuildKontextMenu();
    SetBuchungscenterWirt(this);
}

// Takes the form apart in an order that leaves no one with a dangling pointer: the host entry
// first, then the details form, the info widgets, the queries behind the grids and at last the
// page registration.
TFormBuchungscenter::~TFormBuchungscenter()
{
    // Another centre may have become the host in the meantime; its entry must stay.
    if (BuchungscenterWirt() == this)
        SetBuchungscenterWirt(nullptr);
    // The details form lives as long as the centre.
    if (TFormBuchungsDetails* d = FormBuchungsDetails(); d && (d->parent() == PanelBuchungsdetails || isAncestorOf(d))) {
        // Its panel goes back to it, so the form is freed whole.
        if (d->PanelForm)
            d->PanelForm->setParent(d);
        // This has to happen while PanelBuchungsdetails still exists. The child widgets go with
        // the base class destructor, which would otherwise delete the details form as a child
        // without its own release function having run.
        FreeFormBuchungsDetails();
    }
    // Both are guarded pointers: if the widget was already deleted with its parent they read as
    // null, and deleting null does nothing.
    delete m_infoFrame.data();
    delete m_chart.data();
    FreeListe();
    Page::Unregister(this);
}

// ---- opening and the list ----

void TFormBuchungscenter::ShowPage(int kontoId, int buchungId)
{
    // Opens the page for an account and, if buchungId is above 0, on that booking. m_busy stays
    // set for the whole opening, so the signals of the filling grid and arriving focus neither
    // load details nor ask to save them.
    m_busy = true;
    DBGridBuchungsliste->ChangedMarker = false;
    PushCursor(Qt::WaitCursor);
    // The guard covers every way out, including the early return without a database, so the wait
    // cursor and both flags cannot stay behind.
    const auto ende = qScopeGuard([this] {
        m_suppress = false;
        m_busy = false;
        PopCursor();
    });
    SetCurrentFormName(QStringLiteral("FormBuchungscenter"));
    if (!GlobalDatabase)
        return;
    if (TDzoBuchung* b = Buchungen())
        b->Requery(true);
    // The account has to be set before RegisterPage, which writes m_kontoId into the history
    // entry.
    m_kontoId = kontoId;
    RegisterPage(buchungId);
    m_suppress = true;
    // The five category columns carry the tree names.
    QStringList baeume;
    {
        // The block ends the query before the list is loaded. At most five names are taken, and a
        // file with fewer trees gives a shorter list; row 0 names category column 1.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::OpenBound(q.get(), QStringLiteral("SELECT Baumbezeichnung FROM Baum ORDER BY BaumID"), {});
        for (int r = 0; r < q->GetDataSet()->RecordCount() && r < 5; ++r)
            baeume << shell::BaumSpaltenName(r + 1, q->GetDataSet()->FieldAt(r, 0).AsString());
    }
    DBGridBuchungsliste->SetBaumNamen(baeume);
    m_berichtId = BerichtFuerKonto(kontoId);
    // An account that is gone shows the all-accounts list.
    if (m_berichtId == 20)
        m_kontoId = 0;
    if (TDzoKontoIntern* k = Konten())
        m_kontopruefung = k->GetStandardKontoID(true, false) > 0;
    RefreshBuchungsliste(true, buchungId);
    // A visible "Stand" column is kept up to date; switched on here, it is brought up to date once,
    // so the column never shows balances that were left behind while the setting was off.
    const int stand = DBGridBuchungsliste->SpalteVon(QStringLiteral("gcolStandEUR"));
    // The block runs when the column is present and visible while the setting is off. Once the
    // setting is on, later openings skip it. After the recalculation the list is read again, since
    // the rows loaded above still carry the old balances.
    if (stand >= 0 && !DBGridBuchungsliste->isColumnHidden(stand) && !ObjUser().GetSaldoBerechnung()) {
        ObjUser().SetSaldoBerechnung(true);
        if (m_kontoId > 0) {
            StandAktualisieren(m_kontoId);
            RefreshBuchungsliste(false, buchungId > 0 ? buchungId : FokusBuchungID());
        }
    }
    // Loading without a requested booking puts the focus on the newest one. That single mark is
    // taken away again, so the ShowDetails call below finds nothing marked and passes 0 instead of
    // the newest booking's number.
    if (buchungId <= 0 && DBGridBuchungsliste->MarkierteAnzahl() == 1)
        DBGridBuchungsliste->AuswahlLeeren();
    ShowDetails(true);
    UpdateArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Buchungsliste"));
}

void TFormBuchungscenter::RegisterPage(int buchungId)
{
    // The entry can replay the page: its function gets the two parameters in the order account,
    // booking, the same order in which they are set below. Loading the list sets both again and
    // only then adds the entry to the history.
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Buchungscenter"), [](qintptr konto, qintptr buchung) { Page::Show(int(konto), int(buchung)); });
    h.SetParam(m_kontoId);
    h.SetParam2(buchungId);
    h.SetRefreshProc(Page::OnForm(&TFormBuchungscenter::RefreshPage));
    // "Seite drucken" prints the list shown, as the work area's "Kontoauszug" does.
    h.SetPrintProc(Page::OnForm([](TFormBuchungscenter* f) { f->DruckBefehl(QStringLiteral("mKontoauszug")); }));
}

// The layout is saved in the body and the list freed by the guard at the end, because SaveLayout
// still needs the grid as the user left it.
void TFormBuchungscenter::PageLeaving()
{
    // The query goes and the centre stops being the details' host even when the layout cannot be stored.
    const auto los = qScopeGuard([this] {
        FreeListe();
        if (BuchungscenterWirt() == this)
            SetBuchungscenterWirt(nullptr);
    });
    SaveLayout();
}

// Reads the present list again without rebuilding its filter or layout and keeps the focused
// booking. The details are forced to load, because the same booking may hold other values now and
// a comparison of numbers alone would skip it.
void TFormBuchungscenter::RefreshPage()
{
    RefreshBuchungsliste(false, FokusBuchungID());
    BuildAnsichtMenus();
    UpdateArbeitsbereich();
    ShowDetails(true);
    if (TDzoKontoIntern* k = Konten(); k && m_kontoId > 0)
        k->RecalcKontostand(m_kontoId);
}

void TFormBuchungscenter::FreeListe()
{
    // The grid lets go of the result before the query that owns it is freed; in the other order
    // its model would point to a data set that is gone.
    DBGridBuchungsliste->SetErgebnis(nullptr);
    m_abfrage.Freigeben(GlobalDatabase);
    m_ergebnis.Vergessen();
    DBGridkrusiveBuchungsliste->SetErgebnis(nullptr);
    // A query made by another database object is let go of without running its destructor, since
    // that database may no longer be there to serve it. The reset that follows then works on a
    // null pointer and does nothing.
    if (m_kursivListe && m_kursivDb != GlobalDatabase)
        (void)m_kursivListe.release();
    m_kursivListe.reset();
    m_kursivDb = nullptr;
}

// Reads the list around the wanted row and hands it to the grid. fokusZeile is the row to have at
// hand or -1, bekannt the number of rows if the caller knows it or a negative value, and fokusId
// the booking that row belongs to.
void TFormBuchungscenter::LadeListe(int fokusZeile, int bekannt, int fokusId)
{
    if (!GlobalDatabase)
        return;
    // A list still open on a previous database cannot be read further, so it is released before
    // anything is read from the new one.
    if (m_abfrage.Offen() && m_abfrage.Datenbank() != GlobalDatabase)
        FreeListe();
    QStringList spalten;
    for (const TBuchungsSpalte& sp : DBGridBuchungsliste->Spalten())
        spalten << sp.Feld;
    // The reference is either m_filter itself or the filter of the kept search result, and the
    // address comparison below tells which. Copying the filter here would make every list look
    // like a search. The count comes from the caller, from the search result, or from the sums, in
    // that order.
    const TBerichtFilter& filter = ListenFilter();
    // The list's length, counted from the kept month sums where they answer the condition: the
    // account is not walked for it.
    const int anzahl = bekannt >= 0 ? bekannt : &filter != &m_filter ? m_ergebnis.Anzahl() : filter.AnzahlAusSummen(GlobalDatabase);
    const TListenLesung l = m_abfrage.Lese(GlobalDatabase, filter, m_orderBy, spalten, fokusZeile, anzahl, fokusId);
    if (!l.fehler.isEmpty())
        MsgBox(l.fehler, mtError, mbOk);
    // The direction is set before the result is attached, so the model does not map its rows the
    // wrong way round in between.
    DBGridBuchungsliste->DataModel()->SetReversed(l.umgekehrt);
    // The grid gets a new result when the query was opened anew or the model still shows another
    // data set. Otherwise the same data set holds new rows and a refresh of the model is enough.
    if (l.neu || DBGridBuchungsliste->DataModel()->DataSet() != l.liste)
        DBGridBuchungsliste->SetErgebnis(l.liste);
    else
        DBGridBuchungsliste->DataModel()->Refresh();
    if (l.anker)
        DBGridBuchungsliste->DataModel()->SetAnker(l.anker, l.ankerZeile);
}

// Answers the keys for the first and last row. False leaves the key to the view itself, true means
// the jump is done. Example: a list read from the end has Reversed() true, so the jump to the end
// gives true != false and returns false, while the jump to the start goes on and reads the list
// from the other side.
bool TFormBuchungscenter::ZumEnde(bool anfang)
{
    TBuchungslisteGrid* g = DBGridBuchungsliste;
    controls::TDataSetModel* m = g->DataModel();
    const int zeilen = m->rowCount();
    // A list read from the end asked for is there at once: the view's own key does it.
    if (!m_abfrage.Offen() || zeilen == 0 || m->Reversed() != anfang)
        return false;
    // Read from the other end it would step over every row. Read anew from this end, the list keeps
    // its rows in their order; the selection stays and the focus moves, as the view's key does it.
    const int ziel = anfang ? 0 : zeilen - 1;
    // Without a current cell the column is -1, which would give an invalid index; the first column
    // is used then.
    const int spalte = std::max(0, g->currentIndex().column());
    // Marks are kept as row numbers. That works because the new reading changes neither the order
    // nor the number of rows, only the end from which they are fetched; the known count is handed
    // over so it is not determined again.
    const QList<int> auswahl = g->MarkierteZeilen();
    SetListeAktiv(false);
    LadeListe(ziel, zeilen);
    g->ZeilenWaehlen(auswahl);
    // NoUpdate moves the focus and leaves the marks alone; the usual way of setting the current
    // cell would replace the restored selection by this one row.
    g->selectionModel()->setCurrentIndex(m->index(ziel, spalte), QItemSelectionModel::NoUpdate);
    g->scrollTo(m->index(ziel, spalte));
    SetListeAktiv(true);
    return true;
}

int TFormBuchungscenter::NeuesteBuchungID() { return TBuchungslisteAbfrage::NeuesteBuchungID(GlobalDatabase, ListenFilter()); }

void TFormBuchungscenter::NeuesteBuchungFokussieren()
{
    const int neueste = NeuesteBuchungID();
    RefreshBuchungsliste(false, neueste);
}

// The row is counted under the filter and the order of the list, so it fits the grid only as long
// as both are the ones the list was read with. RefreshBuchungsliste therefore sets m_orderBy
// before it asks.
int TFormBuchungscenter::ZeileVon(int buchungId) { return TBuchungslisteAbfrage::ZeileVon(GlobalDatabase, ListenFilter(), m_orderBy, buchungId); }

// Gives the newest booking's row where the order reveals it: with 120 rows ascending by value date
// it is row 119, descending it is row 0. For an empty list or another order the answer is -1, and
// the callers have the database look for the booking instead.
int TFormBuchungscenter::NeuesteZeile() const
{
    const int zeilen = DBGridBuchungsliste->DataModel()->rowCount();
    if (zeilen == 0)
        return -1;
    if (m_orderBy.isEmpty() || m_orderBy == QLatin1String("Valuta"))
        return zeilen - 1;
    return m_orderBy == QLatin1String("Valuta DESC") ? 0 : -1;
}

bool TFormBuchungscenter::Fokussiere(int buchungId)
{
    // The database counts the rows before it, so the list need not be read up to it.
    return DBGridBuchungsliste->GeheZuBuchung(buchungId, ZeileVon(buchungId));
}

// The one way in which the list is read. With neuLaden the report's layout, panels, history entry
// and filter are loaded too; without it the rows are read again under the filter already built.
// buchungId above 0 is shown and focused, 0 on a new load means the newest booking, and a negative
// number leaves the focus alone.
void TFormBuchungscenter::RefreshBuchungsliste(bool neuLaden, int buchungId)
{
    TDzoBerichte* b = Berichte();
    if (!b || !SeekBericht(m_berichtId)) {
        // This return comes before the cursor, the drawing and the suppression are touched, so
        // nothing has to be undone.
        MsgBox(QStringLiteral("Buchungen: Formular-Bericht nicht gefunden!"), mtWarning, mbOk);
        return;
    }
    PushCursor(Qt::WaitCursor);
    SetListeAktiv(false);
    // The earlier state is kept rather than simply cleared at the end: ShowPage calls this with
    // suppression already on, and it must still be on when the call returns.
    const bool warUnterdrueckt = m_suppress;
    m_suppress = true;
    if (neuLaden) {
        controls::LoadGridFromDB(*GlobalDatabase, *DBGridBuchungsliste, m_berichtId);
        DBGridBuchungsliste->FuelleBreite();
        // The title below is read from wherever the report object stands, so it is put back on
        // this report after the layout was loaded.
        SeekBericht(m_berichtId);
        cbAuswahl->setText(AlsText(b->GetBerichtTitel()));
        // The last argument makes the panels follow the report; the first two are then
        // overwritten.
        SetPanels(true, true, true);
        TObjHistory& h = TObjHistory::Instance();
        h.SetParam(m_kontoId);
        h.SetParam2(buchungId);
        h.AddHistory(PanelForm);
        try {
            b->BuildFilterSqlEx(m_berichtId, false, m_filter, true);
            // A search's texts are matched once; the list, the view's sum and the details read its
            // bookings by their keys.
            m_ergebnis.Fuelle(GlobalDatabase, m_filter);
        } catch (const EVXError& e) {
            // A stored list that may not enter a statement shows nothing rather than everything.
            MsgBox(e.Message(), mtError, mbOk);
            // The condition 0 = 1 matches no row. The kept search result has to be forgotten as
            // well, because ListenFilter prefers it and would go on showing the previous search.
            m_filter = TBerichtFilter{};
            m_filter.sql = QStringLiteral("0 = 1");
            m_ergebnis.Vergessen();
        }
        // The booking object follows the list.
        if (TDzoBuchung* buchung = Buchungen())
            ListenFilter().Anwenden(buchung);
        SeekBericht(m_berichtId);
    }
    // A change in a search's result: what the change made of its bookings and of the one to show.
    if (!neuLaden)
        m_ergebnis.Pruefe(GlobalDatabase, {buchungId});
    // The order is taken from the grid, whose layout was loaded above if the report is new. Both
    // the row count and the reading below depend on it.
    m_orderBy = controls::GetGridSortText(*DBGridBuchungsliste);
    // The booking's row, counted by the database, so that the list need not be read up to it.
    const bool bekannt = !neuLaden && m_bekannteZeile >= 0 && !m_ergebnis.Gehalten(GlobalDatabase);
    // A row number left in m_bekannteZeile saves the count, but it is not used on a new load or
    // while a search result is held. Otherwise the row is counted for a real booking number, and
    // -1 means that no particular row is wanted.
    int zeile = bekannt ? m_bekannteZeile : buchungId > 0 ? ZeileVon(buchungId) : -1;
    LadeListe(zeile, bekannt ? m_bekannteAnzahl : -1, buchungId);
    // The known place holds for one reading. Left standing, it would send the next refresh to a
    // row that has since moved.
    m_bekannteZeile = m_bekannteAnzahl = -1;
    ++m_listenLadungen;
    // Without a booking asked for: the newest, found by its place when the order is by value date.
    if (neuLaden) {
        if (buchungId == 0) {
            zeile = NeuesteZeile();
            buchungId = zeile >= 0 ? DBGridBuchungsliste->BuchungIDAn(zeile) : NeuesteBuchungID();
        }
        // An empty list has no booking to detail, so that panel goes and the infos stay as they
        // are. m_infos is passed by value, so SetPanels may clear the field before it uses the
        // argument.
        if (ListeLeer())
            SetPanels(false, m_infos, false);
        // With its number at 0 the form counts as showing none of the list's bookings, so the next
        // ShowDetails loads it even for the booking it held before.
        if (TFormBuchungsDetails* d = FormBuchungsDetails())
            d->BuchungID = 0;
        BuildAnsichtMenus();
    }
    QString beschreibung;
    b->GetFilterBeschreibung(m_berichtId, 0, beschreibung);
    cbFilter->setText(AlsText(beschreibung));
    ZeigeSalden();
    if (ObjUser().GetAutoHeight())
        DBGridBuchungsliste->resizeRowsToContents();
    // The suppression is lifted before the focus is set, so that the move to the booking can load
    // the details, unless a caller such as ShowPage is still holding it.
    m_suppress = warUnterdrueckt;
    if (!ListeLeer() && buchungId > 0 && !DBGridBuchungsliste->GeheZuBuchung(buchungId, zeile)) {
        MsgBox(QStringLiteral("Die gewählte Buchung kann nicht (mehr) angezeigt werden, \r\nda Sie einen Filter gesetzt haben. "
                              "Entfernen Sie gegebenenfalls \r\nden Filter über \"Ansicht\" um alle Buchungen in der Liste anzuzeigen."),
               mtInformation, mbOk);
        // The booking asked for is not in the filtered list. The newest row is taken by its place
        // if the order allows it, otherwise the database names the booking and its row.
        const int neueste = NeuesteZeile();
        if (neueste >= 0)
            DBGridBuchungsliste->GeheZuBuchung(DBGridBuchungsliste->BuchungIDAn(neueste), neueste);
        else
            Fokussiere(NeuesteBuchungID());
    }
    SetListeAktiv(true);
    // A search holds for one load: its text is removed from the stored report, so the next new
    // load shows the normal view. m_filter was built before and still contains the search, which
    // is why a plain refresh goes on showing the bookings found.
    if (SucheAktiv && SeekBericht(m_berichtId) && !b->GetFreitext().isEmpty()) {
        b->ClearTextColumn(m_berichtId, QStringLiteral("Freitext"));
        SeekBericht(m_berichtId);
        SucheAktiv = false;
    }
    SelectDetailsTab(0);
    LoadKursiveBuchungen();
    PopCursor();
    SetAktuellesKonto(m_kontoId > 0 ? m_kontoId : 0);
}

// While a search result is held its own filter is used, otherwise the report's. It must return
// m_filter itself and not a copy, because LadeListe compares addresses.
const TBerichtFilter& TFormBuchungscenter::ListenFilter() const { return m_ergebnis.Gehalten(GlobalDatabase) ? m_ergebnis.Filter() : m_filter; }

void TFormBuchungscenter::ZeigeSalden()
{
    const TSaldoQuelle q = LeseSaldoQuelle(m_kontoId, m_berichtId, &m_filter);
    const TSaldoZeile z = SaldoZeile(q);
    LabelSaldo->setText(z.caption);
    LabelSaldo->setToolTip(z.hint);
    LabelSaldo->setStyleSheet(z.negativ ? QStringLiteral("color: red;") : QString());
    // The same balances: a view over every account sums its whole list to get them.
    SetLabelKursive(q);
    const TKontoWarnung w = KontoWarnung(q);
    ImageKontowarnung->setVisible(w.zeigen);
    ImageKontowarnung->setToolTip(w.hint);
    // The total belongs to the report's accounts without regard to the chosen view. It stands
    // beside the number of rows shown, so a filtered list can be recognised as such.
    int alle = 0;
    try {
        if (TDzoBuchung* buchung = Buchungen(); buchung && SeekBericht(m_berichtId))
            alle = buchung->CountBuchungenFuerBericht(Berichte()->GetKonto());
    } catch (const std::exception&) {
        // The account list was refused by the filter already, with its message; nothing counts.
        alle = 0;
    }
    SeekBericht(m_berichtId);
    LabelMaxbuchungen->setText(ZaehlZeile(DBGridBuchungsliste->DataModel()->rowCount(), alle));
}

// ---- layout and panels ----

void TFormBuchungscenter::SaveLayout()
{
    TDzoBerichte* b = Berichte();
    if (!b || !GlobalDatabase || m_berichtId <= 0)
        return;
    // Leaves the report object where it was found: the row it stood on is noted and sought again
    // at the end, since saving has to move it to this list's report.
    const int vorher = b->GetActive() ? b->GetID() : -1;
    if (!SeekBericht(m_berichtId))
        return;
    controls::SaveGridToDB(*GlobalDatabase, *DBGridBuchungsliste, m_berichtId);
    SeekBericht(m_berichtId);
    tKeyValueBearbeitung req, antwort;
    req.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    req.AddInteger(QStringLiteral("BerichtID"), m_berichtId);
    // The state of both panels and the details page are packed into one number. SetPanels takes it
    // apart again with PanelsAusAnzeige when the report is next loaded.
    req.AddInteger(QStringLiteral("Anzeige"), AnzeigeCode(m_details, m_infos, m_detailsSeite));
    b->KvbFunktion(req, antwort);
    if (vorher > 0)
        SeekBericht(vorher);
}

// Shows or hides details and infos. With ausBericht the stored state decides and the arguments are
// ignored, and a report that cannot be found hides both. A stored page of 0 leaves the details
// page as it is.
void TFormBuchungscenter::SetPanels(bool details, bool infos, bool ausBericht)
{
    m_details = m_infos = false;
    if (ausBericht) {
        if (SeekBericht(m_berichtId)) {
            const TPanelZustand p = PanelsAusAnzeige(Berichte()->GetAnzeige());
            details = p.details;
            infos = p.infos;
            if (p.seite > 0)
                m_detailsSeite = p.seite;
        } else {
            details = infos = false;
        }
    }
    m_details = details;
    m_infos = infos;
    PanelBuchungsdetails->setVisible(details);
    PanelBuchungsinfos->setVisible(infos);
    m_unten->setVisible(details || infos);
    // Panels shown for the first time get their share of the height.
    if ((details || infos) && m_senkrecht->sizes().value(1) == 0) {
        // The lower part gets two fifths of the height: at 1000 pixels the list has 600 and the
        // panels 400. The minimum of 300 gives 180 and 120 when the window has not yet been laid
        // out.
        const int h = std::max(300, m_senkrecht->height());
        m_senkrecht->setSizes({h * 3 / 5, h * 2 / 5});
    }
    if (infos) {
        LoadInfoChart();
        ShowBuchungsInfos(true);
    }
}

// ---- the two choosers ----

void TFormBuchungscenter::PopupEndPopup() { m_letztesPopupEnde.restart(); }

void TFormBuchungscenter::btnAuswahlClick()
{
    // Pressing the button while its menu is open closes the menu first, and the click that follows
    // would open it again at once. A click within 100 ms of the closing is therefore dropped.
    if (m_letztesPopupEnde.elapsed() < 100)
        return;
    // Column widths and order are stored before another account can be chosen, because loading
    // that account's report replaces the layout in the grid.
    SaveLayout();
    // The menu hangs from the button's lower left corner, in a right-to-left layout from the lower
    // right one.
    const QPoint unten = cbAuswahl->mapToGlobal(QPoint(layoutDirection() == Qt::RightToLeft ? cbAuswahl->width() : 0, cbAuswahl->height()));
    PopupMenuKonten->popup(unten);
}

void TFormBuchungscenter::btnFilterClick()
{
    if (m_letztesPopupEnde.elapsed() < 100)
        return;
    const QPoint unten = cbFilter->mapToGlobal(QPoint(layoutDirection() == Qt::RightToLeft ? cbFilter->width() : 0, cbFilter->height()));
    PopupMenuFilter->popup(unten);
}

// Fills both menus from the database and from the state of the current report. Clearing a menu
// deletes its actions, so no pointer to an entry may be kept across this call.
void TFormBuchungscenter::BuildAnsichtMenus()
{
    PopupMenuKonten->clear();
    PopupMenuFilter->clear();
    if (!GlobalDatabase)
        return;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::OpenBound(q.get(),
                        QStringLiteral("SELECT BerichtID, BerichtTitel, BerichtTyp FROM Berichte WHERE BerichtTyp IN (3, 10) "
                                       "ORDER BY Berichttyp DESC, Berichttitel ASC"),
                        {});
    TVXDataSet* d = q->GetDataSet();
    bool trenner = false;
    for (int r = 0; r < d->RecordCount(); ++r) {
        // The query sorts type 10 before type 3, so one separator in front of the first account is
        // enough to part the two groups.
        if (d->FieldAt(r, 2).AsInteger() == 3 && !trenner) {
            PopupMenuKonten->addSeparator();
            trenner = true;
        }
        QAction* a = PopupMenuKonten->addAction(AlsText(d->FieldAt(r, 1).AsString()));
        a->setData(d->FieldAt(r, 0).AsInteger());
        a->setProperty(kMenuArt, 1);
    }
    int zeitraum = 0;
    QString kat1, art;
    if (SeekBericht(m_berichtId)) {
        zeitraum = Berichte()->GetZeitraum();
        kat1 = Berichte()->GetKategorie1();
        art = Berichte()->GetArt();
    }
    // The ticks are indexed by position, which starts at 1 like the loop below; a separator takes
    // up a position as well.
    const auto haken = AnsichtHaken(zeitraum, kat1, art);
    for (int p = 1; p <= kAnsichtEintraege; ++p) {
        if (AnsichtCaption(p) == QLatin1String("-")) {
            PopupMenuFilter->addSeparator();
            continue;
        }
        QAction* a = PopupMenuFilter->addAction(AnsichtCaption(p));
        a->setData(AnsichtTag(p));
        a->setProperty(kMenuArt, 2);
        a->setCheckable(true);
        a->setChecked(haken[size_t(p)]);
    }
    SeekBericht(m_berichtId);
}

// Carries out a choice from either menu and loads the list anew. A report that can no longer be
// found changes nothing, so the list stays on the one it has.
void TFormBuchungscenter::AnsichtMenuClick(QAction* eintrag)
{
    if (!eintrag)
        return;
    const int art = eintrag->property(kMenuArt).toInt();
    if (art == 1) {
        const int id = eintrag->data().toInt();
        if (!SeekBericht(id))
            return;
        m_berichtId = id;
        // Reports of type 3 stand for an account, whose number is read from the report's account
        // text. For other reports m_kontoId is 0, which the rest of the form treats as no single
        // account.
        m_kontoId = Berichte()->GetBerichtTyp() == 3 ? KontoAusKontoText(Berichte()->GetKonto()) : 0;
        if (TDzoKontoIntern* k = Konten(); k && m_kontoId > 0)
            k->Seek(m_kontoId);
    } else if (art == 2) {
        // The tag is the position plus 999, so a tag of 1005 means position 6.
        const int position = eintrag->data().toInt() - 999;
        // A period is always set, as one replaces the other. Other entries are switched: if the
        // tick is there now, gesetzt becomes false and the choice takes the condition away.
        bool gesetzt = true;
        if (!AnsichtIstZeitraum(position) && SeekBericht(m_berichtId)) {
            const auto haken = AnsichtHaken(Berichte()->GetZeitraum(), Berichte()->GetKategorie1(), Berichte()->GetArt());
            gesetzt = !haken[size_t(position)];
        }
        QString fehler;
        if (AnsichtAnwenden(m_berichtId, position, gesetzt, &fehler) < 0)
            MsgBox(fehler, mtInformation, mbOk);
        if (m_infos) {
            LoadInfoChart();
            ShowBuchungsInfos(true);
        }
    } else {
        return;
    }
    // The reload rebuilds the menus and with them deletes the action passed in, so eintrag must
    // not be used from here on.
    RefreshBuchungsliste(true, 0);
    UpdateArbeitsbereich();
    if (ListeLeer() && DBGridBuchungsliste->isVisible())
        DBGridBuchungsliste->setFocus();
}

bool TFormBuchungscenter::GetValue(const QString& name, QVariant& value, int& kind)
{
    // Case does not matter in the name. For an unknown name the caller still gets defined values,
    // an empty string and kind 1, along with false.
    if (name.compare(QLatin1String("nKontoID"), Qt::CaseInsensitive) == 0) {
        value = m_kontoId;
        kind = 3;
        return true;
    }
    value = QString();
    kind = 1;
    return false;
}

// ---- details and infos ----

void TFormBuchungscenter::ShowDetails(bool erzwingen)
{
    // Brings the details form in line with the list. Unless forced, it loads only when the focused
    // booking differs from the one in the form, so repeated signals for one row cost nothing.
    if (!m_details)
        return;
    // Has to be asked before the form is created below, because the answer decides whether its
    // panel must still be placed into this page.
    const bool neu = !FormBuchungsDetails();
    TFormBuchungsDetails* d = CreateFormBuchungsDetails(PanelBuchungsdetails);
    if (!d)
        return;
    if (m_detailsSeite == 0)
        m_detailsSeite = 1;
    const int fokus = FokusBuchungID();
    if (erzwingen || fokus != d->BuchungID) {
        const int markiert = DBGridBuchungsliste->MarkierteAnzahl();
        ++m_detailsLadungen;
        d->KontoID = m_kontoId;
        // The form gets a booking only when exactly one is marked; for none or several it gets 0.
        d->ShowBuchung(markiert == 1 ? fokus : 0, m_detailsSeite);
        if (erzwingen && markiert > 0)
            DBGridBuchungsliste->GeheZuBuchung(DBGridBuchungsliste->MarkierteBuchungIDs().first());
    }
    if (neu) {
        // Only the form's inner panel moves into this page. The destructor hands it back, as the
        // form would otherwise be freed without it.
        d->PanelForm->setParent(PanelBuchungsdetails);
        PanelBuchungsdetails->layout()->addWidget(d->PanelForm);
        d->PanelForm->show();
        SelectDetailsTab(m_detailsSeite - 1);
    }
}

int TFormBuchungscenter::DetailsTab() const { return tsetDetails->currentIndex(); }

void TFormBuchungscenter::TabKlick(int tab)
{
    // Qt reports a click beside the tabs as -1.
    if (tab < 0)
        return;
    // The question comes before the switch, because loading the new page fills the fields again.
    SaveDetailsIfChanged();
    SelectDetailsTab(tab);
}

// Selects a tab and loads its page. With the details hidden or not yet created only the tab itself
// moves. Without a focused booking the form gets -1, and with several marked its fields are
// cleared after loading.
void TFormBuchungscenter::SelectDetailsTab(int tab)
{
    if (tab < 0 || tab > 3)
        return;
    tsetDetails->setCurrentIndex(tab);
    TFormBuchungsDetails* d = FormBuchungsDetails();
    if (!d || !m_details)
        return;
    const int fokus = FokusBuchungID();
    ++m_detailsLadungen;
    d->ShowBuchung(fokus < 1 ? -1 : fokus, tab + 1);
    if (DBGridBuchungsliste->MarkierteAnzahl() > 1)
        UpdateDetailsMultiSelection();
}

bool TFormBuchungscenter::DetailsChanged() const
{
    TFormBuchungsDetails* d = FormBuchungsDetails();
    if (ListeLeer() || !d)
        return false;
    return d->DetailsChanged(DBGridBuchungsliste->MarkierteAnzahl());
}

// Offers to save changed details before something replaces them; it runs when the list gets the
// focus and when a tab is clicked. Answering no saves nothing and lets the caller go on.
void TFormBuchungscenter::SaveDetailsIfChanged()
{
    TFormBuchungsDetails* d = FormBuchungsDetails();
    if (!d || !d->EditLook() || !DetailsChanged())
        return;
    if (MsgBox(QStringLiteral("Möchten Sie die geänderten Daten vorher speichern?"), mtConfirmation, mbYesNo) == mrYes)
        d->BtnOkClick();
}

void TFormBuchungscenter::UpdateDetailsMultiSelection()
{
    if (!m_details || DBGridBuchungsliste->MarkierteAnzahl() < 2)
        return;
    if (TFormBuchungsDetails* d = FormBuchungsDetails()) {
        // Several bookings have no common number. With 0 in the form, going back to a single
        // booking is seen as a change and loads it again.
        d->BuchungID = 0;
        d->ClearFields();
    }
}

// Shows infos on one amount: that of the split part if the split grid has the keyboard and a valid
// row, otherwise that of the list's current booking. The row is checked against the number of
// parts, since an index past the last one has no data behind it.
void TFormBuchungscenter::ShowBuchungsInfos(bool neu)
{
    if (!m_infos)
        return;
    if (!m_infoFrame) {
        m_infoFrame = new TFrameBuchungsInfos(PanelLinks);
        m_infoFrame->setObjectName(QStringLiteral("FrameBuchungsInfos"));
        PanelLinks->layout()->addWidget(m_infoFrame);
    }
    int kategorie = 0;
    double valuta = 0, betrag = 0;
    TFormBuchungsDetails* d = FormBuchungsDetails();
    const QModelIndex teil = d && d->DBGridSplittbuchung ? d->DBGridSplittbuchung->currentIndex() : QModelIndex();
    if (m_details && d && d->DBGridSplittbuchung && d->DBGridSplittbuchung->hasFocus() && teil.isValid()
        && teil.row() < d->MemDataSplittbuchung->Anzahl()) {
        const TSplittTeil& t = d->MemDataSplittbuchung->Teil(teil.row());
        kategorie = t.KategorieID[0];
        valuta = t.Valuta;
        betrag = t.BetragEUR;
    } else {
        const int row = DBGridBuchungsliste->CurrentRecord();
        kategorie = DBGridBuchungsliste->FeldText(row, QStringLiteral("KategorieID1")).toInt();
        valuta = DBGridBuchungsliste->FeldWert(row, QStringLiteral("Valuta"));
        betrag = DBGridBuchungsliste->FeldWert(row, QStringLiteral("BetragEUR"));
    }
    Q_UNUSED(neu);
    m_infoFrame->LoadBuchungsInfos(m_kontoId, true, kategorie, valuta, betrag);
    // Leaves 10 pixels of the panel free, so 350 become 340. A panel not yet laid out may be
    // narrower than that, and a maximum width must not be negative.
    m_infoFrame->setMaximumWidth(std::max(0, PanelLinks->width() - 10));
}

// Replaces the chart, or the note shown in its place when no chart frame is installed. Charts use
// a report row of their own, number 42, which takes over the accounts of the list shown.
void TFormBuchungscenter::LoadInfoChart()
{
    delete m_chart.data();
    const auto& frame = ShellDienste().AuswertungsFrame;
    if (!frame) {
        auto* hinweis = new QLabel(kNichtVerfuegbar + QStringLiteral("Auswertung"), Panelrechts);
        hinweis->setObjectName(QStringLiteral("LabelAuswertungFehlt"));
        hinweis->setWordWrap(true);
        hinweis->setAlignment(Qt::AlignCenter);
        m_chart = hinweis;
        Panelrechts->layout()->addWidget(hinweis);
        return;
    }
    TDzoBerichte* b = Berichte();
    if (!b || !SeekBericht(m_berichtId))
        return;
    // The account text is fetched first, because the next seek moves the same object to the
    // chart's report.
    const QString konten = b->GetKonto();
    constexpr int kChartBericht = 42;
    if (SeekBericht(kChartBericht)) {
        b->SetGesamtverlauf(2);
        b->SetZeitraum(4);
        b->SetDatumMin(ZeitraumDatum(4, true));
        b->SetDatumMax(nowDayNumber());
        b->Post();
        b->UpdateColumn(kChartBericht, QStringLiteral("Konto"), konten);
    }
    m_chart = frame(Panelrechts, kChartBericht, 3);
    if (m_chart)
        Panelrechts->layout()->addWidget(m_chart);
    // The object goes back to the list's report; otherwise what reads it next would get the
    // chart's settings.
    SeekBericht(m_berichtId);
}

// ---- the list's focus and selection ----

void TFormBuchungscenter::FokusGeaendert()
{
    // Reacts to a new current row: details for one booking, cleared fields for several, then the
    // infos and the work area.
    if (m_suppress || m_busy)
        return;
    const int markiert = DBGridBuchungsliste->MarkierteAnzahl();
    if (markiert < 2)
        ShowDetails(false);
    else
        UpdateDetailsMultiSelection();
    if (m_infos)
        ShowBuchungsInfos(false);
    // The current account follows the booking's own account, so in a list over several accounts it
    // changes with the row. It is looked up by name, since that is what the list carries.
    if (markiert == 1)
        if (TDzoKontoIntern* k = Konten())
            SetAktuellesKonto(k->FindKontoIDByName(DBGridBuchungsliste->FeldText(DBGridBuchungsliste->CurrentRecord(), QStringLiteral("Inhaberkontoname"))));
    UpdateArbeitsbereich();
}

// Needed beside FokusGeaendert because marks can change while the current row stays, as with Ctrl
// and a click. When both come for one click, the second finds the booking already in the form and
// does not load it again.
void TFormBuchungscenter::AuswahlGeaendert()
{
    if (m_suppress || m_busy)
        return;
    if (m_details && DBGridBuchungsliste->MarkierteAnzahl() > 1)
        UpdateDetailsMultiSelection();
    else
        ShowDetails(false);
    UpdateArbeitsbereich();
}

bool TFormBuchungscenter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched->objectName() == QLatin1String("LabelKonto"))
            btnAuswahlClick();
        else if (watched->objectName() == QLatin1String("LabelAnsicht"))
            btnFilterClick();
        else if (watched == LabelSaldo)
            Befehl(QStringLiteral("mAktualisieren"));
    } else if (event->type() == QEvent::FocusIn && watched == DBGridkrusiveBuchungsliste && !m_busy) {
        UpdateArbeitsbereich();
    } else if (event->type() == QEvent::FocusIn && watched == DBGridBuchungsliste && !m_busy) {
        // Coming back from the details to the list is the moment to ask about unsaved changes,
        // before another row is chosen. While the page opens, m_busy keeps this question away.
        SaveDetailsIfChanged();
        UpdateArbeitsbereich();
    }
    return TPXForm::eventFilter(watched, event);
}

// ---- host services ----

bool TFormBuchungscenter::ListeLeer() const { return DBGridBuchungsliste->DataModel()->rowCount() == 0; }
int TFormBuchungscenter::FokusBuchungID() const { return DBGridBuchungsliste->FokusBuchungID(); }
QList<int> TFormBuchungscenter::MarkierteBuchungIDs() const { return DBGridBuchungsliste->MarkierteBuchungIDs(); }
// The list stops drawing while its rows change underneath; it keeps the focus.
void TFormBuchungscenter::SetListeAktiv(bool aktiv) { DBGridBuchungsliste->setUpdatesEnabled(aktiv); }
void TFormBuchungscenter::ListeFokussieren() { DBGridBuchungsliste->setFocus(); }
bool TFormBuchungscenter::ChangedMarker() const { return DBGridBuchungsliste->ChangedMarker; }

QAction* TFormBuchungscenter::SplitMenuAktion(const QString& name)
{
    for (QAction* a : pmSplitMenu->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// ---- planned bookings ----

void TFormBuchungscenter::LoadKursiveBuchungen()
{
    // Filling and showing the pane can lead back here through signals. The flag ends such a nested
    // call at once, so the query is not opened again while the grid is being attached to it.
    if (m_kursivLaden || !GlobalDatabase)
        return;
    m_kursivLaden = true;
    const auto ende = qScopeGuard([this] { m_kursivLaden = false; });
    QString konto;
    if (SeekBericht(m_berichtId))
        konto = Berichte()->GetKonto().trimmed();
    // Only a view of exactly one account has the pane.
    m_kursivKonto = konto.size() > 2 && !konto.contains(QLatin1Char(',')) ? KontoAusKontoText(konto) : 0;
    // The grid is detached before the query is opened again, since its rows would change beneath
    // the model.
    DBGridkrusiveBuchungsliste->SetErgebnis(nullptr);
    if (m_kursivKonto <= 0) {
        Panelkursiv->hide();
        return;
    }
    if (m_kursivListe && m_kursivDb != GlobalDatabase)
        (void)m_kursivListe.release();
    // The query is kept between calls, and the pane's column layout is loaded only when the query
    // is made, so column widths changed since then survive a refresh.
    if (!m_kursivListe) {
        m_kursivListe.reset(GlobalDatabase->CreateSql());
        m_kursivDb = GlobalDatabase;
        controls::LoadGridFromDB(*GlobalDatabase, *DBGridkrusiveBuchungsliste, m_berichtId);
        SeekBericht(m_berichtId);
    }
    try {
        // INDEXED BY binds the statement to this index: SQLite refuses it with an error, rather
        // than falling back to a scan, if the index is missing or does not fit. That ends in the
        // handler below, with a message and the pane hidden.
        entities::OpenBound(m_kursivListe.get(),
                            // The few planned rows through their own index, not a walk of the account in order.
                            QStringLiteral("SELECT *, 0.0 AS MwstEUR, 0.0 AS NettoEUR FROM Buchung INDEXED BY IX_Buchung_KontoKursiv WHERE "
                                           "(Standort = 2) AND (SplittID = 0) AND (KontoID = :pxKonto) ORDER BY Valuta, BuchungID"),
                            {entities::BindInt(QStringLiteral("pxKonto"), m_kursivKonto)});
    } catch (const EVXError& e) {
        MsgBox(e.Message(), mtError, mbOk);
        Panelkursiv->hide();
        return;
    }
    DBGridkrusiveBuchungsliste->DataModel()->SetReversed(false);
    DBGridkrusiveBuchungsliste->SetErgebnis(m_kursivListe->GetDataSet());
    const int zeilen = DBGridkrusiveBuchungsliste->DataModel()->rowCount();
    // Has to be read before the pane is shown or hidden. isVisibleTo asks for the pane's own
    // state, even while the whole page is not on the screen.
    const bool warSichtbar = Panelkursiv->isVisibleTo(this);
    Panelkursiv->setVisible(zeilen > 0);
    if (zeilen > 0) {
        // A stored height wins. Without one, marked by a negative value, a pane already open keeps
        // its size and a newly shown one gets m_kursivHoehe. At least 40 pixels remain for the
        // list: in 200 pixels a wanted height of 180 becomes 160.
        const int gesamt = std::max(PanelBuchungsliste->height(), 200);
        int hoehe = PaneHoehe(ObjUser().GetSplitterBuchungPos(), gesamt);
        if (hoehe < 0)
            hoehe = warSichtbar ? Splitterkursive->sizes().value(1, m_kursivHoehe) : m_kursivHoehe;
        if (hoehe <= 0)
            hoehe = m_kursivHoehe;
        hoehe = std::min(hoehe, gesamt - 40);
        Splitterkursive->setSizes({gesamt - hoehe, hoehe});
        DBGridkrusiveBuchungsliste->FuelleBreite();
    }
    SetLabelKursive();
    UpdateArbeitsbereich();
}

void TFormBuchungscenter::SetLabelKursive()
{
    // Reads the balances itself, for callers that have none. ZeigeSalden passes its own on
    // instead, because reading them can mean summing the whole list.
    SetLabelKursive(LeseSaldoQuelle(m_kontoId, m_berichtId, &m_filter));
}

void TFormBuchungscenter::SetLabelKursive(const TSaldoQuelle& quelle)
{
    const TZukunftsSaldo z = LeseZukunftsSaldo(quelle);
    LabelkursiveSumme->setText(z.caption);
    LabelkursiveSumme->setToolTip(z.hint);
    LabelkursiveSumme->setStyleSheet(z.negativ ? QStringLiteral("color: red;") : QString());
}

void TFormBuchungscenter::SplitterkursiveMoved()
{
    // A hidden pane has the size 0, which must not be stored as the height the user wants.
    if (!Panelkursiv->isVisible())
        return;
    ObjUser().SetSplitterBuchungPos(SplitterPosition(Splitterkursive->sizes().value(1), PanelBuchungsliste->height()));
}

QList<int> TFormBuchungscenter::KursiveAuswahl() const
{
    // The marked planned bookings, or the focused one if none is marked; an empty list means there
    // is nothing to act on.
    QList<int> ids = DBGridkrusiveBuchungsliste->MarkierteBuchungIDs();
    if (ids.isEmpty() && DBGridkrusiveBuchungsliste->FokusBuchungID() > 0)
        ids << DBGridkrusiveBuchungsliste->FokusBuchungID();
    return ids;
}

void TFormBuchungscenter::KursivBearbeiten()
{
    const int id = DBGridkrusiveBuchungsliste->FokusBuchungID();
    if (id <= 0 || !GlobalDatabase)
        return;
    const auto& bearbeiten = ShellDienste().KursiveBuchungBearbeiten;
    if (!bearbeiten) {
        NichtVerfuegbar(QStringLiteral("Auftrag bearbeiten"));
        return;
    }
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!entities::OpenBound(q.get(), QStringLiteral("SELECT Art, BetragEUR, KontoID FROM Buchung WHERE BuchungID = :id"),
                             {entities::BindInt(QStringLiteral("id"), id)})
        || q->GetDataSet()->RecordCount() == 0)
        return;
    const int art = q->GetDataSet()->Field(0).AsInteger();
    const double betrag = q->GetDataSet()->Field(1).AsFloat();
    const int konto = q->GetDataSet()->Field(2).AsInteger();
    // The values are copied and the query is closed before the editor opens, so no reading cursor
    // stays open on the table while the editor writes to it.
    q.reset();
    const int fokus = FokusBuchungID();
    SetListeAktiv(false);
    bearbeiten(konto, id, art, betrag);
    SetListeAktiv(true);
    RefreshBuchungsliste(false, fokus);
}

// Deletes the chosen planned bookings after a question. Each deletion has its own handler, so one
// failure is reported and the loop goes on. The pane is read again in any case, also after a no.
void TFormBuchungscenter::DeleteKursiveBuchungen()
{
    const QList<int> ids = KursiveAuswahl();
    TDzoBuchung* b = Buchungen();
    if (!ids.isEmpty() && b
        && MsgBox(ids.size() == 1 ? QStringLiteral("Möchten Sie die erwartete Buchung wirklich löschen?")
                                  : QStringLiteral("Möchten Sie die erwarteten Buchungen wirklich löschen?"),
                  mtConfirmation, mbYesNo)
               == mrYes) {
        DBGridkrusiveBuchungsliste->setUpdatesEnabled(false);
        for (int id : ids) {
            try {
                b->DeleteBuchungByID(id);
            } catch (const std::exception& e) {
                // The others still go; the grid is refreshed below either way.
                MsgBox(QString::fromUtf8(e.what()), mtError, mbOk);
            }
        }
        DBGridkrusiveBuchungsliste->AuswahlLeeren();
        DBGridkrusiveBuchungsliste->setUpdatesEnabled(true);
    }
    LoadKursiveBuchungen();
}

void TFormBuchungscenter::KursivUebernehmen()
{
    const QList<int> ids = KursiveAuswahl();
    TDzoBuchung* b = Buchungen();
    if (ids.isEmpty() || !b)
        return;
    if (MsgBox(ids.size() == 1 ? QStringLiteral("Soll die markierte kursive Buchung in das Konto übernommen werden?")
                               : QStringLiteral("Sollen die markierten kursiven Buchungen in das Konto übernommen werden?"),
               mtConfirmation, mbYesNo)
        != mrYes)
        return;
    SetListeAktiv(false);
    const bool fortschritt = UebernahmeMitFortschritt(int(ids.size()));
    if (fortschritt)
        ShowFortschritt(QStringLiteral("Buchungen werden übernommen."), QString(), 0, int(ids.size()));
    TKursivAbgleich abgleich(b);
    QList<int> fertig;
    for (int i = 0; i < ids.size(); ++i) {
        if (fortschritt)
            SetFortschrittPos(i + 1);
        // The bookings are taken over one at a time so that the progress can advance; those that
        // succeeded are collected. The balances are recalculated once after the loop instead of
        // after each booking.
        fertig << abgleich.Uebernehmen({ids[i]}, 0);
    }
    abgleich.RecalcAbFruehestem(m_kursivKonto);
    DBGridkrusiveBuchungsliste->AuswahlLeeren();
    RefreshPage();
    // The list has to be read again first, since the bookings taken over were not among its rows
    // before.
    if (!fertig.isEmpty())
        Fokussiere(fertig.last());
    if (fortschritt)
        HideFortschritt();
    SetListeAktiv(true);
}

// Assigns the chosen planned bookings to the bank booking focused in the list. It first gathers
// the facts of both sides in lage, lets ZuweisungsFall pick the case, and asks before carrying it
// out.
void TFormBuchungscenter::AssignKursiveBuchungen()
{
    TDzoBuchung* b = Buchungen();
    const int bankId = FokusBuchungID();
    if (!b || bankId <= 0)
        return;
    TBuchungFelder bank;
    if (!b->getBuchungByID(bankId, bank))
        return;
    TZuweisungsLage lage;
    // Amounts are compared in whole cents, because sums of floating point euros need not come out
    // equal. Planned bookings of 12.30 and 7.70 add up to 1230 + 770 = 2000 and match a bank
    // booking of 20.00 exactly.
    lage.bankCent = toCents(bank.BetragEUR);
    lage.bankSplitt = bank.KategorieID1 == 1;
    if (lage.bankSplitt)
        lage.bankSplitOhneKategorie = b->HasSplitOhneKategorie(bankId);
    QList<int> ids;
    for (int id : KursiveAuswahl()) {
        TBuchungFelder k;
        // A planned booking that cannot be read is left out of the numbers, the sum and the count
        // alike, so the three always describe the same bookings.
        if (!b->getBuchungByID(id, k))
            continue;
        ids << id;
        lage.kursivSummeCent += toCents(k.BetragEUR);
        lage.kursivSplitt = lage.kursivSplitt || k.KategorieID1 == 1;
    }
    if (ids.isEmpty())
        return;
    lage.kursivAnzahl = int(ids.size());
    const TZuweisungsFall fall = ZuweisungsFall(lage);
    // Declining a split, a collection or a differing amount also sets this, and the assistant is
    // then offered below. Declining the direct assignment does not. The focus stays on the bank
    // booking unless an assignment succeeded in a case that moves it to a planned one.
    bool unmoeglich = fall == TZuweisungsFall::Unmoeglich;
    int fokus = bankId;
    SetListeAktiv(false);
    TKursivAbgleich abgleich(b);
    const auto frage = [](const QString& text) { return MsgBox(QStringLiteral("Möchten Sie:\r\n") + text, mtConfirmation, mbYesNo) == mrYes; };
    switch (fall) {
    case TZuweisungsFall::SplitZuweisen:
        if (frage(QStringLiteral("Kursive Buchung zuweisen, Bank-Buchung aufsplitten?")))
            abgleich.Zuweisen(TZuweisungsArt::Splitten, ids, bankId);
        else
            unmoeglich = true;
        break;
    case TZuweisungsFall::Sammler:
        if (frage(QStringLiteral("Kursive Buchungen einem Sammler zuweisen?"))) {
            if (abgleich.Zuweisen(TZuweisungsArt::Sammler, ids, bankId))
                fokus = ids.last();
        } else {
            unmoeglich = true;
        }
        break;
    case TZuweisungsFall::Direkt:
        if (frage(QStringLiteral("Kursive Buchung direkt der Bank-Buchung  zuweisen?")) && abgleich.Zuweisen(TZuweisungsArt::Direkt, ids, bankId))
            fokus = ids.first();
        break;
    case TZuweisungsFall::AndererBetrag:
        if (frage(QStringLiteral("Kursive Buchung mit unterschiedlichem Betrag zuweisen?"))) {
            if (abgleich.Zuweisen(TZuweisungsArt::AndererBetrag, ids, bankId))
                fokus = ids.first();
        } else {
            unmoeglich = true;
        }
        break;
    case TZuweisungsFall::Unmoeglich: break;
    }
    abgleich.RecalcAbFruehestem(bank.KontoID);
    DBGridkrusiveBuchungsliste->AuswahlLeeren();
    SetListeAktiv(true);
    RefreshBuchungsliste(false, fokus);
    if (unmoeglich
        && MsgBox(QStringLiteral("Eine manuelle Zuweisung war nicht möglich!\r\nSoll jetzt der Zuweisungsassistent gestartet werden?"),
                  mtConfirmation, mbYesNo)
               == mrYes)
        KursivAbgleich();
    // Needed also after the assistant, which can end without having changed the list.
    LoadKursiveBuchungen();
}

void TFormBuchungscenter::KursivAbgleich()
{
    if (m_kursivKonto <= 0)
        return;
    SetListeAktiv(false);
    // The assistant runs its own event loop, during which this page can be closed. The guarded
    // pointer then turns null, and neither the callback nor the code after the call touches the
    // form.
    QPointer<TFormBuchungscenter> self(this);
    ExecAssistentKursiveBuchungen(m_kursivKonto, [self] {
        if (self)
            self->LoadKursiveBuchungen();
    });
    if (!self)
        return;
    SetListeAktiv(true);
    RefreshBuchungsliste(false, FokusBuchungID());
}

// ---- page protocol ----

TFormBuchungscenter* FormBuchungscenter() { return Page::Form(); }

namespace frmBuchungsCenter {

QWidget* generateForm() { return Page::Generate(); }
void destroyForm() { Page::Destroy(); }
void showForm(int kontoId, int buchungId) { Page::Show(kontoId, buchungId); }

} // namespace frmBuchungsCenter

// Opens the centre from the menu. A single account is shown directly, with several the default
// account from the options is looked up by name, and without one the list over all accounts is
// opened.
void BuchungsCenterBefehl()
{
    TDzoKontoIntern* k = Konten();
    if (!k || !GlobalDatabase)
        return;
    const QList<int> konten = TBuchungslisteAbfrage::Konten(GlobalDatabase);
    int anzahl = int(konten.size()), einziges = anzahl == 1 ? konten.first() : 0;
    if (anzahl == 0) {
        const int antwort = MsgBox(QStringLiteral("Sie haben noch keine Konto für das Sie Buchungen anzeigen können.\r\n\r\n"
                                                  "Möchten Sie jetzt ein Konto einrichten?"),
                                   mtConfirmation, mbYesNoCancel);
        if (antwort != mrYes)
            return;
        // The account wizard answers with the new account.
        if (!ShellDienste().ExecKontoAnlegenOhneArt) {
            MsgBox(QStringLiteral("Der Kontoassistent ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
            return;
        }
        // A result below 1 means that no account was created, and the command ends without opening
        // the page. Otherwise the new account counts as the only one and is shown at once.
        einziges = ShellDienste().ExecKontoAnlegenOhneArt(-1, true);
        if (einziges < 1)
            return;
        anzahl = 1;
    }
    int konto = einziges;
    if (anzahl > 1)
        konto = k->FindKontoIDByName(ObjUser().GetDefaultKontoBuchungsC());
    frmBuchungsCenter::generateForm();
    if (konto < 1) {
        MsgNichtMehrZeigen(QStringLiteral("Buchungscenter"),
                           QStringLiteral("Buchungsliste: Sie können unter Extras/Optionen ein Konto auswählen, welches beim erneuten "
                                          "Aufruf der Buchungen direkt angezeigt werden soll."),
                           true);
        // The name lookup may answer with a value below 0; the page expects 0 for the list over
        // all accounts.
        konto = 0;
    }
    SetAktuellesKonto(konto);
    frmBuchungsCenter::showForm(konto, 0);
}

} // namespace px::bookings
