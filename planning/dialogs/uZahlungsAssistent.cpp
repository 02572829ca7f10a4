/*
 * Turns one payment line of the assistant into schedule data and answers questions about it,
 * without widgets and without keeping state. The table of steps translates between a line's
 * interval and the stored pair of unit and count. SchrittDerZeile and AnfangsTagDerZeile settle a
 * line's step and day code, and the stored request, the count of immediate bookings and the next
 * date take both from there, so they describe the same series. A change to either helper therefore
 * reaches what is saved as well as what is announced.
 */
#include "planning/dialogs/uZahlungsAssistent.h"

#include "base/CalendarDates.h"
#include "base/NumberDate.h"

#include <cmath>

namespace px::planning {

namespace {

// The position is the line interval minus one: interval 4 reads kSchritte[3], one month, and
// interval 8 twelve months. Both lookups below rely on this order.
constexpr TTerminSchritt kSchritte[] = {{true, 1}, {true, 2}, {true, 3}, {false, 1}, {false, 2}, {false, 3}, {false, 6}, {false, 12}};

QString K(const char* s) { return QString::fromLatin1(s); }

} // namespace

std::optional<TTerminSchritt> TerminSchritt(int intervall)
{
    if (intervall < 1 || intervall > 8)
        return std::nullopt;
    return kSchritte[intervall - 1];
}

int ZeilenIntervall(bool wocheMonat, int turnus)
{
    // Searches the table backwards: (false, 6) sits at index 6 and gives 7. A step such as (false,
    // 4) gives 0, which TerminSchritt rejects, so SchrittDerZeile falls back to the stored step.
    for (int i = 0; i < 8; ++i)
        if (kSchritte[i] == TTerminSchritt{wocheMonat, turnus})
            return i + 1;
    return 0;
}

QString VorhandeneText(int anzahl)
{
    if (anzahl <= 0)
        return {};
    return anzahl == 1 ? QStringLiteral("1 Zahlung vorhanden") : QString::number(anzahl) + QStringLiteral(" Zahlungen vorhanden");
}

int AssistentVorlauf(int vorlaufEinstellung) { return vorlaufEinstellung == 0 ? 7 : vorlaufEinstellung; }

bool GleicheWerte(const TZahlungsWerte& a, const TZahlungsWerte& b)
{
    // Steps are compared after they are resolved, so interval 4 equals an interval of 0 with the
    // stored step (false, 1).
    return a.terminId == b.terminId && a.kategorieId == b.kategorieId && toCents(a.betrag) == toCents(b.betrag) &&
           a.empfaenger == b.empfaenger && std::floor(a.datum) == std::floor(b.datum) && std::floor(a.endDatum) == std::floor(b.endDatum) &&
           a.kontoId == b.kontoId && SchrittDerZeile(a) == SchrittDerZeile(b) && a.genau == b.genau && a.planung == b.planung &&
           a.zweck.trimmed() == b.zweck.trimmed();
}

TTerminSchritt SchrittDerZeile(const TZahlungsWerte& w) { return TerminSchritt(w.intervall).value_or(w.gespeichert); }

int AnfangsTagDerZeile(const TZahlungsWerte& w) { return w.anfangsTag > 0 ? w.anfangsTag : DayOfMonthCode(w.datum); }

void BaueTerminAnfrage(const TZahlungsWerte& w, tKeyValueBearbeitung& r)
{
    r.Clear();
    if (w.terminId > 0) {
        r.AddString(K("Aktion"), K("Edit"));
        r.AddInteger(K("TerminID"), w.terminId);
    } else {
        r.AddString(K("Aktion"), K("New"));
    }
    const TTerminSchritt s = SchrittDerZeile(w);
    r.AddFloat(K("EndDatum"), w.endDatum);
    r.AddInteger(K("Vorlaufzeit"), w.vorlauf);
    r.AddBoolean(K("WocheMonat"), s.wocheMonat);
    r.AddInteger(K("Turnus"), s.turnus);
    r.AddBoolean(K("Extern"), false);
    r.AddInteger(K("KontoID"), w.kontoId);
    r.AddString(K("Inhaberkontoname"), w.kontoname);
    r.AddInteger(K("EmpfAdressID"), w.empfAdressId);
    r.AddString(K("Empfaenger"), w.empfaenger);
    r.AddInteger(K("AnfangsTag"), AnfangsTagDerZeile(w));
    // Start and next date are both the line's date, for an edited schedule too, so a past date
    // leaves its occurrences to the run of due schedules.
    r.AddFloat(K("StartDatum"), w.datum);
    r.AddFloat(K("NextTermin"), w.datum);
    r.AddString(K("Vorgang"), K("Dauerauftrag"));
    r.AddInteger(K("Art"), 10);
    r.AddInteger(K("KategorieID1"), w.kategorieId);
    r.AddString(K("Kategorie1"), w.kategorie);
    r.AddString(K("Verwendungszwect1bis8"), w.zweck.trimmed());
    r.AddFloat(K("BetragEUR"), w.betrag);
    r.AddBoolean(K("BetragIstVariabel"), !w.genau);
    r.AddString(K("Waehrung"), K("EUR"));
    r.AddBoolean(K("Ghost"), w.planung);
    r.AddBoolean(K("Nachfragen"), false);
}

int SofortigeBuchungen(const TZahlungsWerte& w)
{
    if (w.planung || w.datum <= 0)
        return 0;
    const TTerminSchritt s = SchrittDerZeile(w);
    // The 10 is the Art that BaueTerminAnfrage stores.
    return std::max(0, CountFaelligeTermine(s.wocheMonat, s.turnus, AnfangsTagDerZeile(w), w.datum, 0, w.endDatum,
                                            FaelligkeitsVorlauf(10, w.vorlauf, w.online)));
}

double NaechsterTerminAbHeute(const TZahlungsWerte& w)
{
    const double heute = todayDayNumber();
    const TTerminSchritt s = SchrittDerZeile(w);
    const int tag = AnfangsTagDerZeile(w);
    double d = std::floor(w.datum);
    // A monthly line from 10 March, asked on 14 June, steps over 10 April, 10 May and 10 June and
    // stops at 10 July.
    while (d < heute) {
        const double n = std::floor(NextTerminDatum(s.wocheMonat, s.turnus, tag, d));
        // A step that does not move forward has no next date.
        if (n <= d)
            return 0;
        d = n;
    }
    // An end date of 0 means no end; a date on the end day itself still counts.
    if (w.endDatum > 0 && d > std::floor(w.endDatum))
        return 0;
    return d;
}

TRadSchritt RadSchritt(int delta, int rest)
{
    // A delta of 120 gives 6 steps and carries 12; the next 120 makes 132, 7 steps and 6 carried.
    // Division truncates towards zero, so -120 gives -6 and -12.
    const int summe = delta + rest;
    return {summe / 18, summe % 18};
}

} // namespace px::planning
