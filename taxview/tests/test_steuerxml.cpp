// The tax data files: record and items written as ISO-8859-1 XML (checked by xmllint), plain and
// enciphered, read back; the reader's edge cases on files changed from a written one.
#include "taxview/core/SteuerXML.h"
#include "taxview/core/uSteuerLog.h"

#include <QDate>
#include <bit>
#include <QLocale>
#include <cmath>
#include <limits>
#include <vector>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;
using namespace px::taxview;

namespace {

// Day numbers count from 1899-12-30, which is 0; 2005-03-10 gives 38421. The result is a whole
// number, and callers add the time as a fraction of a day, such as 0.75 for 18:00.
double Tag(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

// The booking day is fixed at 2005-03-10. ClassifySteuerItem comes last so that it sees the
// finished item; a caller that changes fields afterwards gets no second classification.
TSteuerItem Item(int dbid, int pxid, double betrag, int relevanz, const QString& name)
{
    TSteuerItem i;
    i.dbid = dbid;
    i.pxid = pxid;
    i.betrag = betrag;
    i.buchungstag = Tag(2005, 3, 10);
    i.steuerrelevanz = std::uint8_t(relevanz);
    i.SetKategorieName(name);
    ClassifySteuerItem(i);
    return i;
}

struct SteuerXml : ::testing::Test {
    QTemporaryDir dir;
    TLoggingObject log;
    // Members are built in the order of declaration and destroyed in reverse, so log exists before
    // scope takes its address and outlives it. Swapping the two lines would break that.
    TLogScope scope{&log};
    TSteuerfall fall;
    TSteuerItemList items;

    // InitSteuerfall must come first, because it overwrites whatever the record holds. The values
    // set afterwards differ from the reset ones and between the two persons, so a field that is
    // lost or stored under the wrong person shows up in a comparison.
    void SetUp() override
    {
        InitSteuerfall(fall, 2005);
        fall.grunddaten.familienstand = 2;
        fall.grunddaten.geburtstag1 = Tag(1960, 6, 15);
        fall.grunddaten.religion2 = 8;
        fall.einnahmen.bruttolohn1 = 41234.5;
        fall.einnahmen.bruttolohn2 = 18000;
        fall.einnahmen.soli2 = 12.34;
        fall.einnahmen.steuerfreizurv2 = true;
        fall.werbungskosten.dienstreisefahrzeug2 = 5;
        fall.werbungskosten.arbeitsmittel1.value = 99.99;
        fall.weitereeinkuenfte.vermietung.value = -1500.25;
        fall.sonderausgaben.steuerfreiagbeitrag.value = 6;
        // With two decimals this would become 0. The round trip compares the whole section, so
        // amounts of the record must keep more digits than that.
        fall.weitereabzuege.progressionsvb.value = 1e-7;
        // The fourth argument is the person: 1 or 2. Together with the category it decides under
        // which amount of the record an item is written.
        items << Item(11, 421, -1200, 1, QStringLiteral("Büro & <Technik> €")) << Item(12, 424, -60, 2, QStringLiteral("Gewerkschaft"))
              << Item(13, 343, 250.5, 1, QStringLiteral("Zinsen"));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A file that can't be opened gives the same empty array as an empty file, so comparing real
    // content with a missing file fails rather than stopping the test.
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // ASSERT_TRUE works only in a function returning void, and it leaves only this helper: after a
    // failed open the calling test goes on. The data is flushed when f is destroyed, so the file
    // is complete on return.
    static void write(const QString& file, const QByteArray& data)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // The file converted by xmllint, which reads the declared encoding on its own.
    static QString Xmllint(const QString& file)
    {
        // Needs xmllint on the search path. A document that isn't well-formed gives a non-zero
        // exit code. The checks are EXPECT because the function returns a value, so after a
        // failure the caller still gets whatever output there was.
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--encode"), QStringLiteral("UTF-8"), file});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Gives the fixture's record and items as document bytes without saving a file, as a valid
    // starting text that tests then change in single places.
    QByteArray UserDoc()
    {
        TXMLSteuer x;
        EXPECT_EQ(x.PutUserDataToXML(&fall, &items), kXmlOk);
        return x.ToBytes();
    }
    // Loads the text as a user data file into a reset record.
    int ReadUser(const QByteArray& text, TSteuerfall& into, TSteuerItemList* list = nullptr)
    {
        write(path("steuer.xml"), text);
        TXMLSteuer x;
        // A file that doesn't load returns here, before the record is touched. Callers therefore
        // get one code, whichever of the two steps refused the text.
        if (const int rc = x.LoadXML(path("steuer.xml")); rc != kXmlOk)
            return rc;
        int year = 0;
        // The list may be null, for callers that want only the record. The year found in the file
        // is dropped here.
        return x.GetUserDataFromXML(&into, list, year);
    }
};

} // namespace

TEST_F(SteuerXml, UserDataRoundTripPlainAndEnciphered)
{
    for (bool crypt : {false, true}) {
        SCOPED_TRACE(crypt);
        TXMLSteuer x;
        ASSERT_EQ(x.PutUserDataToXML(&fall, &items), kXmlOk);
        ASSERT_EQ(x.SaveXML(path("steuer.xml"), crypt), kXmlOk);
        const QByteArray bytes = read(path("steuer.xml"));
        if (!crypt) {
            // Really ISO-8859-1: one byte for an umlaut, a reference for the euro sign.
            EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><taxviewer>"));
            // The byte FC is ü in ISO-8859-1. The euro sign has no place in that encoding and must
            // appear as the reference 8364, its Unicode number in decimal.
            EXPECT_TRUE(bytes.contains("B\xFCro &amp; &lt;Technik&gt; &#8364;"));
            const QString utf8 = Xmllint(path("steuer.xml"));
            EXPECT_TRUE(utf8.contains(QStringLiteral("<kategoriename>Büro &amp; &lt;Technik&gt; €</kategoriename>")));
            EXPECT_TRUE(utf8.contains(QStringLiteral("<bruttolohn id=\"0\" value=\"41234,5\"/>")));
            EXPECT_TRUE(utf8.contains(QStringLiteral("<geburtstag id=\"0\" value=\"1960-06-15T00:00:00\"/>")));
            // Items sit inside the amount they belong to. Item 11 has pxid 421 and person 1, so it
            // lands under refid 301 with id 0, the id counting persons from 0.
            EXPECT_TRUE(utf8.contains(QStringLiteral("<arbeitsmittel id=\"0\" refid=\"301\" value=\"99,99\"><items><item><dbid>11</dbid>")));
        } else {
            // The root element's name stands in every plain file, so finding it here would mean
            // the text was written unenciphered.
            EXPECT_FALSE(bytes.contains("taxviewer"));
        }
        TXMLSteuer y;
        // LoadXML is given only the path, not whether the file is enciphered; it has to recognise
        // both forms by itself.
        ASSERT_EQ(y.LoadXML(path("steuer.xml")), kXmlOk);
        TSteuerfall back;
        // Resetting for 2004 makes sure that the 2005 expected below can only come from the file.
        // The same goes for the other values that SetUp changed.
        InitSteuerfall(back, 2004);
        TSteuerItemList list;
        int year = 0;
        ASSERT_EQ(y.GetUserDataFromXML(&back, &list, year), kXmlOk);
        EXPECT_EQ(year, 2005);
        EXPECT_EQ(back.grunddaten, fall.grunddaten);
        EXPECT_EQ(back.einnahmen, fall.einnahmen);
        EXPECT_EQ(back.werbungskosten, fall.werbungskosten);
        EXPECT_EQ(back.weitereeinkuenfte, fall.weitereeinkuenfte);
        EXPECT_EQ(back.sonderausgaben, fall.sonderausgaben);
        EXPECT_EQ(back.weitereabzuege, fall.weitereabzuege);
        // The items of the amounts' categories and persons: work equipment of person 1, union dues
        // of person 2, the interest of person 1.
        ASSERT_EQ(list.size(), 3);
        EXPECT_EQ(list[0].kategoriename, QStringLiteral("Büro & <Technik> €"));
    }
}

TEST_F(SteuerXml, ItemsFileRoundTrip)
{
    // Gives the first item depreciation values while the others have none, so the writer meets
    // both kinds in one list.
    items[0].abschreibungnutzen = true;
    items[0].abschreibungdauer = 36;
    const TSteuerItemList before = items;
    for (bool crypt : {false, true}) {
        SCOPED_TRACE(crypt);
        TXMLSteuer x;
        ASSERT_EQ(x.PutItemsToXML(&items), kXmlOk);
        // PutItemsToXML takes a pointer to a list it could change; writing must leave the caller's
        // items as they were, which also keeps the second pass comparable.
        EXPECT_EQ(items, before);
        ASSERT_EQ(x.SaveXML(path("steueritems.xml"), crypt), kXmlOk);
        if (!crypt) {
            EXPECT_TRUE(Xmllint(path("steueritems.xml")).contains(QStringLiteral("<taxviewer><items><item>")));
        }
        TXMLSteuer y;
        ASSERT_EQ(y.LoadXML(path("steueritems.xml")), kXmlOk);
        TSteuerItemList back;
        ASSERT_EQ(y.GetItemsFromXML(&back), kXmlOk);
        // The loop below indexes both lists by the same number, so a different size has to end the
        // test here.
        ASSERT_EQ(back.size(), before.size());
        for (int i = 0; i < back.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(back[i].dbid, before[i].dbid);
            EXPECT_EQ(back[i].betrag, before[i].betrag);
            EXPECT_EQ(back[i].kategorieid, before[i].kategorieid);
            EXPECT_EQ(back[i].abschreibungmoeglich, before[i].abschreibungmoeglich);
            EXPECT_EQ(back[i].kategoriename, before[i].kategoriename);
            EXPECT_EQ(back[i].buchungstag, before[i].buchungstag);
        }
    }
}

TEST_F(SteuerXml, ReaderEdgeCases)
{
    // Every case starts from this valid document and changes only what its pairs say, so a refusal
    // can be put down to that change.
    const QByteArray good = UserDoc();
    TSteuerfall reset;
    InitSteuerfall(reset, 2004);
    struct Case {
        const char* name;
        QList<std::pair<QByteArray, QByteArray>> changes;
        int code;
    };
    // The codes separate two kinds of failure. Text that is broken, or that carries a DTD even in
    // well-formed XML, gives kXmlParseError; well-formed XML with a wrong root, a missing element
    // or attribute, or an unreadable number gives kXmlInvalid.
    const Case cases[] = {
        {"anderer Wurzelname", {{"<taxviewer>", "<steuer>"}, {"</taxviewer>", "</steuer>"}}, kXmlInvalid},
        {"grunddaten mit 9 Elementen", {{"<kinderueber18sonst value=\"0\"/>", ""}}, kXmlInvalid},
        {"Dezimalpunkt", {{"value=\"41234,5\"", "value=\"41234.5\""}}, kXmlInvalid},
        {"Geburtstag ohne value", {{"<geburtstag id=\"0\" value=\"1960-06-15T00:00:00\"/>", "<geburtstag id=\"0\"/>"}}, kXmlInvalid},
        {"kaputt", {{"</taxviewer>", "</taxview>"}}, kXmlParseError},
        {"DTD", {{"<taxviewer>", "<!DOCTYPE taxviewer [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><taxviewer>"}}, kXmlParseError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = good;
        for (const auto& [from, to] : c.changes) {
            // Without this check a change in the writer's format would leave nothing to replace,
            // and the case would no longer test what its name says.
            ASSERT_TRUE(text.contains(from));
            // Replaces the first occurrence only, unlike the two-argument replace, which would
            // change all of them.
            text.replace(text.indexOf(from), from.size(), to);
        }
        TSteuerfall into = reset;
        TSteuerItemList list;
        EXPECT_EQ(ReadUser(text, into, &list), c.code);
        // A refused file must leave no trace. With the decimal point in bruttolohn, for example,
        // the other sections are still readable, yet none of their values may have reached the
        // record, nor any item the list.
        EXPECT_EQ(into, reset);
        EXPECT_TRUE(list.isEmpty());
    }
}

TEST_F(SteuerXml, ReaderTakesOlderAndOddFields)
{
    TSteuerfall reset;
    InitSteuerfall(reset, 2004);
    QByteArray text = UserDoc();
    // An income section of 12 elements, written before the surcharge and the insurance flag.
    for (const char* drop : {"<soli id=\"0\" value=\"0\"/>", "<soli id=\"1\" value=\"12,34\"/>", "<steuerfreizuschusskv id=\"0\" value=\"0\"/>",
                             "<steuerfreizuschusskv id=\"1\" value=\"1\"/>"}) {
        ASSERT_TRUE(text.contains(drop)) << drop;
        // A shorter income section is accepted, whereas a grunddaten section with one element
        // missing is refused in ReaderEdgeCases. The number of elements therefore matters
        // differently from section to section.
        text.replace(drop, "");
    }
    // id "2" changes nothing; birthdays without time are no dates, empty ones 0.
    text.replace("<bruttolohn id=\"1\" value=\"18000\"/>", "<bruttolohn id=\"2\" value=\"18000\"/>");
    text.replace("value=\"1960-06-15T00:00:00\"", "value=\"1960-06-15\"");
    text.replace("<geburtstag id=\"1\" value=\"1970-01-01T00:00:00\"/>", "<geburtstag id=\"1\" value=\"\"/>");
    TSteuerfall into = reset;
    ASSERT_EQ(ReadUser(text, into), kXmlOk);
    // Fields the file doesn't name keep what the record held before the read. The written 12.34
    // was removed from the text, so the reset value has to remain.
    EXPECT_EQ(into.einnahmen.soli2, reset.einnahmen.soli2);
    EXPECT_EQ(into.einnahmen.steuerfreizurv2, reset.einnahmen.steuerfreizurv2);
    EXPECT_EQ(into.einnahmen.bruttolohn1, 41234.5);
    EXPECT_EQ(into.einnahmen.bruttolohn2, reset.einnahmen.bruttolohn2);
    // A date that can't be read is stored as -1 and doesn't keep the reset's 1970 birthday; an
    // empty value gives 0. A missing value attribute, by contrast, makes the whole file invalid,
    // as ReaderEdgeCases shows.
    EXPECT_EQ(into.grunddaten.geburtstag1, -1);
    EXPECT_EQ(into.grunddaten.geburtstag2, 0);
}

TEST_F(SteuerXml, ItemsOfSevenChildrenAndLateDepreciation)
{
    // The first item has seven children and no abschreibungmoeglich; it is skipped without an
    // error, so only the second one arrives. That one names abschreibungnutzen and
    // abschreibungdauer ahead of abschreibungmoeglich, and its 1 and 36 are expected to read as
    // false and 0.
    const QByteArray doc =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><taxviewer><items>"
        "<item><dbid>1</dbid><pxid>421</pxid><kategorieid>0</kategorieid><kategoriename>a</kategoriename>"
        "<buchungstag>2005-01-01T00:00:00</buchungstag><betrag>5,00</betrag><steuerrelevanz>1</steuerrelevanz></item>"
        "<item><dbid>2</dbid><pxid>421</pxid><kategorieid>0</kategorieid><kategoriename>b</kategoriename>"
        "<buchungstag>2005-01-01T00:00:00</buchungstag><betrag>1200,00</betrag><steuerrelevanz>1</steuerrelevanz>"
        "<abschreibungnutzen>1</abschreibungnutzen><abschreibungdauer>36</abschreibungdauer>"
        "<abschreibungmoeglich>1</abschreibungmoeglich></item></items></taxviewer>";
    write(path("steueritems.xml"), doc);
    TXMLSteuer x;
    ASSERT_EQ(x.LoadXML(path("steueritems.xml")), kXmlOk);
    TSteuerItemList list;
    ASSERT_EQ(x.GetItemsFromXML(&list), kXmlOk);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].dbid, 2);
    EXPECT_FALSE(list[0].abschreibungnutzen);
    EXPECT_EQ(list[0].abschreibungdauer, 0);
}

TEST_F(SteuerXml, FailedWriteKeepsTheOldFile)
{
    // No temporary file fits beside a name this long: the write fails, also for root.
    const QString file = dir.filePath(QString(250, QLatin1Char('s')));
    TXMLSteuer x;
    ASSERT_EQ(x.PutUserDataToXML(&fall, &items), kXmlOk);
    // The first save, where no file of this name exists yet, has to succeed; the failure is
    // expected only when an existing file would be replaced.
    ASSERT_EQ(x.SaveXML(file, false), kXmlOk);
    const QByteArray old = read(file);
    // Makes the new document differ from the saved one. Otherwise an overwritten file would hold
    // the same bytes and the comparison below would prove nothing.
    fall.einnahmen.bruttolohn1 = 1;
    ASSERT_EQ(x.PutUserDataToXML(&fall, &items), kXmlOk);
    for (bool crypt : {false, true}) {
        EXPECT_EQ(x.SaveXML(file, crypt), kXmlWriteError);
        EXPECT_EQ(read(file), old);
    }
    EXPECT_EQ(x.LoadXML(dir.filePath(QStringLiteral("fehlt.xml"))), kXmlFileMissing);
}

TEST_F(SteuerXml, WrittenBytesStayAsBefore)
{
    // Quotes, control characters and characters beyond the basic plane, in text and in attributes.
    items << Item(14, 421, -19.99, 2, QStringLiteral("\"Zitat\"\tTab \U0001F600 ü > ß"));
    // Item 14 is of person 2 and has pxid 421, like item 11 under arbeitsmittel, so this is the
    // amount it is written under.
    fall.werbungskosten.arbeitsmittel2.value = -19.99;
    TXMLSteuer user;
    ASSERT_EQ(user.PutUserDataToXML(&fall, &items), kXmlOk);
    TXMLSteuer list;
    ASSERT_EQ(list.PutItemsToXML(&items), kXmlOk);
    // PX_TAXVIEW_TESTDATA must be defined by the build as a string literal, because QStringLiteral
    // takes nothing else.
    const QDir data(QStringLiteral(PX_TAXVIEW_TESTDATA));
    for (const auto& [name, bytes] : {std::pair{"steuer_geschrieben.xml", user.ToBytes()}, std::pair{"steueritems_geschrieben.xml", list.ToBytes()}}) {
        SCOPED_TRACE(name);
        // With PX_GOLDEN_OUT set, the stored files are replaced first and then compared with
        // themselves, so such a run passes whatever the writer does. Only a run without it checks
        // the bytes.
        if (qEnvironmentVariableIsSet("PX_GOLDEN_OUT"))
            write(data.filePath(QString::fromLatin1(name)), bytes);
        EXPECT_EQ(bytes, read(data.filePath(QString::fromLatin1(name))));
    }
}

TEST_F(SteuerXml, ItemsFileReaderTakesWhatTheTreeReaderTook)
{
    // The name mixes an entity, a CDATA section and a character reference, which must join into
    // one text. kategorieid is 0 here but 302 is expected below, so the category comes from pxid
    // 424 and not from the file.
    const QByteArray item = "<item><dbid>7</dbid><pxid>424</pxid><kategorieid>0</kategorieid><kategoriename>A &amp; <![CDATA[<B>]]>&#8364;</kategoriename>"
                            "<buchungstag>2005-03-10T00:00:00</buchungstag><betrag>-60,00</betrag><steuerrelevanz>2</steuerrelevanz>"
                            "<abschreibungmoeglich>0</abschreibungmoeglich></item>";
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    struct Case {
        const char* name;
        QByteArray body;
        int code;
        int count;
    };
    // White space around elements is allowed, but a comment, text or another element ahead of the
    // list makes the file invalid. In the case with the unreadable dbid the first item is fine and
    // still must not be returned. A second list is ignored.
    const Case cases[] = {
        {"eingerueckt", "<taxviewer>\n  <items>\n    " + item + "\n    " + item + "\n  </items>\n</taxviewer>\n", kXmlOk, 2},
        {"leere Liste", "<taxviewer><items/></taxviewer>", kXmlOk, 0},
        {"Kommentar zuerst", "<taxviewer><!-- x --><items>" + item + "</items></taxviewer>", kXmlInvalid, 0},
        {"Text zuerst", "<taxviewer>x<items>" + item + "</items></taxviewer>", kXmlInvalid, 0},
        {"anderes erstes Element", "<taxviewer><grunddaten/><items>" + item + "</items></taxviewer>", kXmlInvalid, 0},
        {"keine Zahl", "<taxviewer><items>" + item + QByteArray(item).replace("<dbid>7", "<dbid>x") + "</items></taxviewer>", kXmlInvalid, 0},
        {"nur die erste Liste", "<taxviewer><items>" + item + "</items><items>" + item + "</items></taxviewer>", kXmlOk, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(path("steueritems.xml"), decl + c.body);
        TXMLSteuer x;
        // All these bodies are well-formed, so loading succeeds even for the invalid ones; the
        // shape is judged only by GetItemsFromXML.
        ASSERT_EQ(x.LoadXML(path("steueritems.xml")), kXmlOk);
        // Reading must not use up the document: the second round on the same object has to give
        // the same code and items as the first.
        for (int round = 0; round < 2; ++round) {
            TSteuerItemList list;
            EXPECT_EQ(x.GetItemsFromXML(&list), c.code);
            ASSERT_EQ(list.size(), c.count);
            for (const TSteuerItem& i : list) {
                EXPECT_EQ(i.dbid, 7);
                EXPECT_EQ(i.kategoriename, QStringLiteral("A & <B>€"));
                EXPECT_EQ(i.kategorieid, 302);
                EXPECT_EQ(i.betrag, 60); // the category's sign rule
            }
        }
    }
}

// Files as this program writes them are read by a reader of their own; the same file with a line
// break after its end goes to the general one. Both must give the same items, codes and numbers.
TEST_F(SteuerXml, BothItemsReadersGiveTheSame)
{
    // The amount goes into both betrag and abschreibungbetrag. The category's sign rule changes
    // betrag, turning -60 into 60, so the number checks further down look at abschreibungbetrag,
    // where the sign is kept.
    const auto item = [](const QByteArray& name, const QByteArray& dbid = "7", const QByteArray& betrag = "-60,00",
                         const QByteArray& tag = "2005-03-10T00:00:00") {
        return "<item><dbid>" + dbid + "</dbid><pxid>424</pxid><kategorieid>0</kategorieid><kategoriename>" + name
             + "</kategoriename><buchungstag>" + tag + "</buchungstag><betrag>" + betrag
             + "</betrag><steuerrelevanz>2</steuerrelevanz><abschreibungmoeglich>1</abschreibungmoeglich>"
               "<abschreibungnutzen>1</abschreibungnutzen><abschreibungbetrag>"
             + betrag + "</abschreibungbetrag><abschreibungdauer>36</abschreibungdauer></item>";
    };
    // No result is stated for these bodies, only that both readers agree on it. Numbers such as
    // 9999999999 or 7x get a document of their own, since one unreadable number can refuse the
    // whole list and would hide how its neighbours are read.
    const QByteArray bodies[] = {
        item("A &amp; B &lt;C&gt; &quot;D&quot; &apos;E&apos; &#8364; &#128512;"),
        item("   ") + item(" \t\n ") + item("") + item(" &#32; ") + item("x\ty\nz"),
        item("\xE4\xF6\xFC\xDF \xA0\xFF") + item("\x85") + item("a\x01") + item("a\rb") + item("a>b"),
        item("&#x41;") + item("&#0;") + item("&#55296;") + item("&bogus;") + item("&amp") + item("&#65;&#9;&#10;"),
        item("x").replace("<kategoriename>x</kategoriename>", "<kategoriename/>") + item("y").replace("<pxid>424</pxid>", ""),
        item("x").replace("<abschreibungmoeglich>1", "<abschreibungmoeglich>0") + item("i").replace("<dbid>7</dbid>", "<item>1</item>"),
        item("n", "2147483647") + item("n", "-2147483648") + item("n", "007") + item("n", "-0") + item("n", " 7 ") + item("n", "+7"),
        item("n", "9999999999"), item("n", "2147483648"), item("n", "-"), item("n", "7x"),
        item("b", "1", "0,50") + item("b", "1", "-0,00") + item("b", "1", "1234567890123,45") + item("b", "1", "12,345")
            + item("b", "1", "0,1") + item("b", "1", "5") + item("b", "1", "-5,"),
        item("b", "1", "00,50"), item("b", "1", "1.234,50"), item("b", "1", ",5"), item("b", "1", "+5,00"), item("b", "1", " 12,50"),
        item("d", "1", "1,00", "2005-03-27T02:30:00") + item("d", "1", "1,00", "") + item("d", "1", "1,00", "2005-03-10")
            + item("d", "1", "1,00", "2005-02-30T00:00:00") + item("d", "1", "1,00", "2005-03-10T00:00:00"),
        item("u", "1", "1,00", "2005-03-10Tx"),
        item("z").replace("</item>", "</iten>"), item("z").replace("<dbid>", "<dbid a=\"1\">"), item("z").replace("<dbid>", "<dbid >"),
        "<item/>" + item("z"), item("z") + "<anderes/>", item("z") + "<!-- k -->" + item("z"),
        item("gleich") + item("gleich") + item("anders") + item("gleich") + item(QByteArray(120, 'l')) + item(QByteArray(120, 'l'))
            + item("gleich", "1", "1,00", "2005-03-10T00:00:00") + item("gleich", "2", "2,00", "2005-03-10T00:00:01"),
    };
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    const auto read = [&](const QByteArray& doc, int& rcLoad, int& rcItems) {
        write(path("steueritems.xml"), doc);
        TXMLSteuer x;
        TSteuerItemList list;
        rcLoad = x.LoadXML(path("steueritems.xml"));
        // When loading fails, its code stands in for the second one as well and the list stays
        // empty, so refused documents compare like the others.
        rcItems = rcLoad == kXmlOk ? x.GetItemsFromXML(&list) : rcLoad;
        return list;
    };
    int n = 0;
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(n++);
        const QByteArray doc = decl + "<taxviewer><items>" + body + "</items></taxviewer>";
        int loadFast = 0, itemsFast = 0, loadGeneral = 0, itemsGeneral = 0;
        const TSteuerItemList fast = read(doc, loadFast, itemsFast);
        const TSteuerItemList general = read(doc + "\n", loadGeneral, itemsGeneral);
        EXPECT_EQ(loadFast, loadGeneral);
        EXPECT_EQ(itemsFast, itemsGeneral);
        EXPECT_EQ(fast, general);
        // Qt counts a null string and an empty one as equal, so the comparison of the lists can't
        // tell them apart and isNull is compared separately. The bound covers both sizes because a
        // failed EXPECT_EQ doesn't stop the test.
        for (int i = 0; i < fast.size() && i < general.size(); ++i)
            EXPECT_EQ(fast[i].kategoriename.isNull(), general[i].kategoriename.isNull());
    }

    // The numbers' own readers: a whole number as QString::toInt reads it, an amount as the German
    // locale does, also where the quick forms stop.
    QLocale de(QLocale::German, QLocale::Germany);
    // RejectGroupSeparator makes this locale refuse a form like 1.234,50 instead of reading the
    // point as a thousands separator.
    de.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    // Covers both ends of the int range, leading zeros, a negative zero, and lengths of nine and
    // ten digits; 007 must give 7.
    for (const char* zahl : {"2147483647", "-2147483648", "007", "-0", "123456789", "-123456789", "1234567890"}) {
        SCOPED_TRACE(zahl);
        int rcLoad = 0, rcItems = 0;
        const TSteuerItemList list = read(decl + "<taxviewer><items>" + item("n", zahl) + "</items></taxviewer>", rcLoad, rcItems);
        ASSERT_EQ(rcItems, kXmlOk);
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0].dbid, QString::fromLatin1(zahl).toInt());
    }
    // The long ones have more digits than a 64-bit integer can hold, 22 in the first of them, so
    // collecting digits in an integer and dividing afterwards wouldn't do for them.
    for (const char* betrag : {"0,50", "-0,00", "1234567890123,45", "12,345", "0,1", "-5,5", "99999999999999999999,99", "0,0000000000000000001",
                               "123,456789012345678901"}) {
        SCOPED_TRACE(betrag);
        int rcLoad = 0, rcItems = 0;
        const TSteuerItemList list = read(decl + "<taxviewer><items>" + item("b", "1", betrag) + "</items></taxviewer>", rcLoad, rcItems);
        ASSERT_EQ(rcItems, kXmlOk);
        ASSERT_EQ(list.size(), 1);
        bool ok = false;
        const double soll = de.toDouble(QString::fromLatin1(betrag), &ok);
        ASSERT_TRUE(ok);
        // -0.0 equals 0.0 in a comparison, so only the sign bit shows whether "-0,00" kept its
        // minus.
        EXPECT_EQ(std::signbit(list[0].abschreibungbetrag), std::signbit(soll));
        EXPECT_EQ(list[0].abschreibungbetrag, soll);
    }
}

// Awkward items: the writers' bytes and the reader's items stay those of the files written and
// read before (the files beside the tests were made by the earlier writer and reader).
TEST_F(SteuerXml, AwkwardItemsStayAsBefore)
{
    // The one character outside ASCII comes after 150 plain ones, so looking at the beginning of a
    // name isn't enough to treat it as ASCII.
    const QString lang = QString(150, QLatin1Char('x')) + QStringLiteral("ä");
    struct Fall {
        int dbid;
        int pxid;
        double betrag;
        int relevanz;
        QString name;
        double tag;
        double abschreibung;
        int dauer;
    };
    // Some of the values are chosen for their edges. 2005-03-27 at 02:30 falls into the hour that
    // Central European clocks skip, -0.125 lies exactly between two cents, and the lowest int is
    // written as a subtraction because 2147483648 doesn't fit an int.
    const Fall faelle[] = {
        {1, 421, -1200, 1, QStringLiteral("Büro äöüÄÖÜß"), Tag(2005, 3, 10), 400, 36},
        {2, 424, -60, 2, QStringLiteral("<a href=\"x\">'&amp;'</a> & > <"), Tag(2005, 12, 31) + 0.75, 0, 0},
        {3, 343, 250.5, 1, QString(), Tag(2005, 1, 1), 0, 0},
        {4, 421, -0.125, 1, QStringLiteral("   "), Tag(2005, 3, 27) + 2.5 / 24, -0.005, 12},
        {5, 421, -2.675, 2, lang, 0, 1e-9, 1},
        {-7, 424, 12345678901.23, 0, QStringLiteral("\t\n\r\x7F\u00A0\u00FF\u0100€"), -1.5, 0, 0},
        {2147483647, 999, -99999999999999.99, 1, QStringLiteral("\U0001F600 x \U0001F600"), Tag(9999, 12, 31) + 0.999999, 0, 0},
        {-2147483647 - 1, 0, 0.0, 2, QStringLiteral("\u00ADweich"), Tag(1, 1, 1), 0, 0},
        {9, 421, -1e-7, 1, QStringLiteral("--"), Tag(2005, 6, 1) + 1.0 / 86400, -123456.785, -1},
        {10, 421, -0.5, 1, QStringLiteral("ǅ"), Tag(1970, 1, 1), 2.5, 600},
        {11, 343, -0.0, 2, QStringLiteral("\"'\"'"), Tag(2004, 2, 29), 0, 0},
    };
    TSteuerItemList list;
    for (const Fall& f : faelle) {
        TSteuerItem i = Item(f.dbid, f.pxid, f.betrag, f.relevanz, f.name);
        // These fields are set after Item has classified the entry, so they go to the writer just
        // as the table gives them. A duration of -1 also counts as depreciation in use, since only
        // 0 means none.
        i.buchungstag = f.tag;
        i.abschreibungnutzen = f.dauer != 0;
        i.abschreibungbetrag = f.abschreibung;
        i.abschreibungdauer = f.dauer;
        list << i;
    }
    // Every field of an item read back, the amounts and days to the bit.
    const auto dump = [](const TSteuerItemList& l) {
        QByteArray out;
        for (const TSteuerItem& i : l) {
            out += QByteArray::number(i.dbid) + ' ' + QByteArray::number(i.pxid) + ' ' + QByteArray::number(i.kategorieid) + ' '
                 + QByteArray::number(i.steuerrelevanz) + ' ' + QByteArray::number(i.abschreibungmoeglich) + ' '
                 + QByteArray::number(i.abschreibungnutzen) + ' ' + QByteArray::number(i.abschreibungdauer);
            // Printing the bits in hexadecimal keeps apart what decimal text might merge: 0.0
            // gives 0 and -0.0 gives 8000000000000000. The name follows as the hex of its UTF-16
            // units, with "null" in front for a null string.
            for (double d : {i.betrag, i.buchungstag, i.abschreibungbetrag, i.ansetzbar})
                out += ' ' + QByteArray::number(std::bit_cast<quint64>(d), 16);
            out += ' ' + QByteArray(i.kategoriename.isNull() ? "null" : "") + QByteArray(reinterpret_cast<const char*>(i.kategoriename.utf16()),
                                                                                          i.kategoriename.size() * 2)
                                                                                   .toHex()
                 + '\n';
        }
        return out;
    };
    TXMLSteuer itemsDoc;
    ASSERT_EQ(itemsDoc.PutItemsToXML(&list), kXmlOk);
    fall.werbungskosten.arbeitsmittel1.value = -0.125;
    TXMLSteuer userDoc;
    ASSERT_EQ(userDoc.PutUserDataToXML(&fall, &list), kXmlOk);
    const QDir data(QStringLiteral(PX_TAXVIEW_TESTDATA));
    const QString itemsFile = data.filePath(QStringLiteral("steueritems_knifflig.xml"));
    const QString userFile = data.filePath(QStringLiteral("steuer_knifflig.xml"));
    const QString readFile = data.filePath(QStringLiteral("steueritems_knifflig_gelesen.txt"));
    const bool neu = qEnvironmentVariableIsSet("PX_GOLDEN_OUT");
    // The XML files have to be renewed before the readers below load them; the text with the items
    // read can be written only after that.
    if (neu) {
        write(itemsFile, itemsDoc.ToBytes());
        write(userFile, userDoc.ToBytes());
    }
    TXMLSteuer reader;
    // Loads the stored file, not the bytes just made, so a change in the writer can't hide a
    // change in the reader.
    ASSERT_EQ(reader.LoadXML(itemsFile), kXmlOk);
    TSteuerItemList back;
    ASSERT_EQ(reader.GetItemsFromXML(&back), kXmlOk);
    TXMLSteuer userReader;
    ASSERT_EQ(userReader.LoadXML(userFile), kXmlOk);
    TSteuerfall userBack;
    TSteuerItemList userItems;
    int year = 0;
    ASSERT_EQ(userReader.GetUserDataFromXML(&userBack, &userItems, year), kXmlOk);
    const QByteArray gelesen = dump(back) + "--\n" + dump(userItems);
    if (neu)
        write(readFile, gelesen);
    EXPECT_EQ(itemsDoc.ToBytes(), read(itemsFile));
    EXPECT_EQ(userDoc.ToBytes(), read(userFile));
    EXPECT_EQ(gelesen, read(readFile));
    // The document built here reads as the file does.
    TSteuerItemList direct;
    // Reads from the object that built the document, without saving or loading in between, and
    // must come to the same items.
    ASSERT_EQ(itemsDoc.GetItemsFromXML(&direct), kXmlOk);
    EXPECT_EQ(direct, back);
    EXPECT_EQ(back.size(), list.size());
}

// Amounts in the items file: two decimals and a comma as QByteArray::number writes them, exact
// halves, huge, tiny and odd values included.
TEST_F(SteuerXml, ItemAmountsAsQtFormatsThem)
{
    // Includes the largest double, with 309 digits before the comma, the smallest one above zero,
    // and 4503599627370495.5, the largest double that still has a half.
    std::vector<double> werte = {0.0, -0.0, 0.125, -0.125, 0.375, 2.675, 1.005, -0.005, 0.005, 1e-9, -1e-9, 0.995, -0.995, 1e14 + 0.5,
                                 999999999999999.9, 1e15, -1e15, 1e20, 1.7976931348623157e308, 5e-324, 4503599627370495.5,
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
    // An odd k divided by 8 ends in 125, 375, 625 or 875 thousandths, an exact half of a cent in
    // binary too. Most multiples of 0.005 from k / 200 are only close to a half, so they show
    // whether rounding goes by the stored value.
    for (int k = -2000; k <= 2000; ++k) {
        werte.push_back(k / 8.0);
        werte.push_back(k / 200.0);
        werte.push_back(k * 12345.678901);
        werte.push_back(k / 1000.0);
    }
    TSteuerItemList list;
    for (double v : werte) {
        TSteuerItem i;
        i.betrag = v; // no category: written as it is
        list << i;
    }
    TXMLSteuer x;
    ASSERT_EQ(x.PutItemsToXML(&list), kXmlOk);
    const QByteArray bytes = x.ToBytes();
    qsizetype at = 0;
    for (double v : werte) {
        // The 8 is the length of the tag, which leaves at on the first character of the number.
        // The search goes on from there, so the amounts are met in list order; abschreibungbetrag
        // can't match because the bracket is part of the pattern.
        at = bytes.indexOf("<betrag>", at) + 8;
        const qsizetype ende = bytes.indexOf('<', at);
        EXPECT_EQ(bytes.mid(at, ende - at), QByteArray::number(v, 'f', 2).replace('.', ',')) << v;
    }
}
