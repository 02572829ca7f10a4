#pragma once
// The tariff comparison without widgets: for one input set every insurance tariff of the five
// product types, then the bank and fund savings plans, each computed by the pension calculator into
// one row. A run cannot be re-entered; a change during a run marks a restart and ends it early.
#include "household/pension/uAVProxy.h"

#include <QString>
#include <functional>
#include <vector>

namespace px::household::rente {

struct TVergleichszeile {
    QString Anbieter;
    int AnbieterID = 0;
    QString Art, Tarif;
    int TarifID = 0, StrategieID = 0, FondsID = 0;
    QString Strategie;
    int ProduktArt = 9999;
    int BanksparplanID = 0, FondssparplanID = 0;
    bool HatWerte = false;
    double Rente_garantiert = 0, Rente_prognose_1Jahr = 0, Rente_prognose_20Jahr = 0;
    double Kapital_garantiert = 0, Kapital_prognose = 0, Rendite_Eigenbeitrag = 0, Rendite_Gesamtbeitrag = 0;
    QString Fehlertext;
    int RowNumber = 0;
};

class TTarifvergleich {
public:
    explicit TTarifvergleich(TAVProxy& av) : m_av(av) {}

    bool InaktiveAusblenden = false;
    bool Debug = false;
    // Called after each tariff: the page lets the user work on (and may ask for a restart).
    std::function<void()> Zwischendurch;

    // Computes the comparison; false when a run was already under way (a restart is marked) or this
    // run ended early for a restart. Errors other than a tariff's calculation error end the run and
    // are passed on; later runs stay possible.
    bool Berechne(const TEingaben& eingaben);
    void Neustart() { m_neustart = true; }
    bool Laeuft() const { return m_laeuft; }
    bool NeustartVorgemerkt() const { return m_neustart; }
    // Takes the pending restart (the page's timer starts the next run).
    bool NimmNeustart();

    const std::vector<TVergleichszeile>& Zeilen() const { return m_zeilen; }
    int Gesamt() const { return m_gesamt; }
    int Fehler() const { return m_fehler; }
    // Runs started so far (a run refused for re-entry does not count).
    int Laeufe() const { return m_laeufe; }
    // After a run with calculation errors the first hint is due.
    bool HinweisFaellig() const { return m_fehler > 0 && !m_neustart; }

private:
    TAVProxy& m_av;
    std::vector<TVergleichszeile> m_zeilen;
    int m_gesamt = 0, m_fehler = 0, m_laeufe = 0;
    bool m_laeuft = false, m_neustart = false;
};

// The product type's short name in the comparison.
QString ArtText(int produktArt);
// An address from the calculator as the page opens it: web addresses only as http(s), mail only as
// mailto; empty when it is neither.
QString SichereAdresse(const QString& adresse, bool mail);

} // namespace px::household::rente
