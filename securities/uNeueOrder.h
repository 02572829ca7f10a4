#pragma once
// The securities order dialog without widgets: the transaction code of the dialog's choice, the
// sums, the value date, the tax presets, the requests for the depot order and the offset booking,
// and storing all of it in one transaction.
#include "data/dzo/uKeyValue.h"

#include <QString>

namespace px::securities {

// Dialog modes.
namespace OrderModus {
constexpr int Order = 0, Kupon = 1, Sachwert = 2;
}
// Indexes of the transaction list.
namespace OrderListe {
constexpr int Ankauf = 0, Verkauf = 1, Endfaelligkeit = 2, Nennwertumstellung = 3, Gratisaktien = 4, BRAbschlag = 5, Splitting = 6;
}
QStringList OrderListenTexte();

// List index 0-6 gives 9, 10, 11, 12, 13, 16, 14; the coupon mode 19 for bonds, else 18.
int GetOrderTyp(int modus, int listIndex, int wpTyp);
// Trade date + 2 days, moved on to the next bank working day (no weekend, New Year, Good Friday,
// Easter Monday, 1 May or Christmas day).
double ValutaZu(double schlusstag);
// (KESt + ZASt) x 5.5 %, four decimals.
double SolZAus(double kest, double zast);
// Income presets: shares 20 % capital-gains tax, bonds 30 % interest tax of the income in euros.
void SteuerVorgabe(int wpTyp, double ertrag, double wechselkurs, double& kest, double& zast);
// Per piece and total of an income row: whichever was typed sets the other.
double ErtragGesamt(double stueck, double proStueck);
double ErtragProStueck(double stueck, double gesamt);

// Everything the dialog holds when it stores.
struct TOrderEingabe {
    int Modus = OrderModus::Order;
    int ListIndex = OrderListe::Ankauf;
    int DepotID = 0;
    int KontoID = 0; // settlement account, 0 none
    // The security as entered; WPID -1 when not chosen yet.
    int WPID = -1;
    QString Wkn, Isin, Name;
    int WpTyp = 1;
    double Kursfaktor = 1;
    QString Waehrung = QStringLiteral("EUR");
    double Schlusstag = 0, Valuta = 0;
    double Stueckzahl = 0, Kurs = 0, Stueckzinsen = 0, Wechselkurs = 1;
    bool GebuehrenSichtbar = true, SteuernSichtbar = false, VerrechnungSichtbar = true;
    double Courtage = 0, Gebuehren = 0, Spesen = 0, Fremdspesen = 0;
    double KOSt = 0, KESt = 0, QStAnrechenbar = 0, QStErstattbar = 0, ZASt = 0, SolZ = 0;
    double DivStueck = 0, DivProStueck = 0, DivGesamt = 0;
    double AnzahlAlte = 0, AnzahlNeue = 0;
    QString Bemerkung;
};

double WpSumme(const TOrderEingabe& e);
double GebuehrenSumme(const TOrderEingabe& e);
double SteuerSumme(const TOrderEingabe& e);
// "Gesamtsumme" in euros, two decimals; 0 without an exchange rate.
double Gesamtsumme(const TOrderEingabe& e);

// The message of the last failing input check; empty when the entry may be stored.
QString PruefeEingaben(const TOrderEingabe& e);
// A split, bonus issue or nominal change with a total of 0 moves no money: no settlement account.
bool OhneVerrechnung(const TOrderEingabe& e);
// The trade date's quote is stored for price-carrying orders only: never a price of 0.
bool SpeichertTageskurs(const TOrderEingabe& e);

// The requests as the entities take them.
void BaueBuchungAnfrage(const TOrderEingabe& e, tKeyValueBearbeitung& kv);
void BaueOrderAnfrage(const TOrderEingabe& e, int wpid, int buchungId, tKeyValueBearbeitung& kv);

struct TOrderErgebnis {
    int DOID = 0;      // 0 when nothing was stored
    int BuchungID = 0; // the offset booking, 0 when none
    QString Fehler;    // why nothing was stored
};
// Stores the offset booking (when asked for), the security when missing, the day's quote and the
// depot order in one transaction: a failure anywhere leaves none of them. Then the balances of the
// settlement account and the depot are recomputed.
TOrderErgebnis SpeichereOrder(const TOrderEingabe& e, bool mitVerrechnungsbuchung);

// The holding after the order would go below zero: the sale is larger than what is held.
bool VerkaufUeberBestand(const TOrderEingabe& e, double bestand);

} // namespace px::securities
