/*
 * Shows planned and real payments per category as a tree, with a row of sums below and the
 * payments overview under that. ShowPage resets the selection, enters the page in the history,
 * calculates and then builds the task area. Berechne is the single way to new figures: the
 * selection box, the history's refresh and the task area's link for regular payments all end
 * there. It stores the result in m_plan, and Fuellen rebuilds both trees from it, so the rows and
 * sums on screen come from the same calculation.
 */
#include "planning/pages/frmHaushaltsplan.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/GridStyle.h"
#include "data/database/uDzoDatabase.h"
#include "planning/pages/frmFrameZahlungenUebersicht.h"
#include "planning/pages/uSeitenPanel.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

namespace px::planning {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormHaushaltsplan, &TFormHaushaltsplan::pnlFormWindow>;

void Befehl(const QString& name) { ExecuteProgrammbefehl(TProgrammbefehle::Instance().FindComponent(name)); }

// Amount cells: German format, negative figures in red.
void Betrag(QTreeWidgetItem* item, int spalte, double wert)
{
    // The colour follows the formatted text and not the raw value, so red matches the sign the
    // user reads: -12.5 becomes "-12,50" and turns red.
    const QString text = germanLocale().toString(RoundTo(2, wert), 'f', 2);
    item->setText(spalte, text);
    item->setTextAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
    if (text.startsWith(QLatin1Char('-')))
        item->setForeground(spalte, QColor(Qt::red));
}

} // namespace

TFormHaushaltsplan::TFormHaushaltsplan(QWidget* parent) : TPXForm(QStringLiteral("FormHaushaltsplan"), parent)
{
    // Pairs with Unregister in the destructor; both are needed so that Page does not go on holding
    // a form that has been deleted.
    Page::Register(this);
    QVBoxLayout* v = SeitenPanel(this, pnlFormWindow, QStringLiteral("Zahlungen nach Kategorien"));
    auto* wahl = new QHBoxLayout;
    wahl->addWidget(new QLabel(QStringLiteral("Anzeigen:"), pnlFormWindow));
    cmbEAAuswahl = new QComboBox(pnlFormWindow);
    cmbEAAuswahl->setObjectName(QStringLiteral("cmbEAAuswahl"));
    wahl->addWidget(cmbEAAuswahl);
    wahl->addStretch(1);
    v->addLayout(wahl);
    TreeAusgaben = new QTreeWidget(pnlFormWindow);
    TreeAusgaben->setObjectName(QStringLiteral("TreeAusgaben"));
    TreeAusgaben->setColumnCount(SpaltenAnzahl);
    TreeAusgaben->setHeaderLabels({QStringLiteral("Kategoriename"), QStringLiteral("Summe monatlich (laut Plan)"), QStringLiteral("aktueller Monat (real)"),
                                   QStringLiteral("letzter Monat (real)"), QStringLiteral("Durchschnitt der letzten 12 Monate (real)")});
    // Every category name and title reads in full; a narrow window scrolls sideways, a wide one gives
    // the room left to the last column.
    TreeAusgaben->header()->setStretchLastSection(true);
    for (int i = Name; i < SpaltenAnzahl; ++i)
        TreeAusgaben->header()->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    TreeAusgaben->setAlternatingRowColors(true);
    controls::StyleGridHeader(TreeAusgaben->header(), 0);
    v->addWidget(TreeAusgaben, 1);
    // The footer: one row of column sums that follows the tree's column widths.
    TreeSummen = new QTreeWidget(pnlFormWindow);
    TreeSummen->setObjectName(QStringLiteral("TreeSummen"));
    TreeSummen->setColumnCount(SpaltenAnzahl);
    TreeSummen->setHeaderHidden(true);
    TreeSummen->setRootIsDecorated(false);
    TreeSummen->setFocusPolicy(Qt::NoFocus);
    // The sums row has no scroll bars and a height fixed to one line of text, as it is never meant
    // to scroll on its own.
    TreeSummen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TreeSummen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TreeSummen->setFixedHeight(TreeSummen->fontMetrics().height() + 10);
    v->addWidget(TreeSummen);
    // Passes each width change of the tree on to the sums, whether it comes from new contents or
    // from the window; without it the sums would drift away from their columns.
    connect(TreeAusgaben->header(), &QHeaderView::sectionResized, this, [this](int i, int, int breite) { TreeSummen->setColumnWidth(i, breite); });
    FrameUebersicht = new TFrameZahlungenUebersicht(pnlFormWindow);
    v->addWidget(FrameUebersicht);
    // The activated signal comes only from a choice by the user, so setting the index in ShowPage
    // does not start a calculation of its own.
    connect(cmbEAAuswahl, &QComboBox::activated, this, [this](int) { Berechne(0); });
}

TFormHaushaltsplan::~TFormHaushaltsplan() { Page::Unregister(this); }

int TFormHaushaltsplan::Auswahl() const
{
    // Before ShowPage has filled the box there is no current entry, and the answer is income and
    // expenses together.
    return cmbEAAuswahl->currentIndex() >= 0 ? cmbEAAuswahl->currentData().toInt() : EAAuswahl::Beide;
}

void TFormHaushaltsplan::ShowPage(qintptr param)
{
    SetCurrentFormName(QStringLiteral("FormHaushaltsplan"));
    {
        // The box is refilled at each showing, which puts the choice back to both kinds.
        // RefreshPage leaves the box alone, so a refresh keeps what the user has chosen.
        const QSignalBlocker sperre(cmbEAAuswahl);
        cmbEAAuswahl->clear();
        cmbEAAuswahl->addItem(QStringLiteral("Einnahmen und Ausgaben"), EAAuswahl::Beide);
        cmbEAAuswahl->addItem(QStringLiteral("nur Einnahmen"), EAAuswahl::NurEinnahmen);
        cmbEAAuswahl->addItem(QStringLiteral("nur Ausgaben"), EAAuswahl::NurAusgaben);
        cmbEAAuswahl->setCurrentIndex(0);
    }
    // The history entry gets a way to reopen the page with its parameter and, below, a way to
    // refresh it in place. The calculation follows once the entry exists.
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Haushaltsplan"), [](qintptr p) { frmHaushaltsplan::showForm(p); });
    h.SetParam(param);
    h.SetRefreshProc(Page::OnForm(&TFormHaushaltsplan::RefreshPage));
    h.AddHistory(pnlFormWindow);
    Berechne(0);
    ArbeitsbereichGenerieren();
    ShowHelpTopic(QStringLiteral("Haushaltsplan"));
}

void TFormHaushaltsplan::RefreshPage() { Berechne(0); }

bool TFormHaushaltsplan::Berechne(int kontoId)
{
    try {
        // The overview handles its own calculation errors, so a failure there does not stop the
        // plan from being calculated.
        FrameUebersicht->LoadDaten(kontoId);
        m_plan = BerechneHaushaltsplan(GlobalDatabase, kontoId, nowDayNumber(), Auswahl());
    } catch (const std::exception& e) {
        // A half-built plan would show wrong sums: the tree stays empty and the user learns why.
        LogException(e, QStringLiteral("TFormHaushaltsplan.Berechne"));
        // The plan is emptied and drawn before the message opens, so no figures from the previous
        // calculation stand behind the box while it waits for an answer.
        m_plan = {};
        Fuellen();
        MsgBox(QStringLiteral("Der Haushaltsplan konnte nicht berechnet werden:\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
        return false;
    }
    Fuellen();
    return true;
}

void TFormHaushaltsplan::Fuellen()
{
    TreeAusgaben->clear();
    TreeSummen->clear();
    // Finds a row's item by its category ID. All items are made in a first pass without a place in
    // the tree, since a child may come before its parent in the list.
    QHash<int, QTreeWidgetItem*> items;
    for (const THaushaltsZeile& z : m_plan.Zeilen) {
        auto* item = new QTreeWidgetItem;
        item->setText(Name, z.Kategoriename);
        item->setData(Name, Qt::UserRole, z.KategorieID);
        Betrag(item, Plan, z.BetragMonatlichPlan);
        Betrag(item, Aktuell, z.BetragAktuellerMonat);
        Betrag(item, Letzter, z.BetragLetzterMonat);
        Betrag(item, Gesamt, z.BetragGesamt);
        items.insert(z.KategorieID, item);
    }
    // Parents come by SortierID; a row whose parent has no row stands at the top.
    for (const THaushaltsZeile& z : m_plan.Zeilen) {
        QTreeWidgetItem* item = items.value(z.KategorieID);
        // A row whose SortierID is its own ID is a top row and must not become its own child. With
        // row 12 (SortierID 5) listed before row 5 (SortierID 5), item 12 goes under item 5, and
        // item 5 goes to the top.
        QTreeWidgetItem* eltern = z.SortierID != z.KategorieID ? items.value(z.SortierID, nullptr) : nullptr;
        if (eltern)
            eltern->addChild(item);
        else
            TreeAusgaben->addTopLevelItem(item);
    }
    // Runs after the items are in place, because expanding reaches only items already in the tree.
    TreeAusgaben->expandAll();
    TreeAusgaben->setColumnHidden(Gesamt, !m_plan.DurchschnittSichtbar);
    TreeSummen->setColumnHidden(Gesamt, !m_plan.DurchschnittSichtbar);
    TreeAusgaben->headerItem()->setText(Gesamt, m_plan.DurchschnittTitel);
    auto* summe = new QTreeWidgetItem(TreeSummen);
    summe->setText(Name, QStringLiteral("Summe"));
    // The sums are kept in cents and divided only for display: 12345 shows as 123,45. The row
    // amounts above are passed on undivided.
    Betrag(summe, Plan, double(m_plan.SummePlan) / 100.0);
    Betrag(summe, Aktuell, double(m_plan.SummeAktuell) / 100.0);
    Betrag(summe, Letzter, double(m_plan.SummeLetzter) / 100.0);
    Betrag(summe, Gesamt, double(m_plan.SummeGesamt) / 100.0);
    QFont fett = TreeSummen->font();
    fett.setBold(true);
    for (int i = 0; i < SpaltenAnzahl; ++i) {
        summe->setFont(i, fett);
        // The signal reports changes only, so the widths the tree already has are copied here as
        // well.
        TreeSummen->setColumnWidth(i, TreeAusgaben->columnWidth(i));
    }
}

void TFormHaushaltsplan::ArbeitsbereichGenerieren()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The task area holds this callback, which may be called after the page is gone; the guarded
    // pointer then is null and the anchor is reported as not handled.
    QPointer<TFormHaushaltsplan> self(this);
    w.Clear([self](QObject*, const QString& anker, bool& handled) { handled = self && self->OnAnchor(anker); }, this);
    w.AddItemEx(-1, QString(), QStringLiteral("Zahlungen"), true, 0);
    w.AddItem(40, QStringLiteral("mNeu"), QStringLiteral("regelm. Zahlungen"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Wechseln zu"), true, 0);
    w.AddItem(0, QStringLiteral("mBudgetverwaltung"), QStringLiteral("Budget"), true);
    w.AddItem(0, QStringLiteral("mZahlungsverwaltung"), QStringLiteral("Zahlungsverwaltung"), true);
    w.AddItem(0, QStringLiteral("mZahlungskalender"), QStringLiteral("Zahlungskalender"), true);
    w.SetTitle(QStringLiteral("Ausgaben"));
    w.Render();
}

bool TFormHaushaltsplan::OnAnchor(const QString& name)
{
    if (name == QLatin1String("mNeu")) {
        Befehl(QStringLiteral("mRegelmBuch"));
        // The result of the command is not looked at, so the plan is recalculated even if the user
        // changed nothing in the assistant.
        Berechne(0);
    } else if (name == QLatin1String("mBudgetverwaltung")) {
        // Anchor names belong to the task area and differ in part from command names: this one
        // runs mBudget, and the next one runs mTerminuebersicht.
        Befehl(QStringLiteral("mBudget"));
    } else if (name == QLatin1String("mZahlungsverwaltung")) {
        Befehl(QStringLiteral("mTerminuebersicht"));
    } else if (name == QLatin1String("mZahlungskalender")) {
        Befehl(QStringLiteral("mZahlungskalender"));
    } else {
        // False leaves handled unset for the task area, which marks the anchor as none of this
        // page's own.
        return false;
    }
    return true;
}

TFormHaushaltsplan* FormHaushaltsplan() { return Page::Form(); }

namespace frmHaushaltsplan {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm() { Page::Destroy(); }

void showForm(qintptr param) { Page::Show(param); }

} // namespace frmHaushaltsplan

} // namespace px::planning
