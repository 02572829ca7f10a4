// A new booking and deletions in an account as a household waits for them: the main window opened on
// the file the program's own QIF import makes (100,000 bookings over eight years up to today;
// PX_BENCH_BUCHUNGEN for ten times another count), the first account's list in the booking centre;
// "Neue Buchung" in the side bar, a receipt dated the day of the list's first booking typed into its
// dialog, from its OK to the redrawn list; Del on the list's first booking, its question answered
// "Ja", to the redrawn list. Then the account's whole period ("Gesamter Zeitraum" in the view menu):
// Del on the booking in the middle of the list, and Ctrl+Home from the newest booking, each to the
// redrawn list. Every later running balance follows the changes. Beside the whole period's steps their
// floors through the raw SQLCipher C API on the opened file, each on a bare table of the screen's size
// that is up already, as the program's list is: the booking deleted by its key and the screen's rows
// about it read and drawn again; the list's first screen read over its newest and drawn. The median of
// separate processes; aims: each under 100 ms and within 3x of its floor.
#include "shell/startpage/bench/Hauptfenster.h"
#include "shell/startpage/bench/ImportDatei.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "bookings/receipts/frmNeuerBeleg.h"
#include "controls/set/uVeltrumEdit.h"
#include "entities/uEntities.h"
#include "shell/main/frmMain.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace px;

namespace {

constexpr int kLaeufe = 3;
constexpr int kZeilen = 40; // rows of a screen

using bench::Median;

void Tippe(QLineEdit* e, const QString& text)
{
    // The offscreen platform gives a modal dialog's fields no focus of their own: the field is
    // entered and left as a user's Tab enters and leaves it.
    QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(e, &hinein);
    e->selectAll();
    QTest::keyClicks(e, text);
    QFocusEvent hinaus(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &hinaus);
}

// Runs schritt on the modal dialog once it is up.
void BeiDialog(const std::function<void(QWidget*)>& schritt)
{
    auto* warten = new QTimer;
    auto versuche = std::make_shared<int>(0);
    QObject::connect(warten, &QTimer::timeout, [=] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d && ++*versuche < 500)
            return;
        warten->stop();
        warten->deleteLater();
        if (d)
            schritt(d);
    });
    warten->start(10);
}

// The first account's list, which runs from old to new.
bookings::TBuchungslisteGrid* Liste(bench::THauptfenster& f)
{
    f.Zeit([] { shell::RunMainAction(shell::action::ShowBuchungscenter, 1); });
    bookings::TFormBuchungscenter* s = bookings::FormBuchungscenter();
    return s && s->DBGridBuchungsliste && s->DBGridBuchungsliste->DataModel()->rowCount() >= 2 ? s->DBGridBuchungsliste : nullptr;
}

// The first account's whole period in the opened window, as the view menu sets it; the list opens on
// its newest booking.
bookings::TBuchungslisteGrid* GanzeListe(bench::THauptfenster& f)
{
    bookings::TBuchungslisteGrid* g = f.Offen() ? Liste(f) : nullptr;
    bookings::TFormBuchungscenter* s = bookings::FormBuchungscenter();
    if (!g || !s->PopupMenuFilter)
        return nullptr;
    s->BuildAnsichtMenus();
    // The click builds the menu anew.
    const QList<QAction*> eintraege = s->PopupMenuFilter->actions();
    const auto a = std::find_if(eintraege.begin(), eintraege.end(), [](QAction* e) { return e->text() == QLatin1String("Gesamter Zeitraum"); });
    if (a == eintraege.end())
        return nullptr;
    f.Zeit([s, a] { s->AnsichtMenuClick(*a); });
    if (g->DataModel()->rowCount() < 4) {
        bench::DruckIn(stderr, "no whole period in the first account's list\n");
        return nullptr;
    }
    return g;
}

// The booking in the middle of the whole period deleted: ms from the answer "Ja" to the redrawn list,
// and whether the list closed up around it with the balance running on.
int KindMitte(const QString& datei)
{
    bench::THauptfenster f(datei);
    bookings::TBuchungslisteGrid* g = GanzeListe(f);
    if (!g)
        return 1;
    const int zeilen = g->DataModel()->rowCount(), row = zeilen / 2;
    const int davor = g->BuchungIDAn(row - 1), id = g->BuchungIDAn(row), danach = g->BuchungIDAn(row + 1);
    const qint64 standDavor = std::llround(g->FeldWert(row - 1, QStringLiteral("Stand")) * 100);
    const qint64 betragDanach = std::llround(g->FeldWert(row + 1, QStringLiteral("BetragEUR")) * 100);
    const int col = std::max(0, g->SpalteVon(QStringLiteral("gcolWertstellung")));
    g->scrollTo(g->DataModel()->index(row, col), QAbstractItemView::PositionAtCenter);
    bench::Zeichnen(f.Fenster());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(g->DataModel()->index(row, col)).center());
    if (g->FokusBuchungID() != id) {
        bench::DruckIn(stderr, "the click did not reach booking %d (focus %d)\n", id, g->FokusBuchungID());
        return 1;
    }
    QElapsedTimer t;
    t.start();
    QTest::keyClick(g, Qt::Key_Delete);
    bench::Zeichnen(f.Fenster());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const bool ok = g->DataModel()->rowCount() == zeilen - 1 && g->BuchungIDAn(row - 1) == davor && g->BuchungIDAn(row) == danach &&
                    g->FokusBuchungID() == davor &&
                    std::llround(g->FeldWert(row, QStringLiteral("Stand")) * 100) == standDavor + betragDanach;
    bench::Druck("%.3f %d\n", ms, ok ? 1 : 0);
    return 0;
}

// Ctrl+Home in the whole period, which opened on its newest booking: ms to the redrawn list, and
// whether the focus stands on the oldest booking.
int KindPos1(const QString& datei)
{
    bench::THauptfenster f(datei);
    bookings::TBuchungslisteGrid* g = GanzeListe(f);
    if (!g)
        return 1;
    const int zeilen = g->DataModel()->rowCount();
    g->setFocus();
    QElapsedTimer t;
    t.start();
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    bench::Zeichnen(f.Fenster());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const bool ok = g->DataModel()->rowCount() == zeilen && g->currentIndex().row() == 0 && g->FokusBuchungID() == g->BuchungIDAn(0) &&
                    g->FeldWert(0, QStringLiteral("Valuta")) <= g->FeldWert(1, QStringLiteral("Valuta"));
    bench::Druck("%.3f %d\n", ms, ok ? 1 : 0);
    return 0;
}

// The floors on the opened file (the program's times leave out the opening too): the middle booking
// of the account deleted by its key and the screen about its place drawn again; the account's first
// screen read and drawn over its newest.
int KindRoh(const QString& datei)
{
    sqlite3* db = bench::RohAufgewaermt(datei);
    const char* konto = "KontoID = 1 AND Standort = 3 AND SplittID = 0";
    sqlite3_stmt* st = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db, (std::string("SELECT Count(*) FROM Buchung WHERE ") + konto).c_str(), -1, &st, nullptr), db);
    const int zeilen = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    bench::Pruefe(sqlite3_prepare_v2(db, (std::string("SELECT BuchungID, Valuta FROM Buchung WHERE ") + konto + " ORDER BY Valuta, BuchungID LIMIT 1 OFFSET ?1").c_str(), -1,
                                     &st, nullptr),
                  db);
    sqlite3_bind_int(st, 1, zeilen / 2);
    if (sqlite3_step(st) != SQLITE_ROW)
        return 1;
    const sqlite3_int64 id = sqlite3_column_int64(st, 0);
    const double valuta = sqlite3_column_double(st, 1);
    sqlite3_finalize(st);

    // Half a screen before the place and half after it, on a list that is up: the screen about the
    // place is shown before the deletion and drawn again after it.
    const auto umDenPlatz = [&] {
        bench::Pruefe(sqlite3_prepare_v2(db,
                                         (std::string("SELECT * FROM (SELECT Valuta, Empfaenger, Kategorie1, BetragEUR, Stand FROM Buchung WHERE ") +
                                          konto +
                                          " AND Valuta <= ?1 ORDER BY Valuta DESC, BuchungID DESC LIMIT ?2) UNION ALL SELECT * FROM (SELECT Valuta, "
                                          "Empfaenger, Kategorie1, BetragEUR, Stand FROM Buchung WHERE " +
                                          konto + " AND Valuta > ?1 ORDER BY Valuta, BuchungID LIMIT ?2)")
                                             .c_str(),
                                         -1, &st, nullptr),
                      db);
        sqlite3_bind_double(st, 1, valuta);
        sqlite3_bind_int(st, 2, kZeilen / 2);
        return st;
    };
    std::optional<bench::TRohSchirm> vorher(std::in_place, kZeilen);
    const int davor = vorher->Zeige(umDenPlatz());
    QElapsedTimer t;
    t.start();
    bench::Pruefe(sqlite3_prepare_v2(db, "DELETE FROM Buchung WHERE BuchungID = ?1", -1, &st, nullptr), db);
    sqlite3_bind_int64(st, 1, id);
    const bool weg = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) == 1;
    sqlite3_finalize(st);
    const int mitte = vorher->Zeige(umDenPlatz());
    const double loeschen = double(t.nsecsElapsed()) / 1e6;
    vorher.reset();
    sqlite3_close(db);

    // Ctrl+Home on a list that is up: the newest screen is shown, the first one read and drawn in
    // its place.
    db = bench::RohAufgewaermt(datei);
    const std::string bildschirm = std::string("SELECT Valuta, Empfaenger, Kategorie1, BetragEUR, Stand FROM Buchung WHERE ") + konto + " ORDER BY ";
    bench::TRohSchirm schirm(kZeilen);
    bench::Pruefe(sqlite3_prepare_v2(db, (bildschirm + "Valuta DESC, BuchungID DESC LIMIT ?1").c_str(), -1, &st, nullptr), db);
    sqlite3_bind_int(st, 1, kZeilen);
    const int neueste = schirm.Zeige(st);
    t.start();
    bench::Pruefe(sqlite3_prepare_v2(db, (bildschirm + "Valuta, BuchungID LIMIT ?1").c_str(), -1, &st, nullptr), db);
    sqlite3_bind_int(st, 1, kZeilen);
    const int anfang = schirm.Zeige(st);
    const double pos1 = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    bench::Druck("%.3f %.3f\n", loeschen, pos1);
    return weg && davor == kZeilen && mitte == kZeilen && neueste == kZeilen && anfang == kZeilen ? 0 : 1;
}

// A receipt of 12,34 dated the day of the list's first booking: ms from its OK to the redrawn list,
// and whether the list shows it.
int KindNeu(const QString& datei)
{
    bench::THauptfenster f(datei);
    if (!f.Offen())
        return 1;
    bookings::TBuchungslisteGrid* g = Liste(f);
    if (!g)
        return 1;
    // The day of the list's first booking: the list may begin with the period it shows, and every
    // later booking's balance moves all the same.
    const QDate tag = dateFromDayNumber(std::floor(g->FeldWert(0, QStringLiteral("Valuta"))));
    auto boxen = std::make_shared<ScriptedMsgBoxHandler>();
    setMsgBoxHandler(boxen);
    QElapsedTimer t;
    bool getippt = false;
    // The receipt runs modally: it is filled and confirmed once it is up.
    BeiDialog([&](QWidget* w) {
        auto* d = qobject_cast<bookings::TFormNeuerBeleg*>(w);
        if (!d) {
            w->close();
            return;
        }
        Tippe(d->FrameBeleg->dfBetrag, QStringLiteral("12,34"));
        Tippe(d->FrameBeleg->dfDatum, tag.toString(QStringLiteral("dd.MM.yyyy")));
        getippt = true;
        t.start();
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        // A receipt its OK did not take stays open: closed, the run fails.
        if (d->isVisible()) {
            bench::DruckIn(stderr, "the receipt was not taken (OK %s)\n", d->btnOK->isEnabled() ? "enabled" : "disabled");
            for (const MsgBoxRequest& r : boxen->requests())
                bench::DruckIn(stderr, "message: %s\n", qPrintable(r.text));
            getippt = false;
            d->reject();
        }
    });
    // The side bar's "Neue Buchung", as the user clicks it.
    shell::TObjArbeitsbereich::Instance().AnchorClick(QStringLiteral("mNeu"));
    bench::Zeichnen(f.Fenster());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (!getippt)
        return 1;
    // A receipt is booked to be reconciled: where the list shows it depends on the view.
    bool gesehen = false;
    for (int r = 0; r < int(g->DataModel()->rowCount()) && !gesehen; ++r)
        gesehen = std::llabs(std::llround(g->FeldWert(r, QStringLiteral("BetragEUR")) * 100)) == 1234 &&
                  dateFromDayNumber(std::floor(g->FeldWert(r, QStringLiteral("Valuta")))) == tag;
    bench::Druck("%.3f %d\n", ms, gesehen ? 1 : 0);
    return 0;
}

// The list's first booking deleted: ms from the answer "Ja" to the redrawn list, and whether it left
// the list.
int KindLoeschen(const QString& datei)
{
    bench::THauptfenster f(datei);
    if (!f.Offen())
        return 1;
    bookings::TBuchungslisteGrid* g = Liste(f);
    if (!g)
        return 1;
    const int id = g->BuchungIDAn(0);
    g->scrollTo(g->DataModel()->index(0, 0));
    const int col = std::max(0, g->SpalteVon(QStringLiteral("gcolWertstellung")));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(g->DataModel()->index(0, col)).center());
    // The question "Möchten Sie die Buchung wirklich löschen?" is answered with its first button,
    // "Ja", by the window's message handler at once.
    QElapsedTimer t;
    t.start();
    QTest::keyClick(g, Qt::Key_Delete);
    bench::Zeichnen(f.Fenster());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    bench::Druck("%.3f %d\n", ms, g->BuchungIDAn(0) != id ? 1 : 0);
    return 0;
}

// Medians of the separate runs, and whether every run saw its change in the list.
std::pair<double, bool> Laeufe(const QString& programm, const char* art, const QString& datei, const QString& ordner)
{
    std::vector<double> ms;
    bool ok = true;
    for (int i = 0; i < kLaeufe; ++i) {
        const QStringList f = bench::KindLauf(programm, art, datei, QDir(ordner).filePath(QStringLiteral("haushalt.pxd")));
        if (f.isEmpty())
            return {-1, false};
        double wert = 0;
        ok = ok && f.size() == 2 && f[1] == QLatin1String("1") && bench::Lies(f[0].toLatin1().constData(), wert);
        ms.push_back(wert);
    }
    return {Median(ms), ok};
}

} // namespace

int main(int argc, char** argv)
{
    bench::TSeitenBench b(argc, argv);
    if (const auto kind = b.Kind({{"--neu", KindNeu}, {"--loeschen", KindLoeschen}, {"--mitte", KindMitte}, {"--pos1", KindPos1}, {"--roh", KindRoh}}))
        return *kind;
    bench::Ziele& ziele = b.Pruefung();
    const bench::TImportDatei d = b.Datei(false, std::max(300, bench::TSeitenBench::Buchungen() / 10));
    const auto [neu, neuOk] = Laeufe(b.Programm(), "--neu", d.datei, b.Ordner());
    const auto [weg, wegOk] = Laeufe(b.Programm(), "--loeschen", d.datei, b.Ordner());
    const auto [mitte, mitteOk] = Laeufe(b.Programm(), "--mitte", d.datei, b.Ordner());
    const auto [pos1, pos1Ok] = Laeufe(b.Programm(), "--pos1", d.datei, b.Ordner());
    const std::vector<double> roh = bench::KindMediane(b.Programm(), "--roh", d.datei, QDir(b.Ordner()).filePath(QStringLiteral("roh.pxd")), 2, kLaeufe);
    if (roh.empty())
        ziele.Fehler("the floors did not run on the file");
    const double rohMitte = roh.empty() ? -1 : roh[0], rohPos1 = roh.empty() ? -1 : roh[1];
    bench::Druck("back-dated new booking, OK to the redrawn list: %.1f ms; deletion of the first booking, \"Ja\" to the redrawn list: %.1f ms\n", neu,
                 weg);
    bench::Druck("whole period: deletion in the middle, \"Ja\" to the redrawn list: %.1f ms (floor %.1f ms); Ctrl+Home from the newest: %.1f ms "
                 "(floor %.1f ms)\n",
                 mitte, rohMitte, pos1, rohPos1);
    ziele.Ergebnis("the back-dated new booking in the list", neuOk);
    ziele.Ergebnis("the deleted first booking gone from the list", wegOk);
    ziele.Ergebnis("the list closed up with its balances after the deletion in the middle", mitteOk);
    ziele.Ergebnis("Ctrl+Home on the oldest booking", pos1Ok);
    ziele.Zeit(QStringLiteral("back-dated new booking, OK to the redrawn list (%1 bookings)").arg(d.buchungen).toStdString(), neu, 100);
    ziele.Zeit(QStringLiteral("deletion at the start, \"Ja\" to the redrawn list (%1 bookings)").arg(d.buchungen).toStdString(), weg, 100);
    ziele.Zeit(QStringLiteral("whole period, deletion in the middle (%1 bookings)").arg(d.buchungen).toStdString(), mitte, 100);
    ziele.Verhaeltnis("whole period, deletion in the middle, ratio", mitte, rohMitte, 3);
    ziele.Zeit(QStringLiteral("whole period, Ctrl+Home (%1 bookings)").arg(d.buchungen).toStdString(), pos1, 100);
    ziele.Verhaeltnis("whole period, Ctrl+Home, ratio", pos1, rohPos1, 3);
    return b.Ende();
}
