#pragma once
// The five small solver windows of the loan forms: term in months, instalment per period,
// repayment rate for a term, rates for a residual debt and the repayment loan. Each is opened by
// its Exec function, which hands values back only on confirmation.
#include "financing/calculators/tools/uZinsRechner.h"
#include "shell/global/uPXForm.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace px::controls {
class TFloatEdit;
class TNewDateTimePicker;
} // namespace px::controls

namespace px {

// Lays out the common parts: a grid of captioned rows above a button row.
class TRechnerForm : public shell::TPXForm {
    Q_OBJECT
public:
    TRechnerForm(const QString& name, const QString& caption, QWidget* parent);

protected:
    controls::TFloatEdit* addZahl(const QString& caption, const QString& name, int vorkomma, int nachkomma, QLabel* unit = nullptr);
    QLabel* addWert(const QString& caption, const QString& name);
    void addZeile(const QString& caption, QWidget* w);
    // The row with the term unit: "Jahre" (chosen) or "Monate".
    void addJahreMonate(QRadioButton*& jahre, QRadioButton*& monate);
    QPushButton* addButton(const QString& text, const QString& name, int result);
    QLabel* waehrung(const QString& name);
    // A word-wrapped explanation above the fields.
    QLabel* addErklaerung(const QString& text);
    QGridLayout* m_grid = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    // Set while the program writes into the coupled fields: their change handlers then do nothing.
    bool m_busy = false;
};

class TYearToMonth : public TRechnerForm {
    Q_OBJECT
public:
    explicit TYearToMonth(QWidget* parent = nullptr);
    void Prepare(int months, double endDate, double startDate);
    int Monate() const { return m_rechner.Monate; }

    controls::TFloatEdit* Years = nullptr;
    controls::TFloatEdit* Months = nullptr;
    QLabel* LabelMonate = nullptr;
    controls::TNewDateTimePicker* EndeDate = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    void JahreMonateChange();
    void EndeDateChange();
    void MonthsExit();
    void anzeigen(bool edits, bool date);
    TLaufzeitMonate m_rechner;
};

class TRatenCalc : public TRechnerForm {
    Q_OBJECT
public:
    explicit TRatenCalc(QWidget* parent = nullptr);
    void Prepare(double yearly, double minimum);
    double Jahresrate() const { return m_rechner.Jahresrate; }

    controls::TFloatEdit* RateJahr = nullptr;
    controls::TFloatEdit* RateMon = nullptr;
    QComboBox* CBRatenTermin = nullptr;
    QPushButton* BtnTransOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    void BtnTransOkClick();
    TRatenIntervall m_rechner;
};

class TFindRateByLz : public TRechnerForm {
    Q_OBJECT
public:
    TFindRateByLz(const THypo& engine, QWidget* parent = nullptr);
    // The rate of the last successful search.
    std::optional<double> Rate() const { return m_solver.Rate(); }
    void Berechnen();

    controls::TFloatEdit* EDLz = nullptr;
    QRadioButton* RadioJahre = nullptr;
    QRadioButton* RadioMonate = nullptr;
    QLabel* ATP = nullptr;
    QLabel* ATB = nullptr;
    QPushButton* btnBerechnen = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    TRateNachLaufzeit m_solver;
};

class TFindZinsByRS : public TRechnerForm {
    Q_OBJECT
public:
    TFindZinsByRS(const THypo& engine, double earliest, double repaymentRate, double yearly, double rate, QWidget* parent = nullptr);
    void Berechnen();
    const TZinsNachRestschuld& Solver() const { return m_solver; }

    QLabel* AZins = nullptr;
    QLabel* ATilg = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label8 = nullptr;
    controls::TNewDateTimePicker* VertragsabsDate = nullptr;
    controls::TFloatEdit* EDRS = nullptr;
    QPushButton* btnBerechnen = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    void restschuldZeigen();
    TZinsNachRestschuld m_solver;
};

class TCalcTilgung : public TRechnerForm {
    Q_OBJECT
public:
    explicit TCalcTilgung(QWidget* parent = nullptr);
    void Prepare(double amount, double rate, double dueDate);
    const TTilgungsRechner& Rechner() const { return m_rechner; }

    QLabel* LNomb = nullptr;
    QLabel* LStartDate = nullptr;
    controls::TFloatEdit* EDTilgProz = nullptr;
    controls::TFloatEdit* EDTilgDM = nullptr;
    controls::TFloatEdit* EDLaufzeit = nullptr;
    QPushButton* TransparentButton3 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    // Refills the coupled edits except the one being typed in.
    void anzeigen(QObject* source = nullptr);
    void TransparentButton3Click();
    TTilgungsRechner m_rechner;
    double m_faellig = 0;
};

// Term in months; the end date is written back only on OK (on cancel it stays as it came).
int ExecYearToMonth(int months, double& endDate, double startDate);
// The yearly instalment on OK, the incoming one otherwise.
double ExecRatenCalc(double yearly, double minimum);
// Searches on a copy of the engine; rate receives the found repayment rate only when confirmed.
bool ExecFindRateByLz(THypo& engine, double& rate);
// date, repayment rate and nominal rate receive the dialog's values only when confirmed after a
// successful search.
bool ExecFindZinsByRS(THypo& engine, double& date, double& repaymentRate, double yearly, double& rate);
// The repayment rate on OK, the incoming one otherwise.
double ExecCalcTilgung(double amount, double rate, double dueDate);

} // namespace px
