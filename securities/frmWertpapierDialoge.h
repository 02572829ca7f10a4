#pragma once
// The three dialogs of the securities master data: a security created or edited
// (TFormNeuesWertpapier), the list of securities to choose from (TFormWertpapiere) and one day's
// quote (TFormNeuerKurs).
#include "securities/uWertpapierStamm.h"
#include "shell/global/uPXForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace px::controls {
class TFloatEdit;
}

namespace px::securities {

class TFormNeuesWertpapier : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormNeuesWertpapier(QWidget* parent = nullptr);
    // Mode 0 creates, 1 edits the WPID; false when the entry cannot be edited here (the reason shown).
    bool Init(int modus, int wpid);
    void SetzeFelder(const QString& wkn, const QString& isin, const QString& name);
    TWertpapierEingabe Eingabe() const;
    void peTypChange();
    // Checks, asks about the factor and stores; true when stored (the dialog then closes).
    bool btnOKClick();
    int Ergebnis() const { return m_ergebnis; }

    QLineEdit *edName = nullptr, *edWKN = nullptr, *edISIN = nullptr;
    QComboBox *peTyp = nullptr, *peWaehrung = nullptr, *peBranche = nullptr, *peLand = nullptr, *pePlatz = nullptr, *peSegment = nullptr;
    controls::TFloatEdit* cyedKursfaktor = nullptr;
    QPushButton *btnOK = nullptr, *btnAbbrechen = nullptr;

private:
    int m_modus = 0;
    int m_wpid = 0;
    int m_ergebnis = -1;
    QString m_isin;
};

class TFormWertpapiere : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormWertpapiere(QWidget* parent = nullptr);
    void Fuelle();
    // The WPID of the highlighted row, -1 when none.
    int AktuelleWPID() const;
    void SetzeAktuelle(int wpid);
    void btnNeuClick();
    int Zeilen() const;

    QTableView* Liste = nullptr;
    QPushButton *btnOK = nullptr, *btnNeu = nullptr, *btnAbbrechen = nullptr;

private:
    QStandardItemModel* m_modell = nullptr;
};

class TFormNeuerKurs : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormNeuerKurs(QWidget* parent = nullptr);
    void Init(int wpid, int modus);
    // Stores the quote; false (the dialog stays open) when the day has one already.
    bool btnOKClick();

    QLabel* lblWertpapier = nullptr;
    QDateEdit* deDatum = nullptr;
    controls::TFloatEdit* cyedKurs = nullptr;
    QPushButton *btnOK = nullptr, *btnAbbrechen = nullptr;

private:
    int m_wpid = 0;
};

// The WPID stored by OK, -1 otherwise. With refresh the current page is refreshed either way.
int ExecWertpapierDialog(int modus, int wpid, bool refresh);
int ExecNeuesWertpapier(const QString& wkn, const QString& isin, const QString& name, bool refresh);
// The chosen security, -1 on "A&bbrechen" or without a row.
int ExecWertpapierListe(int modus);
void ExecNeuerKurs(int wpid, int modus);
// The new-quote dialog for the one security selected on a page (`wort` names what the page lists);
// with any other number selected the information "Neuer Kurs: Es darf nur 1 ... markiert sein!" and
// no dialog. Afterwards the security's current quote follows its history. False without a dialog.
bool ExecNeuerKursFuerAuswahl(const QList<int>& ausgewaehlt, const QString& wort, int& wpid);

// Where the dialogs of this library appear: above the active modal dialog, else the main window.
QWidget* DialogEltern();

} // namespace px::securities
