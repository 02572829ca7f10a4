// The ModernCash record reader on any bytes, for every record size: records are whole records, and
// every field reader stays within its record.
#include "exchange/moderncash/uOmikron.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace px::exchange;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int groesse : {McSatz::Konto, McSatz::Empfaenger, McSatz::Auftrag}) {
        QString fehler;
        const QList<QByteArray> saetze = McSaetze(bytes, groesse, QStringLiteral("f"), fehler);
        for (const QByteArray& s : saetze)
            if (s.size() != groesse)
                std::abort();
    }
    // Fields of records cut anywhere.
    McKonto(bytes);
    McEmpfaenger(bytes);
    McBestand(bytes);
    TMCAuftrag a;
    McAuftrag(bytes, 0, a);
    return 0;
}
