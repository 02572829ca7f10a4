#pragma once
// The payments management page (TFormTerminVerwaltung, history name "Zahlungsverwaltung"): the
// planned payments overview on top, the schedules of a view and account below, and the work area
// that creates orders, edits and deletes schedules and leads to the calendar.
#include "planning/pages/uZahlungsListe.h"
#include "shell/global/uPXForm.h"

#include <QPointer>

class QComboBox;

namespace px::planning {

class TFrameTermin;
class TFrameZahlungenUebersicht;

class TFormTerminVerwaltung : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormTerminVerwaltung(QWidget* parent = nullptr);
    ~TFormTerminVerwaltung() override;

    // Selects the schedule when one is given.
    void ShowPage(int terminId);
    void RefreshListe();
    void LoadListe();
    void SetAnsicht(int ansicht);
    void SetKontoFilter(int kontoId);
    bool OnAnchor(const QString& name);
    void ArbeitsbereichGenerieren();
    // The TerminIDs of the selected rows.
    QList<int> Ausgewaehlt() const;
    // One question; only "Ja" deletes.
    void Loeschen();
    void Bearbeiten();
    int Ansicht() const { return m_ansicht; }
    int KontoFilter() const { return m_konto; }

    QWidget* pnlFormWindow = nullptr;
    TFrameZahlungenUebersicht* FrameUebersicht = nullptr;
    QComboBox* cbWahl = nullptr;
    QComboBox* cbAuswahl = nullptr;
    TFrameTermin* FrameTermin = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FillKontoAuswahl();
    void Auswaehlen(int terminId);

    int m_ansicht = Ansicht::Alle;
    int m_konto = 0;
};

TFormTerminVerwaltung* FormTerminVerwaltung();

namespace frmTerminVerwaltung {
QWidget* generateForm();
void destroyForm();
void showForm(qintptr terminId);
} // namespace frmTerminVerwaltung

} // namespace px::planning
