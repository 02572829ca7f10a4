// A new booking and a deletion at the start of an account as a household waits for them: the main
// window opened on the file the program's own QIF import makes (100,000 bookings over eight years up
// to today; PX_BENCH_BUCHUNGEN for ten times another count), the first account's list in the booking
// centre; "Neue Buchung" in the side bar, a receipt dated the day of the list's first booking typed into
// its dialog, from its OK to the redrawn list; Del on the list's first booking, its question answered
// "Ja", to the redrawn list. Every later running balance follows both. The median of separate processes;
// aim: each under 100 ms.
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
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace px;

namespace {

constexpr int kLaeufe = 3;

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
            std::fprintf(stderr, "the receipt was not taken (OK %s)\n", d->btnOK->isEnabled() ? "enabled" : "disabled");
            for (const MsgBoxRequest& r : boxen->requests())
                std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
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
    std::printf("%.3f %d\n", ms, gesehen ? 1 : 0);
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
    std::printf("%.3f %d\n", ms, g->BuchungIDAn(0) != id ? 1 : 0);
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
        ok = ok && f.size() == 2 && f[1] == QLatin1String("1");
        ms.push_back(f.value(0).toDouble());
    }
    return {Median(ms), ok};
}

} // namespace

int main(int argc, char** argv)
{
    bench::TSeitenBench b(argc, argv);
    if (const auto kind = b.Kind({{"--neu", KindNeu}, {"--loeschen", KindLoeschen}}))
        return *kind;
    bench::Ziele& ziele = b.Pruefung();
    const bench::TImportDatei d = b.Datei(false, std::max(300, bench::TSeitenBench::Buchungen() / 10));
    const auto [neu, neuOk] = Laeufe(b.Programm(), "--neu", d.datei, b.Ordner());
    const auto [weg, wegOk] = Laeufe(b.Programm(), "--loeschen", d.datei, b.Ordner());
    std::printf("back-dated new booking, OK to the redrawn list: %.1f ms; deletion of the first booking, \"Ja\" to the redrawn list: %.1f ms\n", neu,
                weg);
    ziele.Ergebnis("the back-dated new booking in the list", neuOk);
    ziele.Ergebnis("the deleted first booking gone from the list", wegOk);
    ziele.Zeit(QStringLiteral("back-dated new booking, OK to the redrawn list (%1 bookings)").arg(d.buchungen).toStdString(), neu, 100);
    ziele.Zeit(QStringLiteral("deletion at the start, \"Ja\" to the redrawn list (%1 bookings)").arg(d.buchungen).toStdString(), weg, 100);
    return b.Ende();
}
