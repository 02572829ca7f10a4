// Finishing a new account on the shared test database: owners, the account row and its first
// bookings in one transaction; and the wizard dialog driven page by page.
#include "accounts/frames/frmKontoFrames.h"
#include "accounts/wizard/frmKontoAnlegen.h"
#include "accounts/wizard/frmOnlineSeiten.h"
#include "accounts/wizard/uKontoAnlegenAbschluss.h"
#include "base/MsgBox.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "bookings/categories/uKategorieBaum.h"
#include "controls/set/uVeltrumControls.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <memory>

using namespace px;
using namespace px::accounts;
using px::test::TestDbFixture;

namespace {

// A request that finishes successfully as it stands; the tests then overwrite single values. Bank
// code and number are the same in each request, so tests that create several bank accounts give
// the later ones a number of their own.
tKeyValueBearbeitung Konto(int typ, const QString& name, const QString& zugang = QStringLiteral("Offline"))
{
    tKeyValueBearbeitung r;
    r.AddInteger(QStringLiteral("KontoTyp"), typ);
    r.AddString(QStringLiteral("Blz"), QStringLiteral("12345678"));
    r.AddString(QStringLiteral("KontoNr"), QStringLiteral("4711"));
    r.AddString(QStringLiteral("ZugangsArt"), zugang);
    r.AddString(QStringLiteral("KontoName"), name);
    r.AddString(QStringLiteral("Inhaber1"), QStringLiteral("Erika Neu"));
    r.AddString(QStringLiteral("Inhaber2"), QString());
    r.AddString(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"));
    return r;
}

// Also serves to read a single whole-number column, such as AbgleichArt.
int Anzahl(const QString& sql) { return TestDbFixture::scalar(sql).toInt(); }

int KontoIdVon(const QString& name)
{
    return TestDbFixture::scalar(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = '%1'").arg(name)).toInt();
}

// Installs the due-payments run for one test.
struct FaelligeTermine {
    // Counts the runs. The installed function captures this object's address, so the object must
    // not be moved or copied, and the destructor takes the function out again before the counter
    // goes away.
    int aufrufe = 0;
    FaelligeTermine() { shell::ShellDienste().ProcessFaelligeTermine = [this] { ++aufrufe; }; }
    ~FaelligeTermine() { shell::ShellDienste().ProcessFaelligeTermine = nullptr; }
};

} // namespace

class KontoAbschluss : public TestDbFixture {};

// Each case spoils one thing in a request that would otherwise succeed. The cases fail at
// different depths, some after an owner or the account row has been written, and the row counts
// show that those earlier steps were undone too.
TEST_F(KontoAbschluss, RefusedFinishesLeaveNothingBehind)
{
    // An address that already holds an account without being an owner.
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Inhaber) VALUES (900, 'Fremder Zahler', 2)"));
    // The address carries Inhaber 2, whereas the owners that CreateAccount makes carry 1. Linking
    // it to account 1 makes it an address in use.
    exec(QStringLiteral("UPDATE KontoIntern SET AdressID = 900 WHERE KontoID = 1"));
    struct Fall {
        const char* name;
        // Receives the valid request and turns it into the failing one; it runs in the loop, after
        // the set-up above is complete.
        std::function<void(tKeyValueBearbeitung&)> aendern;
        QString grund;
    } const faelle[] = {
        {"missing holder", [](tKeyValueBearbeitung& r) { r.SetString(QStringLiteral("Inhaber1"), QString()); },
         QStringLiteral("\"Inhaber1\" muss vorhanden sein")},
        {"holder who is no owner", [](tKeyValueBearbeitung& r) { r.SetString(QStringLiteral("Inhaber1"), QStringLiteral("Fremder Zahler")); },
         QStringLiteral("Empfaengerstatus-Fehler: AdressId/InhaberFlag")},
        {"second holder who is no owner, after the first was created",
         [](tKeyValueBearbeitung& r) { r.SetString(QStringLiteral("Inhaber2"), QStringLiteral("Fremder Zahler")); },
         QStringLiteral("Empfaengerstatus-Fehler: AdressId/InhaberFlag")},
        {"name that exists", [](tKeyValueBearbeitung& r) {
             // Reads the name from the database, so the case does not depend on what account 1 is
             // called there.
             r.SetString(QStringLiteral("KontoName"), TestDbFixture::scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 1")).toString());
         },
         QStringLiteral("Es existiert bereits ein Konto mit diesem Namen!")},
        {"historical loan bookings without the due run, after the account was made",
         [](tKeyValueBearbeitung& r) {
             // The failure comes from this test not installing FaelligeTermine. With it installed,
             // the same two values succeed in LoanBookingsAndScheduleByChoice.
             r.SetInteger(QStringLiteral("KontoTyp"), 304);
             r.SetBoolean(QStringLiteral("AutoErzeugung"), true);
         },
         HistorischeKreditBuchungenGrund()},
    };
    // Counted after the foreign address was inserted, so that row is part of the starting value.
    const int konten = Anzahl(QStringLiteral("SELECT Count(*) FROM KontoIntern"));
    const int adressen = Anzahl(QStringLiteral("SELECT Count(*) FROM Adressen"));
    const int berichte = Anzahl(QStringLiteral("SELECT Count(*) FROM Berichte"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The same name is used in each round. A row left behind by one case would therefore also
        // disturb the cases after it.
        tKeyValueBearbeitung r = Konto(101, QStringLiteral("Neues Konto"));
        f.aendern(r);
        // The list of boxes grows over the whole test. Without this count, last() could be the box
        // of the previous case and the text check would pass without a new message.
        const qsizetype vorher = boxes->requests().size();
        const TKontoAnlegenErgebnis e = CreateAccount(r);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.rcText, f.grund);
        ASSERT_GT(boxes->requests().size(), vorher);
        EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Fehler beim Anlegen des Kontos:\r\n\r\n") + f.grund);
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM KontoIntern")), konten);
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Adressen")), adressen) << "no owner left behind";
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Berichte")), berichte) << "no report block left behind";
    }
}

TEST_F(KontoAbschluss, OwnersAccountAndOpeningBalance)
{
    tKeyValueBearbeitung r = Konto(101, QStringLiteral("Giro Neu"));
    r.SetString(QStringLiteral("Inhaber2"), QStringLiteral("Hans Neu"));
    // The amount has half a cent on purpose: it must be booked as 1234.57. Booking and balance are
    // compared as 123457 whole cents, which avoids comparing doubles.
    r.SetFloat(QStringLiteral("EroeffnungsSaldo"), 1234.565);
    const TKontoAnlegenErgebnis e = CreateAccount(r);
    ASSERT_TRUE(e.ok) << e.rcText.toStdString();
    EXPECT_EQ(e.kontoId, KontoIdVon(QStringLiteral("Giro Neu")));
    // Both holders become addresses marked as owners; the next query shows that the account itself
    // is linked to the first one.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Adressen WHERE Inhaber = 1 AND SpeichernUnter IN ('Erika Neu', 'Hans Neu')")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM KontoIntern K INNER JOIN Adressen A ON A.AdressID = K.AdressID "
                                    "WHERE K.KontoID = %1 AND A.SpeichernUnter = 'Erika Neu'").arg(e.kontoId)),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1 AND Art = 4 AND Vorgang = 'Eröffnungssaldo' "
                                    "AND Round(BetragEUR * 100) = 123457 AND Standort = 3").arg(e.kontoId)),
              1);
    // The balance is kept on the account row, so this shows that the opening booking was carried
    // into Kontostand as well.
    EXPECT_EQ(qRound64(scalar(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(e.kontoId)).toDouble() * 100), 123457);

    // Without an opening balance no booking is written.
    const TKontoAnlegenErgebnis bar = CreateAccount(*std::make_unique<tKeyValueBearbeitung>(Konto(102, QStringLiteral("Kasse Neu"))));
    ASSERT_TRUE(bar.ok);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1").arg(bar.kontoId)), 0);
}

// The two choices are independent: the number of due runs follows alleBuchungen alone, and the
// schedule entry follows kreditAuto alone. Four cases cover the combinations.
TEST_F(KontoAbschluss, LoanBookingsAndScheduleByChoice)
{
    struct Fall {
        const char* name;
        // mitDueRun is set exactly where all bookings are wanted. The other two cases show that
        // the finish succeeds without an installed run when it is not asked for.
        bool alleBuchungen, kreditAuto, mitDueRun;
        int dueRunAufrufe;
        bool termin;
    } const faelle[] = {
        {"neither", false, false, false, 0, false},
        {"book automatically only", false, true, false, 0, true},
        {"all bookings only", true, false, true, 1, false},
        {"both", true, true, true, 1, true},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Belongs to one round of the loop: it is destroyed at the end of the round, so the next
        // case starts without an installed run and with a fresh counter.
        std::unique_ptr<FaelligeTermine> due;
        if (f.mitDueRun)
            due = std::make_unique<FaelligeTermine>();
        // The increment happens here and the account number below reuses n, so the loans become
        // "Kredit Neu 1" with 9001 up to "Kredit Neu 4" with 9004. The earlier loans stay in the
        // database during the test and would otherwise clash by name.
        tKeyValueBearbeitung r = Konto(304, QStringLiteral("Kredit Neu %1").arg(++n));
        r.SetString(QStringLiteral("KontoNr"), QStringLiteral("900%1").arg(n));
        r.SetBoolean(QStringLiteral("AutoErzeugung"), f.alleBuchungen);
        r.SetBoolean(QStringLiteral("KreditAuto"), f.kreditAuto);
        const TKontoAnlegenErgebnis e = CreateAccount(r);
        ASSERT_TRUE(e.ok) << e.rcText.toStdString();
        EXPECT_EQ(due ? due->aufrufe : 0, f.dueRunAufrufe);
        // Compares presence, not a count, because the number of schedule rows is not what the case
        // is about.
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Termine WHERE KontoId = %1 AND Art = 39").arg(e.kontoId)) > 0, f.termin);
        // No plan linked: no opening booking of 0.
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1").arg(e.kontoId)), 0);
    }
}

TEST_F(KontoAbschluss, OnlyAnOnlineSavingsBookAsksForBalanceQueries)
{
    // One answer is prepared for the one question expected. The offline account must not ask,
    // which the empty box list below confirms, so the answer is meant for the online account.
    Answers({mrYes});
    // make_unique turns the temporary request into an object that can be passed by reference. It
    // is gone at the end of the statement, so nothing of the request can be examined afterwards.
    const TKontoAnlegenErgebnis offline = CreateAccount(*std::make_unique<tKeyValueBearbeitung>(Konto(201, QStringLiteral("Sparbuch offline"))));
    ASSERT_TRUE(offline.ok);
    EXPECT_TRUE(boxes->requests().isEmpty());
    tKeyValueBearbeitung r = Konto(201, QStringLiteral("Sparbuch online"), QStringLiteral("PIN-TAN_Web"));
    // Gives the second savings book a number other than the 4711 of the first, as both have the
    // same bank code.
    r.SetString(QStringLiteral("KontoNr"), QStringLiteral("4712"));
    const TKontoAnlegenErgebnis online = CreateAccount(r);
    ASSERT_TRUE(online.ok) << online.rcText.toStdString();
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("Sie haben ein onlinefähiges Sparbuch/Sparkonto angelegt.")));
    // Answering yes stores 2 in AbgleichArt for the online account, while the offline one must
    // hold a different value.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT AbgleichArt FROM KontoIntern WHERE KontoID = %1").arg(online.kontoId)), 2);
    EXPECT_NE(Anzahl(QStringLiteral("SELECT AbgleichArt FROM KontoIntern WHERE KontoID = %1").arg(offline.kontoId)), 2);
}

// ---- the dialog ----

class KontoAssistent : public TestDbFixture {
protected:
    // Runs the wizard with the script run once it shows; the script ends it.
    int Lauf(int typ, std::function<void(TFormKontoAnlegen&)> skript)
    {
        // ExecKontoAnlegen returns only after the dialog has closed, so the script has to be
        // started from inside the dialog's event loop. With an interval of 0 the timer fires there
        // as soon as no other events are waiting.
        auto* timer = new QTimer;
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [timer, skript] {
            // Early ticks may come before the form exists or is the active modal window; they do
            // nothing and leave the timer running.
            TFormKontoAnlegen* f = FormKontoAnlegen();
            if (!f || QApplication::activeModalWidget() != f)
                return;
            // Stopped before the script starts, because message boxes and pickers opened by the
            // script run event loops of their own, in which the timer would go on firing.
            timer->stop();
            skript(*f);
            // Closes a wizard the script left open, be it on purpose or because a failed ASSERT
            // ended the lambda early; otherwise ExecKontoAnlegen would not return. The form is
            // asked for again instead of using f, since the script may already have ended it.
            if (FormKontoAnlegen() && FormKontoAnlegen()->isVisible())
                FormKontoAnlegen()->btnAbbrechenClick();
        });
        timer->start();
        const int id = ExecKontoAnlegen(-1, typ, true);
        delete timer;
        return id;
    }
};

TEST_F(KontoAssistent, CancelReturnsMinusOneAndCreatesNothing)
{
    const int konten = Anzahl(QStringLiteral("SELECT Count(*) FROM KontoIntern"));
    // Type 0 presets nothing, so the wizard opens on the type choice and the script picks the
    // current account itself.
    EXPECT_EQ(Lauf(0,
                   [](TFormKontoAnlegen& f) {
                       f.rbKontoAuswahlClick(101);
                       f.btnWeiterClick();
                       EXPECT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten);
                       f.btnAbbrechenClick();
                   }),
              -1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM KontoIntern")), konten);
}

TEST_F(KontoAssistent, PresetTypeOpensOnItsSecondPageAndBackReturns)
{
    // The path of type 105 goes from the type choice straight to KontoDaten, so that is its second
    // page. The script does not close the dialog; Lauf cancels it, and the returned id is of no
    // interest here.
    Lauf(105, [](TFormKontoAnlegen& f) {
        EXPECT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Konto anlegen: Haushaltsbuch"));
        EXPECT_EQ(f.BackTarget(), KontoSeite::KontoTypAuswahl);
        f.btnZurueckClick();
        EXPECT_EQ(f.AktuelleSeite(), KontoSeite::KontoTypAuswahl);
    });
}

TEST_F(KontoAssistent, OfflineGiroWithOpeningBalanceAndTheNameBlock)
{
    // A name that is surely taken, for the first attempt to leave the KontoDaten page.
    const QString vorhanden = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 1")).toString();
    Answers({mrNo, mrNo}); // keep the number with its blank
    const int id = Lauf(0, [vorhanden, this](TFormKontoAnlegen& f) {
        f.rbKontoAuswahlClick(101);
        f.btnWeiterClick();
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::Bankdaten);
        EXPECT_FALSE(f.btnWeiter->isEnabled()) << "a current account needs a bank code of 8 digits";
        f.FraBd->edBtnBlz->setText(QStringLiteral("123a4567"));
        // Qt raises textEdited for typing but not for setText, so the signal is sent by hand to
        // run the same filter and page check as real input.
        emit f.FraBd->edBtnBlz->textEdited(f.FraBd->edBtnBlz->text());
        EXPECT_EQ(f.FraBd->edBtnBlz->text(), QStringLiteral("1234567")) << "letters are removed at once";
        // Without the letter 7 digits remain, one short of the 8 that are needed.
        EXPECT_FALSE(f.btnWeiter->isEnabled());
        f.FraBd->edBtnBlz->setText(QStringLiteral("12345678"));
        emit f.FraBd->edBtnBlz->textEdited(f.FraBd->edBtnBlz->text());
        EXPECT_TRUE(f.btnWeiter->isEnabled());
        f.btnWeiterClick();
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten) << "offline skips the HBCI page";
        EXPECT_EQ(f.Request().GetString(QStringLiteral("ZugangsArt")), QStringLiteral("Offline"));
        EXPECT_TRUE(f.FraKd->edKontoName->text().startsWith(QStringLiteral("Girokonto"))) << "the proposed name";
        f.FraKd->edKontoNr->setText(QStringLiteral("12 34"));
        f.FraKd->edKontoName->setText(vorhanden);
        f.FraKd->cbInhaber1->setEditText(QStringLiteral("Erika \"Neu\""));
        f.FraKd->edEroeffnungsSaldo->setValue(250.5);
        // Runs the page check directly, so the state of Weiter does not depend on which signals
        // the assignments above happened to raise.
        f.ValidatePage();
        ASSERT_TRUE(f.btnWeiter->isEnabled());
        f.btnWeiterClick();
        // The name that is already taken keeps the wizard on the page, and the last box gives the
        // reason.
        EXPECT_EQ(f.AktuelleSeite(), KontoSeite::KontoDaten);
        EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Es existiert bereits ein Konto mit diesem Kontonamen!"));
        bool laengenFrage = false;
        // The question about the number came before the message about the name, so the list is
        // searched as a whole and not just at its end.
        for (const MsgBoxRequest& q : boxes->requests())
            laengenFrage = laengenFrage || q.text.startsWith(QStringLiteral("Kontonummern sind üblicherweise max. 10stellig"));
        EXPECT_TRUE(laengenFrage) << "a number with a blank asks first";
        f.FraKd->edKontoName->setText(QStringLiteral("Mein Giro"));
        // The number still contains its blank and is asked about again on the second attempt, so
        // new answers are needed.
        Answers({mrNo, mrNo});
        f.btnWeiterClick();
        ASSERT_EQ(f.AktuelleSeite(), KontoSeite::ZusatzDatenEingeben);
        EXPECT_TRUE(f.btnFertigstellen->isVisible() && f.btnFertigstellen->isEnabled()) << "\"Nein\" is the default";
        // Finishes three pages before the end of the path: KontoFuehrung, Freistellung and
        // KontoZusatz are not visited.
        f.btnFertigClick();
    });
    // A failed ASSERT inside the script leaves just the lambda. The cancelled wizard then gives
    // -1, and the test stops here instead of querying an account that does not exist.
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(id)).toString(), QStringLiteral("Mein Giro"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kontonummer FROM KontoIntern WHERE KontoID = %1").arg(id)).toString(), QStringLiteral("12 34"));
    // Each quote becomes a blank, so Erika "Neu" turns into a name with two blanks in the middle
    // and one at the end. Whether the last one is kept is left open; exactly one address must
    // match either spelling.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Adressen WHERE SpeichernUnter = 'Erika  Neu ' OR SpeichernUnter = 'Erika  Neu'")), 1)
        << "quotes are stored as blanks";
    // The 250.5 entered on the page, in whole cents.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1 AND Art = 4 AND Round(BetragEUR * 100) = 25050").arg(id)), 1);
}

TEST_F(KontoAssistent, InterestCategoryComesFromThePickerAndCancelKeepsIt)
{
    // Answers the picker once it shows: the first category without sub-categories, or cancel.
    const auto antworte = [](bool ok, QString& name) {
        // The click on the button returns only after the picker has closed, so its answer has to
        // be waiting in a timer beforehand, as in Lauf.
        auto* t = new QTimer;
        t->setInterval(0);
        // name is captured by reference, so the caller's string has to live longer than the timer.
        QObject::connect(t, &QTimer::timeout, [t, ok, &name] {
            // While the wizard is still the active modal window the cast gives null and the tick
            // is skipped.
            auto* p = qobject_cast<bookings::TFormKategorienAuswahl*>(QApplication::activeModalWidget());
            if (!p)
                return;
            t->stop();
            if (ok)
                for (QTreeWidgetItemIterator it(p->DBTreeListKategorienAW); *it; ++it)
                    if ((*it)->childCount() == 0 && bookings::KategorieIdVon(*it) > 2) { // not "Keine", split or transfer
                        p->DBTreeListKategorienAW->setCurrentItem(*it);
                        name = (*it)->text(0);
                        break;
                    }
            (ok ? p->btnOk : p->btnAbbrechen)->click();
        });
        t->start();
        // The caller owns the timer. It goes at the end of the caller's block, so the first answer
        // cannot act on the second picker.
        return std::unique_ptr<QTimer>(t);
    };
    Lauf(0, [&](TFormKontoAnlegen& f) {
        QString name;
        {
            // Must exist before the click is sent. The button's signal is raised directly, so the
            // wizard can stay on its first page.
            const auto t = antworte(true, name);
            emit f.FraAn->btnZinsKategorie->clicked();
        }
        // An empty name means the picker found no suitable category, and the comparisons below
        // would then prove nothing.
        ASSERT_FALSE(name.isEmpty());
        const int id = f.FraAn->ZinsKategorieId;
        EXPECT_GT(id, 0);
        EXPECT_EQ(f.FraAn->edZinsKategorie->text(), name);
        // Stays empty, because the cancel branch does not look at the tree.
        QString keiner;
        {
            const auto t = antworte(false, keiner);
            emit f.FraAn->btnZinsKategorie->clicked();
        }
        EXPECT_EQ(f.FraAn->ZinsKategorieId, id) << "cancel hands back the category preselected from the field";
        EXPECT_EQ(f.FraAn->edZinsKategorie->text(), name);
    });
}
