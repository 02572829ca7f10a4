#pragma once
// The planning overview (TFormPlanungUebersicht, page "Planung Übersicht"): the entry page of the
// planning area with its seven tools; a row or a work-area link opens its tool through the
// command dispatcher.
#include "shell/global/uPXForm.h"

#include <QList>
#include <QPointer>

class QStandardItemModel;
class QTableView;

namespace px::planning {

struct TPlanungZeile {
    int id = 0;
    QString titel;
    int icon = 0;
    QString beschreibung;
    QString befehl; // main-window command of the tool
    QString anker;  // work-area anchor
    QString ankerText;
};
// The seven rows, whatever the database holds.
const QList<TPlanungZeile>& PlanungZeilen();
// The command a row (1 to 7) or an anchor opens; empty for anything else.
QString PlanungBefehl(int id);
QString PlanungBefehlVonAnker(const QString& anker);

class TFormPlanungUebersicht : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormPlanungUebersicht(QWidget* parent = nullptr);
    ~TFormPlanungUebersicht() override;

    void ShowPage(int param);
    void RefreshEX() {}
    void ArbeitsbereichGenerieren();
    bool OnAnchor(const QString& name);
    // The page's own message with the row's ID: opens its tool.
    void WMOeffnen(int id);
    QStringList Anker() const { return m_anker; }

    QWidget* PanelForm = nullptr;
    QTableView* tblPlanungen = nullptr;
    QStandardItemModel* mdPlanung = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int AktuelleID() const;
    QStringList m_anker;
};

TFormPlanungUebersicht* FormPlanungUebersicht();

namespace frmPlanungUebersicht {
QWidget* generateForm();
void destroyForm();
void showForm(int param);
} // namespace frmPlanungUebersicht

// The command "mPlanungUebersicht".
void InstallPlanungUebersicht();
bool PlanungUebersichtInstalliert();

} // namespace px::planning
