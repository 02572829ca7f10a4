/*
 * Builds a reproducible household file: it generates QIF text for three accounts, imports it into
 * a new database and notes the resulting figures in a small text file beside it. A later call with
 * the same size on the same day finds both files and returns the noted figures without building.
 * All content follows from the slot number and today's date, with no randomness. The import and
 * the queries work on GlobalDatabase, which is open only during the build and closed again before
 * the function returns.
 */
#include "shell/startpage/bench/ImportDatei.h"

#include "entities/accounts/uDzoKontoIntern.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/settings/uObjUser.h"
#include "entities/uEntities.h"
#include "exchange/qif/uImportWriteQIF.h"
#include "testsupport/BenchSize.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace px::bench {

namespace {

struct TKonto {
    int id, typ;
    const char* name;
};
// The position here is also the index into the QIF texts. The names must match the bracketed
// account names in the transfers below.
constexpr TKonto kKonten[3] = {{1, KontoTyp::Girokonto, "Girokonto"}, {2, KontoTyp::Kreditkarte, "Kreditkarte"},
                               {3, KontoTyp::Sparbuch, "Sparbuch"}};

// Cents to a decimal comma: -12305 gives "-123,05". The sign is written separately because -5 /
// 100 is 0 and would lose the minus; this way it gives "-0,05".
QByteArray Betrag(qint64 c)
{
    const qint64 a = c < 0 ? -c : c;
    return (c < 0 ? QByteArray("-") : QByteArray()) + QByteArray::number(a / 100) + ',' + QByteArray::number(a % 100).rightJustified(2, '0');
}

void Schreibe(const QString& pfad, const QByteArray& text)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        throw std::runtime_error("cannot write " + pfad.toStdString());
}

// Reads the first field of the first row, so the query has to return one, as a Count(*) does.
qint64 Zahl(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    return q->GetDataSet()->Field(0).Value().toLongLong();
}

} // namespace

int ImportBuchungen(int full, int smoke)
{
    const int n = qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN");
    // An unset or non-numeric variable reads as 0 and falls back to the size for this run, as does
    // a negative one.
    return n > 0 ? n : Size(full, smoke);
}

TImportDatei ImportDatei(const QString& ordner, int buchungen)
{
    const QDate heute = dateFromDayNumber(std::floor(todayDayNumber()));
    TImportDatei out;
    // The day is part of the name because the bookings run up to today; a file made on another day
    // would have the wrong span.
    out.datei = QDir(ordner).filePath(QStringLiteral("import-%1-%2.pxd").arg(buchungen).arg(heute.toString(QStringLiteral("yyyyMMdd"))));
    const QString angaben = out.datei + QStringLiteral(".txt");
    if (QFileInfo::exists(out.datei) && QFileInfo::exists(angaben)) {
        QFile f(angaben);
        if (f.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> w = f.readAll().trimmed().split(' ');
            // Notes without exactly three fields are not used, and the file is built anew.
            if (w.size() == 3) {
                out.buchungen = w[0].toInt();
                out.diesesJahr = w[1].toInt();
                out.summeCent = w[2].toLongLong();
                return out;
            }
        }
    }
    QFile::remove(out.datei);
    QFile::remove(angaben);

    // Slots spread evenly over the eight years, each year the same number; a slot is one booking,
    // a split of three rows (head and two parts) or a transfer of two rows (one on each side).
    const int plaetze = int(std::llround(buchungen * 50.0 / 61.0)) + 1;
    QByteArray qif[3];
    for (QByteArray& q : qif) {
        q.reserve(qsizetype(buchungen) * 40);
        q += "!Type:Bank\n";
    }
    int zeilen = 0;
    // Fifty slots give 61 rows: one transfer of 2, five splits of 3 and 44 single bookings. 300
    // bookings therefore get 247 slots. A slot is never cut short, so zeilen can pass the target
    // by up to two.
    for (int i = 0; i < plaetze && zeilen < buchungen; ++i) {
        const qint64 jahrNr = qint64(i) * 8 / plaetze;
        const int jahr = heute.year() - 7 + int(jahrNr);
        // The first slot of a year is its share rounded up: with 247 slots, year 1 starts at slot
        // 31 and year 2 at 62, which makes 31 slots for year 1.
        const qint64 erster = (jahrNr * plaetze + 7) / 8, jeJahr = ((jahrNr + 1) * plaetze + 7) / 8 - erster;
        // The current year ends today, so no booking lies in the future and this year's slots
        // stand closer together.
        const QDate anfang(jahr, 1, 1), ende = jahr == heute.year() ? heute : QDate(jahr, 12, 31);
        // i - erster stays below jeJahr, so the day never passes the end. With 31 slots in 365
        // days the second falls 11 days after January 1, the last 353 days after.
        const QDate tag = anfang.addDays((anfang.daysTo(ende) + 1) * (i - erster) / std::max<qint64>(1, jeJahr));
        const QByteArray datum = tag.toString(QStringLiteral("dd.MM.yyyy")).toLatin1();
        const int r = i % 20;
        // Of twenty slots, 12 go to the current account, 5 to the credit card and 3 to the savings
        // account; transfers are handled apart.
        const int k = r < 12 ? 0 : r < 17 ? 1 : 2;
        if (i % 50 == 0) {
            // A transfer from the current account to the savings account, both sides in the files.
            const qint64 c = 5000 + (i % 7) * 1000;
            qif[0] += "D" + datum + "\nT" + Betrag(-c) + "\nPUmbuchung\nMSparen " + QByteArray::number(i) + "\nL[Sparbuch]\n^\n";
            qif[2] += "D" + datum + "\nT" + Betrag(c) + "\nPUmbuchung\nMSparen " + QByteArray::number(i) + "\nL[Girokonto]\n^\n";
            // The two sides cancel out, so summeCent stays as it is. Slot 50 moves 6000 cents:
            // "-60,00" here and "60,00" there.
            zeilen += 2;
            if (tag.year() == heute.year())
                out.diesesJahr += 2;
            continue;
        }
        const bool eingang = i % 9 == 0;
        // Income runs from 200,00 to 1999,99, spending from 1,00 to 150,99. Slot 1 gives -8019
        // cents, slot 9 gives 91271. The factor is 64-bit because the product passes the int range
        // at a million bookings.
        const qint64 c = eingang ? 20000 + (i * 7919LL) % 180000 : -(100 + (i * 7919LL) % 15000);
        // Only the head's amount is added, since the parts of a split repeat it.
        out.summeCent += c;
        QByteArray& q = qif[k];
        q += "D" + datum + "\nT" + Betrag(c) + "\nPEmpfänger " + QByteArray::number(i % 500) + "\nMRechnung " + QByteArray::number(i) +
             "\nLHaupt " + QByteArray::number(i % 12) + ":Unter " + QByteArray::number(i % 30) + "\n";
        int teile = 0;
        if (i % 10 == 3) {
            // The second part takes the remainder, so rounding can't break the sum: slot 3 splits
            // -8857 into -2952 and -5905.
            const qint64 teil = c / 3;
            q += "SHaupt " + QByteArray::number((i + 1) % 12) + ":Unter " + QByteArray::number((i + 1) % 30) + "\nEErster Teil\n$" + Betrag(teil) +
                 "\nSHaupt " + QByteArray::number((i + 2) % 12) + ":Unter " + QByteArray::number((i + 2) % 30) + "\nEZweiter Teil\n$" +
                 Betrag(c - teil) + "\n";
            teile = 2;
        }
        q += "^\n";
        zeilen += 1 + teile;
        if (tag.year() == heute.year())
            out.diesesJahr += 1 + teile;
    }

    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(out.datei, QString()) || !OpenDatenbank(out.datei, QString(), true))
        throw std::runtime_error("cannot create " + out.datei.toStdString());
    {
        // The block releases the query object before the import starts.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        for (const TKonto& k : kKonten) {
            q->SetSqlText(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, KontoWaehrung) "
                                         "VALUES (%1, '%2', %3, 0, 'EUR')")
                              .arg(k.id)
                              .arg(QString::fromLatin1(k.name))
                              .arg(k.typ));
            // The accounts exist with fixed ids before the first import, so a transfer can name an
            // account whose own text comes later.
            q->ExecSql();
        }
    }
    ObjUser().Laden();
    ObjUser().SetSaldoBerechnung(true);
    ObjUser().Speichern();
    for (int k = 0; k < 3; ++k) {
        const QString quelle = out.datei + QStringLiteral(".%1.qif").arg(k + 1);
        Schreibe(quelle, qif[k]);
        // Frees the text before the import; at a million bookings each buffer reserves 40 MB.
        qif[k] = QByteArray();
        exchange::TImportWriteQIF imp(quelle);
        imp.SetKontoID(kKonten[k].id);
        imp.SetKontoname(QString::fromLatin1(kKonten[k].name));
        imp.SetKategorieModus(exchange::QifKategorieModus::Erweitern);
        const int rc = imp.Import();
        // Removed before the result is checked, so a failed import leaves no QIF file behind.
        QFile::remove(quelle);
        if (rc != 0) {
            // Closed before throwing, so the caller isn't left with an open global database. As
            // the notes are still unwritten, the next call starts over.
            CloseDatenbank();
            throw std::runtime_error("QIF import failed: " + imp.Fehler().toStdString());
        }
    }
    // The number of rows really stored, not the planned count, is what callers get.
    out.buchungen = int(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung")));
    CloseDatenbank();
    // Written last, so its presence marks a finished file. The order of the three figures must
    // match the reading above.
    Schreibe(angaben, QByteArray::number(out.buchungen) + ' ' + QByteArray::number(out.diesesJahr) + ' ' + QByteArray::number(out.summeCent));
    return out;
}

} // namespace px::bench
