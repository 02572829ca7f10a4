#pragma once
// The booking info frame of the booking centre: how the focused booking's category stands against its
// budget in the period that holds the booking's value date, and the upcoming payments below.
#include <QColor>
#include <QFrame>
#include <QString>
#include <cstdint>

class QLabel;
class QVBoxLayout;

namespace px::bookings {

// The budget period (months) that holds a month: 2 pairs January-February, March-April, ...; 3 the
// quarter; 6 the half year; 12 the year; 24 the year before and the date's year; any other length
// the month alone.
struct TBudgetZeitraum {
    int startMonat = 1, startJahr = 0, endeMonat = 1, endeJahr = 0;
    bool operator==(const TBudgetZeitraum&) const = default;
};
TBudgetZeitraum BudgetZeitraum(double valuta, int monate);
// "(Vierteljährlich)" and its kin; an unknown length keeps the given text.
QString BudgetZeitraumText(int monate, const QString& sonst);
// "Einnahmen " / "Ausgaben " and the period: "im Monat 11.2006" or " im Zeitraum 11.2006 - 12.2006".
QString BudgetTitel(bool einnahmen, const TBudgetZeitraum& z);
// The share of the budget used, in whole percent (cut); 0 without a budget.
int BudgetAnteil(double budget, double verbraucht);
// The used bar's width in a bar of the given width: cut to a whole pixel, never below 0 and, once
// it reaches the full width, the full width minus 2.
int BudgetBalkenBreite(int anteil, int breite);
// Kept while the budget covers what was used (compared in cents).
bool BudgetGehalten(double budget, double verbraucht);

class TFrameBuchungsInfos : public QFrame {
    Q_OBJECT
public:
    explicit TFrameBuchungsInfos(QWidget* parent = nullptr);
    ~TFrameBuchungsInfos() override;

    // valuta and betrag are those of the focused booking (or split part).
    void LoadBuchungsInfos(int kontoId, bool mitZahlungen, int kategorieId, double valuta, double betrag);

    // The state of the last computation.
    int KontoID() const { return m_kontoId; }
    int KategorieID() const { return m_kategorieId; }
    const TBudgetZeitraum& Zeitraum() const { return m_zeitraum; }
    double Budget() const { return m_budget; }
    double Verbraucht() const { return m_verbraucht; }
    int Anteil() const { return m_anteil; }
    // True for an income limit offered by the "setzen" link.
    bool GrenzeEinnahmen() const { return m_grenzeEinnahmen; }
    // The colour the used share is drawn in: the program's colour while the budget is kept, else red.
    QColor BalkenFarbe() const;

    // The "setzen" link and the clicks on headings and texts.
    void AdvPanelBudgetAnchorClick(const QString& anker);
    void LabelBudgettextClick();

    QFrame* PanelBudgetVergeben = nullptr;
    QLabel* LabelTitel2 = nullptr;
    QFrame* ShapeBudget = nullptr;
    QFrame* ShapeKatsumme = nullptr;
    QLabel* LabelBudgetprozent = nullptr;
    QLabel* LabelBudgetVergebentext = nullptr;
    QFrame* PanelKeinBudget = nullptr;
    QLabel* LabelTitel = nullptr;
    QLabel* LabelBudgettext = nullptr;
    QLabel* AdvPanelBudget = nullptr;
    QFrame* PanelZahlungen = nullptr;
    QLabel* LabelTerminTitel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BerechneBudget(double valuta, double betrag);
    void SetTitel(double betrag);
    void ZeichneBalken();
    void LadeZahlungen(bool mitZahlungen);

    int m_kontoId = 0;
    int m_kategorieId = 0;
    TBudgetZeitraum m_zeitraum;
    double m_budget = 0;
    double m_verbraucht = 0;
    int m_anteil = 0;
    bool m_gehalten = true;
    bool m_grenzeEinnahmen = false;
    QWidget* m_zahlungen = nullptr;
    QVBoxLayout* m_zahlungenLayout = nullptr;
};

} // namespace px::bookings
