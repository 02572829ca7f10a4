/*
 * Lets the user enter one balancing or opening booking for an account and writes it on OK.
 * ExecKorrekturbuchung creates the dialog, calls Vorbereiten and then runs it; without Vorbereiten
 * the account ID stays 0. The radio buttons keep Art and the purpose text in step, and
 * OKButtonClick passes both on with the amount and the value date. That date is put together from
 * the calendar's day and the time of day held in m_zeit.
 */
#include "bookings/receipts/frmKorrekturbuchung.h"

#include "base/NumberDate.h"
#include "bookings/receipts/uBelegKnoepfe.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "platform/Clock.h"
#include "shell/commands/uHistory.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace px::bookings {

namespace {
// A day number carries the time as its fraction: 45000.75 gives 0.75, three quarters of the day.
double Tageszeit()
{
    const double jetzt = nowDayNumber();
    return jetzt - std::floor(jetzt);
}
} // namespace

TFormKorrekturbuchung::TFormKorrekturbuchung(QWidget* parent) : TPXForm(QStringLiteral("FormKorrekturbuchung"), parent)
{
    setWindowTitle(QStringLiteral("Spezielle Buchung"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    Label3 = new QLabel(QStringLiteral("Datum:"), this);
    Korrekturdatum = new controls::TVeltrumPopupCalendar(this);
    Korrekturdatum->setObjectName(QStringLiteral("Korrekturdatum"));
    form->addRow(Label3, Korrekturdatum);
    Label2 = new QLabel(QStringLiteral("Betrag:"), this);
    BetragEdit = new controls::TVeltrumEdit(this);
    BetragEdit->setObjectName(QStringLiteral("BetragEdit"));
    BetragEdit->SetDataType(controls::edtCurrency);
    BetragEdit->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    BetragEdit->setAlignment(Qt::AlignRight);
    form->addRow(Label2, BetragEdit);
    Label4 = new QLabel(QStringLiteral("V.-Zweck:"), this);
    EditVzweck = new QLineEdit(this);
    EditVzweck->setObjectName(QStringLiteral("EditVzweck"));
    form->addRow(Label4, EditVzweck);
    RadioButtonKorrektur = new QRadioButton(QStringLiteral("Ausgleichsbuchung"), this);
    RadioButtonKorrektur->setObjectName(QStringLiteral("RadioButtonKorrektur"));
    SCRadioButton1 = new QRadioButton(QStringLiteral("Eröffnungssaldo"), this);
    SCRadioButton1->setObjectName(QStringLiteral("SCRadioButton1"));
    layout->addWidget(RadioButtonKorrektur);
    layout->addWidget(SCRadioButton1);
    OkAbbrechenLeiste(layout, this, btnOK, btnAbbrechen);

    connect(RadioButtonKorrektur, &QRadioButton::clicked, this, [this] { RadioButtonKorrekturClick(); });
    connect(SCRadioButton1, &QRadioButton::clicked, this, [this] { RadioButtonEroeffnungssaldoClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { reject(); });
    // The calendar yields a day without a time, so the time is taken at the moment of the change
    // and kept for Valuta.
    Korrekturdatum->OnDateChange = [this](QObject*) { m_zeit = Tageszeit(); };
    BetragEdit->installEventFilter(this);
}

void TFormKorrekturbuchung::Vorbereiten(int kontoId)
{
    KontoID = kontoId;
    if (auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern))
        k->Seek(kontoId);
    setWindowTitle(QStringLiteral("Ausgleichsbuchung"));
    EditVzweck->setText(KorrekturText(KorrekturArt::Ausgleich));
    Label3->setVisible(true);
    Korrekturdatum->setVisible(true);
    Art = KorrekturArt::Ausgleich;
    // setChecked does not emit clicked, so the click handler does not run here; that is why Art
    // and the purpose text are set directly above.
    RadioButtonKorrektur->setChecked(true);
    Korrekturdatum->SetDate(platform::now().date());
    m_zeit = Tageszeit();
    BetragEdit->SetAsFloat(0);
}

// Day 45000 picked at a quarter of the day gives 45000.25. Without a valid day the result is 0,
// not the bare time fraction.
double TFormKorrekturbuchung::Valuta() const
{
    const QDate d = Korrekturdatum->GetDate();
    return d.isValid() ? toDayNumber(d) + m_zeit : 0;
}

// Replaces whatever stands in the purpose field, including text typed by the user.
void TFormKorrekturbuchung::RadioButtonKorrekturClick()
{
    Art = KorrekturArt::Ausgleich;
    EditVzweck->setText(KorrekturText(Art));
}

void TFormKorrekturbuchung::RadioButtonEroeffnungssaldoClick()
{
    Art = KorrekturArt::Eroeffnung;
    EditVzweck->setText(KorrekturText(Art));
}

void TFormKorrekturbuchung::BetragEditEnter() { shell::SetEditColorFocus(BetragEdit); }

// The text colour is set for both signs, so an amount corrected from -5 to 5 loses its red. The
// unqualified palette() is the dialog's and supplies the normal colour.
void TFormKorrekturbuchung::BetragEditExit()
{
    QPalette p = BetragEdit->palette();
    p.setColor(QPalette::Text, BetragEdit->GetAsFloat() < 0 ? QColor(Qt::red) : palette().color(QPalette::Text));
    BetragEdit->setPalette(p);
    shell::SetEditColorNormal(BetragEdit);
}

void TFormKorrekturbuchung::OKButtonClick()
{
    const int id = SchreibeKorrekturbuchung(KontoID, Art, Valuta(), BetragEdit->GetAsFloat(), EditVzweck->text());
    // Nothing written for an amount of 0: the dialog stays for a correction.
    if (id == 0)
        return;
    // Set before accept(), so that a caller can read the new booking's ID once the dialog has
    // closed.
    BuchungID = id;
    shell::TObjHistory::Instance().RefreshCurrent();
    accept();
}

bool TFormKorrekturbuchung::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BetragEdit) {
        if (event->type() == QEvent::FocusIn)
            BetragEditEnter();
        else if (event->type() == QEvent::FocusOut)
            BetragEditExit();
    }
    // The focus events are only observed: they go on to the base class, and the edit still gets
    // its own handling.
    return TPXForm::eventFilter(watched, event);
}

bool ExecKorrekturbuchung(int kontoId)
{
    bool ok = false;
    {
        // The inner block destroys the dialog before the page is refreshed.
        TFormKorrekturbuchung dlg(nullptr);
        dlg.Vorbereiten(kontoId);
        ok = dlg.exec() == QDialog::Accepted;
    }
    shell::TObjHistory::Instance().RefreshCurrent();
    return ok;
}

} // namespace px::bookings
