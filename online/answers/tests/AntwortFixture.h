/*
 * Puts a scripted bank and a fixed clock beside the test database and plays one send run from
 * outbox row to protocol. A test inserts rows with Auftrag; Senden has Antwort build one request
 * from them through Lies, lets the bank answer it and passes that answer to the handler once per
 * row id. Zeilen, Protokoll and Meldungen then read what was left behind. The bank asks for PIN
 * and TAN through a callback that looks at abbrechen when it is called, so a test sets that flag,
 * its faults and its scenario before Senden.
 */
#pragma once
// The test database with the simulated bank behind its online account: outbox rows are sent as the
// send run builds them and the answers handed to the handlers.
#include "online/answers/uAntwortHandler.h"
#include "online/uBTBuilder.h"

#include "base/AccountTexts.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "platform/Clock.h"
#include "platform/banking/SimulatedBank.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QRegularExpression>
#include <memory>

namespace px::test {

// Hands the driver's calls to the fixture's bank, which the test keeps driving.
class BankWeiche : public platform::IBankingComponent {
public:
    // The two lambdas keep this object's address inside the bank, so it must outlive any call the
    // bank can still make. They look at OnExecute and OnUpdate when fired, so a listener may be
    // attached after construction.
    explicit BankWeiche(platform::SimulatedBank* bank) : m_bank(bank)
    {
        m_bank->OnExecute = [this](const QString& l) { if (OnExecute) OnExecute(l); };
        m_bank->OnUpdate = [this](const QString& o) { if (OnUpdate) OnUpdate(o); };
    }
    bool processRequest(const QString& request, QString& response, QString& error) override
    {
        // Counted before the bank is asked, so a failed request counts as well.
        ++anfragen;
        return m_bank->processRequest(request, response, error);
    }
    void cancelRequest() override { m_bank->cancelRequest(); }
    void setTdbPfad(const QString& path) override { m_bank->setTdbPfad(path); }
    QString tdbPfad() const override { return m_bank->tdbPfad(); }
    int anfragen = 0;

private:
    // Borrowed: the fixture owns the bank and frees it in TearDown.
    platform::SimulatedBank* m_bank;
};

struct AntwortFixture : TestDbFixture {
    // The texts the message box was asked to show, in order.
    QStringList Meldungen() const
    {
        QStringList out;
        for (const MsgBoxRequest& r : boxes->requests())
            out << r.text;
        return out;
    }
    std::unique_ptr<platform::SimulatedBank> bank;
    // True makes the secret callback return false, which ends the run as cancelled.
    bool abbrechen = false;

    void SetUp() override
    {
        TestDbFixture::SetUp();
        // Today's number derives from this day: the period start in Antwort, 60 days back, is 9
        // January 2026, so the default turnovers of 2 and 5 March fall inside it.
        platform::setFixedNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        bank = std::make_unique<platform::SimulatedBank>(dir + QStringLiteral("/simbank"));
        // The PIN matches the one Kunde puts into the scenario; any other question is answered
        // with the first TAN of that customer's list.
        bank->OnSecret = [this](const QString& what, QString& value) {
            value = what == QLatin1String("PIN") ? QStringLiteral("24680") : QStringLiteral("111111");
            return !abbrechen;
        };
        Kunde(true);
    }
    void TearDown() override
    {
        // The bank was built on a folder under the base fixture's dir, so it goes before that
        // fixture ends. Without the clock reset the fixed time would carry over into later tests.
        bank.reset();
        platform::resetClock();
        TestDbFixture::TearDown();
    }

    // The bank's scenario: the online account 1002 with 500.00 and two turnovers of March.
    void Kunde(bool autoSign, const QString& turnovers = QString())
    {
        const QString t = turnovers.isEmpty() ? QStringLiteral(R"([{"booked": "2026-03-02", "amount": "-20.00", "name": "Bäckerei", "purpose": ["Brot"]},
            {"booked": "2026-03-05", "amount": "100.00", "name": "Arbeitgeber", "purpose": ["Lohn"]}])")
                                              : turnovers;
        // One arg call with three texts fills the markers in a single pass, so a percent sign
        // inside the turnovers is left alone. Access kind 3 must agree with OnlineZugang in
        // Antwort, and account 2002 is there as the payee Auftrag writes.
        const QString json = QStringLiteral(R"({"banks": [{"blz": "33355555", "name": "Demobank", "accessKinds": [{"key": "%1"}]}],
            "customers": [{"blz": "33355555", "userId": "1", "pin": "24680", "autoSign": %2, "tans": ["111111", "222222", "333333", "444444", "555555", "666666", "777777", "888888", "999999", "101010", "121212", "131313"],
                           "accounts": ["1002"]}],
            "accounts": [{"blz": "33355555", "number": "1002", "balance": "500.00", "turnovers": %3},
                         {"blz": "33355555", "number": "2002", "balance": "0"}]})")
                                 .arg(ZugangsartName(3), autoSign ? QStringLiteral("true") : QStringLiteral("false"), t);
        QString error;
        ASSERT_TRUE(bank->loadScenarioJson(json.toUtf8(), &error)) << error.toStdString();
    }

    // A booking of the online account (Standort 1: the booking of an order not yet sent).
    static int Buchung(double betrag, int standort)
    {
        auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        rq.AddInteger(QStringLiteral("KontoId"), testdb::OnlineGiro);
        rq.AddFloat(QStringLiteral("Buchungsdatum"), todayDayNumber());
        rq.AddFloat(QStringLiteral("Valuta"), todayDayNumber());
        rq.AddFloat(QStringLiteral("BetragEur"), betrag);
        rq.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Empfänger"));
        rq.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        rq.AddInteger(QStringLiteral("Standort"), standort);
        b->ExecuteAktion(rq, an);
        // An answer without RC reads as -1 and fails here too. The id returned below falls back to
        // 0, the value the tests give Auftrag for an order without a booking.
        EXPECT_EQ(an.GetIntegerDef(QStringLiteral("RC"), -1), 0) << an.GetString(QStringLiteral("RCText")).toStdString();
        return an.GetIntegerDef(QStringLiteral("BuchungID"), 0);
    }

    static void Auftrag(int akId, int vorgang, int buchungId, double betrag, const QString& empf, int sammler = 0, int view = 1, int aktiv = 2)
    {
        // A collective head carries its own AkID as sammler and view 1; its members carry the
        // head's id and view 0.
        exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, BuchungID, AkAktiv, AkViewState, AkSammlerID, DirektSenden, "
                            "AkKontoName, AkKontoBLZ, AkKontoNr, AkEmpfName, AkEmpfBLZ, AkEmpfKtoNr, AkBetrag, AkBetragWK, AkText, Termin) "
                            "VALUES (%1, %2, %3, %4, %5, %6, %7, 1, 'Online-Giro', '33355555', '1002', '%8', '33355555', '2002', %9, 'EUR', "
                            "'Rechnung 1', 46100)")
                 .arg(akId).arg(vorgang).arg(testdb::OnlineGiro).arg(buchungId).arg(aktiv).arg(view).arg(sammler).arg(empf)
                 .arg(betrag, 0, 'f', 2));
    }

    static online::TAuftrag Lies(int akId)
    {
        // Payee, amount, kind, collective id and active state are read from the row, so an UPDATE
        // made by a test reaches the request. Account, text and dates are constants here: changing
        // those columns has no effect on what is sent.
        online::TAuftrag a;
        a.AkID = akId;
        a.Vorgang = scalar(QStringLiteral("SELECT Vorgang FROM Ausgangskorb WHERE AkID=%1").arg(akId)).toInt();
        a.KontoID = testdb::OnlineGiro;
        a.AkKontoBLZ = QStringLiteral("33355555");
        a.AkKontoNr = QStringLiteral("1002");
        a.AkKontoName = QStringLiteral("Online-Giro");
        a.AkEmpfName = scalar(QStringLiteral("SELECT AkEmpfName FROM Ausgangskorb WHERE AkID=%1").arg(akId)).toString();
        a.AkEmpfBLZ = scalar(QStringLiteral("SELECT AkEmpfBLZ FROM Ausgangskorb WHERE AkID=%1").arg(akId)).toString();
        a.AkEmpfKtoNr = scalar(QStringLiteral("SELECT AkEmpfKtoNr FROM Ausgangskorb WHERE AkID=%1").arg(akId)).toString();
        a.AkBetrag = scalar(QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE AkID=%1").arg(akId)).toDouble();
        a.AkText = QStringLiteral("Rechnung 1");
        a.Termin = 46100;
        a.AkErstmals = 46100;
        a.AkZeiteinheit = QStringLiteral("M");
        a.AkTurnus = 1;
        a.AkAusfuehrung = 19;
        a.AkSammlerID = scalar(QStringLiteral("SELECT AkSammlerID FROM Ausgangskorb WHERE AkID=%1").arg(akId)).toInt();
        a.AkAktiv = scalar(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=%1").arg(akId)).toInt();
        return a;
    }

    // The bank's answer to the rows (members of collective orders go with their head).
    QString Antwort(const QList<int>& akIds)
    {
        QDomDocument doc;
        QDomElement root;
        online::CreateBCRequest(doc, root);
        online::TAuftragKonto k;
        k.BLZ = QStringLiteral("33355555");
        k.Kontonummer = QStringLiteral("1002");
        k.OnlineZugang = 3;
        k.SupportsTUB = k.SupportsDAB = true;
        k.OnlinePeriodeStart = todayDayNumber() - 60;
        for (int id : akIds) {
            QList<online::TAuftrag> member;
            // Member ids must lie within nine above the head: for head 20 the rows 21 to 29 are
            // looked at. Starting at id + 1 leaves out the head, whose own AkSammlerID is 20 as
            // well. Inactive members are passed on too, with their AkAktiv.
            for (int m = id + 1; m < id + 10; ++m)
                if (scalar(QStringLiteral("SELECT AkSammlerID FROM Ausgangskorb WHERE AkID=%1").arg(m)).toInt() == id)
                    member.append(Lies(m));
            online::AddBusinessTransaction(doc, root, Lies(id), k, member);
        }
        QString answer, error;
        bank->processRequest(online::RequestText(root), answer, error);
        return answer;
    }

    online::TSendeLauf Senden(const QList<int>& akIds)
    {
        online::TBCAntwort a;
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The single
        // lauf below gathers the flags over all ids.
        EXPECT_TRUE(a.Laden(Antwort(akIds)));
        online::TSendeLauf lauf;
        for (int id : akIds)
            online::HandleAuftragAntwort(a, id, lauf);
        return lauf;
    }

    static int Zeilen(int akId) { return scalar(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkID=%1").arg(akId)).toInt(); }

    // "FehlerStatus|Aktion|MText" in order, without the used TAN the bank names.
    static QStringList Protokoll()
    {
        QStringList out;
        const int n = scalar(QStringLiteral("SELECT Count(*) FROM OnlineHistory")).toInt();
        // scalar yields one value, so the rows are fetched one by one through the offset. Cutting
        // out the TAN keeps the expected texts independent of which TAN was used up.
        for (int i = 0; i < n; ++i)
            out << scalar(QStringLiteral("SELECT FehlerStatus || '|' || Aktion || '|' || MText FROM OnlineHistory ORDER BY ID LIMIT 1 OFFSET %1").arg(i))
                       .toString()
                       .remove(QRegularExpression(QStringLiteral("\r\nverbrauchte TAN: \\d+")));
        return out;
    }
};

} // namespace px::test
