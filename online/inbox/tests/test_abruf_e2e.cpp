// End to end on the sample database through the program's own wiring: the demo bank holds three new
// turnovers of the Girokonto, one of them the payment of a planned booking. They are fetched through
// the banking driver, handled and taken over: the planned booking turns real with the bank's dates,
// the other two arrive categorised and marked new, and the program's balance equals the bank's.
#include "online/answers/uAntwortHandler.h"
#include "online/inbox/uEingangskorbVerarbeitung.h"
#include "online/uBTBuilder.h"
#include "online/uTrandor.h"

#include "base/AccountTexts.h"
#include "base/NumberDate.h"
#include "bookings/tests/ProgrammAmBeispiel.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/settings/uObjUser.h"
#include "DemoBankUmsaetze.h"
#include "platform/banking/SimulatedBank.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <cmath>

using namespace px;
using namespace px::bookings::e2e;

namespace {

constexpr int kGiro = 1;

struct Abruf : ProgrammAmBeispiel {};

platform::SimTurnover Umsatz(double tag, double betrag, const QString& name, const QString& zweck)
{
    return test::DemoUmsatz(dateFromDayNumber(tag), betrag, name, zweck);
}

TEST_F(Abruf, NachAbrufStimmtDerKontostand)
{
    // The day after the sample's last real booking is today.
    const double heute = std::floor(Wert(QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE KontoID=1 AND Standort=3")).toDouble()) + 1;
    platform::setFixedNow(QDateTime(dateFromDayNumber(heute), QTime(10, 0)));
    const QVariant geplant = Wert(QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID=1 AND Standort=2 ORDER BY Buchungsdatum DESC"));
    ASSERT_TRUE(geplant.isValid()) << "the sample has no planned booking on the Girokonto";
    const int kursiv = geplant.toInt();
    const double kursivBetrag = Wert(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID=%1").arg(kursiv)).toDouble();
    const double kursivTag = std::min(heute, std::floor(Wert(QStringLiteral("SELECT Buchungsdatum FROM Buchung WHERE BuchungID=%1").arg(kursiv)).toDouble()));
    const QString kursivEmpf = Wert(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE BuchungID=%1").arg(kursiv)).toString();
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    const double vorher = buchungen->GetSaldoBisSumme(QStringLiteral("1"), heute - 1 + 0.99);
    // The sample books the same payees every month, on days that can be yesterday.
    const int letzteId = Wert(QStringLiteral("SELECT Max(BuchungID) FROM Buchung")).toInt();

    // The demo bank's state: three new turnovers and the balance they lead to.
    const QList<platform::SimTurnover> neu{Umsatz(kursivTag, kursivBetrag, kursivEmpf, QStringLiteral("Zahlung")),
                                           Umsatz(heute - 1, -27.45, QStringLiteral("Drogeriemarkt Klar"), QStringLiteral("Drogerie")),
                                           Umsatz(heute - 1, -58.00, QStringLiteral("Tankstelle Nord"), QStringLiteral("Tanken"))};
    const double bank = vorher + kursivBetrag - 27.45 - 58.00;
    online::RemoveOnline();
    // Only these three: the standing orders held at the bank do not run in this test.
    ASSERT_NO_FATAL_FAILURE(test::DemoBankHaelt(neu, dateFromDayNumber(heute), toCents(bank)));
    online::InstallOnline(platform::CreateSimulatedBank());
    ObjUser().SetHervorheben(true);

    // The statement job as the outbox holds it, sent through the driver.
    const int zugang = Wert(QStringLiteral("SELECT OnlineZugang FROM KontoIntern WHERE KontoID=1")).toInt();
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, BuchungID, AkAktiv, AkViewState, AkSammlerID, AkKontoName) "
                                 "VALUES (900, 102, 1, 0, 2, 1, 0, 'Girokonto Demobank')"));
    q->ExecSql();
    QDomDocument doc;
    QDomElement root;
    online::CreateBCRequest(doc, root);
    online::TAuftrag job;
    job.AkID = 900;
    job.Vorgang = 102;
    job.KontoID = kGiro;
    job.AkKontoBLZ = QStringLiteral("33355555");
    job.AkKontoNr = QStringLiteral("12345678");
    online::TAuftragKonto konto;
    konto.BLZ = job.AkKontoBLZ;
    konto.Kontonummer = job.AkKontoNr;
    konto.OnlineZugang = zugang;
    konto.OnlinePeriodeStart = heute - 30;
    ASSERT_EQ(online::AddBusinessTransaction(doc, root, job, konto), 1);
    const QString antwort = online::Trandor()->BusinessTransaction(online::RequestText(root));
    ASSERT_FALSE(antwort.isEmpty());
    online::TBCAntwort a;
    ASSERT_TRUE(a.Laden(antwort));
    online::TSendeLauf lauf;
    ASSERT_TRUE(online::HandleAuftragAntwort(a, 900, lauf));
    EXPECT_TRUE(lauf.alleOk);
    ASSERT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoID=1 AND Vorgang=102")).toInt(), 3);

    // The household's rules: a payee's name gives the category (the sample holds no rules of its own).
    int regel = 9000;
    for (const auto& [text, kategorie] : {std::pair{"Drogeriemarkt", "Drogerie"}, std::pair{"Tankstelle", "Kraftstoff"}}) {
        const int kat = Wert(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE Kategoriename='%1' AND BaumID=1").arg(QString::fromUtf8(kategorie))).toInt();
        ASSERT_GT(kat, 0) << kategorie;
        q->SetSqlText(QStringLiteral("INSERT INTO Regeln (RegelID, SortID, TypNr, Aktiv, KontoID, T1, T2, T3, E1, Benennung, SystemRegel, RegelFlag) "
                                     "VALUES (%1, %1, 8, -1, 0, '%2', '', '', %3, '%2', 0, '')")
                          .arg(++regel)
                          .arg(QString::fromUtf8(text))
                          .arg(kat));
        q->ExecSql();
    }

    // After the send run: the take-over account's entries are booked.
    q->SetSqlText(QStringLiteral("UPDATE KontoIntern SET Uebernehmen=TRUE WHERE KontoID=1"));
    q->ExecSql();
    ASSERT_TRUE(online::ApplyRegelnAlleKonten());
    ASSERT_TRUE(online::ProcessEingangskorb());
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoID=1")).toInt(), 0);

    EXPECT_EQ(Wert(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID=%1").arg(kursiv)).toInt(), 3);
    EXPECT_EQ(std::floor(Wert(QStringLiteral("SELECT Buchungsdatum FROM Buchung WHERE BuchungID=%1").arg(kursiv)).toDouble()), kursivTag);
    for (const char* name : {"Drogeriemarkt Klar", "Tankstelle Nord"}) {
        const QString w = QStringLiteral("FROM Buchung WHERE KontoID=1 AND Empfaenger='%1' AND Buchungsdatum>=%2 AND BuchungID>%3")
                              .arg(QString::fromUtf8(name))
                              .arg(heute - 1)
                              .arg(letzteId);
        EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) ") + w).toInt(), 1) << name;
        EXPECT_EQ(Wert(QStringLiteral("SELECT Status ") + w).toInt(), 10) << name;
        EXPECT_NE(Wert(QStringLiteral("SELECT KategorieID1 ") + w).toInt(), 0) << name;
    }
    const double kontostand = Wert(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=1")).toDouble();
    const double bankstand = Wert(QStringLiteral("SELECT Bankkontostand FROM KontoIntern WHERE KontoID=1")).toDouble();
    EXPECT_NEAR(bankstand, bank, 0.005);
    EXPECT_NEAR(kontostand, bankstand, 0.005);

    ASSERT_EQ(shell::RunMainAction(shell::action::ShowBuchungscenter, kGiro, -1) >= 0, true);
    QApplication::processEvents();
#ifdef PX_SCREENS_DIR
    Grab(w.get(), QStringLiteral("nach-abruf.png"));
#endif
}

} // namespace
