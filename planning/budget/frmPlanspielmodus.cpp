#include "planning/budget/frmPlanspielmodus.h"
#include "entities/bookings/uEinnahmeAusgabe.h"
#include "planning/budget/frmBudgetDialoge.h"
#include "planning/budget/frmBudgetGrafik.h"
#include "planning/budget/frmFrameKategorieBudget.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/uDzoSql.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/settings/uObjUser.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"

#include <QAbstractButton>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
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

using Page = TDockedPage<TFormPlanspielmodus, &TFormPlanspielmodus::pnlFormWindow>;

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
    // Category names and amounts keep their full width; the last column takes what is left.
    for (int c = 0; c + 1 < g->columnCount(); ++c)
        g->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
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

// A scroll box of a result page: 20 pixels per wheel notch.
QScrollArea* Rahmen(QWidget* parent, const QString& name)
{
    auto* r = new QScrollArea(parent);
    r->setObjectName(name);
    r->setWidgetResizable(true);
    r->setFrameShape(QFrame::NoFrame);
    r->verticalScrollBar()->setSingleStep(std::max(1, 20 / std::max(1, QApplication::wheelScrollLines())));
    return r;
}

// The grid's context menu offers the buttons of its view that are not hidden, with their captions.
void KontextMenue(QTableWidget* g, std::initializer_list<QPushButton*> knoepfe)
{
    for (QPushButton* b : knoepfe) {
        auto* a = new QAction(b->text(), g);
        a->setObjectName(QStringLiteral("pm") + b->objectName());
        QObject::connect(a, &QAction::triggered, b, &QPushButton::click);
        g->addAction(a);
    }
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(g, &QWidget::customContextMenuRequested, g, [g, liste = std::vector<QPushButton*>(knoepfe)](const QPoint& p) {
        QMenu menue(g);
        menue.setObjectName(QStringLiteral("PopupMenuGrid"));
        const QList<QAction*> aktionen = g->actions();
        for (qsizetype i = 0; i < aktionen.size() && i < qsizetype(liste.size()); ++i)
            if (!liste[size_t(i)]->isHidden())
                menue.addAction(aktionen[i]);
        if (!menue.isEmpty())
            menue.exec(g->viewport()->mapToGlobal(p));
    });
}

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
    Page::Register(this);
    setWindowTitle(QStringLiteral("Planspielmodus"));
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("pnlFormWindow"), QStringLiteral("Setzen und kontrollieren Sie Limits für Ihre Finanzen"),
                                            TPageFrameStyle::Inset);
    pnlFormWindow = frame.Panel;
    LabelUeberschrift = frame.Heading;
    QVBoxLayout* v = frame.Column;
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
    KontextMenue(GridBudgetPlanung, {add, edit, clear, btnAddTransfer});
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
    auto* sGrafik = Knopf(spar, QStringLiteral("btnGrafikSparziele"), QStringLiteral("&Grafik Sparziele"));
    for (QPushButton* b : {sAdd, sEdit, sDel, sGrafik})
        sk->addWidget(b);
    connect(sGrafik, &QPushButton::clicked, this, [this] { GrafikSparziele(); });
    KontextMenue(GridSparziele, {sAdd, sEdit, sDel, sGrafik});
    sk->addStretch(1);
    sv->addLayout(sk);
    connect(sAdd, &QPushButton::clicked, this, [this] { SparzielBearbeiten(true); });
    connect(sEdit, &QPushButton::clicked, this, [this] { SparzielBearbeiten(false); });
    connect(GridSparziele, &QTableWidget::cellDoubleClicked, this, [this] { SparzielBearbeiten(false); });
    connect(sDel, &QPushButton::clicked, this, [this] { SparzielLoeschen(); });
    Seiten->addWidget(spar);

    // The HTML panels of the result pages; their links go to the anchor handler.
    const auto textFeld = [this](QWidget* eltern, const char* name) {
        auto* l = new QLabel(eltern);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        connect(l, &QLabel::linkActivated, this, [this](const QString& a) { OnAnchor(a); });
        return l;
    };

    // 4: summary.
    auto* ergebnisRahmen = Rahmen(Seiten, QStringLiteral("ScrollBoxZusammenfassung"));
    auto* ergebnis = new QWidget(ergebnisRahmen);
    auto* erv = new QVBoxLayout(ergebnis);
    LabelErgebnis = textFeld(ergebnis, "LabelErgebnis");
    erv->addWidget(LabelErgebnis);
    auto* diagrammwahl = new QHBoxLayout;
    diagrammwahl->addWidget(new QLabel(QStringLiteral("Angezeigte Kategorien:"), ergebnis));
    SEAnzahlderWerteInChart = new QSpinBox(ergebnis);
    SEAnzahlderWerteInChart->setObjectName(QStringLiteral("SEAnzahlderWerteInChart"));
    SEAnzahlderWerteInChart->setRange(1, 1000);
    SEAnzahlderWerteInChart->setValue(5);
    diagrammwahl->addWidget(SEAnzahlderWerteInChart);
    diagrammwahl->addWidget(new QLabel(QStringLiteral("Diagrammtyp:"), ergebnis));
    CBChartEinAusStyle = new QComboBox(ergebnis);
    CBChartEinAusStyle->setObjectName(QStringLiteral("CBChartEinAusStyle"));
    CBChartEinAusStyle->addItems({QStringLiteral("Kreis"), QStringLiteral("Balken")});
    diagrammwahl->addWidget(CBChartEinAusStyle);
    diagrammwahl->addStretch(1);
    erv->addLayout(diagrammwahl);
    auto* diagramme = new QHBoxLayout;
    ChartEinnahmen = BudgetDiagramm(ergebnis, QStringLiteral("ChartEinnahmen"), QStringLiteral("Einnahmen"));
    ChartAusgaben = BudgetDiagramm(ergebnis, QStringLiteral("ChartAusgaben"), QStringLiteral("Ausgaben"));
    diagramme->addWidget(ChartEinnahmen);
    diagramme->addWidget(ChartAusgaben);
    erv->addLayout(diagramme, 1);
    LabelSparzieleZusammenfassung = textFeld(ergebnis, "LabelSparzieleZusammenfassung");
    erv->addWidget(LabelSparzieleZusammenfassung);
    connect(SEAnzahlderWerteInChart, &QSpinBox::valueChanged, this, [this] {
        if (m_ladeEinstellungen || m_ansicht != Zusammenfassung)
            return;
        ZeichneZusammenfassung(false);
        SaveBudgetSettings();
    });
    connect(CBChartEinAusStyle, &QComboBox::currentIndexChanged, this, [this] {
        if (m_ladeEinstellungen || m_ansicht != Zusammenfassung)
            return;
        ZeichneZusammenfassung(false);
        SaveBudgetSettings();
    });
    ergebnisRahmen->setWidget(ergebnis);
    Seiten->addWidget(ergebnisRahmen);

    // 5: overview.
    auto* uebersichtRahmen = Rahmen(Seiten, QStringLiteral("ScrollBoxUebersicht"));
    auto* uebersicht = new QWidget(uebersichtRahmen);
    auto* uv = new QVBoxLayout(uebersicht);
    auto* wahl = new QHBoxLayout;
    wahl->addWidget(new QLabel(QStringLiteral("Betrachteter Zeitraum:"), uebersicht));
    CBZeitraum = new QComboBox(uebersicht);
    CBZeitraum->setObjectName(QStringLiteral("CBZeitraum"));
    CBZeitraum->addItems(UebersichtZeitraumNamen());
    wahl->addWidget(CBZeitraum);
    wahl->addStretch(1);
    uv->addLayout(wahl);
    auto* werte = new QGridLayout;
    const char* const zeilen[] = {"Einnahmen", "Ausgaben", "Summe"};
    const char* const spalten[] = {"Aktuell", "Budget", "Differenz"};
    for (int c = 0; c < 3; ++c)
        werte->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(QString::fromLatin1(spalten[c])), uebersicht), 0, c + 1);
    for (int r = 0; r < 3; ++r) {
        werte->addWidget(new QLabel(QString::fromLatin1(zeilen[r]), uebersicht), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            if (r == 2 && c == 2)
                continue;
            LabelWerte[r][c] = new QLabel(uebersicht);
            LabelWerte[r][c]->setObjectName(QStringLiteral("Label%1%2").arg(QString::fromLatin1(zeilen[r]), QString::fromLatin1(spalten[c])));
            LabelWerte[r][c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            werte->addWidget(LabelWerte[r][c], r + 1, c + 1);
        }
    }
    uv->addLayout(werte);
    LabelStatus = textFeld(uebersicht, "LabelStatus");
    uv->addWidget(LabelStatus);
    LabelGeplant = textFeld(uebersicht, "LabelGeplant");
    uv->addWidget(LabelGeplant);
    auto* art = new QHBoxLayout;
    rbUEinnahmen = new QRadioButton(QStringLiteral("Einnahmen"), uebersicht);
    rbUEinnahmen->setObjectName(QStringLiteral("rbEinnahmen"));
    rbUAusgaben = new QRadioButton(QStringLiteral("Ausgaben"), uebersicht);
    rbUAusgaben->setObjectName(QStringLiteral("rbAusgaben"));
    rbUEinnahmen->setChecked(true);
    CBVerfehlte = new QCheckBox(QStringLiteral("Nur verfehlte anzeigen"), uebersicht);
    CBVerfehlte->setObjectName(QStringLiteral("CBVerfehlte"));
    CBGrafik = new QCheckBox(QStringLiteral("Grafik"), uebersicht);
    CBGrafik->setObjectName(QStringLiteral("CBGrafik"));
    for (QWidget* w : std::initializer_list<QWidget*>{rbUEinnahmen, rbUAusgaben, CBVerfehlte, CBGrafik})
        art->addWidget(w);
    art->addStretch(1);
    uv->addLayout(art);
    LabelDetail = textFeld(uebersicht, "LabelDetail");
    uv->addWidget(LabelDetail);
    GridAuswertung = Grid(uebersicht, QStringLiteral("DBGridBudgetAuswertung"),
                          {QStringLiteral("Kategorie"), QStringLiteral("Aktuell [€]"), QStringLiteral("Budgetiert [€]"), QStringLiteral("Differenz  [€]")});
    uv->addWidget(GridAuswertung, 1);
    LabelFusszeile = new QLabel(uebersicht);
    LabelFusszeile->setObjectName(QStringLiteral("LabelFusszeile"));
    // Its blanks are entities, also when no red amount makes the text look like markup.
    LabelFusszeile->setTextFormat(Qt::RichText);
    uv->addWidget(LabelFusszeile);
    ChartDetail = BudgetDiagramm(uebersicht, QStringLiteral("ChartDetail"), QStringLiteral("Einnahmen"));
    ChartDetail->hide();
    uv->addWidget(ChartDetail, 1);
    auto* uk = new QHBoxLayout;
    btnEditBudgetDetails = Knopf(uebersicht, QStringLiteral("btnEditBudgetDetails"), QStringLiteral("&Bearbeiten"));
    btnNeukalk = Knopf(uebersicht, QStringLiteral("btnNeukalk"), QStringLiteral("&Neukalkulation"));
    btnEinmalbetrag = Knopf(uebersicht, QStringLiteral("btnEinmalbetrag"), QStringLiteral("&Einmalbetrag"));
    for (QPushButton* b : {btnEditBudgetDetails, btnNeukalk, btnEinmalbetrag})
        uk->addWidget(b);
    uk->addStretch(1);
    uv->addLayout(uk);
    LabelSparzieleUebersicht = textFeld(uebersicht, "LabelSparzieleUebersicht");
    uv->addWidget(LabelSparzieleUebersicht);
    const auto neu = [this] {
        if (!m_ladeEinstellungen)
            CBZeitraumChange();
    };
    connect(CBZeitraum, &QComboBox::currentIndexChanged, this, neu);
    connect(rbUEinnahmen, &QRadioButton::toggled, this, neu);
    connect(CBVerfehlte, &QCheckBox::toggled, this, neu);
    connect(CBGrafik, &QCheckBox::toggled, this, [this] {
        if (m_ladeEinstellungen)
            return;
        ChartDetail->setVisible(CBGrafik->isChecked());
        GridAuswertung->setVisible(!CBGrafik->isChecked());
        btnEinmalbetrag->setVisible(!CBGrafik->isChecked() && !rbUEinnahmen->isChecked());
        btnNeukalk->setVisible(!CBGrafik->isChecked());
        SaveBudgetSettings();
    });
    connect(btnEditBudgetDetails, &QPushButton::clicked, this, [this] { Zeige(rbUAusgaben->isChecked() ? Ausgaben : Einnahmen); });
    connect(btnEinmalbetrag, &QPushButton::clicked, this, [this] { Zeige(Einmal); });
    connect(btnNeukalk, &QPushButton::clicked, this, [this] { Neukalkulation(); });
    KontextMenue(GridAuswertung, {btnEditBudgetDetails, btnNeukalk, btnEinmalbetrag});
    GridAuswertung->setMinimumHeight(200);
    ChartDetail->setMinimumHeight(300);
    uebersichtRahmen->setWidget(uebersicht);
    Seiten->addWidget(uebersichtRahmen);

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
    KontextMenue(GridEinmalBetrag, {eAdd, eEdit, eDel});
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
}

TFormPlanspielmodus::~TFormPlanspielmodus() { Page::Unregister(this); }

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
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Budgetplaner"), [](qintptr a, qintptr b) { frmPlanSpielModus::showForm(a, b); });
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
    if (explizit && modus > 0) {
        FillArbeitsbereich();
    } else {
        // The setup has no work area of its own: the page shown before leaves none behind.
        TObjArbeitsbereich::Instance().Clear(nullptr, this);
        TObjArbeitsbereich::Instance().Render();
    }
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
    std::vector<TSparziel> andere;
    for (size_t i = 0; i < m_sparziele.Zeilen().size(); ++i)
        if (neu || int(i) != r)
            andere.push_back(m_sparziele.Zeilen()[i]);
    dlg.SetGrafik(SparWerte(andere), m_frei);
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
    Sicher([&] {
        if (m_berechnung->IsMonatsTabelleLeer()) {
            m_berechnung->ClearMonatsTabelle();
            m_berechnung->SetAlleBuchungen(true);
            m_berechnung->CalcMonatsTabelle(12, LetzterTagVormonat());
        }
        s = m_berechnung->CalcSummen(12, false);
        m_sparziele.Laden(todayDayNumber());
    });
    LoadBudgetSettings();
    ZeichneZusammenfassung(true);
    LabelErgebnis->setText(ZusammenfassungText(s.BudgetEin, s.BudgetAus, ObjUser().GetBudgetAssistent() == Zusammenfassung));
    QString ziele;
    for (const TSparziel& z : m_sparziele.Zeilen())
        ziele += z.Bezeichnung + QStringLiteral(" ") + BudgetZahl(z.Betrag) + QStringLiteral(" € bis ") + formatDate(z.Ende) + QStringLiteral("<br>");
    if (ziele.isEmpty())
        ziele = QStringLiteral("<br>Sie haben sich dafür entschieden Ihr Geld frei zu verwenden.<br>");
    LabelSparzieleZusammenfassung->setText(
        QStringLiteral("<br><b>Sparziele</b><br>Sie haben sich entschieden Ihre Überschüsse für folgende Sparziele zu verwenden:<br><br>") + ziele +
        QStringLiteral("<br><br>"));
}

void TFormPlanspielmodus::ZeichneZusammenfassung(bool neuAufbauen)
{
    m_einstellungen.AnzahlKategorien = SEAnzahlderWerteInChart->value();
    m_einstellungen.Diagrammtyp = CBChartEinAusStyle->currentText();
    m_berechnung->FillDiagramme(neuAufbauen, m_einstellungen.AnzahlKategorien);
    FuelleBudgetDiagramm(ChartEinnahmen->chart(), m_berechnung->DiagrammEin(), m_einstellungen.Kreis());
    FuelleBudgetDiagramm(ChartAusgaben->chart(), m_berechnung->DiagrammAus(), m_einstellungen.Kreis());
}

void TFormPlanspielmodus::LoadBudgetSettings()
{
    m_einstellungen = TBudgetEinstellungen::Lesen(ObjUser().GetBudgetSettings());
    m_ladeEinstellungen = true;
    SEAnzahlderWerteInChart->setValue(m_einstellungen.AnzahlKategorien);
    CBChartEinAusStyle->setCurrentIndex(m_einstellungen.Kreis() ? 0 : 1);
    CBVerfehlte->setChecked(m_einstellungen.NurVerfehlte);
    CBZeitraum->setCurrentIndex(m_einstellungen.Zeitraum >= 0 && m_einstellungen.Zeitraum < CBZeitraum->count() ? m_einstellungen.Zeitraum : 0);
    (m_einstellungen.Ausgaben ? rbUAusgaben : rbUEinnahmen)->setChecked(true);
    CBGrafik->setChecked(m_einstellungen.Grafik);
    m_ladeEinstellungen = false;
}

void TFormPlanspielmodus::SaveBudgetSettings()
{
    m_einstellungen.AnzahlKategorien = SEAnzahlderWerteInChart->value();
    m_einstellungen.Diagrammtyp = CBChartEinAusStyle->currentText();
    m_einstellungen.Zeitraum = CBZeitraum->currentIndex();
    m_einstellungen.Ausgaben = rbUAusgaben->isChecked();
    m_einstellungen.NurVerfehlte = CBVerfehlte->isChecked();
    m_einstellungen.Grafik = CBGrafik->isChecked();
    ObjUser().SetBudgetSettings(m_einstellungen.Text());
}

void TFormPlanspielmodus::ZeigeUebersicht()
{
    LoadBudgetSettings();
    CBZeitraumChange();
}

void TFormPlanspielmodus::CBZeitraumChange()
{
    if (m_ansicht != Uebersicht)
        return;
    const bool einnahmen = rbUEinnahmen->isChecked();
    const bool grafik = CBGrafik->isChecked();
    btnEinmalbetrag->setVisible(!einnahmen && !grafik);
    btnNeukalk->setVisible(!grafik);
    ChartDetail->setVisible(grafik);
    GridAuswertung->setVisible(!grafik);
    const TUebersichtZeitraum z = UebersichtZeitraum(CBZeitraum->currentIndex(), todayDayNumber());
    TBudgetSummen s;
    int mi = 0, ma = 0;
    std::int64_t transfer = 0, einmal = 0;
    m_auswertung.clear();
    Sicher([&] {
        m_berechnung->ClearMonatsTabelle();
        m_berechnung->SetAlleBuchungen(true);
        m_berechnung->CalcMonatsTabelle(z.Monate, z.Ende);
        m_berechnung->FillAuswertung(z.Monate, einnahmen, true, m_auswertung, CBVerfehlte->isChecked(), !einnahmen, z.Ende);
        std::stable_sort(m_auswertung.begin(), m_auswertung.end(),
                         [](const TBudgetAuswertung& a, const TBudgetAuswertung& b) { return QString::localeAwareCompare(a.Kategorie, b.Kategorie) < 0; });
        transfer = m_berechnung->SummeTransfer;
        einmal = m_berechnung->EinmalImZeitraum;
        s = m_berechnung->CalcSummen(z.Monate, true);
        TObjBerechnungBudget zaehler = *m_berechnung;
        std::vector<TBudgetAuswertung> verfehlt;
        zaehler.FillAuswertung(z.Monate, true, false, verfehlt, true, false, z.Ende);
        mi = int(verfehlt.size());
        verfehlt.clear();
        zaehler.FillAuswertung(z.Monate, false, false, verfehlt, true, true, z.Ende);
        ma = int(verfehlt.size());
        m_sparziele.Laden(todayDayNumber());
    });

    GridAuswertung->setRowCount(int(m_auswertung.size()));
    int r = 0;
    for (const TBudgetAuswertung& a : m_auswertung) {
        Zelle(GridAuswertung, r, 0, a.Kategorie, a.KategorieID);
        Zelle(GridAuswertung, r, 1, Summe(a.Aktuell), a.KategorieID);
        Zelle(GridAuswertung, r, 2, Summe(a.Budgetiert), a.KategorieID);
        Zelle(GridAuswertung, r, 3, Summe(a.Differenz), a.KategorieID, a.Differenz < 0);
        ++r;
    }
    const auto fuss = [](std::int64_t c) {
        const QString t = Summe(c);
        return t.startsWith(QLatin1Char('-')) ? QStringLiteral("<font color=\"#FF0000\">%1</font>").arg(t) : t;
    };
    LabelFusszeile->setText(QStringLiteral("Summe: Aktuell %1 &nbsp; Budgetiert %2 &nbsp; Differenz %3")
                                .arg(fuss(m_berechnung->SummeAktuell), fuss(m_berechnung->SummeBudgetiert), fuss(m_berechnung->SummeDifferenz)));
    ChartDetail->chart()->setTitle(einnahmen ? QStringLiteral("Einnahmen") : QStringLiteral("Ausgaben"));
    FuelleSollIstDiagramm(ChartDetail->chart(), m_auswertung);

    QString detail = QStringLiteral("Sehen Sie Ihre budgetierten Kategorien im Detail. Sie haben die Möglichkeit <br>bei Kategorien mit überschrittenen "
                                    "Ausgabegrenzen einen neuen Vorschlagswert zu errechnen.");
    if (einmal > 0)
        detail += QStringLiteral("<br>Im betrachteten Zeitraum sind <b>%1 € </b>als <a href=\"EinmalBetrag\">Einmalbetrag</a> enthalten.").arg(BudgetZahl(einmal));
    LabelDetail->setText(detail);

    const std::int64_t ae = s.IstEin, be = s.BudgetEin;
    const std::int64_t aa = std::llabs(s.IstAus) + std::llabs(transfer), ba = std::llabs(s.BudgetAus) + std::llabs(einmal);
    const std::int64_t werte[3][3] = {{ae, be, ae - be}, {aa, ba, ba - aa}, {ae - aa, be - ba, 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (LabelWerte[i][j])
                LabelWerte[i][j]->setText(Summe(werte[i][j]));
    LabelStatus->setText(BudgetStatusText(CBZeitraum->currentIndex(), mi, ma, ae - aa > be - ba));
    LabelGeplant->setText(QStringLiteral("<br>") + BudgetEinzug() + QStringLiteral("Sie planten Ausgaben von insgesamt: <b>") + BudgetZahl(ba) +
                          QStringLiteral(" €</b>. Aktuell ausgegeben haben Sie real: <b>") + BudgetZahl(aa) + QStringLiteral(" €</b>.<br><br>"));

    QString ziele;
    const QString zeile = QStringLiteral("<br>") + BudgetEinzug();
    if (!m_sparziele.Zeilen().empty()) {
        for (const char* t : {"Überprüfen Sie den Stand Ihrer Sparziele.", "Bitte sorgen Sie selbst für das Erreichen Ihrer Sparziele, z.B.",
                              "indem Sie ein Konto erzeugen und das notwendige Geld monatlich umbuchen.", "Das Programm kann Ihnen immer nur aktuell sagen,",
                              "ob das Erreichen Ihres Sparzieles möglich ist, nicht,", "wie weit Sie fortgeschritten sind.",
                              "Ist eines oder sind mehrere der folgenden Sparziele erreicht?"})
            ziele += zeile + QString::fromUtf8(t);
        ziele += zeile + QStringLiteral("Dann entfernen Sie diese aus der <a href=\"Sparziel\">Liste</a>.<br><br>");
        for (const TSparziel& g : m_sparziele.Zeilen())
            ziele += BudgetEinzug() + g.Bezeichnung + QStringLiteral(" ") + BudgetZahl(g.Betrag) + QStringLiteral(" € bis ") + formatDate(g.Ende) +
                     QStringLiteral("<br>");
        ziele += QStringLiteral("<br><br>");
    } else {
        ziele = zeile + QStringLiteral("Sie haben derzeit keine aktiven Sparziele. Möchten Sie ein <a href=\"Sparziel\">Sparziel anlegen</a>?");
    }
    LabelSparzieleUebersicht->setText(ziele);
    SaveBudgetSettings();
}

bool TFormPlanspielmodus::ExportPdf()
{
    if (m_ansicht != Uebersicht || !ExportPdfStart(0))
        return false;
    TObjExportToPDF* pdf = PdfExport();
    if (!pdf) {
        ExportPdfEnd();
        return false;
    }
    const auto gerahmt = [](const QString& titel) { return AddTrennlinien(titel); };
    QStringList status{gerahmt(QStringLiteral("Status")), BudgetHtmlZuText(LabelStatus->text()),
                       QStringLiteral("Betrachteter Zeitraum: ") + CBZeitraum->currentText(), QStringLiteral("Ihre Einnahmen:"),
                       QStringLiteral("Aktuell: ") + LabelWerte[0][0]->text(), QStringLiteral("Budget: ") + LabelWerte[0][1]->text(),
                       QStringLiteral("Differenz: ") + LabelWerte[0][2]->text(), QStringLiteral("Ihre Ausgabe:"),
                       QStringLiteral("Aktuell: ") + LabelWerte[1][0]->text(), QStringLiteral("Budget: ") + LabelWerte[1][1]->text(),
                       QStringLiteral("Differenz: ") + LabelWerte[1][2]->text()};
    pdf->AddStrings(status);
    pdf->AddStrings({gerahmt(QStringLiteral("Budget-Details")), rbUAusgaben->isChecked() ? QStringLiteral("Ausgaben") : QStringLiteral("Einnahmen")});
    pdf->AddControl(GridAuswertung, QStringLiteral("Budget-SollIst"));
    pdf->AddCaptioned(ChartDetail, QStringLiteral("Budget-SollIst"));
    pdf->AddStrings({gerahmt(QStringLiteral("Sparziele")), BudgetHtmlZuText(LabelSparzieleUebersicht->text())});
    ExportPdfEnd();
    return true;
}

void TFormPlanspielmodus::GrafikSparziele()
{
    TFormGrafikSparziele dlg(SparWerte(m_sparziele.Zeilen()), m_frei, this);
    dlg.exec();
}

void TFormPlanspielmodus::Neukalkulation()
{
    const int r = GridAuswertung->currentRow();
    if (r < 0 || r >= int(m_auswertung.size()))
        return;
    const int k = std::abs(m_auswertung[size_t(r)].KategorieID);
    if (k == 0)
        return;
    const bool einnahmen = rbUEinnahmen->isChecked();
    TBudgetVorschlag v;
    bool gefunden = false;
    Sicher([&] {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        const QDate heute = dateFromDayNumber(todayDayNumber());
        if (entities::OpenBound(q.get(),
                                QStringLiteral("SELECT Min(Valuta), Max(Valuta), Count(*), Sum(Round(BetragEUR * 100)) FROM Buchung WHERE "
                                               "KategorieID1 = :kat AND Valuta >= :start AND BetragEUR %1 0 AND %2")
                                    .arg(einnahmen ? QStringLiteral(">") : QStringLiteral("<"), entities::ZaehltAlsEinnahmeAusgabe(QString())),
                                {entities::BindInt(QStringLiteral("kat"), k),
                                 entities::BindDate(QStringLiteral("start"), toDayNumber(QDate(heute.year() - 2, 1, 1)))})) {
            TVXDataSet* ds = q->GetDataSet();
            const int anzahl = ds->Field(2).AsInteger();
            const std::int64_t summe = std::llround(ds->Field(3).AsFloat());
            if (anzahl > 0 && (einnahmen ? summe > 0 : summe < 0)) {
                v = TBudgetPlanung::Vorschlag(ds->Field(0).AsFloat(), ds->Field(1).AsFloat(), anzahl, summe, todayDayNumber());
                gefunden = true;
            }
        }
    });
    if (!gefunden || v.Einzeln || std::llabs(v.Budgetvorschlag) < 1 || v.Zeitraum < 1 || v.Zeitraum > 24) {
        MsgBox(QStringLiteral("Es konnte kein Betrag ermittelt werden."), mtInformation, mbOk);
        return;
    }
    if (MsgBox(QStringLiteral("Der Vorschlagswert lautet: %1 € in %2 Monaten\r\nMöchten Sie diesen Wert übernehmen?")
                   .arg(BudgetZahl(std::llabs(v.Budgetvorschlag)))
                   .arg(v.Zeitraum),
               mtConfirmation, mbYesNo) != mrYes)
        return;
    Sicher([&] {
        m_planung.Laden(einnahmen ? 1 : -1, true);
        m_planung.SetPeriodisch(k, std::llabs(v.Budgetvorschlag), v.Zeitraum);
    });
    CBZeitraumChange();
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
    if (m_ansicht == Uebersicht) {
        w.AddItemEx(-1, QString(), QStringLiteral("PDF"), true, 0);
        w.AddItem(0, QStringLiteral("mPdfAusgabe"), QStringLiteral("PDF-Datei ausgeben"), true);
    }
    w.SetTitle(QStringLiteral(" Budgetplaner"));
    w.Render();
}

bool TFormPlanspielmodus::OnAnchor(const QString& anker)
{
    if (anker.compare(QLatin1String("mPdfAusgabe"), Qt::CaseInsensitive) == 0) {
        ExportPdf();
        return true;
    }
    NaviBar->hide();
    // The summary computes its month table anew after any link.
    if (m_berechnung)
        m_berechnung->ClearMonatsTabelle();
    if (anker == QLatin1String("Einnahmen1") || anker == QLatin1String("Ausgaben1"))
        Zeige(anker == QLatin1String("Einnahmen1") ? Einnahmen : Ausgaben);
    else if (anker == QLatin1String("Sparziel"))
        Zeige(Sparziele);
    else if (anker == QLatin1String("Einnahmen"))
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
        return true;
    }
    // The PDF link comes and goes with the overview.
    FillArbeitsbereich();
    return true;
}

TFormPlanspielmodus* FormPlanspielmodus() { return Page::Form(); }

namespace frmPlanSpielModus {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm() { Page::Destroy(); }

void showForm(qintptr p1, qintptr modus) { Page::Show(int(p1), int(modus)); }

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
