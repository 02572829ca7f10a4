#pragma once
// The mortgage form ("Hypothekendarlehen (fest)" / "(variabel)") and, configured as its twin, the
// repayment-loan form ("Tilgungsdarlehen"): they edit a private copy of a loan block and hand it
// back on OK only.
#include "financing/calculators/forms/uKopieFelder.h"
#include "financing/calculators/forms/uHypoFormLogik.h"
#include "shell/global/uPXForm.h"

#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace px {

namespace controls {
class TFloatEdit;
}
class TTeilZGrid;

// The special repayments as typed rows: count, period index, amount, start day number, comment.
class TSonderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TSonderModel(std::vector<TSonderZeile>& rows, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool CanEditRow(int row) const;
    void DeleteRow(int row);
    void Reset();
    static QStringList Perioden();

private:
    std::vector<TSonderZeile>& m_rows;
};

// An interest- or repayment-change table: date and rate, filled through the entry controls.
class TWechselModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TWechselModel(std::vector<TWechselZeile>& rows, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    void Reset();
    int FindRowByDate(double date) const;

private:
    std::vector<TWechselZeile>& m_rows;
};

class THypoDarlehenVarForm : public shell::TPXForm {
    Q_OBJECT
public:
    enum Seite { Grunddaten, Kontofuehrung, Gebuehren, Sondergebuehren, Teilauszahlungen, Sondertilgungen,
                 ZinswechselSeite, TilgwechselSeite, Ueberblick };

    // tilgungsdarlehen: the repayment-loan configuration.
    explicit THypoDarlehenVarForm(bool tilgungsdarlehen, QWidget* parent = nullptr);
    ~THypoDarlehenVarForm() override;

    void LoadBlock(const TKreditHypoObject& block);
    void SetMaxBeleihung(double value) { m_maxBeleihung = value; }
    void SetClearVorfaelligkeit(bool on) { m_clearVorf = on; }
    THypoFormLogik& Logik() { return m_logik; }
    // The working copy after OK; empty before.
    std::unique_ptr<TKreditHypoObject> Ergebnis() { return std::move(m_ergebnis); }
    void ShowPageByIndex(int index);
    const THypoUeberblick& Uebersicht() const { return m_ueberblick; }
    // The preview as the overview page shows it (after the tables are normalised).
    void CalcPreview();

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* EDBezeichnung = nullptr;
    QLineEdit* EDInsitut = nullptr;
    QComboBox* ComboBox1 = nullptr;
    controls::TFloatEdit* EDNominalBetrag = nullptr;
    controls::TFloatEdit* EDNominalZins = nullptr;
    controls::TFloatEdit* EDAnfangstilgungProz = nullptr;
    controls::TFloatEdit* EDAnfangsTilgungDEM = nullptr;
    controls::TFloatEdit* EDDisagioBetrag = nullptr;
    controls::TFloatEdit* EDDisagioProz = nullptr;
    QCheckBox* CBMitFinanziert = nullptr;
    QDateEdit* VertragsabsDate = nullptr;
    QDateEdit* DPZinsfestschreibung = nullptr;
    QLabel* LZinsfest = nullptr;
    controls::TFloatEdit* FENZB = nullptr;
    QCheckBox* CBAbloese = nullptr;
    QPushButton* btnEinlesen = nullptr;
    QPushButton* btZinswaage = nullptr;
    QDateEdit* TilgVerrechnungDate = nullptr;
    QComboBox* CBTMNTermin = nullptr;
    QComboBox* CBTilgTermin = nullptr;
    QCheckBox* cbTilgSofort = nullptr;
    QDateEdit* ErsteRate = nullptr;
    QComboBox* CBVMNRatenTermin = nullptr;
    QComboBox* CBRatenTermin = nullptr;
    QLineEdit* EDFreieJahre = nullptr;
    QDateEdit* VerrechnungDate = nullptr;
    QComboBox* CBVMNTermin = nullptr;
    QComboBox* CBTermin = nullptr;
    QComboBox* cbZinsKumulu = nullptr;
    QCheckBox* CBZinszahlung = nullptr;
    QComboBox* cbFirstRate = nullptr;
    QRadioButton* CBRateRS1 = nullptr;
    QRadioButton* CBRateRS2 = nullptr;
    QComboBox* rgUsance = nullptr;
    controls::TFloatEdit* EDKontoFuehrungsgebuehr = nullptr;
    QCheckBox* CBKontenGebMitFinanz = nullptr;
    controls::TFloatEdit* EDKreditGebuehrDEM = nullptr;
    controls::TFloatEdit* EDKreditGebuehrProz = nullptr;
    QCheckBox* CBKreditgebMitFinanz = nullptr;
    QCheckBox* CBBGebAbschlag = nullptr;
    controls::TFloatEdit* EDCAPGebuehrDEM = nullptr;
    controls::TFloatEdit* EDCAPGebuehrProz = nullptr;
    QCheckBox* CBCAPgebMitFinanz = nullptr;
    QCheckBox* CBBGebAbschlagCap = nullptr;
    controls::TFloatEdit* EDWertermittlung = nullptr;
    controls::TFloatEdit* EDRestschuldversicherung = nullptr;
    controls::TFloatEdit* EDSonstigeGebuehren = nullptr;
    controls::TFloatEdit* EDLfdGeb = nullptr;
    QComboBox* CBLfdGebIntervall = nullptr;
    QDateEdit* DPLfdGebBeginn = nullptr;
    QCheckBox* CBLfdGebMitFinaz = nullptr;
    controls::TFloatEdit* EDLfdGeb2 = nullptr;
    QComboBox* CBLfdGebIntervall2 = nullptr;
    QDateEdit* DPLfdGebBeginn2 = nullptr;
    QCheckBox* CBLfdGebMitFinaz2 = nullptr;
    controls::TFloatEdit* EDEinGeb = nullptr;
    QCheckBox* CBEinGebMitFinaz = nullptr;
    QCheckBox* CBEinGebZuschlag = nullptr;
    controls::TFloatEdit* EDEinGeb2 = nullptr;
    QCheckBox* CBEinGebMitFinaz2 = nullptr;
    QCheckBox* CBEinGebZuschlag2 = nullptr;
    controls::TFloatEdit* EDBereitstellungsZinsen = nullptr;
    controls::TFloatEdit* EDTeilZuschlag = nullptr;
    controls::TFloatEdit* EDTeilZinsZuschlag = nullptr;
    QDateEdit* DPZinsfreieMonate = nullptr;
    QComboBox* cbBereitZinsAt = nullptr;
    TTeilZGrid* TeilZ = nullptr;
    QTableView* StringGridSonderZahlung = nullptr;
    QTableView* StringGridZinsWechsel = nullptr;
    QTableView* StringGridTilgWechsel = nullptr;
    QDateEdit* DateTimePickerZins = nullptr;
    controls::TFloatEdit* EDZinProz = nullptr;
    QPushButton* TransButtonAdd = nullptr;
    QPushButton* TransButtonEdit = nullptr;
    QPushButton* TransButtonDel = nullptr;
    QDateEdit* DateTimePickerTilg = nullptr;
    controls::TFloatEdit* EDTilgProz = nullptr;
    QPushButton* TransButtonAdd2 = nullptr;
    QPushButton* TransButtonEdit2 = nullptr;
    QPushButton* TransButtonDel2 = nullptr;
    QPushButton* TransparentButton2 = nullptr;
    QPushButton* EDGetBestZins = nullptr;
    QPushButton* btnVorfaelligkeit = nullptr;
    QPushButton* btnLaden = nullptr;
    // The term dialog beside "Zins fest bis"/"Laufzeit bis" (3), "Tilgungsfreie Monate" (5) and
    // "Zinsfrei bis" (6); the nominal amount (mortgage) or repayment rate (repayment loan) from the
    // rate (7); commitment interest in detail (9); the notes (10).
    QPushButton* TransparentButton3 = nullptr;
    QPushButton* TransparentButton5 = nullptr;
    QPushButton* TransparentButton6 = nullptr;
    QPushButton* TransparentButton7 = nullptr;
    QPushButton* TransparentButton9 = nullptr;
    QPushButton* TransparentButton10 = nullptr;
    QPushButton* CalcNomByEffz = nullptr;
    // The side panel "Zinsdetails" with the block's conditions text (mortgage form only).
    QPushButton* btnInfos = nullptr;
    QWidget* PanelInfos = nullptr;
    QPlainTextEdit* Info1Memo = nullptr;
    QLabel* ErrorString = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    // Overview values by caption ("Effektivzins", "Anfangsrate/" ...).
    QLabel* Wert(const QString& caption) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    QWidget* seiteGrunddaten();
    QWidget* seiteKonto();
    QWidget* seiteGebuehren();
    QWidget* seiteSondergebuehren();
    template <class, class> friend struct TSondergebuehrenSeite;
    QWidget* seiteTeilauszahlungen();
    QWidget* seiteSondertilgungen();
    QWidget* seiteWechsel(bool zins);
    QWidget* seiteUeberblick();
    controls::TFloatEdit* zahl(const QString& name, int vorkomma, int nachkomma, double TKreditHypoObject::*feld,
                               std::optional<THypoFormLogik::Feld> kopplung = std::nullopt);
    QCheckBox* box(const QString& name, const QString& caption, bool TKreditHypoObject::*feld,
                   std::optional<THypoFormLogik::Feld> kopplung = std::nullopt);
    QDateEdit* datum(const QString& name, double TKreditHypoObject::*feld, std::optional<THypoFormLogik::Datum> regel);
    QComboBox* liste(const QString& name, const QStringList& items, std::uint8_t TKreditHypoObject::*feld,
                     std::optional<THypoFormLogik::Datum> regel);
    void anzeigen();
    void seiteGewechselt(int index);
    void zustand();
    void ok();
    void einlesen();
    void vorfaelligkeit();
    void nominalVerlassen();
    void wechselKnopf(bool zins, int knopf);
    void zeigeFehler(const TEingabeFehler& f);
    void laufzeitDialog(QPushButton* knopf);
    void nominalRechner();
    void nominalAusEffektiv();
    void bereitstellungszinsen();
    void zinsdetails();

    THypoFormLogik m_logik;
    bool m_tilg;
    std::unique_ptr<TKreditHypoObject> m_ergebnis;
    std::vector<std::function<void()>> m_anzeige;
    bool m_schreibt = false;
    TKopieFelder<TKreditHypoObject> m_felder{this, [this]() -> TKreditHypoObject& { return m_logik.Kopie(); }, [this] { anzeigen(); }, m_schreibt, m_anzeige};
    double m_maxBeleihung = 0;
    bool m_clearVorf = false;
    THypoUeberblick m_ueberblick;
    TSonderModel* m_sonder = nullptr;
    TWechselModel* m_zinsModel = nullptr;
    TWechselModel* m_tilgModel = nullptr;
    QLabel* m_auszahlung = nullptr;
    QLabel* m_anfangsrate = nullptr;
    std::vector<std::pair<QString, QLabel*>> m_werte;
    QWidget* m_tabTilgwechsel = nullptr;
    QWidget* m_tabUeberblick = nullptr;
    QWidget* m_tabZinswechsel = nullptr;
};

using THypoTilgungForm = THypoDarlehenVarForm;

// The block is replaced by the edited copy on OK (its events rebuilt) and left as it was on cancel.
// maxBeleihung: the property's lending limit, 0 for none.
bool ExecHypoDarlehenVar(std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clearVorfaelligkeit,
                         double maxBeleihung, QWidget* parent = nullptr);
bool ExecHypoTilgung(std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clearVorfaelligkeit, double maxBeleihung,
                     QWidget* parent = nullptr);

// Fills the shell's hooks ExecHypoDarlehenVar and ExecHypoTilgung (the loan-account pages' way in).
void InstallHypoFormulare();
bool HypoFormulareInstalliert();

} // namespace px
