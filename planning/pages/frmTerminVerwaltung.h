#pragma once
// The payments management page (TFormTerminVerwaltung, history name "Zahlungsverwaltung"): the
// planned payments overview on top, the schedules of a view and account below, and the work area
// that creates orders, edits and deletes schedules and leads to the calendar.
#include "planning/pages/uZahlungsAktionen.h"
#include "planning/pages/uZahlungsListe.h"
#include "shell/global/uPXForm.h"

#include <QPointer>

class QComboBox;
class QMenu;

namespace px::planning {

class TFrameTermin;
class TFrameZahlungenUebersicht;

class TFormTerminVerwaltung : public shell::TPXForm {
    Q_OBJECT
public:
    static constexpr char kBarButton[] = "btnTermine";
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
    // One question; only "Ja" deletes. Orders held at the bank get their deletion jobs.
    void Loeschen();
    void Bearbeiten();
    // Double click, "Ausführen", "Als ausgeführt markieren": execute a due occurrence or edit.
    void Ausfuehren();
    void Aussetzen();
    void NachfragenUmschalten(bool manuell);
    void Eigenschaften();
    void AllesMarkieren();
    // The enabled state of the popup items (and of the work area's links of the same names).
    TFreigaben Freigaben() const;
    // The list row of the current grid row, or none.
    const TZahlungsZeile* AktuelleZeile() const;
    bool Drucken();
    bool ExportPdf();
    // The grid's shown columns (the model's column numbers), kept in the user's settings.
    QList<int> SichtbareSpalten() const;
    void SetSichtbareSpalten(const QList<int>& spalten);
    // "Felder auswählen": the column chooser; true when the user confirmed it.
    bool Felderauswahl();
    // "Standardansicht": every column but the account ID.
    void Standardansicht();
    int Ansicht() const { return m_ansicht; }
    int KontoFilter() const { return m_konto; }

    QWidget* pnlFormWindow = nullptr;
    TFrameZahlungenUebersicht* FrameUebersicht = nullptr;
    QComboBox* cbWahl = nullptr;
    QComboBox* cbAuswahl = nullptr;
    TFrameTermin* FrameTermin = nullptr;
    QMenu* PopupMenuZV = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FillKontoAuswahl();
    void Auswaehlen(int terminId);
    void PopupAktualisieren();
    void SpaltenAnwenden();
    void SpaltenZeigen(const QList<int>& spalten);
    // The shown columns in display order.
    QList<int> AngezeigteSpalten() const;
    void Faellige();
    // The grid as text: captions of the shown columns and the rows.
    QList<int> GedruckteSpalten() const;
    QStringList Spaltenkoepfe() const;
    QList<QStringList> Tabellenzeilen() const;

    QList<TZahlungsZeile> m_liste;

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
