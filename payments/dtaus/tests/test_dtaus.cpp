// DTAUS files: the writer against golden files laid out field by field from the record tables, the
// reader on them and on damaged files, the refusals of values that do not fit, the export into a
// folder with its backup copies.
#include "payments/dtaus/uDTAObject.h"

#include "base/NumberDate.h"
#include "platform/Clock.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;
using namespace px::payments;

namespace {

QByteArray Golden(const char* name)
{
    QFile f(QStringLiteral(PX_DTAUS_TESTDATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

class DtausTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setFixedNow(QDateTime(QDate(2006, 3, 15), QTime(9, 30))); }
    void TearDown() override { platform::resetClock(); }
};

// A purpose as bookings store it: line 1 filled to 27, the next lines following.
QString Zweck(const QStringList& zeilen)
{
    QString s;
    for (int i = 0; i < zeilen.size(); ++i)
        s += i + 1 < zeilen.size() ? zeilen[i].leftJustified(27, u' ') : zeilen[i];
    return s;
}

struct Posten {
    const char* name;
    const char* blz;
    const char* konto;
    QStringList zweck;
    double betrag;
    const char* art; // debits only
};

void Fuelle(TDTAObject& w, const QList<Posten>& posten)
{
    for (const Posten& p : posten) {
        TDTAZweck z;
        QString fehler;
        ASSERT_TRUE(BuildZweckErweiterung(Zweck(p.zweck), z, fehler)) << qPrintable(fehler);
        if (auto* l = dynamic_cast<TDTALastschrift*>(&w))
            ASSERT_FALSE(l->AddLastschrift(QString::fromUtf8(p.name), QString::fromLatin1(p.blz), QString::fromLatin1(p.konto), z.zeile1,
                                           QString::fromLatin1(p.art), z.anzahl, z.erweiterung, p.betrag))
                << qPrintable(w.ErrorText());
        else
            ASSERT_EQ(static_cast<TDTAUeberweisung&>(w).AddUeberweisung(QString::fromUtf8(p.name), QString::fromLatin1(p.blz),
                                                                         QString::fromLatin1(p.konto), z.zeile1, z.anzahl, z.erweiterung, p.betrag),
                      0)
                << qPrintable(w.ErrorText());
    }
}

} // namespace

TEST_F(DtausTest, TransfersAndDebitsMatchTheGoldenFilesByteForByte)
{
    TDTAUeberweisung ue;
    ASSERT_EQ(ue.Init(QStringLiteral("Max Müller"), QStringLiteral("33355555"), QStringLiteral("Demobank"), QStringLiteral("12345678"),
                      QString(), true),
              0);
    Fuelle(ue, {{"Hans Schäfer (Miete)", "1001001", "4711", {QStringLiteral("Miete März")}, -12.50, ""},
                {"Öl & Gas GmbH", "37040044", "532013000", {QStringLiteral("Rechnung 2006/17"), QStringLiteral("Kunde 9981")}, 123.45, ""},
                {"Fußball e.V.", "50010517", "9999999999",
                 {QStringLiteral("Beitrag"), QStringLiteral("Mitglied 77"), QStringLiteral("Jahr 2006")}, 0.29, ""}});
    const QByteArray datei = ue.Datei();
    EXPECT_EQ(datei, Golden("ueberweisung_euro.dta"));
    // -12.50 as 1250 cents in the euro field, the DM field all zeros; umlauts as code page 437 bytes.
    EXPECT_EQ(datei.mid(128 + 79, 11), QByteArray("00000001250"));
    EXPECT_EQ(datei.mid(128 + 50, 11), QByteArray("00000000000"));
    EXPECT_EQ(datei.mid(128 + 93, 27), QByteArray("HANS SCH\x8E" "FER  MIETE").leftJustified(27, ' '));
    EXPECT_EQ(datei.mid(128 + 13, 8), QByteArray("01001001"));

    TDTALastschrift la;
    ASSERT_EQ(la.Init(QStringLiteral("Verein Übungsleiter"), QStringLiteral("33355555"), QStringLiteral("Demobank"), QStringLiteral("12345678"),
                      QString(), true),
              0);
    Fuelle(la, {{"Jörg Weiß", "20050550", "1234567890", {QStringLiteral("Beitrag 2006")}, 50.00, "DTA_Einzug"},
                {"Anna Groß", "70020270", "15", {QStringLiteral("Abo März"), QStringLiteral("Zeitschrift")}, 19.99, "DTA_Abbuchung"}});
    EXPECT_EQ(la.Datei(), Golden("lastschrift_euro.dta"));
}

TEST_F(DtausTest, GoldenFilesReadBack)
{
    struct Fall {
        const char* datei;
        bool euro, lastschrift;
        QDate datum;
        QString sender;
        int anzahl;
        qint64 summe;
        RecSatzC erster;
    };
    const Fall faelle[] = {
        {"ueberweisung_euro.dta", true, false, QDate(2006, 3, 15), QStringLiteral("MAX MÜLLER"), 3, 1250 + 12345 + 29,
         {QStringLiteral("HANS SCHÄFER  MIETE"), QStringLiteral("1001001"), QStringLiteral("4711"), QStringLiteral("MIETE MÄRZ"),
          QStringLiteral("0"), QString(), 12.50}},
        {"lastschrift_euro.dta", true, true, QDate(2006, 3, 15), QStringLiteral("VEREIN ÜBUNGSLEITER"), 2, 5000 + 1999,
         {QStringLiteral("JÖRG WEIß"), QStringLiteral("20050550"), QStringLiteral("1234567890"), QStringLiteral("BEITRAG 2006"),
          QStringLiteral("0"), QString(), 50.00}},
        {"ueberweisung_dm.dta", false, false, QDate(1999, 6, 30), QStringLiteral("ALTE FIRMA"), 1, 100050,
         {QStringLiteral("KARL MAI"), QStringLiteral("10010010"), QStringLiteral("123"), QStringLiteral("RECHNUNG"), QStringLiteral("0"),
          QString(), 1000.50}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        TDTAUeberweisung r;
        ASSERT_EQ(r.LoadFile(QStringLiteral(PX_DTAUS_TESTDATA "/") + QString::fromLatin1(f.datei)), 0) << qPrintable(r.ErrorText());
        EXPECT_EQ(r.IsEuro(), f.euro);
        EXPECT_EQ(r.IsLastschrift(), f.lastschrift);
        EXPECT_EQ(r.FileDate(), toDayNumber(f.datum));
        EXPECT_EQ(r.Name(), f.sender);
        EXPECT_EQ(r.GetCount(), f.anzahl);
        EXPECT_EQ(f.euro ? r.SumEUR() : r.SumDM(), f.summe);
        const RecSatzC c = r.GetItem(0);
        EXPECT_EQ(c.Name, f.erster.Name);
        EXPECT_EQ(c.BLZ, f.erster.BLZ);
        EXPECT_EQ(c.Kontonummer, f.erster.Kontonummer);
        EXPECT_EQ(c.Verwendungszweck, f.erster.Verwendungszweck);
        EXPECT_EQ(c.AnzahlErweiterungen, f.erster.AnzahlErweiterungen);
        EXPECT_DOUBLE_EQ(c.Betrag, f.erster.Betrag);
        EXPECT_EQ(r.GetItem(f.anzahl).Betrag, 0.0);
    }
    TDTAUeberweisung r;
    ASSERT_EQ(r.LoadBytes(Golden("ueberweisung_euro.dta")), 0);
    const RecSatzC dritter = r.GetItem(2);
    EXPECT_EQ(dritter.AnzahlErweiterungen, QStringLiteral("2"));
    EXPECT_EQ(dritter.Erweiterungen, QStringLiteral("02MITGLIED 77                02JAHR 2006"));
    EXPECT_EQ(r.SumKontonummern(), 4711LL + 532013000LL + 9999999999LL);
    EXPECT_EQ(r.SumBLZ(), 1001001LL + 37040044LL + 50010517LL);
}

TEST_F(DtausTest, PurposeLinesBecomeTheExtension)
{
    struct Fall {
        const char* name;
        QString zweck;
        QString zeile1, anzahl, erweiterung;
    };
    const QString rest(40, u' ');
    const Fall faelle[] = {
        {"short purpose: no extension", QStringLiteral("  Miete  "), QStringLiteral("Miete").leftJustified(27), QStringLiteral("00"),
         QString(69, u' ')},
        {"40 characters: one part", QStringLiteral("A").repeated(27) + QStringLiteral("B").repeated(13), QStringLiteral("A").repeated(27),
         QStringLiteral("01"), QStringLiteral("02") + QStringLiteral("B").repeated(13).leftJustified(27) + rest},
        {"blank line 1 keeps line 2", QString(27, u' ') + QStringLiteral("Kundennummer 4711"), QString(27, u' '), QStringLiteral("01"),
         QStringLiteral("02") + QStringLiteral("Kundennummer 4711").leftJustified(27) + rest},
        {"blank line 2 keeps line 3", QStringLiteral("Miete").leftJustified(54) + QStringLiteral("Wohnung 3"),
         QStringLiteral("Miete").leftJustified(27), QStringLiteral("01"), QStringLiteral("02") + QStringLiteral("Wohnung 3").leftJustified(27) + rest},
        {"81 characters: two parts", QStringLiteral("X").repeated(81), QStringLiteral("X").repeated(27), QStringLiteral("02"),
         (QStringLiteral("02") + QStringLiteral("X").repeated(27)).repeated(2) + QString(11, u' ')},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TDTAZweck z;
        QString fehler;
        ASSERT_TRUE(BuildZweckErweiterung(f.zweck, z, fehler));
        EXPECT_EQ(z.zeile1, f.zeile1);
        EXPECT_EQ(z.anzahl, f.anzahl);
        EXPECT_EQ(z.erweiterung, f.erweiterung);
    }
    // Beyond 81 characters the text would be lost: refused with a message naming it.
    TDTAZweck z;
    QString fehler;
    EXPECT_FALSE(BuildZweckErweiterung(QStringLiteral("X").repeated(81) + QStringLiteral("Rest"), z, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("81 Zeichen")));
    EXPECT_TRUE(BuildZweckErweiterung(QStringLiteral("X").repeated(81) + QStringLiteral("   "), z, fehler));

    // The record length follows the parts.
    TDTAUeberweisung w;
    w.Init(QStringLiteral("A"), QStringLiteral("33355555"), QString(), QStringLiteral("1"), QString(), true);
    for (const char* n : {"00", "01", "02"})
        ASSERT_EQ(w.AddUeberweisung(QStringLiteral("B"), QStringLiteral("10010010"), QStringLiteral("1"), QStringLiteral("Z"),
                                    QString::fromLatin1(n), QStringLiteral("02EINS"), 1.0),
                  0);
    const QByteArray d = w.Datei();
    EXPECT_EQ(d.mid(128, 4), QByteArray("0187"));
    EXPECT_EQ(d.mid(128 + 187, 69), QByteArray(69, ' '));
    EXPECT_EQ(d.mid(384, 4), QByteArray("0216"));
    EXPECT_EQ(d.mid(640, 4), QByteArray("0245"));
}

TEST_F(DtausTest, ValuesThatDoNotFitAreRefusedNeverCut)
{
    struct Fall {
        const char* name;
        QString blz, konto;
        double betrag;
        int code;
    };
    const Fall faelle[] = {
        {"12-digit account number", QStringLiteral("10010010"), QStringLiteral("123456789012"), 1.0, dta::kFeldUngueltig},
        {"11-digit account number", QStringLiteral("10010010"), QStringLiteral("12345678901"), 1.0, dta::kFeldUngueltig},
        {"9-digit bank code", QStringLiteral("100100100"), QStringLiteral("1"), 1.0, dta::kFeldUngueltig},
        {"account number with letters", QStringLiteral("10010010"), QStringLiteral("12A4"), 1.0, dta::kFeldUngueltig},
        {"empty account number", QStringLiteral("10010010"), QString(), 1.0, dta::kFeldUngueltig},
        {"negative bank code", QStringLiteral("-1001001"), QStringLiteral("1"), 1.0, dta::kFeldUngueltig},
        {"amount beyond 11 digits of cents", QStringLiteral("10010010"), QStringLiteral("1"), 1e10, dta::kFeldUngueltig},
        {"10-digit account number fits", QStringLiteral("10010010"), QStringLiteral("1234567890"), 1.0, dta::kOk},
        {"largest amount fits", QStringLiteral("10010010"), QStringLiteral("1"), 999999999.99, dta::kOk},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TDTAUeberweisung w;
        w.Init(QStringLiteral("A"), QStringLiteral("33355555"), QString(), QStringLiteral("1"), QString(), true);
        EXPECT_EQ(w.AddUeberweisung(QStringLiteral("Empfänger"), f.blz, f.konto, QStringLiteral("Z"), QStringLiteral("00"), QString(), f.betrag),
                  f.code);
        EXPECT_EQ(w.GetCount(), f.code == 0 ? 1 : 0);
        if (f.code != 0) {
            EXPECT_FALSE(w.ErrorText().isEmpty());
        }
    }
    // The sender's own account the same way: every item is refused then, and no file comes out.
    TDTAUeberweisung w;
    EXPECT_EQ(w.Init(QStringLiteral("A"), QStringLiteral("33355555"), QString(), QStringLiteral("123456789012"), QString(), true),
              dta::kFeldUngueltig);
    EXPECT_EQ(w.AddUeberweisung(QStringLiteral("B"), QStringLiteral("10010010"), QStringLiteral("1"), QString(), QString(), QString(), 1.0),
              dta::kFeldUngueltig);
    EXPECT_TRUE(w.Datei().isEmpty());

    // A wrong debit kind adds nothing.
    TDTALastschrift l;
    l.Init(QStringLiteral("A"), QStringLiteral("33355555"), QString(), QStringLiteral("1"), QString(), true);
    EXPECT_TRUE(l.AddLastschrift(QStringLiteral("B"), QStringLiteral("10010010"), QStringLiteral("1"), QString(), QStringLiteral("Gutschrift"),
                                 QString(), QString(), 1.0));
    EXPECT_EQ(l.ErrorText(), QStringLiteral("Falsche Buchungsart für Lastschriftverfahren"));
    EXPECT_EQ(l.GetCount(), 0);
}

TEST_F(DtausTest, AmountsAreExactCents)
{
    TDTAUeberweisung w;
    w.Init(QStringLiteral("A"), QStringLiteral("33355555"), QString(), QStringLiteral("1"), QString(), true);
    // 0.29, 1.005 and 4.35 have no exact binary form; their cents still come out as written.
    for (double b : {0.29, 1.005, 4.35, 30000000.01})
        ASSERT_EQ(w.AddUeberweisung(QStringLiteral("B"), QStringLiteral("10010010"), QStringLiteral("1"), QString(), QString(), QString(), b), 0);
    EXPECT_EQ(w.SumEUR(), 29 + 101 + 435 + 3000000001LL);
    // Amounts above 2^31 cents read back whole.
    TDTAUeberweisung r;
    ASSERT_EQ(r.LoadBytes(w.Datei()), 0) << qPrintable(r.ErrorText());
    EXPECT_DOUBLE_EQ(r.GetItem(3).Betrag, 30000000.01);
    EXPECT_EQ(r.SumEUR(), w.SumEUR());
}

TEST_F(DtausTest, DamagedFilesAreReportedWithTheirCode)
{
    const QByteArray gut = Golden("ueberweisung_euro.dta");
    QByteArray summe = gut;
    summe[gut.size() - 128 + 76] = '9'; // last digit of the euro sum
    QByteArray euro = gut;
    euro[127] = 'X';
    QByteArray zahl = gut;
    zahl[128 + 25] = 'A'; // inside the first payee account number
    QByteArray anzahl = gut;
    anzahl.replace(gut.size() - 128 + 10, 7, "0000005"); // the E record names five payments
    QByteArray lang = gut, null = gut;
    lang.replace(128, 4, "9999");
    null.replace(128, 4, "0000");
    QByteArray zweiA = gut;
    zweiA.insert(128, gut.left(128));
    struct Fall {
        const char* name;
        QByteArray daten;
        int code, anzahl;
        const char* text; // empty: the code's own text
    };
    const Fall faelle[] = {
        {"sums do not match: all items, code 134", summe, dta::kPruefsumme, 3, ""},
        {"not a DTAUS file: 137, no items", QByteArray("0256AGK").append(gut.mid(7)), dta::kKeinDTA, 0, ""},
        {"empty file: 137", QByteArray(), dta::kKeinDTA, 0, ""},
        {"cut before the E record", gut.left(gut.size() - 128), dta::kLeseFehler, 0, "unvollständig: sie endet nach 896 Bytes ohne den E-Satz"},
        {"cut inside a C record", gut.left(128 + 200), dta::kLeseFehler, 0, "unvollständig: sie endet nach 328 Bytes im C-Satz (ab Byte 129)"},
        {"no number where one belongs", zahl, dta::kLeseFehler, 0, "C-Satz 1: Betrag, Bankleitzahl, Kontonummer"},
        {"unknown currency mark: 135, read on", euro, dta::kEuroInfo, 3, ""},
        {"the E record's count", anzahl, dta::kPruefsumme, 3, "Der E-Satz nennt 5 Zahlungen, die Datei enthält 3 C-Sätze."},
        {"a length field of 9999", lang, dta::kLeseFehler, 0, "C-Satz 1: die Satzlänge \"9999\" passt nicht"},
        {"a length field of 0000", null, dta::kLeseFehler, 0, "C-Satz 1: die Satzlänge \"0000\" passt nicht"},
        {"a second A record", zweiA, dta::kLeseFehler, 0, "ab Byte 129 einen zweiten A-Satz"},
        {"bytes after the E record", gut + "XYZ", dta::kLeseFehler, 0, "Nach dem E-Satz folgen noch 3 Bytes"},
        {"line end after the E record: read", gut + "\r\n", dta::kOk, 3, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TDTAUeberweisung r;
        EXPECT_EQ(r.LoadBytes(f.daten), f.code);
        EXPECT_EQ(r.GetCount(), f.anzahl);
        if (*f.text)
            EXPECT_TRUE(r.ErrorText().contains(QString::fromUtf8(f.text))) << r.ErrorText().toStdString();
        else
            EXPECT_EQ(r.ErrorText(), dta::FehlerText(f.code));
        EXPECT_NE(r.ErrorText(), QStringLiteral("Unbekannter fataler Fehler."));
    }
    TDTAUeberweisung r;
    EXPECT_EQ(r.LoadFile(QStringLiteral("/nonexistent/DTAUS1")), dta::kNichtGefunden);
    EXPECT_EQ(r.ErrorText(), QStringLiteral("Import-Datei nicht gefunden."));
    // A name that stands for a device is refused at once, not read.
    QTemporaryDir dir;
    const QString zero = dir.filePath(QStringLiteral("DTAUS0"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    EXPECT_EQ(r.LoadFile(zero), dta::kLeseFehler);
    EXPECT_TRUE(r.ErrorText().contains(QStringLiteral("keine gewöhnliche Datei"))) << r.ErrorText().toStdString();
}

TEST_F(DtausTest, ExportWritesIntoTheChosenFolderWithNumberedBackups)
{
    QTemporaryDir ziel, sicherung;
    TDTAUeberweisung w;
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        w.Init(QStringLiteral("Max Müller"), QStringLiteral("33355555"), QStringLiteral("Demobank"), QStringLiteral("12345678"), sicherung.path(), true);
        ASSERT_EQ(w.AddUeberweisung(QStringLiteral("B"), QStringLiteral("10010010"), QStringLiteral("1"), QString(), QString(), QString(), lauf), 0);
        ASSERT_EQ(w.Export(ziel.path()), 0) << qPrintable(w.ErrorText());
        EXPECT_EQ(w.BackupFileName(), QStringLiteral("DT150306.00%1").arg(lauf));
        QFile f(ziel.filePath(QStringLiteral("DTAUS1")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray geschrieben = f.readAll();
        EXPECT_EQ(geschrieben, w.Datei()); // the second export replaced the first
        QFile b(QDir(sicherung.path()).filePath(w.BackupFileName()));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        EXPECT_EQ(b.readAll(), geschrieben);
    }
    // No temporary file stays behind.
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList{QStringLiteral("DTAUS1")});

    // A folder that is not there: nothing written, a failure code.
    EXPECT_EQ(w.Export(ziel.filePath(QStringLiteral("fehlt"))), dta::kSchreibFehler);
    EXPECT_FALSE(QFile::exists(ziel.filePath(QStringLiteral("fehlt/DTAUS1"))));
    // Nothing to write.
    TDTAUeberweisung leer;
    leer.Init(QStringLiteral("A"), QStringLiteral("33355555"), QString(), QStringLiteral("1"), QString(), true);
    EXPECT_EQ(leer.Export(ziel.path()), dta::kKeinePosten);
}

TEST_F(DtausTest, CutAndFlippedFilesAreRefusedOrReadWhole)
{
    // Every cut and a fixed series of flipped bytes of the golden files: a code from the table,
    // never a crash; a file read without a fatal code gives items with whole amounts.
    quint32 zustand = 4711;
    auto zufall = [&zustand] { return zustand = zustand * 1664525u + 1013904223u; };
    for (const char* name : {"ueberweisung_euro.dta", "lastschrift_euro.dta", "ueberweisung_dm.dta"}) {
        SCOPED_TRACE(name);
        const QByteArray gut = Golden(name);
        QList<QByteArray> varianten;
        for (int n = 0; n < gut.size(); n += 7)
            varianten << gut.left(n);
        for (int i = 0; i < 300; ++i) {
            QByteArray b = gut;
            b[int(zufall() % quint32(b.size()))] = char(zufall() & 0xFF);
            varianten << b;
        }
        for (const QByteArray& v : varianten) {
            TDTAUeberweisung r;
            const int rc = r.LoadBytes(v);
            ASSERT_TRUE(rc == 0 || (rc >= dta::kLeseFehler && rc <= dta::kKeinDTA)) << rc;
            if (rc == dta::kLeseFehler || rc == dta::kKeinDTA) {
                EXPECT_EQ(r.GetCount(), 0);
            }
            for (int i = 0; i < r.GetCount(); ++i)
                EXPECT_GE(r.GetItem(i).Betrag, 0.0);
        }
    }
}
