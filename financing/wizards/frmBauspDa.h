#pragma once
// The building-savings calculator ("Bausparvertrag") and its dialogs: the tariff list, the
// contribution converter, the new-allocation dialogs and the notes window. The calculator edits a
// private copy of the caller's block and hands it back on OK only.
#include "financing/wizards/uBausparLogik.h"
#include "financing/wizards/uWerkzeugDialoge.h"
#include "shell/global/uPXForm.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace px {

namespace data::financing {
class TFinanzDb;
}
class TDLGFMHBSVTarife;

class TBauspDaForm : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TBauspDaForm(QWidget* parent = nullptr);
    ~TBauspDaForm() override;

    // Copies the block's settings and lists into the window's own block and fills the controls.
    void SetBaustein(const TKreditBauObject& block);
    TKreditBauObject& Baustein() { return *m_block; }
    TBausparRechner& Rechner() { return m_rechner; }
    // The window's block after OK; nothing otherwise.
    std::unique_ptr<TKreditBauObject> Ergebnis();

    // What the idle check does: page availability and the OK button.
    void SeitenPruefen();
    bool SeiteSichtbar(int seite) const;
    QLabel* Wert(const QString& name) const;

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* EDInstitut = nullptr;
    QLineEdit* EDBausparnummer = nullptr;
    QLineEdit* EDTarif = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* EDBausparsumme = nullptr;
    QLineEdit* EDAbschlussProzent = nullptr;
    QLineEdit* EDAbschluss = nullptr;
    QLineEdit* EDMinGuthabenProzent = nullptr;
    QLineEdit* EDMinGuthaben = nullptr;
    QDateEdit* BauDarlehenVomDate = nullptr;
    QCheckBox* CBAblGebMitFinanz = nullptr;
    QCheckBox* cbAltvertrag = nullptr;
    QDateEdit* vonDate = nullptr;
    QLineEdit* EDSparrate = nullptr;
    QLineEdit* EDSparzins = nullptr;
    QLineEdit* EDSofortEinzahlung = nullptr;
    QLabel* LBSofort = nullptr;
    QLineEdit* EDKtoGebuehr = nullptr;
    QCheckBox* CBMitFinanziert = nullptr;
    QDateEdit* bisDate = nullptr;
    QCheckBox* CBEndeDateFest = nullptr;
    QLineEdit* EDMindestwartezeit = nullptr;
    QDateEdit* ZuteilungsDate = nullptr;
    QTableWidget* GridSpar = nullptr;
    QCheckBox* WohnungsBP = nullptr;
    QTableWidget* GridPraemie = nullptr;
    QLineEdit* EDNominalzins = nullptr;
    QLineEdit* EDMinTilgBeitrag = nullptr;
    QLineEdit* EDDarlgebuehr = nullptr;
    QLineEdit* EDRestverschuld = nullptr;
    QLineEdit* EDKtoGebuehr2 = nullptr;
    QDateEdit* RateEinsDate = nullptr;
    QComboBox* CBVMNRatenTermin = nullptr;
    QComboBox* CBRatenTermin = nullptr;
    QDateEdit* ZinsverrechnungDate = nullptr;
    QComboBox* CBVMNTermin = nullptr;
    QComboBox* CBTermin = nullptr;
    QTableWidget* GridKredit = nullptr;
    QCheckBox* cbUseVoraus = nullptr;
    QLineEdit* EDVorausBetrag = nullptr;
    QLineEdit* EDVorausZins = nullptr;
    QDateEdit* VorausVonDate = nullptr;
    QDateEdit* VorausBisDate = nullptr;
    QPlainTextEdit* Info1Memo = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QPushButton* btnZinsdetails = nullptr;
    QPushButton* btnNotizen = nullptr;
    QPushButton* btnTarif = nullptr;
    QPushButton* btnTilgBeitrag = nullptr;
    QPushButton* btnZuteilung = nullptr;
    QPushButton* btnSofort = nullptr;
    QPushButton* btnDetails = nullptr;
    QPushButton* btnVorausLaufzeit = nullptr;
    QPushButton* btnVorausNomEff = nullptr;
    // Whether the side panel "Zinsdetails" is open.
    bool ZinsdetailsOffen() const;
    void Zinsdetails();

    // The grids as typed rows, and back.
    static std::vector<TBausparSonderZeile> GridZeilen(const QTableWidget* grid);
    static void ZeilenInGrid(const std::vector<TBausparSonderZeile>& zeilen, QTableWidget* grid);
    // The tariff list; tests put a double in its place.
    std::function<int(TKreditBauObject&)> TarifListe;
    // The pre-loan's term and nominal-from-effective dialogs.
    TWerkzeugDialoge Werkzeuge;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void aufbauen();
    QWidget* seiteVertrag();
    QWidget* seiteSpar();
    QWidget* seiteFoerderung();
    QWidget* seiteKredit();
    QWidget* seiteSonder();
    QWidget* seiteUebersicht();
    QWidget* seiteVoraus();
    QLineEdit* zahl(const QString& name, double TKreditBauObject::*feld, std::function<void()> danach, int nachkomma = 2);
    QDateEdit* datum(const QString& name, double TKreditBauObject::*feld, std::function<void()> danach);
    QCheckBox* box(const QString& name, const QString& caption, bool TKreditBauObject::*feld, std::function<void()> danach);
    QTableWidget* sonderGrid(const QString& name);
    QLabel* wertLabel(const QString& name);
    void laden();
    void anzeigen();
    void gridsHolen();
    void sparphase();
    void seiteGewechselt(int index);
    void seiteVerlassen(int index);
    void uebersichtFuellen();
    void vorausAnzeigen();
    void vorausLesen();
    void tarifUebernehmen();
    void tilgBeitrag();
    void neueZuteilung(bool sofort);
    void vorausDetails();
    void vorausLaufzeit();
    void vorausNomEff();

    std::unique_ptr<TKreditBauObject> m_block;
    QHBoxLayout* m_seitenZeile = nullptr;
    TBausparRechner m_rechner;
    std::vector<std::function<void()>> m_anzeige;
    bool m_schreibt = false;
    bool m_ok = false;
    int m_seite = 0;
    QWidget* m_seiten[7] = {};
    QString m_altHilfe, m_altTopic;
};

// Runs the calculator on the block: true with the edited block in its place (events rebuilt),
// false with the caller's block untouched.
bool ExecBauspDaForm(std::unique_ptr<TKreditBauObject>& block, int, int, QWidget* parent = nullptr);

// The tariff list "Bauspartarife" of the tariff file over the block: OK when a tariff was taken over.
int ExecBSVKonditionen(TKreditBauObject& block, QWidget* parent = nullptr);
class TBSVKonditionen : public shell::TPXForm {
    Q_OBJECT
public:
    TBSVKonditionen(data::financing::TFinanzDb& db, TKreditBauObject& block, QWidget* parent = nullptr);
    void UebernehmeTarif();
    // "Details": the seven pages of the current tariff (one window, closed with the list).
    void Details();
    TDLGFMHBSVTarife* OeffneDetails();
    QTableWidget* Liste = nullptr;
    QLabel* Kontakt = nullptr;
    QPushButton* btnDetails = nullptr;

protected:
    void done(int r) override;

private:
    void kontaktZeigen();
    std::vector<QHash<QString, QVariant>> m_zeilen;
    TKreditBauObject& m_block;
    QPointer<TDLGFMHBSVTarife> m_details;
};

// "Tilgungsbeitrag": the contribution in per mille or as a monthly amount; the per mille on OK.
class TDlgCalcTilg : public shell::TPXForm {
    Q_OBJECT
public:
    TDlgCalcTilg(const TTilgBeitrag& werte, QWidget* parent = nullptr);
    double Promille() const { return m_werte.Promille; }
    QLineEdit* EDPromille = nullptr;
    QLineEdit* EDBetrag = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zeigen(QLineEdit* ausser);
    TTilgBeitrag m_werte;
    bool m_schreibt = false;
};

// "Neuer Zuteilungstermin": a new savings rate (or immediate deposit) or a shifted contract date for
// a new allocation date. Results: Accepted = contract date, kJa = amount, Rejected = nothing.
class TDlgZuTeilTermin : public shell::TPXForm {
    Q_OBJECT
public:
    static constexpr int kJa = 2;
    TDlgZuTeilTermin(const TKreditBauObject& block, bool sofort, QWidget* parent = nullptr);
    void SetNeueZuteilung(double date);
    double NeueZuteilung() const { return m_zuteilung; }
    double NeuerVertrag() const { return m_vertrag; }
    std::optional<double> NeuerBetrag() const { return m_betrag; }
    QDateEdit* Picker = nullptr;
    QLabel* LBVertrag = nullptr;
    QLabel* LBBetrag = nullptr;
    QPushButton* btnAbschluss = nullptr;
    QPushButton* btnBetrag = nullptr;

private:
    const TKreditBauObject& m_block;
    bool m_sofort;
    double m_zuteilung = 0, m_vertrag = 0;
    std::optional<double> m_betrag;
};

// The notes of a block, not modal; one window at a time.
class TDlgNotizBSV : public QWidget {
    Q_OBJECT
public:
    explicit TDlgNotizBSV(TKreditBauObject& block, QWidget* parent = nullptr);
    QPlainTextEdit* Memo = nullptr;
};
TDlgNotizBSV* ShowNotizBSV(TKreditBauObject& block, QWidget* parent);

} // namespace px
