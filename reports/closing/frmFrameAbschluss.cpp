/*
 * Shows two periods of a closing report side by side in one scrollable frame and writes the same
 * content to a PDF. The constructor builds the empty widgets and models once and registers the two
 * halves of each block. LoadBericht reads the report into m_daten, fills labels, models and charts
 * from it, and then has the layout measured again. Anordnen sets the widths of the halves after
 * each load and each viewport resize. PdfAusgabe takes its output from the filled widgets and from
 * m_daten, so a report has to be loaded first.
 */
#include "reports/closing/frmFrameAbschluss.h"

#include "controls/charts/ChartZahlen.h"
#include "base/GuiParams.h"
#include "base/NumberDate.h"
#include "reports/evaluation/uAuswertungChart.h"
#include "reports/evaluation/uAuswertungModelle.h"
#include "shell/global/uShellGlobals.h"
#include "shell/pdf/PdfExport.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace px::reports {

namespace {

QColor Hintergrund() { return shell::PxToQColor(faColor(QStringLiteral("fa_Hintergrund"))); }

QLabel* Label(QWidget* parent, const char* name, bool fett = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        l->setFont(f);
    }
    return l;
}

// The view does not take ownership of the model, which the caller must keep alive. The minimum
// height of 120 is a floor that Einpassen raises for longer lists.
QTableView* Grid(QWidget* parent, const char* name, QStandardItemModel* m)
{
    auto* g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(m);
    g->verticalHeader()->hide();
    // The last column takes up the spare width, so its current size says nothing about its
    // content. This is why Bedarf asks for size hints instead of section sizes.
    g->horizontalHeader()->setStretchLastSection(true);
    g->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: rgb(224,224,224); padding-left: 2px; }"));
    g->setAlternatingRowColors(true);
    g->setMinimumHeight(120);
    return g;
}

QChartView* Chart(QWidget* parent, const char* name)
{
    auto* c = new QChartView(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setRenderHint(QPainter::Antialiasing);
    c->setMinimumHeight(240);
    return c;
}

// The absolute value, red below 0 (expenses show as red positive numbers).
QStandardItem* Wert(qint64 cent)
{
    auto* i = new QStandardItem(BetragText(std::llabs(cent)));
    i->setEditable(false);
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (cent < 0)
        i->setForeground(QColor(Qt::red));
    return i;
}

QStandardItem* Text(const QString& t)
{
    auto* i = new QStandardItem(t);
    i->setEditable(false);
    return i;
}

// The style sheet is set on each call, also to an empty one, so a label that was red for the
// previous report loses the colour when the new amount is not negative.
void Setze(QLabel* l, qint64 cent, bool rot)
{
    l->setText(AbschlussBetrag(cent));
    l->setStyleSheet(rot && cent < 0 ? QStringLiteral("color: red") : QString());
}

// Every load gets a fresh chart, so no series or axes of the previous report remain. setChart
// hands the old chart back to the caller instead of deleting it, hence the delete, which comes
// only after the view has let go of it.
QChart* NeuesChart(QChartView* view)
{
    QChart* alt = view->chart();
    auto* c = px::controls::NeuesDiagramm();
    view->setChart(c);
    delete alt;
    c->setBackgroundBrush(Hintergrund());
    return c;
}

} // namespace

// Content widgets belong to the inner widget or its figures panel, the three models to the frame
// itself. No data is read here; the texts and charts stay empty until LoadBericht.
TFrameAbschluss::TFrameAbschluss(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("FrameAbschluss1"));
    setWidgetResizable(true);
    auto* inhalt = new QWidget(this);
    QPalette pal = inhalt->palette();
    pal.setColor(QPalette::Window, Hintergrund());
    inhalt->setPalette(pal);
    // Without this flag the inner widget would not paint the window colour set in its palette.
    inhalt->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(inhalt);
    MDEinVersusAus = new QStandardItemModel(this);
    MDKatMonat1 = new QStandardItemModel(this);
    MDKatMonat2 = new QStandardItemModel(this);

    // Block 1: income versus expenses with the figures panel.
    LabelEA = Label(inhalt, "LabelEA", true);
    v->addWidget(LabelEA);
    LabelErklaerung = Label(inhalt, "LabelErklaerung");
    LabelErklaerung2 = Label(inhalt, "LabelErklaerung2");
    v->addWidget(LabelErklaerung);
    v->addWidget(LabelErklaerung2);
    DBGridVergleich = Grid(inhalt, "DBGridVergleich", MDEinVersusAus);
    auto* panel = new QWidget(inhalt);
    panel->setObjectName(QStringLiteral("PanelEAGrid"));
    auto* g = new QGridLayout(panel);
    LabelZ1 = Label(panel, "LabelZ1", false);
    LabelZ2 = Label(panel, "LabelZ2", false);
    LabelZ1Ein = Label(panel, "LabelZ1Ein");
    LabelZ1Aus = Label(panel, "LabelZ1Aus");
    LabelZ2Ein = Label(panel, "LabelZ2Ein");
    LabelZ2Aus = Label(panel, "LabelZ2Aus");
    LabelDiffEin = Label(panel, "LabelDiffEin");
    LabelDiffAus = Label(panel, "LabelDiffAus");
    LabelSumme1 = Label(panel, "LabelSumme1");
    LabelSumme2 = Label(panel, "LabelSumme2");
    lbDifferenz = Label(panel, "lbDifferenz");
    g->addWidget(new QLabel(QString(), panel), 0, 0);
    g->addWidget(LabelZ1, 0, 1);
    g->addWidget(LabelZ2, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Differenz"), panel), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Einnahmen"), panel), 1, 0);
    g->addWidget(LabelZ1Ein, 1, 1);
    g->addWidget(LabelZ2Ein, 1, 2);
    g->addWidget(LabelDiffEin, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Ausgaben"), panel), 2, 0);
    g->addWidget(LabelZ1Aus, 2, 1);
    g->addWidget(LabelZ2Aus, 2, 2);
    g->addWidget(LabelDiffAus, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Summe"), panel), 3, 0);
    g->addWidget(LabelSumme1, 3, 1);
    g->addWidget(LabelSumme2, 3, 2);
    g->addWidget(lbDifferenz, 3, 3);
    Block(v, DBGridVergleich, panel);

    // Block 2: the largest expenses.
    LabelWA = Label(inhalt, "LabelWA", true);
    v->addWidget(LabelWA);
    ChartMonat1 = Chart(inhalt, "ChartMonat1");
    ChartMonat2 = Chart(inhalt, "ChartMonat2");
    Block(v, ChartMonat1, ChartMonat2);

    // Block 3: the top five expense categories.
    LabelTA = Label(inhalt, "LabelTA", true);
    v->addWidget(LabelTA);
    DBGridKatMonat1 = Grid(inhalt, "DBGridKatMonat1", MDKatMonat1);
    DBGridKatMonat2 = Grid(inhalt, "DBGridKatMonat2", MDKatMonat2);
    Block(v, DBGridKatMonat1, DBGridKatMonat2);

    // Block 4: the balance course.
    LabelVV = Label(inhalt, "LabelVV", true);
    v->addWidget(LabelVV);
    ChartVerlaufMonat1 = Chart(inhalt, "ChartVerlaufMonat1");
    ChartVerlaufMonat2 = Chart(inhalt, "ChartVerlaufMonat2");
    Block(v, ChartVerlaufMonat1, ChartVerlaufMonat2);
    v->addStretch(1);
    // The scroll area takes ownership of the content here, once its layout is complete. The filter
    // follows last because it leads to Anordnen, which reads widget()->layout().
    setWidget(inhalt);
    viewport()->installEventFilter(this);
}

// Adds one block as a row and records both halves and the row. A block that bypassed this method
// would neither be resized nor restacked by Anordnen.
void TFrameAbschluss::Block(QVBoxLayout* v, QWidget* links, QWidget* rechts)
{
    auto* zeile = new QHBoxLayout();
    // The left half starts 20 in, the right one 20 after it; the widths follow the panel (Anordnen).
    zeile->setContentsMargins(20, 0, 0, 0);
    zeile->setSpacing(20);
    zeile->addWidget(links);
    zeile->addWidget(rechts);
    zeile->addStretch(1);
    v->addLayout(zeile);
    m_haelften << links << rechts;
    m_zeilen << zeile;
}

namespace {
// What a pie needs beside its legend, whose category names are cut short below it.
constexpr int kPieBreite = 360;

// The width a half needs to show its content whole.
int Bedarf(QWidget* w)
{
    // Each column counts with the wider of its cells and its header. With a frame of 1 and columns
    // of 60 (header 80) and 50 (header 40) the need is 2 + 80 + 50 = 132. The cast is needed
    // because QTableView makes sizeHintForColumn protected while the base class has it public; the
    // virtual call still reaches the table's own version.
    if (auto* g = qobject_cast<QTableView*>(w)) {
        int breite = 2 * g->frameWidth();
        for (int c = 0; c < g->model()->columnCount(); ++c)
            breite += std::max(static_cast<QAbstractItemView*>(g)->sizeHintForColumn(c), g->horizontalHeader()->sectionSizeHint(c));
        return breite;
    }
    // A chart is judged by its first series: only a pie asks for a width. A line chart or a chart
    // not yet filled returns 0 and so never forces the blocks to be stacked.
    if (auto* c = qobject_cast<QChartView*>(w))
        return c->chart() && !c->chart()->series().isEmpty() && qobject_cast<QPieSeries*>(c->chart()->series().first()) ? kPieBreite : 0;
    return w->minimumSizeHint().width();
}

// The columns fit their texts, and all rows of the short list show without scrolling.
void Einpassen(QTableView* g)
{
    // Must run after the model is filled. The hidden vertical header still knows the total height
    // of the rows: with a frame of 1, a header of 24 and five rows of 30 the grid needs 2 + 24 +
    // 150 = 176, while two such rows give 86 and stay at 120.
    g->resizeColumnsToContents();
    const int hoehe = 2 * g->frameWidth() + g->horizontalHeader()->sizeHint().height() + g->verticalHeader()->length();
    g->setMinimumHeight(std::max(120, hoehe));
}
} // namespace

// Measured from the viewport, not from the content widget: the fixed widths of the halves can hold
// the content wider than the window, and a shrinking window would then go unnoticed.
int TFrameAbschluss::PanelBreite() const
{
    const QMargins m = widget()->layout()->contentsMargins();
    return viewport()->width() - m.left() - m.right();
}

// One decision holds for all blocks, taken from the neediest half. For a panel of 801 the column
// rule gives halves of 340, less than the 360 of a pie, so the blocks are stacked and each half
// gets 801 - 2 * 20 = 761. At 1000 the halves are 440 wide and stay side by side if no half needs
// more. The lower limit of 0 keeps a very narrow panel from producing a negative width.
void TFrameAbschluss::Anordnen()
{
    const TAbschlussSpalten s = AbschlussSpalten(PanelBreite());
    // Where the halves can't hold their figures, charts and names, the blocks stand one below the
    // other at the panel's width instead of cutting them.
    int bedarf = 0;
    for (QWidget* w : m_haelften)
        bedarf = std::max(bedarf, Bedarf(w));
    m_untereinander = s.breite < bedarf;
    const int breite = m_untereinander ? std::max(PanelBreite() - 2 * s.links, 0) : s.breite;
    for (QBoxLayout* z : m_zeilen)
        z->setDirection(m_untereinander ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (QWidget* w : m_haelften)
        w->setFixedWidth(breite);
}

bool TFrameAbschluss::eventFilter(QObject* o, QEvent* e)
{
    // The halves follow the visible width, so the panel shrinks with the window as well.
    if (o == viewport() && e->type() == QEvent::Resize)
        Anordnen();
    // The resize is only observed; the base class still has to receive it.
    return QScrollArea::eventFilter(o, e);
}

// The order matters: data first, then labels, models and charts, then Einpassen, and Anordnen
// last, because it measures the finished content. The override cursor is a stack, so an early
// return added here would have to restore it too.
void TFrameAbschluss::LoadBericht(int berichtId)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_daten = LeseAbschluss(berichtId);
    const TAbschluss& a = m_daten;
    LabelEA->setText(QStringLiteral("Einnahmen versus Ausgaben ") + a.suffix);
    LabelWA->setText(QStringLiteral("Die wichtigsten Ausgaben im Vergleich ") + a.suffix);
    LabelTA->setText(QStringLiteral("Top 5 Ausgabe-Kategorien ") + a.suffix);
    LabelVV->setText(QStringLiteral("Vermögensverlauf ") + a.suffix);
    const auto erklaerung = [](const TAbschlussPeriode& p) {
        return p.name + QStringLiteral(": vorhandene Daten im Zeitraum ") + formatDate(p.von) + QStringLiteral(" bis ") + formatDate(p.bis);
    };
    LabelErklaerung->setText(erklaerung(a.p[0]));
    LabelErklaerung2->setText(erklaerung(a.p[1]));
    LabelZ1->setText(a.p[0].name);
    LabelZ2->setText(a.p[1].name);

    // clear() also drops the header labels, so they are set again on each load, here with the new
    // period names.
    MDEinVersusAus->clear();
    MDEinVersusAus->setHorizontalHeaderLabels({QStringLiteral("Art"), a.p[0].name, a.p[1].name});
    MDEinVersusAus->appendRow({Text(QStringLiteral("Einnahmen")), Wert(a.p[0].einnahmen), Wert(a.p[1].einnahmen)});
    MDEinVersusAus->appendRow({Text(QStringLiteral("Ausgaben")), Wert(a.p[0].ausgaben), Wert(a.p[1].ausgaben)});

    // Expenses go in as absolute values and the differences as distances without a sign: expenses
    // of -3000 and -4500 cents give a difference of 1500. Only the two sums keep their sign and
    // may turn red.
    Setze(LabelZ1Ein, a.p[0].einnahmen, false);
    Setze(LabelZ1Aus, std::llabs(a.p[0].ausgaben), false);
    Setze(LabelZ2Ein, a.p[1].einnahmen, false);
    Setze(LabelZ2Aus, std::llabs(a.p[1].ausgaben), false);
    Setze(LabelDiffEin, std::llabs(a.p[0].einnahmen - a.p[1].einnahmen), false);
    Setze(LabelDiffAus, std::llabs(a.p[0].ausgaben - a.p[1].ausgaben), false);
    Setze(LabelSumme1, a.Summe(0), true);
    Setze(LabelSumme2, a.Summe(1), true);
    Setze(lbDifferenz, a.Differenz(), false);

    FillPie(ChartMonat1, a.p[0]);
    FillPie(ChartMonat2, a.p[1]);
    FillKategorien(MDKatMonat1, a.p[0]);
    FillKategorien(MDKatMonat2, a.p[1]);
    FillVerlauf(ChartVerlaufMonat1, a.p[0]);
    FillVerlauf(ChartVerlaufMonat2, a.p[1]);
    for (QTableView* g : {DBGridVergleich, DBGridKatMonat1, DBGridKatMonat2})
        Einpassen(g);
    // Called directly because a load need not resize the viewport, yet longer names or amounts can
    // change whether the halves fit side by side.
    Anordnen();
    verticalScrollBar()->setValue(0);
    QApplication::restoreOverrideCursor();
}

void TFrameAbschluss::FillPie(QChartView* view, const TAbschlussPeriode& p)
{
    QChart* c = NeuesChart(view);
    auto* s = new QPieSeries(c);
    for (int i = 0; i < p.pie.size(); ++i) {
        // A slice needs a positive size, so an expense of -3000 cents enters as 30.0. Colours go
        // by position, so equal ranks in the two pies share a colour even when their categories
        // differ.
        QPieSlice* slice = s->append(p.pie[i].label, std::abs(double(p.pie[i].cent)) / 100.0);
        slice->setColor(PaletteFarbe(i));
    }
    c->addSeries(s);
    c->setTitle(p.name);
    QFont f = c->titleFont();
    f.setBold(false);
    f.setPointSize(8);
    c->setTitleFont(f);
    c->legend()->setAlignment(Qt::AlignRight);
    c->legend()->setBrush(Hintergrund());
}

// Without categories the grid keeps just its header row.
void TFrameAbschluss::FillKategorien(QStandardItemModel* m, const TAbschlussPeriode& p)
{
    m->clear();
    m->setHorizontalHeaderLabels({QStringLiteral("Kategorie"), QStringLiteral("Betrag (€)")});
    for (const auto& k : p.top5)
        m->appendRow({Text(k.label), Wert(k.cent)});
}

void TFrameAbschluss::FillVerlauf(QChartView* view, const TAbschlussPeriode& p)
{
    QChart* c = NeuesChart(view);
    c->legend()->hide();
    auto* s = new QLineSeries(c);
    // The axis reads local time: the day in local midnight, the offsets as a share of the day.
    for (const auto& pt : p.verlauf) {
        const double tag = std::floor(pt.x);
        const QDateTime t(QDate(1899, 12, 30).addDays(qint64(tag)), QTime(0, 0));
        // The whole part of x counts days from 30 December 1899, the fraction is the share of the
        // day. 45000.001 becomes local midnight of 15 March 2023 plus 0.001 * 86400000 = 86400 ms,
        // a little under a minute and a half.
        s->append(double(t.toMSecsSinceEpoch()) + (pt.x - tag) * 86400000.0, double(pt.cent) / 100.0);
    }
    s->setPointLabelsVisible(false);
    c->addSeries(s);
    auto* x = new QDateTimeAxis(c);
    // Within two months the ticks name days: months alone would read the same at every tick.
    const bool kurz = !p.verlauf.isEmpty() && p.verlauf.last().x - p.verlauf.first().x <= 62;
    // The span is last minus first, so the points must be in ascending order. Exactly 62 days
    // still shows days, and an empty course skips the access to its ends.
    x->setFormat(kurz ? QStringLiteral("dd.MM.") : QStringLiteral("MM.yy"));
    auto* y = new QValueAxis(c);
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    // Attaching works only once both the series and the axes have been added to the chart.
    s->attachAxis(x);
    s->attachAxis(y);
    // A period without points hides its chart, and PdfAusgabe relies on this state to leave it
    // out.
    view->setVisible(!p.verlauf.isEmpty());
}

// Writes nothing when there is no export object. The figures are copied from the labels, so the
// PDF shows the same texts as the screen.
void TFrameAbschluss::PdfAusgabe(const QString& titel)
{
    shell::TObjExportToPDF* pdf = shell::PdfExport();
    if (!pdf)
        return;
    pdf->AddHeading(titel);
    pdf->AddText(LabelEA->text());
    pdf->AddText(LabelErklaerung->text());
    pdf->AddText(LabelErklaerung2->text());
    QList<QStringList> zahlen;
    zahlen << QStringList{QStringLiteral("Einnahmen"), LabelZ1Ein->text(), LabelZ2Ein->text(), LabelDiffEin->text()}
           << QStringList{QStringLiteral("Ausgaben"), LabelZ1Aus->text(), LabelZ2Aus->text(), LabelDiffAus->text()}
           << QStringList{QStringLiteral("Summe"), LabelSumme1->text(), LabelSumme2->text(), lbDifferenz->text()};
    pdf->AddTable({QString(), LabelZ1->text(), LabelZ2->text(), QStringLiteral("Differenz")}, zahlen);
    pdf->AddText(LabelWA->text());
    pdf->AddControl(ChartMonat1, m_daten.p[0].name);
    pdf->AddControl(ChartMonat2, m_daten.p[1].name);
    pdf->AddText(LabelTA->text());
    for (int n = 0; n < 2; ++n) {
        QList<QStringList> zeilen;
        // Built from m_daten, with amounts as absolute values like the grid; the red colour is not
        // carried over.
        for (const auto& k : m_daten.p[n].top5)
            zeilen << QStringList{k.label, BetragText(std::llabs(k.cent))};
        pdf->AddTable({m_daten.p[n].name, QStringLiteral("Betrag (€)")}, zeilen);
    }
    pdf->AddText(LabelVV->text());
    // Asks whether the chart would show if the frame did. isVisible() would be false for a frame
    // not on screen and would drop charts that have data.
    if (ChartVerlaufMonat1->isVisibleTo(this))
        pdf->AddControl(ChartVerlaufMonat1, m_daten.p[0].name);
    if (ChartVerlaufMonat2->isVisibleTo(this))
        pdf->AddControl(ChartVerlaufMonat2, m_daten.p[1].name);
}

} // namespace px::reports
