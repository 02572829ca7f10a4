#pragma once
// The tax-preview calls of the start page and the dispatcher: the income-tax library is loaded by
// file name for one call and freed again, so a missing or broken library costs nothing but the figure.
#include <QString>

namespace px::shell {

// The household figures the estimate needs (whole euros as the library takes them).
struct TSteuerEingaben {
    int Familienstand = 1;            // 1 single, 2 married (joint assessment)
    double GeburtstagStpfl = 25689.0; // day number
    double GeburtstagEhepartner = 0;
    int KinderUnter18 = 0;
    bool SVPflichtigStpfl = true;
    bool SVPflichtigEhepartner = false;
    int BruttolohnStpfl = 0;
    int BruttolohnEhepartner = 0;
    int WerbungskostenStpfl = 0;
    int WerbungskostenEhepartner = 0;
    int KapitalertraegeStpfl = 0;
    int SonstigeEinkuenfteStpfl = 0;
    double Vorauszahlungen = 0; // withheld wage tax and prepayments

    bool HatEinkuenfte() const
    {
        return BruttolohnStpfl != 0 || BruttolohnEhepartner != 0 || KapitalertraegeStpfl != 0 ||
               SonstigeEinkuenfteStpfl != 0;
    }
};

// The library's file name in the program folder (suffix left to the loader).
QString DefaultSteuerLibrary();

// Results: 1 computed (betrag2 = expected refund, negative a back payment; betrag1 = the tax due),
// 0 no income entered yet, -1 library file missing, -2 not loadable or export missing, -3 the library
// could not compute (fehler then holds its reason). The outputs are 0 unless the result is 1.
int RunSteuerCalcEx(const QString& libraryPath, int steuerJahr, const TSteuerEingaben& eingaben, double& betrag1,
                    double& betrag2, QString* fehler = nullptr);

} // namespace px::shell
