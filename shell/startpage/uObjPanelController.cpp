/*
 * Builds the blocks of the start page, places them in columns and writes them to a PDF. AddBlock
 * creates a panel, an inner widget and the block's content and appends them, with the kind, to
 * parallel lists in which one index means the same block. Arrange then measures the contents, lets
 * LayoutStartBlocks compute the rectangles and applies them; it also runs after a panel is folded
 * or the tax block is recalculated. The title, account ids, AsOf and FooterBits are read while a
 * block is being added, so they must be set beforehand. Clear empties all the lists together.
 */
#include "shell/startpage/uObjPanelController.h"

#include "controls/startpage/uTPXPanel.h"
#include "base/MsgBox.h"

#include "shell/pdf/PdfExport.h"

#include <QSet>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QLabel>
#include <QMetaObject>
#include <QScopeGuard>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <QWidget>

namespace px::shell {

namespace {
// The red part sits in the lowest byte and blue in the third, the reverse of Qt's usual RGB
// number: 0xFF8000 gives red 0, green 128, blue 255.
QColor ToQColor(PxColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
} // namespace

TPXPanelController::TPXPanelController(QWidget* parent, QWidget* viewport) : m_parent(parent), m_viewport(viewport) {}

TPXPanelController::~TPXPanelController()
{
    // The panels are children of the parent widget, not of this object, so they have to be deleted
    // here, while that parent still exists.
    Clear();
}

// Returns false only when there is no parent widget. The new block stays at the origin until
// Arrange is called.
bool TPXPanelController::AddBlock(int kind, int berichtId)
{
    if (!m_parent) {
        MsgBox(QStringLiteral("Parent für PXPanel nicht zugewiesen!"), mtInformation, mbOk);
        return false;
    }
    // Both sums describe the block added last, not a running total: a caller that adds up the page
    // must read them after each call. Kinds other than 1, 7, 8 and 9 leave them at zero.
    m_vermoegen = 0.0;
    m_barmittel = 0.0;
    auto* panel = new TPXPanel(m_parent);
    panel->Index = Count();
    panel->BerichtID = berichtId;
    panel->aType = kind;
    panel->move(0, 0);

    auto* inner = new QWidget(panel);
    inner->setAutoFillBackground(true);
    QPalette pal = inner->palette();
    pal.setColor(QPalette::Window, ToQColor(faColor(QStringLiteral("fa_SchaltzentralePanel"))));
    inner->setPalette(pal);
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);

    StartBlockContext ctx;
    ctx.kind = kind;
    ctx.berichtId = berichtId;
    ctx.titel = m_titel;
    ctx.kontoIds = m_kontoIds;
    ctx.asOf = AsOf;
    // A set bit in FooterBits hides the links of that kind of block.
    ctx.hideLinks = (FooterBits & StartBlockLinksBit(kind)) != 0;
    std::unique_ptr<IStartBlockContent> content = CreateStartBlockContent(ctx, inner);
    if (QWidget* w = content->Widget()) {
        w->setParent(inner);
        layout->addWidget(w);
    }
    panel->InnerPanel = inner;
    panel->SetLabelHeader(kind == 0 ? QStringLiteral("Anstehende Zahlungen") : content->HeaderText(m_titel));
    panel->ConfigVisible = true;
    // The 60 pixels are the panel's share around the content; Arrange uses the same sum, so both
    // must change together. Content needing 200 gives a panel of 260.
    const int height = content->NeededHeight() + 60;
    panel->resize(std::max(panel->width(), 280), height);
    if (kind == 1 || kind == 7 || kind == 8 || kind == 9) {
        m_vermoegen = content->Vermoegen();
        m_barmittel = content->Barmittel();
    }
    panel->ColorInnen = faColor(QStringLiteral("fa_SchaltzentralePanel"));
    panel->RandColor1 = faColor(QStringLiteral("fa_SchaltzentraleTPXPanel"));
    panel->SetImagesControl(m_images);
    if (content->HasSettings()) {
        // The raw pointer stays valid when the unique_ptr moves into the list below, since only
        // ownership moves, not the object.
        IStartBlockContent* c = content.get();
        panel->SettingsCallback = [c](int code, QWidget* clicked) { c->Settings(code, clicked); };
    }
    // The handler is looked up when the event comes, so it may be set or replaced after the block
    // was added.
    panel->OnHide = [this](TPXPanel* p) {
        if (OnHide)
            OnHide(p);
    };
    panel->OnCustomize = [this](TPXPanel* p) {
        if (OnCustomize)
            OnCustomize(p);
    };
    // Posted so the click finishes before the blocks move.
    panel->OnToggled = [this](TPXPanel*) { QMetaObject::invokeMethod(this, [this] { Arrange(); }, Qt::QueuedConnection); };

    m_panels.push_back(panel);
    m_inners.push_back(inner);
    m_kinds.push_back(kind);
    m_contents.push_back(std::move(content));
    return true;
}

void TPXPanelController::Arrange()
{
    // Moving the blocks can resize the scroll area's viewport, which asks for an arrangement again.
    if (m_panels.empty() || m_arranging)
        return;
    m_arranging = true;
    // Clears the flag on every way out; left set, it would block all later arrangements.
    const auto done = qScopeGuard([this] { m_arranging = false; });
    StartLayoutInput in;
    in.clientWidth = m_viewport ? m_viewport->width() : m_parent->width();
    in.clientHeight = m_viewport ? m_viewport->height() : m_parent->height();
    in.topMargin = TopMargin;
    in.maxColumns = MaxColumns;
    in.singleColumnLimit = SingleColumnLimit;
    for (size_t i = 0; i < m_panels.size(); ++i) {
        TPXPanel* p = m_panels[i];
        if (p->Toggled) {
            // A closed panel shrinks to 50 pixels. Heights are renewed here only for panels just
            // toggled; the others keep their current one.
            p->resize(p->width(), p->PanelOpen ? m_contents[i]->NeededHeight() + 60 : 50);
            p->Toggled = false;
        }
        in.heights.append(p->height());
    }
    StartLayoutResult r;
    int bottom = 0;
    // The tax block's text wraps at the width its block gets: measured again there, and placed once
    // more when it needs another height.
    for (int lauf = 0; lauf < 2; ++lauf) {
        r = LayoutStartBlocks(in);
        bottom = 0;
        for (int i = 0; i < r.blocks.size(); ++i) {
            TPXPanel* p = m_panels[size_t(i)];
            p->setGeometry(r.blocks[i]);
            QRect inner = r.inner[i];
            if (!p->PanelOpen)
                inner.setHeight(0);
            m_inners[size_t(i)]->setGeometry(inner);
            m_inners[size_t(i)]->setVisible(p->PanelOpen);
            p->show();
            // QRect::bottom() is the last row inside the rectangle, hence the 1: a block at y 10
            // with height 200 reports 209 and ends at 210.
            bottom = std::max(bottom, r.blocks[i].bottom() + 1);
        }
        bool anders = false;
        for (size_t i = 0; i < m_panels.size(); ++i) {
            TPXPanel* p = m_panels[i];
            const int h = m_contents[i]->NeededHeight() + 60;
            if (m_kinds[i] == 5 && p->PanelOpen && h != p->height()) {
                p->resize(p->width(), h);
                // The layout reads its heights from this list, so resizing the panel alone would
                // not move the blocks below it.
                in.heights[qsizetype(i)] = h;
                anders = true;
            }
        }
        if (!anders)
            break;
    }
    m_columns = r.columns;
    m_parent->setMinimumSize(r.blockWidth * std::max(r.columns, 1), bottom + TopMargin);
    // The parent fills at least the viewport. Without one, the invalid QSize of -1 by -1 leaves
    // the minimum size as it is.
    m_parent->resize(m_parent->minimumSize().expandedTo(m_viewport ? m_viewport->size() : QSize()));
}

void TPXPanelController::PostSteuerBerechnung()
{
    // Runs from the event loop and looks through the blocks present at that time; Qt drops the
    // call if this object is destroyed first.
    QMetaObject::invokeMethod(this, [this] {
        bool steuer = false;
        for (size_t i = 0; i < m_contents.size(); ++i)
            if (m_kinds[i] == 5) {
                m_contents[i]->SteuerBerechnen();
                steuer = true;
            }
        // Its new text may need another height.
        if (steuer)
            Arrange();
    }, Qt::QueuedConnection);
}

namespace {
QString PlainText(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}
} // namespace

// Tries three ways per block, in this order: the content's own export, its lists as tables, its
// label texts. The heading is written in any case.
void TPXPanelController::ExportPDF(TObjExportToPDF& doc)
{
    for (size_t i = 0; i < m_panels.size(); ++i) {
        doc.AddHeading(m_panels[i]->LabelHeader());
        IStartBlockContent* content = m_contents[i].get();
        if (content->ExportPdf(doc))
            continue;
        QWidget* w = content->Widget();
        if (!w)
            continue;
        // Lists go out as tables with their headers, anything else as the texts it shows.
        QList<QAbstractItemView*> views = w->findChildren<QAbstractItemView*>();
        // findChildren returns descendants only, so a content widget that is itself the list must
        // be added by hand.
        if (auto* self = qobject_cast<QAbstractItemView*>(w))
            views.prepend(self);
        bool wrote = false;
        QSet<const QAbstractItemModel*> done;
        for (QAbstractItemView* view : views) {
            const QAbstractItemModel* m = view->model();
            // One table per list: views sharing a model, hidden views and popup lists are no lists of their own.
            if (!m || done.contains(m) || (view != w && !view->isVisibleTo(w)))
                continue;
            done.insert(m);
            QStringList header;
            QList<int> columns;
            auto* table = qobject_cast<QTableView*>(view);
            for (int c = 0; c < m->columnCount(); ++c) {
                if (table && table->isColumnHidden(c))
                    continue;
                const QString title = m->headerData(c, Qt::Horizontal).toString();
                // A column without a title that holds only single symbols is a row of links (⟳, ✎, €): not on paper.
                bool links = title.trimmed().isEmpty();
                // Stops at the first real cell: "7" or "ab" keeps the column, "✎" does not. An
                // untitled column without rows is left out too.
                for (int r = 0; links && r < m->rowCount(); ++r) {
                    const QString cell = m->index(r, c).data().toString().trimmed();
                    links = cell.isEmpty() || (cell.size() == 1 && !cell[0].isLetterOrNumber());
                }
                if (links)
                    continue;
                columns << c;
                header << title;
            }
            QList<QStringList> rows;
            for (int r = 0; r < m->rowCount(); ++r) {
                QStringList row;
                for (int c : columns)
                    row << m->index(r, c).data().toString();
                rows << row;
            }
            doc.AddTable(header, rows);
            wrote = true;
        }
        // A list without rows also counts as written, so its labels are not exported as well.
        if (wrote)
            continue;
        QList<QLabel*> labels = w->findChildren<QLabel*>();
        if (auto* self = qobject_cast<QLabel*>(w))
            labels.prepend(self);
        for (QLabel* label : labels) {
            const QString text = PlainText(label->text()).trimmed();
            if (!text.isEmpty())
                doc.AddText(text);
        }
    }
}

void TPXPanelController::ResetArrange()
{
    TopMargin = 10;
    Arrange();
}

void TPXPanelController::Clear()
{
    // The contents go first, while their widgets still exist; deleting the panels then takes the
    // inner widgets with them.
    m_contents.clear();
    m_kinds.clear();
    m_inners.clear();
    for (auto it = m_panels.rbegin(); it != m_panels.rend(); ++it)
        delete *it;
    m_panels.clear();
    m_columns = 0;
}

} // namespace px::shell
