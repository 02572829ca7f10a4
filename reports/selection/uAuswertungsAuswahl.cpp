/*
 * Turns a report number or a work-area anchor into the page that shows it. A fixed table of nine
 * groups supplies the condition, sort order, anchor and captions of a group; its condition and
 * order are what LeseBerichtZeilen takes to read the rows. ShowAuswertung reads the type of one
 * row, SeiteFuerTyp maps that type to a page kind, and control then passes to a shell service, a
 * main action, the tax hook or the general evaluation window. The tax hook starts empty and has to
 * be assigned through SteuerSeiteOeffnen before types 14 and 15 can open.
 */
#include "reports/selection/uAuswertungsAuswahl.h"

#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uDzoSql.h"
#include "reports/evaluation/frmAuswertung.h"
#include "reports/evaluation/frmFrameAuswertung.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

#include <memory>

namespace px::reports {

namespace {

// Group 7 filters by type as well as by Ansicht: a row with Ansicht 7 whose type is missing from
// this list, such as 3, does not appear in the group.
const QString kGruppe7 = QStringLiteral("((Berichttyp in (1,2,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28)) and (Ansicht=7))");

// The table is built on the first call and lives until the program ends, so the pointers
// AuswertungsGruppe hands out stay valid. Entries must stand in group order without gaps, because
// that function finds a group by position and not by its number.
const QList<TAuswertungsGruppe>& Gruppen()
{
    static const QList<TAuswertungsGruppe> g = {
        {1, QStringLiteral("Einnahmen und Ausgaben"),
         QStringLiteral("((BerichtTyp=1)or(BerichtTyp=14)or(BerichtTyp=15)or(BerichtTyp=16)or(BerichtTyp=19)or(BerichtTyp=29))and(Ansicht=1)"),
         QStringLiteral("BerichtID ASC"), QStringLiteral("mEinnahmenUndAusgaben"), QStringLiteral("Einnahmen/Ausgaben"), QStringLiteral("mVBerichte")},
        {2, QStringLiteral("Vermögen"), QStringLiteral("(Ansicht=2)"), QStringLiteral("BerichtTitel ASC"), QStringLiteral("mVermögen"),
         QStringLiteral("Vermögen"), QStringLiteral("mVermgen")},
        {3, QStringLiteral("Verbindlichkeiten"), QStringLiteral("(Ansicht=3)"), QStringLiteral("BerichtTitel ASC"), QStringLiteral("mVerbindlichkeiten"),
         QStringLiteral("Verbindlichkeiten"), QStringLiteral("mVerbindlichkeiten")},
        {4, QStringLiteral("Vergleiche"), QStringLiteral("(Ansicht=4)"), QStringLiteral("BerichtTitel ASC"), QStringLiteral("mVergleiche"),
         QStringLiteral("Vergleiche"), QStringLiteral("mVergleiche")},
        {5, QStringLiteral("Business"), QStringLiteral("(Ansicht=5)"), QStringLiteral("BerichtTitel ASC"), QStringLiteral("mBusiness"),
         QStringLiteral("Business"), QStringLiteral("mBusiness")},
        {6, QStringLiteral("Monats-/Jahresabschlüsse"), QStringLiteral("(Ansicht=6)"), QStringLiteral("BerichtTitel ASC"),
         QStringLiteral("mMonatsJahresabschlüsse"), QStringLiteral("Monats-/Jahresabschl."), QStringLiteral("mMonatsJahresabschlsse")},
        {7, QStringLiteral("Meine Auswertungen"), kGruppe7, QStringLiteral("BerichtTitel ASC"), QStringLiteral("mMeineBerichte"),
         QStringLiteral("Meine Auswertungen"), QStringLiteral("mMeineBerichte")},
        {8, QStringLiteral("Fahrzeuge"), QStringLiteral("(Ansicht=8)"), QStringLiteral("BerichtTitel ASC"), QStringLiteral("mFahrzeuge"),
         QStringLiteral("Fahrzeuge"), QStringLiteral("mVerbrauchsdatenFahrzeug")},
        {9, QStringLiteral("Wohnnebenkosten"), QStringLiteral("(Ansicht=9)"), QStringLiteral("BerichtTitel ASC"), QStringLiteral("mWohnnebenkosten"),
         QStringLiteral("Wohnnebenkosten"), QStringLiteral("mVerbrauchsdatenSWH")},
    };
    return g;
}

} // namespace

// Group n sits at index n - 1, so 8 reads entry 7. 0 and 10 fail the range test and give nullptr.
// A tenth group needs the upper bound raised as well as a new table row.
const TAuswertungsGruppe* AuswertungsGruppe(int gruppe)
{
    return gruppe >= 1 && gruppe <= 9 ? &Gruppen()[gruppe - 1] : nullptr;
}

// The comparison is exact, including case and umlauts. "mBenutzerdef" has no table row, so it is
// tested before the search, while "mMeineBerichte" is found by the loop.
int GruppeVonAnker(const QString& anker)
{
    if (anker == QLatin1String("mBenutzerdef"))
        return 7;
    for (const auto& g : Gruppen())
        if (g.anker == anker)
            return g.gruppe;
    return 0;
}

QList<int> GruppenReihenfolge()
{
    return {1, 2, 3, 4, 5, 6, 8, 9, 7};
}

// The rows repeat the order of GruppenReihenfolge and must be changed together with it. The icon
// is the group number less one, not the row position: group 8 stands seventh and has icon 7, group
// 7 stands last and has icon 6.
QList<TUebersichtZeile> UebersichtZeilen()
{
    return {
        {1, QStringLiteral("Einnahmen und Ausgaben"),
         QStringLiteral("Im Bereich \"Einnahmen und Ausgaben\" finden Sie Auswertungen, die aufschlüsseln, woher das Geld kam und wohin es abgeflossen ist."), 0},
        {2, QStringLiteral("Vermögen"), QStringLiteral("Unter \"Vermögen\" finden Sie Auswertungen, die Ihnen Ihr Gesamtvemögen und dessen Verlauf aufzeigen."), 1},
        {3, QStringLiteral("Verbindlichkeiten"),
         QStringLiteral("Mit den Berichten unter \"Verbindlichkeiten\" behalten Sie den Überblick über alle Kreditkarten- und Hypothekenkonten."), 2},
        {4, QStringLiteral("Vergleiche"), QStringLiteral("Die Auswertungen unter \"Vergleiche\" ermöglichen Ihnen Vergleiche über zwei Zeiträume."), 3},
        {5, QStringLiteral("Business"),
         QStringLiteral("Die Auswertungen im Bereich \"Business\" ermöglichen Ihnen eine Einnahmen-Überschussrechnung und die Umsatzsteuer-Analyse."), 4},
        {6, QStringLiteral("Monats-/Jahresabschlüsse"),
         QStringLiteral("Hier finden Sie die Möglichkeit, einen Monats- bzw. Jahresabschluss für Ihre Finanzen zu erstellen."), 5},
        {8, QStringLiteral("Fahrzeuge"),
         QStringLiteral("Alles rund ums Auto finden Sie in diesem Bereich, von der Benzinpreisentwicklung bis hin zu den monatlichen Fahrzeugkosten."), 7},
        {9, QStringLiteral("Wohnnebenkosten"), QStringLiteral("Mit diesen Berichten behalten Sie die Übersicht über alle Wohnnebenkosten und Verbräuche."), 8},
        {7, QStringLiteral("Meine Auswertungen"),
         QStringLiteral("Erstellen Sie selbst ganz individuelle, auf Ihre Bedürfnisse zugeschnittene Auswertungen."), 6},
    };
}

// An empty list can mean no database, a failed query or no matching row; the caller cannot tell
// them apart. Both arguments become SQL text, so neither may be empty. The field numbers in the
// loop follow the SELECT's column order and have to move with it.
QList<TBerichtZeile> LeseBerichtZeilen(const QString& where, const QString& order)
{
    QList<TBerichtZeile> zeilen;
    if (!GlobalDatabase)
        return zeilen;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // Only the built-in conditions of the group table reach this text.
    if (!entities::OpenBound(q.get(),
                             QStringLiteral("SELECT BerichtID, BerichtTitel, BerichtBeschreibung, BerichtForm, Ansicht FROM Berichte WHERE ") + where +
                                 QStringLiteral(" ORDER BY ") + order,
                             {}))
        return zeilen;
    TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r)
        zeilen.append({d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsString(), d->FieldAt(r, 2).AsString(), d->FieldAt(r, 3).AsInteger(),
                       d->FieldAt(r, 4).AsInteger()});
    return zeilen;
}

// Type 49 goes to the vehicles although it follows the block 44 to 48, and 60 stands apart from
// both ranges. A type without a case here, such as 1 or 39, ends as Fenster, so a new type opens
// in the general window until it gets its own page.
TAuswertungsSeite SeiteFuerTyp(int typ)
{
    if ((typ >= 40 && typ <= 43) || typ == 49 || typ == 60)
        return TAuswertungsSeite::Fahrzeuge;
    if (typ >= 44 && typ <= 48)
        return TAuswertungsSeite::Wohnnebenkosten;
    if (typ == 14)
        return TAuswertungsSeite::Umsatzsteuer;
    if (typ == 15)
        return TAuswertungsSeite::Ueberschuss;
    if (typ == 19)
        return TAuswertungsSeite::Budgetplaner;
    return TAuswertungsSeite::Fenster;
}

// Returned by reference so that one caller can assign the opener and ShowAuswertung reads the same
// object. As a local static it exists from its first use, whatever the start order of the source
// files.
std::function<void(int berichtId, int typ)>& SteuerSeiteOeffnen()
{
    static std::function<void(int, int)> f;
    return f;
}

int ShowAuswertung(int berichtId)
{
    auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    // The report object must exist even when a number is passed in, although its current row is
    // needed just for 0.
    if (!b || !GlobalDatabase)
        return 0;
    if (berichtId == 0)
        berichtId = b->GetID();
    if (berichtId == 0)
        return 0;
    // The row is looked up on its own: the shared object's condition stays for its other users.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // -1 stands for "no row read". It remains when the query fails or finds nothing, and both
    // cases end in the same message.
    int typ = -1;
    if (entities::OpenBound(q.get(), QStringLiteral("SELECT BerichtTyp FROM Berichte WHERE BerichtID = :id"), {entities::BindInt(QStringLiteral("id"), berichtId)})
        && q->GetDataSet()->RecordCount() > 0)
        typ = q->GetDataSet()->Field(0).AsInteger();
    if (typ < 0) {
        MsgBox(QStringLiteral("Die Auswertung konnte nicht gefunden werden."), mtInformation, mbOk);
        return 0;
    }
    // Returns 0 so that a case can show the message and leave with the failure result in one
    // statement.
    const auto nichtDa = [](const QString& was) {
        MsgBox(shell::kNichtVerfuegbar + was, mtInformation, mbOk);
        return 0;
    };
    switch (SeiteFuerTyp(typ)) {
    case TAuswertungsSeite::Fahrzeuge:
    case TAuswertungsSeite::Wohnnebenkosten: {
        const bool fahrzeuge = SeiteFuerTyp(typ) == TAuswertungsSeite::Fahrzeuge;
        const auto& seite = fahrzeuge ? shell::ShellDienste().AuswertungFahrzeuge : shell::ShellDienste().AuswertungWohnnebenkosten;
        if (!seite) {
            MsgBox(QStringLiteral("Diese Auswertung ist in dieser Ausgabe nicht verfügbar."), mtInformation, mbOk);
            return 0;
        }
        seite(berichtId);
        return 1;
    }
    case TAuswertungsSeite::Umsatzsteuer:
    case TAuswertungsSeite::Ueberschuss:
        // Calling an empty std::function throws, so the hook is tested first.
        if (!SteuerSeiteOeffnen())
            return nichtDa(typ == 14 ? QStringLiteral("Umsatzsteuer-Voranmeldung") : QStringLiteral("Einnahmenüberschuss"));
        SteuerSeiteOeffnen()(berichtId, typ);
        return 1;
    case TAuswertungsSeite::Budgetplaner:
        if (!shell::HasMainAction(shell::action::ShowBudgetplaner))
            return nichtDa(QStringLiteral("Budgetplaner"));
        shell::RunMainAction(shell::action::ShowBudgetplaner, 1);
        return 1;
    case TAuswertungsSeite::Fenster:
        break;
    }
    frmAuswertung::generateForm();
    frmAuswertung::showForm(berichtId);
    return 1;
}

} // namespace px::reports
