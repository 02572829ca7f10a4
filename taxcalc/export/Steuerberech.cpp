// The exports of the shared library "taxcalc". Only these three names are visible.
#include "taxcalc/Steuerberech.h"

#include "taxcalc/CallBerePX.h"
#include "taxcalc/uEStBerechnung.h"

#include <QByteArray>

#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>

namespace {

using namespace px::taxcalc;

struct Library {
    std::mutex lock;
    std::unique_ptr<TBerechPX> calc;  // the one calculation object, kept between calls
};

Library& library()
{
    static Library lib;
    return lib;
}

// UTF-8 text of the error of this thread's last call: a caller never reads another thread's error.
QByteArray& lastError()
{
    thread_local QByteArray error;
    return error;
}

} // namespace

extern "C" double Steuerberech(
    std::int32_t Familienstand, std::uint8_t HaushaltOhneHilfe, double GeburtstagStpfl, double GeburtstagEhepartner,
    std::int32_t KiStSatzStpfl, std::int32_t KiStSatzEhepartner, std::int32_t KinderUnter18,
    std::int32_t KinderInAusbildung, std::int32_t KinderUeber18Andere, std::uint8_t AltersrenteStpfl,
    std::uint8_t AltersrenteEhepartner, std::uint8_t SVPflichtigStpfl, std::uint8_t SVPflichtigEhepartner,
    std::uint8_t AltersvorsorgeStpfl, std::uint8_t AltersvorsorgeEhepartner, std::int32_t BruttolohnStpfl,
    std::int32_t BruttolohnEhepartner, std::int32_t WerbungskostenStpfl, std::int32_t WerbungskostenEhepartner,
    std::int32_t KapitalertraegeStpfl, std::int32_t KapitalertraegeEhepartner, std::int32_t AusgabenKapitalStpfl,
    std::int32_t AusgabenKapitalEhepartner, std::int32_t SonstigeEinkuenfteStpfl,
    std::int32_t SonstigeEinkuenfteEhepartner, std::int32_t AgBUnbeschraenkt, std::int32_t AgBZumutbar,
    std::int32_t Parteispenden, std::int32_t SpendenKirchlich, std::int32_t SpendenWissenschaftlich,
    std::int32_t Pflegeversicherung, std::int32_t RiesterBeitraege, std::int32_t RiesterZulage,
    std::int32_t VersicherungMitKapitalwahl, std::int32_t VersicherungOhneKapitalwahl, std::int32_t Schulgeld,
    std::int32_t SonderausgabenUnbeschraenkt, std::int32_t Progressionsvorbehalt, double Vorauszahlungen,
    std::int32_t Berechnungsjahr, double RuerupBeitraege, std::uint8_t KVSteuerfreiStpfl,
    std::uint8_t KVSteuerfreiEhepartner, double ArbeitgeberbeitraegeRV)
{
    QByteArray& error = lastError();
    error.clear();
    Library& lib = library();
    const std::lock_guard<std::mutex> guard(lib.lock);
    try {
        SteuerberechEingabe e;
        e.Familienstand = Familienstand;
        e.HaushaltOhneHilfe = HaushaltOhneHilfe != 0;
        e.GeburtstagStpfl = GeburtstagStpfl;
        e.GeburtstagEhepartner = GeburtstagEhepartner;
        e.KiStSatzStpfl = KiStSatzStpfl;
        e.KiStSatzEhepartner = KiStSatzEhepartner;
        e.KinderUnter18 = KinderUnter18;
        e.KinderInAusbildung = KinderInAusbildung;
        e.KinderUeber18Andere = KinderUeber18Andere;
        e.AltersrenteStpfl = AltersrenteStpfl != 0;
        e.AltersrenteEhepartner = AltersrenteEhepartner != 0;
        e.SVPflichtigStpfl = SVPflichtigStpfl != 0;
        e.SVPflichtigEhepartner = SVPflichtigEhepartner != 0;
        e.AltersvorsorgeStpfl = AltersvorsorgeStpfl != 0;
        e.AltersvorsorgeEhepartner = AltersvorsorgeEhepartner != 0;
        e.BruttolohnStpfl = BruttolohnStpfl;
        e.BruttolohnEhepartner = BruttolohnEhepartner;
        e.WerbungskostenStpfl = WerbungskostenStpfl;
        e.WerbungskostenEhepartner = WerbungskostenEhepartner;
        e.KapitalertraegeStpfl = KapitalertraegeStpfl;
        e.KapitalertraegeEhepartner = KapitalertraegeEhepartner;
        e.AusgabenKapitalStpfl = AusgabenKapitalStpfl;
        e.AusgabenKapitalEhepartner = AusgabenKapitalEhepartner;
        e.SonstigeEinkuenfteStpfl = SonstigeEinkuenfteStpfl;
        e.SonstigeEinkuenfteEhepartner = SonstigeEinkuenfteEhepartner;
        e.AgBUnbeschraenkt = AgBUnbeschraenkt;
        e.AgBZumutbar = AgBZumutbar;
        e.Parteispenden = Parteispenden;
        e.SpendenKirchlich = SpendenKirchlich;
        e.SpendenWissenschaftlich = SpendenWissenschaftlich;
        e.Pflegeversicherung = Pflegeversicherung;
        e.RiesterBeitraege = RiesterBeitraege;
        e.RiesterZulage = RiesterZulage;
        e.VersicherungMitKapitalwahl = VersicherungMitKapitalwahl;
        e.VersicherungOhneKapitalwahl = VersicherungOhneKapitalwahl;
        e.Schulgeld = Schulgeld;
        e.SonderausgabenUnbeschraenkt = SonderausgabenUnbeschraenkt;
        e.Progressionsvorbehalt = Progressionsvorbehalt;
        e.Vorauszahlungen = Vorauszahlungen;
        e.Berechnungsjahr = Berechnungsjahr;
        e.RuerupBeitraege = RuerupBeitraege;
        e.KVSteuerfreiStpfl = KVSteuerfreiStpfl != 0;
        e.KVSteuerfreiEhepartner = KVSteuerfreiEhepartner != 0;
        e.ArbeitgeberbeitraegeRV = ArbeitgeberbeitraegeRV;
        if (!lib.calc)
            lib.calc = std::make_unique<TBerechPX>();
        return lib.calc->Steuerberech(e);
    } catch (const EXMLDOMError& ex) {
        error = (ex.cause().isEmpty() ? ex.message() : ex.message() + QStringLiteral(": ") + ex.cause()).toUtf8();
    } catch (const ETaxRunError& ex) {
        error = ex.text().toUtf8();
    } catch (const std::exception& ex) {
        error = QByteArray("Fehler bei der Steuerberechnung: ") + ex.what();
    } catch (...) {
        error = QByteArray("Unbekannter Fehler bei der Steuerberechnung.");
    }
    return std::numeric_limits<double>::quiet_NaN();
}

extern "C" std::int32_t SteuerberechFehlertext(char* puffer, std::int32_t groesse)
{
    const QByteArray& error = lastError();
    const std::int32_t length = std::int32_t(error.size());
    if (puffer && groesse > 0) {
        std::int32_t n = std::min(length, groesse - 1);
        // Never cut a UTF-8 sequence in two.
        while (n > 0 && n < length && (static_cast<unsigned char>(error[n]) & 0xC0) == 0x80)
            --n;
        std::memcpy(puffer, error.constData(), size_t(n));
        puffer[n] = '\0';
    }
    return length;
}

extern "C" std::int32_t SteuerberechJahre(std::int32_t* von, std::int32_t* bis)
{
    if (von)
        *von = kSteuerberechErstesJahr;
    if (bis)
        *bis = kSteuerberechLetztesJahr;
    return kSteuerberechLetztesJahr - kSteuerberechErstesJahr + 1;
}
