#include "bookings/categories/frmKategorieDetail.h"

#include "controls/charts/ChartZahlen.h"
#include "bookings/categories/frmKategorien.h"
#include "bookings/categories/frmKat_Neu.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "bookings/categories/uKategorienLogik.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uPrintFormat.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace px::bookings {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormKategorieDetail, &TFormKategorieDetail::FormPanel>;

constexpr int kWertRolle = Qt::UserRole + 1;

QString KategorieName(int id)
{
    if (id == 0 || !GlobalDatabase)
        return QStringLiteral("keine");
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (entities::OpenBound(q.get(), QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = :id"),
                            {entities::BindInt(QStringLiteral("id"), id)}))
        return q->GetDataSet()->Field(0).AsString();
    return QStringLiteral("keine");
}

} // namespace

TFormKategorieDetail::TFormKategorieDetail(QWidget* parent) : TPXForm(QStringLiteral("FormKategorieDetail"), parent)
{
    Page::Register(this);
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("FormPanel"));
    FormPanel = frame.Panel;
    QVBoxLayout* v = frame.Column;
    v->unsetContentsMargins();

    auto* kopf = new QHBoxLayout;
    LabelKategorieName = new QLabel(QStringLiteral("Kategorie Details"), FormPanel);
    LabelKategorieName->setObjectName(QStringLiteral("LabelKategorieName"));
    // Category and tree names are the user's: never read as markup.
    LabelKategorieName->setTextFormat(Qt::PlainText);
    QFont f = LabelKategorieName->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    LabelKategorieName->setFont(f);
    kopf->addWidget(LabelKategorieName);
    kopf->addSpacing(5);
    SpeedButton1 = new QToolButton(FormPanel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    kopf->addWidget(SpeedButton1);
    kopf->addStretch();
    v->addLayout(kopf);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { AndereKategorie(); });

    auto* details = new QGroupBox(QStringLiteral("Kategorie Details"), FormPanel);
    auto* form = new QFormLayout(details);
    EditBezeichnung = new QLineEdit(details);
    EditBezeichnung->setObjectName(QStringLiteral("EditBezeichnung"));
    EditBezeichnung->installEventFilter(this);
    form->addRow(QStringLiteral("Bezeichnung:"), EditBezeichnung);
    EditMwStSatz = new QLineEdit(details);
    EditMwStSatz->setObjectName(QStringLiteral("EditMwStSatz"));
    EditMwStSatz->installEventFilter(this);
    form->addRow(QStringLiteral("Mehrwertsteuersatz:"), EditMwStSatz);
    const QString captions[4] = {QStringLiteral("Steuerkategorie:"), QStringLiteral("Baum 3:"), QStringLiteral("Baum 4:"), QStringLiteral("Baum 5:")};
    for (int i = 0; i < 4; ++i) {
        auto* zeile = new QHBoxLayout;
        BEditBaum[i] = new QLineEdit(QStringLiteral("keine"), details);
        BEditBaum[i]->setObjectName(QStringLiteral("BEditBaum%1").arg(i + 2));
        BEditBaum[i]->setReadOnly(true);
        BEditBaumButton[i] = new QToolButton(details);
        BEditBaumButton[i]->setText(QStringLiteral("..."));
        zeile->addWidget(BEditBaum[i], 1);
        zeile->addWidget(BEditBaumButton[i]);
        LabelBaum[i] = new QLabel(captions[i], details);
        LabelBaum[i]->setTextFormat(Qt::PlainText);
        form->addRow(LabelBaum[i], zeile);
        connect(BEditBaumButton[i], &QToolButton::clicked, this, [this, i] { BaumButtonClick(i + 2); });
    }
    btnUebernehmen = new QPushButton(QStringLiteral("Ü&bernehmen"), details);
    btnUebernehmen->setObjectName(QStringLiteral("btnUebernehmen"));
    form->addRow(QString(), btnUebernehmen);
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] {
        btnUebernehmenEnabled(false);
        Speichern();
    });
    connect(EditBezeichnung, &QLineEdit::textEdited, this, [this] { btnUebernehmenEnabled(true); });
    connect(EditMwStSatz, &QLineEdit::textEdited, this, [this] { btnUebernehmenEnabled(true); });

    auto* oben = new QHBoxLayout;
    oben->addWidget(details, 1);
    m_diagramm = new QGroupBox(QStringLiteral("Diagramm"), FormPanel);
    auto* dv = new QVBoxLayout(m_diagramm);
    Chart = new QChartView(m_diagramm);
    Chart->setObjectName(QStringLiteral("ChartBuchungen"));
    Chart->setMinimumHeight(180);
    Chart->setRenderHint(QPainter::Antialiasing);
    dv->addWidget(Chart, 1);
    oben->addWidget(m_diagramm, 2);
    v->addLayout(oben);

    auto* liste = new QGroupBox(QStringLiteral("Verwendet in Buchung"), FormPanel);
    auto* lv = new QVBoxLayout(liste);
    Buchungen = new QStandardItemModel(this);
    GridKategorieInBuchung = new QTableView(liste);
    GridKategorieInBuchung->setObjectName(QStringLiteral("GridKategorieInBuchung"));
    GridKategorieInBuchung->setModel(Buchungen);
    GridKategorieInBuchung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridKategorieInBuchung->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridKategorieInBuchung->verticalHeader()->hide();
    GridKategorieInBuchung->horizontalHeader()->setStretchLastSection(true);
    lv->addWidget(GridKategorieInBuchung);
    v->addWidget(liste, 1);
    connect(GridKategorieInBuchung, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { BuchungDoppelklick(i.row()); });
}

TFormKategorieDetail::~TFormKategorieDetail() { Page::Unregister(this); }

bool TFormKategorieDetail::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditBezeichnung && e->type() == QEvent::FocusIn)
        NameEintritt();
    else if (o == EditBezeichnung && e->type() == QEvent::FocusOut)
        NameVerlassen();
    else if (o == EditMwStSatz && e->type() == QEvent::FocusIn)
        SetEditColorFocus(EditMwStSatz);
    else if (o == EditMwStSatz && e->type() == QEvent::FocusOut)
        MwStVerlassen();
    return TPXForm::eventFilter(o, e);
}

void TFormKategorieDetail::btnUebernehmenEnabled(bool on) { btnUebernehmen->setEnabled(on); }

void TFormKategorieDetail::ShowPage(int kategorieId)
{
    m_gefunden = true;
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Kategorie Details"), [](qintptr p) { frmKategorieDetail::showForm(int(p)); });
    h.SetParam(kategorieId);
    h.AddHistory(FormPanel);
    m_umbenennen = false;
    m_id = kategorieId;
    m_fest = 0;
    for (int& z : m_zuordnung)
        z = 0;

    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (kat) {
        tKeyValueBearbeitung req, ans;
        req.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
        req.AddInteger(QStringLiteral("KategorieID"), kategorieId);
        kat->KvbFunktion(req, ans);
        const int rc = ans.GetIntegerDef(QStringLiteral("RC"), -1);
        if (rc == -2) {
            m_gefunden = false;
        } else if (rc != 0) {
            m_gefunden = false;
            MsgBox(ans.GetString(QStringLiteral("RCText")), mtError, mbOk);
        } else {
            m_name = ans.GetString(QStringLiteral("Kategoriename"));
            EditBezeichnung->setText(m_name);
            m_baum = ans.GetInteger(QStringLiteral("BaumID"));
            m_mwst = StrToFloatDefTS(ans.GetString(QStringLiteral("MwstSatz")), 0);
            EditMwStSatz->setText(germanLocale().toString(m_mwst, 'f', 2) + QStringLiteral(" %"));
            for (int i = 0; i < 4; ++i) {
                m_zuordnung[i] = ans.GetInteger(QStringLiteral("KategorieIDBaum%1").arg(i + 2));
                BEditBaum[i]->setText(KategorieName(m_zuordnung[i]));
            }
        }
    } else {
        m_gefunden = false;
    }
    if (!m_gefunden) {
        EditBezeichnung->clear();
        m_name.clear();
    }
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::OpenBound(q.get(), QStringLiteral("SELECT BaumID, Baumbezeichnung, Fest FROM Baum"), {});
        const TVXDataSet* d = q->GetDataSet();
        // The rows in their stored order are trees 1 to 5.
        for (int r = 0; r < d->RecordCount() && r < 5; ++r) {
            const int baum = r + 1;
            const QString name = d->FieldAt(r, 1).AsString();
            if (baum == m_baum)
                LabelKategorieName->setText(QStringLiteral("Kategorie Details - ") + name);
            if (baum >= 3)
                LabelBaum[baum - 2]->setText(name + QStringLiteral(":"));
            if (baum == m_baum && baum >= 2)
                m_fest = d->FieldAt(r, 2).AsInteger();
        }
    }
    const bool baum1 = m_baum == 1;
    EditBezeichnung->setEnabled(baum1 || (m_fest == 0 && m_gefunden));
    EditMwStSatz->setEnabled(baum1);
    for (int i = 0; i < 4; ++i) {
        BEditBaum[i]->setEnabled(baum1);
        BEditBaumButton[i]->setEnabled(baum1);
    }
    SpeedButton1->setEnabled(m_gefunden);
    LadeBudget();
    LadeBuchungen();
    ZeichneChart();
    Arbeitsbereich();
    btnUebernehmenEnabled(false);
    ShowHelpTopic(QStringLiteral("Kategoriendetails"));
}

void TFormKategorieDetail::LadeBudget()
{
    delete FrameKategorieBudget1;
    FrameKategorieBudget1 = nullptr;
    if (!m_gefunden)
        return;
    if (ShellDienste().KategorieBudget) {
        FrameKategorieBudget1 = ShellDienste().KategorieBudget(m_diagramm, m_id);
    } else {
        auto* hinweis = new QLabel(kNichtVerfuegbar + QStringLiteral("Budget der Kategorie"), m_diagramm);
        hinweis->setObjectName(QStringLiteral("FrameKategorieBudget1"));
        FrameKategorieBudget1 = hinweis;
    }
    if (FrameKategorieBudget1)
        static_cast<QVBoxLayout*>(m_diagramm->layout())->insertWidget(0, FrameKategorieBudget1);
}

void TFormKategorieDetail::LadeBuchungen()
{
    Buchungen->clear();
    Buchungen->setHorizontalHeaderLabels({QStringLiteral("Wertstellung"), QStringLiteral("Empfänger"), QStringLiteral("Verwendungszweck"),
                                          QStringLiteral("Kontoname"), QStringLiteral("Betrag (EUR)")});
    if (!m_gefunden || !GlobalDatabase)
        return;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    const QString sql = QStringLiteral("SELECT BuchungID, KontoID, Valuta, Empfaenger, Verwendungszweck1bis8, Inhaberkontoname, BetragEUR "
                                       "FROM Buchung WHERE (Standort > 1) AND (KategorieID%1 = :id) ORDER BY Valuta, BuchungID")
                            .arg(std::clamp(m_baum, 1, 5));
    if (!entities::OpenBound(q.get(), sql, {entities::BindInt(QStringLiteral("id"), m_id)}))
        return;
    const TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r) {
        const double betrag = d->FieldAt(r, 6).AsFloat();
        auto* datum = new QStandardItem(formatDate(d->FieldAt(r, 2).AsFloat()));
        datum->setData(d->FieldAt(r, 0).AsInteger(), kWertRolle);
        datum->setData(d->FieldAt(r, 1).AsInteger(), kWertRolle + 1);
        auto* b = new QStandardItem(FormatMaske(betrag, 2, QStringLiteral(" H"), QStringLiteral(" S"), false));
        b->setData(betrag, kWertRolle);
        b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Buchungen->appendRow({datum, new QStandardItem(d->FieldAt(r, 3).AsString()), new QStandardItem(d->FieldAt(r, 4).AsString()),
                              new QStandardItem(d->FieldAt(r, 5).AsString()), b});
    }
}

void TFormKategorieDetail::ZeichneChart()
{
    auto* chart = px::controls::NeuesDiagramm();
    chart->legend()->hide();
    auto* set = new QBarSet(QStringLiteral("Buchungen"));
    QStringList tage;
    std::vector<double> betraege;
    for (int r = 0; r < Buchungen->rowCount(); ++r) {
        const double b = Buchungen->item(r, 4)->data(kWertRolle).toDouble();
        *set << b;
        betraege.push_back(b);
        tage << Buchungen->item(r, 0)->text();
    }
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(tage);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    const TAchse achse = KategorieAchse(betraege);
    auto* y = new QValueAxis;
    y->setRange(achse.min, achse.max);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    m_achseMin = achse.min;
    m_achseMax = achse.max;
    m_balken = int(betraege.size());
    QChart* alt = Chart->chart();
    Chart->setChart(chart);
    delete alt;
}

void TFormKategorieDetail::Arbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormKategorieDetail> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    if (m_fest == 0) {
        w.AddItemEx(-1, QString(), QStringLiteral("Kategorie"), true, 0);
        w.AddItemEnabled(10, QStringLiteral("m_NeueKategorie"), QStringLiteral("Neue Kategorie"), m_gefunden, true);
        w.AddItemEnabled(91, QStringLiteral("m_Budget"), QStringLiteral("Budget"), true, true);
    }
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("m_Kategorien"), QStringLiteral("Kategorienübersicht"), m_gefunden, true);
    w.Render();
}

void TFormKategorieDetail::NameEintritt() { m_nameBeimEintritt = EditBezeichnung->text(); }

void TFormKategorieDetail::NameVerlassen()
{
    if (EditBezeichnung->text() == m_nameBeimEintritt) {
        btnUebernehmenEnabled(false);
        return;
    }
    const TNamensPruefung p = PruefeKategorienamen(EditBezeichnung->text(), m_nameBeimEintritt);
    EditBezeichnung->setText(p.name);
    if (!p.ok)
        return;
    m_name = p.name;
    m_umbenennen = true;
    btnUebernehmenEnabled(true);
}

void TFormKategorieDetail::MwStVerlassen()
{
    QString t = EditMwStSatz->text();
    t.remove(QLatin1Char('%'));
    m_mwst = StrToFloatDefTS(t.trimmed(), 0);
    SetEditColorNormal(EditMwStSatz);
}

void TFormKategorieDetail::SetBaumZuordnung(int baum, int id)
{
    if (baum < 2 || baum > 5 || id < 0 || id == m_zuordnung[baum - 2])
        return;
    m_zuordnung[baum - 2] = id;
    BEditBaum[baum - 2]->setText(KategorieName(id));
    btnUebernehmenEnabled(true);
}

void TFormKategorieDetail::BaumButtonClick(int baum)
{
    SetBaumZuordnung(baum, ExecKategorienAuswahl(baum, m_zuordnung[baum - 2], false));
}

void TFormKategorieDetail::AndereKategorie()
{
    if (!m_gefunden)
        return;
    int id = ExecKategorienAuswahl(m_baum, m_id, m_fest == 0);
    if (id == -1)
        id = ExecKatNeu(m_baum, true, 0, QString());
    if (id != 0 && id != m_id && id > 0) {
        ShowPage(id);
        btnUebernehmenEnabled(false);
    }
}

void TFormKategorieDetail::Speichern()
{
    // The name typed last counts even when the button was pressed without leaving the edit.
    if (EditBezeichnung->hasFocus())
        NameVerlassen();
    if (EditMwStSatz->hasFocus())
        MwStVerlassen();
    TKategorieDaten d;
    d.id = m_id;
    d.baum = m_baum;
    d.name = m_name;
    for (int i = 0; i < 4; ++i)
        d.zuordnung[i] = m_zuordnung[i];
    d.mwst = m_mwst;
    const TSpeichernErgebnis r = SpeichereKategorie(d, m_umbenennen);
    if (r.rc != 0) {
        MsgBox(r.rcText, mtError, mbOk);
        return;
    }
    m_umbenennen = false;
    LadeBudget();
}

void TFormKategorieDetail::BuchungDoppelklick(int row)
{
    if (row < 0 || row >= Buchungen->rowCount())
        return;
    // The booking centre opens on the booking's account.
    RunMainAction(action::ShowBuchungscenter, Buchungen->item(row, 0)->data(kWertRolle + 1).toInt());
}

bool TFormKategorieDetail::OnAnchor(const QString& anchor)
{
    const QString a = anchor.toLower();
    if (a == QLatin1String("m_hilfe_kategorien"))
        return false;
    if (a == QLatin1String("m_neuekategorie") || a == QLatin1String("m_neuerlebensbereich")) {
        const int neu = ExecKatNeu(m_baum, a == QLatin1String("m_neuekategorie"), 0, QString());
        if (neu > 0 && neu != m_id) {
            ShowPage(neu);
            btnUebernehmenEnabled(false);
        }
    } else if (a == QLatin1String("m_budget")) {
        RunMainAction(action::ShowBudgetplaner, 1);
    } else if (a == QLatin1String("m_kategorien")) {
        const int baum = m_baum;
        frmKategorien::generateForm();
        frmKategorien::showForm(baum);
    }
    return true;
}

TFormKategorieDetail* FormKategorieDetail() { return Page::Form(); }

namespace frmKategorieDetail {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm() { Page::Destroy(); }

void showForm(int kategorieId) { Page::Show(kategorieId); }

} // namespace frmKategorieDetail

} // namespace px::bookings
