/*
 * Runs the page that lists the booking rules and lets the user create, edit, delete, copy and
 * reorder them. LoadRegeln reads the rules into m_zeilen; ZeigeZeilen sorts these and writes them
 * to m_daten, the data set the grid shows, so a grid row number doubles as an index into m_zeilen.
 * Commands come from the work area's anchors, a double click or the Delete key; they change the
 * rules through the global TDzoRegeln and then reload the list. Afterwards the work area is built
 * again, because the items it enables depend on the selection. Deleting, copying and moving each
 * run in one transaction.
 */
#include "bookings/rules/frmRegeln.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "bookings/rules/frmRegelEingabe.h"
#include "controls/grids/GridLayouts.h"
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/rules/uDzoRegeln.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace px::bookings {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormRegeln, &TFormRegeln::FormPanel>;

// The fields of the page's copy of the rule list; the grid's columns show the last three.
std::vector<TVXFieldDef> Felder()
{
    // The order is a contract with ZeigeZeilen, which adds the six values of a row by position.
    // Aktiv is a string here although the rule list delivers a number, because the grid shows it
    // as words.
    return {{QStringLiteral("RegelID"), TFieldType::ftInteger, 0},   {QStringLiteral("SortID"), TFieldType::ftInteger, 0},
            {QStringLiteral("SystemRegel"), TFieldType::ftInteger, 0}, {QStringLiteral("Benennung"), TFieldType::ftString, 0},
            {QStringLiteral("KtoName"), TFieldType::ftString, 0},     {QStringLiteral("Aktiv"), TFieldType::ftString, 0}};
}

// Can be null, so callers test the result before they use it.
TDzoRegeln* Regeln() { return GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln); }

// The grid: Delete removes, Ctrl+A selects all rows.
class TRegelGrid : public controls::TOutLookDBGrid {
public:
    using TOutLookDBGrid::TOutLookDBGrid;
    // While this is empty, the Delete key goes to the base grid.
    std::function<void()> OnEntf;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Delete together with a modifier is not taken as the command and goes to the base grid.
        if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier && OnEntf) {
            OnEntf();
            return;
        }
        if (e->matches(QKeySequence::SelectAll)) {
            PushCursor(Qt::WaitCursor);
            selectAll();
            PopCursor();
            return;
        }
        TOutLookDBGrid::keyPressEvent(e);
    }
};

} // namespace

TFormRegeln::TFormRegeln(QWidget* parent) : TPXForm(QStringLiteral("FormRegeln"), parent)
{
    Page::Register(this);
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("FormPanel"), QStringLiteral("Regelverwaltung"));
    FormPanel = frame.Panel;
    m_kopf = frame.Heading;
    QVBoxLayout* v = frame.Column;

    // The data set has its fields, still without rows, before SetDataSet ties the columns to them
    // by name.
    m_daten.fields = Felder();
    m_daten.Loaded();
    auto* grid = new TRegelGrid(FormPanel);
    DBGridRegeln = grid;
    DBGridRegeln->setObjectName(QStringLiteral("DBGridRegeln"));
    DBGridRegeln->SetOptions(controls::dgTitles | controls::dgColumnResize | controls::dgColLines | controls::dgRowLines | controls::dgRowSelect |
                             controls::dgMultiSelect | controls::dgAlwaysShowSelection);
    // Column IDs 0 to 2 are the ones the stored layout names.
    const auto spalte = [](const char* feld, const char* titel, int id) {
        controls::TColumn c;
        c.FieldName = QString::fromLatin1(feld);
        c.Caption = QString::fromLatin1(titel);
        c.Width = 100;
        c.Id = id;
        return c;
    };
    DBGridRegeln->SetDataSet(&m_daten, {spalte("Benennung", "Benennung", 0), spalte("KtoName", "Kontoname", 1), spalte("Aktiv", "Aktiv", 2)});
    DBGridRegeln->SetBeOutlook(true);
    controls::KeepDesignedLayout(*DBGridRegeln);
    Einfaerben();
    v->addWidget(DBGridRegeln, 1);
    grid->OnEntf = [this] {
        // The work area has to be rebuilt here by hand; OnAnchor does it only for commands that
        // come in as anchors.
        Loeschen();
        BaueArbeitsbereich();
    };
    connect(DBGridRegeln, &QAbstractItemView::doubleClicked, this, [this] {
        Bearbeiten();
        BaueArbeitsbereich();
    });
    connect(DBGridRegeln, &controls::TOutLookDBGrid::TitleClick, this, &TFormRegeln::TitelKlick);
    connect(DBGridRegeln->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The work area is shared with other pages. Without this test a selection change in the
        // hidden grid would replace the menu of the page on show.
        if (FormPanel->isVisible())
            BaueArbeitsbereich();
    });
    // The work area's menu of this page.
    DBGridRegeln->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridRegeln, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // For a scroll area Qt reports the position in viewport coordinates, so it is the viewport
        // that maps it, not the grid. Mapping from the grid would shift the menu by the height of
        // the titles.
        if (QMenu* m = TObjArbeitsbereich::Instance().ContextMenu(); m && !m->isEmpty())
            m->popup(DBGridRegeln->viewport()->mapToGlobal(p));
    });
}

TFormRegeln::~TFormRegeln() { Page::Unregister(this); }

void TFormRegeln::ShowPage(int kontoFilter)
{
    // Must come first: RegisterPage stores this filter in the history and LoadRegeln queries with
    // it.
    m_konto = kontoFilter;
    SetCurrentFormName(QStringLiteral("FormRegeln"));
    if (GlobalDatabase) {
        controls::LoadGridFromDB(*GlobalDatabase, *DBGridRegeln, kLayoutZeile);
        // The list opens in the order of application, which decides which rule wins; a sort by a
        // column lasts for the visit.
        controls::ClearGridSort(*DBGridRegeln);
    }
    RegisterPage();
    // Sorts by the grid's sort state, so the stored layout must be loaded and its sort cleared
    // before this.
    LoadRegeln();
    if (!m_zeilen.empty() && Ausgewaehlt().isEmpty())
        Waehle(m_zeilen.front().id);
    BaueArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Regelverwaltung"));
}

void TFormRegeln::RegisterPage()
{
    // The entry keeps the account filter as its parameter. Going back in the history hands it to
    // the callback, which shows the page with the same filter again.
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Automatismen"), [](qintptr p) { Page::Show(int(p)); });
    h.SetParam(m_konto);
    h.AddHistory(FormPanel);
}

void TFormRegeln::Einfaerben()
{
    // Even rows, odd rows and the selection in the program's colours; the grid bands the rows it
    // shows as Color2 (first) and Color1.
    QColor schrift;
    DBGridRegeln->SetColor2(GetGridRowColor(0, false, schrift));
    DBGridRegeln->SetColor1(GetGridRowColor(1, false, schrift));
    // Each call overwrites schrift. The call for the selected row must stay the last one, since
    // SetHighTextColor takes the font colour it leaves behind.
    DBGridRegeln->SetHighBackColor(GetGridRowColor(0, true, schrift));
    DBGridRegeln->SetHighTextColor(schrift);
}

// Replaces m_zeilen with the rules of the current account filter and shows them. Without a rule
// object or a result list the page ends up empty.
void TFormRegeln::LoadRegeln()
{
    m_zeilen.clear();
    if (TDzoRegeln* r = Regeln()) {
        TVXDataSet* d = r->QtRegelListe(m_konto);
        for (int i = 0; d && i < d->RecordCount(); ++i) {
            d->MoveTo(i);
            TZeile z;
            z.id = d->FieldByName(QStringLiteral("RegelID")).AsInteger();
            z.sortId = d->FieldByName(QStringLiteral("SortID")).AsInteger();
            z.system = d->FieldByName(QStringLiteral("SystemRegel")).AsInteger() != 0;
            z.aktiv = d->FieldByName(QStringLiteral("Aktiv")).AsInteger() != 0;
            z.name = d->FieldByName(QStringLiteral("Benennung")).AsString();
            z.konto = d->FieldByName(QStringLiteral("KtoName")).AsString();
            m_zeilen.push_back(std::move(z));
        }
    }
    ZeigeZeilen();
}

void TFormRegeln::ZeigeZeilen()
{
    // Both calls translate grid rows to ids through m_zeilen, so they must run before the sort;
    // afterwards the same row number would name another rule.
    const int aktuell = AktuelleID();
    const QList<int> auswahl = Ausgewaehlt();
    // Rows come in the order of application; a sorted column orders them by its text, rules of the
    // same text keep that order.
    int spalte = -1, richtung = 0;
    // SortState is 0 for unsorted and 2 for descending; another value sorts ascending. If several
    // columns carried a state, the last one would win.
    for (int c = 0; c < DBGridRegeln->ColCount(); ++c)
        if (DBGridRegeln->SortState(c) != 0) {
            spalte = c;
            richtung = DBGridRegeln->SortState(c);
        }
    const QString feld = spalte >= 0 ? DBGridRegeln->ColumnFieldName(spalte) : QString();
    const auto text = [&feld](const TZeile& z) {
        if (feld == QLatin1String("KtoName"))
            return z.konto;
        if (feld == QLatin1String("Aktiv"))
            return z.aktiv ? QStringLiteral("Aktiviert") : QStringLiteral("Nicht aktiviert");
        return z.name;
    };
    // Case is ignored, and only the text comparison is reversed for a descending sort. With Aktiv
    // at state 2, "Nicht aktiviert" comes before "Aktiviert", yet within each group the rules
    // still run from the lowest SortID up, with the id deciding between equal SortIDs.
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [&](const TZeile& a, const TZeile& b) {
        if (!feld.isEmpty()) {
            const int v = QString::localeAwareCompare(text(a).toLower(), text(b).toLower());
            if (v != 0)
                return richtung == 2 ? v > 0 : v < 0;
        }
        return a.sortId != b.sortId ? a.sortId < b.sortId : a.id < b.id;
    });

    m_daten.Clear();
    m_daten.fields = Felder();
    for (const TZeile& z : m_zeilen) {
        m_daten.AddInt(z.id);
        m_daten.AddInt(z.sortId);
        m_daten.AddInt(z.system ? 1 : 0);
        m_daten.AddText(QString(z.name));
        m_daten.AddText(QString(z.konto));
        m_daten.AddText(z.aktiv ? QStringLiteral("Aktiviert") : QStringLiteral("Nicht aktiviert"));
    }
    m_daten.Loaded();
    // The model must know the new rows before the indexes below are asked for.
    DBGridRegeln->DataModel()->Refresh();

    // The selection follows its rules to their new rows, in one change.
    QItemSelectionModel* sel = DBGridRegeln->selectionModel();
    QItemSelection neu;
    for (int row = 0; row < Zeilen(); ++row) {
        const QModelIndex i = DBGridRegeln->model()->index(row, 0);
        if (m_zeilen[size_t(row)].id == aktuell)
            sel->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
        if (auswahl.contains(m_zeilen[size_t(row)].id))
            neu.select(i, i);
    }
    // Only first cells were collected; the Rows flag widens them to whole rows. Ausgewaehlt
    // depends on that, because selectedRows reports only rows that are selected in full.
    sel->select(neu, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    DBGridRegeln->viewport()->update();
}

void TFormRegeln::TitelKlick(int spalte)
{
    if (spalte < 0 || spalte >= DBGridRegeln->ColCount())
        return;
    // Clicks on one column run through 0, 1, 2 and back to 0, which is the order of application
    // again. The next state is worked out before the sort is cleared; read afterwards, the
    // column's state would be lost and a second click could not reach descending.
    const int neu = (DBGridRegeln->SortState(spalte) + 1) % 3;
    controls::ClearGridSort(*DBGridRegeln);
    DBGridRegeln->SetSortState(spalte, neu);
    ZeigeZeilen();
}

void TFormRegeln::SpeichereLayout()
{
    if (GlobalDatabase)
        controls::SaveGridToDB(*GlobalDatabase, *DBGridRegeln, kLayoutZeile);
}

// Brings back the default layout, then saves it without a sort and orders the rows anew, so that
// grid and stored layout agree. Does nothing without a database.
void TFormRegeln::Standardansicht()
{
    if (!GlobalDatabase)
        return;
    controls::ResetGridLayout(*GlobalDatabase, *DBGridRegeln, kLayoutZeile, [](int zeile) {
        if (auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
            b->ResetToDefaults(1, zeile, 0);
    });
    controls::ClearGridSort(*DBGridRegeln);
    SpeichereLayout();
    ZeigeZeilen();
}

// The ids come in the order of the selection model, which need not be that of the list. Rows
// beyond Zeilen() are dropped: if the last of five rules was deleted, the grid still has row 4
// selected while m_zeilen already holds only four entries.
QList<int> TFormRegeln::Ausgewaehlt() const
{
    QList<int> ids;
    for (const QModelIndex& i : DBGridRegeln->selectionModel()->selectedRows(0))
        if (i.row() >= 0 && i.row() < Zeilen())
            ids << RegelIdIn(i.row());
    return ids;
}

// The id of the row with the focus, which need not be selected; 0 means there is none.
int TFormRegeln::AktuelleID() const
{
    const QModelIndex i = DBGridRegeln->currentIndex();
    return i.isValid() && i.row() < Zeilen() ? RegelIdIn(i.row()) : 0;
}

// Makes the rule the only selected one and the current one. If it is not in the list, the result
// is false and the selection stays as it was.
bool TFormRegeln::Waehle(int regelId)
{
    for (int row = 0; row < Zeilen(); ++row)
        if (RegelIdIn(row) == regelId) {
            DBGridRegeln->selectionModel()->clearSelection();
            DBGridRegeln->setCurrentIndex(DBGridRegeln->model()->index(row, 0));
            DBGridRegeln->selectRow(row);
            return true;
        }
    return false;
}

void TFormRegeln::BaueArbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormRegeln> self(this);
    // The work area can keep this callback longer than the page lives. The guarded pointer then is
    // null and the anchor counts as not handled.
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    const QList<int> sel = Ausgewaehlt();
    const bool einzeln = sel.size() == 1;
    bool erste = false, letzte = false;
    // With none or several rules selected both flags stay false, and einzeln alone disables the
    // two priority items. With the first of three rules selected, raising is disabled and lowering
    // enabled.
    if (einzeln && Regeln())
        Regeln()->IsErsteOderLetzte(sel.first(), erste, letzte);
    w.AddItemEx(-1, QString(), QStringLiteral("Regeln"), true, 0);
    w.AddItemEnabled(40, QStringLiteral("m_Neueregel"), QStringLiteral("Neu"), true, true);
    w.AddItemEnabled(43, QStringLiteral("m_Bearbeiten"), QStringLiteral("Bearbeiten"), true, einzeln);
    w.AddItemEnabled(44, QStringLiteral("m_löschen"), QStringLiteral("Löschen"), true, !sel.isEmpty());
    w.AddItemEnabled(0, QStringLiteral("m_kopieren"), QStringLiteral("Kopieren"), true, !sel.isEmpty());
    w.AddItemEx(-1, QString(), QStringLiteral("Verwaltung"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("m_PrioPlus"), QStringLiteral("Priorität erhöhen"), true, einzeln && !erste);
    w.AddItemEnabled(0, QStringLiteral("m_PrioMinus"), QStringLiteral("Priorität verringern"), true, einzeln && !letzte);
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("m_Standardansicht"), QStringLiteral("Standardansicht"), true, true);
    w.Render();
}

// Returns true when the anchor was one of this page's commands, even if the command had nothing to
// do or the user cancelled it.
bool TFormRegeln::OnAnchor(const QString& anchor)
{
    // The items are registered in mixed case, so the comparisons below use lower case. The anchor
    // with the umlaut needs QStringLiteral, as QLatin1String would read each byte of the UTF-8
    // letter as a character.
    const QString a = anchor.toLower();
    if (a == QLatin1String("m_hilfe_regeln"))
        return false;
    if (a == QLatin1String("m_neueregel")) {
        Neu();
    } else if (a == QLatin1String("m_bearbeiten")) {
        Bearbeiten();
    } else if (a == QStringLiteral("m_löschen")) {
        Loeschen();
    } else if (a == QLatin1String("m_kopieren")) {
        Kopieren();
    } else if (a == QLatin1String("m_prioplus") || a == QLatin1String("m_priominus")) {
        if (Ausgewaehlt().isEmpty())
            return true;
        Verschieben(a == QLatin1String("m_prioplus"));
    } else if (a == QLatin1String("m_standardansicht")) {
        Standardansicht();
    } else {
        return false;
    }
    // Only the rebuild is guarded: its failure is logged and the command still counts as handled.
    // An exception from the command itself passes on to the caller.
    try {
        BaueArbeitsbereich();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("FormRegeln.OnAnchor"));
    }
    return true;
}

void TFormRegeln::Neu()
{
    // The result is ignored; the list is reloaded after a cancel too.
    ExecRegelEingabe(0);
    LoadRegeln();
    WaehleFokus();
}

// Reduces the selection to one rule: the current one, or the first of the list if there is no
// current row. An empty list is left alone.
void TFormRegeln::WaehleFokus()
{
    const int id = AktuelleID();
    if (id != 0)
        Waehle(id);
    else if (!m_zeilen.empty())
        Waehle(m_zeilen.front().id);
}

void TFormRegeln::Bearbeiten()
{
    // Edits the current row, not the selection, so with several rows selected just the one with
    // the focus opens.
    const int id = AktuelleID();
    if (id == 0)
        return;
    ExecRegelEingabe(id);
    LoadRegeln();
}

// Asks first, then deletes the selected rules; system rules are switched off instead and stay in
// the list.
void TFormRegeln::Loeschen()
{
    const QList<int> sel = Ausgewaehlt();
    TDzoRegeln* r = Regeln();
    if (sel.isEmpty() || !r)
        return;
    if (MsgBox(QStringLiteral("Wollen Sie die Regeln wirklich löschen?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // Looked up in the loaded rows, so that the notice appears before the transaction starts and
    // no dialog keeps it open.
    const bool system = std::any_of(m_zeilen.begin(), m_zeilen.end(), [&sel](const TZeile& z) { return z.system && sel.contains(z.id); });
    if (system)
        MsgNichtMehrZeigen(QStringLiteral("Regeln"), QStringLiteral("Systemregeln können nicht gelöscht werden!\r\nDie Regel wird deaktiviert."), true);
    {
        // All or nothing: a failure leaves every selected rule as it was.
        TVXTransaction tx(GlobalDatabase);
        r->Refresh();
        for (int id : sel) {
            // A rule that has disappeared since the list was loaded is passed over, and the others
            // are still processed.
            if (!r->Seek(id))
                continue;
            if (r->GetSystemRegel()) {
                r->SetAktiv(false);
                r->Post();
            } else {
                r->Delete();
            }
        }
        tx.Commit();
    }
    r->Refresh();
    LoadRegeln();
    WaehleFokus();
}

// Works in two passes: all selected rules are read into kopien first, then written as new ones.
// Seek and New share the one rule object, so mixing the passes would move it away from the rule
// being read.
void TFormRegeln::Kopieren()
{
    const QList<int> sel = Ausgewaehlt();
    TDzoRegeln* r = Regeln();
    if (sel.isEmpty() || !r)
        return;
    struct TKopie {
        int typ, konto, e1;
        bool aktiv, system;
        QString t1, t2, t3, name, flag;
    };
    QList<TKopie> kopien;
    bool system = false;
    r->Refresh();
    for (int id : sel) {
        if (!r->Seek(id))
            continue;
        if (r->GetSystemRegel()) {
            system = true;
            continue;
        }
        kopien.push_back({r->GetTypNr(), r->GetKontoID(), r->GetE1(), r->GetAktiv(), r->GetSystemRegel(), r->GetT1(), r->GetT2(), r->GetT3(),
                          r->GetBenennung(), r->GetRegelFlag()});
    }
    if (system)
        MsgNichtMehrZeigen(QStringLiteral("Regeln"), QStringLiteral("Systemregeln können nicht kopiert werden!"), true);
    {
        TVXTransaction tx(GlobalDatabase);
        for (const TKopie& k : kopien) {
            // Asked for again for each copy, after the previous one was posted. A single value
            // taken before the loop would give all copies the same SortID.
            const int sort = r->GetNextSortID();
            r->New();
            r->SetSortID(sort);
            r->SetTypNr(k.typ);
            r->SetAktiv(k.aktiv);
            r->SetKontoID(k.konto);
            r->SetT1(k.t1);
            r->SetT2(k.t2);
            r->SetT3(k.t3);
            r->SetE1(k.e1);
            r->SetBenennung(k.name);
            // Comes out as false, since system rules were passed over while reading.
            r->SetSystemRegel(k.system);
            r->SetRegelFlag(k.flag);
            r->Post();
        }
        tx.Commit();
    }
    r->Refresh();
    LoadRegeln();
}

// Moves the one selected rule a place up or down in the order of application. Returns false when
// nothing moved: no selection, several rules selected, or MoveRegel declined.
bool TFormRegeln::Verschieben(bool hoch)
{
    const QList<int> sel = Ausgewaehlt();
    TDzoRegeln* r = Regeln();
    if (sel.isEmpty() || !r)
        return false;
    if (sel.size() > 1) {
        MsgBox(QStringLiteral("Bitte nur eine Regel auswählen!"), mtInformation, mbOk);
        return false;
    }
    bool bewegt = false;
    {
        // The two SortIDs change together or not at all.
        TVXTransaction tx(GlobalDatabase);
        r->Refresh();
        bewegt = r->MoveRegel(hoch, sel.first());
        tx.Commit();
    }
    r->Refresh();
    if (bewegt) {
        LoadRegeln();
        // The moved rule now stands in another row; choosing it by the id taken before the move
        // lets the user raise or lower it again at once.
        Waehle(sel.first());
    }
    return bewegt;
}

TFormRegeln* FormRegeln() { return Page::Form(); }

namespace frmRegeln {
QWidget* generateForm() { return Page::Generate(); }
void destroyForm() { Page::Destroy(); }
// The filter is the same value the history entry hands back to Page::Show.
void showForm(int kontoFilter) { Page::Show(kontoFilter); }
} // namespace frmRegeln

} // namespace px::bookings
