// A booking made a regular payment in the payment frame's dialog: filled from the booking, the first
// date following the interval until the date was entered, and the values read back.
#include "payments/frames/frmRegelmMarkieren.h"

#include "base/NumberDate.h"
#include "bookings/receipts/uBelegBuchung.h"
#include "controls/set/uVeltrumEdit.h"
#include "payments/frames/frmZahlung.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

using namespace px;
using namespace px::payments;
namespace db = px::test::testdb;

namespace {

struct RegelmDialog : px::test::TestDbFixture {
    int buchung = 0;
    void SetUp() override
    {
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2025, 3, 20), QTime(8, 0)));
        buchung = bookings::SaveBelegBuchung(db::Bargeld, 0, toDayNumber(QDate(2025, 3, 15)), 19, -49.9, db::SportVerein,
                                             QStringLiteral("Beitrag"), QStringLiteral("Fitnessstudio"), 0);
        ASSERT_GT(buchung, 0);
    }
    void TearDown() override
    {
        platform::resetClock();
        TestDbFixture::TearDown();
    }
};

TEST_F(RegelmDialog, TheFrameShowsTheBookingAndATypedDateStaysWhenTheIntervalChanges)
{
    bookings::TRegelmZahlung z;
    ASSERT_TRUE(bookings::RegelmAusBuchung(buchung, z));
    TFormRegelmMarkieren d;
    d.Fuellen(z);
    TFrameZahlung* f = d.FrameZahlung;
    // One payment: no adding, deleting or proposing; the category in its own field.
    EXPECT_TRUE(f->imgAdd->isHidden());
    EXPECT_TRUE(f->imgDelete->isHidden());
    EXPECT_TRUE(f->imgVorschlag->isHidden());
    EXPECT_TRUE(f->lblKategorie->isHidden());
    EXPECT_EQ(d.dfKategorie->parentWidget(), f);
    EXPECT_FALSE(d.dfKategorie->text().isEmpty());
    EXPECT_EQ(f->Vorzeichen, -1);
    EXPECT_EQ(f->dfEmpfaenger->text(), z.Empfaenger);
    EXPECT_EQ(f->GetVerwendungszweck(), QStringLiteral("Beitrag"));
    EXPECT_EQ(f->Intervall, 4);
    EXPECT_EQ(dateFromDayNumber(f->GetDatum()), QDate(2025, 4, 15));

    // The sentence's interval menu goes through the dialog, which moves the first date along.
    ASSERT_TRUE(f->OnIntervallClick);
    f->OnIntervallClick(6);
    EXPECT_EQ(f->Intervall, 6);
    EXPECT_EQ(dateFromDayNumber(f->GetDatum()), QDate(2025, 6, 15));
    d.FrameZahlungdfDatumEnter();
    f->SetDatum(toDayNumber(QDate(2025, 7, 1)));
    f->OnIntervallClick(4);
    EXPECT_EQ(dateFromDayNumber(f->GetDatum()), QDate(2025, 7, 1));

    const bookings::TRegelmZahlung w = d.Werte();
    EXPECT_EQ(w.Intervall, 4);
    EXPECT_EQ(dateFromDayNumber(w.Datum), QDate(2025, 7, 1));
    EXPECT_EQ(std::llround(w.Betrag * 100), -4990);
    EXPECT_EQ(w.EmpfAdressID, z.EmpfAdressID) << "the payee is untouched";
    EXPECT_EQ(w.KontoID, db::Bargeld);

    // A name typed by hand is found or created later (-1); "unbekannt" is no payee.
    f->dfEmpfaenger->setText(QStringLiteral("Neuer Verein"));
    EXPECT_EQ(d.Werte().EmpfAdressID, -1);
    EXPECT_EQ(d.Werte().Empfaenger, QStringLiteral("Neuer Verein"));
    f->SetEmpfaengerID(0);
    EXPECT_EQ(d.Werte().EmpfAdressID, 0);
    EXPECT_TRUE(d.Werte().Empfaenger.isEmpty());
    // The income direction of the sentence gives a positive amount.
    f->SetVorzeichen(1);
    EXPECT_EQ(std::llround(d.Werte().Betrag * 100), 4990);
}

} // namespace
