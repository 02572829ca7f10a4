#pragma once
// What a start-page block shows inside its frame. The block rodiver asks the factory registered
// for a block kind; a kind without a factory gets a plain placeholder.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace px::shell {

class TObjExportToPDF;

struct StartBlockContext {
    int kind = -1;
    int berichtId = 0;
    QString titel;
    QList<int> kontoIds;   // account blocks: the block's accounts in order
    double asOf = 0.0;     // 0 = today
    bool hideLinks = false;
};

class IStartBlockContent {
public:
    virtual ~IStartBlockContent() = default;
    // The main panel; the rodiver puts it into the block's inner panel.
    virtual QWidget* Widget() = 0;
    // Height the content needs; the block is this plus 60.
    virtual int NeededHeight() = 0;
    // Header text; most kinds show the block title.
    virtual QString HeaderText(const QString& titel) { return titel; }
    // Whether the block has its own settings routine, and that routine.
    virtual bool HasSettings() const { return false; }
    virtual void Settings(int /*code*/, QWidget* /*clicked*/) {}
    // Account blocks: wealth and cash values at the as-of date.
    virtual double Vermoegen() const { return 0.0; }
    virtual double Barmittel() const { return 0.0; }
    // The tax block computes here (posted after every show and after the tax preview closed).
    virtual void SteuerBerechnen() {}
    // Writes the block's content into the PDF document; false leaves it to the rodiver, which
    // writes the lists and texts the widget shows.
    virtual bool ExportPdf(TObjExportToPDF& /*doc*/) { return false; }
};

using StartBlockFactory = std::function<std::unique_ptr<IStartBlockContent>(const StartBlockContext&, QWidget* parent)>;
void RegisterStartBlockFactory(int kind, StartBlockFactory factory);
std::unique_ptr<IStartBlockContent> CreateStartBlockContent(const StartBlockContext& ctx, QWidget* parent);

// The hide-links bit of SchaltzentraleFooter for a kind.
int StartBlockLinksBit(int kind);

} // namespace px::shell
