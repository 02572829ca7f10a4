// The library "steuer2005" as its caller sees it: loaded by file name, getGEHALT resolved by name,
// XML requests in, ISO-8859-1 answers out.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLibrary>
#include <QList>
#include <QMap>
#include <QXmlStreamReader>
#include <thread>

namespace {

using GetGehalt = const char* (*)(const char*);

// Request building follows this order, while the value map is sorted by key. A name missing from
// this list would never be sent, even if the map holds it.
const char* const kOrder[] = {"BETRAG", "ZEITRAUM", "MONAT", "JAHR", "GEBURTSDATUM", "KINDERLOS",
                              "BUNDESLAND", "RELIGION", "STKLASSE", "AV", "PV", "RV", "KFB", "GZRV",
                              "TARIF", "KV", "EINHEIT", "FREIBETRAG", "BERECHNUNGSART"};

using Values = QMap<QString, QString>;

// A request that passes every check; the refusal cases below change one or two values of it, so
// their error code comes from that change. The rate uses a decimal comma, and GZRV is 1, which
// keeps the sliding zone out unless a test turns it off.
Values defaults()
{
    return {{"BETRAG", "300000"}, {"ZEITRAUM", "2"}, {"MONAT", "1"}, {"JAHR", "2005"},
            {"GEBURTSDATUM", "01.01.1970"}, {"KINDERLOS", "0"}, {"BUNDESLAND", "11"},
            {"RELIGION", "1"}, {"STKLASSE", "1"}, {"AV", "1"}, {"PV", "1"}, {"RV", "1"},
            {"KFB", "0"}, {"GZRV", "1"}, {"TARIF", "0"}, {"KV", "14,2"}, {"EINHEIT", "0"},
            {"FREIBETRAG", "0"}, {"BERECHNUNGSART", "0"}};
}

// The request as the salary calculator writes it: one line, fixed element order.
QByteArray request(const Values& v)
{
    // Names absent from the map are skipped, which is how a test sends a request with an element
    // missing. Values go out as Latin-1 bytes to match the declared encoding, and they are not
    // escaped, so they must not contain markup characters.
    QByteArray s = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><GEHALTSRECHNER>";
    for (const char* name : kOrder) {
        if (!v.contains(name))
            continue;
        s += "<" + QByteArray(name) + ">" + v.value(name).toLatin1() + "</" + QByteArray(name) + ">";
    }
    return s + "</GEHALTSRECHNER>";
}

// A list instead of a map keeps the order and any repetition of the answer's elements, so names()
// can check the exact sequence. A missing name gives an empty text and therefore 0 cents; a check
// for 0 alone does not prove that the element was there.
struct Answer {
    QList<QPair<QString, QString>> elements;
    QString value(const QString& name) const
    {
        for (const auto& e : elements)
            if (e.first == name)
                return e.second;
        return {};
    }
    qint64 cents(const QString& name) const { return value(name).toLongLong(); }
    QStringList names() const
    {
        QStringList n;
        for (const auto& e : elements)
            n << e.first;
        return n;
    }
};

// The library is loaded once for all tests of the suite, so they share its state, including the
// answer buffer of the main thread.
class wagetaxLibrary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Loaded the way the main program does: folder + "steuer" + year, suffix left to QLibrary.
        s_lib = new QLibrary(QStringLiteral(PX_STEUER_DIR "/steuer2005"));
        // Loading comes before resolving, and the error text is printed because a wrong folder or
        // an unresolved dependency shows up here first.
        ASSERT_TRUE(s_lib->load()) << qPrintable(s_lib->errorString());
        s_fn = reinterpret_cast<GetGehalt>(s_lib->resolve("getGEHALT"));
        ASSERT_NE(s_fn, nullptr);
    }
    static void TearDownTestSuite()
    {
        // After this the resolved function and any answer pointer are dead, so results must have
        // been copied before.
        s_lib->unload();
        delete s_lib;
        s_lib = nullptr;
    }

    static QByteArray rawCall(const QByteArray& req)
    {
        // A null QByteArray still yields a pointer to an empty text, so this helper cannot send a
        // null pointer. The copy is needed because the next call on this thread replaces the
        // answer.
        const char* out = s_fn(req.constData());
        EXPECT_NE(out, nullptr);
        return QByteArray(out); // copied at once, never freed
    }

    static Answer call(const QByteArray& req)
    {
        const QByteArray raw = rawCall(req);
        EXPECT_TRUE(raw.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << raw.constData();
        Answer a;
        QXmlStreamReader xml(raw);
        // The root raises the depth to 1 and is skipped. For each child readElementText() consumes
        // the text and the end tag, so the depth is lowered by hand and stays 1 for the next
        // child. A child element inside a value makes readElementText() raise an error, which
        // fails the check after the loop; the answer must therefore be flat.
        int depth = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (depth++ == 0) {
                    EXPECT_EQ(xml.name(), QLatin1String("GEHALTSRECHNER"));
                    continue;
                }
                const QString name = xml.name().toString();
                a.elements.append({name, xml.readElementText()});
                --depth;
            }
        }
        EXPECT_FALSE(xml.hasError()) << raw.constData();
        return a;
    }
    static Answer call(const Values& v) { return call(request(v)); }

    // Static because the suite set-up runs without a test object; inline allows the definition
    // inside the class.
    static inline QLibrary* s_lib = nullptr;
    static inline GetGehalt s_fn = nullptr;
};

// Holds for both kinds of request because it compares with the reported BRUTTO, not with the
// amount sent. PVAUSCHALE is left out of the sum since it is already contained in PV.
void expectBalanced(const Answer& a)
{
    EXPECT_EQ(a.value("ERGEBNIS"), "RC_OK");
    EXPECT_EQ(a.cents("ABZUEGE"), a.cents("LOHNST") + a.cents("SOLI") + a.cents("KIST") + a.cents("KV")
                                       + a.cents("AV") + a.cents("PV") + a.cents("RV"));
    EXPECT_EQ(a.cents("ABZUEGE") + a.cents("NETTO"), a.cents("BRUTTO"));
}

} // namespace

TEST_F(wagetaxLibrary, LibraryFileAndSuccessAnswer)
{
    // After loading, fileName() names the file that was really found. QLibrary may also try a
    // "lib" prefix on Unix, so this makes sure the file carries the plain name.
    EXPECT_EQ(QFileInfo(s_lib->fileName()).completeBaseName(), "steuer2005");
    const Answer a = call(defaults());
    // The sequence is part of the contract. A success answer has PVAUSCHALE and no MELDUNG; an
    // error answer has it the other way round.
    EXPECT_EQ(a.names(), QStringList({"BRUTTO", "LOHNST", "SOLI", "KIST", "KV", "PV", "PVAUSCHALE",
                                      "RV", "AV", "ABZUEGE", "NETTO", "ERGEBNIS"}));
    EXPECT_EQ(a.cents("BRUTTO"), 300000);
    EXPECT_EQ(a.cents("LOHNST"), 56100);
    EXPECT_EQ(a.cents("SOLI"), 3085);
    EXPECT_EQ(a.cents("KIST"), 5049);
    EXPECT_EQ(a.cents("KV"), 21300);
    EXPECT_EQ(a.cents("PV"), 2550);
    EXPECT_EQ(a.cents("PVAUSCHALE"), 0);
    EXPECT_EQ(a.cents("RV"), 29250);
    EXPECT_EQ(a.cents("AV"), 9750);
    expectBalanced(a);
}

TEST_F(wagetaxLibrary, RequestTextForms)
{
    // Element order is free, whitespace between elements is fine, and the text is read as
    // ISO-8859-1 (the byte E4 would be malformed UTF-8).
    QByteArray req = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- Gehalt f\xe4r M\xe4rz -->\n"
                     "<GEHALTSRECHNER>\n";
    const Values v = defaults();
    // Walking the map backwards sends the elements in descending order of name, ZEITRAUM first,
    // which differs from kOrder. The iterator is lowered before use because end() itself must not
    // be read.
    for (auto it = v.end(); it != v.begin();) {
        --it;
        req += "  <" + it.key().toLatin1() + ">" + it.value().toLatin1() + "</" + it.key().toLatin1() + ">\n";
    }
    req += "</GEHALTSRECHNER>\n";
    EXPECT_EQ(call(req).cents("LOHNST"), 56100);

    // The caller writes single-precision values with 15 significant digits.
    Values kv = defaults();
    // This is 14.3 in single precision. Half the rate on 300000 gives a hair over 21450 cents,
    // which must round back to 21450.
    kv["KV"] = "14,3000001907349";
    EXPECT_EQ(call(kv).cents("KV"), 21450);
    kv["KFB"] = "0,5";
    kv["STKLASSE"] = "4";
    EXPECT_EQ(call(kv).cents("SOLI"), 2866);
    Values flags = defaults();
    // Flags are read as numbers, so "00" counts as 0, while "10" is refused in the table below.
    flags["KINDERLOS"] = "00";
    EXPECT_EQ(call(flags).value("ERGEBNIS"), "RC_OK");
}

TEST_F(wagetaxLibrary, RefusedRequestsInTheOrderOfChecks)
{
    // The changes are applied to a valid request first, then the missing elements are removed, so
    // one case can combine both.
    struct Case {
        const char* name;
        Values changes;
        QStringList missing;
        const char* code;
    };
    // Cases with two faults fix the order of the checks: a bad KINDERLOS with a negative pay gives
    // 0x1005, so flags are judged before the pay. A missing MONAT gives 0x1000 before a bad flag
    // is noticed, but a bad TARIF is reported before a missing KFB. Text that cannot be read as a
    // value at all gives 0x1000 instead of the field's own code. The allowance must be smaller
    // than the pay, which is why a pay of 0 fails with 0x1017 even without an allowance.
    const Case cases[] = {
        {"zero pay with zero allowance", {{"BETRAG", "0"}}, {}, "0x1017"},
        {"year 2006", {{"JAHR", "2006"}}, {}, "0x2000"},
        {"class 7", {{"STKLASSE", "7"}}, {}, "0x1008"},
        {"class 0", {{"STKLASSE", "0"}}, {}, "0x1008"},
        {"flag text 10", {{"KINDERLOS", "10"}}, {}, "0x1005"},
        {"flag before pay", {{"KINDERLOS", "2"}, {"BETRAG", "-1"}}, {}, "0x1005"},
        {"flag 0abc is no boolean", {{"KINDERLOS", "0abc"}}, {}, "0x1000"},
        {"empty flag", {{"RELIGION", ""}}, {}, "0x1007"},
        {"AV x", {{"AV", "x"}}, {}, "0x1009"},
        {"PV 2", {{"PV", "2"}}, {}, "0x1010"},
        {"RV -1", {{"RV", "-1"}}, {}, "0x1011"},
        {"GZRV 5", {{"GZRV", "5"}}, {}, "0x1013"},
        {"TARIF 11 before a missing KFB", {{"TARIF", "11"}}, {"KFB"}, "0x1014"},
        {"missing month before flags", {{"KINDERLOS", "2"}}, {"MONAT"}, "0x1000"},
        {"fraction in pay", {{"BETRAG", "3000,5"}}, {}, "0x1000"},
        {"negative pay", {{"BETRAG", "-1"}}, {}, "0x1001"},
        {"period 3 before month 13", {{"ZEITRAUM", "3"}, {"MONAT", "13"}}, {}, "0x1002"},
        {"month 13", {{"MONAT", "13"}}, {}, "0x1003"},
        {"month 0", {{"MONAT", "0"}}, {}, "0x1003"},
        {"empty birth date", {{"GEBURTSDATUM", ""}}, {}, "0x1004"},
        {"no date", {{"GEBURTSDATUM", "31.02.1970"}}, {}, "0x1000"},
        {"state 18", {{"BUNDESLAND", "18"}}, {}, "0x1006"},
        {"class 7 before year", {{"STKLASSE", "7"}, {"JAHR", "2006"}}, {}, "0x1008"},
        {"year before child allowance", {{"JAHR", "2004"}, {"KFB", "11"}}, {}, "0x2000"},
        {"child allowance 10.5", {{"KFB", "10,5"}}, {}, "0x1012"},
        {"child allowance text", {{"KFB", "eins"}}, {}, "0x1000"},
        {"unit 2 before rate", {{"EINHEIT", "2"}, {"KV", "100"}}, {}, "0x1016"},
        {"rate 99.5", {{"KV", "99,5"}}, {}, "0x1015"},
        {"rate -1", {{"KV", "-1"}}, {}, "0x1015"},
        {"amount one cent above half", {{"EINHEIT", "1"}, {"KV", "150001"}}, {}, "0x1019"},
        {"negative amount", {{"EINHEIT", "1"}, {"KV", "-1"}}, {}, "0x1019"},
        {"allowance equal to pay", {{"FREIBETRAG", "300000"}, {"BERECHNUNGSART", "2"}}, {}, "0x1017"},
        {"negative allowance", {{"FREIBETRAG", "-1"}}, {}, "0x1017"},
        {"kind 2", {{"BERECHNUNGSART", "2"}}, {}, "0x1018"},
        {"net pay without a settled gross", {{"BETRAG", "2147483647"}, {"BERECHNUNGSART", "1"}}, {}, "0x1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new copy, so changes do not pile up.
        Values v = defaults();
        for (auto it = c.changes.begin(); it != c.changes.end(); ++it)
            v[it.key()] = it.value();
        for (const QString& m : c.missing)
            v.remove(m);
        const Answer a = call(v);
        EXPECT_EQ(a.value("ERGEBNIS"), "RC_ERROR");
        EXPECT_EQ(a.value("MELDUNG"), c.code);
    }

    Values half = defaults();
    // The counterpart to the refused 150001: an amount of exactly half the pay is accepted, and
    // the employee bears half of it, 75000.
    half["EINHEIT"] = "1";
    half["KV"] = "150000";
    EXPECT_EQ(call(half).cents("KV"), 75000);
}

TEST_F(wagetaxLibrary, ErrorAnswerShapeAndBrokenTexts)
{
    // The last text is well-formed, since replace() renames the opening and the closing tag alike;
    // it is refused for its root name alone. The others are a cut-off document, plain text and
    // nothing at all.
    for (const QByteArray& bad : {QByteArray("<GEHALTSRECHNER><BETRAG>1"), QByteArray("kein XML"),
                                  QByteArray(""), request(defaults()).replace("GEHALTSRECHNER", "GEHALT")}) {
        SCOPED_TRACE(bad.constData());
        const Answer a = call(bad);
        EXPECT_EQ(a.names(), QStringList({"BRUTTO", "LOHNST", "SOLI", "KIST", "KV", "PV", "RV", "AV",
                                          "ABZUEGE", "NETTO", "ERGEBNIS", "MELDUNG"}));
        // The ten amounts from BRUTTO to NETTO are sent as "0" even in an error, so a caller that
        // reads them finds a number.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(a.elements[i].second, "0");
        EXPECT_EQ(a.value("ERGEBNIS"), "RC_ERROR");
        EXPECT_EQ(a.value("MELDUNG"), "0x1000");
    }
    EXPECT_TRUE(rawCall(QByteArray()).contains("<MELDUNG>0x1000</MELDUNG>"));
    // The null pointer goes straight to the function, because the helper would turn it into an
    // empty text.
    EXPECT_TRUE(QByteArray(s_fn(nullptr)).contains("<MELDUNG>0x1000</MELDUNG>"));
}

TEST_F(wagetaxLibrary, DeductionsAndNetAlwaysMakeTheGross)
{
    // The inputs are chosen to reach many branches at once: 45000 and 60000 fall in the sliding
    // zone for kind 0, 600000 and 1500000 lie above the ceilings, month 8 brings the special
    // health contribution, and state 14 has its own care split. Each share is rounded separately,
    // so the sums could easily be a cent off.
    for (int stkl = 1; stkl <= 6; ++stkl) {
        for (const char* pay : {"45000", "60000", "100000", "250000", "600000", "1500000"}) {
            for (const char* art : {"0", "1"}) {
                for (const char* state : {"2", "14"}) {
                    SCOPED_TRACE(testing::Message() << "class " << stkl << " pay " << pay << " kind " << art
                                                    << " state " << state);
                    Values v = defaults();
                    v["STKLASSE"] = QString::number(stkl);
                    v["BETRAG"] = pay;
                    v["BERECHNUNGSART"] = art;
                    v["BUNDESLAND"] = state;
                    v["KINDERLOS"] = "1";
                    v["MONAT"] = "8";
                    v["GZRV"] = "0";
                    const Answer a = call(v);
                    expectBalanced(a);
                    // For a net request the search must hit the wanted net to the cent, and the
                    // amount sent comes back as NETTO; otherwise it comes back as BRUTTO.
                    if (QByteArray(art) == "1")
                        EXPECT_EQ(a.value("NETTO"), pay);
                    else
                        EXPECT_EQ(a.value("BRUTTO"), pay);
                }
            }
        }
    }
}

TEST_F(wagetaxLibrary, NetRequestOfThousandEuros)
{
    Values v = defaults();
    v["BETRAG"] = "100000";
    v["BERECHNUNGSART"] = "1";
    const Answer a = call(v);
    // The net must be met exactly, and the balance check then ties the gross found to the listed
    // deductions.
    EXPECT_EQ(a.cents("NETTO"), 100000);
    EXPECT_GT(a.cents("BRUTTO"), 100000);
    expectBalanced(a);
}

TEST_F(wagetaxLibrary, DeepOrHugeRequestsGetTheErrorAnswer)
{
    // The 70000 levels take 490000 bytes, well under the 1 MiB limit, so the nesting itself has to
    // be refused. A reader that recursed once per level could exhaust the stack here.
    const QByteArray deep = QByteArray("<a>").repeated(70000) + QByteArray("</a>").repeated(70000);
    QByteArray inValue = request(defaults());
    inValue.replace("<BETRAG>300000</BETRAG>", "<BETRAG>" + deep + "</BETRAG>");
    QByteArray inRoot = request(defaults());
    inRoot.replace("</GEHALTSRECHNER>", deep + "</GEHALTSRECHNER>");
    // Here the root is never closed either, so the text ends while all the levels are still open.
    QByteArray unclosed = request(defaults());
    unclosed.replace("</GEHALTSRECHNER>", QByteArray("<a>").repeated(70000));
    QByteArray huge = request(defaults());
    // Two MiB of blanks before the closing tag leave the document well-formed and flat, so its
    // size is the sole reason for refusal.
    huge.replace("</GEHALTSRECHNER>", QByteArray(2 << 20, ' ') + "</GEHALTSRECHNER>");
    const struct {
        const char* name;
        QByteArray req;
    } cases[] = {{"nested in a value", inValue}, {"nested beside the values", inRoot},
                 {"never closed", unclosed}, {"over a mebibyte", huge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer a = call(c.req);
        EXPECT_EQ(a.value("ERGEBNIS"), "RC_ERROR");
        EXPECT_EQ(a.value("MELDUNG"), "0x1000");
    }
    // A value still reads the text of its own few child elements.
    QByteArray split = request(defaults());
    // The pieces 300, 0 and 00 are joined in document order to 300000. Shallow nesting must keep
    // working next to the depth limit.
    split.replace("<BETRAG>300000</BETRAG>", "<BETRAG><x>300</x>0<y><z>00</z></y></BETRAG>");
    EXPECT_EQ(call(split).cents("BRUTTO"), 300000);
}

TEST_F(wagetaxLibrary, AnswerBelongsToTheCallingThread)
{
    // The raw pointer is kept on purpose, without rawCall(). The request is a temporary that is
    // gone after this statement, so the answer must not refer to its memory.
    const char* mine = s_fn(request(defaults()).constData());
    const QByteArray before(mine);
    ASSERT_TRUE(before.contains("RC_OK"));
    QByteArray other;
    // The copy is made inside the thread because that thread's answer ends with it. Joining before
    // the checks makes reading the copy well-defined.
    std::thread t([&] { other = QByteArray(s_fn("kein XML")); });
    t.join();
    EXPECT_TRUE(other.contains("RC_ERROR"));
    // No further call has been made on this thread, so the old pointer must still show the same
    // text as the copy taken earlier.
    EXPECT_EQ(QByteArray(mine), before);
}
