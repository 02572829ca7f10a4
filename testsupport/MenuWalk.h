#pragma once
// Reaches a main-window function as a user does: the menu bar walked by its captions, each menu opened
// and the item clicked with the mouse. Header only: the GUI test programs that include it link Widgets.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace px::test {

// A caption as the user reads it: without the accelerator's "&" and a trailing "...".
inline QString MenuText(QString text)
{
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    else if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text.trimmed();
}

// The action at the path of captions ({"Datei", "Importieren..."}), or nullptr. Captions compare as
// MenuText gives them, so "Importieren" finds "&Importieren...".
inline QAction* MenuAction(QMainWindow& window, const QStringList& path)
{
    QList<QAction*> actions = window.menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
        // The caption as written ("Support..." beside "Support") first, then as MenuText reads it; an
        // item the user sees before a hidden one.
        const auto suche = [&](auto gleich) -> QAction* {
            QAction* versteckt = nullptr;
            for (QAction* a : actions)
                if (!a->isSeparator() && gleich(a->text())) {
                    if (a->isVisible())
                        return a;
                    if (!versteckt)
                        versteckt = a;
                }
            return versteckt;
        };
        found = suche([&](const QString& t) { return QString(t).remove(QLatin1Char('&')) == QString(caption).remove(QLatin1Char('&')); });
        if (!found)
            found = suche([&](const QString& t) { return MenuText(t) == MenuText(caption); });
        if (!found)
            return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

// Opens the menus of the path one by one and clicks its last item with the mouse; false (with a test
// failure) when an item is missing, hidden or disabled. An item that opens a modal dialog returns
// once the dialog is closed, as the click does for a user: script the dialog from a timer.
inline bool ClickMenu(QMainWindow& window, const QStringList& path)
{
    QAction* target = MenuAction(window, path);
    if (!target) {
        ADD_FAILURE() << "no menu item " << path.join(QStringLiteral(" › ")).toStdString();
        return false;
    }
    // An item's state counts as its menu shows it: menus may set it as they open.
    const auto versperrt = [&] {
        if (target->isVisible() && target->isEnabled())
            return false;
        ADD_FAILURE() << "menu item " << path.join(QStringLiteral(" › ")).toStdString() << " is hidden or disabled";
        return true;
    };
    if (path.size() < 2 && versperrt())
        return false;
    window.activateWindow();
    QMenuBar* bar = window.menuBar();
    QAction* top = MenuAction(window, path.mid(0, 1));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QMenu* menu = top->menu();
    for (int i = 1; i < path.size(); ++i) {
        QAction* a = MenuAction(window, path.mid(0, i + 1));
        if (!menu || !menu->isVisible()) {
            ADD_FAILURE() << "menu " << MenuText(path[i - 1]).toStdString() << " did not open";
            return false;
        }
        if (a->menu()) {
            // A submenu opens on its item's click.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            if (!a->menu()->isVisible())
                a->menu()->popup(menu->mapToGlobal(menu->actionGeometry(a).topRight()));
            menu = a->menu();
            continue;
        }
        if (versperrt()) {
            for (QMenu* offen = menu; offen; offen = qobject_cast<QMenu*>(offen->parentWidget()))
                offen->close();
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    }
    return true;
}

// The captions leading to the menu item with the object name (the command it runs), or empty.
inline QStringList MenuPathOf(QMainWindow& window, const QString& objectName)
{
    std::function<QStringList(QMenu*, const QStringList&)> suche = [&](QMenu* menu, const QStringList& pfad) -> QStringList {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            if (a->menu()) {
                const QStringList tiefer = suche(a->menu(), pfad + QStringList{a->text()});
                if (!tiefer.isEmpty())
                    return tiefer;
            } else if (a->objectName().compare(objectName, Qt::CaseInsensitive) == 0) {
                return pfad + QStringList{a->text()};
            }
        }
        return {};
    };
    for (QAction* top : window.menuBar()->actions())
        if (top->menu())
            if (const QStringList p = suche(top->menu(), {top->text()}); !p.isEmpty())
                return p;
    return {};
}

} // namespace px::test
