/*
 * Checks how a bank's offer of access kinds is turned into key/value records, using a stored
 * sample offer and short inline texts. The offer is read as a whole for the list of kinds, or
 * narrowed to one kind first, whose parameters or business transactions are then read from the
 * extracted part. Broken XML, kinds not offered and missing fields are expected to give defaults
 * or empty values.
 */
#include "online/tests/GoldenFiles.h"
#include "online/uZugangsarten.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::online;
using namespace px::online::test;

namespace {
// Read from the data file at each call, so the tests share no state.
QString Angebot() { return ReadText(DataDir(QStringLiteral("zugangsarten.xml"))); }
} // namespace

TEST(Zugangsarten, KindsComeInTheFixedOrderAndUnknownOnesAreLeftOut)
{
    tKeyValueBearbeitung kv;
    ReadZugangsArtenXml(Angebot(), kv);
    // Index 1 is the first kind and the list has no gaps, so the missing index 3 marks its end.
    EXPECT_EQ(kv.GetStringIdx(QStringLiteral("ZugangsArt"), 1), QStringLiteral("PIN-TAN_Web"));
    EXPECT_EQ(kv.GetStringIdx(QStringLiteral("ZugangsArt"), 2), QStringLiteral("HBCI"));
    EXPECT_FALSE(kv.KeyExistsIdx(QStringLiteral("ZugangsArt"), 3));
    // The stored answer reads back to the same offer.
    tKeyValueBearbeitung wieder;
    ReadZugangsArtenXml(kv.GetString(QStringLiteral("XmlZugangsArt")), wieder);
    EXPECT_EQ(wieder.GetText(), kv.GetText());
}

TEST(Zugangsarten, ParametersWithDefaultsAndPresenceFlags)
{
    int anzahl = 0;
    // Narrows the offer to one kind and reports the number of its parameters through anzahl.
    const QString params = GetZugangsartParamsXml(Angebot(), QStringLiteral("HBCI"), anzahl);
    ASSERT_EQ(anzahl, 3);
    tKeyValueBearbeitung kv;
    kv.AddString(QStringLiteral("Alt"), QStringLiteral("weg"));
    // With keep false the record is emptied first: the key Alt set above is gone afterwards.
    ReadZugangsartParams(params, kv, false);
    EXPECT_FALSE(kv.KeyExists(QStringLiteral("Alt")));
    EXPECT_EQ(kv.GetInteger(QStringLiteral("ParamAnzahl")), 3);
    const struct {
        int n;
        const char *label, *type;
        int laenge;
        bool pflicht, crypt;
        const char* def;
    } erwartet[] = {
        {1, "Benutzerkennung", "n", 10, true, false, "12345678"},
        {2, "Kunden-ID", "an", 30, false, false, ""}, // Optional present, whatever it says
        {3, "PIN", "an", 30, true, true, ""},         // an unreadable length takes the default
    };
    // Each row is one parameter, numbered from 1 like the indexed keys. SCOPED_TRACE names the row
    // in a failure message.
    for (const auto& e : erwartet) {
        SCOPED_TRACE(e.n);
        EXPECT_EQ(kv.GetStringIdx(QStringLiteral("Label"), e.n), QString::fromUtf8(e.label));
        EXPECT_EQ(kv.GetStringIdx(QStringLiteral("Type"), e.n), QString::fromUtf8(e.type));
        EXPECT_EQ(kv.GetIntegerIdx(QStringLiteral("LaengeMax"), e.n), e.laenge);
        EXPECT_EQ(kv.GetBooleanIdx(QStringLiteral("Pflichtfeld"), e.n), e.pflicht);
        EXPECT_EQ(kv.GetBooleanIdx(QStringLiteral("Crypt"), e.n), e.crypt);
        EXPECT_EQ(kv.GetStringIdx(QStringLiteral("Default"), e.n), QString::fromUtf8(e.def));
    }
    // keep: appended behind what the record holds.
    tKeyValueBearbeitung behalten;
    behalten.AddString(QStringLiteral("Alt"), QStringLiteral("bleibt"));
    // Unreadable text with keep true: the old key stays and ParamAnzahl is still written, as 0, so
    // a caller can rely on it.
    ReadZugangsartParams(QStringLiteral("<kaputt"), behalten, true);
    EXPECT_EQ(behalten.GetString(QStringLiteral("Alt")), QStringLiteral("bleibt"));
    EXPECT_EQ(behalten.GetInteger(QStringLiteral("ParamAnzahl")), 0);
}

TEST(Zugangsarten, BusinessTransactionsAndTheirCode)
{
    // The second argument of GetGvKAZ is the default. It comes back when the code is not a number,
    // the kind is not offered or the text is empty; the last row passes 5 and gets 5, which shows
    // that the -1 above is no fixed value.
    const struct {
        const char* name;
        int actual, expected;
    } faelle[] = {
        {"KAZ", GetGvKAZ(GetZugangsartGVsXml(Angebot(), QStringLiteral("HBCI")), -1), 7},
        {"not a number", GetGvKAZ(GetZugangsartGVsXml(Angebot(), QStringLiteral("PIN-TAN_Web")), -1), -1},
        {"kind not offered", GetGvKAZ(GetZugangsartGVsXml(Angebot(), QStringLiteral("HBCI_PLUS")), -1), -1},
        {"empty text", GetGvKAZ(QString(), 5), 5},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.actual, f.expected);
    }
    EXPECT_TRUE(ZugangsartHasGVs(Angebot(), QStringLiteral("HBCI")));
    EXPECT_FALSE(ZugangsartHasGVs(Angebot(), QStringLiteral("HBCI_PLUS")));
    EXPECT_FALSE(ZugangsartHasGVs(Angebot(), QStringLiteral("Online, Serverabfrage ")));
    // Unreadable text counts as no business transactions, not as an error.
    EXPECT_FALSE(ZugangsartHasGVs(QStringLiteral("<kaputt"), QStringLiteral("HBCI")));
}

TEST(Zugangsarten, BankListInDocumentOrderWithMissingFieldsEmpty)
{
    TBCAntwort doc;
    ASSERT_TRUE(doc.Laden(QStringLiteral("<AvailableBanks><Bank><BLZ>1</BLZ><Name>A</Name><FullName>A Bank</FullName><Waehrung>PKT</Waehrung></Bank>"
                                         "<Bank><Name>B</Name></Bank></AvailableBanks>")));
    // Wurzel is the document above the root element, so its first child is AvailableBanks itself.
    const TAvailableBanks banks(doc.Wurzel().FirstChild());
    ASSERT_EQ(banks.Count(), 2);
    EXPECT_EQ(banks.GetBank(0).FullName, QStringLiteral("A Bank"));
    EXPECT_EQ(banks.GetBank(1).Name, QStringLiteral("B"));
    // A bank without a BLZ still takes its place in the list; the field is just empty.
    EXPECT_TRUE(banks.GetBank(1).BLZ.isEmpty());
    // A null node gives an empty list.
    EXPECT_EQ(TAvailableBanks(TBCNode()).Count(), 0);
}
