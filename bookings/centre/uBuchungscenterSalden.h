#pragma once
// The balance line, the count line, the account warning and the future balance of the booking centre,
// computed from the account row without widgets; and bringing the running balance up to date.
#include <QString>

namespace px::bookings {

struct TSaldoQuelle {
    bool benutzerAnsicht = false; // report row of type 10
    int kontoId = 0;              // 0 or below: all accounts
    bool online = false;
    double kontostand = 0;        // program balance (or the all-accounts sum, or the view's filter sum)
    double bankkontostand = 0;
    double saldoVom = 0;          // 0: no date of the bank balance
    int minMaxStatus = 0;
    double min = 0, max = 0;
    double heute = 0;
};

struct TSaldoZeile {
    QString caption;
    QString hint;
    bool negativ = false; // the rounded program balance is below 0
};
TSaldoZeile SaldoZeile(const TSaldoQuelle& q);

struct TKontoWarnung {
    bool zeigen = false;
    QString hint;
    bool klickBuchungTest = false;
};
TKontoWarnung KontoWarnung(const TSaldoQuelle& q);

QString ZaehlZeile(int angezeigt, int alle);

struct TZukunftsSaldo {
    QString caption, hint;
    bool negativ = false;
};
// summeKursiv: the planned bookings' sum; basis: the balance they are added to.
TZukunftsSaldo ZukunftsSaldo(double summeKursiv, double basis);

// Reads the account row (or the all-accounts sum, or the view's filter sum) for the line; uses the
// global table objects.
TSaldoQuelle LeseSaldoQuelle(int kontoId, int berichtId);

// "mAktualisieren": recomputes the running balance of the account from its first booking and the
// account's balance up to now; returns that balance.
double StandAktualisieren(int kontoId);

} // namespace px::bookings
