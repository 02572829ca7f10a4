// The employee's pages on a record without database: the expenses page's totals and their early
// write, the items of the persons, the spouse column, the employee page's year layout and the
// commuting page's whole numbers and item list.
#include "base/NumberDate.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/ui/pages/EinnahmenFrame.h"
#include "taxview/ui/pages/FahrtenFrame.h"
#include "taxview/ui/pages/WerbungFrame.h"
#include "taxview/ui/pages/uFeldHilfe.h"
#include "taxview/ui/pages/uSeitenArbeit.h"
#include "taxview/ui/pages/uSteuerDetails.h"
#include "taxview/ui/uSteuerKern.h"
#include "taxview/ui/pages/tests/SeitenPruefung.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace px;
using namespace px::taxview;

namespace {


// Drives the expenses, employee and commuting pages against an in-memory tax record for 2006. A
// test prepares the record and items first, then opens a page through the fixture, which sets the
// marital status and loads the page. Input goes in by typing and leaving a field, or through
// dialogs handled by a queued callback. Results are read at three places: the displayed text, the
// page's working copy and the record in the kernel, which takes most edits only with ApplyFrame.
// The items made here carry a relevance of 0 for nobody, 1 for the taxpayer and 2 for the spouse.
TSteuerItem Item(int dbid, int kategorie, double betrag, int relevanz)
{
    TSteuerItem i;
    i.dbid = dbid;
    i.kategorieid = kategorie;
    i.SetKategorieName(QStringLiteral("Posten %1").arg(dbid));
    i.betrag = betrag;
    i.buchungstag = toDayNumber(QDate(2006, 4, 1));
    i.steuerrelevanz = std::uint8_t(relevanz);
    return i;
}

// Queues f to run on the modal dialog that the next call opens. It must be called before that
// call, because opening the dialog blocks until it closes and the timer fires inside the dialog's
// own event loop. f has to end the dialog itself, or the opening call keeps waiting. If the active
// dialog is not a T, the assertion fails and f is not run.
template <typename T> void Bei(std::function<void(T*)> f)
{
    // The callback is captured by value because this function has returned by the time the timer
    // fires.
    QTimer::singleShot(0, [f] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        f(d);
    });
}

// Members are destroyed in reverse order: the window goes first and takes its pages along, then
// the kernel those pages point to, and the temporary home last.
struct SeitenFix : ::testing::Test {
    test::TempHome home;
    std::unique_ptr<TSteuerKern> kern;
    std::unique_ptr<QWidget> fenster;

    void SetUp() override
    {
        TSteuerStart s;
        s.ohneFenster = true;
        kern = std::make_unique<TSteuerKern>(s);
        // No data is loaded here, so the year, the record and the empty item list are set by hand,
        // and the kernel's year has to agree with the record's.
        kern->jahr = 2006;
        InitSteuerfall(kern->fall, 2006);
        kern->items.clear();
        fenster = std::make_unique<QWidget>();
        fenster->resize(700, 700);
    }
    // Opens a page of type P as a child of the fixture's window, which owns it. Anything the page
    // should show must be in the kernel before this call. The marital status, 2 for married and 1
    // for single, is written before LoadFrame because it decides whether the spouse's fields are
    // open. The window is shown and activated first so that the focus set while loading takes
    // effect.
    template <typename P> P* Seite(bool verheiratet)
    {
        kern->fall.grunddaten.familienstand = verheiratet ? 2 : 1;
        auto* p = new P(fenster.get());
        p->Kern = kern.get();
        p->resize(fenster->size());
        fenster->show();
        p->show();
        QApplication::setActiveWindow(fenster.get());
        p->LoadFrame();
        return p;
    }
    // Replaces a field's whole text by key events and then moves the focus to another widget,
    // because leaving the field is what completes the entry. The target must be enabled and must
    // not be the field itself.
    static void Tippen(QLineEdit* e, const QString& text, QWidget* weiter)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        weiter->setFocus();
    }
};

TEST_F(SeitenFix, RegistriertImRahmen)
{
    QWidget w;
    for (int t : {frmt_einnahmen, frmt_fahrten, frmt_werbungskosten}) {
        // The owning pointer deletes each page before its parent widget goes, which also takes it
        // off the parent's child list.
        std::unique_ptr<TSteuerFrame> p(ArbeitnehmerSeite(t, &w));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->FrameType(), t);
    }
    EXPECT_EQ(ArbeitnehmerSeite(frmt_grunddaten, &w), nullptr);
}

TEST_F(SeitenFix, WerbungskostenNeuerFallUndSummenSofortImSatz)
{
    // Both totals at zero make the page treat the record as a new case.
    kern->fall.werbungskosten.summe1 = kern->fall.werbungskosten.summe2 = 0;
    auto* p = Seite<TWerbungFrame>(false);
    // Compared with a literal once, so that the decimal comma and two places are fixed
    // independently of FormatGeld, which the other checks rely on.
    EXPECT_EQ(p->FelderMann[0]->text(), QStringLiteral("16,00"));
    EXPECT_EQ(p->FelderFrau[0]->text(), FormatGeld(16.0));
    EXPECT_EQ(p->dxCurEdtSummeMann->text(), FormatGeld(16.0));
    EXPECT_EQ(p->dxCurEdtSummeFrau->text(), FormatGeld(16.0));
    // Written on opening, before any "Übernehmen".
    EXPECT_EQ(kern->fall.werbungskosten.summe1, 16.0);
    EXPECT_EQ(kern->fall.werbungskosten.summe2, 16.0);
    // Writing the totals early must not count as a change by the user.
    EXPECT_FALSE(p->IsModified());
    // A single person: the spouse column is closed, the "..." buttons are not.
    for (QLineEdit* f : p->FelderFrau)
        EXPECT_FALSE(f->isEnabled());
    EXPECT_FALSE(p->dxCurEdtSummeFrau->isEnabled());
    for (QPushButton* k : p->Knoepfe)
        EXPECT_TRUE(k->isEnabled());
    // The loop above would also pass on an empty list, so the number of buttons is checked too.
    EXPECT_EQ(p->Knoepfe.size(), 6);
    EXPECT_TRUE(p->FelderMann[0]->hasFocus());
    EXPECT_EQ(p->SCPanelHelp->text(), FeldHilfeText(4, 0, 2006));
}

// The total is the preset 16.00 plus the work equipment less the reimbursement, held at zero. 16 +
// 120 - 36.50 gives 99.50, 16 + 100 - 116 gives exactly 0, and 16 + 50 - 500 would be -434 but
// shows 0.
TEST_F(SeitenFix, WerbungskostenSummeNieNegativ)
{
    struct Fall {
        const char* name;
        const char* arbeitsmittel;
        const char* erstattung;
        double summe;
    };
    const Fall faelle[] = {{"ohne Erstattung", "120,00", "0", 136.0},
                           {"Erstattung kleiner", "120,00", "36,50", 99.5},
                           {"Erstattung gleich", "100", "116", 0.0},
                           {"Erstattung größer", "50", "500", 0.0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each round applies its values to the record, so the next one starts from a fresh record.
        InitSteuerfall(kern->fall, 2006);
        auto* p = Seite<TWerbungFrame>(false);
        Tippen(p->FelderMann[1], QString::fromUtf8(f.arbeitsmittel), p->FelderMann[2]);
        Tippen(p->FelderMann[7], QString::fromUtf8(f.erstattung), p->FelderMann[2]);
        EXPECT_EQ(p->dxCurEdtSummeMann->text(), FormatGeld(f.summe));
        // Compared in whole cents, so that binary rounding of the doubles does not matter.
        EXPECT_EQ(toCents(p->Kopie.summe1), toCents(f.summe));
        EXPECT_TRUE(p->IsModified());
        p->ApplyFrame();
        EXPECT_EQ(toCents(kern->fall.werbungskosten.summe1), toCents(f.summe));
        delete p;
    }
}

TEST_F(SeitenFix, WerbungskostenPostenNachPerson)
{
    // Category 301 gives 100 to the taxpayer and 40 to the spouse, and 302 gives 12 to the spouse.
    // The 999 has relevance 0 and must appear nowhere. With the preset 16 the totals are 116 and
    // 16 + 40 + 12 = 68.
    kern->items = {Item(1, 301, 100.0, 1), Item(2, 301, 40.0, 2), Item(3, 301, 999.0, 0), Item(4, 302, 12.0, 2)};
    auto* p = Seite<TWerbungFrame>(true);
    p->FelderFrau[0]->setFocus();
    EXPECT_EQ(p->FelderMann[1]->text(), FormatGeld(100.0));
    EXPECT_EQ(p->FelderFrau[1]->text(), FormatGeld(40.0));
    EXPECT_EQ(p->FelderFrau[2]->text(), FormatGeld(12.0));
    EXPECT_EQ(p->dxCurEdtSummeMann->text(), FormatGeld(116.0));
    EXPECT_EQ(p->dxCurEdtSummeFrau->text(), FormatGeld(68.0));
    for (QLineEdit* f : p->FelderFrau)
        EXPECT_TRUE(f->isEnabled());

    // The list of 301: the first item goes from the taxpayer to the spouse; the page follows on OK.
    Bei<TSteuerDetailsDlg>([](TSteuerDetailsDlg* d) {
        d->OutlookGridSteuer->setCurrentIndex(d->Modell()->index(0, 0));
        // The inner callback is queued before Bearbeiten opens the item dialog, for the same
        // reason as the outer one.
        Bei<TSteuerItemDlg>([](TSteuerItemDlg* i) {
            // A married couple gets three choices, whose positions equal the stored relevance, so
            // index 2 assigns the item to the spouse.
            EXPECT_EQ(i->SCCmboBoxRelevanz->count(), 3);
            i->SCCmboBoxRelevanz->setCurrentIndex(2);
            i->Uebernehmen();
        });
        d->Bearbeiten();
        d->Uebernehmen();
    });
    // The click returns only after both dialogs have closed, so the checks below see the finished
    // change.
    p->Knoepfe[0]->click();
    EXPECT_EQ(p->FelderMann[1]->text(), FormatGeld(0.0));
    EXPECT_EQ(p->FelderFrau[1]->text(), FormatGeld(140.0));
    // The moved 100 raises the spouse's total from 68 to 168.
    EXPECT_EQ(p->dxCurEdtSummeFrau->text(), FormatGeld(168.0));
    EXPECT_TRUE(p->IsModified());
    // The page keeps the changed items to itself: the kernel's item still belongs to the taxpayer
    // until ApplyFrame.
    EXPECT_EQ(kern->items[0].steuerrelevanz, 1);
    p->ApplyFrame();
    EXPECT_EQ(kern->items[0].steuerrelevanz, 2);
    EXPECT_EQ(kern->fall.werbungskosten.summe2, 168.0);
}

TEST_F(SeitenFix, WerbungskostenNachBerechnungUnveraendert)
{
    auto* p = Seite<TWerbungFrame>(false);
    Tippen(p->FelderMann[1], QStringLiteral("120"), p->FelderMann[2]);
    ASSERT_TRUE(p->IsModified());
    p->ApplyFrame();
    // The calculation rewrites the computed fields of the block (the single person's second total is 0).
    kern->DoSteuerberechnung();
    ASSERT_EQ(kern->fall.werbungskosten.summe2, 0.0);
    // The same amount is entered again, so the entry is processed without a new value. Only a
    // difference in the computed fields could remain, and that must not mark the page as modified.
    Tippen(p->FelderMann[1], QStringLiteral("120"), p->FelderMann[2]);
    EXPECT_FALSE(p->IsModified());
    EXPECT_EQ(kern->fall.werbungskosten.arbeitsmittel1.value, 120.0);
}

TEST_F(SeitenFix, EinnahmenJahresabhaengig)
{
    struct Fall {
        int jahr;
        bool zuschuesse;
        const char* vorsorge;
        int hub;  // the long text stands 4 pixels higher than its row
    };
    const Fall faelle[] = {{2004, false, "Versicherungsfrei, &Arbeitgeber trägt zur Altersvorsorge bei:", 0},
                           {2005, true, "Versicherungsfrei, &Arbeitgeber trägt zur Altersvorsorge bei, steuerfreie Altersvorsorge:", 4}};
    // 2004 and 2005 lie on either side of the change in law, which brings the longer label, the
    // row of subsidies and the added help paragraph.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.jahr);
        kern->jahr = f.jahr;
        InitSteuerfall(kern->fall, f.jahr);
        auto* p = Seite<TEinnahmenFrame>(true);
        EXPECT_EQ(p->LabelVorsorge->text(), QString::fromUtf8(f.vorsorge));
        EXPECT_NEAR(LabelHub(p->LabelVorsorge, p->SCCckBVorsorgeMann), f.hub, 1);
        // Loaded again, it moves no further.
        p->LoadFrame();
        // The shift has to start from the row's position each time. If it added up, the second
        // load for 2005 would give 8 instead of 4.
        EXPECT_NEAR(LabelHub(p->LabelVorsorge, p->SCCckBVorsorgeMann), f.hub, 1);
        // isVisible is true only if the parents are shown too, which the fixture has seen to.
        EXPECT_EQ(p->SCCckBSteufreiZuKVMann->isVisible(), f.zuschuesse);
        EXPECT_EQ(p->LabelZuschuesse->isVisible(), f.zuschuesse);
        EXPECT_TRUE(p->dxCurEdtLohnMann->hasFocus());
        p->SCCckBRenteMann->setFocus();
        EXPECT_EQ(p->SCPanelHelp->text(), FeldHilfeText(2, 12, f.jahr));
        EXPECT_EQ(p->SCPanelHelp->text().contains(QStringLiteral("Ab 2005")), f.jahr > 2004);
        delete p;
    }
}

// The characters each field takes, as typed; the formatted display is never cut.
TEST_F(SeitenFix, FeldlaengenJeSeite)
{
    auto* e = Seite<TEinnahmenFrame>(true);
    auto* w = Seite<TWerbungFrame>(true);
    const struct {
        const QLineEdit* feld;
        int laenge;
    } felder[] = {{e->dxCurEdtLohnMann, 10},      {e->dxCurEdtLohnFrau, 10},     {e->dxCurEdtLohnsteuerMann, 9},
                  {e->dxCurEdtSoliFrau, 9},       {e->dxCurEdtKirchensteuerMann, 9}, {w->FelderMann[0], 5},
                  {w->FelderFrau[0], 5},          {w->FelderMann[1], 7},         {w->FelderFrau[7], 7}};
    for (const auto& f : felder)
        EXPECT_EQ(FeldLaenge(f.feld), f.laenge) << f.feld->objectName().toStdString();
    // The field takes ten characters, so the typed text ends after 0000000042 and the ",5" is
    // lost, which leaves 42.
    Tippen(e->dxCurEdtLohnMann, QStringLiteral("0000000042,5"), e->dxCurEdtSoliMann);
    EXPECT_EQ(e->Kopie.bruttolohn1, 42.0);
    // This amount comes from the record and not from the keyboard, so the typing limit must not
    // shorten it.
    kern->fall.einnahmen.bruttolohn1 = 9999999.99;
    e->LoadFrame();
    e->dxCurEdtSoliMann->setFocus();
    EXPECT_EQ(e->dxCurEdtLohnMann->text(), FormatGeld(9999999.99));
    delete e;
    delete w;

    // The whole numbers of the commuting page: three digits for the distance and the days, five for
    // the kilometres of business trips (so a distance stops at 999, as its field length says).
    auto* p = Seite<TFahrtenFrame>(true);
    // Extra digits are dropped at the end as they are typed: 1000 becomes 100, 2200 becomes 220
    // and 123456 becomes 12345, while 12 fits.
    const struct {
        TGanzzahlFeld* feld;
        const char* getippt;
        int wert;
    } zahlen[] = {{p->dxCurEdtEntfernungMann, "1000", 100}, {p->dxCurEdtPKWTageFrau, "2200", 220},
                  {p->dxCurEdtDienstKmMann, "123456", 12345}, {p->dxCurEdtDienst8hFrau, "12", 12}};
    for (const auto& z : zahlen) {
        SCOPED_TRACE(z.getippt);
        z.feld->setFocus();
        z.feld->selectAll();
        QTest::keyClicks(z.feld, QString::fromLatin1(z.getippt));
        // Read while the field still has the focus, so the number has to follow the keystrokes and
        // not wait for the field to be left.
        EXPECT_EQ(z.feld->Ganzzahl(), z.wert);
    }
    EXPECT_EQ(FeldLaenge(p->dxCurEdtFahrtenAufwendMann), 9);
}

TEST_F(SeitenFix, EinnahmenLedigUndKaesten)
{
    // The spouse gets stored values although the person is single, so that overwriting them
    // through the disabled fields would show up after ApplyFrame.
    kern->fall.einnahmen.bruttolohn2 = 30000;
    kern->fall.einnahmen.sozialversicherung2 = false;
    auto* p = Seite<TEinnahmenFrame>(false);
    for (QWidget* w : std::initializer_list<QWidget*>{p->dxCurEdtLohnFrau, p->dxCurEdtLohnsteuerFrau, p->dxCurEdtSoliFrau,
                                                       p->dxCurEdtKirchensteuerFrau, p->SCCckBArbeitFrau, p->SCCckBVorsorgeFrau,
                                                       p->SCCckBRenteFrau, p->SCCckBSteufreiZuKVFrau})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(p->SCCckBArbeitMann->isChecked());
    // Ticking and unticking leaves nothing to take over.
    p->SCCckBRenteMann->click();
    EXPECT_TRUE(p->IsModified());
    p->SCCckBRenteMann->click();
    EXPECT_FALSE(p->IsModified());
    Tippen(p->dxCurEdtLohnMann, QStringLiteral("42000"), p->dxCurEdtSoliMann);
    p->SCCckBSteufreiZuKVMann->click();
    ASSERT_TRUE(p->IsModified());
    p->ApplyFrame();
    EXPECT_EQ(kern->fall.einnahmen.bruttolohn1, 42000.0);
    EXPECT_TRUE(kern->fall.einnahmen.steuerfreizurv1);
    // The spouse's stored values stay as they were.
    EXPECT_EQ(kern->fall.einnahmen.bruttolohn2, 30000.0);
    EXPECT_FALSE(kern->fall.einnahmen.sozialversicherung2);
}

TEST_F(SeitenFix, FahrtenGanzzahlenUndPosten)
{
    // The taxpayer's field shows the stored 10 plus the item of 50, which is 60. The spouse's
    // shows the 300 alone, and the 80 with relevance 0 counts for neither.
    kern->items = {Item(1, 307, 300.0, 2), Item(2, 307, 80.0, 0), Item(3, 307, 50.0, 1)};
    kern->fall.werbungskosten.fahrtenaufwendung1.value = 10;
    auto* p = Seite<TFahrtenFrame>(true);
    EXPECT_TRUE(p->dxCurEdtEntfernungMann->hasFocus());
    EXPECT_EQ(p->SCPanelHelp->text(), FeldHilfeText(3, 0, 2006));
    EXPECT_EQ(p->dxCurEdtFahrtenAufwendMann->text(), FormatGeld(60.0));
    EXPECT_EQ(p->dxCurEdtFahrtenAufwendFrau->text(), FormatGeld(300.0));
    EXPECT_EQ(p->dxCurEdtEntfernungMann->text(), QStringLiteral("0 km"));
    // A distance with a fraction is stored as its integer part.
    p->dxCurEdtEntfernungMann->selectAll();
    QTest::keyClicks(p->dxCurEdtEntfernungMann, QStringLiteral("12,7"));
    p->SCCmbBFahrzeugMann->setFocus();
    // The fraction is cut off and not rounded, since 12.7 would otherwise give 13.
    EXPECT_EQ(p->Kopie.arbeitkm1, 12);
    EXPECT_TRUE(p->IsModified());
    p->SCCmbBFahrzeugFrau->setCurrentIndex(5);
    // The limits: 365 commuting days, 356 days of absence.
    EXPECT_EQ(p->dxCurEdtPKWTageMann->maximum(), 365.0);
    EXPECT_EQ(p->dxCurEdtDienst24hMann->maximum(), 356.0);
    // A value set from code is clamped to the maximum as well, so 400 becomes 356.
    p->dxCurEdtDienst24hMann->setValue(400);
    EXPECT_EQ(p->dxCurEdtDienst24hMann->Ganzzahl(), 356);
    p->ApplyFrame();
    const TSteuerWerbungskosten& w = kern->fall.werbungskosten;
    EXPECT_EQ(w.arbeitkm1, 12);
    EXPECT_EQ(w.dienstreisefahrzeug2, 5);
    EXPECT_EQ(w.dienstreise24h1, 356);
    // The account fee belongs to the expenses page but sits in the same block of the record, so
    // applying the commuting page must leave it alone.
    EXPECT_EQ(w.kontofuehrung1.value, 16.0);
    EXPECT_FALSE(p->IsModified());
    p->SCButton307->setFocus();
    EXPECT_TRUE(p->SCPanelHelp->text().isEmpty());
}

TEST_F(SeitenFix, FahrtenLedigOeffnetListeOhneEhepartner)
{
    kern->items = {Item(1, 307, 300.0, 1)};
    auto* p = Seite<TFahrtenFrame>(false);
    EXPECT_FALSE(p->dxCurEdtFahrtenAufwendFrau->isEnabled());
    EXPECT_FALSE(p->SCCmbBFahrzeugFrau->isEnabled());
    EXPECT_FALSE(p->dxCurEdtEntfernungFrau->isEnabled());
    EXPECT_TRUE(p->SCButton307->isEnabled());
    // Starts at a value no list can have, so the check at the end also proves that the item dialog
    // was reached.
    int eintraege = -1;
    Bei<TSteuerDetailsDlg>([&eintraege](TSteuerDetailsDlg* d) {
        EXPECT_FALSE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        d->OutlookGridSteuer->setCurrentIndex(d->Modell()->index(0, 0));
        Bei<TSteuerItemDlg>([&eintraege](TSteuerItemDlg* i) {
            // Without a spouse the list has two choices, for nobody and for the taxpayer.
            eintraege = i->SCCmboBoxRelevanz->count();
            i->SCCmboBoxRelevanz->setCurrentIndex(0);
            // Set back to the taxpayer and then cancelled, so the item keeps its relevance.
            i->SCCmboBoxRelevanz->setCurrentIndex(1);
            i->SCButtonCancel->click();
        });
        d->Bearbeiten();
        // Nothing changed, yet the list is taken over.
        d->SCButtonConfirm->setEnabled(true);
        // click() does nothing on a disabled button, which is why it is enabled first. Confirming
        // the list marks the page as modified even though the items are the same.
        d->SCButtonConfirm->click();
    });
    p->SCButton307->click();
    EXPECT_EQ(eintraege, 2);
    EXPECT_TRUE(p->IsModified());
}

} // namespace
