// The DTAUS file import: bookings and held-back orders of a file written by the DTAUS writer.
#include "exchange/dta/uDTAImport.h"
#include "data/database/uDzoDatabase.h"
#include "base/MsgBox.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "payments/dtaus/uDTAObject.h"
#include "testsupport/TestDb.h"

#include <QFile>
#include <csignal>
#include <cstdlib>
#include <cmath>

#include "QtDruck.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::exchange;
using px::payments::RecSatzC;
using px::test::TestDbFixture;
namespace tdb = px::test::testdb;

namespace {

// Reads one amount and turns it into whole cents, so sums compare exactly as integers. Rounding
// matters: 0.29 * 100 is slightly below 29 in a double, and plain truncation would give 28.
qint64 Cents(const QString& sql) { return qRound64(TestDbFixture::scalar(sql).toDouble() * 100); }

// Fixture for the tests that need a database. The base supplies the temporary directory, the open
// database, the scripted message box answers and the SQL helpers; this struct adds writing a
// payment file and reading integers.
struct DtaImport : TestDbFixture {
    // The online giro account of the test database: bank code 33355555, number 1002.
    QString Schreibe(payments::TDTAObject& dta, const QString& name = QStringLiteral("dtaus0"))
    {
        // Builds the whole file image in memory; an empty array signals that the writer refused,
        // and its error text then goes into the failure message. The checks here are EXPECT rather
        // than ASSERT because gtest's ASSERT macros need a function that returns void.
        const QByteArray bytes = dta.Datei();
        EXPECT_FALSE(bytes.isEmpty()) << dta.ErrorText().toStdString();
        const QString p = dir + QLatin1Char('/') + name;
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The local QFile is flushed and closed as this function returns, so the caller can open
        // the path at once.
        return p;
    }
    // Serves for counts and also for single integer columns such as KontoID or OnlineZugang.
    static int Anzahl(const QString& sql) { return scalar(sql).toInt(); }
};

} // namespace

// Short numbers are filled with zeros on the left, and ten digits stay as they are. A longer
// number loses its leading digits, not its trailing ones: 123456789012 becomes 3456789012.
TEST(DtaKontonummer, AufZehnStellen)
{
    EXPECT_EQ(PadKontonummer10(QStringLiteral("1234567")), QStringLiteral("0001234567"));
    EXPECT_EQ(PadKontonummer10(QStringLiteral("1234567890")), QStringLiteral("1234567890"));
    EXPECT_EQ(PadKontonummer10(QStringLiteral("123456789012")), QStringLiteral("3456789012"));
}

// The extension text is a run of 29-character parts, each a two-digit kind followed by 27
// characters of text. The record's own purpose line comes first in the result, then the text of
// the parts of kind 02 in their order.
TEST(DtaZweck, ErweiterungsteileDerArt02)
{
    const QString z1 = QStringLiteral("RECHNUNG 4711");
    const QString a = QStringLiteral("ZWEITE ZEILE"), b = QStringLiteral("DRITTE ZEILE MIT 27 ZEICHEN");
    // One case: the raw extension text and the purpose lines expected from it. A part followed by
    // another is padded to 27 characters so that the next kind starts at offset 29; the last one
    // may be shorter. The padding must not show up in the expected lines.
    struct F {
        QString erweiterungen;
        QStringList zeilen;
    } faelle[] = {
        {QString(), {z1}},
        {QStringLiteral("02") + a, {z1, a}},
        // A text of exactly 30 characters: the first part full, the second only its kind's first digit.
        {QStringLiteral("02") + b + QStringLiteral("0"), {z1, b}},
        {QStringLiteral("02") + a.leftJustified(27) + QStringLiteral("02") + b, {z1, a, b}},
        // The payer's name (kind 01) is no purpose line.
        {QStringLiteral("01") + a.leftJustified(27) + QStringLiteral("02") + b, {z1, b}},
    };
    for (const F& f : faelle) {
        // Puts the raw extension text into the failure message, since the cases share one
        // assertion.
        SCOPED_TRACE(f.erweiterungen.toStdString());
        RecSatzC r;
        r.Verwendungszweck = z1;
        r.Erweiterungen = f.erweiterungen;
        EXPECT_EQ(DTAZweckZeilen(r), f.zeilen);
    }
}

// Full path for direct debits: write a file, check it with LiesDTAInfo, import it, then compare
// bookings, balance and outbox orders with the file. Money comes in, so the amounts are positive.
TEST_F(DtaImport, LastschriftenWerdenBuchungenUndZurueckgestellteAuftraege)
{
    payments::TDTALastschrift dta;
    // Init returns 0 on success. The last argument picks the currency: true writes a euro file,
    // false one in DEM, as the DEM test below relies on.
    ASSERT_EQ(dta.Init(QStringLiteral("Max Muster"), QStringLiteral("33355555"), QStringLiteral("Testbank"), QStringLiteral("1002"), QString(), true), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(dta.AddLastschrift(QStringLiteral("Verein %1").arg(i), QStringLiteral("10020030"), QStringLiteral("%1").arg(4000 + i),
                                        QStringLiteral("BEITRAG"), QStringLiteral("DTA_Einzug"), QStringLiteral("01"),
                                        QStringLiteral("02") + QStringLiteral("MITGLIED %1").arg(i), 10.0));
    const QString datei = Schreibe(dta);
    // Balance and booking count are taken before the import, because the test database may already
    // hold bookings; the later checks compare only the difference.
    const qint64 vorher = Cents(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(tdb::OnlineGiro));
    const int buchungenVorher = Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung"));

    // The file was written by a TDTALastschrift but is read into a TDTAUeberweisung. The kind of
    // payment has to come from the file itself, which the header check below confirms.
    payments::TDTAUeberweisung gelesen;
    const TDTAInfo info = LiesDTAInfo(gelesen, datei);
    ASSERT_TRUE(info.gueltig) << info.fehler.toStdString();
    // The account is found through the bank code and account number stored in the file, here
    // 33355555 and 1002.
    EXPECT_EQ(info.kontoId, tdb::OnlineGiro);
    EXPECT_EQ(info.anzahl, QStringLiteral("3"));
    EXPECT_EQ(info.summeBetrag, QStringLiteral("30,00 Euro"));
    EXPECT_TRUE(info.header.startsWith(QStringLiteral("Lastschriften für das folgende Konto")));

    // The import works on the object that LiesDTAInfo has just filled, so the check must run first
    // and the same object must be passed on.
    const TImportErgebnis erg = ImportiereDTA(gelesen, info.kontoId);
    ASSERT_TRUE(erg.Erfolg()) << erg.Zusammenfassung().toStdString();
    EXPECT_EQ(erg.gebucht, 3);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung")), buchungenVorher + 3);
    // Shared tail of the queries below. Art=8 together with the account picks out the imported
    // bookings.
    const QString neu = QStringLiteral(" FROM Buchung WHERE Art=8 AND KontoID=%1").arg(tdb::OnlineGiro);
    EXPECT_EQ(Cents(QStringLiteral("SELECT SUM(BetragEur)") + neu), 3000);
    // File order kept within the creation day.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(DISTINCT CAST(Buchungsdatum AS INTEGER))") + neu), 1);
    // The whole part of Buchungsdatum is the day and the fraction carries the position in the
    // file, so sorting by it must give back the file order. The names come back in upper case
    // because the file holds them that way.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(Empfaenger, '|') FROM (SELECT Empfaenger") + neu + QStringLiteral(" ORDER BY Buchungsdatum)")).toString(),
              QStringLiteral("VEREIN 0|VEREIN 1|VEREIN 2"));
    // Purpose lines are joined in fixed columns of 27 characters: BEITRAG has 7, so 20 blanks
    // follow before MITGLIED 0 begins.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verwendungszweck1bis8") + neu + QStringLiteral(" ORDER BY Buchungsdatum LIMIT 1")).toString(),
              QStringLiteral("BEITRAG                    MITGLIED 0"));
    EXPECT_EQ(Cents(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(tdb::OnlineGiro)), vorher + 3000);
    // Held back: nothing is sent before the user releases it.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE Vorgang=%1 AND AkAktiv=%2 AND AkBetrag=10 AND KontoID=%3")
                         .arg(AkVorgang::Lastschrift)
                         .arg(AkAktiv::Zurueckgestellt)
                         .arg(tdb::OnlineGiro)),
              3);
}

// The summary keeps the currency of the file, while booking and order are stored in euros. At the
// fixed rate of 1.95583 DEM per euro, 195.58 / 1.95583 is 99.998, rounded to 100.00. A credit
// transfer takes money from the account, hence -10000 cents.
TEST_F(DtaImport, DMGutschriftInEuroNegativ)
{
    payments::TDTAUeberweisung dta;
    ASSERT_EQ(dta.Init(QStringLiteral("Max Muster"), QStringLiteral("33355555"), QStringLiteral("Testbank"), QStringLiteral("1002"), QString(), false), 0);
    ASSERT_EQ(dta.AddUeberweisung(QStringLiteral("Vermieter"), QStringLiteral("10020030"), QStringLiteral("4711"), QStringLiteral("MIETE"), QString(),
                                  QString(), 195.58),
              0);
    payments::TDTAUeberweisung gelesen;
    const TDTAInfo info = LiesDTAInfo(gelesen, Schreibe(dta));
    ASSERT_TRUE(info.gueltig);
    EXPECT_EQ(info.summeBetrag, QStringLiteral("195,58 DEM"));
    ASSERT_TRUE(ImportiereDTA(gelesen, info.kontoId).Erfolg());
    EXPECT_EQ(Cents(QStringLiteral("SELECT BetragEur FROM Buchung WHERE Art=8")), -10000);
    EXPECT_EQ(Cents(QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE Vorgang=%1").arg(AkVorgang::Ueberweisung)), -10000);
}

// Runs the complete dialog path, DTADateiImportieren, instead of its separate steps. The sections
// build on one another: the booking count goes from 0 to 1 to 2 and must stay put whenever the
// import is refused or declined.
TEST_F(DtaImport, PruefsummeFalschOfflineKontoUndZweimalDieselbeDatei)
{
    payments::TDTAUeberweisung dta;
    ASSERT_EQ(dta.Init(QStringLiteral("Max Muster"), QStringLiteral("33355555"), QStringLiteral("Testbank"), QStringLiteral("1002"), QString(), true), 0);
    ASSERT_EQ(dta.AddUeberweisung(QStringLiteral("Vermieter"), QStringLiteral("10020030"), QStringLiteral("4711"), QStringLiteral("MIETE"), QString(),
                                  QString(), 500.0),
              0);
    // A copy of the image to tamper with; the file written on the next line stays intact for the
    // later sections.
    QByteArray bytes = dta.Datei();
    const QString datei = Schreibe(dta);

    // An E record whose amount sum disagrees with the payments.
    {
        QByteArray falsch = bytes;
        // The E record is the last 128 bytes of the file. Its amount sum has 13 digits from offset
        // 64, so offset 64 + 12 is the last digit, the single cents.
        const int e = falsch.size() - 128;
        // A 9 becomes 8 and anything else becomes 9, so the byte is sure to change and still be a
        // digit. Here 500.00 euros ends in 0, which turns into 9. The record stays well formed and
        // only the sum is wrong.
        falsch[e + 64 + 12] = falsch[e + 64 + 12] == '9' ? '8' : '9';
        payments::TDTAUeberweisung d;
        EXPECT_NE(d.LoadBytes(falsch), 0);
        const QString p = dir + QStringLiteral("/falsch");
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(falsch);
        // Closed explicitly because f is still in scope when the import opens the path; without it
        // the bytes could still sit in the write buffer.
        f.close();
        EXPECT_FALSE(DTADateiImportieren(p));
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Art=8")), 0);
    }

    // Summary confirmed; the same file again asks, "Nein" books nothing, "Ja" books it again.
    Answers({mrYes, mrOk});
    // The two scripted answers are used in the order the boxes appear: Yes to the summary, then OK
    // to the result message.
    ASSERT_TRUE(DTADateiImportieren(datei));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Art=8")), 1);
    // Here the second box is the question about the repeated file, not the result, so the No stops
    // the import before anything is booked.
    Answers({mrYes, mrNo});
    EXPECT_FALSE(DTADateiImportieren(datei));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Art=8")), 1);
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("bereits in dieses Konto importiert")));
    Answers({mrYes, mrYes, mrOk});
    EXPECT_TRUE(DTADateiImportieren(datei));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Art=8")), 2);
    // The summary declined: nothing.
    Answers({mrNo});
    EXPECT_FALSE(DTADateiImportieren(datei));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Art=8")), 2);

    // The account exists only offline.
    exec(QStringLiteral("UPDATE KontoIntern SET OnlineZugang=0 WHERE KontoID=%1").arg(tdb::OnlineGiro));
    payments::TDTAUeberweisung d2;
    // The account is still found, but with its online access off the check reports the file as not
    // importable and explains it in offlineHinweis.
    const TDTAInfo info = LiesDTAInfo(d2, datei);
    EXPECT_FALSE(info.gueltig);
    EXPECT_TRUE(info.offlineHinweis.contains(QStringLiteral("als Offline-Konto")));
}

TEST_F(DtaImport, ErweiterungsteileAusFolgesaetzen)
{
    // A payment with five extension parts: two in its record, three in the record that follows it.
    payments::TDTAUeberweisung dta;
    ASSERT_EQ(dta.Init(QStringLiteral("Max Muster"), QStringLiteral("33355555"), QStringLiteral("Testbank"), QStringLiteral("1002"), QString(), true), 0);
    // The first part is padded to its full 27 characters so that the second kind starts at offset
    // 29. The last part needs no padding.
    const QString eins = QStringLiteral("02") + QStringLiteral("TEIL EINS").leftJustified(27) + QStringLiteral("02TEIL ZWEI");
    ASSERT_EQ(dta.AddUeberweisung(QStringLiteral("Vermieter"), QStringLiteral("10020030"), QStringLiteral("4711"), QStringLiteral("MIETE"),
                                  QStringLiteral("02"), eins, 25.0),
              0);
    QByteArray bytes = dta.Datei();
    ASSERT_FALSE(bytes.isEmpty());
    // The A record takes the first 128 bytes, so the payment's C record starts at 128 and fills
    // two blocks of 128.
    QByteArray c = bytes.mid(128, 256);
    // The first four digits of a C record hold its length: 187 fixed bytes plus 29 for each
    // extension part, so 187 + 5 * 29 = 332. It must agree with the part count set on the next
    // line.
    c.replace(0, 4, "0332");
    // The two digits at offset 185 are the number of extension parts.
    c.replace(185, 2, "05");
    // A block following the record takes up to four parts of 29 bytes, 116 in all, and the rest
    // stays blank. These three go to offsets 0, 29 and 58.
    QByteArray folge(128, ' ');
    const char* teile[] = {"TEIL DREI", "TEIL VIER", "TEIL FUENF"};
    for (int i = 0; i < 3; ++i)
        folge.replace(29 * i, 29, (QByteArray("02") + QByteArray(teile[i]).leftJustified(27, ' ')));
    // Swaps 256 bytes for 384, which moves the E record back by one block. Its totals still hold,
    // because neither the number of payments nor the amounts have changed.
    bytes.replace(128, 256, c + folge);
    const QString datei = dir + QStringLiteral("/fuenf");
    {
        // The inner scope closes the file before LiesDTAInfo reads it.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    payments::TDTAUeberweisung gelesen;
    const TDTAInfo info = LiesDTAInfo(gelesen, datei);
    ASSERT_TRUE(info.gueltig) << info.fehler.toStdString();
    EXPECT_EQ(DTAZweckZeilen(gelesen.GetItem(0)),
              (QStringList{QStringLiteral("MIETE"), QStringLiteral("TEIL EINS"), QStringLiteral("TEIL ZWEI"), QStringLiteral("TEIL DREI"),
                           QStringLiteral("TEIL VIER"), QStringLiteral("TEIL FUENF")}));
    ASSERT_TRUE(ImportiereDTA(gelesen, info.kontoId).Erfolg());
    // Six lines fit into the field for lines one to eight, so the last part must end it, in the
    // booking and in the order alike.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE Art=8")).toString().endsWith(QStringLiteral("TEIL FUENF")));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT AkText FROM Ausgangskorb WHERE KontoID=%1").arg(tdb::OnlineGiro)).toString().endsWith(QStringLiteral("TEIL FUENF")));
}

// The order carries what the booking carries: the payee's bank code and the purpose lines past the
// eighth (nine extension parts: two in the record, four and three in the two blocks that follow).
TEST_F(DtaImport, DerAuftragTraegtBankleitzahlUndZweckzeilenNeunBisSechzehn)
{
    payments::TDTAUeberweisung dta;
    ASSERT_EQ(dta.Init(QStringLiteral("Max Muster"), QStringLiteral("33355555"), QStringLiteral("Testbank"), QStringLiteral("1002"), QString(), true), 0);
    const char* teile[] = {"TEIL EINS", "TEIL ZWEI", "TEIL DREI", "TEIL VIER", "TEIL FUENF", "TEIL SECHS", "TEIL SIEBEN", "TEIL ACHT", "TEIL NEUN"};
    // Builds one part of exactly 29 bytes, kind 02 plus padded text, so parts can be joined or
    // placed at multiples of 29.
    const auto teil = [&](int i) { return QByteArray("02") + QByteArray(teile[i]).leftJustified(27, ' '); };
    ASSERT_EQ(dta.AddUeberweisung(QStringLiteral("Vermieter"), QStringLiteral("10020030"), QStringLiteral("4711"), QStringLiteral("MIETE"),
                                  QStringLiteral("02"), QString::fromLatin1(teil(0) + teil(1)), 25.0),
              0);
    QByteArray bytes = dta.Datei();
    ASSERT_FALSE(bytes.isEmpty());
    QByteArray c = bytes.mid(128, 256);
    // Length for nine parts: 187 + 9 * 29 = 448.
    c.replace(0, 4, "0448");
    c.replace(185, 2, "09");
    QByteArray folge1(128, ' '), folge2(128, ' ');
    // Parts 2 to 5 fill the first block at offsets 0, 29, 58 and 87. Parts 6 to 8 start again at
    // offset 0 in the second one, since a part does not run across a block border.
    for (int i = 2; i < 9; ++i)
        (i < 6 ? folge1 : folge2).replace(29 * ((i - 2) % 4), 29, teil(i));
    bytes.replace(128, 256, c + folge1 + folge2);
    const QString datei = dir + QStringLiteral("/neun");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    payments::TDTAUeberweisung gelesen;
    const TDTAInfo info = LiesDTAInfo(gelesen, datei);
    ASSERT_TRUE(info.gueltig) << info.fehler.toStdString();
    // One line from the record itself plus nine extension parts.
    ASSERT_EQ(DTAZweckZeilen(gelesen.GetItem(0)).size(), 10);
    ASSERT_TRUE(ImportiereDTA(gelesen, info.kontoId).Erfolg());
    // MIETE is line one, so TEIL SIEBEN is line eight and ends the first field. TEIL ACHT and TEIL
    // NEUN are lines nine and ten and go into the second field, again in columns of 27.
    const QString zweckB = QStringLiteral("TEIL ACHT").leftJustified(27) + QStringLiteral("TEIL NEUN");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verwendungszweck9bis16 FROM Buchung WHERE Art=8")).toString(), zweckB);
    const QString auftrag = QStringLiteral(" FROM Ausgangskorb WHERE KontoID=%1").arg(tdb::OnlineGiro);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkEmpfBLZ") + auftrag).toString(), QStringLiteral("10020030"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkEmpfKtoNr") + auftrag).toString(), QStringLiteral("4711"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT AkText") + auftrag).toString().endsWith(QStringLiteral("TEIL SIEBEN")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkTextB") + auftrag).toString(), zweckB);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkKontoBLZ") + auftrag).toString(), QStringLiteral("33355555"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkBetragWK") + auftrag).toString(), QStringLiteral("EUR"));
}

// A file of ten thousand payments stays on its day: the last one is not booked on the day after,
// where the balance up to today would leave it out.
TEST_F(DtaImport, ZehntausendZahlungenBleibenAufDemTagDerDatei)
{
    payments::TDTAUeberweisung dta;
    ASSERT_EQ(dta.Init(QStringLiteral("Max Muster"), QStringLiteral("33355555"), QStringLiteral("Testbank"), QStringLiteral("1002"), QString(), true), 0);
    constexpr int n = 10000;
    // Payees and account numbers repeat every 50 payments, but each purpose carries its own
    // number, so the last payment can be recognised below.
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(dta.AddUeberweisung(QStringLiteral("Empfänger %1").arg(i % 50), QStringLiteral("10020030"), QString::number(4000 + i % 50),
                                      QStringLiteral("RECHNUNG %1").arg(i), QString(), QString(), 1.0),
                  0);
    const qint64 vorher = Cents(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(tdb::OnlineGiro));
    payments::TDTAUeberweisung gelesen;
    const TDTAInfo info = LiesDTAInfo(gelesen, Schreibe(dta));
    ASSERT_TRUE(info.gueltig) << info.fehler.toStdString();
    ASSERT_TRUE(ImportiereDTA(gelesen, info.kontoId).Erfolg());
    const QString neu = QStringLiteral(" FROM Buchung WHERE Art=8 AND KontoID=%1").arg(tdb::OnlineGiro);
    // The position in the file sits in the fraction of Valuta, so ten thousand steps together must
    // stay below one whole day. The cast drops the fraction, and each booking must then fall on
    // the file's date.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*)") + neu + QStringLiteral(" AND CAST(Valuta AS INTEGER)=%1").arg(qint64(gelesen.FileDate()))), n);
    // The latest Valuta has to belong to RECHNUNG 9999. This also shows that the steps are not so
    // small that the order gets lost.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verwendungszweck1bis8") + neu + QStringLiteral(" ORDER BY Valuta DESC LIMIT 1")).toString(),
              QStringLiteral("RECHNUNG %1").arg(n - 1));
    // Ten thousand payments of 1.00 euro lower the balance by 1,000,000 cents. A booking that
    // slipped to the next day would be missing here.
    EXPECT_EQ(Cents(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(tdb::OnlineGiro)), vorher - 100 * n);
}

// When no account matches the file, the import creates one from the given name and the file's
// data. The refused and declined attempts come first, since they must leave no account behind for
// the last one to find.
TEST_F(DtaImport, FehlendesKontoWirdAngelegt)
{
    payments::TDTALastschrift dta;
    ASSERT_EQ(dta.Init(QStringLiteral("Verein Muster"), QStringLiteral("44455566"), QStringLiteral("Vereinsbank"), QStringLiteral("1234567"), QString(), true),
              0);
    for (int i = 0; i < 2; ++i)
        ASSERT_FALSE(dta.AddLastschrift(QStringLiteral("Mitglied %1").arg(i), QStringLiteral("10020030"), QStringLiteral("%1").arg(5000 + i),
                                        QStringLiteral("BEITRAG"), QStringLiteral("DTA_Einzug"), QStringLiteral("00"), QString(), 12.5));
    const QString datei = Schreibe(dta);
    payments::TDTAUeberweisung probe;
    const TDTAInfo info = LiesDTAInfo(probe, datei);
    ASSERT_TRUE(info.gueltig);
    // A valid file with account 0 means that there is no such account yet; it is not an error.
    EXPECT_EQ(info.kontoId, 0);

    // No name: the user is asked for one, nothing is created.
    Answers({mrOk});
    // A name made only of blanks counts as no name.
    EXPECT_FALSE(DTADateiImportieren(datei, QStringLiteral("  ")));
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("muss es zuerst erstellt werden")));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KontoIntern WHERE BLZ='44455566'")), 0);

    // The summary declined: no account either.
    Answers({mrNo});
    EXPECT_FALSE(DTADateiImportieren(datei, QStringLiteral("Vereinskonto")));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KontoIntern WHERE BLZ='44455566'")), 0);

    // Summary, the leading-zero question (Ja), the account created, the result.
    Answers({mrYes, mrYes, mrOk, mrOk});
    ASSERT_TRUE(DTADateiImportieren(datei, QStringLiteral("Vereinskonto")));
    const QString wo = QStringLiteral(" FROM KontoIntern WHERE Kontoname='Vereinskonto'");
    const int id = Anzahl(QStringLiteral("SELECT KontoID") + wo);
    ASSERT_GT(id, 0);
    // Yes to the leading-zero question stores the number filled up to ten digits: 1234567 becomes
    // 0001234567.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kontonummer") + wo).toString(), QStringLiteral("0001234567"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BLZ") + wo).toString(), QStringLiteral("44455566"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT OnlineZugang") + wo), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT KontoTyp") + wo), KontoTyp::Girokonto);
    // The owner is an own address.
    EXPECT_EQ(scalar(QStringLiteral("SELECT a.SpeichernUnter FROM KontoIntern k JOIN Adressen a ON a.AdressID=k.AdressID WHERE k.KontoID=%1").arg(id)).toString(),
              QStringLiteral("VEREIN MUSTER"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Art=8 AND KontoID=%1").arg(id)), 2);
    // The new account starts at zero, so its balance is just the two payments of 12.50.
    EXPECT_EQ(Cents(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(id)), 2500);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE KontoID=%1 AND AkAktiv=%2 AND Vorgang=%3")
                         .arg(id)
                         .arg(AkAktiv::Zurueckgestellt)
                         .arg(AkVorgang::Lastschrift)),
              2);
    // Created offline: the next check of the file tells the user to switch its online access on.
    payments::TDTAUeberweisung wieder;
    EXPECT_TRUE(LiesDTAInfo(wieder, datei).offlineHinweis.contains(QStringLiteral("Vereinskonto")));
}

// Account, bookings and orders of one import must be saved together or not at all. The test kills
// the import halfway, looks for leftovers and then imports the same file again.
TEST_F(DtaImport, AbbruchMittenImImportLaesstKeinKontoUndDerNaechsteGelingt)
{
    // The fast style forks and runs the statement right there. The threadsafe style would start
    // the test program anew and run this test again from its beginning in the child.
    GTEST_FLAG_SET(death_test_style, "fast");
    payments::TDTALastschrift dta;
    ASSERT_EQ(dta.Init(QStringLiteral("Verein Muster"), QStringLiteral("44455566"), QStringLiteral("Vereinsbank"), QStringLiteral("1234567"), QString(), true),
              0);
    for (int i = 0; i < 20; ++i)
        ASSERT_FALSE(dta.AddLastschrift(QStringLiteral("Mitglied %1").arg(i), QStringLiteral("10020030"), QStringLiteral("%1").arg(5000 + i),
                                        QStringLiteral("BEITRAG"), QStringLiteral("DTA_Einzug"), QStringLiteral("00"), QString(), 12.5));
    const QString datei = Schreibe(dta);
    const QString konto = QStringLiteral("SELECT COUNT(*) FROM KontoIntern WHERE BLZ='44455566'");
    // Killed after the account was made and some payments were booked, in a process of its own.
    CloseDatenbank();
    // The database is closed before the fork because an open connection must not be carried into a
    // child process; the child opens its own. Exit code 3 (open failed) or 0 (import ran through)
    // is no death by SIGKILL, so either one fails the test.
    EXPECT_EXIT(
        {
            if (!OpenDatenbank(file(), QString(), true))
                std::_Exit(3);
            Answers({mrYes, mrNo});
            DTADateiImportieren(datei, QStringLiteral("DTA-Konto"), false, [](int pos) {
                // The progress callback strikes at position 7 of 20, in the middle of the
                // payments. SIGKILL cannot be caught, so no destructor or rollback code runs, just
                // as in a power cut or a forced end.
                if (pos == 7)
                    raise(SIGKILL);
            });
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // Opening the file again must discard whatever the killed process had not committed. The three
    // counts then check account, bookings and orders separately.
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
    EXPECT_EQ(Anzahl(konto), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Art=8")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE AkEmpfName LIKE 'MITGLIED%'")), 0);
    // The retry finds no account of the file and makes it with all its payments.
    payments::TDTAUeberweisung probe;
    // A leftover account would be an offline one and would show up as a hint here, which would
    // block the retry.
    EXPECT_TRUE(LiesDTAInfo(probe, datei).offlineHinweis.isEmpty());
    // Yes to the summary, No to the leading zeros, then OK for the created account and for the
    // result.
    Answers({mrYes, mrNo, mrOk, mrOk});
    ASSERT_TRUE(DTADateiImportieren(datei, QStringLiteral("DTA-Konto")));
    EXPECT_EQ(Anzahl(konto), 1);
    // The join through the bank code shows that all 20 bookings belong to the newly created
    // account.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung b JOIN KontoIntern k ON k.KontoID=b.KontoID WHERE b.Art=8 AND k.BLZ='44455566'")), 20);
}
