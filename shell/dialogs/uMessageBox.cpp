/*
 * Lays out and runs the message dialog. Prepare fills in text, icon and buttons, then fixes the
 * width from the unwrapped text and the button count, and after that the height from the text
 * wrapped to this width. Execute adds the modal loop and hands back the result that a button, Esc
 * or the close box passed to done(). The size rules are plain functions without widgets, and the
 * handler at the end connects the dialog to the message-box service.
 */
#include "shell/dialogs/uMessageBox.h"

#include "controls/set/uVeltrumControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <exception>

namespace px::shell {

// Takes the wider of button row and text, capped at 25/32 of the screen. Two buttons, text 300 and
// icon 32 on a 1920 screen: the text needs 320 + 42 = 362, the buttons 250, the cap is 1500, so
// the result is 362. The minimum of 250 is applied last and wins over the cap on a very narrow
// screen.
int MsgBoxClientWidth(int buttonCount, int textWidth, int iconWidth, int screenWidth)
{
    int needed = textWidth + 20;
    if (iconWidth > 0)
        needed += iconWidth + 10;
    int width = std::max(buttonCount * kMsgBoxButtonStep + 30, needed);
    width = std::min(width, screenWidth * 25 / 32);
    return std::max(width, 250);
}

// A step is a button plus a gap of 10, and the last button needs no gap, hence the + 10. Two
// buttons in 250: (250 - 220 + 10) / 2 = 20, which leaves 20 on the right as well.
int MsgBoxFirstButtonLeft(int clientWidth, int buttonCount)
{
    return (clientWidth - buttonCount * kMsgBoxButtonStep + 10) / 2;
}

// Short texts are centred in a minimum height of 110. Text 16 and buttons 25 give 71, so the top
// moves from 10 to 10 + 39 / 2 = 29.
int MsgBoxClientHeight(int textHeight, int buttonHeight, int* textTop)
{
    int height = textHeight + 10 + buttonHeight + 20;
    int top = 10;
    if (height < 110) {
        top += (110 - height) / 2;
        height = 110;
    }
    if (textTop)
        *textTop = top;
    return height;
}

TdlgMessageBox::TdlgMessageBox(QWidget* parent) : TPXForm(QStringLiteral("dlgMessageBox"), parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblInfoText = new controls::TVeltrumHTMLStaticText(this);
    lblInfoText->setObjectName(QStringLiteral("lblInfoText"));
    // A message's links lead nowhere: nothing in it can be clicked.
    lblInfoText->setTextInteractionFlags(Qt::NoTextInteraction);
    lblInfoText->AutoShellExecute = false;
    lblInfoText->BuiltInContent = false;
    lblInfoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Measures the text's width without wrapping. It has no parent here because setWidget hands it
    // to the scroll area, which then owns it.
    lblTemp = new controls::TVeltrumHTMLStaticText;
    lblTemp->setObjectName(QStringLiteral("lblTemp"));
    lblTemp->setWordWrap(false);
    lblTemp->setTextInteractionFlags(Qt::NoTextInteraction);
    ScrollBox1->setWidget(lblTemp);
    imgDlgImage = new QLabel(this);
    imgDlgImage->setObjectName(QStringLiteral("imgDlgImage"));
    for (int i = 0; i < 5; ++i) {
        auto* b = new controls::TVeltrumButton(this);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        b->setFixedSize(kMsgBoxButtonWidth, kMsgBoxButtonHeight);
        // An auto-default button would become the default as soon as it got the focus.
        b->setAutoDefault(false);
        b->hide();
        Buttons << b;
    }
}

void TdlgMessageBox::Prepare(const QString& html, int kind, int buttons)
{
    lblInfoText->SetHTMLText({html});
    lblTemp->SetHTMLText({html});
    setWindowTitle(QApplication::applicationDisplayName());

    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxWarning;
    m_hasIcon = true;
    switch (kind) {
    case mtWarning: icon = QStyle::SP_MessageBoxWarning; break;
    case mtError: icon = QStyle::SP_MessageBoxCritical; break;
    case mtInformation: icon = QStyle::SP_MessageBoxInformation; break;
    case mtConfirmation: icon = QStyle::SP_MessageBoxQuestion; break;
    default: m_hasIcon = false; break;
    }
    imgDlgImage->setVisible(m_hasIcon);
    if (m_hasIcon) {
        imgDlgImage->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
        imgDlgImage->setGeometry(10, 10, 32, 32);
    }

    m_buttonCount = 0;
    for (const MsgBoxButton& def : MsgBoxButtons(buttons)) {
        // There are five button widgets; further buttons in the set are left out.
        if (m_buttonCount >= Buttons.size())
            break;
        controls::TVeltrumButton* b = Buttons[m_buttonCount++];
        b->setText(def.caption);
        // Drops the click handler of an earlier Prepare, otherwise one click would run both.
        b->disconnect(this);
        const int result = def.result;
        // Help leaves the dialog open, while the other buttons close it with their result.
        if (def.bit == mbHelp)
            connect(b, &QPushButton::clicked, this, [this] { TPXForm::ShowHelp(this); });
        else
            connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        b->show();
    }
    m_escapeResult = MsgBoxEscapeResult(buttons);
    // A question without a cancel button: Esc answers "Nein", never "Ja".
    if (m_escapeResult == mrNone && (buttons & mbNo))
        m_escapeResult = mrNo;
    if (m_buttonCount > 0) {
        Buttons[0]->setDefault(true);
        Buttons[0]->setFocus();
    }
    // The width has to come first, because the text's height depends on it.
    lblTempNewSize();
    lblInfoTextNewSize();
    ApplyStyling();
}

void TdlgMessageBox::lblTempNewSize()
{
    lblTemp->adjustSize();
    const int textWidth = lblTemp->sizeHint().width();
    ScrollBox1->hide();
    const int iconWidth = m_hasIcon ? imgDlgImage->width() : 0;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect avail = s->geometry();
    const int width = MsgBoxClientWidth(m_buttonCount, textWidth, iconWidth, avail.width());
    setFixedWidth(width);
    const int left = MsgBoxFirstButtonLeft(width, m_buttonCount);
    for (int i = 0; i < m_buttonCount; ++i)
        Buttons[i]->move(left + i * kMsgBoxButtonStep, Buttons[i]->y());
    // The text sits right of the icon, 10 pixels from either edge.
    const int textLeft = m_hasIcon ? 10 + iconWidth + 10 : 10;
    lblInfoText->setGeometry(textLeft, 10, width - textLeft - 10, lblInfoText->height());
    move(avail.x() + (avail.width() - frameGeometry().width()) / 2, y());
}

void TdlgMessageBox::lblInfoTextNewSize()
{
    const int textHeight = lblInfoText->heightForWidth(lblInfoText->width());
    int top = 10;
    const int height = MsgBoxClientHeight(textHeight, kMsgBoxButtonHeight, &top);
    lblInfoText->setGeometry(lblInfoText->x(), top, lblInfoText->width(), textHeight);
    setFixedHeight(height);
    // Works out to height - 35: at 110 the buttons start at 75 and end at 100, 10 above the edge.
    for (int i = 0; i < m_buttonCount; ++i)
        Buttons[i]->move(Buttons[i]->x(), height - 20 - kMsgBoxButtonHeight + 10);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect avail = s->geometry();
    move(x(), avail.y() + (avail.height() - frameGeometry().height()) / 2);
}

int TdlgMessageBox::Execute(const QString& html, int kind, int buttons)
{
    Prepare(html, kind, buttons);
    const int result = exec();
    if (QWidget* main = MainWindow()) {
        try {
            main->repaint();
        } catch (const std::exception&) {
            // The message was answered; a failed repaint must not change that.
        }
    }
    return result;
}

void TdlgMessageBox::keyPressEvent(QKeyEvent* e)
{
    // Handled before the base class, whose Esc would end in reject() and mrCancel. Without an
    // escape result the key is swallowed and the dialog stays open.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (m_escapeResult != mrNone)
            done(m_escapeResult);
        return;
    }
    TPXForm::keyPressEvent(e);
}

// The close box yields mrCancel even when no cancel button is shown.
void TdlgMessageBox::reject() { done(mrCancel); }

int TMessageBoxDialogHandler::show(const MsgBoxRequest& request)
{
    TdlgMessageBox dlg(QApplication::activeWindow());
    return dlg.Execute(request.html, request.kind, request.buttons);
}

void InstallMessageBoxDialog() { setMsgBoxHandler(std::make_shared<TMessageBoxDialogHandler>()); }

} // namespace px::shell
