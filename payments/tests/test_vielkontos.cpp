// The account and payee chooser on the shared test database.
#include "payments/choosers/frmVielKontos.h"

#include "base/AccountTexts.h"
#include "testsupport/TestDb.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

using namespace px;
using namespace px::payments;
namespace db = px::test::testdb;

namespace {

// Adds the payee rows on top of the shared test data. The base SetUp has to run first, because
// exec needs the open database. Payee 502 has both bank pairs filled and 501 only the first, so
// the chooser's row per connection can be told apart from a row per payee.
struct Auswahl : px::test::TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        // Two payees with bank connections, one of them with two.
        exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Empfaenger, Inhaber, BLZ1, Kontonummer1, BLZ2, Kontonummer2) "
                            "VALUES (501, 'Zahnarzt Weber', -1, 2, '37050198', '1234567', '', ''), "
                            "(502, 'Autohaus Berg', -1, 2, '10020030', '7654321', '20050550', '1111111')"));
    }
    // Reads the display text of one column from the view's own model, top to bottom, so the result
    // reflects the current sorting.
    static QStringList Spalte(const TVielKontosForm& f, int spalte)
    {
        QStringList r;
        const QAbstractItemModel* m = f.Liste->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, spalte).data().toString();
        return r;
    }
    // Selects the first row whose cell equals the text. The check comes before indexOf is used,
    // since a missing text would give row -1. ASSERT_TRUE needs a void function and, on failure,
    // leaves just this helper; the calling test runs on.
    static void WaehleZeile(TVielKontosForm& f, int spalte, const QString& text)
    {
        const QStringList werte = Spalte(f, spalte);
        ASSERT_TRUE(werte.contains(text)) << text.toStdString();
        f.Liste->setCurrentIndex(f.Liste->model()->index(int(werte.indexOf(text)), 0));
    }
};

} // namespace

TEST_F(Auswahl, OwnAccountsShowAccessAndTypeAndHandBackTheAccount)
{
    TVielKontosForm f;
    f.Fill(true, kGeldkonten, -1, false);
    // The form is never shown here, so isVisible would be false for any button; isVisibleTo asks
    // whether it would appear along with the form.
    EXPECT_FALSE(f.btnUnbekannt->isVisibleTo(&f));
    EXPECT_FALSE(f.Liste->isColumnHidden(TVielKontosForm::spZugang));
    EXPECT_FALSE(f.Liste->isColumnHidden(TVielKontosForm::spKontotyp));
    // Money accounts only: the depots and the points account stay out.
    EXPECT_EQ(f.Liste->model()->rowCount(), 14);
    const QStringList namen = Spalte(f, TVielKontosForm::spKontoname);
    EXPECT_FALSE(namen.contains(QStringLiteral("Wertpapierdepot")));
    WaehleZeile(f, TVielKontosForm::spKontoname, QStringLiteral("Online-Giro"));
    const int zeile = f.Liste->currentIndex().row();
    EXPECT_EQ(f.Liste->model()->index(zeile, TVielKontosForm::spKontotyp).data().toString(), KontoTypName(101));
    // The access column carries a number in the user role beside its display text; an online
    // account must have at least 1.
    EXPECT_GE(f.Liste->model()->index(zeile, TVielKontosForm::spZugang).data(Qt::UserRole).toInt(), 1);
    // The handler is called directly and takes over the current row; Wahl is read afterwards.
    f.BtnOKClick();
    const shell::TBankverbindungWahl w = f.Wahl();
    EXPECT_EQ(w.modalResult, 1);
    EXPECT_EQ(w.kontoId, db::OnlineGiro);
    EXPECT_EQ(w.blz, QStringLiteral("33355555"));
    EXPECT_EQ(w.kontoname, QStringLiteral("Online-Giro"));

    TVielKontosForm online;
    online.Fill(true, kOnlineGeldkonten, -1, false);
    // Comparing with a one-element list checks the filter both ways: the online account is in and
    // every other one is out.
    EXPECT_EQ(Spalte(online, TVielKontosForm::spKontoname), QStringList{QStringLiteral("Online-Giro")});
}

TEST_F(Auswahl, PayeesHideAccessAndTypeAndOfferUnknown)
{
    TVielKontosForm f;
    f.Fill(false, 0, -1, true);
    EXPECT_TRUE(f.btnUnbekannt->isVisibleTo(&f));
    EXPECT_TRUE(f.Liste->isColumnHidden(TVielKontosForm::spZugang));
    EXPECT_TRUE(f.Liste->isColumnHidden(TVielKontosForm::spKontotyp));
    const QStringList blz = Spalte(f, TVielKontosForm::spBLZ);
    EXPECT_TRUE(blz.contains(QStringLiteral("37050198")));
    EXPECT_TRUE(blz.contains(QStringLiteral("10020030")));
    EXPECT_TRUE(blz.contains(QStringLiteral("20050550")));
    // This code belongs to the second connection of payee 502. The choice must therefore return
    // 1111111 and not 7654321 from the first pair.
    WaehleZeile(f, TVielKontosForm::spBLZ, QStringLiteral("20050550"));
    f.BtnOKClick();
    EXPECT_EQ(f.Wahl().adressId, 502);
    EXPECT_EQ(f.Wahl().name, QStringLiteral("Autohaus Berg"));
    EXPECT_EQ(f.Wahl().kontonummer, QStringLiteral("1111111"));

    // One payee: only its connections.
    TVielKontosForm eine;
    eine.Fill(false, 0, 502, false);
    const QStringList namen = Spalte(eine, TVielKontosForm::spName);
    // With an empty list the next comparison would be 0 == 0 and prove nothing.
    ASSERT_FALSE(namen.isEmpty());
    EXPECT_EQ(namen.count(QStringLiteral("Autohaus Berg")), namen.size());

    TVielKontosForm unbekannt;
    unbekannt.Fill(false, 0, -1, true);
    QTest::mouseClick(unbekannt.btnUnbekannt, Qt::LeftButton);
    EXPECT_EQ(unbekannt.result(), mrUnbekannt);
    EXPECT_EQ(unbekannt.Wahl().modalResult, mrUnbekannt);

    TVielKontosForm abbruch;
    abbruch.Fill(false, 0, -1, false);
    // A leftover ID is planted first, so that the 0 expected after cancelling shows it is not
    // handed back.
    abbruch.KontoID = 7;
    QTest::mouseClick(abbruch.btnAbbrechen, Qt::LeftButton);
    EXPECT_EQ(abbruch.Wahl().modalResult, 2);
    EXPECT_EQ(abbruch.Wahl().kontoId, 0);
}

TEST_F(Auswahl, SortingIsKeptPerKeyUntilTheStandardView)
{
    // All three forms are set up with the same key and the same filter, which leaves the stored
    // sorting as the one thing that can differ between them.
    const auto neu = [](TVielKontosForm& f) {
        f.SetEinstellungsSchluessel(QStringLiteral("VkfKontenwahl"));
        f.Fill(true, kGeldkonten, -1, false);
    };
    QStringList unsortiert;
    {
        TVielKontosForm f;
        neu(f);
        unsortiert = Spalte(f, TVielKontosForm::spKontoname);
        f.Liste->sortByColumn(TVielKontosForm::spKontoname, Qt::DescendingOrder);
        QStringList absteigend = unsortiert;
        // The expected order ignores case, as the list's sorting must. The strict comparison is
        // needed: std::sort requires that equal names do not count as before each other.
        std::sort(absteigend.begin(), absteigend.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) > 0; });
        EXPECT_EQ(Spalte(f, TVielKontosForm::spKontoname), absteigend);
        QTest::mouseClick(f.btnAbbrechen, Qt::LeftButton); // closing stores the sorting
    }
    {
        TVielKontosForm f;
        neu(f);
        EXPECT_NE(Spalte(f, TVielKontosForm::spKontoname), unsortiert) << "the stored sorting comes back";
        EXPECT_EQ(f.Liste->horizontalHeader()->sortIndicatorSection(), int(TVielKontosForm::spKontoname));
        // The reset must act at once on the open list, not just on the next opening.
        QTest::mouseClick(f.btnStandardansicht, Qt::LeftButton);
        EXPECT_EQ(Spalte(f, TVielKontosForm::spKontoname), unsortiert);
        // This time the form is closed with OK, and the third form then shows that the reset
        // outlasts the closing.
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    }
    TVielKontosForm f;
    neu(f);
    EXPECT_EQ(Spalte(f, TVielKontosForm::spKontoname), unsortiert) << "also on the next opening";
}
