// The answers of the direct account jobs on any text: the used TANs of a TAN list and the bank's
// supported transactions merged with an account's stored GV list. None may crash or hang, and the
// merged list stays one <GVs> element.
#include "FuzzApp.h"
#include "online/admin/uKontoAdmin.h"
#include "online/uBCXml.h"

#include <QDomDocument>
#include <cstdint>
#include <cstdlib>

PX_FUZZ_APP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace px::online;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // The stored list is outside text too: the part after a form feed plays it.
    const qsizetype trenner = text.indexOf(QLatin1Char('\f'));
    const QString antwort = trenner < 0 ? text : text.left(trenner);
    const QString alt = trenner < 0 ? QStringLiteral("<GVs><KAZ ord=\"rev\">090</KAZ></GVs>") : text.mid(trenner + 1);
    TBCAntwort doc;
    if (!doc.Laden(antwort))
        return 0;
    for (const TBCNode& bt : doc.Wurzel().Select(QStringLiteral("BC_RESPONSE")).Children(QStringLiteral("BusinessTransaction"))) {
        QString erstellt, nummer, zustand;
        for (const TTanInfo& t : LiesTanListe(bt, erstellt, nummer, zustand))
            (void)ZeitText(t.datum);
        const QString gv = NeueGVListe(LiesAccountInfo(bt), alt);
        if (!gv.startsWith(QLatin1String("<GVs>")) || !gv.endsWith(QLatin1String("</GVs>")))
            std::abort();
        // Over a well-formed stored list, nothing the bank sends breaks the markup.
        if (trenner < 0 && !QDomDocument().setContent(gv))
            std::abort();
    }
    return 0;
}
