#pragma once
// The page history: docks page panels into the main window's page host, remembers the last ten
// pages shown and goes back and forward between them. Pages are re-created through their create
// procedure on return; the history holds the current page's refresh and print methods.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace px::shell {

class TObjHistoryElement;

using THistoryCreateProc = std::function<QWidget*(TObjHistoryElement&)>;
using THistoryDestroyProc = std::function<void(TObjHistoryElement&)>;
using THistoryShowProc = std::function<void(qintptr)>;
using THistoryShowProc2 = std::function<void(qintptr, qintptr)>;
using THistoryMethod = std::function<void(QObject* sender)>;

class TObjHistoryElement {
public:
    QPointer<QWidget> Panel;
    QPointer<QWidget> HomeForm;
    qintptr Param = 0;
    qintptr Param2 = 0;
    THistoryShowProc ShowProc;
    THistoryShowProc2 ShowProc2;
    THistoryMethod PrintProc;
    QString Name;
    THistoryDestroyProc DestroyProc;
    THistoryCreateProc CreateProc;
};

class TObjHistory {
public:
    static constexpr int kMaxEntries = 10;

    static TObjHistory& Instance();

    void SetHost(QWidget* host) { m_host = host; }
    QWidget* Host() const { return m_host; }
    // Called around a page switch (the main window locks its repaint there).
    void SetUpdateLock(std::function<void(bool locked)> lock) { m_lock = std::move(lock); }
    // Told the history name of every page that becomes the current one (the bar marks its button).
    void SetPageShown(std::function<void(const QString& name)> hook) { m_shown = std::move(hook); }

    void SetCreateProc(THistoryCreateProc p) { m_pCreate = std::move(p); }
    void SetDestroyProc(THistoryDestroyProc p) { m_pDestroy = std::move(p); }
    void SetName(const QString& name) { m_pName = name; m_name = name; }
    // A page that does not set them starts with 0: parameters never leak from the page before.
    void SetParam(qintptr v) { m_pParam = v; m_pParamSet = true; }
    void SetParam2(qintptr v) { m_pParam2 = v; m_pParam2Set = true; }
    void SetShowProc(THistoryShowProc p) { m_pShow = std::move(p); m_pShow2 = nullptr; }
    void SetShowProc2(THistoryShowProc2 p) { m_pShow2 = std::move(p); m_pShow = nullptr; }
    void SetPrintProc(THistoryMethod p) { m_pPrint = std::move(p); }
    void SetRefreshProc(THistoryMethod p) { m_pRefresh = std::move(p); m_refresh = nullptr; }

    void AddHistory(QWidget* panel);
    void HistoryVor() { Step(+1); }
    void HistoryZurueck() { Step(-1); }
    void RefreshCurrent();
    void PrintCurrent();
    QWidget* GetCurrentForm() const;
    bool IsCurrentPanel(QWidget* panel) const;
    void SetKeepPage(bool keep) { m_keepPage = keep; }
    // A page shown without registering (for example the entry page) ends a back/forward step.
    void SkipHistory() { m_navigating = false; ResetPending(); }
    void Clear();

    int CurrentIndex() const { return m_current; }
    int Count() const { return int(m_entries.size()); }
    const TObjHistoryElement& Entry(int i) const { return *m_entries.at(size_t(i)); }
    QString CurrentFormName() const { return m_formName; }
    QString PageName() const { return m_name; }
    bool Navigating() const { return m_navigating; }
    bool CanGoBack() const { return m_current > 0; }
    bool CanGoForward() const { return m_current + 1 < Count(); }
    bool CanPrintCurrent() const { return m_current >= 0 && m_entries[size_t(m_current)]->PrintProc; }

private:
    void Leave(int index);
    void Dock(QWidget* panel);
    void Step(int delta);
    void ResetPending();

    std::vector<std::unique_ptr<TObjHistoryElement>> m_entries;
    int m_current = -1;
    QPointer<QWidget> m_host;
    QString m_formName, m_name;
    std::function<void(bool)> m_lock;
    std::function<void(const QString&)> m_shown;

    THistoryCreateProc m_pCreate;
    THistoryDestroyProc m_pDestroy;
    QString m_pName;
    qintptr m_pParam = 0, m_pParam2 = 0;
    bool m_pParamSet = false, m_pParam2Set = false;
    THistoryShowProc m_pShow;
    THistoryShowProc2 m_pShow2;
    THistoryMethod m_pPrint, m_pRefresh, m_refresh;
    bool m_keepPage = false;
    bool m_navigating = false;
};

} // namespace px::shell
