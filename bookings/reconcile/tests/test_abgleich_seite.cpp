// The reconciliation page docked as the page history does it, on the shared test database with the
// program's own inbox processing: the three tables, the hand assignment of a planned booking through
// the buttons, the rest becoming new bookings, the sum panel and the purpose hint in the shared hint
// window. Saves build/screens/abgleich.png.
#include "bookings/reconcile/frmAbgleich.h"
#include "bookings/centre/uModellGrid.h"
#include "bookings/uBookingsInstall.h"

#include "base/Globals.h"
#include "base/NumberDate.h"
#include "online/inbox/uEingangskorbDienste.h"
#include "online/tests/FortschrittBlick.h"
#include "platform/Clock.h"
#include "shell/commands/uHilfe.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uGridHint.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

// Every statement and page call below names this one account, so the entries written by the
// fixture and the tables on the page belong together.
constexpr int K = db::OnlineGiro;

// The host widget is a member, so it exists before SetUp and outlives TearDown; the page history
// only holds a pointer to it. SetUp builds from the database upwards to the visible host, and
// TearDown takes things down again with the database last.
struct AbgleichSeite : TestDbFixture {
    QWidget host;

    void SetUp() override
    {
        TestDbFixture::SetUp();
        // With the clock held at 22 December 2024, the entries dated the 18th to the 21st lie one
        // to four days back, whatever day the test runs.
        platform::setFixedNow(QDateTime(QDate(2024, 12, 22), QTime(9, 0)));
        online::InstallEingangskorbDienste();
        exec(QStringLiteral("UPDATE KontoIntern SET OnlineZeitraum = 90, Abgleichgenauigkeit = 0 WHERE KontoID = %1").arg(K));
        // One entry paying the planned booking of 30.00, two new ones, one with a bank text that
        // must not become markup.
        const struct {
            int ek;
            double betrag;
            int tag;
            const char* empf;
        } eintraege[] = {{501, -30, 20, "Stadtwerke Nord"}, {502, -12.5, 19, "<b>Bäcker</b>"}, {503, 250, 21, "Erstattung"}};
        // Placeholders repeat on purpose: %1 is both the key and part of the purpose, so entry 501
        // reads 'Umsatz 501', and %3 fills both dates. BuchungId and Zuweisung start at 0, which
        // leaves the third table empty at first. The 'f' format writes a decimal point whatever
        // the locale, for instance -12.50.
        for (const auto& e : eintraege)
            exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, Betrag, Waehrung, VZweckA, "
                                "VZweckB, RegelAnwenden, BuchungId, Zuweisung) VALUES (%1, %2, 102, %3, %3, '%4', %5, 'EUR', 'Umsatz %1', '', 0, 0, 0)")
                     .arg(e.ek)
                     .arg(K)
                     .arg(toDayNumber(QDate(2024, 12, e.tag)), 0, 'f', 1)
                     .arg(QString::fromUtf8(e.empf))
                     .arg(e.betrag, 0, 'f', 2));
        host.setLayout(new QVBoxLayout);
        host.resize(1100, 700);
        shell::TObjHistory::Instance().SetHost(&host);
        host.show();
    }
    void TearDown() override
    {
        // Clearing comes first, while the host, the inbox services and the database are still
        // there for the pages being closed.
        shell::TObjHistory::Instance().Clear();
        // Objects released with deleteLater would otherwise wait for an event loop that no longer
        // runs here; this deletes them now, before the host is detached and the database goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The host dies with the fixture, so the singleton history must not keep its address for
        // the next test.
        shell::TObjHistory::Instance().SetHost(nullptr);
        online::RemoveEingangskorbDienste();
        platform::resetClock();
        TestDbFixture::TearDown();
    }
};

TEST_F(AbgleichSeite, PlannedBookingAssignedByHandTheOthersBecomeNewBookings)
{
    frmAbgleich::showForm(K, 0);
    TFormAbgleich* seite = FormAbgleich();
    ASSERT_NE(seite, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(seite->dbGridEingangskorb->Zeilen(), 3);
    // These are Kursiv1 with -30.00 and Kursiv2; the sum of -70,00 checked further down puts the
    // second at -40.00.
    EXPECT_EQ(seite->dbGridKursive->Zeilen(), 2);
    EXPECT_EQ(seite->dbGridBalanced->Zeilen(), 0);
    // Row 0 is entry 502, dated the 19th and so the earliest of the three, although 501 has the
    // lower key.
    EXPECT_EQ(seite->dbGridEingangskorb->Text(0, 2), QStringLiteral("<b>Bäcker</b>")) << "shown as text";
    EXPECT_TRUE(seite->apSammlerSeparat->text().contains(QLatin1String("RegelnAnwenden")));
    EXPECT_EQ(seite->dbGridEingangskorb->Spalten()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Buchung"));
    EXPECT_EQ(seite->dbGridEingangskorb->ColWidth(3), 180);

    // The purpose hint in the shared hint window: over table 1's purpose cell of the bank text
    // entry, shown as text; another column hides it, and so does leaving the grid.
    const auto maus = [](controls::TNewCustomGrid* g, int zeile, int spalte) {
        // visualRect answers in viewport coordinates, so the point serves as the local position
        // and is mapped only for the global one. The event goes to the viewport, where a Qt item
        // view receives its mouse moves, and sendEvent returns after handling, so the hint can be
        // checked on the next line.
        const QPoint p = g->visualRect(g->model()->index(zeile, spalte)).center();
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(g->viewport()->mapToGlobal(p)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &e);
    };
    exec(QStringLiteral("UPDATE Eingangskorb SET VZweckA = '%1', VZweckB = '' WHERE EkID = 502")
             .arg(QStringLiteral("<i>Brot</i>").leftJustified(27) + QString(27 * 3, QLatin1Char(' ')) + QStringLiteral("Filiale 5")));
    exec(QStringLiteral("UPDATE Buchung SET Verwendungszweck1bis8 = 'Abschlag' WHERE BuchungID = %1").arg(db::Kursiv1));
    // Both updates went straight to the database behind the open page, so the tables are bound
    // again before the hints are read.
    seite->Binden();
    maus(seite->dbGridEingangskorb, 0, 3);
    ASSERT_NE(shell::GridHintWindow(), nullptr);
    EXPECT_EQ(shell::GridHintWindow()->textFormat(), Qt::PlainText);
    EXPECT_EQ(shell::GridHintWindow()->text(), QStringLiteral("Zeile 1: <i>Brot</i>\nZeile 2: \nZeile 3: \nZeile 4: \nZeile 5: Filiale 5"));
    EXPECT_EQ(seite->dbGridEingangskorb->viewport()->cursor().shape(), Qt::PointingHandCursor);
    maus(seite->dbGridEingangskorb, 0, 4);
    EXPECT_EQ(shell::GridHintWindow(), nullptr);
    maus(seite->dbGridKursive, 0, 2);
    ASSERT_NE(shell::GridHintWindow(), nullptr) << "planned bookings have their hint too";
    QEvent weg(QEvent::Leave);
    QApplication::sendEvent(seite->dbGridKursive->viewport(), &weg);
    EXPECT_EQ(shell::GridHintWindow(), nullptr);

    ASSERT_TRUE(seite->WaehleEintrag(501));
    seite->MarkiereKursive({db::Kursiv1, db::Kursiv2});
    // The sum appears for two marked bookings and is empty for one. The second call replaces the
    // marks of the first, otherwise the panel would still show the sum.
    EXPECT_TRUE(seite->apKursiveSumme->text().contains(QStringLiteral("-70,00")));
    seite->MarkiereKursive({db::Kursiv1});
    EXPECT_TRUE(seite->apKursiveSumme->text().isEmpty());
    // Saving a pixmap does not create missing folders.
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    seite->FormPanel->grab().save(QStringLiteral(PX_SCREENS_DIR "/abgleich.png"));

    // One click does two things: it joins entry 501 to the marked booking and then enters the
    // remaining entries 502 and 503 as new bookings.
    QTest::mouseClick(seite->FormPanel->findChild<QPushButton*>(QStringLiteral("btnMarkierteZuweisen")), Qt::LeftButton);
    EXPECT_EQ(seite->dbGridEingangskorb->Zeilen(), 0) << "every entry of the account was entered";
    EXPECT_EQ(seite->dbGridKursive->Zeilen(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv1)).toInt(), 3);
    // Three means one booking for each entry: the assigned Kursiv1 and the two new ones. Kursiv2
    // was not marked at the click and stays at Standort 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1 AND Art = 19 AND Standort = 3").arg(K)).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = %1").arg(db::Kursiv2)).toInt(), 2);
}

TEST_F(AbgleichSeite, ProgressWindowWhileRulesRunAboveTenEntriesAndWhileMatching)
{
    frmAbgleich::showForm(K, 0);
    TFormAbgleich* seite = FormAbgleich();
    ASSERT_NE(seite, nullptr);
    const QString konto = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(K)).toString();
    const QString regeln = QStringLiteral("Konto: ") + konto + QStringLiteral("|Regeln werden angewendet!|");
    {
        // Ten entries: the rules run without a window.
        for (int ek = 504; ek <= 510; ++ek)
            exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, Betrag, Waehrung, VZweckA, "
                                "VZweckB, RegelAnwenden, BuchungId, Zuweisung) VALUES (%1, %2, 102, %3, %3, 'Laden', -1, 'EUR', '', '', 0, 0, 0)")
                     .arg(ek)
                     .arg(K)
                     .arg(toDayNumber(QDate(2024, 12, 18)), 0, 'f', 1));
        TFortschrittBlick blick;
        // The link's name is passed directly, without a click. The changed link text below proves
        // that the rules did run although no window was seen.
        seite->LinkKlick(QStringLiteral("RegelnAnwenden"));
        EXPECT_TRUE(blick.gesehen.isEmpty()) << blick.gesehen.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(seite->apSammlerSeparat->text().contains(QLatin1String("RegelnAufheben")));
    }
    // The eleventh entry crosses the limit, and 11 is also the number expected at the end of the
    // recorded window text.
    exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, Betrag, Waehrung, VZweckA, VZweckB, "
                        "RegelAnwenden, BuchungId, Zuweisung) VALUES (511, %1, 102, %2, %2, 'Laden', -1, 'EUR', '', '', 0, 0, 0)")
             .arg(K)
             .arg(toDayNumber(QDate(2024, 12, 18)), 0, 'f', 1));
    {
        // A new recorder for each block keeps the windows of one run from satisfying the check of
        // another.
        TFortschrittBlick blick;
        seite->LinkKlick(QStringLiteral("RegelnAnwenden"));
        EXPECT_TRUE(blick.gesehen.contains(regeln + QStringLiteral("11"))) << blick.gesehen.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(shell::Fortschrittsanzeige(), nullptr) << "closed again";
        // Eleven rows, not 10 + 11 = 21: repeating the run must not leave the rows of the earlier
        // one beside its own.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM EingangskorbTemp WHERE KontoId = %1 AND Vorgang = 102").arg(K)).toInt(), 11);
    }
    {
        TFortschrittBlick blick;
        // No planned booking is marked here; matching runs by itself, and entries without a
        // partner are entered too, so the first table ends empty.
        seite->AutomatischZuweisen();
        EXPECT_TRUE(blick.gesehen.contains(QStringLiteral("Konto: ") + konto + QStringLiteral("|Automatischer Abgleich kursiver Buchungen|11")))
            << blick.gesehen.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(shell::Fortschrittsanzeige(), nullptr);
        EXPECT_EQ(seite->dbGridEingangskorb->Zeilen(), 0) << "every entry was entered";
    }
}

TEST_F(AbgleichSeite, HooksOpenAndFreeThePage)
{
    InstallBookings();
    // Calling an empty std::function throws, so the test stops here if the hook was not installed.
    ASSERT_TRUE(bool(shell::ShellDienste().AbgleichShowForm));
    shell::ShellDienste().AbgleichGenerateForm();
    shell::ShellDienste().AbgleichShowForm(K, 0);
    ASSERT_NE(FormAbgleich(), nullptr);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("OnlinecenterAbgleich"));
    // F1 finds the page's help by its form name.
    EXPECT_TRUE(shell::HilfeSeite(QString(), FormAbgleich()->objectName()).endsWith(QLatin1String("hilfe_FormAbgleich.htm")));
    // F1 in tables 1 and 2 opens the online centre's help.
    QString hilfe;
    // The replacement records the address instead of opening it. It refers to a local variable, so
    // the previous opener must be back before this test returns; the checks in between are
    // EXPECTs, which carry on after a failure and still reach that line.
    const shell::HelpOpener vorher = shell::SetHelpOpener([&hilfe](const QString& adresse) { hilfe = adresse; });
    const QString zentrum = shell::HelpAddressFor(Globals().helpFile, shell::HelpPageFor(QStringLiteral("FormAusgangskorb")));
    for (QWidget* t : {static_cast<QWidget*>(FormAbgleich()->dbGridEingangskorb), static_cast<QWidget*>(FormAbgleich()->dbGridKursive)}) {
        // Without clearing, the second table could pass on the address left by the first.
        hilfe.clear();
        QTest::keyClick(t, Qt::Key_F1);
        EXPECT_EQ(hilfe, zentrum) << t->objectName().toStdString();
    }
    shell::SetHelpOpener(vorher);
    // The page must be gone as soon as the hook returns, since no events are processed before the
    // check.
    shell::ShellDienste().AbgleichDestroyForm();
    EXPECT_EQ(FormAbgleich(), nullptr);
}

} // namespace
