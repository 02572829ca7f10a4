#pragma once
// The booking details form: shows the booking focused in the booking centre and changes it in place,
// or collects one set of values for all selected bookings. It lives docked in the centre's details
// panel and is never a window of its own.
#include "bookings/centre/uModellGrid.h"
#include "bookings/centre/uBuchungsDetailsSpeichern.h"
#include "shell/global/uPXForm.h"

#include <QString>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace px::controls {
class TFrameIEAutovervollstaendigung;
}

namespace px::bookings {

class TSplittTeilListe;
class TSplittAnsicht;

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
    TModellGrid* DBGridSplittbuchung = nullptr;
    // The split grid's column layout in its report row: applied (a row without a layout keeps the
    // grid as it is), stored, and reset to the built-in layout.
    static constexpr int kSplittLayoutZeile = 22;
    void SplittLayoutLaden();
    void SplittLayoutSpeichern();
    void SplittStandardansicht();

    // ---- further state ----
    int EmpfAdressID = 0;
    // An own account that is the payee; 0 = none.
    int GegenKontoID = 0;
    // Trees 1..5; -1 while the autocomplete list has found nothing.
    std::array<int, 5> KategorieID{};
    int VorherigeAnsicht = 0;
    // The days the date fields hold (0: none).
    double ValutaTag = 0, BuchungsdatumTag = 0;

    // ---- controls ----
    QStackedWidget* Ansichten = nullptr;
    QWidget* lcBuchungsdetails = nullptr;
    QWidget* lcSplittbuchungen = nullptr;
    QWidget* lcWeitereDetails = nullptr;
    QWidget* lcDokumente = nullptr;
    QWidget* PanelNavigation = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QLineEdit* EditAuftraggeber = nullptr;
    QLineEdit* EditAuftraggeberKto = nullptr;
    QLineEdit* EditAuftraggeberBLZ = nullptr;
    QLineEdit* EditEmpfaenger = nullptr;
    QLineEdit* EditEmpfKto = nullptr;
    QLineEdit* EditEmpfBLZ = nullptr;
    // Trees 1..5 (EditKategorie, EditSteuerkategorie, EditKategorie3..5); the Tag is the tree.
    std::array<QLineEdit*, 5> KategorieFelder{};
    std::array<QLabel*, 5> KategorieLabels{};
    QComboBox* ComboVorgang = nullptr;
    QLineEdit* dxEditBuchungsart = nullptr;
    QLineEdit* EditVzweck1 = nullptr;
    QLineEdit* EditVzweck2 = nullptr;
    QLineEdit* dtmValuta = nullptr;
    QLineEdit* dtmBuchungsdatum = nullptr;
    QLineEdit* EditMwst = nullptr;
    QLineEdit* EditMwstBetrag = nullptr;
    QLineEdit* dxEditWaehrung = nullptr;
    QLineEdit* EditBetrag = nullptr;
    QLineEdit* edBuchNummer = nullptr;
    QPlainTextEdit* MemoNotiz = nullptr;
    QPlainTextEdit* MemoVerwendungszwecke = nullptr;
    QWidget* lciDatei = nullptr;
    QComboBox* ComboDatei = nullptr;
    QToolButton* btnDateiWaehlen = nullptr;
    QToolButton* btnDateiLeeren = nullptr;
    QLabel* lblSplittSumme = nullptr;
    QWidget* FrameDokumente = nullptr;
    controls::TFrameIEAutovervollstaendigung* FrameIEAutovervollstaendigung1 = nullptr;

    // The form's values as the save and the comparisons read them.
    TDetailsEingabe Eingabe() const;

    // ---- handlers ----
    void Komponentenfarben(QWidget* sender);
    void btnAbbrechenClick();
    void EditAuftraggeberButtonClick();
    void EditEmpfaengerButtonClick();
    void EditEmpfaengerKeyUp(int key);
    void EditEmpfaengerExit();
    void EditEmpfBLZButtonClick();
    void EditEmpfBLZExit();
    void EditKategorieButtonClick(QLineEdit* feld);
    void EditKategorieKeyUp(QLineEdit* feld, int key);
    void EditKategorieExit(QLineEdit* feld);
    void EditMwstChange();
    void EditMwstExit();
    void EditBetragChange();
    void dtmValutaChange();
    void MemoVerwendungszweckeChange();
    void ComboDateiButtonClick();
    void DBGridSplittbuchungDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void SplittSpaltenEntwerfen();
    void Aufbauen();
    void SetAnsicht(int n);
    void FuelleKonto(int kontoId);
    void KategorieUebernehmen(QLineEdit* feld);
    void FiltereText(QLineEdit* edit);
    void NurZiffern(QLineEdit* edit);
    bool IstEingabe(QObject* o) const;
    double Betrag() const;
    bool m_vorgangUmbuchung = false;
    bool m_memoAendern = false;
    TSplittAnsicht* m_splittAnsicht = nullptr;
};

// The one details form while it exists.
TFormBuchungsDetails* FormBuchungsDetails();
// Creates it on first need.
TFormBuchungsDetails* CreateFormBuchungsDetails(QWidget* parent);
void FreeFormBuchungsDetails();

} // namespace px::bookings
