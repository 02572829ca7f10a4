#pragma once
// The payment order dialog "Neuen Auftrag erstellen": a transfer, direct debit, scheduled or
// standing order on an online account, or an expense or income on an account without online
// access. Its state logic is TAuftragModell, its save TAuftragSpeichern.
#include "bookings/centre/uSplittTeile.h"
#include "data/dzo/uKeyValue.h"
#include "payments/uAuftragModell.h"
#include "payments/uAuftragSpeichern.h"
#include "shell/global/uPXForm.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace px::controls {
class TFloatEdit;
class TFrameIEAutovervollstaendigung;
} // namespace px::controls

namespace px::payments {

class TFrameEUUeberweisung;
class TframePay;

// Cleans a short clipboard text for an account number or bank code: blanks, "-", "." and the
// letters "KTO" and "BLZ" go; 20 characters and more stay as they are.
QString ZwischenablageBereinigt(const QString& text);

class TFormNeuerAuftrag : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormNeuerAuftrag(QWidget* parent = nullptr);
    ~TFormNeuerAuftrag() override;

    TAuftragModell m;
    int FDatensatzID = 0, FKontoID = 0, FGegenkontoID = 0, FEmpfAdressID = 0;
    int FKategorieID1 = 0, FKategorieID2 = 0;
    int FErgebnis = 0;
    bool FEmpfaengerGeladen = false;
    QString FEmpfaengerAlt;
    bool FAnforderung = false;
    QString RiEmpfName, RiKundenInfo, RiEMail, RiPartnerID, AuftragsId;
    bool FNachfragen = false;
    // A hosted frame (EU transfer) saved on its own.
    bool FRahmenGespeichert = false;
    // What the last save wrote.
    TAuftragSpeichern::TErgebnis LetztesErgebnis;

    void SetAuftragsart(int art);
    void Initialisieren(bool leeren, bool datumSetzen);
    void KontoLaden();
    void AnsichtAktualisieren();
    void Vorzeichensetzen();
    void TitelAktualisieren();
    void ArtBestimmen();
    void BuchungLaden(int buchungId, bool mitKonto);
    void TerminLaden(int terminId);
    void Vorbelegen(const tKeyValueBearbeitung& liste);
    void EmpfaengerUebernehmen(const QString& name, const QString& blz, bool mitUebernahme, const QString& kontonummer);
    void EditEmpfaengerExit();
    void EditEmpfBLZExit();
    double SplittSumme() const;
    bool Pruefen();
    // Writes the order; false when nothing was written.
    bool Speichern();
    TAuftragEingabe Eingabe() const;
    void Splitten();
    void SplittAufheben();
    void OkClick();
    void UebernehmenClick();
    // The payee, date and account name a new split part takes.
    void Vorgaben(QString& empfaenger, double& datum, QString& kontoname) const;

    QTabBar* tsetAuftrag = nullptr;
    QStackedWidget* Seiten = nullptr;
    QFrame* PanelOnlineAuftrag = nullptr;
    QFrame* PanelOfflineAuftrag = nullptr;
    QFrame* PanelZusatz = nullptr;
    QFrame* panelEinstellungen = nullptr;
    QWidget* SeiteEintrag = nullptr;
    TFrameEUUeberweisung* FrameEU = nullptr;
    TframePay* SeiteEMail = nullptr;
    QLabel* LbEmpfaenger = nullptr;
    QLabel* LbEmpfKto = nullptr;
    QLabel* LbZweck = nullptr;
    QLabel* LbAuftraggeber = nullptr;
    QLabel* LbEmpfaengerOffline = nullptr;
    QLineEdit* EditEmpfaenger = nullptr;
    QLineEdit* EditEmpfKto = nullptr;
    QLineEdit* EditEmpfBLZ = nullptr;
    QLineEdit* EditEmpfBank = nullptr;
    controls::TFloatEdit* EditBetrag = nullptr;
    QLineEdit* LbBetragsw = nullptr;
    QLineEdit* EditVerwendungszweck1 = nullptr;
    QLineEdit* EditVerwendungszweck2 = nullptr;
    QLineEdit* EditInhaber = nullptr;
    QLineEdit* EditInhKonto = nullptr;
    QLineEdit* EditInhBank = nullptr;
    QLineEdit* EditInhBLZ = nullptr;
    QLineEdit* EditAuftraggeberKontoName = nullptr;
    QToolButton* btnPlusMinus = nullptr;
    QToolButton* btnEmpfaengerWahl = nullptr;
    QToolButton* btnBankSuche = nullptr;
    QToolButton* btnKontoWahl = nullptr;
    QLineEdit* EditEmpfaengerOffline = nullptr;
    QLineEdit* dtmDatumOffline = nullptr;
    controls::TFloatEdit* EditBetragOffline = nullptr;
    QToolButton* btnPlusMinusOffline = nullptr;
    QLineEdit* editBuchNummer = nullptr;
    QPlainTextEdit* EditVerwendungszweckOffline = nullptr;
    QLineEdit* btnEditKategorie1Offline = nullptr;
    QLineEdit* btnEditKategorie2Offline = nullptr;
    QLineEdit* EditMwstSatzOffline = nullptr;
    QComboBox* PickEditKreditBuchungstyp = nullptr;
    QLabel* LbKreditBuchungstyp = nullptr;
    QLineEdit* dtmDatum = nullptr;
    QLabel* LbDatum = nullptr;
    QComboBox* PickEditZeiteinheit = nullptr;
    QCheckBox* CheckEditEndedatum = nullptr;
    QLineEdit* DtmEndedatum = nullptr;
    QComboBox* cbTyp = nullptr;
    QComboBox* cbErinnern = nullptr;
    QComboBox* cbTextschluessel = nullptr;
    QLineEdit* btnEditKategorie1 = nullptr;
    QLineEdit* btnEditKategorie2 = nullptr;
    QLineEdit* EditMwstSatz = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QPushButton* btnUebernehmen = nullptr;
    QPushButton* btnDrucken = nullptr;
    controls::TFrameIEAutovervollstaendigung* FrameIEAutovervollstaendigung1 = nullptr;
    bookings::TSplittTeilListe mdSplitBuchung;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Bauen();
    void FelderLeeren();
    void AusfuehrungsartenFuellen();
    void SeiteGeklickt(int seite);
    void DatumGeaendert(bool offline);
    void EndeGeaendert();
    void KategorienSplitt(bool splitt);
    void EmpfaengerWahl();
    void KontoWahl();
    void BankSuche();
    void KategorieFeldExit(QLineEdit* feld);
    void KategorieButton(QLineEdit* feld);
    bool ZweckTaste(QLineEdit* feld, QKeyEvent* e);
    bool Einfuegen(QLineEdit* feld);
    void AutoTaste(QLineEdit* feld, int key, int art);
    double AktivesDatum() const;
    double Betrag() const;
    bool m_sperre = false;
    bool m_offlineZweckGeaendert = false;
};

// Opens the dialog for an order kind, execution kind, open mode, record and account; true when the
// user confirmed an order that was saved.
bool ExecNeuerAuftrag(int art, int ausfuehrungsart, int modus, int datensatzId, int kontoId,
                      const tKeyValueBearbeitung* vorbelegung = nullptr);
// The dialog open now, or none.
TFormNeuerAuftrag* OffenerAuftrag();

} // namespace px::payments
