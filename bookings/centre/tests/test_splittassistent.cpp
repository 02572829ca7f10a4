// The split assistant on the test database: its sums and buttons driven through its methods, and
// the entry operations run with a scripted OK or cancel, checked in the database.
#include "bookings/centre/frmSplittbuchungsassistent.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

// Runs the script on the assistant once it is shown, then finishes it with "&Fertigstellen" (which
// does nothing while it is disabled: the assistant is then cancelled) or cancels it.
class Assistent : public QObject {
public:
    // Runs inside the Show event, before the finishing call below is even queued, so its changes
    // are in place when the button is tried.
    std::function<void(TFormSplittbuchungen&)> skript;
    // False leaves the button alone, so the assistant is cancelled.
    bool fertigstellen = true;
    // Counts the times an assistant was shown, which lets a test prove that none was.
    int gezeigt = 0;
    // Whether finishing was allowed after the script had run.
    bool fertigWarAn = false;

    // A filter on the application sees the events of all its widgets, so it catches an assistant
    // that the tested function creates itself. The object must therefore exist before that
    // function is called and live until it returns.
    Assistent() { qApp->installEventFilter(this); }
    ~Assistent() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* f = qobject_cast<TFormSplittbuchungen*>(o);
        if (!f || e->type() != QEvent::Show)
            return false;
        ++gezeigt;
        if (skript)
            skript(*f);
        // Queued so that it runs from the event loop once showing is over; inside the Show event
        // the dialog would be closed before its own loop had begun. With f as the context object
        // the call is dropped if the form is already gone.
        QMetaObject::invokeMethod(
            f,
            [this, f] {
                // Read before the click, because the click may close the form.
                fertigWarAn = f->btnFertig->isEnabled();
                if (fertigstellen)
                    f->btnFertig->click();
                // Still visible means the button was disabled or not clicked. Without the reject
                // the dialog would wait for a user and the test would hang.
                if (f->isVisible())
                    f->reject();
            },
            Qt::QueuedConnection);
        return false;
    }
};

// Tests either drive a form directly through its methods or call an entry function with an
// Assistent standing by to answer the dialog. Both kinds check the result in the Buchung table,
// where a part carries its parent's BuchungID in SplittID.
struct Splitt : TestDbFixture {
    TDzoBuchung* b = nullptr;

    void SetUp() override
    {
        TestDbFixture::SetUp();
        // The order test below expects this day as the value date of its part. Bookings made by
        // neueBuchung lie five days earlier.
        platform::setFixedNow(QDateTime(QDate(2024, 11, 20), QTime(12, 0)));
        b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use b
        // without checking it.
        ASSERT_TRUE(b);
    }
    void TearDown() override
    {
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // Creates the booking through the booking object's own "New" action and not by a bare INSERT.
    // The new id is then read back as the highest one among the rows that are no split parts, so
    // it must be fetched before another booking is added.
    int neueBuchung(double betrag, int kategorie, const QString& empfaenger = QStringLiteral("Markt"))
    {
        tKeyValueBearbeitung r, a;
        r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        r.AddInteger(QStringLiteral("KontoId"), db::Giro);
        r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        r.AddString(QStringLiteral("Inhaberkontoname"), QStringLiteral("Girokonto"));
        r.AddString(QStringLiteral("Empfaenger"), empfaenger);
        r.AddString(QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("Einkauf"));
        r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        r.AddFloat(QStringLiteral("BetragEur"), betrag);
        r.AddFloat(QStringLiteral("Valuta"), toDayNumber(QDate(2024, 11, 15)));
        r.AddFloat(QStringLiteral("Buchungsdatum"), toDayNumber(QDate(2024, 11, 15)));
        r.AddInteger(QStringLiteral("Standort"), Standort::Real);
        r.AddInteger(QStringLiteral("Art"), 0);
        r.AddInteger(QStringLiteral("KategorieID1"), kategorie);
        // A filler that does not fit the id: the tests expect "Supermarkt" or "Keine" in the first
        // part, so the name must not be taken from here.
        r.AddString(QStringLiteral("Kategorie1"), QStringLiteral("x"));
        b->ExecuteAktion(r, a);
        EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetString(QStringLiteral("RCText")).toStdString();
        return scalar(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE SplittID = 0")).toInt();
    }
    // The column name is pasted into the statement, so only fixed names belong here. The result is
    // read as an integer, which suits ids and codes but not amounts.
    static int spalte(int buchungId, const char* name)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Buchung WHERE BuchungID = %2").arg(QString::fromLatin1(name)).arg(buchungId)).toInt();
    }
    static int anzahlTeile(int buchungId) { return scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE SplittID = %1").arg(buchungId)).toInt(); }
    static qlonglong summeTeile(int buchungId)
    {
        // Each amount is rounded to cents before adding, so binary fractions cannot build up in
        // the sum.
        return scalar(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE SplittID = %1").arg(buchungId)).toLongLong();
    }
    static TSplittTeil teil(double betrag, const QString& zweck = {}, int kategorie = 0)
    {
        TSplittTeil t;
        t.BetragEUR = betrag;
        t.Verwendungszweck1bis8 = zweck;
        t.Valuta = toDayNumber(QDate(2024, 11, 15));
        t.KategorieID[0] = kategorie;
        // Any id other than 0 gets the name "Supermarkt", so only db::Supermarkt may be passed for
        // name and id to agree.
        t.Kategorie[0] = kategorie ? QStringLiteral("Supermarkt") : QStringLiteral("Keine");
        // Trees 2 to 5 stay without a category: id 0 goes with the name "Keine".
        for (int n = 1; n < 5; ++n)
            t.Kategorie[size_t(n)] = QStringLiteral("Keine");
        return t;
    }
    // Writes the amount through the model and then calls BerechneSumme, so labels and button are
    // up to date when the test reads them. The ASSERT leaves only this helper, not the calling
    // test.
    void setzeBetrag(TFormSplittbuchungen& f, int row, double betrag)
    {
        auto& l = f.Teile();
        ASSERT_TRUE(l.setData(l.index(row, TSplittTeilListe::Spalte(QStringLiteral("BetragEUR"))), betrag));
        f.BerechneSumme();
    }
};

} // namespace

TEST_F(Splitt, ANewPartTakesTheRestAndFinishingNeedsNoDifference)
{
    const int id = neueBuchung(-100, db::Supermarkt);
    TFormSplittbuchungen f;
    TSplittTeilListe leer;
    // The list is empty, so the whole -100 is still open and the first new part takes all of it.
    f.InitTeile(id, leer, -100);
    EXPECT_EQ(f.LabelBetrag->text(), QStringLiteral("-100,00"));
    f.NeuerTeil();
    ASSERT_EQ(f.Teile().Anzahl(), 1);
    const TSplittTeil& erster = f.Teile().Teil(0);
    EXPECT_DOUBLE_EQ(erster.BetragEUR, -100);
    // The first part keeps the booking's category; splitting does not lose it.
    EXPECT_EQ(erster.Kategorie[0], QStringLiteral("Supermarkt"));
    EXPECT_EQ(erster.KategorieID[0], db::Supermarkt);
    EXPECT_EQ(erster.Art, 24);
    EXPECT_EQ(erster.SplittID, id);
    EXPECT_EQ(erster.Empfaenger, QStringLiteral("Markt"));
    EXPECT_TRUE(f.btnFertig->isEnabled());

    // -100 less -60 leaves -40, which is shown in red and blocks finishing.
    setzeBetrag(f, 0, -60);
    EXPECT_EQ(f.LabelDifferenz->text(), QStringLiteral("-40,00"));
    EXPECT_EQ(f.LabelDifferenz->palette().color(QPalette::WindowText), shell::PxToQColor(faColor(QStringLiteral("fa_ROT"))));
    EXPECT_FALSE(f.btnFertig->isEnabled());

    // The button takes the same way as NeuerTeil. This part gets the remaining -40 but no
    // category, as only the first part inherits the booking's.
    f.btnNeu->click();
    ASSERT_EQ(f.Teile().Anzahl(), 2);
    EXPECT_DOUBLE_EQ(f.Teile().Teil(1).BetragEUR, -40);
    EXPECT_EQ(f.Teile().Teil(1).KategorieID[0], 0);
    EXPECT_EQ(f.Teile().Teil(1).Kategorie[0], QStringLiteral("Keine"));
    EXPECT_EQ(f.LabelDifferenz->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(f.btnFertig->isEnabled());

    // Deleting updates the sums at once; with no part left finishing is allowed again.
    f.LoescheTeil(0);
    EXPECT_EQ(f.LabelSumme->text(), QStringLiteral("-40,00"));
    EXPECT_FALSE(f.btnFertig->isEnabled());
    QTest::keyClick(f.DBGridSplittbuchung, Qt::Key_Delete);
    EXPECT_EQ(f.Teile().Anzahl(), 0);
    // Allowed although the full -100 is open: finishing with an empty list means the booking is
    // not to be split.
    EXPECT_TRUE(f.btnFertig->isEnabled());

    // The details switch shows the columns of trees 2 to 5.
    EXPECT_TRUE(f.DBGridSplittbuchung->isColumnHidden(TFormSplittbuchungen::KategorieSpalte(3)));
    f.CheckBoxDetails->setChecked(true);
    EXPECT_FALSE(f.DBGridSplittbuchung->isColumnHidden(TFormSplittbuchungen::KategorieSpalte(3)));
}

TEST_F(Splitt, TheFirstPartOfAnUncategorisedBookingStartsWithoutCategory)
{
    const int id = neueBuchung(-20, 0);
    TFormSplittbuchungen f;
    TSplittTeilListe leer;
    f.InitTeile(id, leer, -20);
    f.NeuerTeil();
    ASSERT_EQ(f.Teile().Anzahl(), 1);
    // The booking was created with id 0 and the filler name, yet the part must show "Keine".
    EXPECT_EQ(f.Teile().Teil(0).KategorieID[0], 0);
    EXPECT_EQ(f.Teile().Teil(0).Kategorie[0], QStringLiteral("Keine"));
}

TEST_F(Splitt, SumsAreComparedInCents)
{
    const struct {
        const char* name;
        double betrag;
        std::vector<double> teile;
        // Whether the parts meet the amount exactly. In doubles 0.1 + 0.2 is not 0.3, but 10 + 20
        // cents are 30; three times 33.33 gives 9999 cents and misses 10000 by one.
        bool fertig;
    } faelle[] = {
        {"thirds of 100,00", 100, {33.33, 33.33, 33.34}, true},
        {"tenths that miss in binary", 0.3, {0.1, 0.2}, true},
        {"one cent short", 100, {33.33, 33.33, 33.33}, false},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.name);
        TFormSplittbuchungen f;
        TSplittTeilListe teile;
        for (double t : c.teile)
            teile.Anhaengen(teil(t));
        f.InitTeile(0, teile, c.betrag);
        EXPECT_EQ(f.btnFertig->isEnabled(), c.fertig);
        // The button and DifferenzCent must agree, so that what the user may click is what the sum
        // says.
        EXPECT_EQ(f.DifferenzCent() == 0, c.fertig);
    }
}

TEST_F(Splitt, FinishingWritesParentAndPartsAndSkipsEmptyParts)
{
    const int id = neueBuchung(-100, db::Supermarkt);
    TSplittTeilListe teile;
    teile.Anhaengen(teil(-100, QStringLiteral("Lebensmittel"), db::Supermarkt));
    // Spaces alone count as no description, so this part is dropped, while the next one, also 0,
    // is kept for its text.
    teile.Anhaengen(teil(0, QStringLiteral("   ")));
    teile.Anhaengen(teil(0, QStringLiteral("Pfand")));
    // Without a script it only clicks the finish button.
    Assistent a;
    EXPECT_TRUE(ExecSplittbuchungen(false, id, teile, -100));
    EXPECT_EQ(a.gezeigt, 1);
    // A split parent holds 1 in KategorieID1 and 24 in Art; its former category lives on in the
    // parts.
    EXPECT_EQ(spalte(id, "KategorieID1"), 1);
    EXPECT_EQ(spalte(id, "Art"), 24);
    EXPECT_EQ(anzahlTeile(id), 2) << "a part of 0 without description is not written";
    EXPECT_EQ(summeTeile(id), -10000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE SplittID = %1 AND Verwendungszweck1bis8 = 'Pfand'").arg(id)).toInt(), 1);
    EXPECT_EQ(teile.Anzahl(), 3) << "the caller gets the assistant's parts";

    // Splitting again replaces the parts.
    TSplittTeilListe neu;
    // neu starts empty, so the first part takes -100 and is cut to -70, and the second takes the
    // open -30. Two rows afterwards prove that the parts of the first round are gone.
    a.skript = [](TFormSplittbuchungen& f) {
        f.NeuerTeil();
        auto& l = f.Teile();
        l.setData(l.index(0, TSplittTeilListe::Spalte(QStringLiteral("BetragEUR"))), -70.0);
        f.NeuerTeil();
    };
    EXPECT_TRUE(ExecSplittbuchungen(false, id, neu, -100));
    EXPECT_EQ(anzahlTeile(id), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE SplittID = %1 AND Round(BetragEUR * 100) = -3000").arg(id)).toInt(), 1);
    // No message box came up in either round.
    EXPECT_TRUE(boxes->requests().isEmpty());
}

TEST_F(Splitt, EmptyingTheListUnsplitsOnlyWhenFinished)
{
    // Always deletes row 0, as the rows behind it move up.
    auto alleLoeschen = [](TFormSplittbuchungen& f) {
        while (f.Teile().Anzahl() > 0)
            f.LoescheTeil(0);
    };
    // Cancelled: nothing changes.
    {
        TSplittTeilListe teile;
        Assistent a;
        a.skript = alleLoeschen;
        a.fertigstellen = false;
        EXPECT_FALSE(ExecSplittbuchungen(false, db::SplittKopf, teile, -150));
        // Cancelling leaves the mark of a split parent and both stored parts, although the
        // assistant's list was emptied.
        EXPECT_EQ(spalte(db::SplittKopf, "KategorieID1"), 1);
        EXPECT_EQ(anzahlTeile(db::SplittKopf), 2);
    }
    // Finished: an ordinary booking without category.
    {
        TSplittTeilListe teile;
        // Loaded first so that the script has parts to delete.
        LadeSplittTeile(db::SplittKopf, teile);
        ASSERT_EQ(teile.Anzahl(), 2);
        Assistent a;
        a.skript = alleLoeschen;
        EXPECT_TRUE(ExecSplittbuchungen(false, db::SplittKopf, teile, -150));
        // The assistant had no part left and the whole -150 open, and finishing was still allowed.
        EXPECT_TRUE(a.fertigWarAn);
        EXPECT_EQ(anzahlTeile(db::SplittKopf), 0);
        EXPECT_EQ(spalte(db::SplittKopf, "KategorieID1"), 0);
        EXPECT_EQ(spalte(db::SplittKopf, "Art"), 0);
        EXPECT_EQ(teile.Anzahl(), 0);
    }
    // An unsplit booking keeps its category either way.
    const int id = neueBuchung(-20, db::Supermarkt);
    // There are no stored parts to take away here, so finishing must not reset the category as it
    // does for a split parent above.
    for (bool fertig : {false, true}) {
        TSplittTeilListe teile;
        Assistent a;
        a.skript = alleLoeschen;
        a.fertigstellen = fertig;
        ExecSplittbuchungen(true, id, teile, -20);
        EXPECT_EQ(spalte(id, "KategorieID1"), db::Supermarkt);
        EXPECT_EQ(anzahlTeile(id), 0);
    }
}

TEST_F(Splitt, AnOrderWithoutBookingGetsThePartsBackUnwritten)
{
    const int vorher = scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt();
    TSplittTeilListe teile;
    Assistent a;
    // There is no script to add a part, yet one over the full -80 comes back: here the assistant
    // opens with a first part of its own.
    EXPECT_TRUE(ExecSplittbuchungen(true, 0, teile, -80));
    ASSERT_EQ(teile.Anzahl(), 1);
    EXPECT_DOUBLE_EQ(teile.Teil(0).BetragEUR, -80);
    // No order dialog is open: the stand-in payee, today, and the current account's name.
    EXPECT_EQ(teile.Teil(0).Empfaenger, QStringLiteral("n/a"));
    // The value date may carry a time of day, so only the whole day is compared.
    EXPECT_EQ(std::floor(teile.Teil(0).Valuta), toDayNumber(QDate(2024, 11, 20)));
    // With booking id 0 there is no row to hang parts on; they go back to the caller only.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt(), vorher);
}

TEST_F(Splitt, SalaryLinesLeaveOutTheNetPay)
{
    const int id = neueBuchung(2500, db::Gehalt, QStringLiteral("Arbeitgeber"));
    // 3000 - 500 is already the booked 2500. Counting the net line too would give 5000, so it is
    // left out, and so is the line with amount 0.
    const QList<TGehaltsZeile> zeilen{
        {QStringLiteral("Brutto-Gehalt"), 3000, QStringLiteral("Gehalt"), db::Gehalt},
        {QStringLiteral("Lohnsteuer"), -500, QStringLiteral("Kirchensteuer"), db::Kirchensteuer},
        {QStringLiteral("Sonstiges"), 0, QStringLiteral("Gehalt"), db::Gehalt},
        {QStringLiteral("Netto-Gehalt"), 2500, QStringLiteral("Gehalt"), db::Gehalt},
    };
    TSplittTeilListe teile;
    Assistent a;
    // Checks the list while the assistant is open, before anything is written. A failed ASSERT
    // leaves only the script; the assistant is still closed afterwards.
    a.skript = [](TFormSplittbuchungen& f) {
        ASSERT_EQ(f.Teile().Anzahl(), 2);
        EXPECT_EQ(f.Teile().Teil(0).Verwendungszweck1bis8, QStringLiteral("Brutto-Gehalt"));
        EXPECT_EQ(f.Teile().Teil(1).KategorieID[0], db::Kirchensteuer);
        // The lines carry no payee, so it comes from the booking.
        EXPECT_EQ(f.Teile().Teil(1).Empfaenger, QStringLiteral("Arbeitgeber"));
    };
    // With true as the last argument the assistant is shown; the next test passes false and
    // expects no window.
    EXPECT_TRUE(ExecSplittbuchungenFuerBuchung(id, teile, zeilen, true));
    EXPECT_EQ(a.gezeigt, 1);
    EXPECT_EQ(anzahlTeile(id), 2);
    EXPECT_EQ(summeTeile(id), 250000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE SplittID = %1 AND Verwendungszweck1bis8 = 'Netto-Gehalt'").arg(id)).toInt(), 0);
    EXPECT_EQ(teile.Anzahl(), 2);
}

TEST_F(Splitt, UnshownLinesThatDoNotAddUpGetARestPart)
{
    const int id = neueBuchung(2400, db::Gehalt, QStringLiteral("Arbeitgeber"));
    // These lines add up to 2499.99 against a booking of 2400, so a third part of -99.99 has to
    // close the gap, which is the -9999 cents looked for below.
    const QList<TGehaltsZeile> zeilen{
        {QStringLiteral("Brutto-Gehalt"), 3000, QStringLiteral("Gehalt"), db::Gehalt},
        {QStringLiteral("Lohnsteuer"), -500.01, QStringLiteral("Kirchensteuer"), db::Kirchensteuer},
    };
    TSplittTeilListe teile;
    // Here only to count: gezeigt must stay 0.
    Assistent a;
    EXPECT_TRUE(ExecSplittbuchungenFuerBuchung(id, teile, zeilen, false));
    EXPECT_EQ(a.gezeigt, 0);
    EXPECT_EQ(anzahlTeile(id), 3);
    EXPECT_EQ(summeTeile(id), 240000) << "the parts add up to the booking";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Round(BetragEUR * 100) FROM Buchung WHERE SplittID = %1 AND Round(BetragEUR * 100) = -9999").arg(id))
                  .toLongLong(),
              -9999);
    EXPECT_EQ(teile.Anzahl(), 3) << "the caller sees the stored parts, rest included";
    EXPECT_EQ(spalte(id, "KategorieID1"), 1);
}

TEST_F(Splitt, AFailedPartKeepsTheOldParts)
{
    // The database refuses one part, as a full disk or a broken row would.
    exec(QStringLiteral("CREATE TRIGGER teil_fehler BEFORE INSERT ON Buchung WHEN NEW.Verwendungszweck1bis8 = 'Fehler' "
                        "BEGIN SELECT RAISE(ABORT, 'eingeschleuster Fehler'); END"));
    TFormSplittbuchungen f;
    TSplittTeilListe teile;
    teile.Anhaengen(teil(-100, QStringLiteral("gut"), db::Supermarkt));
    // The good part comes first, so one insert has already succeeded when the trigger refuses this
    // one. The amounts meet -150, which makes the database and not the sum check the cause of the
    // failure.
    teile.Anhaengen(teil(-50, QStringLiteral("Fehler"), db::Supermarkt));
    f.InitTeile(db::SplittKopf, teile, -150);
    EXPECT_FALSE(f.SchreibeSplittbuchung());
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].kind, mtError);
    EXPECT_EQ(anzahlTeile(db::SplittKopf), 2);
    // Counting two parts is not enough; they must be the original rows with their own ids.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID IN (%1, %2) AND SplittID = %3")
                         .arg(db::SplittTeil1)
                         .arg(db::SplittTeil2)
                         .arg(db::SplittKopf))
                  .toInt(),
              2);
    // The part inserted before the failure must have been undone too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Verwendungszweck1bis8 = 'gut'")).toInt(), 0);

    // Parts that do not add up are refused before anything is written.
    TFormSplittbuchungen g;
    // -100 against -150 leaves -50 open. The refusal adds a second message box, and the stored
    // parts stay.
    TSplittTeilListe falsch;
    falsch.Anhaengen(teil(-100, QStringLiteral("gut"), db::Supermarkt));
    g.InitTeile(db::SplittKopf, falsch, -150);
    EXPECT_FALSE(g.SchreibeSplittbuchung());
    EXPECT_EQ(boxes->requests().size(), 2);
    EXPECT_EQ(anzahlTeile(db::SplittKopf), 2);
}

TEST_F(Splitt, CategoryCellsAndTransferParts)
{
    const int id = neueBuchung(-30, db::Supermarkt);
    TFormSplittbuchungen f;
    TSplittTeilListe teile;
    TSplittTeil umbuchung = teil(-10, QStringLiteral("Sparen"));
    // The transfer part is filled in by hand: category, counter account and Art together differ
    // from what teil sets up.
    umbuchung.KategorieID[0] = 2;
    umbuchung.Kategorie[0] = QStringLiteral("Umbuchung");
    umbuchung.GegenkontoID = db::Sparbuch;
    umbuchung.Art = 15;
    teile.Anhaengen(umbuchung);
    f.InitTeile(id, teile, -30);
    // Returns the row of the new part, here 1, which takes the open -20.
    const int row = f.NeuerTeil();

    // A typed unique beginning of a name finds the category; the part becomes an ordinary part.
    f.KategorieGetippt(row, 1, QStringLiteral("Supermar"));
    EXPECT_EQ(f.Teile().Teil(row).KategorieID[0], db::Supermarkt);
    EXPECT_EQ(f.Teile().Teil(row).Kategorie[0], QStringLiteral("Supermarkt"));
    EXPECT_EQ(f.Teile().Teil(row).Art, 0);
    EXPECT_TRUE(f.KategorieGesetzt);
    // The second argument counts category trees from 1, so tree 3 lands in KategorieID[2].
    f.KategorieGetippt(row, 3, QStringLiteral("Küch"));
    EXPECT_EQ(f.Teile().Teil(row).KategorieID[2], db::Kueche);

    // Typed into the grid's cell: the lookup runs once the edit ends.
    const QModelIndex zelle = f.DBGridSplittbuchung->model()->index(row, TFormSplittbuchungen::KategorieSpalte(1));
    f.DBGridSplittbuchung->setCurrentIndex(zelle);
    f.DBGridSplittbuchung->edit(zelle);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The editor may lack the focus when the test's window is not the active one, so it is then
    // looked up among the grid's children.
    if (!editor)
        editor = f.DBGridSplittbuchung->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // Typing must replace the "Supermarkt" already in the cell, not add to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Drog"));
    // Typing clears the flag set by the lookups above, so the true further down can only come from
    // the new lookup.
    EXPECT_FALSE(f.KategorieGesetzt);
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit and the lookup each follow as a queued call.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(f.Teile().Teil(row).KategorieID[0], db::Drogerie);
    EXPECT_TRUE(f.KategorieGesetzt);

    // Deleting the transfer part warns that the counter booking stays.
    f.LoescheTeil(0);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Die Umbuchungsdaten werden gelöscht!\r\n\r\nDie Gegenbuchung des Kontos "
                                                         "\"Sparbuch\" wird nicht verändert.\r\nDiese müssen Sie bei Bedarf selbst anpassen!"));
    EXPECT_EQ(f.Teile().Anzahl(), 1);
}
