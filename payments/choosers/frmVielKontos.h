#pragma once
// The chooser "Empfänger-/Auftraggeberauswahl": the user's own accounts or the bank connections of
// payees, one modal use; the caller reads the result fields.
#include "shell/main/uMainCommands.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace px::payments {

// Modal result of the button "Unbekannt".
constexpr int mrUnbekannt = 10;
// Kind filter of own accounts: money accounts (type below 400).
constexpr int kGeldkonten = 1;
// Kind filter: online money accounts.
constexpr int kOnlineGeldkonten = 3;
// Kind filter: current accounts (Girokonten), which cheques are drawn on.
constexpr int kGirokonten = 6;

class TVielKontosForm : public QDialog {
    Q_OBJECT
public:
    explicit TVielKontosForm(QWidget* parent = nullptr);
    ~TVielKontosForm() override;

    // Columns of the list model.
    enum Spalte { spName, spKontoname, spBLZ, spKontonummer, spZugang, spKontotyp, spAnzahl };

    // Fills the list: own accounts of the kind filter, or the bank connections of the payee
    // (adressId -1: all payees); restores the sorting stored under the settings key.
    void Fill(bool eigeneKonten, int kontoFilter, int adressId, bool mitUnbekannt);
    // Fill without the button "Unbekannt", for callers that set caption and key themselves.
    void Init(bool eigeneKonten, int kontoFilter, int adressId) { Fill(eigeneKonten, kontoFilter, adressId, false); }
    void SetEinstellungsSchluessel(const QString& key) { m_schluessel = key; }
    QString EinstellungsSchluessel() const { return m_schluessel; }

    // Result fields after OK; KontoID 0 after cancel.
    QString Name, Kontonummer, BLZ, Kontoname;
    int AdressID = 0;
    int KontoID = 0;
    // Everything the caller needs at once (modal result included).
    shell::TBankverbindungWahl Wahl() const;

    QTableView* Liste = nullptr;
    QStandardItemModel* Modell() const { return m_modell; }
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QPushButton* btnUnbekannt = nullptr;
    QPushButton* btnStandardansicht = nullptr;

    void BtnOKClick();
    void btnAbbrechenClick();
    void btnUnbekanntClick();
    void btnStandardansichtClick();

protected:
    void done(int r) override;

private:
    void sortierungLaden();
    void sortierungSpeichern();
    QStandardItemModel* m_modell = nullptr;
    QString m_schluessel;
    bool m_eigene = false;
    int m_filter = 0;
    int m_adressId = -1;
    bool m_mitUnbekannt = false;
};

// Creates the chooser, sets its caption ("Kontenauswahl" or "Auswahl: Empfänger/Zahlungspflichtiger")
// and settings key, fills and shows it; the result holds the modal result and the chosen row.
shell::TBankverbindungWahl ExecVielKontos(bool eigeneKonten, int kontoFilter, int adressId, bool mitUnbekannt);
// ExecVielKontos without the button "Unbekannt".
shell::TBankverbindungWahl ChooseBankverbindung(bool eigeneKonten, int kontoFilter, int adressId);

} // namespace px::payments
