// The transfer file as the quick-entry program writes it: the records' texts in the main program's
// formats, appending after the master lists and into an existing list, a broken file kept, the lock
// shared with a second process, and the fuel completion.
#include "quickentry/uBseTransfer.h"

#include "documents/quickentry/uSchnellerfassung.h"
#include "documents/quickentry/uTransferDatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <thread>

using namespace px;
using namespace px::quickentry;
using documents::TTransferDaten;
using documents::TTransferSatz;

namespace {

QByteArray Lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// xmllint reads the file as it declares itself; an empty text when it is not installed.
QString XmlLint(const QString& pfad, bool* vorhanden)
{
    const QString lint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    *vorhanden = !lint.isEmpty();
    if (lint.isEmpty())
        return {};
    QProcess p;
    p.start(lint, {QStringLiteral("--noout"), QStringLiteral("--nonet"), pfad});
    p.waitForFinished(10000);
    return p.exitCode() == 0 ? QStringLiteral("ok") : QString::fromLocal8Bit(p.readAllStandardError());
}

struct Transfer : ::testing::Test {
    QTemporaryDir dir;
    QString datei;
    void SetUp() override { datei = dir.filePath(QStringLiteral("Schnellerfassung.bse")); }
    TTransferDaten Gelesen()
    {
        TTransferDaten d;
        QString fehler;
        EXPECT_TRUE(documents::TransferLesen(Lies(datei), d, fehler)) << fehler.toStdString();
        return d;
    }
};

TEST(TransferTexte, NumbersDatesAndBase64InTheMainProgramsFormats)
{
    EXPECT_EQ(BseCent(-1250), QStringLiteral("-12,5"));
    EXPECT_EQ(BseCent(10000), QStringLiteral("100"));
    EXPECT_EQ(BseCent(-5), QStringLiteral("-0,05"));
    EXPECT_EQ(BseTausendstel(1500), QStringLiteral("1,5"));
    EXPECT_EQ(BseZahl(19), QStringLiteral("19"));
    EXPECT_EQ(BseZahl(7.5), QStringLiteral("7,5"));
    EXPECT_EQ(BseDatum(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    EXPECT_EQ(BseDatumZeit(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("05.03.2024"));
    EXPECT_EQ(BseDatumZeit(QDateTime(QDate(2024, 3, 5), QTime(8, 15))), QStringLiteral("05.03.2024 08:15:00"));
    EXPECT_EQ(BseBase64({}), QString());
    EXPECT_EQ(BseBase64("A"), QStringLiteral("QQ=="));
    const QByteArray dreiK(3072, '\x7f');
    const QString b = BseBase64(dreiK);
    EXPECT_EQ(b.size(), 4096);
    EXPECT_FALSE(b.contains(QLatin1Char('=')));
    EXPECT_EQ(QByteArray::fromBase64(b.toLatin1()), dreiK);
}

TEST(TransferTexte, RecordsLeaveOutWhatIsEmpty)
{
    TBelegEingabe e;
    e.konto = QStringLiteral("Girokonto");
    e.kontoId = 1;
    e.betragCent = -1250;
    e.artId = 1;
    e.datum = QDate(2024, 3, 15);
    TTransferSatz s = BelegSatz(e);
    QStringList namen;
    for (const auto& f : s.felder)
        namen << f.first;
    EXPECT_EQ(namen, (QStringList{"Konto", "KontoID", "Betrag", "ArtID", "Datum", "MwSt"}));
    e.empfaenger = QStringLiteral("Bäcker");
    e.kategorie = QStringLiteral("Lebensmittel");
    e.kategorieId = 131;
    e.verwendung = QStringLiteral("Brot");
    s = BelegSatz(e);
    EXPECT_EQ(s.Wert(QStringLiteral("EmpfaengerID")), QStringLiteral("0"));
    EXPECT_EQ(s.Wert(QStringLiteral("KategorieID")), QStringLiteral("131"));
    EXPECT_EQ(s.Wert(QStringLiteral("Betrag")), QStringLiteral("-12,5"));

    TTankEingabe t;
    t.fahrzeug = QStringLiteral("Golf");
    t.fahrzeugId = 2;
    t.zeit = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    t.tripZehntel = 5123;
    t.betragCent = 6400;
    t.literTausendstel = 40000;
    t.preisTausendstel = 1600;
    const TTransferSatz tank = TankSatz(t);
    EXPECT_FALSE(tank.Hat(QStringLiteral("KilometerGesamt")));
    EXPECT_EQ(tank.Wert(QStringLiteral("Tageskilometer")), QStringLiteral("512,3"));
    EXPECT_EQ(tank.Wert(QStringLiteral("Datum")), QStringLiteral("15.03.2024"));
    EXPECT_EQ(tank.Wert(QStringLiteral("LiterPreis")), QStringLiteral("1,6"));
    EXPECT_EQ(tank.Wert(QStringLiteral("Vollgetankt")), QStringLiteral("-1"));

    TDokumentEingabe d;
    d.name = QStringLiteral("Rechnung");
    d.datum = d.erfasst = QDate(2024, 3, 15);
    d.artId = 1;
    d.dateiExt = QStringLiteral(".pdf");
    d.inhalt = "%PDF";
    const TTransferSatz dok = DokumentSatz(d);
    EXPECT_EQ(dok.Wert(QStringLiteral("Original")), QStringLiteral("0"));
    EXPECT_FALSE(dok.Hat(QStringLiteral("Dateiname")));
    EXPECT_FALSE(dok.Hat(QStringLiteral("Servername")));
}

TEST_F(Transfer, FirstSaveAfterTheMasterListsAndASecondIntoTheSameList)
{
    TTransferDaten stamm;
    stamm.ListeAnlegen(QStringLiteral("Fahrzeuge")).saetze.append(TTransferSatz{{{"AutoID", "1"}, {"Name", "Golf"}}});
    stamm.ListeAnlegen(QStringLiteral("Konten"));
    Schreibe(datei, documents::TransferSchreiben(stamm));
    QString fehler;
    ASSERT_TRUE(BseAnhaengen(datei, QStringLiteral("Merkzettel"), MerkzettelSatz(QStringLiteral("Öl\nReifen")), fehler)) << fehler.toStdString();
    ASSERT_TRUE(BseAnhaengen(datei, QStringLiteral("Merkzettel"), MerkzettelSatz(QStringLiteral("\n\n")), fehler));
    const TTransferDaten d = Gelesen();
    ASSERT_EQ(d.listen.size(), 3);
    EXPECT_EQ(d.listen[2].name, QStringLiteral("Merkzettel"));
    ASSERT_EQ(d.listen[2].saetze.size(), 2);
    EXPECT_EQ(d.listen[2].saetze[0].Wert(QStringLiteral("Notiz")), QStringLiteral("Öl\nReifen"));
    EXPECT_EQ(d.listen[0].saetze[0].Wert(QStringLiteral("Name")), QStringLiteral("Golf"));
    // Written in ISO-8859-1 as declared.
    EXPECT_TRUE(Lies(datei).contains("\xd6l"));
    bool lint = false;
    const QString urteil = XmlLint(datei, &lint);
    if (lint) {
        EXPECT_EQ(urteil, QStringLiteral("ok"));
    }
}

TEST_F(Transfer, TheEmptyFileIsExactlyTheRoot)
{
    EXPECT_EQ(documents::LeereTransferdatei(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Schnellerfassung></Schnellerfassung>"));
    Schreibe(datei, documents::LeereTransferdatei());
    QString fehler;
    ASSERT_TRUE(BseAnhaengen(datei, QStringLiteral("Belege"), MerkzettelSatz(QStringLiteral("x")), fehler));
    EXPECT_EQ(Gelesen().listen.size(), 1);
}

TEST_F(Transfer, ABrokenFileIsKeptAndNeverSavedOver)
{
    const QByteArray kaputt = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Schnellerfassung><Belege><Datensatz><Betrag>1";
    Schreibe(datei, kaputt);
    QString fehler;
    EXPECT_FALSE(BseAnhaengen(datei, QStringLiteral("Merkzettel"), MerkzettelSatz(QStringLiteral("x")), fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral(".bad")));
    EXPECT_EQ(Lies(datei), kaputt);
    EXPECT_EQ(Lies(datei + QStringLiteral(".bad")), kaputt);
    // A DTD is refused as well.
    Schreibe(datei, "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Schnellerfassung>&e;</Schnellerfassung>");
    EXPECT_FALSE(BseAnhaengen(datei, QStringLiteral("Merkzettel"), MerkzettelSatz(QStringLiteral("x")), fehler));
}

TEST_F(Transfer, ADeviceBehindTheNameIsNeitherReadNorCopiedNorSavedOver)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), datei));
    QElapsedTimer uhr;
    uhr.start();
    TTransferDaten d;
    QString fehler;
    EXPECT_FALSE(BseLesen(datei, d, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("keine gewöhnliche Datei"))) << fehler.toStdString();
    EXPECT_FALSE(BseAnhaengen(datei, QStringLiteral("Merkzettel"), MerkzettelSatz(QStringLiteral("x")), fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("keine gewöhnliche Datei"))) << fehler.toStdString();
    EXPECT_FALSE(QFile::exists(datei + QStringLiteral(".bad")));
    EXPECT_TRUE(QFileInfo(datei).isSymLink());
    EXPECT_LT(uhr.elapsed(), 2000);
}

TEST_F(Transfer, AHeldLockRefusesTheSaveAfterItsTimeout)
{
    Schreibe(datei, documents::LeereTransferdatei());
    QLockFile andere(documents::TransferSperre(datei));
    ASSERT_TRUE(andere.tryLock(0));
    QString fehler;
    EXPECT_FALSE(BseAnhaengen(datei, QStringLiteral("Merkzettel"), MerkzettelSatz(QStringLiteral("x")), fehler, 50));
    EXPECT_EQ(fehler, QStringLiteral("Die Transferdatei ist gesperrt."));
    EXPECT_EQ(Lies(datei), documents::LeereTransferdatei());
}

TEST_F(Transfer, ASaveWaitsForTheOtherProgramAndItsRecordSurvives)
{
    Schreibe(datei, documents::LeereTransferdatei());
    QProcess haupt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PXBSE_HAUPTSEITE"), datei);
    haupt.setProcessEnvironment(env);
    haupt.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quickentry_hauptseite_helfer")), {});
    ASSERT_TRUE(haupt.waitForStarted(10000));
    ASSERT_TRUE(haupt.waitForReadyRead(10000));
    ASSERT_EQ(haupt.readLine().trimmed(), QByteArray("gesperrt"));
    bool ok = false;
    QString fehler;
    std::thread speichern([&] { ok = BseAnhaengen(datei, QStringLiteral("Merkzettel"), MerkzettelSatz(QStringLiteral("Schnellerfassung")), fehler, 20000); });
    haupt.write("los\n");
    haupt.waitForBytesWritten(5000);
    speichern.join();
    ASSERT_TRUE(haupt.waitForFinished(10000));
    EXPECT_EQ(haupt.exitCode(), 0);
    ASSERT_TRUE(ok) << fehler.toStdString();
    const TTransferDaten d = Gelesen();
    const documents::TTransferListe* l = d.Liste(QStringLiteral("Merkzettel"));
    ASSERT_NE(l, nullptr);
    QStringList notizen;
    for (const TTransferSatz& s : l->saetze)
        notizen << s.Wert(QStringLiteral("Notiz"));
    EXPECT_TRUE(notizen.contains(QStringLiteral("Hauptprogramm")));
    EXPECT_TRUE(notizen.contains(QStringLiteral("Schnellerfassung")));
}

TEST(TankRechner, TheThirdFollowsFromTheTwoTypedLast)
{
    TTankRechner r;
    qint64 liter = 0, betrag = 6000, preis = 0;
    EXPECT_EQ(r.Validiert(TTankRechner::Betrag, liter, betrag, preis), TTankRechner::Keins);
    liter = 40000;
    EXPECT_EQ(r.Validiert(TTankRechner::Liter, liter, betrag, preis), TTankRechner::Preis);
    EXPECT_EQ(preis, 1500);
    preis = 1600;
    EXPECT_EQ(r.Validiert(TTankRechner::Preis, liter, betrag, preis), TTankRechner::Betrag);
    EXPECT_EQ(betrag, 6400);
    // Litres 0 with the price as the target: 0, not a failure.
    TTankRechner r2;
    qint64 l2 = 0, b2 = 5000, p2 = 999;
    r2.Validiert(TTankRechner::Betrag, l2, b2, p2);
    EXPECT_EQ(r2.Validiert(TTankRechner::Liter, l2, b2, p2), TTankRechner::Preis);
    EXPECT_EQ(p2, 0);
    // Rounded half away from zero: 50,00 at 1,259 gives 39,714 l.
    TTankRechner r3;
    qint64 l3 = 0, b3 = 5000, p3 = 1259;
    r3.Validiert(TTankRechner::Betrag, l3, b3, p3);
    r3.Validiert(TTankRechner::Preis, l3, b3, p3);
    EXPECT_EQ(l3, 39714);
}

TEST(Uebergabe, OnlyAnExistingRegularFileWithoutWildcards)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Rechnung.pdf"));
    Schreibe(datei, "%PDF");
    EXPECT_EQ(AcceptedDocumentFile(datei), datei);
    EXPECT_EQ(AcceptedDocumentFile(dir.filePath(QStringLiteral("fehlt.pdf"))), QString());
    EXPECT_EQ(AcceptedDocumentFile(dir.filePath(QStringLiteral("*.pdf"))), QString());
    EXPECT_EQ(AcceptedDocumentFile(dir.filePath(QStringLiteral("Rech?ung.pdf"))), QString());
    EXPECT_EQ(AcceptedDocumentFile(dir.path()), QString());
    EXPECT_EQ(AcceptedDocumentFile(QStringLiteral("Rechnung.pdf")), QString());
}

} // namespace
