#pragma once
// A regular payment made from a booking: its values, the first date proposed from the booking's value
// date, the request for the scheduled payments and the creation.
#include "data/dzo/uKeyValue.h"

#include <QString>

namespace px::bookings {

// Interval by the index of the payment frame's menu (1 "jede Woche" .. 8 "jährlich").
struct TRegelmIntervall {
    bool woechentlich = false;
    int turnus = 1;
};
TRegelmIntervall RegelmIntervall(int index);
QString RegelmIntervallText(int index);

// Payment kinds of the frame.
namespace RegelmArt {
constexpr int Kontrollbuchung = 3, Planungsbuchung = 4;
}

// The first date after the value date for the interval, on the value date's day code.
double RegelmErsterTermin(double valuta, int intervall);

struct TRegelmZahlung {
    int BuchungID = 0;
    int KontoID = 0;
    int KategorieID = 0;
    int EmpfAdressID = 0;
    QString Empfaenger;
    double Betrag = 0;      // signed
    bool BetragIstGenau = true;
    int Intervall = 4;
    int ZahlungsArt = RegelmArt::Kontrollbuchung;
    double Valuta = 0;      // the booking's value date, whole days
    double Datum = 0;       // first date
    double EndDatum = 0;    // 0: none
    QString Verwendung;
    // Of the booking: its payee and bank data, VAT rate.
    int BuchungEmpfAdressID = 0;
    QString BuchungEmpfaenger, EmpfKontonummer, EmpfBLZ;
    double MwstSatz = 0;
};

// The values of a booking, with the first date for the default interval; false when it is missing.
bool RegelmAusBuchung(int buchungId, TRegelmZahlung& z);

// The request for the scheduled payments; the payee's address is the one given (resolve it first).
tKeyValueBearbeitung RegelmAnfrage(const TRegelmZahlung& z, int empfAdressId, const QString& kontoname, int vorlauf);

// Similar-payment check, request, due-payment run. The new TerminID, or -1 when the user declined
// or the request was refused (its text was shown).
int RegelmErstellen(const TRegelmZahlung& z);

} // namespace px::bookings
