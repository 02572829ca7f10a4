#pragma once
// The interest-only loan calculator ("Tilgungsfreies Darlehen"): edits a private copy of the
// caller's block and hands it back on OK only.
#include "financing/calculators/forms/uHypoFormBasis.h"
#include "financing/wizards/uTilgFreiLogik.h"

#include <QAbstractTableModel>
#include <memory>

class QTableView;

namespace px {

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

class THypoTilgFreiForm : public THypoFormBasis<TTilgFreiLogik, TTilgFreiLogik::Datum> {
    Q_OBJECT
public:
    enum Seite { Grunddaten, Gebuehren, Sondergebuehren, Teilauszahlungen, Zinswechsel, Ueberblick };

    explicit THypoTilgFreiForm(QWidget* parent = nullptr);
    ~THypoTilgFreiForm() override;

    void LoadBlock(const TKreditHypoObject& block);
    void SetMaxBeleihung(double value) { m_maxBeleihung = value; }
    void ShowPageByIndex(int index) { seiteZeigen(PageControl1, index); }
    const THypoUeberblick& Uebersicht() const { return m_ueberblick; }
    void Berechnen();
    // Button states of the rate table, as at every idle moment.
    void UpdateZinsButtons();
    int AktuelleZinsZeile() const;

    QDateEdit* _DateTimePickerZins = nullptr;
    controls::TFloatEdit* _EDZinProz = nullptr;
    QPushButton* btnNotizen = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void anzeigen() override;

private:
    void aufbauen();
    QWidget* seiteGrunddaten();
    QWidget* seiteGebuehren();
    QWidget* seiteSondergebuehren();
    QWidget* seiteZinswechsel();
    QWidget* seiteUeberblick();
    void seiteGewechselt(int index);
    void ok();
    void zinsKnopf(int knopf);
    void zeigeFehler(const TEingabeFehler& f);
    void laufzeitDialog();
    void nominalAusEffektiv();
    void tabellenHolen();

    double m_maxBeleihung = 0;
    THypoUeberblick m_ueberblick;
    TZinsTabelleModel* m_zinsModel = nullptr;
    QLabel* m_auszahlung = nullptr;
    QLabel* m_auszahlung2 = nullptr;
};

// The block is replaced by the edited copy on OK (its events rebuilt) and left as it was on cancel;
// with clearVorfaelligkeit its early-repayment penalty is cleared first. maxBeleihung: the
// lending limit, 0 for none.
bool ExecHypoTilgFrei(std::unique_ptr<TKreditHypoObject>& block, bool plan, bool clearVorfaelligkeit, double maxBeleihung,
                      QWidget* parent = nullptr);

} // namespace px
