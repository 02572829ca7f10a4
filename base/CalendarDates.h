#pragma once
// Calendar arithmetic on eight-digit date texts ("YYYYMMDD", which sort in date order) with Julian
// day numbers, and a few routines on day numbers (double, days since 30.12.1899, see NumberDate.h).
#include <QString>

namespace px {

// ---- date texts and Julian day numbers ----

int GetJahrAusText(const QString& datumText);   // 0 when no number
int GetMonatAusText(const QString& datumText);  // 0 when no number
int GetTagAusText(const QString& datumText);    // 0 when no number
QString DatumText(int jahr, int monat, int tag);
QString GetHeuteDatumText();
int IstSchaltjahr(int jahr);                    // 1 for a leap year, else 0
int TageBisMonatsende(int jahr, int monat);     // days from 1 January to the end of the month
int TageImMonat(int jahr, int monat);
int TagDesJahres(const QString& datumText);
int MonatAusTagDesJahres(int jahr, int tagDesJahres);
QString DatumAusTagDesJahres(int jahr, int tagDesJahres);
int TageVorJahr(int jahre);                     // days of the years 1 to n
int Tagesnummer(const QString& datumText);      // Julian day number
QString DatumAusTagesnummer(int tagesnummer);
int Wochentag(const QString& datumText);        // 1 Monday .. 7 Sunday
QString WochentagName(int nummer);              // 0 (and 7) Sunday, 1 Monday .. 6 Saturday
QString TagDerWoche(const QString& datumText, int wochentag);
QString ErsteKalenderwocheStart(int jahr);      // Monday of the week holding 4 January
int WochenImJahr(int jahr);
// ISO 8601 week; the week's year may differ from the date's year.
int GetKalenderwoche(const QString& datumText, int& wochenJahr);

// ---- day numbers ----

double FirstOfMonth(double datum);
double WochenanfangMontag(double datum);
double JahresAnfang(double datum);
int GetJahrVonDatum(double datum);
int GetMonat(double datum);
int GetTagVonDatum(double datum);
// Whole years from the birth date to the date (to now when the date is 0).
int LebensalterAm(double datum, double geburtsdatum);

// ---- schedules ----

// 99 for the last day of the date's month, 98 the second-last, 97 the third-last, else the day.
int DayOfMonthCode(double datum);
// n weeks later, or n months later on the day code (1..31 cut to the month's length, 97..99 the
// third-last to last day); the time of day is kept. 0 when a monthly step has no valid day code or
// more than 24 months.
double NextTerminDatum(bool woechentlich, int schritt, int tagCode, double datum);
// The mirror image: one step before the date, 0 when there is none.
double PrevTerminDatum(bool woechentlich, int schritt, int tagCode, double datum);
// Occurrences due by today plus the lead time and not yet executed (-1 when the last execution lies
// beyond that). A schedule whose step does not move forward stops counting and sets *stockt.
int CountFaelligeTermine(bool woechentlich, int turnus, int tagCode, double startDatum, double letzteAusfuehrung,
                         double endDatum, int vorlaufTage, bool* stockt = nullptr);
// The lead time under which a schedule of kind `art` counts its dates as due. Orders that go to a
// bank (an online account's planned bookings and outbox orders) must leave early and reminders come
// early; a real booking on an offline account waits for its day, so none is dated after today.
int FaelligkeitsVorlauf(int art, int vorlaufzeit, bool onlineKonto);

} // namespace px
