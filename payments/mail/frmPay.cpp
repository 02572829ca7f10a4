#include "payments/mail/frmPay.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "controls/inputs/FltInput.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/settings/uObjUser.h"
#include "payments/choosers/frmVielKontos.h"
#include "payments/frames/uZweckZeilen.h"
#include "payments/mail/uPaymentRequest.h"
#include "payments/print/uFormularDruck.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <cmath>

namespace px::payments {

namespace {
const QString kNa = QStringLiteral("n/a");
const QString kAusfuehrender = QStringLiteral("Wird durch Ausführenden gesetzt");
} // namespace

TframePay::TframePay(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("framePay"));
    auto* g = new QGridLayout(this);
    const auto feld = [&](const char* name, int max = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (max > 0)
            e->setMaxLength(max);
        return e;
    };
    int r = 0;
    const auto zeile = [&](const QString& titel, QWidget* w, int spalte = 0, int breite = 4) {
        g->addWidget(new QLabel(titel, this), r, spalte, 1, breite);
        g->addWidget(w, r + 1, spalte, 1, breite);
    };
    edtName = feld("edtName", 27);
    zeile(QStringLiteral(" Empfänger: Name, Vorname/Firma (max. 27 Stellen) "), edtName);
    r += 2;
    edtEmpfKtNr = feld("edtEmpfKtNr", 10);
    edtEmpfBLZ = feld("edtEmpfBLZ", 8);
    edtEmpfBank = feld("edtEmpfBank");
    edtEmpfBank->setReadOnly(true);
    zeile(QStringLiteral(" Konto-Nr. des Empfängers "), edtEmpfKtNr, 0, 1);
    zeile(QStringLiteral(" Bankleitzahl "), edtEmpfBLZ, 1, 1);
    zeile(QStringLiteral(" bei (Kreditinstitut) "), edtEmpfBank, 2, 2);
    for (QLineEdit* e : {edtName, edtEmpfKtNr, edtEmpfBLZ, edtEmpfBank}) {
        // The own-account chooser behind each of them.
        QAction* a = e->addAction(QIcon::fromTheme(QStringLiteral("document-open")), QLineEdit::TrailingPosition);
        connect(a, &QAction::triggered, this, &TframePay::EditInhBankButtonClick);
    }
    r += 2;
    edtBetrag = new controls::TFloatEdit(this);
    edtBetrag->setObjectName(QStringLiteral("edtBetrag"));
    edtBetrag->installEventFilter(this);
    LbBetragsw = feld("LbBetragsw");
    LbBetragsw->setReadOnly(true);
    LbBetragsw->setText(QStringLiteral("0,00"));
    edtWaehrung = feld("edtWaehrung");
    edtWaehrung->setText(QStringLiteral("EUR"));
    edtWaehrung->setReadOnly(true);
    zeile(QStringLiteral(" Währung "), edtWaehrung, 0, 1);
    zeile(QStringLiteral(" Betrag "), edtBetrag, 1, 1);
    zeile(QStringLiteral(" Betragswiederholung "), LbBetragsw, 2, 2);
    r += 2;
    edtVerwendungszweck1 = feld("edtVerwendungszweck1", 27);
    edtVerwendungszweck2 = feld("edtVerwendungszweck2", 27);
    zeile(QStringLiteral(" Verwendungszweck "), edtVerwendungszweck1);
    r += 2;
    zeile(QStringLiteral(" noch Verwendungszweck "), edtVerwendungszweck2);
    KoppleZweckZeilen(edtVerwendungszweck1, edtVerwendungszweck2);
    r += 2;
    edtKtNr = feld("edtKtNr");
    edtBLZ = feld("edtBLZ");
    EditInhBank = feld("EditInhBank");
    for (QLineEdit* e : {edtKtNr, edtBLZ, EditInhBank}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    edtKtNr->setText(kAusfuehrender);
    EditInhBank->setText(kAusfuehrender);
    zeile(QStringLiteral(" Konto-Nr. des Auftraggebers"), edtKtNr, 0, 2);
    zeile(QStringLiteral("(BLZ Auftraggeber)"), edtBLZ, 2, 1);
    zeile(QStringLiteral("(Kreditinstitut Auftraggeber)"), EditInhBank, 3, 1);
    r += 2;
    chRueckInfo = new QCheckBox(QStringLiteral(" Mit Rückmeldung an:"), this);
    chRueckInfo->setObjectName(QStringLiteral("chRueckInfo"));
    g->addWidget(chRueckInfo, r++, 0, 1, 4);
    edtEMail = feld("edtEMail");
    edtEMail->setToolTip(QStringLiteral("Rückmeldeadresse"));
    edtEmpfName = feld("edtEmpfName");
    edtKundenInfo = feld("edtKundenInfo");
    edtKundenInfo->setText(QStringLiteral("Rechnung"));
    edtKundenInfo->setToolTip(QStringLiteral("Notizfeld für Auftrag, wird in Rückmeldung enthalten sein"));
    edtAuftragID = feld("edtAuftragID");
    edtPartnerID = feld("edtPartnerID");
    edtPartnerID->setToolTip(QStringLiteral("nur für registrierte Web-Shops"));
    edtPartnerID->setEnabled(false);
    const std::pair<const char*, QLineEdit*> ri[] = {{"E-Mail des Empfängers:", edtEMail},
                                                     {"Empfänger der Rückmeldung:", edtEmpfName},
                                                     {"Zusatzinfo:", edtKundenInfo},
                                                     {"Auftragsnummer:", edtAuftragID},
                                                     {"PartnerID:", edtPartnerID}};
    for (const auto& [titel, e] : ri) {
        g->addWidget(new QLabel(QString::fromUtf8(titel), this), r, 0);
        g->addWidget(e, r++, 1, 1, 3);
    }
    const auto rueck = [this](bool an) {
        for (QLineEdit* e : {edtEMail, edtEmpfName, edtKundenInfo, edtAuftragID})
            e->setEnabled(an);
    };
    rueck(false);
    connect(chRueckInfo, &QCheckBox::toggled, this, rueck);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    g->addLayout(knoepfe, r, 0, 1, 4);

    connect(edtBetrag, &QLineEdit::textChanged, this, [this] { LbBetragsw->setText(BetragDruckText(edtBetrag->Zahl())); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { emit Fertig(false); });
    DateiWahl = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                            QStringLiteral("eMail Zahlungsvorlagen (*.xpf);;Alle Dateien (*.*)"));
    };
}

void TframePay::Init()
{
    if (edtName->isEnabled() && edtName->isVisible())
        edtName->setFocus();
}

void TframePay::SetKontoID(int kontoId)
{
    KontoID = kontoId;
    ShowAccount();
}

void TframePay::ShowAccount()
{
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!k)
        return;
    if (!k->Seek(KontoID)) {
        KontoID = k->GetStandardKontoID(false, false);
        if (KontoID <= 0 || !k->Seek(KontoID))
            return;
    }
    const QString blz = k->GetBLZ().trimmed();
    const QString bank = blz.isEmpty() ? QString() : shell::GetBankname(blz);
    edtEmpfBank->setText(bank.isEmpty() ? kNa : bank);
    edtEmpfBLZ->setText(bank.isEmpty() ? kNa : blz);
    const QString nummer = k->GetKontonummer().trimmed();
    edtEmpfKtNr->setText(nummer.isEmpty() ? kNa : nummer);
    QString name, mail;
    if (GlobalDatabase && k->GetAdressID() > 0) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT SpeichernUnter, EMailgesch, EMailpriv FROM Adressen WHERE AdressID=:id"),
                                {entities::BindInt(QStringLiteral("id"), k->GetAdressID())})
            && !q->GetDataSet()->Eof()) {
            TVXDataSet* d = q->GetDataSet();
            name = d->Field(0).AsString();
            mail = !d->Field(1).AsString().isEmpty() ? d->Field(1).AsString() : d->Field(2).AsString();
        }
    }
    edtName->setText(name);
    edtEmpfName->setText(name);
    edtEMail->setText(mail.isEmpty() ? ObjUser().GetLetzteePayEMail() : mail);
}

void TframePay::EditInhBankButtonClick()
{
    const shell::TBankverbindungWahl w = ChooseBankverbindung(true, kGeldkonten, -1);
    if (w.modalResult == 1 && w.kontoId > 0)
        SetKontoID(w.kontoId);
}

bool TframePay::eventFilter(QObject* watched, QEvent* event)
{
    // No sign in the amount: a request is always a payment to the user.
    if (watched == edtBetrag && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String("-"))
        return true;
    return QFrame::eventFilter(watched, event);
}

QString TframePay::Verwendungszweck() const
{
    return edtVerwendungszweck1->text().left(27).leftJustified(27, QLatin1Char(' ')) + edtVerwendungszweck2->text();
}

bool TframePay::btnOKClick()
{
    QString meldung;
    if (toCents(std::fabs(edtBetrag->Zahl())) == 0)
        meldung = kPayBetragFehlt;
    const QString blz = edtEmpfBLZ->text().trimmed(), kto = edtEmpfKtNr->text().trimmed();
    if (blz.isEmpty() || blz == kNa || kto.isEmpty() || kto == kNa)
        meldung = kPayBankFehlt;
    if (!meldung.isEmpty()) {
        MsgBox(meldung, mtInformation, mbOk);
        return false;
    }
    QString datei = DateiWahl ? DateiWahl() : QString();
    if (!datei.isEmpty()) {
        if (QFileInfo(datei).suffix().isEmpty())
            datei += QStringLiteral(".xpf");
        TPaymentRequest r;
        r.AuftragID = edtAuftragID->text();
        r.Art = 0;
        r.Betrag = TPaymentRequest::AmountFromXml(TPaymentRequest::AmountToXml(std::fabs(edtBetrag->Zahl())));
        r.Waehrung = edtWaehrung->text();
        r.Verwendungszweck = Verwendungszweck();
        r.Name = edtName->text();
        r.IsNational = true;
        r.BLZ = blz;
        r.KtNr = kto;
        r.HasRueckinfo = chRueckInfo->isChecked();
        r.RiEmpfaengerName = edtEmpfName->text();
        r.KundenInfo = edtKundenInfo->text();
        r.EMail = edtEMail->text();
        r.PartnerID = edtPartnerID->text();
        if (!r.SaveToFile(datei)) {
            MsgBox(kPayNichtGespeichert, mtInformation, mbOk);
        } else if (r.SendMail()) {
            MsgBox(kPayMailGeoeffnet, mtInformation, mbOk);
            ObjUser().SetLetzteePayEMail(r.EMail);
            ObjUser().Speichern();
        } else {
            MsgBox(kPayMailAbgelehnt, mtInformation, mbOk);
        }
    }
    emit Fertig(true);
    return true;
}

} // namespace px::payments
