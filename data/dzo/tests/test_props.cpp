/*
 * Checks the property bag TVXProps and its TVXProp items against a one-row table made through the
 * JetDb fixture. Bag opens a query on that table, lets the props derive their definitions from its
 * fields, loads the row and then counts the before-change and change callbacks. The tests set
 * values through typed, text and variant setters and compare the value, the modified flag, the
 * counters and the exact German error texts. One test drives two such bags side by side and
 * demands equal states from both setter paths.
 */
#include "data/jet/tests/JetFixture.h"
#include "data/dzo/uVXProps.h"

using namespace px;
using px::test::JetDb;

namespace {

struct Bag {
    // Declared before q, so it is destroyed after it: members go in reverse order, and the query
    // made from this database must be gone first.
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
        // Attached only after the load, so both counters start at zero whatever defining and
        // loading report. The lambdas capture this, so a Bag has to stay at the address where it
        // was built.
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
    // The spellings "aktiv" and "NAME" differ from the column names on purpose: lookup ignores
    // case. A size is kept for text with a declared length, 30 for TEXT(30), while the MEMO column
    // is also a string property but has size 0.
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
    // Date values count days from 30 December 1899, so 1 January 2006 is 38718. There is no
    // fraction, hence the text form shows the date alone.
    EXPECT_EQ(b.props.PropByName(QStringLiteral("Datum"))->GetAsDateTime(), 38718.0);
    EXPECT_EQ(b.props.PropByName(QStringLiteral("Datum"))->GetAsString(), QStringLiteral("01.01.2006"));
    EXPECT_TRUE(b.props.PropByName(QStringLiteral("Aktiv"))->GetAsBoolean());
    EXPECT_TRUE(b.props.PropByName(QStringLiteral("Notiz"))->IsNull()); // NULL column: empty, not modified
    EXPECT_FALSE(b.props.GetModified());
    // FAIL() returns from the test, so it is reached only if the lookup did not throw; the catch
    // block then checks the complete message.
    try {
        b.props.PropByName(QStringLiteral("Fehlt"));
        FAIL();
    } catch (const EVXError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("uVXProps04: TVXProps/TDzoTest-Props: Property \"Fehlt\" ist nicht definiert."));
    }
    // "name" collides with the "Name" already defined from the query, because duplicates are also
    // detected without regard to case.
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
    // Text is read with a decimal comma, so "12,75" becomes 12.75.
    betrag->SetAsString(QStringLiteral("12,75"));
    EXPECT_DOUBLE_EQ(betrag->GetAsFloat(), 12.75);
    EXPECT_EQ(b.before, 1);
    EXPECT_EQ(b.changes, 1);
    EXPECT_TRUE(betrag->Modified());
    // The conversion fails before the stored value is replaced: 12.75 survives, and the change
    // counter, next checked after the Name change, has not moved for it.
    EXPECT_THROW(betrag->SetAsString(QStringLiteral("zwölf")), EVXError);
    EXPECT_DOUBLE_EQ(betrag->GetAsFloat(), 12.75);

    TVXProp* name = b.props.PropByName(QStringLiteral("Name"));
    name->SetAsString(QString()); // empty text clears
    EXPECT_TRUE(name->IsNull());
    EXPECT_EQ(name->GetAsInteger(), 0);
    EXPECT_EQ(b.changes, 2);

    TVXProp* datum = b.props.PropByName(QStringLiteral("Datum"));
    // 38749 is 38718 plus the 31 days of January, so 1 February 2006, and the fraction .5 is noon.
    datum->SetAsDateTime(38749.5);
    EXPECT_EQ(datum->GetAsString(), QStringLiteral("01.02.2006 12:00:00")); // the time of day shows
    TVXProp* aktiv = b.props.PropByName(QStringLiteral("Aktiv"));
    aktiv->SetAsBoolean(false);
    EXPECT_FALSE(aktiv->GetAsBoolean());
    // One count for each effective change so far: Betrag, Name, Datum and Aktiv. The equal value
    // for Anzahl and the refused text for Betrag add nothing.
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
    // Resets the flags first, so that those seen below come from ClearValues alone. Anzahl held 6
    // and is marked; Name was emptied earlier and has nothing to lose.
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
        // Kurs is the sole column selected, so the refused field type in the message can only come
        // from the currency column.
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
    // Surrounding blanks and letter case do not matter, and a number counts as true when it is not
    // zero, so "1,5" gives true and "0" false. "ja" is neither a recognised word nor a number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh bag for each text, so no value from an earlier round can hide a failed
        // conversion.
        Bag b;
        TVXProp* aktiv = b.props.PropByName(QStringLiteral("Aktiv")); // converted when set
        TVXProp* name = b.props.PropByName(QStringLiteral("Name"));   // converted when read
        name->SetAsString(QLatin1String(c.text));
        if (c.expected < 0) {
            // The Boolean property converts on entry and so refuses the text at once. The string
            // property accepts it as it is and fails only when it is read as Boolean.
            EXPECT_THROW(aktiv->SetAsString(QLatin1String(c.text)), EVXError);
            EXPECT_THROW(name->GetAsBoolean(), EVXError);
            continue;
        }
        aktiv->SetAsString(QLatin1String(c.text));
        EXPECT_EQ(aktiv->GetAsBoolean(), c.expected == 1);
        EXPECT_EQ(name->GetAsBoolean(), c.expected == 1);
    }
}

// The typed setters skip the conversion where the value has the property's type: every property,
// from a loaded, a cleared and an already changed value, ends as SetValue with a variant leaves it.
TEST(PropertyBag, TypedSettersLeaveTheBagAsTheVariantSetterDoes)
{
    using Setzer = std::function<void(TVXProp*)>;
    const struct {
        const char* name;
        Setzer typisiert;
        QVariant wert;
    } cases[] = {
        {"Anzahl", [](TVXProp* p) { p->SetAsInteger(5); }, QVariant(5)},
        {"Anzahl", [](TVXProp* p) { p->SetAsInteger(-7); }, QVariant(-7)},
        {"Anzahl", [](TVXProp* p) { p->SetAsFloat(4.5); }, QVariant(4.5)},
        {"Anzahl", [](TVXProp* p) { p->SetAsBoolean(true); }, QVariant(true)},
        {"Betrag", [](TVXProp* p) { p->SetAsFloat(12.5); }, QVariant(12.5)},
        {"Betrag", [](TVXProp* p) { p->SetAsFloat(12.5 + 1e-14); }, QVariant(12.5 + 1e-14)},
        {"Betrag", [](TVXProp* p) { p->SetAsFloat(-0.0); }, QVariant(-0.0)},
        {"Betrag", [](TVXProp* p) { p->SetAsFloat(std::nan("")); }, QVariant(std::nan(""))},
        {"Betrag", [](TVXProp* p) { p->SetAsInteger(12); }, QVariant(12)},
        {"Betrag", [](TVXProp* p) { p->SetAsString(QStringLiteral("12,5")); }, QVariant(QStringLiteral("12,5"))},
        {"Datum", [](TVXProp* p) { p->SetAsDateTime(38718.0); }, QVariant(38718.0)},
        {"Datum", [](TVXProp* p) { p->SetAsDateTime(38718.25); }, QVariant(38718.25)},
        {"Datum", [](TVXProp* p) { p->SetAsFloat(38718.0); }, QVariant(38718.0)},
        {"Aktiv", [](TVXProp* p) { p->SetAsBoolean(true); }, QVariant(true)},
        {"Aktiv", [](TVXProp* p) { p->SetAsBoolean(false); }, QVariant(false)},
        {"Aktiv", [](TVXProp* p) { p->SetAsInteger(0); }, QVariant(0)},
        {"Name", [](TVXProp* p) { p->SetAsString(QStringLiteral("Giro")); }, QVariant(QStringLiteral("Giro"))},
        {"Name", [](TVXProp* p) { p->SetAsString(QStringLiteral("giro")); }, QVariant(QStringLiteral("giro"))},
        {"Name", [](TVXProp* p) { p->SetAsFloat(1.5); }, QVariant(1.5)},
        {"Name", [](TVXProp* p) { p->SetAsInteger(3); }, QVariant(3)},
        {"Name", [](TVXProp* p) { p->SetAsBoolean(false); }, QVariant(false)},
        {"Notiz", [](TVXProp* p) { p->SetAsString(QStringLiteral("x")); }, QVariant(QStringLiteral("x"))},
    };
    // Condenses value, modified flag and both counters into one comparable string. An int 5 after
    // one change, for example, reads "int:5 m1 b1 c1". Doubles go in as their raw bytes in hex:
    // NaN then equals itself, -0.0 differs from 0.0, and 12.5 + 1e-14 differs from 12.5, which ==
    // or rounded text would not show.
    const auto zustand = [](Bag& b, TVXProp* p) {
        const QVariant v = p->GetValue();
        QString wert = v.isValid() ? QString::fromLatin1(v.typeName()) + QLatin1Char(':') : QStringLiteral("leer");
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            wert += QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(&d), sizeof d).toHex());
        } else {
            wert += v.toString();
        }
        return QStringLiteral("%1 m%2 b%3 c%4").arg(wert).arg(int(p->Modified())).arg(b.before).arg(b.changes);
    };
    Bag a, b;
    // 0: as loaded; 1: cleared; 2: changed to the value first; 3: read-only inside a load
    for (int vorher = 0; vorher < 4; ++vorher)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " " << c.wert.toString().toStdString() << " vorher " << vorher);
            // The last state leaves both bags read-only, so that and the load lock are undone
            // before the row is loaded again. Counters are zeroed last, so the reload does not
            // count, while the preparation below counts equally in both bags.
            for (Bag* x : {&a, &b}) {
                x->props.SetReadOnly(false);
                x->props.LockLoad(false);
                x->props.LoadValues(x->q.get());
                x->before = x->changes = 0;
            }
            TVXProp* pa = a.props.PropByName(QLatin1String(c.name));
            TVXProp* pb = b.props.PropByName(QLatin1String(c.name));
            if (vorher == 1) {
                pa->Clear();
                pb->Clear();
            } else if (vorher == 2) {
                pa->SetValue(c.wert);
                pb->SetValue(c.wert);
            } else if (vorher == 3) {
                for (Bag* x : {&a, &b}) {
                    x->props.SetReadOnly(true);
                    x->props.LockLoad(true);
                }
            }
            // Bag a takes the typed setter and bag b the variant one; the preparation above
            // treated both alike, so a difference in the state strings comes from the setters.
            c.typisiert(pa);
            pb->SetValue(c.wert);
            EXPECT_EQ(zustand(a, pa), zustand(b, pb));
            // A read-only bag outside a load refuses both alike, or takes an equal value alike.
            if (vorher == 3) {
                for (Bag* x : {&a, &b})
                    x->props.LockLoad(false);
                // Records for each path whether it throws, without fixing which outcome is right,
                // since that depends on whether the value equals the stored one.
                bool wirft[2] = {};
                try {
                    c.typisiert(pa);
                } catch (const EVXError&) {
                    wirft[0] = true;
                }
                try {
                    pb->SetValue(c.wert);
                } catch (const EVXError&) {
                    wirft[1] = true;
                }
                EXPECT_EQ(wirft[0], wirft[1]);
                EXPECT_EQ(zustand(a, pa), zustand(b, pb));
            }
        }
}
