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

    std::unique_ptr<TUserObject> LoadUserObject(int userIndex);
    std::unique_ptr<THausObject> LoadHausObject(int objectIndex);

private:
    data::financing::TDBMod& m_mod;
};

} // namespace px::financing
