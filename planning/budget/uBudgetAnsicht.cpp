/*
 * Turns budget figures and view settings into text, and a period choice into a date range, without
 * touching widgets or the database. The settings travel as one comma-separated line that Lesen
 * parses and Text writes. A single period index selects the name, the date range and the opening
 * words of the status sentence, so those three lists must keep the same order. Amounts arrive as
 * integer cents and pass through BudgetZahl before they enter a sentence. The sentences are built
 * as simple HTML, which BudgetHtmlZuText reduces to plain text, so a new tag in a builder needs a
 * matching removal there.
 */
#include "planning/budget/uBudgetAnsicht.h"

#include "base/NumberDate.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace px::planning {

// Starts from the default settings and overwrites only what it can read, so an empty or damaged
// line still gives a usable result. Unknown names are ignored, and of a repeated name the last
// valid one wins. "AdWIC=5000,Zi=x" yields 1000 categories and the default period.
TBudgetEinstellungen TBudgetEinstellungen::Lesen(const QString& text)
{
    TBudgetEinstellungen e;
    for (const QString& teil : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Splits at the first equals sign, so a value may itself contain one.
        const qsizetype gleich = teil.indexOf(QLatin1Char('='));
        if (gleich < 0)
            continue;
        const QString name = teil.left(gleich).trimmed();
        const QString wert = teil.mid(gleich + 1).trimmed();
        bool ok = false;
        const int zahl = wert.toInt(&ok);
        // Tested before the number check because its value is free text; after that check a
        // non-numeric chart type would be dropped.
        if (name == QLatin1String("CEA"))
            e.Diagrammtyp = wert;
        else if (!ok)
            continue;
        else if (name == QLatin1String("AdWIC"))
            e.AnzahlKategorien = std::clamp(zahl, 1, 1000);
        else if (name == QLatin1String("Zi"))
            e.Zeitraum = zahl;
        else if (name == QLatin1String("RB"))
            e.Ausgaben = zahl == 1;
        else if (name == QLatin1String("CBV"))
            e.NurVerfehlte = zahl == 1;
        else if (name == QLatin1String("CBG"))
            e.Grafik = zahl == 1;
    }
    return e;
}

// Writes the names that Lesen looks for, with flags as 1 or 0 because Lesen takes only 1 as true.
QString TBudgetEinstellungen::Text() const
{
    return QStringLiteral("AdWIC=%1,CEA=%2,Zi=%3,RB=%4,CBV=%5,CBG=%6")
        .arg(AnzahlKategorien)
        .arg(Diagrammtyp)
        .arg(Zeitraum)
        .arg(Ausgaben ? 1 : 0)
        .arg(NurVerfehlte ? 1 : 0)
        .arg(Grafik ? 1 : 0);
}

QStringList UebersichtZeitraumNamen()
{
    return {QStringLiteral("Aktueller Monat"),    QStringLiteral("Letzter Monat"),    QStringLiteral("Aktuelles Jahr"),
            QStringLiteral("Letztes Jahr"),       QStringLiteral("Aktuelles Quartal"), QStringLiteral("Letztes Quartal"),
            QStringLiteral("Nächster Monat")};
}

// Returns the length in months and the last day of the period. For 10 July 2024, index 1 gives 1
// month ending 30 June, index 4 gives 3 months ending 30 September, and index 6 gives 1 month
// ending 31 August. An index outside the list falls back to the current month.
TUebersichtZeitraum UebersichtZeitraum(int index, double heute)
{
    const QDate d = dateFromDayNumber(std::floor(heute));
    const QDate monatsAnfang(d.year(), d.month(), 1);
    // Integer division finds the quarter's first month: August gives (8 - 1) / 3 * 3 + 1 = 7.
    const QDate quartalsAnfang(d.year(), (d.month() - 1) / 3 * 3 + 1, 1);
    const auto tag = [](const QDate& x) { return toDayNumber(x); };
    switch (index) {
    case 1: return {1, tag(monatsAnfang.addDays(-1))};
    case 2: return {12, tag(QDate(d.year(), 12, 31))};
    case 3: return {12, tag(QDate(d.year() - 1, 12, 31))};
    case 4: return {3, tag(quartalsAnfang.addMonths(3).addDays(-1))};
    case 5: return {3, tag(quartalsAnfang.addDays(-1))};
    // Counting from the first of a month and stepping back one day gives the right month end for
    // every month length, leap years included.
    case 6: return {1, tag(monatsAnfang.addMonths(2).addDays(-1))};
    default: return {1, tag(monatsAnfang.addMonths(1).addDays(-1))};
    }
}

QString BudgetEinzug() { return QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"); }

// mi above 0 reports too little income and ma above 0 too much spending; either one turns the text
// red. The remark about the overall budget appears only with such a miss.
QString BudgetStatusText(int zeitraum, int mi, int ma, bool inSummeInnerhalb)
{
    static const char* const kEroeffnung[] = {"Sie haben im aktuellen Monat ", "Sie hatten im letzten Monat ", "Sie haben im aktuellen Jahr ",
                                              "Sie hatten im letztem Jahr ",  "Sie haben im aktuellen Quartal ", "Sie hatten im letzten Quartal ",
                                              "Sie haben im nächsten Monat "};
    // An unknown period reads as the current month, matching the default of UebersichtZeitraum.
    const int i = zeitraum >= 0 && zeitraum < 7 ? zeitraum : 0;
    const bool verfehlt = mi > 0 || ma > 0;
    QString t = verfehlt ? QStringLiteral("<font color=\"#FF0000\">") : QStringLiteral("<font>");
    t += QStringLiteral("<br>") + BudgetEinzug() + QString::fromUtf8(kEroeffnung[i]);
    if (mi > 0)
        t += QStringLiteral("in einigen Kategorien zu wenig Einnahmen <br>");
    if (ma > 0)
        t += BudgetEinzug() + (mi > 0 ? QStringLiteral("und zu hohe Ausgaben ") : QStringLiteral("zu hohe Ausgaben "));
    if (!verfehlt)
        t += BudgetEinzug() + QStringLiteral("ein ausgeglichenes Budget erreicht");
    t += verfehlt && inSummeInnerhalb ? QStringLiteral(" sind aber in Summe innerhalb Ihres Gesamtbudgets.</font>") : QStringLiteral(".</font>");
    return t;
}

QString BudgetZahl(std::int64_t cents)
{
    QLocale de(QLocale::German, QLocale::Germany);
    // Without this option the German locale would write 1.234,56 instead of 1234,56 for 123456
    // cents.
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(double(cents) / 100.0, 'f', 2);
}

QString ZusammenfassungText(std::int64_t budgetEin, std::int64_t budgetAus, bool einrichtung)
{
    // Expenses may come in with either sign. Income 100000 and expenses -150000 give d = -50000,
    // reported as 500,00 € too much; d = 0 still counts as balanced.
    const std::int64_t aus = std::llabs(budgetAus);
    const std::int64_t d = budgetEin - aus;
    QString t = QStringLiteral("<b>Einnahmen</b><br>Derzeit liegen Ihre budgettierten Einnahmen im Schnitt monatlich bei %1 €.").arg(BudgetZahl(budgetEin));
    t += QStringLiteral("<br><b>Ausgaben</b><br>Derzeit liegen Ihre budgetierten Ausgaben im Schnitt monatlich bei %1 €.").arg(BudgetZahl(aus));
    t += QStringLiteral("<br>");
    if (d >= 0) {
        t += QStringLiteral("<b>Herzlichen Glückwunsch!</b><br>Ihr Gesamtbudget ist ausgeglichen. Begutachten Sie die weiter unten aufgeführte <br>");
        if (einrichtung)
            t += QStringLiteral("grafische Zusammenfassung und beenden Sie die Budgeteinrichtung <br>über die Schaltfläche \"Fertigstellen\". <br><br>");
        else
            t += QStringLiteral("grafische Zusammenfassung.<br><br>");
        t += QStringLiteral("In der dann folgenden Budgetübersicht können Sie in Zukunft immer aktuell <br>Ihre einzelnen Ausgabegrenzen beobachten. <br><br>Gibt es Überschreitungen? <br>Sind Unterschreitungen vorhanden? <br><br>"
                            "Weicht der Realwert sehr stark vom gesetzten Budget ab etc. <br>");
    } else {
        t += QStringLiteral("<font color=\"#FF0000\"><b>Budget: Ausgaben überschreiten Einnahmen!</b></font><br>");
        t += QStringLiteral("Ihr Gesamtbudget ist nicht ausgeglichen. Nach Ihren derzeitigen Angaben geben Sie monatlich %1 € mehr aus als Sie "
                            "Einnehmen.<br><br>")
                 .arg(BudgetZahl(-d));
        // The link targets are bare names rather than addresses, so the code showing this text has
        // to recognise them.
        t += QStringLiteral("Ihre Einnahmen sind %1 €. Ist das korrekt? Möchten Sie dies <a href=\"Einnahmen1\">ändern</a>?<br>").arg(BudgetZahl(budgetEin));
        t += QStringLiteral("Ihre Ausgaben betragen %1 €. Ist das korrekt? Möchten Sie diese <a href=\"Ausgaben1\">anpassen?</a><br><br>").arg(BudgetZahl(aus));
        t += QStringLiteral("Überprüfen Sie nun noch einmal die Aufteilung Ihrer Einnahmen und Ausgaben in den folgenden Grafiken: ");
    }
    return t;
}

QString BudgetHtmlZuText(const QString& html)
{
    QString t = html;
    // Also matches a plain font tag without attributes, which BudgetStatusText emits when nothing
    // was missed.
    t.remove(QRegularExpression(QStringLiteral("<font[^>]*>"), QRegularExpression::CaseInsensitiveOption));
    t.remove(QRegularExpression(QStringLiteral("<a [^>]*>"), QRegularExpression::CaseInsensitiveOption));
    t.remove(QStringLiteral("</a>"), Qt::CaseInsensitive);
    t.remove(QStringLiteral("</font>"), Qt::CaseInsensitive);
    t.remove(QStringLiteral("<b>"), Qt::CaseInsensitive);
    t.remove(QStringLiteral("</b>"), Qt::CaseInsensitive);
    // Removes only the complete run of five spaces that BudgetEinzug produces; a shorter run stays
    // in the text.
    t.remove(BudgetEinzug());
    t.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    return t;
}

} // namespace px::planning
