// The split part list as a table model: its columns are the layout's field names, edits go through
// the model, and the amounts add up in cents.
#include "bookings/centre/uSplittTeile.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace px::bookings;

namespace {

// Sets only the amount and the purpose; the other fields keep the defaults of a new part.
TSplittTeil Teil(double betrag, const QString& zweck = {})
{
    TSplittTeil t;
    t.BetragEUR = betrag;
    t.Verwendungszweck1bis8 = zweck;
    return t;
}

} // namespace

TEST(SplittTeilListe, RunsUnderTheModelTester)
{
    TSplittTeilListe liste;
    // The tester listens to the model's signals and checks its rules at each change, and Fatal
    // ends the run at the first breach. The calls below therefore cover appending, editing,
    // removing, replacing and clearing.
    QAbstractItemModelTester tester(&liste, QAbstractItemModelTester::FailureReportingMode::Fatal);
    liste.Anhaengen(Teil(-60, QStringLiteral("Lebensmittel")));
    liste.Anhaengen(Teil(-40));
    ASSERT_TRUE(liste.setData(liste.index(1, TSplittTeilListe::Spalte(QStringLiteral("Kategorie3"))), QStringLiteral("Küche")));
    // A changed copy is handed back through Aendern, so the model learns of the change and can
    // report it.
    TSplittTeil t = liste.Teil(0);
    t.MwstSatz = 19;
    liste.Aendern(0, t);
    liste.Entfernen(0);
    liste.Setzen({Teil(1), Teil(2), Teil(3)});
    liste.Leeren();
    EXPECT_EQ(liste.rowCount(), 0);
}

TEST(SplittTeilListe, ColumnsAreTheLayoutsFieldNames)
{
    // The order counts as well as the names, since a column's number is its place in this list.
    const QStringList erwartet{
        "RecId",        "BetragEUR",    "MwstAnteilEur", "NettoAnteilEur", "Verwendungszweck1bis8", "SplitEuroBetrag", "MwstSatz",
        "Empfaenger",   "Kategorie1",   "Kategorie2",    "Kategorie3",     "Kategorie4",            "Kategorie5",      "Empfkontonummer",
        "EmpfBLZ",      "BuchungID",    "KategorieID1",  "KategorieID2",   "KategorieID3",          "KategorieID4",    "KategorieID5",
        "Waehrung",     "SplittID",     "Valuta",        "Art",            "Inhaberkontoname",      "GegenkontoID"};
    EXPECT_EQ(TSplittTeilListe::Felder(), erwartet);
    TSplittTeilListe liste;
    ASSERT_EQ(liste.columnCount(), erwartet.size());
    for (int c = 0; c < erwartet.size(); ++c)
        EXPECT_EQ(liste.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), erwartet[c]);
    // An unknown name gives -1 and not the number of some other column.
    EXPECT_EQ(TSplittTeilListe::Spalte(QStringLiteral("Unbekannt")), -1);

    // Every field but the list's own RecId reads back what was set through the model.
    TSplittTeil t;
    // The arrays count from 0 and the column names from 1: KategorieID4 reads entry 3, which is
    // 711, and Kategorie5 reads entry 4, "Feste".
    t.KategorieID = {131, 408, 701, 711, 720};
    t.Kategorie = {QStringLiteral("Supermarkt"), {}, {}, {}, QStringLiteral("Feste")};
    liste.Anhaengen(t);
    EXPECT_EQ(liste.data(liste.index(0, TSplittTeilListe::Spalte(QStringLiteral("KategorieID4"))), Qt::DisplayRole).toInt(), 711);
    EXPECT_EQ(liste.data(liste.index(0, TSplittTeilListe::Spalte(QStringLiteral("Kategorie5"))), Qt::EditRole).toString(), "Feste");
    // t never sets Art, so 24 is the value a new part starts with.
    EXPECT_EQ(liste.data(liste.index(0, TSplittTeilListe::Spalte(QStringLiteral("Art"))), Qt::DisplayRole).toInt(), 24);
    // Column 0 is RecId, which the list gives out itself, so it is neither editable nor open to
    // setData.
    EXPECT_FALSE(liste.flags(liste.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(liste.setData(liste.index(0, 0), 99));
    const QModelIndex betrag = liste.index(0, TSplittTeilListe::Spalte(QStringLiteral("BetragEUR")));
    EXPECT_TRUE(liste.setData(betrag, -12.5));
    EXPECT_FALSE(liste.setData(betrag, QStringLiteral("zwölf"))) << "a text that is no number leaves the amount";
    EXPECT_DOUBLE_EQ(liste.Teil(0).BetragEUR, -12.5);
}

TEST(SplittTeilListe, SumsInCents)
{
    TSplittTeilListe liste;
    liste.Setzen({Teil(33.33), Teil(33.33), Teil(33.34)});
    EXPECT_EQ(liste.SummeCent(), 10000);
    // As doubles, 0.1 + 0.2 - 0.3 leaves a tiny remainder; in cents it is 10 + 20 - 30 = 0.
    liste.Setzen({Teil(0.1), Teil(0.2), Teil(-0.3)});
    EXPECT_EQ(liste.SummeCent(), 0);

    // Copies get RecIds of their own; copying a list onto itself keeps it.
    TSplittTeilListe kopie;
    kopie.Uebernehmen(liste);
    ASSERT_EQ(kopie.Anzahl(), 3);
    // Emptying the target before reading the source would lose all three parts here, as both are
    // the same list.
    kopie.Uebernehmen(kopie);
    EXPECT_EQ(kopie.Anzahl(), 3);
    EXPECT_NE(kopie.Teil(0).RecId, kopie.Teil(1).RecId);
}
