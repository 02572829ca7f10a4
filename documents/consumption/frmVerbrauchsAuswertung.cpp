/*
 * Shows one evaluation of a vehicle or a meter as a chart or as a table of key figures, and prints
 * or exports it. ShowPage reads the report's type and default period, fills the controls and ends
 * in Berechnen, which every later change of a control calls again. Berechnen loads the rows, hands
 * them to FahrzeugAuswerten or ZaehlerAuswerten and keeps the result in Fahrzeug or Zaehler.
 * KennzahlenZeigen and ChartAufbauen then draw from these results, so they have to run after it.
 * While m_laden is set, nothing is calculated.
 */
#include "documents/consumption/frmVerbrauchsAuswertung.h"

#include "controls/charts/ChartZahlen.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/GridLayouts.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "documents/consumption/VerbrauchGrid.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uTabellenDruck.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPointer>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <algorithm>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace px::documents {

using namespace px::entities;
using namespace px::shell;

namespace {

using FahrzeugSeite = TDockedPage<TFormAuswertungFahrzeuge, &TFormAuswertungFahrzeuge::pnlFormWindow>;
using ZaehlerSeite = TDockedPage<TFormAuswertungWohnnebenkosten, &TFormAuswertungWohnnebenkosten::pnlFormWindow>;

const QColor kFarbe1(92, 131, 180), kFarbe3(108, 124, 101);

// QDateTimeAxis counts in milliseconds since the epoch, while the evaluations give day numbers;
// each x value of a line passes through here.
qint64 Ms(double tag) { return dateTimeFromDayNumber(tag).toMSecsSinceEpoch(); }

// The axis prints the number; its unit (which may not be ASCII) stands in the axis title.
QValueAxis* Achse(const QString& format)
{
    // For "%.2f €" the blank is at position 4: the labels get "%.2f" and the title gets "€". A
    // doubled percent sign is turned back into one, since the title is plain text and not a printf
    // format. Without a blank the whole format goes to the labels and there is no title.
    auto* y = new QValueAxis;
    const qsizetype leer = format.indexOf(QLatin1Char(' '));
    y->setLabelFormat(leer < 0 ? format : format.left(leer));
    if (leer >= 0)
        y->setTitleText(format.mid(leer + 1).replace(QStringLiteral("%%"), QStringLiteral("%")));
    return y;
}

// "%.2f €" holds the decimals and, after its blank, the unit.
int Stellen(const QString& format)
{
    // Reads the single digit after the point: "%.3f €" gives 3, "%.0f km" gives 0. A format
    // without a point counts as two decimals; more than nine decimals cannot be expressed this
    // way.
    const qsizetype punkt = format.indexOf(QLatin1Char('.'));
    return punkt < 0 ? 2 : format.mid(punkt + 1, 1).toInt();
}

// The result keeps its leading blank, so callers append it directly to the number: "12,35" and "
// l" become "12,35 l".
QString Einheit(const QString& format)
{
    const qsizetype leer = format.indexOf(QLatin1Char(' '));
    return leer < 0 ? QString() : format.mid(leer).replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// Title, period and chart on one page.
class TVerbrauchDruck : public TDruckBericht {
public:
    QString titel, zeitraum;
    QImage bild;
    int SeitenZahl(const QSizeF&) override { return 1; }
    void MaleSeite(QPainter& p, int, const QSizeF& groesse) override
    {
        // Sizes in points, the painter's unit here: a point size would be scaled twice on a printer
        // (the title stood cut to "Benz" at many times its size).
        const double rand = 36;
        const double breite = groesse.width() - 2 * rand;
        QFont f = p.font();
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(rand, rand, breite, 20), Qt::AlignLeft | Qt::AlignTop, titel);
        f.setPixelSize(10);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRectF(rand, rand + 22, breite, 16), Qt::AlignLeft | Qt::AlignTop, zeitraum);
        // The picture begins 48 below the upper margin, under title and period, and is scaled
        // without distortion into what is left. On a page 842 high that is 842 - 72 - 48 = 722, so
        // it ends at 806 at the latest and the lower margin of 36 stays free.
        QSizeF ziel = bild.size();
        ziel.scale(breite, groesse.height() - 2 * rand - 48, Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF(rand, rand + 48), ziel), bild);
    }
};

} // namespace

// Gives the ID of the view's first report by title, or 0 without a database or without a report
// for the view. ArbeitsbereichClick passes the result on as it is, the 0 included.
int ErsteAuswertung(int ansicht)
{
    if (!GlobalDatabase)
        return 0;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    return OpenBound(q.get(), QStringLiteral("SELECT BerichtID FROM Berichte WHERE Ansicht = :a ORDER BY BerichtTitel"), {BindInt(QStringLiteral("a"), ansicht)})
               ? q->GetDataSet()->Field(0).AsInteger()
               : 0;
}

// Builds the controls once for both kinds of page; the flag picks the form name here and the
// queries, the history page and the help topic later. The page has no report yet: type, title and
// period come with ShowPage.
TFormVerbrauchsAuswertung::TFormVerbrauchsAuswertung(bool fahrzeuge, QWidget* parent)
    : TPXForm(fahrzeuge ? QStringLiteral("FormAuswertungFahrzeuge") : QStringLiteral("FormAuswertungWohnnebenkosten"), parent), m_fahrzeuge(fahrzeuge)
{
    const TPageFrame frame =
        BuildPageFrame(this, QStringLiteral("pnlFormWindow"), TPageHeading{.Text = {}, .Name = QStringLiteral("lblTitel")}, TPageFrameStyle::Spaced);
    pnlFormWindow = frame.Panel;
    QVBoxLayout* v = frame.Column;
    lblTitel = frame.Heading;
    auto* kopf = new QHBoxLayout;
    cmbVerbraucher = new QComboBox(pnlFormWindow);
    cmbVerbraucher->setObjectName(QStringLiteral("cmbVerbraucher"));
    cmbZeitraum = new QComboBox(pnlFormWindow);
    cmbZeitraum->setObjectName(QStringLiteral("cmbZeitraum"));
    cmbZeitraum->addItems(ZeitraumNamen());
    dtIntervallVon = new QDateEdit(pnlFormWindow);
    dtIntervallVon->setObjectName(QStringLiteral("dtIntervallVon"));
    dtIntervallBis = new QDateEdit(pnlFormWindow);
    dtIntervallBis->setObjectName(QStringLiteral("dtIntervallBis"));
    for (QDateEdit* d : {dtIntervallVon, dtIntervallBis}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
    }
    cbGrundgebuehr = new QCheckBox(QStringLiteral("Jahresgrundgebühr einrechnen"), pnlFormWindow);
    cbGrundgebuehr->setObjectName(QStringLiteral("cbGrundgebuehr"));
    kopf->addWidget(cmbVerbraucher, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Zeitraum:"), pnlFormWindow));
    kopf->addWidget(cmbZeitraum);
    kopf->addWidget(new QLabel(QStringLiteral("Von:"), pnlFormWindow));
    kopf->addWidget(dtIntervallVon);
    kopf->addWidget(new QLabel(QStringLiteral("Bis:"), pnlFormWindow));
    kopf->addWidget(dtIntervallBis);
    kopf->addWidget(cbGrundgebuehr);
    v->addLayout(kopf);
    lblFehler = new QLabel(pnlFormWindow);
    lblFehler->setObjectName(QStringLiteral("lblFehler"));
    lblFehler->setStyleSheet(QStringLiteral("color: red"));
    lblFehler->hide();
    v->addWidget(lblFehler);
    pnlAnzeige = new QStackedWidget(pnlFormWindow);
    ChartView = new QChartView(pnlAnzeige);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    // Two columns, name and value. The model belongs to the form and stays the same for its whole
    // life; KennzahlenZeigen exchanges just the rows, so the headers set here remain.
    Kennzahlen = new QStandardItemModel(0, 2, this);
    Kennzahlen->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Wert")});
    grdKennzahlen = new TVerbrauchGrid(pnlAnzeige);
    grdKennzahlen->setObjectName(QStringLiteral("grdKennzahlen"));
    grdKennzahlen->setModel(Kennzahlen);
    grdKennzahlen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdKennzahlen->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The values keep a width the user can change; it is set to fit them each time they are filled.
    grdKennzahlen->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    pnlAnzeige->addWidget(ChartView);
    pnlAnzeige->addWidget(grdKennzahlen);
    v->addWidget(pnlAnzeige, 1);

    // The dates in the fields go in as starting values and the result is written back to them.
    // Only entry 5 opens the two date fields for typing; with any other entry they just show the
    // period chosen.
    connect(cmbZeitraum, &QComboBox::activated, this, [this](int i) {
        double von = toDayNumber(dtIntervallVon->date()), bis = toDayNumber(dtIntervallBis->date());
        ZeitraumSetzen(i, todayDayNumber(), von, bis);
        const QSignalBlocker a(dtIntervallVon), b(dtIntervallBis);
        dtIntervallVon->setDate(dateFromDayNumber(von));
        dtIntervallBis->setDate(dateFromDayNumber(bis));
        dtIntervallVon->setEnabled(i == 5);
        dtIntervallBis->setEnabled(i == 5);
        Berechnen();
    });
    // The combo boxes report through activated, which comes from the user's choice and not from
    // setCurrentIndex, so filling them in ShowPage starts nothing. The check box's toggled also
    // fires on setChecked; there m_laden holds the calculation back.
    connect(cmbVerbraucher, &QComboBox::activated, this, [this] { Berechnen(); });
    connect(dtIntervallVon, &QDateEdit::editingFinished, this, [this] { DatumGeaendert(false); });
    connect(dtIntervallBis, &QDateEdit::editingFinished, this, [this] { DatumGeaendert(true); });
    connect(cbGrundgebuehr, &QCheckBox::toggled, this, [this] { Berechnen(); });
}

TFormVerbrauchsAuswertung::~TFormVerbrauchsAuswertung() = default;

// On the vehicles page the date just edited wins and the other one gives way by a day: if "Bis" is
// set to the 1st while "Von" is the 10th, "Von" becomes the last day of the month before. Equal
// dates are left alone. On the meters page the dates go on to the evaluation as typed.
void TFormVerbrauchsAuswertung::DatumGeaendert(bool bisGeaendert)
{
    if (m_laden)
        return;
    if (m_fahrzeuge && dtIntervallVon->date() > dtIntervallBis->date()) {
        const QSignalBlocker a(dtIntervallVon), b(dtIntervallBis);
        if (bisGeaendert)
            dtIntervallVon->setDate(dtIntervallBis->date().addDays(-1));
        else
            dtIntervallBis->setDate(dtIntervallVon->date().addDays(1));
    }
    Berechnen();
}

void TFormVerbrauchsAuswertung::ShowPage(int berichtId)
{
    // Filling the controls below can fire their signals, for example toggled from setChecked. With
    // m_laden set, these lead to no calculation on half-filled controls; the one calculation
    // follows at the end, after the flag is cleared.
    m_laden = true;
    m_berichtId = berichtId;
    const QString name = m_fahrzeuge ? QStringLiteral("Auswertung Fahrzeuge") : QStringLiteral("Auswertung Wohnnebenkosten");
    SetCurrentFormName(objectName().isEmpty() ? name : objectName());
    // The history entry shows the page again with the report ID set as its parameter. The two
    // kinds need separate branches because each callback names its own page type and captures
    // nothing.
    TObjHistory& h = m_fahrzeuge ? FahrzeugSeite::BeginEntry(name, [](qintptr p) { FahrzeugSeite::Show(int(p)); })
                                 : ZaehlerSeite::BeginEntry(name, [](qintptr p) { ZaehlerSeite::Show(int(p)); });
    h.SetParam(berichtId);
    h.SetRefreshProc([](QObject*) {});
    if (m_fahrzeuge)
        h.SetPrintProc([](QObject*) {
            // The form is looked up when printing is asked for instead of being captured here, so
            // the entry does nothing if there is no form by then.
            if (TFormAuswertungFahrzeuge* f = FormAuswertungFahrzeuge())
                f->SeiteDrucken();
        });
    else
        h.SetPrintProc([](QObject*) {
            if (TFormAuswertungWohnnebenkosten* f = FormAuswertungWohnnebenkosten())
                f->SeiteDrucken();
        });
    h.AddHistory(pnlFormWindow);

    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    int zeitraum = 0;
    if (OpenBound(q.get(), QStringLiteral("SELECT BerichtTyp, BerichtTitel, BerichtBeschreibung, Zeitraum FROM Berichte WHERE BerichtID = :id"),
                  {BindInt(QStringLiteral("id"), berichtId)})) {
        const TVXDataSet* ds = q->GetDataSet();
        m_typ = ds->Field(0).AsInteger();
        m_berichtTitel = ds->Field(1).AsString();
        lblTitel->setText(ds->Field(2).AsString());
        // The stored period is an index into cmbZeitraum and is forced into 0 to 5: a stored 9
        // becomes 5, a negative value becomes 0.
        zeitraum = qBound(0, ds->Field(3).AsInteger(), 5);
    }
    // Remember the chosen vehicle or meter before clear() drops it. It is selected again below if
    // it still exists; otherwise findData gives -1 and qMax turns that into the first entry.
    const int vorher = cmbVerbraucher->currentData().toInt();
    cmbVerbraucher->clear();
    OpenBound(q.get(), m_fahrzeuge ? QStringLiteral("SELECT AutoID, Name FROM VD_Auto_Typ ORDER BY AutoID")
                                   : QStringLiteral("SELECT ZaehlerID, Beschreibung, Einheit FROM VdSwhZaehler ORDER BY Beschreibung"),
              {});
    TVXDataSet* ds = q->GetDataSet();
    // Each entry carries the record's ID as its data. Berechnen and ChartAufbauen read this ID
    // back, never the position in the list.
    for (ds->First(); !ds->Eof(); ds->Next())
        cmbVerbraucher->addItem(ds->Field(1).AsString(), ds->Field(0).AsInteger());
    q->Close();
    cmbVerbraucher->setEnabled(cmbVerbraucher->count() > 0);
    // The placeholder carries -1, which fails the id > 0 test in Berechnen, so an empty list leads
    // to an empty page without reading any rows. The box was disabled just before, while its count
    // was still 0.
    if (cmbVerbraucher->count() == 0)
        cmbVerbraucher->addItem(QStringLiteral("nicht vorhanden"), -1);
    else
        cmbVerbraucher->setCurrentIndex(qMax(0, cmbVerbraucher->findData(vorher)));
    cmbZeitraum->setCurrentIndex(zeitraum);
    double von = toDayNumber(dtIntervallVon->date()), bis = toDayNumber(dtIntervallBis->date());
    ZeitraumSetzen(zeitraum, todayDayNumber(), von, bis);
    dtIntervallVon->setDate(dateFromDayNumber(von));
    dtIntervallBis->setDate(dateFromDayNumber(bis));
    dtIntervallVon->setEnabled(zeitraum == 5);
    dtIntervallBis->setEnabled(zeitraum == 5);
    // The yearly base charge can be included in the monthly cost chart of type 45 alone. The box
    // is cleared on each opening, so a tick left from an earlier report does not change the
    // figures.
    cbGrundgebuehr->setVisible(m_typ == 45);
    cbGrundgebuehr->setChecked(false);
    pnlAnzeige->setCurrentWidget(IstTabelle() ? static_cast<QWidget*>(grdKennzahlen) : ChartView);
    m_laden = false;
    // The work area is built before the calculation, and its links do not depend on the results:
    // they differ only by whether the page shows a table or a chart.
    ArbeitsbereichAufbauen();
    Berechnen();
    ShowHelpTopic(m_fahrzeuge ? QStringLiteral("AuswertungFahrzeuge") : QStringLiteral("AuswertungWohnnebenkosten"));
}

// Recalculates everything from the current controls. Both results and the error line are reset
// first, so without a valid ID the table and the chart are emptied instead of keeping the figures
// of the previous choice.
void TFormVerbrauchsAuswertung::Berechnen()
{
    if (m_laden || !GlobalDatabase)
        return;
    const int id = cmbVerbraucher->currentData().toInt();
    const double von = toDayNumber(dtIntervallVon->date()), bis = toDayNumber(dtIntervallBis->date());
    Fahrzeug = {};
    Zaehler = {};
    lblFehler->hide();
    if (id > 0) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (m_fahrzeuge) {
            TFahrzeugVertrag vertrag;
            if (OpenBound(q.get(), QStringLiteral("SELECT FahrleistungPA, Kilometerstand, FahrleistungGiltAb FROM VD_Auto_Typ WHERE AutoID = :id"),
                          {BindInt(QStringLiteral("id"), id)}))
                vertrag = {q->GetDataSet()->Field(0).AsInteger(), q->GetDataSet()->Field(1).AsInteger(), q->GetDataSet()->Field(2).AsFloat()};
            QList<TTankDaten> belege;
            // Purchases count up to the end of the last day: with "Bis" on day 45000 the limit is
            // < 45001, so a purchase stored with a time of day on 45000 is still included. The
            // rows come in order of the odometer, then of the date.
            OpenBound(q.get(), QStringLiteral("SELECT Kaufdatum, KilometerGesamt, Tageskilometer, Liter, Preis, GesamtEur, LiterPro100 FROM VD_Auto_Benzin "
                                              "WHERE AutoTypID = :id AND Kaufdatum >= :von AND Kaufdatum < :bis ORDER BY KilometerGesamt, Kaufdatum"),
                      {BindInt(QStringLiteral("id"), id), BindDate(QStringLiteral("von"), von), BindDate(QStringLiteral("bis"), bis + 1)});
            TVXDataSet* ds = q->GetDataSet();
            // The values fill TTankDaten by position. The order of the columns in the SELECT above
            // and of the members in the struct must stay the same.
            for (ds->First(); !ds->Eof(); ds->Next())
                belege << TTankDaten{ds->Field(0).AsFloat(), ds->Field(1).AsFloat(), ds->Field(2).AsFloat(), ds->Field(3).AsFloat(),
                                     ds->Field(4).AsFloat(), ds->Field(5).AsFloat(), ds->Field(6).AsFloat()};
            Fahrzeug = FahrzeugAuswerten(belege, vertrag, todayDayNumber());
        } else {
            QString einheit;
            if (OpenBound(q.get(), QStringLiteral("SELECT Einheit FROM VdSwhZaehler WHERE ZaehlerID = :id"), {BindInt(QStringLiteral("id"), id)}))
                einheit = q->GetDataSet()->Field(0).AsString();
            // Unlike the purchases, tariffs and readings are loaded in full, ordered by date. The
            // period goes to ZaehlerAuswerten as von and bis, which therefore also gets to see
            // entries from before and after it.
            QList<TTarifDaten> tarife;
            OpenBound(q.get(), QStringLiteral("SELECT Datum, PreisProEinheit, PreisProJahr FROM VdSwhGrundwerte WHERE ZaehlerID = :id ORDER BY Datum"),
                      {BindInt(QStringLiteral("id"), id)});
            TVXDataSet* ds = q->GetDataSet();
            for (ds->First(); !ds->Eof(); ds->Next())
                tarife << TTarifDaten{ds->Field(0).AsFloat(), ds->Field(1).AsFloat(), ds->Field(2).AsFloat()};
            QList<TAblesungWert> ablesungen;
            OpenBound(q.get(), QStringLiteral("SELECT Datum, Verbrauch FROM VdSwhDaten WHERE ZaehlerID = :id ORDER BY Datum"), {BindInt(QStringLiteral("id"), id)});
            // The same query object is opened again for the readings, so its data set is fetched
            // anew before the loop.
            ds = q->GetDataSet();
            for (ds->First(); !ds->Eof(); ds->Next())
                ablesungen << TAblesungWert{ds->Field(0).AsFloat(), ds->Field(1).AsFloat()};
            Zaehler = ZaehlerAuswerten(tarife, ablesungen, von, bis, cbGrundgebuehr->isChecked(), einheit);
            // An error text does not end the calculation: the message appears above the display,
            // and key figures and chart are still built from whatever the result holds.
            if (!Zaehler.fehler.isEmpty()) {
                lblFehler->setText(Zaehler.fehler);
                lblFehler->show();
            }
        }
    }
    KennzahlenZeigen(m_fahrzeuge ? Fahrzeug.kennzahlen : Zaehler.kennzahlen);
    ChartAufbauen();
}

// Replaces all rows by the given figures; an empty list leaves the headers alone. Names are cut at
// 100 characters and values at 50, which also limits the column width measured from them below.
void TFormVerbrauchsAuswertung::KennzahlenZeigen(const QList<TKennzahl>& k)
{
    Kennzahlen->removeRows(0, Kennzahlen->rowCount());
    for (const TKennzahl& z : k) {
        auto* name = new QStandardItem(z.name.left(100));
        name->setEditable(false);
        auto* wert = new QStandardItem(z.wert.left(50));
        wert->setEditable(false);
        wert->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Kennzahlen->appendRow({name, wert});
    }
    // Measured by the values' own font, whether the table is on show yet or not.
    const QFontMetrics fm(grdKennzahlen->font());
    // The column starts at the width of its caption plus 24 and grows to the widest value plus 16.
    // It is worked out anew each time, so a width the user has dragged lasts until the next
    // calculation.
    int breite = QFontMetrics(grdKennzahlen->horizontalHeader()->font()).horizontalAdvance(QStringLiteral("Wert")) + 24;
    for (int r = 0; r < Kennzahlen->rowCount(); ++r)
        breite = std::max(breite, fm.horizontalAdvance(Kennzahlen->item(r, 1)->text()) + 16);
    grdKennzahlen->setColumnWidth(1, breite);
}

// Builds a new chart for m_typ from the results kept by Berechnen and puts it in place of the old
// one. The two lambdas draw the two kinds, line and bars; the switch picks the data, the axis
// range and the number format. That format serves axis, tooltips and bar figures alike.
void TFormVerbrauchsAuswertung::ChartAufbauen()
{
    auto* chart = px::controls::NeuesDiagramm();
    chart->legend()->hide();
    QString einheitZaehler;
    if (!m_fahrzeuge && GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (OpenBound(q.get(), QStringLiteral("SELECT Einheit FROM VdSwhZaehler WHERE ZaehlerID = :id"), {BindInt(QStringLiteral("id"), cmbVerbraucher->currentData().toInt())}))
            einheitZaehler = q->GetDataSet()->Field(0).AsString();
    }
    // The unit comes from the database and becomes part of a printf format, so a percent sign in
    // it is doubled: "%" gives "%.2f %%". Achse and Einheit turn it back into one sign for
    // display.
    const QString eFormat = QStringLiteral("%.2f ") + QString(einheitZaehler).replace(QLatin1Char('%'), QStringLiteral("%%"));
    auto linie = [&](const QList<QPointF>& punkte, double min, double max, const QString& format) {
        auto* s = new QLineSeries;
        s->setColor(Qt::red);
        for (const QPointF& p : punkte)
            s->append(double(Ms(p.x())), p.y());
        chart->addSeries(s);
        auto* x = new QDateTimeAxis;
        x->setFormat(QStringLiteral("MMM yy"));
        // Without points the axis would run from 1970: it spans the chosen period instead.
        if (punkte.isEmpty())
            x->setRange(dtIntervallVon->date().startOfDay(), dtIntervallBis->date().startOfDay());
        auto* y = Achse(format);
        // The axis needs a real span. If all values are equal or there are none, the upper end
        // becomes min + 1, for example 0 to 1 for an empty evaluation.
        y->setRange(min, max > min ? max : min + 1);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        // A series can be attached to an axis only after both have been added to the chart, hence
        // the order of addSeries, addAxis and attachAxis here and in the bars below.
        s->attachAxis(x);
        s->attachAxis(y);
        // The format is captured by value, because the tooltip appears long after this function
        // has returned. It shows the value in German notation with the decimals and unit of the
        // axis.
        connect(s, &QLineSeries::hovered, ChartView, [format](const QPointF& p, bool an) {
            if (an)
                QToolTip::showText(QCursor::pos(), germanLocale().toString(p.y(), 'f', Stellen(format)) + Einheit(format));
        });
    };
    auto balken = [&](const QList<QList<QPointF>>& reihen, const QList<QColor>& farben, const QList<bool>& werte, bool gestapelt, const QString& format) {
        // The cast gives both branches one type: the two series classes are siblings, and the
        // conditional operator would find no common pointer type by itself.
        QAbstractBarSeries* s = gestapelt ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries) : new QBarSeries;
        QStringList monate;
        double max = 0;
        // There is one bar set for each row of data, and farben needs a colour for each of them.
        // The month captions are taken from the first row only, so further rows must hold the same
        // months in the same order.
        for (int r = 0; r < reihen.size(); ++r) {
            auto* set = new QBarSet(QString());
            set->setColor(farben[r]);
            set->setLabelColor(Qt::white);
            for (const QPointF& p : reihen[r]) {
                *set << p.y();
                if (r == 0)
                    monate << germanLocale().toString(dateFromDayNumber(p.x()), QStringLiteral("MMM yy"));
                max = std::max(max, p.y());
            }
            s->append(set);
        }
        // Stacked bars reach the sum of both parts, so the highest single value is too low for the
        // axis. With 10 base charge and 40 consumption in a month the maximum is 50, not 40, and
        // the axis ends at 55.
        if (gestapelt && reihen.size() == 2) {
            max = 0;
            for (int i = 0; i < reihen[0].size() && i < reihen[1].size(); ++i)
                max = std::max(max, reihen[0][i].y() + reihen[1][i].y());
        }
        // Labels can be switched on only for the series as a whole. To show them for the second
        // set alone, as type 45 asks with {false, true}, those of the first set are made
        // transparent.
        s->setLabelsVisible(werte.contains(true));
        if (!werte.isEmpty() && !werte.first() && s->barSets().size() > 1)
            s->barSets().first()->setLabelColor(Qt::transparent);
        // A figure runs along the top of its bar: a narrow bar cuts none.
        s->setLabelsAngle(-90);
        s->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
        chart->addSeries(s);
        auto* x = new QBarCategoryAxis;
        x->append(monate);
        // A year of months does not fit side by side ("Jan. …"): they stand upright then.
        if (monate.size() > 6)
            x->setLabelsAngle(-90);
        auto* y = Achse(format);
        // A tenth of headroom stays above the highest bar. If no bar is above zero, the axis runs
        // from 0 to 1 so that it keeps a span.
        y->setRange(0, max > 0 ? max * 1.1 : 1);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        s->attachAxis(x);
        s->attachAxis(y);
        px::controls::BalkenWerte(chart, s, Stellen(format), Einheit(format));
    };
    const TFahrzeugAuswertung& f = Fahrzeug;
    const TZaehlerAuswertung& z = Zaehler;
    // Types 40, 41, 42, 49 and 60 draw from the vehicle's result, 44, 45, 46 and 48 from the
    // meter's. Any other type leaves the chart without a series.
    switch (m_typ) {
    case 40:
        // The line starts at zero and gets a tenth of the price span on top: prices from 1.60 to
        // 1.80 give an axis from 0 to 1.82.
        linie(f.preis, 0, f.preisMax + 0.1 * (f.preisMax - f.preisMin), QStringLiteral("%.3f €"));
        break;
    case 41:
        linie(f.verbrauch, 0, f.verbrauchMax + 0.1 * (f.verbrauchMax - f.verbrauchMin), QStringLiteral("%.2f l"));
        break;
    case 42:
        balken({f.kostenMonat}, {kFarbe1}, {true}, false, QStringLiteral("%.2f €"));
        break;
    case 49:
        balken({f.kmMonat}, {kFarbe1}, {true}, false, QStringLiteral("%.0f km"));
        break;
    case 60:
        // Here the margin goes on both sides and the axis need not start at zero: 20 to 60 km a
        // day has a span of 40 and gives 16 to 64.
        linie(f.kmProTag, f.kmTagMin - 0.1 * (f.kmTagMax - f.kmTagMin), f.kmTagMax + 0.1 * (f.kmTagMax - f.kmTagMin), QStringLiteral("%.1f km"));
        break;
    case 44:
        // The margin is a tenth of the values themselves, not of their span: prices from 0.30 to
        // 0.40 give an axis from 0.27 to 0.44.
        linie(z.preis, z.preisMin * 0.9, z.preisMax * 1.1, QStringLiteral("%.3f €"));
        break;
    case 45:
        // The base charge is the first set and so lies at the bottom of the stack, with the
        // consumption cost on top. Only the consumption cost shows its figures.
        balken({z.grundkostenMonat, z.verbrauchskostenMonat}, {kFarbe3, kFarbe1}, {false, true}, true, QStringLiteral("%.2f €"));
        break;
    case 46:
        linie(z.verbrauchTag, z.tagMin * 0.9, z.tagMax * 1.1, eFormat);
        break;
    case 48:
        balken({z.verbrauchMonat}, {kFarbe1}, {true}, false, eFormat);
        break;
    default:
        break;
    }
    // setChart hands the previous chart back to the caller, so it has to be deleted here, and only
    // after the view has let go of it.
    QChart* alt = ChartView->chart();
    ChartView->setChart(chart);
    delete alt;
}

// Draws the chart now in the view into a picture of the given size. The chart itself is resized
// for this and gets its old size back afterwards, so the page looks as before.
QImage TFormVerbrauchsAuswertung::ChartBild(const QSize& groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // The chart is laid out at the picture's size for the drawing: the view's own shape, fitted
    // into the picture, left a third of it empty.
    QChart* chart = ChartView->chart();
    chart->setBackgroundBrush(Qt::white);
    const QSizeF vorher = chart->size();
    chart->resize(groesse);
    // A resize alone only marks the layout as outdated. Activating it places axes and plot area at
    // once; otherwise the picture would be drawn before the new size takes effect.
    if (chart->layout())
        chart->layout()->activate();
    ChartView->scene()->render(&p, QRectF(QPointF(0, 0), groesse), chart->geometry());
    chart->resize(vorher);
    return bild;
}

// Prints the chart as a picture under title and period. The print service may not be set; the user
// is then told so and nothing is drawn.
void TFormVerbrauchsAuswertung::Drucken()
{
    const auto& drucken = ShellDienste().PrintReport;
    if (!drucken) {
        MsgBox(QStringLiteral("Das Drucken ist in dieser Ausgabe nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    TVerbrauchDruck d;
    d.titel = m_berichtTitel;
    d.zeitraum = ZeitraumText();
    d.bild = ChartBild();
    drucken(d, 2);
}

QString TFormVerbrauchsAuswertung::ZeitraumText() const
{
    return cmbZeitraum->currentText() + QStringLiteral("  (") + dtIntervallVon->text() + QStringLiteral(" bis ") + dtIntervallBis->text() + QStringLiteral(")");
}

// The print command of the history entry ends here. A table is printed as rows of the grid, with
// report title and period in its heading; a chart goes through Drucken as a picture.
void TFormVerbrauchsAuswertung::SeiteDrucken()
{
    if (!IstTabelle()) {
        Drucken();
        return;
    }
    shell::TTabellenDruck bericht = shell::GridAlsTabelle(*grdKennzahlen, m_berichtTitel + QStringLiteral("  ") + ZeitraumText(), false);
    shell::BerichtDrucken(bericht);
}

void TFormVerbrauchsAuswertung::ArbeitsbereichAufbauen()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The work area keeps this callback and may outlive the form. The QPointer becomes null when
    // the form is destroyed, and a click then counts as not handled.
    QPointer<TFormVerbrauchsAuswertung> self(this);
    w.Clear([self](QObject*, const QString& anker, bool& handled) { handled = self && self->ArbeitsbereichClick(anker); }, this);
    w.AddItemEx(-1, QString(), QStringLiteral("Auswertungen"), true, 0);
    // The anchors contain umlauts and are read as UTF-8. Each must match a string in
    // ArbeitsbereichClick letter for letter, or the click finds no branch there.
    const std::pair<const char*, const char*> links[] = {
        {"mUebersichtAuswertung", "Übersicht"},   {"mEinnahmenUndAusgaben", "Einnahmen/Ausgaben"}, {"mVermögen", "Vermögen"},
        {"mVerbindlichkeiten", "Verbindlichkeiten"}, {"mVergleiche", "Vergleiche"},           {"mBusiness", "Business"},
        {"mMonatsJahresabschlüsse", "Monats-/Jahresabschl."}, {"mFahrzeuge", "Fahrzeuge"},   {"mWohnnebenkosten", "Wohnnebenkosten"},
        {"mBenutzerdef", "Meine Auswertungen"}};
    for (const auto& [anker, text] : links)
        w.AddItemEnabled(0, QString::fromUtf8(anker), QString::fromUtf8(text), true, true);
    // "Export" and "Drucken" fill the main menu's items; "Exportieren" and "Ausgabe" show the same
    // link in the pane, as the data pages do.
    if (IstTabelle()) {
        for (const QString& abschnitt : {QStringLiteral("Export"), QStringLiteral("Exportieren")}) {
            w.AddItemEx(-1, QString(), abschnitt, true, 0);
            w.AddItemEnabled(60, QStringLiteral("mExcelExport"), QStringLiteral("Excel-Datei erstellen"), true, true);
        }
    } else {
        for (const QString& abschnitt : {QStringLiteral("Drucken"), QStringLiteral("Ausgabe")}) {
            w.AddItemEx(-1, QString(), abschnitt, true, 0);
            w.AddItemEnabled(0, QStringLiteral("mDrucken"), QStringLiteral("Drucken..."), true, true);
        }
    }
    w.Render();
}

// Runs the links set up by ArbeitsbereichAufbauen and returns false for an anchor it does not
// know, which the callback passes on as not handled.
bool TFormVerbrauchsAuswertung::ArbeitsbereichClick(const QString& anker)
{
    static const QStringList ansichten{QStringLiteral("mEinnahmenUndAusgaben"), QStringLiteral("mVermögen"),
                                       QStringLiteral("mVerbindlichkeiten"),    QStringLiteral("mVergleiche"),
                                       QStringLiteral("mBusiness"),             QStringLiteral("mMonatsJahresabschlüsse"),
                                       QStringLiteral("mBenutzerdef"),          QStringLiteral("mFahrzeuge"),
                                       QStringLiteral("mWohnnebenkosten")};
    if (anker == QLatin1String("mDrucken")) {
        Drucken();
    } else if (anker == QLatin1String("mExcelExport")) {
        controls::ExportGridToFile(*grdKennzahlen, false);
    } else if (anker == QLatin1String("mUebersichtAuswertung")) {
        DispatchCommand(QStringLiteral("mUebersichtAuswertung"));
    } else if (ansichten.contains(anker)) {
        // The evaluation chooser of the view; views 8 and 9 open their first evaluation here.
        // Views 1 to 7 are the menu's evaluation chooser items of the same order.
        static const char* const menue[] = {"mVBerichte",  "mVermgen",  "mVerbindlichkeiten",   "mVergleiche",
                                            "mBusiness",   "mMonatsJahresabschlsse", "mMeineBerichte"};
        // The position in ansichten plus one is the number of the view, so neither this list nor
        // menue may be reordered alone. "mVergleiche" is at index 3: view 4, menue[3].
        // "mFahrzeuge" is at index 7 and so becomes view 8, which menue no longer covers.
        const int ansicht = int(ansichten.indexOf(anker)) + 1;
        if (ansicht >= 8)
            RunMainAction(action::ShowAuswertung, ErsteAuswertung(ansicht));
        else
            DispatchCommand(QString::fromLatin1(menue[ansicht - 1]));
    } else {
        return false;
    }
    return true;
}

TFormAuswertungFahrzeuge::TFormAuswertungFahrzeuge(QWidget* parent) : TFormVerbrauchsAuswertung(true, parent) { FahrzeugSeite::Register(this); }
TFormAuswertungWohnnebenkosten::TFormAuswertungWohnnebenkosten(QWidget* parent) : TFormVerbrauchsAuswertung(false, parent)
{
    ZaehlerSeite::Register(this);
}

TFormAuswertungFahrzeuge* FormAuswertungFahrzeuge() { return FahrzeugSeite::Form(); }
TFormAuswertungWohnnebenkosten* FormAuswertungWohnnebenkosten() { return ZaehlerSeite::Form(); }

namespace frmAuswertungFahrzeuge {
QWidget* generateForm() { return FahrzeugSeite::Generate(); }
void destroyForm() { FahrzeugSeite::Destroy(); }
void showForm(int berichtId) { FahrzeugSeite::Show(berichtId); }
} // namespace frmAuswertungFahrzeuge

namespace frmAuswertungWohnnebenkosten {
QWidget* generateForm() { return ZaehlerSeite::Generate(); }
void destroyForm() { ZaehlerSeite::Destroy(); }
void showForm(int berichtId) { ZaehlerSeite::Show(berichtId); }
} // namespace frmAuswertungWohnnebenkosten

} // namespace px::documents
