#pragma once
// What the shell's bases need of the main window, the page history and the open database, reached
// through values and hooks their owners set. Until an owner sets them the bases work without.
#include "base/GuiParams.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace px::shell {

// Colour table values are Windows colours: blue in the high byte.
QColor PxToQColor(PxColor c);
QColor FaQColor(const QString& key);

// ---- main window ----

void SetMainWindow(QWidget* w);
QWidget* MainWindow();
// The name of the most recently created form (the main window's current form).
QString CurrentFormName();
void SetCurrentFormName(const QString& name);
// The main window's button bar panel (the area buttons marked by SetMenuButtonState).
void SetButtonBarPanel(QWidget* panel);
QWidget* ButtonBarPanel();

// The history name of the current page; the page history sets it.
void SetCurrentPageNameProvider(std::function<QString()> provider);
QString CurrentPageName();

// Deferred commands to the main window (code, argument text).
using DeferredCommandPoster = std::function<void(int code, const QString& argument)>;
void SetDeferredCommandPoster(DeferredCommandPoster poster);
void PostDeferredCommand(int code, const QString& argument = {});

// ---- help ----

// Opens a help address: "<help file>::/<topic>.htm", or the help file alone for its start page.
using HelpOpener = std::function<void(const QString& address)>;
// Returns the previous one; empty restores the desktop opener.
HelpOpener SetHelpOpener(HelpOpener opener);
void OpenHelpAddress(const QString& address);

// Shows a topic address in the main window's help pane.
using HelpPaneNavigator = std::function<void(const QString& address)>;
void SetHelpPaneNavigator(HelpPaneNavigator navigator);
void NavigateHelpPane(const QString& address);

// ---- stores of the open database ----

// The visits of each form (table UserHistory). Works on a current row like the table object.
class TUserHistoryStore {
public:
    virtual ~TUserHistoryStore() = default;
    virtual bool SeekByFormular(const QString& formName) = 0;
    virtual void New() = 0;
    virtual void SetFormular(const QString& formName) = 0;
    virtual int GetTotalCounter() const = 0;
    virtual void SetTotalCounter(int v) = 0;
    virtual int GetRestartableCounter() const = 0;
    virtual void SetRestartableCounter(int v) = 0;
    virtual QDateTime GetLastVisit() const = 0;
    virtual void SetLastVisit(const QDateTime& v) = 0;
    virtual void Post() = 0;
};

// Notices switched off and remembered answers (table NichtMehrZeigen). Names reaching the store
// are already checked (IsHinweisNameGueltig).
class TNoticeStore {
public:
    virtual ~TNoticeStore() = default;
    // False when a switched-off information of that area and name exists.
    virtual bool SollHinweisZeigen(const QString& bereich, const QString& name) = 0;
    // False and the answer when exactly one remembered answer exists; true otherwise.
    virtual bool GetGespeicherteAntwort(const QString& bereich, const QString& name, bool& answer) = 0;
    virtual void AddHinweis(const QString& bereich, const QString& name, bool hinweis, int nResult) = 0;
};

// Set while a database is open; empty otherwise (no visits counted, every notice shown).
void SetUserHistoryStore(std::shared_ptr<TUserHistoryStore> store);
std::shared_ptr<TUserHistoryStore> UserHistoryStore();
void SetNoticeStore(std::shared_ptr<TNoticeStore> store);
std::shared_ptr<TNoticeStore> NoticeStore();

// Notice names (their full texts) are 1 to 250 characters long.
inline constexpr int kMaxHinweisName = 250;
bool IsHinweisNameGueltig(const QString& name);

// The step log of the switch "/LOG": the start sequence creates it and the end frees it; each step
// writes its line with the tag "/LOG", nothing while there is none.
void CreateSchrittLog();
void FreeSchrittLog();
void SchrittLog(const QString& text);


} // namespace px::shell
