/*
 * Shows a property's financing plans, lists the blocks of one plan and creates, edits or deletes
 * those blocks. TFormKredit holds one frame at a time: opening a plan in TFPUebersicht makes it
 * current in DBMod() and then has the page replace the overview with a TFPBausteineFrame, whose
 * Back link leads the other way. New blocks come from TDLGNewKredit, which builds a default block,
 * runs a wizard or form over it and stores the result. The frames share the global finance title,
 * help and panel menu; they take these over on construction and hand them back on destruction, so
 * the old frame must be gone before the next is built.
 */
#include "financing/wizards/frmKredit.h"

#include "base/MsgBox.h"
#include "financing/calculators/defaults/frmLoadKredits.h"
#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uFinanzAuswahl.h"
#include "financing/store/uKreditSpeicher.h"
#include "financing/wizards/TilgPlanFrame.h"
#include "financing/wizards/frmBSVAssi.h"
#include "financing/wizards/frmBauspDa.h"
#include "financing/wizards/frmHypoAssi.h"
#include "financing/wizards/uBausparLogik.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace px {

using namespace px::shell;
using data::financing::DBMod;
using data::financing::TDBMod;

namespace {

// Asked before deleting a plan as well as before deleting a block.
const QString kLoeschen = QStringLiteral("Wollen Sie den Datensatz wirklich löschen ?");

using Page = TDockedPage<TFormKredit, &TFormKredit::PanelForm>;

// Made afresh for each use, so it works on the module and the store that are current at that
// moment. KreditSpeicher() can replace its store, so an object kept for longer could refer to the
// old one.
TFinanzPlaene plaene() { return TFinanzPlaene(DBMod(), KreditSpeicher()); }

// Builds the read-only table used by both frames. One whole row is selected at a time, because
// both gewaehlt methods go by the current row alone. The custom context menu policy is what makes
// the table emit customContextMenuRequested, on which the popup menus depend.
QTableWidget* liste(QWidget* parent, const QStringList& titel)
{
    auto* g = new QTableWidget(0, titel.size(), parent);
    g->setHorizontalHeaderLabels(titel);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The caller passes the new item to setItem, and the table owns it from then on.
QTableWidgetItem* zelle(const QString& text, bool rechts = false)
{
    auto* i = new QTableWidgetItem(text);
    if (rechts)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// Two decimals and no currency: the text goes into the equity field, which BausparZahl reads back
// as a number.
QString betrag(double v) { return germanLocale().toString(v, 'f', 2); }

} // namespace

// Returns one shared store, built on first use and rebuilt when DBMod() answers with a different
// object, which is recognised by its address. Callers should fetch the store again instead of
// keeping the reference, since a rebuild destroys the previous one.
financing::TKreditSpeicher& KreditSpeicher()
{
    static std::unique_ptr<financing::TKreditSpeicher> speicher;
    static TDBMod* fuer = nullptr;
    if (!speicher || fuer != &DBMod()) {
        fuer = &DBMod();
        speicher = std::make_unique<financing::TKreditSpeicher>(DBMod());
    }
    return *speicher;
}

// ------------------------------------------------------------------ name dialog

int ExecFPlanDupli(QString& name, QWidget* parent)
{
    TPXForm d(QStringLiteral("FPlanDupli"), parent);
    d.setWindowTitle(QStringLiteral("Speichern unter..."));
    auto* v = new QVBoxLayout(&d);
    v->addWidget(new QLabel(QStringLiteral("Geben Sie einen neuen Namen ein:"), &d));
    auto* edit = new QLineEdit(name, &d);
    edit->setObjectName(QStringLiteral("EdName"));
    edit->setMaxLength(50);
    v->addWidget(edit);
    auto* h = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Übernehmen"), &d);
    ok->setObjectName(QStringLiteral("btnUebernehmen"));
    auto* ab = new QPushButton(QStringLiteral("A&bbrechen"), &d);
    ab->setObjectName(QStringLiteral("btnAbbrechen"));
    ok->setDefault(true);
    h->addStretch();
    h->addWidget(ok);
    h->addWidget(ab);
    v->addLayout(h);
    // The result codes are the dialog's contract: 1 takes the name over, 3 is the cancel button.
    // PlanKopieren goes on with 1 alone.
    QObject::connect(ok, &QPushButton::clicked, &d, [&d] { d.done(1); });
    QObject::connect(ab, &QPushButton::clicked, &d, [&d] { d.done(3); });
    edit->setFocus();
    int r = d.exec();
    // Escape is "A&bbrechen"; the title bar's close ends with 2.
    if (r == QDialog::Rejected)
        r = 2;
    // The caller's string changes on 1 alone; after a cancel it still holds the proposed name.
    if (r == 1)
        name = edit->text();
    return r;
}

// ------------------------------------------------------------------ overview

TFPUebersicht::TFPUebersicht(int objekt, QWidget* parent) : QWidget(parent), m_objekt(objekt)
{
    // The order of the steps below matters: the widgets first, then the finance title, help and
    // menu, and the rows last, because ShowUebersicht writes into Grid.
    setObjectName(QStringLiteral("FPUebersicht"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // The property whose plans the list shows.
    auto* zeile = new QHBoxLayout;
    zeile->setContentsMargins(4, 4, 4, 4);
    auto* label = new QLabel(QStringLiteral("&Objekt:"), this);
    cbObjekt = new QComboBox(this);
    cbObjekt->setObjectName(QStringLiteral("cbObjekt"));
    cbObjekt->setMinimumWidth(260);
    label->setBuddy(cbObjekt);
    zeile->addWidget(label);
    zeile->addWidget(cbObjekt, 1);
    v->addLayout(zeile);
    Grid = liste(this, {QStringLiteral("Name des Finanzierungsplans"), QStringLiteral("Fremdkapital")});
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->setColumnWidth(0, 320);
    v->addWidget(Grid);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { m_plaene.empty() ? PlanNeu() : PlanLaden(); });
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("&Neu"), this, &TFPUebersicht::PlanNeu);
        // Loading, copying and deleting need a plan to work on; a new plan can be made in an empty
        // list too.
        const bool rows = !m_plaene.empty();
        m.addAction(QStringLiteral("&Laden"), this, &TFPUebersicht::PlanLaden)->setEnabled(rows);
        m.addAction(QStringLiteral("&Kopieren"), this, &TFPUebersicht::PlanKopieren)->setEnabled(rows);
        m.addAction(QStringLiteral("L&öschen"), this, &TFPUebersicht::PlanLoeschen)->setEnabled(rows);
        m.exec(Grid->viewport()->mapToGlobal(p));
    });
    // The setters return the value they replace. The destructor puts these back, which works as
    // long as frames are destroyed before their successor is built.
    m_altTitel = SetFinanzTitel(QStringLiteral("Finanzierungspläne:"));
    m_altTopic = SetFinanzHelpTopic(QStringLiteral("Finanzierungspläne.htm"));
    m_altPage = SetFinanzHelpPage(QStringLiteral("Finanzierungspläne.htm"));
    // The first word of each pair is the link target that later arrives in AnchorClick, so the two
    // must be changed together. The second word is the caption.
    SetFinanzPanelText(FinanzPanelMenu(QStringLiteral("Finanzierungspläne..."),
                                       {{QStringLiteral("New"), QStringLiteral("Neu")},
                                        {QStringLiteral("Load"), QStringLiteral("Laden")},
                                        {QStringLiteral("Kill"), QStringLiteral("Löschen")},
                                        {QStringLiteral("Copy"), QStringLiteral("Kopieren")}}));
    // The click handler sits in the global finance state and may be called after this frame is
    // gone. The QPointer is then null and the click does nothing.
    QPointer<TFPUebersicht> self(this);
    m_altClick = SetFinanzPanelClick([self](const QString& a) {
        if (self)
            self->AnchorClick(a);
    });
    FuelleObjekte();
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // ObjektWaehlen can set the box itself without being called again.
    connect(cbObjekt, &QComboBox::activated, this, [this](int i) { ObjektWaehlen(cbObjekt->itemData(i).toInt()); });
    ShowUebersicht();
}

// Refills the box with the property index as item data, since the position in the box says nothing
// about the database. A property that is not in the list gives findData -1, and the box then shows
// no selection. Signals are blocked so that the refill does not look like a change.
void TFPUebersicht::FuelleObjekte()
{
    const QSignalBlocker still(cbObjekt);
    cbObjekt->clear();
    for (const TObjektEintrag& o : plaene().Objekte())
        cbObjekt->addItem(o.Name, o.Objekt);
    cbObjekt->setCurrentIndex(cbObjekt->findData(m_objekt));
}

// Switches the list to another property and makes that property current in DBMod(). A negative
// index, or the property already shown, changes nothing. A property without plans is selected with
// plan -1, so no plan of the former property stays current.
void TFPUebersicht::ObjektWaehlen(int objekt)
{
    if (objekt < 0 || objekt == m_objekt)
        return;
    m_objekt = objekt;
    TDBMod& mod = DBMod();
    const std::vector<TFPlanEintrag> p = plaene().Plaene(objekt);
    // The property's person becomes current with it; its first plan, when it has one.
    mod.SelectUserObjectPlan(mod.AktUserIndex, objekt, p.empty() ? -1 : p.front().Index);
    // Needed when the change did not come from the box itself; after a choice in the box it
    // repeats the same position.
    cbObjekt->setCurrentIndex(cbObjekt->findData(objekt));
    ShowUebersicht();
}

// Gives back the click handler, title and help entries found by the constructor. If this ran after
// the next frame had been built, it would overwrite that frame's values with old ones, which is
// why the page calls setInhalt(nullptr) first.
TFPUebersicht::~TFPUebersicht()
{
    SetFinanzPanelClick(std::move(m_altClick));
    SetFinanzTitel(m_altTitel);
    SetFinanzHelpTopic(m_altTopic);
    SetFinanzHelpPage(m_altPage);
}

// Reads the plans again and rebuilds the rows. Row r of the grid stands for m_plaene[r], and
// gewaehlt relies on that, so sorting the grid on its own would pick wrong plans. The selection
// goes to the first row each time, also after a copy.
void TFPUebersicht::ShowUebersicht()
{
    m_plaene = plaene().Plaene(m_objekt);
    Grid->setRowCount(static_cast<int>(m_plaene.size()));
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const TFPlanEintrag& p = m_plaene[static_cast<std::size_t>(r)];
        Grid->setItem(r, 0, zelle(p.Name));
        // An amount names its currency, as the plan's other sums do.
        Grid->setItem(r, 1, zelle(FormatFinanzBetrag(p.Fremdkapital), true));
    }
    if (Grid->rowCount() > 0)
        Grid->selectRow(0);
}

// Gives the database index of the selected plan, not its row, or -1 without a selection. The
// method of the same name in the blocks frame returns the row.
int TFPUebersicht::gewaehlt() const
{
    const int r = Grid->currentRow();
    return r >= 0 && r < static_cast<int>(m_plaene.size()) ? m_plaene[static_cast<std::size_t>(r)].Index : -1;
}

// Runs the panel link with the given target; a target not listed here is ignored.
void TFPUebersicht::AnchorClick(const QString& a)
{
    if (a == QLatin1String("New"))
        PlanNeu();
    else if (a == QLatin1String("Load"))
        PlanLaden();
    else if (a == QLatin1String("Copy"))
        PlanKopieren();
    else if (a == QLatin1String("Kill"))
        PlanLoeschen();
}

// Geoeffnet carries no index. The page opens whichever plan is current in DBMod(), so the new plan
// has to be current by the time the page reacts.
void TFPUebersicht::PlanNeu()
{
    plaene().PlanNeu(m_objekt);
    if (Geoeffnet)
        Geoeffnet();
}

void TFPUebersicht::PlanLaden()
{
    const int plan = gewaehlt();
    if (plan < 0)
        return;
    TDBMod& mod = DBMod();
    // This has to come before Geoeffnet, because the page reads the plan to open from the module.
    mod.SelectUserObjectPlan(mod.AktUserIndex, m_objekt, plan);
    if (Geoeffnet)
        Geoeffnet();
}

void TFPUebersicht::PlanKopieren()
{
    const int plan = gewaehlt();
    if (plan < 0)
        return;
    // The name field holds at most 50 characters and the prefix takes 7 of them, so a plan name
    // longer than 43 characters is proposed with its end cut off.
    QString name = QStringLiteral("Kopie: ") + Grid->item(Grid->currentRow(), 0)->text();
    // Only "&Übernehmen" copies; cancelling or closing the dialog leaves everything as it was.
    if (ExecFPlanDupli(name, this) != 1)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int kopie = plaene().PlanKopieren(plan, name);
    // The wait cursor goes before the message below, which needs an ordinary pointer for its
    // button.
    QApplication::restoreOverrideCursor();
    if (kopie < 0)
        MsgBox(QStringLiteral("Der Finanzierungsplan konnte nicht kopiert werden."), mtError, mbOk);
    ShowUebersicht();
}

void TFPUebersicht::PlanLoeschen()
{
    // The selection is tested first, so an empty list asks no question. Anything but Yes leaves
    // the plan alone.
    const int plan = gewaehlt();
    if (plan < 0 || MsgBoxConfirm(kLoeschen, mtConfirmation, mbYesNo) != mrYes)
        return;
    plaene().PlanLoeschen(plan);
    ShowUebersicht();
}

// ------------------------------------------------------------------ blocks frame

TFPBausteineFrame::TFPBausteineFrame(int plan, const THausObject& haus, const TUserObject* user, QWidget* parent)
    : QWidget(parent)
    , m_plan(plan)
{
    // Price, date of need and lending limit are computed from the property here and kept as plain
    // figures. The frame holds no reference to the property or the user, so both may go once the
    // constructor is done.
    setObjectName(QStringLiteral("FPBausteineFrame"));
    TDBMod& mod = DBMod();
    // The stored name is also the fallback when the user empties the name field.
    m_planName = mod.Db().Value(QStringLiteral("SELECT Bezeichnung FROM FPlan_Master WHERE FPlanIndex = ?"), {plan}).toString();
    m_objektPreis = TFinanzPlaene::ObjektPreis(haus);
    m_benoetigt = TFinanzPlaene::BenoetigtAm(haus);
    m_leihgrenze = TFinanzPlaene::Leihgrenze(haus, FinanzSettings().GlobalLeihGrenze);
    // Without a user both values stay 0: the available equity then shows as zero and its date
    // stays blank.
    double verfuegbar = 0, verfuegbarAm = 0;
    if (user)
        user->GetEigenkapital(verfuegbar, verfuegbarAm);
    // The default opens the dialog for a new block. As a replaceable function it lets a caller put
    // something else in its place; AddBlock calls whatever is set.
    NeuerBaustein = [this](int p, double b, double d, double g) { ExecNewKredit(p, b, d, g, this); };

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Name des Finanzierungsplans:"), this));
    DBFPlanBezeichnung = new QLineEdit(m_planName, this);
    DBFPlanBezeichnung->setObjectName(QStringLiteral("DBFPlanBezeichnung"));
    DBFPlanBezeichnung->setMaxLength(50);
    // An emptied field returns to the last stored name. Nothing is written here; the name reaches
    // the database in NameSpeichern, when the page replaces the frame.
    connect(DBFPlanBezeichnung, &QLineEdit::editingFinished, this, [this] {
        if (DBFPlanBezeichnung->text().trimmed().isEmpty())
            DBFPlanBezeichnung->setText(m_planName);
    });
    kopf->addWidget(DBFPlanBezeichnung, 1);
    v->addLayout(kopf);
    Grid = liste(this, {QStringLiteral("Baustein"), QStringLiteral("Bezeichnung"), QStringLiteral("Darlehensbetrag"), QStringLiteral("Vom")});
    Grid->setObjectName(QStringLiteral("OutLookDBGrid1"));
    Grid->setColumnWidth(0, 155);
    Grid->setColumnWidth(1, 217);
    Grid->setColumnWidth(2, 155);
    v->addWidget(Grid, 1);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { m_bausteine.empty() ? AddBlock() : EditBlock(); });
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        // Adding works in an empty plan; the other entries need at least one block.
        const bool rows = !m_bausteine.empty();
        m.addAction(QStringLiteral("&Bearbeiten"), this, &TFPBausteineFrame::EditBlock)->setEnabled(rows);
        m.addAction(QStringLiteral("&Hinzufügen"), this, &TFPBausteineFrame::AddBlock);
        m.addSeparator();
        m.addAction(QStringLiteral("Tilgungsplan"), this, &TFPBausteineFrame::ShowBlockCourse)->setEnabled(rows);
        m.addAction(QStringLiteral("&Zahlungsverlauf"), this, &TFPBausteineFrame::ShowPlanCourse)->setEnabled(rows);
        m.addSeparator();
        m.addAction(QStringLiteral("&Löschen"), this, &TFPBausteineFrame::DeleteBlock)->setEnabled(rows);
        m.exec(Grid->viewport()->mapToGlobal(p));
    });

    // The equity row and the totals stay hidden: the program keeps no price of the property for them
    // to start from. They are kept up to date; the remaining amount proposes a new block's amount.
    auto* summen = new QWidget(this);
    summen->setObjectName(QStringLiteral("PanelSummen"));
    auto* f = new QFormLayout(summen);
    f->setContentsMargins(0, 0, 0, 0);
    EdEigenkapital = new QLineEdit(betrag(mod.GetFPlanEigenkapital(plan)), this);
    EdEigenkapital->setObjectName(QStringLiteral("EdEigenkapital"));
    // Unlike the plan name, the equity is written at once. The list is refreshed afterwards
    // because the remaining amount, and with it the proposal for the next block, depends on it.
    connect(EdEigenkapital, &QLineEdit::editingFinished, this, [this] {
        DBMod().SetFPlanEigenkapital(m_plan, BausparZahl(EdEigenkapital->text()));
        RefreshList();
    });
    // Marks equity beyond what the user has available. Without a user the available sum is 0, so
    // an amount above zero turns red.
    if (mod.GetFPlanEigenkapital(plan) > verfuegbar)
        EdEigenkapital->setStyleSheet(QStringLiteral("color: red"));
    // The object name is how RefreshList finds a label again through findChild, without testing
    // for null. Renaming or dropping one of its three labels here must be matched there.
    const auto wert = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const QString w = FinanzSettings().WaehrungsText();
    f->addRow(QStringLiteral("Eingesetztes Eigenkapital"), EdEigenkapital);
    auto* ek = wert(QStringLiteral("EKLb"));
    ek->setText(FormatFinanzBetrag(verfuegbar));
    f->addRow(QStringLiteral("Verfügbares Eigenkapital"), ek);
    auto* am = wert(QStringLiteral("VerfuegbarAmLB"));
    am->setText(verfuegbarAm > 0 ? formatDate(verfuegbarAm) : QString());
    f->addRow(QStringLiteral("verfügbar am"), am);
    auto* preis = wert(QStringLiteral("lObjectPreis"));
    preis->setText(FormatFinanzBetrag(m_objektPreis));
    f->addRow(QStringLiteral("Objektpreis"), preis);
    auto* needed = wert(QStringLiteral("LNeeded"));
    needed->setText(m_benoetigt > 0 ? formatDate(m_benoetigt) : QString());
    f->addRow(QStringLiteral("benötigt am"), needed);
    f->addRow(QStringLiteral("Fremdmittel"), wert(QStringLiteral("LFremdFinanz")));
    auto* bisher = wert(QStringLiteral("DBFPSum"));
    bisher->setToolTip(QStringLiteral("Hier werden nur Kredite berücksichtigt die beim\r\nBau bzw. Kauf des Objektes ausgezahlt werden."));
    f->addRow(QStringLiteral("Bisher finanziert"), bisher);
    f->addRow(QStringLiteral("Noch zu finanzieren"), wert(QStringLiteral("LFRest")));
    v->addWidget(summen);
    // Hiding the panel leaves its children in place, so RefreshList can still read the equity
    // field and fill the labels.
    summen->hide();

    m_altTitel = SetFinanzTitel(QStringLiteral("Finanzierungsplan: Liste der Bausteine"));
    m_altTopic = SetFinanzHelpTopic(QStringLiteral("Bausteine_des_Finanzierungsplans.htm"));
    // Here the former menu text is kept as well, so that the destructor can bring it back.
    m_altHtml = SetFinanzPanelText(FinanzPanelMenu(QStringLiteral("Bausteine..."), {{QStringLiteral("New"), QStringLiteral("Neu")},
                                                                                  {QStringLiteral("Load"), QStringLiteral("Bearbeiten")},
                                                                                  {QStringLiteral("Kill"), QStringLiteral("Löschen")}})
                                   + FinanzPanelMenu(QStringLiteral("Zahlungsverläufe..."), {{QStringLiteral("TPlan"), QStringLiteral("Baustein")},
                                                                                         {QStringLiteral("Plan"), QStringLiteral("Finanzierungsplan")},
                                                                                         {{}, {}},
                                                                                         {QStringLiteral("Back"), QStringLiteral("Zurück")}}));
    m_altPage = SetFinanzHelpPage(QStringLiteral("bausteine_des_finanzierungsplans.htm"));
    QPointer<TFPBausteineFrame> self(this);
    m_altClick = SetFinanzPanelClick([self](const QString& a) {
        if (self)
            self->AnchorClick(a);
    });
    // Comes last because it needs the grid, the equity field and the total labels.
    RefreshList();
}

// Closes an open payment course first, then gives back what the constructor took over. The plan
// name is not stored here; setInhalt calls NameSpeichern before it deletes the frame.
TFPBausteineFrame::~TFPBausteineFrame()
{
    if (TTilgFrame* t = TilgFrameInstanz())
        t->CloseFrame();
    SetFinanzPanelClick(std::move(m_altClick));
    SetFinanzPanelText(m_altHtml);
    SetFinanzTitel(m_altTitel);
    SetFinanzHelpTopic(m_altTopic);
    SetFinanzHelpPage(m_altPage);
}

// Writes the plan name and reports whether that worked. A database error ends in a message and
// false, so the caller can go on closing the frame.
bool TFPBausteineFrame::NameSpeichern()
{
    // The file closed already (the page outlived it): there is nothing left to write into.
    if (!data::financing::DBModExists() || !DBMod().Db().IsOpen())
        return false;
    const QString name = DBFPlanBezeichnung->text().trimmed().isEmpty() ? m_planName : DBFPlanBezeichnung->text().trimmed();
    try {
        // The same limit of 50 characters as in the entry field.
        DBMod().Db().Exec(QStringLiteral("UPDATE FPlan_Master SET Bezeichnung = ? WHERE FPlanIndex = ?"), {name.left(50), m_plan});
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Der Name des Finanzierungsplans konnte nicht gespeichert werden: ") + QString::fromUtf8(e.what()), mtError, mbOk);
        return false;
    }
    // Taken over after the write has succeeded, so the fallback name stays the one in the
    // database.
    m_planName = name;
    return true;
}

// Reads the blocks again, rebuilds the rows and recomputes the hidden totals. Row r stands for
// m_bausteine[r]. AddBlock takes its proposal from the m_rest computed here, so whatever changes
// blocks or equity has to end with this call.
void TFPBausteineFrame::RefreshList()
{
    TFinanzPlaene p = plaene();
    m_bausteine = p.Bausteine(m_plan);
    // Read before the row count changes, because shrinking the grid can move the current row.
    const int alt = Grid->currentRow();
    Grid->setRowCount(static_cast<int>(m_bausteine.size()));
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const TBausteinEintrag& e = m_bausteine[static_cast<std::size_t>(r)];
        Grid->setItem(r, 0, zelle(e.Typ));
        Grid->setItem(r, 1, zelle(e.Name));
        Grid->setItem(r, 2, zelle(FormatFinanzBetrag(e.Betrag), true));
        Grid->setItem(r, 3, zelle(e.Von > 0 ? formatDate(e.Von) : QString(), true));
    }
    // Keeps the selection near its old place. If the last of three rows is deleted, the old row 2
    // is clamped to 1; a first fill has -1 and selects row 0. An empty grid is left out, since
    // clamp needs an upper bound that is not below the lower one.
    if (Grid->rowCount() > 0)
        Grid->selectRow(std::clamp(alt, 0, Grid->rowCount() - 1));
    const double finanziert = p.FinanzSumme(m_plan, m_benoetigt);
    const double fremd = m_objektPreis - BausparZahl(EdEigenkapital->text());
    // What is still to be financed, not below zero. With a price of 300,000, equity of 50,000 and
    // 180,000 financed, 250,000 must be borrowed and 70,000 remain. With 260,000 financed the
    // difference is -10,000 and m_rest becomes 0.
    m_rest = std::max(0.0, fremd - finanziert);
    findChild<QLabel*>(QStringLiteral("LFremdFinanz"))->setText(FormatFinanzBetrag(fremd));
    findChild<QLabel*>(QStringLiteral("DBFPSum"))->setText(FormatFinanzBetrag(finanziert));
    findChild<QLabel*>(QStringLiteral("LFRest"))->setText(FormatFinanzBetrag(m_rest));
}

// Gives the row of the selected block, which is also its place in m_bausteine, or -1 without a
// selection.
int TFPBausteineFrame::gewaehlt() const
{
    const int r = Grid->currentRow();
    return r >= 0 && r < static_cast<int>(m_bausteine.size()) ? r : -1;
}

// Runs the panel link with the given target. Back does something once the page has set Zurueck;
// unknown targets are ignored.
void TFPBausteineFrame::AnchorClick(const QString& a)
{
    if (a == QLatin1String("New"))
        AddBlock();
    else if (a == QLatin1String("Load"))
        EditBlock();
    else if (a == QLatin1String("Kill"))
        DeleteBlock();
    else if (a == QLatin1String("TPlan"))
        ShowBlockCourse();
    else if (a == QLatin1String("Plan"))
        ShowPlanCourse();
    else if (a == QLatin1String("Back") && Zurueck)
        Zurueck();
}

// Proposes an amount derived from the open remainder and the lending limit. The list is refreshed
// whether or not a block was stored, as NeuerBaustein returns no result.
void TFPBausteineFrame::AddBlock()
{
    if (NeuerBaustein)
        NeuerBaustein(m_plan, TFinanzPlaene::DefaultBetrag(m_rest, m_leihgrenze), m_benoetigt, m_leihgrenze);
    RefreshList();
}

// Loads the selected block, edits it in the form for its kind and replaces the stored one if the
// form was confirmed. A block type without a code, or a block that cannot be loaded, ends the call
// without a message.
void TFPBausteineFrame::EditBlock()
{
    const int r = gewaehlt();
    if (r < 0)
        return;
    // A copy, because the entry is needed again after the form has closed and must not depend on
    // m_bausteine staying unchanged until then.
    const TBausteinEintrag e = m_bausteine[static_cast<std::size_t>(r)];
    const std::optional<int> code = BausteinCode(e.Typ);
    if (!code)
        return;
    TDBMod& mod = DBMod();
    // The plan is made the located one before its block is loaded, as ShowBlockCourse does too.
    mod.LocateFPlan(m_plan);
    TFinanzPlaene p = plaene();
    std::unique_ptr<TKreditBase> b = p.Laden(e);
    if (!b)
        return;
    TShellDienste& d = ShellDienste();
    bool ok = false;
    std::unique_ptr<TKreditBase> neu;
    if (*code == 1) {
        // The forms take a pointer of the concrete class by reference, so ownership moves from b
        // into a typed pointer and afterwards into neu. The cast is unchecked: it relies on the
        // type code matching the class that Laden returned.
        std::unique_ptr<TKreditLebenObject> l(static_cast<TKreditLebenObject*>(b.release()));
        // Without an installed form ok stays false and nothing is stored.
        ok = d.ExecLebensversicherungsForm && d.ExecLebensversicherungsForm(l, true, false);
        neu = std::move(l);
    } else if (*code == 3) {
        std::unique_ptr<TKreditBauObject> s(static_cast<TKreditBauObject*>(b.release()));
        ok = ExecBauspDaForm(s, 1, 0, this);
        neu = std::move(s);
    } else {
        std::unique_ptr<TKreditHypoObject> h(static_cast<TKreditHypoObject*>(b.release()));
        // Code 6 goes to the instalment form and 7 to the interest-only form. The remaining codes,
        // among them 0 and 5 for the fixed and the variable mortgage, share the third form.
        const auto& form = *code == 6 ? d.ExecHypoTilgung : *code == 7 ? d.ExecHypoTilgFrei : d.ExecHypoDarlehenVar;
        if (!form) {
            MsgBox(QStringLiteral("Die Funktion ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
            return;
        }
        ok = form(h, true, false, m_leihgrenze);
        neu = std::move(h);
    }
    // A cancelled form leaves the stored block as it was. A negative result means the replacement
    // failed.
    if (ok && neu && p.BausteinErsetzen(e, *neu) < 0)
        MsgBox(QStringLiteral("Der Baustein konnte nicht gespeichert werden."), mtError, mbOk);
    RefreshList();
}

void TFPBausteineFrame::DeleteBlock()
{
    const int r = gewaehlt();
    if (r < 0 || MsgBoxConfirm(kLoeschen, mtConfirmation, mbYesNo) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The entry is read from m_bausteine before RefreshList fills that list anew.
    plaene().BausteinLoeschen(m_plan, m_bausteine[static_cast<std::size_t>(r)]);
    RefreshList();
    QApplication::restoreOverrideCursor();
}

void TFPBausteineFrame::ShowPlanCourse()
{
    if (m_bausteine.empty())
        return;
    // Takes the name from the entry field, so a change not yet stored already shows. The plan
    // belongs to this function and ends with it, so ShowTilgFrame must not hold on to the pointer.
    std::unique_ptr<TFPlan> plan = plaene().PlanVerlauf(m_plan, DBFPlanBezeichnung->text());
    ShowTilgFrame(plan.get(), nullptr, parentWidget());
}

void TFPBausteineFrame::ShowBlockCourse()
{
    const int r = gewaehlt();
    if (r < 0)
        return;
    DBMod().LocateFPlan(m_plan);
    std::unique_ptr<TKreditBase> b = plaene().Laden(m_bausteine[static_cast<std::size_t>(r)]);
    // Life insurance and savings contract hand over their plan, a mortgage its loan calculation in
    // the second argument. If nothing could be loaded, the casts give null and nothing is shown.
    if (auto* l = dynamic_cast<TKreditLebenObject*>(b.get()))
        ShowTilgFrame(&l->Plan, nullptr, parentWidget());
    else if (auto* s = dynamic_cast<TKreditBauObject*>(b.get()))
        ShowTilgFrame(&s->Plan, nullptr, parentWidget());
    else if (auto* h = dynamic_cast<TKreditHypoObject*>(b.get()))
        ShowTilgFrame(nullptr, h->Hypo.get(), parentWidget());
}

// ------------------------------------------------------------------ new block

TDLGNewKredit::TDLGNewKredit(int plan, double betrag, double datum, double grenze, QWidget* parent)
    : TPXForm(QStringLiteral("DLGNewKredit"), parent)
    , m_plan(plan)
    , m_betrag(betrag)
    , m_datum(datum)
    , m_grenze(grenze)
{
    setWindowTitle(QStringLiteral("Kreditart auswählen"));
    auto* v = new QVBoxLayout(this);
    auto* box = new QWidget(this);
    auto* bl = new QVBoxLayout(box);
    bl->addWidget(new QLabel(QStringLiteral(" Kreditart "), box));
    RGKreditArt = new QButtonGroup(this);
    // The position in this list is the number of the loan kind. It becomes the button id and is
    // used by the switch in NeuerBlock and as index into kGespeichert, kVorlage and kArten, so a
    // new or moved entry must be followed in all four places.
    const QStringList arten = {QStringLiteral("Hypothek (fest)"), QStringLiteral("Hypothek (variabel)"), QStringLiteral("Bausparvertrag"),
                               QStringLiteral("Lebensversicherung"), QStringLiteral("Tilgungsdarlehen"), QStringLiteral("Tilgungsfreies Darlehen")};
    for (int i = 0; i < arten.size(); ++i) {
        auto* r = new QRadioButton(arten[i], box);
        RGKreditArt->addButton(r, i);
        bl->addWidget(r);
    }
    RGKreditArt->button(0)->setChecked(true);
    v->addWidget(box);
    auto* f = new QFormLayout;
    EditKreditBez = new QLineEdit(this);
    EditKreditBez->setObjectName(QStringLiteral("EditKreditBez"));
    EditKreditBez->setMaxLength(50);
    f->addRow(QStringLiteral("Bezeichnung:"), EditKreditBez);
    v->addLayout(f);
    CBVorlage = new QCheckBox(QStringLiteral("Aus Vorlage"), this);
    CBVorlage->setObjectName(QStringLiteral("CBVorlage"));
    v->addWidget(CBVorlage);
    auto* h = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto* ab = new QPushButton(QStringLiteral("A&bbrechen"), this);
    ab->setObjectName(QStringLiteral("BtnTransCancel"));
    ok->setDefault(true);
    h->addStretch();
    h->addWidget(ok);
    h->addWidget(ab);
    v->addLayout(h);
    // Wide enough for its caption with the program's name behind it (the window manager shows it in
    // a bold face between its buttons), and with it for a name as it is usually typed.
    QFont titel = font();
    titel.setBold(true);
    setMinimumWidth(QFontMetrics(titel).horizontalAdvance(windowTitle() + QStringLiteral(" — ") + QGuiApplication::applicationDisplayName())
                    + 10 * QFontMetrics(titel).height());
    // The dialog steps aside for the wizard or form it runs and comes back when that stored nothing.
    connect(ok, &QPushButton::clicked, this, [this] {
        TStepAside beiseite(this);
        if (BtnOkClick())
            accept();
    });
    connect(ab, &QPushButton::clicked, this, &QDialog::reject);
}

// Makes a block of the chosen kind, filled with the dialog's name, amount and date of need. An
// unknown kind, such as -1 when no button is checked, gives null, and BtnOkClick then keeps the
// dialog open.
std::unique_ptr<TKreditBase> TDLGNewKredit::NeuerBlock(int art) const
{
    const QString name = EditKreditBez->text();
    const double d = m_datum;
    const double erste = CalcErsteFaelligkeit(2, 0, d);
    // Common defaults for the fixed, the variable and the instalment loan. The interest-only loan
    // fills its fields itself and sets no date for a first instalment.
    const auto hypo = [&](std::unique_ptr<TKreditHypoObject> h) {
        h->Name = h->Bezeichnung = name;
        h->NominalBetrag = m_betrag;
        h->VertragAbDate = d;
        h->ErsteRateDate = h->VerrechnungsDate = erste;
        h->AbloeseDBIndex = -1;
        return std::unique_ptr<TKreditBase>(std::move(h));
    };
    switch (art) {
    case 0:
        return hypo(std::make_unique<TKreditHypoObject>(name, false));
    case 1:
        return hypo(std::make_unique<TKreditHypoObject>(name, true));
    case 2: {
        auto b = std::make_unique<TKreditBauObject>(name);
        b->Name = b->Bezeichnung = name;
        b->BausparSumme = m_betrag;
        // A contract is proposed seven 30/360 years before the money is needed.
        b->BausparVertragDate = Day360ToDate(DateToDay360(d) - 2520);
        // Counted from the contract date set just above and not from the date of need, so the two
        // lines must keep their order. Money needed on 15 May 2030 gives a contract date of 15 May
        // 2023, as 2520 days are 7 times 360.
        b->BeginnDate = CalcErsteFaelligkeit(2, 0, b->BausparVertragDate);
        b->AbloeseDBIndex = -1;
        return b;
    }
    case 3: {
        auto l = std::make_unique<TKreditLebenObject>(name);
        l->Name = l->Bezeichnung = name;
        l->NominalBetrag = m_betrag;
        l->DatumAuszahlung = l->DatumBetragVon = d;
        // Dates are day counts, so the period ends 30 calendar days after the date of need.
        l->DatumVertragEnde = l->DatumBetragBis = d + 30;
        l->AbloeseDBIndex = -1;
        return l;
    }
    case 4: {
        auto t = std::make_unique<TKreditTilgObject>(name, true);
        return hypo(std::move(t));
    }
    case 5: {
        auto t = std::make_unique<TKreditTilgFreiObject>(name);
        t->Name = t->Bezeichnung = name;
        t->NominalBetrag = m_betrag;
        t->VertragAbDate = d;
        t->VerrechnungsDate = erste;
        t->Zinsfestschriebung = 3600;
        t->AbloeseDBIndex = -1;
        return t;
    }
    default:
        return nullptr;
    }
}

// Builds the block, has it edited and stores it in the plan; true means it is stored and the
// dialog may close. With the template box checked, a stored template goes through the kind's form;
// otherwise the kind's wizard runs. Each way out before the save returns false and leaves the plan
// without a new block.
bool TDLGNewKredit::BtnOkClick()
{
    const int art = RGKreditArt->checkedId();
    std::unique_ptr<TKreditBase> b = NeuerBlock(art);
    if (!b)
        return false;
    // Translates the button number into the code under which the block is stored: button 1, the
    // variable mortgage, becomes 5, and button 2, the savings contract, becomes 3. EditBlock
    // chooses its form by codes of this numbering.
    static const int kGespeichert[] = {0, 5, 3, 1, 6, 7};
    bool ok = false;
    std::unique_ptr<TKreditBase> fertig;
    if (CBVorlage->isChecked()) {
        // From a stored template, edited in the kind's calculator.
        static const int kVorlage[] = {1, 2, 0, 3, 4, 5};
        // The template dialog numbers the kinds in its own way: the savings contract is 0 there
        // and the fixed mortgage 1. A result other than 1 ends the attempt, and the user is back
        // in this dialog.
        if (ExecLoadKredits(b, kVorlage[art], DBMod(), KreditSpeicher(), this) != 1)
            return false;
        // The template may have brought its own name, index and payoff link. The typed name
        // replaces the first, and -1 clears the others, so the block does not carry over
        // references that belong to the template.
        b->Name = b->Bezeichnung = EditKreditBez->text();
        b->Index = -1;
        b->AbloeseDBIndex = -1;
        TShellDienste& d = ShellDienste();
        if (art == 2) {
            // As in EditBlock, the cast is unchecked and relies on the block having the class of
            // the chosen kind.
            std::unique_ptr<TKreditBauObject> s(static_cast<TKreditBauObject*>(b.release()));
            ok = ExecBauspDaForm(s, 1, 0, this);
            fertig = std::move(s);
        } else if (art == 3) {
            std::unique_ptr<TKreditLebenObject> l(static_cast<TKreditLebenObject*>(b.release()));
            ok = d.ExecLebensversicherungsForm && d.ExecLebensversicherungsForm(l, true, false);
            fertig = std::move(l);
        } else {
            std::unique_ptr<TKreditHypoObject> h(static_cast<TKreditHypoObject*>(b.release()));
            // Kinds 0 and 1, the fixed and the variable mortgage, share the last form.
            const auto& form = art == 4 ? d.ExecHypoTilgung : art == 5 ? d.ExecHypoTilgFrei : d.ExecHypoDarlehenVar;
            // A form that is not installed counts as not confirmed.
            ok = form && form(h, true, false, m_grenze);
            fertig = std::move(h);
        }
    } else if (art == 2) {
        std::unique_ptr<TKreditBauObject> s(static_cast<TKreditBauObject*>(b.release()));
        ok = ExecBSVAssi(s, this);
        fertig = std::move(s);
    } else if (art == 3) {
        std::unique_ptr<TKreditLebenObject> l(static_cast<TKreditLebenObject*>(b.release()));
        const auto& hook = ShellDienste().ExecLVAssi;
        ok = hook && hook(l);
        fertig = std::move(l);
    } else {
        std::unique_ptr<TKreditHypoObject> h(static_cast<TKreditHypoObject*>(b.release()));
        // Indexed by button number. Places 2 and 3 are fillers that keep the later entries in
        // position, as those kinds have been handled above.
        static const THypoAssiLogik::Art kArten[] = {THypoAssiLogik::Art::Fest, THypoAssiLogik::Art::Variabel, THypoAssiLogik::Art::Fest,
                                                     THypoAssiLogik::Art::Fest, THypoAssiLogik::Art::Tilgung, THypoAssiLogik::Art::TilgFrei};
        ok = ExecHypoAssi(kArten[art], h, this);
        fertig = std::move(h);
    }
    if (!ok || !fertig)
        return false;
    TDBMod& mod = DBMod();
    std::int32_t index = -1;
    try {
        // SaveKreditObject is given no plan, so the target plan is made current right before the
        // call, whatever the wizard or form has left selected.
        mod.LocateFPlan(m_plan);
        mod.AktFPlanIndex = m_plan;
        index = KreditSpeicher().SaveKreditObject(kGespeichert[art], *fertig);
    } catch (const std::exception&) {
        index = -1;
    }
    // Nothing stored: said so, and the dialog stays for another try.
    if (index < 0) {
        MsgBox(QStringLiteral("Der Baustein konnte nicht gespeichert werden."), mtError, mbOk);
        return false;
    }
    return true;
}

// Runs the dialog for one plan. The outcome is not reported, so a caller that shows the blocks has
// to read them again, as AddBlock does.
void ExecNewKredit(int plan, double betrag, double datum, double grenze, QWidget* parent)
{
    DBMod().LocateFPlan(plan);
    TDLGNewKredit d(plan, betrag, datum, grenze, parent);
    d.exec();
}

// ------------------------------------------------------------------ the page

TFormKredit::TFormKredit(QWidget* parent) : TPXForm(QStringLiteral("FormKredit"), parent)
{
    Page::Register(this);
    const TPageFrame frame =
        BuildPageFrame(this, QStringLiteral("PanelForm"), QStringLiteral("Meine Finanzen"), TPageFrameStyle::Inset, QStringLiteral("lbFrameTitle"));
    PanelForm = frame.Panel;
    lbFrameTitle = frame.Heading;
    QVBoxLayout* v = frame.Column;
    FormPanel = new QWidget(PanelForm);
    FormPanel->setObjectName(QStringLiteral("FormPanel"));
    auto* inner = new QVBoxLayout(FormPanel);
    inner->setContentsMargins(0, 0, 0, 0);
    v->addWidget(FormPanel, 1);

    TFinanzState& st = FinanzState();
    // The callbacks lie in the global finance state. The destructor clears them, and the QPointer
    // covers a call that comes while the page is already going.
    QPointer<TFormKredit> self(this);
    // An empty title brings back the page's own heading.
    st.titleChanged = [self] {
        if (self)
            self->lbFrameTitle->setText(FinanzState().title.isEmpty() ? QStringLiteral("Meine Finanzen") : FinanzState().title);
    };
    st.panelTextChanged = [self] {
        if (self && !self->m_verlassen)
            self->arbeitsbereich();
    };
}

void TFormKredit::PageLeaving()
{
    // The next page owns the work area by now: the closing frames give back their menus unseen.
    m_verlassen = true;
    // Also stores a changed plan name, because setInhalt saves it before it deletes a blocks
    // frame.
    setInhalt(nullptr);
}

TFormKredit::~TFormKredit()
{
    // A frame still inside FormPanel is deleted by Qt after this body. With the callbacks cleared
    // first, what it gives back no longer reaches this page.
    TFinanzState& st = FinanzState();
    st.titleChanged = nullptr;
    st.panelTextChanged = nullptr;
    // The help topic the page found comes back on every way out.
    if (m_gezeigt)
        SetFinanzHelpTopic(m_altTopic);
    Page::Unregister(this);
}

TFormKredit* FormKredit() { return Page::Form(); }

// Turns the panel text of the current frame into entries of the work area. Runs again whenever the
// panel text changes while the page is shown.
void TFormKredit::arbeitsbereich()
{
    // The frames write their menus as links under bold headings; the work area shows them as items.
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The handler looks up panelClick at the moment of the click, so it reaches the frame that is
    // in charge then and not the one that was there when the menu was drawn.
    w.Clear([](QObject*, const QString& anker, bool& handled) {
        handled = true;
        if (FinanzState().panelClick)
            FinanzState().panelClick(anker);
    }, this);
    // Matches either a bold heading, captured in group 1, or a link, with its target in group 2
    // and its caption in group 3. Text outside both is dropped. The panel link for a new block
    // thus gives target New and caption Neu.
    static const QRegularExpression re(QStringLiteral("<b>(.*?)</b>|<a href=\"([^\"]*)\">(.*?)</a>"));
    auto it = re.globalMatch(FinanzState().panelText);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Group 1 is empty for a link, which tells the two cases apart.
        if (!m.captured(1).isEmpty())
            w.AddItemEx(-1, QString(), m.captured(1), true, 0);
        else
            w.AddItem(0, m.captured(2), m.captured(3), true);
    }
    w.Render();
}

// Replaces the frame inside FormPanel; null leaves the panel empty. An open payment course is
// closed first, then a blocks frame stores its plan name, and then the old frame is deleted.
// Callers pass null before they construct the next frame, since its constructor already takes over
// the title and menu.
void TFormKredit::setInhalt(QWidget* neu)
{
    if (TTilgFrame* t = TilgFrameInstanz())
        t->CloseFrame();
    if (m_inhalt) {
        if (auto* b = qobject_cast<TFPBausteineFrame*>(m_inhalt.data()))
            b->NameSpeichern();
        delete m_inhalt.data();
    }
    m_inhalt = neu;
    if (neu) {
        FormPanel->layout()->addWidget(neu);
        neu->show();
    }
}

// Shows the plans of the current property, after switching to a start property if StartObjekt
// names a different one. When opening failed, no start property is looked for. If none is current
// in the end, the panel stays empty and a message asks for one.
void TFormKredit::ShowUebersicht()
{
    TDBMod& mod = DBMod();
    // No property loaded, or the block templates' one: the household's own when there is one.
    if (const int start = mod.OpenFailed ? -1 : plaene().StartObjekt(mod.AktObjectIndex); start >= 0 && start != mod.AktObjectIndex) {
        const std::vector<TFPlanEintrag> p = plaene().Plaene(start);
        mod.SelectUserObjectPlan(mod.AktUserIndex, start, p.empty() ? -1 : p.front().Index);
    }
    if (mod.AktObjectIndex == -1) {
        setInhalt(nullptr);
        MsgBox(QStringLiteral("Sie müssen erst ein Objekt anlegen!"), mtInformation, mbOk);
        return;
    }
    // The frame going first gives the page state back before the next one takes it.
    setInhalt(nullptr);
    auto* u = new TFPUebersicht(mod.AktObjectIndex, nullptr);
    QPointer<TFormKredit> self(this);
    // The overview calls this from within its own click and menu handlers. Deleting it there would
    // destroy an object whose method is still running, hence the queued call.
    u->Geoeffnet = [self] {
        // The overview is replaced by the blocks once control is back in the event loop.
        QMetaObject::invokeMethod(
            self, [self] {
                if (self)
                    self->ShowContent(0);
            },
            Qt::QueuedConnection);
    };
    setInhalt(u);
}

// -1 leads to the overview, 0 to the blocks of the current plan; other numbers do nothing. Without
// a current plan a message appears and the overview is shown instead.
void TFormKredit::ShowContent(int n)
{
    TDBMod& mod = DBMod();
    if (n == -1) {
        ShowUebersicht();
        return;
    }
    if (n != 0)
        return;
    if (mod.AktFPlanIndex == -1) {
        MsgBox(QStringLiteral("Sie müssen erst eine Finanzierung anlegen!"), mtInformation, mbOk);
        ShowUebersicht();
        return;
    }
    mod.SelectUserObjectPlan(mod.AktUserIndex, mod.AktObjectIndex, mod.AktFPlanIndex);
    setInhalt(nullptr);
    const THausObject* haus = financing::AktHaus();
    // Stands in when no property is loaded. It may be local, because the frame takes its figures
    // from it while being constructed.
    THausObject leer;
    auto* b = new TFPBausteineFrame(mod.AktFPlanIndex, haus ? *haus : leer, financing::AktUser(), nullptr);
    QPointer<TFormKredit> self(this);
    // Queued for the same reason as opening a plan: the call comes from the frame that is about to
    // be deleted.
    b->Zurueck = [self] {
        QMetaObject::invokeMethod(
            self, [self] {
                if (self)
                    self->ShowContent(-1);
            },
            Qt::QueuedConnection);
    };
    setInhalt(b);
}

// Brings the page up with the overview and writes a history entry that repeats the call. The
// parameter is passed on to that entry and does not choose the content here.
void TFormKredit::ShowPage(int parameter)
{
    SetCurrentFormName(QStringLiteral("FormKredit"));
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Kredit"), [parameter](qintptr, qintptr) { frmKredit::showForm(parameter); });
    h.SetRefreshProc([](QObject*) {});
    h.AddHistory(PanelForm);
    TDBMod& mod = DBMod();
    mod.SelectUserObjectPlan(mod.AktUserIndex, mod.AktObjectIndex, mod.AktFPlanIndex);
    // The topic found on the first showing is kept for the destructor. A later showing must not
    // store it again, as it would then keep a topic set by this page.
    if (!m_gezeigt) {
        m_altTopic = SetFinanzHelpTopic(QStringLiteral("Finanzierungspläne.htm"));
        m_gezeigt = true;
    }
    ShowUebersicht();
    // Draws the menu explicitly, because without a property no frame is built that would set a new
    // panel text.
    arbeitsbereich();
}

namespace frmKredit {

QWidget* generateForm() { return Page::Generate(); }
void destroyForm() { Page::Destroy(); }

// The history entry from ShowPage comes back through here, so returning to the page sets the help
// topic again as well.
void showForm(int parameter)
{
    ShowHelpTopic(QStringLiteral("Finanzierungen"));
    Page::Show(parameter);
}

} // namespace frmKredit

} // namespace px
