// A bank's answer on its way into the inbox: statements and held orders, read into a real data file
// for an account that does not exist, so every entry is read and checked and nothing piles up.
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/dzo/uKeyValue.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/uEntities.h"
#include "base/IdList.h"
#include "base/MsgBox.h"

#include "FuzzApp.h"

#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

px::TDzoEingangsKorb* Inbox()
{
    static px::TDzoEingangsKorb* inbox = [] {
        static QTemporaryDir dir;
        px::setMsgBoxHandler(std::make_shared<px::HeadlessMsgBoxHandler>());
        px::entities::RegisterGlobalDzoFactories();
        const QString file = dir.filePath(QStringLiteral("fuzz.pxd"));
        if (!px::CreateDatenbank(file, QString()) || !px::OpenDatenbank(file, QString(), true))
            std::abort();
        return px::GlobalDzoAs<px::TDzoEingangsKorb>(px::GlobalDzo::EingangsKorb);
    }();
    return inbox;
}

} // namespace

// The data file is made before the first input: making it takes longer than an input may.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzApp(argc, argv);
    Inbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using px::tKeyValueBearbeitung;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int kind = 0; kind < 2; ++kind) {
        tKeyValueBearbeitung kv;
        kv.SetText(text);
        // Always an account of the answer, never one of the file.
        kv.SetInteger(QStringLiteral("KontoId"), 999999);
        if (!kv.KeyExists(QStringLiteral("Vorgang")))
            kv.AddInteger(QStringLiteral("Vorgang"), kind == 0 ? 102 : 114);
        try {
            if (kind == 0)
                Inbox()->SaveUmsaetze(kv);
            else
                Inbox()->SaveDauerauftraege(kv);
        } catch (const px::EConvertError&) {
        }
        if (kind == 1)
            Inbox()->DeleteByKontoVorgang(999999, kv.GetInteger(QStringLiteral("Vorgang")));
    }
    return 0;
}
