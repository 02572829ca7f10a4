// The DTAUS file import: bookings and held-back orders of a file written by the DTAUS writer.
#include "exchange/dta/uDTAImport.h"
#include "base/MsgBox.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "payments/dtaus/uDTAObject.h"
#include "testsupport/TestDb.h"

#include <QFile>
#include <cmath>

#include "QtDruck.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::exchange;
using px::payments::RecSatzC;
using px::test::TestDbFixture;
namespace tdb = px::test::testdb;

namespace {

qint64 Cents(const QString& sql) { return qRound64(TestDbFixture::scalar(sql).toDouble() * 100); }

struct DtaImport : TestDbFixture {
    // The online giro account of the test database: bank code 33355555, number 1002.
    QString Schreibe(payments::TDTAObject& dta, const QString& name = QStringLiteral("dtaus0"))
    {
        const QByteArray bytes = dta.Datei();
        EXPECT_FALSE(bytes.isEmpty()) << dta.ErrorText().toStdString();
        const QString p = dir + QLatin1Char('/') + name;
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
    static int Anzahl(const QString& sql) { return scalar(sql).toInt(); }
};

} // namespace

TEST(DtaKontonummer, AufZehnStellen)
{
    EXPECT_EQ(PadKontonummer10(QStringLiteral("1234567")), QStringLiteral("0001234567"));
    EXPECT_EQ(PadKontonummer10(QStringLiteral("1234567890")), QStringLiteral("1234567890"));
    EXPECT_EQ(PadKontonummer10(QStringLiteral("123456789012")), QStringLiteral("3456789012"));
}

TEST(DtaZweck, ErweiterungsteileDerArt02)
{
    const QString z1 = QStringLiteral("RECHNUNG 4711");
    const QString a = QStringLiteral("ZWEITE ZEILE"), b = QStringLiteral("DRITTE ZEILE MIT 27 ZEICHEN");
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
        SCOPED_TRACE(f.erweiterungen.toStdString());
        RecSatzC r;
        r.Verwendungszweck = z1;
        r.Erweiterungen = f.erweiterungen;
        EXPECT_EQ(DTAZweckZeilen(r), f.zeilen);
    }
}

TEST_F(DtaImport, LastschriftenWerdenBuchungenUndZurueckgestellteAuftraege)
{
    payments::TDTALastschrift dta;
    ASSERT_EQ(dta.Init(QStringLiteral("Max Muster"), QStringLiteral("33355555"), QStringLiteral("Testbank"), QStringLiteral("1002"), QString(), true), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(dta.AddLastschrift(QStringLiteral("Verein %1").arg(i), QStringLiteral("10020030"), QStringLiteral("%1").arg(4000 + i),
                                        QStringLiteral("BEITRAG"), QStringLiteral("DTA_Einzug"), QStringLiteral("01"),
                                        QStringLiteral("02") + QStringLiteral("MITGLIED %1").arg(i), 10.0));
    const QString datei = Schreibe(dta);
    const qint64 vorher = Cents(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(tdb::OnlineGiro));
    const int buchungenVorher = Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung"));

    payments::TDTAUeberweisung gelesen;
    const TDTAInfo info = LiesDTAInfo(gelesen, datei);
    ASSERT_TRUE(info.gueltig) << info.fehler.toStdString();
    EXPECT_EQ(info.kontoId, tdb::OnlineGiro);
    EXPECT_EQ(info.anzahl, QStringLiteral("3"));
    EXPECT_EQ(info.summeBetrag, QStringLiteral("30,00 Euro"));
    EXPECT_TRUE(info.header.startsWith(QStringLiteral("Lastschriften für das folgende Konto")));

    const TImportErgebnis erg = ImportiereDTA(gelesen, info.kontoId);
    ASSERT_TRUE(erg.Erfolg()) << erg.Zusammenfassung().toStdString();
    EXPECT_EQ(erg.gebucht, 3);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung")), buchungenVorher + 3);
    const QString neu = QStringLiteral(" FROM Buchung WHERE Art=8 AND KontoID=%1").arg(tdb::OnlineGiro);
    EXPECT_EQ(Cents(QStringLiteral("SELECT SUM(BetragEur)") + neu), 3000);
    // File order kept within the creation day.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(DISTINCT CAST(Buchungsdatum AS INTEGER))") + neu), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(Empfaenger, '|') FROM (SELECT Empfaenger") + neu + QStringLiteral(" ORDER BY Buchungsdatum)")).toString(),
              QStringLiteral("VEREIN 0|VEREIN 1|VEREIN 2"));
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

TEST_F(DtaImport, PruefsummeFalschOfflineKontoUndZweimalDieselbeDatei)
{
    payments::TDTAUeberweisung dta;
    ASSERT_EQ(dta.Init(QStringLiteral("Max Muster"), QStringLiteral("33355555"), QStringLiteral("Testbank"), QStringLiteral("1002"), QString(), true), 0);
    ASSERT_EQ(dta.AddUeberweisung(QStringLiteral("Vermieter"), QStringLiteral("10020030"), QStringLiteral("4711"), QStringLiteral("MIETE"), QString(),
                                  QString(), 500.0),
              0);
    QByteArray bytes = dta.Datei();
    const QString datei = Schreibe(dta);

    // An E record whose amount sum disagrees with the payments.
    {
        QByteArray falsch = bytes;
        const int e = falsch.size() - 128;
        falsch[e + 64 + 12] = falsch[e + 64 + 12] == '9' ? '8' : '9';
        payments::TDTAUeberweisung d;
        EXPECT_NE(d.LoadBytes(falsch), 0);
        const QString p = dir + QStringLiteral("/falsch");
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(falsch);
        f.close();
        EXPECT_FALSE(DTADateiImportieren(p));
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Art=8")), 0);
    }

    // Summary confirmed; the same file again asks, "Nein" books nothing, "Ja" books it again.
    Answers({mrYes, mrOk});
    ASSERT_TRUE(DTADateiImportieren(datei));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE Art=8")), 1);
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
    const TDTAInfo info = LiesDTAInfo(d2, datei);
    EXPECT_FALSE(info.gueltig);
    EXPECT_TRUE(info.offlineHinweis.contains(QStringLiteral("als Offline-Konto")));
}
