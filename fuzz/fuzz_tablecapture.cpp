// The captured table's HTML and CSV readers on any input, then the column operations on what they read.
#include "exchange/tablecapture/uHTMLTable.h"
#include "base/NumberHelpers.h"
#include "exchange/tablecapture/uTableCommands.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    px::exchange::THTMLTable t;
    t.ParseHtml(QString::fromUtf8(bytes));
    const int zeilen = t.RowCount();
    for (int r = 0; r < zeilen; ++r)
        if (t.ColCountOfRow(r) < 1 || t.ColCountOfRow(r) > px::exchange::THTMLTable::kMaxZellen)
            std::abort();
    t.SplitColumn(0);
    t.NegateColumn(1);
    t.SetName(0, QStringLiteral("Betrag"), 1);
    t.SetName(1, QStringLiteral("Buchungsdatum"), 2);
    t.LoadCsvText(px::exchange::THTMLTable::DecodeCsv(bytes));
    // The bytes as they are: every row within the capture's limits, or none with a reason; every
    // amount read within the program's range.
    px::exchange::THTMLTable roh;
    roh.LoadCsvUtf8(bytes);
    for (int r = 0; r < roh.RowCount(); ++r) {
        if (roh.ColCountOfRow(r) > px::exchange::THTMLTable::kMaxZellen)
            std::abort();
        for (int c = 0; c < roh.ColCountOfRow(r) && c < 8; ++c)
            if (const std::optional<qint64> b = px::exchange::ZellenBetrag(roh.Value(r, c)); b && (*b > px::kMaxBetragCents || *b < -px::kMaxBetragCents))
                std::abort();
    }
    roh.SetName(0, QStringLiteral("Betrag"), 1);
    px::exchange::TMacro m;
    m.SetText(px::exchange::THTMLTable::DecodeCsv(bytes));
    m.Replay(t);
    return 0;
}
