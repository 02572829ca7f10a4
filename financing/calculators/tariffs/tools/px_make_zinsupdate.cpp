// Writes the tariff update the program ships: "daten/RAZ/raz.ini" and the archive it names below the
// given folder, which the default update address "file:zinsupdate" reads as a server's folder.
// The archive carries the mortgage offers of the installed conditions file at the rates of the
// update day and one lender more, zipped with the configured archive password.
#include "base/GuiParams.h"
#include "data/financing/uFinanzDb.h"
#include "data/financing/uZinskonditionen.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>

using px::data::financing::TFinanzDb;

namespace {

// Written both into column F0-8 of every exported row and into the dates of raz.ini, so offers and
// info file agree. Both readers parse it as "d.M.yyyy".
const char* const kUpdateDatum = "15.12.2026";

// Adds aufschlag, in percentage points, to the nominal and effective rates and leaves the payout
// at p * 24 + 8 as it is. The block comes by value, so the caller's bytes stay unchanged.
QByteArray NeueKonditionen(QByteArray block, double aufschlag)
{
    // Four periods of 24 bytes make 96, the last double starting at 88. A shorter block, such as
    // that of an empty cell, is returned unchanged.
    if (block.size() < 96)
        return block;
    // Nominal and effective rate of 5, 10, 15 years fixed and of the variable rate.
    for (int p = 0; p < 4; ++p)
        for (int off : {p * 24, p * 24 + 16})
            qToLittleEndian<double>(qFromLittleEndian<double>(block.constData() + off) + aufschlag, block.data() + off);
    return block;
}

void Schreibe(const QString& file, const QByteArray& data)
{
    QSaveFile f(file);
    // commit() puts the file in place only after all bytes are written; any failure before it
    // leaves an existing file of that name as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw std::runtime_error(("cannot write " + file).toStdString());
}

void Erzeuge(const QString& ausgabe)
{
    // Declared outside the block of db, so the database object is gone before the folder is
    // deleted.
    QTemporaryDir tmp;
    const QString hypo = tmp.filePath(QStringLiteral("hypo.raz"));
    {
        TFinanzDb db;
        db.Open(tmp.filePath(QStringLiteral("konditionen.pxv")), QString());
        px::data::financing::CreateZinskonditionen(db);
        QStringList cols;
        // The counter column is left out: the import assigns its own and matches the rest by name.
        for (const QString& c : db.Columns(QStringLiteral("HypoTarife")))
            if (c.compare(QLatin1String("Index"), Qt::CaseInsensitive) != 0)
                cols << QLatin1Char('[') + c + QLatin1Char(']');
        const QString list = cols.join(QStringLiteral(", "));
        db.Exec(QStringLiteral("ATTACH DATABASE ? AS raz KEY ?"), {hypo, QString()});
        // The rows get rowids from 1 upwards in Index order, which the statements below rely on.
        // The import looks for the table name Tisch0.
        db.Exec(QStringLiteral("CREATE TABLE raz.Tisch0 AS SELECT %1 FROM HypoTarife ORDER BY [Index]").arg(list));
        // The extra lender starts as a copy of the first row, so it has a full conditions block.
        // Its rowid is the highest, and the UPDATE finds it by that.
        db.Exec(QStringLiteral("INSERT INTO raz.Tisch0 (%1) SELECT %1 FROM raz.Tisch0 WHERE rowid = 1").arg(list));
        db.Exec(QStringLiteral("UPDATE raz.Tisch0 SET [F0-1] = ?, [F0-3] = ?, [F0-4] = ?, [F0-5] = ?, [F0-6] = ? WHERE rowid = "
                               "(SELECT MAX(rowid) FROM raz.Tisch0)"),
                {QStringLiteral("Ostsee Baufinanz"), QStringLiteral("0381 440000"), QStringLiteral("0381 440009"),
                 QStringLiteral("baufinanzierung@ostsee.example"), QStringLiteral("www.ostsee.example")});
        int nr = 0;
        for (const QVariantList& r : db.Rows(QStringLiteral("SELECT rowid, [F0-7] FROM raz.Tisch0 ORDER BY rowid"))) {
            // Cycles through -0.04, 0.01 and 0.06 by row: rows 0 and 3 get -0.04, row 1 gets 0.01,
            // row 2 gets 0.06.
            const double aufschlag = 0.05 * (nr++ % 3) - 0.04;
            db.Exec(QStringLiteral("UPDATE raz.Tisch0 SET [F0-7] = ?, [F0-8] = ? WHERE rowid = ?"),
                    {NeueKonditionen(r.value(1).toByteArray(), aufschlag), QString::fromLatin1(kUpdateDatum), r.value(0)});
        }
        // Must be read before raz is detached; it becomes both provider counts in raz.ini.
        const int anzahl = db.Value(QStringLiteral("SELECT COUNT(*) FROM raz.Tisch0")).toInt();
        // Detaching and closing come before zip runs, so that it packs a finished file.
        db.Exec(QStringLiteral("DETACH DATABASE raz"));
        db.Close();

        const QString ziel = QDir(ausgabe).filePath(QStringLiteral("daten/RAZ"));
        if (!QDir().mkpath(ziel))
            throw std::runtime_error("cannot create the output folder");
        const QString archiv = tmp.filePath(QStringLiteral("raz.zip"));
        // -j drops the folder from the entry name. The import refuses an archive whose entries are
        // not plain table file names.
        QStringList args{QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-X")};
        // The import reads its password under the same key, so both sides must be configured
        // alike.
        const QString kennwort = px::ObjGUI().GetValue(QStringLiteral("ZinsUpdateKennwort"), QString());
        if (!kennwort.isEmpty())
            args << QStringLiteral("-P") << kennwort;
        args << archiv << hypo;
        // execute() gives a negative value when zip cannot be started or crashes, so this test
        // covers a missing program too.
        if (QProcess::execute(QStringLiteral("zip"), args) != 0)
            throw std::runtime_error("zip failed");
        QFile a(archiv);
        if (!a.open(QIODevice::ReadOnly))
            throw std::runtime_error("no archive");
        const QByteArray bytes = a.readAll();
        // The archive goes first: if writing it fails, raz.ini is not touched. The checksum is
        // taken from the very bytes written here.
        Schreibe(QDir(ziel).filePath(QStringLiteral("raz.zip")), bytes);
        const QString sha = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        // The first arg call fills %1 and %2, the second puts the count into both %3. LVDatum and
        // BSVDatum are left out because the reader falls back to UpdateDatum.
        Schreibe(QDir(ziel).filePath(QStringLiteral("raz.ini")),
                 QStringLiteral("[Zinskonditionen]\r\nUpdate=raz.zip\r\nUpdateDatum=%1\r\nUpdateSHA256=%2\r\nHypoAnbieter=%3\r\nHypoInfo=%3\r\n"
                                "HypoDatum=%1\r\nLVAnbieter=0\r\nLVInfo=0\r\nBSVAnbieter=0\r\nBSVInfo=0\r\n")
                     .arg(QString::fromLatin1(kUpdateDatum), sha)
                     .arg(anzahl)
                     .toLatin1());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: px_make_zinsupdate <output folder>\n");
        return 2;
    }
    try {
        // Has to precede Erzeuge, which reads the password through ObjGUI().
        px::createObjGUI();
        Erzeuge(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "px_make_zinsupdate: %s\n", e.what());
        return 1;
    }
    return 0;
}
