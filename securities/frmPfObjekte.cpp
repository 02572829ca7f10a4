/*
 * Builds the docked pages for depots that hold tangible assets or insurances: one object list,
 * plus a holdings view and a holdings history per depot kind. Showing a page stores the depot id,
 * adds a page history entry and loads rows into m_zeilen; a sorted copy then fills m_daten, which
 * the grid displays. A new sort repeats just that last step, while the dialogs for editing and
 * deleting are followed by a fresh load. The id in the first dataset field leads from a grid row
 * back to its entry in m_zeilen. InstallObjektSeiten hooks the pages into the portfolio switch,
 * which then opens them by depot kind and view.
 */
#include "securities/frmPfObjekte.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/GridLayouts.h"
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "securities/frmPfObjektDialoge.h"
#include "securities/uOrderHist.h"
#include "securities/uRealGewinn.h"
#include "securities/uSpaltenSortierung.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <type_traits>

namespace px::securities {

using namespace px::shell;

namespace {

using ObjektSeite = TDockedPage<TformPfObjekte, &TformPfObjekte::PanelForm>;

// Tangible assets and insurances, asset page and history: four pages, each with its own form and
// place in the page history.
template <int Art, bool Verlauf>
class TObjektBestandSeite final : public TFormPfObjektBestand {
public:
    using Seite = TDockedPage<TObjektBestandSeite, &TFormPfBasis::PanelForm>;
    // Seite names this exact template instance, which the base class cannot know, so registering
    // and unregistering have to happen here and not in TFormPfObjektBestand.
    explicit TObjektBestandSeite(QWidget* parent) : TFormPfObjektBestand(Art, Verlauf, parent) { Seite::Register(this); }
    // The body runs before the base destructor, so the page is unregistered while its panel and
    // grid members still exist.
    ~TObjektBestandSeite() override { Seite::Unregister(this); }

protected:
    // The base supplies the name and the depot id; this override adds the page type, which
    // TrageInVerlaufEin needs as a template argument.
    void Registriere() override { TrageInVerlaufEin<Seite>(HistoryName(), AktDepotID()); }
};

// f called with the page of the kind (insurances, else tangible assets) and view.
template <class F>
auto MitBestandSeite(int kontoTyp, bool historie, F f)
{
    // Turns two runtime values into one of four page types. The type travels as an empty
    // std::type_identity object, so f must be a generic lambda that reads it through
    // decltype(s)::type. An insurance depot with historie true, for example, reaches
    // TObjektBestandSeite<Versicherungsdepot, true>. The return type is deduced, so f has to
    // return the same type for all four pages.
    if (kontoTyp == KontoTyp::Versicherungsdepot)
        return historie ? f(std::type_identity<TObjektBestandSeite<KontoTyp::Versicherungsdepot, true>>())
                        : f(std::type_identity<TObjektBestandSeite<KontoTyp::Versicherungsdepot, false>>());
    return historie ? f(std::type_identity<TObjektBestandSeite<KontoTyp::Sachwertdepot, true>>())
                    : f(std::type_identity<TObjektBestandSeite<KontoTyp::Sachwertdepot, false>>());
}

QString Zahl(double v) { return germanLocale().toString(v, 'f', 2); }

// Pairs def and breiten by position without a check, so breiten needs at least as many entries as
// def. Each pair holds the dataset field name and the visible title; the title is read as UTF-8
// because it may contain umlauts.
std::vector<controls::TColumn> Spalten(const std::vector<std::pair<const char*, const char*>>& def, const std::vector<int>& breiten)
{
    std::vector<controls::TColumn> spalten;
    for (size_t c = 0; c < def.size(); ++c) {
        const QString feld = QString::fromLatin1(def[c].first);
        // The three numeric fields are recognised by name and flagged as numbers, yet keep the
        // column kind "T", because the dataset holds them as already formatted text. Renaming such
        // a field in m_daten.fields without changing it here would lose the flag.
        const bool zahl = feld == QLatin1String("Bestand") || feld == QLatin1String("EinzelPreis") || feld == QLatin1String("Betrag");
        spalten.push_back(TFormPfBasis::Spalte(feld, QString::fromUtf8(def[c].second), breiten[c],
                                               feld == QLatin1String("Datum") ? QStringLiteral("D") : QStringLiteral("T"), zahl));
    }
    return spalten;
}

} // namespace

TformPfObjekte* FormPfObjekte() { return ObjektSeite::Form(); }
TFormPfObjektBestand* FormPfObjektBestand(int kontoTyp, bool historie)
{
    // The explicit return type is needed: Form() yields a different pointer type for each page,
    // and the branches in MitBestandSeite must agree on one.
    return MitBestandSeite(kontoTyp, historie, [](auto s) -> TFormPfObjektBestand* { return decltype(s)::type::Seite::Form(); });
}

// ---- objects page ----

TformPfObjekte::TformPfObjekte(QWidget* parent) : TFormPfBasis(QStringLiteral("FormPfObjekte"), QStringLiteral("Objekte"), parent)
{
    ObjektSeite::Register(this);
    Grid->setObjectName(QStringLiteral("gridObjekte"));
    LabelFooter->hide();
    // The objects are shared by every depot: no depot chooser here.
    cbAuswahl->hide();
    // Hides the labels of the header row except ImageBank. Layout items without a widget yield a
    // null pointer, which qobject_cast passes on and the check on l skips.
    for (int i = 0; i < Kopfzeile->count(); ++i)
        if (auto* l = qobject_cast<QLabel*>(Kopfzeile->itemAt(i)->widget()); l && l != ImageBank)
            l->hide();
    // FuelleGrid adds its values by position, so this order and the order there must stay the
    // same. WPID gets no grid column; it is the key by which FokussiereObjekt finds a row.
    m_daten.fields = {{QStringLiteral("WPID"), TFieldType::ftInteger, 0},
                      {QStringLiteral("Wertpapiertyp"), TFieldType::ftString, 0},
                      {QStringLiteral("Wertpapiername"), TFieldType::ftString, 0},
                      {QStringLiteral("Bemerkung"), TFieldType::ftString, 0}};
    m_daten.Loaded();
    Grid->SetDataSet(&m_daten, Spalten({{"Wertpapiertyp", "Objekt-Typ"}, {"Wertpapiername", "Objekt-Bezeichnung"}, {"Bemerkung", "Bemerkung"}}, {110, 220, 320}));
    // The index counts grid columns and not dataset fields: 2 is Bemerkung, although that field
    // stands at position 3 in m_daten behind the hidden WPID.
    Grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Connected after SetDataSet on purpose, because a Qt view receives a new selection model when
    // its model is set, and a connection to the earlier one would stay silent.
    connect(Grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // An exception must not leave a slot and run through Qt's event loop, so it ends here in
        // the log.
        try {
            AktualisiereArbeitsbereich();
        } catch (const std::exception& e) {
            LogException(e, objectName() + QStringLiteral(".gridObjekteChangeNodeEx"));
        }
    });
}

TformPfObjekte::~TformPfObjekte() { ObjektSeite::Unregister(this); }

void TformPfObjekte::ShowPage(int depotId)
{
    // The depot does not filter this list. It is stored first because the history entry below
    // records it, so that going back leads to the same depot.
    AktDepotID() = depotId;
    SetCurrentFormName(objectName());
    TrageInVerlaufEin<ObjektSeite>(QStringLiteral("Wertpapierverwaltung"), AktDepotID());
    LadeDaten(0);
    AktualisiereArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Portfolio"));
}

// Reads the whole object list again and then focuses wpid; 0 means that no particular object is
// wanted. If the securities object or its list is unavailable, m_zeilen stays empty and the grid
// is shown without rows.
void TformPfObjekte::LadeDaten(int wpid)
{
    const TWarteCursor warten;
    TObjHistory::Instance().AddHistory(PanelForm);
    m_zeilen.clear();
    if (TDzoWertpapiere* wp = DzoWertpapiere())
        if (const TVXDataSet* d = wp->QtObjektListe())
            for (int r = 0; r < d->RecordCount(); ++r)
                m_zeilen.push_back({d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 3).AsInteger(), d->FieldAt(r, 1).AsString(), d->FieldAt(r, 2).AsString()});
    // The saved sorting has to be loaded before FuelleGrid, which asks for the sort column and
    // state.
    LadeSortierung();
    FuelleGrid();
    if (wpid > 0)
        FokussiereObjekt(wpid);
}

void TformPfObjekte::FuelleGrid()
{
    // Sorts a copy, so m_zeilen keeps the order in which it was loaded and each new sort starts
    // from there.
    std::vector<Zeile> zeilen = m_zeilen;
    SortiereNachSpalte(zeilen, SortSpalte(), SortZustand(), Grid->ColCount(), [](const Zeile& z, int s) -> QVariant {
        // s is the grid column: 0 type, 1 name, anything else the remark. The type is compared by
        // its displayed text and not by its number, so the order matches what the user reads.
        return s == 0 ? TDzoWertpapiere::GetTypBezeichnung(z.Typ) : s == 1 ? z.Name : z.Bemerkung;
    });
    ZeigeZeilen([&zeilen](TVXDataSet& d) {
        for (const Zeile& z : zeilen) {
            d.AddInt(z.WPID);
            d.AddText(TDzoWertpapiere::GetTypBezeichnung(z.Typ));
            d.AddText(QString(z.Name));
            d.AddText(QString(z.Bemerkung));
        }
    });
}

void TformPfObjekte::SortiertNeuLaden()
{
    // Passes on two steps, refilling the grid and finding the object again by WPID. A row number
    // would not do, since the object usually stands in another row after sorting.
    NeuSortiert([this] { FuelleGrid(); }, [this](int wpid) { return FokussiereObjekt(wpid); });
}

QList<int> TformPfObjekte::AusgewaehlteWPIDs() const { return AusgewaehlteSchluessel(); }

bool TformPfObjekte::FokussiereObjekt(int wpid)
{
    if (m_daten.RecordCount() == 0)
        return false;
    // The old selection is cleared before the search, so that afterwards the object found is the
    // one selected. If wpid is not in the list, the method returns false with the selection
    // already gone; with an empty list it returns before touching it.
    Grid->selectionModel()->clearSelection();
    if (!controls::LocateGridRow(*Grid, QStringLiteral("WPID"), wpid))
        return false;
    controls::SelectFocusedRow(*Grid);
    return true;
}

void TformPfObjekte::AktualisiereArbeitsbereich()
{
    // As long as neither the form nor its docked panel is visible, the links stay as they are.
    // Otherwise a selection change in a hidden page would replace the links of the page on screen.
    if (!isVisible() && !PanelForm->isVisible())
        return;
    const int gewaehlt = int(AusgewaehlteWPIDs().size());
    TObjArbeitsbereich& w = NeuerArbeitsbereich();
    w.AddItemEx(-1, QString(), QStringLiteral("Portfolio Sachwerte"), true, 0);
    w.AddItem(0, QStringLiteral("mVermögensübersicht"), QStringLiteral("Vermögensübersicht"), true);
    w.AddItem(0, QStringLiteral("mOrderhistory"), QStringLiteral("Bestandhistory"), true);
    // This link stands for the page already open, so it is listed but disabled.
    w.AddItemEnabled(0, QStringLiteral("mWertpapiere"), QStringLiteral("Objektübersicht"), true, false);
    w.AddItemEx(-1, QString(), QStringLiteral("Objekte"), true, 0);
    w.AddItem(7, QStringLiteral("mNeu"), QStringLiteral("Neues Objekt"), true);
    // Editing needs exactly one selected object, deleting at least one; with two selected, only
    // the delete link stays enabled.
    w.AddItemEnabled(7, QStringLiteral("mBearbeiten"), QStringLiteral("Objekt bearbeiten"), true, ZeilenAnzahl() > 0 && gewaehlt == 1);
    w.AddItemEnabled(44, QStringLiteral("mLoeschen"), QStringLiteral("Objekt löschen"), true, ZeilenAnzahl() > 0 && gewaehlt > 0);
    Abschluss(w, QStringLiteral("Sachwerte- und Versicherungs-Objekte"), QStringLiteral(" Sachwert- und Versicherungs-Objekte"));
}

bool TformPfObjekte::ArbeitsbereichKlick(const QString& anchor)
{
    // A link can lead to work after which this page no longer exists. The last callback therefore
    // goes through the QPointer, which becomes null when the page is destroyed, and not through
    // this.
    QPointer<TformPfObjekte> self(this);
    return BehandleLink(
        anchor,
        [&] {
            if (anchor == QLatin1String("mNeu"))
                NeuesObjekt();
            else if (anchor == QLatin1String("mBearbeiten"))
                ObjektBearbeiten();
            else if (anchor == QLatin1String("mLoeschen"))
                ObjekteLoeschen();
            else
                return false;
            return true;
        },
        [this] { LadeDaten(0); },
        [self] {
            if (self && self->isVisible())
                self->AktualisiereArbeitsbereich();
        });
}

void TformPfObjekte::NeuesObjekt()
{
    // The selection is read before the dialog, because the reload rebuilds the grid. Focus goes to
    // the new object if there is one, else to the first one selected before: with 7 and 9 selected
    // and a result of 0, object 7 is focused again.
    const QList<int> vorher = AusgewaehlteWPIDs();
    const int wpid = ExecNeuesObjekt(12);
    LadeDaten(wpid > 0 ? wpid : vorher.isEmpty() ? 0 : vorher.first());
}

void TformPfObjekte::ObjektBearbeiten()
{
    const QList<int> gewaehlt = AusgewaehlteWPIDs();
    // Checked here as well as in the link state, since the method is public and can be called
    // without the link.
    if (gewaehlt.size() != 1) {
        MsgBox(QStringLiteral("Es darf nur 1 Objekt markiert sein!"), mtInformation, mbOk);
        return;
    }
    ExecObjektBearbeiten(gewaehlt.first());
    // Reloads whatever the dialog's outcome, as its result is not evaluated, and returns the focus
    // to the same object.
    LadeDaten(gewaehlt.first());
}

void TformPfObjekte::ObjekteLoeschen()
{
    const QList<int> gewaehlt = AusgewaehlteWPIDs();
    if (gewaehlt.isEmpty())
        return;
    if (MsgBox(gewaehlt.size() == 1 ? QStringLiteral("Soll das markierte Objekt gelöscht werden?") : QStringLiteral("Sollen die markierten Objekte gelöscht werden?"),
               mtConfirmation, mbYesNo) != mrYes)
        return;
    const TWarteCursor warten;
    try {
        QStringList benutzt;
        // The call returns the object to focus next and fills benutzt with those reported as in
        // use. The list is reloaded even if some objects were reported; only an exception skips
        // the reload and leaves the old rows on display.
        const int fokus = LoescheObjekte(gewaehlt, benutzt);
        if (!benutzt.isEmpty())
            MsgBox(ObjekteBenutztText(benutzt), mtInformation, mbOk);
        LadeDaten(fokus > 0 ? fokus : 0);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("VeSa-Objekte: Löschfehler!\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
}

// ---- asset page and stock history ----

TFormPfObjektBestand::TFormPfObjektBestand(int kontoTyp, bool historie, QWidget* parent)
    : TFormPfBasis(QStringLiteral("FormPf%1%2").arg(kontoTyp == KontoTyp::Versicherungsdepot ? QStringLiteral("Vers") : QStringLiteral("Sach"),
                                                     historie ? QStringLiteral("OrdHist") : QStringLiteral("Vermoegen")),
                   historie ? ObjektSeitenTexte(kontoTyp).HistorieKopf : ObjektSeitenTexte(kontoTyp).VermoegenKopf, parent),
      m_texte(ObjektSeitenTexte(kontoTyp)), m_historie(historie)
{
    // Empty until the first load with init fills in the depot. The heading comes from a separate
    // ObjektSeitenTexte call in the initialiser list, because the base class is built before
    // m_texte. As m_texte is a reference, the texts must outlive the page.
    cbAuswahl->setText(QString());
    const QString art = kontoTyp == KontoTyp::Versicherungsdepot ? QStringLiteral("Vers") : QStringLiteral("Sach");
    // For the history of an insurance depot this gives gridVersOrdHist, in line with the form name
    // FormPfVersOrdHist.
    Grid->setObjectName(QStringLiteral("grid%1%2").arg(art, historie ? QStringLiteral("OrdHist") : QStringLiteral("Vermoegen")));
    // Both views share these seven fields and differ just in the columns shown. DOID must stay
    // first, since FokusZeile reads field 0 as the key. The amounts are strings because FuelleGrid
    // stores them formatted.
    m_daten.fields = {{QStringLiteral("DOID"), TFieldType::ftInteger, 0}, {QStringLiteral("Bezeichnung"), TFieldType::ftString, 0},
                      {QStringLiteral("Bemerkung"), TFieldType::ftString, 0}, {QStringLiteral("Datum"), TFieldType::ftDate, 0},
                      {QStringLiteral("Bestand"), TFieldType::ftString, 0},   {QStringLiteral("EinzelPreis"), TFieldType::ftString, 0},
                      {QStringLiteral("Betrag"), TFieldType::ftString, 0}};
    m_daten.Loaded();
    // The history leaves out the remark column, since its details panel shows the remark. The sort
    // in FuelleGrid allows for this missing column, so a change to either column list has to be
    // carried over there.
    if (historie)
        Grid->SetDataSet(&m_daten, Spalten({{"Bezeichnung", "Objekt-Bezeichnung"}, {"Datum", "Datum"}, {"Bestand", "Bestand"}, {"EinzelPreis", "Einzelwert"},
                                            {"Betrag", "Gesamtwert"}},
                                           {220, 90, 90, 110, 110}));
    else
        Grid->SetDataSet(&m_daten, Spalten({{"Bezeichnung", "Objekt-Bezeichnung"}, {"Bemerkung", "Bemerkung"}, {"Datum", "Datum"}, {"Bestand", "Bestand"},
                                            {"EinzelPreis", "Einzelwert"}, {"Betrag", "Gesamtwert"}},
                                           {200, 200, 90, 90, 110, 110}));
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The details panel and its fields exist only in the history. On the asset page these pointers
    // stay nullptr, so code that uses them must check m_historie first.
    if (historie) {
        LabelFooter->hide();
        PanelDetails = new QGroupBox(QStringLiteral("Details"), PanelForm);
        PanelDetails->setObjectName(QStringLiteral("PanelDetails"));
        auto* f = new QFormLayout(PanelDetails);
        // Each title is paired with the address of a member pointer, which lets the loop below
        // create the field and store it in the member in one go.
        const std::pair<const char*, QLineEdit**> felder[] = {{"Depot:", &edDepot},     {"Objekt:", &edObjekt},         {"Bemerkung:", &edBemerkung},
                                                              {"Objekt-Typ:", &edObjektTyp}, {"Datum:", &edDatum},       {"Anzahl:", &edAnzahl},
                                                              {"Einzelwert:", &edEinzelwert}, {"Gesamtwert:", &edGesamtwert}};
        for (const auto& [titel, feld] : felder) {
            *feld = new QLineEdit(PanelDetails);
            (*feld)->setReadOnly(true);
            f->addRow(QString::fromUtf8(titel), *feld);
        }
        edDatum->setObjectName(QStringLiteral("edDatum"));
        edGesamtwert->setObjectName(QStringLiteral("edGesamtwert"));
        f->addRow(new QLabel(QStringLiteral("Editieren über \"Bestand aktualisieren\""), PanelDetails));
        if (auto* v = qobject_cast<QVBoxLayout*>(PanelForm->layout()))
            v->addWidget(PanelDetails);
        connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
            try {
                ZeigeDetails();
                AktualisiereArbeitsbereich();
            } catch (const std::exception& e) {
                LogException(e, objectName() + (m_texte.KontoTyp == KontoTyp::Versicherungsdepot ? QStringLiteral(".gridVersOrdHistChangeNodeEx")
                                                                                                : QStringLiteral(".gridSachOrdHistChangeNodeEx")));
            }
        });
        // The details follow the focused row, but the delete link depends on the selection. The
        // two can change separately, so this signal is needed besides currentRowChanged.
        connect(Grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { AktualisiereArbeitsbereich(); });
    } else {
        connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { GridDoppelklick(); });
    }
}

TFormPfObjektBestand::~TFormPfObjektBestand() = default;

QString TFormPfObjektBestand::HistoryName() const { return m_historie ? m_texte.HistorieName : m_texte.VermoegenKopf; }

void TFormPfObjektBestand::ShowPage(int depotId)
{
    // Id and kind are set before anything else: the Registriere override records the id, and
    // LadeDaten loads for it.
    AktDepotID() = depotId;
    AktDepotTyp() = m_texte.KontoTyp;
    SetCurrentFormName(objectName());
    Registriere();
    LadeDaten(true, 0);
    AktualisiereArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Portfolio"));
}

// With init the depot display and depot menu are rebuilt too; reloads after an edit or a deletion
// pass false and leave them alone. A doid above 0 is focused after filling.
void TFormPfObjektBestand::LadeDaten(bool init, int doid)
{
    const TWarteCursor warten;
    TObjHistory::Instance().AddHistory(PanelForm);
    m_zeilen = m_historie ? LadeBestandHistorie(AktDepotID(), m_texte.KontoTyp) : LadeAktuellenBestand(AktDepotID(), m_texte.KontoTyp);
    if (init) {
        ZeigeDepot(AktDepotID());
        FuelleDepotMenu();
        // Only the pages an object depot has, under their own captions.
        for (QAction* a : PopupMenuDepots->actions()) {
            // actions() returns a list by value, so entries may be removed from the menu during
            // the loop. The ids are the ones DepotMenuKlick receives on a click.
            const int id = a->data().toInt();
            // removeAction only detaches the action from the menu and does not delete it, hence
            // the deleteLater.
            if (id == 32 || id == 38 || id == 39) {
                PopupMenuDepots->removeAction(a);
                a->deleteLater();
            } else if (id == 21)
                a->setText(m_historie ? m_texte.MenuAlleHistorie : QStringLiteral("Bestandhistory"));
            else if (id == 31)
                a->setText(m_historie ? QStringLiteral("Vermögensübersicht") : m_texte.MenuAlleVermoegen);
            else if (id == 30)
                a->setText(QStringLiteral("Objektübersicht"));
        }
    }
    LadeSortierung();
    FuelleGrid();
    if (doid > 0)
        FokussiereDOID(doid);
    // The total is in whole cents and divided by 100.0 for euros: 123456 becomes 1234.56. On the
    // asset page it goes to the footer and, for a single depot, into the account balance. Depot 0
    // is no account, so nothing is written for it.
    const qint64 summe = SummeGesamtwert(m_zeilen);
    if (!m_historie) {
        LabelFooter->setText(QStringLiteral("Gesamtwert: <b>%1</b>").arg(EuroAnzeige(double(summe) / 100.0)));
        // The balance follows the latest holdings.
        if (AktDepotID() > 0)
            if (auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern))
                k->UpdateKontostand(AktDepotID(), nowDayNumber(), double(summe) / 100.0);
    } else {
        // Without entries there is nothing to detail, so the panel is hidden. ZeigeDetails runs
        // after the focus has been set above, so it shows the right entry.
        PanelDetails->setVisible(!m_zeilen.empty());
        ZeigeDetails();
    }
}

void TFormPfObjektBestand::FuelleGrid()
{
    std::vector<TObjektZeile> zeilen = m_zeilen;
    const bool h = m_historie;
    SortiereNachSpalte(zeilen, SortSpalte(), SortZustand(), Grid->ColCount(), [h](const TObjektZeile& z, int s) -> QVariant {
        // Maps the history's columns to the numbering of the asset page, where 1 is the remark.
        // Column 0 stays 0 and the others move up by one: the unit value, column 3 in the history,
        // becomes case 4.
        if (h)
            s = s == 0 ? 0 : s + 1;
        // Returns the raw numbers and not the grid texts, because as text "10,00" would come
        // before "9,00".
        switch (s) {
        case 0: return z.Name;
        case 1: return z.Bemerkung;
        case 2: return z.Datum;
        case 3: return z.Bestand;
        case 4: return z.EinzelPreis;
        default: return z.Betrag;
        }
    });
    ZeigeZeilen([&zeilen, h](TVXDataSet& d) {
        for (const TObjektZeile& z : zeilen) {
            // One value per entry of m_daten.fields, in the same order. The remark is added in the
            // history too, although it has no column there, because leaving it out would shift the
            // values after it.
            d.AddInt(z.DOID);
            d.AddText(QString(z.Name));
            d.AddText(QString(z.Bemerkung));
            d.AddFloat(z.Datum);
            d.AddText(Zahl(z.Bestand));
            d.AddText(h ? Zahl(z.EinzelPreis) : EuroAnzeige(z.EinzelPreis));
            d.AddText(h ? Zahl(z.Betrag) : EuroAnzeige(z.Betrag));
        }
    });
}

void TFormPfObjektBestand::SortiertNeuLaden()
{
    NeuSortiert([this] { FuelleGrid(); }, [this](int doid) { return FokussiereDOID(doid); });
}

QList<int> TFormPfObjektBestand::AusgewaehlteDOIDs() const { return AusgewaehlteSchluessel(); }

bool TFormPfObjektBestand::FokussiereDOID(int doid) { return controls::LocateGridRow(*Grid, QStringLiteral("DOID"), doid); }

const TObjektZeile* TFormPfObjektBestand::FokusZeile() const
{
    // The grid is sorted while m_zeilen keeps its load order, so the row number cannot index
    // m_zeilen; the path goes through the DOID in the dataset. Without a focused row the index is
    // -1 and the result nullptr. The pointer is valid until the next LadeDaten replaces m_zeilen.
    const int r = Grid->selectionModel()->currentIndex().row();
    if (r < 0 || r >= m_daten.RecordCount())
        return nullptr;
    const int doid = m_daten.FieldAt(r, 0).AsInteger();
    for (const TObjektZeile& z : m_zeilen)
        if (z.DOID == doid)
            return &z;
    return nullptr;
}

void TFormPfObjektBestand::ZeigeDetails()
{
    // The detail fields do not exist on the asset page, so nothing below may run there. Without a
    // focused entry each field is set to empty text, which clears the previous one.
    if (!m_historie)
        return;
    const TObjektZeile* z = FokusZeile();
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    edDepot->setText(z && k ? k->GetKontonameByID(z->DepotID) : QString());
    edObjekt->setText(z ? z->Name : QString());
    edBemerkung->setText(z ? z->Bemerkung : QString());
    edObjektTyp->setText(z ? TDzoWertpapiere::GetTypBezeichnung(z->WpTyp) : QString());
    edDatum->setText(z ? formatDate(z->Datum) : QString());
    edAnzahl->setText(z ? Zahl(z->Bestand) : QString());
    edEinzelwert->setText(z ? EuroAnzeige(z->EinzelPreis) : QString());
    edGesamtwert->setText(z ? EuroAnzeige(z->Betrag) : QString());
}

void TFormPfObjektBestand::AktualisiereArbeitsbereich()
{
    if (!isVisible() && !PanelForm->isVisible())
        return;
    TObjArbeitsbereich& w = NeuerArbeitsbereich();
    w.AddItemEx(-1, QString(), m_texte.Abschnitt, true, 0);
    // The link to the view already open is disabled, so exactly one of these two can be used.
    w.AddItemEnabled(0, QStringLiteral("mVermögensübersicht"), QStringLiteral("Vermögensübersicht"), true, m_historie);
    w.AddItemEnabled(0, QStringLiteral("mOrderhistory"), QStringLiteral("Bestandhistory"), true, !m_historie);
    w.AddItem(0, QStringLiteral("mWertpapiere"), QStringLiteral("Objektübersicht"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Objekte"), true, 0);
    w.AddItem(7, QStringLiteral("mNeu"), QStringLiteral("Neues Objekt"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Bestand"), true, 0);
    w.AddItem(23, QStringLiteral("mBearbeiten"), QStringLiteral("Bestand aktualisieren"), true);
    if (m_historie)
        w.AddItemEnabled(44, QStringLiteral("mLoeschen"), QStringLiteral("Eintrag löschen"), true, !m_zeilen.empty() && !AusgewaehlteDOIDs().isEmpty());
    Abschluss(w, m_texte.DruckLink, QStringLiteral(" Depot-Center"));
}

bool TFormPfObjektBestand::ArbeitsbereichKlick(const QString& anchor)
{
    QPointer<TFormPfObjektBestand> self(this);
    return BehandleLink(
        anchor,
        [&] {
            if (anchor == QLatin1String("mNeu"))
                ExecNeuesObjekt(m_texte.ObjektTyp); // a new object has no holding yet: the list stays
            else if (anchor == QLatin1String("mBearbeiten"))
                BestandAktualisieren();
            else if (anchor == QLatin1String("mLoeschen"))
                EintraegeLoeschen();
            else
                return false;
            return true;
        },
        [this] { LadeDaten(false, 0); },
        [self, historie = m_historie] {
            // In the history the delete link depends on rows and selection and must be refreshed
            // after an action. The asset page's links do not depend on the data. historie is a
            // copy because the page may be gone by then.
            if (self && historie && self->isVisible())
                self->AktualisiereArbeitsbereich();
        });
}

void TFormPfObjektBestand::BestandAktualisieren()
{
    const QList<int> gewaehlt = AusgewaehlteDOIDs();
    if (gewaehlt.size() >= 2) {
        MsgBox(QStringLiteral("Es darf max. 1 Objekt markiert sein!"), mtInformation, mbOk);
        return;
    }
    // Defaults for a call without a selection: the current depot, no object, today.
    int depot = AktDepotID(), objekt = 0;
    double datum = todayDayNumber();
    // A selected row brings its own depot, object and date, so updating also works while depot 0
    // is shown. Without a selection, depot 0 leaves no target for the entry and the user is asked
    // to choose.
    if (gewaehlt.size() == 1) {
        for (const TObjektZeile& z : m_zeilen)
            if (z.DOID == gewaehlt.first()) {
                depot = z.DepotID;
                objekt = z.WPID;
                datum = z.Datum;
            }
    } else if (depot == 0) {
        MsgBox(m_historie ? QStringLiteral("Bitte wählen Sie erst ein Objekt aus!") : QStringLiteral("Bitte wählen Sie erst ein Sach- oder Versicherungs-Depot aus!"),
               mtInformation, mbOk);
        return;
    }
    // floor removes a time of day from the day number, so 45000.75 becomes 45000. The returned id
    // is focused after the reload if it is above 0.
    const int doid = ExecPfObjektOrder(depot, objekt, m_historie, std::floor(datum));
    LadeDaten(false, doid);
}

void TFormPfObjektBestand::EintraegeLoeschen()
{
    LoescheAusgewaehlteOrders(QStringLiteral("Bestandhistory"), QStringLiteral("Bestand OrderHistory"), [this](int fokus) { LadeDaten(false, fokus); });
}

void TFormPfObjektBestand::GridDoppelklick()
{
    const QList<int> gewaehlt = AusgewaehlteDOIDs();
    if (gewaehlt.size() != 1)
        return;
    for (const TObjektZeile& z : m_zeilen)
        if (z.DOID == gewaehlt.first()) {
            // The objects page has to be opened first: its ShowPage reloads the list without a
            // focus, so focusing the object before that would be lost.
            ShowDepotSeite(AktDepotID());
            if (TformPfObjekte* o = FormPfObjekte())
                o->FokussiereObjekt(z.WPID);
        }
}

void TFormPfObjektBestand::DepotMenuKlick(int berichtId)
{
    if (berichtId == 30) {
        ShowDepotSeite(AktDepotID());
        return;
    }
    // The entry for the other view keeps the depot and changes the page. What remains is a change
    // of depot within this view: the view's own entry, or a missing report object, gives depot 0,
    // and other ids are translated into the account id.
    if (berichtId == (m_historie ? 31 : 21)) {
        m_historie ? ShowPortfolioPage(AktDepotID()) : ShowOrderHistSeite(AktDepotID());
        return;
    }
    auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    const int depot = berichtId == 21 || berichtId == 31 || !b ? 0 : b->GetDepotKontoID(berichtId);
    WechsleDepot(depot, m_texte.KontoTyp, [this](int d) { m_historie ? ShowOrderHistSeite(d) : ShowPortfolioPage(d); });
}

namespace frmPfObjekte {
QWidget* generateForm() { return ObjektSeite::Generate(); }
void destroyForm() { ObjektSeite::Destroy(); }
void showForm(int depotId) { ObjektSeite::Show(depotId); }
} // namespace frmPfObjekte

namespace frmPfObjektBestand {

QWidget* generateForm(int kontoTyp, bool historie)
{
    return MitBestandSeite(kontoTyp, historie, [](auto s) { return decltype(s)::type::Seite::Generate(); });
}

void destroyForm(int kontoTyp, bool historie)
{
    MitBestandSeite(kontoTyp, historie, [](auto s) { return decltype(s)::type::Seite::Destroy(); });
}

void showForm(int kontoTyp, bool historie, int depotId)
{
    MitBestandSeite(kontoTyp, historie, [depotId](auto s) { decltype(s)::type::Seite::Show(depotId); });
}

} // namespace frmPfObjektBestand

void InstallObjektSeiten()
{
    for (int typ : {KontoTyp::Sachwertdepot, KontoTyp::Versicherungsdepot}) {
        // Both kinds share the one objects page, so this handler does not need typ. A page is
        // shown only if generateForm has returned a widget.
        SetPfSeite(TPfSeite::Depot, typ, [](int depotId) {
            if (frmPfObjekte::generateForm())
                frmPfObjekte::showForm(depotId);
        });
        // typ is captured by value because the handler runs long after the loop variable has gone.
        SetPfSeite(TPfSeite::Portfolio, typ, [typ](int depotId) {
            if (frmPfObjektBestand::generateForm(typ, false))
                frmPfObjektBestand::showForm(typ, false, depotId);
        });
        SetPfSeite(TPfSeite::OrderHistorie, typ, [typ](int depotId) {
            if (frmPfObjektBestand::generateForm(typ, true))
                frmPfObjektBestand::showForm(typ, true, depotId);
        });
    }
}

bool ObjektSeitenInstalliert()
{
    // True only if all six entries, two depot kinds with three views each, are registered; the
    // first gap ends the check.
    for (int typ : {KontoTyp::Sachwertdepot, KontoTyp::Versicherungsdepot})
        if (!HasPfSeite(TPfSeite::Depot, typ) || !HasPfSeite(TPfSeite::Portfolio, typ) || !HasPfSeite(TPfSeite::OrderHistorie, typ))
            return false;
    return true;
}

} // namespace px::securities
