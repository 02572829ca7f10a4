#include "online/tests/GoldenFiles.h"
#include "online/uBCXml.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "platform/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

using namespace px;
using namespace px::online;
using namespace px::online::test;

namespace {

// The process's default locale for the length of a test.
struct LocaleScope {
    explicit LocaleScope(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST(BCWire, DateAndAmountFormsAreTheSameUnderAGermanAndACLocale)
{
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        LocaleScope scope(locale);
        const struct {
            const char* name;
            QString actual, expected;
        } faelle[] = {
            {"StrToIsoDate ten characters", StrToIsoDate(QStringLiteral("07.03.2006")), QStringLiteral("2006-03-07")},
            {"StrToIsoDate short form refused", StrToIsoDate(QStringLiteral("7.3.2006")), QString()},
            {"DateToIsoStr", DateToIsoStr(toDayNumber(QDate(2006, 3, 7))), QStringLiteral("2006-03-07")},
            {"DateToIsoStr of the zero day", DateToIsoStr(0), QString()},
            {"IsoDateToStr one-digit month and day", IsoDateToStr(QStringLiteral("2006-3-7")), QStringLiteral("07.03.2006")},
            {"IsoDateToStr padded", IsoDateToStr(QStringLiteral("2006-03-07")), QStringLiteral("07.03.2006")},
            {"IsoDateToStr one-digit month", IsoDateToStr(QStringLiteral("2006-3-17")), QStringLiteral("17.03.2006")},
            {"IsoDateToStr one-digit day", IsoDateToStr(QStringLiteral("2006-11-7")), QStringLiteral("07.11.2006")},
            {"IsoDateToStr of a local date", IsoDateToStr(QStringLiteral("07.03.2006")), QString()},
            {"IsoDateToStr with letters", IsoDateToStr(QStringLiteral("2006-ab-07")), QString()},
            {"amount shortest form", BetragZuWire(1234.5), QStringLiteral("1234.5")},
            {"amount whole", BetragZuWire(100), QStringLiteral("100")},
            {"amount absolute", BetragZuWire(-25.5), QStringLiteral("25.5")},
            {"amount rounded to cents", BetragZuWire(2.345), QStringLiteral("2.35")},
            {"amount no thousands mark", BetragZuWire(1234567.89), QStringLiteral("1234567.89")},
            {"answer amount into the record", PunktZuKomma(QStringLiteral("1234.56")), QStringLiteral("1234,56")},
            {"record amount onto the wire", KommaZuPunkt(QStringLiteral("1234,56")), QStringLiteral("1234.56")},
            {"quotes and tabs", StripXmlQuotes(QStringLiteral("a\t\"b'")), QStringLiteral("a  b ")},
        };
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(f.actual, f.expected);
        }
    }
}

TEST(BCWire, AmountInEuro)
{
    EXPECT_DOUBLE_EQ(BetragInEUR(QStringLiteral("EUR"), 12.5), 12.5);
    EXPECT_DOUBLE_EQ(BetragInEUR(QStringLiteral("DEM"), 1.95583), 1.0);
    EXPECT_DOUBLE_EQ(BetragInEUR(QStringLiteral("USD"), 10), 0.0);
}

TEST(BCRequest, RequestCarriesNoDeclarationAndTheClient)
{
    QDomDocument doc;
    QDomElement root;
    CreateBCRequest(doc, root);
    EXPECT_EQ(RequestText(root), QStringLiteral("<BC_REQUEST><Header><Client>PX2006</Client></Header></BC_REQUEST>"));
}

TEST(BCRequest, SecretsAreMaskedForTheLog)
{
    const QString text = QStringLiteral(
        "<BC_REQUEST><TrandorService><ServiceUserName>kunde</ServiceUserName><ServicePassword>geheim&amp;1</ServicePassword></TrandorService>"
        "<AccountSetup2><Params Feldname=\"PIN\">1234</Params><Params>Benutzer</Params></AccountSetup2><PIN>9999</PIN><TAN>123456</TAN></BC_REQUEST>");
    const QString masked = MaskiereGeheimnisse(text);
    for (const char* secret : {"geheim", "1234", "Benutzer", "9999", "123456"})
        EXPECT_FALSE(masked.contains(QLatin1String(secret))) << secret;
    EXPECT_TRUE(masked.contains(QStringLiteral("<ServiceUserName>kunde</ServiceUserName>")));
    EXPECT_TRUE(masked.contains(QStringLiteral("<Params Feldname=\"PIN\">***</Params>")));
}

// Each answer in data/answers with the record its transaction "1" gives: the header's result, the
// reader's result and every entry, one a line.
TEST(BCAnswer, ReadersGiveTheGoldenRecords)
{
    platform::setFixedNow(QDateTime(QDate(2026, 5, 15), QTime(10, 30)));
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    const QStringList files = Glob(QStringLiteral("answers"), QStringLiteral("*.xml"));
    ASSERT_GE(files.size(), 10);
    for (const QString& file : files) {
        SCOPED_TRACE(QFileInfo(file).fileName().toStdString());
        TBCAntwort doc;
        QString why;
        ASSERT_TRUE(doc.Laden(ReadText(file), &why)) << why.toStdString();
        tKeyValueBearbeitung kv;
        const bool header = ReadBCResponseHeader(doc, kv);
        kv.Clear();
        TBCNode bt;
        ASSERT_TRUE(ReadBTErgebnis(doc, QStringLiteral("1"), kv, bt));
        QString reader = QStringLiteral("none");
        for (TBCNode k = bt.FirstChild(); !k.IsNull(); k = k.NextSibling())
            if (TBCReader r = ReaderFuerElement(k.Name())) {
                reader = r(bt, kv) ? QStringLiteral("true") : QStringLiteral("false");
                break;
            }
        if (XmlNodeExists(bt, QStringLiteral("SAMMELUEBERWEISUNG")) || XmlNodeExists(bt, QStringLiteral("SAMMELLASTSCHRIFT")))
            ParseSammelPositionen(bt, kv);
        QString actual = QStringLiteral("header=%1\nreader=%2\n").arg(header ? QStringLiteral("true") : QStringLiteral("false"), reader);
        for (const QString& e : kv.GetText().split(QChar(tKeyValueBearbeitung::Separator), Qt::SkipEmptyParts))
            actual += QString(e).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n")) + QLatin1Char('\n');
        const QString kvFile = file.left(file.size() - 4) + QStringLiteral(".kv");
        EXPECT_EQ(actual, Golden(kvFile, actual));
    }
    // A reading error is logged and fails the job; nothing is shown in the middle of a run.
    EXPECT_TRUE(boxes->requests().isEmpty());
    platform::resetClock();
}

// A job's answer is found by its ID among many, the first one counting; an answer loaded anew is
// looked up anew.
TEST(BCAnswer, TransactionsAreFoundByTheirId)
{
    const auto antwort = [](const QString& transaktionen) {
        return QStringLiteral("<BC_RESPONSE><Header><Ergebnis>RC_OK</Ergebnis></Header>") + transaktionen + QStringLiteral("</BC_RESPONSE>");
    };
    QString viele;
    for (int i = 1; i <= 300; ++i)
        viele += QStringLiteral("<BusinessTransaction ID=\"%1\" Ergebnis=\"RC_OK\" Meldung=\"Nr %1\"/>").arg(i);
    viele += QStringLiteral("<BusinessTransaction ID=\"7\" Ergebnis=\"RC_ERROR\" Meldung=\"doppelt\"/>");
    TBCAntwort doc;
    ASSERT_TRUE(doc.Laden(antwort(viele)));
    for (const int id : {300, 7, 1}) {
        tKeyValueBearbeitung kv;
        TBCNode bt;
        ASSERT_TRUE(ReadBTErgebnis(doc, QString::number(id), kv, bt)) << id;
        EXPECT_EQ(kv.GetString(QStringLiteral("RCText")), QStringLiteral("Nr %1").arg(id));
        EXPECT_EQ(kv.GetString(QStringLiteral("RC")), QStringLiteral("RC_OK"));
    }
    tKeyValueBearbeitung kv;
    TBCNode bt;
    EXPECT_FALSE(ReadBTErgebnis(doc, QStringLiteral("301"), kv, bt));
    EXPECT_TRUE(bt.IsNull());
    ASSERT_TRUE(doc.Laden(antwort(QStringLiteral("<BusinessTransaction ID=\"301\" Ergebnis=\"RC_OK\"/>"))));
    EXPECT_TRUE(ReadBTErgebnis(doc, QStringLiteral("301"), kv, bt));
    EXPECT_FALSE(ReadBTErgebnis(doc, QStringLiteral("1"), kv, bt));
}

TEST(BCAnswer, ReadingErrorIsLogged)
{
    TBCAntwort doc;
    ASSERT_TRUE(doc.Laden(ReadText(DataDir(QStringLiteral("answers/umsaetze_betrag_unlesbar.xml")))));
    tKeyValueBearbeitung kv;
    TBCNode bt;
    ASSERT_TRUE(ReadBTErgebnis(doc, QStringLiteral("1"), kv, bt));
    EXPECT_FALSE(ParseUmsaetze(bt, kv));
    EXPECT_TRUE(ReadText(exceptionLogPath()).contains(QStringLiteral("Parserfehler: Umsatz!")));
}

TEST(BCAnswer, LoadingRefusesDtdsEntitiesDepthAndSize)
{
    const struct {
        const char* name;
        QString text;
    } faelle[] = {
        {"external entity", QStringLiteral("<!DOCTYPE BC_RESPONSE [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><BC_RESPONSE>&x;</BC_RESPONSE>")},
        {"internal entity", QStringLiteral("<!DOCTYPE a [<!ENTITY b \"bbbbbbbb\">]><a>&b;&b;</a>")},
        {"undeclared entity", QStringLiteral("<BC_RESPONSE>&x;</BC_RESPONSE>")},
        {"cut off", QStringLiteral("<BC_RESPONSE><Header><Ergebnis>RC_OK</Ergeb")},
        {"too deep", QString(QStringLiteral("<a>")).repeated(TBCAntwort::kMaxTiefe + 1) + QString(QStringLiteral("</a>")).repeated(TBCAntwort::kMaxTiefe + 1)},
        {"empty", QString()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TBCAntwort doc;
        QString why;
        EXPECT_FALSE(doc.Laden(f.text, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_FALSE(doc.Geladen());
    }
    TBCAntwort doc;
    QString why;
    EXPECT_FALSE(doc.Laden(QStringLiteral("<a>") + QString(100, QLatin1Char(' ')) + QStringLiteral("</a>"), &why, 100));
    EXPECT_EQ(why, QStringLiteral("Antwort zu groß"));
    EXPECT_TRUE(doc.Laden(QString(QStringLiteral("<a>")).repeated(TBCAntwort::kMaxTiefe) + QString(QStringLiteral("</a>")).repeated(TBCAntwort::kMaxTiefe)));
}

TEST(BCAnswer, NodeHelpersReadPathsAttributesAndDefaults)
{
    TBCAntwort doc;
    ASSERT_TRUE(doc.Laden(QStringLiteral("<BC_RESPONSE><BusinessTransaction ID=\"7TER\"><X>1</X></BusinessTransaction>"
                                         "<BusinessTransaction ID=\"7DAU\"><X>2</X><B>true</B><F>1.5</F></BusinessTransaction></BC_RESPONSE>")));
    const TBCNode w = doc.Wurzel();
    EXPECT_EQ(XmlGetNodeText(w, QStringLiteral("BC_RESPONSE/BusinessTransaction[@ID=\"7DAU\"]/X")), QStringLiteral("2"));
    EXPECT_EQ(XmlGetNodeInt(w, QStringLiteral("BC_RESPONSE/BusinessTransaction[@ID='7TER']/X"), 0), 1);
    EXPECT_EQ(XmlGetNodeInt(w, QStringLiteral("BC_RESPONSE/BusinessTransaction[@ID=\"7\"]/X"), -1), -1);
    EXPECT_TRUE(XmlGetNodeBool(w, QStringLiteral("BC_RESPONSE/BusinessTransaction[@ID=\"7DAU\"]/B"), false));
    EXPECT_TRUE(XmlGetNodeBool(w, QStringLiteral("BC_RESPONSE/nix"), true));
    EXPECT_DOUBLE_EQ(XmlGetNodeFloat(w, QStringLiteral("BC_RESPONSE/BusinessTransaction[@ID=\"7DAU\"]/F"), 0), 1.5);
    EXPECT_DOUBLE_EQ(XmlGetNodeFloat(w, QStringLiteral("BC_RESPONSE/BusinessTransaction[@ID=\"7DAU\"]/X/Y"), 9), 9);
}
