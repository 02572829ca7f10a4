// The payment frame: its sentence, the amount's sign, the payee rules, the status image, the
// shortening of the account name and the posted delete and new actions.
#include "payments/frames/frmZahlung.h"

#include "base/NumberDate.h"
#include "controls/set/uVeltrumEdit.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextDocument>
#include <QtTest/QTest>

using namespace px;
using namespace px::payments;
namespace db = px::test::testdb;

namespace {

// Turns the HTML into what the user reads: tags vanish and entities are decoded, so "&lt;1&gt;"
// comes back as "<1>". Escaping and links must therefore be checked on the raw HTML.
QString Klar(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

// Pins the clock so that a new frame's default date can be compared with today. TearDown lifts the
// fixed time again, so that it does not carry over into later tests.
struct Zahlung : px::test::TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2024, 12, 20), QTime(12, 0)));
    }
    void TearDown() override
    {
        platform::resetClock();
        TestDbFixture::TearDown();
    }
};

} // namespace

// Runs without the fixture, because the sentence is built from the passed values alone and needs
// neither database nor frame.
TEST(ZahlungsSatz, WordsAndLinksFollowTheValues)
{
    TZahlungsSatz s = BaueZahlungsSatz(-1, 4, true, 3, 0, QStringLiteral("Giro <1>"));
    EXPECT_EQ(Klar(s.text1).trimmed(), QStringLiteral("Ich zahle jeden Monat genau"));
    // The comparison above trims the text, so the spaces at the edges need their own checks.
    EXPECT_TRUE(s.text1.endsWith(QLatin1Char(' ')));
    EXPECT_TRUE(s.text1.contains(QStringLiteral("href=\"mIntervall\"")));
    EXPECT_EQ(Klar(s.text2).trimmed(), QStringLiteral("an"));
    EXPECT_TRUE(s.text2.startsWith(QLatin1Char(' ')) && s.text2.endsWith(QLatin1Char(' ')));
    EXPECT_EQ(Klar(s.text3), QStringLiteral("von dem Konto Giro <1>."));
    EXPECT_TRUE(s.text3.contains(QStringLiteral("Giro &lt;1&gt;"))) << "outside text is escaped";
    EXPECT_EQ(Klar(s.text4), QStringLiteral("Das Enddatum ist nicht bekannt."));
    EXPECT_EQ(Klar(s.text6), QStringLiteral("Diese Ausgabe entspricht einer realen Kontobewegung."));

    // Every argument is now changed: income instead of expense, yearly instead of monthly,
    // approximate instead of exact, forecast instead of a real movement, and a known end date.
    s = BaueZahlungsSatz(1, 8, false, 4, toDayNumber(QDate(2025, 3, 31)), QStringLiteral("Giro"));
    EXPECT_EQ(Klar(s.text1).trimmed(), QStringLiteral("Ich erhalte jährlich ungefähr"));
    EXPECT_EQ(Klar(s.text2).trimmed(), QStringLiteral("von"));
    EXPECT_EQ(Klar(s.text3), QStringLiteral("auf das Konto Giro gutgeschrieben."));
    EXPECT_EQ(Klar(s.text4), QStringLiteral("Der Auftrag läuft bis zum 31.03.2025"));
    EXPECT_EQ(Klar(s.text6), QStringLiteral("Diese Einnahme nur zu Prognosezwecken verwenden."));
    EXPECT_EQ(IntervallText(6), QStringLiteral("vierteljährlich"));
}

// The name has 18 characters. For 17 places, three go first, but 15 plus the dots is again 18; two
// more leave 13, and 16 fit. For 15 places another two go, giving 14.
TEST(ZahlungsSatz, LongAccountNamesAreShortenedButKeepTenCharacters)
{
    struct Fall {
        const char* name;
        QString konto;
        // The limit counts the dots too. At least ten characters of the name stay even if that is
        // too long, so "Sparbuch 12" ends up with 13 characters, more than before.
        int platz; // characters that fit
        QString erwartet;
    };
    const Fall faelle[] = {
        {"fits", QStringLiteral("Girokonto Hausbank"), 40, QStringLiteral("Girokonto Hausbank")},
        {"three off, then two", QStringLiteral("Girokonto Hausbank"), 17, QStringLiteral("Girokonto Hau...")},
        {"then two at a time", QStringLiteral("Girokonto Hausbank"), 15, QStringLiteral("Girokonto H...")},
        {"never below ten", QStringLiteral("Girokonto Hausbank"), 3, QStringLiteral("Girokonto ...")},
        {"ten characters stay whole", QStringLiteral("Sparbuch 1"), 3, QStringLiteral("Sparbuch 1")},
        {"eleven characters", QStringLiteral("Sparbuch 12"), 3, QStringLiteral("Sparbuch 1...")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(KuerzeKontoname(f.konto, [&](const QString& n) { return n.size() <= f.platz; }), f.erwartet);
    }
}

// The steps build on one another: the amount, sign and payee left by one block are the starting
// point of the next.
TEST_F(Zahlung, AmountSignPayeeRulesAndStatus)
{
    TFrameZahlung f;
    EXPECT_EQ(f.Vorzeichen, -1);
    EXPECT_EQ(f.Intervall, 4);
    EXPECT_EQ(f.ZahlungsArt, 3);
    EXPECT_EQ(f.GetDatum(), todayDayNumber());
    EXPECT_FALSE(f.IsModified);
    EXPECT_FALSE(f.UpdateStatusOk()) << "no amount";

    // The edit field holds the amount without sign and Vorzeichen holds the direction; GetBetrag
    // joins them again. Hence the separate expected values for field and result.
    struct Fall {
        double ein;
        int vorzeichen;
        double edit, zurueck;
    };
    // The income case comes first, so the negative amount after it has to turn the sign back.
    for (const Fall& c : {Fall{120.5, 1, 120.5, 120.5}, Fall{-42, -1, 42, -42}, Fall{0, -1, 0, 0}}) {
        f.SetBetrag(c.ein);
        EXPECT_EQ(f.Vorzeichen, c.vorzeichen) << c.ein;
        EXPECT_DOUBLE_EQ(f.dfBetrag->GetAsFloat(), c.edit);
        EXPECT_DOUBLE_EQ(f.GetBetrag(), c.zurueck);
    }
    EXPECT_TRUE(f.IsModified);
    // The loop ended with 0, and without an amount the status cannot become good.
    f.SetBetrag(-42);
    EXPECT_EQ(f.dfBetrag->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_TRUE(f.UpdateStatusOk());
    EXPECT_TRUE(f.imgStatusOk->isVisibleTo(&f));

    // The end date on the payment date hides the status; a later one shows it.
    f.SetEndDatum(f.GetDatum());
    EXPECT_FALSE(f.UpdateStatusOk());
    EXPECT_FALSE(f.imgStatusOk->isVisibleTo(&f));
    // UpdateStatusOk is not called here, so the setter itself has to refresh the image.
    f.SetEndDatum(f.GetDatum() + 1);
    EXPECT_TRUE(f.imgStatusOk->isVisibleTo(&f));

    // A chosen payee, then typed over: the ID is gone, the typed name stays.
    f.SetEmpfaengerName(QStringLiteral("Stadtwerke"));
    // The ID is assigned directly and the name stays as set. Real key events follow, because
    // typing by the user is what must clear the ID.
    f.EmpfaengerID = 77;
    EXPECT_EQ(f.GetEmpfaengerID(), 77);
    QTest::keyClicks(f.dfEmpfaenger, QStringLiteral(" Nord"));
    EXPECT_EQ(f.GetEmpfaengerID(), 0);
    EXPECT_EQ(f.GetEmpfaengerName(), QStringLiteral("Stadtwerke Nord"));
    // "Unknown" payee: shown in quotes, no name handed back.
    f.SetEmpfaengerID(0);
    EXPECT_EQ(f.dfEmpfaenger->text(), QStringLiteral("\"unbekannt\""));
    EXPECT_EQ(f.GetEmpfaengerName(), QString());
    EXPECT_EQ(f.GetEmpfaengerID(), 0);

    // Clicking the link flips the direction only: the field still holds 42, and GetBetrag goes
    // from -42 to 42.
    f.OnAnchorClick(QStringLiteral("mVorzeichen"));
    EXPECT_EQ(f.Vorzeichen, 1);
    EXPECT_DOUBLE_EQ(f.GetBetrag(), 42);
    f.OnAnchorClick(QStringLiteral("mBetragIstGenau"));
    EXPECT_FALSE(f.BetragIstGenau);
    f.OnAnchorClick(QStringLiteral("mZahlungsArt"));
    EXPECT_EQ(f.ZahlungsArt, 4);
    f.OnAnchorClick(QStringLiteral("mZahlungsArt"));
    EXPECT_EQ(f.ZahlungsArt, 3);
    // The sentence must show all the clicks so far together: income, approximate, and the monthly
    // interval that was never touched.
    EXPECT_EQ(Klar(f.lblText1->text()).trimmed(), QStringLiteral("Ich erhalte jeden Monat ungefähr"));

    f.SetKontoID(db::OnlineGiro);
    EXPECT_TRUE(Klar(f.lblText3->text()).contains(QStringLiteral("Online-Giro")));
}

// A host may want to destroy the frame when asked to delete the payment. That is possible only
// once the frame's own mouse event has finished, which is why the callbacks must not run inside
// the click.
TEST_F(Zahlung, DeleteAndNewArePostedToTheHost)
{
    TFrameZahlung f;
    QList<int> gerufen;
    f.OnZahlungLoeschen = [&](TFrameZahlung* s) {
        EXPECT_EQ(s, &f);
        gerufen << 1;
    };
    f.OnZahlungNeu = [&](TFrameZahlung*) { gerufen << 2; };
    f.show();
    QTest::mouseClick(f.imgDelete, Qt::LeftButton);
    QTest::mouseClick(f.imgAdd, Qt::LeftButton);
    EXPECT_TRUE(gerufen.isEmpty()) << "handled after the click";
    // Delivers just the events posted to this frame, in posting order, so the deletion arrives
    // before the new payment.
    QCoreApplication::sendPostedEvents(&f);
    EXPECT_EQ(gerufen, (QList<int>{1, 2}));
}

TEST_F(Zahlung, LongAccountNameYieldsToTheDate)
{
    // The long name must be in the table before SetKontoID looks the account up.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontoname = 'Gemeinschaftskonto der Familie Mustermann bei der Hausbank' WHERE KontoID = 1"));
    TFrameZahlung f;
    f.resize(520, 140);
    f.show();
    f.SetKontoID(db::Giro);
    f.SetBetrag(-49.9);
    f.SetEmpfaengerName(QStringLiteral("Stadtwerke Nord"));
    // Saving does not create folders. The picture is for looking at only: the result of save is
    // not checked.
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    f.grab().save(QStringLiteral(PX_SCREENS_DIR "/zahlung-rahmen.png"));
    const QString satz = Klar(f.lblText3->text());
    EXPECT_TRUE(satz.contains(QStringLiteral("..."))) << satz.toStdString();
    EXPECT_TRUE(satz.startsWith(QStringLiteral("von dem Konto Gemeinscha"))) << "at least ten characters stay";
    // The dots alone would not prove a gain, since they add three characters; the whole sentence
    // must be shorter than with the full name.
    EXPECT_LT(satz.size(), QStringLiteral("von dem Konto Gemeinschaftskonto der Familie Mustermann bei der Hausbank.").size());
}
