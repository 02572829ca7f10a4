#pragma once
// "Drucken": prints a report directly, through the print dialog (all pages or a page list, each
// page its own job), or shows its preview to zoom, page through and print.
#include "shell/global/uPXForm.h"
#include "shell/main/uMainCommands.h"

#include <memory>

class QComboBox;
class QPrinter;
class QPrintPreviewWidget;
class QStatusBar;
class QLabel;

namespace px::reports {

class TFormDrucken : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormDrucken(QWidget* parent = nullptr);
    ~TFormDrucken() override;

    // Modes 1 and 2 ask with the print dialog first, any other prints everything at once. True when
    // something was printed; every printing error is shown and leaves the flag false.
    bool PrintReport(shell::TDruckBericht& bericht, int modus);
    bool Gedruckt() const { return m_gedruckt; }
    // The print dialog's "Vorschau": the preview in this window.
    void PreviewReport();

    QPrintPreviewWidget* Vorschau() const { return m_vorschau; }
    QComboBox* CBZoomStufe() const { return m_zoom; }
    QLabel* Panel(int i) const { return m_panels[i]; }
    void CBZoomStufeChange(int index);
    void BtnVorherigeSeiteClick();
    void BtnNaechsteSeiteClick();
    void BtnDruckenClick();
    // "Als PDF speichern...": the whole report into a PDF file the user names.
    void BtnSpeichernClick();

private:
    // One job: the pages von..bis (0: all) on the printer; false after the error message.
    bool Drucke(QPrinter& drucker, int von, int bis);
    void Malen(QPrinter* drucker);
    std::unique_ptr<QPrinter> DruckerAusDialog() const;

    shell::TDruckBericht* m_bericht = nullptr;
    shell::TDruckDlgArray m_druck;
    bool m_gedruckt = false;
    std::unique_ptr<QPrinter> m_vorschauDrucker;
    QPrintPreviewWidget* m_vorschau = nullptr;
    QComboBox* m_zoom;
    QLabel* m_panels[3];
};

// The print window for one report (ShellDienste().PrintReport).
bool PrintReport(shell::TDruckBericht& bericht, int modus);

} // namespace px::reports
