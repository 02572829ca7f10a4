#include "documents/meters/frmVbdatenSWH.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/GridLayouts.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "documents/consumption/VerbrauchGrid.h"
#include "documents/consumption/VerbrauchsAusgabe.h"
#include "documents/meters/frmNeueVbdSWH.h"
#include "documents/meters/uZaehlerLogik.h"
#include "entities/consumption/uDzoVdSwh.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uTabellenDruck.h"
#include "shell/pdf/PdfExport.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace px::documents {

using namespace px::entities;
using namespace px::shell;

namespace {

using Page = TDockedPage<TFormVbdatenSWH, &TFormVbdatenSWH::pnlFormWindow>;

} // namespace

TFormVbdatenSWH::TFormVbdatenSWH(QWidget* parent) : TPXForm(QStringLiteral("FormVbdatenSWH"), parent)
{
    Page::Register(this);
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("pnlFormWindow"), QStringLiteral("Wohnnebenkosten"));
    pnlFormWindow = frame.Panel;
    QVBoxLayout* v = frame.Column;

    Zaehler = new QStandardItemModel(0, 2, this);
    Zaehler->setHorizontalHeaderLabels({QStringLiteral("Beschreibung"), QStringLiteral("Einheit")});
    Grundwerte = new QStandardItemModel(0, 4, this);
    Grundwerte->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Grundpreis / Jahr"), QStringLiteral("Abschlag / Monat"),
                                           QStringLiteral("Preis / Einheit")});
    Daten = new QStandardItemModel(0, 4, this);
    Daten->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Zählerstand"), QStringLiteral("Verbrauch"), QStringLiteral("Versorgerablese")});
    auto* split = new QSplitter(Qt::Vertical, pnlFormWindow);
    grdZaehler = VerbrauchTabelle(split, "grdZaehler", Zaehler);
    auto* mitte = new QSplitter(Qt::Horizontal, split);
    pnlGrundwerte = new QWidget(mitte);
    auto* gl = new QVBoxLayout(pnlGrundwerte);
    gl->setContentsMargins(0, 0, 0, 0);
    grdGrundwerte = VerbrauchTabelle(pnlGrundwerte, "grdGrundwerte", Grundwerte);
    gl->addWidget(grdGrundwerte);
    grdDaten = VerbrauchTabelle(mitte, "grdDaten", Daten);
    for (TVerbrauchGrid* g : {grdZaehler, grdGrundwerte, grdDaten})
        g->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* details = new QWidget(split);
    auto* dl = new QHBoxLayout(details);
    dl->setContentsMargins(10, 10, 10, 10);
    auto* privat = new QGroupBox(QStringLiteral("Private Daten"), details);
    auto* pl = new QFormLayout(privat);
    edTyp = VerbrauchZeile(pl, QStringLiteral("Zählertyp:"), VerbrauchFeld(privat, "edTyp"));
    edName = VerbrauchZeile(pl, QStringLiteral("Bezeichnung:"), VerbrauchFeld(privat, "edName"));
    edZaehlerstand = VerbrauchZeile(pl, QStringLiteral("Zählerstand:"), VerbrauchFeld(privat, "edZaehlerstand"));
    edKostenSeitAblese = VerbrauchZeile(pl, QStringLiteral("Kosten seit letzter Ablese:"), VerbrauchFeld(privat, "edKostenSeitAblese"));
    edVerbrauchAblese = VerbrauchZeile(pl, QStringLiteral("Verbrauch zur letzten Ablese:"), VerbrauchFeld(privat, "edVerbrauchAblese"));
    edDurchschnitt = VerbrauchZeile(pl, QStringLiteral("Ø Verbrauch / Monat:"), VerbrauchFeld(privat, "edDurchschnitt"));
    edTyp->setAlignment(Qt::AlignLeft);
    edName->setAlignment(Qt::AlignLeft);
    auto* versorger = new QGroupBox(QStringLiteral("Versorgerablese"), details);
    auto* vl = new QFormLayout(versorger);
    edKosten = VerbrauchZeile(vl, QStringLiteral("Kosten:"), VerbrauchFeld(versorger, "edKosten"));
    edAbschlaege = VerbrauchZeile(vl, QStringLiteral("Bisher geleistete Abschläge:"), VerbrauchFeld(versorger, "edAbschlaege"));
    edVerbrauch = VerbrauchZeile(vl, QStringLiteral("Verbrauch:"), VerbrauchFeld(versorger, "edVerbrauch"));
    edNachzahlung = VerbrauchZeile(vl, QStringLiteral("Nachzahlungen:"), VerbrauchFeld(versorger, "edNachzahlung"));
    edGrundkosten = VerbrauchZeile(vl, QStringLiteral("Anteilige Grundkosten:"), VerbrauchFeld(versorger, "edGrundkosten"));
    dl->addWidget(privat, 1);
    dl->addWidget(versorger, 1);
    v->addWidget(split, 1);

    connect(grdZaehler->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        ZeigeZaehler();
        ArbeitsbereichAufbauen();
    });
    connect(grdDaten->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ZeigeDetails(); });
    // The grids' context menus run the work area's commands, enabled by the same rule.
    const auto aktiv = [this](const QString& befehl) { return BefehlAktiv(befehl); };
    const auto befehl = [this](const QString& name) { ArbeitsbereichClick(name); };
    PopupMenuZaehler = VerbrauchKontextMenue(grdZaehler, "PopupMenuZaehler",
                                             {{QStringLiteral("mZaehlerneu"), QStringLiteral("Verbraucher neu anlegen...")},
                                              {QStringLiteral("mZaehlerBearbeiten"), QStringLiteral("Verbraucher bearbeiten...")},
                                              {QStringLiteral("mZaehlerLoeschen"), QStringLiteral("Verbraucher löschen...")}},
                                             aktiv, befehl);
    PopupMenuDaten = VerbrauchKontextMenue(grdDaten, "PopupMenuDaten",
                                           {{QStringLiteral("mVerbrauchsdatenNeu"), QStringLiteral("Verbrauchsdaten anlegen...")},
                                            {QStringLiteral("mVerbrauchsdatenBearbeiten"), QStringLiteral("Verbrauchsdaten bearbeiten...")},
                                            {QStringLiteral("mVerbrauchsdatenloeschen"), QStringLiteral("Verbrauchsdaten löschen...")}},
                                           aktiv, befehl);
    PopupMenuGrundwerte = VerbrauchKontextMenue(grdGrundwerte, "PopupMenuGrundwerte",
                                                {{QStringLiteral("mGrundwerteNeu"), QStringLiteral("Grundkosten anlegen...")},
                                                 {QStringLiteral("mGrundwerteBearbeiten"), QStringLiteral("Grundkosten bearbeiten...")},
                                                 {QStringLiteral("mGrundwerteloeschen"), QStringLiteral("Grundkosten löschen...")}},
                                                aktiv, befehl);
    connect(grdZaehler, &QAbstractItemView::doubleClicked, this, [this] { ArbeitsbereichClick(QStringLiteral("mZaehlerBearbeiten")); });
    connect(grdGrundwerte, &QAbstractItemView::doubleClicked, this, [this] { ArbeitsbereichClick(QStringLiteral("mGrundwerteBearbeiten")); });
    connect(grdDaten, &QAbstractItemView::doubleClicked, this, [this] { ArbeitsbereichClick(QStringLiteral("mVerbrauchsdatenBearbeiten")); });
}

TFormVbdatenSWH::~TFormVbdatenSWH() { Page::Unregister(this); }

int TFormVbdatenSWH::AktuellerZaehler() const { return VerbrauchSchluessel(*grdZaehler, *Zaehler); }
int TFormVbdatenSWH::AktuelleAblesung() const { return VerbrauchSchluessel(*grdDaten, *Daten); }
int TFormVbdatenSWH::AktuellerGrundwert() const { return VerbrauchSchluessel(*grdGrundwerte, *Grundwerte); }

void TFormVbdatenSWH::ZaehlerLaden(int zaehlerId)
{
    VerbrauchListeLaden(*grdZaehler, *Zaehler, QStringLiteral("SELECT ZaehlerID, Beschreibung, Einheit FROM VdSwhZaehler ORDER BY Beschreibung"), zaehlerId);
}

void TFormVbdatenSWH::TabellenLaden()
{
    const QSignalBlocker s1(grdGrundwerte->selectionModel());
    const QSignalBlocker s2(grdDaten->selectionModel());
    Grundwerte->removeRows(0, Grundwerte->rowCount());
    Daten->removeRows(0, Daten->rowCount());
    const int z = AktuellerZaehler();
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    OpenBound(q.get(), QStringLiteral("SELECT GrundwerteID, Datum, PreisProJahr, AbschlagProMonat, PreisProEinheit FROM VdSwhGrundwerte WHERE ZaehlerID = :z ORDER BY Datum"),
              {BindInt(QStringLiteral("z"), z)});
    TVXDataSet* ds = q->GetDataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QStandardItem* d = VerbrauchDatumZelle(ds->Field(1).AsFloat());
        d->setData(ds->Field(0).AsInteger(), Qt::UserRole);
        Grundwerte->appendRow({d, VerbrauchZahlZelle(ds->Field(2).AsFloat(), 2, QStringLiteral(" €")), VerbrauchZahlZelle(ds->Field(3).AsFloat(), 2, QStringLiteral(" €")),
                               VerbrauchZahlZelle(ds->Field(4).AsFloat(), 4, QStringLiteral(" €"))});
    }
    OpenBound(q.get(), QStringLiteral("SELECT AbleseID, Datum, Zaehlerstand, Verbrauch, Versorgerablese FROM VdSwhDaten WHERE ZaehlerID = :z ORDER BY Datum"),
              {BindInt(QStringLiteral("z"), z)});
    ds = q->GetDataSet();
    const QString einheit = m_einheit.isEmpty() ? QString() : QStringLiteral(" ") + m_einheit;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QStandardItem* d = VerbrauchDatumZelle(ds->Field(1).AsFloat());
        d->setData(ds->Field(0).AsInteger(), Qt::UserRole);
        Daten->appendRow({d, VerbrauchZahlZelle(ds->Field(2).AsFloat(), 2, einheit), VerbrauchZahlZelle(ds->Field(3).AsFloat(), 2, einheit),
                          VerbrauchHaken(ds->Field(4).AsBoolean())});
    }
    if (Grundwerte->rowCount() > 0)
        grdGrundwerte->setCurrentIndex(Grundwerte->index(Grundwerte->rowCount() - 1, 0));
    if (Daten->rowCount() > 0)
        grdDaten->setCurrentIndex(Daten->index(Daten->rowCount() - 1, 0));
}

void TFormVbdatenSWH::ShowPage(int zaehlerId)
{
    SetCurrentFormName(QStringLiteral("FormVbdatenSWH"));
    TObjHistory& h = Page::BeginEntry(QStringLiteral("VerbrauchsdatenSWH"), [](qintptr) { Page::Show(0); });
    h.SetParam(0);
    // "Seite drucken": the chosen meter's readings as the list shows them.
    h.SetPrintProc(Page::OnForm([](TFormVbdatenSWH* f) {
        VerbrauchsSeiteDrucken(*f->grdDaten, QStringLiteral("Zählerstände ") + f->edName->text(), false);
    }));
    h.AddHistory(pnlFormWindow);
    pnlGrundwerte->hide();
    ZaehlerLaden(zaehlerId > 0 ? zaehlerId : AktuellerZaehler());
    ZeigeZaehler();
    ArbeitsbereichAufbauen();
    ShowHelpTopic(QStringLiteral("wohnnebenkosten"));
}

void TFormVbdatenSWH::ZeigeZaehler()
{
    m_einheit.clear();
    const int z = AktuellerZaehler();
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (z > 0 && OpenBound(q.get(), QStringLiteral("SELECT ZaehlerTyp, Beschreibung, Einheit FROM VdSwhZaehler WHERE ZaehlerID = :z"), {BindInt(QStringLiteral("z"), z)})) {
        edTyp->setText(ZaehlerTypSeite(q->GetDataSet()->Field(0).AsInteger()));
        edName->setText(q->GetDataSet()->Field(1).AsString());
        m_einheit = q->GetDataSet()->Field(2).AsString();
    } else {
        edTyp->clear();
        edName->clear();
    }
    TabellenLaden();
    ZeigeDetails();
}

void TFormVbdatenSWH::ZeigeDetails()
{
    const QString einheit = m_einheit.isEmpty() ? QString() : QStringLiteral(" ") + m_einheit;
    for (QLineEdit* e : {edZaehlerstand, edVerbrauchAblese, edDurchschnitt, edVerbrauch})
        e->setText(VerbrauchZahl(0, 2, einheit));
    for (QLineEdit* e : {edKostenSeitAblese, edKosten, edAbschlaege, edGrundkosten, edNachzahlung})
        e->setText(VerbrauchZahl(0, 2, QStringLiteral(" €")));
    const int id = AktuelleAblesung();
    const int m = AktuellerZaehler();
    if (id <= 0 || m <= 0)
        return;
    try {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (!OpenBound(q.get(), QStringLiteral("SELECT Zaehlerstand, Verbrauch, Datum FROM VdSwhDaten WHERE AbleseID = :id"), {BindInt(QStringLiteral("id"), id)}))
            return;
        const double v = q->GetDataSet()->Field(0).AsFloat();
        const double verbrauch = q->GetDataSet()->Field(1).AsFloat();
        const double t = std::floor(q->GetDataSet()->Field(2).AsFloat());
        q->Close();
        edZaehlerstand->setText(VerbrauchZahl(v, 2, einheit));
        edVerbrauchAblese->setText(VerbrauchZahl(verbrauch, 2, einheit));
        auto daten = TBaseDzo::Create<TDzoVdSwhDaten>(GlobalDatabase);
        auto gw = TBaseDzo::Create<TDzoVdSwhGrundwerte>(GlobalDatabase);
        const double s = daten->GetStartDatumVersorger(m, t);
        const double summe = daten->GetVerbrauchSumme(m, s, t);
        edVerbrauch->setText(VerbrauchZahl(summe, 2, einheit));
        edDurchschnitt->setText(VerbrauchZahl(daten->GetMonatsVerbrauch(m, s, t), 2, einheit));
        edKostenSeitAblese->setText(VerbrauchZahl(daten->GetKostenSeitLetzterAblesung(m, false, t), 2, QStringLiteral(" €")));
        const double kosten = daten->GetKosten(m, false, t, s);
        const double abschlaege = gw->GetAbschlagSumme(m, s, t);
        const double grund = gw->GetGrundpreisSumme(m, s, t);
        edKosten->setText(VerbrauchZahl(kosten, 2, QStringLiteral(" €")));
        edAbschlaege->setText(VerbrauchZahl(abschlaege, 2, QStringLiteral(" €")));
        edGrundkosten->setText(VerbrauchZahl(grund, 2, QStringLiteral(" €")));
        edNachzahlung->setText(VerbrauchZahl(grund + kosten - abschlaege, 2, QStringLiteral(" €")));
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("FormVbdatenSWH.ZeigeDetails"));
    }
}

void TFormVbdatenSWH::ArbeitsbereichAufbauen()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormVbdatenSWH> self(this);
    w.Clear([self](QObject*, const QString& anker, bool& handled) { handled = self && self->ArbeitsbereichClick(anker); }, this);
    const QString neu = QStringLiteral("Neu"), bearbeiten = QStringLiteral("Bearbeiten"), loeschen = QStringLiteral("Löschen");
    VerbrauchsLinks(w,
                    {{QStringLiteral("Verbrauchstypen"),
                      {{40, QStringLiteral("mZaehlerneu"), neu}, {43, QStringLiteral("mZaehlerBearbeiten"), bearbeiten}, {44, QStringLiteral("mZaehlerLoeschen"), loeschen}}},
                     {QStringLiteral("Grundwerte"),
                      {{40, QStringLiteral("mGrundwerteNeu"), neu},
                       {36, QStringLiteral("mGrundwerteAusblenden"), pnlGrundwerte->isHidden() ? QStringLiteral("Einblenden") : QStringLiteral("Ausblenden")},
                       {43, QStringLiteral("mGrundwerteBearbeiten"), bearbeiten},
                       {44, QStringLiteral("mGrundwerteloeschen"), loeschen}}},
                     {QStringLiteral("Verbrauch"),
                      {{40, QStringLiteral("mVerbrauchsdatenNeu"), neu},
                       {43, QStringLiteral("mVerbrauchsdatenBearbeiten"), bearbeiten},
                       {44, QStringLiteral("mVerbrauchsdatenloeschen"), loeschen}}}},
                    [this](const QString& befehl) { return BefehlAktiv(befehl); });
    VerbrauchsAusgabeLinks(w, 9, Daten->rowCount() > 0);
    w.SetTitle(QStringLiteral(" Verbrauchsdaten"));
    w.Render();
}

bool TFormVbdatenSWH::BefehlAktiv(const QString& befehl) const
{
    if (befehl == QLatin1String("mZaehlerneu") || befehl == QLatin1String("mGrundwerteAusblenden"))
        return true;
    if (befehl == QLatin1String("mGrundwerteBearbeiten") || befehl == QLatin1String("mGrundwerteloeschen"))
        return !pnlGrundwerte->isHidden() && Grundwerte->rowCount() > 0;
    if (befehl == QLatin1String("mVerbrauchsdatenBearbeiten") || befehl == QLatin1String("mVerbrauchsdatenloeschen"))
        return Daten->rowCount() > 0;
    return Zaehler->rowCount() > 0;
}

bool TFormVbdatenSWH::ArbeitsbereichClick(const QString& anker)
{
    const int z = AktuellerZaehler();
    const bool zaehler = Zaehler->rowCount() > 0;
    if (anker == QLatin1String("mZaehlerneu")) {
        int neu = 0;
        if (ExecNeueVbdaSWH(1, 0, 0, &neu))
            ZaehlerLaden(neu);
        ZeigeZaehler();
    } else if (anker == QLatin1String("mZaehlerBearbeiten")) {
        if (z > 0 && ExecNeueVbdaSWH(2, z))
            ZaehlerLaden(z);
        ZeigeZaehler();
    } else if (anker == QLatin1String("mGrundwerteAusblenden")) {
        pnlGrundwerte->setVisible(pnlGrundwerte->isHidden());
    } else if (anker == QLatin1String("mGrundwerteNeu")) {
        if (z > 0)
            ExecNeueVbdaSWH(3, z);
        ZeigeZaehler();
    } else if (anker == QLatin1String("mGrundwerteBearbeiten")) {
        if (AktuellerGrundwert() > 0)
            ExecNeueVbdaSWH(4, z, AktuellerGrundwert());
        ZeigeZaehler();
    } else if (anker == QLatin1String("mVerbrauchsdatenNeu")) {
        if (z > 0)
            ExecNeueVbdaSWH(5, z);
        ZeigeZaehler();
    } else if (anker == QLatin1String("mVerbrauchsdatenBearbeiten")) {
        if (AktuelleAblesung() > 0)
            ExecNeueVbdaSWH(6, z, AktuelleAblesung());
        ZeigeZaehler();
    } else if (anker == QLatin1String("mZaehlerLoeschen")) {
        if (zaehler && MsgBox(QStringLiteral("Möchten Sie den Zähler wirklich löschen?"), mtConfirmation, mbYesNoCancel) == mrYes &&
            ZaehlerLoeschen(GlobalDatabase, z)) {
            ZaehlerLaden(0);
            ZeigeZaehler();
        }
    } else if (anker == QLatin1String("mGrundwerteloeschen")) {
        if (zaehler && AktuellerGrundwert() > 0 &&
            MsgBox(QStringLiteral("Möchten Sie diese Grundwerte wirklich löschen?"), mtConfirmation, mbYesNoCancel) == mrYes) {
            GrundwertLoeschen(GlobalDatabase, AktuellerGrundwert());
            ZeigeZaehler();
        }
    } else if (anker == QLatin1String("mVerbrauchsdatenloeschen")) {
        if (zaehler && AktuelleAblesung() > 0 &&
            MsgBox(QStringLiteral("Möchten Sie diese Verbrauchsdaten wirklich löschen?"), mtConfirmation, mbYesNoCancel) == mrYes) {
            AblesungLoeschen(GlobalDatabase, AktuelleAblesung());
            ZeigeZaehler();
        }
    } else if (VerbrauchsAusgabeKlick(anker, {grdDaten, edName->text(),
                                              pnlGrundwerte->isHidden() ? QList<TVerbrauchGrid*>{grdDaten} : QList<TVerbrauchGrid*>{grdGrundwerte, grdDaten},
                                              QStringLiteral("Verbrauchsdaten Wohnnebenkosten")})) {
        return true;
    } else {
        return false;
    }
    ArbeitsbereichAufbauen();
    return true;
}

TFormVbdatenSWH* FormVbdatenSWH() { return Page::Form(); }

namespace frmVbdatenSWH {
QWidget* generateForm() { return Page::Generate(); }
void destroyForm() { Page::Destroy(); }
void showForm(int zaehlerId) { Page::Show(zaehlerId); }
} // namespace frmVbdatenSWH

} // namespace px::documents
