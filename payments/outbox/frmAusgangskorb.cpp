/*
 * Builds the online centre page: a grid of outbox rows above a lower area that shows collective
 * members, received entries, statement entries with their rule results, or the send log.
 * LiesAusgangskorb fills m_liste for display and m_zeilen for decisions with the same row index,
 * so a row number holds only until the next Lade, and AkIDs carry a selection across a reload.
 * Links, popup entries and shortcuts mostly end in OnAnchor, which runs one command at a time and
 * then queues a menu rebuild. Dialogs and long runs may outlive the page, hence the QPointer
 * checks after them.
 */
#include "payments/outbox/frmAusgangskorb.h"

#include "base/CalendarDates.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "controls/grids/GridSortMemory.h"
#include "controls/grids/Outldbgr.h"
#include "entities/reports/uDzoBerichte.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/uDzoSql.h"
#include "online/inbox/uEingangskorbVerarbeitung.h"
#include "payments/frames/frmEUUeberweisung.h"
#include "payments/frmNeuerAuftrag.h"
#include "payments/outbox/uAusgangskorbBefehle.h"
#include "payments/outbox/uAusgangskorbDruck.h"
#include "payments/outbox/uAusgangskorbSammler.h"
#include "payments/send/frmAkSendPreView.h"
#include "payments/send/uAusgangskorbSenden.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/dialogs/frmMPInfo.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace px::payments {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormAusgangskorb, &TFormAusgangskorb::PanelForm>;

TDzoAusgangskorb* Korb() { return GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb); }

using controls::Spalte;

// The set-up shared by the three grids. schrift is passed to each colour call and read after the
// last one, so the call for the marked row must stay directly before SetHighTextColor.
controls::TOutLookDBGrid* NeuesRaster(QWidget* parent, const char* name, bool mehrfach)
{
    auto* g = new controls::TOutLookDBGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    controls::TDBGridOptions o = controls::dgTitles | controls::dgColumnResize | controls::dgRowSelect | controls::dgAlwaysShowSelection;
    if (mehrfach)
        o |= controls::dgMultiSelect;
    g->SetOptions(o);
    QColor schrift;
    g->SetColor2(GetGridRowColor(0, false, schrift));
    g->SetColor1(GetGridRowColor(1, false, schrift));
    g->SetHighBackColor(GetGridRowColor(0, true, schrift));
    g->SetHighTextColor(schrift);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    // "Online Ergebnis", a payee with its info, an amount in a narrow column: a second line shows.
    g->SetRowsFitText(true);
    return g;
}

// The order is a contract: LadeMitglieder adds its values in exactly this sequence, and other
// methods read by position, 0 for the id, 4 for the amount and 6 for the raw state number behind
// the status text.
std::vector<TVXFieldDef> MitgliedFelder()
{
    return {{QStringLiteral("AkId"), TFieldType::ftInteger, 0},  {QStringLiteral("Auftrag"), TFieldType::ftString, 0},
            {QStringLiteral("Status"), TFieldType::ftString, 0}, {QStringLiteral("AkADatum"), TFieldType::ftDateTime, 0},
            {QStringLiteral("Betrag"), TFieldType::ftFloat, 0},  {QStringLiteral("AkEmpfName"), TFieldType::ftString, 0},
            {QStringLiteral("AkAktiv"), TFieldType::ftInteger, 0}};
}

// LadeEingang and LadeUmsaetze both fill these fields, in this order, and leave empty what their
// kind of entry lacks. EkId is not shown in the grid, so a grid column is its field index less
// one: Regel is field 10 and column 9.
std::vector<TVXFieldDef> EingangFelder()
{
    return {{QStringLiteral("EkId"), TFieldType::ftInteger, 0},      {QStringLiteral("Erstmals"), TFieldType::ftString, 0},
            {QStringLiteral("Letztmals"), TFieldType::ftString, 0},  {QStringLiteral("Termin"), TFieldType::ftString, 0},
            {QStringLiteral("Ausfuehrung"), TFieldType::ftString, 0}, {QStringLiteral("Turnus"), TFieldType::ftInteger, 0},
            {QStringLiteral("Zeiteinheit"), TFieldType::ftString, 0}, {QStringLiteral("EmpfName"), TFieldType::ftString, 0},
            {QStringLiteral("VZweck"), TFieldType::ftString, 0},     {QStringLiteral("Betrag"), TFieldType::ftFloat, 0},
            {QStringLiteral("Regel"), TFieldType::ftString, 0},      {QStringLiteral("Buchung"), TFieldType::ftString, 0},
            {QStringLiteral("Wertstellung"), TFieldType::ftString, 0}};
}

// The grid's columns of a statement entry, after those of the held orders.
constexpr int kSpalteRegel = 9, kSpalteBuchung = 10, kSpalteWertstellung = 11;

// Negative amounts of the column are written in red (the selected row keeps its colours).
void RotBeiMinus(controls::TOutLookDBGrid* g, int spalte, std::function<double(int zeile)> wert)
{
    // Paints over the finished cell: background first, then the text in red. Marked cells and
    // amounts from 0 upwards are left as the grid drew them.
    g->OnDrawCell = [g, spalte, wert](QPainter* p, int col, int row, const QRect& rect, bool markiert) {
        if (col != spalte || markiert || wert(row) >= 0)
            return;
        // The background alternates by position on the screen, not by record. With row 7 at the
        // top, row 10 is the fourth visible one, 10 - 7 = 3, and gets Color1. rowAt gives -1 when
        // no row lies there, which max turns into 0.
        const int sichtbar = row - std::max(0, g->rowAt(0));
        p->fillRect(rect, sichtbar % 2 == 0 ? g->Color2() : g->Color1());
        p->setPen(Qt::red);
        p->drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignRight | Qt::AlignTop, g->model()->index(row, col).data().toString());
    };
}

// Day numbers below 1 count as no date, so 0 shows as "n/a" instead of a day at the start of the
// calendar.
QString DatumOderNA(double tag) { return tag < 1 ? QStringLiteral("n/a") : formatDate(tag); }

// An unknown unit is returned unchanged, so it stays visible in the grid instead of turning into
// an empty cell.
QString Rhythmus(const QString& e)
{
    if (e == QLatin1String("M"))
        return QStringLiteral("Monatlich");
    if (e == QLatin1String("W"))
        return QStringLiteral("Wöchentlich");
    if (e == QLatin1String("T"))
        return QStringLiteral("Täglich");
    return e;
}

} // namespace

TFormAusgangskorb::TFormAusgangskorb(QWidget* parent) : TPXForm(QStringLiteral("FormAusgangskorb"), parent)
{
    // Makes this the form that Page::Form returns; the destructor takes it back. UpdateMenus
    // compares against it before it touches the menus.
    Page::Register(this);
    // The page may go while a run works (or be let go before it is deleted).
    SetDirektLaufEnde([self = QPointer<TFormAusgangskorb>(this)] {
        if (self)
            self->NachDirektLauf();
    });
    setWindowTitle(QStringLiteral("Ausgangskorb"));
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("PanelForm"), QStringLiteral("Onlinecenter"), TPageFrameStyle::Flush, QStringLiteral("PanelUeberschrift"));
    PanelForm = frame.Panel;
    QVBoxLayout* v = frame.Column;

    Splitter = new QSplitter(Qt::Vertical, PanelForm);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    v->addWidget(Splitter, 1);

    // Read before the grid is bound, since the columns below name fields of this list. ShowPage
    // reads it again with the stored sort order.
    LiesAusgangskorb(m_liste, m_zeilen);
    dbGridAusgangskorb = NeuesRaster(Splitter, "dbGridAusgangskorb", true);
    dbGridAusgangskorb->SetDataSet(&m_liste, {Spalte("Auftrag", "Auftrag", 120), Spalte("Status", "Status", 90),
                                              Spalte("AkADatum", "Datum", 80, "D"), Spalte("Betrag", "Betrag", 100),
                                              Spalte("AkEmpfName", "Empfänger/Info", 140), Spalte("AkKontoname", "Kontoname", 140),
                                              Spalte("Zugang", "Zugang", 100)});
    dbGridAusgangskorb->DataModel()->Column(3).Alignment = controls::TTextAlign::Right;
    dbGridAusgangskorb->DataModel()->Column(3).AlignmentSet = true;
    // The column shows the text field Betrag, while the colour is decided by the number in
    // BetragWert. A row beyond the record count yields 0.0 and so is not painted red, which covers
    // a repaint while the list is shrinking.
    RotBeiMinus(dbGridAusgangskorb, 3, [this](int r) { return r < m_liste.RecordCount() ? m_liste.FieldAt(r, AkSpalte::BetragWert).AsFloat() : 0.0; });
    Splitter->addWidget(dbGridAusgangskorb);

    PanelBottomGrid = new QWidget(Splitter);
    PanelBottomGrid->setObjectName(QStringLiteral("PanelBottomGrid"));
    auto* u = new QVBoxLayout(PanelBottomGrid);
    u->setContentsMargins(0, 0, 0, 0);
    apBottomGridUeberschrift = new QLabel(QStringLiteral("Sammelaufträge:"), PanelBottomGrid);
    apBottomGridUeberschrift->setObjectName(QStringLiteral("apBottomGridUeberschrift"));
    apBottomGridUeberschrift->setTextFormat(Qt::PlainText);
    apBottomGridUeberschrift->setContentsMargins(6, 2, 6, 2);
    u->addWidget(apBottomGridUeberschrift);

    // Fields first, then Loaded, then SetDataSet: the grid is bound to a complete, still empty
    // data set.
    m_mitglieder.fields = MitgliedFelder();
    m_mitglieder.Loaded();
    dbGridSammler = NeuesRaster(PanelBottomGrid, "dbGridSammler", true);
    dbGridSammler->SetDataSet(&m_mitglieder, {Spalte("Auftrag", "Auftrag", 120), Spalte("Status", "Status", 90),
                                              Spalte("AkADatum", "Datum", 80, "D"), Spalte("Betrag", "Betrag", 100, "F2"),
                                              Spalte("AkEmpfName", "Empfänger", 200)});
    RotBeiMinus(dbGridSammler, 3, [this](int r) { return r < m_mitglieder.RecordCount() ? m_mitglieder.FieldAt(r, 4).AsFloat() : 0.0; });
    u->addWidget(dbGridSammler, 1);

    m_eingang.fields = EingangFelder();
    m_eingang.Loaded();
    dbGridEingangskorb = NeuesRaster(PanelBottomGrid, "dbGridEingangskorb", false);
    // All columns for both kinds of entries are created here once; LadeEingang and LadeUmsaetze
    // hide those that do not fit their kind.
    dbGridEingangskorb->SetDataSet(&m_eingang,
                                   {Spalte("Erstmals", "Erster Termin", 90), Spalte("Letztmals", "Letzter Termin", 90),
                                    Spalte("Termin", "Nächster Termin", 90), Spalte("Ausfuehrung", "Ausf.Tag", 50),
                                    Spalte("Turnus", "Turnus", 45), Spalte("Zeiteinheit", "Rhythmus", 55), Spalte("EmpfName", "Empfänger", 150),
                                    Spalte("VZweck", "Verwendungszweck", 180), Spalte("Betrag", "Betrag [€]", 100, "F2"),
                                    Spalte("Regel", "Regel", 50), Spalte("Buchung", "Buchung", 90), Spalte("Wertstellung", "Wertstellung", 90)});
    u->addWidget(dbGridEingangskorb, 1);
    // What the booking rules made of the focused statement entry.
    panelRegelErgebnis = new QLabel(PanelBottomGrid);
    panelRegelErgebnis->setObjectName(QStringLiteral("panelRegelErgebnis"));
    // Rich text is needed for the bold heading and the line breaks, which is why RegelErgebnisText
    // has to escape each foreign text it inserts.
    panelRegelErgebnis->setTextFormat(Qt::RichText);
    panelRegelErgebnis->setWordWrap(true);
    panelRegelErgebnis->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    panelRegelErgebnis->setFrameShape(QFrame::StyledPanel);
    panelRegelErgebnis->setContentsMargins(8, 6, 8, 6);
    panelRegelErgebnis->setMinimumHeight(80);
    u->addWidget(panelRegelErgebnis);
    // Moving through the entries updates the rule panel; in the modes without the panel
    // ZeigeRegelErgebnis returns at once.
    connect(dbGridEingangskorb->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ZeigeRegelErgebnis(); });
    connect(dbGridEingangskorb, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { RegelUmschalten(i.row()); });

    memoLog = new QPlainTextEdit(PanelBottomGrid);
    memoLog->setObjectName(QStringLiteral("memoLog"));
    memoLog->setReadOnly(true);
    u->addWidget(memoLog, 1);
    Splitter->addWidget(PanelBottomGrid);
    // The splitter handle cannot push the order list down to nothing; the lower area may be
    // collapsed.
    Splitter->setCollapsible(0, false);
    UnterenBereich(0);

    PopupMenuAusgangskorb = new QMenu(this);
    PopupMenuAusgangskorb->setObjectName(QStringLiteral("PopupMenuAusgangskorb"));
    for (controls::TOutLookDBGrid* g : {dbGridAusgangskorb, dbGridSammler, dbGridEingangskorb}) {
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& p) {
            // Rebuilt directly rather than queued, because popup opens the menu in the next step
            // and must show the entries for the grid that was clicked.
            UpdateMenus(g == dbGridSammler ? TRaster::Sammler : g == dbGridEingangskorb ? TRaster::Eingangskorb : TRaster::Ausgangskorb);
            PopupMenuAusgangskorb->popup(g->viewport()->mapToGlobal(p));
        });
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
    }
    // A mere change of selection passes false and so does not leave the page for the
    // reconciliation. A click, connected below, passes true. Lade and WaehleAkIds block this
    // signal while they work.
    connect(dbGridAusgangskorb->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        AuswahlAnzeigen(false);
        PostUpdateMenus(TRaster::Ausgangskorb);
    });
    connect(dbGridAusgangskorb, &QAbstractItemView::clicked, this, [this] { AuswahlAnzeigen(true); });
    connect(dbGridAusgangskorb->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) { SortierenNach(spalte); });
    connect(dbGridAusgangskorb, &QAbstractItemView::doubleClicked, this, [this] { OnAnchor(QStringLiteral("mAuftragBearbeiten")); });
    connect(dbGridSammler->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { PostUpdateMenus(TRaster::Sammler); });

    // WidgetShortcut limits a key to the grid that has the focus itself. Both the order grid and
    // the member grid use Delete, and each must delete its own kind.
    auto kurz = [this](QWidget* w, const QKeySequence& k, auto fn) {
        auto* s = new QShortcut(k, w, this, fn);
        s->setContext(Qt::WidgetShortcut);
    };
    kurz(dbGridAusgangskorb, QKeySequence(Qt::Key_Delete), [this] { OnAnchor(QStringLiteral("mAuftragLoeschen")); });
    kurz(dbGridAusgangskorb, QKeySequence(Qt::CTRL | Qt::Key_A), [this] { dbGridAusgangskorb->selectAll(); });
    kurz(dbGridAusgangskorb, QKeySequence(Qt::Key_F5), [this] { RefreshIntern(); });
    kurz(dbGridSammler, QKeySequence(Qt::Key_Delete), [this] { OnAnchor(QStringLiteral("mSamEinzAufLoeschen")); });
}

TFormAusgangskorb::~TFormAusgangskorb() { Page::Unregister(this); }

// Called at the end of a direct run. It catches up on the menu rebuild that UpdateMenus put off
// during the run; if none was put off, there is nothing to do. The flag is cleared first so that
// the work is done once per run.
void TFormAusgangskorb::NachDirektLauf()
{
    if (!m_nachDirektLauf)
        return;
    m_nachDirektLauf = false;
    // The run took rows out of the list the page shows.
    if (isVisible())
        RefreshIntern();
    PostUpdateMenus(m_nachDirektRaster);
}

// Focus changes select the menu that belongs to the focused grid. Releasing a navigation key
// counts as a click, so a statement row reached by keyboard opens the reconciliation on release,
// while the selection change before it only adjusts the lower area. Events are passed on to the
// base class in every case.
bool TFormAusgangskorb::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == dbGridSammler)
            PostUpdateMenus(TRaster::Sammler);
        else if (o == dbGridEingangskorb)
            PostUpdateMenus(TRaster::Eingangskorb);
        else if (o == dbGridAusgangskorb)
            PostUpdateMenus(TRaster::Ausgangskorb);
    } else if (e->type() == QEvent::KeyRelease && o == dbGridAusgangskorb) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home ||
            key == Qt::Key_End)
            AuswahlAnzeigen(true);
    }
    return TPXForm::eventFilter(o, e);
}

// The history entry can be called after this page is gone. Its callbacks therefore fetch the
// current form through FormAusgangskorb and test it, instead of capturing this.
void TFormAusgangskorb::RegisterPage(int param)
{
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Onlinecenter"), [](qintptr p) { frmAusgangskorb::showForm(int(p)); });
    h.SetParam(param);
    h.SetRefreshProc([](QObject*) {
        if (TFormAusgangskorb* f = FormAusgangskorb())
            f->ShowPage(0);
    });
    h.SetPrintProc([](QObject*) {
        if (TFormAusgangskorb* f = FormAusgangskorb())
            f->OnAnchor(QStringLiteral("mDrucken"));
    });
    h.AddHistory(PanelForm);
}

// The order matters: the preparation may change the rows, the stored sort has to be in the grid's
// column states before Lade reads them, and the selection is set on the loaded list.
void TFormAusgangskorb::ShowPage(int param)
{
    const TWarteCursor warten;
    SetCurrentFormName(QStringLiteral("FormAusgangskorb"));
    RegisterPage(param);
    BereiteAusgangskorbVor(true);
    // Clears the states left from an earlier visit, so that what remains is the stored sort or
    // none.
    SetSortierung(-1, 0);
    if (auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
        controls::LoadTableSort(*b, 0, QStringLiteral("OnlineCenter"), dbGridAusgangskorb);
    Lade();
    UnterenBereich(0);
    // Drops the mark of an earlier queued rebuild, so that the requests below queue a new one.
    m_pending = false;
    // The focused row is the selected one.
    if (Zeilen() > 0) {
        const QModelIndex i = dbGridAusgangskorb->currentIndex();
        // The old current row is kept if it still exists; otherwise the first row is taken. The
        // selection is not treated as a click, so opening the page on a statement row does not
        // jump on to the reconciliation.
        const int row = i.isValid() && i.row() < Zeilen() ? i.row() : 0;
        WaehleAkIds({m_zeilen.at(row).akId}, false);
    }
    PostUpdateMenus(TRaster::Ausgangskorb);
    ShowHelpTopic(QStringLiteral("Onlinecenter"));
    dbGridAusgangskorb->setFocus();
}

// Reads the list again and restores the selection by AkID, because rows may have moved or gone.
// Errors are logged and not passed on, so a command that refreshes at its end carries on with its
// remaining steps.
void TFormAusgangskorb::RefreshIntern()
{
    try {
        const TWarteCursor warten;
        QList<int> ids;
        int fokus = 0;
        AktuelleAuswahlMerken(ids, fokus);
        BereiteAusgangskorbVor(false);
        Lade();
        UnterenBereich(0);
        QList<int> noch;
        for (int id : ids)
            if (ZeileVon(id) >= 0)
                noch << id;
        // If none of the selected orders is left, the row at the old focus position takes over,
        // limited to the list: focus 9 with 8 rows left gives qBound(0, 9, 7) = 7.
        if (noch.isEmpty() && Zeilen() > 0)
            noch << m_zeilen.at(qBound(0, fokus, Zeilen() - 1)).akId;
        WaehleAkIds(noch, false);
    } catch (const std::exception& e) {
        LogException(e, objectName() + QStringLiteral(".RefreshIntern!"));
    }
}

// Gives one column the direction and clears all others. Direction 1 is ascending and 2 descending,
// as Lade reads it; column -1 matches none and so removes the sorting.
void TFormAusgangskorb::SetSortierung(int spalte, int richtung)
{
    for (int c = 0; c < dbGridAusgangskorb->ColCount(); ++c)
        dbGridAusgangskorb->SetSortState(c, c == spalte ? richtung : 0);
}

void TFormAusgangskorb::SortierenNach(int spalte)
{
    if (spalte < 0 || spalte >= dbGridAusgangskorb->ColCount())
        return;
    // The first click on a column sorts ascending, the next one descending, then ascending again.
    // Changing to another column starts with ascending, since its state was 0.
    SetSortierung(spalte, dbGridAusgangskorb->SortState(spalte) == 1 ? 2 : 1);
    RefreshIntern();
}

void TFormAusgangskorb::SortSpeichern()
{
    if (auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
        controls::SaveTableSort(*b, 0, QStringLiteral("OnlineCenter"), dbGridAusgangskorb);
}

// Has to run before Lade, while the grid's rows still match m_zeilen. Without a current row the
// focus is reported as 0.
void TFormAusgangskorb::AktuelleAuswahlMerken(QList<int>& ids, int& fokus) const
{
    for (int r : AusgewaehlteZeilen())
        ids << m_zeilen.at(r).akId;
    fokus = dbGridAusgangskorb->currentIndex().isValid() ? dbGridAusgangskorb->currentIndex().row() : 0;
}

// Reloads m_liste and m_zeilen and nothing else: the lower area and the menus stay as they are.
// Signals are blocked because clearing the selection would otherwise run AuswahlAnzeigen in the
// middle of a reload. The selection is empty afterwards, and ShowPage and RefreshIntern set a new
// one.
void TFormAusgangskorb::Lade()
{
    const QSignalBlocker block(dbGridAusgangskorb->selectionModel());
    QString feld;
    bool absteigend = false;
    // The first column with a sort state decides; with none, feld stays empty and the list comes
    // without a sort column.
    for (int c = 0; c < dbGridAusgangskorb->ColCount(); ++c)
        if (dbGridAusgangskorb->SortState(c) != 0) {
            feld = dbGridAusgangskorb->ColumnFieldName(c);
            absteigend = dbGridAusgangskorb->SortState(c) == 2;
            break;
        }
    LiesAusgangskorb(m_liste, m_zeilen, feld, absteigend);
    dbGridAusgangskorb->DataModel()->Refresh();
    dbGridAusgangskorb->selectionModel()->clearSelection();
}

QString TFormAusgangskorb::TextIn(int zeile, int spalte) const
{
    if (spalte == AkSpalte::Datum)
        return formatDate(m_liste.FieldAt(zeile, spalte).AsFloat());
    return m_liste.FieldAt(zeile, spalte).AsString();
}

// Turns an AkID into its present row, or -1 if the order is not listed. Callers look it up again
// after each reload instead of keeping row numbers.
int TFormAusgangskorb::ZeileVon(int akId) const
{
    for (int i = 0; i < m_zeilen.size(); ++i)
        if (m_zeilen.at(i).akId == akId)
            return i;
    return -1;
}

QList<int> TFormAusgangskorb::AusgewaehlteZeilen() const
{
    QList<int> rows;
    // Qt gives the selected rows in no fixed order. Sorting brings them into list order, so that
    // "first" and "last" of a selection mean the same to each caller. Rows beyond m_zeilen are
    // left out.
    for (const QModelIndex& i : dbGridAusgangskorb->selectionModel()->selectedRows(0))
        if (i.row() >= 0 && i.row() < Zeilen())
            rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Returns copies of the rows, so a command can keep using its selection after RefreshIntern has
// replaced m_zeilen.
QList<TAkZeile> TFormAusgangskorb::Auswahl() const
{
    QList<TAkZeile> a;
    for (int r : AusgewaehlteZeilen())
        a << m_zeilen.at(r);
    return a;
}

// Selects the listed orders in one step. Ids that are not listed are skipped, the last one found
// becomes the current row, and an empty list clears the selection. alsKlick is handed on to
// AuswahlAnzeigen and decides whether a statement row may open the reconciliation.
void TFormAusgangskorb::WaehleAkIds(const QList<int>& akIds, bool alsKlick)
{
    QItemSelection neu;
    int letzte = -1;
    for (int id : akIds) {
        const int row = ZeileVon(id);
        if (row < 0)
            continue;
        const QModelIndex i = dbGridAusgangskorb->model()->index(row, 0);
        neu.select(i, i);
        letzte = row;
    }
    {
        // With signals blocked, several rows lead to one reaction instead of one per change. The
        // view is not told of the change either, hence the explicit update below and the direct
        // call of AuswahlAnzeigen.
        const QSignalBlocker block(dbGridAusgangskorb->selectionModel());
        if (letzte >= 0)
            dbGridAusgangskorb->selectionModel()->setCurrentIndex(dbGridAusgangskorb->model()->index(letzte, 0), QItemSelectionModel::NoUpdate);
        dbGridAusgangskorb->selectionModel()->select(neu, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    dbGridAusgangskorb->viewport()->update();
    AuswahlAnzeigen(alsKlick);
    PostUpdateMenus(TRaster::Ausgangskorb);
}

// Signals are not blocked here: the selection change queues the menu rebuild for the member grid.
// The last member found becomes the current row.
void TFormAusgangskorb::WaehleMitglieder(const QList<int>& akIds)
{
    QItemSelection neu;
    for (int r = 0; r < m_mitglieder.RecordCount(); ++r)
        if (akIds.contains(int(m_mitglieder.FieldAt(r, 0).AsInteger()))) {
            const QModelIndex i = dbGridSammler->model()->index(r, 0);
            neu.select(i, i);
            dbGridSammler->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
        }
    dbGridSammler->selectionModel()->select(neu, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QList<int> TFormAusgangskorb::MitgliedIds() const
{
    QList<int> ids;
    for (const QModelIndex& i : dbGridSammler->selectionModel()->selectedRows(0))
        if (i.row() >= 0 && i.row() < m_mitglieder.RecordCount())
            ids << int(m_mitglieder.FieldAt(i.row(), 0).AsInteger());
    return ids;
}

// isHidden asks for the widget's own state, as set by UnterenBereich. isVisible would be false for
// both grids as long as the page itself is not on the screen.
bool TFormAusgangskorb::MitgliederSichtbar() const { return !dbGridSammler->isHidden() && !PanelBottomGrid->isHidden(); }
bool TFormAusgangskorb::EingangSichtbar() const { return !dbGridEingangskorb->isHidden() && !PanelBottomGrid->isHidden(); }

// Switches the lower area: 0 hidden, 1 members, 2 received entries, 3 send log, 4 statement
// entries with the rule panel. Leaving a mode also drops its data, m_regeln outside 4 and m_kopf
// outside 1, so a method that still needs one of them must copy it before it calls here.
void TFormAusgangskorb::UnterenBereich(int modus)
{
    PanelBottomGrid->setVisible(modus != 0);
    dbGridSammler->setVisible(modus == 1);
    dbGridEingangskorb->setVisible(modus == 2 || modus == 4);
    panelRegelErgebnis->setVisible(modus == 4);
    memoLog->setVisible(modus == 3);
    if (modus != 4)
        m_regeln.clear();
    if (modus != 1)
        m_kopf = 0;
    if (modus == 0)
        return;
    // The lower area takes 6/16 of the page for members, 12/16 for received entries.
    const int hoehe = qMax(Splitter->height(), 160);
    // The log shares the smaller part with the members. A height of 800 gives 800 / 16 * 12 = 600
    // for received entries and 300 otherwise; the minimum of 160 above covers a splitter that has
    // no size yet.
    const int unten = modus == 2 || modus == 4 ? hoehe / 16 * 12 : hoehe / 16 * 6;
    Splitter->setSizes({hoehe - unten, unten});
}

// Shows the members of the collective with this id below the list. Without a database or a valid
// id the area still opens, with an empty grid.
void TFormAusgangskorb::LadeMitglieder(int kopf)
{
    m_kopf = kopf;
    m_mitglieder.Clear();
    m_mitglieder.fields = MitgliedFelder();
    if (GlobalDatabase && kopf > 0) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // AkViewState=0 leaves out the head, which can carry its own id in AkSammlerId and is
        // already listed above.
        entities::OpenBound(q.get(),
                            QStringLiteral("SELECT AkID, Vorgang, Ursprung, AkAktiv, AkADatum, AkBetrag, AkEmpfName FROM Ausgangskorb WHERE "
                                           "AkSammlerId=:h AND AkViewState=0 ORDER BY Vorgang, AkID;"),
                            {entities::BindInt(QStringLiteral("h"), kopf)});
        TVXDataSet* d = q->GetDataSet();
        for (; !d->Eof(); d->Next()) {
            m_mitglieder.AddInt(d->Field(0).AsInteger());
            m_mitglieder.AddText(VorgangText(int(d->Field(1).AsInteger()), int(d->Field(2).AsInteger())));
            m_mitglieder.AddText(StatusText(int(d->Field(3).AsInteger())));
            m_mitglieder.AddFloat(d->Field(4).AsFloat());
            m_mitglieder.AddFloat(d->Field(5).AsFloat());
            m_mitglieder.AddText(d->Field(6).AsString());
            // The state is added a second time as a plain number, because Lage has to compare it
            // and the status column holds only its text.
            m_mitglieder.AddInt(d->Field(3).AsInteger());
        }
        q->Close();
    }
    m_mitglieder.Loaded();
    dbGridSammler->DataModel()->Refresh();
    apBottomGridUeberschrift->setText(SammlerKopfText(kopf));
    UnterenBereich(1);
    m_kopf = kopf;
    if (m_mitglieder.RecordCount() > 0)
        dbGridSammler->selectionModel()->setCurrentIndex(dbGridSammler->model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

// Lists the received entries that belong to a result row, found by its account and its kind, below
// the order list.
void TFormAusgangskorb::LadeEingang(const TAkZeile& z)
{
    const int zeile = ZeileVon(z.akId);
    apBottomGridUeberschrift->setText(TextIn(zeile, AkSpalte::EmpfInfo) + QStringLiteral(", für das Konto: \"") +
                                      TextIn(zeile, AkSpalte::Kontoname) + QStringLiteral("\""));
    m_eingang.Clear();
    m_eingang.fields = EingangFelder();
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::OpenBound(q.get(),
                            QStringLiteral("SELECT EkID, Erstmals, Letztmals, Termin, Ausfuehrung, Turnus, Zeiteinheit, EmpfName, VZweckA, "
                                           "Betrag FROM Eingangskorb WHERE KontoID=:k AND Vorgang=:v ORDER BY EkID;"),
                            {entities::BindInt(QStringLiteral("k"), z.kontoId), entities::BindInt(QStringLiteral("v"), z.vorgang)});
        TVXDataSet* d = q->GetDataSet();
        for (; !d->Eof(); d->Next()) {
            const QString einheit = d->Field(6).AsString();
            const int tag = int(d->Field(4).AsInteger());
            m_eingang.AddInt(d->Field(0).AsInteger());
            m_eingang.AddText(DatumOderNA(d->Field(1).AsFloat()));
            m_eingang.AddText(DatumOderNA(d->Field(2).AsFloat()));
            m_eingang.AddText(DatumOderNA(d->Field(3).AsFloat()));
            // The execution day is a weekday only for a weekly rhythm and within 1 to 7: "W" with
            // 3 gives the name of day 3, while "M" with 15 gives "15" and "W" with 0 gives "0".
            m_eingang.AddText(einheit == QLatin1String("W") && tag >= 1 && tag <= 7 ? WochentagName(tag) : QString::number(tag));
            m_eingang.AddInt(d->Field(5).AsInteger());
            m_eingang.AddText(Rhythmus(einheit));
            m_eingang.AddText(d->Field(7).AsString());
            const QString zweck = d->Field(8).AsString();
            m_eingang.AddText(QString(GetZweckZeile(1, zweck) + GetZweckZeile(2, zweck)));
            m_eingang.AddFloat(d->Field(9).AsFloat());
            // A held order has no rule mark and no statement dates.
            for (int i = 0; i < 3; ++i)
                m_eingang.AddText(QString());
        }
        q->Close();
    }
    m_eingang.Loaded();
    dbGridEingangskorb->DataModel()->Refresh();
    // Column set-up by kind: the schedule columns for standing orders only.
    controls::TDataSetModel* m = dbGridEingangskorb->DataModel();
    m->Column(2).Caption = z.vorgang == 112 ? QStringLiteral("Ausführungstermin") : QStringLiteral("Nächster Termin");
    for (int c : {0, 1, 3, 4, 5})
        dbGridEingangskorb->setColumnHidden(c, z.vorgang != 114);
    for (int c : {kSpalteRegel, kSpalteBuchung, kSpalteWertstellung})
        dbGridEingangskorb->setColumnHidden(c, true);
    // Shown again explicitly, because LadeUmsaetze hides columns 0 to 5 and the grid is shared
    // between both views.
    dbGridEingangskorb->setColumnHidden(2, false);
    UnterenBereich(2);
    if (m_eingang.RecordCount() > 0)
        dbGridEingangskorb->selectRow(m_eingang.RecordCount() - 1);
    PostUpdateMenus(TRaster::Eingangskorb);
}

// Shows the statement entries of an account together with what the rules made of them. Account and
// order are remembered so that RegelUmschalten can load the same view again. ekFokus names the
// entry to select.
void TFormAusgangskorb::LadeUmsaetze(int kontoId, int akId, int ekFokus)
{
    m_umsatzKonto = kontoId;
    m_umsatzAk = akId;
    const int zeile = ZeileVon(akId);
    apBottomGridUeberschrift->setText(TextIn(zeile, AkSpalte::EmpfInfo) + QStringLiteral(", für das Konto: \"") +
                                      TextIn(zeile, AkSpalte::Kontoname) + QStringLiteral("\" (Regeln angewendet)"));
    m_eingang.Clear();
    m_eingang.fields = EingangFelder();
    m_regeln.clear();
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // The left join keeps entries for which no working row exists. Their TmpId is null, which
        // is how they are told apart below.
        entities::OpenBound(q.get(),
                            QStringLiteral("SELECT e.EkID, e.EmpfName, e.VZweckA, e.Betrag, e.RegelAnwenden, e.EkDtBuchung, e.EkDtValuta, "
                                           "t.TmpId, t.HasChanged, t.EmpfName, t.Kategorie1, t.Umbuchen, t.GegenKontoId, t.Splitten "
                                           "FROM Eingangskorb e LEFT JOIN EingangskorbTemp t ON t.EkId = e.EkId AND t.Vorgang = 102 "
                                           "WHERE e.KontoID = :k AND e.Vorgang = 102 ORDER BY e.EkDtBuchung, e.EkID;"),
                            {entities::BindInt(QStringLiteral("k"), kontoId)});
        TVXDataSet* d = q->GetDataSet();
        for (; !d->Eof(); d->Next()) {
            TRegelZeile r;
            r.ekId = int(d->Field(0).AsInteger());
            r.anwenden = d->Field(4).AsBoolean();
            r.arbeitszeile = !d->Field(7).IsNull();
            r.geaendert = r.arbeitszeile && d->Field(8).AsBoolean();
            r.bankName = d->Field(1).AsString();
            r.regelName = d->Field(9).AsString();
            r.kategorie = d->Field(10).AsString();
            r.umbuchen = d->Field(11).AsBoolean();
            r.gegenKonto = int(d->Field(12).AsInteger());
            r.splitten = d->Field(13).AsBoolean();
            // m_regeln grows in step with m_eingang, so a grid row is also the index into
            // m_regeln. An entry added to one of them must be added to the other.
            m_regeln << r;
            m_eingang.AddInt(r.ekId);
            // Six empty values for the schedule fields, Erstmals to Zeiteinheit; without them the
            // payee and all later values would land in the wrong fields.
            for (int i = 0; i < 6; ++i)
                m_eingang.AddText(QString());
            m_eingang.AddText(QString(r.bankName));
            const QString zweck = d->Field(2).AsString();
            m_eingang.AddText(QString(GetZweckZeile(1, zweck) + GetZweckZeile(2, zweck)));
            m_eingang.AddFloat(d->Field(3).AsFloat());
            // Three cases: empty when the rules have not run for the entry, otherwise whether
            // their result is to be taken over.
            m_eingang.AddText(!r.arbeitszeile ? QString() : r.anwenden ? QStringLiteral("ja") : QStringLiteral("nein"));
            m_eingang.AddText(DatumOderNA(d->Field(5).AsFloat()));
            m_eingang.AddText(DatumOderNA(d->Field(6).AsFloat()));
        }
        q->Close();
    }
    m_eingang.Loaded();
    dbGridEingangskorb->DataModel()->Refresh();
    for (int c = 0; c < 6; ++c)
        dbGridEingangskorb->setColumnHidden(c, true);
    for (int c : {kSpalteRegel, kSpalteBuchung, kSpalteWertstellung})
        dbGridEingangskorb->setColumnHidden(c, false);
    UnterenBereich(4);
    // The last entry is selected unless ekFokus is found. UmsatzRegeln passes 0 because it has no
    // particular entry in mind.
    int fokus = m_eingang.RecordCount() - 1;
    for (int i = 0; i < m_regeln.size(); ++i)
        if (m_regeln[i].ekId == ekFokus)
            fokus = i;
    if (fokus >= 0)
        dbGridEingangskorb->selectRow(fokus);
    // Called directly as well, because selecting the row that is already current sends no change
    // signal and the panel would keep its old text.
    ZeigeRegelErgebnis();
}

// Describes the rule result of one entry as rich text. An invalid row gives an empty text; an
// entry the rules have not seen and one they left unchanged each get a single sentence. For the
// rest, only the parts the rule really set are listed.
QString TFormAusgangskorb::RegelErgebnisText(int zeile) const
{
    if (zeile < 0 || zeile >= m_regeln.size())
        return QString();
    const TRegelZeile& r = m_regeln[zeile];
    if (!r.arbeitszeile)
        return QStringLiteral("Für diesen Umsatz wurden die Regeln noch nicht angewendet.");
    if (!r.geaendert)
        return QStringLiteral("Keine Regel trifft auf diesen Umsatz zu: er wird übernommen, wie die Bank ihn geliefert hat.");
    // Names and categories are the user's and the bank's texts: never read as markup.
    QStringList zeilen{QStringLiteral("<b>Eine Regel wurde angewendet.</b>")};
    // The category "Keine" is treated like an empty one and gets no line.
    if (!r.kategorie.trimmed().isEmpty() && r.kategorie != QLatin1String("Keine"))
        zeilen << QStringLiteral("Kategorie: ") + r.kategorie.toHtmlEscaped();
    // The payee is mentioned only where the rule's name differs from the one the bank delivered.
    if (!r.regelName.trimmed().isEmpty() && r.regelName != r.bankName)
        zeilen << QStringLiteral("Empfänger: ") + r.regelName.toHtmlEscaped();
    if (r.umbuchen && r.gegenKonto > 0) {
        auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        // Without the account table the number of the account stands in for its name. Either one
        // is escaped.
        zeilen << QStringLiteral("Umbuchung auf das Konto: ") + (k ? k->GetKontonameByID(r.gegenKonto) : QString::number(r.gegenKonto)).toHtmlEscaped();
    }
    if (r.splitten)
        zeilen << QStringLiteral("Splittbuchung nach der Vorlage der Regel");
    zeilen << (r.anwenden ? QStringLiteral("Das Regelergebnis wird übernommen. Ein Doppelklick übernimmt den Umsatz ohne Regelergebnis.")
                          : QStringLiteral("Das Regelergebnis wird nicht übernommen. Ein Doppelklick übernimmt es wieder."));
    return zeilen.join(QStringLiteral("<br>"));
}

void TFormAusgangskorb::ZeigeRegelErgebnis()
{
    if (panelRegelErgebnis->isHidden())
        return;
    const QModelIndex i = dbGridEingangskorb->currentIndex();
    panelRegelErgebnis->setText(RegelErgebnisText(i.isValid() ? i.row() : -1));
}

void TFormAusgangskorb::RegelUmschalten(int zeile)
{
    // Only entries with a working copy from the rules run carry a rule result to switch.
    if (panelRegelErgebnis->isHidden() || zeile < 0 || zeile >= m_regeln.size() || !m_regeln[zeile].arbeitszeile)
        return;
    auto* ek = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
    if (!ek)
        return;
    // Copied before the reload, which rebuilds m_regeln. The id then leads back to the same entry,
    // so a second double-click switches it back.
    const int ekId = m_regeln[zeile].ekId;
    ek->ToggleRegelAnwenden(ekId);
    LadeUmsaetze(m_umsatzKonto, m_umsatzAk, ekId);
}

// Runs the booking rules over each selected statement row, then shows the entries of the last one.
// Rows of other kinds in the selection are passed over; if no statement row is left, nothing
// happens.
void TFormAusgangskorb::UmsatzRegeln()
{
    QList<TAkZeile> umsaetze;
    for (const TAkZeile& z : Auswahl())
        if (z.akAktiv == AkAktiv::Ergebnis && z.vorgang == 102 && z.kontoId > 0)
            umsaetze << z;
    if (umsaetze.isEmpty())
        return;
    {
        int n = 0;
        for (const TAkZeile& z : umsaetze)
            n += online::CountEingangskorbKonto(z.kontoId, {102});
        shell::TWarteCursor warten;
        // The progress display is opened only from 11 entries on, with the number of entries over
        // all accounts as its maximum.
        if (n > 10)
            shell::ShowFortschritt(QString(), QStringLiteral("Regeln werden angewendet!"), 0, n);
        for (const TAkZeile& z : umsaetze) {
            shell::SetFortschrittText1(QStringLiteral("Konto: ") + TextIn(ZeileVon(z.akId), AkSpalte::Kontoname));
            online::ApplyRegelnEingangskorb(z.kontoId);
        }
        shell::HideFortschritt();
    }
    LadeUmsaetze(umsaetze.last().kontoId, umsaetze.last().akId, 0);
}

// Chooses the lower area for the current selection. One collective shows its members, one result
// row shows its entries, and several rows or a plain order close the area. A statement result has
// no lower area here: it leads to the reconciliation page, and only when oeffneErgebnis is set.
void TFormAusgangskorb::AuswahlAnzeigen(bool oeffneErgebnis)
{
    const QList<TAkZeile> a = Auswahl();
    if (a.size() == 1 && a.first().sammlerId > 0 && a.first().akAktiv != AkAktiv::Ergebnis) {
        // Members already shown for this collective are not loaded again, so the selection among
        // them survives.
        if (!MitgliederSichtbar() || m_kopf != a.first().sammlerId)
            LadeMitglieder(a.first().sammlerId);
        return;
    }
    if (a.size() == 1 && a.first().akAktiv == AkAktiv::Ergebnis) {
        const TAkZeile z = a.first();
        if (z.vorgang == 102) {
            UnterenBereich(0);
            if (!oeffneErgebnis)
                return;
            const TShellDienste& d = ShellDienste();
            // Both services are optional and are tested together, since the page is created by one
            // and shown by the other.
            if (!d.AbgleichGenerateForm || !d.AbgleichShowForm) {
                MsgBox(QStringLiteral("Der Abgleich der Umsätze ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
                return;
            }
            // The centre stays alive behind the reconciliation page.
            TObjHistory::Instance().SetKeepPage(true);
            d.AbgleichGenerateForm();
            d.AbgleichShowForm(z.kontoId, z.akId);
            return;
        }
        LadeEingang(z);
        return;
    }
    // A visible log is kept as long as nothing is selected, so that an empty list after sending
    // does not take the protocol away.
    if (!memoLog->isVisible() || a.size() > 0)
        UnterenBereich(0);
}

// Gathers what BaueMenue needs to decide which commands are shown and enabled: the rows, the
// selection, the focused grid and a few facts from the database.
TMenueLage TFormAusgangskorb::Lage(TRaster raster) const
{
    TMenueLage l;
    l.zeilen = m_zeilen;
    l.auswahl = AusgewaehlteZeilen();
    l.raster = raster;
    const QModelIndex cur = dbGridAusgangskorb->currentIndex();
    l.fokusZeile = cur.isValid() && cur.row() < Zeilen();
    if (l.fokusZeile && GlobalDatabase) {
        // The booking belongs to the current row, not to the selection. It is looked up each time,
        // because an order may still name a booking that has been deleted.
        const int buchung = m_zeilen.at(cur.row()).buchungId;
        if (buchung > 0) {
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            l.buchungExistiert = entities::OpenBound(q.get(), QStringLiteral("SELECT BuchungID FROM Buchung WHERE BuchungID=:b;"),
                                                     {entities::BindInt(QStringLiteral("b"), buchung)});
        }
    }
    // The member details are filled only when the menu is for the member grid. The two state flags
    // are set as soon as one selected member has state 4 or 2, so a mixed selection sets both.
    if (raster == TRaster::Sammler) {
        l.mitgliederZeilen = m_mitglieder.RecordCount() > 0;
        l.mitgliedFokus = dbGridSammler->currentIndex().isValid();
        for (const QModelIndex& i : dbGridSammler->selectionModel()->selectedRows(0)) {
            const int a = int(m_mitglieder.FieldAt(i.row(), 6).AsInteger());
            l.mitgliedStatus4 = l.mitgliedStatus4 || a == 4;
            l.mitgliedStatus2 = l.mitgliedStatus2 || a == 2;
        }
    }
    return l;
}

// Within a burst the first request decides the grid; later ones are dropped until the queued
// rebuild has run.
void TFormAusgangskorb::PostUpdateMenus(TRaster raster)
{
    if (m_pending)
        return;
    m_pending = true;
    m_pendingRaster = raster;
    // One queued rebuild for a burst of grid events.
    QPointer<TFormAusgangskorb> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        // Cleared before the rebuild, so that a request made during it is queued rather than lost.
        self->m_pending = false;
        self->UpdateMenus(self->m_pendingRaster);
    });
}

void TFormAusgangskorb::UpdateMenus(TRaster raster)
{
    // A page that is no longer the registered one must not overwrite the work area, which all
    // pages share.
    if (Page::Form() != this)
        return;
    // A direct run started from another page leaves the menus as they are until it ends.
    if (DirektLaufAktiv()) {
        // Noted for NachDirektLauf, which rebuilds for this grid when the run ends.
        m_nachDirektLauf = true;
        m_nachDirektRaster = raster;
        return;
    }
    ++m_neubauten;
    m_menue = BaueMenue(Lage(raster));
    BauePopup();
    // The popup belongs to this page and is rebuilt in any case. The shared work area is written
    // only while the form or its panel is on the screen.
    if (isVisible() || PanelForm->isVisible())
        BaueArbeitsbereich();
}

void TFormAusgangskorb::BauePopup()
{
    PopupMenuAusgangskorb->clear();
    for (const TMenuePunkt& p : m_menue.popup) {
        if (!p.sichtbar)
            continue;
        if (p.caption == QLatin1String("-")) {
            PopupMenuAusgangskorb->addSeparator();
            continue;
        }
        QAction* a = PopupMenuAusgangskorb->addAction(p.caption);
        a->setObjectName(p.name);
        a->setEnabled(p.enabled);
        // The action keeps a copy of the name, because m_menue is replaced at the next rebuild
        // while p refers into it.
        const QString name = p.name;
        connect(a, &QAction::triggered, this, [this, name] { OnAnchor(name); });
    }
}

void TFormAusgangskorb::BaueArbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormAusgangskorb> self(this);
    // Empties the work area and installs the handler for the links added below. If the page is
    // gone when a link is clicked, the link is reported as not handled.
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    w.SetHideIcons(true);
    for (const TArbeitsLink& l : m_menue.arbeitsbereich) {
        if (l.abschnitt)
            w.AddItemEx(-1, QString(), l.caption, true, 0);
        else
            w.AddItemEnabled(0, l.anchor, l.caption, true, l.enabled);
    }
    w.SetTitle(m_menue.titel);
    w.Render();
}

// The single entry for commands by name, returning whether the name is known. While a command
// runs, further ones are swallowed and reported as handled: message boxes and dialogs process
// events, so a second click could otherwise start a command inside the first. Exceptions end in
// the log.
bool TFormAusgangskorb::OnAnchor(const QString& anchor)
{
    if (m_befehlLaeuft)
        return true;
    QPointer<TFormAusgangskorb> self(this);
    m_befehlLaeuft = true;
    bool bekannt = true;
    try {
        if (anchor == QLatin1String("mAktiveAuftraegeAbschicken"))
            AkAuftraegeAbschicken();
        else if (anchor == QLatin1String("mAuftragAktivieren"))
            StatusSetzen(AkAktiv::Aktiv);
        else if (anchor == QLatin1String("mAuftragZurueckstellen"))
            StatusSetzen(AkAktiv::Wartend);
        else if (anchor == QLatin1String("mAuftragLoeschen"))
            Loeschen();
        else if (anchor == QLatin1String("mAuftragBearbeiten"))
            Bearbeiten();
        else if (anchor == QLatin1String("mTerDauUebernahme"))
            TerDauUebernahme();
        else if (anchor.startsWith(QLatin1String("mSammler")) || anchor.startsWith(QLatin1String("mSam")))
            SammlerBefehl(anchor);
        else if (anchor == QLatin1String("mUmsatzRegelWerk"))
            // The rules over the statements, their results shown below with the rule panel.
            UmsatzRegeln();
        else if (anchor == QLatin1String("mUmsatzUebernahme"))
            // Statements are taken over on the reconciliation page.
            AuswahlAnzeigen(true);
        else if (anchor == QLatin1String("mOnlineHistoryAnzeigen")) {
            // Released before the call and followed by a return, because this action moves on to
            // another page and the steps at the end of the method are for staying on this one.
            m_befehlLaeuft = false;
            RunMainAction(action::ShowOnlineHistory, 0, 0);
            return true;
        } else if (anchor == QLatin1String("mDTOpen"))
            TresorOpen(true);
        else if (anchor == QLatin1String("mExportDta"))
            DtaExport();
        else if (anchor == QLatin1String("mImportDta"))
            DtaImport();
        else if (anchor == QLatin1String("mDrucken"))
            Drucken();
        else if (anchor == QLatin1String("NoSorting")) {
            // The empty sorting has to be stored before ShowPage, which loads the stored one
            // again.
            SetSortierung(-1, 0);
            SortSpeichern();
            ShowPage(0);
        } else if (anchor == QLatin1String("mPdfAusgangskorb"))
            ExportPdf(false);
        else if (anchor == QLatin1String("mPdfSammler"))
            ExportPdf(true);
        else
            bekannt = false;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormAusgangskorb.OnAnchor"));
    }
    // The command may have destroyed the page; from here on members are touched only if it still
    // exists.
    if (!self)
        return bekannt;
    m_befehlLaeuft = false;
    // The rebuild is for the grid that now has the focus, which need not be the one the command
    // came from.
    if (dbGridSammler->hasFocus())
        PostUpdateMenus(TRaster::Sammler);
    else if (dbGridEingangskorb->hasFocus())
        PostUpdateMenus(TRaster::Eingangskorb);
    else
        PostUpdateMenus(TRaster::Ausgangskorb);
    return bekannt;
}

// Sets the state of the selected orders. SetzeStatus reports whether result rows were among them;
// the message about those comes last, when the list already shows the new states of the others.
void TFormAusgangskorb::StatusSetzen(int wert)
{
    const QList<TAkZeile> a = Auswahl();
    if (a.isEmpty())
        return;
    const bool ergebnis = SetzeStatus(a, wert);
    RefreshIntern();
    // For a single collective, kinds 22 and 32, the members are read again so that the lower grid
    // shows their present states.
    if (a.size() == 1 && (a.first().vorgang == 22 || a.first().vorgang == 32) && a.first().sammlerId > 0)
        LadeMitglieder(a.first().sammlerId);
    if (ergebnis)
        MsgBox(kErgebnisNichtAenderbar, mtInformation, mbOk);
}

void TFormAusgangskorb::Loeschen()
{
    const QList<TAkZeile> a = Auswahl();
    if (a.isEmpty())
        return;
    QPointer<TFormAusgangskorb> self(this);
    // The box processes events, so the page can be gone when the answer arrives; the second test
    // must come before any member is used.
    if (MsgBox(LoeschFrage(a), mtConfirmation, mbYesNo) != mrYes || !self)
        return;
    {
        const TWarteCursor warten;
        // No input reaches the grid while its rows are being deleted, when list and database do
        // not match.
        dbGridAusgangskorb->setEnabled(false);
        LoescheZeilen(a);
        dbGridAusgangskorb->setEnabled(true);
    }
    RefreshIntern();
}

// Opens the dialog that fits the booking of the one selected order. A double-click lands here for
// each kind of row, so rows without a booking, or whose booking no longer exists, are left alone
// without a message.
void TFormAusgangskorb::Bearbeiten()
{
    const QList<TAkZeile> a = Auswahl();
    if (a.size() != 1 || a.first().buchungId <= 0 || !GlobalDatabase)
        return;
    const TAkZeile z = a.first();
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!entities::OpenBound(q.get(), QStringLiteral("SELECT Art, BetragEUR FROM Buchung WHERE BuchungID=:b;"),
                             {entities::BindInt(QStringLiteral("b"), z.buchungId)}))
        return;
    const int art = int(q->GetDataSet()->Field(0).AsInteger());
    const double betrag = q->GetDataSet()->Field(1).AsFloat();
    // The values are copied and the query is closed before a dialog opens, so no read stays open
    // while the dialog may write the same booking.
    q->Close();
    QPointer<TFormAusgangskorb> self(this);
    if (art == 34)
        ExecEUUeberweisung(z.kontoId, z.buchungId);
    else
        ExecNeuerAuftrag(betrag < 0 ? Auftragsart::Ueberweisung : Auftragsart::Lastschrift, Ausfuehrung::Online, Modus::Bearbeiten, z.buchungId,
                         z.kontoId);
    if (!self)
        return;
    RefreshIntern();
    // Selected by id, since an edited order may stand at another place in the sorted list.
    WaehleAkIds({z.akId}, false);
}

void TFormAusgangskorb::TerDauUebernahme()
{
    const QList<TAkZeile> a = Auswahl();
    if (a.isEmpty())
        return;
    UnterenBereich(0);
    QPointer<TFormAusgangskorb> self(this);
    {
        const TWarteCursor warten;
        QList<int> konten;
        // Each account is counted once, even if both of its result rows, 112 and 114, are
        // selected.
        for (const TAkZeile& z : a)
            if (z.akAktiv == AkAktiv::Ergebnis && (z.vorgang == 112 || z.vorgang == 114) && !konten.contains(z.kontoId))
                konten << z.kontoId;
        // The entries decide whether progress is shown, from 10 on, but the bar counts accounts:
        // the callback below advances it by one for each account name it receives.
        const bool fortschritt = online::CountEingangskorb(konten, {112, 114}) > 9;
        if (fortschritt)
            ShowFortschritt(QString(), QStringLiteral("Eintrag der Daten in die Zahlungsverwaltung"), 0, int(konten.size()));
        UebernimmBestand(
            a, [](const QString& text) { ShowMPInfo(QStringLiteral("OnlineCenter"), text, true); },
            [fortschritt](const QString& konto) {
                if (!fortschritt)
                    return;
                SetFortschrittText1(QStringLiteral("Konto: ") + konto);
                StepFortschritt(1);
            });
        if (fortschritt)
            HideFortschritt();
    }
    if (self)
        RefreshIntern();
}

void TFormAusgangskorb::SammlerBefehl(const QString& anchor)
{
    QList<int> auswahl;
    for (const TAkZeile& z : Auswahl())
        auswahl << z.akId;
    // Head, order ids and member ids are collected before the command, because RefreshIntern
    // closes the lower area and thereby resets m_kopf to 0.
    const int kopf = m_kopf;
    QPointer<TFormAusgangskorb> self(this);
    const TSammlerFolge folge = FuehreSammlerBefehlAus(anchor, auswahl, kopf, MitgliedIds());
    if (!self)
        return;
    RefreshIntern();
    // The command names the collective to show next. It is opened only if it is still listed,
    // since a dissolved one has no row any more.
    if (folge.kopf > 0 && ZeileVon(folge.kopf) >= 0) {
        WaehleAkIds({folge.kopf}, false);
        LadeMitglieder(folge.kopf);
    }
}

bool TFormAusgangskorb::AkAuftraegeAbschicken()
{
    TDzoAusgangskorb* korb = Korb();
    if (!korb)
        return false;
    // Old send marks are removed first, so that the run takes exactly the orders active now.
    korb->ResetAkSenden();
    korb->MarkAktiveZumSenden();
    UnterenBereich(3);
    // The caption is plain text (it carries payee names elsewhere): the heading is bold by its font.
    QFont fett = apBottomGridUeberschrift->font();
    fett.setBold(true);
    apBottomGridUeberschrift->setFont(fett);
    apBottomGridUeberschrift->setText(QStringLiteral("Online Protokoll:"));
    QPointer<TFormAusgangskorb> self(this);
    TSendeSenke senke = StandardSenke();
    // Each line is drawn at once by repaint, as the run does not return to the event loop between
    // lines. The page may vanish during the run, so the callback tests it each time.
    senke.zeile = [self](const QString& z) {
        if (!self)
            return;
        self->memoLog->appendPlainText(z);
        self->memoLog->repaint();
    };
    // The list shrinks as the answers come in; a long run repaints it now and then, not per job.
    QElapsedTimer seitListe;
    seitListe.start();
    // seitListe is captured by reference, so this callback must not be used after the method has
    // returned.
    senke.fortschritt = [self, &seitListe](int fertig, int gesamt) {
        // Updates less than 250 ms after the last one are dropped, except the final one: 3 of 10
        // after 100 ms is skipped, 10 of 10 is drawn regardless of the time.
        if (!self || (fertig < gesamt && seitListe.elapsed() < 250))
            return;
        // The list alone: the lower area keeps the log until the run ends.
        self->Lade();
        self->dbGridAusgangskorb->repaint();
        seitListe.restart();
    };
    // The namespace is needed: without it the name would find this method instead of the free
    // function that does the sending.
    const TSendeErgebnis r = payments::AkAuftraegeAbschicken(false, false, 0, senke);
    if (!self)
        return r.gesendet;
    RefreshIntern();
    // The history opens when the run got as far as r.erreicht but was not sent, or sent with
    // partial errors. After a complete success the page stays.
    if (r.erreicht && (!r.gesendet || r.teilfehler))
        RunMainAction(action::ShowOnlineHistory, 0, 0);
    return r.gesendet;
}

// Writes single transfers or single debits of one account to a DTA file. The uniformity test comes
// first, because account and kind are afterwards taken from the first order alone. After the
// export only local copies are used for the messages, so they also appear when the page is gone.
void TFormAusgangskorb::DtaExport()
{
    QList<TAkZeile> a = Auswahl();
    QList<int> idx = AusgewaehlteZeilen();
    if (!EinheitlicheEinzelauftraege(m_zeilen, idx)) {
        MsgBox(QStringLiteral("Sie können nur Einzelüberweisungen oder Einzellastschriften des gleichen Ausgangskontos in eine DTA-Datei "
                              "exportieren!"),
               mtInformation, mbOk);
        return;
    }
    const bool lastschrift = a.first().vorgang == 30;
    const QString art = lastschrift ? QStringLiteral("Lastschriften") : QStringLiteral("Überweisungen");
    // The grid marks its first row by itself: one marked order among others of its kind is asked
    // about rather than written alone.
    const QList<int> alle = GleicheEinzelauftraege(m_zeilen, a.first());
    // With one order marked and four alike in the list, Yes exports all four, No the marked one
    // and Cancel nothing.
    if (a.size() == 1 && alle.size() > 1) {
        // The count is filled in first; the three texts then go in together in one arg call, so a
        // percent sign in an account or payee name is not taken for a placeholder.
        const int antwort = MsgBox(QStringLiteral("Markiert ist nur ein Auftrag; im Onlinecenter liegen %1 %2 des Kontos \"%3\".\r\n"
                                                  "Sollen alle %1 in die DTA-Datei geschrieben werden?\r\n\r\n"
                                                  "Ja: alle %1, Nein: nur der markierte Auftrag an \"%4\".")
                                       .arg(alle.size())
                                       .arg(art, TextIn(idx.first(), AkSpalte::Kontoname), TextIn(idx.first(), AkSpalte::EmpfInfo)),
                                   mtConfirmation, mbYesNoCancel);
        if (antwort == mrCancel)
            return;
        if (antwort == mrYes) {
            a.clear();
            for (int i : alle)
                a << m_zeilen.at(i);
        }
    }
    QList<int> buchungen, akIds;
    for (const TAkZeile& z : a) {
        // Each waiting order is asked about separately. No leaves out this order and goes on with
        // the next, and the two id lists stay in step.
        if (z.akAktiv == AkAktiv::Wartend) {
            const int r = ZeileVon(z.akId);
            const QString frage = QStringLiteral("Sie haben eine zurückgestellte Buchung mit dem Empfänger \"") + TextIn(r, AkSpalte::EmpfInfo) +
                                  QStringLiteral("\" und dem Betrag ") + m_liste.FieldAt(r, AkSpalte::BetragWert).AsString() +
                                  QStringLiteral(" € ausgewählt. \r\nSoll diese Buchung ebenfalls in die Dta-Datei geschrieben werden?");
            if (MsgBox(frage, mtConfirmation, mbYesNo) != mrYes)
                continue;
        }
        buchungen << z.buchungId;
        akIds << z.akId;
    }
    if (buchungen.isEmpty()) {
        MsgBox(QStringLiteral("Es ist keine Buchung für das Erstellen einer Dta-Datei selektiert. \r\nEs wurde keine Dta-Datei erzeugt."),
               mtWarning, mbOk);
        return;
    }
    QPointer<TFormAusgangskorb> self(this);
    // 0 means written, 1 cancelled, and -1 is passed over without a message; other values are
    // reported as an error.
    const int r = ExportiereDta(a.first().kontoId, lastschrift, buchungen, akIds);
    if (self)
        RefreshIntern();
    if (r == 0) {
        QString text = QStringLiteral("DTA-Export:\r\n\r\nDie DTA-Datei wurde auf dem Datenträger erzeugt!\r\n")
                       + (buchungen.size() == 1 ? (lastschrift ? QStringLiteral("1 Lastschrift wurde") : QStringLiteral("1 Überweisung wurde"))
                                                : QStringLiteral("%1 %2 wurden").arg(buchungen.size()).arg(art))
                       + QStringLiteral(" hineingeschrieben.");
        // With five alike and three written, 5 - 3 = 2 are mentioned as remaining. For exactly
        // one, chopped(2) cuts the plural ending: "Lastschriften" becomes "Lastschrift".
        if (const qsizetype rest = alle.size() - buchungen.size(); rest > 0)
            text += rest == 1 ? QStringLiteral("\r\n1 weitere %1 des Kontos bleibt im Onlinecenter.").arg(art.chopped(2))
                              : QStringLiteral("\r\n%1 weitere %2 des Kontos bleiben im Onlinecenter.").arg(rest).arg(art);
        MsgBox(text, mtInformation, mbOk);
    }
    else if (r == 1)
        MsgBox(QStringLiteral("Sie haben den DTA-Export abgebrochen. Es wurde keine DTA-Datei erzeugt."), mtInformation, mbOk);
    else if (r != -1)
        MsgBox(QStringLiteral("Beim DTA-Export ist ein Fehler aufgetreten!"), mtWarning, mbOk);
}

void TFormAusgangskorb::DtaImport()
{
    // The assistant is supplied by the shell and may be absent, in which case a message appears
    // instead.
    const auto& assistent = ShellDienste().ExecImportAssistent;
    if (!assistent) {
        MsgBox(QStringLiteral("Das Einlesen von DTA-Dateien ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    QPointer<TFormAusgangskorb> self(this);
    assistent(13);
    if (self)
        RefreshIntern();
}

void TFormAusgangskorb::Drucken()
{
    const auto& drucken = ShellDienste().PrintReport;
    if (!drucken) {
        MsgBox(QStringLiteral("Das Drucken ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    // Built from m_liste as loaded, so the print follows the sort order shown on the page.
    TAusgangskorbDruck bericht(QStringLiteral("Onlinecenter"), AusgangskorbKoepfe(), AusgangskorbTabelle(m_liste));
    drucken(bericht, 2);
}

// Exports either the order list or the members shown below it. False means that the export did not
// start; once it has started, ExportPdfEnd is reached even if there is no document object.
bool TFormAusgangskorb::ExportPdf(bool mitglieder)
{
    if (!ExportPdfStart(0))
        return false;
    if (TObjExportToPDF* doc = PdfExport()) {
        doc->AddHeading(QStringLiteral("Onlinecenter"));
        if (mitglieder) {
            QList<QStringList> zeilen;
            // The member list has no prepared text form, so date and amount are formatted here:
            // 1234.5 becomes "1.234,50".
            for (int r = 0; r < m_mitglieder.RecordCount(); ++r)
                zeilen.append({m_mitglieder.FieldAt(r, 1).AsString(), m_mitglieder.FieldAt(r, 2).AsString(),
                               formatDate(m_mitglieder.FieldAt(r, 3).AsFloat()),
                               QLocale(QLocale::German).toString(m_mitglieder.FieldAt(r, 4).AsFloat(), 'f', 2),
                               m_mitglieder.FieldAt(r, 5).AsString()});
            doc->AddTable({QStringLiteral("Auftrag"), QStringLiteral("Status"), QStringLiteral("Datum"), QStringLiteral("Betrag"),
                           QStringLiteral("Empfänger")},
                          zeilen);
        } else {
            doc->AddTable(AusgangskorbKoepfe(), AusgangskorbTabelle(m_liste));
        }
    }
    ExportPdfEnd();
    return true;
}

TFormAusgangskorb* FormAusgangskorb() { return Page::Form(); }

namespace frmAusgangskorb {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm()
{
    // The reconciliation page opened from here goes with the centre unless it is the current page.
    if (Page::Destroy() && !IsCurrentPage(QStringLiteral("OnlinecenterAbgleich")) && ShellDienste().AbgleichDestroyForm)
        ShellDienste().AbgleichDestroyForm();
}

void showForm(int param)
{
    Page::Generate();
    Page::Show(param);
}

} // namespace frmAusgangskorb

// Connects the page with the shell: a command that opens it and a query that answers 1 while its
// panel is visible. A page not yet created counts as not open. OnlinecenterInstalliert tests for
// these two entries.
void InstallOnlinecenter()
{
    TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("btnAusgangskorb"), [] { frmAusgangskorb::showForm(0); });
    RegisterMainAction(action::IsOnlinecenterOffen, [](int) {
        TFormAusgangskorb* f = FormAusgangskorb();
        return f && f->PanelForm->isVisible() ? 1 : 0;
    });
}

// Gives the received-entries object its display functions, so that it can report progress and
// notices without knowing the shell. If the object does not exist yet, nothing is set, and
// EingangskorbAnzeigeGesetzt stays false.
void SetEingangskorbAnzeige()
{
    auto* ek = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
    if (!ek)
        return;
    TEingangsKorbAnzeige& a = ek->Anzeige;
    // Qt stacks override cursors, so each busy(true) needs its busy(false); otherwise the wait
    // cursor remains.
    a.busy = [](bool an) {
        if (an)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    a.showProgress = [](int maximum, const QString& text2) { ShowFortschritt(QString(), text2, 0, maximum); };
    a.setProgressText1 = [](const QString& text1) { SetFortschrittText1(text1); };
    a.stepProgress = [] { StepFortschritt(1); };
    a.hideProgress = [] { HideFortschritt(); };
    a.notice = [](const QString& text) { ShowMPInfo(QStringLiteral("OnlineCenter"), text, true); };
}

// Tests three of the functions as a sample, since SetEingangskorbAnzeige sets them all together.
bool EingangskorbAnzeigeGesetzt()
{
    auto* ek = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
    return ek && ek->Anzeige.notice && ek->Anzeige.showProgress && ek->Anzeige.stepProgress;
}

bool OnlinecenterInstalliert()
{
    return TProgrammbefehle::Instance().IsRegistered(QStringLiteral("btnAusgangskorb")) && HasMainAction(action::IsOnlinecenterOffen);
}

} // namespace px::payments
