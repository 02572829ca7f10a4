#pragma once
// The options dialog: user settings of the open database, the print defaults and the database
// maintenance. The conversions between controls and stored values live outside the widgets.
#include "shell/commands/uOptionenDaten.h"
#include "shell/global/uPXForm.h"

#include <QString>
#include <QDate>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabBar;
class QStackedWidget;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QDoubleSpinBox;
class QTableWidget;

namespace px {
class TObjUser;
class TDzoBuchung;
}

namespace px::shell {

// "Alle" stands for 0 days of pending payments.
QString ZahlungenText(int tage);
int ZahlungenTage(const QString& text);
// The online log's days: a text that is no number keeps 120.
int ProtokollTage(const QString& text);

// What a box shows for a stored name: the name when it is listed, else the placeholder.
QString StandardkontoText(const QStringList& items, const QString& stored);

// "MirondoDlg" below the banking component's key: the box is ticked when it is 0; a value that
// cannot be read counts as 1.
bool MirondoDecoderAn();
void SetMirondoDecoder(bool ticked);

// The backup folder as the box shows it ("Eigene Dateien\..." for the documents folder) and as
// it is stored (expanded, without surrounding blanks).
QString BackupOrdnerAnzeige(const QString& stored);
QString BackupOrdnerSpeichern(const QString& shown);

// The hint of "Rate entsprechend Restschuld" for its state.
QString RateRestschuldHinweis(bool ticked);

// The main window's help pane: its width now, and showing (at the stored width) or hiding it.
int HilfePanelBreite();
void SetHilfePanelAnzeigen(TObjUser& user, bool anzeigen);

// The bar buttons a tool bar that is not extended leaves out.
QStringList NichtErweiterteButtons();

// The print boxes' item indices.
struct TDruckAuswahl {
    int Drucker = -1;
    int Ueber = 0;
    int Scheck = 0;
    int Last = 0;
};
// Items to select from the stored values (a stored printer beyond the list: the default printer).
TDruckAuswahl DruckAuswahlLaden(const TObjUser& user, int druckerAnzahl, int standardDrucker);
// Without any printer the boxes are disabled and the stored values stay as they were.
void DruckAuswahlSpeichern(TObjUser& user, bool druckerVorhanden, const TDruckAuswahl& auswahl);

// The settings of the general and online pages as the dialog edits them.
struct TOptionenWerte {
    bool Vollbild = false;
    bool SymbolleisteErweitert = false;
    QString Zahlungen = QStringLiteral("Alle");
    bool Startseite = false;
    bool KatAlphaSort = false;
    bool AutoHeight = false;
    bool Rechner = false;
    bool BLZKtoNrPruefen = true;
    int Vorlauf = 0;
    QString OnlineProtokollTage = QStringLiteral("120");
    bool CheckForUpdate = false;
    bool CheckForInfo = true;
    bool AutoUmbuchungTicked = false; // stored inverted
    bool Logging = false;
    bool Hervorheben = false;
    bool AlsGelesen = false;
    bool ShowStartupTips = false;
    bool ShowTutorTips = false;
    int AnzBackupDateien = 5;
    QString BackupPfad; // as shown
    bool DatenbankPacken = false;
    int Belegdrucken = 0;
    QString DefaultKontoBuchungsC = kKeinStandardkonto;
    QString DefaultKontoAuftrag = kKeinStandardkonto;
    QString DefaultOfflineKontoAuftrag = kKeinStandardkonto;
};
TOptionenWerte OptionenLaden(const TObjUser& user);
void OptionenSpeichern(const TOptionenWerte& werte, TObjUser& user);

inline const QString kPackenNichtBestaetigt = QStringLiteral(
    "Sie haben die Einstellung \"Allgemein/Datenbank auf höchster Sicherheitsstufe verschlüsseln\"\r\n"
    "verändert und noch nicht mit OK bestätigt.\r\n\r\nDie Datenbankpflege kann deshalb nicht durchgeführt werden!");
// The backup copy made before the maintenance: the backup folder when it exists, else the
// database folder, "Sicherung " + date + " " + the database name.
QString PflegeSicherungsDatei(const QString& datenbankDatei, const QString& backupOrdner, const QDate& heute);

class TFormOptionen : public TPXForm {
    Q_OBJECT
public:
    explicit TFormOptionen(TObjUser& user, QWidget* parent = nullptr);
    // page 1 "Allgemein", 2 "Online", 3 "Drucken", 4 "Hinweise"
    void Initialisieren(int seite);
    void BtnOkClick();
    bool KomprimierungAngefordert() const { return m_komprimieren; }
    int Seite() const;

    QComboBox* PEZahlungen = nullptr;
    QComboBox* cbOnProtokollTage = nullptr;
    QComboBox* cbErinnern = nullptr;
    QCheckBox* chkbVollbild = nullptr;
    QCheckBox* chkbSymbolleisteSmall = nullptr;
    QCheckBox* chkbStartseite = nullptr;
    QCheckBox* chbxKatAlphaSort = nullptr;
    QCheckBox* chkbAutoHeight = nullptr;
    QCheckBox* chbxRechner = nullptr;
    QCheckBox* chbxCheckBLZKtoNr = nullptr;
    QCheckBox* chbxTransaktionsProtokoll = nullptr;
    QCheckBox* chbxCheckForUpdate = nullptr;
    QCheckBox* chbxCheckForInfo = nullptr;
    QCheckBox* CBAutoUmbuchung = nullptr;
    QCheckBox* chbxLogging = nullptr;
    QCheckBox* chbxHervorheben = nullptr;
    QCheckBox* chbxAlsgelesenDirekt = nullptr;
    QCheckBox* cbOnlineExperte = nullptr;
    QCheckBox* cbTippDesTages = nullptr;
    QCheckBox* chkbDatenbankenPacken = nullptr;
    QCheckBox* cbTutorTipps = nullptr;
    QCheckBox* chbxEmbeddedHelp = nullptr;
    QCheckBox* chbxMirondo = nullptr;
    QRadioButton* rbLtSnStandard = nullptr;
    QRadioButton* rbLtSnKomfort = nullptr;
    QComboBox* peBuchungscenterDefaultKto = nullptr;
    QComboBox* peAuftragDefaultKto = nullptr;
    QComboBox* peAuftragDefaultOfflineKto = nullptr;
    QRadioButton* rbBelegDruckenAus = nullptr;
    QRadioButton* rbBelegDruckenAufforderung = nullptr;
    QRadioButton* rbBelegDruckenEin = nullptr;
    QSpinBox* SpinEditAnzBackup = nullptr;
    QLineEdit* ElFolderNameBackup = nullptr;
    QTableWidget* DbGridHinweise = nullptr;
    QPushButton* btnKomprimieren = nullptr;
    QCheckBox* chbxOnlinzIzoduziExtern = nullptr;
    QCheckBox* chbxSiemensBioMaus = nullptr;
    // The handheld switches; read by the handheld exchange after opening and closing a file.
    QCheckBox* chbxPDA = nullptr;
    QCheckBox* chbxNokia = nullptr;
    // The handheld exchange folder and the contacts file or folder, each with its chooser.
    QLineEdit* ElAustauschordner = nullptr;
    QLineEdit* ElKontakteQuelle = nullptr;
    // The biometric box acts at once on every click.
    void BioMausClick(bool ticked);
    QDoubleSpinBox* FEBZ = nullptr;
    QDoubleSpinBox* FENZB = nullptr;
    QCheckBox* chbxTAz = nullptr;
    QCheckBox* chbxISMA = nullptr;
    QCheckBox* chbxRateRS = nullptr;
    QCheckBox* chbxRundung = nullptr;
    QPushButton* btnKreditStandard = nullptr;
    QComboBox* dxPickEditDefaultDrucker = nullptr;
    QComboBox* dxPickEditUeDefault = nullptr;
    QComboBox* dxPickEditScheckDefault = nullptr;
    QComboBox* dxPickEditLastDefault = nullptr;
    QPushButton* btnDruckReset = nullptr;
    QComboBox* LBVZ1 = nullptr;
    QComboBox* LBVZ2 = nullptr;
    QPushButton* btnLoeschenVZ1 = nullptr;
    QPushButton* btnLoeschenVZ2 = nullptr;
    void VorlagenLaden();
    // Shows the data-protection statement of the comfort check; true when the user agrees.
    std::function<bool()> DatenschutzBestaetigen;
    // Fills the hint list again from the table.
    void HinweiseLaden();
    // Database maintenance ("Datenbank" page).
    QCheckBox* chbxPflegeKategorien = nullptr;
    QCheckBox* chbxPflegeEmpfaenger = nullptr;
    QCheckBox* chbxPflegeKonten = nullptr;
    QCheckBox* chbxPflegeSplitbuchungen = nullptr;
    QCheckBox* chbxPflegeWertpapiere = nullptr;
    // Every booking's value date becomes its booking date: offered only with the start switch "/VALUTACHECK".
    QCheckBox* chbxWertstellungsZuordnung = nullptr;
    QPushButton* btnPflegeStarten = nullptr;
    // Backs the file up, runs the ticked repairs and reports; false when nothing ran.
    bool PflegeStarten();

private:
    TObjUser& m_user;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    bool m_komprimieren = false;
    bool m_filling = false;
    bool m_kreditRow = false;
    QString m_austauschordner, m_kontakteQuelle; // as shown on opening
};

// The command "mOptionen": shows the dialog on the general page; true when compaction was asked for.
bool ShowOptionen(TObjUser& user, QWidget* parent = nullptr);

} // namespace px::shell
