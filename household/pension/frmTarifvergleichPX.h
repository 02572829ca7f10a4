#pragma once
// The page "Förderrente": the subsidised pension products compared for the household of the subsidy
// assistant on the pension calculator, the saving phase year by year, the provider details of a
// row, printing and the stored inputs. Without the calculator the page says so and stays empty;
// the program goes on.
#include "household/pension/uFoerderEingaben.h"
#include "household/pension/uFoerderStand.h"
#include "household/pension/uTarifvergleich.h"
#include "shell/global/uPXForm.h"

#include <QTimer>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace px::shell {
class TDruckBericht;
}

namespace px::household {

class TdlgFoerderung;
class TdlgHinweisPLVK;

class TFormTarifvergleichPX : public shell::TPXForm {
    Q_OBJECT
public:
    // The comparison grid's columns.
    enum Spalte {
        spNr, spAnbieter, spArt, spTarif, spStrategie, spRenditeGesamt, spRenditeEigen, spKapitalPrognose, spKapitalGarantiert,
        spRente1, spRente20, spRenteGarantiert, spHinweis, spTarifID, spStrategieID, spFondsID, spAnbieterID, spProduktArt,
        spBanksparplanID, spFondssparplanID, spAnzahl
    };

    explicit TFormTarifvergleichPX(QWidget* parent = nullptr);
    ~TFormTarifvergleichPX() override;

    void ShowPage();
    // Takes the assistant's household; keepValues keeps the page's own contributions and flags.
    void UebernehmeAssistent(bool keepValues);
    // A setting changed: the saving phase follows at once, the comparison after the 400 ms wait.
    void Aendern();
    void Berechnen();
    void ShowVertragsdetails(int row);
    bool OnAnchor(const QString& anchor);
    // The page's task links as HTML: "Datei" (new, open, save) and "Tarifübersicht"; their anchors
    // run through OnAnchor.
    QString GetLinksHtml() const;
    // Stores the inputs when there are any.
    void Speichern();
    void PageLeaving() { Speichern(); }
    // Reads the stored inputs back into the assistant and the page; false when there are none.
    bool Laden();
    // The subsidy assistant on the household (new: from the defaults); true when it ended with OK.
    bool ExecuteAssistent(bool neu);
    TdlgFoerderung* Assistent() const { return m_assistent.get(); }
    TdlgHinweisPLVK* Hinweise() const { return m_hinweis; }
    void SetZeigeWeitereEinstellungen(bool an);
    // What the print and the preview show: the comparison or the saving phase, by the active tab.
    std::unique_ptr<shell::TDruckBericht> DruckBericht() const;
    QString DruckTitel() const;
    void Drucken(bool vorschau);

    bool DatenVorhanden = false;
    TFoerderStand Stand;
    TFoerderSeitenwerte Seite;
    QWidget* FormPanel = nullptr;
    QLabel* lblTitel = nullptr;
    QLabel* lblHinweis = nullptr;
    QComboBox* cmbPerson = nullptr;
    std::array<QDoubleSpinBox*, 2> edBeitrag{};
    QComboBox* cmbWertentwicklung = nullptr;
    QWidget* pnlWeitere = nullptr;
    QComboBox *cmbZahlweise = nullptr, *cmbBezugsform = nullptr;
    QSpinBox* edGarantiezeit = nullptr;
    QCheckBox* chkInaktive = nullptr;
    QCheckBox* chkDebug = nullptr;
    QTabWidget* tabs = nullptr;
    QTableWidget* gridVergleich = nullptr;
    QTableWidget* gridAnsparphase = nullptr;
    QLabel* lblSummen = nullptr;
    QTimer Timer;
    rente::TAVProxy* Rechner() const { return m_av.get(); }
    const rente::TTarifvergleich* Vergleich() const { return m_vergleich.get(); }
    // The contract holder shown (slot 0 or 1).
    int GezeigterSlot() const;

    // Builds the main window's work area: the page's commands, then its task links.
    void Arbeitsbereich();

private:
    void Fuellen();
    void FuelleAnsparphase();
    void BeitragGeaendert(int slot);
    void DebugSpalten();
    TVergleichsOptionen Optionen() const;
    void Titel();
    std::unique_ptr<rente::TAVProxy> m_av;
    std::unique_ptr<rente::TTarifvergleich> m_vergleich;
    std::unique_ptr<TdlgFoerderung> m_assistent;
    TdlgHinweisPLVK* m_hinweis = nullptr;
    bool m_uebernommen = false;
    QStringList m_summen;
};

TFormTarifvergleichPX* FormTarifvergleichPX();

namespace frmTarifvergleichPX {
QWidget* generateForm();
void showForm();
void destroyForm();
} // namespace frmTarifvergleichPX

} // namespace px::household
