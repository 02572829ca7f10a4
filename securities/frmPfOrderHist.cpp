/*
 * Shows the orders of a securities depot in a grid, with a panel in which the focused order can be
 * edited. LadeDaten fills m_zeilen, FuelleGrid writes the sorted rows to the grid, and
 * ZeigeDetails copies the focused order into the panel. PanelWerte reads the panel back for
 * recalculating, for detecting changes and for saving, after which everything is loaded again.
 * m_setzen marks changes made by the code itself, so that the signal handlers ignore them, and
 * m_bearbeiten holds the edit mode. m_layout, chosen in ZeigeDetails, decides which values count
 * for the order shown.
 */
#include "securities/frmPfOrderHist.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/GridLayouts.h"
#include "controls/grids/Outldbgr.h"
#include "controls/inputs/FltInput.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/uDzoSql.h"
#include "securities/frmNeueOrder.h"
#include "securities/uPortfolio.h"
#include "securities/uRealGewinn.h"
#include "securities/uSpaltenSortierung.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace px::securities {

using namespace px::shell;

namespace {

using Seite = TDockedPage<TFormPfOrderHist, &TFormPfOrderHist::PanelForm>;

// These values index kFelder, kTitel, the widths in the constructor and SortWert, and FuelleGrid
// adds its values in the same order. A new column has to be entered in all of them at the same
// position. In the dataset each field sits one place further on, because DOID comes first.
enum TOhSpalte { ohOrderdatum, ohValuta, ohName, ohIsin, ohWkn, ohKurs, ohStueckzahl, ohWaehrung, ohGesGebuehren, ohKaufwert, ohOrdertyp, ohWpTyp,
                 ohCourtage, ohGebuehren, ohSpesen, ohFremdspesen, ohKursfaktor, ohAnzahl };
const char* const kFelder[ohAnzahl] = {"Orderdatum", "Valuta", "Wertpapiername", "ISIN", "WKN", "Kurs", "Stueckzahl", "Waehrung", "Gesamtgebuehren",
                                       "Kaufwert", "Ordertyp", "Wertpapiertyp", "Courtage", "Gebuehren", "Spesen", "Fremdspesen", "Kursfaktor"};
const char* const kTitel[ohAnzahl] = {"Orderdatum", "Valuta", "Wertpapiername", "ISIN", "WKN", "Kaufkurs", "Stückz./Nennw.", "Währung", "Ges.-Gebühren",
                                      "Gesamtbetrag", "Ordertyp", "WP-Typ", "Courtage", "Gebühren", "Spesen", "Fremdspesen", "Kursfaktor"};

QString Zahl(double v, int stellen) { return germanLocale().toString(v, 'f', stellen); }

QString KursText(const TOrderHistZeile& z)
{
    // A price factor of 100 marks a price quoted in percent: 98.5 is shown as "98,50 [%]". With
    // another factor the currency follows, as in "98,50 EUR".
    return Zahl(z.Werte.Kurs, 2) + (z.Werte.Kursfaktor == 100 ? QStringLiteral(" [%]") : QStringLiteral(" ") + z.Werte.Waehrung);
}

// What a column sorts by: numbers by value, the rest by text.
QVariant SortWert(const TOrderHistZeile& z, int spalte)
{
    switch (spalte) {
    case ohOrderdatum: return z.Werte.OrderDatum;
    case ohValuta: return z.Werte.Valuta;
    case ohName: return z.Wertpapiername;
    case ohIsin: return z.Isin;
    case ohWkn: return z.Wkn;
    case ohKurs: return z.Werte.Kurs;
    // Uses the same converted quantity that FuelleGrid displays, so the sort order fits the
    // visible numbers.
    case ohStueckzahl: return GespeicherterNennwert(z.OrderTyp, z.Werte.Menge);
    case ohWaehrung: return z.Werte.Waehrung;
    case ohGesGebuehren: return z.Werte.GebuehrenSumme();
    case ohKaufwert: return z.Werte.Gesamt;
    // Order type and security type are compared by their display names, not by their internal
    // numbers.
    case ohOrdertyp: return OrderTypAnzeige(z.OrderTyp);
    case ohWpTyp: return TDzoWertpapiere::GetTypBezeichnung(z.WpTyp);
    case ohCourtage: return z.Werte.Courtage;
    case ohGebuehren: return z.Werte.Gebuehren;
    case ohSpesen: return z.Werte.Spesen;
    case ohFremdspesen: return z.Werte.Fremdspesen;
    case ohKursfaktor: return z.Werte.Kursfaktor;
    // An unknown column gives an invalid QVariant, so it offers nothing to sort by.
    default: return {};
    }
}

// As usual in Qt, the parent owns the new field and deletes it; the form's members are plain
// pointers that are not freed separately.
controls::TFloatEdit* Zahlfeld(QWidget* parent, const char* name, int nachkomma)
{
    auto* e = new controls::TFloatEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetVorkomma(12);
    e->SetNachkomma(nachkomma);
    e->SetZahl(0);
    return e;
}

QLineEdit* Textfeld(QWidget* parent, const char* name, bool nurLesen)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(nurLesen);
    return e;
}

} // namespace

TFormPfOrderHist* FormPfOrderHist() { return Seite::Form(); }

TFormPfOrderHist::TFormPfOrderHist(QWidget* parent) : TFormPfBasis(QStringLiteral("FormPfOrderHist"), QStringLiteral("Orderhistory"), parent)
{
    Seite::Register(this);
    cbAuswahl->setText(QString());
    Grid->setObjectName(QStringLiteral("gridOrderHistory"));
    LabelFooter->hide();

    PanelDetails = new QGroupBox(QStringLiteral("Details"), PanelForm);
    PanelDetails->setObjectName(QStringLiteral("PanelDetails"));
    auto* g = new QGridLayout(PanelDetails);
    g->setContentsMargins(6, 4, 6, 4);
    edDepot = Textfeld(PanelDetails, "edDepot", true);
    edBlz = Textfeld(PanelDetails, "edBlz", true);
    edKontoNr = Textfeld(PanelDetails, "edKontoNr", true);
    edWertpapier = Textfeld(PanelDetails, "edWertpapier", true);
    edWkn = Textfeld(PanelDetails, "edWkn", true);
    edIsin = Textfeld(PanelDetails, "edIsin", true);
    edWpTyp = Textfeld(PanelDetails, "edWpTyp", true);
    edKonto = Textfeld(PanelDetails, "edKonto", true);
    edOrderTyp = Textfeld(PanelDetails, "edOrderTyp", true);
    // Remark and currency are the two text fields open for input. Read-only fields do not start
    // the edit mode in eventFilter, so this flag also decides that.
    edBemerkung = Textfeld(PanelDetails, "edBemerkung", false);
    edWaehrung = Textfeld(PanelDetails, "edWaehrung", false);
    edWaehrung->setMaxLength(3);
    dtedOrderdatum = new QDateEdit(PanelDetails);
    dtedOrderdatum->setObjectName(QStringLiteral("dtedOrderdatum"));
    dtedValuta = new QDateEdit(PanelDetails);
    dtedValuta->setObjectName(QStringLiteral("dtedValuta"));
    for (QDateEdit* d : {dtedOrderdatum, dtedValuta}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
    }
    edMenge = Zahlfeld(PanelDetails, "edMenge", 5);
    edStueckzinsen = Zahlfeld(PanelDetails, "edStueckzinsen", 2);
    edKurs = Zahlfeld(PanelDetails, "edKurs", 4);
    edKursfaktor = Zahlfeld(PanelDetails, "edKursfaktor", 4);
    edKursfaktor->setReadOnly(true);
    edWechselkurs = Zahlfeld(PanelDetails, "edWechselkurs", 5);
    // The total is computed in Nachrechnen and not typed, hence read-only. It can fall below zero,
    // so the field has to accept a sign.
    edGesamt = Zahlfeld(PanelDetails, "edGesamt", 2);
    edGesamt->setReadOnly(true);
    edGesamt->SetNegativ(true);
    edCourtage = Zahlfeld(PanelDetails, "edCourtage", 2);
    edGebuehren = Zahlfeld(PanelDetails, "edGebuehren", 2);
    edSpesen = Zahlfeld(PanelDetails, "edSpesen", 2);
    edFremdspesen = Zahlfeld(PanelDetails, "edFremdspesen", 2);
    edKost = Zahlfeld(PanelDetails, "edKost", 2);
    edKest = Zahlfeld(PanelDetails, "edKest", 2);
    edZast = Zahlfeld(PanelDetails, "edZast", 2);
    edSolz = Zahlfeld(PanelDetails, "edSolz", 2);
    edQStAnr = Zahlfeld(PanelDetails, "edQStAnr", 2);
    edQStErst = Zahlfeld(PanelDetails, "edQStErst", 2);
    lblDatum = new QLabel(PanelDetails);
    lblMenge = new QLabel(PanelDetails);
    lblKurs = new QLabel(PanelDetails);
    lblGesamt = new QLabel(PanelDetails);
    lblFremd = new QLabel(QStringLiteral("Fremdwährung/Umrechnungsfaktoren"), PanelDetails);
    lblFremd->setStyleSheet(QStringLiteral("background-color: #dafbda;"));
    lblFremd->hide();
    // A logical column takes two grid columns, label and field: c = 2 uses 4 and 5. That leaves 6
    // and 7 for the fee and tax groups and the total.
    auto zeile = [g](int r, int c, QWidget* label, QWidget* feld) {
        g->addWidget(label, r, c * 2);
        g->addWidget(feld, r, c * 2 + 1);
    };
    auto lbl = [this](const char* t) { return new QLabel(QString::fromUtf8(t), PanelDetails); };
    zeile(0, 0, lbl("Depot:"), edDepot);
    zeile(1, 0, lbl("BLZ:"), edBlz);
    zeile(2, 0, lbl("Konto-Nr.:"), edKontoNr);
    zeile(3, 0, lbl("Verrechnungskonto:"), edKonto);
    zeile(4, 0, lbl("Ordertyp:"), edOrderTyp);
    zeile(5, 0, lbl("Bemerkung:"), edBemerkung);
    zeile(0, 1, lbl("Wertpapier:"), edWertpapier);
    zeile(1, 1, lbl("WKN:"), edWkn);
    zeile(2, 1, lbl("ISIN:"), edIsin);
    zeile(3, 1, lbl("WP-Typ:"), edWpTyp);
    zeile(4, 1, lblDatum, dtedOrderdatum);
    zeile(5, 1, lbl("Valuta:"), dtedValuta);
    zeile(0, 2, lblMenge, edMenge);
    zeile(1, 2, lblKurs, edKurs);
    zeile(2, 2, lbl("Kursfaktor:"), edKursfaktor);
    zeile(3, 2, lbl("Stückzinsen:"), edStueckzinsen);
    zeile(4, 2, lbl("Währung:"), edWaehrung);
    zeile(5, 2, lbl("Wechselkurs:"), edWechselkurs);
    GruppeGebuehren = new QWidget(PanelDetails);
    GruppeGebuehren->setObjectName(QStringLiteral("GruppeGebuehren"));
    auto* gg = new QGridLayout(GruppeGebuehren);
    gg->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, controls::TFloatEdit*> gebuehren[] = {{"Courtage:", edCourtage}, {"Gebühren:", edGebuehren}, {"Spesen:", edSpesen}, {"Fremdspesen:", edFremdspesen}};
    for (int i = 0; i < 4; ++i) {
        gg->addWidget(new QLabel(QString::fromUtf8(gebuehren[i].first), GruppeGebuehren), i, 0);
        gg->addWidget(gebuehren[i].second, i, 1);
    }
    GruppeSteuern = new QWidget(PanelDetails);
    GruppeSteuern->setObjectName(QStringLiteral("GruppeSteuern"));
    auto* gs = new QGridLayout(GruppeSteuern);
    gs->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, controls::TFloatEdit*> steuern[] = {{"KapESt:", edKest}, {"Soli:", edSolz}, {"KiSt:", edKost}, {"ZASt:", edZast},
                                                                     {"QSt anrechenbar:", edQStAnr}, {"QSt erstattbar:", edQStErst}};
    // Spreads six taxes over three rows and two label-field pairs. For i = 4 the row is 4 % 3 = 1
    // and the label column (4 / 3) * 2 = 2, with the field in column 3.
    for (int i = 0; i < 6; ++i) {
        gs->addWidget(new QLabel(QString::fromUtf8(steuern[i].first), GruppeSteuern), i % 3, (i / 3) * 2);
        gs->addWidget(steuern[i].second, i % 3, (i / 3) * 2 + 1);
    }
    // Both groups occupy the same cells. Which of them appears is set in ZeigeDetails from the
    // layout of the order.
    g->addWidget(GruppeGebuehren, 0, 6, 4, 2);
    g->addWidget(GruppeSteuern, 0, 6, 4, 2);
    g->addWidget(lblGesamt, 4, 6);
    g->addWidget(edGesamt, 4, 7);
    g->addWidget(lblFremd, 5, 6, 1, 2);
    auto* knoepfe = new QHBoxLayout();
    btnok = new QPushButton(QStringLiteral("&Ok"), PanelDetails);
    btnok->setObjectName(QStringLiteral("btnok"));
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), PanelDetails);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnok);
    knoepfe->addWidget(btnAbbrechen);
    g->addLayout(knoepfe, 6, 0, 1, 8);
    if (auto* v = qobject_cast<QVBoxLayout*>(PanelForm->layout()))
        v->insertWidget(v->indexOf(Grid), PanelDetails);

    // DOID comes first and gets no column; FokusDOID reads it from field 0 to identify the row.
    std::vector<TVXFieldDef> felder{{QStringLiteral("DOID"), TFieldType::ftInteger, 0}};
    std::vector<controls::TColumn> spalten;
    static const int breiten[ohAnzahl] = {75, 75, 180, 100, 60, 90, 100, 50, 90, 100, 110, 80, 70, 70, 70, 70, 70};
    for (int c = 0; c < ohAnzahl; ++c) {
        // The two dates are stored as dates, the other columns as finished text. The number flag
        // therefore has to be given separately; c >= ohCourtage covers the last five columns and
        // relies on their place at the end of the enum.
        const bool datum = c == ohOrderdatum || c == ohValuta;
        felder.push_back({QString::fromLatin1(kFelder[c]), datum ? TFieldType::ftDate : TFieldType::ftString, 0});
        spalten.push_back(Spalte(QString::fromLatin1(kFelder[c]), QString::fromUtf8(kTitel[c]), breiten[c], datum ? QStringLiteral("D") : QStringLiteral("T"),
                                 c == ohKurs || c == ohStueckzahl || c == ohGesGebuehren || c == ohKaufwert || c >= ohCourtage));
    }
    m_daten.fields = felder;
    m_daten.Loaded();
    Grid->SetDataSet(&m_daten, spalten);
    Grid->horizontalHeader()->setSectionResizeMode(ohName, QHeaderView::Stretch);
    VerlustInRot({ohKurs, ohStueckzahl, ohGesGebuehren, ohKaufwert});
    // While the code refills the grid the focus jumps around; m_setzen keeps the panel from
    // following each jump.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_setzen)
            ZeigeDetails();
    });
    connect(Grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_setzen && Grid->selectionModel()->selectedRows().isEmpty())
            AktualisiereArbeitsbereich();
    });
    // When the grid receives the focus, eventFilter ends the editing, after asking whether changes
    // should be saved.
    Grid->installEventFilter(this);
    // Entering any field of the panel starts editing.
    for (QWidget* w : PanelDetails->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QDateEdit*>(w))
            w->installEventFilter(this);
    // edGesamt and edKursfaktor are left out: both are read-only, and the total is the result of
    // the calculation that these handlers start.
    for (controls::TFloatEdit* e : {edMenge, edStueckzinsen, edKurs, edWechselkurs, edCourtage, edGebuehren, edSpesen, edFremdspesen, edKost, edKest, edZast,
                                    edSolz, edQStAnr, edQStErst})
        e->OnChange = [this](QObject*) { Nachrechnen(); };
    // textEdited reports typing only, not setText from the code. The mode stays as it is; the call
    // refreshes the exchange rate field and the highlighting, which depend on the currency.
    connect(edWaehrung, &QLineEdit::textEdited, this, [this] { SetzeBearbeitungsModus(m_bearbeiten); });
    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { btnAbbrechenClick(); });
}

TFormPfOrderHist::~TFormPfOrderHist() { Seite::Unregister(this); }

bool TFormPfOrderHist::eventFilter(QObject* o, QEvent* e)
{
    // Grid focus leaves the panel; focus on an input field starts editing. A date field is no
    // QLineEdit, so le is null and editing starts as well, while a read-only text field changes
    // nothing. During m_setzen the focus is ignored.
    if (e->type() == QEvent::FocusIn) {
        if (o == Grid)
            VerlasseDetails();
        else if (!m_bearbeiten && !m_setzen) {
            auto* le = qobject_cast<QLineEdit*>(o);
            if (!le || !le->isReadOnly())
                SetzeBearbeitungsModus(true);
        }
    }
    // The event is passed on to the base class, so the filter reacts to the focus without claiming
    // the event for itself.
    return TFormPfBasis::eventFilter(o, e);
}

void TFormPfOrderHist::Registriere() { TrageInVerlaufEin<Seite>(QStringLiteral("OrderHist"), AktDepotID()); }

void TFormPfOrderHist::ShowPage(int depotId)
{
    AktDepotID() = depotId;
    AktDepotTyp() = KontoTyp::Wertpapierdepot;
    SetCurrentFormName(objectName());
    Registriere();
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    // 21 is the menu id that DepotMenuKlick turns into depot 0. It is used when no depot is given
    // or when its account type comes back as 0, and otherwise the depot has its own report id.
    m_berichtId = depotId > 0 && k && k->GetKontoTypByID(depotId) != 0 ? DepotBerichtID(depotId) : 21;
    LadeDaten(true, 0);
    AktualisiereArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Portfolio"));
}

// kopf also rebuilds the depot display and the depot menu. doid names the order to focus; with 0
// the first row gets the focus, if there is one.
void TFormPfOrderHist::LadeDaten(bool kopf, int doid)
{
    const TWarteCursor warten;
    TObjHistory::Instance().AddHistory(PanelForm);
    // Replaces all rows, so pointers obtained from FokusZeile before this call are no longer
    // valid.
    m_zeilen = LadeOrderHistorie(AktDepotID());
    // Must happen before ZeigeDetails, which leaves the panel unfilled while it is hidden.
    PanelDetails->setVisible(!m_zeilen.empty());
    if (kopf) {
        ZeigeDepot(AktDepotID());
        FuelleDepotMenu();
    }
    LadeSortierung();
    FuelleGrid();
    if (doid > 0)
        FokussiereDOID(doid);
    else if (!m_zeilen.empty())
        Grid->selectionModel()->setCurrentIndex(Grid->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    // NoUpdate above has moved the focus without selecting the row. The edit mode ends before
    // ZeigeDetails, because that method finishes by applying m_bearbeiten again.
    SetzeBearbeitungsModus(false);
    ZeigeDetails();
}

void TFormPfOrderHist::SortiertNeuLaden()
{
    // The focused order is remembered by id, since refilling the grid loses the row and sorting
    // moves it. Nothing is read from the database here.
    const int fokus = FokusDOID();
    FuelleGrid();
    if (fokus > 0)
        FokussiereDOID(fokus);
}

void TFormPfOrderHist::FuelleGrid()
{
    // Sorts pointers instead of copying the rows. They stay valid because m_zeilen does not change
    // before the grid is filled.
    std::vector<const TOrderHistZeile*> reihe;
    for (const TOrderHistZeile& z : m_zeilen)
        reihe.push_back(&z);
    SortiereNachSpalte(reihe, SortSpalte(), SortZustand(), ohAnzahl, [](const TOrderHistZeile* z, int s) { return SortWert(*z, s); });
    // Replacing the rows triggers focus and selection signals. Without this flag the handlers
    // would react to a half-filled grid.
    m_setzen = true;
    ZeigeZeilen([&reihe](TVXDataSet& d) {
        for (const TOrderHistZeile* z : reihe) {
            // The values are added by position: the id and then the 17 columns in enum order. A
            // missing or extra value would shift the ones after it into wrong fields.
            d.AddInt(z->DOID);
            d.AddFloat(z->Werte.OrderDatum);
            d.AddFloat(z->Werte.Valuta);
            d.AddText(QString(z->Wertpapiername));
            d.AddText(QString(z->Isin));
            d.AddText(QString(z->Wkn));
            d.AddText(KursText(*z));
            d.AddText(Zahl(GespeicherterNennwert(z->OrderTyp, z->Werte.Menge), 5));
            d.AddText(QString(z->Werte.Waehrung));
            d.AddText(EuroAnzeige(z->Werte.GebuehrenSumme()));
            d.AddText(EuroAnzeige(z->Werte.Gesamt));
            d.AddText(OrderTypAnzeige(z->OrderTyp));
            d.AddText(TDzoWertpapiere::GetTypBezeichnung(z->WpTyp));
            d.AddText(Zahl(z->Werte.Courtage, 2));
            d.AddText(Zahl(z->Werte.Gebuehren, 2));
            d.AddText(Zahl(z->Werte.Spesen, 2));
            d.AddText(Zahl(z->Werte.Fremdspesen, 2));
            d.AddText(Zahl(z->Werte.Kursfaktor, 4));
        }
    });
    m_setzen = false;
}

QList<int> TFormPfOrderHist::AusgewaehlteDOIDs() const { return AusgewaehlteSchluessel(); }

bool TFormPfOrderHist::FokussiereDOID(int doid)
{
    const bool gefunden = controls::LocateGridRow(*Grid, QStringLiteral("DOID"), doid);
    // If the order found is already in the focused row, currentRowChanged does not fire, so the
    // panel is filled explicitly.
    ZeigeDetails();
    return gefunden;
}

int TFormPfOrderHist::FokusDOID() const
{
    const int r = Grid->selectionModel()->currentIndex().row();
    // Returns 0 when no row is focused or the index lies outside the dataset. Callers treat 0 as
    // "no order".
    return r >= 0 && r < m_daten.RecordCount() ? m_daten.FieldAt(r, 0).AsInteger() : 0;
}

const TOrderHistZeile* TFormPfOrderHist::FokusZeile() const
{
    const int doid = FokusDOID();
    for (const TOrderHistZeile& z : m_zeilen)
        if (z.DOID == doid)
            return &z;
    return nullptr;
}

void TFormPfOrderHist::ZeigeDetails()
{
    const TOrderHistZeile* z = FokusZeile();
    // m_panelDoid = 0 notes that the panel shows no valid order. isVisibleTo asks whether the
    // panel itself is hidden, so it also works while the whole page is not yet on screen.
    if (!z || !PanelDetails->isVisibleTo(PanelForm)) {
        m_panelDoid = 0;
        return;
    }
    m_setzen = true;
    m_panelDoid = z->DOID;
    // The layout is kept in a member because reading back, recalculating and saving must apply the
    // same field selection that the user sees.
    m_layout = DetailLayout(z->OrderTyp, z->WpTyp, z->Werte.Kursfaktor);
    const TOrderDetailLayout& l = m_layout;
    GruppeGebuehren->setVisible(l.Gebuehren);
    GruppeSteuern->setVisible(l.Steuern);
    edKonto->setVisible(l.Konto);
    dtedValuta->setVisible(l.Valuta);
    edKurs->setVisible(l.Kurs);
    lblKurs->setVisible(l.Kurs);
    edGesamt->setVisible(l.Gesamt);
    lblGesamt->setVisible(l.Gesamt);
    edWaehrung->setVisible(l.Waehrung);
    lblDatum->setText(l.DatumTitel);
    lblGesamt->setText(l.GesamtTitel);
    // The hint is appended in brackets: the title "Kurs" with the hint "EUR" becomes "Kurs [EUR]".
    // Without a hint the title stands alone.
    lblKurs->setText(l.KursHinweis.isEmpty() ? l.KursTitel : l.KursTitel + QStringLiteral(" [") + l.KursHinweis + QLatin1Char(']'));
    lblMenge->setText(l.MengeTitel);
    edStueckzinsen->setReadOnly(!l.StueckzinsenEditierbar);

    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    edDepot->setText(z->Depotname);
    const QString blz = k ? k->GetBLZByID(z->DepotID) : QString();
    edBlz->setText(blz.isEmpty() ? QStringLiteral("n/a") : blz);
    QString kontoNr;
    // The account number is read with its own query, the id being passed as a bound parameter. If
    // the database, the account object or the number is missing, kontoNr stays empty and "n/a" is
    // shown. The unique_ptr frees the query object.
    if (k && GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT Kontonummer FROM KontoIntern WHERE KontoID=:id"), {entities::BindInt(QStringLiteral("id"), z->DepotID)}))
            kontoNr = q->GetDataSet()->Field(0).AsString();
        q->Close();
    }
    edKontoNr->setText(kontoNr.isEmpty() ? QStringLiteral("n/a") : kontoNr);
    // An order can lack a security, or refer to one that is not found. All four security fields
    // then show "n/a" instead of values that no longer belong to an existing record.
    const bool papier = z->Werte.WPID > 0 && DzoWertpapiere() && DzoWertpapiere()->Exists(z->Werte.WPID);
    edWertpapier->setText(papier ? z->Wertpapiername : QStringLiteral("n/a"));
    edWkn->setText(papier ? z->Wkn : QStringLiteral("n/a"));
    edIsin->setText(papier ? z->Isin : QStringLiteral("n/a"));
    edWpTyp->setText(papier ? TDzoWertpapiere::GetTypBezeichnung(z->WpTyp) : QStringLiteral("n/a"));
    const QString konto = k && z->Werte.KontoID > 0 ? k->GetKontonameByID(z->Werte.KontoID) : QString();
    edKonto->setText(konto.isEmpty() ? QStringLiteral("n/a") : konto);
    edOrderTyp->setText(OrderTypAnzeige(z->OrderTyp));

    // Reduces the order to what the layout shows. HatAenderungen applies the same reduction to the
    // stored order, so a hidden value does not count as a change.
    const TOrderWerte w = SichtbareWerte(z->Werte, l);
    dtedOrderdatum->setDate(dateFromDayNumber(w.OrderDatum));
    dtedValuta->setDate(dateFromDayNumber(w.Valuta));
    edBemerkung->setText(w.Bemerkung);
    edCourtage->SetZahl(w.Courtage);
    edGebuehren->SetZahl(w.Gebuehren);
    edSpesen->SetZahl(w.Spesen);
    edFremdspesen->SetZahl(w.Fremdspesen);
    edKost->SetZahl(w.Kost);
    edKest->SetZahl(w.Kest);
    edZast->SetZahl(w.Zast);
    edSolz->SetZahl(w.Solz);
    edQStAnr->SetZahl(w.QStAnrechenbar);
    edQStErst->SetZahl(w.QStErstattbar);
    edMenge->SetZahl(w.Menge);
    edStueckzinsen->SetZahl(w.Stueckzinsen);
    edWaehrung->setText(w.Waehrung);
    edKurs->SetZahl(w.Kurs);
    edKursfaktor->SetZahl(w.Kursfaktor);
    edWechselkurs->SetZahl(w.Wechselkurs);
    edGesamt->SetZahl(w.Gesamt);
    edGesamt->setStyleSheet(w.Gesamt < 0 ? QStringLiteral("color: #c00000;") : QString());
    // Cleared only after the last field is set, because SetZahl can call OnChange and so
    // Nachrechnen, which would calculate from a mix of old and new values. The mode is then
    // applied again, as the new order may have another currency.
    m_setzen = false;
    SetzeBearbeitungsModus(m_bearbeiten);
}

TOrderWerte TFormPfOrderHist::PanelWerte() const
{
    const TOrderHistZeile* z = FokusZeile();
    // Starts from the stored order, so values without an input field, such as the security and
    // account ids, are kept. Without a focused order it starts from an empty record.
    TOrderWerte w = z ? z->Werte : TOrderWerte{};
    w.OrderDatum = toDayNumber(dtedOrderdatum->date());
    w.Valuta = toDayNumber(dtedValuta->date());
    w.Bemerkung = edBemerkung->text();
    // Spaces and lower case are evened out, so " usd" counts as "USD" and is not mistaken for a
    // change.
    w.Waehrung = edWaehrung->text().trimmed().toUpper();
    // Quantity and accrued interest are taken without a sign: a typed -5 is read as 5.
    w.Menge = std::fabs(edMenge->Zahl());
    w.Stueckzinsen = std::fabs(edStueckzinsen->Zahl());
    w.Kurs = edKurs->Zahl();
    w.Kursfaktor = edKursfaktor->Zahl();
    w.Wechselkurs = edWechselkurs->Zahl();
    w.Gesamt = edGesamt->Zahl();
    w.Courtage = edCourtage->Zahl();
    w.Gebuehren = edGebuehren->Zahl();
    w.Spesen = edSpesen->Zahl();
    w.Fremdspesen = edFremdspesen->Zahl();
    w.Kost = edKost->Zahl();
    w.Kest = edKest->Zahl();
    w.Zast = edZast->Zahl();
    w.Solz = edSolz->Zahl();
    w.QStAnrechenbar = edQStAnr->Zahl();
    w.QStErstattbar = edQStErst->Zahl();
    return SichtbareWerte(w, m_layout);
}

void TFormPfOrderHist::Nachrechnen()
{
    const TOrderHistZeile* z = FokusZeile();
    // Runs for input by the user and not while ZeigeDetails is filling the fields. It changes just
    // the displayed total; the order itself is stored in btnokClick.
    if (m_setzen || !z)
        return;
    const double gesamt = BerechneGesamt(z->OrderTyp, PanelWerte(), m_layout);
    m_setzen = true;
    edGesamt->SetZahl(gesamt);
    edGesamt->setStyleSheet(gesamt < 0 ? QStringLiteral("color: #c00000;") : QString());
    m_setzen = false;
}

void TFormPfOrderHist::SetzeBearbeitungsModus(bool bearbeiten)
{
    m_bearbeiten = bearbeiten;
    // These fields stay enabled outside the edit mode too, because a disabled field cannot receive
    // the focus that starts the editing.
    for (QWidget* w : {static_cast<QWidget*>(dtedOrderdatum), static_cast<QWidget*>(dtedValuta), static_cast<QWidget*>(edBemerkung),
                       static_cast<QWidget*>(edWaehrung)})
        w->setEnabled(true);
    btnok->setVisible(bearbeiten);
    btnAbbrechen->setVisible(bearbeiten);
    // Foreign means neither EUR nor empty: "usd" counts, "eur" and an empty field do not. Only
    // then can the exchange rate be edited; the coloured highlighting needs the edit mode as well.
    const bool fremd = edWaehrung->text().trimmed().toUpper() != QLatin1String("EUR") && !edWaehrung->text().trimmed().isEmpty();
    edWechselkurs->setReadOnly(!fremd);
    edWechselkurs->setToolTip(fremd ? QStringLiteral("Wechselkurs zum Oderdatum") : QString());
    dtedOrderdatum->setToolTip(fremd ? QStringLiteral("Orderdatum verändert Wechselkurs!") : QString());
    lblFremd->setVisible(fremd && bearbeiten);
    const QString hervor = fremd && bearbeiten ? QStringLiteral("background-color: #dafbda;") : QString();
    for (QWidget* w : {static_cast<QWidget*>(edMenge), static_cast<QWidget*>(edKurs), static_cast<QWidget*>(edWaehrung)})
        w->setStyleSheet(hervor);
}

bool TFormPfOrderHist::HatAenderungen() const
{
    const TOrderHistZeile* z = FokusZeile();
    // When the focus has already moved to another row, the panel still holds the previous order.
    // Comparing the two would report changes nobody made, so the answer is false.
    if (!z || z->DOID != m_panelDoid)
        return false;
    // The namespace is required because the method of the same name hides the free function here.
    return securities::HatAenderungen(SichtbareWerte(z->Werte, m_layout), PanelWerte(), m_layout);
}

bool TFormPfOrderHist::btnokClick()
{
    const TOrderHistZeile* z = FokusZeile();
    if (!z)
        return false;
    // Id and depot are copied before saving, as LadeDaten replaces m_zeilen and z would then point
    // nowhere. While depot 0 is shown, the order's own depot is used.
    const int doid = z->DOID;
    const int depot = AktDepotID() != 0 ? AktDepotID() : z->DepotID;
    QString fehler;
    // If saving fails, the message appears and the method returns early, so the input and the edit
    // mode are kept and the user can correct the values.
    if (!SpeichereOrder(doid, depot, z->OrderTyp, PanelWerte(), m_layout, fehler)) {
        MsgBox(fehler, mtError, mbOk);
        return false;
    }
    // The depot's balance is updated before the reload, so the depot display rebuilt there can
    // already reflect it.
    UpdateDepotstand(depot);
    LadeDaten(true, doid);
    return true;
}

void TFormPfOrderHist::btnAbbrechenClick()
{
    // The order matters: ZeigeDetails applies m_bearbeiten again at its end and would otherwise
    // bring the buttons back. The old values come from m_zeilen, without a database query.
    SetzeBearbeitungsModus(false);
    ZeigeDetails();
}

void TFormPfOrderHist::VerlasseDetails()
{
    if (!m_bearbeiten)
        return;
    // The question appears only if something has really changed. After Yes, a failed save leaves
    // the edit mode on; after No, or without changes, the panel returns to the stored values.
    if (HatAenderungen() && MsgBox(QStringLiteral("Möchten Sie die geänderten Daten vorher speichern?"), mtConfirmation, mbYesNo) == mrYes) {
        btnokClick();
        return;
    }
    SetzeBearbeitungsModus(false);
    ZeigeDetails();
}

void TFormPfOrderHist::AktualisiereArbeitsbereich()
{
    if (!isVisible() && !PanelForm->isVisible())
        return;
    // New orders and coupons need an account to book on, so their links are disabled while
    // AssetKontenAnzahl gives 0.
    const bool assets = AssetKontenAnzahl() > 0;
    TObjArbeitsbereich& w = NeuerArbeitsbereich();
    PortfolioAbschnitt(w, QStringLiteral("mOrderhistory"));
    w.AddItemEx(-1, QString(), QStringLiteral("Order"), true, 0);
    w.AddItemEnabled(23, QStringLiteral("mNeu"), QStringLiteral("Neue Order"), true, assets);
    w.AddItemEnabled(23, QStringLiteral("mNeuerKupon"), QStringLiteral("Neuer Kupon"), true, assets);
    w.AddItemEnabled(44, QStringLiteral("mLoeschen"), QStringLiteral("Löschen"), true, !AusgewaehlteDOIDs().isEmpty());
    AktualisierungAbschnitt(w, !m_zeilen.empty(), assets);
    Abschluss(w, QStringLiteral("Orderhistory"), QStringLiteral(" Portfolio OrderHistory"));
}

bool TFormPfOrderHist::ArbeitsbereichKlick(const QString& anchor)
{
    QPointer<TFormPfOrderHist> self(this);
    // The first callback reports whether the anchor belongs to this page, the second reloads, the
    // third refreshes the links. For the reload, FokusDOID() is evaluated before LadeDaten starts,
    // so the focus survives it. self guards the last step in case the page has been closed.
    return BehandleLink(
        anchor,
        [&] {
            if (anchor == QLatin1String("mNeu"))
                NeueOrder(false);
            else if (anchor == QLatin1String("mNeuerKupon"))
                NeueOrder(true);
            else if (anchor == QLatin1String("mLoeschen"))
                LoescheOrders();
            else if (anchor == QLatin1String("mKursaktualisierung"))
                StartKursaktualisierung();
            else if (anchor == QLatin1String("mKorvaniBoerseAktual"))
                BoerseAktualisieren();
            else
                return false;
            return true;
        },
        [this] { LadeDaten(false, FokusDOID()); },
        [self] {
            if (self && self->isVisible())
                self->AktualisiereArbeitsbereich();
        });
}

void TFormPfOrderHist::NeueOrder(bool kupon)
{
    QString wkn, isin;
    // WKN and ISIN are prefilled from the focused order only if something is selected, since the
    // first row gets the focus after loading without any choice by the user. They are copied, as
    // the reload discards the row.
    if (const TOrderHistZeile* z = FokusZeile(); z && !AusgewaehlteDOIDs().isEmpty()) {
        wkn = z->Wkn;
        isin = z->Isin;
    }
    const int doid = ExecNeueOrder(kupon ? 1 : 0, AktDepotID(), wkn, isin, false);
    // The old selection is dropped, so that after the reload the focus on the new order does not
    // compete with it.
    Grid->selectionModel()->clearSelection();
    LadeDaten(false, doid);
}

void TFormPfOrderHist::LoescheOrders()
{
    LoescheAusgewaehlteOrders(QStringLiteral("OrderHistory"), QStringLiteral("OrderHistory"), [this](int fokus) { LadeDaten(false, fokus); });
}

void TFormPfOrderHist::BoerseAktualisieren()
{
    // The focus is noted before the update starts, because the callback reloads the list and then
    // needs the id of the order that was focused.
    const int fokus = FokusDOID();
    BoerseAbgleichen([this, fokus] {
        LadeDaten(false, fokus);
        if (!m_zeilen.empty())
            controls::SelectFocusedRow(*Grid);
    });
}

void TFormPfOrderHist::DepotMenuKlick(int berichtId)
{
    // These ids open another page for the same depot. The remaining ones change the depot: 21, or
    // a missing report object, gives depot 0, and other ids are translated into the account id.
    switch (berichtId) {
    case 30: ShowDepotSeite(AktDepotID()); return;
    case 31: ShowPortfolioPage(AktDepotID()); return;
    case 32: ShowDevisenSeite(AktDepotID()); return;
    case 38: ShowRealGewinnSeite(AktDepotID()); return;
    case 39: ShowSpesenSeite(AktDepotID()); return;
    default: break;
    }
    auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    const int depot = berichtId == 21 || !b ? 0 : b->GetDepotKontoID(berichtId);
    WechsleDepot(depot, KontoTyp::Wertpapierdepot, [](int d) { ShowOrderHistSeite(d); });
}

namespace frmPfOrderHist {
QWidget* generateForm() { return Seite::Generate(); }
void destroyForm() { Seite::Destroy(); }
void showForm(int depotId) { Seite::Show(depotId); }
} // namespace frmPfOrderHist

} // namespace px::securities
