#include "documents/vehicles/frmNeueVerbrauchsdaten.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "documents/consumption/VerbrauchGrid.h"
#include "entities/consumption/uDzoVDAuto.h"
#include "entities/uDzoSql.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace px::documents {

using namespace px::entities;

namespace {

QDoubleSpinBox* Zahl(QWidget* parent, const char* name, int stellen, const QString& suffix, double min = -1e9)
{
    auto* e = new QDoubleSpinBox(parent);
    e->setObjectName(QLatin1String(name));
    e->setLocale(germanLocale());
    e->setDecimals(stellen);
    e->setRange(min, 1e9);
    e->setSuffix(suffix);
    // "64.600,0 km": the control set's display formats carry the thousands point.
    e->setGroupSeparatorShown(true);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setKeyboardTracking(false);
    return e;
}

QSpinBox* Ganz(QWidget* parent, const char* name)
{
    auto* e = new QSpinBox(parent);
    e->setObjectName(QLatin1String(name));
    e->setRange(0, 99999999);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return e;
}

QDateEdit* Datum(QWidget* parent, const char* name)
{
    auto* e = new QDateEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setCalendarPopup(true);
    return e;
}

const char* Titel(int modus)
{
    switch (modus) {
    case 1:
        return "Neues Fahrzeug";
    case 2:
        return "Fahrzeugdaten Bearbeiten";
    case 3:
        return "Neue Benzindaten";
    default:
        return "Benzindaten Bearbeiten";
    }
}

} // namespace

TFormNeueVerbrauchsdaten::TFormNeueVerbrauchsdaten(int modus, int autoId, int belegId, int bseKey, QWidget* parent)
    : TPXForm(QStringLiteral("FormNeueVerbrauchsdaten"), parent), m_modus(modus), m_betraege(modus == 4)
{
    setObjectName(QStringLiteral("FormNeueVerbrauchsdaten"));
    setWindowTitle(QString::fromUtf8(Titel(modus)));
    auto* lay = new QVBoxLayout(this);
    auto* fahrzeug = new QGroupBox(this);
    auto* ff = new QFormLayout(fahrzeug);
    edAutoName = new QLineEdit(fahrzeug);
    edAutoName->setObjectName(QStringLiteral("edAutoName"));
    edAutoName->setMaxLength(50);
    cmbFahrzeug = new QComboBox(fahrzeug);
    cmbFahrzeug->setObjectName(QStringLiteral("cmbFahrzeug"));
    edBeschreibung = new QLineEdit(fahrzeug);
    edBeschreibung->setObjectName(QStringLiteral("edBeschreibung"));
    edBeschreibung->setMaxLength(100);
    ff->addRow(QStringLiteral("Fahrzeug:"), modus == 3 ? static_cast<QWidget*>(cmbFahrzeug) : edAutoName);
    (modus == 3 ? edAutoName : static_cast<QWidget*>(cmbFahrzeug))->hide();
    ff->addRow(QStringLiteral("Beschreibung:"), edBeschreibung);
    lay->addWidget(fahrzeug);

    pnlFahrleistung = new QGroupBox(QStringLiteral("gemäß Versicherungsvertrag"), this);
    pnlFahrleistung->setObjectName(QStringLiteral("pnlFahrleistung"));
    auto* fl = new QFormLayout(pnlFahrleistung);
    dfKilometerstand = VerbrauchZeile(fl, QStringLiteral("Kilometerstand:"), Ganz(pnlFahrleistung, "dfKilometerstand"));
    dtStandAm = VerbrauchZeile(fl, QStringLiteral("am:"), Datum(pnlFahrleistung, "dtStandAm"));
    dfLaufleistungPA = VerbrauchZeile(fl, QStringLiteral("Laufleistung p.A.:"), Ganz(pnlFahrleistung, "dfLaufleistungPA"));
    lay->addWidget(pnlFahrleistung);

    pnlTanken = new QGroupBox(this);
    pnlTanken->setObjectName(QStringLiteral("pnlTanken"));
    auto* tl = new QFormLayout(pnlTanken);
    dtedDatum = VerbrauchZeile(tl, QStringLiteral("Tankdatum:"), Datum(pnlTanken, "dtedDatum"));
    edTime = VerbrauchZeile(tl, QStringLiteral("Uhrzeit: (optional)"), new QTimeEdit(pnlTanken));
    edTime->setObjectName(QStringLiteral("edTime"));
    edTime->setDisplayFormat(QStringLiteral("hh:mm"));
    edGesamtstrecke = VerbrauchZeile(tl, QStringLiteral("KM-Stand:"), Zahl(pnlTanken, "edGesamtstrecke", 1, QStringLiteral(" km")));
    edTrip = VerbrauchZeile(tl, QStringLiteral("Trip:"), Zahl(pnlTanken, "edTrip", 1, QStringLiteral(" km")));
    edLiter = VerbrauchZeile(tl, QStringLiteral("Liter:"), Zahl(pnlTanken, "edLiter", 2, QStringLiteral(" l")));
    edPreis = VerbrauchZeile(tl, QStringLiteral("Preis/l:"), Zahl(pnlTanken, "edPreis", 3, QStringLiteral(" €")));
    edRechnungsbetrag = VerbrauchZeile(tl, QStringLiteral("Rechnungsbetrag:"), Zahl(pnlTanken, "edRechnungsbetrag", 2, QStringLiteral(" €")));
    edNotizen = VerbrauchZeile(tl, QStringLiteral("Notizen:"), new QLineEdit(pnlTanken));
    edNotizen->setObjectName(QStringLiteral("edNotizen"));
    edNotizen->setMaxLength(255);
    cbVollgetankt = VerbrauchZeile(tl, QString(), new QCheckBox(QStringLiteral("vollgetankt?"), pnlTanken));
    cbVollgetankt->setObjectName(QStringLiteral("cbVollgetankt"));
    cbVollgetankt->setChecked(true);
    lay->addWidget(pnlTanken);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    pbOk = new QPushButton(QStringLiteral("&Ok"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->setDefault(true);
    pbAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    pbAbbrechen->setObjectName(QStringLiteral("pbAbbrechen"));
    knoepfe->addWidget(pbOk);
    knoepfe->addWidget(pbAbbrechen);
    lay->addLayout(knoepfe);
    connect(pbOk, &QPushButton::clicked, this, &TFormNeueVerbrauchsdaten::OkClick);
    connect(pbAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    const bool tanken = modus >= 3;
    pnlFahrleistung->setVisible(!tanken);
    pnlTanken->setVisible(tanken);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (modus == 1) {
        dtStandAm->setDate(dateFromDayNumber(todayDayNumber()));
    } else if (modus == 2 && OpenBound(q.get(), QStringLiteral("SELECT Name, Beschreibung, FahrleistungPA, Kilometerstand, FahrleistungGiltAb FROM VD_Auto_Typ WHERE AutoID = :id"),
                                       {BindInt(QStringLiteral("id"), autoId)})) {
        m_autoId = autoId;
        const TVXDataSet* ds = q->GetDataSet();
        edAutoName->setText(ds->Field(0).AsString());
        edBeschreibung->setText(ds->Field(1).AsString());
        dfLaufleistungPA->setValue(ds->Field(2).AsInteger());
        dfKilometerstand->setValue(ds->Field(3).AsInteger());
        dtStandAm->setDate(dateFromDayNumber(ds->Field(4).AsFloat()));
    } else if (modus == 3) {
        m_autoId = autoId;
        edBeschreibung->setReadOnly(true);
        dtedDatum->setDate(dateFromDayNumber(todayDayNumber()));
        edTime->setTime(QTime(0, 0));
        m_fuellen = true;
        OpenBound(q.get(), QStringLiteral("SELECT AutoID, Name FROM VD_Auto_Typ ORDER BY Name"), {});
        TVXDataSet* ds = q->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            cmbFahrzeug->addItem(ds->Field(1).AsString(), ds->Field(0).AsInteger());
        if (m_autoId <= 0 && cmbFahrzeug->count() > 0)
            m_autoId = cmbFahrzeug->itemData(0).toInt();
        cmbFahrzeug->setCurrentIndex(qMax(0, cmbFahrzeug->findData(m_autoId)));
        m_fuellen = false;
        if (OpenBound(q.get(), QStringLiteral("SELECT Beschreibung FROM VD_Auto_Typ WHERE AutoID = :id"), {BindInt(QStringLiteral("id"), m_autoId)}))
            edBeschreibung->setText(q->GetDataSet()->Field(0).AsString());
    } else if (modus == 4 && OpenBound(q.get(), QStringLiteral("SELECT b.AutoTypID, t.Name, t.Beschreibung, b.Kaufdatum, b.KilometerGesamt, b.Tageskilometer, b.Liter, "
                                                                  "b.Preis, b.GesamtEur, b.Notiz, b.VollGetankt FROM VD_Auto_Benzin b "
                                                                  "LEFT JOIN VD_Auto_Typ t ON t.AutoID = b.AutoTypID WHERE b.AutoID = :id"),
                                       {BindInt(QStringLiteral("id"), belegId)})) {
        const TVXDataSet* ds = q->GetDataSet();
        m_autoId = ds->Field(0).AsInteger();
        m_belegId = belegId;
        edAutoName->setText(ds->Field(1).AsString());
        edAutoName->setReadOnly(true);
        edBeschreibung->setText(ds->Field(2).AsString());
        edBeschreibung->setReadOnly(true);
        const QDateTime zeit = dateTimeFromDayNumber(ds->Field(3).AsFloat());
        dtedDatum->setDate(zeit.date());
        edTime->setTime(zeit.time());
        edGesamtstrecke->setValue(ds->Field(4).AsFloat());
        edTrip->setValue(ds->Field(5).AsFloat());
        edLiter->setValue(ds->Field(6).AsFloat());
        edPreis->setValue(ds->Field(7).AsFloat());
        edRechnungsbetrag->setValue(ds->Field(8).AsFloat());
        edNotizen->setText(ds->Field(9).AsString());
        cbVollgetankt->setChecked(ds->Field(10).AsBoolean());
    }
    q->Close();
    if (modus == 3 && bseKey > 0)
        BseVorbelegen(bseKey);
    m_betraege.Setzen(edLiter->value(), edPreis->value(), edRechnungsbetrag->value());
    m_vorher = Zeitpunkt();

    connect(edTrip, &QDoubleSpinBox::editingFinished, this, &TFormNeueVerbrauchsdaten::TripVerlassen);
    connect(edGesamtstrecke, &QDoubleSpinBox::editingFinished, this, &TFormNeueVerbrauchsdaten::StandValidiert);
    connect(edLiter, &QDoubleSpinBox::editingFinished, this, [this] { BetragValidiert(TTankBetraege::Liter); });
    connect(edPreis, &QDoubleSpinBox::editingFinished, this, [this] { BetragValidiert(TTankBetraege::Preis); });
    connect(edRechnungsbetrag, &QDoubleSpinBox::editingFinished, this, [this] { BetragValidiert(TTankBetraege::Betrag); });
    connect(dtedDatum, &QDateEdit::dateChanged, this, &TFormNeueVerbrauchsdaten::ZeitGeaendert);
    connect(edTime, &QTimeEdit::timeChanged, this, &TFormNeueVerbrauchsdaten::ZeitGeaendert);
    connect(cmbFahrzeug, &QComboBox::currentIndexChanged, this, &TFormNeueVerbrauchsdaten::FahrzeugGewaehlt);
    if (edAutoName->isVisible() || (modus <= 2))
        edAutoName->setFocus();
    else
        dtedDatum->setFocus();
}

void TFormNeueVerbrauchsdaten::BseVorbelegen(int bseKey)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!OpenBound(q.get(), QStringLiteral("SELECT Fahrzeug, Datum, Notiz, Liter, GesamtPreis, LiterPreis, KilometerGesamt, Tageskilometer, Vollgetankt "
                                           "FROM BSE_Tankquittung WHERE BSE_TankquittungID = :id"),
                   {BindInt(QStringLiteral("id"), bseKey)}))
        return;
    const TVXDataSet* ds = q->GetDataSet();
    const int fz = cmbFahrzeug->findText(ds->Field(0).AsString());
    if (fz >= 0)
        cmbFahrzeug->setCurrentIndex(fz);
    const QDateTime zeit = dateTimeFromDayNumber(ds->Field(1).AsFloat());
    dtedDatum->setDate(zeit.date());
    edTime->setTime(zeit.time());
    edNotizen->setText(ds->Field(2).AsString());
    edLiter->setValue(ds->Field(3).AsFloat());
    edRechnungsbetrag->setValue(ds->Field(4).AsFloat());
    edPreis->setValue(ds->Field(5).AsFloat());
    edGesamtstrecke->setValue(ds->Field(6).AsFloat());
    edTrip->setValue(ds->Field(7).AsFloat());
    cbVollgetankt->setChecked(ds->Field(8).AsBoolean());
    q->Close();
    if (edGesamtstrecke->value() != 0 && edTrip->value() == 0)
        StandValidiert();
    else if (edTrip->value() != 0 && edGesamtstrecke->value() == 0)
        TripVerlassen();
}

double TFormNeueVerbrauchsdaten::Zeitpunkt() const
{
    return toDayNumber(QDateTime(dtedDatum->date(), edTime->time()));
}

double TFormNeueVerbrauchsdaten::Letzter() const
{
    if (m_autoId <= 0)
        return 0;
    return TBaseDzo::Create<TDzoVDAutoBenzin>(GlobalDatabase)->GetMaxGesamtKmVor(m_autoId, m_belegId, Zeitpunkt(), Zeitpunkt());
}

void TFormNeueVerbrauchsdaten::TripVerlassen()
{
    const double stand = StandNachTrip(edGesamtstrecke->value(), edTrip->value(), Letzter());
    if (stand != edGesamtstrecke->value()) {
        edGesamtstrecke->setValue(stand);
        StandValidiert();
    }
}

void TFormNeueVerbrauchsdaten::StandValidiert()
{
    edTrip->setValue(TripNachStand(edGesamtstrecke->value(), edTrip->value(), Letzter()));
}

void TFormNeueVerbrauchsdaten::BetragValidiert(TTankBetraege::Feld feld)
{
    QDoubleSpinBox* eingabe = feld == TTankBetraege::Liter ? edLiter : feld == TTankBetraege::Preis ? edPreis : edRechnungsbetrag;
    switch (m_betraege.Validiert(feld, eingabe->value())) {
    case TTankBetraege::Liter:
        edLiter->setValue(m_betraege.liter);
        break;
    case TTankBetraege::Preis:
        edPreis->setValue(m_betraege.preis);
        break;
    case TTankBetraege::Betrag:
        edRechnungsbetrag->setValue(m_betraege.betrag);
        break;
    default:
        break;
    }
}

void TFormNeueVerbrauchsdaten::ZeitGeaendert()
{
    const double neu = Zeitpunkt();
    if (m_autoId > 0 && TBaseDzo::Create<TDzoVDAutoBenzin>(GlobalDatabase)->HasEintragZwischen(m_autoId, m_belegId, m_vorher, neu) && edTrip->value() > 0) {
        edGesamtstrecke->setValue(edTrip->value() + Letzter());
        StandValidiert();
    }
    m_vorher = neu;
}

void TFormNeueVerbrauchsdaten::FahrzeugGewaehlt()
{
    if (m_fuellen)
        return;
    const int id = cmbFahrzeug->currentData().toInt();
    if (id == m_autoId)
        return;
    m_autoId = id;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (OpenBound(q.get(), QStringLiteral("SELECT Beschreibung FROM VD_Auto_Typ WHERE AutoID = :id"), {BindInt(QStringLiteral("id"), id)}))
        edBeschreibung->setText(q->GetDataSet()->Field(0).AsString());
    edGesamtstrecke->setValue(0);
    TripVerlassen();
}

void TFormNeueVerbrauchsdaten::OkClick()
{
    pbOk->setFocus();
    if (m_modus <= 2) {
        TFahrzeugDaten d;
        d.autoId = m_modus == 2 ? m_autoId : 0;
        d.name = edAutoName->text().trimmed();
        d.beschreibung = edBeschreibung->text();
        d.kilometerstand = dfKilometerstand->value();
        d.fahrleistungPA = dfLaufleistungPA->value();
        d.standAm = toDayNumber(dtStandAm->date());
        if (d.name.isEmpty()) {
            MsgBox(QStringLiteral("Bitte geben Sie einen Namen für das Fahrzeug ein."), mtInformation, mbOk);
            return;
        }
        m_gespeichert = FahrzeugSpeichern(GlobalDatabase, d);
        if (m_gespeichert > 0)
            accept();
        return;
    }
    TTankbeleg b;
    b.belegId = m_modus == 4 ? m_belegId : 0;
    b.autoId = m_autoId;
    b.zeitpunkt = Zeitpunkt();
    b.stand = edGesamtstrecke->value();
    b.trip = edTrip->value();
    b.liter = edLiter->value();
    b.preis = edPreis->value();
    b.betrag = edRechnungsbetrag->value();
    b.vollGetankt = cbVollgetankt->isChecked();
    b.notiz = edNotizen->text();
    if (b.autoId <= 0) {
        MsgBox(QStringLiteral("Es ist noch kein Fahrzeug angelegt."), mtInformation, mbOk);
        return;
    }
    if (!TankbelegPruefen(b))
        return;
    bool hochrechnen = false;
    if (!KmPlausibel(GlobalDatabase, b, hochrechnen))
        return;
    m_gespeichert = TankbelegSpeichern(GlobalDatabase, b, hochrechnen);
    if (m_gespeichert > 0)
        accept();
}

bool ExecNeueVerbrauchsdaten(int modus, int bseKey, int autoId, int belegId, int* gespeichert)
{
    if (!GlobalDatabase)
        return false;
    TFormNeueVerbrauchsdaten dlg(modus, autoId, belegId, bseKey, QApplication::activeWindow());
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (gespeichert)
        *gespeichert = ok ? dlg.GespeicherteID() : 0;
    return ok;
}

} // namespace px::documents
