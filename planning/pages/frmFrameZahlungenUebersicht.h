#pragma once
// The planned payments overview (TFrameZahlungenUebersicht): planned income, expenses and surplus of
// the schedules, the real surplus of the last three months and a comment linking to the
// regular-payments assistant and the balance forecast.
#include "planning/pages/uZahlungenUebersicht.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;

namespace px::planning {

class TFrameZahlungenUebersicht : public QWidget {
    Q_OBJECT
public:
    explicit TFrameZahlungenUebersicht(QWidget* parent = nullptr);

    // Account 0 or below: all accounts.
    void LoadDaten(int kontoId);
    void lblHinweisAnchorClick(const QString& anker);
    const TZahlungenUebersicht& Werte() const { return m_werte; }

    QLineEdit *dfEinnahmen = nullptr, *dfAusgaben = nullptr, *dfUeberschuss = nullptr;
    std::array<QLabel*, 3> lblMonat{};
    std::array<QLineEdit*, 3> dfMonat{};
    QLabel* lblHinweis = nullptr;

private:
    static void Betrag(QLineEdit* feld, double wert);
    TZahlungenUebersicht m_werte;
};

} // namespace px::planning
