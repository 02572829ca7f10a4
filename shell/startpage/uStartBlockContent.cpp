/*
 * Keeps one process-wide table from block kind to content factory and builds a block's content
 * through it. If a kind has no factory, an empty one, or one that returns null, a blank
 * word-wrapping label takes its place, so callers get an object either way.
 */
#include "shell/startpage/uStartBlockContent.h"

#include <QHash>
#include <QLabel>

namespace px::shell {

namespace {

QHash<int, StartBlockFactory>& Factories()
{
    // Constructed on first use, so a registration made during static initialisation still finds
    // the table ready.
    static QHash<int, StartBlockFactory> f;
    return f;
}

class PlaceholderContent : public IStartBlockContent {
public:
    explicit PlaceholderContent(QWidget* parent) : m_label(new QLabel(parent)) { m_label->setWordWrap(true); }
    QWidget* Widget() override { return m_label; }
    int NeededHeight() override { return 40; }

private:
    QLabel* m_label;
};

} // namespace

void RegisterStartBlockFactory(int kind, StartBlockFactory factory)
{
    Factories().insert(kind, std::move(factory));
}

std::unique_ptr<IStartBlockContent> CreateStartBlockContent(const StartBlockContext& ctx, QWidget* parent)
{
    const auto it = Factories().constFind(ctx.kind);
    if (it != Factories().constEnd() && *it)
        if (auto c = (*it)(ctx, parent))
            return c;
    return std::make_unique<PlaceholderContent>(parent);
}

int StartBlockLinksBit(int kind)
{
    // The result is a mask value, not a bit number; kinds 0 and 10 share one bit.
    switch (kind) {
    case 0:
    case 10:
        return 1;
    case 2:
        return 4;
    case 4:
        return 16;
    default:
        return 2;
    }
}

} // namespace px::shell
