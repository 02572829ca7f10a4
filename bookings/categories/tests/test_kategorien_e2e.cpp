// The categories pages end to end on the sample database, on the program's own wiring: opened from
// the main window's bar button, driven through the work area, the tree and the details page.
#include "../../../shell/dialogs/tests/DialogDriver.h"
#include "testsupport/Lesbarkeit.h"

#include "../../tests/ProgrammAmBeispiel.h"
#include "app/CompositionRoot.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/categories/frmKategorieDetail.h"
#include "bookings/categories/frmKat_Neu.h"
#include "bookings/categories/frmKategorien.h"
#include "data/database/uDzoDatabase.h"
#include "platform/Clock.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/MenuWalk.h"
#include "testsupport/NestedDialogs.h"

#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTextBrowser>
#include <QTest>
#include <QToolButton>

using namespace px;
using namespace px::bookings;
using namespace px::shell;

namespace {

using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

struct Kat {
    int id, parent;
};

std::vector<Kat> Baum1()
{
    std::vector<Kat> out;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT KategorieID, SortierID FROM Kategorie WHERE BaumID = 1 ORDER BY KategorieID"));
    q->Open();
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
        out.push_back({q->GetDataSet()->FieldAt(r, 0).AsInteger(), q->GetDataSet()->FieldAt(r, 1).AsInteger()});
    return out;
}

// The category and everything below it.
QStringList Zweig(const std::vector<Kat>& kats, int id)
{
    QStringList out{QString::number(id)};
    for (const Kat& k : kats)
        if (k.parent == id && k.id != id)
            out << Zweig(kats, k.id);
    return out;
}

qlonglong SqlSumme(const std::vector<Kat>& kats, int id, const QString& extra = QString())
{
    return Wert(QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE Standort > 1 AND KategorieID1 IN (%1)%2")
                    .arg(Zweig(kats, id).join(QLatin1Char(',')), extra))
        .toLongLong();
}

// The end of a drag of the tree's current row onto the row of the target, at the target's place.
void Ziehe(TKategorienBaum* baum, const QModelIndex& von, const QModelIndex& auf)
{
    baum->setCurrentIndex(von);
    baum->scrollTo(auf);
    baum->Absetzen(baum->visualRect(auf).center());
}

// The field chooser with the sum column ticked, taken.
void SummeAnkreuzen(QDialog* d)
{
    auto* liste = d->findChild<QListWidget*>(QStringLiteral("ListBoxAnzeigen"));
    ASSERT_NE(liste, nullptr);
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text().startsWith(QStringLiteral("Summe")))
            liste->item(i)->setCheckState(Qt::Checked);
    d->accept();
}

class KategorienE2E : public px::bookings::e2e::ProgrammAmBeispiel {};

} // namespace

TEST_F(KategorienE2E, KategorienFromTheMainWindowMovesSumsAndCashFlow)
{
    QToolButton* knopf = w->BarButton(QStringLiteral("btnKategorien"));
    ASSERT_NE(knopf, nullptr);
    // The bar button's command through the main window's dispatcher, as its click sends it.
    EXPECT_TRUE(UeberMenue(QStringLiteral("btnKategorien")));
    TFormKategorien* seite = FormKategorien();
    ASSERT_NE(seite, nullptr) << "the bar button opens the page";
    EXPECT_EQ(TObjHistory::Instance().PageName(), QStringLiteral("Kategorien"));
    EXPECT_EQ(seite->BaumNr(), 1);
    EXPECT_TRUE(seite->FormPanel->isVisible());

    // "Neu": a life area, then a category below it, through the new-category dialog.
    shell::test::OnModal<TFormKat_Neu>([](TFormKat_Neu* d) {
        d->EditBezeichnung->clear();
        QTest::keyClicks(d->EditBezeichnung, QStringLiteral("Haustiere & <Zoo>"));
        // The header names what the dialog creates and follows the kind chosen.
        EXPECT_TRUE(d->HTMLHeader->text().contains(QStringLiteral("Kategorie anlegen"))) << d->HTMLHeader->text().toStdString();
        EXPECT_TRUE(d->HTMLHeader->text().contains(QStringLiteral("Anlegen einer neuen Kategorie")));
        QTest::mouseClick(d->RBLebensbereich, Qt::LeftButton);
        EXPECT_TRUE(d->HTMLHeader->text().contains(QStringLiteral("Lebensbereich anlegen"))) << d->HTMLHeader->text().toStdString();
        EXPECT_TRUE(d->HTMLHeader->text().contains(QStringLiteral("Anlegen eines neuen Lebensbereichs")));
        QTest::mouseClick(d->btnFertigstellen, Qt::LeftButton);
    });
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("m_NeueKategorie"));
    const int bereich = Wert(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE Kategoriename = 'Haustiere & <Zoo>'")).toInt();
    ASSERT_GT(bereich, 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID = %1").arg(bereich)).toInt(), -1);
    ASSERT_NE(seite->ItemVon(bereich), nullptr);
    EXPECT_EQ(seite->AktuelleID(), bereich);
    EXPECT_EQ(seite->ItemVon(bereich)->text(), QStringLiteral("Haustiere & <Zoo>"));
    shell::test::OnModal<TFormKat_Neu>([](TFormKat_Neu* d) {
        d->EditBezeichnung->clear();
        QTest::keyClicks(d->EditBezeichnung, QStringLiteral("Futter"));
        QTest::mouseClick(d->btnWeiter, Qt::LeftButton);
        QTest::mouseClick(d->btnWeiter, Qt::LeftButton);
        QTest::mouseClick(d->btnFertigstellen, Qt::LeftButton);
    });
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("m_NeueKategorie"));
    const int futter = Wert(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE Kategoriename = 'Futter'")).toInt();
    ASSERT_GT(futter, 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID = %1").arg(futter)).toInt(), bereich)
        << "the focused life area is the preset parent";
    ASSERT_NE(seite->ItemVon(futter), nullptr);
    EXPECT_EQ(seite->ItemVon(futter)->parent(), seite->ItemVon(bereich));

    // Two life areas with categories below them.
    std::vector<Kat> kats = Baum1();
    int bereichA = -1, bereichB = -1, kind = -1;
    for (const Kat& a : kats) {
        if (a.parent != -1)
            continue;
        for (const Kat& k : kats)
            if (k.parent == a.id && bereichA < 0) {
                bereichA = a.id;
                kind = k.id;
            }
        if (a.id != bereichA && bereichB < 0 && bereichA >= 0)
            bereichB = a.id;
    }
    ASSERT_GT(kind, 0);
    ASSERT_GT(bereichB, 0);

    // A drag onto another life area moves the category there.
    QStandardItemModel* m = seite->MDKategorien;
    ASSERT_TRUE(seite->DBTreeListKategorien->dragEnabled()) << "the standard tree is not fixed";
    Ziehe(seite->DBTreeListKategorien, seite->ItemVon(kind)->index(), seite->ItemVon(bereichB)->index());
    EXPECT_EQ(Wert(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID = %1").arg(kind)).toInt(), bereichB);
    EXPECT_EQ(seite->ItemVon(kind)->parent(), seite->ItemVon(bereichB));
    // Dragging the life area onto its own category is refused and changes nothing.
    const int vorher = int(boxes->requests().size());
    Ziehe(seite->DBTreeListKategorien, seite->ItemVon(bereichB)->index(), seite->ItemVon(kind)->index());
    EXPECT_EQ(Wert(QStringLiteral("SELECT SortierID FROM Kategorie WHERE KategorieID = %1").arg(bereichB)).toInt(), -1);
    EXPECT_EQ(int(boxes->requests().size()), vorher + 1);
    kats = Baum1();

    // The sum column chosen through "Felder auswählen", then filled on idle.
    shell::test::OnModal(SummeAnkreuzen);
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("m_Ansicht"));
    ASSERT_TRUE(seite->SpalteSichtbar(KatSpalte::Summe));
    for (int i = 0; i < 5000 && seite->SummenStatus() != 1; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(seite->SummenStatus(), 1);
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("m_AufSum"));
    int bereiche = 0;
    for (const Kat& a : kats) {
        if (a.parent != -1)
            continue;
        ++bereiche;
        SCOPED_TRACE(a.id);
        QStandardItem* name = seite->ItemVon(a.id);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(m->item(name->row(), KatSpalte::Summe)->data(Qt::UserRole + 3).toLongLong(), SqlSumme(kats, a.id));
    }
    EXPECT_GT(bereiche, 1);
    seite->DBTreeListKategorien->expand(seite->ItemVon(bereichB)->index());
    Grab(w.get(), QStringLiteral("kategorien.png"));
    px::test::ExpectLesbar(w.get(), QStringLiteral("Kategorien"));

    // The cash-flow view: each life area's year column is the SQL sum of its branch in that year.
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("m_AlleJahre"));
    ASSERT_TRUE(seite->IsCashFlow());
    QStandardItemModel* cf = seite->MDKategorieCashFlow;
    const TPerioden& p = seite->Perioden();
    ASSERT_GE(p.liste.size(), 2u);
    for (const Kat& a : kats) {
        if (a.parent != -1)
            continue;
        const QModelIndexList hit = cf->match(cf->index(0, 0), Qt::UserRole + 1, a.id, 1, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(hit.size(), 1);
        for (size_t k = 0; k < p.liste.size(); ++k) {
            const QString zeit = QStringLiteral(" AND Valuta >= %1 AND Valuta < %2")
                                     .arg(toDayNumber(p.liste[k].von), 0, 'f', 1)
                                     .arg(toDayNumber(p.liste[k].bis) + 1, 0, 'f', 1);
            EXPECT_EQ(hit.first().siblingAtColumn(int(k) + 1).data(Qt::UserRole + 3).toLongLong(), SqlSumme(kats, a.id, zeit))
                << a.id << " " << p.liste[k].caption.toStdString();
        }
    }

    // Back to the tree and on to the details of the moved category, with its chart.
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("m_Baum1"));
    ASSERT_TRUE(seite->SetzeAktuelle(kind));
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("m_Bearbeiten"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TFormKategorieDetail* d = FormKategorieDetail();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(TObjHistory::Instance().PageName(), QStringLiteral("Kategorie Details"));
    EXPECT_EQ(d->KategorieID(), kind);
    EXPECT_EQ(d->Balken(), int(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Standort > 1 AND KategorieID1 = %1").arg(kind)).toInt()));
    EXPECT_EQ(FormKategorien(), nullptr) << "the categories page left with the history";
    Grab(w.get(), QStringLiteral("kategorie-details.png"));
    px::test::ExpectLesbar(w.get(), QStringLiteral("Kategorie Details"));
}

// "Neu" from the work area with the sum column shown: the page keeps its column layout (the chosen
// columns, their widths) and the sums it had computed; the new category's sum is zero.
TEST_F(KategorienE2E, NewCategoryKeepsTheColumnLayoutAndTheSums)
{
    QTest::mouseClick(w->BarButton(QStringLiteral("btnKategorien")), Qt::LeftButton);
    TFormKategorien* seite = FormKategorien();
    ASSERT_NE(seite, nullptr);
    auto* pane = w->findChild<QTextBrowser*>(QStringLiteral("ArbeitsPanel"));
    shell::test::OnModal(SummeAnkreuzen);
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Ansicht"), QStringLiteral("Felder auswählen")}));
    ASSERT_TRUE(seite->SpalteSichtbar(KatSpalte::Summe));
    const auto summenFertig = [seite] {
        for (int i = 0; i < 5000 && seite->SummenStatus() != 1; ++i)
            QCoreApplication::processEvents();
        return seite->SummenStatus() == 1;
    };
    ASSERT_TRUE(summenFertig());
    seite->DBTreeListKategorien->setColumnWidth(KatSpalte::Bezeichnung, 310);
    QStandardItemModel* m = seite->MDKategorien;
    QList<bool> versteckt;
    for (int c = 0; c < KatSpalte::Anzahl; ++c)
        versteckt << seite->DBTreeListKategorien->isColumnHidden(c);
    QStringList summen;
    for (int r = 0; r < m->rowCount(); ++r)
        summen << m->item(r, 0)->text() + QLatin1Char('=') + m->item(r, KatSpalte::Summe)->text();
    ASSERT_FALSE(summen.filter(QRegularExpression(QStringLiteral("=.+"))).isEmpty()) << "some life area has bookings";

    shell::test::OnModal<TFormKat_Neu>([](TFormKat_Neu* d) {
        d->EditBezeichnung->clear();
        QTest::keyClicks(d->EditBezeichnung, QStringLiteral("Garten"));
        d->RBLebensbereich->click();
        QTest::mouseClick(d->btnFertigstellen, Qt::LeftButton);
    });
    ASSERT_TRUE(px::test::ClickLink(pane, QStringLiteral("Neu")));
    const int garten = Wert(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE Kategoriename = 'Garten'")).toInt();
    ASSERT_GT(garten, 0);
    EXPECT_EQ(seite->AktuelleID(), garten);
    for (int c = 0; c < KatSpalte::Anzahl; ++c)
        EXPECT_EQ(seite->DBTreeListKategorien->isColumnHidden(c), versteckt[c]) << "column " << c;
    EXPECT_EQ(seite->DBTreeListKategorien->columnWidth(KatSpalte::Bezeichnung), 310);
    ASSERT_TRUE(summenFertig());
    QStringList nachher;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->item(r, 0)->data(Qt::UserRole + 1).toInt() != garten)
            nachher << m->item(r, 0)->text() + QLatin1Char('=') + m->item(r, KatSpalte::Summe)->text();
    EXPECT_EQ(nachher, summen);
    QStandardItem* neu = seite->ItemVon(garten);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(m->item(neu->row(), KatSpalte::Summe)->data(Qt::UserRole + 3).toLongLong(), 0);
    EXPECT_FALSE(m->item(neu->row(), KatSpalte::Summe)->text().isEmpty());
    Grab(w.get(), QStringLiteral("kategorien-nach-neu.png"));
}
