#include "data/dzo/uKeyValue.h"
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using px::tKeyValueBearbeitung;

namespace {
const QChar S(3);
}

TEST(KeyValue, BuildsEntriesWithIndexAndSection)
{
    tKeyValueBearbeitung kv;
    EXPECT_EQ(kv.GetText(), QString());
    EXPECT_EQ(kv.GetSize(), 1);
    kv.AddString(QStringLiteral("A"), QStringLiteral("1"));
    kv.AddInteger(QStringLiteral("B"), 2);
    EXPECT_EQ(kv.GetText(), QStringLiteral("A=1") + S + QStringLiteral("B=2"));

    kv.Clear();
    kv.AddStringIdx(QStringLiteral("Betrag"), QStringLiteral("5"), 2);
    kv.AddStringSec(QStringLiteral("KontoName"), QStringLiteral("Giro"), 1, 3);
    kv.AddStringSec(QStringLiteral("Betrag"), QStringLiteral("x"), 3, 2);
    EXPECT_EQ(kv.GetText(), QStringLiteral("Betrag_2=5") + S + QStringLiteral("S3_KontoName_1=Giro") + S + QStringLiteral("S2_Betrag_3=x"));
    EXPECT_FALSE(kv.KeyExistsSec(QStringLiteral("Inhaber1"), 0, 3));
    kv.AddStringSec(QStringLiteral("Inhaber1"), QStringLiteral("Max"), 0, 3);
    EXPECT_TRUE(kv.GetText().contains(QStringLiteral("S3_Inhaber1=Max")));
    EXPECT_EQ(kv.GetStringSec(QStringLiteral("Inhaber1"), 0, 3), QStringLiteral("Max"));
    // An empty name does nothing.
    EXPECT_FALSE(kv.AddString(QString(), QStringLiteral("v")));
    EXPECT_EQ(kv.GetInteger(QString()), 0);
}

TEST(KeyValue, KeysMatchOnlyAtTheStartOfAnEntry)
{
    tKeyValueBearbeitung kv;
    kv.AddString(QStringLiteral("AB"), QStringLiteral("1"));
    kv.AddString(QStringLiteral("X"), QStringLiteral("B=3"));
    EXPECT_FALSE(kv.KeyExists(QStringLiteral("B")));
    kv.AddString(QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_EQ(kv.GetString(QStringLiteral("B")), QStringLiteral("2"));
    EXPECT_EQ(kv.GetString(QStringLiteral("X")), QStringLiteral("B=3"));
}

TEST(KeyValue, RemoveAndSetKeepTheRecordReadable)
{
    tKeyValueBearbeitung kv;
    kv.AddString(QStringLiteral("A"), QStringLiteral("1"));
    kv.AddString(QStringLiteral("B"), QStringLiteral("2"));
    kv.AddString(QStringLiteral("C"), QStringLiteral("3"));
    kv.RemoveKey(QStringLiteral("A"));
    EXPECT_TRUE(kv.GetText().startsWith(S));
    EXPECT_EQ(kv.GetString(QStringLiteral("B")), QStringLiteral("2"));
    EXPECT_EQ(kv.GetString(QStringLiteral("C")), QStringLiteral("3"));
    kv.AddString(QStringLiteral("D"), QStringLiteral("4"));
    EXPECT_TRUE(kv.GetText().endsWith(S + QStringLiteral("D=4")));
    EXPECT_TRUE(kv.RemoveKey(QStringLiteral("missing")));

    // Set moves the key to the end; with two copies the older one shows after the first goes.
    tKeyValueBearbeitung two;
    two.AddString(QStringLiteral("K"), QStringLiteral("old1"));
    two.AddString(QStringLiteral("K"), QStringLiteral("old2"));
    two.AddString(QStringLiteral("Z"), QStringLiteral("z"));
    two.SetString(QStringLiteral("K"), QStringLiteral("new"));
    EXPECT_EQ(two.GetString(QStringLiteral("K")), QStringLiteral("old2"));
    two.RemoveKey(QStringLiteral("K"));
    EXPECT_EQ(two.GetString(QStringLiteral("K")), QStringLiteral("new"));
    EXPECT_TRUE(two.GetText().endsWith(QStringLiteral("K=new")));
}

TEST(KeyValue, TypedReadsGiveTheirDefaultForAbsentEmptyOrMalformedValues)
{
    tKeyValueBearbeitung kv;
    kv.AddString(QStringLiteral("Leer"), QString());
    kv.AddString(QStringLiteral("Kaputt"), QStringLiteral("12a"));
    kv.AddInteger(QStringLiteral("Zahl"), -42);
    const struct {
        const char* key;
        int plain, withDefault;
    } ints[] = {{"Fehlt", INT32_MIN, 7}, {"Leer", INT32_MIN, 7}, {"Kaputt", INT32_MIN, 7}, {"Zahl", -42, -42}};
    for (const auto& c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(kv.GetInteger(QLatin1String(c.key)), c.plain);
        EXPECT_EQ(kv.GetIntegerDef(QLatin1String(c.key), 7), c.withDefault);
    }
    EXPECT_EQ(kv.GetStringDef(QStringLiteral("Leer"), QStringLiteral("def")), QString());
    EXPECT_EQ(kv.GetStringDef(QStringLiteral("Fehlt"), QStringLiteral("def")), QStringLiteral("def"));

    const struct {
        const char* value;
        bool plain, defTrue;
    } bools[] = {{"TRUE", true, true}, {"1", true, true}, {"true", false, true}, {"yes", false, true},
                 {"-1", false, true}, {"0", false, false}, {"FALSE", false, false}};
    for (const auto& c : bools) {
        SCOPED_TRACE(c.value);
        tKeyValueBearbeitung b;
        b.AddString(QStringLiteral("B"), QLatin1String(c.value));
        EXPECT_EQ(b.GetBoolean(QStringLiteral("B")), c.plain);
        EXPECT_EQ(b.GetBooleanDef(QStringLiteral("B"), true), c.defTrue);
    }
}

TEST(KeyValue, FloatsRoundTripWithDecimalComma)
{
    tKeyValueBearbeitung kv;
    for (double v : {12.5, -0.1, 1234567.891, 1e20, 0.0}) {
        kv.SetFloat(QStringLiteral("F"), v);
        EXPECT_DOUBLE_EQ(kv.GetFloat(QStringLiteral("F"), -99), v);
    }
    kv.SetFloat(QStringLiteral("F"), 12.5);
    EXPECT_EQ(kv.GetString(QStringLiteral("F")), QStringLiteral("12,5"));
    // Texts that are no amounts give the default, also those a number parser takes for infinity or NaN.
    for (const char* bad : {"abc", "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "1e400", "1,5x", "1.5"}) {
        SCOPED_TRACE(bad);
        kv.SetString(QStringLiteral("F"), QLatin1String(bad));
        EXPECT_EQ(kv.GetFloat(QStringLiteral("F"), 3.0), 3.0);
    }
}

TEST(KeyValue, NumbersAsRecordsWriteThemReadToTheValueOfTheGeneralParser)
{
    const auto allgemein = [](const QString& t, double& v) {
        if (t.isEmpty() || t.contains(QLatin1Char('.')))
            return false;
        bool ok = false;
        const double d = QString(t.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return false;
        v = d;
        return true;
    };
    QStringList texte = {QStringLiteral("-0"), QStringLiteral("007"), QStringLiteral("5,"), QStringLiteral(",5"), QStringLiteral("-"),
                         QStringLiteral(","), QStringLiteral("1,2,3"), QStringLiteral("--1"), QStringLiteral("1-"), QStringLiteral("45123,000011574074"),
                         QStringLiteral("123456789012345678901234567890"), QStringLiteral("0,1000000000000000055511151231257827"),
                         QStringLiteral(" 12,5"), QStringLiteral("+3"), QStringLiteral("1e5"), QString(300, QLatin1Char('9'))};
    quint64 x = 88172645463325252ull;
    for (int i = 0; i < 3000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        double v;
        std::memcpy(&v, &x, sizeof v);
        if (std::isfinite(v))
            texte << tKeyValueBearbeitung::FloatToText(v);
        texte << tKeyValueBearbeitung::FloatToText(double(qint64(x % 2000000001) - 1000000000) / 100);
    }
    for (const QString& t : std::as_const(texte)) {
        SCOPED_TRACE(t.toStdString());
        double a = -7, b = -7;
        const bool ja = tKeyValueBearbeitung::TextToFloat(t, a);
        ASSERT_EQ(ja, allgemein(t, b));
        if (ja) {
            ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " " << b;
        }
    }
}

// The number texts are those of the general formatter ('g', 15 digits, decimal comma), whichever
// path writes them.
TEST(KeyValue, NumberTextsAreThoseOfTheGeneralFormatter)
{
    const auto allgemein = [](double v) { return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); };
    std::vector<double> werte = {0.0, -0.0, 1, -1, 0.1, 0.5, 1e-3, 0.00099999999999999, 1e-4, 1e-5, 1.5e-4, 12.34, -56.78, 0.07,
                                 43000.5, 45123.000011574074, 99999999999999.0, 1e14, 1e14 - 0.5, 1e15, 123456789012345.0,
                                 12345678901234.5, 9999999999999.99, 0.1 + 0.2, 1.0 / 3, 2.0 / 3, 1e300, -1e-300, 5e-324,
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(), 4503599627370496.0, 9007199254740993.0, 0.30000000000000004,
                                 199.99999999999997, 0.0012345678901234567};
    // Near every power of ten the grid of 15 digits changes its step.
    for (int e = -5; e <= 16; ++e) {
        const double p = std::pow(10.0, e);
        werte.insert(werte.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), -p, p * 9.99999999999999, p * 9.999999999999999});
    }
    quint64 x = 0x9E3779B97F4A7C15ull;
    const auto zufall = [&x] { return x ^= x << 13, x ^= x >> 7, x ^= x << 17; };
    for (int i = 0; i < 20000; ++i) {
        double v;
        const quint64 r = zufall();
        std::memcpy(&v, &r, sizeof v);
        werte.push_back(v);
        // amounts in cents, day numbers with times of day, and short decimals of every size
        werte.push_back(double(qint64(r % 2000000001) - 1000000000) / 100);
        werte.push_back(40000 + double(r % 20000) + double(zufall() % 86400) / 86400);
        werte.push_back(double(qint64(zufall() % 2000000000000001ull) - 1000000000000000ll) / std::pow(10.0, double(r % 20)));
    }
    for (const double v : werte) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << v);
        ASSERT_EQ(tKeyValueBearbeitung::FloatToText(v), allgemein(v));
    }
    for (const qint64 n : std::initializer_list<qint64>{0, -1, 7, INT32_MIN, INT32_MAX, INT64_MIN, INT64_MAX})
        EXPECT_EQ(tKeyValueBearbeitung::IntegerToText(n), QString::number(n));
}

TEST(KeyValue, IndexedFloatsAndBooleansReadBackOnlyUnderTheirIndex)
{
    tKeyValueBearbeitung kv;
    kv.AddFloatIdx(QStringLiteral("Betrag"), 12.5, 2);
    kv.AddBoolean(QStringLiteral("Import"), true);
    kv.AddBoolean(QStringLiteral("Export"), false);
    EXPECT_EQ(kv.GetString(QStringLiteral("Betrag_2")), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(kv.GetFloatIdx(QStringLiteral("Betrag"), -1, 2), 12.5);
    EXPECT_DOUBLE_EQ(kv.GetFloatIdx(QStringLiteral("Betrag"), -1, 1), -1);
    EXPECT_TRUE(kv.KeyExistsIdx(QStringLiteral("Betrag"), 2));
    EXPECT_FALSE(kv.KeyExistsIdx(QStringLiteral("Betrag"), 0));
    EXPECT_TRUE(kv.GetBoolean(QStringLiteral("Import")));
    EXPECT_TRUE(kv.KeyExists(QStringLiteral("Export")));
    EXPECT_FALSE(kv.GetBooleanDef(QStringLiteral("Export"), true));
}

TEST(KeyValue, SeparatorInAValueCannotInjectKeys)
{
    tKeyValueBearbeitung kv;
    kv.AddString(QStringLiteral("Verwendungszweck"), QStringLiteral("Miete") + S + QStringLiteral("RC=0"));
    kv.SetStringIdx(QStringLiteral("Name"), QStringLiteral("x") + S + QStringLiteral("Aktion=Loeschen"), 1);
    EXPECT_FALSE(kv.KeyExists(QStringLiteral("RC")));
    EXPECT_FALSE(kv.KeyExists(QStringLiteral("Aktion")));
    EXPECT_EQ(kv.GetString(QStringLiteral("Verwendungszweck")), QStringLiteral("Miete RC=0"));
    // A whole record taken over with SetText keeps its entries.
    tKeyValueBearbeitung copy;
    copy.SetText(kv.GetText());
    EXPECT_EQ(copy.GetStringIdx(QStringLiteral("Name"), 1), QStringLiteral("x Aktion=Loeschen"));
}

// The one-pass reader gives for each key what the record's getters give: the first entry of a key,
// keys only at the start of an entry, defaults for absent or malformed values.
TEST(KeyValue, ReaderReadsEveryKeyAsTheRecordsGetters)
{
    using px::TKeyValueLeser;
    const QString text = QStringList{QStringLiteral("A=1"),     QStringLiteral("A=2"),          QStringLiteral("ohneGleich"),
                                     QStringLiteral("=leer"),   QStringLiteral("X=B=3"),        QStringLiteral("Leer="),
                                     QStringLiteral("Pad= 12 "), QStringLiteral("Kaputt=12a"),  QStringLiteral("Neg=-42"),
                                     QStringLiteral("Plus=+5"), QStringLiteral("Lang=1234567890"), QStringLiteral("Gross=99999999999"),
                                     QStringLiteral("Minus=-"), QStringLiteral("Wahr=TRUE"),    QStringLiteral("Null=0"),
                                     QStringLiteral("Falsch=FALSE"), QStringLiteral("Ja=yes"), QStringLiteral("Komma=12,5"),
                                     QStringLiteral("Punkt=1.5"), QStringLiteral("Betrag_2=7"),  QStringLiteral("Umlaut=Bär")}
                             .join(S);
    tKeyValueBearbeitung kv;
    kv.SetText(text);
    const TKeyValueLeser r(kv);
    static constexpr struct {
        TKeyValueLeser::TSchluessel key;
        const char* name;
    } faelle[] = {{"A", "A"},           {"B", "B"},         {"X", "X"},           {"ohneGleich", "ohneGleich"}, {"Leer", "Leer"},
                  {"Pad", "Pad"},       {"Kaputt", "Kaputt"}, {"Neg", "Neg"},     {"Plus", "Plus"},             {"Lang", "Lang"},
                  {"Gross", "Gross"},   {"Minus", "Minus"}, {"Wahr", "Wahr"},     {"Null", "Null"},             {"Falsch", "Falsch"},
                  {"Ja", "Ja"},         {"Komma", "Komma"}, {"Punkt", "Punkt"},   {"Betrag_2", "Betrag_2"},     {"Betrag", "Betrag"},
                  {"Umlaut", "Umlaut"}, {"Fehlt", "Fehlt"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString name = QLatin1String(f.name);
        EXPECT_EQ(r.Has(f.key), kv.KeyExists(name));
        EXPECT_EQ(r.Text(f.key), kv.GetString(name));
        EXPECT_EQ(r.Text(f.key, QStringLiteral("def")), kv.GetStringDef(name, QStringLiteral("def")));
        EXPECT_EQ(r.Int(f.key), kv.GetInteger(name));
        EXPECT_EQ(r.Int(f.key, 7), kv.GetIntegerDef(name, 7));
        EXPECT_DOUBLE_EQ(r.Float(f.key, -1), kv.GetFloat(name, -1));
        EXPECT_EQ(r.Bool(f.key), kv.GetBoolean(name));
        EXPECT_EQ(r.BoolDef(f.key, true), kv.GetBooleanDef(name, true));
        EXPECT_EQ(r.BoolDef(f.key, false), kv.GetBooleanDef(name, false));
    }
    // The reader keeps what it read when the record changes afterwards.
    kv.SetString(QStringLiteral("Neg"), QStringLiteral("5"));
    EXPECT_EQ(r.Int("Neg"), -42);

    // More entries than the table's first size.
    tKeyValueBearbeitung gross;
    for (int i = 0; i < 100; ++i)
        gross.AddInteger(QStringLiteral("K%1").arg(i), i);
    const TKeyValueLeser g(gross);
    EXPECT_EQ(g.Int("K0"), 0);
    EXPECT_EQ(g.Int("K57"), 57);
    EXPECT_EQ(g.Int("K99"), 99);
    EXPECT_FALSE(g.Has("K100"));
}
