// The order dialog's state without widgets: the kind, execution kind and interval as the user
// changes them, the page, caption and title they give, and the one message the check shows.
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "entities/settings/uObjUser.h"
#include "payments/frmNeuerAuftrag.h"
#include "payments/uAuftragModell.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace px;
using namespace px::payments;

namespace {

struct Uhr : ::testing::Test {
    void SetUp() override { platform::setFixedNow(QDateTime(QDate(2007, 3, 14), QTime(10, 0))); }
    void TearDown() override { platform::resetClock(); }
    static double Heute(int tage = 0) { return todayDayNumber() + tage + 10.0 / 24; }
};

using Titel = Uhr;
using Modell = Uhr;
using Pruefung = Uhr;

TEST_F(Titel, KindAccountDirectionAndExecutionKindGivePageCaptionAndTitle)
{
    struct Fall {
        int art;
        bool online, ausgabe;
        int ausf;
        int seite;
        const char *caption, *titel;
        bool angeboten;
    } const faelle[] = {
        {1, true, true, 1, 0, "Überweisung", "Überweisung an die Bank versenden", true},
        {1, true, true, 2, 0, "Ausgabe", "Nur im Konto erstellen", true},
        {1, true, true, 3, 0, "Ausgabe", "Nur für die Prognose erstellen", true},
        {1, false, true, 2, 4, "Ausgabe", "Nur im Konto erstellen", true},
        {1, false, true, 1, 4, "Überweisung", "Überweisung an die Bank versenden", false},
        {1, true, true, 4, 0, "Ausgabe", "Nur im Konto erstellen", false},
        {2, true, false, 1, 1, "Lastschrift", "Lastschrift an die Bank versenden", true},
        {2, true, false, 2, 1, "Einnahme", "Nur im Konto erstellen", true},
        {2, false, false, 3, 5, "Einnahme", "Nur für die Prognose erstellen", true},
        {3, true, true, 1, 0, "Terminüberweisung", "Bei Fälligkeit online an die Bank versenden", true},
        {3, true, true, 2, 0, "Ausgabe", "Bei Fälligkeit nur im Konto erstellen", true},
        {3, true, true, 4, 0, "Terminüberweisung", "Bei Fälligkeit bei der Bank hinterlegen", true},
        {3, true, false, 1, 1, "Terminlastschrift", "Bei Fälligkeit online an die Bank versenden", true},
        {3, true, false, 4, 1, "Terminlastschrift", "Bei Fälligkeit bei der Bank hinterlegen", true},
        {3, false, true, 2, 4, "Ausgabe", "Bei Fälligkeit nur im Konto erstellen", true},
        {3, false, false, 3, 5, "Einnahme", "Nur für die Prognose erstellen", true},
        {4, true, true, 1, 0, "Dauerauftrag", "Bei Fälligkeit regelmäßig, online an die Bank versenden", true},
        {4, true, true, 2, 0, "Regelmäßige Ausgabe", "Regelmäßig nur im Konto erstellen", true},
        {4, true, false, 3, 1, "Regelmäßige Einnahme", "Nur für die Prognose erstellen", true},
        {4, true, true, 4, 0, "Dauerauftrag", "Dauerauftrag bei der Bank hinterlegen", true},
        {4, false, false, 2, 5, "Regelmäßige Einnahme", "Regelmäßig nur im Konto erstellen", true},
        {4, false, true, 4, 4, "Dauerauftrag", "Dauerauftrag bei der Bank hinterlegen", false},
        {100, true, true, 1, 2, "EU-Überweisung", "EU-Überweisung", true},
        {101, true, true, 1, 3, "E-Mail Zahlungsv.", "E-Mail-Zahlungsvorlage", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3/%4").arg(f.art).arg(f.online).arg(f.ausgabe).arg(f.ausf).toStdString());
        const TTitel t = TitelFuer(f.art, f.online, f.ausgabe, f.ausf, Modus::Neu);
        EXPECT_EQ(t.Seite, f.seite);
        if (f.angeboten) {
            EXPECT_EQ(t.Caption, QString::fromUtf8(f.caption));
            EXPECT_EQ(t.Titel, QString::fromUtf8(f.titel));
        }
        EXPECT_EQ(t.Angeboten, f.angeboten);
        EXPECT_EQ(t.OkCaption, QStringLiteral("&Ok"));
    }
    EXPECT_EQ(TitelFuer(1, true, true, 1, Modus::Bearbeiten).Titel, QStringLiteral("Überweisung an die Bank versenden - Bearbeitung"));
    const TTitel aus = TitelFuer(4, true, true, 2, Modus::Ausfuehren);
    EXPECT_EQ(aus.Titel, QStringLiteral("Regelmäßig nur im Konto erstellen - Ausführung"));
    EXPECT_EQ(aus.OkCaption, QStringLiteral("&Ausführen"));
}

TEST_F(Modell, DateAndIntervalMoveTheKindAndTheExecutionKind)
{
    TAuftragModell m;
    m.Datum = Heute();
    m.ArtBestimmen();
    EXPECT_EQ(m.Art, 1);
    EXPECT_EQ(m.Ausfuehrungsart, 1);
    // A one-off order for the forecast alone would write nothing: it is not offered.
    EXPECT_EQ(m.AusfuehrungsListe, (QStringList{AusfuehrungsText(1), AusfuehrungsText(2)}));

    // Tomorrow turns the transfer into a scheduled transfer; today turns it back.
    m.Datum = Heute(1);
    EXPECT_TRUE(m.ArtBestimmen());
    EXPECT_EQ(m.Art, 3);
    EXPECT_EQ(m.Ausfuehrungsart, 1);
    EXPECT_EQ(m.Titel().Caption, QStringLiteral("Terminüberweisung"));
    EXPECT_EQ(m.Titel().Titel, QStringLiteral("Bei Fälligkeit online an die Bank versenden"));
    EXPECT_EQ(m.AusfuehrungsListe.size(), 4);
    m.Datum = Heute();
    m.ArtBestimmen();
    EXPECT_EQ(m.Art, 1);

    // A date in the past is never sent to the bank.
    m.Datum = Heute(-1);
    EXPECT_TRUE(m.ArtBestimmen());
    EXPECT_EQ(m.Ausfuehrungsart, 2);
    EXPECT_EQ(m.Titel().Titel, QStringLiteral("Nur im Konto erstellen"));

    // A monthly interval makes a standing order with an end date; incoming: the bank does not keep it.
    TAuftragModell d;
    d.Datum = Heute(3);
    d.Zeiteinheit = kJedenMonat;
    d.ArtBestimmen();
    EXPECT_EQ(d.Art, 4);
    EXPECT_TRUE(d.EndeSichtbar);
    EXPECT_TRUE(d.AusfuehrungsListe.contains(AusfuehrungsText(Ausfuehrung::Bank)));
    d.AusfuehrungsartWaehlen(AusfuehrungsText(Ausfuehrung::Bank));
    EXPECT_EQ(d.Ausfuehrungsart, 4);
    EXPECT_EQ(d.Titel().Titel, QStringLiteral("Dauerauftrag bei der Bank hinterlegen"));
    d.Ausgabe = false;
    d.ArtBestimmen();
    EXPECT_FALSE(d.AusfuehrungsListe.contains(AusfuehrungsText(Ausfuehrung::Bank)));
    EXPECT_EQ(d.Ausfuehrungsart, 1);

    // A choice other than the first survives a refill; the planning choice of a standing order too.
    TAuftragModell p;
    p.Datum = Heute(2);
    p.Zeiteinheit = QStringLiteral("alle 2 Wochen");
    p.ArtBestimmen();
    p.AusfuehrungsartWaehlen(AusfuehrungsText(Ausfuehrung::Prognose));
    p.Datum = Heute(5);
    p.ArtBestimmen();
    EXPECT_EQ(p.Ausfuehrungsart, 3);

    // Without online access only the account and the forecast are offered.
    TAuftragModell o;
    o.Online = false;
    o.Ausfuehrungsart = Ausfuehrung::NurKonto;
    o.Datum = Heute(10);
    o.Zeiteinheit = kJedenMonat;
    o.ArtBestimmen();
    EXPECT_EQ(o.AusfuehrungsListe, (QStringList{AusfuehrungsText(2), AusfuehrungsText(3)}));
    EXPECT_EQ(o.Titel().Seite, 4);

    // Editing keeps the kind of a schedule by its interval, and of a booking by its direction.
    TAuftragModell b;
    b.Modus = Modus::Bearbeiten;
    b.Art = 1;
    b.Datum = Heute(4);
    b.ArtBestimmen();
    EXPECT_EQ(b.Art, 1);
}

TEST_F(Modell, IntervalsOfTheBankAndTheirCodes)
{
    const QStringList alle = Zeiteinheiten(QStringLiteral(" Sparkasse"));
    EXPECT_EQ(alle.size(), 9);
    const QStringList quirn = Zeiteinheiten(QStringLiteral(" Quirnbank AG"));
    EXPECT_EQ(quirn, (QStringList{QStringLiteral("alle 2 Monate"), kEinmalig, QStringLiteral("halbjährlich"), kJedenMonat,
                                  QStringLiteral("jährlich"), QStringLiteral("vierteljährlich")}));
    for (const QString& z : alle) {
        SCOPED_TRACE(z.toStdString());
        EXPECT_EQ(ZeiteinheitAus(IstWoechentlich(z), Turnus(z)), z);
        EXPECT_EQ(quirn.contains(z), !IstWoechentlich(z));
    }
    EXPECT_EQ(Turnus(QStringLiteral("halbjährlich")), 6);
    EXPECT_EQ(Turnus(QStringLiteral("alle 3 Wochen")), 3);
    EXPECT_TRUE(ZeiteinheitAus(true, 4).isEmpty());
}

TEST_F(Pruefung, TheLastFailedCheckIsTheOneMessageShown)
{
    const auto basis = [] {
        TPruefEingabe e;
        e.KontoID = 2;
        e.Betrag = 100;
        e.BLZ = QStringLiteral("99999999"); // unknown to the bank directory: the account check passes
        e.Kontonummer = QStringLiteral("1234567");
        e.EigeneBank = QStringLiteral(" Sparkasse");
        e.Zweck1 = QStringLiteral("Rechnung 4711");
        e.Datum = todayDayNumber();
        return e;
    };
    struct Fall {
        const char* name;
        std::function<void(TPruefEingabe&)> aendern;
        const char* meldung; // empty: passes without a message
    } const faelle[] = {
        {"complete transfer", [](TPruefEingabe&) {}, ""},
        {"no amount, no bank code: the later check wins",
         [](TPruefEingabe& e) {
             e.Betrag = 0;
             e.BLZ = QStringLiteral("n/a");
         },
         "Sie müssen für den Empfänger eine Bankverbindung angeben!"},
        {"no amount", [](TPruefEingabe& e) { e.Betrag = 0.004; }, "Sie müssen einen Betrag eingeben!"},
        {"incoming without account number",
         [](TPruefEingabe& e) {
             e.Ausgabe = false;
             e.Kontonummer.clear();
         },
         "Sie müssen für den Auftraggeber eine Kontonummer angeben!"},
        {"outgoing without account number", [](TPruefEingabe& e) { e.Kontonummer = QStringLiteral("n/a"); },
         "Sie müssen für den Empfänger eine Kontonummer angeben!"},
        {"booking only needs no bank data",
         [](TPruefEingabe& e) {
             e.Ausfuehrungsart = 2;
             e.BLZ = e.Kontonummer = QStringLiteral("n/a");
         },
         ""},
        {"to the ordering account itself", [](TPruefEingabe& e) { e.GegenkontoID = 2; }, "Sie können nicht auf dasselbe Konto buchen!"},
        {"split parts rounding to the amount",
         [](TPruefEingabe& e) {
             e.HatSplitts = true;
             e.SplittSumme = -100.004;
         },
         ""},
        {"split parts a cent off",
         [](TPruefEingabe& e) {
             e.HatSplitts = true;
             e.SplittSumme = -100.01;
         },
         "Die Summe der Splitbuchungen stimmt nicht mit dem Buchungs-Betrag überein!"},
        {"SEB: 25 characters in line 1",
         [](TPruefEingabe& e) {
             e.EigeneBank = QStringLiteral(" SEB AG");
             e.Zweck1 = QString(25, QLatin1Char('x'));
         },
         "Bei der SEB-Bank sind in der 1. Verwendungszweckzeile nur 24 Zeichen erlaubt."},
        {"SEB offline is not affected",
         [](TPruefEingabe& e) {
             e.Online = false;
             e.Ausfuehrungsart = 2;
             e.EigeneBank = QStringLiteral(" SEB AG");
             e.Zweck1 = QString(25, QLatin1Char('x'));
         },
         ""},
        {"SEB standing order with a second line",
         [](TPruefEingabe& e) {
             e.EigeneBank = QStringLiteral(" SEB AG");
             e.Zeiteinheit = kJedenMonat;
             e.Zweck2 = QStringLiteral("Zeile 2");
         },
         "Bei der SEB-Bank ist bei Daueraufträgen nur eine Verwendungszweckzeile mit 24 Zeichen erlaubt."},
        {"no date", [](TPruefEingabe& e) { e.Datum = 0; }, "Das Datum ist ungültig"},
        {"standing order for the bank from today",
         [](TPruefEingabe& e) {
             e.Ausfuehrungsart = Ausfuehrung::Bank;
             e.Zeiteinheit = kJedenMonat;
         },
         "Ein Auftrag, den die Bank ausführt, braucht einen ersten Termin nach dem heutigen Tag!"},
        {"standing order for the bank from tomorrow",
         [](TPruefEingabe& e) {
             e.Ausfuehrungsart = Ausfuehrung::Bank;
             e.Zeiteinheit = kJedenMonat;
             e.Datum = todayDayNumber() + 1;
         },
         ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
        ScopedMsgBoxHandler scoped(boxes);
        TPruefEingabe e = basis();
        f.aendern(e);
        const bool ok = Pruefen(e);
        EXPECT_EQ(ok, !*f.meldung);
        if (*f.meldung) {
            ASSERT_EQ(boxes->requests().size(), 1);
            EXPECT_EQ(boxes->requests()[0].text, QString::fromUtf8(f.meldung));
        } else
            EXPECT_TRUE(boxes->requests().isEmpty());
    }
}

TEST_F(Pruefung, UnsupportedOrdersAskAndTheBankCodeCheckAsksLast)
{
    TPruefEingabe e;
    e.KontoID = 2;
    e.Betrag = 50;
    e.Datum = todayDayNumber() + 3;
    e.Zeiteinheit = kJedenMonat;
    e.Ausfuehrungsart = Ausfuehrung::Bank;
    e.BLZ = QStringLiteral("99999999");
    e.Kontonummer = QStringLiteral("1");
    e.DAE = false;
    {
        auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
        ScopedMsgBoxHandler scoped(boxes);
        EXPECT_TRUE(Pruefen(e));
        ASSERT_EQ(boxes->requests().size(), 1);
        EXPECT_TRUE(boxes->requests()[0].text.contains(QStringLiteral("bankseitige Dauerauftrag")));
    }
    {
        // "Nein" to the question: the order is not made, as the notice says.
        auto boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
        ScopedMsgBoxHandler scoped(boxes);
        EXPECT_FALSE(Pruefen(e));
        ASSERT_EQ(boxes->requests().size(), 1);
        EXPECT_TRUE(boxes->requests()[0].text.endsWith(QStringLiteral("Möchten Sie den Auftrag trotzdem erstellen?")));
    }
    // A known bank code with an account number that fails its check: Ignorieren saves, Abbrechen stays.
    const bool pruefen = ObjUser().GetBLZKtoNrPruefen();
    ObjUser().SetBLZKtoNrPruefen(true);
    e = TPruefEingabe{};
    e.KontoID = 2;
    e.Betrag = 50;
    e.Datum = todayDayNumber();
    e.BLZ = QStringLiteral("10010010");
    e.Kontonummer = QStringLiteral("532013000");
    for (const int antwort : {int(mrIgnore), int(mrAbort)}) {
        auto boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{antwort});
        ScopedMsgBoxHandler scoped(boxes);
        EXPECT_EQ(Pruefen(e), antwort == mrIgnore);
        ASSERT_EQ(boxes->requests().size(), 1);
        EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Die Konto-Nr. des Empfängers und Bankleitzahl passen nicht zueinander."));
        EXPECT_EQ(boxes->requests()[0].buttons, mbAbort | mbIgnore);
    }
    e.Kontonummer = QStringLiteral("532013002");
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    EXPECT_TRUE(Pruefen(e));
    EXPECT_TRUE(boxes->requests().isEmpty());
    ObjUser().SetBLZKtoNrPruefen(pruefen);
}

TEST(Zwischenablage, ShortTextsLoseSeparatorsAndLabels)
{
    EXPECT_EQ(ZwischenablageBereinigt(QStringLiteral("BLZ 370-400.44")), QStringLiteral("37040044"));
    EXPECT_EQ(ZwischenablageBereinigt(QStringLiteral("kto 532 013 000")), QStringLiteral("532013000"));
    const QString lang = QStringLiteral("BLZ 370 400 44 Kto 1234");
    EXPECT_EQ(ZwischenablageBereinigt(lang), lang);
}

} // namespace
