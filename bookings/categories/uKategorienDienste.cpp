/*
 * Holds the one shared set of dialog callbacks, which starts out empty, and calls the new-category
 * dialog through it, with a message and 0 when none is installed.
 */
#include "bookings/categories/uKategorienDienste.h"

#include "base/MsgBox.h"
#include "shell/commands/uProgrammbefehle.h"

namespace px::bookings {

TKategorienDienste& KategorienDienste()
{
    static TKategorienDienste d;
    return d;
}

int RunKatNeu(int baum, bool alsKategorie, int parent, const QString& name)
{
    if (!KategorienDienste().KatNeu) {
        MsgBox(shell::kNichtVerfuegbar + QStringLiteral("Neue Kategorie"), mtInformation, mbOk);
        return 0;
    }
    return KategorienDienste().KatNeu(baum, alsKategorie, parent, name);
}

} // namespace px::bookings
