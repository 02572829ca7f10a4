#pragma once
// The payment course of one block or of a whole financing plan inside the financing page: the
// schedule view of the repayment-plan window in a frame, which takes over the page's title, help
// and work panel while it lives and gives all of them back when it goes.
#include "financing/engine/uFPlan.h"
#include "financing/engine/uHypo.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace px {

class TTilgPlanView;

// A menu of the financing work panel: the bold heading, then one indented link per entry (an empty
// reference gives an empty line).
QString FinanzPanelMenu(const QString& heading, const QList<std::pair<QString, QString>>& links);

class TTilgFrame : public QWidget {
    Q_OBJECT
public:
    explicit TTilgFrame(QWidget* parent = nullptr);
    ~TTilgFrame() override;

    void SetPlan(const TFPlan* plan);
    void SetHypo(const THypo* hypo);
    void FormActivate();
    // A link of the work panel; keys the current menu does not offer do nothing.
    void AnchorClick(const QString& anchor);
    void Print();
    // Frees the frame (the schedule hook's method).
    void CloseFrame();
    TTilgPlanView* View() const { return m_view; }

    // The menus of the work panel.
    static QString HypoMenu();
    static QString PlanMenu();

private:
    friend void ShowTilgFrame(const TFPlan*, const THypo*, QWidget*);
    void nachAnsicht();
    void setTitel(const QString& prefix);

    TTilgPlanView* m_view;
    bool m_ersteAnzeige = false;
    QString m_prefix;
    // The page state as it was before the frame took it over.
    QString m_altTitel, m_altHtml, m_altTopic, m_altPage;
    std::function<void(const QString&)> m_altClick;
    bool m_uebernommen = false;
};

// Opens the frame in the parent (closing a schedule frame that is open); exactly one of plan and
// engine is given. The frame works on copies.
void ShowTilgFrame(const TFPlan* plan, const THypo* engine, QWidget* parent);
// The frame the schedule hook names, nil when none.
TTilgFrame* TilgFrameInstanz();

} // namespace px
