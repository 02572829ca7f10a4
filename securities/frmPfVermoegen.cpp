#include "securities/frmPfVermoegen.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/GridLayouts.h"
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/uDzoSql.h"
#include "securities/frmNeueOrder.h"
#include "securities/uPortfolio.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uHinweis.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <cmath>

namespace px::securities {

using namespace px::shell;

namespace {

using Seite = TDockedPage<TFormPfVermoegen, &TFormPfVermoegen::PanelForm>;

std::vector<TVXFieldDef> Felder()
{
    std::vector<TVXFieldDef> f{{QStringLiteral("WPID"), TFieldType::ftInteger, 0}};
    for (int c = 0; c < vsAnzahl; ++c) {
        const bool text = c == vsName || c == vsIsin || c == vsWkn || c == vsMittKaufkurs || c == vsAktuellerKurs || c == vsGewinnProzent ||
                          c == vsTendenz;
        f.push_back({QString::fromLatin1(SpaltenFeld(c)), c == vsKursDatum ? TFieldType::ftDate : text ? TFieldType::ftString : TFieldType::ftFloat, 0});
    }
    return f;
}

QString TendenzText(int t) { return t == 2 ? QStringLiteral("▲") : t == 1 ? QStringLiteral("▼") : QStringLiteral("►"); }

} // namespace

TFormPfVermoegen* FormPfVermoegen() { return Seite::Form(); }

TFormPfVermoegen::TFormPfVermoegen(QWidget* parent) : TFormPfBasis(QStringLiteral("FormPfVermoegen"), QStringLiteral("Vermögensübersicht"), parent)
{
    Seite::Register(this);
    Grid->setObjectName(QStringLiteral("gridVermoegen"));
    auto* l = new QLabel(QStringLiteral("bis einschliesslich:"), PanelForm);
    dtedDatum = new QDateEdit(PanelForm);
    dtedDatum->setObjectName(QStringLiteral("dtedDatum"));
    dtedDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtedDatum->setCalendarPopup(true);
    auto* heute = new QPushButton(QStringLiteral("Heute"), PanelForm);
    Kopfzeile->addWidget(l);
    Kopfzeile->addWidget(dtedDatum);
    Kopfzeile->addWidget(heute);
    {
        const QSignalBlocker b(dtedDatum);
        m_datumSetzen = true;
        dtedDatum->setDate(dateFromDayNumber(todayDayNumber()));
        m_datumSetzen = false;
    }
    cbAuswahl->setText(QString());

    m_daten.fields = Felder();
    m_daten.Loaded();
    std::vector<controls::TColumn> spalten;
    const int breiten[vsAnzahl] = {170, 100, 70, 90, 110, 80, 110, 90, 100, 90, 90, 80, 55};
    for (int c = 0; c < vsAnzahl; ++c) {
        const QString format = c == vsStueckzahl ? QStringLiteral("F5")
                               : c == vsKursDatum ? QStringLiteral("D")
                               : (c == vsKaufWert || c == vsKursWert || c == vsGewinnAbsolut || c == vsZinsUndDivi) ? QStringLiteral("F2")
                                                                                                                    : QStringLiteral("T");
        spalten.push_back(Spalte(QString::fromLatin1(SpaltenFeld(c)), SpaltenTitel(c), breiten[c], format,
                                 c == vsMittKaufkurs || c == vsAktuellerKurs || c == vsGewinnProzent));
    }
    Grid->SetDataSet(&m_daten, spalten);
    // Every caption in full, whatever the font: a designed width only ever grows. The name's width
    // follows the names shown (FuelleGrid); a stretched name lost to the figures on a narrow window.
    for (int c = 0; c < vsAnzahl; ++c)
        Grid->setColumnWidth(c, std::max(Grid->columnWidth(c), Grid->horizontalHeader()->sectionSizeHint(c)));
    m_nameBreite = Grid->columnWidth(vsName);
    // A loss stands out in red; the grid has drawn the cell already, so only its text is redrawn.
    VerlustInRot({vsGewinnAbsolut, vsGewinnProzent});

    connect(dtedDatum, &QDateEdit::dateChanged, this, [this] {
        if (!m_datumSetzen)
            dtedDatumDateChange();
    });
    connect(heute, &QPushButton::clicked, this, [this] { dtedDatum->setDate(dateFromDayNumber(todayDayNumber())); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { gridVermoegenDblClick(); });
}

TFormPfVermoegen::~TFormPfVermoegen() { Seite::Unregister(this); }

double TFormPfVermoegen::Stichtag() const { return toDayNumber(dtedDatum->date()); }

void TFormPfVermoegen::SetStichtag(double tag) { dtedDatum->setDate(dateFromDayNumber(tag)); }

void TFormPfVermoegen::ShowPage(int depotId)
{
    AktDepotID() = depotId;
    AktDepotTyp() = KontoTyp::Wertpapierdepot;
    SetCurrentFormName(QStringLiteral("FormPfVermoegen"));
    TrageInVerlaufEin<Seite>(QStringLiteral("VermögensÜbers"), depotId);
    LadeDaten(true, 0);
    AktualisiereArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Portfolio"));
}

void TFormPfVermoegen::LadeDaten(bool init, int wpid)
{
    const TWarteCursor warten;
    ShowHinweis(true, QStringLiteral("Vermögensübersicht..."), QStringLiteral("Die Daten werden berechnet..."), this);
    const auto schliesseHinweis = qScopeGuard([] { ShowHinweis(false, {}, {}); });
    TObjHistory::Instance().AddHistory(PanelForm);
    const double tag = std::floor(Stichtag());
    TVermoegen v = BerechneVermoegen(AktDepotID(), tag);
    m_zeilen = std::move(v.Zeilen);
    if (init) {
        ZeigeDepot(AktDepotID());
        FuelleDepotMenu();
    }
    // Only today's value is the depot's balance; a past view never changes it.
    if (tag == std::floor(todayDayNumber()) && AktDepotID() > 0)
        if (auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern))
            k->UpdateKontostand(AktDepotID(), tag, v.Gesamtwert);
    LadeSortierung();
    SortiereZeilen(m_zeilen, SortSpalte(), SortZustand());
    FuelleGrid();
    if (wpid > 0)
        FokussiereWPID(wpid);
}

void TFormPfVermoegen::SortiertNeuLaden()
{
    NeuSortiert(
        [this] {
            m_zeilen = BerechneVermoegen(AktDepotID(), Stichtag()).Zeilen;
            SortiereZeilen(m_zeilen, SortSpalte(), SortZustand());
            FuelleGrid();
        },
        [this](int wpid) { return FokussiereWPID(wpid); });
}

void TFormPfVermoegen::FuelleGrid()
{
    ZeigeZeilen([this](TVXDataSet& d) {
        for (const TVermoegensZeile& z : m_zeilen) {
            d.AddInt(z.WPID);
            d.AddText(QString(z.Wertpapiername));
            d.AddText(QString(z.Isin));
            d.AddText(QString(z.Wkn));
            d.AddFloat(z.Stueckzahl);
            d.AddText(KursText(z.MittKaufkurs, z.Kursfaktor, z.Waehrung));
            if (z.KursDatum > 0)
                d.AddFloat(z.KursDatum);
            else
                d.AddNull();
            d.AddText(KursText(z.AktuellerKurs, z.Kursfaktor, z.Waehrung));
            d.AddFloat(z.KaufWert);
            d.AddFloat(z.KursWert);
            d.AddFloat(z.GewinnAbsolut);
            d.AddFloat(z.ZinsUndDivi);
            d.AddText(ProzentText(z.GewinnProzent));
            d.AddText(TendenzText(z.Tendenz));
        }
    });
    // The longest name in full, never narrower than designed.
    Grid->resizeColumnToContents(vsName);
    Grid->setColumnWidth(vsName, std::max(m_nameBreite, Grid->columnWidth(vsName)));
    const TVmSummen s = Summen(m_zeilen);
    // Every footer keeps its sign: a loss must not read as a gain.
    const auto rot = [](std::int64_t cent, const QString& text) {
        return cent < 0 ? QStringLiteral("<span style=\"color:#c00000\">") + text + QStringLiteral("</span>") : text;
    };
    LabelFooter->setText(QStringLiteral("Kaufwert: <b>%1</b> &nbsp; akt. Kurswert: <b>%2</b> &nbsp; Gewinn: <b>%3</b> &nbsp; Gewinn [%]: <b>%4</b>")
                             .arg(EuroText(s.KaufWert), EuroText(s.KursWert), rot(s.Gewinn, EuroText(s.Gewinn)),
                                  rot(s.Gewinn, ProzentText(s.GewinnProzent()))));
}

QList<int> TFormPfVermoegen::AusgewaehlteWPIDs() const { return AusgewaehlteSchluessel(); }

bool TFormPfVermoegen::FokussiereWPID(int wpid) { return controls::LocateGridRow(*Grid, QStringLiteral("WPID"), wpid); }

void TFormPfVermoegen::AktualisiereArbeitsbereich()
{
    if (!isVisible() && !PanelForm->isVisible())
        return;
    const bool transaktionen = HatTransaktionen();
    const bool assets = AssetKontenAnzahl() > 0;
    TObjArbeitsbereich& w = NeuerArbeitsbereich();
    PortfolioAbschnitt(w, QString::fromUtf8("mVermögensübersicht"));
    w.AddItemEx(-1, QString(), QStringLiteral("Order"), true, 0);
    w.AddItemEnabled(23, QStringLiteral("mNeu"), QStringLiteral("Neue Order"), true, assets);
    w.AddItemEnabled(23, QStringLiteral("mNeuerKupon"), QStringLiteral("Neuer Kupon"), true, assets);
    AktualisierungAbschnitt(w, transaktionen, assets);
    Abschluss(w, QStringLiteral("Vermögensübersicht"), QStringLiteral(" Depot-Center"));
}

bool TFormPfVermoegen::ArbeitsbereichKlick(const QString& anchor)
{
    // The page's own link: nothing to do.
    if (anchor == QString::fromUtf8("mVermögensübersicht"))
        return false;
    QPointer<TFormPfVermoegen> self(this);
    return BehandleLink(
        anchor,
        [&] {
            if (anchor == QLatin1String("mNeu"))
                NeueOrder(false);
            else if (anchor == QLatin1String("mNeuerKupon"))
                NeueOrder(true);
            else if (anchor == QLatin1String("mKursaktualisierung"))
                StartKursaktualisierung();
            else if (anchor == QLatin1String("mKorvaniBoerseAktual"))
                BoerseAbgleichen([this] { LadeDaten(false, 0); });
            else
                return false;
            return true;
        },
        [this] { LadeDaten(false, 0); },
        [self] {
            if (self)
                self->AktualisiereArbeitsbereich();
        });
}

void TFormPfVermoegen::NeueOrder(bool kupon)
{
    QString wkn, isin;
    const QList<int> gewaehlt = AusgewaehlteWPIDs();
    if (gewaehlt.size() == 1)
        for (const TVermoegensZeile& z : m_zeilen)
            if (z.WPID == gewaehlt.first()) {
                wkn = z.Wkn;
                isin = z.Isin;
            }
    const int doid = ExecNeueOrder(kupon ? 1 : 0, AktDepotID(), wkn, isin, true);
    ShowPage(AktDepotID());
    if (doid > 0 && GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT WertpapierID FROM DepotOrder WHERE DOID=:id"), {entities::BindInt(QStringLiteral("id"), doid)}))
            FokussiereWPID(q->GetDataSet()->Field(0).AsInteger());
        q->Close();
    }
}

void TFormPfVermoegen::dtedDatumDateChange()
{
    const double heute = std::floor(todayDayNumber());
    double tag = Stichtag();
    if (tag > heute)
        MsgBox(QStringLiteral("Portfolio-Daten werden nur bis zur Gegenwart angezeigt.\r\n\r\nBerechnungen in die Zukunft sind auf der Startseite möglich."),
               mtInformation, mbOk);
    if (tag > heute || tag < 0) {
        m_datumSetzen = true;
        SetStichtag(heute);
        m_datumSetzen = false;
        tag = heute;
    }
    const QList<int> gewaehlt = AusgewaehlteWPIDs();
    LadeDaten(false, gewaehlt.isEmpty() ? 0 : gewaehlt.first());
    // A past view stands out.
    dtedDatum->setStyleSheet(tag != heute ? QStringLiteral("QDateEdit { background-color: rgb(249, 220, 134); }") : QString());
}

void TFormPfVermoegen::gridVermoegenDblClick()
{
    const QList<int> gewaehlt = AusgewaehlteWPIDs();
    if (gewaehlt.size() == 1)
        ShowDepotSeite(AktDepotID());
}

QString TFormPfVermoegen::DruckTitel() const
{
    return Kopf->text() + (cbAuswahl->text().isEmpty() ? QString()
                                                       : QStringLiteral(" (") + cbAuswahl->text() + QStringLiteral(") bis einschliesslich ") +
                                                             dtedDatum->text());
}

namespace frmPfVermoegen {
QWidget* generateForm() { return Seite::Generate(); }
void destroyForm() { Seite::Destroy(); }
void showForm(int depotId) { Seite::Show(depotId); }
} // namespace frmPfVermoegen

} // namespace px::securities
