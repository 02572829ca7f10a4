#pragma once
// Evaluation views that come with later parts of the program, filled by their owners in the
// composition root. An empty one means the view is not there: the caller says so.
#include <functional>

class QWidget;

namespace px::reports {

class TFrameAuswertung;

struct TAuswertungsDienste {
    // The special views of report types 20 to 28 (asset overview, payment lists, comparisons,
    // closings), built into the frame's upper area.
    std::function<void(TFrameAuswertung* frame, QWidget* bereich, int berichtId, int typ)> Sonderansicht;
    // The evaluation selection page of a group (1 to 9) that the work area links to.
    std::function<void(int gruppe)> AuswertungsAuswahl;
    // The vehicle and the utility-cost evaluations.
    std::function<void()> FahrzeugAuswertung;
    std::function<void()> WohnnebenkostenAuswertung;
    // The period choice dialog (planning): mode 0 to 11 and the dates; true after OK with the new ones.
    std::function<bool(int& modus, double& von, double& bis)> AuswahlZeitraum;
};
TAuswertungsDienste& AuswertungsDienste();

} // namespace px::reports
