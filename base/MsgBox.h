#pragma once
// The one message-box service. Code below the user interface calls MsgBox; whoever owns the screen
// installs a handler that shows the dialog. Without one, a headless handler logs the message and
// answers with the default button.
#include <QList>
#include <QString>
#include <memory>

namespace px {

// Kinds (icons).
enum MsgKind : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtNone = 4 };

// Button bits; the buttons stand in this order.
enum MsgButton : int {
    mbYes = 1, mbNo = 2, mbOk = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64,
    mbAll = 128, mbNoToAll = 256, mbYesToAll = 512, mbHelp = 1024,
    mbYesNo = mbYes | mbNo, mbYesNoCancel = mbYes | mbNo | mbCancel, mbOkCancel = mbOk | mbCancel,
};

// Modal results.
enum MsgResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrAll = 8, mrNoToAll = 9, mrYesToAll = 10,
};

struct MsgBoxButton {
    int bit = 0;
    QString caption; // with "&" marking the accelerator
    int result = mrNone;
};
// The buttons of a bit set in the order they are shown.
QList<MsgBoxButton> MsgBoxButtons(int buttons);
// What Esc answers (mrNone when Esc does nothing); the close box always answers mrCancel.
int MsgBoxEscapeResult(int buttons);
// What Enter answers: the first button shown has the focus.
int MsgBoxDefaultResult(int buttons);

struct MsgBoxRequest {
    QString text;  // as passed to MsgBox
    QString html;  // the text with CR LF turned into "<br>"
    int kind = mtInformation;
    int buttons = mbOk;
    int helpContext = 0;
};

class MsgBoxHandler {
public:
    virtual ~MsgBoxHandler() = default;
    // Shows the message and returns the modal result of the pressed button.
    virtual int show(const MsgBoxRequest& request) = 0;
    // False where nobody can answer: a question that could destroy data is then refused.
    virtual bool interactive() const { return true; }
};

// Writes the message to the log and answers with the default button.
class HeadlessMsgBoxHandler : public MsgBoxHandler {
public:
    int show(const MsgBoxRequest& request) override;
    bool interactive() const override { return false; }
};

// For tests: records every request and answers from a queue, then with the default button.
class ScriptedMsgBoxHandler : public MsgBoxHandler {
public:
    explicit ScriptedMsgBoxHandler(QList<int> answers = {}) : m_answers(std::move(answers)) {}
    int show(const MsgBoxRequest& request) override;
    const QList<MsgBoxRequest>& requests() const { return m_requests; }

private:
    QList<int> m_answers;
    QList<MsgBoxRequest> m_requests;
};

// Installs a handler for the whole process; nullptr goes back to the headless one. Returns the
// previous handler.
std::shared_ptr<MsgBoxHandler> setMsgBoxHandler(std::shared_ptr<MsgBoxHandler> handler);

// Installs a handler for the lifetime of the object (tests).
class ScopedMsgBoxHandler {
public:
    explicit ScopedMsgBoxHandler(std::shared_ptr<MsgBoxHandler> handler)
        : m_previous(setMsgBoxHandler(std::move(handler))) {}
    ~ScopedMsgBoxHandler() { setMsgBoxHandler(m_previous); }
    ScopedMsgBoxHandler(const ScopedMsgBoxHandler&) = delete;
    ScopedMsgBoxHandler& operator=(const ScopedMsgBoxHandler&) = delete;

private:
    std::shared_ptr<MsgBoxHandler> m_previous;
};

// Writes "Message: " + text to the user action log, then shows the message.
int MsgBox(const QString& text, int kind, int buttons, int helpContext = 0);
// As MsgBox for a confirmation: without anyone to answer it is logged and answered with Esc's button.
int MsgBoxConfirm(const QString& text, int kind, int buttons);
// Shows the message without logging it.
int MessageBoxHtml(const QString& text, int kind, int buttons, int helpContext = 0);
// A message without icon and with one Ok button.
int MessageBoxInfo(const QString& text);

} // namespace px
