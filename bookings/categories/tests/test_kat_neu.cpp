// The new-category dialog: its page flow as a table, the request it sends, and the dialog run on
// the test database.
#include "bookings/categories/frmKat_Neu.h"

#include "../../../shell/dialogs/tests/DialogDriver.h"
#include "bookings/categories/uKategorieBaum.h"
#include "shell/commands/uHilfe.h"
#include "testsupport/TestDb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace px;
using namespace px::bookings;
using namespace px::test;
using px::shell::test::OnModal;
namespace db = px::test::testdb;

namespace {

// "3 wZF": page 3, Weiter off, Zurück and Fertigstellen on.
std::string Zustand(const TKatNeuAblauf& a)
{
    std::string s = std::to_string(a.Seite()) + ' ';
    s += a.WeiterAn() ? 'W' : 'w';
    s += a.ZurueckAn() ? 'Z' : 'z';
    s += a.FertigAn() ? 'F' : 'f';
    return s;
}

struct Schritt {
    char aktion; // '>' Weiter, '<' Zurück, 'K' kind category, 'L' kind life area
    const char* danach;
};

struct Fall {
    const char* name;
    int baum;
    bool alsKategorie;
    const char* bezeichnung;
    const char* start;
    std::vector<Schritt> schritte;
};

} // namespace

TEST(KatNeuAblauf, NavigationTable)
{
    const Fall faelle[] = {
        {"tree 1 category walks all four pages and back", 1, true, "Hamster", "1 Wzf",
         {{'>', "2 WZF"}, {'>', "3 WZF"}, {'>', "4 wZF"}, {'>', "4 wZF"}, {'<', "3 WZF"}, {'<', "2 WZF"}, {'<', "1 Wzf"}}},
        {"tree 1 life area skips the parent page", 1, false, "Haus", "1 WzF", {{'>', "3 WZF"}, {'>', "4 wZF"}, {'<', "3 WZF"}, {'<', "1 WzF"}}},
        {"tree 1 kind switched on page 1", 1, true, "Haus", "1 Wzf", {{'L', "1 WzF"}, {'K', "1 Wzf"}, {'>', "2 WZF"}}},
        {"tree 3 category ends on page 2", 3, true, "Dach", "1 Wzf", {{'>', "2 wZF"}, {'>', "2 wZF"}, {'<', "1 Wzf"}}},
        {"tree 3 life area stays on page 1", 3, false, "Dach", "1 wzF", {{'>', "1 wZF"}}},
        {"tree 4 kind switched on page 1", 4, true, "Dach", "1 Wzf", {{'L', "1 wzF"}, {'K', "1 Wzf"}}},
        {"empty name allows nothing", 3, true, "", "1 wzf", {{'L', "1 wzf"}}},
        {"Keine is refused as category", 1, true, "keine", "1 wzf", {}},
        {"Keine is refused as life area", 1, true, "KEINE", "1 wzf", {{'L', "1 wzf"}}},
        {"Keine is refused in another tree", 5, false, " Keine ", "1 wzf", {{'K', "1 wzf"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TKatNeuAblauf a;
        a.Init(f.baum, f.alsKategorie, QString::fromUtf8(f.bezeichnung), 130);
        EXPECT_EQ(Zustand(a), f.start);
        for (const Schritt& s : f.schritte) {
            switch (s.aktion) {
            case '>': a.Weiter(); break;
            case '<': a.Zurueck(); break;
            case 'K': a.KategorieGewaehlt(); break;
            case 'L': a.LebensbereichGewaehlt(); break;
            }
            EXPECT_EQ(Zustand(a), s.danach) << "after " << s.aktion;
        }
    }
}

TEST(KatNeuAblauf, TypingTheName)
{
    TKatNeuAblauf a;
    a.Init(1, false, QString(), 0);
    EXPECT_EQ(a.NameGeaendert(QStringLiteral("  Garten ")), QStringLiteral("Garten "));
    EXPECT_EQ(a.Daten().name, QStringLiteral("Garten"));
    EXPECT_EQ(Zustand(a), "1 WzF");
    a.NameGeaendert(QStringLiteral("kEiNe"));
    EXPECT_EQ(Zustand(a), "1 wzf");
    a.NameGeaendert(QString());
    EXPECT_EQ(Zustand(a), "1 wzf");
}

TEST(KatNeuAblauf, RequestSent)
{
    struct Erwartet {
        int sortier, baum, zuordnung[4];
        double mwst;
    };
    auto pruefe = [](const TKatNeuAblauf& a, const Erwartet& e) {
        const tKeyValueBearbeitung r = a.Anfrage();
        EXPECT_EQ(r.GetString(QStringLiteral("Aktion")), QStringLiteral("New"));
        EXPECT_EQ(r.GetInteger(QStringLiteral("SortierID")), e.sortier);
        EXPECT_EQ(r.GetInteger(QStringLiteral("BaumID")), e.baum);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(r.GetInteger(QStringLiteral("KategorieIDBaum%1").arg(i + 2)), e.zuordnung[i]) << "tree " << i + 2;
        EXPECT_DOUBLE_EQ(r.GetFloat(QStringLiteral("MwstSatz"), -1), e.mwst);
        EXPECT_DOUBLE_EQ(r.GetFloat(QStringLiteral("Budget"), -1), 0);
        EXPECT_EQ(r.GetInteger(QStringLiteral("ZeitraumMonat")), 1);
    };
    {
        SCOPED_TRACE("a life area of tree 1 carries assignments and a VAT rate, at the top level");
        TKatNeuAblauf a;
        a.Init(1, false, QStringLiteral("Urlaub"), 130);
        a.Weiter();
        a.ZuordnungGewaehlt(2, 421);
        a.ZuordnungGewaehlt(4, db::Fluege);
        a.Weiter();
        a.MwstGesetzt(19);
        pruefe(a, {-1, 1, {421, 0, db::Fluege, 0}, 19});
    }
    {
        SCOPED_TRACE("the parent follows the node only while page 2 is shown");
        TKatNeuAblauf a;
        a.Init(1, true, QStringLiteral("Katze"), 100);
        a.KnotenGewaehlt(120);
        a.Weiter();
        a.KnotenGewaehlt(db::Haustiere);
        a.Weiter();
        a.KnotenGewaehlt(999);
        pruefe(a, {db::Haustiere, 1, {0, 0, 0, 0}, 0});
    }
    {
        SCOPED_TRACE("tree 3 sends no assignments and no VAT rate");
        TKatNeuAblauf a;
        a.Init(3, true, QStringLiteral("Dach"), db::Hausbau);
        a.Weiter();
        a.KnotenGewaehlt(db::Gaerten);
        a.ZuordnungGewaehlt(2, 421);
        a.MwstGesetzt(7);
        pruefe(a, {db::Gaerten, 3, {0, 0, 0, 0}, 0});
    }
    {
        SCOPED_TRACE("an empty tree gives the parent 0, sent as -1");
        TKatNeuAblauf a;
        a.Init(5, true, QStringLiteral("Neu"), 0);
        a.Weiter();
        a.KnotenGewaehlt(0);
        pruefe(a, {-1, 5, {0, 0, 0, 0}, 0});
    }
}

using KatNeuDialog = TestDbFixture;

TEST_F(KatNeuDialog, CreatesACategoryWithItsParentAndAssignment)
{
    bool listeBleibt = false;
    OnModal<TFormKat_Neu>([&](TFormKat_Neu* d) {
        QTest::keyClicks(d->EditBezeichnung, QStringLiteral("  Hamster"));
        EXPECT_EQ(d->EditBezeichnung->text(), QStringLiteral("Hamster"));
        QTest::mouseClick(d->btnWeiter, Qt::LeftButton);
        EXPECT_EQ(d->pages->currentIndex(), 1);
        d->DBTreeList->setCurrentItem(FindeKategorie(d->DBTreeList, db::Haustiere));
        QTest::mouseClick(d->btnWeiter, Qt::LeftButton);
        EXPECT_EQ(d->pages->currentIndex(), 2);
        d->RBBaum[1]->click(); // tree 3
        d->DBLookupTreeView->setCurrentItem(FindeKategorie(d->DBLookupTreeView, db::Gaerten));
        listeBleibt = d->RBBaum[1]->isChecked() && FindeKategorie(d->DBLookupTreeView, db::Aussenanlage) != nullptr;
        QTest::mouseClick(d->btnFertigstellen, Qt::LeftButton);
    });
    const int id = ExecKatNeu(1, true, 0, QString());
    ASSERT_GT(id, 0);
    EXPECT_TRUE(listeBleibt);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = %1").arg(id)).toString(), QStringLiteral("Hamster"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID = %1").arg(id)).toInt(), db::Haustiere);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KategorieIDBaum3 FROM Kategorie WHERE KategorieID = %1").arg(id)).toInt(), db::Gaerten);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BaumID FROM Kategorie WHERE KategorieID = %1").arg(id)).toInt(), 1);
}

TEST_F(KatNeuDialog, LifeAreaOfAnotherTreeAndCancel)
{
    const int vorher = scalar(QStringLiteral("SELECT Count(*) FROM Kategorie")).toInt();
    OnModal<TFormKat_Neu>([](TFormKat_Neu* d) { QTest::mouseClick(d->btnAbbrechen, Qt::LeftButton); });
    EXPECT_EQ(ExecKatNeu(1, true, 0, QStringLiteral("Hamster")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Kategorie")).toInt(), vorher);

    // The details page asks for a life area with parent 0: it lands at the top of tree 4.
    OnModal<TFormKat_Neu>([](TFormKat_Neu* d) {
        EXPECT_TRUE(d->RBLebensbereich->isChecked());
        // Asked for a life area: its header from the start, in bold over the indented subtitle.
        EXPECT_TRUE(d->HTMLHeader->text().startsWith(QStringLiteral("<b>")) && d->HTMLHeader->text().contains(QStringLiteral("Lebensbereich anlegen")))
            << d->HTMLHeader->text().toStdString();
        EXPECT_TRUE(d->HTMLHeader->text().contains(QStringLiteral("Anlegen eines neuen Lebensbereichs")));
        EXPECT_FALSE(d->btnFertigstellen->isEnabled());
        QTest::keyClicks(d->EditBezeichnung, QStringLiteral("Fernreisen"));
        EXPECT_FALSE(d->btnWeiter->isEnabled());
        QTest::mouseClick(d->btnFertigstellen, Qt::LeftButton);
    });
    const int id = ExecKatNeu(4, false, 0, QString());
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID = %1").arg(id)).toInt(), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BaumID FROM Kategorie WHERE KategorieID = %1").arg(id)).toInt(), 4);
}

TEST(KategorieDialogHilfe, EachDialogFindsItsOwnPage)
{
    for (const char* form : {"FormKat_Neu", "FormKategorienAuswahl", "FormBaumDetails"}) {
        const QString seite = shell::HilfeSeite(QString(), QString::fromLatin1(form));
        EXPECT_TRUE(seite.endsWith(QStringLiteral("hilfe_%1.htm").arg(QLatin1String(form)))) << seite.toStdString();
    }
}
