#pragma once
// The links of one document (TFrameDokumentZuordnung), the lookup from which a target is picked
// (TFormPopupDokumentZuordnung), and the dialog that links existing documents to a list's objects
// (TdlgDokumentZuordnen, DokumentZuordnen).
#include "documents/links/uZuordnungDaten.h"

#include "shell/global/uPXForm.h"

#include <QDialog>
#include <QFrame>

class QLabel;
class QPushButton;
class QTableWidget;

namespace px::documents {

class TFrameDokumente;
class TFrameDokumentOrdner;

class TFrameDokumentZuordnung : public QFrame {
    Q_OBJECT
public:
    explicit TFrameDokumentZuordnung(QWidget* parent = nullptr);
    bool ZuordnungenLaden(int dokumentId);
    // Throws on a failure, so the caller's transaction rolls back.
    void Speichern(int dokumentId);
    void AddZuordnung(int art, int id);
    void Clear();
    void SetEditierbar(bool an);
    void SetDoppelklickOeffnet(bool an) { m_oeffnen = an; }
    // The kind of a row changed: its target must be picked again.
    void SetArt(int zeile, int art);
    // A picked target for a row.
    void SetZiel(int zeile, int id);
    void GeheZuZiel();
    void Neu();
    void Loeschen();
    // The lookup's drop-down of the current row.
    void AuswahlKlick();
    const QList<TZuordnungZeile>& Zeilen() const { return m_zeilen; }

    QTableWidget* tblZuordnung = nullptr;
    QLabel* lblAktionen = nullptr;

private:
    void Anzeigen();
    QList<TZuordnungZeile> m_zeilen;
    bool m_oeffnen = false;
    bool m_editierbar = true;
};

class TFormPopupDokumentZuordnung : public QDialog {
    Q_OBJECT
public:
    explicit TFormPopupDokumentZuordnung(QWidget* parent = nullptr);
    // The caption and rows of a kind.
    void LookupLaden(int art);
    // The focused row's ID, 0 for none.
    int GewaehlteID() const;
    QTableWidget* tblLookup = nullptr;
    QPushButton* btnOk = nullptr;
};

class TdlgDokumentZuordnen : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TdlgDokumentZuordnen(QWidget* parent = nullptr);
    void OkClick();
    TFrameDokumentOrdner* FrameOrdner = nullptr;
    TFrameDokumente* FrameDokumente = nullptr;
};

// The dialog for the filter's objects; true when closed with "&Ok".
bool DokumentZuordnen(const TDokumentFilter& filter);

} // namespace px::documents
