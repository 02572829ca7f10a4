// The centre's command table: when each command is enabled, the work-area list and the view rules.
#include "bookings/commands/uBuchungscenterBefehle.h"

#include <gtest/gtest.h>

using namespace px::bookings;

namespace {

TBefehlLage Eine(int k1, qint64 cent, bool hypo = false)
{
    TBefehlLage l;
    l.zeilen = true;
    l.markiert = 1;
    l.k1 = k1;
    l.betragCent = cent;
    l.hypothekKonten = hypo;
    l.kategorieGefunden = true;
    l.empfaengerBekannt = true;
    return l;
}

struct Fall {
    const char* name;
    TBefehlLage lage;
    QStringList an, aus;
};

} // namespace

TEST(BuchungscenterBefehle, EnablingBySelectionCategoryAmountMortgageAndFocus)
{
    TBefehlLage leer;
    leer.zeilen = true;
    TBefehlLage zwei = Eine(0, -100);
    zwei.markiert = 2;
    TBefehlLage kursiv = Eine(0, -100);
    kursiv.kursivFokus = true;
    kursiv.listeFokus = false;
    kursiv.kursivZeilen = true;
    kursiv.kursivMarkiert = 1;
    TBefehlLage eu = Eine(0, -100);
    eu.art = 34;
    const QList<Fall> faelle{
        {"none selected", leer, {"mNeu", "mAllesAuswaehlen"},
         {"mBearbeiten", "mLoeschen", "mStandardkategorie", "mUmbuchen", "mNeuSplittbuchung", "mNeuVorlage", "mRegelErzeugen", "mgelesen"}},
        {"two selected", zwei, {"mStandardkategorie", "mSteuerkategorie", "mLoeschen", "mgelesen", "mNeuVorlage"},
         {"mUmbuchen", "mNeuSplittbuchung", "mGehaltsSplitt", "mRegelErzeugen", "mGeheEmpfaenger", "mGeheKategorie", "mkt_Hypotheke"}},
        {"positive plain", Eine(0, 250000), {"mGehaltsSplitt", "mUmbuchen", "mNeuSplittbuchung", "mStandardkategorie"}, {"mkt_Hypotheke"}},
        {"negative with mortgage", Eine(0, -50000, true), {"mkt_Hypotheke"}, {"mGehaltsSplitt"}},
        {"negative without mortgage", Eine(0, -50000, false), {}, {"mkt_Hypotheke", "mGehaltsSplitt"}},
        {"split booking", Eine(1, -15000, true), {"mNeuSplittbuchung", "mUmbuchen"},
         {"mStandardkategorie", "mSteuerkategorie", "mGehaltsSplitt", "mkt_Hypotheke"}},
        {"transfer", Eine(2, -20000), {"mUmbuchen"}, {"mNeuSplittbuchung", "mStandardkategorie", "mGehaltsSplitt"}},
        {"third special category", Eine(3, 100), {}, {"mUmbuchen", "mNeuSplittbuchung", "mGehaltsSplitt"}},
        {"planned grid has the focus", kursiv, {"mKursivBearbeiten", "mKursivManuellZuweisen", "mKursivLoeschen"}, {"mUmbuchen"}},
        {"EU transfer as template", eu, {}, {"mNeuVorlage"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const QString& n : f.an)
            EXPECT_TRUE(MenuAktiv(n, f.lage)) << n.toStdString();
        for (const QString& n : f.aus)
            EXPECT_FALSE(MenuAktiv(n, f.lage)) << n.toStdString();
    }
    EXPECT_EQ(UmbuchenCaption(Eine(2, -100)), QStringLiteral("Umbuchen rückgängig"));
    EXPECT_EQ(UmbuchenCaption(Eine(0, -100)), QStringLiteral("Umbuchen"));
}

TEST(BuchungscenterBefehle, WorkAreaWithNoSelectionEnablesOnlyTheGeneralLinks)
{
    TBefehlLage l;
    l.zeilen = true;
    l.kontoId = 1;
    l.kontopruefung = true;
    l.online = true;
    l.kursivSichtbar = true;
    const QList<TArbeitsbereichZeile> z = ArbeitsbereichZeilen(l);
    QStringList an;
    for (const TArbeitsbereichZeile& e : z)
        if (e.enabled && !e.anchor.isEmpty() && e.anchor != QLatin1String("mDummyAnchor") && !an.contains(e.anchor))
            an << e.anchor;
    const QStringList erwartet{"mNeu", "mKorrektur", "mAbgleich", "mBuchungTest", "mUmsatzAbfrage", "mSuchen", "mFilternZeitraum",
                               "mKontoauszug", "mOnlineBelege", "mExcel", "mHTML", "mFelderAuswahl", "mStandardansicht",
                               "mAnsichtSpeichern", "mAnsichtLoeschen", "mDetailsOnTop", "mInfosOnTop", "mAktualisieren", "mPdfAusgabe",
                               "mAllesAuswaehlen"};
    for (const QString& a : erwartet)
        EXPECT_TRUE(an.contains(a)) << a.toStdString();
    for (const QString& a : an)
        EXPECT_TRUE(erwartet.contains(a)) << a.toStdString();

    // Every section header is there, in order; the "Mehr" popup holds six entries.
    QStringList abschnitte;
    int mehr = 0;
    for (const TArbeitsbereichZeile& e : z) {
        if (e.art == TArbeitsbereichZeile::Abschnitt)
            abschnitte << e.caption;
        mehr += e.art == TArbeitsbereichZeile::PopupEintrag;
    }
    EXPECT_EQ(abschnitte, (QStringList{"Neu", "Buchungen", "Kursive Buchungen", "Aktionen", "Dokument", "Drucken", "Export", "Ansicht", "PDF"}));
    EXPECT_EQ(mehr, 6);

    // An offline account has no statement fetch; the all-accounts view no "Ausgleichsbuchung".
    l.online = false;
    l.kontoId = 0;
    const auto ohne = ArbeitsbereichZeilen(l);
    EXPECT_EQ(FindeZeile(ohne, QStringLiteral("mUmsatzAbfrage")), nullptr);
    EXPECT_EQ(FindeZeile(ohne, QStringLiteral("mKorrektur")), nullptr);
}

TEST(BuchungscenterBefehle, ListLinksFollowTheFocusOfTheListOrThePlannedGrid)
{
    TBefehlLage l = Eine(0, -100);
    l.kursivZeilen = true;
    l.kursivMarkiert = 1;
    l.kursivFokus = false;
    auto z = ArbeitsbereichZeilen(l);
    EXPECT_TRUE(FindeZeile(z, QStringLiteral("mLoeschen"))->enabled);
    EXPECT_FALSE(FindeZeile(z, QStringLiteral("mKursivLoeschen"))->enabled);
    l.kursivFokus = true;
    z = ArbeitsbereichZeilen(l);
    EXPECT_FALSE(FindeZeile(z, QStringLiteral("mLoeschen"))->enabled);
    EXPECT_TRUE(FindeZeile(z, QStringLiteral("mKursivLoeschen"))->enabled);
}

TEST(BuchungscenterBefehle, ViewSaveAndDeleteRules)
{
    // Credit cards and the like offer neither; a user view may go, row 20 and own rows may not.
    for (int typ : {301, 303, 206, 202})
        EXPECT_FALSE(AnsichtBefehleAngeboten(typ)) << typ;
    EXPECT_TRUE(AnsichtBefehleAngeboten(100));
    EXPECT_TRUE(AnsichtLoeschbar(10, 57));
    EXPECT_FALSE(AnsichtLoeschbar(10, 20));
    EXPECT_FALSE(AnsichtLoeschbar(3, 31));
}

TEST(BuchungscenterBefehle, ContextMenuHoldsTheItemsInOrder)
{
    QStringList namen;
    for (const TMenuEintrag& e : KontextMenuBuchungsliste())
        namen << e.name;
    EXPECT_EQ(namen.first(), QStringLiteral("mBearbeiten"));
    EXPECT_EQ(namen.last(), QStringLiteral("mLoeschen"));
    EXPECT_EQ(namen.size(), 21);
    EXPECT_TRUE(namen.contains(QStringLiteral("mErwarteteBuchung")));
}
