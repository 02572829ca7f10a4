#include "shell/global/uDockedPage.h"

#include "base/ExceptionLog.h"
#include "shell/global/uShellGlobals.h"

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <exception>

namespace px::shell {

void MarkBarButton(const QString& buttonName, bool down)
{
    if (buttonName.isEmpty())
        return;
    if (QWidget* main = MainWindow())
        if (auto* b = main->findChild<QAbstractButton*>(buttonName))
            SetMenuButtonDown(b, down);
}

bool IsCurrentPage(const QString& historyName)
{
    const TObjHistory& h = TObjHistory::Instance();
    return h.CurrentIndex() >= 0 && h.Entry(h.CurrentIndex()).Name == historyName;
}

TPageFrame BuildPageFrame(QWidget* form, const QString& panelName, const QString& heading, TPageFrameStyle style,
                          const QString& headingName)
{
    TPageFrame frame;
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    frame.Panel = new QWidget(form);
    frame.Panel->setObjectName(panelName);
    outer->addWidget(frame.Panel);
    frame.Column = new QVBoxLayout(frame.Panel);
    const bool inset = style == TPageFrameStyle::Inset;
    frame.Column->setContentsMargins(inset ? QMargins(4, 4, 4, 4) : QMargins());
    if (heading.isEmpty())
        return frame;
    frame.Heading = new QLabel(heading, frame.Panel);
    frame.Heading->setObjectName(headingName);
    QFont f = frame.Heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    frame.Heading->setFont(f);
    frame.Heading->setContentsMargins(inset ? QMargins() : QMargins(8, 4, 8, 4));
    frame.Column->addWidget(frame.Heading);
    return frame;
}

bool RunPageStep(const QString& context, const std::function<void()>& step) noexcept
{
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        LogException(e, context);
    } catch (...) {
        LogException(QStringLiteral("unknown"), QStringLiteral("unknown exception"), context);
    }
    return false;
}

} // namespace px::shell
