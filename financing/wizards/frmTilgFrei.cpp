#include "financing/wizards/frmTilgFrei.h"

#include "financing/calculators/defaults/frmLoadKredits.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "financing/calculators/payouts/TeilZGrid.h"
#include "financing/calculators/tools/frmLaufzeitDialoge.h"
#include "financing/calculators/tools/frmNominalDialoge.h"
#include "financing/calculators/tools/uZinsRechner.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace px {

// ------------------------------------------------------------------ rate table

TZinsTabelleModel::TZinsTabelleModel(TZinsTabelle& tabelle, QObject* parent) : QAbstractTableModel(parent), m_tabelle(tabelle) {}

int TZinsTabelleModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_tabelle.ZeilenAnzahl(); }
int TZinsTabelleModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TZinsTabelleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_tabelle.ZeilenAnzahl())
        return {};
    const TZinsZeile& z = m_tabelle.Zeile(index.row() + 1);
    if (role == Qt::UserRole)
        return z.Datum;
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (index.column() == 0)
        return z.Datum != 0 ? formatDate(z.Datum) : QString();
    return z.Satz;
}

QVariant TZinsTabelleModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || o != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, o, role);
    return section == 0 ? QStringLiteral("Datum") : QStringLiteral("Prozent");
}

Qt::ItemFlags TZinsTabelleModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 1 && index.row() < m_tabelle.ZeilenAnzahl()
        && m_tabelle.Zeile(index.row() + 1).Datum != 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TZinsTabelleModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row() + 1;
    m_tabelle.Aendern(row, m_tabelle.Zeile(row).Datum, value.toString());
    emit dataChanged(index, index);
    return true;
}

void TZinsTabelleModel::Reset()
{
    beginResetModel();
    endResetModel();
}

// ------------------------------------------------------------------ the form

THypoTilgFreiForm::THypoTilgFreiForm(QWidget* parent) : THypoFormBasis(QStringLiteral("HypoTilgFreiForm"), parent)
{
    setWindowTitle(QStringLiteral("Tilgungsfreies Darlehen"));
    aufbauen();
    installEventFilter(this);
}

THypoTilgFreiForm::~THypoTilgFreiForm() = default;

void THypoTilgFreiForm::aufbauen()
{
    auto* lay = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::West);
    PageControl1->addTab(seiteGrunddaten(), QStringLiteral("Grunddaten"));
    PageControl1->addTab(seiteGebuehren(), QStringLiteral("Gebühren"));
    PageControl1->addTab(seiteSondergebuehren(), QStringLiteral("Sondergebühren"));
    PageControl1->addTab(teilauszahlungsSeite({}, 2, [this] { return m_logik.Kopie().VertragAbDate; }, [this] { zinsfreiDialog(); },
                                              [this] {
                                                  tabellenHolen();
                                                  hypoBereitstellungszinsen();
                                              }),
                         QStringLiteral("Teilauszahlungen"));
    PageControl1->addTab(seiteZinswechsel(), QStringLiteral("Zinswechsel"));
    PageControl1->addTab(seiteUeberblick(), QStringLiteral("Überblick"));
    connect(PageControl1, &QTabWidget::currentChanged, this, &THypoTilgFreiForm::seiteGewechselt);
    lay->addWidget(PageControl1, 1);
    auto* fuss = new QHBoxLayout;
    ErrorString = new QLabel(this);
    ErrorString->setObjectName(QStringLiteral("ErrorString"));
    fuss->addWidget(ErrorString, 1);
    btnNotizen = new QPushButton(QStringLiteral("&Notizen"), this);
    btnNotizen->setObjectName(QStringLiteral("btnNotizen"));
    connect(btnNotizen, &QPushButton::clicked, this, [this] { ShowNotizHypo(m_logik.Kopie(), this); });
    fuss->addWidget(btnNotizen);
    btnLaden = VorlagenKnopf(
        this, 5, [this]() -> const TKreditBase& { return m_logik.Kopie(); },
        [this](const TKreditBase& b) {
            if (auto* h = dynamic_cast<const TKreditHypoObject*>(&b))
                LoadBlock(*h);
        });
    fuss->addWidget(btnLaden);
    okAbbrechen(fuss, QStringLiteral("&Ok"), QStringLiteral("A&bbrechen"), [this] { ok(); }, false);
    lay->addLayout(fuss);
    GroesseFuerReiter(this, PageControl1, 760, 520);
}

QWidget* THypoTilgFreiForm::seiteGrunddaten()
{
    using F = TTilgFreiLogik::Feld;
    using D = TTilgFreiLogik::Datum;
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    TFormZeilen zeile{w, g};
    ComboBox1 = kopfZeilen(zeile, 50);
    const QString w1 = FinanzSettings().WaehrungsText().trimmed();
    EDNominalBetrag = zahl(QStringLiteral("EDNominalBetrag"), 12, 2, &TKreditHypoObject::NominalBetrag, F::NominalBetrag);
    EDNominalBetrag->installEventFilter(this);
    zeile(QStringLiteral("Nominalbetrag"), EDNominalBetrag, new QLabel(w1, w));
    EDNominalZins = zahl(QStringLiteral("EDNominalZins"), 2, 5, &TKreditHypoObject::NominalZins);
    CalcNomByEffz = werkzeug(w, QStringLiteral("CalcNomByEffz"), QStringLiteral("Nominalzins aus Effektivzins berechnen"));
    connect(CalcNomByEffz, &QPushButton::clicked, this, &THypoTilgFreiForm::nominalAusEffektiv);
    zeile(QStringLiteral("Nominalzins"), EDNominalZins, new QLabel(QStringLiteral("%"), w), CalcNomByEffz);
    VertragsabsDate = datum(QStringLiteral("VertragsabsDate"), &TKreditHypoObject::VertragAbDate, D::Vertrag);
    zeile(QStringLiteral("Vertragsabschluss"), VertragsabsDate);
    DPZinsfestschreibung = datum(QStringLiteral("DPZinsfestschreibung"), nullptr, std::nullopt);
    connect(DPZinsfestschreibung, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!m_schreibt)
            m_logik.SetLaufzeitEnde(toDayNumber(d));
    });
    m_anzeige.push_back([this] {
        DPZinsfestschreibung->setMinimumDate(DarlehenDatum(m_logik.Kopie().VertragAbDate + 1));
        DPZinsfestschreibung->setDate(DarlehenDatum(m_logik.LaufzeitEnde()));
    });
    if (QLineEdit* e = DPZinsfestschreibung->findChild<QLineEdit*>())
        e->installEventFilter(this);
    TransparentButton3 = werkzeug(w, QStringLiteral("TransparentButton3"), QString());
    connect(TransparentButton3, &QPushButton::clicked, this, &THypoTilgFreiForm::laufzeitDialog);
    zeile(QStringLiteral("Laufzeit bis:"), DPZinsfestschreibung, nullptr, TransparentButton3);

    g->addWidget(new QLabel(QStringLiteral(" Zinsverrechnung  "), w), zeile.Zeile++, 0, 1, 4);
    VerrechnungDate = datum(QStringLiteral("VerrechnungDate"), &TKreditHypoObject::VerrechnungsDate, D::Verrechnung);
    zeile(QStringLiteral("Erste Verrechnung am"), VerrechnungDate);
    CBVMNTermin = liste(QStringLiteral("CBVMNTermin"), kDarlehenTermine, &TKreditHypoObject::VMNTermin, D::Verrechnung);
    zeile(QStringLiteral("Verrechnungstermin"), CBVMNTermin);
    CBTermin = liste(QStringLiteral("CBTermin"), kHypoIntervalle, &TKreditHypoObject::Termin, D::Verrechnung);
    zeile(QStringLiteral("Verrechnungsintervall"), CBTermin);
    CBZinszahlung = box(QStringLiteral("CBZinszahlung"), QStringLiteral("Endfällige Zinsverrechnung"), &TKreditHypoObject::ZinsEndfaellig);
    g->addWidget(CBZinszahlung, zeile.Zeile++, 1, 1, 3);
    rgUsance = liste(QStringLiteral("rgUsance"),
                     {QStringLiteral("360/360 (deutsche Usance GE)"), QStringLiteral("aktuell/365 (engl. Usance UK)"),
                      QStringLiteral("aktuell/360 (franz. Usance FR)"), QStringLiteral("aktuell/365,25 (dän. Usance DK)"),
                      QStringLiteral("aktuell/aktuell (amerik. Usance US)")},
                     &TKreditHypoObject::Usance, std::nullopt);
    zeile(QStringLiteral("Zinstage"), rgUsance);
    EDDisagioBetrag = zahl(QStringLiteral("EDDisagioBetrag"), 9, 2, &TKreditHypoObject::DisagioBetrag, F::DisagioBetrag);
    EDDisagioProz = zahl(QStringLiteral("EDDisagioProz"), 2, 2, &TKreditHypoObject::DisagioProzent, F::DisagioProz);
    CBMitFinanziert = box(QStringLiteral("CBMitFinanziert"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::MitFinanziert,
                          F::DisagioFinanziert);
    zeile(QStringLiteral("Disagio"), EDDisagioBetrag, EDDisagioProz, CBMitFinanziert);
    Info1Memo = new QPlainTextEdit(w);
    Info1Memo->setObjectName(QStringLiteral("Info1Memo"));
    Info1Memo->setReadOnly(true);
    Info1Memo->setMaximumHeight(60);
    m_anzeige.push_back([this] {
        if (Info1Memo->toPlainText() != m_logik.Kopie().Infos)
            Info1Memo->setPlainText(m_logik.Kopie().Infos);
    });
    g->addWidget(Info1Memo, zeile.Zeile++, 0, 1, 4);
    g->setRowStretch(zeile.Zeile, 1);
    return w;
}

QWidget* THypoTilgFreiForm::seiteGebuehren()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    TGebuehrenSeitenArt art;
    art.KreditBetragStellen = art.CapBetragStellen = 9;
    art.KreditProzentNachkomma = art.CapProzentNachkomma = 2;
    art.Wertermittlung = QStringLiteral("Wertermittlung");
    art.Sonstige = QStringLiteral("Sonstige Gebühren");
    int r = gebuehrenSeite(w, g, art);
    m_auszahlung = wertZeile(w, g, r, QStringLiteral("Auszahlungsbetrag"), QStringLiteral("LAuszahlungsbetrag"));
    g->setRowStretch(r, 1);
    return w;
}

QWidget* THypoTilgFreiForm::seiteSondergebuehren()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = sondergebuehrenSeite(w, g, QStringLiteral("als Abschlag"));
    m_auszahlung2 = wertZeile(w, g, r, QStringLiteral("Auszahlungsbetrag"), QStringLiteral("LAuszahlungsbetrag2"), 2);
    g->setRowStretch(r, 1);
    return w;
}

QWidget* THypoTilgFreiForm::seiteZinswechsel()
{
    QWidget* w = nullptr;
    QVBoxLayout* v = textSeite(w, QStringLiteral("Bei Hypotheken mit variablem Zins passt der Kreditgeber den Zinssatz zu bestimmten Zeiten, "
                                                 "abhängig vom Kapitalmarkt, neu an. Termine und neuen Zinssatz können Sie eingeben und "
                                                 "danach auf Hinzufügen klicken."));
    m_zinsModel = new TZinsTabelleModel(m_logik.Zinsen, this);
    StringGridZinsWechsel = new QTableView(w);
    StringGridZinsWechsel->setObjectName(QStringLiteral("StringGridZinsWechsel"));
    StringGridZinsWechsel->setModel(m_zinsModel);
    StringGridZinsWechsel->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridZinsWechsel->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridZinsWechsel->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    StringGridZinsWechsel->setColumnWidth(0, 148);
    StringGridZinsWechsel->setColumnWidth(1, 155);
    v->addWidget(StringGridZinsWechsel, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Beginn"), w));
    _DateTimePickerZins = datum(QStringLiteral("_DateTimePickerZins"), nullptr, std::nullopt);
    h->addWidget(_DateTimePickerZins);
    h->addWidget(new QLabel(QStringLiteral("Neuer Zinssatz"), w));
    _EDZinProz = new controls::TFloatEdit(w);
    _EDZinProz->setObjectName(QStringLiteral("_EDZinProz"));
    _EDZinProz->SetVorkomma(2);
    _EDZinProz->SetNachkomma(5);
    _EDZinProz->SetNegativ(false);
    h->addWidget(_EDZinProz);
    TransButtonAdd = new QPushButton(QStringLiteral("&Hinzufügen"), w);
    TransButtonAdd->setObjectName(QStringLiteral("TransButtonAdd"));
    TransButtonEdit = new QPushButton(QStringLiteral("&Ändern"), w);
    TransButtonEdit->setObjectName(QStringLiteral("TransButtonEdit"));
    TransButtonDel = new QPushButton(QStringLiteral("&Löschen"), w);
    TransButtonDel->setObjectName(QStringLiteral("TransButtonDel"));
    int nr = 0;
    for (QPushButton* b : {TransButtonAdd, TransButtonEdit, TransButtonDel}) {
        b->setEnabled(false);
        h->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, nr] { zinsKnopf(nr); });
        ++nr;
    }
    v->addLayout(h);
    connect(StringGridZinsWechsel, &QTableView::clicked, this, [this](const QModelIndex& i) {
        const int row = i.row() + 1;
        if (row <= m_logik.Zinsen.ZeilenAnzahl() && m_logik.Zinsen.Zeile(row).Datum != 0) {
            _DateTimePickerZins->setDate(DarlehenDatum(m_logik.Zinsen.Zeile(row).Datum));
            _EDZinProz->setText(m_logik.Zinsen.Zeile(row).Satz);
        } else {
            _EDZinProz->setText(QStringLiteral("0,00"));
        }
        UpdateZinsButtons();
    });
    connect(_DateTimePickerZins, &QDateEdit::dateChanged, this, &THypoTilgFreiForm::UpdateZinsButtons);
    connect(_EDZinProz, &QLineEdit::textChanged, this, &THypoTilgFreiForm::UpdateZinsButtons);
    return w;
}

QWidget* THypoTilgFreiForm::seiteUeberblick()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    ergebnisZeile(w, g, 0, QStringLiteral("LBResult"), QStringLiteral("Ergebnis"));
    int r = werteRaster(w, g, 1,
                        {QStringLiteral("Nominalbetrag"), QStringLiteral("Darlehensbetrag\ninkl. Gebühren"), QStringLiteral("Nominalzins"),
                         QStringLiteral("Ges. Auszahlung"), QStringLiteral("Restschuld"), QStringLiteral("Ges. Gebühren"),
                         QStringLiteral("Ges. Sonderzahlungen"), QStringLiteral("Bereitstellungszinsen")},
                        {QStringLiteral("Ges. Aufwand"), QStringLiteral("Ges. Zinsen"), QStringLiteral("Laufzeit in Monaten"),
                         QStringLiteral("Anfangsrate/"), QStringLiteral("Ablösebetrag"), QStringLiteral("Kontoführung"), QStringLiteral("Barwert"),
                         QStringLiteral("Effektivzins (alt)"), QStringLiteral("Effektivzins")});
    auto* text = new QLabel(ueberblickText(), w);
    text->setWordWrap(true);
    g->addWidget(text, r++, 0, 1, 4);
    g->setRowStretch(r, 1);
    return w;
}

void THypoTilgFreiForm::LoadBlock(const TKreditHypoObject& block)
{
    m_logik.LoadBlock(block);
    tabelleZeigen();
    m_zinsModel->Reset();
    ersteSeite(PageControl1);
    anzeigen();
}

void THypoTilgFreiForm::anzeigen()
{
    QScopedValueRollback<bool> guard(m_schreibt, true);
    anzeigeSchreiben();
    const TKreditHypoObject& k = m_logik.Kopie();
    VerrechnungDate->setMinimumDate(DarlehenDatum(m_logik.MinVerrechnung()));
    DPLfdGebBeginn->setMinimumDate(DarlehenDatum(k.VertragAbDate));
    DPLfdGebBeginn2->setMinimumDate(DarlehenDatum(k.VertragAbDate));
    m_auszahlung->setText(FormatFinanzBetrag(m_logik.Auszahlungsbetrag()));
    m_auszahlung2->setText(FormatFinanzBetrag(m_logik.Auszahlungsbetrag()));
    const bool betrag = k.NominalBetrag > 0;
    PageControl1->setTabVisible(Ueberblick, betrag);
    btnOk->setEnabled(betrag);
    CalcNomByEffz->setEnabled(betrag);
    TeilZ->SetGridEnabled(betrag);
    UpdateZinsButtons();
}

int THypoTilgFreiForm::AktuelleZinsZeile() const
{
    const QModelIndex i = StringGridZinsWechsel->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void THypoTilgFreiForm::UpdateZinsButtons()
{
    const TZinsTabelle& t = m_logik.Zinsen;
    const double datum = toDayNumber(_DateTimePickerZins->date());
    const QString satz = _EDZinProz->text();
    const int aktuell = AktuelleZinsZeile();
    TransButtonAdd->setEnabled(t.KannHinzufuegen(datum, satz));
    TransButtonDel->setEnabled(t.KannLoeschen(aktuell));
    if (const std::optional<bool> aendern = t.KannAendern(aktuell, datum, satz))
        TransButtonEdit->setEnabled(*aendern);
}

void THypoTilgFreiForm::zinsKnopf(int knopf)
{
    TZinsTabelle& t = m_logik.Zinsen;
    const double datum = Ohne31(toDayNumber(_DateTimePickerZins->date()));
    int row = AktuelleZinsZeile();
    if (knopf == 0)
        row = t.Hinzufuegen(datum, _EDZinProz->text());
    else if (knopf == 1)
        t.Aendern(row, datum, _EDZinProz->text());
    else
        row = t.Loeschen(row);
    m_zinsModel->Reset();
    if (row >= 1)
        StringGridZinsWechsel->setCurrentIndex(m_zinsModel->index(row - 1, 0));
    UpdateZinsButtons();
}

void THypoTilgFreiForm::tabellenHolen()
{
    tabelleHolen();
    m_logik.LimitGridDates();
    m_zinsModel->Reset();
}

void THypoTilgFreiForm::seiteGewechselt(int index)
{
    if (m_seiteSelbst)
        return;
    m_logik.SyncFees();
    switch (index) {
    case Zinswechsel:
        m_logik.LimitGridDates();
        m_zinsModel->Reset();
        _DateTimePickerZins->setMinimumDate(DarlehenDatum(m_logik.Kopie().VertragAbDate));
        break;
    case Teilauszahlungen:
        tabellenHolen();
        break;
    case Ueberblick:
        Berechnen();
        break;
    default:
        break;
    }
    anzeigen();
}

void THypoTilgFreiForm::Berechnen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tabellenHolen();
    m_ueberblick = m_logik.Berechnen();
    QApplication::restoreOverrideCursor();
    const THypoUeberblick& u = m_ueberblick;
    zeigeUeberblick(u, QStringLiteral("Darlehensbetrag\ninkl. Gebühren"), m_logik.Kopie().Termin);
    // Without a term there is no final repayment to show.
    setzeWert(QStringLiteral("Ablösebetrag"), m_logik.Kopie().Zinsfestschriebung > 0 ? FormatFinanzBetrag(u.RateNach) : QStringLiteral("–"));
}

void THypoTilgFreiForm::zeigeFehler(const TEingabeFehler& f)
{
    ErrorString->setText(f.Control);
    if (f.Zeile >= 0) {
        ShowPageByIndex(Zinswechsel);
        StringGridZinsWechsel->setCurrentIndex(m_zinsModel->index(f.Zeile, f.Spalte));
        StringGridZinsWechsel->setFocus();
    } else {
        ShowPageByIndex(Grunddaten);
        if (auto* w = findChild<QWidget*>(f.Control))
            w->setFocus();
    }
    MsgBox(f.Meldung, mtWarning, mbOk);
}

void THypoTilgFreiForm::ok()
{
    tabellenHolen();
    if (const auto fehler = m_logik.CheckInputs()) {
        zeigeFehler(*fehler);
        return;
    }
    if (const auto fehler = m_logik.GridsToLists()) {
        zeigeFehler(*fehler);
        return;
    }
    m_ergebnis = m_logik.Uebergeben();
    accept();
}

bool THypoTilgFreiForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        const auto in = [o](QWidget* w) { return w && (o == w || w->isAncestorOf(qobject_cast<QWidget*>(o))); };
        if (in(DPZinsfestschreibung)) {
            laufzeitDialog();
            return true;
        }
        if (in(DPZinsfreieMonate)) {
            zinsfreiDialog();
            return true;
        }
    }
    if (o == EDNominalBetrag && e->type() == QEvent::FocusOut)
        nominalVerlassen(m_maxBeleihung);
    // Enter moves on as Tab does, except in the notes and inside the tables' editors.
    if (enterAlsTab(o, e, {TeilZ, StringGridZinsWechsel}, {Info1Memo, btnOk, btnAbbrechen}))
        return true;
    return THypoFormBasis::eventFilter(o, e);
}

void THypoTilgFreiForm::laufzeitDialog()
{
    TKreditHypoObject& k = m_logik.Kopie();
    double ende = m_logik.LaufzeitEnde();
    const double vorher = ende;
    ExecYearToMonth(k.Zinsfestschriebung / 30, ende, k.VertragAbDate);
    if (ende != vorher)
        m_logik.SetLaufzeitEnde(ende);
    anzeigen();
}

void THypoTilgFreiForm::nominalAusEffektiv()
{
    TKreditHypoObject& k = m_logik.Kopie();
    if (k.NominalBetrag <= 0)
        return;
    Berechnen();
    const double zins = ExecCalcNomByEffz(*k.Hypo);
    if (zins == -1)
        return;
    k.NominalZins = zins;
    anzeigen();
}

bool ExecHypoTilgFrei(std::unique_ptr<TKreditHypoObject>& block, bool, bool clearVorfaelligkeit, double maxBeleihung, QWidget* parent)
{
    if (!block)
        return false;
    if (clearVorfaelligkeit)
        block->VorfaelligGeb = 0;
    THypoTilgFreiForm f(parent);
    f.LoadBlock(*block);
    f.SetMaxBeleihung(maxBeleihung);
    return DarlehenFormAusfuehren(f, block, QStringLiteral("Tilgungsfreie_Darlehen.htm"), QString());
}

} // namespace px
