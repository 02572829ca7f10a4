// The one-column pages. Special expenses and insurance: the questions before applying with the
// warnings switch on and off, the care line by the taxpayer's birthday with its stored amount kept, the
// year-dependent lines, and the item list behind a line's button. Further deductions: every line
// compares while typing. Other income: the total, its rounding, and the crosswise business lines.
#include "taxview/ui/pages/AbzuegeFrame.h"
#include "taxview/ui/pages/EinkuenfteFrame.h"
#include "taxview/ui/pages/SonderausgabenFrame.h"
#include "taxview/ui/pages/uSteuerDetails.h"
#include "taxview/ui/uSteuerKern.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/ui/pages/tests/SeitenPruefung.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace px;
using namespace px::taxview;

namespace {

// Builds a booking dated 1 April of the given year, so it lies well inside that tax year. The
// relevance decides whose item it is: the tests below use 1 for the taxpayer and 2 for the spouse.
// It is narrowed to eight bits, so keep it small.
TSteuerItem Item(int dbid, int kategorie, int relevanz, double betrag, int jahr)
{
    TSteuerItem i;
    i.dbid = dbid;
    i.kategorieid = kategorie;
    i.steuerrelevanz = std::uint8_t(relevanz);
    i.betrag = betrag;
    i.SetKategorieName(QStringLiteral("Beitrag %1").arg(dbid));
    i.buchungstag = toDayNumber(QDate(jahr, 4, 1));
    return i;
}


// Member order matters on teardown. C++ destroys members in reverse, so the window and the pages
// still parented to it go first, then the kernel those pages point to, then the message box
// handler and the temporary home.
struct SeitenFix : ::testing::Test {
    test::TempHome home;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    std::unique_ptr<ScopedMsgBoxHandler> scoped;
    std::unique_ptr<TSteuerKern> kern;
    std::unique_ptr<QWidget> fenster;
    QList<int> aktionen;

    void SetUp() override
    {
        // The scripted handler is in place before the kernel is built. Without answers queued
        // here, a test that expects a question has to call Antworten first.
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
        TSteuerStart s;
        s.ohneFenster = true;
        kern = std::make_unique<TSteuerKern>(s);
        Jahr(2005);
        fenster = std::make_unique<QWidget>();
        fenster->show();
        // A widget only holds keyboard focus in an active window, so the hasFocus checks and the
        // typing into fields depend on this call.
        QApplication::setActiveWindow(fenster.get());
    }
    // Keeps the tax record and the kernel on the same year. Call it before Laden, and before
    // setting amounts in the record, because it initialises the record again.
    void Jahr(int jahr)
    {
        InitSteuerfall(kern->fall, jahr);
        kern->jahr = jahr;
    }
    template <typename Seite>
    Seite* Laden()
    {
        // The window owns the page. A test may delete it early, which also takes it out of the
        // window, or leave it to go with the window.
        auto* s = new Seite(fenster.get());
        s->Kern = kern.get();
        // Records only the action code and reports success, so a test can tell from aktionen
        // whether the page applied, closed or stopped.
        s->FrameCallback = [this](int, int a, const QString&) {
            aktionen.append(a);
            return true;
        };
        // Kernel and callback are set and the page is shown before LoadFrame, since the tests
        // expect the first field to have focus as soon as loading is done.
        s->show();
        s->LoadFrame();
        return s;
    }
    void Antworten(QList<int> a)
    {
        // A new handler also means an empty request list, so read what the old one recorded before
        // calling this.
        boxes = std::make_shared<ScriptedMsgBoxHandler>(std::move(a));
        // Ends the old scope before the new one begins. Assigning directly would build the new
        // scope first and destroy the old one after it, the wrong way round for nested scopes.
        scoped.reset();
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    }
};

// The question comes only with the switch on and a deductible amount below the church tax: 250
// against 300 asks, while 300 against 300 and 0 against 0 apply at once.
TEST_F(SeitenFix, SonderausgabenFragenNachKirchensteuer)
{
    struct Fall {
        const char* name;
        bool warnungen;
        double kirche, abziehbar;
        bool fragt;
    };
    const Fall faelle[] = {{"Schalter aus", false, 300, 250, false},
                           {"weniger als Kirchensteuer", true, 300, 250, true},
                           {"gleich", true, 300, 300, false},
                           {"keine Kirchensteuer", true, 0, 0, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kern->optionen.warning = f.warnungen;
        kern->fall.einnahmen.kirchensteuer1 = f.kirche;
        kern->fall.sonderausgaben.abziehbar.value = f.abziehbar;
        auto* s = Laden<TSonderausgabenFrame>();
        EXPECT_TRUE(s->dxCurEdtAbziehbar->hasFocus());
        aktionen.clear();
        // The Cancel answer is queued in every case, but only used where a question appears. Where
        // none does, the request count stays 0 and the page applies.
        Antworten({mrCancel});
        // Nothing was changed on the page, and click() does nothing on a disabled button, so the
        // button is enabled by hand.
        s->SCButtonConfirm->setEnabled(true);
        s->SCButtonConfirm->click();
        EXPECT_EQ(boxes->requests().size(), f.fragt ? 1 : 0);
        // Cancel stops; without a question the page applies.
        EXPECT_EQ(aktionen.size(), f.fragt ? 0 : 1);
        if (f.fragt) {
            // The text is checked before Antworten swaps the handler. The cancelled click left
            // aktionen empty, so after OK the list must hold exactly one confirm.
            EXPECT_EQ(boxes->requests()[0].text, s->Warnung());
            Antworten({mrOk});
            s->SCButtonConfirm->click();
            EXPECT_EQ(aktionen, QList<int>{frma_confirm});
        }
        delete s;
    }
}

// The limit falls between 31 December 1957 and 1 January 1958 for tax year 2005: the older
// taxpayer finds the voluntary care line closed, the younger ones find it open.
TEST_F(SeitenFix, PflegeNachGeburtstag)
{
    struct Fall {
        QDate geburtstag;
        bool offen;
    };
    const Fall faelle[] = {{QDate(1957, 12, 31), false}, {QDate(1958, 1, 1), true}, {QDate(1984, 12, 31), true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.geburtstag.toString().toStdString());
        // Birthday and stored amount must be in the record before the page loads, because loading
        // decides whether the line is open.
        kern->fall.grunddaten.geburtstag1 = toDayNumber(f.geburtstag);
        kern->fall.sonderausgaben.pflegefreiwillig.value = 120;
        auto* s = Laden<TVersicherungenFrame>();
        EXPECT_EQ(s->dxCurEdtPflegeVerFreiw->isEnabled(), f.offen);
        // A disabled field cannot take focus, so with the care line closed the focus goes to the
        // next line instead.
        EXPECT_TRUE((f.offen ? s->dxCurEdtPflegeVerFreiw : s->dxCurEdtPflegeVerKapital)->hasFocus());
        // Another line changed and applied: a closed care line keeps its stored amount.
        s->dxCurEdtPflegeVerAndere->setFocus();
        // Selecting everything first makes the typed 50 replace the shown amount instead of being
        // added to its digits.
        s->dxCurEdtPflegeVerAndere->selectAll();
        QTest::keyClicks(s->dxCurEdtPflegeVerAndere, QStringLiteral("50"));
        s->dxCurEdtPflegeVerKapital->setFocus();
        EXPECT_TRUE(s->IsModified());
        ASSERT_TRUE(s->ApplyFrame());
        EXPECT_EQ(kern->fall.sonderausgaben.pflegefreiwillig.value, 120.0);
        EXPECT_EQ(kern->fall.sonderausgaben.vsohnekapitalwahl.value, 50.0);
        // The record outlives the page. Left at 50, the next case would type the amount already
        // stored, and IsModified would have no change to report.
        kern->fall.sonderausgaben.vsohnekapitalwahl.value = 0;
        delete s;
    }
}

// The characters each page's fields take, as typed.
TEST_F(SeitenFix, FeldlaengenJeSeite)
{
    // All four pages live in the same window at once here; they are only read, never applied, and
    // deleted together at the end.
    auto* e = Laden<TEinkuenfteFrame>();
    auto* s = Laden<TSonderausgabenFrame>();
    auto* v = Laden<TVersicherungenFrame>();
    auto* a = Laden<TAbzuegeFrame>();
    const struct {
        const QLineEdit* feld;
        int laenge;
    } felder[] = {{e->dxCurEdtEinkSteuerfrei, 10}, {e->dxCurEdtSonstiges, 10},  {s->dxCurEdtAbziehbar, 7},
                  {s->dxCurEdtRiesterZulage, 7},   {v->dxCurEdtPflegeVerAndere, 7}, {v->dxCurEdtAGSteuerfreiBeitrag, 7},
                  {a->dxCurEdtAussergBelastung, 8}, {a->dxCurEdtProgrVorbehalt, 8}};
    for (const auto& f : felder)
        EXPECT_EQ(FeldLaenge(f.feld), f.laenge) << f.feld->objectName().toStdString();
    // A loss counts its sign among the ten characters.
    QString zehn = QStringLiteral("-999999,99"), elf = QStringLiteral("-0999999,99");
    int pos = 0;
    // Compared with Invalid instead of Acceptable, because a validator may also call a text
    // Intermediate, which still lets the user type it.
    EXPECT_NE(e->dxCurEdtGewerbe->validator()->validate(zehn, pos), QValidator::Invalid);
    EXPECT_EQ(e->dxCurEdtGewerbe->validator()->validate(elf, pos), QValidator::Invalid);
    for (QWidget* w : std::initializer_list<QWidget*>{e, s, v, a})
        delete w;
}

TEST_F(SeitenFix, VersicherungenNachJahr)
{
    // The order matters: 2005 comes last and leaves the fixture in a year where the pension line
    // is visible, which the part after the loop needs.
    for (int jahr : {2004, 2005}) {
        SCOPED_TRACE(jahr);
        Jahr(jahr);
        // Stored in both years, also in 2004 where the two lines are hidden, to show that applying
        // does not overwrite them with empty fields.
        kern->fall.sonderausgaben.rueruprente.value = 800;
        kern->fall.sonderausgaben.steuerfreiagbeitrag.value = 900;
        auto* s = Laden<TVersicherungenFrame>();
        EXPECT_EQ(s->Zeilen.Labels[1]->text(), jahr > 2004 ? QStringLiteral("Andere &Renten- und alte Kapitallebensversicherungen:")
                                                           : QStringLiteral("&Renten- oder Kapitallebensversicherung:"));
        EXPECT_NEAR(LabelHub(s->Zeilen.Labels[1], s->dxCurEdtPflegeVerKapital), jahr > 2004 ? 4 : 0, 1);
        EXPECT_EQ(s->dxCurEdtRuerup->isVisible(), jahr > 2004);
        EXPECT_EQ(s->dxCurEdtAGSteuerfreiBeitrag->isVisible(), jahr > 2004);
        s->dxCurEdtPflegeVerKapital->setFocus();
        // Typing into a line that is open in both years gives ApplyFrame a real change to store.
        QTest::keyClicks(s->dxCurEdtPflegeVerKapital, QStringLiteral("10"));
        s->dxCurEdtPflegeVerAndere->setFocus();
        ASSERT_TRUE(s->ApplyFrame());
        // Hidden lines keep their values.
        EXPECT_EQ(kern->fall.sonderausgaben.rueruprente.value, 800.0);
        EXPECT_EQ(kern->fall.sonderausgaben.steuerfreiagbeitrag.value, 900.0);
        delete s;
    }
    // Pension contributions typed into their line are stored there and come back there.
    auto* s = Laden<TVersicherungenFrame>();
    s->dxCurEdtRuerup->setFocus();
    s->dxCurEdtRuerup->selectAll();
    QTest::keyClicks(s->dxCurEdtRuerup, QStringLiteral("1234,5"));
    s->dxCurEdtAGSteuerfreiBeitrag->setFocus();
    ASSERT_TRUE(s->ApplyFrame());
    EXPECT_EQ(kern->fall.sonderausgaben.rueruprente.value, 1234.5);
    delete s;
    // A second page reads the amount back from the record, so this checks storing and loading
    // together, not just text left in the old field.
    s = Laden<TVersicherungenFrame>();
    EXPECT_EQ(s->dxCurEdtRuerup->text(), QStringLiteral("1.234,50 €"));
}

// With social insurance marked and no amount in the line for other insurances, confirming asks
// first. Cancel then leaves the page unapplied.
TEST_F(SeitenFix, VersicherungenFragenNachAnderen)
{
    kern->optionen.warning = true;
    kern->fall.einnahmen.sozialversicherung1 = true;
    auto* s = Laden<TVersicherungenFrame>();
    Antworten({mrCancel});
    s->SCButtonConfirm->setEnabled(true);
    s->SCButtonConfirm->click();
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(aktionen.isEmpty());
    // An item of the line's category for the taxpayer counts: no question.
    s->SeitenItems.append(Item(5, 508, 1, 40, 2005));
    // The item was added behind the page's back, so the display is refreshed by hand. The script's
    // only answer is already used, and the request count staying at 1 proves that the second click
    // asked nothing.
    s->Anzeigen();
    EXPECT_EQ(s->dxCurEdtPflegeVerAndere->text(), QStringLiteral("40,00 €"));
    s->SCButtonConfirm->click();
    EXPECT_EQ(aktionen, QList<int>{frma_confirm});
    EXPECT_EQ(boxes->requests().size(), 1);
}

TEST_F(SeitenFix, ItemListeHinterDemKnopf)
{
    // Item 1 alone reaches the donations line: item 2 has the right category but belongs to the
    // spouse, and item 3 has another category. Hence 25, not 95 or 125.
    kern->items = {Item(1, 502, 1, 25, 2005), Item(2, 502, 2, 70, 2005), Item(3, 503, 1, 30, 2005)};
    auto* s = Laden<TSonderausgabenFrame>();
    // Only the taxpayer's items count on this page.
    EXPECT_EQ(s->dxCurEdtSpenden->text(), QStringLiteral("25,00 €"));
    QPushButton* knopf = s->Zeilen.Knopf(502);
    ASSERT_TRUE(knopf);
    // Lines without an item list return no button, so a caller must check the result.
    EXPECT_FALSE(s->Zeilen.Knopf(504));
    bool ohneEhepartner = false;
    // Cancel keeps the page's items and changes nothing.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TSteuerDetailsDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // ASSERT leaves only this lambda, not the test. The flag tells the test afterwards that
        // the dialog was found and cancelled.
        ohneEhepartner = true;
        d->SCButtonCancel->click();
    });
    knopf->click();
    EXPECT_TRUE(ohneEhepartner);
    EXPECT_FALSE(s->IsModified());
    // The click below blocks while the modal dialog is open, so the code that operates the dialog
    // has to be queued before it.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TSteuerDetailsDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->Uebernehmen();
    });
    knopf->click();
    // Taking over the list marks the page as changed even though no item was edited.
    EXPECT_TRUE(s->IsModified());
    ASSERT_TRUE(s->ApplyFrame());
    // Applying must also keep the items this page does not count, so the spouse's booking and the
    // one of the other category are still there.
    EXPECT_EQ(kern->items.size(), 3);
}

TEST_F(SeitenFix, AbzuegeVergleichenBeimTippen)
{
    // Prepayment bookings of the main database (negative there) count positive in the prepayments line.
    for (int px : {344, 418, 419, 420}) {
        // The items start with category 0 and are placed by ClassifySteuerItem from their pxid.
        // Four bookings of -100 give the 400,00 shown below.
        TSteuerItem i = Item(px, 0, 1, -100, 2005);
        i.pxid = px;
        ASSERT_TRUE(ClassifySteuerItem(i));
        kern->items.append(i);
    }
    auto* s = Laden<TAbzuegeFrame>();
    EXPECT_TRUE(s->dxCurEdtAussergBelastung->hasFocus());
    EXPECT_EQ(s->dxCurEdtAndereVorausZahlungen->text(), QStringLiteral("400,00 €"));
    for (QLineEdit* e : {s->dxCurEdtAndereAbzuege, s->dxCurEdtAndereVorausZahlungen, s->dxCurEdtProgrVorbehalt}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("5"));
        // Enabled while typing, before the line is left: "Schließen" now asks.
        EXPECT_TRUE(s->IsModified());
        // Going back to 0, the stored amount, clears the change again: the page compares values
        // and does not just remember that a key was pressed.
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("0"));
        EXPECT_FALSE(s->IsModified());
    }
    s->dxCurEdtAndereVorausZahlungen->setFocus();
    s->dxCurEdtAndereVorausZahlungen->selectAll();
    // The field edits only the user's own amount. Once left, it shows that plus the bookings, 250
    // + 400 = 650, while the record stores just the 250, so bookings are not counted twice on the
    // next load.
    QTest::keyClicks(s->dxCurEdtAndereVorausZahlungen, QStringLiteral("250"));
    s->dxCurEdtProgrVorbehalt->setFocus();
    EXPECT_EQ(s->dxCurEdtAndereVorausZahlungen->text(), QStringLiteral("650,00 €"));
    ASSERT_TRUE(s->ApplyFrame());
    EXPECT_EQ(kern->fall.weitereabzuege.vorauszahlungen.value, 250.0);
}

TEST_F(SeitenFix, EinkuenfteSumme)
{
    // Each case adds one typed amount to rental income of 1000. The page keeps the cents, the
    // record a whole number with halves going to the even neighbour: 1234.5 becomes 1234 and
    // 1235.5 becomes 1236.
    struct Fall {
        const char* name;
        QLineEdit* TEinkuenfteFrame::*feld; // the line typed into
        const char* text;
        double summe;
        std::int32_t gespeichert;
    };
    const Fall faelle[] = {{"Verlust im Gewerbe", &TEinkuenfteFrame::dxCurEdtGewerbe, "-2000", -1000, -1000},
                           {"Kapitalertrag zählt nicht", &TEinkuenfteFrame::dxCurEdtEinkSteuerfrei, "500", 1000, 1000},
                           {"halbe Euro zum geraden", &TEinkuenfteFrame::dxCurEdtSonstiges, "234,5", 1234.5, 1234},
                           {"halbe Euro aufwärts", &TEinkuenfteFrame::dxCurEdtSonstiges, "235,5", 1235.5, 1236}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts each case from a fresh record; the loss of 2000 applied by the first case would
        // otherwise lower the later totals.
        Jahr(2005);
        kern->fall.weitereeinkuenfte.vermietung.value = 1000;
        kern->fall.weitereeinkuenfte.summe = 0;
        auto* s = Laden<TEinkuenfteFrame>();
        // Loading writes the current total into the record.
        EXPECT_EQ(kern->fall.weitereeinkuenfte.summe, 1000);
        EXPECT_TRUE(s->dxCurEdtEinkSteuerfrei->hasFocus());
        QLineEdit* e = s->*f.feld;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(f.text));
        s->dxCurEdtEinkWerbung->setFocus();
        // Compared in whole cents, so tiny binary differences in the sum do not matter.
        EXPECT_EQ(std::llround(s->Summe() * 100), std::llround(f.summe * 100));
        EXPECT_EQ(s->dxCurEdtSummeEinkuenfte->text(), FormatGeld(f.summe));
        ASSERT_TRUE(s->ApplyFrame());
        EXPECT_EQ(kern->fall.weitereeinkuenfte.summe, f.gespeichert);
        delete s;
    }
}

TEST_F(SeitenFix, EinkuenfteUeberKreuz)
{
    // A business item of the spouse does not count here; the taxpayer's does.
    kern->items = {Item(1, 403, 2, 300, 2005), Item(2, 403, 1, 50, 2005)};
    auto* s = Laden<TEinkuenfteFrame>();
    EXPECT_EQ(s->dxCurEdtGewerbe->text(), QStringLiteral("50,00 €"));
    s->dxCurEdtGewerbe->setFocus();
    s->dxCurEdtGewerbe->selectAll();
    // The typed 1000 replaces the line's own amount of 0, not the booking of 50, so the total
    // becomes 1.050,00.
    QTest::keyClicks(s->dxCurEdtGewerbe, QStringLiteral("1000"));
    s->dxCurEdtEinkArbeit->setFocus();
    EXPECT_EQ(s->dxCurEdtSummeEinkuenfte->text(), QStringLiteral("1.050,00 €"));
    ASSERT_TRUE(s->ApplyFrame());
    // The business line keeps its own amount in selbstarbeit, and shows it again from there.
    EXPECT_EQ(kern->fall.weitereeinkuenfte.selbstarbeit.value, 1000.0);
    EXPECT_EQ(kern->fall.weitereeinkuenfte.gewerbe.value, 0.0);
    EXPECT_EQ(kern->fall.weitereeinkuenfte.summe, 1050);
    delete s;
    // The other half of the cross: an amount in gewerbe appears in the employment line, while the
    // business line still shows selbstarbeit plus the booking. Loading alone must not count as a
    // change.
    kern->fall.weitereeinkuenfte.gewerbe.value = 70;
    s = Laden<TEinkuenfteFrame>();
    EXPECT_EQ(s->dxCurEdtGewerbe->text(), QStringLiteral("1.050,00 €"));
    EXPECT_EQ(s->dxCurEdtEinkArbeit->text(), QStringLiteral("70,00 €"));
    EXPECT_FALSE(s->IsModified());
}

} // namespace
