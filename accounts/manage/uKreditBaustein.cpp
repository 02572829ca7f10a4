/*
 * Lets the user edit one loan block of a financing plan and stores the result. The block is
 * loaded, handed to an editor supplied by the shell, and then replaced by deleting the old rows
 * and saving the new ones in one transaction. The link to the accounts is held back during that
 * and passed on after the commit. A return value of -1 covers cancelling, unsupported kinds and
 * errors alike.
 */
#include "accounts/manage/uKreditBaustein.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "data/financing/uDBModule.h"
#include "data/financing/uFinanzDb.h"
#include "financing/store/uKreditSpeicher.h"
#include "shell/main/uMainCommands.h"

#include <QScopeGuard>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <stdexcept>

namespace px::accounts {

namespace {

// The -1 for other kinds is what both the editable check and the edit itself rely on.
int LadeCodeFuer(int typ)
{
    switch (typ) {
    case 0: return KreditLadeCode::HypoFest;
    case 1: return KreditLadeCode::HypoVariabel;
    case 2: return KreditLadeCode::Tilgung;
    default: return -1;
    }
}

} // namespace

bool KreditBausteinEditierbar(int typ) { return LadeCodeFuer(typ) >= 0; }

int BearbeiteKreditBaustein(int plan, int index, int typ)
{
    const int code = LadeCodeFuer(typ);
    if (code < 0 || index < 0)
        return -1;
    // Fixed and variable loans share one editor; only the repayment kind has its own.
    const auto& editor = code == KreditLadeCode::Tilgung ? shell::ShellDienste().ExecHypoTilgung : shell::ShellDienste().ExecHypoDarlehenVar;
    if (!editor) {
        MsgBox(QStringLiteral("Die Bearbeitung von Kreditbausteinen ist in dieser Programmversion nicht verfügbar."), mtInformation, mbOk);
        return -1;
    }
    data::financing::TDBMod& mod = data::financing::DBMod();
    try {
        if (mod.OpenFailed || !mod.LocateFPlan(plan))
            throw std::runtime_error("plan not found");
        financing::TKreditSpeicher speicher(mod);
        std::unique_ptr<TKreditBase> geladen = speicher.LoadKreditObject(index, code);
        auto* hypo = dynamic_cast<TKreditHypoObject*>(geladen.get());
        if (!hypo)
            throw std::runtime_error("block not found");
        // Ownership moves only after the cast has succeeded; until then geladen still frees the
        // object if an exception is thrown.
        geladen.release();
        std::unique_ptr<TKreditHypoObject> block(hypo);
        // The lending limit belongs to the plan's property pages; here none is imposed.
        if (!editor(block, true, false, 0) || !block)
            return -1;
        block->Index = index;
        // The accounts live on another connection: their links follow only after the block's rows
        // are committed, or that connection would wait on this transaction's lock.
        data::financing::TKreditVerknuepfung verknuepfen = std::exchange(mod.KreditVerknuepfung, {});
        // Restores the callback on exceptions too. Otherwise mod would keep a lambda that refers
        // to the local link after this function has ended.
        const auto zurueck = qScopeGuard([&] { mod.KreditVerknuepfung = verknuepfen; });
        std::optional<std::array<int, 6>> link;
        mod.KreditVerknuepfung = [&](int a, int b, int c, int d, int e, int f) { link = std::array<int, 6>{a, b, c, d, e, f}; };
        int neu = -1;
        {
            data::financing::TFinanzTransaction t(mod.Db());
            // Deleting and saving share the transaction, so a failed save keeps the old block.
            mod.DeleteHypoth(index);
            // None of these kinds is interest-only, so no block pays off the new one.
            mod.ReplaceAbloeseDBIndex(index, -1);
            neu = speicher.SaveKreditObject(code, *block);
            if (neu < 0)
                throw std::runtime_error("block not saved");
            t.Commit();
        }
        // Put back before the held link is delivered, so the real callback is already in place
        // during that call.
        mod.KreditVerknuepfung = verknuepfen;
        if (link && verknuepfen)
            verknuepfen((*link)[0], (*link)[1], (*link)[2], (*link)[3], (*link)[4], (*link)[5]);
        mod.RefreshTables();
        // The index given by the save, which callers should use instead of the one they passed in.
        return neu;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("BearbeiteKreditBaustein"));
        MsgBox(QStringLiteral("Der Kreditbaustein konnte nicht bearbeitet werden: ") + QString::fromUtf8(e.what()), mtError, mbOk);
        return -1;
    }
}

} // namespace px::accounts
