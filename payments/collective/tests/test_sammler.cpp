// Collective orders on the shared test database: the 50-member limit, one kind, one account and
// one currency per collective, the head's sum and state following its members, the chooser.
#include "payments/collective/frmSammlerWahl.h"
#include "payments/collective/uSammler.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "testsupport/TestDb.h"

#include <QStandardItemModel>

using namespace px;
using namespace px::payments;
using namespace px::test;

namespace {

// The helpers create orders through the entity object and read the columns back with plain SQL, so
// the checks see what is really stored.
struct Sammler : TestDbFixture {
    TDzoAusgangskorb* ak() { return GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb); }

    void SetUp() override
    {
        TestDbFixture::SetUp();
        // The list contains SUB and SLA. The test for unsupported kinds leaves both out and is
        // then asked before a collective is made, a question the other tests do not expect.
        exec(QStringLiteral("UPDATE KontoIntern SET GV='<GVs><SAL/><UEB/><LAS/><SUB/><SLA/><MEL/></GVs>' WHERE KontoID=%1").arg(testdb::OnlineGiro));
    }
    // Creates a single order and returns its id; by default it is an active euro order on the
    // online account. A failure is recorded by EXPECT and does not stop the test, so the id may
    // then be useless.
    int Neu(int vorgang, double betrag, int konto = testdb::OnlineGiro, int aktiv = 2, const QString& waehrung = QStringLiteral("EUR"))
    {
        tKeyValueBearbeitung r, a;
        r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        r.AddInteger(QStringLiteral("Vorgang"), vorgang);
        r.AddInteger(QStringLiteral("KontoId"), konto);
        r.AddInteger(QStringLiteral("AkAktiv"), aktiv);
        r.AddFloat(QStringLiteral("AkBetrag"), betrag);
        r.AddString(QStringLiteral("AkBetragWaehrung"), waehrung);
        r.AddString(QStringLiteral("AkEmpfName"), QStringLiteral("Empfänger"));
        ak()->KvbFunktion(r, a);
        EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << qPrintable(a.GetString(QStringLiteral("RCText")));
        return a.GetInteger(QStringLiteral("NewId"));
    }
    // Orders of 1.00 each by default, which makes the expected sum of a head in cents the number
    // of members times 100.
    QList<int> Viele(int n, int vorgang = 20, double betrag = 1.0)
    {
        QList<int> ids;
        for (int i = 0; i < n; ++i)
            ids << Neu(vorgang, betrag);
        return ids;
    }
    // NULL and a missing row both read as 0, so a check against 0 does not prove that the order
    // still exists; Da does that.
    static int Feld(int akId, const char* spalte)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Ausgangskorb WHERE AkID=%2").arg(QString::fromLatin1(spalte)).arg(akId)).toInt();
    }
    // Compares in whole cents to keep floating point out of the checks: 50 members of 1.00 give
    // 5000.
    static qint64 Summe(int kopf) { return toCents(scalar(QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE AkID=%1").arg(kopf)).toDouble()); }
    static bool Da(int akId) { return scalar(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE AkID=%1").arg(akId)).toInt() == 1; }
    QString LetzteMeldung() const { return boxes->requests().isEmpty() ? QString() : boxes->requests().last().text; }
};

} // namespace

// The 51 orders are refused first and then reused without the last one, which also shows that the
// refusal left them free to be grouped.
TEST_F(Sammler, FiftyMembersFormACollectiveFiftyOneAreRefused)
{
    const QList<int> ids = Viele(51);
    const TSammlerAntwort zuviel = SammlerErstellen(ids);
    EXPECT_EQ(zuviel.ergebnis, TSammlerErgebnis::Zuviele);
    EXPECT_EQ(LetzteMeldung(),
              QStringLiteral("Sie haben zuviele Einzelaufträge markiert.\r\nEs sind max. 50 Aufträge in einem Sammler erlaubt."));
    // A refusal must not leave a head behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE Vorgang=22")).toInt(), 0);

    const TSammlerAntwort ok = SammlerErstellen(ids.mid(0, 50));
    ASSERT_TRUE(ok.ok());
    const int kopf = ok.kopfId;
    EXPECT_EQ(Feld(kopf, "Vorgang"), 22);
    // The head carries its own id in AkSammlerID, yet CountSammlerPositionen does not count it:
    // the result below is 50, not 51.
    EXPECT_EQ(Feld(kopf, "AkSammlerID"), kopf);
    EXPECT_EQ(Feld(kopf, "AkViewState"), 1);
    EXPECT_EQ(Feld(kopf, "AkAktiv"), 2);
    EXPECT_EQ(Summe(kopf), 5000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkEmpfName FROM Ausgangskorb WHERE AkID=%1").arg(kopf)).toString(), QStringLiteral("Sammelüberweisung"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT SammlerGuid FROM Ausgangskorb WHERE AkID=%1").arg(kopf)).toString().startsWith(u'{'));
    EXPECT_EQ(ak()->CountSammlerPositionen(kopf), 50);
    // View state 0 marks an order inside a collective, while single orders and heads have 1. The
    // order left over at index 50 therefore keeps 1.
    EXPECT_EQ(Feld(ids[0], "AkViewState"), 0);
    EXPECT_EQ(Feld(ids[50], "AkViewState"), 1);
    EXPECT_EQ(SammlerKopfText(kopf), QStringLiteral("Sammel-Auftrag für das Konto: \"%1\" mit dem Gesamtbetrag: 50,00 €")
                                         .arg(scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=%1").arg(testdb::OnlineGiro)).toString()));
}

TEST_F(Sammler, AddingRespectsTheLimitOfFifty)
{
    struct Fall {
        const char* name;
        int vorhanden;
        bool angenommen;
    };
    // The two cases lie on either side of the limit: 40 + 10 is exactly 50, and 41 + 10 is 51. A
    // refused batch is refused whole and not filled up to 50.
    for (const Fall& f : {Fall{"40 + 10 accepted", 40, true}, Fall{"41 + 10 refused", 41, false}}) {
        SCOPED_TRACE(f.name);
        const int kopf = SammlerErstellen(Viele(f.vorhanden)).kopfId;
        ASSERT_GT(kopf, 0);
        const QList<int> neu = Viele(10, 20, 2.5);
        // The lambda takes the place of the chooser: it returns the id of a head or 0 for none. It
        // is asked with the kind of the single orders, 20, not with the collective kind 22.
        const TSammlerAntwort a = SammlerHinzufuegen(neu, [kopf](int vorgang, int) { return vorgang == 20 ? kopf : 0; });
        EXPECT_EQ(a.ok(), f.angenommen);
        EXPECT_EQ(ak()->CountSammlerPositionen(kopf), f.angenommen ? 50 : f.vorhanden);
        // In cents, 40 members and ten new orders of 2.50 make 4000 + 2500 = 6500; the refused
        // case stays at 4100.
        EXPECT_EQ(Summe(kopf), f.vorhanden * 100 + (f.angenommen ? 2500 : 0));
        if (!f.angenommen) {
            EXPECT_EQ(a.ergebnis, TSammlerErgebnis::Zuviele);
            EXPECT_EQ(Feld(neu[0], "AkViewState"), 1);
        }
    }
}

TEST_F(Sammler, OnlyOneKindOneAccountAndOneCurrency)
{
    // Each of the other orders differs from ue in one respect: kind, account or currency. So each
    // case below fails for a single reason.
    const int ue = Neu(20, 10), la = Neu(30, 10), fremd = Neu(20, 10, testdb::Giro), usd = Neu(20, 10, testdb::OnlineGiro, 2, QStringLiteral("USD"));
    struct Fall {
        const char* name;
        QList<int> ids;
        TSammlerErgebnis ergebnis;
    };
    const Fall faelle[] = {
        {"transfer and debit", {ue, la}, TSammlerErgebnis::NichtEinheitlich},
        {"two accounts", {ue, fremd}, TSammlerErgebnis::NichtEinheitlich},
        {"euro and dollar", {ue, usd}, TSammlerErgebnis::AndereWaehrung},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(SammlerErstellen(f.ids).ergebnis, f.ergebnis);
        // The chooser gives 0 here. Mixed kinds or accounts are still reported as such, but mixed
        // currencies end as Abgebrochen, since the missing choice is what counts there.
        EXPECT_EQ(SammlerHinzufuegen(f.ids, [](int, int) { return 0; }).ergebnis,
                  f.ergebnis == TSammlerErgebnis::AndereWaehrung ? TSammlerErgebnis::Abgebrochen : f.ergebnis);
    }
    // The last message still comes from SammlerErstellen with the two currencies; the cancelled
    // SammlerHinzufuegen after it shows none.
    EXPECT_EQ(LetzteMeldung(), QStringLiteral("Ein Sammler kann nur Aufträge einer Währung enthalten.\r\nDie markierten Aufträge lauten auf EUR, USD."));
    // A dollar order is refused by a euro collective.
    const int kopf = SammlerErstellen({ue}).kopfId;
    ASSERT_GT(kopf, 0);
    EXPECT_EQ(SammlerHinzufuegen({usd}, [kopf](int, int) { return kopf; }).ergebnis, TSammlerErgebnis::AndereWaehrung);
    // The refused order stays outside, and the head keeps its one member of 10.00.
    EXPECT_EQ(Feld(usd, "AkSammlerID"), 0);
    EXPECT_EQ(Summe(kopf), 1000);
    // A debit cannot join a transfer collective even when the chooser is bypassed.
    EXPECT_EQ(SammlerHinzufuegen({la}, [kopf](int, int) { return kopf; }).ergebnis, TSammlerErgebnis::KeinSammler);
}

TEST_F(Sammler, HeadStateFollowsItsMembers)
{
    const QList<int> m = Viele(3);
    const int kopf = SammlerErstellen(m).kopfId;
    ASSERT_GT(kopf, 0);
    struct Schritt {
        const char* name;
        int mitglied, status, kopfZustand;
    };
    // The steps build on each other and must keep their order. In the third, member 0 is active
    // again but member 1 still holds the head at 4; the head returns to 2 when no member is
    // deferred.
    const Schritt schritte[] = {
        {"one member deferred: head deferred", 0, 4, 4},
        {"second deferred", 1, 4, 4},
        {"first active again, second still deferred", 0, 2, 4},
        {"all active: head active", 1, 2, 2},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        SetStatusPositionen({m[s.mitglied]}, s.status);
        EXPECT_EQ(Feld(m[s.mitglied], "AkAktiv"), s.status);
        EXPECT_EQ(Feld(kopf, "AkAktiv"), s.kopfZustand);
    }
    // A failed member makes the head failed.
    ak()->SetAkAktivUndSammler(m[2], 0);
    // One failed member is enough, even though the other two are active at this point.
    EXPECT_EQ(Feld(kopf, "AkAktiv"), 0);
    // Deleting the deferred member puts the head back at once, with the sum of the rest.
    ak()->SetAkAktivUndSammler(m[2], 2);
    SetStatusPositionen({m[1]}, 4);
    // Makes sure the head really is deferred, so that the 2 expected after the deletion shows a
    // change.
    ASSERT_EQ(Feld(kopf, "AkAktiv"), 4);
    Answers({mrYes});
    const TSammlerAntwort a = LoeschePositionen(kopf, {m[1]});
    EXPECT_TRUE(a.ok());
    EXPECT_FALSE(Da(m[1]));
    EXPECT_EQ(Feld(kopf, "AkAktiv"), 2);
    // Two of the three members of 1.00 remain; once m[0] is taken out below, the sum is 100.
    EXPECT_EQ(Summe(kopf), 200);
    // Removing a member: a single order again, with its state and amount; sum follows.
    EXPECT_TRUE(SammlerEntfernen(kopf, {m[0]}).ok());
    EXPECT_EQ(Feld(m[0], "AkViewState"), 1);
    EXPECT_EQ(Feld(m[0], "AkSammlerID"), 0);
    EXPECT_EQ(Summe(kopf), 100);
}

TEST_F(Sammler, RemovingOrDeletingTheLastMemberDeletesTheHead)
{
    // Both ways empty the collective and so delete its head. They differ in the members: removing
    // keeps the orders, deleting takes their rows away too.
    for (bool loeschen : {false, true}) {
        SCOPED_TRACE(loeschen ? "delete" : "remove");
        const QList<int> m = Viele(2);
        const int kopf = SammlerErstellen(m).kopfId;
        ASSERT_GT(kopf, 0);
        Answers({mrYes});
        const TSammlerAntwort a = loeschen ? LoeschePositionen(kopf, m) : SammlerEntfernen(kopf, m);
        EXPECT_TRUE(a.ok());
        // The id 0 tells the caller that there is no head left to show.
        EXPECT_EQ(a.kopfId, 0);
        EXPECT_FALSE(Da(kopf));
        EXPECT_EQ(Da(m[0]), !loeschen);
        EXPECT_EQ(Da(m[1]), !loeschen);
    }
    // "Nein" leaves everything.
    const QList<int> m = Viele(1);
    const int kopf = SammlerErstellen(m).kopfId;
    Answers({mrNo});
    EXPECT_EQ(LoeschePositionen(kopf, m).ergebnis, TSammlerErgebnis::Abgebrochen);
    EXPECT_TRUE(Da(m[0]));
    EXPECT_TRUE(Da(kopf));
}

TEST_F(Sammler, DissolvingGivesTheSingleOrdersBack)
{
    // One deferred and one active debit: the new head takes state 4 from the deferred one at once.
    const QList<int> m = {Neu(30, 4.5, testdb::OnlineGiro, 4), Neu(30, 5.5)};
    const int kopf = SammlerErstellen(m).kopfId;
    ASSERT_GT(kopf, 0);
    EXPECT_EQ(Feld(kopf, "Vorgang"), 32);
    EXPECT_EQ(Feld(kopf, "AkAktiv"), 4);
    Answers({mrNo});
    EXPECT_EQ(SammlerAufloesen({kopf}), 0);
    EXPECT_TRUE(Da(kopf));
    Answers({mrYes});
    // m[0] is a member and not a head, so it is passed over and the result counts one dissolved
    // collective.
    EXPECT_EQ(SammlerAufloesen({kopf, m[0]}), 1);
    EXPECT_EQ(LetzteMeldung(), QStringLiteral("Sollen die markierten Sammler in ihre Einzelaufträge zerlegt werden?"));
    EXPECT_FALSE(Da(kopf));
    for (int id : m) {
        EXPECT_EQ(Feld(id, "AkViewState"), 1);
        EXPECT_EQ(Feld(id, "AkSammlerID"), 0);
    }
    // The order keeps the deferred state it had before it joined.
    EXPECT_EQ(Feld(m[0], "AkAktiv"), 4);
    // A single order alone is no collective: nothing asked.
    const int n = int(boxes->requests().size());
    EXPECT_EQ(SammlerAufloesen({m[1]}), 0);
    EXPECT_EQ(boxes->requests().size(), n);
}

TEST_F(Sammler, UnsupportedKindAsksAndAFailedHeadGroupsNothing)
{
    // The same list as in SetUp without SUB and SLA, which makes SammlerErstellen ask first.
    exec(QStringLiteral("UPDATE KontoIntern SET GV='<GVs><SAL/><UEB/><LAS/><MEL/></GVs>' WHERE KontoID=%1").arg(testdb::OnlineGiro));
    const QList<int> m = Viele(2);
    Answers({mrNo});
    EXPECT_EQ(SammlerErstellen(m).ergebnis, TSammlerErgebnis::Abgebrochen);
    EXPECT_TRUE(LetzteMeldung().startsWith(QStringLiteral("Für dieses Konto und diese Zugangsart wird die Sammelüberweisung nach unseren")));
    // The same two orders are used again: after "Nein" they are still single, and "Ja" groups them
    // in spite of the warning.
    Answers({mrYes});
    EXPECT_TRUE(SammlerErstellen(m).ok());

    // An order whose account has gone: the head cannot be created, the orders stay single.
    const int waise = Neu(20, 3, testdb::Giro);
    // The account is deleted after the order was created, which leaves the order pointing to an
    // account that is gone.
    exec(QStringLiteral("DELETE FROM KontoIntern WHERE KontoID=%1").arg(testdb::Giro));
    const TSammlerAntwort a = SammlerErstellen({waise});
    EXPECT_EQ(a.ergebnis, TSammlerErgebnis::KopfFehlgeschlagen);
    EXPECT_EQ(a.kopfId, 0);
    EXPECT_EQ(boxes->requests().last().kind, mtError);
    EXPECT_EQ(Feld(waise, "AkViewState"), 1);
    EXPECT_EQ(Feld(waise, "AkSammlerID"), 0);
}

TEST_F(Sammler, ChooserListsEuroHeadsOfTheKindAndAccount)
{
    // All three heads belong to the same account, so the kind has to keep out the debit and the
    // currency has to keep out the dollar head.
    const int ueKopf = SammlerErstellen(Viele(2)).kopfId;
    const int laKopf = SammlerErstellen(Viele(1, 30)).kopfId;
    const int usdKopf = SammlerErstellen({Neu(20, 1, testdb::OnlineGiro, 2, QStringLiteral("USD"))}).kopfId;
    ASSERT_GT(ueKopf, 0);
    ASSERT_GT(laKopf, 0);
    ASSERT_GT(usdKopf, 0);
    TFormSammlerWahl dlg;
    dlg.Fuelle(22, testdb::OnlineGiro);
    ASSERT_EQ(dlg.Modell()->rowCount(), 1);
    EXPECT_EQ(dlg.Modell()->item(0, 2)->text(), QStringLiteral("2,00 H"));
    // The dialog is never shown. Fuelle has already made the first row current, so calling the
    // handler directly returns its id.
    dlg.btnOKClick();
    EXPECT_EQ(dlg.Ergebnis(), ueKopf);
    TFormSammlerWahl leer;
    // No collective was made for this account. OK on the empty list must give 0 rather than fail
    // on a missing row.
    leer.Fuelle(22, testdb::Giro);
    EXPECT_EQ(leer.Modell()->rowCount(), 0);
    leer.btnOKClick();
    EXPECT_EQ(leer.Ergebnis(), 0);
}
