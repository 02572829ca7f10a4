#pragma once
// The pages of the quick-entry program: receipt (with its lookup window), fuel receipt and note.
// Each page saves one record into the transfer file; the window calls them by the active tab.
#include "quickentry/uBseTransfer.h"

#include <QDialog>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QTimeEdit;
class QTreeWidget;

namespace px::quickentry {

// A number typed with a decimal comma (thousands dots and a unit allowed) in units of 10^-stellen;
// false for anything else. Empty is 0.
bool ZahlLesen(const QString& text, int stellen, qint64& wert);
QString ZahlZeigen(qint64 wert, int stellen, const QString& einheit);

// The one page operations the window calls.
class TBsePage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual bool Save() = 0;
    virtual bool Reset() = 0;
    virtual bool LoadMasterData() { return true; }
    virtual bool StoreSettings() { return true; }
    // The transfer file pages write into, and how long they wait for its lock.
    static QString& Datei();
    static int& SperreMs();

protected:
    // Appends the record; on failure the page says so with the cause and stays filled.
    bool Anhaengen(const QString& liste, const documents::TTransferSatz& satz);
};

// The lookup of accounts, payees (a list) and categories (a tree).
class TFormLookup : public QDialog {
    Q_OBJECT
public:
    explicit TFormLookup(QWidget* parent = nullptr);
    // Shows the entries (as a tree when baum) under the control; true with the picked entry.
    bool Waehlen(const QString& titel, const QList<TStammEintrag>& eintraege, bool baum, QWidget* unter, TStammEintrag& gewaehlt);
    // Size and place before showing (tests look at them while it is open).
    void Platzieren(QWidget* unter);
    static QRect Lage(const QRect& control, int hoehe, const QRect& bildschirm);

    QTableView* tblLookup = nullptr;
    QStandardItemModel* model = nullptr;
    QTreeWidget* TreeLookup = nullptr;
    QPushButton *btnOk = nullptr, *btnAbbruch = nullptr;

private:
    QList<TStammEintrag> m_eintraege;
    bool m_baum = false;
};

class TFrameBeleg : public QWidget {
    Q_OBJECT
public:
    explicit TFrameBeleg(QWidget* parent = nullptr);
    // The amount in cents, negative for an expense; false when the text is no amount.
    bool GetBetrag(qint64& cent) const;
    int GetZahlungsArt() const;
    void SetZahlungsArt(int art);
    void Clear();

    QLineEdit *dfKategorie = nullptr, *dfEmpfaenger = nullptr, *dfMwSt = nullptr, *dfBetrag = nullptr, *dfVerwendung = nullptr, *dfKonto = nullptr;
    QPushButton *btnKategorie = nullptr, *btnEmpfaenger = nullptr, *btnKonto = nullptr;
    QRadioButton *rbAusgabe = nullptr, *rbEingabe = nullptr;
    QRadioButton* rbArt[5] = {};
    QDateEdit* dfDatum = nullptr;
    int KontoID = 0, KategorieID = 0, EmpfaengerID = 0;
    QString EmpfaengerGewaehlt; // the name of the last pick
};

class TFrameBuchung : public TBsePage {
    Q_OBJECT
public:
    explicit TFrameBuchung(QWidget* parent = nullptr);
    bool Save() override;
    bool Reset() override;
    bool LoadMasterData() override;
    bool StoreSettings() override;
    void KontoWaehlen();
    void EmpfaengerWaehlen();
    void KategorieWaehlen();

    TFrameBeleg* FrameBeleg = nullptr;
    TFormLookup* Lookup = nullptr;
    QList<TStammEintrag> mdKonto, mdKategorien, mdEmpfaenger;
};

class TFrameBenzin : public TBsePage {
    Q_OBJECT
public:
    explicit TFrameBenzin(QWidget* parent = nullptr);
    bool Save() override;
    bool Reset() override;
    bool LoadMasterData() override;
    bool StoreSettings() override;
    // The completion after an edit of litres, amount or price was left.
    void dfLiterValidate(QLineEdit* feld);

    QComboBox* cmbFahrzeug = nullptr;
    QDateEdit* dfDatum = nullptr;
    QTimeEdit* dfTime = nullptr;
    QLineEdit *dfGesamtstrecke = nullptr, *dfTrip = nullptr, *dfLiter = nullptr, *dfRechnungsbetrag = nullptr, *dfPreis = nullptr, *dfNotizen = nullptr;
    QCheckBox* cbVollgetankt = nullptr;

private:
    TTankRechner m_rechner;
};

class TFrameMerkzettel : public TBsePage {
    Q_OBJECT
public:
    explicit TFrameMerkzettel(QWidget* parent = nullptr);
    bool Save() override;
    bool Reset() override;
    QPlainTextEdit* mlMerkzettel = nullptr;
};

} // namespace px::quickentry
