// Importing a quick-entry transfer file of 1,000 records (200 documents with an embedded 100 KB
// file) into the holding tables, beside the raw SQLCipher inserts of the same rows plus writing
// the same files, once as plain writes and once made durable as the import must make them (the
// transfer file gives up its copy of each document afterwards).
#define SQLITE_HAS_CODEC 1
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "documents/quickentry/uSchnellerfassung.h"
#include "entities/quickentry/uDzoBSE.h"
#include "entities/uEntities.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace px;
using namespace px::documents;

namespace {

// A fifth of the records are documents and the rest bookings: 1000 records give 800 bookings and
// 200 documents, 10 give 8 and 2.
const int kSaetze = bench::Size(1000, 10), kDokumente = kSaetze / 5, kDateiBytes = bench::Size(100 * 1024, 2048);

// Fills the file with a repeatable pattern that shifts with i, so the import and the raw floor
// write the same bytes. For i = 2 the byte at k = 10 is (310 + 2) & 0xff = 56.
QByteArray Inhalt(int i)
{
    QByteArray b(kDateiBytes, '\0');
    for (int k = 0; k < b.size(); ++k)
        b[k] = char((k * 31 + i) & 0xff);
    return b;
}

// Builds the transfer file in memory, bookings before documents. The amounts use a decimal comma
// and repeat after 90 records: i = 0 gives -1,50, i = 89 gives -90,50 and i = 90 gives -1,50
// again. Base64 turns a file of 102,400 bytes into 136,536 characters, so 200 documents come to
// about 27 MB of text.
QByteArray Transferdatei()
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Schnellerfassung><Belege>";
    for (int i = 0; i < kSaetze - kDokumente; ++i)
        x += "<Datensatz><KontoID>1</KontoID><Betrag>-" + QByteArray::number(i % 90 + 1) + ",50</Betrag><Datum>14.03.2024</Datum>"
             "<Verwendung>Einkauf " + QByteArray::number(i) + "</Verwendung></Datensatz>";
    x += "</Belege><Dokumente>";
    for (int i = 0; i < kDokumente; ++i)
        x += "<Datensatz><Name>Quittung " + QByteArray::number(i) + "</Name><Original>False</Original><DateiExt>.jpg</DateiExt><Datei>" +
             Inhalt(i).toBase64() + "</Datei></Datensatz>";
    return x + "</Dokumente></Schnellerfassung>";
}

// Needs GlobalDatabase open. Removing the folder along with the rows lets the file count in main
// start at zero. The table name goes in by arg() because SQL cannot bind an identifier as a
// parameter.
void Leeren(const QString& ordner)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    for (const char* t : {"BSE_Buchung", "BSE_Dokument"}) {
        q->SetSqlText(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        q->ExecSql();
    }
    QDir(ordner).removeRecursively();
}

// Does the work of Leeren over a connection of its own, since the global database is closed
// between the two floor runs.
void RohLeeren(const QString& datei, const QString& ordner)
{
    sqlite3* db = bench::OeffneRoh(datei);
    bench::Pruefe(sqlite3_exec(db, "DELETE FROM BSE_Buchung; DELETE FROM BSE_Dokument", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    QDir(ordner).removeRecursively();
}

void Sichern(const QString& ordner)
{
    // syncfs flushes the whole file system that holds the folder, so one call covers all the
    // files; it needs an open descriptor, for which the directory serves. The result is kept in ok
    // so that the descriptor is closed before the exception leaves.
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::syncfs(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        throw std::runtime_error("cannot sync the files");
}

// The floor: the same rows by prepared inserts in one transaction, the same files written, with
// one sync of their file system before the commit when durable.
double Roh(const QString& datei, const QString& ordner, bool durable)
{
    sqlite3* db = bench::OeffneRoh(datei);
    // The contents are generated before the clock starts, so the floor measures writing and not
    // the pattern loop.
    QList<QByteArray> inhalte;
    for (int i = 0; i < kDokumente; ++i)
        inhalte << Inhalt(i);
    const double ms = bench::Bestzeit(1, [&] {
        bench::Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, "INSERT INTO BSE_Buchung (KontoID, Betrag, Datum, Verwendung) VALUES (1, ?, 45365, ?)", -1, &st, nullptr), db);
        for (int i = 0; i < kSaetze - kDokumente; ++i) {
            // Matches the amounts of the transfer file: i = 0 binds -1.5 and i = 89 binds -90.5.
            sqlite3_bind_double(st, 1, -(i % 90 + 1.5));
            const QByteArray v = "Einkauf " + QByteArray::number(i);
            // SQLITE_TRANSIENT makes SQLite copy the text, because a binding outlives
            // sqlite3_reset while v ends with the loop pass.
            sqlite3_bind_text(st, 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            bench::Pruefe(sqlite3_step(st), db);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        bench::Pruefe(sqlite3_prepare_v2(db, "INSERT INTO BSE_Dokument (Name, Original, DateiExt) VALUES (?, 0, '.jpg')", -1, &st, nullptr), db);
        QDir().mkpath(ordner);
        for (int i = 0; i < kDokumente; ++i) {
            const QByteArray v = "Quittung " + QByteArray::number(i);
            sqlite3_bind_text(st, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            bench::Pruefe(sqlite3_step(st), db);
            sqlite3_reset(st);
            // The file name is made from the row id, so the row must be inserted first. f closes
            // at the end of the pass, which hands Qt's buffered bytes to the system before Sichern
            // runs.
            QFile f(QDir(ordner).filePath(BseDateiName(int(sqlite3_last_insert_rowid(db)), QStringLiteral(".jpg"))));
            if (!f.open(QIODevice::WriteOnly) || f.write(inhalte[i]) != inhalte[i].size())
                throw std::runtime_error("cannot write a file");
        }
        sqlite3_finalize(st);
        // Syncing ahead of COMMIT means that no committed row refers to a file that is not yet on
        // disk.
        if (durable)
            Sichern(ordner);
        bench::Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    });
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    entities::RegisterGlobalDzoFactories();
    const QString datei = dir.filePath(QStringLiteral("schnell.pxd"));
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true)) {
        px::bench::DruckIn(stderr, "cannot create the data file\n");
        return 1;
    }
    const QString transfer = dir.filePath(QStringLiteral("transfer.xml"));
    const QString ordner = dir.filePath(QStringLiteral("dokumente"));
    const QByteArray bytes = Transferdatei();
    const int runden = bench::Size(5, 1);
    double best = 1e18, roh = 1e18, rohDurable = 1e18;
    for (int r = 0; r < runden; ++r) {
        Leeren(ordner);
        // Written afresh in each round, because an import takes the documents out of it.
        QFile f(transfer);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
        f.close();
        QString fehler;
        int n = 0;
        best = std::min(best, bench::Bestzeit(1, [&] { n = BSE_DatenEinlesen(GlobalDatabase, transfer, ordner, fehler); }));
        // A time is worthless if records were lost, so a wrong record or file count ends the
        // program with an error.
        if (n != kSaetze || QDir(ordner).entryList(QDir::Files).size() != kDokumente) {
            px::bench::DruckIn(stderr, "the import took %d of %d records: %s\n", n, kSaetze, qPrintable(fehler));
            return 1;
        }
        Leeren(ordner);
        // The floor runs reach the same file through their own handle, so the global database is
        // closed for them and opened again for the next round's Leeren.
        CloseDatenbank();
        roh = std::min(roh, Roh(datei, ordner, false));
        RohLeeren(datei, ordner);
        rohDurable = std::min(rohDurable, Roh(datei, ordner, true));
        if (!OpenDatenbank(datei, QString(), true))
            return 1;
    }
    Leeren(ordner);
    TTransferDaten daten;
    QString fehler;
    const double lesen = bench::Bestzeit(runden, [&] { TransferLesen(bytes, daten, fehler); });
    px::bench::Druck("of which parsing the transfer file alone: %.1f ms\n", lesen);
    px::bench::Druck("quick-entry import of %d records (%d with embedded %d KB files): %.1f ms\n", kSaetze, kDokumente, kDateiBytes / 1024, best);
    px::bench::Druck("floor: raw inserts plus the files written: %.1f ms, ratio %.2f\n", roh, best / roh);
    px::bench::Druck("floor: raw inserts plus the files made durable: %.1f ms, ratio %.2f (aim: within 3x)\n", rohDurable, best / rohDurable);
    CloseDatenbank();
    ziele.Verhaeltnis("quick-entry import of " + std::to_string(kSaetze) + " records (durable floor)", best, rohDurable, 3);
    return ziele.Ende();
}
