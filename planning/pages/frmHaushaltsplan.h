#pragma once
// The household plan (TFormHaushaltsplan, history name "Haushaltsplan"): per category of the first
// tree what the schedules plan for a month beside what the bookings really brought, with the
// planned payments overview below.
#include "planning/pages/uHaushaltsplan.h"
#include "shell/global/uPXForm.h"

class QComboBox;
class QLabel;
class QTreeWidget;

namespace px::planning {

class TFrameZahlungenUebersicht;

class TFormHaushaltsplan : public shell::TPXForm {
    Q_OBJECT
public:
    // Columns of the tree and of its footer.
    enum Spalte { Name, Plan, Aktuell, Letzter, Gesamt, SpaltenAnzahl };

    explicit TFormHaushaltsplan(QWidget* parent = nullptr);
    ~TFormHaushaltsplan() override;

    void ShowPage(qintptr param);
    void RefreshPage();
    // Account 0: all accounts (the page always passes 0). False when the plan could not be built:
    // the error was shown and the tree left empty.
    bool Berechne(int kontoId);
    void ArbeitsbereichGenerieren();
    bool OnAnchor(const QString& name);
    int Auswahl() const;
    const THaushaltsplan& Daten() const { return m_plan; }

    QWidget* pnlFormWindow = nullptr;
    QComboBox* cmbEAAuswahl = nullptr;
    QTreeWidget* TreeAusgaben = nullptr;
    QTreeWidget* TreeSummen = nullptr;
    TFrameZahlungenUebersicht* FrameUebersicht = nullptr;

private:
    void Fuellen();
    THaushaltsplan m_plan;
};

TFormHaushaltsplan* FormHaushaltsplan();

namespace frmHaushaltsplan {
QWidget* generateForm();
void destroyForm();
void showForm(qintptr param);
} // namespace frmHaushaltsplan

} // namespace px::planning
