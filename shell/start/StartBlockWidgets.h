#pragma once
// The start page's block contents built on the widget-free block models, and what their clicks,
// links and settings pictures run.
#include "shell/commands/uProgrammbefehle.h"
#include "shell/start/StartBlocks.h"

#include <QDialog>
#include <functional>

class QChartView;
class QImage;
class QTreeWidget;
class QWidget;

namespace px::shell {

// Registers a content factory for every block kind (accounts, points, due payments, evaluation,
// calendar, tax preview, info centre, budget) and the commands the blocks bring.
void RegisterStartBlockContents();
// The dispatcher's tax-preview command ("mSteuerVorschau").
void RegisterStartBlockCommands();

// Runs a command of the dispatcher by its component name; a page this build lacks says so.
TCommandResult StartBlockBefehl(const QString& befehl);
// Runs a page action of the main window after the current event; without the page, the dispatcher
// command that stands for it.
void StartBlockSeite(const QString& aktion, int param, const QString& ersatzBefehl);
// A command of the start page ("mKontoBearbeiten", "mDTOpen", ...).
void StartseitenBefehl(const QString& anker);

// Online jobs of an account row (queries, money card); installed by the online part. Without it the
// click says the function is not available.
using TStartOnlineJob = std::function<void(TKontoKlick klick, int kontoId)>;
void SetStartOnlineJobs(TStartOnlineJob job);
// What a click on an account row's cell does (also the selected account of the start page).
void KontoKlick(const TKontoZeile& zeile, const QString& spalte);

// The chart as a picture, as the PDF export writes it.
QImage AuswertungBild(QChartView* view);
// The chart of an evaluation block (bars, pie or lines); a click runs `klick`.
QChartView* AuswertungChart(const TAuswertungBlock& block, QWidget* parent, std::function<void()> klick = {});

// "Budget beobachten": the categories the budget block watches.
class TFormKategorieAuswahlBudget : public QDialog {
    Q_OBJECT
public:
    explicit TFormKategorieAuswahlBudget(QWidget* parent = nullptr);
    QTreeWidget* Liste = nullptr;
    // Writes the ticks: a ticked category keeps its mode or starts as expense limit, others stop.
    void Fertigstellen();
};

} // namespace px::shell
