#include "services/netbanklite/NblDBus.h"

int main(int argc, char** argv) { return px::services::nbl::RunNblHost(argc, argv); }
