/*
 * Runs the input dialog for two kinds of mortgage loan, a mortgage with fixed or variable rate and
 * a repayment loan, which share one form class told apart by m_tilg. LoadBlock() puts a loan into
 * m_logik, whose Kopie() is the working copy. Input handlers write into that copy, run a coupling
 * step where other values depend on the input, and call anzeigen() to refresh the widgets. While
 * anzeigen() writes, m_schreibt is set, so that handlers listening to plain change signals ignore
 * the form's own writes. Opening the overview page runs CalcPreview(), and ok() checks the input,
 * stores the tables and hands over the result. The table models work directly on m_logik's
 * vectors, so a change made outside a model must be followed by its Reset().
 */
#include "financing/calculators/forms/frmHypothek.h"
#include "platform/Clock.h"
#include "financing/calculators/defaults/frmLoadKredits.h"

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

QString zahl2(double v) { return germanLocale().toString(v, 'f', 2); }

// The view is owned by its parent widget. It does not take ownership of the model, which therefore
// needs an owner of its own; the callers in this form pass models whose parent is the form.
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
    // Column 1 gets a combo box, while the other columns keep Qt's standard editor for the type
    // that data() returns under EditRole: a spin box for the integer count, a date editor for the
    // start. Changing those return types therefore changes the editors as well.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& index) const override
    {
        if (index.column() != 1)
            return QStyledItemDelegate::createEditor(parent, o, index);
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("ComboBoxPeriode"));
        c->addItems(TSonderModel::Perioden());
        return c;
    }
    // The edit value is the position in the list. A row that does not exist yet returns an invalid
    // QVariant, which toInt() turns into 0, so the box opens on the first entry.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor))
            c->setCurrentIndex(std::max(0, index.data(Qt::EditRole).toInt()));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    // Writes the list position, not the text, because the model stores the period as a number and
    // checks its range itself.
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

// The position in this list is the value stored in Periode: 0 is monthly, 4 is yearly. A
// reordering would change the meaning of stored rows, and an added entry also needs the bounds in
// data() and setData() raised, which accept 0 to 4.
QStringList TSonderModel::Perioden()
{
    return {QStringLiteral("monatlich"), QStringLiteral("alle zwei Monate"), QStringLiteral("vierteljärlich"),
            QStringLiteral("halbjährlich"), QStringLiteral("jährlich")};
}

// Shows at least 14 rows, and one empty row below the data for the next entry: 3 stored rows give
// 14, 14 stored rows give 15. setData() repeats this arithmetic for its insert notice, so both
// must change together.
int TSonderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(14, static_cast<int>(m_rows.size()) + 1);
}
int TSonderModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant TSonderModel::data(const QModelIndex& index, int role) const
{
    // Rows past the vector are the empty ones that rowCount() adds for display; they have no data
    // and must not reach the vector access below.
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size()))
        return {};
    const TSonderZeile& s = m_rows[index.row()];
    // Editors start from usable defaults where the cell is still unset: a count of 1, the first
    // period and today's date. These are suggestions for the editor and are stored only when it
    // commits.
    if (role == Qt::EditRole) {
        switch (index.column()) {
        case 0:
            return s.Anzahl.value_or(1);
        case 1:
            return s.Periode.value_or(0);
        case 2:
            return s.Betrag;
        case 3:
            return s.Beginn > 0 ? DarlehenDatum(s.Beginn) : platform::now().date();
        default:
            return s.Kommentar;
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    QString text;
    switch (index.column()) {
    case 0:
        text = s.Anzahl ? QString::number(*s.Anzahl) : QString();
        break;
    case 1:
        // The range check guards the list access, since a period loaded from a block has not
        // passed through the clamp in setData(). A value outside 0 to 4 shows as an empty cell.
        text = s.Periode && *s.Periode >= 0 && *s.Periode < 5 ? Perioden().at(*s.Periode) : QString();
        break;
    case 2:
        text = s.Betrag > 0 ? (zahl2(s.Betrag) + FinanzSettings().WaehrungsText()).left(50) : QString();
        break;
    case 3:
        text = s.Beginn > 0 ? formatDate(s.Beginn) : QString();
        break;
    default:
        text = s.Kommentar;
        break;
    }
    // An empty cell of a typed row reads as one of the empty rows below it.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant TSonderModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || o != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, o, role);
    static const char* const k[] = {"Anzahl", "Periode", "Betrag", "Beginn", "Bemerkung"};
    return section >= 0 && section < 5 ? QString::fromUtf8(k[section]) : QString();
}

// Rows are filled from top to bottom without gaps: a row opens for editing once the one above has
// a count, a period, an amount above 0 and a start date. The remark is optional. The first row is
// open from the start, and with 2 stored rows, row 2 may open but row 3 may not.
bool TSonderModel::CanEditRow(int row) const
{
    if (row == 0)
        return true;
    // Keeps row - 1 inside the vector for the access below. The row directly after the last stored
    // one passes, as that is where a new entry is typed.
    if (row > static_cast<int>(m_rows.size()))
        return false;
    const TSonderZeile& oben = m_rows[row - 1];
    return oben.Anzahl && oben.Periode && oben.Betrag > 0 && oben.Beginn > 0;
}

// Ties the view to the same rule that setData() checks, so no editor opens on a cell whose value
// would then be refused.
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
    // CanEditRow() has limited the row to the vector's size, so this branch appends exactly one
    // row.
    if (index.row() >= static_cast<int>(m_rows.size())) {
        // The view already shows empty rows up to its minimum: only rows beyond them are new.
        const int vorher = rowCount();
        // The row count after the append, as rowCount() will report it: the new size is row + 1,
        // plus one empty row. Typing in row 5 leaves the count at 14 and nothing is announced;
        // typing in row 13 raises it from 14 to 15, so row 14 is announced as inserted.
        const int nachher = std::max(vorher, index.row() + 2);
        if (nachher > vorher)
            beginInsertRows({}, vorher, nachher - 1);
        // The resize has to lie between the begin and end calls, because the view may ask for the
        // row count as soon as the insertion ends.
        m_rows.resize(index.row() + 1);
        if (nachher > vorher)
            endInsertRows();
    }
    TSonderZeile& s = m_rows[index.row()];
    switch (index.column()) {
    case 0:
        // A count of 0 or less, or text that is no number, clears the field. The row then counts
        // as incomplete and the row below stays closed.
        s.Anzahl = value.toInt() > 0 ? std::optional<int>(value.toInt()) : std::nullopt;
        break;
    case 1:
        s.Periode = std::clamp(value.toInt(), 0, 4);
        break;
    case 2:
        // A negative amount becomes 0, which displays as an empty cell and leaves the row
        // incomplete.
        s.Betrag = std::max(0.0, value.toDouble());
        break;
    case 3:
        // The standard date editor delivers a QDate, which is converted to the day number the loan
        // uses. Other values are taken as a day number already.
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
    // The defaults above may have filled other cells of the row, so the whole row is reported and
    // not just the edited cell.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), 4));
    return true;
}

// Indexes beyond the stored rows are ignored. A full reset is used because the visible row count
// often stays at its minimum of 14 when a row goes, so a row removal notice would not match
// rowCount().
void TSonderModel::DeleteRow(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    beginResetModel();
    m_rows.erase(m_rows.begin() + row);
    endResetModel();
}

// For callers that have changed the vector from outside, such as after loading a block or limiting
// the dates. The reset drops the view's selection and makes earlier indexes useless.
void TSonderModel::Reset()
{
    beginResetModel();
    endResetModel();
}

// ------------------------------------------------------------------ change tables

TWechselModel::TWechselModel(std::vector<TWechselZeile>& rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows) {}

// Fills up to 10 rows for looks, without the extra empty row of the special repayments: new
// entries here come from the fields below the table and not from typing in it.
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

// Besides refreshing the view this puts the rows in date order, so vector positions may change and
// a remembered row must be looked up again. The sort is stable: two rows with the same date keep
// the order they were entered in.
void TWechselModel::Reset()
{
    beginResetModel();
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const TWechselZeile& a, const TWechselZeile& b) { return a.Datum < b.Datum; });
    endResetModel();
}

// Returns the first row with exactly this day number, or -1. The doubles are compared without
// tolerance, so a value with a fraction of a day would not match a whole one.
int TWechselModel::FindRowByDate(double date) const
{
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i)
        if (m_rows[i].Datum == date)
            return i;
    return -1;
}

// ------------------------------------------------------------------ the form

THypoDarlehenVarForm::THypoDarlehenVarForm(bool tilgungsdarlehen, QWidget* parent)
    : THypoFormBasis(tilgungsdarlehen ? QStringLiteral("HypoTilgungForm") : QStringLiteral("HypoDarlehenVarForm"), parent, tilgungsdarlehen),
      m_tilg(tilgungsdarlehen)
{
    // For the mortgage this title is provisional, as LoadBlock() sets it again once it knows
    // whether the rate is fixed or variable.
    setWindowTitle(m_tilg ? QStringLiteral("Tilgungsdarlehen") : QStringLiteral("Hypothekendarlehen (variabel)"));
    aufbauen();
    // The form filters its own events too, so that eventFilter() sees them in the same place as
    // those of the fields it is installed on.
    installEventFilter(this);
}

THypoDarlehenVarForm::~THypoDarlehenVarForm() = default;

// Builds the widgets once, before a loan is loaded. The builders also add refresh steps to
// m_anzeige, which carry values from the working copy to the widgets, so nothing useful is shown
// until LoadBlock() has run.
void THypoDarlehenVarForm::aufbauen()
{
    auto* lay = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order of the addTab() calls must match the page constants such as Grunddaten,
    // ZinswechselSeite and Ueberblick, because the code addresses tabs by index. Pages are hidden
    // and not left out, so the indexes are the same for both loan types.
    PageControl1->addTab(seiteGrunddaten(), QStringLiteral("Grunddaten"));
    PageControl1->addTab(seiteKonto(), QStringLiteral("Kontoführung"));
    PageControl1->addTab(seiteGebuehren(), QStringLiteral("Gebühren"));
    PageControl1->addTab(seiteSondergebuehren(), QStringLiteral("Sondergebühren"));
    PageControl1->addTab(teilauszahlungsSeite(QStringLiteral("Wenn Sie Teilauszahlungen Ihres Kredits vereinbaren, können Sie deren Beträge bzw. "
                                                             "prozentuale Anteile in die Tabelle eintragen."),
                                              m_tilg ? 2 : 3, [this] { return m_logik.Kopie().VertragAbDate; }, [this] { zinsfreiDialog(); },
                                              [this] {
                                                  tabelleHolen();
                                                  hypoBereitstellungszinsen();
                                              }),
                         QStringLiteral("Teilauszahlungen"));
    PageControl1->addTab(seiteSondertilgungen(), QStringLiteral("Sondertilgungen"));
    PageControl1->addTab(m_tabZinswechsel = seiteWechsel(true), QStringLiteral("Zinswechsel"));
    PageControl1->addTab(m_tabTilgwechsel = seiteWechsel(false), QStringLiteral("Tilgungswechsel"));
    PageControl1->addTab(m_tabUeberblick = seiteUeberblick(), QStringLiteral("Überblick"));
    // Connected after the pages are added, since adding the first tab already changes the current
    // index. seiteGewechselt() would then run into widgets that do not exist yet, such as the OK
    // button used by zustand().
    connect(PageControl1, &QTabWidget::currentChanged, this, &THypoDarlehenVarForm::seiteGewechselt);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(PageControl1, 1);
    // The conditions panel belongs to the mortgage alone. In the repayment loan PanelInfos and
    // Info1Memo are not created, hence the check in zinsdetails().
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
        // textChanged also fires for setPlainText(), so the flag separates typing from the form's
        // own writing. The stored text is cut at 32000 characters.
        connect(Info1Memo, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_schreibt)
                m_logik.Kopie().Infos = Info1Memo->toPlainText().left(32000);
        });
        // Writes only when the text differs, because setPlainText() puts the cursor back to the
        // start and clears the undo history. If the stored text was cut, the next refresh brings
        // the field in line with it.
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
        // The cast down to TKreditHypoObject is unchecked, so the button must deliver blocks of
        // that type. A loaded template goes through LoadBlock() like a loan from the caller and
        // replaces the working copy.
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
    okAbbrechen(fuss, m_tilg ? QStringLiteral("&OK") : QStringLiteral("&Ok"), m_tilg ? QStringLiteral("&Abbrechen") : QStringLiteral("A&bbrechen"),
                [this] { ok(); });
    lay->addLayout(fuss);
    GroesseFuerReiter(this, PageControl1, 760, 540);
}

QWidget* THypoDarlehenVarForm::seiteGrunddaten()
{
    using F = THypoFormLogik::Feld;
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    TFormZeilen zeile{w, g};
    ComboBox1 = kopfZeilen(zeile, 50);

    // The Feld value handed to these helpers names the input that changed, so that the coupling
    // knows which values are to follow it.
    EDNominalBetrag = zahl(QStringLiteral("EDNominalBetrag"), 12, 2, &TKreditHypoObject::NominalBetrag, F::NominalBetrag);
    EDNominalBetrag->installEventFilter(this);
    const auto knopf = [this, w](const char* name, const QString& hinweis) { return werkzeug(w, QLatin1String(name), hinweis); };
    // One button with two jobs: in the repayment loan it sits in the repayment row and computes
    // the rate, in the mortgage it sits beside the nominal amount. nominalRechner() branches on
    // m_tilg in the same way.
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
    // Built by hand and not with zahl(), because the monthly instalment goes through
    // SetRateMonat() and RateMonat(), while the loan itself holds a yearly amount. An empty field
    // counts as 0.
    connect(EDAnfangsTilgungDEM, &QLineEdit::textChanged, this, [this] {
        if (m_schreibt)
            return;
        m_logik.SetRateMonat(EDAnfangsTilgungDEM->text().trimmed().isEmpty() ? 0.0 : EDAnfangsTilgungDEM->Zahl());
        // The coupling must follow SetRateMonat(), as it adjusts the other values to the
        // instalment just stored; anzeigen() then shows the result.
        m_logik.Kopplung(THypoFormLogik::Feld::RateMonat);
        anzeigen();
    });
    // A negative repayment rate is raised to 0 when the entry is finished and not on each
    // keystroke: typing 1500 passes through 1, 15 and 150, amounts that may not even cover the
    // interest.
    connect(EDAnfangsTilgungDEM, &QLineEdit::editingFinished, this, [this] {
        if (m_logik.Kopie().AnfangstilgungProz < 0) {
            m_logik.Kopie().AnfangstilgungProz = 0;
            m_logik.Kopplung(THypoFormLogik::Feld::Anfangstilgung);
            anzeigen();
        }
    });
    // While the field has the focus its text is left alone. Otherwise each keystroke would come
    // back formatted with two decimals and disturb the typing.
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
    // The helper serves here to create the date field only. The end of the fixed period is no
    // plain date member of the loan, so no member and no Datum value are passed.
    DPZinsfestschreibung = datum(QStringLiteral("DPZinsfestschreibung"), nullptr, std::nullopt);
    // Removes the helper's connections from this signal to the form. It must stand before the
    // connect below, since it would otherwise cut that one as well.
    disconnect(DPZinsfestschreibung, &QDateEdit::dateChanged, this, nullptr);
    // The date goes through SetZinsfestEnde(), which translates it into the loan's own value. The
    // guard is needed because dateChanged also fires when the refresh sets the date or its
    // minimum.
    connect(DPZinsfestschreibung, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (m_schreibt)
            return;
        m_logik.SetZinsfestEnde(toDayNumber(d));
        anzeigen();
    });
    // The minimum comes first: setDate() is bounded by the current minimum, so when a loan with an
    // earlier contract date is loaded, the old limit would otherwise hold the date back.
    m_anzeige.push_back([this] {
        DPZinsfestschreibung->setMinimumDate(DarlehenDatum(m_logik.Kopie().VertragAbDate));
        DPZinsfestschreibung->setDate(DarlehenDatum(m_logik.ZinsfestEnde()));
    });
    LZinsfest = new QLabel(QStringLiteral("Zins fest bis"), w);
    TransparentButton3 = knopf("TransparentButton3", QStringLiteral("Laufzeit in Monaten"));
    connect(TransparentButton3, &QPushButton::clicked, this, [this] { laufzeitDialog(TransparentButton3); });
    // A double click lands on the line edit inside the date field and not on the QDateEdit, so the
    // event filter has to sit on the inner widget.
    if (QLineEdit* e = DPZinsfestschreibung->findChild<QLineEdit*>())
        e->installEventFilter(this);
    g->addWidget(LZinsfest, zeile.Zeile, 0);
    g->addWidget(DPZinsfestschreibung, zeile.Zeile, 1);
    // The row number is advanced in the last of the three calls, so that label, field and button
    // share one grid row.
    g->addWidget(TransparentButton3, zeile.Zeile++, 3);
    FENZB = zahl(QStringLiteral("FENZB"), 2, 5, &TKreditHypoObject::ZinsNachFest);
    // The row's caption and unit go with the field when a variable rate hides it.
    LFENZB = new QLabel(QStringLiteral("Zins nach Zinsbindung"), w);
    FENZBEinheit = new QLabel(QStringLiteral("%"), w);
    g->addWidget(LFENZB, zeile.Zeile, 0);
    g->addWidget(FENZB, zeile.Zeile, 1);
    g->addWidget(FENZBEinheit, zeile.Zeile++, 2);
    CBAbloese = new QCheckBox(QStringLiteral("Ablösung nach Zinsbindung"), w);
    CBAbloese->setObjectName(QStringLiteral("CBAbloese"));
    // clicked fires for the user's action and not for setChecked(), so no m_schreibt check is
    // needed. Unticking also clears the VorfaelligGeb amount; a leftover amount would keep the
    // box's caption on "Umschuldung".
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
    g->addWidget(CBAbloese, zeile.Zeile++, 1, 1, 3);

    auto* knoepfe = new QHBoxLayout;
    // The buttons for current conditions and the critical rate exist in the mortgage only.
    // LoadBlock() therefore tests btZinswaage before using it.
    if (!m_tilg) {
        btnEinlesen = new QPushButton(QStringLiteral("Aktuelle Zinskonditionen einlesen..."), w);
        btnEinlesen->setObjectName(QStringLiteral("btnEinlesen"));
        connect(btnEinlesen, &QPushButton::clicked, this, &THypoDarlehenVarForm::einlesen);
        knoepfe->addWidget(btnEinlesen);
        btZinswaage = new QPushButton(QStringLiteral("Kritischer Zins"), w);
        btZinswaage->setObjectName(QStringLiteral("btZinswaage"));
        connect(btZinswaage, &QPushButton::clicked, this, &THypoDarlehenVarForm::kritischerZins);
        knoepfe->addWidget(btZinswaage);
    }
    auto* raten = new QPushButton(QStringLiteral("Rate berechnen..."), w);
    raten->setObjectName(QStringLiteral("BitBtn2"));
    connect(raten, &QPushButton::clicked, this, [this] {
        const TKreditHypoObject& k = m_logik.Kopie();
        // ExecRatenCalc() works with the yearly instalment, the unit of AnfangsTilgungDEM. A
        // result of 0 or less, or an unchanged one, leaves the loan as it is.
        const double jahr = ExecRatenCalc(k.AnfangsTilgungDEM, m_logik.ZinsAnteilRate());
        if (jahr > 0 && jahr != k.AnfangsTilgungDEM) {
            m_logik.Kopie().AnfangsTilgungDEM = jahr;
            // The new yearly amount is treated like a typed instalment: the other values follow
            // it.
            m_logik.Kopplung(THypoFormLogik::Feld::RateMonat);
            anzeigen();
        }
    });
    knoepfe->addWidget(raten);
    knoepfe->addStretch();
    g->addLayout(knoepfe, zeile.Zeile++, 0, 1, 4);
    g->setRowStretch(zeile.Zeile, 1);
    return w;
}

// Four groups: repayment booking, payments, interest booking and details. The lists of a group
// pass the same Datum value as its date field, so date, day and interval are matched together; the
// first instalment is the exception, with one value for its date and another for its lists.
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
    // anzeigen() disables this date and its two lists while "Sofort" is ticked, and gives the date
    // its lower limit from m_logik.
    TilgVerrechnungDate = datum(QStringLiteral("TilgVerrechnungDate"), &TKreditHypoObject::TilgVerrechDate, D::TilgVerrechnung);
    CBTMNTermin = liste(QStringLiteral("CBTMNTermin"), kDarlehenTermine, &TKreditHypoObject::TMNTermin, D::TilgVerrechnung);
    CBTilgTermin = liste(QStringLiteral("CBTilgTermin"), kHypoIntervalle, &TKreditHypoObject::TilgTermin, D::TilgVerrechnung);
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
    CBVMNRatenTermin = liste(QStringLiteral("CBVMNRatenTermin"), kDarlehenTermine, &TKreditHypoObject::VMNRatenTermin, D::RatenTermin);
    CBRatenTermin = liste(QStringLiteral("CBRatenTermin"), kHypoIntervalle, &TKreditHypoObject::RatenTermin, D::RatenTermin);
    EDFreieJahre = new QLineEdit(w);
    EDFreieJahre->setObjectName(QStringLiteral("EDFreieJahre"));
    EDFreieJahre->setMaxLength(3);
    // The mask accepts up to three digits, so the value lies between 0 and 999 and fits the 16-bit
    // field.
    EDFreieJahre->setInputMask(QStringLiteral("000"));
    // Despite its name the field holds months. textEdited reacts to typing alone, so the refresh
    // below cannot trigger it. Text that yields no number, such as an emptied field, counts as 1
    // month.
    connect(EDFreieJahre, &QLineEdit::textEdited, this, [this](const QString& t) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        // The dates are matched to the new number of months first. The assignment after it makes
        // sure the typed value is the one that stays in the loan.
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
    // Lets a double click in the field open the same dialog as the button beside it.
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
    CBVMNTermin = liste(QStringLiteral("CBVMNTermin"), kDarlehenTermine, &TKreditHypoObject::VMNTermin, D::Verrechnung);
    CBTermin = liste(QStringLiteral("CBTermin"), kHypoIntervalle, &TKreditHypoObject::Termin, D::Verrechnung);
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
        // Position 1 means the interest is added to the loan, position 0 that it is paid.
        // activated fires on the user's choice alone, so the refresh does not write back.
        connect(cbZinsKumulu, &QComboBox::activated, this, [this](int i) { m_logik.Kopie().ZinsKumulu = i == 1; });
        m_anzeige.push_back([this] { cbZinsKumulu->setCurrentIndex(m_logik.Kopie().ZinsKumulu ? 1 : 0); });
        g->addWidget(new QLabel(QStringLiteral("Zinsen bis Tilgungsbeginn "), w), 1, 0);
        g->addWidget(cbZinsKumulu, 1, 1);
    }

    g = gruppe(QStringLiteral(" Details "));
    rgUsance = new QComboBox(w);
    rgUsance->setObjectName(QStringLiteral("rgUsance"));
    // The position in this list is stored as Usance without translation, so the entries must keep
    // their order.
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
        // As with the day count, the list position itself is what HoeheErsteRate stores.
        cbFirstRate->addItems({QStringLiteral("volle Höhe"), QStringLiteral("zinsanteilig"), QStringLiteral("anteilig")});
        connect(cbFirstRate, &QComboBox::activated, this, [this](int i) { m_logik.Kopie().HoeheErsteRate = i; });
        m_anzeige.push_back([this] { cbFirstRate->setCurrentIndex(m_logik.Kopie().HoeheErsteRate); });
        CBRateRS1 = new QRadioButton(QStringLiteral("gemäß Restschuld"), w);
        CBRateRS1->setObjectName(QStringLiteral("CBRateRS1"));
        CBRateRS2 = new QRadioButton(QStringLiteral("gemäß Nominalbetrag"), w);
        CBRateRS2->setObjectName(QStringLiteral("CBRateRS2"));
        connect(CBRateRS1, &QRadioButton::clicked, this, [this] { m_logik.Kopie().RateRestschuld = true; });
        connect(CBRateRS2, &QRadioButton::clicked, this, [this] { m_logik.Kopie().RateRestschuld = false; });
        // Checking one button is enough: radio buttons with the same parent exclude each other, so
        // Qt releases the other one.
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

// The cap fields are requested for the mortgage only, which is why LoadBlock() tests their
// pointers for null. The percentage of the loan fee takes 5 decimals there and 2 in the repayment
// loan.
QWidget* THypoDarlehenVarForm::seiteGebuehren()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    TGebuehrenSeitenArt art;
    art.KreditProzentNachkomma = m_tilg ? 2 : 5;
    art.Cap = !m_tilg;
    int r = gebuehrenSeite(w, g, art);
    m_anfangsrate = wertZeile(w, g, r, QStringLiteral("Anfangsrate"), QStringLiteral("LAnfangsrate"));
    g->setRowStretch(r, 1);
    return w;
}

QWidget* THypoDarlehenVarForm::seiteSondergebuehren()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = sondergebuehrenSeite(w, g, QStringLiteral("Zuschlag auf Darlehensbetrag"));
    g->setRowStretch(r, 1);
    return w;
}

QWidget* THypoDarlehenVarForm::seiteSondertilgungen()
{
    QWidget* w = nullptr;
    QVBoxLayout* v = textSeite(w, QStringLiteral("Um ein Darlehen zu tilgen, können Sie je nach Vereinbarung mit Ihrem Kreditinstitut neben "
                                                 "Ihren regelmäßigen Raten Sondertilgungen einbringen. Wie oft Sie in welchen Abständen "
                                                 "einen festen Betrag ab Starttermin einzahlen möchten, geben Sie bitte ein."));
    // The model edits m_logik.Sonder in place, so typed special repayments reach the logic without
    // a copying step.
    m_sonder = new TSonderModel(m_logik.Sonder, this);
    StringGridSonderZahlung = tabelle(w, QStringLiteral("StringGridSonderZahlung"), m_sonder);
    // The delegate supplies the period list in column 1. A view does not own its delegate, so the
    // table is given as its parent to have it deleted along with the table.
    StringGridSonderZahlung->setItemDelegate(new TPeriodeDelegate(StringGridSonderZahlung));
    StringGridSonderZahlung->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Needed for deleting a row with Delete or Backspace, which eventFilter() handles when the key
    // is released.
    StringGridSonderZahlung->installEventFilter(this);
    v->addWidget(StringGridSonderZahlung, 1);
    return w;
}

// Builds the interest and the repayment page from one template; zins selects the texts, the vector
// and the members that receive the widgets. Other methods use the same flag to choose between the
// two sets.
QWidget* THypoDarlehenVarForm::seiteWechsel(bool zins)
{
    QWidget* w = nullptr;
    QVBoxLayout* v = textSeite(w, zins ? QStringLiteral("Bei Hypotheken mit variablem Zins passt der Kreditgeber den Zinssatz zu bestimmten "
                                                        "Zeiten, abhängig vom Kapitalmarkt, neu an. Termine und neuen Zinssatz können Sie "
                                                        "eingeben und danach auf Hinzufügen klicken.")
                                       : QStringLiteral("Bei Hypotheken können Sie den Tilgungssatz zu bestimmten Zeiten, abhängig vom "
                                                        "Kreditgeber, neu anpassen. Termine und neuen Tilgungssatz können Sie eingeben und "
                                                        "danach auf Hinzufügen klicken."));
    v->addWidget(new QLabel(zins ? QStringLiteral("Zinsstaffel") : QStringLiteral("Tilgungsstaffel"), w));
    auto* model = new TWechselModel(zins ? m_logik.Zinswechsel : m_logik.Tilgwechsel, this);
    auto* t = tabelle(w, zins ? QStringLiteral("StringGridZinsWechsel") : QStringLiteral("StringGridTilgWechsel"), model);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The cells are read-only. Entries are made in the fields below and go through wechselKnopf(),
    // which keeps the rows sorted.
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
    // The suffix keeps the button names of the two pages apart, so findChild() can tell them from
    // each other.
    const QString s = zins ? QString() : QStringLiteral("2");
    auto* add = new QPushButton(QStringLiteral("&Hinzufügen"), w);
    add->setObjectName(QStringLiteral("_TransButtonAdd") + s);
    auto* edit = new QPushButton(QStringLiteral("&Ändern"), w);
    edit->setObjectName(QStringLiteral("_TransButtonEdit") + s);
    auto* del = new QPushButton(QStringLiteral("&Löschen"), w);
    del->setObjectName(QStringLiteral("_TransButtonDel") + s);
    for (QPushButton* b : {add, edit, del}) {
        // The buttons start disabled; zustand() releases them according to date, rate and
        // selection.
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
    // The number passed to wechselKnopf() stands for the action: 0 adds, 1 changes, 2 deletes.
    connect(add, &QPushButton::clicked, this, [this, zins] { wechselKnopf(zins, 0); });
    connect(edit, &QPushButton::clicked, this, [this, zins] { wechselKnopf(zins, 1); });
    connect(del, &QPushButton::clicked, this, [this, zins] { wechselKnopf(zins, 2); });
    // A click copies the row into the entry fields, so a change starts from the existing values. A
    // click on an empty row sets the rate to 0 and keeps the date.
    connect(t, &QTableView::clicked, this, [this, zins, d, e](const QModelIndex& i) {
        const auto& rows = zins ? m_logik.Zinswechsel : m_logik.Tilgwechsel;
        if (i.row() < static_cast<int>(rows.size())) {
            d->setDate(DarlehenDatum(rows[i.row()].Datum));
            e->setText(germanLocale().toString(rows[i.row()].Satz, 'f', 5));
        } else {
            e->setText(QStringLiteral("0,00"));
        }
        // Called directly as well, because the fields send no change signal when the clicked row
        // holds the values they already show, although the selection is a different one.
        zustand();
    });
    connect(d, &QDateEdit::dateChanged, this, &THypoDarlehenVarForm::zustand);
    connect(e, &QLineEdit::textChanged, this, &THypoDarlehenVarForm::zustand);
    return w;
}

// Carries out one button of a change page on m_logik's vector. Change and delete do nothing to the
// rows without a selected stored row, and adding relies on zustand() having released the button
// only for a date not yet in the table.
void THypoDarlehenVarForm::wechselKnopf(bool zins, int knopf)
{
    auto& rows = zins ? m_logik.Zinswechsel : m_logik.Tilgwechsel;
    TWechselModel* model = zins ? m_zinsModel : m_tilgModel;
    QTableView* t = zins ? StringGridZinsWechsel : StringGridTilgWechsel;
    const double datum = toDayNumber((zins ? DateTimePickerZins : DateTimePickerTilg)->date());
    const double satz = (zins ? EDZinProz : EDTilgProz)->Zahl();
    // Read before the reset below, which clears the selection.
    const int sel = t->currentIndex().isValid() ? t->currentIndex().row() : -1;
    if (knopf == 0) {
        rows.push_back({datum, satz});
    } else if (knopf == 1 && sel >= 0 && sel < static_cast<int>(rows.size())) {
        rows[sel] = {datum, satz};
    } else if (knopf == 2 && sel >= 0 && sel < static_cast<int>(rows.size())) {
        rows.erase(rows.begin() + sel);
    }
    // Sorts the rows and redraws them, so from here on sel may no longer point to the edited row.
    model->Reset();
    // After a deletion the selection stays at the same position or moves to the new last row:
    // deleting row 2 of 0 to 2 gives min(2, 1) = 1, deleting the sole row gives -1 and no
    // selection. After adding or changing, the row is found by its date, since sorting may have
    // moved it.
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
    ergebnisZeile(w, g, r++, QStringLiteral("LErgebnis"), QStringLiteral("Ergebnis"));
    // These captions also serve as keys: CalcPreview() finds values and labels through texts such
    // as "fest für" and "Rate n. Zinsbindung". A caption changed here must be changed there too.
    r = werteRaster(w, g, r,
                    {QStringLiteral("Nominalbetrag"), QStringLiteral("Darlehensbetrag"), QStringLiteral("Nominalzins"), QStringLiteral("Ges. Auszahlung"),
                     QStringLiteral("Restschuld"), QStringLiteral("Ges. Gebühren"), QStringLiteral("Ges. Sonderzahlungen"),
                     QStringLiteral("Bereitstellungszinsen")},
                    {QStringLiteral("Ges. Aufwand"), QStringLiteral("Ges. Zinsen"), QStringLiteral("Laufzeit in Monaten"), QStringLiteral("Anfangsrate/"),
                     QStringLiteral("fest für"), QStringLiteral("Rate n. Zinsbindung"), QStringLiteral("Kontoführung"), QStringLiteral("Barwert"),
                     QStringLiteral("Effektivzins (alt)"), QStringLiteral("Effektivzins")},
                    true);
    auto* h = new QHBoxLayout;
    TransparentButton2 = new QPushButton(QStringLiteral("Tilgung / Laufzeit berechnen..."), w);
    TransparentButton2->setObjectName(QStringLiteral("TransparentButton2"));
    connect(TransparentButton2, &QPushButton::clicked, this, [this] {
        // The search runs on a clone, so its events and trial values do not touch the plan in the
        // working copy.
        std::unique_ptr<THypo> klon = m_logik.Kopie().Hypo->Clone();
        const TKreditHypoObject& k = m_logik.Kopie();
        // With a repayment rate of 0 the clone receives an additional event, set up from the
        // loan's own instalment interval, first instalment date and payment day.
        if (k.AnfangstilgungProz == 0)
            klon->AddEvent(4, k.RatenTermin, {}, 0, k.ErsteRateDate, -1, k.VMNRatenTermin);
        double satz = 0;
        // The result is taken over on a positive answer only. It is then coupled like a typed
        // repayment rate, and the form turns to the first page where it can be seen; the overview
        // is recalculated when that page is opened again.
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
            // The clone is stripped of the repayment-free period and the early settlement before
            // the rate is searched, while the loan itself keeps both.
            klon->SetTilgungsfrei(false);
            klon->DeleteVorfaelligkeit();
            if (k.AnfangstilgungProz == 0)
                klon->AddEvent(4, k.RatenTermin, {}, 0, k.ErsteRateDate, -1, k.VMNRatenTermin);
            // The dialog works on local copies, so a cancelled search leaves the loan as it was.
            // The date is not written back.
            double datum = k.VertragAbDate, tilg = k.AnfangstilgungProz, zins = k.NominalZins;
            if (ExecFindZinsByRS(*klon, datum, tilg, k.AnfangsTilgungDEM, zins)) {
                // Both values are stored before the coupling runs, so that it works with the new
                // pair and not with one old and one new value.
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
    auto* text = new QLabel(ueberblickText(), w);
    text->setWordWrap(true);
    g->addWidget(text, r++, 0, 1, 4);
    g->setRowStretch(r, 1);
    return w;
}

// Replaces the working copy and adapts the form to the kind of loan. It serves the first loading,
// templates and read-in conditions alike, so it must put back what an earlier loan may have
// switched: tabs, visibility and the state of the cap fields.
void THypoDarlehenVarForm::LoadBlock(const TKreditHypoObject& block)
{
    m_logik.LoadBlock(block);
    TKreditHypoObject& k = m_logik.Kopie();
    // Takes effect during loading, so SetClearVorfaelligkeit() has to be called before this
    // method. The repayment loan ignores the flag.
    if (m_clearVorf && !m_tilg)
        k.VorfaelligGeb = 0;
    const bool variabel = k.Variabel && !m_tilg;
    if (!m_tilg)
        setWindowTitle(variabel ? QStringLiteral("Hypothekendarlehen (variabel)") : QStringLiteral("Hypothekendarlehen (fest)"));
    LZinsfest->setText(variabel ? QStringLiteral("Laufzeit bis") : QStringLiteral("Zins fest bis"));
    // The repayment loan shows the rate change page although it is not treated as variable here; a
    // mortgage shows it with a variable rate only.
    PageControl1->setTabVisible(ZinswechselSeite, variabel || m_tilg);
    // Rate and settlement after the fixed period have no meaning with a variable rate, so the
    // field goes together with its caption, its unit and the check box.
    FENZB->setVisible(!variabel);
    LFENZB->setVisible(!variabel);
    FENZBEinheit->setVisible(!variabel);
    CBAbloese->setVisible(!variabel);
    if (btZinswaage)
        btZinswaage->setVisible(!variabel);
    if (EDGetBestZins)
        EDGetBestZins->setVisible(!variabel);
    for (QWidget* cap : {static_cast<QWidget*>(EDCAPGebuehrDEM), static_cast<QWidget*>(EDCAPGebuehrProz),
                         static_cast<QWidget*>(CBCAPgebMitFinanz), static_cast<QWidget*>(CBBGebAbschlagCap)})
        if (cap)
            cap->setEnabled(variabel);
    // The vectors behind the models have new contents, so the views must be reset before they are
    // read again.
    m_sonder->Reset();
    m_zinsModel->Reset();
    m_tilgModel->Reset();
    tabelleZeigen();
    anzeigen();
}

// Brings the widgets in line with the working copy. Input handlers call it after changing a value
// that others depend on.
void THypoDarlehenVarForm::anzeigen()
{
    // The rollback restores the previous value and does not simply clear the flag, so a nested
    // call does not end the protection of the outer one. It also works if the method is left
    // early.
    QScopedValueRollback<bool> guard(m_schreibt, true);
    anzeigeSchreiben();
    const TKreditHypoObject& k = m_logik.Kopie();
    // The lower limits depend on other dates of the loan, so they are fetched anew on each
    // refresh. Raising a minimum can itself fire dateChanged, which is one reason to do it while
    // m_schreibt is set.
    ErsteRate->setMinimumDate(DarlehenDatum(m_logik.MinErsteRate()));
    VerrechnungDate->setMinimumDate(DarlehenDatum(m_logik.MinVerrechnung()));
    TilgVerrechnungDate->setMinimumDate(DarlehenDatum(m_logik.MinTilgVerrechnung()));
    DPLfdGebBeginn->setMinimumDate(DarlehenDatum(k.VertragAbDate));
    DPLfdGebBeginn2->setMinimumDate(DarlehenDatum(k.VertragAbDate));
    for (QWidget* w : {static_cast<QWidget*>(TilgVerrechnungDate), static_cast<QWidget*>(CBTMNTermin), static_cast<QWidget*>(CBTilgTermin)})
        w->setEnabled(!k.TilgSofort);
    m_auszahlung->setText(FormatFinanzBetrag(m_logik.Auszahlungsbetrag()));
    m_anfangsrate->setText(FormatFinanzBetrag(m_logik.RateMonat()));
    zustand();
}

// Sets what is visible and enabled without writing values into the loan. It is also connected
// directly to the entry fields of the change pages, whose input does not belong to the loan until
// a button is pressed.
void THypoDarlehenVarForm::zustand()
{
    const TKreditHypoObject& k = m_logik.Kopie();
    // Without a repayment rate there is nothing to change over time, and without a nominal amount
    // nothing to calculate; the pages concerned are hidden until then.
    PageControl1->setTabVisible(TilgwechselSeite, k.AnfangstilgungProz > 0);
    PageControl1->setTabVisible(Ueberblick, k.NominalBetrag > 0);
    btnOk->setEnabled(k.NominalBetrag > 0);
    // The same condition that nominalAusEffektiv() checks before it calculates.
    CalcNomByEffz->setEnabled(k.NominalBetrag > 0 && k.AnfangstilgungProz > 0);
    for (bool zins : {true, false}) {
        TWechselModel* model = zins ? m_zinsModel : m_tilgModel;
        if (!model)
            continue;
        const auto& rows = zins ? m_logik.Zinswechsel : m_logik.Tilgwechsel;
        QTableView* t = zins ? StringGridZinsWechsel : StringGridTilgWechsel;
        const QString text = (zins ? EDZinProz : EDTilgProz)->text().trimmed();
        // -1 marks an empty field, as 0 is a valid rate. The field takes no negative numbers, so
        // the marker cannot be mistaken for input.
        const double d = text.isEmpty() ? -1 : (zins ? EDZinProz : EDTilgProz)->Zahl();
        const double datum = toDayNumber((zins ? DateTimePickerZins : DateTimePickerTilg)->date());
        const int c = model->FindRowByDate(datum);
        const int sel = t->currentIndex().isValid() ? t->currentIndex().row() : -1;
        const bool selHat = sel >= 0 && sel < static_cast<int>(rows.size());
        (zins ? TransButtonAdd : TransButtonAdd2)->setEnabled(c < 0 && d >= 0);
        (zins ? TransButtonDel : TransButtonDel2)->setEnabled(selHat);
        // A selected row may move to a date that is still free, or keep its date and get a
        // different rate. With rows for 1 March and 1 June, the March row may move to 1 April or
        // change its rate, but may not take over 1 June.
        if (selHat && d >= 0)
            (zins ? TransButtonEdit : TransButtonEdit2)->setEnabled(c < 0 || (datum == rows[sel].Datum && d != rows[sel].Satz));
    }
}

// Prepares the page just opened. Values entered elsewhere may have moved the limits of its dates,
// so tables are corrected here and not at the time of each input.
void THypoDarlehenVarForm::seiteGewechselt(int index)
{
    // The template button exists in the repayment loan only and disappears with the first page
    // change.
    if (btnLaden)
        btnLaden->hide();
    // The amounts follow the rates after every page change.
    m_logik.SyncFees();
    TKreditHypoObject& k = m_logik.Kopie();
    switch (index) {
    case Teilauszahlungen:
        tabelleHolen();
        // Partial payouts relate to the nominal amount, so their table is locked as long as that
        // is 0.
        TeilZ->SetGridEnabled(k.NominalBetrag > 0);
        TeilZ->Normalisieren();
        break;
    case ZinswechselSeite: {
        // The repayment loan's new rates start at the end of the fixed period.
        const double min = m_tilg ? m_logik.ZinsfestEnde() : k.VertragAbDate;
        // Rows before the limit are moved up to it, not removed. Two early rows can end on the
        // same day; the stable sort in Reset() then keeps their order.
        for (TWechselZeile& z : m_logik.Zinswechsel)
            z.Datum = std::max(z.Datum, min);
        DateTimePickerZins->setMinimumDate(DarlehenDatum(min));
        m_zinsModel->Reset();
        break;
    }
    case TilgwechselSeite:
        // New repayment rates cannot start before the first instalment, so earlier rows move to
        // that day and the date field gets the same limit.
        for (TWechselZeile& z : m_logik.Tilgwechsel)
            z.Datum = std::max(z.Datum, k.ErsteRateDate);
        DateTimePickerTilg->setMinimumDate(DarlehenDatum(k.ErsteRateDate));
        m_tilgModel->Reset();
        break;
    case Sondertilgungen:
        // Runs before the reset, since it changes the vector the model shows.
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

// Calculates the loan and fills the overview. Besides the page change it is called by methods that
// need an up-to-date plan in the working copy's Hypo, so it also runs when another page is in
// front.
void THypoDarlehenVarForm::CalcPreview()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The payout table lives in its own widget. It is copied into the logic before the calculation
    // and back afterwards, so that the widget shows what the calculation made of it.
    m_logik.Teil = TeilZ->Raster();
    m_ueberblick = m_logik.CalcPreview();
    TeilZ->Raster() = m_logik.Teil;
    TeilZ->Model()->Aktualisieren();
    // Refreshes the special repayments as well, since the calculation works on the same m_logik
    // that holds their rows.
    m_sonder->Reset();
    QApplication::restoreOverrideCursor();
    const THypoUeberblick& u = m_ueberblick;
    zeigeUeberblick(u, QStringLiteral("Darlehensbetrag"), m_logik.Kopie().RatenTermin);
    // FestJahre is optional. Without it the value is emptied here and its caption hidden further
    // down.
    setzeWert(QStringLiteral("fest für"), u.FestJahre ? germanLocale().toString(*u.FestJahre, 'f', 1) + QStringLiteral(" Jahre") : QString());
    // The caption of this row varies with the loan, so the label is found by its object name,
    // which stays the same when the text changes. An empty caption hides both label and value.
    if (QLabel* cap = findChild<QLabel*>(QStringLiteral("Cap_Rate n. Zinsbindung"))) {
        cap->setText(u.RateNachCaption);
        cap->setVisible(!u.RateNachCaption.isEmpty());
        Wert(QStringLiteral("Rate n. Zinsbindung"))->setVisible(!u.RateNachCaption.isEmpty());
    }
    if (QLabel* cap = findChild<QLabel*>(QStringLiteral("Cap_fest für")))
        cap->setVisible(bool(u.FestJahre));
    setzeWert(QStringLiteral("Rate n. Zinsbindung"), FormatFinanzBetrag(u.RateNach));
}

// Leads the user to the faulty input before the message appears. A row number of 0 or more stands
// for a cell in the special repayments; otherwise Control is the object name of a field, so the
// names given in the page builders must match those the check reports.
void THypoDarlehenVarForm::zeigeFehler(const TEingabeFehler& f)
{
    ErrorString->setText(f.Control);
    if (f.Zeile >= 0) {
        // Comes before the index is created, because opening the page resets the model and an
        // index taken earlier would no longer be valid.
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

// The order matters: the payout table is fetched and the dates are limited, so the check sees what
// will be stored. On an error the form stays open; only after a passed check are the tables stored
// and the result handed over.
void THypoDarlehenVarForm::ok()
{
    tabelleHolen();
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
    // The table rows go into the working copy before the dialog opens, because LoadBlock() below
    // fills the tables again from the block and later entries would be lost.
    m_logik.StoreTables();
    TKreditHypoObject& k = m_logik.Kopie();
    int rc = QDialog::Rejected;
    {
        // The inner block ends the object's life right after the dialog, before the form is loaded
        // again.
        shell::TStepAside beiseite(this);
        rc = ExecHypoKonditionen(k, this);
    }
    if (rc == QDialog::Accepted) {
        // LoadBlock() must not be given the working copy it is about to overwrite, so it gets a
        // clone, which also takes the reset instalment.
        const std::unique_ptr<TKreditBase> stand = k.Clone();
        auto& neu = static_cast<TKreditHypoObject&>(*stand);
        // The offer sets the rate: the instalment follows it and the repayment, not the one typed before.
        neu.AnfangsTilgungDEM = 0;
        LoadBlock(neu);
    }
}

void THypoDarlehenVarForm::kritischerZins()
{
    const TKreditHypoObject& k = m_logik.Kopie();
    shell::TStepAside beiseite(this);
    // Zinsfestschriebung counts days in months of 30, and the division gives months: 3600 becomes
    // 120. The fifth argument lies 0.3 below the nominal rate, so a loan at 4.0 passes 3.7.
    ExecZinswaage(k.Zinsfestschriebung / 30, k.NominalBetrag, k.NominalZins, k.AnfangstilgungProz, k.NominalZins - 0.3, k.VertragAbDate);
}

void THypoDarlehenVarForm::vorfaelligkeit()
{
    // Brings the plan up to date before the calculator reads it from k.Hypo.
    CalcPreview();
    TKreditHypoObject& k = m_logik.Kopie();
    // A date from an earlier calculation is offered again, otherwise today's.
    double datum = k.VorfaelligDate > 0 ? k.VorfaelligDate : todayDayNumber();
    double betrag = k.VorfaelligGeb;
    if (ExecVorfk(*k.Hypo, datum, betrag, this)) {
        k.VorfaelligDate = datum;
        k.VorfaelligGeb = betrag;
        // An amount other than 0 means the loan is settled early, so the settlement box must be
        // ticked as well; its caption changes along with the amount. An amount of 0 leaves the box
        // as it was.
        if (betrag != 0)
            k.Abloesung = true;
        anzeigen();
        // The second run is needed because date and amount have just changed the loan and the
        // overview would still show the former figures.
        CalcPreview();
    }
}

// Handles double clicks on fields with a calculator, leaving the nominal amount, Enter as Tab, and
// deleting a special repayment. Events not consumed here go on to the base class.
bool THypoDarlehenVarForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        // Accepts the widget itself and its children, since the click often hits an inner line
        // edit. A field that was not created counts as no match.
        const auto in = [o](QWidget* w) { return w && (o == w || w->isAncestorOf(qobject_cast<QWidget*>(o))); };
        if (in(DPZinsfestschreibung)) {
            laufzeitDialog(TransparentButton3);
            return true;
        }
        if (in(DPZinsfreieMonate)) {
            zinsfreiDialog();
            return true;
        }
        if (in(EDFreieJahre)) {
            laufzeitDialog(TransparentButton5);
            return true;
        }
    }
    // Does not return, so the line edit still receives the event and can finish its own focus
    // handling.
    if (o == EDNominalBetrag && e->type() == QEvent::FocusOut)
        nominalVerlassen(m_maxBeleihung);
    // Enter moves on as Tab does in the mortgage form, except inside the tables' editors.
    if (!m_tilg && enterAlsTab(o, e, {StringGridSonderZahlung, TeilZ}, {btnOk, btnAbbrechen}))
        return true;
    if (o == StringGridSonderZahlung && e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QModelIndex i = StringGridSonderZahlung->currentIndex();
        // Asks only for rows that are stored; the empty rows below them have nothing to delete.
        // The question comes last in the condition, so it does not appear for other keys.
        if ((k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) && i.isValid() && i.row() < static_cast<int>(m_logik.Sonder.size())
            && MsgBoxConfirm(QStringLiteral("Diese Zeile löschen?"), mtConfirmation, mbYesNo) == mrYes) {
            m_sonder->DeleteRow(i.row());
            return true;
        }
    }
    return THypoFormBasis::eventFilter(o, e);
}

// ------------------------------------------------------------------ calculator dialogs

void THypoDarlehenVarForm::laufzeitDialog(QPushButton* knopf)
{
    TKreditHypoObject& k = m_logik.Kopie();
    const double start = k.VertragAbDate;
    if (knopf == TransparentButton5) {
        const int monate = k.TilgFreiMonate;
        // The end date offered is counted in months of 30 days on the 360-day calendar: 6 months
        // add 180 days to the contract date.
        double ende = Day360ToDate(DateToDay360(start) + monate * 30);
        const int neu = ExecYearToMonth(monate, ende, start);
        if (neu != monate) {
            m_logik.SyncDates(THypoFormLogik::Datum::FreieMonate, neu);
            // The upper limit matches the three digits of the input field and fits the 16-bit
            // member.
            k.TilgFreiMonate = static_cast<std::int16_t>(std::clamp(neu, 0, 999));
        }
    } else if (knopf == TransparentButton3) {
        double ende = m_logik.ZinsfestEnde();
        const double vorher = ende;
        // Here the end date is the result: the dialog changes ende through the reference and the
        // returned number of months is not used.
        ExecYearToMonth(k.Zinsfestschriebung / 30, ende, start);
        if (ende != vorher)
            m_logik.SetZinsfestEnde(ende);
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
        // Example: with a nominal amount of 100000 and a financed fee of 1000 the basis is 101000;
        // if the fee is deducted, it stays 100000.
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
    // -1 is the sign that there is no result; it is checked before anything is written to the
    // loan.
    if (betrag == -1)
        return;
    // Amount, rate and instalment are stored one after the other, with a coupling after each. The
    // instalment comes last so that the couplings before it cannot replace the calculated value.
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
    // The button is disabled in these cases, too; the check keeps the calculation from running
    // without an amount or a repayment rate.
    if (k.NominalBetrag <= 0 || k.AnfangstilgungProz <= 0)
        return;
    m_logik.Teil = TeilZ->Raster();
    // ExecCalcNomByEffz() reads the plan in k.Hypo, so the loan must be calculated with the
    // current input first.
    CalcPreview();
    const double zins = ExecCalcNomByEffz(*k.Hypo);
    if (zins == -1)
        return;
    k.NominalZins = zins;
    m_logik.Kopplung(THypoFormLogik::Feld::NominalZins);
    anzeigen();
}

void THypoDarlehenVarForm::zinsdetails()
{
    if (!PanelInfos)
        return;
    // The panel has a fixed width of 240: a window 760 wide opens to 1000 and moves 120 to the
    // left, and closing reverses both, so its centre stays in place.
    const int breite = PanelInfos->width();
    const bool oeffnen = PanelInfos->isHidden();
    // The window grows to the left and right alike, and shrinks back the same way; the target is
    // taken first, since showing the panel lets the layout widen the window on its own.
    const int ziel = width() + (oeffnen ? breite : -breite);
    const QPoint ort(x() + (oeffnen ? -breite / 2 : breite / 2), y());
    PanelInfos->setVisible(oeffnen);
    // Applies the changed layout at once. When the panel is closed, the minimum width would
    // otherwise still include it and resize() could not make the window narrower.
    layout()->activate();
    resize(ziel, height());
    move(ort);
}

// ------------------------------------------------------------------ runners

namespace {

// Shared path of both loan types. Returns false without opening a form if there is no block.
bool ausfuehren(bool tilg, std::unique_ptr<TKreditHypoObject>& block, bool clearVorf, double maxBeleihung, QWidget* parent)
{
    if (!block)
        return false;
    const QString hilfe = tilg ? QStringLiteral("Tilgungsdarlehen.htm")
                               : (block->Variabel ? QStringLiteral("Variabler_Zinssatz.htm") : QStringLiteral("Hypothek_mit_Zinsfestschreibung.htm"));
    THypoDarlehenVarForm f(tilg, parent);
    // Must come before LoadBlock(), which evaluates the flag while loading.
    f.SetClearVorfaelligkeit(clearVorf);
    f.LoadBlock(*block);
    f.SetMaxBeleihung(maxBeleihung);
    // The block is passed on by reference together with the form, whose m_ergebnis is set in ok()
    // and therefore exists only after a confirmed input.
    return DarlehenFormAusfuehren(f, block, hilfe, hilfe);
}

} // namespace

// The first flag has no name and is not used. It is there so that the function matches the call
// made by the shell's hook.
bool ExecHypoDarlehenVar(std::unique_ptr<TKreditHypoObject>& block, bool, bool clearVorfaelligkeit, double maxBeleihung, QWidget* parent)
{
    return ausfuehren(false, block, clearVorfaelligkeit, maxBeleihung, parent);
}

// Both flags are unused: the repayment loan does not clear the settlement amount, and LoadBlock()
// would ignore the request for it anyway.
bool ExecHypoTilgung(std::unique_ptr<TKreditHypoObject>& block, bool, bool, double maxBeleihung, QWidget* parent)
{
    return ausfuehren(true, block, false, maxBeleihung, parent);
}

// Enters the two dialogs into the shell's service table, so that callers can open them without
// knowing this form. Calling it again just sets the same entries anew.
void InstallHypoFormulare()
{
    shell::TShellDienste& d = shell::ShellDienste();
    d.ExecHypoDarlehenVar = [](std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clear, double max) {
        // The active window is determined at the time of the call and not at installation, so the
        // dialog belongs to the window the user is working in.
        return ExecHypoDarlehenVar(block, plan, clear, max, QApplication::activeWindow());
    };
    d.ExecHypoTilgung = [](std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clear, double max) {
        return ExecHypoTilgung(block, plan, clear, max, QApplication::activeWindow());
    };
}

// True only if both entries are set; a single one does not count as installed.
bool HypoFormulareInstalliert()
{
    const shell::TShellDienste& d = shell::ShellDienste();
    return bool(d.ExecHypoDarlehenVar) && bool(d.ExecHypoTilgung);
}

} // namespace px
