/*
 * Shows two list pages for securities depots, realised gains and fees, on one shared base.
 * ShowPage sets the current depot and registers the page; LadeDaten then has the subclass read its
 * rows into m_zeilen and load the sorting before FuelleGrid writes a sorted copy into m_daten,
 * which feeds the grid. Re-sorting hands on only the fill step, so it works on rows already read.
 * The DOID in field 0 of m_daten ties a grid row back to its entry in m_zeilen, whatever the order
 * on screen.
 */
#include "securities/frmPfRealGewinn.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/GridLayouts.h"
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uDzoSql.h"
#include "securities/uPortfolio.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uHinweis.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace px::securities {

using namespace px::shell;

namespace {

using GewinnSeite = TDockedPage<TFormPfRealGewinn, &TFormPfRealGewinn::PanelForm>;
using SpesenSeite = TDockedPage<TFormPfSpesen, &TFormPfSpesen::PanelForm>;

// DOID comes first and has no grid column, so field index is column index plus one: nine columns
// give ten fields. Fuelle must add its values in this same order.
std::vector<TVXFieldDef> Felder(int anzahl, const char* (*feld)(int))
{
    std::vector<TVXFieldDef> f{{QStringLiteral("DOID"), TFieldType::ftInteger, 0}};
    for (int c = 0; c < anzahl; ++c)
        f.push_back({QString::fromLatin1(feld(c)), c == 0 ? TFieldType::ftDate : TFieldType::ftString, 0});
    return f;
}

// feld, titel and breiten are read with the same index, so breiten needs at least anzahl entries.
// The range ersteZahl to letzteZahl includes both ends.
std::vector<controls::TColumn> Spalten(int anzahl, const char* (*feld)(int), QString (*titel)(int), const int* breiten, int ersteZahl, int letzteZahl)
{
    std::vector<controls::TColumn> spalten;
    for (int c = 0; c < anzahl; ++c)
        spalten.push_back(TFormPfBasis::Spalte(QString::fromLatin1(feld(c)), titel(c), breiten[c], c == 0 ? QStringLiteral("D") : QStringLiteral("T"),
                                               c >= ersteZahl && c <= letzteZahl));
    return spalten;
}

// Each row must add exactly anzahl + 1 values, because they are matched to the fields purely by
// order; one left out would shift everything after it. Column 0 bypasses zelle and goes in as the
// raw date number, while the rest are stored as display text. Sorting is therefore done on the
// typed rows beforehand.
template <typename Zeile>
void Fuelle(TVXDataSet& daten, const std::vector<Zeile>& zeilen, int anzahl, QVariant (*zelle)(const Zeile&, int))
{
    for (const Zeile& z : zeilen) {
        daten.AddInt(z.DOID);
        for (int c = 0; c < anzahl; ++c) {
            if (c == 0)
                daten.AddFloat(z.Datum);
            else
                daten.AddText(zelle(z, c).toString());
        }
    }
}

} // namespace

TFormPfRealGewinn* FormPfRealGewinn() { return GewinnSeite::Form(); }
TFormPfSpesen* FormPfSpesen() { return SpesenSeite::Form(); }

TFormPfListenSeite::TFormPfListenSeite(bool spesen, QWidget* parent)
    : TFormPfBasis(spesen ? QStringLiteral("FormPfSpesen") : QStringLiteral("FormPfRealGewinn"),
                   spesen ? QString::fromUtf8("Spesenübersicht") : QStringLiteral("Realisierte Gewinne"), parent),
      m_spesen(spesen)
{
    cbAuswahl->setText(QString());
}

// The depot globals must be set first, since Registriere and LeseZeilen both take the depot from
// AktDepotID().
void TFormPfListenSeite::ShowPage(int depotId)
{
    AktDepotID() = depotId;
    AktDepotTyp() = KontoTyp::Wertpapierdepot;
    SetCurrentFormName(objectName());
    Registriere();
    // The page's own report row stands for it in the report object.
    if (auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
        b->Seek(EigenerBericht());
    LadeDaten(true, 0);
    AktualisiereArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Portfolio"));
}

// With init false the depot heading and menu stay as they are and only the rows are read again. A
// doid above 0 is focused once the grid is filled; 0 leaves the focus alone.
void TFormPfListenSeite::LadeDaten(bool init, int doid)
{
    const TWarteCursor warten;
    // Only the gains recompute the running averages first.
    if (!m_spesen)
        ShowHinweis(true, QStringLiteral("Realisierte Gewinne..."), QStringLiteral("Die Daten werden berechnet..."), this);
    // The guard closes the notice on every way out, including an exception thrown by one of the
    // calls below.
    const auto schliesseHinweis = qScopeGuard([this] {
        if (!m_spesen)
            ShowHinweis(false, {}, {});
    });
    TObjHistory::Instance().AddHistory(PanelForm);
    LeseZeilen();
    if (init) {
        ZeigeDepot(AktDepotID());
        FuelleDepotMenu();
        // Needs the menu already filled and the heading as ZeigeDepot left it: the entry carrying
        // this page's own report number gets that heading plus " aller Depots".
        for (QAction* a : PopupMenuDepots->actions())
            if (a->data().toInt() == EigenerBericht())
                a->setText(Kopf->text() + QStringLiteral(" aller Depots"));
    }
    // Has to precede FuelleGrid, which sorts by SortSpalte() and SortZustand().
    LadeSortierung();
    FuelleGrid();
    if (doid > 0)
        FokussiereDOID(doid);
}

// The focus is restored by DOID, because a row number no longer points to the same transaction
// after sorting.
void TFormPfListenSeite::SortiertNeuLaden()
{
    NeuSortiert([this] { FuelleGrid(); }, [this](int doid) { return FokussiereDOID(doid); });
}

QList<int> TFormPfListenSeite::AusgewaehlteDOIDs() const { return AusgewaehlteSchluessel(); }

bool TFormPfListenSeite::FokussiereDOID(int doid) { return controls::LocateGridRow(*Grid, QStringLiteral("DOID"), doid); }

int TFormPfListenSeite::ZeilenAnzahl() const { return m_daten.RecordCount(); }

void TFormPfListenSeite::AktualisiereArbeitsbereich()
{
    if (!isVisible() && !PanelForm->isVisible())
        return;
    const bool transaktionen = HatTransaktionen();
    const bool assets = AssetKontenAnzahl() > 0;
    TObjArbeitsbereich& w = NeuerArbeitsbereich();
    PortfolioAbschnitt(w, m_spesen ? QString::fromUtf8("mSpesenübersicht") : QStringLiteral("mRealisierteGewinne"));
    AktualisierungAbschnitt(w, transaktionen, assets);
    Abschluss(w, Kopf->text(), QStringLiteral(" Depot-Center"));
}

// The first callback returns false for an anchor it does not know, so BehandleLink can tell it
// from a handled one. The second reloads the rows without rebuilding heading and menu.
bool TFormPfListenSeite::ArbeitsbereichKlick(const QString& anchor)
{
    return BehandleLink(
        anchor,
        [&] {
            if (anchor == QLatin1String("mKursaktualisierung"))
                StartKursaktualisierung();
            else if (anchor == QLatin1String("mKorvaniBoerseAktual"))
                BoerseAktualisieren();
            else
                return false;
            return true;
        },
        [this] { LadeDaten(false, 0); });
}

void TFormPfListenSeite::BoerseAktualisieren()
{
    BoerseAbgleichen([this] { LadeDaten(false, 0); });
}

// Report 31 opens the portfolio page for the current depot, and the other fixed numbers go to the
// base class. The page's own number is tested before that list and leaves depot at 0, matching its
// menu entry for all depots. Any other number is looked up as the report of a single depot, with 0
// if the report object is missing.
void TFormPfListenSeite::DepotMenuKlick(int berichtId)
{
    int depot = 0;
    if (berichtId == 31) {
        ShowPortfolioPage(AktDepotID());
        return;
    }
    if (berichtId != EigenerBericht()) {
        if (berichtId == 21 || berichtId == 30 || berichtId == 32 || berichtId == 38 || berichtId == 39) {
            TFormPfBasis::DepotMenuKlick(berichtId);
            return;
        }
        auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
        depot = b ? b->GetDepotKontoID(berichtId) : 0;
    }
    WechsleDepot(depot, KontoTyp::Wertpapierdepot, [](int d) { ShowPortfolioPage(d); });
}

// ---- realised gains ----

TFormPfRealGewinn::TFormPfRealGewinn(QWidget* parent) : TFormPfListenSeite(false, parent)
{
    GewinnSeite::Register(this);
    Grid->setObjectName(QStringLiteral("gridRealGewinn"));
    LabelHinweis = new QLabel(QStringLiteral("Angaben ohne Berücksichtung steuerlicher Aspekte (Spekulationsfrist usw.)."), PanelForm);
    LabelHinweis->setContentsMargins(8, 2, 8, 2);
    // Inserting at the grid's own index puts the label directly above it.
    if (auto* v = qobject_cast<QVBoxLayout*>(PanelForm->layout()))
        v->insertWidget(v->indexOf(Grid), LabelHinweis);
    LabelFooter->hide();
    m_daten.fields = Felder(rgAnzahl, RgFeld);
    m_daten.Loaded();
    // One width per column, in column order. A new column without an entry here would silently get
    // width 0.
    static const int breiten[rgAnzahl] = {75, 200, 110, 90, 120, 100, 100, 80, 120};
    Grid->SetDataSet(&m_daten, Spalten(rgAnzahl, RgFeld, RgTitel, breiten, rgStueckzahl, rgGewinnProzent));
    // Qt sizes a stretched section itself, so the width listed for this column does not decide its
    // size.
    Grid->horizontalHeader()->setSectionResizeMode(rgWpName, QHeaderView::Stretch);
    // A loss stands out in red in both gain columns.
    VerlustInRot({rgGewinnEur, rgGewinnProzent});
}

TFormPfRealGewinn::~TFormPfRealGewinn() { GewinnSeite::Unregister(this); }

void TFormPfRealGewinn::Registriere() { TrageInVerlaufEin<GewinnSeite>(HistoryName(), AktDepotID()); }

void TFormPfRealGewinn::LeseZeilen() { m_zeilen = LadeRealGewinne(AktDepotID()); }

// Sorts a copy, so m_zeilen keeps the order in which it was read and each sort starts from there.
// The lambda holds that local copy by reference and must not outlive this call.
void TFormPfRealGewinn::FuelleGrid()
{
    std::vector<TRealGewinnZeile> zeilen = m_zeilen;
    SortiereRealGewinne(zeilen, SortSpalte(), SortZustand());
    ZeigeZeilen([&zeilen](TVXDataSet& d) { Fuelle(d, zeilen, rgAnzahl, RgZelle); });
}

// ---- fees ----

TFormPfSpesen::TFormPfSpesen(QWidget* parent) : TFormPfListenSeite(true, parent)
{
    SpesenSeite::Register(this);
    Grid->setObjectName(QStringLiteral("gridSpesen"));
    m_daten.fields = Felder(spAnzahl, SpFeld);
    m_daten.Loaded();
    static const int breiten[spAnzahl] = {75, 200, 120, 100, 80, 80, 80, 80, 90, 70};
    Grid->SetDataSet(&m_daten, Spalten(spAnzahl, SpFeld, SpTitel, breiten, spUmsatz, spKostenProz));
    Grid->horizontalHeader()->setSectionResizeMode(spWpName, QHeaderView::Stretch);
    // A row without costs in dark red; the cost columns bold, a negative one red.
    Grid->OnDrawCell = [this](QPainter* p, int col, int row, const QRect& rect, bool markiert) {
        // Selected cells keep the grid's own drawing, and a row outside the data set is left
        // alone.
        if (markiert || row < 0 || row >= m_daten.RecordCount())
            return;
        // The grid shows a sorted copy while m_zeilen is unsorted, so the row number cannot index
        // it; the DOID finds the matching entry.
        const int doid = m_daten.FieldAt(row, 0).AsInteger();
        const auto z = std::find_if(m_zeilen.begin(), m_zeilen.end(), [doid](const TSpesenZeile& s) { return s.DOID == doid; });
        if (z == m_zeilen.end())
            return;
        const QString text = Grid->model()->index(row, col).data().toString();
        const TZellStil stil = SpesenZellStil(*z, col, text);
        // Plain black text needs no repainting; only a deviating style is drawn over the cell.
        if (stil.Fett || stil.Farbe != QColor(Qt::black))
            ZeichneZellText(p, col, row, rect, stil.Farbe, stil.Fett);
    };
}

TFormPfSpesen::~TFormPfSpesen() { SpesenSeite::Unregister(this); }

void TFormPfSpesen::Registriere() { TrageInVerlaufEin<SpesenSeite>(HistoryName(), AktDepotID()); }

void TFormPfSpesen::LeseZeilen() { m_zeilen = LadeSpesen(AktDepotID()); }

// Besides the rows this renews the totals, which come from m_zeilen because order does not matter
// to a sum.
void TFormPfSpesen::FuelleGrid()
{
    std::vector<TSpesenZeile> zeilen = m_zeilen;
    SortiereSpesen(zeilen, SortSpalte(), SortZustand());
    ZeigeZeilen([&zeilen](TVXDataSet& d) { Fuelle(d, zeilen, spAnzahl, SpZelle); });
    // Every sum keeps its sign: a purchase-heavy turnover must not read as sales.
    const TSpesenSummen s = SpesenSummen(m_zeilen);
    // Sums are held in whole cents: -1250 becomes -12.50 and is wrapped in red, 1250 is returned
    // without markup.
    const auto betrag = [](std::int64_t cent) {
        const QString t = EuroAnzeige(double(cent) / 100.0);
        return cent < 0 ? QStringLiteral("<span style=\"color:#c00000\">") + t + QStringLiteral("</span>") : t;
    };
    // One arg call with all values replaces the markers in a single pass, so text inside a value
    // is never taken for a marker.
    LabelFooter->setText(QStringLiteral("Umsatz: <b>%1</b> &nbsp; Courtage: <b>%2</b> &nbsp; Gebühren: <b>%3</b> &nbsp; Spesen: <b>%4</b> &nbsp; "
                                        "Fremdspesen: <b>%5</b> &nbsp; Ges.Kosten: <b>%6</b>")
                             .arg(betrag(s.Umsatz), betrag(s.Courtage), betrag(s.Gebuehren), betrag(s.Spesen), betrag(s.Fremdspesen), betrag(s.KostenEur)));
    // The same sums as the grid's footer row, each under its column.
    QStringList zellen;
    // Every column needs a cell before the assignments by index below. Those without a total stay
    // empty, among them spKostenProz, as percentages of different rows cannot be added up.
    for (int col = 0; col < spAnzahl; ++col)
        zellen << QString();
    zellen[spWpName] = QStringLiteral("Summe");
    const std::pair<int, std::int64_t> summen[] = {{spUmsatz, s.Umsatz},   {spCourtage, s.Courtage},       {spGebuehren, s.Gebuehren},
                                                   {spSpesen, s.Spesen},   {spFremdspesen, s.Fremdspesen}, {spKostenEur, s.KostenEur}};
    for (const auto& [col, cent] : summen)
        zellen[col] = EuroAnzeige(double(cent) / 100.0);
    SetzeFooterZeile(zellen);
    LabelFooter->hide();
}

namespace frmPfRealGewinn {
// These functions let other code reach the pages without the TDockedPage aliases, which are local
// to the unnamed namespace above.
QWidget* generateForm() { return GewinnSeite::Generate(); }
void destroyForm() { GewinnSeite::Destroy(); }
void showForm(int depotId) { GewinnSeite::Show(depotId); }
} // namespace frmPfRealGewinn

namespace frmPfSpesen {
QWidget* generateForm() { return SpesenSeite::Generate(); }
void destroyForm() { SpesenSeite::Destroy(); }
void showForm(int depotId) { SpesenSeite::Show(depotId); }
} // namespace frmPfSpesen

} // namespace px::securities
