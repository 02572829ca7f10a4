#pragma once
// What the one-column input pages share (other income, special expenses, insurance, further
// deductions): rows of a label, an amount field and an optional "..." button that opens the item
// list of the row's category for the taxpayer, and a question that may stop "Übernehmen".
#include "taxview/ui/uSteuerSeite.h"

#include <QList>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace px::taxview {

class TSeitenZeilen {
public:
    // helpPage: the page number of the field help texts.
    TSeitenZeilen(TSteuerSeite* seite, int helpPage);

    // An amount line; the field's help index is its place in the tab order (buttons count too).
    QLineEdit* Betrag(const QString& label, double* eigen, int kategorie, bool knopf, double minimum = 0,
                      double maximum = 1000000);
    // A read-only field without help (a page's total).
    QLineEdit* Anzeige(const QString& label);
    void Ueberschrift(const QString& text);
    // Ends the rows: the tab order goes on to "Übernehmen" and "Schließen".
    void Ende();

    QGridLayout* Layout = nullptr;
    QList<QLabel*> Labels;
    QList<QLineEdit*> Felder;
    // The characters that may be typed into the page's amount fields.
    int Laenge = 0;
    // The "..." button of a category, or null.
    QPushButton* Knopf(int kategorie) const;

private:
    void Reihe(QWidget* w);
    TSteuerSeite* m_seite;
    int m_helpPage;
    int m_tab = 0;
    int m_zeile = 0;
    QWidget* m_vorher = nullptr;
    QList<QPushButton*> m_knoepfe;
};

// The item list of a category for the taxpayer (no spouse entry), with the page's on-top flag; the
// page's items change only when the list is left with "Übernehmen". after runs when it was.
void OeffneItemListe(TSteuerSeite* seite, int kategorie, const std::function<void()>& after = {});

// "Übernehmen" asks first when warning gives a text: only OK goes on to apply.
void UebernehmenMitFrage(TSteuerSeite* seite, std::function<QString()> warning);

} // namespace px::taxview
