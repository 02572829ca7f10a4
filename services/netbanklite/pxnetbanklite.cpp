#include "platform/CoreDumps.h"
#include "services/netbanklite/NblDBus.h"

int main(int argc, char** argv)
{
    // PINs and contact data of the banking layer pass through the host.
    px::platform::disableCoreDumps();
    return px::services::nbl::RunNblHost(argc, argv);
}
