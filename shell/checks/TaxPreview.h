#pragma once
// The tax-preview calls of the start page and the dispatcher: the income-tax library is loaded by
// file name for one call and freed again, so a missing or broken library costs nothing but the figure.
#include <QString>

namespace px::shell {

// The arguments of one estimate as the income-tax library takes them (amounts in whole euros
// unless a double).
struct TSteuerEingaben {
    int Familienstand = 1; // 1 single, 2 married (joint assessment), 3 widowed in the previous year
    bool HaushaltOhneHilfe = false;
    double GeburtstagStpfl = 25689.0; // day number
    double GeburtstagEhepartner = 0;
    int KiStSatzStpfl = 0, KiStSatzEhepartner = 0;
    int KinderUnter18 = 0, KinderInAusbildung = 0, KinderUeber18Andere = 0; // children x 10
    bool AltersrenteStpfl = false, AltersrenteEhepartner = false;
    bool SVPflichtigStpfl = true;
    bool SVPflichtigEhepartner = false;
    bool AltersvorsorgeStpfl = false, AltersvorsorgeEhepartner = false;
    int BruttolohnStpfl = 0;
    int BruttolohnEhepartner = 0;
    int WerbungskostenStpfl = 0;
    int WerbungskostenEhepartner = 0;
    int KapitalertraegeStpfl = 0;
    int AusgabenKapitalStpfl = 0;
    int SonstigeEinkuenfteStpfl = 0;
    int AgBUnbeschraenkt = 0, AgBZumutbar = 0, Parteispenden = 0, Pflegeversicherung = 0;
    int RiesterBeitraege = 0, RiesterZulage = 0, VersicherungMitKapitalwahl = 0, VersicherungOhneKapitalwahl = 0;
    int Schulgeld = 0, SonderausgabenUnbeschraenkt = 0, Progressionsvorbehalt = 0;
    double Vorauszahlungen = 0; // withheld wage tax and prepayments
    double RuerupBeitraege = 0;
    bool KVSteuerfreiStpfl = false, KVSteuerfreiEhepartner = false;
    double ArbeitgeberbeitraegeRV = 0;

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
