// The regular-payments assistant: its interval table and request without widgets, then the wizard on
// the shared test database (fixed clock 14.06.2024): ticking, the three questions at Fertigstellen,
// the last-day code, planning lines, a first date in the past, and a refused save taking back the
// lines stored before it.
#include "base/NumberDate.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "entities/schedules/uDzoTermine.h"
#include "payments/frames/frmZahlung.h"
#include "planning/dialogs/frmZahlungsAssistent.h"
#include "planning/dialogs/uZahlungsAssistent.h"
#include "platform/Clock.h"
#include "planning/dialogs/tests/DialogTestDb.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTreeWidget>

using namespace px;
using namespace px::planning;
using payments::TFrameZahlung;
namespace db = px::test::testdb;

namespace {

double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

struct Assistent : DialogTestDb {
    static int Zahl(const QString& sql) { return scalar(sql).toInt(); }
    static int Termine() { return Zahl(QStringLiteral("SELECT COUNT(*) FROM Termine")); }
    static int Buchungen() { return Zahl(QStringLiteral("SELECT COUNT(*) FROM Buchung")); }
    static QString Spalten(const QString& spalten, const QString& wo)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Termine WHERE %2").arg(spalten, wo)).toString();
    }
    // A monthly schedule of kind 10 kept by the program.
    static int Dauerauftrag(double next, double betrag, int kat, const char* empf)
    {
        auto t = TBaseDzo::Create<TDZOTermine>(GlobalDatabase);
        t->New();
        const int id = t->GetID();
        t->SetKontoId(db::Giro);
        t->SetArt(10);
        t->SetStartDatum(next);
        t->SetNextTermin(next);
        t->SetLetzteAusfuehrung(0);
        t->SetWocheMonat(false);
        t->SetTurnus(1);
        t->SetAnfangsTag(GetTagCode(next));
        t->SetVorlaufzeit(3);
        t->SetEmpfaenger(QString::fromUtf8(empf));
        t->SetBetragEUR(betrag);
        t->SetWaehrung(QStringLiteral("EUR"));
        t->SetKategorieID1(kat);
        t->Post();
        return id;
    }
    static int GetTagCode(double d) { return QDate(dateFromDayNumber(d)).day(); }
    // The wizard on its payment page with a line for each category given.
    static void ZurZahlung(TdlgZahlungsAssistent& dlg, std::initializer_list<int> kategorien)
    {
        dlg.LoadDaten();
        dlg.show();
        for (int k : kategorien)
            dlg.SetAuswahl(k, true);
        ASSERT_TRUE(dlg.NextPage());
        ASSERT_EQ(dlg.ActivePage(), dlg.TabZahlung);
    }
    static TFrameZahlung* Neue(TdlgZahlungsAssistent& dlg, int kat)
    {
        for (TFrameZahlung* f : dlg.Zahlungen())
            if (f->IsNeu && f->KategorieID == kat)
                return f;
        return nullptr;
    }
    static void Fuellen(TFrameZahlung* f, double betrag, double datum, const char* empf)
    {
        f->SetBetrag(betrag);
        f->SetDatum(datum);
        f->dfEmpfaenger->setText(QString::fromUtf8(empf));
        f->SetKontoID(db::Giro);
    }
};

} // namespace

TEST(ZahlungsAssistentTabellen, IntervalsTextsAndWheel)
{
    const struct {
        int intervall;
        bool woche;
        int turnus;
    } tabelle[] = {{1, true, 1}, {2, true, 2}, {3, true, 3}, {4, false, 1}, {5, false, 2}, {6, false, 3}, {7, false, 6}, {8, false, 12}};
    for (const auto& z : tabelle) {
        SCOPED_TRACE(z.intervall);
        ASSERT_TRUE(TerminSchritt(z.intervall).has_value());
        EXPECT_EQ(*TerminSchritt(z.intervall), (TTerminSchritt{z.woche, z.turnus}));
        EXPECT_EQ(ZeilenIntervall(z.woche, z.turnus), z.intervall);
    }
    // Other steps show no interval; the line keeps the stored one then.
    EXPECT_FALSE(TerminSchritt(0).has_value());
    EXPECT_FALSE(TerminSchritt(9).has_value());
    EXPECT_EQ(ZeilenIntervall(false, 4), 0);
    EXPECT_EQ(ZeilenIntervall(true, 4), 0);
    EXPECT_EQ(ZeilenIntervall(false, 0), 0);
    TZahlungsWerte w;
    w.intervall = 0;
    w.gespeichert = {false, 4};
    EXPECT_EQ(SchrittDerZeile(w), (TTerminSchritt{false, 4}));

    EXPECT_EQ(VorhandeneText(0), QString());
    EXPECT_EQ(VorhandeneText(1), QStringLiteral("1 Zahlung vorhanden"));
    EXPECT_EQ(VorhandeneText(3), QStringLiteral("3 Zahlungen vorhanden"));
    EXPECT_EQ(AssistentVorlauf(0), 7);
    EXPECT_EQ(AssistentVorlauf(3), 3);

    // 120 is six steps and 12 carried; small deltas add up across events; downwards alike.
    const struct {
        int delta, rest, schritte, neuerRest;
    } rad[] = {{120, 0, 6, 12}, {6, 12, 1, 0}, {10, 0, 0, 10}, {10, 10, 1, 2}, {-120, 0, -6, -12}, {-20, 0, -1, -2}};
    for (const auto& r : rad) {
        const TRadSchritt s = RadSchritt(r.delta, r.rest);
        EXPECT_EQ(s.schritte, r.schritte) << r.delta << "/" << r.rest;
        EXPECT_EQ(s.rest, r.neuerRest) << r.delta << "/" << r.rest;
    }
}

TEST(ZahlungsAssistentTabellen, Request)
{
    TZahlungsWerte w;
    w.kategorieId = 121;
    w.kategorie = QStringLiteral("Miete");
    w.betrag = -850;
    w.empfaenger = QStringLiteral("Vermieter");
    w.empfAdressId = 7;
    w.datum = Tag(2024, 7, 31);
    w.kontoId = 1;
    w.kontoname = QStringLiteral("Girokonto");
    w.intervall = 6;
    w.genau = false;
    w.planung = true;
    w.zweck = QStringLiteral("  Wohnung  ");
    w.vorlauf = 7;
    tKeyValueBearbeitung r;
    BaueTerminAnfrage(w, r);
    const auto s = [&](const char* k) { return r.GetString(QString::fromLatin1(k)); };
    EXPECT_EQ(s("Aktion"), QStringLiteral("New"));
    EXPECT_FALSE(r.KeyExists(QStringLiteral("TerminID")));
    EXPECT_EQ(s("AnfangsTag"), QStringLiteral("99"));
    EXPECT_EQ(s("WocheMonat"), QStringLiteral("FALSE"));
    EXPECT_EQ(s("Turnus"), QStringLiteral("3"));
    EXPECT_EQ(s("Art"), QStringLiteral("10"));
    EXPECT_EQ(s("Ghost"), QStringLiteral("TRUE"));
    EXPECT_EQ(s("BetragIstVariabel"), QStringLiteral("TRUE"));
    EXPECT_EQ(s("Nachfragen"), QStringLiteral("FALSE"));
    EXPECT_EQ(s("Extern"), QStringLiteral("FALSE"));
    EXPECT_EQ(s("Vorgang"), QStringLiteral("Dauerauftrag"));
    EXPECT_EQ(s("Waehrung"), QStringLiteral("EUR"));
    EXPECT_EQ(s("Verwendungszwect1bis8"), QStringLiteral("Wohnung"));
    EXPECT_EQ(r.GetFloat(QStringLiteral("StartDatum"), 0), w.datum);
    EXPECT_EQ(r.GetFloat(QStringLiteral("NextTermin"), 0), w.datum);
    EXPECT_EQ(r.GetFloat(QStringLiteral("BetragEUR"), 0), -850);

    w.terminId = 42;
    w.datum = Tag(2024, 7, 28);
    BaueTerminAnfrage(w, r);
    EXPECT_EQ(s("Aktion"), QStringLiteral("Edit"));
    EXPECT_EQ(s("TerminID"), QStringLiteral("42"));
    EXPECT_EQ(s("AnfangsTag"), QStringLiteral("28"));
    // The series day wins over the date's own code (a series on the last day moved to 30 June).
    w.anfangsTag = 99;
    w.datum = Tag(2024, 6, 30);
    BaueTerminAnfrage(w, r);
    EXPECT_EQ(s("AnfangsTag"), QStringLiteral("99"));
}

// What a first date in the past books at once, and where the series goes on from today.
TEST(ZahlungsAssistentTabellen, PastFirstDate)
{
    platform::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(9, 0)));
    const struct {
        const char* name;
        double datum, ende;
        int intervall;
        bool planung;
        int buchungen;
        double naechster;
        bool online = false;
    } faelle[] = {
        {"monthly on the 31st", Tag(2024, 3, 31), 0, 4, false, 3, Tag(2024, 6, 30)},
        {"weekly, offline: up to today", Tag(2024, 5, 31), 0, 1, false, 3, Tag(2024, 6, 14)},
        {"weekly, online: up to the lead time", Tag(2024, 5, 31), 0, 1, false, 4, Tag(2024, 6, 14), true},
        {"quarterly", Tag(2023, 11, 15), 0, 6, false, 3, Tag(2024, 8, 15)},
        {"ended", Tag(2024, 1, 10), Tag(2024, 3, 10), 4, false, 3, 0},
        {"inside the lead time, offline", Tag(2024, 6, 18), 0, 4, false, 0, Tag(2024, 6, 18)},
        {"inside the lead time, online", Tag(2024, 6, 18), 0, 4, false, 1, Tag(2024, 6, 18), true},
        {"future", Tag(2024, 7, 1), 0, 4, false, 0, Tag(2024, 7, 1), true},
        {"planning only", Tag(2024, 3, 31), 0, 4, true, 0, Tag(2024, 6, 30)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TZahlungsWerte w;
        w.datum = f.datum;
        w.endDatum = f.ende;
        w.intervall = f.intervall;
        w.planung = f.planung;
        w.vorlauf = 7;
        w.online = f.online;
        EXPECT_EQ(SofortigeBuchungen(w), f.buchungen);
        EXPECT_EQ(NaechsterTerminAbHeute(w), f.naechster);
    }
    platform::resetClock();
}

TEST_F(Assistent, StartPagesAndTicking)
{
    TdlgZahlungsAssistent zwei;
    zwei.SetStartArt(2);
    zwei.LoadDaten();
    zwei.show();
    EXPECT_EQ(zwei.ActivePage(), zwei.TabTextSeite2);
    ASSERT_TRUE(zwei.NextPage());
    EXPECT_EQ(zwei.ActivePage(), zwei.TabKategorien);
    // Leaving the categories needs a line.
    EXPECT_FALSE(zwei.NextPage());
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte wählen Sie mind. eine Kategorie aus."));

    TdlgZahlungsAssistent dlg;
    dlg.LoadDaten();
    dlg.show();
    EXPECT_EQ(dlg.ActivePage(), dlg.TabKategorien);
    dlg.SetAuswahl(db::Miete, true);
    ASSERT_EQ(dlg.Zahlungen().size(), 1);
    EXPECT_EQ(dlg.Zahlungen()[0]->Vorzeichen, -1);
    EXPECT_EQ(dlg.Zahlungen()[0]->KategorieID, db::Miete);
    dlg.SetAuswahl(db::Gehalt, true);
    ASSERT_EQ(dlg.Zahlungen().size(), 2);
    EXPECT_EQ(dlg.Zahlungen()[1]->Vorzeichen, 1);
    // The add button's line comes right below, with the same category and direction.
    TFrameZahlung* zweite = dlg.NeueZahlung(db::Miete, -1, dlg.Zahlungen()[0]);
    EXPECT_EQ(dlg.Zahlungen().indexOf(zweite), 1);
    EXPECT_TRUE(dlg.Zahlungen()[0]->objectName().startsWith(QStringLiteral("FrameZahlung")));
    EXPECT_NE(dlg.Zahlungen()[0]->objectName(), zweite->objectName());
    // Unticking removes the unsaved lines of the category.
    dlg.SetAuswahl(db::Miete, false);
    ASSERT_EQ(dlg.Zahlungen().size(), 1);
    EXPECT_EQ(dlg.Zahlungen()[0]->KategorieID, db::Gehalt);
    // Deleting the last line of a category clears its tick without touching other lines.
    dlg.ZahlungLoeschen(dlg.Zahlungen()[0]);
    EXPECT_TRUE(dlg.Zahlungen().isEmpty());
    EXPECT_FALSE(dlg.Auswahl(db::Gehalt));

    TdlgZahlungsAssistent leer;
    ZurZahlung(leer, {db::Miete});
    Answers({});
    EXPECT_FALSE(leer.Finish());
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Bitte füllen Sie zuerst mindestens eine Zahlung aus."));
}

// The three questions: nothing filled, not all filled (Ja stores the complete ones), and deleting
// an existing payment answered Nein (kept, the rest stored).
TEST_F(Assistent, QuestionsAtFinish)
{
    const int alt = Dauerauftrag(Tag(2024, 7, 3), -40, db::SportVerein, "Sportverein");
    {
        TdlgZahlungsAssistent dlg;
        ZurZahlung(dlg, {db::Miete});
        EXPECT_EQ(dlg.AnzahlVorhanden(db::SportVerein), 1);
        EXPECT_EQ(dlg.Vorhandene(db::SportVerein), QStringLiteral("1 Zahlung vorhanden"));
        for (TFrameZahlung* f : dlg.Zahlungen())
            if (!f->IsNeu)
                dlg.ZahlungLoeschen(f);
        const int vorher = Termine();
        // The deleted line counts as done, the empty one is not.
        Answers({mrNo});
        EXPECT_FALSE(dlg.Finish());
        ASSERT_EQ(boxes->requests().size(), 1);
        EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Sie haben nicht alle Zahlungen ausgefüllt, möchten Sie trotzdem speichern?"));
        EXPECT_EQ(Termine(), vorher);
    }
    {
        TdlgZahlungsAssistent dlg;
        ZurZahlung(dlg, {db::Miete});
        for (TFrameZahlung* f : dlg.Zahlungen())
            if (!f->IsNeu)
                dlg.ZahlungLoeschen(f);
        TFrameZahlung* leer = dlg.NeueZahlung(db::Miete, -1);
        (void)leer;
        // Only the deleted line is done: still no payment filled in would save nothing, so fill one.
        Fuellen(Neue(dlg, db::Miete), -850, Tag(2024, 7, 3), "Vermieter");
        const int vorher = Termine();
        Answers({mrYes, mrNo});
        ASSERT_TRUE(dlg.Finish());
        ASSERT_EQ(boxes->requests().size(), 2);
        EXPECT_EQ(boxes->requests()[1].text, QStringLiteral("Möchten Sie wirklich 1 Zahlung(en) löschen?"));
        EXPECT_EQ(Termine(), vorher + 1);
        EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE TerminID = %1").arg(alt)), 1);
        EXPECT_EQ(Spalten(QStringLiteral("Art || '/' || Empfaenger || '/' || (EmpfAdressID > 0)"),
                          QStringLiteral("KategorieID1 = %1 AND Art = 10").arg(db::Miete)),
                  QStringLiteral("10/Vermieter/1"));
        EXPECT_EQ(Spalten(QStringLiteral("BetragEUR"), QStringLiteral("KategorieID1 = %1 AND Art = 10").arg(db::Miete)).toDouble(), -850);
    }
    // Ja deletes the schedule.
    {
        TdlgZahlungsAssistent dlg;
        dlg.LoadDaten();
        dlg.show();
        ASSERT_TRUE(dlg.NextPage());
        for (TFrameZahlung* f : dlg.Zahlungen())
            if (f->TerminID == alt)
                f->SetBetrag(-45);
        TFrameZahlung* verein = nullptr;
        for (TFrameZahlung* f : dlg.Zahlungen())
            if (f->TerminID != alt && !f->IsNeu)
                verein = f;
        ASSERT_NE(verein, nullptr);
        dlg.ZahlungLoeschen(verein);
        Answers({mrYes});
        ASSERT_TRUE(dlg.Finish());
        EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE KategorieID1 = %1 AND Art = 10").arg(db::Miete)), 0);
        EXPECT_EQ(Spalten(QStringLiteral("BetragEUR"), QStringLiteral("TerminID = %1").arg(alt)).toDouble(), -45);
    }
}

// A monthly schedule on the 31st shows as "jeden Monat" and goes back with the last-day code; a
// planning line becomes kind 36 and books nothing, even from a past date.
TEST_F(Assistent, LastDayAndPlanningLine)
{
    const int id = Dauerauftrag(Tag(2024, 7, 31), -120, db::SportVerein, "Verein");
    exec(QStringLiteral("UPDATE Termine SET AnfangsTag = 31 WHERE TerminID = %1").arg(id));
    TdlgZahlungsAssistent dlg;
    ZurZahlung(dlg, {db::Urlaub});
    TFrameZahlung* alt = nullptr;
    for (TFrameZahlung* f : dlg.Zahlungen())
        if (f->TerminID == id)
            alt = f;
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->Intervall, 4);
    EXPECT_EQ(alt->GetDatum(), Tag(2024, 7, 31));
    alt->dfVerwendungszweck->setText(QStringLiteral("Beitrag"));
    TFrameZahlung* plan = Neue(dlg, db::Urlaub);
    Fuellen(plan, -200, Tag(2024, 1, 31), "Reisekasse");
    plan->SetZahlungsArt(4);
    const int buchungen = Buchungen();
    Answers({});
    ASSERT_TRUE(dlg.Finish());
    EXPECT_TRUE(boxes->requests().isEmpty());
    EXPECT_EQ(Spalten(QStringLiteral("AnfangsTag || '/' || Turnus || '/' || Verwendungszweck1bis8 || '/' || Empfaenger"),
                      QStringLiteral("TerminID = %1").arg(id)),
              QStringLiteral("99/1/Beitrag/Verein"));
    EXPECT_EQ(Spalten(QStringLiteral("Art || '/' || AnfangsTag"), QStringLiteral("KategorieID1 = %1").arg(db::Urlaub)), QStringLiteral("36/99"));
    EXPECT_EQ(Buchungen(), buchungen);
    // The run moved its dates on without booking.
    EXPECT_GT(Spalten(QStringLiteral("NextTermin"), QStringLiteral("KategorieID1 = %1").arg(db::Urlaub)).toDouble(), Tag(2024, 6, 14));
}

// A first date in the past asks with the count first: Ja books every past month, Nein starts at the
// next due date, Abbrechen stores nothing.
TEST_F(Assistent, PastFirstDateAsks)
{
    const struct {
        const char* name;
        int antwort;
        bool gespeichert;
        int buchungen;
        double next;
    } faelle[] = {
        {"Ja", mrYes, true, 3, Tag(2024, 6, 30)},
        {"Nein", mrNo, true, 0, Tag(2024, 6, 30)},
        {"Abbrechen", mrCancel, false, 0, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("DELETE FROM Termine WHERE KategorieID1 = %1").arg(db::Miete));
        TdlgZahlungsAssistent dlg;
        ZurZahlung(dlg, {db::Miete});
        Fuellen(Neue(dlg, db::Miete), -850, Tag(2024, 3, 31), "Vermieter");
        const int buchungen = Buchungen();
        Answers({f.antwort});
        EXPECT_EQ(dlg.Finish(), f.gespeichert);
        ASSERT_EQ(boxes->requests().size(), 1);
        EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("1 Zahlung(en) beginnen in der Vergangenheit. Beim Speichern werden "
                                                                         "dafür sofort 3 Buchungen erstellt")))
            << boxes->requests()[0].text.toStdString();
        EXPECT_EQ(Buchungen() - buchungen, f.buchungen);
        EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE KategorieID1 = %1").arg(db::Miete)), f.gespeichert ? 1 : 0);
        if (f.gespeichert) {
            EXPECT_EQ(Spalten(QStringLiteral("NextTermin"), QStringLiteral("KategorieID1 = %1").arg(db::Miete)).toDouble(), f.next);
            EXPECT_EQ(Spalten(QStringLiteral("AnfangsTag"), QStringLiteral("KategorieID1 = %1").arg(db::Miete)), QStringLiteral("99"));
        }
    }
}

// A refused save shows its text, keeps the wizard open and takes back the line stored before it.
TEST_F(Assistent, RefusedSaveTakesBackTheOthers)
{
    const int erste = Dauerauftrag(Tag(2024, 7, 3), -40, db::SportVerein, "Sportverein");
    const int zweite = Dauerauftrag(Tag(2024, 7, 5), -15, db::SportVerein, "Zeitschrift");
    TdlgZahlungsAssistent dlg;
    ZurZahlung(dlg, {db::Miete});
    Fuellen(Neue(dlg, db::Miete), -850, Tag(2024, 7, 3), "Vermieter");
    for (TFrameZahlung* f : dlg.Zahlungen())
        if (f->TerminID == erste || f->TerminID == zweite)
            f->SetBetrag(-45);
    // The second schedule is gone behind the wizard's back.
    exec(QStringLiteral("DELETE FROM Termine WHERE TerminID = %1").arg(zweite));
    const int vorher = Termine();
    Answers({});
    EXPECT_FALSE(dlg.Finish());
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("TerminID nicht vorhanden (-2)"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Termine(), vorher);
    EXPECT_EQ(Spalten(QStringLiteral("BetragEUR"), QStringLiteral("TerminID = %1").arg(erste)).toDouble(), -40);
}

// A booking the run refuses after saving is reported, not swallowed; the schedule stays stored.
TEST_F(Assistent, RunRefusalAfterSavingIsReported)
{
    exec(QStringLiteral("DELETE FROM Termine WHERE KategorieID1 = %1").arg(db::Miete));
    TdlgZahlungsAssistent dlg;
    ZurZahlung(dlg, {db::Miete});
    TFrameZahlung* f = Neue(dlg, db::Miete);
    Fuellen(f, -850, Tag(2024, 5, 3), "Vermieter");
    // The data file refuses every new booking.
    exec(QStringLiteral("CREATE TRIGGER KeineBuchung BEFORE INSERT ON Buchung BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    Answers({mrYes});
    EXPECT_TRUE(dlg.Finish());
    ASSERT_EQ(boxes->requests().size(), 2);
    EXPECT_TRUE(boxes->requests()[1].text.startsWith(QStringLiteral("Fehler"))) << boxes->requests()[1].text.toStdString();
    EXPECT_EQ(boxes->requests()[1].kind, mtError);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE KategorieID1 = %1").arg(db::Miete)), 1);
}

// Without an account the assistant asks for one first; declining ends without the wizard.
TEST_F(Assistent, NoAccountAsksFirst)
{
    exec(QStringLiteral("DELETE FROM KontoIntern WHERE Kontotyp < 400"));
    for (int antwort : {mrNo, mrCancel}) {
        Answers({antwort});
        EXPECT_FALSE(ExecZahlungsAssistent(0));
        ASSERT_EQ(boxes->requests().size(), 1);
        EXPECT_EQ(boxes->requests()[0].text,
                  QStringLiteral("Um Ihre regelmäßigen Zahlungen zu erfassen wird ein Konto benötigt.\r\n\r\nMöchten Sie jetzt ein Konto einrichten?"));
        EXPECT_EQ(boxes->requests()[0].buttons, mbYesNoCancel);
    }
}

// A line of an existing schedule that was only touched stores nothing: a manual schedule stays manual.
TEST_F(Assistent, TouchedLineStoresNothing)
{
    const int id = Dauerauftrag(Tag(2024, 7, 3), -40, db::SportVerein, "Sportverein");
    exec(QStringLiteral("UPDATE Termine SET Nachfragen = 1, Vorlaufzeit = 3 WHERE TerminID = %1").arg(id));
    TdlgZahlungsAssistent dlg;
    ZurZahlung(dlg, {db::Miete});
    Fuellen(Neue(dlg, db::Miete), -850, Tag(2024, 7, 3), "Vermieter");
    for (TFrameZahlung* f : dlg.Zahlungen())
        if (f->TerminID == id) {
            // Entering the amount edit rewrites its text, as a click into it does.
            f->IsModified = true;
            f->SetBetrag(-40.001);
        }
    ASSERT_TRUE(dlg.Finish());
    EXPECT_EQ(Spalten(QStringLiteral("(Nachfragen <> 0) || '/' || Vorlaufzeit"), QStringLiteral("TerminID = %1").arg(id)), QStringLiteral("1/3"));

    TZahlungsWerte a;
    a.betrag = -40;
    a.datum = Tag(2024, 7, 3);
    TZahlungsWerte b = a;
    b.datum += 0.5;
    EXPECT_TRUE(GleicheWerte(a, b));
    b.betrag = -40.01;
    EXPECT_FALSE(GleicheWerte(a, b));
    b = a;
    b.zweck = QStringLiteral("Beitrag");
    EXPECT_FALSE(GleicheWerte(a, b));
}

// A changed manual schedule becomes automatic: its waiting dates are counted in the question, and Nein
// starts it at the next due date instead of booking them.
TEST_F(Assistent, ChangedManualScheduleAsks)
{
    const int id = Dauerauftrag(Tag(2024, 4, 5), -32.9, db::SportVerein, "Verlag");
    exec(QStringLiteral("UPDATE Termine SET Nachfragen = 1, NochFaellige = 3 WHERE TerminID = %1").arg(id));
    TdlgZahlungsAssistent dlg;
    dlg.LoadDaten();
    dlg.show();
    ASSERT_TRUE(dlg.NextPage());
    for (TFrameZahlung* f : dlg.Zahlungen())
        if (f->TerminID == id)
            f->SetBetrag(-34.5);
    const int buchungen = Buchungen();
    Answers({mrNo});
    ASSERT_TRUE(dlg.Finish());
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.contains(QStringLiteral("sofort 3 Buchungen"))) << boxes->requests()[0].text.toStdString();
    EXPECT_EQ(Buchungen(), buchungen);
    EXPECT_EQ(Spalten(QStringLiteral("NextTermin"), QStringLiteral("TerminID = %1").arg(id)).toDouble(), Tag(2024, 7, 5));
}
