// The start page on the sample database the program ships.
#include "shell/dbfile/tests/DbFileFixture.h"

#include "controls/startpage/uTPXPanel.h"
#include "platform/Clock.h"
#include "shell/base/AccountTexts.h"
#include "shell/main/uMainCommands.h"
#include "shell/startpage/frmSchaltzentrale.h"
#include "shell/startpage/uObjPanelController.h"
#include "shell/startpage/uStartBlocks.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace px;
using namespace px::shell;

namespace {

// The balances of all accounts but points accounts, straight from the file.
double Balances(bool barmittel)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT KontoTyp, OnlineZugang, Kontostand, Bankkontostand FROM KontoIntern WHERE KontoTyp <> 601"));
    q->Open();
    std::int64_t cents = 0;
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next()) {
        if (barmittel && GetBlockTypByKontoTyp(ds->Field(0).AsInteger()) != 50)
            continue;
        cents += std::llround((ds->Field(1).AsInteger() < 1 ? ds->Field(2).AsFloat() : ds->Field(3).AsFloat()) * 100.0);
    }
    return double(cents) / 100.0;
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

    RegisterMainAction(action::ShowStartseite, {});
    RegisterMainAction(action::StartseiteLayout, {});
    RegisterMainAction(action::StartseiteNeuAufbauen, {});
    SetStartVaultDeleteHook({});
    delete page;
}
