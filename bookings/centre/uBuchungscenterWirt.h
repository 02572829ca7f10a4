#pragma once
// What the booking details form, the split assistant and the booking info frame need of the booking
// centre that hosts them. The centre implements it while it exists; tests of the hosted parts install
// a small double.
#include <QList>
#include <QString>

class QAction;
class QMenu;

namespace px::bookings {

class IBuchungscenterWirt {
public:
    virtual ~IBuchungscenterWirt() = default;

    virtual int KontoID() const = 0;
    // The view the details panel loads on a row change (1..3; 4 only by its tab).
    virtual int DetailsSeite() const = 0;
    virtual void SetDetailsSeite(int seite) = 0;
    // The selected tab of the details tab set, 0..3.
    virtual int DetailsTab() const = 0;
    virtual bool ListeLeer() const = 0;
    // The focused booking of the list; 0 when none.
    virtual int FokusBuchungID() const = 0;
    // The selected bookings in the order they were selected.
    virtual QList<int> MarkierteBuchungIDs() const = 0;
    // Disables or enables the list's data-bound controls while the booking object is moved.
    virtual void SetListeAktiv(bool aktiv) = 0;
    virtual void RefreshBuchungsliste(bool neuLaden, int buchungId) = 0;
    // Reads the list again and focuses its newest booking (after an account update).
    virtual void NeuesteBuchungFokussieren() = 0;
    virtual void SelectDetailsTab(int tab) = 0;
    virtual bool InfosSichtbar() const = 0;
    virtual void LoadInfoChart() = 0;
    virtual void ShowBuchungsInfos(bool neu) = 0;
    virtual void UpdateArbeitsbereich() = 0;
    virtual void UpdateDetailsMultiSelection() = 0;
    virtual void ListeFokussieren() = 0;
    // The split menu pmSplitMenu and its items by name ("mSplitUmbuchen", "mSplitAufsplitten").
    virtual QMenu* SplitMenu() = 0;
    virtual QAction* SplitMenuAktion(const QString& name) = 0;
};

// The centre while it exists, else none.
IBuchungscenterWirt* BuchungscenterWirt();
void SetBuchungscenterWirt(IBuchungscenterWirt* wirt);

} // namespace px::bookings
