/*
 * A single dialog creates and edits meters, their base values and their readings, steered by a
 * mode: 1 and 2 for a new or existing meter, 3 and 4 for base values, 5 and 6 for readings. The
 * constructor creates all fields, shows those the mode needs and loads them before it connects
 * their signals, so loading triggers no recalculation. While a reading is entered, meter reading
 * and consumption are computed from each other. OkClick collects the fields, checks them and saves
 * what the mode calls for; ExecNeueVbdaSWH wraps the modal run.
 */
#include "documents/meters/frmNeueVbdSWH.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "documents/meters/uZaehlerLogik.h"
#include "entities/uDzoSql.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace px::documents {

using namespace px::entities;

namespace {

// First entry of the type and unit lists, meaning that nothing is chosen. The type list recognises
// it by its data value -1, the unit list by index 0.
const QString kBitte = QStringLiteral("Bitte wählen...");

QDoubleSpinBox* Zahl(QWidget* parent, const char* name, int stellen)
{
    auto* e = new QDoubleSpinBox(parent);
    e->setObjectName(QLatin1String(name));
    e->setLocale(germanLocale());
    e->setDecimals(stellen);
    // Replaces the default range of 0 to 99.99, which would cut off larger readings and prices.
    e->setRange(-1e9, 1e9);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setKeyboardTracking(false);
    return e;
}

const char* Titel(int modus)
{
    static const char* t[] = {"Neuer Zähler", "Zähler Bearbeiten", "Neue Grundwerte", "Grundwerte bearbeiten", "Neue Verbrauchsdaten",
                               "Verbrauchsdaten Bearbeiten"};
    // Modes outside the range are clamped: 0 gives the first title, and 9 becomes 6 and gives the
    // last, index 5.
    return t[qBound(1, modus, 6) - 1];
}

} // namespace

TFormNeueVbdaSWH::TFormNeueVbdaSWH(int modus, int zaehlerId, int satzId, QWidget* parent)
    : TPXForm(QStringLiteral("FormNeueVbdaSWH"), parent), m_modus(modus), m_zaehlerId(zaehlerId), m_satzId(satzId)
{
    setObjectName(QStringLiteral("FormNeueVbdaSWH"));
    setWindowTitle(QString::fromUtf8(Titel(modus)));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    cmbZaehlerTyp = new QComboBox(this);
    cmbZaehlerTyp->setObjectName(QStringLiteral("cmbZaehlerTyp"));
    cmbZaehlerTyp->addItem(kBitte, -1);
    for (int t = 0; t < 4; ++t)
        cmbZaehlerTyp->addItem(ZaehlerTypName(t), t);
    cmbBeschreibung = new QComboBox(this);
    cmbBeschreibung->setObjectName(QStringLiteral("cmbBeschreibung"));
    // In modes 1 and 2 the box is where the meter's name is typed; from mode 3 on it picks an
    // existing meter.
    cmbBeschreibung->setEditable(modus <= 2);
    coboxEinheiten = new QComboBox(this);
    coboxEinheiten->setObjectName(QStringLiteral("coboxEinheiten"));
    coboxEinheiten->addItem(kBitte);
    coboxEinheiten->addItems(ZaehlerEinheiten());
    dateEdtDatum = new QDateEdit(dateFromDayNumber(todayDayNumber()), this);
    dateEdtDatum->setObjectName(QStringLiteral("dateEdtDatum"));
    dateEdtDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dateEdtDatum->setCalendarPopup(true);
    chboxVersorgerablese = new QCheckBox(this);
    chboxVersorgerablese->setObjectName(QStringLiteral("chboxVersorgerablese"));
    edGrundpreis = Zahl(this, "edGrundpreis", 2);
    edAbschlag = Zahl(this, "edAbschlag", 2);
    edPreisProEinheit = Zahl(this, "edPreisProEinheit", 4);
    edZaehlerstand = Zahl(this, "edZaehlerstand", 2);
    // The field edGrundpreis has two roles: the yearly price in modes 1, 3 and 4, the consumption
    // in modes 5 and 6. Loading, suffixes and OkClick follow the same split.
    lblGrundpreis = new QLabel(modus >= 5 ? QStringLiteral("Verbrauch:") : QStringLiteral("Grundpreis pro Jahr:"), this);
    lblPreisProEinheit = new QLabel(QStringLiteral("Preis pro Einheit:"), this);
    // Mode 1 shows all groups because a new meter is saved together with its first base values and
    // its first reading. Mode 2 changes the meter itself and needs neither a date nor values.
    const bool datum = modus != 2, tarif = modus == 1 || modus == 3 || modus == 4, ablesung = modus == 1 || modus >= 5;
    form->addRow(QStringLiteral("Zählerbezeichnung:"), cmbZaehlerTyp);
    form->addRow(QStringLiteral("Beschreibung:"), cmbBeschreibung);
    form->addRow(QStringLiteral("Einheit:"), coboxEinheiten);
    // A field the mode does not use still exists, as OkClick reads them all. It has to be hidden,
    // or it would appear in the dialog outside the layout.
    if (datum)
        form->addRow(QStringLiteral("Datum:"), dateEdtDatum);
    else
        dateEdtDatum->hide();
    if (modus == 1 || modus >= 5)
        form->addRow(QStringLiteral("Versorgerablese:"), chboxVersorgerablese);
    else
        chboxVersorgerablese->hide();
    if (tarif || modus >= 5)
        form->addRow(lblGrundpreis, edGrundpreis);
    else
        edGrundpreis->hide(), lblGrundpreis->hide();
    if (tarif) {
        form->addRow(QStringLiteral("Abschlag pro Monat:"), edAbschlag);
        form->addRow(lblPreisProEinheit, edPreisProEinheit);
    } else {
        edAbschlag->hide();
        edPreisProEinheit->hide();
        lblPreisProEinheit->hide();
    }
    if (ablesung)
        form->addRow(QStringLiteral("Zählerstand:"), edZaehlerstand);
    else
        edZaehlerstand->hide();
    // From mode 3 on, type and unit merely show what belongs to the chosen meter.
    cmbZaehlerTyp->setEnabled(modus <= 2);
    coboxEinheiten->setEnabled(modus <= 2);
    // An existing record stays with its meter, so modes 4 and 6 lock the choice.
    cmbBeschreibung->setEnabled(modus != 4 && modus != 6);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    pbOk = new QPushButton(QStringLiteral("&Ok"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->setDefault(true);
    pbAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    pbAbbrechen->setObjectName(QStringLiteral("pbAbbrechen"));
    knoepfe->addWidget(pbOk);
    knoepfe->addWidget(pbAbbrechen);
    lay->addLayout(knoepfe);
    connect(pbOk, &QPushButton::clicked, this, &TFormNeueVbdaSWH::OkClick);
    connect(pbAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    // Needs an open database; ExecNeueVbdaSWH tests for it before it creates the dialog.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (modus >= 2) {
        m_fuellen = true;
        OpenBound(q.get(), QStringLiteral("SELECT ZaehlerID, Beschreibung FROM VdSwhZaehler ORDER BY Beschreibung"), {});
        TVXDataSet* ds = q->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            cmbBeschreibung->addItem(ds->Field(1).AsString(), ds->Field(0).AsInteger());
        // Without a given meter the first one by name is taken. If there are no meters the ID
        // stays at 0 or below, and OkClick then refuses to save in modes 3 to 6.
        if (m_zaehlerId <= 0 && cmbBeschreibung->count() > 0)
            m_zaehlerId = cmbBeschreibung->itemData(0).toInt();
        cmbBeschreibung->setCurrentIndex(cmbBeschreibung->findData(m_zaehlerId));
        m_fuellen = false;
        // Called directly because the box is not connected yet; it brings type, unit and suffixes
        // in line with the meter.
        ZaehlerGewaehlt();
    }
    // The field indexes below follow the column order of this query. If the record is not found,
    // the fields keep today's date and zeros.
    if (modus == 4 && OpenBound(q.get(), QStringLiteral("SELECT Datum, Zaehlerstand, PreisProJahr, AbschlagProMonat, PreisProEinheit FROM VdSwhGrundwerte "
                                                        "WHERE GrundwerteID = :id"),
                                {BindInt(QStringLiteral("id"), satzId)})) {
        const TVXDataSet* ds = q->GetDataSet();
        dateEdtDatum->setDate(dateFromDayNumber(ds->Field(0).AsFloat()));
        edZaehlerstand->setValue(ds->Field(1).AsFloat());
        edGrundpreis->setValue(ds->Field(2).AsFloat());
        edAbschlag->setValue(ds->Field(3).AsFloat());
        edPreisProEinheit->setValue(ds->Field(4).AsFloat());
    }
    // The stored consumption goes into edGrundpreis, and both values are shown as saved, without
    // being recomputed.
    if (modus == 6 && OpenBound(q.get(), QStringLiteral("SELECT Datum, Versorgerablese, Zaehlerstand, Verbrauch FROM VdSwhDaten WHERE AbleseID = :id"),
                                {BindInt(QStringLiteral("id"), satzId)})) {
        const TVXDataSet* ds = q->GetDataSet();
        dateEdtDatum->setDate(dateFromDayNumber(ds->Field(0).AsFloat()));
        chboxVersorgerablese->setChecked(ds->Field(1).AsBoolean());
        edZaehlerstand->setValue(ds->Field(2).AsFloat());
        edGrundpreis->setValue(ds->Field(3).AsFloat());
    }
    q->Close();
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Showing a
    // stored meter therefore does not replace its name by the default name of its type.
    connect(cmbZaehlerTyp, &QComboBox::activated, this, &TFormNeueVbdaSWH::TypGewaehlt);
    connect(coboxEinheiten, &QComboBox::activated, this, &TFormNeueVbdaSWH::EinheitGewaehlt);
    // In mode 2 the box edits the name of one fixed meter, so picking another entry must not
    // switch to that meter.
    connect(cmbBeschreibung, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_fuellen && m_modus >= 3)
            ZaehlerGewaehlt();
    });
    // editingFinished is not emitted by setValue, so the two calculations do not set each other
    // off in a loop.
    if (modus >= 5) {
        connect(edZaehlerstand, &QDoubleSpinBox::editingFinished, this, &TFormNeueVbdaSWH::StandValidiert);
        connect(dateEdtDatum, &QDateEdit::dateChanged, this, &TFormNeueVbdaSWH::StandValidiert);
        connect(edGrundpreis, &QDoubleSpinBox::editingFinished, this, &TFormNeueVbdaSWH::VerbrauchVerlassen);
    }
    (modus <= 2 ? static_cast<QWidget*>(cmbZaehlerTyp) : dateEdtDatum)->setFocus();
}

// The date as a day number, the form in which the checking and saving functions receive it.
double TFormNeueVbdaSWH::Datum() const { return toDayNumber(dateEdtDatum->date()); }

// Proposes unit and name for the chosen type. In modes 1 and 2 this replaces a name that was
// already typed; the prompt entry changes nothing.
void TFormNeueVbdaSWH::TypGewaehlt()
{
    const int typ = cmbZaehlerTyp->currentData().toInt();
    if (typ < 0)
        return;
    const QString einheit = ZaehlerTypEinheit(typ);
    coboxEinheiten->setCurrentIndex(einheit.isEmpty() ? 0 : coboxEinheiten->findText(einheit));
    // Label and suffix are set here because changing the unit list from code does not run
    // EinheitGewaehlt.
    lblPreisProEinheit->setText(QStringLiteral("Preis / ") + einheit + QStringLiteral(":"));
    edZaehlerstand->setSuffix(einheit.isEmpty() ? QString() : QStringLiteral(" ") + einheit);
    if (m_modus <= 2)
        cmbBeschreibung->setEditText(StandardZaehlerName(GlobalDatabase, typ));
}

void TFormNeueVbdaSWH::EinheitGewaehlt()
{
    const QString einheit = coboxEinheiten->currentIndex() > 0 ? coboxEinheiten->currentText() : QString();
    edZaehlerstand->setSuffix(einheit.isEmpty() ? QString() : QStringLiteral(" ") + einheit);
    lblPreisProEinheit->setText(QStringLiteral("Preis / ") + einheit);
    // In the reading modes this field is the consumption and is measured in the meter's unit, so
    // it takes the same suffix, for example " kWh".
    if (m_modus >= 5)
        edGrundpreis->setSuffix(edZaehlerstand->suffix());
}

// Brings the fields in line with the current meter, both at the start and after another choice. If
// no entry is current, m_zaehlerId keeps its value and is looked up as it is.
void TFormNeueVbdaSWH::ZaehlerGewaehlt()
{
    if (cmbBeschreibung->currentIndex() >= 0)
        m_zaehlerId = cmbBeschreibung->currentData().toInt();
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!OpenBound(q.get(), QStringLiteral("SELECT ZaehlerTyp, Beschreibung, Einheit FROM VdSwhZaehler WHERE ZaehlerID = :id"),
                   {BindInt(QStringLiteral("id"), m_zaehlerId)}))
        return;
    const TVXDataSet* ds = q->GetDataSet();
    cmbZaehlerTyp->setCurrentIndex(cmbZaehlerTyp->findData(ds->Field(0).AsInteger()));
    if (m_modus == 2)
        cmbBeschreibung->setEditText(ds->Field(1).AsString());
    // A stored unit that is not in the list shows the prompt entry, which OkClick reads as no
    // unit.
    const int e = coboxEinheiten->findText(ds->Field(2).AsString());
    coboxEinheiten->setCurrentIndex(e < 0 ? 0 : e);
    EinheitGewaehlt();
    // For a new reading, values entered for the previous meter do not fit the next one. In mode 6
    // the stored values must stay.
    if (m_modus == 5) {
        edZaehlerstand->setValue(0);
        edGrundpreis->setValue(0);
    }
}

// Also runs when the date changes, so a consumption typed by hand is then replaced by one computed
// from the reading. Mode 6 passes the ID of the edited record, mode 5 passes 0.
void TFormNeueVbdaSWH::StandValidiert()
{
    edGrundpreis->setValue(VerbrauchAusStand(GlobalDatabase, m_zaehlerId, m_modus == 6 ? m_satzId : 0, Datum(), edZaehlerstand->value()));
}

// The opposite direction: computes the reading from the typed consumption. The reading shown so
// far is passed along and then overwritten by the result.
void TFormNeueVbdaSWH::VerbrauchVerlassen()
{
    edZaehlerstand->setValue(
        StandAusVerbrauch(GlobalDatabase, m_zaehlerId, m_modus == 6 ? m_satzId : 0, Datum(), edGrundpreis->value(), edZaehlerstand->value()));
}

void TFormNeueVbdaSWH::OkClick()
{
    // Takes the focus from the field being edited, so that its editingFinished handler has run
    // before the values are read. The keyboard can trigger this button without moving the focus
    // first.
    pbOk->setFocus();
    TZaehlerDaten z;
    // In all three records an ID of 0 stands for a new one; only the mode that edits the
    // respective record fills it in.
    z.zaehlerId = m_modus == 2 ? m_zaehlerId : 0;
    z.typ = cmbZaehlerTyp->currentData().toInt();
    z.beschreibung = cmbBeschreibung->currentText().trimmed();
    z.einheit = coboxEinheiten->currentIndex() > 0 ? coboxEinheiten->currentText() : QString();
    TGrundwertDaten g;
    g.grundwertId = m_modus == 4 ? m_satzId : 0;
    g.zaehlerId = m_zaehlerId;
    g.datum = Datum();
    g.preisProJahr = edGrundpreis->value();
    g.abschlag = edAbschlag->value();
    g.preisProEinheit = edPreisProEinheit->value();
    TAblesungDaten a;
    a.ablesungId = m_modus == 6 ? m_satzId : 0;
    a.zaehlerId = m_zaehlerId;
    a.datum = Datum();
    a.stand = edZaehlerstand->value();
    // In mode 1 the field holds the yearly price, so the first reading is saved with a consumption
    // of 0.
    a.verbrauch = m_modus >= 5 ? edGrundpreis->value() : 0;
    a.versorger = chboxVersorgerablese->isChecked();
    switch (m_modus) {
    case 1:
        // All three parts are checked before anything is written, so a rejected reading does not
        // leave a meter without values. The first failing check ends the attempt and the dialog
        // stays open.
        if (!ZaehlerPruefen(GlobalDatabase, z, a.datum) || !GrundwertPruefen(GlobalDatabase, g, false) || !AblesungPruefen(GlobalDatabase, a, false))
            return;
        m_gespeichert = ZaehlerAnlegen(GlobalDatabase, z, g, a);
        break;
    case 2:
        z.zaehlerId = m_zaehlerId;
        if (!ZaehlerPruefen(GlobalDatabase, z, todayDayNumber()))
            return;
        // ZaehlerAendern reports success alone, so the meter's own ID serves as the result.
        m_gespeichert = ZaehlerAendern(GlobalDatabase, z) ? m_zaehlerId : 0;
        break;
    case 3:
    case 4:
        // Base values need a meter to belong to; the ID is 0 or below when none exists.
        if (m_zaehlerId <= 0 || !GrundwertPruefen(GlobalDatabase, g, true))
            return;
        m_gespeichert = GrundwertSpeichern(GlobalDatabase, g);
        break;
    default:
        if (m_zaehlerId <= 0 || !AblesungPruefen(GlobalDatabase, a, true))
            return;
        m_gespeichert = AblesungSpeichern(GlobalDatabase, a);
        break;
    }
    // 0 means that nothing was saved; the dialog then stays open with the input intact.
    if (m_gespeichert > 0)
        accept();
}

// Runs the dialog modally. The optional gespeichert receives the saved ID, or 0 after a cancel;
// without a database it is left untouched and the result is false.
bool ExecNeueVbdaSWH(int modus, int zaehlerId, int satzId, int* gespeichert)
{
    if (!GlobalDatabase)
        return false;
    TFormNeueVbdaSWH dlg(modus, zaehlerId, satzId, QApplication::activeWindow());
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (gespeichert)
        *gespeichert = ok ? dlg.GespeicherteID() : 0;
    return ok;
}

} // namespace px::documents
