/*
 * Collects the lines a page declares and turns them into the pane's markup and the entries of the
 * main window's menus. The adding methods only append to one list; Render then sizes the sections
 * and fills menus and command lists side by side. A page calls Clear first, then adds its lines,
 * then calls Render. Clicks in the pane come back through AnchorClick, which can fall back to the
 * command dispatcher, while menu entries go through CallAnchor straight to the page's method. The
 * one shared instance keeps menus, sinks and threshold from page to page.
 */
#include "shell/commands/uArbeitsbereich.h"

#include <algorithm>

#include "base/ExceptionLog.h"
#include "shell/commands/uProgrammbefehle.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>

namespace px::shell {

namespace {

enum class Mode { None, View, Print, Import, Export, Pdf };

// The comparison is exact, case included: "Ansicht" and "Ansicht..." open a view section, while
// "ansicht" stays an ordinary heading of the pane.
Mode ModeForCaption(const QString& c)
{
    if (c == QLatin1String("Ansicht...") || c == QLatin1String("Ansicht"))
        return Mode::View;
    if (c == QLatin1String("Drucken...") || c == QLatin1String("Drucken"))
        return Mode::Print;
    if (c == QLatin1String("Import...") || c == QLatin1String("Import"))
        return Mode::Import;
    if (c == QLatin1String("Export...") || c == QLatin1String("Export"))
        return Mode::Export;
    if (c == QLatin1String("PDF"))
        return Mode::Pdf;
    return Mode::None;
}

// Headers split the element list into sections; each runs to the next header or to the end of the
// list.
bool IsHeader(const TArbeitsbereichElement& e) { return e.Kind == 0 && e.Anchor.isEmpty(); }

QString StripTags(QString caption)
{
    // A "<" with no ">" after it does not match and stays in the text.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return caption.remove(tag);
}

// The number after a prefix; false when there is none (such an anchor is ignored).
bool NumberAfter(const QString& anchor, const QString& prefix, int& number)
{
    bool ok = false;
    number = anchor.mid(prefix.size()).trimmed().toInt(&ok);
    return ok;
}

// The letter a menu's items are reached by: after "&", "&&" being a plain ampersand.
QChar Kuerzel(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        // Steps over the second half of "&&", which would otherwise be read as a new accelerator:
        // "A&&B" would yield "b".
        ++i;
    }
    return {};
}

} // namespace

// With "&Konto" in belegt, "Konto drucken" becomes "Konto &drucken": k is taken, and d is the next
// free letter that starts a word. Case is ignored on both sides.
QString MitKuerzel(const QString& caption, const QStringList& belegt)
{
    QSet<QChar> vergeben;
    for (const QString& t : belegt)
        if (const QChar c = Kuerzel(t); !c.isNull())
            vergeben.insert(c);
    QString text = caption;
    // Doubled before a letter is chosen, so an ampersand of the caption cannot act as an
    // accelerator.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // A word's first letter reads best, then any letter; with all taken the item has none.
    const auto frei = [&](qsizetype i) { return text[i].isLetterOrNumber() && !vergeben.contains(text[i].toLower()); };
    for (int durchgang = 0; durchgang < 2; ++durchgang)
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool wortanfang = i == 0 || text[i - 1] == QLatin1Char(' ') || text[i - 1] == QLatin1Char('-') ||
                                    text[i - 1] == QLatin1Char('/');
            if ((durchgang == 1 || wortanfang) && frei(i))
                return text.insert(i, QLatin1Char('&'));
        }
    return text;
}

TObjArbeitsbereich& TObjArbeitsbereich::Instance()
{
    static TObjArbeitsbereich instance;
    return instance;
}

void TObjArbeitsbereich::Clear(TAnchorMethod method, QObject* page)
{
    m_method = std::move(method);
    // Held as a guarded pointer: once the page is deleted, its method is called with a null
    // sender.
    m_page = page;
    m_elements.clear();
    m_seitenLinks.clear();
}

// An empty anchor makes the line a section header, so the lines added after it belong to that
// section.
void TObjArbeitsbereich::AddItem(int icon, const QString& anchor, const QString& caption, bool visible)
{
    AddLink(icon, anchor, caption, visible, 0, true);
}
void TObjArbeitsbereich::AddItemEx(int icon, const QString& anchor, const QString& caption, bool visible, int level)
{
    AddLink(icon, anchor, caption, visible, level, true);
}
void TObjArbeitsbereich::AddItemEnabled(int icon, const QString& anchor, const QString& caption, bool visible,
                                        bool enabled)
{
    AddLink(icon, anchor, caption, visible, 0, enabled);
}
void TObjArbeitsbereich::AddLink(int icon, const QString& anchor, const QString& caption, bool visible, int level,
                                 bool enabled)
{
    AddElement(0, 0, icon, anchor, caption, visible, level, enabled, 28);
}
// The anchor is just the prefix here; LineFor builds the full link from popupNr.
void TObjArbeitsbereich::AddPopup(int popupNr, int icon, const QString& caption, bool visible, bool enabled, int indent)
{
    AddElement(1, popupNr, icon, QStringLiteral("@popup_"), caption, visible, 0, enabled, indent);
}
void TObjArbeitsbereich::AddPopupItem(int popupNr, int icon, const QString& anchor, const QString& caption, bool visible,
                                      bool enabled)
{
    AddElement(2, popupNr, icon, anchor, caption, visible, 0, enabled, 28);
}
void TObjArbeitsbereich::AddElement(int kind, int popupNr, int icon, const QString& anchor, const QString& caption,
                                    bool visible, int level, bool enabled, int indent)
{
    // Filled by position: the struct has Level before Visible, while the parameters come the other
    // way round.
    m_elements.push_back({kind, popupNr, icon, anchor, caption, level, visible, enabled, indent});
}

// Changes each element with this anchor but draws nothing; the pane follows at the next Render.
void TObjArbeitsbereich::SetVisibleByAnchor(const QString& anchor, bool visible)
{
    for (auto& e : m_elements)
        if (e.Anchor == anchor)
            e.Visible = visible;
}

void TObjArbeitsbereich::SetMenus(QMenu* context, QMenu* view, QMenu* print, QMenu* exportMenu, QAction* pdf)
{
    m_context = context;
    m_view = view;
    m_print = print;
    m_export = exportMenu;
    m_pdf = pdf;
    // The handler reads m_pdfAnchor when clicked, so one connection serves each page in turn.
    // Setting the same action again would connect it a second time.
    if (m_pdf)
        QObject::connect(m_pdf, &QAction::triggered, [this] {
            if (!m_pdfAnchor.isEmpty())
                CallAnchor(m_pdfAnchor);
        });
}

QMenu* TObjArbeitsbereich::ContextMenu() const { return m_context; }

namespace {
// The page's entries of a menu carry this mark; the menu's own items stay when the page changes.
const char* const kSeitenEintrag = "pxSeitenEintrag";

void SeitenEintraegeEntfernen(QMenu* menu)
{
    if (!menu)
        return;
    // actions() returns a copy of the list, so entries can be removed while looping over it.
    for (QAction* a : menu->actions())
        if (a->property(kSeitenEintrag).toBool()) {
            menu->removeAction(a);
            // The entry may be the one whose click changed the page.
            a->deleteLater();
        }
    // A menu with items of its own stays open for them; one that only lists the page's is greyed.
    menu->setEnabled(!menu->actions().isEmpty());
}
} // namespace

void TObjArbeitsbereich::ClearAnsichtMenu()
{
    m_cmdView.clear();
    SeitenEintraegeEntfernen(m_view);
}

void TObjArbeitsbereich::ClearDruckMenu()
{
    m_cmdPrint.clear();
    SeitenEintraegeEntfernen(m_print);
}

void TObjArbeitsbereich::ClearExportQIFMenu()
{
    // The QIF export is one of the export menu's own items.
    m_cmdExport = {QStringLiteral("mExportierenQIF")};
    SeitenEintraegeEntfernen(m_export);
    // The removal above greys a menu left empty. The export menu is to stay open regardless, which
    // is why Render does not enable it for export lines.
    if (m_export)
        m_export->setEnabled(true);
}

// The handled flag is dropped: an anchor the page does not know ends here, unlike in AnchorClick.
void TObjArbeitsbereich::CallAnchor(const QString& anchor)
{
    bool handled = false;
    if (m_method)
        m_method(m_page, anchor, handled);
}

// The command is recorded even when no menu is attached, so the command lists can be read without
// a main window.
void TObjArbeitsbereich::AddMenuItem(QMenu* menu, QStringList& commands, const TArbeitsbereichElement& e)
{
    const QString caption = StripTags(e.Caption).trimmed();
    if (menu) {
        const QList<QAction*> vorhanden = menu->actions();
        // Entries without the mark belong to the menu itself. The dividing line is due just before
        // the page's first entry and carries the mark too, so it leaves with the page.
        const bool eigene = std::any_of(vorhanden.begin(), vorhanden.end(), [](QAction* a) { return !a->property(kSeitenEintrag).toBool(); });
        const bool seitliche = std::any_of(vorhanden.begin(), vorhanden.end(), [](QAction* a) { return a->property(kSeitenEintrag).toBool(); });
        // The page's entries follow the menu's own after a line.
        if (eigene && !seitliche)
            menu->addSeparator()->setProperty(kSeitenEintrag, true);
    }
    // A "-" caption stands for a separator, as in the pages' own menus.
    if (caption == QLatin1String("-")) {
        commands << QStringLiteral("-");
        if (menu)
            menu->addSeparator()->setProperty(kSeitenEintrag, true);
        return;
    }
    commands << e.Anchor;
    if (!menu)
        return;
    // The main menu's entries are reached by a letter of their own, as the menu's fixed items are.
    QString text = caption;
    if (menu != m_context) {
        // Read anew for each entry, so letters given to the page's earlier entries count as taken
        // too.
        QStringList belegt;
        for (const QAction* v : menu->actions())
            belegt << v->text();
        text = MitKuerzel(caption, belegt);
    }
    QAction* a = menu->addAction(text);
    a->setProperty(kSeitenEintrag, true);
    a->setEnabled(e.Enabled);
    // Copied, because e lies in m_elements, which the next Clear empties while the action may
    // still exist.
    const QString anchor = e.Anchor;
    QObject::connect(a, &QAction::triggered, [this, anchor] { CallAnchor(anchor); });
}

QString TObjArbeitsbereich::LineFor(const TArbeitsbereichElement& e) const
{
    QString prefix;
    if (!m_hideIcons)
        prefix = (e.Icon != -1 && e.Enabled)
                     ? QStringLiteral("<IND x=\"5\"><IMG src=\"idx:%1\" align=\"middle\">").arg(e.Icon)
                     : QStringLiteral("<IND x=\"5\"><IMG src=\"idx:-1\" align=\"middle\">");
    const QString ind = QStringLiteral("<IND x=\"%1\">").arg(e.Indent);
    if (e.Kind == 2)
        return {}; // shown only in its popup's menu
    if (e.Caption.trimmed().isEmpty())
        return QStringLiteral("<BR>");
    // Tested before the popup case, so a disabled popup header becomes grey text without a link
    // and cannot be opened.
    if (!e.Enabled)
        return prefix + ind + QStringLiteral("<font color=\"clGrayText\">") + e.Caption + QStringLiteral("</font><BR>");
    if (e.Kind == 1)
        return ind + QStringLiteral("<A HREF=\"@popup_%1\">").arg(e.PopupNr) + e.Caption +
               QStringLiteral("<IMG src=\"idx:102\" align=\"middle\"></a><br>");
    if (e.Anchor == QLatin1String("mDummyAnchor"))
        return prefix + ind + e.Caption + QStringLiteral("<BR>");
    return prefix + ind + QStringLiteral("<A HREF=\"") + e.Anchor + QStringLiteral("\">") + e.Caption +
           QStringLiteral("</A><BR>");
}

// Works in two passes: the first settles each header's Visible and Level from its lines, the
// second writes markup and menus from them. What an earlier run put into the menus is removed
// first, so a repeated call doubles nothing.
QString TObjArbeitsbereich::Render()
{
    QString text = QStringLiteral("<FONT face=\"Tahoma\">");
    m_cmdContext.clear();
    if (m_context)
        m_context->clear();
    ClearAnsichtMenu();
    ClearDruckMenu();
    ClearExportQIFMenu();
    if (m_pdf)
        m_pdf->setEnabled(false);
    m_pdfAnchor.clear();

    const int n = int(m_elements.size());
    // A header at the very end has no lines to judge by and keeps its own Visible flag.
    for (int i = 0; i + 1 < n; ++i) {
        TArbeitsbereichElement& h = m_elements[size_t(i)];
        if (!IsHeader(h))
            continue;
        bool anyVisible = false, anyAbove = false;
        for (int j = i + 1; j < n && !IsHeader(m_elements[size_t(j)]); ++j) {
            anyVisible = anyVisible || m_elements[size_t(j)].Visible;
            anyAbove = anyAbove || m_elements[size_t(j)].Level > m_threshold;
        }
        h.Visible = anyVisible;
        // With threshold 2 and lines of level 0 and 3, the header gets level 2: the level 3 line
        // is left out of the pane and the header becomes a link to its section's menu. Without
        // such a line it gets 0 and stays plain text.
        h.Level = anyAbove ? m_threshold : 0;
    }

    Mode mode = Mode::None;
    bool firstHeader = true;
    for (int i = 0; i < n; ++i) {
        const TArbeitsbereichElement& e = m_elements[size_t(i)];
        if (IsHeader(e)) {
            mode = ModeForCaption(e.Caption);
            // The mode is set before this test, so it holds for an invisible header too. Lines of
            // a view, print or export section reach their menu whatever their Visible flag says.
            if (mode != Mode::None || !e.Visible)
                continue;
            QString caption = e.Caption;
            // The link carries the header's position in m_elements, which AnchorClick hands to
            // HeaderMenu; it fits as long as the list stays as rendered.
            if (e.Level != 0 && e.Level >= m_threshold)
                caption = QStringLiteral("<a href=\"Header_%1\"><b>").arg(i) + caption + QStringLiteral(">></b></a>");
            text += (firstHeader ? QStringLiteral("<br>") : QStringLiteral("<BR>")) + QStringLiteral("<IND x=\"5\"><B>") +
                    caption + QStringLiteral("</B><hr><BR>");
            if (!firstHeader && m_popupEnabled) {
                m_cmdContext << QStringLiteral("-");
                if (m_context)
                    m_context->addSeparator();
            }
            firstHeader = false;
            continue;
        }
        switch (mode) {
        case Mode::View:
            AddMenuItem(m_view, m_cmdView, e);
            if (m_view)
                m_view->setEnabled(true);
            continue;
        case Mode::Print:
            AddMenuItem(m_print, m_cmdPrint, e);
            if (m_print)
                m_print->setEnabled(true);
            continue;
        case Mode::Export:
            AddMenuItem(m_export, m_cmdExport, e);
            continue;
        case Mode::Import:
            continue; // no import submenu is attached
        case Mode::Pdf:
            if (m_pdf)
                m_pdf->setEnabled(true);
            // With several lines in a PDF section the last one wins.
            m_pdfAnchor = e.Anchor;
            continue;
        case Mode::None:
            break;
        }
        if (!e.Visible)
            continue;
        // A line above the threshold is missing from the pane but can still enter the context menu
        // below.
        if (e.Level <= m_threshold)
            text += LineFor(e);
        if (e.Kind == 0 && e.Anchor != QLatin1String("mDummyAnchor") && m_popupEnabled)
            AddMenuItem(m_context, m_cmdContext, e);
    }
    if (!m_seitenLinks.isEmpty())
        text += QStringLiteral("<BR><IND x=\"5\">") + m_seitenLinks;
    text += QStringLiteral("</FONT>");
    if (m_sink)
        m_sink(text);
    return text;
}

// Lists the section's visible lines whatever their level, not just those the pane left out. The
// range of position is checked by the caller.
QList<TTempMenuItem> TObjArbeitsbereich::HeaderMenu(int position) const
{
    QList<TTempMenuItem> items;
    for (int j = position + 1; j < int(m_elements.size()); ++j) {
        const auto& e = m_elements[size_t(j)];
        if (IsHeader(e) || e.Anchor.startsWith(QLatin1String("Header_")))
            break;
        if (e.Visible)
            items << TTempMenuItem{StripTags(e.Caption), e.Anchor, e.Icon, e.Enabled};
    }
    return items;
}

// Entries are matched by number alone, so they may stand anywhere in the list; an unknown number
// gives an empty menu.
QList<TTempMenuItem> TObjArbeitsbereich::PopupMenu(int popupNr) const
{
    QList<TTempMenuItem> items;
    for (const auto& e : m_elements)
        if (e.Kind == 2 && e.PopupNr == popupNr && e.Visible)
            items << TTempMenuItem{StripTags(e.Caption), e.Anchor, e.Icon, e.Enabled};
    return items;
}

// The page's method sees the click first, even for headers and popups, whose menu is then built
// whatever it answers. "Header_4" gives number 4, and its menu starts with element 5.
void TObjArbeitsbereich::AnchorClick(const QString& anchor)
{
    LogUserAction(QStringLiteral("Arbeitspanel klick: ") + anchor);
    bool handled = false;
    if (m_method)
        m_method(m_page, anchor, handled);
    static const QString header = QStringLiteral("Header_"), popup = QStringLiteral("@popup_");
    int number = 0;
    if (anchor.startsWith(header) || anchor.startsWith(popup)) {
        const bool isHeader = anchor.startsWith(header);
        if (!NumberAfter(anchor, isHeader ? header : popup, number))
            return; // a broken anchor is ignored
        // Checked after the page's method has run, since that may have rebuilt the list.
        if (isHeader && (number < 0 || number >= int(m_elements.size())))
            return;
        const QList<TTempMenuItem> items = isHeader ? HeaderMenu(number) : PopupMenu(number);
        if (m_tempSink)
            m_tempSink(items);
        return;
    }
    if (!handled)
        TProgrammbefehle::Instance().DefaultAnchor(anchor);
}

} // namespace px::shell
