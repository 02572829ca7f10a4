/*
 * Builds the common frame of the portfolio list pages: heading, depot button with menu, sortable
 * grid, optional totals row and footer label. Rows reach the grid through m_daten, which
 * ZeigeZeilen refills, and the keys for deleting and refocusing are read back from its column 0. A
 * click on a link goes through the handler set by NeuerArbeitsbereich, and BehandleLink tries the
 * page's own links before the shared ones. The chosen depot is kept behind AktDepotID(), which the
 * page links, the exchange update and the delete all read. What differs between pages is mostly
 * passed in as callbacks.
 */
#include "securities/frmPfBasis.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "controls/grids/GridLayouts.h"
#include "controls/grids/GridSortMemory.h"
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uDzoSql.h"
#include "securities/uOrderHist.h"
#include "securities/uPortfolio.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dialogs/uDruckerWahl.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <algorithm>

namespace px::securities {

namespace {

// Both lookups are made anew at each use and may give null, so callers test the result first.
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
TDzoBerichte* Berichte() { return GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); }

} // namespace

TFormPfBasis::TFormPfBasis(const QString& formName, const QString& kopf, QWidget* parent) : TPXForm(formName, parent)
{
    const shell::TPageFrame rahmen = shell::BuildPageFrame(this, QStringLiteral("PanelForm"), kopf);
    PanelForm = rahmen.Panel;
    Kopf = rahmen.Heading;
    QVBoxLayout* v = rahmen.Column;

    Kopfzeile = new QHBoxLayout();
    Kopfzeile->setContentsMargins(8, 0, 8, 4);
    ImageBank = new QLabel(PanelForm);
    ImageBank->setObjectName(QStringLiteral("ImageBank"));
    Kopfzeile->addWidget(ImageBank);
    Kopfzeile->addSpacing(12);
    Kopfzeile->addWidget(new QLabel(QStringLiteral("Ansicht/Depot:"), PanelForm));
    cbAuswahl = new QPushButton(PanelForm);
    cbAuswahl->setObjectName(QStringLiteral("cbAuswahl"));
    cbAuswahl->setMinimumWidth(220);
    cbAuswahl->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px;"));
    Kopfzeile->addWidget(cbAuswahl);
    Kopfzeile->addStretch(1);
    v->addLayout(Kopfzeile);
    PopupMenuDepots = new QMenu(this);
    PopupMenuDepots->setObjectName(QStringLiteral("PopupMenuDepots"));

    Grid = new controls::TOutLookDBGrid(PanelForm);
    Grid->SetOptions(controls::dgTitles | controls::dgColumnResize | controls::dgRowSelect | controls::dgMultiSelect | controls::dgAlwaysShowSelection);
    QColor schrift;
    // The first grid row takes colour 0 as Color2 and the next colour 1 as Color1; ZeichneZellText
    // relies on the same pairing when it repaints a cell.
    Grid->SetColor2(shell::GetGridRowColor(0, false, schrift));
    Grid->SetColor1(shell::GetGridRowColor(1, false, schrift));
    // This has to be the last of the three colour calls: each one writes its text colour to
    // schrift, and the next line needs the one for selected rows.
    Grid->SetHighBackColor(shell::GetGridRowColor(0, true, schrift));
    Grid->SetHighTextColor(schrift);
    v->addWidget(Grid, 1);
    LabelFooter = new QLabel(PanelForm);
    LabelFooter->setObjectName(QStringLiteral("LabelFooter"));
    LabelFooter->setContentsMargins(8, 4, 8, 4);
    LabelFooter->setAutoFillBackground(true);
    v->addWidget(LabelFooter);

    connect(cbAuswahl, &QPushButton::clicked, this, &TFormPfBasis::btnAuswahlClick);
    connect(Grid, &controls::TOutLookDBGrid::TitleClick, this, &TFormPfBasis::TitelKlick);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid has no menu of its own but borrows the one of the work area, and nothing pops up
    // while that is empty. The point arrives in viewport coordinates, hence the mapping through
    // the viewport.
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QMenu* m = shell::TObjArbeitsbereich::Instance().ContextMenu(); m && !m->isEmpty())
            m->popup(Grid->viewport()->mapToGlobal(p));
    });
}

// Compares without regard to case and gives -1 for an unknown field, which LadeSortierung turns
// into "not sorted".
int TFormPfBasis::SpalteVon(const QString& feld) const
{
    for (int c = 0; c < Grid->ColCount(); ++c)
        if (Grid->ColumnFieldName(c).compare(feld, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Records the sort and sets the header marks, but loads no data. State 0 is unsorted, 1 ascending,
// 2 descending. Column -1 and state 0 always go together: a call with column 3 and state 0 stores
// -1 and 0.
void TFormPfBasis::SetSortierung(int spalte, int zustand)
{
    m_sortSpalte = zustand == 0 ? -1 : spalte;
    m_sortZustand = m_sortSpalte < 0 ? 0 : zustand;
    for (int c = 0; c < Grid->ColCount(); ++c)
        Grid->SetSortState(c, c == m_sortSpalte ? m_sortZustand : 0);
}

// Ascending, descending, then the list's own order again.
void TFormPfBasis::TitelKlick(int spalte)
{
    if (spalte < 0 || spalte >= Grid->ColCount())
        return;
    // Repeated clicks on one column give 1, 2, 0. State 0 also resets the column to -1, so the
    // fourth click counts as a new column and starts at 1 again. Another column starts at 1 at
    // once.
    SetSortierung(spalte, spalte == m_sortSpalte ? (m_sortZustand + 1) % 3 : 1);
    SortiertNeuLaden();
}

// The page passes its own anchor so that the link to itself is shown disabled. The anchors here
// must match the ones GemeinsamerLink compares, or a click does nothing.
void TFormPfBasis::PortfolioAbschnitt(shell::TObjArbeitsbereich& w, const QString& eigenerAnker)
{
    static const char* const links[][2] = {{"mVermögensübersicht", "Vermögensübersicht"}, {"mOrderhistory", "Orderhistory"},
                                           {"mWertpapiere", "Wertpapiere"},                {"mDevisen", "Devisen"},
                                           {"mRealisierteGewinne", "Realisierte Gewinne"}, {"mSpesenübersicht", "Spesenübersicht"}};
    w.AddItemEx(-1, QString(), QStringLiteral("Portfolio"), true, 0);
    for (const auto& l : links) {
        const QString anker = QString::fromUtf8(l[0]);
        w.AddItemEnabled(0, anker, QString::fromUtf8(l[1]), true, anker != eigenerAnker);
    }
}

void TFormPfBasis::ExportUndAnsicht(shell::TObjArbeitsbereich& w)
{
    w.AddItemEx(-1, QString(), QStringLiteral("Export"), true, 0);
    w.AddItem(60, QStringLiteral("mExcel"), QStringLiteral("Excel-Datei erstellen"), true);
    w.AddItem(61, QStringLiteral("mHTML"), QStringLiteral("HTML-Datei erstellen"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    // This anchor is answered in BehandleLink, not in GemeinsamerLink, because it needs the page's
    // own callback for loading the standard view.
    w.AddItem(0, QStringLiteral("NoSorting"), QStringLiteral("Standardansicht"), true);
}

void TFormPfBasis::NeuAnzeigen() { ShowPage(AktDepotID()); }

// The flags only enable or disable the two links. GemeinsamerLink does not know either anchor, so
// a page that offers them has to answer them in its own handler.
void TFormPfBasis::AktualisierungAbschnitt(shell::TObjArbeitsbereich& w, bool kurse, bool assets)
{
    w.AddItemEx(-1, QString(), QStringLiteral("Aktualisierung"), true, 0);
    w.AddItemEnabled(93, QStringLiteral("mKursaktualisierung"), QStringLiteral("Kursaktualisierung"), true, kurse);
    w.AddItemEnabled(0, QStringLiteral("mKorvaniBoerseAktual"), QStringLiteral("Korvani Börse-Aktual."), true, assets);
}

// Ends the build-up of the work area, since it also sets the title and renders. A page adds its
// own sections between NeuerArbeitsbereich and this call.
void TFormPfBasis::Abschluss(shell::TObjArbeitsbereich& w, const QString& druckLink, const QString& titel)
{
    w.AddItemEx(-1, QString(), QStringLiteral("Drucken"), true, 0);
    w.AddItem(46, QStringLiteral("mDrucken"), druckLink, true);
    ExportUndAnsicht(w);
    w.SetTitle(titel);
    w.Render();
}

shell::TObjArbeitsbereich& TFormPfBasis::NeuerArbeitsbereich()
{
    shell::TObjArbeitsbereich& w = shell::TObjArbeitsbereich::Instance();
    // The work area is a single shared object and can outlive the page. The QPointer turns null
    // when the form is destroyed, and a later click is then reported as not handled.
    QPointer<TFormPfBasis> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->ArbeitsbereichKlick(anchor); }, this);
    w.SetHideIcons(false);
    return w;
}

// Needs the record key in field 0 and grid rows in the same order as the records of m_daten.
QList<int> TFormPfBasis::AusgewaehlteSchluessel() const
{
    QList<int> ids;
    QList<QModelIndex> zeilen = Grid->selectionModel()->selectedRows(0);
    // The selection model promises no order. With row 5 clicked before row 2, the keys still come
    // out as row 2, then row 5, so the first key is the topmost one.
    std::sort(zeilen.begin(), zeilen.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : zeilen)
        if (i.row() >= 0 && i.row() < m_daten.RecordCount())
            ids << m_daten.FieldAt(i.row(), 0).AsInteger();
    return ids;
}

// Keeps the place in the list across a new sort order. Only the topmost selected record is focused
// again; a multiple selection is not restored.
void TFormPfBasis::NeuSortiert(const std::function<void()>& fuelle, const std::function<bool(int schluessel)>& fokussiere)
{
    // Must be read before the refill, because ZeigeZeilen replaces the records and clears the
    // selection.
    const QList<int> gewaehlt = AusgewaehlteSchluessel();
    fuelle();
    if (!gewaehlt.isEmpty())
        fokussiere(gewaehlt.first());
}

// Replaces the rows of the grid. The callback only appends records; the field definitions, the
// refresh of the model and the locking of the grid are handled here.
void TFormPfBasis::ZeigeZeilen(const std::function<void(TVXDataSet&)>& fuelle)
{
    controls::GridUpdateLock(true, *Grid);
    // Copied before Clear and put back after it, so the callback finds the same fields to write
    // to.
    const auto felder = m_daten.fields;
    m_daten.Clear();
    m_daten.fields = felder;
    fuelle(m_daten);
    m_daten.Loaded();
    Grid->DataModel()->Refresh();
    // Selected row numbers would now point at other records, and a delete would then hit the wrong
    // orders.
    Grid->selectionModel()->clearSelection();
    controls::GridUpdateLock(false, *Grid);
}

// Paints over a cell that the grid has already drawn, so background, font and alignment all have
// to be set again here.
void TFormPfBasis::ZeichneZellText(QPainter* p, int col, int row, const QRect& rect, const QColor& farbe, bool fett) const
{
    const QString text = Grid->model()->index(row, col).data().toString();
    // The stripes count from the first visible row, not from row 0. With row 5 at the top, row 7
    // is number 2, even, and gets Color2. rowAt gives -1 when no row is there, which max turns
    // into 0.
    const int sichtbar = row - std::max(0, Grid->rowAt(0));
    p->fillRect(rect, Grid->MultiColor() ? (sichtbar % 2 == 0 ? Grid->Color2() : Grid->Color1()) : Grid->Color());
    QFont f = Grid->font();
    f.setBold(fett);
    p->setFont(f);
    p->setPen(farbe);
    const bool rechts = Grid->model()->index(row, col).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
    p->drawText(rect.adjusted(2, 2, -2, -2), (rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, text);
}

// Installs the draw handler of the grid and so replaces an earlier one. The columns are grid
// indexes, to be worked out after the columns are set up.
void TFormPfBasis::VerlustInRot(std::vector<int> spalten)
{
    Grid->OnDrawCell = [this, spalten = std::move(spalten)](QPainter* p, int col, int row, const QRect& rect, bool markiert) {
        // Selected rows keep their highlight colours, even for losses.
        if (markiert || std::find(spalten.begin(), spalten.end(), col) == spalten.end())
            return;
        // Tests the displayed text, not the number, and finds a minus anywhere in it. A text or
        // date column with a hyphen would turn red too, so only amount columns belong in the list.
        if (Grid->model()->index(row, col).data().toString().contains(QLatin1Char('-')))
            ZeichneZellText(p, col, row, rect, QColor(192, 0, 0), false);
    };
}

// Returns false, after a message, when no update service is registered. Otherwise it runs the
// update for the current depot, reloads the page and then brings the balance up to date.
bool TFormPfBasis::BoerseAbgleichen(const std::function<void()>& neuLaden)
{
    const auto& boerse = shell::ShellDienste().UpdateDepotAusBoerse;
    if (!boerse) {
        MsgBox(QString(shell::kNichtVerfuegbar) + QStringLiteral("Korvani Börse-Aktualisierung"), mtInformation, mbOk);
        return false;
    }
    controls::GridUpdateLock(true, *Grid);
    boerse(AktDepotID());
    controls::GridUpdateLock(false, *Grid);
    neuLaden();
    // The update may have added or changed orders: the balance follows them on every page.
    UpdateDepotstand(AktDepotID());
    return true;
}

// Asks for orders of any depot, as the query has no depot filter. Without a database the answer is
// false.
bool TFormPfBasis::HatTransaktionen()
{
    if (!GlobalDatabase)
        return false;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    const bool da = entities::OpenBound(q.get(), QStringLiteral("SELECT DOID FROM DepotOrder"), {});
    q->Close();
    return da;
}

controls::TColumn TFormPfBasis::Spalte(const QString& feld, const QString& titel, int breite, const QString& format, bool rechts)
{
    controls::TColumn col;
    col.FieldName = feld;
    col.Caption = titel;
    col.Width = breite;
    col.Format = format;
    // AlignmentSet is set only together with Right; otherwise both fields keep the defaults of
    // TColumn.
    if (rechts) {
        col.Alignment = controls::TTextAlign::Right;
        col.AlignmentSet = true;
    }
    return col;
}

// Handles a new choice of depot for a page that shows one account type. Choosing the current depot
// again does nothing.
void TFormPfBasis::WechsleDepot(int depot, int kontoTyp, const std::function<void(int)>& andereArt)
{
    if (depot == AktDepotID())
        return;
    // AktDepotID returns a reference, so this changes the depot for all readers. It comes before
    // the page is opened, because links and deletes work on this value.
    AktDepotID() = depot;
    auto* k = Konten();
    // Depot 0 means all depots and stays on this kind of page. A depot of another type is passed
    // to andereArt, which has to open the page that fits.
    if (depot != 0 && k && k->GetKontoTypByID(depot) != kontoTyp)
        andereArt(depot);
    else
        ShowPage(depot);
}

// The keys in column 0 must be order numbers here, as they go straight to LoescheOrders. An empty
// selection ends without a question.
void TFormPfBasis::LoescheAusgewaehlteOrders(const QString& liste, const QString& fehlerKopf, const std::function<void(int fokus)>& neuLaden)
{
    const QList<int> ids = AusgewaehlteSchluessel();
    if (ids.isEmpty())
        return;
    if (MsgBox(liste + (ids.size() == 1 ? QStringLiteral(": soll der markierte Eintrag gelöscht werden?")
                                        : QStringLiteral(": sollen die markierten Einträge gelöscht werden?")),
               mtConfirmation, mbYesNo) != mrYes)
        return;
    const shell::TWarteCursor warten;
    try {
        int fokus = 0;
        QString fehler;
        if (!LoescheOrders(AktDepotID(), ids, fokus, fehler))
            MsgBox(fehler, mtError, mbOk);
        // Runs after a reported failure as well, so the grid shows what is stored. fokus stays 0
        // unless LoescheOrders sets it.
        neuLaden(fokus);
    } catch (const std::exception& e) {
        MsgBox(fehlerKopf + QStringLiteral(": Löschfehler!\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
}

// Returns false only for an unknown anchor. A cancelled print still counts as handled, because the
// result of DruckeListe is not used.
bool TFormPfBasis::GemeinsamerLink(const QString& anchor)
{
    // The umlaut takes two bytes in UTF-8. QLatin1String would read them as two characters and the
    // comparison would never match.
    if (anchor == QString::fromUtf8("mVermögensübersicht"))
        ShowPortfolioPage(AktDepotID());
    else if (anchor == QLatin1String("mOrderhistory"))
        ShowOrderHistSeite(AktDepotID());
    else if (anchor == QLatin1String("mWertpapiere"))
        ShowDepotSeite(AktDepotID());
    else if (anchor == QLatin1String("mDevisen"))
        ShowDevisenSeite(AktDepotID());
    else if (anchor == QLatin1String("mRealisierteGewinne"))
        ShowRealGewinnSeite(AktDepotID());
    else if (anchor == QString::fromUtf8("mSpesenübersicht"))
        ShowSpesenSeite(AktDepotID());
    else if (anchor == QLatin1String("mExcel"))
        ExportGrid(false);
    else if (anchor == QLatin1String("mHTML"))
        ExportGrid(true);
    else if (anchor == QLatin1String("mDrucken"))
        DruckeListe();
    else
        return false;
    return true;
}

// The page's own handler comes first and can therefore override a shared link. nachher runs only
// for an anchor that somebody knew.
bool TFormPfBasis::BehandleLink(const QString& anchor, const std::function<bool()>& eigen, const std::function<void()>& standard,
                                const std::function<void()>& nachher)
{
    bool bekannt = true;
    try {
        // Left empty on purpose: eigen has already done the work, and bekannt stays true.
        if (eigen()) {
        } else if (anchor == QLatin1String("NoSorting")) {
            SetSortierung(-1, 0);
            // The cleared state is saved before the reload; a reload that calls LadeSortierung
            // would otherwise bring the old sort back.
            SpeichereSortierung();
            standard();
        } else
            bekannt = GemeinsamerLink(anchor);
        if (bekannt && nachher)
            nachher();
    } catch (const std::exception& e) {
        // An exception ends here in the log. bekannt is still true at this point, so the click
        // counts as handled.
        LogException(e, objectName() + QStringLiteral(".OnAnchor"));
    }
    return bekannt;
}

// Saved under the page's TabellenName; LadeSortierung must use the same name and the same 0 to
// find it again.
void TFormPfBasis::SpeichereSortierung()
{
    if (TDzoBerichte* b = Berichte())
        controls::SaveTableSort(*b, 0, TabellenName(), Grid);
}

// Restores the saved column and direction but does not load rows, so it belongs before the page is
// filled.
void TFormPfBasis::LadeSortierung()
{
    TDzoBerichte* b = Berichte();
    QString spalte;
    int richtung = 0;
    if (!b || !b->LoadTableSort(0, TabellenName(), spalte, richtung) || richtung == 0) {
        SetSortierung(-1, 0);
        return;
    }
    const int c = SpalteVon(spalte);
    // A negative stored direction becomes state 2, a positive one state 1. If the saved column no
    // longer exists, c is -1 and the list opens unsorted.
    SetSortierung(c, c < 0 ? 0 : richtung < 0 ? 2 : 1);
}

void TFormPfBasis::ZeigeDepot(int depotId)
{
    TDzoKontoIntern* k = Konten();
    const QString name = depotId != 0 && k ? k->GetKontonameByID(depotId) : QString();
    // A depot whose name is not found is labelled like depot 0, as all depots.
    cbAuswahl->setText(depotId == 0 || name.isEmpty() ? QStringLiteral("alle Depots") : name);
    const QString blz = depotId != 0 && k ? k->GetBLZByID(depotId) : QString();
    const QString bank = blz.isEmpty() ? QString() : shell::GetBankname(blz);
    const QPixmap logo = BankIcon(depotId);
    // The label shows either the logo or, without one, the bank name, so the previous depot's
    // content is removed first.
    ImageBank->clear();
    if (!logo.isNull())
        ImageBank->setPixmap(logo);
    else
        ImageBank->setText(bank);
    ImageBank->setToolTip(bank);
}

// Builds the menu from scratch at each call: clear() deletes the old actions along with their
// connections.
void TFormPfBasis::FuelleDepotMenu()
{
    PopupMenuDepots->clear();
    if (!GlobalDatabase)
        return;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // A depot gets its report row when its history is first shown; the menu lists every securities depot before that too.
    QList<int> depots;
    if (entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp=:t ORDER BY KontoID"),
                            {entities::BindInt(QStringLiteral("t"), KontoTyp::Wertpapierdepot)}))
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            depots << q->GetDataSet()->FieldAt(r, 0).AsInteger();
    // The depot numbers are copied out and the query is closed before DepotBerichtID runs, and q
    // is then reused for the report list.
    q->Close();
    for (int depot : depots)
        DepotBerichtID(depot);
    if (!entities::OpenBound(q.get(),
                             QStringLiteral("SELECT BerichtID, BerichtTyp, BerichtTitel FROM Berichte WHERE (Berichttyp=4) or (BerichtID=30) or "
                                            "(BerichtID=31) or (BerichtID=32) or (BerichtID=21) or (BerichtID=38) or (BerichtID=39) "
                                            "ORDER BY Berichttyp desc, Berichttitel"),
                             {})) {
        q->Close();
        return;
    }
    const TVXDataSet* d = q->GetDataSet();
    bool trenner = false;
    for (int r = 0; r < d->RecordCount(); ++r) {
        const int id = d->FieldAt(r, 0).AsInteger();
        const QString titel = d->FieldAt(r, 2).AsString();
        if (d->FieldAt(r, 1).AsInteger() == 4 && !trenner) {
            trenner = true;
            // The query names six reports by number. Those six and two depots make 8 rows, so a
            // separator goes before the first row of type 4; with 6 rows or fewer there is none.
            if (d->RecordCount() > 6)
                PopupMenuDepots->addSeparator();
        }
        // Only the menu text changes. The logo lookup below still uses the stored title, which for
        // type 4 has to equal the account name.
        const QString text = titel == QStringLiteral("Orderhistory aller Depots") ? QStringLiteral("Orderhistory")
                             : titel == QStringLiteral("Vermögensübersicht")     ? QStringLiteral("Vermögensübersicht aller Depots")
                                                                                 : titel;
        QAction* a = PopupMenuDepots->addAction(text);
        if (d->FieldAt(r, 1).AsInteger() == 4)
            if (TDzoKontoIntern* k = Konten())
                if (const QPixmap logo = BankIcon(k->GetKontoIDByName(titel)); !logo.isNull())
                    a->setIcon(QIcon(logo));
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id] { DepotMenuKlick(id); });
    }
    q->Close();
}

// The sort is saved first because the choice may lead to another page. The menu is only opened
// here; FuelleDepotMenu must have filled it.
void TFormPfBasis::btnAuswahlClick()
{
    SpeichereSortierung();
    PopupMenuDepots->popup(cbAuswahl->mapToGlobal(QPoint(0, cbAuswahl->height())));
}

void TFormPfBasis::DepotMenuKlick(int berichtId)
{
    // These report numbers come from the query in FuelleDepotMenu. They switch the kind of page
    // and keep the depot; other numbers, 31 among them, are looked up as a depot report below.
    switch (berichtId) {
    case 21: ShowOrderHistSeite(AktDepotID()); return;
    case 30: ShowDepotSeite(AktDepotID()); return;
    case 32: ShowDevisenSeite(AktDepotID()); return;
    case 38: ShowRealGewinnSeite(AktDepotID()); return;
    case 39: ShowSpesenSeite(AktDepotID()); return;
    default: break;
    }
    TDzoBerichte* b = Berichte();
    const int depot = b ? b->GetDepotKontoID(berichtId) : 0;
    if (depot == AktDepotID())
        return;
    AktDepotID() = depot;
    // The page of the chosen depot's kind; without a depot all depots of the kind shown.
    ShowPortfolioPage(depot);
}

// Shows one totals cell per grid column, in grid order. The row is created at the first call and
// then reused; widths, hidden columns and texts are set again each time, so call it after the
// grid's columns have changed.
void TFormPfBasis::SetzeFooterZeile(const QStringList& zellen)
{
    if (!FooterZeile) {
        FooterZeile = new QTableWidget(1, Grid->ColCount(), PanelForm);
        FooterZeile->setObjectName(QStringLiteral("FooterZeile"));
        FooterZeile->horizontalHeader()->hide();
        FooterZeile->setEditTriggers(QAbstractItemView::NoEditTriggers);
        FooterZeile->setSelectionMode(QAbstractItemView::NoSelection);
        FooterZeile->setFocusPolicy(Qt::NoFocus);
        FooterZeile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FooterZeile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Room for exactly one row: a 30 pixel row with a 1 pixel frame gives 32.
        FooterZeile->setFixedHeight(FooterZeile->verticalHeader()->defaultSectionSize() + 2 * FooterZeile->frameWidth());
        FooterZeile->verticalHeader()->setVisible(Grid->verticalHeader()->isVisible());
        // The row header takes the same width as in the grid, otherwise the totals would stand
        // beside their columns.
        FooterZeile->verticalHeader()->setFixedWidth(Grid->verticalHeader()->isVisible() ? Grid->verticalHeader()->width() : 0);
        if (auto* v = qobject_cast<QVBoxLayout*>(PanelForm->layout()))
            v->insertWidget(v->indexOf(Grid) + 1, FooterZeile);
        // The footer follows the grid when a column is resized or scrolled, never the other way
        // round. With FooterZeile as receiver the connections end when it is destroyed.
        connect(Grid->horizontalHeader(), &QHeaderView::sectionResized, FooterZeile, [this](int spalte, int, int breite) {
            FooterZeile->setColumnWidth(spalte, breite);
        });
        connect(Grid->horizontalScrollBar(), &QScrollBar::valueChanged, FooterZeile->horizontalScrollBar(), &QScrollBar::setValue);
    }
    FooterZeile->setColumnCount(Grid->ColCount());
    for (int c = 0; c < Grid->ColCount(); ++c) {
        FooterZeile->setColumnWidth(c, Grid->columnWidth(c));
        FooterZeile->setColumnHidden(c, Grid->isColumnHidden(c));
        // value(c) gives an empty text past the end of the list, so a shorter list just leaves the
        // last cells blank. setItem takes ownership and deletes the item it replaces.
        auto* item = new QTableWidgetItem(zellen.value(c));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        if (zellen.value(c).startsWith(QLatin1Char('-')))
            item->setForeground(QColor(192, 0, 0));
        FooterZeile->setItem(0, c, item);
    }
    // setValue is clamped to the range of the bar, so the range has to be copied first, or the
    // totals could stop short of the grid's scroll position.
    FooterZeile->horizontalScrollBar()->setRange(Grid->horizontalScrollBar()->minimum(), Grid->horizontalScrollBar()->maximum());
    FooterZeile->horizontalScrollBar()->setValue(Grid->horizontalScrollBar()->value());
    FooterZeile->show();
}

void TFormPfBasis::ExportGrid(bool html, const controls::TExportHooks& hooks) { controls::ExportGridToFile(*Grid, html, hooks); }

QString TFormPfBasis::DruckTitel() const { return Kopf->text() + QStringLiteral(" (") + cbAuswahl->text() + QStringLiteral(")"); }

// Renders the grid as an HTML table on the given printer, using the displayed texts of the model.
// Captions, cells and totals are escaped, so a name with < or & prints as typed.
void TFormPfBasis::DruckeAuf(QPrinter& drucker)
{
    QString html = QStringLiteral("<h3>") + DruckTitel().toHtmlEscaped() + QStringLiteral("</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>");
    const QAbstractItemModel* m = Grid->model();
    // Collected once and used for headings, rows and totals, which keeps them aligned when columns
    // are hidden.
    std::vector<int> spalten;
    for (int c = 0; c < Grid->ColCount(); ++c)
        if (Grid->ColVisible(c)) {
            spalten.push_back(c);
            html += QStringLiteral("<th>") + Grid->ColumnCaption(c).toHtmlEscaped() + QStringLiteral("</th>");
        }
    html += QStringLiteral("</tr>");
    for (int r = 0; m && r < m->rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c : spalten)
            html += QStringLiteral("<td>") + m->data(m->index(r, c), Qt::DisplayRole).toString().toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    // isHidden is true only for a widget hidden itself, not for one whose window is not shown, so
    // the totals also print while the page is off screen.
    if (FooterZeile && !FooterZeile->isHidden()) {
        html += QStringLiteral("<tr>");
        for (int col : spalten)
            html += QStringLiteral("<td><b>") + (FooterZeile->item(0, col) ? FooterZeile->item(0, col)->text().toHtmlEscaped() : QString()) +
                    QStringLiteral("</b></td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    // The footer label holds markup of its own: printed as text, never as escaped tags.
    if (!LabelFooter->isHidden())
        html += QStringLiteral("<p>") + QTextDocumentFragment::fromHtml(LabelFooter->text()).toPlainText().toHtmlEscaped() + QStringLiteral("</p>");
    // Set here again after the dialog in DruckeListe, so landscape holds whatever was chosen
    // there.
    drucker.setPageOrientation(QPageLayout::Landscape);
    QTextDocument doc;
    QFont schrift = doc.defaultFont();
    schrift.setPointSize(7);
    doc.setDefaultFont(schrift);
    doc.setHtml(html);
    doc.print(&drucker);
}

// Returns false when no printer was chosen, and then nothing is printed.
bool TFormPfBasis::DruckeListe()
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPageOrientation(QPageLayout::Landscape);
    if (!shell::DruckerWaehlen(drucker, this))
        return false;
    controls::GridUpdateLock(true, *Grid);
    DruckeAuf(drucker);
    controls::GridUpdateLock(false, *Grid);
    return true;
}

} // namespace px::securities
