/*
 * Implements three input widgets: a line edit that can hold a number beside its text, a date edit
 * with a drop-down calendar, and a page control. Both edits work in a cycle of focus events: on
 * entry they note the starting state, on exit they read what was typed, raise their events and
 * write the text back in its standard form. Between those two moments the text may differ from the
 * stored value. The page control rebuilds its tab strip from its own caption and visibility lists
 * after every change and keeps page numbers apart from tab numbers.
 */
#include "controls/set/uVeltrumEdit.h"

#include "controls/set/uEditLogic.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace px::controls {

namespace {
const QString kEditStyle = QStringLiteral(
    "QLineEdit { border: 1px solid #D4D0C8; }"
    "QLineEdit:disabled { background: #EEEEEE; color: black; }"
    "QLineEdit:focus { background: #F3F7FE; color: black; }");

QDate today() { return platform::now().date(); }
} // namespace

// ---- edit with data types ----

TVeltrumEdit::TVeltrumEdit(QWidget* parent) : THinted<QLineEdit>(parent)
{
    ApplyControlFont(this);
    setStyleSheet(kEditStyle);
}

void TVeltrumEdit::SetDataType(TEditDataTypes t)
{
    m_dataType = t;
    if (m_loading)
        return;
    // Each branch goes through SetDisplayFormat, which also redraws a float or currency value.
    // Text returns early and so skips the right alignment given to the number types.
    switch (t) {
    case edtText: SetDisplayFormat(QString()); return;
    case edtInteger: SetDisplayFormat(QString()); break;
    case edtFloat: SetDisplayFormat(QStringLiteral("0,000.0")); break;
    case edtCurrency: SetDisplayFormat(QStringLiteral("0,000.00 €")); break;
    }
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TVeltrumEdit::SetDisplayFormat(const QString& f)
{
    // The redraw starts from m_value and not from the visible text, so digits hidden by the old
    // format are not lost.
    m_displayFormat = f;
    if (!m_loading && isNumeric())
        SetAsFloat(m_value);
}

bool TVeltrumEdit::IsInteger() const { return TextToInt(text()).has_value(); }

// Unreadable text also gives 0; IsInteger tells the two cases apart.
int TVeltrumEdit::GetAsInteger() const { return TextToInt(text()).value_or(0); }

void TVeltrumEdit::SetAsInteger(int v) { setText(QString::number(v)); }

double TVeltrumEdit::GetAsFloat() const
{
    if (!isNumeric())
        return 0;
    // While the edit has the focus m_value is still the value from entry, so the typed text is
    // read. Otherwise m_value answers, with more digits than the format may show.
    if (m_editing)
        return TextToFloat(text()).value_or(0);
    return m_value;
}

void TVeltrumEdit::SetAsFloat(double v)
{
    // Stored even for a text or integer edit: the value appears once the type is changed to float
    // or currency.
    m_value = v;
    if (!isNumeric())
        return;
    setText(m_editing ? FormatEditValue(v, m_displayFormat) : FormatDisplayValue(v, m_displayFormat));
}

void TVeltrumEdit::Loaded()
{
    m_loading = false;
    // The rewrite is not a change by the user, so textChanged stays silent. The former blocking
    // state is put back, in case the caller had already blocked the signals.
    const bool blocked = blockSignals(true);
    if (m_dataType == edtInteger)
        setText(QString::number(GetAsInteger()));
    else if (isNumeric())
        SetAsFloat(TextToFloat(text()).value_or(0));
    blockSignals(blocked);
}

void TVeltrumEdit::focusInEvent(QFocusEvent* e)
{
    if (!m_focus.Enter(e)) {
        QLineEdit::focusInEvent(e);
        return;
    }
    // Must be set before SetAsFloat below, which picks the edit format or the display format by
    // this flag.
    m_editing = true;
    THinted<QLineEdit>::focusInEvent(e);
    if (isNumeric() && !isReadOnly()) {
        SetAsFloat(m_value);
        if (m_value == 0)
            clear();
    }
    // Taken after the reformatting, so that the switch to the edit format does not count as a
    // change for OnValidate.
    m_textAtEntry = text();
}

void TVeltrumEdit::focusOutEvent(QFocusEvent* e)
{
    if (!m_focus.Exit(e)) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    // Calls QLineEdit directly because OnExit and the panel are handled here: OnValidate has to
    // run between them, while m_editing still makes GetAsFloat read the typed text.
    QLineEdit::focusOutEvent(e);
    if (OnExit)
        OnExit(this);
    if (OnValidate && text() != m_textAtEntry) {
        bool allow = true;
        OnValidate(this, allow);
    }
    m_hint.ClearPanel();
    m_editing = false;
    if (isNumeric() && !isReadOnly()) {
        // Text that cannot be read brings back the previous value, while an emptied field means 0.
        // With 12.5 stored, an unreadable entry shows 12.5 again.
        if (const auto v = TextToFloat(text()))
            SetAsFloat(*v);
        else
            SetAsFloat(text().isEmpty() ? 0 : m_value);
    }
}

// ---- popup date edit ----

TVeltrumPopupCalendar::TVeltrumPopupCalendar(QWidget* parent) : THinted<QLineEdit>(parent)
{
    ApplyControlFont(this);
    setStyleSheet(kEditStyle);
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { DoCalendarChange(); });

    // A popup is a window of its own, but as a child of the edit it is deleted with it.
    m_popup = new QWidget(this, Qt::Popup);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setLocale(germanLocale());
    auto* heute = new QPushButton(QStringLiteral("Heute"), m_popup);
    auto* loeschen = new QPushButton(QStringLiteral("Löschen"), m_popup);
    auto* l = new QVBoxLayout(m_popup);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(m_calendar);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(heute);
    buttons->addWidget(loeschen);
    l->addLayout(buttons);
    QObject::connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        m_popup->hide();
        SetDate(d);
    });
    QObject::connect(heute, &QPushButton::clicked, this, [this] {
        m_popup->hide();
        SetDate(today());
    });
    QObject::connect(loeschen, &QPushButton::clicked, this, [this] {
        m_popup->hide();
        SetDate(QDate());
    });
    QAction* drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    QObject::connect(drop, &QAction::triggered, this, [this] { DropDown(); });
}

void TVeltrumPopupCalendar::DropDown()
{
    const QDate d = GetDate();
    // An empty date opens the calendar at today without storing it; only a click in the popup
    // calls SetDate.
    m_calendar->setSelectedDate(d.isValid() ? d : today());
    m_popup->adjustSize();
    // The popup is a top-level window, so the edit's lower left corner is converted to screen
    // coordinates.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
}

QDate TVeltrumPopupCalendar::GetDate() const
{
    const auto d = TextToDate(text(), today());
    if (d && *d != m_date)
        return *d;
    return m_date;
}

void TVeltrumPopupCalendar::SetDate(const QDate& d)
{
    // Stored before setText, which runs DoCalendarChange at once. In the other order, clearing the
    // edit could let GetDate fall back to the old date.
    m_date = d.isValid() ? d : QDate();
    setText(formatDate(m_date));
}

void TVeltrumPopupCalendar::DoCalendarChange()
{
    if (OnChange && !m_changeDetached)
        OnChange(this);
    const QDate d = GetDate();
    if (OnDateChange && d.isValid() && d != m_lastReported) {
        // Noted before the call, so a handler that changes the text again does not get the same
        // date reported twice.
        m_lastReported = d;
        OnDateChange(this);
    }
}

void TVeltrumPopupCalendar::focusInEvent(QFocusEvent* e)
{
    if (!m_focus.Enter(e)) {
        QLineEdit::focusInEvent(e);
        return;
    }
    QLineEdit::focusInEvent(e);
    // Clicked into, the whole date is selected as when tabbed into: what is typed replaces it rather
    // than running into it ("1.1.202729.12.2026"), which no date reads and which was dropped unseen.
    if (e->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] {
            // Runs after the mouse press is finished, since the press itself would place the
            // cursor and drop the selection. The focus may have moved on by then.
            if (hasFocus())
                selectAll();
        });
    if (OnEnter)
        OnEnter(this);
    m_dateAtEntry = GetDate();
    m_hint.ShowInPanel();
}

void TVeltrumPopupCalendar::focusOutEvent(QFocusEvent* e)
{
    if (!m_focus.Exit(e)) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    // A short key takes precedence over the ordinary reading of the text. If neither gives a date,
    // the stored one stays and is written back below.
    std::optional<QDate> shortKey;
    if (EnableShortKeys)
        shortKey = ShortKeyDate(text(), today());
    if (shortKey) {
        SetDate(*shortKey);
    } else if (const auto d = TextToDate(text(), today()); d && *d != m_date) {
        SetDate(*d);
    }
    // Emptying the text first makes textChanged fire even if the date is the same. OnChange is
    // held back meanwhile, but OnDateChange can still report a date not reported last. The date is
    // saved beforehand because the first SetDate wipes it.
    m_changeDetached = true;
    const QDate shown = GetDate();
    SetDate(QDate());
    SetDate(shown);
    m_changeDetached = false;
    QLineEdit::focusOutEvent(e);
    if (OnExit)
        OnExit(this);
    // Compares dates, not texts, so the same date written differently is no change.
    if (OnValidate && GetDate() != m_dateAtEntry) {
        bool allow = true;
        OnValidate(this, allow);
    }
    m_hint.ClearPanel();
}

// ---- page control ----

TVeltrumPageControl::TVeltrumPageControl(QWidget* parent)
    : THinted<QWidget>(parent), m_strip(new QTabBar(this)), m_stack(new QStackedWidget(this))
{
    m_strip->setExpanding(false);
    m_strip->setDrawBase(false);
    m_strip->setUsesScrollButtons(true);
    m_strip->setDocumentMode(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_strip);
    l->addWidget(m_stack, 1);
    QObject::connect(m_strip, &QTabBar::currentChanged, this, [this](int tab) {
        if (!m_updating)
            TabsetChange(tab);
    });
}

int TVeltrumPageControl::AddPage(QWidget* page, const QString& caption)
{
    // The stack takes ownership of the page. Captions and visibility must grow together with it,
    // as UpdateTabs walks both lists with one page index.
    const int index = m_stack->addWidget(page);
    m_captions << caption;
    m_visible << true;
    UpdateTabs();
    return index;
}

int TVeltrumPageControl::PageCount() const { return m_stack->count(); }
QWidget* TVeltrumPageControl::Page(int index) const { return m_stack->widget(index); }

void TVeltrumPageControl::SetTabVisible(int pageIndex, bool visible)
{
    if (pageIndex < 0 || pageIndex >= m_visible.size())
        return;
    // Only the tab goes; the page stays in the stack and keeps its index.
    m_visible[pageIndex] = visible;
    UpdateTabs();
}

void TVeltrumPageControl::SetPageCaption(int pageIndex, const QString& caption)
{
    if (pageIndex < 0 || pageIndex >= m_captions.size())
        return;
    m_captions[pageIndex] = caption;
    UpdateTabs();
}

QWidget* TVeltrumPageControl::ActivePage() const { return m_stack->currentWidget(); }

void TVeltrumPageControl::SetActivePage(QWidget* page)
{
    const int index = m_stack->indexOf(page);
    if (index >= 0)
        SetActivePageIndex(index);
}

int TVeltrumPageControl::ActivePageIndex() const { return m_stack->currentIndex(); }

void TVeltrumPageControl::SetActivePageIndex(int index)
{
    if (index >= 0 && index < m_stack->count())
        m_stack->setCurrentIndex(index);
    // The strip is rebuilt with its signal muted, so a switch made by code does not raise
    // OnChange.
    UpdateTabs();
}

void TVeltrumPageControl::SetTabsAtBottom(bool bottom)
{
    m_tabsAtBottom = bottom;
    auto* l = static_cast<QVBoxLayout*>(layout());
    // With the strip taken out, the stack is the only item left, so position 1 is below it and 0
    // above it.
    l->removeWidget(m_strip);
    l->insertWidget(bottom ? 1 : 0, m_strip);
    m_strip->setShape(bottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
}

void TVeltrumPageControl::UpdateTabs()
{
    // Removing and adding tabs makes the strip report a new current tab; the flag keeps these
    // reports from reaching TabsetChange.
    m_updating = true;
    m_strip->setUpdatesEnabled(false);
    while (m_strip->count() > 0)
        m_strip->removeTab(0);
    // Hidden pages get no tab, so the numbers drift apart: of three pages with the second hidden,
    // the third is page 2 but tab 1.
    for (int i = 0; i < m_captions.size(); ++i) {
        if (m_visible[i])
            m_strip->addTab(m_captions[i]);
    }
    const int tab = TabForPage(m_visible, m_stack->currentIndex());
    if (tab >= 0)
        m_strip->setCurrentIndex(tab);
    m_strip->setUpdatesEnabled(true);
    m_updating = false;
}

void TVeltrumPageControl::TabsetChange(int tabIndex)
{
    const int page = PageForTab(m_visible, tabIndex);
    if (page >= 0)
        SetActivePageIndex(page);
    // Raised after the switch, so a handler already sees the new active page.
    if (OnChange)
        OnChange(this);
}

} // namespace px::controls
