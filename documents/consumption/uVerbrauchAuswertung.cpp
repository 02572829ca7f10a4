/*
 * Turns fuel receipts, or meter readings with their tariffs, into chart points, monthly bars and
 * formatted key figures. ZeitraumSetzen translates a list index into the first and last day of a
 * period; ZaehlerAuswerten cuts its data to such a period itself, while FahrzeugAuswerten takes
 * its receipts as already limited. Both walk sorted lists forward and carry the previous day and
 * the running month's sums along. Day differences are taken between floored dates, so the time of
 * day does not count in them. No state is kept between calls.
 */
#include "documents/consumption/uVerbrauchAuswertung.h"

#include "base/NumberDate.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace px::documents {

namespace {

// The swap to a comma comes after plain formatting, so large numbers get no grouping: Fest(1234.5,
// 2) gives 1234,50.
QString Fest(double v, int stellen) { return QString::number(v, 'f', stellen).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString Waehrung(double v, int stellen) { return germanLocale().toCurrencyString(v, QStringLiteral("€"), stellen); }

// Key of the monthly bars: two days lie in the same month exactly when their results are equal.
double Monatsanfang(double tag)
{
    const QDate d = dateFromDayNumber(tag);
    return toDayNumber(QDate(d.year(), d.month(), 1));
}

void MinMax(double v, double& min, double& max)
{
    min = std::min(min, v);
    max = std::max(max, v);
}

} // namespace

// The position in this list is the index ZeitraumSetzen switches on, so both must keep the same
// order.
QStringList ZeitraumNamen()
{
    return {QStringLiteral("Letzte 3 Monate"),        QStringLiteral("Letzte 6 Monate"),      QStringLiteral("Letzte 12 Monate"),
            QStringLiteral("Aktuelles Kalenderjahr"), QStringLiteral("Letztes Kalenderjahr"), QStringLiteral("Freier Zeitraum")};
}

// Both ends are whole days that belong to the period. An index without a case leaves von and bis
// as the caller gave them.
void ZeitraumSetzen(int index, double heute, double& von, double& bis)
{
    const QDate h = dateFromDayNumber(std::floor(heute));
    switch (index) {
    case 0:
    case 1:
    case 2:
        // The added day makes the span whole months: on 15 May, index 0 gives 16 February to 15
        // May. QDate clamps a missing day, so 31 May goes back to the end of February and von
        // becomes 1 March.
        von = toDayNumber(h.addMonths(-(index == 0 ? 3 : index == 1 ? 6 : 12))) + 1;
        bis = std::floor(heute);
        break;
    case 3:
        von = toDayNumber(QDate(h.year(), 1, 1));
        bis = toDayNumber(QDate(h.year(), 12, 31));
        break;
    case 4:
        von = toDayNumber(QDate(h.year() - 1, 1, 1));
        bis = toDayNumber(QDate(h.year() - 1, 12, 31));
        break;
    default:
        break;
    }
}

TFahrzeugAuswertung FahrzeugAuswerten(const QList<TTankDaten>& belege, const TFahrzeugVertrag& vertrag, double heute)
{
    TFahrzeugAuswertung a;
    double kosten = 0, liter = 0, literMitVerbrauch = 0, tripMitVerbrauch = 0, strecke = 0;
    if (belege.isEmpty()) {
        a.kennzahlen << TKennzahl{QStringLiteral("Gesamtkosten"), Waehrung(0, 2)} << TKennzahl{QStringLiteral("Gesamtverbrauch"), Fest(0, 2) + QStringLiteral(" Liter")};
        return a;
    }
    a.preisMin = a.preisMax = belege.first().preis;
    bool verbrauchDa = false, kmTagDa = false;
    // The walk starts from the first receipt itself, so its own pass sees no new day and adds its
    // cost but no distance.
    double vorTag = std::floor(belege.first().kaufdatum), vorStand = belege.first().kilometerGesamt;
    double monat = Monatsanfang(vorTag), monatKosten = 0, monatKm = 0;
    for (const TTankDaten& b : belege) {
        const double tag = std::floor(b.kaufdatum);
        const bool neuerTag = tag != vorTag;
        MinMax(b.preis, a.preisMin, a.preisMax);
        if (neuerTag) {
            const double kmTag = (b.kilometerGesamt - vorStand) / (tag - vorTag);
            strecke += b.kilometerGesamt - vorStand;
            // Two points of equal height draw a level step from the day after the last receipt day
            // to this receipt.
            a.kmProTag << QPointF(vorTag + 1, kmTag) << QPointF(b.kaufdatum, kmTag);
            if (!kmTagDa)
                a.kmTagMin = a.kmTagMax = kmTag, kmTagDa = true;
            MinMax(kmTag, a.kmTagMin, a.kmTagMax);
        }
        a.preis << QPointF(b.kaufdatum, b.preis);
        // A receipt without a consumption figure stays out of the line, and its litres and trip
        // stay out of the average, so both sides of that quotient cover the same receipts.
        if (b.literPro100 > 0) {
            a.verbrauch << QPointF(b.kaufdatum, b.literPro100);
            if (!verbrauchDa)
                a.verbrauchMin = a.verbrauchMax = b.literPro100, verbrauchDa = true;
            MinMax(b.literPro100, a.verbrauchMin, a.verbrauchMax);
            tripMitVerbrauch += b.tageskilometer;
            literMitVerbrauch += b.liter;
        }
        kosten += b.gesamtEur;
        liter += b.liter;
        const double bMonat = Monatsanfang(tag);
        if (bMonat != monat) {
            a.kostenMonat << QPointF(monat, monatKosten);
            monatKosten = b.gesamtEur;
            // The distance since the last receipt is split between the months by days.
            const double weg = b.kilometerGesamt - vorStand;
            // From 21 January to 10 February with 400 km, 1 February is 11 days on; less the half
            // day that is 10.5 of 20 days, so January gets 210 km and February starts with 190. A
            // new month implies a new day, so the divisor is not zero.
            const double anteil = (bMonat - vorTag - 0.5) / (tag - vorTag) * weg;
            a.kmMonat << QPointF(monat, monatKm + anteil);
            monatKm = weg - anteil;
            monat = bMonat;
        } else {
            monatKosten += b.gesamtEur;
            if (neuerTag)
                monatKm += b.kilometerGesamt - vorStand;
        }
        // On further receipts of the same day vorStand stays at that day's first reading; the
        // distance between them is counted with the next new day.
        if (neuerTag)
            vorStand = b.kilometerGesamt;
        vorTag = tag;
    }
    if (monatKosten > 0)
        a.kostenMonat << QPointF(monat, monatKosten);
    a.kmMonat << QPointF(monat, monatKm);

    a.kennzahlen << TKennzahl{QStringLiteral("Gesamtkosten"), Waehrung(kosten, 2)}
                 << TKennzahl{QStringLiteral("Gesamtverbrauch"), Fest(liter, 2) + QStringLiteral(" Liter")};
    if (tripMitVerbrauch > 0)
        a.kennzahlen << TKennzahl{QStringLiteral("Durchschnittsverbrauch pro 100km"), Fest(literMitVerbrauch / tripMitVerbrauch * 100, 2) + QStringLiteral(" Liter")};
    if (liter > 0)
        a.kennzahlen << TKennzahl{QStringLiteral("Durchschnittlicher Literpreis"), Waehrung(kosten / liter, 3)};
    const double erster = std::floor(belege.first().kaufdatum), letzter = std::floor(belege.last().kaufdatum);
    // Both end days count, and a month is a twelfth of 365 days: 310 € from 1 to 31 January is 10
    // € a day or about 304,17 € a month.
    if (letzter > erster) {
        const double tage = letzter - erster + 1;
        a.kennzahlen << TKennzahl{QStringLiteral("Durchschnittliche Kosten pro Monat"), Waehrung(kosten / tage * 365 / 12, 2)}
                     << TKennzahl{QStringLiteral("Durchschnittliche Kilometer pro Monat"), Fest(strecke / tage * 365 / 12, 2) + QStringLiteral(" km")};
    }
    const double l = belege.last().kilometerGesamt;
    if (vertrag.fahrleistungPA > 0 && vertrag.giltAb > 0 && vertrag.kilometerstand < l) {
        const double giltAb = std::floor(vertrag.giltAb);
        // Only a value above the agreed yearly mileage gets the marking blanks; one equal to it
        // does not.
        auto wert = [&](double v) {
            const QString text = Fest(v, 0) + QStringLiteral(" km");
            return v > vertrag.fahrleistungPA ? QStringLiteral("   ") + text : text;
        };
        const QString max = QStringLiteral(" (laut Vertrag max. %1)").arg(vertrag.fahrleistungPA);
        a.kennzahlen << TKennzahl{QStringLiteral("Laufleistung p.A. seit Vertragsbeginn am ") + dateFromDayNumber(giltAb).toString(QStringLiteral("yyyy-MM-dd")) + max,
                                  wert((l - vertrag.kilometerstand) / (letzter - giltAb + 1) * 365)};
        // The second figure looks back 365 days at most and not beyond the start of the contract.
        // If no receipt is that recent, the last one is compared with itself and gives 0 km.
        const double grenze = std::max(std::floor(heute) - 365, giltAb);
        const TTankDaten* d = &belege.last();
        for (const TTankDaten& b : belege)
            if (b.kaufdatum >= grenze) {
                d = &b;
                break;
            }
        const double dTag = std::floor(d->kaufdatum);
        a.kennzahlen << TKennzahl{QStringLiteral("Laufleistung p.A. seit ") + dateFromDayNumber(dTag).toString(QStringLiteral("yyyy-MM-dd")) + max,
                                  wert((l - d->kilometerGesamt) / (letzter - dTag + 1) * 365)};
    }
    return a;
}

TZaehlerAuswertung ZaehlerAuswerten(const QList<TTarifDaten>& tarife, const QList<TAblesungWert>& ablesungen, double von, double bis,
                                    bool mitGrundpreis, const QString& einheit)
{
    TZaehlerAuswertung a;
    von = std::floor(von);
    bis = std::floor(bis);
    const QString anhang = QStringLiteral(" ") + einheit;
    // The months count the days after start up to end: the averages take the same days.
    auto kennzahlen = [&](double verbrauch, double kosten, double start, double ende) {
        a.kennzahlen << TKennzahl{QStringLiteral("Gesamtverbrauch"), Fest(verbrauch, 2) + anhang};
        // A month counts as 30 days here: 90 units over 45 days give 60,00. Without a day between
        // start and ende the averages are left out.
        if (ende > start)
            a.kennzahlen << TKennzahl{QStringLiteral("Durchschnittlicher Verbrauch pro Monat"), Fest(verbrauch / (ende - start) * 30, 2) + anhang};
        a.kennzahlen << TKennzahl{QStringLiteral("Gesamtkosten"), Waehrung(kosten, 2)};
        if (ende > start)
            a.kennzahlen << TKennzahl{QStringLiteral("Durchschnittliche Kosten pro Monat"), Waehrung(kosten / (ende - start) * 30, 2)};
    };
    if (tarife.isEmpty()) {
        a.fehler = QStringLiteral("Für diesen Zähler sind keine Grundwerte erfasst.");
        return a;
    }
    // 1. Price per unit as steps.
    double s = std::floor(tarife.first().datum), p = tarife.first().preisProEinheit;
    a.preisMin = a.preisMax = p;
    if (von <= s && s <= bis)
        a.preis << QPointF(s, p);
    bool beendet = false;
    for (const TTarifDaten& r : tarife) {
        const double rTag = std::floor(r.datum);
        MinMax(r.preisProEinheit, a.preisMin, a.preisMax);
        if (s < von && von <= rTag)
            a.preis << QPointF(von, p);
        // A price change becomes a step: going from 0.30 to 0.40 on day 100 gives the points (99,
        // 0.30) and (100, 0.40).
        if (von <= rTag && rTag < bis)
            a.preis << QPointF(rTag - 1, p) << QPointF(rTag, r.preisProEinheit);
        // The line stops at bis and takes the new price only if it starts on that very day. Date
        // order makes the remaining rows irrelevant.
        if (bis <= rTag) {
            a.preis << QPointF(bis, bis == rTag ? r.preisProEinheit : p);
            beendet = true;
            break;
        }
        s = rTag;
        p = r.preisProEinheit;
    }
    // No row reached bis, so the last tariff holds to the end of the period.
    if (!beendet) {
        if (von > s)
            a.preis << QPointF(von, p);
        if (bis > s)
            a.preis << QPointF(bis, p);
    }
    if (ablesungen.size() < 2) {
        // Without a second reading there is no interval: nothing is divided by a zero day count.
        kennzahlen(0, 0, 0, 0);
        return a;
    }
    // 2. Consumption per day of each reading interval; same-day readings are passed over.
    struct Intervall {
        double ende, taeglich;
    };
    QList<Intervall> intervalle;
    double gesamt = 0, letzteAblesung = std::floor(ablesungen.first().datum);
    a.tagMin = 9999999;
    a.tagMax = 0;
    double vorTag = std::floor(ablesungen.first().datum);
    for (int i = 1; i < ablesungen.size(); ++i) {
        const double rTag = std::floor(ablesungen[i].datum);
        if (rTag == vorTag)
            continue;
        // The consumption of a reading is spread evenly over the days since the one before: 50
        // units from day 100 to day 110 are 5 a day. The first reading only marks the start; its
        // own value is not used.
        const double taeglich = ablesungen[i].verbrauch / (rTag - vorTag);
        intervalle << Intervall{rTag, taeglich};
        MinMax(taeglich, a.tagMin, a.tagMax);
        double si = vorTag;
        vorTag = rTag;
        letzteAblesung = rTag;
        if (von > si)
            si = von - 1;
        if (si >= bis)
            break;
        // An interval that runs past the period is cut at bis: at 5 a day from day 100 with bis at
        // 105, the points lie at 101 and 105 and five days add 25. An interval that ends before
        // von matches neither branch.
        if (von <= rTag && rTag < bis) {
            a.verbrauchTag << QPointF(si + 1, taeglich) << QPointF(rTag, taeglich);
            gesamt += (rTag - si) * taeglich;
        } else if (bis <= rTag) {
            a.verbrauchTag << QPointF(si + 1, taeglich) << QPointF(bis, taeglich);
            gesamt += (bis - si) * taeglich;
            break;
        }
    }
    if (intervalle.isEmpty()) {
        kennzahlen(0, 0, 0, 0);
        return a;
    }
    // Only days covered by readings are evaluated. If period and readings do not overlap, ende is
    // not after start and the day loop does not run.
    const double start = std::max(von, std::floor(ablesungen.first().datum));
    const double ende = std::min(bis, letzteAblesung);
    // 3. Month by month, day by day.
    double kosten = 0, mKosten = 0, mGrund = 0, mVerbrauch = 0;
    int t = 0, k = 0;
    // Files the running month under its first day and empties it. The bars are rounded, but kosten
    // sums the unrounded amounts so that rounding differences do not pile up.
    auto monatAbschliessen = [&](double tag) {
        const double anfang = Monatsanfang(tag);
        a.grundkostenMonat << QPointF(anfang, RoundTo(2, mGrund));
        a.verbrauchskostenMonat << QPointF(anfang, RoundTo(2, mKosten));
        a.verbrauchMonat << QPointF(anfang, RoundTo(2, mVerbrauch));
        kosten += mKosten;
        mKosten = mGrund = mVerbrauch = 0;
    };
    for (double d = start + 1; d <= ende; ++d) {
        // A tariff applies from its own day on; days before the first tariff take the first row's
        // prices.
        while (t + 1 < tarife.size() && std::floor(tarife[t + 1].datum) <= d)
            ++t;
        const TTarifDaten& tarif = tarife[t];
        // An interval includes the day of its closing reading: with ends at 110 and 140, day 110
        // takes the first rate and day 111 the second.
        while (k + 1 < intervalle.size() && intervalle[k].ende < d)
            ++k;
        const double taeglich = intervalle[k].taeglich;
        mKosten += taeglich * tarif.preisProEinheit;
        mGrund += mitGrundpreis ? tarif.preisProJahr / 365 : 0;
        mVerbrauch += taeglich;
        if (dateFromDayNumber(d + 1).day() == 1)
            monatAbschliessen(d);
    }
    // Closes a month that ende cuts short. If ende was the last day of a month, the sums are
    // already zero and no second bar appears.
    if (mVerbrauch > 0)
        monatAbschliessen(ende);
    kennzahlen(gesamt, kosten, start, ende);
    return a;
}

} // namespace px::documents
