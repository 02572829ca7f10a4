/*
 * Keeps one menu and its owner in guarded pointers that turn null on deletion, so a second create
 * does nothing and a create after a free builds both anew.
 */
#include "controls/inputs/GlobalPopupMenu.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace px::controls {

namespace {
QPointer<QWidget>& owner()
{
    static QPointer<QWidget> w;
    return w;
}
QPointer<QMenu>& menu()
{
    static QPointer<QMenu> m;
    return m;
}
} // namespace

void CreateGlobalPopupMenu()
{
    if (menu())
        return;
    owner() = new QWidget;
    menu() = new QMenu(owner());
}

void FreeGlobalPopupMenu()
{
    delete menu();
    delete owner();
}

QMenu* GlobalPopupMenu() { return menu(); }

} // namespace px::controls
