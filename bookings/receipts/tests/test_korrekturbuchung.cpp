// The balancing and opening balance bookings on the shared test database, and their dialog.
#include "base/NumberDate.h"
#include "bookings/receipts/frmKorrekturbuchung.h"
#include "controls/set/uVeltrumEdit.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

struct Korrektur : TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2025, 2, 3), QTime(9, 15)));
    }
    void TearDown() override
    {
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    static QVariant spalte(int id, const char* col)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Buchung WHERE BuchungID = %2").arg(QString::fromLatin1(col)).arg(id));
    }
    static QVariant konto(int id, const char* col)
    {
        return scalar(QStringLiteral("SELECT %1 FROM KontoIntern WHERE KontoID = %2").arg(QString::fromLatin1(col)).arg(id));
    }
};

TEST_F(Korrektur, TheRequestFollowsTheKind)
{
    struct Fall {
        const char* name;
        KorrekturArt art;
        int artNr;
        const char* vorgang;
    };
    const Fall faelle[] = {{"balancing booking", KorrekturArt::Ausgleich, 3, "Ausgleichsbuchung"},
                           {"opening balance", KorrekturArt::Eroeffnung, 4, "Eröffnungssaldo"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const double valuta = toDayNumber(QDate(2025, 1, 20)) + 0.25;
        const int id = SchreibeKorrekturbuchung(db::Giro, f.art, valuta, -123.45, QStringLiteral("Kassensturz"));
        ASSERT_GT(id, 0);
        EXPECT_EQ(spalte(id, "Art").toInt(), f.artNr);
        EXPECT_EQ(spalte(id, "Vorgang").toString(), QString::fromUtf8(f.vorgang));
        EXPECT_EQ(spalte(id, "Standort").toInt(), 3);
        EXPECT_EQ(spalte(id, "EmpfAdressID").toInt(), 0);
        EXPECT_EQ(spalte(id, "KontoID").toInt(), db::Giro);
        EXPECT_EQ(spalte(id, "Inhaberkontoname").toString(), QStringLiteral("Girokonto"));
        EXPECT_EQ(spalte(id, "Verwendungszweck1bis8").toString(), QStringLiteral("Kassensturz"));
        EXPECT_EQ(std::llround(spalte(id, "BetragEUR").toDouble() * 100), -12345);
        EXPECT_EQ(std::floor(spalte(id, "Valuta").toDouble()), std::floor(valuta));
    }
}

TEST_F(Korrektur, TheBalanceDateMovesOnlyOffline)
{
    exec(QStringLiteral("UPDATE KontoIntern SET SaldoVom = 0"));
    // After the last booking of the year, so it is the latest value date.
    const double valuta = toDayNumber(QDate(2025, 1, 31)) + 0.5;
    for (const int k : {db::Giro, db::OnlineGiro}) {
        SCOPED_TRACE(k);
        const qint64 vorher = std::llround(konto(k, "Kontostand").toDouble() * 100);
        const qint64 summe = scalar(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE KontoID = %1 AND Standort = 3 "
                                                   "AND SplittID = 0")
                                        .arg(k))
                                 .toLongLong();
        ASSERT_GT(SchreibeKorrekturbuchung(k, KorrekturArt::Ausgleich, valuta, 10, QStringLiteral("Ausgleich")), 0);
        EXPECT_EQ(std::llround(konto(k, "Kontostand").toDouble() * 100), summe + 1000) << "was " << vorher;
        if (k == db::Giro)
            EXPECT_EQ(std::floor(konto(k, "SaldoVom").toDouble()), std::floor(valuta));
        else
            EXPECT_EQ(konto(k, "SaldoVom").toDouble(), 0);
    }
}

TEST_F(Korrektur, AnAmountOfNothingIsRefused)
{
    const int vorher = scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt();
    EXPECT_EQ(SchreibeKorrekturbuchung(db::Giro, KorrekturArt::Ausgleich, toDayNumber(QDate(2025, 1, 5)), 0.001, QString()), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt(), vorher);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Sie müssen einen Betrag eingeben!"));

    // The dialog stays open on it.
    TFormKorrekturbuchung d;
    d.Vorbereiten(db::Giro);
    d.show();
    d.OKButtonClick();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.BuchungID, 0);
}

TEST_F(Korrektur, TheDialogOpensAsBalancingBooking)
{
    TFormKorrekturbuchung d;
    d.Vorbereiten(db::Giro);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Ausgleichsbuchung"));
    EXPECT_TRUE(d.RadioButtonKorrektur->isChecked());
    EXPECT_EQ(d.Korrekturdatum->GetDate(), QDate(2025, 2, 3));
    EXPECT_EQ(d.BetragEdit->GetAsFloat(), 0);
    // The amount reads as an amount, grouped, with its sign (it opened as ",0,00").
    EXPECT_EQ(d.BetragEdit->text(), QStringLiteral("0,00"));
    d.BetragEdit->SetAsFloat(-1234.5);
    EXPECT_EQ(d.BetragEdit->text(), QStringLiteral("-1.234,50"));
    d.BetragEdit->SetAsFloat(0);
    EXPECT_EQ(d.EditVzweck->text(), QStringLiteral("Ausgleichsbuchung"));
    // The picked day carries the time it was picked.
    EXPECT_NEAR(d.Valuta() - std::floor(d.Valuta()), (9 * 60 + 15) / 1440.0, 1e-6);

    d.EditVzweck->setText(QStringLiteral("getippt"));
    d.SCRadioButton1->click();
    EXPECT_EQ(d.Art, KorrekturArt::Eroeffnung);
    EXPECT_EQ(d.EditVzweck->text(), QStringLiteral("Eröffnungssaldo"));
    d.RadioButtonKorrektur->click();
    EXPECT_EQ(d.EditVzweck->text(), QStringLiteral("Ausgleichsbuchung"));

    d.BetragEdit->SetAsFloat(-5);
    d.BetragEditExit();
    EXPECT_EQ(d.BetragEdit->palette().color(QPalette::Text), QColor(Qt::red));
    d.BetragEdit->SetAsFloat(5);
    d.BetragEditExit();
    EXPECT_NE(d.BetragEdit->palette().color(QPalette::Text), QColor(Qt::red));

    d.SCRadioButton1->click();
    d.OKButtonClick();
    ASSERT_GT(d.BuchungID, 0);
    EXPECT_EQ(spalte(d.BuchungID, "Art").toInt(), 4);
    EXPECT_EQ(std::floor(spalte(d.BuchungID, "Valuta").toDouble()), toDayNumber(QDate(2025, 2, 3)));
}

} // namespace
