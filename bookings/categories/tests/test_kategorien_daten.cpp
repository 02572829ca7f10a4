// The category pages on a real data file: the delete cascade and the save in one transaction, the
// idle sums against a plain GROUP BY, and the pages' moves, sums and cash-flow rows.
#include "bookings/categories/tests/KategorienDatei.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/categories/frmKategorieDetail.h"
#include "bookings/categories/frmKategorien.h"
#include "bookings/categories/uKategorieSummen.h"
#include "bookings/categories/uKategorienLogik.h"
#include "shell/commands/uHistory.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace px;
using namespace px::bookings;
using namespace px::bookings::test;

namespace {

class KategorienDaten : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(datei.Oeffnen());
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    }
    void TearDown() override
    {
        scoped.reset();
        shell::TObjHistory::Instance().Clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList meldungen() const
    {
        QStringList out;
        for (const MsgBoxRequest& r : boxes->requests())
            out << r.text;
        return out;
    }
    KategorienDatei datei;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    std::unique_ptr<ScopedMsgBoxHandler> scoped;
};

const QStringList kTabellen{QStringLiteral("Kategorie"), QStringLiteral("Buchung"), QStringLiteral("Termine"), QStringLiteral("Regeln"),
                            QStringLiteral("KontoIntern"), QStringLiteral("Berichte")};

QMap<QString, QString> Stand()
{
    QMap<QString, QString> out;
    for (const QString& t : kTabellen)
        out.insert(t, Tabelle(t));
    return out;
}

} // namespace

TEST_F(KategorienDaten, DeleteCascadeFailingAtAnyStepLeavesEveryTableAsBefore)
{
    const QMap<QString, QString> vorher = Stand();
    for (const char* schritt : {"Kategorie", "Buchung", "Termine", "Regeln", "KontoIntern", "Berichte"}) {
        SCOPED_TRACE(schritt);
        int gesehen = 0;
        const TLoeschErgebnis r = LoescheKategorie(1, kWohnen, [&](const QString& s) {
            // The second category of the branch fails half-way through its clean-up.
            if (s == QLatin1String(schritt) && ++gesehen == (s == QLatin1String("Kategorie") || s == QLatin1String("Berichte") ? 1 : 2))
                throw std::runtime_error("Platte voll");
        });
        EXPECT_NE(r.rc, 0);
        EXPECT_TRUE(r.rcText.contains(QStringLiteral("Platte voll"))) << r.rcText.toStdString();
        const QMap<QString, QString> nachher = Stand();
        for (const QString& t : kTabellen)
            EXPECT_EQ(nachher.value(t), vorher.value(t)) << t.toStdString();
    }
}

TEST_F(KategorienDaten, DeleteCascadeClearsTheWholeBranchEverywhere)
{
    const TLoeschErgebnis r = LoescheKategorie(1, kWohnen);
    ASSERT_EQ(r.rc, 0) << r.rcText.toStdString();
    EXPECT_EQ(r.ids, (std::vector<int>{kWohnen, kMiete, kNebenkosten}));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE KategorieID IN (9000, 9001, 9002)")).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE KategorieID IN (9010, 9011)")).toInt(), 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KategorieID1 IN (9000, 9001, 9002)")).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KategorieID1 = 0 AND Kategorie1 = 'Keine'")).toInt(), 5);
    EXPECT_EQ(Wert(QStringLiteral("SELECT KategorieID1 || '/' || Kategorie1 FROM Termine WHERE TerminID = 9000")).toString(), QStringLiteral("0/"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Regeln WHERE RegelID = 9000")).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT ZinskategorieID || '/' || TilgungskategorieID FROM KontoIntern WHERE KontoID = 1")).toString(),
              QStringLiteral("0/0"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Kategorie1 FROM Berichte WHERE BerichtID = 9000")).toString(), QStringLiteral("(9011)"));
}

TEST_F(KategorienDaten, AFailedSaveRenamesNothing)
{
    // A booking and a payment carry a category the table no longer has: the edit fails with -2.
    Sql(QStringLiteral("UPDATE Buchung SET KategorieID1 = 9999, Kategorie1 = 'Alt' WHERE BuchungID = 1"));
    Sql(QStringLiteral("UPDATE Termine SET KategorieID1 = 9999, Kategorie1 = 'Alt' WHERE TerminID = 9000"));
    TKategorieDaten d;
    d.id = 9999;
    d.name = QStringLiteral("Neu");
    const TSpeichernErgebnis r = SpeichereKategorie(d, true);
    EXPECT_EQ(r.rc, -2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Kategorie1 FROM Buchung WHERE BuchungID = 1")).toString(), QStringLiteral("Alt"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Kategorie1 FROM Termine WHERE TerminID = 9000")).toString(), QStringLiteral("Alt"));

    d.id = kMiete;
    d.name = QStringLiteral("Kaltmiete");
    d.mwst = 7;
    ASSERT_EQ(SpeichereKategorie(d, true).rc, 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KategorieID1 = 9001 AND Kategorie1 = 'Kaltmiete'")).toInt(), 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = 9001")).toString(), QStringLiteral("Kaltmiete"));
    EXPECT_DOUBLE_EQ(Wert(QStringLiteral("SELECT MwstSatz FROM Kategorie WHERE KategorieID = 9001")).toDouble(), 7.0);
}

TEST_F(KategorienDaten, IdleRunGivesTheGroupBySumsAndStopsWhenTheDatabaseGoes)
{
    const QList<int> ids{kWohnen, kMiete, kNebenkosten, kFreizeit, kUrlaub};
    for (int ziel : {15, 1}) {
        SCOPED_TRACE(ziel);
        TKategorieSummenLauf lauf(GlobalDatabase, 1, ids, ziel);
        QHash<int, TSollHaben> summen;
        int turns = 0;
        while (lauf.Schritt([&](int id, const TSollHaben& s) { summen.insert(id, s); }))
            ASSERT_LT(++turns, 1000);
        ASSERT_EQ(summen.size(), ids.size());
        for (int id : ids) {
            SCOPED_TRACE(id);
            const qlonglong soll = Wert(QStringLiteral("SELECT Sum(Round(BetragEUR*100)) FROM Buchung WHERE KategorieID1 = %1 AND BetragEUR < 0 "
                                                       "AND Standort > 1")
                                            .arg(id))
                                       .toLongLong();
            const qlonglong haben = Wert(QStringLiteral("SELECT Sum(Round(BetragEUR*100)) FROM Buchung WHERE KategorieID1 = %1 AND BetragEUR > 0 "
                                                        "AND Standort > 1")
                                             .arg(id))
                                        .toLongLong();
            EXPECT_EQ(summen.value(id).sollCent, soll);
            EXPECT_EQ(summen.value(id).habenCent, haben);
        }
    }
    TKategorieSummenLauf lauf(GlobalDatabase, 1, ids);
    int andere = 0;
    lauf.AktuelleDatenbank = [&]() -> TVXDatabase* { return andere ? nullptr : GlobalDatabase; };
    EXPECT_TRUE(lauf.Schritt({}));
    andere = 1;
    int abgegeben = 0;
    EXPECT_FALSE(lauf.Schritt([&](int, const TSollHaben&) { ++abgegeben; }));
    EXPECT_FALSE(lauf.Schritt([&](int, const TSollHaben&) { ++abgegeben; }));
    EXPECT_EQ(abgegeben, 0);
}

namespace {

// The page docked into a host as the program's page history does it.
class KategorienSeite : public KategorienDaten {
protected:
    void SetUp() override
    {
        KategorienDaten::SetUp();
        host.setLayout(new QVBoxLayout);
        host.resize(900, 600);
        shell::TObjHistory::Instance().SetHost(&host);
        host.show();
        frmKategorien::generateForm();
        frmKategorien::showForm(1);
        seite = FormKategorien();
        ASSERT_NE(seite, nullptr);
    }
    void TearDown() override
    {
        KategorienDaten::TearDown();
        shell::TObjHistory::Instance().SetHost(nullptr);
    }
    qlonglong Cent(int id, int spalte)
    {
        QStandardItem* name = seite->ItemVon(id);
        QStandardItem* p = name->parent();
        QStandardItem* z = p ? p->child(name->row(), spalte) : seite->MDKategorien->item(name->row(), spalte);
        return z->data(Qt::UserRole + 3).toLongLong();
    }
    QWidget host;
    TFormKategorien* seite = nullptr;
};

} // namespace

TEST_F(KategorienSeite, SumsFillOnIdleAndAddUpTheBranches)
{
    EXPECT_FALSE(seite->SummenSichtbar());
    EXPECT_FALSE(seite->IdleTurn()) << "no sum column shown, nothing computed";
    seite->SetSpalteSichtbar(KatSpalte::Summe, true);
    int turns = 0;
    while (seite->IdleTurn())
        ASSERT_LT(++turns, 1000);
    EXPECT_EQ(seite->SummenStatus(), 1);
    EXPECT_EQ(Cent(kMiete, KatSpalte::Summe), -100000);
    EXPECT_EQ(Cent(kNebenkosten, KatSpalte::Soll), 8050);
    EXPECT_EQ(Cent(kNebenkosten, KatSpalte::Haben), 2025);
    EXPECT_EQ(Cent(kUrlaub, KatSpalte::Summe), -123450) << "Standort 1 does not count";
    seite->AufSum();
    EXPECT_TRUE(seite->Kopf().endsWith(QStringLiteral(" (Zweige aufsummiert)")));
    EXPECT_EQ(Cent(kWohnen, KatSpalte::Summe), -10000 - 100000 - 8050 + 2025);
    EXPECT_EQ(Cent(kFreizeit, KatSpalte::Summe), -123450);
    // Names are shown as typed, never as markup.
    EXPECT_EQ(seite->ItemVon(kNebenkosten)->text(), QStringLiteral("Nebenkosten <b>&"));
}

TEST_F(KategorienSeite, ClosingThePageMidRunStopsTheIdleSums)
{
    seite->SetSpalteSichtbar(KatSpalte::Summe, true);
    EXPECT_TRUE(seite->IdleTurn());
    EXPECT_TRUE(seite->IdleTurn());
    QPointer<TFormKategorien> weg(seite);
    shell::TObjHistory::Instance().Clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(weg.isNull());
    // Idle turns still queued find no page to write into.
    QCoreApplication::processEvents();
    EXPECT_EQ(FormKategorien(), nullptr);
}

TEST_F(KategorienSeite, MovesIntoALoopAreRefusedOthersAreStored)
{
    EXPECT_FALSE(seite->VerschiebeKategorie(kWohnen, kNebenkosten));
    EXPECT_FALSE(seite->VerschiebeKategorie(kMiete, kMiete));
    EXPECT_EQ(Wert(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID = 9000")).toInt(), -1);
    EXPECT_EQ(meldungen().size(), 2);
    EXPECT_TRUE(seite->VerschiebeKategorie(kNebenkosten, kFreizeit));
    EXPECT_EQ(Wert(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID = 9002")).toInt(), kFreizeit);
    EXPECT_EQ(seite->ItemVon(kNebenkosten)->parent(), seite->ItemVon(kFreizeit));
    // "Lebensbereich" makes it a life area.
    ASSERT_TRUE(seite->SetzeAktuelle(kNebenkosten));
    seite->Lebensbereich();
    EXPECT_EQ(Wert(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID = 9002")).toInt(), -1);
}

TEST_F(KategorienSeite, TreeTwoUsesRow24AndHidesTheAssignmentColumns)
{
    EXPECT_EQ(seite->SpaltenCaption(KatSpalte::Steuer), QStringLiteral("Steuer"));
    EXPECT_TRUE(seite->SpalteSichtbar(KatSpalte::Steuer));
    seite->OnAnchor(QStringLiteral("m_Baum2"));
    EXPECT_EQ(seite->BaumNr(), 2);
    EXPECT_EQ(seite->SpaltenCaption(KatSpalte::Steuer), QStringLiteral("_Steuer"));
    EXPECT_FALSE(seite->SpalteSichtbar(KatSpalte::Steuer));
    EXPECT_TRUE(seite->Kopf().startsWith(QStringLiteral("Kategorie - ")));
    // Tree 1's layout was stored in row 23 on the way.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Felder FROM Berichte WHERE BerichtID = 23")).toString(), QStringLiteral("(0,1,5)"));
}

TEST_F(KategorienSeite, CashFlowViewByYearsAndVerwendete)
{
    seite->OnAnchor(QStringLiteral("m_AlleJahre"));
    ASSERT_TRUE(seite->IsCashFlow());
    EXPECT_EQ(seite->Param(), -1);
    EXPECT_TRUE(seite->Kopf().endsWith(QStringLiteral(" (Alle Jahre)")));
    QStandardItemModel* m = seite->MDKategorieCashFlow;
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("2005"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("2006"));
    const QModelIndexList wohnen = m->match(m->index(0, 0), Qt::UserRole + 1, kWohnen, 1, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(wohnen.size(), 1);
    EXPECT_EQ(wohnen.first().siblingAtColumn(1).data(Qt::UserRole + 3).toLongLong(), -60000);
    EXPECT_EQ(wohnen.first().siblingAtColumn(2).data(Qt::UserRole + 3).toLongLong(), -50000 - 8050 + 2025);
    EXPECT_TRUE(wohnen.first().data(Qt::FontRole).value<QFont>().bold());
    const QModelIndexList urlaub = m->match(m->index(0, 0), Qt::UserRole + 1, kUrlaub, 1, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(urlaub.size(), 1);
    EXPECT_EQ(urlaub.first().siblingAtColumn(2).data().toString(), QStringLiteral("-1.234,50"));
    EXPECT_EQ(urlaub.first().siblingAtColumn(2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

    // A category without bookings goes with "Verwendete".
    Sql(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename) VALUES (9020, -1, 1, 'Leer')"));
    seite->ShowPage(-1);
    EXPECT_EQ(m->match(m->index(0, 0), Qt::UserRole + 1, 9020, 1, Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    seite->EntferneNull();
    EXPECT_EQ(m->match(m->index(0, 0), Qt::UserRole + 1, 9020, 1, Qt::MatchExactly | Qt::MatchRecursive).size(), 0);
    EXPECT_EQ(m->match(m->index(0, 0), Qt::UserRole + 1, kNebenkosten, 1, Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
}

TEST_F(KategorienSeite, DetailsPageChartAndRename)
{
    seite->SetzeAktuelle(kMiete);
    seite->Bearbeiten();
    TFormKategorieDetail* d = FormKategorieDetail();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->KategorieID(), kMiete);
    EXPECT_EQ(d->Balken(), 2);
    EXPECT_DOUBLE_EQ(d->AchseMin(), -550);
    EXPECT_DOUBLE_EQ(d->AchseMax(), 0);
    EXPECT_FALSE(d->btnUebernehmen->isEnabled());

    // "keine" is refused and leaves nothing to save.
    d->EditBezeichnung->setFocus();
    d->NameEintritt();
    d->EditBezeichnung->setText(QStringLiteral("kEINE"));
    d->NameVerlassen();
    EXPECT_EQ(d->EditBezeichnung->text(), QStringLiteral("Miete"));
    EXPECT_FALSE(d->Umbenennen());

    d->NameEintritt();
    d->EditBezeichnung->setText(QStringLiteral("  Warmmiete "));
    d->NameVerlassen();
    EXPECT_TRUE(d->Umbenennen());
    EXPECT_TRUE(d->btnUebernehmen->isEnabled());
    QTest::mouseClick(d->btnUebernehmen, Qt::LeftButton);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = 9001")).toString(), QStringLiteral("Warmmiete"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Kategorie1 = 'Warmmiete'")).toInt(), 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Kategorie1 FROM Termine WHERE TerminID = 9000")).toString(), QStringLiteral("Warmmiete"));
    EXPECT_FALSE(d->Umbenennen());

    // A category that does not exist: no bookings, no chart data, no message.
    const int vorher = meldungen().size();
    d->ShowPage(123456);
    EXPECT_FALSE(d->Gefunden());
    EXPECT_EQ(d->Balken(), 0);
    EXPECT_EQ(meldungen().size(), vorher);
}
