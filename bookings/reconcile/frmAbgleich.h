#pragma once
// The reconciliation page "Onlinecenter, Abgleich" (TFormAbgleich): the account's received entries
// (table 1), its provisional bookings in the reconciliation window (table 2) and its reconciled
// entries (table 3), with the commands of TAbgleich behind the buttons.
#include "bookings/reconcile/uAbgleichLogik.h"
#include "shell/global/uPXForm.h"

#include <memory>

class QLabel;
class QPushButton;
class QSlider;
class QStandardItemModel;

namespace px::bookings {

class TModellGrid;

class TFormAbgleich : public shell::TPXForm {
    Q_OBJECT
public:
    static constexpr char kBarButton[] = "btnOnlinecenter";
    explicit TFormAbgleich(QWidget* parent = nullptr);
    ~TFormAbgleich() override;

    void ShowPage(int kontoId, int akId);
    bool OnAnchor(const QString& anchor);
    // Reloads the three tables, the link panel and the sum panel.
    void Binden();
    void LinkKlick(const QString& anchor);

    // The focused entry of table 1 (0: none) and the marked bookings of table 2.
    int FokusEkId() const;
    QList<int> MarkierteKursive() const;
    QList<int> MarkierteErledigte() const;
    bool WaehleEintrag(int ekId);
    void MarkiereKursive(const QList<int>& ids);
    int KontoID() const { return m_kontoId; }

    // The button handlers.
    void MarkierteZuweisen();
    void AlleZuweisen();
    void AutomatischZuweisen();
    void MarkierteZuweisungenLoeschen();
    void AlleZuweisungenLoeschen();
    void Einstellung();
    void Ok();

    QWidget* FormPanel = nullptr;
    TModellGrid* dbGridEingangskorb = nullptr;
    TModellGrid* dbGridKursive = nullptr;
    TModellGrid* dbGridBalanced = nullptr;
    QLabel* apSammlerSeparat = nullptr;
    QLabel* apKursiveSumme = nullptr;
    QLabel* apBtnOk = nullptr;
    QWidget* panAutoEinstellung = nullptr;
    QSlider* tbAbgleich = nullptr;
    QPushButton* btnAutomatischZuweisen = nullptr;

    // The purpose hint for the mouse at a point of a grid's viewport (tables 1 and 2).
    void ZweckHinweisZeigen(TModellGrid* grid, const QPoint& pos);

    // Puts the global account object back where it stood before the page first positioned it.
    void KontoZuruecksetzen();
    void PageLeaving() { KontoZuruecksetzen(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BaueArbeitsbereich();
    void RegisterPage();
    void SummeNeu();
    void EinstellungSchliessen();
    void ZurueckZumOnlinecenter();
    bool KontoPositionieren();
    QStandardItemModel* m_eingang = nullptr;
    QStandardItemModel* m_kursiv = nullptr;
    QStandardItemModel* m_erledigt = nullptr;
    QLabel* m_kopf = nullptr;
    QLabel* m_titel3 = nullptr;
    QString m_gespeicherterHinweis;
    int m_kontoId = 0;
    int m_akId = 0;
    int m_vorherigeKontoId = -1;
    std::unique_ptr<TAbgleich> m_abgleich;
};

TFormAbgleich* FormAbgleich();
namespace frmAbgleich {
QWidget* generateForm();
void showForm(int kontoId, int akId);
void destroyForm();
} // namespace frmAbgleich

} // namespace px::bookings
