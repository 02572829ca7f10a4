/*
 * Shows the expected course of account balances as a chart and a list of bookings, for all
 * accounts, one account or a chosen set. Each change of account or period ends in ShowPage, which
 * fixes the end date, lets m_prognose compute its rows, and then refills the grid, the work area
 * and the chart. Model row i, chart point i and m_prognose.Zeilen()[i] belong together, and
 * selection, markers and double click all rely on that. m_terminId remembers the schedule of the
 * last clicked row. Column layouts are stored in the database, and the work-area commands arrive
 * by name in OnAnchor.
 */
#include "planning/forecast/frmPrognoseKontostand.h"

#include "controls/charts/ChartZahlen.h"
#include "accounts/manage/frmKontoverwaltung.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/GridLayouts.h"
#include "controls/grids/OutlGrid.h"
#include "controls/grids/frmFelderAuswahl.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "payments/frmNeuerAuftrag.h"
#include "payments/uAuftragModell.h"
#include "planning/forecast/frmPrognoseDialoge.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QSplitter>
#include <QPainter>
#include <QTableView>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <array>
#include <algorithm>
#include <cmath>

namespace px::planning {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormPrognoseKontostand, &TFormPrognoseKontostand::PanelForm>;

// Caption, shown at first, and the column's ID in stored layouts: the booking list's field numbers.
struct Spalte {
    const char* caption;
    bool sichtbar;
    int id;
};
// The position in this table is the field number used by the model, by the constants below and by
// the text list in Fuellen. A new field needs the same place in both lists, or headings and values
// drift apart. The id is separate from the position, so stored layouts are matched by id.
const Spalte kSpalten[] = {{"Wertstellung", true, 2},       {"Empfänger/Auftragg.", false, 4}, {"Kontonummer", false, 5}, {"BLZ", false, 6},
                           {"Verwendungszweck", true, 8},   {"Kategorie", true, 9},            {"Steuerkategorie", false, 10},
                           {"Mwst-Satz", false, 14},        {"Mwst", false, 15},               {"Netto", false, 16},  {"Währung", false, 17},
                           {"_TerminID", false, 100},       {"Inhaberkontoname", true, 25},    {"Betrag [€] ", true, 23},
                           {"Stand [€] ", true, 26},        {"_kursiv", false, 101}};
constexpr int kFelder = int(std::size(kSpalten));
// Positions in kSpalten, counted from 0: the amount is the fourteenth entry and the balance the
// fifteenth. They must be adjusted when an entry is inserted before them.
constexpr int kWertstellung = 0, kBetrag = 13, kStand = 14;
// Key for finding the report whose layout this grid loads, saves and resets.
constexpr int kPrognoseBerichtTyp = 17;

// Two decimals with a decimal comma: -12.5 becomes -12,50. The model later looks for the minus
// sign in this text to colour the value.
QString Geld(double v) { return germanLocale().toString(v, 'f', 2); }

// Indexed by the first four entries of cbZeitraum, so the order must match the captions there;
// index 2 gives 12 months.
const int kMonate[] = {3, 6, 12, 24};

} // namespace

// The forecast rows as texts; a column keeps its field when the user moves it.
class TPrognoseModell : public controls::TGridModel {
public:
    // At first column c shows field c. Only MoveColumn changes the mapping afterwards.
    explicit TPrognoseModell(QObject* parent) : controls::TGridModel(parent)
    {
        for (int f = 0; f < kFelder; ++f)
            m_feld.push_back(f);
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : int(m_zeilen.size()); }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : kFelder; }
    // Translates the view's column into a field through m_feld before anything is looked up, so
    // alignment and colour follow a field when its column is moved.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const Zeile& z = m_zeilen[size_t(index.row())];
        const int feld = m_feld[size_t(index.column())];
        const QString& text = z.texte[size_t(feld)];
        switch (role) {
        case Qt::DisplayRole: return text;
        case Qt::TextAlignmentRole:
            return feld == kBetrag || feld == kStand ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
        case Qt::ForegroundRole:
            // The sign is read from the formatted text, as the row keeps no numbers. Only the
            // amount and balance fields are tested, because a hyphen in a purpose or a name says
            // nothing about a sign.
            return (feld == kBetrag || feld == kStand) && text.contains(QLatin1Char('-')) ? QVariant(QColor(Qt::red)) : QVariant();
        case Qt::FontRole: {
            QFont f;
            f.setItalic(z.kursiv);
            f.setBold(z.fett);
            return f;
        }
        default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kFelder)
            return QString::fromUtf8(kSpalten[m_feld[size_t(section)]].caption);
        return {};
    }
    // Takes the field out at its old place and inserts it at the new one: with fields 0 1 2 3,
    // moving column 1 to 3 gives 0 2 3 1. BeginMove must succeed first, and endMoveColumns closes
    // what it opened, so the mapping changes only between the two.
    void MoveColumn(int from, int to) override
    {
        if (!BeginMove(from, to))
            return;
        const int f = m_feld[size_t(from)];
        m_feld.erase(m_feld.begin() + from);
        m_feld.insert(m_feld.begin() + to, f);
        endMoveColumns();
    }
    struct Zeile {
        std::array<QString, kFelder> texte;
        bool kursiv = false;
        bool fett = false;
    };
    // Replaces all rows at once. The reset makes attached views drop their selection and current
    // index, which is why ShowPage selects the first row again after filling.
    void Setzen(std::vector<Zeile> zeilen)
    {
        beginResetModel();
        m_zeilen = std::move(zeilen);
        endResetModel();
    }
    // Repaints the row only when its state really changes, since ZeileGeklickt calls this for
    // every row on each click. The row must exist; it is not checked here.
    void Fett(int row, bool fett)
    {
        Zeile& z = m_zeilen[size_t(row)];
        if (z.fett == fett)
            return;
        z.fett = fett;
        emit dataChanged(index(row, 0), index(row, kFelder - 1), {Qt::FontRole});
    }
    // Field shown in a column at the moment, for callers that treat certain fields specially.
    int Feld(int column) const { return m_feld[size_t(column)]; }

private:
    std::vector<int> m_feld;
    std::vector<Zeile> m_zeilen;
};

namespace {

class TPrognoseGrid : public controls::TNewCustomGrid {
public:
    using controls::TNewCustomGrid::TNewCustomGrid;
    // Paints background first, then text. A highlighted cell uses the highlight text colour even
    // for negative amounts, as red could be unreadable on that background. Otherwise the model's
    // colour wins over the palette, and odd rows take the second colour when MultiColor is on.
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect rect = option.rect;
        const bool markiert = IsHighlighted(index);
        painter->fillRect(rect, markiert ? HighBackColor() : (MultiColor() && index.row() % 2 == 1 ? Color2() : Color1()));
        const QVariant font = index.data(Qt::FontRole);
        painter->setFont(font.isValid() ? font.value<QFont>() : this->font());
        const QVariant farbe = index.data(Qt::ForegroundRole);
        painter->setPen(markiert ? HighTextColor() : farbe.isValid() ? farbe.value<QColor>() : palette().color(QPalette::Text));
        const QVariant ausrichtung = index.data(Qt::TextAlignmentRole);
        // Leaves 2 pixels on the left and 6 on the right. Zellenbreite adds these 8 pixels plus 4
        // spare ones, so both places must change together or fitted columns would start to elide.
        const QRect text = rect.adjusted(2, 2, -6, -2);
        // A column narrowed by hand shows where its text goes on; an amount keeps its leading digits.
        painter->drawText(text, ausrichtung.isValid() ? ausrichtung.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter),
                          painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    }
};

// The width a cell needs for its whole text, with the padding PaintCell leaves.
int Zellenbreite(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text) + 8 + 4; }

} // namespace

TFormPrognoseKontostand::TFormPrognoseKontostand(QWidget* parent) : TPXForm(QStringLiteral("FormPrognoseKontostand"), parent), m_prognose(GlobalDatabase)
{
    // The page is registered for the lifetime of the form; the destructor takes it out again.
    Page::Register(this);
    m_prognose.StandardQuellen();
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("PanelForm"), TPageHeading{.Text = QString(), .Name = QStringLiteral("PanelUeberschrift")},
                                            TPageFrameStyle::Inset);
    PanelForm = frame.Panel;
    QVBoxLayout* v = frame.Column;
    PanelUeberschrift = frame.Heading;
    auto* wahl = new QHBoxLayout;
    auto* labelKonto = new QLabel(QStringLiteral("Konto:"), PanelForm);
    labelKonto->setObjectName(QStringLiteral("LabelKonto"));
    wahl->addWidget(labelKonto);
    cbAuswahl = new QToolButton(PanelForm);
    cbAuswahl->setObjectName(QStringLiteral("cbAuswahl"));
    cbAuswahl->setMinimumWidth(180);
    // The button has no action of its own, a press opens the menu at once. The menu is empty here,
    // since KontenMenu fills it each time it is about to show.
    cbAuswahl->setPopupMode(QToolButton::InstantPopup);
    PopupMenuKonten = new QMenu(cbAuswahl);
    PopupMenuKonten->setObjectName(QStringLiteral("PopupMenuKonten"));
    cbAuswahl->setMenu(PopupMenuKonten);
    wahl->addWidget(cbAuswahl);
    wahl->addSpacing(12);
    auto* labelZeitraum = new QLabel(QStringLiteral("Zeitraum:"), PanelForm);
    labelZeitraum->setObjectName(QStringLiteral("LabelZeitraum"));
    wahl->addWidget(labelZeitraum);
    cbZeitraum = new QComboBox(PanelForm);
    cbZeitraum->setObjectName(QStringLiteral("cbZeitraum"));
    cbZeitraum->addItems({QStringLiteral("+3 Monate"), QStringLiteral("+6 Monate"), QStringLiteral("+12 Monate"), QStringLiteral("+24 Monate"),
                          QStringLiteral("Abschluss viertel Jahr"), QStringLiteral("Abschluss Halbjahr"), QStringLiteral("Abschluss Jahr"),
                          QStringLiteral("Beliebiges Datum")});
    // Preselects 12 months, the period showForm(0, 12) asks for. The signal is connected later, so
    // this computes nothing.
    cbZeitraum->setCurrentIndex(2);
    wahl->addWidget(cbZeitraum);
    wahl->addStretch(1);
    v->addLayout(wahl);

    auto* splitter = new QSplitter(Qt::Vertical, PanelForm);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    auto* chart = px::controls::NeuesDiagramm();
    chart->setTitle(QStringLiteral("Kontensaldenverlauf"));
    chart->legend()->hide();
    Series1 = new QLineSeries(chart);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setPointsVisible(true);
    Series2 = new QScatterSeries(chart);
    Series2->setObjectName(QStringLiteral("Series2"));
    Series2->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    chart->addSeries(Series1);
    chart->addSeries(Series2);
    auto* x = new QDateTimeAxis(chart);
    // Until the forecast is computed (its hint may come first) the axis shows today, not the epoch.
    DatumsAchseSetzen(*x, dateTimeFromDayNumber(std::floor(todayDayNumber())), dateTimeFromDayNumber(std::floor(todayDayNumber()) + 1));
    auto* y = new QValueAxis(chart);
    y->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Both series share the same two axes, so a marker given in date and balance lands exactly on
    // the line of Series1.
    for (QXYSeries* s : {static_cast<QXYSeries*>(Series1), static_cast<QXYSeries*>(Series2)}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    ChartPrognose = new QChartView(chart, splitter);
    ChartPrognose->setObjectName(QStringLiteral("ChartPrognose"));
    ChartPrognose->setRenderHint(QPainter::Antialiasing);
    ChartPrognose->setMinimumHeight(160);
    auto* unten = new QWidget(splitter);
    auto* uv = new QVBoxLayout(unten);
    uv->setContentsMargins(0, 0, 0, 0);
    auto* grid = new TPrognoseGrid(unten);
    DBGridPrognose = grid;
    DBGridPrognose->setObjectName(QStringLiteral("DBGridPrognose"));
    // m_modell and Modell point to the same object, which the grid owns as its parent.
    m_modell = new TPrognoseModell(DBGridPrognose);
    Modell = m_modell;
    // Every field is a column; the stored layout then picks and orders the shown ones.
    grid->setModel(m_modell);
    for (int c = 0; c < kFelder; ++c) {
        grid->SetColumnId(c, kSpalten[c].id);
        grid->SetColVisible(c, kSpalten[c].sichtbar);
    }
    // Must come before LayoutLaden, while the grid still has the columns and visibility set from
    // kSpalten.
    controls::KeepDesignedLayout(*grid);
    LayoutLaden();
    DBGridPrognose->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridPrognose->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridPrognose->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridPrognose->verticalHeader()->hide();
    uv->addWidget(DBGridPrognose, 1);
    LabelSaldo = new QLabel(unten);
    LabelSaldo->setObjectName(QStringLiteral("LabelSaldo"));
    uv->addWidget(LabelSaldo);
    // The day-exact interest's trace, kept for support; the user does not see it.
    Memo1 = new QPlainTextEdit(unten);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->hide();
    Memo1->installEventFilter(this);
    uv->addWidget(Memo1);
    splitter->addWidget(ChartPrognose);
    splitter->addWidget(unten);
    v->addWidget(splitter, 1);

    connect(PopupMenuKonten, &QMenu::aboutToShow, this, &TFormPrognoseKontostand::KontenMenu);
    // The activated signal also fires when the user picks the entry that is already current. That
    // lets "Beliebiges Datum" be chosen twice in a row to enter another date.
    connect(cbZeitraum, &QComboBox::activated, this, &TFormPrognoseKontostand::ZeitraumWaehlen);
    connect(DBGridPrognose, &QTableView::clicked, this, [this] { ZeileGeklickt(); });
    connect(DBGridPrognose, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { Doppelklick(i.row()); });
    // The selection model exists only once setModel has run, and a later setModel would bring a
    // new one without this connection.
    connect(DBGridPrognose->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ZeigeMarker(); });
    // Moving the splitter changes the plot height, and the marker size is calculated from that
    // height.
    connect(splitter, &QSplitter::splitterMoved, this, [this] { ZeigeMarker(); });
    // Mouse presses reach the viewport of a graphics view, so the filter sits there and not on the
    // view itself.
    ChartPrognose->viewport()->installEventFilter(this);
    DBGridPrognose->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridPrognose, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QMenu* m = TObjArbeitsbereich::Instance().ContextMenu())
            m->popup(DBGridPrognose->viewport()->mapToGlobal(p));
    });
    // The axis counts milliseconds since 1970. Divided by 86400000 they become days, and the day
    // number of 1 January 1970 moves them to the application's count: 172800000 gives 2, the day
    // number of 3 January 1970 (UTC).
    connect(Series1, &QLineSeries::clicked, this, [this](const QPointF& p) { GeheZuDatum(p.x() / 86400000.0 + toDayNumber(QDate(1970, 1, 1))); });
    // The two dialogs are held as function members and checked for being set before use, so
    // another function can be put in their place. Each returns true only after Ok.
    KontenDialog = [this] {
        TFormPrognoseKontenauswahl dialog(this);
        return dialog.exec() == QDialog::Accepted;
    };
    // The argument is written only after Ok; on cancel the caller's value stays as it was.
    DatumDialog = [this](double& tag) {
        TformInputDatum dialog(this);
        dialog.SetDatum(todayDayNumber());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        tag = dialog.Datum();
        return true;
    };
}

bool TFormPrognoseKontostand::eventFilter(QObject* watched, QEvent* e)
{
    // A press on the chart goes to the rows of that day.
    if (watched == ChartPrognose->viewport() && e->type() == QEvent::MouseButtonPress) {
        // The position goes from the viewport to the scene and then to a series value, whose x is
        // a time in milliseconds. The event is not consumed, so the chart view still handles the
        // press.
        const QPointF wert = ChartPrognose->chart()->mapToValue(ChartPrognose->mapToScene(static_cast<QMouseEvent*>(e)->pos()), Series1);
        GeheZuDatum(toDayNumber(QDateTime::fromMSecsSinceEpoch(qint64(wert.x()))));
    }
    if (watched == Memo1 && e->type() == QEvent::FocusIn)
        SetEditColorFocus(Memo1);
    else if (watched == Memo1 && e->type() == QEvent::FocusOut)
        SetEditColorNormal(Memo1);
    return TPXForm::eventFilter(watched, e);
}

TFormPrognoseKontostand::~TFormPrognoseKontostand() { Page::Unregister(this); }

// Recalculates and redraws the whole page. auswahl is 0 for all accounts, -1 for the chosen set
// and otherwise an account ID. monate is a number of months; 0 stands for 12, and a negative value
// keeps the end date already in m_ende. For any auswahl other than 0 the caller sets
// m_kontoCaption first, because it is used here for button and heading.
void TFormPrognoseKontostand::ShowPage(int auswahl, int monate)
{
    SetCurrentFormName(QStringLiteral("FormPrognoseKontostand"));
    Series1->clear();
    Series2->clear();
    // Both flags are cleared before BerechnePrognose runs, so the calculation starts as if no hint
    // had been shown.
    m_prognose.HinweisGezeigt = false;
    TPrognose::HinweisGezeigtProzess() = false;
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Prognose Kontostand"), [](qintptr, qintptr) { frmPrognoseKontostand::showForm(0, 12); });
    h.SetRefreshProc(Page::OnForm(&TFormPrognoseKontostand::RefreshPage));
    h.SetPrintProc(Page::OnForm(&TFormPrognoseKontostand::Drucken));
    h.AddHistory(PanelForm);

    m_prognose.Auswahl = auswahl;
    m_monate = monate == 0 ? 12 : monate;
    if (auswahl == 0)
        m_kontoCaption = QStringLiteral("Alle Konten");
    cbAuswahl->setText(m_kontoCaption.trimmed());
    // A period in months is counted anew on each call, while a fixed end date (-1) is left as
    // ZeitraumWaehlen set it.
    if (m_monate >= 0)
        m_ende = EndeInMonaten(m_monate);
    // Everything below reads the results of this call, so it has to stay ahead of the totals, the
    // grid and the chart.
    m_prognose.BerechnePrognose(m_ende);
    LabelSaldo->setText(m_prognose.SummenText());
    Memo1->setPlainText(m_prognose.ZinsProtokoll().join(QLatin1Char('\n')));
    PanelUeberschrift->setText(PrognoseUeberschrift(m_kontoCaption, m_monate, m_ende));
    // The clicked schedule belongs to the previous rows. It is forgotten before Fuellen, which
    // builds every row as not bold.
    m_terminId = 0;
    Fuellen();
    ArbeitsbereichGenerieren();
    ShowHelpTopic(QStringLiteral("Finanzprognose"));
    Chart();
    // Selecting the first row gives the markers and the "Bearbeiten" command a row to work on.
    if (Modell->rowCount() > 0) {
        DBGridPrognose->setCurrentIndex(Modell->index(0, 0));
        DBGridPrognose->selectRow(0);
    }
    // Drawn once more after the chart is complete, which also covers an empty forecast, where no
    // selection change occurs.
    ZeigeMarker();
}

// Turns each forecast row into a row of texts, in the same order, and then widens the visible
// columns. It runs after the layout was loaded in the constructor, so stored widths act as a
// minimum.
void TFormPrognoseKontostand::Fuellen()
{
    const auto& zeilen = m_prognose.Zeilen();
    std::vector<TPrognoseModell::Zeile> texte;
    texte.reserve(zeilen.size());
    // The texts follow the field order of kSpalten, from the value date at 0 to kursiv at 15. Only
    // the value 2 in kursiv makes a row italic; other values are kept as text in the hidden last
    // field.
    for (const TPrognoseZeile& z : zeilen)
        texte.push_back({{formatDate(z.Valuta), z.Empfaenger, z.EmpfKTO, z.EmpfBLZ, z.Verwendungszweck, z.Kategorie1, z.Kategorie2,
                          germanLocale().toString(z.MwSt), z.MwStEur, z.NettoEUR, z.Waehrung, QString::number(z.TerminID), z.Inhaberkontoname,
                          Geld(z.BetragEUR), Geld(z.StandEUR), QString::number(z.kursiv)},
                         z.kursiv == 2,
                         false});
    m_modell->Setzen(std::move(texte));
    // The date and amount columns fit their widest value (bold rows included), whatever width a layout stored;
    // every column shows its whole heading (with room for the sort mark), and a text column widens to its
    // values up to a limit, so that the stored narrow widths do not cut off names and purposes.
    QFont fett = DBGridPrognose->font();
    fett.setBold(true);
    constexpr int kSortMarke = 16, kTextGrenze = 260;
    // Hidden columns are skipped and keep the width they have.
    for (int c = 0; c < m_modell->columnCount(); ++c) {
        if (DBGridPrognose->isColumnHidden(c))
            continue;
        const int feld = m_modell->Feld(c);
        const bool fest = feld == kWertstellung || feld == kBetrag || feld == kStand;
        int breite = 0;
        for (int r = 0; r < m_modell->rowCount(); ++r)
            breite = std::max(breite, Zellenbreite(fett, m_modell->index(r, c).data().toString()));
        if (!fest)
            breite = std::min(breite, kTextGrenze);
        // Applied after the limit, so a long heading may exceed it. A purpose needing 400 pixels
        // is cut to 260; with a heading of 90 plus 16 for the sort mark the result stays 260.
        breite = std::max(breite, Zellenbreite(fett, m_modell->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + kSortMarke);
        // Columns only grow here. One that the user or the stored layout made wider keeps its
        // width.
        if (DBGridPrognose->columnWidth(c) < breite)
            DBGridPrognose->setColumnWidth(c, breite);
    }
}

controls::TNewCustomGrid* TFormPrognoseKontostand::Raster() const
{
    return static_cast<controls::TNewCustomGrid*>(DBGridPrognose);
}

// Applies the stored columns to the grid. Without a database or a matching report (id 0) the
// columns from kSpalten remain.
void TFormPrognoseKontostand::LayoutLaden()
{
    auto* b = GlobalDatabase ? GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte) : nullptr;
    const int id = b ? b->GetBerichtIDByTyp(kPrognoseBerichtTyp) : 0;
    if (id > 0)
        controls::LoadGridFromDB(*GlobalDatabase, *Raster(), id);
}

// Counterpart of LayoutLaden with the same lookup; with no report there is nothing to store under,
// and the call does nothing.
void TFormPrognoseKontostand::LayoutSpeichern()
{
    auto* b = GlobalDatabase ? GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte) : nullptr;
    const int id = b ? b->GetBerichtIDByTyp(kPrognoseBerichtTyp) : 0;
    if (id > 0)
        controls::SaveGridToDB(*GlobalDatabase, *Raster(), id);
}

// The dialog works directly on the grid's columns. The layout is stored after it closes, whatever
// exec returned.
void TFormPrognoseKontostand::FelderAuswahl()
{
    controls::TFormFelderauswahl f(this);
    f.setWindowTitle(QStringLiteral("Anzuzeigende Felder auswählen"));
    f.LoadColumns(Raster());
    f.exec();
    LayoutSpeichern();
}

// Resets the stored layout and then saves the grid as it stands after the reset. The report object
// is fetched again inside the callback, since it is looked up at the moment the reset needs it.
void TFormPrognoseKontostand::Standardansicht()
{
    auto* b = GlobalDatabase ? GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte) : nullptr;
    const int id = b ? b->GetBerichtIDByTyp(kPrognoseBerichtTyp) : 0;
    if (id <= 0)
        return;
    controls::ResetGridLayout(*GlobalDatabase, *Raster(), id, [](int zeile) {
        if (auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte)) {
            // The layout is stored by statements, past the object's rows.
            berichte->Refresh();
            berichte->ResetToDefaults(4, zeile, kPrognoseBerichtTyp);
        }
    });
    LayoutSpeichern();
}

// Draws one point per forecast row and fits both axes. The lowest and highest balance start at 0,
// so the zero line is always in view: balances from 100 to 300 give a span of 300, a margin of 15
// and an axis from -15 to 315.
void TFormPrognoseKontostand::Chart()
{
    Series1->clear();
    const auto& zeilen = m_prognose.Zeilen();
    QList<QPointF> punkte;
    punkte.reserve(qsizetype(zeilen.size()));
    double lo = 0, hi = 0;
    for (const TPrognoseZeile& z : zeilen) {
        punkte << QPointF(double(dateTimeFromDayNumber(z.Valuta).toMSecsSinceEpoch()), z.StandEUR);
        lo = std::min(lo, z.StandEUR);
        hi = std::max(hi, z.StandEUR);
    }
    Series1->replace(punkte);
    Series1->setColor(QColor(0, 128, 0));
    // Point i is row i, as both were filled in the same order. The colours are set after replace,
    // when the points exist.
    for (int i = 0; i < int(zeilen.size()); ++i)
        if (zeilen[size_t(i)].StandEUR < 0)
            Series1->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, QColor(Qt::red));
    const auto achsen = ChartPrognose->chart()->axes();
    for (QAbstractAxis* a : achsen) {
        if (auto* x = qobject_cast<QDateTimeAxis*>(a)) {
            // The first and last points serve as the date limits, which relies on the rows being
            // in date order.
            if (punkte.size() > 1) {
                DatumsAchseSetzen(*x, QDateTime::fromMSecsSinceEpoch(qint64(punkte.first().x())),
                                  QDateTime::fromMSecsSinceEpoch(qint64(punkte.last().x())));
            } else {
                // Nothing or only today's balance to show: the axis still spans the period asked
                // for, not a range of no width (drawn from the epoch).
                const double heute = std::floor(todayDayNumber());
                // At least one day wide, even when the forecast ends today.
                DatumsAchseSetzen(*x, dateTimeFromDayNumber(heute), dateTimeFromDayNumber(std::max(heute + 1, std::floor(m_ende))));
            }
        }
        if (auto* y = qobject_cast<QValueAxis*>(a)) {
            // Five percent of the span, but at least 1, so that balances that are all 0 still give
            // an axis from -1 to 1.
            const double rand = std::max(1.0, (hi - lo) * 0.05);
            y->setRange(lo - rand, hi + rand);
        }
    }
}

// Sets the range and chooses label format and tick count from its length, with 2 to 5 ticks. 3
// days give 4 ticks with day labels; 63 days give 63 / 31 = 2 whole gaps, so 3 ticks with month
// labels; 365 days would give 12 and are held at 5.
void DatumsAchseSetzen(QDateTimeAxis& achse, const QDateTime& von, const QDateTime& bis)
{
    achse.setRange(von, bis);
    // At least 1, so a range within one day still counts as a day.
    const double tage = std::max<qint64>(1, von.daysTo(bis));
    // Ticks at least a month (or a day) apart never repeat a label of that unit.
    const bool monate = tage > 62;
    const int abstaende = int(std::floor(monate ? tage / 31.0 : tage));
    achse.setFormat(monate ? QStringLiteral("MMM yy") : QStringLiteral("dd.MM.yy"));
    achse.setTickCount(std::clamp(abstaende + 1, 2, 5));
}

// Row numbers of the selected rows in ascending order. The selection model promises no order,
// hence the sort.
QList<int> TFormPrognoseKontostand::AusgewaehlteZeilen() const
{
    QList<int> out;
    for (const QModelIndex& i : DBGridPrognose->selectionModel()->selectedRows())
        out << i.row();
    std::sort(out.begin(), out.end());
    return out;
}

int TFormPrognoseKontostand::MarkerAnzahl() const { return int(Series2->count()); }

// Rebuilds the triangles for the selected rows and the clicked schedule. It runs on selection
// changes, clicks and splitter moves, so it has to be repeatable and starts by clearing Series2.
// While markers are switched off it returns at once, which keeps them hidden during those events.
void TFormPrognoseKontostand::ZeigeMarker()
{
    if (!m_markerAn)
        return;
    Series2->clear();
    const auto& zeilen = m_prognose.Zeilen();
    // At least 1, because a chart that has not been laid out can report a height of 0.
    const int hoehe = std::max(1, int(ChartPrognose->chart()->plotArea().height()));
    m_radius = MarkerRadius(zeilen, hoehe);
    const std::vector<TPrognoseMarker> marker = PrognoseMarker(zeilen, AusgewaehlteZeilen(), DBGridPrognose->currentIndex().row(), m_terminId);
    // The radius is in balance units: on the screen that is the balance range's share of the plot height.
    double spanne = 0;
    if (!zeilen.empty()) {
        double lo = zeilen.front().StandEUR, hi = lo;
        for (const TPrognoseZeile& z : zeilen) {
            lo = std::min(lo, z.StandEUR);
            hi = std::max(hi, z.StandEUR);
        }
        spanne = hi - lo;
    }
    // Converts balance units to pixels: a radius of 50 at a plot height of 200 and a balance range
    // of 1000 gives 50 * 200 / 1000 = 10. When all balances are equal there is no range to divide
    // by, and the size is 0.
    Series2->setMarkerSize(spanne > 0 ? m_radius * hoehe / spanne : 0);
    // Series2 was cleared above, so marker i is also point i when its colour is set.
    for (int i = 0; i < int(marker.size()); ++i) {
        const TPrognoseMarker& m = marker[size_t(i)];
        Series2->append(double(dateTimeFromDayNumber(m.x).toMSecsSinceEpoch()), m.y);
        Series2->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, m.rot ? QColor(Qt::red) : QColor(128, 128, 128));
        Series2->setPointConfiguration(i, QXYSeries::PointConfiguration::LabelVisibility, false);
    }
}

// Makes the clicked row's schedule the current one. The press has usually changed the selection
// already and drawn markers with the old m_terminId, so they are drawn again at the end with the
// new one.
void TFormPrognoseKontostand::ZeileGeklickt()
{
    const int r = DBGridPrognose->currentIndex().row();
    if (r >= 0 && r < int(m_prognose.Zeilen().size()))
        m_terminId = m_prognose.Zeilen()[size_t(r)].TerminID;
    // The rows of the clicked schedule are bold.
    for (int i = 0; i < Modell->rowCount(); ++i) {
        const TPrognoseZeile& z = m_prognose.Zeilen()[size_t(i)];
        const bool fett = z.kursiv <= 0 && z.TerminID == m_terminId;
        m_modell->Fett(i, fett);
    }
    ZeigeMarker();
    ArbeitsbereichGenerieren();
}

// Selects the first row on or after the given day, or the last row if all are earlier. The rows
// must be in ascending date order. With rows on days 10, 12, 12 and 15, day 11 leads to the second
// row and day 20 to the fourth.
void TFormPrognoseKontostand::GeheZuDatum(double tag)
{
    const auto& zeilen = m_prognose.Zeilen();
    int r = 0;
    // The size is cast to int before 1 is subtracted. An empty list then gives -1 and the loop
    // does not start, where an unsigned value would wrap around.
    while (r < int(zeilen.size()) - 1 && std::floor(zeilen[size_t(r)].Valuta) < std::floor(tag))
        ++r;
    if (zeilen.empty())
        return;
    // Cleared first because the grid allows several selected rows; only the target row should
    // remain.
    DBGridPrognose->clearSelection();
    DBGridPrognose->setCurrentIndex(Modell->index(r, 0));
    DBGridPrognose->selectRow(r);
}

// Maps the entries of cbZeitraum by index: 0 to 3 are months from kMonate, 4 to 6 the end of
// quarter, half-year and year, 7 a date of the user's choice. For the last two groups m_ende is
// set first and ShowPage gets -1, so that it keeps that date.
void TFormPrognoseKontostand::ZeitraumWaehlen(int index)
{
    if (index >= 0 && index <= 3)
        return ShowPage(m_prognose.Auswahl, kMonate[index]);
    if (index >= 4 && index <= 6) {
        m_ende = index == 4 ? EndeQuartal() : index == 5 ? EndeHalbjahr() : EndeJahr();
        return ShowPage(m_prognose.Auswahl, -1);
    }
    if (index == 7) {
        // If the dialog is cancelled or not set, the method returns before m_ende is touched and
        // the shown forecast stays valid.
        double tag = 0;
        if (!DatumDialog || !DatumDialog(tag))
            return;
        // A day in the past ends the forecast today.
        m_ende = std::max(std::floor(tag), std::floor(todayDayNumber()));
        ShowPage(m_prognose.Auswahl, -1);
    }
}

// Menu captions can carry an ampersand as shortcut mark, so ampersands are removed. The leading
// spaces stay for the heading, while ShowPage trims them for the button. Passing m_monate keeps
// the period; if it is -1, the fixed end date stays too.
void TFormPrognoseKontostand::KontoWaehlen(int kontoId, const QString& caption)
{
    m_kontoCaption = QStringLiteral("    ") + QString(caption).remove(QLatin1Char('&'));
    ShowPage(kontoId, m_monate);
}

// The account dialog stores the chosen flags before it reports Ok, so the forecast for -1 is
// computed only after that. On cancel the current forecast stays.
void TFormPrognoseKontostand::SpezielleAuswahl()
{
    if (!KontenDialog || !KontenDialog())
        return;
    m_kontoCaption = QStringLiteral("    Spezielle Auswahl");
    ShowPage(-1, m_monate);
}

// Builds the account menu anew at each opening, so it reflects the current reports. The query
// sorts the type in descending order, which puts rows of type 10 ahead of type 3: "Alle Konten"
// comes first, then a separator, then the accounts by title.
void TFormPrognoseKontostand::KontenMenu()
{
    PopupMenuKonten->clear();
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::OpenBound(q.get(),
                        QStringLiteral("SELECT b.BerichtTyp, b.BerichtTitel, k.KontoID FROM Berichte b LEFT JOIN KontoIntern k ON k.Kontoname = b.BerichtTitel"
                                       " WHERE b.BerichtTyp = :konto OR b.BerichtTyp = :alle ORDER BY b.BerichtTyp DESC, b.BerichtTitel ASC"),
                        {entities::BindInt(QStringLiteral("konto"), 3), entities::BindInt(QStringLiteral("alle"), 10)});
    TVXDataSet* ds = q->GetDataSet();
    bool alle = false, trenner = false;
    for (int r = 0; r < ds->RecordCount(); ++r) {
        const int typ = ds->FieldAt(r, 0).AsInteger();
        if (typ == 10) {
            // Several rows of type 10 still give a single entry.
            if (!alle)
                PopupMenuKonten->addAction(QStringLiteral("Alle Konten"), this, [this] { KontoWaehlen(0, QStringLiteral("Alle Konten")); });
            alle = true;
            continue;
        }
        // A title that names no account offers nothing to forecast.
        const int konto = ds->FieldAt(r, 2).AsInteger();
        if (konto <= 0)
            continue;
        // The separator is added with the first usable account only, so none is left over here
        // when no account follows.
        if (!trenner)
            PopupMenuKonten->addSeparator();
        trenner = true;
        const QString titel = ds->FieldAt(r, 1).AsString();
        // The ID and title are captured by value, as the query is gone by the time the user picks
        // an entry.
        PopupMenuKonten->addAction(titel, this, [this, konto, titel] { KontoWaehlen(konto, titel); });
    }
    PopupMenuKonten->addSeparator();
    // Takes the same path as a work-area command, so both end in SpezielleAuswahl.
    PopupMenuKonten->addAction(QStringLiteral("Spezielle Auswahl"), this, [this] { OnAnchor(QStringLiteral("mspezAuswahl")); });
}

// Opens the page behind a row. DoppelklickZiel picks the target from TerminID and kursiv; a row
// number outside the forecast, such as -1 for no current row, is ignored.
void TFormPrognoseKontostand::Doppelklick(int zeile)
{
    if (zeile < 0 || zeile >= int(m_prognose.Zeilen().size()))
        return;
    const TPrognoseZeile& z = m_prognose.Zeilen()[size_t(zeile)];
    switch (DoppelklickZiel(z.TerminID, z.kursiv)) {
    case TPrognoseZiel::Nichts:
        break;
    case TPrognoseZiel::Buchungen:
        RunMainAction(action::ShowBuchungscenter, 0);
        break;
    case TPrognoseZiel::Kreditkonto:
        accounts::frmKontoBearbeiten::generateForm();
        // For this target TerminID holds the account ID with its sign reversed: -42 opens account
        // 42.
        accounts::frmKontoBearbeiten::showForm(-z.TerminID);
        break;
    case TPrognoseZiel::Zahlung:
        ObjUser().SetVirtuell(false);
        RunMainAction(action::ShowTerminverwaltung, z.TerminID);
        break;
    }
}

// Hands the current rows to the shell's print service under the page heading and the print date.
// When no such service is set, the user gets a message instead.
void TFormPrognoseKontostand::Drucken()
{
    const auto& drucken = ShellDienste().PrintReport;
    if (!drucken) {
        MsgBox(QStringLiteral("Das Drucken ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    TPrognoseDruck bericht(PanelUeberschrift->text().trimmed() + QStringLiteral(" (Druckdatum: ") + formatDate(todayDayNumber()) + QStringLiteral(" )"),
                           m_prognose.Zeilen());
    drucken(bericht, 1);
}

// Rebuilds the command list from scratch. It has to run again whenever something shown in it
// changes, such as the marker caption or the number of rows.
void TFormPrognoseKontostand::ArbeitsbereichGenerieren()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The work area can outlive this form, so the callback holds a QPointer. It becomes null when
    // the form is destroyed, and a late click then does nothing.
    QPointer<TFormPrognoseKontostand> self(this);
    w.Clear([self](QObject*, const QString& anker, bool& handled) {
        handled = true;
        if (self)
            self->OnAnchor(anker);
    }, this);
    w.AddItemEx(-1, QString(), QStringLiteral("Buchungen"), true, 0);
    w.AddItem(10, QStringLiteral("mVirtuellAusgabe"), QStringLiteral("Planungsbuchung"), true);
    w.AddItem(0, QStringLiteral("mRegelmZahlung"), QStringLiteral("Regelmäßige Zahlung"), true);
    // Enabled only from two rows on; with a single row or none the command is greyed out.
    w.AddItemEnabled(0, QStringLiteral("mDblClick"), QStringLiteral("Bearbeiten"), true, Modell->rowCount() > 1);
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    w.AddItem(0, QStringLiteral("mZeigeDreiecke"), m_markerAn ? QStringLiteral("Marker verbergen") : QStringLiteral("Marker zeigen"), true);
    w.AddItem(0, QStringLiteral("mFelderAuswahl"), QStringLiteral("Felder auswählen"), true);
    w.AddItem(0, QStringLiteral("mStandardansicht"), QStringLiteral("Standardansicht"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Drucken"), true, 0);
    w.AddItem(0, QStringLiteral("mDrucken"), QStringLiteral("Finanzprognose"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("PDF"), true, 0);
    w.AddItem(0, QStringLiteral("mPdfAusgabe"), QStringLiteral("PDF-Datei ausgeben"), true);
    w.SetTitle(QStringLiteral("Finanzprognose"));
    w.Render();
}

// Runs a command by its name, for the work area and for the account menu. An unknown name does
// nothing, and the return value is true in that case too.
bool TFormPrognoseKontostand::OnAnchor(const QString& name)
{
    // Compared in lower case, so the names below must be written in lower case while callers may
    // use capitals, as in mDblClick.
    const QString k = name.toLower();
    if (k == QLatin1String("mvirtuellausgabe")) {
        // The inner block ends the use of the account object before the message and the order
        // dialog open; only the ID is needed there.
        int konto = 0;
        {
            auto konten = TBaseDzo::Create<TDzoKontoIntern>(GlobalDatabase);
            konto = konten->GetStandardKontoID(true, false);
        }
        ShowMPInfo(QStringLiteral("Buchungen"),
                   QStringLiteral("Diese Buchung wird nicht ausgeführt, sondern dient lediglich dazu eine Prognose zu ermöglichen."), true);
        payments::ExecNeuerAuftrag(payments::Auftragsart::Ueberweisung, payments::Ausfuehrung::Prognose, payments::Modus::Neu, 0, konto);
    } else if (k == QLatin1String("mregelmzahlung")) {
        // The forecast is recalculated only if the command really ran.
        if (ExecuteProgrammbefehl(TProgrammbefehle::Instance().FindComponent(QStringLiteral("mRegelmBuch"))) == TCommandResult::Ran)
            RefreshPage();
    } else if (k == QLatin1String("mdblclick")) {
        Doppelklick(DBGridPrognose->currentIndex().row());
    } else if (k == QLatin1String("mzeigedreiecke")) {
        // Switching on draws the markers for the current selection, switching off clears them. The
        // work area is rebuilt because its entry changes between "Marker zeigen" and "Marker
        // verbergen".
        m_markerAn = !m_markerAn;
        if (m_markerAn)
            ZeigeMarker();
        else
            Series2->clear();
        ArbeitsbereichGenerieren();
    } else if (k == QLatin1String("mfelderauswahl")) {
        FelderAuswahl();
    } else if (k == QLatin1String("mstandardansicht")) {
        Standardansicht();
    } else if (k == QLatin1String("mdrucken")) {
        Drucken();
    } else if (k == QLatin1String("mpdfausgabe")) {
        // A successful start is matched by ExportPdfEnd even if there is no export object to add
        // to. If the start fails, neither is done.
        if (ExportPdfStart(0)) {
            if (TObjExportToPDF* pdf = PdfExport()) {
                pdf->AddControl(DBGridPrognose, QString(), QStringLiteral("Finanzprognose"));
                pdf->AddCaptioned(ChartPrognose, QStringLiteral("Kontensaldenverlauf"));
            }
            ExportPdfEnd();
        }
    } else if (k == QLatin1String("mspezauswahl")) {
        SpezielleAuswahl();
    }
    return true;
}

// Gives the registered page, or null when there is none; showForm checks for that.
TFormPrognoseKontostand* FormPrognoseKontostand() { return Page::Form(); }

namespace frmPrognoseKontostand {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm() { Page::Destroy(); }

// Shows the forecast on an existing page and creates none, so generateForm must have run before.
// Without a page the call has no effect. The parameters have the meaning described at ShowPage.
void showForm(int auswahl, int monate)
{
    if (TFormPrognoseKontostand* form = FormPrognoseKontostand()) {
        form->MarkerEin();
        form->ShowPage(auswahl, monate);
    }
}

} // namespace frmPrognoseKontostand

} // namespace px::planning
