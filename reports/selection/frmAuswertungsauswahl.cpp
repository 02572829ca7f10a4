/*
 * Two docked pages for choosing an evaluation: one lists the reports of a group, the other lists
 * the groups. Both fill a two-column table through the same helpers and put the same group links
 * into the work area. Opening a row on the overview leads to the selection page, and a report
 * chosen there goes on to ShowAuswertung by its id. Keys reach the pages through an event filter
 * on the table, link clicks through OnAnchor. InstallSelection ties the pages to the program's
 * commands and to the evaluation service.
 */
#include "reports/selection/frmAuswertungsauswahl.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "controls/set/uSymbole.h"
#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"
#include "reports/evaluation/uAuswertungDienste.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace px::reports {

using namespace px::shell;

namespace {

using AuswahlSeite = TDockedPage<TFormAuswertungsAuswahl, &TFormAuswertungsAuswahl::PanelForm>;

using UebersichtSeite = TDockedPage<TFormAuswertungUebersicht, &TFormAuswertungUebersicht::PanelForm>;

// Used as the tooltip of the icon column; an unknown form counts as a table.
QString FormText(int form)
{
    switch (form) {
    case 1: return QStringLiteral("Balken");
    case 2: return QStringLiteral("Torte");
    case 3: return QStringLiteral("Linie");
    default: return QStringLiteral("Tabelle");
    }
}

// A list without header, grid lines or editing: a narrow band for the form and the title above the
// description; rows are selected as a whole.
QTableView* Liste(QWidget* parent, QStandardItemModel* modell)
{
    auto* g = new QTableView(parent);
    g->setObjectName(QStringLiteral("Grid"));
    g->setModel(modell);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setShowGrid(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // The description column takes the remaining width, so only the icon column needs a width of
    // its own.
    g->horizontalHeader()->setStretchLastSection(true);
    g->setWordWrap(true);
    return g;
}

// The id is stored on both cells, so it can be read from either column. Title and description
// share one cell as two lines, which is why callers fit the row heights after filling.
void Zeile(QStandardItemModel* m, int id, const QIcon& symbol, const QString& symbolText, const QString& titel, const QString& beschreibung)
{
    auto* a = new QStandardItem(symbol, QString());
    a->setToolTip(symbolText);
    a->setData(id, Qt::UserRole);
    auto* b = new QStandardItem(titel + QLatin1Char('\n') + beschreibung);
    b->setData(id, Qt::UserRole);
    b->setToolTip(beschreibung);
    m->appendRow({a, b});
}

// Clears the work area for the page and adds the section "Auswertungen": the overview and the nine
// groups, group 7 under the given anchor. The anchors shown go to anker.
template <class Seite>
void AuswertungsLinks(Seite* seite, const QString& anker7, QStringList& anker)
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The handler stays with the work area and may be called after the page is gone; it then
    // reports the link as not handled.
    QPointer<Seite> self(seite);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, seite);
    w.SetHideIcons(true);
    anker.clear();
    w.AddItemEx(-1, QString(), QStringLiteral("Auswertungen"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("mUebersichtAuswertung"), QStringLiteral("Übersicht"), true, true);
    anker << QStringLiteral("mUebersichtAuswertung");
    for (int n : GruppenReihenfolge()) {
        // The two pages pass different anchors for group 7. The list in anker records the one
        // really shown, not the one from the group table.
        const QString a = n == 7 ? anker7 : AuswertungsGruppe(n)->anker;
        // Rendering is left to the caller, so that a page can add links of its own before it.
        w.AddItemEnabled(0, a, AuswertungsGruppe(n)->ankerText, true, true);
        anker << a;
    }
}

// Return and the keypad's Enter are different keys in Qt. The type is tested first because the
// cast holds only for key events.
bool IstEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

// ---------------------------------------------------------------- selection

TFormAuswertungsAuswahl::TFormAuswertungsAuswahl(QWidget* parent) : TPXForm(QStringLiteral("FormAuswertungsAuswahl"), parent)
{
    AuswahlSeite::Register(this);
    const TPageFrame frame =
        BuildPageFrame(this, QStringLiteral("PanelForm"), TPageHeading{.Text = {}, .Name = QStringLiteral("Ueberschrift"), .Larger = 3}, TPageFrameStyle::Spaced);
    PanelForm = frame.Panel;
    QVBoxLayout* v = frame.Column;
    Ueberschrift = frame.Heading;
    Modell = new QStandardItemModel(this);
    Grid = Liste(PanelForm, Modell);
    // Lets the page see the grid's keys before the grid handles them; see eventFilter.
    Grid->installEventFilter(this);
    connect(Grid, &QTableView::doubleClicked, this, [this] { ShowAuswertung(AktuelleID()); });
    v->addWidget(Grid, 1);
}

TFormAuswertungsAuswahl::~TFormAuswertungsAuswahl() { AuswahlSeite::Unregister(this); }

// m_zeilen and the model are refilled together and in the same order, because the other methods
// use the selected row as an index into m_zeilen. Changing or sorting just one of them would open
// or delete the wrong report.
void TFormAuswertungsAuswahl::Laden(const QString& where, const QString& order)
{
    m_where = where;
    m_order = order;
    m_zeilen = LeseBerichtZeilen(where, order);
    Modell->clear();
    for (const auto& z : m_zeilen)
        Zeile(Modell, z.id, controls::BerichtFormSymbol(z.form), FormText(z.form), z.titel, z.beschreibung);
    // Clearing the model drops its columns, so the width has to be set again after each fill. The
    // row heights come after it, as they depend on how the text wraps.
    Grid->setColumnWidth(0, 24);
    Grid->resizeRowsToContents();
    // Makes the first row current, so Enter works at once without a click.
    if (!m_zeilen.isEmpty())
        Grid->selectRow(0);
}

// 0 when no row is current or the row lies beyond the loaded list.
int TFormAuswertungsAuswahl::AktuelleID() const
{
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid() || i.row() >= m_zeilen.size())
        return 0;
    return m_zeilen[i.row()].id;
}

// Switches the page to a group: history entry first, then the rows, then the links. m_gruppe has
// to be set before the links are built, as it decides whether the delete link appears.
void TFormAuswertungsAuswahl::ShowPage(int gruppe)
{
    m_gruppe = gruppe;
    SetCurrentFormName(QStringLiteral("FormAuswertungsAuswahl"));
    // Going back through the history calls showForm with the stored parameter, so the group number
    // is all that has to be remembered.
    TObjHistory& h = AuswahlSeite::BeginEntry(QStringLiteral("Auswertungsauswahl"), [](qintptr p) { frmAuswertungsauswahl::showForm(int(p)); });
    h.SetParam(gruppe);
    h.AddHistory(PanelForm);
    // For an unknown group the heading and the rows stay as they were.
    if (const TAuswertungsGruppe* g = AuswertungsGruppe(gruppe)) {
        Ueberschrift->setText(g->ueberschrift);
        Laden(g->where, g->order);
    }
    ArbeitsbereichGenerieren();
    ShowHelpTopic(QStringLiteral("Auswertung"));
    Grid->setFocus();
}

void TFormAuswertungsAuswahl::ArbeitsbereichGenerieren()
{
    AuswertungsLinks(this, AuswertungsGruppe(7)->anker, m_anker);
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // Only group 7 gets the delete link, set apart by an untitled section.
    if (m_gruppe == 7) {
        w.AddItemEx(-1, QString(), QString(), true, 0);
        w.AddItemEnabled(0, QStringLiteral("mLoeschen"), QStringLiteral("Auswertung löschen"), true, true);
        m_anker << QStringLiteral("mLoeschen");
    }
    w.Render();
}

// The result tells the work area whether the link was handled. A group link changes this same page
// in place, while the overview link goes through the command.
bool TFormAuswertungsAuswahl::OnAnchor(const QString& anchor)
{
    if (anchor == QLatin1String("mUebersichtAuswertung")) {
        DispatchCommand(QStringLiteral("mUebersichtAuswertung"));
        return true;
    }
    if (anchor == QLatin1String("mLoeschen")) {
        Loeschen(false);
        return true;
    }
    const int gruppe = GruppeVonAnker(anchor);
    if (gruppe == 0)
        return false;
    ShowPage(gruppe);
    return true;
}

// Reached from the Delete key and from the link; taste tells which, and selects the wording of the
// refusal and the filter for the reload.
void TFormAuswertungsAuswahl::Loeschen(bool taste)
{
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid() || i.row() >= m_zeilen.size())
        return;
    const TBerichtZeile z = m_zeilen[i.row()];
    // Needed in spite of the link being limited to group 7, since the Delete key works in each
    // group's list.
    if (z.ansicht != 7) {
        MsgBox(taste ? QStringLiteral("Nur selbsterstellte Auswertungen (Favoriten) können auch \r\nwieder gelöscht werden.")
                     : QStringLiteral("Nur selbsterstellte Auswertungen können auch \r\nwieder gelöscht werden."),
               mtInformation, mbOk);
        return;
    }
    if (MsgBox(QStringLiteral("Möchten Sie die ausgewählte Auswertung wirklich löschen?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    if (!b)
        return;
    try {
        b->SetWhere(QString());
        // Delete takes no id, so the record has to be found first. If it isn't there, nothing is
        // deleted and the list stays.
        if (!b->Seek(z.id))
            return;
        b->Delete();
    } catch (const std::exception& e) {
        // On an error the method ends here, so heading and rows still show the state before the
        // attempt.
        MsgBox(QString::fromUtf8(e.what()), mtError, mbOk);
        return;
    }
    // After deleting, the page shows the user's own evaluations, whichever list the key was
    // pressed in.
    Ueberschrift->setText(QStringLiteral("Meine Auswertungen"));
    Laden(taste ? AuswertungsGruppe(7)->where : QStringLiteral("Ansicht=7"), QStringLiteral("BerichtTitel ASC"));
}

// Returning true consumes the key, so the grid doesn't act on it as well. Keys other than Enter
// and Delete go on to the base class.
bool TFormAuswertungsAuswahl::eventFilter(QObject* o, QEvent* e)
{
    if (o == Grid && IstEnter(e)) {
        // As the page's own message: the key press finishes before the page changes.
        QPointer<TFormAuswertungsAuswahl> self(this);
        // A zero timer runs once control is back in the event loop. The id is read then and not at
        // the key press.
        QTimer::singleShot(0, this, [self] {
            if (self)
                ShowAuswertung(self->AktuelleID());
        });
        return true;
    }
    if (o == Grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        // Runs at once, unlike Enter, because the page stays and only its rows change.
        Loeschen(true);
        return true;
    }
    return TPXForm::eventFilter(o, e);
}

// ---------------------------------------------------------------- overview

TFormAuswertungUebersicht::TFormAuswertungUebersicht(QWidget* parent) : TPXForm(QStringLiteral("FormAuswertungUebersicht"), parent)
{
    UebersichtSeite::Register(this);
    setWindowTitle(QStringLiteral("Auswertungsübersicht"));
    const TPageFrame frame = BuildPageFrame(
        this, QStringLiteral("PanelForm"), TPageHeading{.Text = QStringLiteral("Auswertungsübersicht"), .Name = {}, .Larger = 3}, TPageFrameStyle::Spaced);
    PanelForm = frame.Panel;
    QVBoxLayout* v = frame.Column;
    Modell = new QStandardItemModel(this);
    Grid = Liste(PanelForm, Modell);
    Grid->installEventFilter(this);
    connect(Grid, &QTableView::doubleClicked, this, [this] { Oeffnen(); });
    v->addWidget(Grid, 1);
}

TFormAuswertungUebersicht::~TFormAuswertungUebersicht() { UebersichtSeite::Unregister(this); }

// Fills and shows the overview. The rows are built anew on each call, so going back through the
// history, which ends here too, also starts with fresh rows and the first one selected.
void TFormAuswertungUebersicht::init(int param)
{
    SetCurrentFormName(QStringLiteral("FormAuswertungUebersicht"));
    TObjHistory& h = UebersichtSeite::BeginEntry(QStringLiteral("Auswertung Übersicht"), [](qintptr p) { frmAuswertungUebersicht::showForm(int(p)); });
    h.SetParam(param);
    h.AddHistory(PanelForm);
    Modell->clear();
    // Here the id of a row is a group number, which Oeffnen reads back; there is no symbol and so
    // no tooltip for it.
    for (const auto& z : UebersichtZeilen())
        Zeile(Modell, z.gruppe, QIcon(), QString(), z.titel, z.beschreibung);
    Grid->setColumnWidth(0, 20);
    Grid->resizeRowsToContents();
    Grid->selectRow(0);
    ShowHelpTopic(QStringLiteral("Auswertung"));
    ArbeitsbereichGenerieren();
    try {
        Grid->setFocus();
    } catch (const std::exception& e) {
        // A failure to set the focus is only logged, as the page is already complete by then.
        LogException(e, QStringLiteral("TFormAuswertungUebersicht.FormShow"));
    }
}

void TFormAuswertungUebersicht::ArbeitsbereichGenerieren()
{
    AuswertungsLinks(this, QStringLiteral("mBenutzerdef"), m_anker);
    TObjArbeitsbereich::Instance().Render();
}

// Unlike the selection page, this one runs the group's command instead of showing the group
// itself. Groups 8 and 9 are thereby left to the pages that own their commands.
bool TFormAuswertungUebersicht::OnAnchor(const QString& anchor)
{
    if (anchor == QLatin1String("mUebersichtAuswertung")) {
        DispatchCommand(anchor);
        return true;
    }
    const int gruppe = GruppeVonAnker(anchor);
    if (gruppe == 0)
        return false;
    DispatchCommand(AuswertungsGruppe(gruppe)->befehl);
    return true;
}

// Takes the group from the row's stored id and not from the row number, so the order of the
// overview is free to differ from the group numbers.
void TFormAuswertungUebersicht::Oeffnen()
{
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid())
        return;
    const int gruppe = Modell->item(i.row(), 0)->data(Qt::UserRole).toInt();
    frmAuswertungsauswahl::generateForm();
    frmAuswertungsauswahl::showForm(gruppe);
}

bool TFormAuswertungUebersicht::eventFilter(QObject* o, QEvent* e)
{
    if (o == Grid && IstEnter(e)) {
        QPointer<TFormAuswertungUebersicht> self(this);
        // Delayed for the same reason as on the selection page: opening replaces the page whose
        // key press is still being handled.
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->Oeffnen();
        });
        return true;
    }
    return TPXForm::eventFilter(o, e);
}

TFormAuswertungsAuswahl* FormAuswertungsAuswahl() { return AuswahlSeite::Form(); }
TFormAuswertungUebersicht* FormAuswertungUebersicht() { return UebersichtSeite::Form(); }

namespace frmAuswertungsauswahl {
QWidget* generateForm() { return AuswahlSeite::Generate(); }
void destroyForm() { AuswahlSeite::Destroy(); }
void showForm(int gruppe) { AuswahlSeite::Show(gruppe); }
} // namespace frmAuswertungsauswahl

namespace frmAuswertungUebersicht {
QWidget* generateForm() { return UebersichtSeite::Generate(); }
void destroyForm() { UebersichtSeite::Destroy(); }
void showForm(int param)
{
    // Does nothing when the page doesn't exist, so generateForm has to be called first, as the
    // command does.
    if (TFormAuswertungUebersicht* f = FormAuswertungUebersicht())
        f->init(param);
}
} // namespace frmAuswertungUebersicht

namespace {
// The one way in for the group commands and the evaluation service; creating the page comes before
// showing it.
void ZeigeGruppe(int gruppe)
{
    frmAuswertungsauswahl::generateForm();
    frmAuswertungsauswahl::showForm(gruppe);
}
} // namespace

// Registers the commands at program start or wherever the caller needs them; the pages themselves
// are not created until a command runs.
void InstallSelection()
{
    // Lets the evaluation code open a group through the service without knowing this page.
    AuswertungsDienste().AuswertungsAuswahl = ZeigeGruppe;
    TProgrammbefehle& c = TProgrammbefehle::Instance();
    c.RegisterCommand(QStringLiteral("mUebersichtAuswertung"), [] {
        frmAuswertungUebersicht::generateForm();
        frmAuswertungUebersicht::showForm(0);
    });
    // Groups 8 and 9 are the consumption pages' own commands.
    for (int n = 1; n <= 7; ++n)
        c.RegisterCommand(AuswertungsGruppe(n)->befehl, [n] { ZeigeGruppe(n); });
    // These commands open reports with fixed ids. The id is copied into each handler, since the
    // loop variable is gone when the command runs.
    for (const auto& [befehl, id] : {std::pair{"mauswertungnachkategorie", 1}, std::pair{"mauswertungkontosaldenverlauf", 3},
                                     std::pair{"mauswertungeinnahmenausgabenmonatsvergleich", 4}})
        c.RegisterCommand(QString::fromLatin1(befehl), [id = id] { ShowAuswertung(id); });
    // Here only the type is fixed. The id is looked up each time the command runs, so the handler
    // finds the report the database holds at that moment.
    for (const auto& [befehl, typ] : {std::pair{"mauswertungwievielmonat", 29}, std::pair{"mauswertungfahrzeugmonatlichekosten", 42},
                                      std::pair{"mauswertungnebenkostenverbrauchpromonat", 48}})
        c.RegisterCommand(QString::fromLatin1(befehl), [typ = typ] {
            auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
            // Missing report data and an unknown type both end as 0 and lead to the same message.
            const int id = b ? b->GetBerichtIDByTyp(typ) : 0;
            if (id > 0)
                ShowAuswertung(id);
            else
                MsgBox(QStringLiteral("Die Auswertung konnte nicht gefunden werden."), mtInformation, mbOk);
        });
}

// Samples the setup and doesn't prove all of it: the service hook and three commands are tested,
// the report commands registered by id or type are not.
bool SelectionInstalliert()
{
    const TProgrammbefehle& c = TProgrammbefehle::Instance();
    return bool(AuswertungsDienste().AuswertungsAuswahl) && c.IsRegistered(QStringLiteral("mUebersichtAuswertung")) &&
           c.IsRegistered(QStringLiteral("mVBerichte")) && c.IsRegistered(QStringLiteral("mMeineBerichte"));
}

} // namespace px::reports
