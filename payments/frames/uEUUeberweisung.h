#pragma once
// The EU standard transfer without widgets: the checks before saving and the save itself (booking
// plus outbox order, Vorgang 25) as one transaction, so the frame and the tests share one path.
#include <QString>

namespace px {
class TVXDatabase;
class tKeyValueBearbeitung;
} // namespace px

namespace px::payments {

// The placeholder the frame shows for a missing bank code or account number.
inline const QString kNichtVerfuegbar = QStringLiteral(" n/a");

// What the frame's fields hold when OK is pressed.
struct TEUEingaben {
    double betrag = 0;
    QString auftraggeberBLZ;  // as shown (" n/a" for none)
    QString auftraggeberKtNr; // as shown
    QString bic;
    QString iban;
    bool onlineKonto = true;
};
// The message of the last failing check in the fixed order (amount, own bank, own account number,
// BIC, IBAN), each followed by its form check; empty when everything passes.
QString PruefeEUEingaben(const TEUEingaben& e);
// ISO 9362: 4 letters bank, 2 letters country, 2 letters or digits place, optional 3 letters or
// digits branch; blanks ignored, case folded.
bool BICGueltig(const QString& bic);

// The return information of an answered e-mail payment request.
struct TRueckinfo {
    bool vorhanden = false;
    QString empfName, kundenInfo, eMail, partnerId, auftragsId;
};

// One EU transfer to save.
struct TEUAuftrag {
    int kontoId = 0;
    int buchungId = 0; // 0: new
    QString empfName;
    QString iban;
    QString bic;
    double betrag = 0; // stored as minus its absolute value
    QString waehrung = QStringLiteral("EUR");
    QString zweck1, zweck2;
    TRueckinfo rueckinfo;
};
// Line 1 filled with blanks to 27 (cut at 27) followed by line 2 trimmed.
QString EUZweckText(const QString& zweck1, const QString& zweck2);
// The booking request; the keys from Standort on only for an online account.
tKeyValueBearbeitung EUBuchungsAnfrage(const TEUAuftrag& a, const QString& kontoname, int empfAdressId, bool online, double jetzt);
// The outbox request; akId > 0 edits that order.
tKeyValueBearbeitung EUAusgangskorbAnfrage(const TEUAuftrag& a, int buchungId, int akId, double jetzt);

struct TEUErgebnis {
    bool ok = false;
    int buchungId = 0;
    int akId = 0;
    QString fehler; // RCText of the refused step
};
// Payee address, booking, payee link, account balance and outbox order in one transaction; a
// refused step rolls everything back and names its RCText.
TEUErgebnis SpeichereEUUeberweisung(TVXDatabase* db, const TEUAuftrag& a);

} // namespace px::payments
