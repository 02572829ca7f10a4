#include "planning/dialogs/frmTerminEingabe.h"

#include "base/CalendarDates.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/settings/uObjUser.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace px::planning {

namespace {

QString K(const char* s) { return QString::fromLatin1(s); }
double Tag(const QDate& d) { return toDayNumber(d); }

} // namespace

int WiederholungIndex(bool woche, int turnus)
{
    if (turnus == 0)
        return kEinmalig;
    for (int i = 0; i < int(std::size(kWiederholungen)); ++i)
        if (i != kEinmalig && kWiederholungen[i].woche == woche && kWiederholungen[i].turnus == turnus)
            return i;
    return -1;
}

TFormTerminEingabe::TFormTerminEingabe(QWidget* parent) : TPXForm(QStringLiteral("FormTerminEingabe"), parent)
{
    setObjectName(QStringLiteral("FormTerminEingabe"));
    setWindowTitle(QStringLiteral("Termineingabe"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    dtmDatum = new QDateEdit(this);
    dtmDatum->setObjectName(QStringLiteral("dtmDatum"));
    dtmDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtmDatum->setCalendarPopup(true);
    form->addRow(QStringLiteral(" Ausführungstag "), dtmDatum);
    PickEditZeiteinheit = new QComboBox(this);
    PickEditZeiteinheit->setObjectName(QStringLiteral("PickEditZeiteinheit"));
    for (const TWiederholung& w : kWiederholungen)
        PickEditZeiteinheit->addItem(QString::fromUtf8(w.text));
    form->addRow(QStringLiteral(" Zeiteinheit "), PickEditZeiteinheit);
    auto* ende = new QHBoxLayout;
    CheckEditEndedatum = new QCheckBox(this);
    CheckEditEndedatum->setObjectName(QStringLiteral("CheckEditEndedatum"));
    DtmEndedatum = new QDateEdit(this);
    DtmEndedatum->setObjectName(QStringLiteral("DtmEndedatum"));
    DtmEndedatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DtmEndedatum->setCalendarPopup(true);
    ende->addWidget(CheckEditEndedatum);
    ende->addWidget(DtmEndedatum, 1);
    lblEnde = new QLabel(QStringLiteral(" Endedatum "), this);
    form->addRow(lblEnde, ende);
    EditText = new QLineEdit(this);
    EditText->setObjectName(QStringLiteral("EditText"));
    EditText->setMaxLength(255);
    form->addRow(QStringLiteral("Hinweistext:"), EditText);
    lay->addLayout(form);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    lay->addLayout(knoepfe);
    connect(PickEditZeiteinheit, &QComboBox::currentIndexChanged, this, &TFormTerminEingabe::ZeiteinheitGeaendert);
    connect(btnOK, &QPushButton::clicked, this, &TFormTerminEingabe::btnOKClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormTerminEingabe::ZeiteinheitGeaendert()
{
    const bool wiederholt = PickEditZeiteinheit->currentIndex() != kEinmalig;
    lblEnde->setVisible(wiederholt);
    CheckEditEndedatum->setVisible(wiederholt);
    DtmEndedatum->setVisible(wiederholt);
}

bool TFormTerminEingabe::Laden(int terminId)
{
    m_terminId = terminId;
    CheckEditEndedatum->setChecked(false);
    if (terminId == 0) {
        PickEditZeiteinheit->setCurrentIndex(kEinmalig);
        ZeiteinheitGeaendert();
        dtmDatum->setDate(dateFromDayNumber(nowDayNumber()));
        DtmEndedatum->setDate(dtmDatum->date());
        return true;
    }
    auto t = TBaseDzo::Create<TDZOTermine>(GlobalDatabase);
    if (!t->Seek(terminId)) {
        MsgBox(QStringLiteral("TerminID nicht gefunden!\r\n(TerminEingabe)"), mtError, mbOk);
        return false;
    }
    m_turnus = t->GetTurnus();
    m_start = std::floor(t->GetStartDatum());
    const int index = WiederholungIndex(t->GetWocheMonat(), m_turnus);
    PickEditZeiteinheit->setCurrentIndex(index >= 0 ? index : kEinmalig);
    ZeiteinheitGeaendert();
    const double ende = t->GetEndDatum();
    DtmEndedatum->setDate(dateFromDayNumber(ende != 0.0 ? ende : m_start));
    CheckEditEndedatum->setChecked(m_turnus != 0 && ende != 0.0);
    EditText->setText(t->GetEmpfaenger());
    dtmDatum->setDate(dateFromDayNumber(m_start));
    return true;
}

bool TFormTerminEingabe::IntervallGeaendert(int turnus) const
{
    return turnus != m_turnus || Tag(dtmDatum->date()) != m_start;
}

void TFormTerminEingabe::btnOKClick()
{
    if (EditText->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Bitte geben Sie einen Hinweistext ein."), mtInformation, mbOk);
        EditText->setFocus();
        return;
    }
    const int index = PickEditZeiteinheit->currentIndex();
    const bool woche = index >= 0 ? kWiederholungen[index].woche : true;
    const int turnus = index >= 0 ? kWiederholungen[index].turnus : 0;
    const double datum = Tag(dtmDatum->date());
    double ende = CheckEditEndedatum->isChecked() && DtmEndedatum->date().isValid() ? Tag(DtmEndedatum->date()) : 0.0;
    if (index == kEinmalig)
        ende = datum;
    tKeyValueBearbeitung r, a;
    if (m_terminId != 0) {
        r.AddInteger(K("TerminID"), m_terminId);
        r.AddString(K("Aktion"), K("Edit"));
    } else
        r.AddString(K("Aktion"), K("New"));
    r.AddFloat(K("StartDatum"), datum);
    r.AddFloat(K("EndDatum"), ende);
    r.AddBoolean(K("WocheMonat"), woche);
    r.AddInteger(K("Turnus"), turnus);
    r.AddInteger(K("AnfangsTag"), DayOfMonthCode(datum));
    r.AddInteger(K("Vorlaufzeit"), ObjUser().GetVorlauf());
    if (m_terminId == 0 || IntervallGeaendert(turnus)) {
        r.AddFloat(K("LetzteAusfuehrung"), 0);
        r.AddFloat(K("NextTermin"), datum);
    }
    r.AddInteger(K("NochFaellige"), 0);
    r.AddBoolean(K("Nachfragen"), true);
    r.AddString(K("Empfaenger"), EditText->text().trimmed());
    r.AddInteger(K("Art"), 27);
    GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine)->KvbFunktion(r, a);
    const int rc = a.GetInteger(K("RC"));
    if (rc != 0) {
        // The reminder is not stored: the dialog stays open for a correction.
        MsgBox(a.GetString(K("RCText")), mtError, mbOk);
        return;
    }
    accept();
}

bool ExecTerminEingabe(int terminId)
{
    if (!GlobalDatabase)
        return false;
    TFormTerminEingabe dlg(QApplication::activeWindow());
    if (!dlg.Laden(terminId) || dlg.exec() != QDialog::Accepted)
        return false;
    if (const auto& faellige = shell::ShellDienste().ProcessFaelligeTermine)
        faellige();
    return true;
}

} // namespace px::planning
