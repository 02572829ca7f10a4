#pragma once
// What the budget summary and overview show without widgets: the stored view settings, the periods
// of the overview, the status and summary texts and their plain-text form for the PDF.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace px::planning {

// The user setting BudgetSettings: "AdWIC=5,CEA=Kreis,Zi=0,RB=0,CBV=0,CBG=0".
struct TBudgetEinstellungen {
    int AnzahlKategorien = 5; // AdWIC, 1-1000
    QString Diagrammtyp = QStringLiteral("Kreis"); // CEA: "Kreis" or anything else for bars
    int Zeitraum = 0;        // Zi
    bool Ausgaben = false;   // RB
    bool NurVerfehlte = false; // CBV
    bool Grafik = false;     // CBG

    bool Kreis() const { return Diagrammtyp == QLatin1String("Kreis"); }
    // Missing or unreadable entries keep their defaults.
    static TBudgetEinstellungen Lesen(const QString& text);
    QString Text() const;
};

// One entry of "Betrachteter Zeitraum:": its months and end date as of today.
struct TUebersichtZeitraum {
    int Monate = 1;
    double Ende = 0;
};
QStringList UebersichtZeitraumNamen();
// Any index outside the list behaves like 0.
TUebersichtZeitraum UebersichtZeitraum(int index, double heute);

// The indentation of the HTML panels.
QString BudgetEinzug();

// The overview's status text: missed income categories mi, missed expense categories ma, and
// whether actual income minus expenses still beats the budgeted difference.
QString BudgetStatusText(int zeitraum, int mi, int ma, bool inSummeInnerhalb);

// The summary's texts: income, expenses and the verdict, with the average monthly budgets in cents
// (expenses as stored, negative); einrichtung while the user is still setting up.
QString ZusammenfassungText(std::int64_t budgetEin, std::int64_t budgetAus, bool einrichtung);

// The HTML of the panels as plain text: tags of colour, indentation and links dropped, <br> as CR LF.
QString BudgetHtmlZuText(const QString& html);

// Cents with two decimals in German form, without the currency.
QString BudgetZahl(std::int64_t cents);

} // namespace px::planning
