// An evaluation by category of tree 1 (300 categories, three levels) over 100,000 bookings of one
// year: the grouping result as the frame reads and copies it, beside the same sums as one GROUP BY on
// the raw SQLCipher C API; the tree's roll-up and footers on top; the frame's first screen.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "reports/evaluation/frmAuswertung.h"
#include "reports/evaluation/frmFrameAuswertung.h"
#include "reports/selection/uAuswertungsAuswahl.h"
#include "reports/evaluation/uAuswertungDaten.h"
#include "reports/evaluation/uAuswertungModelle.h"
#include "testsupport/BenchSize.h"
#include "testsupport/RohDatei.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cstdio>

using namespace px;
using namespace px::reports;
using px::bench::Bestzeit;

namespace {

const int kRows = bench::Size(100000, 500);

void Exec(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->ExecSql();
}

QList<TKategorieQuelle> Kategorien;

int Fuellen()
{
    TVXTransaction tx(GlobalDatabase);
    Exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, Kontotyp, KontoWaehrung, OnlineZugang) VALUES (1001, 'Giro', 101, 'EUR', 0)"));
    // 12 areas, 3 groups each, 7 categories each: 300 in three levels.
    QList<int> blaetter;
    int id = 3000;
    for (int a = 0; a < 12; ++a) {
        const int bereich = id++;
        Kategorien.append({bereich, -1, QStringLiteral("Bereich %1").arg(a)});
        for (int g = 0; g < 3; ++g) {
            const int gruppe = id++;
            Kategorien.append({gruppe, bereich, QStringLiteral("Gruppe %1.%2").arg(a).arg(g)});
            for (int k = 0; k < 7; ++k) {
                const int blatt = id++;
                Kategorien.append({blatt, gruppe, QStringLiteral("Kategorie %1.%2.%3").arg(a).arg(g).arg(k)});
                blaetter << blatt;
            }
        }
    }
    for (const TKategorieQuelle& k : Kategorien)
        Exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename) VALUES (%1, %2, 1, '%3')")
                 .arg(k.id)
                 .arg(k.sortierId)
                 .arg(k.name));
    std::unique_ptr<TVXSqlBase> ins(GlobalDatabase->CreateSql());
    ins->SetSqlText(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, EmpfAdressID, "
                                   "KategorieID1, Kategorie1, Standort, SplittID, Art) VALUES (:id, 1001, 'Giro', :t, :t, :b, 0, :k, :kn, 3, 0, 1)"));
    ins->Prepare();
    QRandomGenerator rnd(7);
    const double start = toDayNumber(QDate(2024, 1, 1));
    for (int i = 1; i <= kRows; ++i) {
        const int k = blaetter[int(rnd.bounded(blaetter.size()))];
        ins->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
        ins->SetParam(QStringLiteral("t"), start + rnd.bounded(366), TFieldType::ftFloat);
        ins->SetParam(QStringLiteral("b"), (int(rnd.bounded(200000)) - 150000) / 100.0, TFieldType::ftFloat);
        ins->SetParam(QStringLiteral("k"), k, TFieldType::ftInteger);
        ins->SetParam(QStringLiteral("kn"), QStringLiteral("Kategorie %1").arg(k), TFieldType::ftString);
        ins->ExecSql();
    }
    tx.Commit();
    auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    b->New();
    const int berichtId = b->GetID();
    b->SetBerichtTitel(QStringLiteral("Kategorien"));
    b->SetBerichtTyp(1);
    b->SetBerichtForm(0);
    b->SetHorizontal(2);
    b->SetHorizontal2(0);
    b->SetBetragEinAus(2);
    b->SetZeitraum(4);
    b->SetSort(QString());
    b->Post();
    return berichtId;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::setFixedNow(QDateTime(QDate(2024, 12, 31), QTime(12, 0)));
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("bench.pxd"));
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true))
        return 1;
    const int id = Fuellen();
    auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);

    TErgebnis ergebnis;
    const double schicht = Bestzeit(5, [&] {
        b->Seek(id);
        TBerichtFilter f;
        b->BuildFilterSql(id, f);
        b->Seek(id);
        ergebnis = TErgebnis::Kopie(b->QtBericht(f, 0, 2, 0, 2));
    });

    // The floor: the same sums on the raw C API, rows read out.
    sqlite3* db = bench::OeffneRoh(datei);
    // The program's page cache for a file of this size, so that both read from memory.
    const qint64 kib = std::clamp<qint64>(QFileInfo(datei).size() / 1024 * 5 / 4, 2048, 256 * 1024);
    bench::Pruefe(sqlite3_exec(db, QByteArray("PRAGMA cache_size=-" + QByteArray::number(kib)).constData(), nullptr, nullptr, nullptr), db);
    // The text columns' collation; the names here are plain ASCII.
    sqlite3_create_collation(db, "JETNOCASE", SQLITE_UTF8, nullptr, [](void*, int la, const void* a, int lb, const void* b) {
        const int n = std::min(la, lb);
        for (int i = 0; i < n; ++i) {
            const int ca = std::tolower(static_cast<const unsigned char*>(a)[i]), cb = std::tolower(static_cast<const unsigned char*>(b)[i]);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return la == lb ? 0 : (la < lb ? -1 : 1);
    });
    const char* sql = "SELECT b.KategorieID1, k.SortierID, b.Kategorie1, SUM(b.BetragEUR), "
                      "SUM(CASE WHEN b.BetragEUR>0 THEN b.BetragEUR ELSE 0 END), SUM(CASE WHEN b.BetragEUR<0 THEN -b.BetragEUR ELSE 0 END) "
                      "FROM Buchung b LEFT JOIN Kategorie k ON k.KategorieID = b.KategorieID1 "
                      "WHERE b.KontoID IN (SELECT KontoID FROM KontoIntern WHERE Kontotyp <> 601) AND b.KategorieID1 <> 1 "
                      "AND b.Standort > 1 AND b.Buchungsdatum >= ?1 AND b.Buchungsdatum < ?2 "
                      "GROUP BY b.KategorieID1, k.SortierID, b.Kategorie1";
    sqlite3_stmt* st = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
    int rohZeilen = 0;
    const double roh = Bestzeit(5, [&] {
        sqlite3_bind_double(st, 1, toDayNumber(QDate(2024, 1, 1)));
        sqlite3_bind_double(st, 2, toDayNumber(QDate(2025, 1, 1)));
        double s = 0;
        rohZeilen = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            s += sqlite3_column_double(st, 3);
            (void)QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            ++rohZeilen;
        }
        sqlite3_reset(st);
    });
    sqlite3_finalize(st);
    // The tree's own floor: the three sums grouped on the category ID alone, over the table without
    // the date index, as the tree reads a period that holds every booking.
    const char* sqlId = "SELECT b.KategorieID1, SUM(b.BetragEUR), SUM(CASE WHEN b.BetragEUR>0 THEN b.BetragEUR ELSE 0 END), "
                        "SUM(CASE WHEN b.BetragEUR<0 THEN -b.BetragEUR ELSE 0 END), Count(*) FROM Buchung b "
                        "WHERE b.KontoID IN (SELECT KontoID FROM KontoIntern WHERE Kontotyp <> 601) AND b.KategorieID1 <> 1 "
                        "AND b.Standort > 1 AND +b.Valuta >= ?1 AND +b.Valuta < ?2 GROUP BY b.KategorieID1";
    bench::Pruefe(sqlite3_prepare_v2(db, sqlId, -1, &st, nullptr), db);
    const double rohId = Bestzeit(5, [&] {
        sqlite3_bind_double(st, 1, toDayNumber(QDate(2024, 1, 1)));
        sqlite3_bind_double(st, 2, toDayNumber(QDate(2025, 1, 1)));
        while (sqlite3_step(st) == SQLITE_ROW)
            (void)sqlite3_column_double(st, 1);
        sqlite3_reset(st);
    });
    sqlite3_finalize(st);
    sqlite3_close(db);

    TKategorieBaumModell modell;
    const double baum = Bestzeit(5, [&] { modell.Setze(BaueKategorieBaum(Kategorien, ergebnis, 1, true, true, false)); });

    const double frame = Bestzeit(3, [&] {
        b->Seek(id);
        TFrameAuswertung f;
        f.resize(1200, 800);
        f.LoadBericht(1);
    });

    // The window as deferred command 3 opens it: the category tree with the bookings below, painted.
    b->Seek(id);
    b->SetDetailBerichtArt(1);
    b->SetHorizontal2(1);
    b->Post();
    QWidget host;
    host.resize(1200, 800);
    frmAuswertung::generateForm();
    const double fenster = Bestzeit(3, [&] {
        ShowAuswertung(id);
        if (TFormAuswertung* f = FormAuswertung()) {
            f->setParent(&host);
            f->resize(host.size());
            f->show();
            (void)f->grab();
        }
    });
    frmAuswertung::destroyForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    std::printf("grouping by category, %d bookings: %.1f ms (%d groups), raw SQLCipher GROUP BY %.1f ms (%d groups), ratio %.2f\n", kRows,
                schicht, ergebnis.Anzahl(), roh, rohZeilen, roh > 0 ? schicht / roh : 0.0);
    std::printf("tree roll-up and footers on top: %.2f ms (%d categories)\n", baum, int(Kategorien.size()));
    std::printf("frame first screen (grouping, tree, host 1): %.1f ms\n", frame);
    std::printf("window first screen (tree and its bookings below, painted): %.1f ms (aim 300 ms), raw sums by category ID %.1f ms, ratio %.2f\n",
                fenster, rohId, rohId > 0 ? fenster / rohId : 0.0);
    CloseDatenbank();
    return ergebnis.Anzahl() == rohZeilen ? 0 : 2;
}
