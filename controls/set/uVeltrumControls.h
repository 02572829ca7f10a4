#pragma once
// The program's own control set: Qt widgets with the program's look, most of them showing a help
// text (AdvancedHint) in the form's help panel while they have the focus.
#include "controls/set/FocusReason.h"
#include "controls/set/uVeltrumHtml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <QUrl>
#include <functional>

namespace px::controls {

class TVeltrumHelpPanel;

// Opens an address on the desktop; true when it was opened. Tests replace it.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener SetUrlOpener(UrlOpener opener); // returns the previous one; empty restores the desktop
bool OpenUrlOnDesktop(const QString& address); // only http(s) and mailto reach the desktop

// Font of the set: Tahoma (with its stand-ins), 8 points unless keepSize.
void ApplyControlFont(QWidget* w, bool bold = false, bool keepSize = false);

class TAdvancedHint {
public:
    QString Hinweis;
    // The panel is not owned; when it is destroyed the reference empties itself.
    QPointer<TVeltrumHelpPanel> AnzeigeFenster;

    void ShowInPanel() const;
    void ClearPanel() const;
};

class IAdvancedHintControl {
public:
    virtual ~IAdvancedHintControl() = default;
    virtual TAdvancedHint& AdvancedHint() = 0;
    virtual void SetAdvancedHint(const TAdvancedHint& hint) = 0;
};

// Focus enter: the control's own enter handling and OnEnter, then the hint; exit in the same order.
template <class Base>
class THinted : public Base, public IAdvancedHintControl {
public:
    using Base::Base;
    TAdvancedHint& AdvancedHint() override { return m_hint; }
    void SetAdvancedHint(const TAdvancedHint& hint) override { m_hint = hint; }
    std::function<void(QObject*)> OnEnter;
    std::function<void(QObject*)> OnExit;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        Base::focusInEvent(e);
        if (!m_focus.Enter(e))
            return;
        if (OnEnter)
            OnEnter(this);
        m_hint.ShowInPanel();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        Base::focusOutEvent(e);
        if (!m_focus.Exit(e))
            return;
        if (OnExit)
            OnExit(this);
        m_hint.ClearPanel();
    }
    TAdvancedHint m_hint;
    TFocusTracker m_focus;
};

// Rich text from the program's HTML dialect; anchors open safe addresses or reach OnAnchorClick.
class TVeltrumHTMLStaticText : public QLabel {
public:
    explicit TVeltrumHTMLStaticText(QWidget* parent = nullptr);
    QStringList HTMLText() const { return m_lines; }
    void SetHTMLText(const QStringList& lines);
    void ClearHTML() { SetHTMLText({}); }
    void AddLine(const QString& line);

    bool ParentColor = true;
    bool AutoShellExecute = true;
    // False for text that comes from outside the program: its anchors never reach OnAnchorClick.
    bool BuiltInContent = true;
    ImageIndexSource Images;
    std::function<void(QObject* sender, const QString& anchor)> OnAnchorClick;

    void AnchorClicked(const QString& anchor);

private:
    QStringList m_lines;
};

class TVeltrumHelpPanel : public TVeltrumHTMLStaticText {
public:
    using TVeltrumHTMLStaticText::TVeltrumHTMLStaticText;
};

class TVeltrumAdvPanel : public QFrame {
public:
    explicit TVeltrumAdvPanel(QWidget* parent = nullptr);
    TVeltrumHTMLStaticText* Text() const { return m_text; }

private:
    TVeltrumHTMLStaticText* m_text;
};

class TVeltrumButton : public THinted<QPushButton> {
public:
    explicit TVeltrumButton(QWidget* parent = nullptr);
};

class TVeltrumMaskEdit : public THinted<QLineEdit> {
public:
    explicit TVeltrumMaskEdit(QWidget* parent = nullptr);
};

class TVeltrumCombobox : public THinted<QComboBox> {
public:
    explicit TVeltrumCombobox(QWidget* parent = nullptr);
};

class TVeltrumIntSpinEdit : public THinted<QSpinBox> {
public:
    explicit TVeltrumIntSpinEdit(QWidget* parent = nullptr);
};

// The value may lie outside the bounds until ClampValue; the spin box itself keeps no range.
class TVeltrumFloatSpinEdit : public THinted<QDoubleSpinBox> {
public:
    explicit TVeltrumFloatSpinEdit(QWidget* parent = nullptr);
    double MinValue = 0;
    double MaxValue = 0;
    void ClampValue();
};

class TVeltrumCheckbox : public THinted<QCheckBox> {
public:
    explicit TVeltrumCheckbox(QWidget* parent = nullptr);
};

class TVeltrumRadioButton : public THinted<QRadioButton> {
public:
    explicit TVeltrumRadioButton(QWidget* parent = nullptr);
};

class TVeltrumGroupBox : public THinted<QGroupBox> {
public:
    explicit TVeltrumGroupBox(QWidget* parent = nullptr);
};

class TVeltrumMemo : public THinted<QPlainTextEdit> {
public:
    explicit TVeltrumMemo(QWidget* parent = nullptr);
};

class TVeltrumPanel : public THinted<QFrame> {
public:
    explicit TVeltrumPanel(QWidget* parent = nullptr);
};

// A white-to-blue header with double lines at top and bottom.
class TVeltrumClientHeader : public THinted<QFrame> {
public:
    explicit TVeltrumClientHeader(QWidget* parent = nullptr);
    QColor GradientEnd;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class TVeltrumPageCaption : public QLabel {
public:
    explicit TVeltrumPageCaption(QWidget* parent = nullptr);
    QString Caption() const { return text().mid(2); }
    void SetCaption(const QString& caption) { setText(QStringLiteral("  ") + caption); }
};

class TVeltrumLabel : public QLabel {
public:
    explicit TVeltrumLabel(QWidget* parent = nullptr);
    bool Hottrack = false; // underlined while the mouse is over it
    QString ShellExecute; // an http(s) or mailto address opened on a click
    std::function<void(QObject*)> OnClick;
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};

// Banded rows, selected rows grey; OnCustomDrawCell may change the cell afterwards.
class TVeltrumGridRowColor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<void(const QModelIndex&, QStyleOptionViewItem&)> OnCustomDrawCell;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

class TVeltrumDBGrid : public THinted<QTableView> {
public:
    explicit TVeltrumDBGrid(QWidget* parent = nullptr);
    TVeltrumGridRowColor* RowColor() const { return m_rowColor; }

private:
    TVeltrumGridRowColor* m_rowColor;
};

class TVeltrumDBTreeList : public THinted<QTreeView> {
public:
    explicit TVeltrumDBTreeList(QWidget* parent = nullptr);
    TVeltrumGridRowColor* RowColor() const { return m_rowColor; }

private:
    TVeltrumGridRowColor* m_rowColor;
};

class TVeltrumImage;

// A picture from the program's resource library. Here a resource library is a folder: a resource
// is "<name>.bmp" or "<name>.png" (by ID: "<id>.bmp"/".png"), raw data "<name>.jpg".
class TVeltrumPictureResource {
public:
    explicit TVeltrumPictureResource(TVeltrumImage* image) : m_image(image) {}
    QString Dateiname() const { return m_dateiname; }
    QString ResourceName() const { return m_resourceName; }
    int ResourceID() const { return m_resourceId; }
    bool StoreCopyInDFM = false;
    void SetDateiname(const QString& v);
    void SetResourceName(const QString& v);
    void SetResourceID(int v);
    bool IsComplete() const;
    void LoadPicture();
    bool Loading = false; // set while the form restores its stored values
    QString LoadedLibrary() const { return m_library; }

private:
    TVeltrumImage* m_image;
    QString m_dateiname;
    QString m_resourceName;
    int m_resourceId = 0;
    QString m_library;
};

class TVeltrumImage : public QLabel {
public:
    explicit TVeltrumImage(QWidget* parent = nullptr);
    TVeltrumPictureResource& PictureResource() { return m_resource; }
    bool IsPictureStored() const { return !m_resource.IsComplete() || m_resource.StoreCopyInDFM; }
    // After the stored values are restored: load once, errors already reported.
    void Loaded();

private:
    TVeltrumPictureResource m_resource;
};

} // namespace px::controls
