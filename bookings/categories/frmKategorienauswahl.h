#pragma once
// The category picker (TFormKategorienAuswahl, ExecKategorienAuswahl): one category of one tree,
// with "Keine" in every tree; in the tax tree it marks the categories the tax preview evaluates.
#include "shell/global/uPXForm.h"

#include <QList>
#include <QString>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace px::bookings {

// The tax categories of tree 2, in their stored order (101 IDs), as a comma-separated text and as
// the test the list and the marks share.
const QList<int>& SteuerKategorien();
QString SteuerKategorienText();
bool IsSteuerKategorie(int kategorieId);

// Answers of the picker besides a chosen ID.
namespace Auswahl {
constexpr int Neu = -1;        // the caller runs the new-category dialog
constexpr int KeineWahl = -2;  // preset -2 cancelled
}

class TFormKategorienAuswahl : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormKategorienAuswahl(QWidget* parent = nullptr);

    // Fills the dialog for the tree and preset; "Neu" is offered only when asked and the tree is
    // not fixed.
    void Vorbereiten(int baum, int vorauswahl, bool zeigeNeu);
    // The answer for the dialog's result (QDialog::Accepted, Rejected, or kNeu).
    int Ergebnis(int dialogResult) const;
    static constexpr int kNeu = 2;

    int Baum() const { return m_baum; }
    bool NeuSichtbar() const;

    QTreeWidget* DBTreeListKategorienAW = nullptr;
    QWidget* ButtonPanel = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QPushButton* btnNeu = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadKategorien();
    int m_baum = 1;
    int m_vorauswahl = 0;
    int m_abbruch = 0;
    bool m_nachName = false;
    bool m_hinweisGezeigt = false;
};

// The chosen ID after "&Ok" or a double-click; on cancel the preset (-2 when -2 was passed); -1
// after "&Neu". Tree -2 lists the special rows of BaumID -2 with "Keine".
int ExecKategorienAuswahl(int baum, int vorauswahl, bool zeigeNeu);

// The picker, and after "Neu" the new-category dialog for the same tree (typed name proposed):
// what callers that accept a new category use. The new ID, the chosen one, or the cancel answer.
int KategorieWaehlenOderNeu(int baum, int vorauswahl, const QString& vorschlag = QString());

} // namespace px::bookings
