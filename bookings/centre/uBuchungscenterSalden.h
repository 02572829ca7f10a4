#pragma once
// The balance line, the count line, the account warning and the future balance of the booking centre,
// computed from the account row without widgets; and bringing the running balance up to date.
// Amounts are rounded to two decimals commercially before they are shown and compared (in cents).
#include <QString>

namespace px {
struct TBerichtFilter;
}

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
// The balance the planned bookings are added to: the bank's for an online account, the program's
// for any other (an offline account's bank balance is 0 or stale).
double ZukunftsBasis(const TSaldoQuelle& q);
// The future balance line of the source: its account's planned bookings (none without an account)
// on ZukunftsBasis; uses the global booking object.
TZukunftsSaldo LeseZukunftsSaldo(const TSaldoQuelle& q);

// "#,##0.00 €;-#,##0.00 €" of the amount rounded to 2 decimals.
QString SaldoBetragText(double betrag);

// Reads the account row (or the all-accounts sum, or the view's filter sum) for the line; uses the
// global table objects. A view's sum is taken under its list's filter: from the kept month sums where
// they answer it, else under the booking object's current filter, so the list is refreshed first.
TSaldoQuelle LeseSaldoQuelle(int kontoId, int berichtId, const TBerichtFilter* filter = nullptr);

// "mAktualisieren": recomputes the running balance of the account from its first booking and the
// account's balance up to now; returns that balance.
double StandAktualisieren(int kontoId);

// Switching the running balance through the column chooser: what follows from the layout stored
// before the change (the report row's Felder list), the Stand column's visibility now and the user
// setting SaldoBerechnung.
enum class TStandUmschaltung {
    Nichts,
    AbschaltenFragen,          // ask kStandAbschaltenFrage; on yes switch SaldoBerechnung off
    EinschaltenUndBerechnen,   // switch SaldoBerechnung on, recompute Stand, show "Saldo: "
};
TStandUmschaltung StandUmschaltung(const QString& gespeicherteFelder, bool standSichtbar, bool saldoBerechnung);
inline constexpr int kStandTag = 26;
// The question before the computation is switched off (notice key "Buchungen").
QString StandAbschaltenFrage();

} // namespace px::bookings
