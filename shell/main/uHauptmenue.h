#pragma once
// The main window's menu: every item as the user reads it, with the command the dispatcher runs for
// it and its shortcut. The tree is plain data, so tests read it without a window.
#include <QList>
#include <QString>
#include <functional>

QT_BEGIN_NAMESPACE
class QMenuBar;
QT_END_NAMESPACE

namespace px::shell {

struct TMenuPunkt {
    enum Art { Befehl, Trenner, Untermenue, Zuletzt };
    Art art = Befehl;
    // Befehl: the command (the item's object name); Untermenue: the object name of its menu action.
    QString name;
    QString caption;
    QString shortcut; // portable text ("Ctrl+N"), empty when none
    QList<TMenuPunkt> unter;
};

// The top-level menus in their order, each an Untermenue.
const QList<TMenuPunkt>& Hauptmenue();

// Object names of the menus and items the work area fills or switches (views, prints, exports, PDF).
inline constexpr const char* kMenueAnsicht = "mItemAnsicht";
inline constexpr const char* kMenueDruck = "mItemDruck";
inline constexpr const char* kMenueExport = "mItemExport";
inline constexpr const char* kMenuePdf = "mItemPdfAusgabe";

// Builds the tree into the bar. A command item calls klick with its name; the recent-file items are
// left hidden for the window to fill.
void BaueHauptmenue(QMenuBar* bar, const std::function<void(const QString&)>& klick);

// Every command a menu item carries, in menu order (not the page's help and the PDF item, which the
// window and the work area run themselves).
QStringList MenueBefehle();

} // namespace px::shell
