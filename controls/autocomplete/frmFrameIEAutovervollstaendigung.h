#pragma once
// The list that opens under an input while the user types (categories, payees, securities,
// templates). The key and exit handling of the inputs fills it, places it and takes the entry over.
#include <QColor>
#include <QFrame>
#include <QIdentityProxyModel>
#include <QPointer>
#include <functional>

class QTableView;

namespace px {
class TVXDataSet;
}

namespace px::controls {

class TDataSetModel;

// Kind 1 shows the category path in place of the name; rows take the colours of the row-colour
// rule when one is set; the rest passes through.
class TAutoListModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using TPfadFunktion = std::function<QString(int id)>;
    // Background of a row by its position and selected state; may set the text colour.
    using TZeilenFarbe = std::function<QColor(int row, bool selected, QColor& fontColor)>;
    explicit TAutoListModel(QObject* parent = nullptr);
    void SetPfad(int bezeichnungSpalte, int idSpalte, TPfadFunktion pfad);
    void SetZeilenFarbe(TZeilenFarbe farbe);
    bool HatZeilenFarbe() const { return static_cast<bool>(m_farbe); }
    // The row shown as selected, -1 for none.
    void SetAktuelleZeile(int row);
    int AktuelleZeile() const { return m_aktuell; }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void zeileGeaendert(int row);

    int m_bezeichnung = -1;
    int m_id = -1;
    int m_aktuell = -1;
    TPfadFunktion m_pfad;
    TZeilenFarbe m_farbe;
};

class TFrameIEAutovervollstaendigung : public QFrame {
    Q_OBJECT
public:
    static constexpr int kZeilenHoehe = 17;

    explicit TFrameIEAutovervollstaendigung(QWidget* parent = nullptr);
    ~TFrameIEAutovervollstaendigung() override;

    // The dataset stays the caller's; without one only the kind is stored. Returns the row count.
    int SetListe(TVXDataSet* daten, QWidget* input, int art);
    void HideList();
    // Takes the current row's text into the input, focuses it and hides the list.
    void DBGRidListeClick();
    // Moves the current row; false at either end.
    bool Weiter();
    bool Zurueck();

    int Art() const { return m_art; }
    QWidget* Input() const { return m_input; }
    TVXDataSet* Daten() const { return m_daten; }
    // Row under the cursor of the list, -1 without rows.
    int AktuelleZeile() const;
    QTableView* DBGRidListe() const { return m_grid; }
    TAutoListModel* ListModel() const { return m_proxy; }

    // Whether a payee list (kind 2) shows all its columns: true while the payment order or receipt
    // dialog is open. Those dialogs install the test.
    static void SetMehrspaltigTest(std::function<bool()> test);
    // The row colours of the list; without one the grid alternates its own colours.
    void SetZeilenFarbe(TAutoListModel::TZeilenFarbe farbe);
    bool HatZeilenFarbe() const { return m_proxy->HatZeilenFarbe(); }
    // How a category ID becomes its path for kind 1 (the category object installs it).
    static void SetKategoriePfad(TAutoListModel::TPfadFunktion pfad);

protected:
    // While shown, a press anywhere but on the list or its input, and the input losing the focus,
    // close the list, so it never stays over the fields the user goes on to.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // No higher than its rows (within the height its placer gave), its edge at the input kept.
    void HoeheAnpassen();
    QTableView* m_grid = nullptr;
    TDataSetModel* m_model = nullptr;
    TAutoListModel* m_proxy = nullptr;
    TVXDataSet* m_daten = nullptr;
    QPointer<QWidget> m_input;
    int m_art = 0;
    int m_vorgabeHoehe = 0;
    bool m_passtAn = false;
};

} // namespace px::controls
