#pragma once
// The settings dialog of the info centre block: five choices, each carried out at once.
#include <QDialog>

class QLabel;

namespace px::shell {

class TFormInfoCentereinstellungen : public QDialog {
    Q_OBJECT
public:
    explicit TFormInfoCentereinstellungen(QWidget* parent = nullptr);
    // 1..5 after a choice, 0 when closed otherwise.
    int Wahl() const { return m_wahl; }
    // What a click on the choice's label does (the dialog closes unless the user declined).
    void Waehle(int wahl);
    QLabel* Label(int wahl) const { return m_labels[wahl - 1]; }

private:
    int m_wahl = 0;
    QLabel* m_labels[5] = {};
};

// Shows the dialog; the choice made (0 none).
int ShowInfoCenterEinstellungen(QWidget* parent = nullptr);

} // namespace px::shell
