// The ModernCash import on the shared test database: accounts found or created, payees, statements
// with their opening balance and the duplicate rule, DEM and umlauts, the bank parameter question,
// and the orders of the batches.
#include "exchange/moderncash/uImportModernCash.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "testsupport/TestDb.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/dzo/uKeyValue.h"
#include "entities/settings/uObjUser.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/main/uMainCommands.h"

#include "McFixture.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

using namespace px;
using namespace px::exchange;
using px::test::TestDbFixture;
namespace mc = px::test::mc;

namespace {

// Every import of the fixture runs at this fixed moment, so results that depend on today stay the
// same. The standing order in Auftraege counts on it: its next date after 20.03.2005 is
// 15.04.2005.
const QDateTime kJetzt(QDate(2005, 3, 20), QTime(10, 0));

// Each test writes its files below ordner, sets the answers in fragen and then calls Import().
// Import() reads the folder afresh, so a test may add or replace files and call it again to see
// what a repeated import does.
struct ModernCash : TestDbFixture {
    QString ordner;
    TMCFragen fragen;
    // The base set-up runs first because ordner is built from its dir. The bank parameter question
    // is answered with no by default; a test that wants the other path replaces the callback
    // before it calls AktualisiereBankparameter.
    void SetUp() override
    {
        TestDbFixture::SetUp();
        ordner = dir + QStringLiteral("/mc");
        fragen.bankparameter = [] { return false; };
    }
    void Datei(const QString& name, const QByteArray& inhalt) { mc::Schreibe(ordner + QLatin1Char('/') + name, inhalt); }
    // Writes Konto.ZDB as a header followed by the given records in their order. Each call builds
    // the whole file from its own list, so an empty list leaves a file with a header and no
    // accounts.
    void Konten(const QList<QByteArray>& saetze)
    {
        QByteArray b = mc::Kopf(256);
        for (const QByteArray& s : saetze)
            b += s;
        Datei(QStringLiteral("Dat/Konto.ZDB"), b);
    }
    TMCErgebnis Import() { return ImportModernCash(ordner, fragen, kJetzt); }
    // Looks an account up by bank code and number exactly as stored, leading zeros included:
    // 0000004711 and 4711 are different keys here. A missing row gives an invalid value and so 0,
    // which is why tests check for an id above 0 before they use it.
    static int KontoId(const QString& blz, const QString& nr)
    {
        return scalar(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE BLZ='%1' AND Kontonummer='%2'").arg(blz, nr)).toInt();
    }
    // Turns a euro amount held as a floating point number into whole cents, so that amounts can be
    // compared exactly: -12.5 becomes -1250. Rounding takes up the small binary error of the
    // stored value. NULL or no row gives 0.
    static qint64 Cents(const QString& sql) { return qRound64(scalar(sql).toDouble() * 100); }
    // Despite its name this reads any single integer, not only a Count(*): tests also fetch
    // columns such as OnlineZugang, Art or AkAktiv with it. No row reads as 0, so an expected 0
    // does not prove that the row exists.
    static int Anzahl(const QString& sql) { return scalar(sql).toInt(); }
};

// Two files of one account; the second starts on the day the first ended and holds that day's
// transfer of 20,00 twice (the second came in later that day).
const QByteArray kDatei1 = ":20:A\r\n:25:0000004711\r\n:NS:2210020030\r\n:28C:1\r\n:60F:C051229EUR1000,00\r\n"
                           ":61:051229D50,00NMSCNONREF\r\n:86:005?00LASTSCHRIFT?20STROM?30BANK1?311111?32STADTWERKE\r\n"
                           ":61:051229D50,00NMSCNONREF\r\n:86:005?00LASTSCHRIFT?20STROM?30BANK1?311111?32STADTWERKE\r\n"
                           ":61:051230C20,00NTRFNONREF\r\n:86:051?20TASCHENGELD?3122?32OMA\r\n:62F:C051230EUR920,00\r\n-\r\n";
// The opening 900,00 is the balance before the transfers of 30.12.: 1000,00 less two debits of
// 50,00. With two credits of 20,00 and the fee of 5,00 it closes at 935,00. The fee's :61: holds
// the value date 051230 and then the entry date 0102, which has no year. The text bytes are code
// page 850; the literal is split after \xe1 because the following E would otherwise be read as
// another hex digit.
const QByteArray kDatei2 = ":20:B\r\n:25:0000004711\r\n:NS:2210020030\r\n:28C:2\r\n:60F:C051230EUR900,00\r\n"
                           ":61:051230C20,00NTRFNONREF\r\n:86:051?20TASCHENGELD?3122?32OMA\r\n"
                           ":61:051230C20,00NTRFNONREF\r\n:86:051?20TASCHENGELD?3122?32OMA\r\n"
                           ":61:0512300102D5,NTRFNONREF\r\n:86:020?20GEB\x9a" "HR?32M\x9a" "LLER \x8e" "RZTE \x99" "L STRA\xe1" "E\r\n"
                           ":62F:C060102EUR935,00\r\n-\r\n";

} // namespace

// Two overlapping files in one import. A turnover counts as already booked only as often as it was
// booked before: equal turnovers inside one file are all kept, while an equal one in a later file
// uses up one earlier booking first.
TEST_F(ModernCash, KontenAuszuegeUndDoppelregel)
{
    Konten({mc::Konto("10020030", "0000004711", "Hans Muster", "MC Giro")});
    Datei(QStringLiteral("ZVLDAA01.STA"), kDatei1);
    Datei(QStringLiteral("ZVLDAA02.STA"), kDatei2);
    // The payee's bank code is written with twelve digits, 000012345678, and must arrive in the
    // address as the eight digits 12345678.
    Datei(QStringLiteral("Dat/ZVLCUST.ZDB"), mc::Kopf(512) + mc::Empfaenger("000012345678", "0098765432", "Versicherung AG"));

    // The first run has to create the account before any statement can be booked, because the
    // statements find their account by bank code and number.
    const TMCErgebnis e = Import();
    ASSERT_TRUE(e.gelesen);
    EXPECT_EQ(e.kontenNeu, 1);
    const int k = KontoId(QStringLiteral("10020030"), QStringLiteral("0000004711"));
    ASSERT_GT(k, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=%1").arg(k)).toString(), QStringLiteral("MC Giro"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Adressen WHERE SpeichernUnter='Versicherung AG' AND BLZ1='12345678'")), 1);

    // Opening balance, two equal debits of one file, the transfer once plus once more, the fee.
    EXPECT_EQ(e.eroeffnungen, 1);
    // The first file gives three bookings, two debits and one credit. The second adds its second
    // credit of 20,00 and the fee, which makes five. The opening balance is counted apart in
    // eroeffnungen.
    EXPECT_EQ(e.buchungen, 5) << e.Zusammenfassung().toStdString();
    // Of the two credits in the second file, one matches the credit booked from the first file.
    // Only that one is a duplicate.
    EXPECT_EQ(e.doppelt, 1);
    // The opening balance is a booking of its own with Art 4. Only the first file's 1000,00 may
    // become one; the second file's 900,00 continues an account that already has turnovers.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND Art=4 AND abs(BetragEUR-1000)<0.001").arg(k)), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND abs(BetragEUR+50)<0.001").arg(k)), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND abs(BetragEUR-20)<0.001").arg(k)), 2);
    // The balance is the last closing balance.
    EXPECT_EQ(Cents(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(k)), 93500);
    // Name with umlauts from code page 850, value date across the year end.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE KontoID=%1 AND abs(BetragEUR+5)<0.001").arg(k)).toString(),
              QStringLiteral("MÜLLER ÄRZTE ÖL STRAßE"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE KontoID=%1 AND abs(BetragEUR+5)<0.001").arg(k)).toString(),
              QStringLiteral("GEBÜHR"));
    // The entry date 0102 is earlier in the calendar than the value date 30.12.2005, so it belongs
    // to the following year: 02.01.2006, not 02.01.2005.
    const double buchung = scalar(QStringLiteral("SELECT Buchungsdatum FROM Buchung WHERE KontoID=%1 AND abs(BetragEUR+5)<0.001").arg(k)).toDouble();
    EXPECT_EQ(dateFromDayNumber(buchung), QDate(2006, 1, 2));
    // The bank field ?30 is kept as text, so a code that is not a number survives unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmpfBLZ FROM Buchung WHERE KontoID=%1 AND abs(BetragEUR+50)<0.001").arg(k)).toString(),
              QStringLiteral("BANK1"));
    // "Nein": only the new account goes offline; the test database's online account stays online.
    AktualisiereBankparameter(fragen, e.neueKonten);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID=%1").arg(k)), 0);
    // This guards against an update without the restriction to the new accounts, which would also
    // take the existing online account offline.
    EXPECT_GT(Anzahl(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID=%1").arg(test::testdb::OnlineGiro)), 0);

    // The first file closes at 920,00 and the second opens at 900,00. The difference is the credit
    // of 20,00 that both files hold, so it must not be reported as a gap.
    EXPECT_FALSE(e.Zusammenfassung().contains(QStringLiteral("Lücke"))) << e.Zusammenfassung().toStdString();

    // The same folder again changes nothing.
    const int buchungen = Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung"));
    const int adressen = Anzahl(QStringLiteral("SELECT Count(*) FROM Adressen"));
    const int konten = Anzahl(QStringLiteral("SELECT Count(*) FROM KontoIntern"));
    const TMCErgebnis z = Import();
    EXPECT_EQ(z.kontenNeu, 0);
    // The account is now found by bank code and number and counted as present, not created a
    // second time.
    EXPECT_EQ(z.kontenGefunden, 1);
    EXPECT_EQ(z.buchungen + z.eroeffnungen, 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung")), buchungen);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Adressen")), adressen);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM KontoIntern")), konten);
}

// The progress window's texts, step by step: accounts, payees, the preparing pass over the
// statement files, then each file as its turnovers are booked.
TEST_F(ModernCash, FortschrittMitDenTextenJeSchritt)
{
    Konten({mc::Konto("10020030", "0000004711", "Hans Muster", "MC Giro")});
    Datei(QStringLiteral("ZVLDAA01.STA"), kDatei1);
    Datei(QStringLiteral("ZVLDAA02.STA"), kDatei2);
    Datei(QStringLiteral("Dat/ZVLCUST.ZDB"), mc::Kopf(512) + mc::Empfaenger("000012345678", "0098765432", "Versicherung AG"));
    QStringList texte;
    QList<int> maxima;
    // A text is noted only when it differs from the one before, since the callback may repeat a
    // text while it counts. texte and maxima grow together: maxima[i] is the maximum of the first
    // call that showed texte[i].
    fragen.fortschritt = [&](int, int max, const QString& text) {
        if (texte.isEmpty() || texte.last() != text) {
            texte << text;
            maxima << max;
        }
    };
    const TMCErgebnis e = Import();
    ASSERT_TRUE(e.gelesen);
    // Texts about orders are left out, as this test has no order batches and fixes only the
    // sequence of accounts, payees and statement files.
    QStringList ohneAuftraege;
    for (const QString& t : texte)
        if (!t.startsWith(QLatin1String("Auftrag")))
            ohneAuftraege << t;
    EXPECT_EQ(ohneAuftraege, (QStringList{QStringLiteral("Konto 1 von 1 wird importiert!"), QStringLiteral("Empfänger 1 von 1 wird importiert!"),
                                          QStringLiteral("Vorbereitung des Imports der Kontoauszugdateien..."),
                                          QStringLiteral("Kontoauszugdatei 1 von 2 wird importiert!"),
                                          QStringLiteral("Kontoauszugdatei 2 von 2 wird importiert!")}));
    // Index 2 is the preparing pass, after one account text and one payee text. It is an index
    // into texte, not into ohneAuftraege, and holds as long as no order text comes before it. The
    // size check keeps the access in range.
    ASSERT_GE(maxima.size(), 3);
    EXPECT_EQ(maxima[2], 2) << "the preparing pass counts the files";
}

// The same two files as above, but in separate imports. The duplicate rule must therefore work
// against bookings already in the database, not just against turnovers read in the same run.
TEST_F(ModernCash, UeberlappungUeberZweiImporte)
{
    // The second file arrives after the first one was imported.
    Konten({mc::Konto("10020030", "0000004711", "Hans Muster", "MC Giro")});
    Datei(QStringLiteral("ZVLDAA01.STA"), kDatei1);
    // Two debits and one credit; the opening balance is not part of this number.
    EXPECT_EQ(Import().buchungen, 3);
    Datei(QStringLiteral("ZVLDAA02.STA"), kDatei2);
    const TMCErgebnis e = Import();
    EXPECT_EQ(e.buchungen, 2);
    // Only the second file's first credit counts as a duplicate. The first file is skipped as a
    // whole because it is known, so its three turnovers are not compared again; otherwise this
    // would be 4.
    EXPECT_EQ(e.doppelt, 1);
    EXPECT_EQ(e.dateienBekannt, 1);
    EXPECT_TRUE(e.Zusammenfassung().contains(QStringLiteral("\r\n1 Kontoauszugdatei wurde bereits früher importiert und übersprungen.")))
        << e.Zusammenfassung().toStdString();
    const int k = KontoId(QStringLiteral("10020030"), QStringLiteral("0000004711"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND abs(BetragEUR-20)<0.001").arg(k)), 2);
    // The final balance is the same as when both files are imported together, so the result does
    // not depend on how the files are spread over the runs.
    EXPECT_EQ(Cents(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(k)), 93500);
}

// The answer is yes here, but the set-up of online accounts is not available. The outcome for the
// accounts has to be the same as after a no: the new one goes offline and the existing online
// account is left alone.
TEST_F(ModernCash, JaOhneEinrichtungStelltNurNeueKontenOffline)
{
    Konten({mc::Konto("10020030", "55", "Hans Muster", "MC Neu")});
    const TMCErgebnis e = Import();
    // Later lines take neueKonten.first(), which needs a list that is not empty, so the test stops
    // here if the account was not created.
    ASSERT_EQ(e.neueKonten.size(), 1);
    fragen.bankparameter = [] { return true; };
    // Without the online account set-up in this program the Ja path reports and goes offline.
    AktualisiereBankparameter(fragen, e.neueKonten);
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Es konnte keine Internet-Verbindung aufgebaut werden.")));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID=%1").arg(e.neueKonten.first())), 0);
    EXPECT_GT(Anzahl(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID=%1").arg(test::testdb::OnlineGiro)), 0);
}

// The yes path with a set-up service in place. AktualisiereBankparameter opens the vault, enters
// the online account there and hands one request text with all accounts to the service; the test
// catches that text instead of starting a real set-up.
TEST_F(ModernCash, JaUebergibtAlleKontenUndTraegtSieInDenDatentresorEin)
{
    Konten({mc::Konto("10020030", "55", "Hans Muster", "MC Neu")});
    const TMCErgebnis e = Import();
    ASSERT_EQ(e.neueKonten.size(), 1);
    const int neu = e.neueKonten.first();
    // Read before the update so that the value can be compared afterwards: on this path the new
    // account must keep the access it was created with.
    const int zugangNeu = Anzahl(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID=%1").arg(neu));
    // A vault the user named but has not opened: the import says so and opens it.
    const QString tresor = QStringLiteral("mctresor");
    shell::SetDatentresorLadefehler(QString());
    ASSERT_EQ(shell::DatentresorAnmelden(tresor, dir + QStringLiteral("/DT"), DefaultDatenbankPasswort()), 0);
    // The user's settings name the vault and its password, but the vault itself is still closed,
    // as the check below confirms. Only then does the message about logging on to the vault have a
    // reason to appear.
    ObjUser().SetDatentresorname(tresor);
    ObjUser().SetDatentresorKennwort(QStringLiteral("Standard"));
    ASSERT_FALSE(shell::TresorIsOpen());
    fragen.bankparameter = [] { return true; };
    int nullenGefragt = 0;
    // The comma expression counts the question and answers yes, so short account numbers are
    // filled with leading zeros.
    fragen.fuehrendeNullen = [&](const QString&) { return ++nullenGefragt, true; };
    QString anfrage;
    // The service table is shared by the whole program and outlives this test. The old entry is
    // kept and put back right after the call, because the replacement refers to the local variable
    // anfrage and must not be called once the test has ended.
    const auto setup = shell::ShellDienste().SetupOnlineKonten;
    shell::ShellDienste().SetupOnlineKonten = [&](const QString& text) { anfrage = text; };
    AktualisiereBankparameter(fragen, e.neueKonten);
    shell::ShellDienste().SetupOnlineKonten = setup;

    // Counts the message boxes that mention this vault by name. Exactly one is expected however
    // many accounts are handled, since the vault stays open after the first.
    int vaultFragen = 0;
    for (const MsgBoxRequest& r : boxes->requests())
        vaultFragen += r.text.contains(QStringLiteral("Datentresor \"%1\" anzumelden").arg(tresor));
    EXPECT_EQ(vaultFragen, 1) << "asked once, the vault stays open for the other accounts";
    EXPECT_TRUE(shell::TresorIsOpen());
    // Every account reaches the set-up, the short number with its leading zeros; the new one keeps its access.
    tKeyValueBearbeitung rq;
    ASSERT_TRUE(rq.SetText(anfrage));
    const int konten = Anzahl(QStringLiteral("SELECT Count(*) FROM KontoIntern"));
    int n = 0, nNeu = 0;
    // The request numbers its accounts from 1. A missing index yields the default 0 and ends the
    // loop, so n is the number of accounts without a break in the numbering, and nNeu is the place
    // of the new one.
    for (int i = 1; rq.GetIntegerIdxDef(QStringLiteral("KontoId"), 0, i) > 0; ++i, ++n)
        if (rq.GetIntegerIdx(QStringLiteral("KontoId"), i) == neu)
            nNeu = i;
    EXPECT_EQ(n, konten);
    ASSERT_GT(nNeu, 0);
    // The account was imported as 55; with the leading zeros accepted it is sent with ten digits.
    EXPECT_EQ(rq.GetStringIdx(QStringLiteral("KontoNr"), nNeu), QStringLiteral("0000000055"));
    EXPECT_EQ(rq.GetStringIdx(QStringLiteral("Blz"), nNeu), QStringLiteral("10020030"));
    EXPECT_GT(nullenGefragt, 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID=%1").arg(neu)), zugangNeu);
    // The online account's entry is in the vault: the same entry again is refused as present.
    const QString name = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=%1").arg(test::testdb::OnlineGiro)).toString();
    const QString nr = scalar(QStringLiteral("SELECT Kontonummer FROM KontoIntern WHERE KontoID=%1").arg(test::testdb::OnlineGiro)).toString();
    const QString blz = scalar(QStringLiteral("SELECT BLZ FROM KontoIntern WHERE KontoID=%1").arg(test::testdb::OnlineGiro)).toString();
    const int zugang = Anzahl(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID=%1").arg(test::testdb::OnlineGiro));
    // The vault holds the number in the form made with leading zeros, so the comparison entry has
    // to be padded to ten digits in the same way. Otherwise it would be a different entry and
    // would not be refused.
    const QString nrImTresor = nr.size() < 10 ? nr.rightJustified(10, QLatin1Char('0')) : nr;
    EXPECT_EQ(shell::TresorInsertEntry(name, nrImTresor, blz, zugang, QStringLiteral("EUR")), -107);
    // The open vault is state outside the fixture, so it is closed here and the next test does not
    // start with it open.
    shell::TresorClose();
}

// One file has a sound DEM statement followed by one with wrong balances, a second file is in USD.
// Wrong balances are reported but the turnovers are still booked; the foreign currency is refused
// with a message.
TEST_F(ModernCash, DemPruefungenUndFremdeWaehrung)
{
    Konten({mc::Konto("10020030", "77", "Hans Muster", "MC DM")});
    // DEM divided by 1.95583; the second statement does not add up and leaves a gap.
    Datei(QStringLiteral("ZVLDAA01.STA"), ":20:A\r\n:25:10020030/77\r\n:60F:C010101DEM195,58\r\n:61:010102C195,58NTRF\r\n:86:051?20X\r\n"
                                          ":62F:C010102DEM391,16\r\n:20:B\r\n:25:10020030/77\r\n:60F:C010110DEM400,00\r\n"
                                          ":61:010110D1,00NTRF\r\n:86:005?20Y\r\n:62F:C010110DEM300,00\r\n");
    // This statement adds up, 1,00 and 1,00 giving 2,00, so the currency is the only reason to
    // refuse it.
    Datei(QStringLiteral("ZVLDAA02.STA"), ":20:C\r\n:25:10020030/77\r\n:60F:C010201USD1,00\r\n:61:010201C1,00NTRF\r\n:62F:C010201USD2,00\r\n");
    const TMCErgebnis e = Import();
    const int k = KontoId(QStringLiteral("10020030"), QStringLiteral("77"));
    // 195,58 / 1,95583 is 99,9985, which is rounded to 100,00 EUR.
    EXPECT_EQ(Cents(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE KontoID=%1 AND Art=4").arg(k)), 10000);
    // The opening balance and the credit are both 195,58 DEM and so both 100,00 EUR. The tolerance
    // of 0.001 also shows that the rounded amount is stored: the unrounded 99,9985 would miss it
    // by 0,0015.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND abs(BetragEUR-100)<0.001").arg(k)), 2);
    const QString z = e.Zusammenfassung();
    // The first statement closes at DEM 391,16 and the second opens at DEM 400,00, which is the
    // gap.
    EXPECT_TRUE(z.contains(QStringLiteral("Lücke"))) << z.toStdString();
    // 400,00 less 1,00 is 399,00, but the statement claims a closing balance of 300,00.
    EXPECT_TRUE(z.contains(QStringLiteral("ergeben nicht den Endsaldo")));
    EXPECT_TRUE(z.contains(QStringLiteral("nur Buchungen in DEM oder EUR")));
    // The DEM credit and the DEM debit of the faulty statement. The opening balance is not counted
    // here, and the USD turnover is not booked.
    EXPECT_EQ(e.buchungen, 2);
    // The file in another currency is told when the import reaches it.
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Das Programm kann nur Buchungen in DEM oder EUR einlesen !"));
    EXPECT_EQ(boxes->requests().first().kind, mtInformation);
}

// One account more than the limit of 100. The accounts themselves are all created, but then no
// statement is booked at all, not even for the first hundred.
TEST_F(ModernCash, HunderteinsKontenBuchenKeineAuszuege)
{
    QList<QByteArray> konten;
    for (int i = 0; i < 101; ++i) {
        const QByteArray nr = QByteArray::number(5000 + i);
        konten << mc::Konto("10020030", nr, "Hans Muster", "Konto " + nr);
        // The running number is padded to three digits, from ZVLDAA000.STA to ZVLDAA100.STA, so
        // each account has a file of its own.
        Datei(QStringLiteral("ZVLDAA%1.STA").arg(i, 3, 10, QLatin1Char('0')),
              ":20:A\r\n:25:10020030/" + nr + "\r\n:60F:C010101EUR0,00\r\n:61:010102C1,00NTRF\r\n:62F:C010102EUR1,00\r\n");
    }
    Konten(konten);
    const TMCErgebnis e = Import();
    EXPECT_EQ(e.kontenNeu, 101);
    EXPECT_EQ(e.buchungen, 0);
    EXPECT_TRUE(e.meldungen.contains(QStringLiteral("Es können zur Zeit nur die Auszüge von max. 100 Konten importiert werden!")));
    // The limit is told once for the whole import and not once for each file.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Es können zur Zeit nur die Auszüge von max. 100 Konten importiert werden!"));
}

// The orders of a batch lie in the file that carries the batch's name: the batch DAUER points to
// Dat/DAUER.ZDB. The batch with a start date becomes a schedule in Termine, the one without
// becomes single orders in Ausgangskorb with a booking each.
TEST_F(ModernCash, Auftraege)
{
    Konten({mc::Konto("10020030", "4711", "Hans Muster", "MC Giro")});
    // Day 38366 is 15.01.2005.
    Datei(QStringLiteral("Dat/PRIMANOT.ZDB"), mc::Kopf(256) + mc::Bestand("DAUER", 'U', "Miete", 38366, 0, 3) +
                                                 mc::Bestand("EINZEL", 'U', "Einzeln", 0, 0, 0));
    Datei(QStringLiteral("Dat/DAUER.ZDB"), mc::Kopf(812) + mc::Auftrag("12345678", "0000000099", 0x51, 0, "Vermieter", "MIETE", "", 700));
    // Three orders that differ in text key and status. The first is a payment, the second a debit
    // that collects money; the third has status 07 and must be left out.
    Datei(QStringLiteral("Dat/EINZEL.ZDB"), mc::Kopf(812) + mc::Auftrag("12345678", "0000000042", 0x51, 0x00, "Laden", "RECHNUNG 1", "TEIL 2", 12.5) +
                                                 mc::Auftrag("12345678", "0000000043", 0x05, 0x05, "Verein", "BEITRAG", "", 30) +
                                                 mc::Auftrag("12345678", "0000000044", 0x51, 0x07, "Anders", "X", "", 1));
    bool gefragt = false;
    fragen.kontoFuerBestand = [&](const TMCBestand&, const QStringList&) {
        gefragt = true;
        return -1;
    };
    const TMCErgebnis e = Import();
    // With one account in the ModernCash data there is nothing to choose, so the question about
    // the batch's account is not asked, although the test database has accounts of its own.
    EXPECT_FALSE(gefragt);
    const int k = KontoId(QStringLiteral("10020030"), QStringLiteral("4711"));
    EXPECT_EQ(e.termine, 1) << e.Zusammenfassung().toStdString();
    // Laden and Verein. The order of the batch DAUER is counted in termine and not here.
    EXPECT_EQ(e.auftraege, 2) << e.Zusammenfassung().toStdString();
    // The monthly schedule from 15.01.2005, imported on 20.03.2005.
    EXPECT_EQ(dateFromDayNumber(scalar(QStringLiteral("SELECT NextTermin FROM Termine WHERE KontoID=%1").arg(k)).toDouble()), QDate(2005, 4, 15));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT AnfangsTag FROM Termine WHERE KontoID=%1").arg(k)), 15);
    EXPECT_EQ(Cents(QStringLiteral("SELECT BetragEUR FROM Termine WHERE KontoID=%1").arg(k)), -70000);
    // Text key 51, status 00: booking at the order place, negative, Art 1; the order held back.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Standort FROM Buchung WHERE KontoID=%1 AND Empfaenger='Laden'").arg(k)), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Art FROM Buchung WHERE KontoID=%1 AND Empfaenger='Laden'").arg(k)), 1);
    EXPECT_EQ(Cents(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE KontoID=%1 AND Empfaenger='Laden'").arg(k)), -1250);
    // The first line is filled up to 27 characters before the second is joined to it: RECHNUNG 1
    // has 10 characters and gets 17 blanks.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE KontoID=%1 AND Empfaenger='Laden'").arg(k)).toString(),
              QStringLiteral("RECHNUNG 1                 TEIL 2"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE KontoID=%1 AND AkEmpfName='Laden'").arg(k)), 4);
    // The order refers to its booking, so the two records made for one payment stay connected.
    EXPECT_GT(Anzahl(QStringLiteral("SELECT BuchungID FROM Ausgangskorb WHERE KontoID=%1 AND AkEmpfName='Laden'").arg(k)), 0);
    // Status 05 alike; a debit collects.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE KontoID=%1 AND AkEmpfName='Verein'").arg(k)), 4);
    EXPECT_EQ(Cents(QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE KontoID=%1 AND AkEmpfName='Verein'").arg(k)), 3000);
    // The held-back order keeps the payee's bank code and its currency.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkEmpfBLZ FROM Ausgangskorb WHERE KontoID=%1 AND AkEmpfName='Verein'").arg(k)).toString(),
              QStringLiteral("12345678"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkBetragWK FROM Ausgangskorb WHERE KontoID=%1 AND AkEmpfName='Verein'").arg(k)).toString(),
              QStringLiteral("EUR"));
    // The sum is signed by direction: 30,00 collected less 12,50 paid gives 17,50, or 1750 cents.
    EXPECT_EQ(e.auftragSumme, 3000 - 1250);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkEmpfName='Anders'")), 0);

    // Again: nothing new.
    const TMCErgebnis z = Import();
    EXPECT_EQ(z.termine + z.auftraege, 0);
    // The schedule and the two orders are recognised again. The order with status 07 is not among
    // them, as it was never taken over.
    EXPECT_EQ(z.auftraegeDoppelt, 3);
}

// With two accounts the program cannot tell where a batch belongs and asks for each. The answer is
// a position in the offered list, counted from 0; -1 leaves the batch out.
TEST_F(ModernCash, BestandOhneKontoWirdNichtImportiert)
{
    Konten({mc::Konto("10020030", "1", "Hans Muster", "Erstes"), mc::Konto("10020030", "2", "Hans Muster", "Zweites")});
    Datei(QStringLiteral("Dat/PRIMANOT.ZDB"), mc::Kopf(256) + mc::Bestand("A", 'U', "A", 0, 0, 0) + mc::Bestand("B", 'U', "B", 0, 0, 0));
    Datei(QStringLiteral("Dat/A.ZDB"), mc::Kopf(812) + mc::Auftrag("1", "1", 0x51, 0, "Eins", "", "", 1));
    Datei(QStringLiteral("Dat/B.ZDB"), mc::Kopf(812) + mc::Auftrag("1", "1", 0x51, 0, "Zwei", "", "", 2));
    QStringList gefragt;
    fragen.kontoFuerBestand = [&](const TMCBestand& b, const QStringList& namen) {
        gefragt << b.name;
        // Only the accounts of the ModernCash data are offered, in the order of Konto.ZDB; the
        // test database's own accounts do not appear.
        EXPECT_EQ(namen, (QStringList{QStringLiteral("Erstes"), QStringLiteral("Zweites")}));
        return b.name == QLatin1String("A") ? 1 : -1;
    };
    const TMCErgebnis e = Import();
    EXPECT_EQ(gefragt, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(e.auftraege, 1);
    // The answer 1 has to lead to the account with number 2, the second name in the list. Taken as
    // a position counted from 1, it would lead to the first account.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkEmpfName='Eins' AND KontoID=%1")
                         .arg(KontoId(QStringLiteral("10020030"), QStringLiteral("2")))),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkEmpfName='Zwei'")), 0);
}

// The only order lies in the last of 1001 batches, B1000. It arrives only if the batch list is
// read to its end and not cut at a thousand entries.
TEST_F(ModernCash, MehrAlsTausendBestaende)
{
    Konten({mc::Konto("10020030", "1", "Hans Muster", "Erstes"), mc::Konto("10020030", "2", "Hans Muster", "Zweites")});
    QByteArray bestaende = mc::Kopf(256);
    for (int b = 0; b < 1001; ++b)
        bestaende += mc::Bestand("B" + QByteArray::number(b), 'U', "Bestand " + QByteArray::number(b), 0, 0, 0);
    Datei(QStringLiteral("Dat/PRIMANOT.ZDB"), bestaende);
    Datei(QStringLiteral("Dat/B1000.ZDB"), mc::Kopf(812) + mc::Auftrag("1", "1", 0x51, 0, "Letzter", "", "", 5));
    int gefragt = 0;
    fragen.kontoFuerBestand = [&](const TMCBestand&, const QStringList&) {
        ++gefragt;
        return 0;
    };
    const TMCErgebnis e = Import();
    // The account is asked for each batch, even for the thousand whose order file does not exist.
    EXPECT_EQ(gefragt, 1001);
    EXPECT_EQ(e.auftraege, 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkEmpfName='Letzter'")), 1);
}

// Checks the date calculation alone, without a database. Each row gives the unit (weeks if woche
// is set, otherwise months), the interval, the end, the start and the current day, then the
// expected date; 0 stands for no date.
TEST(McNaechsterTermin, Faelle)
{
    const auto t = [](int j, int m, int d) { return toDayNumber(QDate(j, m, d)); };
    struct F {
        bool woche;
        int intervall;
        // All dates are whole day numbers, so they can be compared exactly although they are
        // floating point. The row that starts on 31.01. and is asked on 01.03. expects 31.03.: the
        // day comes from the start date and not from the shortened 28.02. The row with two weeks
        // runs 03.01., 17.01., 31.01.
        double ende, start, jetzt, erwartet;
    } faelle[] = {
        {false, 1, 0, t(2005, 1, 15), t(2005, 3, 20), t(2005, 4, 15)},
        // The day kept and cut to the month's end.
        {false, 1, 0, t(2005, 1, 31), t(2005, 2, 10), t(2005, 2, 28)},
        {false, 1, 0, t(2005, 1, 31), t(2005, 3, 1), t(2005, 3, 31)},
        {true, 2, 0, t(2005, 1, 3), t(2005, 1, 20), t(2005, 1, 31)},
        // Past the end date: none.
        {false, 1, t(2005, 3, 1), t(2005, 1, 15), t(2005, 3, 20), 0},
        // No start: now; no interval: the start.
        {false, 1, 0, 0, t(2005, 3, 20), t(2005, 3, 20)},
        {false, 0, 0, t(2005, 1, 15), t(2005, 3, 20), t(2005, 1, 15)},
    };
    for (const F& f : faelle)
        EXPECT_EQ(NaechsterTermin(f.woche, f.intervall, f.ende, f.start, f.jetzt), f.erwartet) << formatDate(f.start).toStdString();
}

// One file name with three contents in turn: cut off, complete up to the 7th, and complete for all
// days. The last step must add just the turnovers that are new, although the file repeats the
// earlier ones.
TEST_F(ModernCash, HalbeDateiDannGanzeBuchtNichtsDoppelt)
{
    Konten({mc::Konto("10020030", "0000004711", "Hans Muster", "MC Giro")});
    // Twenty turnovers over ten days, two equal ones on the 6th.
    QByteArray ganz = ":20:A\r\n:25:0000004711\r\n:NS:2210020030\r\n:28C:1\r\n:60F:C060101EUR100,00\r\n";
    // Kept in cents alongside the file text, starting with the opening 100,00. The credits add
    // 291,00, so the whole file closes at 391,00.
    qint64 summe = 10000;
    for (int i = 0; i < 20; ++i) {
        // Two turnovers a day, from the 2nd to the 11th. The pair 8 and 9 falls on the 6th and
        // gets the same amount and, below, the same text, so nothing tells the two apart.
        const int tag = 2 + i / 2;
        const QByteArray betrag = i == 8 || i == 9 ? "50,00" : QByteArray::number(i + 1) + ",00";
        ganz += ":61:0601" + QByteArray::number(tag).rightJustified(2, '0') + "C" + betrag + "NTRFNONREF\r\n:86:051?20UMSATZ " +
                (i == 9 ? QByteArray::number(8) : QByteArray::number(i)) + "?32ABSENDER\r\n";
        summe += i == 8 || i == 9 ? 5000 : (i + 1) * 100;
    }
    ganz += ":62F:C060111EUR" + QByteArray::number(summe / 100) + ",00\r\n-\r\n";
    // Cut after the eleventh turnover (on the 7th): a statement without its closing balance is
    // refused whole. The bank's file of that morning ends there with the balance so far.
    qsizetype schnitt = 0;
    qint64 bisher = 10000;
    // Steps from one :86: line to the next until the eleventh and adds up the same amounts as the
    // loop above. That gives 247,00, the balance the shorter file must state to be accepted.
    for (int k = 0; k < 11; ++k) {
        schnitt = ganz.indexOf(":86:", schnitt + 1);
        bisher += k == 8 || k == 9 ? 5000 : (k + 1) * 100;
    }
    // Moves the cut behind the line break, so that the part ends with a complete line and only the
    // closing balance is lacking.
    schnitt = ganz.indexOf("\r\n", schnitt) + 2;
    Datei(QStringLiteral("ZVLDAA01.STA"), ganz.left(schnitt));
    const TMCErgebnis abgeschnitten = Import();
    // Not even the opening balance may be left behind, since the next import has to be able to
    // book it.
    EXPECT_EQ(abgeschnitten.buchungen + abgeschnitten.eroeffnungen, 0);
    EXPECT_TRUE(abgeschnitten.Zusammenfassung().contains(QStringLiteral("Dem Kontoauszug ab Zeile 1 fehlt der Schlusssaldo (Feld :62F:).")))
        << abgeschnitten.Zusammenfassung().toStdString();
    Datei(QStringLiteral("ZVLDAA01.STA"), ganz.left(schnitt) + ":62F:C060107EUR" + QByteArray::number(bisher / 100) + ",00\r\n-\r\n");
    const TMCErgebnis halb = Import();
    EXPECT_EQ(halb.buchungen, 11) << halb.Zusammenfassung().toStdString();
    Datei(QStringLiteral("ZVLDAA01.STA"), ganz);
    const TMCErgebnis e = Import();
    // Turnovers 12 to 20. The longer content makes the file count as a new one, so it is read
    // again and its first eleven turnovers are recognised one by one.
    EXPECT_EQ(e.buchungen, 9) << e.Zusammenfassung().toStdString();
    EXPECT_EQ(e.doppelt, 11);
    const int k = KontoId(QStringLiteral("10020030"), QStringLiteral("0000004711"));
    // Art 4 is the opening balance, which is left out so that only the twenty turnovers are
    // counted.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND Art<>4").arg(k)), 20);
    // Both equal turnovers of one day stay two.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND abs(BetragEUR-50)<0.001").arg(k)), 2);
    EXPECT_EQ(Cents(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(k)), summe);
}

// The account is found for each statement by its own :25: field, not once for the whole file. A
// statement without an account in the database is skipped with a message and does not stop the
// others.
TEST_F(ModernCash, JederAuszugInSeinKonto)
{
    // One file with statements of three accounts: by bank code and number, by a German IBAN, and
    // one this database does not hold.
    Konten({mc::Konto("10020030", "0000004711", "Hans Muster", "MC Giro"), mc::Konto("37040044", "0532013000", "Hans Muster", "MC Zweit")});
    // In the German IBAN DE89370400440532013000 the eight digits after the check digits are the
    // bank code 37040044, and the last ten are the account number 0532013000.
    Datei(QStringLiteral("ZVLDAA01.STA"),
          ":20:A\r\n:25:10020030/0000004711\r\n:28C:1\r\n:60F:C060101EUR0,00\r\n:61:060102C10,00NTRFNONREF\r\n:86:051?20EINS\r\n"
          ":62F:C060102EUR10,00\r\n-\r\n"
          ":20:B\r\n:25:DE89370400440532013000\r\n:28C:1\r\n:60F:C060101EUR0,00\r\n:61:060102C20,00NTRFNONREF\r\n:86:051?20ZWEI\r\n"
          ":61:060103D5,00NTRFNONREF\r\n:86:005?20DREI\r\n:62F:C060103EUR15,00\r\n-\r\n"
          ":20:C\r\n:25:99999999/123\r\n:28C:1\r\n:60F:C060101EUR0,00\r\n:61:060102C99,00NTRFNONREF\r\n:62F:C060102EUR99,00\r\n-\r\n");
    const TMCErgebnis e = Import();
    EXPECT_EQ(e.buchungen, 3) << e.Zusammenfassung().toStdString();
    const int eins = KontoId(QStringLiteral("10020030"), QStringLiteral("0000004711")), zwei = KontoId(QStringLiteral("37040044"), QStringLiteral("0532013000"));
    ASSERT_GT(eins, 0);
    ASSERT_GT(zwei, 0);
    EXPECT_EQ(Cents(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=%1").arg(eins)), 1000);
    // 20,00 less 5,00. A sum over all bookings would also show a turnover that went to the wrong
    // account.
    EXPECT_EQ(Cents(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=%1").arg(zwei)), 1500);
    EXPECT_TRUE(e.Zusammenfassung().contains(QStringLiteral("Auszug 1: kein Konto mit BLZ 99999999 und Kontonummer 123, der Auszug wurde übersprungen.")))
        << e.Zusammenfassung().toStdString();
    EXPECT_FALSE(e.Zusammenfassung().contains(QStringLiteral("Lücke")));
    // Again: the file is known for both accounts.
    const TMCErgebnis z = Import();
    EXPECT_EQ(z.buchungen, 0);
    // The file is known although one of its statements was skipped for lack of an account.
    EXPECT_EQ(z.dateienBekannt, 1);
    // A statement name that stands for a device is skipped with the reason, the rest read on.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ordner + QStringLiteral("/ZVLDAA02.STA")));
    QElapsedTimer uhr;
    uhr.start();
    const TMCErgebnis g = Import();
    // A bound on the time, so that an import that starts to read the device is noticed.
    EXPECT_LT(uhr.elapsed(), 2000);
    EXPECT_EQ(g.buchungen, 0);
    EXPECT_EQ(g.dateienBekannt, 1);
    EXPECT_TRUE(g.Zusammenfassung().contains(QStringLiteral("keine gewöhnliche Datei"))) << g.Zusammenfassung().toStdString();
    EXPECT_TRUE(g.Zusammenfassung().contains(QStringLiteral("Die Datei wurde übersprungen.")));
}

// Account names have to be distinct in the database. A clash must not make the import take the
// other account of that name or drop the new one, because statements go by bank code and number.
TEST_F(ModernCash, GleichnamigeKontenWerdenUnterscheidbarAngelegt)
{
    // "Girokonto" is taken by the database's own account, and both banks call theirs so: each new
    // one gets its account number in its name, and its statements are booked.
    Konten({mc::Konto("10020030", "0000004711", "Hans Muster", "Girokonto"), mc::Konto("37040044", "0532013000", "Hans Muster", "Girokonto")});
    Datei(QStringLiteral("ZVLDAA01.STA"),
          ":20:A\r\n:25:10020030/0000004711\r\n:28C:1\r\n:60F:C060101EUR0,00\r\n:61:060102C10,00NTRFNONREF\r\n:86:051?20EINS\r\n"
          ":62F:C060102EUR10,00\r\n-\r\n"
          ":20:B\r\n:25:37040044/0532013000\r\n:28C:1\r\n:60F:C060101EUR0,00\r\n:61:060102C20,00NTRFNONREF\r\n:86:051?20ZWEI\r\n"
          ":62F:C060102EUR20,00\r\n-\r\n");
    const TMCErgebnis e = Import();
    EXPECT_EQ(e.kontenNeu, 2) << e.Zusammenfassung().toStdString();
    EXPECT_EQ(e.buchungen, 2) << e.Zusammenfassung().toStdString();
    const int eins = KontoId(QStringLiteral("10020030"), QStringLiteral("0000004711")), zwei = KontoId(QStringLiteral("37040044"), QStringLiteral("0532013000"));
    ASSERT_GT(eins, 0);
    ASSERT_GT(zwei, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=%1").arg(eins)).toString(), QStringLiteral("Girokonto (Konto 0000004711)"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=%1").arg(zwei)).toString(), QStringLiteral("Girokonto (Konto 0532013000)"));
    // Each amount is in its own account, which shows that the shared name did not bring the two
    // together.
    EXPECT_EQ(Cents(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=%1").arg(eins)), 1000);
    EXPECT_EQ(Cents(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=%1").arg(zwei)), 2000);
    EXPECT_TRUE(e.Zusammenfassung().contains(QStringLiteral("Ein Konto \"Girokonto\" gibt es schon: das Konto mit BLZ 37040044 und Kontonummer 0532013000 "
                                                           "wurde als \"Girokonto (Konto 0532013000)\" angelegt.")))
        << e.Zusammenfassung().toStdString();

    // Later statements into the accounts that are there: counted as there, not as none.
    Konten({});
    // Konto.ZDB now has no records, so the account can come only from the database. The opening
    // 10,00 continues the balance of the first statement.
    Datei(QStringLiteral("ZVLDAA02.STA"), ":20:C\r\n:25:10020030/0000004711\r\n:28C:2\r\n:60F:C060102EUR10,00\r\n:61:060103C5,00NTRFNONREF\r\n"
                                          ":86:051?20DREI\r\n:62F:C060103EUR15,00\r\n-\r\n");
    const TMCErgebnis z = Import();
    EXPECT_EQ(z.buchungen, 1) << z.Zusammenfassung().toStdString();
    // Both accounts count as present: the folder still holds the first file, which names the
    // second account as well.
    EXPECT_TRUE(z.Zusammenfassung().contains(QStringLiteral("Konten: 0 neu angelegt, 2 bereits vorhanden."))) << z.Zusammenfassung().toStdString();
}

// Two equal turnovers in one file may be a real repetition, so both are booked and the user is
// told which two they are, by file, statement and turnover number counted from 1.
TEST_F(ModernCash, GleicheUmsaetzeEinerDateiWerdenGenannt)
{
    Konten({mc::Konto("10020030", "0000004711", "Hans Muster", "MC Giro")});
    Datei(QStringLiteral("ZVLDAA01.STA"), kDatei1);
    const TMCErgebnis e = Import();
    EXPECT_EQ(e.buchungen, 3) << e.Zusammenfassung().toStdString();
    EXPECT_TRUE(e.Zusammenfassung().contains(QStringLiteral("ZVLDAA01.STA, Auszug 1, Umsatz 1 und ")) &&
                e.Zusammenfassung().contains(QStringLiteral("ZVLDAA01.STA, Auszug 1, Umsatz 2 gleichen sich in Tag, Betrag und Texten: beide wurden gebucht.")))
        << e.Zusammenfassung().toStdString();
}

// A refused turnover rolls its attempt back whole: the attempt again without it creates the
// account, the payees and the orders once, and books the rest; the bookings run at the import's
// outermost transaction level (no savepoint around the batch).
TEST_F(ModernCash, AbgelehnterUmsatzDerRestEinmalGebucht)
{
    // The trigger makes the database refuse exactly one booking, the transfer from OMA, while the
    // two debits of the same file still go in.
    exec(QStringLiteral("CREATE TRIGGER kaputt BEFORE INSERT ON Buchung WHEN NEW.Empfaenger='OMA' BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END;"));
    Konten({mc::Konto("10020030", "0000004711", "Hans Muster", "MC Giro")});
    Datei(QStringLiteral("ZVLDAA01.STA"), kDatei1);
    Datei(QStringLiteral("Dat/ZVLCUST.ZDB"), mc::Kopf(512) + mc::Empfaenger("000012345678", "0098765432", "Versicherung AG"));
    Datei(QStringLiteral("Dat/PRIMANOT.ZDB"), mc::Kopf(256) + mc::Bestand("EINZEL", 'U', "Einzeln", 0, 0, 0));
    Datei(QStringLiteral("Dat/EINZEL.ZDB"), mc::Kopf(812) + mc::Auftrag("12345678", "0000000042", 0x51, 0x00, "Laden", "RECHNUNG 1", "", 12.5));
    // Taken before the import, as the test database has rows of its own. The attempt that is
    // rolled back must leave nothing behind, so each count may grow by one only.
    const int konten = Anzahl(QStringLiteral("SELECT Count(*) FROM KontoIntern"));
    const int versicherung = Anzahl(QStringLiteral("SELECT Count(*) FROM Adressen WHERE SpeichernUnter='Versicherung AG'"));
    // Collects the transaction depth each time a statement file is announced, which is while the
    // import's transaction is open.
    QList<int> tiefen;
    fragen.fortschritt = [&](int, int, const QString& text) {
        if (text.startsWith(QLatin1String("Kontoauszugdatei")))
            tiefen << GlobalDatabase->TransactionDepth();
    };

    const TMCErgebnis e = Import();
    ASSERT_TRUE(e.gelesen);
    EXPECT_EQ(e.kontenNeu, 1);
    EXPECT_EQ(e.buchungen, 2);
    EXPECT_EQ(e.eroeffnungen, 1);
    EXPECT_EQ(e.auftraege, 1) << e.Zusammenfassung().toStdString();
    // The refusal, and the file's two equal debits named.
    ASSERT_EQ(e.meldungen.size(), 2) << e.Zusammenfassung().toStdString();
    EXPECT_TRUE(e.meldungen.filter(QStringLiteral("(OMA) nicht gebucht:")).size() == 1) << e.Zusammenfassung().toStdString();
    EXPECT_TRUE(e.meldungen.filter(QStringLiteral("beide wurden gebucht")).size() == 1) << e.Zusammenfassung().toStdString();
    const int k = KontoId(QStringLiteral("10020030"), QStringLiteral("0000004711"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM KontoIntern")), konten + 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Adressen WHERE SpeichernUnter='Versicherung AG'")), versicherung + 1);
    // The opening balance and the two debits. The booking that belongs to the order has another
    // Standort and is not counted.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND Standort=%2").arg(k).arg(Standort::Real)), 3);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE KontoID=%1").arg(k)), 1);
    // 1000,00 less 100,00. The balance follows what was booked; the file's closing balance of
    // 920,00 includes the refused 20,00.
    EXPECT_EQ(Cents(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(k)), 100000 - 10000);
    // Without this check the loop below would pass even if no depth had been recorded.
    ASSERT_FALSE(tiefen.isEmpty());
    for (int t : tiefen)
        EXPECT_EQ(t, 1);
}
