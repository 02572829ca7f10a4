/*
 * Turns an existing booking into a scheduled payment by way of a dialog. ExecRegelmMarkieren reads
 * the booking into a TRegelmZahlung, Fuellen keeps a copy in m_basis and spreads it over the
 * fields, Werte lays the fields back over that copy, and RegelmErstellen gets the result. The
 * chosen category is held in m_basis alone, its field being a mere display. Fuellen has to run
 * before Werte and before the interval handler, since both start from m_basis.
 */
#include "bookings/receipts/frmRegelmMarkieren.h"

#include "base/ExceptionLog.h"
#include "base/NumberDate.h"
#include "bookings/categories/frmKat_Neu.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "bookings/receipts/uBelegKnoepfe.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/categories/uDzoKategorie.h"
#include "shell/commands/uHistory.h"
#include "shell/fields/uKategorieFelder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

namespace px::bookings {

namespace {

// Falls back in steps: the "none" text without a category object or for an id of 0 or less, then
// the full path, then the bare name when the path is empty.
QString KategorieText(int id)
{
    auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!k || id <= 0)
        return shell::kKeine;
    const QString pfad = k->GetKategoriePfad(id);
    return pfad.isEmpty() ? k->GetKategorieName(id) : pfad;
}

} // namespace

TFormRegelmMarkieren::TFormRegelmMarkieren(QWidget* parent) : TPXForm(QStringLiteral("FormRegelmMarkieren"), parent)
{
    setWindowTitle(QStringLiteral("Neue Regelmäßige Zahlung erstellen"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    lblKonto = new QLabel(this);
    form->addRow(QStringLiteral("Konto:"), lblKonto);
    auto* richtung = new QWidget(this);
    auto* rl = new QHBoxLayout(richtung);
    rl->setContentsMargins(0, 0, 0, 0);
    rbAusgabe = new QRadioButton(QStringLiteral("Ausgabe"), richtung);
    rbEinnahme = new QRadioButton(QStringLiteral("Einnahme"), richtung);
    rl->addWidget(rbAusgabe);
    rl->addWidget(rbEinnahme);
    rl->addStretch();
    form->addRow(QString(), richtung);
    cbIntervall = new QComboBox(this);
    cbIntervall->setObjectName(QStringLiteral("mIntervall"));
    // Intervals 1 to 8 go in without a gap, so index + 1 is the interval: index 2 stands for
    // interval 3. Fuellen, Werte and the click handler count on this order and do not read the
    // item data.
    for (int i = 1; i <= 8; ++i)
        cbIntervall->addItem(RegelmIntervallText(i), i);
    form->addRow(QStringLiteral("Intervall:"), cbIntervall);
    dfBetrag = new controls::TVeltrumEdit(this);
    dfBetrag->setObjectName(QStringLiteral("dfBetrag"));
    dfBetrag->SetDataType(controls::edtCurrency);
    cbGenau = new QComboBox(this);
    // The order is fixed: Werte takes index 0 as the exact amount, and Fuellen selects by the same
    // positions.
    cbGenau->addItem(QStringLiteral("genau"));
    cbGenau->addItem(QStringLiteral("ungefähr"));
    auto* betrag = new QWidget(this);
    auto* bl = new QHBoxLayout(betrag);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(cbGenau);
    bl->addWidget(dfBetrag);
    form->addRow(QStringLiteral("Betrag:"), betrag);
    dfEmpfaenger = new QLineEdit(this);
    dfEmpfaenger->setObjectName(QStringLiteral("dfEmpfaenger"));
    form->addRow(QStringLiteral("Empfänger:"), dfEmpfaenger);
    dfDatum = new controls::TVeltrumPopupCalendar(this);
    dfDatum->setObjectName(QStringLiteral("dfDatum"));
    form->addRow(QStringLiteral("Erstmals am:"), dfDatum);
    dfEndDatum = new controls::TVeltrumPopupCalendar(this);
    dfEndDatum->setObjectName(QStringLiteral("dfEndDatum"));
    form->addRow(QStringLiteral("Letztmals am:"), dfEndDatum);
    cbZahlungsArt = new QComboBox(this);
    cbZahlungsArt->setObjectName(QStringLiteral("cbZahlungsArt"));
    // Werte reads the kind from the item data, but Fuellen selects by position, so Planungsbuchung
    // must stay at index 1.
    cbZahlungsArt->addItem(QStringLiteral("Kontrollbuchung"), RegelmArt::Kontrollbuchung);
    cbZahlungsArt->addItem(QStringLiteral("Planungsbuchung"), RegelmArt::Planungsbuchung);
    form->addRow(QStringLiteral("Zahlungsart:"), cbZahlungsArt);
    dfKategorie = new QLineEdit(this);
    dfKategorie->setObjectName(QStringLiteral("dfKategorie"));
    dfKategorie->setReadOnly(true);
    shell::SetTag(dfKategorie, 1);
    QAction* a = dfKategorie->addAction(QApplication::style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    a->setToolTip(QStringLiteral("Kategorie wählen"));
    connect(a, &QAction::triggered, this, [this] { dfKategorieButtonClick(); });
    form->addRow(QStringLiteral("Kategorie:"), dfKategorie);
    dfVerwendung = new QLineEdit(this);
    dfVerwendung->setObjectName(QStringLiteral("dfVerwendung"));
    form->addRow(QStringLiteral("Verwendung:"), dfVerwendung);
    OkAbbrechenLeiste(layout, this, btnOK, btnAbbrechen);
    connect(btnOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { reject(); });
    // The activated signal comes only from a choice by the user, so setCurrentIndex in Fuellen
    // does not recalculate the first date.
    connect(cbIntervall, &QComboBox::activated, this, [this](int index) { FrameZahlungmIntervallClick(index + 1); });
    dfDatum->installEventFilter(this);
}

void TFormRegelmMarkieren::Fuellen(const TRegelmZahlung& z)
{
    // Keeps what has no field of its own, such as the account and the Valuta, for Werte and the
    // interval handler.
    m_basis = z;
    DatumEingegeben = false;
    dfKategorie->setText(KategorieText(z.KategorieID));
    (z.Betrag > 0 ? rbEinnahme : rbAusgabe)->setChecked(true);
    // The sign moves to the radio buttons and the field shows the size: -12.5 becomes "Ausgabe"
    // and 12.5. An amount of 0 also counts as "Ausgabe".
    dfBetrag->SetAsFloat(std::fabs(z.Betrag));
    cbGenau->setCurrentIndex(z.BetragIstGenau ? 0 : 1);
    if (auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern))
        lblKonto->setText(k->GetKontonameByID(z.KontoID));
    cbIntervall->setCurrentIndex(z.Intervall - 1);
    dfDatum->SetDate(dateFromDayNumber(z.Datum));
    // No end is 0 in the payment and an invalid QDate in the field; Werte maps it back the same
    // way.
    dfEndDatum->SetDate(z.EndDatum > 0 ? dateFromDayNumber(z.EndDatum) : QDate());
    cbZahlungsArt->setCurrentIndex(z.ZahlungsArt == RegelmArt::Planungsbuchung ? 1 : 0);
    dfVerwendung->setText(z.Verwendung);
    dfEmpfaenger->setText(z.Empfaenger);
}

// Starts from m_basis so that values without a field survive. The payee's address id also stays as
// long as the text equals the name that Fuellen put in.
TRegelmZahlung TFormRegelmMarkieren::Werte() const
{
    TRegelmZahlung z = m_basis;
    // The radio buttons alone decide the sign: -5 typed under "Einnahme" still gives 5.
    const double betrag = std::fabs(dfBetrag->GetAsFloat());
    z.Betrag = rbEinnahme->isChecked() ? betrag : -betrag;
    z.BetragIstGenau = cbGenau->currentIndex() == 0;
    z.Intervall = cbIntervall->currentIndex() + 1;
    const QDate d = dfDatum->GetDate();
    z.Datum = d.isValid() ? toDayNumber(d) : 0;
    const QDate e = dfEndDatum->GetDate();
    z.EndDatum = e.isValid() ? toDayNumber(e) : 0;
    z.ZahlungsArt = cbZahlungsArt->currentData().toInt();
    z.Verwendung = dfVerwendung->text();
    // Another payee name is typed by hand: its address is found or created when the payment is made.
    if (dfEmpfaenger->text() != m_basis.Empfaenger) {
        z.Empfaenger = dfEmpfaenger->text();
        z.EmpfAdressID = -1;
    }
    return z;
}

// Proposes a first date for the interval until the user has been in the date field. It is worked
// out from the booking's Valuta and not from the date shown, so switching back and forth does not
// shift it further.
void TFormRegelmMarkieren::FrameZahlungmIntervallClick(int intervall)
{
    cbIntervall->setCurrentIndex(intervall - 1);
    if (!DatumEingegeben)
        dfDatum->SetDate(dateFromDayNumber(RegelmErsterTermin(m_basis.Valuta, intervall)));
}

// Entering the field is enough, even without a change; from then on the date belongs to the user
// until Fuellen runs again.
void TFormRegelmMarkieren::FrameZahlungdfDatumEnter() { DatumEingegeben = true; }

void TFormRegelmMarkieren::dfKategorieButtonClick()
{
    // A result of -1 leads on to creating a new category. Only a positive id from either dialog
    // replaces the current category.
    int id = ExecKategorienAuswahl(1, m_basis.KategorieID, true);
    if (id == -1)
        id = ExecKatNeu(1, true, 0, QString());
    if (id > 0) {
        m_basis.KategorieID = id;
        dfKategorie->setText(KategorieText(id));
    }
}

bool TFormRegelmMarkieren::eventFilter(QObject* watched, QEvent* event)
{
    // Only takes note of the focus; the event still goes to the base class, so the field reacts as
    // usual.
    if (watched == dfDatum && event->type() == QEvent::FocusIn)
        FrameZahlungdfDatumEnter();
    return TPXForm::eventFilter(watched, event);
}

bool ExecRegelmMarkieren(int buchungId)
{
    TRegelmZahlung z;
    if (!RegelmAusBuchung(buchungId, z))
        return false;
    TFormRegelmMarkieren dlg(nullptr);
    dlg.Fuellen(z);
    // The same dialog object is shown again when no payment came of it, so the user's entries are
    // still there for the next try.
    for (;;) {
        if (dlg.exec() != QDialog::Accepted)
            return false;
        if (RegelmErstellen(dlg.Werte()) > 0)
            break;
    }
    // The payment exists by now, so a failing refresh is only logged and the result stays true.
    try {
        shell::TObjHistory::Instance().RefreshCurrent();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormRegelmMarkieren.RefreshCurrent"));
    }
    return true;
}

} // namespace px::bookings
