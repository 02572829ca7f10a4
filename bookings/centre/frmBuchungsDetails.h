#pragma once
// The booking details form: shows the booking focused in the booking centre and changes it in place,
// or collects one set of values for all selected bookings. It lives docked in the centre's details
// panel and is never a window of its own.
#include "shell/global/uPXForm.h"

#include <QString>

class QPushButton;
class QTableView;

namespace px::bookings {

class TSplittTeilListe;

class TFormBuchungsDetails : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormBuchungsDetails(QWidget* parent = nullptr);
    ~TFormBuchungsDetails() override;

    // Shows view ansicht (1..4) and, for an ID above 0, loads that booking.
    void ShowBuchung(int buchungId, int ansicht);
    void LoadFromBuchung();
    // The multi-selection state: every field empty, both dates 0, the change flags cleared.
    void ClearFields();
    void ShowDokumente();
    QString GetZweck1bis8(bool trimmen) const;
    QString GetZweck9bis16(bool trimmen) const;
    void UpdateSplitMenu();
    void RefreshLook();
    // Saves what was entered (single or multi edit).
    void BtnOkClick();
    // Whether the fields differ from the focused booking (one selected row) or hold anything to
    // apply (two or more).
    bool DetailsChanged(int markierteZeilen) const;
    // The OK button is visible in the edit look.
    bool EditLook() const;

    int BuchungID = -1;
    int KontoID = 0;
    int Ansicht = 0;
    bool BetragGeaendert = false;
    bool ValutaGeaendert = false;
    bool MwstGeaendert = false;

    QWidget* PanelForm = nullptr;
    QPushButton* btnOk = nullptr;
    TSplittTeilListe* MemDataSplittbuchung = nullptr;
    QTableView* DBGridSplittbuchung = nullptr;
};

// The one details form while it exists.
TFormBuchungsDetails* FormBuchungsDetails();
// Creates it on first need.
TFormBuchungsDetails* CreateFormBuchungsDetails(QWidget* parent);
void FreeFormBuchungsDetails();

} // namespace px::bookings
