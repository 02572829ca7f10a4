// The start page on the sample database the program ships.
#include "shell/dbfile/tests/DbFileFixture.h"

#include "controls/startpage/uTPXPanel.h"
#include "platform/Clock.h"
#include "base/AccountTexts.h"
#include "base/NumberDate.h"
#include "shell/main/uMainCommands.h"
#include "shell/startpage/frmSchaltzentrale.h"
#include "shell/startpage/uObjPanelController.h"
#include "shell/startpage/uStartBlocks.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

using namespace px;
using namespace px::shell;

namespace {

// What an account row shows today, straight from the file: the bank balance of an online account
// that has one, the stored balance of an offline account that has one, else the sum of its real
// unsplit bookings up to today.
double Shown(int kontoId, int online, double kontostand, double bankkontostand, double saldoVom)
{
    if (saldoVom > 0)
        return online < 1 ? kontostand : bankkontostand;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND SplittID = 0 "
                                 "AND Valuta < %2")
                      .arg(kontoId)
                      .arg(std::floor(todayDayNumber()) + 1));
    q->Open();
    return q->GetDataSet()->Field(0).IsNull() ? 0.0 : double(std::llround(q->GetDataSet()->Field(0).AsFloat())) / 100.0;
}

// The balances of all accounts but points accounts.
double Balances(bool barmittel)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT KontoID, KontoTyp, OnlineZugang, Kontostand, Bankkontostand, SaldoVom FROM KontoIntern "
                                 "WHERE KontoTyp <> 601"));
    q->Open();
    std::int64_t cents = 0;
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next()) {
        if (barmittel && GetBlockTypByKontoTyp(ds->Field(1).AsInteger()) != 50)
            continue;
        cents += std::llround(Shown(ds->Field(0).AsInteger(), ds->Field(2).AsInteger(), ds->Field(3).AsFloat(), ds->Field(4).AsFloat(),
                                    ds->Field(5).AsFloat()) *
                              100.0);
    }
    return double(cents) / 100.0;
}

// Name and shown balance of each account.
QHash<int, QPair<QString, double>> Accounts()
{
    QHash<int, QPair<QString, double>> out;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT KontoID, Kontoname, OnlineZugang, Kontostand, Bankkontostand, SaldoVom FROM KontoIntern"));
    q->Open();
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next())
        out.insert(ds->Field(0).AsInteger(), {ds->Field(1).AsString(), Shown(ds->Field(0).AsInteger(), ds->Field(2).AsInteger(),
                                                                          ds->Field(3).AsFloat(), ds->Field(4).AsFloat(), ds->Field(5).AsFloat())});
    return out;
}

} // namespace

struct SampleStartPage : px::test::DbFileCase {};

TEST_F(SampleStartPage, StartPageOnTheSampleDatabaseTotalsTheAccountBalances)
{
    ASSERT_TRUE(OpenBeispielDatenbank());
    ObjUser().SetDefaultStartZahlung(0);
    QWidget host;
    new QVBoxLayout(&host);
    host.resize(1100, 700);
    InstallStartPage(&host);
    host.show();
    RunMainAction(action::ShowStartseite, 0);
    TFormSchaltzentrale* page = FormSchaltzentrale();
    ASSERT_NE(page, nullptr);
    QApplication::processEvents();

    EXPECT_GE(page->Controller()->Count(), 3);
    EXPECT_EQ(page->Controller()->Columns(), 2);
    EXPECT_GT(std::abs(page->Total()), 0.0);
    EXPECT_DOUBLE_EQ(page->Total(), Balances(false));
    EXPECT_EQ(page->LabelKontostand->text(), FormatStartTotal(Balances(false)));
    page->cbWahl->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(page->Total(), Balances(true));
    EXPECT_FALSE(page->grab().toImage().isNull());

    // The blocks show their models: every account of an account block in the block's order with
    // its German-formatted balance, and no wired kind falls back to the empty placeholder.
    const QHash<int, QPair<QString, double>> konten = Accounts();
    const QList<StartBlockRow> rows = ReadStartRows(true);
    const QLocale de(QLocale::German, QLocale::Germany);
    int kontoBloecke = 0;
    TPXPanelController* c = page->Controller();
    for (int i = 0; i < c->Count(); ++i) {
        const int kind = c->Kind(i);
        QWidget* w = c->Content(i)->Widget();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(c->Panel(i)->height(), c->Content(i)->NeededHeight() + 60);
        if (kind == 6) {
            auto* label = w->findChild<QLabel*>(QStringLiteral("HTMListBox"));
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->text().isEmpty());
        } else if (kind == 0 || kind == 1 || kind == 7 || kind == 8 || kind == 9 || kind == 10 || kind == 11) {
            EXPECT_EQ(qobject_cast<QLabel*>(w), nullptr) << "kind " << kind << " got the placeholder";
        }
        if (kind != 1 && kind != 7 && kind != 8 && kind != 9)
            continue;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const StartBlockRow& r) { return r.berichtId == c->Panel(i)->BerichtID; });
        ASSERT_NE(row, rows.end());
        auto* view = w->findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel* m = view->model();
        QStringList namen, werte, erwarteteNamen, erwarteteWerte;
        double summe = 0;
        for (int id : row->kontoIds) {
            if (!konten.contains(id))
                continue;
            erwarteteNamen << konten[id].first;
            erwarteteWerte << de.toString(konten[id].second, 'f', 2) + QStringLiteral(" €");
            summe += konten[id].second;
        }
        for (int r = 0; r < m->rowCount(); ++r) {
            namen << m->index(r, 0).data().toString();
            werte << m->index(r, 2).data().toString();
            // Every balance has its date, also one never fetched from the bank.
            EXPECT_NE(m->index(r, 1).data().toString(), QStringLiteral("n/a")) << namen.last().toStdString();
        }
        EXPECT_EQ(namen, erwarteteNamen) << row->titel.toStdString();
        EXPECT_EQ(werte, erwarteteWerte) << row->titel.toStdString();
        EXPECT_NEAR(c->Content(i)->Vermoegen(), summe, 0.005);
        if (!erwarteteNamen.isEmpty())
            ++kontoBloecke;
    }
    EXPECT_GE(kontoBloecke, 1);

    RegisterMainAction(action::ShowStartseite, {});
    RegisterMainAction(action::StartseiteLayout, {});
    RegisterMainAction(action::StartseiteNeuAufbauen, {});
    SetStartVaultDeleteHook({});
    delete page;
}
