/*
 * Writes dataset rows to XML and reads them back into a TMemDataSet, comparing the result with the
 * source. The XmlRows tests take their rows from a Jet database with one wide table, set up anew
 * for each test. The XmlRowsReading tests need no database: they parse XML literals or convert
 * single values, which makes it easy to feed in text the writer would not produce.
 */
#include "data/jet/tests/JetFixture.h"
#include "data/xml/uXmlDatensatz.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QDateTime>
#include <QDomDocument>
#include <gtest/gtest.h>

using namespace px;
using px::test::JetDb;

namespace {

struct XmlRows : ::testing::Test {
    JetDb f;
    QDomDocument doc;

    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use f.db
        // without checking it again.
        ASSERT_TRUE(f.db);
        f.exec(QStringLiteral("CREATE TABLE Alle (KontoID LONG, Nr SHORT, Aktiv BIT, Betrag DOUBLE, Kurs CURRENCY, "
                              "Anteil DECIMAL(10,4), Datum DATETIME, Name TEXT(50), Notiz MEMO, Bild BLOB)"));
    }

    // Takes over names and types in column order, so column c means the same in both datasets and
    // the tests can compare by index. The result is returned unopened, since AddField throws once
    // the dataset is open.
    static TMemDataSet MemLike(const TVXDataSet& ds)
    {
        TMemDataSet m;
        for (int c = 0; c < ds.FieldCount(); ++c)
            m.AddField(ds.Field(c).FieldName(), ds.Field(c).DataType());
        return m;
    }
};

TEST_F(XmlRows, RowsOfEveryColumnTypeTravelThereAndBack)
{
    // The 250 ms make the writer take its longest date form, the one with ".zzz".
    const double stamp = toDayNumber(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7, 250)));
    auto ins = f.sql(QStringLiteral("INSERT INTO Alle VALUES (:k, :n, :a, :b, :ku, :an, :d, :na, :no, :bi)"));
    ins->SetParam(QStringLiteral("k"), 12, TFieldType::ftInteger);
    ins->SetParam(QStringLiteral("n"), -3, TFieldType::ftSmallint);
    ins->SetParam(QStringLiteral("a"), true, TFieldType::ftBoolean);
    ins->SetParam(QStringLiteral("b"), 0.1, TFieldType::ftFloat);
    ins->SetParam(QStringLiteral("ku"), -1234.5678, TFieldType::ftCurrency);
    ins->SetParam(QStringLiteral("an"), 1e-7, TFieldType::ftFloat);
    ins->SetParam(QStringLiteral("d"), stamp, TFieldType::ftFloat);
    // Umlauts, "&", "<" and quotes check that the text survives the escaping done by the DOM when
    // it is saved and parsed again.
    ins->SetParam(QStringLiteral("na"), QStringLiteral("Müller & <Söhne> \"ß\""), TFieldType::ftString);
    ins->SetParam(QStringLiteral("no"), QStringLiteral("zwei\nZeilen"), TFieldType::ftString);
    // The length 6 is needed because the first byte is zero, which would otherwise end the array
    // at once. The literal is split after \xff because "abc" are hex digits too and would be read
    // as part of the escape.
    ins->SetParam(QStringLiteral("bi"), QVariant(QByteArray("\x00\x01\xff" "abc", 6)), TFieldType::ftBlob);
    ins->ExecSql();
    // Second row: whole-day date, false, and Nulls everywhere else.
    f.exec(QStringLiteral("INSERT INTO Alle (KontoID, Aktiv, Datum) VALUES (7, 0, 45000)"));

    // Descending order puts the full row 12 first and the sparse row 7 second, which the checks on
    // "first" below rely on.
    auto q = f.sql(QStringLiteral("SELECT * FROM Alle ORDER BY KontoID DESC"));
    QDomElement list;
    // The statement isn't opened here: this overload opens an inactive one itself.
    BSE_DatasetSchreiben(doc, *q, QStringLiteral("Konten"), list);
    ASSERT_FALSE(list.isNull());
    doc.appendChild(list);
    // Through the text form, as a file would carry it.
    QDomDocument back;
    ASSERT_TRUE(back.setContent(doc.toString()));

    const QDomElement first = back.documentElement().firstChildElement(QStringLiteral("Datensatz"));
    const QDomElement konto = first.firstChildElement(QStringLiteral("KontoID"));
    // The attribute is the enum value cast to int, so renumbering TFieldType would change what is
    // written to files and fail here.
    EXPECT_EQ(konto.attribute(QStringLiteral("Datatype")), QStringLiteral("3"));
    EXPECT_EQ(konto.text(), QStringLiteral("12"));
    EXPECT_EQ(first.firstChildElement(QStringLiteral("Betrag")).text(), QStringLiteral("0.1"));
    EXPECT_EQ(first.firstChildElement(QStringLiteral("Datum")).text(), QStringLiteral("2024-02-29T13:45:07.250"));
    EXPECT_EQ(first.firstChildElement(QStringLiteral("Aktiv")).text(), QStringLiteral("True"));

    TMemDataSet mem = MemLike(*q->GetDataSet());
    ASSERT_TRUE(FillMemDataFromXml(back.documentElement(), mem));
    ASSERT_EQ(mem.RecordCount(), 2);
    // Writing has moved the dataset past its last row, so the comparison addresses cells by row
    // and column instead of using the cursor. Expected values come from the dataset, not from the
    // bound literals, so rounding by a column type on storage doesn't matter.
    TVXDataSet* ds = q->GetDataSet();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < ds->FieldCount(); ++c) {
            SCOPED_TRACE(ds->Field(c).FieldName().toStdString() + " row " + std::to_string(r));
            const TVXField orig = ds->FieldAt(r, c);
            const QVariant got = mem.ValueAt(r, c);
            // A Null has no element in the XML, so the memory record keeps the invalid variant
            // from Append, for which isNull() is true.
            ASSERT_EQ(orig.IsNull(), got.isNull());
            if (orig.IsNull())
                continue;
            switch (orig.DataType()) {
            case TFieldType::ftBlob: EXPECT_EQ(got.toByteArray(), orig.Value().toByteArray()); break;
            case TFieldType::ftString:
            case TFieldType::ftMemo: EXPECT_EQ(got.toString(), orig.AsString()); break;
            case TFieldType::ftBoolean: EXPECT_EQ(got.toBool(), orig.AsBoolean()); break;
            case TFieldType::ftInteger:
            case TFieldType::ftSmallint: EXPECT_EQ(got.toLongLong(), orig.AsLargeInt()); break;
            // The text holds whole milliseconds, so the day number may differ in its last digits.
            // 1e-9 of a day is about 0.09 ms, well below one millisecond.
            case TFieldType::ftDateTime: EXPECT_NEAR(got.toDouble(), orig.AsFloat(), 1e-9); break;
            default: EXPECT_EQ(got.toDouble(), orig.AsFloat()); break; // floats read back exactly
            }
        }
}

TEST_F(XmlRows, NullColumnsAreLeftOutAndStayEmptyOnReading)
{
    f.exec(QStringLiteral("INSERT INTO Alle (KontoID, Name) VALUES (12, 'Giro')"));
    auto q = f.sql(QStringLiteral("SELECT KontoID, Name, Notiz FROM Alle"));
    // DatensatzNachXml takes a dataset and opens nothing, unlike the list writer for statements.
    q->Open();
    QDomElement row;
    DatensatzNachXml(doc, *q->GetDataSet(), QStringLiteral("Konto"), row);
    ASSERT_FALSE(row.isNull());
    EXPECT_TRUE(row.firstChildElement(QStringLiteral("Notiz")).isNull());
    EXPECT_EQ(row.childNodes().count(), 2);

    TMemDataSet mem = MemLike(*q->GetDataSet());
    mem.Open();
    // In insert state XmlNachDatensatz only fills the buffer, so the test itself has to call Post
    // further down.
    mem.Append();
    mem.SetValue(2, QStringLiteral("vorher"));
    ASSERT_TRUE(XmlNachDatensatz(row, mem));
    // Columns without an element keep their value.
    EXPECT_EQ(mem.Value(2).toString(), QStringLiteral("vorher"));
    EXPECT_EQ(mem.Value(0).toLongLong(), 12);
    mem.Post();
    EXPECT_EQ(mem.RecordCount(), 1);
}

// Three records go in: one with an extra element, one with "vier" for an integer, and one without
// KontoID. The refused second record leaves no gap, so the third ends up at index 1.
TEST(XmlRowsReading, ListsAndBadRecords)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QStringLiteral(
        "<L><Datensatz><KontoID Datatype=\"3\">4</KontoID><Fremd>x</Fremd><Betrag>7.5</Betrag></Datensatz>"
        "<Datensatz><KontoID>vier</KontoID></Datensatz>"
        "<Datensatz><Betrag>-0.01</Betrag><Datum>2025-01-31</Datum></Datensatz></L>")));
    TMemDataSet mem;
    mem.AddField(QStringLiteral("KontoID"), TFieldType::ftInteger);
    mem.AddField(QStringLiteral("Betrag"), TFieldType::ftFloat);
    mem.AddField(QStringLiteral("Datum"), TFieldType::ftDateTime);
    // The unknown column is passed over; the record with a non-number is not posted and fails the list.
    EXPECT_FALSE(FillMemDataFromXml(doc.documentElement(), mem));
    ASSERT_EQ(mem.RecordCount(), 2);
    EXPECT_EQ(mem.ValueAt(0, 0).toLongLong(), 4);
    EXPECT_EQ(mem.ValueAt(0, 1).toDouble(), 7.5);
    // The column had no element, so it still holds the invalid variant that Append put there.
    EXPECT_FALSE(mem.ValueAt(1, 0).isValid());
    EXPECT_EQ(mem.ValueAt(1, 1).toDouble(), -0.01);
    EXPECT_EQ(mem.ValueAt(1, 2).toDouble(), toDayNumber(QDate(2025, 1, 31)));

    QDomDocument leer;
    ASSERT_TRUE(leer.setContent(QStringLiteral("<L/>")));
    TMemDataSet m2;
    m2.AddField(QStringLiteral("KontoID"), TFieldType::ftInteger);
    // With no children nothing can fail, so an empty list counts as success.
    EXPECT_TRUE(FillMemDataFromXml(leer.documentElement(), m2));
    EXPECT_EQ(m2.RecordCount(), 0);
}

TEST(XmlRowsReading, NumbersIgnoreTheProcessLocale)
{
    // A German process locale must not turn "7.5" into 75 or write "7,5".
    const QLocale before;
    // The default locale belongs to the whole process and must be put back at the end. The checks
    // in between are EXPECT, not ASSERT, so a failing one doesn't return before that happens.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVariant v;
    EXPECT_TRUE(XmlTextWert(QStringLiteral("7.5"), TFieldType::ftFloat, v));
    EXPECT_EQ(v.toDouble(), 7.5);
    EXPECT_FALSE(XmlTextWert(QStringLiteral("7,5"), TFieldType::ftFloat, v));
    EXPECT_EQ(XmlWertText(1234567.25, TFieldType::ftCurrency), QStringLiteral("1234567.25"));
    QLocale::setDefault(before);
}

} // namespace
