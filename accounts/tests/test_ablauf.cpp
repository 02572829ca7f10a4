// The wizard's page flow as one table: account type x access kind x FinTS contact choice -> the pages
// Weiter visits, and Zurück walking the same way back.
#include "accounts/wizard/uKontoAnlegenAblauf.h"
#include "base/MsgBox.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::accounts;

namespace {

using S = KontoSeite;

// Carries just the account type and the access kind; together with the contact flag, that is what
// the expected paths in the table vary by.
tKeyValueBearbeitung Anfrage(int typ, const QString& zugang)
{
    tKeyValueBearbeitung r;
    r.AddInteger(QStringLiteral("KontoTyp"), typ);
    r.AddString(QStringLiteral("ZugangsArt"), zugang);
    return r;
}

// Turns the pages into their names, so that a failed comparison prints a readable path instead of
// bare enum values.
QStringList Namen(const QVector<S>& seiten)
{
    QStringList l;
    for (S s : seiten)
        l << KontoSeitenName(s);
    return l;
}

} // namespace

// Each case walks forward from the type page with valid input until no page follows, then back
// from the page it reached. Both walks have to give the listed path.
TEST(KontoAnlegenAblauf, PagesVisitedPerTypeAndAccessKind)
{
    const TKontoAnlegenAblauf a;
    struct Fall {
        const char* name;
        int typ;
        // Short codes and the texts of the selection list are both accepted: "Offline" and
        // "Offline (manuell bebuchtes Konto)" lead to the same pages.
        QString zugang;
        // Says that an existing contact was chosen. It matters together with a FinTS access, where
        // it adds HbciKonten after Bankdaten; set for "PIN-TAN_Web" it changes nothing.
        bool fints;
        // The whole path including the type page. The type can outweigh the access kind: a loan
        // shows Kredit1v2 after KontoDaten when offline and OnlineParams in that place when
        // online, whereas the savings plan gets no online pages even with "HBCI".
        QVector<S> seiten;
    } const faelle[] = {
        {"giro offline", 101, QStringLiteral("Offline"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::ZusatzDatenEingeben, S::KontoFuehrung, S::Freistellung, S::KontoZusatz}},
        {"giro offline by its list text", 101, QStringLiteral("Offline (manuell bebuchtes Konto)"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::ZusatzDatenEingeben, S::KontoFuehrung, S::Freistellung, S::KontoZusatz}},
        {"giro chip or disk", 101, QStringLiteral("HBCI"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::HbciKonten, S::KontoDaten, S::OnlineParams, S::ZusatzDatenEingeben, S::KontoFuehrung,
          S::Freistellung, S::KontoZusatz}},
        {"giro PIN/TAN Web", 101, QStringLiteral("PIN-TAN_Web"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::OnlineParams, S::ZusatzDatenEingeben, S::KontoFuehrung, S::Freistellung,
          S::KontoZusatz}},
        {"FinTS PIN/TAN queried online", 101, QStringLiteral("FinTS (HBCI) PIN/TAN"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::OnlineParams, S::ZusatzDatenEingeben, S::KontoFuehrung, S::Freistellung,
          S::KontoZusatz}},
        {"FinTS PIN/TAN from a contact", 101, QStringLiteral("FinTS (HBCI) PIN/TAN"), true,
         {S::KontoTypAuswahl, S::Bankdaten, S::HbciKonten, S::KontoDaten, S::OnlineParams, S::ZusatzDatenEingeben, S::KontoFuehrung,
          S::Freistellung, S::KontoZusatz}},
        {"FinTS key from a contact", 201, QStringLiteral("HBCI_PLUS"), true,
         {S::KontoTypAuswahl, S::Bankdaten, S::HbciKonten, S::KontoDaten, S::OnlineParams, S::ZusatzDatenEingeben, S::KontoFuehrung,
          S::Freistellung, S::KontoZusatz}},
        {"contact flag without FinTS", 101, QStringLiteral("PIN-TAN_Web"), true,
         {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::OnlineParams, S::ZusatzDatenEingeben, S::KontoFuehrung, S::Freistellung,
          S::KontoZusatz}},
        {"fixed deposit offline", 202, QStringLiteral("Offline"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::ZusatzDatenEingeben, S::Anlage, S::Freistellung, S::KontoZusatz}},
        {"loan offline shows the plan link", 304, QStringLiteral("Offline"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::Kredit1v2, S::ZusatzDatenEingeben, S::Freistellung, S::KontoZusatz}},
        {"loan online never shows it", 304, QStringLiteral("PIN-TAN_Internet"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::OnlineParams, S::ZusatzDatenEingeben, S::Freistellung, S::KontoZusatz}},
        {"building savings offline", 204, QStringLiteral("Offline"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::Kredit1v2, S::ZusatzDatenEingeben, S::Freistellung, S::KontoZusatz}},
        {"credit card offline", 303, QStringLiteral("Offline"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::KrKaDaten1v2, S::KrKaDaten2v2, S::ZusatzDatenEingeben, S::KontoFuehrung,
          S::Freistellung, S::KontoZusatz}},
        {"depot offline", 501, QStringLiteral("Offline"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::ZusatzDatenEingeben, S::KontoZusatz}},
        {"points account chip", 601, QStringLiteral("Online, Sicherheitsmedium: Chipkarte o. Diskette"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::HbciKonten, S::KontoDaten, S::OnlineParams, S::ZusatzDatenEingeben, S::KontoZusatz}},
        {"savings plan has no online pages", 206, QStringLiteral("HBCI"), false,
         {S::KontoTypAuswahl, S::Bankdaten, S::KontoDaten, S::ZusatzDatenEingeben, S::Sparplan, S::Freistellung, S::KontoZusatz}},
        {"chip money card", 103, QStringLiteral("Offline"), false,
         {S::KontoTypAuswahl, S::Geldkarte1v2, S::GeldKarte2v2, S::KontoDaten, S::ZusatzDatenEingeben, S::KontoZusatz}},
        {"small loan asks its amount and reference before the extra data", 302, QStringLiteral("Offline"), false,
         {S::KontoTypAuswahl, S::KontoDaten, S::KlKrDaten1v2, S::KlKrDaten2v2, S::ZusatzDatenEingeben, S::KontoZusatz}},
        {"household book", 105, QStringLiteral("Offline"), false, {S::KontoTypAuswahl, S::KontoDaten, S::ZusatzDatenEingeben, S::KontoZusatz}},
        {"cash", 102, QStringLiteral("Offline"), false, {S::KontoTypAuswahl, S::KontoDaten, S::ZusatzDatenEingeben, S::KontoZusatz}},
        {"insurance depot", 401, QStringLiteral("Offline"), false, {S::KontoTypAuswahl, S::KontoDaten, S::ZusatzDatenEingeben, S::KontoZusatz}},
        {"a type without sequence", 502, QStringLiteral("Offline"), false, {S::KontoTypAuswahl}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const tKeyValueBearbeitung r = Anfrage(f.typ, f.zugang);
        // The first page is put in by hand, because GetNextPage names just the page that follows.
        QVector<S> vor{S::KontoTypAuswahl};
        // The longest path in the table has 9 pages. The limit of 20 ends a flow that runs in a
        // circle, so the comparison fails instead of the loop running on. For type 502 the first
        // call already gives Keine and the path keeps its single page.
        for (S s = a.GetNextPage(S::KontoTypAuswahl, true, r, f.fints); s != S::Keine && vor.size() < 20; s = a.GetNextPage(s, true, r, f.fints))
            vor << s;
        EXPECT_EQ(Namen(vor), Namen(f.seiten));
        // Starts from the page the forward walk really reached, not from the expected last one.
        // Prepending gives the result in forward order, so it can be compared with the same list.
        QVector<S> zurueck{vor.last()};
        for (S s = a.GetPrevPage(vor.last(), r, f.fints); s != S::Keine && zurueck.size() < 20; s = a.GetPrevPage(s, r, f.fints))
            zurueck.prepend(s);
        EXPECT_EQ(Namen(zurueck), Namen(f.seiten)) << "Zurück walks the same pages back";
    }
}

// Covers the places where the flow has no target: invalid input, both ends of the path, a page
// foreign to the type and a request without a type.
TEST(KontoAnlegenAblauf, NoTargetsWithoutTypeOrValidInput)
{
    const TKontoAnlegenAblauf a;
    const tKeyValueBearbeitung giro = Anfrage(101, QStringLiteral("Offline"));
    EXPECT_EQ(a.GetNextPage(S::KontoDaten, false, giro, false), S::Keine) << "an invalid page has no Weiter";
    EXPECT_EQ(a.GetPrevPage(S::KontoDaten, giro, false), S::Bankdaten) << "Zurück needs no valid input";
    // The type page is the start, so nothing lies before it.
    EXPECT_EQ(a.GetPrevPage(S::KontoTypAuswahl, giro, false), S::Keine);
    EXPECT_EQ(a.GetNextPage(S::KontoZusatz, true, giro, false), S::Keine) << "the last page finishes";
    // Anlage belongs to the path of the fixed deposit. Asked from there, the current account has
    // no position to go on from, even with valid input.
    EXPECT_EQ(a.GetNextPage(S::Anlage, true, giro, false), S::Keine) << "a page outside the type's sequence";
    // An empty request names no account type, so there is no sequence to follow.
    EXPECT_EQ(a.GetNextPage(S::KontoTypAuswahl, true, tKeyValueBearbeitung(), false), S::Keine);
    // Sequenz gets the type alone, so these checks do not depend on the access kind. 502 is
    // missing because it has no sequence; 301 and 402 are checked here but do not appear in the
    // table above.
    for (int typ : {101, 102, 103, 105, 201, 202, 204, 206, 301, 302, 303, 304, 401, 402, 501, 601}) {
        const QVector<S> seq = a.Sequenz(typ);
        // Has to stop the test, since first() and last() must not be called on an empty vector.
        ASSERT_FALSE(seq.isEmpty()) << typ;
        EXPECT_EQ(seq.first(), S::KontoTypAuswahl) << typ;
        EXPECT_EQ(seq.last(), S::KontoZusatz) << typ;
        EXPECT_LE(seq.size(), TKontoAnlegenAblauf::kMaxSchritte) << typ;
    }
}
