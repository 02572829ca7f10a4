#pragma once
// Loan building blocks as rows of the financing tables and back, persons and properties read into
// their objects: the storage the block objects expect, over the financing data module.
#include "data/financing/uDBModule.h"
#include "financing/engine/uKreditObjects.h"

#include <memory>

namespace px::financing {

// The account link type (KreditTyp) of a load code; -1 for codes above 7.
int KreditLinkTyp(int loadCode);

class TKreditSpeicher : public IKreditSpeicher {
public:
    explicit TKreditSpeicher(data::financing::TDBMod& mod) : m_mod(mod) {}

    std::unique_ptr<TKreditBase> LoadKreditObject(std::int32_t index, int loadCode) override;
    // Adds the block to the module's current plan (AktFPlanIndex) in one transaction: a failure
    // leaves no part of it. Loan accounts linked to the block's old index follow to the new one.
    std::int32_t SaveKreditObject(int loadCode, TKreditBase& block) override;
    // Link type, current plan, the block's stored index before saving.
    void GetKreditLinkKeys(int loadCode, const TKreditBase& block, int& typ, int& plan, int& index) const;

    // Values of a block linked to a loan account (link type 0..5, part 0..3 selects the schedule).
    double GetKreditStandAm(int plan, int index, double date, int typ);
    bool GetKreditPlanWerte(int plan, int index, double date, int typ, double& tilgung, double& zins, double& rate, int part)
    {
        return GetKreditRatenWerte(plan, index, date, typ, tilgung, zins, rate, part, false);
    }
    // The same, limited to instalment rows when asked.
    bool GetKreditRatenWerte(int plan, int index, double date, int typ, double& tilgung, double& zins, double& rate, int part, bool nurRaten);

    // The display rows of the block's schedule on its first payment day after the date (rows whose
    // amounts are all 0 left out); empty when there is none.
    std::vector<TPlanZeile> GetKreditPlanZeilen(int plan, int index, int typ, int part, double date);
    // Every schedule of a linked block (loan, second amount, pre-financing loan), computed over the
    // months; empty when the block cannot be loaded.
    std::vector<std::shared_ptr<THypo>> GetKreditPlaene(int plan, int index, int typ, int monate);

    // The person or property with all its lists; nullptr when no row has the key.
    std::unique_ptr<TUserObject> LoadUserObject(int userIndex);
    std::unique_ptr<THausObject> LoadHausObject(int objectIndex);
    // Writes the object back in one transaction: its row, and each list by position (stored rows
    // keep their keys, rows beyond the list are deleted; children past the eleventh, which the
    // object never holds, are kept). False when no row has the object's key.
    bool SaveUserObject(const TUserObject& user);
    bool SaveHausObject(const THausObject& haus);

private:
    std::unique_ptr<TKreditBase> LoadLinked(int plan, int index, int typ);
    static std::shared_ptr<THypo> Schedule(TKreditBase& block, int typ, int part);

    data::financing::TDBMod& m_mod;
};

} // namespace px::financing
