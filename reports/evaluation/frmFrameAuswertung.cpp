/*
 * Runs one stored report as a view: it reads the report's settings, queries its result for a
 * period and draws it as a chart, a table or a category tree, with the matching bookings in a
 * lower grid when the host and the report ask for them. A load settles the visible panels, fetches
 * the upper result, draws it, and only then fills the lower grid, which starts from the period the
 * upper part ended with. The report object is shared and stands on one record at a time, so the
 * code seeks its own report again before it reads settings. Choices in the selection bar are
 * written to the report and followed by a full reload. Clicks above either narrow the lower grid
 * or, in embedded hosts, open the full report.
 */
#include "reports/evaluation/frmFrameAuswertung.h"

#include "controls/charts/ChartZahlen.h"
#include "base/ExceptionLog.h"
#include "base/GuiParams.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "controls/inputs/NewDateTimePicker.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "entities/uEntities.h"
#include "reports/evaluation/frmBerichtAnpassen.h"
#include "reports/evaluation/uAuswahlLeiste.h"
#include "reports/evaluation/uAuswertungAbfragen.h"
#include "reports/evaluation/uAuswertungDienste.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uShellGlobals.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QStackedBarSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QFontMetrics>
#include <QLegend>
#include <QLegendMarker>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace px::reports {

using controls::TNewDateTimePicker;

namespace {

// The report object is shared by all hosts and may be null. Its getters answer for the record it
// stands on at that moment, so a caller that has run a query or another lookup seeks m_berichtId
// again before it reads a setting.
TDzoBerichte* Berichte() { return GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); }

QColor Hintergrund() { return shell::PxToQColor(faColor(QStringLiteral("fa_Hintergrund"))); }

// Marks as the labels of invisible points at the given places, kept out of the legend.
void MarksAnbringen(QChart* chart, const QString& art, const QString& name, const QList<QPointF>& orte, QAbstractAxis* achseX,
                    QAbstractAxis* achseY, const QFont& schrift)
{
    auto* punkte = new QScatterSeries;
    punkte->setObjectName(art);
    punkte->setName(name);
    punkte->setColor(Qt::transparent);
    punkte->setBorderColor(Qt::transparent);
    punkte->setMarkerSize(1);
    punkte->append(orte);
    // The label is the point's own y value, so a mark shows the height of the place it was given,
    // not a text of its own.
    punkte->setPointLabelsFormat(QStringLiteral("@yPoint"));
    punkte->setPointLabelsFont(schrift);
    punkte->setPointLabelsClipping(false);
    punkte->setPointLabelsVisible(true);
    // The order matters: a series can be attached to axes only once it is in the chart, and its
    // legend markers exist only from then on. Hiding the markers before addSeries would find none.
    chart->addSeries(punkte);
    punkte->attachAxis(achseX);
    punkte->attachAxis(achseY);
    for (QLegendMarker* m : chart->legend()->markers(punkte))
        m->setVisible(false);
}

// A legend above or below the chart has a single row: entries that do not fit there would be cut to
// "41..."; they go to the right, where they stand one under the other. Marks and the series whose
// entries the points' legend stands in for have no entry.
Qt::Alignment LegendenAusrichtung(int position, const QChart& chart, int breite)
{
    // Positions 0 and 1 are taken as they are. For top (2) and bottom (any other value) the row's
    // length is estimated first: each entry counts its label's width plus two font heights. With a
    // font height of 16 and four labels of 60 pixels that is 4 * (60 + 32) = 368, so a view 350
    // pixels wide gets the legend at the right instead.
    if (position == 0)
        return Qt::AlignLeft;
    if (position == 1)
        return Qt::AlignRight;
    const QList<QAbstractSeries*> reihen = chart.series();
    const bool punkteLegende =
        std::any_of(reihen.begin(), reihen.end(), [](const QAbstractSeries* r) { return r->objectName() == QLatin1String("LegendePunkt"); });
    const QFontMetrics fm(chart.legend()->font());
    int zeile = 0;
    for (QAbstractSeries* r : reihen) {
        if (r->objectName().startsWith(QLatin1String("Marks")) || (punkteLegende && r->objectName() != QLatin1String("LegendePunkt")))
            continue;
        for (QLegendMarker* m : chart.legend()->markers(r))
            zeile += fm.horizontalAdvance(m->label()) + 2 * fm.height();
    }
    if (zeile > breite)
        return Qt::AlignRight;
    return position == 2 ? Qt::AlignTop : Qt::AlignBottom;
}

// The legend's place follows the view's width; the chart keeps the chosen place as a property.
const char* const kLegendePosition = "pxLegendePosition";
// Category names too wide for their share of the axis stand upright instead of being cut to "...".
void KategorienEinpassen(QChart& chart, int breite)
{
    for (QAbstractAxis* a : chart.axes(Qt::Horizontal)) {
        auto* achse = qobject_cast<QBarCategoryAxis*>(a);
        // Value and date axes are passed over. An axis without categories is too, as the space is
        // divided by their number below.
        if (!achse || achse->count() == 0)
            continue;
        const QFontMetrics fm(achse->labelsFont());
        int breitester = 0;
        for (const QString& k : achse->categories())
            breitester = std::max(breitester, fm.horizontalAdvance(k));
        // Eight font heights are set aside before the categories share the width. For a view of
        // 800 pixels and a font height of 16, 800 - 128 = 672 remain; a legend at the right whose
        // widest label has 100 pixels takes 132 more, leaving 540. Twelve categories then have 45
        // pixels each, and a widest name of 50 plus one average character turns the labels
        // upright.
        int platz = breite - 2 * fm.height() * 4;
        if (chart.legend()->isVisible() && chart.legend()->alignment() == Qt::AlignRight) {
            int legende = 0;
            for (QLegendMarker* m : chart.legend()->markers())
                legende = std::max(legende, fm.horizontalAdvance(m->label()) + 2 * fm.height());
            platz -= legende;
        }
        achse->setLabelsAngle(breitester + fm.averageCharWidth() > platz / achse->count() ? -90 : 0);
    }
}
// The legend is placed first, because KategorienEinpassen reads its alignment to know whether it
// takes width from the axis. FillChart sets the property only for a chart that shows its legend;
// without it nothing is changed here, the category labels included.
void LegendeEinpassen(QChartView& v)
{
    const QVariant position = v.chart() ? v.chart()->property(kLegendePosition) : QVariant();
    if (!position.isValid())
        return;
    v.chart()->legend()->setAlignment(LegendenAusrichtung(position.toInt(), *v.chart(), v.width()));
    KategorienEinpassen(*v.chart(), v.width());
}
// An event filter on the chart view, so that legend and category labels are fitted again whenever
// the view's size changes. The resize event arrives after the view has its new size, so width() is
// current. Returning false lets the view handle the event as usual.
class TLegendenPlatz : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            if (auto* v = qobject_cast<QChartView*>(o))
                LegendeEinpassen(*v);
        return false;
    }
};

const QString kKeineDaten = QStringLiteral("Die Ergebnismenge enthält keine Daten!");
const QString kFehler = QStringLiteral("Fehler bei der Datenerzeugung!");

// A failure of the upper or lower area: the caption tells, the frame stays usable.
struct EDatenFehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Called before a result is shown, so that a query without a needed column ends in the error text
// instead of an empty area. The exception names the first missing column; ShowStandardAuswertung
// catches and logs it.
void Braucht(const TErgebnis& e, std::initializer_list<const char*> spalten)
{
    for (const char* s : spalten)
        if (!e.Hat(QString::fromLatin1(s)))
            throw EDatenFehler(std::string("Spalte fehlt: ") + s);
}

// The lookups BaueChart is given for names, balances and the first date. They are plain callbacks,
// so the chart's data can be built without this frame.
TChartQuellen ChartQuellen()
{
    TChartQuellen q;
    q.konten = [] { return abfragen::Geldkonten(false); };
    q.saldo = [](const QString& liste, double tag) {
        // An account list that yields no ids means all money accounts. The balance is taken at the
        // end of the day: a tag of 45000.5 becomes 45000 plus 86399/86400, which is 23:59:59, so
        // bookings with a time on that day still count. The accounts are added up in whole cents
        // and turned into a decimal amount only at the end.
        QList<int> ids;
        ParseIdList(liste, ids);
        if (ids.isEmpty())
            ids = abfragen::GeldkontoIds();
        // Each account's balance from the kept month sums and one month of its rows: the chart's
        // start must not add up every booking of the file.
        auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        if (!buchung)
            return 0.0;
        qint64 cents = 0;
        for (int id : ids)
            cents += toCents(buchung->GetSummeBisDatum(id, std::floor(tag) + 86399.0 / 86400.0));
        return double(cents) / 100.0;
    };
    q.empfaengerName = &abfragen::EmpfaengerName;
    q.kategorieName = &abfragen::KategorieName;
    q.erstesDatum = &abfragen::ErsteValuta;
    return q;
}

QLabel* Panel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
}

} // namespace

// Both texts go in with a single arg call. They are replaced in one step, so a percent sign inside
// the period's name cannot be taken for a place marker.
QString RecordLimitFrage(const QString& name, bool unten)
{
    return QStringLiteral("Die Anzahl der zurückgegebenen %1 ist zu groß. Dies führt zu Problemen in Bezug auf die "
                          "Verarbeitungsgeschwindigkeit. Möchten Sie die Ergebnismenge durch Umsetzung des Zeitraums verringern? "
                          "(Aktuell gewählter Zeitraum: %2)")
        .arg(unten ? QStringLiteral("Detaildatensätze") : QStringLiteral("Datensätze"), name);
}

TFrameAuswertung::TFrameAuswertung(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameAuswertung"));
    Aufbauen();
}

// Builds the widgets once. Which of them are seen is decided later by LoadBericht and the fill
// methods, so nothing here depends on a report. Upper and lower area share the free height 3 to 2.
void TFrameAuswertung::Aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 4);
    PanelUeberschrift = new QWidget(this);
    PanelUeberschrift->setObjectName(QStringLiteral("PanelUeberschrift"));
    auto* ul = new QHBoxLayout(PanelUeberschrift);
    lbUeberschrift = Panel(PanelUeberschrift, "lbUeberschrift");
    QFont f = lbUeberschrift->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    lbUeberschrift->setFont(f);
    ul->addWidget(lbUeberschrift);
    haupt->addWidget(PanelUeberschrift);

    // The selection bar.
    PanelAuswahl = new QWidget(this);
    PanelAuswahl->setObjectName(QStringLiteral("PanelAuswahl"));
    auto* al = new QHBoxLayout(PanelAuswahl);
    al->setContentsMargins(0, 0, 0, 0);
    pnlKonto = new QWidget(PanelAuswahl);
    pnlKonto->setObjectName(QStringLiteral("pnlKonto"));
    auto* kl = new QHBoxLayout(pnlKonto);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->addWidget(new QLabel(QStringLiteral("Konto:")));
    cmbKonto = new QComboBox(pnlKonto);
    cmbKonto->setObjectName(QStringLiteral("cmbKonto"));
    // Editable but with a read-only line: the user can only pick from the list, while
    // UpdateKontoAuswahl can still write a summary such as several account names that is no entry
    // of the list. The category box works the same way.
    cmbKonto->setEditable(true);
    cmbKonto->lineEdit()->setReadOnly(true);
    cmbKonto->setMinimumWidth(160);
    kl->addWidget(cmbKonto);
    al->addWidget(pnlKonto);
    al->addWidget(new QLabel(QStringLiteral("Zeitraum:")));
    ComboBoxZeitraum = new QComboBox(PanelAuswahl);
    ComboBoxZeitraum->setObjectName(QStringLiteral("ComboBoxZeitraum"));
    // An entry's position is the period code itself: UpdateZeitraumFelder reads currentIndex as
    // the code and LoadBericht sets it from the stored one. Entries must therefore stay complete
    // and in this order. Code 0 is no limit and 11 the freely entered period; only 0, 6 and 10
    // have texts of their own here.
    for (int c = 0; c <= 12; ++c)
        ComboBoxZeitraum->addItem(c == 0 ? QStringLiteral("Alle Einträge") : c == 6 ? QStringLiteral("Letzten 2 Monate")
                                                                      : c == 10 ? QStringLiteral("Letzten 2 Jahre")
                                                                                : ZeitraumName(c));
    al->addWidget(ComboBoxZeitraum);
    pnlZeitraumDetails = new QWidget(PanelAuswahl);
    pnlZeitraumDetails->setObjectName(QStringLiteral("pnlZeitraumDetails"));
    auto* zl = new QHBoxLayout(pnlZeitraumDetails);
    zl->setContentsMargins(0, 0, 0, 0);
    dfZeitraumVon = new TNewDateTimePicker(pnlZeitraumDetails);
    dfZeitraumVon->setObjectName(QStringLiteral("dfZeitraumVon"));
    dfZeitraumVon->SetShowCheckbox(true);
    dfZeitraumBis = new TNewDateTimePicker(pnlZeitraumDetails);
    dfZeitraumBis->setObjectName(QStringLiteral("dfZeitraumBis"));
    dfZeitraumBis->SetShowCheckbox(true);
    zl->addWidget(new QLabel(QStringLiteral("von:")));
    zl->addWidget(dfZeitraumVon);
    zl->addWidget(new QLabel(QStringLiteral("bis:")));
    zl->addWidget(dfZeitraumBis);
    al->addWidget(pnlZeitraumDetails);
    auto* katl = new QHBoxLayout;
    katl->addWidget(new QLabel(QStringLiteral("Kategorie:")));
    cmbKategorie = new QComboBox(PanelAuswahl);
    cmbKategorie->setObjectName(QStringLiteral("cmbKategorie"));
    cmbKategorie->setEditable(true);
    cmbKategorie->lineEdit()->setReadOnly(true);
    // KategorieGewaehlt goes by position: 0 clears the category filter, 1 opens the report's
    // settings.
    cmbKategorie->addItems({QStringLiteral("Alle"), QStringLiteral("Anpassen...")});
    cmbKategorie->setMinimumWidth(160);
    katl->addWidget(cmbKategorie);
    al->addLayout(katl);
    al->addStretch();
    haupt->addWidget(PanelAuswahl);
    PanelUU = new QWidget(this);
    PanelUU->setObjectName(QStringLiteral("PanelUU"));
    PanelUU->setFixedHeight(4);
    haupt->addWidget(PanelUU);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // setting the box while loading does not start another load.
    connect(ComboBoxZeitraum, &QComboBox::activated, this, [this](int i) { ZeitraumGewaehlt(i); });
    // Both date fields report through the same function with both dates, so the pair is judged
    // together whichever of them changed.
    const auto datum = [this](QObject*) { ZeitraumDatenGeaendert(dfZeitraumVon->Date(), dfZeitraumBis->Date()); };
    dfZeitraumVon->OnChange = datum;
    dfZeitraumBis->OnChange = datum;
    connect(cmbKonto, &QComboBox::activated, this, [this](int i) { KontoGewaehlt(cmbKonto->itemData(i).toInt()); });
    connect(cmbKategorie, &QComboBox::activated, this, [this](int i) { KategorieGewaehlt(i); });

    // The upper area.
    PanelOben = new QWidget(this);
    PanelOben->setObjectName(QStringLiteral("PanelOben"));
    auto* ol = new QVBoxLayout(PanelOben);
    ol->setContentsMargins(0, 0, 0, 0);
    PanelObenUeberschrift = Panel(PanelOben, "PanelObenUeberschrift");
    ol->addWidget(PanelObenUeberschrift);
    BevelOben = new QWidget(PanelOben);
    BevelOben->setObjectName(QStringLiteral("BevelOben"));
    BevelOben->setFixedHeight(1);
    BevelOben->setStyleSheet(QStringLiteral("background: #a0a0a0"));
    ol->addWidget(BevelOben);
    PanelObenTabChart = Panel(PanelOben, "PanelObenTabChart");
    PanelObenTabChart->setAlignment(Qt::AlignCenter);
    ol->addWidget(PanelObenTabChart);
    ChartOben = new QChartView(PanelOben);
    ChartOben->setObjectName(QStringLiteral("ChartOben"));
    ChartOben->setRenderHint(QPainter::Antialiasing);
    ChartOben->setMinimumHeight(220);
    ChartOben->setCursor(Qt::PointingHandCursor);
    // A chart view gets its mouse events through its viewport, so the filter for clicks goes
    // there. The filter for the legend, installed in FillChart, sits on the view itself, where the
    // resize events arrive.
    ChartOben->viewport()->installEventFilter(this);
    ol->addWidget(ChartOben, 1);
    ModellOben = new TErgebnisModell(this);
    DBGridOben = new QTableView(PanelOben);
    DBGridOben->setObjectName(QStringLiteral("DBGridOben"));
    DBGridOben->setModel(ModellOben);
    DBGridOben->setAlternatingRowColors(true);
    DBGridOben->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridOben->verticalHeader()->hide();
    DBGridOben->horizontalHeader()->setStretchLastSection(true);
    ol->addWidget(DBGridOben, 1);
    ModellBaum = new TKategorieBaumModell(this);
    TreeListOben = new QTreeView(PanelOben);
    TreeListOben->setObjectName(QStringLiteral("TreeListOben"));
    TreeListOben->setModel(ModellBaum);
    TreeListOben->setAlternatingRowColors(true);
    TreeListOben->header()->setStretchLastSection(false);
    // The first column takes whatever width the others leave; FillTree fits columns 1 to 3 to
    // their contents.
    TreeListOben->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ol->addWidget(TreeListOben, 1);
    haupt->addWidget(PanelOben, 3);
    connect(DBGridOben, &QTableView::clicked, this, &TFrameAuswertung::ObenKlick);
    connect(TreeListOben, &QTreeView::clicked, this, &TFrameAuswertung::ObenKlick);

    // The lower area.
    PanelUnten = new QWidget(this);
    PanelUnten->setObjectName(QStringLiteral("PanelUnten"));
    auto* unl = new QVBoxLayout(PanelUnten);
    unl->setContentsMargins(0, 0, 0, 0);
    PanelUntenUeberschrift = Panel(PanelUnten, "PanelUntenUeberschrift");
    PanelUntenUeberschrift->setText(QStringLiteral("Buchungen"));
    unl->addWidget(PanelUntenUeberschrift);
    PanelUntenTabChart = Panel(PanelUnten, "PanelUntenTabChart");
    PanelUntenTabChart->setAlignment(Qt::AlignCenter);
    unl->addWidget(PanelUntenTabChart);
    ModellUnten = new TErgebnisModell(this);
    DBGridUnten = new QTableView(PanelUnten);
    DBGridUnten->setObjectName(QStringLiteral("DBGridUnten"));
    DBGridUnten->setModel(ModellUnten);
    DBGridUnten->setAlternatingRowColors(true);
    DBGridUnten->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridUnten->verticalHeader()->hide();
    DBGridUnten->horizontalHeader()->setStretchLastSection(true);
    // The column widths follow the first rows: thousands of bookings can stand below, and measuring
    // every row's text took a third of the grid's time.
    DBGridUnten->horizontalHeader()->setResizeContentsPrecision(200);
    unl->addWidget(DBGridUnten, 1);
    haupt->addWidget(PanelUnten, 2);
    connect(DBGridUnten, &QTableView::doubleClicked, this, &TFrameAuswertung::UntenDoppelklick);

    FooterPanel = new QWidget(this);
    FooterPanel->setObjectName(QStringLiteral("FooterPanel"));
    auto* fl = new QHBoxLayout(FooterPanel);
    auto* analyse = new QLabel(QStringLiteral("<a href=\"1\">In die Finanz-Analyse wechseln</a>"), FooterPanel);
    analyse->setObjectName(QStringLiteral("lnkFinanzAnalyse"));
    auto* centre = new QLabel(QStringLiteral("<a href=\"2\">In das Buchungscenter wechseln</a>"), FooterPanel);
    centre->setObjectName(QStringLiteral("lnkBuchungscenter"));
    for (QLabel* l : {analyse, centre}) {
        fl->addWidget(l);
        // The link's href is the command code: linkActivated hands over "1" or "2", which is
        // turned into the number that is posted.
        connect(l, &QLabel::linkActivated, this, [](const QString& code) { shell::PostDeferredCommand(code.toInt(), QStringLiteral("-1")); });
    }
    fl->addStretch();
    haupt->addWidget(FooterPanel);
}

// A set Frage hook answers in place of the message box, so the frame can run without a dialog.
// Only a Yes counts as consent.
bool TFrameAuswertung::Bestaetigen(const QString& text)
{
    if (Frage)
        return Frage(text);
    return MsgBox(text, mtConfirmation, mbYesNo) == mrYes;
}

// Builds the filter for the given period code, which may differ from the stored one: narrower
// periods are tried this way without changing the report. The second Seek puts the shared object
// back on this report, because Lesen and the sum readers take their settings from it right after
// the call. A missing report is thrown, not returned as an empty filter, which would select too
// much.
TBerichtFilter TFrameAuswertung::Filter(int zeitraum)
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId))
        throw EDatenFehler("Bericht fehlt");
    TBerichtFilter filter;
    b->BuildFilterSqlZeitraum(m_berichtId, zeitraum, filter);
    m_filter = filter.sql;
    b->Seek(m_berichtId);
    return filter;
}

// Filter has to run first, as it is what places the report object on the right record for the
// getters. The second grouping is a parameter because the upper area asks for groups only, where
// the lower one asks for the stored grouping.
TErgebnis TFrameAuswertung::Lesen(int horizontal2, int zeitraum)
{
    const TBerichtFilter filter = Filter(zeitraum);
    TDzoBerichte* b = Berichte();
    // The result is copied at once: the report object keeps one result for all hosts.
    return TErgebnis::Kopie(b->QtBericht(filter, b->GetVertikal(), b->GetBetragEinAus(), horizontal2, b->GetHorizontal()));
}

// Gives one row per day and account in one of two ways: from the kept running balances when the
// filter allows it, otherwise from the grouping query at the end. Both serve the same chart, so
// the rows built here by hand carry the columns that it reads.
TErgebnis TFrameAuswertung::LeseTagesSummen(int zeitraum)
{
    const TBerichtFilter filter = Filter(zeitraum);
    TDzoBerichte* b = Berichte();
    // The balance lines draw a point for each account's day: a row for each day and account gives
    // them, where one for each booking would read and draw every booking of the period.
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    // The running balances are kept by value day and without any other condition. A report by
    // booking date (GetDatum 0), with a filter beyond accounts and period, or restricted to one
    // sign of the amounts therefore goes to the query.
    if (filter.nurKontenUndValuta && b->GetDatum() != 0 && b->GetBetragEinAus() > 1 && ObjUser().GetSaldoBerechnung() && buchung) {
        // Over nothing but accounts and a period of value days the kept running balances answer: a few
        // index steps per day instead of every booking of the period.
        TErgebnis e;
        e.spalten = {QStringLiteral("Datum"), QStringLiteral("KontoID"), QStringLiteral("SumBetragEUR"), QStringLiteral("Einnahmen"),
                     QStringLiteral("Ausgaben")};
        // Without either bound the range is opened to plus and minus ten million days, far beyond
        // real day numbers.
        const bool zeitraum = filter.valutaVon != 0 || filter.valutaBis != 0;
        const double von = zeitraum ? filter.valutaVon : -1e7, bis = zeitraum ? filter.valutaBis : 1e7;
        bool vollstaendig = true;
        for (int konto : abfragen::KontenOhnePunkte()) {
            if (!filter.alleKonten && !filter.konten.contains(konto))
                continue;
            std::int64_t vorher = 0, kursiv = 0;
            QList<TDzoBuchung::TTagesStand> tage;
            try {
                vollstaendig = buchung->GetTagesStaende(konto, von, bis, filter.splittTeile, vorher, tage);
            } catch (const std::exception& ex) {
                // A file without the indexes (read-only, not migrated) gets the grouping query.
                LogException(ex, QStringLiteral("Kontosaldenverlauf"));
                vollstaendig = false;
            }
            // One account without day balances makes the whole attempt void: the rows gathered so
            // far are dropped and the query answers for all accounts, so the two sources are never
            // mixed in one result.
            if (!vollstaendig)
                break;
            // Turns balances into daily changes. Real is the balance at the day's end, while
            // Kursiv is the day's own amount and is added up along the way. From 10000 cents
            // before, a day with Real 12000 and Kursiv 500 stands at 12500 and gives 25.00 as
            // income; the next with Real 9000 and Kursiv 0 stands at 9500 and gives -30.00, with
            // 30.00 as expense. The values must follow the order of e.spalten.
            for (const TDzoBuchung::TTagesStand& t : tage) {
                const std::int64_t stand = t.Real + (kursiv += t.Kursiv);
                const std::int64_t c = stand - vorher;
                e.zeilen.push_back({std::floor(t.Tag), konto, double(c) / 100.0, c > 0 ? double(c) / 100.0 : 0.0, c < 0 ? double(-c) / 100.0 : 0.0});
                vorher = stand;
            }
        }
        if (vollstaendig) {
            // The rows were gathered account by account. They are put into day order, and within a
            // day by account id.
            std::stable_sort(e.zeilen.begin(), e.zeilen.end(), [](const QVariantList& x, const QVariantList& y) {
                return x[0].toDouble() < y[0].toDouble() || (x[0].toDouble() == y[0].toDouble() && x[1].toInt() < y[1].toInt());
            });
            b->Seek(m_berichtId);
            return e;
        }
        b->Seek(m_berichtId);
    }
    return abfragen::KontoVerlauf(filter, b->GetDatum() != 0, b->GetBetragEinAus() > 1);
}

// Reads one sum per category for the tree. Where the lower grid will list single bookings, the
// same query also counts them for this period and the narrower ones, and the counts are kept.
// ZaehleUnten and ZaehleKette then answer from memory instead of reading the bookings again.
TErgebnis TFrameAuswertung::LeseBaumSummen(int zeitraum)
{
    const TBerichtFilter filter = Filter(zeitraum);
    TDzoBerichte* b = Berichte();
    // Groupings 2 to 6 stand for the category trees 1 to 5.
    const int baum = b->GetHorizontal() - 1;
    const bool mitVorzeichen = b->GetBetragEinAus() > 1;
    // The lower grid lists these bookings: the narrower periods it may need are counted on the way.
    const QList<int> kette = m_host == 1 && b->GetDetailBerichtArt() == 1 && b->GetHorizontal2() == 1 ? Kette(zeitraum) : QList<int>();
    QStringList summen;
    QList<entities::TBoundValue> werte;
    const bool mitKette = KettenSummen(zeitraum, kette, summen, werte);
    b->Seek(m_berichtId);
    const bool ohneDatumsIndex = !filter.sql.isEmpty() && abfragen::HaeltAlleBuchungen(filter.valutaVon, filter.valutaBis);
    TErgebnis e = abfragen::BaumSummen(filter, baum, mitVorzeichen, ohneDatumsIndex, mitKette ? summen : QStringList(),
                                       mitKette ? werte : QList<entities::TBoundValue>());
    // Each row holds the number of bookings of its category, so the rows' sum is the count for the
    // period: 40, 25 and 10 make 75. The columns Kette0, Kette1 and so on are added up in the same
    // way; their number is the position in the chain, as KettenSummen named them.
    int anzahl = 0;
    QList<int> jeKette(kette.size(), 0);
    for (int r = 0; r < e.Anzahl(); ++r) {
        anzahl += e.Wert(r, QStringLiteral("Anzahl")).toInt();
        for (qsizetype i = 0; mitKette && i < kette.size(); ++i)
            jeKette[i] += e.Wert(r, QStringLiteral("Kette%1").arg(i)).toInt();
    }
    m_gezaehlt = {zeitraum, anzahl};
    if (mitKette)
        m_kette = {zeitraum, jeKette};
    return e;
}

// Shows the record the report object stands on at the time of the call, so a caller has to seek it
// first. The host kind decides the frame around the result: 1 is the full evaluation with its
// selection bar, 2 a start-page block, and the others are reduced views. Calling it again on the
// same frame is the normal way to reload.
void TFrameAuswertung::LoadBericht(int hostArt)
{
    TDzoBerichte* b = Berichte();
    if (!b)
        return;
    m_host = hostArt;
    m_berichtId = b->GetID();
    m_zeitraum = b->GetZeitraum();
    const int typ = b->GetBerichtTyp();
    const int form = b->GetBerichtForm();
    m_chartBild = form == 1 ? 1 : form == 2 ? 2 : form == 3 ? 4 : 0;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Hintergrund());
    setPalette(pal);
    setAutoFillBackground(true);
    {
        const QSignalBlocker sperre(ComboBoxZeitraum);
        ComboBoxZeitraum->setCurrentIndex(std::clamp(m_zeitraum, 0, 12));
    }
    // Reads the period from the box, so the box has to be set before.
    UpdateZeitraumFelder();
    // The bar's choices are filled once per showing: here when the bar already shows, else below for host 1.
    const bool leisteGefuellt = PanelAuswahl->isVisibleTo(this);
    // The question is put relative to the frame, so the bar counts as showing even while the frame
    // itself is not yet on screen. A newly built frame thus fills its choices here, and the switch
    // below does not do it a second time.
    if (leisteGefuellt) {
        UpdateKontoAuswahl();
        UpdateKategorieAuswahl();
    }
    // A special view of an earlier showing gives way to the standard one.
    if (auto* sonder = PanelOben->findChild<QWidget*>(QStringLiteral("Sonderansicht"), Qt::FindDirectChildrenOnly))
        sonder->setVisible(typ >= 20 && typ <= 28);
    // Types 20 to 28 have pages of their own and take no part in the standard queries. The method
    // ends here for them, but the hook after loading still runs.
    if (typ >= 20 && typ <= 28) {
        Sonderansicht(typ);
        if (NachDemLaden)
            NachDemLaden();
        return;
    }
    ShowStandardAuswertung();
    b->Seek(m_berichtId);
    QFont fett = PanelObenUeberschrift->font();
    fett.setBold(true);
    PanelObenUeberschrift->setFont(fett);
    BevelOben->show();
    // This comes after the fill because FillChart puts a new chart into the view every time: a
    // legend hidden earlier would be gone with the old chart. Only host 1 keeps the legend as the
    // report has it. The panels are set in each case again, since an earlier load may have left
    // them in another state.
    switch (hostArt) {
    case 1:
        FooterPanel->hide();
        PanelUeberschrift->show();
        PanelAuswahl->show();
        PanelUU->show();
        PanelObenUeberschrift->show();
        if (!leisteGefuellt) {
            UpdateKontoAuswahl();
            UpdateKategorieAuswahl();
        }
        break;
    case 2: {
        FooterPanel->setVisible(!m_footerAus);
        PanelUeberschrift->hide();
        PanelAuswahl->hide();
        PanelUU->hide();
        PanelObenUeberschrift->show();
        fett.setBold(false);
        PanelObenUeberschrift->setFont(fett);
        BevelOben->hide();
        if (ChartOben->chart())
            ChartOben->chart()->legend()->hide();
        DBGridOben->setCursor(Qt::PointingHandCursor);
        TreeListOben->setCursor(Qt::PointingHandCursor);
        break;
    }
    case 3:
        FooterPanel->hide();
        PanelUeberschrift->hide();
        PanelAuswahl->hide();
        PanelUU->hide();
        PanelObenUeberschrift->show();
        if (ChartOben->chart())
            ChartOben->chart()->legend()->hide();
        break;
    default:
        PanelUeberschrift->hide();
        PanelAuswahl->hide();
        PanelUU->show();
        PanelObenUeberschrift->hide();
        if (ChartOben->chart())
            ChartOben->chart()->legend()->hide();
        break;
    }
    // Runs last, when the visibility of the panels is final and GetPanelHeight gives the height
    // for this report.
    if (NachDemLaden)
        NachDemLaden();
}

// Clears away both standard areas and leaves the upper panel to the page that the registered
// service builds in it. LoadBericht finds that page again only by the object name Sonderansicht
// among the panel's direct children, and hides it when a standard report follows. Without a
// service, a text with the report type takes the page's place.
void TFrameAuswertung::Sonderansicht(int typ)
{
    TDzoBerichte* b = Berichte();
    PanelUeberschrift->show();
    lbUeberschrift->setText(b->GetBerichtTitel());
    FooterPanel->hide();
    PanelAuswahl->hide();
    PanelUU->hide();
    PanelObenUeberschrift->hide();
    ChartOben->hide();
    DBGridOben->hide();
    TreeListOben->hide();
    DBGridUnten->hide();
    PanelUnten->hide();
    // The asset overview, payment lists, comparisons and closings come with their own pages.
    const auto& sonder = AuswertungsDienste().Sonderansicht;
    if (!sonder) {
        PanelObenTabChart->setText(shell::kNichtVerfuegbar + QStringLiteral("Auswertung (Berichtstyp %1)").arg(typ));
        PanelObenTabChart->show();
        return;
    }
    PanelObenTabChart->hide();
    sonder(this, PanelOben, m_berichtId, typ);
}

// Puts the same text in the place of both areas. The lower panel itself is neither shown nor
// hidden here; the callers settle that by host and report.
void TFrameAuswertung::Leer(const QString& text)
{
    ChartOben->hide();
    DBGridOben->hide();
    TreeListOben->hide();
    DBGridUnten->hide();
    PanelObenTabChart->setText(text);
    PanelObenTabChart->show();
    PanelUntenTabChart->setText(text);
    PanelUntenTabChart->show();
}

// Reads the upper result, shows it, then fills the lower grid. A failed or empty read ends the
// method with a text. Failures while filling are caught for each area separately, so a fault above
// does not keep the lower grid from being tried.
void TFrameAuswertung::ShowStandardAuswertung()
{
    TDzoBerichte* b = Berichte();
    lbUeberschrift->setText(b->GetBerichtTitel());
    QString beschreibung = b->GetBerichtBeschreibung();
    if (m_berichtId == 10)
        b->GetFilterBeschreibung(m_berichtId, m_host == 3 ? 2 : 1, beschreibung);
    b->Seek(m_berichtId);
    PanelObenUeberschrift->setText(beschreibung);
    const QColor farbe = m_host == 2 && m_hostFarbe.isValid() ? m_hostFarbe : Hintergrund();
    PanelObenUeberschrift->setStyleSheet(QStringLiteral("background: %1").arg(farbe.name()));
    // The settings are copied before any query can move the shared object. The form is 0 for a
    // table or tree, 1 for bars, 2 for a pie, 3 for lines. The grouping h is 0 for accounts, 1 for
    // payees, 2 to 6 for the category trees and 7 upwards for dates, with 9 by month and 10 by
    // year. The second grouping h2 is 0 for none, 1 for single bookings, 2 for payees and 3 to 7
    // for categories. A detail kind of 1 asks for the lower grid.
    const int h = b->GetHorizontal(), h2 = b->GetHorizontal2(), form = b->GetBerichtForm(), detail = b->GetDetailBerichtArt();
    // Groups only above; the stored second grouping goes to the query, the row keeps it.
    const int h2Oben = (h < 7 && h2 == 1) ? 0 : h2;
    // The kept counts are valid only for the filter they were made with. The report may have
    // changed since the last load while the period code stayed the same, so they are dropped; -1
    // matches no period code.
    m_gezaehlt = {-1, 0};
    m_kette = {-1, {}};
    try {
        // The two shorter ways apply only where their sums give the same picture as the report
        // query: the tree, and the line chart over days. A vertical split, a filter on the
        // booking's amount or report type 29 needs the full query.
        if (form == 0 && h >= 2 && h <= 6 && b->GetVertikal() == 0 && !b->GetBetragFilterBuchung() && b->GetBerichtTyp() != 29)
            m_oben = LeseBaumSummen(m_zeitraum);
        else if (form == 3 && h == 7 && h2 == 1 && b->GetVertikal() == 0 && !b->GetBetragFilterBuchung() && b->GetBerichtTyp() != 29
                 && (b->GetSort().trimmed().isEmpty() || b->GetSort().trimmed().startsWith(QLatin1Char('('))))
            m_oben = LeseTagesSummen(m_zeitraum);
        else
            m_oben = Lesen(h2Oben, m_zeitraum);
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("FrameAuswertung.LoadBericht"));
        Leer(kFehler);
        // The message also stands in the lower panel, which is shown only where this report would
        // have had a lower grid.
        PanelUnten->setVisible(m_host == 1 && detail == 1);
        return;
    }
    if (m_oben.Anzahl() == 0) {
        Leer(kKeineDaten);
        PanelUnten->setVisible(m_host == 1 && detail == 1);
        return;
    }
    PanelObenTabChart->clear();
    PanelObenTabChart->hide();
    PanelUntenTabChart->clear();
    PanelUntenTabChart->hide();
    try {
        // A chart is drawn for any form but 0, whatever the grouping. Tables over categories
        // become a tree, those over accounts, payees or dates a grid.
        if (form != 0)
            FillChart();
        else if (h >= 2 && h <= 6)
            FillTree();
        else
            FillGridOben();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("FrameAuswertung.FillOben"));
        Leer(kFehler);
    }
    if (m_host == 1 && detail == 1) {
        // The caption is set anew on each load because FillGridUnten appends the narrowed period
        // to it; otherwise the additions would pile up. The lower grid comes second for a reason
        // too: it starts from m_zeitraum, which FillGridOben may just have narrowed.
        PanelUntenUeberschrift->setText(QStringLiteral("Sehen Sie hier die zugehörige Datenmenge"));
        PanelUnten->show();
        try {
            FillGridUnten();
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("FrameAuswertung.FillUnten"));
            DBGridUnten->hide();
            PanelUntenTabChart->setText(kFehler);
            PanelUntenTabChart->show();
        }
    } else {
        PanelUnten->hide();
    }
}

// Fills the upper table. The columns follow the two groupings: one for the first, those of the
// second where dates lead, and the amount at the end.
void TFrameAuswertung::FillGridOben()
{
    TDzoBerichte* b = Berichte();
    const int h = b->GetHorizontal(), h2 = b->GetHorizontal2();
    const int vorher = m_zeitraum;
    // A result that is too large can be exchanged for one over a shorter period after a question
    // to the user. The reader passed here applies the same rule for the second grouping as
    // ShowStandardAuswertung, so that the new result has the same shape as the first.
    m_zeitraum = CheckRecordLimit(
        m_oben, m_zeitraum, [this](const QString& n) { return Bestaetigen(RecordLimitFrage(n, false)); },
        [&](int z) { return Lesen((h < 7 && h2 == 1) ? 0 : h2, z); });
    // Box and date fields follow the period that is really shown. The report's stored period is
    // left as it is, so the narrowing lasts only until the next load.
    if (m_zeitraum != vorher) {
        const QSignalBlocker sperre(ComboBoxZeitraum);
        ComboBoxZeitraum->setCurrentIndex(m_zeitraum);
        UpdateZeitraumFelder();
    }
    Braucht(m_oben, {"SumBetragEUR"});
    QList<TErgebnisSpalte> sp;
    TSpaltenArt datum = h == 9 ? TSpaltenArt::Monat : h == 10 ? TSpaltenArt::Jahr : TSpaltenArt::Datum;
    if (h == 0)
        sp << TErgebnisSpalte{QStringLiteral("Inhaberkontoname"), QStringLiteral("Konto"), TSpaltenArt::Text};
    else if (h == 1)
        sp << TErgebnisSpalte{QStringLiteral("Empfaenger"), QStringLiteral("Empfänger"), TSpaltenArt::Text};
    else {
        sp << TErgebnisSpalte{QStringLiteral("Datum"), QStringLiteral("Datum"), datum};
        if (h2 == 1)
            sp << TErgebnisSpalte{QStringLiteral("Empfaenger"), QStringLiteral("Empfänger"), TSpaltenArt::Text}
               << TErgebnisSpalte{QStringLiteral("Inhaberkontoname"), QStringLiteral("Konto"), TSpaltenArt::Text}
               << TErgebnisSpalte{QStringLiteral("Kategorie1"), QStringLiteral("Kategorie"), TSpaltenArt::Text};
        else if (h2 == 2)
            sp << TErgebnisSpalte{QStringLiteral("Empfaenger"), QStringLiteral("Empfänger"), TSpaltenArt::Text};
        else if (h2 >= 3 && h2 <= 7)
            sp << TErgebnisSpalte{QStringLiteral("Kategorie%1").arg(h2 - 2), QStringLiteral("Kategorie"), TSpaltenArt::Text};
    }
    sp << TErgebnisSpalte{QStringLiteral("SumBetragEUR"), QStringLiteral("Betrag"), TSpaltenArt::Betrag};
    ModellOben->Setze(m_oben, sp, h >= 7 ? QStringLiteral("SumBetragEUR") : QString());
    // Accounts and payees are ordered by their name column in the report's direction. Dates split
    // by categories are gathered under one head per date instead, with the text made for day,
    // month or year.
    if (h <= 1)
        ModellOben->Sortieren(sp.first().feld, b->GetBerichtSort());
    else if (h >= 7 && h != 8 && h2 >= 3 && h2 <= 7)
        ModellOben->Gruppieren(QStringLiteral("Datum"), [h](const QVariant& v) { return WerteGruppenText(h, v); });
    DBGridOben->resizeColumnsToContents();
    ChartOben->hide();
    TreeListOben->hide();
    DBGridOben->show();
    BevelOben->hide();
}

// Joins the tree's categories with the sums in m_oben. The categories come from their own list, so
// that one without bookings can have a row as well, depending on m_nurVerwendet.
void TFrameAuswertung::FillTree()
{
    TDzoBerichte* b = Berichte();
    const int baum = b->GetHorizontal() - 1;
    Braucht(m_oben, {"SumBetragEUR", "Einnahmen", "Ausgaben"});
    QList<TKategorieQuelle> kategorien;
    for (const auto& [id, name] : abfragen::KategorienNachName(baum))
        kategorien.append({id, -1, name});
    // Categories without a sort id keep -1.
    const QHash<int, int> sortier = abfragen::SortierIds(baum);
    for (TKategorieQuelle& k : kategorien)
        k.sortierId = sortier.value(k.id, -1);
    const bool keine = KeineZeile(baum, b->GetKategorie1());
    TKategorieBaumDaten daten = BaueKategorieBaum(kategorien, m_oben, baum, keine, m_aufsummierung, m_nurVerwendet);
    // Sorted before the handover: the data is moved into the model and must not be used here
    // afterwards.
    SortiereKategorieBaum(daten, b->GetBerichtSort());
    ModellBaum->Setze(std::move(daten));
    TreeListOben->expandAll();
    TreeListOben->resizeColumnToContents(1);
    TreeListOben->resizeColumnToContents(2);
    TreeListOben->resizeColumnToContents(3);
    ChartOben->hide();
    DBGridOben->hide();
    TreeListOben->show();
    BevelOben->hide();
}

// The first column is the upper grouping, and FillGridUnten sorts by it, so it has to stay in
// front. For single bookings the remaining ones of date, payee, account and category follow,
// without the one that already leads. Payees (h 1) with single bookings give payee, date, account,
// category, amount.
QList<TErgebnisSpalte> TFrameAuswertung::SpaltenUnten() const
{
    TDzoBerichte* b = Berichte();
    const int h = b->GetHorizontal(), h2 = b->GetHorizontal2();
    QList<TErgebnisSpalte> sp;
    const TErgebnisSpalte datum{QStringLiteral("Datum"), QStringLiteral("Datum"), TSpaltenArt::Datum},
        empf{QStringLiteral("Empfaenger"), QStringLiteral("Empfänger"), TSpaltenArt::Text},
        konto{QStringLiteral("Inhaberkontoname"), QStringLiteral("Konto"), TSpaltenArt::Text};
    if (h == 0)
        sp << konto;
    else if (h == 1)
        sp << empf;
    else if (h <= 6)
        sp << TErgebnisSpalte{QStringLiteral("Kategorie%1").arg(h - 1), QStringLiteral("Kategorie"), TSpaltenArt::Text};
    else
        sp << TErgebnisSpalte{QStringLiteral("Datum"), QStringLiteral("Datum"), h == 9 ? TSpaltenArt::Monat : h == 10 ? TSpaltenArt::Jahr : TSpaltenArt::Datum};
    if (h2 == 1) {
        if (h <= 6)
            sp << datum;
        if (h != 1)
            sp << empf;
        if (h != 0)
            sp << konto;
        if (h != 2)
            sp << TErgebnisSpalte{QStringLiteral("Kategorie1"), QStringLiteral("Kategorie"), TSpaltenArt::Text};
    } else if (h >= 7 && h2 == 2) {
        sp << empf;
    } else if (h >= 7 && h2 >= 3 && h2 <= 7) {
        sp << TErgebnisSpalte{QStringLiteral("Kategorie%1").arg(h2 - 2), QStringLiteral("Kategorie"), TSpaltenArt::Text};
    }
    sp << TErgebnisSpalte{QStringLiteral("SumBetragEUR"), QStringLiteral("Betrag"), TSpaltenArt::Betrag};
    return sp;
}

// Reads and shows the rows behind the upper result. A period shortened here applies to the lower
// grid alone: m_zeitraum stays, and the caption names the difference.
void TFrameAuswertung::FillGridUnten()
{
    TDzoBerichte* b = Berichte();
    const int h2 = b->GetHorizontal2(), h = b->GetHorizontal();
    const int vorher = m_zeitraum;
    int start = m_zeitraum;
    bool gefragt = false;
    // Bookings one by one: the narrowing is decided on counts, and only the chosen period is read.
    if (h2 == 1 && !b->GetBetragFilterBuchung()) {
        int n = ZaehleUnten(start);
        if (n > kRecordLimit) {
            gefragt = true;
            // On consent the chain is walked from wide to narrow until a count is within the
            // limit. If the first two periods are still too large and the third fits, the third is
            // read. If none fits, the last and narrowest one is taken. On refusal the start period
            // is read in full.
            if (Bestaetigen(RecordLimitFrage(ZeitraumName(start), true))) {
                const QList<int> kette = Kette(start);
                const QList<int> anzahl = ZaehleKette(start, kette);
                for (qsizetype i = 0; i < kette.size() && n > kRecordLimit; ++i) {
                    start = kette[i];
                    n = anzahl[i];
                }
            }
        }
    }
    TErgebnis unten = Lesen(h2, start);
    // Once the question has been put on the counts it is not put again on the rows, whichever way
    // it was answered. Results that were not counted beforehand, such as grouped ones, are checked
    // here after reading.
    const int z = gefragt ? start
                          : CheckRecordLimit(
                                unten, start, [this](const QString& n) { return Bestaetigen(RecordLimitFrage(n, true)); },
                                [&](int code) { return Lesen(h2, code); });
    if (z != vorher)
        PanelUntenUeberschrift->setText(PanelUntenUeberschrift->text() + QStringLiteral(" (Zeitraum: ") + ZeitraumName(z) + QLatin1Char(')'));
    Braucht(unten, {"SumBetragEUR"});
    const QList<TErgebnisSpalte> sp = SpaltenUnten();
    ModellUnten->Setze(unten, sp, h < 7 ? QStringLiteral("SumBetragEUR") : QString());
    if (h <= 6) {
        ModellUnten->Sortieren(sp.first().feld, b->GetBerichtSort());
    } else if (h2 >= 3 && h2 <= 7) {
        // Each date group under one head: the rows go by date, newest first with the second direction.
        ModellUnten->Sortieren(QStringLiteral("Datum"), b->GetBerichtSort() == 2 ? 2 : 1);
        ModellUnten->Gruppieren(QStringLiteral("Datum"), [h](const QVariant& v) { return WerteGruppenText(h, v); });
    }
    DBGridUnten->resizeColumnsToContents();
    DBGridUnten->show();
}

// The count that LeseBaumSummen kept is used when it belongs to this period; otherwise a counting
// query runs. A missing report gives 0, which raises no question and leads on to Lesen, where the
// failure is thrown.
int TFrameAuswertung::ZaehleUnten(int zeitraum)
{
    if (m_gezaehlt.first == zeitraum)
        return m_gezaehlt.second;
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId))
        return 0;
    TBerichtFilter filter;
    b->BuildFilterSqlZeitraum(m_berichtId, zeitraum, filter);
    b->Seek(m_berichtId);
    return abfragen::ZaehleBuchungen(filter);
}

// Lists the periods narrower than the given one, which is not itself part of the list. If A
// narrows to B, B to C and C to nothing (a negative code), the result is B, C. The test for a code
// already in the list ends the loop should the steps ever lead in a circle.
QList<int> TFrameAuswertung::Kette(int zeitraum)
{
    QList<int> kette;
    for (int enger = ZeitraumEnger(zeitraum); enger >= 0 && !kette.contains(enger); enger = ZeitraumEnger(enger))
        kette << enger;
    return kette;
}

// Prepares one counting column per period of the chain, so that a single pass over the wider
// period's bookings counts them all. Returns false and leaves both output lists untouched when
// that is not possible; callers then count in another way.
bool TFrameAuswertung::KettenSummen(int zeitraum, const QList<int>& kette, QStringList& summen, QList<entities::TBoundValue>& werte)
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId))
        return false;
    const int datum = b->GetDatum();
    const QString spalte = datum == 0 ? QStringLiteral("Buchung.Buchungsdatum") : QStringLiteral("Buchung.Valuta");
    // The day bounds [von, bis) of a period code as the condition has them.
    const auto grenzen = [&](int code) {
        if (code == 0)
            return std::make_pair(-1e300, 1e300);
        const double von = code == 11 ? b->GetDatumMin() : ZeitraumDatum(code, true), bis = code == 11 ? b->GetDatumMax() : ZeitraumDatum(code, false);
        // The upper bound is the start of the following day. A period ending on day 45031 gets the
        // bound 45032, so a booking at 45031.75 is still inside, as is one without a time.
        return std::make_pair(std::floor(von), std::floor(bis) + 1);
    };
    const auto [von0, bis0] = grenzen(zeitraum);
    if ((datum != 0 && datum != 1) || kette.isEmpty())
        return false;
    // All or nothing: a period of the chain outside the counted one leaves no sums (and no values
    // to bind) behind.
    QStringList neueSummen;
    QList<entities::TBoundValue> neueWerte;
    for (qsizetype i = 0; i < kette.size(); ++i) {
        const auto [von, bis] = grenzen(kette[i]);
        // A pass over the wider period never sees bookings outside it, so a period reaching beyond
        // it would be counted too low. With [45000, 45032) outside and [45010, 45040) inside,
        // 45040 lies past 45032 and the whole attempt is given up.
        if (von < von0 || bis > bis0)
            return false;
        // Position 0 over value days gives Sum(CASE WHEN Buchung.Valuta >= :kv0 AND Buchung.Valuta
        // < :kb0 THEN 1 ELSE 0 END) AS Kette0. The parameter names must match the values bound
        // below, and the column name is the one LeseBaumSummen reads.
        neueSummen << QStringLiteral("Sum(CASE WHEN %1 >= :kv%2 AND %1 < :kb%2 THEN 1 ELSE 0 END) AS Kette%2").arg(spalte).arg(i);
        neueWerte << entities::BindFloat(QStringLiteral("kv%1").arg(i), von) << entities::BindFloat(QStringLiteral("kb%1").arg(i), bis);
    }
    summen << neueSummen;
    werte << neueWerte;
    return true;
}

// Returns the counts in the order of the chain, from the cheapest source at hand: those kept by
// LeseBaumSummen, one common pass, or a query for each period. An empty chain gives an empty list.
QList<int> TFrameAuswertung::ZaehleKette(int zeitraum, const QList<int>& kette)
{
    if (m_kette.first == zeitraum && m_kette.second.size() == kette.size())
        return m_kette.second;
    TDzoBerichte* b = Berichte();
    QStringList summen;
    QList<entities::TBoundValue> werte;
    QList<int> anzahl;
    if (!KettenSummen(zeitraum, kette, summen, werte)) {
        for (int code : kette)
            anzahl << ZaehleUnten(code);
        return anzahl;
    }
    // Periods inside the one counted: all counted in one pass over its bookings.
    TBerichtFilter filter;
    // The report object is known to exist at this point, as KettenSummen returns false without it.
    // It has also placed it on this report.
    b->BuildFilterSqlZeitraum(m_berichtId, zeitraum, filter);
    b->Seek(m_berichtId);
    return abfragen::ZaehleJe(filter, summen, werte);
}

// Copies the settings, lets BaueChart turn the result into series, and draws them as a pie, as
// bars or as lines and areas. The legend comes after the series, since its entries exist only with
// them. The finished chart replaces the old one in the view at the very end, so a failure on the
// way leaves the previous chart in place.
void TFrameAuswertung::FillChart()
{
    TDzoBerichte* b = Berichte();
    Braucht(m_oben, {"SumBetragEUR"});
    TChartEinstellungen e;
    e.form = b->GetBerichtForm();
    e.horizontal = b->GetHorizontal();
    e.horizontal2 = b->GetHorizontal2();
    e.betragEinAus = b->GetBetragEinAus();
    e.zeitraum = m_zeitraum;
    e.datumMin = b->GetDatumMin();
    e.datumMax = b->GetDatumMax();
    e.konto = b->GetKonto();
    e.empfaenger = b->GetEmpfaenger();
    for (int n = 1; n <= 5; ++n)
        e.kategorie[size_t(n - 1)] = b->GetKategorie(n);
    e.gesamtverlauf = b->GetGesamtverlauf();
    e.restsumme = b->GetRestsumme();
    e.sort = b->GetBerichtSort();
    e.gestuft = b->GetGestuft();
    const int legende = b->GetDiagrammLegende(), position = b->GetLegendePosition();
    // The legend lists the series of a chart over time split by a second grouping, else the points.
    const bool legendePunkte = legende <= 6 && !(e.horizontal2 != 0 && e.horizontal > 6);
    const bool dreiD = b->Getb3D(), linien = b->GetLinienanzeigen();
    Serien = BaueChart(e, m_oben, ChartQuellen());
    // One bar series whose legend lists its points: a set per point, stacked on its own place, so
    // each bar has its point's colour and its own legend entry.
    const bool balkenJePunkt = e.form == 1 && legendePunkte && Serien.size() == 1;

    auto* chart = px::controls::NeuesDiagramm();
    chart->setBackgroundBrush(Hintergrund());
    chart->setAnimationOptions(QChart::NoAnimation);
    const bool zeit = e.horizontal >= 7;
    const int marks = b->GetMarks();
    QFont marksFont = font();
    marksFont.setPointSize(7);
    if (e.form == 2) {
        auto* pie = new QPieSeries;
        for (const TChartSerie& s : Serien)
            for (const TChartPunkt& p : s.punkte) {
                // A slice's size is the amount without its sign: -120.50 is drawn as large as
                // 120.50.
                QPieSlice* slice = pie->append(p.label, std::fabs(p.wert));
                slice->setColor(p.farbe);
                // The slice just appended has the index count - 1. With marks at 3 the slices 0,
                // 3, 6 and so on carry a label.
                if (marks > 0 && (pie->count() - 1) % marks == 0) {
                    slice->setLabelVisible(true);
                    slice->setLabelFont(marksFont);
                }
            }
        connect(pie, &QPieSeries::clicked, this, [this](QPieSlice* slice) { ChartPunktKlick(slice->label(), 0); });
        chart->addSeries(pie);
        // A pie's legend lists its points in the chosen style; the slices keep their labels for the clicks.
        QList<TChartPunkt> punkte;
        for (const TChartSerie& s : Serien)
            punkte << s.punkte;
        const QStringList texte = LegendenTexte(e, punkte, legende);
        // The markers are available only after the pie has been added to the chart. They stand in
        // the order of the slices, so texts and markers are paired by index.
        const QList<QLegendMarker*> eintraege = chart->legend()->markers(pie);
        for (qsizetype i = 0; i < eintraege.size() && i < texte.size(); ++i)
            eintraege[i]->setLabel(texte[i]);
    } else if (e.form == 1) {
        // Bars over time split by payees or categories stand on each other, one bar for each period:
        // side by side, the dozens of series left each of them a hairline.
        const bool stapel = zeit && e.horizontal2 >= 2 && e.horizontal2 <= 7;
        QAbstractBarSeries* bars = balkenJePunkt || stapel ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries) : new QBarSeries;
        QStringList kategorien;
        QList<double> xs;
        // Gathers the places on the axis from all series, in the order in which they first appear,
        // because a series may lack points that another has. The lists xs and kategorien run in
        // parallel: entry i of both belongs to bar i.
        for (const TChartSerie& s : Serien)
            for (const TChartPunkt& p : s.punkte)
                if (!xs.contains(p.x)) {
                    xs << p.x;
                    kategorien << p.label;
                }
        if (balkenJePunkt) {
            const QList<TChartPunkt>& punkte = Serien.front().punkte;
            // One text per point is relied on here, as the texts are taken by the point's index.
            const QStringList texte = LegendenTexte(e, punkte, legende);
            for (qsizetype i = 0; i < punkte.size(); ++i) {
                const TChartPunkt& p = punkte[i];
                auto* set = new QBarSet(texte[i]);
                set->setColor(p.farbe);
                // Each set has its value at its own place and 0 everywhere else. Values 10, 20 and
                // 30 give the sets 10 0 0, 0 20 0 and 0 0 30; stacked, they look like three plain
                // bars of full width. Side by side each would have only a third of the width.
                for (double x : xs)
                    *set << (p.x == x ? p.wert : 0.0);
                bars->append(set);
            }
        } else {
            for (const TChartSerie& s : Serien) {
                auto* set = new QBarSet(s.titel);
                set->setColor(s.farbe);
                for (double x : xs) {
                    // A series without a point at this place gets 0, so all sets have one value
                    // per category and stay in step with the axis.
                    double v = 0;
                    for (const TChartPunkt& p : s.punkte)
                        if (p.x == x)
                            v = p.wert;
                    *set << v;
                }
                bars->append(set);
            }
        }
        // The names are copied into the handler, which outlives this method. The label, not the
        // index, is what the lower grid is later narrowed by.
        connect(bars, &QAbstractBarSeries::clicked, this, [this, kategorien](int i, QBarSet*) { ChartPunktKlick(kategorien.value(i), i); });
        // A legend too long for the chart leaves parts unnamed: the bar under the mouse names itself.
        connect(bars, &QAbstractBarSeries::hovered, this, [kategorien, balkenJePunkt](bool an, int i, QBarSet* set) {
            if (!an || !set) {
                QToolTip::hideText();
                return;
            }
            const QString wert = kategorien.value(i) + QStringLiteral(": ") + germanLocale().toString(set->at(i), 'f', 2) + QStringLiteral(" €");
            // A bar that stands for a point shows "Miete: 650,00 €"; with several series the set's
            // name goes in front.
            QToolTip::showText(QCursor::pos(), balkenJePunkt ? wert : set->label() + QStringLiteral(", ") + wert);
        });
        chart->addSeries(bars);
        auto* achseX = new QBarCategoryAxis;
        achseX->append(kategorien);
        chart->addAxis(achseX, Qt::AlignBottom);
        bars->attachAxis(achseX);
        auto* achseY = new QValueAxis;
        // The axis format goes through Latin-1: the unit stands in the title.
        achseY->setLabelFormat(b->GetBerichtTyp() == 29 ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
        // Report type 29 plots numbers of days, so its axis has no unit of money and no decimals.
        achseY->setTitleText(b->GetBerichtTyp() == 29 ? QStringLiteral("Tage") : QStringLiteral("€"));
        achseY->setGridLineVisible(linien);
        chart->addAxis(achseY, Qt::AlignLeft);
        bars->attachAxis(achseY);
        if (marks > 0) {
            // The bar series labels all its bars or none: the marks of every n-th bar are the labels of
            // an invisible point on the top of each such bar.
            const QList<QBarSet*> sets = bars->barSets();
            // On a category axis bar i is centred at x = i. The set of point i has its only value
            // there, so the mark sits on the end of that bar.
            if (balkenJePunkt) {
                QList<QPointF> oben;
                for (int i = 0; i < sets.size(); i += marks)
                    oben << QPointF(i, sets[i]->at(i));
                MarksAnbringen(chart, QStringLiteral("MarksBalken"), Serien.front().titel, oben, achseX, achseY, marksFont);
            } else {
                // The width of one bar when the sets stand side by side. For a total width of 0.5
                // and two sets it is 0.25, and in category 3 the centres are 3 - 0.25 + 0.125 =
                // 2.875 and 3.125. Stacked bars keep the centre of the category.
                const double breite = bars->barWidth() / double(std::max<qsizetype>(1, sets.size()));
                // A stacked part's top: the parts of its sign below it and its own value.
                std::vector<double> plus, minus;
                // The sets are taken in the order in which they are stacked, with separate running
                // heights for positive and negative parts. Parts of 30, -10 and 20 at one place
                // put their marks at 30, -10 and 50.
                for (qsizetype n = 0; n < sets.size(); ++n) {
                    QList<QPointF> oben;
                    plus.resize(std::max(plus.size(), size_t(sets[n]->count())), 0.0);
                    minus.resize(plus.size(), 0.0);
                    for (int i = 0; i < sets[n]->count(); ++i) {
                        const double v = sets[n]->at(i);
                        double& stand = v < 0 ? minus[size_t(i)] : plus[size_t(i)];
                        stand += stapel ? v : 0.0;
                        // In a stack, a part of 0 has no visible height and its mark would cover
                        // the one of the part below, so it is left out. The running height has to
                        // be updated before this test, or the parts above would be marked too low
                        // whenever a mark is skipped.
                        if (i % marks == 0 && (!stapel || v != 0))
                            oben << (stapel ? QPointF(i, stand) : QPointF(i - bars->barWidth() / 2 + (double(n) + 0.5) * breite, v));
                    }
                    MarksAnbringen(chart, QStringLiteral("MarksBalken"), sets[n]->label(), oben, achseX, achseY, marksFont);
                }
            }
        }
    } else {
        QAbstractAxis* achseX = nullptr;
        if (zeit) {
            auto* d = new QDateTimeAxis;
            d->setFormat(e.horizontal == 9 ? QStringLiteral("MMM yy") : e.horizontal == 10 ? QStringLiteral("yyyy") : QStringLiteral("dd.MM.yy"));
            // As many dates as stand side by side in full at the plot's width (a narrow block cut
            // five of them to "01...").
            const QString muster = germanLocale().toString(QDate(2000, 12, 28), d->format());
            connect(chart, &QChart::plotAreaChanged, d, [d, muster](const QRectF& flaeche) {
                // As n dates span only n - 1 gaps, one is added to the number of widths that fit.
                // A date of 60 pixels plus 12 in a plot of 300 gives 4 + 1 = 5, one of 120 pixels
                // 1 + 1 = 2. The count stays between 2 and 5, and it is set only when it changes,
                // so that the change of layout it causes does not set it again.
                const qreal datum = QFontMetricsF(d->labelsFont()).horizontalAdvance(muster) + 12;
                const int anzahl = std::clamp(int(flaeche.width() / datum) + 1, 2, 5);
                if (d->tickCount() != anzahl)
                    d->setTickCount(anzahl);
            });
            achseX = d;
        } else {
            achseX = new QValueAxis;
        }
        auto* achseY = new QValueAxis;
        achseY->setLabelFormat(QStringLiteral("%.2f"));
        achseY->setTitleText(QStringLiteral("€"));
        achseY->setGridLineVisible(linien);
        // The axes must belong to the chart before a series can be attached to them.
        chart->addAxis(achseX, Qt::AlignBottom);
        chart->addAxis(achseY, Qt::AlignLeft);
        // The date axis works in milliseconds since the epoch, while the points hold day numbers.
        // The click handler below converts back the other way.
        const auto xWert = [zeit](double x) { return zeit ? double(dateTimeFromDayNumber(x).toMSecsSinceEpoch()) : x; };
        for (const TChartSerie& s : Serien) {
            auto* line = new QLineSeries;
            line->setName(s.titel);
            // Stairs as doubled points: each value holds until the next one.
            for (int i = 0; i < s.punkte.size(); ++i) {
                // Lines are always drawn as stairs, areas only when the report asks for it. The
                // points (1, 100) and (2, 150) become (1, 100), (2, 100), (2, 150).
                if (i > 0 && (e.gestuft || !s.flaeche))
                    line->append(xWert(s.punkte[i].x), s.punkte[i - 1].wert);
                line->append(xWert(s.punkte[i].x), s.punkte[i].wert);
                // Marks on every n-th point (not on the doubled stair points). An area's marks are the
                // labels of invisible points: the library fails on point settings of an area's edge.
                if (marks > 0 && !s.flaeche && i % marks == 0)
                    line->setPointConfiguration(int(line->count()) - 1, QXYSeries::PointConfiguration::LabelVisibility, true);
            }
            if (marks > 0 && !s.flaeche) {
                line->setPointLabelsFormat(QStringLiteral("@yPoint"));
                line->setPointLabelsFont(marksFont);
                line->setPointLabelsClipping(false);
            }
            QPen pen(s.farbe);
            pen.setWidth(dreiD || e.gesamtverlauf != 0 ? 1 : 2);
            line->setPen(pen);
            // A click anywhere on the line means the nearest point's day.
            const QList<TChartPunkt> punkte = s.punkte;
            // Works on its own copy of the points, because Serien is replaced by the next load.
            // The search runs over the real points, not the doubled ones of the stairs; of two
            // equally near ones the earlier is taken.
            const auto klick = [this, punkte, zeit](const QPointF& p) {
                const double x = zeit ? toDayNumber(QDateTime::fromMSecsSinceEpoch(qint64(p.x()))) : p.x();
                const TChartPunkt* naechster = nullptr;
                for (const TChartPunkt& q : punkte)
                    if (!naechster || std::fabs(q.x - x) < std::fabs(naechster->x - x))
                        naechster = &q;
                if (naechster)
                    ChartPunktKlick(naechster->label, naechster->x);
            };
            if (s.flaeche) {
                auto* area = new QAreaSeries(line);
                connect(area, &QAreaSeries::clicked, this, klick);
                // The area does not own its edge.
                line->setParent(area);
                area->setName(s.titel);
                area->setColor(s.farbe);
                area->setBorderColor(s.farbe);
                chart->addSeries(area);
                area->attachAxis(achseX);
                area->attachAxis(achseY);
                if (marks > 0) {
                    QList<QPointF> oben;
                    for (int i = 0; i < s.punkte.size(); i += marks)
                        oben << QPointF(xWert(s.punkte[i].x), s.punkte[i].wert);
                    MarksAnbringen(chart, QStringLiteral("MarksFlaeche"), s.titel, oben, achseX, achseY, marksFont);
                }
            } else {
                connect(line, &QLineSeries::clicked, this, klick);
                chart->addSeries(line);
                line->attachAxis(achseX);
                line->attachAxis(achseY);
            }
        }
    }
    // A line chart or bars of several series whose legend lists the points: entries of empty series
    // in the points' colours stand in for the series' own.
    if (legendePunkte && e.form != 2 && !balkenJePunkt && !Serien.isEmpty()) {
        const QList<QAbstractSeries*> vorhanden = chart->series();
        for (QAbstractSeries* reihe : vorhanden)
            for (QLegendMarker* m : chart->legend()->markers(reihe))
                m->setVisible(false);
        const QList<TChartPunkt>& punkte = Serien.front().punkte;
        const QStringList texte = LegendenTexte(e, punkte, legende);
        for (qsizetype i = 0; i < punkte.size(); ++i) {
            auto* eintrag = new QScatterSeries;
            eintrag->setObjectName(QStringLiteral("LegendePunkt"));
            eintrag->setName(texte[i]);
            eintrag->setColor(punkte[i].farbe);
            eintrag->setBorderColor(punkte[i].farbe);
            chart->addSeries(eintrag);
            for (QAbstractAxis* achse : chart->axes())
                eintrag->attachAxis(achse);
        }
    }
    // Without a legend the place is not stored, which makes LegendeEinpassen pass over this chart
    // on each resize.
    if (legende > 6)
        chart->legend()->hide();
    else
        chart->setProperty(kLegendePosition, position);
    // The view takes over the new chart but hands the old one back to the caller, so it has to be
    // deleted here. It goes only after the exchange, when the view no longer uses it.
    QChart* alt = ChartOben->chart();
    ChartOben->setChart(chart);
    delete alt;
    // The filter belongs to the view and outlasts its charts. It is found by its name on later
    // loads, so only one is ever installed.
    if (!ChartOben->findChild<QObject*>(QStringLiteral("LegendenPlatz"), Qt::FindDirectChildrenOnly)) {
        auto* platz = new TLegendenPlatz(ChartOben);
        platz->setObjectName(QStringLiteral("LegendenPlatz"));
        ChartOben->installEventFilter(platz);
    }
    // Exchanging the chart does not resize the view, so the first fitting is done directly. The
    // legend's entries have to be complete by now, as their widths decide the place.
    LegendeEinpassen(*ChartOben);
    DBGridOben->hide();
    TreeListOben->hide();
    ChartOben->show();
    BevelOben->show();
}

// Asks the shell to open this report by posting the command with its id. An id of 0 or less posts
// nothing.
void TFrameAuswertung::Oeffnen()
{
    if (m_berichtId > 0)
        shell::PostDeferredCommand(3, QString::number(m_berichtId));
}

// Serves both the table and the tree. In hosts 1 and 4 a click narrows the lower grid to the
// clicked group, elsewhere it opens the report. Narrowing needs single bookings below, which is
// the case only with the second grouping 1 and the detail kind 1.
void TFrameAuswertung::ObenKlick(const QModelIndex& index)
{
    if (m_host != 1 && m_host != 4) {
        Oeffnen();
        return;
    }
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId) || !index.isValid())
        return;
    const int h = b->GetHorizontal(), h2 = b->GetHorizontal2(), detail = b->GetDetailBerichtArt();
    if (h2 != 1 || detail != 1)
        return;
    if (index.model() == ModellBaum) {
        // The id is kept with the first column, whichever column was clicked. It is compared with
        // the id column of the same tree: grouping 3 is tree 2 and uses KategorieID2. Rows without
        // an id narrow nothing.
        const QVariant id = ModellBaum->data(index.siblingAtColumn(0), TKategorieBaumModell::KategorieRole);
        if (h >= 2 && h <= 6 && id.isValid())
            ModellUnten->Einschraenken(QStringLiteral("KategorieID%1").arg(h - 1), id.toLongLong());
        return;
    }
    // The table may be sorted or grouped, so its row number has to be turned into the row of the
    // result before m_oben is read. A negative number means the clicked row has no row of the
    // result behind it.
    const int zeile = ModellOben->ErgebnisZeile(index.row());
    if (zeile < 0)
        return;
    if (h == 0)
        ModellUnten->Einschraenken(QStringLiteral("Inhaberkontoname"), m_oben.Wert(zeile, QStringLiteral("Inhaberkontoname")).toString());
    else if (h == 1)
        ModellUnten->Einschraenken(QStringLiteral("Empfaenger"), m_oben.Wert(zeile, QStringLiteral("Empfaenger")).toString());
}

// The common end of all chart clicks. Bars and slices are identified by their label; x matters
// only for lines and areas, where it is the day number of the nearest point.
void TFrameAuswertung::ChartPunktKlick(const QString& label, double x)
{
    if (m_host != 1 && m_host != 4) {
        Oeffnen();
        return;
    }
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId))
        return;
    const int h = b->GetHorizontal(), h2 = b->GetHorizontal2(), detail = b->GetDetailBerichtArt(), form = b->GetBerichtForm();
    if (form != 1 && form != 2) {
        // A line over time: the lower grid goes to the first booking of the clicked day.
        if (detail == 1 && h >= 7) {
            const int zeile = ModellUnten->ErsteZeileAmTag(QStringLiteral("Datum"), x);
            if (zeile >= 0) {
                DBGridUnten->setCurrentIndex(ModellUnten->index(zeile, 0));
                DBGridUnten->scrollTo(ModellUnten->index(zeile, 0));
            }
        }
        return;
    }
    if (h2 != 1 || detail != 1)
        return;
    // An exact text match: quotes and wildcards in a label are plain characters here.
    if (h >= 2 && h <= 6)
        ModellUnten->Einschraenken(QStringLiteral("Kategorie%1").arg(h - 1), label);
    else if (h == 0)
        ModellUnten->Einschraenken(QStringLiteral("Inhaberkontoname"), label);
    else if (h == 1)
        ModellUnten->Einschraenken(QStringLiteral("Empfaenger"), label);
}

// Opens the booking behind a row. Grouped results have no BuchungID and are ignored. A part of a
// split booking opens the booking it belongs to: BuchungID 57 with SplittID 12 leads to 12, with
// SplittID 0 to 57 itself.
void TFrameAuswertung::UntenDoppelklick(const QModelIndex& index)
{
    const int zeile = ModellUnten->ErgebnisZeile(index.row());
    const TErgebnis& e = ModellUnten->Ergebnis();
    if (zeile < 0 || !e.Hat(QStringLiteral("BuchungID")))
        return;
    const int konto = e.Wert(zeile, QStringLiteral("KontoID")).toInt();
    const int splitt = e.Wert(zeile, QStringLiteral("SplittID")).toInt();
    const int buchung = splitt > 0 ? splitt : e.Wert(zeile, QStringLiteral("BuchungID")).toInt();
    bookings::frmBuchungsCenter::generateForm();
    bookings::frmBuchungsCenter::showForm(konto, buchung);
}

// ---------------------------------------------------------------- selection bar

void TFrameAuswertung::UpdateZeitraumFelder()
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId))
        return;
    // Taken from the box, not from the report, since FillGridOben may show a narrower period than
    // the stored one. Only the dates of the free period come from the report.
    const int code = ComboBoxZeitraum->currentIndex();
    double von = 0, bis = 0;
    if (code == 11) {
        von = b->GetDatumMin();
        bis = b->GetDatumMax();
    } else if (code != 0) {
        von = ZeitraumDatum(code, true);
        bis = ZeitraumDatum(code, false);
    }
    // The change handler is taken off while the date is set. With the free period it would
    // otherwise store the dates and reload, and the load would come back here. A date of 0, as
    // with all entries, leaves the field unchecked.
    const auto setze = [](TNewDateTimePicker* d, double v) {
        const auto alt = d->OnChange;
        d->OnChange = nullptr;
        d->SetDate(v);
        d->SetChecked(v > 0);
        d->OnChange = alt;
    };
    setze(dfZeitraumVon, von);
    setze(dfZeitraumBis, bis);
    dfZeitraumVon->setEnabled(code == 11);
    dfZeitraumBis->setEnabled(code == 11);
}

// Only host 1 shows the selection bar, and the reloads start from there, so the frame is loaded
// again as that host. The Seek is needed because LoadBericht takes the current record.
void TFrameAuswertung::Neuladen()
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId))
        return;
    LoadBericht(1);
}

void TFrameAuswertung::ZeitraumGewaehlt(int code)
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId))
        return;
    // Read before it is overwritten: the free period begins with the dates of the period chosen
    // until now, so the view does not jump when the user switches to it.
    const int alt = b->GetZeitraum();
    b->SetZeitraum(code);
    if (code != 11) {
        b->SetDatumMin(ZeitraumDatum(code, true));
        b->SetDatumMax(ZeitraumDatum(code, false));
        b->Post();
    } else if (pnlZeitraumDetails->isVisible()) {
        const auto [von, bis] = ZeitraumDaten(alt, b->GetDatumMin(), b->GetDatumMax());
        b->SetDatumMin(von);
        b->SetDatumMax(bis);
        b->Post();
    } else {
        // The date fields are hidden when the bar is too narrow, so the dates have to be entered
        // in the settings dialog instead. The period is stored before the dialog opens, so that it
        // finds the new choice in the report.
        b->Post();
        MsgBox(QStringLiteral("Bitte vergeben Sie den freien Zeitraum unter\r\nAuswertung anpassen!"), mtInformation, mbOk);
        QString filter;
        ExecBerichtAnpassen(m_berichtId, b->GetBerichtTyp(), -b->GetAnsicht(), 1, filter);
    }
    Neuladen();
}

// Reached on every change of either field. Half-finished entries are let pass without storing:
// both dates must be set and the end must lie after the start. A user can thus move the start
// beyond the old end and correct the end afterwards, with one reload at the finish.
void TFrameAuswertung::ZeitraumDatenGeaendert(double von, double bis)
{
    if (ComboBoxZeitraum->currentIndex() != 11 || !dfZeitraumVon->isEnabled() || !dfZeitraumBis->isEnabled())
        return;
    if (von <= 0 || bis <= 0 || bis <= von)
        return;
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId))
        return;
    b->SetDatumMin(von);
    b->SetDatumMax(bis);
    b->Post();
    Neuladen();
}

void TFrameAuswertung::UpdateKontoAuswahl()
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId))
        return;
    // The list is filled once in the life of the frame; later calls only renew the text. An
    // entry's data is what KontoGewaehlt receives: 0 for all accounts, -1 for the settings dialog,
    // otherwise the account's id.
    if (!m_kontoGefuellt) {
        m_kontoGefuellt = true;
        cmbKonto->clear();
        cmbKonto->addItem(QStringLiteral("Alle"), 0);
        cmbKonto->addItem(QStringLiteral("Anpassen..."), -1);
        for (const auto& [id, name] : abfragen::Geldkonten(true))
            cmbKonto->addItem(name, id);
    }
    // Two entries are fixed, so with one account there are three and nothing to choose; with two
    // accounts there are four and the choice appears.
    pnlKonto->setVisible(cmbKonto->count() > 3);
    const QFontMetrics fm(cmbKonto->font());
    // Written after the list is filled, as adding entries to an empty box puts the first one's
    // text into the line. The text is fitted to the box's width with its own font, and the cursor
    // goes to the start so that the beginning stays visible.
    cmbKonto->lineEdit()->setText(KontoAuswahlText(
        abfragen::Geldkonten(false), b->GetKonto(),
        [&](const QString& t) { return fm.horizontalAdvance(t); }, cmbKonto->width()));
    cmbKonto->lineEdit()->setCursorPosition(0);
}

void TFrameAuswertung::UpdateKategorieAuswahl()
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId))
        return;
    const QFontMetrics fm(cmbKategorie->font());
    cmbKategorie->lineEdit()->setText(KategorieAuswahlText(
        abfragen::KategorienNachId(1), b->GetKategorie1(),
        b->GetZeigeKategorieKeine(), b->GetZeigeSplitbuchung(), b->GetZeigeUmbuchung(), [&](const QString& t) { return fm.horizontalAdvance(t); },
        cmbKategorie->width()));
    cmbKategorie->lineEdit()->setCursorPosition(0);
}

// A single account is stored in the list form that the report uses, account 7 as "(7)", and no
// list means all accounts. The reload runs after the dialog too, whatever its outcome: picking an
// entry has put that entry's text into the box, and loading writes the summary of the real
// selection back.
void TFrameAuswertung::KontoGewaehlt(int kontoId)
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId))
        return;
    if (kontoId == 0) {
        b->SetKonto(QString());
        b->Post();
    } else if (kontoId < 0) {
        QString filter;
        ExecBerichtAnpassen(m_berichtId, b->GetBerichtTyp(), -b->GetAnsicht(), 6, filter);
    } else {
        b->SetKonto(QStringLiteral("(%1)").arg(kontoId));
        b->Post();
    }
    Neuladen();
}

void TFrameAuswertung::KategorieGewaehlt(int item)
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId))
        return;
    // An already empty filter is not written again. The reload below still follows, so the box
    // shows the report's true selection.
    if (item == 0 && !b->GetKategorie1().trimmed().isEmpty()) {
        b->SetKategorie1(QString());
        b->Post();
    } else if (item == 1) {
        QString filter;
        ExecBerichtAnpassen(m_berichtId, b->GetBerichtTyp(), -b->GetAnsicht(), 7, filter);
    }
    Neuladen();
}

bool TFrameAuswertung::eventFilter(QObject* o, QEvent* e)
{
    // Outside the window and the payee page a click anywhere on the chart opens the evaluation.
    if (o == ChartOben->viewport() && e->type() == QEvent::MouseButtonRelease && m_host != 1 && m_host != 4)
        Oeffnen();
    return QWidget::eventFilter(o, e);
}

// The date fields are shown only while they fit into the bar beside the account choice, which
// counts as 0 wide when hidden. ZeitraumGewaehlt depends on this state when the free period is
// chosen.
void TFrameAuswertung::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (PanelAuswahl && PanelAuswahl->isVisible())
        pnlZeitraumDetails->setVisible(ZeitraumDetailsPassen(pnlKonto->isVisible() ? pnlKonto->width() : 0, PanelAuswahl->width()));
}

// Adds up the parts that are switched on. They are asked relative to the frame, so the result is
// usable before it is on screen. A standard report in host 2 has neither title, bar nor
// separators, which gives 250 plus the footer's height if that is shown.
int TFrameAuswertung::GetPanelHeight() const
{
    int h = PanelUeberschrift->isVisibleTo(this) ? PanelUeberschrift->sizeHint().height() : 250;
    if (PanelAuswahl->isVisibleTo(this))
        h += PanelAuswahl->sizeHint().height();
    if (PanelUU->isVisibleTo(this))
        h += PanelUU->height();
    if (BevelOben->isVisibleTo(this))
        h += 200;
    if (FooterPanel->isVisibleTo(this))
        h += FooterPanel->sizeHint().height();
    return h;
}

// Seeks first because LoadBericht shows whatever record the object stands on. An unknown report
// gives a null pointer and no frame is built, so the caller has to test the result. The frame
// belongs to the given parent.
QWidget* AuswertungsFrame(QWidget* parent, int berichtId, int modus)
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(berichtId))
        return nullptr;
    auto* frame = new TFrameAuswertung(parent);
    // A start-page block draws its own links below the frame, as the user's settings say.
    frame->SetFooterAus(modus == 2);
    // The footer setting has to be made before, as loading already applies it.
    frame->LoadBericht(modus);
    return frame;
}

} // namespace px::reports
