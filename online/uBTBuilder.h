#pragma once
// The builders that turn an outbox row into a BusinessTransaction of a request, the quote-service
// request and the direct account jobs. They write XML only: the caller reads the row and its
// account into the plain records below and decides which rows go out.
#include "online/uBCXml.h"

#include <QList>
#include <QString>

namespace px::online {

// The outbox columns the builders read.
struct TAuftrag {
    int AkID = 0, Vorgang = 0, KontoID = 0;
    QString AkKontoBLZ, AkKontoNr, AkKontoName, AkEmpfName, AkEmpfBLZ, AkEmpfKtoNr;
    double AkBetrag = 0;
    QString AkBetragWK = QStringLiteral("EUR"), AkText, AkTextB, TextSchluessel, TsErgaenzung;
    double Termin = 0, AkErstmals = 0, AkLetztmals = 0;
    QString AkZeiteinheit;
    int AkTurnus = 0, AkAusfuehrung = 0, Bestaetigung = 2;
    QString AuftragsId;
    int AkSammlerID = 0, AkAktiv = 2;
};

// The ordering account as the builders need it.
struct TAuftragKonto {
    QString BLZ, Kontonummer, Bankname, KontoWaehrung = QStringLiteral("EUR"), Inhabername;
    int KontoTyp = 1, OnlineZugang = 0, AbgleichArt = 0;
    double OnlinePeriodeStart = 0, NaechsteAbfrage = 0;
    bool SupportsTUB = false, SupportsDAB = false;
    // The program's comfort mode as read for the run (-2: read it for each transaction).
    int KomfortModus = -2;
};

// One held security of the quote job.
struct TKursAbfrageZeile {
    QString WKN, ISIN, Waehrung;
    double MinKursDatum = 0; // the oldest quote date; 0 = none
};

// The purpose text cut into 27-character lines (line 0 trimmed, later ones trimmed on the right);
// every line is sent, blank ones in the middle included, only trailing blank lines are dropped.
QStringList ZweckZeilen(const QString& text);
void AddZweckZeilen(QDomDocument& doc, QDomElement parent, const QString& text);
void AddEmpfaenger(QDomDocument& doc, QDomElement parent, const QString& name, const QString& kontoNr, const QString& blz);

// The transaction element of one outbox row with its common head (ID, SecurityModel,
// Ausgangskonto); nothing when the row's kind is not one the builders know. For Vorgang 110 one
// transaction per stock kind the account supports; `member` are the rows of a collective order.
// Returns the number of transactions added.
int AddBusinessTransaction(QDomDocument& doc, QDomElement root, const TAuftrag& a, const TAuftragKonto& k,
                           const QList<TAuftrag>& member = {});

// Asks the bank which of the orders sent from the account under these references it holds; its
// answer brings each held order's answer again, under the order's own ID.
inline const QString kAuftragsstatus = QStringLiteral("AUFTRAGSSTATUS");
void AddAuftragsstatus(QDomDocument& doc, QDomElement root, const QString& id, const QString& blz, const QString& kontoNr, const TAuftragKonto& k,
                       const QStringList& referenzen);

// The direct jobs of an account: 0 PIN change ... 5 TAN list display, 6 account info.
void AddBTPinTanAdmin(QDomDocument& doc, QDomElement root, const TAuftragKonto& k, int art);

// The quote request: user and password of the quote service, then one item per held security, at
// most 100 rows looked at (rows without both codes are skipped and count). `days` is the smallest
// day count the rows ask for: 69 for a row without quotes or with its oldest more than 69 days
// back, else the whole days since plus 1. False when no row was given.
bool AddKursAbfrage(QDomDocument& doc, QDomElement root, const QString& user, const QString& passwort,
                    const QList<TKursAbfrageZeile>& zeilen, double jetzt);

// OfflineService/Geldkarte; the card jobs write their own content into the returned element.
QDomElement AddOfflineGeldkarte(QDomDocument& doc, QDomElement root);

// The quote service's access data, kept in the open data vault under "Kursdienst" (user as the first
// text, password as the second). False when no vault is open or the entry is missing.
inline const QString kKursdienst = QStringLiteral("Kursdienst");
bool KursdienstZugang(QString& user, QString& passwort);
// Stores them in the open vault; the vault's result (0 done).
int SetKursdienstZugang(const QString& user, const QString& passwort);

} // namespace px::online
