#pragma once
// The commands of the booking centre without widgets: the context menus' items, the work-area list
// with its sections, and when each command is enabled. The page reads its state into a
// TBefehlLage; menus, work area and tests take the same table.
#include <QList>
#include <QString>

namespace px::bookings {

// What decides the enabling.
struct TBefehlLage {
    bool zeilen = false;       // the list has rows
    int markiert = 0;          // rows selected
    bool alleMarkiert = false; // every row of the list is selected
    bool listeFokus = true;    // the list has the focus
    bool kursivFokus = false;  // the planned-bookings grid has the focus
    int k1 = 0;                // KategorieID1 of the focused booking
    qint64 betragCent = 0;     // its amount
    int art = 0;               // its Art
    bool hypothekKonten = false;
    bool kategorieGefunden = false; // a tree-1 category named like the row's Kategorie1 exists
    bool empfaengerBekannt = false; // the row's payee address is not "Unbekannt"
    bool kursivZeilen = false;
    int kursivMarkiert = 0;
    bool kursivSichtbar = false;
    int kontoId = 0;
    bool online = false; // the account's access kind is 1 or more
    int kontoTyp = 0;
    bool kontopruefung = false;

    bool some() const { return zeilen && markiert > 0; }
    bool one() const { return some() && markiert <= 1; }
    bool several() const { return markiert > 1; }
    bool somePlanned() const { return kursivZeilen && kursivMarkiert > 0; }
};

// An item of the list's context menu or the planned grid's; "-" captions are separators.
struct TMenuEintrag {
    QString name;
    QString caption;
};
const QList<TMenuEintrag>& KontextMenuBuchungsliste();
const QList<TMenuEintrag>& KontextMenuKursive();

// Whether the menu item (by its component name) is enabled.
bool MenuAktiv(const QString& name, const TBefehlLage& lage);
// "Umbuchen rückgängig" for an enabled transfer, else "Umbuchen".
QString UmbuchenCaption(const TBefehlLage& lage);
// "Filter speichern unter" and "Filteransicht löschen" are offered for this account type.
bool AnsichtBefehleAngeboten(int kontoTyp);
// A view may be deleted: only user views (BerichtTyp 10) other than row 20.
bool AnsichtLoeschbar(int berichtTyp, int berichtId);

// One line of the work area.
struct TArbeitsbereichZeile {
    enum Art { Abschnitt, Link, Popup, PopupEintrag } art = Link;
    QString anchor;
    QString caption;
    int icon = -1;
    bool enabled = true;
    int popup = 0;
};
QList<TArbeitsbereichZeile> ArbeitsbereichZeilen(const TBefehlLage& lage);
// The line of an anchor in a list; nullptr when it is not there.
const TArbeitsbereichZeile* FindeZeile(const QList<TArbeitsbereichZeile>& zeilen, const QString& anchor);

} // namespace px::bookings
