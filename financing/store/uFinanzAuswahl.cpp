/*
 * Holds the current person and property as objects for the whole program. LadeAuswahl replaces
 * them when the module's selection changes, AktUser and AktHaus hand them out after making sure
 * the module is open, and the two save functions write them back through TKreditSpeicher.
 */
#include "financing/store/uFinanzAuswahl.h"

#include "financing/store/uKreditSpeicher.h"

#include <memory>

namespace px::financing {

using data::financing::TDBMod;

namespace {

struct TAuswahl {
    std::unique_ptr<TUserObject> user;
    std::unique_ptr<THausObject> haus;
};

// The holder owns the objects. Pointers from AktUser and AktHaus become invalid when LadeAuswahl
// reloads or frees the object, so callers should fetch them again after a change of selection.
TAuswahl& auswahl()
{
    static TAuswahl a;
    return a;
}

} // namespace

// The module loads them when it opens its waiting file.
TUserObject* AktUser()
{
    data::financing::DBModOeffnen();
    return auswahl().user.get();
}
THausObject* AktHaus()
{
    data::financing::DBModOeffnen();
    return auswahl().haus.get();
}

void LadeAuswahl(TDBMod& mod, int changed)
{
    // Uses the holder directly, since AktUser and AktHaus would ask for the module to be opened
    // again.
    TAuswahl& a = auswahl();
    if (changed == 0) {
        a.user.reset();
        a.haus.reset();
        return;
    }
    TKreditSpeicher store(mod);
    // Locating a property or plan of another person makes that person current as well.
    if ((changed & TDBMod::kAuswahlPerson) || !a.user || a.user->UserIndex != mod.AktUserIndex)
        a.user = store.LoadUserObject(mod.AktUserIndex);
    // An index of -1 means that no property is current. The object is also loaded when none is
    // held although the module has a current one.
    if ((changed & TDBMod::kAuswahlObjekt) || (a.haus && a.haus->ObjectIndex != mod.AktObjectIndex) || (!a.haus && mod.AktObjectIndex != -1))
        a.haus = mod.AktObjectIndex == -1 ? nullptr : store.LoadHausObject(mod.AktObjectIndex);
}

bool SaveAktUser(TDBMod& mod)
{
    return AktUser() && TKreditSpeicher(mod).SaveUserObject(*AktUser());
}

bool SaveAktHaus(TDBMod& mod)
{
    return AktHaus() && TKreditSpeicher(mod).SaveHausObject(*AktHaus());
}

} // namespace px::financing
