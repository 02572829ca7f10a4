#pragma once
// The two pages of the tax preview that only show text: the calculation report and the overview.
// Neither edits anything; their only button closes the window.
#include "taxview/ui/FrmBase.h"

class QPlainTextEdit;
class QTextBrowser;

namespace px::taxview {

// The result page: the report lines of the last calculation, in the order they were written.
class TErgebnisFrame : public TSteuerFrame {
    Q_OBJECT
public:
    explicit TErgebnisFrame(QWidget* parent = nullptr);
    // Handed over by the main form before LoadFrame: the log object's report lines as one text.
    QString Report;
    void LoadFrame() override;
    bool ApplyFrame() override { return true; }
    void ApplyRefused() override {}
    QPlainTextEdit* MemoReport = nullptr;
};

// The overview page: what the tax preview is, in a fixed text; the window's first page.
class TUeberblickFrame : public TSteuerFrame {
    Q_OBJECT
public:
    explicit TUeberblickFrame(QWidget* parent = nullptr);
    bool ApplyFrame() override { return true; }
    void ApplyRefused() override {}
    QTextBrowser* ElHTMLView = nullptr;
};

// The fixed text of the overview page.
QString UeberblickHtml();

} // namespace px::taxview
