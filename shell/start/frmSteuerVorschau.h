#pragma once
// The tax preview window of the start page and the menu: the household figures of one tax year
// from table taxviewer, edited in place, and the estimate made from them.
#include "shell/checks/TaxCase.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTextBrowser;

namespace px::shell {

class TFormSteuerVorschau : public QDialog {
    Q_OBJECT
public:
    TFormSteuerVorschau(const QString& libraryPath, QWidget* parent = nullptr);

    // Shows a year; false when the file holds none.
    bool ZeigeJahr(int jahr);
    int Jahr() const { return m_fall.steuerjahr; }
    // Takes the edited figures and computes again.
    void Berechnen();
    // Writes the edited figures into the year's row.
    bool Speichern();
    const TSteuerErgebnis& Ergebnis() const { return m_ergebnis; }

    QComboBox* cbJahr = nullptr;
    QComboBox* cbFamilienstand = nullptr;
    QDoubleSpinBox* edBrutto1 = nullptr;
    QDoubleSpinBox* edBrutto2 = nullptr;
    QDoubleSpinBox* edLohnsteuer1 = nullptr;
    QDoubleSpinBox* edLohnsteuer2 = nullptr;
    QDoubleSpinBox* edSoli1 = nullptr;
    QDoubleSpinBox* edSoli2 = nullptr;
    QDoubleSpinBox* edKirche1 = nullptr;
    QDoubleSpinBox* edKirche2 = nullptr;
    QDoubleSpinBox* edVoraus = nullptr;
    QSpinBox* edKinder = nullptr;
    QDateEdit* edGeburt1 = nullptr;
    QDateEdit* edGeburt2 = nullptr;
    QLabel* LabelInfo = nullptr;
    QLabel* LabelErgebnis = nullptr;
    QTextBrowser* Bericht = nullptr;

private:
    void Uebernehmen();
    void Anzeigen();
    QString m_library;
    TSteuerfall m_fall;
    TSteuerErgebnis m_ergebnis;
};

// Shows the tax preview modally for the open database. 1 when the shown year could be computed
// (betrag2 the refund, negative a back payment; jahr the year shown), -4 when closed without a
// result, -2 after an error. The outputs stay 0 unless the result is 1; jahr is set whenever a year
// was shown.
int RunSteuerShowEx(const QString& libraryPath, QWidget* owner, double& betrag1, double& betrag2, int& jahr);

// The dispatcher's tax-preview command: shows the preview, keeps the year shown as the tax year and
// rebuilds the start page.
void SteuerVorschauBefehl(QWidget* owner = nullptr);

} // namespace px::shell
