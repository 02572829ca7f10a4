// The light banking object on any request text: every function answers or throws a plain exception,
// never crashes, on a small contact store of its own.
#include "services/netbanklite/NblDienste.h"
#include "services/netbanklite/NblFunktionen.h"

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace px::services::nbl;
    static const bool eingerichtet = [] {
        KontaktSpeicher() = [](QList<px::platform::SimContact>& k) {
            px::platform::SimContact c;
            c.name = QStringLiteral("Demobank 12345678");
            c.blz = QStringLiteral("33355555");
            c.userId = QStringLiteral("12345678");
            c.properties = {{"SecurityMediaType", "0"}, {"NeedSynchronisation", "0"}, {"Contact", c.name}};
            c.upd << px::platform::SimUpdSegment{QStringLiteral("HIUPD"),
                                                 {{"Kontoverbindung1", "Kontonummer1", "12345678"}, {"Kontoverbindung1", "Kreditinstitutcode1", "33355555"},
                                                  {"ErlaubteGeschaeftsvorfaelle1", "Geschaeftsvorfall1", "HKUEB"}}};
            k = {c};
            return true;
        };
        Verbindungssonde().reset();
        return true;
    }();
    (void)eingerichtet;
    try {
        TCoNbLite co;
        co.Funktion(QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const std::exception&) {
    }
    return 0;
}
