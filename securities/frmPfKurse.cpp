/*
 * Runs two portfolio pages over one shared base, one for securities and one for currencies, each
 * with a list on top and the quotes and chart of the current row below. ShowPage reads the list
 * into m_liste, FuelleListe sorts it and copies it into the grid, and the current row then drives
 * LadeKurse, which fills m_kurse, the quote grid and the chart. Grid rows and the entries of
 * m_liste and m_kurse correspond by index, so sorting or refilling one side must be followed by
 * the other. Work-area links arrive in ArbeitsbereichKlick; the actions that change data mostly
 * read the list or quotes again and put the focus back by ID.
 */
#include "securities/frmPfKurse.h"

#include "controls/charts/ChartZahlen.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/GridLayouts.h"
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/uDzoSql.h"
#include "entities/securities/uDzoKurse.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/settings/uObjUser.h"
#include "securities/frmWertpapierDialoge.h"
#include "securities/uPortfolio.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace px::securities {

using namespace px::shell;

namespace {

using WertpapierSeite = TDockedPage<TformPfWertpapiere, &TformPfWertpapiere::PanelForm>;
using DevisenSeite = TDockedPage<TFormPfDevisen, &TFormPfDevisen::PanelForm>;

const QColor kChartHintergrund(255, 255, 240);
const QColor kChartSerie(0, 90, 160);

// Maps 2 to up and 1 to down; every other value, 0 included, gives the sideways arrow.
QString TendenzText(int t) { return t == 2 ? QStringLiteral("▲") : t == 1 ? QStringLiteral("▼") : QStringLiteral("►"); }

// The selected row numbers from top to bottom. The selection model gives them in no guaranteed
// order, so the sort is what lets callers treat first() as the topmost row and last() as the
// lowest.
QList<int> Zeilen(const controls::TOutLookDBGrid* g)
{
    QList<int> r;
    for (const QModelIndex& i : g->selectionModel()->selectedRows(0))
        r << i.row();
    std::sort(r.begin(), r.end());
    return r;
}

// Packs IDs for the DeleteByKvbIds calls. The index counts from 1, not 0: the IDs 7 and 9 become
// "Id" with index 1 and "Id" with index 2.
tKeyValueBearbeitung IdListe(const QList<int>& ids)
{
    tKeyValueBearbeitung kv;
    for (int i = 0; i < ids.size(); ++i)
        kv.AddIntegerIdx(QStringLiteral("Id"), ids[i], i + 1);
    return kv;
}

} // namespace

TformPfWertpapiere* FormPfWertpapiere() { return WertpapierSeite::Form(); }
TFormPfDevisen* FormPfDevisen() { return DevisenSeite::Form(); }

// Rebuilds the frame's plain grid into list, quote grid and chart, then declares both data sets
// and connects the signals. The devisen flag is fixed here for the life of the page and decides
// columns, captions and later behaviour.
TFormPfKursSeite::TFormPfKursSeite(bool devisen, QWidget* parent)
    : TFormPfBasis(devisen ? QStringLiteral("FormPfDevisen") : QStringLiteral("FormPfWertpapiere"),
                   devisen ? QStringLiteral("Devisen") : QStringLiteral("Wertpapiere"), parent),
      m_devisen(devisen)
{
    Grid->setObjectName(devisen ? QStringLiteral("gridDevisen") : QStringLiteral("gridWertpapiere"));
    cbAuswahl->setText(QString());
    LabelFooter->hide();
    // The layout is used without a null check, so the code relies on the base class giving
    // PanelForm a QVBoxLayout that already holds Grid.
    auto* v = qobject_cast<QVBoxLayout*>(PanelForm->layout());
    if (!devisen) {
        auto* hinweis =
            new QLabel(QStringLiteral("Bitte achten Sie bei Fremdwährungs-Wertpapieren auf realistische Angaben für die entsprechende Devise!"), PanelForm);
        hinweis->setObjectName(QStringLiteral("LabelHinweis"));
        hinweis->setContentsMargins(8, 2, 8, 2);
        hinweis->setWordWrap(true);
        v->insertWidget(v->indexOf(Grid), hinweis);
    }
    // List above, quotes and chart below side by side.
    auto* teiler = new QSplitter(Qt::Vertical, PanelForm);
    // replaceWidget hands back the layout item that held the grid, and the caller owns it. The
    // delete frees only that item; Grid itself lives on and is moved into the splitter on the next
    // line, above the lower half.
    delete v->replaceWidget(Grid, teiler);
    teiler->addWidget(Grid);
    auto* unten = new QSplitter(Qt::Horizontal, teiler);
    PanelKurse = new QGroupBox(devisen ? QStringLiteral("Devisenkurse (1,00 € = ...)") : QStringLiteral("Kurse"), unten);
    PanelKurse->setObjectName(QStringLiteral("PanelKurse"));
    auto* kv = new QVBoxLayout(PanelKurse);
    peKursZeitraum = new QComboBox(PanelKurse);
    peKursZeitraum->setObjectName(QStringLiteral("peKursZeitraum"));
    peKursZeitraum->addItems({QStringLiteral("180 Tage"), QStringLiteral("alle Kurse")});
    kv->addWidget(peKursZeitraum);
    gridKurse = new controls::TOutLookDBGrid(PanelKurse);
    gridKurse->setObjectName(QStringLiteral("gridKurse"));
    gridKurse->SetOptions(controls::dgTitles | controls::dgColumnResize | controls::dgRowSelect | controls::dgMultiSelect | controls::dgAlwaysShowSelection);
    gridKurse->SetColor2(Grid->Color2());
    gridKurse->SetColor1(Grid->Color1());
    kv->addWidget(gridKurse, 1);
    auto* chartBox = new QGroupBox(QStringLiteral("Chart"), unten);
    auto* cv = new QVBoxLayout(chartBox);
    auto* chart = px::controls::NeuesDiagramm();
    chart->legend()->hide();
    chart->setBackgroundBrush(kChartHintergrund);
    // The area series draws the region under m_linie and reads its points from it, so Zeichne only
    // has to replace the points of the line. The chart takes ownership of the area series through
    // addSeries, while the line is its child.
    m_linie = new QLineSeries(chart);
    m_flaeche = new QAreaSeries(m_linie);
    m_flaeche->setColor(kChartSerie);
    m_flaeche->setBorderColor(kChartSerie.darker());
    chart->addSeries(m_flaeche);
    auto* x = new QDateTimeAxis(chart);
    x->setFormat(QStringLiteral("MMM yy"));
    auto* y = new QValueAxis(chart);
    // Axes must belong to the chart before a series can be attached to them, hence this order.
    // Without the attachment the series would not follow the ranges set in Zeichne.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    m_flaeche->attachAxis(x);
    m_flaeche->attachAxis(y);
    DBChartKurse = new QChartView(chart, chartBox);
    DBChartKurse->setObjectName(QStringLiteral("DBChartKurse"));
    DBChartKurse->setMinimumHeight(180);
    cv->addWidget(DBChartKurse);
    unten->addWidget(PanelKurse);
    unten->addWidget(chartBox);
    unten->setStretchFactor(1, 2);
    teiler->addWidget(unten);

    // WPID is the first field but gets no column: it is the hidden key by which
    // FokussiereWertpapier finds a row again.
    m_daten.fields = {{QStringLiteral("WPID"), TFieldType::ftInteger, 0}};
    std::vector<controls::TColumn> spalten;
    // Adds the data field and its grid column in one go, so the two cannot drift apart. The order
    // of these calls is also the order in which FuelleListe must add the values of a row; a new
    // column needs a change in both places and, to be sortable, in the key lookup there.
    const auto spalte = [&](const QString& feld, const QString& titel, int breite, const QString& format, TFieldType typ) {
        m_daten.fields.push_back({feld, typ, 0});
        controls::TColumn c;
        c.FieldName = feld;
        c.Caption = titel;
        c.Width = breite;
        c.Format = format;
        spalten.push_back(c);
    };
    if (devisen) {
        spalte(QStringLiteral("Devisenname"), QStringLiteral("Devisenname"), 200, QStringLiteral("T"), TFieldType::ftString);
        spalte(QStringLiteral("AktuellerKurs"), QStringLiteral("Aktueller Kurs (1,00 € = ...)"), 170, QStringLiteral("F5"), TFieldType::ftFloat);
        spalte(QStringLiteral("Waehrung"), QStringLiteral("Währungskürzel"), 100, QStringLiteral("T"), TFieldType::ftString);
    } else {
        spalte(QStringLiteral("Wertpapiername"), QStringLiteral("Wertpapiername"), 220, QStringLiteral("T"), TFieldType::ftString);
        spalte(QStringLiteral("ISIN"), QStringLiteral("ISIN"), 110, QStringLiteral("T"), TFieldType::ftString);
        spalte(QStringLiteral("WKN"), QStringLiteral("WKN"), 80, QStringLiteral("T"), TFieldType::ftString);
        spalte(QStringLiteral("Kursfaktor"), QStringLiteral("Kursfaktor"), 80, QStringLiteral("F2"), TFieldType::ftFloat);
        spalte(QStringLiteral("WPTyp"), QStringLiteral("WP-Typ"), 120, QStringLiteral("T"), TFieldType::ftString);
    }
    m_daten.Loaded();
    Grid->SetDataSet(&m_daten, spalten);
    // The name column takes whatever width the others leave.
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    // KursID is again a key without a column. The same field list is set once more in FuelleKurse,
    // so a change here has to be made there too.
    m_kursDaten.fields = {{QStringLiteral("KursID"), TFieldType::ftInteger, 0},
                          {QStringLiteral("Kursdatum"), TFieldType::ftDate, 0},
                          {QStringLiteral("Kurs"), TFieldType::ftFloat, 0},
                          {QStringLiteral("Tendenz"), TFieldType::ftString, 0},
                          {QStringLiteral("KursWaehrung"), TFieldType::ftString, 0}};
    m_kursDaten.Loaded();
    // Column 1 must stay the quote: LadeKurse rewrites its caption by that index and
    // KursSpaltenTitel reads it back.
    std::vector<controls::TColumn> ks(4);
    ks[0] = {QStringLiteral("Kursdatum"), QStringLiteral("Kursdatum"), controls::TTextAlign::Left, false, 90, QStringLiteral("D")};
    ks[1] = {QStringLiteral("Kurs"), QStringLiteral("Kurs"), controls::TTextAlign::Right, false, 100, QStringLiteral("F5")};
    ks[2] = {QStringLiteral("Tendenz"), QStringLiteral("Tendenz"), controls::TTextAlign::Center, true, 60, QStringLiteral("T")};
    ks[3] = {QStringLiteral("KursWaehrung"), QStringLiteral("Währung"), controls::TTextAlign::Left, false, 70, QStringLiteral("T")};
    gridKurse->SetDataSet(&m_kursDaten, ks);

    // Moving to another row loads its quotes first, because the work area enables its links by
    // whether m_kurse has entries. Exceptions are logged here, as they must not leave a slot and
    // travel through Qt's event loop.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        try {
            LadeKurse();
            AktualisiereArbeitsbereich();
        } catch (const std::exception& e) {
            LogException(e, objectName() + (m_devisen ? QStringLiteral(".gridDevisenChangeNodeEx") : QStringLiteral(".gridWertpapiereChangeNode")));
        }
    });
    // A click on the row that is already current selects it without moving the current row: the
    // links that need a chosen security follow the selection, not only the current row.
    connect(Grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        try {
            AktualisiereArbeitsbereich();
        } catch (const std::exception& e) {
            LogException(e, objectName() + QStringLiteral(".gridSelectionChange"));
        }
    });
    // Selection changes count only while the quote grid has the focus; code that moves the
    // selection at other times refreshes the work area itself where needed.
    connect(gridKurse->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (gridKurse->hasFocus())
            AktualisiereArbeitsbereich();
    });
    // Switching the period rebuilds the quote rows, which would lose the user's place. The
    // securities page therefore notes the topmost selected quote, and LadeKurse looks for it in
    // the new rows.
    connect(peKursZeitraum, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_devisen) {
            const QList<int> k = AusgewaehlteKursIDs();
            m_fokusKursId = k.isEmpty() ? 0 : k.first();
        }
        LadeKurse();
    });
    gridKurse->setContextMenuPolicy(Qt::CustomContextMenu);
    // Shows the work area's own menu, so the quote grid offers the same commands with the same
    // enabled state; an absent or empty menu shows nothing.
    connect(gridKurse, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QMenu* m = TObjArbeitsbereich::Instance().ContextMenu(); m && !m->isEmpty())
            m->popup(gridKurse->viewport()->mapToGlobal(p));
    });
    // The value under the mouse.
    connect(m_flaeche, &QAreaSeries::hovered, this, [this](const QPointF& p, bool drin) {
        if (drin)
            QToolTip::showText(QCursor::pos(), QDateTime::fromMSecsSinceEpoch(qint64(p.x())).date().toString(QStringLiteral("dd.MM.yyyy")) +
                                                   QStringLiteral(": ") + QLocale(QLocale::German).toString(p.y(), 'f', 5));
    });
}

TFormPfKursSeite::~TFormPfKursSeite() = default;

// Sets the current depot and form name before anything is loaded, since Registriere passes the
// current depot to the page history. With an empty list only the work area is drawn; otherwise the
// quotes are loaded before it, because its links depend on them.
void TFormPfKursSeite::ShowPage(int depotId)
{
    AktDepotID() = depotId;
    AktDepotTyp() = KontoTyp::Wertpapierdepot;
    SetCurrentFormName(objectName());
    Registriere();
    LadeDaten(0);
    if (m_liste.empty())
        AktualisiereArbeitsbereich();
    else {
        if (m_devisen)
            controls::SelectFocusedRow(*Grid);
        LadeKurse();
        AktualisiereArbeitsbereich();
    }
    if (!m_devisen) {
        // The stored period is applied with the box's signals blocked, so that its handler does
        // not load the quotes as well; the one explicit LadeKurse after it does the work. Any
        // stored value other than 1 falls back to entry 0, the 180 days.
        const QSignalBlocker b(peKursZeitraum);
        peKursZeitraum->setCurrentIndex(ObjUser().GetInt(QStringLiteral("WPKursZeitraum")) == 1 ? 1 : 0);
        LadeKurse();
        ShowHelpTopic(QStringLiteral("Wertpapierübersicht"));
    }
}

// Reads the list from the database, restores the kept sort and fills the grid. A positive wpid is
// focused afterwards; with 0 the first row becomes current if no row is. Without a data object or
// result the list ends up empty and the grid is cleared.
void TFormPfKursSeite::LadeDaten(int wpid)
{
    const TWarteCursor warten;
    TObjHistory::Instance().AddHistory(PanelForm);
    m_liste.clear();
    if (TDzoWertpapiere* w = DzoWertpapiere())
        if (TVXDataSet* d = m_devisen ? w->QtDevisenListe() : w->QtWertpapierListe()) {
            for (int r = 0; r < d->RecordCount(); ++r) {
                // Looks a field up by name for the current row, so the order of the query's
                // columns does not matter. The two queries differ in fields, hence the branches
                // below.
                const auto f = [&](const char* n) { return d->FieldAt(r, d->FieldIndex(QLatin1String(n))); };
                TListenZeile z;
                z.WPID = f("WPID").AsInteger();
                z.Wkn = f("WKN").AsString();
                z.Typ = f("Wertpapiertyp").AsInteger();
                if (m_devisen) {
                    z.Name = f("Devisenname").AsString();
                    z.Waehrung = f("Waehrung").AsString();
                    z.AktKurs = f("AktuellerKurs").AsFloat();
                } else {
                    z.Name = f("Wertpapiername").AsString();
                    z.Isin = f("ISIN").AsString();
                    z.Kursfaktor = f("Kursfaktor").AsFloat();
                }
                m_liste.push_back(std::move(z));
            }
        }
    // FuelleListe sorts by the stored column and state, so these must be loaded before it runs.
    LadeSortierung();
    FuelleListe();
    if (wpid > 0)
        FokussiereWertpapier(wpid);
    else if (!m_liste.empty() && !Grid->selectionModel()->currentIndex().isValid())
        Grid->selectionModel()->setCurrentIndex(Grid->model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

// Sorts the list already in memory without going to the database. The WPID is taken first, because
// after the sort the same row number belongs to another entry.
void TFormPfKursSeite::SortiertNeuLaden()
{
    const int wpid = AktuelleWPID();
    FuelleListe();
    FokussiereWertpapier(wpid);
}

// Sorts m_liste itself and then rewrites the grid's rows from it, which keeps row i of the grid
// equal to m_liste[i]. State 1 sorts upwards, 2 downwards; with no column or state 0 the list goes
// by name, ignoring case.
void TFormPfKursSeite::FuelleListe()
{
    const int spalte = SortSpalte();
    if (spalte >= 0 && SortZustand() > 0) {
        const bool ab = SortZustand() == 2;
        const QString feld = Grid->ColumnFieldName(spalte);
        // Gives the value to compare for the sorted column. Numbers stay numbers, so 9 comes
        // before 10, which a comparison as text would reverse. The type sorts by the label the
        // user sees rather than by its code, and anything not listed falls through to the name.
        const auto schluessel = [&](const TListenZeile& z) -> QVariant {
            if (feld == QLatin1String("Kursfaktor"))
                return z.Kursfaktor;
            if (feld == QLatin1String("AktuellerKurs"))
                return z.AktKurs;
            if (feld == QLatin1String("ISIN"))
                return z.Isin;
            if (feld == QLatin1String("WKN"))
                return z.Wkn;
            if (feld == QLatin1String("WPTyp"))
                return TDzoWertpapiere::GetTypBezeichnung(z.Typ);
            if (feld == QLatin1String("Waehrung"))
                return z.Waehrung;
            return z.Name.toLower();
        };
        // The stable sort leaves entries with equal keys in their previous order, in both
        // directions: a list ordered by name and then sorted by type keeps the names in order
        // within each type. Both comparisons are strict, as std::stable_sort requires; testing for
        // "not less" would break that on equal keys.
        std::stable_sort(m_liste.begin(), m_liste.end(), [&](const TListenZeile& a, const TListenZeile& b) {
            const QPartialOrdering c = QVariant::compare(schluessel(a), schluessel(b));
            return ab ? c == QPartialOrdering::Greater : c == QPartialOrdering::Less;
        });
    } else {
        std::stable_sort(m_liste.begin(), m_liste.end(), [](const TListenZeile& a, const TListenZeile& b) { return a.Name.toLower() < b.Name.toLower(); });
    }
    // While the rows are exchanged the selection model stays silent, so the handlers do not load
    // quotes for a half-filled list. Callers must therefore set the focus and load the quotes
    // themselves.
    const QSignalBlocker b(Grid->selectionModel());
    controls::GridUpdateLock(true, *Grid);
    // The field definitions are kept aside around Clear and put back, as the rows added below need
    // them.
    std::vector<TVXFieldDef> felder = m_daten.fields;
    m_daten.Clear();
    m_daten.fields = std::move(felder);
    for (const TListenZeile& z : m_liste) {
        // Values go in by position, in exactly the order in which the constructor declared the
        // fields: the key first, then the columns of the page.
        m_daten.AddInt(z.WPID);
        if (m_devisen) {
            m_daten.AddText(QString(z.Name));
            m_daten.AddFloat(z.AktKurs);
            m_daten.AddText(QString(z.Waehrung));
        } else {
            m_daten.AddText(QString(z.Name));
            m_daten.AddText(QString(z.Isin));
            m_daten.AddText(QString(z.Wkn));
            m_daten.AddFloat(z.Kursfaktor);
            m_daten.AddText(TDzoWertpapiere::GetTypBezeichnung(z.Typ));
        }
    }
    m_daten.Loaded();
    Grid->DataModel()->Refresh();
    controls::GridUpdateLock(false, *Grid);
}

// The security of the current row, which need not be selected; 0 means none. The check against the
// size of m_liste covers a grid that still shows rows the list no longer has, as happens between
// clearing and refilling in LadeDaten.
int TFormPfKursSeite::AktuelleWPID() const
{
    const QModelIndex i = Grid->selectionModel()->currentIndex();
    if (i.isValid() && i.row() < int(m_liste.size()))
        return m_liste[size_t(i.row())].WPID;
    return 0;
}

// The IDs of the selected rows from top to bottom. This can differ from AktuelleWPID: right after
// loading, a row may be current while nothing is selected and this list is empty.
QList<int> TFormPfKursSeite::AusgewaehlteWPIDs() const
{
    QList<int> ids;
    for (int r : Zeilen(Grid))
        if (r < int(m_liste.size()))
            ids << m_liste[size_t(r)].WPID;
    return ids;
}

QList<int> TFormPfKursSeite::AusgewaehlteKursIDs() const
{
    QList<int> ids;
    for (int r : Zeilen(gridKurse))
        if (r < int(m_kurse.size()))
            ids << m_kurse[size_t(r)].KursID;
    return ids;
}

// Drops the old selection first, so rows chosen before do not stay marked next to the one found.
// False for an empty list, otherwise the result of the search.
bool TFormPfKursSeite::FokussiereWertpapier(int wpid)
{
    if (m_liste.empty())
        return false;
    Grid->selectionModel()->clearSelection();
    return controls::LocateGridRow(*Grid, QStringLiteral("WPID"), wpid);
}

// Loads quotes, grid and chart for the current row. With neither a selection nor a current row the
// ID stays 0 and is passed on as such.
void TFormPfKursSeite::LadeKurse()
{
    int wpid = 0;
    int faktor = 1;
    if (!Grid->selectionModel()->selectedRows().isEmpty() || Grid->selectionModel()->currentIndex().isValid()) {
        wpid = AktuelleWPID();
        // The factor is cut to a whole number, which is enough since it is only compared with 100
        // further down: 100.0 becomes 100 and labels the column as a percentage, 1.0 does not.
        for (const TListenZeile& z : m_liste)
            if (z.WPID == wpid)
                faktor = int(z.Kursfaktor);
    }
    m_kurse = KursHistorie(wpid, peKursZeitraum->currentIndex() == 1);
    FuelleKurse();
    // The remembered quote is meant for one reload only. It is cleared whether or not it was
    // found, so that a later change of security does not search for it.
    if (!m_devisen && m_fokusKursId > 0)
        controls::LocateGridRow(*gridKurse, QStringLiteral("KursID"), m_fokusKursId);
    m_fokusKursId = 0;
    Zeichne();
    if (!m_devisen)
    {
        // Changing the caption in the column definition does not repaint the header by itself; the
        // signal tells the view to fetch the text of section 1 again.
        gridKurse->DataModel()->Column(1).Caption = faktor == 100 ? QStringLiteral("Kurs [%]") : QStringLiteral("Kurs");
        emit gridKurse->DataModel()->headerDataChanged(Qt::Horizontal, 1, 1);
    }
}

// Copies m_kurse into the quote grid in unchanged order, so AusgewaehlteKursIDs can use the row as
// index. The selection is cleared at the end, as it would otherwise mark rows of the previous
// security; signals are blocked meanwhile.
void TFormPfKursSeite::FuelleKurse()
{
    const QSignalBlocker b(gridKurse->selectionModel());
    controls::GridUpdateLock(true, *gridKurse);
    m_kursDaten.Clear();
    m_kursDaten.fields = {{QStringLiteral("KursID"), TFieldType::ftInteger, 0},
                          {QStringLiteral("Kursdatum"), TFieldType::ftDate, 0},
                          {QStringLiteral("Kurs"), TFieldType::ftFloat, 0},
                          {QStringLiteral("Tendenz"), TFieldType::ftString, 0},
                          {QStringLiteral("KursWaehrung"), TFieldType::ftString, 0}};
    for (const TKursZeile& k : m_kurse) {
        m_kursDaten.AddInt(k.KursID);
        // The date field is filled with the day number as a float, matching how Zeichne reads the
        // same value.
        m_kursDaten.AddFloat(k.Datum);
        m_kursDaten.AddFloat(k.Kurs);
        // The currency page keeps the column but leaves it empty.
        m_kursDaten.AddText(m_devisen ? QString() : TendenzText(k.Tendenz));
        m_kursDaten.AddText(QString(k.Waehrung));
    }
    m_kursDaten.Loaded();
    gridKurse->DataModel()->Refresh();
    gridKurse->selectionModel()->clearSelection();
    controls::GridUpdateLock(false, *gridKurse);
}

// Turns the quotes into chart points. The list is walked backwards because it is expected newest
// first, while the x range below takes the first point as the earliest and the last as the latest.
void TFormPfKursSeite::Zeichne()
{
    QList<QPointF> punkte;
    punkte.reserve(qsizetype(m_kurse.size()));
    double min = 0, max = 0;
    for (auto it = m_kurse.rbegin(); it != m_kurse.rend(); ++it) {
        // The floor removes a time of day from the day number, and each quote is placed at noon.
        // That way a shift of an hour or so between local times cannot move the point to the
        // neighbouring day in the tooltip.
        const double ms = double(QDateTime(dateFromDayNumber(std::floor(it->Datum)), QTime(12, 0)).toMSecsSinceEpoch());
        punkte << QPointF(ms, it->Kurs);
        min = punkte.size() == 1 ? it->Kurs : std::min(min, it->Kurs);
        max = punkte.size() == 1 ? it->Kurs : std::max(max, it->Kurs);
    }
    m_linie->replace(punkte);
    QChart* c = DBChartKurse->chart();
    const auto achsen = c->axes();
    for (QAbstractAxis* a : achsen) {
        // The extra millisecond keeps the range from being empty when there is only one quote and
        // both ends coincide. With no quotes the old range stays, as there are no dates to set.
        if (auto* x = qobject_cast<QDateTimeAxis*>(a); x && !punkte.isEmpty())
            x->setRange(QDateTime::fromMSecsSinceEpoch(qint64(punkte.first().x())), QDateTime::fromMSecsSinceEpoch(qint64(punkte.last().x()) + 1));
        // The scale starts at 0 and leaves 5 percent above the highest quote: a maximum of 200
        // gives 0 to 210. Without quotes, or with none above 0, it runs from 0 to 1 so that the
        // axis keeps a height.
        if (auto* y = qobject_cast<QValueAxis*>(a))
            y->setRange(0, punkte.isEmpty() ? 1 : (max <= 0 ? 1 : max * 1.05));
    }
    (void)min;
}

int TFormPfKursSeite::ChartPunkte() const { return int(m_linie->count()); }

// Read from the model's header rather than from the column definition, so it returns what the grid
// is showing.
QString TFormPfKursSeite::KursSpaltenTitel() const { return gridKurse->model()->headerData(1, Qt::Horizontal).toString(); }

// Rebuilds the links for the present selection. The work area is shared by the pages, so a page
// that is not visible must leave it alone; the panel is tested as well as the form because either
// may be the one on screen.
void TFormPfKursSeite::AktualisiereArbeitsbereich()
{
    if (!isVisible() && !PanelForm->isVisible())
        return;
    const bool gewaehlt = !m_liste.empty() && !AusgewaehlteWPIDs().isEmpty();
    const bool einer = !m_liste.empty() && AusgewaehlteWPIDs().size() == 1;
    const bool kurse = !m_kurse.empty();
    const bool qsel = !AusgewaehlteKursIDs().isEmpty();
    const bool transaktionen = DzoDepotOrder() && HatTransaktionen();
    const bool assets = AssetKontenAnzahl() > 0;
    TObjArbeitsbereich& w = NeuerArbeitsbereich();
    PortfolioAbschnitt(w, m_devisen ? QStringLiteral("mDevisen") : QStringLiteral("mWertpapiere"));
    if (m_devisen) {
        w.AddItemEx(-1, QString(), QStringLiteral("Devisen"), true, 0);
        w.AddItemEnabled(23, QStringLiteral("mNeuerKurs"), QStringLiteral("Neuer Kurs"), true, einer);
        // Deleting quotes of a currency needs exactly one chosen currency and at least one
        // selected quote. The securities page enables its link on selected quotes alone and leaves
        // the check for a single security to KurseLoeschen.
        w.AddItemEnabled(44, QStringLiteral("mKursLoeschen"), QStringLiteral("Kurs löschen"), true, einer && kurse && qsel);
        w.AddItemEnabled(94, QStringLiteral("mKurseBereinigen"), QStringLiteral("Kurse bereinigen"), true, gewaehlt && kurse);
        // Stays enabled without a selected quote, since KurseInvertieren then tells the user to
        // mark one.
        w.AddItemEnabled(95, QStringLiteral("mKursInvertieren"), QStringLiteral("Kurs invertieren"), true, gewaehlt);
    } else {
        w.AddItemEx(-1, QString(), QStringLiteral("Wertpapiere"), true, 0);
        w.AddItem(23, QStringLiteral("mNeu"), QStringLiteral("Neues Wertpapier"), true);
        w.AddItemEnabled(23, QStringLiteral("mBearbeiten"), QStringLiteral("Wertpapier bearbeiten"), true, gewaehlt);
        w.AddItemEnabled(44, QStringLiteral("mLoeschen"), QStringLiteral("Wertpapier löschen"), true, gewaehlt);
        w.AddItemEnabled(23, QStringLiteral("mNeuerKurs"), QStringLiteral("Neuer Kurs"), true, gewaehlt);
        w.AddItemEnabled(44, QStringLiteral("mKursLoeschen"), QStringLiteral("Kurs löschen"), true, kurse && qsel);
        w.AddItemEnabled(94, QStringLiteral("mKurseBereinigen"), QStringLiteral("Kurse bereinigen"), true, kurse);
    }
    AktualisierungAbschnitt(w, transaktionen, assets);
    Abschluss(w, m_devisen ? QStringLiteral("Devisen") : QStringLiteral("Wertpapiere"), QStringLiteral(" Depot-Center"));
    if (m_devisen)
        ShowHelpTopic(QStringLiteral("Portfolio"));
}

bool TFormPfKursSeite::ArbeitsbereichKlick(const QString& anchor)
{
    // An action may end with the page being destroyed. The guarded pointer turns null in that
    // case, and the closing step tests it before touching the page.
    QPointer<TFormPfKursSeite> self(this);
    return BehandleLink(
        anchor,
        [&] {
            // Only one of the two casts succeeds. A link that belongs to the other page therefore
            // matches no branch and ends in false, which passes it on to the links common to all
            // portfolio pages.
            auto* wp = qobject_cast<TformPfWertpapiere*>(this);
            auto* dev = qobject_cast<TFormPfDevisen*>(this);
            if (anchor == QLatin1String("mKursaktualisierung"))
                StartKursaktualisierung();
            else if (anchor == QLatin1String("mKorvaniBoerseAktual"))
                BoerseAktualisieren();
            else if (anchor == QLatin1String("mNeu") && wp)
                wp->NeuesWertpapier();
            else if (anchor == QLatin1String("mBearbeiten") && wp)
                wp->WertpapierBearbeiten();
            else if (anchor == QLatin1String("mLoeschen") && wp)
                wp->WertpapiereLoeschen();
            else if (anchor == QLatin1String("mKursInvertieren") && dev)
                dev->KurseInvertieren();
            else if (anchor == QLatin1String("mNeuerKurs"))
                NeuerKurs();
            else if (anchor == QLatin1String("mKursLoeschen"))
                KurseLoeschen();
            else if (anchor == QLatin1String("mKurseBereinigen"))
                KurseBereinigen();
            else
                return false;
            return true;
        },
        [this] { LadeDaten(AktuelleWPID()); },
        [self] {
            if (self)
                self->AktualisiereArbeitsbereich();
        });
}

void TFormPfKursSeite::NeuerKurs()
{
    int wpid = 0;
    // wpid is filled by the dialog and names the security to focus afterwards; on false nothing is
    // reloaded.
    if (!ExecNeuerKursFuerAuswahl(AusgewaehlteWPIDs(), m_devisen ? QStringLiteral("Devise") : QStringLiteral("Wertpapier"), wpid))
        return;
    LadeDaten(wpid);
    LadeKurse();
    UpdateDepotstand(0);
}

// Deletes the selected quotes of a single security after a question. More than one selected
// security is refused, because the quote grid only ever shows those of the current row.
void TFormPfKursSeite::KurseLoeschen()
{
    if (AusgewaehlteWPIDs().size() != 1) {
        MsgBox(m_devisen ? QStringLiteral("Kurse löschen: Es darf nur 1 Devise markiert sein!") : QStringLiteral("Kurse löschen: Es darf nur 1 Wertpapier markiert sein!"),
               mtInformation, mbOk);
        return;
    }
    const QList<int> ids = AusgewaehlteKursIDs();
    if (ids.isEmpty())
        return;
    if (MsgBox(ids.size() == 1 ? QStringLiteral("Kurse: soll der markierte Eintrag gelöscht werden?")
                               : QStringLiteral("Kurse: sollen die markierten Einträge gelöscht werden?"),
               mtConfirmation, mbYesNo) != mrYes)
        return;
    const TWarteCursor warten;
    const int wpid = AktuelleWPID();
    try {
        // The deletion returns the ID of the quote to focus next. It has to be looked up after
        // LadeKurse, which rebuilds the rows; 0 remains when there is no quote object.
        int naechste = 0;
        if (TDzoKurse* k = DzoKurse())
            naechste = k->DeleteByKvbIds(IdListe(ids));
        m_fokusKursId = 0;
        LadeKurse();
        controls::LocateGridRow(*gridKurse, QStringLiteral("KursID"), naechste);
        if (!m_kurse.empty())
            controls::SelectFocusedRow(*gridKurse);
        // The deleted quote may have been the latest, so the stored current quote is brought up to
        // date. This must come before the reload below, as the currency list shows that value in a
        // column; the securities list has no such column and is not read again.
        if (TDzoWertpapiere* w = DzoWertpapiere())
            w->UpdateAktKurse(wpid);
        if (m_devisen) {
            LadeDaten(wpid);
            controls::SelectFocusedRow(*Grid);
        }
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Kursliste: Löschfehler!\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
}

// Works on all securities and currencies, whatever is selected, after a warning. The selection
// only matters for putting the focus back at the end.
void TFormPfKursSeite::KurseBereinigen()
{
    // Serves the text of the question alone and is not passed to BereinigeKurse. Going back 180
    // days from 30 June in a year without a leap day gives 01.01. of the same year.
    const QString stichtag = dateFromDayNumber(std::floor(todayDayNumber()) - 180).toString(QStringLiteral("dd.MM.yyyy"));
    if (MsgBox(QStringLiteral("Kurse bereinigen:\r\n\r\nAchtung: diese Funktion löscht die Kursdaten aller Devisen und Wertpapiere, \r\n"
                              "die älter als 180 Tage sind!\r\nZusätzlich werden evtl. mehrfach pro Tag vorhandene Kurse gelöscht.\r\n\r\n"
                              "Möchten Sie alle Kursdaten vor dem ") +
                   stichtag + QStringLiteral(" wirklich löschen?"),
               mtConfirmation, mbYesNo) != mrYes)
        return;
    const TWarteCursor warten;
    const int wpid = AktuelleWPID();
    int anzahl = 0;
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT Count(*) FROM Wertpapiere"), {}))
            anzahl = q->GetDataSet()->FieldAt(0, 0).AsInteger();
        q->Close();
    }
    // The bar's maximum is the number of rows in Wertpapiere, and at least 1 so that its range is
    // never empty, even when the count could not be read.
    ShowFortschritt(QStringLiteral("Kursbereinigung"), QString(), 0, std::max(1, anzahl));
    try {
        // Each callback moves the bar one step; an empty name still counts but leaves the previous
        // text standing.
        BereinigeKurse([](const QString& name) {
            StepFortschritt(1);
            if (!name.isEmpty())
                SetFortschrittText2(name);
        });
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Kursdaten bereinigen:\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
    // Placed after the catch so that the progress window also closes when the clean-up ends in a
    // reported error.
    HideFortschritt();
    FokussiereWertpapier(wpid);
}

void TFormPfKursSeite::BoerseAktualisieren()
{
    // Focus and selected quote are noted before the update, since the reload afterwards rebuilds
    // the rows.
    const int wpid = AktuelleWPID();
    const QList<int> k = AusgewaehlteKursIDs();
    try {
        if (const auto& boerse = ShellDienste().UpdateDepotAusBoerse)
            boerse(0);
        else
            MsgBox(QString(kNichtVerfuegbar) + QStringLiteral("Korvani Börse-Aktualisierung"), mtInformation, mbOk);
    } catch (const std::exception& e) {
        // The securities page reports the error itself and then still reloads. The currency page
        // passes it on to the link handling, so the reload below is skipped there.
        if (!m_devisen)
            MsgBox(QStringLiteral("Korvani Börse Aktualisierung!\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
        else
            throw;
    }
    m_fokusKursId = k.isEmpty() ? 0 : k.first();
    LadeDaten(wpid);
    if (!m_liste.empty()) {
        if (m_devisen)
            controls::SelectFocusedRow(*Grid);
        LadeKurse();
    }
}

// Securities page.

TformPfWertpapiere::TformPfWertpapiere(QWidget* parent) : TFormPfKursSeite(false, parent) { WertpapierSeite::Register(this); }

TformPfWertpapiere::~TformPfWertpapiere() { WertpapierSeite::Unregister(this); }

void TformPfWertpapiere::Registriere() { TrageInVerlaufEin<WertpapierSeite>(HistoryName(), AktDepotID()); }

// Stores the index of the period box, 0 or 1, which ShowPage reads back. As this replaces the base
// version, the sort has to be saved here as well or it would be lost on leaving.
void TformPfWertpapiere::PageLeaving()
{
    ObjUser().SetValue(QStringLiteral("WPKursZeitraum"), peKursZeitraum->currentIndex());
    ObjUser().Speichern();
    SpeichereSortierung();
}

void TformPfWertpapiere::NeuesWertpapier()
{
    const int wpid = ExecWertpapierDialog(0, 0, true);
    // A result of 0 or less names no new security, and the one that was current keeps the focus.
    LadeDaten(wpid > 0 ? wpid : AktuelleWPID());
    LadeKurse();
}

// Edits the current row only, even when several are selected, and does nothing without one. The
// list is reloaded whatever the dialog returned.
void TformPfWertpapiere::WertpapierBearbeiten()
{
    const int wpid = AktuelleWPID();
    if (wpid <= 0)
        return;
    ExecWertpapierDialog(1, wpid, true);
    LadeDaten(wpid);
    LadeKurse();
}

// Deletes what can be deleted and names the rest. With three chosen and one of them still in the
// order history, that one is reported and the other two go.
void TformPfWertpapiere::WertpapiereLoeschen()
{
    const QList<int> gewaehlt = AusgewaehlteWPIDs();
    if (gewaehlt.isEmpty())
        return;
    if (MsgBox(gewaehlt.size() == 1 ? QStringLiteral("Soll das markierte Wertpapier gelöscht werden?")
                                    : QStringLiteral("Sollen die markierten Wertpapiere gelöscht werden?"),
               mtConfirmation, mbYesNo) != mrYes)
        return;
    const TWarteCursor warten;
    try {
        QStringList namen;
        QList<int> loeschen;
        for (int wpid : gewaehlt) {
            if (DzoDepotOrder() && DzoDepotOrder()->IsWertpapierUsed(wpid)) {
                for (const TListenZeile& z : m_liste)
                    if (z.WPID == wpid)
                        namen << z.Name;
            } else
                loeschen << wpid;
        }
        if (namen.size() == 1)
            MsgBox(QStringLiteral("Das Wertpapier:\r\n\r\n") + namen.first() +
                       QStringLiteral("\r\n\r\nwird noch in der Orderhistory geführt.\r\nEs kann nicht gelöscht werden!"),
                   mtInformation, mbOk);
        else if (namen.size() > 1)
            MsgBox(QStringLiteral("Die Wertpapiere:\r\n\r\n") + namen.join(QStringLiteral(", ")) +
                       QStringLiteral("\r\n\r\nwerden noch in der Orderhistory geführt.\r\nSie können nicht gelöscht werden!"),
                   mtInformation, mbOk);
        // When nothing is deleted the lowest chosen row keeps the focus; after a deletion the
        // returned ID decides. A value of 0 or less becomes 0, for which LadeDaten makes the first
        // row current if none is.
        int fokus = gewaehlt.last();
        if (!loeschen.isEmpty() && DzoWertpapiere())
            fokus = DzoWertpapiere()->DeleteByKvbIds(IdListe(loeschen));
        LadeDaten(fokus > 0 ? fokus : 0);
        LadeKurse();
        if (!m_liste.empty())
            controls::SelectFocusedRow(*Grid);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Wertpapiere: Löschfehler!\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
}

// Currency page.

TFormPfDevisen::TFormPfDevisen(QWidget* parent) : TFormPfKursSeite(true, parent) { DevisenSeite::Register(this); }

TFormPfDevisen::~TFormPfDevisen() { DevisenSeite::Unregister(this); }

void TFormPfDevisen::Registriere() { TrageInVerlaufEin<DevisenSeite>(HistoryName(), AktDepotID()); }

// Converts the selected quotes from the old notation to the new one by taking the reciprocal: in
// the example of the text, 1 / 0.86 gives about 1.16.
void TFormPfDevisen::KurseInvertieren()
{
    const QList<int> ids = AusgewaehlteKursIDs();
    const QString kopf = ids.isEmpty()      ? QStringLiteral("Kurs invertieren: Sie müssen einen oder mehrere Devisenkurse markieren!")
                         : ids.size() == 1 ? QStringLiteral("Kurs invertieren:")
                                           : QStringLiteral("Kurse invertieren:");
    // The message is shown even with nothing marked, then headed by the request to mark quotes.
    // The test for an empty list comes second for that reason, so OK has no effect in that case.
    if (MsgBox(kopf + QStringLiteral("\r\n\r\nIn PX4 (vor ServicePack 5) wurden Devisenkurse z.B. im Format \"1,00USD=0,86EUR\" angelegt.\r\n"
                                     "Die markierten Devisenkurse können Sie nun mit \"OK\" auf das neue Format abändern.\r\n"
                                     "Das neue Format ist z.B. \"1,00EUR=1,16USD\" (altes Format invertiert)."),
               mtInformation, mbOkCancel) != mrOk ||
        ids.isEmpty())
        return;
    const TWarteCursor warten;
    const int wpid = AktuelleWPID();
    QString fehler;
    // On failure the text comes back in fehler and the rows stay as they are on screen, without a
    // reload.
    if (!InvertiereKurse(ids, fehler)) {
        MsgBox(QStringLiteral("Devisenkurs: Fehler beim Invertieren der Kurse!\r\n") + fehler, mtError, mbOk);
        return;
    }
    LadeDaten(wpid);
    LadeKurse();
    // The quotes keep their IDs, so the topmost one chosen before can be looked up again in the
    // rebuilt grid.
    controls::LocateGridRow(*gridKurse, QStringLiteral("KursID"), ids.first());
}

namespace frmPfWertpapiere {
// Plain functions around the docked page, so that callers can create, show and destroy it without
// knowing its class; the currency page has the same three below.
QWidget* generateForm() { return WertpapierSeite::Generate(); }
void destroyForm() { WertpapierSeite::Destroy(); }
void showForm(int depotId) { WertpapierSeite::Show(depotId); }
} // namespace frmPfWertpapiere

namespace frmPfDevisen {
QWidget* generateForm() { return DevisenSeite::Generate(); }
void destroyForm() { DevisenSeite::Destroy(); }
void showForm(int depotId) { DevisenSeite::Show(depotId); }
} // namespace frmPfDevisen

} // namespace px::securities
