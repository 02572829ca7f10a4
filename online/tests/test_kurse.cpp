#include "online/uKursAntwort.h"

#include "entities/securities/tests/SecuritiesDb.h"

using namespace px;
using namespace px::online;
using namespace px::test;

namespace {

struct Kurse : SecuritiesDb {
    // The answer with the items given, evaluated as the quote job's handler does.
    bool Antwort(const QString& items)
    {
        TBCAntwort doc;
        const QString text = QStringLiteral("<BC_RESPONSE><Header><Ergebnis>RC_OK</Ergebnis></Header><TrandorService><MarketMaker><result>") + items +
                             QStringLiteral("</result></MarketMaker></TrandorService></BC_RESPONSE>");
        return doc.Laden(text) && ParseKursAntwort(doc);
    }
    static double Kurs(int wpid, const QDate& tag)
    {
        return Double(QStringLiteral("SELECT Kurs FROM Kurs WHERE WertpapierID=%1 AND Kursdatum>=%2 AND Kursdatum<%3")
                          .arg(wpid)
                          .arg(toDayNumber(tag))
                          .arg(toDayNumber(tag) + 1));
    }
    static int Anzahl(int wpid) { return Int(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE WertpapierID=%1").arg(wpid)); }
    static QStringList Protokoll()
    {
        QStringList out;
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT MText, Konto, FehlerStatus FROM OnlineHistory ORDER BY ID"));
        q->Open();
        for (int r = 0; r < q->GetRecordCount(); ++r)
            out << q->GetDataSet()->FieldAt(r, 0).AsString();
        return out;
    }
};

} // namespace

TEST(KursWert, LocalFormsWithThousandsMarks)
{
    const struct {
        const char* text;
        bool ok;
        double wert;
    } faelle[] = {{"1.234,5678", true, 1234.5678}, {"12,34", true, 12.34}, {"7", true, 7}, {"1,23456", true, 1.2346},
                  {"n/a", false, 0},           {"", false, 0},          {"12,3,4", false, 0}, {"abc", false, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        double w = 0;
        EXPECT_EQ(KursWert(QString::fromUtf8(f.text), w), f.ok);
        if (f.ok) {
            EXPECT_DOUBLE_EQ(w, f.wert);
        }
    }
}

TEST_F(Kurse, ClosingQuotesAreStoredAndAnUnreadableOneSkipped)
{
    const int id = security(QStringLiteral("Allianz"), QStringLiteral("840400"));
    ASSERT_TRUE(Antwort(QStringLiteral("<item wkn=\"840400:XETRA\" isin=\"\" currency=\"EUR\">"
                                       "<close date=\"12.05.2026\" value=\"1.234,5678\"/>"
                                       "<close date=\"13.05.2026\" value=\"kaputt\"/>"
                                       "<close date=\"31.02.2026\" value=\"5,00\"/>"
                                       "<close date=\"14.05.2026\" value=\"12,34\"/></item>")));
    EXPECT_DOUBLE_EQ(Kurs(id, QDate(2026, 5, 12)), 1234.5678);
    EXPECT_DOUBLE_EQ(Kurs(id, QDate(2026, 5, 14)), 12.34);
    EXPECT_EQ(Anzahl(id), 2); // never a quote of 0 for the unreadable ones
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Kurs WHERE Kurs=0")), 0);
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("SELECT LetztesKursDatum FROM Wertpapiere WHERE WPID=%1").arg(id)), Tag(2026, 5, 14));
    EXPECT_EQ(Protokoll().size(), 2);
    EXPECT_TRUE(boxes->requests().isEmpty());
}

TEST_F(Kurse, NotAvailableEndsTheItemsLoop)
{
    const int id = security(QStringLiteral("SAP"), QStringLiteral("716460"));
    ASSERT_TRUE(Antwort(QStringLiteral("<item wkn=\"716460\" currency=\"EUR\"><close date=\"12.05.2026\" value=\"100,5\"/>"
                                       "<close date=\"13.05.2026\" value=\"n/a\"/><close date=\"14.05.2026\" value=\"101\"/></item>")));
    EXPECT_EQ(Anzahl(id), 1);
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Kurs von WKN: 716460 nicht verfügbar")});
}

TEST_F(Kurse, DemRateOfFourPlacesIsStoredAsTheFixedRate)
{
    const int dem = wp->FindWaehrungWPID(QStringLiteral("DEM"));
    ASSERT_GT(dem, 0);
    security(QStringLiteral("Altpapier"), QStringLiteral("111111"), QStringLiteral("DEM"));
    ASSERT_TRUE(Antwort(QStringLiteral("<item wkn=\"111111\" currency=\"DM\"><exchangerate value=\"0.5113\" date=\"14.05.2026 17:30\"/>"
                                       "<close date=\"14.05.2026\" value=\"10,00\"/></item>")));
    EXPECT_DOUBLE_EQ(Kurs(dem, QDate(2026, 5, 14)), 1.95583);
    // "DM" in the answer and "DEM" stored are the same currency: the quote is taken.
    EXPECT_EQ(Anzahl(wp->FindOrCreate(QStringLiteral("111111"), QString(), QString(), QString(), false)), 1);
    EXPECT_TRUE(Protokoll().isEmpty());
}

TEST_F(Kurse, CurrencyMismatchGoesToTheProtocolOnly)
{
    const int id = security(QStringLiteral("Apple"), QStringLiteral("865985"), QStringLiteral("USD"));
    ASSERT_TRUE(Antwort(QStringLiteral("<item wkn=\"865985\" currency=\"EUR\"><close date=\"14.05.2026\" value=\"150,00\"/></item>")));
    EXPECT_EQ(Anzahl(id), 0);
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("WKN: 865985 (USD), online wurde die Währung \"EUR\" geliefert")});
    EXPECT_TRUE(boxes->requests().isEmpty());
}

TEST_F(Kurse, MissingCodesAreFilledAndServiceProblemsReported)
{
    const int id = wp->AddWertpapier(QStringLiteral("840400"), QString(), QStringLiteral("Allianz"), QStringLiteral("EUR"), WpTyp::Aktie, 1, QString());
    ASSERT_TRUE(Antwort(QStringLiteral("<item wkn=\"840400\" isin=\"DE0008404005\" currency=\"EUR\"><error id=\"2000\"/></item>"
                                       "<status id=\"1000\"/><status id=\"3000\"/><status/>")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISIN FROM Wertpapiere WHERE WPID=%1").arg(id)).toString(), QStringLiteral("DE0008404005"));
    EXPECT_EQ(Protokoll(), (QStringList{QStringLiteral("Fehlerhafte WKN = 840400 oder ISIN = DE0008404005"),
                                        QStringLiteral("Es konnten keinerlei Daten abgefragt werden:"), QStringLiteral("Die Anfrage ist ungültig"),
                                        QStringLiteral("Verbindungsprobleme. Kursaktualisierung war nicht möglich")}));
    EXPECT_FALSE(Antwort(QString()));
}
