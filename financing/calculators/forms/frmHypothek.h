#pragma once
// The mortgage form ("Hypothekendarlehen (fest)" / "(variabel)") and, configured as its twin, the
// repayment-loan form ("Tilgungsdarlehen"): they edit a private copy of a loan block and hand it
// back on OK only.
#include "financing/calculators/forms/uHypoFormBasis.h"

#include <QAbstractTableModel>
#include <memory>
#include <vector>

class QRadioButton;
class QTableView;

namespace px {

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

class THypoDarlehenVarForm : public THypoFormBasis<THypoFormLogik, THypoFormLogik::Datum> {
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
    void ShowPageByIndex(int index) { seiteZeigen(PageControl1, index); }
    const THypoUeberblick& Uebersicht() const { return m_ueberblick; }
    // The preview as the overview page shows it (after the tables are normalised).
    void CalcPreview();

    controls::TFloatEdit* EDAnfangstilgungProz = nullptr;
    controls::TFloatEdit* EDAnfangsTilgungDEM = nullptr;
    QLabel* LZinsfest = nullptr;
    controls::TFloatEdit* FENZB = nullptr;
    QLabel* LFENZB = nullptr;
    QLabel* FENZBEinheit = nullptr;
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
    QComboBox* cbZinsKumulu = nullptr;
    QComboBox* cbFirstRate = nullptr;
    QRadioButton* CBRateRS1 = nullptr;
    QRadioButton* CBRateRS2 = nullptr;
    QTableView* StringGridSonderZahlung = nullptr;
    QTableView* StringGridTilgWechsel = nullptr;
    QDateEdit* DateTimePickerZins = nullptr;
    controls::TFloatEdit* EDZinProz = nullptr;
    QDateEdit* DateTimePickerTilg = nullptr;
    controls::TFloatEdit* EDTilgProz = nullptr;
    QPushButton* TransButtonAdd2 = nullptr;
    QPushButton* TransButtonEdit2 = nullptr;
    QPushButton* TransButtonDel2 = nullptr;
    QPushButton* TransparentButton2 = nullptr;
    QPushButton* EDGetBestZins = nullptr;
    QPushButton* btnVorfaelligkeit = nullptr;
    // The term dialog beside "Tilgungsfreie Monate" (5); the nominal amount (mortgage) or repayment
    // rate (repayment loan) from the rate (7); the notes (10).
    QPushButton* TransparentButton5 = nullptr;
    QPushButton* TransparentButton7 = nullptr;
    QPushButton* TransparentButton10 = nullptr;
    // The side panel "Zinsdetails" with the block's conditions text (mortgage form only).
    QPushButton* btnInfos = nullptr;
    QWidget* PanelInfos = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void anzeigen() override;

private:
    void aufbauen();
    QWidget* seiteGrunddaten();
    QWidget* seiteKonto();
    QWidget* seiteGebuehren();
    QWidget* seiteSondergebuehren();
    QWidget* seiteSondertilgungen();
    QWidget* seiteWechsel(bool zins);
    QWidget* seiteUeberblick();
    void seiteGewechselt(int index);
    void zustand();
    void ok();
    void einlesen();
    void kritischerZins();
    void vorfaelligkeit();
    void wechselKnopf(bool zins, int knopf);
    void zeigeFehler(const TEingabeFehler& f);
    void laufzeitDialog(QPushButton* knopf);
    void nominalRechner();
    void nominalAusEffektiv();
    void zinsdetails();

    bool m_tilg;
    double m_maxBeleihung = 0;
    bool m_clearVorf = false;
    THypoUeberblick m_ueberblick;
    TSonderModel* m_sonder = nullptr;
    TWechselModel* m_zinsModel = nullptr;
    TWechselModel* m_tilgModel = nullptr;
    QLabel* m_auszahlung = nullptr;
    QLabel* m_anfangsrate = nullptr;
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
