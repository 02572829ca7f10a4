// The page editing pattern on a small page over the further deductions block: typing compares at
// once, leaving stores the own amount, items add to the shown amount, and the block is compared
// field by field in cents.
#include "taxview/ui/uSteuerKern.h"
#include "taxview/ui/uSteuerSeite.h"
#include "testsupport/TestHome.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace px;
using namespace px::taxview;

namespace {

class TTestSeite : public TSteuerBlockSeite<TSteuerWeitereAbzuege, &TSteuerfall::weitereabzuege> {
public:
    explicit TTestSeite(QWidget* parent) : TSteuerBlockSeite(parent, frmt_abzuege, QStringLiteral("Test"), true)
    {
        voraus = AddBetragFeld(&Kopie.vorauszahlungen.value, 603, 1);
        andere = AddBetragFeld(&Kopie.andereabzuege.value, 602, 1);
        Inhalt->addWidget(voraus);
        Inhalt->addWidget(andere);
    }
    QLineEdit* voraus = nullptr;
    QLineEdit* andere = nullptr;
};

TEST(SteuerSeite, GleichInCent)
{
    TSteuerWeitereAbzuege a, b;
    b.vorauszahlungen.value = -0.0;
    EXPECT_TRUE(GleichInCent(a, b));
    b.vorauszahlungen.value = 0.004;
    EXPECT_TRUE(GleichInCent(a, b));
    b.vorauszahlungen.value = 0.01;
    EXPECT_FALSE(GleichInCent(a, b));
    TSteuerGrunddaten g1, g2;
    g2.kinderunter18 = 15;
    EXPECT_FALSE(GleichInCent(g1, g2));
    EXPECT_EQ(BetragAusText(QString()), 0.0);
    EXPECT_EQ(BetragAusText(QStringLiteral("1.234,50")), 1234.5);
}

struct SteuerSeiteFix : ::testing::Test {
    test::TempHome home;
    std::unique_ptr<TSteuerKern> kern;
    std::unique_ptr<QWidget> fenster;
    TTestSeite* seite = nullptr;

    void SetUp() override
    {
        TSteuerStart s;
        s.ohneFenster = true;
        kern = std::make_unique<TSteuerKern>(s);
        kern->fall.weitereabzuege.vorauszahlungen.value = 100;
        TSteuerItem item;
        item.dbid = 7;
        item.kategorieid = 603;
        item.steuerrelevanz = 1;
        item.betrag = 50;
        item.buchungstag = double(QDate(1899, 12, 30).daysTo(QDate(kern->jahr, 3, 1)));
        kern->items.append(item);
        fenster = std::make_unique<QWidget>();
        seite = new TTestSeite(fenster.get());
        seite->Kern = kern.get();
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        seite->LoadFrame();
    }
};

TEST_F(SteuerSeiteFix, TippenVergleichtSofort)
{
    EXPECT_FALSE(seite->IsModified());
    // Own amount plus the taxpayer's items of the category, shown while the field has no focus.
    EXPECT_TRUE(seite->voraus->hasFocus());
    seite->andere->setFocus();
    EXPECT_EQ(seite->voraus->text(), QStringLiteral("150,00 €"));
    EXPECT_FALSE(seite->IsModified());
    seite->voraus->setFocus();
    EXPECT_EQ(seite->voraus->text(), QStringLiteral("100,00"));
    seite->voraus->selectAll();
    QTest::keyClicks(seite->voraus, QStringLiteral("120"));
    EXPECT_TRUE(seite->IsModified());
    // The old value typed back restores the state before typing.
    seite->voraus->selectAll();
    QTest::keyClicks(seite->voraus, QStringLiteral("100"));
    EXPECT_FALSE(seite->IsModified());
    // Cleared and left: stores 0.
    seite->voraus->clear();
    seite->andere->setFocus();
    EXPECT_EQ(seite->Kopie.vorauszahlungen.value, 0.0);
    EXPECT_TRUE(seite->IsModified());
    EXPECT_EQ(seite->voraus->text(), QStringLiteral("50,00 €"));
    EXPECT_EQ(kern->fall.weitereabzuege.vorauszahlungen.value, 100.0);
    EXPECT_TRUE(seite->ApplyFrame());
    EXPECT_EQ(kern->fall.weitereabzuege.vorauszahlungen.value, 0.0);
    EXPECT_FALSE(seite->IsModified());
}

TEST_F(SteuerSeiteFix, ItemDialogMitOkAendert)
{
    seite->NachItemDialog(false);
    EXPECT_FALSE(seite->IsModified());
    // Accepting the item list enables "Übernehmen" even when no item changed.
    seite->NachItemDialog(true);
    EXPECT_TRUE(seite->IsModified());
    seite->andere->setFocus();
    seite->SeitenItems[0].betrag = 70;
    seite->Anzeigen();
    EXPECT_EQ(seite->voraus->text(), QStringLiteral("170,00 €"));
    seite->ApplyFrame();
    EXPECT_EQ(kern->items[0].betrag, 70.0);
}

} // namespace
