#pragma once
// "Aktuelle Zinskonditionen" and "Tarifkonditionen": the mortgage offers of the conditions file,
// for the mortgage forms and the calculators.
#include "financing/calculators/tariffs/uHypoTarif.h"

#include "financing/calculators/prints/DruckDlg.h"
#include "shell/global/uPXForm.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QPointer>
#include <functional>

class QButtonGroup;
class QFormLayout;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace px {

class TKreditHypoObject;

// Lists the offers for the block's kind (fixed 5/10/15 years or variable), best effective rate
// first. "&Übernehmen" copies the chosen offer into block and returns QDialog::Accepted; cancel,
// an empty list or a refused row return QDialog::Rejected and leave block as it was.
int ExecHypoKonditionen(TKreditHypoObject& block, QWidget* parent = nullptr);
// The tariff file of the financing data module, opened when it is not; nullptr (after saying so)
// when it cannot be opened.
data::financing::TFinanzDb* Zinskonditionen();
// Every column of the offers on three pages; the fixed-rate or the variable group of rates.
void ExecRAZHypoTarife(bool variabel, QWidget* parent = nullptr);

class TDLGFMHHypoTarife;

// The parts the tariff details windows share: n pages "- Seite 1 -" ... of scroll areas, filled
// with caption/value rows; the record navigator |< < > >| (delta -2 first, -1 prior, 1 next, 2 last);
// the pictures of a tab widget's pages, each made active in turn (the active page stays).
QList<QWidget*> TarifSeitenAnlegen(QTabWidget* tabs, int anzahl);
void TarifSeitenFuellen(const QList<QWidget*>& seiten, const std::function<QList<QPair<QString, QString>>(int)>& seite);
void TarifNavigator(QWidget* fenster, QHBoxLayout* nav, const std::function<void(int)>& gehe);
QList<QImage> TabSeitenBilder(QTabWidget* tabs);

// The lender's contact lines under a tariff list (phone, fax, e-mail, web) under the four captions
// given; the two addresses are links that open only as mailto: and http(s):.
struct TTarifKontakt {
    QLabel* Tel = nullptr;
    QLabel* Fax = nullptr;
    QLabel* EMail = nullptr;
    QLabel* Internet = nullptr;
};
TTarifKontakt TarifKontaktAnlegen(QWidget* fenster, QFormLayout* zeilen, const QStringList& captions);
// An offer's contact fields "F0-3" .. "F0-6" (an empty text without an offer).
void TarifKontaktZeigen(const TTarifKontakt& k, const std::function<QString(const char*)>& feld);

class THypoKonditionen : public shell::TPXForm {
    Q_OBJECT
public:
    THypoKonditionen(data::financing::TFinanzDb& db, TKreditHypoObject& block, QWidget* parent = nullptr);
    ~THypoKonditionen() override;
    // 0, 1, 2 = 5, 10, 15 years; a variable block has only "variabel".
    void SetPeriode(int index);
    int Periode() const { return m_periode; }
    const std::vector<THypoTarif>& Tarife() const { return m_modell->Tarife(); }
    THypoTarifModell* Modell() const { return m_modell; }
    const THypoTarif* Aktuell() const;
    void Uebernehmen();
    void Details();

    QGroupBox* RGZinsBindung = nullptr;
    QButtonGroup* ZinsBindungGruppe = nullptr;
    QTableView* OutLookDBGrid1 = nullptr;
    QLabel* LbTel = nullptr;
    QLabel* LbFax = nullptr;
    QLabel* LbEMail = nullptr;
    QLabel* LbInternet = nullptr;
    QPushButton* btnDetails = nullptr;
    QPushButton* btnUebernehmen = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    void zeigeKontakt();
    data::financing::TFinanzDb& m_db;
    TKreditHypoObject& m_block;
    int m_periode = 0;
    THypoTarifModell* m_modell = nullptr;
    QPointer<TDLGFMHHypoTarife> m_details;
};

// "Tarifkonditionen": one offer at a time with a record navigator.
class TDLGFMHHypoTarife : public shell::TPXForm {
    Q_OBJECT
public:
    TDLGFMHHypoTarife(data::financing::TFinanzDb& db, bool variabel, int periode, const QString& institut = QString(),
                      QWidget* parent = nullptr);
    void Gehe(int row);
    int Zeile() const { return m_zeile; }
    int Zeilen() const { return int(m_tarife.size()); }
    // Caption/value pairs of a page (0..2) for the current offer.
    QList<QPair<QString, QString>> Seite(int page) const;
    // The print of the current offer: the three pages' captions and values.
    TFinanzReport Report() const;
    // The three pages as they are seen, each made active in turn; the active page stays.
    QList<QImage> SeitenBilder();
    // What "&Drucken" prints: the page pictures under the offer's lender and today's date.
    TBilderReport BilderReport();
    void Drucken();

    QTabWidget* PageControl1 = nullptr;
    QLabel* LbNavigator = nullptr;

private:
    void zeige();
    bool m_variabel = false;
    std::vector<THypoTarif> m_tarife;
    int m_zeile = -1;
    QList<QWidget*> m_seiten;
};

} // namespace px
