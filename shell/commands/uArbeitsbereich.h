#pragma once
// The work area: the link pane at the left of the main window and the menus that follow the page
// shown (context menu, view, print and export submenus, the PDF item). A page declares its lines
// (Clear, Add..., Render); clicks come back to the page's anchor method, unhandled anchors go to
// the command dispatcher.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QObject;

namespace px::shell {

struct TArbeitsbereichElement {
    int Kind = 0; // 0 link (empty anchor: section header), 1 popup header, 2 popup entry
    int PopupNr = 0;
    int Icon = -1;
    QString Anchor;
    QString Caption;
    int Level = 0;
    bool Visible = true;
    bool Enabled = true;
    int Indent = 28;
};

// The page's anchor method: sender, anchor, handled flag.
using TAnchorMethod = std::function<void(QObject* sender, const QString& anchor, bool& handled)>;

// One line of a menu built for a "Header_" or "@popup_" click.
struct TTempMenuItem {
    QString Caption;
    QString Anchor;
    int Icon = -1;
    bool Enabled = true;
};

// A page's caption as a menu item beside the items of that menu: a letter none of them has becomes its
// accelerator, a plain "&" stays one.
QString MitKuerzel(const QString& caption, const QStringList& menuTexte);

class TObjArbeitsbereich {
public:
    static TObjArbeitsbereich& Instance();

    void Clear(TAnchorMethod method, QObject* page);
    void AddItem(int icon, const QString& anchor, const QString& caption, bool visible);
    void AddItemEx(int icon, const QString& anchor, const QString& caption, bool visible, int level);
    void AddItemEnabled(int icon, const QString& anchor, const QString& caption, bool visible, bool enabled);
    void AddLink(int icon, const QString& anchor, const QString& caption, bool visible, int level, bool enabled);
    void AddPopup(int popupNr, int icon, const QString& caption, bool visible, bool enabled, int indent);
    void AddPopupItem(int popupNr, int icon, const QString& anchor, const QString& caption, bool visible, bool enabled);
    void AddElement(int kind, int popupNr, int icon, const QString& anchor, const QString& caption, bool visible,
                    int level, bool enabled, int indent);
    void SetVisibleByAnchor(const QString& anchor, bool visible);
    void SetHideIcons(bool hide) { m_hideIcons = hide; }
    void SetTitle(const QString&) {}
    // Markup of the page's own task links, shown below its lines; Clear drops it.
    void SetSeitenLinks(const QString& html) { m_seitenLinks = html; }

    // Builds the pane's markup and the menus; the markup goes to the pane sink when one is set.
    QString Render();
    void AnchorClick(const QString& anchor);

    // Menus and the pane of the main window.
    void SetMenus(QMenu* context, QMenu* view, QMenu* print, QMenu* exportMenu, QAction* pdf);
    // The page's context menu (its links), for a page's grid to show as its own; none without a main window.
    QMenu* ContextMenu() const;
    void SetPaneSink(std::function<void(const QString& markup)> sink) { m_sink = std::move(sink); }
    // Shows a header or popup menu (the main window pops it up beside the pane).
    void SetTempMenuSink(std::function<void(const QList<TTempMenuItem>&)> sink) { m_tempSink = std::move(sink); }
    void SetThreshold(int threshold) { m_threshold = threshold; }
    int Threshold() const { return m_threshold; }
    // The threshold for a main window of this height.
    static int ThresholdForHeight(int height) { return height < 601 ? 1 : height <= 700 ? 2 : 3; }

    void ClearAnsichtMenu();
    void ClearDruckMenu();
    void ClearExportQIFMenu();
    void ClearImporteMenu() {} // no import submenu is attached

    const std::vector<TArbeitsbereichElement>& Elements() const { return m_elements; }
    const QStringList& ContextCommands() const { return m_cmdContext; }
    const QStringList& ViewCommands() const { return m_cmdView; }
    const QStringList& PrintCommands() const { return m_cmdPrint; }
    const QStringList& ExportCommands() const { return m_cmdExport; }
    QString PdfAnchor() const { return m_pdfAnchor; }
    void CallAnchor(const QString& anchor);

private:
    QString LineFor(const TArbeitsbereichElement& e) const;
    QList<TTempMenuItem> HeaderMenu(int position) const;
    QList<TTempMenuItem> PopupMenu(int popupNr) const;
    void AddMenuItem(QMenu* menu, QStringList& commands, const TArbeitsbereichElement& e);

    std::vector<TArbeitsbereichElement> m_elements;
    TAnchorMethod m_method;
    QPointer<QObject> m_page;
    bool m_hideIcons = false;
    bool m_popupEnabled = true;
    int m_threshold = 3;
    QPointer<QMenu> m_context, m_view, m_print, m_export;
    QPointer<QAction> m_pdf;
    QStringList m_cmdContext, m_cmdView, m_cmdPrint, m_cmdImport, m_cmdExport;
    QString m_pdfAnchor;
    QString m_seitenLinks;
    std::function<void(const QString&)> m_sink;
    std::function<void(const QList<TTempMenuItem>&)> m_tempSink;
};

} // namespace px::shell
