#pragma once
// The tax preview library "taxview" bound for one call: loaded by file name from the library folder,
// its export found by name, called once and unloaded. The program installs these as the shell's
// services RunSteuerCalcEx, RunSteuerShowEx, RunSteuerJahrbereich and RunSteuerJahre.
#include <QList>
#include <QString>

class QWidget;

namespace px::shell {

// The library's file in the program's library folder (an empty library path means this one).
QString DefaultTaxviewLibrary();
// The open database as the library takes it: folder + name + ".pxd".
QString SteuerDatenbankPfad();

// The export's result (1 computed, -4 nothing to compute, -2 its error), or -1 without the file, -2
// when it does not load or lacks the export, -3 on a failure inside. The outputs are cleared first.
int LadeSteuerCalcEx(const QString& libraryPath, int steuerJahr, double& betrag1, double& betrag2);
// The window with owner as its owner (null: none); jahr gets the year shown.
int LadeSteuerShowEx(const QString& libraryPath, QWidget* owner, double& betrag1, int& jahr, double& betrag2);
// The tax years the library computes (1, von and bis written), -4 when it computes none, or the
// loader's codes as above.
int LadeSteuerJahrbereich(const QString& libraryPath, int& von, int& bis);
// The tax years the open database keeps, newest first (the number of years, 0 for none), or the
// loader's codes as above.
int LadeSteuerJahre(const QString& libraryPath, QList<int>& jahre);

} // namespace px::shell
