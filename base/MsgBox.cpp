/*
 * Turns a message and a set of button bits into a request, passes it to the handler installed for
 * the process and returns that handler's answer. MsgBox and MsgBoxConfirm log the text first,
 * MessageBoxHtml does not. The answers for Enter and Esc are worked out from the bits alone, so
 * they are available without a dialog.
 */
#include "base/MsgBox.h"

#include "base/ExceptionLog.h"

#include <QLoggingCategory>

namespace px {

namespace {

Q_LOGGING_CATEGORY(lcMsgBox, "px.msgbox")

struct ButtonDef {
    int bit;
    const char* caption;
    int result;
};

// The row order is the display order and also decides the default answer, because
// MsgBoxDefaultResult takes the first button that is not Help.
const ButtonDef kButtons[] = {
    {mbYes, "&Ja", mrYes},           {mbNo, "&Nein", mrNo},
    {mbOk, "&Ok", mrOk},             {mbCancel, "&Abbrechen", mrCancel},
    {mbAbort, "&Abbrechen", mrAbort}, {mbRetry, "&Wiederholen", mrRetry},
    {mbIgnore, "&Ignorieren", mrIgnore}, {mbAll, "&Alle", mrAll},
    {mbNoToAll, "&Nein für alle", mrNoToAll}, {mbYesToAll, "&Ja für alle", mrYesToAll},
    {mbHelp, "&Hilfe", mrNone},
};

std::shared_ptr<MsgBoxHandler>& currentHandler()
{
    static std::shared_ptr<MsgBoxHandler> handler = std::make_shared<HeadlessMsgBoxHandler>();
    return handler;
}

} // namespace

QList<MsgBoxButton> MsgBoxButtons(int buttons)
{
    QList<MsgBoxButton> out;
    for (const ButtonDef& b : kButtons) {
        if (buttons & b.bit)
            out << MsgBoxButton{b.bit, QString::fromUtf8(b.caption), b.result};
    }
    return out;
}

int MsgBoxEscapeResult(int buttons)
{
    // Compares the whole set, so Esc answers mrOk only when Ok is the sole button; mbYesNo ends at
    // mrNone.
    if (buttons == mbOk)
        return mrOk;
    // The later of the two cancel buttons is the one Esc presses.
    if (buttons & mbAbort)
        return mrAbort;
    if (buttons & mbCancel)
        return mrCancel;
    return mrNone;
}

int MsgBoxDefaultResult(int buttons)
{
    for (const MsgBoxButton& b : MsgBoxButtons(buttons)) {
        if (b.bit != mbHelp)
            return b.result;
    }
    return mrCancel; // nothing to press: only the close box ends the dialog
}

int HeadlessMsgBoxHandler::show(const MsgBoxRequest& request)
{
    const int answer = MsgBoxDefaultResult(request.buttons);
    qCInfo(lcMsgBox).noquote() << "message (kind" << request.kind << ", answer" << answer << "):" << request.text;
    return answer;
}

int ScriptedMsgBoxHandler::show(const MsgBoxRequest& request)
{
    m_requests << request;
    // Queued answers are returned as given, without a check against the request's buttons.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return MsgBoxDefaultResult(request.buttons);
}

std::shared_ptr<MsgBoxHandler> setMsgBoxHandler(std::shared_ptr<MsgBoxHandler> handler)
{
    std::shared_ptr<MsgBoxHandler> previous = currentHandler();
    // A null handler is replaced here, so currentHandler() can be used without a null check.
    currentHandler() = handler ? std::move(handler) : std::make_shared<HeadlessMsgBoxHandler>();
    return previous;
}

namespace {

int showMessage(const QString& text, int kind, int buttons, int helpContext)
{
    MsgBoxRequest r;
    r.text = text;
    // Works on a copy because replace() changes the string in place. A lone LF stays as it is.
    r.html = QString(text).replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    r.kind = kind;
    r.buttons = buttons;
    r.helpContext = helpContext;
    // Keep the handler alive even if it replaces itself while showing.
    const std::shared_ptr<MsgBoxHandler> handler = currentHandler();
    return handler->show(r);
}

} // namespace

int MsgBox(const QString& text, int kind, int buttons, int helpContext)
{
    LogUserAction(QStringLiteral("Message: ") + text);
    return showMessage(text, kind, buttons, helpContext);
}

int MsgBoxConfirm(const QString& text, int kind, int buttons)
{
    if (currentHandler()->interactive())
        return MsgBox(text, kind, buttons);
    LogUserAction(QStringLiteral("Message: ") + text);
    // For mbYesNo this is mrNone, not mrNo, so callers should test for the answer that permits the
    // action. The headless default would have been mrYes.
    return MsgBoxEscapeResult(buttons);
}

int MessageBoxHtml(const QString& text, int kind, int buttons, int helpContext)
{
    return showMessage(text, kind, buttons, helpContext);
}

int MessageBoxInfo(const QString& text) { return MessageBoxHtml(text, mtNone, mbOk); }

} // namespace px
