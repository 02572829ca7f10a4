#pragma once
// "Tilgungsplan": the window in which the loan calculators show the repayment plan of one engine or
// of a whole financing plan, on copies of what the caller passes.
#include "financing/engine/uFPlan.h"
#include "financing/engine/uHypo.h"

#include <QDialog>

class QPushButton;

namespace px {

class TTilgPlanView;

class TTilgForm : public QDialog {
    Q_OBJECT
public:
    explicit TTilgForm(QWidget* parent = nullptr);
    ~TTilgForm() override;

    void SetPlan(const TFPlan* plan);
    void SetHypo(const THypo* hypo);
    // Prints the default view: a plan's yearly periods, an engine's detailed account.
    void btnDruckenClick();
    TTilgPlanView* View() const { return m_view; }

    QPushButton* btnDetails = nullptr;
    QPushButton* btnDrucken = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnErl = nullptr;
    QPushButton* btnSchliessen = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void folge();
    TTilgPlanView* m_view;
    bool m_aktiviert = false;
};

// Opens the window for a plan or an engine (the other nil). show: modal, until closed; otherwise
// the default view is printed without showing the window.
void ExecTilgForm(const TFPlan* plan, const THypo* engine, bool show, QWidget* parent = nullptr);
// The open window, nil when none.
TTilgForm* TilgFormInstanz();

} // namespace px
