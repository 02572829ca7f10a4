// The bank's order stock from the inbox into the payment calendar, on the real test database.
#include "online/inbox/uEingangskorbVerarbeitung.h"
#include "online/stock/uBestandImport.h"

#include "base/MsgBox.h"
#include "online/tests/FortschrittBlick.h"
#include "testsupport/TestDb.h"

using namespace px;
using namespace px::online;
using namespace px::test;

namespace {

constexpr int K = testdb::OnlineGiro;

struct BestandImport : TestDbFixture {
    // Adds one inbox entry. The id also goes into the order id, so entry 3 is found again in the
    // calendar as 'A-3'. A date, interval or day left at its default 0 stands for "not given".
    static void Eintrag(int ekId, int vorgang, const QString& name, double termin, double erstmals = 0, double letztmals = 0,
                        const QString& einheit = QString(), int turnus = 0, int tag = 0)
    {
        exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EmpfName, EmpfBLZ, EmpfKtoNr, Betrag, Waehrung, VZweckA, VZweckB, Termin, "
                            "Erstmals, Letztmals, Zeiteinheit, Turnus, Ausfuehrung, AuftragsId, TextSchluessel, TsErgaenzung) VALUES (%1, %2, %3, '%4', "
                            "'33355555', '2002', -50, 'EUR', 'Miete', '', %5, %6, %7, '%8', %9, %10, 'A-%1', '51', '000')")
                 .arg(ekId).arg(K).arg(vorgang).arg(name).arg(termin).arg(erstmals).arg(letztmals).arg(einheit).arg(turnus).arg(tag));
    }
    // Reads one column of the calendar row made from an order, found by the order id the import
    // copies over.
    static QVariant T(const QString& spalte, const QString& auftrag)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Termine WHERE AuftragsIdentifikation='%2'").arg(spalte, auftrag));
    }
};

// Checks the calendar fields for one scheduled transfer and three standing orders, which differ in
// unit, end date and day so that both set and omitted values are covered.
TEST_F(BestandImport, KeysPerKind)
{
    exec(QStringLiteral("DELETE FROM Eingangskorb"));
    Eintrag(1, 112, QStringLiteral("Terminempfänger"), 46120);
    Eintrag(2, 114, QStringLiteral("Monatlich"), 46115, 46000, 46500, QStringLiteral("M"), 1, 15);
    Eintrag(3, 114, QStringLiteral("Täglich ohne Ende"), 46115, 46000, 0, QStringLiteral("T"), 2, 0);
    Eintrag(4, 114, QStringLiteral("Wöchentlich"), 46115, 46000, 0, QStringLiteral("W"), 1, 0);
    ASSERT_TRUE(ImportTerminauftraege(K));
    ASSERT_TRUE(ImportDauerauftraege(K));
    // Each import removes only the entries of its own kind, so an empty inbox proves that both ran
    // to the end.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Eingangskorb")).toInt(), 0);
    // A scheduled transfer: start and next date the day, no interval.
    EXPECT_EQ(T(QStringLiteral("Art"), QStringLiteral("A-1")).toInt(), 13);
    EXPECT_EQ(T(QStringLiteral("StartDatum"), QStringLiteral("A-1")).toDouble(), 46120.0);
    EXPECT_EQ(T(QStringLiteral("NextTermin"), QStringLiteral("A-1")).toDouble(), 46120.0);
    EXPECT_EQ(T(QStringLiteral("Turnus"), QStringLiteral("A-1")).toInt(), 0);
    EXPECT_FALSE(T(QStringLiteral("WocheMonat"), QStringLiteral("A-1")).toBool());
    EXPECT_TRUE(T(QStringLiteral("Extern"), QStringLiteral("A-1")).toBool());
    EXPECT_EQ(T(QStringLiteral("Vorgang"), QStringLiteral("A-1")).toString(), QStringLiteral("Terminauftrag"));
    EXPECT_EQ(T(QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("A-1")).toString(), QStringLiteral("Miete"));
    // Standing orders.
    EXPECT_EQ(T(QStringLiteral("Art"), QStringLiteral("A-2")).toInt(), 11);
    EXPECT_EQ(T(QStringLiteral("StartDatum"), QStringLiteral("A-2")).toDouble(), 46000.0);
    EXPECT_EQ(T(QStringLiteral("EndDatum"), QStringLiteral("A-2")).toDouble(), 46500.0);
    EXPECT_EQ(T(QStringLiteral("AnfangsTag"), QStringLiteral("A-2")).toInt(), 15);
    // The unit decides this flag: "M" gives false here and "W" gives true for A-4.
    EXPECT_FALSE(T(QStringLiteral("WocheMonat"), QStringLiteral("A-2")).toBool());
    EXPECT_TRUE(T(QStringLiteral("WocheMonat"), QStringLiteral("A-4")).toBool());
    EXPECT_EQ(T(QStringLiteral("Turnus"), QStringLiteral("A-3")).toInt(), 2);
    // Letztmals was 0, so no end date was passed on and the column reads as 0.
    EXPECT_EQ(T(QStringLiteral("EndDatum"), QStringLiteral("A-3")).toDouble(), 0.0);
}

// Five standing orders with the third refused: the two taken before it must disappear again, and
// all five must still be in the inbox.
TEST_F(BestandImport, OneRefusalKeepsAllEntriesAndEntersNone)
{
    exec(QStringLiteral("DELETE FROM Eingangskorb"));
    for (int i = 1; i <= 5; ++i)
        Eintrag(i, 114, i == 3 ? QStringLiteral("Abgelehnt") : QStringLiteral("Empfänger %1").arg(i), 46115, 46000, 0, QStringLiteral("M"), 1, 1);
    // Makes the database itself refuse the one row, so the failure comes up through the real
    // insert.
    exec(QStringLiteral("CREATE TRIGGER ablehnen BEFORE INSERT ON Termine WHEN NEW.Empfaenger='Abgelehnt' BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END;"));
    const int vorher = scalar(QStringLiteral("SELECT Count(*) FROM Termine")).toInt();
    EXPECT_FALSE(ImportBankBestand(K));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE Vorgang=114")).toInt(), 5);
    // The import deletes the account's old external payments first, so an equal count also shows
    // that the deletion was undone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine")).toInt(), vorher);
    ASSERT_FALSE(boxes->requests().isEmpty());
    // The inbox holds no scheduled transfers, and that half succeeds with nothing to do. The
    // message must therefore speak of the standing orders.
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Die Daueraufträge der Bank konnten nicht")));
    // Once the cause is gone the next processing enters all five, once each.
    exec(QStringLiteral("DROP TRIGGER ablehnen"));
    EXPECT_TRUE(ImportBankBestand(K));
    // Counts the account's external rows as a whole: more than five would mean leftovers from the
    // refused run or from the earlier stock.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE Extern<>0 AND KontoId=%1").arg(K)).toInt(), 5);
}

TEST_F(BestandImport, AfterASendRunTenOrdersShowTheProgressWindow)
{
    exec(QStringLiteral("DELETE FROM Eingangskorb"));
    exec(QStringLiteral("UPDATE KontoIntern SET Uebernehmen=TRUE WHERE KontoID=%1").arg(K));
    // Odd ids become scheduled transfers and even ids standing orders, five of each, so the
    // window's maximum has to cover both kinds together.
    for (int i = 1; i <= 10; ++i)
        Eintrag(i, i % 2 ? 112 : 114, QStringLiteral("Empfänger %1").arg(i), 46120, 46000, 0, QStringLiteral("M"), 1, 15);
    // Has to exist before the processing starts, because its timer can read the window only while
    // that call is running.
    px::test::TFortschrittBlick blick;
    ASSERT_TRUE(ProcessEingangskorb());
    const QString konto = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=%1").arg(K)).toString();
    // The last part is the maximum of the progress bar, 10 for the five and five entries.
    EXPECT_TRUE(blick.gesehen.contains(QStringLiteral("Konto: ") + konto + QStringLiteral("|Eintrag der Daten in die Zahlungsverwaltung|10")))
        << blick.gesehen.join(QLatin1Char(',')).toStdString();
    // The window must be gone once the processing returns.
    EXPECT_EQ(shell::Fortschrittsanzeige(), nullptr);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE AuftragsIdentifikation LIKE 'A-%'")).toInt(), 10);
}

} // namespace
