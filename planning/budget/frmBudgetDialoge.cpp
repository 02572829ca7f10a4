/*
 * Builds three dialogs of the budget planner in code: a one-off amount, a savings goal and the two
 * accounts of a transfer. Each constructor creates its widgets as children of the dialog, so Qt
 * frees them with it, and then connects them. The one-off amount and the transfer close with Ok
 * only after their check has passed, while the savings goal accepts at once. In the savings goal
 * each change of a date or amount recomputes the rate and then redraws the chart. Callers read the
 * entered values through the accessors.
 */
#include "planning/budget/frmBudgetDialoge.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/uDzoSql.h"
#include "planning/budget/frmBudgetGrafik.h"
#include "planning/budget/uBudgetEinmalSparziele.h"

#include <QChartView>

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace px::planning {

namespace {

// Adds Ok and Abbrechen and hands the Ok button back through the reference. Ok has the action
// role, for which the box emits no accepted signal, so each dialog must connect the button itself;
// that is what lets a failed check keep the dialog open. Abbrechen needs no further connection.
QDialogButtonBox* Knoepfe(QDialog* d, QPushButton*& ok)
{
    auto* box = new QDialogButtonBox(d);
    ok = box->addButton(QStringLiteral("&Ok"), QDialogButtonBox::ActionRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* abbrechen = box->addButton(QStringLiteral("A&bbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return box;
}

} // namespace

QDoubleSpinBox* BetragEdit(QWidget* parent, const QString& name)
{
    auto* e = new QDoubleSpinBox(parent);
    e->setObjectName(name);
    e->setLocale(germanLocale());
    // Without this a QDoubleSpinBox stops at 99.99 and has no negative values; setValue would
    // silently cut larger amounts to the limit.
    e->setRange(-1e9, 1e9);
    e->setDecimals(2);
    e->setSuffix(QStringLiteral(" €"));
    e->setGroupSeparatorShown(true);
    return e;
}

// Starts without a category (id 0, shown as "Keine") and with Qt's default date of 1 January 2000,
// so the caller has to set the date before showing the dialog.
TFormEinmalBetrag::TFormEinmalBetrag(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEinmalBetrag"));
    setWindowTitle(QStringLiteral("Einmalbetrag"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* kat = new QHBoxLayout;
    LabelKategorie = new QLabel(QStringLiteral("Keine"), this);
    LabelKategorie->setObjectName(QStringLiteral("LabelKategorie"));
    kat->addWidget(LabelKategorie, 1);
    btnKategorie = new QPushButton(QStringLiteral("&Kategorie"), this);
    btnKategorie->setObjectName(QStringLiteral("btnKategorie"));
    btnTransfer = new QPushButton(QStringLiteral("&Transfer"), this);
    btnTransfer->setObjectName(QStringLiteral("btnTransfer"));
    kat->addWidget(btnKategorie);
    kat->addWidget(btnTransfer);
    form->addRow(QStringLiteral("Kategorie:"), kat);
    edDatum = new QDateEdit(this);
    edDatum->setObjectName(QStringLiteral("edDatum"));
    edDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edDatum->setCalendarPopup(true);
    form->addRow(QStringLiteral("Datum:"), edDatum);
    edBetrag = BetragEdit(this, QStringLiteral("edBetrag"));
    form->addRow(QStringLiteral("Betrag:"), edBetrag);
    v->addLayout(form);
    // Knoepfe sets btnOk, so it has to run before the connect that uses the button.
    v->addWidget(Knoepfe(this, btnOk));
    connect(btnOk, &QPushButton::clicked, this, &TFormEinmalBetrag::Pruefen);
    connect(btnKategorie, &QPushButton::clicked, this, [this] { Waehlen(Baum::Standard); });
    connect(btnTransfer, &QPushButton::clicked, this, [this] { Waehlen(Baum::Transfer); });
}

// Both buttons end here with their own tree but share one category, so a choice from either tree
// replaces the earlier one. The current id is passed along to the selection.
void TFormEinmalBetrag::Waehlen(int baum)
{
    const int id = bookings::ExecKategorienAuswahl(baum, m_kategorie, false);
    // A negative id leaves the category and its label as they were.
    if (id < 0)
        return;
    QString name;
    if (auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie))
        name = k->GetKategorieName(id);
    // The id is taken over even when no name is found; only the label then falls back to "Keine".
    SetKategorie(id, name.isEmpty() ? QStringLiteral("Keine") : name);
}

// Sets the id and the label together, because KategorieText reads the label back. Whether the name
// belongs to the id is not checked.
void TFormEinmalBetrag::SetKategorie(int id, const QString& name)
{
    m_kategorie = id;
    LabelKategorie->setText(name);
}

// The fraction of a day number is the time of day and is cut off: 45292.75 becomes day 45292, and
// Datum returns that whole number.
void TFormEinmalBetrag::SetDatum(double datum) { edDatum->setDate(dateFromDayNumber(std::floor(datum))); }
double TFormEinmalBetrag::Datum() const { return toDayNumber(edDatum->date()); }
double TFormEinmalBetrag::Betrag() const { return edBetrag->value(); }
// Drops the sign, so a stored -50.00 appears as 50.00. The field itself still accepts a negative
// entry, which Betrag returns unchanged.
void TFormEinmalBetrag::SetBetrag(double betrag) { edBetrag->setValue(std::fabs(betrag)); }
QString TFormEinmalBetrag::KategorieText() const { return LabelKategorie->text(); }

void TFormEinmalBetrag::Pruefen()
{
    // The amount is checked in whole cents, so the test for zero does not depend on floating point
    // remainders. An empty text means that nothing is missing.
    const QString fehler = EinmalBetragFehler(m_kategorie, toCents(Betrag()));
    if (!fehler.isEmpty()) {
        MsgBox(fehler, mtInformation, mbOk);
        return;
    }
    accept();
}

TFormSparziele::TFormSparziele(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSparziele"));
    setWindowTitle(QStringLiteral("Sparziele"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edBeschreibung = new QLineEdit(this);
    edBeschreibung->setObjectName(QStringLiteral("edBeschreibung"));
    form->addRow(QStringLiteral("Beschreibung"), edBeschreibung);
    // Both date fields start at today. The value is set before any signal is connected, so
    // Berechnen cannot run while the amount fields and the chart do not exist yet.
    const auto datum = [this](const QString& name) {
        auto* e = new QDateEdit(this);
        e->setObjectName(name);
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setCalendarPopup(true);
        e->setDate(dateFromDayNumber(todayDayNumber()));
        return e;
    };
    edStart = datum(QStringLiteral("edStart"));
    edEnde = datum(QStringLiteral("edEnde"));
    form->addRow(QStringLiteral("Startdatum"), edStart);
    form->addRow(QStringLiteral("Endedatum"), edEnde);
    edZiel = BetragEdit(this, QStringLiteral("edZiel"));
    edErreicht = BetragEdit(this, QStringLiteral("edErreicht"));
    form->addRow(QStringLiteral("Ziel-Betrag"), edZiel);
    form->addRow(QStringLiteral("Erreichter Betrag"), edErreicht);
    v->addLayout(form);
    LabelRate = new QLabel(this);
    LabelRate->setObjectName(QStringLiteral("LabelRate"));
    v->addWidget(LabelRate);
    Chart = BudgetDiagramm(this, QStringLiteral("ChartSparziele"), QString());
    v->addWidget(Chart, 1);
    v->addWidget(Knoepfe(this, btnOk));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    for (QDateEdit* e : {edStart, edEnde})
        connect(e, &QDateEdit::dateChanged, this, [this] { Berechnen(); });
    for (QDoubleSpinBox* e : {edZiel, edErreicht})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] { Berechnen(); });
    // Fills the rate label for the starting values. The chart stays empty, because drawing is off
    // until SetGrafik has been called.
    Berechnen();
}

void TFormSparziele::Berechnen()
{
    if (edStart->date() > edEnde->date()) {
        // Moving the end would fire dateChanged and enter Berechnen a second time, so its signals
        // are blocked here. With a start of 10 May and an end of 1 May the end becomes 10 May,
        // whichever of the two fields was edited.
        const QSignalBlocker sperre(edEnde);
        edEnde->setDate(edStart->date());
    }
    // Amounts go in as cents and the end date stands before the start date; swapping the two would
    // still compile, as both are day numbers.
    m_rate = BerechneSparrate(toCents(edZiel->value()), toCents(edErreicht->value()), toDayNumber(edEnde->date()), toDayNumber(edStart->date()),
                              todayDayNumber());
    // The rate is kept in cents and divided only for display: 12345 is shown as 123.45, with a
    // decimal point.
    LabelRate->setText(QStringLiteral("Sie benötigen dafür %1 EUR pro Monat").arg(QString::number(double(m_rate) / 100.0, 'f', 2)));
    ZeichneGrafik();
}

// Takes over the rows and switches drawing on for good; from then on each Berechnen redraws with
// these stored values.
void TFormSparziele::SetGrafik(std::vector<TSparWert> andere, std::int64_t kapital)
{
    m_andere = std::move(andere);
    m_kapital = kapital;
    m_zeichnen = true;
    ZeichneGrafik();
}

void TFormSparziele::ZeichneGrafik()
{
    if (!m_zeichnen)
        return;
    // The entered goal becomes a pair that cancels out, widened to whole months: from 15 March to
    // 10 June with a rate of 5000 cents it is +5000 on 1 March and -5000 on 30 June.
    std::vector<TSparWert> werte{{FirstDayOfMonth(toDayNumber(edStart->date())), m_rate},
                                 {LastDayOfMonth(toDayNumber(edEnde->date())), -m_rate}};
    // The other goals are copied, not moved, because the next change of a field needs them again.
    werte.insert(werte.end(), m_andere.begin(), m_andere.end());
    FuelleSparDiagramm(Chart->chart(), SparKurve(std::move(werte)), m_kapital);
}

// Reads the accounts while it is being built, so GlobalDatabase must be set and open before the
// dialog is created.
TFormTransfer::TFormTransfer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormTransfer"));
    setWindowTitle(QStringLiteral("Transfer Kategorien"));
    auto* v = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("<b>Transfer</b><br>Um Umbuchungen von einem Konto auf ein anderes als Ausgaben zu erfassen, können Sie "
                                           "hier die beteiligten<br> Zahlungsströme kennzeichnen. Diese werden anschließend in Ihrer Budgetplanung "
                                           "berücksichtigt."),
                            this);
    text->setWordWrap(true);
    v->addWidget(text);
    auto* konten = new QFormLayout;
    cbVon = new QComboBox(this);
    cbVon->setObjectName(QStringLiteral("cbVon"));
    cbNach = new QComboBox(this);
    cbNach->setObjectName(QStringLiteral("cbNach"));
    konten->addRow(QStringLiteral("Von Konto"), cbVon);
    konten->addRow(QStringLiteral("Nach Konto"), cbNach);
    v->addLayout(konten);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID, Kontoname FROM KontoIntern ORDER BY Kontoname"), QList<entities::TBoundValue>{});
    TVXDataSet* ds = q->GetDataSet();
    // Both lists get the same accounts in the same order, with the id as item data, so accounts of
    // equal name stay distinct. Both start on the first entry, so Ok is refused until one of them
    // is changed.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        cbVon->addItem(ds->Field(1).AsString(), ds->Field(0).AsInteger());
        cbNach->addItem(ds->Field(1).AsString(), ds->Field(0).AsInteger());
    }
    v->addWidget(Knoepfe(this, btnOk));
    connect(btnOk, &QPushButton::clicked, this, &TFormTransfer::Pruefen);
}

void TFormTransfer::Pruefen()
{
    // Compares ids, not names. Without any account both sides are 0, which counts as equal and is
    // refused as well; with a single account the check cannot pass either.
    if (VonKonto() == NachKonto()) {
        MsgBox(QStringLiteral("Sie müßen zwei unterschiedliche Konten wählen."), mtInformation, mbOk);
        return;
    }
    accept();
}

// An empty list has no current data, and the conversion then gives 0.
int TFormTransfer::VonKonto() const { return cbVon->currentData().toInt(); }
int TFormTransfer::NachKonto() const { return cbNach->currentData().toInt(); }
QString TFormTransfer::VonName() const { return cbVon->currentText(); }
QString TFormTransfer::NachName() const { return cbNach->currentText(); }

} // namespace px::planning
