#include "data/jet/tests/JetFixture.h"
#include "data/dzo/uVXProps.h"

using namespace px;
using px::test::JetDb;

namespace {

struct Bag {
    JetDb f;
    std::unique_ptr<TVXSqlBase> q;
    TVXProps props{QStringLiteral("TDzoTest-Props")};
    int changes = 0, before = 0;

    Bag()
    {
        f.exec(QStringLiteral("CREATE TABLE T (ID LONG, Name TEXT(30), Anzahl LONG, Betrag DOUBLE, Datum DATETIME, Aktiv YESNO, Notiz MEMO)"));
        f.exec(QStringLiteral("INSERT INTO T VALUES (1, 'Giro', 5, 12.5, #01/01/2006#, TRUE, NULL)"));
        q = f.sql(QStringLiteral("SELECT * FROM T"));
        q->Open();
        props.DefineFromFields(q.get(), QStringLiteral("T"), QStringLiteral("ID"));
        props.LoadValues(q.get());
        props.OnChange = [this](TVXProp*) { ++changes; };
        props.OnBeforeChange = [this](TVXProp*) { ++before; };
    }
};

} // namespace

TEST(PropertyBag, DefinesTypedPropertiesAndLoadsARow)
{
    Bag b;
    EXPECT_EQ(b.props.GetCount(), 6); // the key column is left out
    EXPECT_EQ(b.props.FindProp(QStringLiteral("ID")), nullptr);
    const struct {
        const char* name;
        const char* cls;
        int size;
    } cases[] = {{"aktiv", "TVXBooleanProp", 0}, {"Anzahl", "TVXIntegerProp", 0}, {"Betrag", "TVXFloatProp", 0},
                 {"Datum", "TVXDateTimeProp", 0}, {"NAME", "TVXStringProp", 30}, {"Notiz", "TVXStringProp", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVXProp* p = b.props.PropByName(QLatin1String(c.name));
        EXPECT_EQ(p->ClassName(), QLatin1String(c.cls));
        EXPECT_EQ(p->Size(), c.size);
        EXPECT_EQ(p->TableName(), QStringLiteral("T"));
    }
    EXPECT_EQ(b.props.GetItem(0)->FieldName(), QStringLiteral("Aktiv")); // sorted by name
    EXPECT_EQ(b.props.PropByName(QStringLiteral("Name"))->GetAsString(), QStringLiteral("Giro"));
    EXPECT_EQ(b.props.PropByName(QStringLiteral("Anzahl"))->GetAsInteger(), 5);
    EXPECT_EQ(b.props.PropByName(QStringLiteral("Datum"))->GetAsDateTime(), 38718.0);
    EXPECT_EQ(b.props.PropByName(QStringLiteral("Datum"))->GetAsString(), QStringLiteral("01.01.2006"));
    EXPECT_TRUE(b.props.PropByName(QStringLiteral("Aktiv"))->GetAsBoolean());
    EXPECT_TRUE(b.props.PropByName(QStringLiteral("Notiz"))->IsNull()); // NULL column: empty, not modified
    EXPECT_FALSE(b.props.GetModified());
    try {
        b.props.PropByName(QStringLiteral("Fehlt"));
        FAIL();
    } catch (const EVXError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("uVXProps04: TVXProps/TDzoTest-Props: Property \"Fehlt\" ist nicht definiert."));
    }
    EXPECT_THROW(b.props.AddProp(QStringLiteral("name"), TFieldType::ftString, 10, QStringLiteral("T")), EVXError);
}

TEST(PropertyBag, ChangesAreConvertedCheckedAndReported)
{
    Bag b;
    TVXProp* anzahl = b.props.PropByName(QStringLiteral("Anzahl"));
    anzahl->SetAsInteger(5); // same value: nothing happens
    EXPECT_EQ(b.before, 0);
    EXPECT_EQ(b.changes, 0);
    EXPECT_FALSE(b.props.GetModified());

    TVXProp* betrag = b.props.PropByName(QStringLiteral("Betrag"));
    betrag->SetAsString(QStringLiteral("12,75"));
    EXPECT_DOUBLE_EQ(betrag->GetAsFloat(), 12.75);
    EXPECT_EQ(b.before, 1);
    EXPECT_EQ(b.changes, 1);
    EXPECT_TRUE(betrag->Modified());
    EXPECT_THROW(betrag->SetAsString(QStringLiteral("zwölf")), EVXError);
    EXPECT_DOUBLE_EQ(betrag->GetAsFloat(), 12.75);

    TVXProp* name = b.props.PropByName(QStringLiteral("Name"));
    name->SetAsString(QString()); // empty text clears
    EXPECT_TRUE(name->IsNull());
    EXPECT_EQ(name->GetAsInteger(), 0);
    EXPECT_EQ(b.changes, 2);

    TVXProp* datum = b.props.PropByName(QStringLiteral("Datum"));
    datum->SetAsDateTime(38749.5);
    EXPECT_EQ(datum->GetAsString(), QStringLiteral("01.02.2006 12:00:00")); // the time of day shows
    TVXProp* aktiv = b.props.PropByName(QStringLiteral("Aktiv"));
    aktiv->SetAsBoolean(false);
    EXPECT_FALSE(aktiv->GetAsBoolean());
    EXPECT_EQ(b.changes, 4);

    // Read-only: refused outside a load, allowed silently inside one.
    b.props.SetReadOnly(true);
    try {
        anzahl->SetAsInteger(6);
        FAIL();
    } catch (const EVXError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("uVXProps01: TVXIntegerProp/Anzahl: Property ist schreibgeschützt"));
    }
    b.props.LockLoad(true);
    anzahl->SetAsInteger(6);
    b.props.LockLoad(false);
    EXPECT_EQ(anzahl->GetAsInteger(), 6);
    b.props.SetReadOnly(false);

    // Clearing values marks what had a value, without callbacks.
    const int changes = b.changes;
    b.props.ClearModified();
    b.props.ClearValues();
    EXPECT_EQ(b.changes, changes);
    EXPECT_TRUE(anzahl->Modified());
    EXPECT_FALSE(name->Modified()); // was already empty
}

TEST(PropertyBag, UnsupportedColumnTypesCannotBeDefined)
{
    JetDb f;
    f.exec(QStringLiteral("CREATE TABLE K (ID COUNTER, Kurs CURRENCY)"));
    auto q = f.sql(QStringLiteral("SELECT Kurs FROM K"));
    q->Open();
    TVXProps props(QStringLiteral("TDzoKurs-Props"));
    try {
        props.DefineFromFields(q.get(), QStringLiteral("K"), QString());
        FAIL();
    } catch (const EVXError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("uVXProps03: TVXProps/TDzoKurs-Props: nicht unterstützter FeldTyp 7"));
    }
}

TEST(PropertyBag, TextReadsAsBooleanTheSameWhereverItIsConverted)
{
    const struct {
        const char* text;
        int expected; // -1: cannot be converted
    } cases[] = {{"TRUE", 1}, {" false ", 0}, {"True", 1}, {"0", 0}, {"-1", 1}, {"1,5", 1}, {"ja", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Bag b;
        TVXProp* aktiv = b.props.PropByName(QStringLiteral("Aktiv")); // converted when set
        TVXProp* name = b.props.PropByName(QStringLiteral("Name"));   // converted when read
        name->SetAsString(QLatin1String(c.text));
        if (c.expected < 0) {
            EXPECT_THROW(aktiv->SetAsString(QLatin1String(c.text)), EVXError);
            EXPECT_THROW(name->GetAsBoolean(), EVXError);
            continue;
        }
        aktiv->SetAsString(QLatin1String(c.text));
        EXPECT_EQ(aktiv->GetAsBoolean(), c.expected == 1);
        EXPECT_EQ(name->GetAsBoolean(), c.expected == 1);
    }
}
