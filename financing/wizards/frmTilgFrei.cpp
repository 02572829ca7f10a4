#include "financing/wizards/frmTilgFrei.h"
#include "financing/calculators/forms/uSondergebuehrenSeite.h"

#include "financing/calculators/defaults/frmLoadKredits.h"
#include "financing/calculators/forms/ZweckAuswahl.h"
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

namespace {

const QStringList kTermine{QStringLiteral("Monatsbeginn"), QStringLiteral("Monatsmitte"), QStringLiteral("Monatsende"),
                           QStringLiteral("taggenau")};
const QStringList kIntervalle{QStringLiteral("monatlich"), QStringLiteral("zweimonatlich"), QStringLiteral("vierteljährlich"),
                              QStringLiteral("halbjährlich"), QStringLiteral("jährlich")};

QString geld(double v) { return FormatFinanzBetrag(v); }
QDate alsDatum(double d) { return d > 0 ? dateFromDayNumber(d) : QDate(); }

} // namespace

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

THypoTilgFreiForm::THypoTilgFreiForm(QWidget* parent) : shell::TPXForm(QStringLiteral("HypoTilgFreiForm"), parent)
{
    setWindowTitle(QStringLiteral("Tilgungsfreies Darlehen"));
    aufbauen();
    installEventFilter(this);
}

THypoTilgFreiForm::~THypoTilgFreiForm() = default;

controls::TFloatEdit* THypoTilgFreiForm::zahl(const QString& name, int vorkomma, int nachkomma, double TKreditHypoObject::*feld,
                                              std::optional<TTilgFreiLogik::Feld> kopplung)
{
    return m_felder.Zahl(name, vorkomma, nachkomma, feld,
                         kopplung ? std::function<void()>([this, k = *kopplung] { m_logik.Kopplung(k); }) : nullptr);
}

QCheckBox* THypoTilgFreiForm::box(const QString& name, const QString& caption, bool TKreditHypoObject::*feld,
                                  std::optional<TTilgFreiLogik::Feld> kopplung)
{
    return m_felder.Box(name, caption, feld, kopplung ? std::function<void()>([this, k = *kopplung] { m_logik.Kopplung(k); }) : nullptr);
}

QDateEdit* THypoTilgFreiForm::datum(const QString& name, double TKreditHypoObject::*feld, std::optional<TTilgFreiLogik::Datum> regel)
{
    return m_felder.Datum(name, feld, regel ? std::function<void()>([this, r = *regel] { m_logik.SyncDates(r); }) : nullptr);
}

QComboBox* THypoTilgFreiForm::liste(const QString& name, const QStringList& items, std::uint8_t TKreditHypoObject::*feld,
                                    std::optional<TTilgFreiLogik::Datum> regel)
{
    return m_felder.Liste(name, items, feld, regel ? std::function<void()>([this, r = *regel] { m_logik.SyncDates(r); }) : nullptr);
}

void THypoTilgFreiForm::aufbauen()
{
    auto* lay = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::West);
    PageControl1->addTab(seiteGrunddaten(), QStringLiteral("Grunddaten"));
    PageControl1->addTab(seiteGebuehren(), QStringLiteral("Gebühren"));
    PageControl1->addTab(seiteSondergebuehren(), QStringLiteral("Sondergebühren"));
    PageControl1->addTab(seiteTeilauszahlungen(), QStringLiteral("Teilauszahlungen"));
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
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    connect(btnOk, &QPushButton::clicked, this, &THypoTilgFreiForm::ok);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    fuss->addWidget(btnOk);
    fuss->addWidget(btnAbbrechen);
    lay->addLayout(fuss);
    resize(760, 520);
}

QWidget* THypoTilgFreiForm::seiteGrunddaten()
{
    using F = TTilgFreiLogik::Feld;
    using D = TTilgFreiLogik::Datum;
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = 0;
    const auto zeile = [&](const QString& caption, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        g->addWidget(new QLabel(caption, w), r, 0);
        g->addWidget(a, r, 1);
        if (b)
            g->addWidget(b, r, 2);
        if (c)
            g->addWidget(c, r, 3);
        ++r;
    };
    const auto text = [this, w](const char* name, QString TKreditHypoObject::*feld, int len) {
        auto* e = new QLineEdit(w);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(len);
        connect(e, &QLineEdit::textEdited, this, [this, feld, len](const QString& t) { m_logik.Kopie().*feld = t.left(len); });
        m_anzeige.push_back([this, e, feld] {
            if (!e->hasFocus())
                e->setText(m_logik.Kopie().*feld);
        });
        return e;
    };
    EDBezeichnung = text("EDBezeichnung", &TKreditHypoObject::Bezeichnung, 50);
    EDInsitut = text("EDInsitut", &TKreditHypoObject::Institut, 50);
    ComboBox1 = ZweckAuswahl(w);
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!m_schreibt)
            m_logik.Kopie().Verwendungszweck = t.left(255);
    });
    m_anzeige.push_back([this] { ComboBox1->setCurrentText(m_logik.Kopie().Verwendungszweck); });
    zeile(QStringLiteral("Bezeichnung"), EDBezeichnung);
    zeile(QStringLiteral("Institut"), EDInsitut);
    zeile(QStringLiteral("Zweck"), ComboBox1);
    const QString w1 = FinanzSettings().WaehrungsText().trimmed();
    EDNominalBetrag = zahl(QStringLiteral("EDNominalBetrag"), 12, 2, &TKreditHypoObject::NominalBetrag, F::NominalBetrag);
    EDNominalBetrag->installEventFilter(this);
    zeile(QStringLiteral("Nominalbetrag"), EDNominalBetrag, new QLabel(w1, w));
    EDNominalZins = zahl(QStringLiteral("EDNominalZins"), 2, 5, &TKreditHypoObject::NominalZins);
    CalcNomByEffz = new QPushButton(QStringLiteral("..."), w);
    CalcNomByEffz->setObjectName(QStringLiteral("CalcNomByEffz"));
    CalcNomByEffz->setToolTip(QStringLiteral("Nominalzins aus Effektivzins berechnen"));
    CalcNomByEffz->setFixedWidth(32);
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
        DPZinsfestschreibung->setMinimumDate(alsDatum(m_logik.Kopie().VertragAbDate + 1));
        DPZinsfestschreibung->setDate(alsDatum(m_logik.LaufzeitEnde()));
    });
    if (QLineEdit* e = DPZinsfestschreibung->findChild<QLineEdit*>())
        e->installEventFilter(this);
    TransparentButton3 = new QPushButton(QStringLiteral("..."), w);
    TransparentButton3->setObjectName(QStringLiteral("TransparentButton3"));
    TransparentButton3->setFixedWidth(32);
    connect(TransparentButton3, &QPushButton::clicked, this, [this] { laufzeitDialog(true); });
    zeile(QStringLiteral("Laufzeit bis:"), DPZinsfestschreibung, nullptr, TransparentButton3);

    g->addWidget(new QLabel(QStringLiteral(" Zinsverrechnung  "), w), r++, 0, 1, 4);
    VerrechnungDate = datum(QStringLiteral("VerrechnungDate"), &TKreditHypoObject::VerrechnungsDate, D::Verrechnung);
    zeile(QStringLiteral("Erste Verrechnung am"), VerrechnungDate);
    CBVMNTermin = liste(QStringLiteral("CBVMNTermin"), kTermine, &TKreditHypoObject::VMNTermin, D::Verrechnung);
    zeile(QStringLiteral("Verrechnungstermin"), CBVMNTermin);
    CBTermin = liste(QStringLiteral("CBTermin"), kIntervalle, &TKreditHypoObject::Termin, D::Verrechnung);
    zeile(QStringLiteral("Verrechnungsintervall"), CBTermin);
    CBZinszahlung = box(QStringLiteral("CBZinszahlung"), QStringLiteral("Endfällige Zinsverrechnung"), &TKreditHypoObject::ZinsEndfaellig);
    g->addWidget(CBZinszahlung, r++, 1, 1, 3);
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
    g->addWidget(Info1Memo, r++, 0, 1, 4);
    g->setRowStretch(r, 1);
    return w;
}

QWidget* THypoTilgFreiForm::seiteGebuehren()
{
    using F = TTilgFreiLogik::Feld;
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = 0;
    EDKontoFuehrungsgebuehr = zahl(QStringLiteral("EDKontoFuehrungsgebuehr"), 5, 2, &TKreditHypoObject::KontoFuehrungsgebuehr);
    CBKontenGebMitFinanz = box(QStringLiteral("CBKontenGebMitFinanz"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::KontenGebMitFinanz);
    g->addWidget(new QLabel(QStringLiteral("Jährliche Kto-Gebühren"), w), r, 0);
    g->addWidget(EDKontoFuehrungsgebuehr, r, 1);
    g->addWidget(CBKontenGebMitFinanz, r++, 3);
    EDKreditGebuehrDEM = zahl(QStringLiteral("EDKreditGebuehrDEM"), 9, 2, &TKreditHypoObject::KreditGebuehrDEM, F::KreditGebDEM);
    EDKreditGebuehrProz = zahl(QStringLiteral("EDKreditGebuehrProz"), 2, 2, &TKreditHypoObject::KreditGebuehrProz, F::KreditGebProz);
    CBKreditgebMitFinanz = box(QStringLiteral("CBKreditgebMitFinanz"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::KreditgebMitFinanz,
                               F::KreditGebFinanziert);
    CBBGebAbschlag = box(QStringLiteral("CBBGebAbschlag"), QStringLiteral("als Abschlag"), &TKreditHypoObject::KreditGebAbschlag, F::KreditGebAbschlag);
    g->addWidget(new QLabel(QStringLiteral("Kreditgebühren"), w), r, 0);
    g->addWidget(EDKreditGebuehrDEM, r, 1);
    g->addWidget(EDKreditGebuehrProz, r, 2);
    g->addWidget(CBKreditgebMitFinanz, r, 3);
    g->addWidget(CBBGebAbschlag, r++, 4);
    EDCAPGebuehrDEM = zahl(QStringLiteral("EDCAPGebuehrDEM"), 9, 2, &TKreditHypoObject::CAPGebuehrDEM, F::CapDEM);
    EDCAPGebuehrProz = zahl(QStringLiteral("EDCAPGebuehrProz"), 2, 2, &TKreditHypoObject::CAPGebuehrProz, F::CapProz);
    CBCAPgebMitFinanz = box(QStringLiteral("CBCAPgebMitFinanz"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::CAPgebMitFinanz, F::CapFinanziert);
    CBBGebAbschlagCap = box(QStringLiteral("CBBGebAbschlagCap"), QStringLiteral("als Abschlag"), &TKreditHypoObject::CAPGebAbschlag, F::CapAbschlag);
    g->addWidget(new QLabel(QStringLiteral("CAP-Prämie"), w), r, 0);
    g->addWidget(EDCAPGebuehrDEM, r, 1);
    g->addWidget(EDCAPGebuehrProz, r, 2);
    g->addWidget(CBCAPgebMitFinanz, r, 3);
    g->addWidget(CBBGebAbschlagCap, r++, 4);
    g->addWidget(new QLabel(QStringLiteral(" Zusätzliche nicht mitfinanzierte  Gebühren "), w), r++, 0, 1, 3);
    EDWertermittlung = zahl(QStringLiteral("EDWertermittlung"), 5, 2, &TKreditHypoObject::Wertermittlung);
    EDRestschuldversicherung = zahl(QStringLiteral("EDRestschuldversicherung"), 5, 2, &TKreditHypoObject::Restschuldversicherung);
    EDSonstigeGebuehren = zahl(QStringLiteral("EDSonstigeGebuehren"), 5, 2, &TKreditHypoObject::SonstigeGebuehren);
    g->addWidget(new QLabel(QStringLiteral("Wertermittlung"), w), r, 0);
    g->addWidget(EDWertermittlung, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Restschuldversicherung"), w), r, 0);
    g->addWidget(EDRestschuldversicherung, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Sonstige Gebühren"), w), r, 0);
    g->addWidget(EDSonstigeGebuehren, r++, 1);
    m_auszahlung = new QLabel(w);
    m_auszahlung->setObjectName(QStringLiteral("LAuszahlungsbetrag"));
    g->addWidget(new QLabel(QStringLiteral("Auszahlungsbetrag"), w), r, 0);
    g->addWidget(m_auszahlung, r++, 1);
    g->setRowStretch(r, 1);
    return w;
}

QWidget* THypoTilgFreiForm::seiteSondergebuehren()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = TSondergebuehrenSeite<THypoTilgFreiForm, TTilgFreiLogik::Feld>::Bauen(*this, w, g, QStringLiteral("als Abschlag"));
    m_auszahlung2 = new QLabel(w);
    m_auszahlung2->setObjectName(QStringLiteral("LAuszahlungsbetrag2"));
    g->addWidget(new QLabel(QStringLiteral("Auszahlungsbetrag"), w), r, 0);
    g->addWidget(m_auszahlung2, r++, 1, 1, 2);
    g->setRowStretch(r, 1);
    return w;
}

QWidget* THypoTilgFreiForm::seiteTeilauszahlungen()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* g = new QGridLayout;
    EDBereitstellungsZinsen = zahl(QStringLiteral("EDBereitstellungsZinsen"), 2, 2, &TKreditHypoObject::BereitstellungsZinsen);
    EDTeilZuschlag = zahl(QStringLiteral("EDTeilZuschlag"), 2, 2, &TKreditHypoObject::TeilZuschlag);
    EDTeilZinsZuschlag = zahl(QStringLiteral("EDTeilZinsZuschlag"), 2, 2, &TKreditHypoObject::TeilZinsZuschlag);
    TransparentButton9 = new QPushButton(QStringLiteral("..."), w);
    TransparentButton9->setObjectName(QStringLiteral("TransparentButton9"));
    TransparentButton9->setToolTip(QStringLiteral("Bereitstellungszinsen im Einzelnen"));
    TransparentButton9->setFixedWidth(32);
    connect(TransparentButton9, &QPushButton::clicked, this, &THypoTilgFreiForm::bereitstellungszinsen);
    auto* bz = new QHBoxLayout;
    bz->addWidget(EDBereitstellungsZinsen);
    bz->addWidget(TransparentButton9);
    g->addWidget(new QLabel(QStringLiteral("Bereitstellungszinsen"), w), 0, 0);
    g->addLayout(bz, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Teilauszahlungszuschlag"), w), 1, 0);
    g->addWidget(EDTeilZuschlag, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Zinszuschlag"), w), 2, 0);
    g->addWidget(EDTeilZinsZuschlag, 2, 1);
    DPZinsfreieMonate = datum(QStringLiteral("DPZinsfreieMonate"), nullptr, std::nullopt);
    connect(DPZinsfreieMonate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!m_schreibt)
            m_logik.SetZinsfreiEnde(toDayNumber(d));
    });
    m_anzeige.push_back([this] {
        DPZinsfreieMonate->setMinimumDate(alsDatum(m_logik.Kopie().VertragAbDate));
        DPZinsfreieMonate->setDate(alsDatum(m_logik.ZinsfreiEnde()));
    });
    if (QLineEdit* e = DPZinsfreieMonate->findChild<QLineEdit*>())
        e->installEventFilter(this);
    TransparentButton6 = new QPushButton(QStringLiteral("..."), w);
    TransparentButton6->setObjectName(QStringLiteral("TransparentButton6"));
    TransparentButton6->setFixedWidth(32);
    connect(TransparentButton6, &QPushButton::clicked, this, [this] { laufzeitDialog(false); });
    g->addWidget(new QLabel(QStringLiteral("Zinsfrei bis"), w), 0, 2);
    g->addWidget(DPZinsfreieMonate, 0, 3);
    g->addWidget(TransparentButton6, 0, 4);
    cbBereitZinsAt = new QComboBox(w);
    cbBereitZinsAt->setObjectName(QStringLiteral("cbBereitZinsAt"));
    cbBereitZinsAt->addItems({QStringLiteral("Zinsverrechnung"), QStringLiteral("Auszahlung")});
    connect(cbBereitZinsAt, &QComboBox::activated, this, [this](int i) { m_logik.Kopie().BereitZinsAt = i == 1; });
    m_anzeige.push_back([this] { cbBereitZinsAt->setCurrentIndex(m_logik.Kopie().BereitZinsAt ? 1 : 0); });
    g->addWidget(new QLabel(QStringLiteral("Verrechnung bei jeder"), w), 1, 2);
    g->addWidget(cbBereitZinsAt, 1, 3);
    v->addLayout(g);
    TeilZ = new TTeilZGrid(true, w);
    v->addWidget(TeilZ, 1);
    return w;
}

QWidget* THypoTilgFreiForm::seiteZinswechsel()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* text = new QLabel(QStringLiteral("Bei Hypotheken mit variablem Zins passt der Kreditgeber den Zinssatz zu bestimmten Zeiten, "
                                           "abhängig vom Kapitalmarkt, neu an. Termine und neuen Zinssatz können Sie eingeben und "
                                           "danach auf Hinzufügen klicken."),
                            w);
    text->setWordWrap(true);
    v->addWidget(text);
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
            _DateTimePickerZins->setDate(alsDatum(m_logik.Zinsen.Zeile(row).Datum));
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
    int r = 0;
    auto* ergebnis = new QLabel(w);
    ergebnis->setObjectName(QStringLiteral("LBResult"));
    g->addWidget(ergebnis, r++, 0, 1, 4);
    m_werte.push_back({QStringLiteral("Ergebnis"), ergebnis});
    const QStringList links{QStringLiteral("Nominalbetrag"), QStringLiteral("Darlehensbetrag\ninkl. Gebühren"), QStringLiteral("Nominalzins"),
                            QStringLiteral("Ges. Auszahlung"), QStringLiteral("Restschuld"), QStringLiteral("Ges. Gebühren"),
                            QStringLiteral("Ges. Sonderzahlungen"), QStringLiteral("Bereitstellungszinsen")};
    const QStringList rechts{QStringLiteral("Ges. Aufwand"), QStringLiteral("Ges. Zinsen"), QStringLiteral("Laufzeit in Monaten"),
                             QStringLiteral("Anfangsrate/"), QStringLiteral("Ablösebetrag"), QStringLiteral("Kontoführung"),
                             QStringLiteral("Barwert"), QStringLiteral("Effektivzins (alt)"), QStringLiteral("Effektivzins")};
    for (int spalte = 0; spalte < 2; ++spalte) {
        const QStringList& l = spalte == 0 ? links : rechts;
        for (int i = 0; i < l.size(); ++i) {
            auto* val = new QLabel(w);
            val->setObjectName(QStringLiteral("Wert_") + l[i]);
            val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(new QLabel(l[i], w), r + i, spalte * 2);
            g->addWidget(val, r + i, spalte * 2 + 1);
            m_werte.push_back({l[i], val});
        }
    }
    r += std::max(links.size(), rechts.size());
    auto* text = new QLabel(QStringLiteral("Die wichtigsten Eckwerte Ihres Kredits und alle für Vergleiche mit anderen Krediten berechneten "
                                           "Werte sind hier zusammengefasst. Den Tilgungsplan dazu können Sie über den "
                                           "Navigationsbereich \"Zahlungsverläufe\" öffnen. Effektivzins (alt) entspricht der älteren "
                                           "PAngV vor dem 1.7.2000. Beide Effektivzins-Angaben berücksichtigen jedoch alle Gebühren!"),
                            w);
    text->setWordWrap(true);
    g->addWidget(text, r++, 0, 1, 4);
    g->setRowStretch(r, 1);
    return w;
}

QLabel* THypoTilgFreiForm::Wert(const QString& caption) const
{
    for (const auto& [c, l] : m_werte)
        if (c == caption)
            return l;
    return nullptr;
}

void THypoTilgFreiForm::LoadBlock(const TKreditHypoObject& block)
{
    m_logik.LoadBlock(block);
    TeilZ->Raster() = m_logik.Teil;
    TeilZ->Model()->Aktualisieren();
    m_zinsModel->Reset();
    {
        QScopedValueRollback<bool> selbst(m_seiteSelbst, true);
        PageControl1->setCurrentIndex(Grunddaten);
    }
    anzeigen();
}

void THypoTilgFreiForm::anzeigen()
{
    QScopedValueRollback<bool> guard(m_schreibt, true);
    for (const auto& f : m_anzeige)
        f();
    const TKreditHypoObject& k = m_logik.Kopie();
    VerrechnungDate->setMinimumDate(alsDatum(m_logik.MinVerrechnung()));
    DPLfdGebBeginn->setMinimumDate(alsDatum(k.VertragAbDate));
    DPLfdGebBeginn2->setMinimumDate(alsDatum(k.VertragAbDate));
    m_auszahlung->setText(geld(m_logik.Auszahlungsbetrag()));
    m_auszahlung2->setText(geld(m_logik.Auszahlungsbetrag()));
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

void THypoTilgFreiForm::ShowPageByIndex(int index)
{
    if (PageControl1->currentIndex() != index)
        PageControl1->setCurrentIndex(index);
}

void THypoTilgFreiForm::tabellenHolen()
{
    m_logik.Teil = TeilZ->Raster();
    m_logik.NormalizePayouts();
    TeilZ->Raster() = m_logik.Teil;
    TeilZ->Model()->Aktualisieren();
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
        _DateTimePickerZins->setMinimumDate(alsDatum(m_logik.Kopie().VertragAbDate));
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
    const auto setze = [this](const QString& c, const QString& text) {
        if (QLabel* l = Wert(c))
            l->setText(text);
    };
    setze(QStringLiteral("Ergebnis"), u.Ergebnis);
    setze(QStringLiteral("Nominalbetrag"), geld(u.Nominalbetrag));
    setze(QStringLiteral("Darlehensbetrag\ninkl. Gebühren"), geld(u.Darlehensbetrag));
    setze(QStringLiteral("Nominalzins"), germanLocale().toString(u.NominalZins, 'f', 5) + QStringLiteral(" %"));
    setze(QStringLiteral("Ges. Auszahlung"), geld(u.Auszahlung));
    setze(QStringLiteral("Restschuld"), geld(u.Restschuld) + QStringLiteral(" am ") + u.RestschuldAm);
    setze(QStringLiteral("Ges. Gebühren"), geld(u.Gebuehren));
    setze(QStringLiteral("Ges. Sonderzahlungen"), geld(u.Sonderzahlungen));
    setze(QStringLiteral("Bereitstellungszinsen"), geld(u.BereitZinsen));
    setze(QStringLiteral("Ges. Aufwand"), geld(u.Aufwand));
    setze(QStringLiteral("Ges. Zinsen"), geld(u.Zinsen));
    setze(QStringLiteral("Laufzeit in Monaten"), germanLocale().toString(u.LaufzeitMonate, 'f', 0));
    setze(QStringLiteral("Anfangsrate/"), geld(u.Anfangsrate) + QLatin1Char(' ') + kIntervalle.value(m_logik.Kopie().Termin));
    // Without a term there is no final repayment to show.
    setze(QStringLiteral("Ablösebetrag"), m_logik.Kopie().Zinsfestschriebung > 0 ? geld(u.RateNach) : QStringLiteral("–"));
    setze(QStringLiteral("Kontoführung"), u.Kontofuehrung);
    setze(QStringLiteral("Barwert"), u.Barwert ? geld(*u.Barwert) : QStringLiteral("–"));
    setze(QStringLiteral("Effektivzins (alt)"), EffZinsText(u.EffZinsAlt));
    setze(QStringLiteral("Effektivzins"), EffZinsText(u.EffZins));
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

void THypoTilgFreiForm::nominalVerlassen()
{
    if (!m_logik.UeberMaximum(m_maxBeleihung))
        return;
    const QString text = QStringLiteral("Der Betrag überschreitet den Beleihungswert für eine\n\"1A-Hypothek\" des Gebäudes!\n\n"
                                        "Wollen Sie den max. Beleihungswert von:%1\nübernehmen?")
                             .arg(geld(m_maxBeleihung));
    if (MsgBoxConfirm(text, mtConfirmation, mbOk | mbIgnore) == mrOk) {
        m_logik.Kopie().NominalBetrag = m_maxBeleihung;
        m_logik.Kopplung(TTilgFreiLogik::Feld::NominalBetrag);
        anzeigen();
    }
}

bool THypoTilgFreiForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        const auto in = [o](QWidget* w) { return w && (o == w || w->isAncestorOf(qobject_cast<QWidget*>(o))); };
        if (in(DPZinsfestschreibung)) {
            laufzeitDialog(true);
            return true;
        }
        if (in(DPZinsfreieMonate)) {
            laufzeitDialog(false);
            return true;
        }
    }
    if (o == EDNominalBetrag && e->type() == QEvent::FocusOut)
        nominalVerlassen();
    if (o == this && e->type() == QEvent::KeyPress) {
        // Enter moves on as Tab does, except in the notes and inside the tables' editors.
        auto* k = static_cast<QKeyEvent*>(e);
        QWidget* fokus = QApplication::focusWidget();
        const bool inTabelle = fokus && (TeilZ->isAncestorOf(fokus) || StringGridZinsWechsel->isAncestorOf(fokus));
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !inTabelle && fokus != Info1Memo && fokus != btnOk
            && fokus != btnAbbrechen) {
            focusNextChild();
            return true;
        }
    }
    return shell::TPXForm::eventFilter(o, e);
}

void THypoTilgFreiForm::laufzeitDialog(bool laufzeit)
{
    TKreditHypoObject& k = m_logik.Kopie();
    double ende = laufzeit ? m_logik.LaufzeitEnde() : m_logik.ZinsfreiEnde();
    const double vorher = ende;
    ExecYearToMonth(laufzeit ? k.Zinsfestschriebung / 30 : k.BZinsfreieMonate, ende, k.VertragAbDate);
    if (ende != vorher) {
        if (laufzeit)
            m_logik.SetLaufzeitEnde(ende);
        else
            m_logik.SetZinsfreiEnde(ende);
    }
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

void THypoTilgFreiForm::bereitstellungszinsen()
{
    tabellenHolen();
    const TKreditHypoObject& k = m_logik.Kopie();
    const std::int32_t start = DateToDay360(k.VertragAbDate) + k.BZinsfreieMonate * 30;
    TRecLst<TBereitstellungsPosten> posten;
    for (int row = 1; row <= m_logik.Teil.ZeilenAnzahl(); ++row) {
        const TTeilZZeile& z = m_logik.Teil.Zeile(row);
        if (z.Betrag > 0)
            posten.AddRec(MakeBereitstellungsPosten(start, z.Datum, z.Betrag, z.Kommentar));
    }
    shell::TStepAside beiseite(this);
    ExecBereitstZinsen(posten, k.BereitstellungsZinsen, k.TeilZuschlag);
}

bool ExecHypoTilgFrei(std::unique_ptr<TKreditHypoObject>& block, bool, bool clearVorfaelligkeit, double maxBeleihung, QWidget* parent)
{
    if (!block)
        return false;
    if (clearVorfaelligkeit)
        block->VorfaelligGeb = 0;
    const QString hilfe = QStringLiteral("Tilgungsfreie_Darlehen.htm");
    const QString altPage = SetFinanzHelpPage(hilfe);
    const QString altTopic = SetFinanzHelpTopic(QString());
    THypoTilgFreiForm f(parent);
    f.LoadBlock(*block);
    f.SetMaxBeleihung(maxBeleihung);
    const bool ok = f.exec() == QDialog::Accepted;
    SetFinanzHelpTopic(altTopic);
    SetFinanzHelpPage(altPage);
    if (!ok)
        return false;
    std::unique_ptr<TKreditHypoObject> neu = f.Ergebnis();
    if (!neu)
        return false;
    neu->FillHypo();
    block = std::move(neu);
    return true;
}

} // namespace px
