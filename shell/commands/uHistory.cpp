/*
 * Keeps a list of visited pages and switches the panel shown in the host widget. A page fills the
 * pending m_p fields through the setters and then calls AddHistory, which turns them into a new
 * current entry. Going back or forward runs the entry's create and show procedures again; the
 * AddHistory call made during that replay only renews the refresh and print methods. Setters must
 * therefore run before AddHistory, in both cases.
 */
#include "shell/commands/uHistory.h"

#include "base/ExceptionLog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QVBoxLayout>
#include <exception>

namespace px::shell {

namespace {
// Pairs the lock call with its unlock on every way out of the scope, including an exception from a
// page procedure. It holds a reference, so the function must outlive the guard.
struct LockGuard {
    explicit LockGuard(const std::function<void(bool)>& lock) : m_lock(lock) { if (m_lock) m_lock(true); }
    ~LockGuard() { release(); }
    void release() { if (m_lock && !m_released) m_lock(false); m_released = true; }
    const std::function<void(bool)>& m_lock;
    bool m_released = false;
};
} // namespace

TObjHistory& TObjHistory::Instance()
{
    static TObjHistory instance;
    return instance;
}

// The create, destroy and show procedures and the name are not reset; they carry over to the next
// AddHistory unless set again.
void TObjHistory::ResetPending()
{
    // The next page starts from a clean registration: the second parameter of the page before
    // would otherwise end up in its entry.
    m_pParam = m_pParam2 = 0;
    m_pParamSet = m_pParam2Set = false;
    m_pPrint = nullptr;
    m_pRefresh = nullptr;
}

void TObjHistory::Dock(QWidget* panel)
{
    if (!panel || !m_host)
        return;
    panel->setParent(m_host);
    if (m_host->layout())
        m_host->layout()->addWidget(panel);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    panel->show();
}

// Hands the panel back to its home form before the destroy procedure runs. While the application
// shuts down the widgets are no longer moved.
void TObjHistory::Leave(int index)
{
    if (index < 0 || index >= Count())
        return;
    TObjHistoryElement& e = *m_entries[size_t(index)];
    if (e.Panel && !QCoreApplication::closingDown()) {
        e.Panel->hide();
        if (m_host && m_host->layout())
            m_host->layout()->removeWidget(e.Panel);
        e.Panel->setParent(e.HomeForm);
    }
    if (e.DestroyProc && !m_keepPage && e.Panel)
        e.DestroyProc(e);
    // The keep request holds for one page change only.
    m_keepPage = false;
}

void TObjHistory::AddHistory(QWidget* panel)
{
    // Reached from the show procedure that Step runs: the entry already exists, so none is added.
    if (m_navigating) {
        m_navigating = false;
        m_refresh = m_pRefresh;
        if (m_current >= 0)
            m_entries[size_t(m_current)]->PrintProc = m_pPrint;
        ResetPending();
        return;
    }
    if (!panel)
        return;
    if (m_current >= 0 && m_entries[size_t(m_current)]->Panel == panel) {
        LogUserAction(QStringLiteral("History add erneut: ") + m_formName);
        TObjHistoryElement& cur = *m_entries[size_t(m_current)];
        // The flag tells a parameter set to 0 from one not set; without it a reload would wipe the
        // stored value.
        if (m_pParamSet)
            cur.Param = m_pParam;
        if (m_pParam2Set)
            cur.Param2 = m_pParam2;
        // A page that reloads itself (the booking centre on another account) registers nothing new:
        // it keeps the refresh it has.
        if (m_pRefresh)
            m_refresh = m_pRefresh;
        ResetPending();
        if (m_shown)
            m_shown(cur.Name);
        return;
    }
    // Must be read before Dock, which makes the host the parent.
    QWidget* home = panel->parentWidget() && panel->parentWidget() != m_host ? panel->parentWidget() : panel->window();
    LogUserAction(QStringLiteral("History add: ") + (home ? home->objectName() : QString()));
    LockGuard lock(m_lock);
    m_refresh = m_pRefresh;
    m_pRefresh = nullptr;
    // A new page cuts off the forward branch: with A, B, C and A current, adding D leaves A, D.
    while (Count() > m_current + 1)
        m_entries.pop_back();
    auto e = std::make_unique<TObjHistoryElement>();
    e->Panel = panel;
    e->HomeForm = home;
    e->CreateProc = m_pCreate;
    e->DestroyProc = m_pDestroy;
    e->Name = m_pName;
    m_formName = home ? home->objectName() : QString();
    Dock(panel);
    e->ShowProc = m_pShow;
    e->ShowProc2 = m_pShow2;
    e->Param = m_pParam;
    e->Param2 = m_pParam2;
    e->PrintProc = m_pPrint;
    m_entries.push_back(std::move(e));
    const int previous = m_current;
    ++m_current;
    ResetPending();
    // Runs before the trim below, while the previous index still fits the list.
    Leave(previous);
    // With an eleventh entry the oldest goes and the current index moves from 10 to 9.
    if (Count() > kMaxEntries) {
        m_entries.erase(m_entries.begin());
        --m_current;
    }
    if (m_shown && m_current >= 0)
        m_shown(m_entries[size_t(m_current)]->Name);
}

void TObjHistory::Step(int delta)
{
    const int target = m_current + delta;
    if (target < 0 || target >= Count())
        return;
    LockGuard lock(m_lock);
    Leave(m_current);
    m_current = target;
    // Set before the show procedure, because AddHistory is called from within it.
    m_navigating = true;
    TObjHistoryElement& e = *m_entries[size_t(target)];
    try {
        if (e.CreateProc) {
            QWidget* panel = e.CreateProc(e);
            e.Panel = panel;
            e.HomeForm = panel ? (panel->parentWidget() ? panel->parentWidget() : panel->window()) : nullptr;
        }
        m_formName = e.HomeForm ? e.HomeForm->objectName() : QString();
        Dock(e.Panel);
        LogUserAction((delta > 0 ? QStringLiteral("History vor: ") : QStringLiteral("History zurück: ")) + m_formName);
        if (e.ShowProc)
            e.ShowProc(e.Param);
        else if (e.ShowProc2)
            e.ShowProc2(e.Param, e.Param2);
    } catch (...) {
        // Otherwise the next new page would be taken for the end of this step and get no entry.
        m_navigating = false;
        throw;
    }
    // A show procedure that did not register leaves the flag set; it must not swallow the
    // next page's registration.
    if (m_navigating) {
        m_navigating = false;
        ResetPending();
    }
    if (m_shown)
        m_shown(e.Name);
}

void TObjHistory::RefreshCurrent()
{
    if (m_refresh)
        m_refresh(nullptr);
}

void TObjHistory::PrintCurrent()
{
    if (m_current >= 0 && m_entries[size_t(m_current)]->PrintProc)
        m_entries[size_t(m_current)]->PrintProc(nullptr);
}

QWidget* TObjHistory::GetCurrentForm() const
{
    return m_current >= 0 ? m_entries[size_t(m_current)]->HomeForm.data() : nullptr;
}

bool TObjHistory::IsCurrentPanel(QWidget* panel) const
{
    // An entry whose panel was destroyed holds null, so a null argument must not count as a match.
    return m_current >= 0 && panel && m_entries[size_t(m_current)]->Panel == panel;
}

void TObjHistory::Clear()
{
    // Needs the index and the entry, so it comes before both are dropped.
    Leave(m_current);
    m_current = -1;
    m_entries.clear();
    m_refresh = nullptr;
    m_navigating = false;
    ResetPending();
    // A cleared history keeps nothing of the pages it had, not even a registration begun.
    m_pCreate = nullptr;
    m_pDestroy = nullptr;
    m_pShow = nullptr;
    m_pShow2 = nullptr;
    m_pName.clear();
}

} // namespace px::shell
