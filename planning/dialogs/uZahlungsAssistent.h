#pragma once
// What the regular-payments assistant decides without widgets: the interval of a payment line as a
// schedule step, the request that stores a line, how many bookings the run makes at once for a line
// that starts in the past, and the wheel arithmetic of the line list.
#include "data/dzo/uKeyValue.h"

#include <QString>
#include <optional>

namespace px::planning {

struct TTerminSchritt {
    bool wocheMonat = false;
    int turnus = 0;
    bool operator==(const TTerminSchritt&) const = default;
};

// Line intervals 1..8 ("jede Woche" .. "jährlich") as (WocheMonat, Turnus); none for other values.
std::optional<TTerminSchritt> TerminSchritt(int intervall);
// The line interval of a stored step; 0 when the table has none.
int ZeilenIntervall(bool wocheMonat, int turnus);

// "1 Zahlung vorhanden", "n Zahlungen vorhanden"; empty for none.
QString VorhandeneText(int anzahl);
// The lead time of the assistant's schedules: the user's setting, 7 when that is 0.
int AssistentVorlauf(int vorlaufEinstellung);

// One payment line as it is stored.
struct TZahlungsWerte {
    int terminId = 0; // 0: a new schedule
    int kategorieId = 0;
    QString kategorie;
    double betrag = 0; // signed: below 0 an expense
    QString empfaenger;
    int empfAdressId = 0;
    double datum = 0;
    double endDatum = 0;
    int kontoId = 0;
    QString kontoname;
    int intervall = 4;
    // The stored step, kept for a schedule whose interval has no line value.
    TTerminSchritt gespeichert{false, 1};
    // The day code of the series; 0 takes the code of the date.
    int anfangsTag = 0;
    bool genau = true;
    bool planung = false;
    QString zweck;
    int vorlauf = 7;
    // The account has online access: its bookings are planned ones and keep the lead time.
    bool online = false;
};

// Whether two lines store the same schedule (amounts in cents, dates by the day).
bool GleicheWerte(const TZahlungsWerte& a, const TZahlungsWerte& b);

TTerminSchritt SchrittDerZeile(const TZahlungsWerte& w);
int AnfangsTagDerZeile(const TZahlungsWerte& w);
// The key=value request of the schedule object ("New", or "Edit" with the TerminID).
void BaueTerminAnfrage(const TZahlungsWerte& w, tKeyValueBearbeitung& r);

// Bookings the run of due schedules makes at once for a line stored now: its occurrences from the
// date up to today, on an online account up to today and the lead time (none for a planning line,
// which books nothing).
int SofortigeBuchungen(const TZahlungsWerte& w);
// The first date of the line's series that is today or later; 0 when the series ends before.
double NaechsterTerminAbHeute(const TZahlungsWerte& w);

// The wheel: delta plus the carried remainder, in steps of 18; the remainder is carried on.
struct TRadSchritt {
    int schritte = 0;
    int rest = 0;
};
TRadSchritt RadSchritt(int delta, int rest);

} // namespace px::planning
