#include "household/pension/frmTarifvergleichPX.h"

#include "household/pension/dlgHinweisPLVK.h"
#include "household/pension/frmFoerderung.h"
#include "household/pension/uFoerderPruefung.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/uObjParam.h"
#include "controls/grids/GridStyle.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uTabellenDruck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace px::household {

using namespace rente;
using shell::TObjArbeitsbereich;
using shell::TObjHistory;

namespace {

using Page = shell::TDockedPage<TFormTarifvergleichPX, &TFormTarifvergleichPX::FormPanel>;

const QString kWarten = QStringLiteral("B i t t e   w a r t e n . . .");
// The program's header colour (red 110, green 146, blue 192).
const QColor kKopffarbe(110, 146, 192);

QString Zahl2(double v)
{
    return germanLocale().toString(v, 'f', 2);
}

// A cell sorted by the number behind its text; rows without figures sort below all others.
class TZahlItem : public QTableWidgetItem {
public:
    TZahlItem(const QString& text, double wert) : QTableWidgetItem(text) { setData(Qt::UserRole + 1, wert); }
    bool operator<(const QTableWidgetItem& other) const override
    {
        return data(Qt::UserRole + 1).toDouble() < other.data(Qt::UserRole + 1).toDouble();
    }
};

QTableWidgetItem* Wert(double v, bool da, const QString& einheit)
{
    return new TZahlItem(da ? germanLocale().toString(v, 'f', 2) + einheit : QString(), da ? v : -std::numeric_limits<double>::max());
}

// "Nr." shows the row's place as it is shown, white on the header colour unless selected.
class TNrDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(o, index);
        o->text = QString::number(index.row() + 1);
        if (!(o->state & QStyle::State_Selected)) {
            o->backgroundBrush = controls::LesbarerHintergrund(kKopffarbe, Qt::white);
            o->palette.setColor(QPalette::Text, Qt::white);
        }
    }
};

QString Name(const TFoerderStand& s, int person)
{
    return s.Vorname[size_t(person)] + QLatin1Char(' ') + s.Nachname[size_t(person)];
}

} // namespace

TFormTarifvergleichPX::TFormTarifvergleichPX(QWidget* parent) : TPXForm(QStringLiteral("FormTarifvergleichPX"), parent)
{
    Page::Register(this);
    setWindowTitle(QStringLiteral("Tarifübersicht"));
    const shell::TPageFrame frame = shell::BuildPageFrame(this, QStringLiteral("FormPanel"),
                                            shell::TPageHeading{.Text = QStringLiteral("Tarifübersicht"), .Name = {}, .InRow = true}, shell::TPageFrameStyle::Spaced);
    FormPanel = frame.Panel;
    QVBoxLayout* v = frame.Column;
    lblTitel = frame.Heading;
    QHBoxLayout* kopf = frame.HeadingRow;
    cmbPerson = new QComboBox(FormPanel);
    cmbPerson->setObjectName(QStringLiteral("cmbPerson"));
    cmbPerson->hide();
    kopf->addWidget(cmbPerson);
    kopf->addStretch(1);

    auto* einstellungen = new QHBoxLayout;
    einstellungen->addWidget(new QLabel(QStringLiteral("Eigenbeitrag:"), FormPanel));
    for (int i = 0; i < 2; ++i) {
        edBeitrag[size_t(i)] = new QDoubleSpinBox(FormPanel);
        edBeitrag[size_t(i)]->setObjectName(QStringLiteral("edBeitrag%1").arg(i + 1));
        edBeitrag[size_t(i)]->setLocale(germanLocale());
        edBeitrag[size_t(i)]->setDecimals(2);
        edBeitrag[size_t(i)]->setRange(0, 50000);
        edBeitrag[size_t(i)]->setKeyboardTracking(false);
        einstellungen->addWidget(edBeitrag[size_t(i)]);
        connect(edBeitrag[size_t(i)], &QDoubleSpinBox::valueChanged, this, [this, i] { BeitragGeaendert(i); });
    }
    edBeitrag[1]->hide();
    einstellungen->addWidget(new QLabel(QStringLiteral("Euro"), FormPanel));
    einstellungen->addSpacing(16);
    einstellungen->addWidget(new QLabel(QStringLiteral("Welche Wertentwicklung pro Jahr erwarten Sie auf dem Aktienmarkt?"), FormPanel));
    cmbWertentwicklung = new QComboBox(FormPanel);
    cmbWertentwicklung->setObjectName(QStringLiteral("cmbWertentwicklung"));
    cmbWertentwicklung->addItems({QStringLiteral("vorsichtig (3%)"), QStringLiteral("ausgeglichen (5%)"), QStringLiteral("risikobereit (7%)")});
    cmbWertentwicklung->setCurrentIndex(1);
    einstellungen->addWidget(cmbWertentwicklung);
    einstellungen->addStretch(1);
    v->addLayout(einstellungen);

    pnlWeitere = new QWidget(FormPanel);
    pnlWeitere->setObjectName(QStringLiteral("pnlWeitere"));
    auto* weitere = new QHBoxLayout(pnlWeitere);
    weitere->setContentsMargins(0, 0, 0, 0);
    weitere->addWidget(new QLabel(QStringLiteral("Zahlweise:"), pnlWeitere));
    cmbZahlweise = new QComboBox(pnlWeitere);
    cmbZahlweise->setObjectName(QStringLiteral("cmbZahlweise"));
    cmbZahlweise->addItems({QStringLiteral("monatlich"), QStringLiteral("1/4 jährlich"), QStringLiteral("1/2 jährlich"), QStringLiteral("jährlich")});
    weitere->addWidget(cmbZahlweise);
    weitere->addWidget(new QLabel(QStringLiteral("Garantiezeit:"), pnlWeitere));
    edGarantiezeit = new QSpinBox(pnlWeitere);
    edGarantiezeit->setRange(0, 20);
    edGarantiezeit->setValue(10);
    weitere->addWidget(edGarantiezeit);
    chkInaktive = new QCheckBox(QStringLiteral("Inaktive Tarife ausblenden"), pnlWeitere);
    chkInaktive->setObjectName(QStringLiteral("chkInaktive"));
    weitere->addWidget(chkInaktive);
    chkDebug = new QCheckBox(QStringLiteral("Debug"), pnlWeitere);
    chkDebug->setObjectName(QStringLiteral("chkDebug"));
    weitere->addWidget(chkDebug);
    weitere->addWidget(new QLabel(QStringLiteral("Bezugsform:"), pnlWeitere));
    cmbBezugsform = new QComboBox(pnlWeitere);
    cmbBezugsform->setObjectName(QStringLiteral("cmbBezugsform"));
    cmbBezugsform->addItems({QStringLiteral("keine Dynamik"), QStringLiteral("Teildynamisch"), QStringLiteral("Dynamik")});
    cmbBezugsform->setCurrentIndex(2);
    weitere->addWidget(cmbBezugsform);
    weitere->addStretch(1);
    v->addWidget(pnlWeitere);
    // The further settings are a tool for checking the calculator: only with "/debug".
    SetZeigeWeitereEinstellungen(ObjParam().FirstRealArgument().compare(QLatin1String("/debug"), Qt::CaseInsensitive) == 0);

    lblHinweis = new QLabel(FormPanel);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    lblHinweis->setTextFormat(Qt::PlainText);
    v->addWidget(lblHinweis);

    tabs = new QTabWidget(FormPanel);
    tabs->setObjectName(QStringLiteral("tabs"));
    gridVergleich = new QTableWidget(0, spAnzahl, tabs);
    gridVergleich->setObjectName(QStringLiteral("gridVergleich"));
    gridVergleich->setHorizontalHeaderLabels(
        {QStringLiteral("Nr."), QStringLiteral("Anbieter"), QStringLiteral("Art"), QStringLiteral("Tarif"), QStringLiteral("Strategie"),
         QStringLiteral("Rendite auf Gesamtbeitrag"), QStringLiteral("Rendite auf Eigenbeitrag"), QStringLiteral("Prognostiziertes Gesamtkapital"),
         QStringLiteral("Garantiertes Kapital"), QStringLiteral("Prognostizierte monatliche Gesamtrente im 1.Jahr"),
         QStringLiteral("Prognostizierte monatliche Gesamtrente im 20. Jahr"), QStringLiteral("Garantierte monatliche Rente"),
         QStringLiteral("Hinweis"), QStringLiteral("TarifID"), QStringLiteral("StrategieID"), QStringLiteral("FondsID"),
         QStringLiteral("AnbieterID"), QStringLiteral("ProduktArt"), QStringLiteral("BanksparplanID"), QStringLiteral("FondssparplanID")});
    gridVergleich->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridVergleich->setSelectionMode(QAbstractItemView::SingleSelection);
    gridVergleich->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridVergleich->setAlternatingRowColors(true);
    gridVergleich->setWordWrap(false);
    gridVergleich->verticalHeader()->hide();
    gridVergleich->verticalHeader()->setDefaultSectionSize(gridVergleich->fontMetrics().height() + 8);
    controls::StyleGridHeader(gridVergleich->horizontalHeader());
    gridVergleich->setItemDelegateForColumn(spNr, new TNrDelegate(gridVergleich));
    gridVergleich->setColumnHidden(spStrategie, true);
    connect(gridVergleich, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ShowVertragsdetails(row); });
    // Sorting by the first year's pension needs a word on how the products' pensions differ.
    connect(gridVergleich->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == spRente1 && m_hinweis)
            m_hinweis->ShowText(3);
    });
    tabs->addTab(gridVergleich, QStringLiteral("Tarifübersicht"));
    auto* anspar = new QWidget(tabs);
    auto* va = new QVBoxLayout(anspar);
    gridAnsparphase = new QTableWidget(0, 5, anspar);
    gridAnsparphase->setObjectName(QStringLiteral("gridAnsparphase"));
    gridAnsparphase->setHorizontalHeaderLabels(
        {QStringLiteral("Jahr"), QStringLiteral("Eigenbeitrag"), QStringLiteral("Zulage"), QStringLiteral("Gesamtbeitrag"), QStringLiteral("Quote")});
    gridAnsparphase->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridAnsparphase->setAlternatingRowColors(true);
    gridAnsparphase->verticalHeader()->hide();
    gridAnsparphase->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    va->addWidget(gridAnsparphase, 1);
    lblSummen = new QLabel(anspar);
    lblSummen->setObjectName(QStringLiteral("lblSummen"));
    va->addWidget(lblSummen);
    tabs->addTab(anspar, QStringLiteral("Ansparphase"));
    v->addWidget(tabs, 1);
    // Rows alternate in the colours all the program's grids use.
    for (QTableWidget* g : {gridVergleich, gridAnsparphase}) {
        QColor schrift;
        QPalette pal = g->palette();
        pal.setColor(QPalette::Base, shell::GetGridRowColor(0, false, schrift));
        pal.setColor(QPalette::AlternateBase, shell::GetGridRowColor(1, false, schrift));
        g->setPalette(pal);
    }
    DebugSpalten();

    // One single-shot timer: changes within 400 ms give one computation.
    Timer.setSingleShot(true);
    Timer.setInterval(400);
    connect(&Timer, &QTimer::timeout, this, &TFormTarifvergleichPX::Berechnen);
    connect(cmbWertentwicklung, &QComboBox::currentIndexChanged, this, &TFormTarifvergleichPX::Aendern);
    connect(cmbZahlweise, &QComboBox::currentIndexChanged, this, &TFormTarifvergleichPX::Aendern);
    connect(cmbBezugsform, &QComboBox::currentIndexChanged, this, &TFormTarifvergleichPX::Aendern);
    connect(edGarantiezeit, &QSpinBox::valueChanged, this, &TFormTarifvergleichPX::Aendern);
    connect(chkInaktive, &QCheckBox::toggled, this, &TFormTarifvergleichPX::Aendern);
    connect(chkDebug, &QCheckBox::toggled, this, &TFormTarifvergleichPX::DebugSpalten);
    connect(cmbPerson, &QComboBox::currentIndexChanged, this, [this](int i) {
        edBeitrag[0]->setVisible(i != 1);
        edBeitrag[1]->setVisible(i == 1);
        Aendern();
    });
    m_hinweis = new TdlgHinweisPLVK(this);
    try {
        m_av = std::make_unique<TAVProxy>();
        m_vergleich = std::make_unique<TTarifvergleich>(*m_av);
        // The page keeps answering keys during a run; a change made then ends the run early.
        m_vergleich->Zwischendurch = [] { QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers); };
        m_assistent = std::make_unique<TdlgFoerderung>(*m_av, this);
    } catch (const EAVFehler& e) {
        // Without the calculator the page stays empty; the rest of the program goes on.
        lblHinweis->setText(QStringLiteral("Die Förderrente ist nicht verfügbar: ") + e.Text());
        for (QWidget* w : std::initializer_list<QWidget*>{cmbWertentwicklung, edBeitrag[0], edBeitrag[1], pnlWeitere, tabs})
            w->setEnabled(false);
    }
}

TFormTarifvergleichPX::~TFormTarifvergleichPX() { Page::Unregister(this); }

void TFormTarifvergleichPX::SetZeigeWeitereEinstellungen(bool an)
{
    pnlWeitere->setVisible(an);
}

void TFormTarifvergleichPX::DebugSpalten()
{
    const bool an = chkDebug->isChecked();
    for (int c = spHinweis; c < spAnzahl; ++c)
        gridVergleich->setColumnHidden(c, !an);
    if (m_vergleich && m_uebernommen)
        Aendern();
}

int TFormTarifvergleichPX::GezeigterSlot() const
{
    return cmbPerson->isVisible() || cmbPerson->count() > 1 ? std::max(0, cmbPerson->currentIndex()) : 0;
}

TVergleichsOptionen TFormTarifvergleichPX::Optionen() const
{
    static const int zahlweise[] = {4, 3, 2, 1};
    static const int bezugsform[] = {0, 2, 1};
    TVergleichsOptionen o;
    o.Zahlweise = zahlweise[std::clamp(cmbZahlweise->currentIndex(), 0, 3)];
    o.Bezugsform = bezugsform[std::clamp(cmbBezugsform->currentIndex(), 0, 2)];
    return o;
}

void TFormTarifvergleichPX::Titel()
{
    const int vertraege = AnzahlVertraege(Stand);
    const QSignalBlocker b(cmbPerson);
    cmbPerson->clear();
    if (vertraege == 2) {
        lblTitel->setText(QStringLiteral("Tarifübersicht für"));
        cmbPerson->addItems({Name(Stand, 0), Name(Stand, 1)});
    } else {
        const int p = Stand.bVertrag[0] ? 0 : 1;
        lblTitel->setText(QStringLiteral("Tarifübersicht für ") + Name(Stand, p));
        cmbPerson->addItem(Name(Stand, p));
    }
    cmbPerson->setCurrentIndex(0);
    cmbPerson->setVisible(vertraege == 2);
}

void TFormTarifvergleichPX::ShowPage()
{
    try {
        shell::SetCurrentFormName(QStringLiteral("FormTarifvergleichPX"));
        TObjHistory& h = Page::BeginEntry(QStringLiteral("Förderrente"), [](qintptr) { frmTarifvergleichPX::showForm(); });
        h.SetParam(0);
        h.AddHistory(FormPanel);
        // The page's topic goes to the help pane; a help window opens only when the user asks (F1).
        shell::ShowHelpTopic(QStringLiteral("FormTarifvergleichPX"));
        if (!m_av) {
            Arbeitsbereich();
            return;
        }
        if (Laden())
            return;
        Seite = TFoerderSeitenwerte{};
        Arbeitsbereich();
        // Cancelled, the page stays empty: it compares only a household the user entered.
        ExecuteAssistent(true);
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormTarifvergleichPX.PXInit"));
    }
}

void TFormTarifvergleichPX::UebernehmeAssistent(bool keepValues)
{
    if (!m_assistent)
        return;
    m_uebernommen = false;
    Stand = m_assistent->SaveToRecord();
    Titel();
    const std::array<int, 2> belegung = SlotPersonen(Stand);
    for (size_t slot = 0; slot < 2; ++slot) {
        QDoubleSpinBox* feld = edBeitrag[slot];
        const QSignalBlocker b(feld);
        const int person = belegung[slot];
        if (person < 0) {
            feld->setEnabled(false);
            continue;
        }
        feld->setRange(m_assistent->BereichMin(person), m_assistent->BereichMax(person));
        feld->setEnabled(m_assistent->IsFoerderwuerdig(person));
        if (!keepValues) {
            Seite.BeitragPerson[slot] = slot == 0 ? m_assistent->BeitragSlot1 : m_assistent->BeitragSlot2;
            Seite.IndividualBetragNutzen[slot] = false;
        }
        feld->setValue(Seite.BeitragPerson[slot]);
    }
    edBeitrag[0]->show();
    edBeitrag[1]->hide();
    Timer.stop();
    m_uebernommen = true;
    Berechnen();
}

void TFormTarifvergleichPX::BeitragGeaendert(int slot)
{
    if (!m_uebernommen || !m_assistent)
        return;
    const size_t k = size_t(slot);
    Seite.BeitragPerson[k] = edBeitrag[k]->value();
    const double assistent = slot == 0 ? m_assistent->BeitragSlot1 : m_assistent->BeitragSlot2;
    // The page's amount overrides the assistant's only when it differs from it.
    Seite.IndividualBetragNutzen[k] = std::abs(Seite.BeitragPerson[k] - assistent) >= 0.005;
    Aendern();
}

void TFormTarifvergleichPX::Aendern()
{
    if (!m_vergleich || !m_uebernommen)
        return;
    Seite.RisikoNeigung = cmbWertentwicklung->currentIndex();
    if (m_vergleich->Laeuft())
        m_vergleich->Neustart();
    Timer.start();
    try {
        FuelleAnsparphase();
    } catch (const EStreamFehler& e) {
        lblHinweis->setText(e.Text());
    }
}

void TFormTarifvergleichPX::FuelleAnsparphase()
{
    const TVergleichsEingaben r = VergleichsEingaben(*m_av, Stand, m_assistent->Listen(), Seite, GezeigterSlot(), Optionen());
    const int start = Stand.Vertragsbeginn.isValid() ? Stand.Vertragsbeginn.year() : dateFromDayNumber(todayDayNumber()).year();
    const int jahre = std::clamp(r.Jahre, 0, int(r.Variante.Zulage.size()));
    gridAnsparphase->setRowCount(jahre);
    double eigen = 0, zulage = 0, gesamt = 0;
    for (int i = 0; i < jahre; ++i) {
        const size_t k = size_t(i);
        const QStringList texte{QString::number(start + i), Zahl2(r.Variante.Zulagen.Eigenbeitrag[k]), Zahl2(r.Variante.Zulage[k]),
                                Zahl2(r.Variante.Gesamtbeitrag[k]), Zahl2(r.Variante.Quote[k] * 100) + QStringLiteral(" %")};
        for (int c = 0; c < texte.size(); ++c)
            gridAnsparphase->setItem(i, c, new QTableWidgetItem(texte[c]));
        eigen += r.Variante.Zulagen.Eigenbeitrag[k];
        zulage += r.Variante.Zulage[k];
        gesamt += r.Variante.Gesamtbeitrag[k];
    }
    lblSummen->setText(QStringLiteral("Summe Eigenbeitrag: %1   Zulage: %2   Gesamtbeitrag: %3").arg(Zahl2(eigen), Zahl2(zulage), Zahl2(gesamt)));
    m_summen = QStringList{QStringLiteral("Summe"), Zahl2(eigen), Zahl2(zulage), Zahl2(gesamt), QString()};
}

void TFormTarifvergleichPX::Berechnen()
{
    if (!m_vergleich || !m_uebernommen)
        return;
    Timer.stop();
    if (m_vergleich->Laeuft()) {
        // Reached from within a run: that run ends early and the next one follows after the wait.
        m_vergleich->Neustart();
        return;
    }
    m_vergleich->InaktiveAusblenden = chkInaktive->isChecked();
    m_vergleich->Debug = chkDebug->isChecked();
    lblHinweis->setText(kWarten);
    try {
        FuelleAnsparphase();
        const TEingaben e = VergleichsEingaben(*m_av, Stand, m_assistent->Listen(), Seite, GezeigterSlot(), Optionen()).Eingaben;
        m_vergleich->Berechne(e);
        lblHinweis->clear();
    } catch (const EStreamFehler& f) {
        lblHinweis->setText(f.Text());
    }
    Fuellen();
    const bool neustart = m_vergleich->NimmNeustart();
    if (neustart)
        Timer.start();
    else if (m_vergleich->HinweisFaellig() && !Timer.isActive())
        m_hinweis->ShowText(1);
}

void TFormTarifvergleichPX::Fuellen()
{
    const std::vector<TVergleichszeile>& z = m_vergleich->Zeilen();
    QHeaderView* kopf = gridVergleich->horizontalHeader();
    const int spalte = kopf->isSortIndicatorShown() ? kopf->sortIndicatorSection() : int(spRenditeGesamt);
    const Qt::SortOrder folge = kopf->isSortIndicatorShown() ? kopf->sortIndicatorOrder() : Qt::DescendingOrder;
    gridVergleich->setSortingEnabled(false);
    gridVergleich->clearContents();
    gridVergleich->setRowCount(int(z.size()));
    for (int r = 0; r < int(z.size()); ++r) {
        const TVergleichszeile& x = z[size_t(r)];
        auto* nr = new TZahlItem(QString::number(x.RowNumber), x.RowNumber);
        nr->setData(Qt::UserRole, r);
        gridVergleich->setItem(r, spNr, nr);
        gridVergleich->setItem(r, spAnbieter, new QTableWidgetItem(x.Anbieter));
        gridVergleich->setItem(r, spArt, new QTableWidgetItem(x.Art));
        auto* tarif = new QTableWidgetItem(x.Tarif);
        if (!x.Fehlertext.isEmpty())
            tarif->setToolTip(x.Fehlertext);
        gridVergleich->setItem(r, spTarif, tarif);
        gridVergleich->setItem(r, spStrategie, new QTableWidgetItem(x.Strategie));
        gridVergleich->setItem(r, spRenditeGesamt, Wert(x.Rendite_Gesamtbeitrag, x.HatWerte, QStringLiteral(" %")));
        gridVergleich->setItem(r, spRenditeEigen, Wert(x.Rendite_Eigenbeitrag, x.HatWerte, QStringLiteral(" %")));
        gridVergleich->setItem(r, spKapitalPrognose, Wert(x.Kapital_prognose, x.HatWerte, QStringLiteral(" €")));
        gridVergleich->setItem(r, spKapitalGarantiert, Wert(x.Kapital_garantiert, x.HatWerte, QStringLiteral(" €")));
        gridVergleich->setItem(r, spRente1, Wert(x.Rente_prognose_1Jahr, x.HatWerte, QStringLiteral(" €")));
        gridVergleich->setItem(r, spRente20, Wert(x.Rente_prognose_20Jahr, x.HatWerte, QStringLiteral(" €")));
        gridVergleich->setItem(r, spRenteGarantiert, Wert(x.Rente_garantiert, x.HatWerte, QStringLiteral(" €")));
        gridVergleich->setItem(r, spHinweis, new QTableWidgetItem(x.Fehlertext));
        const std::array<int, 7> ids{x.TarifID, x.StrategieID, x.FondsID, x.AnbieterID, x.ProduktArt, x.BanksparplanID, x.FondssparplanID};
        for (size_t i = 0; i < ids.size(); ++i)
            gridVergleich->setItem(r, spTarifID + int(i), new TZahlItem(QString::number(ids[i]), ids[i]));
    }
    gridVergleich->setSortingEnabled(true);
    gridVergleich->sortItems(spalte, folge);
    kopf->setSortIndicator(spalte, folge);
    gridVergleich->resizeColumnsToContents();
}

void TFormTarifvergleichPX::ShowVertragsdetails(int row)
{
    if (!m_av || !m_vergleich || row < 0 || row >= gridVergleich->rowCount())
        return;
    const int index = gridVergleich->item(row, 0)->data(Qt::UserRole).toInt();
    if (index < 0 || index >= int(m_vergleich->Zeilen().size()))
        return;
    const TVergleichszeile z = m_vergleich->Zeilen()[size_t(index)];
    QDialog d(this);
    d.setObjectName(QStringLiteral("dlgAnbieterDetails"));
    d.setWindowTitle(QStringLiteral("Details zum Anbieter ..."));
    auto* v = new QVBoxLayout(&d);
    auto* info = new QLabel(&d);
    info->setObjectName(QStringLiteral("lblAnbieter"));
    info->setTextFormat(Qt::RichText);
    info->setOpenExternalLinks(false);
    connect(info, &QLabel::linkActivated, &d, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    auto* fragen = new QTableWidget(0, 2, &d);
    fragen->setObjectName(QStringLiteral("gridFragen"));
    fragen->setHorizontalHeaderLabels({QStringLiteral("Frage"), QStringLiteral("Antwort")});
    fragen->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QString text;
    try {
        if (z.AnbieterID != 0 || z.BanksparplanID != 0 || z.FondssparplanID != 0) {
            const TAnbieterDaten a = z.AnbieterID != 0 ? m_av->Anbieterdaten(z.AnbieterID) : m_av->SparplanAnbieter(z.BanksparplanID, z.FondssparplanID);
            const QString web = SichereAdresse(a.Internet, false);
            const QString mail = SichereAdresse(a.EMail, true);
            text = QStringLiteral("<b>Name:</b> ") + a.Name.toHtmlEscaped() + QStringLiteral("<br><b>Internet:</b> ") +
                   (web.isEmpty() ? a.Internet.toHtmlEscaped()
                                  : QStringLiteral("<a href=\"%1\">%2</a>").arg(web.toHtmlEscaped(), a.Internet.toHtmlEscaped())) +
                   QStringLiteral("<br><b>EMail:</b> ") +
                   (mail.isEmpty() ? a.EMail.toHtmlEscaped()
                                   : QStringLiteral("<a href=\"%1\">%2</a>").arg(mail.toHtmlEscaped(), a.EMail.toHtmlEscaped())) +
                   QStringLiteral("<br><b>Telefon:</b> ") + a.Telefon.toHtmlEscaped();
        } else {
            text = QStringLiteral("<b>Name:</b> Keine Informationen vorhanden");
        }
        const auto zeile = [fragen](const QString& f, const QString& a) {
            const int r = fragen->rowCount();
            fragen->insertRow(r);
            fragen->setItem(r, 0, new QTableWidgetItem(f));
            fragen->setItem(r, 1, new QTableWidgetItem(a));
        };
        if (z.TarifID != 0) {
            const int art = EnumOrdinal(TMM_ProduktArt, z.ProduktArt);
            const TLeistungsfragen q = m_av->Leistungsfragen(std::max(art, 0));
            TLeistungsantworten antworten = m_av->Tarifantworten(z.TarifID, z.StrategieID);
            const TLeistungsantworten weitere = m_av->Leistungsantworten(z.TarifID);
            antworten.insert(antworten.end(), weitere.begin(), weitere.end());
            for (const TLeistungsantwort& a : antworten)
                for (const TLeistungsfrage& f : q)
                    if (f.ID == a.FrageID)
                        zeile(f.Frage, a.Antwort);
        } else if (z.BanksparplanID != 0 || z.FondssparplanID != 0) {
            const auto k = m_av->SparplanFragen(z.BanksparplanID, z.FondssparplanID);
            for (int i = 0; i < k->Count(); ++i)
                zeile((*k)[i].Frage, (*k)[i].Antwort);
        }
    } catch (const EStreamFehler& e) {
        MsgBox(e.Text(), mtError, mbOk);
        return;
    }
    const QString hinweis = z.Fehlertext.isEmpty() && z.TarifID == 0 && z.BanksparplanID == 0 && z.FondssparplanID == 0
                                ? QStringLiteral("Es stehen keine Informationen zur Verfügung")
                                : z.Fehlertext;
    text += QStringLiteral("<br><br><b>Hinweise zum Vertrag</b><br>") + hinweis.toHtmlEscaped();
    info->setText(text);
    v->addWidget(info);
    v->addWidget(fragen, 1);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &d);
    connect(ok, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    v->addWidget(ok);
    d.resize(560, 420);
    d.exec();
}

void TFormTarifvergleichPX::Arbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormTarifvergleichPX> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    const bool da = m_av != nullptr;
    const bool daten = da && DatenVorhanden;
    w.AddItemEx(-1, QString(), QStringLiteral("Förderrechner"), true, 0);
    w.AddItemEnabled(40, QStringLiteral("mNeu"), QStringLiteral("Neu"), true, da);
    w.AddItemEnabled(43, QStringLiteral("mBearbeiten"), QStringLiteral("Bearbeiten"), true, daten);
    w.AddItemEx(-1, QString(), QStringLiteral("Tarifübersicht"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("mVertragsdetails"), QStringLiteral("Vertragsdetails..."), true, daten);
    w.AddItemEnabled(0, QStringLiteral("mZulagenantrag"), QStringLiteral("Zulagenantrag..."), true, daten);
    w.AddItemEnabled(0, QStringLiteral("mTarifDrucken"), QStringLiteral("Drucken..."), true, daten);
    w.AddItemEnabled(0, QStringLiteral("mTarifVorschau"), QStringLiteral("Seitenvorschau..."), true, daten);
    w.AddItemEnabled(0, QStringLiteral("mGlossar"), QStringLiteral("Glossar"), true, daten);
    w.AddItemEx(-1, QString(), QStringLiteral("Drucken"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("mTarifDrucken"), QStringLiteral("Drucken..."), true, daten);
    w.AddItemEnabled(0, QStringLiteral("mTarifVorschau"), QStringLiteral("Seitenvorschau..."), true, daten);
    w.SetTitle(QStringLiteral(" Förderrechner"));
    w.SetSeitenLinks(GetLinksHtml());
    w.Render();
}

bool TFormTarifvergleichPX::ExecuteAssistent(bool neu)
{
    if (!m_assistent || !m_assistent->ExecuteAssistent(neu))
        return false;
    DatenVorhanden = true;
    Arbeitsbereich();
    UebernehmeAssistent(false);
    return true;
}

QString TFormTarifvergleichPX::DruckTitel() const
{
    const QString person = cmbPerson->currentText();
    if (tabs->currentIndex() == 1)
        return QStringLiteral("Verlauf der Ansparphase für ") + person;
    static const char* const prozent[] = {"3%", "5%", "7%"};
    return QStringLiteral("Tarifübersicht für ") + person + QStringLiteral("  (") + edBeitrag[0]->text() + QStringLiteral(" Euro bei ") +
           QLatin1String(prozent[std::clamp(cmbWertentwicklung->currentIndex(), 0, 2)]) + QStringLiteral(" Wertentwicklung)") + QLatin1Char('\n');
}

std::unique_ptr<shell::TDruckBericht> TFormTarifvergleichPX::DruckBericht() const
{
    const QTableWidget* g = tabs->currentIndex() == 1 ? gridAnsparphase : gridVergleich;
    QStringList kopf;
    QList<int> spalten;
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c)) {
            spalten << c;
            kopf << g->horizontalHeaderItem(c)->text();
        }
    QList<QStringList> zeilen;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList z;
        for (int c : spalten) {
            const QTableWidgetItem* i = g->item(r, c);
            z << (g == gridVergleich && c == spNr ? QString::number(r + 1) : i ? i->text() : QString());
        }
        zeilen << z;
    }
    if (g == gridAnsparphase)
        zeilen << m_summen;
    return std::make_unique<shell::TTabellenDruck>(DruckTitel(), kopf, zeilen, g == gridVergleich);
}

void TFormTarifvergleichPX::Drucken(bool vorschau)
{
    const std::unique_ptr<shell::TDruckBericht> bericht = DruckBericht();
    if (!vorschau) {
        const auto& drucken = shell::ShellDienste().PrintReport;
        if (!drucken) {
            MsgBox(QStringLiteral("Das Drucken ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
            return;
        }
        drucken(*bericht, 1);
        return;
    }
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(QStringLiteral("Tarifübersicht"));
    QPrintPreviewDialog dlg(&drucker, this);
    dlg.setObjectName(QStringLiteral("dlgTarifVorschau"));
    dlg.setWindowTitle(QStringLiteral("Seitenvorschau"));
    connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&bericht](QPrinter* p) { shell::MaleBericht(*bericht, *p); });
    dlg.exec();
}

bool TFormTarifvergleichPX::OnAnchor(const QString& anchor)
{
    if (anchor == QLatin1String("mNeu") || anchor == QLatin1String("mBearbeiten")) {
        ExecuteAssistent(anchor == QLatin1String("mNeu"));
        return true;
    }
    if (anchor == QLatin1String("mVertragsdetails")) {
        ShowVertragsdetails(gridVergleich->currentRow());
        return true;
    }
    if (anchor == QLatin1String("mZulagenantrag")) {
        m_hinweis->ShowText(2);
        return true;
    }
    if (anchor == QLatin1String("mTarifDrucken") || anchor == QLatin1String("mTarifVorschau")) {
        if (DatenVorhanden)
            Drucken(anchor == QLatin1String("mTarifVorschau"));
        return true;
    }
    if (anchor == QLatin1String("mGlossar")) {
        OeffneGlossar();
        return true;
    }
    // The anchors of the page's own task links.
    if (anchor == QLatin1String("DateiNeu"))
        return OnAnchor(QStringLiteral("mNeu"));
    if (anchor == QLatin1String("DateiLaden")) {
        if (!Laden())
            MsgBox(QStringLiteral("Es sind keine gespeicherten Eingaben vorhanden."), mtInformation, mbOk);
        return true;
    }
    if (anchor == QLatin1String("DateiSpeichern")) {
        Speichern();
        return true;
    }
    if (anchor == QLatin1String("Vertragsdetails") || anchor == QLatin1String("Zulagenantrag") || anchor == QLatin1String("TarifDrucken") ||
        anchor == QLatin1String("TarifVorschau"))
        return OnAnchor(QLatin1Char('m') + anchor);
    return false;
}

bool TFormTarifvergleichPX::Laden()
{
    if (!m_av || !m_assistent)
        return false;
    DatenVorhanden = LadeFoerderStand(Stand, Seite) && m_assistent->LoadFromRecord(Stand);
    if (!DatenVorhanden)
        return false;
    {
        const QSignalBlocker b(cmbWertentwicklung);
        cmbWertentwicklung->setCurrentIndex(std::clamp(Seite.RisikoNeigung, 0, 2));
    }
    Arbeitsbereich();
    UebernehmeAssistent(true);
    return true;
}

QString TFormTarifvergleichPX::GetLinksHtml() const
{
    const auto abschnitt = [](const QString& titel) { return QStringLiteral("<B>") + titel + QStringLiteral("</B><hr>"); };
    const auto link = [](const char* anker, const QString& text) {
        return QStringLiteral("<IND x=\"10\"><A HREF=\"") + QLatin1String(anker) + QStringLiteral("\">") + text + QStringLiteral("</A><BR>");
    };
    return abschnitt(QStringLiteral("Datei")) + link("DateiNeu", QStringLiteral("Neu...")) + link("DateiLaden", QStringLiteral("Öffnen...")) +
           // The tariff overview's links stand in the work area's own section above: not a second time here.
           link("DateiSpeichern", QStringLiteral("Speichern..."));
}

void TFormTarifvergleichPX::Speichern()
{
    if (DatenVorhanden && m_assistent) {
        Stand = m_assistent->SaveToRecord();
        Seite.RisikoNeigung = cmbWertentwicklung->currentIndex();
        SpeichereFoerderStand(Stand, Seite);
    }
}

TFormTarifvergleichPX* FormTarifvergleichPX() { return Page::Form(); }

namespace frmTarifvergleichPX {
QWidget* generateForm() { return Page::GenerateLogged(QStringLiteral("frmTarifvergleichPX.generateForm")); }
void showForm() { Page::Show(); }
void destroyForm() { Page::Destroy(); }
} // namespace frmTarifvergleichPX

} // namespace px::household
