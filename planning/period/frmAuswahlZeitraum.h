#pragma once
// The period choice dialog (TFormAuswahlZeitraum, "Zeitraum"): a named period relative to today or a
// free one with start and end date. The preset choice and the caller's dates show as they were
// passed; every later click sets the dates of the clicked period.
#include "shell/global/uPXForm.h"

#include <QList>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace px::controls {
class TNewDateTimePicker;
}

namespace px::planning {

class TFormAuswahlZeitraum : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormAuswahlZeitraum(QWidget* parent = nullptr);
    // Selects the button of the mode and shows the dates as given (no click event needed).
    void Vorbelegen(int modus, double von, double bis);
    // What a click on the button of this mode does.
    void Klick(int modus);

    int Modus() const { return m_modus; }
    double Start() const;
    double Ende() const;
    QRadioButton* Knopf(int modus) const { return m_knoepfe.value(modus); }

    QGroupBox *RadioGroupZeitraum = nullptr, *RGKategorieBudget = nullptr;
    QLabel *LabelStart = nullptr, *LabelEnde = nullptr;
    controls::TNewDateTimePicker *dxDateEditStart = nullptr, *dxDateEditEnde = nullptr;
    QPushButton *btnOk = nullptr, *btnAbbrechen = nullptr;

private:
    void Datumsfelder(bool an);
    int m_modus = 4;
    QList<QRadioButton*> m_knoepfe;
};

// Runs the dialog modally with the caller's choice; on OK the choice and dates are written back and
// true returned; a cancel leaves them untouched.
bool ExecAuswahlZeitraum(int& modus, double& von, double& bis);

// Fills the reports' period hook.
void InstallAuswahlZeitraum();
bool AuswahlZeitraumInstalliert();

} // namespace px::planning
