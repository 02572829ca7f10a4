#include "entities/bookings/uBuchungMonatSumme.h"
#include "entities/bookings/uBuchungSuche.h"
#include "entities/bookings/uEinnahmeAusgabe.h"

#include "base/ExceptionLog.h"
#include "base/NumberDate.h"
#include "data/sql/uVXSqlBDE.h"
#include "data/sql/uVXTransaction.h"
#include "data/sql/uVXVorCommit.h"
#include "data/sql/uVXZeilenProtokoll.h"
#include "entities/uDzoSql.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <memory>

namespace px::entities {

namespace {

// The first day of the month of a day number, as a day number (day 0 = Julian day 2415018.5).
QString Monat(const QString& v) { return QStringLiteral("CAST(julianday(strftime('%Y-%m-01', %1 + 2415018.5)) - 2415018.5 AS INTEGER)").arg(v); }
QString Vorzeichen(const QString& v) { return QStringLiteral("(CASE WHEN %1 > 0 THEN 1 WHEN %1 < 0 THEN -1 ELSE 0 END)").arg(v); }
QString Cent(const QString& v) { return QStringLiteral("CAST(Round(%1 * 100) AS INTEGER)").arg(v); }
// The kind of a booking that is a balance rather than income or expense, 0 for any other: the sums
// keep them apart by it.
QString Ausser(const QString& x) { return QStringLiteral("(CASE WHEN IFNULL(%1.Art, 0) IN %2 THEN %1.Art ELSE 0 END)").arg(x, SaldoArtenSql()); }

// Every column the sums are kept by is there.
QString Vollstaendig(const QString& x)
{
    return QStringLiteral("%1.KontoID IS NOT NULL AND %1.Valuta IS NOT NULL AND %1.KategorieID1 IS NOT NULL AND %1.Kategorie1 IS NOT NULL AND "
                          "%1.Standort IS NOT NULL AND %1.SplittID IS NOT NULL AND %1.BetragEUR IS NOT NULL")
        .arg(x);
}

// The key columns of a sum; the text compares byte for byte, so no collation of the program is needed
// by whoever writes bookings.
QString Schluessel(const QString& x)
{
    return QStringLiteral("KontoID = %1.KontoID AND Monat = %2 AND KategorieID1 = %1.KategorieID1 AND Kategorie1 = %1.Kategorie1 COLLATE BINARY AND "
                          "Standort = %1.Standort AND Teil = (%1.SplittID <> 0) AND Vorzeichen = %3 AND ArtAusser = %4")
        .arg(x, Monat(x + QStringLiteral(".Valuta")), Vorzeichen(x + QStringLiteral(".BetragEUR")), Ausser(x));
}

QString Dazu(const QString& x)
{
    return QStringLiteral("INSERT OR IGNORE INTO BuchungMonatSumme (KontoID, Monat, KategorieID1, Kategorie1, Standort, Teil, Vorzeichen, ArtAusser, "
                          "Betrag, Anzahl, MinValuta) VALUES (%1.KontoID, %2, %1.KategorieID1, %1.Kategorie1, %1.Standort, %1.SplittID <> 0, %3, %6, "
                          "0, 0, %1.Valuta); UPDATE BuchungMonatSumme SET Betrag = Betrag + %4, Anzahl = Anzahl + 1, MinValuta = CASE WHEN "
                          "MinValuta IS NULL OR MinValuta <= %1.Valuta THEN MinValuta ELSE %1.Valuta END WHERE %5;")
        .arg(x, Monat(x + QStringLiteral(".Valuta")), Vorzeichen(x + QStringLiteral(".BetragEUR")), Cent(x + QStringLiteral(".BetragEUR")),
             Schluessel(x), Ausser(x));
}

// The earliest date of a sum whose earliest booking goes becomes unknown.
QString Weg(const QString& x)
{
    return QStringLiteral("UPDATE BuchungMonatSumme SET Betrag = Betrag - %1, Anzahl = Anzahl - 1, MinValuta = CASE WHEN MinValuta < %2.Valuta "
                          "THEN MinValuta END WHERE %3; DELETE FROM BuchungMonatSumme WHERE %3 AND Anzahl <= 0;")
        .arg(Cent(x + QStringLiteral(".BetragEUR")), x, Schluessel(x));
}

const char* const kZaehler =
    "KontoID = 0 AND Monat = -1 AND KategorieID1 = 0 AND Kategorie1 = '' AND Standort = 0 AND Teil = 0 AND Vorzeichen = 0 AND ArtAusser = 0";

QString Zaehlen(int d)
{
    return QStringLiteral("UPDATE BuchungMonatSumme SET Anzahl = Anzahl + (%1) WHERE %2;").arg(d).arg(QLatin1String(kZaehler));
}

const char* const kSpalten = "KontoID, KategorieID1, Kategorie1, Standort, SplittID, BetragEUR, Valuta, Art";

struct TAusloeser {
    const char* name;
    const char* ereignis;
    QString wann, was;
};

QList<TAusloeser> Ausloeser()
{
    const QString aenderung = QStringLiteral("AFTER UPDATE OF %1 ON Buchung").arg(QLatin1String(kSpalten));
    return {{"BuchungMonatSumme_Neu", "AFTER INSERT ON Buchung", Vollstaendig(QStringLiteral("NEW")), Dazu(QStringLiteral("NEW"))},
            {"BuchungMonatSumme_NeuOffen", "AFTER INSERT ON Buchung", QStringLiteral("NOT (%1)").arg(Vollstaendig(QStringLiteral("NEW"))), Zaehlen(1)},
            {"BuchungMonatSumme_Weg", "AFTER DELETE ON Buchung", Vollstaendig(QStringLiteral("OLD")), Weg(QStringLiteral("OLD"))},
            {"BuchungMonatSumme_WegOffen", "AFTER DELETE ON Buchung", QStringLiteral("NOT (%1)").arg(Vollstaendig(QStringLiteral("OLD"))), Zaehlen(-1)},
            {"BuchungMonatSumme_Alt", nullptr, Vollstaendig(QStringLiteral("OLD")), Weg(QStringLiteral("OLD"))},
            {"BuchungMonatSumme_AltOffen", nullptr, QStringLiteral("NOT (%1)").arg(Vollstaendig(QStringLiteral("OLD"))), Zaehlen(-1)},
            {"BuchungMonatSumme_Geaendert", nullptr, Vollstaendig(QStringLiteral("NEW")), Dazu(QStringLiteral("NEW"))},
            {"BuchungMonatSumme_GeaendertOffen", nullptr, QStringLiteral("NOT (%1)").arg(Vollstaendig(QStringLiteral("NEW"))), Zaehlen(1)}};
}

void Exec(TVXSqlBase* q, const QString& sql) { ExecBound(q, sql, QList<TBoundValue>()); }

int Zahl(TVXSqlBase* q, const QString& sql) { return int(FirstFloat(q, sql, {}, 0)); }

const char* const kSummenSpalten = "KontoID, Monat, KategorieID1, Kategorie1, Standort, Teil, Vorzeichen, ArtAusser, Betrag, Anzahl, MinValuta";

// The sums of the complete bookings of the condition (all when empty) by key, as rows of the table.
QString Summen(const QString& bedingung)
{
    return QStringLiteral("SELECT KontoID, %1 AS Monat, KategorieID1, Kategorie1, Standort, SplittID <> 0 AS Teil, %2 AS Vorzeichen, "
                          "%6 AS ArtAusser, Sum(%3) AS Betrag, Count(*) AS Anzahl, Min(Valuta) AS MinValuta FROM Buchung b WHERE %4%5 GROUP BY "
                          "KontoID, %1, KategorieID1, Kategorie1 COLLATE BINARY, Standort, SplittID <> 0, %2, %6")
        .arg(Monat(QStringLiteral("Valuta")), Vorzeichen(QStringLiteral("BetragEUR")), Cent(QStringLiteral("BetragEUR")),
             Vollstaendig(QStringLiteral("b")), bedingung.isEmpty() ? QString() : QStringLiteral(" AND ") + bedingung,
             Ausser(QStringLiteral("b")));
}

// The join of a sum s to the sum n of the same key.
QString GleicherSchluessel(const QString& s, const QString& n)
{
    return QStringLiteral("%1.KontoID = %2.KontoID AND %1.Monat = %2.Monat AND %1.KategorieID1 = %2.KategorieID1 AND %1.Kategorie1 = %2.Kategorie1 "
                          "COLLATE BINARY AND %1.Standort = %2.Standort AND %1.Teil = %2.Teil AND %1.Vorzeichen = %2.Vorzeichen AND %1.ArtAusser = %2.ArtAusser")
        .arg(s, n);
}

// The sums of the bookings of the condition (all when empty) added to the table; a full fill runs
// on an empty table.
void Fuellen(TVXSqlBase* q, const QString& bedingung = QString())
{
    const QString spalten = QLatin1String(kSummenSpalten);
    const QString summen = Summen(bedingung);
    if (bedingung.isEmpty()) {
        Exec(q, QStringLiteral("INSERT INTO BuchungMonatSumme (%1) %2").arg(spalten, summen));
        Exec(q, QStringLiteral("INSERT INTO BuchungMonatSumme (%1) SELECT 0, -1, 0, '', 0, 0, 0, 0, 0, Count(*), NULL FROM Buchung b WHERE NOT (%2)")
                    .arg(spalten, Vollstaendig(QStringLiteral("b"))));
        return;
    }
    // Each sum the rows fall into gains theirs, as the insert trigger would have added them one by one.
    Exec(q, QStringLiteral("INSERT OR REPLACE INTO BuchungMonatSumme (%1) SELECT n.KontoID, n.Monat, n.KategorieID1, n.Kategorie1, n.Standort, "
                           "n.Teil, n.Vorzeichen, n.ArtAusser, IFNULL(s.Betrag, 0) + n.Betrag, IFNULL(s.Anzahl, 0) + n.Anzahl, CASE WHEN s.Anzahl IS NULL THEN "
                           "n.MinValuta WHEN s.MinValuta IS NULL OR s.MinValuta <= n.MinValuta THEN s.MinValuta ELSE n.MinValuta END FROM (%2) n "
                           "LEFT JOIN BuchungMonatSumme s ON %3")
                .arg(spalten, summen, GleicherSchluessel(QStringLiteral("s"), QStringLiteral("n"))));
    Exec(q, QStringLiteral("UPDATE BuchungMonatSumme SET Anzahl = Anzahl + (SELECT Count(*) FROM Buchung b WHERE NOT (%1) AND %2) WHERE %3")
                .arg(Vollstaendig(QStringLiteral("b")), bedingung, QLatin1String(kZaehler)));
}

// The sums of the bookings of the condition taken off, as the delete triggers take them off one by
// one: a sum that loses its earliest date has it unknown, a sum left without bookings goes.
void Abziehen(TVXSqlBase* q, const QString& bedingung)
{
    Exec(q, QStringLiteral("DROP TABLE IF EXISTS temp.pxSummeWeg"));
    Exec(q, QStringLiteral("CREATE TEMP TABLE pxSummeWeg AS %1").arg(Summen(bedingung)));
    Exec(q, QStringLiteral("DELETE FROM BuchungMonatSumme WHERE EXISTS (SELECT 1 FROM temp.pxSummeWeg n WHERE %1 AND "
                           "BuchungMonatSumme.Anzahl <= n.Anzahl)")
                .arg(GleicherSchluessel(QStringLiteral("BuchungMonatSumme"), QStringLiteral("n"))));
    Exec(q, QStringLiteral("INSERT OR REPLACE INTO BuchungMonatSumme (%1) SELECT s.KontoID, s.Monat, s.KategorieID1, s.Kategorie1, s.Standort, "
                           "s.Teil, s.Vorzeichen, s.ArtAusser, s.Betrag - n.Betrag, s.Anzahl - n.Anzahl, CASE WHEN s.MinValuta < n.MinValuta THEN "
                           "s.MinValuta END FROM temp.pxSummeWeg n JOIN BuchungMonatSumme s ON %2")
                .arg(QLatin1String(kSummenSpalten), GleicherSchluessel(QStringLiteral("s"), QStringLiteral("n"))));
    Exec(q, QStringLiteral("DROP TABLE temp.pxSummeWeg"));
    Exec(q, QStringLiteral("UPDATE BuchungMonatSumme SET Anzahl = Anzahl - (SELECT Count(*) FROM Buchung b WHERE NOT (%1) AND %2) WHERE %3")
                .arg(Vollstaendig(QStringLiteral("b")), bedingung, QLatin1String(kZaehler)));
}

QString Erzeugen(const TAusloeser& a)
{
    return QStringLiteral("CREATE TRIGGER %1 %2 WHEN %3 BEGIN %4 END")
        .arg(QLatin1String(a.name), a.ereignis ? QLatin1String(a.ereignis) : QStringLiteral("AFTER UPDATE OF %1 ON Buchung").arg(QLatin1String(kSpalten)),
             a.wann, a.was);
}

// The insert triggers, which a batch takes away until its commit.
bool Einfuegend(const TAusloeser& a) { return a.ereignis && QLatin1String(a.ereignis) == QLatin1String("AFTER INSERT ON Buchung"); }
const char* const kEinfuegendDa =
    "SELECT Count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('BuchungMonatSumme_Neu', 'BuchungMonatSumme_NeuOffen')";

bool Loeschend(const TAusloeser& a) { return a.ereignis && QLatin1String(a.ereignis) == QLatin1String("AFTER DELETE ON Buchung"); }
const char* const kLoeschendDa =
    "SELECT Count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('BuchungMonatSumme_Weg', 'BuchungMonatSumme_WegOffen')";

void Nachtragen(TVXDatabase* db, const TVXZeilenProtokoll& neu)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    // Built anew meanwhile (a bookings object opened in the transaction): every row is counted.
    if (Zahl(q.get(), QLatin1String(kEinfuegendDa)) != 0)
        return;
    if (neu.Beruehrt()) {
        Exec(q.get(), QStringLiteral("DELETE FROM BuchungMonatSumme"));
        Fuellen(q.get());
    } else {
        // In pieces: the grouping of one piece sorts in memory, and a large batch's whole range
        // would hold a sort record for each of its rows at the commit.
        constexpr std::int64_t kStueck = 8192;
        for (const auto& [von, bis] : neu.Bereiche())
            for (std::int64_t a = von; a <= bis; a += kStueck)
                Fuellen(q.get(), QStringLiteral("b.rowid BETWEEN %1 AND %2").arg(a).arg(std::min<std::int64_t>(bis, a + kStueck - 1)));
    }
    for (const TAusloeser& a : Ausloeser())
        if (Einfuegend(a))
            Exec(q.get(), Erzeugen(a));
}

} // namespace

bool MonatSummenAufschieben(TVXDatabase* db)
{
    if (!db || db->TransactionDepth() != 1)
        return false;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (Zahl(q.get(), QLatin1String(kEinfuegendDa)) != 2)
        return false;
    auto neu = std::make_shared<TVXZeilenProtokoll>(db, "Buchung");
    if (!neu->Active())
        return false;
    bool suche = false;
    try {
        for (const TAusloeser& a : Ausloeser())
            if (Einfuegend(a))
                Exec(q.get(), QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(a.name)));
        suche = BuchungSucheAufschieben(q.get());
    } catch (...) {
        neu->Beenden();
        throw;
    }
    VorCommit(db,
        [db, neu, suche] {
            neu->Beenden();
            Nachtragen(db, *neu);
            if (suche)
                BuchungSucheNachtragen(db, neu->Bereiche());
        },
        [neu] { neu->Beenden(); });
    return true;
}

void BuchungenLoeschen(TVXDatabase* db, const QStringList& bedingungen, const QList<TBoundValue>& werte)
{
    if (bedingungen.isEmpty())
        return;
    TVXTransaction tx(db, TVXTransaction::Beitreten);
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    // Every engine back-end but IBS (Firebird) runs on SQLite; there the rows go one condition after
    // the other.
    if (!dynamic_cast<TVXDatabaseEngine*>(db) || dynamic_cast<TVXDatabaseIBS*>(db)) {
        for (const QString& b : bedingungen)
            ExecBound(q.get(), QStringLiteral("DELETE FROM Buchung WHERE ") + b, werte);
        tx.Commit();
        return;
    }
    // The rows of every condition, found before any of them goes; deleted in the order of the table.
    Exec(q.get(), QStringLiteral("DROP TABLE IF EXISTS temp.pxBuchungWeg"));
    Exec(q.get(), QStringLiteral("CREATE TEMP TABLE pxBuchungWeg (id INTEGER PRIMARY KEY)"));
    for (const QString& b : bedingungen)
        ExecBound(q.get(), QStringLiteral("INSERT OR IGNORE INTO temp.pxBuchungWeg SELECT rowid FROM Buchung WHERE ") + b, werte);
    const bool summen = Zahl(q.get(), QLatin1String(kLoeschendDa)) == 2;
    if (summen) {
        Abziehen(q.get(), QStringLiteral("b.rowid IN (SELECT id FROM temp.pxBuchungWeg)"));
        for (const TAusloeser& a : Ausloeser())
            if (Loeschend(a))
                Exec(q.get(), QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(a.name)));
    }
    // When at least half the bookings go (a thousand or more), the indexes built anew on the rest
    // cost less than taking each row out of every one of them; they come back as declared.
    QStringList indizes;
    const int weg = Zahl(q.get(), QStringLiteral("SELECT Count(*) FROM temp.pxBuchungWeg"));
    if (weg >= 1000 && weg * 2 >= Zahl(q.get(), QStringLiteral("SELECT Count(*) FROM Buchung"))) {
        q->Close();
        q->SetSqlText(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Buchung' AND sql IS NOT NULL"));
        q->Open();
        QStringList namen;
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r) {
            namen << q->GetDataSet()->FieldAt(r, 0).AsString();
            indizes << q->GetDataSet()->FieldAt(r, 1).AsString();
        }
        q->Close();
        for (const QString& n : namen)
            Exec(q.get(), QStringLiteral("DROP INDEX \"%1\"").arg(n));
    }
    Exec(q.get(), QStringLiteral("DELETE FROM Buchung WHERE rowid IN (SELECT id FROM temp.pxBuchungWeg)"));
    for (const QString& i : indizes)
        Exec(q.get(), i);
    if (summen)
        for (const TAusloeser& a : Ausloeser())
            if (Loeschend(a))
                Exec(q.get(), Erzeugen(a));
    Exec(q.get(), QStringLiteral("DROP TABLE temp.pxBuchungWeg"));
    tx.Commit();
}

void EnsureBuchungMonatSumme(TVXDatabase* db)
{
    const QList<TAusloeser> ausloeser = Ausloeser();
    try {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        // Triggers that keep other kinds apart than today's balances are made anew with the sums.
        const int da = Zahl(q.get(), QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE (type = 'table' AND name = 'BuchungMonatSumme' AND "
                                                    "sql LIKE '%COLLATE BINARY%' AND sql LIKE '%ArtAusser%') OR (type = 'trigger' AND name LIKE "
                                                    "'BuchungMonatSumme%' AND (name LIKE '%Offen' OR sql LIKE '%IN %1 THEN%'))")
                                         .arg(SaldoArtenSql()));
        if (da == ausloeser.size() + 1)
            return;
        // Missing or incomplete: built anew from the bookings, in one transaction. The names are kept
        // apart byte for byte (the layer gives text columns its case-blind order unless told), so that
        // a sum's key finds its own row; the evaluation groups them as it groups the bookings.
        TVXTransaction tx(db);
        for (const TAusloeser& a : ausloeser)
            Exec(q.get(), QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(a.name)));
        Exec(q.get(), QStringLiteral("DROP TABLE IF EXISTS BuchungMonatSumme"));
        Exec(q.get(), QStringLiteral("CREATE TABLE BuchungMonatSumme (KontoID INTEGER NOT NULL, Monat INTEGER NOT NULL, KategorieID1 INTEGER NOT NULL, "
                                     "Kategorie1 TEXT COLLATE BINARY NOT NULL, Standort INTEGER NOT NULL, Teil INTEGER NOT NULL, Vorzeichen INTEGER NOT NULL, "
                                     "ArtAusser INTEGER NOT NULL DEFAULT 0, Betrag INTEGER NOT NULL, Anzahl INTEGER NOT NULL, MinValuta DOUBLE, "
                                     "PRIMARY KEY (KontoID, Monat, KategorieID1, Kategorie1, Standort, Teil, Vorzeichen, ArtAusser)) WITHOUT ROWID"));
        Fuellen(q.get());
        for (const TAusloeser& a : ausloeser)
            Exec(q.get(), Erzeugen(a));
        tx.Commit();
    } catch (const std::exception& e) {
        // A file that cannot take them (read-only) is evaluated from its bookings.
        LogException(e, QStringLiteral("BuchungMonatSumme"));
    }
}

bool BuchungMonatSummeVollstaendig(TVXDatabase* db)
{
    // Asked before every evaluation and list sum: the triggers' texts are made once, and the table,
    // its triggers and its counter are read in one statement (a file without the table fails it).
    static const int ausloeser = int(Ausloeser().size());
    try {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT (SELECT Count(*) FROM sqlite_master WHERE (type = 'table' AND name = 'BuchungMonatSumme') OR "
                                     "(type = 'trigger' AND name LIKE 'BuchungMonatSumme%')), Anzahl FROM BuchungMonatSumme WHERE %1")
                          .arg(QLatin1String(kZaehler)));
        q->Open();
        const bool ok = q->GetRecordCount() == 1 && q->GetDataSet()->Field(0).AsInteger() == ausloeser + 1
                        && q->GetDataSet()->Field(1).AsInteger() == 0;
        q->Close();
        return ok;
    } catch (const std::exception&) {
        return false;
    }
}

std::int64_t KontenSummeBis(TVXDatabase* db, const QList<int>& konten, double moment, bool nurReal, bool mitMoment)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    const auto summe = [&q](const QString& text, const QList<TBoundValue>& werte) {
        std::int64_t cents = 0;
        if (OpenBound(q.get(), text, werte) && !q->GetDataSet()->Field(0).IsNull())
            cents = std::llround(q->GetDataSet()->Field(0).AsFloat());
        q->Close();
        return cents;
    };
    const QString standort = nurReal ? QStringLiteral("(Standort = 3)") : QStringLiteral("(Standort > 1)");
    const QString bis = mitMoment ? QStringLiteral("(Valuta <= :bis)") : QStringLiteral("(Valuta < :bis)");
    const QDate tag = dateFromDayNumber(std::floor(moment));
    const bool monate = tag.isValid() && BuchungMonatSummeVollstaendig(db);
    const double monat = monate ? toDayNumber(QDate(tag.year(), tag.month(), 1)) : 0;
    std::int64_t cents = 0;
    for (int id : konten) {
        if (!monate) {
            cents += summe(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE (KontoID = :konto) AND %1 AND (SplittID = 0) AND %2")
                               .arg(standort, bis),
                           {BindInt(QStringLiteral("konto"), id), BindDate(QStringLiteral("bis"), moment)});
            continue;
        }
        cents += summe(QStringLiteral("SELECT Sum(Betrag) FROM BuchungMonatSumme WHERE KontoID = :konto AND Monat < :monat AND Monat <> -1 AND %1 "
                                      "AND Teil = 0")
                           .arg(standort),
                       {BindInt(QStringLiteral("konto"), id), BindFloat(QStringLiteral("monat"), monat)});
        cents += summe(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE (KontoID = :konto) AND %1 AND (SplittID = 0) AND "
                                      "(Valuta >= :monat) AND %2")
                           .arg(standort, bis),
                       {BindInt(QStringLiteral("konto"), id), BindFloat(QStringLiteral("monat"), monat), BindDate(QStringLiteral("bis"), moment)});
    }
    return cents;
}

QString MonatsQuelle()
{
    // The months held in part: their bookings through the account index.
    const auto rand = [](const QString& a, const QString& b) {
        return QStringLiteral("SELECT KontoID, KategorieID1, Kategorie1, Standort, SplittID, Valuta, BetragEUR, Art FROM Buchung WHERE KontoID IN "
                              "(SELECT KontoID FROM KontoIntern) AND Valuta >= :pxMe%1 AND Valuta < :pxMe%2")
            .arg(a, b);
    };
    // A sum whose earliest booking went finds its earliest date from its month's bookings.
    const QString naechster = QStringLiteral("(julianday(s.Monat + 2415018.5, '+1 month') - 2415018.5)");
    const QString frueheste =
        QStringLiteral("(SELECT Min(b.Valuta) FROM Buchung b WHERE b.KontoID = s.KontoID AND b.Valuta >= s.Monat AND b.Valuta < %1 AND "
                       "b.KategorieID1 = s.KategorieID1 AND b.Kategorie1 = s.Kategorie1 COLLATE BINARY AND b.Standort = s.Standort AND "
                       "(b.SplittID <> 0) = s.Teil AND %2 = s.Vorzeichen AND %3 = s.ArtAusser)")
            .arg(naechster, Vorzeichen(QStringLiteral("b.BetragEUR")), Ausser(QStringLiteral("b")));
    return QStringLiteral("(SELECT s.KontoID AS KontoID, s.KategorieID1 AS KategorieID1, s.Kategorie1 COLLATE JETNOCASE AS Kategorie1, "
                          "s.Standort AS Standort, s.Teil AS SplittID, IFNULL(s.MinValuta, %1) AS Valuta, s.Betrag / 100.0 AS BetragEUR, "
                          "s.ArtAusser AS Art "
                          "FROM BuchungMonatSumme s WHERE s.Monat >= :pxMs1 AND s.Monat < :pxMs2 AND s.Monat <> -1 UNION ALL %2 UNION ALL %3) AS Buchung")
        .arg(frueheste, rand(QStringLiteral("1"), QStringLiteral("2")), rand(QStringLiteral("3"), QStringLiteral("4")));
}

TMonatsQuelleWerte MonatsQuelleWerte(double von, double bis)
{
    TMonatsQuelleWerte w;
    if (von == 0 && bis == 0) {
        w.ms1 = -1e9;
        w.ms2 = 1e9;
        return w;
    }
    // The whole months inside [von, bis) from the sums, the rest from the bookings.
    const QDate a = dateFromDayNumber(std::floor(von)), e = dateFromDayNumber(std::floor(bis));
    const double ersterVoll = a.day() == 1 ? toDayNumber(a) : toDayNumber(QDate(a.year(), a.month(), 1).addMonths(1));
    const double letzterVoll = toDayNumber(QDate(e.year(), e.month(), 1));
    if (ersterVoll >= letzterVoll) {
        w.ms1 = w.ms2 = 0;
        w.me[0] = von;
        w.me[1] = bis;
        return w;
    }
    w.ms1 = ersterVoll;
    w.ms2 = letzterVoll;
    w.me[0] = von;
    w.me[1] = ersterVoll;
    w.me[2] = letzterVoll;
    w.me[3] = bis;
    return w;
}

std::optional<std::int64_t> SummeVorMonat(TVXDatabase* db, const QList<int>& konten, double monat, const QList<int>& ohneKategorien)
{
    if (!BuchungMonatSummeVollstaendig(db))
        return std::nullopt;
    if (konten.isEmpty())
        return 0;
    const auto liste = [](const QList<int>& ids) {
        QStringList t;
        for (int id : ids)
            t << QString::number(id);
        return QLatin1Char('(') + t.join(QLatin1Char(',')) + QLatin1Char(')');
    };
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    const QString ohne = ohneKategorien.isEmpty() ? QString() : QStringLiteral(" AND KategorieID1 NOT IN ") + liste(ohneKategorien);
    std::int64_t cents = 0;
    if (OpenBound(q.get(), QStringLiteral("SELECT Sum(Betrag) FROM BuchungMonatSumme WHERE KontoID IN %1 AND Monat < :monat AND Monat <> -1%2").arg(liste(konten), ohne),
                  {BindFloat(QStringLiteral("monat"), monat)})
        && !q->GetDataSet()->Field(0).IsNull())
        cents = std::llround(q->GetDataSet()->Field(0).AsFloat());
    q->Close();
    return cents;
}

} // namespace px::entities
