#include "financing/calculators/penalty/frmVorfaelligkeit.h"

#include "controls/charts/ChartZahlen.h"
#include "controls/inputs/FltInput.h"
#include "data/financing/uDBModule.h"
#include "data/financing/uFinanzDb.h"
#include "financing/calculators/info/frmHtml.h"
#include "financing/calculators/prints/FinanzDrucke.h"
#include "financing/engine/uFinanzSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <QValueAxis>

namespace px {

namespace {

QDate Basis() { return QDate(1899, 12, 30); }
QDate AlsDatum(double d) { return Basis().addDays(qint64(d)); }
double AlsTag(const QDate& d) { return double(Basis().daysTo(d)); }

const QString kMethode = QStringLiteral(
    "Die Berechnung der Vorfälligkeit basiert auf der Aktiv-Passiv-Methode. Je nach verhandelten Konditionen können die hier "
    "berechneten Werte geringfügig von realen Bankangeboten abweichen.");

controls::TFloatEdit* Zahlfeld(QWidget* parent, int nachkomma)
{
    auto* e = new controls::TFloatEdit(parent);
    e->SetVorkomma(9);
    e->SetNachkomma(nachkomma);
    return e;
}

class TDLGVglKto : public shell::TPXForm {
public:
    TDLGVglKto(const TRecLst<THypoRec>& rows, const QStringList& werte, QWidget* parent) : shell::TPXForm(QStringLiteral("VglKto"), parent)
    {
        setWindowTitle(QStringLiteral("Abzinsungskonto"));
        setMinimumSize(640, 435);
        auto* layout = new QVBoxLayout(this);
        auto* summen = new QGridLayout;
        const QStringList captions = {QStringLiteral("Vorläufige Zahllast:"), QStringLiteral("Verwaltungskostenerst.:"),
                                      QStringLiteral("Risikoerstattung:"), QStringLiteral("Vorfälligkeit:"), QStringLiteral("Ablösebetrag:"),
                                      QStringLiteral("Restschuld bei Ablösung:"), QStringLiteral("Bearbeitungsgebühr:")};
        for (int i = 0; i < captions.size(); ++i) {
            summen->addWidget(new QLabel(captions[i], this), i % 4, (i / 4) * 2);
            auto* v = new QLabel(werte.value(i), this);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            summen->addWidget(v, i % 4, (i / 4) * 2 + 1);
        }
        layout->addLayout(summen);
        VGLGrid = new QTableView(this);
        const QStringList spalten = AbzinsungskontoSpalten();
        VGLGrid->setModel(new TAbzinsungskontoModell(rows, VGLGrid));
        VGLGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        VGLGrid->verticalHeader()->hide();
        // The header's menu shows and hides columns.
        VGLGrid->horizontalHeader()->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (int c = 0; c < spalten.size(); ++c) {
            auto* a = new QAction(spalten[c], VGLGrid->horizontalHeader());
            a->setCheckable(true);
            a->setChecked(true);
            connect(a, &QAction::toggled, this, [this, c](bool on) { VGLGrid->setColumnHidden(c, !on); });
            VGLGrid->horizontalHeader()->addAction(a);
        }
        layout->addWidget(VGLGrid, 1);
        auto* text = new QLabel(QStringLiteral(
            "Das Abzinsungskonto gibt den planmäßigen Verlauf des Restdarlehens an. Die einzelnen Raten (Spalte Bewegung) werden mit den "
            "entsprechenden Diskontfaktoren abgezinst.  Dabei handelt es sich um Abzinsungsfaktoren, die - wie vom BGH (7.11.00) gefordert, "
            "den unterschiedlichen Wiederanlagesätzen Rechnung tragen. Der vorläufige Ablösebetrag ist zu kürzen um die entfallenden Kosten "
            "für Risiko und Verwaltung. Die Differenz zwischen Ablösebetrag und Restschuld bei Ablösung ergibt die "
            "Vorfälligkeitsentschädigung."),
                                this);
        text->setWordWrap(true);
        layout->addWidget(text);
        auto* knoepfe = new QHBoxLayout;
        auto* drucken = new QPushButton(QStringLiteral("&Drucken "), this);
        auto* erlaeutern = new QPushButton(QStringLiteral("Erläutern"), this);
        auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
        knoepfe->addWidget(drucken);
        knoepfe->addWidget(erlaeutern);
        knoepfe->addStretch();
        knoepfe->addWidget(ok);
        layout->addLayout(knoepfe);
        connect(drucken, &QPushButton::clicked, this, [this, &rows, werte] {
            PrintAbzinsungskonto(rows, werte.value(5), werte.value(0), werte.value(2), werte.value(6), werte.value(1), werte.value(3),
                                 werte.value(4), this);
        });
        connect(erlaeutern, &QPushButton::clicked, this, [] { ShowHtmlInfo(QStringLiteral("Vglkto.HTML")); });
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        resize(900, 560);
    }
    QTableView* VGLGrid = nullptr;
};

} // namespace

TDLGVorfk::TDLGVorfk(const THypo& engine, std::vector<TPexEintrag> pex, QWidget* parent)
    : shell::TPXForm(QStringLiteral("Vorfk"), parent), m_rechner(engine), m_pex(std::move(pex))
{
    m_busy = true;
    setWindowTitle(QStringLiteral("Vorfälligkeitsrechner"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(seiteZinsstaffel(), QStringLiteral("Zinsstaffel"));
    PageControl1->addTab(seiteAuswertung(), QStringLiteral("Auswertung"));
    PageControl1->addTab(seitePex(), QStringLiteral("PEX-Historie"));
    layout->addWidget(PageControl1, 1);
    auto* knoepfe = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    knoepfe->addStretch();
    knoepfe->addWidget(btnOk);
    knoepfe->addWidget(btnAbbrechen);
    layout->addLayout(knoepfe);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 2)
            ZeigeChart(cbJahr->currentIndex() + 1);
    });

    EDRisikopr->SetZahl(0.15);
    LbGeb->SetZahl(0);
    FEVw->SetZahl(50 / FinanzSettings().EuroFaktor());
    VwJahr->setChecked(true);
    for (auto* e : FloatEdit)
        e->SetZahl(0);
    DTPAbloeseDatum->setMinimumDate(AlsDatum(m_rechner.FruehestesDatum()));
    DTPAbloeseDatum->setMaximumDate(AlsDatum(std::max(m_rechner.FruehestesDatum(), m_rechner.SpaetestesDatum())));
    m_busy = false;
    resize(720, 560);
}

QWidget* TDLGVorfk::seiteZinsstaffel()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    int row = 0;
    DTPAbloeseDatum = new QDateEdit(page);
    DTPAbloeseDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DTPAbloeseDatum->setCalendarPopup(true);
    grid->addWidget(new QLabel(QStringLiteral("Ablösetermin"), page), row, 0);
    grid->addWidget(DTPAbloeseDatum, row++, 1);
    EDRisikopr = Zahlfeld(page, 3);
    grid->addWidget(new QLabel(QStringLiteral("Risikoprämie"), page), row, 0);
    grid->addWidget(EDRisikopr, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), page), row++, 2);
    LbGeb = Zahlfeld(page, 2);
    grid->addWidget(new QLabel(QStringLiteral("Bearbeitungsgebühr"), page), row, 0);
    grid->addWidget(LbGeb, row, 1);
    grid->addWidget(new QLabel(FinanzSettings().WaehrungsText().trimmed(), page), row++, 2);
    auto* vw = new QGroupBox(QStringLiteral(" Verwaltungskosten "), page);
    auto* vwl = new QHBoxLayout(vw);
    FEVw = Zahlfeld(vw, 2);
    VwMonat = new QRadioButton(QStringLiteral("monatlich"), vw);
    VwJahr = new QRadioButton(QStringLiteral("jährlich"), vw);
    vwl->addWidget(FEVw);
    vwl->addWidget(new QLabel(FinanzSettings().WaehrungsText().trimmed(), vw));
    vwl->addWidget(VwMonat);
    vwl->addWidget(VwJahr);
    grid->addWidget(vw, row++, 0, 1, 3);

    auto* staffel = new QGroupBox(QStringLiteral(" Wiederanlagesätze "), page);
    auto* sg = new QGridLayout(staffel);
    for (int i = 0; i < 12; ++i) {
        FloatEdit[i] = Zahlfeld(staffel, 3);
        const QString caption = i == 0 ? QStringLiteral("Tagesgeld") : QStringLiteral("%1.Jahr").arg(i);
        sg->addWidget(new QLabel(caption, staffel), i % 6, (i / 6) * 2);
        sg->addWidget(FloatEdit[i], i % 6, (i / 6) * 2 + 1);
    }
    grid->addWidget(staffel, row++, 0, 1, 3);
    TransparentButton13 = new QPushButton(QStringLiteral("Laden"), page);
    LBGuelig = new QLabel(QStringLiteral("gültig am:"), page);
    grid->addWidget(TransparentButton13, row, 0);
    grid->addWidget(LBGuelig, row++, 1, 1, 2);
    auto* hinweis = new QLabel(QStringLiteral("Bei Änderung des Ablösetermins müssen Sie per Klick die passende Zinsstaffel laden."), page);
    hinweis->setWordWrap(true);
    grid->addWidget(hinweis, row++, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Vorfälligkeit"), page), row, 0);
    LbVf1 = new QLabel(page);
    QFont f = LbVf1->font();
    f.setBold(true);
    LbVf1->setFont(f);
    grid->addWidget(LbVf1, row++, 1, 1, 2);
    grid->setRowStretch(row, 1);

    connect(TransparentButton13, &QPushButton::clicked, this, [this] {
        Laden();
        Berechnen();
    });
    connect(DTPAbloeseDatum, &QDateEdit::dateChanged, this, [this] {
        if (!m_busy)
            Berechnen();
    });
    for (controls::TFloatEdit* e : {EDRisikopr, LbGeb, FEVw})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!m_busy)
                Berechnen();
        });
    for (QRadioButton* r : {VwMonat, VwJahr})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_busy)
                Berechnen();
        });
    for (auto* e : FloatEdit)
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!m_busy)
                Berechnen();
        });
    return page;
}

QWidget* TDLGVorfk::seiteAuswertung()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    const QList<QPair<const char*, QLabel**>> zeilen = {
        {"Restschuld bei Ablösung:", &LbRS}, {"Vorläufige Zahllast:", &LbZL},        {"Risikoerstattung:", &LbRE},
        {"Verwaltungskostenerst.:", &LbVE},  {"enthaltene Disagiorückerst.:", &LbDE}, {"Vorfälligkeit:", &LbVf},
        {"Bearbeitungsgebühr:", &lbBGeb},   {"Ablösebetrag", &LbAblB},
    };
    int row = 0;
    for (const auto& [caption, label] : zeilen) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), page), row, 0);
        *label = new QLabel(page);
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(*label, row++, 1);
    }
    auto* methode = new QLabel(kMethode, page);
    methode->setWordWrap(true);
    grid->addWidget(methode, row++, 0, 1, 2);
    TBShowKto = new QPushButton(QStringLiteral("Abzinsungskonto"), page);
    grid->addWidget(TBShowKto, row++, 0);
    grid->setRowStretch(row, 1);
    connect(TBShowKto, &QPushButton::clicked, this, &TDLGVorfk::ZeigeKonto);
    return page;
}

QWidget* TDLGVorfk::seitePex()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    cbJahr = new QComboBox(page);
    cbJahr->addItem(QStringLiteral("1. Jahr"));
    for (int i = 2; i <= 10; ++i)
        cbJahr->addItem(QStringLiteral("%1. Jahre").arg(i));
    auto* oben = new QHBoxLayout;
    oben->addWidget(cbJahr);
    oben->addStretch();
    auto* drucken = new QPushButton(QStringLiteral("Drucken "), page);
    oben->addWidget(drucken);
    connect(drucken, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintPreviewDialog preview(&printer, this);
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
            QPainter painter(p);
            Chart1->render(&painter);
        });
        preview.exec();
    });
    layout->addLayout(oben);
    Chart1 = new QChartView(page);
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setRubberBand(QChartView::RectangleRubberBand);
    Chart1->viewport()->installEventFilter(this);
    layout->addWidget(Chart1, 1);
    connect(cbJahr, &QComboBox::currentIndexChanged, this, [this](int i) { ZeigeChart(i + 1); });
    return page;
}

void TDLGVorfk::SetAbloeseDatum(double datum)
{
    const bool busy = m_busy;
    m_busy = true;
    DTPAbloeseDatum->setDate(AlsDatum(m_rechner.ImRahmen(datum)));
    m_busy = busy;
}

double TDLGVorfk::AbloeseDatum() const { return AlsTag(DTPAbloeseDatum->date()); }

bool TDLGVorfk::Laden()
{
    const int i = GueltigerPexEintrag(m_pex, AbloeseDatum());
    if (i < 0)
        return false;
    const std::array<double, 12> s = ZinsstaffelAus(m_pex[size_t(i)]);
    const bool busy = m_busy;
    m_busy = true;
    for (int k = 0; k < 12; ++k)
        FloatEdit[k]->SetZahl(s[size_t(k)]);
    LBGuelig->setText(QStringLiteral("gültig am: ") + m_pex[size_t(i)].DatumText);
    m_busy = busy;
    return true;
}

void TDLGVorfk::Berechnen()
{
    TVorfaelligkeitParam& p = m_rechner.Param;
    p.Datum = AbloeseDatum();
    p.Risiko = EDRisikopr->Zahl();
    p.Bearbeitung = LbGeb->Zahl();
    p.Verwaltung = FEVw->Zahl();
    p.Monatlich = VwMonat->isChecked();
    for (int k = 0; k < 12; ++k)
        p.Renditen[k] = FloatEdit[k]->Zahl();
    m_rechner.Berechne();
    const TVorfaelligkeitErgebnis& e = m_rechner.Ergebnis();
    LbVf1->setText(FormatFinanzBetrag(m_rechner.Gesamt()));
    LbRS->setText(FormatFinanzBetrag(std::abs(e.Restschuld)));
    LbZL->setText(FormatFinanzBetrag(std::abs(e.BarZahlungen)));
    LbRE->setText(FormatFinanzBetrag(e.BarZinsen));
    LbVE->setText(FormatFinanzBetrag(e.BarVerwaltung));
    LbDE->setText(FormatFinanzBetrag(-e.DisagioErstattung));
    LbVf->setText(FormatFinanzBetrag(e.Entschaedigung));
    LbAblB->setText(FormatFinanzBetrag(e.Abloese));
    lbBGeb->setText(FormatFinanzBetrag(p.Bearbeitung));
}

void TDLGVorfk::ZeigeChart(int jahr)
{
    jahr = std::clamp(jahr, 1, 10);
    auto* chart = px::controls::NeuesDiagramm();
    auto* series = new QLineSeries;
    series->setName(QStringLiteral("PEX Werte"));
    for (const TPexEintrag& e : m_pex)
        series->append(double(QDateTime(AlsDatum(e.Datum), QTime(12, 0)).toMSecsSinceEpoch()), e.Jahr[jahr - 1]);
    chart->addSeries(series);
    chart->legend()->hide();
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd/MM/yyyy"));
    x->setTickCount(std::clamp(int(m_pex.size()), 2, 8));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->setTitle(QStringLiteral("PEX Zinsentwicklung nach Laufzeiten  (%1 J.)").arg(jahr));
    QChart* old = Chart1->chart();
    Chart1->setChart(chart);
    delete old;
}

TChartEditor::TChartEditor(QChart* chart, QWidget* parent) : QDialog(parent), m_chart(chart)
{
    setWindowTitle(QStringLiteral("Diagramm bearbeiten"));
    auto* form = new QFormLayout(this);
    EdTitel = new QLineEdit(chart->title(), this);
    form->addRow(QStringLiteral("Titel:"), EdTitel);
    CbLegende = new QCheckBox(this);
    CbLegende->setChecked(chart->legend()->isVisible());
    form->addRow(QStringLiteral("Legende:"), CbLegende);
    CbSerie = new QComboBox(this);
    for (QAbstractSeries* s : chart->series()) {
        CbSerie->addItem(s->name());
        auto* linie = qobject_cast<QXYSeries*>(s);
        m_linien.append({linie ? linie->pen().color() : QColor(Qt::black), linie ? std::max(1, linie->pen().width()) : 1});
    }
    form->addRow(QStringLiteral("Datenreihe:"), CbSerie);
    BtnFarbe = new QPushButton(QStringLiteral("Farbe..."), this);
    form->addRow(QStringLiteral("Linienfarbe:"), BtnFarbe);
    EdBreite = new QSpinBox(this);
    EdBreite->setRange(1, 10);
    form->addRow(QStringLiteral("Linienstärke:"), EdBreite);
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    EdMin = new QDoubleSpinBox(this);
    EdMax = new QDoubleSpinBox(this);
    for (QDoubleSpinBox* e : {EdMin, EdMax}) {
        e->setRange(-1e9, 1e9);
        e->setDecimals(2);
        e->setEnabled(y != nullptr);
    }
    if (y) {
        EdMin->setValue(y->min());
        EdMax->setValue(y->max());
    }
    form->addRow(QStringLiteral("Werteachse von:"), EdMin);
    form->addRow(QStringLiteral("Werteachse bis:"), EdMax);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    form->addRow(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(CbSerie, &QComboBox::currentIndexChanged, this, &TChartEditor::serieZeigen);
    connect(EdBreite, &QSpinBox::valueChanged, this, [this](int v) {
        if (CbSerie->currentIndex() >= 0)
            m_linien[CbSerie->currentIndex()].Breite = v;
    });
    connect(BtnFarbe, &QPushButton::clicked, this, [this] {
        const int i = CbSerie->currentIndex();
        if (i < 0)
            return;
        const QColor c = QColorDialog::getColor(m_linien[i].Farbe, this, QStringLiteral("Linienfarbe"));
        if (c.isValid())
            m_linien[i].Farbe = c;
    });
    serieZeigen(CbSerie->currentIndex());
}

void TChartEditor::serieZeigen(int index)
{
    const bool da = index >= 0 && index < m_linien.size();
    BtnFarbe->setEnabled(da);
    EdBreite->setEnabled(da);
    if (da)
        EdBreite->setValue(m_linien[index].Breite);
}

void TChartEditor::Uebernehmen()
{
    m_chart->setTitle(EdTitel->text());
    m_chart->legend()->setVisible(CbLegende->isChecked());
    const QList<QAbstractSeries*> reihen = m_chart->series();
    for (int i = 0; i < reihen.size() && i < m_linien.size(); ++i)
        if (auto* linie = qobject_cast<QXYSeries*>(reihen[i])) {
            QPen stift = linie->pen();
            stift.setColor(m_linien[i].Farbe);
            stift.setWidth(m_linien[i].Breite);
            linie->setPen(stift);
        }
    if (auto* y = qobject_cast<QValueAxis*>(m_chart->axes(Qt::Vertical).value(0)); y && EdMin->value() < EdMax->value())
        y->setRange(EdMin->value(), EdMax->value());
}

void TDLGVorfk::ZoomZuruecksetzen()
{
    QChart* chart = Chart1->chart();
    auto* series = chart && !chart->series().isEmpty() ? qobject_cast<QLineSeries*>(chart->series().first()) : nullptr;
    auto* x = chart ? qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0)) : nullptr;
    auto* y = chart ? qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0)) : nullptr;
    if (!series || !x || !y)
        return;
    const QList<QPointF> punkte = series->points();
    Chart1->setUpdatesEnabled(false);
    chart->zoomReset();
    if (!punkte.isEmpty()) {
        double x0 = punkte.first().x(), x1 = x0, y0 = punkte.first().y(), y1 = y0;
        for (const QPointF& p : punkte) {
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
        const auto [ymin, ymax] = ZoomRahmen(y0, y1, (y1 - y0) / std::max(1, y->tickCount() - 1), 1000);
        y->setRange(ymin, ymax);
        constexpr double kTag = 86400000.0;
        const auto [xmin, xmax] = ZoomRahmen(x0, x1, (x1 - x0) / std::max(1, x->tickCount() - 1), 30 * kTag);
        x->setRange(QDateTime::fromMSecsSinceEpoch(qint64(xmin)), QDateTime::fromMSecsSinceEpoch(qint64(xmax)));
    }
    Chart1->setUpdatesEnabled(true);
}

bool TDLGVorfk::eventFilter(QObject* watched, QEvent* event)
{    if (Chart1 && watched == Chart1->viewport() && event->type() == QEvent::MouseButtonDblClick
        && (static_cast<QMouseEvent*>(event)->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) == (Qt::ControlModifier | Qt::ShiftModifier)) {
        TChartEditor editor(Chart1->chart(), this);
        if (editor.exec() == QDialog::Accepted)
            editor.Uebernehmen();
        return true;
    }
    // The right button undoes the zoom as a whole, not one rubber band step.
    if (Chart1 && watched == Chart1->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (event->type() == QEvent::MouseButtonRelease)
            ZoomZuruecksetzen();
        return true;
    }
    return shell::TPXForm::eventFilter(watched, event);
}

void TDLGVorfk::ZeigeKonto()
{
    const TVorfaelligkeitErgebnis& e = m_rechner.Ergebnis();
    ExecVglKto(m_rechner.Engine().ExtraRows(), e.BarZahlungen, e.BarVerwaltung, e.BarZinsen, e.Entschaedigung, e.Abloese, e.Restschuld,
               m_rechner.Param.Bearbeitung, this);
}

void ExecVglKto(const TRecLst<THypoRec>& rows, double zahllast, double verwaltung, double risiko, double vorfaelligkeit, double abloese,
                double restschuld, double bearbeitung, QWidget* parent)
{
    const QStringList werte = {FormatFinanzBetrag(std::abs(zahllast)), FormatFinanzBetrag(verwaltung),   FormatFinanzBetrag(risiko),
                               FormatFinanzBetrag(std::abs(vorfaelligkeit)), FormatFinanzBetrag(std::abs(abloese)),
                               FormatFinanzBetrag(std::abs(restschuld)), FormatFinanzBetrag(bearbeitung)};
    TDLGVglKto dlg(rows, werte, parent);
    dlg.showMaximized();
    dlg.exec();
    CloseHtmlInfo();
}

bool ExecVorfk(const THypo& engine, double& datum, double& vorfaelligkeit, QWidget* parent)
{
    std::vector<TPexEintrag> pex;
    data::financing::TDBMod& mod = data::financing::DBMod();
    if (!mod.Zins().IsOpen())
        mod.OpenZinskonditionen();
    if (mod.Zins().IsOpen()) {
        try {
            pex = LadePex(mod.Zins());
        } catch (const std::exception&) {
            pex.clear();
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TDLGVorfk dlg(engine, std::move(pex), parent);
    dlg.SetAbloeseDatum(datum);
    dlg.Laden();
    dlg.Berechnen();
    QApplication::restoreOverrideCursor();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    datum = dlg.AbloeseDatum();
    vorfaelligkeit = dlg.Ergebnis();
    return true;
}

} // namespace px
