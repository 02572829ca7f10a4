#pragma once
// The small dialogs of the budget planner: a one-off amount ("Einmalbetrag") and the accounts of a
// transfer budget ("Transfer Kategorien").
#include "planning/budget/uBudgetEinmalSparziele.h"

#include <QDialog>
#include <cstdint>
#include <vector>

class QComboBox;
class QChartView;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace px::planning {

// An amount edit in the German format with " €".
QDoubleSpinBox* BetragEdit(QWidget* parent, const QString& name);

class TFormEinmalBetrag : public QDialog {
    Q_OBJECT
public:
    explicit TFormEinmalBetrag(QWidget* parent = nullptr);
    void SetKategorie(int id, const QString& name);
    void SetDatum(double datum);
    double Datum() const;
    // The amount as entered (the store makes it negative).
    double Betrag() const;
    void SetBetrag(double betrag);
    int KategorieID() const { return m_kategorie; }
    QString KategorieText() const;
    // "&Ok": a category and an amount other than 0, else says what is missing and stays open.
    void Pruefen();

    QLabel* LabelKategorie = nullptr;
    QDateEdit* edDatum = nullptr;
    QDoubleSpinBox* edBetrag = nullptr;
    QPushButton* btnKategorie = nullptr;
    QPushButton* btnTransfer = nullptr;
    QPushButton* btnOk = nullptr;

private:
    void Waehlen(int baum);
    int m_kategorie = 0;
};

// "Sparziele": one savings goal with the monthly rate it needs.
class TFormSparziele : public QDialog {
    Q_OBJECT
public:
    explicit TFormSparziele(QWidget* parent = nullptr);
    // Recomputes the rate; a start after the end moves the end to the start.
    void Berechnen();
    std::int64_t Rate() const { return m_rate; }
    // The chart's inputs: the other goals' rows and the free monthly capital; then it draws.
    void SetGrafik(std::vector<TSparWert> andere, std::int64_t kapital);
    // The goal being entered and the other goals as an area, the free capital as a line.
    void ZeichneGrafik();

    QLineEdit* edBeschreibung = nullptr;
    QDateEdit* edStart = nullptr;
    QDateEdit* edEnde = nullptr;
    QDoubleSpinBox* edZiel = nullptr;
    QDoubleSpinBox* edErreicht = nullptr;
    QLabel* LabelRate = nullptr;
    QChartView* Chart = nullptr;
    QPushButton* btnOk = nullptr;

private:
    std::int64_t m_rate = 0;
    std::vector<TSparWert> m_andere;
    std::int64_t m_kapital = 0;
    bool m_zeichnen = false;
};

class TFormTransfer : public QDialog {
    Q_OBJECT
public:
    explicit TFormTransfer(QWidget* parent = nullptr);
    // "&Ok": two different accounts, else the message and the dialog stays open.
    void Pruefen();
    int VonKonto() const;
    int NachKonto() const;
    QString VonName() const;
    QString NachName() const;

    QComboBox* cbVon = nullptr;
    QComboBox* cbNach = nullptr;
    QPushButton* btnOk = nullptr;
};

} // namespace px::planning
