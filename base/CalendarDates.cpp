#include "base/CalendarDates.h"

#include "base/NumberDate.h"
#include "platform/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace px {

namespace {

constexpr int kJulianOffset = 1721425;

int numberOrZero(const QString& s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 0;
}

} // namespace

int GetJahrAusText(const QString& datumText) { return numberOrZero(datumText.mid(0, 4)); }
int GetMonatAusText(const QString& datumText) { return numberOrZero(datumText.mid(4, 2)); }
int GetTagAusText(const QString& datumText) { return numberOrZero(datumText.mid(6, 2)); }

QString DatumText(int jahr, int monat, int tag)
{
    if (jahr < 0 || jahr > 9999 || monat < 0 || monat > 99 || tag < 0 || tag > 99)
        return QString::asprintf("%4.4d%2.2d%2.2d", jahr, monat, tag);
    // The common case without the format parser: the week routines build many of these.
    const char16_t text[8] = {
        char16_t(u'0' + jahr / 1000), char16_t(u'0' + jahr / 100 % 10), char16_t(u'0' + jahr / 10 % 10),
        char16_t(u'0' + jahr % 10),   char16_t(u'0' + monat / 10),      char16_t(u'0' + monat % 10),
        char16_t(u'0' + tag / 10),    char16_t(u'0' + tag % 10),
    };
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

QString GetHeuteDatumText()
{
    const QDate d = platform::now().date();
    return DatumText(d.year(), d.month(), d.day());
}

int IstSchaltjahr(int jahr) { return (jahr % 400 == 0 || (jahr % 4 == 0 && jahr % 100 != 0)) ? 1 : 0; }

int TageBisMonatsende(int jahr, int monat)
{
    if (monat < 2)
        return monat * 31;
    return (monat * 153 - 9) / 5 + IstSchaltjahr(jahr);
}

int TageImMonat(int jahr, int monat) { return TageBisMonatsende(jahr, monat) - TageBisMonatsende(jahr, monat - 1); }

int TagDesJahres(const QString& datumText)
{
    return TageBisMonatsende(GetJahrAusText(datumText), GetMonatAusText(datumText) - 1) + GetTagAusText(datumText);
}

int MonatAusTagDesJahres(int jahr, int tagDesJahres)
{
    if (tagDesJahres < 32)
        return 1;
    return (tagDesJahres * 5 - IstSchaltjahr(jahr) * 5 + 161) / 153;
}

QString DatumAusTagDesJahres(int jahr, int tagDesJahres)
{
    const int monat = MonatAusTagDesJahres(jahr, tagDesJahres);
    return DatumText(jahr, monat, tagDesJahres - TageBisMonatsende(jahr, monat - 1));
}

int TageVorJahr(int jahre) { return jahre * 365 + jahre / 4 + jahre / 400 - jahre / 100; }

int Tagesnummer(const QString& datumText)
{
    return TageVorJahr(GetJahrAusText(datumText) - 1) + TagDesJahres(datumText) + kJulianOffset;
}

QString DatumAusTagesnummer(int tagesnummer)
{
    const int d = tagesnummer - kJulianOffset;
    // The year b + 1 is the one whose days contain d: TageVorJahr(b) < d <= TageVorJahr(b + 1).
    int b = d / 365;
    while (TageVorJahr(b) < d)
        ++b;
    while (TageVorJahr(b) >= d)
        --b;
    return DatumAusTagDesJahres(b + 1, d - TageVorJahr(b));
}

int Wochentag(const QString& datumText) { return Tagesnummer(datumText) % 7 + 1; }

QString WochentagName(int nummer)
{
    int n = nummer % 7;
    if (n < 0)
        n += 7;
    return germanLocale().dayName(n == 0 ? 7 : n, QLocale::LongFormat);
}

QString TagDerWoche(const QString& datumText, int wochentag)
{
    return DatumAusTagesnummer(Tagesnummer(datumText) + wochentag - Wochentag(datumText));
}

QString ErsteKalenderwocheStart(int jahr) { return TagDerWoche(DatumText(jahr, 1, 4), 1); }

int WochenImJahr(int jahr)
{
    return (Tagesnummer(ErsteKalenderwocheStart(jahr + 1)) - Tagesnummer(ErsteKalenderwocheStart(jahr))) / 7;
}

int GetKalenderwoche(const QString& datumText, int& wochenJahr)
{
    const int y = GetJahrAusText(datumText);
    wochenJahr = y;
    if (datumText >= ErsteKalenderwocheStart(y + 1)) {
        wochenJahr = y + 1;
        return 1;
    }
    const QString start = ErsteKalenderwocheStart(y);
    if (datumText < start) {
        wochenJahr = y - 1;
        return WochenImJahr(y - 1);
    }
    return (Tagesnummer(TagDerWoche(datumText, 1)) - Tagesnummer(start)) / 7 + 1;
}

// ---- day numbers ----

double FirstOfMonth(double datum)
{
    const QDate d = dateFromDayNumber(datum);
    return toDayNumber(QDate(d.year(), d.month(), 1));
}

double WochenanfangMontag(double datum)
{
    const QDate d = dateFromDayNumber(datum);
    return toDayNumber(d.addDays(1 - d.dayOfWeek()));
}

double JahresAnfang(double datum) { return toDayNumber(QDate(dateFromDayNumber(datum).year(), 1, 1)); }

int GetJahrVonDatum(double datum) { return dateFromDayNumber(datum).year(); }
int GetMonat(double datum) { return dateFromDayNumber(datum).month(); }
int GetTagVonDatum(double datum) { return dateFromDayNumber(datum).day(); }

int LebensalterAm(double datum, double geburtsdatum)
{
    const QDate am = datum == 0.0 ? platform::now().date() : dateFromDayNumber(datum);
    const QDate geb = dateFromDayNumber(geburtsdatum);
    int jahre = am.year() - geb.year();
    if (am.month() < geb.month() || (am.month() == geb.month() && am.day() < geb.day()))
        --jahre;
    return jahre;
}

int DayOfMonthCode(double datum)
{
    const QDate d = dateFromDayNumber(datum);
    const int rest = d.daysInMonth() - d.day();
    return rest <= 2 ? 99 - rest : d.day();
}

namespace {

bool gueltigerTagCode(int tagCode) { return (tagCode >= 1 && tagCode <= 31) || (tagCode >= 97 && tagCode <= 99); }

// n months on (n may be negative), on the day code; 0 when the step is not one of a schedule.
double monatsSchritt(int monate, int tagCode, double datum)
{
    if (!gueltigerTagCode(tagCode) || monate > 24 || monate < -24)
        return 0.0;
    const double zeit = datum - std::floor(datum);
    const QDate d = dateFromDayNumber(datum);
    if (!d.isValid())
        return 0.0;
    const QDate erster = QDate(d.year(), d.month(), 1).addMonths(monate);
    const int laenge = erster.daysInMonth();
    const int tag = tagCode >= 97 ? laenge - (99 - tagCode) : std::min(tagCode, laenge);
    return toDayNumber(QDate(erster.year(), erster.month(), tag)) + zeit;
}

} // namespace

double NextTerminDatum(bool woechentlich, int schritt, int tagCode, double datum)
{
    if (woechentlich)
        return datum + 7.0 * schritt;
    return monatsSchritt(schritt, tagCode, datum);
}

double PrevTerminDatum(bool woechentlich, int schritt, int tagCode, double datum)
{
    if (woechentlich)
        return datum - 7.0 * schritt;
    return monatsSchritt(-schritt, tagCode, datum);
}

int CountFaelligeTermine(bool woechentlich, int turnus, int tagCode, double startDatum, double letzteAusfuehrung,
                         double endDatum, int vorlaufTage, bool* stockt)
{
    if (stockt)
        *stockt = false;
    const double bis = toDayNumber(platform::now().date()) + vorlaufTage;
    double cursor = letzteAusfuehrung != 0.0 ? letzteAusfuehrung : startDatum;
    // Dates may carry a time of day; only the day counts.
    const auto faellig = [&](double d) { return std::floor(d) <= bis; };
    if (turnus == 0)
        return faellig(cursor) ? 1 : 0;
    int anzahl = 0;
    while (faellig(cursor) && (endDatum == 0.0 || std::floor(cursor) <= std::floor(endDatum))) {
        ++anzahl;
        const double naechster = NextTerminDatum(woechentlich, turnus, tagCode, cursor);
        if (naechster <= cursor) {
            if (stockt)
                *stockt = true;
            break;
        }
        cursor = naechster;
    }
    return letzteAusfuehrung != 0.0 ? anzahl - 1 : anzahl;
}

int FaelligkeitsVorlauf(int art, int vorlaufzeit, bool onlineKonto)
{
    // Reminders and the orders the bank holds (11, 13) keep their lead whatever the account.
    if (art == 27 || art == 11 || art == 13 || onlineKonto)
        return vorlaufzeit;
    return 0;
}

} // namespace px
