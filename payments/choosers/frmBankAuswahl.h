#pragma once
// The bank search "Banksuche": finds a bank in the German bank directory by parts of its bank code,
// name or place. The filtered list is a model over the directory rows; the dialog only drives it.
#include "base/BankDirectory.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace px::payments {

// The directory as the bank search sees it: every row, the filter the three search texts make and
// the current bank (by BankID) that stays current between searches.
struct TBankTabelle {
    const QList<TBankRow>* rows = nullptr;
    TBankFilter* filter = nullptr;
    int* aktuelleBankId = nullptr;
};
// The program's directory (the main window's rows and filter); empty members when none is there.
TBankTabelle ProgrammBanktabelle();

// The columns BLZ, Bankname, Ort of the rows that pass the filter; alternating row colours.
class TBankAuswahlModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TBankAuswahlModell(TBankTabelle tabelle, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // Sets the three search texts and filters; when all three are empty nothing changes (the list
    // keeps its last filter), as the search fields' change handler wants.
    void Suche(const QString& blz, const QString& name, const QString& ort);
    // Clears the texts and removes the filter.
    void Zuruecksetzen();
    // The row of a BankID in the filtered list, -1 when it is not shown.
    int ZeileVon(int bankId) const;
    const TBankRow* Zeile(int row) const;

private:
    void neuFiltern();
    TBankTabelle m_t;
    QList<int> m_sichtbar; // indexes into the directory rows
};

class TBankAuswahlForm : public QDialog {
    Q_OBJECT
public:
    TBankAuswahlForm(TBankTabelle tabelle, QWidget* parent = nullptr);
    ~TBankAuswahlForm() override;

    QLineEdit* EditBLZ = nullptr;
    QLineEdit* EditBankname = nullptr;
    QLineEdit* EditOrt = nullptr;
    QTableView* Liste = nullptr;
    QPushButton* btnZuruecksetzen = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

    TBankAuswahlModell* Modell() const { return m_modell; }
    // The bank code search text, filtering at once.
    void SetBLZSuche(const QString& blz);
    bool Gewaehlt() const { return m_gewaehlt; }
    // The chosen bank after OK; nullptr without a choice.
    const TBankRow* GewaehlteBank() const;

    void EditBLZChange();
    void btnZuruecksetzenClick();

protected:
    void done(int r) override;

private:
    void positioniere(int bankId);
    int aktuelleZeilenBankId() const;
    TBankTabelle m_t;
    TBankAuswahlModell* m_modell = nullptr;
    int m_startBankId = 0;
    int m_gewaehlteBankId = 0;
    bool m_gewaehlt = false;
    TBankRow m_bank;
};

// Shows the bank search over the program's directory; the edit's text (when given) starts the bank
// code search. When a bank was chosen: its code goes into the edit and the result, its name into
// the name control (a QLineEdit or QLabel). Empty when cancelled.
QString ExecBankAuswahl(QLineEdit* edit = nullptr, QWidget* nameControl = nullptr);
// The same over a given directory (tests, other hosts).
QString ExecBankAuswahl(TBankTabelle tabelle, QLineEdit* edit, QWidget* nameControl);

} // namespace px::payments
