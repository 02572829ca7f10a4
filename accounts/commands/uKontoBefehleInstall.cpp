/*
 * Links the account command table to the account management form. InstallKontoBefehle hands over a
 * set of callbacks and registers a main action for the points centre. The callbacks build a fresh
 * TKontoSeite from the form they are given, so no page is held between calls. KontoArbeitsbereich
 * draws the table as sections, links and popups; a command runs by its name and, if it succeeds,
 * the area is drawn again.
 */
#include "accounts/commands/uKontoBefehleInstall.h"

#include "accounts/manage/frmKontoverwaltung.h"
#include "accounts/points/frmPunkteKontoBuchungen.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/main/uMainCommands.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace px::accounts {

using namespace px::shell;

namespace {

TKontoSeite SeiteVon(TFormKontoBearbeiten& seite)
{
    // QPointer turns null once the form is destroyed, so a callback that runs later answers
    // neutrally: -1, false, an empty table or nullptr, and the refreshes do nothing.
    QPointer<TFormKontoBearbeiten> s(&seite);
    TKontoSeite k;
    k.KontoId = [s] { return s ? s->ShownKontoID() : -1; };
    k.HatZeilen = [s] { return s && s->KontenAnzahl() > 0; };
    k.KontoNeuLaden = [s] {
        if (s)
            s->ReloadKonto();
    };
    k.SeiteZeigen = [s] {
        if (s)
            s->RefreshPage();
    };
    k.Aktualisieren = [s] {
        if (s)
            s->RefreshKontenliste();
    };
    k.Neuzeichnen = [s] {
        if (s)
            s->update();
    };
    k.Tabelle = [s] { return s && s->dbGridKontenliste && s->dbGridKontenliste->model() ? TabelleAusListe(*s->dbGridKontenliste) : TKontenTabelle{}; };
    k.Liste = [s]() -> QTableView* { return s && s->dbGridKontenliste && s->dbGridKontenliste->model() ? s->dbGridKontenliste : nullptr; };
    return k;
}

} // namespace

// One pass builds the area, so entries of a section or popup must stand together in
// KontoBefehle(): a title is added whenever the section name changes, a popup whenever its number
// changes.
void KontoArbeitsbereich(const TKontoBefehlLage& lage, TObjArbeitsbereich& w)
{
    QString abschnitt;
    int popup = 0;
    for (const TKontoBefehl& b : KontoBefehle()) {
        if (b.abschnitt != abschnitt) {
            abschnitt = b.abschnitt;
            w.AddItemEx(-1, QString(), abschnitt, true, 0);
        }
        const bool aktiv = BefehlAktiv(b.name, lage);
        if (b.popup == 0) {
            popup = 0;
            w.AddItemEnabled(b.icon, b.anker, b.text, true, aktiv);
            continue;
        }
        if (b.popup != popup) {
            popup = b.popup;
            // A popup is enabled while one of its entries is.
            bool eines = false;
            // Looks through the whole table, so the popup is enabled even when only its last entry
            // is active.
            for (const TKontoBefehl& e : KontoBefehle())
                eines = eines || (e.popup == popup && BefehlAktiv(e.name, lage));
            w.AddPopup(popup, 0, popup == 1 ? QStringLiteral("PIN") : QStringLiteral("TAN Liste"), true, eines, 0);
        }
        w.AddPopupItem(popup, b.icon, b.anker, b.text, true, aktiv);
    }
}

TKontenTabelle TabelleAusListe(const QTableView& liste)
{
    TKontenTabelle t;
    // Needs a grid with a model, which the Tabelle callback checks first.
    const QAbstractItemModel* m = liste.model();
    QList<int> spalten;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!liste.isColumnHidden(c)) {
            // With column 1 of 3 hidden, spalten holds 0 and 2, and the rows below get two texts
            // matching the two titles.
            spalten << c;
            t.kopf << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        }
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList zeile;
        for (int c : spalten)
            zeile << m->index(r, c).data(Qt::DisplayRole).toString();
        t.zeilen << zeile;
    }
    return t;
}

void ZeigePunktecenter(int kontoId)
{
    frmPunkteKontoBuchungen::generateForm();
    frmPunkteKontoBuchungen::showForm(kontoId);
}

void InstallKontoBefehle()
{
    TKontoverwaltungBefehle b;
    b.Arbeitsbereich = [](TFormKontoBearbeiten& seite, TObjArbeitsbereich& bereich) {
        KontoArbeitsbereich(TKontoBefehle(SeiteVon(seite)).Lage(), bereich);
    };
    b.Befehl = [](TFormKontoBearbeiten& seite, const QString& name) {
        // Guards the refresh against a command that destroys the form. A command that returns
        // false skips the refresh.
        QPointer<TFormKontoBearbeiten> s(&seite);
        if (!TKontoBefehle(SeiteVon(seite)).Ausfuehren(name))
            return false;
        // After a command the work area shows what is enabled now.
        if (s)
            s->UpdateArbeitsbereich();
        return true;
    };
    b.Punktecenter = ZeigePunktecenter;
    SetKontoverwaltungBefehle(std::move(b));
    RegisterMainAction(action::ShowPunktecenter, [](int kontoId) {
        ZeigePunktecenter(kontoId);
        return 1;
    });
}

} // namespace px::accounts
