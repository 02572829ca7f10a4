// The online centre's menu rules without widgets: which builder a selection calls for and which
// popup items and work-area links it enables, as a table of named cases.
#include "payments/outbox/uAusgangskorbMenue.h"

#include <gtest/gtest.h>

using namespace px::payments;

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The rows of the cases: two transfers and a debit of account 1, a transfer of account 2, a
// collective head, results of kinds 102, 112 and 114, a query.
const QList<TAkZeile> kZeilen = {
    {1, 20, 2, 0, 0, 1, 11}, // 0 active transfer
    {2, 20, 4, 0, 0, 1, 12}, // 1 deferred transfer
    {3, 30, 0, 0, 0, 1, 13}, // 2 failed debit
    {4, 20, 2, 0, 0, 2, 14}, // 3 transfer of another account
    {5, 22, 2, 5, 0, 1, 0},  // 4 collective head
    {6, 102, 8, 0, 0, 1, 0}, // 5 statements received
    {7, 112, 8, 0, 0, 1, 0}, // 6 scheduled orders held
    {8, 114, 8, 0, 0, 1, 0}, // 7 standing orders held
    {9, 101, 4, 0, 0, 1, 0}, // 8 deferred balance query
};

// One case: auswahl holds indexes into kZeilen, not order ids. builder and subModus are the
// expected choice, with sub mode 0 wherever the expected builder is not Auftraege. aktiv is
// compared as a list, so a changed link order fails a case just as a missing link does.
struct Fall {
    const char* name;
    QList<int> auswahl;
    TRaster raster;
    TBuilder builder;
    int subModus;
    QStringList aktiv; // enabled work-area links, in order
};

// Runs each case through BaueMenue and checks the choice first, then the links. AktiveLinks
// ignores popup visibility, which is why the member grid case still expects mOnlineHistoryAnzeigen
// although its popup item is hidden there.
TEST(AusgangskorbMenue, SelectionToEnabledItems)
{
    // Expected in every Auftraege case, even with nothing selected: sending depends on an active
    // row anywhere in the list, and rows 0, 3 and 4 of kZeilen have status 2.
    const QString senden = QStringLiteral("mAktiveAuftraegeAbschicken");
    // The status of the chosen rows decides the pair activate and defer: rows 0 and 1 (status 2
    // and 4) allow both, rows 0 and 3 (both 2) only defer, and the failed row 2 (status 0) allows
    // either. Result rows (status 8) add neither. mSammlerHinzufuegen needs a collective order in
    // the list, which row 4 supplies. mDrucken and NoSorting have no popup item and therefore
    // count as enabled.
    const QList<Fall> faelle = {
        {"nothing selected", {}, TRaster::Ausgangskorb, TBuilder::Auftraege, 1,
         {senden, "mDrucken", "mOnlineHistoryAnzeigen", "mDTOpen", "mImportDta", "NoSorting"}},
        {"two transfers of one account", {0, 1}, TRaster::Ausgangskorb, TBuilder::Auftraege, 1,
         {senden, "mAuftragAktivieren", "mAuftragZurueckstellen", "mAuftragLoeschen", "mDrucken", "mSammlerErstellen",
          "mSammlerHinzufuegen", "mOnlineHistoryAnzeigen", "mDTOpen", "mImportDta", "mExportDta", "NoSorting"}},
        {"transfers of two accounts", {0, 3}, TRaster::Ausgangskorb, TBuilder::Auftraege, 1,
         {senden, "mAuftragZurueckstellen", "mAuftragLoeschen", "mDrucken", "mOnlineHistoryAnzeigen", "mDTOpen", "mImportDta", "NoSorting"}},
        {"transfer and debit", {0, 2}, TRaster::Ausgangskorb, TBuilder::Auftraege, 1,
         {senden, "mAuftragAktivieren", "mAuftragZurueckstellen", "mAuftragLoeschen", "mDrucken", "mOnlineHistoryAnzeigen", "mDTOpen",
          "mImportDta", "NoSorting"}},
        {"one order with its booking", {1}, TRaster::Ausgangskorb, TBuilder::Auftraege, 1,
         {senden, "mAuftragAktivieren", "mAuftragBearbeiten", "mAuftragLoeschen", "mDrucken", "mSammlerErstellen", "mSammlerHinzufuegen",
          "mOnlineHistoryAnzeigen", "mDTOpen", "mImportDta", "mExportDta", "NoSorting"}},
        {"collective head last", {0, 4}, TRaster::Ausgangskorb, TBuilder::Auftraege, 1,
         {senden, "mAuftragZurueckstellen", "mAuftragLoeschen", "mDrucken", "mSammlerAufloesen", "mOnlineHistoryAnzeigen", "mDTOpen",
          "mImportDta", "NoSorting"}},
        {"result 112 with a transfer", {1, 6}, TRaster::Ausgangskorb, TBuilder::Auftraege, 1,
         {senden, "mAuftragAktivieren", "mAuftragLoeschen", "mDrucken", "mOnlineHistoryAnzeigen", "mDTOpen", "mImportDta", "NoSorting"}},
        {"one statement result", {5}, TRaster::Ausgangskorb, TBuilder::Auftraege, 2,
         {senden, "mUmsatzRegelWerk", "mUmsatzUebernahme", "mAuftragLoeschen", "mOnlineHistoryAnzeigen", "mDTOpen", "mImportDta",
          "NoSorting"}},
        {"one held scheduled result", {6}, TRaster::Ausgangskorb, TBuilder::Auftraege, 3,
         {senden, "mTerDauUebernahme", "mAuftragLoeschen", "mOnlineHistoryAnzeigen", "mDTOpen", "mImportDta", "NoSorting"}},
        {"held results of both kinds", {6, 7}, TRaster::Ausgangskorb, TBuilder::Bestand, 0, {"mTerDauUebernahme", "mAuftragLoeschen"}},
        {"held result, lower grid", {7}, TRaster::Eingangskorb, TBuilder::Bestand, 0, {"mTerDauUebernahme", "mAuftragLoeschen"}},
        {"statement result, lower grid", {5}, TRaster::Eingangskorb, TBuilder::Umsaetze, 0, {"mUmsatzRegelWerk", "mUmsatzUebernahme"}},
        {"member grid", {4}, TRaster::Sammler, TBuilder::Auftraege, 5,
         {senden, "mSamAuftragAktivieren", "mDrucken", "mSammlerEntfernen", "mSamEinzAufLoeschen", "mOnlineHistoryAnzeigen", "mDTOpen",
          "mImportDta", "NoSorting"}},
    };
    for (const Fall& f : faelle) {
        // Puts the case name into each failure message of this round, since all cases share the
        // same assertions.
        SCOPED_TRACE(f.name);
        TMenueLage l;
        l.zeilen = kZeilen;
        l.auswahl = f.auswahl;
        l.raster = f.raster;
        // Read only by the Bestand builder, which would leave both of its items disabled without a
        // focused row.
        l.fokusZeile = true;
        // The rules read only this flag and do not look at buchungId themselves. Row 1 alone has
        // booking 12, so editing is on; row 4 alone has 0, so it is off. The size test comes first
        // because first() needs a non-empty list.
        l.buchungExistiert = f.auswahl.size() == 1 && kZeilen.at(f.auswahl.first()).buchungId > 0;
        if (f.raster == TRaster::Sammler) {
            // Member actions need both member rows and a focused member. Only the status 4 flag is
            // set, so the case expects mSamAuftragAktivieren but not mSamAuftragZurueck.
            l.mitgliederZeilen = l.mitgliedFokus = true;
            l.mitgliedStatus4 = true;
        }
        const TMenueZustand z = BaueMenue(l);
        EXPECT_EQ(z.wahl.builder, f.builder);
        EXPECT_EQ(z.wahl.subModus, f.subModus);
        QStringList erwartet;
        for (const auto& a : f.aktiv)
            erwartet << a;
        EXPECT_EQ(z.AktiveLinks(), erwartet);
    }
}

// Walks one TMenueLage through the builders, overwriting only the fields that the next step needs.
// Each BaueMenue call starts from a fresh base menu, so nothing set by an earlier step carries
// over into z.
TEST(AusgangskorbMenue, PopupVisibilityAndCaptionsPerBuilder)
{
    TMenueLage l;
    l.zeilen = kZeilen;
    l.fokusZeile = true;
    // Orders: the member items and the statement items hidden, N0 and N00 always.
    TMenueZustand z = BaueMenue(l);
    // With no selection the choice is Auftraege with sub mode 1, which hides the items of the
    // member grid, the statements and the holdings.
    for (const char* n : {"mSammlerEntfernen", "mSamEinzAufLoeschen", "mUmsatzRegelWerk", "mTerDauUebernahme", "N0", "N00"})
        EXPECT_FALSE(z.Sichtbar(QString::fromLatin1(n))) << n;
    EXPECT_TRUE(z.Sichtbar(QStringLiteral("N1")));
    EXPECT_EQ(z.titel, QStringLiteral("Onlinecenter"));
    // Members: only their four items, no separators.
    l.raster = TRaster::Sammler;
    // The row index has no influence on the choice here: the grid Sammler alone leads to sub mode
    // 5.
    l.auswahl = {4};
    z = BaueMenue(l);
    // Collected in popup order, so the comparison below also fixes the order of the four items.
    QStringList sichtbar;
    for (const TMenuePunkt& p : z.popup)
        if (p.sichtbar)
            sichtbar << p.name;
    EXPECT_EQ(sichtbar, (QStringList{"mSamAuftragAktivieren", "mSamAuftragZurueck", "mSammlerEntfernen", "mSamEinzAufLoeschen"}));
    // Statements: "Umsatz Löschen"; "Löschen" in the work area only for more than one row.
    l.raster = TRaster::Ausgangskorb;
    // kZeilen has nine rows, so this second statement result gets index 9. It belongs to account
    // 2, which shows that the choice of Umsaetze does not ask for a common account.
    l.zeilen.append({10, 102, 8, 0, 0, 2, 0});
    l.auswahl = {5, 9};
    z = BaueMenue(l);
    EXPECT_EQ(z.wahl.builder, TBuilder::Umsaetze);
    EXPECT_EQ(z.Punkt(QStringLiteral("mAuftragLoeschen"))->caption, QStringLiteral("Umsatz Löschen"));
    // The popup item is there for any selection, but the link is added only from two rows on; {5,
    // 9} has two.
    EXPECT_TRUE(z.AktiveLinks().contains(QStringLiteral("mAuftragLoeschen")));
    EXPECT_EQ(z.titel, QStringLiteral(" Onlinecenter"));
    // Holdings: captions by kind.
    struct {
        QList<int> auswahl;
        const char *uebernehmen, *loeschen;
    } bestand[] = {{{6}, "Terminauftrag übernehmen,", "Terminauftrag löschen"},
                   {{7}, "Dauerauftrag übernehmen", "Dauerauftrag löschen"},
                   {{6, 7}, "Termin-/Dauerauftrag übernehmen", "Termin-/Dauerauftrag löschen"}};
    for (const auto& b : bestand) {
        // {6} and {7} are single results and take the lower grid's own branch. {6, 7} is no single
        // row, so it reaches Bestand through the check that all selected rows are holdings
        // results.
        l.auswahl = b.auswahl;
        l.raster = TRaster::Eingangskorb;
        z = BaueMenue(l);
        // Stops the test at a wrong builder, because the captions compared next mean nothing under
        // another one.
        ASSERT_EQ(z.wahl.builder, TBuilder::Bestand);
        EXPECT_EQ(z.Punkt(QStringLiteral("mTerDauUebernahme"))->caption, QString::fromUtf8(b.uebernehmen));
        EXPECT_EQ(z.Punkt(QStringLiteral("mAuftragLoeschen"))->caption, QString::fromUtf8(b.loeschen));
    }
}

// The origin is added only to kinds 20 and 30: 20 with origin 2 becomes 20 + 300 + 2 = 322, and 30
// with origin 1 becomes 331. A balance query (101) keeps its plain text although an origin is
// passed.
TEST(AusgangskorbMenue, KindTextsWithInternalOrigin)
{
    EXPECT_EQ(VorgangText(20, 2), QStringLiteral("Überweisung (int. Dauer)"));
    EXPECT_EQ(VorgangText(20, 1), QStringLiteral("Überweisung (int. Termin)"));
    EXPECT_EQ(VorgangText(30, 1), QStringLiteral("Lastschrift (int. Termin)"));
    EXPECT_EQ(VorgangText(114), QStringLiteral("Bestand Dauerauftr."));
    EXPECT_EQ(VorgangText(101, 2), QStringLiteral("Saldenabfrage"));
    EXPECT_EQ(StatusText(8), QStringLiteral("Online Ergebnis"));
    EXPECT_EQ(StatusText(0), QStringLiteral("Fehler"));
}

} // namespace
