#pragma once
// The program's message dialog: an HTML text beside an icon, up to five buttons from a bit set,
// sized to the text and the buttons; returns the pressed button's modal result. The message-box
// service shows it through TMessageBoxDialogHandler once the program installed it.
#include "base/MsgBox.h"
#include "shell/global/uPXForm.h"

#include <QList>

class QLabel;
class QScrollArea;

namespace px::controls {
class TVeltrumButton;
class TVeltrumHTMLStaticText;
} // namespace px::controls

namespace px::shell {

// The size rules, apart from any widget.
inline constexpr int kMsgBoxButtonStep = 110;
inline constexpr int kMsgBoxButtonWidth = 100;
inline constexpr int kMsgBoxButtonHeight = 25;
// Client width for n buttons, the unwrapped text width and the icon width (0: no icon).
int MsgBoxClientWidth(int buttonCount, int textWidth, int iconWidth, int screenWidth);
// Left of the first button.
int MsgBoxFirstButtonLeft(int clientWidth, int buttonCount);
// Client height and the top of the text for a text of that height.
int MsgBoxClientHeight(int textHeight, int buttonHeight, int* textTop = nullptr);

class TdlgMessageBox : public TPXForm {
    Q_OBJECT
public:
    explicit TdlgMessageBox(QWidget* parent = nullptr);

    // Shows the message modally and returns the modal result.
    int Execute(const QString& html, int kind, int buttons);
    // Sets everything up without showing (Execute does this first).
    void Prepare(const QString& html, int kind, int buttons);

    controls::TVeltrumHTMLStaticText* lblInfoText = nullptr;
    controls::TVeltrumHTMLStaticText* lblTemp = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* imgDlgImage = nullptr;
    QList<controls::TVeltrumButton*> Buttons; // Button1 .. Button5
    int ButtonCount() const { return m_buttonCount; }
    int EscapeResult() const { return m_escapeResult; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override; // the close box

private:
    void lblTempNewSize();
    void lblInfoTextNewSize();
    int m_buttonCount = 0;
    int m_escapeResult = mrNone;
    bool m_hasIcon = false;
};

// Shows every message of the service in the dialog.
class TMessageBoxDialogHandler : public MsgBoxHandler {
public:
    int show(const MsgBoxRequest& request) override;
};

// Makes the dialog the message-box service's handler (the program does this at start).
void InstallMessageBoxDialog();

} // namespace px::shell
