// The tree file: its bytes, the reader's caps, the file name and the safe write.
#include "bookings/categories/uBaumDatei.h"

#include "data/database/uDzoDatabase.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

// Tree 3 of the test database as the export writes it: Windows-1252, CR LF, siblings by ID.
const QByteArray kProjekte = QByteArrayLiteral("Baumdaten\r\n\t0\r\n\tProjekte\r\n"
                                               "Hausbau\r\n\tK\xfc" "che\r\n\tG\xe4rten\r\n\t\tAu\xdf" "enanlage\r\n");

// A file that cannot be opened yields a marker text, so a comparison does not mistake it for an
// empty file.
QByteArray Lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// True only if all bytes were accepted; an existing file is emptied first by opening it
// write-only.
bool Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

} // namespace

TEST(BaumDatei, WritesAndReadsWindows1252ByteForByte)
{
    // The texts hold characters whose bytes show the encoding: Ü becomes DC and € becomes 80, a
    // place where Latin-1 has no euro sign. The levels 0, 1, 2 and back to 0 become as many
    // leading tabs.
    TBaumDatei d;
    d.fest = 2;
    d.name = QStringLiteral("Überschuss €");
    d.knoten = {{0, QStringLiteral("Betriebseinnahmen")}, {1, QStringLiteral("Erlöse 19 %")}, {2, QStringLiteral("Maße & Größen")}, {0, QStringLiteral("Ausgaben")}};
    // Some literals are split after an escape because a hex escape takes in every hex digit that
    // follows: in "\xdc" "berschuss" the letters b and e would otherwise belong to the number.
    const QByteArray erwartet = QByteArrayLiteral("Baumdaten\r\n\t2\r\n\t\xdc" "berschuss \x80\r\nBetriebseinnahmen\r\n\tErl\xf6" "se 19 %\r\n"
                                                  "\t\tMa\xdf" "e & Gr\xf6\xdf" "en\r\nAusgaben\r\n");
    EXPECT_EQ(SchreibeBaumDatei(d), erwartet);
    const std::optional<TBaumDatei> gelesen = LeseBaumDatei(erwartet);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->fest, 2);
    EXPECT_EQ(gelesen->name, d.name);
    ASSERT_EQ(gelesen->knoten.size(), d.knoten.size());
    for (size_t i = 0; i < d.knoten.size(); ++i) {
        EXPECT_EQ(gelesen->knoten[i].ebene, d.knoten[i].ebene);
        EXPECT_EQ(gelesen->knoten[i].name, d.knoten[i].name);
    }
    EXPECT_EQ(SchreibeBaumDatei(*gelesen), erwartet);
}

TEST(BaumDatei, ReaderRefusesWhatIsNoTreeFile)
{
    // The smallest readable file: the identifying line, the flag and the tree name. The cases
    // append their category lines to it, so a refusal comes from what was appended.
    const QByteArray kopf = QByteArrayLiteral("Baumdaten\r\n\t0\r\n\tName\r\n");
    struct Fall {
        const char* name;
        QByteArray bytes;
        bool lesbar;
        int kategorien;
    };
    // Each refused case breaks one rule where possible. The length cases exceed their limit by a
    // single character, and the garbage case passes its length of 8 because it starts with a zero
    // byte, at which a plain C string would end.
    const Fall faelle[] = {
        {"plain file", kopf + "A\r\n\tB\r\n\t\tC\r\n\tD\r\nE\r\n", true, 5},
        {"LF line ends and empty lines", QByteArray("Baumdaten\n\t0\n\tName\n\nA\n\n\tB\n"), true, 2},
        {"no categories", kopf, true, 0},
        {"a line of no-break spaces is empty", kopf + "A\r\n\xa0\xa0\r\n\tB\r\n", true, 2},
        {"a jump of two levels", kopf + "A\r\n\t\t\tB\r\n", false, 0},
        {"first category indented", kopf + "\tA\r\n", false, 0},
        {"no header line", QByteArray("Kategorien\r\n\t0\r\n\tName\r\nA\r\n"), false, 0},
        {"header only two lines", QByteArray("Baumdaten\r\n\t0\r\n"), false, 0},
        {"empty file", QByteArray(), false, 0},
        {"line too long", kopf + QByteArray(BaumDateiGrenzen::MaxZeilenLaenge + 1, 'x') + "\r\n", false, 0},
        {"name longer than the column", kopf + QByteArray(BaumDateiGrenzen::MaxNamenLaenge + 1, 'x') + "\r\n", false, 0},
        {"too many lines", kopf + QByteArray("A\r\n").repeated(BaumDateiGrenzen::MaxZeilen), false, 0},
        {"too deep", [&] {
             // Every line is just one tab deeper than the one before, so the rule against jumps is
             // kept and only the depth, up to MaxTiefe + 1 tabs, can cause the refusal.
             QByteArray b = kopf;
             for (int i = 0; i <= BaumDateiGrenzen::MaxTiefe + 1; ++i)
                 b += QByteArray(i, '\t') + "K\r\n";
             return b;
         }(),
         false, 0},
        {"binary garbage", QByteArray("\x00\x01\xff\t\t\r\n\x80", 8), false, 0},
        {"cut off inside its last line", kopf + "A\r\n\tB\r\n\tBen", false, 0},
        {"cut off between CR and LF", kopf + "A\r\n\tB\r", false, 0},
        {"the next line's indentation after the last line end", kopf + "A\r\n\tB\r\n\t", false, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QString fehler;
        const std::optional<TBaumDatei> d = LeseBaumDatei(f.bytes, &fehler);
        EXPECT_EQ(d.has_value(), f.lesbar);
        // The three header lines are not counted as categories. A refusal must also come with an
        // error text.
        if (d)
            EXPECT_EQ(int(d->knoten.size()), f.kategorien);
        else
            EXPECT_FALSE(fehler.isEmpty());
    }
    // The flag is a number or 0.
    EXPECT_EQ(LeseBaumDatei(QByteArray("Baumdaten\r\n\tzwei\r\n\tName\r\n"))->fest, 0);
    // The name comes back without its tab, and a lone hyphen is an ordinary name.
    EXPECT_EQ(LeseBaumDatei(QByteArray("Baumdaten\r\n\t2\r\n\t-\r\n"))->name, QStringLiteral("-"));
    // A tree name filling a whole unindented line is cut to the column, so the file writes back readable.
    const QByteArray langerName = "Baumdaten\r\n\t0\r\n" + QByteArray(BaumDateiGrenzen::MaxZeilenLaenge - 2, 'x') + " y\r\nA\r\n";
    // The name line has MaxZeilenLaenge - 2 characters plus " y", so it just reaches the line
    // limit and is accepted. A category name that is too long is refused instead, as the table
    // above shows.
    const std::optional<TBaumDatei> lang = LeseBaumDatei(langerName);
    ASSERT_TRUE(lang.has_value());
    EXPECT_EQ(lang->name, QString(BaumDateiGrenzen::MaxNamenLaenge, QLatin1Char('x')));
    // Writing puts a tab before the name again; the cut must leave room for it, or the file just
    // written would be refused on reading.
    const std::optional<TBaumDatei> zurueck = LeseBaumDatei(SchreibeBaumDatei(*lang));
    ASSERT_TRUE(zurueck.has_value());
    EXPECT_EQ(SchreibeBaumDatei(*zurueck), SchreibeBaumDatei(*lang));
}

// A tree file broken off anywhere but at a line end is not read at all, so that no part of the
// tree is taken for the whole.
TEST(BaumDatei, AFileCutOffInsideALineIsReadNotAtAll)
{
    TBaumDatei baum;
    baum.name = QStringLiteral("Haushalt");
    // Every third entry is a top-level category and the two after it are its children: of 37
    // entries 13 are at level 0 and 24 at level 1, so cuts fall into both indented and unindented
    // lines.
    for (int i = 0; i < 37; ++i)
        baum.knoten.push_back({i % 3 == 0 ? 0 : 1, QStringLiteral("Kategorie %1").arg(i + 1)});
    const QByteArray ganz = SchreibeBaumDatei(baum);
    ASSERT_EQ(LeseBaumDatei(ganz)->knoten.size(), 37u);
    for (qsizetype n = 1; n < ganz.size(); ++n) {
        // A cut right after a line feed leaves only whole lines, which this rule does not cover. A
        // cut between CR and LF is still tested, as its last byte is the CR.
        if (ganz[n - 1] == '\n')
            continue;
        QString fehler;
        EXPECT_FALSE(LeseBaumDatei(ganz.left(n), &fehler)) << n;
        // The reason matters too: five bytes leave "Baumd", which is no valid first line either,
        // but the message must still speak of an incomplete file. The check for the line end
        // therefore has to win over the check of the header.
        EXPECT_TRUE(fehler.contains(QStringLiteral("unvollständig"))) << n << " " << fehler.toStdString();
    }
}

TEST(BaumDatei, NameGetsTheExtensionOnlyWhenItLacksIt)
{
    // The extension is matched without regard to case and an existing spelling is kept. Only the
    // end of the name counts, so "x.Tre.bak" gets another one, and "Tre" without a dot is a name,
    // not an extension.
    const std::pair<const char*, const char*> faelle[] = {
        {"/a/x", "/a/x.Tre"}, {"/a/x.Tre", "/a/x.Tre"}, {"/a/x.tre", "/a/x.tre"}, {"/a/x.TRE", "/a/x.TRE"},
        {"/a/x.Tre.bak", "/a/x.Tre.bak.Tre"}, {"/a/Tre", "/a/Tre.Tre"}, {"/a/x.txt", "/a/x.txt.Tre"},
    };
    for (const auto& [eingabe, datei] : faelle)
        EXPECT_EQ(BaumDateiName(QString::fromLatin1(eingabe)), QString::fromLatin1(datei)) << eingabe;
}

TEST(BaumDatei, SavingNeverLosesAnExistingFile)
{
    QTemporaryDir dir;
    // An unrelated file of the typed name stays; only the name with ".Tre" is written.
    const QString x = dir.filePath(QStringLiteral("x"));
    ASSERT_TRUE(Schreiben(x, "meine Notizen"));
    ASSERT_TRUE(SpeichereBaumDatei(BaumDateiName(x), kProjekte));
    EXPECT_EQ(Lesen(x), QByteArray("meine Notizen"));
    EXPECT_EQ(Lesen(x + QStringLiteral(".Tre")), kProjekte);
    // A file of the full name is replaced as a whole, once.
    const QString tre = dir.filePath(QStringLiteral("y.Tre"));
    ASSERT_TRUE(Schreiben(tre, "alt"));
    ASSERT_TRUE(SpeichereBaumDatei(BaumDateiName(tre), kProjekte));
    EXPECT_EQ(Lesen(tre), kProjekte);
    // Exactly x, x.Tre and y.Tre: a temporary or backup file left behind by saving would raise the
    // count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << QDir(dir.path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    // A place that cannot take the file reports it and leaves what is there.
    const QString ordner = dir.filePath(QStringLiteral("z.Tre"));
    // A directory under the target name makes the save fail without depending on access rights.
    ASSERT_TRUE(QDir().mkpath(ordner));
    QString fehler;
    EXPECT_FALSE(SpeichereBaumDatei(ordner, kProjekte, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(QFileInfo(ordner).isDir());
}

using BaumDateiDb = TestDbFixture;

TEST_F(BaumDateiDb, ExportOfATreeAndItsRoundTripThroughTheDatabase)
{
    EXPECT_EQ(SchreibeBaumDatei(ExportiereBaum(3, QStringLiteral("Projekte"))), kProjekte);
    // Read back into an empty tree and written again: the same bytes.
    exec(QStringLiteral("DELETE FROM Kategorie WHERE BaumID = 5"));
    // The import adds to what a tree holds, hence the emptied tree 5. Küche stands before Gärten
    // in the file and must do so again in the export, which orders siblings by ID; so the import
    // has to assign rising IDs in file order.
    const std::optional<TBaumDatei> d = LeseBaumDatei(kProjekte);
    ASSERT_TRUE(d);
    ASSERT_EQ(ImportiereKategorien(5, *d), 4);
    EXPECT_EQ(SchreibeBaumDatei(ExportiereBaum(5, QStringLiteral("Projekte"))), kProjekte);
    // All four imported rows carry the description 'Textimport'.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID = 5 AND Kategoriebezeichnung = 'Textimport'")).toInt(), 4);
}

TEST_F(BaumDateiDb, KeineLinesCreateNothingAndTheirChildrenGoToTheTop)
{
    const QByteArray datei = QByteArrayLiteral("Baumdaten\r\n\t0\r\n\tX\r\nkeine\r\n\tKind\r\n\t\tEnkel\r\nOben\r\n\tKEINE\r\n\t\tTief\r\n");
    const std::optional<TBaumDatei> d = LeseBaumDatei(datei);
    ASSERT_TRUE(d);
    // Six lines give four categories: Kind, Enkel, Oben and Tief. The two "keine" lines are
    // skipped whatever their case.
    ASSERT_EQ(ImportiereKategorien(4, *d), 4);
    // SortierID holds the parent's ID, -1 at the top level. Both helpers search by name alone, so
    // the names asked for must be unique in tree 4.
    auto parentVon = [](const char* name) {
        return scalar(QStringLiteral("SELECT SortierID FROM Kategorie WHERE BaumID = 4 AND Kategoriename = '%1'").arg(QLatin1String(name))).toInt();
    };
    auto idVon = [](const char* name) {
        return scalar(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE BaumID = 4 AND Kategoriename = '%1'").arg(QLatin1String(name))).toInt();
    };
    EXPECT_EQ(parentVon("Kind"), -1);
    EXPECT_EQ(parentVon("Enkel"), idVon("Kind"));
    EXPECT_EQ(parentVon("Oben"), -1);
    // Tief goes to the top level, not to Oben, although Oben stands above the skipped line:
    // children of a skipped line do not move up to its parent.
    EXPECT_EQ(parentVon("Tief"), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE Kategoriename LIKE 'keine' AND BaumID = 4")).toInt(), 0);
}

TEST_F(BaumDateiDb, TwinSiblingsAndATreeLoadedTwiceMakeEachNameOnce)
{
    // The exact counts below need a tree that starts empty.
    exec(QStringLiteral("DELETE FROM Kategorie WHERE BaumID = 5"));
    const std::optional<TBaumDatei> d =
        LeseBaumDatei(QByteArrayLiteral("Baumdaten\r\n\t0\r\n\tX\r\nAuto\r\n\tBenzin\r\nAuto\r\n\tBenzin\r\n\tWerkstatt\r\nHaus\r\n"));
    ASSERT_TRUE(d);
    // Six lines, four new categories: the second Auto and its Benzin fall together with the first
    // ones, while Werkstatt joins the Auto already there, which then has two children.
    ASSERT_EQ(ImportiereKategorien(5, *d), 4);
    const int autoId = scalar(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE BaumID = 5 AND Kategoriename = 'Auto'")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID = 5 AND Kategoriename = 'Auto'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID = 5 AND SortierID = %1").arg(autoId)).toInt(), 2);
    // The same name under another parent is another category.
    const std::optional<TBaumDatei> e = LeseBaumDatei(QByteArrayLiteral("Baumdaten\r\n\t0\r\n\tX\r\nHaus\r\n\tBenzin\r\n"));
    ASSERT_TRUE(e);
    // Haus is found again and only the Benzin below it is new, so a match needs the same parent as
    // well as the same name.
    EXPECT_EQ(ImportiereKategorien(5, *e), 1);
    // Loaded again, the first file adds nothing.
    EXPECT_EQ(ImportiereKategorien(5, *d), 0);
    // Four from the first import and one from the second; the repeated import left the total at 5.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID = 5")).toInt(), 5);
}
