#include "financing/calculators/forms/frmHypothek.h"
#include "platform/Clock.h"
#include "financing/calculators/forms/uSondergebuehrenSeite.h"
#include "financing/calculators/defaults/frmLoadKredits.h"
#include "financing/calculators/forms/ZweckAuswahl.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "financing/calculators/payouts/TeilZGrid.h"
#include "financing/calculators/penalty/frmVorfaelligkeit.h"
#include "financing/calculators/tariffs/frmHypoKonditionen.h"
#include "financing/calculators/tools/frmLaufzeitDialoge.h"
#include "financing/calculators/tools/frmNominalDialoge.h"
#include "financing/calculators/tools/uZinsRechner.h"
#include "financing/calculators/tools/frmZinswaage.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTabBar>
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
QString zahl2(double v) { return germanLocale().toString(v, 'f', 2); }

QDate alsDatum(double d) { return d > 0 ? dateFromDayNumber(d) : QDate(); }

QTableView* tabelle(QWidget* parent, const QString& name, QAbstractItemModel* model)
{
    auto* t = new QTableView(parent);
    t->setObjectName(name);
    t->setModel(model);
    t->verticalHeader()->setDefaultSectionSize(21);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

// The period list in the special repayments' second column.
class TPeriodeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& index) const override
    {
        if (index.column() != 1)
            return QStyledItemDelegate::createEditor(parent, o, index);
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("ComboBoxPeriode"));
        c->addItems(TSonderModel::Perioden());
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor))
            c->setCurrentIndex(std::max(0, index.data(Qt::EditRole).toInt()));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor))
            model->setData(index, c->currentIndex());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

// ------------------------------------------------------------------ special repayments

TSonderModel::TSonderModel(std::vector<TSonderZeile>& rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows) {}

QStringList TSonderModel::Perioden()
{
    return {QStringLiteral("monatlich"), QStringLiteral("alle zwei Monate"), QStringLiteral("vierteljärlich"),
            QStringLiteral("halbjährlich"), QStringLiteral("jährlich")};
}

int TSonderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(14, static_cast<int>(m_rows.size()) + 1);
}
int TSonderModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant TSonderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size()))
        return {};
    const TSonderZeile& s = m_rows[index.row()];
    if (role == Qt::EditRole) {
        switch (index.column()) {
        case 0:
            return s.Anzahl.value_or(1);
        case 1:
            return s.Periode.value_or(0);
        case 2:
            return s.Betrag;
        case 3:
            return s.Beginn > 0 ? alsDatum(s.Beginn) : platform::now().date();
        default:
            return s.Kommentar;
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return s.Anzahl ? QString::number(*s.Anzahl) : QString();
    case 1:
        return s.Periode && *s.Periode >= 0 && *s.Periode < 5 ? Perioden().at(*s.Periode) : QString();
    case 2:
        return s.Betrag > 0 ? (zahl2(s.Betrag) + FinanzSettings().WaehrungsText()).left(50) : QString();
    case 3:
        return s.Beginn > 0 ? formatDate(s.Beginn) : QString();
    default:
        return s.Kommentar;
    }
}

QVariant TSonderModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || o != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, o, role);
    static const char* const k[] = {"Anzahl", "Periode", "Betrag", "Beginn", "Bemerkung"};
    return section >= 0 && section < 5 ? QString::fromUtf8(k[section]) : QString();
}

bool TSonderModel::CanEditRow(int row) const
{
    if (row == 0)
        return true;
    if (row > static_cast<int>(m_rows.size()))
        return false;
    const TSonderZeile& oben = m_rows[row - 1];
    return oben.Anzahl && oben.Periode && oben.Betrag > 0 && oben.Beginn > 0;
}

Qt::ItemFlags TSonderModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && CanEditRow(index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TSonderModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !CanEditRow(index.row()))
        return false;
    const bool neu = index.row() >= static_cast<int>(m_rows.size());
    if (neu) {
        beginInsertRows({}, rowCount(), rowCount());
        m_rows.resize(index.row() + 1);
        endInsertRows();
    }
    TSonderZeile& s = m_rows[index.row()];
    switch (index.column()) {
    case 0:
        s.Anzahl = value.toInt() > 0 ? std::optional<int>(value.toInt()) : std::nullopt;
        break;
    case 1:
        s.Periode = std::clamp(value.toInt(), 0, 4);
        break;
    case 2:
        s.Betrag = std::max(0.0, value.toDouble());
        break;
    case 3:
        s.Beginn = value.userType() == QMetaType::QDate ? toDayNumber(value.toDate()) : value.toDouble();
        break;
    default:
        s.Kommentar = value.toString().left(255);
        break;
    }
    // A new row starts as one monthly payment.
    if (!s.Anzahl && index.column() != 0)
        s.Anzahl = 1;
    if (!s.Periode)
        s.Periode = 0;
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), 4));
    return true;
}

void TSonderModel::DeleteRow(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    beginResetModel();
    m_rows.erase(m_rows.begin() + row);
    endResetModel();
}

void TSonderModel::Reset()
{
    beginResetModel();
    endResetModel();
}

// ------------------------------------------------------------------ change tables

TWechselModel::TWechselModel(std::vector<TWechselZeile>& rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows) {}

int TWechselModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(10, static_cast<int>(m_rows.size()));
}
int TWechselModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TWechselModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size()))
        return {};
    const TWechselZeile& z = m_rows[index.row()];
    if (role == Qt::EditRole)
        return index.column() == 0 ? z.Datum : z.Satz;
    if (role != Qt::DisplayRole)
        return {};
    return index.column() == 0 ? formatDate(z.Datum) : germanLocale().toString(z.Satz, 'f', 5);
}

QVariant TWechselModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || o != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, o, role);
    return section == 0 ? QStringLiteral("Datum") : QStringLiteral("Prozent");
}

void TWechselModel::Reset()
{
    beginResetModel();
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const TWechselZeile& a, const TWechselZeile& b) { return a.Datum < b.Datum; });
    endResetModel();
}

int TWechselModel::FindRowByDate(double date) const
{
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i)
        if (m_rows[i].Datum == date)
            return i;
    return -1;
}

// ------------------------------------------------------------------ the form

THypoDarlehenVarForm::THypoDarlehenVarForm(bool tilgungsdarlehen, QWidget* parent)
    : shell::TPXForm(tilgungsdarlehen ? QStringLiteral("HypoTilgungForm") : QStringLiteral("HypoDarlehenVarForm"), parent),
      m_logik(tilgungsdarlehen), m_tilg(tilgungsdarlehen)
{
    setWindowTitle(m_tilg ? QStringLiteral("Tilgungsdarlehen") : QStringLiteral("Hypothekendarlehen (variabel)"));
    aufbauen();
    installEventFilter(this);
}

THypoDarlehenVarForm::~THypoDarlehenVarForm() = default;

controls::TFloatEdit* THypoDarlehenVarForm::zahl(const QString& name, int vorkomma, int nachkomma,
                                                 double TKreditHypoObject::*feld, std::optional<THypoFormLogik::Feld> kopplung)
{
    return m_felder.Zahl(name, vorkomma, nachkomma, feld,
                         kopplung ? std::function<void()>([this, k = *kopplung] { m_logik.Kopplung(k); }) : nullptr);
}

QCheckBox* THypoDarlehenVarForm::box(const QString& name, const QString& caption, bool TKreditHypoObject::*feld,
                                     std::optional<THypoFormLogik::Feld> kopplung)
{
    return m_felder.Box(name, caption, feld, kopplung ? std::function<void()>([this, k = *kopplung] { m_logik.Kopplung(k); }) : nullptr);
}

QDateEdit* THypoDarlehenVarForm::datum(const QString& name, double TKreditHypoObject::*feld, std::optional<THypoFormLogik::Datum> regel)
{
    return m_felder.Datum(name, feld, regel ? std::function<void()>([this, r = *regel] { m_logik.SyncDates(r); }) : nullptr);
}

QComboBox* THypoDarlehenVarForm::liste(const QString& name, const QStringList& items, std::uint8_t TKreditHypoObject::*feld,
                                       std::optional<THypoFormLogik::Datum> regel)
{
    return m_felder.Liste(name, items, feld, regel ? std::function<void()>([this, r = *regel] { m_logik.SyncDates(r); }) : nullptr);
}

void THypoDarlehenVarForm::aufbauen()
{
    auto* lay = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(seiteGrunddaten(), QStringLiteral("Grunddaten"));
    PageControl1->addTab(seiteKonto(), QStringLiteral("Kontoführung"));
    PageControl1->addTab(seiteGebuehren(), QStringLiteral("Gebühren"));
    PageControl1->addTab(seiteSondergebuehren(), QStringLiteral("Sondergebühren"));
    PageControl1->addTab(seiteTeilauszahlungen(), QStringLiteral("Teilauszahlungen"));
    PageControl1->addTab(seiteSondertilgungen(), QStringLiteral("Sondertilgungen"));
    PageControl1->addTab(m_tabZinswechsel = seiteWechsel(true), QStringLiteral("Zinswechsel"));
    PageControl1->addTab(m_tabTilgwechsel = seiteWechsel(false), QStringLiteral("Tilgungswechsel"));
    PageControl1->addTab(m_tabUeberblick = seiteUeberblick(), QStringLiteral("Überblick"));
    connect(PageControl1, &QTabWidget::currentChanged, this, &THypoDarlehenVarForm::seiteGewechselt);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(PageControl1, 1);
    if (!m_tilg) {
        // The conditions text beside the pages; it opens by widening the window.
        PanelInfos = new QWidget(this);
        PanelInfos->setObjectName(QStringLiteral("PanelInfos"));
        PanelInfos->setFixedWidth(240);
        auto* pv = new QVBoxLayout(PanelInfos);
        pv->setContentsMargins(0, 0, 0, 0);
        pv->addWidget(new QLabel(QStringLiteral("Zinsdetails"), PanelInfos));
        Info1Memo = new QPlainTextEdit(PanelInfos);
        Info1Memo->setObjectName(QStringLiteral("Info1Memo"));
        Info1Memo->setReadOnly(true);
        connect(Info1Memo, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_schreibt)
                m_logik.Kopie().Infos = Info1Memo->toPlainText().left(32000);
        });
        m_anzeige.push_back([this] {
            if (Info1Memo->toPlainText() != m_logik.Kopie().Infos)
                Info1Memo->setPlainText(m_logik.Kopie().Infos);
        });
        pv->addWidget(Info1Memo, 1);
        PanelInfos->hide();
        mitte->addWidget(PanelInfos);
    }
    lay->addLayout(mitte, 1);

    auto* fuss = new QHBoxLayout;
    ErrorString = new QLabel(this);
    ErrorString->setObjectName(QStringLiteral("ErrorString"));
    fuss->addWidget(ErrorString, 1);
    if (m_tilg) {
        btnLaden = VorlagenKnopf(
            this, 4, [this]() -> const TKreditBase& { return m_logik.Kopie(); },
            [this](const TKreditBase& b) { LoadBlock(static_cast<const TKreditHypoObject&>(b)); });
        fuss->addWidget(btnLaden);
    }
    if (!m_tilg) {
        btnInfos = new QPushButton(QStringLiteral("&Zinsdetails"), this);
        btnInfos->setObjectName(QStringLiteral("btnInfos"));
        connect(btnInfos, &QPushButton::clicked, this, &THypoDarlehenVarForm::zinsdetails);
        fuss->addWidget(btnInfos);
    }
    TransparentButton10 = new QPushButton(QStringLiteral("&Notizen"), this);
    TransparentButton10->setObjectName(QStringLiteral("TransparentButton10"));
    connect(TransparentButton10, &QPushButton::clicked, this, [this] { ShowNotizHypo(m_logik.Kopie(), this); });
    fuss->addWidget(TransparentButton10);
    btnOk = new QPushButton(m_tilg ? QStringLiteral("&OK") : QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnAbbrechen = new QPushButton(m_tilg ? QStringLiteral("&Abbrechen") : QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    connect(btnOk, &QPushButton::clicked, this, &THypoDarlehenVarForm::ok);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    fuss->addWidget(btnOk);
    fuss->addWidget(btnAbbrechen);
    lay->addLayout(fuss);
    resize(760, 540);
}

QWidget* THypoDarlehenVarForm::seiteGrunddaten()
{
    using F = THypoFormLogik::Feld;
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
    EDBezeichnung = new QLineEdit(w);
    EDBezeichnung->setObjectName(QStringLiteral("EDBezeichnung"));
    EDBezeichnung->setMaxLength(50);
    connect(EDBezeichnung, &QLineEdit::textEdited, this, [this](const QString& t) { m_logik.Kopie().Bezeichnung = t.left(50); });
    m_anzeige.push_back([this] {
        if (!EDBezeichnung->hasFocus())
            EDBezeichnung->setText(m_logik.Kopie().Bezeichnung);
    });
    EDInsitut = new QLineEdit(w);
    EDInsitut->setObjectName(QStringLiteral("EDInsitut"));
    EDInsitut->setMaxLength(50);
    connect(EDInsitut, &QLineEdit::textEdited, this, [this](const QString& t) { m_logik.Kopie().Institut = t.left(50); });
    m_anzeige.push_back([this] {
        if (!EDInsitut->hasFocus())
            EDInsitut->setText(m_logik.Kopie().Institut);
    });
    ComboBox1 = ZweckAuswahl(w);
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!m_schreibt)
            m_logik.Kopie().Verwendungszweck = t.left(255);
    });
    m_anzeige.push_back([this] { ComboBox1->setCurrentText(m_logik.Kopie().Verwendungszweck); });
    zeile(QStringLiteral("Bezeichnung"), EDBezeichnung);
    zeile(QStringLiteral("Institut"), EDInsitut);
    zeile(QStringLiteral("Zweck"), ComboBox1);

    EDNominalBetrag = zahl(QStringLiteral("EDNominalBetrag"), 12, 2, &TKreditHypoObject::NominalBetrag, F::NominalBetrag);
    EDNominalBetrag->installEventFilter(this);
    const auto knopf = [this, w](const char* name, const QString& hinweis) {
        auto* b = new QPushButton(QStringLiteral("..."), w);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hinweis);
        b->setFixedWidth(32);
        return b;
    };
    TransparentButton7 = knopf("TransparentButton7", m_tilg ? QStringLiteral("Tilgungssatz berechnen") : QStringLiteral("Nominalbetrag berechnen"));
    connect(TransparentButton7, &QPushButton::clicked, this, &THypoDarlehenVarForm::nominalRechner);
    zeile(QStringLiteral("Nominalbetrag"), EDNominalBetrag, new QLabel(FinanzSettings().WaehrungsText().trimmed(), w),
          m_tilg ? nullptr : TransparentButton7);
    EDNominalZins = zahl(QStringLiteral("EDNominalZins"), 2, 5, &TKreditHypoObject::NominalZins, F::NominalZins);
    CalcNomByEffz = knopf("CalcNomByEffz", QStringLiteral("Nominalzins aus Effektivzins berechnen"));
    connect(CalcNomByEffz, &QPushButton::clicked, this, &THypoDarlehenVarForm::nominalAusEffektiv);
    zeile(QStringLiteral("Nominalzins"), EDNominalZins, new QLabel(QStringLiteral("%"), w), CalcNomByEffz);
    EDAnfangstilgungProz = zahl(QStringLiteral("EDAnfangstilgungProz"), 2, 5, &TKreditHypoObject::AnfangstilgungProz, F::Anfangstilgung);
    zeile(m_tilg ? QStringLiteral("Konstante Tilgung") : QStringLiteral("Anfangstilgung"), EDAnfangstilgungProz, new QLabel(QStringLiteral("%"), w),
          m_tilg ? TransparentButton7 : nullptr);

    EDAnfangsTilgungDEM = new controls::TFloatEdit(w);
    EDAnfangsTilgungDEM->setObjectName(QStringLiteral("EDAnfangsTilgungDEM"));
    EDAnfangsTilgungDEM->SetVorkomma(9);
    EDAnfangsTilgungDEM->SetNachkomma(2);
    EDAnfangsTilgungDEM->SetNegativ(false);
    connect(EDAnfangsTilgungDEM, &QLineEdit::textChanged, this, [this] {
        if (m_schreibt)
            return;
        m_logik.SetRateMonat(EDAnfangsTilgungDEM->text().trimmed().isEmpty() ? 0.0 : EDAnfangsTilgungDEM->Zahl());
        m_logik.Kopplung(THypoFormLogik::Feld::RateMonat);
        anzeigen();
    });
    connect(EDAnfangsTilgungDEM, &QLineEdit::editingFinished, this, [this] {
        if (m_logik.Kopie().AnfangstilgungProz < 0) {
            m_logik.Kopie().AnfangstilgungProz = 0;
            m_logik.Kopplung(THypoFormLogik::Feld::Anfangstilgung);
            anzeigen();
        }
    });
    m_anzeige.push_back([this] {
        if (!EDAnfangsTilgungDEM->hasFocus())
            EDAnfangsTilgungDEM->setText(zahl2(RoundTo2Dec(m_logik.RateMonat())));
    });
    zeile(m_tilg ? QStringLiteral("Tilgungsrate / Monat") : QStringLiteral("Rate pro Monat"), EDAnfangsTilgungDEM,
          new QLabel(FinanzSettings().WaehrungsText().trimmed(), w));

    EDDisagioBetrag = zahl(QStringLiteral("EDDisagioBetrag"), 5, 2, &TKreditHypoObject::DisagioBetrag, F::DisagioBetrag);
    EDDisagioProz = zahl(QStringLiteral("EDDisagioProz"), 2, 2, &TKreditHypoObject::DisagioProzent, F::DisagioProz);
    CBMitFinanziert = box(QStringLiteral("CBMitFinanziert"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::MitFinanziert,
                          F::DisagioFinanziert);
    zeile(QStringLiteral("Disagio"), EDDisagioBetrag, EDDisagioProz, CBMitFinanziert);
    m_auszahlung = new QLabel(w);
    m_auszahlung->setObjectName(QStringLiteral("LAuszahlungsbetrag"));
    zeile(QStringLiteral("Auszahlungsbetrag"), m_auszahlung);

    VertragsabsDate = datum(QStringLiteral("VertragsabsDate"), &TKreditHypoObject::VertragAbDate, THypoFormLogik::Datum::Vertrag);
    zeile(QStringLiteral("Vertragsabschluss"), VertragsabsDate);
    DPZinsfestschreibung = datum(QStringLiteral("DPZinsfestschreibung"), nullptr, std::nullopt);
    disconnect(DPZinsfestschreibung, &QDateEdit::dateChanged, this, nullptr);
    connect(DPZinsfestschreibung, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (m_schreibt)
            return;
        m_logik.SetZinsfestEnde(toDayNumber(d));
        anzeigen();
    });
    m_anzeige.push_back([this] {
        DPZinsfestschreibung->setMinimumDate(alsDatum(m_logik.Kopie().VertragAbDate));
        DPZinsfestschreibung->setDate(alsDatum(m_logik.ZinsfestEnde()));
    });
    LZinsfest = new QLabel(QStringLiteral("Zins fest bis"), w);
    TransparentButton3 = knopf("TransparentButton3", QStringLiteral("Laufzeit in Monaten"));
    connect(TransparentButton3, &QPushButton::clicked, this, [this] { laufzeitDialog(TransparentButton3); });
    if (QLineEdit* e = DPZinsfestschreibung->findChild<QLineEdit*>())
        e->installEventFilter(this);
    g->addWidget(LZinsfest, r, 0);
    g->addWidget(DPZinsfestschreibung, r, 1);
    g->addWidget(TransparentButton3, r++, 3);
    FENZB = zahl(QStringLiteral("FENZB"), 2, 5, &TKreditHypoObject::ZinsNachFest);
    zeile(QStringLiteral("Zins nach Zinsbindung"), FENZB, new QLabel(QStringLiteral("%"), w));
    CBAbloese = new QCheckBox(QStringLiteral("Ablösung nach Zinsbindung"), w);
    CBAbloese->setObjectName(QStringLiteral("CBAbloese"));
    connect(CBAbloese, &QCheckBox::clicked, this, [this](bool on) {
        m_logik.Kopie().Abloesung = on;
        if (!on)
            m_logik.Kopie().VorfaelligGeb = 0;
        anzeigen();
    });
    m_anzeige.push_back([this] {
        CBAbloese->setChecked(m_logik.Kopie().Abloesung);
        CBAbloese->setText(m_logik.Kopie().VorfaelligGeb != 0 ? QStringLiteral("Ablösung nach Umschuldung")
                                                                : QStringLiteral("Ablösung nach Zinsbindung"));
    });
    g->addWidget(CBAbloese, r++, 1, 1, 3);

    auto* knoepfe = new QHBoxLayout;
    if (!m_tilg) {
        btnEinlesen = new QPushButton(QStringLiteral("Aktuelle Zinskonditionen einlesen..."), w);
        btnEinlesen->setObjectName(QStringLiteral("btnEinlesen"));
        connect(btnEinlesen, &QPushButton::clicked, this, &THypoDarlehenVarForm::einlesen);
        knoepfe->addWidget(btnEinlesen);
        btZinswaage = new QPushButton(QStringLiteral("Kritischer Zins"), w);
        btZinswaage->setObjectName(QStringLiteral("btZinswaage"));
        connect(btZinswaage, &QPushButton::clicked, this, [this] {
            const TKreditHypoObject& k = m_logik.Kopie();
            shell::TStepAside beiseite(this);
            ExecZinswaage(k.Zinsfestschriebung / 30, k.NominalBetrag, k.NominalZins, k.AnfangstilgungProz, k.NominalZins - 0.3);
        });
        knoepfe->addWidget(btZinswaage);
    }
    auto* raten = new QPushButton(QStringLiteral("Rate berechnen..."), w);
    raten->setObjectName(QStringLiteral("BitBtn2"));
    connect(raten, &QPushButton::clicked, this, [this] {
        const TKreditHypoObject& k = m_logik.Kopie();
        const double minimum = m_tilg ? 0.0 : k.NominalBetrag / 100.0 * k.NominalZins;
        const double jahr = ExecRatenCalc(k.AnfangsTilgungDEM, minimum);
        if (jahr > 0 && jahr != k.AnfangsTilgungDEM) {
            m_logik.Kopie().AnfangsTilgungDEM = jahr;
            m_logik.Kopplung(THypoFormLogik::Feld::RateMonat);
            anzeigen();
        }
    });
    knoepfe->addWidget(raten);
    knoepfe->addStretch();
    g->addLayout(knoepfe, r++, 0, 1, 4);
    g->setRowStretch(r, 1);
    return w;
}

QWidget* THypoDarlehenVarForm::seiteKonto()
{
    using D = THypoFormLogik::Datum;
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    const auto gruppe = [&](const QString& titel) {
        auto* gb = new QGroupBox(titel, w);
        auto* g = new QGridLayout(gb);
        v->addWidget(gb);
        return g;
    };
    QGridLayout* g = gruppe(QStringLiteral(" Tilgungsverrechnung "));
    TilgVerrechnungDate = datum(QStringLiteral("TilgVerrechnungDate"), &TKreditHypoObject::TilgVerrechDate, D::TilgVerrechnung);
    CBTMNTermin = liste(QStringLiteral("CBTMNTermin"), kTermine, &TKreditHypoObject::TMNTermin, D::TilgVerrechnung);
    CBTilgTermin = liste(QStringLiteral("CBTilgTermin"), kIntervalle, &TKreditHypoObject::TilgTermin, D::TilgVerrechnung);
    cbTilgSofort = box(QStringLiteral("cbTilgSofort"), QStringLiteral("Sofort"), &TKreditHypoObject::TilgSofort);
    g->addWidget(new QLabel(QStringLiteral("Erste Tilgung"), w), 0, 0);
    g->addWidget(TilgVerrechnungDate, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Verrechnungstermin"), w), 0, 2);
    g->addWidget(CBTMNTermin, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Verrechnungsintervall"), w), 1, 2);
    g->addWidget(CBTilgTermin, 1, 3);
    g->addWidget(cbTilgSofort, 1, 1);

    g = gruppe(QStringLiteral(" Zahlungsweise "));
    ErsteRate = datum(QStringLiteral("ErsteRate"), &TKreditHypoObject::ErsteRateDate, D::ErsteRate);
    CBVMNRatenTermin = liste(QStringLiteral("CBVMNRatenTermin"), kTermine, &TKreditHypoObject::VMNRatenTermin, D::RatenTermin);
    CBRatenTermin = liste(QStringLiteral("CBRatenTermin"), kIntervalle, &TKreditHypoObject::RatenTermin, D::RatenTermin);
    EDFreieJahre = new QLineEdit(w);
    EDFreieJahre->setObjectName(QStringLiteral("EDFreieJahre"));
    EDFreieJahre->setMaxLength(3);
    EDFreieJahre->setInputMask(QStringLiteral("000"));
    connect(EDFreieJahre, &QLineEdit::textEdited, this, [this](const QString& t) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        m_logik.SyncDates(D::FreieMonate, ok ? n : 1);
        m_logik.Kopie().TilgFreiMonate = static_cast<std::int16_t>(ok ? n : 1);
        anzeigen();
    });
    m_anzeige.push_back([this] {
        if (!EDFreieJahre->hasFocus())
            EDFreieJahre->setText(QString::number(m_logik.Kopie().TilgFreiMonate));
    });
    g->addWidget(new QLabel(QStringLiteral("Erste Rate am"), w), 0, 0);
    g->addWidget(ErsteRate, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Zahlungstermin"), w), 0, 2);
    g->addWidget(CBVMNRatenTermin, 0, 3);
    TransparentButton5 = new QPushButton(QStringLiteral("..."), w);
    TransparentButton5->setObjectName(QStringLiteral("TransparentButton5"));
    TransparentButton5->setToolTip(QStringLiteral("Tilgungsfreie Zeit bis zu einem Datum"));
    TransparentButton5->setFixedWidth(32);
    connect(TransparentButton5, &QPushButton::clicked, this, [this] { laufzeitDialog(TransparentButton5); });
    EDFreieJahre->installEventFilter(this);
    auto* freie = new QHBoxLayout;
    freie->addWidget(EDFreieJahre);
    freie->addWidget(TransparentButton5);
    g->addWidget(new QLabel(QStringLiteral("Tilgungsfreie Monate"), w), 1, 0);
    g->addLayout(freie, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Zahlungsintervall"), w), 1, 2);
    g->addWidget(CBRatenTermin, 1, 3);

    g = gruppe(QStringLiteral(" Zinsverrechnung  "));
    VerrechnungDate = datum(QStringLiteral("VerrechnungDate"), &TKreditHypoObject::VerrechnungsDate, D::Verrechnung);
    CBVMNTermin = liste(QStringLiteral("CBVMNTermin"), kTermine, &TKreditHypoObject::VMNTermin, D::Verrechnung);
    CBTermin = liste(QStringLiteral("CBTermin"), kIntervalle, &TKreditHypoObject::Termin, D::Verrechnung);
    g->addWidget(new QLabel(QStringLiteral("Erste Verrechnung am"), w), 0, 0);
    g->addWidget(VerrechnungDate, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Verrechnungstermin"), w), 0, 2);
    g->addWidget(CBVMNTermin, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Verrechnungsintervall"), w), 1, 2);
    g->addWidget(CBTermin, 1, 3);
    if (m_tilg) {
        CBZinszahlung = box(QStringLiteral("CBZinszahlung"), QStringLiteral("endfällig"), &TKreditHypoObject::ZinsEndfaellig);
        g->addWidget(CBZinszahlung, 1, 1);
    } else {
        cbZinsKumulu = new QComboBox(w);
        cbZinsKumulu->setObjectName(QStringLiteral("cbZinsKumulu"));
        cbZinsKumulu->addItems({QStringLiteral("zahlen"), QStringLiteral("aufschlagen")});
        connect(cbZinsKumulu, &QComboBox::activated, this, [this](int i) { m_logik.Kopie().ZinsKumulu = i == 1; });
        m_anzeige.push_back([this] { cbZinsKumulu->setCurrentIndex(m_logik.Kopie().ZinsKumulu ? 1 : 0); });
        g->addWidget(new QLabel(QStringLiteral("Zinsen bis Tilgungsbeginn "), w), 1, 0);
        g->addWidget(cbZinsKumulu, 1, 1);
    }

    g = gruppe(QStringLiteral(" Details "));
    rgUsance = new QComboBox(w);
    rgUsance->setObjectName(QStringLiteral("rgUsance"));
    rgUsance->addItems({QStringLiteral("360/360 (deutsche Usance GE)"), QStringLiteral("aktuell/365 (engl. Usance UK)"),
                        QStringLiteral("aktuell/360 (franz. Usance FR)"), QStringLiteral("aktuell/365,25 (dän. Usance DK)"),
                        QStringLiteral("aktuell/aktuell (amerik. Usance US)")});
    connect(rgUsance, &QComboBox::activated, this, [this](int i) { m_logik.Kopie().Usance = static_cast<std::uint8_t>(i); });
    m_anzeige.push_back([this] { rgUsance->setCurrentIndex(m_logik.Kopie().Usance); });
    g->addWidget(new QLabel(QStringLiteral("Zinstage"), w), 0, 0);
    g->addWidget(rgUsance, 0, 1);
    if (!m_tilg) {
        cbFirstRate = new QComboBox(w);
        cbFirstRate->setObjectName(QStringLiteral("cbFirstRate"));
        cbFirstRate->addItems({QStringLiteral("volle Höhe"), QStringLiteral("zinsanteilig"), QStringLiteral("anteilig")});
        connect(cbFirstRate, &QComboBox::activated, this, [this](int i) { m_logik.Kopie().HoeheErsteRate = i; });
        m_anzeige.push_back([this] { cbFirstRate->setCurrentIndex(m_logik.Kopie().HoeheErsteRate); });
        CBRateRS1 = new QRadioButton(QStringLiteral("gemäß Restschuld"), w);
        CBRateRS1->setObjectName(QStringLiteral("CBRateRS1"));
        CBRateRS2 = new QRadioButton(QStringLiteral("gemäß Nominalbetrag"), w);
        CBRateRS2->setObjectName(QStringLiteral("CBRateRS2"));
        connect(CBRateRS1, &QRadioButton::clicked, this, [this] { m_logik.Kopie().RateRestschuld = true; });
        connect(CBRateRS2, &QRadioButton::clicked, this, [this] { m_logik.Kopie().RateRestschuld = false; });
        m_anzeige.push_back([this] { (m_logik.Kopie().RateRestschuld ? CBRateRS1 : CBRateRS2)->setChecked(true); });
        g->addWidget(new QLabel(QStringLiteral("Höhe der ersten Rate"), w), 1, 0);
        g->addWidget(cbFirstRate, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Rate bei Zinswechsel"), w), 2, 0);
        g->addWidget(CBRateRS1, 2, 1);
        g->addWidget(CBRateRS2, 2, 2);
    }
    v->addStretch();
    return w;
}

QWidget* THypoDarlehenVarForm::seiteGebuehren()
{
    using F = THypoFormLogik::Feld;
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = 0;
    EDKontoFuehrungsgebuehr = zahl(QStringLiteral("EDKontoFuehrungsgebuehr"), 5, 2, &TKreditHypoObject::KontoFuehrungsgebuehr);
    CBKontenGebMitFinanz = box(QStringLiteral("CBKontenGebMitFinanz"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::KontenGebMitFinanz);
    g->addWidget(new QLabel(QStringLiteral("Jährliche Kto-Gebühren"), w), r, 0);
    g->addWidget(EDKontoFuehrungsgebuehr, r, 1);
    g->addWidget(CBKontenGebMitFinanz, r++, 3);
    EDKreditGebuehrDEM = zahl(QStringLiteral("EDKreditGebuehrDEM"), 5, 2, &TKreditHypoObject::KreditGebuehrDEM, F::KreditGebDEM);
    EDKreditGebuehrProz = zahl(QStringLiteral("EDKreditGebuehrProz"), 2, m_tilg ? 2 : 5, &TKreditHypoObject::KreditGebuehrProz, F::KreditGebProz);
    CBKreditgebMitFinanz = box(QStringLiteral("CBKreditgebMitFinanz"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::KreditgebMitFinanz,
                               F::KreditGebFinanziert);
    CBBGebAbschlag = box(QStringLiteral("CBBGebAbschlag"), QStringLiteral("als Abschlag"), &TKreditHypoObject::KreditGebAbschlag, F::KreditGebAbschlag);
    g->addWidget(new QLabel(QStringLiteral("Kreditgebühren"), w), r, 0);
    g->addWidget(EDKreditGebuehrDEM, r, 1);
    g->addWidget(EDKreditGebuehrProz, r, 2);
    g->addWidget(CBKreditgebMitFinanz, r, 3);
    g->addWidget(CBBGebAbschlag, r++, 4);
    if (!m_tilg) {
        EDCAPGebuehrDEM = zahl(QStringLiteral("EDCAPGebuehrDEM"), 5, 2, &TKreditHypoObject::CAPGebuehrDEM, F::CapDEM);
        EDCAPGebuehrProz = zahl(QStringLiteral("EDCAPGebuehrProz"), 2, 5, &TKreditHypoObject::CAPGebuehrProz, F::CapProz);
        CBCAPgebMitFinanz = box(QStringLiteral("CBCAPgebMitFinanz"), QStringLiteral("mitfinanziert"), &TKreditHypoObject::CAPgebMitFinanz, F::CapFinanziert);
        CBBGebAbschlagCap = box(QStringLiteral("CBBGebAbschlagCap"), QStringLiteral("als Abschlag"), &TKreditHypoObject::CAPGebAbschlag, F::CapAbschlag);
        g->addWidget(new QLabel(QStringLiteral("CAP-Prämie"), w), r, 0);
        g->addWidget(EDCAPGebuehrDEM, r, 1);
        g->addWidget(EDCAPGebuehrProz, r, 2);
        g->addWidget(CBCAPgebMitFinanz, r, 3);
        g->addWidget(CBBGebAbschlagCap, r++, 4);
    }
    g->addWidget(new QLabel(QStringLiteral(" Zusätzliche nicht mitfinanzierte  Gebühren "), w), r++, 0, 1, 3);
    EDWertermittlung = zahl(QStringLiteral("EDWertermittlung"), 5, 2, &TKreditHypoObject::Wertermittlung);
    EDRestschuldversicherung = zahl(QStringLiteral("EDRestschuldversicherung"), 5, 2, &TKreditHypoObject::Restschuldversicherung);
    EDSonstigeGebuehren = zahl(QStringLiteral("EDSonstigeGebuehren"), 5, 2, &TKreditHypoObject::SonstigeGebuehren);
    g->addWidget(new QLabel(QStringLiteral("Wertermittlungsgebühren"), w), r, 0);
    g->addWidget(EDWertermittlung, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Restschuldversicherung"), w), r, 0);
    g->addWidget(EDRestschuldversicherung, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Sonstige einmalige Gebühren"), w), r, 0);
    g->addWidget(EDSonstigeGebuehren, r++, 1);
    m_anfangsrate = new QLabel(w);
    m_anfangsrate->setObjectName(QStringLiteral("LAnfangsrate"));
    g->addWidget(new QLabel(QStringLiteral("Anfangsrate"), w), r, 0);
    g->addWidget(m_anfangsrate, r++, 1);
    g->setRowStretch(r, 1);
    return w;
}

QWidget* THypoDarlehenVarForm::seiteSondergebuehren()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = TSondergebuehrenSeite<THypoDarlehenVarForm, THypoFormLogik::Feld>::Bauen(*this, w, g, QStringLiteral("Zuschlag auf Darlehensbetrag"));
    g->setRowStretch(r, 1);
    return w;
}

QWidget* THypoDarlehenVarForm::seiteTeilauszahlungen()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* text = new QLabel(QStringLiteral("Wenn Sie Teilauszahlungen Ihres Kredits vereinbaren, können Sie deren Beträge bzw. "
                                           "prozentuale Anteile in die Tabelle eintragen."),
                            w);
    text->setWordWrap(true);
    v->addWidget(text);
    auto* g = new QGridLayout;
    const int nk = m_tilg ? 2 : 3;
    EDBereitstellungsZinsen = zahl(QStringLiteral("EDBereitstellungsZinsen"), 2, nk, &TKreditHypoObject::BereitstellungsZinsen);
    EDTeilZuschlag = zahl(QStringLiteral("EDTeilZuschlag"), 2, nk, &TKreditHypoObject::TeilZuschlag);
    EDTeilZinsZuschlag = zahl(QStringLiteral("EDTeilZinsZuschlag"), 2, nk, &TKreditHypoObject::TeilZinsZuschlag);
    TransparentButton9 = new QPushButton(QStringLiteral("..."), w);
    TransparentButton9->setObjectName(QStringLiteral("TransparentButton9"));
    TransparentButton9->setToolTip(QStringLiteral("Bereitstellungszinsen im Einzelnen"));
    TransparentButton9->setFixedWidth(32);
    connect(TransparentButton9, &QPushButton::clicked, this, &THypoDarlehenVarForm::bereitstellungszinsen);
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
    disconnect(DPZinsfreieMonate, &QDateEdit::dateChanged, this, nullptr);
    connect(DPZinsfreieMonate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!m_schreibt)
            m_logik.SetZinsfreiEnde(toDayNumber(d));
    });
    m_anzeige.push_back([this] {
        DPZinsfreieMonate->setMinimumDate(alsDatum(m_logik.Kopie().VertragAbDate));
        DPZinsfreieMonate->setDate(alsDatum(m_logik.ZinsfreiEnde()));
    });
    TransparentButton6 = new QPushButton(QStringLiteral("..."), w);
    TransparentButton6->setObjectName(QStringLiteral("TransparentButton6"));
    TransparentButton6->setToolTip(QStringLiteral("Laufzeit in Monaten"));
    TransparentButton6->setFixedWidth(32);
    connect(TransparentButton6, &QPushButton::clicked, this, [this] { laufzeitDialog(TransparentButton6); });
    if (QLineEdit* e = DPZinsfreieMonate->findChild<QLineEdit*>())
        e->installEventFilter(this);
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
    // The form's payout rows are the grid's: one set of rows, whichever side edits them.
    v->addWidget(TeilZ, 1);
    return w;
}

QWidget* THypoDarlehenVarForm::seiteSondertilgungen()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* text = new QLabel(QStringLiteral("Um ein Darlehen zu tilgen, können Sie je nach Vereinbarung mit Ihrem Kreditinstitut neben "
                                           "Ihren regelmäßigen Raten Sondertilgungen einbringen. Wie oft Sie in welchen Abständen "
                                           "einen festen Betrag ab Starttermin einzahlen möchten, geben Sie bitte ein."),
                            w);
    text->setWordWrap(true);
    v->addWidget(text);
    m_sonder = new TSonderModel(m_logik.Sonder, this);
    StringGridSonderZahlung = tabelle(w, QStringLiteral("StringGridSonderZahlung"), m_sonder);
    StringGridSonderZahlung->setItemDelegate(new TPeriodeDelegate(StringGridSonderZahlung));
    StringGridSonderZahlung->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGridSonderZahlung->installEventFilter(this);
    v->addWidget(StringGridSonderZahlung, 1);
    return w;
}

QWidget* THypoDarlehenVarForm::seiteWechsel(bool zins)
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* text = new QLabel(zins ? QStringLiteral("Bei Hypotheken mit variablem Zins passt der Kreditgeber den Zinssatz zu bestimmten "
                                                  "Zeiten, abhängig vom Kapitalmarkt, neu an. Termine und neuen Zinssatz können Sie "
                                                  "eingeben und danach auf Hinzufügen klicken.")
                                 : QStringLiteral("Bei Hypotheken können Sie den Tilgungssatz zu bestimmten Zeiten, abhängig vom "
                                                  "Kreditgeber, neu anpassen. Termine und neuen Tilgungssatz können Sie eingeben und "
                                                  "danach auf Hinzufügen klicken."),
                            w);
    text->setWordWrap(true);
    v->addWidget(text);
    v->addWidget(new QLabel(zins ? QStringLiteral("Zinsstaffel") : QStringLiteral("Tilgungsstaffel"), w));
    auto* model = new TWechselModel(zins ? m_logik.Zinswechsel : m_logik.Tilgwechsel, this);
    auto* t = tabelle(w, zins ? QStringLiteral("StringGridZinsWechsel") : QStringLiteral("StringGridTilgWechsel"), model);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(t, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(zins ? QStringLiteral("Neuer Zinssatz") : QStringLiteral("Neuer Tilgungssatz"), w));
    h->addWidget(new QLabel(QStringLiteral("Beginn"), w));
    auto* d = new QDateEdit(w);
    d->setObjectName(zins ? QStringLiteral("_DateTimePickerZins") : QStringLiteral("_DateTimePickerTilg"));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    h->addWidget(d);
    h->addWidget(new QLabel(zins ? QStringLiteral("Zinssatz") : QStringLiteral("Tilgungssatz"), w));
    auto* e = new controls::TFloatEdit(w);
    e->setObjectName(zins ? QStringLiteral("_EDZinProz") : QStringLiteral("_EDTilgProz"));
    e->SetVorkomma(2);
    e->SetNachkomma(5);
    e->SetNegativ(false);
    h->addWidget(e);
    const QString s = zins ? QString() : QStringLiteral("2");
    auto* add = new QPushButton(QStringLiteral("&Hinzufügen"), w);
    add->setObjectName(QStringLiteral("_TransButtonAdd") + s);
    auto* edit = new QPushButton(QStringLiteral("&Ändern"), w);
    edit->setObjectName(QStringLiteral("_TransButtonEdit") + s);
    auto* del = new QPushButton(QStringLiteral("&Löschen"), w);
    del->setObjectName(QStringLiteral("_TransButtonDel") + s);
    for (QPushButton* b : {add, edit, del}) {
        b->setEnabled(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    if (zins) {
        StringGridZinsWechsel = t, DateTimePickerZins = d, EDZinProz = e, m_zinsModel = model;
        TransButtonAdd = add, TransButtonEdit = edit, TransButtonDel = del;
    } else {
        StringGridTilgWechsel = t, DateTimePickerTilg = d, EDTilgProz = e, m_tilgModel = model;
        TransButtonAdd2 = add, TransButtonEdit2 = edit, TransButtonDel2 = del;
    }
    connect(add, &QPushButton::clicked, this, [this, zins] { wechselKnopf(zins, 0); });
    connect(edit, &QPushButton::clicked, this, [this, zins] { wechselKnopf(zins, 1); });
    connect(del, &QPushButton::clicked, this, [this, zins] { wechselKnopf(zins, 2); });
    connect(t, &QTableView::clicked, this, [this, zins, d, e](const QModelIndex& i) {
        const auto& rows = zins ? m_logik.Zinswechsel : m_logik.Tilgwechsel;
        if (i.row() < static_cast<int>(rows.size())) {
            d->setDate(alsDatum(rows[i.row()].Datum));
            e->setText(germanLocale().toString(rows[i.row()].Satz, 'f', 5));
        } else {
            e->setText(QStringLiteral("0,00"));
        }
        zustand();
    });
    connect(d, &QDateEdit::dateChanged, this, &THypoDarlehenVarForm::zustand);
    connect(e, &QLineEdit::textChanged, this, &THypoDarlehenVarForm::zustand);
    return w;
}

void THypoDarlehenVarForm::wechselKnopf(bool zins, int knopf)
{
    auto& rows = zins ? m_logik.Zinswechsel : m_logik.Tilgwechsel;
    TWechselModel* model = zins ? m_zinsModel : m_tilgModel;
    QTableView* t = zins ? StringGridZinsWechsel : StringGridTilgWechsel;
    const double datum = toDayNumber((zins ? DateTimePickerZins : DateTimePickerTilg)->date());
    const double satz = (zins ? EDZinProz : EDTilgProz)->Zahl();
    const int sel = t->currentIndex().isValid() ? t->currentIndex().row() : -1;
    if (knopf == 0) {
        rows.push_back({datum, satz});
    } else if (knopf == 1 && sel >= 0 && sel < static_cast<int>(rows.size())) {
        rows[sel] = {datum, satz};
    } else if (knopf == 2 && sel >= 0 && sel < static_cast<int>(rows.size())) {
        rows.erase(rows.begin() + sel);
    }
    model->Reset();
    const int row = knopf == 2 ? std::min(sel, static_cast<int>(rows.size()) - 1) : model->FindRowByDate(datum);
    if (row >= 0)
        t->setCurrentIndex(model->index(row, 0));
    zustand();
}

QWidget* THypoDarlehenVarForm::seiteUeberblick()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = 0;
    auto* ergebnis = new QLabel(w);
    ergebnis->setObjectName(QStringLiteral("LErgebnis"));
    g->addWidget(ergebnis, r++, 0, 1, 4);
    m_werte.push_back({QStringLiteral("Ergebnis"), ergebnis});
    const QStringList links{QStringLiteral("Nominalbetrag"), QStringLiteral("Darlehensbetrag"), QStringLiteral("Nominalzins"),
                            QStringLiteral("Ges. Auszahlung"), QStringLiteral("Restschuld"), QStringLiteral("Ges. Gebühren"),
                            QStringLiteral("Ges. Sonderzahlungen"), QStringLiteral("Bereitstellungszinsen")};
    const QStringList rechts{QStringLiteral("Ges. Aufwand"), QStringLiteral("Ges. Zinsen"), QStringLiteral("Laufzeit in Monaten"),
                             QStringLiteral("Anfangsrate/"), QStringLiteral("fest für"), QStringLiteral("Rate n. Zinsbindung"),
                             QStringLiteral("Kontoführung"), QStringLiteral("Barwert"), QStringLiteral("Effektivzins (alt)"),
                             QStringLiteral("Effektivzins")};
    for (int spalte = 0; spalte < 2; ++spalte) {
        const QStringList& l = spalte == 0 ? links : rechts;
        for (int i = 0; i < l.size(); ++i) {
            auto* cap = new QLabel(l[i], w);
            cap->setObjectName(QStringLiteral("Cap_") + l[i]);
            auto* val = new QLabel(w);
            val->setObjectName(QStringLiteral("Wert_") + l[i]);
            val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(cap, r + i, spalte * 2);
            g->addWidget(val, r + i, spalte * 2 + 1);
            m_werte.push_back({l[i], val});
        }
    }
    r += rechts.size();
    auto* h = new QHBoxLayout;
    TransparentButton2 = new QPushButton(QStringLiteral("Tilgung / Laufzeit berechnen..."), w);
    TransparentButton2->setObjectName(QStringLiteral("TransparentButton2"));
    connect(TransparentButton2, &QPushButton::clicked, this, [this] {
        std::unique_ptr<THypo> klon = m_logik.Kopie().Hypo->Clone();
        const TKreditHypoObject& k = m_logik.Kopie();
        if (k.AnfangstilgungProz == 0)
            klon->AddEvent(4, k.RatenTermin, {}, 0, k.ErsteRateDate, -1, k.VMNRatenTermin);
        double satz = 0;
        if (ExecFindRateByLz(*klon, satz)) {
            m_logik.Kopie().AnfangstilgungProz = satz;
            m_logik.Kopplung(THypoFormLogik::Feld::Anfangstilgung);
            anzeigen();
            ShowPageByIndex(Grunddaten);
        }
    });
    h->addWidget(TransparentButton2);
    if (!m_tilg) {
        EDGetBestZins = new QPushButton(QStringLiteral("Zins berechnen..."), w);
        EDGetBestZins->setObjectName(QStringLiteral("EDGetBestZins"));
        connect(EDGetBestZins, &QPushButton::clicked, this, [this] {
            std::unique_ptr<THypo> klon = m_logik.Kopie().Hypo->Clone();
            TKreditHypoObject& k = m_logik.Kopie();
            klon->SetTilgungsfrei(false);
            klon->DeleteVorfaelligkeit();
            if (k.AnfangstilgungProz == 0)
                klon->AddEvent(4, k.RatenTermin, {}, 0, k.ErsteRateDate, -1, k.VMNRatenTermin);
            double datum = k.VertragAbDate, tilg = k.AnfangstilgungProz, zins = k.NominalZins;
            if (ExecFindZinsByRS(*klon, datum, tilg, k.AnfangsTilgungDEM, zins)) {
                k.AnfangstilgungProz = tilg;
                k.NominalZins = zins;
                m_logik.Kopplung(THypoFormLogik::Feld::NominalZins);
                anzeigen();
                ShowPageByIndex(Grunddaten);
            }
        });
        h->addWidget(EDGetBestZins);
    }
    // The penalty calculator is reached from the overview, where the engine has its plan.
    btnVorfaelligkeit = new QPushButton(QStringLiteral("Vorfälligkeitsrechner..."), w);
    btnVorfaelligkeit->setObjectName(QStringLiteral("btnVorfaelligkeit"));
    connect(btnVorfaelligkeit, &QPushButton::clicked, this, &THypoDarlehenVarForm::vorfaelligkeit);
    h->addWidget(btnVorfaelligkeit);
    h->addStretch();
    g->addLayout(h, r++, 0, 1, 4);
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

QLabel* THypoDarlehenVarForm::Wert(const QString& caption) const
{
    for (const auto& [c, l] : m_werte)
        if (c == caption)
            return l;
    return nullptr;
}

void THypoDarlehenVarForm::LoadBlock(const TKreditHypoObject& block)
{
    m_logik.LoadBlock(block);
    TKreditHypoObject& k = m_logik.Kopie();
    if (m_clearVorf && !m_tilg)
        k.VorfaelligGeb = 0;
    const bool variabel = k.Variabel && !m_tilg;
    if (!m_tilg)
        setWindowTitle(variabel ? QStringLiteral("Hypothekendarlehen (variabel)") : QStringLiteral("Hypothekendarlehen (fest)"));
    LZinsfest->setText(variabel ? QStringLiteral("Laufzeit bis") : QStringLiteral("Zins fest bis"));
    PageControl1->setTabVisible(ZinswechselSeite, variabel || m_tilg);
    FENZB->setVisible(!variabel);
    CBAbloese->setVisible(!variabel);
    if (btZinswaage)
        btZinswaage->setVisible(!variabel);
    if (EDGetBestZins)
        EDGetBestZins->setVisible(!variabel);
    for (QWidget* cap : {static_cast<QWidget*>(EDCAPGebuehrDEM), static_cast<QWidget*>(EDCAPGebuehrProz),
                         static_cast<QWidget*>(CBCAPgebMitFinanz), static_cast<QWidget*>(CBBGebAbschlagCap)})
        if (cap)
            cap->setEnabled(variabel);
    m_sonder->Reset();
    m_zinsModel->Reset();
    m_tilgModel->Reset();
    TeilZ->Raster() = m_logik.Teil;
    TeilZ->Model()->Aktualisieren();
    anzeigen();
}

void THypoDarlehenVarForm::anzeigen()
{
    QScopedValueRollback<bool> guard(m_schreibt, true);
    for (const auto& f : m_anzeige)
        f();
    const TKreditHypoObject& k = m_logik.Kopie();
    ErsteRate->setMinimumDate(alsDatum(m_logik.MinErsteRate()));
    VerrechnungDate->setMinimumDate(alsDatum(m_logik.MinVerrechnung()));
    TilgVerrechnungDate->setMinimumDate(alsDatum(m_logik.MinTilgVerrechnung()));
    DPLfdGebBeginn->setMinimumDate(alsDatum(k.VertragAbDate));
    DPLfdGebBeginn2->setMinimumDate(alsDatum(k.VertragAbDate));
    for (QWidget* w : {static_cast<QWidget*>(TilgVerrechnungDate), static_cast<QWidget*>(CBTMNTermin), static_cast<QWidget*>(CBTilgTermin)})
        w->setEnabled(!k.TilgSofort);
    m_auszahlung->setText(geld(m_logik.Auszahlungsbetrag()));
    m_anfangsrate->setText(geld(m_logik.RateMonat()));
    zustand();
}

void THypoDarlehenVarForm::zustand()
{
    const TKreditHypoObject& k = m_logik.Kopie();
    PageControl1->setTabVisible(TilgwechselSeite, k.AnfangstilgungProz > 0);
    PageControl1->setTabVisible(Ueberblick, k.NominalBetrag > 0);
    btnOk->setEnabled(k.NominalBetrag > 0);
    CalcNomByEffz->setEnabled(k.NominalBetrag > 0 && k.AnfangstilgungProz > 0);
    for (bool zins : {true, false}) {
        TWechselModel* model = zins ? m_zinsModel : m_tilgModel;
        if (!model)
            continue;
        const auto& rows = zins ? m_logik.Zinswechsel : m_logik.Tilgwechsel;
        QTableView* t = zins ? StringGridZinsWechsel : StringGridTilgWechsel;
        const QString text = (zins ? EDZinProz : EDTilgProz)->text().trimmed();
        const double d = text.isEmpty() ? -1 : (zins ? EDZinProz : EDTilgProz)->Zahl();
        const double datum = toDayNumber((zins ? DateTimePickerZins : DateTimePickerTilg)->date());
        const int c = model->FindRowByDate(datum);
        const int sel = t->currentIndex().isValid() ? t->currentIndex().row() : -1;
        const bool selHat = sel >= 0 && sel < static_cast<int>(rows.size());
        (zins ? TransButtonAdd : TransButtonAdd2)->setEnabled(c < 0 && d >= 0);
        (zins ? TransButtonDel : TransButtonDel2)->setEnabled(selHat);
        if (selHat && d >= 0)
            (zins ? TransButtonEdit : TransButtonEdit2)->setEnabled(c < 0 || (datum == rows[sel].Datum && d != rows[sel].Satz));
    }
}

void THypoDarlehenVarForm::ShowPageByIndex(int index)
{
    if (PageControl1->currentIndex() != index)
        PageControl1->setCurrentIndex(index);
}

void THypoDarlehenVarForm::seiteGewechselt(int index)
{
    if (btnLaden)
        btnLaden->hide();
    // The amounts follow the rates after every page change.
    m_logik.SyncFees();
    TKreditHypoObject& k = m_logik.Kopie();
    switch (index) {
    case Teilauszahlungen:
        m_logik.Teil = TeilZ->Raster();
        m_logik.NormalizePayouts();
        TeilZ->Raster() = m_logik.Teil;
        TeilZ->Model()->Aktualisieren();
        TeilZ->SetGridEnabled(k.NominalBetrag > 0);
        TeilZ->Normalisieren();
        break;
    case ZinswechselSeite: {
        // The repayment loan's new rates start at the end of the fixed period.
        const double min = m_tilg ? m_logik.ZinsfestEnde() : k.VertragAbDate;
        for (TWechselZeile& z : m_logik.Zinswechsel)
            z.Datum = std::max(z.Datum, min);
        DateTimePickerZins->setMinimumDate(alsDatum(min));
        m_zinsModel->Reset();
        break;
    }
    case TilgwechselSeite:
        for (TWechselZeile& z : m_logik.Tilgwechsel)
            z.Datum = std::max(z.Datum, k.ErsteRateDate);
        DateTimePickerTilg->setMinimumDate(alsDatum(k.ErsteRateDate));
        m_tilgModel->Reset();
        break;
    case Sondertilgungen:
        m_logik.LimitGridDates();
        m_sonder->Reset();
        break;
    case Ueberblick:
        CalcPreview();
        break;
    default:
        break;
    }
    anzeigen();
}

void THypoDarlehenVarForm::CalcPreview()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_logik.Teil = TeilZ->Raster();
    m_ueberblick = m_logik.CalcPreview();
    TeilZ->Raster() = m_logik.Teil;
    TeilZ->Model()->Aktualisieren();
    m_sonder->Reset();
    QApplication::restoreOverrideCursor();
    const THypoUeberblick& u = m_ueberblick;
    const auto setze = [this](const QString& c, const QString& text) {
        if (QLabel* l = Wert(c))
            l->setText(text);
    };
    setze(QStringLiteral("Ergebnis"), u.Ergebnis);
    setze(QStringLiteral("Nominalbetrag"), geld(u.Nominalbetrag));
    setze(QStringLiteral("Darlehensbetrag"), geld(u.Darlehensbetrag));
    setze(QStringLiteral("Nominalzins"), germanLocale().toString(u.NominalZins, 'f', 5) + QStringLiteral(" %"));
    setze(QStringLiteral("Ges. Auszahlung"), geld(u.Auszahlung));
    setze(QStringLiteral("Restschuld"), geld(u.Restschuld) + QStringLiteral(" am ") + u.RestschuldAm);
    setze(QStringLiteral("Ges. Gebühren"), geld(u.Gebuehren));
    setze(QStringLiteral("Ges. Sonderzahlungen"), geld(u.Sonderzahlungen));
    setze(QStringLiteral("Bereitstellungszinsen"), geld(u.BereitZinsen));
    setze(QStringLiteral("Ges. Aufwand"), geld(u.Aufwand));
    setze(QStringLiteral("Ges. Zinsen"), geld(u.Zinsen));
    setze(QStringLiteral("Laufzeit in Monaten"), germanLocale().toString(u.LaufzeitMonate, 'f', 0));
    setze(QStringLiteral("Anfangsrate/"), geld(u.Anfangsrate) + QStringLiteral(" ") + kIntervalle.value(m_logik.Kopie().RatenTermin));
    setze(QStringLiteral("fest für"), u.FestJahre ? germanLocale().toString(*u.FestJahre, 'f', 1) + QStringLiteral(" Jahre") : QString());
    if (QLabel* cap = findChild<QLabel*>(QStringLiteral("Cap_Rate n. Zinsbindung"))) {
        cap->setText(u.RateNachCaption);
        cap->setVisible(!u.RateNachCaption.isEmpty());
        Wert(QStringLiteral("Rate n. Zinsbindung"))->setVisible(!u.RateNachCaption.isEmpty());
    }
    if (QLabel* cap = findChild<QLabel*>(QStringLiteral("Cap_fest für")))
        cap->setVisible(bool(u.FestJahre));
    setze(QStringLiteral("Rate n. Zinsbindung"), geld(u.RateNach));
    setze(QStringLiteral("Kontoführung"), u.Kontofuehrung);
    setze(QStringLiteral("Barwert"), u.Barwert ? geld(*u.Barwert) : QStringLiteral("–"));
    setze(QStringLiteral("Effektivzins (alt)"), EffZinsText(u.EffZinsAlt));
    setze(QStringLiteral("Effektivzins"), EffZinsText(u.EffZins));
}

void THypoDarlehenVarForm::zeigeFehler(const TEingabeFehler& f)
{
    ErrorString->setText(f.Control);
    if (f.Zeile >= 0) {
        ShowPageByIndex(Sondertilgungen);
        const QModelIndex i = m_sonder->index(f.Zeile, f.Spalte);
        StringGridSonderZahlung->scrollTo(i, QAbstractItemView::PositionAtTop);
        StringGridSonderZahlung->setCurrentIndex(i);
        StringGridSonderZahlung->edit(i);
    } else {
        ShowPageByIndex(Grunddaten);
        if (auto* w = findChild<QWidget*>(f.Control))
            w->setFocus();
    }
    MsgBox(f.Meldung, mtWarning, mbOk);
}

void THypoDarlehenVarForm::ok()
{
    m_logik.Teil = TeilZ->Raster();
    m_logik.NormalizePayouts();
    TeilZ->Raster() = m_logik.Teil;
    TeilZ->Model()->Aktualisieren();
    m_logik.LimitGridDates();
    if (const auto fehler = m_logik.CheckInputs()) {
        zeigeFehler(*fehler);
        return;
    }
    m_logik.StoreTables();
    m_ergebnis = m_logik.Uebergeben();
    accept();
}

void THypoDarlehenVarForm::einlesen()
{
    // The dialog writes into the working copy only; the caller's block is handed nothing before OK.
    m_logik.Teil = TeilZ->Raster();
    m_logik.StoreTables();
    TKreditHypoObject& k = m_logik.Kopie();
    int rc = QDialog::Rejected;
    {
        shell::TStepAside beiseite(this);
        rc = ExecHypoKonditionen(k, this);
    }
    if (rc == QDialog::Accepted) {
        const std::unique_ptr<TKreditBase> stand = k.Clone();
        LoadBlock(static_cast<const TKreditHypoObject&>(*stand));
    }
}

void THypoDarlehenVarForm::vorfaelligkeit()
{
    CalcPreview();
    TKreditHypoObject& k = m_logik.Kopie();
    double datum = k.VorfaelligDate > 0 ? k.VorfaelligDate : todayDayNumber();
    double betrag = k.VorfaelligGeb;
    if (ExecVorfk(*k.Hypo, datum, betrag, this)) {
        k.VorfaelligDate = datum;
        k.VorfaelligGeb = betrag;
        if (betrag != 0)
            k.Abloesung = true;
        anzeigen();
        CalcPreview();
    }
}

void THypoDarlehenVarForm::nominalVerlassen()
{
    const double n = m_logik.Kopie().NominalBetrag;
    if (m_maxBeleihung == 0 || n <= m_maxBeleihung)
        return;
    const QString text = QStringLiteral("Der Betrag überschreitet den Beleihungswert für eine\n\"1A-Hypothek\" des Gebäudes!\n\n"
                                        "Wollen Sie den max. Beleihungswert von:%1\nübernehmen?")
                             .arg(geld(m_maxBeleihung));
    if (MsgBoxConfirm(text, mtConfirmation, mbOk | mbIgnore) == mrOk) {
        m_logik.Kopie().NominalBetrag = m_maxBeleihung;
        m_logik.Kopplung(THypoFormLogik::Feld::NominalBetrag);
        anzeigen();
    }
}

bool THypoDarlehenVarForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        const auto in = [o](QWidget* w) { return w && (o == w || w->isAncestorOf(qobject_cast<QWidget*>(o))); };
        if (in(DPZinsfestschreibung)) {
            laufzeitDialog(TransparentButton3);
            return true;
        }
        if (in(DPZinsfreieMonate)) {
            laufzeitDialog(TransparentButton6);
            return true;
        }
        if (in(EDFreieJahre)) {
            laufzeitDialog(TransparentButton5);
            return true;
        }
    }
    if (o == EDNominalBetrag && e->type() == QEvent::FocusOut)
        nominalVerlassen();
    if (o == this && e->type() == QEvent::KeyPress && !m_tilg) {
        // Enter moves on as Tab does in the mortgage form, except inside the tables' editors.
        auto* k = static_cast<QKeyEvent*>(e);
        QWidget* fokus = QApplication::focusWidget();
        const bool inTabelle = fokus && (StringGridSonderZahlung->isAncestorOf(fokus) || TeilZ->isAncestorOf(fokus));
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !inTabelle && fokus != btnOk && fokus != btnAbbrechen) {
            focusNextChild();
            return true;
        }
    }
    if (o == StringGridSonderZahlung && e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QModelIndex i = StringGridSonderZahlung->currentIndex();
        if ((k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) && i.isValid() && i.row() < static_cast<int>(m_logik.Sonder.size())
            && MsgBoxConfirm(QStringLiteral("Diese Zeile löschen?"), mtConfirmation, mbYesNo) == mrYes) {
            m_sonder->DeleteRow(i.row());
            return true;
        }
    }
    return shell::TPXForm::eventFilter(o, e);
}

// ------------------------------------------------------------------ calculator dialogs

void THypoDarlehenVarForm::laufzeitDialog(QPushButton* knopf)
{
    TKreditHypoObject& k = m_logik.Kopie();
    const double start = k.VertragAbDate;
    if (knopf == TransparentButton5) {
        const int monate = k.TilgFreiMonate;
        double ende = Day360ToDate(DateToDay360(start) + monate * 30);
        const int neu = ExecYearToMonth(monate, ende, start);
        if (neu != monate) {
            m_logik.SyncDates(THypoFormLogik::Datum::FreieMonate, neu);
            k.TilgFreiMonate = static_cast<std::int16_t>(std::clamp(neu, 0, 999));
        }
    } else if (knopf == TransparentButton3) {
        double ende = m_logik.ZinsfestEnde();
        const double vorher = ende;
        ExecYearToMonth(k.Zinsfestschriebung / 30, ende, start);
        if (ende != vorher)
            m_logik.SetZinsfestEnde(ende);
    } else if (knopf == TransparentButton6) {
        double ende = m_logik.ZinsfreiEnde();
        const double vorher = ende;
        ExecYearToMonth(k.BZinsfreieMonate, ende, start);
        if (ende != vorher)
            m_logik.SetZinsfreiEnde(ende);
    }
    anzeigen();
}

void THypoDarlehenVarForm::nominalRechner()
{
    TKreditHypoObject& k = m_logik.Kopie();
    if (m_tilg) {
        // The constant repayment on the amount paid out over the term: the fee counts when it is
        // financed and not deducted.
        if (k.NominalBetrag <= 0) {
            MsgBox(QStringLiteral("Geben Sie zuerst einen Nominalbetrag ein!"), mtWarning, mbOk);
            return;
        }
        const double basis = k.NominalBetrag + (k.KreditgebMitFinanz && !k.KreditGebAbschlag ? k.KreditGebuehrDEM : 0.0);
        const double satz = ExecCalcTilgung(basis, k.AnfangstilgungProz, k.VertragAbDate);
        if (satz != k.AnfangstilgungProz) {
            k.AnfangstilgungProz = satz;
            m_logik.Kopplung(THypoFormLogik::Feld::Anfangstilgung);
        }
        anzeigen();
        return;
    }
    double zins = k.NominalZins;
    double jahr = k.AnfangsTilgungDEM;
    double tilgung = k.AnfangstilgungProz;
    const double betrag = ExecCalcNom(zins, jahr, tilgung);
    if (betrag == -1)
        return;
    k.NominalBetrag = RoundTo2Dec(betrag);
    m_logik.Kopplung(THypoFormLogik::Feld::NominalBetrag);
    k.NominalZins = zins;
    m_logik.Kopplung(THypoFormLogik::Feld::NominalZins);
    // The repayment follows the instalment through the coupling.
    m_logik.SetRateMonat(jahr / 12.0);
    m_logik.Kopplung(THypoFormLogik::Feld::RateMonat);
    anzeigen();
}

void THypoDarlehenVarForm::nominalAusEffektiv()
{
    TKreditHypoObject& k = m_logik.Kopie();
    if (k.NominalBetrag <= 0 || k.AnfangstilgungProz <= 0)
        return;
    m_logik.Teil = TeilZ->Raster();
    CalcPreview();
    const double zins = ExecCalcNomByEffz(*k.Hypo);
    if (zins == -1)
        return;
    k.NominalZins = zins;
    m_logik.Kopplung(THypoFormLogik::Feld::NominalZins);
    anzeigen();
}

void THypoDarlehenVarForm::bereitstellungszinsen()
{
    const TKreditHypoObject& k = m_logik.Kopie();
    m_logik.Teil = TeilZ->Raster();
    m_logik.NormalizePayouts();
    TeilZ->Raster() = m_logik.Teil;
    TeilZ->Model()->Aktualisieren();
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

void THypoDarlehenVarForm::zinsdetails()
{
    if (!PanelInfos)
        return;
    const int breite = PanelInfos->width();
    const bool oeffnen = PanelInfos->isHidden();
    // The window grows to the left and right alike, and shrinks back the same way; the target is
    // taken first, since showing the panel lets the layout widen the window on its own.
    const int ziel = width() + (oeffnen ? breite : -breite);
    const QPoint ort(x() + (oeffnen ? -breite / 2 : breite / 2), y());
    PanelInfos->setVisible(oeffnen);
    layout()->activate();
    resize(ziel, height());
    move(ort);
}

// ------------------------------------------------------------------ runners

namespace {

bool ausfuehren(bool tilg, std::unique_ptr<TKreditHypoObject>& block, bool clearVorf, double maxBeleihung, QWidget* parent)
{
    if (!block)
        return false;
    QString altTopic, altPage;
    const QString hilfe = tilg ? QStringLiteral("Tilgungsdarlehen.htm")
                               : (block->Variabel ? QStringLiteral("Variabler_Zinssatz.htm") : QStringLiteral("Hypothek_mit_Zinsfestschreibung.htm"));
    altPage = SetFinanzHelpPage(hilfe);
    altTopic = SetFinanzHelpTopic(hilfe);
    THypoDarlehenVarForm f(tilg, parent);
    f.SetClearVorfaelligkeit(clearVorf);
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

} // namespace

bool ExecHypoDarlehenVar(std::unique_ptr<TKreditHypoObject>& block, bool, bool clearVorfaelligkeit, double maxBeleihung, QWidget* parent)
{
    return ausfuehren(false, block, clearVorfaelligkeit, maxBeleihung, parent);
}

bool ExecHypoTilgung(std::unique_ptr<TKreditHypoObject>& block, bool, bool, double maxBeleihung, QWidget* parent)
{
    return ausfuehren(true, block, false, maxBeleihung, parent);
}

void InstallHypoFormulare()
{
    shell::TShellDienste& d = shell::ShellDienste();
    d.ExecHypoDarlehenVar = [](std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clear, double max) {
        return ExecHypoDarlehenVar(block, plan, clear, max, QApplication::activeWindow());
    };
    d.ExecHypoTilgung = [](std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clear, double max) {
        return ExecHypoTilgung(block, plan, clear, max, QApplication::activeWindow());
    };
}

bool HypoFormulareInstalliert()
{
    const shell::TShellDienste& d = shell::ShellDienste();
    return bool(d.ExecHypoDarlehenVar) && bool(d.ExecHypoTilgung);
}

} // namespace px
