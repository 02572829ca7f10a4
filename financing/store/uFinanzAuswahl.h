#pragma once
// The financing data module's current person and property as objects (its AktUser and AktHaus):
// loaded whenever the module makes a person or property current, freed when it closes its file,
// and written back through the block storage.
#include "data/financing/uDBModule.h"
#include "financing/engine/uKreditObjects.h"

namespace px::financing {

// Null while no person (property) is current or its row is gone.
TUserObject* AktUser();
THausObject* AktHaus();

// What the module's selection hook does: reloads the objects the bits name (TDBMod::kAuswahl*),
// and any whose key no longer matches the module's current one; 0 frees both.
void LadeAuswahl(data::financing::TDBMod& mod, int changed);
// Writes the current objects back to their rows; false when there is none or its row is gone.
bool SaveAktUser(data::financing::TDBMod& mod);
bool SaveAktHaus(data::financing::TDBMod& mod);

} // namespace px::financing
