/*
 * Exercises the category, tree, one-off budget and savings-goal objects on a test database and
 * checks both what they return and what they leave in the tables. The fixture fetches the shared
 * category object, the tests build small trees through it, and raw SQL sets up states the helpers
 * do not produce, such as loops of parents or fixed IDs. Other raw queries read the columns back
 * past the objects. The tests of the summing tree list need no database. Within a test the steps
 * build on each other, so their order matters.
 */
#include "entities/categories/uDzoBaum.h"
#include "entities/categories/uDzoBudget.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/tests/EntitiesDb.h"
#include "base/NumberDate.h"

using namespace px;
using namespace px::test;

namespace {

// Holds the shared category object for each test. The base SetUp has to run first, and the ASSERT
// stops the test before a null k is used. The object is only borrowed here and never deleted.
struct Kategorien : EntitiesDb {
    TDzoKategorie* k = nullptr;
    void SetUp() override
    {
        EntitiesDb::SetUp();
        k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
        ASSERT_NE(k, nullptr);
    }
    // Tree 3 is the default. AddKategorie takes the parent before the tree, both plain integers,
    // so a swap would compile; -1 as the parent makes a top-level category.
    int add(int parent, const QString& name, int baum = 3) { return k->AddKategorie(parent, baum, QString(), name); }
    // Asks through the key-value interface and collects the numbered answers from index 1 up to
    // the first missing index. The order of the answer is kept, so tests can compare it, and a gap
    // in the numbering would end the list early.
    QList<int> subIds(int id)
    {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("GetSubIDs"));
        rq.AddInteger(QStringLiteral("KategorieID"), id);
        k->KvbFunktion(rq, an);
        QList<int> out;
        for (int i = 1; an.KeyExistsIdx(QStringLiteral("KategorieID"), i); ++i)
            out << an.GetIntegerIdx(QStringLiteral("KategorieID"), i);
        return out;
    }
    static tKeyValueBearbeitung request(const QString& aktion)
    {
        tKeyValueBearbeitung rq;
        rq.AddString(QStringLiteral("Aktion"), aktion);
        return rq;
    }
};

} // namespace

TEST_F(Kategorien, PathsAreCutToTopAndOwnNameBeyondTheLimit)
{
    const int haushalt = add(-1, QStringLiteral("Haushalt"));
    const int lebensmittel = add(haushalt, QStringLiteral("Lebensmittel"));
    const int lang = add(lebensmittel, QStringLiteral("Obst und Gemüse vom Markt am Hafen"));  // a path of 60 characters
    const int kurz = add(lebensmittel, QStringLiteral("Brote und Kuchen, Bäcker"));    // a path of 50 characters

    // With a limit of 50, the path of exactly 50 characters stays whole, while the one of 60
    // shrinks to the top name, " ... " and its own name, 8 + 5 + 34 = 47 characters. A top-level
    // name of 55 characters has nothing to drop and stays as it is, and an unknown ID gives an
    // empty path.
    struct Case {
        int id;
        QString expected;
    } cases[] = {
        {haushalt, QStringLiteral("Haushalt")},
        {lebensmittel, QStringLiteral("Haushalt : Lebensmittel")},
        {kurz, QStringLiteral("Haushalt : Lebensmittel : Brote und Kuchen, Bäcker")},
        {lang, QStringLiteral("Haushalt ... Obst und Gemüse vom Markt am Hafen")},
        {99999, QString()},
        {add(-1, QString(55, QLatin1Char('x'))), QString(55, QLatin1Char('x'))},
    };
    // The cases only test the limit if the sample names keep these lengths, so the test checks its
    // own data: one path above 50, the other exactly on it.
    ASSERT_EQ(QStringLiteral("Haushalt : Lebensmittel : Obst und Gemüse vom Markt am Hafen").size(), 60);
    for (const Case& t : cases) {
        SCOPED_TRACE(t.expected.toStdString());
        EXPECT_EQ(k->GetKategoriePfad(t.id, QStringLiteral(" : "), 50), t.expected);
    }
    ASSERT_EQ(QStringLiteral("Haushalt : Lebensmittel : Brote und Kuchen, Bäcker").size(), 50);

    // A loop of parents in a damaged file does not hang the walk.
    exec(QStringLiteral("UPDATE Kategorie SET SortierID=%1 WHERE KategorieID=%2").arg(lang).arg(haushalt));
    // The UPDATE went past the object, so it has to reload before it can see the loop. The walk
    // goes up from Lebensmittel to Haushalt to the long name and stops where Lebensmittel would
    // come again, so each name appears once.
    k->Refresh();
    EXPECT_EQ(k->GetKategoriePfad(lebensmittel, QStringLiteral("/"), 500), QStringLiteral("Obst und Gemüse vom Markt am Hafen/Haushalt/Lebensmittel"));
}

TEST_F(Kategorien, SubIdsArePreOrderInKeyOrderAndBuiltInsListOnlyChildren)
{
    const int a = add(-1, QStringLiteral("A"));
    const int b = add(a, QStringLiteral("B"));
    const int c = add(a, QStringLiteral("C"));
    const int d = add(b, QStringLiteral("D"));
    const int e = add(d, QStringLiteral("E"));
    add(-1, QStringLiteral("andere"));
    // B's whole branch (D, then E) comes before its sibling C, and the starting category itself
    // leads the list. A category without children returns just itself.
    EXPECT_EQ(subIds(a), QList<int>({a, b, d, e, c}));
    EXPECT_EQ(subIds(c), QList<int>({c}));

    // The row is inserted by SQL because the test needs the fixed ID 50. Its answer ends at the
    // direct child: Enkel, one level further down, is left out, unlike in the full expansion of A
    // above.
    exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename) VALUES (50, -1, 4, 'eingebaut')"));
    const int kind = add(50, QStringLiteral("Kind"), 4);
    add(kind, QStringLiteral("Enkel"), 4);
    EXPECT_EQ(subIds(50), QList<int>({50, kind}));
    EXPECT_TRUE(k->Where().isEmpty()) << "the expansion leaves the object without a filter";

    // A request without KategorieID is answered with -5 instead of an empty list.
    tKeyValueBearbeitung an;
    k->KvbFunktion(request(QStringLiteral("GetSubIDs")), an);
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), -5);
}

TEST_F(Kategorien, ActionsAnswerWithTheirResultCodes)
{
    // New is given a parent of 0, which is stored as -1, the value for top level. The tree and the
    // period in months are not given and both become 1.
    tKeyValueBearbeitung rq = request(QStringLiteral("New")), an;
    rq.AddString(QStringLiteral("Kategoriename"), QStringLiteral("Versicherung"));
    rq.AddInteger(QStringLiteral("SortierID"), 0);
    k->KvbFunktion(rq, an);
    ASSERT_EQ(an.GetInteger(QStringLiteral("RC")), 0);
    const int neu = an.GetInteger(QStringLiteral("KategorieID"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID=%1").arg(neu)).toInt(), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BaumID FROM Kategorie WHERE KategorieID=%1").arg(neu)).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZeitraumMonat FROM Kategorie WHERE KategorieID=%1").arg(neu)).toInt(), 1);

    // Only the tax rate is sent. The name must survive the Edit, and Read returns the 19.5 as text
    // with a decimal comma.
    tKeyValueBearbeitung ed = request(QStringLiteral("Edit"));
    ed.AddInteger(QStringLiteral("KategorieID"), neu);
    ed.AddFloat(QStringLiteral("MwstSatz"), 19.5);
    k->KvbFunktion(ed, an);
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), 0);
    tKeyValueBearbeitung rd = request(QStringLiteral("Read"));
    rd.AddInteger(QStringLiteral("KategorieID"), neu);
    k->KvbFunktion(rd, an);
    EXPECT_EQ(an.GetString(QStringLiteral("Kategoriename")), QStringLiteral("Versicherung")) << "Edit keeps what it was not given";
    EXPECT_EQ(an.GetString(QStringLiteral("MwstSatz")), QStringLiteral("19,5"));

    struct Case {
        const char* name;
        tKeyValueBearbeitung rq;
        int rc;
    } cases[] = {
        {"New without name", request(QStringLiteral("New")), -3},
        {"Edit without ID", request(QStringLiteral("Edit")), -5},
        {"Read of a missing ID", [] { auto r = request(QStringLiteral("Read")); r.AddInteger(QStringLiteral("KategorieID"), 99999); return r; }(), -2},
        {"unknown action", request(QStringLiteral("Rename")), -4},
    };
    // All cases share one answer object, which still holds the result of the call before, so each
    // call has to replace both RC and RCText.
    for (Case& t : cases) {
        SCOPED_TRACE(t.name);
        k->KvbFunktion(t.rq, an);
        EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), t.rc);
        EXPECT_EQ(an.GetString(QStringLiteral("RCText")), TDzoKategorie::GetRCText(t.rc));
    }

    // The first ID exists and the second does not. The missing one sets the result to -2, but the
    // existing category is deleted all the same, and the category that had it as its tree 3
    // assignment gets 0 there, so no reference to a deleted row remains.
    const int tree3 = add(-1, QStringLiteral("Baum-3-Kategorie"));
    exec(QStringLiteral("UPDATE Kategorie SET KategorieIDBaum3=%1 WHERE KategorieID=%2").arg(tree3).arg(neu));
    tKeyValueBearbeitung del = request(QStringLiteral("Delete"));
    del.AddInteger(QStringLiteral("BaumID"), 3);
    del.AddIntegerIdx(QStringLiteral("KategorieID"), tree3, 1);
    del.AddIntegerIdx(QStringLiteral("KategorieID"), 99999, 2);
    k->KvbFunktion(del, an);
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), -2);
    EXPECT_EQ(an.GetString(QStringLiteral("RCText")), QStringLiteral("KategorieID nicht vorhanden (-2)"));
    EXPECT_EQ(an.GetText().count(QStringLiteral("RC=")), 1) << "one result pair, replaced";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE KategorieID=%1").arg(tree3)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KategorieIDBaum3 FROM Kategorie WHERE KategorieID=%1").arg(neu)).toInt(), 0);
}

TEST_F(Kategorien, NamesFromUsersMatchOnlyThemselves)
{
    const int quote = add(-1, QStringLiteral("Bauer's Laden"), 1);
    add(-1, QStringLiteral("50% Rabatt"), 1);
    add(-1, QStringLiteral("50 Euro"), 1);
    add(-1, QStringLiteral("5x Kaffee"), 1);
    // The third argument is the parent: -1 finds the name at top level, -2 finds it whatever the
    // parent, and 7 finds nothing because the category does not lie under 7.
    EXPECT_EQ(k->FindKategorieID(QStringLiteral("Bauer's Laden"), 1, -1), quote);
    EXPECT_EQ(k->FindKategorieID(QStringLiteral("Bauer's Laden"), 1, -2), quote);
    EXPECT_EQ(k->FindKategorieID(QStringLiteral("Bauer's Laden"), 1, 7), -1);
    // The quotes belong to the name sought. Read as SQL, the OR would be true for each row and
    // some ID would come back instead of -1.
    EXPECT_EQ(k->FindKategorieID(QStringLiteral("x' OR '1'='1"), 1, -2), -1);

    // "50" finds "50% Rabatt" and "50 Euro", but "50%" only the first, since the percent sign
    // stands for itself. As wildcards, "5*" and "5?" would match "5x Kaffee"; as plain text they
    // match nothing. Case is ignored, so "bauer'" finds "Bauer's Laden", and an empty prefix
    // counts 0 instead of the whole tree.
    struct Case {
        QString prefix;
        int count;
    } cases[] = {{QStringLiteral("50"), 2}, {QStringLiteral("50%"), 1}, {QStringLiteral("5*"), 0}, {QStringLiteral("5?"), 0},
                 {QStringLiteral("bauer'"), 1}, {QString(), 0}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.prefix.toStdString());
        EXPECT_EQ(k->CountByNamePrefix(t.prefix, 1), t.count);
    }
    TVXDataSet* d = k->QtAutovervollstaendigung(QStringLiteral("50%"), 1);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->RecordCount(), 1);
    EXPECT_EQ(d->FieldByName(QStringLiteral("Bezeichnung")).AsString(), QStringLiteral("50% Rabatt"));
    // No hit gives a null pointer, not an empty dataset, so callers have to test for it. The
    // brackets are plain text too and do not form a character class.
    EXPECT_EQ(k->QtAutovervollstaendigung(QStringLiteral("[5]"), 1), nullptr);
    QString name;
    EXPECT_TRUE(k->SeekByNamePrefix(QStringLiteral("5x"), 1, name));
    EXPECT_EQ(name, QStringLiteral("5x Kaffee"));

    // The same path twice must give the same ID, so that the second call finds what the first
    // created. Equal IDs could also come from two failures; the path read back below rules that
    // out.
    EXPECT_EQ(k->FindOrCreateKategoriePfad(QStringLiteral("Auto"), QStringLiteral("Benzin")),
              k->FindOrCreateKategoriePfad(QStringLiteral("Auto"), QStringLiteral("Benzin")));
    EXPECT_EQ(k->GetKategoriePfad(k->FindOrCreateKategoriePfad(QStringLiteral("Auto"), QStringLiteral("Benzin"))),
              QStringLiteral("Auto : Benzin"));
}

TEST_F(Kategorien, BudgetPerMonth)
{
    const int quartal = add(-1, QStringLiteral("Quartal"), 1);
    const int angepasst = add(-1, QStringLiteral("Angepasst"), 1);
    const int ohne = add(-1, QStringLiteral("ohne Budget"), 1);
    // A budget of -300 over 3 months, which the cases below expect as -100 a month. An unknown
    // category is refused with -1.
    ASSERT_EQ(k->SetBudget(quartal, 3, false, -300), 0);
    EXPECT_EQ(k->SetBudget(99999, 1, false, -1), -1);
    // A period of -1 means that each month has its own column: BEM3 holds March and BEM4 April.
    exec(QStringLiteral("UPDATE Kategorie SET ZeitraumBEM=-1, BEM3=42.5, BEM4=7 WHERE KategorieID=%1").arg(angepasst));
    auto* budget = GlobalDzoAs<TDZOBudget>(GlobalDzo::Budget);
    ASSERT_NE(budget, nullptr);
    // The amounts lie on the first and last day of March and the first of April, to test both
    // edges of the month. Art holds the ID of the category the amount belongs to.
    for (const auto& [tag, betrag] : {std::pair{QDate(2026, 3, 1), -20.0}, std::pair{QDate(2026, 3, 31), -5.0}, std::pair{QDate(2026, 4, 1), -1000.0}}) {
        budget->New();
        budget->SetArt(quartal);
        budget->SetBetrag(betrag);
        budget->SetStart(toDayNumber(tag));
        budget->SetBeschreibung(QStringLiteral("einmalig"));
        budget->Post();
    }

    // March for the quarterly category is -300 / 3 = -100, plus -20 and -5, which makes -125. May
    // has no one-off amounts and stays at -100; the -1000 of April must show up in neither. The
    // adjusted category takes its amount straight from the month's column, without dividing.
    struct Case {
        const char* name;
        int id;
        bool ausgaben;
        QDate datum;
        double betrag;
        QString text;
    } cases[] = {
        {"quarterly expense plus the month's one-off amounts", quartal, true, QDate(2026, 3, 15), -125, QStringLiteral("Vierteljährlich")},
        {"another month", quartal, true, QDate(2026, 5, 15), -100, QStringLiteral("Vierteljährlich")},
        {"month columns in March", angepasst, false, QDate(2026, 3, 10), 42.5, QStringLiteral("Angepasst")},
        {"month columns in April", angepasst, false, QDate(2026, 4, 30), 7, QStringLiteral("Angepasst")},
        {"no budget", ohne, true, QDate(2026, 3, 1), 0, QString()},
        {"built-in category", 2, true, QDate(2026, 3, 1), 0, QString()},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // Filled beforehand so that the cases without a budget prove that the call empties the
        // text and does not just leave it alone.
        QString text = QStringLiteral("alt");
        EXPECT_DOUBLE_EQ(k->GetBudgetFuerMonat(t.id, t.ausgaben, text, toDayNumber(t.datum)), t.betrag);
        EXPECT_EQ(text, t.text);
    }

    // One category has a budget on the expense side and one on the income side, so each single
    // listing has one row and the joint one two. The category without a budget is in none of them.
    EXPECT_EQ(k->QtBudgetiert(false)->RecordCount(), 1);
    EXPECT_EQ(k->QtBudgetiert(true)->RecordCount(), 1);
    EXPECT_EQ(k->QtBudgetAlle()->RecordCount(), 2);
    // Clearing an ordinary category empties its budget columns and keeps the row, whereas the same
    // call on a category of the transfer tree, below, deletes the row itself.
    k->ClearKategorieBudget(quartal, false, true);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ZeitraumBAM FROM Kategorie WHERE KategorieID=%1").arg(quartal)).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE KategorieID=%1").arg(quartal)).toInt(), 1);
    const int transfer = add(-1, QStringLiteral("Transfer A -> B"), Baum::Transfer);
    k->ClearKategorieBudget(transfer, false, true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE KategorieID=%1").arg(transfer)).toInt(), 0);
}

TEST_F(Kategorien, SignsAndStartPageFlags)
{
    const int eltern = add(-1, QStringLiteral("Eltern"), 1);
    const int kind = add(eltern, QStringLiteral("Kind"), 1);
    const int enkel = add(kind, QStringLiteral("Enkel"), 1);
    // The sign is set only at the top. Enkel has none of its own and no bookings yet, so it gets
    // its sign from two levels up.
    k->SetVorzeichen(eltern, 1);
    k->SetVorzeichen(2, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Vorzeichen FROM Kategorie WHERE KategorieID=2")).toInt(), 0) << "built-ins get no sign";
    EXPECT_EQ(k->GetVorzeichen(enkel), 1) << "inherited from the parent";
    // Bookings outweigh the inherited sign: +10 at Valuta 46000 and -3 at 46100 give -1, taken
    // from the later one and not from the sum, which would be positive.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KategorieID1, BetragEUR, Valuta) VALUES (1, %1, 10, 46000), (2, %1, -3, 46100)").arg(enkel));
    EXPECT_EQ(k->GetVorzeichen(enkel), -1) << "the newest booking is an expense";
    // An unknown ID counts as an expense (-1), while an existing category with neither sign,
    // parent nor bookings gives 0.
    EXPECT_EQ(k->GetVorzeichen(99999), -1);
    EXPECT_EQ(k->GetVorzeichen(add(-1, QStringLiteral("leer"), 1)), 0);

    auto flag = [&] { return scalar(QStringLiteral("SELECT Startseite FROM Kategorie WHERE KategorieID=%1").arg(kind)).toInt(); };
    // Each step starts from the flag the one before left. With setzen false the call toggles
    // between -1 and 1 and an plays no part. With setzen true, switching off stores 0 and
    // switching on stores -1, but a flag that is already on keeps its value, as the last step
    // shows with 1.
    struct Step {
        bool setzen, an;
        int expected;
    } steps[] = {{false, false, -1}, {false, false, 1}, {false, false, -1}, {true, true, -1}, {true, false, 0}, {true, true, -1},
                 {false, false, 1}, {true, true, 1}};
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        k->SetStartseite(kind, s.setzen, s.an);
        EXPECT_EQ(flag(), s.expected);
    }
    EXPECT_EQ(k->QtStartseitenKategorien(false)->RecordCount(), 1);
}

TEST_F(Kategorien, TransferCategoriesFollowTheirAccounts)
{
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname) VALUES (1, 'Giro'), (2, 'Spar'), (3, 'Bar')"));
    // In these rows of tree -2 the two assignment columns hold account IDs, KategorieIDBaum2 the
    // source and KategorieIDBaum3 the target. Rows 900 and 901 lead to account 2; row 902 does not
    // touch it and serves as the control.
    exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename, KategorieIDBaum2, KategorieIDBaum3) VALUES "
                        "(900, -1, -2, 'alt', 1, 2), (901, -1, -2, 'alt', 3, 2), (902, -1, -2, 'alt', 3, 3)"));
    // The account gets its new name before the call, because RenameTransferKategorien is given
    // only the ID and builds the category names from the stored account names.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontoname='Sparkonto' WHERE KontoID=2"));
    k->RenameTransferKategorien(2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID=900")).toString(), QStringLiteral("Transfer Giro -> Sparkonto"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID=901")).toString(), QStringLiteral("Transfer Bar -> Sparkonto"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID=902")).toString(), QStringLiteral("alt"));
    EXPECT_EQ(k->QtBaumMinus2()->RecordCount(), 3);
    // Both categories that involve account 2 go, and only 902 is left.
    k->DeleteTransferKategorien(2);
    EXPECT_EQ(k->QtBaumMinus2()->RecordCount(), 1);

    // Here 902 points to a real category of tree 3. Deleting the tree must also set that reference
    // to 0, or it would name a row that is gone.
    const int t3 = add(-1, QStringLiteral("Baum 3"), 3);
    exec(QStringLiteral("UPDATE Kategorie SET KategorieIDBaum3=%1 WHERE KategorieID=902").arg(t3));
    k->DeleteBaum(3);
    EXPECT_TRUE(k->IsBaumLeer(3));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KategorieIDBaum3 FROM Kategorie WHERE KategorieID=902")).toInt(), 0);
    // Deleting one tree leaves the others alone: tree 1 still has categories.
    k->DeleteBaum(4);
    EXPECT_FALSE(k->IsBaumLeer(1));
}

TEST_F(Kategorien, TreeListings)
{
    const int a = add(-1, QStringLiteral("Zuordnung"), 3);
    const int s = add(-1, QStringLiteral("Standard"), 1);
    exec(QStringLiteral("UPDATE Kategorie SET KategorieIDBaum3=%1, MwStSatz=7 WHERE KategorieID=%2").arg(a).arg(s));
    k->Refresh();
    TVXDataSet* d = k->QtBaumMitZuordnungen(1, true);
    // Field 0 of a row is the category's ID and field 5 the name of its tree 3 assignment. The
    // found flag is needed because a missing row would otherwise skip the check and let the test
    // pass.
    bool found = false;
    for (int r = 0; r < d->RecordCount(); ++r)
        if (d->FieldAt(r, 0).AsInteger() == s) {
            found = true;
            EXPECT_EQ(d->FieldAt(r, 5).AsString(), QStringLiteral("Zuordnung"));
        }
    EXPECT_TRUE(found);
    // Index 1 of the result belongs to the tree 3 assignment. Index 0 was never assigned and
    // therefore reads "Keine".
    const TDzoKategorie::TBaumZuordnungen z = k->GetBaumZuordnungen(s);
    EXPECT_EQ(z.id[1], a);
    EXPECT_EQ(z.name[1], QStringLiteral("Zuordnung"));
    EXPECT_EQ(z.name[0], QStringLiteral("Keine"));
    EXPECT_DOUBLE_EQ(z.mwstSatz, 7);
    EXPECT_EQ(k->GetKategorieName(99999), QStringLiteral("Unbekannt"));
    EXPECT_EQ(k->QtBaumListe(3, true, true)->RecordCount(), 4) << "tree 3 and the three rows of tree 0";
    // Asks whether some category has this ID as its parent: -1 is the parent of the top-level
    // ones, while nothing hangs below a.
    EXPECT_TRUE(k->ExistsKategorieSortierID(-1));
    EXPECT_FALSE(k->ExistsKategorieSortierID(a));
}

TEST(AddTreeList, TotalsTextsAndDepthsUpTheTree)
{
    TAddTreeList l;
    // The child comes before its parents on purpose, since the totals must not depend on the order
    // of adding. Waise names a parent, 77, that is not in the list and is treated as a root.
    l.AddOrUpdate(QStringLiteral("C"), 3, 2, 2);
    l.AddOrUpdate(QStringLiteral("A"), 1, -1, 10);
    l.AddOrUpdate(QStringLiteral("B"), 2, 1, 5);
    l.AddOrUpdate(QStringLiteral("Waise"), 9, 77, 100);
    l.AddOrUpdate(QStringLiteral("anders"), 2, 1, 5); // keeps its name and parent
    // Run twice to show that a pass starts afresh and does not add to the last one. C has 2, B has
    // 5 + 2 = 7 and A has 10 + 7 = 17. The second entry for ID 2 is not added on top, or B would
    // reach 12.
    l.Accumulate();
    l.Accumulate();
    l.BuildTexte();
    struct Case {
        int id;
        double total;
        int depth;
        QString text;
    } cases[] = {{1, 17, 0, QStringLiteral("A")}, {2, 7, 1, QStringLiteral("A : B")}, {3, 2, 2, QStringLiteral("A : B : C")},
                 {9, 100, 0, QStringLiteral("Waise")}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.id);
        EXPECT_DOUBLE_EQ(l.GetSummeByID(t.id), t.total);
        EXPECT_EQ(l.GetEbeneByID(t.id), t.depth);
        for (int i = 0; i < l.GetCount(); ++i) {
            QString name, text;
            int id, parent;
            double total;
            l.GetItem(i, name, text, id, parent, total);
            if (id == t.id) {
                EXPECT_EQ(text, t.text);
            }
        }
    }
    EXPECT_DOUBLE_EQ(l.GetSummeByID(42), 0);
    // ResetValues drops the own amounts but not the sums collected from the children, so A falls
    // from 17 to 17 - 10 = 7. An Accumulate has to follow before the totals are right again.
    l.ResetValues();
    EXPECT_DOUBLE_EQ(l.GetSummeByID(1), 7) << "sums stay until the next pass";

    TAddTreeList loop; // parents pointing at each other in a damaged file
    loop.AddOrUpdate(QStringLiteral("X"), 1, 2, 1);
    loop.AddOrUpdate(QStringLiteral("Y"), 2, 1, 1);
    loop.Accumulate();
    loop.BuildTexte();
    // Each of the two entries counts once, 1 + 1 = 2, so the pass ends after one round of the
    // loop.
    EXPECT_DOUBLE_EQ(loop.GetSummeByID(1), 2);
}

TEST_F(Kategorien, SpecialTreesOfTheEvaluations)
{
    auto* baum = GlobalDzoAs<TDzoBaum>(GlobalDzo::Baum);
    ASSERT_NE(baum, nullptr);
    EXPECT_EQ(baum->FindUeberschussBaum(), 0);
    // Under the old spelling the tree is only a candidate, and it counts only once it holds the
    // category Betriebseinnahmen. The fix then gives it the name and Fest value that
    // FindUeberschussBaum looks for. The second fix finds no candidate any more and changes
    // nothing.
    baum->SetBaumbezeichnung(3, QStringLiteral("Ueberschuss"));
    EXPECT_FALSE(baum->HasUeberschussBaum());
    add(-1, QStringLiteral("Betriebseinnahmen"), 3);
    EXPECT_TRUE(baum->HasUeberschussBaum());
    baum->FixUeberschussBaum();
    EXPECT_EQ(baum->FindUeberschussBaum(), 3);
    baum->FixUeberschussBaum();
    EXPECT_EQ(baum->FindUeberschussBaum(), 3);
    baum->SetBaumbezeichnung(4, QStringLiteral("Überschuss"));
    baum->SetFest(4, 2);
    EXPECT_EQ(baum->FindUeberschussBaum(), 0) << "two such trees";

    baum->SetBaumbezeichnung(5, QStringLiteral("Umsatzsteuer"));
    // The name without "(KZ 39)" must not count, as the category is compared by its full name.
    add(-1, QStringLiteral("Anrechnung Sondervorauszahlung"), 5);
    EXPECT_FALSE(baum->HasUstSondervorauszahlung());
    add(-1, QStringLiteral("Anrechnung Sondervorauszahlung (KZ 39)"), 5);
    EXPECT_TRUE(baum->HasUstSondervorauszahlung());
    baum->FixUmsatzsteuerBaum();
    EXPECT_EQ(baum->FindUmsatzsteuerBaum(), 5);
    baum->SetBaumbezeichnung(5, QStringLiteral("Bauer's \"Baum\""));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Baumbezeichnung FROM Baum WHERE BaumID=5")).toString(), QStringLiteral("Bauer's \"Baum\""));
}

TEST_F(Kategorien, OneOffAmountsInAPeriod)
{
    auto* b = GlobalDzoAs<TDZOBudget>(GlobalDzo::Budget);
    ASSERT_NE(b, nullptr);
    // Both ends are whole day numbers and belong to the period. The -99 rows lie one day outside
    // on either side, so an edge that is off by a day shows at once in the sums.
    const double von = toDayNumber(QDate(2026, 2, 1)), bis = toDayNumber(QDate(2026, 2, 28));
    EXPECT_DOUBLE_EQ(b->GetSummeBetrag(500, von, bis), 0);
    EXPECT_DOUBLE_EQ(b->GetBetragImZeitraum(von, bis), 0);
    struct Row {
        int art;
        double betrag;
        QDate start;
    } rows[] = {{500, -10, QDate(2026, 2, 1)}, {500, -10, QDate(2026, 2, 28)}, {501, -7.5, QDate(2026, 2, 14)}, {500, -99, QDate(2026, 3, 1)},
                {500, -99, QDate(2026, 1, 31)}};
    for (const Row& r : rows) {
        b->New();
        b->SetArt(r.art);
        b->SetBetrag(r.betrag);
        b->SetStart(toDayNumber(r.start));
        b->Post();
    }
    EXPECT_DOUBLE_EQ(b->GetSummeBetrag(500, von, bis), -20) << "first and last day of the month both count";
    EXPECT_DOUBLE_EQ(b->GetBetragImZeitraum(von, bis), -27.5) << "the total of the period's amounts";
    // Lists the distinct Art values, 500 and 501, although three amounts lie in the period.
    EXPECT_EQ(b->QtArtenImZeitraum(von, bis)->RecordCount(), 2);

    auto* z = GlobalDzoAs<TDzoSparziele>(GlobalDzo::Sparziele);
    ASSERT_NE(z, nullptr);
    z->New();
    z->SetBezeichnung(QStringLiteral("Urlaub"));
    z->SetBetrag(1500);
    z->SetErreicht(250);
    z->SetStart(von);
    z->SetEnde(bis);
    z->Post();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Erreicht FROM Sparziele WHERE Bezeichnung='Urlaub'")).toDouble(), 250);
}
