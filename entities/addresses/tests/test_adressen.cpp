/*
 * Exercises the address object and the online-name object together against a test database:
 * finding or creating payees, the key-value action interface, merging and deleting, choosers, and
 * the address list with its booking sums. The fixture empties both tables before each test and
 * hands out the two shared objects. Tests act through those objects and mostly check the result
 * with SQL straight on the tables, so a wrong cached value in an object cannot hide a wrong row.
 * Where a test writes with raw SQL and then needs an object to see those rows, it usually calls
 * Refresh first.
 */
#include "entities/addresses/uDzoAdressen.h"
#include "entities/addresses/uDzoOnlineNamen.h"
#include "entities/tests/EntitiesDb.h"
#include "base/NumberDate.h"

#include <QSet>

using namespace px;
using namespace px::test;

namespace {

// Fixture for the tests below. Both pointers are looked up in the global registry for each test
// and are not deleted here.
struct Adressen : EntitiesDb {
    TDZOAdressen* a = nullptr;
    TDzoOnlineNamen* on = nullptr;

    void SetUp() override
    {
        // The base setup has to run first, because the lookups and the DELETE statements below
        // rely on what it prepares.
        EntitiesDb::SetUp();
        a = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
        on = GlobalDzoAs<TDzoOnlineNamen>(GlobalDzo::OnlineNamen);
        ASSERT_TRUE(a && on);
        // Each test starts with no addresses and no online names, so fixed row counts and first
        // IDs can be expected. The statements bypass the objects, hence the two Refresh calls
        // after them.
        exec(QStringLiteral("DELETE FROM Adressen"));
        exec(QStringLiteral("DELETE FROM OnlineNamen"));
        a->Refresh();
        on->Refresh();
    }
    // Carries the in-out arguments of FindOrCreateEmpfaenger: blz, konto, eigen and buchung go in
    // with the caller's values and may come back changed, while id and name are results.
    struct Ergebnis {
        QString blz, konto, name;
        bool eigen = false;
        int id = 0, buchung = 0;
    };
    // Wraps the long call so that a test names just the arguments it needs. The flags come in
    // another order here than in FindOrCreateEmpfaenger: exakt, nurSuchen, online against
    // nurSuchen, online, exakt.
    Ergebnis finde(const QString& name, QString blz = {}, QString konto = {}, bool eigen = false, int buchung = 0, bool exakt = false,
                   bool nurSuchen = false, bool online = false)
    {
        // The id starts at 0 and the name empty, so an id of 0 afterwards means that no address
        // was linked.
        Ergebnis e{blz, konto, {}, eigen, 0, buchung};
        a->FindOrCreateEmpfaenger(nurSuchen, online, exakt, name, e.blz, e.konto, e.eigen, e.id, e.buchung, e.name);
        return e;
    }
    // Counts in the database itself, not through an object's cursor. The condition is pasted in as
    // SQL text.
    static int anzahl(const QString& tabelle, const QString& where = QStringLiteral("1=1"))
    {
        return scalar(QStringLiteral("SELECT Count(*) FROM %1 WHERE %2").arg(tabelle, where)).toInt();
    }
    // The column may be any SQL expression, such as BLZ2 || '/' || Kontonummer2. It must not
    // contain a %1 of its own, as the second arg call would then fill that in instead of the ID.
    static QVariant spalte(int id, const QString& c) { return scalar(QStringLiteral("SELECT %1 FROM Adressen WHERE AdressID=%2").arg(c).arg(id)); }
    // Sends one request to ExecuteAktion and returns the answer set. Keys are read as Latin-1;
    // values are QStrings, so umlauts belong there.
    tKeyValueBearbeitung aktion(std::initializer_list<std::pair<const char*, QString>> werte)
    {
        tKeyValueBearbeitung r, an;
        for (const auto& [k, v] : werte)
            r.AddString(QString::fromLatin1(k), v);
        a->ExecuteAktion(r, an);
        return an;
    }
};

} // namespace

TEST_F(Adressen, FindOrCreateLinksNothingForUnknownOrBlankNames)
{
    for (const QString& name : {QStringLiteral("Unbekannt"), QString(), QStringLiteral("   "), QStringLiteral(" Unbekannt ")}) {
        SCOPED_TRACE(name.toStdString());
        // Bank data, own-account flag and booking ID all go in filled, so the empty values checked
        // below show that the call cleared them and did not just leave them alone.
        const Ergebnis e = finde(name, QStringLiteral("10020030"), QStringLiteral("123"), true, 9);
        EXPECT_EQ(e.id, 0);
        EXPECT_TRUE(e.blz.isEmpty() && e.konto.isEmpty());
        EXPECT_FALSE(e.eigen);
        EXPECT_EQ(e.buchung, 0);
    }
    EXPECT_EQ(anzahl(QStringLiteral("Adressen")), 0);
}

// The steps build on one another: a single row is created first, and each later call finds and
// extends that same row.
TEST_F(Adressen, FindOrCreateCreatesFindsAndCompletes)
{
    const Ergebnis neu = finde(QStringLiteral("  Stadtwerke\r\nAbt. 2 "), QStringLiteral("10020030"), QStringLiteral("111"));
    ASSERT_GT(neu.id, 0);
    // The outer blanks are gone and the line break inside the name is stored as six dots. The
    // later lookups therefore have to use the dotted form.
    EXPECT_EQ(spalte(neu.id, QStringLiteral("SpeichernUnter")).toString(), QStringLiteral("Stadtwerke......Abt. 2"));
    EXPECT_EQ(spalte(neu.id, QStringLiteral("Inhaber")).toInt(), AdressInhaber::Empfaenger);
    // Creating a payee also records its name as an online name that points to the new address.
    EXPECT_EQ(anzahl(QStringLiteral("OnlineNamen"), QStringLiteral("AdressID=%1").arg(neu.id)), 1);

    // Letter case: found; without the exact flag the name stays, with it the new form is stored.
    const Ergebnis klein = finde(QStringLiteral("stadtwerke......abt. 2"));
    EXPECT_EQ(klein.id, neu.id);
    EXPECT_EQ(klein.name, QStringLiteral("Stadtwerke......Abt. 2"));
    EXPECT_EQ(spalte(neu.id, QStringLiteral("SpeichernUnter")).toString(), QStringLiteral("Stadtwerke......Abt. 2"));
    // The sixth argument is the exact flag. The same row takes over the capital letters, and the
    // row count below stays at 1.
    finde(QStringLiteral("STADTWERKE......ABT. 2"), {}, {}, false, 0, true);
    EXPECT_EQ(spalte(neu.id, QStringLiteral("SpeichernUnter")).toString(), QStringLiteral("STADTWERKE......ABT. 2"));
    EXPECT_EQ(anzahl(QStringLiteral("Adressen")), 1);

    // A new bank pair and a booking ID complete the payee without making it an owner or renaming it.
    const Ergebnis mehr = finde(QStringLiteral("stadtwerke......abt. 2"), QStringLiteral("20030040"), QStringLiteral("222"), false, 77);
    // Slot 1 already holds 10020030/111, so 20030040/222 lands in slot 2.
    EXPECT_EQ(spalte(neu.id, QStringLiteral("BLZ2")).toString(), QStringLiteral("20030040"));
    EXPECT_EQ(spalte(neu.id, QStringLiteral("Inhaber")).toInt(), AdressInhaber::Empfaenger);
    EXPECT_EQ(spalte(neu.id, QStringLiteral("SpeichernUnter")).toString(), QStringLiteral("STADTWERKE......ABT. 2"));
    EXPECT_EQ(spalte(neu.id, QStringLiteral("BuchungID")).toInt(), 77);
    EXPECT_EQ(mehr.blz, QStringLiteral("10020030")) << "answers with the first pair";
    EXPECT_FALSE(mehr.eigen);

    // Five used slots: a sixth pair is dropped, the five stay.
    exec(QStringLiteral("UPDATE Adressen SET BLZ3='3', Kontonummer3='3', BLZ4='4', Kontonummer4='4', BLZ5='5', Kontonummer5='5'"));
    // The UPDATE above went past the object, so it has to reread the row before it can know that
    // slots 3 to 5 are taken.
    a->Refresh();
    finde(QStringLiteral("Stadtwerke......Abt. 2"), QStringLiteral("6"), QStringLiteral("6"));
    // Looks in all five slots, since a dropped pair must not have replaced an earlier one
    // anywhere.
    EXPECT_EQ(anzahl(QStringLiteral("Adressen"), QStringLiteral("BLZ1='6' OR BLZ2='6' OR BLZ3='6' OR BLZ4='6' OR BLZ5='6'")), 0);
    EXPECT_EQ(spalte(neu.id, QStringLiteral("BLZ5")).toString(), QStringLiteral("5"));

    // The own-account flag makes an owner; search-only changes nothing.
    const Ergebnis eigen = finde(QStringLiteral("Stadtwerke......Abt. 2"), {}, {}, true);
    EXPECT_TRUE(eigen.eigen);
    const Ergebnis gesucht = finde(QStringLiteral("Niemand"), {}, {}, false, 0, false, true);
    EXPECT_EQ(gesucht.id, 0);
    EXPECT_EQ(anzahl(QStringLiteral("Adressen")), 1);
}

// Payees created and completed one after another, each read back by its key alone: each call leaves
// the object on the row as stored, and every reader afterwards sees the new rows (the object's own
// cursor, read before they came, its list, another object of the table, the online names).
TEST_F(Adressen, FindOrCreateOneByOneLeavesEveryReaderWithTheStoredRows)
{
    // Seeds IDs 1 to 100 with names padded to three digits: for 5, '00' || 5 is '005'; for 50 it
    // is '0050', whose last three characters are '050'. Each row gets bank pair 100/i and booking
    // ID 0, so slot 2 onwards is free.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                        "INSERT INTO Adressen (AdressID, SpeichernUnter, Inhaber, Empfaenger, BLZ1, Kontonummer1, BuchungID) "
                        "SELECT i, 'Kunde ' || substr('00' || i, -3), 2, -1, '100', i, 0 FROM n"));
    a->Refresh();
    // A second, independent object on the same table. Its count is read now, at 100 rows, so that
    // the 103 expected at the end shows it noticed rows it did not write itself.
    auto andere = TBaseDzo::Create<TPlainDzo>(GlobalDatabase, QStringLiteral("TAndereAdressen"), QStringLiteral("Adressen"), QStringLiteral("AdressID"));
    andere->First();
    ASSERT_EQ(andere->GetRecordCount(), 100);
    // Puts the cursor on the old rows before any new one exists.
    a->First();

    // One call and its outcome: the fields up to exakt are passed in, id and gespeichert are what
    // must come back and be stored.
    struct Fall {
        const char* name;
        const char *blz, *konto;
        bool eigen;
        int buchung;
        bool exakt;
        int id;
        const char* gespeichert;
    };
    // The order matters, because new IDs follow the highest one: the three new names get 101, 102
    // and 103 in turn. The last case repeats the first in lower case with the same bank pair and
    // must find 101 again, not create 104.
    const Fall faelle[] = {
        {"Neu Eins", "200", "1", false, 0, false, 101, "Neu Eins"},
        {"Kunde 050", "300", "9", false, 0, false, 50, "Kunde 050"},
        {"Neu Zwei", "", "", true, 0, false, 102, "Neu Zwei"},
        {"kunde 005", "", "", false, 0, false, 5, "Kunde 005"},
        {"KUNDE 007", "", "", false, 0, true, 7, "KUNDE 007"},
        {"Neu Drei", "", "", false, 42, false, 103, "Neu Drei"},
        {"Kunde 020", "", "", false, 43, false, 20, "Kunde 020"},
        {"neu eins", "200", "1", false, 0, false, 101, "Neu Eins"},
    };
    // Covers the columns a call may fill or change, so that the object's copy of the row can be
    // compared with the stored row field by field.
    const QStringList spalten{QStringLiteral("SpeichernUnter"), QStringLiteral("BLZ1"), QStringLiteral("Kontonummer1"), QStringLiteral("BLZ2"),
                              QStringLiteral("Kontonummer2"), QStringLiteral("Inhaber"), QStringLiteral("BuchungID")};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Ergebnis e = finde(QString::fromUtf8(f.name), QString::fromLatin1(f.blz), QString::fromLatin1(f.konto), f.eigen, f.buchung, f.exakt);
        EXPECT_EQ(e.id, f.id);
        EXPECT_EQ(spalte(f.id, QStringLiteral("SpeichernUnter")).toString(), QString::fromUtf8(f.gespeichert));
        // After each call the object must stand on the address it found or created, whether that
        // row is old or new.
        EXPECT_EQ(a->GetID(), f.id);
        for (const QString& c : spalten)
            EXPECT_EQ(a->PropByName(c)->GetAsString(), spalte(f.id, c).toString()) << c.toStdString();
    }
    // Row 50 was seeded with 100/50 in slot 1, so the pair 300/9 was added in slot 2.
    EXPECT_EQ(spalte(50, QStringLiteral("BLZ2 || '/' || Kontonummer2")).toString(), QStringLiteral("300/9"));
    EXPECT_EQ(spalte(102, QStringLiteral("Inhaber")).toInt(), AdressInhaber::Eigen);
    EXPECT_EQ(spalte(103, QStringLiteral("BuchungID")).toInt(), 42);
    EXPECT_EQ(spalte(20, QStringLiteral("BuchungID")).toInt(), 43);

    // The object's cursor, from wherever it stands and from the start.
    EXPECT_EQ(a->GetRecordCount(), 103);
    // Stepping back from 103 to 102 shows that the new rows are linked into the cursor's order and
    // not just reachable by key.
    ASSERT_TRUE(a->Seek(103));
    a->Prior();
    EXPECT_EQ(a->GetID(), 102);
    // A set drops repeats, so a size of 103 means that many different addresses were visited.
    QSet<int> ids;
    for (a->First(); !a->GetEof(); a->Next())
        ids.insert(a->GetID());
    EXPECT_EQ(ids.size(), 103);
    EXPECT_TRUE(ids.contains(101) && ids.contains(102) && ids.contains(103));

    // The list is a separate data set with its own cursor. It must hold the three new names and
    // also the renamed KUNDE 007.
    TVXDataSet* liste = a->GetListeDataSet();
    QStringList namen;
    for (liste->First(); !liste->Eof(); liste->Next())
        namen << liste->FieldByName(QStringLiteral("SpeichernUnter")).AsString();
    EXPECT_EQ(namen.size(), 103);
    for (const char* n : {"Neu Eins", "Neu Zwei", "Neu Drei", "KUNDE 007"})
        EXPECT_TRUE(namen.contains(QString::fromLatin1(n))) << n;

    // No Refresh was called on this object, so the new rows have to reach it through the calls
    // made on the other one.
    EXPECT_EQ(andere->GetRecordCount(), 103);
    ASSERT_TRUE(andere->Seek(102));
    EXPECT_EQ(andere->PropByName(QStringLiteral("SpeichernUnter"))->GetAsString(), QStringLiteral("Neu Zwei"));

    // Compared with the table, not with a fixed number, because the point is that the object and
    // the database agree.
    EXPECT_EQ(on->GetRecordCount(), anzahl(QStringLiteral("OnlineNamen")));
    ASSERT_TRUE(on->FindName(QStringLiteral("Neu Drei")));
    EXPECT_EQ(on->GetAdressID(), 103);
    EXPECT_EQ(anzahl(QStringLiteral("OnlineNamen"), QStringLiteral("OnlineName IN ('Neu Eins', 'Neu Zwei', 'Neu Drei')")), 3);
}

// Of five calls two rows remain: a name keeps the address it was first given, whatever its letter
// case or outer blanks later.
TEST_F(Adressen, OnlineNamesKeepTheirFirstAddress)
{
    on->AddOnlineName(QStringLiteral("  Bäcker Korn "), 3);
    on->AddOnlineName(QStringLiteral("Bäcker Korn"), 4);
    on->AddOnlineName(QStringLiteral("BÄCKER KORN"), 5);
    // An empty name is stored as 'Unbekannt'. It follows the same rule: address 6 stays and the
    // call with 7 changes nothing.
    on->AddOnlineName(QString(), 6);
    on->AddOnlineName(QString(), 7);
    EXPECT_EQ(anzahl(QStringLiteral("OnlineNamen")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AdressID FROM OnlineNamen WHERE OnlineName='Bäcker Korn'")).toInt(), 3);
    // Numbering in the emptied table starts at 2, not at 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Min(OnNaID) FROM OnlineNamen")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AdressID FROM OnlineNamen WHERE OnlineName='Unbekannt'")).toInt(), 6);
    EXPECT_TRUE(on->FindName(QStringLiteral("bäcker korn")));
    EXPECT_EQ(on->GetAdressID(), 3);
    // Address 0 stands for no address here, and deleting by it must leave both names in place.
    on->DeleteByAdressID(0);
    EXPECT_EQ(anzahl(QStringLiteral("OnlineNamen")), 2);
    // The target comes first and the source second. Bäcker Korn belonged to address 3 and is
    // afterwards deleted under address 9.
    on->MoveToAdresse(9, 3);
    on->DeleteName(9, QStringLiteral("Bäcker Korn"));
    EXPECT_FALSE(on->FindName(QStringLiteral("Bäcker Korn")));
    // Looking an address up through its online name.
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter) VALUES (6, 'Bank')"));
    // Address 6 is saved as 'Bank', so 'Unbekannt' leads to it only through the online names. With
    // the flag off the lookup finds nothing and returns 0.
    EXPECT_EQ(a->GetAdressIDByName(QStringLiteral("Unbekannt"), true), 6);
    EXPECT_EQ(a->GetAdressIDByName(QStringLiteral("Unbekannt"), false), 0);
}

TEST_F(Adressen, ActionInterface)
{
    // The values are chosen to be converted on the way in: outer blanks are trimmed but quotes
    // kept, 5 becomes the stored truth value -1, and the decimal comma in 25,5 is read as 25.5.
    // Inhaber is not sent and ends up as 2.
    tKeyValueBearbeitung an = aktion({{"Aktion", QStringLiteral("New")}, {"SpeichernUnter", QStringLiteral(" Müller \"GmbH\" ")},
                                      {"BLZ1", QStringLiteral("1")}, {"Kontonummer1", QStringLiteral("11")}, {"EmailGesch", QStringLiteral("a@b.de")},
                                      {"Empfaenger", QStringLiteral("5")}, {"Steuersatz", QStringLiteral("25,5")}});
    ASSERT_EQ(an.GetInteger(QStringLiteral("RC")), 0);
    const int id = an.GetInteger(QStringLiteral("AdressId"));
    EXPECT_EQ(id, 1) << "first address of an empty table";
    EXPECT_EQ(spalte(id, QStringLiteral("SpeichernUnter")).toString(), QStringLiteral("Müller \"GmbH\""));
    EXPECT_EQ(spalte(id, QStringLiteral("EMailgesch")).toString(), QStringLiteral("a@b.de"));
    EXPECT_EQ(spalte(id, QStringLiteral("Inhaber")).toInt(), 2);
    EXPECT_EQ(spalte(id, QStringLiteral("Empfaenger")).toInt(), -1);
    EXPECT_DOUBLE_EQ(spalte(id, QStringLiteral("Steuersatz")).toDouble(), 25.5);

    // An Inhaber of 0 that is really sent has to be kept, unlike a missing one, which becomes 2.
    an = aktion({{"Aktion", QStringLiteral("New")}, {"SpeichernUnter", QStringLiteral("Null")}, {"Inhaber", QStringLiteral("0")}});
    EXPECT_EQ(spalte(an.GetInteger(QStringLiteral("AdressId")), QStringLiteral("Inhaber")).toInt(), 0);

    // The duplicate check ignores letter case, umlauts included. It answers -2, apart from the -1
    // used for other errors, and quotes the name as it was sent.
    an = aktion({{"Aktion", QStringLiteral("New")}, {"SpeichernUnter", QStringLiteral("müller \"gmbh\"")}});
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), -2);
    EXPECT_EQ(an.GetString(QStringLiteral("RCText")), QStringLiteral("müller \"gmbh\" existiert bereits !"));

    // An import fills free slots, starting at the first free one, and skips pairs it already has.
    exec(QStringLiteral("UPDATE Adressen SET BLZ3='3', Kontonummer3='33' WHERE AdressID=%1").arg(id));
    a->Refresh();
    // Slots 1 and 3 hold 1/11 and 3/33. The incoming 1/11 is already there, 2/22 goes to slot 2,
    // and 4/44 passes the used slot 3 and lands in slot 4, which gives 2/3/4.
    an = aktion({{"Aktion", QStringLiteral("New")}, {"SpeichernUnter", QStringLiteral("Müller \"GmbH\"")}, {"Import", QStringLiteral("TRUE")},
                 {"BLZ1", QStringLiteral("1")}, {"Kontonummer1", QStringLiteral("11")}, {"BLZ2", QStringLiteral("2")}, {"Kontonummer2", QStringLiteral("22")},
                 {"BLZ3", QStringLiteral("4")}, {"Kontonummer3", QStringLiteral("44")}});
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(an.GetInteger(QStringLiteral("AdressId")), id);
    EXPECT_EQ(spalte(id, QStringLiteral("BLZ2 || '/' || BLZ3 || '/' || BLZ4")).toString(), QStringLiteral("2/3/4"));

    // A tax figure that is no number starts no row.
    an = aktion({{"Aktion", QStringLiteral("New")}, {"SpeichernUnter", QStringLiteral("Steuer")}, {"FreibetragKapital", QStringLiteral("viel")}});
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), -1);
    EXPECT_EQ(anzahl(QStringLiteral("Adressen"), QStringLiteral("SpeichernUnter='Steuer'")), 0);

    an = aktion({{"Aktion", QStringLiteral("Read")}, {"AdressId", QString::number(id)}});
    EXPECT_EQ(an.GetString(QStringLiteral("EmailGesch")), QStringLiteral("a@b.de"));
    // A truth value that was not sent on creation is answered as the text FALSE, not as an empty
    // string.
    EXPECT_EQ(an.GetString(QStringLiteral("GeschPostAdresse")), QStringLiteral("FALSE"));
    an = aktion({{"Aktion", QStringLiteral("Read")}, {"AdressId", QStringLiteral("999")}});
    EXPECT_EQ(an.GetString(QStringLiteral("RCText")), QStringLiteral("Adresse nicht gefunden !"));

    // A booking stores the payee's name next to the address ID, so renaming the address has to
    // change this copy too.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Empfaenger, EmpfAdressID, SplittID) VALUES (1, 1, 'Müller \"GmbH\"', %1, 0)").arg(id));
    an = aktion({{"Aktion", QStringLiteral("Edit")}, {"AdressId", QString::number(id)}, {"SpeichernUnter", QStringLiteral("Müller AG")},
                 {"Inhaber", QStringLiteral("x")}});
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE BuchungID=1")).toString(), QStringLiteral("Müller AG"));
    EXPECT_EQ(spalte(id, QStringLiteral("Inhaber")).toInt(), 2) << "an unreadable number keeps the value";

    an = aktion({{"Aktion", QStringLiteral("Tanzen")}});
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), -1);
    EXPECT_EQ(an.GetString(QStringLiteral("RCText")), QStringLiteral("Adressen:\r\nUnbekannte Aktion"));
    // The error is not only answered but also shown: the last recorded message box must carry the
    // same text.
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Adressen:\r\nUnbekannte Aktion"));
    EXPECT_EQ(boxes->requests().last().kind, mtError);
}

TEST_F(Adressen, DeleteAndMergeLeaveNoDanglingReference)
{
    // Adds up the rows pointing to an address in five tables. Counts cannot be negative, so a
    // total of 0 means that each table is free of it. A new table that refers to addresses has to
    // be added here.
    auto zaehleVerweise = [](int id) {
        return anzahl(QStringLiteral("Buchung"), QStringLiteral("EmpfAdressID=%1").arg(id)) +
               anzahl(QStringLiteral("Termine"), QStringLiteral("EmpfAdressID=%1").arg(id)) +
               anzahl(QStringLiteral("KontoIntern"), QStringLiteral("AdressID=%1 OR AdressID2=%1").arg(id)) +
               anzahl(QStringLiteral("OnlineNamen"), QStringLiteral("AdressID=%1").arg(id)) +
               anzahl(QStringLiteral("Eingangskorb"), QStringLiteral("EmpfAdressId=%1").arg(id));
    };
    // Plants one reference in each of four tables; the fifth, the online name, already comes from
    // finde. The booking takes its payee name from the address row, so a merge has a visible name
    // to replace.
    auto verweise = [&](int id, int konto) {
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, EmpfAdressID, Empfaenger, SplittID) VALUES (%1, 1, %2, "
                            "(SELECT SpeichernUnter FROM Adressen WHERE AdressID=%2), 0)")
                 .arg(100 + id)
                 .arg(id));
        exec(QStringLiteral("INSERT INTO Termine (TerminID, EmpfAdressID) VALUES (%1, %2)").arg(100 + id).arg(id));
        exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, AdressID, AdressID2) VALUES (%1, 'K', %2, %2)").arg(konto).arg(id));
        exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, EmpfAdressId) VALUES (%1, %2)").arg(konto).arg(id));
    };
    const int ziel = finde(QStringLiteral("Ziel"), QStringLiteral("1"), QStringLiteral("1")).id;
    const int quelle = finde(QStringLiteral("Quelle"), QStringLiteral("2"), QStringLiteral("2")).id;
    const int weg = finde(QStringLiteral("Weg")).id;
    const int wegName = finde(QStringLiteral("Weg per Name")).id;
    verweise(quelle, 901);
    verweise(weg, 902);
    verweise(wegName, 903);

    // The target comes first; the second address is removed and its references move to the target.
    a->MergeAdresse(ziel, quelle);
    EXPECT_EQ(zaehleVerweise(quelle), 0);
    EXPECT_EQ(anzahl(QStringLiteral("Adressen"), QStringLiteral("AdressID=%1").arg(quelle)), 0);
    // The target had no booking of its own, so this row is the one moved from Quelle, and its name
    // copy must now read Ziel.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE EmpfAdressID=%1").arg(ziel)).toString(), QStringLiteral("Ziel"));
    EXPECT_EQ(spalte(ziel, QStringLiteral("BLZ2")).toString(), QStringLiteral("2")) << "first free slot";
    // The account row must still exist under the target. A zero count for the source alone would
    // also be reached by deleting it.
    EXPECT_EQ(anzahl(QStringLiteral("KontoIntern"), QStringLiteral("AdressID=%1").arg(ziel)), 1);
    EXPECT_EQ(a->GetAdressIDByName(QStringLiteral("Quelle"), true), ziel) << "its online name moved along";

    tKeyValueBearbeitung an = aktion({{"Aktion", QStringLiteral("Delete")}, {"AdressId", QString::number(weg)}});
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(zaehleVerweise(weg), 0);
    // Without an AdressId the address is looked up by name, again ignoring letter case.
    an = aktion({{"Aktion", QStringLiteral("Delete")}, {"SpeichernUnter", QStringLiteral("weg per name")}});
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(zaehleVerweise(wegName), 0);
    an = aktion({{"Aktion", QStringLiteral("Delete")}, {"AdressId", QStringLiteral("999")}});
    EXPECT_EQ(an.GetString(QStringLiteral("RCText")), QStringLiteral("Adresse nicht gefunden"));
    // Of the four addresses created, one was merged away and two were deleted, so only Ziel is
    // left.
    EXPECT_EQ(anzahl(QStringLiteral("Adressen")), 1);
}

TEST_F(Adressen, ChoosersAndAutocompletion)
{
    // The underscore and percent sign in the name are LIKE wildcards, which the completion checks
    // below depend on.
    const int mitBank = finde(QStringLiteral("Gas_100%"), QStringLiteral("1"), QStringLiteral("11")).id;
    const int ohneBank = finde(QStringLiteral("Gas-Werk")).id;
    // Sets real NULLs, because joining NULL to text in SQL gives NULL and not an empty string. The
    // chooser must still list this payee.
    exec(QStringLiteral("UPDATE Adressen SET BLZ1=NULL, Kontonummer1=NULL WHERE AdressID=%1").arg(ohneBank));
    finde(QStringLiteral("Ich"), {}, {}, true);
    // The payees without bank data are found by joining their bank columns: a text result.
    TVXDataSet* d = a->QtBankverbindungen(-1);
    QStringList namen;
    for (int r = 0; r < d->RecordCount(); ++r)
        namen << d->FieldAt(r, d->FieldIndex(QStringLiteral("Name"))).AsString() + QLatin1Char('/') +
                     d->FieldAt(r, d->FieldIndex(QStringLiteral("BLZ"))).AsString();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Gas-Werk/"), QStringLiteral("Gas_100%/1"), QStringLiteral("Ich/")}));
    EXPECT_EQ(a->QtBankverbindungen(mitBank)->RecordCount(), 1);

    // Wildcards in the typed text are taken literally.
    d = a->QtAutovervollstaendigung(QStringLiteral("gas_"));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->RecordCount(), 1);
    EXPECT_EQ(d->FieldAt(0, d->FieldIndex(QStringLiteral("Bezeichnung"))).AsString(), QStringLiteral("Gas_100%"));
    EXPECT_EQ(a->QtAutovervollstaendigung(QStringLiteral("Gas"))->RecordCount(), 2);
    EXPECT_EQ(a->QtAutovervollstaendigung(QStringLiteral("*"))->RecordCount(), 0);

    EXPECT_TRUE(a->FindOutlookDuplikat(QString(), QString(), QStringLiteral("Ich"), QString()));
    // The same third argument no longer matches once the first one is filled, so the arguments are
    // weighed together and not one by one.
    EXPECT_FALSE(a->FindOutlookDuplikat(QStringLiteral("Hans"), QString(), QStringLiteral("Ich"), QString()));
    tKeyValueBearbeitung inhaber;
    a->GetInhaberListe(inhaber);
    // Ich is the one address created with the own-account flag, so it has to head the owner list.
    // The index counts from 1.
    EXPECT_EQ(inhaber.GetStringIdx(QStringLiteral("Inhaber"), 1), QStringLiteral("Ich"));
}

TEST_F(Adressen, ListShowsEveryAddressWithItsBookingSumAfterChanges)
{
    const int apotheke = finde(QStringLiteral("Apotheke")).id;
    const int baecker = finde(QStringLiteral("Bäcker")).id;
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, EmpfAdressID, "
                        "KategorieID1, Standort, Status, SplittID, Art) VALUES (90001, 1, -12.5, 45000, 45000, 'EUR', 'Apotheke', %1, 0, 3, 0, 0, 0), "
                        "(90002, 1, -7.25, 45001, 45001, 'EUR', 'Apotheke', %1, 0, 3, 0, 0, 0)")
             .arg(apotheke));
    a->Refresh();
    // Each row as the list query of old gave it: the sum of the address's bookings, none without.
    const auto pruefe = [&](TVXDataSet* d, const QStringList& namen) {
        QStringList gelesen;
        // Reads by row number and does not step the cursor, because the position of the list is
        // checked after this helper has run.
        for (int r = 0; r < d->RecordCount(); ++r) {
            const int id = d->FieldAt(r, d->FieldIndex(QStringLiteral("AdressID"))).AsInteger();
            gelesen << d->FieldAt(r, d->FieldIndex(QStringLiteral("SpeichernUnter"))).AsString();
            const QVariant soll = scalar(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE EmpfAdressID = %1").arg(id));
            const TVXField summe = d->FieldAt(r, d->FieldIndex(QStringLiteral("SumEuroBetrag")));
            SCOPED_TRACE(gelesen.last().toStdString());
            // An address without bookings must have a NULL sum, not 0, so null-ness is compared
            // before the amount.
            EXPECT_EQ(summe.IsNull(), soll.isNull());
            if (!soll.isNull()) {
                // Compared in whole cents so that rounding in the floating-point sums cannot fail
                // the test. Apotheke has -12.5 and -7.25, which makes -19.75.
                EXPECT_EQ(toCents(summe.AsFloat()), toCents(soll.toDouble()));
            }
        }
        EXPECT_EQ(gelesen, namen);
    };
    TVXDataSet* d = a->GetListeDataSet();
    pruefe(d, {QStringLiteral("Apotheke"), QStringLiteral("Bäcker")});
    // Stands on Bäcker, the second row for now. Arzt will sort in before it and push it to the
    // third, so the position must be kept by address ID and not by row number.
    d->MoveTo(d->Find(d->FieldIndex(QStringLiteral("AdressID")), baecker));

    // New payees and an edit: the list asked again holds them and stands on the same address.
    finde(QStringLiteral("Zahnarzt"));
    finde(QStringLiteral("Arzt"));
    aktion({{"Aktion", QStringLiteral("Edit")}, {"AdressId", QString::number(apotheke)}, {"Sonstiges", QStringLiteral("Notdienst")}});
    d = a->GetListeDataSet();
    pruefe(d, {QStringLiteral("Apotheke"), QStringLiteral("Arzt"), QStringLiteral("Bäcker"), QStringLiteral("Zahnarzt")});
    EXPECT_EQ(d->FieldByName(QStringLiteral("AdressID")).AsInteger(), baecker);
    EXPECT_EQ(d->FieldByName(QStringLiteral("Sonstiges")).AsString(), QString()) << "the row of the address it stands on";
    // The first row is Apotheke, whose edited text must have reached the list as well.
    d->MoveTo(0);
    EXPECT_EQ(d->FieldByName(QStringLiteral("Sonstiges")).AsString(), QStringLiteral("Notdienst"));
}

TEST_F(Adressen, TheListSumsEachPayeesBookingsFromTheirIndexAlone)
{
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter) VALUES (7, 'Bäcker'), (8, 'Arzt')"));
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, BetragEUR, EmpfAdressID, Standort, SplittID) "
                        "VALUES (9001, 1, 45000, -2.5, 7, 2, 0), (9002, 1, 45001, -4, 7, 2, 0)"));
    a->Refresh();
    TVXDataSet* d = a->GetListeDataSet();
    QMap<int, double> summe;
    QList<int> ohne;
    // Sorts the rows by whether they have a sum: address 7 has -2.5 and -4, which makes -6.5, and
    // address 8 has no booking and must come back as NULL.
    for (d->First(); !d->Eof(); d->Next()) {
        const TVXField f = d->FieldByName(QStringLiteral("SumEuroBetrag"));
        const int id = d->FieldByName(QStringLiteral("AdressID")).AsInteger();
        if (f.IsNull())
            ohne << id;
        else
            summe[id] = f.AsFloat();
    }
    EXPECT_DOUBLE_EQ(summe.value(7), -6.5);
    EXPECT_EQ(ohne, QList<int>{8});

    // The sums come from the bookings' covering index, not a pass over the table.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // Asks SQLite how it would run the grouping, without running it. Both columns used, the
    // address ID and the amount, must be in the index for it to count as covering.
    q->SetSqlText(QStringLiteral("EXPLAIN QUERY PLAN SELECT EmpfAdressID, Sum(BetragEUR) FROM Buchung GROUP BY EmpfAdressID"));
    q->Open();
    QString plan;
    // Field 3, counted from 0, is the column with the readable plan text; the ones before it hold
    // numbers.
    for (TVXDataSet* p = q->GetDataSet(); !p->Eof(); p->Next())
        plan += p->Field(3).AsString() + QLatin1Char('\n');
    // The check depends on the index name, so renaming the index means changing it here too.
    EXPECT_TRUE(plan.contains(QStringLiteral("COVERING INDEX IX_Buchung_EmpfAdressSumme"))) << plan.toStdString();
}
