#pragma once
// The start page without widgets: which rows of Berichte become blocks, the standard
// arrangement, the total figure and deleting an account from the page.
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

namespace px::shell {

// The start-page report types in the order the page queries them.
const QList<int>& StartPageTypes();
// "(Berichttyp in (1,2,6,...))".
QString StartPageTypesWhere();

struct StartBlockRow {
    int berichtId = 0;
    QString titel;
    int typ = 0;
    int anzeige = 0;
    QList<int> kontoIds;   // parsed from Konto; a list that is not made of numbers gives none
    bool kontoBroken = false;
};

// The block kind of a row (0 due payments, 1/7/8/9 account blocks, 2 evaluation, 4 calendar,
// 5 tax, 6 info centre, 10 budget, 11 points), -1 when the row makes no block.
int StartBlockKind(int typ, int berichtId);
bool IsKontoBlockTyp(int typ);   // 6, 50, 51, 52

// Start-page rows ordered by Anzeige; shownOnly keeps rows with Anzeige above 0.
QList<StartBlockRow> ReadStartRows(bool shownOnly);

// Resets the page to its standard arrangement: money, savings and loan blocks holding every
// account by its type, due payments, tax preview, evaluations 3 and 4, info centre, budget.
void SetStandardAnsicht();
// Bit 0 of DefaultStartZahlung: the standard arrangement has been made once.
bool StandardAnsichtDone();

// The total shown in the header: the balances the account blocks show at the as-of date (0 today),
// every account once, however many blocks show it.
double StartPageTotal(bool barmittel, double asOf);
// The account IDs of the shown account blocks, each once.
QList<int> ShownBlockKontoIds();
// "#,##0.00 €;-#,##0.00 €".
QString FormatStartTotal(double value);

// A vault entry to remove after its account was deleted.
struct StartVaultEntry {
    QString kontoname, kontonummer, blz, waehrung;
    int zugangsArt = 1;   // 0 HBCI, 1 the other kinds
};
using StartVaultDeleteHook = std::function<void(const StartVaultEntry&)>;
void SetStartVaultDeleteHook(StartVaultDeleteHook hook);

// Deletes the account after the user's confirmation; true when it was deleted. The vault entry
// goes only once the account is gone.
bool DeleteKontoFromStartPage(int kontoId);

// One line of the page's work area: a section header has no anchor.
struct StartWorkAreaEntry {
    int icon = -1;
    QString anchor;
    QString caption;
    bool enabled = true;
};
// The work area of the start page; "Meine Auswertungen" only with a report of Ansicht 7.
QList<StartWorkAreaEntry> StartPageArbeitsbereich(bool meineBerichte);

// The mouse wheel: a quarter of the delta in pixels, the rest kept for the next notch.
int StartPageWheelPixels(int& remainder, int delta);

} // namespace px::shell
