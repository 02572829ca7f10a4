/*
 * Finds the income-tax library, loads it for a single estimate and frees it again. RunSteuerCalcEx
 * checks the file, resolves the two exports it needs, passes the fields of TSteuerEingaben on by
 * position and turns the returned number into a result code and amounts. Whatever it needs from
 * the library, the error text included, must be copied before the unload.
 */
#include "shell/checks/TaxPreview.h"

#include "base/ProgramPaths.h"
#include "taxcalc/Steuerberech.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cmath>
#include <string>

namespace px::shell {

namespace {

// Accepts the name as given or with .so added, since callers may leave the suffix to QLibrary.
bool LibraryFileExists(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".so"));
}

} // namespace

QString DefaultSteuerLibrary()
{
    // Beside the program, else where an installation (lib/pennox) or the build tree (lib) keeps
    // the loadable libraries.
    const QString exe = GetExePath();
    const QString candidates[] = {exe + QStringLiteral("taxcalc"), exe + QStringLiteral("../lib/pennox/taxcalc"),
                                  exe + QStringLiteral("../lib/taxcalc")};
    // The first hit wins, so a library beside the program goes before an installed one. With no
    // hit the first candidate is returned anyway, and RunSteuerCalcEx then reports -1 for it.
    for (const QString& c : candidates)
        if (LibraryFileExists(c))
            return QDir::cleanPath(c);
    return candidates[0];
}

int RunSteuerCalcEx(const QString& libraryPath, int steuerJahr, const TSteuerEingaben& in, double& betrag1,
                    double& betrag2, QString* fehler)
{
    betrag1 = 0;
    betrag2 = 0;
    if (fehler)
        fehler->clear();
    const QString path = libraryPath.isEmpty() ? DefaultSteuerLibrary() : libraryPath;
    if (!LibraryFileExists(path))
        return -1;
    QLibrary lib(path);
    if (!lib.load())
        return -2;
    const auto calc = reinterpret_cast<TSteuerberech>(lib.resolve("Steuerberech"));
    const auto errorText = reinterpret_cast<TSteuerberechFehlertext>(lib.resolve("SteuerberechFehlertext"));
    // Both exports are required up front, so a failed calculation can be sure of its error text.
    if (!calc || !errorText) {
        lib.unload();
        return -2;
    }
    int result = 0;
    if (in.HatEinkuenfte()) {
        // Arguments go by position and must keep the order of TSteuerberech; many share a type, so
        // a swap would still compile. The literal zeros fill parameters that TSteuerEingaben has
        // no field for.
        const double refund =
            calc(in.Familienstand, in.HaushaltOhneHilfe, in.GeburtstagStpfl, in.GeburtstagEhepartner, in.KiStSatzStpfl,
                 in.KiStSatzEhepartner, in.KinderUnter18, in.KinderInAusbildung, in.KinderUeber18Andere, in.AltersrenteStpfl,
                 in.AltersrenteEhepartner, in.SVPflichtigStpfl, in.SVPflichtigEhepartner, in.AltersvorsorgeStpfl,
                 in.AltersvorsorgeEhepartner, in.BruttolohnStpfl, in.BruttolohnEhepartner, in.WerbungskostenStpfl,
                 in.WerbungskostenEhepartner, in.KapitalertraegeStpfl, 0, in.AusgabenKapitalStpfl, 0,
                 in.SonstigeEinkuenfteStpfl, 0, in.AgBUnbeschraenkt, in.AgBZumutbar, in.Parteispenden, 0, 0,
                 in.Pflegeversicherung, in.RiesterBeitraege, in.RiesterZulage, in.VersicherungMitKapitalwahl,
                 in.VersicherungOhneKapitalwahl, in.Schulgeld, in.SonderausgabenUnbeschraenkt, in.Progressionsvorbehalt,
                 in.Vorauszahlungen, steuerJahr, in.RuerupBeitraege, in.KVSteuerfreiStpfl, in.KVSteuerfreiEhepartner,
                 in.ArbeitgeberbeitraegeRV);
        // The library reports failure as NaN, which compares unequal to everything and so needs
        // isnan.
        if (std::isnan(refund)) {
            result = -3;
            if (fehler) {
                // The first call, without a buffer, asks for the length; the second fills the
                // buffer, and its return value trims the spare character.
                std::string text(size_t(errorText(nullptr, 0)) + 1, '\0');
                text.resize(size_t(errorText(text.data(), std::int32_t(text.size()))));
                *fehler = QString::fromStdString(text);
            }
        } else {
            result = 1;
            betrag2 = refund;
            // Payments less refund leave the tax itself: 6000 paid and 600 back mean 5400 due.
            betrag1 = in.Vorauszahlungen - refund;
        }
    }
    lib.unload();
    return result;
}

} // namespace px::shell
