// The booking centre's search as a household waits for it: the main window opened on the file the
// program's own QIF import makes (1,000,000 bookings over eight years up to today, three accounts;
// PX_BENCH_BUCHUNGEN for another count), the all-accounts list shown, Ctrl+F in the list, the search
// text typed into the search dialog, and from its OK to the redrawn list of the bookings found. Then
// inside the result: a found booking's amount edited in the details form, from its OK to the redrawn
// list, and a found booking deleted, from the answer "Ja" to the redrawn list; after each the list must
// hold the rows and running balances a fresh search finds.
// Beside them the floors through the raw SQLCipher C API on the opened file: the same selection (the
// list's year, its accounts) with the same LIKE conditions over the same fields of the file's table of
// booking texts, the bookings found counted as they are read in the list's order and the screen's
// newest of them put into a table widget of the same size, drawn in a bare window; the booking
// changed or deleted by its key and the screen of the found bookings read by their keys and drawn.
// The median of separate processes; aims: the search under 300 ms, the edit and the deletion under
// 100 ms, each within 3x of its floor.
#include "bookings/centre/bench/BetragBearbeiten.h"
#include "shell/startpage/bench/Hauptfenster.h"
#include "shell/startpage/bench/ImportDatei.h"

#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/centre/frmBuchungsDetails.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "entities/uDzoSql.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace px;

namespace {

constexpr int kLaeufe = 3;
constexpr int kZeilen = 40; // rows of a screen
// The list shows the current year, the last eighth of the file's bookings: "Rechnung 7777" finds
// about a hundred of 777,700 to 777,799 there, "Rechnung 23" the ten of 230 to 239 at the tiny size.
const char* const kSuche = bench::Smoke() ? "Rechnung 23" : "Rechnung 7777";


// The search in the window, from the list's Ctrl+F: ms from the dialog's OK to the redrawn list, or
// a negative figure when the dialog did not come up.
double Suche(bench::THauptfenster& f, bookings::TFormBuchungscenter* s)
{
    QElapsedTimer t;
    bool gefunden = false;
    // The dialog runs modally: it is filled and confirmed once it is up.
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        auto* text = d ? d->findChild<QLineEdit*>(QStringLiteral("edFreitext")) : nullptr;
        auto* ok = d ? d->findChild<QPushButton*>(QStringLiteral("btnOK")) : nullptr;
        if (!text || !ok) {
            if (d)
                d->close();
            return;
        }
        text->setFocus();
        QTest::keyClicks(text, QString::fromUtf8(kSuche));
        gefunden = true;
        t.start();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    s->DBGridBuchungsliste->setFocus();
    QTest::keyClick(s->DBGridBuchungsliste, Qt::Key_F, Qt::ControlModifier);
    bench::Zeichnen(f.Fenster());
    return gefunden ? double(t.nsecsElapsed()) / 1e6 : -1;
}

bookings::TFormBuchungscenter* AlleKonten(bench::THauptfenster& f)
{
    f.Zeit([] { shell::RunMainAction(shell::action::ShowBuchungscenter, 0); });
    bookings::TFormBuchungscenter* s = bookings::FormBuchungscenter();
    return s && s->DBGridBuchungsliste ? s : nullptr;
}

// Whether the list holds what a fresh search finds: the bookings in their order, with their balances.
bool WieFrisch(bookings::TFormBuchungscenter* s)
{
    bookings::TBuchungslisteGrid* g = s->DBGridBuchungsliste;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    QString sql = QStringLiteral("SELECT BuchungID, %1 FROM Buchung WHERE %2 ORDER BY Valuta, BuchungID").arg(entities::StandAusdruck(), s->Filter().sql);
    if (!entities::OpenBound(q.get(), sql, s->Filter().params))
        return false;
    TVXDataSet* d = q->GetDataSet();
    if (d->RecordCount() != g->DataModel()->rowCount())
        return false;
    for (int r = 0; r < d->RecordCount(); ++r)
        if (d->FieldAt(r, 0).AsInteger() != g->BuchungIDAn(r) ||
            std::llround(d->FieldAt(r, 1).AsFloat() * 100) != std::llround(g->FeldWert(r, QStringLiteral("Stand")) * 100))
            return false;
    return true;
}

int KindPennox(const QString& datei)
{
    bench::THauptfenster f(datei);
    bookings::TFormBuchungscenter* s = f.Offen() ? AlleKonten(f) : nullptr;
    const double ms = s ? Suche(f, s) : -1;
    if (ms < 0)
        return 1;
    bench::Druck("%.3f %d\n", ms, int(s->DBGridBuchungsliste->DataModel()->rowCount()));
    return 0;
}

// A found booking in the middle of the result gets a new amount in the details form: ms from its OK to
// the redrawn list, and whether the list is what a fresh search shows.
int KindAendern(const QString& datei)
{
    bench::THauptfenster f(datei);
    bookings::TFormBuchungscenter* s = f.Offen() ? AlleKonten(f) : nullptr;
    if (!s || Suche(f, s) < 0 || s->DBGridBuchungsliste->DataModel()->rowCount() < 3)
        return 1;
    bookings::TBuchungslisteGrid* g = s->DBGridBuchungsliste;
    const int row = g->DataModel()->rowCount() / 2, id = g->BuchungIDAn(row);
    const double ms = bench::BetragBearbeiten(f, g, row, QStringLiteral("-12,34"));
    if (ms < 0)
        return 1;
    const bool ok = g->FokusBuchungID() == id && std::llround(g->FeldWert(g->currentIndex().row(), QStringLiteral("BetragEUR")) * 100) == -1234 && WieFrisch(s);
    bench::Druck("%.3f %d\n", ms, ok ? 1 : 0);
    return 0;
}

// A found booking in the middle of the result deleted: ms from the answer "Ja" to the redrawn list,
// and whether the list is what a fresh search shows.
int KindLoeschen(const QString& datei)
{
    bench::THauptfenster f(datei);
    bookings::TFormBuchungscenter* s = f.Offen() ? AlleKonten(f) : nullptr;
    if (!s || Suche(f, s) < 0 || s->DBGridBuchungsliste->DataModel()->rowCount() < 3)
        return 1;
    bookings::TBuchungslisteGrid* g = s->DBGridBuchungsliste;
    const int zeilen = g->DataModel()->rowCount(), row = zeilen / 2;
    bench::KlickeZeile(g, row);
    bench::Zeichnen(f.Fenster());
    // The question is answered "Ja" by the window's message handler at once.
    QElapsedTimer t;
    t.start();
    QTest::keyClick(g, Qt::Key_Delete);
    bench::Zeichnen(f.Fenster());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const bool ok = g->DataModel()->rowCount() == zeilen - 1 && WieFrisch(s);
    bench::Druck("%.3f %d\n", ms, ok ? 1 : 0);
    return 0;
}

// The floors on the opened file: the search read once in the list's order, counted, its screen drawn;
// then a found booking changed and one deleted by its key, each with the found bookings' screen read
// by their keys and drawn.
int KindRoh(const QString& datei)
{
    sqlite3* db = bench::RohAufgewaermt(datei);
    QElapsedTimer t;
    t.start();
    // The list's selection: the real bookings of the current year, no bonus points, no split parts.
    // The year's texts from the program's narrow table of them, the bookings found by their number (the
    // unary plus keeps the planner off the split and account indexes, which would walk every booking).
    const int jahr = platform::now().date().year();
    const std::string bedingung =
        "+KontoID IN (SELECT KontoID FROM KontoIntern WHERE Kontotyp <> 601) AND Standort = 3 AND Valuta >= ?2 AND Valuta < ?3 AND BuchungID IN "
        "(SELECT BuchungID FROM BuchungSuche WHERE Valuta >= ?2 AND Valuta < ?3 AND (Verwendungszweck1bis8 LIKE ?1 ESCAPE '\\' OR "
        "Verwendungszweck9bis16 LIKE ?1 ESCAPE '\\' OR Notiz LIKE ?1 ESCAPE '\\' OR Empfaenger LIKE ?1 ESCAPE '\\' OR Kategorie1 LIKE ?1 ESCAPE "
        "'\\' OR Kategorie2 LIKE ?1 ESCAPE '\\' OR Kategorie3 LIKE ?1 ESCAPE '\\' OR Kategorie4 LIKE ?1 ESCAPE '\\' OR Kategorie5 LIKE ?1 ESCAPE "
        "'\\'))";
    const std::string muster = std::string("%") + kSuche + "%";
    sqlite3_stmt* st = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     ("SELECT BuchungID, Valuta, Empfaenger, Kategorie1, BetragEUR, Stand FROM Buchung WHERE +SplittID = 0 AND " +
                                      bedingung + " ORDER BY Valuta DESC")
                                         .c_str(),
                                     -1, &st, nullptr),
                  db);
    sqlite3_bind_text(st, 1, muster.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, int(toDayNumber(QDate(jahr, 1, 1))));
    sqlite3_bind_int(st, 3, int(toDayNumber(QDate(jahr + 1, 1, 1))));
    QTableWidget tabelle(kZeilen, 5);
    std::vector<sqlite3_int64> ids;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int64(st, 0));
        if (int(ids.size()) <= kZeilen)
            for (int c = 0; c < 5; ++c)
                tabelle.setItem(int(ids.size()) - 1, c, new QTableWidgetItem(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c + 1)))));
    }
    sqlite3_finalize(st);
    tabelle.resize(1400, 900);
    tabelle.show();
    bench::Zeichnen(tabelle);
    const double suche = double(t.nsecsElapsed()) / 1e6;
    if (ids.size() < 3)
        return 1;

    // The found bookings' screen by their keys, after one of them changed.
    const auto bildschirm = [&](const char* aenderung, sqlite3_int64 id) {
        QElapsedTimer u;
        u.start();
        sqlite3_stmt* a = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, aenderung, -1, &a, nullptr), db);
        sqlite3_bind_int64(a, 1, id);
        bench::Pruefe(sqlite3_step(a), db);
        sqlite3_finalize(a);
        std::string liste;
        for (sqlite3_int64 i : ids)
            if (i != id || aenderung[0] != 'D')
                liste += (liste.empty() ? "" : ",") + std::to_string(i);
        sqlite3_stmt* b = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db,
                                         ("SELECT Valuta, Empfaenger, Kategorie1, BetragEUR, Stand FROM Buchung WHERE BuchungID IN (" + liste +
                                          ") ORDER BY Valuta DESC LIMIT ?1")
                                             .c_str(),
                                         -1, &b, nullptr),
                      db);
        sqlite3_bind_int(b, 1, kZeilen);
        QTableWidget t2(kZeilen, 5);
        int r = 0;
        while (r < kZeilen && sqlite3_step(b) == SQLITE_ROW) {
            for (int c = 0; c < 5; ++c)
                t2.setItem(r, c, new QTableWidgetItem(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(b, c)))));
            ++r;
        }
        sqlite3_finalize(b);
        t2.resize(1400, 900);
        t2.show();
        bench::Zeichnen(t2);
        return double(u.nsecsElapsed()) / 1e6;
    };
    const double aendern = bildschirm("UPDATE Buchung SET BetragEUR = -12.34 WHERE BuchungID = ?1", ids[ids.size() / 2]);
    const double loeschen = bildschirm("DELETE FROM Buchung WHERE BuchungID = ?1", ids[ids.size() / 2 + 1]);
    sqlite3_close(db);
    bench::Druck("%.3f %d %.3f %.3f\n", suche, int(ids.size()), aendern, loeschen);
    return 0;
}

// Medians of the separate runs of a change in the result, and whether every run showed a fresh
// search's list.
std::pair<double, bool> Laeufe(const QString& programm, const char* art, const QString& datei, const QString& kopie)
{
    std::vector<double> ms;
    bool ok = true;
    for (int i = 0; i < kLaeufe; ++i) {
        const QStringList f = bench::KindLauf(programm, art, datei, kopie);
        double wert = 0;
        if (f.size() != 2 || !bench::Lies(f[0].toLatin1().constData(), wert))
            return {-1, false};
        ok = ok && f[1] == QLatin1String("1");
        ms.push_back(wert);
    }
    return {bench::Median(ms), ok};
}

} // namespace

int main(int argc, char** argv)
{
    bench::TSeitenBench b(argc, argv);
    if (const auto kind = b.Kind({{"--pennox", KindPennox}, {"--aendern", KindAendern}, {"--loeschen", KindLoeschen}, {"--roh", KindRoh}}))
        return *kind;
    bench::Ziele& ziele = b.Pruefung();
    const bench::TImportDatei d = b.Datei();
    const QString kopie = QDir(b.Ordner()).filePath(QStringLiteral("haushalt.pxd"));
    const std::vector<double> p = bench::KindMediane(b.Programm(), "--pennox", d.datei, kopie, 2, kLaeufe);
    const std::vector<double> r = bench::KindMediane(b.Programm(), "--roh", d.datei, kopie, 4, kLaeufe);
    const auto [aendern, aendernOk] = Laeufe(b.Programm(), "--aendern", d.datei, kopie);
    const auto [loeschen, loeschenOk] = Laeufe(b.Programm(), "--loeschen", d.datei, kopie);
    if (p.empty() || r.empty() || aendern < 0 || loeschen < 0)
        ziele.Fehler("the search in the booking centre, a change in its result or their floor did not run on the file");
    const double ms = p.empty() ? -1 : p[0], rohMs = r.empty() ? -1 : r[0];
    const int zeilen = p.empty() ? -1 : int(p[1]), gefunden = r.empty() ? -1 : int(r[1]);
    const double rohAendern = r.empty() ? -1 : r[2], rohLoeschen = r.empty() ? -1 : r[3];
    bench::Druck("search \"%s\" in the booking centre's all-accounts list, OK to the redrawn list: %.1f ms (%d rows); floor %.1f ms (%d found)\n",
                 kSuche, ms, zeilen, rohMs, gefunden);
    bench::Druck("in the result: amount edited, OK to the redrawn list: %.1f ms (floor %.1f ms); deletion, \"Ja\" to the redrawn list: %.1f ms "
                 "(floor %.1f ms)\n",
                 aendern, rohAendern, loeschen, rohLoeschen);
    ziele.Ergebnis("the bookings found", zeilen == gefunden, QStringLiteral("the list %1 rows, the floor %2").arg(zeilen).arg(gefunden).toStdString());
    ziele.Ergebnis("the result after the edit as a fresh search shows it", aendernOk);
    ziele.Ergebnis("the result after the deletion as a fresh search shows it", loeschenOk);
    ziele.Zeit(QStringLiteral("search in %1 bookings, OK to the redrawn list").arg(d.buchungen).toStdString(), ms, 300);
    ziele.Verhaeltnis("search, ratio", ms, rohMs, 3);
    ziele.Zeit("edit in the search result, OK to the redrawn list", aendern, 100);
    ziele.Verhaeltnis("edit in the search result, ratio", aendern, rohAendern, 3);
    ziele.Zeit("deletion in the search result, \"Ja\" to the redrawn list", loeschen, 100);
    ziele.Verhaeltnis("deletion in the search result, ratio", loeschen, rohLoeschen, 3);
    return b.Ende();
}
