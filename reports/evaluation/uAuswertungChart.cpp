/*
 * Turns a report's settings and its query result into chart series, and points into legend texts.
 * BaueChart asks SerienKeys for the series, then for each key picks the rows, builds the points
 * and, for a line split by accounts, carries a running balance that begins at the balance before
 * the period. Where the settings ask for it, small parts are merged before points without a time
 * axis get their colours, are sorted and are numbered again, in that order. Sums and comparisons
 * of amounts run in whole cents. Nothing is kept between calls; further data comes through the
 * callbacks in TChartQuellen, and BaueChart checks that each one is set before calling it.
 */
#include "reports/evaluation/uAuswertungChart.h"

#include "base/GuiParams.h"
#include "base/IdList.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "shell/global/uShellGlobals.h"
#include "shell/start/StartBlocks.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <set>

namespace px::reports {

QColor PaletteFarbe(int i) { return shell::TAuswertungBlock::Palette(i); }
QColor FarbeBlauAuswertung() { return shell::PxToQColor(faColor(QStringLiteral("fa_BlauAuswertung"))); }
QColor FarbeGruen() { return shell::PxToQColor(faColor(QStringLiteral("fa_Gruen"))); }

namespace {

// A list that ParseIdList rejects gives no keys at all, so no series are built from it, even if
// some IDs had already been read.
QStringList IdTexte(const QString& liste)
{
    QList<int> ids;
    QStringList out;
    if (ParseIdList(liste.trimmed(), ids))
        for (int id : ids)
            out << QString::number(id);
    return out;
}

// The distinct IDs of the column from `ab` up, ascending.
QStringList IdsImErgebnis(const TErgebnis& r, const QString& spalte, qint64 ab)
{
    const int c = r.Spalte(spalte);
    // The set removes duplicates and orders by number, so 9 comes before 10, which sorting the
    // texts would reverse. A missing column skips the loop and leaves the list empty.
    std::set<qint64> ids;
    for (int row = 0; c >= 0 && row < r.Anzahl(); ++row)
        if (const qint64 id = r.zeilen[size_t(row)][c].toLongLong(); id >= ab)
            ids.insert(id);
    QStringList out;
    for (qint64 id : ids)
        out << QString::number(id);
    return out;
}

// The first day of the shown period. BaueChart uses it only to fetch the balance of the day
// before, from which a running balance starts.
double StartDatum(const TChartEinstellungen& e, const TErgebnis& r, const TChartQuellen& q)
{
    if (e.horizontal < 7 || e.zeitraum != 0)
        return e.zeitraum == 11 ? e.datumMin : ZeitraumDatum(e.zeitraum, true);
    // Without a limited period the daily chart starts at the first row's day, which relies on the
    // rows coming in date order. An empty result falls back to today.
    if (e.horizontal == 7)
        return r.Anzahl() > 0 ? std::floor(r.Wert(0, QStringLiteral("Datum")).toDouble()) : todayDayNumber();
    // Weeks, months and years start at the earliest booking instead of the first row.
    return q.erstesDatum ? q.erstesDatum() : 0;
}

QString PunktLabel(int horizontal, double tag)
{
    const QDate d = dateFromDayNumber(tag);
    switch (horizontal) {
    case 7: return d.toString(QStringLiteral("dd MM yy"));
    case 8: {
        int jahr = 0;
        // The year must come from weekNumber and not from the date, because the first days of
        // January can belong to the last week of the year before: 1 January 2021 gives "KW 53
        // 2020".
        const int woche = d.weekNumber(&jahr);
        return QStringLiteral("KW %1 %2").arg(woche).arg(jahr);
    }
    case 9: return germanLocale().toString(d, QStringLiteral("MMM yy"));
    case 10: return d.toString(QStringLiteral("yyyy"));
    default: return QString();
    }
}

} // namespace

// The key is the text of an account, payee or category ID, or a plain marker: "0" stands for the
// total of what is shown, while "1" and "2" tell income from expenses when horizontal2 is 8. The
// order of the keys decides the order of the series and their palette colours.
QStringList SerienKeys(const TChartEinstellungen& e, const TChartQuellen& q, const TErgebnis& r)
{
    QStringList keys;
    const bool linie = e.form == 3;
    // Without a split there is a single series, and its key only has to differ from "0", which
    // BaueChart treats as the total.
    if (e.horizontal2 == 0)
        keys = {QStringLiteral("1")};
    else if (e.horizontal <= 6)
        keys = e.horizontal2 == 1 ? QStringList{QStringLiteral("1")} : QStringList{};
    else if (e.horizontal2 == 1) {
        // Only a line draws one series for each account; other forms put all accounts into one.
        if (!linie)
            keys = {QStringLiteral("1")};
        else if (!e.konto.trimmed().isEmpty())
            keys = IdTexte(e.konto);
        else if (q.konten)
            for (const auto& k : q.konten())
                keys << QString::number(k.first);
    } else if (e.horizontal2 == 2) {
        // A filled list wins and keeps its series even when the result has no rows for them; only
        // an empty list falls back to the IDs found in the result.
        keys = !e.empfaenger.trimmed().isEmpty() ? IdTexte(e.empfaenger) : IdsImErgebnis(r, QStringLiteral("EmpfAdressID"), 1);
    } else if (e.horizontal2 >= 3 && e.horizontal2 <= 7) {
        const int baum = e.horizontal2 - 2;
        const QString& liste = e.kategorie[size_t(baum - 1)];
        keys = !liste.trimmed().isEmpty() ? IdTexte(liste) : IdsImErgebnis(r, QStringLiteral("KategorieID%1").arg(baum), 100);
    } else if (e.horizontal2 == 8) {
        keys = {QStringLiteral("1"), QStringLiteral("2")};
    }
    // The total exists only for account lines over time: 1 adds it behind the accounts, 2 shows it
    // alone.
    if (e.horizontal2 == 1 && linie && e.horizontal >= 7) {
        if (e.gesamtverlauf == 1)
            keys << QStringLiteral("0");
        else if (e.gesamtverlauf == 2)
            keys = {QStringLiteral("0")};
    }
    return keys;
}

void MergeRestsumme(TChartSerie& s, double prozent)
{
    qint64 gesamt = 0;
    // Absolute values keep income and expenses from cancelling each other out in the total.
    for (const TChartPunkt& p : s.punkte)
        gesamt += std::llabs(toCents(p.wert));
    if (gesamt == 0)
        return;
    qint64 rest = 0;
    QList<TChartPunkt> bleiben;
    // share < p  <=>  |cents| * 100 < p * total, with p in hundredths of a percent to stay whole.
    const qint64 grenze = std::llround(prozent * 100.0);
    for (const TChartPunkt& p : s.punkte) {
        const qint64 c = toCents(p.wert);
        // With 5 percent the limit is 500. For points of 90.00, 6.00 and 4.00 the total is 10000
        // cents: 400 * 10000 is below 500 * 10000, so 4.00 is merged, while 600 * 10000 is not, so
        // 6.00 stays. A part exactly at the limit stays too.
        if (std::llabs(c) * 10000 < grenze * gesamt)
            rest += c;
        else
            bleiben << p;
    }
    if (bleiben.size() == s.punkte.size())
        return;
    s.punkte = bleiben;
    if (rest > 0) {
        TChartPunkt p;
        p.x = s.punkte.size() + 1;
        p.wert = double(rest) / 100.0;
        p.label = QStringLiteral("Restsumme");
        // The kept points use the colours before this one, so the merged point takes the next free
        // colour.
        p.farbe = PaletteFarbe(int(s.punkte.size()));
        s.punkte << p;
    }
}

// Returns one series for each key, in key order. A series without matching rows is still returned,
// with no points.
QList<TChartSerie> BaueChart(const TChartEinstellungen& e, const TErgebnis& r, const TChartQuellen& q)
{
    QList<TChartSerie> serien;
    const bool linie = e.form == 3;
    const bool zeit = e.horizontal >= 7;
    const double start = StartDatum(e, r, q);
    QString keySpalte, labelSpalte;
    switch (e.horizontal) {
    case 0: keySpalte = QStringLiteral("KontoID"); labelSpalte = QStringLiteral("Inhaberkontoname"); break;
    case 1: keySpalte = QStringLiteral("EmpfAdressID"); labelSpalte = QStringLiteral("Empfaenger"); break;
    case 2: case 3: case 4: case 5: case 6:
        keySpalte = QStringLiteral("KategorieID%1").arg(e.horizontal - 1);
        labelSpalte = QStringLiteral("Kategorie%1").arg(e.horizontal - 1);
        break;
    default: keySpalte = labelSpalte = QStringLiteral("Datum"); break;
    }
    const QStringList keys = SerienKeys(e, q, r);
    QHash<int, QString> kontoname;
    if (q.konten)
        for (const auto& k : q.konten())
            kontoname.insert(k.first, k.second);
    for (int qi = 0; qi < keys.size(); ++qi) {
        const QString& key = keys[qi];
        TChartSerie s;
        s.key = key;
        // The running balance of this series. It lives outside the row loop because each row adds
        // to it and the closing point needs its last value.
        double wert = 0;
        if (zeit && e.horizontal2 == 1 && linie) {
            if (key == QLatin1String("0")) {
                s.titel = QStringLiteral("Alle angezeigten Konten");
                // The balance callback includes the day it is given, so it gets the day before the
                // start; otherwise bookings of the first day would count twice, here and again
                // through their rows.
                wert = q.saldo ? q.saldo(e.konto.trimmed(), start - 1) : 0;
                s.flaeche = true;
            } else {
                s.titel = kontoname.value(key.toInt());
                // The callback expects a list, so a single account is passed in the bracket form,
                // such as "(12)".
                wert = q.saldo ? q.saldo(QStringLiteral("(%1)").arg(key), start - 1) : 0;
            }
        } else if (e.horizontal2 == 1) {
            s.titel = QStringLiteral("Alle Buchungen");
        } else if (e.horizontal2 == 2) {
            s.titel = key == QLatin1String("0") ? QStringLiteral("Alle angezeigten Empfänger")
                                                : (q.empfaengerName ? q.empfaengerName(key.toInt()) : key);
        } else if (e.horizontal2 >= 3 && e.horizontal2 <= 7) {
            s.titel = key == QLatin1String("0") ? QStringLiteral("Alle angezeigten Kategorien")
                                                : (q.kategorieName ? q.kategorieName(key.toInt()) : key);
        } else if (e.horizontal2 == 8) {
            s.titel = key == QLatin1String("1") ? QStringLiteral("Einnahmen") : QStringLiteral("Ausgaben");
        } else {
            s.titel = QStringLiteral("Summe");
        }
        s.farbe = PaletteFarbe(qi);
        if (key == QLatin1String("0"))
            s.farbe = FarbeBlauAuswertung();
        if (e.horizontal2 == 8)
            s.farbe = key == QLatin1String("1") ? FarbeGruen() : FarbeBlauAuswertung();

        // The rows of this series.
        QString filterSpalte;
        // Rows are narrowed only for splits over time, and not for the total "0", which has to
        // take in the rows of all accounts.
        if (e.horizontal2 != 0 && key != QLatin1String("0") && zeit) {
            if (e.horizontal2 == 1 && linie)
                filterSpalte = QStringLiteral("KontoID");
            else if (e.horizontal2 == 2)
                filterSpalte = QStringLiteral("EmpfAdressID");
            else if (e.horizontal2 >= 3 && e.horizontal2 <= 7)
                filterSpalte = QStringLiteral("KategorieID%1").arg(e.horizontal2 - 2);
        }
        // With fc below 0 the loop skips no row.
        const int fc = r.Spalte(filterSpalte), lc = r.Spalte(labelSpalte);
        double zaehler = 0;
        double letzterTag = 0;
        for (int row = 0; row < r.Anzahl(); ++row) {
            if (fc >= 0 && r.zeilen[size_t(row)][fc].toLongLong() != key.toLongLong())
                continue;
            const QVariant label = lc >= 0 ? r.zeilen[size_t(row)][lc] : QVariant();
            double v;
            if (!zeit)
                v = r.Wert(row, QStringLiteral("SumBetragEUR")).toDouble();
            else if (e.horizontal2 == 8)
                v = r.Wert(row, key == QLatin1String("1") ? QStringLiteral("Einnahmen") : QStringLiteral("Ausgaben")).toDouble();
            else if (e.horizontal2 == 1 && linie) {
                // Adding in cents keeps rounding errors from building up along the line: 0.10 and
                // 0.20 become 10 + 20 = 30 cents, so exactly 0.30 is carried on.
                wert = double(toCents(wert) + toCents(r.Wert(row, QStringLiteral("SumBetragEUR")).toDouble())) / 100.0;
                v = wert;
            } else
                v = r.Wert(row, QStringLiteral("SumBetragEUR")).toDouble();
            TChartPunkt p;
            p.wert = v;
            p.farbe = s.farbe;
            if (!zeit) {
                p.x = zaehler++;
                p.label = label.isNull() ? QStringLiteral("n/a") : label.toString();
            } else {
                // The whole day number is the X value, so a time of day in the column does not
                // shift the point.
                p.x = std::floor(label.toDouble());
                p.label = label.isNull() ? QStringLiteral("n/a") : PunktLabel(e.horizontal, p.x);
                letzterTag = p.x;
            }
            s.punkte << p;
        }
        // The running balance ends at the period's end (or today), not at its last booking.
        if (e.horizontal == 7 && e.horizontal2 == 1 && linie && !s.punkte.isEmpty() && letzterTag < todayDayNumber()) {
            // A free period ends at its own last day. Other periods end on the day after their
            // last one, but no later than today, so the line of a running month stops at today.
            double ende = e.zeitraum == 11 ? e.datumMax : std::min(ZeitraumDatum(e.zeitraum, false) + 1, todayDayNumber());
            if (ende <= 0)
                ende = todayDayNumber();
            TChartPunkt p;
            p.x = std::floor(ende);
            // No booking lies between the last point and the end, so the balance is repeated and
            // the line runs on level.
            p.wert = wert;
            p.farbe = s.farbe;
            p.label = PunktLabel(9, letzterTag);
            s.punkte << p;
        }
        // Merging has to come before colouring, sorting and numbering, because it changes how many
        // points there are.
        if (e.horizontal2 == 0 && (e.betragEinAus == 0 || e.betragEinAus == 1) && e.restsumme > 0)
            MergeRestsumme(s, e.restsumme);
        if (!zeit) {
            // Colours are given before sorting, so a point keeps its colour whichever sort is
            // chosen. The merged point already has its own.
            for (int i = 0; i < s.punkte.size(); ++i)
                if (s.punkte[i].label != QLatin1String("Restsumme"))
                    s.punkte[i].farbe = PaletteFarbe(i);
            if (e.sort == 1 || e.sort == 2)
                std::stable_sort(s.punkte.begin(), s.punkte.end(), [&](const TChartPunkt& a, const TChartPunkt& b) {
                    return e.sort == 1 ? toCents(a.wert) < toCents(b.wert) : toCents(a.wert) > toCents(b.wert);
                });
            // Sorting and merging leave gaps and jumps in the X values, so they are set again to
            // 0, 1, 2 and so on.
            for (int i = 0; i < s.punkte.size(); ++i)
                s.punkte[i].x = i;
        }
        serien << s;
    }
    return serien;
}

QString LegendenText(const TChartEinstellungen& e, const TChartPunkt& p, int stil, double summeBetraege)
{
    const QLocale& de = germanLocale();
    const QString wert = de.toString(RoundTo(2, p.wert), 'f', 2);
    const QString prozent =
        de.toString(summeBetraege > 0 ? RoundTo(2, std::fabs(p.wert) * 100 / summeBetraege) : 0.0, 'f', 2) + QStringLiteral(" %");
    switch (stil) {
    case 1: return wert + QLatin1Char(' ') + p.label;
    case 2: return p.label + QLatin1Char(' ') + wert;
    case 3: return prozent + QLatin1Char(' ') + p.label;
    case 4: return p.label + QLatin1Char(' ') + prozent;
    case 5:
    // Up to 15 significant digits without trailing zeros, so position 3 reads "3".
    case 6: return e.horizontal >= 7 ? dateFromDayNumber(p.x).toString(QStringLiteral("dd.MM.yy")) : de.toString(p.x, 'g', 15);
    default: return p.label;
    }
}

QStringList LegendenTexte(const TChartEinstellungen& e, const QList<TChartPunkt>& punkte, int stil)
{
    // The total must be complete before the first text is made. Points of 3.00 and -1.00 give
    // 4.00, so they show 75 and 25 percent.
    double summe = 0;
    for (const TChartPunkt& p : punkte)
        summe += std::fabs(p.wert);
    QStringList texte;
    for (const TChartPunkt& p : punkte)
        texte << LegendenText(e, p, stil, summe);
    return texte;
}

} // namespace px::reports
