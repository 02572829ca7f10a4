#pragma once
// "Restschuld am": the residual debt and the totals paid up to a date, on a copy of the engine the
// window keeps for itself; and the event work list, a diagnostic listing of an engine's events.
#include "financing/engine/uHypo.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QLabel;

namespace px {

namespace controls {
class TNewDateTimePicker;
}
class TPlanRaster;

struct TRestschuldWerte {
    double Rest = 0;
    double Zahlung = 0;
    double Zinsen = 0; // with the commitment interest
    double Tilgung = 0;
};
// The figures for a 30/360 day.
TRestschuldWerte RestschuldWerte(THypo& engine, std::int32_t day);

class TRestSchuldam : public QDialog {
    Q_OBJECT
public:
    explicit TRestSchuldam(QWidget* parent = nullptr);
    ~TRestSchuldam() override;
    // Takes a copy of the engine and shows the figures at the date.
    void Zeige(const THypo& engine, double date);
    void RSDateChange();

    controls::TNewDateTimePicker* RSDate = nullptr;
    QLabel* LRest = nullptr;
    QLabel* LZahlung = nullptr;
    QLabel* LZinsen = nullptr;
    QLabel* LTilgung = nullptr;

protected:
    void changeEvent(QEvent* e) override;

private:
    std::unique_ptr<THypo> m_hypo;
};

// Opens (or reuses) the one residual-debt window for a copy of the engine; nothing when the engine
// has no plan rows. The window stays usable beside the modal window that opened it (its parent).
void ShowRestschuldAm(const THypo& engine, double date, QWidget* parent = nullptr);
// The open window, nil when none.
TRestSchuldam* RestschuldFenster();
void CloseRestschuldAm();

// Names of the stored event codes, "?" for others.
QString WorkLstCodeName(int code);
// "12 mon." ... "1 mon." by payments a year, "?" otherwise.
QString WorkLstIntervall(int perYear);
// The engine's parameters as caption and value.
std::vector<std::pair<QString, QString>> WorkLstParameter(const THypo& engine);
// One row per stored event.
void FillWorkLst(const THypo& engine, TPlanRaster& grid);
// The diagnostic dialog; false when closed (its only button cancels).
bool ExecShowWorkLst(const THypo& engine, QWidget* parent = nullptr);

} // namespace px
