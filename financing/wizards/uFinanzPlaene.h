#pragma once
// The financing plans of a property and the blocks of a plan without widgets: the overview's list,
// new, copy and delete; the blocks list with its sums, replacing and deleting a block with its
// payoff and account links, the courses, and the figures the blocks frame derives from the property.
#include "data/financing/uDBModule.h"
#include "financing/engine/uKreditObjects.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace px {

struct TFPlanEintrag {
    int Index = -1;
    QString Name;
    double Fremdkapital = 0;
};

// A property (financing object) with its person, as the overview offers it.
struct TObjektEintrag {
    int Objekt = -1;
    int User = -1;
    QString Name;
};

struct TBausteinEintrag {
    int DBIndex = -1;
    QString Typ;
    QString Name;
    double Betrag = 0;
    double Von = 0;
    int AbloeseDBIndex = -1;
    bool Abloesung = false;
};

// The load code of a "Typ" text of the block lists; nothing for any other text.
std::optional<int> BausteinCode(const QString& typ);
// The loan-account link type of a "Typ" text; -1 for any other text.
int BausteinLinkTyp(const QString& typ);
// Blocks kept in table Hypoth: the only ones a payoff link can point at.
bool IstHypothTyp(const QString& typ);

class TFinanzPlaene {
public:
    TFinanzPlaene(data::financing::TDBMod& mod, IKreditSpeicher& speicher) : m_mod(mod), m_speicher(speicher) {}

    std::vector<TFPlanEintrag> Plaene(int objekt) const;
    // The properties of all persons, named "property (first name name)"; the block templates'
    // property only when there is no other.
    std::vector<TObjektEintrag> Objekte() const;
    // The property the overview starts on: the given one when it is offered, else the first offered;
    // -1 when there is none.
    int StartObjekt(int aktuell) const;
    // A plan "Neuer Finanzplan" under the property, made current; -1 when it could not be stored.
    int PlanNeu(int objekt);
    // False when the data module refused (a sample plan); the current plan is reset only on success.
    bool PlanLoeschen(int plan);
    // The plan with its equity and every block of the six kinds, in one transaction; -1 (and nothing
    // left behind) when any step fails. The current plan stays as it was.
    int PlanKopieren(int quelle, const QString& name);

    std::vector<TBausteinEintrag> Bausteine(int plan) const;
    // Blocks paid out up to the date (the property's purchase or building).
    double FinanzSumme(int plan, double bisDatum) const;
    std::unique_ptr<TKreditBase> Laden(const TBausteinEintrag& e);
    // The edited block stored as new rows and the old ones deleted in one transaction; payoff links
    // to a mortgage-table block follow to the new index (or are cleared when it is no longer
    // interest-only). The new index, or -1 with nothing changed.
    int BausteinErsetzen(const TBausteinEintrag& alt, TKreditBase& neu);
    // Deletes the block; loan accounts lose their link to it, payoff links to it are cleared
    // (mortgage-table blocks only: the other tables count their indices separately).
    void BausteinLoeschen(int plan, const TBausteinEintrag& e);
    // The engines of every block (copies), as the plan's course shows them.
    std::unique_ptr<TFPlan> PlanVerlauf(int plan, const QString& name);

    // The block frame's figures from the property.
    static double ObjektPreis(const THausObject& haus);
    static double BenoetigtAm(const THausObject& haus);
    static double Leihgrenze(const THausObject& haus, double leihGrenzeProzent);
    static double DefaultBetrag(double rest, double leihgrenze) { return std::min(std::max(rest, 0.0), leihgrenze); }

    // Tests put a fault here to stop a copy half-way.
    std::function<void(int kopiert)> NachBaustein;

private:
    data::financing::TDBMod& m_mod;
    IKreditSpeicher& m_speicher;
};

} // namespace px
