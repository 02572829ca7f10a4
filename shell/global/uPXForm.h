#pragma once
// The base of the program's windows: styles its components by class with the colour table,
// colours itself by its Tag, becomes the main window's current form and counts its visits.
// Tag is the dynamic property "Tag" of any widget (0 when absent); 999 or more keeps a component
// exactly as built.
#include "shell/global/uShellGlobals.h"

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QVariant>

class QAbstractButton;

namespace px::shell {

int Tag(const QObject* o);
void SetTag(QObject* o, int tag);

// The colour key of the tag colour rule; empty for -1 (parent colour) when allowParent, else
// -1 counts as any other value. panelTag4: a plain panel's extra Tag 4 (fixed colour, key empty).
QString TagColorKey(int tag, bool allowParent);
inline constexpr PxColor kPanelTag4Color = 0x00E6C8B4;

// Which rule of the component styling a widget matched.
enum class StyleRule {
    None, Kept, Button, CheckBox, ComboBox, Edit, RadioButton, GroupBox, Panel, TabBar, PageControl,
    SpinOrTimeEdit, DataGrid, TreeList, ScrollBox, ListBox, Memo, ClientHeader,
};
StyleRule StyleComponent(QWidget* w);
// Styles every widget below the frame and colours the frame by its Tag (-1 = parent colour).
void StyleFrame(QWidget* frame);

void SetEditColorFocus(QWidget* control);
void SetEditColorNormal(QWidget* control);
// Lets the controls below the shell take these colours as they gain and lose the focus (the
// column chooser's lists).
void InstallEditFocusColors();
void SetControlColor(QWidget* control, const QColor& color);
void SetButtonColor(QWidget* button, const QColor& color);
void SetMenuButtonState(QAbstractButton* button, bool down, bool exclusive);
void SetMenuButtonDown(QAbstractButton* button, bool down);
// Colours the groups, captions and item borders inside a layout container: kind 0 or 1
// faHintergrund1, kind 2 faHintergrund0, others change nothing.
void StyleLayoutControl(QWidget* layoutContainer, int kind);
// Background of a grid row; a selected row also sets the font colour.
QColor GetGridRowColor(int row, bool selected, QColor& fontColor);

// Help page of a form name (without regard to case); -1 when the name has no page.
int HelpPageFor(const QString& formName);
QString HelpAddressFor(const QString& helpFile, int page);

// Top-left of a drop-down of formSize below the control (screen coordinates).
QPoint PlaceBelowPos(const QRect& control, const QSize& formSize, const QSize& screenSize);

// Counts a visit in the usage history (current store); errors are reported, never thrown.
void RecordFormVisit(const QString& formName);

class TPXForm : public QDialog {
    Q_OBJECT
public:
    // name is the form's class-like name ("FormOptionen"); it becomes the current form.
    explicit TPXForm(const QString& name, QWidget* parent = nullptr, int tag = 0);
    ~TPXForm() override;

    // Styles the components built so far, once; runs by itself before the form is first shown.
    void ApplyStyling();
    bool Styled() const { return m_styled; }

    virtual void SchreibeUserHistory(const QString& formName);
    virtual bool CanLeave(int reason);
    // kind: 1 text, 3 integer.
    virtual bool GetValue(const QString& name, QVariant& value, int& kind);

    // Help of the form (or, without one, of the current form or page).
    static void ShowHelp(const QWidget* form);
    void PlaceBelow(const QWidget* control);

protected:
    bool event(QEvent* e) override;

private:
    void ShowTitleOnce();
    bool m_styled = false;
};

// Steps a form aside while a nested dialog runs: the form is hidden for the scope and shown again at
// its end. QDialog::hide() would end a running exec() as cancelled, and the show() that followed
// left the form application-modal as that exec() returned, which kept the main window blocked for
// the mouse once the form was gone; this hides the widget alone and leaves the form's exec() running.
// A form that finishes meanwhile (done(), accept(), reject()) ends its exec() and stays hidden.
class TStepAside {
public:
    explicit TStepAside(QWidget* form);
    ~TStepAside();
    TStepAside(const TStepAside&) = delete;
    TStepAside& operator=(const TStepAside&) = delete;
    // The form finishes right after the scope: it stays hidden, and its exec() ends with the result
    // the form sets next.
    void KeepHidden()
    {
        m_keep = m_back;
        m_back = false;
    }

private:
    QPointer<QWidget> m_form;
    bool m_back = false;
    bool m_keep = false;
    bool m_ended = false;
    QMetaObject::Connection m_finished;
};

// A form docked into a page or panel: made once as a hidden child widget of the parent (its
// constructor registers the one instance); the existing one is returned as it is.
template <class TForm>
TForm* DockedForm(TForm* vorhanden, QWidget* parent)
{
    if (vorhanden)
        return vorhanden;
    auto* form = new TForm(parent);
    form->setWindowFlags(Qt::Widget);
    form->hide();
    return form;
}

} // namespace px::shell
