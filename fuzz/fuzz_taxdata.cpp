// The tax preview's data files on any file content: loading (plain or as an older enciphered file)
// and reading the record and the item list out of the document.
#include "taxview/core/CryptUtils.h"
#include "taxview/core/SteuerXML.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

QString DataPath()
{
    // Kept to the very end, for the clean-up at exit.
    static const QString* path = [] {
        auto* p = new QString(QDir::tempPath() + QStringLiteral("/px_fuzz_taxdata_%1.xml").arg(::getpid()));
        std::atexit([] { QFile::remove(*path); });
        return p;
    }();
    return *path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(DataPath());
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 0;
    }
    px::taxview::DecipherLegacy(bytes, "pwT3m&7gxoaQ:+9hjcRzy>");
    px::taxview::TXMLSteuer x;
    if (x.LoadXML(DataPath()) == px::taxview::kXmlOk) {
        px::taxview::TSteuerfall fall;
        px::taxview::InitSteuerfall(fall, 2005);
        px::taxview::TSteuerItemList items;
        int year = 0;
        x.GetUserDataFromXML(&fall, &items, year);
        x.GetItemsFromXML(&items);
    }
    return 0;
}
