/*
 * Answers the calls other programs make over the session bus. Both slots first check the caller
 * and the login; CreateOrder then hands the XML to TAuftraege, while GetBalance looks up the
 * account and reads its balance, asking the user when something is missing or old. Exceptions are
 * logged and turned into a bus error and a result code. RegisterPXAuftrag puts the object on the
 * bus.
 */
#include "shell/automation/uPX_Auftrag.h"

#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "shell/automation/uAuftraege.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <QDBusConnectionInterface>
#include <unistd.h>

namespace px::shell {

namespace {

void Nachricht(const QString& text, int kind, int buttons, int* antwort = nullptr)
{
    AuftragUmgebung().NachVorne();
    const int a = MsgBox(text, kind, buttons);
    if (antwort)
        *antwort = a;
}

} // namespace

// Calls from inside the process pass at once. For others the bus is asked which user id owns the
// sender's connection; an invalid answer counts as a refusal. The error reply reaches the bus
// caller in place of the slot's return value.
bool TPX_Auftrag::AufruferErlaubt()
{
    if (!calledFromDBus())
        return true;
    const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
    if (uid.isValid() && uid.value() == uint(::getuid()))
        return true;
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Aufrufe sind nur für den angemeldeten Benutzer erlaubt."));
    return false;
}

int TPX_Auftrag::CreateOrder(const QString& InXML)
{
    if (!AufruferErlaubt())
        return pxaError;
    try {
        if (!AuftragUmgebung().Angemeldet()) {
            Nachricht(kNichtAngemeldet, mtInformation, mbOk);
            return pxaNoUser;
        }
        // The constructor throws when the XML exceeds its limits, so it has to stay inside the try
        // block.
        TAuftraege auftraege(InXML);
        return auftraege.Verarbeite();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TPX_Auftrag.CreateOrder"));
        if (calledFromDBus())
            sendErrorReply(QDBusError::Failed, QString::fromUtf8(e.what()));
        return pxaError;
    }
}

// QtDBus treats the non-const reference parameters as output arguments. They are reset first so
// that each early return leaves defined values.
int TPX_Auftrag::GetBalance(const QString& AccountNumber, const QString& BankCode, const QString& AccountCurrency,
                            double& Amount, QString& AmountCurrency, double& Date)
{
    Amount = 0;
    AmountCurrency.clear();
    Date = 0;
    // Asking may create an account or send the outbox: the same check as for orders.
    if (!AufruferErlaubt())
        return pxaError;
    try {
        if (!AuftragUmgebung().Angemeldet()) {
            Nachricht(kNichtAngemeldet, mtInformation, mbOk);
            return pxaNoUser;
        }
        auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        int konto = 0;
        // The search is repeated after the wizard because the account just created may not be the
        // one asked for. The loop ends with a match, a "no" or a wizard that created nothing.
        while ((konto = konten->FindOnlineKontoID(BankCode, AccountNumber, AccountCurrency)) <= 0) {
            int antwort = mrNo;
            Nachricht(KontoNichtGefundenText(AccountNumber, BankCode) + QStringLiteral("\r\nMöchten Sie dieses Konto jetzt anlegen?"),
                      mtConfirmation, mbYesNo, &antwort);
            if (antwort != mrYes || !AuftragUmgebung().KontoAssistent(true))
                return pxaError;
        }
        konten->GetBankSaldo(konto, Amount, AmountCurrency, Date);
        // The difference is in days: 0.9 passes silently, 1.5 brings the question. If the user
        // declines or the update fails, the old balance is returned with pxaOK, and Date shows its
        // age.
        if (nowDayNumber() - Date > 1) {
            int antwort = mrNo;
            Nachricht(QStringLiteral("Der Saldo ist nicht aktuell. Möchten Sie jetzt aktualisieren?"), mtConfirmation, mbYesNo, &antwort);
            if (antwort == mrYes && AuftragUmgebung().SaldoAktualisieren(konto))
                konten->GetBankSaldo(konto, Amount, AmountCurrency, Date);
        }
        return pxaOK;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TPX_Auftrag.GetBalance"));
        if (calledFromDBus())
            sendErrorReply(QDBusError::Failed, QString::fromUtf8(e.what()));
        return pxaError;
    }
}

bool RegisterPXAuftrag(QDBusConnection bus, QObject* parent, QString* fehler)
{
    auto* objekt = new TPX_Auftrag(parent);
    // The object is registered before the service name, so whoever sees the name finds the object.
    // The slots are not marked scriptable, so ExportAllSlots is what makes them callable.
    if (!bus.registerObject(kPXAuftragPfad, objekt, QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllSlots)
        || !bus.registerService(kPXDienst)) {
        if (fehler)
            *fehler = bus.lastError().message();
        bus.unregisterObject(kPXAuftragPfad);
        delete objekt;
        return false;
    }
    return true;
}

} // namespace px::shell
