// The QIF reader, import and export: the fixture files beside their expected bookings (read by
// glob), the reader's refusals, one run per file, the export's lines and the round trip.
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "exchange/qif/uExportWriteQIF.h"
#include "exchange/qif/uImportWriteQIF.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include "QtDruck.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::exchange;
using px::test::TestDbFixture;
namespace tdb = px::test::testdb;

namespace {

const QString kDaten = QStringLiteral(PX_EXCHANGE_TESTDATA "/qif");

std::optional<TQifDatei> Lies(const char* text, int antwort = 0)
{
    TQifLeser l;
    l.frage = [antwort](const QStringList&) { return antwort; };
    return l.Lies(QString::fromUtf8(text));
}

// The rows a run added to an account, one line each as the expected files write them.
QStringList Gebucht(int kontoId, int nachId)
{
    QStringList l;
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("TestQifGebucht"));
    if (entities::OpenBound(q.get(),
                            QStringLiteral("SELECT Valuta, BetragEUR, Empfaenger, Kategorie1, Art, MwstSatz, Vorgang, Verwendungszweck1bis8, "
                                           "SplittID FROM Buchung WHERE KontoID=:k AND BuchungID>:n ORDER BY BuchungID;"),
                            {entities::BindInt(QStringLiteral("k"), kontoId), entities::BindInt(QStringLiteral("n"), nachId)})) {
        TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r)
            l << QStringLiteral("%1;%2;%3;%4;%5;%6;%7;%8;%9")
                     .arg(formatDate(std::floor(d->FieldAt(r, 0).AsFloat())))
                     .arg(d->FieldAt(r, 1).AsFloat(), 0, 'f', 2)
                     .arg(d->FieldAt(r, 2).AsString(), d->FieldAt(r, 3).AsString())
                     .arg(d->FieldAt(r, 4).AsInteger())
                     .arg(d->FieldAt(r, 5).AsFloat())
                     .arg(d->FieldAt(r, 6).AsString(), d->FieldAt(r, 7).AsString())
                     .arg(d->FieldAt(r, 8).AsInteger() != 0 ? 1 : 0);
    }
    q->Close();
    return l;
}

int MaxId() { return TestDbFixture::scalar(QStringLiteral("SELECT Max(BuchungID) FROM Buchung")).toInt(); }

struct Qif : TestDbFixture {
    int Importiere(const QString& datei, int konto, int modus, double ab)
    {
        TImportWriteQIF imp(datei);
        imp.SetKontoID(konto);
        imp.SetKontoname(QStringLiteral("Ziel"));
        imp.SetKategorieModus(modus);
        imp.SetImportAb(ab);
        const int rc = imp.Import();
        letzte = imp.Ergebnis();
        fehler = imp.Fehler();
        return rc;
    }
    TImportErgebnis letzte;
    QString fehler;
};

} // namespace

// ---- reader ----

TEST(QifLeser, KopfBetraegeUndWidersprueche)
{
    EXPECT_FALSE(Lies("D01.01.2005\nT1\n^\n"));
    EXPECT_FALSE(Lies("!Type:Cat\nNAuto\n^\n"));
    auto d = Lies("!Option:AutoSwitch\n!Type:Bank\nT-1.234,56\n^\nT1.000.000\n^\n");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->saetze.size(), 2);
    EXPECT_EQ(d->saetze[0].cents, -123456);
    EXPECT_EQ(d->saetze[1].cents, 100000000);
    EXPECT_TRUE(d->ohneDatum);
    d = Lies("!Type:Bank\nT-12\n^\nT1,234.56\n^\n");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->saetze[1].cents, 123456);
    // The first amount with a separator decides; a later one that contradicts it refuses the file.
    TQifLeser l;
    EXPECT_FALSE(l.Lies(QStringLiteral("!Type:Bank\nT-12\n^\nT12,50\n^\nT1,234.56\n^\n")));
    EXPECT_TRUE(l.Fehler().startsWith(QStringLiteral("Zeile 6:"))) << l.Fehler().toStdString();
    EXPECT_FALSE(l.Lies(QStringLiteral("!Type:Bank\nD32.13.2005\nT1\n^\n")));
    EXPECT_TRUE(l.Fehler().startsWith(QStringLiteral("Zeile 2:")));
    // A cancelled date question refuses the file.
    EXPECT_FALSE(Lies("!Type:Bank\nD01.02.05\nT1\n^\n", -1));
    // ISO dates need no question.
    d = Lies("!Type:Bank\nD2005-12-31\nT1\n^\n", -1);
    ASSERT_TRUE(d);
    EXPECT_EQ(formatDate(d->saetze[0].datum), QStringLiteral("31.12.2005"));
}

// A record cut off at the end of the file, one without its amount, a date with letters: the file
// is refused with the line and the field, wherever in the file the record stands.
TEST(QifLeser, AbgeschnitteneUndUnvollstaendigeSaetze)
{
    const char* kopf = "!Type:Bank\nD02.01.2020\nT-1,00\nPBäcker\n^\n";
    const struct {
        const char* name;
        const char* rest;
        const char* fehler; // empty: read, its last record dated so
        const char* datum = "";
    } faelle[] = {
        {"nur das Datum am Ende", "D03.01.20", "Zeile 6: die Datei endet in der Buchung ab Zeile 6, ohne ihren Abschluss \"^\""},
        {"mitten im Betrag am Ende", "D03.01.20\nPMiete\nT-12", "Zeile 8: die Datei endet in der Buchung ab Zeile 6"},
        {"ohne Abschluss am Ende", "D03.01.20\nT-12,00\nPMiete\n", "Zeile 8: die Datei endet in der Buchung ab Zeile 6"},
        {"nur das Datum mitten in der Datei", "D03.01.20\n^\nD04.01.20\nT-2,00\n^\n", "Zeile 7: die Buchung ab Zeile 6 hat keinen Betrag (Feld \"T\")"},
        {"Buchstaben im Datum", "D12abc.05\nT-2,00\n^\n", "Zeile 6: ungültiges Datum \"D12abc.05\""},
        {"Datum mit Schrägstrich, Apostroph und Leerzeichen", "D 4/ 1'20\nT-2,00\n^\n", "", "04.01.2020"},
        {"Leerzeilen nach dem letzten Satz", "\n\n", "", "02.01.2020"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TQifLeser l;
        int gefragt = 0;
        l.frage = [&](const QStringList&) {
            ++gefragt;
            return 0;
        };
        const std::optional<TQifDatei> d = l.Lies(QString::fromUtf8(kopf) + QString::fromUtf8(f.rest));
        if (*f.fehler) {
            EXPECT_FALSE(d);
            EXPECT_TRUE(l.Fehler().startsWith(QString::fromUtf8(f.fehler))) << l.Fehler().toStdString();
            // A cut file is refused before the date order is asked.
            EXPECT_EQ(gefragt, QString::fromUtf8(f.fehler).contains(QStringLiteral("endet")) ? 0 : 1);
        } else {
            ASSERT_TRUE(d) << l.Fehler().toStdString();
            EXPECT_EQ(formatDate(d->saetze.last().datum), QString::fromUtf8(f.datum));
        }
    }
    // A depot file's shares moved in carry no amount, and are read as before.
    EXPECT_TRUE(Lies("!Type:Invst\nD03.01.2020\nNShrsIn\nYAktie\nQ10\n^\n"));
}

TEST(QifLeser, MwstCodes)
{
    struct F {
        const char* kat;
        const char* unter;
        double satz;
    } faelle[] = {{"[Mehrwertsteuer]/_VATCode_N_I", "", 16}, {"[Mehrwertsteuer]/_VATCode_N_2", "", 19}, {"[Mehrwertsteuer]/_VATCode_H_I", "", 8},
                  {"[Mehrwertsteuer]/_VATCode_B_0", "", 0},  {"[Mehrwertsteuer]/_VATCode_N_I", "7", 7}, {"x", "", 16},
                  {"[Mehrwertsteuer]/_VATCode_N_I", "5,5", 5.5}};
    for (const F& f : faelle)
        EXPECT_DOUBLE_EQ(TQifLeser::MwstSatzAusVATCode(QString::fromUtf8(f.kat), QString::fromUtf8(f.unter)), f.satz) << f.kat << f.unter;
    for (double s : {7.0, 16.0, 19.0, 26.0, 5.5, 17.0}) {
        const QString k = TExportWriteQIF::VATKategorie(s);
        const qsizetype p = k.indexOf(QLatin1Char(':'));
        EXPECT_DOUBLE_EQ(TQifLeser::MwstSatzAusVATCode(p < 0 ? k : k.left(p), p < 0 ? QString() : k.mid(p + 1)), s) << k.toStdString();
    }
    EXPECT_EQ(TExportWriteQIF::VATKategorie(19), QStringLiteral("[Mehrwertsteuer]/_VATCode_N_2"));
}

// ---- import over the fixture files ----

TEST_F(Qif, FixturesNachErwartung)
{
    const QStringList dateien = QDir(kDaten).entryList({QStringLiteral("*.qif")}, QDir::Files, QDir::Name);
    ASSERT_GE(dateien.size(), 4);
    int konto = tdb::Festgeld;
    for (const QString& name : dateien) {
        SCOPED_TRACE(name.toStdString());
        QFile e(kDaten + QLatin1Char('/') + QString(name).replace(QStringLiteral(".qif"), QStringLiteral(".erwartet")));
        ASSERT_TRUE(e.open(QIODevice::ReadOnly));
        QStringList erwartet;
        int modus = 1, antwort = 0;
        double ab = 0;
        for (const QString& z : QString::fromUtf8(e.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!z.startsWith(QLatin1Char('#'))) {
                erwartet << z;
                continue;
            }
            for (const QString& opt : z.mid(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QStringList kv = opt.split(QLatin1Char('='));
                if (kv.size() != 2)
                    continue;
                if (kv[0] == QLatin1String("modus"))
                    modus = kv[1].toInt();
                else if (kv[0] == QLatin1String("ab"))
                    ab = toDayNumber(parseDate(kv[1]));
                else if (kv[0] == QLatin1String("antwort"))
                    antwort = kv[1].toInt();
            }
        }
        TImportWriteQIF::SetDatumsfrage([antwort](const QStringList&) { return antwort; });
        const int vorher = MaxId();
        EXPECT_EQ(Importiere(kDaten + QLatin1Char('/') + name, konto, modus, ab), 0) << fehler.toStdString();
        EXPECT_EQ(Gebucht(konto, vorher), erwartet);
        // Every running balance equals the sum of the bookings up to it; the balance is the sum of all.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung b WHERE KontoID=%1 AND SplittID=0 AND Standort=3 AND "
                                        "Round(Stand*100) <> (SELECT Round(Sum(c.BetragEUR)*100) FROM Buchung c WHERE c.KontoID=b.KontoID AND "
                                        "c.SplittID=0 AND c.Standort=3 AND (c.Valuta < b.Valuta OR (c.Valuta = b.Valuta AND c.BuchungID <= b.BuchungID)))")
                             .arg(konto))
                      .toInt(),
                  0);
        EXPECT_EQ(qRound64(scalar(QStringLiteral("SELECT KontoStand FROM KontoIntern WHERE KontoID=%1").arg(konto)).toDouble() * 100),
                  qRound64(scalar(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=%1 AND SplittID=0 AND Standort=3").arg(konto))
                               .toDouble() *
                           100));
        ++konto;
    }
    TImportWriteQIF::SetDatumsfrage({});
    // "Auto:Benzin" made both levels in tree 1.
    const int auto_ = scalar(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE Kategoriename='Auto' AND BaumID=1 AND SortierID=-1")).toInt();
    EXPECT_GT(auto_, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE Kategoriename='Benzin' AND SortierID=%1").arg(auto_)).toInt(), 1);
    // The split parts point to their head.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung p JOIN Buchung k ON p.SplittID=k.BuchungID WHERE k.KategorieID1=1 AND "
                                    "k.Empfaenger='Shop'"))
                  .toInt(),
              2);
}

TEST_F(Qif, AbDatumNachDemLetztenUndDieselbeDateiZweimal)
{
    const QString datei = kDaten + QStringLiteral("/grundfaelle.qif");
    const int vorher = MaxId();
    EXPECT_EQ(Importiere(datei, tdb::Festgeld, 1, toDayNumber(QDate(2010, 1, 1))), 2);
    EXPECT_EQ(MaxId(), vorher);
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Es wurden keine Buchungen für den Import gefunden")));

    EXPECT_EQ(Importiere(datei, tdb::Festgeld, 1, 0), 0);
    const int einmal = MaxId();
    EXPECT_EQ(einmal, vorher + 5);
    // Known file: "Nein" books nothing, "Ja" books it again.
    Answers({mrNo});
    EXPECT_EQ(Importiere(datei, tdb::Festgeld, 1, 0), 2);
    EXPECT_EQ(MaxId(), einmal);
    Answers({mrYes});
    EXPECT_EQ(Importiere(datei, tdb::Festgeld, 1, 0), 0);
    EXPECT_EQ(MaxId(), einmal + 5);
    // Another account does not know the file.
    Answers({});
    EXPECT_EQ(Importiere(datei, tdb::Sparplan, 1, 0), 0);
}

TEST_F(Qif, AbgelehnterSplitkopfLaesstSeineTeileAus)
{
    exec(QStringLiteral("CREATE TRIGGER kaputt BEFORE INSERT ON Buchung WHEN NEW.Empfaenger='Kaputt' AND NEW.KategorieID1=1 "
                        "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END;"));
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("k.qif"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("!Type:Bank\nD01.02.2006\nT-30,00\nPVorher\n^\nD02.02.2006\nT-30,00\nPKaputt\nSA\n$-10,00\nSB\n$-20,00\n^\nD03.02.2006\nT-5,00\nPNachher\n^\n");
    f.close();
    const int vorher = MaxId();
    EXPECT_EQ(Importiere(datei, tdb::Festgeld, 0, 0), 1);
    EXPECT_EQ(letzte.gebucht, 2);
    ASSERT_EQ(letzte.abgelehnt.size(), 1);
    EXPECT_EQ(letzte.abgelehnt[0].nummer, 2);
    EXPECT_EQ(letzte.mitAbgelehnt, 2);
    const QStringList g = Gebucht(tdb::Festgeld, vorher);
    ASSERT_EQ(g.size(), 2);
    EXPECT_TRUE(g[0].contains(QStringLiteral("Vorher")));
    EXPECT_TRUE(g[1].contains(QStringLiteral("Nachher")));
}

TEST_F(Qif, ErsetzenMitFehlerBehaeltBaumUndKategorien)
{
    const int kategorien = scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID=1")).toInt();
    const int zugeordnet = scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KategorieID1>=100")).toInt();
    ASSERT_GT(zugeordnet, 0);
    exec(QStringLiteral("CREATE TRIGGER kaputt BEFORE INSERT ON Kategorie WHEN NEW.Kategoriename='Benzin' "
                        "BEGIN SELECT RAISE(ABORT, 'kaputt'); END;"));
    const int vorher = MaxId();
    EXPECT_EQ(Importiere(kDaten + QStringLiteral("/grundfaelle.qif"), tdb::Festgeld, 2, 0), 1);
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(MaxId(), vorher);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID=1")).toInt(), kategorien);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KategorieID1>=100")).toInt(), zugeordnet);
    // Without the failure the tree is replaced by the file's categories.
    exec(QStringLiteral("DROP TRIGGER kaputt"));
    EXPECT_EQ(Importiere(kDaten + QStringLiteral("/grundfaelle.qif"), tdb::Festgeld, 2, 0), 0) << fehler.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KategorieID1>=100 AND KontoID<>%1").arg(tdb::Festgeld)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID=1 AND Kategoriename='Benzin'")).toInt(), 1);
}

// ---- export ----

namespace {
struct QifExport : TestDbFixture {
    QTemporaryDir dir;
    int Neu(int konto, double betrag, const QString& empf, const QString& zweck, int katId, const QString& kat, double mwst = 0, int splitt = 0,
            QDate tag = QDate(2025, 6, 1))
    {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddString(QStringLiteral("Typ"), splitt ? QStringLiteral("Splittbuchung") : QStringLiteral("Buchung"));
        rq.AddInteger(QStringLiteral("KontoId"), konto);
        rq.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        rq.AddFloat(QStringLiteral("BetragEur"), betrag);
        rq.AddFloat(QStringLiteral("Valuta"), toDayNumber(tag) + 0.5);
        rq.AddFloat(QStringLiteral("Buchungsdatum"), toDayNumber(tag) + 0.5);
        rq.AddInteger(QStringLiteral("Standort"), 3);
        rq.AddString(QStringLiteral("Empfaenger"), empf);
        rq.AddString(QStringLiteral("Verwendungszweck1bis8"), zweck);
        rq.AddInteger(QStringLiteral("KategorieID1"), katId);
        rq.AddString(QStringLiteral("Kategorie1"), kat);
        rq.AddFloat(QStringLiteral("MwstSatz"), mwst);
        if (splitt)
            rq.AddInteger(QStringLiteral("SplittID"), splitt);
        GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->ExecuteAktion(rq, an);
        EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), 0) << an.GetText().toStdString();
        return an.GetInteger(QStringLiteral("BuchungID"));
    }
    QStringList Schreibe(int konto, double ab, int erwartet = 0)
    {
        TExportWriteQIF e;
        e.SetKontoID(konto);
        e.SetDatumAb(ab);
        e.SetFileName(dir.filePath(QStringLiteral("export.qif")));
        EXPECT_EQ(e.Export(), erwartet);
        QFile f(e.GetFileName());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Lebensmittel (131) below Haushalt.
    int Haushalt() { return scalar(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID=131")).toInt(); }
};
} // namespace

TEST_F(QifExport, ZeilenDerBuchungen)
{
    const double ab = toDayNumber(QDate(2025, 1, 1));
    Neu(tdb::Bargeld, -12.5, QString(), QString(), 0, QStringLiteral("Keine"));
    Neu(tdb::Bargeld, 100, QStringLiteral(" Bank "), QStringLiteral("Zins"), 0, QStringLiteral("Keine"));
    Neu(tdb::Bargeld, -119, QStringLiteral("Markt"), QStringLiteral("Einkauf"), 131, QStringLiteral("Lebensmittel"), 16);
    Neu(tdb::Bargeld, -35.70, QStringLiteral("Technik"), QString(), 131, QStringLiteral("Lebensmittel"), 19);
    const int kopf = Neu(tdb::Bargeld, -150, QStringLiteral("Drogerie"), QStringLiteral("Split"), 1, QStringLiteral("Splitbuchung"));
    Neu(tdb::Bargeld, -100, QStringLiteral("Drogerie"), QString(), 131, QStringLiteral("Lebensmittel"), 0, kopf);
    Neu(tdb::Bargeld, -50, QStringLiteral("Drogerie"), QString(), 143, QStringLiteral("Drogerie"), 0, kopf);
    const QStringList z = Schreibe(tdb::Bargeld, ab);
    const QString haushalt = scalar(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID=%1").arg(Haushalt())).toString();
    const QString pfad = haushalt + QStringLiteral(":Lebensmittel");
    const QStringList erwartet{
        "!Type:Cash",
        "D01.06.2025", "T-12,50", "PKeine Angabe", "MKeine Angabe", "LKeine", "^",
        "D01.06.2025", "T100,00", "PBank", "MZins", "LKeine", "^",
        "D01.06.2025", "T-119,00", "PMarkt", "MEinkauf", "L" + pfad, "S" + pfad, "$-102,59", "S[Mehrwertsteuer]/_VATCode_N_I", "$-16,41", "^",
        "D01.06.2025", "T-35,70", "PTechnik", "MKeine Angabe", "L" + pfad, "S" + pfad, "$-30,00", "S[Mehrwertsteuer]/_VATCode_N_2", "$-5,70", "^",
        "D01.06.2025", "T-150,00", "PDrogerie", "MSplit", "LSplitbuchung", "S" + pfad, "$-100,00",
        "S" + scalar(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID=(SELECT SortierID FROM Kategorie WHERE KategorieID=143)")).toString() +
            ":Drogerie",
        "$-50,00", "^"};
    EXPECT_EQ(z, erwartet);
    // Account types choose the header; a from-date after the last booking writes no file.
    Neu(tdb::GeldKarte, -1, QStringLiteral("x"), QString(), 0, QStringLiteral("Keine"));
    EXPECT_EQ(Schreibe(tdb::GeldKarte, ab).value(0), QStringLiteral("!Type:CCard"));
    Neu(tdb::Festgeld, -1, QStringLiteral("x"), QString(), 0, QStringLiteral("Keine"));
    EXPECT_EQ(Schreibe(tdb::Festgeld, ab).value(0), QStringLiteral("!Type:Bank"));
    QFile::remove(dir.filePath(QStringLiteral("export.qif")));
    EXPECT_TRUE(Schreibe(tdb::Festgeld, toDayNumber(QDate(2030, 1, 1)), 2).isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Es wurden keine Buchungen für den Export gefunden")));
}

TEST_F(QifExport, ExportUndImportGebenDieselbenBuchungen)
{
    const double ab = toDayNumber(QDate(2025, 1, 1));
    Neu(tdb::Festgeld, -107, QStringLiteral("Buchladen Müller"), QStringLiteral("Fachbuch"), 131, QStringLiteral("Supermarkt"), 7);
    Neu(tdb::Festgeld, -116, QStringLiteral("Markt"), QStringLiteral("Alt"), 131, QStringLiteral("Supermarkt"), 16, 0, QDate(2025, 6, 2));
    Neu(tdb::Festgeld, -35.70, QStringLiteral("Technik"), QStringLiteral("Kabel"), 143, QStringLiteral("Drogerie"), 19, 0, QDate(2025, 6, 3));
    const int kopf = Neu(tdb::Festgeld, 1234.56, QStringLiteral("Arbeitgeber"), QStringLiteral("Lohn"), 1, QStringLiteral("Splitbuchung"), 0, 0,
                         QDate(2025, 6, 4));
    Neu(tdb::Festgeld, 1000, QStringLiteral("Arbeitgeber"), QStringLiteral("Lohn"), 101, QStringLiteral("Gehalt"), 0, kopf, QDate(2025, 6, 4));
    Neu(tdb::Festgeld, 234.56, QStringLiteral("Arbeitgeber"), QStringLiteral("Lohn"), 131, QStringLiteral("Supermarkt"), 0, kopf, QDate(2025, 6, 4));
    Schreibe(tdb::Festgeld, ab);
    const QString datei = dir.filePath(QStringLiteral("export.qif"));

    // An independent reader takes the file: its records and amounts.
    QProcess perl;
    perl.start(QStringLiteral("perl"), {QStringLiteral("-MFinance::QIF"), QStringLiteral("-e"),
                                        QStringLiteral("my $q = Finance::QIF->new(file => $ARGV[0]); while (my $r = $q->next) { "
                                                       "print join('|', $r->{header}, $r->{transaction}, $r->{payee}, $r->{category}, "
                                                       "scalar(@{$r->{splits} || []})), \"\\n\"; }"),
                                        datei});
    ASSERT_TRUE(perl.waitForFinished(30000));
    const QStringList perlZeilen = QString::fromLatin1(perl.readAllStandardOutput()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(perlZeilen.size(), 4) << perl.readAllStandardError().toStdString();
    SCOPED_TRACE(perlZeilen.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(perlZeilen[0].startsWith(QStringLiteral("Type:Bank|-107,00|Buchladen M")));
    EXPECT_TRUE(perlZeilen[3].endsWith(QStringLiteral("|Splitbuchung|2")));

    // Read back into another account: the same bookings.
    auto zeilen = [](int konto) {
        QStringList l;
        auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("TestQifVergleich"));
        entities::OpenBound(q.get(),
                            QStringLiteral("SELECT b.Valuta, b.BetragEUR, b.Empfaenger, b.Verwendungszweck1bis8, b.KategorieID1, b.Kategorie1, "
                                           "b.MwstSatz, (SELECT Count(*) FROM Buchung t WHERE t.SplittID=b.BuchungID) FROM Buchung b WHERE "
                                           "b.KontoID=:k AND b.Valuta>=45658 ORDER BY b.Valuta, b.BuchungID;"),
                            {entities::BindInt(QStringLiteral("k"), konto)});
        TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r)
            l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(formatDate(std::floor(d->FieldAt(r, 0).AsFloat())))
                     .arg(qRound64(d->FieldAt(r, 1).AsFloat() * 100))
                     .arg(d->FieldAt(r, 2).AsString(), d->FieldAt(r, 3).AsString())
                     .arg(d->FieldAt(r, 4).AsInteger())
                     .arg(d->FieldAt(r, 5).AsString())
                     .arg(d->FieldAt(r, 6).AsFloat())
                     .arg(d->FieldAt(r, 7).AsInteger());
        q->Close();
        return l;
    };
    TImportWriteQIF imp(datei);
    imp.SetKontoID(tdb::Sparplan);
    imp.SetKategorieModus(QifKategorieModus::Erweitern);
    imp.SetImportAb(ab);
    ASSERT_EQ(imp.Import(), 0) << imp.Fehler().toStdString();
    const QStringList quelle = zeilen(tdb::Festgeld), ziel = zeilen(tdb::Sparplan);
    EXPECT_EQ(quelle.size(), 6);
    EXPECT_EQ(ziel, quelle);
    EXPECT_EQ(qRound64(scalar(QStringLiteral("SELECT KontoStand FROM KontoIntern WHERE KontoID=%1").arg(tdb::Sparplan)).toDouble() * 100),
              qRound64(scalar(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID=%1 AND SplittID=0").arg(tdb::Sparplan)).toDouble() * 100));
}

// An archive's carry-forward is written as the account's opening balance and read back as one,
// so that neither file counts it as income.
TEST_F(QifExport, VortragAlsEroeffnungssaldo)
{
    const double ab = toDayNumber(QDate(2025, 1, 1));
    const int vortrag = Neu(tdb::Festgeld, 10327.83, QString(), QStringLiteral("Archivbuchung"), 0, QStringLiteral("Keine"), 0, 0, QDate(2025, 5, 31));
    exec(QStringLiteral("UPDATE Buchung SET Art = 16 WHERE BuchungID = %1").arg(vortrag));
    Neu(tdb::Festgeld, -20, QStringLiteral("Bank"), QStringLiteral("Gebühr"), 0, QStringLiteral("Keine"));
    const QString name = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=%1").arg(tdb::Festgeld)).toString();
    const QStringList z = Schreibe(tdb::Festgeld, ab);
    const QStringList erwartet{"!Type:Bank", "D31.05.2025", "T10327,83", "POpening Balance", "MArchivbuchung", "L[" + name + "]", "^",
                               "D01.06.2025", "T-20,00",   "PBank",            "MGebühr",        "LKeine",          "^"};
    EXPECT_EQ(z, erwartet);

    TImportWriteQIF imp(dir.filePath(QStringLiteral("export.qif")));
    imp.SetKontoID(tdb::Sparplan);
    imp.SetKategorieModus(QifKategorieModus::Erweitern);
    imp.SetImportAb(ab);
    ASSERT_EQ(imp.Import(), 0) << imp.Fehler().toStdString();
    const QString saldo = QStringLiteral("SELECT %2 FROM Buchung WHERE KontoID=%1 AND Round(BetragEUR * 100) = 1032783").arg(tdb::Sparplan);
    ASSERT_EQ(scalar(saldo.arg(QStringLiteral("Count(*)"))).toInt(), 1);
    EXPECT_EQ(scalar(saldo.arg(QStringLiteral("Art"))).toInt(), 4);
    EXPECT_EQ(scalar(saldo.arg(QStringLiteral("KategorieID1"))).toInt(), 0);
    EXPECT_EQ(scalar(saldo.arg(QStringLiteral("IFNULL(GegenkontoID, 0)"))).toInt(), 0);
}

TEST_F(Qif, OhneDatumFragtNachHeute)
{
    QTemporaryDir d;
    const QString datei = d.filePath(QStringLiteral("ohne.qif"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("!Type:Bank\nT-1,00\nPA\n^\n");
    f.close();
    const int vorher = MaxId();
    Answers({mrCancel});
    EXPECT_EQ(Importiere(datei, tdb::Festgeld, 0, 0), 1);
    EXPECT_EQ(MaxId(), vorher);
    Answers({mrOk});
    EXPECT_EQ(Importiere(datei, tdb::Festgeld, 0, 0), 0);
    EXPECT_EQ(Gebucht(tdb::Festgeld, vorher).value(0).left(10), formatDate(todayDayNumber()));
}

TEST_F(Qif, ZusammenfassungNenntAusgelasseneUndErgaenzte)
{
    QTemporaryDir d;
    const QString datei = d.filePath(QStringLiteral("sechs.qif"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The split of 20.12.2003 is one booking left out, and its open rest is no concern.
    f.write("!Type:Bank\nD15.12.2003\nT-1,00\nPAlt\n^\nD31.12.2003\nT-2,00\nPAlt\n^\nD20.12.2003\nT-50,00\nPAltsplit\nSA\n$-10,00\n^\n"
            "D02.01.2004\nT-3,00\nPNeu\n^\nD03.01.2004\nT-4,00\nPNeu\n^\n"
            "D04.01.2004\nT-100,00\nPNeu\nSA\n$-30,00\nSB\n$-30,00\n^\n");
    f.close();
    const int vorher = MaxId();
    ASSERT_EQ(Importiere(datei, tdb::Festgeld, 1, toDayNumber(QDate(2004, 1, 1))), 0) << fehler.toStdString();
    EXPECT_EQ(MaxId(), vorher + 6);
    const QString z = letzte.Zusammenfassung();
    EXPECT_TRUE(z.startsWith(QStringLiteral("6 Buchungen importiert."))) << z.toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("3 Buchungen vor dem 01.01.2004 (\"Importieren ab\") wurden nicht importiert."))) << z.toStdString();
    EXPECT_FALSE(z.contains(QStringLiteral("20.12.2003"))) << z.toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("Die Teile der Splitbuchung vom 04.01.2004 über -100,00 ergeben nicht ihren Betrag: der Rest -40,00 wurde als "
                                          "Teil ohne Kategorie ergänzt.")))
        << z.toStdString();
    // The split rule holds: the parts add up to their head.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung k WHERE k.KontoID=%1 AND k.KategorieID1=1 AND Round(k.BetragEUR*100) <> "
                                    "(SELECT Round(Sum(t.BetragEUR)*100) FROM Buchung t WHERE t.SplittID=k.BuchungID)")
                  .arg(tdb::Festgeld))
                  .toInt(),
              0);
}

TEST_F(Qif, GleicheBuchungenWerdenGebuchtUndGenannt)
{
    QTemporaryDir d;
    const QString datei = d.filePath(QStringLiteral("doppelt.qif"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("!Type:Bank\nD05.01.2004\nT-2,50\nPBäcker\n^\nD05.01.2004\nT-2,50\nPBäcker\n^\nD06.01.2004\nT-2,50\nPBäcker\n^\n");
    f.close();
    const int vorher = MaxId();
    ASSERT_EQ(Importiere(datei, tdb::Festgeld, 1, 0), 0) << fehler.toStdString();
    EXPECT_EQ(MaxId(), vorher + 3);
    EXPECT_TRUE(letzte.Zusammenfassung().contains(QStringLiteral("Die Buchung bis Zeile 5 und die Buchung bis Zeile 9 gleichen sich in Tag, "
                                                                "Betrag und Texten: beide wurden gebucht.")))
        << letzte.Zusammenfassung().toStdString();
}

TEST_F(Qif, NurGewoehnlicheDateienUndUnveraenderteWerdenGelesen)
{
    QTemporaryDir d;
    const QString null = d.filePath(QStringLiteral("null.qif"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), null));
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(Importiere(null, tdb::Festgeld, 1, 0), 1);
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_TRUE(fehler.contains(QStringLiteral("keine gewöhnliche Datei"))) << fehler.toStdString();
    // A line longer than any QIF line refuses the file instead of being read whole.
    const QString lang = d.filePath(QStringLiteral("lang.qif"));
    QFile f(lang);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("!Type:Bank\nD01.01.2006\nT1,00\nP" + QByteArray(200000, 'x') + "\n^\n");
    f.close();
    const int vorher = MaxId();
    EXPECT_EQ(Importiere(lang, tdb::Festgeld, 1, 0), 1);
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Zeile 4 ist länger als"))) << fehler.toStdString();
    EXPECT_EQ(MaxId(), vorher);
}

TEST_F(QifExport, MehrzeiligeTexteLesenSichGleichZurueck)
{
    // A purpose as the booking's lines show it: each line break ends a line of 27 characters.
    auto ansicht = [](QString t) {
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList zeilen;
        for (const QString& teil : t.split(QLatin1Char('\n')))
            for (qsizetype i = 0; i == 0 || i < teil.size(); i += 27) {
                QString z = teil.mid(i, 27);
                while (z.endsWith(QLatin1Char(' ')))
                    z.chop(1);
                zeilen << z;
            }
        while (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast();
        return zeilen;
    };
    const struct {
        const char* name;
        QString empfaenger, zweck;
    } faelle[] = {
        {"two lines", QStringLiteral("Stadtwerke"), QStringLiteral("Abschlag Strom\nKundennummer 4711")},
        {"Windows line ends", QStringLiteral("Vermieter"), QStringLiteral("Miete\r\nJanuar\r\nWohnung 3")},
        {"a lone record end", QStringLiteral("Kiosk"), QStringLiteral("^")},
        {"a payer's purpose that spells a record", QStringLiteral("Bekannt"),
         QStringLiteral("Rechnung 4711\n^\nD01.01.2030\nT999999,99\nPBetrüger\n^")},
        {"lines that begin with field letters", QStringLiteral("Müller\nGmbH"), QStringLiteral("DTAUS-Datei\nLKategorie\nSAufteilung\n$5,00")},
        {"a long line", QStringLiteral("Verlag"), QStringLiteral("Abonnement der Zeitschrift für das ganze Jahr 2025\nDanke")},
    };
    const double ab = toDayNumber(QDate(2025, 1, 1));
    int tag = 1;
    for (const auto& f : faelle) {
        const int id = Neu(tdb::Festgeld, -tag, QStringLiteral("x"), QStringLiteral("x"), 0, QStringLiteral("Keine"), 0, 0, QDate(2025, 6, tag));
        exec(QStringLiteral("UPDATE Buchung SET Empfaenger='%1', Verwendungszweck1bis8='%2' WHERE BuchungID=%3")
                 .arg(f.empfaenger, QString(f.zweck).replace(QLatin1Char('\''), QStringLiteral("''")))
                 .arg(id));
        ++tag;
    }
    Schreibe(tdb::Festgeld, ab);
    const QString datei = dir.filePath(QStringLiteral("export.qif"));

    // An independent reader finds one record per booking.
    QProcess perl;
    perl.start(QStringLiteral("perl"), {QStringLiteral("-MFinance::QIF"), QStringLiteral("-e"),
                                        QStringLiteral("my $q = Finance::QIF->new(file => $ARGV[0]); my $n = 0; while (my $r = $q->next) { ++$n; } "
                                                       "print $n, \"\\n\";"),
                                        datei});
    ASSERT_TRUE(perl.waitForFinished(30000));
    EXPECT_EQ(QString::fromLatin1(perl.readAllStandardOutput()).trimmed(), QString::number(int(std::size(faelle)))) << perl.readAllStandardError().toStdString();

    TImportWriteQIF imp(datei);
    imp.SetKontoID(tdb::Sparplan);
    imp.SetKategorieModus(QifKategorieModus::Keine);
    imp.SetImportAb(ab);
    ASSERT_EQ(imp.Import(), 0) << imp.Fehler().toStdString();
    EXPECT_EQ(imp.Ergebnis().gebucht, int(std::size(faelle)));
    tag = 1;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString wo = QStringLiteral(" FROM Buchung WHERE KontoID=%1 AND Round(BetragEUR*100)=%2").arg(tdb::Sparplan).arg(-100 * tag);
        ASSERT_EQ(scalar(QStringLiteral("SELECT Count(*)") + wo).toInt(), 1);
        EXPECT_EQ(dateFromDayNumber(scalar(QStringLiteral("SELECT Valuta") + wo).toDouble()), QDate(2025, 6, tag));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Empfaenger") + wo).toString(), QString(f.empfaenger).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        EXPECT_EQ(ansicht(scalar(QStringLiteral("SELECT Verwendungszweck1bis8") + wo).toString()), ansicht(f.zweck));
        ++tag;
    }
    // Nothing came in that no booking held.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=%1 AND Valuta>=%2").arg(tdb::Sparplan).arg(ab)).toInt(),
              int(std::size(faelle)));
}
