#pragma once
// The take-over window of the quick-entry link: what the quick-entry program delivered, one page per
// kind (receipts, documents, fuel receipts, notes), taken over into real data or deleted. One window
// per run, hidden when closed so it keeps its state; every show reads new records first.
#include "documents/quickentry/uSchnellerfassungUebernahme.h"
#include "shell/global/uPXForm.h"

#include <QHash>
#include <functional>

class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace px::documents {

class TFrameBSE_Base : public QWidget {
    Q_OBJECT
public:
    TFrameBSE_Base(TBseSeite seite, QWidget* parent);
    // Reads the rows again; true.
    virtual bool LoadDaten();
    // Takes the rows over (all of them unless nurMarkierte); false when the kind cannot be taken.
    virtual bool SaveDaten(bool nurMarkierte);
    // Deletes the marked rows and focuses the row after them.
    virtual bool DeleteDaten();
    virtual int GetCount() const;

    TBseSeite Seite() const { return m_seite; }
    QList<int> Schluessel() const;         // in shown order
    QList<int> MarkierteSchluessel() const; // in selection order
    void Markieren(const QList<int>& ids);
    int FokusSchluessel() const;

    QTableView* grid = nullptr;
    QStandardItemModel* model = nullptr;

protected:
    // Writes one row's real data: above 0 taken, else the take-over stops (or, where
    // WeiterNachAbgelehnt, goes on with the next row).
    virtual int Uebernehmen(int id) = 0;
    virtual bool WeiterNachAbgelehnt() const { return false; }
    virtual void NachUebernahme(const QList<int>& ids);
    // The rows that stayed after a take-over, in the order tried.
    virtual void NachAbgelehnt(const QList<int>&) {}
    // Set while the rows are filled: their changes are no edits of the user.
    bool m_laden = false;

private:
    void fokussieren(int id);
    TBseSeite m_seite;
};

class TFrameBSE_Buchung : public TFrameBSE_Base {
    Q_OBJECT
public:
    // Applies the receipts grid's stored column layout and stores it whenever the frame loses the focus.
    explicit TFrameBSE_Buchung(QWidget* parent);
    // The layout lives in the report row of its type; without that row nothing is applied or stored.
    bool LadeLayout();
    bool SpeichereLayout();
    bool LoadDaten() override;
    // Why a receipt stayed at the last take-over; empty for one not tried or booked.
    QString Grund(int id) const { return m_gruende.value(id); }

protected:
    int Uebernehmen(int id) override;
    bool WeiterNachAbgelehnt() const override { return true; }
    void NachUebernahme(const QList<int>& ids) override;
    void NachAbgelehnt(const QList<int>& ids) override;

private:
    QHash<int, QString> m_gruende;
};

class TFrameBSE_Dokument : public TFrameBSE_Base {
    Q_OBJECT
public:
    explicit TFrameBSE_Dokument(QWidget* parent) : TFrameBSE_Base(BseDokument, parent) {}

protected:
    int Uebernehmen(int id) override;
};

class TFrameBSE_Tankquittung : public TFrameBSE_Base {
    Q_OBJECT
public:
    explicit TFrameBSE_Tankquittung(QWidget* parent) : TFrameBSE_Base(BseTankquittung, parent) {}

protected:
    int Uebernehmen(int id) override;
};

class TFrameBSE_Merkzettel : public TFrameBSE_Base {
    Q_OBJECT
public:
    explicit TFrameBSE_Merkzettel(QWidget* parent) : TFrameBSE_Base(BseMerkzettel, parent) {}
    bool SaveDaten(bool) override { return false; }

protected:
    int Uebernehmen(int) override { return 0; }
};

class TFormSchnellerfassung : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormSchnellerfassung(QWidget* parent = nullptr);

    // Reads new records, reloads the four pages and chooses the page to show.
    void LoadDaten();
    // LoadDaten, then shown in front.
    void ShowAktualisiert();
    void btnSaveClick();
    void btnDeleteClick();
    TFrameBSE_Base* Frame(int seite) const { return m_frames[seite]; }
    TFrameBSE_Base* AktiverFrame() const;

    QTabWidget* pControl = nullptr;
    QPushButton *btnDelete = nullptr, *btnSave = nullptr, *btnClose = nullptr;

    // The document capture prefilled from a holding row (the new document's ID, 0 cancelled) and
    // the fuel entry dialog prefilled likewise (true when stored).
    static std::function<int(int bseDokumentId)>& DokumentErfassen();
    static std::function<bool(int bseTankquittungId)>& TankquittungErfassen();

private:
    void seiteGewechselt();
    // New records from the transfer file; reloads when there were any.
    void nachEinlesen();
    TFrameBSE_Base* m_frames[kBseSeiten] = {};
};

// The one window of the run; null before the first use.
TFormSchnellerfassung* FormSchnellerfassung();
// The menu command "mSchnellerfassung".
void ShowSchnellerfassung();
// The main window's action: param 0 (command 12) refreshes the window only while it is visible,
// param 1 (the quick-entry program's message to the window) whenever it exists. 1 when refreshed.
int SchnellerfassungAktualisieren(int param);
// The prefilled document capture of a holding row.
int ExecDokumentErfassenBSE(int bseDokumentId);

} // namespace px::documents
