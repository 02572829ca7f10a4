// The pension calculator's answer and data-file records on any bytes: the first byte picks the
// record, the rest is its stream. A read either succeeds within the bytes or is refused.
#include "platform/pension/uRentenErgebnisse.h"

#include <cstdint>
#include <cstdlib>

using namespace px::rente;

namespace {

template <class T>
void Lies(TRentenLeser& l)
{
    T t;
    t.Read(l);
}
template <class T>
void LiesListe(TRentenLeser& l)
{
    std::vector<T> liste;
    LeseListe(l, liste);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    TRentenLeser l(bytes);
    try {
        switch (data[0] % 13) {
        case 0: Lies<TEingaben>(l); break;
        case 1: Lies<TFoerderungen>(l); break;
        case 2: LiesListe<TZwischenergebnis>(l); break;
        case 3: Lies<TBerechnungsergebnis>(l); break;
        case 4: Lies<TBerechnungsfehler>(l); break;
        case 5: Lies<TAnbieterDaten>(l); break;
        case 6: LiesListe<TLeistungsfrage>(l); break;
        case 7: LiesListe<TLeistungsantwort>(l); break;
        case 8: LiesListe<TBanksparplan>(l); break;
        case 9: LiesListe<TFondssparplan>(l); break;
        case 10: Lies<TBSFragenkatalog>(l); break;
        case 11: LiesListe<TPersonengruppe>(l); break;
        default: LiesListe<TKurzinfo>(l); break;
        }
    } catch (const EStreamFehler&) {
        return 0;
    }
    if (l.Position() > bytes.size())
        std::abort();
    return 0;
}
