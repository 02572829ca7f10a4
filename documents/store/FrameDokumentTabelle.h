#pragma once
// The document list (TFrameDokumente): a grid of documents with its popup menu, filled by its
// filter. Embedded in the document page, the assignment dialog, account management, the booking
// details and the address details.
#include "documents/store/uDokumentListe.h"

#include <QFrame>
#include <functional>

class QAction;
class QMenu;
class QStandardItemModel;

namespace px::controls {
class TVeltrumDBGrid;
}

namespace px::documents {

// The capture wizard, the edit wizard and the assignment dialog, filled by their areas when the
// program starts; an empty one says that the function is not there.
struct TDokumentDienste {
    // (preset folder, preset file, filter) -> new document ID, 0 cancelled, -1 many-links question cancelled.
    std::function<int(int ordnerId, const QString& datei, const TDokumentFilter* filter)> ExecDokumentErfassen;
    std::function<bool(int dokumentId)> ExecDokumentBearbeiten;
    std::function<bool(const TDokumentFilter& filter)> DokumentZuordnen;
};
TDokumentDienste& DokumentDienste();

class TFrameDokumente : public QFrame {
    Q_OBJECT
public:
    enum Spalte { colDokumentID, colName, colDateiname, colDatum, colNotiz, colArt, SpaltenAnzahl };

    explicit TFrameDokumente(QWidget* parent = nullptr);
    ~TFrameDokumente() override;

    TDokumentFilter& Filter() { return m_filter; }
    void ClearFilter() { m_filter.Clear(); }
    void AddFilterAdresse(int id) { m_filter.AddZuordnung(zuordnung::Adresse, id); }
    void AddFilterBuchung(int id) { m_filter.AddZuordnung(zuordnung::Buchung, id); }
    void AddFilterKonto(int id) { m_filter.AddZuordnung(zuordnung::Konto, id); }
    void SetFilterOrdner(int ordnerId) { m_filter.SetOrdner(ordnerId); }

    // Reloads the list; the document selectId (0: the one selected now) is focused when listed.
    void Refresh(int selectId);
    int GetSelectedCount() const;
    // The focused row's key when exactly one row is selected, else -1.
    int GetDokumentID() const;
    TDokumentIDList GetDokumentIDs() const;
    QString GetDokumentIDListe() const;
    bool LocateDokument(int id);

    int NeuesDokument();
    void DokumentBearbeiten();
    void DokumentOeffnen();
    bool DokumenteLoeschen(bool silent);
    bool Zuordnen();
    bool ZuordnungAufheben();

    // A double click on a row: opens the document unless the host takes it.
    std::function<void()> OnDoppelklick;

    void SetShowMenuZuordnen(bool v);
    void SetShowMenuLoeschen(bool v);
    void SetShowMenuZuordnungAufheben(bool v);

    controls::TVeltrumDBGrid* tblDokumente = nullptr;
    QMenu* PopupMenuDokumente = nullptr;
    QAction *mNeu = nullptr, *mZuordnen = nullptr, *mBearbeiten = nullptr, *mOeffnen = nullptr, *mLoeschen = nullptr,
            *mZuordnungAufheben = nullptr;

signals:
    // The focused document changed (its key, -1 for none or several).
    void DokumentGewechselt(int dokumentId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int ZeileVon(int id) const;
    void Markiere(int zeile);
    void SpaltenEinpassen();

    TDokumentFilter m_filter;
    QStandardItemModel* m_model = nullptr;
};

} // namespace px::documents
