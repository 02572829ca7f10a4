#pragma once
// The members of the control set with input logic of their own: the edit with data types, the
// date edit with short keys and the page control with its tab strip.
#include "controls/set/uVeltrumControls.h"

#include <QDate>
#include <QList>
#include <QWidget>

class QCalendarWidget;
class QStackedWidget;
class QTabBar;

namespace px::controls {

enum TEditDataTypes { edtText, edtInteger, edtFloat, edtCurrency };

// bAllowFocusChange comes in true; the edits do not act on the answer.
using TValidateEvent = std::function<void(QObject* sender, bool& bAllowFocusChange)>;

class TVeltrumEdit : public THinted<QLineEdit> {
public:
    explicit TVeltrumEdit(QWidget* parent = nullptr);

    TEditDataTypes DataType() const { return m_dataType; }
    void SetDataType(TEditDataTypes t);
    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& f);
    TValidateEvent OnValidate;

    bool IsInteger() const;
    int GetAsInteger() const;
    void SetAsInteger(int v);
    double GetAsFloat() const;
    void SetAsFloat(double v);

    // While a form restores stored values the setters only store; Loaded() then shows the text.
    void BeginLoading() { m_loading = true; }
    void Loaded();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool isNumeric() const { return m_dataType == edtFloat || m_dataType == edtCurrency; }
    TEditDataTypes m_dataType = edtText;
    QString m_displayFormat;
    double m_value = 0;
    bool m_editing = false;
    bool m_loading = false;
    QString m_textAtEntry;
};

// A date edit with a drop-down calendar. An invalid QDate is the empty date.
class TVeltrumPopupCalendar : public THinted<QLineEdit> {
public:
    explicit TVeltrumPopupCalendar(QWidget* parent = nullptr);

    bool EnableShortKeys = true;
    TValidateEvent OnValidate;
    std::function<void(QObject*)> OnChange;
    std::function<void(QObject*)> OnDateChange;

    // The typed text when it converts to another date than the stored one, else the stored date.
    QDate GetDate() const;
    void SetDate(const QDate& d);
    QDate StoredDate() const { return m_date; }
    QCalendarWidget* Calendar() const { return m_calendar; }
    void DropDown();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void DoCalendarChange();
    QDate m_date;
    QDate m_dateAtEntry;
    QDate m_lastReported; // per control: two edits set to one date both report it
    bool m_changeDetached = false;
    QWidget* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};

// Pages under a separate tab strip that shows one tab per page whose tab is visible.
class TVeltrumPageControl : public THinted<QWidget> {
public:
    explicit TVeltrumPageControl(QWidget* parent = nullptr);

    int AddPage(QWidget* page, const QString& caption);
    int PageCount() const;
    QWidget* Page(int index) const;
    void SetTabVisible(int pageIndex, bool visible);
    void SetPageCaption(int pageIndex, const QString& caption);
    QWidget* ActivePage() const;
    void SetActivePage(QWidget* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    bool TabsAtBottom() const { return m_tabsAtBottom; }
    void SetTabsAtBottom(bool bottom);
    void UpdateTabs();
    // The user chose a tab of the strip.
    void TabsetChange(int tabIndex);
    QTabBar* TabStrip() const { return m_strip; }
    std::function<void(QObject*)> OnChange;

private:
    QTabBar* m_strip;
    QStackedWidget* m_stack;
    QList<QString> m_captions;
    QList<bool> m_visible;
    bool m_tabsAtBottom = false;
    bool m_updating = false;
};

} // namespace px::controls
