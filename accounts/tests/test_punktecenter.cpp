// The points centre on the shared test database: the sum's two formats, which bookings the list
// and the sum take around "now", deleting bookings (the last one restarts the turnover query) and
// a refused deletion, and the page with its PDF read back by pdftotext.
#include "accounts/points/frmPunkteKontoBuchungen.h"
#include "accounts/points/uPunktecenter.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/bookings/uDzoBuchung.h"
#include "platform/Clock.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/pdf/PdfExport.h"
#include "testsupport/TestDb.h"
#include "PdfLesen.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDateTime>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

using namespace px;
using namespace px::accounts;
using namespace px::test;

namespace {

using px::accounts::test::PdfText;

// The moment all tests of the fixture treat as now. It lies in the afternoon, so its day number
// has a fraction and "before now" differs from "before today".
const QDateTime kJetzt(QDate(2024, 11, 20), QTime(15, 30));

// A real booking on the account through the booking object (it keeps the running balance).
int Buchung(int konto, double valuta, double betrag, const QString& zweck)
{
    // rq carries the request and an receives the answer, including the result code and the id of
    // the new booking.
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    rq.AddInteger(QStringLiteral("KontoId"), konto);
    // Value date and booking date get the same moment, so the tests cannot tell which of the two a
    // query uses.
    rq.AddFloat(QStringLiteral("Valuta"), valuta);
    rq.AddFloat(QStringLiteral("Buchungsdatum"), valuta);
    rq.AddInteger(QStringLiteral("EmpfAdressID"), 0);
    rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("PKT"));
    rq.AddFloat(QStringLiteral("BetragEur"), betrag);
    rq.AddInteger(QStringLiteral("Standort"), 3);
    rq.AddString(QStringLiteral("Verwendungszweck1bis8"), zweck);
    GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->ExecuteAktion(rq, an);
    // A failed booking is reported with its text but does not stop the calling test, which goes on
    // with whatever id the answer holds.
    EXPECT_EQ(an.GetInteger(QStringLiteral("RC")), 0) << an.GetString(QStringLiteral("RCText")).toStdString();
    return an.GetInteger(QStringLiteral("BuchungID"));
}

} // namespace

TEST(PunkteSumme, BothSectionsOfTheFormat)
{
    // Zero and positive sums get the word "Summe:", negative ones only the amount. -0.004 rounds
    // to zero and must then look like zero, with the word and without a minus sign. -1000.005 is
    // expected to round away from zero, to -1.000,01.
    struct Fall {
        double summe;
        const char* text;
    } const faelle[] = {
        {1234.5, "Summe: 1.234,50 PKT"}, {-12, "-12,00 PKT"}, {0, "Summe: 0,00 PKT"},
        {-0.004, "Summe: 0,00 PKT"},     {1234567.891, "Summe: 1.234.567,89 PKT"}, {-1000.005, "-1.000,01 PKT"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(PunkteSummeText(f.summe), QString::fromUtf8(f.text));
    }
}

// Test database plus a stopped clock, so that bookings can be dated exactly before, at and after
// now.
class Punktecenter : public TestDbFixture {
protected:
    void SetUp() override
    {
        TestDbFixture::SetUp();
        // jetzt is the same moment as a day number, in which whole days are added and subtracted.
        platform::setFixedNow(kJetzt);
        jetzt = toDayNumber(kJetzt);
        // Known start values for the turnover query. The count 7 is what a test finds when the
        // query was not restarted; the 90 days are what a restart calculates with.
        exec(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 3, OnlineZeitraum = 90, LUAbfrage = 45000, LUAbfrageCount = 7 "
                            "WHERE KontoID = %1")
                 .arg(testdb::Punktekonto));
    }
    void TearDown() override
    {
        // Lifts the fixed time again, so that it does not stay set for tests that run later.
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    QStringList Texte() const
    {
        QStringList t;
        for (const MsgBoxRequest& r : boxes->requests())
            t << r.text;
        return t;
    }
    double jetzt = 0;
};

// Four bookings around now: two before, one exactly at it, one a day later. The list takes the
// first two, the sum the first three: 1200 + 34.50 - 100 = 1134.50. The future 5000 appears in
// neither.
TEST_F(Punktecenter, ListEndsBeforeNowButTheSumCountsABookingDatedExactlyNow)
{
    const int alt = Buchung(testdb::Punktekonto, jetzt - 30, 1200, QStringLiteral("Flug"));
    const int neuer = Buchung(testdb::Punktekonto, jetzt - 2, 34.5, QStringLiteral("Tanken"));
    const int genauJetzt = Buchung(testdb::Punktekonto, jetzt, -100, QStringLiteral("Prämie"));
    // The key=value text rounds the time; the row gets the moment to the last bit.
    exec(QStringLiteral("UPDATE Buchung SET Valuta = %1 WHERE BuchungID = %2").arg(jetzt, 0, 'g', 17).arg(genauJetzt));
    Buchung(testdb::Punktekonto, jetzt + 1, 5000, QStringLiteral("Zukunft"));
    const QList<TPunkteBuchung> liste = PunkteBuchungen(testdb::Punktekonto);
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0].buchungId, neuer) << "newest first";
    EXPECT_EQ(liste[1].buchungId, alt);
    // Compared in whole cents, which avoids comparing floating-point sums directly.
    EXPECT_EQ(toCents(PunkteSumme(testdb::Punktekonto)), 113450);
    EXPECT_EQ(PunkteSummeText(PunkteSumme(testdb::Punktekonto)), QStringLiteral("Summe: 1.134,50 PKT"));
    EXPECT_EQ(PunkteKonten(), (QList<std::pair<int, QString>>{{testdb::Punktekonto, QStringLiteral("Bonuspunkte")}}));
}

// Deletes two bookings one after the other. Only when the account has none left may the query data
// be reset.
TEST_F(Punktecenter, DeletingTheLastBookingRestartsTheTurnoverQuery)
{
    const int a = Buchung(testdb::Punktekonto, jetzt - 10, 300, QStringLiteral("A"));
    const int b = Buchung(testdb::Punktekonto, jetzt - 5, 200, QStringLiteral("B"));
    // One of two: the query start stays, the sum follows.
    ASSERT_TRUE(LoeschePunkteBuchungen(testdb::Punktekonto, {a}));
    EXPECT_EQ(PunkteSummeText(PunkteSumme(testdb::Punktekonto)), QStringLiteral("Summe: 200,00 PKT"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LUAbfrageCount FROM KontoIntern WHERE KontoID = %1").arg(testdb::Punktekonto)).toInt(), 7);
    // The last one: LUAbfrage = now - 90 days + 1 day, the count 0.
    ASSERT_TRUE(LoeschePunkteBuchungen(testdb::Punktekonto, {b}));
    EXPECT_EQ(PunkteSummeText(PunkteSumme(testdb::Punktekonto)), QStringLiteral("Summe: 0,00 PKT"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LUAbfrageCount FROM KontoIntern WHERE KontoID = %1").arg(testdb::Punktekonto)).toInt(), 0);
    // now - 90 + 1 is now - 89. The tolerance of a millionth of a day is less than a tenth of a
    // second.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT LUAbfrage FROM KontoIntern WHERE KontoID = %1").arg(testdb::Punktekonto)).toDouble(),
                jetzt - 89, 1e-6);
    EXPECT_FALSE(LoeschePunkteBuchungen(testdb::Punktekonto, {})) << "nothing selected, nothing done";
}

// The database refuses the deletion, so the function has to report it once and leave both the
// booking and the query data alone.
TEST_F(Punktecenter, ARefusedDeletionShowsItsTextAndKeepsEverything)
{
    const int a = Buchung(testdb::Punktekonto, jetzt - 10, 300, QStringLiteral("A"));
    // A statement that cannot run: the table is locked against deletes by a trigger.
    exec(QStringLiteral("CREATE TRIGGER keinLoeschen BEFORE DELETE ON Buchung BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    EXPECT_FALSE(LoeschePunkteBuchungen(testdb::Punktekonto, {a}));
    const QStringList t = Texte();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.last().startsWith(TDzoBuchung::GetRCText(-1))) << t.last().toStdString();
    EXPECT_EQ(t.size(), 1) << "shown once";
    EXPECT_EQ(PunkteBuchungen(testdb::Punktekonto).size(), 1);
    // This was the account's only booking, so a successful deletion would have reset the count to
    // 0. The 7 shows that the restart depends on the deletion having worked.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LUAbfrageCount FROM KontoIntern WHERE KontoID = %1").arg(testdb::Punktekonto)).toInt(), 7);
}

// Drives the real page from opening to cleanup: display, sorting, PDF, then deletion with its
// questions. The steps build on each other, since the rows left by one are used by the next.
TEST_F(Punktecenter, PageShowsTheAccountDeletesSelectedRowsAndWritesThePdf)
{
    Buchung(testdb::Punktekonto, jetzt - 20, 1250, QStringLiteral("Meilen Flug"));
    Buchung(testdb::Punktekonto, jetzt - 3, -250, QStringLiteral("Prämie Koffer"));
    // The host is a local widget, which is why the history has to let go of it at the end of the
    // test.
    QWidget host;
    shell::TObjHistory::Instance().SetHost(&host);
    frmPunkteKontoBuchungen::generateForm();
    TFormPunkteKontoBuchungen* f = FormPunkteKontoBuchungen();
    ASSERT_NE(f, nullptr);
    f->ShowPage(testdb::Punktekonto);
    EXPECT_EQ(f->cbAuswahl->currentText(), QStringLiteral("Bonuspunkte"));
    EXPECT_EQ(f->Zeilen(), 2);
    EXPECT_EQ(f->LabelSaldo->text(), QStringLiteral("Summe: 1.000,00 PKT"));
    // Row 0 is the newest booking; column 1 holds the purpose and column 2 the amount.
    EXPECT_EQ(f->dbgPunkte->model()->index(0, 1).data().toString(), QStringLiteral("Prämie Koffer"));
    EXPECT_EQ(f->dbgPunkte->model()->index(0, 2).data().toString(), QStringLiteral("-250,00"));
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("Punktecenter"));

    // Header clicks: the amount ascending, descending, then newest first again; the mark follows.
    const auto ersteZeile = [f] { return f->dbgPunkte->model()->index(0, 1).data().toString(); };
    // zustand is the mark expected after the click: 1 ascending, 2 descending, 0 back to the
    // page's own order.
    struct Klick {
        int spalte;
        const char* oben;
        int zustand;
    } const klicks[] = {{2, "Prämie Koffer", 1}, {2, "Meilen Flug", 2}, {2, "Prämie Koffer", 0}, {1, "Meilen Flug", 1}};
    for (const Klick& k : klicks) {
        emit f->dbgPunkte->TitleClick(k.spalte);
        EXPECT_EQ(ersteZeile(), QString::fromUtf8(k.oben)) << k.spalte << " " << k.zustand;
        EXPECT_EQ(f->dbgPunkte->SortState(k.spalte), k.zustand);
    }
    // Column 1 was left ascending. Two more clicks take it through descending back to newest
    // first, the order that the row numbers used for deleting rely on.
    emit f->dbgPunkte->TitleClick(1);
    emit f->dbgPunkte->TitleClick(1);

    // The PDF: the account's name line, the heading, the rows.
    const QString pdf = dir + QStringLiteral("/punkte.pdf");
    // Replaces the viewer with one that does nothing, so no program opens the finished file.
    shell::SetPdfViewer([](const QString&) {});
    // Answers the export dialog with the path at once. The function refers to the local path, so
    // it is taken out again right after the export.
    shell::SetPdfExportDialog([&](int, int) { return shell::TPdfDialogResult{true, pdf, 0}; });
    EXPECT_TRUE(f->ArbeitsbereichClick(QStringLiteral("mPdfAusgabe")));
    shell::SetPdfExportDialog({});
    shell::SetPdfViewer({});
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Bonuspunkte"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Meilen Flug")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.250,00")));

    // No selection: nothing asked. Two rows selected: the plural question, "Nein" keeps them.
    f->ArbeitsbereichClick(QStringLiteral("mLoeschen"));
    EXPECT_TRUE(Texte().isEmpty());
    f->WaehleZeilen({0, 1});
    // Texte afterwards holds just the question of this run, so each deletion can be compared with
    // a list of one text.
    Answers({mrNo});
    f->ArbeitsbereichClick(QStringLiteral("mLoeschen"));
    EXPECT_EQ(Texte(), QStringList{QStringLiteral("Möchten Sie die Buchungen wirklich löschen?")});
    EXPECT_EQ(f->Zeilen(), 2);
    // Row 0 is the newest booking, -250. Deleting it leaves one row and raises the sum from
    // 1.000,00 to 1.250,00; the single selection also gets the singular question.
    f->WaehleZeilen({0});
    Answers({mrYes});
    f->ArbeitsbereichClick(QStringLiteral("mLoeschen"));
    EXPECT_EQ(Texte(), QStringList{QStringLiteral("Möchten Sie die Buchung wirklich löschen?")});
    EXPECT_EQ(f->Zeilen(), 1);
    EXPECT_EQ(f->LabelSaldo->text(), QStringLiteral("Summe: 1.250,00 PKT"));

    // The history is emptied before the form is destroyed, so that it holds no page that is about
    // to go.
    shell::TObjHistory::Instance().Clear();
    frmPunkteKontoBuchungen::destroyForm();
    // No event loop runs here, so objects marked for later deletion are removed by hand while the
    // host still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell::TObjArbeitsbereich::Instance().Clear(nullptr, nullptr);
    shell::TObjHistory::Instance().SetHost(nullptr);
}
