// The banking component's answer on any text: loading within its limits, the header and every
// transaction reader, the access-kind and bank-list readers. None may crash or hang.
#include "FuzzApp.h"
#include "online/uBCXml.h"
#include "online/uZugangsarten.h"

#include <cstdint>
#include <cstdlib>

PX_FUZZ_APP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace px::online;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TBCAntwort doc;
    if (!doc.Laden(text))
        return 0;
    px::tKeyValueBearbeitung kv;
    ReadBCResponseHeader(doc, kv);
    for (const TBCNode& bt : doc.Wurzel().Select(QStringLiteral("BC_RESPONSE")).Children(QStringLiteral("BusinessTransaction"))) {
        kv.Clear();
        TBCNode node;
        ReadBTErgebnis(doc, bt.Attribute(QStringLiteral("ID")), kv, node);
        for (TBCNode k = node.FirstChild(); !k.IsNull(); k = k.NextSibling())
            if (TBCReader r = ReaderFuerElement(k.Name()))
                r(node, kv);
        ParseSammelPositionen(node, kv);
    }
    const TBCNode z = doc.Wurzel().Select(QStringLiteral("BC_RESPONSE/AdminTransaction/AccountSetup/AccountSetup1/ZugangsArten"));
    kv.Clear();
    ReadZugangsArten(z, kv);
    for (const QString& key : BekannteZugangsarten()) {
        int n = 0;
        ReadZugangsartParams(GetZugangsartParamsXml(z.Xml(), key, n), kv, false);
        GetGvKAZ(GetZugangsartGVsXml(z.Xml(), key), 0);
    }
    TAvailableBanks banks(doc.Wurzel().Select(QStringLiteral("BC_RESPONSE/AdminTransaction/AvailableBanks")));
    for (int i = 0; i < banks.Count(); ++i)
        (void)banks.GetBank(i);
    return 0;
}
