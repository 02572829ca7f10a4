#pragma once
// The interest-only loan calculator ("Tilgungsfreies Darlehen"): edits a private copy of the
// caller's block and hands it back on OK only.
#include "financing/calculators/forms/uKopieFelder.h"
#include "financing/wizards/uTilgFreiLogik.h"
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
class QTabWidget;
class QTableView;

namespace px {

namespace controls {
class TFloatEdit;
}
class TTeilZGrid;

// The rate table: date and rate as typed; the rate cell is editable in place.
class TZinsTabelleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TZinsTabelleModel(TZinsTabelle& tabelle, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void Reset();

private:
    TZinsTabelle& m_tabelle;
};

class THypoTilgFreiForm : public shell::TPXForm {
    Q_OBJECT
public:
    enum Seite { Grunddaten, Gebuehren, Sondergebuehren, Teilauszahlungen, Zinswechsel, Ueberblick };

    explicit THypoTilgFreiForm(QWidget* parent = nullptr);
    ~THypoTilgFreiForm() override;

    void LoadBlock(const TKreditHypoObject& block);
    void SetMaxBeleihung(double value) { m_maxBeleihung = value; }
    TTilgFreiLogik& Logik() { return m_logik; }
    std::unique_ptr<TKreditHypoObject> Ergebnis() { return std::move(m_ergebnis); }
    void ShowPageByIndex(int index);
    const THypoUeberblick& Uebersicht() const { return m_ueberblick; }
    void Berechnen();
    QLabel* Wert(const QString& caption) const;
    // Button states of the rate table, as at every idle moment.
    void UpdateZinsButtons();
    int AktuelleZinsZeile() const;

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* EDBezeichnung = nullptr;
    QLineEdit* EDInsitut = nullptr;
    QComboBox* ComboBox1 = nullptr;
    controls::TFloatEdit* EDNominalBetrag = nullptr;
    controls::TFloatEdit* EDNominalZins = nullptr;
    QDateEdit* VertragsabsDate = nullptr;
    QDateEdit* DPZinsfestschreibung = nullptr;
    QDateEdit* VerrechnungDate = nullptr;
    QComboBox* CBVMNTermin = nullptr;
    QComboBox* CBTermin = nullptr;
    QCheckBox* CBZinszahlung = nullptr;
    QComboBox* rgUsance = nullptr;
    controls::TFloatEdit* EDDisagioBetrag = nullptr;
    controls::TFloatEdit* EDDisagioProz = nullptr;
    QCheckBox* CBMitFinanziert = nullptr;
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
    QDateEdit* DPLfdGebBeginn = nullptr;
    QComboBox* CBLfdGebIntervall = nullptr;
    QCheckBox* CBLfdGebMitFinaz = nullptr;
    controls::TFloatEdit* EDLfdGeb2 = nullptr;
    QDateEdit* DPLfdGebBeginn2 = nullptr;
    QComboBox* CBLfdGebIntervall2 = nullptr;
    QCheckBox* CBLfdGebMitFinaz2 = nullptr;
    controls::TFloatEdit* EDEinGeb = nullptr;
    QCheckBox* CBEinGebMitFinaz = nullptr;
    QCheckBox* CBEinGebZuschlag = nullptr;
    controls::TFloatEdit* EDEinGeb2 = nullptr;
    QCheckBox* CBEinGebMitFinaz2 = nullptr;
    QCheckBox* CBEinGebZuschlag2 = nullptr;
    controls::TFloatEdit* EDBereitstellungsZinsen = nullptr;
    QDateEdit* DPZinsfreieMonate = nullptr;
    QComboBox* cbBereitZinsAt = nullptr;
    controls::TFloatEdit* EDTeilZuschlag = nullptr;
    controls::TFloatEdit* EDTeilZinsZuschlag = nullptr;
    TTeilZGrid* TeilZ = nullptr;
    QTableView* StringGridZinsWechsel = nullptr;
    QDateEdit* _DateTimePickerZins = nullptr;
    controls::TFloatEdit* _EDZinProz = nullptr;
    QPushButton* TransButtonAdd = nullptr;
    QPushButton* TransButtonEdit = nullptr;
    QPushButton* TransButtonDel = nullptr;
    QPushButton* CalcNomByEffz = nullptr;
    QPushButton* TransparentButton3 = nullptr;
    QPushButton* TransparentButton6 = nullptr;
    QPushButton* TransparentButton9 = nullptr;
    QPushButton* btnNotizen = nullptr;
    QPushButton* btnLaden = nullptr;
    QPlainTextEdit* Info1Memo = nullptr;
    QLabel* ErrorString = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    QWidget* seiteGrunddaten();
    QWidget* seiteGebuehren();
    QWidget* seiteSondergebuehren();
    template <class, class> friend struct TSondergebuehrenSeite;
    QWidget* seiteTeilauszahlungen();
    QWidget* seiteZinswechsel();
    QWidget* seiteUeberblick();
    controls::TFloatEdit* zahl(const QString& name, int vorkomma, int nachkomma, double TKreditHypoObject::*feld,
                               std::optional<TTilgFreiLogik::Feld> kopplung = std::nullopt);
    QCheckBox* box(const QString& name, const QString& caption, bool TKreditHypoObject::*feld,
                   std::optional<TTilgFreiLogik::Feld> kopplung = std::nullopt);
    QDateEdit* datum(const QString& name, double TKreditHypoObject::*feld, std::optional<TTilgFreiLogik::Datum> regel);
    QComboBox* liste(const QString& name, const QStringList& items, std::uint8_t TKreditHypoObject::*feld,
                     std::optional<TTilgFreiLogik::Datum> regel);
    void anzeigen();
    void seiteGewechselt(int index);
    void ok();
    void zinsKnopf(int knopf);
    void zeigeFehler(const TEingabeFehler& f);
    void laufzeitDialog(bool laufzeit);
    void nominalVerlassen();
    void nominalAusEffektiv();
    void bereitstellungszinsen();
    void tabellenHolen();

    TTilgFreiLogik m_logik;
    std::unique_ptr<TKreditHypoObject> m_ergebnis;
    std::vector<std::function<void()>> m_anzeige;
    bool m_schreibt = false;
    TKopieFelder<TKreditHypoObject> m_felder{this, [this]() -> TKreditHypoObject& { return m_logik.Kopie(); }, [this] { anzeigen(); }, m_schreibt, m_anzeige};
    bool m_seiteSelbst = false;
    double m_maxBeleihung = 0;
    THypoUeberblick m_ueberblick;
    TZinsTabelleModel* m_zinsModel = nullptr;
    QLabel* m_auszahlung = nullptr;
    QLabel* m_auszahlung2 = nullptr;
    std::vector<std::pair<QString, QLabel*>> m_werte;
};

// The block is replaced by the edited copy on OK (its events rebuilt) and left as it was on cancel;
// with clearVorfaelligkeit its early-repayment penalty is cleared first. maxBeleihung: the
// lending limit, 0 for none.
bool ExecHypoTilgFrei(std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clearVorfaelligkeit, double maxBeleihung,
                      QWidget* parent = nullptr);

} // namespace px
