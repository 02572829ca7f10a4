#include "platform/CoreDumps.h"
#include "quickentry/frmBSEMain.h"

int main(int argc, char** argv)
{
    // The program opens the main program's data file with its password.
    px::platform::disableCoreDumps();
    return px::quickentry::RunPXBSE(argc, argv);
}
