#include "planning/budget/frmPlanspielmodus.h"
#include "planning/budget/frmBudgetDialoge.h"
#include "planning/budget/frmFrameKategorieBudget.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/uDzoSql.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/settings/uObjUser.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace px::planning {

using namespace px::shell;

namespace {

QPointer<TFormPlanspielmodus>& Instance()
{
    static QPointer<TFormPlanspielmodus> form;
    return form;
}

void MarkiereButton(bool down)
{
    if (QWidget* main = MainWindow())
        if (auto* b = main->findChild<QAbstractButton*>(QStringLiteral("btnBudget")))
            SetMenuButtonDown(b, down);
}

const int kZeitraeume[] = {1, 2, 3, 6, 12, 24};
const char* const kMonate[] = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember"};

// "#,##0.00 €"; 0 shows empty.
QString Betrag(std::int64_t cents)
{
    if (cents == 0)
        return QString();
    return germanLocale().toString(double(cents) / 100.0, 'f', 2) + QStringLiteral(" €");
}
QString Summe(std::int64_t cents) { return germanLocale().toString(double(cents) / 100.0, 'f', 2) + QStringLiteral(" €"); }

QTableWidget* Grid(QWidget* parent, const QString& name, const QStringList& kopf)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setColumnCount(int(kopf.size()));
    g->setHorizontalHeaderLabels(kopf);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void Zelle(QTableWidget* g, int zeile, int spalte, const QString& text, int id = 0, bool rot = false)
{
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, id);
    if (rot)
        item->setForeground(Qt::red);
    if (spalte > 0 && !text.isEmpty() && text.endsWith(QStringLiteral("€")))
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(zeile, spalte, item);
}

QPushButton* Knopf(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

double LetzterTagVormonat() { return FirstDayOfMonth(todayDayNumber()) - 1; }

} // namespace

// ---- TFormBudgetZeit ----

TFormBudgetZeit::TFormBudgetZeit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBudgetZeit"));
    setWindowTitle(QStringLiteral("Verteilung des Budgets"));
    auto* v = new QVBoxLayout(this);
    auto* hinweis = new QLabel(QStringLiteral("Wenn es sich um einen regelmäßigen Posten handelt, dann tragen Sie das Budget unter Periodisch ein, "
                                              "andernfalls verwenden Sie Angepasst."),
                               this);
    hinweis->setWordWrap(true);
    v->addWidget(hinweis);
    rbPeriodisch = new QRadioButton(QStringLiteral("Periodisch"), this);
    rbPeriodisch->setObjectName(QStringLiteral("rbPeriodisch"));
    rbAngepasst = new QRadioButton(QStringLiteral("Angepasst"), this);
    rbAngepasst->setObjectName(QStringLiteral("rbAngepasst"));
    const auto betragEdit = [this](const QString& name) { return BetragEdit(this, name); };
    auto* periodisch = new QHBoxLayout;
    periodisch->addWidget(rbPeriodisch);
    edMonat = betragEdit(QStringLiteral("edMonat"));
    periodisch->addWidget(edMonat);
    cbZeitraum = new QComboBox(this);
    cbZeitraum->setObjectName(QStringLiteral("cbZeitraum"));
    for (int z : kZeitraeume)
        cbZeitraum->addItem(ZeitraumText(z), z);
    periodisch->addWidget(cbZeitraum);
    v->addLayout(periodisch);
    v->addWidget(rbAngepasst);
    auto* monate = new QGridLayout;
    for (int m = 0; m < 12; ++m) {
        edMonate[m] = betragEdit(QStringLiteral("edMonat%1").arg(m + 1));
        monate->addWidget(new QLabel(QString::fromUtf8(kMonate[m]), this), m % 6, (m / 6) * 2);
        monate->addWidget(edMonate[m], m % 6, (m / 6) * 2 + 1);
    }
    v->addLayout(monate);
    auto* knoepfe = new QDialogButtonBox(this);
    btnOk = knoepfe->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    knoepfe->addButton(QStringLiteral("A&bbrechen"), QDialogButtonBox::RejectRole);
    v->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(rbAngepasst, &QRadioButton::toggled, this, [this](bool an) {
        edMonat->setEnabled(!an);
        cbZeitraum->setEnabled(!an);
        for (QDoubleSpinBox* e : edMonate)
            e->setEnabled(an);
        if (!an)
            return;
        // Switching to individual months with none filled spreads the amount over all twelve.
        bool leer = true;
        for (QDoubleSpinBox* e : edMonate)
            leer = leer && e->value() == 0;
        if (leer)
            for (QDoubleSpinBox* e : edMonate)
                e->setValue(edMonat->value());
    });
    rbPeriodisch->setChecked(true);
    SetAngepasst(false);
}

void TFormBudgetZeit::SetZeitraum(int zeitraum)
{
    const int i = cbZeitraum->findData(zeitraum);
    if (i >= 0)
        cbZeitraum->setCurrentIndex(i);
}

int TFormBudgetZeit::Zeitraum() const
{
    const int i = cbZeitraum->currentIndex();
    return i >= 0 && i < 6 ? kZeitraeume[i] : 1;
}

void TFormBudgetZeit::SetAngepasst(bool angepasst)
{
    (angepasst ? rbAngepasst : rbPeriodisch)->setChecked(true);
    edMonat->setEnabled(!angepasst);
    cbZeitraum->setEnabled(!angepasst);
    for (QDoubleSpinBox* e : edMonate)
        e->setEnabled(angepasst);
}

bool TFormBudgetZeit::Angepasst() const { return rbAngepasst->isChecked(); }

// ---- TFormPlanspielmodus ----

TFormPlanspielmodus::TFormPlanspielmodus(QWidget* parent) : TPXForm(QStringLiteral("FormPlanspielmodus"), parent), m_planung(GlobalDatabase)
{
    Instance() = this;
    setWindowTitle(QStringLiteral("Planspielmodus"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    pnlFormWindow = new QWidget(this);
    pnlFormWindow->setObjectName(QStringLiteral("pnlFormWindow"));
    aussen->addWidget(pnlFormWindow);
    auto* v = new QVBoxLayout(pnlFormWindow);
    v->setContentsMargins(4, 4, 4, 4);
    LabelUeberschrift = new QLabel(QStringLiteral("Setzen und kontrollieren Sie Limits für Ihre Finanzen"), pnlFormWindow);
    LabelUeberschrift->setObjectName(QStringLiteral("LabelUeberschrift"));
    QFont f = LabelUeberschrift->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    LabelUeberschrift->setFont(f);
    v->addWidget(LabelUeberschrift);
    Seiten = new QStackedWidget(pnlFormWindow);
    v->addWidget(Seiten, 1);

    // 0: introduction.
    auto* einleitung = new QWidget(Seiten);
    auto* ev = new QVBoxLayout(einleitung);
    auto* text = new QLabel(
        QStringLiteral("<h3>Wozu sollten Sie Budgets nutzen?</h3><p>Budgets setzen Grenzen für Ihre Ausgaben und zeigen, ob Ihre Einnahmen "
                       "reichen.</p><h3>Keine Vorschau in die Zukunft, sondern eine wirksame Selbstkontrolle</h3><p>Für den Blick nach vorn "
                       "nutzen Sie die Saldenprognose; das Budget vergleicht Ihre Grenzen mit den tatsächlichen Buchungen. Auf der Startseite "
                       "von Korvani Pennox können Sie Ihr Budget stets im Blick behalten.</p><h3>Die Funktion \"Autobudget\"</h3><p>Das "
                       "Programm kann Ihre Budgets anhand der bisherigen Buchungen vorbelegen.</p><p>1. Erfassung Ihrer Einnahmen<br>2. "
                       "Erfassung Ihrer Ausgaben und Zuweisen von Ausgabegrenzen<br>3. Setzen von Sparzielen (optional) <br>4. Lesen Sie Ihre "
                       "Budget-Zusammenfassung<br>5. Beobachten Sie Ihr Budget!</p><p>Dieser Assistent führt Sie nun Schritt für Schritt durch "
                       "die Einrichtung Ihrer Budgets.</p><p><b>Möchten Sie Autobudget nutzen?</b></p>"),
        einleitung);
    text->setWordWrap(true);
    ev->addWidget(text);
    rbJa = new QRadioButton(
        QStringLiteral("Ja, das Programm soll anhand der Daten in dieser Datei die Kategorien und Beträge in meinem Budget vorbelegen."), einleitung);
    rbJa->setObjectName(QStringLiteral("rbJa"));
    rbNein = new QRadioButton(QStringLiteral("Nein, ich möchte jede Kategorie und deren Budget manuell festlegen."), einleitung);
    rbNein->setObjectName(QStringLiteral("rbNein"));
    rbJa->setChecked(true);
    ev->addWidget(rbJa);
    ev->addWidget(rbNein);
    ev->addStretch(1);
    connect(rbJa, &QRadioButton::toggled, this, [this](bool an) { AutoBudget = an ? 3 : 0; });
    Seiten->addWidget(einleitung);

    // 1/2: income and expense budgets (one sheet).
    auto* vergabe = new QWidget(Seiten);
    auto* vv = new QVBoxLayout(vergabe);
    LabelErklaerung = new QLabel(vergabe);
    LabelErklaerung->setWordWrap(true);
    vv->addWidget(LabelErklaerung);
    GridBudgetPlanung = Grid(vergabe, QStringLiteral("GridBudgetPlanung"), {QStringLiteral("Kategorie"), QStringLiteral("Betrag"), QStringLiteral("Intervall")});
    vv->addWidget(GridBudgetPlanung, 1);
    auto* knoepfe = new QHBoxLayout;
    auto* add = Knopf(vergabe, QStringLiteral("btnAddKat"), QStringLiteral("&Hinzufügen"));
    auto* edit = Knopf(vergabe, QStringLiteral("btnBudgetEdit"), QStringLiteral("&Bearbeiten"));
    auto* clear = Knopf(vergabe, QStringLiteral("btnClearBudget"), QStringLiteral("&Zurücksetzen"));
    btnAddTransfer = Knopf(vergabe, QStringLiteral("btnAddTransfer"), QStringLiteral("&Transfer"));
    for (QPushButton* b : {add, edit, clear, btnAddTransfer})
        knoepfe->addWidget(b);
    connect(btnAddTransfer, &QPushButton::clicked, this, [this] { TransferHinzufuegen(); });
    knoepfe->addStretch(1);
    LabelSummen = new QLabel(vergabe);
    LabelSummen->setObjectName(QStringLiteral("LabelSummen"));
    knoepfe->addWidget(LabelSummen);
    vv->addLayout(knoepfe);
    connect(add, &QPushButton::clicked, this, [this] { KategorieHinzufuegen(); });
    connect(edit, &QPushButton::clicked, this, [this] { BudgetBearbeiten(); });
    connect(clear, &QPushButton::clicked, this, [this] { BudgetZuruecksetzen(); });
    connect(GridBudgetPlanung, &QTableWidget::cellDoubleClicked, this, [this] { BudgetBearbeiten(); });
    Seiten->addWidget(vergabe);

    // 3: savings goals.
    auto* spar = new QWidget(Seiten);
    auto* sv = new QVBoxLayout(spar);
    LabelSparziele = new QLabel(spar);
    LabelSparziele->setObjectName(QStringLiteral("LabelSparziele"));
    LabelSparziele->setWordWrap(true);
    sv->addWidget(LabelSparziele);
    GridSparziele = Grid(spar, QStringLiteral("GridSparziele"),
                         {QStringLiteral("Bezeichnung"), QStringLiteral("Start"), QStringLiteral("Ende"), QStringLiteral("Betrag"),
                          QStringLiteral("Erreicht"), QStringLiteral("Monatlich")});
    sv->addWidget(GridSparziele, 1);
    auto* sk = new QHBoxLayout;
    auto* sAdd = Knopf(spar, QStringLiteral("btnAddSparziel"), QStringLiteral("&Hinzufügen"));
    auto* sEdit = Knopf(spar, QStringLiteral("btnEditSparziel"), QStringLiteral("&Bearbeiten"));
    auto* sDel = Knopf(spar, QStringLiteral("btnDelSparziel"), QStringLiteral("&Löschen"));
    for (QPushButton* b : {sAdd, sEdit, sDel})
        sk->addWidget(b);
    sk->addStretch(1);
    sv->addLayout(sk);
    connect(sAdd, &QPushButton::clicked, this, [this] { SparzielBearbeiten(true); });
    connect(sEdit, &QPushButton::clicked, this, [this] { SparzielBearbeiten(false); });
    connect(GridSparziele, &QTableWidget::cellDoubleClicked, this, [this] { SparzielBearbeiten(false); });
    connect(sDel, &QPushButton::clicked, this, [this] { SparzielLoeschen(); });
    Seiten->addWidget(spar);

    // 4: summary.
    auto* ergebnis = new QWidget(Seiten);
    auto* erv = new QVBoxLayout(ergebnis);
    LabelErgebnis = new QLabel(ergebnis);
    LabelErgebnis->setObjectName(QStringLiteral("LabelErgebnis"));
    LabelErgebnis->setWordWrap(true);
    erv->addWidget(LabelErgebnis);
    erv->addStretch(1);
    Seiten->addWidget(ergebnis);

    // 5: overview.
    auto* uebersicht = new QWidget(Seiten);
    auto* uv = new QVBoxLayout(uebersicht);
    LabelStatus = new QLabel(uebersicht);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setWordWrap(true);
    uv->addWidget(LabelStatus);
    const QStringList spalten{QStringLiteral("Kategorie"), QStringLiteral("Aktuell"), QStringLiteral("Budgetiert"), QStringLiteral("Differenz")};
    GridEinnahmen = Grid(uebersicht, QStringLiteral("GridEinnahmen"), spalten);
    GridAusgaben = Grid(uebersicht, QStringLiteral("GridAusgaben"), spalten);
    uv->addWidget(new QLabel(QStringLiteral("<b>Einnahmen</b>"), uebersicht));
    uv->addWidget(GridEinnahmen, 1);
    uv->addWidget(new QLabel(QStringLiteral("<b>Ausgaben</b>"), uebersicht));
    uv->addWidget(GridAusgaben, 2);
    Seiten->addWidget(uebersicht);

    // 6: one-off amounts.
    auto* einmal = new QWidget(Seiten);
    auto* emv = new QVBoxLayout(einmal);
    auto* erkl = new QLabel(QStringLiteral("<br><b>Einmalbeträge</b><br>Mit Einmalbeträgen können Sie das Budget einer Kategorie für einen Monat "
                                           "anheben. Dadurch ist es möglich Beträge die aus dem Budgetrahmen fallen zu erfassen.<br><br>Beispiel: "
                                           "Auto Kosten monatlich 200 €.   Einmalbetrag 10.000 € (Autokauf)"),
                            einmal);
    erkl->setWordWrap(true);
    emv->addWidget(erkl);
    GridEinmalBetrag = Grid(einmal, QStringLiteral("DBGridEinmalBetrag"), {QStringLiteral("Datum"), QStringLiteral("Kategorie"), QStringLiteral("Betrag")});
    emv->addWidget(GridEinmalBetrag, 1);
    auto* ek = new QHBoxLayout;
    auto* eAdd = Knopf(einmal, QStringLiteral("btnEinmalBetragAdd"), QStringLiteral("&Hinzufügen"));
    auto* eEdit = Knopf(einmal, QStringLiteral("btnEinmalBetragEdit"), QStringLiteral("&Bearbeiten"));
    auto* eDel = Knopf(einmal, QStringLiteral("btnEinmalBetragDel"), QStringLiteral("&Löschen"));
    for (QPushButton* b : {eAdd, eEdit, eDel})
        ek->addWidget(b);
    ek->addStretch(1);
    emv->addLayout(ek);
    connect(eAdd, &QPushButton::clicked, this, [this] { EinmalBearbeiten(true); });
    connect(eEdit, &QPushButton::clicked, this, [this] { EinmalBearbeiten(false); });
    connect(GridEinmalBetrag, &QTableWidget::cellDoubleClicked, this, [this] { EinmalBearbeiten(false); });
    connect(eDel, &QPushButton::clicked, this, [this] { EinmalLoeschen(); });
    Seiten->addWidget(einmal);

    // Setup navigation.
    NaviBar = new QWidget(pnlFormWindow);
    auto* nv = new QHBoxLayout(NaviBar);
    nv->addStretch(1);
    btnZurueck = Knopf(NaviBar, QStringLiteral("btnZurueck"), QStringLiteral("&Zurück"));
    btnWeiter = Knopf(NaviBar, QStringLiteral("btnWeiter"), QStringLiteral("&Weiter"));
    nv->addWidget(btnZurueck);
    nv->addWidget(btnWeiter);
    v->addWidget(NaviBar);
    connect(btnZurueck, &QPushButton::clicked, this, [this] { Zurueck(); });
    connect(btnWeiter, &QPushButton::clicked, this, [this] { Weiter(); });
    MarkiereButton(true);
}

TFormPlanspielmodus::~TFormPlanspielmodus()
{
    if (Instance() == this)
        Instance() = nullptr;
}

bool TFormPlanspielmodus::Sicher(const std::function<void()>& schritt)
{
    try {
        schritt();
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("Budgetplaner"));
        MsgBox(QStringLiteral("Die Budgets konnten nicht gelesen oder gespeichert werden:\n%1").arg(QString::fromUtf8(e.what())), mtError, mbOk);
        return false;
    }
}

void TFormPlanspielmodus::ShowPage(int p1, int modus)
{
    SetCurrentFormName(QStringLiteral("FormPlanspielmodus"));
    TObjHistory& h = TObjHistory::Instance();
    h.SetCreateProc([](TObjHistoryElement&) { return frmPlanSpielModus::generateForm(); });
    h.SetDestroyProc([](TObjHistoryElement&) { frmPlanSpielModus::destroyForm(); });
    h.SetName(QStringLiteral("Budgetplaner"));
    h.SetShowProc2([](qintptr a, qintptr b) { frmPlanSpielModus::showForm(a, b); });
    h.SetParam(p1);
    h.SetParam2(modus);
    h.SetRefreshProc([](QObject*) {});
    h.AddHistory(pnlFormWindow);
    if (!m_berechnung)
        m_berechnung = std::make_unique<TObjBerechnungBudget>(GlobalDatabase);
    const bool explizit = modus != 1;
    if (modus == 1)
        modus = ObjUser().GetBudgetAssistent();
    if (modus == -1)
        modus = 1;
    modus = std::clamp(modus, 0, 6);
    if (modus >= 1)
        AutoBudget = 0;
    NaviBar->setVisible(!explizit || modus == 0);
    Zeige(modus);
    if (explizit && modus > 0)
        FillArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Budgets"));
}

void TFormPlanspielmodus::Zeige(int ansicht)
{
    m_ansicht = ansicht;
    if (ansicht >= Einnahmen && ansicht <= Uebersicht && ObjUser().GetBudgetAssistent() < ansicht)
        ObjUser().SetBudgetAssistent(ansicht);
    static const char* const kopf[] = {"Lernen Sie mehr über Budgets", "Erfassung Ihrer Einnahmen", "Erfassung Ihrer Ausgaben", "Erfassung Ihrer Sparziele",
                                       "Budget-Zusammenfassung",      "Budget-Übersicht",          "Budget-Einmalbeträge"};
    LabelUeberschrift->setText(QString::fromUtf8(kopf[ansicht]));
    switch (ansicht) {
    case Einleitung: Seiten->setCurrentIndex(0); break;
    case Einnahmen:
    case Ausgaben: LadeBudgetGrid(); Seiten->setCurrentIndex(1); break;
    case Sparziele: ZeigeSparziele(); Seiten->setCurrentIndex(2); break;
    case Zusammenfassung: ZeigeZusammenfassung(); Seiten->setCurrentIndex(3); break;
    case Uebersicht: ZeigeUebersicht(); Seiten->setCurrentIndex(4); break;
    case Einmal: ZeigeEinmal(); Seiten->setCurrentIndex(5); break;
    default: break;
    }
    Navigation();
}

void TFormPlanspielmodus::Navigation()
{
    btnZurueck->setVisible(m_ansicht >= Einnahmen && m_ansicht <= Zusammenfassung);
    btnWeiter->setVisible(m_ansicht <= Zusammenfassung);
    btnWeiter->setText(m_ansicht == Zusammenfassung ? QStringLiteral("&Fertigstellen") : QStringLiteral("&Weiter"));
    btnWeiter->setObjectName(m_ansicht == Zusammenfassung ? QStringLiteral("btnFertigstellen") : QStringLiteral("btnWeiter"));
}

void TFormPlanspielmodus::Weiter()
{
    if (m_ansicht == Zusammenfassung) {
        NaviBar->hide();
        Zeige(Uebersicht);
        FillArbeitsbereich();
        return;
    }
    Zeige(m_ansicht + 1);
}

void TFormPlanspielmodus::Zurueck()
{
    if (m_ansicht > Einleitung)
        Zeige(m_ansicht - 1);
}

void TFormPlanspielmodus::LadeBudgetGrid()
{
    const bool ein = m_ansicht == Einnahmen;
    LabelErklaerung->setText(
        ein ? QStringLiteral("<br>In der folgenden Tabelle werden alle Ihre Einnahmekategorien und deren Beträge erfasst. Fügen Sie nun Kategorien "
                             "hinzu, verändern Sie Beträge oder Intervalle oder löschen Sie überflüssige Kategorien heraus. Nutzen Sie dazu die "
                             "Schaltflächen unterhalb der Tabelle. Wenn Sie eine Kategorie entfernen möchten, verwenden Sie die Schaltfläche "
                             "\"Zurücksetzen\".")
            : QStringLiteral("<br>Wählen Sie auch hier Ihre Kategorien und setzen Sie Ihre Ausgabegrenzen, bzw. verändern die vorbelegten. Zusätzlich "
                             "zu Ihren kategorisierten Ausgaben sollten Sie noch alle Ihre Transferbuchungen (Sparrücklagen und Schuldentilgungen) "
                             "erfassen. Diese sind in der Regel nicht kategorisiert, da Sie zwischen Konten umgebucht werden. Wählen Sie dazu die "
                             "Schaltfläche \"Transfer\". Wenn Sie eine Kategorie entfernen möchten, verwenden Sie die Schaltfläche "
                             "\"Zurücksetzen\"."));
    const int bit = ein ? 1 : 2;
    int konten = 0;
    Sicher([&] {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::OpenBound(q.get(), QStringLiteral("SELECT Count(*) FROM KontoIntern"), QList<entities::TBoundValue>{});
        konten = q->GetDataSet()->Field(0).AsInteger();
    });
    btnAddTransfer->setVisible(!ein && konten > 1);
    Sicher([&] {
        if (rbJa->isChecked() && (AutoBudget & bit)) {
            AutoBudget = ein ? 2 : 0;
            m_planung.Autobudget(ein ? 1 : -1);
        } else {
            m_planung.Laden(ein ? 1 : -1, false);
        }
    });
    GridBudgetPlanung->setRowCount(0);
    GridBudgetPlanung->setRowCount(int(m_planung.Zeilen().size()));
    int r = 0;
    for (const TBudgetZeile& z : m_planung.Zeilen()) {
        Zelle(GridBudgetPlanung, r, 0, z.Kategoriename, z.KategorieID);
        Zelle(GridBudgetPlanung, r, 1, Betrag(z.Budgetgesetzt), z.KategorieID, z.Budgetgesetzt < 0);
        Zelle(GridBudgetPlanung, r, 2, ZeitraumText(z.Zeitraumgesetzt), z.KategorieID);
        ++r;
    }
    if (r > 0)
        GridBudgetPlanung->selectRow(0);
    GridBudgetPlanung->setEnabled(r > 0);
    const std::int64_t monat = m_planung.GetMonatsSumme();
    if (ein) {
        ObjUser().SetBudgetEinnahmen(QString::number(monat));
        LabelSummen->setText(QStringLiteral("Einnahmen monatlich: %1").arg(Summe(monat)));
    } else {
        bool ok = false;
        const std::int64_t einnahmen = ObjUser().GetBudgetEinnahmen().toLongLong(&ok);
        const std::int64_t e = ok ? einnahmen : 0;
        LabelSummen->setText(QStringLiteral("Einnahmen: %1   Ausgaben: %2   Übrig: %3").arg(Summe(e), Summe(std::llabs(monat)), Summe(e - std::llabs(monat))));
    }
}

bool TFormPlanspielmodus::BudgetBearbeiten()
{
    const int r = GridBudgetPlanung->currentRow();
    if (r < 0 || r >= int(m_planung.Zeilen().size()))
        return false;
    const TBudgetZeile z = m_planung.Zeilen()[size_t(r)];
    const bool ein = m_planung.Art() > 0;
    TFormBudgetZeit dlg(this);
    if (z.Zeitraumgesetzt == -1) {
        dlg.SetAngepasst(true);
        for (int m = 0; m < 12; ++m)
            dlg.edMonate[m]->setValue(std::llabs(ein ? z.BEMMonat[m] : z.BAMMonat[m]) / 100.0);
    } else {
        dlg.SetAngepasst(false);
        dlg.edMonat->setValue(std::llabs(z.Budgetgesetzt) / 100.0);
        dlg.SetZeitraum(z.Zeitraumgesetzt);
    }
    if (dlg.exec() != QDialog::Accepted)
        return true;
    Sicher([&] {
        if (dlg.Angepasst()) {
            std::int64_t monate[12];
            for (int m = 0; m < 12; ++m)
                monate[m] = toCents(dlg.edMonate[m]->value());
            m_planung.SetAngepasst(z.KategorieID, monate);
        } else {
            m_planung.SetPeriodisch(z.KategorieID, toCents(dlg.edMonat->value()), dlg.Zeitraum());
        }
    });
    Zeige(m_ansicht);
    return true;
}

void TFormPlanspielmodus::BudgetZuruecksetzen()
{
    QList<int> zeilen;
    for (const QModelIndex& i : GridBudgetPlanung->selectionModel()->selectedRows())
        zeilen << i.row();
    if (zeilen.isEmpty()) {
        MsgBox(QStringLiteral("Bitte wählen Sie eine Kategorie aus."), mtInformation, mbOk);
        return;
    }
    if (MsgBox(QStringLiteral("Budget wirklich zurücksetzen?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    std::vector<int> ids;
    for (int r : zeilen)
        if (r < int(m_planung.Zeilen().size()))
            ids.push_back(m_planung.Zeilen()[size_t(r)].KategorieID);
    Sicher([&] { m_planung.Zuruecksetzen(ids); });
    Zeige(m_ansicht);
}

void TFormPlanspielmodus::KategorieHinzufuegen()
{
    const int id = bookings::KategorieWaehlenOderNeu(Baum::Standard, -2);
    if (id < KategorieBuiltin::ErsteFreieID)
        return;
    for (size_t i = 0; i < m_planung.Zeilen().size(); ++i)
        if (m_planung.Zeilen()[i].KategorieID == id) {
            GridBudgetPlanung->selectRow(int(i));
            return;
        }
    // A category without a budget is not listed; it gets a row to edit until something is set.
    const int r = GridBudgetPlanung->rowCount();
    GridBudgetPlanung->setRowCount(r + 1);
    QString name;
    if (auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie))
        name = k->GetKategorieName(id);
    Zelle(GridBudgetPlanung, r, 0, name, id);
    TFormBudgetZeit dlg(this);
    if (dlg.exec() == QDialog::Accepted)
        Sicher([&] {
            if (dlg.Angepasst()) {
                std::int64_t monate[12];
                for (int m = 0; m < 12; ++m)
                    monate[m] = toCents(dlg.edMonate[m]->value());
                m_planung.SetAngepasst(id, monate);
            } else {
                m_planung.SetPeriodisch(id, toCents(dlg.edMonat->value()), dlg.Zeitraum());
            }
        });
    Zeige(m_ansicht);
}

void TFormPlanspielmodus::TransferHinzufuegen()
{
    TFormTransfer dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    int id = 0;
    if (!Sicher([&] { id = m_planung.NeuerTransfer(dlg.VonKonto(), dlg.VonName(), dlg.NachKonto(), dlg.NachName()); }) || id <= 0)
        return;
    TFormBudgetZeit zeit(this);
    if (zeit.exec() == QDialog::Accepted)
        Sicher([&] { m_planung.SetPeriodisch(id, toCents(zeit.edMonat->value()), zeit.Zeitraum()); });
    Zeige(m_ansicht);
}

void TFormPlanspielmodus::EinmalBearbeiten(bool neu)
{
    const int r = GridEinmalBetrag->currentRow();
    if (!neu && (r < 0 || r >= int(m_einmal.Zeilen().size())))
        return;
    TEinmalBetrag z;
    TFormEinmalBetrag dlg(this);
    if (neu) {
        dlg.SetDatum(EinmalBetragVorschlagDatum(nowDayNumber()));
    } else {
        z = m_einmal.Zeilen()[size_t(r)];
        dlg.SetDatum(z.Datum);
        dlg.SetKategorie(z.KategorieID, z.Kategorie);
        dlg.SetBetrag(double(z.Betrag) / 100.0);
    }
    if (dlg.exec() != QDialog::Accepted)
        return;
    z.Datum = dlg.Datum();
    z.KategorieID = dlg.KategorieID();
    z.Kategorie = dlg.KategorieText();
    z.Betrag = toCents(dlg.Betrag());
    Sicher([&] { m_einmal.Speichern(z); });
    ZeigeEinmal();
}

void TFormPlanspielmodus::EinmalLoeschen()
{
    std::vector<int> ids;
    for (const QModelIndex& i : GridEinmalBetrag->selectionModel()->selectedRows())
        if (i.row() < int(m_einmal.Zeilen().size()))
            ids.push_back(m_einmal.Zeilen()[size_t(i.row())].ID);
    if (ids.empty())
        return;
    if (MsgBox(QStringLiteral("Ausgewählten Einmalbeträge löschen?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    Sicher([&] { m_einmal.Loeschen(ids); });
    ZeigeEinmal();
    if (GridEinmalBetrag->rowCount() > 0)
        GridEinmalBetrag->selectRow(0);
}

void TFormPlanspielmodus::SparzielBearbeiten(bool neu)
{
    const int r = GridSparziele->currentRow();
    if (!neu && (r < 0 || r >= int(m_sparziele.Zeilen().size())))
        return;
    TSparziel z;
    TFormSparziele dlg(this);
    if (!neu) {
        z = m_sparziele.Zeilen()[size_t(r)];
        dlg.edBeschreibung->setText(z.Bezeichnung);
        dlg.edStart->setDate(dateFromDayNumber(z.Start));
        dlg.edEnde->setDate(dateFromDayNumber(z.Ende));
        dlg.edZiel->setValue(double(z.Betrag) / 100.0);
        dlg.edErreicht->setValue(double(z.Erreicht) / 100.0);
    }
    if (dlg.exec() != QDialog::Accepted)
        return;
    z.Bezeichnung = dlg.edBeschreibung->text();
    z.Start = toDayNumber(dlg.edStart->date());
    z.Ende = toDayNumber(dlg.edEnde->date());
    z.Betrag = toCents(dlg.edZiel->value());
    z.Erreicht = toCents(dlg.edErreicht->value());
    Sicher([&] { m_sparziele.Speichern(z, todayDayNumber()); });
    ZeigeSparziele();
}

void TFormPlanspielmodus::SparzielLoeschen()
{
    std::vector<int> ids;
    for (const QModelIndex& i : GridSparziele->selectionModel()->selectedRows())
        if (i.row() < int(m_sparziele.Zeilen().size()))
            ids.push_back(m_sparziele.Zeilen()[size_t(i.row())].ID);
    if (ids.empty())
        return;
    if (MsgBox(QStringLiteral("Ausgewählten Sparziele löschen?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    Sicher([&] { m_sparziele.Loeschen(ids); });
    ZeigeSparziele();
}

void TFormPlanspielmodus::ZeigeSparziele()
{
    const double heute = todayDayNumber();
    Sicher([&] {
        m_sparziele.Laden(heute);
        m_berechnung->ClearMonatsTabelle();
        m_berechnung->SetAlleBuchungen(true);
        m_berechnung->CalcMonatsTabelle(12, LetzterTagVormonat());
        const TBudgetSummen s = m_berechnung->CalcSummen(12, false);
        m_frei = s.BudgetEin + s.BudgetAus;
    });
    LabelSparziele->setText(QStringLiteral("<br>Was möchten Sie mit unbudgetierten Einnahmen erreichen? Entweder geben Sie im Folgenden einige Ihnen "
                                           "jetzt schon bekannte Sparziele ein, wie z.B. den ersehnten Kauf eines neuen Wagens oder den nächste "
                                           "Urlaub. Bereits angesparte Beträge können Sie natürlich mit Erfassen. Das Programm sagt Ihnen dann in der "
                                           "Budget-Zusammenfassung, ob Ihre Sparziele in der derzeitigen Situation erreichbar sind.<BR><BR>") +
                            FreiesKapitalText(m_frei));
    GridSparziele->setRowCount(int(m_sparziele.Zeilen().size()));
    int r = 0;
    for (const TSparziel& z : m_sparziele.Zeilen()) {
        Zelle(GridSparziele, r, 0, z.Bezeichnung, z.ID);
        Zelle(GridSparziele, r, 1, formatDate(z.Start), z.ID);
        Zelle(GridSparziele, r, 2, formatDate(z.Ende), z.ID);
        Zelle(GridSparziele, r, 3, Betrag(z.Betrag), z.ID);
        Zelle(GridSparziele, r, 4, Betrag(z.Erreicht), z.ID);
        Zelle(GridSparziele, r, 5, Betrag(z.Monatlich), z.ID);
        ++r;
    }
}

void TFormPlanspielmodus::ZeigeZusammenfassung()
{
    TBudgetSummen s;
    std::int64_t sparen = 0;
    Sicher([&] {
        m_berechnung->ClearMonatsTabelle();
        m_berechnung->SetAlleBuchungen(true);
        m_berechnung->CalcMonatsTabelle(12, LetzterTagVormonat());
        s = m_berechnung->CalcSummen(12, false);
        m_sparziele.Laden(todayDayNumber());
    });
    for (const TSparziel& z : m_sparziele.Zeilen())
        if (std::floor(z.Ende) >= std::floor(todayDayNumber()))
            sparen += z.Monatlich;
    const std::int64_t frei = s.BudgetEin + s.BudgetAus;
    QString t = QStringLiteral("<p>Monatlich budgetierte Einnahmen: <b>%1</b><br>Monatlich budgetierte Ausgaben: <b>%2</b><br>Frei verfügbar: "
                               "<b>%3</b></p>")
                    .arg(Summe(s.BudgetEin), Summe(std::llabs(s.BudgetAus)), Summe(frei));
    if (sparen > 0)
        t += sparen <= frei ? QStringLiteral("<p>Ihre Sparziele (%1 monatlich) sind in der derzeitigen Situation erreichbar.</p>").arg(Summe(sparen))
                            : QStringLiteral("<p><font color=\"red\">Ihre Sparziele (%1 monatlich) sind in der derzeitigen Situation nicht "
                                             "erreichbar.</font></p>")
                                  .arg(Summe(sparen));
    LabelErgebnis->setText(t);
}

void TFormPlanspielmodus::ZeigeUebersicht()
{
    const double ende = todayDayNumber();
    std::vector<TBudgetAuswertung> ein, aus;
    std::int64_t differenz = 0;
    Sicher([&] {
        m_berechnung->ClearMonatsTabelle();
        m_berechnung->SetAlleBuchungen(true);
        m_berechnung->CalcMonatsTabelle(1, ende);
        m_berechnung->FillAuswertung(1, true, true, ein, false, false, ende);
        differenz = m_berechnung->SummeDifferenz;
        m_berechnung->FillAuswertung(1, false, true, aus, false, true, ende);
        differenz += m_berechnung->SummeDifferenz;
    });
    const auto fuelle = [](QTableWidget* g, const std::vector<TBudgetAuswertung>& zeilen) {
        g->setRowCount(int(zeilen.size()));
        int r = 0;
        for (const TBudgetAuswertung& z : zeilen) {
            Zelle(g, r, 0, z.Kategorie, z.KategorieID);
            Zelle(g, r, 1, Summe(z.Aktuell), z.KategorieID);
            Zelle(g, r, 2, Summe(z.Budgetiert), z.KategorieID);
            Zelle(g, r, 3, Summe(z.Differenz), z.KategorieID, z.Differenz < 0);
            ++r;
        }
    };
    fuelle(GridEinnahmen, ein);
    fuelle(GridAusgaben, aus);
    LabelStatus->setText(differenz >= 0 ? QStringLiteral("<p>Sie liegen in diesem Monat <b>innerhalb</b> Ihres Budgets (%1).</p>").arg(Summe(differenz))
                                        : QStringLiteral("<p><font color=\"red\">Sie liegen in diesem Monat <b>außerhalb</b> Ihres Budgets (%1).</font></p>")
                                              .arg(Summe(differenz)));
}

void TFormPlanspielmodus::ZeigeEinmal()
{
    Sicher([&] { m_einmal.Laden(); });
    GridEinmalBetrag->setRowCount(int(m_einmal.Zeilen().size()));
    int r = 0;
    for (const TEinmalBetrag& z : m_einmal.Zeilen()) {
        Zelle(GridEinmalBetrag, r, 0, formatDate(z.Datum), z.ID);
        Zelle(GridEinmalBetrag, r, 1, z.Kategorie, z.ID);
        Zelle(GridEinmalBetrag, r, 2, Betrag(z.Betrag), z.ID, z.Betrag < 0);
        ++r;
    }
}

void TFormPlanspielmodus::FillArbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormPlanspielmodus> self(this);
    w.Clear([self](QObject*, const QString& anker, bool& handled) {
        handled = true;
        if (self)
            self->OnAnchor(anker);
    }, this);
    w.AddItemEx(-1, QString(), QStringLiteral("Budget"), true, 0);
    const std::pair<const char*, const char*> links[] = {{"Einnahmen", "Einnahmen"},     {"Ausgaben", "Ausgaben"},         {"Sparziele", "Sparziele"},
                                                         {"Ergebnis", "Zusammenfassung"}, {"EinmalBetrag", "Einmalbetrag"}, {"Uebersicht", "Übersicht"}};
    for (const auto& [anker, text] : links)
        w.AddItem(0, QString::fromUtf8(anker), QString::fromUtf8(text), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Assistent"), true, 0);
    w.AddItem(0, QStringLiteral("Assistent"), QStringLiteral("Assistent"), true);
    w.SetTitle(QStringLiteral(" Budgetplaner"));
    w.Render();
}

bool TFormPlanspielmodus::OnAnchor(const QString& anker)
{
    NaviBar->hide();
    if (anker == QLatin1String("Einnahmen"))
        Zeige(Einnahmen);
    else if (anker == QLatin1String("Ausgaben"))
        Zeige(Ausgaben);
    else if (anker == QLatin1String("Sparziele"))
        Zeige(Sparziele);
    else if (anker == QLatin1String("Ergebnis"))
        Zeige(Zusammenfassung);
    else if (anker == QLatin1String("Uebersicht"))
        Zeige(Uebersicht);
    else if (anker == QLatin1String("EinmalBetrag"))
        Zeige(Einmal);
    else if (anker == QLatin1String("Assistent")) {
        AutoBudget = 3;
        ObjUser().SetBudgetAssistent(0);
        TObjArbeitsbereich::Instance().Clear(nullptr, this);
        TObjArbeitsbereich::Instance().Render();
        NaviBar->show();
        Zeige(Einleitung);
    }
    return true;
}

TFormPlanspielmodus* FormPlanspielmodus() { return Instance().data(); }

namespace frmPlanSpielModus {

QWidget* generateForm() { return DockedForm(FormPlanspielmodus(), TObjHistory::Instance().Host())->pnlFormWindow; }

void destroyForm()
{
    TFormPlanspielmodus* form = FormPlanspielmodus();
    if (!form)
        return;
    Instance() = nullptr;
    MarkiereButton(false);
    form->deleteLater();
}

void showForm(qintptr p1, qintptr modus)
{
    if (TFormPlanspielmodus* form = FormPlanspielmodus())
        form->ShowPage(int(p1), int(modus));
}

} // namespace frmPlanSpielModus

namespace {
int OeffneBudgetplaner(int modus)
{
    frmPlanSpielModus::generateForm();
    frmPlanSpielModus::showForm(0, modus);
    return 1;
}
} // namespace

void InstallBudgetPlaner()
{
    // The bar button; the menu item "mBudget" is its alias. Deferred command 6 passes its mode.
    TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("btnBudget"), [] { OeffneBudgetplaner(1); });
    RegisterMainAction(action::ShowBudgetplaner, [](int modus) { return OeffneBudgetplaner(modus); });
    ShellDienste().KategorieBudget = [](QWidget* parent, int kategorieId) -> QWidget* {
        auto* frame = new TFrameKategorieBudget(parent);
        frame->LoadKategorie(kategorieId);
        return frame;
    };
}

bool BudgetPlanerInstalliert()
{
    return TProgrammbefehle::Instance().IsRegistered(QStringLiteral("btnBudget")) && HasMainAction(action::ShowBudgetplaner) &&
           bool(ShellDienste().KategorieBudget);
}

} // namespace px::planning
