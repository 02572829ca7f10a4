// Booking archiving and the archive import on the shared test database: the cut-off, what stays,
// the archive bookings, the round trip, failures half-way, old archives and accounts found by name.
#include "data/crypto/uDesCrypt.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uBuchungMonatSumme.h"
#include "entities/bookings/uDzoBuchung.h"
#include "exchange/archive/uDMmlZOBase.h"
#include "exchange/archive/uExportArchiv.h"
#include "exchange/archive/uImportArchiv.h"
#include "base/NumberDate.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <cmath>

#include "QtDruck.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::exchange;
using px::test::TestDbFixture;
namespace tdb = px::test::testdb;

namespace {

double Tag(int j, int m, int d) { return toDayNumber(QDate(j, m, d)); }

// Helpers that turn the database into comparable values. A test takes Bestand() and Salden()
// before a step and compares them afterwards: the first shows lost, changed or extra bookings, the
// second shows whether the balances still agree.
struct Archiv : TestDbFixture {
    QString Datei(const char* name) const { return dir + QLatin1Char('/') + QLatin1String(name); }

    // vor is an exclusive limit: a booking dated exactly on it stays. The password is handed over
    // in its hashed form, so a test importing the file directly must pass the same text; a file
    // written with verschluesseln false is read back with an empty one.
    TArchivErgebnis Archiviere(double vor, const QString& datei, bool verschluesseln = true)
    {
        TArchivAuftrag a;
        a.vor = vor;
        a.datei = datei;
        a.verschluesseln = verschluesseln;
        a.kennwort = QStringLiteral("kennwort-hash");
        return ExportArchivBuchungen(a);
    }

    // Balances in whole cents by account, so that 1234.56 is compared as 123456 and rounding noise
    // in the doubles cannot fail a test. An account an import creates beyond KontenAnzahl is not
    // included.
    static QMap<int, qint64> Salden()
    {
        QMap<int, qint64> m;
        for (int k = 1; k <= tdb::KontenAnzahl; ++k)
            m[k] = qRound64(scalar(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(k)).toDouble() * 100);
        return m;
    }

    // Every booking but the archive bookings, by its fields without IDs; a split part names its
    // main booking by that booking's fields.
    static QStringList Bestand()
    {
        // Dates are rounded to milliseconds (86400000 to the day) and amounts to cents, so that a
        // value that went through the archive's text compares equal. Adding 0.0 makes SQLite write
        // 0 and 0.0 alike. An entry with a bracket must carry its own b. prefix, the others get it
        // in the loop below.
        const char* const felder[] = {
            "KontoID", "ROUND(b.Buchungsdatum*86400000)", "ROUND(b.Valuta*86400000)", "ROUND(b.BetragEUR*100)", "Inhaberkontoname", "EmpfAdressID",
            "EmpfBLZ", "EmpfKontonummer", "Empfaenger", "Empfaengerkonto", "Vorgang", "KategorieID1", "KategorieID2", "KategorieID3",
            "KategorieID4", "KategorieID5", "Kategorie1", "Kategorie2", "Kategorie3", "Kategorie4", "Kategorie5", "(COALESCE(b.MWSTSatz, 0) + 0.0)", "Notiz",
            "Verwendungszweck1bis8", "Verwendungszweck9bis16", "(COALESCE(b.Kurs, 0) + 0.0)", "Waehrung", "DateiAttachment", "(COALESCE(b.ZAst, 0) + 0.0)",
            "(COALESCE(b.SolZ, 0) + 0.0)", "Standort", "Art",
            "BuchNummer", "GegenkontoID"};
        QStringList teile;
        for (const char* f : felder) {
            const QString x = QString::fromLatin1(f);
            teile << QStringLiteral("COALESCE(%1, '')").arg(x.contains(QLatin1Char('(')) ? x : QStringLiteral("b.") + x);
        }
        // Without the COALESCE around each field a single NULL would make the whole joined text
        // NULL. Behind the '#' stands the main booking of a split part; a booking whose SplittID
        // finds no row ends right after it.
        const QString ausdruck = teile.join(QStringLiteral(" || ';' || ")) +
                                 QStringLiteral(" || '#' || COALESCE((SELECT p.KontoID || ';' || ROUND(p.Buchungsdatum*86400000) || ';' || "
                                                "ROUND(p.BetragEUR*100) FROM Buchung p WHERE p.BuchungID = b.SplittID), '')");
        QStringList l;
        const int n = scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Art <> 16")).toInt();
        // scalar returns a single value, so the rows are fetched one by one through OFFSET, with
        // the order by BuchungID giving each offset its row.
        for (int i = 0; i < n; ++i)
            l << scalar(QStringLiteral("SELECT %1 FROM Buchung b WHERE b.Art <> 16 ORDER BY b.BuchungID LIMIT 1 OFFSET %2").arg(ausdruck).arg(i)).toString();
        // Sorted by content, because the order by ID says nothing about whether two states hold
        // the same bookings.
        l.sort();
        return l;
    }
    // What one list holds and the other does not, for a readable failure.
    static QStringList Differenz(const QStringList& a, const QStringList& b)
    {
        // With the earlier state passed as a, "- " marks a booking that got lost and "+ " one that
        // was added; a changed booking shows up as one of each.
        QStringList d;
        for (const QString& x : a)
            if (!b.contains(x))
                d << QStringLiteral("- ") + x;
        for (const QString& x : b)
            if (!a.contains(x))
                d << QStringLiteral("+ ") + x;
        return d;
    }
    static int Anzahl(const QString& where) { return scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE ") + where).toInt(); }
};

} // namespace

// Archives up to 15 March 2024, then checks the database for what left, what stayed and what took
// its place, and finally reads the file itself to compare its accounts and counts.
TEST_F(Archiv, StichtagBleibendeBuchungenUndArchivbuchung)
{
    // Two bookings either side of midnight before the cut-off day.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Buchungsdatum, Valuta, BetragEUR, Standort, Art, SplittID, KategorieID1, Waehrung) "
                        "VALUES (5001, 1, %1, %1, -7, 3, 0, 0, 0, 'EUR'), (5002, 1, %2, %2, -9, 3, 0, 0, 0, 'EUR')")
             .arg(Tag(2024, 3, 14) + 0.99, 0, 'f', 6)
             .arg(Tag(2024, 3, 15), 0, 'f', 6));
    // The two rows went in by plain SQL, so the balances are recalculated before Salden() takes
    // them as the reference.
    GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->RecalcAlleKontostaende();
    const auto salden = Salden();
    // The expected carry-forward has to be summed before archiving, while the bookings are still
    // there. Only main bookings count; the split parts are not added on top of them.
    const qint64 summeGiro = qRound64(scalar(QStringLiteral("SELECT SUM(BetragEUR) FROM Buchung WHERE KontoID=1 AND SplittID=0 AND Standort=3 AND "
                                                            "Buchungsdatum < %1")
                                                 .arg(Tag(2024, 3, 15)))
                                          .toDouble() *
                                      100);
    // Bookings of Standort 2 stay whatever their date, so their number must be the same
    // afterwards.
    const int kursiv = Anzahl(QStringLiteral("Standort = 2"));
    const TArchivErgebnis e = Archiviere(Tag(2024, 3, 15), Datei("a.mml"));
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    // Booking 5001 at 0.99 of 14 March lies before the cut-off and is gone; 5002 at 0:00 on 15
    // March is not less than it and stays.
    EXPECT_EQ(Anzahl(QStringLiteral("BetragEUR = -7")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("BetragEUR = -9")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Art <> 16 AND Buchungsdatum < %1 AND Standort = 3").arg(Tag(2024, 3, 15))), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Standort = 2")), kursiv);
    // The archive booking carries the sum of what left, so no balance may move.
    EXPECT_EQ(Salden(), salden);
    // One archive booking per account that had bookings, dated the day before, with their sum.
    EXPECT_EQ(Anzahl(QStringLiteral("Art = 16")), e.konten);
    // floor drops the time of day; only the date is checked.
    EXPECT_EQ(std::floor(scalar(QStringLiteral("SELECT Buchungsdatum FROM Buchung WHERE Art=16 AND KontoID=1")).toDouble()), Tag(2024, 3, 14));
    EXPECT_EQ(qRound64(scalar(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE Art=16 AND KontoID=1")).toDouble() * 100), summeGiro);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DateiAttachment FROM Buchung WHERE Art=16 AND KontoID=1")).toString(), Datei("a.mml"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Inhaberkontoname FROM Buchung WHERE Art=16 AND KontoID=1")).toString(),
              scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=1")).toString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Notiz FROM Buchung WHERE Art=16 AND KontoID=1")).toString(),
              QStringLiteral("Vom Programm erzeugte Buchung, welche den letzten  Saldo der archivierten Buchungen beinhaltet"));

    // The archive: every money account, none of type 400 and above, the bookings' count per account.
    TDMmlZOBase z;
    // File name and password must be set before Read, which reports success with false.
    z.SetFileName(Datei("a.mml"));
    z.SetPassword(QStringLiteral("kennwort-hash"));
    ASSERT_FALSE(z.Read());
    int konten = 0;
    while (z.Konto().OpenNext()) {
        ++konten;
        EXPECT_LT(z.Konto().KontoTyp, 400);
        int haupt = 0;
        // Bookings are the children of the open account. Split parts appear among them too but are
        // not part of AnzahlDerBuchungen, so only those with SplittID 0 are counted.
        for (bool b = z.Buchung().OpenFirstChild(); b; b = z.Buchung().OpenNextChild())
            haupt += z.Buchung().SplittID == 0;
        // The child level is closed before the outer loop moves on to the next account.
        z.Buchung().CloseChild();
        EXPECT_EQ(haupt, z.Konto().AnzahlDerBuchungen);
    }
    EXPECT_EQ(konten, scalar(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoTyp < 400")).toInt());
}

// The full round trip: what was archived is read back from the encrypted file, and bookings and
// balances must then equal the state before.
TEST_F(Archiv, ArchivierenUndZuruecklesenStelltAllesWiederHer)
{
    // A line break, a tilde and text that looks like the file's own [/B] and [\K] marks must come
    // back as part of the note and must not end the record early.
    exec(QStringLiteral("UPDATE Buchung SET Notiz = 'Zeile 1' || char(13) || char(10) || '[/B] und [\\K] ~' WHERE BuchungID = %1").arg(tdb::KuecheBuchung));
    const QStringList vorher = Bestand();
    const auto salden = Salden();
    const TArchivErgebnis e = Archiviere(Tag(2024, 7, 1), Datei("b.mml"));
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_GT(e.buchungen, 20);
    EXPECT_EQ(e.teile, 2);
    EXPECT_EQ(Salden(), salden);
    // Makes sure that something did leave; otherwise the comparison after the import would succeed
    // without testing anything.
    EXPECT_NE(Bestand(), vorher);

    const TArchivImportErgebnis i = ImportiereArchiv(Datei("b.mml"), QStringLiteral("kennwort-hash"));
    ASSERT_TRUE(i.ok) << i.fehler.toStdString() << i.abgelehnt.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(i.neueKonten, 0);
    // The export counts main bookings and split parts apart, the import counts them together.
    EXPECT_EQ(i.buchungen, e.buchungen + e.teile);
    // Bestand() leaves out Art 16, so the disappearance of the archive bookings needs a check of
    // its own.
    EXPECT_EQ(Anzahl(QStringLiteral("Art = 16")), 0);
    EXPECT_EQ(Differenz(vorher, Bestand()), QStringList());
    EXPECT_EQ(Salden(), salden);
    // Status is not among the fields of Bestand(), so it is checked here: bookings that came back
    // have Status 0.
    EXPECT_EQ(Anzahl(QStringLiteral("Status <> 0 AND Buchungsdatum < %1 AND Standort = 3").arg(Tag(2024, 7, 1))), 0);
}

// An archive read back over an account that came from an export (the carry-forward become its
// opening balance, as the QIF export and import write it): the balance goes with a word instead of
// counting twice; read back once more, every booking is there already and nothing is booked.
TEST_F(Archiv, UeberSchonVorhandeneBuchungenWirdNichtsDoppeltGebucht)
{
    // An opening balance among the archived bookings is one of them, too.
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Buchungsdatum, Valuta, BetragEUR, Standort, Art, SplittID, EmpfAdressID, "
                        "KategorieID1, KategorieID2, KategorieID3, KategorieID4, KategorieID5, GegenkontoID, Waehrung) "
                        "VALUES (5003, 1, %1, %1, 1850, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 'EUR')")
             .arg(Tag(2023, 1, 1), 0, 'f', 6));
    GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->RecalcAlleKontostaende();
    const QStringList vorher = Bestand();
    const auto salden = Salden();
    ASSERT_TRUE(Archiviere(Tag(2024, 7, 1), Datei("r.mml")).ok);
    // At this moment booking 5003 is in the file and no longer in the table, so the UPDATE below
    // reaches the carry-forwards but not it.
    const int vortraege = Anzahl(QStringLiteral("Art = 16"));
    ASSERT_GT(vortraege, 0);
    exec(QStringLiteral("UPDATE Buchung SET Art = 4, DateiAttachment = '' WHERE Art = 16"));

    // Neither Art nor DateiAttachment now ties the carry-forwards to r.mml. The import still has
    // to remove them and at the same time bring back the real opening balance 5003, which is also
    // of Art 4.
    const TArchivImportErgebnis i = ImportiereArchiv(Datei("r.mml"), QStringLiteral("kennwort-hash"));
    ASSERT_TRUE(i.ok) << i.fehler.toStdString();
    // The converted rows have Art 4 and therefore count in Bestand(); one left behind would show
    // up here with "+ ".
    EXPECT_EQ(Differenz(vorher, Bestand()), QStringList());
    EXPECT_EQ(Salden(), salden);
    // One notice for each converted carry-forward.
    EXPECT_EQ(i.hinweise.filter(QStringLiteral("Der Eröffnungssaldo von")).size(), vortraege);
    EXPECT_TRUE(i.Zusammenfassung().contains(QStringLiteral("stand für die zurückgelesenen Buchungen und wurde entfernt.")));

    // On the second reading all bookings are present. The opening balance 5003 is now one of them
    // and must not be taken for a carry-forward and removed, hence the check that no notice
    // mentions an opening balance.
    const TArchivImportErgebnis noch = ImportiereArchiv(Datei("r.mml"), QStringLiteral("kennwort-hash"));
    ASSERT_TRUE(noch.ok) << noch.fehler.toStdString();
    EXPECT_EQ(noch.buchungen, 0);
    EXPECT_FALSE(noch.hinweise.filter(QStringLiteral("waren schon in der Datei und wurden nicht noch einmal gebucht.")).isEmpty());
    EXPECT_TRUE(noch.hinweise.filter(QStringLiteral("Eröffnungssaldo")).isEmpty()) << noch.Zusammenfassung().toStdString();
    EXPECT_EQ(Differenz(vorher, Bestand()), QStringList());
    EXPECT_EQ(Salden(), salden);
}

// Archives in two steps, the first file plain and the second encrypted, and reads them back with
// the later one first.
TEST_F(Archiv, ZweimalInZweiDateienUndZurueck)
{
    const QStringList vorher = Bestand();
    const auto salden = Salden();
    ASSERT_TRUE(Archiviere(Tag(2024, 4, 1), Datei("1.mml"), false).ok);
    ASSERT_TRUE(Archiviere(Tag(2024, 9, 1), Datei("2.mml")).ok);
    // The second archiving does not take the first carry-forward along, so account 1 now has one
    // for each file.
    EXPECT_EQ(Anzahl(QStringLiteral("Art = 16 AND KontoID = 1")), 2);
    EXPECT_EQ(Salden(), salden);
    // The first file is plain text.
    QFile f(Datei("1.mml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("VERSION=1,3\r\n"));
    ASSERT_TRUE(ImportiereArchiv(Datei("2.mml"), QStringLiteral("kennwort-hash")).ok);
    // Reading back 2.mml removes one of the two carry-forwards; the other stays until 1.mml is
    // read.
    EXPECT_EQ(Anzahl(QStringLiteral("Art = 16 AND KontoID = 1")), 1);
    // The plain file needs no password.
    ASSERT_TRUE(ImportiereArchiv(Datei("1.mml"), QString()).ok);
    EXPECT_EQ(Differenz(vorher, Bestand()), QStringList());
    EXPECT_EQ(Salden(), salden);
}

TEST_F(Archiv, VeraenderteDateiWirdMitZeileUndFeldAbgelehnt)
{
    // A plain archive edited by hand: each value that is no date or amount, and an amount that no
    // longer sums to the archive booking, refuses the whole file with the line and key.
    struct Fall {
        const char* key;
        const char* wert;
        // Text the error must contain. An entry beginning with "Feld" also requires the right line
        // number in the message.
        const char* erwartet;
    } const faelle[] = {
        {"BetragEUR", "1e308", "Feld BetragEUR"},
        {"BetragEUR", "12345678901234567890123", "Feld BetragEUR"},
        {"BetragEUR", "12abc", "Feld BetragEUR"},
        {"BetragEUR", "nan", "Feld BetragEUR"},
        {"BetragEUR", "", "Feld BetragEUR"},
        {"Buchungsdatum", "31.02.2024", "Feld Buchungsdatum"},
        {"Valuta", "01.01.0000", "Feld Valuta"},
        {"Kurs", "inf", "Feld Kurs"},
        {"BetragEUR", "-1,23", "Archivbuchung"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.key) + " " + f.wert);
        // gtest calls SetUp and TearDown once per test only, so each case renews the database by
        // hand; bookings archived by the case before would otherwise be missing.
        TearDown();
        SetUp();
        ASSERT_TRUE(Archiviere(Tag(2024, 7, 1), Datei("v.mml"), false).ok);
        // The reference is the state after archiving: a refused import must leave the bookings out
        // and the archive bookings in.
        const QStringList archiviert = Bestand();
        const auto salden = Salden();
        QFile datei(Datei("v.mml"));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        // Splitting at the line feed leaves the carriage return at the end of each piece. The
        // replaced line below therefore ends in "]\r", and joining restores the same line ends.
        QList<QByteArray> zeilen = datei.readAll().split('\n');
        datei.close();
        int zeile = 0;
        const QByteArray kopf = QByteArray("[") + f.key + ':';
        // Only the first line with this key is changed, as the loop ends once zeile is set. zeile
        // counts from 1 like the message, so index 41 is reported as "Zeile 42".
        for (qsizetype i = 0; i < zeilen.size() && zeile == 0; ++i)
            if (zeilen[i].startsWith(kopf)) {
                zeilen[i] = kopf + f.wert + "]\r";
                zeile = int(i + 1);
            }
        // Without a line of that key nothing would have been changed and the case would test
        // nothing.
        ASSERT_GT(zeile, 0);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(zeilen.join('\n'));
        datei.close();

        const TArchivImportErgebnis i = ImportiereArchiv(Datei("v.mml"), QString());
        EXPECT_FALSE(i.ok);
        EXPECT_TRUE(i.fehler.contains(QString::fromLatin1(f.erwartet))) << i.fehler.toStdString();
        // The amount -1,23 is a valid number and fails only when the sum is compared with the
        // archive booking, so no single line is to blame and none is expected.
        if (QByteArray(f.erwartet).startsWith("Feld")) {
            EXPECT_TRUE(i.fehler.contains(QStringLiteral("Zeile %1,").arg(zeile))) << i.fehler.toStdString();
        }
        EXPECT_EQ(Bestand(), archiviert);
        EXPECT_EQ(Salden(), salden);
        EXPECT_GT(Anzahl(QStringLiteral("Art = 16")), 0);
    }
}

// Triggers make the database refuse one chosen row, first while archiving and then while reading
// back. Both times everything must be as it was before the call.
TEST_F(Archiv, FehlerMittendrinLaesstDieDatenbankWieSieWar)
{
    const QStringList vorher = Bestand();
    const auto salden = Salden();
    // An archive of that name from before stays as it was.
    {
        // The content differs from the VERSION=1,3 of a newly written file, so overwriting it
        // would be noticed. The block closes the file before archiving uses its name.
        QFile alt(Datei("c.mml"));
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("VERSION=1,2\r\n");
    }
    // The archive booking of the savings account is refused.
    exec(QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON Buchung WHEN NEW.Art = 16 AND NEW.KontoID = %1 BEGIN SELECT RAISE(ABORT, 'nein'); END")
             .arg(tdb::Sparbuch));
    const TArchivErgebnis e = Archiviere(Tag(2024, 7, 1), Datei("c.mml"));
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.fehler.isEmpty());
    EXPECT_EQ(Bestand(), vorher);
    EXPECT_EQ(Anzahl(QStringLiteral("Art = 16")), 0);
    EXPECT_EQ(Salden(), salden);
    {
        QFile alt(Datei("c.mml"));
        ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
        EXPECT_EQ(alt.readAll(), QByteArray("VERSION=1,2\r\n"));
        // The new archive is written under a name ending in .neu, and a failed run must not leave
        // that file behind.
        EXPECT_FALSE(QFile::exists(Datei("c.mml.neu")));
    }
    // The trigger has to go before the next archiving can succeed, and its name is used again
    // below.
    exec(QStringLiteral("DROP TRIGGER nein"));

    // The mark must be set before archiving, because it travels in the file and lets the second
    // trigger refuse just this booking on its way back.
    exec(QStringLiteral("UPDATE Buchung SET Notiz = 'Fehler' WHERE BuchungID = %1").arg(tdb::UmbuchungAn));
    ASSERT_TRUE(Archiviere(Tag(2024, 7, 1), Datei("c.mml")).ok);
    // From here on the archived state is the one that must survive the failing import.
    const QStringList archiviert = Bestand();
    const int archivbuchungen = Anzahl(QStringLiteral("Art = 16"));
    exec(QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON Buchung WHEN NEW.Notiz = 'Fehler' BEGIN SELECT RAISE(ABORT, 'nein'); END"));
    const TArchivImportErgebnis i = ImportiereArchiv(Datei("c.mml"), QStringLiteral("kennwort-hash"));
    EXPECT_FALSE(i.ok);
    EXPECT_FALSE(i.fehler.isEmpty());
    EXPECT_EQ(Bestand(), archiviert);
    EXPECT_EQ(Anzahl(QStringLiteral("Art = 16")), archivbuchungen);
    EXPECT_EQ(Salden(), salden);
}

TEST_F(Archiv, ArchivdateiScheitertDieDatenbankBleibt)
{
    // The file is written while the bookings leave in the transaction: a file that cannot be
    // written takes the transaction back with it. Here the new file's name is taken by a folder.
    const QStringList vorher = Bestand();
    const auto salden = Salden();
    ASSERT_TRUE(QDir().mkpath(Datei("d.mml.neu")));
    const TArchivErgebnis e = Archiviere(Tag(2024, 7, 1), Datei("d.mml"));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains(QStringLiteral("Archivdatei"))) << e.fehler.toStdString();
    EXPECT_EQ(Bestand(), vorher);
    EXPECT_EQ(Anzahl(QStringLiteral("Art = 16")), 0);
    EXPECT_EQ(Salden(), salden);
    // No file may appear under the final name either, since no archive was completed.
    EXPECT_FALSE(QFile::exists(Datei("d.mml")));
}

// The account is renamed between archiving and import, so its name no longer matches the file and
// bank code and account number have to lead to it.
TEST_F(Archiv, UmbenanntesKontoWirdAngeboten)
{
    // Set before archiving, so that the file holds the same bank code and number as the account.
    exec(QStringLiteral("UPDATE KontoIntern SET BLZ = '10020030', Kontonummer = '4711' WHERE KontoID = 1"));
    const auto salden = Salden();
    ASSERT_TRUE(Archiviere(Tag(2024, 7, 1), Datei("d.mml")).ok);
    exec(QStringLiteral("UPDATE KontoIntern SET Kontoname = 'Hauptkonto' WHERE KontoID = 1"));
    // Prepares the answers to the message boxes; the first box must offer the account under its
    // present name.
    Answers({mrYes, mrYes});
    const TArchivImportErgebnis i = ImportiereArchiv(Datei("d.mml"), QStringLiteral("kennwort-hash"));
    ASSERT_TRUE(i.ok) << i.fehler.toStdString();
    EXPECT_EQ(i.neueKonten, 0);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().first().text.contains(QStringLiteral("Hauptkonto")));
    EXPECT_EQ(Anzahl(QStringLiteral("Art = 16")), 0);
    EXPECT_EQ(Salden(), salden);
    // Had the import created the account anew under the name in the file, it would be found here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE Kontoname = 'Girokonto'")).toInt(), 0);
}

// Imports a hand-written file with two accounts: one that has to be created with its bookings, and
// one that is refused without stopping the other.
TEST_F(Archiv, AltesArchivNeueKontenUndNamen)
{
    // Version 1.0 (no version line): split parts are left out, a split mark becomes "Keine";
    // categories and payees by name; a bank code that is no number refuses its account only.
    const QByteArray text = platform::encode(QString::fromUtf8(
        "[\\K]\r\n[KontoID:900]\r\n[KontoTyp:101]\r\n[BLZ:]\r\n[Kontonummer:]\r\n[Kontoname:Altkonto]\r\n[InhaberName:Erika Alt]\r\n"
        "[AnzahlDerBuchungen:3]\r\n"
        "[\\B]\r\n[BuchungID:1]\r\n[Buchungsdatum:02.01.2005]\r\n[Valuta:02.01.2005]\r\n[KategorieID1:1]\r\n[Kategorie1:Splitbuchung]\r\n"
        "[BetragEUR:-30,5]\r\n[Waehrung:EUR]\r\n[Standort:3]\r\n[BuchNummer:]\r\n[BuchungsNr:-1]\r\n[/B]\r\n"
        "[\\B]\r\n[BuchungID:2]\r\n[Buchungsdatum:02.01.2005]\r\n[Valuta:02.01.2005]\r\n[BetragEUR:-30,5]\r\n[SplittID:1]\r\n[/B]\r\n"
        "[\\B]\r\n[BuchungID:3]\r\n[Buchungsdatum:03.01.2005 10:00:00]\r\n[Valuta:03.01.2005]\r\n[KategorieID1:5000]\r\n"
        "[Kategorie1:Modellbau]\r\n[Empfaenger:Bastelladen Süd]\r\n[EmpfAdressID:4000]\r\n[BetragEUR:-12]\r\n[Standort:3]\r\n"
        "[BuchungsNr:17]\r\n[/B]\r\n[/K]\r\n"
        "[\\K]\r\n[KontoID:901]\r\n[BLZ:12A45]\r\n[Kontonummer:1]\r\n[Kontoname:Kaputt]\r\n[\\B]\r\n[BuchungID:9]\r\n[/B]\r\n[/K]\r\n"),
        platform::CodePage::Windows1252);
    QFile f(Datei("alt.mml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    const TArchivImportErgebnis i = ImportiereArchiv(Datei("alt.mml"), QString());
    // A refused account alone makes ok false. fehler stays empty, because the file as a whole
    // could be read; the refusal is listed in abgelehnt.
    EXPECT_FALSE(i.ok);
    EXPECT_TRUE(i.fehler.isEmpty()) << i.fehler.toStdString();
    ASSERT_EQ(i.abgelehnt.size(), 1);
    EXPECT_TRUE(i.abgelehnt.first().startsWith(QStringLiteral("Kaputt")));
    EXPECT_EQ(i.neueKonten, 1);
    // Of the three bookings of Altkonto the split part is left out, and booking 9 goes with its
    // refused account.
    EXPECT_EQ(i.buchungen, 2);
    const int konto = scalar(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Altkonto'")).toInt();
    ASSERT_GT(konto, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(BLZ, '') FROM KontoIntern WHERE KontoID = %1").arg(konto)).toString(), QString());
    // Selects the booking of -30.5. Its split mark has become category 0 with "Keine", and its
    // BuchungsNr of -1 appears as 65535, the same bits read as an unsigned 16-bit number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KategorieID1 || ';' || Kategorie1 || ';' || BuchNummer || ';' || Status FROM Buchung WHERE KontoID = %1 "
                                    "AND BetragEUR < -30")
                         .arg(konto))
                  .toString(),
              QStringLiteral("0;Keine;65535;0"));
    // The file's category ID 5000 is not what counts: the ID stored in the booking is followed to
    // its row, and that row must bear the name from the file.
    const int kat = scalar(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE KontoID = %1 AND BetragEUR = -12").arg(konto)).toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kategoriename || ';' || BaumID FROM Kategorie WHERE KategorieID = %1").arg(kat)).toString(),
              QStringLiteral("Modellbau;1"));
    const int adresse = scalar(QStringLiteral("SELECT EmpfAdressID FROM Buchung WHERE KontoID = %1 AND BetragEUR = -12").arg(konto)).toInt();
    // The ü also shows that the Windows-1252 bytes of the file were decoded correctly.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SpeichernUnter FROM Adressen WHERE AdressID = %1").arg(adresse)).toString(), QStringLiteral("Bastelladen Süd"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BuchNummer FROM Buchung WHERE KontoID = %1 AND BetragEUR = -12").arg(konto)).toString(), QStringLiteral("17"));
    // 10:00 is 10/24 of a day, about 0.4167. The tolerance of 1e-8 days is a little under a
    // millisecond.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT Buchungsdatum FROM Buchung WHERE KontoID = %1 AND BetragEUR = -12").arg(konto)).toDouble(),
                Tag(2005, 1, 3) + 10.0 / 24, 1e-8);
}

// Goes through ImportArchiv, which asks for the password, instead of passing it in directly.
TEST_F(Archiv, FalschesKennwortFragtNochEinmal)
{
    TArchivAuftrag a;
    a.vor = Tag(2024, 7, 1);
    a.datei = Datei("e.mml");
    // The export takes the hash while the question below is answered with the plain word; both
    // must lead to the same key.
    a.kennwort = HashPasswordDES(QStringLiteral("gestern"));
    ASSERT_TRUE(ExportArchivBuchungen(a).ok);
    const auto salden = Salden();
    QStringList antworten{QStringLiteral("falsch"), QStringLiteral("gestern")};
    int gefragt = 0;
    ArchivKennwortFrage() = [&](QString& k) {
        ++gefragt;
        // Returning false declines to answer. It keeps takeFirst from running on an empty list if
        // the question comes more often than expected.
        if (antworten.isEmpty())
            return false;
        k = antworten.takeFirst();
        return true;
    };
    EXPECT_TRUE(ImportArchiv(a.datei));
    // The function refers to local variables of this test, so it has to be removed before they go.
    // That is why the line above is an EXPECT: an ASSERT would return without getting here.
    ArchivKennwortFrage() = nullptr;
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(Anzahl(QStringLiteral("Art = 16")), 0);
    EXPECT_EQ(Salden(), salden);
}

namespace {

// The month sums as one text, row by row in key order.
QString MonatSummen()
{
    // The order is set in the inner SELECT, whose rows group_concat joins. MinValuta must stay the
    // last column, field 9 counted from 0, and its NULL becomes "-": the comparison in the test
    // below picks the fields by position.
    return TestDbFixture::scalar(QStringLiteral("SELECT group_concat(z, '|') FROM (SELECT KontoID || ';' || Monat || ';' || KategorieID1 || ';' || "
                                                "Kategorie1 || ';' || Standort || ';' || Teil || ';' || Vorzeichen || ';' || Betrag || ';' || "
                                                "Anzahl || ';' || IFNULL(MinValuta, '-') AS z FROM BuchungMonatSumme ORDER BY KontoID, Monat, "
                                                "KategorieID1, Kategorie1 COLLATE BINARY, Standort, Teil, Vorzeichen)"))
        .toString();
}

// In sqlite_master tbl_name is also Buchung for the table itself and its triggers, so a trigger
// that was not put back is noticed as well as an index. Indexes SQLite creates by itself have no
// SQL and are left out.
QString Indizes()
{
    return TestDbFixture::scalar(QStringLiteral("SELECT group_concat(name || ':' || sql, '|') FROM (SELECT name, sql FROM sqlite_master WHERE "
                                                "tbl_name = 'Buchung' AND sql IS NOT NULL ORDER BY name)"))
        .toString();
}

} // namespace

TEST_F(Archiv, MonatsSummenWieZeileFuerZeileUndWieNeuGebaut)
{
    // Few bookings going keep the indexes; most of them going (beside many added ones) has the
    // indexes built anew. Either way the sums are the delete triggers' own, a failing file leaves
    // everything as it was.
    struct Fall {
        const char* name;
        // Number of bookings generated in addition to those of the fixture.
        int dazu;
        double vor;
        // If set, a folder occupies the name of the new file, so that writing the archive fails.
        bool dateiScheitert;
    } const faelle[] = {{"wenige", 300, Tag(2024, 3, 15), false},
                        {"die meisten", 3000, Tag(2024, 11, 16), false},
                        {"die meisten, Datei scheitert", 3000, Tag(2024, 11, 16), true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        // Bookings over months, categories and signs, some parts of splits, some without a category
        // (only counted).
        if (f.dazu > 0)
            exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) INSERT INTO Buchung (BuchungID, "
                                "KontoID, Buchungsdatum, Valuta, BetragEUR, Standort, Art, SplittID, KategorieID1, Kategorie1, Waehrung) SELECT "
                                "90000 + i, 1 + i % 3, %2 + (i * 7) % 400 + (i % 7) * 0.01, %2 + (i * 7) % 400 + (i % 5) * 0.1, ((i * 37) % 2001 - 1000) / 10.0, "
                                "3, 0, 0, CASE WHEN i % 97 = 0 THEN NULL ELSE 100 + i % 4 END, 'Kat ' || (i % 4), 'EUR' FROM n")
                     .arg(f.dazu)
                     .arg(Tag(2024, 1, 1), 0, 'f', 4));
        // The balances take in the generated rows. Row i = 97, for example, belongs to account 2,
        // lies 279.06 days after 1 January 2024, has the amount 58.8 and, as a multiple of 97, no
        // category.
        GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->RecalcAlleKontostaende();
        const QString vorherSummen = MonatSummen(), indizes = Indizes();
        const QStringList vorher = Bestand();

        // The old way: the two deletes row by row through the triggers, taken back.
        QString zeilenweise;
        {
            // The reference is worked out on the real data inside a transaction that is rolled
            // back, so the archiving afterwards starts from the same bookings.
            TVXTransaction tx(GlobalDatabase);
            // The bookings an archiving takes: main bookings of accounts below type 400 before the
            // cut-off, without archive bookings and without Standort 1 and 2.
            const QString bedingung = QStringLiteral("KontoID IN (SELECT KontoID FROM KontoIntern WHERE KontoTyp < 400) AND Buchungsdatum < %1 AND "
                                                     "Art <> 16 AND Standort <> 2 AND Standort <> 1 AND SplittID = 0")
                                          .arg(f.vor, 0, 'f', 4);
            // The split parts must go first: they are found through their main bookings, which the
            // next statement deletes.
            exec(QStringLiteral("DELETE FROM Buchung WHERE SplittID <> 0 AND SplittID IN (SELECT BuchungID FROM Buchung WHERE %1)").arg(bedingung));
            exec(QStringLiteral("DELETE FROM Buchung WHERE %1").arg(bedingung));
            // Has to be read before the rollback, which brings back the old sums.
            zeilenweise = MonatSummen();
            tx.Rollback();
        }
        // Confirms that the rollback restored the sums; otherwise the comparisons below would
        // start from a wrong state.
        ASSERT_EQ(MonatSummen(), vorherSummen);
        if (f.dateiScheitert) {
            ASSERT_TRUE(QDir().mkpath(Datei("m.mml.neu")));
        }
        const TArchivErgebnis e = Archiviere(f.vor, Datei("m.mml"));
        // Checked before the cases part, since the indexes must be back after a failed archiving
        // too.
        EXPECT_EQ(Indizes(), indizes);
        // SQLite's own check also compares the index entries with the rows of the table.
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        if (f.dateiScheitert) {
            EXPECT_FALSE(e.ok);
            EXPECT_EQ(MonatSummen(), vorherSummen);
            EXPECT_EQ(Bestand(), vorher);
            continue;
        }
        ASSERT_TRUE(e.ok) << e.fehler.toStdString();
        // More than a tenth of the generated number must have left, 30 of 300 or 300 of 3000, so
        // that the comparison of the sums rests on a real deletion.
        EXPECT_GT(e.buchungen, f.dazu / 10);
        // The archive bookings were added by their insert triggers.
        exec(QStringLiteral("DELETE FROM Buchung WHERE Art = 16"));
        // With the archive bookings gone, the same bookings remain as after the two deletes of the
        // reference, and so must the same sums.
        EXPECT_EQ(MonatSummen(), zeilenweise);

        // Built anew from the bookings: the same sums and counts; an earliest date the deletion made
        // unknown is found again there.
        exec(QStringLiteral("DROP TRIGGER BuchungMonatSumme_Weg"));
        // Called with the delete trigger gone, so that it does not find everything in place and
        // works from the bookings.
        entities::EnsureBuchungMonatSumme(GlobalDatabase);
        const QStringList neu = MonatSummen().split(QLatin1Char('|')), alt = zeilenweise.split(QLatin1Char('|'));
        // The loop uses one index for both lists, so their lengths must agree first.
        ASSERT_EQ(neu.size(), alt.size());
        for (qsizetype i = 0; i < neu.size(); ++i) {
            // Fields 0 to 8 are the key, the amount and the count; they must agree in every row.
            const QString a = alt[i].section(QLatin1Char(';'), 0, 8), n = neu[i].section(QLatin1Char(';'), 0, 8);
            EXPECT_EQ(a, n);
            // Field 9 is the earliest value date. Only where the deletion left it unknown, shown
            // as "-", may the rebuilt row differ.
            if (alt[i].section(QLatin1Char(';'), 9) != QStringLiteral("-")) {
                EXPECT_EQ(alt[i], neu[i]);
            }
        }
    }
}
