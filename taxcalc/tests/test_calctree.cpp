/*
 * Covers the calculation tree: TCalcDOM loads an XML file into a document, field accessors are
 * built over it, and values are read and written by spouse, document number and, for repeatable
 * fields, block. Several cases look at a value both through the accessor and in the DOM text node
 * behind it, so that the two cannot drift apart unseen. Spouse 0 is M and 1 is F; documents run
 * from 0 to 2. Failures arrive as EXMLDOMError with a message and a cause.
 */
#include "taxcalc/UCalcDom.h"
#include "taxcalc/uFNS.h"
#include "platform/Paths.h"
#include "testsupport/TestHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace px::taxcalc;

namespace {

// Reached from the test data folder of taxcalc; cleanPath resolves the .. parts but does not look
// whether the file exists.
QString sourceTreeFile()
{
    return QDir::cleanPath(px::test::sourceDataDir(QStringLiteral("taxcalc")) + QStringLiteral("/../../data/VXCalcTree.XML"));
}

// Names the fields that carry REPEAT in the tree file: seven listed ones and 2 * 2 * 4 * 2 = 32
// built from allowance, whole or half child, quarter and prefix. Quarter 4 of a whole child gives
// Monate4ViertGanzerKinderFb and Hoehe4ViertGanzerKinderFb. The set is built on the first call and
// shared afterwards.
const std::set<QString>& repeatedFields()
{
    static const std::set<QString> names = [] {
        std::set<QString> s{"NameKind", "NummerKindsatz", "GarKeinKinderfreibetrag", "GarKeinBetreuungsfreibetrag",
                            "HinwBeiOmaAbtrittKindergeld", "ErtragsantRente", "BezugMehrJRente"};
        for (const char* fb : {"KinderFb", "BetreuFb"})
            for (const char* kind : {"Ganzer", "Halber"})
                for (int q = 1; q <= 4; ++q) {
                    const QString quarter = QStringLiteral("%1Viert%2%3").arg(q).arg(kind, fb);
                    s.insert("Monate" + quarter);
                    s.insert("Hoehe" + quarter);
                }
        return s;
    }();
    return names;
}

// A tree file holding only the given ELEMENT markup below //CALCTREE/BERECHNUNG.
QByteArray treeXml(const QString& elements, bool withRoot = true)
{
    // Without the root the elements sit under ANDERS, so a load finds no //CALCTREE/BERECHNUNG to
    // work on.
    const QString body = withRoot ? "<CALCTREE><BERECHNUNG>" + elements + "</BERECHNUNG></CALCTREE>"
                                  : "<ANDERS>" + elements + "</ANDERS>";
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body).toUtf8();
}

// Loads go into the one tree of the fixture, so fields have to be taken from the latest load. home
// and dir are declared before tree and therefore still exist when it is destroyed.
class TaxcalcTree : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Loads xml as the tree of `tree` from a file of its own.
    TFNS* load(const QByteArray& xml)
    {
        const QString path = dir.filePath(QStringLiteral("tree%1.xml").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        // Closing writes the buffered bytes out; the load opens the file by its path and could
        // otherwise find it incomplete.
        f.close();
        tree.LoadCalcTreeFrom(path);
        return tree.GetFNS();
    }

    // Runs the action and returns the message of the EXMLDOMError it throws, leaving the cause in
    // lastCause. Without an error the placeholder comes back, which no expected message equals,
    // and lastCause keeps its former text. Exceptions of other types pass through and fail the
    // test.
    QString errorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const EXMLDOMError& e) {
            lastCause = e.cause();
            return e.message();
        }
        return QStringLiteral("<kein Fehler>");
    }

    px::test::TempHome home;
    QTemporaryDir dir;
    TCalcDOM tree;
    QString lastCause;
    int files = 0;
};

} // namespace

// Ties the field table and the XML file together in both directions. The table's 432 names are
// distinct and each is found in the file, and the file has 432 ELEMENTNAME entries, so it holds no
// field the table lacks.
TEST(TaxcalcTreeFile, CommittedFileMatchesFieldTableAndIsInstalled)
{
    TCalcDOMElement doc;
    doc.loadFile(sourceTreeFile());
    const auto& table = fieldTable();
    ASSERT_EQ(table.size(), 432u);
    EXPECT_EQ(doc.dom().elementsByTagName(QStringLiteral("ELEMENTNAME")).size(), 432);
    std::set<QString> seen;
    for (const FieldDef& f : table) {
        const QString name = QString::fromLatin1(f.name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(seen.insert(name).second) << "duplicate in the table";
        const QDomElement e = doc.FindElement(name);
        ASSERT_FALSE(e.isNull());
        EXPECT_EQ(e.firstChildElement(QStringLiteral("FIELDTYPE")).text(), fieldTypeText(f.typeCode));
        // A missing REPEAT and a REPEAT of 0 mean the same: the field is not repeatable.
        const bool repeat = e.hasAttribute(QStringLiteral("REPEAT")) && e.attribute(QStringLiteral("REPEAT")) != u"0";
        EXPECT_EQ(repeat, repeatedFields().count(name) == 1);
    }

    // The build installs the same file into the data folder, where the library finds it.
    QFile src(sourceTreeFile());
    QFile installed(px::platform::joinPath(px::platform::installDataDir(), TCalcDOM::calcTreeFileName()));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly)) << installed.fileName().toStdString();
    EXPECT_EQ(src.readAll(), installed.readAll());
}

TEST_F(TaxcalcTree, EveryFieldRoundTripsAtEachSpouseDocumentAndBlock)
{
    tree.EnsureLoaded();  // from the installed data folder
    TFNS* fns = tree.GetFNS();
    ASSERT_NE(fns, nullptr);
    ASSERT_EQ(fns->count(), 432);
    // Fields the file lacks would have been added under MISSING, so an empty list shows that the
    // installed file is complete.
    EXPECT_TRUE(tree.Documents(0, true)->dom().elementsByTagName(QStringLiteral("MISSING")).isEmpty());

    // A distinct value per slot, so that two slots sharing a node would show.
    const auto valueFor = [](int field, int spouse, int doc, int block) {
        // The parts do not overlap, as block and document stay below 3 and spouse below 2: field
        // 5, block 2, spouse 1, document 2 gives 5000 + 200 + 10 + 2 + 1 = 5213.
        return field * 1000 + block * 100 + spouse * 10 + doc + 1;
    };
    const auto write = [&](TFastNodeAccess* a, int i, int s, int d, int b) {
        const int v = valueFor(i, s, d, b);
        // Integers get a minus sign, floats a fraction that binary holds exactly so that an exact
        // comparison works, and texts letters outside ASCII. For booleans the parity of v counts,
        // which makes documents 0 and 2 true and document 1 false.
        switch (a->typeCode()) {
        case ftBoolean: a->SetBooleanAt(s, d, v % 2 == 1, b); break;
        case ftInteger: a->SetIntegerAt(s, d, -v, b); break;
        case ftFloat: a->SetFloatAt(s, d, v + 0.25, b); break;
        default: a->SetTextAt(s, d, QStringLiteral("Wert äß€ %1").arg(v), b); break;
        }
    };
    const auto check = [&](TFastNodeAccess* a, int i, int s, int d, int b) {
        const int v = valueFor(i, s, d, b);
        switch (a->typeCode()) {
        case ftBoolean: EXPECT_EQ(a->GetBooleanAt(s, d, b), v % 2 == 1); break;
        case ftInteger: EXPECT_EQ(a->GetIntegerAt(s, d, b), -v); break;
        case ftFloat: EXPECT_EQ(a->GetFloatAt(s, d, b), v + 0.25); break;
        default: EXPECT_EQ(a->GetTextAt(s, d, b), QStringLiteral("Wert äß€ %1").arg(v)); break;
        }
    };
    const auto forAllSlots = [&](const std::function<void(TFastNodeAccess*, int, int, int, int)>& fn) {
        for (int i = 0; i < fns->count(); ++i) {
            TFastNodeAccess* a = fns->accessor(i);
            const int blocks = a->Repeatable() ? 3 : 1;
            // Blocks are the outermost of the slot loops because a write may go one block past the
            // end and no further: block 0 has to exist before block 1 can be appended.
            for (int b = 0; b < blocks; ++b)
                for (int s = 0; s < 2; ++s)
                    for (int d = 0; d < 3; ++d)
                        fn(a, i, s, d, b);
        }
    };

    // Unset fields read as empty values.
    for (int i = 0; i < fns->count(); ++i) {
        TFastNodeAccess* a = fns->accessor(i);
        EXPECT_EQ(a->BlockCount(), a->Repeatable() ? 0 : 1) << a->name().toStdString();
        // A repeatable field starts without blocks, so reading one here would throw; the reads are
        // kept to the others.
        if (!a->Repeatable()) {
            EXPECT_EQ(a->GetText(1, 2), QString());
            EXPECT_EQ(a->GetFloat(1, 2), 0.0);
        }
    }
    forAllSlots(write);  // repeatable fields grow block by block through the writes
    // Checked after the writes are complete, so a later write that reached an earlier slot's node
    // would be noticed.
    forAllSlots(check);
    for (int i = 0; i < fns->count(); ++i)
        EXPECT_EQ(fns->accessor(i)->BlockCount(), fns->accessor(i)->Repeatable() ? 3 : 1);

    // Named accessors and the lookup by name reach the same field.
    EXPECT_EQ(fns->Field(QStringLiteral("ErstattungEStUndAnnex")), fns->ErstattungEStUndAnnex);
    EXPECT_EQ(fns->Field(QStringLiteral("gibtEsNicht")), nullptr);

    // A later EnsureLoaded keeps the tree and its values.
    tree.EnsureLoaded();
    EXPECT_EQ(tree.GetFNS(), fns);
    // Index 0 is the position of Gnadensplitting among the accessors, from which its value was
    // derived: 10 + 2 + 1 = 13 is odd, so true is expected.
    check(fns->Gnadensplitting, 0, 1, 2, 0);
}

// Numbers are stored with at most 15 significant digits, without exponent and without trailing
// zeros after the point: 1/3 ends after fifteen threes, and 123456789012345678 is rounded to
// 123456789012346 followed by three zeros.
TEST_F(TaxcalcTree, DecimalValuesAreWrittenInFixedNotation)
{
    TFNS* fns = load(treeXml({}));
    TFastNodeAccess* a = fns->zvE;
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1234.5, "1234.5"},
        {-0.1, "-0.1"},
        {0.0, "0"},
        {1.0 / 3.0, "0.333333333333333"},
        {1e20, "100000000000000000000"},
        {-2.5e21, "-2500000000000000000000"},
        {1.5e-7, "0.00000015"},
        {123456789012345678.0, "123456789012346000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        a->SetFloat(0, 1, c.value);
        EXPECT_EQ(a->ValueNode(0, 1, 0).data(), QString::fromLatin1(c.text));
        // Compared with the number the text stands for and not with c.value, because digits beyond
        // the fifteenth are gone once the value is written.
        EXPECT_DOUBLE_EQ(a->GetFloat(0, 1), std::stod(c.text));
    }

    // A 7 goes in first so that clearing by NaN can be told from a field that was empty already.
    a->SetFloat(0, 1, 7.0);
    a->SetFloat(0, 1, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(a->ValueNode(0, 1, 0).data(), QString());
    EXPECT_EQ(a->GetFloat(0, 1), 0.0);

    // An infinity has no written form: refused, and the stored value stays.
    a->SetFloat(0, 1, 7.0);
    EXPECT_EQ(errorOf([&] { a->SetFloat(0, 1, std::numeric_limits<double>::infinity()); }),
              QStringLiteral("inf isn't a valid number for XPath."));
    EXPECT_EQ(a->GetFloat(0, 1), 7.0);
}

// Setting a text does not check it; the typed getter does when it reads. Booleans must be exactly
// T or F. Integers must be whole, without trailing characters, and fit the type, which 99999999999
// does not. Decimals take neither comma, exponent, second point nor plus sign, though the digit
// before the point may be missing, as in -.5.
TEST_F(TaxcalcTree, StoredTextsMustMatchTheFieldType)
{
    TFNS* fns = load(treeXml({}));
    fns->IstInKirche->SetBoolean(1, 0, true);
    EXPECT_EQ(fns->IstInKirche->ValueNode(1, 0, 0).data(), QStringLiteral("T"));
    fns->IstInKirche->SetBoolean(1, 0, false);
    EXPECT_EQ(fns->IstInKirche->ValueNode(1, 0, 0).data(), QStringLiteral("F"));

    struct Case {
        TFastNodeAccess* field;
        const char* text;
    };
    const Case invalid[] = {{fns->IstInKirche, "t"}, {fns->IstInKirche, "1"}, {fns->AnzRenten, "12x"},
                            {fns->AnzRenten, "99999999999"}, {fns->AnzRenten, "1.5"}, {fns->zvE, "1234,5"},
                            {fns->zvE, "1e5"}, {fns->zvE, "1.2.3"}, {fns->zvE, "+4"}};
    for (const Case& c : invalid) {
        SCOPED_TRACE(c.text);
        c.field->SetText(0, 0, QString::fromLatin1(c.text));
        EXPECT_EQ(errorOf([&] {
                      if (c.field->typeCode() == ftBoolean)
                          c.field->GetBoolean(0, 0);
                      else if (c.field->typeCode() == ftInteger)
                          c.field->GetInteger(0, 0);
                      else
                          c.field->GetFloat(0, 0);
                  }),
                  QStringLiteral("Ungültiger Wert"));
    }
    fns->AnzRenten->SetText(0, 0, QStringLiteral("-42"));
    EXPECT_EQ(fns->AnzRenten->GetInteger(0, 0), -42);
    fns->zvE->SetText(0, 0, QStringLiteral("-.5"));
    EXPECT_EQ(fns->zvE->GetFloat(0, 0), -0.5);
}

TEST_F(TaxcalcTree, FileLayoutIsReadAsDescribed)
{
    // Non-VX values are skipped, an empty VALUE gets a text node, missing slots are completed.
    TFNS* fns = load(treeXml(QStringLiteral(
        "<G><ELEMENT><ELEMENTNAME>zvE</ELEMENTNAME><FIELDTYPE>float</FIELDTYPE>"
        "<VALUEBLOCK IX=\"a\"><VALUE WH=\"F\" DN=\"2\" ID=\"VX\">12.5</VALUE>"
        "<VALUE WH=\"M\" DN=\"0\" ID=\"XX\">99</VALUE><VALUE WH=\"M\" DN=\"1\" ID=\"VX\"/></VALUEBLOCK>"
        "</ELEMENT></G>"
        "<ELEMENT REPEAT=\"1\"><ELEMENTNAME>NameKind</ELEMENTNAME>"
        "<VALUEBLOCK IX=\"k1\"><VALUE WH=\"M\" DN=\"0\" ID=\"VX\">Anna</VALUE></VALUEBLOCK>"
        "<VALUEBLOCK IX=\"k2\"><VALUE WH=\"M\" DN=\"0\" ID=\"VX\">Ben</VALUE></VALUEBLOCK></ELEMENT>"
        "<ELEMENT REPEAT=\"0\"><ELEMENTNAME>AnzRenten</ELEMENTNAME></ELEMENT>")));
    // WH F and DN 2 lead to slot (1, 2). The 99 with ID XX is ignored, so slot (0, 0) reads 0, and
    // it can still be written below.
    EXPECT_EQ(fns->zvE->GetFloat(1, 2), 12.5);
    EXPECT_EQ(fns->zvE->GetFloat(0, 0), 0.0);
    EXPECT_EQ(fns->zvE->GetFloat(0, 1), 0.0);
    EXPECT_EQ(fns->zvE->BlockKey(0), QStringLiteral("a"));
    fns->zvE->SetFloat(0, 0, 3.0);
    EXPECT_EQ(fns->zvE->GetFloat(0, 0), 3.0);
    EXPECT_FALSE(fns->AnzRenten->Repeatable());
    EXPECT_EQ(fns->AnzRenten->BlockCount(), 1);

    // Repeatable blocks keep file order; deleting one moves the later ones down and drops its element.
    TFastNodeAccess* kind = fns->NameKind;
    ASSERT_EQ(kind->BlockCount(), 2);
    EXPECT_EQ(kind->GetTextAt(0, 0, 1), QStringLiteral("Ben"));
    kind->DeleteBlock(0);
    EXPECT_EQ(kind->BlockCount(), 1);
    EXPECT_EQ(kind->GetTextAt(0, 0, 0), QStringLiteral("Ben"));
    EXPECT_EQ(kind->element().elementsByTagName(QStringLiteral("VALUEBLOCK")).size(), 1);
    EXPECT_EQ(kind->AddBlock(QStringLiteral("k3")), 1);
    EXPECT_EQ(kind->GetTextAt(1, 2, 1), QString());

    // Fields the file lacks are added under MISSING with one empty block.
    const QDomElement missing = fns->Gnadensplitting->element();
    EXPECT_EQ(missing.parentNode().nodeName(), QStringLiteral("MISSING"));
    // The file says nothing about this field, so its type comes from the field table.
    EXPECT_EQ(missing.firstChildElement(QStringLiteral("FIELDTYPE")).text(), QStringLiteral("boolean"));
    EXPECT_EQ(missing.firstChildElement(QStringLiteral("DLGID")).text(), QStringLiteral("0"));
    EXPECT_EQ(fns->Gnadensplitting->BlockCount(), 1);
    EXPECT_FALSE(fns->Gnadensplitting->GetBoolean(1, 1));
    EXPECT_EQ(fns->Name->GetText(0, 0), QString());
}

// What a call stores goes back to the loaded state: values, the texts of the tree's nodes and the
// blocks, whether blocks were only appended or a loaded one was deleted.
TEST_F(TaxcalcTree, LoadedStateComesBack)
{
    TFNS* fns = load(treeXml(QStringLiteral(
        "<ELEMENT><ELEMENTNAME>zvE</ELEMENTNAME><VALUEBLOCK IX=\"0\"><VALUE WH=\"F\" DN=\"2\" ID=\"VX\">12.5</VALUE>"
        "</VALUEBLOCK></ELEMENT>"
        "<ELEMENT REPEAT=\"1\"><ELEMENTNAME>NameKind</ELEMENTNAME>"
        "<VALUEBLOCK IX=\"k1\"><VALUE WH=\"M\" DN=\"0\" ID=\"VX\">Anna</VALUE></VALUEBLOCK>"
        "<VALUEBLOCK IX=\"k2\"><VALUE WH=\"M\" DN=\"0\" ID=\"VX\">Ben</VALUE></VALUEBLOCK></ELEMENT>")));
    TFastNodeAccess* kind = fns->NameKind;
    // Reads the blocks straight from the DOM as key and text of the first VALUE, for instance
    // k1=Anna, so a restore that repaired the accessor's values but not the tree would show.
    const auto domKeys = [&] {
        QStringList keys;
        for (QDomElement b = kind->element().firstChildElement(QStringLiteral("VALUEBLOCK")); !b.isNull();
             b = b.nextSiblingElement(QStringLiteral("VALUEBLOCK")))
            keys << b.attribute(QStringLiteral("IX")) + u'=' + b.firstChildElement(QStringLiteral("VALUE")).text();
        return keys.join(u',');
    };
    // Taken before the first change, as RestoreLoadedValues goes back to the state of this moment.
    fns->TakeLoadedValues();

    // The second round starts from what the first one restored, so a leftover would carry over and
    // fail there.
    for (const bool deleteLoaded : {false, true}) {
        SCOPED_TRACE(deleteLoaded ? "a loaded block deleted" : "blocks appended");
        fns->zvE->SetFloat(1, 2, 99.25);
        fns->zvE->SetFloat(0, 0, 1.0 / 3.0);
        EXPECT_EQ(fns->zvE->ValueNode(0, 0, 0).data(), QStringLiteral("0.333333333333333"));
        fns->IstInKirche->SetBoolean(0, 1, true);
        if (deleteLoaded)
            kind->DeleteBlock(0);
        // Writing at index BlockCount() appends a block. That is index 2 while both loaded blocks
        // are there, and 1 after k1 was deleted and Ben moved to 0.
        kind->SetTextAt(0, 0, QStringLiteral("Carl"), kind->BlockCount());
        kind->AddBlock(QStringLiteral("k9"));
        kind->SetTextAt(1, 2, QStringLiteral("Dora"), kind->BlockCount() - 1);
        EXPECT_EQ(kind->ValueNode(1, 2, kind->BlockCount() - 1).data(), QStringLiteral("Dora"));

        fns->RestoreLoadedValues();
        EXPECT_EQ(fns->zvE->GetFloat(1, 2), 12.5);
        EXPECT_EQ(fns->zvE->ValueNode(1, 2, 0).data(), QStringLiteral("12.5"));
        // The file gave this slot no value, so restoring means emptying it again, both in the
        // accessor and in its node.
        EXPECT_EQ(fns->zvE->GetText(0, 0), QString());
        EXPECT_EQ(fns->zvE->ValueNode(0, 0, 0).data(), QString());
        EXPECT_FALSE(fns->IstInKirche->GetBoolean(0, 1));
        ASSERT_EQ(kind->BlockCount(), 2);
        EXPECT_EQ(kind->BlockKey(0), QStringLiteral("k1"));
        EXPECT_EQ(kind->GetTextAt(0, 0, 1), QStringLiteral("Ben"));
        EXPECT_EQ(domKeys(), QStringLiteral("k1=Anna,k2=Ben"));
    }

    // A block appended again comes with empty values, in the tree too.
    EXPECT_EQ(kind->AddBlock(QStringLiteral("k3")), 2);
    EXPECT_EQ(kind->GetTextAt(0, 0, 2), QString());
    EXPECT_EQ(kind->ValueNode(0, 0, 2).data(), QString());
    EXPECT_EQ(domKeys(), QStringLiteral("k1=Anna,k2=Ben,k3="));
}

TEST_F(TaxcalcTree, BlockErrors)
{
    TFNS* fns = load(treeXml({}));
    // The generated MISSING entry has no REPEAT: one block, no indexing.
    EXPECT_EQ(errorOf([&] { fns->NameKind->AddBlock(QString()); }),
              QStringLiteral("Knotenwerte können nicht indiziert werden."));
    // The index right behind the last block, which appends in a repeatable field, is refused here.
    EXPECT_EQ(errorOf([&] { fns->NameKind->SetTextAt(0, 0, QStringLiteral("x"), 1); }),
              QStringLiteral("Knotenwerte können nicht indiziert werden."));
    EXPECT_EQ(errorOf([&] { fns->NameKind->DeleteBlock(1); }), QStringLiteral("Index außerhalb des Bereichs"));
    EXPECT_EQ(errorOf([&] { fns->NameKind->DeleteBlock(-1); }), QStringLiteral("Index außerhalb des Bereichs"));

    TFNS* rep = load(treeXml(QStringLiteral("<ELEMENT REPEAT=\"1\"><ELEMENTNAME>NummerKindsatz</ELEMENTNAME></ELEMENT>")));
    TFastNodeAccess* nr = rep->NummerKindsatz;
    EXPECT_EQ(nr->BlockCount(), 0);
    // Reading does not create a block, and a write needs an existing block or the next free index:
    // with no blocks, index 1 fails and index 0 below appends.
    EXPECT_EQ(errorOf([&] { nr->GetIntegerAt(0, 0, 0); }),
              QStringLiteral("Knoten für Ehegatte M Dokument EinzelVA Index 0 nicht gefunden"));
    EXPECT_EQ(errorOf([&] { nr->SetIntegerAt(1, 1, 5, 1); }),
              QStringLiteral("Knoten für Ehegatte F Dokument ZusammenVA Index 1 nicht gefunden"));
    nr->SetIntegerAt(0, 0, 7, 0);
    EXPECT_EQ(nr->BlockCount(), 1);
    EXPECT_EQ(nr->GetIntegerAt(0, 0, 0), 7);
    // Document 3 is out of range and has no name, so the message shows its number.
    EXPECT_EQ(errorOf([&] { nr->GetIntegerAt(0, 3, 0); }),
              QStringLiteral("Knoten für Ehegatte M Dokument 3 Index 0 nicht gefunden"));
}

// The message is the same for these failures, so the cause tells them apart. The cases share one
// tree, and a failed load must leave its document in place but unprepared and without fields, so
// that the next load can start over.
TEST_F(TaxcalcTree, BrokenFilesFailTheLoadWithTheirCause)
{
    struct Case {
        const char* name;
        QByteArray xml;
        const char* message;
        const char* causePart;
    };
    const Case cases[] = {
        {"syntax", QByteArray("<CALCTREE><BERECHNUNG></CALCTREE>"), "Fehler im DOM", "Zeile 1"},
        {"no root, field missing", treeXml({}, false), "Fehler im DOM", "Knoten Gnadensplitting nicht gefunden"},
        {"document number out of range",
         treeXml(QStringLiteral("<ELEMENT><ELEMENTNAME>zvE</ELEMENTNAME><VALUEBLOCK>"
                                "<VALUE WH=\"M\" DN=\"3\" ID=\"VX\">1</VALUE></VALUEBLOCK></ELEMENT>")),
         "Fehler im DOM", "ungültige Dokumentnummer \"3\""},
        {"document number not a number",
         treeXml(QStringLiteral("<ELEMENT><ELEMENTNAME>zvE</ELEMENTNAME><VALUEBLOCK>"
                                "<VALUE WH=\"M\" DN=\"x\" ID=\"VX\">1</VALUE></VALUEBLOCK></ELEMENT>")),
         "Fehler im DOM", "ungültige Dokumentnummer \"x\""},
        {"spouse text",
         treeXml(QStringLiteral("<ELEMENT><ELEMENTNAME>zvE</ELEMENTNAME><VALUEBLOCK>"
                                "<VALUE WH=\"X\" DN=\"0\" ID=\"VX\">1</VALUE></VALUEBLOCK></ELEMENT>")),
         "Fehler im DOM", "Ungültiger Ehegatte - String : X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { load(c.xml); }), QString::fromUtf8(c.message));
        EXPECT_TRUE(lastCause.contains(QString::fromUtf8(c.causePart))) << lastCause.toStdString();
        ASSERT_NE(tree.Documents(0, true), nullptr);
        EXPECT_FALSE(tree.Documents(0, true)->prepared());
        EXPECT_EQ(tree.GetFNS(), nullptr);
    }
    // A later good load starts afresh.
    TFNS* fns = load(treeXml(QStringLiteral("<ELEMENT><ELEMENTNAME>zvE</ELEMENTNAME></ELEMENT>")));
    ASSERT_NE(fns, nullptr);
    EXPECT_EQ(fns->zvE->element().parentNode().nodeName(), QStringLiteral("BERECHNUNG"));
    EXPECT_EQ(tree.documentCount(), 1);
}

TEST_F(TaxcalcTree, TreeFileIsLookedForBesideTheLibraryThenInTheDataFolder)
{
    const QStringList candidates = TCalcDOM::CalcTreeCandidates();
    ASSERT_EQ(candidates.size(), 2);
    EXPECT_TRUE(candidates[0].endsWith(QStringLiteral("/Config/VXCalcTree.XML")));

    QTemporaryDir data;
    // Points the data folder at an empty directory. The load then fails, and the cause has to name
    // that folder.
    qputenv("PENNOX_DATA_DIR", data.path().toUtf8());
    EXPECT_EQ(errorOf([&] { tree.EnsureLoaded(); }), QStringLiteral("Fehler im DOM"));
    EXPECT_TRUE(lastCause.contains(data.path())) << lastCause.toStdString();

    QFile f(QDir(data.path()).filePath(QStringLiteral("VXCalcTree.XML")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(treeXml(QStringLiteral("<ELEMENT><ELEMENTNAME>Anrede</ELEMENTNAME><VALUEBLOCK>"
                                   "<VALUE WH=\"F\" DN=\"1\" ID=\"VX\">Frau </VALUE></VALUEBLOCK></ELEMENT>")));
    f.close();
    tree.EnsureLoaded();  // the failed load left document 0 unprepared, so this loads again
    // The environment belongs to the whole process, so the variable is removed once the load no
    // longer needs it.
    qunsetenv("PENNOX_DATA_DIR");
    ASSERT_NE(tree.GetFNS(), nullptr);
    EXPECT_EQ(tree.GetFNS()->Anrede->GetText(1, 1), QStringLiteral("Frau "));
}

TEST(TaxcalcTreeDocuments, DocumentsAppendAndPoolClassIsRequired)
{
    TCalcDOM tree;
    // With true as second argument a missing document gives null instead of being created.
    EXPECT_EQ(tree.Documents(0, true), nullptr);
    EXPECT_EQ(tree.GetFNS(), nullptr);
    TCalcDOMElement* first = tree.Documents(5, false);  // appended at the end, whatever the index
    EXPECT_EQ(tree.documentCount(), 1);
    EXPECT_EQ(tree.Documents(0, true), first);

    first->loadText(treeXml({}));
    try {
        // A default-built AccessPoolClass gives no pool to build, so the call must throw and leave
        // the document unprepared, even though its XML was loaded.
        first->CreateAccessPool(0, AccessPoolClass());
        FAIL() << "no error";
    } catch (const EXMLDOMError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("AccessPoolClass fehlt"));
    }
    EXPECT_FALSE(first->prepared());
}
