#pragma once
// Saving an order: the booking, its outbox order, the schedule or the order the bank keeps, the
// split parts, the payee address and the purpose templates, all in one transaction. A refusal of
// any step rolls the whole save back and is shown with its text.
#include "bookings/centre/uSplittTeile.h"
#include "data/dzo/uKeyValue.h"
#include "payments/uAuftragModell.h"

#include <QString>
#include <vector>

namespace px::payments {

// Everything of the dialog that a save reads.
struct TAuftragEingabe {
    int Art = Auftragsart::Ueberweisung;
    int Ausfuehrungsart = Ausfuehrung::Online;
    int Modus = Modus::Neu;
    bool Online = true;
    bool Ausgabe = true;
    int DatensatzID = 0, KontoID = 0, GegenkontoID = 0, EmpfAdressID = 0;
    int KategorieID1 = 0, KategorieID2 = 0;
    QString Kategorie1, Kategorie2;
    QString Empfaenger, EmpfKontonummer, EmpfBLZ;
    // Online: two purpose lines; offline: the whole purpose.
    QString Zweck1, Zweck2, ZweckOffline;
    double Betrag = 0; // as entered (the direction gives the sign)
    double Datum = 0;  // the active date field
    QString Zeiteinheit = kEinmalig;
    bool EndeAn = false;
    double Ende = 0;
    int Vorlauf = 0;
    QString MwstText;
    QString Waehrung = QStringLiteral("EUR");
    QString BuchNummer;
    QString KreditBuchungstyp; // loan accounts without online access
    QString TextSchluessel;    // two digits; empty when no entry is selected
    bool Anforderung = false;
    QString RiEmpfName, RiKundenInfo, RiEMail, RiPartnerID, AuftragsId;
    // For a standing order of open mode 4: the schedule's own answer.
    bool NachfragenDesTermins = false;
    std::vector<bookings::TSplittTeil> Splitts;
};

// The purpose of the online panel: line 1 padded to 27, line 2 behind it, trimmed.
QString OnlineZweck(const QString& zeile1, const QString& zeile2);

// The notice after a save that put a new order into the online centre, saying that it waits there
// for the next send; empty when the save made no new outbox order.
QString OnlinecenterHinweis(const TAuftragEingabe& e, int akId);

class TAuftragSpeichern {
public:
    virtual ~TAuftragSpeichern() = default;

    struct TErgebnis {
        bool Gespeichert = false;
        int BuchungID = 0, TerminID = 0, AkID = 0, EmpfAdressID = 0;
    };
    // The whole save; nothing stays written when it answers Gespeichert false.
    TErgebnis Speichern(TAuftragEingabe e);

    enum class Ziel { Buchung, Ausgangskorb, Termine };

protected:
    // One request to its table object; the answer carries "RC" and "RCText".
    virtual void Ausfuehren(Ziel ziel, tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort);
    // A notice the user can switch off, stored under its key (the notice window of the shell).
    virtual void Hinweis(const QString& schluessel, const QString& text);

private:
    void Schreiben(Ziel ziel, tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort);
    void Buchung(TAuftragEingabe& e, TErgebnis& erg);
    void Ausgangskorb(const TAuftragEingabe& e, TErgebnis& erg);
    void BeiDerBank(const TAuftragEingabe& e, TErgebnis& erg);
    void Termin(TAuftragEingabe& e, TErgebnis& erg);
    void Splitts(const TAuftragEingabe& e, int parentId, bool fuerTermin);
    void KategorieEbenen(const TAuftragEingabe& e, int kategorieId1, tKeyValueBearbeitung& r);
    void Kontostand(int kontoId);
    void Vorlagen(const TAuftragEingabe& e);
};

} // namespace px::payments
