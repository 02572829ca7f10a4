// The sum columns of the categories page on a file of 300 categories and 100,000 bookings of one year
// (PX_BENCH_BUCHUNGEN for another size), filled turn by turn as the idle loop does, beside the raw
// SQLCipher floor: the same bookings read in table order and their debit and credit sums added in a
// plain loop, with the page cache the program gives the file. The page is shown five times, each
// time followed by the floor; prints the medians, their ratio and the longest single turn; fails when
// a sum differs from the floor's.
#include "bookings/categories/frmKategorien.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/uEntities.h"
#include "shell/commands/uHistory.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace px;
using namespace px::bookings;

namespace {

constexpr int kErste = 5000;

using px::bench::OeffneRoh;
using px::bench::Pruefe;

void Baue(const QString& datei, int kategorien, int buchungen)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()))
        throw std::runtime_error("cannot create the file");
    sqlite3* db = OeffneRoh(datei);
    Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* k = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename, MwstSatz) VALUES (?1, ?2, 1, ?3, 0)", -1,
                              &k, nullptr),
           db);
    for (int i = 0; i < kategorien; ++i) {
        // Twenty life areas, the others below them.
        sqlite3_reset(k);
        sqlite3_bind_int(k, 1, kErste + i);
        sqlite3_bind_int(k, 2, i < 20 ? -1 : kErste + i % 20);
        const std::string name = "Kategorie " + std::to_string(i);
        sqlite3_bind_text(k, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        Pruefe(sqlite3_step(k), db);
    }
    sqlite3_finalize(k);
    sqlite3_stmt* b = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, "
                                  "Verwendungszweck1bis8, KategorieID1, Kategorie1, Standort, Status, SplittID, Art) "
                                  "VALUES (?1, 1, ?2, ?3, ?3, 'EUR', 'Empfänger', 'Rechnung', ?4, 'Kategorie', ?5, 0, 0, 0)",
                              -1, &b, nullptr),
           db);
    const double start = toDayNumber(QDate(2006, 1, 1));
    for (int i = 0; i < buchungen; ++i) {
        sqlite3_reset(b);
        sqlite3_bind_int(b, 1, i + 1);
        sqlite3_bind_double(b, 2, double((i * 7919LL) % 40001 - 19000) / 100.0);
        sqlite3_bind_double(b, 3, start + (i * 365LL) / buchungen);
        sqlite3_bind_int(b, 4, kErste + (i * 31) % kategorien);
        sqlite3_bind_int(b, 5, i % 17 == 0 ? 1 : 3);
        Pruefe(sqlite3_step(b), db);
    }
    sqlite3_finalize(b);
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

struct Soll {
    long long soll = 0, haben = 0;
};

// The raw file with the page cache the program gives its file, its pages read once: the program's
// file is open, its pages read, when the page sums.
sqlite3* OeffneBoden(const QString& datei)
{
    sqlite3* db = OeffneRoh(datei);
    Pruefe(sqlite3_exec(db, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr), db);
    Pruefe(sqlite3_exec(db, "SELECT sum(BetragEUR) FROM Buchung", nullptr, nullptr, nullptr), db);
    return db;
}

// The rows in table order, summed in a plain loop.
std::map<int, Soll> Roh(sqlite3* db, double& ms)
{
    std::map<int, Soll> out;
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "SELECT KategorieID1, Round(BetragEUR * 100) FROM Buchung WHERE Standort > 1", -1, &s, nullptr), db);
    while (sqlite3_step(s) == SQLITE_ROW) {
        Soll& z = out[sqlite3_column_int(s, 0)];
        const long long c = std::llround(sqlite3_column_double(s, 1));
        (c < 0 ? z.soll : z.haben) += c;
    }
    sqlite3_finalize(s);
    ms = double(t.nsecsElapsed()) / 1e6;
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int kategorien = px::bench::Size(300, 30);
    const int buchungen = qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN") > 0 ? qEnvironmentVariableIntValue("PX_BENCH_BUCHUNGEN")
                                                                              : px::bench::Size(100000, 2000);
    px::test::TempHome home;
    QTemporaryDir temp;
    const QString datei = temp.filePath(QStringLiteral("summen.pxd"));
    Baue(datei, kategorien, buchungen);

    entities::RegisterGlobalDzoFactories();
    if (!OpenDatenbank(datei, QString(), true))
        return 1;
    QWidget host;
    host.setLayout(new QVBoxLayout);
    host.resize(1000, 700);
    shell::TObjHistory::Instance().SetHost(&host);
    host.show();
    frmKategorien::generateForm();
    frmKategorien::showForm(1);
    TFormKategorien* seite = FormKategorien();
    const auto summenSpalten = [&] {
        seite->SetSpalteSichtbar(KatSpalte::Summe, true);
        seite->SetSpalteSichtbar(KatSpalte::Soll, true);
        seite->SetSpalteSichtbar(KatSpalte::Haben, true);
    };
    summenSpalten();
    sqlite3* boden = OeffneBoden(datei);
    std::vector<double> programm, floors;
    std::map<int, Soll> roh;
    double laengsterMs = 0;
    int turns = 0;
    bool falsch = false;
    for (int probe = 0; probe < 5; ++probe) {
        // The page shown again, as when a user comes back to it: it sums again.
        if (probe > 0) {
            seite->ShowPage(1);
            summenSpalten();
        }
        double summeMs = 0;
        turns = 0;
        for (bool weiter = true; weiter;) {
            QElapsedTimer t;
            t.start();
            weiter = seite->IdleTurn();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            summeMs += ms;
            laengsterMs = std::max(laengsterMs, ms);
            ++turns;
        }
        falsch = falsch || seite->SummenStatus() != 1;
        programm.push_back(summeMs);
        double rohMs = 0;
        roh = Roh(boden, rohMs);
        floors.push_back(rohMs);
    }
    sqlite3_close(boden);
    const double summeMs = px::bench::Median(programm), rohMs = px::bench::Median(floors);
    for (int i = 0; i < kategorien; ++i) {
        QStandardItem* name = seite->ItemVon(kErste + i);
        QStandardItem* p = name ? name->parent() : nullptr;
        const auto cent = [&](int spalte) {
            QStandardItem* z = p ? p->child(name->row(), spalte) : seite->MDKategorien->item(name->row(), spalte);
            return z ? z->data(Qt::UserRole + 3).toLongLong() : -1;
        };
        const auto it = roh.find(kErste + i);
        const Soll r = it == roh.end() ? Soll{} : it->second;
        if (!name || cent(KatSpalte::Soll) != -r.soll || cent(KatSpalte::Haben) != r.haben || cent(KatSpalte::Summe) != r.soll + r.haben) {
            px::bench::Druck("  WRONG: category %d differs from the floor\n", kErste + i);
            falsch = true;
        }
    }
    px::bench::Druck("%-44s %10s %10s %8s %14s %8s\n", "category sums", "ms", "floor ms", "ratio", "longest turn", "turns");
    px::bench::Druck("%-44s %10.1f %10.1f %8.2f %11.2f ms %8d\n",
                qPrintable(QStringLiteral("%1 categories, %2 bookings, idle turns").arg(kategorien).arg(buchungen)), summeMs, rohMs,
                rohMs > 0 ? summeMs / rohMs : 0.0, laengsterMs, turns);
    frmKategorien::destroyForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell::TObjHistory::Instance().Clear();
    CloseDatenbank();
    ziele.Ergebnis("category sums", !falsch);
    ziele.Verhaeltnis(QStringLiteral("category sums, %1 categories, %2 bookings").arg(kategorien).arg(buchungen).toStdString(), summeMs, rohMs, 3);
    return ziele.Ende();
}
