#pragma once
// What the functions of the light banking library share: the result texts, the internet connection
// (reported, never dialled or hung up here) and the chip money card reader.
#include "data/dzo/uKeyValue.h"
#include "platform/banking/SimBankState.h"
#include "services/common/Dialup.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace px::services::nbl {

// The banking table's texts plus -1070; "Undefinierter Fehler (<code>)" for others.
QString GetRCText(std::int32_t code);

// ---- internet connection ----
// The probe the library asks (the system's network information; tests put their own).
std::shared_ptr<ConnectionProbe>& Verbindungssonde();
struct TVerbindung {
    bool bereitsVerbunden = false; // a connection existed before the connect step
    bool verbunden = false;
};
// The process-wide flags, shared by all objects.
TVerbindung& Verbindung();
bool GetConnectionStateText(QString& text);
// connect: reports the state (this system cannot dial); a connection that is up counts as existing
// before, so hang-up never takes it down. false: clears the flags.
bool InternetConnect(bool verbinden, QString& text);

// ---- chip money card ----
struct TGkUmsatz {
    qint64 betragCent = 0, endeCent = 0;
    QString terminalId;
    int transactionId = 0;
    QDateTime datum;
    int typ = 0;
};
struct TGkKarte {
    qint64 endeCent = 0, maxCent = 0, limitCent = 0;
    QString blz, kartenNr, waehrung, kartenId;
    int kartenTyp = 0, letzteIdLadung = 0, letzteIdZahlung = 0;
    QDateTime datumBis;
};
// The card reader; every step may throw (no reader, no card, a read failure).
class TGeldkartenLeser {
public:
    virtual ~TGeldkartenLeser() = default;
    virtual TGkKarte Lesen() = 0;
    virtual int Anzahl() = 0;
    virtual TGkUmsatz Umsatz(int i) = 0; // from 1
};
// The simulated bank's card reader, this system's stand-in for the banking components' one: the
// card as the simulated bank keeps it, each entry's balance after it counted back from the card's.
class TSimGeldkartenLeser : public TGeldkartenLeser {
public:
    explicit TSimGeldkartenLeser(platform::SimCard karte);
    TGkKarte Lesen() override;
    int Anzahl() override;
    TGkUmsatz Umsatz(int i) override;

private:
    platform::SimCard m_karte;
};
// The reader the library creates per call: the installed simulated bank's, when it has a card in
// it; else one that reports why there is none.
std::function<std::unique_ptr<TGeldkartenLeser>()>& GeldkartenLeserFabrik();
// Writes the card and its log into the answer, then RC and RCText; keys written before a failure
// stay ahead of them. The card number and the log are the user's data and are never logged.
bool ReadGeldKarte(tKeyValueBearbeitung& antwort);
// Amounts with a decimal comma and dates "dd.MM.yyyy" (with " hh:mm:ss" unless midnight).
QString Betrag(qint64 cent);
QString DatumZeit(const QDateTime& t);

} // namespace px::services::nbl
