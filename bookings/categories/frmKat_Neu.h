#pragma once
// The small wizard that creates one category or life area in one tree (TFormKat_Neu, ExecKatNeu).
// Its page flow (TKatNeuAblauf) is widget-free so tests reach it headless; the form only shows it.
#include "data/dzo/uKeyValue.h"
#include "shell/global/uPXForm.h"

#include <QString>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QLabel;

namespace px::bookings {

// What the dialog will send.
struct TObjKategorieNeu {
    bool lebensbereich = false;
    int baum = 1;
    QString name;
    int parent = -1;                  // -1 top level; 0 "none found", sent as -1
    int zuordnung[4] = {0, 0, 0, 0};  // trees 2..5; 0 none
    double mwst = 0;
    double budget = 0;                // never changed by the dialog
    int zeitraum = 1;                 // months; never changed by the dialog
};

// Pages and buttons of the wizard. Page 1 name and kind, 2 parent, 3 assignments, 4 VAT rate;
// tree 1 walks 1-2-3-4 (a life area skips 2), trees 2 to 5 end at page 2.
class TKatNeuAblauf {
public:
    // The preset of InitDialog; startParent is the ID of the row located (0 for an empty tree).
    void Init(int baum, bool alsKategorie, const QString& name, int startParent);

    // The name edit changed; the returned text is what the edit keeps (leading blanks removed).
    QString NameGeaendert(const QString& text);
    void KategorieGewaehlt();
    void LebensbereichGewaehlt();
    // A name that can be created: not empty and not "Keine" in any case.
    static bool NameGueltig(const QString& name);

    // "&Weiter" and "Z&urück"; false when the step does nothing. The page reached is Seite().
    bool Weiter();
    bool Zurueck();
    // The node focused on page 2 while the parent follows it.
    void KnotenGewaehlt(int kategorieId);
    // A category of tree 2..5 chosen on page 3 for the selected assignment button's tree.
    void ZuordnungGewaehlt(int baum, int kategorieId);
    void MwstGesetzt(double satz);

    int Seite() const { return m_seite; }
    bool WeiterAn() const { return m_weiter; }
    bool ZurueckAn() const { return m_zurueck; }
    bool FertigAn() const { return m_fertig; }
    bool ParentFolgtFokus() const { return m_folgen; }
    const TObjKategorieNeu& Daten() const { return m_daten; }

    // The create request for TDzoKategorie::KvbFunktion.
    tKeyValueBearbeitung Anfrage() const;

private:
    void Knoepfe(bool weiter, bool zurueck, bool fertig);
    TObjKategorieNeu m_daten;
    int m_seite = 1;
    bool m_weiter = false, m_zurueck = false, m_fertig = false, m_folgen = false;
};

class TFormKat_Neu : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormKat_Neu(QWidget* parent = nullptr);

    // Presets the dialog (ExecKatNeu's arguments).
    void InitDialog(int baum, bool alsKategorie, int parent, const QString& name);
    const TKatNeuAblauf& Ablauf() const { return m_ablauf; }
    bool Fertig() const { return m_fertig; }

    // The header's HTML text for the kind (the program's mini-HTML).
    static QString KopfText(bool lebensbereich);

    QLabel* HTMLHeader = nullptr;
    QStackedWidget* pages = nullptr;
    QLineEdit* EditBezeichnung = nullptr;
    QRadioButton* RBKategorie = nullptr;
    QRadioButton* RBLebensbereich = nullptr;
    QTreeWidget* DBTreeList = nullptr;          // page 2: the tree's categories
    QTreeWidget* DBLookupTreeView = nullptr;    // page 3: the assignment tree's categories
    QRadioButton* RBBaum[4] = {nullptr, nullptr, nullptr, nullptr}; // trees 2..5
    QLineEdit* EditMwSt = nullptr;
    QPushButton* btnZurueck = nullptr;
    QPushButton* btnWeiter = nullptr;
    QPushButton* btnFertigstellen = nullptr;
    QPushButton* btnAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Zeigen();
    void LadeSeite2();
    void LadeZuordnung(int baum);
    TKatNeuAblauf m_ablauf;
    bool m_fertig = false;
    bool m_laden = false;
};

// Runs the dialog; the new category's ID, 0 when cancelled or the request failed (its RCText shown).
int ExecKatNeu(int baum, bool alsKategorie, int parent, const QString& name);

} // namespace px::bookings
