#pragma once
// "Kritischer Zins": the follow-up rate at which a shorter fixed-rate period at a lower rate
// reaches the same residual debt as the longer one.
#include "financing/calculators/tools/frmLaufzeitDialoge.h"

namespace px {

class TDlgZinswaage : public TRechnerForm {
    Q_OBJECT
public:
    explicit TDlgZinswaage(QWidget* parent = nullptr);
    // Arguments not above 0 keep the defaults; a period sets the short one to its half.
    // A contract date above 0 lays the three loans out from it.
    void Prepare(int months, double amount, double rate1, double repayment1, double rate2, double contractDate = 0);
    void Berechnen();
    const TZinswaage& Waage() const { return m_waage; }
    const TZinswaage::Ergebnis& Ergebnis() const { return m_ergebnis; }

    controls::TFloatEdit* EDZinsfestschreibung1 = nullptr;
    controls::TFloatEdit* EDZinsfestschreibung2 = nullptr;
    controls::TFloatEdit* EDNominalZins1 = nullptr;
    controls::TFloatEdit* EDNominalZins2 = nullptr;
    controls::TFloatEdit* EDNominalBetrag1 = nullptr;
    controls::TFloatEdit* EDNominalBetrag2 = nullptr;
    controls::TFloatEdit* EDAnfangstilgungProz1 = nullptr;
    controls::TFloatEdit* EDAnfangstilgungProz2 = nullptr;
    QPushButton* btnPeriode1 = nullptr;
    QPushButton* btnPeriode2 = nullptr;
    QLabel* lbRateJahr1 = nullptr;
    QLabel* lbRateMonat1 = nullptr;
    QLabel* lbRateJahr2 = nullptr;
    QLabel* lbRateMonat2 = nullptr;
    QLabel* lbRS1 = nullptr;
    QLabel* lbRS2 = nullptr;
    QLabel* lbRS3 = nullptr;
    QLabel* lbRS4 = nullptr;
    QLabel* lbZFestA = nullptr;
    QLabel* lbZins = nullptr;
    QLabel* lbTilg = nullptr;
    QLabel* lbRateJahr3 = nullptr;
    QLabel* lbRateMonat3 = nullptr;
    QPushButton* btnTilgungsplan1 = nullptr;
    QPushButton* btnTilgungsplan2 = nullptr;
    QPushButton* btnTilgungsplan3 = nullptr;
    QPushButton* btnBerechnen = nullptr;
    QPushButton* btnSchliessen = nullptr;

private:
    void eingabe(QObject* sender);
    void raten();
    void ergebnisLeeren();
    void periodeWaehlen(controls::TFloatEdit* edit);
    void tilgungsplan(THypo& engine);
    TZinswaage m_waage;
    TZinswaage::Ergebnis m_ergebnis;
};

void ExecZinswaage(int months, double amount, double rate1, double repayment1, double rate2, double contractDate = 0);

} // namespace px
