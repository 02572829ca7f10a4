// 100,000 transactions imported into one account from a QIF file and, separately, from a CSV file,
// each beside a plain C floor on a copy of the same empty file: the file split with memchr, dates
// and amounts converted, the same booking rows inserted through one prepared statement in one
// transaction. The import's path is the program's: payee lookup and creation, categories, every
// booking through the booking object, the running balances and the account's balance at the end.
#define SQLITE_HAS_CODEC 1
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uEntities.h"
#include "exchange/csvimport/uCSVImport.h"
#include "exchange/qif/uImportWriteQIF.h"
#include "testsupport/BenchSize.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

using namespace px;
using namespace px::exchange;

namespace {

const int kAnzahl = bench::Size(100000, 300);

int Tag(int i, int von = 38000) { return von + (i * 7) % 1095; }
qint64 Cents(int i) { return ((i * 7919) % 40001) - 20000; }
QString Empf(int i) { return QStringLiteral("Empfänger %1").arg(i % 500); }
QString Kat(int i) { return QStringLiteral("Haupt %1:Unter %2").arg(i % 12).arg(i % 30); }
QString Datum(int i, int von = 38000) { return formatDate(double(Tag(i, von))); }
QString Betrag(int i)
{
    const qint64 c = Cents(i), a = c < 0 ? -c : c;
    return QStringLiteral("%1%2,%3").arg(c < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

void Schreibe(const QString& datei, const QString& text)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(datei));
        std::exit(1);
    }
    f.write(text.toUtf8());
}

// The floor: split the file with memchr, convert, insert through one prepared statement.
double Boden(const QString& datei, const QString& roh, bool csv, int& zeilen)
{
    QElapsedTimer t;
    t.start();
    QFile f(roh);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    sqlite3* db = bench::OeffneRoh(datei);
    // The page cache the program gives its file: with the engine's small default the floor would
    // mostly measure pages decrypted again.
    sqlite3_exec(db, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // The rows as the program stores them: every column it writes, the payee's and the category's
    // keys, and the seconds that keep the order of a day's bookings.
    sqlite3_stmt* ins = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, Waehrung, Kurs, "
                                     "Empfaenger, EmpfAdressID, Verwendungszweck1bis8, Vorgang, Art, KategorieID1, KategorieID2, KategorieID3, "
                                     "KategorieID4, KategorieID5, Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5, Standort, Status, "
                                     "SplittID, GegenkontoID, MwstSatz, ZAst, SolZ, Stand, changed) VALUES (?1, 1, 'Girokonto', ?2, ?2, ?3, 'EUR', 0.0, "
                                     "?4, ?5, ?6, ?7, ?8, ?9, 0, 0, 0, 0, ?10, 'Keine', 'Keine', 'Keine', 'Keine', 3, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0)",
                                     -1, &ins, nullptr),
                  db);
    const char* p = b.constData();
    const char* ende = p + b.size();
    int id = 0;
    double datum = 0, betrag = 0;
    std::string empf, zweck, kat;
    std::unordered_map<std::string, int> empfIds, katIds;
    std::vector<int> tagesZahl(80000, 0);
    auto datumVon = [](const char* s) {
        const int d = std::atoi(s), m = std::atoi(s + 3), y = std::atoi(s + 6);
        // Days since 30.12.1899 by the civil calendar.
        const int a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
        return double(d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045 - 2415019);
    };
    auto betragVon = [](const char* s, const char* e) {
        std::string t(s, e);
        for (char& c : t)
            if (c == ',')
                c = '.';
        return std::atof(t.c_str());
    };
    auto einfuegen = [&] {
        const int tag = int(datum);
        const double zeit = datum + (++tagesZahl[size_t(tag)]) * 2.0 / 86400.0;
        const int empfId = empfIds.try_emplace(empf, int(empfIds.size()) + 1).first->second;
        int katId = 0;
        const char* katName = "Keine";
        int katLaenge = 5;
        if (!kat.empty()) {
            katId = katIds.try_emplace(kat, int(katIds.size()) + 400).first->second;
            const size_t doppel = kat.find(':');
            katName = kat.data() + (doppel == std::string::npos ? 0 : doppel + 1);
            katLaenge = int(kat.data() + kat.size() - katName);
        }
        sqlite3_bind_int(ins, 1, ++id);
        sqlite3_bind_double(ins, 2, zeit);
        sqlite3_bind_double(ins, 3, betrag);
        sqlite3_bind_text(ins, 4, empf.data(), int(empf.size()), SQLITE_STATIC);
        sqlite3_bind_int(ins, 5, empfId);
        sqlite3_bind_text(ins, 6, zweck.data(), int(zweck.size()), SQLITE_STATIC);
        if (csv)
            sqlite3_bind_null(ins, 7);
        else
            sqlite3_bind_text(ins, 7, betrag < 0 ? "Zahlungsausgang" : "Zahlungseingang", 15, SQLITE_STATIC);
        sqlite3_bind_int(ins, 8, csv ? 9 : 7);
        sqlite3_bind_int(ins, 9, katId);
        sqlite3_bind_text(ins, 10, katName, katLaenge, SQLITE_STATIC);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    };
    while (p < ende) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(ende - p)));
        if (!nl)
            nl = ende;
        if (csv) {
            const char* f[6];
            const char* q = p;
            int n = 0;
            while (n < 6 && q < nl) {
                f[n++] = q;
                const char* s = static_cast<const char*>(std::memchr(q, ';', size_t(nl - q)));
                q = s ? s + 1 : nl;
            }
            if (n == 6 && p[0] >= '0' && p[0] <= '9') {
                datum = datumVon(f[0]);
                betrag = betragVon(f[2], f[3] - 1);
                zweck.assign(f[4], f[5] - 1);
                empf.assign(f[5], nl);
                kat.clear();
                einfuegen();
            }
        } else {
            switch (*p) {
            case 'D': datum = datumVon(p + 1); break;
            case 'T': betrag = betragVon(p + 1, nl); break;
            case 'P': empf.assign(p + 1, nl); break;
            case 'M': zweck.assign(p + 1, nl); break;
            case 'L': kat.assign(p + 1, nl); break;
            case '^': einfuegen(); break;
            default: break;
            }
        }
        p = nl + 1;
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    zeilen = id;
    sqlite3_close(db);
    return double(t.nsecsElapsed()) / 1e6;
}

bool Oeffne(const QString& datei)
{
    if (!OpenDatenbank(datei, QString(), true)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(datei));
        return false;
    }
    return true;
}

QString QifText(int n, int von)
{
    QString qif = QStringLiteral("!Type:Bank\n");
    for (int i = 0; i < n; ++i)
        qif += QStringLiteral("D%1\nT%2\nP%3\nMRechnung %4\nL%5\n^\n").arg(Datum(i, von), Betrag(i), Empf(i)).arg(i).arg(Kat(i));
    return qif;
}

// A file of about the given size, written piece by piece: transactions as banks' exports carry
// them (payee, a purpose of some lines' length, a category), a third of them split in two.
qint64 SchreibeGrosseQif(const QString& datei, qint64 bytes)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write("!Type:Bank\n");
    for (int i = 0; f.size() < bytes; ++i) {
        QString r = QStringLiteral("D%1\nT%2\nP%3\nMRechnung %4 Kundennummer %5 Vertrag %6 Abrechnungszeitraum 01.%7.2024 bis "
                                   "30.%7.2024 Lastschrift SEPA\nL%8\n")
                        .arg(Datum(i, 44000), Betrag(i), Empf(i))
                        .arg(i)
                        .arg(100000 + i % 7919)
                        .arg(i % 977)
                        .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                        .arg(Kat(i));
        if (i % 3 == 0) {
            const qint64 c = Cents(i), teil = c / 2;
            auto b = [](qint64 x) {
                const qint64 a = x < 0 ? -x : x;
                return QStringLiteral("%1%2,%3").arg(x < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
            };
            r += QStringLiteral("S%1\nEErster Teil\n$%2\nS%3\nEZweiter Teil\n$%4\n").arg(Kat(i + 1), b(teil), Kat(i + 2), b(c - teil));
        }
        r += QStringLiteral("^\n");
        f.write(r.toUtf8());
    }
    return f.size();
}

qint64 SchreibeGrosseCsv(const QString& datei, qint64 bytes)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write("Buchungsdatum;Wertstellungsdatum;Betrag;Währung;Verwendungszweck;Empfänger\n");
    for (int i = 0; f.size() < bytes; ++i)
        f.write(QStringLiteral("%1;%1;%2;EUR;Rechnung %3 Kundennummer %4;%5\n").arg(Datum(i, 44000), Betrag(i)).arg(i).arg(100000 + i % 7919).arg(Empf(i)).toUtf8());
    return f.size();
}

// In a fresh process: what an import of the file into account 1 adds to the resident memory at its
// peak (a CSV file as the table page takes it: read, named, checked and booked).
int SpeicherKind(const QString& datei, const QString& quelle)
{
    entities::RegisterGlobalDzoFactories();
    if (!OpenDatenbank(datei, QString(), true))
        return 1;
    const long vorher = bench::StatusKb("VmRSS:");
    if (quelle.endsWith(QLatin1String(".csv"))) {
        THTMLTable tab;
        tab.LoadCsvFile(quelle);
        tab.DeleteRow(0);
        const char* namen[] = {"Buchungsdatum", "Wertstellungsdatum", "Betrag", "Währung", "Verwendungszweck", "Empfängername"};
        for (int c = 0; c < 6; ++c)
            tab.SetName(c, QString::fromUtf8(namen[c]), c < 2 ? 2 : c == 2 ? 1 : 0);
        if (!TCsvBuchung::Pruefe(tab, false).isEmpty() || !TCsvBuchung::Buche(tab, 1, Quelle::CsvDatei).Erfolg())
            return 1;
    } else {
        TImportWriteQIF imp(quelle);
        imp.SetKontoID(1);
        imp.SetKontoname(QStringLiteral("Girokonto"));
        imp.SetKategorieModus(QifKategorieModus::Erweitern);
        if (imp.Import() != 0)
            return 1;
    }
    std::printf("%ld\n", bench::StatusKb("VmHWM:") - vorher);
    CloseDatenbank();
    return 0;
}

double SpitzeMb(const QString& datei, const QString& qif)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--speicher"), datei, qif});
    if (!p.waitForFinished(1800000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return p.readAllStandardOutput().trimmed().toLong() / 1024.0;
}

int Gebucht()
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1"));
    q->Open();
    return q->GetDataSet()->Field(0).AsInteger();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--speicher")
        return SpeicherKind(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    test::TempHome home;
    QTemporaryDir dir;
    entities::RegisterGlobalDzoFactories();
    // "--leer <file>": only the empty data file with its account, for measuring one import by hand.
    const QString leer = argc == 3 && QByteArray(argv[1]) == "--leer" ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("leer.pxd"));
    if (!CreateDatenbank(leer, QString()) || !Oeffne(leer))
        return 1;
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, Kontostand) "
                                     "VALUES (1, 'Girokonto', 101, 'EUR', 0, 0)"));
        q->ExecSql();
    }
    CloseDatenbank();
    if (argc == 3)
        return 0;
    const QString qif = QifText(kAnzahl, 38000);
    QString csv = QStringLiteral("Buchungsdatum;Wertstellungsdatum;Betrag;Währung;Verwendungszweck;Empfänger\n");
    for (int i = 0; i < kAnzahl; ++i)
        csv += QStringLiteral("%1;%1;%2;EUR;Rechnung %3;%4\n").arg(Datum(i), Betrag(i)).arg(i).arg(Empf(i));
    const QString qifDatei = dir.filePath(QStringLiteral("umsatz.qif")), csvDatei = dir.filePath(QStringLiteral("umsatz.csv"));
    Schreibe(qifDatei, qif);
    Schreibe(csvDatei, csv);
    auto kopie = [&](const char* name) {
        const QString z = dir.filePath(QLatin1String(name));
        QFile::copy(leer, z);
        return z;
    };

    int fehler = 0;
    // QIF through the importer.
    const QString a = kopie("qif.pxd");
    if (!Oeffne(a))
        return 1;
    QElapsedTimer t;
    t.start();
    TImportWriteQIF imp(qifDatei);
    imp.SetKontoID(1);
    imp.SetKontoname(QStringLiteral("Girokonto"));
    imp.SetKategorieModus(QifKategorieModus::Erweitern);
    const int rc = imp.Import();
    const double qifMs = double(t.nsecsElapsed()) / 1e6;
    const int qifZeilen = Gebucht();
    CloseDatenbank();
    if (rc != 0 || qifZeilen != kAnzahl) {
        std::fprintf(stderr, "ERROR OCCURRED: QIF import rc %d, %d bookings (%s)\n", rc, qifZeilen, qPrintable(imp.Fehler()));
        fehler = 1;
    }
    // CSV through the table and the booking step.
    const QString b = kopie("csv.pxd");
    if (!Oeffne(b))
        return 1;
    t.restart();
    THTMLTable tab;
    tab.LoadCsvFile(csvDatei);
    tab.DeleteRow(0);
    const char* namen[] = {"Buchungsdatum", "Wertstellungsdatum", "Betrag", "Währung", "Verwendungszweck", "Empfängername"};
    for (int c = 0; c < 6; ++c)
        tab.SetName(c, QString::fromUtf8(namen[c]), c < 2 ? 2 : c == 2 ? 1 : 0);
    const bool ok = TCsvBuchung::Pruefe(tab, false).isEmpty();
    const TImportErgebnis e = ok ? TCsvBuchung::Buche(tab, 1, Quelle::CsvDatei) : TImportErgebnis{};
    const double csvMs = double(t.nsecsElapsed()) / 1e6;
    const int csvZeilen = Gebucht();
    CloseDatenbank();
    if (!ok || !e.Erfolg() || csvZeilen != kAnzahl) {
        std::fprintf(stderr, "ERROR OCCURRED: CSV import, %d bookings\n", csvZeilen);
        fehler = 1;
    }
    int zeilenQ = 0, zeilenC = 0;
    const double bodenQ = Boden(kopie("bodenq.pxd"), qifDatei, false, zeilenQ);
    const double bodenC = Boden(kopie("bodenc.pxd"), csvDatei, true, zeilenC);
    // Memory: a file and one twice its size into an empty data file, and the first one into the data
    // file that holds the 100,000 bookings imported above, each in a process of its own; its days
    // follow those of the bookings already there.
    const int n = bench::Size(20000, 100);
    const QString klein = dir.filePath(QStringLiteral("klein.qif")), doppelt = dir.filePath(QStringLiteral("doppelt.qif"));
    Schreibe(klein, QifText(n, 40000));
    Schreibe(doppelt, QifText(2 * n, 40000));
    const double leerMb = SpitzeMb(kopie("speicher1.pxd"), klein), doppeltMb = SpitzeMb(kopie("speicher2.pxd"), doppelt);
    const QString gross = dir.filePath(QStringLiteral("speicher3.pxd"));
    QFile::copy(a, gross);
    const double grossMb = SpitzeMb(gross, klein);
    if (leerMb < 0 || doppeltMb < 0 || grossMb < 0) {
        std::fprintf(stderr, "ERROR OCCURRED: a memory run failed\n");
        fehler = 1;
    }
    std::printf("QIF import of %d transactions: %.0f ms; C floor %.0f ms (%d rows); ratio %.2f (under 2 s, within 3x)\n", kAnzahl, qifMs, bodenQ, zeilenQ,
                qifMs / bodenQ);
    std::printf("CSV import of %d transactions: %.0f ms; C floor %.0f ms (%d rows); ratio %.2f (under 2 s, within 3x)\n", kAnzahl, csvMs, bodenC, zeilenC,
                csvMs / bodenC);
    std::printf("Import memory at its peak: %d transactions (%.1f MB of QIF) into an empty data file +%.1f MB, %d transactions +%.1f MB "
                "(%.2fx for twice the file); the %d into the data file of %d bookings (%.0f MB) +%.1f MB (%.2fx of the empty file's)\n",
                n, QFileInfo(klein).size() / 1048576.0, leerMb, 2 * n, doppeltMb, leerMb > 0 ? doppeltMb / leerMb : 0.0, n, kAnzahl,
                QFileInfo(gross).size() / 1048576.0, grossMb, leerMb > 0 ? grossMb / leerMb : 0.0);
    // A bank's file of 100 MB (QIF) and 60 MB (CSV) into an empty data file: the peak beside the
    // file's size, within three times the file.
    const QString grossQif = dir.filePath(QStringLiteral("gross.qif")), grossCsv = dir.filePath(QStringLiteral("gross.csv"));
    const qint64 qifBytes = SchreibeGrosseQif(grossQif, bench::Smoke() ? 20000 : qint64(100) << 20);
    const qint64 csvBytes = SchreibeGrosseCsv(grossCsv, bench::Smoke() ? 12000 : qint64(60) << 20);
    QElapsedTimer tq;
    tq.start();
    const double qifMb = SpitzeMb(kopie("speicher4.pxd"), grossQif);
    const double qifS = double(tq.elapsed()) / 1000.0;
    tq.restart();
    const double csvMb = SpitzeMb(kopie("speicher5.pxd"), grossCsv);
    const double csvS = double(tq.elapsed()) / 1000.0;
    if (qifMb < 0 || csvMb < 0) {
        std::fprintf(stderr, "ERROR OCCURRED: a large import failed\n");
        fehler = 1;
    }
    const double qifDateiMb = qifBytes / 1048576.0, csvDateiMb = csvBytes / 1048576.0;
    std::printf("QIF file of %.1f MB: import peak +%.1f MB, %.2fx the file (within 3x), %.1f s\n", qifDateiMb, qifMb, qifMb / qifDateiMb, qifS);
    std::printf("CSV file of %.1f MB: import peak +%.1f MB, %.2fx the file (within 3x), %.1f s\n", csvDateiMb, csvMb, csvMb / csvDateiMb, csvS);
    return fehler;
}
