#pragma once
// The waiting window of long work on the user-interface thread: two text lines and a bar. The
// routines below drive the one global instance. While it shows, pending events are processed
// with user input dropped, so the window stays painted and nothing the user clicks can start the
// work a second time.
#include "shell/global/uPXForm.h"

class QLabel;
class QProgressBar;

namespace px::shell {

class TFormFortschrittsanzeige : public TPXForm {
    Q_OBJECT
public:
    explicit TFormFortschrittsanzeige(QWidget* parent = nullptr);
    ~TFormFortschrittsanzeige() override;

    QLabel* lblFreitext1 = nullptr;
    QLabel* lblFreitext2 = nullptr;
    QProgressBar* ProgressBar = nullptr;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_closing = false;
};

void ShowFortschritt(const QString& text1, const QString& text2, int position, int maximum);
void SetFortschrittPos(int position);
void StepFortschritt(int amount);
void SetFortschrittText1(const QString& text);
void SetFortschrittText2(const QString& text);
void HideFortschritt();
// The window while it exists (tests).
TFormFortschrittsanzeige* Fortschrittsanzeige();

} // namespace px::shell
