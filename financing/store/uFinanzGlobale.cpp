/*
 * Connects the financing data module with the loan engine and with the current person and
 * property. InstallFinanzGlobale only registers callbacks, so nothing is copied until the module
 * or the engine calls them. One pair of them carries the settings both ways, from the module's row
 * to the engine after reading and back before writing.
 */
#include "financing/store/uFinanzGlobale.h"

#include "data/financing/uDBModule.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uFinanzAuswahl.h"

namespace px::financing {

using data::financing::TDBMod;

void InstallFinanzGlobale()
{
    SetFinanzSettingsQuelle([] { data::financing::DBModOeffnen(); });
    TDBMod::AuswahlGeaendert() = [](TDBMod& mod, int changed) { LadeAuswahl(mod, changed); };
    // Copies the settings field by field. A new setting has to be added here and in the opposite
    // copy below, otherwise it is lost in one direction.
    TDBMod::GlobaleGeladen() = [](TDBMod& mod) {
        const TDBMod::TGlobale& g = mod.Globale;
        TFinanzSettings& s = FinanzSettings();
        s.GlobalPAngV = g.PAngV;
        s.GlobalAIBD365 = g.AIBD365;
        s.GlobalNoTeilAusz = g.NoTeilAusz;
        s.GlobalBarZins = g.BarZins;
        s.GlobalZinsNachFest = g.ZinsNachFest;
        s.GlobalCurrency = g.Currency;
        s.GlobalLeihwert = g.Leihwert;
        s.GlobalLeihGrenze = g.LeihGrenze;
        s.GlobalEUKurs = g.EUKurs;
        s.GlobalRateRestschuld = g.RateRestschuld;
        s.GlobalRundung = g.Rundung;
    };
    TDBMod::GlobaleSpeichern() = [](TDBMod& mod) {
        const TFinanzSettings& s = FinanzSettings();
        TDBMod::TGlobale& g = mod.Globale;
        g.PAngV = s.GlobalPAngV;
        g.AIBD365 = s.GlobalAIBD365;
        g.NoTeilAusz = s.GlobalNoTeilAusz;
        g.BarZins = s.GlobalBarZins;
        g.ZinsNachFest = s.GlobalZinsNachFest;
        g.Currency = s.GlobalCurrency;
        g.Leihwert = s.GlobalLeihwert;
        g.LeihGrenze = s.GlobalLeihGrenze;
        g.EUKurs = s.GlobalEUKurs;
        g.RateRestschuld = s.GlobalRateRestschuld;
        g.Rundung = s.GlobalRundung;
        // The factor follows the settings just copied: a Currency other than 0 with a rate of
        // 1.95583 gives 1.95583. Without a positive rate it falls back to 1.0, because the block
        // storage divides by it.
        mod.Waehrungsfaktor = g.Currency != 0 && g.EUKurs > 0 ? g.EUKurs : 1.0;
    };
}

} // namespace px::financing
