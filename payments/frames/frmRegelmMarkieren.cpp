/*
 * Turns an existing booking into a recurring payment. RegelmAusBuchung supplies the values,
 * Fuellen puts them into the embedded payment frame and keeps them in m_basis, and after OK Werte
 * merges the user's input over m_basis for RegelmErstellen. Until the user enters the date field,
 * each change of the interval proposes a new first date.
 */
#include "payments/frames/frmRegelmMarkieren.h"

#include "base/ExceptionLog.h"
#include "bookings/categories/frmKat_Neu.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "bookings/receipts/uBelegKnoepfe.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "entities/categories/uDzoKategorie.h"
#include "payments/frames/frmZahlung.h"
#include "shell/commands/uHistory.h"
#include "shell/fields/uKategorieFelder.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>

namespace px::payments {

using bookings::TRegelmZahlung;

namespace {

// Prefers the full path and falls back to the plain name when the path is empty; an id of 0 or
// less gives the text for no category.
QString KategorieText(int id)
{
    auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!k || id <= 0)
        return shell::kKeine;
    const QString pfad = k->GetKategoriePfad(id);
    return pfad.isEmpty() ? k->GetKategorieName(id) : pfad;
}

// The frame's own layout that holds the widget.
QGridLayout* GitterMit(QWidget* frame, QWidget* w)
{
    // findChildren also returns nested layouts, while indexOf looks only at a layout's direct
    // items, so the result is the grid that really holds the widget.
    for (QGridLayout* g : frame->findChildren<QGridLayout*>())
        if (g->indexOf(w) >= 0)
            return g;
    return nullptr;
}

} // namespace

TFormRegelmMarkieren::TFormRegelmMarkieren(QWidget* parent) : TPXForm(QStringLiteral("FormRegelmMarkieren"), parent)
{
    setWindowTitle(QStringLiteral("Neue Regelmäßige Zahlung erstellen"));
    // Wide enough for the sentence with the payee, the account name and the comment in full.
    setMinimumWidth(760);
    auto* layout = new QVBoxLayout(this);
    FrameZahlung = new TFrameZahlung(this);
    FrameZahlung->setObjectName(QStringLiteral("FrameZahlung"));
    layout->addWidget(FrameZahlung);
    // One payment only: no adding, deleting or proposing; the category is chosen in its own field.
    FrameZahlung->imgAdd->hide();
    FrameZahlung->imgDelete->hide();
    FrameZahlung->imgVorschlag->hide();
    // Hidden but not removed: the label stays in its layout and is used below to find the grid for
    // dfKategorie.
    FrameZahlung->lblKategorie->hide();
    dfKategorie = new QLineEdit(FrameZahlung);
    dfKategorie->setObjectName(QStringLiteral("dfKategorie"));
    dfKategorie->setReadOnly(true);
    dfKategorie->setMinimumWidth(180);
    shell::SetTag(dfKategorie, 1);
    QAction* a = dfKategorie->addAction(QApplication::style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    a->setToolTip(QStringLiteral("Kategorie wählen"));
    connect(a, &QAction::triggered, this, [this] { dfKategorieButtonClick(); });
    if (QGridLayout* g = GitterMit(FrameZahlung, FrameZahlung->lblKategorie))
        g->addWidget(dfKategorie, 0, 0, 1, g->columnCount());
    FrameZahlung->OnIntervallClick = [this](int intervall) { FrameZahlungmIntervallClick(intervall); };
    FrameZahlung->dfDatum->installEventFilter(this);
    // Focus goes to the inner widgets of the date field, and their events do not pass the filter
    // of the outer widget, so each child needs it too.
    for (QWidget* kind : FrameZahlung->dfDatum->findChildren<QWidget*>())
        kind->installEventFilter(this);
    // Sets btnOK and btnAbbrechen, so it has to run before the two connects.
    bookings::OkAbbrechenLeiste(layout, this, btnOK, btnAbbrechen);
    connect(btnOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormRegelmMarkieren::Fuellen(const TRegelmZahlung& z)
{
    m_basis = z;
    DatumEingegeben = false;
    TFrameZahlung* f = FrameZahlung;
    f->SetKategorieID(z.KategorieID);
    dfKategorie->setText(KategorieText(z.KategorieID));
    f->SetBetrag(z.Betrag);
    // The amount of a booking counts as exact, whatever z.BetragIstGenau holds.
    f->SetBetragIstGenau(true);
    f->SetKontoID(z.KontoID);
    f->SetIntervall(z.Intervall);
    f->SetDatum(z.Datum);
    f->SetEndDatum(z.EndDatum);
    f->SetZahlungsArt(z.ZahlungsArt);
    f->SetVerwendungszweck(z.Verwendung);
    if (z.Empfaenger.isEmpty() && z.EmpfAdressID <= 0) {
        f->SetEmpfaengerID(0);
    } else {
        f->SetEmpfaengerName(z.Empfaenger);
        // Assigned after the name so that the booking's own address id stands; -1 marks a name
        // without an address, 0 no payee at all.
        f->EmpfaengerID = z.EmpfAdressID > 0 ? z.EmpfAdressID : -1;
    }
    // Comes last, so that filling the frame does not count as a change by the user.
    f->IsModified = false;
}

TRegelmZahlung TFormRegelmMarkieren::Werte() const
{
    const TFrameZahlung* f = FrameZahlung;
    // Starting from the booking's values keeps what the frame does not return, such as Valuta.
    TRegelmZahlung z = m_basis;
    z.KontoID = f->KontoID;
    z.KategorieID = f->KategorieID;
    z.Betrag = f->GetBetrag();
    z.BetragIstGenau = f->BetragIstGenau;
    z.Intervall = f->Intervall;
    z.Datum = f->GetDatum();
    z.EndDatum = f->EndDatum;
    z.ZahlungsArt = f->ZahlungsArt;
    z.Verwendung = f->GetVerwendungszweck();
    if (f->EmpfaengerID == 0) {
        z.Empfaenger.clear();
        z.EmpfAdressID = 0;
    } else {
        // If the booking had "Hausverwaltung" with address 12 and the id is now -1, the same text
        // gives 12 again, while a different text keeps -1.
        z.Empfaenger = f->dfEmpfaenger->text();
        // A name typed by hand (-1) is found or created when the payment is made; the booking's own
        // name keeps the booking's address.
        z.EmpfAdressID = f->EmpfaengerID < 0 && z.Empfaenger == m_basis.Empfaenger ? m_basis.EmpfAdressID : f->EmpfaengerID;
    }
    return z;
}

// The proposal is always reckoned from the booking's Valuta, not from the date shown, so switching
// between intervals and back gives the same date again.
void TFormRegelmMarkieren::FrameZahlungmIntervallClick(int intervall)
{
    FrameZahlung->SetIntervall(intervall);
    if (!DatumEingegeben)
        FrameZahlung->SetDatum(bookings::RegelmErsterTermin(m_basis.Valuta, intervall));
}

// Entering the field is enough, even without a change; only Fuellen allows proposals again.
void TFormRegelmMarkieren::FrameZahlungdfDatumEnter() { DatumEingegeben = true; }

void TFormRegelmMarkieren::dfKategorieButtonClick()
{
    int id = bookings::ExecKategorienAuswahl(1, FrameZahlung->KategorieID, true);
    // The chooser returns -1 to ask for a new category. When no id above 0 results, the present
    // category stays.
    if (id == -1)
        id = bookings::ExecKatNeu(1, true, 0, QString());
    if (id > 0) {
        FrameZahlung->SetKategorieID(id);
        dfKategorie->setText(KategorieText(id));
    }
}

// Only watches: the event is passed on in every case, so the date field still receives its focus.
bool TFormRegelmMarkieren::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && FrameZahlung && FrameZahlung->dfDatum &&
        (watched == FrameZahlung->dfDatum || FrameZahlung->dfDatum->isAncestorOf(qobject_cast<QWidget*>(watched))))
        FrameZahlungdfDatumEnter();
    return TPXForm::eventFilter(watched, event);
}

bool ExecRegelmMarkieren(int buchungId)
{
    TRegelmZahlung z;
    if (!bookings::RegelmAusBuchung(buchungId, z))
        return false;
    TFormRegelmMarkieren dlg(nullptr);
    dlg.Fuellen(z);
    // The same dialog object is shown again when nothing was created, so the input is kept until
    // creating succeeds or the user cancels.
    for (;;) {
        if (dlg.exec() != QDialog::Accepted)
            return false;
        if (bookings::RegelmErstellen(dlg.Werte()) > 0)
            break;
    }
    // The payment exists by now, so a failed redraw is logged and the result is still true.
    try {
        shell::TObjHistory::Instance().RefreshCurrent();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormRegelmMarkieren.RefreshCurrent"));
    }
    return true;
}

} // namespace px::payments
