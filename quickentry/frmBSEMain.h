#pragma once
// The quick-entry program's window: four pages, saving the active one into the transfer file and
// telling the main program, the lists reloaded whenever the window becomes active.
#include <QMainWindow>
#include <functional>

class QPushButton;
class QTabWidget;

namespace px::quickentry {

class TBsePage;
class TFrameBuchung;
class TFrameBenzin;
class TFrameDokument;
class TFrameMerkzettel;

class TfrmBSEMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmBSEMain(QWidget* parent = nullptr);

    bool SaveActivePage();
    void ResetActivePage();
    void LoadMasterData();
    void StoreSettings();
    // A file named on a second start or the command line: accepted only as an existing regular
    // file without wildcards, then shown on the document page.
    void OpenDocumentFile(const QString& name);
    TBsePage* AktiveSeite() const;

    // Tells the main program after a save (the socket message in the program).
    static std::function<bool()>& Benachrichtigen();

    QTabWidget* pControl = nullptr;
    TFrameBuchung* FrameBuchung = nullptr;
    TFrameDokument* FrameDokument = nullptr;
    TFrameBenzin* FrameBenzin = nullptr;
    TFrameMerkzettel* FrameMerkzettel = nullptr;
    QPushButton *btnSave = nullptr, *btnReset = nullptr, *btnClose = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    bool m_gezeigt = false;
};

// The quick-entry program: checks, the single instance and the window; the process's exit code.
int RunPXBSE(int argc, char** argv);

} // namespace px::quickentry
