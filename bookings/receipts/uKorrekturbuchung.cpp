/*
 * Writes a single balancing or opening booking for an account through the booking object's
 * key/value request. The amount is checked first, then the shared account object is moved to the
 * account, which supplies the name for the request. Once the request has been sent, the balance is
 * recomputed whether or not it was accepted. The result is the new id, 0 for an empty amount, or a
 * negative code.
 */
#include "bookings/receipts/uKorrekturbuchung.h"

#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"

#include <cmath>

namespace px::bookings {

namespace {
constexpr int kArtKorrektur = 3;
}

QString KorrekturText(KorrekturArt art)
{
    return art == KorrekturArt::Eroeffnung ? QStringLiteral("Eröffnungssaldo") : QStringLiteral("Ausgleichsbuchung");
}

int SchreibeKorrekturbuchung(int kontoId, KorrekturArt art, double valuta, double betrag, const QString& verwendung)
{
    // A booking of nothing corrects nothing: it would only clutter the list.
    if (std::llround(betrag * 100) == 0) {
        MsgBox(QStringLiteral("Sie müssen einen Betrag eingeben!"), mtInformation, mbOk);
        return 0;
    }
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    // These failures return -1 without a message, unlike a refusal by the booking object. A
    // successful Seek is needed before GetKontoname below.
    if (!k || !b || kontoId <= 0 || !k->Seek(kontoId))
        return -1;
    tKeyValueBearbeitung r, a;
    r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    r.AddInteger(QStringLiteral("KontoId"), kontoId);
    r.AddString(QStringLiteral("Inhaberkontoname"), k->GetKontoname());
    // Set without looking at the account's online setting, unlike a receipt, which is marked
    // Kursiv on an online account.
    r.AddInteger(QStringLiteral("Standort"), Standort::Real);
    r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
    r.AddString(QStringLiteral("Vorgang"), KorrekturText(art));
    r.AddInteger(QStringLiteral("Art"), art == KorrekturArt::Eroeffnung ? BuchungsArt::Eroeffnungssaldo : kArtKorrektur);
    r.AddString(QStringLiteral("Verwendungszweck1bis8"), verwendung);
    r.AddFloat(QStringLiteral("Valuta"), valuta);
    r.AddFloat(QStringLiteral("BetragEur"), betrag);
    r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    r.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
    b->ExecuteAktion(r, a);
    const int rc = a.GetInteger(QStringLiteral("RC"));
    int ergebnis = a.GetIntegerDef(QStringLiteral("BuchungID"), 0);
    if (rc < 0 || rc == tKeyValueBearbeitung::NoInteger || ergebnis <= 0) {
        MsgBox(a.GetString(QStringLiteral("RCText")), mtInformation, mbOk);
        // Keeps the result below 0 for every refusal: RC -7 stays -7, while RC 0 without a
        // BuchungID becomes -1 and cannot be mistaken for the empty amount.
        ergebnis = rc < 0 ? rc : -1;
    } else {
        b->Seek(ergebnis);
    }
    // Balance up to now; the balance date only for an offline account.
    k->RecalcKontostandJetzt(kontoId);
    return ergebnis;
}

} // namespace px::bookings
