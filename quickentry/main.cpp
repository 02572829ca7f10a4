#include "quickentry/frmBSEMain.h"

int main(int argc, char** argv) { return px::quickentry::RunPXBSE(argc, argv); }
