// The customising dialog: which look the callers' arguments give, what it writes into the report
// row, and that what the user types reaches the filter only as bound values.
#include "reports/evaluation/frmBerichtAnpassen.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uEntities.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace px;
using namespace px::reports;
using namespace px::test;

namespace {

TDzoBerichte* B() { return GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); }

struct Anpassen : TestDbFixture {
    void SetUp() override
    {
        // The clock is fixed before the base set-up, so that whatever it reads or writes already
        // sees 15 June 2024; tear-down resets it last, in reverse.
        platform::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
        TestDbFixture::SetUp();
    }
    void TearDown() override
    {
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    // A form opened on a row as the evaluation window opens it (negated view: edit only).
    std::unique_ptr<TFormAnpassen> Offen(int id, int typ, int ansicht, int seite = -1)
    {
        auto f = std::make_unique<TFormAnpassen>();
        EXPECT_TRUE(f->Init(id, typ, ansicht, seite));
        return f;
    }
    static QString Spalte(int id, const char* spalte)
    {
        // The column name is put into the statement as text, because a name cannot be bound;
        // callers pass literals.
        return scalar(QStringLiteral("SELECT %1 FROM Berichte WHERE BerichtID=%2").arg(QString::fromLatin1(spalte)).arg(id)).toString();
    }
    // Bookings the row's filter finds.
    static int Treffer(int id)
    {
        // f.sql holds placeholders and f their values, so the order is fixed: text, Prepare, Bind,
        // Open.
        TBerichtFilter f;
        B()->BuildFilterSql(id, f);
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT Count(*) FROM Buchung WHERE ") + f.sql);
        q->Prepare();
        f.Bind(q.get());
        q->Open();
        return q->GetDataSet()->Field(0).AsInteger();
    }
};

TEST(AnpassenModus, CallersArgumentsGiveTheLook)
{
    // typ is what the caller passes and zeilenTyp what the row holds; they differ for the search,
    // called with 11 on a row of type 10 and stored as 3. A negative ansicht means edit only, and
    // seite -1 leaves the first page to the mode. View 0 turns types 2 and 29 into saving under a
    // new name, but not type 1.
    struct Fall {
        const char* name;
        int typ, zeilenTyp, ansicht, seite;
        bool speichernUnter;
        QList<int> tabs;
        int ersteSeite;
        const char* caption;
        int gespeichert;
    } faelle[] = {
        {"standard edit only", 1, 1, -1, -1, false, {0, 1, 4, 5, 6, 7, 8, 9}, 0, "Auswertung anpassen: ", 1},
        {"standard, view 0", 1, 1, 0, -1, false, {0, 1, 4, 5, 6, 7, 8, 9}, 0, "Auswertung anpassen: ", 1},
        {"type 2, view 0 saves as", 2, 2, 0, -1, true, {0, 1, 4, 5, 6, 7, 8, 9}, 0, "Auswertung sichern unter...", 2},
        {"type 29, view 0 saves as", 29, 29, 0, -1, true, {1, 5, 6, 7}, 1, "Auswertung sichern unter...", 29},
        {"view 7 saves as", 1, 1, 7, -1, true, {0, 1, 4, 5, 6, 7, 8, 9}, 0, "Auswertung sichern unter...", 1},
        {"booking filter", 10, 10, 0, -1, false, {1, 4, 5, 6, 7, 8, 9}, 1, "Filter anpassen: ", 10},
        {"account filter", 3, 3, 0, 6, false, {1, 4, 5, 7, 8, 9}, 6, "Filter anpassen: ", 3},
        {"search", 11, 10, 0, -1, false, {9}, 9, "Suchen: ", 3},
        {"asset overview", 20, 20, -2, -1, false, {0, 3, 6}, 0, "Auswertung anpassen: ", 20},
        {"comparison", 25, 25, -4, -1, false, {1, 2, 4, 5, 6, 7}, 1, "Auswertung anpassen: ", 25},
        {"other type", 70, 70, -1, -1, false, {0, 1, 4, 5, 6, 7, 8}, 3, "Bericht anpassen", 70},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TAnpassenModus m = AnpassenModus(f.typ, f.zeilenTyp, f.ansicht, f.seite);
        EXPECT_EQ(m.speichernUnter, f.speichernUnter);
        EXPECT_EQ(m.tabs, f.tabs);
        EXPECT_EQ(m.seite, f.ersteSeite);
        EXPECT_EQ(m.caption, QString::fromUtf8(f.caption));
        EXPECT_EQ(m.gespeicherterTyp, f.gespeichert);
        // Saving under a new name decides the button's text before the search does.
        EXPECT_EQ(m.okCaption, f.speichernUnter ? QStringLiteral("&Sichern") : f.typ == 11 ? QStringLiteral("&Suchen") : QStringLiteral("&OK"));
    }
}

TEST(AnpassenListen, BoxesToStoredLists)
{
    // Box i stands for the stored number i + 1, so {false, true, true} gives "(2,3)". All boxes
    // ticked and no box ticked both give an empty list, which means no restriction.
    EXPECT_EQ(StandortListe({true, true, true}), QString());
    EXPECT_EQ(StandortListe({false, true, true}), QStringLiteral("(2,3)"));
    EXPECT_EQ(StandortListe({false, false, false}), QString());
    std::array<bool, 11> art;
    art.fill(true);
    EXPECT_EQ(ArtListe(art), QString());
    art[0] = false; // "Überweisung"
    // A box can stand for several kinds, listed box by box rather than by number. Without the
    // first box the list holds 0 to 33 except 1; 25 and 26 belong to no box and are appended at
    // the end, so that they are not lost from the filter.
    EXPECT_EQ(ArtListe(art), QStringLiteral("(2,10,11,4,21,22,7,8,14,16,17,18,20,23,3,5,6,0,9,15,19,24,27,28,12,13,29,30,31,32,33,25,26)"));
    art.fill(false);
    EXPECT_EQ(ArtListe(art), QString());
    EXPECT_EQ(FreitexttypListe({true, false, true, false}), QStringLiteral("(1,3)"));
    EXPECT_EQ(FreitexttypListe({false, false, false, false}), QString());
    EXPECT_EQ(MwstListe(true, 19), QStringLiteral("(19)"));
    EXPECT_EQ(MwstListe(false, 19), QString());
    // Days, weeks, months and years with a second grouping beyond bookings allow no detail report.
    EXPECT_TRUE(DetailberichtErlaubt(9, 1));
    EXPECT_FALSE(DetailberichtErlaubt(9, 2));
    EXPECT_TRUE(DetailberichtErlaubt(2, 1));
    EXPECT_EQ(ZweiteGruppierungen(3).size(), 2);
    EXPECT_EQ(ZweiteGruppierungen(9).size(), 9);
}

TEST(AnpassenListen, TickingACategoryReachesOneLevelDown)
{
    QList<TKategorieZeile> z{{10, -1, "A", true}, {11, 10, "A1", true}, {12, 11, "A1a", true}, {20, -1, "B", true}};
    // Only the category and its direct children follow the tick. A1a is a grandchild of A and
    // keeps its own.
    KategorieTicken(z, 10, false);
    EXPECT_FALSE(z[0].checked);
    EXPECT_FALSE(z[1].checked);
    EXPECT_TRUE(z[2].checked);
    EXPECT_TRUE(z[3].checked);
}

TEST_F(Anpassen, PayeeAccountAndCategoryListsAllOrNothing)
{
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter) VALUES (1, 'Vermieter')"));
    auto f = Offen(7, 1, -1);
    // Nothing unticked: no restriction.
    f->OkClick();
    EXPECT_TRUE(f->Fertig());
    EXPECT_EQ(Spalte(7, "Empfaenger"), QString());
    EXPECT_EQ(Spalte(7, "Konto"), QString());
    EXPECT_EQ(Spalte(7, "Kategorie1"), QString());

    auto g = Offen(7, 1, -1);
    // The buttons are found by object name, so these names have to stay as they are in the form.
    for (const char* knopf : {"btnEmpfaengerKeine", "btnKontenKeine", "btnKategorie1Keine"})
        g->findChild<QPushButton*>(QString::fromLatin1(knopf))->click();
    g->OkClick();
    // No entry ticked is stored as "()", which matches nothing, unlike the empty text for no
    // restriction.
    EXPECT_EQ(Spalte(7, "Empfaenger"), QStringLiteral("()"));
    EXPECT_EQ(Spalte(7, "Konto"), QStringLiteral("()"));
    EXPECT_EQ(Spalte(7, "Kategorie1"), QStringLiteral("()"));
    EXPECT_EQ(Treffer(7), 0);
}

TEST_F(Anpassen, DefaultsStatesAndBookingKinds)
{
    exec(QStringLiteral("UPDATE Berichte SET Standort='', Art='' WHERE BerichtID=20"));
    auto f = Offen(20, 10, 0);
    // An empty Standort opens with the first box off, so confirming the dialog without touching
    // these boxes writes "(2,3)" and no longer an empty list.
    EXPECT_FALSE(f->cbStandort[0]->isChecked());
    EXPECT_TRUE(f->cbStandort[1]->isChecked() && f->cbStandort[2]->isChecked());
    for (QCheckBox* c : f->cbArt)
        EXPECT_TRUE(c->isChecked());
    f->cbArt[0]->setChecked(false); // "Überweisung"
    f->OkClick();
    EXPECT_EQ(Spalte(20, "Standort"), QStringLiteral("(2,3)"));
    // Kinds 25 and 26 have no box and stay in; kind 1 is out.
    exec(QStringLiteral("UPDATE Buchung SET Art=25 WHERE BuchungID=100"));
    exec(QStringLiteral("UPDATE Buchung SET Art=1 WHERE BuchungID=101"));
    exec(QStringLiteral("UPDATE Berichte SET Zeitraum=0 WHERE BerichtID=20"));
    TBerichtFilter filter;
    B()->BuildFilterSql(20, filter);
    // With Art cleared, the bookings that come back must be those of kind 1. The comparison query
    // repeats the row's other conditions: Standort above 1, no split parts, no accounts of type
    // 601. Were kind 25 lost from the list, the difference would be larger.
    const int mitArt = Treffer(20);
    exec(QStringLiteral("UPDATE Berichte SET Art='' WHERE BerichtID=20"));
    EXPECT_EQ(Treffer(20) - mitArt, scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Art=1 AND Standort>1 AND SplittID=0 AND "
                                                          "KontoID IN (SELECT KontoID FROM KontoIntern WHERE Kontotyp<>601)"))
                                         .toInt());
    EXPECT_GT(mitArt, 0);
}

TEST_F(Anpassen, TimeGroupingWithSecondGroupingDisablesDetailReport)
{
    auto f = Offen(4, 1, -1);
    // First grouping 9 is the month. With second index 1 a detail report is possible; index 3
    // disables the box and also sets it back to 0, so that no earlier choice stays selected.
    f->cbGruppieren->setCurrentIndex(9);
    f->cbUndDann->setCurrentIndex(1);
    f->cbDetail->setCurrentIndex(1);
    EXPECT_TRUE(f->cbDetail->isEnabled());
    f->cbUndDann->setCurrentIndex(3);
    EXPECT_FALSE(f->cbDetail->isEnabled());
    EXPECT_EQ(f->cbDetail->currentIndex(), 0);
    // A new first grouping starts the second one over.
    f->cbGruppieren->setCurrentIndex(2);
    EXPECT_EQ(f->cbUndDann->count(), 2);
    EXPECT_EQ(f->cbUndDann->currentIndex(), 0);
}

TEST_F(Anpassen, FreePeriodWithoutStartShowsFirstOfJanuary)
{
    // Period 11 is the free period, and DatumMin 0 means that no start is stored. The form then
    // proposes 1 January of the current year.
    exec(QStringLiteral("UPDATE Berichte SET Zeitraum=11, DatumMin=0, DatumMax=45000 WHERE BerichtID=7"));
    auto f = Offen(7, 1, -1, 1);
    EXPECT_EQ(f->Seiten->currentIndex(), 1);
    EXPECT_EQ(dateFromDayNumber(f->Werte().von), QDate(dateFromDayNumber(todayDayNumber()).year(), 1, 1));
    EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("dfVon"))->isEnabled());
}

TEST_F(Anpassen, SearchStoresTypeThreeAndViewZero)
{
    // Type 11 opens the search on a row of type 10, with page 9 as its one page. OK is locked
    // until there is a text to look for.
    auto f = Offen(10, 11, 0);
    EXPECT_FALSE(f->btnOk->isEnabled());
    EXPECT_TRUE(f->Seiten->isTabVisible(9));
    EXPECT_FALSE(f->Seiten->isTabVisible(0));
    f->edFreitext->setText(QStringLiteral("Miete"));
    EXPECT_TRUE(f->btnOk->isEnabled());
    f->cbFreitextTyp[0]->setChecked(true);
    f->OkClick();
    EXPECT_TRUE(f->Fertig());
    EXPECT_EQ(Spalte(10, "BerichtTyp"), QStringLiteral("3"));
    EXPECT_EQ(Spalte(10, "Ansicht"), QStringLiteral("0"));
    EXPECT_EQ(Spalte(10, "Freitext"), QStringLiteral("Miete"));
    EXPECT_FALSE(f->FilterText().isEmpty());
}

TEST_F(Anpassen, ResetReturnsAFilterText)
{
    exec(QStringLiteral("UPDATE Berichte SET Konto='(1)' WHERE BerichtID=7"));
    auto f = Offen(7, 1, -1);
    f->ResetClick();
    EXPECT_TRUE(f->Fertig());
    // The reset ends with Rejected although it has written the row, so the result alone does not
    // tell a caller that the row has changed.
    EXPECT_EQ(f->result(), int(QDialog::Rejected));
    EXPECT_FALSE(f->FilterText().isEmpty());
    EXPECT_EQ(Spalte(7, "Konto"), QString());
}

TEST_F(Anpassen, SaveAsNewOwnEvaluationAndARefusal)
{
    auto f = Offen(7, 1, 7);
    ASSERT_TRUE(f->Modus().speichernUnter);
    f->edTitel->clear();
    f->OkClick();
    // Refused: the message shows the report object's text and the dialog stays open.
    EXPECT_FALSE(f->Fertig());
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Ungültiger Berichttitel"));
    const int vorher = scalar(QStringLiteral("SELECT Count(*) FROM Berichte")).toInt();
    f->edTitel->setText(QStringLiteral("Meine Auswertung"));
    f->OkClick();
    EXPECT_TRUE(f->Fertig());
    // One row more: the evaluation is added as a new row, and the view passed to Init is stored
    // with it. The same form serves both attempts, so a refusal must leave it usable.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Berichte")).toInt(), vorher + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Ansicht FROM Berichte WHERE BerichtTitel='Meine Auswertung'")).toInt(), 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Horizontal FROM Berichte WHERE BerichtTitel='Meine Auswertung'")).toInt(), 2);
}

TEST_F(Anpassen, FreeTextFindsTheLiteralTextOnly)
{
    const char* const texte[] = {"O'Brien", "sagt \"hallo\"", "100% sicher", "a_b", "x'; DROP TABLE Buchung; --"};
    int id = 100;
    for (const char* t : texte) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // Quotes in the text need no doubling because both values are bound. id++ runs once per
        // text, which gives bookings 100 to 104 the five texts.
        entities::ExecBound(q.get(), QStringLiteral("UPDATE Buchung SET Verwendungszweck1bis8 = :t WHERE BuchungID = :id"),
                            {entities::BindText(QStringLiteral("t"), QString::fromUtf8(t)), entities::BindInt(QStringLiteral("id"), id++)});
    }
    // Look-alikes the wildcards would find.
    exec(QStringLiteral("UPDATE Buchung SET Verwendungszweck1bis8 = '1000 sicher' WHERE BuchungID = 105"));
    exec(QStringLiteral("UPDATE Buchung SET Verwendungszweck1bis8 = 'axb' WHERE BuchungID = 106"));
    const int buchungen = scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt();
    for (const char* t : {"'", "\"", "%", "_", "'; DROP TABLE Buchung; --"}) {
        SCOPED_TRACE(t);
        auto f = Offen(10, 11, 0);
        f->edFreitext->setText(QString::fromUtf8(t));
        f->cbFreitextTyp[0]->setChecked(true);
        for (int i = 1; i < 4; ++i)
            f->cbFreitextTyp[size_t(i)]->setChecked(false);
        f->OkClick();
        // Period 0 lifts the date limit; it is set after OkClick, which writes the row itself.
        exec(QStringLiteral("UPDATE Berichte SET Zeitraum=0 WHERE BerichtID=10"));
        const QString muster = QString::fromUtf8(t);
        int erwartet = 0;
        // The expected count comes from a plain substring test: the apostrophe is in two of the
        // texts, the percent sign, the underscore and the double quote in one each. Read as a
        // wildcard, the percent sign or the underscore would find any text that is not empty.
        for (const char* x : texte)
            erwartet += QString::fromUtf8(x).contains(muster) ? 1 : 0;
        EXPECT_EQ(Treffer(10), erwartet);
    }
    // An unchanged count shows that the typed statement was searched for as text and not run.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung")).toInt(), buchungen);
}

} // namespace
