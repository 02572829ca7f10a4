// Saving an order on the shared test database: the requests each kind of order sends, in order,
// and a refusal at any step leaving nothing behind.
#include "base/CalendarDates.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "payments/uAuftragSpeichern.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDateTime>

using namespace px;
using namespace px::payments;
namespace db = px::test::testdb;

namespace {

// Records every request as "target: key=value; ..." and refuses the one numbered refuse (1-based).
class Aufzeichnung : public TAuftragSpeichern {
public:
    QStringList Anfragen;
    QStringList Hinweise;
    int Verweigern = 0;

protected:
    void Hinweis(const QString& schluessel, const QString& text) override { Hinweise << schluessel + QStringLiteral(": ") + text; }
    void Ausfuehren(Ziel ziel, tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort) override
    {
        static const char* namen[] = {"Buchung", "Ausgangskorb", "Termine"};
        QString t = anfrage.GetText();
        t.replace(QChar(tKeyValueBearbeitung::Separator), QStringLiteral("; "));
        Anfragen << QString::fromLatin1(namen[int(ziel)]) + QStringLiteral(": ") + t;
        if (Anfragen.size() == Verweigern) {
            antwort.AddInteger(QStringLiteral("RC"), -7);
            antwort.AddString(QStringLiteral("RCText"), QStringLiteral("abgelehnt"));
            return;
        }
        TAuftragSpeichern::Ausfuehren(ziel, anfrage, antwort);
    }
};

struct Speichern : test::TestDbFixture {
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(10, 30)));
        TestDbFixture::SetUp();
    }
    void TearDown() override
    {
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    static double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
    static QString Zeilen()
    {
        return QStringLiteral("%1/%2/%3/%4/%5")
            .arg(scalar(QStringLiteral("SELECT COUNT(*) FROM Buchung")).toInt())
            .arg(scalar(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb")).toInt())
            .arg(scalar(QStringLiteral("SELECT COUNT(*) FROM Termine")).toInt())
            .arg(scalar(QStringLiteral("SELECT COUNT(*) FROM Adressen")).toInt())
            .arg(scalar(QStringLiteral("SELECT COUNT(*) FROM Vorlagen")).toInt());
    }
    static TAuftragEingabe Ueberweisung()
    {
        TAuftragEingabe e;
        e.KontoID = db::OnlineGiro;
        e.Empfaenger = QStringLiteral("Malerbetrieb Kunz");
        e.EmpfBLZ = QStringLiteral("37040044");
        e.EmpfKontonummer = QStringLiteral("532013000");
        e.Zweck1 = QStringLiteral("Rechnung 4711");
        e.Zweck2 = QStringLiteral("Kunde 88");
        e.Betrag = 250.5;
        e.Datum = Tag(2024, 6, 14);
        e.Kategorie1 = QStringLiteral("Keine");
        e.Kategorie2 = QStringLiteral("Keine");
        e.MwstText = QStringLiteral("0,00");
        return e;
    }
};

// The keys of one request that a case checks, in the order they were sent.
QString Teil(const QString& anfrage, const QStringList& schluessel)
{
    QStringList out;
    for (const QString& paar : anfrage.section(QStringLiteral(": "), 1).split(QStringLiteral("; ")))
        if (schluessel.contains(paar.section(QLatin1Char('='), 0, 0)))
            out << paar;
    return anfrage.section(QStringLiteral(": "), 0, 0) + QStringLiteral(": ") + out.join(QStringLiteral("; "));
}

TEST_F(Speichern, TransferTodayWritesAPendingBookingAndAnActiveOrder)
{
    Aufzeichnung s;
    const TAuftragSpeichern::TErgebnis r = s.Speichern(Ueberweisung());
    ASSERT_TRUE(r.Gespeichert);
    ASSERT_EQ(s.Anfragen.size(), 2);
    const QString zweck = QStringLiteral("Rechnung 4711              Kunde 88");
    EXPECT_EQ(Teil(s.Anfragen[0], {"Aktion", "Typ", "KontoId", "Inhaberkontoname", "Standort", "Status", "Art", "Vorgang", "Empfaenger",
                                   "EmpfKontonummer", "EmpfBLZ", "Verwendungszweck1bis8", "BetragEur", "Waehrung", "GegenKontoId"}),
              QStringLiteral("Buchung: Aktion=New; Typ=Buchung; KontoId=2; Inhaberkontoname=Online-Giro; Standort=1; Status=0; Art=1; "
                             "Vorgang=Überweisungsauftrag; Empfaenger=Malerbetrieb Kunz; EmpfKontonummer=532013000; EmpfBLZ=37040044; "
                             "Verwendungszweck1bis8=") + zweck + QStringLiteral("; Waehrung=EUR; BetragEur=-250,5; GegenKontoId=0"));
    EXPECT_EQ(Teil(s.Anfragen[1], {"Aktion", "KontoId", "AkAktiv", "AkEmpfName", "AkEmpfBlz", "AkEmpfKtoNr", "AkBetrag", "BuchungsArt",
                                   "Ursprung", "AkBetragWaehrung", "AkText"}),
              QStringLiteral("Ausgangskorb: Aktion=New; KontoId=2; AkAktiv=2; AkEmpfName=Malerbetrieb Kunz; AkEmpfBlz=37040044; "
                             "AkEmpfKtoNr=532013000; AkBetrag=-250,5; BuchungsArt=1; Ursprung=0; AkBetragWaehrung=EUR; AkText=") +
                  zweck);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Standort FROM Buchung WHERE BuchungID = %1").arg(r.BuchungID)).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Vorgang FROM Ausgangskorb WHERE BuchungID = %1").arg(r.BuchungID)).toInt(), 20);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE BuchungID = %1").arg(r.BuchungID)).toInt(), 2);
    EXPECT_GT(r.EmpfAdressID, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BuchungID FROM Adressen WHERE AdressID = %1").arg(r.EmpfAdressID)).toInt(), r.BuchungID);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Vorlagen WHERE Vorlagentext = 'Kunde 88' AND VorlagenTyp = 2")).toInt(), 1);

    // The same lines again are no new templates.
    Aufzeichnung noch;
    ASSERT_TRUE(noch.Speichern(Ueberweisung()).Gespeichert);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Vorlagen WHERE Vorlagentext = 'Rechnung 4711'")).toInt(), 1);
}

TEST_F(Speichern, EachKindSendsItsRequests)
{
    struct Fall {
        const char* name;
        std::function<void(TAuftragEingabe&)> aendern;
        QList<int> antworten;
        QStringList erwartet; // per request: the checked keys
        QStringList schluessel;
    };
    const QStringList ak{"Aktion", "AkAktiv", "AkBetrag", "Vorgang", "BuchungsArt", "Ursprung", "AkZeiteinheit", "AkTurnus",
                         "AkAusfuehrung", "Termin"};
    const QStringList te{"Aktion", "WocheMonat", "Turnus", "AnfangsTag", "Vorgang", "Art", "Ghost", "Nachfragen", "Status", "BetragEUR",
                         "SplittID"};
    const QStringList bu{"Aktion", "Typ", "Standort", "Art", "Vorgang", "BetragEur", "SplittID"};
    Fall faelle[] = {
        {"future transfer: a scheduled order that books online when due",
         [&](TAuftragEingabe& e) {
             e.Art = 3;
             e.Datum = Tag(2024, 6, 19);
             e.Vorlauf = 3;
         },
         {},
         {"Termine: Aktion=New; WocheMonat=FALSE; Turnus=0; AnfangsTag=19; Vorgang=Terminauftrag; Art=12; BetragEUR=-250,5; Status=1"},
         te},
        {"direct debit",
         [](TAuftragEingabe& e) {
             e.Art = 2;
             e.Ausgabe = false;
         },
         {},
         {"Buchung: Aktion=New; Typ=Buchung; Standort=1; Art=2; Vorgang=Lastschrift; BetragEur=250,5",
          "Ausgangskorb: Aktion=New; AkAktiv=2; BuchungsArt=2; Ursprung=0; AkBetrag=250,5"},
         bu + ak},
        {"standing order on 31 January kept by the bank",
         [](TAuftragEingabe& e) {
             e.Art = 4;
             e.Ausfuehrungsart = 4;
             e.Zeiteinheit = QStringLiteral("jeden Monat");
             e.Datum = Tag(2025, 1, 31);
         },
         {},
         {"Ausgangskorb: Aktion=New; AkAktiv=2; AkBetrag=-250,5; Vorgang=40; AkZeiteinheit=M; AkTurnus=1; AkAusfuehrung=99"},
         ak},
        {"standing order every two weeks kept in the program, carried out automatically",
         [](TAuftragEingabe& e) {
             e.Art = 4;
             e.Ausfuehrungsart = 1;
             e.Zeiteinheit = QStringLiteral("alle 2 Wochen");
             e.Datum = Tag(2024, 7, 1);
         },
         {mrYes},
         {"Termine: Aktion=New; WocheMonat=TRUE; Turnus=2; AnfangsTag=1; Vorgang=Dauerauftrag; Art=10; BetragEUR=-250,5; Nachfragen=FALSE; Status=1"},
         te},
        {"ghost: planning only",
         [](TAuftragEingabe& e) {
             e.Art = 3;
             e.Ausfuehrungsart = 3;
             e.Datum = Tag(2024, 6, 30);
         },
         {},
         {"Termine: Aktion=New; WocheMonat=FALSE; Turnus=0; AnfangsTag=99; Vorgang=Terminauftrag; Art=12; BetragEUR=-250,5; Ghost=TRUE; Status=0"},
         te},
        {"loan interest on an offline loan account",
         [](TAuftragEingabe& e) {
             e.KontoID = db::Kredit;
             e.Online = false;
             e.Ausfuehrungsart = 2;
             e.KreditBuchungstyp = QStringLiteral("Zinsen");
             e.ZweckOffline = QStringLiteral("Zinsen Juni");
         },
         {},
         {"Buchung: Aktion=New; Typ=Buchung; Standort=3; Art=31; Vorgang=Zinsen; BetragEur=-250,5"},
         bu},
        {"splits: a part without amount and text is left out",
         [](TAuftragEingabe& e) {
             bookings::TSplittTeil a, b, leer;
             a.BetragEUR = -200.5;
             a.KategorieID[0] = db::Supermarkt;
             a.Valuta = e.Datum;
             b.BetragEUR = -50;
             b.KategorieID[0] = db::Drogerie;
             b.Valuta = e.Datum;
             leer.BetragEUR = 0;
             e.Splitts = {a, leer, b};
             e.KategorieID1 = 1;
         },
         {},
         {"Buchung: Aktion=New; Typ=Buchung; Standort=1; Art=1; Vorgang=Überweisungsauftrag; BetragEur=-250,5",
          "Ausgangskorb: Aktion=New; AkAktiv=2; AkBetrag=-250,5; BuchungsArt=1; Ursprung=0",
          "Buchung: Aktion=New; Typ=Splittbuchung; Art=24; Standort=3; BetragEur=-200,5; SplittID=%1",
          "Buchung: Aktion=New; Typ=Splittbuchung; Art=24; Standort=3; BetragEur=-50; SplittID=%1"},
         bu + ak},
    };
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Answers(f.antworten);
        TAuftragEingabe e = Ueberweisung();
        f.aendern(e);
        Aufzeichnung s;
        const TAuftragSpeichern::TErgebnis r = s.Speichern(e);
        ASSERT_TRUE(r.Gespeichert);
        ASSERT_EQ(s.Anfragen.size(), f.erwartet.size()) << s.Anfragen.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < s.Anfragen.size(); ++i)
            EXPECT_EQ(Teil(s.Anfragen[i], f.schluessel).toStdString(),
                      QString(f.erwartet[i]).replace(QStringLiteral("%1"), QString::number(r.BuchungID)).toStdString());
    }
}

TEST_F(Speichern, ADatedOrderOfAnOnlineAccountGivesItsNoticeUnderItsKey)
{
    struct Fall {
        const char* name;
        int art, ausfuehrung;
        double datum;
        bool online;
        QStringList hinweise;
    } const faelle[] = {
        {"after today: the lead time", 3, 1, Tag(2024, 6, 19), true, {"Neuer Terminauftrag: Die Vorlaufzeit für den Termin beträgt 3 Tage."}},
        {"kept in the account only: the same notice", 3, 2, Tag(2024, 6, 19), true, {"Neuer Terminauftrag: Die Vorlaufzeit für den Termin beträgt 3 Tage."}},
        {"before today", 3, 1, Tag(2024, 6, 10), true, {"Neuer Auftrag: Der Auftrag liegt in der Vergangenheit! "}},
        {"today: none", 3, 1, Tag(2024, 6, 14), true, {}},
        {"kept by the bank: none", 3, 4, Tag(2024, 6, 19), true, {}},
        {"offline account: none", 3, 1, Tag(2024, 6, 19), false, {}},
        {"standing order: none", 4, 1, Tag(2024, 6, 19), true, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Answers({mrNo});
        TAuftragEingabe e = Ueberweisung();
        e.Art = f.art;
        e.Ausfuehrungsart = f.ausfuehrung;
        e.Datum = f.datum;
        e.Vorlauf = 3;
        e.Online = f.online;
        Aufzeichnung s;
        s.Speichern(e);
        EXPECT_EQ(s.Hinweise, f.hinweise);
    }
}

TEST_F(Speichern, ARefusalAtAnyStepLeavesNoRowBehind)
{
    struct Fall {
        const char* name;
        std::function<void(TAuftragEingabe&)> aendern;
        int schritte;
    } const faelle[] = {
        {"transfer with two split parts", [](TAuftragEingabe& e) {
             bookings::TSplittTeil a, b;
             a.BetragEUR = -200.5;
             b.BetragEUR = -50;
             e.Splitts = {a, b};
             e.KategorieID1 = 1;
         }, 4},
        {"scheduled order with a split part", [](TAuftragEingabe& e) {
             e.Art = 3;
             e.Datum = Tag(2024, 6, 20);
             bookings::TSplittTeil a;
             a.BetragEUR = -250.5;
             e.Splitts = {a};
         }, 2},
        {"transfer to an own account", [](TAuftragEingabe& e) { e.GegenkontoID = db::Sparbuch; }, 2},
    };
    const QString vorher = Zeilen();
    const double stand = scalar(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = 2")).toDouble();
    for (const Fall& f : faelle)
        for (int n = 1; n <= f.schritte; ++n) {
            SCOPED_TRACE(QStringLiteral("%1, refused at request %2").arg(QString::fromUtf8(f.name)).arg(n).toStdString());
            TAuftragEingabe e = Ueberweisung();
            f.aendern(e);
            Aufzeichnung s;
            s.Verweigern = n;
            const qsizetype boxen = boxes->requests().size();
            EXPECT_FALSE(s.Speichern(e).Gespeichert);
            EXPECT_EQ(s.Anfragen.size(), n) << "nothing runs after the refusal";
            EXPECT_EQ(Zeilen(), vorher);
            EXPECT_EQ(scalar(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = 2")).toDouble(), stand);
            // The refusal is shown once, last (after the notices and questions of the steps before it).
            int abgelehnt = 0;
            for (qsizetype i = boxen; i < boxes->requests().size(); ++i)
                abgelehnt += boxes->requests()[i].text == QLatin1String("abgelehnt");
            EXPECT_EQ(abgelehnt, 1);
            EXPECT_EQ(boxes->requests().last().text, QStringLiteral("abgelehnt"));
        }
}

TEST_F(Speichern, BookingOnlyNeedsReconciliationAndHeldSchedulesBecomeNewOrders)
{
    // An online account that takes no part in reconciliation gets no provisional booking, and no
    // payee or template either.
    exec(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit = -1 WHERE KontoID = 2"));
    const QString vorher = Zeilen();
    TAuftragEingabe e = Ueberweisung();
    e.Ausfuehrungsart = 2;
    Aufzeichnung s;
    EXPECT_FALSE(s.Speichern(e).Gespeichert);
    EXPECT_TRUE(s.Anfragen.isEmpty());
    EXPECT_EQ(Zeilen(), vorher);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Da Sie die Erzeugung der abzugleichenden Buchungen")));

    // A stored standing order switched to the bank: a new outbox row, never an edit without its ID.
    TAuftragEingabe d = Ueberweisung();
    d.Art = 4;
    d.Ausfuehrungsart = 4;
    d.Modus = Modus::Bearbeiten;
    d.DatensatzID = db::TerminMiete;
    d.Zeiteinheit = QStringLiteral("jeden Monat");
    d.Datum = Tag(2024, 7, 3);
    Aufzeichnung b;
    const TAuftragSpeichern::TErgebnis r = b.Speichern(d);
    ASSERT_TRUE(r.Gespeichert) << boxes->requests().last().text.toStdString();
    ASSERT_EQ(b.Anfragen.size(), 1);
    EXPECT_TRUE(b.Anfragen[0].contains(QStringLiteral("Aktion=New"))) << b.Anfragen[0].toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Vorgang FROM Ausgangskorb WHERE AkID = %1").arg(r.AkID)).toInt(), 40);
}

} // namespace
