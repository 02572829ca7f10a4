#pragma once
// The page "Orderhistory" (TFormPfOrderHist): every transaction of one securities depot or of all,
// with the focused one in a details panel where it is corrected and stored again.
#include "securities/frmPfBasis.h"
#include "securities/uOrderHist.h"
#include "securities/uPortfolio.h"

#include <vector>

class QGroupBox;
class QLineEdit;
class QDateEdit;
class QPushButton;

namespace px::controls {
class TFloatEdit;
}

namespace px::securities {

class TFormPfOrderHist : public TFormPfBasis {
    Q_OBJECT
public:
    explicit TFormPfOrderHist(QWidget* parent = nullptr);
    ~TFormPfOrderHist() override;

    void ShowPage(int depotId) override;
    void LadeDaten(bool kopf, int doid);
    void AktualisiereArbeitsbereich();
    bool ArbeitsbereichKlick(const QString& anchor) override;
    void DepotMenuKlick(int berichtId) override;
    void ZeigeDetails();
    // Edit mode when true, view mode otherwise.
    void SetzeBearbeitungsModus(bool bearbeiten);
    bool Bearbeitung() const { return m_bearbeiten; }
    bool HatAenderungen() const;
    // Stores the panel on the focused transaction; false when it was refused (the reason shown).
    bool btnokClick();
    void btnAbbrechenClick();
    // Leaving the panel for the grid: with changes the question whether to store them first.
    void VerlasseDetails();
    void NeueOrder(bool kupon);
    void LoescheOrders();
    void BoerseAktualisieren();
    void Nachrechnen();

    QList<int> AusgewaehlteDOIDs() const;
    bool FokussiereDOID(int doid);
    int FokusDOID() const;
    const std::vector<TOrderHistZeile>& Zeilen() const { return m_zeilen; }
    int BerichtID() const { return m_berichtId; }
    const TOrderDetailLayout& Layout() const { return m_layout; }
    TOrderWerte PanelWerte() const;

    QGroupBox* PanelDetails = nullptr;
    QLineEdit *edDepot = nullptr, *edBlz = nullptr, *edKontoNr = nullptr, *edWertpapier = nullptr, *edWkn = nullptr, *edIsin = nullptr,
              *edWpTyp = nullptr, *edKonto = nullptr, *edOrderTyp = nullptr, *edBemerkung = nullptr, *edWaehrung = nullptr;
    QDateEdit *dtedOrderdatum = nullptr, *dtedValuta = nullptr;
    controls::TFloatEdit *edMenge = nullptr, *edStueckzinsen = nullptr, *edKurs = nullptr, *edKursfaktor = nullptr, *edWechselkurs = nullptr,
                         *edGesamt = nullptr, *edCourtage = nullptr, *edGebuehren = nullptr, *edSpesen = nullptr, *edFremdspesen = nullptr,
                         *edKost = nullptr, *edKest = nullptr, *edZast = nullptr, *edSolz = nullptr, *edQStAnr = nullptr, *edQStErst = nullptr;
    QLabel *lblMenge = nullptr, *lblKurs = nullptr, *lblGesamt = nullptr, *lblDatum = nullptr, *lblFremd = nullptr;
    QWidget *GruppeGebuehren = nullptr, *GruppeSteuern = nullptr;
    QPushButton *btnok = nullptr, *btnAbbrechen = nullptr;

protected:
    QString TabellenName() const override { return QStringLiteral("PfOrdHist"); }
    void SortiertNeuLaden() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FuelleGrid();
    void Registriere();
    const TOrderHistZeile* FokusZeile() const;
    std::vector<TOrderHistZeile> m_zeilen;
    TOrderDetailLayout m_layout;
    int m_berichtId = 21;
    int m_panelDoid = 0;
    bool m_bearbeiten = false, m_setzen = false;
};

TFormPfOrderHist* FormPfOrderHist();
namespace frmPfOrderHist {
QWidget* generateForm();
void destroyForm();
void showForm(int depotId);
} // namespace frmPfOrderHist

} // namespace px::securities
