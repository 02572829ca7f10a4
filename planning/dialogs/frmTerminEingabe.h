#pragma once
// The reminder dialog: a date, one of nine repetitions with an optional end, and a text, stored as a
// schedule of kind 27.
#include "shell/global/uPXForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace px::planning {

// The repetitions of the list in its order: (weeks, interval); "einmalig" is 0 months.
struct TWiederholung {
    const char* text;
    bool woche;
    int turnus;
};
inline constexpr TWiederholung kWiederholungen[] = {
    {"alle 2 Monate", false, 2}, {"alle 2 Wochen", true, 2}, {"alle 3 Wochen", true, 3},  {"einmalig", false, 0},    {"halbjährlich", false, 6},
    {"jährlich", false, 12},     {"jeden Monat", false, 1},  {"vierteljährlich", false, 3}, {"wöchentlich", true, 1},
};
inline constexpr int kEinmalig = 3;
// The list entry of a stored interval; -1 when it has none.
int WiederholungIndex(bool woche, int turnus);

class TFormTerminEingabe : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormTerminEingabe(QWidget* parent = nullptr);
    // Prepares a new reminder (0) or the stored one; false (after the message) when it is gone.
    bool Laden(int terminId);
    // Whether the interval or the date differ from the stored reminder's.
    bool IntervallGeaendert(int turnus) const;
    // Stores the reminder; a refusal or an empty text is shown and the dialog stays open.
    void btnOKClick();

    QDateEdit* dtmDatum = nullptr;
    QComboBox* PickEditZeiteinheit = nullptr;
    QLabel* lblEnde = nullptr;
    QCheckBox* CheckEditEndedatum = nullptr;
    QDateEdit* DtmEndedatum = nullptr;
    QLineEdit* EditText = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    void ZeiteinheitGeaendert();
    int m_terminId = 0;
    int m_turnus = 0;
    double m_start = 0;
};

// The dialog for a new (0) or a stored reminder; true when it was stored (the due schedules have run).
bool ExecTerminEingabe(int terminId);

} // namespace px::planning
