/*
 * Builds the contents of the start page's blocks and carries out what a click in them asks for.
 * RegisterStartBlockContents ties block kinds to factories; a content loads its data in the
 * constructor, fills a Body with widgets and footer links, and later reports the height it needs.
 * Clicks leave through StartBlockBefehl, StartBlockSeite, StartseitenBefehl or KontoKlick. Many of
 * these actions are queued, because they can rebuild the page and free the widget that was
 * clicked. The file also draws the evaluation charts, turns them into pictures for the PDF export
 * and holds the budget's category dialog.
 */
#include "shell/start/StartBlockWidgets.h"

#include "controls/charts/ChartZahlen.h"
#include "data/database/uDzoDatabase.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/global/uShellGlobals.h"
#include "shell/info/frmInfoCentereinstellungen.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"
#include "shell/startpage/frmSchaltzentrale.h"
#include "shell/startpage/uStartBlockContent.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QAreaSeries>
#include <QChartView>
#include <QLegendMarker>
#include <QScatterSeries>
#include <QLegend>
#include <QLineSeries>
#include <QMap>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace px::shell {

namespace {

// Pixels counted for one footer link. The labels are not forced to this height, so it has to be
// kept in step with their font by hand.
constexpr int kLinkHoehe = 18;

TStartOnlineJob& OnlineJob()
{
    // Created on first use, so SetStartOnlineJobs can be called at any point of the start-up.
    // Until then the job is empty, which KontoKlick tests before calling it.
    static TStartOnlineJob job;
    return job;
}

void NichtVerfuegbar(const QString& was)
{
    MsgBox(kNichtVerfuegbar + BefehlsText(was), mtInformation, mbOk);
}

void SeiteNeuAufbauen()
{
    // Without a start page there is nothing to rebuild. Queued callbacks may end here after the
    // page has gone, so the pointer is fetched anew at each call.
    if (TFormSchaltzentrale* page = FormSchaltzentrale())
        page->PostRefresh();
}

QStandardItem* Cell(const QString& text, bool rot = false, bool fett = false, Qt::Alignment align = Qt::AlignLeft)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    // Callers pass the horizontal alignment alone; vertical centring is added here. The item has
    // no owner until it is appended to a model.
    item->setTextAlignment(align | Qt::AlignVCenter);
    if (rot)
        item->setForeground(QColor(Qt::red));
    if (fett) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
    return item;
}

QTableView* MakeTable(QStandardItemModel* model, QWidget* parent, bool header = true)
{
    auto* view = new QTableView(parent);
    // setModel does not take ownership. With the view as its parent the model is freed together
    // with the grid, so callers need not keep it.
    model->setParent(view);
    view->setModel(model);
    view->verticalHeader()->hide();
    if (!header)
        view->horizontalHeader()->hide();
    view->setShowGrid(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grids do not scroll. NeededHeight tells the page how much room the rows take, and rows
    // beyond the height granted are cut off.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setCursor(Qt::PointingHandCursor);
    // The first column takes the spare width and the others fit their contents. The model must
    // have its columns before MakeTable is called, because the modes are set on existing header
    // sections.
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < model->columnCount(); ++c)
        view->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    return view;
}

// The vertical header is hidden but still decides the row height, so its default size can be used
// for height sums before the grid is laid out.
int ZeilenHoehe(QTableView* view) { return view->verticalHeader()->defaultSectionSize(); }

using Links = QList<std::pair<QString, std::function<void()>>>;

// The block's body: its main control above the footer with its links (hidden with hideLinks).
class Body {
public:
    // The panel belongs to the parent widget, not to Body. Body has no destructor of its own and
    // leaves the panel to Qt's parent-child cleanup.
    Body(QWidget* parent, bool hideLinks) : panel(new QWidget(parent)), m_hide(hideLinks)
    {
        panel->setObjectName(QStringLiteral("PanelForm"));
        m_layout = new QVBoxLayout(panel);
        m_layout->setContentsMargins(0, 0, 0, 0);
    }
    void Add(QWidget* w, int stretch = 0) { m_layout->addWidget(w, stretch); }
    // Call it once and after the last Add: the stretch inserted before the footer pushes it to the
    // bottom, and widgets added later would land underneath it.
    void Footer(const Links& links)
    {
        auto* footer = new QWidget(panel);
        footer->setObjectName(QStringLiteral("FooterPanel"));
        auto* l = new QVBoxLayout(footer);
        l->setContentsMargins(0, 2, 0, 2);
        l->setSpacing(0);
        for (const auto& [text, action] : links) {
            // The text is placed inside rich text, so it is escaped; a "&" or "<" in it would
            // otherwise be read as markup. The "#" target merely makes it a link that emits
            // linkActivated.
            auto* label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), footer);
            label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
            // Init-capture: clang before 16 cannot capture a structured binding.
            QObject::connect(label, &QLabel::linkActivated, label, [action = action](const QString&) { action(); });
            l->addWidget(label);
        }
        m_layout->addStretch();
        m_layout->addWidget(footer);
        // Worked out rather than measured, so it is known before layout. Three links give 3 * 18 +
        // 4 = 58, where the 4 are the footer's margins of 2 above and 2 below. A hidden footer
        // counts 0 although its labels are still built.
        m_footerHoehe = m_hide ? 0 : int(links.size()) * kLinkHoehe + 4;
        footer->setVisible(!m_hide);
    }
    int FooterHoehe() const { return m_footerHoehe; }
    QWidget* panel;

private:
    QVBoxLayout* m_layout;
    bool m_hide;
    int m_footerHoehe = 0;
};

// ---- accounts and points ----

class KontenContent : public IStartBlockContent {
public:
    KontenContent(const StartBlockContext& ctx, QWidget* parent, bool punkte)
        : m_body(parent, ctx.hideLinks), m_punkte(punkte)
    {
        // Points accounts and money accounts come from different blocks but share the row type, so
        // the grid below is built once from m_zeilen. In points mode m_block stays unloaded, which
        // is why the height and the totals ask for m_punkte first.
        if (punkte) {
            m_punkteBlock.LoadKonten();
            m_zeilen = m_punkteBlock.Zeilen;
        } else {
            m_block.Stichtag = ctx.asOf;
            QStringList ids;
            for (int id : ctx.kontoIds)
                ids << QString::number(id);
            // Ids 3 and 7 give "KontoID in (3,7)". An empty list must not get this far, since "in
            // ()" is not valid SQL; the block then simply has no rows.
            if (!ids.isEmpty())
                m_block.LoadKonten(QStringLiteral("KontoID in (%1)").arg(ids.join(QLatin1Char(','))));
            m_zeilen = m_block.Zeilen;
        }
        // The names serve three purposes: they choose the cell's content, its tooltip and, in
        // Klick, the action. The position in this list is the grid's column, so the header labels
        // below need the same count and order.
        m_spalten = punkte ? QStringList{QStringLiteral("Kontoname"), QStringLiteral("DspKontostand"), QStringLiteral("umsatzabfrage"),
                                         QStringLiteral("saldenabfrage")}
                           : QStringList{QStringLiteral("Kontoname"), QStringLiteral("SaldoVom"), QStringLiteral("DspKontostand"),
                                         QStringLiteral("umsatzabfrage"), QStringLiteral("auftrag")};
        auto* model = new QStandardItemModel(0, int(m_spalten.size()));
        model->setHorizontalHeaderLabels(punkte ? QStringList{QStringLiteral("Name"), QStringLiteral("Wert"), QString(), QString()}
                                                : QStringList{QStringLiteral("Name"), QStringLiteral("Datum"), QStringLiteral("Wert [€] "),
                                                              QString(), QString()});
        for (const TKontoZeile& z : m_zeilen) {
            QList<QStandardItem*> row;
            for (const QString& s : m_spalten) {
                QStandardItem* item = nullptr;
                if (s == QLatin1String("Kontoname"))
                    item = Cell(z.Kontoname);
                else if (s == QLatin1String("SaldoVom"))
                    item = Cell(TKontenlisteBlock::DatumText(z.SaldoVom, z.onlinezugang > 0), m_block.SaldoVomRot(z));
                else if (s == QLatin1String("DspKontostand"))
                    item = Cell(punkte ? TPunkteKontenBlock::WertText(z) : TKontenlisteBlock::WertText(z), z.DspKontostand < 0, false,
                                Qt::AlignRight);
                else if (s == QLatin1String("umsatzabfrage"))
                    item = Cell(z.umsatzabfrage > 0 ? QStringLiteral("⟳") : QString(), false, false, Qt::AlignCenter);
                else if (s == QLatin1String("saldenabfrage"))
                    item = Cell(z.saldenabfrage > 0 ? QStringLiteral("€") : QString(), false, false, Qt::AlignCenter);
                else
                    item = Cell(z.auftrag > 0 ? QStringLiteral("✎") : QString(), false, false, Qt::AlignCenter);
                // The tooltip depends on row and column name, so it is set in one place for every
                // branch above.
                item->setToolTip(TKontenlisteBlock::SpaltenHint(z, s));
                row << item;
            }
            model->appendRow(row);
        }
        if (!m_block.Hinweis.isEmpty()) {
            m_hinweis = new QLabel(m_block.Hinweis, m_body.panel);
            m_hinweis->setObjectName(QStringLiteral("LabelHinweis"));
            m_hinweis->setWordWrap(true);
            m_body.Add(m_hinweis);
        }
        m_view = MakeTable(model, m_body.panel, false);
        m_view->setObjectName(QStringLiteral("GridKontenliste"));
        m_view->setVisible(!m_zeilen.isEmpty());
        // The click reaches the data through this, so the content object has to live as long as
        // its grid can be clicked.
        QObject::connect(m_view, &QTableView::clicked, m_view, [this](const QModelIndex& i) { Klick(i.row(), i.column()); });
        m_body.Add(m_view, 1);
        // Copied because the footer's callback runs long after ctx, a reference to the caller's
        // data, may have ended.
        const int berichtId = ctx.berichtId;
        m_body.Footer({{QStringLiteral("Neues Konto/Depot anlegen"),
                        [berichtId] {
                            // The wizard puts the new account into this block; the page then shows it.
                            const bool wizard = HasMainAction(action::KontoAnlegenStd);
                            // Without a registered wizard this runs the command mNeuesKonto
                            // instead. The rebuild is then left out, which is why wizard was
                            // determined beforehand.
                            StartBlockSeite(action::KontoAnlegenStd, berichtId, QStringLiteral("mNeuesKonto"));
                            if (wizard)
                                SeiteNeuAufbauen();
                        }},
                       {QStringLiteral("In die Kontoverwaltung wechseln"), [] { StartseitenBefehl(QStringLiteral("mKontoBearbeiten")); }},
                       {QStringLiteral("Datentresor öffnen"), [] { StartseitenBefehl(QStringLiteral("mDTOpen")); }}});
        // A freshly built grid has no clicked row, so the page's remembered account is cleared.
        // The next click sets it again.
        if (TFormSchaltzentrale* page = FormSchaltzentrale())
            page->SelectedKontoID = 0;
    }
    void Klick(int row, int column)
    {
        // Row and column index straight into m_zeilen and m_spalten. This holds as long as the
        // grid keeps the order of insertion; a sortable grid would need a mapping here.
        if (row < 0 || row >= m_zeilen.size() || column < 0 || column >= m_spalten.size())
            return;
        // A copy, so the row stays valid whatever the click sets off.
        const TKontoZeile z = m_zeilen[row];
        const QString spalte = m_spalten[column];
        if (!m_punkte) {
            KontoKlick(z, spalte);
            return;
        }
        // Points rows reach KontoKlick only for the two queries, so the selection is set here for
        // the remaining columns as well.
        if (TFormSchaltzentrale* page = FormSchaltzentrale())
            page->SelectedKontoID = z.KontoID;
        if (spalte == QLatin1String("Kontoname")) {
            // Asked here because points have no replacement command; the empty string passed to
            // StartBlockSeite is therefore not used.
            if (HasMainAction(action::ShowPunktecenter))
                StartBlockSeite(action::ShowPunktecenter, z.KontoID, QString());
            else
                NichtVerfuegbar(QStringLiteral("Punktecenter"));
        } else if ((spalte == QLatin1String("umsatzabfrage") && z.umsatzabfrage > 0) ||
                 (spalte == QLatin1String("saldenabfrage") && z.saldenabfrage > 0)) {
            // Points accounts know only statement and balance queries.
            TKontoZeile abfrage;
            // The row handed on carries the id and the flag of the clicked column; its other
            // fields keep their defaults.
            abfrage.KontoID = z.KontoID;
            abfrage.umsatzabfrage = spalte == QLatin1String("umsatzabfrage") ? 1 : 0;
            abfrage.saldenabfrage = spalte == QLatin1String("saldenabfrage") ? 1 : 0;
            KontoKlick(abfrage, spalte);
        }
    }
    QWidget* Widget() override { return m_body.panel; }
    int NeededHeight() override
    {
        // For points the sum is (rows + 1) * (row height + 1): 3 rows of 24 pixels give 4 * 25 =
        // 100. Money accounts leave the sum to their block, which is also told whether the screen
        // has 120 dpi or more. An empty grid is hidden and counts 0.
        const int grid = m_zeilen.isEmpty() ? 0
                         : m_punkte       ? int(m_zeilen.size() + 1) * (ZeilenHoehe(m_view) + 1)
                                          : m_block.GridHoehe(ZeilenHoehe(m_view), m_view->logicalDpiX() >= 120);
        const int hinweis = m_hinweis ? m_hinweis->sizeHint().height() : 0;
        return grid + hinweis + 10 + m_body.FooterHoehe();
    }
    // Points are not money, so they add nothing to the page's totals; the same goes for Barmittel.
    double Vermoegen() const override { return m_punkte ? 0.0 : m_block.Vermoegen; }
    double Barmittel() const override { return m_punkte ? 0.0 : m_block.Bargeld; }
    QTableView* View() const { return m_view; }

private:
    Body m_body;
    bool m_punkte;
    TKontenlisteBlock m_block;
    TPunkteKontenBlock m_punkteBlock;
    QList<TKontoZeile> m_zeilen;
    QStringList m_spalten;
    QTableView* m_view = nullptr;
    QLabel* m_hinweis = nullptr;
};

// ---- due payments ----

class ZahlungenContent : public IStartBlockContent {
public:
    ZahlungenContent(const StartBlockContext& ctx, QWidget* parent) : m_body(parent, ctx.hideLinks)
    {
        // The block is set up before the footer is made, since the last link takes its text from
        // it.
        m_block.Setup(QString(), ObjUser().GetAusstehendeZahlungen(), 0, ctx.hideLinks);
        auto* model = new QStandardItemModel(0, 4);
        model->setHorizontalHeaderLabels(
            {QStringLiteral("Empfänger/Auftragg."), QString(), QStringLiteral("Konto"), QStringLiteral("Betrag [€] ")});
        for (const TZahlungZeile& z : m_block.Zeilen) {
            const bool rot = z.Ueberfaellig;
            // Overdue rows are red and bold in all columns. For other rows just a negative amount
            // turns red, and then only in its own cell.
            QStandardItem* empf = Cell(z.Empfaenger, rot, rot);
            empf->setToolTip(TZahlungenBlock::TypText(z.Art));
            // An overdue payment can be from another year: its date carries the year.
            model->appendRow({empf, Cell(TKontenlisteBlock::DatumText(z.Datum).left(10), rot, rot), Cell(z.Kontoname, rot, rot),
                              Cell(TZahlungenBlock::BetragText(z), rot || z.Betrag < 0, rot, Qt::AlignRight)});
        }
        m_view = MakeTable(model, m_body.panel, false);
        m_view->setObjectName(QStringLiteral("DBGridZahlungen"));
        m_view->setVisible(!m_block.Zeilen.isEmpty());
        QObject::connect(m_view, &QTableView::clicked, m_view, [this](const QModelIndex& i) {
            // Guards the index into the block's rows. Grid row and list index agree because the
            // rows are appended in list order and not sorted afterwards.
            if (i.row() >= 0 && i.row() < m_block.Zeilen.size())
                Klick(m_block.Zeilen[i.row()]);
        });
        m_body.Add(m_view, 1);
        m_body.Footer({{QStringLiteral("Neuen Dauerauftrag erstellen"), [] { StartBlockBefehl(QStringLiteral("mDauerauftrag")); }},
                       {QStringLiteral("Neue regelmäßige Zahlung erstellen"), [] { StartBlockBefehl(QStringLiteral("mRegelmBuch")); }},
                       {QStringLiteral("In die Zahlungsverwaltung wechseln"),
                        [] { StartBlockSeite(action::ShowTerminverwaltung, 0, QStringLiteral("btnTermine")); }},
                       {m_block.SchalterText(), [] {
                            // The flag is flipped and saved before the rebuild, so the new block
                            // reads the changed value and offers the opposite switch.
                            ObjUser().SetVirtuell(!ObjUser().GetVirtuell());
                            ObjUser().Speichern();
                            SeiteNeuAufbauen();
                        }}});
    }
    static void Klick(const TZahlungZeile& z)
    {
        // Kinds 0 to 2 lead to the outbox command, which takes no id. Higher kinds open the
        // schedule page at the payment's own order.
        if (z.Art < 3)
            StartBlockBefehl(QStringLiteral("btnAusgangskorb"));
        else
            StartBlockSeite(action::ShowTerminverwaltung, z.AuftragID, QStringLiteral("btnTermine"));
    }
    QWidget* Widget() override { return m_body.panel; }
    int NeededHeight() override { return m_block.GridHoehe(ZeilenHoehe(m_view)) + m_body.FooterHoehe(); }

private:
    Body m_body;
    TZahlungenBlock m_block;
    QTableView* m_view = nullptr;
};

// ---- evaluation ----

class AuswertungChartView : public QChartView {
public:
    AuswertungChartView(QChart* chart, QWidget* parent, std::function<void()> klick)
        : QChartView(chart, parent), m_klick(std::move(klick))
    {
    }
    // Called with the plot's width whenever the view changes size (axis labels that must fit).
    std::function<void(qreal)> beiBreite;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        // The base class resizes the chart first; the width read below depends on that.
        QChartView::resizeEvent(e);
        if (!beiBreite)
            return;
        // Layout changes are normally applied later. Activating the layout now makes plotArea give
        // the new width instead of the previous one.
        if (QGraphicsLayout* l = chart()->layout())
            l->activate();
        // A plot without width has not been laid out yet, so the width is estimated from the view
        // less 80 for axis and margins: 400 gives 320.
        beiBreite(chart()->plotArea().width() > 0 ? chart()->plotArea().width() : width() - 80.0);
    }
    // The chart's rubber band is not used; its press handling crashes on a view not yet laid out.
    void mousePressEvent(QMouseEvent* e) override { QGraphicsView::mousePressEvent(e); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QGraphicsView::mouseReleaseEvent(e);
        // The callback comes last and nothing here touches the view after it, because it may lead
        // away from the page that holds the view. An empty callback makes the chart unclickable.
        if (e->button() == Qt::LeftButton && m_klick)
            m_klick();
    }

private:
    std::function<void()> m_klick;
};

// A point's own colour wins; an invalid one means "none set" and falls back to the series' colour.
QColor PunktFarbe(const TDiagrammSerie& s, const TDiagrammPunkt& p) { return p.Farbe.isValid() ? p.Farbe : s.Farbe; }

void AchseY(QChart* chart, const TAuswertungBlock& b, const QList<QAbstractSeries*>& serien)
{
    auto* y = new QValueAxis;
    y->setGridLineVisible(b.Linienanzeigen);
    y->setLabelFormat(QStringLiteral("%.0f"));
    // The order matters: attachAxis works only for an axis and a series that both belong to the
    // chart already. Callers therefore add their series before calling this. The chart owns the
    // axis from here on.
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : serien)
        s->attachAxis(y);
}

} // namespace

// Form picks the drawing: 2 is a pie, 1 a bar chart, and anything else a line chart, where 3
// allows stairs. Only the line branch sets beschriften, because its labels alone depend on the
// width.
QChartView* AuswertungChart(const TAuswertungBlock& b, QWidget* parent, std::function<void()> klick)
{
    auto* chart = px::controls::NeuesDiagramm();
    std::function<void(qreal)> beschriften;
    chart->setBackgroundBrush(PxToQColor(faColor(QStringLiteral("fa_Hintergrund"))));
    chart->setMargins(QMargins(2, 2, 2, 2));
    QLegend* legende = chart->legend();
    legende->setVisible(b.DiagrammLegende <= 6);
    static const Qt::Alignment lage[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignTop, Qt::AlignBottom};
    // The stored position is checked before it indexes the table; a value outside 0 to 3 puts the
    // legend on the right.
    legende->setAlignment(b.LegendePosition >= 0 && b.LegendePosition < 4 ? lage[b.LegendePosition] : Qt::AlignRight);
    const qsizetype anzahl = b.Serien.size();

    if (b.Form == 2) {
        for (qsizetype q = 0; q < anzahl; ++q) {
            const TDiagrammSerie& s = b.Serien[q];
            auto* pie = new QPieSeries;
            pie->setName(s.Titel);
            // Several series (income and expenses) stand side by side.
            pie->setHorizontalPosition((double(q) + 0.5) / double(anzahl));
            // Two series sit at 0.25 and 0.75 with a size of 0.4 each, so a gap remains between
            // them. One series sits at 0.5 with a size of 0.8.
            pie->setPieSize(0.8 / double(anzahl));
            for (qsizetype i = 0; i < s.Punkte.size(); ++i) {
                const TDiagrammPunkt& p = s.Punkte[i];
                // A slice has no sign: its share comes from the amount alone, so -50 is drawn as
                // large as 50.
                QPieSlice* slice = pie->append(p.Label, std::fabs(p.Wert));
                slice->setColor(PunktFarbe(s, p));
                // Marks is a step: 3 labels the slices 0, 3, 6 and so on. The test for more than 0
                // comes first because it also guards the modulo against a division by zero.
                slice->setLabelVisible(b.Marks > 0 && i % b.Marks == 0);
            }
            chart->addSeries(pie);
        }
    } else if (b.Form == 1) {
        QStringList kategorien;
        QAbstractBarSeries* bars = nullptr;
        if (anzahl == 1 && !b.LegendeZeigtSerien()) {
            // One set per point so that each bar keeps its colour and the legend lists the points.
            bars = new QStackedBarSeries;
            const TDiagrammSerie& s = b.Serien.first();
            for (const TDiagrammPunkt& p : s.Punkte)
                kategorien << p.Label;
            // The sets form a diagonal: the values 10, 20 and 30 become {10,0,0}, {0,20,0} and
            // {0,0,30}. Stacked, the zeros take no room, so each category shows one bar of full
            // width.
            for (qsizetype i = 0; i < s.Punkte.size(); ++i) {
                auto* set = new QBarSet(s.Punkte[i].Label);
                for (qsizetype k = 0; k < s.Punkte.size(); ++k)
                    *set << (k == i ? s.Punkte[i].Wert : 0.0);
                set->setColor(PunktFarbe(s, s.Punkte[i]));
                bars->append(set);
            }
        } else {
            // Over time the series need not share their dates: one bar group per date, points of a
            // series on the same date add up, a missing date is 0.
            QList<double> xs;
            QHash<double, QString> namen;
            for (const TDiagrammSerie& s : b.Serien)
                for (const TDiagrammPunkt& p : s.Punkte)
                    if (!namen.contains(p.X)) {
                        // The first label met for a date is kept, and xs receives the date once.
                        // Dates are matched as exact doubles, so series meant to share a group
                        // must use identical X values.
                        namen.insert(p.X, p.Label);
                        xs << p.X;
                    }
            // After sorting, the index in xs is the category's position and also the position of
            // the value in each bar set. The three must not drift apart.
            std::sort(xs.begin(), xs.end());
            for (double x : xs) {
                QString name = namen.value(x);
                // The axis does not take the same category twice, and a dropped one would shift
                // the bars behind it. Trailing blanks keep equal labels apart: two dates named
                // "Jan" become "Jan" and "Jan ".
                while (kategorien.contains(name))
                    name += QLatin1Char(' ');
                kategorien << name;
            }
            bars = new QBarSeries;
            for (const TDiagrammSerie& s : b.Serien) {
                auto* set = new QBarSet(s.Titel);
                // With the dates 1, 2, 3 and a series of (1, 5), (1, 2), (3, 4) the values become
                // 7, 0, 4. indexOf finds each X because the loop above collected them from these
                // same points.
                QList<double> werte(xs.size(), 0.0);
                for (const TDiagrammPunkt& p : s.Punkte)
                    werte[xs.indexOf(p.X)] += p.Wert;
                for (double w : werte)
                    *set << w;
                set->setColor(s.Farbe);
                bars->append(set);
            }
        }
        if (b.Marks > 0) {
            bars->setLabelsVisible(true);
            bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        }
        // The series joins the chart before any axis is attached to it. From here on the chart
        // owns it.
        chart->addSeries(bars);
        auto* x = new QBarCategoryAxis;
        x->append(kategorien);
        chart->addAxis(x, Qt::AlignBottom);
        bars->attachAxis(x);
        AchseY(chart, b, {bars});
        px::controls::BalkenWerte(chart, bars, 2, QString());
    } else {
        auto* x = new QCategoryAxis;
        // Puts a label at the X it belongs to; by default a category's label stands in the middle
        // of its range.
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        x->setGridLineVisible(false);
        double minX = 0, maxX = 0;
        // Lets the first point set both limits. Starting from 0 would stretch the axis down to 0
        // although the X values may all lie far above it. The flag spans the series, so the limits
        // cover them jointly.
        bool erster = true;
        QList<QAbstractSeries*> linien;
        QMap<double, QString> beschriftung; // the axis takes its labels in ascending order only
        for (const TDiagrammSerie& s : b.Serien) {
            auto* line = new QLineSeries;
            line->setName(s.Titel);
            QPen pen(s.Farbe);
            pen.setWidth(s.LinienBreite);
            line->setPen(pen);
            // The total's line runs as stairs only when asked to; the other series always do.
            const bool stufen = b.Form == 3 && (!s.Flaeche || b.Gestuft);
            // Value labels sit on a separate scatter series, because a line would label all of its
            // points and not just every n-th.
            auto* marken = b.Marks > 0 ? new QScatterSeries : nullptr;
            for (qsizetype i = 0; i < s.Punkte.size(); ++i) {
                const TDiagrammPunkt& p = s.Punkte[i];
                // A stair needs an extra point at the new X with the old value. The points (1, 10)
                // and (2, 30) are drawn as (1, 10), (2, 10), (2, 30): level first, then straight
                // up. The first point has no predecessor.
                if (stufen && i > 0)
                    line->append(p.X, s.Punkte[i - 1].Wert);
                line->append(p.X, p.Wert);
                if (marken && i % b.Marks == 0)
                    marken->append(p.X, p.Wert);
                if (erster || p.X < minX)
                    minX = p.X;
                if (erster || p.X > maxX)
                    maxX = p.X;
                erster = false;
                // Several series may have a point at the same X; the label of the first one is
                // kept.
                if (!beschriftung.contains(p.X))
                    beschriftung.insert(p.X, p.Label);
            }
            if (s.Flaeche) {
                // Filled down to 0, without the area's own border.
                auto* unten = new QLineSeries;
                unten->append(minX, 0);
                // With a single X the lower edge still gets a length of 1, in line with the axis
                // range set further down.
                unten->append(maxX > minX ? maxX : minX + 1, 0);
                auto* area = new QAreaSeries(line, unten);
                // The area does not own its edges.
                line->setParent(area);
                unten->setParent(area);
                area->setName(s.Titel);
                area->setColor(s.Farbe);
                area->setBorderColor(Qt::transparent);
                QPen rand(Qt::transparent);
                rand.setWidth(1);
                area->setPen(rand);
                chart->addSeries(area);
                // The area goes into the list in place of its line, since it is the series the
                // chart knows and the axes have to be attached to.
                linien << area;
            } else {
                chart->addSeries(line);
                linien << line;
            }
            if (marken) {
                marken->setName(s.Titel);
                marken->setColor(s.Farbe);
                marken->setMarkerSize(6);
                marken->setPointLabelsVisible(true);
                marken->setPointLabelsFormat(QStringLiteral("@yPoint"));
                marken->setPointLabelsFont(QFont(QStringLiteral("Tahoma"), 7));
                marken->setPointLabelsColor(Qt::black);
                chart->addSeries(marken);
                // The marks carry the same title as their line and would list it twice in the
                // legend. Legend markers exist only once the series is in the chart, so this
                // follows addSeries.
                for (QLegendMarker* m : chart->legend()->markers(marken))
                    m->setVisible(false);
                linien << marken;
            }
        }
        // A curve by day of a year has hundreds of points: the axis keeps every n-th label, as many as
        // stand side by side in full at the plot's width (more are cut to "...").
        beschriften = [x, beschriftung](qreal breite) {
            // The callback holds the axis by pointer and the labels by copy. The axis is added to
            // the chart below and the view owns the chart, so the axis is there whenever the view
            // resizes.
            const QFontMetricsF fm(x->labelsFont());
            qreal breiteste = 1;
            for (const QString& t : beschriftung)
                breiteste = std::max(breiteste, fm.horizontalAdvance(t));
            // Twelve pixels of gap are added to the widest label. At a width of 400 with labels up
            // to 28 wide, 400 / 40 = 10 fit. The lower limit of 1 keeps the next division valid on
            // a very narrow plot.
            const qsizetype passen = std::max<qsizetype>(1, qsizetype(breite / (breiteste + 12)));
            // Rounds up, so that no more labels remain than fit: 365 labels with room for 10 give
            // (365 + 9) / 10 = 37, and every 37th label is kept, which makes 10.
            const qsizetype schritt = std::max<qsizetype>(1, (beschriftung.size() + passen - 1) / passen);
            // The old labels must go first: the axis refuses a label whose value is not above the
            // last one. The loop runs over a returned copy of the list, so removing entries does
            // not disturb it.
            for (const QString& t : x->categoriesLabels())
                x->remove(t);
            qsizetype n = 0;
            // n counts skipped labels too, which keeps the spacing even. A text already on the
            // axis is left out, as the axis needs distinct labels.
            for (auto it = beschriftung.cbegin(); it != beschriftung.cend(); ++it, ++n)
                if (n % schritt == 0 && !x->categoriesLabels().contains(it.value()))
                    x->append(it.value(), it.key());
        };
        // Gives the axis labels for an assumed width until the first resize replaces them with a
        // set that fits.
        beschriften(400);
        // One X alone would give a range of length 0, so the axis is then made one unit long.
        x->setRange(minX, maxX > minX ? maxX : minX + 1);
        chart->addAxis(x, Qt::AlignBottom);
        for (QAbstractSeries* s : linien)
            s->attachAxis(x);
        AchseY(chart, b, linien);
    }
    // The view takes ownership of the chart, and with it of the series and axes added above.
    auto* view = new AuswertungChartView(chart, parent, std::move(klick));
    // Empty for pies and bars; resizeEvent then stops after the base class.
    view->beiBreite = beschriften;
    view->setObjectName(QStringLiteral("ChartOben"));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QImage AuswertungBild(QChartView* view)
{
    // A block not laid out yet (or hidden) still gets a picture of a sensible size.
    QSize groesse = view->size();
    // Either side being too small replaces both: a view of 150 by 300 is drawn at 600 by 300, not
    // widened alone.
    if (groesse.width() < 200 || groesse.height() < 120)
        groesse = QSize(600, 300);
    // The view itself is resized so that the chart is laid out for the picture's size. It keeps
    // that size afterwards until its layout sets another.
    if (view->size() != groesse)
        view->resize(groesse);
    QImage bild(groesse, QImage::Format_RGB32);
    // A new image has undefined pixels and this format has no transparency, so it needs a ground
    // to draw on.
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Source and target have the same size, so the chart is drawn unscaled.
    view->render(&p, QRectF(QPointF(0, 0), QSizeF(groesse)), QRect(QPoint(0, 0), groesse));
    p.end();
    return bild;
}

namespace {

class AuswertungContent : public IStartBlockContent {
public:
    AuswertungContent(const StartBlockContext& ctx, QWidget* parent) : m_body(parent, ctx.hideLinks)
    {
        // The reports' evaluation frame (host 2) replaces the block's own drawing once it is there.
        if (const auto& frame = ShellDienste().AuswertungsFrame) {
            // With the frame in charge LoadBericht is not called, so title and heading are read
            // here from the report itself. HeaderText and ExportPdf rely on them.
            if (auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); b && b->Seek(ctx.berichtId)) {
                m_block.BerichtID = ctx.berichtId;
                m_block.Titel = b->GetBerichtTitel();
                m_block.Ueberschrift = b->GetBerichtBeschreibung();
            }
            // A service that returns no widget is not an error: the constructor goes on to the
            // block's own drawing as if there were no service.
            if (QWidget* w = frame(m_body.panel, ctx.berichtId, 2)) {
                m_body.Add(w, 1);
                // Grid and chart are looked up by object name so that ExportPdf can treat the
                // frame like the own drawing. Either may be null if the frame has no such child;
                // renaming these objects would silently empty the export.
                m_view = w->findChild<QTableView*>(QStringLiteral("DBGridOben"));
                m_chart = w->findChild<QChartView*>(QStringLiteral("ChartOben"));
                m_body.Footer({{QStringLiteral("In die Finanz-Analyse wechseln"), [] { StartBlockBefehl(QStringLiteral("mVBerichte")); }},
                               {QStringLiteral("In das Buchungscenter wechseln"), [] { StartBlockBefehl(QStringLiteral("mBuchungsCenter")); }}});
                return;
            }
        }
        m_block.LoadBericht(ctx.berichtId);
        auto* ueberschrift = new QLabel(m_block.Ueberschrift, m_body.panel);
        ueberschrift->setObjectName(QStringLiteral("PanelObenUeberschrift"));
        ueberschrift->setWordWrap(true);
        m_body.Add(ueberschrift);
        auto* model = new QStandardItemModel(0, 2);
        model->setHorizontalHeaderLabels({QString(), QStringLiteral("Betrag [€] ")});
        // Under a chart the grid stays hidden: its rows (one per booking for a balance curve) are not made.
        if (!m_block.Diagramm)
            for (const TAuswertungZeile& z : m_block.Zeilen)
                model->appendRow({Cell(z.Name), Cell(TTerminBlock::BetragText(z.Summe), z.Summe < 0, false, Qt::AlignRight)});
        m_view = MakeTable(model, m_body.panel, false);
        m_view->setObjectName(QStringLiteral("DBGridOben"));
        // One of three is shown: the message if there is one, otherwise the chart, otherwise the
        // grid. The grid exists in each case because ExportPdf reads its visibility to tell them
        // apart.
        m_view->setVisible(m_block.Meldung.isEmpty() && !m_block.Diagramm);
        const int id = ctx.berichtId;
        // Shared by grid and chart, so a click on either opens the same report. It holds the id by
        // value because ctx does not last until the click.
        const auto oeffnen = [id] { StartBlockSeite(action::ShowAuswertung, id, QStringLiteral("mVBerichte")); };
        QObject::connect(m_view, &QTableView::clicked, m_view, [oeffnen](const QModelIndex&) { oeffnen(); });
        m_body.Add(m_view, 1);
        if (m_block.Diagramm) {
            m_chart = AuswertungChart(m_block, m_body.panel, oeffnen);
            m_body.Add(m_chart, 1);
        }
        m_meldung = new QLabel(m_block.Meldung, m_body.panel);
        m_meldung->setObjectName(QStringLiteral("PanelObenTabChart"));
        m_meldung->setVisible(!m_block.Meldung.isEmpty());
        m_body.Add(m_meldung);
        m_body.Footer({{QStringLiteral("In die Finanz-Analyse wechseln"), [] { StartBlockBefehl(QStringLiteral("mVBerichte")); }},
                       {QStringLiteral("In das Buchungscenter wechseln"), [] { StartBlockBefehl(QStringLiteral("mBuchungsCenter")); }}});
    }
    QWidget* Widget() override { return m_body.panel; }
    int NeededHeight() override { return m_block.PanelHoehe(m_body.FooterHoehe()); }
    // The loaded report's own title goes before the one stored with the block, which serves when
    // the report has none.
    QString HeaderText(const QString& titel) override { return m_block.Titel.isEmpty() ? titel : m_block.Titel; }
    bool HasSettings() const override { return true; }
    void Settings(int, QWidget*) override { NichtVerfuegbar(QStringLiteral("Auswertung anpassen")); }
    bool ExportPdf(TObjExportToPDF& doc) override
    {
        doc.AddTrennlinien(m_block.Ueberschrift);
        // Without a grid to ask there is only the heading to print; the block still counts as
        // exported.
        if (!m_view)
            return true;
        // isVisibleTo asks whether the grid would show if the panel did. A plain isVisible would
        // be false for a whole page in the background, and the table would be lost from the
        // export.
        if (m_chart && !m_view->isVisibleTo(m_body.panel)) {
            doc.AddPicture(AuswertungBild(m_chart), m_block.Ueberschrift);
            return true;
        }
        if (!m_view->isVisibleTo(m_body.panel))
            return true;
        QStringList kopf;
        for (int c = 0; c < m_view->model()->columnCount(); ++c)
            kopf << m_view->model()->headerData(c, Qt::Horizontal).toString();
        QList<QStringList> zeilen;
        for (int r = 0; r < m_view->model()->rowCount(); ++r) {
            QStringList z;
            // Takes the displayed text of the cells, so amounts appear in the PDF formatted as on
            // the screen; the red of negative ones is not carried over.
            for (int c = 0; c < m_view->model()->columnCount(); ++c)
                z << m_view->model()->index(r, c).data().toString();
            zeilen << z;
        }
        doc.AddTable(kopf, zeilen);
        doc.AddText(m_block.Ueberschrift);
        return true;
    }

private:
    Body m_body;
    TAuswertungBlock m_block;
    QTableView* m_view = nullptr;
    QChartView* m_chart = nullptr;
    QLabel* m_meldung = nullptr;
};

// ---- calendar (scheduled payments) ----

class TerminContent : public IStartBlockContent {
public:
    TerminContent(const StartBlockContext& ctx, QWidget* parent) : m_body(parent, ctx.hideLinks)
    {
        m_block.Init(0);
        auto* model = new QStandardItemModel(0, 4);
        model->setHorizontalHeaderLabels(
            {QStringLiteral("Empfänger/Auftragg."), QStringLiteral("Betrag [€] "), QStringLiteral("Nächste Ausführung"), QStringLiteral("Konto")});
        for (const TTerminZeile& z : m_block.Zeilen) {
            // An empty name gets a placeholder, so the row can still be recognised.
            QStandardItem* empf = Cell(z.Empfaenger.isEmpty() ? QStringLiteral("n/a") : z.Empfaenger);
            empf->setToolTip(TTerminBlock::IntervallText(z.Intervall) + QStringLiteral(", ") + TTerminBlock::AusfuehrungText(z.Ausfuehrung));
            QStandardItem* datum = Cell(TKontenlisteBlock::DatumText(z.NextTermin).left(6) == QLatin1String("n/a")
                                            ? QStringLiteral("n/a")
                                            : dateFromDayNumber(z.NextTermin).toString(QStringLiteral("dd.MM.yyyy")));
            model->appendRow({empf, Cell(TTerminBlock::BetragText(z.Betrag), z.Betrag < 0, false, Qt::AlignRight), datum, Cell(z.Kontoname)});
        }
        m_view = MakeTable(model, m_body.panel, true);
        m_view->setObjectName(QStringLiteral("DBGridTermine"));
        // NeededHeight passes the same 20 to PanelHoehe. Changing one without the other makes the
        // block too tall or cuts off rows.
        m_view->verticalHeader()->setDefaultSectionSize(20);
        // Undoes the stretching set by MakeTable: setColumnWidth has no effect on a stretched
        // column. The account column takes the spare width instead.
        m_view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
        m_view->setColumnWidth(0, 120);
        m_view->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
        // This grid opens a payment on a double click, unlike the grids of the other blocks, which
        // react to a single one.
        QObject::connect(m_view, &QTableView::doubleClicked, m_view, [this](const QModelIndex& i) {
            if (i.row() >= 0 && i.row() < m_block.Zeilen.size())
                StartBlockSeite(action::ShowTerminverwaltung, m_block.Zeilen[i.row()].TerminID, QStringLiteral("btnTermine"));
        });
        m_body.Add(m_view, 1);
        m_body.Footer({{QStringLiteral("Nach Zahlungsverwaltung wechseln"), [] { StartBlockBefehl(QStringLiteral("mTerminuebersicht")); }}});
    }
    QWidget* Widget() override { return m_body.panel; }
    int NeededHeight() override { return m_block.PanelHoehe(20, m_body.FooterHoehe()); }

private:
    Body m_body;
    TTerminBlock m_block;
    QTableView* m_view = nullptr;
};

// ---- budget ----

class BudgetContent : public IStartBlockContent {
public:
    BudgetContent(const StartBlockContext& ctx, QWidget* parent) : m_body(parent, ctx.hideLinks)
    {
        m_block.LoadBudgets();
        for (const TBudgetBalken& b : m_block.Balken) {
            // Copied for the link's callback, which outlives the loop variable.
            const int id = b.KategorieID;
            auto* titel = new QLabel(QStringLiteral("<a href=\"#\"><b>%1</b></a>").arg(b.Titel.toHtmlEscaped()), m_body.panel);
            titel->setToolTip(QStringLiteral("Zwischen Ausgaben- und Einnahmengrenze umschalten"));
            QObject::connect(titel, &QLabel::linkActivated, titel, [id](const QString&) { Umschalten(id); });
            m_body.Add(titel);
            auto* balken = new QProgressBar(m_body.panel);
            balken->setRange(0, 100);
            // The bar takes whole numbers from 0 to 100, so the sign is dropped and the rest
            // capped: -37.6 shows as 38 and 140 as 100. An overrun is therefore visible only in
            // the text and the red colour.
            balken->setValue(std::clamp(int(std::lround(std::fabs(b.Prozent))), 0, 100));
            balken->setFormat(b.WertText.isEmpty() ? QStringLiteral("%p%") : b.WertText + QStringLiteral(" €"));
            if (b.Rot)
                balken->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: red; }"));
            m_body.Add(balken);
            auto* limit = new QLabel(b.LimitText, m_body.panel);
            m_body.Add(limit);
        }
        m_body.Footer({{QStringLiteral("Kategorien auswählen"), [] { Auswahl(); }}});
    }
    static void Umschalten(int kategorieId)
    {
        // The block's figures are not updated in place; the rebuild creates a new content that
        // loads the changed limit.
        TBudgetBlock::Umschalten(kategorieId);
        SeiteNeuAufbauen();
    }
    static void Auswahl()
    {
        TFormKategorieAuswahlBudget dlg(MainWindow());
        // On acceptance the dialog has already stored the marks, so the rebuilt block finds them.
        // After a cancel nothing has changed and the page stays as it is.
        if (dlg.exec() == QDialog::Accepted)
            SeiteNeuAufbauen();
    }
    QWidget* Widget() override { return m_body.panel; }
    int NeededHeight() override { return m_block.PanelHoehe(m_body.FooterHoehe()); }
    bool HasSettings() const override { return true; }
    void Settings(int code, QWidget*) override
    {
        // Code 0 stands for the block's settings here; other codes are ignored.
        if (code == 0)
            Auswahl();
    }

private:
    Body m_body;
    TBudgetBlock m_block;
};

// ---- info centre ----

class InfoCenterContent : public IStartBlockContent {
public:
    InfoCenterContent(const StartBlockContext& ctx, QWidget* parent) : m_body(parent, ctx.hideLinks)
    {
        m_block.LoadMeldungen();
        auto* ansicht = new QLabel(m_block.Ansicht, m_body.panel);
        ansicht->setObjectName(QStringLiteral("LabelAnsicht"));
        m_body.Add(ansicht);
        auto* liste = new QLabel(m_body.panel);
        liste->setObjectName(QStringLiteral("HTMListBox"));
        liste->setWordWrap(true);
        liste->setTextFormat(Qt::RichText);
        liste->setText(m_block.Eintraege.join(QStringLiteral("<hr>")));
        // The label does not open links by itself. If setOpenExternalLinks were switched on, this
        // signal would no longer come and links would bypass InfoLinkErlaubt.
        QObject::connect(liste, &QLabel::linkActivated, liste, [](const QString& link) {
            if (InfoLinkErlaubt(link))
                QDesktopServices::openUrl(QUrl(link));
        });
        m_body.Add(liste, 1);
        m_body.Footer({{QStringLiteral("Einstellungen"), [] { Einstellungen(); }}});
    }
    static void Einstellungen()
    {
        // A result of 0 leaves the block alone; any other rebuilds the page so that the messages
        // are loaded under the new settings.
        if (ShowInfoCenterEinstellungen(MainWindow()) != 0)
            SeiteNeuAufbauen();
    }
    QWidget* Widget() override { return m_body.panel; }
    int NeededHeight() override { return m_block.PanelHoehe(); }
    bool HasSettings() const override { return true; }
    void Settings(int code, QWidget*) override
    {
        if (code == 0)
            Einstellungen();
    }

private:
    Body m_body;
    TInfoCenterBlock m_block;
};

// ---- tax preview ----

class SteuerContent : public IStartBlockContent {
public:
    SteuerContent(const StartBlockContext& ctx, QWidget* parent) : m_body(parent, ctx.hideLinks)
    {
        m_erklaerung = new QLabel(m_body.panel);
        m_erklaerung->setObjectName(QStringLiteral("Label1"));
        m_erklaerung->setWordWrap(true);
        m_bezeichnung = new QLabel(m_body.panel);
        m_bezeichnung->setObjectName(QStringLiteral("LabelBezeichnung"));
        // Dots stand in for the figure until SteuerBerechnen has run.
        m_wert = new QLabel(QStringLiteral("..."), m_body.panel);
        m_wert->setObjectName(QStringLiteral("LabelWert1"));
        for (QLabel* l : {m_erklaerung, m_bezeichnung, m_wert}) {
            l->setCursor(Qt::PointingHandCursor);
            // Labels have no click signal, so a shared filter watches the three of them. It is a
            // member of this object, and Qt drops an event filter by itself when it is destroyed.
            l->installEventFilter(&m_klick);
            m_body.Add(l);
        }
        m_body.Footer({{QStringLiteral("Hilfe"), [] {
                            if (HasMainAction(action::SteuerHinweis))
                                RunMainAction(action::SteuerHinweis, 0);
                            else
                                NichtVerfuegbar(QStringLiteral("Informationen zur Steuervorschau"));
                        }}});
    }
    // The page asks for this after it is built, so the build does not wait for the library.
    void SteuerBerechnen() override { Berechnen(); }
    void Berechnen()
    {
        // The calculation blocks the window, hence the wait cursor. Override cursors are stacked,
        // so each set needs its restore; a return added between the two would leave the wait
        // cursor on.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_block.Berechnen();
        QApplication::restoreOverrideCursor();
        m_erklaerung->setText(m_block.Erklaerung);
        m_bezeichnung->setText(m_block.Bezeichnung);
        m_wert->setText(m_block.Wert);
        m_wert->setStyleSheet(m_block.Rot ? QStringLiteral("color: red") : QStringLiteral("color: black"));
    }
    QWidget* Widget() override { return m_body.panel; }
    int NeededHeight() override
    {
        // One footer link gives 100 + 22 = 122 as the least height, or 100 with the links hidden.
        const int fest = 100 + m_body.FooterHoehe();
        // The explanation wraps: at the width the block got it may need more than the fixed height.
        const QWidget* innen = m_body.panel->parentWidget();
        // The parent's width is used because the panel itself may not have been sized yet. Without
        // a parent or a width the wrapping cannot be worked out, and the least height is returned.
        const int breite = innen ? innen->width() : 0;
        if (breite <= 0)
            return fest;
        QLayout* l = m_body.panel->layout();
        // Wrapped text needs more height the narrower it gets, so the layout is asked at this very
        // width. If it wants 150 the block gets 150; if it wants 90 it still gets the least
        // height.
        return std::max(fest, l->hasHeightForWidth() ? l->totalHeightForWidth(breite) : l->totalSizeHint().height());
    }
    bool HasSettings() const override { return true; }
    void Settings(int code, QWidget*) override
    {
        if (code == 0)
            StartseitenBefehl(QStringLiteral("mSteuerschätzer"));
    }
    // The figure on one line with its label; the help link is nothing to print.
    bool ExportPdf(TObjExportToPDF& doc) override
    {
        doc.AddTrennlinien(QStringLiteral("Steuervorschau"));
        doc.AddText(m_erklaerung->text());
        doc.AddText(m_bezeichnung->text() + QStringLiteral("  ") + m_wert->text());
        return true;
    }
    const TSteuerBlock& Block() const { return m_block; }

private:
    class Klick : public QObject {
    public:
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease) {
                // Posted: the preview rebuilds the page, which frees this block.
                QTimer::singleShot(0, qApp, [] { StartseitenBefehl(QStringLiteral("mSteuerschätzer")); });
                // The release counts as handled and does not reach the label. Other events return
                // false and pass through.
                return true;
            }
            return false;
        }
    };
    Body m_body;
    Klick m_klick;
    TSteuerBlock m_block;
    QLabel* m_erklaerung = nullptr;
    QLabel* m_bezeichnung = nullptr;
    QLabel* m_wert = nullptr;
};

} // namespace

// ---- commands ----

TCommandResult StartBlockBefehl(const QString& befehl)
{
    TProgrammbefehle& d = TProgrammbefehle::Instance();
    const TCommandSource src = d.FindComponent(befehl);
    // If no component of that name was found, the name itself goes along as the command text;
    // otherwise the component is enough and the text stays empty.
    const TCommandResult r = d.ExecuteProgrammbefehl(src, src.name.isEmpty() ? befehl : QString());
    // Only an unmatched command is reported here. Other outcomes go back to the caller, and
    // KontoKlick uses this to refresh only after an order that ran.
    if (r == TCommandResult::NoMatch)
        NichtVerfuegbar(befehl);
    return r;
}

void StartBlockSeite(const QString& aktion, int param, const QString& ersatzBefehl)
{
    // The replacement runs at once, within the click, and does not receive param. The action below
    // is queued and gets it.
    if (!HasMainAction(aktion)) {
        StartBlockBefehl(ersatzBefehl);
        return;
    }
    // Waits until the click handler has returned, because changing the page can free the clicked
    // widget. The context is qApp rather than a widget, so the call still happens if the block is
    // gone by then; both values are captured as copies.
    QTimer::singleShot(0, qApp, [aktion, param] { RunMainAction(aktion, param); });
}

namespace {

// The tax preview's window through the library; the year shown becomes the start page's tax year.
void SteuerVorschauBefehl(QWidget* owner)
{
    const auto& zeige = ShellDienste().RunSteuerShowEx;
    if (!zeige) {
        NichtVerfuegbar(QStringLiteral("Steuervorschau"));
        return;
    }
    double b1 = 0, b2 = 0;
    int jahr = 0;
    const int rc = zeige(QString(), owner, b1, jahr, b2);
    // The codes -1 to -3 are reported as a failed start. Other values bring no message.
    if (rc >= -3 && rc <= -1)
        MsgBox(QStringLiteral("Die Steuervorschau konnte nicht gestartet werden (%1).").arg(rc), mtError, mbOk);
    // jahr starts at 0, so a run that sets no year leaves the stored tax year untouched.
    if (jahr > 0) {
        ObjUser().SetSteuerJahr(jahr);
        ObjUser().Speichern();
    }
    // Follows the saving, so the rebuilt page already works with the new year. It also runs after
    // a failed start.
    RunMainAction(action::StartseiteNeuAufbauen, -1);
}

} // namespace

void StartseitenBefehl(const QString& anker)
{
    // Two anchors are handled here and so work without an open start page; the rest are left to
    // the page and do nothing when there is none.
    if (anker == QLatin1String("mKontoBearbeiten")) {
        StartBlockBefehl(QStringLiteral("btnKontoverwaltung"));
        return;
    }
    if (anker == QString::fromUtf8("mSteuerschätzer")) {
        LogUserAction(QStringLiteral("Popup klick: ") + anker);
        SteuerVorschauBefehl(MainWindow());
        return;
    }
    if (TFormSchaltzentrale* page = FormSchaltzentrale())
        page->ArbeitsbereichClick(anker);
}

void SetStartOnlineJobs(TStartOnlineJob job)
{
    // Replaces an earlier job. Passing an empty one makes the online columns report that they are
    // not available.
    OnlineJob() = std::move(job);
}

void KontoKlick(const TKontoZeile& z, const QString& spalte)
{
    // The row becomes the selected account even if the column turns out to have no action.
    if (TFormSchaltzentrale* page = FormSchaltzentrale())
        page->SelectedKontoID = z.KontoID;
    const TKontoKlick klick = KontoKlickAktion(z, spalte);
    switch (klick) {
    case TKontoKlick::Nichts:
        return;
    case TKontoKlick::Buchungscenter:
        StartBlockSeite(action::ShowBuchungscenter, z.KontoID, QStringLiteral("mBuchungsCenter"));
        return;
    case TKontoKlick::Portfolio:
        // The page of the account's own kind (a tangible-asset depot shows its assets), after the
        // click has finished: leaving the start page frees the grid that was clicked.
        if (ShellDienste().ShowPortfolioPage) {
            // The service is tested again when the timer fires, since it may have been withdrawn
            // in the meantime. The account id is copied, as z belongs to the caller.
            QTimer::singleShot(0, qApp, [konto = z.KontoID] {
                if (ShellDienste().ShowPortfolioPage)
                    ShellDienste().ShowPortfolioPage(konto);
            });
            return;
        }
        StartBlockBefehl(QStringLiteral("btnDepotCenter"));
        return;
    case TKontoKlick::Holding:
    case TKontoKlick::NeueOrder: {
        const auto& dialog = klick == TKontoKlick::Holding ? ShellDienste().ExecObjektOrder : ShellDienste().ExecNeueOrder;
        // Tested before queuing, so a missing dialog is reported during the click instead of being
        // passed over later.
        if (!dialog) {
            NichtVerfuegbar(klick == TKontoKlick::Holding ? QStringLiteral("Bestand") : QStringLiteral("mNeueOrder"));
            return;
        }
        // After the click has finished: the refresh rebuilds the grid that was clicked, and the
        // depot's new value belongs in the block whether or not something was saved.
        QTimer::singleShot(0, qApp, [klick, konto = z.KontoID] {
            // Chosen anew rather than captured: dialog is a local reference and no longer exists
            // when the timer fires.
            const auto& d = klick == TKontoKlick::Holding ? ShellDienste().ExecObjektOrder : ShellDienste().ExecNeueOrder;
            if (d) {
                d(konto);
                SeiteNeuAufbauen();
            }
        });
        return;
    }
    case TKontoKlick::NeuerBeleg:
    case TKontoKlick::NeuerAuftrag:
        // Receipt and order open on the row's account (it becomes the current account they take),
        // after the click has finished: the page they refresh rebuilds the grid that was clicked.
        QTimer::singleShot(0, qApp, [klick, konto = z.KontoID] {
            SetAktuellesKonto(konto);
            // A receipt asks for no refresh here; an order does, but only if its command really
            // ran.
            if (klick == TKontoKlick::NeuerBeleg)
                StartBlockBefehl(QStringLiteral("btnNeuerBeleg"));
            else if (StartBlockBefehl(QStringLiteral("mNeuerAuftrag")) == TCommandResult::Ran)
                SeiteNeuAufbauen();
        });
        return;
    case TKontoKlick::Depotstatus:
    case TKontoKlick::Geldkarte:
    case TKontoKlick::Umsatzabfrage:
    case TKontoKlick::Saldoabfrage:
        if (OnlineJob()) {
            // Runs within the click and not queued, so the rebuild is requested after the job has
            // returned. The job gets the kind of query and works out the rest from the account id.
            OnlineJob()(klick, z.KontoID);
            SeiteNeuAufbauen();
        } else {
            NichtVerfuegbar(QStringLiteral("Onlinecenter"));
        }
        return;
    }
}

void RegisterStartBlockCommands()
{
    TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mSteuerVorschau"), [] { SteuerVorschauBefehl(MainWindow()); });
}

// Has to run before the start page builds its blocks, since the numbers below are how a block's
// kind finds its content. They have to match the kinds stored with the blocks and must not be
// renumbered.
void RegisterStartBlockContents()
{
    RegisterStartBlockCommands();
    auto konten = [](const StartBlockContext& ctx, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<KontenContent>(ctx, parent, false);
    };
    // These four kinds differ in the accounts they are given through the context, not in how they
    // are shown.
    for (int kind : {1, 7, 8, 9})
        RegisterStartBlockFactory(kind, konten);
    RegisterStartBlockFactory(0, [](const StartBlockContext& ctx, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<ZahlungenContent>(ctx, parent);
    });
    RegisterStartBlockFactory(2, [](const StartBlockContext& ctx, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<AuswertungContent>(ctx, parent);
    });
    RegisterStartBlockFactory(4, [](const StartBlockContext& ctx, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<TerminContent>(ctx, parent);
    });
    RegisterStartBlockFactory(5, [](const StartBlockContext& ctx, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<SteuerContent>(ctx, parent);
    });
    RegisterStartBlockFactory(6, [](const StartBlockContext& ctx, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<InfoCenterContent>(ctx, parent);
    });
    RegisterStartBlockFactory(10, [](const StartBlockContext& ctx, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<BudgetContent>(ctx, parent);
    });
    // The same class as for money accounts; the true switches it to the points rows and their four
    // columns.
    RegisterStartBlockFactory(11, [](const StartBlockContext& ctx, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<KontenContent>(ctx, parent, true);
    });
}

// ---- category choice of the budget block ----

TFormKategorieAuswahlBudget::TFormKategorieAuswahlBudget(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormKategorieAuswahlBudget"));
    setWindowTitle(QStringLiteral("Budget beobachten"));
    auto* layout = new QVBoxLayout(this);
    Liste = new QTreeWidget(this);
    Liste->setHeaderLabels({QStringLiteral("Kategorie"), QStringLiteral("Auswahl")});
    layout->addWidget(Liste);
    // Without the category data the dialog still opens, with an empty tree.
    if (auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie)) {
        TVXDataSet* ds = kat->QtStartseitenKategorien(true);
        struct Row {
            int id, sortier, startseite;
            QString name;
        };
        QList<Row> rows;
        // The fields are read by position: 0 name, 1 id, 2 main category, 3 mark. The query's
        // column order must stay that way.
        for (ds->First(); !ds->Eof(); ds->Next())
            rows.append({ds->Field(1).AsInteger(), ds->Field(2).AsInteger(), ds->Field(3).AsInteger(), ds->Field(0).AsString()});
        // Built in two passes, because in name order a category can come before its main category.
        // The first pass creates an item for every row and the second can then look up any parent.
        QHash<int, QTreeWidgetItem*> items;
        for (const Row& r : rows) {
            auto* item = new QTreeWidgetItem({r.name, QString()});
            // Fertigstellen reads the id back from this role to know which category an item stands
            // for.
            item->setData(0, Qt::UserRole, r.id);
            item->setData(0, Qt::UserRole + 1, r.sortier);
            item->setCheckState(1, r.startseite != 0 ? Qt::Checked : Qt::Unchecked);
            items.insert(r.id, item);
        }
        // Main categories at the top, the others below their main category (rows keep name order).
        for (const Row& r : rows) {
            QTreeWidgetItem* item = items.value(r.id);
            // An item with id 5 and sortier 2 goes below item 2; with sortier -1 or 5 it goes to
            // the top. An unknown main category yields null from the lookup, so its item also ends
            // up at the top instead of being lost.
            QTreeWidgetItem* parentItem = r.sortier == -1 || r.sortier == r.id ? nullptr : items.value(r.sortier);
            if (parentItem)
                parentItem->addChild(item);
            else
                Liste->addTopLevelItem(item);
        }
    }
    // A double click anywhere in the row flips the mark, not just one on the check box.
    connect(Liste, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* item, int) {
        item->setCheckState(1, item->checkState(1) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Fertigstellen"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // Stored before accept, so that a caller seeing Accepted can reload at once.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Fertigstellen();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TFormKategorieAuswahlBudget::Fertigstellen()
{
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!kat)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<QTreeWidgetItem*> stack;
    for (int i = 0; i < Liste->topLevelItemCount(); ++i)
        stack << Liste->topLevelItem(i);
    // Walks the tree with its own stack, so the depth does not matter. The order in which items
    // are reached is arbitrary, which is fine as each is stored by its id.
    while (!stack.isEmpty()) {
        QTreeWidgetItem* item = stack.takeLast();
        // Writes unchecked categories as well, because a mark that was removed has to be cleared
        // in the data.
        kat->SetStartseite(item->data(0, Qt::UserRole).toInt(), true, item->checkState(1) == Qt::Checked);
        for (int i = 0; i < item->childCount(); ++i)
            stack << item->child(i);
    }
    // One refresh after the last change instead of one per category.
    kat->Refresh();
    QApplication::restoreOverrideCursor();
}

} // namespace px::shell
