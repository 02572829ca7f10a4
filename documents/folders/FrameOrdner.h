#pragma once
// The folder tree (TFrameDokumentOrdner): one focused folder whose documents the page lists, or
// ticked folders in the capture wizard. Every open tree shows the same folders: a change made in
// one reaches all of them (OrdnerInFramesAktualisieren).
#include "documents/folders/uOrdnerLogik.h"

#include <QFrame>
#include <functional>

class QMenu;
class QAction;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace px::documents {

class TFrameDokumentOrdner : public QFrame {
    Q_OBJECT
public:
    explicit TFrameDokumentOrdner(QWidget* parent = nullptr);
    ~TFrameDokumentOrdner() override;

    bool DatasetLaden();
    int GetFocusedOrdnerID() const;
    bool FocusOrdner(int id, bool expand);
    void SetMultiSelect(bool an);
    bool MultiSelect() const { return m_multi; }
    void SetAuswahl(int id, bool an);
    void ClearAuswahl();
    int GetAuswahlCount() const;
    int GetAuswahl(int index) const;
    void SetSuchergebnisse(bool an);
    void Suchen();

    // The popup commands on the focused folder.
    void NeuerOrdnerBefehl();
    void UmbenennenBefehl();
    void LoeschenBefehl();
    // A folder dropped on another: refused for pseudo folders, the root and targets in its subtree.
    bool Verschieben(int id, int neuerParent);

    // The folder's row in this tree (for the other frames' updates); nullptr when absent.
    QStandardItem* Zeile(int id) const;
    void ZeileAbgleichen(const TOrdnerZeile& z, bool neu, bool geloescht);

    QTreeView* TreeDokumentOrdner = nullptr;
    QMenu* PopupMenuOrdner = nullptr;
    QAction *mNeuerOrdner = nullptr, *mUmbenennen = nullptr, *mLoeschen = nullptr, *mSuchen = nullptr;

signals:
    // The focused folder changed, or was focused again (listeners reload).
    void OrdnerGewechselt(int ordnerId);

private:
    void MenuePruefen();
    void Einhaengen(QStandardItem* item, int parent);

    QStandardItemModel* m_model = nullptr;
    bool m_multi = false;
    bool m_suche = false;
    TOrdnerAuswahl m_auswahl;
};

// The search dialog, filled by the search area: a negative result when cancelled.
std::function<int()>& DokumentSuchenDienst();

// Passes a change of the folder on to every open tree; a deleted folder is announced while it
// still exists.
void OrdnerInFramesAktualisieren(int id, bool neu, bool geloescht);

} // namespace px::documents
