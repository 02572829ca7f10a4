#include "bookings/uBookingsInstall.h"

#include "bookings/categories/frmKategorien.h"
#include "shell/commands/uProgrammbefehle.h"

namespace px::bookings {

void InstallBookings()
{
    shell::TProgrammbefehle& d = shell::TProgrammbefehle::Instance();
    // The bar button and "mKategorienuebersicht" (its alias) show the standard tree.
    d.RegisterCommand(QStringLiteral("btnKategorien"), [] {
        frmKategorien::generateForm();
        frmKategorien::showForm(1);
    });
}

} // namespace px::bookings
