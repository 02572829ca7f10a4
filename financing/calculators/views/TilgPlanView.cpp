/*
 * Shows the schedule of a loan or a financing plan as tabs of tables and charts, with selectors
 * above and totals below. The object m_daten holds the table models and the current choice. A
 * selector passes its choice to m_daten, and aktualisiere then reapplies the column state and
 * emits Geaendert. A change of tab goes through PageControl1Change, which also draws a chart or
 * opens the breakdown. SetPlan or SetHypo must come before Aktiviere, which starts the first fill.
 * The flag m_fuelle is raised where code sets a selector, tab or scroll bar whose signal must not
 * start another round.
 */
#include "financing/calculators/views/TilgPlanView.h"

#include "controls/charts/ChartZahlen.h"
#include "financing/calculators/info/frmHtml.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "financing/calculators/prints/FinanzDrucke.h"
#include "financing/calculators/views/GRS.h"
#include "financing/calculators/views/TilgChart.h"
#include "financing/calculators/views/uTilgplanXLS.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <QValueAxis>

namespace px {

namespace {

// Day numbers count from 30 December 1899, so 2 is 1 January 1900 and 45292 is 1 January 2024. A
// fraction of a day is cut off, and the result is midnight in local time.
QDateTime alsZeit(double day) { return QDateTime(QDate(1899, 12, 30).addDays(qint64(day)), QTime(0, 0)); }

// Red for the marker rows, green for special repayments; the per-block breakdown colours columns.
class TTilgDelegate : public QStyledItemDelegate {
public:
    TTilgDelegate(const TTilgPlanDaten* daten, QObject* parent, bool aufschluesselung = false)
        : QStyledItemDelegate(parent), m_daten(daten), m_aufschluesselung(aufschluesselung)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call comes first, because it fills in the text tested below and would overwrite
        // colours set earlier. The colour depends on the exact cell text, so a caption changed in
        // the data loses its colour here unless the list is changed too.
        QStyledItemDelegate::initStyleOption(option, index);
        static const QStringList rot = {QStringLiteral("Ende der Zinsbindung"), QStringLiteral("Nominalzins"), QStringLiteral("Zinswechsel"),
                                        QStringLiteral("Tilgungswechsel"), QStringLiteral("Ablösebetrag"), QStringLiteral("Restschuld"),
                                        QStringLiteral("Effektivzins"), QStringLiteral("Barwert"), QStringLiteral("Nominalzins+Zuschlag")};
        const QString t = option->text;
        if (rot.contains(t))
            option->palette.setColor(QPalette::Text, Qt::red);
        else if (t == QLatin1String("Sonderz.") || t == QLatin1String("reg. Sonderz."))
            option->palette.setColor(QPalette::Text, QColor(0, 128, 0));
        // The column colours need both the constructor flag, which only the schedule grid gets,
        // and a breakdown being shown at the moment. Selected cells keep the selection colour.
        if (m_aufschluesselung && m_daten->Aufschluesselung() && !(option->state & QStyle::State_Selected)) {
            const int n = index.model()->columnCount();
            const int c = index.column();
            // Later tests override earlier ones. With 8 columns, column 0 is grey, 1, 3 and 5 are
            // light grey, 2 and 4 are white, and 6 and 7 take the salmon tone. Logical column
            // numbers are used, so a column keeps its colour when it is dragged elsewhere.
            QColor farbe = c % 2 ? QColor(0xF2, 0xF2, 0xF2) : QColor(Qt::white);
            if (c >= n - 2)
                farbe = QColor(245, 203, 188);
            if (c == 0)
                farbe = QColor(192, 192, 192);
            option->backgroundBrush = farbe;
        }
    }

private:
    const TTilgPlanDaten* m_daten;
    bool m_aufschluesselung;
};

// The grids' column header. A refill of the schedule resets its model and the header measures
// every caption again, though an interval shows one of a few caption sets: the measures are kept
// per set (captions, hidden columns, section widths and font), as Qt would give them again.
class TKopf : public QHeaderView {
public:
    explicit TKopf(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        // As the table view's own header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    // Looks up the measure by a key that includes the section widths, since a wrapped caption
    // needs more height in a narrower column. Qt measures only when the key is new. The table and
    // the font key are mutable because this method is const.
    QSize sizeHint() const override
    {
        const QString s = schluessel(true);
        const auto it = m_hinweise.constFind(s);
        if (it != m_hinweise.constEnd())
            return *it;
        const QSize hint = QHeaderView::sizeHint();
        merke(m_hinweise, s, hint);
        return hint;
    }

    // Columns captioned with a block's name: the header takes the lines the longest caption needs
    // once wrapped at its spaces (three at most), and each column is at least as wide as the widest
    // word, so that no name is cut; the tool tip shows a caption whole.
    void Anpassen()
    {
        // The key leaves out the widths: the result depends on captions, visibility and font only,
        // and the minimum size set below can itself change widths. When the key equals the last
        // one applied, nothing is done.
        const QString s = schluessel(false);
        if (s == m_angepasst)
            return;
        m_angepasst = s;
        auto it = m_masse.constFind(s);
        if (it == m_masse.constEnd()) {
            const QFontMetrics fm = fontMetrics();
            int wort = 0;
            qsizetype zeilen = 1;
            for (int c = 0; model() && c < model()->columnCount(); ++c) {
                if (isSectionHidden(c))
                    continue;
                const QStringList teile = model()->headerData(c, Qt::Horizontal).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                zeilen = std::max(zeilen, teile.size());
                for (const QString& t : teile)
                    wort = std::max(wort, fm.horizontalAdvance(t));
            }
            // For the caption "Summe aller Bausteine" the three words ask for three lines; at a
            // line spacing of 15 the height is 3 * 15 + 8 = 53. A caption of five words still gets
            // three lines. If the widest word takes 80 pixels, the minimum width is 92. Without a
            // model the loop does not run, and one line remains.
            it = merke(m_masse, s, QSize(wort + 12, int(std::min<qsizetype>(zeilen, 3)) * fm.lineSpacing() + 8));
        }
        setMinimumSectionSize(it->width());
        setMinimumHeight(it->height());
    }

protected:
    // The style is no part of the keys: measures taken under another one do not hold. The font's
    // key is kept until the font changes: writing it out costs more than the rest of a key.
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::StyleChange) {
            m_hinweise.clear();
            m_masse.clear();
            // Forgetting the last applied key makes the next Anpassen measure and apply again,
            // even if the captions are unchanged.
            m_angepasst.clear();
        }
        if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange)
            m_schrift.clear();
        QHeaderView::changeEvent(e);
    }

private:
    // Builds the key from the font, the sort indicator flag and one slot for each column. The
    // separator is written before the hidden test, so a hidden column leaves an empty slot: A,
    // hidden, B gives a different key from A, B. That keeps measures for different sets of visible
    // columns apart.
    QString schluessel(bool breiten) const
    {
        if (m_schrift.isEmpty())
            m_schrift = font().key();
        const int n = model() ? model()->columnCount() : 0;
        QString s;
        s.reserve(m_schrift.size() + 1 + n * 24);
        s += m_schrift;
        s += QChar(isSortIndicatorShown() ? u'1' : u'0');
        for (int c = 0; c < n; ++c) {
            s += QChar(0x1f);
            if (isSectionHidden(c))
                continue;
            s += model()->headerData(c, Qt::Horizontal).toString();
            if (breiten) {
                // The width as two characters of its own: a key, never shown.
                const auto w = unsigned(sectionSize(c));
                s += QChar(0x1e);
                s += QChar(char16_t(w & 0xffff));
                s += QChar(char16_t(w >> 16));
            }
        }
        return s;
    }

    // Holds at most 64 entries: when the table is full, it is emptied before the new entry goes
    // in. That invalidates earlier iterators, so a caller must go on with the one returned, as
    // Anpassen does.
    static QHash<QString, QSize>::const_iterator merke(QHash<QString, QSize>& h, const QString& s, QSize v)
    {
        if (h.size() >= 64)
            h.clear();
        return h.insert(s, v);
    }

    mutable QHash<QString, QSize> m_hinweise;
    QHash<QString, QSize> m_masse;
    QString m_angepasst;
    mutable QString m_schrift;
};

void kopfAnpassen(QTableView* g)
{
    // TKopf has no Q_OBJECT, so qobject_cast cannot be used to recognise it. A grid with another
    // kind of header is left alone.
    if (auto* k = dynamic_cast<TKopf*>(g->horizontalHeader()))
        k->Anpassen();
}

QTableView* neuesGrid(QWidget* parent, const char* name)
{
    auto* g = new QTableView(parent);
    g->setObjectName(QLatin1String(name));
    // Installed before the header settings below, because it replaces the table's own header and
    // they must reach the new one.
    g->setHorizontalHeader(new TKopf(g));
    g->setAlternatingRowColors(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setSectionsMovable(true);
    // The columns share the width of the grid, and the minimum section size set by Anpassen stops
    // them from shrinking below their longest word. Word wrap is passed along inside the alignment
    // value, so that captions can use the extra lines.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    g->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    return g;
}

// A fixed minimum width would let the layout squeeze a long amount below its text: the right-aligned
// figure then loses its leading digits ("12.923,32" for 112.923,32).
class TWertLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override
    {
        const QSize s = QLabel::minimumSizeHint();
        return {std::max(s.width(), 90), s.height()};
    }
};

QLabel* wert(QWidget* parent, const char* name)
{
    auto* l = new TWertLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// --- chart

TTilgChart::TTilgChart(const QString& titel, QWidget* parent) : QChartView(parent)
{
    chart()->setTitle(titel);
    setRenderHint(QPainter::Antialiasing);
    XWert = new QLabel(this);
    XWert->setObjectName(QStringLiteral("XWert"));
    XWert->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid gray; padding: 2px"));
    XWert->hide();
}

// The label was placed for one particular click position. After a resize the same value lies
// elsewhere, so the label is hidden instead of pointing to the wrong place.
void TTilgChart::resizeEvent(QResizeEvent* e)
{
    XWert->hide();
    QChartView::resizeEvent(e);
}

void TTilgChart::Zeige(const QString& titel, const std::vector<TChartReihe>& reihen, const std::vector<QColor>& farben, int linienBreite,
                       const QString& datumsFormat)
{
    XWert->hide();
    QChart* c = chart();
    px::controls::DeutscheZahlen(c);
    // The series go before the axes they are attached to. Both axes are then built anew, so no
    // range or date format is left from the previous chart.
    c->removeAllSeries();
    // A removed axis is no longer the chart's: it goes with the series it served.
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    c->setTitle(titel);
    c->legend()->setVisible(true);
    auto* x = new QDateTimeAxis(c);
    x->setFormat(datumsFormat);
    x->setTitleText(QStringLiteral("Datum"));
    auto* y = new QValueAxis(c);
    y->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    for (std::size_t i = 0; i < reihen.size(); ++i) {
        auto* s = new QLineSeries(c);
        s->setName(reihen[i].Titel);
        // The time axis expects milliseconds since the epoch as x values, so each day number goes
        // through alsZeit. The points are collected first and handed over in one call, not
        // appended to the series one by one.
        QList<QPointF> punkte;
        punkte.reserve(qsizetype(reihen[i].Punkte.size()));
        for (const TChartPunkt& p : reihen[i].Punkte)
            punkte.append(QPointF(double(alsZeit(p.Datum).toMSecsSinceEpoch()), p.Wert));
        s->replace(punkte);
        // The axes and the series must both belong to the chart before attachAxis can link them.
        // Adding the series also gives it its theme colour, so the pen is read only afterwards,
        // and a missing or invalid colour in farben keeps that theme colour.
        c->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        QPen pen = s->pen();
        if (i < farben.size() && farben[i].isValid())
            pen.setColor(farben[i]);
        pen.setWidth(linienBreite);
        s->setPen(pen);
        const QString name = reihen[i].Titel;
        // The title is captured by value, because the list passed to Zeige may be gone when the
        // click comes. The point clicked can lie between two data points, so the label may show a
        // value on the connecting line.
        QObject::connect(s, &QLineSeries::clicked, this, [this, name](const QPointF& p) {
            const QDateTime t = QDateTime::fromMSecsSinceEpoch(qint64(p.x()));
            XWert->setText(name + QLatin1Char('\n') + formatDate(t.date()) + QLatin1Char('\n') + FormatFinanzBetrag(p.y()));
            XWert->adjustSize();
            // The first series serves for the conversion whichever line was clicked, since all of
            // them use the same two axes. The label sits 10 pixels above the point but not above
            // the upper edge of the view.
            const QPoint pos = mapFromScene(chart()->mapToPosition(p, chart()->series().value(0)));
            XWert->move(pos.x(), std::max(0, pos.y() - 10));
            XWert->show();
        });
    }
    if (!c->series().isEmpty()) {
        // The first point sets both bounds, so zero is included only if the data reach it. If all
        // values are equal the range would have no height and is widened: 5000 throughout gives
        // 4000 to 6000 before rounding. Series without points give -1000 to 1000.
        double lo = 0, hi = 0;
        bool erster = true;
        for (const TChartReihe& r : reihen)
            for (const TChartPunkt& p : r.Punkte) {
                lo = erster ? p.Wert : std::min(lo, p.Wert);
                hi = erster ? p.Wert : std::max(hi, p.Wert);
                erster = false;
            }
        if (lo == hi) {
            lo -= 1000;
            hi += 1000;
        }
        y->setRange(lo, hi);
        y->applyNiceNumbers();
    }
    setVisible(true);
}

int TTilgChart::SerienAnzahl() const { return int(chart()->series().size()); }

// An index outside the list yields a null series and therefore 0.
int TTilgChart::PunktAnzahl(int serie) const
{
    const auto* s = qobject_cast<QLineSeries*>(chart()->series().value(serie));
    return s ? int(s->count()) : 0;
}

// --- view

TTilgPlanView::TTilgPlanView(bool rahmen, QWidget* parent) : QWidget(parent), m_daten(rahmen), m_rahmen(rahmen)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);

    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Ansicht:"), this));
    CbBauteine = new QComboBox(this);
    CbBauteine->setObjectName(QStringLiteral("CbBauteine"));
    CbBauteine->setMinimumWidth(180);
    oben->addWidget(CbBauteine);
    oben->addWidget(new QLabel(QStringLiteral("Intervall:"), this));
    CbRaster = new QComboBox(this);
    CbRaster->setObjectName(QStringLiteral("CbRaster"));
    oben->addWidget(CbRaster);
    cbDetails = new QCheckBox(QStringLiteral("Details"), this);
    cbDetails->setObjectName(QStringLiteral("cbDetails"));
    cbDetails->setToolTip(QStringLiteral("Zeigt alle Buchungen an..."));
    oben->addWidget(cbDetails);
    oben->addStretch(1);
    LNomb = new QLabel(QStringLiteral("Nominalbetrag"), this);
    oben->addWidget(LNomb);
    lNombetrag = wert(this, "lNombetrag");
    oben->addWidget(lNombetrag);
    oben->addWidget(new QLabel(QStringLiteral("Gesamtaufwand"), this));
    LGesAufw = wert(this, "LGesAufw");
    oben->addWidget(LGesAufw);
    lay->addLayout(oben);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TilgGrid = neuesGrid(this, "TilgGrid");
    EffzGridPangV = neuesGrid(this, "EffzGridPangV");
    EffzGridIsma = neuesGrid(this, "EffzGridIsma");
    BarGrid = neuesGrid(this, "BarGrid");
    MischEffGrid = neuesGrid(this, "MischEffGrid");
    GesBarGrid = neuesGrid(this, "GesBarGrid");
    // The models belong to m_daten and are attached once. Later changes of view or interval refill
    // the same models, so the grids and their headers stay connected.
    TilgGrid->setModel(&m_daten.Tilg());
    EffzGridPangV->setModel(&m_daten.EffzPangV());
    EffzGridIsma->setModel(&m_daten.EffzIsma());
    BarGrid->setModel(&m_daten.Bar());
    MischEffGrid->setModel(&m_daten.MischEff());
    GesBarGrid->setModel(&m_daten.GesBar());
    TilgGrid->setItemDelegate(new TTilgDelegate(&m_daten, TilgGrid, true));
    for (QTableView* g : {EffzGridPangV, EffzGridIsma, BarGrid, MischEffGrid, GesBarGrid})
        g->setItemDelegate(new TTilgDelegate(&m_daten, g));
    Chart1 = new TTilgChart(QStringLiteral("Tilgungsplan"), this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart2 = new TTilgChart(QStringLiteral("Zins / Tilgung"), this);
    Chart2->setObjectName(QStringLiteral("Chart2"));

    auto* einzel = new QWidget(this);
    auto* el = new QVBoxLayout(einzel);
    auto* zeitraum = new QHBoxLayout;
    zeitraum->addWidget(new QLabel(QStringLiteral("Zahlungszeitraum von"), einzel));
    lbVon = new QLabel(einzel);
    lbVon->setObjectName(QStringLiteral("lbVon"));
    zeitraum->addWidget(lbVon);
    zeitraum->addWidget(new QLabel(QStringLiteral("bis"), einzel));
    lbBis = new QLabel(einzel);
    lbBis->setObjectName(QStringLiteral("lbBis"));
    zeitraum->addWidget(lbBis);
    zeitraum->addStretch(1);
    el->addLayout(zeitraum);
    ScZStep = new QScrollBar(Qt::Horizontal, einzel);
    ScZStep->setObjectName(QStringLiteral("ScZStep"));
    ScZStep->setToolTip(QStringLiteral("Zahlungszeitraum"));
    el->addWidget(ScZStep);
    DetailGrid = neuesGrid(einzel, "DetailGrid");
    DetailGrid->setModel(&m_daten.Detail());
    el->addWidget(DetailGrid, 1);
    // The totals are a second table below the block list. Its header is hidden but still needed:
    // the connections at the end of this constructor move and resize its sections, so that each
    // sum stays under its column.
    DetailSumGrid = neuesGrid(einzel, "DetailSumGrid");
    DetailSumGrid->setModel(&m_daten.DetailSumme());
    DetailSumGrid->setToolTip(QStringLiteral("Summe der Bausteine."));
    DetailSumGrid->horizontalHeader()->hide();
    DetailSumGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DetailSumGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DetailSumGrid->setFixedHeight(24);
    el->addWidget(DetailSumGrid);
    auto* info = new QLabel(QStringLiteral("In dieser Liste sehen Sie, aus welchen Bausteinen sich die im Finanzierungsplan angeklickte Konto- "
                                           "bewegung zusammensetzt. Um zur nächsten Bewegung zu kommen, benutzen Sie den Schieberegler. Der "
                                           "jeweilige Zeitraum wird oben angezeigt."),
                            einzel);
    info->setWordWrap(true);
    el->addWidget(info);

    // The order of the tabs is a contract: the TilgSeite constants are used as tab indexes
    // throughout, and TTilgForm picks its help pages by the same positions.
    PageControl1->addTab(TilgGrid, QStringLiteral("Tilgungsplan"));
    PageControl1->addTab(EffzGridPangV, QStringLiteral("Effektivzins (alt)"));
    PageControl1->addTab(EffzGridIsma, QStringLiteral("Effektivzins"));
    PageControl1->addTab(BarGrid, QStringLiteral("Barwertkonto"));
    PageControl1->addTab(MischEffGrid, QStringLiteral("Mischeffektivzins"));
    PageControl1->addTab(GesBarGrid, QStringLiteral("Ges. Barwert"));
    PageControl1->addTab(Chart1, QStringLiteral("Chart Restschuld"));
    PageControl1->addTab(Chart2, QStringLiteral("Chart Zins/Tilgung"));
    PageControl1->addTab(einzel, QStringLiteral("Einzelbausteine"));
    // Without the tab bar the user cannot switch pages here, so whoever embeds the view has to do
    // it in code.
    if (m_rahmen)
        PageControl1->tabBar()->hide();
    lay->addWidget(PageControl1, 1);

    auto* unten = new QHBoxLayout;
    const auto paar = [&](QLabel*& caption, const QString& text, QLabel*& value, const char* name) {
        caption = new QLabel(text, this);
        unten->addWidget(caption);
        value = wert(this, name);
        unten->addWidget(value);
    };
    // These two captions are kept as members because zeigeSummen rewrites them. The captions of
    // the other pairs stay fixed, so their pointers go into a dummy.
    paar(LPangV, QStringLiteral("Effektivzins (alt)"), LEffzPangV, "LEffzPangV");
    paar(LISMA, QStringLiteral("Effektivzins"), LEffzISMA, "LEffzISMA");
    QLabel* dummy = nullptr;
    paar(dummy, QStringLiteral("Barwert"), LBarwert, "LBarwert");
    paar(dummy, QStringLiteral("Zinsen"), LZinsen, "LZinsen");
    paar(dummy, QStringLiteral("Gebühren"), LGeb, "LGeb");
    paar(dummy, QStringLiteral("Restschuld"), LRest, "LRest");
    TransparentButton3 = new QToolButton(this);
    TransparentButton3->setObjectName(QStringLiteral("TransparentButton3"));
    TransparentButton3->setText(QStringLiteral("•••"));
    TransparentButton3->setToolTip(QStringLiteral("Zu einem bestimmten Termin die Restschuld abfragen..."));
    unten->addWidget(TransparentButton3);
    lay->addLayout(unten);

    // Connected only after the tabs have been added: adding the first tab already changes the
    // current index, which would run PageControl1Change before a source is set.
    connect(CbBauteine, &QComboBox::currentIndexChanged, this, [this] { CbBauteineChange(); });
    connect(CbRaster, &QComboBox::currentIndexChanged, this, [this] { CbRasterChange(); });
    // Connected to clicked and not to toggled, so that only the user's action counts and a change
    // of the check mark in code starts nothing.
    connect(cbDetails, &QCheckBox::clicked, this, [this] { cbDetailsClick(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int p) {
        if (!m_fuelle)
            PageControl1Change(p);
    });
    connect(TransparentButton3, &QToolButton::clicked, this, [this] { RSShow(); });
    connect(TilgGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_daten.Gesamt()) {
            CloseInfoWindows();
            ShowEinzelbausteine();
        }
    });
    // In the frame a block's row leads to that block's schedule.
    connect(DetailGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!m_rahmen || !i.isValid())
            return;
        // Model row 0 is raster row 1, because the raster keeps its header in row 0. An empty or
        // unknown name gives -1, and entry 0 is left out as well. Setting the index then runs
        // CbBauteineChange through the combo box's signal.
        const QString name = m_daten.Detail().Cell(0, i.row() + 1);
        const int item = name.isEmpty() ? -1 : CbBauteine->findText(name);
        if (item > 0)
            CbBauteine->setCurrentIndex(item);
    });
    connect(ScZStep, &QScrollBar::valueChanged, this, [this](int pos) {
        if (m_fuelle)
            return;
        m_daten.ScrollePeriode(pos);
        fuelleEinzelbausteine();
    });
    // Column menu of the schedule.
    TilgGrid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TilgGrid->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The menu is built afresh for each request, so the check marks show the current state of
        // the raster. Row 0 of the raster supplies the captions.
        QMenu menu(this);
        const TPlanRaster& g = m_daten.Tilg();
        for (int c = 0; c < g.ColCount(); ++c) {
            QAction* a = menu.addAction(g.Cell(c, 0));
            a->setCheckable(true);
            a->setChecked(!g.Versteckt(c));
            connect(a, &QAction::triggered, this, [this, c] { HideShowCol(c); });
        }
        menu.exec(TilgGrid->horizontalHeader()->mapToGlobal(pos));
    });
    // The sum row follows the block list's columns.
    connect(DetailGrid->horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        DetailSumGrid->horizontalHeader()->moveSection(from, to);
    });
    connect(DetailGrid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int w) {
        DetailSumGrid->horizontalHeader()->resizeSection(i, w);
    });
}

// The residual-debt window is opened with this view's top-level window as its parent, so it is
// closed here, before that parent can disappear.
TTilgPlanView::~TTilgPlanView() { CloseInfoWindows(); }

void TTilgPlanView::SetPlan(const TFPlan* plan)
{
    m_daten.SetPlan(plan);
    fuelleSelektoren();
}

void TTilgPlanView::SetHypo(const THypo* hypo)
{
    m_daten.SetHypo(hypo);
    fuelleSelektoren();
}

void TTilgPlanView::fuelleSelektoren()
{
    // Clearing and filling a combo box changes its current index several times. The flag keeps
    // those signals from starting a recalculation with a half-filled list.
    m_fuelle = true;
    CbBauteine->clear();
    CbBauteine->addItems(m_daten.Ansichten());
    CbBauteine->setCurrentIndex(m_daten.Ansicht());
    CbBauteine->setEnabled(m_daten.PlanModus());
    CbRaster->clear();
    CbRaster->addItems(m_daten.Intervalle());
    CbRaster->setCurrentIndex(m_daten.Intervall());
    m_fuelle = false;
}

void TTilgPlanView::Aktiviere()
{
    if (!m_ersteAktivierung)
        return;
    // The flag is spent even if no source is set: CbBauteineChange then returns at once, and a
    // later call of Aktiviere does nothing. SetPlan or SetHypo therefore has to come first.
    m_ersteAktivierung = false;
    CbBauteineChange();
}

void TTilgPlanView::CbBauteineChange()
{
    if (m_fuelle || !m_daten.HatQuelle())
        return;
    setCursor(Qt::WaitCursor);
    m_daten.WaehleAnsicht(CbBauteine->currentIndex());
    // The selectors are refilled after the choice, so the interval box shows what m_daten now
    // offers and has selected.
    fuelleSelektoren();
    setzeTabs();
    // If the schedule tab is already current, setCurrentIndex emits no signal. The signal is
    // therefore blocked and PageControl1Change called directly, which runs it exactly once for
    // this step in either case. The flag is not a counter: fuelleSelektoren has set it back to
    // false, so it must be raised again here.
    m_fuelle = true;
    PageControl1->setCurrentIndex(TilgSeite::Tilgungsplan);
    m_fuelle = false;
    PageControl1Change(TilgSeite::Tilgungsplan);
    zeigeSummen();
    unsetCursor();
    TilgGrid->setFocus();
}

void TTilgPlanView::CbRasterChange()
{
    if (m_fuelle || !m_daten.HatQuelle())
        return;
    setCursor(Qt::WaitCursor);
    m_daten.WaehleIntervall(CbRaster->currentIndex());
    aktualisiere();
    unsetCursor();
    TilgGrid->setFocus();
}

void TTilgPlanView::cbDetailsClick()
{
    if (!m_daten.HatQuelle())
        return;
    m_daten.SetDetails(cbDetails->isChecked());
    aktualisiere();
}

// Hidden tabs keep their index, so the TilgSeite constants stay valid in both modes. The two
// groups exclude each other, while the schedule and the charts remain visible throughout.
void TTilgPlanView::setzeTabs()
{
    const bool gesamt = m_daten.Gesamt();
    for (int t : {TilgSeite::EffzPangV, TilgSeite::EffzIsma, TilgSeite::Barwert})
        PageControl1->setTabVisible(t, !gesamt);
    for (int t : {TilgSeite::MischEff, TilgSeite::GesBarwert, TilgSeite::Einzelbausteine})
        PageControl1->setTabVisible(t, gesamt);
}

void TTilgPlanView::zeigeSummen()
{
    const TTilgSummen& s = m_daten.Summen();
    LNomb->setText(s.LNomb);
    lNombetrag->setText(s.lNombetrag);
    LGesAufw->setText(s.LGesAufw);
    LPangV->setText(s.LPangV);
    LPangV->setToolTip(s.PangvHinweis ? QStringLiteral("exclusive Ansparphasen") : QString());
    LEffzPangV->setText(s.LEffzPangV);
    LISMA->setText(s.LISMA);
    LISMA->setVisible(s.IsmaSichtbar);
    LEffzISMA->setText(s.LEffzISMA);
    LEffzISMA->setVisible(s.IsmaSichtbar);
    LBarwert->setText(s.LBarwert);
    LZinsen->setText(s.LZinsen);
    LGeb->setText(s.LGeb);
    LRest->setText(s.LRest);
}

// Column visibility is copied from the raster first, because the header measuring that follows
// skips hidden columns. Geaendert comes last, so its receivers see the finished state.
void TTilgPlanView::aktualisiere()
{
    for (int c = 0; c < m_daten.Tilg().ColCount(); ++c)
        TilgGrid->setColumnHidden(c, m_daten.Tilg().Versteckt(c));
    kopfAnpassen(TilgGrid);
    kopfAnpassen(DetailGrid);
    cbDetails->setEnabled(m_daten.DetailsAktiv());
    TransparentButton3->setEnabled(m_daten.RestschuldAktiv());
    emit Geaendert();
}

void TTilgPlanView::PageControl1Change(int page)
{
    // m_daten must know the page first, since the button states read in aktualisiere and
    // TTilgForm::folge come from it. The charts are drawn only when their page is opened, not on
    // every change of the schedule.
    m_daten.SetSeite(page);
    CbRaster->setEnabled(page == TilgSeite::Tilgungsplan);
    const QString name = m_daten.ChartName();
    if (page == TilgSeite::ChartRestschuld) {
        const TChartReihe r = m_daten.RestschuldReihe();
        // With a single engine the colour stays invalid, and the chart uses its own. Without one
        // the line is green.
        const QColor farbe = m_daten.AktuelleHypo() ? QColor() : QColor(0, 128, 0);
        Chart1->Zeige(QStringLiteral("Restschuld: ") + name, {r}, {farbe}, m_rahmen ? 1 : 3,
                      m_rahmen ? QStringLiteral("MMM yy") : QStringLiteral("dd/MM/yyyy"));
    } else if (page == TilgSeite::ChartZinsTilg) {
        Chart2->Zeige(QStringLiteral("Zins/Tilgung: ") + name, m_daten.ZinsTilgReihen(), {QColor(0, 128, 0), QColor(255, 0, 0), QColor(0, 0, 255)},
                      m_rahmen ? 1 : 3, m_rahmen ? QStringLiteral("MMM yy") : QStringLiteral("dd/MM/yyyy"));
    } else if (page == TilgSeite::Einzelbausteine) {
        CloseInfoWindows();
        // The breakdown opens for the row selected in the schedule. Model row 4 is raster row 5,
        // and without a selection the first data row, 1, is used.
        const int row = TilgGrid->currentIndex().isValid() ? TilgGrid->currentIndex().row() + 1 : 1;
        if (m_daten.OeffneEinzelbausteine(row))
            fuelleEinzelbausteine();
    }
    aktualisiere();
}

void TTilgPlanView::fuelleEinzelbausteine()
{
    // Setting the range and value would otherwise fire valueChanged, which scrolls the data and
    // calls this method again. With 120 periods the bar runs from 0 to 119, and with none it stays
    // at 0 to 0.
    m_fuelle = true;
    ScZStep->setRange(0, std::max(0, m_daten.PeriodenAnzahl() - 1));
    ScZStep->setValue(m_daten.PeriodenPosition());
    m_fuelle = false;
    lbVon->setText(m_daten.Von());
    lbBis->setText(m_daten.Bis());
}

// Changing the tab does the real work through PageControl1Change, which opens the period of the
// current row. The result is read back from m_daten and so tells whether that page was really
// reached. If the tab is already current, no signal comes and the period shown stays.
bool TTilgPlanView::ShowEinzelbausteine()
{
    if (!m_daten.Gesamt())
        return false;
    PageControl1->setCurrentIndex(TilgSeite::Einzelbausteine);
    return m_daten.Seite() == TilgSeite::Einzelbausteine;
}

// Gives the logical columns in the order seen on screen, so the export can follow columns the user
// has dragged. With four columns and the last one moved to the front the result is 3, 0, 1, 2.
// Hidden columns are included.
std::vector<int> TTilgPlanView::SpaltenFolge() const
{
    std::vector<int> out;
    const QHeaderView* h = TilgGrid->horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        out.push_back(h->logicalIndex(v));
    return out;
}

void TTilgPlanView::HideShowCol(int col)
{
    TPlanRaster& g = m_daten.Tilg();
    // The raster holds the lasting state. If only the grid were changed, the next aktualisiere
    // would undo it.
    g.SetVersteckt(col, !g.Versteckt(col));
    TilgGrid->setColumnHidden(col, g.Versteckt(col));
}

void TTilgPlanView::druckeChart(TTilgChart* chart)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12.7, 12.7, 12.7, 12.7),
                                      QPageLayout::Millimeter));
    QPrintPreviewDialog dlg(&printer, this);
    dlg.setWindowTitle(QStringLiteral("Drucken"));
    // The preview may ask for the page repeatedly, so the chart is drawn inside the handler each
    // time. The painter's origin is already the corner of the printable area, so the rectangle is
    // shifted to 0, 0. At 1200 dpi the 12.7 mm margins are 600 pixels, which would otherwise be
    // applied twice.
    connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [chart](QPrinter* pr) {
        QPainter p(pr);
        chart->render(&p, QRectF(pr->pageLayout().paintRectPixels(pr->resolution()).translated(-pr->pageLayout().paintRectPixels(pr->resolution()).topLeft())));
    });
    dlg.exec();
}

// What is printed follows the page and view: a chart page prints its chart, the overall view
// prints the plan in the chosen period length, and a single loan prints its own schedule. Without
// a current engine nothing happens.
void TTilgPlanView::Drucken()
{
    const int page = PageControl1->currentIndex();
    if (page == TilgSeite::ChartRestschuld || page == TilgSeite::ChartZinsTilg) {
        druckeChart(page == TilgSeite::ChartRestschuld ? Chart1 : Chart2);
        return;
    }
    CloseInfoWindows();
    if (m_daten.Gesamt()) {
        PrintFPlan(*m_daten.Plan(), m_daten.PeriodenMonate(), window());
        return;
    }
    THypo* h = m_daten.AktuelleHypo();
    if (!h)
        return;
    // The interval is recognised by its displayed text, so renaming an entry in the list means
    // changing these comparisons too. The flag passed to PrintTilgplan is true only for "Zinstage"
    // with details switched on.
    const QString iv = m_daten.IntervallText();
    if (iv == QStringLiteral("jährlich"))
        PrintTilgplanJahre(*h, window());
    else
        PrintTilgplan(*h, iv == QLatin1String("Zinstage") && m_daten.Details(), window());
}

void TTilgPlanView::Exportieren()
{
    CloseInfoWindows();
    ExportTilgplanXLS(m_daten, window(), SpaltenFolge());
}

void TTilgPlanView::RSShow()
{
    THypo* h = m_daten.AktuelleHypo();
    if (!h)
        return;
    // Without a selected row, -1 is passed on. If ZeilenTag has no day for the row, the window
    // opens at today's date. Otherwise the row's 30/360 day is turned back into a calendar date.
    const int row = TilgGrid->currentIndex().isValid() ? TilgGrid->currentIndex().row() + 1 : -1;
    const auto tag = m_daten.ZeilenTag(row);
    const double datum = tag ? Day360ToDate(*tag) : todayDayNumber();
    ShowRestschuldAm(*h, datum, window());
}

void TTilgPlanView::CloseInfoWindows()
{
    CloseRestschuldAm();
    CloseHtmlInfo();
}

} // namespace px
