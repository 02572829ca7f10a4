#pragma once
// The categories page: one category tree as a tree list with its assignments, VAT rates and sums,
// and its second mode, the cash-flow view of the tree by years, quarters or months.
#include "bookings/categories/uKategorienLogik.h"
#include "shell/global/uPXForm.h"

#include <QHash>
#include <QList>
#include <QTreeView>
#include <functional>
#include <memory>

class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTimer;

namespace px::bookings {

class TKategorieSummenLauf;

// The tree list: a drop on a node asks the page to move the dragged category there; the view itself
// moves nothing, the page reloads what the database holds.
class TKategorienBaum : public QTreeView {
    Q_OBJECT
public:
    explicit TKategorienBaum(QWidget* parent = nullptr);
    std::function<void(const QModelIndex& gezogen, const QModelIndex& ziel)> OnDrop;
    std::function<void()> OnEntf;
    int MausY() const { return m_mausY; }
    // The end of a drag of the current row at a point of the viewport.
    void Absetzen(const QPoint& aufViewport);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    int m_mausY = 0;
};

class TFormKategorien : public shell::TPXForm {
    Q_OBJECT
public:
    static constexpr char kBarButton[] = "btnKategorien";
    explicit TFormKategorien(QWidget* parent = nullptr);
    ~TFormKategorien() override;

    // 1..5 shows the tree view of that tree, -1..-5 the cash-flow view.
    void ShowPage(int param);
    bool OnAnchor(const QString& anchor);
    void LoadKategorien();
    // The rows loaded again with the sums computed so far.
    void LadeMitSummen();

    void NeueKategorie();
    void Lebensbereich();
    void LoescheKategorieAktuell();
    // Moves a category below another (-1: to the top level); a move below itself or one of its own
    // descendants is refused. True when the database took it.
    bool VerschiebeKategorie(int id, int neuerParent);
    void Bearbeiten();
    void AufSum();
    void EntferneNull();
    void Drucken();
    // Leaving the page: the tree view's layout is stored, the idle sums stop.
    void SpeichereLayoutBeimVerlassen() { SpeichereLayout(); }
    void StoppeSummen();
    // The page may be leaving from inside one of its own commands: its idle turns end with it first.
    void PageLeaving()
    {
        StoppeSummen();
        SpeichereLayoutBeimVerlassen();
    }

    // One turn of the idle sums; false when there is nothing left to do.
    bool IdleTurn();
    int SummenStatus() const { return m_summenStatus; }
    bool SummenSichtbar() const;
    void SetSpalteSichtbar(int spalte, bool sichtbar);
    bool SpalteSichtbar(int spalte) const;
    QString SpaltenCaption(int spalte) const;

    int Param() const { return m_param; }
    int BaumNr() const { return m_baum; }
    bool IsCashFlow() const { return m_cashflow; }
    int PeriodenArt() const { return m_periodenArt; }
    QString Kopf() const;
    int AktuelleID() const;
    bool SetzeAktuelle(int id);

    QWidget* FormPanel = nullptr;
    TKategorienBaum* DBTreeListKategorien = nullptr;
    TKategorienBaum* DBTreeCashFlow = nullptr;
    QStandardItemModel* MDKategorien = nullptr;
    QStandardItemModel* MDKategorieCashFlow = nullptr;
    // The item of a category in the tree view (column 0), or none.
    QStandardItem* ItemVon(int id) const;
    const TPerioden& Perioden() const { return m_perioden; }

private:
    void BaueArbeitsbereich();
    void RegisterPage(int param);
    void ZeigeCashFlow();
    void StarteSummen();
    void SpeichereLayout();
    void LadeLayout();
    void Felderauswahl();
    void Standardansicht();
    void SchreibeSumme(int id, std::int64_t sollCent, std::int64_t habenCent);
    void DetailsFuer(const QModelIndex& index);

    QLabel* m_kopf = nullptr;
    QTimer* m_idle = nullptr;
    std::unique_ptr<TKategorieSummenLauf> m_lauf;
    QHash<int, QStandardItem*> m_items;
    QList<int> m_ordnung;
    QString m_baumNamen[5];
    TPerioden m_perioden;
    int m_param = 1, m_baum = 1, m_fest = 0, m_periodenArt = 1, m_layoutZeile = 23, m_summenStatus = -1;
    bool m_cashflow = false;
    std::vector<TCashFlowZeile> m_cfZeilen;
};

// The page while it exists (one at a time).
TFormKategorien* FormKategorien();
namespace frmKategorien {
QWidget* generateForm();
void destroyForm();
void showForm(int param);
} // namespace frmKategorien

} // namespace px::bookings
