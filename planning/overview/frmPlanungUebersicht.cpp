/*
 * Shows a page listing the planning tools and opens the chosen one by dispatching its command. One
 * static table feeds the page's model, the work area's anchors and both lookups, so a tool added
 * there appears in all of them. A double-click or the Enter key goes by row id, an anchor by its
 * name, and both end in DispatchCommand. The constructor builds only the empty view; ShowPage
 * fills it and rebuilds the work area each time the page is shown.
 */
#include "planning/overview/frmPlanungUebersicht.h"

#include "base/ExceptionLog.h"
#include "controls/set/uSymbole.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace px::planning {

using namespace px::shell;

namespace {
using Page = TDockedPage<TFormPlanungUebersicht, &TFormPlanungUebersicht::PanelForm>;
} // namespace

// Within a row the command and the anchor name may differ, as in row 2 with mPrognose and
// mFinanzprognose, so one must not be passed where the other is expected. Ids have to stay unique
// and above 0, because the lookup takes the first match and AktuelleID uses 0 for no row.
const QList<TPlanungZeile>& PlanungZeilen()
{
    // Built on the first call and kept until the program ends, so callers may hold references to
    // the rows.
    static const QList<TPlanungZeile> z = {
        {1, QStringLiteral("Budget/Haushaltsplan"), 0,
         QStringLiteral("Damit am Monatsende mehr übrig bleibt: planen Sie Ihre Ausgaben, vergeben Sie Limits für bestimmte Kategorien und lassen Sie "
                        "sich vom Programm warnen, wenn die Limits überschritten werden."),
         QStringLiteral("mBudget"), QStringLiteral("mBudget"), QStringLiteral("Budget")},
        {2, QStringLiteral("Finanzprognose"), 1,
         QStringLiteral("Wie steht's um Ihr Vermögen in einem halben Jahr? Oder im nächsten Monat? Werfen Sie mit der Finanzprognose einen Blick in "
                        "die Zukunft."),
         QStringLiteral("mPrognose"), QStringLiteral("mFinanzprognose"), QStringLiteral("Finanzprognose")},
        {3, QStringLiteral("Finanzierung"), 2,
         QStringLiteral("Größere Anschaffungen wollen gut vorbereitet sein - zum Beispiel eine Bau-Finanzierung. Korvani Pennox unterstützt Sie bei "
                        "der Planung."),
         QStringLiteral("mFinanzierungen"), QStringLiteral("mFinanzierung"), QStringLiteral("Finanzierung")},
        {4, QStringLiteral("Zahlungsverwaltung"), 3,
         QStringLiteral("Alle regelmäßigen Einnahmen und Ausgaben im Überblick: Hier sehen Sie auf einen Blick alle regelmäßig anfallenden Posten - "
                        "und können natürlich neue hinzufügen oder vorhandene ändern."),
         QStringLiteral("mTerminuebersicht"), QStringLiteral("mZahlungsverwaltung"), QStringLiteral("Zahlungsverwaltung")},
        {5, QStringLiteral("Steuervorschau"), 4,
         QStringLiteral("Wie hoch wird voraussichtlich Ihre Steuerbelastung ausfallen, bzw. mit welcher Rückerstattung können Sie rechnen?"),
         QStringLiteral("mSteuerVorschau"), QStringLiteral("mSteuervorschau"), QStringLiteral("Steuervorschau")},
        {6, QStringLiteral("Gehaltsrechner"), 5,
         QStringLiteral("Was bleibt netto übrig von der Gehaltserhöhung? Welchen Bruttobetrag sollten Sie vom Arbeitgeber fordern, um netto eine "
                        "spürbare Verbesserung zu erhalten? Der Gehaltsrechner berechnet Ihnen verschiedene Varianten."),
         QStringLiteral("mGehaltsrechner"), QStringLiteral("mGehaltsrechner"), QStringLiteral("Gehaltsrechner")},
        {7, QStringLiteral("Altersvorsorge"), 6,
         QStringLiteral("Wie sieht’s mit der Rente aus? Wie groß wird Ihre Renten-Lücke sein? Wie können Sie vorsorgen und was kostet das alles?"),
         QStringLiteral("mAltersvorsorge"), QStringLiteral("mAltersvorsorge"), QStringLiteral("Altersvorsorge")},
    };
    return z;
}

// Linear search by id; an id without a row, such as 0 or 8, gives an empty string, which WMOeffnen
// takes as nothing to open.
QString PlanungBefehl(int id)
{
    for (const auto& z : PlanungZeilen())
        if (z.id == id)
            return z.befehl;
    return QString();
}

// The same search by anchor name, compared case-sensitively. The empty result tells OnAnchor that
// the anchor belongs to no planning tool.
QString PlanungBefehlVonAnker(const QString& anker)
{
    for (const auto& z : PlanungZeilen())
        if (z.anker == anker)
            return z.befehl;
    return QString();
}

TFormPlanungUebersicht::TFormPlanungUebersicht(QWidget* parent) : TPXForm(QStringLiteral("FormPlanungUebersicht"), parent)
{
    Page::Register(this);
    setWindowTitle(QStringLiteral("Planungsübersicht"));
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("PanelForm"), TPageHeading{QStringLiteral("Planungsübersicht"), QString(), 3},
                                            TPageFrameStyle::Spaced);
    PanelForm = frame.Panel;
    QVBoxLayout* v = frame.Column;
    mdPlanung = new QStandardItemModel(this);
    tblPlanungen = new QTableView(PanelForm);
    tblPlanungen->setObjectName(QStringLiteral("tblPlanungen"));
    tblPlanungen->setModel(mdPlanung);
    tblPlanungen->verticalHeader()->hide();
    tblPlanungen->setShowGrid(false);
    tblPlanungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPlanungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblPlanungen->setSelectionMode(QAbstractItemView::SingleSelection);
    tblPlanungen->horizontalHeader()->setStretchLastSection(true);
    tblPlanungen->setWordWrap(true);
    tblPlanungen->setStyleSheet(QStringLiteral("QTableView { background: white; } QTableView::item:selected { background: rgb(255, 213, 149); color: black; }"));
    // Needed for eventFilter to see the table's key presses before the table handles them.
    tblPlanungen->installEventFilter(this);
    connect(tblPlanungen, &QTableView::doubleClicked, this, [this] {
        const int id = AktuelleID();
        // The id is read before the timer starts, so a later change of the current row cannot
        // alter what opens. The tool opens from the event loop, after the double-click has been
        // handled; with this as context, the call is dropped if the form is destroyed first.
        QTimer::singleShot(0, this, [this, id] { WMOeffnen(id); });
    });
    v->addWidget(tblPlanungen, 1);
}

// Counterpart to the Register call in the constructor.
TFormPlanungUebersicht::~TFormPlanungUebersicht() { Page::Unregister(this); }

// The id sits only on the item in column 0, so the row's first item is read whichever column is
// current. With the third row current this gives 3, with no current row 0.
int TFormPlanungUebersicht::AktuelleID() const
{
    const QModelIndex i = tblPlanungen->currentIndex();
    return i.isValid() ? mdPlanung->item(i.row(), 0)->data(Qt::UserRole).toInt() : 0;
}

void TFormPlanungUebersicht::ShowPage(int param)
{
    SetCurrentFormName(QStringLiteral("FormPlanungUebersicht"));
    // The history entry gets a callback that shows the page again with the number it is handed;
    // the parameter and the panel are added to the entry below.
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Planung Übersicht"), [](qintptr p) { Page::Show(int(p)); });
    h.SetParam(param);
    h.AddHistory(PanelForm);
    // Clearing drops the header labels, the columns and the current row along with the items, so
    // labels, widths and selection must all be set again afterwards.
    mdPlanung->clear();
    mdPlanung->setHorizontalHeaderLabels({QString(), QStringLiteral("Titel"), QStringLiteral("Beschreibung")});
    for (const auto& z : PlanungZeilen()) {
        auto* bild = new QStandardItem(controls::PlanungSymbol(z.icon), QString());
        // This is the value AktuelleID reads back; without it each row would yield 0 and open
        // nothing.
        bild->setData(z.id, Qt::UserRole);
        bild->setData(z.icon, Qt::UserRole + 1);
        mdPlanung->appendRow({bild, new QStandardItem(z.titel), new QStandardItem(z.beschreibung)});
    }
    tblPlanungen->setColumnWidth(0, 24);
    tblPlanungen->resizeColumnToContents(1);
    // Must follow the column widths: the descriptions wrap, so a row's height depends on how wide
    // its columns are.
    tblPlanungen->resizeRowsToContents();
    // Makes the first tool current, so Enter works at once without a click.
    tblPlanungen->selectRow(0);
    ArbeitsbereichGenerieren();
    ShowHelpTopic(QStringLiteral("Planungsübersicht"));
    try {
        tblPlanungen->setFocus();
    } catch (const std::exception& e) {
        // A standard exception while setting the focus is only logged; the page is already filled
        // by then and stays usable.
        LogException(e, QStringLiteral("TFormPlanungUebersicht.FormShow"));
    }
}

void TFormPlanungUebersicht::ArbeitsbereichGenerieren()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormPlanungUebersicht> self(this);
    // The handler may be called after the form is gone, so it holds a guarded pointer and then
    // reports the anchor as not handled.
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    w.SetHideIcons(true);
    // Emptied together with the work area, so the list holds just the anchors of the current build
    // and does not grow with each showing.
    m_anker.clear();
    w.AddItemEx(-1, QString(), QStringLiteral("Planung"), true, 0);
    for (const auto& z : PlanungZeilen()) {
        w.AddItemEnabled(0, z.anker, z.ankerText, true, true);
        m_anker << z.anker;
    }
    w.Render();
}

// True means the anchor was matched and its command dispatched, whatever the command itself did;
// for a foreign name nothing is dispatched and the handler reports false.
bool TFormPlanungUebersicht::OnAnchor(const QString& name)
{
    const QString befehl = PlanungBefehlVonAnker(name);
    if (befehl.isEmpty())
        return false;
    DispatchCommand(befehl);
    return true;
}

void TFormPlanungUebersicht::WMOeffnen(int id)
{
    const QString befehl = PlanungBefehl(id);
    if (!befehl.isEmpty())
        DispatchCommand(befehl);
}

bool TFormPlanungUebersicht::eventFilter(QObject* o, QEvent* e)
{
    if (o == tblPlanungen && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // As the page's own message: the key press ends before the tool opens.
            const int id = AktuelleID();
            QPointer<TFormPlanungUebersicht> self(this);
            QTimer::singleShot(0, this, [self, id] {
                if (self)
                    self->WMOeffnen(id);
            });
            // Consumes the key so that the table does not process it as well.
            return true;
        }
    }
    return TPXForm::eventFilter(o, e);
}

TFormPlanungUebersicht* FormPlanungUebersicht() { return Page::Form(); }

namespace frmPlanungUebersicht {
QWidget* generateForm() { return Page::Generate(); }
void destroyForm() { Page::Destroy(); }
void showForm(int param) { Page::Show(param); }
} // namespace frmPlanungUebersicht

void InstallPlanungUebersicht()
{
    // The form has to exist before it is shown, hence generateForm first on each run of the
    // command.
    TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mPlanungUebersicht"), [] {
        frmPlanungUebersicht::generateForm();
        frmPlanungUebersicht::showForm(0);
    });
}

bool PlanungUebersichtInstalliert() { return TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mPlanungUebersicht")); }

} // namespace px::planning
