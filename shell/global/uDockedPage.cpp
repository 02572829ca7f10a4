/*
 * Holds the parts of a docked page that do not depend on its form class: pressing its bar button,
 * recognising it in the history, laying out its panel and running steps that may throw. Both
 * BuildPageFrame overloads start from the same bare frame and differ in how they treat an empty
 * heading.
 */
#include "shell/global/uDockedPage.h"

#include "base/ExceptionLog.h"
#include "shell/global/uShellGlobals.h"

#include <QAbstractButton>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <exception>

namespace px::shell {

void MarkBarButton(const QString& buttonName, bool down)
{
    // With an empty name findChild could return an unrelated button.
    if (buttonName.isEmpty())
        return;
    if (QWidget* main = MainWindow())
        if (auto* b = main->findChild<QAbstractButton*>(buttonName))
            SetMenuButtonDown(b, down);
}

bool IsCurrentPage(const QString& historyName)
{
    const TObjHistory& h = TObjHistory::Instance();
    // A negative index means there is no current entry, so it is tested before Entry is called.
    return h.CurrentIndex() >= 0 && h.Entry(h.CurrentIndex()).Name == historyName;
}

namespace {

TPageFrame BarePageFrame(QWidget* form, const QString& panelName, TPageFrameStyle style)
{
    TPageFrame frame;
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    frame.Panel = new QWidget(form);
    frame.Panel->setObjectName(panelName);
    outer->addWidget(frame.Panel);
    frame.Column = new QVBoxLayout(frame.Panel);
    // Spaced matches neither branch and so keeps the layout's default margins.
    if (style == TPageFrameStyle::Flush)
        frame.Column->setContentsMargins(0, 0, 0, 0);
    else if (style == TPageFrameStyle::Inset)
        frame.Column->setContentsMargins(4, 4, 4, 4);
    return frame;
}

} // namespace

TPageFrame BuildPageFrame(QWidget* form, const QString& panelName, const QString& heading, TPageFrameStyle style,
                          const QString& headingName)
{
    // Without a text no label is made, and Heading and HeadingRow stay null; the overload taking a
    // TPageHeading makes the label even then.
    if (heading.isEmpty())
        return BarePageFrame(form, panelName, style);
    TPageHeading h;
    h.Text = heading;
    h.Name = headingName;
    return BuildPageFrame(form, panelName, h, style);
}

TPageFrame BuildPageFrame(QWidget* form, const QString& panelName, const TPageHeading& heading, TPageFrameStyle style)
{
    TPageFrame frame = BarePageFrame(form, panelName, style);
    frame.Heading = new QLabel(heading.Text, frame.Panel);
    if (!heading.Name.isEmpty())
        frame.Heading->setObjectName(heading.Name);
    QFont f = frame.Heading->font();
    f.setBold(true);
    // With a 10 point font and the usual 4, the heading gets 14 points.
    f.setPointSize(f.pointSize() + heading.Larger);
    frame.Heading->setFont(f);
    frame.Heading->setContentsMargins(style == TPageFrameStyle::Flush ? QMargins(8, 4, 8, 4) : QMargins());
    if (heading.InRow) {
        frame.HeadingRow = new QHBoxLayout;
        frame.HeadingRow->addWidget(frame.Heading);
        frame.Column->addLayout(frame.HeadingRow);
    } else {
        frame.Column->addWidget(frame.Heading);
    }
    return frame;
}

// Exceptions of other types are caught too, since one leaving a noexcept function would end the
// program. False means the step broke off; what it did before that stays done.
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
