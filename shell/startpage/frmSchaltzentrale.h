#pragma once
// The start page "Meine Finanzen": the total figure at a chosen date and the blocks of the
// rows of Berichte, laid out by the block rodiver.
#include "shell/global/uPXForm.h"

#include <QDate>
#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace px::shell {

}
namespace px::controls {
class TPXPanel;
}
namespace px::shell {
using controls::TPXPanel;
class TPXPanelController;

class TFormSchaltzentrale : public TPXForm {
    Q_OBJECT
public:
    explicit TFormSchaltzentrale(QWidget* parent = nullptr);
    ~TFormSchaltzentrale() override;

    static constexpr char kBarButton[] = "btnFinanzcenter";
    // mode -1 keeps the as-of date, 1 restores the standard arrangement first, others show today.
    void ShowPage(int mode, int param2);
    // Rebuilds the blocks and the total keeping the date (also message 3525).
    void RefreshPage();
    // Posts RefreshPage after the current event.
    void PostRefresh();
    void ArbeitsbereichClick(const QString& anchor);
    // A day to show the page at; today gives as-of date 0.
    void SetDatum(const QDate& day);

    QWidget* PanelForm = nullptr;
    QComboBox* cbWahl = nullptr;
    QLabel* LBDatumKontostand = nullptr;
    QDateEdit* dtedDatum = nullptr;
    QLineEdit* LabelKontostand = nullptr;
    QScrollArea* ScrollBox1 = nullptr;

    double AsOf() const { return m_asOf; }
    double Total() const { return m_total; }
    TPXPanelController* Controller() const { return m_controller.get(); }
    int SelectedKontoID = 0;

    // Runs the due scheduled payments before every build; set by the planning part.
    static void SetDueProcessor(std::function<void()> processor);
    // Opens the customise dialog (page, BerichtID of the block or 0); true unless cancelled.
    static void SetCustomizer(std::function<bool(int page, int berichtId)> customizer);
    // Asks for the as-of date ("mKontoStandAm"): the preset day in, the chosen day out, or an
    // invalid date when cancelled. The program's default shows "Datum wählen".
    static void SetDatumDialog(std::function<QDate(const QDate& preset)> dialog);

    // Declares the page's lines in the work area and renders it.
    void FillArbeitsbereich();
    // Writes the header and every block into the PDF document; false when the export was cancelled.
    bool PdfAusgabe();
    // "Seite drucken": the page as shown, through the print dialog.
    bool Drucken();
    // Asks the tax block to compute after the current event (message 3526).
    void PostSteuerBerechnung();

    void UpdateKontostand();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void KontoStandAm();
    void BuildBlocks();
    void HideBlock(TPXPanel* panel);
    void CustomizeBlock(TPXPanel* panel);
    std::unique_ptr<TPXPanelController> m_controller;
    QWidget* m_blocks = nullptr;
    double m_asOf = 0.0;
    double m_total = 0.0;
    double m_vermoegen = 0.0;
    double m_barmittel = 0.0;
    bool m_building = false;
};

// The page while it exists (one at a time).
TFormSchaltzentrale* FormSchaltzentrale();
// The page protocol of the page history: create (returns PanelForm), destroy, show.
namespace frmSchaltzentrale {
QWidget* generateForm();
void destroyForm();
void showForm(int mode, int param2);
} // namespace frmSchaltzentrale

// Registers the start page's actions with the main window: show (command 7), arrange (14),
// rebuild (message 3525). pageHost receives the page when the page history has no host yet.
void InstallStartPage(QWidget* pageHost);

} // namespace px::shell
