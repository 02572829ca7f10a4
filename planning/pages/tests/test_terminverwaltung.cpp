// The payments page's list and deletion on the shared test database: the views, the account filter,
// loan plans only with an amount, and deleting only after "Ja", orders held at the bank kept.
#include "planning/pages/frmFrameTermin.h"
#include "planning/pages/frmTerminVerwaltung.h"
#include "planning/pages/uTerminModell.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "testsupport/TestDb.h"

#include <QComboBox>
#include <QDate>
#include <QTableView>

using namespace px;
using namespace px::planning;
namespace db = px::test::testdb;

namespace {

struct Zahlungsverwaltung : px::test::TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        exec(QStringLiteral("DELETE FROM Termine"));
        // id, account, kind, amount, held at the bank, split of
        const struct {
            int id, konto, art;
            double betrag;
            bool extern_;
            int splitt;
        } zeilen[] = {{1, db::Giro, 10, -700, false, 0}, {2, db::Giro, 11, -50, true, 0},  {3, db::Giro, 12, -20, false, 0},
                      {4, db::Giro, 13, -30, true, 0},   {5, db::Giro, 36, -15, false, 0}, {6, db::Giro, 35, -10, false, 0},
                      {7, db::Giro, 39, -400, false, 0}, {8, db::Giro, 39, 0, false, 0},   {9, db::Giro, 27, 0, false, 0},
                      {10, db::Bargeld, 10, -5, false, 0}, {11, db::Giro, 10, -300, false, 1}};
        for (const auto& z : zeilen)
            exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, NextTermin, Turnus, WocheMonat, AnfangsTag, Nachfragen, "
                                "NochFaellige, Extern, Empfaenger, BetragEUR, Status) VALUES (%1, %2, %3, %4, %5, 1, 0, 1, 0, 0, %6, 'Z%1', %7, 0)")
                     .arg(z.id)
                     .arg(z.konto)
                     .arg(z.art)
                     .arg(z.splitt)
                     .arg(toDayNumber(QDate(2024, 6, 1)))
                     .arg(z.extern_ ? -1 : 0)
                     .arg(z.betrag, 0, 'f', 2));
    }
    static QList<int> Ids(const QList<TZahlungsZeile>& l)
    {
        QList<int> ids;
        for (const TZahlungsZeile& z : l)
            ids << z.TerminID;
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

} // namespace

TEST_F(Zahlungsverwaltung, ViewsAndAccountFilter)
{
    const struct {
        const char* name;
        int ansicht, konto;
        QList<int> ids;
    } faelle[] = {{"all", Ansicht::Alle, 0, {1, 2, 3, 4, 5, 6, 7, 9, 10}},
                  {"held at the bank", Ansicht::Bankseitig, 0, {2, 4}},
                  {"kept by the program", Ansicht::Intern, 0, {1, 3, 10}},
                  {"planning only", Ansicht::Planung, 0, {5, 6}},
                  {"one account", Ansicht::Alle, db::Bargeld, {10}}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Ids(ZahlungsListe(GlobalDatabase, f.ansicht, f.konto)), f.ids);
    }
    // Held at the bank: the account's view with reversed sign, executed by the bank.
    for (const TZahlungsZeile& z : ZahlungsListe(GlobalDatabase, Ansicht::Bankseitig, 0)) {
        EXPECT_GT(z.Betrag, 0);
        EXPECT_EQ(z.Ausfuehrung, -2);
    }
}

TEST_F(Zahlungsverwaltung, OnlyYesDeletesAndOrdersHeldAtTheBankStay)
{
    TFormTerminVerwaltung seite;
    seite.LoadListe();
    ASSERT_EQ(seite.FrameTermin->Modell->rowCount(), 9);
    QTableView* grid = seite.FrameTermin->DBGridTermine;
    grid->selectAll();
    // Esc or closing the box answers neither Ja nor Nein: nothing goes.
    for (int antwort : {mrCancel, mrNo}) {
        Answers({antwort});
        seite.Loeschen();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine")).toInt(), 11) << antwort;
    }
    Answers({mrYes, mrOk});
    seite.Loeschen();
    // Kept: the orders held at the bank (no deletion job here) and the loan plans; the split row went with its parent.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine")).toInt(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Termine WHERE TerminID IN (2, 4, 7, 8)")).toInt(), 4);
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("Z2 (bei der Bank geführt")));
    EXPECT_EQ(seite.FrameTermin->Modell->rowCount(), 3);
    // The view box filters the list.
    seite.cbWahl->setCurrentIndex(1);
    EXPECT_EQ(seite.Ansicht(), Ansicht::Bankseitig);
    EXPECT_EQ(seite.FrameTermin->Modell->rowCount(), 2);
}
